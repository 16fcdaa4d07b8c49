// The map engine against the emulator's map server stand-in over loopback, tunnelled and direct,
// and against a scripted server where the exact bytes matter.
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "maps/MapaWektorowa.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>

#include <httplib.h>

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <thread>

namespace {

// Gives each test a running emulator, a map source pointing at it through the tunnel, and an
// engine drawing on a black 200 by 150 picture. The source is global and is read when the engine
// works, so a test can call zrodlo again and change the mode of an engine that already exists. The
// server's log, counted by seen, then tells which queries were really sent.
class MapaWektorowa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fleetsim::Options o = velmo::test::opcjeEmulatora(2, 9, 46091.6);
        o.mapPort = 0;
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        zrodlo(true);
        // The size returns in many expectations: the cache folder is named 200x150 and the last
        // pixel is 199, 149. The black fill makes a drawn map detectable.
        bitmapa = QImage(200, 150, QImage::Format_RGB32);
        bitmapa.fill(Qt::black);
        engine = std::make_unique<TOMapaWektorowa>();
        // The engine keeps drawing on this same picture in later fetches, so bitmapa must live as
        // long as the engine does.
        engine->UstawBitmape(&bitmapa);
    }
    void TearDown() override
    {
        // The engine goes first, while its source and server still exist. The source is then
        // cleared because it is global and would otherwise reach the next test.
        engine.reset();
        velmo::mapy::ustawZrodlo(std::nullopt);
        server->stop();
    }
    void zrodlo(bool tunel, QByteArray credentials = "<LG>demo</LG><HS>demo</HS>",
                QString fleet = {})
    {
        velmo::mapy::ZrodloMap z = velmo::test::zrodloMapEmulatora(*server);
        z.przezSerwer = tunel;
        // A null string means the argument was left out and keeps the emulator's address; an empty
        // but non-null one replaces it, which is how a test takes the address away.
        if (!fleet.isNull())
            z.adresSerwera = fleet;
        z.poswiadczenia = credentials;
        velmo::mapy::ustawZrodlo(z);
    }
    // Counts the log entries of one command or query. The log only grows, so tests compare it with
    // a number taken earlier or with the total since SetUp.
    std::size_t seen(const std::string &c) { return server->log().entriesFor(c).size(); }

    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    std::unique_ptr<fleetsim::FleetServer> server;
    QImage bitmapa;
    std::unique_ptr<TOMapaWektorowa> engine;
};

// A server that records what it was sent and answers what the test gives it.
struct Scripted
{
    httplib::Server srv;
    std::thread thread;
    int port = 0;
    // Held while a request is stored and answered, so answers run one at a time. An answer
    // function must not lock it again, and a test that holds it must not start a fetch, since the
    // handler would wait for it.
    std::mutex mutex;
    std::vector<std::string> bodies;
    // Runs on the server's thread. When it is not set, every request gets 200 with an empty body.
    std::function<std::pair<int, std::string>(const std::string &)> answer;
    Scripted()
    {
        // The pattern takes a POST to any path, so nothing sent to this address goes unrecorded.
        srv.Post(".*", [this](const httplib::Request &req, httplib::Response &res) {
            std::pair<int, std::string> a;
            {
                std::lock_guard lock(mutex);
                bodies.push_back(req.body);
                a = answer ? answer(req.body) : std::make_pair(200, std::string());
            }
            res.status = a.first;
            res.set_content(a.second, "text/html");
        });
        // The port is bound before the thread starts, so url() is right as soon as the constructor
        // returns.
        port = srv.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { srv.listen_after_bind(); });
    }
    ~Scripted()
    {
        // The thread sits in listen_after_bind until the server is stopped; joining first would
        // wait forever.
        srv.stop();
        thread.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
};

} // namespace

