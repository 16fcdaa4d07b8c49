#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class TNW_Commision;
class TMagazynZlecen;
class TCommDraftList;

// The storing operations of the order editor: the order's ini text stored (and numbered by the
// server when it has no number yet), its preview document, the day folder of a new order, the
// renames of its remote files on a vehicle change, "Zapisz" with its arrival check, and the order
// templates. The window owns one and its handlers of the same names call it; tests drive it
// headless. Messages go through the sink, so the window shows them and tests record them.
class TZapisZlecenia
{
public:
    // text, caption
    using Komunikat = std::function<void(const QString &tekst, const QString &podpis)>;

    // `indeksNiewyslanego` is the editor's index of the edited order among the drafts (-1 when
    // it is none of them); `folderTemp` the editor's temp folder (created when missing).
    TZapisZlecenia(TNW_Commision &zlecenie, TMagazynZlecen &magazyn, TCommDraftList &niewyslane,
                   int &indeksNiewyslanego, QString folderTemp, Komunikat komunikat);

    // Called with CommisionNo whenever the order's number changed (the first page's caption).
    void UstawPodpisStrony(std::function<void(const QString &)> podpis)
    {
        m_podpisStrony = std::move(podpis);
    }
    // The clock of the arrival check, of the Date written and of today's day folder (tests).
    void UstawZegar(std::function<TDateTime()> zegar) { m_zegar = std::move(zegar); }

    // The order's ini text stored under its name (a new order under "<V>-*.ini", taking the
    // number from the name the server answers), then its preview. False, with "Błąd zapisu
    // zlecenia" shown, when the store failed or its name held no number; the order is unchanged.
    bool ZapiszZlecenie();
    // The preview document stored as "ZleceniaPodglad\<day>\<V>-<U>.xml"; its result is only
    // reported (the storing of the order does not depend on it).
    bool ZapiszPodglad();
    // DayFolder := today, then ZapiszZlecenie.
    bool UstawDzienIZapisz();
    // The order's ini and preview renamed from the old vehicle's names to the new one's (the
    // route points keep theirs: the next route stores them anew); the draft being edited then
    // names the new vehicle. Called before the order takes the new vehicle.
    void ZmienPojazdWPlikach(std::int32_t staryPojazd, std::int32_t nowyPojazd);
    // "Zapisz": the arrivals checked, then the order stored and "Zlecenie zapisane" shown; a stage
    // out of order shows "Błędna data etapu nr " with its number. True when stored.
    bool Zapisz();

    // Order templates. The window runs the template dialog in FolderSzablonow and passes the
    // chosen file. Saving: false when the file could not be written (shown).
    bool ZapiszSzablonZlecenia(const QString &plik);
    // Loading: the template's stages, vehicle, driver and name replace the order's; a sent order
    // becomes a new order numbered today, an unsent one keeps its number and day folder (its
    // files renamed when the template names another vehicle). False
    // when the file could not be read (the order unchanged). The window then shows the order,
    // enables editing and sets its caption.
    bool WczytajSzablonZlecenia(const QString &plik);
    static QString FolderSzablonow(const QString &folderEdycji);

    // The number in a stored name "<V>-<number>.ini": the integer between the first "-" and the
    // first "." of the name; nothing when there is none.
    static std::optional<std::int32_t> NumerZNazwy(const QByteArray &nazwa);

    QString PlikIni() const;      // temp\zlec.ini
    QString PlikPodgladu() const; // temp\zlec_podglad.xml

private:
    TDateTime Teraz() const;
    void Pokaz(const QString &tekst, const QString &podpis) const;
    void ZmienionyNumer() const;

    TNW_Commision &m_zlecenie;
    TMagazynZlecen &m_magazyn;
    TCommDraftList &m_niewyslane;
    int &m_indeksNiewyslanego;
    QString m_folderTemp;
    Komunikat m_komunikat;
    std::function<void(const QString &)> m_podpisStrony;
    std::function<TDateTime()> m_zegar;
};
