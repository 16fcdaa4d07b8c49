// The geocoding cache: its keys, the 64-day life with the purge clock, the file cachegeo1.txt read
// and written back, and the texts that would break a line of it.
#include "maps/CacheGeokodowania.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr TDateTime kTeraz = 46100.5; // 2026-03-19 12:00

TRekAdresPozycji adres(const QString &miasto, const QString &ulica = QStringLiteral("Prosta"))
{
    TRekAdresPozycji a;
    a.Kraj = QStringLiteral("Polska");
    a.Wojewodztwo = QStringLiteral("mazowieckie");
    a.Powiat = QStringLiteral("Warszawa");
    a.Miasto = miasto;
    a.KodPocztowy = QStringLiteral("00 950");
    a.Ulica = ulica;
    a.PelnyAdres = QStringLiteral("PL ") + miasto + QStringLiteral(", ") + ulica;
    return a;
}

// A cache over the test folder's file with a clock the test moves.
struct Cache
{
    velmo::test::TempProgramFolder &folder;
    TDateTime teraz = kTeraz;
    std::int64_t tick = 1000;
    TOCacheGeokodowania c;
    explicit Cache(velmo::test::TempProgramFolder &f)
        : folder(f)
        , c(nullptr, f.file(QStringLiteral("cachegeo1.txt")))
    {
        c.UstawZegar([this] { return teraz; }, [this] { return tick; });
        c.Wczytaj();
    }
};

} // namespace

TEST(CacheGeokodowania, KeysFollowTheDegreeTextConversionAndDropTheLongitudesSign)
{
    // 1/10000 degree; the longitude without its sign, the latitude with it
    EXPECT_EQ(TOCacheGeokodowania::Klucz1(21.01218), TOCacheGeokodowania::Klucz1(21.01223));
    EXPECT_EQ(TOCacheGeokodowania::Klucz1(20.5), TOCacheGeokodowania::Klucz1(-20.5));
    EXPECT_EQ(TOCacheGeokodowania::Klucz2(10.5), -TOCacheGeokodowania::Klucz2(-10.5));
    EXPECT_NE(TOCacheGeokodowania::Klucz2(10.5), TOCacheGeokodowania::Klucz2(-10.5));
    EXPECT_EQ(TOCacheGeokodowania::Klucz1(0.00001), 0);
    // the computed key is the text conversion's, over the whole range and its awkward values
    std::mt19937_64 r(7);
    std::uniform_real_distribution<double> u(-200, 200);
    for (int i = 0; i < 200000; ++i) {
        const double d = i < 1000 ? std::round(u(r) * 600000) / 600000 : u(r); // whole 1/10000'
        ASSERT_EQ(TOCacheGeokodowania::Klucz1(d), Robocze::StopnieNa10000(d)) << d;
    }
    for (double d : {0.0, -0.0, 52.5083333333, 102.99999, 103.0, 179.99999999, 180.0, 999.9,
                     1000.0, -1e12, std::nan(""), double(INFINITY)})
        EXPECT_EQ(TOCacheGeokodowania::Klucz1(d), Robocze::StopnieNa10000(d)) << d;
}

TEST(CacheGeokodowania, EntriesLiveSixtyFourDaysAndEmptyAnswersAboutAThirdOfADay)
{
    velmo::test::TempProgramFolder folder;
    Cache k(folder);
    TRekAdresPozycji a;
    EXPECT_FALSE(k.c.Szukaj(a, 52.2297, 21.0122));
    k.c.Dodaj(adres(QStringLiteral("Warszawa")), 52.2297, 21.0122);
    k.c.Dodaj(adres(QStringLiteral("Inna")), 52.2297, 21.01223); // the same entry: not queued
    k.c.Dodaj(TRekAdresPozycji{}, 50.0614, 19.9366);             // an empty answer
    EXPECT_EQ(k.c.LiczbaOczekujacych(), 2);
    EXPECT_FALSE(k.c.Szukaj(a, 52.2297, 21.0122)) << "queued entries are not cached yet";
    k.c.Zatwierdz(false);
    EXPECT_TRUE(k.c.Zmieniony());
    ASSERT_TRUE(k.c.Szukaj(a, 52.2297, 21.01223));
    EXPECT_EQ(a.Miasto, QStringLiteral("Warszawa"));
    k.c.Dodaj(adres(QStringLiteral("Inna")), 52.2297, 21.0122); // cached: nothing
    EXPECT_EQ(k.c.LiczbaOczekujacych(), 0);

    // the purge runs when its 300 s have passed: the empty answer goes after about 0.3 day
    k.teraz = kTeraz + 0.29;
    k.tick += 300001;
    EXPECT_TRUE(k.c.Szukaj(a, 50.0614, 19.9366));
    k.teraz = kTeraz + 0.31;
    k.tick += 1000; // not yet purged again
    EXPECT_TRUE(k.c.Szukaj(a, 50.0614, 19.9366));
    k.tick -= 5000; // a counter that went back purges at once
    EXPECT_FALSE(k.c.Szukaj(a, 50.0614, 19.9366));
    // 64 days are kept, 64 days and an hour are not
    k.teraz = kTeraz + 64;
    k.tick += 300001;
    EXPECT_TRUE(k.c.Szukaj(a, 52.2297, 21.0122));
    k.teraz = kTeraz + 64 + 1.0 / 24;
    k.tick += 300001;
    EXPECT_FALSE(k.c.Szukaj(a, 52.2297, 21.0122));
    EXPECT_EQ(k.c.Liczba(), 0);
}

