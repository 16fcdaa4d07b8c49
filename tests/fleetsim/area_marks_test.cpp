// The marks the emulator puts into the answered events: the account's areas holding a position
// (rectangles, polygons, address areas, the validity date, four ids in id order), the change bits
// against the event before, corridors and toll roads, the grid answering as the plain scan, and
// the event stream carrying the marks of the areas the client sent.
#include "FleetsimTestSupport.h"

#include "fleetsim/AreaMarks.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Tables.h"
#include "fleetsim/Towns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

using namespace fleetsim;

namespace {

using Ids = std::array<std::int32_t, 4>;

// An OBSZAR block's field lines as the client sends them.
std::vector<std::string> areaLines(std::int32_t id, const std::vector<std::string> &fields)
{
    // The same number goes into ID and IDSRV, so a test's expected ids hold whichever of the two
    // the marker reads. The name line is filler for these tests.
    std::vector<std::string> l = {"\t<ID>" + std::to_string(id) + "</ID>",
                                  "\t<IDSRV>" + std::to_string(id) + "</IDSRV>",
                                  "\t<NZ>Obszar " + std::to_string(id) + "</NZ>"};
    for (const std::string &f : fields)
        l.push_back("\t" + f);
    return l;
}

// Gives one rectangle as four tags in a single string, joined by the \x01 byte, so that a shape
// stays one entry in an area's field list until split() takes it apart. X is the longitude and Y
// the latitude, in degrees. The corners are written in the order given and are not sorted, which
// lets a test pass them the other way round.
std::string rect(double x1, double y1, double x2, double y2)
{
    // A hex escape in a literal runs on for as long as hex digits follow. The "<" after \x01 ends
    // it here, while a digit or a letter from a to f in that place would become part of the
    // escape.
    return "<X1>" + realText(x1, 6) + "</X1>\x01<Y1>" + realText(y1, 6) + "</Y1>\x01<X2>"
           + realText(x2, 6) + "</X2>\x01<Y2>" + realText(y2, 6) + "</Y2>";
}

// Cuts a string at the \x01 bytes that rect() puts in. A string without one comes back whole as a
// single piece, so polygon corners, address areas and dates pass through unchanged, and an empty
// string gives one empty piece.
std::vector<std::string> split(const std::string &s)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (true) {
        const auto c = s.find('\x01', at);
        out.push_back(s.substr(at, c == std::string::npos ? std::string::npos : c - at));
        if (c == std::string::npos)
            return out;
        at = c + 1;
    }
}

// One polygon corner as whole millionths of a degree, longitude first: ww(18.2, 51.1) gives
// <WW>18200000,51100000</WW>. Rounding matters because 18.2 * 1e6 need not come out as an exact
// integer in a double, and plain truncation could lose a millionth.
std::string ww(double lon, double lat)
{
    return "<WW>" + std::to_string(std::lround(lon * 1e6)) + ","
           + std::to_string(std::lround(lat * 1e6)) + "</WW>";
}

// Builds account tables that hold nothing but the given areas. The id becomes the key of the table
// as well as the id in the lines, so an id given twice would keep only its last entry.
AccountTables
tablesWith(const std::vector<std::pair<std::int32_t, std::vector<std::string>>> &areas)
{
    AccountTables t;
    for (const auto &[id, fields] : areas) {
        std::vector<std::string> f;
        for (const std::string &field : fields)
            for (const std::string &piece : split(field))
                f.push_back(piece);
        t.areas[id] = areaLines(id, f);
    }
    return t;
}

