// The emulator's daily sums and recalculation jobs, pinned against the protocol's description:
// records of 1520 bytes (40-byte head, summary bytes 0..1143, summary bytes 6920..7255), the
// whole sum named "ALL", each driver's sum over his own events with his id in the two halves, the
// figures the pivot tables read computed from the day's events; jobs answer SUNIK and then PRGS
// rising to 9999.
#include "FleetsimTestSupport.h"

#include "fleetsim/Backend.h"
#include "fleetsim/Countries.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

using namespace fleetsim;

namespace {

// The tests set the clock to this day at 18:00 (kDay + 0.75), so the days before it are complete
// and the days after it lie in the future.
constexpr int kDay = 46091;

// Copies the value out because a field may stand at an unaligned offset. The bytes are taken in
// the host's order, and the caller answers for the offset being inside the string.
template<class T>
T at(const std::string &s, std::size_t offset)
{
    T v;
    std::memcpy(&v, s.data() + offset, sizeof v);
    return v;
}

// Builds the command body by hand. The lines are appended as they are, so each tag passed in
// brings its own leading line break.
std::string request(const std::string &session, const std::string &lines)
{
    return "\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>GetEVSumyDzienne3</ROZKAZ>" + lines;
}

// A summary field of a record (record = head + the two parts of the summary).
template<class T>
T sumField(const std::string &r, std::size_t summaryOffset)
{
    // The record leaves out summary bytes 1144 to 6919, so later offsets move down: 6956 lands at
    // 40 + 1144 + 36 = 1220, and 7255 at 1519, the last byte. An offset inside the gap has no
    // place and must not be passed.
    return at<T>(r, summaryOffset < 1144 ? 40 + summaryOffset : 40 + 1144 + (summaryOffset - 6920));
}

// The drivers of a day's events (the driver at the wheel, above 0) in the order met.
std::vector<std::int32_t> driversOf(const VehicleDay &day)
{
    // The order of first appearance matters: the tests pair the k-th driver here with record 1 + k
    // of the answer.
    std::vector<std::int32_t> out;
    for (const EventRecord &e : day.events)
        if (const std::int32_t id = driverAtWheel(day.truth, e);
            id > 0 && std::find(out.begin(), out.end(), id) == out.end())
            out.push_back(id);
    return out;
}

// The records of one vehicle-day, partial sums included.
std::vector<std::string> records(Backend &b, const std::string &session, std::int32_t sn, int day)
{
    // Without the SUMYD tag the answer holds the whole sum first and then one record for each
    // driver.
    const Answer a = b.handle(request(session, "\r\n<SN>" + std::to_string(sn) + "</SN>\r\n<OKRESOD>"
                                      + protocolDate(day) + "</OKRESOD>\r\n<OKRESDO>"
                                      + protocolDate(day) + "</OKRESDO>"));
    std::vector<std::string> out;
    const auto body = inflateBytes(a.body);
    if (a.status != 200 || !body)
        return out;
    // Each record follows a four-byte length, which makes a stride of 1524. The length is skipped
    // here, and a tail shorter than a full stride is ignored.
    for (std::size_t p = 0; p + 1524 <= body->size(); p += 1524)
        out.push_back(body->substr(p + 4, 1520));
    return out;
}

} // namespace

