// The vehicle base as the event data's vehicle source: what it answers, from which copy, and the
// hand-over after every build of the base.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "events/CacheDanychB.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdowWB.h"
#include "shell/LogowanieWarstwyBaz.h"
#include "support/TestSupport.h"
#include "server/XMLDataRAW.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <atomic>
#include <thread>

using velmo::test::TempProgramFolder;

namespace {

QByteArray cp(const char *utf8) { return velmo::toCp1250(QString::fromUtf8(utf8)); }

TRekPojazdSerwera descriptor(std::int32_t id, std::int32_t sn, const char *name,
                             std::array<QByteArray, 4> categories = {})
{
    TRekPojazdSerwera d;
    d.ID = id;
    d.SN = sn;
    d.Nazwa = cp(name);
    d.Rejestracja = cp("WX ") + QByteArray::number(id);
    d.Marka = cp("Żuk");
    d.Kategorie = categories;
    d.TypSilnika = 2;
    d.TP1 = 7;
    d.KSY10 = 0x640000;
    d.IKHI = 3;
    d.IKLO = 4;
    return d;
}

class VehicleSource : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/T/");
        QDir().mkpath(g.KatalogBaz);
    }
    void TearDown() override { velmo::ustawZrodloPojazdow(nullptr); }
    TempProgramFolder dir;
    Toglowny g;
    TOWarstwaBaz baza;
};

} // namespace

TEST_F(VehicleSource, AnswersTheBaseInItsOrderWithTheBasesChoiceOfDuplicates)
{
    baza.ZbudujBaze({descriptor(5, 1005, "Ciężarówka", {cp("Chłodnie"), "", "", cp("Serwis")}),
                     descriptor(7, 1007, "Bus", {cp("Chłodnie"), cp("Kraków"), "", ""}),
                     descriptor(5, 2005, "Druga piątka")},
                    {}, false);
    velmo::ZrodloPojazdowWB source(&baza);
    EXPECT_TRUE(source.Pojazdy().empty()) << "nothing before the first copy";
    source.Odswiez();

    const std::vector<velmo::TDanePojazdu> all = source.Pojazdy();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Nazwa, QStringLiteral("Ciężarówka"));
    EXPECT_EQ(all[1].Nazwa, QStringLiteral("Bus"));
    EXPECT_EQ(all[2].SN, 2005);

    const auto five = source.PojazdWgId(5);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->SN, baza.PojazdWgId(5)->SN);
    const auto bus = source.PojazdWgSN(1007);
    ASSERT_TRUE(bus);
    EXPECT_EQ(bus->Id, 7);
    EXPECT_EQ(bus->Marka, QStringLiteral("Żuk"));
    EXPECT_EQ(bus->Rejestracja, QStringLiteral("WX 7"));
    EXPECT_EQ(bus->TypSilnika, 2);
    EXPECT_EQ(bus->TP1, 7);
    EXPECT_EQ(bus->KSY10, 0x640000);
    EXPECT_EQ(bus->IKHI, 3);
    EXPECT_EQ(bus->Kategorie, baza.PojazdWgId(7)->Kategorie);
    EXPECT_EQ(bus->Alarmy[0], velmo::fromCp1250(baza.PojazdWgId(7)->Konfiguracja.Nazwa(2)));
    EXPECT_FALSE(source.PojazdWgId(6));
    EXPECT_FALSE(source.PojazdWgSN(0));

    // the categories by group, with the base's ids and names
    const auto allCategories = source.Kategorie(0);
    ASSERT_EQ(allCategories.size(), baza.Kategorie().size());
    const auto second = source.Kategorie(2);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].Nazwa, QStringLiteral("Kraków"));
    EXPECT_EQ(second[0].Id, bus->Kategorie[1]);
    EXPECT_TRUE(source.Kategorie(3).empty());
}

TEST_F(VehicleSource, AnswersFromItsCopyUntilRefreshedAndOutlivesTheBase)
{
    auto own = std::make_unique<TOWarstwaBaz>();
    own->ZbudujBaze({descriptor(1, 11, "Pierwszy")}, {}, false);
    velmo::ZrodloPojazdowWB source(own.get());
    source.Odswiez();
    own->ZbudujBaze({descriptor(2, 12, "Drugi")}, {}, false);
    EXPECT_TRUE(source.PojazdWgId(1)) << "the copy stays whole while the base is rebuilt";
    EXPECT_FALSE(source.PojazdWgId(2));
    source.Odswiez();
    EXPECT_FALSE(source.PojazdWgId(1));
    EXPECT_TRUE(source.PojazdWgId(2));

    own.reset();
    EXPECT_TRUE(source.PojazdWgId(2)) << "the last copy answers after the base is gone";
    source.Odswiez();
    EXPECT_TRUE(source.Pojazdy().empty());
    source.OdswiezDaneDodatkowe(60); // nothing to refresh, nothing to crash
}

