// The relief driver, who drives the truck of another driver on Fridays while his own stands, and
// the van that tells business from private driving on input 4: the events, the timeline, the
// served records and the assignments follow the simulation's ground truth of who drove what when.
#include "FleetsimTestSupport.h"

#include "fleetsim/Backend.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/TachoFileSim.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace fleetsim;

namespace {

constexpr double kHour = 1.0 / 24;

struct Pair
{
    int own = -1, relieved = -1; // the relief driver's truck and the truck he relieves
    std::int32_t relief = 0, relievedDriver = 0;
};

Pair pairOf(const FleetModel &f)
{
    Pair p;
    p.own = f.reliefDriverTruck();
    p.relieved = f.relievedTruck();
    if (p.own >= 0 && p.relieved >= 0) {
        p.relief = f.vehicles()[std::size_t(p.own)].drivers[0].id;
        p.relievedDriver = f.vehicles()[std::size_t(p.relieved)].drivers[0].id;
    }
    return p;
}

int mondayOf(int day)
{
    return day - (dayOfWeekMonday1(day) - 1);
}

// The answer's KTCH values.
std::vector<std::string> ktchLines(const std::string &body)
{
    std::vector<std::string> out;
    for (std::size_t at = body.find("<KTCH>"); at != std::string::npos;
         at = body.find("<KTCH>", at + 1)) {
        const std::size_t end = body.find("</KTCH>", at);
        out.push_back(body.substr(at + 6, end - at - 6));
    }
    return out;
}

std::vector<std::string> fields(const std::string &line)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t semi; (semi = line.find(';', from)) != std::string::npos; from = semi + 1)
        out.push_back(line.substr(from, semi - from));
    out.push_back(line.substr(from));
    return out;
}

} // namespace

TEST(EvCzpFleetsimRelief, TheReliefDriverDrivesTheOtherTruckOnFridaysAndEveryRestIsKept)
{
    const FleetModel fleet(7, 12);
    const Pair p = pairOf(fleet);
    ASSERT_GE(p.own, 0);
    ASSERT_GE(p.relieved, 0);
    EXPECT_EQ(fleet.vehicles()[std::size_t(p.own)].relievesTruck, p.relieved);
    EXPECT_EQ(fleet.vehicles()[std::size_t(p.relieved)].relievedBy, p.own);
    const int today = dayNumber(fstest::fixedNow());
    const int first = mondayOf(today) - 7 * 8; // an eight-week round
    const std::vector<DriverStint> relief = fleet.driverStints(p.relief, first, today);
    const std::vector<DriverStint> own = fleet.driverStints(p.relievedDriver, first, today);
    int fridays = 0;
    for (const DriverStint &s : relief) {
        EXPECT_EQ(s.vehicleIndex, fleet.isReliefDay(s.day) ? p.relieved : p.own) << s.day;
        fridays += fleet.isReliefDay(s.day) ? 1 : 0;
    }
    EXPECT_EQ(fridays, 8) << "every Friday";
    for (const DriverStint &s : own) {
        EXPECT_EQ(s.vehicleIndex, p.relieved);
        EXPECT_FALSE(fleet.isReliefDay(s.day)) << "his day off";
    }
    // the rests between the days: a daily rest of 11 hours for the relief driver, who goes from
    // one truck to the other; the relieved driver's Friday off gives a weekly rest of 45 hours
    for (const auto *stints : {&relief, &own})
        for (std::size_t i = 1; i < stints->size(); ++i) {
            const DriverStint &a = (*stints)[i - 1], &b = (*stints)[i];
            const double hours = (b.from - a.to) * 24;
            EXPECT_GE(hours, (b.day - a.day == 2 ? 45.0 : 11.0) - 1e-6) << a.day << " " << b.day;
            if (fleet.isReliefDay(a.day) || fleet.isReliefDay(a.day + 1)) {
                EXPECT_LE(a.to, a.day + 1.0) << "no tour through the night around a relief day";
            }
        }
    // the relief driver's own truck stands on a relief day; the relieved truck's day is his
    for (int d = first; d <= today; ++d) {
        if (!fleet.isReliefDay(d))
            continue;
        EXPECT_FALSE(fleet.truth(p.own, d).working);
        EXPECT_EQ(fleet.crewOfDay(p.relieved, d), std::make_pair(p.relief, std::int32_t(0)));
        EXPECT_EQ(fleet.truth(p.relieved, d).driver, p.relief);
    }
}

