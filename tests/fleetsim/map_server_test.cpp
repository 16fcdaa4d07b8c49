// The map server stand-in: its direct listener, the tunnel commands, the tile stream and what the
// pictures show.
#include "FleetsimTestSupport.h"

#include "fleetsim/FleetServer.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Towns.h"

#include <QByteArray>
#include <QImage>

#include <httplib.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace fleetsim;

namespace {

// These twelve bytes open the header of each tile in the GetTiledMC2ALL stream. The stream test
// uses them as a marker to find where the second tile begins.
const unsigned char kHeader[12] = {1, 8, 4, 9, 2, 4, 6, 3, 7, 4, 6, 2};

// Data that cannot be decoded gives a null QImage rather than an error, and the check of the
// broken picture relies on that.
QImage gif(const std::string &bytes)
{
    return QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "GIF");
}

// Collects the base64 content of the CDATA sections in the order of the body, decoded to raw
// picture bytes. A body without a section, such as the "(failed)" of post(), gives an empty list.
std::vector<std::string> cdataPictures(const std::string &body)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while ((at = body.find("![CDATA[", at)) != std::string::npos) {
        // The search text is 8 characters long, so this moves from the "!" to the first base64
        // character.
        at += 8;
        const std::size_t end = body.find("]]>", at);
        const QByteArray b64(body.data() + at, static_cast<qsizetype>(end - at));
        const QByteArray raw = QByteArray::fromBase64(b64);
        // The length is passed along because a GIF holds zero bytes, at which a plain C string
        // would end.
        out.emplace_back(raw.constData(), static_cast<std::size_t>(raw.size()));
        at = end;
    }
    return out;
}

// Web Mercator pixel column of a longitude: the world is 256 * 2^z pixels wide and starts at -180
// degrees. Longitude 0 at zoom 0 gives 180 / 360 * 256 = 128.
double worldX(double lon, int z)
{
    return (lon + 180) / 360 * 256 * std::ldexp(1.0, z);
}
// Web Mercator pixel row of a latitude, counted from the north edge, so it falls as the latitude
// grows. At the equator the logarithm is log(0 + 1) = 0, which leaves 1 / 2 * 256 = 128 at zoom 0.
double worldY(double lat, int z)
{
    const double l = lat * M_PI / 180;
    return (1 - std::log(std::tan(l) + 1 / std::cos(l)) / M_PI) / 2 * 256 * std::ldexp(1.0, z);
}

// The point is the centre of the picture, and level is the map server's own scale, not a tile
// zoom.
std::string mapByPoint(double lon, double lat, int level, int w, int h)
{
    return "<QUERY TYPE=\"MapByPoint\" SESSION_ID=\"49219\" LON_LAT_TYPE=\"LL\"  "
           "MIME_TYPE=\"image/gif\" "
           "ANTIALIASING=\"Yes\">\r\n\t<MID_POINT>\r\n\t\t<LON>"
           + realText(lon, 6) + "</LON>\r\n\t\t<LAT>" + realText(lat, 6)
           + "</LAT>\r\n\t</MID_POINT>\r\n\t<ZOOM>" + std::to_string(level) + "</ZOOM>\r\n\t<WIDTH>"
           + std::to_string(w) + "</WIDTH>\r\n\t<HEIGHT>" + std::to_string(h)
           + "</HEIGHT>\r\n</QUERY>\r\n";
}

// Asks which coordinates lie under the first and the last pixel of the picture that mapByPoint()
// requests with the same arguments. Pixels count from 0, so a 120 x 90 picture is asked about (0,
// 0) and (119, 89).
std::string bitmapPoints(double lon, double lat, int level, int w, int h)
{
    return "<QUERY TYPE=\"BitmapPointToLonLat\" SESSION_ID=\"49219\" LON_LAT_TYPE=\"LL\">\r\n"
           "\t<BITMAP_POINT ID=\"1\">\r\n\t\t<X>0</X>\r\n\t\t<Y>0</Y>\r\n\t</BITMAP_POINT>\r\n"
           "\t<BITMAP_POINT ID=\"2\">\r\n\t\t<X>"
           + std::to_string(w - 1) + "</X>\r\n\t\t<Y>" + std::to_string(h - 1)
           + "</Y>\r\n\t</BITMAP_POINT>\r\n<MID_POINT><LON>" + realText(lon, 6) + "</LON><LAT>"
           + realText(lat, 6) + "</LAT></MID_POINT>\r\n<ZOOM>" + std::to_string(level)
           + "</ZOOM>\r\n<WIDTH>" + std::to_string(w) + "</WIDTH>\r\n<HEIGHT>" + std::to_string(h)
           + "</HEIGHT>\r\n</QUERY>\r\n";
}

