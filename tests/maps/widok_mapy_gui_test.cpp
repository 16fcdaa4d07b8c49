// The map view engine over hand-made tile folders: the frame's conversions, the tiled view's grid,
// the tile packs and loose files, the zoom computations, the preview and the reduced-size fetch.
#include "fleetsim/map/GifWriter.h"
#include "core/Oglowny.h"
#include "maps/KafleDysk.h"
#include "maps/MapaWektorowa.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

QByteArray gifOf(QColor c)
{
    QImage img(256, 256, QImage::Format_RGB32);
    img.fill(c);
    return QByteArray::fromStdString(fleetsim::map::encodeGif(img));
}

QByteArray le32(std::int32_t v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    return b;
}

QString blockOf(int z, int x, int y)
{
    return QStringLiteral("%1_%2_%3/")
            .arg(z, 2, 10, QLatin1Char('0'))
            .arg(x / 100, 5, 10, QLatin1Char('0'))
            .arg(y / 100, 5, 10, QLatin1Char('0'));
}

QString looseOf(int z, int x, int y)
{
    return blockOf(z, x, y)
           + QStringLiteral("%1_%2_%3.gif")
                     .arg(z, 2, 10, QLatin1Char('0'))
                     .arg(x, 7, 10, QLatin1Char('0'))
                     .arg(y, 7, 10, QLatin1Char('0'));
}

// A pack of one block: entries (tile number n, offset, length) over the given data.
void writePack(const velmo::test::TempProgramFolder &f, const QString &block,
               const std::vector<std::array<std::int32_t, 3>> &entries, const QByteArray &data)
{
    QByteArray idx(80008, '\0');
    for (const auto &e : entries) {
        idx.replace(e[0] * 8, 4, le32(e[1]));
        idx.replace(e[0] * 8 + 4, 4, le32(e[2]));
    }
    ASSERT_TRUE(f.write(QStringLiteral("cacheT/") + block + QStringLiteral("maps.mdx"), idx));
    ASSERT_TRUE(f.write(QStringLiteral("cacheT/") + block + QStringLiteral("maps.mdc"), data));
}

struct Engine
{
    velmo::test::TempProgramFolder folder;
    QImage bitmap;
    TOMapaWektorowa m;
    explicit Engine(int w = 1024, int h = 768)
        : bitmap(w, h, QImage::Format_RGB32)
    {
        bitmap.fill(Qt::gray);
        m.UstawBitmape(&bitmap);
        m.UstawFolderKafli(folder.path() + QStringLiteral("cacheT/"));
    }
};

int columnsOf(const TSiatkaKafelkow &g)
{
    int a = 0;
    while (a < 21 && g[static_cast<std::size_t>(a * 21)].stan != 0)
        ++a;
    return a;
}

int rowsOf(const TSiatkaKafelkow &g)
{
    int b = 0;
    while (b < 21 && g[static_cast<std::size_t>(b)].stan != 0)
        ++b;
    return b;
}

} // namespace

TEST(WidokMapy, LinearConversionsAreZeroWithoutAViewAndRoundTripOverTheFrame)
{
    Engine e(1000, 800);
    EXPECT_EQ(e.m.XNaDlugosc(500), 0);
    EXPECT_EQ(e.m.YNaSzerokosc(400), 0);
    EXPECT_EQ(e.m.DlugoscNaX(19.0), 0);
    EXPECT_EQ(e.m.SzerokoscNaY(52.0), 0);
    // in the tiled mode before the first tiled view
    EXPECT_EQ(e.m.PunktNaPiksel(19.0, 52.0), QPoint(0, 0));

    e.m.ramka = {0, 0, 999, 799, 53.0, 18.0, 51.0, 20.0};
    struct Case
    {
        int x, y;
        double lon, lat;
    };
    for (const Case &c : {Case{0, 0, 18.0, 53.0}, Case{999, 799, 20.0, 51.0},
                          Case{-999, 1598, 16.0, 49.0}, Case{2997, -799, 24.0, 55.0}}) {
        EXPECT_NEAR(e.m.XNaDlugosc(c.x), c.lon, 1e-9) << c.x;
        EXPECT_NEAR(e.m.YNaSzerokosc(c.y), c.lat, 1e-9) << c.y;
        EXPECT_EQ(e.m.DlugoscNaX(c.lon), c.x);
        EXPECT_EQ(e.m.SzerokoscNaY(c.lat), c.y);
    }
    for (int x = -50; x < 1100; x += 37)
        EXPECT_EQ(e.m.DlugoscNaX(e.m.XNaDlugosc(x)), x);
    for (int y = -50; y < 900; y += 29)
        EXPECT_EQ(e.m.SzerokoscNaY(e.m.YNaSzerokosc(y)), y);
    EXPECT_EQ(e.m.PikselNaPunktGeo(QPoint(999, 0)).lon, 20.0);
    EXPECT_EQ(e.m.PunktMikrostopnieNaPiksel({19000000, 52000000}), QPoint(e.m.DlugoscNaX(19.0),
                                                                           e.m.SzerokoscNaY(52.0)));
    // far outside the frame the pixels saturate instead of overflowing
    EXPECT_EQ(e.m.DlugoscNaX(1e12), INT_MAX);
    EXPECT_EQ(e.m.SzerokoscNaY(1e12), INT_MIN);
    EXPECT_EQ(e.m.DlugoscNaX(std::nan("")), 0);
}

