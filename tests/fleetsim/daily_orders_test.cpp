// The emulator's state of daily orders (Zlec24StanAkt) over requests written by hand: areas
// placed around a van's simulated stops, an order through them exported as table kind 10, and
// the arrivals, skipped points, distances and the minutes still to drive against the simulated
// day; the date window and its errors.
#include "FleetsimTestSupport.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace fleetsim;

namespace {

// Sends hand-written areas and orders to the backend and compares the order states it answers with
// the simulated day. The fixture logs in, and its helpers write the request text; blocks and
// joined then take the answer apart, first into orders and then into their points. Areas are
// registered around real stops of a van, and the order refers to them by name alone. The expected
// arrivals and distances are worked out again here from the day's events and drives, so both sides
// rest on the same simulation. Times are days with a fraction, which makes kMin one minute.
constexpr double kMin = 1.0 / 1440;

struct Box
{
    double lat = 0, lon = 0;
    // The half sizes are the ones area() sends to the server. If only one of the two places
    // changes, the arrivals expected here and those answered come from different rectangles.
    bool holds(const EventRecord &e) const
    {
        return std::abs(e.Szerokosc - lat) <= 0.0027 && std::abs(e.Dlugosc - lon) <= 0.0042;
    }
};

// Each test gets a new fixture object and so a backend of its own, which keeps the areas and
// orders of one test out of the answers of another.
struct Zlec24StanFleetsim : ::testing::Test
{
    Backend b{fstest::options(6)};
    std::string session;
    void SetUp() override
    {
        ASSERT_TRUE(b.init());
        session = fstest::login(b);
        ASSERT_FALSE(session.empty());
    }
    // The line break stands before each tag, not after it, so the lines passed in have to begin
    // with their own.
    std::string request(const std::string &command, const std::string &lines)
    {
        return "\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>" + command + "</ROZKAZ>" + lines;
    }
    // a rectangle of about 300 m each way around the place
    void area(const std::string &name, const Box &box)
    {
        // Each area goes out with the same ID and with 0 as IDSRV, so the name is what tells them
        // apart in these tests. Six decimals keep the half sizes of 0.0027 and 0.0042 degrees
        // exact enough.
        const Answer a = b.process(request(
                "SynchronizacjaObszaru2",
                "\r\n<OBSZAR>\r\n\t<ID>1</ID>\r\n\t<IDSRV>0</IDSRV>\r\n\t<NZ>" + name
                        + "</NZ>\r\n\t<X1>" + realText(box.lon - 0.0042, 6) + "</X1>\r\n\t<Y1>"
                        + realText(box.lat - 0.0027, 6) + "</Y1>\r\n\t<X2>"
                        + realText(box.lon + 0.0042, 6) + "</X2>\r\n\t<Y2>"
                        + realText(box.lat + 0.0027, 6) + "</Y2>\r\n</OBSZAR>"));
        ASSERT_EQ(a.status, 200);
    }
    struct Point
    {
        std::string area;
        std::string arrival; // "hh:mm:ss" or empty
        bool fulfilment = false;
        int km = 0;
    };
    // the order's block as the client's table writes it
    static std::string order(int sn, const std::string &day, const std::string &number,
                             const std::vector<Point> &points)
    {
        std::string t = "\r\n<RK>\r\n\t<SN>" + std::to_string(sn) + "</SN>\r\n\t<DATA>" + day
                        + " 06:00:00</DATA>\r\n\t<XDATA></XDATA>\r\n\t<XID>-1</XID>\r\n\t"
                          "<XMODDATA>2026-03-01 10:00:00</XMODDATA>\r\n\t<NAZWA>"
                        + number
                        + "</NAZWA>\r\n\t<S_NTR>Trasa</S_NTR>\r\n\t<S_NKR>Jan Nowak</S_NKR>\r\n\t"
                          "<S_TEL>600100200</S_TEL>\r\n\t<S_NCP></S_NCP>\r\n\t<S_OPS>opis</S_OPS>"
                          "\r\n\t<I_GCK>0</I_GCK>\r\n\t<I_GNC>0</I_GNC>\r\n\t<I_CLR>7512878</I_CLR>"
                          "\r\n\t<D_UTW>"
                        + day + " 06:00:00</D_UTW>";
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The tags carry a two-digit index: the first point writes S_PA00 and the eleventh
            // S_PA10.
            const std::string ii = (i < 10 ? "0" : "") + std::to_string(i);
            const Point &p = points[i];
            // Only the time of day counts here, so it is put on 1899-12-30, day zero of this way
            // of counting dates. A point without a planned arrival leaves the field empty.
            const std::string at = p.arrival.empty() ? "" : "1899-12-30 " + p.arrival;
            t += "\r\n\t<S_PA" + ii + ">" + p.area + "</S_PA" + ii + ">\r\n\t<D_PB" + ii + ">" + at
                 + "</D_PB" + ii + ">\r\n\t<D_PC" + ii + "></D_PC" + ii + ">\r\n\t<I_PD" + ii + ">"
                 + (p.fulfilment ? "1" : "0") + "</I_PD" + ii + ">\r\n\t<I_PE" + ii + ">"
                 + std::to_string(p.km) + "</I_PE" + ii + ">\r\n\t<S_PF" + ii + "></S_PF" + ii
                 + ">";
        }
        t += "\r\n\t<S_LD00>paleta|10|200</S_LD00>\r\n</RK>";
        return t;
    }
    Answer states(const std::string &lines) { return b.process(request("Zlec24StanAkt", lines)); }
};

