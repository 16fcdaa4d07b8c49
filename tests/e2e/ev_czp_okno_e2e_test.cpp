// The window "Czas pracy kierowców" against the emulator: a truck driver's two weeks computed by
// "Wyznacz" with "Zaokrąglaj zakres do pełnych tygodni" on, its details, day sums and limits
// compared with the simulation's driver-activity timeline and the hurried driver's planned
// breaches, the group limits of three drivers, and the older fleet table's "Raport kierowcy".
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "e2e/ReportE2eSupport.h"
#include "events/CacheDanychB.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "reporting/ui/workingtime/EV_RTar_Opcje.h"
#include "tacho/EV_LimityCzasuPracy.h"
#include "tacho/EV_OdcinkiCzasuPracy.h"
#include "tacho/EV_ZbieranieCzasuPracy.h"
#include "tacho/ui/EV_RaportCzasuPracy.h"
#include "tracking/ui/NW_StanFloty.h"

#include <gtest/gtest.h>

#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace evczpoknoe2e {

using namespace czas_pracy;

// One activity run: its kind (the intervals' kinds; a gap while the card is out) and its span.
struct Bieg
{
    std::int32_t rodzaj = 0;
    double od = 0, doKonca = 0;
};

void PrintTo(const Bieg &b, std::ostream *os)
{
    *os << b.rodzaj << " " << std::fixed << b.od << ".." << b.doKonca;
}

