// The devices' data items in the current events (P7HEX) and the drivers' raw tachograph records
// (GetRAWDaneTacho3), pinned with bytes written by hand from the protocol's tables.
#include "FleetsimTestSupport.h"

#include "fleetsim/DataItems.h"

#include <gtest/gtest.h>

using namespace fleetsim;

namespace {

// Pins the bytes of the devices' data items and of the drivers' tachograph records, first by hand
// and then in the backend's answers. The hand-made cases build a vehicle, an event or a driving
// tally and compare the encoded result with written-out hex. The other cases log in through the
// fixture, cut the answers into blocks or fixed-size records, and encode the same event or tally
// again from the fleet to compare. The last one checks the driving tally itself against the
// planned drives, which the remaining times depend on.
class DataItems : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(b.init());
        session = fstest::login(b);
    }
    Backend b{fstest::options(6)};
    std::string session;
};

// Reads two digits at a time; a single digit left over at the end is dropped.
std::string bytesOfHex(const std::string &hex)
{
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

} // namespace

TEST_F(DataItems, AnAreaByHand)
{
    VehicleSpec v;
    v.sn = 100001;
    v.kind = VehicleKind::Truck;
    v.baseSpeedKmh = 60;
    v.temperature1 = true;
    EventRecord e;
    // 123456789 m at 60 km/h is 2057.613 hours; with a fifth added that is 2469.136 hours or
    // 8888889 seconds, the 0087A239 after item 38. Numbers here go high byte first.
    e.Licznik2 = 123456789; // metres: 2057.6 hours at 60 km/h, a fifth more for idling
    e.NapiecieVM = 27.9;
    e.Id = {20001, 20002, 0, 0};
    e.Temperatura1 = -18;
    const DataItemArea a = eventDataItems(v, e);
    // 40 bytes in use, 15 of the frame's head, then 56 (operator 26001, GSM 25, 279 - 84 tenths,
    // 10 satellites, firmware 120), 38 (8888889 s), 72 (20001), 73 (20002) and 9 (-18 as 110)
    EXPECT_EQ(a.hex(), "28000000000000000000000000000000"
                       "38659119C30A78"
                       "260087A239"
                       "4800004E21"
                       "4900004E22"
                       "096E");
    // The hex text covers only the 40 bytes in use, while bytes() gives the full area with the
    // other 129 filled with zeros.
    EXPECT_EQ(a.bytes().size(), 169u);
    EXPECT_EQ(a.bytes().substr(40), std::string(129, '\0'));

    // a van with its driver logged in: item 35; without: no driver item
    v.kind = VehicleKind::Van;
    v.temperature1 = false;
    // Two digits per byte skip the 16 bytes of the start and the items of 7 and 5 bytes. With the
    // temperature off, nothing may follow the driver's item.
    EXPECT_EQ(eventDataItems(v, e).hex().substr(2 * (16 + 7 + 5)), "234E21");
    e.Id = {};
    EXPECT_EQ(eventDataItems(v, e).hex().size(), 2u * (16 + 7 + 5));

    // an area never grows past its 169 bytes
    DataItemArea full;
    int added = 0;
    // Two such items would need 262 bytes, more than the whole area, so the loop ends after one.
    while (full.add(86, 0)) // 131 bytes each
        ++added;
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(full.add(0, 1));
    EXPECT_FALSE(full.add(90, 1));
    EXPECT_LT(full.used(), 170u);
}

TEST_F(DataItems, RawBytesOfVoltagesAndThermometers)
{
    // The byte is the voltage in tenths less 84: 124 - 84 = 40 and 279 - 84 = 195. At 40.0 V the
    // result of 316 is cut to 255.
    EXPECT_EQ(supplyVoltageByte(12.4), 40);
    EXPECT_EQ(supplyVoltageByte(27.9), 195);
    EXPECT_EQ(supplyVoltageByte(3.0), 16) << "the lowest main voltage";
    EXPECT_EQ(supplyVoltageByte(40.0), 255);

    // an older device's own bytes: 0.1425 V steps up to 18.1 V, the reserve 1.3 V below it
    EXPECT_EQ(olderVoltageByte(12.8), 90);
    // 14.1 / 0.1425 is 98.9, rounded to 99.
    EXPECT_EQ(olderVoltageByte(14.1), 99);
    EXPECT_EQ(olderVoltageByte(27.9), 127) << "a 24 V vehicle's byte stays at its top";
    EXPECT_EQ(olderVoltageByte(-1), 0);
    // The 1.3 V come off first: 2.8 / 0.1425 is 19.6, rounded to 20.
    EXPECT_EQ(olderReserveVoltageByte(4.1), 20);

    // Below zero 128 is added, so -18 becomes 110. The range -55..72 has exactly 128 values, and
    // its lowest, 73, follows right after its highest, 72, so no two temperatures share a byte.
    EXPECT_EQ(thermometerByte(100001, -18), 110);
    EXPECT_EQ(thermometerByte(100001, -1), 127);
    EXPECT_EQ(thermometerByte(100001, 4), 4);
    EXPECT_EQ(thermometerByte(100001, -80), 73) << "kept within -55..72";
    EXPECT_EQ(thermometerByte(100001, 90), 72);
    EXPECT_EQ(thermometerByte(45000, -18), 238) << "a newer group: two's complement";
    EXPECT_EQ(thermometerByte(150000, 5), 5);
}

