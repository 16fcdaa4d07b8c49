// The tile loader against the map server stand-in (tunnelled), a scripted map server (direct) and
// hand-written tile streams.
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "maps/MC2_GetTiled.h"
#include "maps/MapaWektorowa.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>

#include <httplib.h>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace {

QByteArray header(int x, int y, int z)
{
    QByteArray h("\x01\x08\x04\x09\x02\x04\x06\x03\x07\x04\x06\x02", 12);
    for (int v : {x, y, z})
        for (int b = 0; b < 4; ++b)
            h.append(static_cast<char>((static_cast<unsigned>(v) >> (8 * b)) & 0xFF));
    return h;
}

TSiatkaKafelkow gridOf(std::initializer_list<std::array<int, 3>> missing)
{
    TSiatkaKafelkow g{};
    int i = 0;
    for (const auto &m : missing) {
        g[static_cast<std::size_t>(i)] = {m[0], m[1], m[2], 1};
        ++i;
    }
    return g;
}

QByteArray tileFile(const QString &folder, int z, int x, int y)
{
    QFile f(folder
            + QStringLiteral("%1_%2_%3/%1_%4_%5.gif")
                      .arg(z, 2, 10, QLatin1Char('0'))
                      .arg(x / 100, 5, 10, QLatin1Char('0'))
                      .arg(y / 100, 5, 10, QLatin1Char('0'))
                      .arg(x, 7, 10, QLatin1Char('0'))
                      .arg(y, 7, 10, QLatin1Char('0')));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int filesUnder(const QString &folder)
{
    int n = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

} // namespace

TEST(MC2Strumien, TheStreamIsSplitIntoTheAskedTilesWhole)
{
    velmo::test::TempProgramFolder folder;
    const QString dir = folder.path() + QStringLiteral("cacheT/");
    // bytes before the first header, a byte 1 inside a picture, a second tile shorter than the
    // first, a tile nobody asked for, and the stream's last byte in the last tile
    const QByteArray first = QByteArray("GIF89a\x01\x02\x01zz", 11) + QByteArray(40, 'a');
    const QByteArray second("GIF89a;", 7);
    const QByteArray stream = QByteArray("junk\x01", 5) + header(10, 20, 5) + first
                              + header(99, 99, 5) + QByteArray("not asked") + header(11, 20, 5)
                              + second;
    TSiatkaKafelkow g = gridOf({{10, 20, 5}, {11, 20, 5}, {12, 20, 5}});
    EXPECT_EQ(RozdzielStrumienKafelkow(stream, g, dir), 2);
    EXPECT_EQ(tileFile(dir, 5, 10, 20), first);
    EXPECT_EQ(tileFile(dir, 5, 11, 20), second) << "its last byte kept";
    EXPECT_TRUE(tileFile(dir, 5, 99, 99).isEmpty());
    EXPECT_EQ(g[0].stan, 2);
    EXPECT_EQ(g[1].stan, 2);
    EXPECT_EQ(g[2].stan, 1);
    EXPECT_EQ(filesUnder(dir), 2);
    // a tile larger than the bound is not written
    TSiatkaKafelkow h = gridOf({{10, 20, 5}});
    EXPECT_EQ(RozdzielStrumienKafelkow(header(10, 20, 5) + QByteArray(5000, 'x'), h,
                                       dir + QStringLiteral("b/"), 4096),
              0);
}

class MC2Loader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fleetsim::Options o = velmo::test::opcjeEmulatora(2, 11, 46091.6);
        o.mapPort = 0;
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        source(true, QStringLiteral("http://127.0.0.1:%1").arg(server->mapPort()));
    }
    void TearDown() override
    {
        velmo::mapy::ustawZrodlo(std::nullopt);
        server->stop();
    }
    void source(bool tunnel, const QString &mapAddress)
    {
        velmo::mapy::ZrodloMap z;
        z.adresSerweraMapy = mapAddress;
        z.przezSerwer = tunnel;
        z.adresSerwera = QStringLiteral("http://127.0.0.1:%1/").arg(server->port());
        z.poswiadczenia = "<LG>demo</LG><HS>demo</HS>";
        z.idInstalacji = "777";
        velmo::mapy::ustawZrodlo(z);
    }
    velmo::test::TempProgramFolder folder;
    std::unique_ptr<fleetsim::FleetServer> server;
};