TEST_F(MapaWektorowa, ATunnelledViewIsSnappedDrawnFramedAndReadFromThePictureCacheTheSecondTime)
{
    double lat = 52.2344, lon = 21.0119;
    int level = 11;
    ASSERT_EQ(engine->PobierzMape(lat, lon, level), 0);
    // snapped as the table says and written back
    EXPECT_DOUBLE_EQ(lat, 52.230);
    EXPECT_DOUBLE_EQ(lon, 21.020);
    EXPECT_EQ(level, 11);
    // the first tunnelled query met 201: one login, one repeat, then the frame's query
    EXPECT_EQ(seen("Logowanie"), 1u);
    EXPECT_EQ(seen("TunelVuzIvivor"), 3u);
    EXPECT_EQ(server->log().entriesFor("TunelVuzIvivor")[0].status, 201);
    // The expected frame is taken at the snapped centre, not at the requested one. Note the order:
    // longitude comes first here, latitude first in PobierzMape.
    const fleetsim::PictureFrame f = server->map().frame(21.020, 52.230, 11, 200, 150);
    const auto &r = engine->ramka;
    EXPECT_NEAR(r.dlLewa, f.leftLon, 1e-7);
    EXPECT_NEAR(r.szerGorna, f.topLat, 1e-7);
    EXPECT_NEAR(r.dlPrawa, f.rightLon, 1e-7);
    EXPECT_NEAR(r.szerDolna, f.bottomLat, 1e-7);
    EXPECT_EQ(r.prawy, 199);
    EXPECT_EQ(r.dolny, 149);
    // the centre converts linearly through the frame to the middle pixel
    const double x = (lon - r.dlLewa) / (r.dlPrawa - r.dlLewa) * r.prawy;
    // Latitude falls as y grows, so the distance is measured from the top edge. The middle of
    // pixels 0 to 149 is 74.5, as 99.5 is for 0 to 199.
    const double y = (r.szerGorna - lat) / (r.szerGorna - r.szerDolna) * r.dolny;
    EXPECT_NEAR(x, 99.5, 1.0);
    EXPECT_NEAR(y, 74.5, 1.0);
    // the picture was drawn: the map's land, not the black it was
    EXPECT_NE(bitmapa.pixel(10, 10) & 0xFFFFFF, 0u);
    const QStringList cached
            = QDir(engine->FolderCache() + QStringLiteral("200x150")).entryList(QDir::Files);
    ASSERT_EQ(cached.size(), 1);
    EXPECT_TRUE(cached[0].startsWith(QStringLiteral("a052230021020")));

    // the same view again: no query, the frame from the name
    bitmapa.fill(Qt::black);
    const auto before = seen("TunelVuzIvivor");
    // A slightly different centre that snaps to the same 52.230, 21.020, so it must find the
    // stored picture.
    double lat2 = 52.2341, lon2 = 21.0161;
    int level2 = 11;
    ASSERT_EQ(engine->PobierzMape(lat2, lon2, level2), 0);
    EXPECT_EQ(seen("TunelVuzIvivor"), before);
    // The tolerance is wider than in the first fetch, because the file name keeps only four
    // decimals of a degree.
    EXPECT_NEAR(engine->ramka.dlLewa, f.leftLon, 1e-4);
    EXPECT_NEAR(engine->ramka.szerDolna, f.bottomLat, 1e-4);
    EXPECT_NE(bitmapa.pixel(10, 10) & 0xFFFFFF, 0u);
}

TEST_F(MapaWektorowa, ALoginWithoutASessionSetsTheBlockMarkAndLaterLoginsPostNothing)
{
    zrodlo(true, "<LG>demo</LG><HS>zle</HS>");
    double lat = 50.06, lon = 19.94;
    int level = 9;
    // The login is answered without a session, so the fetch ends with the empty-answer code and
    // sets the mark checked next.
    EXPECT_EQ(engine->PobierzMape(lat, lon, level), TOMapaWektorowa::PustaOdpowiedz);
    EXPECT_EQ(engine->znacznikBlokady, 35);
    EXPECT_FALSE(engine->zajety);
    const auto logins = seen("Logowanie");
    EXPECT_EQ(logins, 1u);
    // 251 comes from the client itself: the number of logins in the server's log stays at one.
    EXPECT_EQ(engine->Zaloguj(), 251);
    EXPECT_EQ(seen("Logowanie"), logins);
    // no credentials at all: 251 as well
    TOMapaWektorowa other;
    zrodlo(true, "");
    EXPECT_EQ(other.Zaloguj(), 251);
    EXPECT_EQ(seen("Logowanie"), logins);
}