TEST(CacheGeokodowania, TheFileIsWrittenInKeyOrderAndReadBackWithItsRules)
{
    velmo::test::TempProgramFolder folder;
    {
        Cache k(folder);
        TRekAdresPozycji z = adres(QStringLiteral("Łódź"), QStringLiteral("Piotrkowska^12"));
        z.PelnyAdres = QStringLiteral("PL Łódź,\r\nPiotrkowska");
        k.c.Dodaj(z, 51.7592, 19.4560);
        k.c.Dodaj(adres(QStringLiteral("Warszawa")), 52.2297, 21.0122);
        k.c.Dodaj(adres(QStringLiteral("Zero")), 52.0, 0.00001); // key 1 is 0
        k.c.Dodaj(adres(QStringLiteral("Południe")), -33.9, 18.4);
        k.c.Zatwierdz(true);
        EXPECT_FALSE(k.c.Zmieniony());
        TRekAdresPozycji a;
        EXPECT_TRUE(k.c.Szukaj(a, 52.0, 0.00001)) << "kept in memory";
    }
    const QByteArray plik = folder.read(QStringLiteral("cachegeo1.txt"));
    const QList<QByteArray> linie = plik.split('\n');
    ASSERT_EQ(linie.size(), 5); // four lines and the end
    EXPECT_TRUE(linie[0].startsWith("0^520000^260319^Polska^")) << linie[0].constData();
    EXPECT_TRUE(linie[1].startsWith("184000^-339000^260319^")) << linie[1].constData();
    EXPECT_EQ(linie[2],
              velmo::toCp1250(QStringLiteral(
                      "194560^517592^260319^Polska^mazowieckie^Warszawa^Łódź^00 950^Piotrkowska "
                      "12^^PL Łódź,  Piotrkowska^\r")));
    EXPECT_TRUE(linie[3].startsWith("210122^522297^260319^")) << linie[3].constData();

    // read back: the "^" and the line break became blanks, the key-0 line is never read
    Cache k(folder);
    EXPECT_EQ(k.c.Liczba(), 3);
    EXPECT_FALSE(k.c.Zmieniony());
    TRekAdresPozycji a;
    ASSERT_TRUE(k.c.Szukaj(a, 51.7592, 19.4560));
    EXPECT_EQ(a.Ulica, QStringLiteral("Piotrkowska 12"));
    EXPECT_EQ(a.NumerDomu, QString());
    EXPECT_EQ(a.PelnyAdres, QStringLiteral("PL Łódź,  Piotrkowska"));
    EXPECT_FALSE(k.c.Szukaj(a, 52.0, 0.00001));
    ASSERT_TRUE(k.c.Szukaj(a, -33.9, -18.4)); // the longitude's sign is not kept
    EXPECT_EQ(a.Miasto, QStringLiteral("Południe"));
    // written again, also the entries no lookup has decoded yet, the same lines come out
    ASSERT_TRUE(k.c.Zapisz());
    EXPECT_EQ(folder.read(QStringLiteral("cachegeo1.txt")),
              linie[1] + '\n' + linie[2] + '\n' + linie[3] + '\n');

    // lines that are dropped: a missing field, an unreadable day, a key that is no number, too
    // old; a too long text is cut to its field
    const QByteArray dobre = "210122^522297^260319^Polska^^^Warszawa^^Prosta^^PL Warszawa^\r\n";
    const QByteArray stare = "210123^522297^260113^Polska^^^Stare^^^^^\r\n";   // 65 days
    const QByteArray granica = "210124^522297^260114^Polska^^^Granica^^^^^\r\n"; // 64.0 days
    QByteArray dlugie = "210125^522297^260319^" + QByteArray(70, 'x') + "^^^^^^^^\r\n";
    ASSERT_TRUE(folder.write(QStringLiteral("cachegeo1.txt"),
                             dobre + "210126^522297^260319^Polska^^^Brak^^^^\r\n"
                                     "210127^522297^261340^Polska^^^Dzien^^^^^\r\n"
                                     "21x^522297^260319^Polska^^^Klucz^^^^^\r\n"
                                     + stare + granica + dlugie));
    Cache w(folder);
    EXPECT_EQ(w.c.Liczba(), 3);
    EXPECT_TRUE(w.c.Szukaj(a, 52.2297, 21.0122));
    EXPECT_EQ(a.PelnyAdres, QStringLiteral("PL Warszawa"));
    EXPECT_TRUE(w.c.Szukaj(a, 52.2297, 21.0124)); // the day of 64 days ago at 12:00 is kept
    ASSERT_TRUE(w.c.Szukaj(a, 52.2297, 21.0125));
    EXPECT_EQ(a.Kraj, QString(64, u'x'));
    EXPECT_FALSE(w.c.Szukaj(a, 52.2297, 21.0123));
    EXPECT_FALSE(w.c.Szukaj(a, 52.2297, 21.0126));
    EXPECT_FALSE(w.c.Szukaj(a, 52.2297, 21.0127));
    // writing drops what grew too old meanwhile
    w.teraz = kTeraz + 0.5;
    ASSERT_TRUE(w.c.Zapisz());
    EXPECT_FALSE(folder.read(QStringLiteral("cachegeo1.txt")).contains("Granica"));
}

TEST(CacheGeokodowania, AFileThatCannotBeWrittenLeavesTheCacheChanged)
{
    velmo::test::TempProgramFolder folder;
    TOCacheGeokodowania c(nullptr, folder.file(QStringLiteral("brak/cachegeo1.txt")));
    c.UstawZegar([] { return kTeraz; }, [] { return std::int64_t(0); });
    c.Wczytaj();
    c.Dodaj(adres(QStringLiteral("Warszawa")), 52.2297, 21.0122);
    c.Zatwierdz(true);
    EXPECT_TRUE(c.Zmieniony()) << "written again at the next commit or at the end";
    TRekAdresPozycji a;
    EXPECT_TRUE(c.Szukaj(a, 52.2297, 21.0122));
}
