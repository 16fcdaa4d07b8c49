// The older forms of an event (the ZDARZENIE block, the 40-byte light record and the 304-byte
// archive record): LL is the odometer in whole kilometres in every one, and PO carries the report
// kind in its high byte and the position fix in bit 1. The 336-byte route position record carries
// the odometer in metres, the fix as a satellite count and the report kind as the device state.
#include "FleetsimTestSupport.h"

#include "fleetsim/Backend.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

using namespace fleetsim;
using namespace fstest;

namespace {

// One row of the table: flags and inputs go into the event, while fix and kind are what every form
// must report for it.
struct Case
{
    const char *what;
    std::uint32_t flags;
    std::int32_t inputs;
    bool fix;
    int kind; // 1 active, 2 standby
};

// Writes one event in each form and reads the fields back at their fixed offsets, so a moved field
// fails here even when the record keeps its size.
TEST(OlderForms, TheOdometerInKilometresAndThePositionFixInEveryForm)
{
    const FleetModel fleet(7, 0);
    VehicleSpec v;
    v.id = 7;
    v.sn = 100007;
    // The kind follows the ignition in bit 0 of the inputs, not the driving flag: parked with the
    // ignition on is still active. The fix is lost only when a gap begins and does not end in the
    // same report.
    const Case cases[] = {
            {"driving", flag1::Driving, 1, true, 1},
            {"parked with the ignition off", 0, 0, true, 2},
            {"parked with the ignition on", 0, 1, true, 1},
            {"the start of a gap: the fix is lost", flag1::GapBegin | flag1::Driving, 1, false, 1},
            {"a gap's start and end in one report", flag1::GapBegin | flag1::GapEnd, 0, true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EventRecord e;
        e.SN = v.sn;
        e.Czas = 46091.5;
        e.Szerokosc = 52.25;
        e.Dlugosc = 21.0;
        e.Flagi1 = c.flags;
        e.Wejscia = c.inputs;
        // The three counters differ so that a mix-up shows. Taking Licznik3, or rounding 123.999
        // km up, would give 124 in place of 123.
        e.Licznik1 = 123456;
        e.Licznik2 = 123999; // 123.999 km: the whole kilometres are 123
        e.Licznik3 = 124001;
        // Active with a fix is 0x0102 = 258, standby with a fix 0x0202 = 514, and active without
        // one 0x0100 = 256.
        const std::int32_t po = (c.kind << 8) | (c.fix ? 2 : 0);
        EXPECT_EQ(stateWord(e), po);

        const std::string route = routePositionRecord(v, e);
        ASSERT_EQ(route.size(), 336u);
        EXPECT_EQ(i32At(route, 0), v.id);
        EXPECT_EQ(f64At(route, 8), e.Czas);
        EXPECT_EQ(f64At(route, 16), 21.0) << "longitude first";
        EXPECT_EQ(f64At(route, 24), 52.25);
        EXPECT_EQ(i32At(route, 44), 123999) << "the odometer in metres";
        EXPECT_EQ(i32At(route, 48), 123456);
        EXPECT_EQ(static_cast<unsigned char>(route[32]) >= 3, c.fix) << "satellites";
        EXPECT_EQ(static_cast<unsigned char>(route[33]), c.kind == 1 ? 1 : 0) << "active, standby";
        // Only the low byte of the state word is here, so it is 2 or 0; the kind has its own byte
        // at 33.
        EXPECT_EQ(static_cast<unsigned char>(route[40]), po & 0xFF);
        EXPECT_EQ(i32At(route, 36), c.inputs);

        const std::string light = lightEventRecord(v, e);
        ASSERT_EQ(light.size(), 40u);
        EXPECT_EQ(i32At(light, 32), 123);
        // One byte holds both: the fix in bit 0 and the kind in bits 1 to 3. Active with a fix
        // gives 1 + 2 = 3, standby with a fix 1 + 4 = 5.
        EXPECT_EQ(static_cast<unsigned char>(light[28]) & 1, c.fix ? 1 : 0);
        EXPECT_EQ((static_cast<unsigned char>(light[28]) >> 1) & 7, c.kind);

        const std::string archive = archiveEventRecord(v, e);
        ASSERT_EQ(archive.size(), 304u);
        EXPECT_EQ(i32At(archive, 88), 123);
        EXPECT_EQ(i32At(archive, 28), v.sn);
        // The archive record states the fix twice, as 0 or 1 here and as bit 1 of the state word's
        // low byte at 45.
        EXPECT_EQ(static_cast<unsigned char>(archive[32]), c.fix ? 1 : 0);
        EXPECT_EQ(static_cast<unsigned char>(archive[45]), po & 0xFF);
        EXPECT_EQ(static_cast<unsigned char>(archive[47]), c.kind);
        EXPECT_EQ(i32At(archive, 240), 123999);

        TagWriter w;
        currentEventBlock(w, fleet, v, e);
        const std::string block = w.take();
        EXPECT_EQ(value(block, "LL"), "123");
        // The block carries the state word as decimal text, for example "258".
        EXPECT_EQ(value(block, "PO"), std::to_string(po));
        EXPECT_EQ(value(block, "DS2"), "123999");
    }
}

TEST(OlderForms, TheArchiveRecordMarksTheRefuelAndTheIgnition)
{
    VehicleSpec v;
    v.id = 3;
    v.sn = 100003;
    EventRecord e;
    e.Czas = 46091.25;
    for (const auto &[flagi, znacznik] :
         {std::pair<std::uint32_t, int>{flag1::Refuel, 1}, {flag1::Periodic, 0}, {0u, 0}}) {
        // The event is reused and only its flags change, so a mark left over from the refuel row
        // would show in the next ones.
        e.Flagi1 = flagi;
        const std::string archive = archiveEventRecord(v, e);
        EXPECT_EQ(static_cast<unsigned char>(archive[208]), znacznik) << flagi;
        EXPECT_EQ(static_cast<unsigned char>(archive[209]), 0) << "no loss mark";
    }
    // the ignition is on input 16 too, as the older devices report it
    for (const auto &[wejscia, slowo] :
         {std::pair<std::int32_t, std::int32_t>{1, 0x8001}, {0, 0}, {6, 6}, {7, 0x8007}}) {
        // Bit 0 is copied to bit 15, which is input 16, and the other inputs pass through: 7
        // becomes 0x8007, while 6 has bit 0 clear and stays 6.
        e.Wejscia = wejscia;
        EXPECT_EQ(i32At(archiveEventRecord(v, e), 52), slowo) << wejscia;
    }
}

TEST(OlderForms, ParkedPositionNoiseMovesOnlyTheStandingReports)
{
    VehicleSpec v;
    v.id = 3;
    v.sn = 100003;
    EventRecord e;
    e.Czas = 46091.25;
    e.Szerokosc = 52.25;
    e.Dlugosc = 21.0;
    e.Wejscia = 0;
    // With the ignition off, the last argument changes the 8 position bytes at offset 16.
    EXPECT_NE(lightEventRecord(v, e, true).substr(16, 8),
              lightEventRecord(v, e, false).substr(16, 8));
    e.Wejscia = 1;
    // With the ignition on, the whole record must be the same with and without noise.
    EXPECT_EQ(lightEventRecord(v, e, true), lightEventRecord(v, e, false));
}

} // namespace

TEST(OlderForms, TheRoutePositionMarksARefuelOnItsEventAndALossBeforeIt)
{
    VehicleSpec v;
    v.id = 3;
    v.sn = 100003;
    EventRecord e;
    e.Czas = 46091.25;
    const struct
    {
        std::uint32_t flags;
        // The loss mark comes from this argument and not from the event's flags: the row with no
        // flags at all gets it, the drain itself does not.
        bool lossFollows;
        int refuel, loss;
    } cases[] = {{flag1::Refuel, false, 1, 0},
                 {flag1::Drain, false, 0, 0}, // the level has already fallen here
                 {0, true, 0, 1},
                 {flag1::Periodic, false, 0, 0}};
    for (const auto &c : cases) {
        e.Flagi1 = c.flags;
        const std::string r = routePositionRecord(v, e, c.lossFollows);
        EXPECT_EQ(static_cast<unsigned char>(r[120]), c.refuel) << c.flags;
        EXPECT_EQ(static_cast<unsigned char>(r[121]), c.loss) << c.flags;
    }
}
