#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "core/ZdarzenieStare.h"
#include "reporting/mainmap/MXGlowneMapa.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QImage;
class QPainter;

// The logic of the main map window's small dialogs: the vehicles of the parallel routes with
// their colours, the input names of a highlight rule, the short summary of a selection, the
// report map preview's marks and the print choice. The windows in reporting/ui hold the
// controls and call this; tests drive it directly.
namespace MXGlowneMapaDialogi {

// --- vehicles for parallel routes -------------------------------------------------------------

// The colours new entries get, by index 0..12.
const std::array<TColor, 13> &KoloryWieluTras();
// The colour of an index taken modulo the table's 13 entries.
TColor KolorWieluTras(int indeks);

// The list of the parallel vehicles (the window's own list, lent by reference): what "Wybierz",
// "Czyść", adding one record and the colour dialog do to it.
class TListaWielePojazdow
{
public:
    explicit TListaWielePojazdow(std::vector<TRekPojazdWielu> &lista)
        : m_lista(lista)
    {}

    // The vehicle name of an id (the vehicle cache by default), cut to 40 characters.
    std::function<QString(std::int32_t)> nazwaPojazdu;

    // The ids of the present entries (the picker's pre-filled choice).
    std::vector<std::int32_t> Identyfikatory() const;
    // After a confirmed choice: entries chosen again stay, the others go, and each newly chosen
    // vehicle gets an entry in the picker's order coloured (n + 1) mod 13, n counting the
    // entries created by this call from 0.
    void PrzyjmijWybor(const std::vector<std::int32_t> &wybrane);
    // One record appended (the window swapping its vehicle into the list): colour (entries + 1)
    // mod 13.
    void DodajRekord(TRekPojazdWielu r);
    void Czysc();
    // The entry's colour after the colour dialog's OK; nothing outside the list.
    void UstawKolor(std::size_t indeks, TColor kolor);
    // The replay starts again from each entry's first event.
    void ZerujIndeksy();
    // The first entry's vehicle id; none for an empty list.
    std::optional<std::int32_t> PierwszyId() const;
    // The grid's rows: max(2, entries + 1).
    int LiczbaWierszySiatki() const;

    const std::vector<TRekPojazdWielu> &Lista() const { return m_lista; }

private:
    QString nazwa(std::int32_t id) const;
    std::vector<TRekPojazdWielu> &m_lista;
};

// --- input-activation highlight rule ------------------------------------------------------------

// The input names of inputs 1..12 of every vehicle's device (cp1250 as stored), each once, empty
// names left out, in ascending ordinal (byte) order: upper case before lower case.
QStringList PosortowaneNazwyWejsc(const std::vector<std::array<QByteArray, 12>> &nazwyPojazdow);
// The same over the vehicle base of the login.
QStringList NazwyWejscBazy();
// "Dodaj": " + " appended to a non-empty rule text, then the chosen name.
QString DopiszWejscie(const QString &tekst, const QString &nazwa);

// --- the short summary
// ----------------------------------------------------------------------------

// The eleven caption and value rows of a selection between two times over the event list; none
// when the list is empty or a time is 0.
using TWierszePodsumowania = std::array<std::pair<QString, QString>, 11>;
std::optional<TWierszePodsumowania> KrotkiePodsumowanie(const std::vector<TRekZdarzenieStare> &z,
                                                        TDateTime od, TDateTime do_);
// The index of the event nearest in time (the earlier of equal ones); -1 for an empty list.
int NajblizszeZdarzenie(const std::vector<TRekZdarzenieStare> &z, TDateTime czas);
// The window's top-left: its top at the cursor, its left half its width left of it (not left of
// the screen's left), moved up to end 50 pixels above the screen's bottom when it would reach
// further.
QPoint PolozeniePodsumowania(QPoint kursor, QSize okno, const QRect &ekran);
// The top and bottom colours of column 0's gradient in a row.
std::pair<TColor, TColor> GradientWierszaPodsumowania(int wiersz);

// --- the report map preview ---------------------------------------------------------------------

struct TPozycjaPodgladu
{
    TDateTime Czas = 0;
    QString Opis;
    double Dlugosc = 0, Szerokosc = 0;
};

// A row click redraws the marks only when the item's pixel lies inside these margins; else the
// map is centred on it.
bool WMarginesachPodgladu(QPoint p, QSize bitmapa);
// A mark is drawn for a pixel no more than 500 pixels outside the bitmap.
bool ZnacznikWZasiegu(QPoint p, QSize bitmapa);
// The smallest and largest longitude and latitude over the items (dl1, szer1, dl2, szer2); none
// for an empty list.
struct TZasieg
{
    double dl1 = 0, szer1 = 0, dl2 = 0, szer2 = 0;
};
std::optional<TZasieg> ZasiegPozycji(const std::vector<TPozycjaPodgladu> &pozycje);
// The marks over the map: every item within reach, the selected one (`wybrana`, -1 none) last and
// highlighted. `piksel` converts a position; `kula` is the ball picture.
void RysujZnaczniki(QPainter &p, QSize bitmapa, const std::vector<TPozycjaPodgladu> &pozycje,
                    int wybrana, const std::function<QPoint(double dl, double szer)> &piksel,
                    const QImage &kula);
// The label of a mark: the item's time, two blanks and its description.
QString OpisZnacznika(const TPozycjaPodgladu &p);
inline constexpr TColor kTloZnacznika = velmo::kolorRGB(249, 243, 217);
inline constexpr TColor kTloZnacznikaWybranego = velmo::kolorRGB(229, 243, 197);
// The ball mark (drawn, 20 x 20).
QImage ObrazKuli();

// --- print choice ----------------------------------------------------------------------------

enum WynikWydruku : int { BrakWydruku = 0, CaleOkno = 1, TylkoMapa = 2 };
// The print size of the map for a quality 1..3; none (the screen size) for 4 or anything else.
std::optional<QSize> RozmiarMapyWydruku(int jakosc);

} // namespace MXGlowneMapaDialogi
