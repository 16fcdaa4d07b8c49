// The emulator's catalogue, raw-data and builder commands through the protocol core: a login
// sees and changes only its own vehicles and sub-accounts; the records sit at their offsets.
#include "FleetsimTestSupport.h"
#include "fleetsim/Bytes.h"
#include "fleetsim/ControlUnit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

using namespace fleetsim;

namespace {

// Runs the backend's text commands under two logins of one shared backend: the demo account and a
// second login limited to the fleet's first vehicle. Because both work on the same state, a change
// by one can be looked for in the other's answers, and a refusal can be told from a missing
// feature. SetUp has to initialise the backend before it reads the fleet, and store the second
// account before it logs that account in. The tests then check ownership, the byte layout of
// binary records, saved vehicle settings, and device commands that complete only as the clock
// moves.
struct SimCatalogue : ::testing::Test
{
    Backend b{fstest::options()};
    std::string demo, one;
    // Both hold a vehicle's sn, not its id. Commands taking SN get these, while event queries
    // taking ID need VehicleSpec::id.
    std::int32_t mine = 0, other = 0;
    void SetUp() override
    {
        ASSERT_TRUE(b.init());
        mine = b.fleet().vehicles()[0].sn;
        other = b.fleet().vehicles()[1].sn;
        // Starts from a copy of the demo account and changes only the login and the vehicle list,
        // so differing answers come from those two.
        Account a = AccountStore::demoAccount();
        a.login = "jeden";
        a.vehicles = {mine};
        ASSERT_TRUE(b.accounts().put(a, "tajne"));
        demo = fstest::login(b);
        one = fstest::login(b, "jeden", "tajne");
        ASSERT_FALSE(one.empty());
    }
    Answer ask(const std::string &s, const std::string &cmd,
               std::initializer_list<std::pair<std::string, std::string>> p = {})
    {
        return b.process(fstest::request(s, cmd, p));
    }
};

} // namespace

TEST_F(SimCatalogue, ALoginChangesOnlyTheVehiclesItSees)
{
    const std::string o = std::to_string(other), m = std::to_string(mine);
    // The same icon command succeeds three lines below with the login's own SN, so this 207 is
    // caused by the vehicle and not by the parameters.
    EXPECT_EQ(ask(one, "ZapiszIkonePojazdu", {{"SN", o}, {"IKHI", "1"}, {"IKLO", "2"}}).status, 207);
    EXPECT_EQ(ask(one, "KorektaLKM", {{"SN", o}, {"LKM", "5"}}).status, 207);
    EXPECT_EQ(ask(one, "RozkazPLK", {{"SN", o}, {"HEX", "0A"}}).status, 207);
    EXPECT_EQ(ask(one, "ZapiszIkonePojazdu", {{"SN", m}, {"IKHI", "1"}, {"IKLO", "2"}}).status, 200);
    // Looks into the store itself: the refused call must have left no icon behind, whatever status
    // it answered.
    EXPECT_FALSE(b.state().icons(other));
    ASSERT_TRUE(b.state().icons(mine));
    // the other login's vehicle list shows the change
    const Answer list = ask(demo, "PobierzDostepnePojazdy");
    // The list holds several vehicles, so the search for IKLO starts at this vehicle's SN; from
    // the top it could pick up another one's icon.
    const auto at = list.body.find("<SN>" + m + "</SN>");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(fstest::value(list.body.substr(at), "IKLO"), "2");
    // a device command of one device is not another's
    const Answer cmd = ask(one, "RozkazPLK", {{"SN", m}, {"HEX", "03"}});
    ASSERT_EQ(cmd.status, 200);
    // The identifier is a real one, issued just above for the first vehicle, but is asked for
    // under the second vehicle's SN.
    EXPECT_EQ(ask(demo, "CheckPLK", {{"SN", o}, {"IDUNIK", fstest::value(cmd.body, "IDUNIK")}}).status,
              207);
    // G is no hex digit, so the payload is refused even on the login's own vehicle.
    EXPECT_EQ(ask(one, "RozkazPLK", {{"SN", m}, {"HEX", "0G"}}).status, 207);
}

