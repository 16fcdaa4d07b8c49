// The fuel report between invoices over a month downloaded from the emulator: for trucks, vans and
// cars, the invoice stretch runs between the simulated refuels of the opening and the closing
// invoice, and its distance, tank and CAN usage, heater and generator usage, refuelled and
// invoiced litres, like the period's distance, are the simulation's ground truth.
#include "e2e/ReportE2eSupport.h"

#include "core/RoboczeDaty.h"
#include "costs/RaportPaliwaLogika.h"
#include "fleetsim/Invoices.h"
#include "fleetsim/Simulation.h"
#include "tables/BXML_FakturyTank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

constexpr double kRpeMinuta = 1.0 / 1440;

class RaportPaliwaE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 9; }

    // the settlement period: a month ending two days before the emulator's today
    static constexpr int kS = kDzien - 30, kE = kDzien - 2;
    static constexpr double kTeraz = kDzien + 15.5 / 24;

    // The moment of an odometer restart between the two moments, 0 when none.
    double restartBetween(int vi, double a, double b)
    {
        for (int d = int(std::floor(a)); d <= int(std::floor(b)); ++d) {
            const double t = truth(vi, d).counterRestart;
            if (t > a && t <= b)
                return t;
        }
        return 0;
    }

    const fleetsim::VehicleSpec &spec(int vi) const
    {
        return server->fleet().vehicles()[std::size_t(vi)];
    }
    // The simulated refuels of a vehicle from `od` to `do_` (days), in time order.
    std::vector<fleetsim::RefuelTruth> refuels(int vi, int od, int do_)
    {
        std::vector<fleetsim::RefuelTruth> w;
        for (int d = od; d <= do_; ++d)
            for (const fleetsim::RefuelTruth &r : truth(vi, d).refuels)
                if (r.time <= kTeraz) // the emulator's day goes on after its "now"
                    w.push_back(r);
        return w;
    }
    // Minutes of the input's runs that lie between the two moments.
    static std::int64_t minutesOn(const std::vector<fleetsim::InputOnTruth> &runs, double a,
                                  double b)
    {
        double s = 0;
        for (const fleetsim::InputOnTruth &r : runs)
            if (r.end > a && r.start < b)
                s += std::min(r.end, b) - std::max(r.start, a);
        return Robocze::RoznicaMinut(s);
    }
    double consumerLitres(int vi, bool heater, double a, double b)
    {
        const std::int32_t ksy10 = spec(vi).ksy10;
        const bool fitted = heater ? spec(vi).webasto : spec(vi).generator;
        const std::int32_t rate = heater ? (ksy10 >> 24) & 0xFF : (ksy10 >> 8) & 0xFF;
        if (!fitted || rate == 0)
            return 0;
        std::int64_t m = 0;
        for (int d = int(std::floor(a)) - 1; d <= int(std::floor(b)); ++d) {
            const auto &t = truth(vi, d);
            m += minutesOn(heater ? t.webastoOn : t.generatorOn, a, b);
        }
        return rate / 10.0 * double(m / 60) + rate / 10.0 * double(m % 60) / 60.0;
    }
    // How far the report's litres may lie from the truth's: the report sees a run from the event
    // that shows the input on to the first that shows it off, so each run may count up to two
    // minutes of events more or less than the simulated one, at the input's rate.
    double consumerTolerance(int vi, bool heater, double a, double b)
    {
        const std::int32_t ksy10 = spec(vi).ksy10;
        const std::int32_t rate = heater ? (ksy10 >> 24) & 0xFF : (ksy10 >> 8) & 0xFF;
        int runs = 0;
        for (int d = int(std::floor(a)) - 1; d <= int(std::floor(b)); ++d)
            for (const fleetsim::InputOnTruth &r : heater ? truth(vi, d).webastoOn : truth(vi, d).generatorOn)
                runs += r.end > a && r.start < b;
        return 0.1 + rate / 10.0 * runs * 2.0 / 60.0;
    }
};

} // namespace