TEST(WidokMapy, TheTileProjectionFollowsTheWebTileNumbersAndClampsThePoles)
{
    struct Case
    {
        double lon, lat;
        int z, col, row;
    };
    // Warsaw's tiles at a few zooms, the corners of the world
    for (const Case &c : {Case{21.0122, 52.2297, 10, 571, 337}, Case{21.0122, 52.2297, 16, 36593, 21579},
                          Case{-180.0, 85.0511, 3, 0, 0}, Case{0.0, 0.0, 1, 1, 1}}) {
        int col = 0, row = 0, px = 0, py = 0;
        TOMapaWektorowa::GeoNaKafelek(c.lon, c.lat, c.z, col, row, px, py);
        EXPECT_EQ(col, c.col) << c.lon << " " << c.z;
        EXPECT_EQ(row, c.row) << c.lat << " " << c.z;
        double lon = 0, lat = 0;
        TOMapaWektorowa::KafelekNaGeo(col, row, px, py, c.z, lon, lat);
        // back to the corner of its world pixel
        EXPECT_NEAR(lon, c.lon, 360.0 / (256 << c.z) + 1e-9);
        EXPECT_NEAR(lat, c.lat, 360.0 / (256 << c.z) + 1e-9);
    }
    // beyond 85.0511 degrees the row stays that of the clamp, also at the pole
    int c1 = 0, r1 = 0, p1 = 0, q1 = 0, c2 = 0, r2 = 0, p2 = 0, q2 = 0;
    TOMapaWektorowa::GeoNaKafelek(10, 90, 8, c1, r1, p1, q1);
    TOMapaWektorowa::GeoNaKafelek(10, 85.0511, 8, c2, r2, p2, q2);
    EXPECT_EQ(r1, r2);
    EXPECT_EQ(q1, q2);
    TOMapaWektorowa::GeoNaKafelek(10, -90, 8, c1, r1, p1, q1);
    EXPECT_EQ(r1, 255);
}

TEST(WidokMapy, AViewCoversFiveByFourTilesAtAnyCentreAndAtMost21Columns)
{
    Engine e;
    for (const auto &[lat, lon] : {std::pair{52.2297, 21.0122}, {50.06, 19.94}, {54.35, 18.65},
                                   {0.0, 0.0}, {51.1, 17.03}}) {
        for (int level = 2; level <= 14; level += 3) {
            e.m.UstawWidok(lat, lon, level);
            EXPECT_EQ(columnsOf(e.m.Siatka()), 5) << lat << " " << level;
            EXPECT_EQ(rowsOf(e.m.Siatka()), 4) << lat << " " << level;
            EXPECT_EQ(e.m.ZoomKafli(), level + 2);
            EXPECT_EQ(e.m.ramka.prawy, 1023);
            EXPECT_EQ(e.m.ramka.dolny, 767);
            // the centre pixel holds the centre's tile place
            int col = 0, row = 0, px = 0, py = 0;
            TOMapaWektorowa::GeoNaKafelek(lon, lat, level + 2, col, row, px, py);
            EXPECT_EQ(e.m.KafelekNaPiksel(col, row, px, py), QPoint(512, 384));
            int c2 = 0, r2 = 0, p2 = 0, q2 = 0;
            e.m.PikselNaKafelek(512, 384, c2, r2, p2, q2);
            EXPECT_EQ(std::tuple(c2, r2, p2, q2), std::tuple(col, row, px, py));
        }
    }
    Engine wide(6000, 300);
    wide.m.UstawWidok(52.2297, 21.0122, 10);
    EXPECT_EQ(columnsOf(wide.m.Siatka()), 21);
    const auto &g = wide.m.Siatka();
    for (int a = 0; a < 21; ++a)
        EXPECT_EQ(g[static_cast<std::size_t>(a * 21)].x, g[0].x + a);
    // the tile of pixel (0, 0) is the grid's first
    int col = 0, row = 0, px = 0, py = 0;
    wide.m.PikselNaKafelek(0, 0, col, row, px, py);
    EXPECT_EQ(g[0].x, col);
    EXPECT_EQ(g[0].y, row);
}

