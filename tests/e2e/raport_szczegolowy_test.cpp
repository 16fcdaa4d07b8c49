// The detailed telemetry report against the emulator: a simulated vehicle-day read through the
// older event access, its positions by filter and its standby runs and gap rows, compared with
// the simulation's own records as the reader received them.
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "e2e/BlockCacheE2eSupport.h"
#include "events/DostepBDZ.h"
#include "events/PomoceEVZdarzenieStare.h"
#include "fleetsim/FleetServer.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/detail/RaportSzczegolowyDane.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/ui/detail/RaportSzczegolowy.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>
#include <QValueAxis>

#include <algorithm>

using R = TRekZdarzenieStare;

namespace {

constexpr double kSecond = 1.0 / 86400;

class RaportSzczegolowyE2e : public velmo::test::BlockCacheServerTest
{
protected:
    void SetUp() override
    {
        BlockCacheServerTest::SetUp();
        access.ustawCache(cache.get());
    }
    // A day (`dzien` days before today) as the reader gives it, untouched.
    std::vector<R> surowe(const fleetsim::VehicleSpec &v, int dzien = 1)
    {
        TODostepBDZ czytnik;
        czytnik.ustawCache(cache.get());
        czytnik.IdPojazdu = v.id;
        czytnik.Od = kDay - dzien;
        czytnik.Do = kDay - dzien + 86399 * kSecond;
        EXPECT_EQ(czytnik.PobierzZdarzenia(0, false), 0);
        return czytnik.Zdarzenia;
    }
    int wyznacz(const fleetsim::VehicleSpec &v, TORaportSzczegolowyDane &d, int dzien = 1)
    {
        return d.Wyznacz(access, v.id, kDay - dzien, kDay - dzien + 86399 * kSecond, false);
    }
    TODostepBDZ access;
};

TEST_F(RaportSzczegolowyE2e, FiltersGroupTheSimulatedDay)
{
    const auto &v = vehicle(0);
    const std::vector<R> raw = surowe(v);
    ASSERT_GT(raw.size(), 20u);
    for (int filtr : {0, 1}) {
        SCOPED_TRACE(filtr);
        TORaportSzczegolowyDane d;
        d.Filtr = filtr;
        d.ScalajCzuwanie = false;
        d.MinutyPrzerwy = 0; // the simulation's records one for one
        ASSERT_EQ(wyznacz(v, d), 0);
        ASSERT_EQ(access.Zdarzenia.size(), raw.size());
        if (filtr == 0) {
            ASSERT_EQ(d.Pozycje.size(), raw.size());
        } else {
            EXPECT_LT(d.Pozycje.size(), raw.size());
        }
        for (std::size_t i = 0; i < d.Wpisy.size(); ++i) {
            const TRekPozycjaSzcz &p = d.Pozycje[std::size_t(d.Wpisy[i].Pozycja)];
            EXPECT_LE(Robocze::RoznicaSekund(true, raw[i].Czas() - p.Czas), 60) << i;
            // a marked refuel opens a position of its own at its time
            if (raw[i].SP1() != 0) {
                EXPECT_EQ(p.IdZdarzenia, int(i));
                EXPECT_DOUBLE_EQ(p.Czas, raw[i].Czas());
                EXPECT_EQ(p.Znacznik, 1);
            }
        }
    }
}

TEST_F(RaportSzczegolowyE2e, StandbyRunsAndGapRowsOfTheSimulatedDay)
{
    // the first vehicle's day a week back falls silent for over 25 minutes between two active
    // reports, and has standby runs
    const auto &v = vehicle(0);
    const std::vector<R> raw = surowe(v, 7);
    ASSERT_GT(raw.size(), 20u);
    // the expected list: each standby run kept as its first record ending at its last time, then
    // the gap rows over 25 minutes
    const auto czuwanie = [](const R &r) {
        return r.Stan2() == 2 || (r.Stan2() == 4 && !PomoceEV::StanZdarzeniaBit0(r));
    };
    // a refuel or loss ends the run and keeps a record of its own
    const auto scalany = [&](const R &r) {
        return czuwanie(r) && r.SP1() == 0 && r.SP2() == 0;
    };
    std::vector<R> scalone;
    std::vector<double> konce;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (scalany(raw[i]) && i > 0 && scalany(raw[i - 1])) {
            konce.back() = raw[i].Czas();
            continue;
        }
        scalone.push_back(raw[i]);
        konce.push_back(0);
    }
    std::vector<double> przerwy; // the times the gap rows end at
    for (std::size_t i = 1; scalone.size() >= 4 && i < scalone.size(); ++i) {
        const R &q = scalone[i - 1], &r = scalone[i];
        if (Robocze::RoznicaMinut(r.Czas() - q.Czas()) > 25 && q.Stan2() != 2
            && ((q.Stan2() == 1 && r.Stan2() == 1) || PomoceEV::OdlegloscZdarzen(q, r) > 2000))
            przerwy.push_back(r.Czas());
    }

