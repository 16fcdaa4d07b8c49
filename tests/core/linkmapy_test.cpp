// The web map page's login link: the xor-and-hex form, the link and its parts, texts the key
// cannot cover, and the address and key as settings of config.cfg (the key also protected).
#include "core/LinkMapy.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "platform/SecretStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

namespace {

// a made-up key of the page's length; an installation has its own
const QByteArray kKey = "Q7v#pZ2mK9xL0cW4eR8tY1uI5oP3aS6d";

velmo::UstawieniaLinkuMapy settings()
{
    return {QByteArray("https://mapa.example.pl/login.php?l="), kKey};
}

} // namespace

TEST(MapLink, EncodingIsXorWithTheKeyInLowerCaseHex)
{
    EXPECT_EQ(Robocze::MapaLoginKoduj("", kKey), QByteArray());
    // a character equal to the key's at its place
    EXPECT_EQ(Robocze::MapaLoginKoduj("Q", kKey), QByteArray("00"));
    EXPECT_EQ(Robocze::MapaLoginKoduj("Q7v", kKey), QByteArray("000000"));
    // 'a' ^ 'Q' = 0x30, 'b' ^ '7' = 0x55, 'c' ^ 'v' = 0x15, 0xB3 ('ł') ^ '#' = 0x90
    EXPECT_EQ(Robocze::MapaLoginKoduj(velmo::toCp1250(u"abcł"), kKey), QByteArray("30551590"));
    const QByteArray enc = *Robocze::MapaLoginKoduj("~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~", kKey);
    EXPECT_EQ(enc.size(), 64);
    EXPECT_EQ(enc, enc.toLower());
    EXPECT_FALSE(enc.contains("gh"));
}

TEST(MapLink, DecodingReadsEitherCaseAndInvalidPairsAsZero)
{
    EXPECT_EQ(Robocze::MapaLoginDekoduj("30551590", kKey), velmo::toCp1250(u"abcł"));
    EXPECT_EQ(Robocze::MapaLoginDekoduj("3F", kKey), Robocze::MapaLoginDekoduj("3f", kKey));
    // "zz" reads as 0, which xor-ed with the key gives the key's own character
    EXPECT_EQ(Robocze::MapaLoginDekoduj("zz30", kKey), QByteArray("Q") + char(0x30 ^ '7'));
    // an odd last digit has no pair
    EXPECT_EQ(Robocze::MapaLoginDekoduj("303", kKey), QByteArray("a"));
}

TEST(MapLink, EveryTextUpToTheKeysLengthComesBack)
{
    for (int n = 0; n <= 32; ++n) {
        QByteArray t;
        for (int i = 0; i < n; ++i)
            t += static_cast<char>((i * 37 + n * 11) % 256); // every byte value turns up
        const auto enc = Robocze::MapaLoginKoduj(t, kKey);
        ASSERT_TRUE(enc) << n;
        EXPECT_EQ(enc->size(), 2 * n);
        EXPECT_EQ(Robocze::MapaLoginDekoduj(*enc, kKey), t) << n;

        QByteArray u, h;
        const auto link = Robocze::MapaLoginAdres(t, t.left(n / 2), settings());
        ASSERT_TRUE(link) << n;
        EXPECT_TRUE(link->startsWith(settings().adresStrony));
        ASSERT_TRUE(Robocze::MapaLoginRozbierz(*link, u, h, settings())) << n;
        EXPECT_EQ(u, t);
        EXPECT_EQ(h, t.left(n / 2));
    }
}

TEST(MapLink, LinkFormAndItsFailures)
{
    EXPECT_EQ(Robocze::MapaLoginAdres("Q7", "", settings()),
              QByteArray("https://mapa.example.pl/login.php?l=0000gh"))
            << "an empty password ends the link in gh";

    // a text longer than the key would be read past it: refused, not cut
    const QByteArray longText(33, 'x');
    EXPECT_FALSE(Robocze::MapaLoginKoduj(longText, kKey));
    EXPECT_FALSE(Robocze::MapaLoginAdres(longText, "a", settings()));
    EXPECT_FALSE(Robocze::MapaLoginAdres("a", longText, settings()));
    EXPECT_FALSE(Robocze::MapaLoginDekoduj(QByteArray(66, '0'), kKey));
    // no key configured: nothing but the empty text can be encoded
    EXPECT_FALSE(Robocze::MapaLoginAdres("jan", "tajne", {settings().adresStrony, {}}));
    EXPECT_FALSE(Robocze::MapaLoginAdres("jan", "tajne", {{}, kKey})) << "no page address";

    QByteArray u = "before", h = "before";
    EXPECT_FALSE(Robocze::MapaLoginRozbierz("https://short", u, h, settings()));
    EXPECT_FALSE(Robocze::MapaLoginRozbierz(QByteArray(settings().adresStrony + "3055"), u, h,
                                            settings()))
            << "no separator";
    EXPECT_EQ(u, "before");
    EXPECT_EQ(h, "before");
}

TEST(MapLink, AddressAndKeyAreSettingsOfConfigCfg)
{
    TempProgramFolder dir;
    Toglowny g;
    // nothing configured: the default page and no key, so no link
    g.CzytajConfig();
    EXPECT_EQ(velmo::ustawieniaLinkuMapy().adresStrony,
              QByteArray("https://mapa.velmo.pl/login.php?l="));
    EXPECT_TRUE(velmo::ustawieniaLinkuMapy().klucz.isEmpty());
    EXPECT_FALSE(Robocze::MapaLoginAdres("jan", "tajne"));

    // the key stored protected, the page given without its trailing slash
    const auto stored = velmo::secretStore().protect(QString::fromLatin1(kKey));
    ASSERT_TRUE(stored);
    ASSERT_TRUE(
            dir.write(QStringLiteral("config.cfg"),
                      "SMTP_Port = \"25\"\r\nStronaMapy_Adres = \"https://www.example.pl/mapa\"\r\n"
                      "StronaMapy_Klucz = \""
                              + stored->toLatin1() + "\"\r\n"));
    g.CzytajConfig();
    EXPECT_EQ(g.ConfigCfg.StronaMapy_Klucz, QString::fromLatin1(kKey));
    const auto link = Robocze::MapaLoginAdres("jan@123", "Tajne!1");
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->startsWith("https://www.example.pl/mapa/login.php?l="));
    QByteArray u, h;
    ASSERT_TRUE(Robocze::MapaLoginRozbierz(*link, u, h));
    EXPECT_EQ(u, "jan@123");
    EXPECT_EQ(h, "Tajne!1");
    EXPECT_EQ(Robocze::MapaLoginKoduj("Q"), QByteArray("00"));
    EXPECT_EQ(Robocze::MapaLoginDekoduj("00"), QByteArray("Q"));
}