// x and y are the column and row of a tile at zoom z, not pixels. The session is one of the map
// server, which is separate from the login session of the fleet server.
std::string renderTiled(const std::string &session, int x, int y, int z)
{
    return "<QUERY>\r\n<MC_QUERY_NAME>RenderTiledMap</MC_QUERY_NAME>\r\n<SessionID>" + session
           + "</SessionID>\r\n<MimeType>image/gif</MimeType>\r\n<PositionX>" + std::to_string(x)
           + "</PositionX>\r\n<PositionY>" + std::to_string(y) + "</PositionY>\r\n<Zoom>"
           + std::to_string(z)
           + "</Zoom>\r\n<RenderParam>\r\n<Antialiasing>TRUE</Antialiasing>\r\n</RenderParam>\r\n"
             "<TiledMapLayers>\r\n<ITEM>MapContentLayer</ITEM>\r\n</TiledMapLayers>\r\n</"
             "QUERY>\r\n";
}

// Wraps a map query, unchanged, in a command of the fleet server. The session here is the login
// session; a query that needs a map session carries that one inside its own text.
std::string tunnelled(const std::string &session, const std::string &query)
{
    return "<ROZKAZ>TunelVuzIvivor</ROZKAZ>\r\n<IDSESJI>" + session
           + "</IDSESJI>\r\n<VUZIVIVOR>\r\n" + query + "</VUZIVIVOR>\r\n";
}

// Runs a whole FleetServer for each test, with a client connected to the map's direct listener.
// Tests of the tunnel add their own client for the main port.
struct Served : ::testing::Test
{
    std::unique_ptr<FleetServer> server;
    // Declared after the server, so it is destroyed first and the client goes before the server it
    // talks to.
    std::unique_ptr<httplib::Client> map;
    void SetUp() override
    {
        Options o = fstest::options(6);
        // Port 0 stands for any free port. The number really in use is known only after start(),
        // which is why it is read from mapPort() below and must not be 0.
        o.mapPort = 0;
        server = std::make_unique<FleetServer>(o);
        ASSERT_TRUE(server->start());
        ASSERT_NE(server->mapPort(), 0);
        map = std::make_unique<httplib::Client>("127.0.0.1", server->mapPort());
        map->set_read_timeout(60, 0);
    }
    // A lost connection, a timeout and a status other than 200 all turn into the text "(failed)".
    // That keeps a failed request apart from a good answer with an empty body, which one of the
    // switches produces on purpose.
    std::string post(const std::string &path, const std::string &body)
    {
        auto r = map->Post(path, body, "text/html");
        return r && r->status == 200 ? r->body : std::string("(failed)");
    }
};

} // namespace

