// The emulator's side of the client's tables, through the protocol core with requests written
// by hand: the generic export, fetch and deletion with their identifiers, stamps and filters,
// the kinds' change stamps, the areas, the periods and the signal definitions.
#include "FleetsimTestSupport.h"
#include "fleetsim/Invoices.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Countries.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

using namespace fleetsim;

namespace {

// Every test starts from a fresh backend with a logged-in demo session. Requests are put together
// as raw text, so the tests pin the wire format and not a helper's idea of it.
struct Tables : ::testing::Test
{
    Backend b{fstest::options()};
    std::string session;
    void SetUp() override
    {
        ASSERT_TRUE(b.init());
        session = fstest::login(b);
        ASSERT_FALSE(session.empty());
    }
    // A request whose further lines are given as they are.
    std::string request(const std::string &command, const std::string &lines)
    {
        // Each field begins with its own line break, so whatever is passed as lines must begin
        // with one too.
        return "\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>" + command + "</ROZKAZ>" + lines;
    }
    // Builds a record of seven lines. Their order matters, because tests pick lines by position: 2
    // is XDATA, 3 is XID, 4 is XMODDATA, 5 is NAZWA and 6 is S_X.
    static std::string record(int sn, const std::string &name, int xid,
                              const std::string &data = "2026-03-01 08:00:00")
    {
        return "\r\n<RK>\r\n\t<SN>" + std::to_string(sn) + "</SN>\r\n\t<DATA>" + data
               + "</DATA>\r\n\t<XDATA></XDATA>\r\n\t<XID>" + std::to_string(xid)
               + "</XID>\r\n\t<XMODDATA>2026-03-09 10:00:00</XMODDATA>\r\n\t<NAZWA>" + name
               + "</NAZWA>\r\n\t<S_X>" + name + " x</S_X>\r\n</RK>";
    }
    Answer exportRecords(int kind, const std::string &records)
    {
        return b.process(request("EksportujNaSerwer", "\r\n<TYP>" + std::to_string(kind) + "</TYP>" + records));
    }
    // Cuts the three characters of the opening tag and the four of the closing one, seven in all:
    // a line of 15 characters with Jan;1;-3 inside gives the 8 in the middle.
    std::vector<std::string> rLines(const std::string &body)
    {
        std::vector<std::string> r;
        for (std::string_view l : splitLines(body))
            if (l.substr(0, 3) == "<R>")
                r.emplace_back(l.substr(3, l.size() - 7));
        return r;
    }
    // The answer is 32 doubles of 8 bytes, one slot per kind counted from 1, so the stamp of kind
    // 6 is read at byte 40. A kind that was never changed holds 0.
    double stamp(int kind)
    {
        const Answer a = b.process(request("GetExpImpXMLLastSynchro", ""));
        EXPECT_EQ(a.body.size(), 256u);
        return fstest::f64At(a.body, static_cast<std::size_t>((kind - 1) * 8));
    }
};

} // namespace

TEST_F(Tables, ExportGivesIdentifiersAndOneStampPerRequest)
{
    // None of the three identifiers sent, a negative one, zero and the unknown 555, is kept: the
    // server numbers the records 1, 2 and 3 in the order they came and echoes the sent one beside
    // its own.
    const Answer a = exportRecords(6, record(10001, "Jan", -3) + record(10001, "Nowak;Ewa", 0)
                                              + record(10001, "Obcy", 555));
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(fstest::value(a.body, "XDATA"), "2026-03-10 15:30:00");
    // the name, the server's identifier, the identifier sent
    EXPECT_EQ(rLines(a.body), (std::vector<std::string>{"Jan;1;-3", "Nowak;Ewa;2;0", "Obcy;3;555"}));
    EXPECT_DOUBLE_EQ(stamp(6), fstest::fixedNow());
    // Stamps are kept per kind, so an export of kind 6 leaves the slot of kind 7 untouched.
    EXPECT_EQ(stamp(7), 0);

    // a known identifier is updated in place; stamps of one kind always move on
    const Answer b2 = exportRecords(6, record(10001, "Jan Kowalski", 1));
    EXPECT_EQ(rLines(b2.body), (std::vector<std::string>{"Jan Kowalski;1;1"}));
    EXPECT_EQ(fstest::value(b2.body, "XDATA"), "2026-03-10 15:30:01");
    EXPECT_DOUBLE_EQ(stamp(6), fstest::fixedNow() + kSecond);

    const Answer all = b.process(request("PobierzZSerwera", "\r\n<TYP>6</TYP>\r\n<SZCZEG>1</SZCZEG>"));
    ASSERT_EQ(all.status, 200);
    const auto blocks = blocksOf(all.body, "RK");
    // Three and not four, since the update replaced the first record. The lines below are read by
    // index, hence the assertion.
    ASSERT_EQ(blocks.size(), 3u);
    // the stored lines with the server's identifier and stamps written in
    EXPECT_EQ(blocks[0][2], "\t<XDATA>2026-03-10 15:30:01</XDATA>");
    EXPECT_EQ(blocks[0][3], "\t<XID>1</XID>");
    // The client sent 2026-03-09 10:00:00 here; the server's stamp has replaced it.
    EXPECT_EQ(blocks[0][4], "\t<XMODDATA>2026-03-10 15:30:01</XMODDATA>");
    EXPECT_EQ(blocks[0][6], "\t<S_X>Jan Kowalski x</S_X>");
    EXPECT_EQ(blocks[1][3], "\t<XID>2</XID>");
}

