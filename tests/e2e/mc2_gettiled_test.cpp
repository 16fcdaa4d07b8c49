// The tile loader against the map server stand-in (tunnelled), a scripted map server (direct) and
// hand-written tile streams.
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "maps/KafleStron.h"
#include "maps/MC2_GetTiled.h"
#include "maps/MapaWektorowa.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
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

TEST_F(MC2Loader, AHandOverDuringTheWorkersCopyNeverMixesGrids)
{
    // two grids that differ in every entry, handed over from two threads as fast as they can
    // while the worker takes them; nothing is missing in either, so every pass ends at once and
    // reports the grid it took
    TSiatkaKafelkow a{}, b{};
    for (int i = 0; i < 441; ++i) {
        a[static_cast<std::size_t>(i)] = {i, 1, 1, 0};
        b[static_cast<std::size_t>(i)] = {i + 1000, 2, 2, 0};
    }
    TOMC2_GetTiled loader;
    std::mutex m;
    int passes = 0, mixed = 0;
    QObject::connect(&loader, &TOMC2_GetTiled::PrzebiegZakonczony, [&](const TSiatkaKafelkow &g) {
        auto same = [&g](const TSiatkaKafelkow &o) {
            for (std::size_t i = 0; i < g.size(); ++i)
                if (g[i].x != o[i].x || g[i].y != o[i].y || g[i].zoom != o[i].zoom
                    || g[i].stan != o[i].stan)
                    return false;
            return true;
        };
        const bool isA = same(a), isB = same(b);
        std::lock_guard lock(m);
        ++passes;
        mixed += !isA && !isB;
    });
    std::atomic<bool> go{true};
    auto hammer = [&](const TSiatkaKafelkow &g) {
        while (go)
            loader.Przekaz(g);
    };
    std::thread t1(hammer, std::cref(a)), t2(hammer, std::cref(b));
    velmo::test::waitFor(
            [&] {
                std::lock_guard lock(m);
                return passes >= 2000;
            },
            5000);
    go = false;
    t1.join();
    t2.join();
    std::lock_guard lock(m);
    EXPECT_GT(passes, 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(loader.Zapytania(), 0);
}

// The web pages' waiting tiles drive the pages' own loader while a map window's loader works
// beside it: each loader its own login and session, the pages' misses in one request.
TEST_F(MC2Loader, APageAndAMapWindowWaitingAtOnceBothGetTheirTiles)
{
    TOMC2_GetTiled mapLoader(folder.path() + QStringLiteral("cacheT/"));
    TOMC2_GetTiled pagesLoader(folder.path() + QStringLiteral("cacheT/"));
    TKafleStron pages(pagesLoader);
    const int before = velmo::mapy::stan().LicznikPaczekKafelkow;

    mapLoader.Przekaz(gridOf({{140, 84, 8}, {141, 84, 8}}));
    struct Got
    {
        int calls = 0;
        QByteArray bytes;
        bool none = false;
    };
    std::map<std::array<int, 3>, Got> got;
    std::vector<std::unique_ptr<QObject>> jobs;
    auto ask = [&](int z, int x, int y) {
        jobs.push_back(std::make_unique<QObject>());
        Got &g = got[{z, x, y}];
        pages.Czekaj(z, x, y, jobs.back().get(), [&g](const QByteArray *f) {
            ++g.calls;
            if (f)
                g.bytes = *f;
            else
                g.none = true;
        });
    };
    ask(9, 281, 168);
    ask(9, 282, 168);
    ask(9, 281, 169);
    // the same tile asked twice by one page: one request, two answers
    int twice = 0;
    jobs.push_back(std::make_unique<QObject>());
    pages.Czekaj(9, 281, 168, jobs.back().get(),
                 [&twice](const QByteArray *f) { twice += f != nullptr; });
    // a request the page dropped before its tile came: never answered
    int dropped = 0;
    {
        QObject gone;
        pages.Czekaj(9, 282, 169, &gone, [&dropped](const QByteArray *) { ++dropped; });
    }
    ASSERT_TRUE(velmo::test::waitPumping(
            [&] {
                for (const auto &[k, g] : got)
                    if (g.calls == 0)
                        return false;
                return twice == 1 && pages.Oczekujace() == 0
                       && !tileFile(mapLoader.Folder(), 8, 141, 84).isEmpty();
            },
            60000));
    for (const auto &[k, g] : got) {
        EXPECT_EQ(g.calls, 1);
        ASSERT_FALSE(g.none) << k[1] << " " << k[2];
        const QByteArray own = QByteArray::fromStdString(server->map().tile({k[1], k[2], k[0]}));
        EXPECT_TRUE(g.bytes == own || g.bytes == own + '\0') << k[1] << " " << k[2];
        EXPECT_EQ(g.bytes, tileFile(pagesLoader.Folder(), k[0], k[1], k[2]));
    }
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(QImage::fromData(tileFile(mapLoader.Folder(), 8, 140, 84), "GIF").size(),
              QSize(256, 256));
    EXPECT_GT(velmo::mapy::stan().LicznikPaczekKafelkow, before);
    // the pages' misses went as one grid: one request, its 201, the login, one repeat
    EXPECT_EQ(pages.Przekazania(), 1);
    EXPECT_EQ(pagesLoader.Zapytania(), 2);
    EXPECT_EQ(server->log().entriesFor("Logowanie").size(), 2u) << "each loader its own session";
    EXPECT_EQ(server->log().entriesFor("GetTiledMC2ALL").size(), 4u);

    // a tile already on disk when the window ends is given without asking
    ask(8, 140, 84);
    const Got &onDisk = got[{8, 140, 84}];
    ASSERT_TRUE(velmo::test::waitPumping([&] { return onDisk.calls == 1; }, 10000));
    EXPECT_EQ(onDisk.bytes, tileFile(mapLoader.Folder(), 8, 140, 84));
    EXPECT_EQ(pages.Przekazania(), 1);
}

TEST_F(MC2Loader, TheWatchdogDropsAHeldAnswerAndTheWaitingPageHearsNoTile)
{
    // a fleet server that holds every GetTiledMC2ALL until the test lets it go
    httplib::Server srv;
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    int posts = 0;
    srv.Post(".*", [&](const httplib::Request &req, httplib::Response &res) {
        std::unique_lock lock(m);
        ++posts;
        if (req.body.find("GetTiledMC2ALL") != std::string::npos && posts == 1)
            cv.wait_for(lock, std::chrono::seconds(30), [&] { return release; });
        res.set_content(std::string(header(140, 84, 8).constData(), 24) + "GIF89a;", "text/html");
    });
    const int port = srv.bind_to_any_port("127.0.0.1");
    std::thread t([&] { srv.listen_after_bind(); });
    velmo::mapy::ZrodloMap z = velmo::mapy::zrodlo();
    z.adresSerwera = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    velmo::mapy::ustawZrodlo(z);
    {
        TOMC2_GetTiled loader;
        loader.UstawInterwalStraznika(20); // eleven ticks: about a quarter of a second
        TKafleStron pages(loader);
        int calls = 0;
        bool none = false;
        QObject job;
        pages.Czekaj(8, 140, 84, &job, [&](const QByteArray *f) {
            ++calls;
            none = f == nullptr;
        });
        // the pass ends while the server still holds the answer: only the watchdog can end it
        const bool ended = velmo::test::waitPumping([&] { return calls > 0; }, 20000);
        {
            std::lock_guard lock(m);
            release = true;
        }
        cv.notify_all();
        ASSERT_TRUE(ended);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(none);
        EXPECT_EQ(loader.Zapytania(), 1) << "a dropped post is not repeated";
        EXPECT_TRUE(tileFile(loader.Folder(), 8, 140, 84).isEmpty());
        // the worker is free again: the next wait gets its tile
        QByteArray bytes;
        pages.Czekaj(8, 140, 84, &job, [&](const QByteArray *f) {
            if (f)
                bytes = *f;
            ++calls;
        });
        ASSERT_TRUE(velmo::test::waitPumping([&] { return calls > 1; }, 20000));
        EXPECT_EQ(bytes, QByteArray("GIF89a;"));
    }
    srv.stop();
    t.join();
}

TEST_F(MC2Loader, APageWaitEndsWithoutATileWhenTheLoaderGivesUpOrGoes)
{
    auto loader = std::make_unique<TOMC2_GetTiled>();
    TKafleStron pages(*loader);
    // a fleet server that is not there: the pass ends at once without the tile
    velmo::mapy::ZrodloMap z = velmo::mapy::zrodlo();
    z.adresSerwera = QStringLiteral("http://127.0.0.1:1/");
    velmo::mapy::ustawZrodlo(z);
    int none = 0;
    QObject job;
    pages.Czekaj(5, 17, 10, &job, [&](const QByteArray *f) { none += f == nullptr; });
    ASSERT_TRUE(velmo::test::waitPumping([&] { return none == 1; }, 20000));
    // the loader gone: a waiting page hears no tile at once, and so does a later one
    pages.Czekaj(5, 18, 10, &job, [&](const QByteArray *f) { none += f == nullptr; });
    loader.reset();
    EXPECT_EQ(none, 2);
    pages.Czekaj(5, 19, 10, &job, [&](const QByteArray *f) { none += f == nullptr; });
    EXPECT_EQ(none, 3);
    EXPECT_EQ(pages.Oczekujace(), 0);
}
