// The browser map picture: TOMapaGG with the program's own map.html (and small stand-in pages
// where a page must misbehave), in the program's view off the screen.
#include "WebSupport.h"
#include "events/PomoceEV.h"
#include "fleetsim/map/GifWriter.h"
#include "maps/ui/MapaGG.h"
#include "maps/ui/SilnikStron.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QWebEngineView>

#include <cmath>

using namespace velmo::test;

namespace {

// A stand-in map page: the fields, and an updateMap of the test's own.
QByteArray standInPage(const char *updateMap, const char *onLoad = "")
{
    return QByteArray("<!DOCTYPE html><html><body><input id='ready' value='0'>"
                      "<input id='lat1' value='52.5'><input id='lon1' value='21.5'>"
                      "<input id='lat2' value='52.0'><input id='lon2' value='20.5'><script>"
                      "var liczbaWywolan = 0;"
                      "function pole(id, v) { document.getElementById(id).value = v; }"
                      "function updateMap(lat, lon, zoom, w, h, type) { ++liczbaWywolan; ")
           + updateMap + "}" + onLoad + "</script></body></html>";
}

// The tile column and row of a point at a zoom (the standard web tile scheme).
QPoint tileOf(double lat, double lon, int zoom)
{
    const double n = std::pow(2.0, zoom);
    const double r = lat * M_PI / 180;
    return QPoint(int((lon + 180) / 360 * n), int((1 - std::log(std::tan(r) + 1 / std::cos(r)) / M_PI) / 2 * n));
}

class BrowserMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.ConfigCfg.SciezkaCacheT = dir.file(QStringLiteral("cacheT/"));
        g.Config2Cfg.MapaGGTimeOut = 1;
        MapaGG::SatelitaMapy = 0;
    }
    void TearDown() override { MapaGG::SatelitaMapy = 0; }

    // Creates the window as the start-up does and waits until its page has loaded.
    std::unique_ptr<TOMapaGG> start(bool waitLoaded = true)
    {
        auto w = std::make_unique<TOMapaGG>();
        w->creationHandler();
        if (waitLoaded) {
            EXPECT_TRUE(waitPumping([&] { return w->Procedura().Zaladowana(); }, 15000));
        }
        return w;
    }
    QVariant js(TOMapaGG &w, const QString &script)
    {
        return velmo::web::WartoscSkryptu(w.wb->page(), script);
    }
    // Records the arguments of every updateMap call from now on in the page's "argi".
    void recordCalls(TOMapaGG &w)
    {
        ASSERT_TRUE(js(w, QStringLiteral("var argi = []; var stara = updateMap;"
                                         "updateMap = function () { argi.push(Array.from(arguments));"
                                         "  return stara.apply(this, arguments); }; 1"))
                            .isValid());
    }
    QVariantList lastCall(TOMapaGG &w) { return js(w, QStringLiteral("argi[argi.length - 1]")).toList(); }

    int get(TOMapaGG &w, QImage &picture, int zoom = 10, double lat = 52.23, double lon = 21.01,
            QString *error = nullptr)
    {
        return w.PobierzObrazMapy(picture, zoom, lat, lon, lat1, lon1, lat2, lon2, error);
    }

    TempProgramFolder dir;
    Toglowny g;
    double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
};

} // namespace

TEST_F(BrowserMap, WithoutTheMapPageEveryCallGivesTen)
{
    auto w = start(false);
    QImage picture(300, 200, QImage::Format_RGB32);
    EXPECT_EQ(get(*w, picture), 10);
    EXPECT_EQ(get(*w, picture), 10);
}

