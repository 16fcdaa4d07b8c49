// The operation report's summary over periods that start and end at any minute, also while the
// vehicle drives and across midnight in a night drive: the distance, driving and ignition time of
// the report equal what the emulator's vehicle drove within the period, with the default options
// and with the filter of area stays off. And a tour abroad and driving against the vehicle's
// limits reach the summary and the rows with the emulator's own values.
#include "core/Oglowny.h"
#include "e2e/ReportE2eSupport.h"
#include "e2e/ServerE2eSupport.h"
#include "events/EventyToLocalCache.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Text.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "server/DostepXML.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>

#include <cmath>
#include <random>

using velmo::test::TempProgramFolder;

namespace {

constexpr int kDay = 46091; // 2026-03-10, "today" of the emulator and of the queue
constexpr double kSecond = 1.0 / 86400.0;
constexpr double kMinute = 1.0 / 1440.0;
constexpr int kVehicles = 20;

class OkresRaportu : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return kVehicles; }

    const fleetsim::FleetModel &fleet() const { return server->fleet(); }

    // The report over [from, to] of the vehicle, through the window as a user runs it.
    const EV_RaportOgolny::TRaport &run(TOEV_RaportOgolny &w, int vi, double from, double to,
                                        bool filter)
    {
        w.UstawPojazd(fleet().vehicles()[std::size_t(vi)].id);
        w.UstawOkres(from, to);
        w.raport().Opcje.Rekord.ustawPrzelacznik(TRekOpcjeROgol::PominObsZACC, filter);
        w.KasujZakonczono();
        w.bWyznaczClick();
        EXPECT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));
        EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
        return w.raport();
    }

    // A moment `share` into a drive of the day, on a whole minute and away from its data gaps.
    bool inDrive(const fleetsim::DayTruth &t, const fleetsim::DriveTruth &d, double share,
                 double &at) const
    {
        at = std::round((d.start + (d.end - d.start) * share) / kMinute) * kMinute;
        if (at - d.start < 3 * kMinute || d.end - at < 3 * kMinute)
            return false;
        for (const fleetsim::GapTruth &g : t.gaps)
            if (at > g.start - 3 * kMinute && at < g.end + 3 * kMinute)
                return false;
        return true;
    }
};

struct Period
{
    int vehicle;
    double from, to;
    const char *what;
};