TEST(EvCzpFleetsimRelief, TheEventsAndTheTimelineOfHisFridayCarryHisId)
{
    const FleetModel fleet(7, 12);
    const Pair p = pairOf(fleet);
    ASSERT_GE(p.own, 0);
    const int friday = mondayOf(dayNumber(fstest::fixedNow())) - 3;
    ASSERT_TRUE(fleet.isReliefDay(friday));
    const std::vector<DriverStint> stints = fleet.driverStints(p.relief, friday, friday);
    ASSERT_EQ(stints.size(), 1u);
    const DriverStint &s = stints[0];
    ASSERT_EQ(s.vehicleIndex, p.relieved);

    std::vector<EventRecord> ev;
    fleet.events(p.relieved, friday, friday + 0.99999, friday + 2, ev);
    ASSERT_FALSE(ev.empty());
    double firstCard = 0, lastCard = 0, withdrawn = 0;
    for (const EventRecord &e : ev) {
        const auto word = std::uint32_t(e.Id[3]);
        const bool card = (word >> 4 & 1) != 0;
        EXPECT_EQ(e.Id[0], card ? p.relief : 0) << e.Czas;
        EXPECT_EQ(e.Id[1], 0) << e.Czas;
        EXPECT_NE(e.Id[0], p.relievedDriver);
        if (card) {
            if (firstCard == 0)
                firstCard = e.Czas;
            lastCard = e.Czas;
        } else if (lastCard > 0 && withdrawn == 0) {
            withdrawn = e.Czas;
        }
    }
    // his card goes in at the first switching on and comes out at the last switching off
    EXPECT_NEAR(firstCard, s.from, 1e-7);
    EXPECT_LT(lastCard, s.to);
    EXPECT_NEAR(withdrawn, s.to, 1e-7);
    const std::vector<ActivityChange> t = fleet.activityTimeline(p.relieved, friday);
    ASSERT_FALSE(t.empty());
    for (const ActivityChange &c : t)
        EXPECT_EQ(c.driver, c.driverOn ? p.relief : 0) << c.time;
    for (const ActivityChange &c : fleet.activityTimeline(p.own, friday))
        EXPECT_FALSE(c.driverOn) << "his own truck stands";
    // the device names the driver of the moment
    const DriverSpec *d = fleet.driverAt(p.relieved, (s.from + s.to) / 2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->id, p.relief);
    // his tally counts the week's driving on his own truck and the day's on this one
    const DrivingTally tally = fleet.drivingTally(p.relieved, s.to);
    std::int64_t week = 0;
    for (const DriverStint &x : fleet.driverStints(p.relief, friday - 4, friday))
        week += fleet.truth(x.vehicleIndex, x.day).drivingSeconds;
    EXPECT_EQ(tally.weekSeconds, week);
    EXPECT_EQ(tally.todaySeconds, fleet.truth(p.relieved, friday).drivingSeconds);
}