TEST_F(Tables, StampsStayStrictlyIncreasingWhenTheClockGoesBack)
{
    ASSERT_EQ(exportRecords(20, record(10001, "a", 0)).status, 200);
    // The clock now says 14:30:00, before the last stamp of 15:30:00, so the new stamp comes from
    // the last one plus a second.
    b.setClock([] { return fstest::fixedNow() - 1.0 / 24; }); // an hour back (summer time ends)
    const Answer a = exportRecords(20, record(10001, "b", 0));
    EXPECT_EQ(fstest::value(a.body, "XDATA"), "2026-03-10 15:30:01");
    // The clock is 0.4 s past 15:30:00 while the last stamp is already 15:30:01. A deletion counts
    // as a change as well and moves the stamp to 15:30:02.
    b.setClock([] { return fstest::fixedNow() + 0.4 / 86400; }); // within the same second
    ASSERT_EQ(b.process(request("UsunZSerwera", "\r\n<TYP>20</TYP>\r\n<XID>1</XID>")).status, 200);
    EXPECT_DOUBLE_EQ(stamp(20), fstest::fixedNow() + 2 * kSecond);
}

TEST_F(Tables, FetchFiltersByVehicleIdentifierAndDates)
{
    // The records get identifiers 1, 2 and 3. Serial number 1 is also the first digit of 100, so
    // the filter 200,1 would bring "a" too if numbers were matched as text and not whole.
    ASSERT_EQ(exportRecords(17, record(100, "a", 0, "2026-03-01 00:00:00") + record(200, "b", 0, "2026-03-05 00:00:00")
                                        + record(1, "c", 0, "2026-03-08 12:00:00"))
                      .status,
              200);
    // Record d is stamped 15:40:00, the others 15:30:00, and the last case asks for changes since
    // 15:35:00, between the two.
    b.setClock([] { return fstest::fixedNow() + 600 * kSecond; }); // ten minutes later
    ASSERT_EQ(exportRecords(17, record(300, "d", 0, "2026-03-09 00:00:00")).status, 200);
    // Each case adds its filter to the same request. DOD and DDO look at the record's own date:
    // from 3 March to the end of 8 March leaves out a (1 March) and d (9 March). XDOD looks at the
    // change stamp.
    const struct
    {
        std::string params;
        std::vector<std::string> names;
    } cases[] = {
            {"", {"a", "b", "c", "d"}},
            {"\r\n<SN>200,1</SN>", {"b", "c"}},
            {"\r\n<XID>2</XID>", {"b"}},
            {"\r\n<DOD>260303000000</DOD>\r\n<DDO>260308235959</DDO>", {"b", "c"}},
            {"\r\n<XDOD>260310153500</XDOD>", {"d"}}, // changed since
    };
    for (const auto &c : cases) {
        const Answer a = b.process(request("PobierzZSerwera", "\r\n<TYP>17</TYP>\r\n<SZCZEG>1</SZCZEG>" + c.params));
        ASSERT_EQ(a.status, 200) << c.params;
        std::vector<std::string> names;
        for (const auto &block : blocksOf(a.body, "RK"))
            names.push_back(fstest::value(std::string(block[5]), "NAZWA"));
        EXPECT_EQ(names, c.names) << c.params;
    }
    // the packed form is the same text as a zlib stream
    const Answer plain = b.process(request("PobierzZSerwera", "\r\n<TYP>17</TYP>\r\n<SZCZEG>1</SZCZEG>"));
    const Answer packed = b.process(request("PobierzZSerwera", "\r\n<TYP>17</TYP>\r\n<FPACK>1</FPACK>\r\n<SZCZEG>1</SZCZEG>"));
    // The fallback "x" makes a stream that doesn't inflate differ from the plain text, so it fails
    // the comparison.
    EXPECT_EQ(inflateBytes(packed.body).value_or("x"), plain.body);
    // One item that is not a number refuses the whole request; the valid 1 before it is not used
    // alone.
    EXPECT_EQ(b.process(request("PobierzZSerwera", "\r\n<TYP>17</TYP>\r\n<SN>1,x</SN>")).status,
              status::BadParameter);
}

