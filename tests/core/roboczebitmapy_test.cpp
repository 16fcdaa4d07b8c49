#include "core/RoboczeBitmapy.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace Robocze;
using velmo::kolorRGB;
using velmo::test::TempProgramFolder;

namespace {

QImage filled(int w, int h, velmo::TColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(velmo::toQRgb(c));
    return img;
}

velmo::TColor at(const QImage &img, int x, int y)
{
    return velmo::fromQRgb(img.pixel(x, y));
}

} // namespace

TEST(Colours, ArithmeticAndTexts)
{
    // one conversion between the program's colour value and Qt's
    EXPECT_EQ(velmo::toQRgb(kolorRGB(1, 2, 3)), qRgb(1, 2, 3));
    EXPECT_EQ(velmo::fromQRgb(qRgb(1, 2, 3)), 0x030201);
    EXPECT_EQ(velmo::toQColor(255), QColor(Qt::red));

    EXPECT_EQ(KolorNaHex(kolorRGB(255, 0, 0)), QStringLiteral("0000FF"));
    EXPECT_EQ(KolorNaHex(kolorRGB(0x12, 0xAB, 0xCD)), QStringLiteral("CDAB12"));
    EXPECT_EQ(KolorNaHex(static_cast<velmo::TColor>(0x7F123456)),
              QStringLiteral("123456")); // low 24 bits
    for (velmo::TColor c : {0, 255, 0xFFFFFF, 0x00FF00, 0x123456, 0xABCDEF})
        EXPECT_EQ(HexNaKolor(KolorNaHex(c)), c);
    EXPECT_EQ(HexNaKolor(QStringLiteral("abcdef")), 0xABCDEF);
    EXPECT_EQ(HexNaKolor(QStringLiteral("GG00FF")),
              0x0000FF); // invalid digits give 0 for their byte
    EXPECT_EQ(HexNaKolor(QStringLiteral("12")), 0x120000);
    EXPECT_EQ(HexNaKolor(QString()), 0);
    EXPECT_EQ(HexNaKolor(QStringLiteral(" 1FFFF")), 0x00FFFF);

    EXPECT_EQ(RozjasnijKolor(kolorRGB(250, 10, 0), 20), kolorRGB(255, 30, 20));
    EXPECT_EQ(SkalujKolor(kolorRGB(100, 200, 51), 150), kolorRGB(150, 255, 76));
    EXPECT_EQ(SkalujKolor(kolorRGB(100, 200, 51), 0), 0);
    EXPECT_EQ(KolorNaRGB(kolorRGB(7, 8, 9)), (TRekRGB{7, 8, 9}));
    EXPECT_EQ(RGBDziel(RGBDodaj(RGBMnoz({1, 2, 3}, 10), {5, 5, 5}), 5), (TRekRGB{3, 5, 7}));

    QRgb line[2] = {qRgb(10, 20, 30), 0};
    EXPECT_EQ(PikselCzytaj(line, 0), (TRekRGB{10, 20, 30}));
    EXPECT_EQ(PikselCzytaj2(line, 0), PikselCzytaj(line, 0));
    PikselZapisz(line, 1, {300, -5, 128}); // each component limited to a byte
    EXPECT_EQ(PikselCzytaj(line, 1), (TRekRGB{255, 0, 128}));
}