    ASSERT_FALSE(przerwy.empty());
    ASSERT_LT(scalone.size(), raw.size());

    TORaportSzczegolowyDane d;
    ASSERT_EQ(wyznacz(v, d, 7), 0);
    ASSERT_EQ(access.Zdarzenia.size(), scalone.size() + przerwy.size());
    std::size_t k = 0, luk = 0;
    for (std::size_t i = 0; i < access.Zdarzenia.size(); ++i) {
        if (d.Dodatki[i].Luka) {
            ASSERT_LT(luk, przerwy.size());
            EXPECT_DOUBLE_EQ(d.Dodatki[i].CzasKonca, przerwy[luk++]);
            EXPECT_EQ(d.Pozycje[std::size_t(d.Wpisy[i].Pozycja)].Rodzaj, 3);
            continue;
        }
        ASSERT_LT(k, scalone.size());
        EXPECT_DOUBLE_EQ(access.Zdarzenia[i].Czas(), scalone[k].Czas()) << i;
        EXPECT_DOUBLE_EQ(d.Dodatki[i].CzasKonca, konce[k]) << i;
        ++k;
    }
    EXPECT_EQ(luk, przerwy.size());
}

TEST_F(RaportSzczegolowyE2e, EveryRefuelOfTheSimulatedWeekHasItsPositionWithTheDefaultOptions)
{
    // standby data merged (the default) and every filter: each refuel and fuel loss the devices
    // marked, with the ignition off among them, is a position of its own at its time
    int wCzuwaniu = 0, oznaczonych = 0;
    for (int n = 0; n < 3; ++n) {
        const auto &v = vehicle(n);
        for (int dzien = 1; dzien <= 7; ++dzien) {
            const std::vector<R> raw = surowe(v, dzien);
            for (int filtr : {0, 1, 3}) {
                TORaportSzczegolowyDane d;
                d.Filtr = filtr;
                ASSERT_TRUE(d.ScalajCzuwanie);
                ASSERT_EQ(wyznacz(v, d, dzien), 0);
                for (const R &r : raw) {
                    const int znak = r.SP1() != 0 ? 1 : r.SP2() != 0 ? 2 : 0;
                    if (znak == 0)
                        continue;
                    if (filtr == 0) {
                        ++oznaczonych;
                        wCzuwaniu += r.Stan2() == 2 ? 1 : 0;
                    }
                    const bool jest = std::any_of(d.Pozycje.begin(), d.Pozycje.end(),
                                                  [&](const TRekPozycjaSzcz &p) {
                                                      return p.Znacznik == znak
                                                             && p.Czas == r.Czas();
                                                  });
                    EXPECT_TRUE(jest) << "vehicle " << n << " day " << dzien << " filter "
                                      << filtr << " at " << r.Czas();
                }
            }
        }
    }
    EXPECT_GT(oznaczonych, 0);
    EXPECT_GT(wCzuwaniu, 0) << "no refuel with the ignition off in the simulated week";
}

} // namespace

// The window as the other windows open it: the vehicle and the day handed through the program's
// hook, the day read, grouped by the saved filter and handed on to the operation report and the
// show-on-map request.
class RaportSzczegolowyOknoE2e : public RaportSzczegolowyE2e
{
};