TEST_F(VehicleSource, ReadersOnOtherThreadsSeeWholeCopiesWhileTheGuiThreadRefreshes)
{
    std::vector<TRekPojazdSerwera> a, b;
    for (int i = 1; i <= 200; ++i) {
        a.push_back(descriptor(i, 1000 + i, "A"));
        b.push_back(descriptor(i + 1000, 5000 + i, "B"));
    }
    baza.ZbudujBaze(a, {}, false);
    velmo::ZrodloPojazdowWB source(&baza);
    source.Odswiez();
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!stop) {
            const auto all = source.Pojazdy();
            if (all.size() != 200 || (all.front().Nazwa != all.back().Nazwa))
                ++torn;
            // each lookup answers from one whole copy: a vehicle of copy A never carries a
            // serial number of copy B (two lookups may see two copies, so they are not paired)
            if (const auto v = source.PojazdWgId(1); v && (v->SN != 1001 || v->Nazwa != QStringLiteral("A")))
                ++torn;
            if (const auto v = source.PojazdWgId(1001); v && (v->SN != 5001 || v->Nazwa != QStringLiteral("B")))
                ++torn;
        }
    });
    for (int round = 0; round < 50; ++round) {
        baza.ZbudujBaze(round % 2 ? a : b, {}, false);
        source.Odswiez();
    }
    stop = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
}

TEST_F(VehicleSource, TheCountersAreReloadedWhenStaleAndTheirValuesAnswered)
{
    baza.ZbudujBaze({descriptor(3, 33, "Licznik")}, {}, false);
    int fetches = 0;
    baza.UstawPobieranieLicznikow([&](std::vector<TRekLicznikiPojazdu> &out) {
        ++fetches;
        TRekLicznikiPojazdu r{};
        r.zapisz<std::int32_t>(0, 33); // SN
        r.zapisz<std::int32_t>(4, 1200);
        r.zapisz<std::int32_t>(16, 340);
        r.zapisz<std::int32_t>(32, 56);
        out.push_back(r);
        return WynikRAW::OK;
    });
    auto source = std::make_shared<velmo::ZrodloPojazdowWB>(&baza);
    source->Odswiez();
    source->OdswiezDaneDodatkowe(60);
    EXPECT_EQ(fetches, 1) << "never loaded: loaded now";
    source->OdswiezDaneDodatkowe(60);
    EXPECT_EQ(fetches, 1) << "fresh: not again";
    const auto v = source->PojazdWgId(3);
    ASSERT_TRUE(v);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(v->TrzyWartosci[std::size_t(i)], baza.PojazdWgId(3)->Licznik(i));
    EXPECT_GT(v->TrzyWartosci[0], 0);

    // from another thread the reload goes to the GUI thread
    baza.CzasLicznikow = 0;
    std::thread([&] { source->OdswiezDaneDodatkowe(60); }).join();
    EXPECT_EQ(fetches, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(fetches, 2);
}

TEST_F(VehicleSource, EveryBuildOfTheBaseInstallsItForTheNameCaches)
{
    glowny::TabelaKierowcow = std::make_shared<TOBXML_Kierowcy>();
    TOCacheDanychB cache;
    velmo::TLogowanieWarstwyBaz login(baza);
    baza.ZbudujBaze({descriptor(9, 99, "Wywrotka")}, {}, false);
    EXPECT_EQ(cache.NazwaPojazdu(9), QStringLiteral("Brak w bazie")) << "not announced yet";
    Q_EMIT baza.bazaZbudowana();
    EXPECT_EQ(velmo::zrodloPojazdow(), login.zrodlo());
    EXPECT_EQ(cache.NazwaPojazdu(9), QStringLiteral("Wywrotka"));
    EXPECT_EQ(cache.NazwaPojazduZSN(99), QStringLiteral("Wywrotka"));

    baza.ZbudujBaze({descriptor(10, 100, "Laweta")}, {}, false);
    Q_EMIT baza.bazaZbudowana();
    EXPECT_EQ(cache.NazwaPojazdu(10), QStringLiteral("Laweta")) << "the caches rebuilt at once";
    glowny::TabelaKierowcow.reset();
}