class EvCzpOknoE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 8; }

    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        nazwy = std::make_unique<TOCacheDanychB>();
        ASSERT_EQ(dx.PobierzPelnaListe(), 200);
        nazwy->PrzejmijKTCHSerwera();
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
            if (v.hurried)
                pospieszny = v.index;
            if (v.kind == fleetsim::VehicleKind::Truck && v.drivers.size() == 1)
                ciezarowki.push_back(v.index);
        }
        ASSERT_GE(pospieszny, 0) << "the fleet has its hurried driver";
        // a fortnight from a Monday before today whose planned breaches all lie inside it
        for (int m = kDzien - 15; m > kDzien - 15 - 7 * 8 && poniedzialek < 0; --m) {
            if (velmo::dayOfWeek(m) != 2)
                continue;
            const auto p = server->fleet().plannedBreaches(pospieszny, m, m + 13);
            const bool bez10
                    = std::none_of(p.begin(), p.end(), [](auto &b) { return b.kind == 10; });
            if (!p.empty() && bez10
                && server->fleet().plannedBreaches(pospieszny, m - 1, m + 14).size() == p.size()) {
                poniedzialek = m;
                planowane = p;
            }
        }
        ASSERT_GE(poniedzialek, 0) << "a fortnight with planned breaches";
        w = std::make_unique<TOEV_RaportCzasuPracy>();
        w->PokazDialog = [](QWidget &) {
            return 0;
        };
    }
    void TearDown() override
    {
        w.reset();
        nazwy.reset();
        RaportEmulatoraTest::TearDown();
    }

    const fleetsim::VehicleSpec &pojazd(int vi) const
    {
        return server->fleet().vehicles()[std::size_t(vi)];
    }
    TDateTime od() const { return poniedzialek; }
    TDateTime doKonca() const { return poniedzialek + 13 + (23 * 60 + 59) / 1440.0; }

    // "Wybierz pojazdy": the trucks of the run, downloaded on queue 1.
    void wybierzPojazdy(const std::vector<int> &indeksy)
    {
        std::vector<std::int32_t> ids;
        for (int vi : indeksy)
            ids.push_back(pojazd(vi).id);
        w->WybierzPojazdy = [ids](const std::vector<std::int32_t> &) {
            return ids;
        };
        w->Edit1Click();
    }
    // "Wyznacz" on the window's active page, waited for until the run ends.
    void wyznacz()
    {
        w->Opcje()->Opcje.Rekord.ustawPrzelacznik(TRekOpcjeRTar::Okres2Tyg, true);
        w->UstawOkres(od(), doKonca());
        w->KasujZakonczono();
        w->Button2Click();
        ASSERT_TRUE(velmo::test::waitPumping([&] { return w->ZakonczonoObliczenia(); }, 180000));
    }

    // The driver's runs on truck `vi` from the timeline, over the period: driving, work and rest
    // while his card is in, a gap while it is out; consecutive runs of a kind joined.
    std::vector<Bieg> biegiOsi(int vi) const
    {
        return biegiZmian([&](int d) { return server->fleet().activityTimeline(vi, d); });
    }
    // The same from a driver's own timeline, whichever truck he drove.
    std::vector<Bieg> biegiKierowcy(std::int32_t kierowca) const
    {
        return biegiZmian(
                [&](int d) { return server->fleet().activityTimelineOfDriver(kierowca, d); });
    }
    std::vector<Bieg>
    biegiZmian(const std::function<std::vector<fleetsim::ActivityChange>(int dzien)> &dnia) const
    {
        std::vector<fleetsim::ActivityChange> zmiany;
        for (int d = poniedzialek - 2; d <= poniedzialek + 14; ++d) {
            const auto z = dnia(d);
            zmiany.insert(zmiany.end(), z.begin(), z.end());
        }
        std::sort(zmiany.begin(), zmiany.end(), [](auto &a, auto &b) { return a.time < b.time; });
        std::vector<Bieg> biegi;
        for (std::size_t i = 0; i < zmiany.size(); ++i) {
            const auto &z = zmiany[i];
            const double koniec = i + 1 < zmiany.size() ? zmiany[i + 1].time : doKonca();
            if (koniec <= od() || z.time >= doKonca())
                continue;
            std::int32_t rodzaj = OdcinekPrzerwa;
            if (z.driverOn)
                rodzaj = z.activity1 == 3   ? OdcinekJazda
                         : z.activity1 == 2 ? OdcinekPraca
                                            : OdcinekOdpoczynek;
            const Bieg b{rodzaj, std::max(z.time, od()), std::min(koniec, doKonca())};
            if (!biegi.empty() && biegi.back().rodzaj == rodzaj)
                biegi.back().doKonca = b.doKonca;
            else
                biegi.push_back(b);
        }
        return biegi;
    }
    // The window's details as runs: the intervals of one kind in a row joined (they split where
    // the named inputs change and at midnight for rest), a private drive counted as driving.
    std::vector<Bieg> biegiOkna() const
    {
        std::vector<Bieg> biegi;
        for (const TRekEkranSzczeg &r : w->Odcinki()) {
            std::int32_t rodzaj = r.Rodzaj == OdcinekJazdaPrywatna ? OdcinekJazda : r.Rodzaj;
            if (!biegi.empty() && biegi.back().rodzaj == rodzaj
                && std::abs(biegi.back().doKonca - r.Poczatek) < 2 * fleetsim::kSecond)
                biegi.back().doKonca = r.Koniec;
            else
                biegi.push_back({rodzaj, r.Poczatek, r.Koniec});
        }
        return biegi;
    }

    // The window's detail runs against the expected ones, the gaps before the first and after
    // the last left out, each end within the event sampling.
    void porownajBiegi(const std::vector<Bieg> &oczekiwane) const
    {
        std::vector<Bieg> otrzymane = biegiOkna();
        std::vector<Bieg> praca = oczekiwane;
        while (!praca.empty() && praca.front().rodzaj == OdcinekPrzerwa)
            praca.erase(praca.begin());
        while (!praca.empty() && praca.back().rodzaj == OdcinekPrzerwa)
            praca.pop_back();
        while (!otrzymane.empty() && otrzymane.back().rodzaj == OdcinekPrzerwa)
            otrzymane.pop_back();
        ASSERT_FALSE(praca.empty());
        const double probkowanie = 61 * fleetsim::kSecond;
        ASSERT_EQ(otrzymane.size(), praca.size());
        for (std::size_t i = 0; i < praca.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "run " << i);
            EXPECT_EQ(otrzymane[i].rodzaj, praca[i].rodzaj);
            EXPECT_NEAR(otrzymane[i].od, praca[i].od, probkowanie);
            EXPECT_NEAR(otrzymane[i].doKonca, praca[i].doKonca, probkowanie);
        }
    }

    std::unique_ptr<TOCacheDanychB> nazwy;
    std::unique_ptr<TOEV_RaportCzasuPracy> w;
    int pospieszny = -1;
    std::vector<int> ciezarowki;
    int poniedzialek = -1;
    std::vector<fleetsim::PlannedBreach> planowane;
};

