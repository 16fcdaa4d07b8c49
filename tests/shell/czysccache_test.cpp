// Cache maintenance: which folders each button empties, the validity fallbacks, and the old
// map-tile conversion.
#include "core/Oglowny.h"
#include "maps/CacheGeo.h"
#include "shell/ConvertCacheN203g.h"
#include "shell/CzyscCache.h"
#include "support/TestSupport.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

const QStringList kFoldery = {"Cache",   "CacheT",   "cacheT", "CacheZ",  "CacheE",
                              "CacheSD", "CacheSDC", "CacheI", "CacheGeo"};

class Foldery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.ConfigCfg.UstawDomyslne(dir.path());
        g.KatalogBaz = dir.path() + QStringLiteral("Bazy/");
        for (const QString &f : kFoldery)
            ASSERT_TRUE(dir.write(f + QStringLiteral("/plik.bin"), "x"));
        ASSERT_TRUE(dir.write(QStringLiteral("CacheZ/pod/gleboki.ch7"), "x"));
        ASSERT_TRUE(dir.write(QStringLiteral("Bazy/SygnalyPoj.xml"), "<x/>"));
    }
    // the folders still holding their file
    QStringList pelne() const
    {
        QStringList out;
        for (const QString &f : kFoldery)
            if (dir.exists(f + QStringLiteral("/plik.bin")))
                out << f;
        return out;
    }
    QStringList bez(const QStringList &oproznione) const
    {
        QStringList out = kFoldery;
        for (const QString &f : oproznione)
            out.removeAll(f);
        return out;
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
};

} // namespace

TEST_F(Foldery, EachButtonEmptiesExactlyItsFolders)
{
    struct Przycisk
    {
        const char *nazwa;
        std::function<void()> klik;
        QStringList oproznia;
        bool sygnaly;
    } const przyciski[] = {
            {"panel: mapy", [] { CzyscCache::KasujMapy(false); }, {"Cache"}, false},
            {"opcje: mapy",
             [] { CzyscCache::KasujMapy(true); },
             {"Cache", "CacheT", "cacheT"},
             false},
            {"zdarzenia", [] { CzyscCache::KasujZdarzenia(); }, {"CacheZ"}, false},
            {"ikony", [] { CzyscCache::KasujIkony(); }, {"CacheI"}, false},
            {"panel: metadane", [] { CzyscCache::KasujMetadane(false); }, {"CacheE"}, true},
            {"opcje: metadane",
             [] { CzyscCache::KasujMetadane(true); },
             {"CacheE", "CacheSD", "CacheSDC"},
             true},
            {"adrepak", [] { CzyscCache::UsunAdrePak(); }, {"CacheGeo"}, false},
    };
    for (const Przycisk &p : przyciski) {
        SetUp();
        glowny::TabelaSygnalowPoj = std::make_shared<TOBXML_SygnalyPoj>(nullptr, g.KatalogBaz);
        {
            auto r = std::make_unique<TRekSygnalyPoj>();
            r->SN = 5;
            glowny::TabelaSygnalowPoj->Dodaj(std::move(r));
        }
        const TOBXML_SygnalyPoj *zaladowana = glowny::TabelaSygnalowPoj.get();
        p.klik();
        EXPECT_EQ(pelne(), bez(p.oproznia)) << p.nazwa;
        for (const QString &f : p.oproznia)
            EXPECT_TRUE(QDir(dir.file(f)).exists()) << p.nazwa << ": the folder itself stays";
        EXPECT_EQ(dir.exists(QStringLiteral("Bazy/SygnalyPoj.xml")), !p.sygnaly) << p.nazwa;
        EXPECT_EQ(dir.exists(QStringLiteral("CacheZ/pod")), !p.oproznia.contains("CacheZ"))
                << p.nazwa << ": subfolders go too";
        EXPECT_EQ(glowny::TabelaSygnalowPoj.get() != zaladowana, p.sygnaly)
                << p.nazwa << ": the loaded table goes with its file";
        EXPECT_EQ(glowny::TabelaSygnalowPoj->LiczbaRekordow(), p.sygnaly ? 0 : 1) << p.nazwa;
    }
    glowny::TabelaSygnalowPoj.reset();
}

TEST_F(Foldery, TheEventCacheMakesTheBlockCacheForgetAndTheAddressStoreUnloads)
{
    int zapomniane = 0;
    CzyscCache::UstawZapominanieCacheBDZ([&] { ++zapomniane; });
    CzyscCache::KasujZdarzenia();
    EXPECT_EQ(zapomniane, 1);
    CzyscCache::KasujMetadane(true);
    EXPECT_EQ(zapomniane, 1);
    CzyscCache::UstawZapominanieCacheBDZ({});
    CzyscCache::KasujZdarzenia(); // nothing installed: nothing called

    EXPECT_FALSE(cacheGeoGlowny().Zaladowany());
    CzyscCache::UsunAdrePak();
    EXPECT_FALSE(cacheGeoGlowny().Zaladowany());
}