TEST_F(MC2Loader, MissingTilesOfAViewArriveAsFilesThroughTheFleetServer)
{
    TOMC2_GetTiled loader;
    const int before = velmo::mapy::stan().LicznikPaczekKafelkow;
    // nothing missing: nothing sent
    loader.Przekaz(TSiatkaKafelkow{});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(loader.Zapytania(), 0);
    loader.Przekaz(gridOf({{140, 84, 8}, {141, 84, 8}, {140, 85, 8}}));
    ASSERT_TRUE(velmo::test::waitFor(
            [&] { return velmo::mapy::stan().LicznikPaczekKafelkow > before; }, 60000));
    for (const auto &[x, y] : {std::pair{140, 84}, {141, 84}, {140, 85}}) {
        const QByteArray f = tileFile(loader.Folder(), 8, x, y);
        ASSERT_FALSE(f.isEmpty()) << x << " " << y;
        EXPECT_EQ(QImage::fromData(f, "GIF").size(), QSize(256, 256));
        // its own bytes; the stream's last tile also keeps the fleet server's padding byte
        const QByteArray own = QByteArray::fromStdString(server->map().tile({x, y, 8}));
        EXPECT_TRUE(f == own || f == own + '\0') << x << " " << y;
    }
    // the loader logged in on its own after the first 201, and asked once more
    EXPECT_EQ(server->log().entriesFor("Logowanie").size(), 1u);
    EXPECT_EQ(server->log().entriesFor("GetTiledMC2ALL").size(), 2u);
}

TEST_F(MC2Loader, DirectModeWritesEightPicturesARowAndRenewsAnUnknownSessionOnce)
{
    // a scripted map server: ten pictures per answer, the first answer RESULT -3
    httplib::Server srv;
    std::mutex m;
    std::vector<std::string> bodies;
    const std::string gif = server->map().tile({1, 1, 2});
    const std::string b64 = QByteArray::fromStdString(gif).toBase64().toStdString();
    srv.Post(".*", [&](const httplib::Request &req, httplib::Response &res) {
        std::lock_guard lock(m);
        bodies.push_back(req.body);
        std::string body;
        if (req.body.find("CreateSessionID") != std::string::npos)
            body = "<SessionID>nowa</SessionID>";
        else if (req.body.find("<SessionID>nowa</SessionID>") == std::string::npos)
            body = "<RESULT>-3</RESULT>";
        else
            for (int k = 0; k < 10; ++k)
                body += "<T><![CDATA[" + b64 + "]]></T>";
        res.set_content(body, "text/xml");
    });
    const int port = srv.bind_to_any_port("127.0.0.1");
    std::thread t([&] { srv.listen_after_bind(); });
    source(false, QStringLiteral("http://127.0.0.1:%1").arg(port));
    TSiatkaKafelkow g{};
    int i = 0;
    for (int y = 200; y <= 201; ++y)
        for (int x = 100; x <= 108; ++x)
            g[static_cast<std::size_t>(i++)] = {x, y, 12, 1};
    {
        TOMC2_GetTiled loader;
        const int before = velmo::mapy::stan().LicznikPaczekKafelkow;
        // the tile at (100, 200) is asked first: its answer fills ten of the others
        loader.Przekaz(g);
        ASSERT_TRUE(velmo::test::waitFor(
                [&] { return velmo::mapy::stan().LicznikPaczekKafelkow > before; }, 60000));
        ASSERT_TRUE(velmo::test::waitFor(
                [&] { return !tileFile(loader.Folder(), 12, 101, 201).isEmpty(); }, 20000));
        for (int x = 100; x <= 107; ++x)
            EXPECT_EQ(tileFile(loader.Folder(), 12, x, 200).toStdString(), gif) << x;
        EXPECT_EQ(tileFile(loader.Folder(), 12, 100, 201).toStdString(), gif);
        EXPECT_EQ(tileFile(loader.Folder(), 12, 101, 201).toStdString(), gif);
    }
    srv.stop();
    t.join();
    std::lock_guard lock(m);
    ASSERT_GE(bodies.size(), 3u);
    EXPECT_NE(bodies[0].find("<PositionX>100</PositionX>\r\n<PositionY>200</PositionY>"),
              std::string::npos);
    EXPECT_NE(bodies[1].find("CreateSessionID"), std::string::npos) << "one new session";
    EXPECT_NE(bodies[2].find("<SessionID>nowa</SessionID>"), std::string::npos) << "and one repeat";
    int sessions = 0;
    for (const auto &b : bodies)
        sessions += b.find("CreateSessionID") != std::string::npos;
    EXPECT_EQ(sessions, 1);
}
