// The working-time report window "Czas pracy kierowców" on the generator against the emulator:
// the fleet-state window's driver item running the driver's report (its details, day rows and
// limits against the simulation's timeline and planned breaches), a week's day charts, and the
// group page with "Przejdź do raportu pojedynczego kierowcy".
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "e2e/ReportE2eSupport.h"
#include "events/CacheDanychB.h"
#include "fleetsim/Simulation.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/workingtime/EV_RTar_Opcje.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "shell/ui/ChartPanel.h"
#include "tacho/CzasPracy_WykresyDni.h"
#include "tacho/ui/EV_RaportCzasuPracyNowy.h"
#include "tacho/ui/WykresyCzP_DDD.h"
#include "tracking/ui/NW_StanFloty.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <set>

namespace wtoknoe2e {

using W = TOEV_RaportCzasuPracyNowy;
// Times here are doubles counted in days, the whole part being the day number, so one second is
// 1/86400.
constexpr double kSec = 1.0 / 86400;

class WtOknoE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 8; }

    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        nazwy = std::make_unique<TOCacheDanychB>();
        ASSERT_EQ(dx.PobierzPelnaListe(), 200);
        nazwy->PrzejmijKTCHSerwera();
        // The loop runs to the end, so with several hurried vehicles the last one is taken. With
        // none, pospieszny stays -1, which pojazd() would turn into a huge index; hence the
        // assertion below.
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            if (v.hurried)
                pospieszny = v.index;
        ASSERT_GE(pospieszny, 0);
        w = std::make_unique<W>();
        // Answers 0 at once instead of opening the given widget, so no dialog waits for a user
        // while a test runs.
        w->PokazDialog = [](QWidget &) {
            return 0;
        };
        w->resize(1200, 800);
        // The window stays owned by w and the global holds a bare pointer to it. Calls that are
        // not handed the window, such as the menu command in the first test, have it to go by.
        OEV_RaportCzasuPracyNowy = w.get();
    }
    // Undone in the reverse order of SetUp: the window goes before the names cache, and both
    // before the base fixture's teardown.
    void TearDown() override
    {
        w.reset();
        nazwy.reset();
        RaportEmulatoraTest::TearDown();
    }

    // Takes a position in the fleet's vehicle list, the same number as VehicleSpec::index.
    const fleetsim::VehicleSpec &pojazd(int vi) const
    {
        return server->fleet().vehicles()[std::size_t(vi)];
    }
    std::int32_t kierowca(int vi) const { return pojazd(vi).drivers[0].id; }
    // A calculation ends after bWyznaczClick or a menu action has returned, so events are pumped
    // until the calculate button is enabled again. Results are read only after this wait.
    void czekaj()
    {
        ASSERT_TRUE(velmo::test::waitPumping([&] { return w->bWyznacz->isEnabled(); }, 240000));
    }
    // The text a grid shows in a cell (view order of rows, model column).
    static QString komorka(velmo::ReportGridView *g, int wiersz, int numer)
    {
        // `numer` is the model's own column number, not a position; columnOf turns it into the
        // position the table needs.
        const int k = g->model()->columnOf(numer);
        return g->table()->model()->index(wiersz, k).data().toString();
    }
    // The driver's drive time on day d from the timeline (work under 60 s counted as drive).
    double jazdaDnia(std::int32_t idKierowcy, int d) const
    {
        std::vector<fleetsim::ActivityChange> z;
        // The neighbouring days are needed at both ends: an activity running over midnight starts
        // in the day before, and the last entry of day d ends at the first entry of the day after.
        for (int x = d - 1; x <= d + 1; ++x) {
            const auto c = server->fleet().activityTimelineOfDriver(idKierowcy, x);
            z.insert(z.end(), c.begin(), c.end());
        }
        std::sort(z.begin(), z.end(), [](auto &a, auto &b) { return a.time < b.time; });
        double jazda = 0;
        for (std::size_t i = 0; i + 1 < z.size(); ++i) {
            // Cuts the activity to day d, which ends at 23:59:59. Driving from 23:50 the evening
            // before to 00:20 thus adds 20 minutes, and entries wholly outside the day fall out
            // through doK <= od.
            const double od = std::max<double>(z[i].time, d);
            const double doK = std::min<double>(z[i + 1].time, d + 1 - kSec);
            if (doK <= od || !z[i].driverOn)
                continue;
            // The length is taken before the cut, so a long spell of work that midnight leaves
            // only seconds of is not mistaken for a short one.
            const bool krotkaPraca = z[i].activity1 == 2 && (z[i + 1].time - z[i].time) < 60 * kSec;
            if (z[i].activity1 == 3 || krotkaPraca)
                jazda += doK - od;
        }
        return jazda;
    }

    std::unique_ptr<TOCacheDanychB> nazwy;
    std::unique_ptr<W> w;
    int pospieszny = -1;
};