TEST_F(Foldery, IconsBelowFiftyThousandGoWithTheSignalNames)
{
    for (const char *f : {"CacheI/123.bmp", "CacheI/ik49999.bmp", "CacheI/50000.bmp",
                          "CacheI/ik_70001.bmp", "CacheI/bez.bmp", "CacheI/123.png"})
        ASSERT_TRUE(dir.write(QString::fromLatin1(f), "x"));
    CzyscCache::UsunIkonyPojazdow();
    QStringList zostaly = QDir(dir.file(QStringLiteral("CacheI"))).entryList(QDir::Files);
    zostaly.sort();
    EXPECT_EQ(zostaly, (QStringList{"123.png", "50000.bmp", "ik_70001.bmp", "plik.bin"}));
    EXPECT_FALSE(dir.exists(QStringLiteral("Bazy/SygnalyPoj.xml")));
}

TEST(WaznoscCache, UnreadableEditsTakeTheirFallbacks)
{
    TRekOpcjeZaaw r;
    r.UstawDomyslne();
    TWaznoscCache w = TWaznoscCache::Z(r);
    EXPECT_EQ(w.WaznoscAktDzienZdarz, QStringLiteral("30"));
    w.WaznoscZdarz = QStringLiteral("7");
    w.WaznoscEV = QStringLiteral("x");
    w.WaznoscAktDzienZdarz = QStringLiteral("abc");
    w.KasujStarszeENiz = QString();
    w.KasujStarszeZNiz = QStringLiteral("0");
    w.BrakCacheEV = false;
    r.setWaznoscAktDzienZdarz(99);
    w.Do(r);
    EXPECT_EQ(r.WaznoscZdarz(), 7);
    EXPECT_EQ(r.WaznoscEV(), 1);
    EXPECT_EQ(r.WaznoscAktDzienZdarz(), 30);
    EXPECT_EQ(r.KasujStarszeENiz(), 360);
    EXPECT_EQ(r.KasujStarszeZNiz(), 0);
    EXPECT_FALSE(r.BrakCacheEV());
}

TEST(ConvertCacheN203g, TilesMoveIntoTheGroupedLayoutWithoutOverwriting)
{
    velmo::test::TempProgramFolder dir;
    const QString kat = dir.file(QStringLiteral("cacheT/"));
    ASSERT_TRUE(dir.write(QStringLiteral("cacheT/12_0012345_0067890.gif"), "nowy"));
    ASSERT_TRUE(dir.write(QStringLiteral("cacheT/05x0000007y0000009.gif"), "z"));
    ASSERT_TRUE(dir.write(QStringLiteral("cacheT/zla_nazwa.gif"), "?"));
    ASSERT_TRUE(dir.write(QStringLiteral("cacheT/03_0000001_0000002.gif"), "stary"));
    ASSERT_TRUE(dir.write(QStringLiteral("cacheT/03_00000_00000/03_0000001_0000002.gif"), "jest"));
    ASSERT_TRUE(dir.write(QStringLiteral("cacheT/12_0012345_0067890.txt"), "nie gif"));

    int maks = 0, komunikaty = 0;
    QList<int> pozycje;
    ConvertCacheN203g::TPostep p;
    p.start = [&](int m) {
        maks = m;
    };
    p.krok = [&](int k) {
        pozycje << k;
    };
    p.komunikaty = [&] {
        ++komunikaty;
    };
    EXPECT_EQ(ConvertCacheN203g::Wykonaj(u'K', kat, p), 4);
    EXPECT_EQ(maks, 4);
    EXPECT_EQ(pozycje, (QList<int>{1, 2, 3}))
            << "the bad name does not advance; the failed move does";
    EXPECT_EQ(dir.read(QStringLiteral("cacheT/12_00123_00678/12_0012345_0067890.gif")), "nowy");
    EXPECT_EQ(dir.read(QStringLiteral("cacheT/05_00000_00000/05_0000007_0000009.gif")), "z");
    EXPECT_EQ(dir.read(QStringLiteral("cacheT/03_00000_00000/03_0000001_0000002.gif")), "jest");
    EXPECT_EQ(dir.read(QStringLiteral("cacheT/03_0000001_0000002.gif")), "stary") << "stays";
    EXPECT_TRUE(dir.exists(QStringLiteral("cacheT/zla_nazwa.gif")));

    EXPECT_EQ(ConvertCacheN203g::Wykonaj(u'U', kat), 2);
    EXPECT_EQ(QDir(kat).entryList({QStringLiteral("*.gif")}, QDir::Files), QStringList());
    EXPECT_TRUE(dir.exists(QStringLiteral("cacheT/12_0012345_0067890.txt")));
    EXPECT_EQ(ConvertCacheN203g::Wykonaj(u'K', kat), 0);
}

TEST(ConvertCacheN203g, NamesParseByCharacterPositions)
{
    int z = 0, x = 0, y = 0;
    ASSERT_TRUE(ConvertCacheN203g::ParsujNazwe(QStringLiteral("12_0012345_0067890.gif"), z, x, y));
    EXPECT_EQ(std::tuple(z, x, y), std::tuple(12, 12345, 67890));
    EXPECT_FALSE(ConvertCacheN203g::ParsujNazwe(QStringLiteral("12_0012345_00678.gif"), z, x, y));
    EXPECT_FALSE(ConvertCacheN203g::ParsujNazwe(QStringLiteral("1a_0012345_0067890.gif"), z, x, y));
}
