// The route positions of the animation against the emulator: what the thinning leaves of the
// simulation's own events, converted, and the queued download of the period's full events.
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "events/IndeksCacheE.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/Text.h"
#include "reporting/animation/RAWDataSource.h"
#include "reporting/animation/TrasaAnimacji.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>

namespace {

// Compares the animation's route positions, the script calls made from them and the downloaded day
// files with the emulator's own simulation, which serves as the truth. The fixture builds a name
// cache and a download queue on top of the logged-in server, with the current day fixed at kDay.
// TRAWDataSource::Wczytaj() loads the thinned positions at once and queues the full events, whose
// arrival is reported through OnWczytane. Tests that need the positions alone set KolejkujPobranie
// to null before loading. expected() repeats the thinning rule on the simulated events.
class RoutePositions : public velmo::test::LoggedInServerTest
{
protected:
    void SetUp() override
    {
        LoggedInServerTest::SetUp();
        useVehicles();
    }
    // A fleet of another size: its first van loses fuel now and then.
    void restart(int vehicles)
    {
        // The queue and the name cache go before the server they were set up for is stopped.
        queue.reset();
        names.reset();
        server->stop();
        server = std::make_unique<fleetsim::FleetServer>(
                velmo::test::opcjeEmulatora(vehicles, 5, kNow));
        ASSERT_TRUE(server->start());
        // The new emulator knows nothing of the old session, so the client is pointed at its
        // address and logs in again before the vehicles are set up.
        velmo::test::wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
        ASSERT_EQ(dx.Zaloguj(), 200);
        useVehicles();
    }
    void useVehicles()
    {
        velmo::test::ustawPojazdyEmulatora(*server);
        names = std::make_unique<TOCacheDanychB>();
        // The folders have to exist before the queue starts to write day files into them.
        for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        queue = std::make_unique<TOEventyToLocalCache>();
        // A fixed day keeps the results independent of the real date, in step with the kNow given
        // to the server.
        queue->ustawDzis([] { return std::int64_t(kDay); });
    }
    void TearDown() override
    {
        queue.reset();
        names.reset();
        // The vehicle source is set outside the fixture and would otherwise outlast this test's
        // server.
        velmo::ustawZrodloPojazdow(nullptr);
        LoggedInServerTest::TearDown();
    }
    // The simulation's events of the period that the rule leaves: the first, then each more than
    // `gap` whole seconds after the last one kept.
    std::vector<fleetsim::EventRecord> expected(int vehicleIndex, double from, double to, int gap)
    {
        std::vector<fleetsim::EventRecord> ev, kept;
        server->fleet().events(vehicleIndex, from, to, kNow, ev);
        long long last = 0;
        for (const auto &e : ev) {
            // Times are in days, hence 86400, and are rounded to whole seconds before comparing.
            // With gap 15, events at 0, 10, 15, 16 and 20 s leave those at 0 and 16: exactly 15 s
            // is still too near. With gap 0, the first event of a second stays and others in that
            // second go.
            const long long s = std::llround(e.Czas * 86400);
            if (!kept.empty() && s - last <= gap)
                continue;
            kept.push_back(e);
            last = s;
        }
        return kept;
    }

    std::unique_ptr<TOCacheDanychB> names;
    std::unique_ptr<TOEventyToLocalCache> queue;
};

} // namespace