TEST_F(Tables, DeletionByIdentifiersAndByKey)
{
    ASSERT_EQ(exportRecords(12, record(5, "a", 0) + record(6, "b", 0) + record(7, "c", 0) + record(5, "d", 0)).status, 200);
    // Takes a new snapshot on each call, so it shows the state after the latest request. The
    // snapshot is a copy: looking up a kind that isn't there adds it to the copy and not to the
    // store. Names come in the order of identifiers.
    auto names = [this] {
        std::vector<std::string> v;
        AccountTables t = b.tables().snapshot("demo");
        for (const auto &[id, r] : t.kinds[12])
            v.push_back(r.name);
        return v;
    };
    // Identifier 99 doesn't exist and is passed over without an error; 2 and 3 go, which leaves
    // records 1 and 4.
    EXPECT_EQ(b.process(request("UsunZSerwera", "\r\n<TYP>12</TYP>\r\n<XID>2,3,99</XID>")).status, 200);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "d"}));
    // This command deletes by the vehicle's serial number: both records left belong to 5, and 1
    // matches nothing.
    EXPECT_EQ(b.process(request("UsunZSerweraSN", "\r\n<TYP>12</TYP>\r\n<SSN>5,1</SSN>")).status, 200);
    EXPECT_TRUE(names().empty());
    // The export took 15:30:00 and the two deletions one second more each.
    EXPECT_DOUBLE_EQ(stamp(12), fstest::fixedNow() + 2 * kSecond);
    // deleting nothing changes no stamp
    EXPECT_EQ(b.process(request("UsunZSerwera", "\r\n<TYP>12</TYP>\r\n<XID>1</XID>")).status, 200);
    EXPECT_DOUBLE_EQ(stamp(12), fstest::fixedNow() + 2 * kSecond);
    // Leaving out the list of vehicles is an error for this command, unlike a list that matches
    // nothing.
    EXPECT_EQ(b.process(request("UsunZSerweraSN", "\r\n<TYP>12</TYP>")).status, status::BadParameter);
}

TEST_F(Tables, AnEmptyDeletionListClearsOnlyTheDrivingStyleTemplates)
{
    // kind 15 (driving-style templates) with an empty list loses every record of the account;
    // every other kind, and kind 15 with a list, deletes only what is named
    for (int kind : {12, 15, 21})
        ASSERT_EQ(exportRecords(kind, record(1, "a", 0) + record(1, "b", 0)).status, 200);
    // Counts the records in a new snapshot, so each case sees what the ones before it left.
    auto count = [this](int kind) {
        AccountTables t = b.tables().snapshot("demo");
        return t.kinds[kind].size();
    };
    // The cases share one store and run in order, so the one that clears kind 15 has to come last.
    // A lone comma is not an empty list: it names no record and deletes none.
    const struct
    {
        int kind;
        std::string xid;
        std::size_t left;
    } cases[] = {
            {12, "<XID></XID>", 2}, {21, "<XID></XID>", 2}, {12, "", 2},
            {15, "<XID>,</XID>", 2}, {15, "<XID>99</XID>", 2}, {15, "<XID></XID>", 0},
    };
    for (const auto &c : cases) {
        const Answer a = b.process(request("UsunZSerwera", "\r\n<TYP>" + std::to_string(c.kind)
                                                                   + "</TYP>\r\n" + c.xid));
        EXPECT_EQ(a.status, 200) << c.kind << " " << c.xid;
        EXPECT_EQ(count(c.kind), c.left) << c.kind << " " << c.xid;
    }
    // a new export after the clearing stores the records again under new identifiers
    ASSERT_EQ(exportRecords(15, record(1, "c", 7)).status, 200);
    // The record came with identifier 7, unknown to the server, so it is stored as new. It is read
    // through begin() because the test doesn't fix the identifier it gets.
    EXPECT_EQ(count(15), 1u);
    EXPECT_EQ(b.tables().snapshot("demo").kinds[15].begin()->second.name, "c");
}

TEST_F(Tables, KindsAnAccountMayNotUseAreRefused)
{
    b.tables().setKindAllowed("demo", 6, false);
    for (const char *command : {"EksportujNaSerwer", "PobierzZSerwera", "UsunZSerwera", "UsunZSerweraSN"}) {
        // One request carries what all four commands need, a kind, an identifier, a vehicle and a
        // record, so the refusal can't come from a missing parameter.
        const Answer a = b.process(request(std::string(command), "\r\n<TYP>6</TYP>\r\n<XID>1</XID>\r\n<SSN>1</SSN>" + record(1, "a", 0)));
        EXPECT_EQ(a.status, status::NotAllowed) << command;
    }
    // The refused export has left nothing behind, not even an empty table for the kind, while kind
    // 7 below still works for the same account.
    EXPECT_TRUE(b.tables().snapshot("demo").kinds.empty());
    EXPECT_EQ(exportRecords(7, record(1, "a", 0)).status, 200);
}

