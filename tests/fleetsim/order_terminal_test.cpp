// The simulated in-cab terminal of orders through the protocol core: which uploads a terminal
// takes, the stages document read, and an order of three stages at a vehicle's stops of a day
// followed as the clock moves through the simulated drive: the preview document's statuses,
// current stage, message, scan and ETA, and the result file's status values with the counters.
#include "FleetsimTestSupport.h"

#include "fleetsim/OrderTerminal.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Towns.h"
#include "fleetsim/Zlib.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fleetsim;

namespace {

// The zero-free form of bytes in a request: 00 -> 01 01, 01 -> 01 02.
std::string otZeroFree(std::string_view bytes)
{
    // 0x01 needs an escape of its own because it opens each pair. The bytes 00 01 41 become 01 01
    // 01 02 41.
    std::string out;
    for (char c : bytes) {
        if (c == '\0')
            out += "\x01\x01";
        else if (c == '\x01')
            out += "\x01\x02";
        else
            out.push_back(c);
    }
    return out;
}

// The value of an attribute of the first element of that name ("<none>" when there is none).
std::string otAttribute(const std::string &xml, const std::string &element,
                        const std::string &attribute)
{
    for (auto at = xml.find("<" + element); at != std::string::npos;
         at = xml.find("<" + element, at + 1)) {
        // The search text is only a prefix, so the character after the name decides: a search for
        // ETAP must pass over "<ETAPY LICZBA".
        const char after = xml[at + 1 + element.size()];
        if (after != ' ' && after != '>' && after != '/')
            continue;
        const auto end = xml.find('>', at);
        const auto a = xml.find(" " + attribute + "=\"", at);
        // An attribute found behind the closing bracket belongs to a later element and counts as
        // missing.
        if (a == std::string::npos || a > end)
            return "<none>";
        // The 3 covers the space before the name, the equals sign and the opening quote.
        const auto v = a + attribute.size() + 3;
        return xml.substr(v, xml.find('"', v) - v);
    }
    return "<none>";
}

// The text of the first element "<path>" (a path of tags written without spaces between them).
std::string otText(const std::string &xml, const std::string &path)
{
    const auto at = xml.find("<" + path + ">");
    if (at == std::string::npos)
        return "<none>";
    // The 2 covers the angle brackets around the path. The text ends at the next "<", so an
    // element with children gives only what stands before the first of them.
    const auto v = at + path.size() + 2;
    return xml.substr(v, xml.find('<', v) - v);
}

// Holds a logged-in backend whose clock is the field "now". A test moves through the day by
// assigning to it, and the next request is answered for that moment.
struct OrderTerminal : ::testing::Test
{
    Backend b{fstest::options(9)};
    std::string session;
    double now = fstest::fixedNow();

    void SetUp() override
    {
        // The clock is set before init() and the login, so both already run in the test's time.
        b.setClock([this] { return now; });
        ASSERT_TRUE(b.init());
        session = fstest::login(b);
        ASSERT_FALSE(session.empty());
    }
    // The caller starts each argument line with its own line break, since nothing follows the
    // command here.
    std::string request(const std::string &command, const std::string &lines)
    {
        return "\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>" + command + "</ROZKAZ>" + lines;
    }
    // Stores a file the way the editor does: the data is made zero-free but not compressed, unlike
    // in toTerminal().
    Answer store(const std::string &kind, const std::string &name, const std::string &data)
    {
        return b.process(request("SynchroPLK_SendFile",
                                 "\r\n<TYP>" + kind + "</TYP>\r\n<NAZWA>" + name
                                         + "</NAZWA>\r\n<NRGLOBAL>0</NRGLOBAL>\r\n<BIN>"
                                         + otZeroFree(data) + "</BIN>"));
    }
    std::string read(const std::string &kind, const std::string &name)
    {
        const Answer a
                = b.process(request("SynchroPLK_RecvFile",
                                    "\r\n<TYP>" + kind + "</TYP>\r\n<NAZWA>" + name + "</NAZWA>"));
        // A bad status is reported but does not stop the test; the body is returned all the same,
        // so the checks that follow also show what came back.
        EXPECT_EQ(a.status, 200) << kind << " " << name;
        return a.body;
    }
    Answer toTerminal(const std::string &name, const std::string &data)
    {
        // Compression has to come before the escaping, because deflated data can contain zero
        // bytes again.
        return b.process(request("SendFile", "\r\n<PATH>\\QLDT\\Wyslane\\</PATH>\r\n<FILE>" + name
                                                     + "</FILE>\r\n<PACK>"
                                                     + otZeroFree(deflateBytes(data)) + "</PACK>"));
    }
    std::vector<ReceivedFile> received(std::int32_t sn)
    {
        // Reads the account's raw list of uploads. receivedFiles() then picks those which the
        // terminal with this serial number takes, so an upload answered with 200 may still be
        // absent from the result.
        const auto uploads
                = b.state().account("demo", [](AccountState &acc) { return acc.terminalUploads; });
        return receivedFiles(b.fleet(), uploads, sn);
    }
};

} // namespace

