// A small fleet's first week of March split into private and business kilometres: five cars of a
// sales team, the day grid sorted by one day's distance, the summary sorted by the private
// kilometres, and the options with a stop time that is not a number.
#include "reporting/ui/monthlytrips/RaportMiesiecznyShots.h"

#include "platform/ui/Shots.h"
#include "reporting/ui/monthlytrips/EV_RapMies_Opcje.h"
#include "reporting/ui/monthlytrips/EV_RaportMiesieczny.h"

#include <QLineEdit>
#include <QTabWidget>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace raport_mies_shots {

using namespace EV_RaportMiesieczny;

// A TDateTime counts whole days, so kPoczatek + d is the start of day d.
constexpr double kPoczatek = 46082; // 2026-03-01
constexpr int kDni = 7;

// Read as kNazwy[id - 1], so the vehicle ids given to the window must stay within 1 to 5.
const char *const kNazwy[] = {"WX 4410M Skoda Octavia", "WX 7702P Toyota Corolla",
                              "WI 1188S Opel Astra", "WZ 3095K VW Passat", "WX 6621R Ford Focus"};

// Builds the result from the indices v and d alone, so repeated runs give the same picture. Rows
// are appended, so both lists of o are expected to be empty. Five cars give 6 * 7 = 42 day rows
// and 6 summary rows, the last block of each being the fleet's, with vehicle id -1.
void wypelnij(TObliczenie &o, const std::vector<TVehicleRec> &p)
{
    // Private first, business second: slots 1 and 2 of the Sums below keep this order, and slot 0
    // is their total.
    o.Rejestr.AddPeriod(QString::fromUtf8(kPrywatna), -1, -1);
    o.Rejestr.AddPeriod(QString::fromUtf8(kSluzbowa), -1, -1);
    const int V = int(p.size());
    o.LiczbaPojazdow = V;
    o.LiczbaDniOkresu = kDni;
    // Fleet totals per day, flattened: slot k of day d lies at d * 3 + k, so the business sum of
    // day 2 is element 8. sumy has one row more than there are cars, and that row V collects the
    // fleet's whole period.
    std::vector<TPeriodSum> razem(std::size_t(kDni) * 3);
    std::vector<std::array<TPeriodSum, 3>> sumy(std::size_t(V) + 1);
    const auto dodaj = [](TPeriodSum &a, const TPeriodSum &b) {
        a.Distance += b.Distance;
        a.FuelLevel += b.FuelLevel;
        a.FuelCounter += b.FuelCounter;
    };
    // The extra pass v == V must come last: it only reads razem, which is complete once every car
    // has been added.
    for (int v = 0; v <= V; ++v)
        for (int d = 0; d < kDni; ++d) {
            TReportRecExt r;
            r.VehicleId = v < V ? p[std::size_t(v)].Id : -1;
            r.Day = kPoczatek + d;
            if (v < V) {
                const bool weekend = d == 5 || d == 6;
                // For v = 1, d = 2 the remainder is 143 % 9 = 8, so business gets 40'000 + 8 *
                // 17'300 = 178'400; private gets 6'500 + 3 * 9'100 = 33'800, and the total in slot
                // 0 is 212'200.
                const int sluzbowe = weekend ? 0 : 40'000 + ((v * 37 + d * 53) % 9) * 17'300;
                const int prywatne = ((v + d) % 3 == 0 || weekend)
                                             ? 6'500 + ((v * 11 + d) % 5) * 9'100
                                             : (d == 2 && v == 1 ? 4'000 : 0);
                const TPeriodSum prv{prywatne, prywatne * 0.000071f, prywatne * 0.000068f};
                const TPeriodSum slu{sluzbowe, sluzbowe * 0.000066f, sluzbowe * 0.000064f};
                TPeriodSum cal = prv;
                dodaj(cal, slu);
                r.Sums = {cal, prv, slu};
                for (std::size_t k = 0; k < 3; ++k) {
                    dodaj(razem[std::size_t(d) * 3 + k], r.Sums[k]);
                    dodaj(sumy[std::size_t(v)][k], r.Sums[k]);
                    dodaj(sumy[std::size_t(V)][k], r.Sums[k]);
                }
            } else {
                r.Sums = {razem[std::size_t(d) * 3], razem[std::size_t(d) * 3 + 1],
                          razem[std::size_t(d) * 3 + 2]};
            }
            o.Dni.push_back(r);
        }
    for (int v = 0; v <= V; ++v) {
        TReportRecExt r;
        r.VehicleId = v < V ? p[std::size_t(v)].Id : -1;
        const auto &s = sumy[std::size_t(v)];
        r.Sums = {s[0], s[1], s[2]};
        // one car without a fuel counter: its fuel by the tank level
        if (v == 3)
            for (TPeriodSum &x : r.Sums)
                x.FuelCounter = 0;
        o.Podsumowanie.push_back(r);
    }
}

// The hooks are set before the calls that may ask for them, and ComputeReport is called directly,
// without the "Wyznacz" click that queues a download. The window has no parent, so the receiver
// must delete it.
QWidget *okno(bool podsumowanie)
{
    auto *w = new TOEV_RaportMiesieczny;
    w->NazwaPojazdu = [](std::int32_t id) {
        return QString::fromUtf8(kNazwy[id - 1]);
    };
    w->SNPojazdu = [](std::int32_t id) {
        return 62000 + id;
    };
    w->Licz = [](TObliczenie &o, const std::vector<TVehicleRec> &p, const TUstawienia &) {
        wypelnij(o, p);
    };
    // The end day is inclusive: 46082 + 7 - 1 = 46088, the seventh day that wypelnij fills.
    w->UstawOkres(kPoczatek, kPoczatek + kDni - 1);
    w->UstawPojazdy({1, 2, 3, 4, 5});
    w->ComputeReport();
    if (podsumowanie) {
        w->RaportPcl()->setCurrentIndex(TOEV_RaportMiesieczny::StronaPodsumowanie);
        w->SummaryGridDblClick(3, 0);
        w->SummaryGridDblClick(3, 0);
    } else {
        w->RaportGridDblClick(4, 1);
    }
    w->resize(1180, 330);
    return w;
}

QWidget *opcje()
{
    auto *w = new TOEV_RaportMiesieczny;
    TOEV_RaportMies_Opcje *d = w->Opcje();
    // Detached from the window to stand alone; the flags are passed along because setParent would
    // otherwise reset the window type.
    d->setParent(nullptr, d->windowFlags());
    // Ownership is turned round: the detached dialog takes its window with it when it is
    // destroyed.
    QObject::connect(d, &QObject::destroyed, [w] { delete w; });
    // Setting text from code is not an edit by the user, so the validation is called explicitly.
    d->MaxStopTimeTextEdit()->setText(QStringLiteral("5 min"));
    d->MaxStopTimeTextEditPropertiesValidate();
    return d;
}

} // namespace raport_mies_shots

void registerMonthlyTripsShots()
{
    registerShot(QStringLiteral("TOEV_RaportMiesieczny"),
                 [] { return raport_mies_shots::okno(false); });
    registerShot(QStringLiteral("TOEV_RaportMiesieczny_Podsumowanie"),
                 [] { return raport_mies_shots::okno(true); });
    registerShot(QStringLiteral("TOEV_RaportMies_Opcje"),
                 [] { return raport_mies_shots::opcje(); });
}

} // namespace velmo