TEST_F(Tables, AccountsKeepTheirOwnTablesAcrossRestarts)
{
    // The process number in the name keeps test runs at the same time apart, and a folder left by
    // an earlier run is removed before use.
    const std::string dir = std::filesystem::temp_directory_path() / ("fleetsim_tables_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Options o = fstest::options();
    o.dataDir = dir;
    {
        // The block ends the first backend before the second one opens the same data folder, so
        // the second has only the files to read from.
        Backend first(o);
        ASSERT_TRUE(first.init());
        // The second account is a copy of the demo account under another login. It asks for the
        // same kind and must not see the demo account's record.
        Account other = AccountStore::demoAccount();
        other.login = "inny";
        ASSERT_TRUE(first.accounts().put(other, "haslo"));
        const std::string s = fstest::login(first);
        ASSERT_EQ(first.process("\r\n<IDSESJI>" + s + "</IDSESJI>\r\n<ROZKAZ>EksportujNaSerwer</ROZKAZ>\r\n<TYP>14</TYP>"
                                + record(7, "zażółć", 0))
                          .status,
                  200);
        const std::string s2 = fstest::login(first, "inny", "haslo");
        const Answer none = first.process("\r\n<IDSESJI>" + s2 + "</IDSESJI>\r\n<ROZKAZ>PobierzZSerwera</ROZKAZ>\r\n<TYP>14</TYP>");
        EXPECT_TRUE(blocksOf(none.body, "RK").empty());
    }
    Backend second(o);
    ASSERT_TRUE(second.init());
    const AccountTables t = second.tables().snapshot("demo");
    ASSERT_EQ(t.kinds.at(14).size(), 1u);
    EXPECT_EQ(t.kinds.at(14).at(1).name, "zażółć");
    // All seven lines of the record come back from disk, not just the fields the server itself
    // uses.
    EXPECT_EQ(t.kinds.at(14).at(1).lines.size(), 7u);
    EXPECT_DOUBLE_EQ(TableStore::stampOf(t, 14), fstest::fixedNow());
    // The counter is stored as well. If it began again at 1 after a restart, the next new record
    // would get the identifier of this one.
    EXPECT_EQ(t.nextId, 2);
    std::filesystem::remove_all(dir);
}

TEST_F(Tables, AreasAreKeptUnderTheServersIdentifier)
{
    // Builds an area with the client's identifier and the server's; 0 for the latter means that
    // the server doesn't know the area yet.
    auto area = [](int id, int idsrv, const std::string &name) {
        return "\r\n<OBSZAR>\r\n\t<ID>" + std::to_string(id) + "</ID>\r\n\t<IDSRV>" + std::to_string(idsrv)
               + "</IDSRV>\r\n\t<NZ>" + name + "</NZ>\r\n\t<WW>19455000,51759000</WW>\r\n</OBSZAR>";
    };
    Answer a = b.process(request("SynchronizacjaObszaru2", area(-3, 0, "Baza")));
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.body, "\r\n<IDSRV>1</IDSRV>");
    // Sent with the server's identifier, the area is changed in place and answers with the same 1.
    a = b.process(request("SynchronizacjaObszaru2", area(1, 1, "Baza nowa")));
    EXPECT_EQ(fstest::value(a.body, "IDSRV"), "1");
    // With a limit of two the second area still fits and the third is refused. Changing an area
    // already stored must work at the limit, as it adds none.
    b.tables().setAreaLimit("demo", 2);
    EXPECT_EQ(fstest::value(b.process(request("SynchronizacjaObszaru2", area(-4, 0, "Druga"))).body, "IDSRV"), "2");
    EXPECT_EQ(b.process(request("SynchronizacjaObszaru2", area(-5, 0, "Trzecia"))).status, status::AreaLimit);
    EXPECT_EQ(b.process(request("SynchronizacjaObszaru2", area(2, 2, "Druga zmieniona"))).status, 200);
    AccountTables t = b.tables().snapshot("demo");
    ASSERT_EQ(t.areas.size(), 2u);
    EXPECT_EQ(t.areas.at(1)[0], "\t<ID>1</ID>");
    EXPECT_EQ(t.areas.at(1)[2], "\t<NZ>Baza nowa</NZ>");
    // Four requests were stored, at 0, 1, 2 and 3 seconds past the clock; the refused one in
    // between took no stamp.
    EXPECT_DOUBLE_EQ(TableStore::stampOf(t, 3), fstest::fixedNow() + 3 * kSecond); // shared slot 3
    EXPECT_EQ(b.process(request("UsunObszar2", "\r\n<ID>1</ID>")).status, 200);
    // An identifier that doesn't exist, here 77, doesn't stop the deletion of the others.
    EXPECT_EQ(b.process(request("UsunObszary3", "\r\n<ID>2</ID>\r\n<ID>77</ID>")).status, 200);
    EXPECT_EQ(b.process(request("UsunObszary3", "")).status, 200); // an empty list
    EXPECT_TRUE(b.tables().snapshot("demo").areas.empty());
    EXPECT_EQ(b.process(request("SynchronizacjaObszaru2", "")).status, status::BadParameter);
}

