// The emulator's side of the client's tables, through the protocol core with requests written
// by hand: the generic export, fetch and deletion with their identifiers, stamps and filters,
// the kinds' change stamps, the areas, the periods and the signal definitions.
#include "FleetsimTestSupport.h"
#include "fleetsim/Invoices.h"
#include "fleetsim/Simulation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

using namespace fleetsim;

namespace {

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
        return "\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>" + command + "</ROZKAZ>" + lines;
    }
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
    std::vector<std::string> rLines(const std::string &body)
    {
        std::vector<std::string> r;
        for (std::string_view l : splitLines(body))
            if (l.substr(0, 3) == "<R>")
                r.emplace_back(l.substr(3, l.size() - 7));
        return r;
    }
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
    const Answer a = exportRecords(6, record(10001, "Jan", -3) + record(10001, "Nowak;Ewa", 0)
                                              + record(10001, "Obcy", 555));
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(fstest::value(a.body, "XDATA"), "2026-03-10 15:30:00");
    // the name, the server's identifier, the identifier sent
    EXPECT_EQ(rLines(a.body), (std::vector<std::string>{"Jan;1;-3", "Nowak;Ewa;2;0", "Obcy;3;555"}));
    EXPECT_DOUBLE_EQ(stamp(6), fstest::fixedNow());
    EXPECT_EQ(stamp(7), 0);

    // a known identifier is updated in place; stamps of one kind always move on
    const Answer b2 = exportRecords(6, record(10001, "Jan Kowalski", 1));
    EXPECT_EQ(rLines(b2.body), (std::vector<std::string>{"Jan Kowalski;1;1"}));
    EXPECT_EQ(fstest::value(b2.body, "XDATA"), "2026-03-10 15:30:01");
    EXPECT_DOUBLE_EQ(stamp(6), fstest::fixedNow() + kSecond);

    const Answer all = b.process(request("PobierzZSerwera", "\r\n<TYP>6</TYP>\r\n<SZCZEG>1</SZCZEG>"));
    ASSERT_EQ(all.status, 200);
    const auto blocks = blocksOf(all.body, "RK");
    ASSERT_EQ(blocks.size(), 3u);
    // the stored lines with the server's identifier and stamps written in
    EXPECT_EQ(blocks[0][2], "\t<XDATA>2026-03-10 15:30:01</XDATA>");
    EXPECT_EQ(blocks[0][3], "\t<XID>1</XID>");
    EXPECT_EQ(blocks[0][4], "\t<XMODDATA>2026-03-10 15:30:01</XMODDATA>");
    EXPECT_EQ(blocks[0][6], "\t<S_X>Jan Kowalski x</S_X>");
    EXPECT_EQ(blocks[1][3], "\t<XID>2</XID>");
}

TEST_F(Tables, StampsStayStrictlyIncreasingWhenTheClockGoesBack)
{
    ASSERT_EQ(exportRecords(20, record(10001, "a", 0)).status, 200);
    b.setClock([] { return fstest::fixedNow() - 1.0 / 24; }); // an hour back (summer time ends)
    const Answer a = exportRecords(20, record(10001, "b", 0));
    EXPECT_EQ(fstest::value(a.body, "XDATA"), "2026-03-10 15:30:01");
    b.setClock([] { return fstest::fixedNow() + 0.4 / 86400; }); // within the same second
    ASSERT_EQ(b.process(request("UsunZSerwera", "\r\n<TYP>20</TYP>\r\n<XID>1</XID>")).status, 200);
    EXPECT_DOUBLE_EQ(stamp(20), fstest::fixedNow() + 2 * kSecond);
}

TEST_F(Tables, FetchFiltersByVehicleIdentifierAndDates)
{
    ASSERT_EQ(exportRecords(17, record(100, "a", 0, "2026-03-01 00:00:00") + record(200, "b", 0, "2026-03-05 00:00:00")
                                        + record(1, "c", 0, "2026-03-08 12:00:00"))
                      .status,
              200);
    b.setClock([] { return fstest::fixedNow() + 600 * kSecond; }); // ten minutes later
    ASSERT_EQ(exportRecords(17, record(300, "d", 0, "2026-03-09 00:00:00")).status, 200);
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
    EXPECT_EQ(inflateBytes(packed.body).value_or("x"), plain.body);
    EXPECT_EQ(b.process(request("PobierzZSerwera", "\r\n<TYP>17</TYP>\r\n<SN>1,x</SN>")).status,
              status::BadParameter);
}

