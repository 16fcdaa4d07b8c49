// What the emulator answers the per-diem settlement with: the card sightings dated the driver's
// last day in each vehicle, the drivers table under the drivers' own numbers, the demo account's
// night period in the events of the night hours, the drivers' activity reports naming their
// country, and the address package's countries at the numbers the events carry.
#include "FleetsimTestSupport.h"

#include "fleetsim/AddressPackage.h"
#include "fleetsim/Backend.h"
#include "fleetsim/Countries.h"
#include "fleetsim/DemoTables.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/SmsGateway.h"
#include "fleetsim/Tables.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace fleetsim;

namespace {

constexpr int kPdVehicles = 12;

std::vector<std::string> pdValues(const std::string &body, const std::string &tag)
{
    std::vector<std::string> out;
    const std::string open = "<" + tag + ">", close = "</" + tag + ">";
    for (std::size_t at = body.find(open); at != std::string::npos; at = body.find(open, at + 1)) {
        const std::size_t end = body.find(close, at);
        out.push_back(body.substr(at + open.size(), end - at - open.size()));
    }
    return out;
}

std::vector<std::string> pdFields(const std::string &line)
{
    std::vector<std::string> out;
    std::stringstream s(line);
    for (std::string f; std::getline(s, f, ';');)
        out.push_back(f);
    return out;
}

// The day of the driver's last event in the vehicle up to now over the sightings' two months.
int pdLastDayIn(const FleetModel &fleet, std::int32_t driver, int vi, double now)
{
    int last = -1;
    for (const DriverStint &s :
         fleet.driverStints(driver, dayNumber(now) - kCardSightingDays + 1, dayNumber(now)))
        if (s.vehicleIndex == vi && s.from <= now)
            last = dayNumber(std::min(s.to, now));
    return last;
}

} // namespace

// Every card sighting, in the vehicle list and in GetKierTacho, is dated the driver's last day in
// the vehicle: a stint run on past midnight dates it the next day.
TEST(PerDiemAnswers, CardSightingsAreDatedTheDriversLastDayInTheVehicle)
{
    Backend b(fstest::options(kPdVehicles));
    ASSERT_TRUE(b.init());
    const std::string session = fstest::login(b);
    const FleetModel &fleet = b.fleet();
    const double now = fstest::fixedNow();

    struct Case
    {
        const char *command;
        std::size_t dateField; // of the KTCH line
    };
    for (const Case &c : {Case{"PobierzDostepnePojazdy", 2}, Case{"GetKierTacho", 6}}) {
        SCOPED_TRACE(c.command);
        const Answer a = b.handle(fstest::request(session, c.command));
        ASSERT_EQ(a.status, 200);
        std::size_t checked = 0;
        for (const VehicleSpec &v : fleet.vehicles()) {
            if (v.kind != VehicleKind::Truck)
                continue;
            std::string lines = a.body;
            if (c.dateField == 2) { // the vehicle's own block
                const std::size_t at = a.body.find("<SN>" + std::to_string(v.sn) + "</SN>");
                ASSERT_NE(at, std::string::npos);
                lines = a.body.substr(at, a.body.find("</POJAZD>", at) - at);
            }
            for (const std::string &line : pdValues(lines, "KTCH")) {
                const std::vector<std::string> f = pdFields(line);
                ASSERT_GT(f.size(), c.dateField) << line;
                if (c.dateField == 6 && f[1] != std::to_string(v.id))
                    continue;
                const std::int32_t driver = std::stoi(f[0]);
                const int expected = pdLastDayIn(fleet, driver, v.index, now);
                if (expected < 0)
                    continue; // never in it these two months (the reserve driver)
                const std::optional<double> when = parseProtocolDate(f[c.dateField]);
                ASSERT_TRUE(when) << line;
                EXPECT_EQ(dayNumber(*when), expected) << line;
                ++checked;
            }
        }
        EXPECT_GT(checked, 0u);
    }
}

// The drivers table of a new demo account keeps each driver under his own number as the record's
// server id: the XID the activity reports and the per-driver requests name him by.
TEST(PerDiemAnswers, TheDriversTableKeepsTheDriversNumbersAsTheirServerIds)
{
    Options o = fstest::options(kPdVehicles);
    o.demoTables = true;
    Backend b(o);
    ASSERT_TRUE(b.init());
    const AccountTables t = b.tables().snapshot(AccountStore::kDemoLogin);
    ASSERT_TRUE(t.kinds.count(kDriversKind));
    std::set<std::int32_t> ids;
    for (const auto &[xid, r] : t.kinds.at(kDriversKind)) {
        std::string id;
        for (const std::string &l : r.lines) {
            std::string tag;
            std::string_view value;
            if (fieldOf(l, tag, value) && tag == "I_ID")
                id = value;
        }
        EXPECT_EQ(std::to_string(xid), id);
        EXPECT_EQ(r.xid, xid);
        EXPECT_LT(xid, t.nextId) << "later records take ids above them";
        ids.insert(xid);
    }
    std::set<std::int32_t> fleetDrivers;
    for (const VehicleSpec &v : b.fleet().vehicles())
        for (const DriverSpec &d : v.drivers)
            fleetDrivers.insert(d.id);
    EXPECT_EQ(ids, fleetDrivers);
}

