// The pictures of the web-map tracking page: the vehicle symbol's icon text and its registered
// picture, the input icons under the MD5 of their picture, the tachograph pictures.
#include "core/Cp1250.h"
#include "core/PoleLE.h"
#include "core/RoboczeUrzadzenia.h"
#include "maps/ZasobyStron.h"
#include "support/TestSupport.h"
#include "tracking/NW_Obrazki.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>

#include <cstring>

using namespace velmo::sledzenie::nw;
using velmo::test::TempProgramFolder;

namespace {

QImage kwadrat(QRgb kolor)
{
    QImage im(16, 16, QImage::Format_RGB32);
    im.fill(kolor);
    return im;
}

void wpis(TBlokStanow &b, int i, std::uint8_t zrodlo, std::int32_t numer, const char *opis)
{
    // An entry takes 36 bytes: the source at 0, the number at 8 as a little-endian 32-bit integer,
    // the text length at 12 and the text from 13 on. That leaves 23 bytes for the text, and
    // callers must keep within it, as nothing is cut here.
    std::uint8_t *e = b.data() + 36 * i;
    e[0] = zrodlo;
    velmo::le::zapisz<std::int32_t>(e + 8, numer);
    // cp1250 uses one byte per character, so the length byte is also the number of characters.
    const QByteArray t = velmo::toCp1250(QString::fromUtf8(opis));
    e[12] = std::uint8_t(t.size());
    std::memcpy(e + 13, t.constData(), std::size_t(t.size()));
}

std::optional<QByteArray> podScheme(const QString &adres)
{
    // Empty both for an unknown address and for one served from a file, where no bytes are held in
    // memory.
    const auto z = velmo::web::ZasobDlaAdresu(QUrl(adres));
    return z && z->dane ? z->dane : std::nullopt;
}

} // namespace

TEST(NwPictures, TheIconTextSwapsRedAndBlueAndTheSymbolIsRegisteredUnderItsPath)
{
    std::int32_t w1 = 0, w2 = 0;
    // shade red, icon colour blue, as the program keeps them (red in the low byte)
    Robocze::IkonaPojazduKoduj(0x0000FF, 0xFF0000, 7, w1, w2);
    const QString tekst = TekstIkony(w1, w2, QStringLiteral("0007bus"));
    // Exchanging the low and high bytes turns the shade 0x0000FF into 16711680 (bcolor) and the
    // icon colour 0xFF0000 into 255 (fcolor).
    EXPECT_EQ(tekst, QStringLiteral("src=gfx/pojazdy/0007bus.png&fcolor=255&bcolor=16711680"));

    EXPECT_EQ(IkonaPojazdu(w1, w2, QStringLiteral("0007bus")), tekst);
    const auto png = podScheme(QStringLiteral("velmo://gfx/pojazdy/0007bus.png&fcolor=255&bcolor=16711680"));
    ASSERT_TRUE(png);
    QImage im;
    ASSERT_TRUE(im.loadFromData(*png, "PNG"));
    EXPECT_EQ(im.size(), QSize(40, 40));
    // the white of the drawing became transparent
    EXPECT_EQ(qAlpha(im.pixel(0, 0)), 0);
}

TEST(NwPictures, InputIconsAreRegisteredUnderTheMd5OfTheirPicture)
{
    // The block starts zeroed. Entry 4 is never written, its source stays 0, and that ends the
    // list before entry 5.
    TBlokStanow b{};
    wpis(b, 0, 1, 5, "Zapłon");
    wpis(b, 1, 10, 3, "z listy wejść");      // source 10: not in the popup
    wpis(b, 2, 2, 9, "Drzwi <otwarte>");
    wpis(b, 3, 3, 99, "bez obrazka");        // no picture: keeps its place, no address
    wpis(b, 5, 1, 5, "za końcem listy");     // after the entry of source 0

    const auto wszystkie = IkonyWejsc(b);
    // The full list still holds source 10; it is left out later, by IkonyPopupu.
    ASSERT_EQ(wszystkie.size(), 4u);
    EXPECT_EQ(wszystkie[0].Opis, QStringLiteral("Zapłon"));
    EXPECT_EQ(wszystkie[2].Numer, 9);

    auto obrazek = [](int zrodlo, std::int32_t numer) -> QImage {
        if (numer == 99)
            return {};
        // The colour depends on source and number, so two different inputs cannot end up under the
        // same MD5.
        return kwadrat(qRgb(zrodlo * 40, numer * 20, 7));
    };
    const auto popup = IkonyPopupu(b, obrazek);
    ASSERT_EQ(popup.size(), 3u);
    for (int i : {0, 1}) {
        // Popup entries 0 and 1 come from block entries 0 and 2, since source 10 between them was
        // dropped.
        const QImage im = obrazek(i == 0 ? 1 : 2, i == 0 ? 5 : 9);
        QByteArray bmp;
        QBuffer buf(&bmp);
        buf.open(QIODevice::WriteOnly);
        ASSERT_TRUE(im.save(&buf, "BMP"));
        // The name is computed again independently: the MD5 of the whole BMP file in upper-case
        // hex. The registered bytes must be that same BMP, or name and content would disagree.
        const QString md5 = QString::fromLatin1(
            QCryptographicHash::hash(bmp, QCryptographicHash::Md5).toHex().toUpper());
        EXPECT_EQ(NazwaPlikuIkony(im), md5);
        EXPECT_EQ(popup[std::size_t(i)].Zrodlo,
                  QStringLiteral("velmo://gfx/wejscia/") + md5 + QStringLiteral(".bmp"));
        EXPECT_EQ(podScheme(popup[std::size_t(i)].Zrodlo), bmp);
    }
    EXPECT_EQ(popup[1].Opis, QStringLiteral("Drzwi <otwarte>"));
    EXPECT_TRUE(popup[2].Zrodlo.isEmpty());
    EXPECT_EQ(popup[2].Opis, QStringLiteral("bez obrazka"));
    EXPECT_TRUE(NazwaPlikuIkony(QImage()).isEmpty());
}

TEST(NwPictures, TheTachographPicturesAreDrawnUnlessGfxHoldsThem)
{
    TempProgramFolder dir;
    // The file has to exist before the registration, which leaves a picture found in gfx to its
    // file.
    ASSERT_TRUE(dir.write(QStringLiteral("gfx/tachopraca16.png"), "own"));
    ZarejestrujObrazkiTacho();
    for (const char *n : {"tachojazda16", "tachopraca16_red", "tachoodpoczynek16",
                          "tachodyspoz16_red"}) {
        const auto png = podScheme(QStringLiteral("velmo://gfx/%1.png").arg(QLatin1String(n)));
        ASSERT_TRUE(png) << n;
        QImage im;
        ASSERT_TRUE(im.loadFromData(*png, "PNG"));
        EXPECT_EQ(im.size(), QSize(16, 16));
    }
    // the user's own picture is served from its file
    const auto own = velmo::web::ZasobDlaAdresu(QUrl(QStringLiteral("velmo://gfx/tachopraca16.png")));
    ASSERT_TRUE(own);
    EXPECT_FALSE(own->dane);
    // plain and red differ
    EXPECT_NE(ObrazekTacho(0, false), ObrazekTacho(0, true));
}