// A corridor record of table kind 12: start, route points and end in millionths of a degree.
StoredRecord corridorRecord(std::int32_t xid, int width,
                            const std::vector<std::pair<double, double>> &lonLat)
{
    // The list must not be empty, as its first and last points are read without a check. A list of
    // one point writes the same position as start and end, with no route points between them,
    // which is how the tests make a circle.
    StoredRecord r;
    r.xid = xid;
    r.lines = {"\t<XID>" + std::to_string(xid) + "</XID>", "\t<NAZWA>Korytarz</NAZWA>",
               "\t<I_ML>" + std::to_string(width) + "</I_ML>"};
    auto micro = [](double v) {
        return std::to_string(std::lround(v * 1e6));
    };
    r.lines.push_back("\t<I_PPO>" + micro(lonLat.front().first) + "</I_PPO>");
    r.lines.push_back("\t<I_PPA>" + micro(lonLat.front().second) + "</I_PPA>");
    // Only the points between the first and the last are numbered, from 0000. With four points, i
    // takes 1 and 2 and writes I_O0000/I_A0000 and I_O0001/I_A0001. Comparing i + 1 with the size
    // avoids subtracting from an unsigned size.
    for (std::size_t i = 1; i + 1 < lonLat.size(); ++i) {
        char pos[24];
        std::snprintf(pos, sizeof pos, "%04zu", i - 1);
        r.lines.push_back("\t<I_O" + std::string(pos) + ">" + micro(lonLat[i].first) + "</I_O" + pos
                          + ">");
        r.lines.push_back("\t<I_A" + std::string(pos) + ">" + micro(lonLat[i].second) + "</I_A"
                          + pos + ">");
    }
    r.lines.push_back("\t<I_KKO>" + micro(lonLat.back().first) + "</I_KKO>");
    r.lines.push_back("\t<I_KKA>" + micro(lonLat.back().second) + "</I_KKA>");
    return r;
}

// Looks a town up by its exact UTF-8 name. It returns -1 when there is none, so a caller has to
// check the result before casting it to an unsigned index.
int townIndex(const char *name)
{
    for (std::size_t i = 0; i < towns().size(); ++i)
        if (std::string(towns()[i].name) == name)
            return static_cast<int>(i);
    return -1;
}

// Times are counted in days with the time of day as the fraction, so kNoon + 0.5 is the following
// midnight.
const double kNoon = dateTimeFrom(2026, 3, 9, 12, 0, 0);

} // namespace