TEST_F(WtOknoE2e, TheFleetStateItemRunsTheDriversReport)
{
    // the last working day of a week of the hurried driver whose days up to it hold planned
    // breaches (none of the kind that a later week closes)
    int dzien = -1;
    // Tries 56 days backwards, kDzien - 7 to kDzien - 62, which hold eight Mondays (dayOfWeek 2).
    // Starting a week back keeps m + 6 before today, so the week is complete.
    for (int m = kDzien - 7; m > kDzien - 7 * 9 && dzien < 0; --m) {
        if (velmo::dayOfWeek(m) != 2)
            continue;
        // Steps back from Sunday to the last working day. In a week without work it stops at
        // Monday, which is why `working` is asked again below.
        int d = m + 6;
        while (d > m && !truth(pospieszny, d).working)
            --d;
        // Only breaches up to d are asked for, because the report will end on that day.
        const auto p = server->fleet().plannedBreaches(pospieszny, m, d);
        if (truth(pospieszny, d).working && !p.empty()
            && std::none_of(p.begin(), p.end(), [](auto &b) { return b.kind == 10; }))
            dzien = d;
    }
    ASSERT_GE(dzien, 0) << "a week with planned breaches";
    const std::int32_t id = kierowca(pospieszny);

    TONW_StanFloty::TPolecenia zapis = TONW_StanFloty::Polecenia();
    // Swaps the shared command for one that passes the chosen day, so the report is run for
    // `dzien`. The static command set outlives this test, so it is copied first and put back
    // afterwards.
    TONW_StanFloty::Polecenia().raportCzasuPracy = [dzien](std::int32_t k) {
        velmo::raportCzasuPracyKierowcy(k, nullptr, dzien);
    };
    {
        TONW_StanFloty stan;
        QMenu *m = stan.MenuKierowcy(id, pojazd(pospieszny).id);
        ASSERT_TRUE(m->actions()[0]->isEnabled());
        m->actions()[0]->trigger();
    }
    TONW_StanFloty::Polecenia() = zapis;
    czekaj();
    TWT_ReportGenerator &g = w->Generator();
    EXPECT_EQ(g.DriverId, id);
    EXPECT_EQ(w->eIdent->text(), nazwy->NazwaKierowcy(id));
    EXPECT_EQ(w->CurrentView(), W::WidokSzczegoly);
    // the stored options round to full weeks: from that week's Monday
    const bool tygodnie = w->OpcjeCzasuPracy().Opcje.Rekord.przelacznik(TRekOpcjeRTar::Okres2Tyg);
    // Days since Monday, with Sunday as 1: a Wednesday is 4, (4 + 5) % 7 = 2 days back, and a
    // Sunday gives 6.
    const int poniedzialek = dzien - (velmo::dayOfWeek(dzien) + 5) % 7;
    EXPECT_EQ(g.DateFrom, tygodnie ? poniedzialek : dzien);
    EXPECT_EQ(g.DateTo, dzien);

    // "Szczegóły": the generator's intervals, each row as its record
    ASSERT_FALSE(g.Intervals.empty());
    ASSERT_EQ(w->Szczegoly().rowCount(), int(g.Intervals.size()));
    for (int i = 0; i < w->Szczegoly().rowCount(); ++i) {
        const TWT_IntervalRecord &r = g.Intervals[std::size_t(i)];
        EXPECT_EQ(komorka(w->DetailsGrid, i, 4),
                  QString::fromLatin1(Robocze::CzasTekst(r.Poczatek)))
                << i;
        EXPECT_EQ(komorka(w->DetailsGrid, i, 2), WT_ActivityName(r.Rodzaj, false)) << i;
        if (r.Rodzaj != WT_Break) {
            EXPECT_EQ(komorka(w->DetailsGrid, i, 7),
                      QStringLiteral("%1 km").arg(std::max(r.Dystans[1], 0) / 1000))
                    << i;
        }
    }

    // "Podsumowanie": the day's row with the timeline's drive time
    bool wiersz = false;
    // Kind 1 is a day's row. Rows of other kinds and days are passed over, so `wiersz` is what
    // makes a missing row fail the test.
    for (int i = 0; i < w->Podsumowanie().rowCount(); ++i) {
        const TWT_SummaryRecord &s = w->Podsumowanie().Record(i);
        if (s.Kind != 1 || int(std::floor(s.Date)) != dzien)
            continue;
        wiersz = true;
        EXPECT_EQ(komorka(w->SummaryGrid, i, 22), QString::fromLatin1(Robocze::DataTekst(dzien)));
        // Allows a difference of 122 seconds. The check below it keeps two zero drive times from
        // passing as equal.
        EXPECT_NEAR(s.Drive, jazdaDnia(id, dzien), 2 * 61 * kSec);
        EXPECT_GT(s.Drive, 0);
    }
    EXPECT_TRUE(wiersz) << "the day has its row";

    // "Limity": the planned breaches of his days (with the limits computed)
    if (tygodnie) {
        // Pairs of breach kind and day. A multiset ignores the order but keeps repeats, so two
        // breaches of one kind on one day must be shown twice.
        std::multiset<std::pair<int, int>> plan, pokazane;
        for (const fleetsim::PlannedBreach &b :
             server->fleet().plannedBreaches(pospieszny, poniedzialek, dzien))
            plan.insert({b.kind, int(std::floor(b.time))});
        ASSERT_GE(w->Wykroczenia().rowCount(), 1) << "at least the total row";
        // Stops before the last row, which is the total and not a breach.
        for (int i = 0; i + 1 < w->Wykroczenia().rowCount(); ++i) {
            const TWT_LimitErrRecord &r = w->Wykroczenia().Record(i);
            pokazane.insert({r.ViolationKind, int(std::floor(r.Day))});
            EXPECT_EQ(komorka(w->LimitErrGrid, i, 0),
                      QString::fromLatin1(Robocze::DataTekst(r.Day)));
        }
        EXPECT_FALSE(plan.empty());
        EXPECT_EQ(pokazane, plan);
        EXPECT_GT(w->Limity().rowCount(), 0);
    }
}