TEST(WidokMapy, PointsFollowMercatorAtLowTileZoomsAndTheFrameLinearlyAbove)
{
    Engine e;
    e.m.UstawWidok(52.0, 19.0, 4); // tile zoom 6
    // the top-left corner of the frame is pixel (0, 0) both ways
    const QPoint corner = e.m.PunktNaPiksel(e.m.ramka.dlLewa, e.m.ramka.szerGorna);
    EXPECT_LE(std::abs(corner.x()) + std::abs(corner.y()), 1); // the pixel's corner, either side
    // halfway in latitude between the frame's edges lies below the middle row: Mercator stretches
    // the higher latitudes
    const double midLat = (e.m.ramka.szerGorna + e.m.ramka.szerDolna) / 2;
    const QPoint merc = e.m.PunktNaPiksel(19.0, midLat);
    EXPECT_NEAR(e.m.SzerokoscNaY(midLat), 383.5, 0.5);
    EXPECT_GT(merc.y(), 386);
    int col = 0, row = 0, px = 0, py = 0;
    TOMapaWektorowa::GeoNaKafelek(19.0, midLat, 6, col, row, px, py);
    EXPECT_EQ(merc, e.m.KafelekNaPiksel(col, row, px, py));
    // the reverse stays linear
    EXPECT_NEAR(e.m.YNaSzerokosc(384), e.m.ramka.szerGorna
                + (e.m.ramka.szerDolna - e.m.ramka.szerGorna) * 384 / 767, 1e-12);
    e.m.UstawWidok(52.0, 19.0, 7); // tile zoom 9
    EXPECT_EQ(e.m.PunktNaPiksel(19.1, 51.9), QPoint(e.m.DlugoscNaX(19.1), e.m.SzerokoscNaY(51.9)));
}

TEST(WidokMapy, PacksAreReadFirstAndCheckedAgainstTheirData)
{
    velmo::test::TempProgramFolder f;
    const QByteArray red = gifOf(Qt::red), blue = gifOf(Qt::blue), green = gifOf(Qt::green);
    const QString block = blockOf(12, 2200, 1300);
    // tile (2200,1300) n=0: red in the pack; (2200,1301) n=1: length 0 (absent, loose blue file);
    // (2201,1300) n=100: the colour entry 3; (2201,1301) n=101: past the data; (2202,1300) n=200:
    // a negative length; (2203,1300) n=300: an offset beyond the 2 GB of a signed field
    writePack(f, block,
              {{0, 0, static_cast<std::int32_t>(red.size())},
               {1, 0, 0},
               {100, -10, 3},
               {101, static_cast<std::int32_t>(red.size()) - 10, 100},
               {200, 0, -5},
               {300, INT_MIN, 50}},
              red);
    ASSERT_TRUE(f.write(QStringLiteral("cacheT/colors/3.gif"), green));
    ASSERT_TRUE(f.write(QStringLiteral("cacheT/") + looseOf(12, 2200, 1301), blue));
    velmo::mapy::TCzytnikKafli c(f.path() + QStringLiteral("cacheT/"));
    auto colour = [&](int x, int y) -> QRgb {
        auto k = c.Znajdz(12, x, y);
        return k ? k->obraz.pixel(5, 5) : 0;
    };
    EXPECT_EQ(colour(2200, 1300), QColor(Qt::red).rgb());
    EXPECT_EQ(colour(2200, 1301), QColor(Qt::blue).rgb());
    EXPECT_EQ(colour(2201, 1300), QColor(Qt::green).rgb());
    EXPECT_FALSE(c.Znajdz(12, 2201, 1301));
    EXPECT_FALSE(c.Znajdz(12, 2202, 1300));
    EXPECT_FALSE(c.Znajdz(12, 2203, 1300));
    EXPECT_FALSE(c.Znajdz(12, 2299, 1399)); // nothing anywhere
    // one index read for the whole block; the pack itself is never deleted
    EXPECT_EQ(c.OdczytyIndeksu(), 1);
    EXPECT_TRUE(f.exists(QStringLiteral("cacheT/") + block + QStringLiteral("maps.mdc")));
    // a bad pack entry leaves the loose file the loader writes
    ASSERT_TRUE(f.write(QStringLiteral("cacheT/") + looseOf(12, 2201, 1301), blue));
    EXPECT_EQ(colour(2201, 1301), QColor(Qt::blue).rgb());
    // the web pages' lookup goes the same way over the configured folder
    velmo::mapy::TCzytnikKafli other(f.path() + QStringLiteral("cacheT/"));
    EXPECT_EQ(other.Znajdz(12, 2200, 1300, false)->gif, red);
}

