#pragma once

#include "core/StartupSequence.h"
#include "server/TransmisjaDanychXML.h"
#include "tables/BXML_Obszary.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What the new-area dialog hands back: its result (0 cancelled, 1 OK, 2 "Edytuj"), the typed
// name, the chosen symbol and colour, and the "Obszar serwerowy" box.
struct TWynikNowegoObszaru
{
    int Wynik = 0;
    QString Nazwa;
    std::int32_t Symbol = 0;
    std::int32_t Kolor = 0;
    bool Serwerowy = false;
};

// The area editor's model: its own areas table, apart from the program-wide one, and every
// exchange of areas with the server. Other windows create areas through it without showing the
// editor; the editor's window (a later slot) drives the same object. Questions and messages go
// through the user-interface service; the dialogs and the transfer are hooks, so that tests and
// the window install their own.
class TOEdycjaObszarow : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    // The new-area dialog, shown modally; none installed answers as cancelled.
    using DialogNowegoObszaru = std::function<TWynikNowegoObszaru()>;
    // The download of the account's areas (the transfer window in area mode): the lines of the
    // prepared file, nothing when it was cancelled or failed.
    using Pobieranie = std::function<std::optional<QList<QByteArray>>()>;
    // Shows the editor modally (none installed: nothing is shown).
    using PokazEdytor = std::function<void(TOEdycjaObszarow &)>;

    static constexpr double kPolBokuKm = 0.2; // half the side of an area around a point

    // folder: the table folder; empty means the global state's.
    explicit TOEdycjaObszarow(QObject *parent = nullptr, const QString &folder = QString());
    ~TOEdycjaObszarow() override;

    std::unique_ptr<TOBXML_Obszary> TabelaObszarow;

    // Fields other windows read and set.
    TDateTime CzasZmianyObszarow = 0;
    bool TrybStref = false;
    int TrybEksportuNowego = 0; // 0 no export, 1 export, 2 ask first; back to 0 after NowyObszar
    std::int32_t ObszarDoPokazania = 0;

    DialogNowegoObszaru Dialog;
    // None set: the transfer window in area mode over the main session, with these pauses.
    Pobieranie PobierzPlik;
    TCzasyTransmisji CzasyTransmisji;
    PokazEdytor Pokaz;
    // Closes the shown editor after a download (the window sets it while it is shown).
    std::function<void()> Zamknij;

    // Creates the table object (replacing the previous one), loading it from the file on request.
    void UtworzTabeleObszarow(bool wczytaj);

    // Runs the new-area dialog and adds the area: a polygon of the given vertices, or without
    // them the rectangle of two corners (latitude, longitude each).
    void NowyObszar(const std::vector<velmo::MicroPoint> *wierzcholki, double szer1, double dl1,
                    double szer2, double dl2);
    // A square of 0.4 km around the point, local, without questions.
    void NowyObszarWokolPunktu(const QString &nazwa, double szer, double dl);
    // 0 no such area or it is still local, 1 already a server area, 2 exported now. `rekord`
    // gets the area as it is afterwards; its ID changes when the export gave it the server's.
    int ZapewnijObszarSerwerowy(std::int32_t id, TRekObszary &rekord);
    // Downloads (or takes the given lines) and merges the account's areas. True when a merge
    // was done and saved.
    bool PobierzObszaryZSerwera(bool cichy, const QList<QByteArray> *linie = nullptr);
    // "Pobierz obszary z serwera": the download with its confirmation, then the editor closes.
    bool Button8Click();

    // The single export of one area of the table. True when it became a server area.
    bool WyeksportujObszar(TRekObszary &r, bool zZapewnienia = false);
    // The delete on the server of a server area; false (the user told) when the server refused,
    // and the caller then keeps the area. A local area needs nothing: true.
    bool UsunNaSerwerze(const TRekObszary &r);

    // Areas marked as on the server without a server id (left by an older system version).
    bool SaStareObszary() const;
    // The check after each showing: asks, downloads, and only when the download was merged
    // removes the older areas. True when they were replaced.
    bool SprawdzStareObszary();

    // The state of an area by its L1 bits: 0 local, 1 server, 2 server changed since its export.
    static int StanObszaru(const TRekObszary &r);
    static QString TekstStanu(const TRekObszary &r); // as the editor's list shows it

    // Sorts and saves the table with unique names; false (told) when the file was not written.
    bool Zapisz();
    // Reads the program-wide table again from the file.
    void PrzeladujWspolna();

private:
    QString m_folder;
};

extern TOEdycjaObszarow *OEdycjaObszarow;