// Works on a Backend directly, without a network. It asks for two tiles, cuts the stream at the
// second header and then checks each piece as a picture.
TEST(FleetsimMapServer, TheTileStreamHasTheHeadersAPaddingByteAndWholeGifs)
{
    Backend b(fstest::options());
    ASSERT_TRUE(b.init());
    const std::string s = fstest::login(b);
    // no session: 201 and nothing else, as for any command
    EXPECT_EQ(b.process("\r\n<ROZKAZ>GetTiledMC2ALL</ROZKAZ>\r\n<IDSESJI>nieznana</"
                        "IDSESJI>\r\n<KF>0;0;1</KF>\r\n")
                      .status,
              201);
    // Each KF holds column, row and zoom of one tile, and the tiles come back in the order of the
    // request.
    const Answer a = b.process("<ROZKAZ>GetTiledMC2ALL</ROZKAZ>\r\n<IDSESJI>" + s
                               + "</IDSESJI>\r\n<KF>4;2;3</KF>\r\n<KF>70;41;7</KF>\r\n");
    ASSERT_EQ(a.status, 200) << a.body;
    const std::string &st = a.body;
    // hand-written: the first header (column 4, row 2, zoom 3)
    const std::string first("\x01\x08\x04\x09\x02\x04\x06\x03\x07\x04\x06\x02"
                            "\x04\x00\x00\x00\x02\x00\x00\x00\x03\x00\x00\x00",
                            24);
    ASSERT_EQ(st.substr(0, 24), first);
    const std::string marker(reinterpret_cast<const char *>(kHeader), 12);
    // The search starts at 24, behind the first header of 12 marker bytes and three 4-byte
    // numbers; from 0 it would find the first tile again.
    const std::size_t second = st.find(marker, 24);
    ASSERT_NE(second, std::string::npos);
    // The numbers are little-endian 32-bit: 0x46 is column 70, 0x29 is row 41, then zoom 7.
    EXPECT_EQ(st.substr(second + 12, 12),
              std::string("\x46\x00\x00\x00\x29\x00\x00\x00\x07\x00\x00\x00", 12));
    EXPECT_EQ(st.find(marker, second + 12), std::string::npos) << "no tile holds the marker";
    // each tile is a whole 256 x 256 GIF; the stream's last byte belongs to none
    const std::string t1 = st.substr(24, second - 24),
                      t2 = st.substr(second + 24, st.size() - second - 25);
    for (const std::string &t : {t1, t2}) {
        ASSERT_EQ(t.back(), '\x3B') << "the GIF trailer";
        const QImage img = gif(t);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), QSize(256, 256));
    }
    EXPECT_EQ(st.back(), '\0');
    // more than a view's 441 tiles in one request is refused
    std::string many = "<ROZKAZ>GetTiledMC2ALL</ROZKAZ>\r\n<IDSESJI>" + s + "</IDSESJI>\r\n";
    // One tile over the limit. Zoom 10 has 1024 columns, so columns 0 to 441 all exist and differ,
    // and the refusal comes from their count.
    for (int i = 0; i < 442; ++i)
        many += "<KF>" + std::to_string(i) + ";0;10</KF>\r\n";
    EXPECT_EQ(b.process(many).status, 207);
}