TEST_F(MapaWektorowa, DirectModeAsksTheMapServerItselfWithoutLoggingIn)
{
    zrodlo(false);
    double lat = 52.2344, lon = 21.0119;
    int level = 11;
    // One fetch is two queries, the picture and then the coordinates of its corners. Direct mode
    // uses neither the snap nor the picture cache, and the two go together: the cache is keyed by
    // the snapped centre.
    ASSERT_EQ(engine->PobierzMape(lat, lon, level), 0);
    EXPECT_DOUBLE_EQ(lat, 52.2344) << "the direct mode does not snap";
    EXPECT_EQ(seen("Logowanie"), 0u);
    EXPECT_EQ(seen("MapByPoint"), 1u);
    EXPECT_EQ(seen("BitmapPointToLonLat"), 1u);
    EXPECT_TRUE(QDir(engine->FolderCache() + QStringLiteral("200x150"))
                        .entryList(QDir::Files)
                        .isEmpty());
    engine->UtworzSesjeMC2();
    EXPECT_EQ(seen("CreateSessionID"), 1u);
    // The session is kept in the global state, so the switch to the tunnel below has to replace
    // the 16 characters with "1".
    EXPECT_EQ(velmo::mapy::stan().SesjaMC2.size(), 16);
    // tunnelled, the fleet server holds the session: "1", nothing sent
    zrodlo(true);
    engine->UtworzSesjeMC2();
    EXPECT_EQ(velmo::mapy::stan().SesjaMC2, "1");
    EXPECT_EQ(seen("CreateSessionID"), 1u);
}

TEST_F(MapaWektorowa, A201InDirectModeGivesNoLogin)
{
    // a map server that answers 201 to everything: only the tunnel logs in after a 201
    Scripted s;
    s.answer = [](const std::string &) { return std::make_pair(201, std::string()); };
    velmo::mapy::ZrodloMap z;
    z.adresSerweraMapy = s.url();
    z.przezSerwer = false;
    // Both addresses lead to the scripted server, so a login sent to either of them would be found
    // in bodies.
    z.adresSerwera = s.url() + u'/';
    z.poswiadczenia = "<LG>demo</LG><HS>demo</HS>";
    z.idInstalacji = "12345";
    velmo::mapy::ustawZrodlo(z);
    double lat = 52.2344, lon = 21.0119;
    int level = 11;
    EXPECT_NE(engine->PobierzMape(lat, lon, level), TOMapaWektorowa::Ok);
    EXPECT_FALSE(engine->zajety);
    std::lock_guard lock(s.mutex);
    ASSERT_FALSE(s.bodies.empty());
    EXPECT_NE(s.bodies[0].find("MapByPoint"), std::string::npos);
    for (const std::string &b : s.bodies)
        EXPECT_EQ(b.find("Logowanie"), std::string::npos) << b;
    EXPECT_TRUE(engine->IdSesji.isEmpty());
    EXPECT_EQ(seen("Logowanie"), 0u);
}