TEST_F(BrowserMap, TheMapOfAViewWithThePagesOwnCornersAndShortcutsForAnUnchangedView)
{
    ASSERT_TRUE(installMapPage(dir));
    // one red tile where the view's centre lies, so the picture shows what the page drew
    const QPoint t = tileOf(52.23, 21.01, 10);
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(QColor(220, 20, 30));
    // tile files are GIF pictures, as the loader writes them
    const QByteArray bytes = QByteArray::fromStdString(fleetsim::map::encodeGif(tile));
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_TRUE(dir.write(PomoceEV::NazwaPlikuKafla(10, t.x(), t.y()).mid(dir.path().size()), bytes));

    auto w = start(false);
    QImage picture(600, 400, QImage::Format_RGB32);
    EXPECT_EQ(get(*w, picture), 1) << "the page has not loaded yet";
    ASSERT_TRUE(waitPumping([&] { return w->Procedura().Zaladowana(); }, 15000));
    // the body as the window styles it at each load
    EXPECT_EQ(js(*w, QStringLiteral("[document.body.getAttribute('scroll'), document.body.style.overflowX,"
                                    " document.body.style.overflowY, document.body.style.borderStyle,"
                                    " document.body.style.margin].join(' ')"))
                      .toString(),
              QStringLiteral("no hidden hidden none 0px"));
    recordCalls(*w);

    ASSERT_EQ(get(*w, picture), 0);
    EXPECT_EQ(lastCall(*w), (QVariantList{52.23, 21.01, 10, 600, 400, 0}));
    const QVariantList bounds = js(*w, QStringLiteral("(function(){var b = mapa.getBounds();"
                                                      "return [b.getNorth(), b.getEast(), b.getSouth(),"
                                                      "b.getWest()]})()"))
                                        .toList();
    ASSERT_EQ(bounds.size(), 4);
    EXPECT_NEAR(lat1, bounds[0].toDouble(), 1e-6);
    EXPECT_NEAR(lon1, bounds[1].toDouble(), 1e-6);
    EXPECT_NEAR(lat2, bounds[2].toDouble(), 1e-6);
    EXPECT_NEAR(lon2, bounds[3].toDouble(), 1e-6);
    EXPECT_GT(lat1, 52.23);
    EXPECT_LT(lat2, 52.23);
    EXPECT_GT(lon1, 21.01);
    EXPECT_LT(lon2, 21.01);
    // the picture is the page as drawn: the tile at the centre, the land colour where no tile is
    ASSERT_EQ(picture.size(), QSize(600, 400));
    const QColor centre = picture.pixelColor(300, 200);
    EXPECT_GT(centre.red(), 180);
    EXPECT_LT(centre.green(), 80);
    int land = 0;
    for (int x = 0; x < 600; x += 10)
        for (int y = 0; y < 400; y += 10)
            land += picture.pixelColor(x, y) == QColor(0xf2, 0xef, 0xe9);
    EXPECT_GT(land, 0) << "tiles that are not there show the land colour";

    // the same view again: no script, fresh corners
    lat1 = lon1 = lat2 = lon2 = 0;
    EXPECT_EQ(get(*w, picture), 0);
    EXPECT_EQ(js(*w, QStringLiteral("liczbaWywolan")).toInt(), 1);
    EXPECT_NEAR(lat1, bounds[0].toDouble(), 1e-6);

    // another centre: the size is unchanged, so -1 and -1
    EXPECT_EQ(get(*w, picture, 11, 52.0, 20.0), 0);
    EXPECT_EQ(lastCall(*w), (QVariantList{52.0, 20.0, 11, -1, -1, 0}));
    EXPECT_NEAR((lat1 + lat2) / 2, 52.0, 0.05);

    // the map type alone changes: the page is asked again, the size still -1 and -1
    MapaGG::SatelitaMapy = 1;
    EXPECT_EQ(get(*w, picture, 11, 52.0, 20.0), 0);
    EXPECT_EQ(lastCall(*w), (QVariantList{52.0, 20.0, 11, -1, -1, 1}));
    EXPECT_EQ(js(*w, QStringLiteral("liczbaWywolan")).toInt(), 3);

    // only the height changes
    QImage taller(600, 450, QImage::Format_RGB32);
    EXPECT_EQ(get(*w, taller, 11, 52.0, 20.0), 0);
    EXPECT_EQ(lastCall(*w), (QVariantList{52.0, 20.0, 11, -1, 450, 1}));
    EXPECT_EQ(taller.size(), QSize(600, 450));

    // after a reload the first call passes both sizes again, though they are the same
    int loads = 0;
    QObject::connect(w->wb->page(), &QWebEnginePage::loadFinished, [&](bool) { ++loads; });
    w->wb->reload();
    ASSERT_TRUE(waitPumping([&] { return loads == 1; }, 15000));
    EXPECT_EQ(js(*w, QStringLiteral("liczbaWywolan")).toInt(), 0);
    recordCalls(*w);
    EXPECT_EQ(get(*w, taller, 11, 52.0, 20.0), 0);
    EXPECT_EQ(lastCall(*w), (QVariantList{52.0, 20.0, 11, 600, 450, 1}));
}

TEST_F(BrowserMap, APageThatNeverReportsTheViewDrawnGivesTwo)
{
    ASSERT_TRUE(dir.write(QStringLiteral("map.html"), standInPage("pole('ready', '0');")));
    auto w = start();
    QImage picture(300, 200, QImage::Format_RGB32);
    EXPECT_EQ(get(*w, picture), 2);
    EXPECT_EQ(js(*w, QStringLiteral("liczbaWywolan")).toInt(), 1);
}

TEST_F(BrowserMap, ANonNumberReadyIsNotReadyAndAnUnreadableCornerFails)
{
    // "tak" for a while, then 1: the call waits through it
    ASSERT_TRUE(dir.write(QStringLiteral("map.html"),
                          standInPage("pole('ready', 'tak'); setTimeout(function(){ pole('ready', '1'); }, 300);"
                                      "if (lat > 60) pole('lat2', 'x');")));
    auto w = start();
    QImage picture(300, 200, QImage::Format_RGB32);
    ASSERT_EQ(get(*w, picture), 0);
    EXPECT_DOUBLE_EQ(lat1, 52.5);
    EXPECT_DOUBLE_EQ(lon2, 20.5);
    EXPECT_EQ(get(*w, picture, 10, 61, 21), 1) << "a corner that is not a number";
    EXPECT_DOUBLE_EQ(lat1, 52.5) << "the corners of the failed call are left as they were";
    // a script error in updateMap gives 1 as well
    ASSERT_TRUE(js(*w, QStringLiteral("updateMap = function () { throw new Error('x') }; 1")).isValid());
    EXPECT_EQ(get(*w, picture, 9, 50, 20), 1);
}

TEST_F(BrowserMap, APageWithoutABodyElementFailsWithTheErrorText)
{
    ASSERT_TRUE(dir.write(QStringLiteral("map.html"),
                          standInPage("",
                                      "window.addEventListener('load', function () {"
                                      "  document.documentElement.removeChild(document.body); });")));
    auto w = start();
    QImage picture(300, 200, QImage::Format_RGB32);
    QString error;
    EXPECT_EQ(get(*w, picture, 10, 52.23, 21.01, &error), 1);
    EXPECT_EQ(error, QStringLiteral("Can't find <body> element"));
    EXPECT_FALSE(w->WartoscPola(QStringLiteral("ready")).has_value());
}