TEST(EvCzpFleetsimRelief, TheServedRecordsAndAssignmentsFollowHim)
{
    Backend b(fstest::options(12));
    ASSERT_TRUE(b.init());
    const std::string session = fstest::login(b);
    const FleetModel &fleet = b.fleet();
    const Pair p = pairOf(fleet);
    ASSERT_GE(p.own, 0);
    const VehicleSpec &own = fleet.vehicles()[std::size_t(p.own)];
    const VehicleSpec &relieved = fleet.vehicles()[std::size_t(p.relieved)];
    const double now = fstest::fixedNow();
    const int monday = mondayOf(dayNumber(now));
    const int friday = monday - 3;

    // the drivers' tachograph records of the relieved truck name him on the Friday only
    const Answer tacho = b.handle(fstest::request(session, "GetTachoDaneKierowcow",
                                                  {{"SN", std::to_string(relieved.sn)},
                                                   {"OKRESOD", protocolDate(friday - 1)},
                                                   {"OKRESDO", protocolDate(friday + 0.99)}}));
    ASSERT_EQ(tacho.status, 200);
    const auto body = inflateBytes(tacho.body);
    ASSERT_TRUE(body);
    std::set<std::int32_t> thursday, fridayIds;
    for (const fstest::Record &r : fstest::splitStream(*body)) {
        const std::int32_t id = fstest::i32At(r.bytes, 36);
        if (id != 0)
            (dayNumber(fstest::f64At(r.bytes, 0)) == friday ? fridayIds : thursday).insert(id);
    }
    EXPECT_EQ(thursday, std::set<std::int32_t>{p.relievedDriver});
    EXPECT_EQ(fridayIds, std::set<std::int32_t>{p.relief});

    // GetKierTacho: a line for each truck he drove, the last sighting his last card insertion
    const DriverStint onFriday = fleet.driverStints(p.relief, friday, friday).at(0);
    const double lastFriday = onFriday.from;
    const Answer cards = b.handle(fstest::request(session, "GetKierTacho"));
    ASSERT_EQ(cards.status, 200);
    std::map<std::pair<std::int32_t, std::int32_t>, std::string> sightings;
    for (const std::string &line : ktchLines(cards.body)) {
        const std::vector<std::string> f = fields(line);
        ASSERT_EQ(f.size(), 8u) << line;
        sightings[{std::stoi(f[0]), std::stoi(f[1])}] = f[6];
    }
    EXPECT_EQ(sightings[std::make_pair(p.relief, relieved.id)], protocolDate(lastFriday));
    const std::vector<CardInsertion> onOwn = fleet.lastCardInsertions(p.own, now);
    ASSERT_EQ(onOwn.size(), 1u);
    EXPECT_GT(onOwn[0].time, lastFriday);
    EXPECT_EQ(sightings[std::make_pair(p.relief, own.id)], protocolDate(onOwn[0].time));
    std::size_t lines = 1; // the reserve driver with the first vehicle
    for (const VehicleSpec &v : fleet.vehicles())
        lines += v.drivers.size() + (v.relievedBy >= 0 ? 1 : 0);
    EXPECT_EQ(sightings.size(), lines);
    EXPECT_EQ(sightings.count({FleetModel::kReserveDriverId, fleet.vehicles().front().id}), 1u);

    // the vehicle list's card sightings of the relieved truck: both drivers
    const Answer list = b.handle(fstest::request(session, "PobierzDostepnePojazdy"));
    ASSERT_EQ(list.status, 200);
    const std::size_t block = list.body.find("<SN>" + std::to_string(relieved.sn) + "</SN>");
    ASSERT_NE(block, std::string::npos);
    const std::string pojazd = list.body.substr(block, list.body.find("</POJAZD>", block) - block);
    const std::vector<std::string> inList = ktchLines(pojazd);
    ASSERT_EQ(inList.size(), 2u);
    EXPECT_EQ(fields(inList[0])[0], std::to_string(p.relievedDriver));
    EXPECT_EQ(fields(inList[1])[0], std::to_string(p.relief));
    EXPECT_EQ(fields(inList[1])[2], protocolDate(lastFriday));

    // PodajPojazdyIdentyfikatora: the trucks the timeline has him in within the period, one line
    // with its SN each
    struct Case
    {
        double from, to;
        bool own, relieved;
    };
    for (const Case &c : {Case{monday - 7.0, now, true, true},
                          Case{monday - 7.0, onFriday.from - 0.01, true, false},
                          Case{onFriday.from + 0.01, onFriday.from + 0.02, false, true},
                          Case{onFriday.to + 0.01, monday + 0.0, false, false}}) {
        const Answer a = b.handle(fstest::request(session, "PodajPojazdyIdentyfikatora",
                                                  {{"IDENT", std::to_string(p.relief)},
                                                   {"OKRESOD", protocolDate(c.from)},
                                                   {"OKRESDO", protocolDate(c.to)}}));
        ASSERT_EQ(a.status, 200);
        EXPECT_EQ(a.body.find("<SN>" + std::to_string(own.sn) + "</SN>") != std::string::npos,
                  c.own)
                << protocolDate(c.from) << " " << protocolDate(c.to);
        EXPECT_EQ(a.body.find("<SN>" + std::to_string(relieved.sn) + "</SN>") != std::string::npos,
                  c.relieved)
                << protocolDate(c.from) << " " << protocolDate(c.to);
    }
}