TEST_F(MapaWektorowa, ResultCodesOfTheFetch)
{
    double lat = 51.1, lon = 17.03;
    int level = 0;
    // Level 0 is refused before anything is sent, unlike the levels outside 2 to 15 below, which
    // are clamped and written back to the caller.
    EXPECT_EQ(engine->PobierzMape(lat, lon, level), TOMapaWektorowa::Poziom0);
    EXPECT_EQ(seen("TunelVuzIvivor"), 0u);
    level = 16;
    ASSERT_EQ(engine->PobierzMape(lat, lon, level), 0);
    EXPECT_EQ(level, 15);
    level = 1;
    ASSERT_EQ(engine->PobierzMape(lat, lon, level), 0);
    EXPECT_EQ(level, 2);

    // the stand-in's switches: empty, short, broken; a broken picture stores nothing
    const QString cache = engine->FolderCache() + QStringLiteral("200x150");
    // Taken after the two good fetches, which may store pictures; the three failing ones must
    // leave the number unchanged.
    const auto files = QDir(cache).entryList(QDir::Files).size();
    server->map().emptyAnswer();
    // A new centre, so that the picture cache cannot answer. The failed fetches store nothing, so
    // the same centre serves all three switches.
    lat = 49.3;
    level = 10;
    EXPECT_EQ(engine->PobierzMape(lat, lon, level), TOMapaWektorowa::PustaOdpowiedz);
    server->map().shortAnswer();
    EXPECT_EQ(engine->PobierzMape(lat, lon, level), TOMapaWektorowa::KrotkaOdpowiedz);
    server->map().brokenPicture();
    EXPECT_EQ(engine->PobierzMape(lat, lon, level), TOMapaWektorowa::ZlyObraz);
    EXPECT_EQ(QDir(cache).entryList(QDir::Files).size(), files);
    // Both flags must be down after a failure too, as the next fetch depends on them.
    EXPECT_FALSE(velmo::mapy::stan().ZapytanieMapyTrwa);
    EXPECT_FALSE(engine->zajety);

    // no fleet server address: 71 and the message
    zrodlo(true, "<LG>demo</LG><HS>demo</HS>", QStringLiteral(""));
    lat = 54.1;
    EXPECT_EQ(engine->PobierzMape(lat, lon, level), TOMapaWektorowa::BrakAdresuSerwera);
    ASSERT_EQ(ui->messages().size(), 1);
    // a server that is not there
    zrodlo(true, "<LG>demo</LG><HS>demo</HS>", QStringLiteral("http://127.0.0.1:1/"));
    EXPECT_EQ(engine->PobierzMape(lat, lon, level), TOMapaWektorowa::Nieosiagalny);
    EXPECT_FALSE(engine->zajety);
}

TEST_F(MapaWektorowa, TheWatchdogEndsADelayedAnswerAndLeavesTheFlagsClear)
{
    double lat = 52.4, lon = 16.9;
    int level = 8;
    ASSERT_EQ(engine->PobierzMape(lat, lon, level), 0); // logged in, the map data loaded
    engine->UstawInterwalStraznika(15);                 // 31 ticks: under half a second
    // 31 ticks of 15 ms are 465 ms, far below the 8 seconds, so the fetch can end in time only
    // through the watchdog.
    server->map().delayAnswers(std::chrono::milliseconds(8000));
    // The first view is already in the picture cache and would be answered without a query; the
    // moved centre forces one.
    lat = 53.4;
    EXPECT_EQ(engine->PobierzMape(lat, lon, level), TOMapaWektorowa::PrzerwanyPrzezStraznika);
    EXPECT_FALSE(engine->zajety);
    // -1 is the counter's resting value, so the watchdog is no longer counting.
    EXPECT_EQ(engine->licznikStraznika, -1);
    EXPECT_FALSE(velmo::mapy::stan().ZapytanieMapyTrwa);
    server->map().clearSwitches();
}