// Goes through the direct listener in order: map session, tiles, a picture with its corners, then
// the fault switches. The order matters at the end, where the request log is counted.
TEST_F(Served, DirectQueriesSessionsAndTheSwitches)
{
    // RenderTiledMap with an unknown session, then with a new one: the tile and the next seven
    EXPECT_NE(
            post("/xml?version=2.0", renderTiled("abc", 1130, 660, 11)).find("<RESULT>-3</RESULT>"),
            std::string::npos);
    const std::string created
            = post("/xml?version=2.0",
                   "<QUERY>\r\n<MC_QUERY_NAME>CreateSessionID</MC_QUERY_NAME>\r\n</QUERY>\r\n");
    const std::string session = fstest::value(created, "SessionID");
    ASSERT_FALSE(session.empty()) << created;
    EXPECT_NE(created.find("<ANSWER><RESULT>1</RESULT>"), std::string::npos) << created;
    const auto tiles = cdataPictures(post("/xml?version=2.0", renderTiled(session, 1130, 660, 11)));
    ASSERT_EQ(tiles.size(), 8u);
    for (const std::string &t : tiles)
        EXPECT_EQ(gif(t).size(), QSize(256, 256));
    // The comparison is by bytes, so drawing the same tile twice must give an identical GIF.
    EXPECT_EQ(tiles[0], server->map().tile({1130, 660, 11})) << "the asked tile comes first";
    // The further tiles run east along the same row: the eighth is column 1130 + 7.
    EXPECT_EQ(tiles[7], server->map().tile({1137, 660, 11}));
    // From here the session that worked a moment ago must get the same -3 as one that never
    // existed.
    server->map().forgetSessions();
    EXPECT_NE(post("/xml?version=2.0", renderTiled(session, 1130, 660, 11))
                      .find("<RESULT>-3</RESULT>"),
              std::string::npos);

    // MapByPoint and BitmapPointToLonLat: the picture and its corners, the stand-in's own frame
    const std::string pic = post("/", mapByPoint(19.4560, 51.7592, 9, 120, 90));
    ASSERT_NE(pic.find("]]></MAP>"), std::string::npos);
    const auto pics = cdataPictures(pic);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(gif(pics[0]).size(), QSize(120, 90));
    const std::string corners = post("/", bitmapPoints(19.4560, 51.7592, 9, 120, 90));
    // The frame gives the coordinates of the corner pixels, not of the outer edges. A picture 120
    // pixels wide therefore spans 119 steps and one 90 high spans 89, which are the divisors used
    // below.
    const PictureFrame f = server->map().frame(19.4560, 51.7592, 9, 120, 90);
    // Both points carry LON and LAT, so each string is cut to start at its own point and the first
    // match belongs to it.
    const std::string p1 = corners.substr(corners.find("<MAP_POINT ID=\"1\">"));
    const std::string p2 = corners.substr(corners.find("<MAP_POINT ID=\"2\">"));
    EXPECT_NEAR(std::stod(fstest::value(p1, "LON")), f.leftLon, 1e-8);
    EXPECT_NEAR(std::stod(fstest::value(p1, "LAT")), f.topLat, 1e-8);
    EXPECT_NEAR(std::stod(fstest::value(p2, "LON")), f.rightLon, 1e-8);
    EXPECT_NEAR(std::stod(fstest::value(p2, "LAT")), f.bottomLat, 1e-8);
    // level 9 draws at tile zoom 11's scale; the centre lies in the middle
    EXPECT_NEAR((f.rightLon - f.leftLon) / 119, 360.0 / (256 * 2048), 1e-12);
    EXPECT_NEAR((f.leftLon + f.rightLon) / 2, 19.4560, 1e-9);
    EXPECT_NEAR((f.topLat + f.bottomLat) / 2, 51.7592, 1e-9);
    // Divides the latitude step of a pixel by its longitude step. In Mercator that ratio is the
    // cosine of the latitude, about 0.619 here; without it the picture would be stretched.
    EXPECT_NEAR((f.topLat - f.bottomLat) / (f.rightLon - f.leftLon) * 119 / 89,
                std::cos(51.7592 * M_PI / 180), 1e-9);

    // the switches
    server->map().emptyAnswer();
    // An empty string means status 200 with no body, as a failed request would read "(failed)".
    EXPECT_EQ(post("/", mapByPoint(19.4560, 51.7592, 9, 120, 90)), "");
    server->map().shortAnswer();
    EXPECT_EQ(post("/", mapByPoint(19.4560, 51.7592, 9, 120, 90)).size(), 99u);
    server->map().brokenPicture();
    const auto broken = cdataPictures(post("/", mapByPoint(19.4560, 51.7592, 9, 120, 90)));
    ASSERT_EQ(broken.size(), 1u);
    // The answer still has its CDATA section and a fair amount of data, so the damage shows only
    // when the picture is decoded.
    EXPECT_GT(broken[0].size(), 300u);
    EXPECT_TRUE(gif(broken[0]).isNull());
    // Nothing switched the fault off, so brokenPicture() spoils a single answer. This is also the
    // fifth MapByPoint of the test, after the plain, the empty, the short and the broken one; the
    // corner query is logged under its own name.
    EXPECT_FALSE(cdataPictures(post("/", mapByPoint(19.4560, 51.7592, 9, 120, 90))).empty());
    // every direct query is in the request log by its name
    EXPECT_EQ(server->log().entriesFor("MapByPoint").size(), 5u);
}

TEST_F(Served, TheTunnelAnswersTheSameMapAndA201ForAnUnknownSession)
{
    httplib::Client fleet("127.0.0.1", server->port());
    fleet.set_read_timeout(60, 0); // the tunnel renders the map first: slow on a loaded machine
    auto r = fleet.Post("/", tunnelled("nieznana", mapByPoint(21.0122, 52.2297, 11, 64, 48)),
                        "text/html");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 201);
    // The login is made on the backend inside the running server, so the session is valid for
    // requests over HTTP as well.
    const std::string s = fstest::login(server->backend());
    r = fleet.Post("/", tunnelled(s, mapByPoint(21.0122, 52.2297, 11, 64, 48)), "text/html");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200);
    // Compares the decoded pictures and not the bodies, so the text around them may differ between
    // the two ways.
    EXPECT_EQ(cdataPictures(r->body),
              cdataPictures(post("/", mapByPoint(21.0122, 52.2297, 11, 64, 48))));
    // the tile query through the tunnel: the fleet server holds the map session ("1")
    r = fleet.Post("/", tunnelled(s, renderTiled("1", 2343, 1352, 12)), "text/html");
    ASSERT_TRUE(r);
    EXPECT_EQ(cdataPictures(r->body).size(), 8u);
}