// The demo account's night period: every event of a fleet vehicle from 22:00 to 06:00 carries
// "NOC", no other one does; the trucks drive in it on their tours through the night.
TEST(PerDiemAnswers, TheDemoAccountsNightPeriodNamesTheNightHoursEvents)
{
    Options o = fstest::options(kPdVehicles);
    o.seededTables = true;
    Backend b(o);
    ASSERT_TRUE(b.init());
    const double now = fstest::fixedNow();
    const int last = dayNumber(now) - 1;
    std::size_t night = 0, nightDriving = 0, day = 0;
    for (const VehicleSpec &v : b.fleet().vehicles()) {
        const std::vector<EventRecord> ev
                = b.markedEvents("demo", v.index, last - 6, last + 1, now);
        ASSERT_FALSE(ev.empty());
        for (const EventRecord &e : ev) {
            const int hour = static_cast<int>((e.Czas - std::floor(e.Czas)) * 24 + 1e-9);
            const bool inNight = hour >= kNightFromHour || hour < kNightToHour;
            ASSERT_EQ(e.NazwaOkresu, inNight ? kNightItemName : "") << v.index << " " << e.Czas;
            (inNight ? night : day) += 1;
            nightDriving += inNight && (e.Flagi1 & flag1::Driving);
        }
    }
    EXPECT_GT(night, 0u);
    EXPECT_GT(day, 0u);
    EXPECT_GT(nightDriving, 0u) << "the tours through the night";
    // an account that has periods keeps its own
    AccountTables own;
    own.periods[5] = {"\t<ID>5</ID>"};
    EXPECT_FALSE(seedNightPeriod(own, b.fleet()));
    EXPECT_EQ(own.periods.size(), 1u);
}

// The drivers' activity reports name the country the drive takes them to (KR, a name of the
// client's table): on a weekend tour's drive from one country abroad into the next, that country
// before the vehicle's events show it.
TEST(PerDiemAnswers, ActivityReportsNameTheCountryAheadOfTheEvents)
{
    Backend b(fstest::options(kPdVehicles));
    ASSERT_TRUE(b.init());
    const std::string session = fstest::login(b);
    const FleetModel &fleet = b.fleet();
    const double now = fstest::fixedNow();
    std::size_t blocks = 0, abroad = 0, ahead = 0;
    for (const VehicleSpec &v : fleet.vehicles()) {
        if (v.kind != VehicleKind::Truck || v.drivers.empty())
            continue;
        for (int d = dayNumber(now) - 21; d < dayNumber(now); ++d) {
            const DayTruth t = fleet.truth(v.index, d);
            if (!t.weekendTour || !t.working)
                continue;
            const std::string r = fstest::request(session, "GetAktywnoscKierowcow",
                                                  {{"OKRESOD", protocolDate(d)},
                                                   {"OKRESDO", protocolDate(d + 1 - kSecond)},
                                                   {"XID", std::to_string(t.driver)}});
            const Answer a = b.process(r);
            ASSERT_EQ(a.status, 200);
            const std::vector<std::string> kr = pdValues(a.body, "KR");
            const std::vector<std::string> times = pdValues(a.body, "DATA");
            ASSERT_EQ(kr.size(), times.size()) << "every report names its country";
            for (std::size_t i = 0; i < kr.size(); ++i) {
                const double at = *parseProtocolDate(times[i]);
                // the drive it was reported in, and the country its end is in
                const auto drive = std::find_if(t.drives.begin(), t.drives.end(), [&](auto &x) {
                    return x.start <= at && at <= x.end;
                });
                ASSERT_NE(drive, t.drives.end());
                const std::optional<EventRecord> end = fleet.currentEvent(v.index, drive->end);
                const std::optional<EventRecord> here = fleet.currentEvent(v.index, at);
                ASSERT_TRUE(end && here);
                EXPECT_EQ(kr[i], toCp1250(countryName(end->CKR))) << times[i];
                ++blocks;
                abroad += end->CKR != kPolandCountry;
                ahead += end->CKR != here->CKR;
            }
        }
    }
    EXPECT_GT(blocks, 0u);
    EXPECT_GT(abroad, 0u);
    EXPECT_GT(ahead, 0u) << "a country named before the events show it";
}

// The address package lists the countries at the numbers of the client's table, the numbers the
// events carry: each town abroad's country at its own number.
TEST(PerDiemAnswers, TheAddressPackageListsTheCountriesAtTheEventsNumbers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string error;
    // a small box: the country list is the same for any box
    const AddressBox box{18.50, 54.30, 18.70, 54.45};
    ASSERT_TRUE(writeAddressPackage(dir.path().toStdString(), box, nullptr, &error)) << error;
    std::ifstream f(dir.path().toStdString() + "/Kraje.nrp", std::ios::binary);
    ASSERT_TRUE(f);
    std::map<int, std::string> names;
    for (std::string line; std::getline(f, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> fl = pdFields(line);
        ASSERT_GE(fl.size(), 2u) << line;
        names[std::stoi(fl[0])] = fl[1];
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(countryCount()));
    EXPECT_EQ(names[kPolandCountry], "Polska");
    for (const ForeignTown &t : RoadNetwork::foreignTowns())
        EXPECT_EQ(names[countryNumber(t.country)], toCp1250(countryName(countryNumber(t.country))))
                << t.name;
}