TEST_F(RoutePositions, ADayKeepsEveryNewSecondAndTheDownloadFillsThePeriodsDays)
{
    const fleetsim::VehicleSpec &v = vehicle(0);
    // The period ends at 0.999 of the day, about 23:58:34, and is short enough that gap 0 applies.
    const double from = kDay - 1, to = kDay - 1 + 0.999;
    TRAWDataSource src;
    bool loaded = false;
    // Set before Wczytaj(), so that the end of the download cannot be missed.
    src.OnWczytane = [&] { loaded = true; };
    src.Wczytaj(v.id, from, to);
    EXPECT_EQ(src.SNPojazdu, v.sn);

    const auto exp = expected(v.index, from, to, 0);
    ASSERT_GT(exp.size(), 20u);
    ASSERT_EQ(std::size_t(src.Liczba()), exp.size());
    for (std::size_t i = 0; i < exp.size(); ++i) {
        const TRekZdarzenieStare &p = src.Pozycja(int(i));
        SCOPED_TRACE(i);
        EXPECT_EQ(p.Czas(), exp[i].Czas);
        EXPECT_EQ(p.SN(), v.sn);
        // Positions are kept as degrees and minutes with a separate fraction, so they are
        // converted back and compared with a tolerance, while the times above must match exactly.
        EXPECT_NEAR(Robocze::DDMMNaStopnie(p.SzerokoscDDMM(), p.SzerokoscUlamek()),
                    exp[i].Szerokosc, 1e-5);
        EXPECT_NEAR(Robocze::DDMMNaStopnie(p.DlugoscDDMM(), p.DlugoscUlamek()), exp[i].Dlugosc,
                    1e-5);
        EXPECT_EQ(src.Wartosc(int(i), TRAWDataSource::Predkosc).toInt(),
                  std::clamp(exp[i].Predkosc, 0, 255));
        EXPECT_EQ(p.LL(), exp[i].Licznik2 / 1000);
        EXPECT_EQ(p.Wejscia(), exp[i].Wejscia);
    }
    EXPECT_EQ(src.IndeksCzasu(exp.back().Czas), int(exp.size()) - 1);

    // what goes to the page: one point per position with the simulated values, then the closing
    const QStringList texts = TrasaAnimacji::TekstyTrasy(src);
    // One text comes before the points and two close the route, hence at least n + 3; fuel marks
    // may add more.
    ASSERT_GE(std::size_t(texts.size()), exp.size() + 3);
    for (std::size_t i = 0; i < exp.size(); ++i) {
        const fleetsim::EventRecord &e = exp[i];
        // Engine speed counts only while input bit 0 is set; otherwise, or when it is not
        // positive, the page gets 0.
        const int rpm = (e.Wejscia & 1) && e.Obroty > 0 ? e.Obroty : 0;
        // the positions travel in 1/10000 of a minute: the sixth decimal may differ
        static const QRegularExpression call(QStringLiteral(
                R"(^vehicleRouteComp\.addRoutePoint\((-?\d+\.\d{6}),(-?\d+\.\d{6}),(\d+), (\d+), (\d+)\)$)"));
        const QRegularExpressionMatch m = call.match(texts[qsizetype(i) + 1]);
        ASSERT_TRUE(m.hasMatch()) << texts[qsizetype(i) + 1].toStdString();
        EXPECT_NEAR(m.captured(1).toDouble(), e.Szerokosc, 2e-6) << i;
        EXPECT_NEAR(m.captured(2).toDouble(), e.Dlugosc, 2e-6) << i;
        EXPECT_EQ(m.captured(3).toInt(), std::clamp(e.Predkosc, 0, 255)) << i;
        EXPECT_EQ(m.captured(4).toInt(), rpm) << i;
        // Day 25569 is 1 January 1970, so this is Unix time in seconds: 25570.5 gives 1.5 * 86400
        // = 129600.
        EXPECT_EQ(m.captured(5).toLongLong(), std::llround((e.Czas - 25569.0) * 86400)) << i;
    }
    EXPECT_EQ(texts[texts.size() - 2], QStringLiteral("vehicleRouteComp.createRoute()"));
    EXPECT_EQ(texts.back(),
              QStringLiteral("vehicleRouteComp.setRouteRange(0, %1)").arg(exp.size() - 1));

    // the full events: days Int(start) - 2 .. Int(end) in the day cache, the period's read back
    ASSERT_TRUE(velmo::test::waitPumping([&] { return loaded; }, 60000));
    for (int d = kDay - 3; d <= kDay - 1; ++d)
        EXPECT_TRUE(QFile::exists(dir.path() + "CacheE/" + EV_Odczyt::NazwaPlikuDnia(v.sn, d))) << d;
    // The reader holds the whole last day, up to half a second before midnight, and not just the
    // events up to the period's end.
    const auto day = server->backend().markedEvents("demo", v.index, kDay - 1,
                                                    kDay - fleetsim::kSecond / 2, kNow);
    EXPECT_EQ(src.CzytnikZdarzen->Zdarzenia.size(), day.size());
}

TEST_F(RoutePositions, FourDaysThinToFifteenSeconds)
{
    const fleetsim::VehicleSpec &v = vehicle(1);
    // The span is 3.99 days, which counts as 4 and selects the 15-second gap.
    const double from = kDay - 4, to = kDay - 0.01; // rounded to 4 days
    TRAWDataSource src;
    src.KolejkujPobranie = nullptr; // the positions alone
    src.Wczytaj(v.id, from, to);
    const auto exp = expected(v.index, from, to, 15);
    std::vector<fleetsim::EventRecord> all;
    server->fleet().events(v.index, from, to, kNow, all);
    // Without this check the test would also pass on data where the rule removes nothing.
    ASSERT_LT(exp.size(), all.size()) << "something was thinned";
    ASSERT_EQ(std::size_t(src.Liczba()), exp.size());
    for (std::size_t i = 0; i < exp.size(); ++i)
        EXPECT_EQ(src.Pozycja(int(i)).Czas(), exp[i].Czas) << i;
}