TEST(DailySums, RecordsOfTheSimulatedDay)
{
    Options o;
    o.vehicles = 2;
    o.clock = [] { return kDay + 0.75; };
    Backend b(o);
    ASSERT_TRUE(b.init());
    const std::string session = fstest::value(b.handle(fstest::loginRequest("demo", "demo")).body, "IDSESJI");
    const VehicleSpec &v = b.fleet().vehicles()[0];
    // With SUMYD 1 the answer holds the whole sum alone; without it the drivers' records follow. A
    // day with one driver gives 1524 bytes the first way and 3048 the second.
    for (bool whole : {true, false}) {
        const Answer a = b.handle(request(session, "\r\n<SN>" + std::to_string(v.sn) + "</SN>\r\n<OKRESOD>"
                                          + protocolDate(kDay - 1) + "</OKRESOD>\r\n<OKRESDO>"
                                          + protocolDate(kDay - 1) + "</OKRESDO>"
                                          + (whole ? "\r\n<SUMYD>1</SUMYD>" : "")));
        ASSERT_EQ(a.status, 200);
        const auto body = inflateBytes(a.body);
        ASSERT_TRUE(body);
        const auto day = b.fleet().day(0, kDay - 1);
        const std::size_t drivers = driversOf(*day).size();
        ASSERT_EQ(body->size(), (whole ? 1u : 1u + drivers) * 1524u);
        EXPECT_EQ(at<std::int32_t>(*body, 0), 1520);
        const std::string r = body->substr(4, 1520);
        EXPECT_EQ(at<std::int32_t>(r, 0), v.sn);
        EXPECT_EQ(at<std::int32_t>(r, 4), kDay - 1);
        EXPECT_EQ(r.substr(40 + 1032, 4), std::string("\3ALL"));
        const auto &ev = b.fleet().day(0, kDay - 1)->events;
        EXPECT_EQ(at<std::int32_t>(r, 40 + 64), ev.back().Licznik2 - ev.front().Licznik2);
        // Compared exactly, not within a tolerance: the first moment is copied from the event, not
        // calculated.
        EXPECT_EQ(at<double>(r, 40 + 0), ev.front().Czas);
        if (!whole && drivers > 0) {
            const std::string g = body->substr(4 + 1524, 1520);
            const std::int32_t id = driversOf(*day).front();
            // The driver's id is split into 16-bit halves that stand apart in the record. An id of
            // 70000 would be stored as 4464 here and 1 in the upper half.
            EXPECT_EQ(at<std::uint16_t>(g, 40 + 1144 + 36), std::uint16_t(id)); // summary 6956
            EXPECT_EQ(at<std::uint16_t>(g, 40 + 1144 + 326), std::uint16_t(id >> 16)); // 7246
        }
    }
    // no day after today
    const Answer later = b.handle(request(session, "\r\n<SN>" + std::to_string(v.sn) + "</SN>\r\n<OKRESOD>"
                                          + protocolDate(kDay + 1) + "</OKRESOD>\r\n<OKRESDO>"
                                          + protocolDate(kDay + 2) + "</OKRESDO>\r\n<SUMYD>1</SUMYD>"));
    ASSERT_EQ(later.status, 200);
    // A period wholly in the future is no error: the status is 200 and the inflated body is empty.
    EXPECT_EQ(inflateBytes(later.body)->size(), 0u);
}

TEST(Recalculation, JobProgressRisesToItsEnd)
{
    Options o;
    o.vehicles = 3;
    o.clock = [] { return kDay + 0.75; };
    Backend b(o);
    ASSERT_TRUE(b.init());
    const std::string session = fstest::value(b.handle(fstest::loginRequest("demo", "demo")).body, "IDSESJI");
    ASSERT_FALSE(session.empty());
    std::string sns;
    // The job takes all its vehicles in one SN field, as a list separated by commas.
    for (const VehicleSpec &v : b.fleet().vehicles())
        sns += (sns.empty() ? "" : ",") + std::to_string(v.sn);
    const Answer job = b.handle(fstest::request(session, "WyznaczEventyDlaWieluPojazdow",
                                                {{"SN", sns},
                                                 {"OKRESOD", protocolDate(kDay - 2)},
                                                 {"OKRESDO", protocolDate(kDay - 1)},
                                                 {"TRGA", ""},
                                                 {"TRGB", ""}}));
    ASSERT_EQ(job.status, 200);
    const std::string id = fstest::value(job.body, "SUNIK");
    ASSERT_FALSE(id.empty());
    std::vector<std::string> progress;
    for (int i = 0; i < 4; ++i)
        progress.push_back(fstest::value(
                b.handle(fstest::request(session, "WEDWP_Progress", {{"SUNIK", id}})).body, "PRGS"));
    // Each poll moves the job on one step, so the order of the requests is part of the check.
    // After 9999 a further poll repeats the end value, and the job is still known.
    EXPECT_EQ(progress, (std::vector<std::string>{"1", "2", "9999", "9999"}));
    EXPECT_NE(b.handle(fstest::request(session, "WEDWP_Progress", {{"SUNIK", "nic"}})).status, 200);
}