TEST(EvCzpFleetsimRelief, TheTachographFilesFollowTheCardHolder)
{
    const FleetModel fleet(7, 12);
    const Pair p = pairOf(fleet);
    ASSERT_GE(p.own, 0);
    const VehicleSpec &own = fleet.vehicles()[std::size_t(p.own)];
    const VehicleSpec &relieved = fleet.vehicles()[std::size_t(p.relieved)];
    const int friday = mondayOf(dayNumber(fstest::fixedNow())) - 3;
    const auto fridayOf = [&](const std::vector<TachoDayTruth> &days) {
        const auto it = std::find_if(days.begin(), days.end(),
                                     [&](const TachoDayTruth &d) { return d.day == friday; });
        EXPECT_NE(it, days.end());
        return it == days.end() ? TachoDayTruth{} : *it;
    };
    const auto drives = [](const TachoDayTruth &d) {
        return std::any_of(d.changes.begin(), d.changes.end(), [](const TachoActivityChange &c) {
            return c.cardIn && c.activity == 3;
        });
    };
    // his card holds his Friday on the truck he relieves, with that truck's distance
    const TachoDayTruth his = fridayOf(tachoCardDays(fleet, p.own, 0, friday - 1, friday));
    EXPECT_TRUE(drives(his));
    EXPECT_EQ(his.distanceKm,
              fridayOf(tachoCardDays(fleet, p.relieved, 0, friday, friday)).distanceKm);
    EXPECT_GT(his.distanceKm, 0u);
    // the relieved driver's card stays out all Friday
    const TachoDayTruth off = fridayOf(tachoCardDays(fleet, p.relieved, 0, friday - 1, friday));
    EXPECT_TRUE(std::none_of(off.changes.begin(), off.changes.end(),
                             [](const TachoActivityChange &c) { return c.cardIn; }));
    // the card's vehicle records name the truck of each day
    const auto card = simulatedDriverCard(fleet, p.own, 0, friday - 3, friday);
    ASSERT_TRUE(card);
    std::vector<std::string> plates;
    for (const TachoVehicleUse &u : card->vehicles)
        plates.push_back(u.vehicle.number);
    ASSERT_FALSE(plates.empty());
    EXPECT_EQ(plates.back(), relieved.plate);
    EXPECT_EQ(std::count(plates.begin(), plates.end(), own.plate),
              std::ptrdiff_t(plates.size() - 1));
    EXPECT_EQ(card->sessionVehicle.number, relieved.plate);
    // the relieved truck's unit: Friday's session is the relief driver's card
    const auto vu = simulatedVehicleUnit(fleet, p.relieved, friday, friday);
    ASSERT_TRUE(vu);
    std::set<std::string> cards;
    for (const TachoVuDay &d : vu->days)
        for (const TachoCardSession &s : d.sessions)
            cards.insert(s.card.number);
    EXPECT_EQ(cards, std::set<std::string>{own.drivers[0].card});
}