TEST_F(DataItems, TheCurrentEventsAndTheNearestEventsCarryTheArea)
{
    const Answer a = b.process(fstest::request(session, "PrzeslijAktualneZdarzenia"));
    ASSERT_EQ(a.status, status::Ok);
    std::size_t blocks = 0;
    for (std::size_t at = a.body.find("<ZDARZENIE>"); at != std::string::npos;
         at = a.body.find("<ZDARZENIE>", at + 1)) {
        const std::string block = a.body.substr(at, a.body.find("</ZDARZENIE>", at) - at);
        const VehicleSpec *v = b.fleet().byId(std::stoi(fstest::value(block, "ID")));
        ASSERT_NE(v, nullptr);
        const auto e = b.fleet().currentEvent(v->index, fstest::fixedNow());
        ASSERT_TRUE(e.has_value());
        const std::string hex = fstest::value(block, "P7HEX");
        EXPECT_EQ(hex, eventDataItems(*v, *e).hex());
        const std::string bytes = bytesOfHex(hex);
        ASSERT_GE(bytes.size(), 16u + 7u + 5u);
        // The first byte counts itself and the bytes after it, without the zeros that fill the
        // area. The cast matters because a plain char may be signed, and a byte such as 195 would
        // read as negative.
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), bytes.size()) << "the used length";
        EXPECT_EQ(bytes[16], 56);
        // Item 56 starts at byte 16: two bytes of operator and one of GSM follow its number, which
        // puts the voltage at byte 20 and the next item at 23.
        EXPECT_EQ(static_cast<unsigned char>(bytes[20]), supplyVoltageByte(e->NapiecieVM));
        EXPECT_EQ(bytes[23], 38);
        // every device sends the fields of its version: an older one its own voltage bytes and
        // its satellites, a newer one the satellites in AX2
        const bool fix = positionFix(*e);
        if (newerDevice(*v)) {
            EXPECT_EQ(fstest::value(block, "VZ"), std::to_string(kNewerDeviceVersion));
            EXPECT_EQ(fstest::value(block, "VM"),
                      std::to_string(newerMainVoltageByte(e->NapiecieVM)));
            // The satellites sit in the second lowest byte of AX2, so the value is shifted down by
            // 8 bits and masked.
            EXPECT_EQ((std::stoul(fstest::value(block, "AX2")) >> 8) & 0xFF, fix ? 10u : 0u);
        } else {
            EXPECT_EQ(fstest::value(block, "VZ"), "30");
            EXPECT_EQ(fstest::value(block, "VM"), std::to_string(olderVoltageByte(e->NapiecieVM)));
            EXPECT_EQ(fstest::value(block, "VR"),
                      std::to_string(olderReserveVoltageByte(e->NapiecieVR)));
            EXPECT_EQ(fstest::value(block, "LST"), fix ? "10" : "0");
            EXPECT_EQ(fstest::value(block, "VMV"), std::to_string(std::lround(e->NapiecieVM * 10)));
        }
        ++blocks;
    }
    EXPECT_EQ(blocks, 6u);

    const VehicleSpec &v = b.fleet().vehicles()[1];
    const Answer nearest
            = b.process(fstest::request(session, "PodajNajblizszeZdarzeniaDoZakresu",
                                        {{"ID", std::to_string(v.id)},
                                         {"TOD", protocolDate(fstest::fixedNow() - 2.0 / 24)},
                                         {"TDO", protocolDate(fstest::fixedNow() - 1.0 / 24)}}));
    ASSERT_EQ(nearest.status, status::Ok);
    const std::string bytes = bytesOfHex(fstest::value(nearest.body, "P7HEX"));
    ASSERT_GE(bytes.size(), 28u) << nearest.body.substr(0, 400);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), bytes.size());
    EXPECT_EQ(bytes[16], 56);
}