TEST_F(Tables, PeriodsAreStoredAssignedAndDeleted)
{
    // The period starts with vehicle 7 and has one nested POZ block, which must survive the later
    // change of vehicles line by line.
    const std::string period = "\r\n<OKRES>\r\n\t<ID>4</ID>\r\n\t<NZ>Noc</NZ>\r\n\t<SNP>7</SNP>\r\n\t<POZ>"
                               "\r\n\t\t<PNZ>a</PNZ>\r\n\t\t<PKN>0</PKN>\r\n\t\t<PKT>1</PKT>\r\n\t\t<POG>FF</POG>"
                               "\r\n\t</POZ>\r\n</OKRES>";
    ASSERT_EQ(b.process(request("SynchronizacjaOkresyZ", period + "\r\n<OKRES>\r\n\t<ID>5</ID>\r\n</OKRES>")).status, 200);
    // Assigning replaces the list of vehicles and doesn't add to it: 7 disappears, 8 and 9 take
    // its place, and the rest of the period stays.
    ASSERT_EQ(b.process(request("SynchronizacjaPojOkresyZ",
                                "\r\n<OKRES>\r\n\t<ID>4</ID>\r\n\t<SNP>8</SNP>\r\n\t<SNP>9</SNP>\r\n</OKRES>"))
                      .status,
              200);
    const Answer all = b.process(request("PrzeslijOkresyZ", ""));
    const auto blocks = blocksOf(all.body, "OKRES");
    ASSERT_EQ(blocks.size(), 2u);
    // The comparison covers order and indentation too: the new SNP lines stand where the old one
    // stood, before the POZ block.
    EXPECT_EQ(std::vector<std::string>(blocks[0].begin(), blocks[0].end()),
              (std::vector<std::string>{"\t<ID>4</ID>", "\t<NZ>Noc</NZ>", "\t<SNP>8</SNP>", "\t<SNP>9</SNP>",
                                        "\t<POZ>", "\t\t<PNZ>a</PNZ>", "\t\t<PKN>0</PKN>", "\t\t<PKT>1</PKT>",
                                        "\t\t<POG>FF</POG>", "\t</POZ>"}));
    // Only period 4 goes; the bare period 5 stored with it stays.
    ASSERT_EQ(b.process(request("UsunOkresZ", "\r\n<ID>4</ID>")).status, 200);
    EXPECT_EQ(blocksOf(b.process(request("PrzeslijOkresyZ", "")).body, "OKRES").size(), 1u);
}

TEST_F(Tables, SignalDefinitionsOfOneVehicleAndOfAll)
{
    const VehicleSpec &v = b.fleet().vehicles()[0];
    const Answer one = b.process(request("PodajDefinicjeSygnalow", "\r\n<SNPOJAZD>" + std::to_string(v.sn) + "</SNPOJAZD>"));
    ASSERT_EQ(one.status, 200);
    const auto blocks = blocksOf(one.body, "SYGNAL");
    // The ignition signal is there for every vehicle, and each piece of equipment adds one more;
    // the flags count as 0 or 1 in the sum.
    ASSERT_EQ(blocks.size(), 1u + v.doorInput + v.webasto + v.generator + v.footBrake
                                     + v.throttle + v.cruise + v.abs);
    EXPECT_EQ(blocks[0].size(), 14u); // no SN: the client adds it
    EXPECT_EQ(fstest::value(std::string(blocks[0][1]), "IDN"), "1");
    // The answer's text is in code page 1250 while this source is UTF-8, so the expected name is
    // converted before the comparison.
    EXPECT_EQ(fstest::value(std::string(blocks[0][6]), "N1"), toCp1250("Zapłon włączony"));
    // A serial number that is not in the fleet gives no definitions.
    EXPECT_TRUE(blocksOf(b.process(request("PodajDefinicjeSygnalow", "\r\n<SNPOJAZD>1</SNPOJAZD>")).body, "SYGNAL").empty());

    const Answer all = b.process(request("PodajDefinicjeSygnalow2", ""));
    // The answer for all vehicles is packed as a zlib stream, the one for a single vehicle is
    // plain text.
    const auto text = inflateBytes(all.body);
    ASSERT_TRUE(text.has_value());
    const auto every = blocksOf(*text, "SYGNAL");
    std::size_t expected = 0;
    for (const VehicleSpec &s : b.fleet().vehicles())
        expected += 1u + s.doorInput + s.businessInput + s.webasto + s.generator + s.footBrake
                    + s.throttle + s.cruise + s.abs;
    ASSERT_EQ(every.size(), expected);
    // Here each block begins with an SN line, which makes 15 lines and moves the others down by
    // one: IDN is at 2 and not at 1.
    EXPECT_EQ(every[0].size(), 15u);
    EXPECT_EQ(every[0][0], "\t<SN>" + std::to_string(v.sn) + "</SN>");
    // the heater and the generator by the names the reports look for
    bool webasto = false, agregat = false;
    // One vehicle with each device is enough; the name and the number must match in the same
    // block.
    for (const auto &block : every) {
        webasto |= std::string(block[6]) == "\t<N0>WEBASTO on</N0>"
                   && std::string(block[2]) == "\t<IDN>3</IDN>";
        agregat |= std::string(block[6]) == "\t<N0>AGREGAT on</N0>"
                   && std::string(block[2]) == "\t<IDN>4</IDN>";
    }
    EXPECT_TRUE(webasto);
    EXPECT_TRUE(agregat);
}

