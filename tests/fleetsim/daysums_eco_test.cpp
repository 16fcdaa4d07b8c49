// The eco-driving figures of the emulator's daily sums, pinned by a record laid out by hand
// (tests/data/fleetsim/daysum_eco.txt) from nine hand-made events of one short drive.
#include "FleetsimTestSupport.h"

#include "fleetsim/DailySums.h"
#include "fleetsim/Simulation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

using namespace fleetsim;

namespace {

// Czas counts in days, so this whole number is the midnight to which ecoEvent adds the time of day
// as a fraction.
constexpr int kEcoDay = 45300;

// The clock time becomes a fraction of a day: 8:16:08 is 29768 s, so Czas is 45300 + 29768 /
// 86400. HomeCountry is set on each event, so flagi1 needs only the other flags.
EventRecord ecoEvent(int hh, int mm, int ss, std::uint32_t flagi1, std::uint32_t flagi2,
                     std::int32_t inputs, std::int32_t odo, std::int32_t fuel)
{
    EventRecord e;
    e.SN = 100001;
    e.Czas = kEcoDay + (hh * 3600 + mm * 60 + ss) / 86400.0;
    e.Flagi1 = flag1::HomeCountry | flagi1;
    e.Flagi2 = flagi2;
    e.Wejscia = inputs;
    e.Licznik2 = odo;
    e.LicznikPaliwa = fuel;
    e.Paliwo = 300;
    return e;
}

// The events must stay in rising time with counters that never fall. From first to last the
// odometer gains 13500 and the fuel counter 47. DriveStated comes twice, at 8:15 with Driving and
// at 8:28 without it, which bounds a drive of 13 minutes. Changing a value here means reworking
// the fixture by hand.
std::vector<EventRecord> ecoEvents()
{
    using namespace flag1;
    std::vector<EventRecord> ev;
    ev.push_back(ecoEvent(8, 0, 0, 0, 0, 0, 1000000, 50000)); // parked
    ev.push_back(ecoEvent(8, 10, 0, RpmClass, 1, 1, 1000000, 50000)); // ignition on, idling
    ev.back().Obroty = 650;
    ev.back().KategoriaB = 1;
    ev.back().Flagi3 = flag3::RpmCategory;
    ev.push_back(ecoEvent(8, 15, 0, DriveStated | Driving | RpmClass, 0, 1, 1000000, 50000));
    ev.back().Predkosc = 6;
    ev.back().VMax = 8;
    ev.back().Obroty = 950;
    ev.back().KategoriaB = 2;
    ev.back().Flagi3 = flag3::RpmCategory;
    // the throttle floored for 8 s
    ev.push_back(ecoEvent(8, 16, 0, Driving, 0x20, 0x21, 1001000, 50003));
    ev.back().Predkosc = 70;
    ev.back().VMax = 75;
    ev.back().Obroty = 1300;
    ev.back().KategoriaB = 3;
    ev.back().PrzedzialPredkosci = 1;
    ev.back().Flagi3 = flag3::RpmCategory | flag3::SpeedBand;
    ev.back().Licznik492 = 9;
    // the throttle let go, the cruise control on for ten minutes
    ev.push_back(ecoEvent(8, 16, 8, Driving, 0x60, 0x41, 1001150, 50004));
    ev.back().Predkosc = 72;
    ev.back().Obroty = 1310;
    ev.back().KategoriaB = 3;
    ev.back().PrzedzialPredkosci = 1;
    // the cruise control off, the foot brake on for 6 s
    ev.push_back(ecoEvent(8, 26, 8, Driving, 0x50, 0x11, 1013150, 50044));
    ev.back().Predkosc = 60;
    ev.back().Obroty = 1300;
    ev.back().KategoriaB = 3;
    ev.back().PrzedzialPredkosci = 1;
    ev.back().Licznik492 = 3;
    ev.back().Licznik494 = 2;
    // Input bit 0x10, set in the event before, is clear again here, and the six seconds between
    // the two are the length of the braking.
    ev.push_back(ecoEvent(8, 26, 14, Driving, 0x10, 0x01, 1013200, 50044));
    ev.back().Predkosc = 30;
    ev.back().Obroty = 1100;
    ev.back().KategoriaB = 2;
    ev.back().Flagi3 = flag3::RpmCategory | flag3::SpeedBand;
    ev.back().Licznik494 = 6;
    // the drive ends, idling; the ignition off
    ev.push_back(ecoEvent(8, 28, 0, DriveStated | RpmClass, 0, 1, 1013500, 50046));
    ev.back().VMax = 12;
    ev.back().Obroty = 640;
    ev.back().KategoriaB = 1;
    ev.back().Flagi3 = flag3::RpmCategory;
    ev.back().Licznik494 = 8;
    ev.push_back(ecoEvent(8, 33, 0, RpmClass, 1, 0, 1013500, 50047));
    ev.back().Flagi3 = flag3::RpmCategory;
    return ev;
}

// Takes an offset from the start of the record, head included, unlike the summary offsets in the
// comments. The copy avoids an unaligned read; the caller must check the bounds first.
template<class T>
T ecoAt(const std::string &s, std::size_t offset)
{
    T v;
    std::memcpy(&v, s.data() + offset, sizeof v);
    return v;
}

} // namespace

TEST(DailySumsEco, RecordOfHandMadeEventsMatchesTheHandWrittenLayout)
{
    VehicleSpec v;
    v.sn = 100001;
    v.kind = VehicleKind::Truck;
    v.throttle = v.cruise = v.footBrake = v.abs = true;
    // The sum is built straight from the events, without a Backend, so the simulation cannot shift
    // the expected figures.
    const std::string r = wholeDaySum(v, kEcoDay, ecoEvents());
    ASSERT_EQ(r.size(), 1520u);
    std::istringstream fixture(fstest::readFixture("daysum_eco.txt"));
    std::string line;
    int fields = 0;
    while (std::getline(fixture, line)) {
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::size_t offset = 0;
        std::string type, value;
        // Blank and comment-only lines fail to yield three tokens and are passed over.
        if (!(in >> offset >> type >> value))
            continue;
        // Keeps the memcpy in ecoAt inside the record: the last valid offset is 1512 for f64, 1518
        // for i16 and 1516 for the rest.
        ASSERT_LE(offset + (type == "f64" ? 8 : type == "i16" ? 2 : 4), r.size()) << line;
        if (type == "f64") {
            // A value may be a quotient, so a time can be written exactly: 480/86400 stands for
            // eight minutes in days.
            const std::size_t slash = value.find('/');
            const double expected = slash == std::string::npos
                                            ? std::stod(value)
                                            : std::stod(value.substr(0, slash))
                                                      / std::stod(value.substr(slash + 1));
            EXPECT_NEAR(ecoAt<double>(r, offset), expected, 1e-9) << line;
        } else if (type == "i16") {
            EXPECT_EQ(ecoAt<std::int16_t>(r, offset), std::stoi(value)) << line;
        } else {
            EXPECT_EQ(ecoAt<std::int32_t>(r, offset), std::stoi(value)) << line;
        }
        ++fields;
    }
    // Guards against a fixture that is empty or mostly skipped, with which the loop would pass
    // without comparing much.
    EXPECT_GT(fields, 50);
    // the group name "ALL" as a short string at summary 1032
    EXPECT_EQ(r.substr(40 + 1032, 4), std::string("\3ALL"));
}
