// The marks the trips report reads, in the day files the download queue writes from the emulator:
// a halt inside a drive, a fuel loss with its litres, a measurement point, a terminal message with
// its code and text and a trailer change with its component list, each where the simulation's
// truth puts it.
#include "core/Oglowny.h"
#include "core/Cp1250.h"
#include "core/Zdarzenie.h"
#include "e2e/ServerE2eSupport.h"
#include "events/EventyToLocalCache.h"
#include "events/IndeksCacheE.h"
#include "fleetsim/FleetServer.h"
#include "platform/ScriptedUiServices.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

using namespace velmo;
using velmo::test::TempProgramFolder;

namespace {

constexpr int kDay = 46091; // 2026-03-10, the emulator's "today"
// Times here are fractional days, so one second is 1/86400 of a day. Half of it is the tolerance
// with which a record is matched to the simulation's moment.
constexpr double kSec = 1.0 / 86400;
using R = TRekZdarzenie;

// Each test gets its own emulator, program folder and download queue. SetUp logs in and points the
// globals at the emulator, downloadedDay sends a request through the queue and reads back the day
// file that lands in CacheE, and the test compares those records with the emulator's own truth.
class EventMarksInDays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The emulator's clock stands at kDay + 15.5 / 24, that is 15:30.
        server = std::make_unique<fleetsim::FleetServer>(
                velmo::test::opcjeEmulatora(8, 5, kDay + 15.5 / 24));
        ASSERT_TRUE(server->start());
        for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        velmo::test::wskazEmulator(dx, *server);
        // The login has to come before AdresXML is copied into the globals. A failed ASSERT in
        // SetUp also keeps the test body from running, while TearDown still runs.
        ASSERT_EQ(dx.Zaloguj(), 200);
        g.AdresSerwera = dx.AdresXML();
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        setUi(&ui);
        queue = std::make_unique<TOEventyToLocalCache>();
        // The queue gets the emulator's day as its own today, so the result does not depend on the
        // date of the machine running the test.
        queue->ustawDzis([] { return std::int64_t(kDay); });
    }
    void TearDown() override
    {
        // The queue goes first, while the server and the UI services still exist. The global UI
        // pointer is then cleared before the fixture destroys the ui member it points at.
        queue.reset();
        setUi(nullptr);
        server->stop();
    }
    // Requests a single day (first and last day are equal), waits for the completion callback and
    // cuts the day file into fixed-size records. The checks are EXPECT because ASSERT cannot be
    // used in a function that returns a value; a failed download therefore gives an empty vector,
    // which the caller's size check stops.
    std::vector<R> downloadedDay(std::int32_t sn, int day)
    {
        bool called = false;
        queue->DodajZadanie(
                QByteArray::number(sn), day, day, 0, 0, 0, false, [&] { called = true; },
                QStringLiteral("Przejazdy"), 1);
        EXPECT_TRUE(velmo::test::waitPumping([&] { return called; }, 60000));
        QFile f(dir.path() + "CacheE/" + EV_Odczyt::NazwaPlikuDnia(sn, day));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The integer division ignores a tail shorter than one record.
        std::vector<R> out(std::size_t(bytes.size()) / R::kRozmiar);
        for (std::size_t i = 0; i < out.size(); ++i)
            std::memcpy(out[i].bajty.data(), bytes.constData() + i * R::kRozmiar, R::kRozmiar);
        return out;
    }

    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    ScriptedUiServices ui;
    std::unique_ptr<TOEventyToLocalCache> queue;
};

// The record at a moment of the day file (nullptr when none).
const R *at(const std::vector<R> &ev, double time)
{
    // The first match in file order wins. The result points into the given vector, so it is valid
    // only as long as that vector is.
    for (const R &e : ev)
        if (std::abs(e.Czas() - time) < kSec / 2)
            return &e;
    return nullptr;
}

} // namespace

