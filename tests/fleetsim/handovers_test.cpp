// The handover protocols of the simulation: the ZIP writer pinned by bytes written by hand from
// the format's description, the week's handovers, the document list and the packages served.
#include "FleetsimTestSupport.h"

#include "fleetsim/Backend.h"
#include "fleetsim/Handovers.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <set>

using namespace fleetsim;

namespace {

// Checks handovers from the container format up to the served requests. writeZip is compared with
// literal bytes, handovers() runs over a window ending at a fixed time, and the backend must then
// list and deliver the packages that a direct call of handovers() on its own fleet names. Requests
// to the backend need a login first and carry its session. Faults are set through free functions,
// outside the backend, so a test that sets one has to clear it.
std::string hoBytes(std::initializer_list<int> b)
{
    std::string s;
    // Bytes are appended one at a time because a string made from a plain literal would end at the
    // first zero byte.
    for (int v : b)
        s.push_back(char(v));
    return s;
}

} // namespace

TEST(FleetsimHandovers, ZipWriterBytesOfOneStoredEntry)
{
    // "a" holding "abc", stored: CRC-32 of "abc" is 0x352441c2
    const std::string expected = hoBytes({
        0x50, 0x4b, 0x03, 0x04, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0x00,
        0xc2, 0x41, 0x24, 0x35, 0x03, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00,
        0x00, 0x00, 'a', 'a', 'b', 'c',
        // central directory
        0x50, 0x4b, 0x01, 0x02, 0x14, 0x00, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x21, 0x00, 0xc2, 0x41, 0x24, 0x35, 0x03, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 'a',
        // end of the central directory: 1 entry, 47 bytes at offset 34
        0x50, 0x4b, 0x05, 0x06, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x2f, 0x00,
        0x00, 0x00, 0x22, 0x00, 0x00, 0x00, 0x00, 0x00});
    // The offset 34 is 30 bytes of local header, 1 of name and 3 of data; the length 47 is 46 of
    // central header and 1 of name.
    EXPECT_EQ(writeZip({{"a", "abc", false}}), expected);
    // a deflated entry: method 8 and the raw deflate stream of "abc" (4b 4c 4a 06 00)
    const std::string d = writeZip({{"a", "abc", true}});
    EXPECT_EQ(d.substr(8, 2), hoBytes({0x08, 0x00}));
    // The compressed size, low byte first, is 5 although the text has 3 bytes: deflating so short
    // an entry makes it longer.
    EXPECT_EQ(d.substr(18, 4), hoBytes({0x05, 0x00, 0x00, 0x00}));
    // The data starts at 31, behind the 30 header bytes and the one-letter name.
    EXPECT_EQ(d.substr(31, 5), hoBytes({0x4b, 0x4c, 0x4a, 0x06, 0x00}));
}

TEST(FleetsimHandovers, AWeekOfHandoversOnThreeVehicles)
{
    FleetModel fleet(7, 6);
    const double now = fstest::fixedNow();
    // Times are counted in days, so subtracting 7 goes back a week.
    const auto week = handovers(fleet, now - 7, now);
    std::set<int> vehicles;
    int trailers = 0;
    for (const Handover &h : week) {
        vehicles.insert(h.vehicleIndex);
        trailers += h.kind == "1";
        // The window is open at its start and closed at its end, so adjoining windows don't report
        // a handover twice.
        EXPECT_GT(h.time, now - 7);
        EXPECT_LE(h.time, now);
        EXPECT_EQ(h.fileName, "protokolzd_8_" + std::to_string(h.number) + ".zip");
        EXPECT_NE(h.handing, h.receiving);
    }
    EXPECT_EQ(vehicles.size(), 3u);
    EXPECT_EQ(trailers, 1) << "one Monday trailer change in a week";
    EXPECT_GE(week.size(), 6u);
    // handoverVehicles gives indexes into vehicles(), not serial numbers, and its first entry must
    // be a truck.
    EXPECT_EQ(fleet.vehicles()[std::size_t(handoverVehicles(fleet)[0])].kind, VehicleKind::Truck);
}