TEST_F(Tables, EveryRefuelBecomesItsFuelInvoiceOnceAsTheGroundTruthTellsIt)
{
    const double now = fstest::fixedNow();
    std::vector<int> all;
    for (const VehicleSpec &v : b.fleet().vehicles())
        all.push_back(v.index);
    // The expected invoices come straight from the simulation, for the same window and clock as
    // the request below, and are then compared with what the server stored and answered.
    const std::vector<InvoiceTruth> truth
            = simulatedInvoices(b.fleet(), all, now - 30, now + 30, now);
    std::map<std::string, InvoiceTruth> expected;
    // Invoices with equal names would overwrite each other here, so the size check that follows
    // proves that the names are unique.
    for (const InvoiceTruth &inv : truth)
        expected[invoiceName(inv.sn, inv.time)] = inv;
    ASSERT_EQ(expected.size(), truth.size()) << "one name each";

    // every refuel of every vehicle in the window has its one invoice, the refuel's own figures
    std::size_t refuels = 0;
    for (const VehicleSpec &v : b.fleet().vehicles())
        for (int d = dayNumber(now) - 29; d <= dayNumber(now); ++d)
            for (const RefuelTruth &r : b.fleet().truth(v.index, d).refuels) {
                // The fleet's day may hold refuels later than the clock; they have no invoice yet
                // and are not counted.
                if (r.time > now)
                    continue;
                ++refuels;
                // Pairs an invoice with its refuel by vehicle and exact refuel time. The invoice's
                // own date won't do, as it can be a little earlier.
                const auto billing = [&](const InvoiceTruth &i) {
                    return i.refuel && i.sn == v.sn && i.refuel->time == r.time;
                };
                const auto n = std::count_if(truth.begin(), truth.end(), billing);
                EXPECT_EQ(n, 1) << v.sn << " " << tableDate(r.time);
            }
    ASSERT_GT(refuels, 0u);

    const std::string window = "\r\n<TYP>1</TYP>\r\n<SZCZEG>1</SZCZEG>\r\n<DOD>" + protocolDate(now - 30)
                               + "</DOD>\r\n<DDO>" + protocolDate(now + 30) + "</DDO>";
    const Answer a = b.process(request("PobierzZSerwera", window));
    ASSERT_EQ(a.status, 200);
    const auto blocks = blocksOf(a.body, "RK");
    ASSERT_EQ(blocks.size(), expected.size());
    int litres = 0, early = 0, canister = 0, topUps = 0, withoutCounter = 0;
    for (const auto &block : blocks) {
        std::map<std::string, std::string> f;
        for (std::string_view l : block) {
            std::string tag;
            std::string_view value;
            if (fieldOf(l, tag, value))
                f[tag] = std::string(value);
        }
        // The invoice's name is the key that ties a block of the answer to its expected invoice.
        const auto it = expected.find(f["NAZWA"]);
        ASSERT_NE(it, expected.end()) << f["NAZWA"];
        const InvoiceTruth &inv = it->second;
        const VehicleSpec &v = *b.fleet().bySn(inv.sn);
        // Litres are sent as a whole part and hundredths: 52 and 30 become 5230. Whole numbers
        // keep the comparisons below exact.
        const long long billed = std::stoll(f["I_L"]) * 100 + std::stoll(f["I_LS"]);
        EXPECT_EQ(f["DATA"], tableDate(inv.time));
        EXPECT_EQ(f["I_TKP"], inv.full ? "1" : "0");
        EXPECT_EQ(f["S_WAL"], inv.abroad ? "EUR" : "PLN");
        // The price is per litre and the amount in hundredths, hence the division by 100: 5000
        // hundredths cost 50 times the price.
        EXPECT_EQ(std::stoll(f["I_KST"]),
                  std::llround(double(billed * (inv.abroad ? kPriceEur : kPricePln)) / 100));
        if (inv.refuel) {
            const RefuelTruth &r = *inv.refuel;
            // the litres billed: the refuelled ones, more on the invoices of the even days
            EXPECT_EQ(billed, std::llround(r.litres * 100)
                                      + (dayNumber(r.time) % 2 == 0 ? 1400 : 0));
            EXPECT_EQ(inv.full, r.full);
            // dated at the refuel, or a little before it by the card's clock
            EXPECT_EQ(inv.timeDiffers, inv.time != r.time);
            if (inv.timeDiffers) {
                EXPECT_NEAR(r.time - inv.time, kInvoiceEarlyMinutes * 60 * kSecond, kSecond);
            }
            // the counter and the level after the refuel only where the vehicle has a counter
            const auto tenths = [&v](double x) {
                // Counter and level are sent in tenths of a litre, so 123.4 becomes 1234; a
                // vehicle without a counter sends 0.
                return v.fuelCounter ? std::to_string(std::llround(x * 10)) : std::string("0");
            };
            EXPECT_EQ(f["I_LPL"], tenths(r.counterL));
            EXPECT_EQ(f["I_PPL"], tenths(r.levelAfterL));
            // These counters collect how often each special case occurs, so that the checks after
            // the loop can tell that the data really had them.
            litres += billed != std::llround(r.litres * 100);
            early += inv.timeDiffers;
            topUps += !r.full;
        } else {
            // fuel into a canister: no refuel near it, no counter to give
            ++canister;
            EXPECT_EQ(billed, std::llround(kCanisterLitres * 100));
            EXPECT_EQ(f["I_LPL"], "0");
            EXPECT_EQ(f["I_TKP"], "0");
            for (const InvoiceTruth &o : truth) {
                if (o.refuel && o.sn == inv.sn) {
                    // A quarter of a day is six hours, the least distance from every refuel billed
                    // to the same vehicle.
                    EXPECT_GT(std::fabs(o.refuel->time - inv.time), 0.25);
                }
            }
        }
        withoutCounter += !v.fuelCounter;
    }
    EXPECT_GT(litres, 0);
    // Some invoices must also bill the plain litres, otherwise the rule of the even days wouldn't
    // be tested from both sides.
    EXPECT_LT(litres, int(blocks.size()));
    EXPECT_GT(early, 0);
    EXPECT_GT(canister, 0);
    EXPECT_GT(topUps, 0);
    EXPECT_GT(withoutCounter, 0);
    // The first fetch of the window has put the invoices into the store, which gave the kind its
    // stamp.
    const double stamped = stamp(1);
    EXPECT_GT(stamped, 0);

    // asked again, nothing is added twice and the kind's stamp stays
    const Answer again = b.process(request("PobierzZSerwera", window));
    EXPECT_EQ(blocksOf(again.body, "RK").size(), expected.size());
    EXPECT_DOUBLE_EQ(stamp(1), stamped);
    EXPECT_EQ(b.tables().snapshot("demo").kinds[1].size(), expected.size());

    // a window further back is made when it is asked for, the nearer one not again
    const std::size_t earlier = simulatedInvoices(b.fleet(), all, now - 60, now - 30, now).size();
    // Counts invoices that belong to both windows, which meet at 30 days back. They are stored
    // already, so with 40 stored, 35 in the earlier window and 1 in both, the store must hold 74.
    std::size_t twice = 0;
    for (const InvoiceTruth &inv : simulatedInvoices(b.fleet(), all, now - 60, now - 30, now))
        twice += expected.count(invoiceName(inv.sn, inv.time));
    const Answer back = b.process(request(
            "PobierzZSerwera", "\r\n<TYP>1</TYP>\r\n<SZCZEG>1</SZCZEG>\r\n<DOD>" + protocolDate(now - 60)
                                       + "</DOD>\r\n<DDO>" + protocolDate(now - 30) + "</DDO>"));
    ASSERT_GT(earlier, 0u);
    EXPECT_EQ(b.tables().snapshot("demo").kinds[1].size(), expected.size() + earlier - twice);
    EXPECT_GE(blocksOf(back.body, "RK").size(), earlier);
}

