#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "tables/BXML_Ovrum_Zlec.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TOEV_Odczyt;

// The partner's visit plans checked against where the vehicle went: the plans of a vehicle in a
// period, and for every planned area the visits found in the vehicle's events.
namespace Ovrum_Zlec1 {

// The earliest and the latest window time of the plan's items (values of 0 or more), else DATA
// and DATA + 23:59.
void PierwszyIOstatniCzas(TRekOvrumPlan &plan);

// Whether the plan's day lies from the day of `od` to the day of `do_`, both included: a plan of
// the last day is listed whatever its time of day.
bool DzienWOkresie(const TRekOvrumPlan &plan, TDateTime od, TDateTime do_);

// The visits of every item with an area, in the events (in time order): within the item's window
// (its own times, else the plan's first and last time), each run of consecutive events inside the
// area is a visit, entered at its first event and left at its last; its stop time is the time
// from each of its events but the last to the next one, over the events without the driving
// flag. At most TRekOvrumPunkt::kMaksWizyt visits are stored, the later ones are not counted.
// The events are indexed once by area for all the plans, so many plans over a long period cost
// little more than one pass over the events.
void WyznaczWizyty(const std::vector<TRekOvrumPlan *> &plany,
                   const std::vector<TRekZdarzenie> &zdarzenia);

// What the window shows of one plan.
struct TWidokPlanu
{
    QString IlOdwiedzin;    // planned visits
    QString DataPrzeslania; // when the plan reached the server
    std::vector<const TRekOvrumPunkt *> Odwiedzone;
    QStringList Nieodwiedzone;
    QString IlOdw, IlNieodw, TPost, TPostSred;
};
TWidokPlanu PokazPlan(const TRekOvrumPlan &plan);

// The three lines of a visited item's cell: its area, the first entry with the number of visits,
// and the stop time of the visits.
std::array<QString, 3> LinieKomorki(const TRekOvrumPunkt &punkt);

// The line of a plan in the list: its first and last time.
QString LiniaPlanu(const TRekOvrumPlan &plan);

} // namespace Ovrum_Zlec1

// The window's state and its "Wyznacz": its own plan table (empty at the start, filled by the
// imports of this run), the chosen vehicle, the period, the listed plans and the shown one.
class TOvrum_Zlec1Logika
{
public:
    struct THaki
    {
        // the server id of the local area of that name, 0 when none (default: the areas table)
        std::function<std::int32_t(const QString &nazwa)> idObszaru;
        // the vehicle's events of the days from `od` to `do_` (default: the event reader with the
        // completion of the cache from the server)
        std::function<void(std::int32_t sn, std::int64_t od, std::int64_t do_,
                           std::vector<TRekZdarzenie> &zdarzenia)>
                wczytajZdarzenia;
    };

    explicit TOvrum_Zlec1Logika(const QString &folder = QString(), THaki haki = {});
    ~TOvrum_Zlec1Logika();

    TOBXML_Ovrum_Zlec Tabela;
    std::int32_t IdPojazdu = 0, SNPojazdu = 0;
    TDateTime Od = 0, Do = 0;
    std::vector<TRekOvrumPlan *> Plany; // the listed plans, in table order
    QStringList Linie;                  // their lines
    std::vector<TRekZdarzenie> Zdarzenia;
    int Wybrany = -1; // the shown plan's line, -1 none
    Ovrum_Zlec1::TWidokPlanu Widok;

    // Imports the vehicle's plans of the period, lists them, finds their areas and their visits
    // and shows the first one. The import's failure is not told: the list shows what the table
    // holds.
    void Wyznacz();
    void PokazPlan(int linia);

    void PrzypiszObszary();
    void WczytajZdarzenia();

private:
    QString m_folder;
    THaki m_haki;
    std::unique_ptr<TOEV_Odczyt> m_odczyt;
};