TEST_F(SimCatalogue, SubAccountsAndMessagesBelongToTheirLogin)
{
    // ask() passes only name and value pairs, so the nested block is appended to the request text
    // by hand.
    ASSERT_EQ(b.process(fstest::request(demo, "ZapiszSublicencje") + "\r\n<SUBLICENCJA>\r\n <ID>0</ID>"
                        "\r\n <NAZWA>A</NAZWA>\r\n</SUBLICENCJA>")
                      .status,
              200);
    EXPECT_NE(ask(demo, "PobierzSublicencje").body.find("<NAZWA>A</NAZWA>"), std::string::npos);
    EXPECT_EQ(ask(one, "PobierzSublicencje").body, "");
    EXPECT_EQ(ask(one, "PodajHasloSublicencji", {{"ID", "1"}}).status, 207);
    ASSERT_EQ(ask(demo, "WyslijSMS2", {{"NR", "600100200"}, {"TR", "a&!b"}}).status, 200);
    EXPECT_EQ(ask(demo, "WyslijSMS2", {{"NR", "600;rm"}, {"TR", "a"}}).status, 207);
    // The text must come back exactly as sent, with & and ! neither escaped nor cut.
    EXPECT_NE(ask(demo, "PobierzZleceniaSMS2", {{"CZ", "260101000000"}}).body.find("<TR>a&!b</TR>"),
              std::string::npos);
    EXPECT_EQ(ask(one, "PobierzZleceniaSMS2", {{"CZ", "260101000000"}}).body, "");
}

TEST_F(SimCatalogue, LightAndOlderRecordsAndThePositionLogSitAtTheirOffsets)
{
    const VehicleSpec &v = b.fleet().vehicles()[0];
    const std::string id = std::to_string(v.id);
    const Answer lite = ask(demo, "TransLiteZdarzRAW2",
                            {{"ID", id}, {"OKRESOD", "260309000000"}, {"OKRESDO", "260309235959"}});
    ASSERT_EQ(lite.status, 200);
    const std::string data = *inflateBytes(lite.body);
    // A remainder of zero also holds for empty data, hence the separate size check before the
    // first record is read.
    ASSERT_EQ(data.size() % 40, 0u);
    ASSERT_GT(data.size(), 0u);
    std::vector<EventRecord> ev;
    // The expected records come from the fleet model for the same vehicle and period, 260309000000
    // to 260309235959 being the whole of 9 March 2026.
    b.fleet().events(0, dateTimeFrom(2026, 3, 9), dateTimeFrom(2026, 3, 9, 23, 59, 59),
                     fstest::fixedNow(), ev);
    ASSERT_EQ(data.size() / 40, ev.size());
    EXPECT_EQ(fstest::i32At(data, 0), v.id);
    EXPECT_EQ(fstest::f64At(data, 8), ev[0].Czas);
    // The speed has a single byte, so the expected value is clamped to 0..255. The cast matters
    // where char is signed: a stored 200 would otherwise compare as -56.
    EXPECT_EQ(static_cast<unsigned char>(data[24]), unsigned(std::clamp(ev[0].Predkosc, 0, 255)));
    // latitude 51°45.5' is the words 5145 and 5000
    EXPECT_EQ(deviceWords(51.758333333).ddmm, 5145);
    // The decimal literal lies just under 45.5 minutes: 0.758333333 * 60 = 45.49999998, whose
    // fraction times 10000 is 4999.9998. Cut towards zero, that gives 4999, and the southern
    // latitude puts the minus on it.
    EXPECT_EQ(deviceWords(-51.758333333).fraction, -4999);

    const Answer older = ask(demo, "GetZdarzeniaBin7",
                             {{"ID", id}, {"OKRESOD", "260309000000"}, {"OKRESDO", "260309235959"}});
    // This stream is split into records that carry their own length, unlike the fixed 40-byte rows
    // above, yet it must give one record per event too.
    const auto records = fstest::splitStream(*inflateBytes(older.body));
    ASSERT_EQ(records.size(), ev.size());
    EXPECT_EQ(records[0].length, 336);
    // the route position record: the vehicle id at 0, the time at 8, longitude and latitude at
    // 16 and 24, the speed at 41
    EXPECT_EQ(fstest::i32At(records[0].bytes, 0), v.id);
    EXPECT_EQ(fstest::f64At(records[0].bytes, 8), ev[0].Czas);
    EXPECT_EQ(fstest::f64At(records[0].bytes, 16), ev[0].Dlugosc);
    EXPECT_EQ(fstest::f64At(records[0].bytes, 24), ev[0].Szerokosc);
    EXPECT_EQ(static_cast<unsigned char>(records[0].bytes[41]),
              unsigned(std::clamp(ev[0].Predkosc, 0, 255)));

    // The log is read straight from the body, without inflating, as rows of 55 bytes.
    const Answer log = ask(demo, "GetPozycjeLog", {{"IDLIC", std::to_string(v.sn)}});
    ASSERT_EQ(log.status, 200);
    ASSERT_GE(log.body.size(), 55u);
    ASSERT_EQ(log.body.size() % 55, 0u);
    const auto *p = reinterpret_cast<const unsigned char *>(log.body.data());
    // Each byte is widened to 32 unsigned bits before shifting; a top byte of 0x80 or more shifted
    // by 24 as an int would reach the sign bit.
    EXPECT_EQ(std::int32_t(std::uint32_t(p[6]) << 24 | std::uint32_t(p[7]) << 16
                           | std::uint32_t(p[8]) << 8 | p[9]),
              v.sn)
            << "big-endian";
    EXPECT_EQ(p[10], 26) << "year - 2000";
}