TEST_F(WtOknoE2e, AWeeksChartsAndTheRestAfterTheLastActivity)
{
    // the week of the emulator's today: its data ends today at 15:30
    const int poniedzialek = kDzien - (velmo::dayOfWeek(kDzien) + 5) % 7;
    w->show();
    w->ShowView(W::WidokWykresy);
    w->SetDrivers({{kierowca(pospieszny), 0}});
    // The end is Sunday 23:59:59, six days and 86399 seconds after Monday 00:00.
    w->UstawOkres(poniedzialek, poniedzialek + 6 + 86399 * kSec);
    w->bWyznaczClick();
    czekaj();
    TWykresyCzP_DDD &k = w->Wykresy();
    ASSERT_EQ(k.LiczbaDni(), 7);
    // Position in the week of the last day that has chart points, Monday being 0. It must come
    // before Sunday, or the loop below would never reach the check of a day without data.
    int ostatniZPunktami = -1;
    for (const TWT_ChartPoint &p : w->Generator().ChartPoints)
        ostatniZPunktami = std::max(ostatniZPunktami, int(p.Day) - poniedzialek);
    ASSERT_GE(ostatniZPunktami, 0);
    EXPECT_LT(ostatniZPunktami, 6);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // The panels stand one under another every 310 pixels, so the fourth begins at 930.
        EXPECT_EQ(k.Panel(i)->geometry().top(), 310 * i);
        EXPECT_EQ(k.Panel(i)->geometry().left(), 50);
        // the caption: that day's summary row
        const auto sumy
                = CzasPracy_WykresyDni::SumyDnia(w->Podsumowanie().Records(), poniedzialek + i);
        // The expected HTML goes through a document of its own, so both sides are compared as the
        // plain text Qt makes of them.
        QTextDocument d;
        d.setHtml(CzasPracy_WykresyDni::TekstNapisu(sumy));
        EXPECT_EQ(k.Wykres(i)->Napis->document()->toPlainText(), d.toPlainText());
        // A day after the last data is drawn as rest from 00:00 to 23:59, with just these two
        // points.
        if (i > ostatniZPunktami) {
            ASSERT_EQ(k.Punkty(i).size(), 2u);
            EXPECT_EQ(k.Punkty(i)[0].Minuta, 0);
            EXPECT_EQ(k.Punkty(i)[1].Minuta, 1439);
            EXPECT_EQ(k.Punkty(i)[0].Kolor, w->Kolory().clOdpoczynek);
        }
    }
    // a working day's caption holds the drive time of its row
    const auto sumy = CzasPracy_WykresyDni::SumyDnia(w->Podsumowanie().Records(), kDzien - 1);
    if (truth(pospieszny, kDzien - 1).working) {
        EXPECT_TRUE(sumy.Jest);
        EXPECT_GT(sumy.Jazda, 0);
    }
}