// A name is made of the serial number, the base, the kind as eight hex digits, "00", and the time
// as yymmddhhmmss, followed by the extension. The rows below break these rules in turn.
TEST(OrderTerminalNames, OnlyTheTerminalFormIsRead)
{
    const auto good = parseTerminalFileName("40123_z12-261229-3_00000004_00_261229100509.xml");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->sn, 40123);
    EXPECT_EQ(good->base, "z12-261229-3");
    EXPECT_EQ(good->kind, 4u);
    EXPECT_EQ(good->time, dateTimeFrom(2026, 12, 29, 10, 5, 9));
    EXPECT_EQ(good->extension, ".xml");
    // The kind is hexadecimal: 0000000B is 11.
    EXPECT_EQ(parseTerminalFileName("1_a_0000000B_00_261229100509.bcr")->kind, 11u);
    // The base may be empty, and the extension is whatever follows the twelve digits of the time,
    // with or without a dot.
    EXPECT_EQ(parseTerminalFileName("1__00000000_00_261229100509abc")->extension, "abc");
    for (const char *bad : {
                 "1_a_0000000b_00_261229100509.bcr", // lower-case hex
                 "1_a_000000B_00_261229100509.bcr",  // seven digits
                 "1_a_0000000B_01_261229100509.bcr", // not "00"
                 "1_a_0000000B_00_261329100509.bcr", // month 13
                 "1_a_b_0000000B_00_261229100509.x", // an underscore in the base
                 "0_a_00000000_00_261229100509.jpg", // no serial number
                 "x_a_00000000_00_261229100509.jpg",
                 "foto_261229100509.jpg",
         })
        EXPECT_FALSE(parseTerminalFileName(bad)) << bad;

    // The base of a stages document is "z", then vehicle id, day and order number. Here that is
    // vehicle 12, 29 December 2026, order 3.
    EXPECT_EQ(orderKeyOfBase("z12-261229-3")->uid, 3);
    // In turn: no "z", a day of five digits, no order number, a part too many, and vehicle 0.
    for (const char *bad :
         {"12-261229-3", "z12-26122-3", "z12-261229", "z12-261229-3-4", "z0-261229-3"})
        EXPECT_FALSE(orderKeyOfBase(bad)) << bad;
}