// Copies each line into a string of its own, so the result stays valid whatever happens to the
// body it was cut from.
std::vector<std::vector<std::string>> blocks(const std::string &body, const std::string &tag)
{
    std::vector<std::vector<std::string>> out;
    for (const auto &blk : blocksOf(body, tag)) {
        std::vector<std::string> lines;
        for (std::string_view l : blk)
            lines.emplace_back(l);
        out.push_back(std::move(lines));
    }
    return out;
}

// Puts the line ends back, so that one block can be searched by tag or passed to blocks again for
// the blocks nested in it.
std::string joined(const std::vector<std::string> &lines)
{
    std::string t;
    for (const std::string &l : lines)
        t += l + "\r\n";
    return t;
}

} // namespace

TEST_F(Zlec24StanFleetsim, ArrivalsSkippedPointsAndDistancesFollowTheSimulatedDay)
{
    // a van with three customer stops on Monday 2026-03-09 (the clock stands on Tuesday)
    const int day = dayNumber(dateTimeFrom(2026, 3, 9));
    const VehicleSpec *van = nullptr;
    std::vector<StopTruth> stops;
    for (const VehicleSpec &v : b.fleet().vehicles()) {
        // The list is shared by all rounds of the loop and has to start empty for each vehicle.
        // After the break it still holds the stops of the chosen van, which the rest of the test
        // uses.
        stops.clear();
        // Stops of ten minutes or less are left out.
        for (const StopTruth &s : b.fleet().truth(v.index, day).stops)
            if (s.kind == StopKind::Customer && s.end - s.start > 10 * kMin)
                stops.push_back(s);
        if (v.kind == VehicleKind::Van && stops.size() >= 2) {
            van = &v;
            break;
        }
    }
    ASSERT_NE(van, nullptr);
    const Box first{stops[0].lat, stops[0].lon}, second{stops[1].lat, stops[1].lon};
    // a place the van does not visit that day: 0.5 degree north of its first stop
    const Box away{stops[0].lat + 0.5, stops[0].lon};
    area("Klient A", first);
    area("Klient B", second);
    area("Daleko", away);
    const Answer e = b.process(
            request("EksportujNaSerwer", "\r\n<TYP>10</TYP>"
                                                 + order(van->sn, "2026-03-09", "00001/2026",
                                                         {{"Klient A", "08:00:00", false, 0},
                                                          {"Daleko", "", false, 40},
                                                          {"Klient B", "12:30:00", true, 25},
                                                          {"Nieznany", "", false, 5},
                                                          {"Daleko", "18:00:00", false, 60}})));
    ASSERT_EQ(e.status, 200);

    const Answer a = states("\r\n<DOD>260309000000</DOD>\r\n<DDO>260309235959</DDO>");
    ASSERT_EQ(a.status, 200);
    const auto orders = blocks(a.body, "Z24");
    ASSERT_EQ(orders.size(), 1u);
    const std::string text = joined(orders[0]);
    EXPECT_EQ(fstest::value(text, "SN"), std::to_string(van->sn));
    EXPECT_EQ(fstest::value(text, "NZ"), "00001/2026");
    EXPECT_EQ(fstest::value(text, "DT"), "260309060000");
    EXPECT_EQ(fstest::value(text, "TR"), "Trasa");
    EXPECT_EQ(fstest::value(text, "KIER"), "Jan Nowak");
    EXPECT_EQ(fstest::value(text, "LAD"), "paleta|10|200");
    EXPECT_EQ(fstest::value(text, "POJ"), toCp1250(van->name));
    // This is the third point, the last one the van reached; two more still lie ahead, so the
    // order is not finished.
    EXPECT_EQ(fstest::value(text, "OL"), "Klient B");
    EXPECT_EQ(fstest::value(text, "ZAK"), "0");
    EXPECT_FALSE(fstest::value(text, "MOD").empty());
    const auto points = blocks(text, "PKT");
    ASSERT_EQ(points.size(), 5u);

    // the truth: the first simulated event in each box after the previous arrival, once the van
    // has left the previous box; the kilometres driven in between
    const auto events = b.fleet().day(van->index, day)->events;
    // Walks the events once with a single index: past those before the given time, then past the
    // unbroken run still inside the box being left, then on to the first one inside the wanted
    // box. Without the middle step, overlapping boxes would give an arrival while the van still
    // stands at the previous point. No event in the box gives an empty result.
    auto arrival = [&](const Box &box, double after, const Box *left) -> std::optional<double> {
        std::size_t j = 0;
        while (j < events.size() && events[j].Czas < after)
            ++j;
        if (left)
            while (j < events.size() && left->holds(events[j]))
                ++j;
        for (; j < events.size(); ++j)
            if (box.holds(events[j]))
                return events[j].Czas;
        return std::nullopt;
    };
    // The bare day number is midnight, so the search for the first arrival covers the whole day.
    const auto pa = arrival(first, day, nullptr);
    ASSERT_TRUE(pa);
    const auto pb = arrival(second, *pa, &first);
    ASSERT_TRUE(pb);
    // the arrivals are those of the stops, at most the last minutes of the drive before them
    EXPECT_LE(*pa, stops[0].start + 1e-6);
    // The box reaches some 300 m out from the stop, so the van can enter it shortly before the
    // stop begins.
    EXPECT_GT(*pa, stops[0].start - 10 * kMin);
    EXPECT_LE(*pb, stops[1].start + 1e-6);
    EXPECT_GT(*pb, stops[1].start - 10 * kMin);
    // the drives that begin between the arrivals, as the simulation planned them
    auto driven = [&](double from, double to) {
        // A drive counts whole by its start, and the end of the span is left out, so a drive
        // starting exactly at an arrival belongs to the next leg and not to both.
        std::int64_t m = 0;
        for (const DriveTruth &d : b.fleet().truth(van->index, day).drives)
            if (d.start >= from && d.start < to)
                m += d.distanceM;
        return double(m) / 1000;
    };

    auto field = [&](std::size_t i, const char *tag) {
        return fstest::value(joined(points[i]), tag);
    };
    EXPECT_EQ(field(0, "OB"), "Klient A");
    EXPECT_EQ(field(0, "PB"), protocolDate(*pa));
    // The planned time of day is answered on the order's own date: 08:00:00 becomes 2026-03-09
    // 08:00:00.
    EXPECT_EQ(field(0, "TI"), "260309080000");
    EXPECT_EQ(field(0, "OM"), "0");
    EXPECT_NEAR(std::stoi(field(0, "DS")), driven(day, *pa), 1.0);
    EXPECT_EQ(field(0, "TS"), "0");
    // passed over: a later point was reached
    EXPECT_EQ(field(1, "PB"), "");
    EXPECT_EQ(field(1, "OM"), "1");
    EXPECT_EQ(field(1, "TI"), "");
    EXPECT_EQ(field(1, "DP"), "40");
    EXPECT_EQ(field(2, "PB"), protocolDate(*pb));
    EXPECT_EQ(field(2, "P1"), "1");
    EXPECT_EQ(field(0, "P1"), "0");
    // The leg runs from the arrival at the first point, since the one passed over has no arrival
    // to measure from.
    EXPECT_NEAR(std::stoi(field(2, "DS")), driven(*pa, *pb), 1.0);
    // ahead: no area of that name, then one far away along the roads
    EXPECT_EQ(field(3, "OM"), "0");
    EXPECT_EQ(field(3, "DS"), "0");
    // The same area was passed over as the second point, yet here it is still ahead: the state
    // belongs to the place in the order, not to the area.
    EXPECT_EQ(field(4, "PB"), "");
    EXPECT_EQ(field(4, "OM"), "0");
    const int km = std::stoi(field(4, "DS"));
    // along the roads: at least the straight line from the van's last place of the day
    const GeoPoint last{events.back().Szerokosc, events.back().Dlugosc};
    // The answer is in whole kilometres, so one is added before comparing. Half a degree of
    // latitude is about 55 km, which puts the upper bound below at roughly 170 km.
    EXPECT_GE(km + 1, metresBetween(last, {away.lat, away.lon}) / 1000);
    EXPECT_LT(km, 3 * metresBetween(last, {away.lat, away.lon}) / 1000 + 5);
    const int minutes = std::stoi(field(4, "TS"));
    // At a base speed of 60 km/h, 80 km would give 80 minutes.
    EXPECT_NEAR(minutes, km * 60.0 / van->baseSpeedKmh, 1.0);
}