TEST(EvCzpFleetsimBusinessInput, InputFourFollowsTheVansBusinessAndPrivateDriving)
{
    const FleetModel fleet(7, 12);
    int van = -1;
    for (const VehicleSpec &v : fleet.vehicles())
        if (v.businessInput) {
            EXPECT_EQ(van, -1) << "one van";
            van = v.index;
        }
    ASSERT_GE(van, 0);
    EXPECT_EQ(fleet.vehicles()[std::size_t(van)].kind, VehicleKind::Van);
    const int monday = mondayOf(dayNumber(fstest::fixedNow())) - 7;
    for (int d = monday; d < monday + 6; ++d) {
        const DayTruth t = fleet.truth(van, d);
        // the runs cover the day and change at the starts of drives
        ASSERT_FALSE(t.drivingUse.empty());
        EXPECT_DOUBLE_EQ(t.drivingUse.front().start, d);
        EXPECT_DOUBLE_EQ(t.drivingUse.back().end, d + 1.0);
        EXPECT_FALSE(t.drivingUse.front().business);
        for (std::size_t i = 1; i < t.drivingUse.size(); ++i) {
            EXPECT_DOUBLE_EQ(t.drivingUse[i].start, t.drivingUse[i - 1].end);
            EXPECT_NE(t.drivingUse[i].business, t.drivingUse[i - 1].business);
            EXPECT_TRUE(std::any_of(t.drives.begin(), t.drives.end(), [&](const DriveTruth &x) {
                return std::abs(x.start - t.drivingUse[i].start) < 1e-7;
            })) << "switched as he sets off";
        }
        const bool business = std::any_of(t.drivingUse.begin(), t.drivingUse.end(),
                                          [](const DrivingUseTruth &r) { return r.business; });
        if (!t.working || dayOfWeekMonday1(d) == 6) {
            EXPECT_FALSE(business) << d;
            continue;
        }
        EXPECT_TRUE(business) << d;
        // the day's last drive is private
        EXPECT_FALSE(t.drivingUse.back().business);
        EXPECT_GE(t.drives.back().start, t.drivingUse.back().start);
        // every event's input 4 is the run's state at its moment
        std::vector<EventRecord> ev;
        fleet.events(van, d, d + 0.99999, d + 2, ev);
        ASSERT_FALSE(ev.empty());
        std::size_t run = 0;
        for (const EventRecord &e : ev) {
            while (run + 1 < t.drivingUse.size() && e.Czas >= t.drivingUse[run + 1].start - 1e-9)
                ++run;
            EXPECT_EQ((e.Wejscia & 8) != 0, t.drivingUse[run].business) << e.Czas;
        }
    }
    // over several days the runs join across midnight and are clipped to the period
    const std::vector<DrivingUseTruth> week
            = fleet.drivingUse(van, monday + 10 * kHour, monday + 5 + 10 * kHour);
    ASSERT_FALSE(week.empty());
    EXPECT_DOUBLE_EQ(week.front().start, monday + 10 * kHour);
    EXPECT_DOUBLE_EQ(week.back().end, monday + 5 + 10 * kHour);
    for (std::size_t i = 1; i < week.size(); ++i) {
        EXPECT_DOUBLE_EQ(week[i].start, week[i - 1].end);
        EXPECT_NE(week[i].business, week[i - 1].business);
    }
    // no other vehicle reports business driving on input 4 (a truck's generator is input 4 too)
    for (const VehicleSpec &v : fleet.vehicles()) {
        if (v.index == van || v.generator)
            continue;
        EXPECT_TRUE(fleet.drivingUse(v.index, monday, monday + 1).empty());
        std::vector<EventRecord> ev;
        fleet.events(v.index, monday, monday + 0.99999, monday + 2, ev);
        EXPECT_TRUE(std::none_of(ev.begin(), ev.end(), [](const EventRecord &e) {
            return (e.Wejscia & 8) != 0;
        })) << v.index;
    }
}

TEST(EvCzpFleetsimBusinessInput, TheSignalDefinitionsNameInputFoursStates)
{
    Backend b(fstest::options(12));
    ASSERT_TRUE(b.init());
    const std::string session = fstest::login(b);
    for (const VehicleSpec &v : b.fleet().vehicles()) {
        if (v.kind != VehicleKind::Van)
            continue;
        const Answer a = b.handle(fstest::request(session, "PodajDefinicjeSygnalow",
                                                  {{"SNPOJAZD", std::to_string(v.sn)}}));
        ASSERT_EQ(a.status, 200);
        std::string input4;
        for (std::size_t at = a.body.find("<SYGNAL>"); at != std::string::npos;
             at = a.body.find("<SYGNAL>", at + 1)) {
            const std::string block = a.body.substr(at, a.body.find("</SYGNAL>", at) - at);
            if (fstest::value(block, "IDN") == "4")
                input4 = block;
        }
        ASSERT_EQ(!input4.empty(), v.businessInput) << v.index;
        if (!v.businessInput)
            continue;
        EXPECT_EQ(fstest::value(input4, "N1"), toCp1250(kBusinessDrivingName));
        EXPECT_EQ(fstest::value(input4, "N0"), toCp1250(kPrivateDrivingName));
        // both states shown as texts, neither an alarm
        EXPECT_EQ(fstest::value(input4, "A1"), "32");
        EXPECT_EQ(fstest::value(input4, "A0"), "32");
    }
}