// The sample mixes named, decimal and hexadecimal character references with a CDATA section whose
// content looks like markup and must not be read as elements.
TEST(OrderTerminalNames, TheStagesDocumentGivesEachStageWithItsNumber)
{
    const std::string xml
            = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ZLECENIE>"
              "<ZALADUNEK VER=\"12\" DATACZAS=\"2026-03-10 12:00:00\" TYTUL=\"Palety &amp; "
              "kartony "
              "&#261;&#x17C;\"><IDZLECENIA>3-260310-5-1</IDZLECENIA><NRZLECENIA>0005/260310</"
              "NRZLECENIA>"
              "<NRETAPU>1</NRETAPU><INFO>Brama 2&#13;&#10;dzwonić</INFO><TRASA TYP=\"ptv\">"
              "<![CDATA[<route a=\"1\"></route>]]></TRASA></ZALADUNEK>"
              "<ROZLADUNEK VER=\"12\" DATACZAS=\"2026-03-10 15:30:00\" "
              "TYTUL=\"\"><NRETAPU>4</NRETAPU>"
              "<TRASA TYP=\"\"><![CDATA[{}]]></TRASA><PLIKI><PLIK SNAZWA=\"a.jpg\">a.jpg</PLIK>"
              "</PLIKI></ROZLADUNEK><BEZNUMERU/></ZLECENIE>";
    const auto s = parseStagesDocument(xml);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->size(), 2u) << "a stage without a number is no stage";
    EXPECT_EQ((*s)[0].element, "ZALADUNEK");
    EXPECT_EQ((*s)[0].number, 1);
    // The decimal reference 261 is U+0105 and the hexadecimal 17C is U+017C, so both notations
    // have to be decoded.
    EXPECT_EQ((*s)[0].title, "Palety & kartony \u0105\u017C"); // UTF-8
    EXPECT_EQ((*s)[0].stageId, "3-260310-5-1");
    EXPECT_EQ((*s)[0].orderNumber, "0005/260310");
    EXPECT_EQ((*s)[0].planned, dateTimeFrom(2026, 3, 10, 12));
    // The number comes from NRETAPU and not from the place in the document: the second stage is
    // number 4.
    EXPECT_EQ((*s)[1].number, 4);
    // Empty text, an unclosed root, a wrong closing tag, another root and a root without stages
    // are all refused. A stage without a number next to good ones, as above, is only skipped.
    for (const std::string bad :
         {"", "<ZLECENIE>", "<ZLECENIE><A><NRETAPU>1</NRETAPU></B></ZLECENIE>", "<INNY/>",
          "<ZLECENIE/>"})
        EXPECT_FALSE(parseStagesDocument(bad)) << bad;
}