TEST_F(RoutePositions, RefuelsAndFuelLossesComeAtTheSimulatedTimesWithTheirLitres)
{
    restart(8);
    // the first vehicle-days of the last months with a refuel and with a night's fuel loss
    struct Found
    {
        // A vehicle of -1 means nothing found yet. The refuel and the loss are searched for
        // separately and may lie on different vehicles and days.
        int vehicle = -1, day = 0;
    } refuel, loss;
    // Going from the oldest day forward, the first match of either kind is kept and later ones are
    // ignored.
    for (int d = kDay - 90; d < kDay; ++d)
        for (const auto &v : server->fleet().vehicles()) {
            const fleetsim::DayTruth t = server->fleet().truth(v.index, d);
            if (refuel.vehicle < 0 && !t.refuels.empty())
                refuel = {v.index, d};
            if (loss.vehicle < 0 && !t.fuelLosses.empty())
                loss = {v.index, d};
        }
    ASSERT_GE(refuel.vehicle, 0);
    ASSERT_GE(loss.vehicle, 0);

    // Group 1 is "Loss" or empty, group 2 the time, group 3 the litres and group 4 the index of
    // the position the mark belongs to.
    static const QRegularExpression mark(QStringLiteral(
            R"re(^vehicleRouteComp\.addRouteFuel(Loss)?\(-?\d+\.\d{6}, -?\d+\.\d{6},"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d) - (-?\d+\.\d)", (\d+)\)$)re"));
    for (const bool isLoss : {false, true}) {
        const Found &f = isLoss ? loss : refuel;
        SCOPED_TRACE(isLoss ? "loss" : "refuel");
        const fleetsim::VehicleSpec &v = server->fleet().vehicles()[std::size_t(f.vehicle)];
        const fleetsim::DayTruth t = server->fleet().truth(f.vehicle, f.day);
        TRAWDataSource src;
        src.KolejkujPobranie = nullptr;
        src.Wczytaj(v.id, f.day, f.day + 0.999);
        std::vector<std::pair<int, double>> sent; // position index, litres
        for (const QString &text : TrasaAnimacji::TekstyTrasy(src)) {
            const QRegularExpressionMatch m = mark.match(text);
            // Skips texts that are no fuel marks and marks of the other kind. In the loss pass a
            // refuel has an empty group 1, so true != false skips it; in the refuel pass the same
            // mark gives true != true and stays.
            if (!m.hasMatch() || m.captured(1).isEmpty() != !isLoss)
                continue;
            const int i = m.captured(4).toInt();
            ASSERT_LT(i, src.Liczba());
            // The index and the printed time must point at the same position.
            EXPECT_EQ(m.captured(2).toLatin1(), Robocze::DataCzasTekst(src.Pozycja(i).Czas()));
            sent.emplace_back(i, m.captured(3).toDouble());
        }
        const std::size_t truthCount = isLoss ? t.fuelLosses.size() : t.refuels.size();
        // Equal counts allow the marks to be matched with the simulated events one by one in the
        // loop below.
        ASSERT_EQ(sent.size(), truthCount);
        for (std::size_t k = 0; k < truthCount; ++k) {
            const double time = isLoss ? t.fuelLosses[k].time : t.refuels[k].time;
            const double litres = isLoss ? t.fuelLosses[k].litres : t.refuels[k].litres;
            // a refuel on the position with the new level; a loss on the last one before the
            // level fell (the amount is that level minus the next one's)
            const int i = sent[k].first;
            if (isLoss) {
                // A loss needs a following position, since its amount is the difference to the
                // next level. The simulated time must lie between the two, with half a second
                // allowed for rounding at the later one.
                ASSERT_LT(i + 1, src.Liczba());
                EXPECT_LT(src.Pozycja(i).Czas(), time) << k;
                EXPECT_GE(src.Pozycja(i + 1).Czas() + fleetsim::kSecond / 2, time) << k;
            } else {
                EXPECT_NEAR(src.Pozycja(i).Czas(), time, 1.5 * fleetsim::kSecond) << k;
            }
            // whole litres of the levels on either side
            EXPECT_NEAR(sent[k].second, litres, 1.5) << k;
        }
    }
}