TEST_F(MapaWektorowa, TheQueriesTheLoginAndThePictureRuleByteForByte)
{
    Scripted s;
    // Captured by reference: changing it later in the test changes the size of the next picture
    // answer.
    int groups = 100;
    s.answer = [&](const std::string &body) -> std::pair<int, std::string> {
        if (body.find("Logowanie") != std::string::npos)
            return {200, "\r\n<IDSESJI>abc</IDSESJI>"};
        // Has to stand before the MapByPoint check. The first picture query carries an empty
        // session as well, and it must get the 201 that starts the login.
        if (body.find("<IDSESJI></IDSESJI>") != std::string::npos)
            return {201, ""};
        if (body.find("MapByPoint") != std::string::npos)
            return {200, "<MAP><![CDATA[" + std::string(static_cast<std::size_t>(groups) * 4, 'A')
                                 + "\r\n]]></MAP>"};
        // What remains is the frame query. Point 1 is the top left corner and point 2 the bottom
        // right, hence 21.5 for the left edge and 51.5 for the bottom one.
        return {200, "<R><MAP_POINT ID=\"1\"><LON>21.5</LON><LAT>52.5</LAT></MAP_POINT>"
                     "<MAP_POINT ID=\"2\"><LON>22.5</LON><LAT>51.5</LAT></MAP_POINT></R>"};
    };
    zrodlo(true, "<LG>demo</LG><HS>tajne</HS>", s.url() + u'/');
    double lat = 52.0, lon = 22.0;
    int level = 7;
    ASSERT_EQ(engine->PobierzMape(lat, lon, level), 0);
    // 22.0 is 68 steps of 0.32 and a remainder of 0.24; that is over half a step, so it goes up to
    // 69 steps, 22.08.
    EXPECT_DOUBLE_EQ(lon, 22.08) << "snapped to the level's grid of 0.32 degrees";
    // 100 groups: a white map
    EXPECT_EQ(bitmapa.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(engine->ramka.dlLewa, 21.5);
    EXPECT_DOUBLE_EQ(engine->ramka.szerDolna, 51.5);
    // an empty picture stores nothing in the picture cache
    EXPECT_TRUE(QDir(engine->FolderCache() + QStringLiteral("200x150"))
                        .entryList(QDir::Files)
                        .isEmpty());
    // In order: the picture query refused with 201, the login, the same query with the session,
    // and the frame query.
    ASSERT_EQ(s.bodies.size(), 4u);
    EXPECT_EQ(s.bodies[1], "\r\n<ROZKAZ>Logowanie</ROZKAZ>\r\n\t<LOGIN>demo</"
                           "LOGIN>\r\n\t<HASLO>tajne</HASLO>\r\n <UNIK>12345</UNIK>");
    // The whole body is compared, so blanks and line ends count as well. The session is the one
    // from the login's answer, and coordinates are written without trailing zeros: 22.08 and 52.
    EXPECT_EQ(s.bodies[2],
              "<ROZKAZ>TunelVuzIvivor</ROZKAZ>\r\n<IDSESJI>abc</IDSESJI>\r\n<VUZIVIVOR>\r\n"
              "<QUERY TYPE=\"MapByPoint\" SESSION_ID=\"49219\" LON_LAT_TYPE=\"LL\"  "
              "MIME_TYPE=\"image/gif\" "
              "ANTIALIASING=\"Yes\">\r\n\t<MID_POINT>\r\n\t\t<LON>22.08</LON>\r\n\t\t<LAT>52</"
              "LAT>\r\n\t</MID_POINT>\r\n"
              "\t<ZOOM>7</ZOOM>\r\n\t<WIDTH>200</WIDTH>\r\n\t<HEIGHT>150</"
              "HEIGHT>\r\n\t<VISIBLE_LAYERS>\r\n"
              "\t\t<ADMINISTRATIVE>Yes</ADMINISTRATIVE>\r\n\t\t<TOPOGRAPHIC>Yes</TOPOGRAPHIC>\r\n"
              "\t\t<ROAD_NETWORK>Yes</ROAD_NETWORK>\r\n\t\t<LOCALITIES>Yes</"
              "LOCALITIES>\r\n\t\t<NAMES>Yes</NAMES>\r\n"
              "\t\t<ELEVATION>Yes</ELEVATION>\r\n\t</VISIBLE_LAYERS>\r\n</QUERY>\r\n</"
              "VUZIVIVOR>\r\n");
    // The corners asked for are 0, 0 and 199, 149, that is width and height less one. Centre and
    // zoom repeat the picture query, so the frame belongs to that picture.
    EXPECT_EQ(
            s.bodies[3],
            "<ROZKAZ>TunelVuzIvivor</ROZKAZ>\r\n<IDSESJI>abc</IDSESJI>\r\n<VUZIVIVOR>\r\n"
            "<QUERY TYPE=\"BitmapPointToLonLat\" SESSION_ID=\"49219\" LON_LAT_TYPE=\"LL\">\r\n"
            "\t<BITMAP_POINT ID=\"1\">\r\n\t\t<X>0</X>\r\n\t\t<Y>0</Y>\r\n\t</BITMAP_POINT>\r\n"
            "\t<BITMAP_POINT ID=\"2\">\r\n\t\t<X>199</X>\r\n\t\t<Y>149</Y>\r\n\t</BITMAP_POINT>\r\n"
            "<MID_POINT><LON>22.08</LON><LAT>52</LAT></MID_POINT>\r\n<ZOOM>7</ZOOM>\r\n<WIDTH>200</"
            "WIDTH>\r\n"
            "<HEIGHT>150</HEIGHT>\r\n</QUERY>\r\n</VUZIVIVOR>\r\n");
    // 101 groups: a picture is decoded, and these bytes are none
    groups = 101;
    lat = 50.0;
    EXPECT_EQ(engine->PobierzMape(lat, lon, level), TOMapaWektorowa::ZlyObraz);
}

TEST(MapaWektorowaSrodek, TheSnapTableOfTheTunnelledPictureCache)
{
    struct Case
    {
        int level;
        double lat, lon;
        int levelOut;
        // The snapped centre in whole thousandths of a degree, the form in which it enters the
        // cache name.
        std::int64_t latK, lonK;
    } cases[] = {
            {11, 52.2344, 21.0119, 11, 52230, 21020}, // a worked example
            {16, 52.2344, 21.0119, 15, 52234, 21012}, // clamped to 15
            {1, 52.2344, 21.0119, 2, 51200, 19998},   // clamped to 2
            {13, 50.003, 19.001, 13, 50004, 18998},   // remainder 2 of 3 rounds up, 3 of 7 not
            {11, -0.016, -0.035, 11, -10, -20},       // a negative remainder never rounds up
    };
    // At level 11 the steps are 10 and 20 thousandths: 52234 leaves 4 of 10 and goes down to
    // 52230, while 21012 leaves 12 of 20 and goes up to 21020. For -16 the division cuts toward
    // zero, giving -10.
    for (const Case &c : cases) {
        int lv = 0;
        double la = 0, lo = 0;
        std::int64_t latK = 0, lonK = 0;
        TOMapaWektorowa::ZaokraglijSrodek(c.level, lv, c.lat, c.lon, la, lo, latK, lonK);
        EXPECT_EQ(lv, c.levelOut) << c.level;
        EXPECT_EQ(latK, c.latK) << c.level << " " << c.lat;
        EXPECT_EQ(lonK, c.lonK) << c.level << " " << c.lon;
        EXPECT_DOUBLE_EQ(la, static_cast<double>(c.latK) / 1000);
    }
    // the cache name and the frame read back from it
    TOMapaWektorowa::Ramka r;
    r.szerGorna = 52.3061;
    r.szerDolna = -0.5;
    r.dlLewa = 20.8712;
    r.dlPrawa = 21.16879;
    // The centre takes six characters a value, 052230 and -00020, and the level two, 09. After the
    // underscore come the top, bottom, left and right edges in ten-thousandths of a degree, seven
    // characters each: 52.3061 is 0523061 and -0.5 is -005000. A minus sign uses one of the
    // places, so the fields keep their width.
    const QString name = TOMapaWektorowa::NazwaWidoku(52230, -20, 9, r);
    EXPECT_EQ(name, QStringLiteral("a052230-0002009_0523061-0050000208712021168809.gif"));
    TOMapaWektorowa::Ramka back;
    ASSERT_TRUE(TOMapaWektorowa::RamkaZNazwy(name, back));
    EXPECT_DOUBLE_EQ(back.szerGorna, 52.3061);
    EXPECT_DOUBLE_EQ(back.szerDolna, -0.5);
    // 21.16879 was rounded to four decimals in the name, so the frame read back holds 21.1688 and
    // not the value put in.
    EXPECT_DOUBLE_EQ(back.dlPrawa, 21.1688);
}