TEST_F(RaportPaliwaE2e, TheStretchBetweenInvoicesMatchesTheSimulatedRefuels)
{
    // every vehicle's refuels billed in the local table ten minutes before they were detected
    std::map<std::int32_t, std::vector<double>> invoiced; // by SN: the litres in time order
    {
        TOBXML_FakTank t;
        for (int vi = 0; vi < liczbaPojazdow(); ++vi)
            for (const fleetsim::RefuelTruth &r : refuels(vi, kS - 30, kE + 2)) {
                auto f = t.NowyRekord();
                f->SN = spec(vi).sn;
                f->DATA = r.time - 10 * kRpeMinuta;
                f->NAZWA = TOBXML_FakTank::NazwaFaktury(f->SN, f->DATA);
                TOBXML_FakTank::UstawLitry(*f, fleetsim::invoicedLitres(r));
                invoiced[f->SN].push_back(TOBXML_FakTank::Litry(*f));
                t.Rekordy.push_back(std::move(f));
            }
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    }

    RaportPaliwa::TReportDataSource rows;
    RaportPaliwa::TFuelReport report(&rows);
    report.SNPojazdu = [this](std::int32_t id) {
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            if (v.id == id)
                return v.sn;
        return 0;
    };
    report.NazwaPojazduZSN = [](std::int32_t sn) {
        return QString::number(sn);
    };
    report.Odbiorniki = [this](std::int32_t id) {
        RaportPaliwa::TFuelReport::TOdbiorniki o;
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            if (v.id == id) {
                // the vehicle's input lines as its signal definitions name them
                o.LiniaWebasto = v.webasto ? 3 : 0;
                o.LiniaAgregat = v.generator ? 4 : 0;
                o.StawkaWebasto = (v.ksy10 >> 24) & 0xFF;
                o.StawkaAgregat = (v.ksy10 >> 8) & 0xFF;
            }
        return o;
    };
    report.Dzis = [] {
        return TDateTime(kDzien);
    };
    report.Pobierz = [this](const RaportPaliwa::TFuelReport::TZlecenie &z,
                            std::function<void()> po) {
        queue->DodajZadanie(z.Pojazdy, std::int32_t(z.DzienOd), std::int32_t(z.DzienDo), 0, 0, 1,
                            z.Przelicz, std::move(po), QStringLiteral("Raport paliwa"), 1);
    };
    bool done = false;
    report.PoWyznaczeniu = [&] {
        done = true;
    };
    std::vector<std::int32_t> ids;
    std::set<fleetsim::VehicleKind> kinds;
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
        ids.push_back(v.id);
        kinds.insert(v.kind);
    }
    EXPECT_GE(kinds.size(), 2u) << "vehicles of several kinds";
    report.UstawPojazdy(ids);
    report.S = kS;
    report.E = kE + 86399.0 / 86400;
    report.Wyznacz(false);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return done; }, 300000));
    ASSERT_EQ(rows.rowCount(), liczbaPojazdow());

    int periods = 0, stretches = 0, counters = 0, restarts = 0;
    for (int vi = 0; vi < liczbaPojazdow(); ++vi) {
        const fleetsim::VehicleSpec &v = spec(vi);
        const RaportPaliwa::TReportRec &r = rows.Wiersze()[std::size_t(vi)];
        SCOPED_TRACE(v.name + " (" + std::to_string(v.sn) + ")");
        ASSERT_EQ(r.SN, v.sn);

        // the period: the odometer from the end of the day before S to the end of E's day
        if (!truth(vi, kS - 1).night && !truth(vi, kE).night
            && restartBetween(vi, kS - 1, kE + 1) == 0) {
            std::int64_t m = 0;
            for (int d = kS; d <= kE; ++d)
                m += truth(vi, d).distanceM;
            ++periods;
            EXPECT_NEAR(r.DystansOkresu, double(m) / 1000, 1.5);
            // the counter's litres, the refuels and the tank over the same days
            double used = 0, refuelled = 0, lost = 0;
            for (int d = kS; d <= kE; ++d) {
                used += truth(vi, d).fuelUsedL;
                for (const fleetsim::RefuelTruth &x : truth(vi, d).refuels)
                    refuelled += x.litres;
                for (const auto &l : truth(vi, d).fuelLosses)
                    lost += l.litres;
            }
            EXPECT_NEAR(r.CANOkresu, used, 0.5);
            EXPECT_NEAR(r.ZatankowanoOkresu, refuelled, 0.05);
            EXPECT_NEAR(r.ZbiornikOkresu,
                        truth(vi, kS).fuelLevelStartL + refuelled - truth(vi, kE).fuelLevelEndL
                                - lost,
                        2.0 + 0.01 * refuelled);
            EXPECT_NEAR(r.WebastoOkresu, consumerLitres(vi, true, kS, kE + 1),
                        consumerTolerance(vi, true, kS, kE + 1));
            EXPECT_NEAR(r.AgregatOkresu, consumerLitres(vi, false, kS, kE + 1),
                        consumerTolerance(vi, false, kS, kE + 1));
        }

        // the invoices of S - 29 .. E + 2 and their refuels
        const std::vector<fleetsim::RefuelTruth> rf = refuels(vi, kS - 30, kE + 2);
        std::vector<fleetsim::RefuelTruth> okno;
        for (const fleetsim::RefuelTruth &x : rf)
            if (x.time - 10 * kRpeMinuta >= kS - 29 && x.time - 10 * kRpeMinuta <= kE + 3)
                okno.push_back(x);
        if (okno.size() < 2)
            continue;
        int przed = 0;
        for (const fleetsim::RefuelTruth &x : okno)
            if (x.time - 10 * kRpeMinuta < kS)
                ++przed;
        const int otw = okno.size() == 2 ? 0 : std::max(0, przed - 1);
        const int zam = int(okno.size()) - 1;
        if (okno[std::size_t(zam)].time - 10 * kRpeMinuta <= kS)
            continue;
        ++stretches;
        const fleetsim::RefuelTruth &a = okno[std::size_t(otw)], &b = okno[std::size_t(zam)];
        EXPECT_EQ(r.StatusFaktur, zam - otw);
        EXPECT_NEAR(r.PoczatekFaktur, a.time, kRpeMinuta);
        EXPECT_NEAR(r.KoniecFaktur, b.time, kRpeMinuta);
        // the fleet's one counter restart (bit 22) runs the counter from 0 to that day's end, and
        // the next day starts from the continuous counter again: a stretch over it is not
        // compared with the continuous odometer
        if (restartBetween(vi, a.time, b.time) == 0)
            EXPECT_NEAR(r.DystansFaktur, double(b.odometerM - a.odometerM) / 1000, 1.5);
        else
            ++restarts;

        double refuelled = 0, billed = 0;
        for (int k = otw + 1; k <= zam; ++k)
            refuelled += okno[std::size_t(k)].litres;
        const std::vector<double> &lit = invoiced[v.sn];
        const int pierwsza = int(std::find_if(rf.begin(), rf.end(),
                                              [&](const fleetsim::RefuelTruth &x) {
                                                  return x.time == okno.front().time;
                                              })
                                 - rf.begin());
        for (int k = otw + 1; k <= zam; ++k)
            billed += lit[std::size_t(pierwsza + k)];
        EXPECT_NEAR(r.ZatankowanoFaktur, refuelled, 0.05);
        EXPECT_NEAR(r.LitryFaktur, billed, 1e-6);
        EXPECT_NEAR(r.ZatankowanoLitryFaktur, billed, 1e-6);
        // the tank from the level after the opening refuel to the level after the closing one
        double lost = 0;
        for (int d = int(std::floor(a.time)); d <= int(std::floor(b.time)); ++d)
            for (const auto &l : truth(vi, d).fuelLosses)
                if (l.time > a.time && l.time <= b.time)
                    lost += l.litres;
        EXPECT_NEAR(r.ZbiornikFaktur, a.levelAfterL + refuelled - b.levelAfterL - lost,
                    2.0 + 0.01 * refuelled);
        if (v.fuelCounter)
            ++counters;
        EXPECT_NEAR(r.CANFaktur, b.counterL - a.counterL, 0.2);
        EXPECT_NEAR(r.WebastoFaktur, consumerLitres(vi, true, a.time, b.time),
                    consumerTolerance(vi, true, a.time, b.time));
        EXPECT_NEAR(r.AgregatFaktur, consumerLitres(vi, false, a.time, b.time),
                    consumerTolerance(vi, false, a.time, b.time));
        EXPECT_NEAR(r.RazemFaktur, r.CANFaktur + r.WebastoFaktur + r.AgregatFaktur, 1e-9);
    }
    EXPECT_GE(periods, liczbaPojazdow() / 2);
    EXPECT_GE(stretches, 3) << "most vehicles refuel in a month";
    EXPECT_GE(counters, 1);
    RecordProperty("stretches_over_a_restart", restarts);
}