TEST_F(Tables, DeletionByIdentifiersAndByKey)
{
    ASSERT_EQ(exportRecords(12, record(5, "a", 0) + record(6, "b", 0) + record(7, "c", 0) + record(5, "d", 0)).status, 200);
    auto names = [this] {
        std::vector<std::string> v;
        AccountTables t = b.tables().snapshot("demo");
        for (const auto &[id, r] : t.kinds[12])
            v.push_back(r.name);
        return v;
    };
    EXPECT_EQ(b.process(request("UsunZSerwera", "\r\n<TYP>12</TYP>\r\n<XID>2,3,99</XID>")).status, 200);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(b.process(request("UsunZSerweraSN", "\r\n<TYP>12</TYP>\r\n<SSN>5,1</SSN>")).status, 200);
    EXPECT_TRUE(names().empty());
    EXPECT_DOUBLE_EQ(stamp(12), fstest::fixedNow() + 2 * kSecond);
    // deleting nothing changes no stamp
    EXPECT_EQ(b.process(request("UsunZSerwera", "\r\n<TYP>12</TYP>\r\n<XID>1</XID>")).status, 200);
    EXPECT_DOUBLE_EQ(stamp(12), fstest::fixedNow() + 2 * kSecond);
    EXPECT_EQ(b.process(request("UsunZSerweraSN", "\r\n<TYP>12</TYP>")).status, status::BadParameter);
}

TEST_F(Tables, AnEmptyDeletionListClearsOnlyTheDrivingStyleTemplates)
{
    // kind 15 (driving-style templates) with an empty list loses every record of the account;
    // every other kind, and kind 15 with a list, deletes only what is named
    for (int kind : {12, 15, 21})
        ASSERT_EQ(exportRecords(kind, record(1, "a", 0) + record(1, "b", 0)).status, 200);
    auto count = [this](int kind) {
        AccountTables t = b.tables().snapshot("demo");
        return t.kinds[kind].size();
    };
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
    EXPECT_EQ(count(15), 1u);
    EXPECT_EQ(b.tables().snapshot("demo").kinds[15].begin()->second.name, "c");
}

TEST_F(Tables, KindsAnAccountMayNotUseAreRefused)
{
    b.tables().setKindAllowed("demo", 6, false);
    for (const char *command : {"EksportujNaSerwer", "PobierzZSerwera", "UsunZSerwera", "UsunZSerweraSN"}) {
        const Answer a = b.process(request(std::string(command), "\r\n<TYP>6</TYP>\r\n<XID>1</XID>\r\n<SSN>1</SSN>" + record(1, "a", 0)));
        EXPECT_EQ(a.status, status::NotAllowed) << command;
    }
    EXPECT_TRUE(b.tables().snapshot("demo").kinds.empty());
    EXPECT_EQ(exportRecords(7, record(1, "a", 0)).status, 200);
}