TEST_F(WtOknoE2e, TheGroupPageAndTheWayToOneDriversReport)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    const std::int32_t zmiennik = kierowca(fleet.reliefDriverTruck());
    const std::int32_t pos = kierowca(pospieszny);
    // a week with the hurried driver's planned breaches
    int poniedzialek = -1;
    // Unlike in the first test the whole week is reported, so breaches are asked for up to Sunday
    // whether or not he worked then.
    for (int m = kDzien - 7; m > kDzien - 7 * 9 && poniedzialek < 0; --m) {
        const auto p = fleet.plannedBreaches(pospieszny, m, m + 6);
        if (velmo::dayOfWeek(m) == 2 && !p.empty()
            && std::none_of(p.begin(), p.end(), [](auto &b) { return b.kind == 10; }))
            poniedzialek = m;
    }
    ASSERT_GE(poniedzialek, 0);
    w->show();
    w->ShowView(W::WidokPodsumowanieGrupowe);
    // The reserve driver is listed last, and the last row of the summary is expected to say that
    // there were no drives.
    w->SetDrivers({{pos, 1}, {zmiennik, 1}, {fleetsim::FleetModel::kReserveDriverId, 1}});
    w->UstawOkres(poniedzialek, poniedzialek + 6 + 86399 * kSec);
    w->bWyznaczClick();
    czekaj();
    TWT_ReportGenerator &g = w->Generator();
    EXPECT_EQ(g.GroupMode, 1);
    ASSERT_EQ(w->PodsumowanieGrupowe().rowCount(), int(g.GroupRows.size()));
    std::set<int> rodzaje;
    for (int i = 0; i < w->PodsumowanieGrupowe().rowCount(); ++i)
        rodzaje.insert(w->PodsumowanieGrupowe().Record(i).Kind);
    EXPECT_EQ(rodzaje, (std::set<int>{1, 2, 5})) << "day, week and no-data rows";
    EXPECT_EQ(komorka(w->MultiSummaryGrid, w->PodsumowanieGrupowe().rowCount() - 1, 13),
              QStringLiteral("Brak jazd w tym okresie"));
    // the group violations: the hurried driver's planned breaches of the week
    std::multiset<std::pair<int, int>> plan, pokazane;
    for (const auto &b : fleet.plannedBreaches(pospieszny, poniedzialek, poniedzialek + 6))
        plan.insert({b.kind, int(std::floor(b.time))});
    // The last row is left out again. Equality with the hurried driver's plan also means that the
    // other two drivers add no breach.
    for (int i = 0; i + 1 < w->WykroczeniaGrupowe().rowCount(); ++i)
        pokazane.insert({w->WykroczeniaGrupowe().Record(i).ViolationKind,
                         int(std::floor(w->WykroczeniaGrupowe().Record(i).Day))});
    EXPECT_FALSE(plan.empty());
    EXPECT_EQ(pokazane, plan);
    // A group run leaves the details empty, so the rows found at the end can only come from the
    // individual report.
    EXPECT_EQ(w->Szczegoly().rowCount(), 0);

    // a day row of the relief driver: his individual report
    QTableView *t = w->MultiSummaryGrid->table();
    int wiersz = -1;
    // The view's row number is also used as the record's number, which holds while the grid shows
    // the records in their own order.
    for (int i = 0; i < t->model()->rowCount() && wiersz < 0; ++i)
        if (w->PodsumowanieGrupowe().Record(i).DriverId == zmiennik
            && w->PodsumowanieGrupowe().Record(i).Kind == 1)
            wiersz = i;
    ASSERT_GE(wiersz, 0);
    // The menu is opened at a point of the viewport, so the row is scrolled into view before its
    // rectangle is taken.
    t->scrollTo(t->model()->index(wiersz, 0));
    w->PokazMenuRaportu(w->MultiSummaryGrid, t->visualRect(t->model()->index(wiersz, 1)).center(),
                        false);
    ASSERT_TRUE(w->SingleDriverMit->isEnabled());
    // Starts a second calculation in the same window, hence another wait. `g` refers to the same
    // generator and now shows the individual run.
    w->SingleDriverMit->trigger();
    czekaj();
    EXPECT_EQ(w->CurrentView(), W::WidokSzczegoly);
    EXPECT_EQ(g.GroupMode, 0);
    EXPECT_EQ(g.DriverId, zmiennik);
    EXPECT_EQ(w->eIdent->text(), nazwy->NazwaKierowcy(zmiennik));
    EXPECT_GT(w->Szczegoly().rowCount(), 0);
    // Rows without a vehicle name are skipped; at least one row must name a vehicle.
    std::set<QString> pojazdy;
    for (const TWT_DetailRecord &r : w->Szczegoly().Records())
        if (!r.VehicleName.isEmpty())
            pojazdy.insert(r.VehicleName);
    EXPECT_GE(pojazdy.size(), 1u);
}

} // namespace wtoknoe2e