TEST(WidokMapy, ATruncatedTileIsDeletedOnTheFirstDrawingAndCountedMissing)
{
    Engine e(256, 256);
    e.m.UstawWidok(52.2297, 21.0122, 10);
    const auto &g = e.m.Siatka();
    ASSERT_EQ(columnsOf(g) * rowsOf(g), 4);
    const QByteArray red = gifOf(Qt::red);
    // one whole, one cut short, one a picture cut in its image data, one not a GIF at all
    const QByteArray bodies[] = {red, red.left(red.size() / 2), red.left(red.size() - 2), "junk"};
    int i = 0;
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
            const auto &t = g[static_cast<std::size_t>(a * 21 + b)];
            ASSERT_TRUE(e.folder.write(QStringLiteral("cacheT/") + looseOf(t.zoom, t.x, t.y),
                                       bodies[i++]));
        }
    EXPECT_EQ(e.m.UstawWidok(52.2297, 21.0122, 10), 1); // no loader: counted, nothing sent
    i = 0;
    int drawn = 0;
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
            const auto &t = g[static_cast<std::size_t>(a * 21 + b)];
            const bool kept = e.folder.exists(QStringLiteral("cacheT/") + looseOf(t.zoom, t.x, t.y));
            EXPECT_EQ(kept, i == 0) << i;
            EXPECT_EQ(t.stan, i == 0 ? 2 : 1) << i;
            drawn += t.stan == 2;
            ++i;
        }
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(e.m.StanKafelkow(), 1);
    // placeholders: white with the tile numbers; lamps for the three missing at the top left
    EXPECT_EQ(e.m.RysujPobraneKafelki(), 1);
    const auto &miss = g[1];
    const QPoint at = e.m.KafelekNaPiksel(miss.x, miss.y, 0, 0);
    const QRect shown = QRect(at, QSize(255, 255)) & e.bitmap.rect();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(e.bitmap.pixel(shown.bottomRight() - QPoint(2, 2)), QColor(Qt::white).rgb());
    for (int lamp = 0; lamp < 3; ++lamp)
        EXPECT_NE(e.bitmap.pixel(2 + 12 * lamp + 5, 7), QColor(Qt::white).rgb()) << lamp;
}