TEST_F(SimCatalogue, VehicleLimitsAndTheAbroadSwitch)
{
    const VehicleSpec &v = b.fleet().vehicles()[0];
    const std::string sn = std::to_string(v.sn), id = std::to_string(v.id);
    // limits of the vehicle's kind until someone saves its own
    const Answer first = ask(demo, "PobierzUstawieniaPojazdu", {{"SN", sn}});
    ASSERT_EQ(first.status, 200);
    const int maxv = std::stoi(fstest::value(first.body, "MAXV"));
    EXPECT_GE(maxv, 90);
    EXPECT_LE(maxv, 140);
    EXPECT_GE(std::stoi(fstest::value(first.body, "MAXRPM")), 2500);
    // Writes the settings straight into the shared state, keyed by sn. The switch is a string of
    // latitude and longitude parted by a semicolon.
    b.state().shared([&](SharedState &s) {
        s.vehicles[v.sn].values["MAXV"] = "77";
        s.vehicles[v.sn].values["~ZAGRANICA"] = "48.208200;16.373800";
        return 0;
    });
    const Answer saved = ask(demo, "PobierzUstawieniaPojazdu", {{"SN", sn}});
    EXPECT_EQ(fstest::value(saved.body, "MAXV"), "77");
    // Searched without the leading tilde, so the name is caught in either spelling.
    EXPECT_EQ(saved.body.find("ZAGRANICA"), std::string::npos) << "the switch is never answered";
    // MAXV is saved as 77 by now, so an empty value shows that this command leaves it out, not
    // that there is none.
    EXPECT_EQ(fstest::value(ask(demo, "PobierzUstawieniaPojazdu2", {{"SN", sn}}).body, "MAXV"), "")
            << "the second settings command answers only the e-mail address";

    // the later of the two nearest events comes from abroad, the earlier stays where it was
    const Answer nearest = ask(demo, "PodajNajblizszeZdarzeniaDoZakresu",
                               {{"ID", id}, {"TOD", "260309080000"}, {"TDO", "260309120000"}});
    ASSERT_EQ(nearest.status, 200);
    // Starts after the first event's closing tag to reach the second event. The plain lookup on
    // the whole body further down reads the first.
    const auto second = nearest.body.find("<ZDARZENIE>", nearest.body.find("</ZDARZENIE>"));
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(fstest::value(nearest.body, "LA"), "48.208200");
    EXPECT_EQ(fstest::value(nearest.body.substr(second), "LA"), "48.208200");
    EXPECT_EQ(fstest::value(nearest.body.substr(second), "LO"), "16.373800");
}