TEST_F(Tables, AccountsKeepTheirOwnTablesAcrossRestarts)
{
    const std::string dir = std::filesystem::temp_directory_path() / ("fleetsim_tables_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Options o = fstest::options();
    o.dataDir = dir;
    {
        Backend first(o);
        ASSERT_TRUE(first.init());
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
    EXPECT_EQ(t.kinds.at(14).at(1).lines.size(), 7u);
    EXPECT_DOUBLE_EQ(TableStore::stampOf(t, 14), fstest::fixedNow());
    EXPECT_EQ(t.nextId, 2);
    std::filesystem::remove_all(dir);
}

TEST_F(Tables, AreasAreKeptUnderTheServersIdentifier)
{
    auto area = [](int id, int idsrv, const std::string &name) {
        return "\r\n<OBSZAR>\r\n\t<ID>" + std::to_string(id) + "</ID>\r\n\t<IDSRV>" + std::to_string(idsrv)
               + "</IDSRV>\r\n\t<NZ>" + name + "</NZ>\r\n\t<WW>19455000,51759000</WW>\r\n</OBSZAR>";
    };
    Answer a = b.process(request("SynchronizacjaObszaru2", area(-3, 0, "Baza")));
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.body, "\r\n<IDSRV>1</IDSRV>");
    a = b.process(request("SynchronizacjaObszaru2", area(1, 1, "Baza nowa")));
    EXPECT_EQ(fstest::value(a.body, "IDSRV"), "1");
    b.tables().setAreaLimit("demo", 2);
    EXPECT_EQ(fstest::value(b.process(request("SynchronizacjaObszaru2", area(-4, 0, "Druga"))).body, "IDSRV"), "2");
    EXPECT_EQ(b.process(request("SynchronizacjaObszaru2", area(-5, 0, "Trzecia"))).status, status::AreaLimit);
    EXPECT_EQ(b.process(request("SynchronizacjaObszaru2", area(2, 2, "Druga zmieniona"))).status, 200);
    AccountTables t = b.tables().snapshot("demo");
    ASSERT_EQ(t.areas.size(), 2u);
    EXPECT_EQ(t.areas.at(1)[0], "\t<ID>1</ID>");
    EXPECT_EQ(t.areas.at(1)[2], "\t<NZ>Baza nowa</NZ>");
    EXPECT_DOUBLE_EQ(TableStore::stampOf(t, 3), fstest::fixedNow() + 3 * kSecond); // shared slot 3
    EXPECT_EQ(b.process(request("UsunObszar2", "\r\n<ID>1</ID>")).status, 200);
    EXPECT_EQ(b.process(request("UsunObszary3", "\r\n<ID>2</ID>\r\n<ID>77</ID>")).status, 200);
    EXPECT_EQ(b.process(request("UsunObszary3", "")).status, 200); // an empty list
    EXPECT_TRUE(b.tables().snapshot("demo").areas.empty());
    EXPECT_EQ(b.process(request("SynchronizacjaObszaru2", "")).status, status::BadParameter);
}

TEST_F(Tables, PeriodsAreStoredAssignedAndDeleted)
{
    const std::string period = "\r\n<OKRES>\r\n\t<ID>4</ID>\r\n\t<NZ>Noc</NZ>\r\n\t<SNP>7</SNP>\r\n\t<POZ>"
                               "\r\n\t\t<PNZ>a</PNZ>\r\n\t\t<PKN>0</PKN>\r\n\t\t<PKT>1</PKT>\r\n\t\t<POG>FF</POG>"
                               "\r\n\t</POZ>\r\n</OKRES>";
    ASSERT_EQ(b.process(request("SynchronizacjaOkresyZ", period + "\r\n<OKRES>\r\n\t<ID>5</ID>\r\n</OKRES>")).status, 200);
    ASSERT_EQ(b.process(request("SynchronizacjaPojOkresyZ",
                                "\r\n<OKRES>\r\n\t<ID>4</ID>\r\n\t<SNP>8</SNP>\r\n\t<SNP>9</SNP>\r\n</OKRES>"))
                      .status,
              200);
    const Answer all = b.process(request("PrzeslijOkresyZ", ""));
    const auto blocks = blocksOf(all.body, "OKRES");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(blocks[0].begin(), blocks[0].end()),
              (std::vector<std::string>{"\t<ID>4</ID>", "\t<NZ>Noc</NZ>", "\t<SNP>8</SNP>", "\t<SNP>9</SNP>",
                                        "\t<POZ>", "\t\t<PNZ>a</PNZ>", "\t\t<PKN>0</PKN>", "\t\t<PKT>1</PKT>",
                                        "\t\t<POG>FF</POG>", "\t</POZ>"}));
    ASSERT_EQ(b.process(request("UsunOkresZ", "\r\n<ID>4</ID>")).status, 200);
    EXPECT_EQ(blocksOf(b.process(request("PrzeslijOkresyZ", "")).body, "OKRES").size(), 1u);
}

TEST_F(Tables, SignalDefinitionsOfOneVehicleAndOfAll)
{
    const VehicleSpec &v = b.fleet().vehicles()[0];
    const Answer one = b.process(request("PodajDefinicjeSygnalow", "\r\n<SNPOJAZD>" + std::to_string(v.sn) + "</SNPOJAZD>"));
    ASSERT_EQ(one.status, 200);
    const auto blocks = blocksOf(one.body, "SYGNAL");
    ASSERT_EQ(blocks.size(), 1u + v.doorInput + v.webasto + v.generator + v.footBrake
                                     + v.throttle + v.cruise + v.abs);
    EXPECT_EQ(blocks[0].size(), 14u); // no SN: the client adds it
    EXPECT_EQ(fstest::value(std::string(blocks[0][1]), "IDN"), "1");
    EXPECT_EQ(fstest::value(std::string(blocks[0][6]), "N1"), toCp1250("Zapłon włączony"));
    EXPECT_TRUE(blocksOf(b.process(request("PodajDefinicjeSygnalow", "\r\n<SNPOJAZD>1</SNPOJAZD>")).body, "SYGNAL").empty());

    const Answer all = b.process(request("PodajDefinicjeSygnalow2", ""));
    const auto text = inflateBytes(all.body);
    ASSERT_TRUE(text.has_value());
    const auto every = blocksOf(*text, "SYGNAL");
    std::size_t expected = 0;
    for (const VehicleSpec &s : b.fleet().vehicles())
        expected += 1u + s.doorInput + s.businessInput + s.webasto + s.generator + s.footBrake
                    + s.throttle + s.cruise + s.abs;
    ASSERT_EQ(every.size(), expected);
    EXPECT_EQ(every[0].size(), 15u);
    EXPECT_EQ(every[0][0], "\t<SN>" + std::to_string(v.sn) + "</SN>");
    // the heater and the generator by the names the reports look for
    bool webasto = false, agregat = false;
    for (const auto &block : every) {
        webasto |= std::string(block[6]) == "\t<N0>WEBASTO on</N0>"
                   && std::string(block[2]) == "\t<IDN>3</IDN>";
        agregat |= std::string(block[6]) == "\t<N0>AGREGAT on</N0>"
                   && std::string(block[2]) == "\t<IDN>4</IDN>";
    }
    EXPECT_TRUE(webasto);
    EXPECT_TRUE(agregat);
}