// Each case asks both areasAt() and areasAtLinear(), so the expected ids are checked in the fast
// lookup and in the plain one.
TEST(AreaMarks, ShapesHoldThePositionsTheyCover)
{
    const int poznan = townIndex("Poznań");
    ASSERT_GE(poznan, 0);
    const Town &pz = towns()[static_cast<std::size_t>(poznan)];
    const double r = townZoneRadiusKm(poznan);
    // The source text is UTF-8, while the town in an address area is compared in cp1250, so the
    // name is converted before it goes into the WA lines.
    const std::string poznanCp = toCp1250("Poznań");
    const AreaMarker m = AreaMarker::fromTables(tablesWith({
            // corners given the other way round
            {10, {rect(17.2, 52.5, 17.0, 52.3)}},
            // an L: the notch at the upper right is outside
            {20,
             {ww(18.0, 51.0), ww(18.2, 51.0), ww(18.2, 51.1), ww(18.1, 51.1), ww(18.1, 51.2),
              ww(18.0, 51.2)}},
            // two corners are no polygon, whatever the rectangle says
            {30, {rect(19.0, 50.0, 19.2, 50.2), ww(19.0, 50.0), ww(19.2, 50.2)}},
            {40, {"<WA>Polska||||</WA>"}},
            {50, {"<WA>Polska|wielkopolskie|Poznań|" + poznanCp + "|</WA>"}},
            {60,
             {"<WA>Polska|wielkopolskie|||</WA>", "<WA>Polska||poznański||</WA>",
              "<WA>Polska|||" + poznanCp + "|Półwiejska</WA>"}},
            {70, {rect(21.0, 52.0, 21.1, 52.1), "<DW>2026-03-09 00:00:00</DW>"}},
            {80, {rect(21.0, 52.0, 21.1, 52.1), "<DW>2026-03-09 12:00:00</DW>"}},
    }));
    // area 30 and the address area of levels that never match are left out
    std::vector<std::int32_t> kept;
    for (const MarkArea &a : m.areas())
        kept.push_back(a.id);
    EXPECT_EQ(kept, (std::vector<std::int32_t>{10, 20, 40, 50, 70, 80}));

    // The home flag says whether the position lies in the home country. It decides about the
    // country area 40 but not about drawn shapes: the same point in the L's stem gives {20, 40} at
    // home and {20} abroad. Free slots of the expected ids are 0.
    struct Case
    {
        const char *what;
        double lat, lon, when;
        bool home;
        Ids expected;
    };
    // One kilometre as degrees of latitude, about 0.009. The zone cases move only north from the
    // town's centre, so no correction for the length of a degree of longitude is needed: 0.3 km
    // short of the radius is inside, 0.3 km past it is outside.
    const double kmLat = 1 / 111.2;
    // Areas 70 and 80 share one rectangle and differ only in the validity. A date at 00:00:00
    // holds for its whole day: noon + 0.45 is 22:48 and still inside, noon + 0.5 is midnight and
    // out. A date with a time, as in area 80, ends at that moment: noon itself counts, one second
    // later does not.
    const Case cases[] = {
            {"inside the rectangle drawn backwards", 52.4, 17.1, kNoon, true, {10, 40, 0, 0}},
            {"on its corner", 52.5, 17.2, kNoon, true, {10, 40, 0, 0}},
            {"beside it", 52.4, 17.25, kNoon, true, {40, 0, 0, 0}},
            {"in the L's foot", 51.05, 18.15, kNoon, true, {20, 40, 0, 0}},
            {"in the L's stem", 51.15, 18.05, kNoon, true, {20, 40, 0, 0}},
            {"in the L's notch (inside its box)", 51.15, 18.15, kNoon, true, {40, 0, 0, 0}},
            {"abroad: the country does not hold it", 51.15, 18.05, kNoon, false, {20, 0, 0, 0}},
            {"in Poznań's zone", pz.lat + (r - 0.3) * kmLat, pz.lon, kNoon, true, {40, 50, 0, 0}},
            {"past Poznań's zone", pz.lat + (r + 0.3) * kmLat, pz.lon, kNoon, true, {40, 0, 0, 0}},
            {"on the last day of a validity date",
             52.05,
             21.05,
             kNoon + 0.45,
             true,
             {40, 70, 0, 0}},
            {"the day after it", 52.05, 21.05, kNoon + 0.5, true, {40, 0, 0, 0}},
            {"at a validity moment", 52.05, 21.05, kNoon, true, {40, 70, 80, 0}},
            {"a second past it", 52.05, 21.05, kNoon + kSecond, true, {40, 70, 0, 0}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(m.areasAt(c.lat, c.lon, c.when, c.home), c.expected) << c.what;
        EXPECT_EQ(m.areasAtLinear(c.lat, c.lon, c.when, c.home), c.expected) << c.what;
    }
}

// All six rectangles hold the point, but an event has room for four ids, so 55 and 90 have to fall
// out.
TEST(AreaMarks, TheFourSmallestIdsInOrder)
{
    std::vector<std::pair<std::int32_t, std::vector<std::string>>> areas;
    // The ids are given out of order and the western edge moves with the id, to 19.91 for 90 and
    // 19.993 for 7. An answer sorted by position or by order of insertion would therefore differ
    // from one sorted by id.
    for (std::int32_t id : {90, 31, 7, 55, 12, 8})
        areas.push_back({id, {rect(20.0 - id * 0.001, 50.0, 20.1, 50.1)}});
    const AreaMarker m = AreaMarker::fromTables(tablesWith(areas));
    EXPECT_EQ(m.areasAt(50.05, 20.05, kNoon, true), (Ids{7, 8, 12, 31}));
}

TEST(AreaMarks, CorridorsByTheirWidthTheSmallestXidFirst)
{
    AccountTables t;
    // east along 52.0 N from 19.0 E to 19.2 E, then north to 52.1 N; 200 m wide
    t.kinds[12][5]
            = corridorRecord(5, 200, {{19.0, 52.0}, {19.1, 52.0}, {19.2, 52.0}, {19.2, 52.1}});
    // a single point, 500 m around it, overlapping the first one's bend
    t.kinds[12][3] = corridorRecord(3, 500, {{19.2, 52.1}});
    const AreaMarker m = AreaMarker::fromTables(t);
    ASSERT_EQ(m.corridors().size(), 2u);
    // A hundred metres as degrees of latitude. Along a parallel the same distance takes more
    // degrees, so the case before the corridor's start divides by 0.6157, the cosine of 52
    // degrees.
    const double m100 = 100 / 111200.0;
    struct Case
    {
        const char *what;
        double lat, lon;
        std::int32_t expected;
    };
    // The width counts to either side of the line: with 200, a point 190 m away is on the corridor
    // and one 210 m away is off it. The ends are round, so 190 m before the start still counts.
    // 400 m past the end, corridor 5 is out of reach and only the 500 m around point 3 hold the
    // position. 0 means no corridor.
    const Case cases[] = {
            {"on the line", 52.0, 19.05, 5},
            {"190 m beside it", 52.0 + 1.9 * m100, 19.15, 5},
            {"210 m beside it", 52.0 + 2.1 * m100, 19.15, 0},
            {"190 m before its start", 52.0, 19.0 - 1.9 * m100 / 0.6157, 5},
            {"past its end, inside the point's circle", 52.1 + 4 * m100, 19.2, 3},
            {"on both: the smaller XID", 52.1, 19.2, 3},
            {"far away", 50.0, 19.1, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(m.corridorAt(c.lat, c.lon), c.expected) << c.what;
        EXPECT_EQ(m.corridorAtLinear(c.lat, c.lon), c.expected) << c.what;
    }
}

// A corridor the client sent as a new record keeps its local id (0 or below) in its XID line;
// the server's id is the one the store gave it, and the one the events carry.
TEST(AreaMarks, ACorridorSentAsNewIsMarkedWithTheServersId)
{
    AccountTables t;
    // Besides the local ids -1 and 0, a positive number that differs from the store's id is tried,
    // which shows that the XID line is not used even when it looks like a valid id.
    for (const std::int32_t local : {-1, 0, 44}) {
        SCOPED_TRACE(local);
        StoredRecord r = corridorRecord(7, 200, {{19.0, 52.0}, {19.1, 52.0}});
        // corridorRecord() puts the XID line first, so front() is that line. The record's own xid
        // and its key in the table stay 7.
        r.lines.front() = "\t<XID>" + std::to_string(local) + "</XID>";
        t.kinds[12].clear();
        t.kinds[12][7] = r;
        const AreaMarker m = AreaMarker::fromTables(t);
        ASSERT_EQ(m.corridors().size(), 1u);
        EXPECT_EQ(m.corridors().front().xid, 7);
        EXPECT_EQ(m.corridorAt(52.0, 19.05), 7);
    }
}

// The change bits tell that something differs from the event before, not that the vehicle is
// inside something. The six events go through entering, staying and leaving for both the area and
// the corridor.
TEST(AreaMarks, ChangeBitsAgainstThePreviousEvent)
{
    // The corridor runs north along 18.05 E and reaches 300 m to each side, through the area and
    // out of it at both ends. At 18.08 E a position is about 2 km away from it, but still inside
    // the area.
    AccountTables t = tablesWith({{4, {rect(18.0, 50.0, 18.1, 50.1)}}});
    t.kinds[12][9] = corridorRecord(9, 300, {{18.05, 49.9}, {18.05, 50.2}});
    const AreaMarker m = AreaMarker::fromTables(t);
    // Each event starts with wrong marks: both change bits set and the ids 1004 and 5004, which no
    // area here has. mark() has to replace them and must leave the HomeCountry bit alone. A toll
    // road comes in as a negative id that the simulation set, and it stays where no corridor holds
    // the position.
    auto event = [](double lat, double lon, std::int32_t toll = 0) {
        EventRecord e;
        e.Czas = kNoon;
        e.Szerokosc = lat;
        e.Dlugosc = lon;
        e.Flagi1 = flag1::HomeCountry | flag1::AreaChange | flag1::Corridor; // stale marks
        e.IdKorytarza = toll;
        e.Obszar = {1004, 5004, 0, 0};
        return e;
    };
    std::vector<EventRecord> ev = {
            event(49.95, 18.05),          // on the corridor, outside the area
            event(50.05, 18.05),          // into the area, still on the corridor
            event(50.05, 18.08),          // inside, off the corridor
            event(50.05, 18.09, -100002), // on a toll road the simulation marked
            event(50.2, 18.5, -100002),   // out of the area, still on the toll road
            event(50.2, 18.5),            // off it
    };
    PositionMarks previous; // the event before stood nowhere
    // mark() rewrites the events in place and carries the last event's marks out through previous,
    // so a following batch can go on from there. Since previous starts empty, the first event, on
    // corridor 9, counts as a change.
    m.mark(ev, previous);
    struct Expect
    {
        std::int32_t area, corridor;
        bool areaBit, corridorBit;
    };
    // In the second row corridor 9 is still there but its bit is clear, as the first event was on
    // it too. In the fifth the toll road stays while the area goes from 4 to 0, so only the area
    // bit is set.
    const Expect expected[]
            = {{0, 9, false, true},       {4, 9, true, false},       {4, 0, false, true},
               {4, -100002, false, true}, {0, -100002, true, false}, {0, 0, false, true}};
    for (std::size_t i = 0; i < ev.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ev[i].Obszar, (Ids{expected[i].area, 0, 0, 0}));
        EXPECT_EQ(ev[i].IdKorytarza, expected[i].corridor);
        EXPECT_EQ((ev[i].Flagi1 & flag1::AreaChange) != 0, expected[i].areaBit);
        EXPECT_EQ((ev[i].Flagi1 & flag1::Corridor) != 0, expected[i].corridorBit);
        EXPECT_TRUE(ev[i].Flagi1 & flag1::HomeCountry);
    }
    EXPECT_EQ(previous.corridor, 0);
}

// Compares the two lookups on random shapes instead of fixed answers, so any point where the
// grid's cells lose or add an area or a corridor shows up as a difference.
TEST(AreaMarks, TheGridAnswersAsThePlainScan)
{
    // The fixed seed makes a failure repeat. The values drawn depend on the order of the calls
    // below, so a draw added or moved changes all shapes and points after it.
    std::mt19937 rnd(20260309);
    std::uniform_real_distribution<double> lon(14.5, 23.5), lat(49.5, 54.5), size(0.0005, 0.08),
            u(0, 1);
    std::vector<std::pair<std::int32_t, std::vector<std::string>>> areas;
    for (std::int32_t id = 1; id <= 3000; ++id) {
        const double x = lon(rnd), y = lat(rnd), s = size(rnd);
        std::vector<std::string> f;
        // About four in ten areas are rectangles, five in ten polygons and the rest address areas
        // of towns. The last two ids are rectangles over the whole range of the points.
        const double kind = u(rnd);
        if (id >= 2999) {
            f.push_back(rect(14, 49, 24, 55)); // too large for the cells
        } else if (kind < 0.4) {
            f.push_back(rect(x + s, y - s, x - s, y + s));
        } else if (kind < 0.9) {
            // Gives 3 to 24 corners. They go round the centre by rising angle at 0.3 to 1 times
            // the size, so many polygons have notches where the bounding box holds a point and the
            // shape does not. The factor 1.6 roughly makes up for the shorter degree of longitude
            // at these latitudes.
            const int n = 3 + static_cast<int>(u(rnd) * 22);
            for (int k = 0; k < n; ++k) {
                const double a = 6.2831853 * k / n, rr = s * (0.3 + 0.7 * u(rnd));
                f.push_back(ww(x + rr * std::cos(a) * 1.6, y + rr * std::sin(a)));
            }
        } else {
            const Town &t = towns()[static_cast<std::size_t>(id) % towns().size()];
            f.push_back("<WA>Polska|||" + toCp1250(t.name) + "|</WA>");
        }
        // About a tenth of the areas end with 9 March, and the times asked below run from noon on
        // the 8th to noon on the 10th, so points fall on both sides of that end.
        if (u(rnd) < 0.1)
            f.push_back("<DW>2026-03-09 00:00:00</DW>");
        areas.push_back({id, f});
    }
    AccountTables t = tablesWith(areas);
    // The corridors wander in steps of up to 0.1 degrees of longitude and 0.05 of latitude. They
    // have 1 to 30 points, so the single-point circle is among them.
    for (std::int32_t xid = 1; xid <= 200; ++xid) {
        std::vector<std::pair<double, double>> pts;
        double x = lon(rnd), y = lat(rnd);
        const int n = 1 + static_cast<int>(u(rnd) * 30);
        for (int k = 0; k < n; ++k) {
            pts.push_back({x, y});
            x += (u(rnd) - 0.5) * 0.2;
            y += (u(rnd) - 0.5) * 0.1;
        }
        t.kinds[12][xid] = corridorRecord(xid, 50 + static_cast<int>(u(rnd) * 2000), pts);
    }
    const AreaMarker m = AreaMarker::fromTables(t);
    // Guards the comparison itself: if the marker dropped most areas, both lookups would agree on
    // nearly empty answers.
    ASSERT_GT(m.areas().size(), 2900u);
    int inAreas = 0, onCorridors = 0;
    for (int i = 0; i < 4000; ++i) {
        // half the points near an area's corner, where the cells' edges matter
        double y = lat(rnd), x = lon(rnd);
        if (i % 2) {
            const MarkArea &a = m.areas()[static_cast<std::size_t>(i) % m.areas().size()];
            // The factor runs from -0.28 to 1.12 of the box's height, so the point falls a little
            // outside it on either side or anywhere within.
            y = a.minLat + (u(rnd) - 0.2) * (a.maxLat - a.minLat) * 1.4;
            x = a.minLon + (u(rnd) - 0.2) * (a.maxLon - a.minLon) * 1.4;
        }
        const double when = kNoon + (u(rnd) - 0.5) * 2;
        const bool home = u(rnd) < 0.8;
        const Ids grid = m.areasAt(y, x, when, home);
        ASSERT_EQ(grid, m.areasAtLinear(y, x, when, home)) << y << " " << x;
        ASSERT_EQ(m.corridorAt(y, x), m.corridorAtLinear(y, x)) << y << " " << x;
        // Ids fill the slots from the front, so a third id means that at least three areas hold
        // the point.
        inAreas += grid[2] != 0;
        onCorridors += m.corridorAt(y, x) != 0;
    }
    // beside the two that hold every point
    EXPECT_GT(inAreas, 600);
    EXPECT_GT(onCorridors, 30);
}

namespace {

// Runs a whole backend: sendArea() stores an area in the account as a client would, and streamed()
// reads one vehicle's day back from the event stream. An area therefore has to be sent before the
// stream that should carry its marks.
class StreamMarks : public ::testing::Test
{
protected:
    StreamMarks()
        : b(fstest::options(4))
    {}
    void SetUp() override
    {
        // Done here and not in the constructor, because a failing ASSERT returns from its
        // function, which gtest does not support in constructors.
        ASSERT_TRUE(b.init());
        session = fstest::login(b);
    }
    // an area the client would send with SynchronizacjaObszaru2: the server's id it answers
    std::int32_t sendArea(const std::string &fields)
    {
        // The client's own ID is 77 for each area sent and IDSRV is 0. The areas are told apart
        // only by the server's ids in the answers.
        std::string body
                = "\r\n<OBSZAR>\r\n\t<ID>77</ID>\r\n\t<IDSRV>0</IDSRV>\r\n\t<NZ>Klient</NZ>";
        for (const std::string &f : split(fields))
            body += "\r\n\t" + f;
        body += "\r\n</OBSZAR>";
        const Answer a = b.process(fstest::request(session, "SynchronizacjaObszaru2") + body);
        EXPECT_EQ(a.status, 200);
        // An answer without a readable id gives 0, which the caller's check for a positive id
        // catches.
        return parseInt32(fstest::value(a.body, "IDSRV")).value_or(0);
    }
    std::vector<EventRecord> streamed(const VehicleSpec &v, int day)
    {
        // The same day stands at both ends of the period, so the request covers just that day.
        const std::string d = protocolDate(day);
        const Answer a = b.process(fstest::request(session, "PrzeslijEventy2",
                                                   {{"SNPOJAZD", std::to_string(v.sn)},
                                                    {"TRYB", "0"},
                                                    {"OKRESOD", d},
                                                    {"OKRESDO", d}}));
        EXPECT_EQ(a.status, 200);
        std::vector<EventRecord> out;
        for (const fstest::Record &r : fstest::splitStream(inflateBytes(a.body).value_or(""))) {
            // Only the time, the position, the four area ids, the flags and the corridor id are
            // read from the record. The other fields keep their defaults, so events from here
            // cannot be compared as a whole with simulated ones.
            EventRecord e;
            e.Czas = fstest::f64At(r.bytes, 8);
            e.Szerokosc = fstest::f64At(r.bytes, 40);
            e.Dlugosc = fstest::f64At(r.bytes, 32);
            for (std::size_t i = 0; i < 4; ++i)
                e.Obszar[i] = fstest::i32At(r.bytes, 80 + 4 * i);
            e.Flagi1 = static_cast<std::uint32_t>(fstest::i32At(r.bytes, 236));
            e.IdKorytarza = fstest::i32At(r.bytes, 264);
            out.push_back(e);
        }
        return out;
    }

    Backend b;
    std::string session;
};

} // namespace

TEST_F(StreamMarks, TheStreamCarriesTheAccountsAreasWithTheFirstMarkFromTheDayBefore)
{
    // The day before the fixed clock, so the whole day is already past.
    const int day = dayNumber(fstest::fixedNow()) - 1;
    // Looks for a vehicle that made a stop on that day. The loop ends at index 3 without having
    // looked at it, hence the assertion below.
    int vi = 0;
    while (vi < 3 && b.fleet().truth(vi, day).stops.empty())
        ++vi;
    const DayTruth truth = b.fleet().truth(vi, day);
    ASSERT_FALSE(truth.stops.empty());
    const VehicleSpec &v = b.fleet().vehicles()[static_cast<std::size_t>(vi)];

    // nothing of the account: none of the simulation's own marks goes out
    for (const EventRecord &e : streamed(v, day)) {
        EXPECT_EQ(e.Obszar, (Ids{})) << e.Czas;
        EXPECT_FALSE(e.Flagi1 & flag1::AreaChange);
    }

    // a square of about 400 m around the day's first stop, and one around where the vehicle
    // spent the night (the last event of the day before)
    const StopTruth &stop = truth.stops.front();
    const std::int32_t customer = sendArea(
            rect(stop.lon - 0.003, stop.lat - 0.002, stop.lon + 0.003, stop.lat + 0.002));
    std::vector<EventRecord> before;
    // The window reaches a week back, so a vehicle with no events on the day before still has a
    // last known position.
    b.fleet().events(vi, day - 7, day - kSecond, fstest::fixedNow(), before);
    ASSERT_FALSE(before.empty());
    const EventRecord &night = before.back();
    const std::int32_t depot = sendArea(rect(night.Dlugosc - 0.003, night.Szerokosc - 0.002,
                                             night.Dlugosc + 0.003, night.Szerokosc + 0.002));
    ASSERT_GT(customer, 0);
    // The ids' order matters below: were both areas to hold one event, the customer's would come
    // first.
    ASSERT_GT(depot, customer);

    const std::vector<EventRecord> ev = streamed(v, day);
    ASSERT_FALSE(ev.empty());
    // already inside at midnight: marked, but no change
    EXPECT_EQ(ev.front().Obszar[0], depot);
    // The bit is clear only if the backend compared the first event with the last one of the day
    // before. Against an empty start, the depot would count as a change.
    EXPECT_FALSE(ev.front().Flagi1 & flag1::AreaChange);
    // in the customer's area from the stop's start to its end, the change bits at both ends
    for (std::size_t i = 0; i < ev.size(); ++i) {
        const EventRecord &e = ev[i];
        // Half a second of slack absorbs rounding in times kept as fractions of a day. The stop's
        // start counts as inside, its end does not.
        const bool atStop = e.Czas >= stop.start - kSecond / 2 && e.Czas < stop.end - kSecond / 2;
        const bool inCustomer
                = std::find(e.Obszar.begin(), e.Obszar.end(), customer) != e.Obszar.end();
        if (atStop) {
            EXPECT_TRUE(inCustomer) << i;
        }
        // The first event's predecessor is not in this stream, and its bit was checked above.
        if (i > 0) {
            EXPECT_EQ((e.Flagi1 & flag1::AreaChange) != 0, ev[i - 1].Obszar != e.Obszar) << i;
        }
    }
    // The account has two areas, so the customer's id can only stand in the first two slots.
    const auto entry = std::find_if(ev.begin(), ev.end(), [&](const EventRecord &e) {
        return e.Obszar[0] == customer || e.Obszar[1] == customer;
    });
    ASSERT_NE(entry, ev.end());
    EXPECT_LE(entry->Czas, stop.start + kSecond / 2);
    EXPECT_GT(entry->Czas, stop.start - 10 * 60 * kSecond) << "entered shortly before the stop";
    // the marks equal what the backend gives the tests
    const auto marked = b.markedEvents("demo", vi, day, day + 1 - kSecond / 2, fstest::fixedNow());
    ASSERT_EQ(marked.size(), ev.size());
    for (std::size_t i = 0; i < ev.size(); ++i) {
        EXPECT_EQ(marked[i].Obszar, ev[i].Obszar);
        EXPECT_EQ(marked[i].Flagi1, ev[i].Flagi1);
    }
}