TEST_F(EvCzpOknoE2e, TheHurriedDriversFortnightMatchesHisTimelineAndHisPlannedBreaches)
{
    const std::int32_t kierowca = pojazd(pospieszny).drivers[0].id;
    const QString nazwisko = QString::fromStdString(pojazd(pospieszny).drivers[0].name);
    w->UstawKierowce(kierowca, nazwisko);
    ASSERT_EQ(w->Zbieranie().PojazdyKierowcy.size(), 1u) << "his truck from the card sightings";
    wybierzPojazdy({pospieszny});
    wyznacz();
    EXPECT_GT(downloads(), 0u);

    // "Szczegóły": his runs as the timeline has them, each start within the event sampling
    const std::vector<Bieg> oczekiwane = biegiOsi(pospieszny);
    porownajBiegi(oczekiwane);
    const double probkowanie = 61 * fleetsim::kSecond;

    // "Podsumowanie": each day's driving, work and rest as the timeline's runs give them, a run
    // counted on its start day up to 23:59:59, rest split at midnight
    struct Sumy
    {
        double jazda = 0, praca = 0, odpoczynek = 0;
    };
    std::map<int, Sumy> dni;
    // "Traktuj przerwę jak odpoczynek" makes the time with his card out rest intervals;
    // "Wliczaj przerwę do odpoczynku" adds the day's break (the day less its driving) to its rest
    const TRekOpcjeRTar &rekord = w->Opcje()->Opcje.Rekord;
    const bool jakOdpoczynek = rekord.przelacznik(TRekOpcjeRTar::PrzerwaJakOdp);
    const bool wliczajPrzerwe = rekord.przelacznik(TRekOpcjeRTar::ScalajPOdp) && !jakOdpoczynek;
    for (Bieg b0 : oczekiwane) {
        if (b0.rodzaj == OdcinekPrzerwa && jakOdpoczynek)
            b0.rodzaj = OdcinekOdpoczynek;
        std::vector<Bieg> czesci{b0};
        if (b0.rodzaj == OdcinekOdpoczynek)
            for (double p = std::floor(b0.od) + 1; p < b0.doKonca; p += 1) {
                czesci.back().doKonca = KoniecDoby(czesci.back().od);
                czesci.push_back({b0.rodzaj, p, b0.doKonca});
            }
        for (const Bieg &b : czesci) {
            const int d = int(std::floor(b.od));
            const double t = std::min(b.doKonca, KoniecDoby(b.od)) - b.od;
            if (b.rodzaj == OdcinekJazda)
                dni[d].jazda += t;
            else if (b.rodzaj == OdcinekPraca)
                dni[d].praca += t;
            else if (b.rodzaj == OdcinekOdpoczynek)
                dni[d].odpoczynek += t;
        }
    }
    int wierszeDni = 0;
    for (const TRekEkranPods &p : w->Podsumowania()) {
        if (p.Rodzaj != TRekEkranPods::Dzien)
            continue;
        ++wierszeDni;
        const int d = int(std::floor(p.Data));
        SCOPED_TRACE(testing::Message() << "day " << d);
        const Sumy s = dni.count(d) ? dni[d] : Sumy{};
        const double tol = probkowanie;
        EXPECT_NEAR(p.Jazda, s.jazda, tol);
        EXPECT_NEAR(p.Praca, s.praca, tol);
        EXPECT_NEAR(p.Odpoczynek, s.odpoczynek + (wliczajPrzerwe ? 1 - s.jazda : 0), tol);
    }
    EXPECT_GE(wierszeDni, 10);

    // "Limity": the planned breaches and no others, by kind and day
    std::multiset<std::pair<int, int>> plan, limity;
    for (const fleetsim::PlannedBreach &b : planowane)
        plan.insert({b.kind, int(std::floor(b.time))});
    for (const TViolationRecord &r : w->LimityCzasuPracy().Wykroczenia())
        if (!r.isTotalRow())
            limity.insert({r.Kind, int(std::floor(r.Time))});
    EXPECT_EQ(limity, plan);
}

TEST_F(EvCzpOknoE2e, TheReliefDriversRunsOnBothTrucksFollowHisOwnTimeline)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    const int wlasna = fleet.reliefDriverTruck(), druga = fleet.relievedTruck();
    ASSERT_GE(wlasna, 0) << "the fleet has its relief driver";
    ASSERT_GE(druga, 0);
    const std::int32_t kierowca = pojazd(wlasna).drivers[0].id;
    const auto stinty = fleet.driverStints(kierowca, poniedzialek, poniedzialek + 13);
    ASSERT_TRUE(std::any_of(stinty.begin(), stinty.end(), [&](auto &s) {
        return s.vehicleIndex == druga;
    })) << "he drives the other truck within the fortnight";
    w->UstawKierowce(kierowca, QString::fromStdString(pojazd(wlasna).drivers[0].name));
    wybierzPojazdy({wlasna, druga});
    wyznacz();

    // his runs as his own timeline has them, over both trucks
    porownajBiegi(biegiKierowcy(kierowca));
    // each interval of his lies on the truck he drove then, and both trucks have some
    std::set<std::int32_t> sn;
    for (const TRekEkranSzczeg &r : w->Odcinki()) {
        if (r.Rodzaj == OdcinekPrzerwa || r.Rodzaj == OdcinekOdpoczynek)
            continue;
        const auto s = std::find_if(stinty.begin(), stinty.end(), [&](auto &x) {
            return r.Poczatek >= x.from - fleetsim::kSecond && r.Poczatek < x.to;
        });
        ASSERT_NE(s, stinty.end()) << r.Poczatek;
        EXPECT_EQ(r.SN, pojazd(s->vehicleIndex).sn) << r.Poczatek;
        sn.insert(r.SN);
    }
    EXPECT_EQ(sn, (std::set<std::int32_t>{pojazd(wlasna).sn, pojazd(druga).sn}));
}