TEST(WidokMapy, TheRefreshFlagDeletesTheLooseFilesOfTheGridOnceAndThePreviewHidesPlaceholders)
{
    Engine e(256, 256);
    e.m.UstawWidok(52.2297, 21.0122, 10);
    const auto &g = e.m.Siatka();
    for (const auto &t : g) {
        if (t.stan != 0) {
            ASSERT_TRUE(e.folder.write(QStringLiteral("cacheT/") + looseOf(t.zoom, t.x, t.y),
                                       gifOf(Qt::red)));
        }
    }
    EXPECT_EQ(e.m.UstawWidok(52.2297, 21.0122, 10), 0);
    EXPECT_EQ(e.bitmap.pixel(128, 128), QColor(Qt::red).rgb());
    e.m.Odswiez = true;
    e.m.Podglad = true;
    e.bitmap.fill(Qt::gray);
    EXPECT_EQ(e.m.UstawWidok(52.2297, 21.0122, 10), 1);
    EXPECT_FALSE(e.m.Odswiez);
    // no placeholder while the preview is shown, and it stays set while tiles are missing
    EXPECT_EQ(e.bitmap.pixel(128, 128), QColor(Qt::gray).rgb());
    EXPECT_TRUE(e.m.Podglad);
    for (const auto &t : g)
        if (t.stan != 0) {
            EXPECT_FALSE(e.folder.exists(QStringLiteral("cacheT/") + looseOf(t.zoom, t.x, t.y)));
            ASSERT_TRUE(e.folder.write(QStringLiteral("cacheT/") + looseOf(t.zoom, t.x, t.y),
                                       gifOf(Qt::blue)));
        }
    EXPECT_EQ(e.m.StanKafelkow(), 0);
    EXPECT_EQ(e.m.RysujPobraneKafelki(), 0);
    EXPECT_FALSE(e.m.Podglad);
    EXPECT_EQ(e.bitmap.pixel(128, 128), QColor(Qt::blue).rgb());
}

TEST(WidokMapy, ZoomComputationsFollowTheirExamples)
{
    Engine e(1000, 800);
    e.m.ramka = {0, 0, 999, 799, 52.1, 21.0, 52.0, 21.1};
    double lon = -1, lat = -1;
    int step = 99;
    e.m.ZoomDoProstokata(600, 380, 500, 300, lon, lat, step);
    EXPECT_EQ(step, 3); // round(log2(1280.6 / 128.06))
    EXPECT_DOUBLE_EQ(lon, e.m.XNaDlugosc(550));
    EXPECT_DOUBLE_EQ(lat, e.m.YNaSzerokosc(340));
    // a rectangle of no size writes nothing
    lon = lat = -1;
    step = 99;
    e.m.ZoomDoProstokata(10, 10, 10, 10, lon, lat, step);
    EXPECT_EQ(step, 99);
    EXPECT_EQ(lon, -1);

    // a view span of 0.1 degree (the smaller of its two spans)
    e.m.ramka = {0, 0, 1000, 800, 52.1, 21.0, 52.0, 21.1};
    e.m.ZoomDoObszaru(lon, lat, 21.0, 52.0, 21.4, 52.1, step);
    EXPECT_EQ(step, -3);
    EXPECT_DOUBLE_EQ(lon, 21.2);
    EXPECT_DOUBLE_EQ(lat, 52.05);
    e.m.ZoomDoObszaru(lon, lat, 21.025, 52.0, 21.0, 52.01, step);
    EXPECT_EQ(step, 2);
    e.m.ZoomDoObszaru(lon, lat, 21.0, 52.0, 21.0, 52.0, step);
    EXPECT_EQ(step, 0);
    // a map without a picture yet (a window not laid out): the level stays, no step towards
    // minus infinity
    TOMapaWektorowa bez;
    bez.ZoomDoObszaru(lon, lat, 21.0, 52.0, 21.4, 52.1, step);
    EXPECT_EQ(step, 0);
    EXPECT_DOUBLE_EQ(lon, 21.2);
}

TEST(WidokMapy, PreviewAt200PercentKeepsThePixelUnderTheCursor)
{
    Engine e(400, 300);
    e.bitmap.fill(Qt::white);
    // a red block around the pixel (W/2 + dx, H/2 + dy)
    const int dx = 60, dy = -40;
    for (int y = 150 + dy - 10; y < 150 + dy + 10; ++y)
        for (int x = 200 + dx - 10; x < 200 + dx + 10; ++x)
            e.bitmap.setPixel(x, y, QColor(Qt::red).rgb());
    e.m.PodgladSkali(200, dx, dy);
    EXPECT_EQ(e.bitmap.size(), QSize(400, 300));
    EXPECT_EQ(QColor(e.bitmap.pixel(200 + dx, 150 + dy)).red(), 255);
    EXPECT_LT(QColor(e.bitmap.pixel(200 + dx, 150 + dy)).green(), 10);
    // doubled: 15 pixels away is still red, 25 is not
    EXPECT_LT(QColor(e.bitmap.pixel(200 + dx + 15, 150 + dy)).green(), 10);
    EXPECT_GT(QColor(e.bitmap.pixel(200 + dx + 25, 150 + dy)).green(), 240);
    // 50 %: the old picture shrunk into the middle, white around it
    e.bitmap.fill(Qt::red);
    e.m.PodgladSkali(50, 0, 0);
    EXPECT_GT(QColor(e.bitmap.pixel(10, 10)).green(), 240);
    EXPECT_LT(QColor(e.bitmap.pixel(200, 150)).green(), 10);
    // 100 %: nothing
    const QImage before = e.bitmap;
    e.m.PodgladSkali(100, 5, 5);
    EXPECT_EQ(e.bitmap, before);
}