TEST(Bitmaps, Resampling)
{
    // the same size copies every pixel unchanged
    QImage src(5, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            src.setPixel(x, y, qRgb(x * 50, y * 60, (x * y * 13) % 256));
    QImage same(5, 4, QImage::Format_RGB32);
    SkalujBitmape(src, same);
    EXPECT_EQ(same, src);

    // 3 -> 2 columns: the first target pixel weighs source columns 0 and 1 by 100 and 50
    QImage row(3, 1, QImage::Format_RGB32);
    row.setPixel(0, 0, qRgb(0, 0, 0));
    row.setPixel(1, 0, qRgb(150, 150, 150));
    row.setPixel(2, 0, qRgb(255, 255, 255));
    QImage two(2, 1, QImage::Format_RGB32);
    SkalujBitmape(row, two);
    EXPECT_EQ(qRed(two.pixel(0, 0)), 50);
    EXPECT_EQ(qRed(two.pixel(1, 0)), 150);

    // 3 x 3 -> 2 x 2: four pixels, each weighted by its row weight plus its column weight
    QImage sq = filled(3, 3, 0);
    sq.setPixel(1, 0, qRgb(240, 0, 0));
    QImage small(2, 2, QImage::Format_RGB32);
    SkalujBitmape(sq, small);
    // rows 0 (100) and 1 (50), columns 0 (100) and 1 (50): 240 x (100 + 50) / (2 x 300)
    EXPECT_EQ(qRed(small.pixel(0, 0)), 60);

    // a larger target keeps the colours of the source
    QImage big(6, 6, QImage::Format_RGB32);
    SkalujBitmape(filled(2, 2, kolorRGB(9, 99, 199)), big);
    EXPECT_EQ(at(big, 5, 5), kolorRGB(9, 99, 199));
}

TEST(Bitmaps, BlendIconsAndShadows)
{
    // blend with a transparent colour
    QImage base = filled(2, 1, velmo::kKolorBialy);
    QImage over = filled(2, 1, 0);
    over.setPixel(1, 0, velmo::toQRgb(kolorRGB(1, 2, 3)));
    NalozBitmape(over, base, kolorRGB(1, 2, 3), 25);
    EXPECT_EQ(at(base, 0, 0), kolorRGB(63, 63, 63));
    EXPECT_EQ(at(base, 1, 0), velmo::kKolorBialy);
    NalozBitmape(over, base, -1, 0); // every pixel drawn
    EXPECT_EQ(at(base, 1, 0), kolorRGB(1, 2, 3));

    // an icon in one colour, centred, cut at the target's edges
    QImage icon = filled(3, 3, velmo::kKolorBialy);
    icon.setPixel(1, 1, qRgb(0, 0, 0));
    icon.setPixel(2, 2, qRgb(10, 10, 10));
    QImage target = filled(10, 10, velmo::kKolorBialy);
    NalozIkoneKolorem(icon, target, kolorRGB(255, 0, 0), QPoint(5, 5));
    EXPECT_EQ(at(target, 5, 5), kolorRGB(255, 0, 0));
    EXPECT_EQ(at(target, 6, 6), kolorRGB(255, 0, 0));
    EXPECT_EQ(at(target, 4, 4), velmo::kKolorBialy); // white pixels of the icon are not painted
    QImage corner = filled(10, 10, velmo::kKolorBialy);
    NalozIkoneKolorem(icon, corner, kolorRGB(255, 0, 0), QPoint(0, 0));
    EXPECT_EQ(at(corner, 0, 0), kolorRGB(255, 0, 0));
    EXPECT_EQ(at(corner, 1, 1), kolorRGB(255, 0, 0));

    // the shadow: light pixels tinted with the shade, dark ones darken the target
    QImage shadow(3, 1, QImage::Format_RGB32);
    shadow.setPixel(0, 0, qRgb(100, 100, 100));
    shadow.setPixel(1, 0, qRgb(10, 0, 0));
    shadow.setPixel(2, 0, qRgb(255, 255, 255));
    QImage t = filled(3, 1, kolorRGB(200, 200, 200));
    NalozCien(shadow, t, kolorRGB(0, 0, 255), 35, QPoint(1, 0));
    EXPECT_EQ(at(t, 0, 0), kolorRGB(33, 33, 203));
    EXPECT_EQ(at(t, 1, 0), kolorRGB(110, 110, 110)); // q = 35 + 2 x 10 = 55 %
    EXPECT_EQ(at(t, 2, 0), kolorRGB(200, 200, 200)); // white: skipped

    struct Case
    {
        int x, y, want;
    } edges[] = {{9, 0, 95}, {0, 9, 95}, {8, 3, 85}, {3, 8, 85},
                 {7, 0, 75}, {0, 7, 75}, {6, 6, 40}, {8, 9, 95}};
    for (const Case &c : edges)
        EXPECT_EQ(CienProcentKrawedzi(c.x, c.y, 9, 9, 40), c.want) << c.x << "," << c.y;
}

TEST(Bitmaps, VehicleIcons)
{
    std::vector<int> asked;
    QImage icon = filled(1, 1, 0);
    QImage shadow = filled(1, 1, kolorRGB(10, 10, 10));
    UstawObrazyIkonPojazdow(
            [&asked, icon](int n) {
                asked.push_back(n);
                return icon;
            },
            shadow);

    // a white shade draws no shadow; the icon sits 2 pixels left of the point
    QImage t = filled(10, 10, velmo::kKolorBialy);
    RysujIkonePojazdu(3, t, velmo::kKolorBialy, kolorRGB(0, 128, 0), QPoint(5, 5));
    EXPECT_EQ(at(t, 5, 5), velmo::kKolorBialy);
    EXPECT_EQ(at(t, 3, 5), kolorRGB(0, 128, 0));
    RysujIkonePojazdu(3, t, kolorRGB(255, 0, 0), kolorRGB(0, 128, 0), QPoint(5, 5));
    EXPECT_EQ(at(t, 5, 5),
              kolorRGB(140, 140, 140)); // a dark shadow pixel: 35 + 2 x 10 = 55 % of 255

    // the stored words: shade in word 1, icon colour across both, the number in the high half of
    // word 2
    asked.clear();
    QImage k = filled(10, 10, velmo::kKolorBialy);
    RysujIkonePojazduKod(0x04030201, 0x00070605, k, QPoint(5, 5));
    EXPECT_EQ(asked, std::vector<int>{7});
    EXPECT_EQ(at(k, 3, 5), kolorRGB(4, 5, 6));
    // two zero words: no icon stored, the default picture (number -1) in white on a red shade
    asked.clear();
    RysujIkonePojazduKod(0, 0, k, QPoint(5, 5));
    EXPECT_EQ(asked, std::vector<int>{-1});

    // on a canvas, near its edge: only the part inside changes
    QImage canvas = filled(30, 30, kolorRGB(50, 50, 50));
    RysujIkonePojazduNaPlotnie(0x04030201, 0x00070605, canvas, QPoint(2, 2));
    EXPECT_EQ(at(canvas, 0, 2), kolorRGB(4, 5, 6));
    EXPECT_EQ(at(canvas, 29, 29), kolorRGB(50, 50, 50));
    EXPECT_EQ(at(canvas, 21, 21), kolorRGB(50, 50, 50)); // outside the 40 x 40 square
    UstawObrazyIkonPojazdow({}, {});
}

TEST(Bitmaps, DropShadowAndSamples)
{
    const velmo::TColor transparent = velmo::kKolorBialy;
    QImage bmp = filled(6, 6, kolorRGB(0, 0, 200));
    bmp.setPixel(0, 0, velmo::toQRgb(transparent));
    QImage t = filled(24, 24, kolorRGB(200, 200, 200));
    RysujBitmapeZCieniem(bmp, t, transparent, QPoint(10, 10), 50);
    // the bitmap covers 7..12, its shadow 11..16 (under the bitmap where they overlap)
    EXPECT_EQ(at(t, 9, 9), kolorRGB(0, 0, 200));
    EXPECT_EQ(at(t, 7, 7), kolorRGB(200, 200, 200));   // transparent: not drawn
    EXPECT_EQ(at(t, 12, 13), kolorRGB(100, 100, 100)); // inside the shape: the given 50 %
    EXPECT_EQ(at(t, 16, 14), kolorRGB(190, 190, 190)); // the shape's last column: 95 %
    EXPECT_EQ(at(t, 15, 14), kolorRGB(170, 170, 170)); // the one before: 85 %
    EXPECT_EQ(at(t, 14, 14), kolorRGB(150, 150, 150)); // the third from last: 75 %
    EXPECT_EQ(at(t, 17, 14), kolorRGB(200, 200, 200));
    QImage noShadow = filled(24, 24, kolorRGB(200, 200, 200));
    RysujBitmapeZCieniem(bmp, noShadow, transparent, QPoint(10, 10), 100);
    EXPECT_EQ(at(noShadow, 15, 14), kolorRGB(200, 200, 200));

    QImage sample(6, 4, QImage::Format_RGB32);
    ProbkaKoloru(sample, kolorRGB(0, 200, 0));
    EXPECT_EQ(at(sample, 0, 0), 0);
    EXPECT_EQ(at(sample, 5, 3), 0);
    EXPECT_EQ(at(sample, 2, 2), kolorRGB(0, 200, 0));

    TempProgramFolder dir;
    QImage pic = filled(10, 10, velmo::kKolorBialy);
    RysujObrazGfx(pic, QStringLiteral("brak.png"), 0, 0); // missing: nothing
    EXPECT_EQ(at(pic, 0, 0), velmo::kKolorBialy);
    QDir().mkpath(dir.file("gfx"));
    ASSERT_TRUE(filled(2, 2, kolorRGB(1, 2, 3)).save(dir.file("gfx/kropka.png"), "PNG"));
    RysujObrazGfx(pic, QStringLiteral("kropka.png"), 3, 4);
    EXPECT_EQ(at(pic, 3, 4), kolorRGB(1, 2, 3));
    EXPECT_EQ(at(pic, 4, 5), kolorRGB(1, 2, 3));
    EXPECT_EQ(at(pic, 5, 6), velmo::kKolorBialy);
}