// Abroad the card bills in euros: over a quarter the fleet's refuels at a foreign station, told by
// the country of the refuel's event.
TEST_F(Tables, TheInvoicesOfRefuelsAbroadAreInEuros)
{
    const double now = fstest::fixedNow();
    std::vector<int> all;
    for (const VehicleSpec &v : b.fleet().vehicles())
        all.push_back(v.index);
    int abroad = 0, home = 0;
    for (const InvoiceTruth &inv : simulatedInvoices(b.fleet(), all, now - 90, now, now)) {
        // Fuel for a canister has no refuel and so no event to take a country from.
        if (!inv.refuel)
            continue;
        std::uint8_t ckr = 0;
        const double t = inv.refuel->time;
        // The refuel's event is found by its flag and a time within half a second. The country
        // stays 0 if there is none, and the assertion below then ends the test before 0 is taken
        // for a foreign country.
        for (const EventRecord &e : b.fleet().day(inv.vehicleIndex, dayNumber(t))->events)
            if ((e.Flagi1 & flag1::Refuel) && std::fabs(e.Czas - t) < kSecond / 2)
                ckr = e.CKR;
        ASSERT_NE(ckr, 0) << tableDate(t);
        EXPECT_EQ(inv.abroad, ckr != kPolandCountry) << tableDate(t);
        EXPECT_EQ(inv.currency, inv.abroad ? "EUR" : "PLN");
        (inv.abroad ? abroad : home) += 1;
    }
    // Both kinds must occur, or the currency would have been checked on one side only.
    EXPECT_GT(home, 0);
    EXPECT_GT(abroad, 0);
}

