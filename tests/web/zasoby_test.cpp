// The program's "velmo:" scheme as pages use it: tiles of the tile folder and pictures of the
// picture folders reach pages of every origin; nothing else of the disk does.
#include "WebSupport.h"
#include "events/PomoceEV.h"
#include "fleetsim/map/GifWriter.h"
#include "maps/KafleStron.h"
#include "maps/MapaWektorowa.h"
#include "support/PageHarness.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

using namespace velmo::test;

namespace {

QByteArray png(int w, int h, QColor c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Tile files are GIF pictures (the tile lookup reads a GIF's blocks to its trailer).
QByteArray gif(int w, int h, QColor c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return QByteArray::fromStdString(fleetsim::map::encodeGif(image));
}

// The page loads each address as a picture; the answer lists the width each one had (0 when it
// did not load).
const char kProbe[] = "(function(adresy){return Promise.all(adresy.map(function(a){"
                      "return new Promise(function(ok){var i=new Image();"
                      "i.onload=function(){ok(i.naturalWidth)};i.onerror=function(){ok(0)};i.src=a;});}))"
                      "})(%1)";

class SchemeServer : public WebServerTest
{
protected:
    void SetUp() override
    {
        WebServerTest::SetUp();
        g.ConfigCfg.SciezkaCacheT = dir.file(QStringLiteral("cacheT/"));
        ASSERT_TRUE(dir.write(PomoceEV::NazwaPlikuKafla(3, 4, 2).mid(dir.path().size()),
                              gif(256, 256, Qt::red)));
        ASSERT_TRUE(dir.write(QStringLiteral("gfx/menu/pojazdy.png"), png(16, 16, Qt::blue)));
        ASSERT_TRUE(dir.write(QStringLiteral("Ikony/Obszary/7.png"), png(20, 20, Qt::green)));
        ASSERT_TRUE(dir.write(QStringLiteral("secret.png"), png(30, 30, Qt::black)));
    }
    QVariantList probe(PageHarness &page, const QStringList &urls, int ms = 5000)
    {
        QStringList quoted;
        for (const QString &u : urls)
            quoted.append(u'"' + velmo::web::TekstJS(u) + u'"');
        page.js(QStringLiteral("var wynik = null; ")
                + QString::fromLatin1(kProbe).arg(u'[' + quoted.join(u',') + u']')
                + QStringLiteral(".then(function(w){ wynik = w; }); 1"));
        QVariantList out;
        page.waitFor([&] {
            out = page.js(QStringLiteral("wynik")).toList();
            return !out.isEmpty();
        }, ms);
        return out;
    }
};

} // namespace

TEST_F(SchemeServer, PagesOfTheFleetServerAndLocalPagesGetTilesAndPicturesOnly)
{
    const QStringList urls = {
            QStringLiteral("velmo://kafle/3/4/2"),          QStringLiteral("velmo://gfx/menu/pojazdy.png"),
            QStringLiteral("velmo://ikony/Obszary/7.png"),  QStringLiteral("velmo://kafle/3/4/3"),
            QStringLiteral("velmo://gfx/../secret.png"),    QStringLiteral("velmo://gfx/%2e%2e/secret.png"),
            QStringLiteral("velmo://inne/secret.png"),
    };
    const QVariantList expected = {256, 16, 20, 0, 0, 0, 0};
    PageHarness fromServer;
    ASSERT_TRUE(fromServer.load(QUrl(pageUrl("/google/zd/mapaikonki.html"))));
    EXPECT_EQ(probe(fromServer, urls), expected);

    ASSERT_TRUE(dir.write(QStringLiteral("strona.html"), "<html><body>lokalna</body></html>"));
    PageHarness local;
    ASSERT_TRUE(local.load(QUrl::fromLocalFile(dir.file(QStringLiteral("strona.html")))));
    EXPECT_EQ(probe(local, urls), expected);
}

TEST_F(SchemeServer, AMissingTileIsFetchedByThePagesLoaderAndTheRequestAnsweredWhenItArrives)
{
    velmo::mapy::ZrodloMap z;
    z.przezSerwer = true;
    z.adresSerwera = dx.AdresXML();
    z.poswiadczenia = "<LG>demo</LG><HS>demo</HS>";
    z.idInstalacji = "777";
    velmo::mapy::ustawZrodlo(z);
    {
        TOMC2_GetTiled loader;
        TKafleStron kafle(loader);
        kafle.UstawOkno(500); // the page's two requests fall into one window even on a busy machine
        UstawKafleStron(&kafle);
        PageHarness page;
        ASSERT_TRUE(page.load(QUrl(pageUrl("/google/zd/mapaikonki.html"))));
        // one tile on disk, two missing: the missing ones come from the pages' loader
        EXPECT_EQ(probe(page, {QStringLiteral("velmo://kafle/8/140/84"),
                               QStringLiteral("velmo://kafle/3/4/2"),
                               QStringLiteral("velmo://kafle/8/141/84")},
                        60000),
                  (QVariantList{256, 256, 256}));
        EXPECT_TRUE(QFile::exists(PomoceEV::NazwaPlikuKafla(8, 141, 84)));
        // the engine may ask for the two one after the other: one or two grids
        EXPECT_GE(kafle.Przekazania(), 1);
        EXPECT_EQ(seen("Logowanie"), 2u) << "the test's own login, then the loader's after its 201";
    }
    EXPECT_EQ(KafleStron(), nullptr);
    velmo::mapy::ustawZrodlo(std::nullopt);
}

TEST_F(SchemeServer, TheSymbolPageComesFromTheFleetServerWithLeaflet)
{
    PageHarness browser;
    ASSERT_TRUE(browser.load(QUrl(pageUrl("/google/zd/mapaikonki.html"))));
    EXPECT_EQ(browser.js(QStringLiteral("typeof L.map + ' ' + typeof dodajSymbol2")).toString(),
              QStringLiteral("function function"));
    EXPECT_FALSE(browser.loadOnly(QUrl(pageUrl("/google/zd/brak.html"))));
}