TEST_F(EventMarksInDays, TheDayFilesCarryTheMarksWhereTheSimulationPutsThem)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    // each mark: the first vehicle-day of the last weeks whose truth holds one, and its check
    struct Family
    {
        const char *name;
        std::function<bool(const fleetsim::DayTruth &)> has;
        std::function<void(const fleetsim::DayTruth &, const std::vector<R> &)> check;
    };
    const Family families[] = {
            {"halt", [](auto &t) { return !t.halts.empty(); },
             [](auto &t, auto &ev) {
                 const fleetsim::HaltTruth &h = t.halts.front();
                 const R *e = at(ev, h.start);
                 ASSERT_NE(e, nullptr);
                 // A halt does not end the drive: its record is still a drive state with the
                 // driving flag set, and only F3_Zatrzymanie tells it apart.
                 EXPECT_TRUE(e->Flaga1(R::F1_StanJazdy) && e->Flaga1(R::F1_Jazda));
                 EXPECT_TRUE(e->Flaga3(R::F3_Zatrzymanie));
                 // the next drive state drives on at the halt's end
                 const R *next = nullptr;
                 // Records without F1_StanJazdy may lie between the halt and its end, so they are
                 // passed over.
                 for (const R &r : ev)
                     if (r.Czas() > e->Czas() && r.Flaga1(R::F1_StanJazdy)) {
                         next = &r;
                         break;
                     }
                 ASSERT_NE(next, nullptr);
                 EXPECT_NEAR(next->Czas(), h.end, kSec / 2);
                 EXPECT_TRUE(next->Flaga1(R::F1_Jazda));
                 EXPECT_FALSE(next->Flaga3(R::F3_Zatrzymanie));
             }},
            {"fuel loss", [](auto &t) { return !t.fuelLosses.empty(); },
             [](auto &t, auto &ev) {
                 const fleetsim::FuelLossTruth &l = t.fuelLosses.front();
                 const R *e = at(ev, l.time);
                 ASSERT_NE(e, nullptr);
                 EXPECT_TRUE(e->Flaga1(R::F1_Ubytek));
                 // The litres must match almost to the last bit, while the level left in the tank
                 // may differ by 0.05.
                 EXPECT_DOUBLE_EQ(e->ZmianaPaliwa(), l.litres);
                 EXPECT_NEAR(e->Paliwo(), l.levelAfterL, 0.05);
             }},
            {"measurement", [](auto &t) { return !t.measurements.empty(); },
             [](auto &t, auto &ev) {
                 const R *e = at(ev, t.measurements.front());
                 ASSERT_NE(e, nullptr);
                 EXPECT_TRUE(e->Flaga1(R::F1_Przeliczenie));
                 EXPECT_TRUE(e->Flaga1(R::F1_Pomiar));
             }},
            {"terminal message", [](auto &t) { return !t.messages.empty(); },
             [](auto &t, auto &ev) {
                 const fleetsim::MessageTruth &m = t.messages.front();
                 const R *e = at(ev, m.time);
                 ASSERT_NE(e, nullptr);
                 EXPECT_TRUE(e->Flaga1(R::F1_Kodowane));
                 EXPECT_EQ(e->KodZdarzenia(), m.code);
                 // The record holds CP1250 bytes and the truth UTF-8, so both are turned into
                 // QString before they are compared.
                 EXPECT_EQ(fromCp1250(e->TekstZdarzenia()), QString::fromStdString(m.text));
             }},
            {"component change", [](auto &t) { return !t.componentChanges.empty(); },
             [](auto &t, auto &ev) {
                 const fleetsim::ComponentTruth &c = t.componentChanges.front();
                 const R *e = at(ev, c.time);
                 ASSERT_NE(e, nullptr);
                 EXPECT_TRUE(e->Flaga3(R::F3_Komponenty));
                 // Komponent counts from 1 and ids from 0: with two ids, places 1 and 2 hold them
                 // and place 3 must be 0.
                 for (std::size_t k = 0; k < c.ids.size(); ++k)
                     EXPECT_EQ(e->Komponent(int(k) + 1), c.ids[k]);
                 EXPECT_EQ(e->Komponent(int(c.ids.size()) + 1), 0) << "the list ends with 0";
             }},
    };
    // A failed ASSERT inside a check leaves only that lambda, so the following families are still
    // tested; one written directly in this loop ends the whole test.
    for (const Family &f : families) {
        SCOPED_TRACE(f.name);
        int vi = -1, day = 0;
        // Searches back from yesterday to kDay - 34, vehicles in index order, and vi < 0 in both
        // conditions stops the two loops at the first hit. Today is left out.
        for (int d = kDay - 1; d > kDay - 35 && vi < 0; --d)
            for (int v = 0; v < int(fleet.vehicles().size()) && vi < 0; ++v)
                if (f.has(fleet.day(v, d)->truth)) {
                    vi = v;
                    day = d;
                }
        ASSERT_GE(vi, 0) << "the simulation makes the mark";
        const std::vector<R> ev = downloadedDay(fleet.vehicles()[std::size_t(vi)].sn, day);
        ASSERT_GT(ev.size(), 20u);
        f.check(fleet.day(vi, day)->truth, ev);
    }
}