TEST_F(OkresRaportu, FiguresOfPeriodsThatCutDrivesEqualTheSimulation)
{
    std::mt19937 rng(28);
    std::vector<Period> periods;
    // for a vehicle of each kind, two periods over two or three days, starting and ending at a
    // random minute of a drive
    for (const fleetsim::VehicleKind kind :
         {fleetsim::VehicleKind::Truck, fleetsim::VehicleKind::Van, fleetsim::VehicleKind::Car}) {
        int vi = 0;
        while (vi < kVehicles && fleet().vehicles()[std::size_t(vi)].kind != kind)
            ++vi;
        ASSERT_LT(vi, kVehicles) << "a vehicle of each kind";
        int found = 0;
        for (int d = kDay - 9; d < kDay - 2 && found < 2; ++d) {
            const fleetsim::DayTruth a = fleet().truth(vi, d);
            const fleetsim::DayTruth b = fleet().truth(vi, d + 1 + int(rng() % 2));
            if (a.drives.empty() || b.drives.empty() || a.night || b.night)
                continue;
            double from, to;
            const auto &da = a.drives[rng() % a.drives.size()];
            const auto &db = b.drives[rng() % b.drives.size()];
            std::uniform_real_distribution<double> share(0.1, 0.9);
            if (!inDrive(a, da, share(rng), from) || !inDrive(b, db, share(rng), to))
                continue;
            periods.push_back({vi, from, to, "drives cut at both ends"});
            ++found;
        }
        ASSERT_EQ(found, 2) << int(kind);
    }
    // a truck's night drive: a period across its midnight cut at both ends, and the whole next
    // day, which starts during the drive
    bool night = false;
    for (int vi = 0; vi < kVehicles && !night; ++vi) {
        for (int d = kDay - 12; d < kDay - 2 && !night; ++d) {
            const fleetsim::DayTruth t = fleet().truth(vi, d);
            if (!t.night)
                continue;
            const fleetsim::DriveTruth &last = t.drives.back();
            ASSERT_LT(last.start, d + 1);
            ASSERT_GT(last.end, d + 1) << "the night drive runs across midnight";
            double from;
            if (!inDrive(t, last, 0.2, from))
                continue;
            periods.push_back({vi, from, d + 1 + 17 * kMinute, "across midnight in a night drive"});
            periods.push_back({vi, double(d + 1), d + 1 + 86399 * kSecond, "the day after"});
            night = true;
        }
    }
    ASSERT_TRUE(night) << "some truck drives through a night";

    TOEV_RaportOgolny w;
    for (const Period &p : periods) {
        // the emulator's figures of the period, to the end of its last minute as the report
        // takes it
        const double to = p.to + 59 * kSecond;
        const fleetsim::PeriodFigures truth = fleet().figures(p.vehicle, p.from, to);
        // what one report interval at each end may leave out
        const fleetsim::PeriodFigures head
                = fleet().figures(p.vehicle, p.from, p.from + 61 * kSecond);
        const fleetsim::PeriodFigures tail = fleet().figures(p.vehicle, to - 61 * kSecond, to);
        ASSERT_GT(truth.drivingSeconds, 600) << p.what;
        ASSERT_GT(head.drivingSeconds, 0) << p.what << ": the period starts while driving";
        for (const bool filter : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << p.what << ", vehicle " << p.vehicle << ", " << std::fixed << p.from
                         << " - " << p.to << (filter ? ", default options" : ", filter off"));
            const TRekEV_PodsumowanieOgolne &s
                    = run(w, p.vehicle, p.from, p.to, filter).Podsumowanie;
            EXPECT_NEAR(double(s.Dystans()), double(truth.distanceM),
                        double(head.distanceM + tail.distanceM) + 50);
            EXPECT_NEAR(s.CzasJazdy() * 86400, truth.drivingSeconds, 2 * 61 + 2);
            EXPECT_NEAR(s.StatystykaWejscia(1).CzasWlaczenia * 86400, truth.ignitionSeconds,
                        2 * 61 + 2);
        }
    }
}