// Recomputes the figures from the events with a separate loop and compares them with the records,
// first for the whole day and then for each driver.
TEST(DailySums, FiguresOfTheWholeDayAndOfEachDriverFromTheDaysEvents)
{
    Options o;
    o.vehicles = 6;
    o.clock = [] { return kDay + 0.75; };
    Backend b(o);
    ASSERT_TRUE(b.init());
    const std::string session = fstest::value(b.handle(fstest::loginRequest("demo", "demo")).body, "IDSESJI");
    // Counts of the cases met. They are checked at the end, so that a fleet without drivers, home
    // days or speeding cannot let the test pass with those branches untried.
    int checkedDrivers = 0, homeDays = 0, speeding = 0;
    for (const VehicleSpec &v : b.fleet().vehicles())
        for (int d = kDay - 8; d < kDay; ++d) {
            const auto day = b.fleet().day(v.index, d);
            const auto &ev = day->events;
            const std::vector<std::string> rs = records(b, session, v.sn, d);
            if (ev.empty()) {
                EXPECT_TRUE(rs.empty());
                continue;
            }
            const std::vector<std::int32_t> drivers = driversOf(*day);
            ASSERT_EQ(rs.size(), 1 + drivers.size()) << v.sn << " " << d;
            // the whole day interval by interval: the drive state in force and the country of
            // the interval's first event; the interval up to a change of driver is the earlier
            // driver's
            bool driving = false, oneCountry = true;
            double home = 0, abroad = 0, drive = 0;
            std::int32_t homeM = 0, alarms = 0, drains = 0;
            std::map<std::int32_t, std::int32_t> metres;
            std::map<std::int32_t, double> driven;
            // Step i closes the interval from event i - 1 to event i and only then takes over the
            // drive state of event i. Updating the state first would credit the interval with a
            // state that began at its end.
            for (std::size_t i = 0; i < ev.size(); ++i) {
                if (i > 0) {
                    const EventRecord &p = ev[i - 1], &e = ev[i];
                    const double span = e.Czas - p.Czas;
                    (p.Flagi1 & flag1::HomeCountry ? home : abroad) += span;
                    if (p.Flagi1 & flag1::HomeCountry)
                        homeM += e.Licznik2 - p.Licznik2;
                    if (driving) {
                        drive += span;
                        // An alarm is read from the event that ends the interval, but counts only
                        // if the vehicle was already driving before that event.
                        alarms += (e.Flagi1 & flag1::SpeedAlarm) ? 1 : 0;
                        driven[driverAtWheel(day->truth, p)] += span;
                    }
                    // The key may be 0 or below when nobody is identified at the wheel. Such
                    // entries are harmless, as the later lookups use ids from driversOf, which are
                    // above 0.
                    metres[driverAtWheel(day->truth, p)] += e.Licznik2 - p.Licznik2;
                }
                // An event without DriveStated says nothing about driving, so the earlier state
                // holds. Before the first such event the day counts as not driving.
                if (ev[i].Flagi1 & flag1::DriveStated)
                    driving = ev[i].Flagi1 & flag1::Driving;
                // Outside the i > 0 branch, because a drain on the day's first event counts too
                // although no interval ends there.
                drains += (ev[i].Flagi1 & flag1::Drain) ? 1 : 0;
                oneCountry = oneCountry && ev[i].CKR == ev.front().CKR;
            }
            const std::string &all = rs[0];
            EXPECT_EQ(all.substr(40 + 1032, 4), std::string("\3ALL"));
            EXPECT_NEAR(sumField<double>(all, 32), home, 1e-9);
            EXPECT_NEAR(sumField<double>(all, 40), abroad, 1e-9);
            EXPECT_NEAR(sumField<double>(all, 16), drive, 1e-9);
            EXPECT_EQ(sumField<std::int32_t>(all, 6924), homeM);
            EXPECT_EQ(sumField<std::int32_t>(all, 216), alarms);
            EXPECT_EQ(sumField<std::int32_t>(all, 152), drains);
            // The country is given only when all events of the day share it; a day that crosses a
            // border gives 0.
            EXPECT_EQ(sumField<std::uint8_t>(all, 6960), oneCountry ? ev.front().CKR : 0);
            const double idle = sumField<double>(all, 1088);
            EXPECT_GE(idle, 0);
            // The working time is the drive time less the idle time, held at 0 when the idling
            // exceeds the drive.
            EXPECT_NEAR(sumField<double>(all, 1096), std::max(0.0, drive - idle), 1e-9);
            EXPECT_NEAR(sumField<double>(all, 1104) + sumField<double>(all, 1112),
                        sumField<double>(all, 176), 1e-6)
                    << "idle and working CAN fuel make up the whole";
            homeDays += oneCountry && ev.front().CKR == kPolandCountry;
            speeding += alarms > 0;
            for (std::size_t k = 0; k < drivers.size(); ++k) {
                const std::string &r = rs[1 + k];
                const std::int32_t id = drivers[k];
                EXPECT_EQ(std::int32_t(sumField<std::uint16_t>(r, 6956))
                                  | (std::int32_t(sumField<std::uint16_t>(r, 7246)) << 16),
                          id);
                EXPECT_EQ(sumField<std::int32_t>(r, 64), metres[id]) << v.sn << " " << d << " " << id;
                EXPECT_NEAR(sumField<double>(r, 16), driven[id], 1e-9) << v.sn << " " << d << " " << id;
                // a crew may drive another vehicle than its own: its name from the whole fleet
                std::string name;
                for (const VehicleSpec &owner : b.fleet().vehicles())
                    for (const DriverSpec &crew : owner.drivers)
                        if (crew.id == id)
                            name = toCp1250Field(crew.name, 40);
                ASSERT_FALSE(name.empty()) << id;
                // Byte 1032 of the summary holds the length of the short string, so the text
                // itself starts at 1033.
                EXPECT_EQ(r.substr(40 + 1033, name.size()), name);
                ++checkedDrivers;
            }
        }
    EXPECT_GT(checkedDrivers, 0);
    EXPECT_GT(homeDays, 0);
    EXPECT_GT(speeding, 0);
}