TEST_F(EvCzpOknoE2e, GroupLimitsOfThreeDriversShowEachOnesBreachesUnderHisName)
{
    ASSERT_GE(ciezarowki.size(), 3u);
    std::vector<int> trzy{pospieszny};
    for (int vi : ciezarowki)
        if (vi != pospieszny && trzy.size() < 3)
            trzy.push_back(vi);
    w->PageControl1->setCurrentIndex(TOEV_RaportCzasuPracy::LimityGrupowe);
    std::vector<std::int32_t> ids;
    for (int vi : trzy)
        ids.push_back(pojazd(vi).drivers[0].id);
    w->WybierzGrupe = [&](const std::vector<std::int32_t> &) {
        return ids;
    };
    w->eIdentClick();
    EXPECT_EQ(w->eIdent->text(), QStringLiteral("Wybrano: 3"));
    wybierzPojazdy(trzy);
    wyznacz();

    std::map<std::int32_t, std::multiset<std::pair<int, int>>> plan, limity;
    std::map<std::int32_t, QString> nazwiska;
    for (int vi : trzy) {
        const auto &k = pojazd(vi).drivers[0];
        // the program's name of him (the fixture loads no driver table: the name cache's)
        nazwiska[k.id] = nazwy->NazwaKierowcy(k.id);
        plan[k.id];
        for (const auto &b : server->fleet().plannedBreaches(vi, poniedzialek, poniedzialek + 13))
            plan[k.id].insert({b.kind, int(std::floor(b.time))});
    }
    for (const TViolationRecord &r : w->LimityCzasuPracy().WykroczeniaGrupowe()) {
        if (r.isTotalRow())
            continue;
        ASSERT_TRUE(nazwiska.count(r.DriverId)) << r.DriverId;
        EXPECT_EQ(r.DriverName, nazwiska[r.DriverId]);
        limity[r.DriverId].insert({r.Kind, int(std::floor(r.Time))});
    }
    for (auto &[id, p] : plan)
        EXPECT_EQ(limity[id], p) << nazwiska[id].toStdString();
    EXPECT_FALSE(plan[pojazd(pospieszny).drivers[0].id].empty());
}

TEST_F(EvCzpOknoE2e, TheOlderFleetTablesDriverReportOpensTheWindowForItsDriver)
{
    // the fixture runs no start-up: the entry is filled here as the start-up fills it
    w.reset();
    velmo::registerWorkingTimeReportWindow();
    TONW_StanFloty::Polecenia().raportKierowcy = [this](std::int32_t id) {
        TOEV_RaportCzasuPracy *o = velmo::workingTimeReportWindow(nullptr);
        o->UstawKierowce(id, nazwy->NazwaKierowcy(id));
        o->show();
    };
    const auto &k = pojazd(pospieszny).drivers[0];
    TONW_StanFloty::Polecenia().raportKierowcy(k.id);
    ASSERT_NE(OEV_RaportCzasuPracy, nullptr);
    TOEV_RaportCzasuPracy &o = *OEV_RaportCzasuPracy;
    EXPECT_TRUE(o.isVisible());
    EXPECT_EQ(o.Zbieranie().IdKierowcy, k.id);
    EXPECT_EQ(o.eIdent->text(), nazwy->NazwaKierowcy(k.id));
    EXPECT_FALSE(o.eIdent->text().isEmpty());
    ASSERT_EQ(o.Zbieranie().PojazdyKierowcy.size(), 1u);
    EXPECT_EQ(o.Zbieranie().PojazdyKierowcy[0].IdPojazdu, pojazd(pospieszny).id);
    // a second opening keeps the one window
    TONW_StanFloty::Polecenia().raportKierowcy(k.id);
    EXPECT_EQ(velmo::workingTimeReportWindow(nullptr), &o);
    TONW_StanFloty::Polecenia().raportKierowcy = {};
    delete OEV_RaportCzasuPracy;
    OEV_RaportCzasuPracy = nullptr;
}

} // namespace evczpoknoe2e