// A truck's day abroad with speeding and high revs, and a refrigerated van's day with its door
// open long, each reported whole: the summary's time abroad, speed bands and alarms, and the rows
// of the crossings and alarms, hold what the emulator's day records.
TEST_F(OkresRaportu, ATourAbroadAndTheLimitsReachTheReport)
{
    int truck = -1, tour = 0, van = -1, warmDay = 0;
    for (int vi = 0; vi < kVehicles; ++vi) {
        for (int d = kDay - 12; d < kDay - 1; ++d) {
            const fleetsim::DayTruth plan = fleet().truth(vi, d);
            if (plan.night || fleet().truth(vi, d - 1).night)
                continue;
            const fleetsim::DayTruth &t = fleet().day(vi, d)->truth;
            if (truck < 0 && !plan.abroadTown.empty() && !t.speedAlarms.empty()
                && !t.rpmAlarms.empty()) {
                truck = vi;
                tour = d;
            }
            if (van < 0 && !t.temperatureAlarms.empty()) {
                van = vi;
                warmDay = d;
            }
        }
    }
    ASSERT_GE(truck, 0) << "a truck abroad, too fast and revving high on one day";
    ASSERT_GE(van, 0) << "a refrigerated body warm with its door open";

    TOEV_RaportOgolny w;
    for (int o : {TRekOpcjeROgol::MaxV, TRekOpcjeROgol::RPMMax, TRekOpcjeROgol::Temp})
        w.raport().Opcje.Rekord.ustawPrzelacznik(o, true);
    {
        const fleetsim::DayTruth &t = fleet().day(truck, tour)->truth;
        const EV_RaportOgolny::TRaport &r = run(w, truck, tour, tour + 86399 * kSecond, true);
        const TRekEV_PodsumowanieOgolne &s = r.Podsumowanie;
        EXPECT_NEAR(s.CzasZaGranica() * 86400, fleet().figures(truck, tour, tour + 1).abroadSeconds,
                    1);
        for (int b = 0; b < 4; ++b) {
            EXPECT_NEAR(s.CzasWPrzedziale(b), double(t.bandSeconds[std::size_t(b)]), 2) << b;
            EXPECT_NEAR(s.DystansWPrzedziale(b), double(t.bandMetres[std::size_t(b)]), 1) << b;
        }
        int fastest = 0;
        for (const fleetsim::AlarmTruth &a : t.speedAlarms)
            fastest = std::max(fastest, a.value);
        EXPECT_EQ(s.LiczbaAlarmowPredkosci(), std::int32_t(t.speedAlarms.size()));
        EXPECT_EQ(s.MaxPredkoscAlarmu(), fastest);
        std::int64_t revSeconds = 0;
        for (const fleetsim::AlarmTruth &a : t.rpmAlarms)
            revSeconds += std::llround((a.end - a.start) * 86400);
        EXPECT_EQ(s.LiczbaAlarmowObrotow(), std::int32_t(t.rpmAlarms.size()));
        EXPECT_NEAR(s.CzasAlarmowObrotow(), double(revSeconds), double(t.rpmAlarms.size()));
        // the rows: each crossing, each alarm at its own time
        const auto rowsOf = [&r](std::int32_t kind) {
            std::vector<double> times;
            for (const TRekWierszSzczegolow *row : r.Wiersze.Widoczne)
                if (row->Rodzaj == kind)
                    times.push_back(std::round(row->Czas * 86400));
            return times;
        };
        std::vector<double> crossings, speeding, revving;
        for (const fleetsim::BorderTruth &b : t.borders)
            crossings.push_back(std::round(b.time * 86400));
        for (const fleetsim::AlarmTruth &a : t.speedAlarms)
            speeding.push_back(std::round(a.start * 86400));
        for (const fleetsim::AlarmTruth &a : t.rpmAlarms)
            revving.push_back(std::round(a.start * 86400));
        ASSERT_EQ(crossings.size(), 2u);
        EXPECT_EQ(rowsOf(RodzajWiersza::ZmianaKraju), crossings);
        EXPECT_EQ(rowsOf(RodzajWiersza::Predkosc), speeding);
        EXPECT_EQ(rowsOf(RodzajWiersza::Obroty), revving);
        // the summary page shows the time abroad and the count of speeding alarms
        const std::vector<TWierszPodsumowania> page = w.WierszePodsumowania();
        const auto value = [&page](const char *caption) {
            for (const TWierszPodsumowania &row : page)
                if (row.Nazwa == QString::fromUtf8(caption))
                    return row.Wartosc.trimmed();
            return QString();
        };
        EXPECT_FALSE(value("Czas za granicą").isEmpty());
        EXPECT_NE(value("Czas za granicą"), value("Łączny czas"));
        EXPECT_EQ(value("Ilość przekroczeń prędkości"), QString::number(t.speedAlarms.size()));
    }
    {
        const fleetsim::DayTruth &t = fleet().day(van, warmDay)->truth;
        const EV_RaportOgolny::TRaport &r = run(w, van, warmDay, warmDay + 86399 * kSecond, true);
        EXPECT_EQ(r.Podsumowanie.LiczbaAlarmowTemperatury(),
                  std::int32_t(t.temperatureAlarms.size()));
        std::vector<std::pair<double, int>> rows, expected;
        for (const TRekWierszSzczegolow *row : r.Wiersze.Widoczne)
            if (row->Rodzaj == RodzajWiersza::TemperaturaMax)
                rows.push_back({std::round(row->Czas * 86400), row->Temperatura1});
        for (const fleetsim::AlarmTruth &a : t.temperatureAlarms)
            expected.push_back({std::round(a.start * 86400), a.value});
        EXPECT_EQ(rows, expected);
    }
}

} // namespace