// Takes from each vehicle the first fast report outside the towns, until three are found, and
// looks up the pixel under its position in the tile that covers it.
TEST(FleetsimMapServer, AMovingVehicleIsDrawnOnARoadOfItsTile)
{
    Backend b(fstest::options(4, 3));
    ASSERT_TRUE(b.init());
    const int day = dayNumber(dateTimeFrom(2026, 3, 10));
    int checked = 0;
    for (int v = 0; v < 4 && checked < 3; ++v)
        for (const EventRecord &e : b.fleet().day(v, day)->events) {
            if (e.Predkosc < 30 || checked >= 3)
                continue;
            // on the open road, away from the town labels over the centres
            bool inTown = false;
            // Every town is tested, with 2 km added to its radius.
            for (std::size_t t = 0; t < towns().size(); ++t)
                inTown = inTown
                         || greatCircleKm(e.Szerokosc, e.Dlugosc, towns()[t].lat, towns()[t].lon)
                                    < RoadNetwork::townRadiusKm(static_cast<int>(t)) + 2;
            if (inTown)
                continue;
            // At zoom 15 a pixel covers about 3 m at latitude 52, so a small shift between the
            // drive and the drawn road would already show.
            const int z = 15;
            const double x = worldX(e.Dlugosc, z), y = worldY(e.Szerokosc, z);
            // Whole tiles of 256 pixels give the column and row, and the rest is the pixel inside
            // the tile: x = 1000.7 lies in column 3 at pixel 1000 - 768 = 232. The rest stays
            // within 0 to 255.
            const int col = static_cast<int>(x / 256), row = static_cast<int>(y / 256);
            const QImage img = gif(b.map().tile({col, row, z}));
            ASSERT_EQ(img.size(), QSize(256, 256));
            const QRgb px
                    = img.pixel(static_cast<int>(x) - col * 256, static_cast<int>(y) - row * 256);
            // road fills and casings of every class, streets white
            static const QRgb road[] = {0xE892A2, 0xC24E6B, 0xF9B29C, 0xC84E2F,
                                        0xFCD6A4, 0xA06B00, 0xFFFFFF, 0xC8BFB2};
            // The mask drops the alpha byte that QImage::pixel() returns, as the colours in the
            // table have none.
            EXPECT_NE(std::find(std::begin(road), std::end(road), px & 0xFFFFFF), std::end(road))
                    << std::hex << (px & 0xFFFFFF) << " at " << e.Szerokosc << " " << e.Dlugosc;
            ++checked;
            break; // one position a vehicle
        }
    // Without this count the test would pass even if no report had qualified and no pixel had been
    // looked at.
    EXPECT_EQ(checked, 3);
}

// Sends the same query twice, first without and then with the TYPMC element, so that element alone
// decides the outcome.
TEST(FleetsimMapServer, ADegeocodeQueryGoesThroughTheTunnelOnlyWithItsMapType)
{
    Backend b(fstest::options());
    ASSERT_TRUE(b.init());
    const std::string s = fstest::login(b);
    const std::string q = "<QUERY>\r\n<MC_QUERY_NAME>Degeocode</MC_QUERY_NAME>\r\n<SessionID>1</SessionID>\r\n"
                          "<MapPoints>\r\n<ITEM>\r\n<Longitude>21.0122</Longitude>\r\n"
                          "<Latitude>52.2297</Latitude>\r\n</ITEM>\r\n</MapPoints>\r\n</QUERY>\r\n";
    const std::string bez = tunnelled(s, q);
    const Answer refused = b.process(bez);
    EXPECT_EQ(refused.body.find("<ITEM>"), std::string::npos);
    std::string z = bez;
    // Puts the element between the session and the wrapped query. The search cannot hit the
    // closing tag, which has a slash after its bracket.
    z.insert(z.find("<VUZIVIVOR>"), "<TYPMC>MC2</TYPMC>\r\n");
    const Answer a = b.process(z);
    ASSERT_EQ(a.status, 200);
    EXPECT_NE(a.body.find("<ITEM><AreaName0>Polska</AreaName0>"), std::string::npos);
    EXPECT_NE(a.body.find("<City><Name>Warszawa</Name></City>"), std::string::npos);
    const auto log = b.map().queryLog();
    // One entry for two requests: the refused query never reached the map's log.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].tunnelled);
    EXPECT_EQ(log[0].points, 1);
}