// An invoice the client exports carries no counter: the server fills I_LPL / I_PPL from the
// vehicle's refuel nearest in time and stamps it after the export, so that the next pull (changes
// since the export's stamp) brings it; a vehicle without a counter keeps 0 and the export's stamp.
TEST_F(Tables, AnExportedInvoiceGetsTheCounterAndLevelOfItsRefuelOnTheNextPull)
{
    const double now = fstest::fixedNow();
    // The search keeps the first refuel of a vehicle with a counter and the first of one without.
    // It ends with yesterday, so the shifted invoice times below stay in the past.
    const VehicleSpec *counter = nullptr, *plain = nullptr;
    RefuelTruth refuel, plainRefuel;
    for (const VehicleSpec &v : b.fleet().vehicles())
        for (int d = dayNumber(now) - 10; d < dayNumber(now); ++d)
            for (const RefuelTruth &r : b.fleet().truth(v.index, d).refuels) {
                if (v.fuelCounter && !counter) {
                    counter = &v;
                    refuel = r;
                }
                if (!v.fuelCounter && !plain) {
                    plain = &v;
                    plainRefuel = r;
                }
            }
    ASSERT_TRUE(counter && plain);
    // as the client writes them: minutes of its own, I_LPL / I_PPL 0
    const auto invoice = [](const VehicleSpec &v, double t) {
        const std::string data = tableDate(t);
        return "\r\n<RK>\r\n\t<SN>" + std::to_string(v.sn) + "</SN>\r\n\t<DATA>" + data
               + "</DATA>\r\n\t<XID>0</XID>\r\n\t<NAZWA>" + invoiceName(v.sn, t)
               + "</NAZWA>\r\n\t<I_L>50</I_L>\r\n\t<I_LPL>0</I_LPL>\r\n\t<I_PPL>0</I_PPL>\r\n</RK>";
    };
    // Seven minutes as a fraction of a day. One invoice is dated after its refuel and the other
    // before, so the refuel must be found as the nearest and not by an equal time.
    const double minutes = 7 * 60 * kSecond;
    const Answer a = exportRecords(1, invoice(*counter, refuel.time + minutes)
                                              + invoice(*plain, plainRefuel.time - minutes));
    ASSERT_EQ(a.status, 200);
    const std::optional<double> exported = parseTableDate(fstest::value(a.body, "XDATA"));
    ASSERT_TRUE(exported);
    // The answer gives the stamp of the export itself; filling in the counter is a later change
    // with a later stamp.
    EXPECT_GT(stamp(1), *exported) << "the filled invoice moved the kind's stamp on";

    // Asking from one second after the export's stamp leaves out whatever was stamped by the
    // export and brings only what changed later.
    const std::string since = "\r\n<TYP>1</TYP>\r\n<SZCZEG>1</SZCZEG>\r\n<DOD>"
                              + protocolDate(now - 20) + "</DOD>\r\n<DDO>" + protocolDate(now)
                              + "</DDO>\r\n<XDOD>" + protocolDate(*exported + kSecond)
                              + "</XDOD>";
    const Answer pulled = b.process(request("PobierzZSerwera", since));
    ASSERT_EQ(pulled.status, 200);
    bool seen = false;
    for (const auto &block : blocksOf(pulled.body, "RK")) {
        std::map<std::string, std::string> f;
        for (std::string_view l : block) {
            std::string tag;
            std::string_view value;
            if (fieldOf(l, tag, value))
                f[tag] = std::string(value);
        }
        EXPECT_NE(f["NAZWA"], invoiceName(plain->sn, plainRefuel.time - minutes))
                << "nothing to fill: not changed since the export";
        // The window can also bring invoices the simulation made itself, so the others are passed
        // over.
        if (f["NAZWA"] != invoiceName(counter->sn, refuel.time + minutes))
            continue;
        seen = true;
        EXPECT_EQ(f["I_LPL"], std::to_string(std::llround(refuel.counterL * 10)));
        EXPECT_EQ(f["I_PPL"], std::to_string(std::llround(refuel.levelAfterL * 10)));
        EXPECT_GT(*parseTableDate(f["XDATA"]), *exported);
    }
    // Without this, an answer that lacks the invoice would pass, since the checks in the loop
    // would never run.
    EXPECT_TRUE(seen);
}