TEST_F(RaportSzczegolowyOknoE2e, TheWindowOpensForASimulatedDayAndHandsItOn)
{
    const auto &v = vehicle(0);
    const std::vector<R> raw = surowe(v);
    ASSERT_GT(raw.size(), 20u);
    const TDateTime od = kDay - 1, do_ = kDay - 1 + 86399 * kSecond;

    struct Zadanie
    {
        std::int32_t id = 0;
        TDateTime od = 0, do_ = 0;
        bool pominBledne = true;
    };
    std::vector<Zadanie> zadania;
    TORaportMapy::OknoMapy mapa;
    mapa.wypelnij = [&zadania](const TORaportMapy &m) {
        zadania.push_back({m.IdPojazdu, m.OdData, m.DoData, m.PominBledne});
    };
    TORaportMapy::ustawOkno(mapa);

    TORaportSzczegolowy w;
    w.Logika().Czytnik().ustawCache(cache.get());
    QStringList komunikaty;
    w.Komunikat = [&komunikaty](const QString &t, const QString &) {
        komunikaty << t;
    };
    ASSERT_TRUE(EV_RaportOgolny::PokazRaportSzczegolowy(v.id, od, do_));
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
    EXPECT_EQ(w.ePojazd->text(), QString::fromStdString(v.name));
    EXPECT_EQ(w.eOdT->text(), QStringLiteral("00:00"));
    EXPECT_EQ(w.eDoT->text(), QStringLiteral("23:59"));

    // no options file: every event in the events grid, "Filtr 1" down, standby data kept
    const TORaportSzczegolowyDane &d = w.Logika().Dane();
    EXPECT_TRUE(w.EkranZdarz->isVisible());
    EXPECT_EQ(w.MinutyFiltra(), 1);
    ASSERT_EQ(w.Logika().Czytnik().Zdarzenia.size(),
              raw.size()
                      + std::size_t(
                              std::count_if(d.Dodatki.begin(), d.Dodatki.end(),
                                            [](const TDodatekZdarzenia &x) { return x.Luka; })));
    EXPECT_EQ(w.EkranZdarz->table()->model()->rowCount(), int(d.Wpisy.size()));
    EXPECT_EQ(w.Ekran->table()->model()->rowCount(), int(d.Pozycje.size()));
    ASSERT_GT(d.Pozycje.size(), 10u);
    int tankowan = 0;
    for (const TRekPozycjaSzcz &p : d.Pozycje) {
        for (const TRekProbka &s : p.Probki)
            EXPECT_LE(Robocze::RoznicaSekund(true, s.Czas - p.Czas), 60);
        tankowan += p.Znacznik == 1 ? 1 : 0;
    }
    EXPECT_EQ(tankowan,
              std::count_if(raw.begin(), raw.end(), [](const R &r) { return r.SP1() != 0; }));
    // the charts show the whole day, the fuel axis from 0
    EXPECT_DOUBLE_EQ(w.ZakresDolny().Max, double(d.Pozycje.size()));
    EXPECT_DOUBLE_EQ(w.Wykresy[2]->OsLewa()->min(), 0);

    // "Filtr 0": one position per event
    w.XPSpeedButton5Click(0);
    EXPECT_EQ(d.Pozycje.size(), d.Wpisy.size());

    // the operation report takes the vehicle and the period
    w.RaportEksploatacji();
    ASSERT_TRUE(ORaportOgolny);
    EXPECT_EQ(ORaportOgolny->IdPojazdu(), v.id);
    EXPECT_NEAR(ORaportOgolny->Od(), od, kSecond);

    // so does the trips report, for this one vehicle
    w.RaportPrzejazdow(true);
    ASSERT_TRUE(OEV_Przejazdy);
    EXPECT_EQ(OEV_Przejazdy->IdPojazdu(), v.id);
    EXPECT_FALSE(OEV_Przejazdy->WielePojazdow());
    EXPECT_NEAR(OEV_Przejazdy->Od(), od, kSecond);

    // "Mapa wektorowa" needs a map server; then the request carries the vehicle and the period
    const std::size_t przed = zadania.size();
    g.ConfigCfg.VuzIvivor_Adres.clear();
    w.Mapawektorowa1Click();
    EXPECT_EQ(zadania.size(), przed);
    g.ConfigCfg.VuzIvivor_Adres = QStringLiteral("127.0.0.1");
    w.Mapawektorowa1Click();
    ASSERT_GT(zadania.size(), przed);
    EXPECT_EQ(zadania.back().id, v.id);
    EXPECT_NEAR(zadania.back().od, od, kSecond);
    EXPECT_NEAR(zadania.back().do_, kDay - 1 + 86340 * kSecond, kSecond);
    EXPECT_FALSE(zadania.back().pominBledne); // the callers' choice: invalid positions kept

    delete ORaportOgolny;
    ORaportOgolny = nullptr;
    delete OEV_Przejazdy;
    OEV_Przejazdy = nullptr;
    TORaportMapy::usunOkno();
}