TEST(WidokMapy, ReducedSizeFetchShrinksAndTheRestoreCorrectsTheFrame)
{
    struct Case
    {
        int percent, w, h, right, bottom;
    };
    for (const Case &c : {Case{25, 1000, 800, 1060, 830}, Case{75, 1000, 800, 1020, 810},
                          Case{50, 1000, 800, 1000, 800}}) {
        Engine e(c.w, c.h);
        e.m.ZmniejszObraz(c.percent);
        EXPECT_EQ(e.bitmap.width(), c.w * c.percent / 100) << c.percent;
        EXPECT_EQ(e.bitmap.height(), c.h * c.percent / 100) << c.percent;
        e.m.PrzywrocRozmiarObrazu();
        EXPECT_EQ(e.bitmap.size(), QSize(c.w, c.h)) << c.percent;
        EXPECT_EQ(e.m.ramka.prawy, c.right) << c.percent;
        EXPECT_EQ(e.m.ramka.dolny, c.bottom) << c.percent;
        EXPECT_EQ(e.m.ZapamietanaSzerokosc(), c.w); // kept
    }
    // narrower than 320: nothing, and the restore does nothing either
    Engine small(300, 200);
    small.m.ramka.prawy = 7;
    small.m.ZmniejszObraz(25);
    EXPECT_EQ(small.bitmap.size(), QSize(300, 200));
    small.m.PrzywrocRozmiarObrazu();
    EXPECT_EQ(small.bitmap.size(), QSize(300, 200));
    EXPECT_EQ(small.m.ramka.prawy, 7);
}

TEST(WidokMapy, TheMapSettingsComeFromTheAdvancedOptionsAndTheRememberedCentre)
{
    velmo::test::TempProgramFolder folder;
    velmo::mapy::ustawZrodlo(std::nullopt);
    // no program state: the tiled view at full quality over the default centre
    EXPECT_TRUE(velmo::mapy::zrodlo().serwerKafelkowy);
    EXPECT_EQ(velmo::mapy::zrodlo().jakoscMapy, 100);
    EXPECT_DOUBLE_EQ(velmo::mapy::srodekStartowy().szer, 52.244022);
    EXPECT_EQ(velmo::mapy::srodekStartowy().poziom, -1);

    ASSERT_TRUE(folder.write(QStringLiteral("CenterLocalization.cfg"), "50.0614\r\n19.9366\r\n9\r\n"));
    Toglowny g;
    g.CzytajSrodekMapy();
    g.OpcjeZaaw.UstawDomyslne();
    oglowny = &g;
    EXPECT_TRUE(velmo::mapy::zrodlo().serwerKafelkowy);
    EXPECT_EQ(velmo::mapy::zrodlo().jakoscMapy, 100);
    g.OpcjeZaaw.setMC2(false);
    g.OpcjeZaaw.setMapa(TRekOpcjeZaaw::PasmoMapyPozycji(4));
    TOMapaWektorowa m;
    EXPECT_FALSE(m.CzySerwerKafelkowy());
    EXPECT_EQ(velmo::mapy::zrodlo().jakoscMapy, 50);
    g.OpcjeZaaw.setMapa(0); // a record that holds nonsense fetches the whole picture
    EXPECT_EQ(velmo::mapy::zrodlo().jakoscMapy, 100);
    const velmo::mapy::SrodekStartowy s = velmo::mapy::srodekStartowy();
    oglowny = nullptr;
    EXPECT_DOUBLE_EQ(s.szer, 50.0614);
    EXPECT_DOUBLE_EQ(s.dl, 19.9366);
    EXPECT_EQ(s.poziom, 9);
}
