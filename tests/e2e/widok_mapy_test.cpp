// The tiled map view over a simulated vehicle against the map server stand-in: its missing tiles
// go to the tile loader through the fleet server, and the view fills in as the files arrive.
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "maps/MC2_GetTiled.h"
#include "maps/MapaWektorowa.h"
#include "support/TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

fleetsim::Options opcjeMapy()
{
    fleetsim::Options o = velmo::test::opcjeEmulatora(2, 11, 46091.6);
    o.mapPort = 0;
    return o;
}

// The tiles through the fleet server's tunnel to its map server.
void ustawZrodloMapy(const fleetsim::FleetServer &server)
{
    velmo::mapy::ZrodloMap z;
    z.adresSerweraMapy = QStringLiteral("http://127.0.0.1:%1").arg(server.mapPort());
    z.przezSerwer = true;
    z.adresSerwera = QStringLiteral("http://127.0.0.1:%1/").arg(server.port());
    z.poswiadczenia = "<LG>demo</LG><HS>demo</HS>";
    z.idInstalacji = "777";
    velmo::mapy::ustawZrodlo(z);
}

} // namespace

TEST(WidokMapyE2e, AViewOverAVehicleHandsItsMissingTilesToTheLoaderAndFillsIn)
{
    velmo::test::TempProgramFolder folder;
    fleetsim::FleetServer server(opcjeMapy());
    ASSERT_TRUE(server.start());
    ustawZrodloMapy(server);

    const auto ev = server.fleet().currentEvent(0, 46091.6);
    ASSERT_TRUE(ev.has_value());
    ASSERT_NE(ev->Szerokosc, 0);

    TOMC2_GetTiled loader(folder.path() + QStringLiteral("cacheT/"));
    QImage bitmap(640, 480, QImage::Format_RGB32);
    bitmap.fill(Qt::gray);
    TOMapaWektorowa m;
    m.UstawBitmape(&bitmap);
    m.UstawFolderKafli(loader.Folder());
    ASSERT_TRUE(m.CzySerwerKafelkowy());
    const QRgb white = QColor(Qt::white).rgb();

    // nothing on disk: every tile is missing and drawn as a placeholder
    EXPECT_EQ(m.UstawWidok(ev->Szerokosc, ev->Dlugosc, 10), 1);
    int tiles = 0;
    for (const auto &t : m.Siatka()) {
        if (t.stan != 0) {
            EXPECT_EQ(t.stan, 1);
            ++tiles;
        }
    }
    EXPECT_GE(tiles, 6); // 640 x 480: 3 or 4 columns, 2 or 3 rows
    EXPECT_LE(tiles, 12);
    EXPECT_EQ(m.StanKafelkow(), 1);
    EXPECT_EQ(bitmap.pixel(200, 200), white);

    // the first column arrives (a loader that had an older grid of this view): some are there
    const int before = velmo::mapy::stan().LicznikPaczekKafelkow;
    TSiatkaKafelkow firstColumn{};
    for (int b = 0; b < 21; ++b)
        firstColumn[static_cast<std::size_t>(b)] = m.Siatka()[static_cast<std::size_t>(b)];
    loader.Przekaz(firstColumn);
    ASSERT_TRUE(velmo::test::waitFor(
            [&] { return velmo::mapy::stan().LicznikPaczekKafelkow > before; }, 60000));
    EXPECT_EQ(m.StanKafelkow(), 2);
    EXPECT_EQ(m.RysujPobraneKafelki(), 2);

    // the view itself hands the rest over
    m.UstawLadowarke(&loader);
    EXPECT_EQ(m.UstawWidok(ev->Szerokosc, ev->Dlugosc, 10), 1);
    ASSERT_TRUE(velmo::test::waitFor([&] { return m.StanKafelkow() == 0; }, 60000));
    EXPECT_EQ(m.RysujPobraneKafelki(), 0);
    for (const auto &t : m.Siatka()) {
        if (t.stan != 0) {
            EXPECT_EQ(t.stan, 2);
        }
    }
    // every tile is the stand-in's own picture: no placeholder square (white with black numbers)
    // is left at any tile's text place
    for (const auto &t : m.Siatka()) {
        if (t.stan == 0)
            continue;
        const QPoint at = m.KafelekNaPiksel(t.x, t.y, 0, 0);
        const QImage own = QImage::fromData(
                QByteArray::fromStdString(server.map().tile({t.x, t.y, t.zoom})), "GIF");
        for (const QPoint p : {QPoint(100, 100), QPoint(5, 5), QPoint(250, 250)}) {
            const QPoint b = at + p;
            if (bitmap.rect().contains(b)) {
                EXPECT_EQ(bitmap.pixel(b) & 0xFFFFFF, own.pixel(p) & 0xFFFFFF) << t.x << "," << t.y;
            }
        }
    }
    // a second view over the same place finds everything on disk and sends nothing more
    const int asked = loader.Zapytania();
    EXPECT_EQ(m.UstawWidok(ev->Szerokosc, ev->Dlugosc, 10), 0);
    EXPECT_EQ(loader.Zapytania(), asked);
    velmo::mapy::ustawZrodlo(std::nullopt);
    server.stop();
}

// A view given no loader of its own (the reports' previews, the detail report's map, the area
// definition) hands its missing tiles to the program's loader and fills in: before, only the
// windows that set a loader fetched, the others stayed white squares with their numbers.
TEST(WidokMapyE2e, AViewWithoutItsOwnLoaderUsesTheProgramsLoader)
{
    velmo::test::TempProgramFolder folder;
    fleetsim::FleetServer server(opcjeMapy());
    ASSERT_TRUE(server.start());
    ustawZrodloMapy(server);
    const auto ev = server.fleet().currentEvent(1, 46091.6);
    ASSERT_TRUE(ev.has_value());

    TOMC2_GetTiled loader(folder.path() + QStringLiteral("cacheT/"));
    TOMC2_GetTiled *const before = OMC2_GetTiled;
    OMC2_GetTiled = &loader;
    QImage bitmap(512, 384, QImage::Format_RGB32);
    TOMapaWektorowa m;
    m.UstawBitmape(&bitmap);
    EXPECT_EQ(m.FolderKafli(), loader.Folder());
    EXPECT_EQ(m.UstawWidok(ev->Szerokosc, ev->Dlugosc, 9), 1);
    EXPECT_TRUE(velmo::test::waitFor([&] { return m.StanKafelkow() == 0; }, 60000));
    EXPECT_EQ(m.RysujPobraneKafelki(), 0);
    EXPECT_EQ(m.UstawWidok(ev->Szerokosc, ev->Dlugosc, 9), 0);
    OMC2_GetTiled = before;
    velmo::mapy::ustawZrodlo(std::nullopt);
    server.stop();
}