TEST_F(DataItems, RemainingTimesOfADriverByHand)
{
    DrivingTally t;
    // The limits behind the expected minutes are 9, 56, 90 and 4.5 hours. Three hours driven today
    // leave 360 minutes, 0168 in hex, written as 6801.
    t.todaySeconds = 3 * 3600;
    t.weekSeconds = 20 * 3600;
    t.twoWeeksSeconds = 50 * 3600;
    t.sinceBreakSeconds = 2 * 3600 + 1800;
    // 360, 2160, 2400 and 120 minutes left, low byte first; 9 hours a day at most
    EXPECT_EQ(remainingTimeItem(t),
              bytesOfHex("4E6801FFFF7008FFFFFFFFFFFF60097800FFFFFFFFFFFFFFFFFFFF09"));
    DrivingTally over;
    over.todaySeconds = 10 * 3600;
    // Ten hours exceed the nine of the day, so the field stops at zero. The length is given
    // because a zero byte would otherwise end the literal.
    EXPECT_EQ(remainingTimeItem(over).substr(1, 2), std::string("\0\0", 2))
            << "none left, not less";

    VehicleSpec v;
    v.sn = 100004;
    DriverSpec d;
    d.id = 20007;
    d.card = "PL00000000004711";
    const std::string r = rawTachoRecord(v, d, t, 46091.5);
    // The ids and the time take 16 bytes, the card 1 + 16 and the hex text 1 + 56; 14 zero bytes
    // fill the record up to 104.
    ASSERT_EQ(r.size(), 104u);
    EXPECT_EQ(fstest::i32At(r, 0), 20007);
    EXPECT_EQ(fstest::i32At(r, 4), 100004);
    EXPECT_DOUBLE_EQ(fstest::f64At(r, 8), 46091.5);
    EXPECT_EQ(r[16], 16);
    EXPECT_EQ(r.substr(17, 16), "PL00000000004711");
    EXPECT_EQ(r[33], 56);
    EXPECT_EQ(r.substr(34, 56), "4E6801FFFF7008FFFFFFFFFFFF60097800FFFFFFFFFFFFFFFFFFFF09");
    EXPECT_EQ(r.substr(90), std::string(14, '\0'));
}

TEST_F(DataItems, RawTachographDataOfTheFleetAndTheStaleSwitch)
{
    auto records = [&] {
        const Answer a = b.process(fstest::request(session, "GetRAWDaneTacho3"));
        EXPECT_EQ(a.status, status::Ok);
        return inflateBytes(a.body).value_or("");
    };
    const std::string data = records();
    ASSERT_EQ(data.size(), 6u * 104u) << "one record per vehicle with a driver";
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string r = data.substr(i * 104, 104);
        const VehicleSpec *v = b.fleet().bySn(fstest::i32At(r, 4));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(fstest::i32At(r, 0), v->drivers.front().id);
        EXPECT_DOUBLE_EQ(fstest::f64At(r, 8), fstest::fixedNow());
        EXPECT_EQ(r.substr(17, std::size_t(r[16])), v->drivers.front().card);
        const DrivingTally t = b.fleet().drivingTally(v->index, fstest::fixedNow());
        // The digits are written out here in upper case, since the record carries the item as hex
        // text and not as raw bytes.
        std::string hex;
        for (unsigned char c : remainingTimeItem(t)) {
            static const char *digits = "0123456789ABCDEF";
            hex += digits[c >> 4];
            hex += digits[c & 15];
        }
        EXPECT_EQ(r.substr(34, std::size_t(r[33])), hex);
    }

    b.setRawTachoStale(true);
    const std::string stale = records();
    ASSERT_EQ(stale.size(), data.size());
    // The switch moves the record's time 61 minutes into the past.
    EXPECT_NEAR(fstest::f64At(stale, 8), fstest::fixedNow() - 61.0 / 1440, 1e-9);
    b.setRawTachoStale(false);
    EXPECT_EQ(records(), data) << "the same moment gives the same bytes";
}

TEST_F(DataItems, TheDrivingTallyFollowsTheDayPlan)
{
    // 2026-03-10 15:30, a Tuesday: the day's drives so far, and the Monday before
    for (const VehicleSpec &v : b.fleet().vehicles()) {
        const DayTruth today = b.fleet().truth(v.index, 46091);
        std::int64_t driven = 0;
        for (const DriveTruth &d : today.drives)
            driven += std::llround(
                    (std::min(d.end, fstest::fixedNow()) - std::min(d.start, fstest::fixedNow()))
                    * 86400);
        const DrivingTally t = b.fleet().drivingTally(v.index, fstest::fixedNow());
        EXPECT_NEAR(double(t.todaySeconds), double(driven), 2.0) << v.sn;
        // The week begins on Monday, so on a Tuesday just one earlier day is added.
        EXPECT_EQ(t.weekSeconds, t.todaySeconds + b.fleet().truth(v.index, 46090).drivingSeconds);
        EXPECT_GE(t.twoWeeksSeconds, t.weekSeconds);
        EXPECT_LE(t.sinceBreakSeconds, t.todaySeconds);
        if (v.kind == VehicleKind::Truck) {
            // 4 hours, 1200 and 600 seconds make 4.5 hours, the same limit the remaining times
            // count down from.
            EXPECT_LE(t.sinceBreakSeconds, 4 * 3600 + 1200 + 600) << "the trucks keep their breaks";
        }
    }
}