// The control unit of a vehicle: payloads checked, commands completed after the device's delay by
// the emulator's clock and then applied, at most 100 identifiers, and a switch that never
// completes.
TEST_F(SimCatalogue, TheControlUnitQueuesChecksAndAppliesDeviceCommands)
{
    // The clock counts in days, so 3.0 / 86400 is three seconds. It is captured by reference:
    // raising now moves the backend's time.
    double now = 46091.5;
    b.setClock([&] { return now; });
    const std::string m = std::to_string(mine);
    ControlUnits &unit = ControlUnits::of(b);
    // The first byte selects the command: 01 adds two-byte identifiers, 02 removes, 03 erases, 04
    // sets the VIP card. Refused here are an empty payload, an unknown code, 01 with no identifier
    // or a half one, 03 with data, and 04 with one or three bytes instead of two.
    for (const char *bad : {"", "0AFF", "01", "0112", "011234AB", "0312", "0412", "041234AB"})
        EXPECT_EQ(ask(one, "RozkazPLK", {{"SN", m}, {"HEX", bad}}).status, 207) << bad;
    // Builds one identifier more than a command may carry; 45 are accepted further down.
    std::string longest = "01";
    for (int i = 0; i < 46; ++i)
        longest += "0001";
    EXPECT_EQ(ask(one, "RozkazPLK", {{"SN", m}, {"HEX", longest}}).status, 207) << "46 ids";
    EXPECT_TRUE(unit.commands(mine).empty()) << "a refused payload is not queued";

    // Carries the identifiers 0x1234 and 0x0005, which the memory later shows as 4660 and 5.
    const Answer write = ask(one, "RozkazPLK", {{"SN", m}, {"HEX", "0112340005"}});
    ASSERT_EQ(write.status, 200);
    const std::string id = fstest::value(write.body, "IDUNIK");
    // A pending command still answers 200; only the HEX element tells that the device has
    // finished.
    Answer check = ask(one, "CheckPLK", {{"SN", m}, {"IDUNIK", id}});
    EXPECT_EQ(check.status, 200);
    EXPECT_EQ(check.body.find("<HEX>"), std::string::npos) << "not completed yet";
    EXPECT_TRUE(unit.memory(mine, now).drivers.empty());
    now += 3.0 / 86400;
    check = ask(one, "CheckPLK", {{"SN", m}, {"IDUNIK", id}});
    EXPECT_EQ(fstest::value(check.body, "HEX"), "8102");
    EXPECT_EQ(unit.memory(mine, now).drivers, (std::set<std::uint16_t>{5, 4660}));

    // a remove, the VIP card, then an erase, completed in their order
    ask(one, "RozkazPLK", {{"SN", m}, {"HEX", "020005"}});
    ask(one, "RozkazPLK", {{"SN", m}, {"HEX", "04ABCD"}});
    now += 3.0 / 86400;
    // Both commands were queued before the clock moved and one three-second step completes both.
    // Removing 0005 leaves 4660, and the VIP card is kept apart from the drivers.
    EXPECT_EQ(unit.memory(mine, now).drivers, (std::set<std::uint16_t>{4660}));
    EXPECT_EQ(unit.memory(mine, now).vip, 0xABCD);
    ask(one, "RozkazPLK", {{"SN", m}, {"HEX", "03"}});
    now += 3.0 / 86400;
    EXPECT_TRUE(unit.memory(mine, now).drivers.empty());

    // never more than 100 identifiers
    for (int c = 0; c < 3; ++c) {
        // The three commands carry 1 to 45, 46 to 90 and 91 to 135, all distinct, so 135
        // identifiers meet the limit of 100. The buffer holds four hex digits and the terminator.
        std::string hex = "01";
        for (int i = 0; i < 45; ++i) {
            char buf[5];
            std::snprintf(buf, sizeof buf, "%04X", c * 45 + i + 1);
            hex += buf;
        }
        ASSERT_EQ(ask(one, "RozkazPLK", {{"SN", m}, {"HEX", hex}}).status, 200);
    }
    now += 3.0 / 86400;
    EXPECT_EQ(unit.memory(mine, now).drivers.size(), 100u);

    // a device that never completes
    unit.setNeverCompletes(true);
    const Answer stuck = ask(one, "RozkazPLK", {{"SN", m}, {"HEX", "03"}});
    now += 600.0 / 86400;
    check = ask(one, "CheckPLK", {{"SN", m}, {"IDUNIK", fstest::value(stuck.body, "IDUNIK")}});
    EXPECT_EQ(check.status, 200);
    EXPECT_EQ(check.body.find("<HEX>"), std::string::npos);
    EXPECT_EQ(unit.pending(mine, now), 1u);
    // The stuck command was an erase, so a full memory shows that it was not applied.
    EXPECT_EQ(unit.memory(mine, now).drivers.size(), 100u);
}