TEST(FleetsimHandovers, TheDocumentListNamesThePackagesItServes)
{
    Options o = fstest::options();
    // Has to be switched on before the backend is built from these options.
    o.handovers = true;
    Backend b(o);
    ASSERT_TRUE(b.init());
    const std::string s = fstest::login(b);
    const double now = fstest::fixedNow();
    // Taken from the backend's own fleet and the same period, so the expected handover is one the
    // backend must know too.
    const auto week = handovers(b.fleet(), now - 7, now);
    ASSERT_FALSE(week.empty());
    const Handover &h = week.front();
    const auto list = b.process(fstest::request(
            s, "QLDTListaDokumentow",
            {{"SN", std::to_string(h.sn)}, {"OD", protocolDate(now - 7)}}));
    ASSERT_EQ(list.status, 200);
    // An entry joins the serial number, the date and the file name with semicolons.
    EXPECT_NE(list.body.find("<DOK>" + std::to_string(h.sn) + ";" + protocolDate(h.time) + ";"
                             + h.fileName + "</DOK>"),
              std::string::npos);

    // The file is asked for by serial number and name, joined with a backslash.
    const auto pkg = b.process(fstest::request(
            s, "BinTransPlikTemp",
            {{"FILE", std::to_string(h.sn) + "\\" + h.fileName}, {"LOC", "1"}}));
    ASSERT_EQ(pkg.status, 200);
    EXPECT_EQ(pkg.body.substr(0, 4), "PK\x03\x04");
    // A ZIP keeps entry names uncompressed even when the data is deflated, so they can be searched
    // in the raw body.
    EXPECT_NE(pkg.body.find("protokolzdawczy"), std::string::npos);
    EXPECT_NE(pkg.body.find("podpis_zdajacego.jpg"), std::string::npos);

    // several vehicles in one request: their serial numbers joined by ","
    const auto vs = handoverVehicles(b.fleet());
    // The separator goes before each number but the first, which leaves no comma at either end.
    std::string sns;
    for (int i : vs)
        sns += (sns.empty() ? "" : ",") + std::to_string(b.fleet().vehicles()[std::size_t(i)].sn);
    const auto all = b.process(fstest::request(
            s, "QLDTListaDokumentow", {{"SN", sns}, {"OD", protocolDate(now - 7)}}));
    ASSERT_EQ(all.status, 200);
    for (const Handover &x : week)
        EXPECT_NE(all.body.find(x.fileName), std::string::npos) << x.fileName;

    // The fault is tied to this one handover number and changes the name in the list.
    setHandoverFault(h.number, HandoverFault::HostileFileName);
    const auto hostile = b.process(fstest::request(
            s, "QLDTListaDokumentow",
            {{"SN", std::to_string(h.sn)}, {"OD", protocolDate(now - 7)}}));
    EXPECT_NE(hostile.body.find("protokolzd_8_\\..\\..\\" + std::to_string(h.number) + ".zip"),
              std::string::npos);
    // Left set, the fault would reach later tests in the same process. The check above is an
    // EXPECT, so this line runs even when it fails.
    clearHandoverFaults();

    // The name has the right form and the vehicle exists, but a request for a package that isn't
    // among the handovers must be refused.
    const auto other = b.process(fstest::request(
            s, "BinTransPlikTemp", {{"FILE", std::to_string(h.sn) + "\\protokolzd_8_1.zip"},
                                    {"LOC", "1"}}));
    EXPECT_NE(other.status, 200);
}

TEST(FleetsimHandovers, ProtocolTextCarriesTheKeysAndSometimesAByteOrderMark)
{
    FleetModel fleet(7, 6);
    // A longer period than a week gives enough protocols for both kinds, with and without the
    // mark, to occur.
    const auto all = handovers(fleet, fstest::fixedNow() - 30, fstest::fixedNow());
    int marks = 0;
    for (const Handover &h : all) {
        const std::string t = handoverText(h);
        // These three bytes are the UTF-8 byte order mark; the text must begin with them exactly
        // when the handover says so.
        const bool bom = t.starts_with("\xef\xbb\xbf");
        EXPECT_EQ(bom, h.byteOrderMark);
        marks += bom;
        for (const char *k : {"id=", "rodzaj=", "zdajacy:1=", "przyjmujacy:1=", "dataprot:1=",
                              "miejsce:1=", "typprot=", "!@#$%_uwagilicz=", "!@#$%_plikilicz=",
                              "podpis_zd=", "podpis_odb="})
            EXPECT_NE(t.find(k), std::string::npos) << k;
    }
    EXPECT_GT(marks, 0);
    EXPECT_LT(marks, int(all.size()));
}