// Finds a fitting simulated day, stores and sends an order for it, then sets the clock to chosen
// moments and compares the documents read back with the known truth of the drive.
TEST_F(OrderTerminal, AnOrderFollowsTheSimulatedDriveInThePreviewAndTheResultFile)
{
    const FleetModel &fleet = b.fleet();
    // a terminal vehicle's day with three stops well apart, the first well away from the start
    const VehicleSpec *vehicle = nullptr;
    std::vector<StopTruth> stops;
    double dayStart = 0;
    const int today = dayNumber(now);
    for (const VehicleSpec &v : fleet.vehicles()) {
        // Once the stops are filled, the remaining vehicles are passed over, so the first match is
        // kept.
        if (!v.terminal || !stops.empty())
            continue;
        // Looks through the seven days before today, which are already over at the starting clock.
        for (int d = today - 7; d < today && stops.empty(); ++d) {
            const auto day = fleet.day(v.index, d);
            const DayTruth &t = day->truth;
            if (t.stops.size() < 3 || t.drives.empty() || day->events.empty())
                continue;
            const EventRecord &first = day->events.front();
            // More than 5 km between neighbours keeps being at one stop distinct from being at the
            // next, and the start of the day distinct from the first stop.
            const auto far = [](double la1, double lo1, double la2, double lo2) {
                return greatCircleKm(la1, lo1, la2, lo2) > 5;
            };
            bool ok = far(first.Szerokosc, first.Dlugosc, t.stops[0].lat, t.stops[0].lon);
            for (int i = 1; i < 3; ++i)
                ok = ok
                     && far(t.stops[i - 1].lat, t.stops[i - 1].lon, t.stops[i].lat, t.stops[i].lon);
            if (ok) {
                vehicle = &v;
                stops.assign(t.stops.begin(), t.stops.begin() + 3);
                dayStart = t.drives.front().start;
            }
        }
    }
    ASSERT_TRUE(vehicle) << "no terminal vehicle with such a day";
    // The first six digits of a protocol date are yymmdd; they name the order's folder and are
    // part of its key.
    const std::string day = protocolDate(stops[0].start).substr(0, 6);
    const std::string key = std::to_string(vehicle->id) + "-" + day + "-5";
    // File names leave out the day because the folder already gives it; the key used in terminal
    // names and in CommId has all three parts.
    const std::string name = std::to_string(vehicle->id) + "-5";
    // Times are in days, so ten minutes are 10 / 1440, about 0.0069.
    const double tolerance = 10.0 / 1440;

    // what the editor stores before it sends: the preview document and the order's ini
    std::string preview = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ZLECENIE NAZWA=\"Test\">"
                          "<INFO DATA=\""
                          + day + "\" NUMER=\"0005/" + day
                          + "\" UID=\"5\">"
                            "<POJAZD><ID>"
                          + std::to_string(vehicle->id)
                          + "</ID><NAZWA/></POJAZD>"
                            "<KIEROWCA><ID>0</ID><NAZWA/></KIEROWCA><ETAPY LICZBA=\"3\">";
    std::string ini = "[MAIN]\r\nVehicleId=" + std::to_string(vehicle->id) + "\r\n";
    std::string stages = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ZLECENIE>";
    const char *kinds[] = {"ZALADUNEK", "POSTOJ", "ROZLADUNEK"};
    // One loop writes the three documents, so stage n means the same stop in each of them. The
    // planned time is the simulated arrival, which is why the ETA check further down expects no
    // delay.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        preview += "<ETAP ID=\"" + n + "\"><DATA>" + protocolDate(stops[std::size_t(i)].start)
                   + "</DATA><NAZWA>Etap</NAZWA><ADRES>A</ADRES><POZYCJA LAT=\""
                   + realText(stops[std::size_t(i)].lat, 6) + "\" LON=\""
                   + realText(stops[std::size_t(i)].lon, 6) + "\"/></ETAP>";
        ini += "[ETAP" + n + "]\r\nNumber=" + n + "\r\nTolerance=" + realText(tolerance, 6)
               + "\r\n";
        stages += std::string("<") + kinds[i] + " VER=\"1\" DATACZAS=\"\" TYTUL=\"t\"><NRETAPU>" + n
                  + "</NRETAPU></" + kinds[i] + ">";
    }
    // Progress and ETA are stored blank, with order status 1 and no current stage. Whatever else
    // is read back there later was filled in from the simulated drive.
    preview += "</ETAPY><ID_OST_ETAP>3</ID_OST_ETAP></INFO><POSTEP><STATUS ZLECENIE=\"1\" "
               "ETAP=\"\"/><DATA/><AKT_ETAP ID=\"0\" XID=\"0\" AKCJA=\"\"/><WIADOMOSC><DATA/>"
               "<TRESC><![CDATA[]]></TRESC></WIADOMOSC><DANE_GPS><POMIAR/><DATA_GPS/><POZYCJA "
               "LAT=\"0\" LON=\"0\"/><LKM/></DANE_GPS></POSTEP><ETA><AKT_ETAP/><ZLECENIE/></ETA>"
               "</ZLECENIE>";
    stages += "</ZLECENIE>";
    ASSERT_EQ(store("ZleceniaPodglad\\" + day, name + ".xml", preview).status, 200);
    ASSERT_EQ(store("Zlecenia\\" + day, name + ".ini", ini).status, 200);

    // sent an hour before the day's first drive
    now = dayStart - 1.0 / 24;
    const std::string sn = std::to_string(vehicle->sn);
    const std::string t = protocolDate(now);
    // Four uploads, each answered with 200: the stages document of kind 4, a route of kind 11, an
    // attachment of kind 0, and a name outside the terminal form. Whether the terminal took a file
    // shows only in received().
    ASSERT_EQ(toTerminal(sn + "_z" + key + "_00000004_00_" + t + ".xml", stages).status, 200);
    ASSERT_EQ(toTerminal(sn + "_" + key + "-ztr_0000000B_00_" + t + ".bcr", "trasa").status, 200);
    ASSERT_EQ(toTerminal(sn + "_CMR-1" + key + "_00000000_00_" + t + ".jpg", "jpg").status, 200);
    ASSERT_EQ(toTerminal(sn + "_zle_imie.jpg", "x").status, 200);
    const auto files = received(vehicle->sn);
    ASSERT_EQ(files.size(), 3u) << "a name not of the terminal form is not taken";
    EXPECT_EQ(files[0].kind, 4u);
    EXPECT_EQ(files[1].kind, 11u);
    EXPECT_EQ(files[1].extension, ".bcr");
    EXPECT_EQ(files[2].kind, 0u);
    EXPECT_EQ(files[2].base, "CMR-1" + key);
    // Tries the first vehicle without a terminal. Its upload is accepted as a request as well, but
    // the list of received files stays empty.
    for (const VehicleSpec &v : fleet.vehicles())
        if (!v.terminal) {
            ASSERT_EQ(
                    toTerminal(std::to_string(v.sn) + "_z1-" + day + "-1_00000004_00_" + t + ".xml",
                               stages)
                            .status,
                    200);
            EXPECT_TRUE(received(v.sn).empty()) << "a vehicle without a terminal takes nothing";
            break;
        }

    // Has to be worked out here, while "now" is still the time of sending; the loop below moves
    // the clock.
    const double readAt = orderRead(*vehicle, 5, now);
    const double minute = 1.0 / 1440;
    struct Moment
    {
        const char *what;
        double when;
        const char *order, *stage;
        int current;
    };
    // Halfway between leaving the first stop and reaching the second, when the vehicle stands at
    // neither. The ETA check uses this moment again.
    const double between01 = (stops[0].end + stops[1].start) / 2;
    // The order status goes from 1 (taken) over 4 (delivered), 5 (read) and 2 (under way) to 3
    // (finished). The stage status is 0 before arrival, 1 at the stop and 2 after it, and empty
    // while no stage is current. The last row waits half the length of the third stop plus 30
    // minutes: 40 minutes after a stop of 20.
    const Moment moments[] = {
            {"just taken", now + 10 * kSecond, "1", "", 0},
            {"delivered", orderDelivered(*vehicle, 5, now) + kSecond, "4", "", 0},
            {"read", readAt + kSecond, "5", "0", 1},
            {"at the first stop", (stops[0].start + stops[0].end) / 2, "2", "1", 1},
            {"on the way to the second", between01, "2", "0", 2},
            {"at the second", (stops[1].start + stops[1].end) / 2, "2", "1", 2},
            {"at the third", (stops[2].start + stops[2].end) / 2, "2", "1", 3},
            {"the third left", stops[2].end + (stops[2].end - stops[2].start) / 2 + 30 * minute,
             "3", "2", 3},
    };
    for (const Moment &m : moments) {
        // Moving the clock is enough: the following read() builds the document for this moment.
        now = m.when;
        const std::string p = read("ZleceniaPodglad\\" + day, name + ".xml");
        EXPECT_EQ(otAttribute(p, "STATUS", "ZLECENIE"), m.order) << m.what;
        EXPECT_EQ(otAttribute(p, "STATUS", "ETAP"), m.stage) << m.what;
        EXPECT_EQ(otAttribute(p, "AKT_ETAP", "ID"), std::to_string(m.current)) << m.what;
        EXPECT_NE(p.find("<POZYCJA LAT=\"" + realText(stops[0].lat, 6)), std::string::npos)
                << m.what << ": the client's stages are kept";
        const auto gps = fleet.currentEvent(vehicle->index, now);
        ASSERT_TRUE(gps);
        // The GPS date is the time of the vehicle's latest report, which can be earlier than the
        // clock.
        EXPECT_EQ(otText(p, "DATA_GPS"), protocolDate(gps->Czas)) << m.what;
    }

    // the driver's message written at an arrival, when he writes one there
    for (int i = 0; i < 3; ++i) {
        now = (stops[std::size_t(i)].start + stops[std::size_t(i)].end) / 2;
        const std::string p = read("ZleceniaPodglad\\" + day, name + ".xml");
        // Stages are numbered from 1, stops from 0.
        const auto m = arrivalMessage(*vehicle, 5, i + 1);
        const std::string expected = "<TRESC><![CDATA[" + m.value_or("") + "]]></TRESC>";
        // Without a message the text must be blank at the first stop, as nothing came before it.
        // At a later stop it need not be, so nothing is checked there.
        if (m || i == 0) {
            EXPECT_NE(p.find(expected), std::string::npos) << p;
        }
    }

    // the ETA on the way to the second stop: the simulated arrival there
    now = between01;
    // The clock has just gone back from the third stop to the way to the second. The document
    // follows the clock alone, so it shows the earlier state again.
    std::string p = read("ZleceniaPodglad\\" + day, name + ".xml");
    const double eta = std::stod(otText(p, "CZAS"));
    // CZAS is in minutes and the stop times are in days, hence the factor 1440.
    EXPECT_NEAR(eta, (stops[1].start - now) * 1440, 3) << p;
    // otText() looks for the bare tag, so it passes over the STATUS element of the progress part,
    // which carries attributes.
    EXPECT_EQ(otText(p, "STATUS"), "0") << "arriving at the planned time";
    const auto here = fleet.currentEvent(vehicle->index, now);
    // DYSTANS is in kilometres. It is compared with the metres driven from the latest report, not
    // from the clock, to the arrival.
    EXPECT_NEAR(std::stod(otText(p, "DYSTANS")),
                double(fleet.figures(vehicle->index, here->Czas, stops[1].start).distanceM) / 1000,
                2);

    // finished: the scan of the unloading, the result file with the counters
    now = moments[7].when;
    p = read("ZleceniaPodglad\\" + day, name + ".xml");
    // The path matches a PLIK that directly follows the opening ZALACZNIKI tag, so this is the
    // first attachment.
    const std::string scan = otText(p, "ZALACZNIKI><PLIK");
    EXPECT_TRUE(scan.starts_with("skan_")) << p;
    // The scan named in the preview must really be available, under the terminal's serial number
    // as its folder.
    const Answer doc = b.process(request("BinTransPlikTemp", "\r\n<FILE>" + sn + "\\" + scan
                                                                     + "</FILE>\r\n<LOC>1</LOC>"));
    ASSERT_EQ(doc.status, 200);
    // FF D8 are the first two bytes of a JPEG file.
    EXPECT_EQ(doc.body.substr(0, 2), "\xFF\xD8");
    // A name of the right shape for a scan that does not exist must not be answered with a
    // document.
    EXPECT_NE(
            b.process(request("BinTransPlikTemp",
                              "\r\n<FILE>" + sn + "\\skan_000101000000.jpg</FILE>\r\n<LOC>1</LOC>"))
                    .status,
            200);

    // The test never stored this file; it is produced from the simulated drive once the order is
    // finished.
    const std::string result = read("ZleceniaRaporty\\" + day, name + ".ini");
    EXPECT_NE(result.find("CommId=" + key + "\r\n"), std::string::npos) << result;
    // "time;gps time;lat;lon;speed;hex" and the counters of items 19 and 21 in the hex block
    const auto value = [&](int stage, const std::string &k) {
        // All stages use the same keys, so the search for a key starts at the heading of its own
        // section.
        const auto at = result.find("[ETAP" + std::to_string(stage) + "]");
        const auto v = result.find(k + "=", at);
        return result.substr(v + k.size() + 1, result.find("\r\n", v) - v - k.size() - 1);
    };
    const auto counter = [](const std::string &v, int id) -> std::int64_t {
        // The hex block is the part after the last semicolon, two digits to a byte.
        const std::string hex = v.substr(v.rfind(';') + 1);
        std::string bytes;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes.push_back(char(std::stoi(hex.substr(i, 2), nullptr, 16)));
        // The items start at byte 16 and take 5 bytes each: the id, then the value with its
        // highest byte first. 15 00 00 01 F4 is item 21 with the value 500. An id that is not
        // found gives -1.
        for (std::size_t i = 16; i + 4 < bytes.size() + 1; i += 5)
            if (bytes[i] == char(id)) {
                std::int64_t n = 0;
                for (int k = 1; k <= 4; ++k)
                    n = n * 256 + static_cast<unsigned char>(bytes[i + std::size_t(k)]);
                return n;
            }
        return -1;
    };
    for (int s = 1; s <= 3; ++s) {
        EXPECT_FALSE(value(s, "Start").empty()) << s;
        EXPECT_FALSE(value(s, "End").empty()) << s;
        const std::string arrival = value(s, "ActArrival");
        // The first twelve characters are the time of arrival, which may differ from the true
        // start of the stop by up to three minutes.
        EXPECT_NEAR(*parseProtocolDate(arrival.substr(0, 12)), stops[std::size_t(s - 1)].start,
                    3 * minute)
                << s;
    }
    const std::string start = value(1, "Start"), end = value(3, "End");
    // Position 13 skips the first time and its semicolon and reaches the GPS time. The counters
    // belong to that report, so the true distance has to be taken between the GPS times.
    const double startTime = *parseProtocolDate(start.substr(13, 12));
    const double endTime = *parseProtocolDate(end.substr(13, 12));
    // Item 21 counts metres; the difference over the whole order may be off by 1 km.
    EXPECT_NEAR(double(counter(end, 21) - counter(start, 21)),
                double(fleet.figures(vehicle->index, startTime, endTime).distanceM), 1000);
    EXPECT_GT(counter(end, 19), counter(start, 19)) << "fuel used on the way";
}