TEST_F(Tables, TheRefuelsOfCounterVehiclesBecomeTheirFuelInvoicesOnce)
{
    const double now = fstest::fixedNow();
    // what the simulation refuelled in the window, vehicle by vehicle
    std::map<std::string, RefuelTruth> expected;
    for (const VehicleSpec &v : b.fleet().vehicles())
        for (int d = dayNumber(now) - 31; v.fuelCounter && d <= dayNumber(now); ++d)
            for (const RefuelTruth &r : b.fleet().truth(v.index, d).refuels)
                if (r.time >= now - 30 && r.time <= now)
                    expected[std::to_string(v.sn) + ";" + tableDate(r.time)] = r;
    ASSERT_FALSE(expected.empty());

    const std::string window = "\r\n<TYP>1</TYP>\r\n<SZCZEG>1</SZCZEG>\r\n<DOD>" + protocolDate(now - 30)
                               + "</DOD>\r\n<DDO>" + protocolDate(now + 30) + "</DDO>";
    const Answer a = b.process(request("PobierzZSerwera", window));
    ASSERT_EQ(a.status, 200);
    const auto blocks = blocksOf(a.body, "RK");
    ASSERT_EQ(blocks.size(), expected.size());
    int differing = 0;
    for (const auto &block : blocks) {
        std::map<std::string, std::string> f;
        for (std::string_view l : block) {
            std::string tag;
            std::string_view value;
            if (fieldOf(l, tag, value))
                f[tag] = std::string(value);
        }
        const auto it = expected.find(f["NAZWA"]);
        ASSERT_NE(it, expected.end()) << f["NAZWA"];
        EXPECT_EQ(f["I_LPL"], std::to_string(std::llround(it->second.counterL * 10)));
        EXPECT_EQ(f["I_PPL"], std::to_string(std::llround(it->second.levelAfterL * 10)));
        // the litres billed: the refuelled ones, more on the invoices of the even days
        const long long billed = std::stoll(f["I_L"]) * 100 + std::stoll(f["I_LS"]);
        EXPECT_EQ(billed, std::llround(invoicedLitres(it->second) * 100));
        EXPECT_EQ(billed, std::llround(it->second.litres * 100)
                                  + (dayNumber(it->second.time) % 2 == 0 ? 1400 : 0));
        differing += billed != std::llround(it->second.litres * 100);
        EXPECT_EQ(f["DATA"], tableDate(it->second.time));
    }
    EXPECT_GT(differing, 0);
    EXPECT_LT(differing, int(blocks.size()));
    const double stamped = stamp(1);
    EXPECT_GT(stamped, 0);

    // asked again, nothing is added twice and the kind's stamp stays
    const Answer again = b.process(request("PobierzZSerwera", window));
    EXPECT_EQ(blocksOf(again.body, "RK").size(), expected.size());
    EXPECT_DOUBLE_EQ(stamp(1), stamped);
    EXPECT_EQ(b.tables().snapshot("demo").kinds[1].size(), expected.size());

    // a window further back is made when it is asked for, the nearer one not again
    std::size_t earlier = 0;
    for (const VehicleSpec &v : b.fleet().vehicles())
        for (int d = dayNumber(now) - 61; v.fuelCounter && d <= dayNumber(now) - 29; ++d)
            for (const RefuelTruth &r : b.fleet().truth(v.index, d).refuels)
                earlier += r.time >= now - 60 && r.time < now - 30;
    const Answer back = b.process(request(
            "PobierzZSerwera", "\r\n<TYP>1</TYP>\r\n<SZCZEG>1</SZCZEG>\r\n<DOD>" + protocolDate(now - 60)
                                       + "</DOD>\r\n<DDO>" + protocolDate(now - 30) + "</DDO>"));
    ASSERT_GT(earlier, 0u);
    EXPECT_EQ(b.tables().snapshot("demo").kinds[1].size(), expected.size() + earlier);
    EXPECT_GE(blocksOf(back.body, "RK").size(), earlier);
}
