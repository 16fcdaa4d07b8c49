// A period that begins and ends inside drives, through the operation report against the emulator:
// the summary counts the drives up to the period's edges, and every result page of the same run
// ("Dzienne" with its days and its total, "Sumy", the country stays of "Obszary") covers the same
// stretch. They ran from the first detail row after the start to the last before the end, hours
// into the drives, so one run showed two totals.
#include "e2e/ReportE2eSupport.h"

#include "reporting/operation/EV_ROgol_Dzienne.h"
#include "reporting/operation/EV_ROgol_Obszary.h"
#include "reporting/operation/EV_ROgol_Sumy.h"

#include <cmath>

namespace {

constexpr double kMinute = 1.0 / 1440.0;
constexpr double kSecond = 1.0 / 86400.0;

class RaportOkresu : public velmo::test::RaportEmulatoraTest
{
protected:
    // The middle of a drive on a whole minute, and the drive's own times.
    static double srodek(const fleetsim::DriveTruth &d)
    {
        return std::floor(((d.start + d.end) / 2) / kMinute + 0.5) * kMinute;
    }
    // The reporting interval around a moment: from the last event before it to the first at or
    // after it, as the simulation drove it (distance and driving time).
    fleetsim::PeriodFigures interwal(int vi, double t)
    {
        const std::vector<TRekZdarzenie> &z = raport->Odczyt.Zdarzenia;
        double przed = t, po = t;
        for (const TRekZdarzenie &e : z) {
            if (e.Czas() < t)
                przed = e.Czas();
            else {
                po = e.Czas();
                break;
            }
        }
        return server->fleet().figures(vi, przed, po);
    }
    EV_RaportOgolny::TRaport *raport = nullptr;
};

struct Przypadek
{
    const char *nazwa;
    bool przezPolnoc;
};

} // namespace

TEST_F(RaportOkresu, APeriodCutInsideDrivesShowsOneTotalOnEveryPage)
{
    for (const Przypadek &p : {Przypadek{"one day", false}, Przypadek{"across midnight", true}}) {
        SCOPED_TRACE(p.nazwa);
        // a vehicle and days whose drives are long enough to cut in their middle
        int vi = -1;
        double od = 0, doKonca = 0;
        for (int i = 0; i < liczbaPojazdow() && vi < 0; ++i) {
            for (int d = kDzien - 8; d <= kDzien - 3 && vi < 0; ++d) {
                const fleetsim::DayTruth &t = truth(i, d), &n = truth(i, d + 1);
                if (!t.working || t.night || truth(i, d - 1).night || t.drives.size() < 2)
                    continue;
                const auto dluga = [](const fleetsim::DriveTruth &x) {
                    return x.end - x.start > 20 * kMinute;
                };
                if (!p.przezPolnoc) {
                    if (!dluga(t.drives.front()) || !dluga(t.drives.back()))
                        continue;
                    od = srodek(t.drives.front());
                    doKonca = srodek(t.drives.back());
                } else {
                    if (!n.working || n.night || n.drives.empty() || !dluga(t.drives.back())
                        || !dluga(n.drives.front()))
                        continue;
                    od = srodek(t.drives.back());
                    doKonca = srodek(n.drives.front());
                }
                vi = i;
            }
        }
        ASSERT_GE(vi, 0) << "no vehicle drives long enough";

        TOEV_RaportOgolny w;
        compute(w, vi, od, doKonca);
        raport = &w.raport();
        ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();

        // the tolerance: the reporting interval at each edge, as the simulation drove it
        const fleetsim::PeriodFigures a = interwal(vi, od),
                                      b = interwal(vi, doKonca + 59 * kSecond);
        const double tolM = double(a.distanceM + b.distanceM) + 1;
        const double tolS = a.drivingSeconds + b.drivingSeconds + 2;

        const double dystans = raport->Podsumowanie.Dystans();
        const double jazda = raport->Podsumowanie.CzasJazdy() * 86400;
        // the summary itself: what the simulation drove over the period
        const fleetsim::PeriodFigures prawda
                = server->fleet().figures(vi, od, doKonca + 59 * kSecond);
        EXPECT_NEAR(dystans, double(prawda.distanceM), tolM);
        EXPECT_NEAR(jazda, prawda.drivingSeconds, tolS);
        ASSERT_GT(dystans, 10000);

        // "Dzienne": its total row and the sum of its days
        double dniM = 0, dniS = 0, sumaM = -1, sumaS = -1;
        int dni = 0;
        for (const auto &r : raport->PodsumowaniaDzienne) {
            if (r->Rodzaj == EV_ROgol_Dzienne::Dzien) {
                ++dni;
                dniM += r->Podsumowanie.Dystans();
                dniS += r->Podsumowanie.CzasJazdy() * 86400;
            } else if (r->Rodzaj == EV_ROgol_Dzienne::Suma) {
                sumaM = r->Podsumowanie.Dystans();
                sumaS = r->Podsumowanie.CzasJazdy() * 86400;
            }
        }
        EXPECT_EQ(dni, p.przezPolnoc ? 2 : 1);
        EXPECT_NEAR(sumaM, dystans, tolM);
        EXPECT_NEAR(sumaS, jazda, tolS);
        EXPECT_NEAR(dniM, dystans, tolM);
        EXPECT_NEAR(dniS, jazda, tolS);

        // "Sumy" without grouping: one group of the whole stretch
        double sumyM = 0, sumyS = 0;
        for (const auto &g : raport->Sumy.Grupy) {
            sumyM += g->Dystans;
            sumyS += g->CzasJazdy * 86400;
        }
        EXPECT_NEAR(sumyM, dystans, tolM);
        EXPECT_NEAR(sumyS, jazda, tolS);

        // "Obszary": the distance driven in each country adds up to the stretch's
        double krajeM = 0;
        for (const auto &r : raport->Obszary.Wiersze)
            if (r->Rodzaj == EV_ROgol_Obszary::PobytWKraju)
                krajeM += r->Licznik;
        EXPECT_NEAR(krajeM, dystans, tolM);
    }
}