TEST_F(Zlec24StanFleetsim, TheWindowOnTheOrdersDayAndItsErrors)
{
    const VehicleSpec &v = b.fleet().vehicles().front();
    std::string all;
    // Each order takes its date as its number, so the answered numbers show directly which days
    // passed the window.
    for (const char *d : {"2026-03-05", "2026-03-09", "2026-03-11"})
        all += order(v.sn, d, d, {{"Nigdzie", "", false, 0}});
    ASSERT_EQ(b.process(request("EksportujNaSerwer", "\r\n<TYP>10</TYP>" + all)).status, 200);

    struct Case
    {
        std::string lines;
        int status;
        std::vector<std::string> numbers;
    };
    // The orders are dated 06:00, so a window opening at 07:00 on the same day finds nothing: the
    // time counts as well as the date. Either end may be missing and then sets no limit. The last
    // unreadable date has month 13 and day 99.
    const Case cases[] = {
            {"", 200, {"2026-03-05", "2026-03-09", "2026-03-11"}},
            {"\r\n<DOD>260306000000</DOD>", 200, {"2026-03-09", "2026-03-11"}},
            {"\r\n<DDO>260309235959</DDO>", 200, {"2026-03-05", "2026-03-09"}},
            {"\r\n<DOD>260309000000</DOD>\r\n<DDO>260309235959</DDO>", 200, {"2026-03-09"}},
            {"\r\n<DOD>260309070000</DOD>\r\n<DDO>260309235959</DDO>", 200, {}},
            // the window upside down, and a date that does not read
            {"\r\n<DOD>260310000000</DOD>\r\n<DDO>260309000000</DDO>", 207, {}},
            {"\r\n<DOD>26031x000000</DOD>", 207, {}},
            {"\r\n<DDO>261399000000</DDO>", 207, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        const Answer a = states(c.lines);
        EXPECT_EQ(a.status, c.status);
        if (c.status != 200)
            continue;
        std::vector<std::string> numbers;
        for (const auto &o : blocks(a.body, "Z24"))
            numbers.push_back(fstest::value(joined(o), "NZ"));
        // Comparing lists and not sets also fixes the order of the answer, earliest day first.
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST_F(Zlec24StanFleetsim, AnUnknownVehicleIsLeftOutAndAnOrderWithoutPoints)
{
    const VehicleSpec &v = b.fleet().vehicles().front();
    // Both orders go in one export, and the export as a whole must succeed although one names a
    // vehicle the fleet does not have.
    ASSERT_EQ(b.process(request("EksportujNaSerwer",
                                "\r\n<TYP>10</TYP>" + order(v.sn, "2026-03-09", "A", {})
                                        + order(999999, "2026-03-09", "B", {})))
                      .status,
              200);
    const Answer a = states("");
    ASSERT_EQ(a.status, 200);
    const auto orders = blocks(a.body, "Z24");
    ASSERT_EQ(orders.size(), 1u);
    const std::string text = joined(orders[0]);
    EXPECT_EQ(fstest::value(text, "NZ"), "A");
    // an order without points: an empty target line and no point blocks, not finished
    EXPECT_EQ(fstest::value(text, "OL"), "");
    EXPECT_EQ(fstest::value(text, "ZAK"), "0");
    EXPECT_TRUE(blocks(text, "PKT").empty());
}
