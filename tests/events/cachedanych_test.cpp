// The name caches and the vehicle settings lookups: their fallbacks, the rebuild on a miss, the
// placeholder drivers that never reach the drivers file, the corridor reload limit, the keyword
// files, the settings words and the odometer corrections; lookups from several threads at once.
#include "events/CacheDanychB.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "server/StanyPojazdow.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tables/TabeleWspolne.h"

#include "../support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <thread>
#include <tuple>

using velmo::TDanePojazdu;
using velmo::test::TempProgramFolder;

namespace {

TDanePojazdu vehicle(std::int32_t id, std::int32_t sn, const QString &name)
{
    TDanePojazdu v;
    v.Id = id;
    v.SN = sn;
    v.Nazwa = name;
    v.Rejestracja = QStringLiteral("WX ") + QString::number(id);
    return v;
}

class NameCaches : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        source = std::make_shared<velmo::ListaPojazdowZrodlo>();
        source->m_pojazdy = {vehicle(1, 101, QStringLiteral("Ciężarówka 1")),
                             vehicle(2, 102, QStringLiteral("Bus 2"))};
        source->m_kategorie = {{0, QStringLiteral("Bez kategorii"), 0}, {5, QStringLiteral("Chłodnie"), 0}};
        source->m_definicje = {{300, QStringLiteral("Otwarcie drzwi")}};
        velmo::ustawZrodloPojazdow(source);
        glowny::TabelaKierowcow = std::make_shared<TOBXML_Kierowcy>();
        cache = std::make_unique<TOCacheDanychB>();
        cache->ustawZegar([this] { return clockMs; });
    }
    void TearDown() override
    {
        cache.reset();
        glowny::TabelaKierowcow.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }

    TempProgramFolder dir;
    Toglowny g;
    std::shared_ptr<velmo::ListaPojazdowZrodlo> source;
    std::unique_ptr<TOCacheDanychB> cache;
    std::int64_t clockMs = 1000;
};

} // namespace

TEST_F(NameCaches, VehicleNamesAndTheirFallbacks)
{
    EXPECT_EQ(cache->NazwaPojazdu(0), QString());
    EXPECT_EQ(cache->NazwaPojazdu(1), QStringLiteral("Ciężarówka 1")) << "built on the first miss";
    EXPECT_EQ(cache->NazwaPojazdu(99), QStringLiteral("Brak w bazie"));
    EXPECT_EQ(cache->RejestracjaPojazdu(2), QStringLiteral("WX 2"));
    EXPECT_EQ(cache->NazwaPojazduZSN(102), QStringLiteral("Bus 2"));
    EXPECT_EQ(cache->NazwaPojazduZSN(555), QStringLiteral("Brak:555"));
    EXPECT_EQ(cache->IdPojazduZSN(101), 1);
    EXPECT_EQ(cache->SNPojazdu(2), 102);
    EXPECT_EQ(cache->SNPojazdu(77), 0);
    EXPECT_EQ(cache->NazwaPojazduWgRejestracji(QStringLiteral("x2")), QStringLiteral("Bus 2"));
    EXPECT_EQ(cache->SNPojazduWgRejestracji(QStringLiteral("nic")), 0);
    EXPECT_EQ(cache->NazwaKategorii(-1), QString());
    EXPECT_EQ(cache->NazwaKategorii(0), QStringLiteral("Bez kategorii"));
    EXPECT_EQ(cache->NazwaKategorii(9), QStringLiteral("Brak w bazie"));
    EXPECT_EQ(TOCacheDanychB::NaglowekKategorii(1, 3), QStringLiteral("Kategoria3"));
    EXPECT_EQ(TOCacheDanychB::NaglowekKategorii(2, 3), QString());
}

TEST_F(NameCaches, AMissRebuildsOnlyWhenTheCounterAllows)
{
    EXPECT_EQ(cache->NazwaPojazdu(1), QStringLiteral("Ciężarówka 1"));
    EXPECT_EQ(cache->liczbaPrzebudowPojazdow(), 1);
    source->m_pojazdy.push_back(vehicle(3, 103, QStringLiteral("Nowy")));
    EXPECT_EQ(cache->NazwaPojazdu(3), QStringLiteral("Brak w bazie")) << "the counter was spent";
    EXPECT_EQ(cache->liczbaPrzebudowPojazdow(), 1);
    // the counter rises again with time: a later miss rebuilds once more
    clockMs += 11 * TOCacheDanychB::kWzrostLicznikaMs;
    EXPECT_EQ(cache->NazwaPojazdu(3), QStringLiteral("Nowy"));
    EXPECT_EQ(cache->liczbaPrzebudowPojazdow(), 2);
    // an explicit rebuild is always allowed
    source->m_pojazdy.push_back(vehicle(4, 104, QStringLiteral("Czwarty")));
    cache->OdswiezPojazdy();
    EXPECT_EQ(cache->NazwaPojazdu(4), QStringLiteral("Czwarty"));
}

TEST_F(NameCaches, AnUnknownDriverGetsAPlaceholderThatIsNeverSaved)
{
    auto &table = *glowny::TabelaKierowcow;
    auto known = table.NowyRekord();
    known->I_ID = 5;
    known->S_NZ = QStringLiteral("Nowak");
    known->S_NW = QStringLiteral("Jan");
    table.Dodaj(std::move(known));
    table.Sortuj();
    cache->DopiszNazweKTCH(1, 18, QStringLiteral("KOWALSKI ADAM"), 46000, 1);
    cache->SortujKTCH();

    EXPECT_EQ(cache->NazwaKierowcy(0), QString());
    EXPECT_EQ(cache->NazwaKierowcy(5), QStringLiteral("Nowak Jan"));
    EXPECT_EQ(cache->NazwaKierowcy(17), QStringLiteral("Kierowca:17 "));
    EXPECT_EQ(cache->NazwaKierowcy(18), QStringLiteral("KOWALSKI ADAM T ")) << "named after its card";
    EXPECT_EQ(table.LiczbaRekordow(), 3);
    EXPECT_NE(table.KierowcaWgId(18), nullptr) << "kept in memory";
    EXPECT_EQ(cache->NazwaKierowcyPojazdu(1, 18), QStringLiteral("KOWALSKI ADAM T"));
    EXPECT_EQ(cache->NazwaKierowcyPojazdu(2, 5), QStringLiteral("Nowak Jan"));

    TOBXML_Kierowcy reread;
    ASSERT_TRUE(reread.WczytajINapraw());
    ASSERT_EQ(reread.LiczbaRekordow(), 1) << "neither placeholder reached the file";
    EXPECT_EQ(reread.Rekord(0)->I_ID, 5);
}

TEST_F(NameCaches, AreasCorridorsTollRoadsComponentsAndEvents)
{
    EXPECT_EQ(cache->NazwaObszaru(-100100), QStringLiteral("Cały teren"));
    EXPECT_EQ(cache->NazwaObszaru(-100102), QStringLiteral("Poza jakimkolwiek obszarem"));
    EXPECT_EQ(cache->NazwaObszaru(12), QStringLiteral("Obszar:12"));

    int loads = 0;
    cache->ustawZrodloKorytarzy([&loads] {
        ++loads;
        return std::vector<std::pair<std::int32_t, QString>>{{7, QStringLiteral("A2 Poznań")}};
    });
    EXPECT_EQ(cache->NazwaKorytarza(7), QStringLiteral("A2 Poznań"));
    EXPECT_EQ(cache->NazwaKorytarza(8), QStringLiteral("Korytarz:8"));
    EXPECT_EQ(cache->NazwaKorytarza(8), QStringLiteral("Korytarz:8"));
    EXPECT_EQ(loads, 1) << "no reload within five minutes";
    clockMs += 5 * 60 * 1000 + 1;
    cache->NazwaKorytarza(8);
    EXPECT_EQ(loads, 2);

    int fetches = 0;
    cache->ustawZrodloDrogPlatnych([&fetches]() -> std::optional<QByteArray> {
        ++fetches;
        return QByteArray("<DP>-100001;Autostrada A4</DP>\r\n<DP>0;zero</DP>\r\n<DP>x;zła</DP>\r\n");
    });
    EXPECT_EQ(cache->NazwaDrogiPlatnej(-100001), QStringLiteral("Autostrada A4"));
    EXPECT_EQ(cache->NazwaDrogiPlatnej(0), QStringLiteral("Droga płatna:0"));
    EXPECT_EQ(fetches, 1);

    EXPECT_EQ(cache->NazwaKomponentu(0x01000123), QStringLiteral("Naczepa: 291"));
    EXPECT_EQ(cache->NazwaKomponentu(0x02000ABC), QStringLiteral("Komponent: 000ABC"));
    EXPECT_EQ(cache->NazwaKomponentu(0x05000001), QString());

    EXPECT_EQ(cache->NazwaZdarzenia(65121), QStringLiteral("Kod kreskowy"));
    EXPECT_EQ(cache->NazwaZdarzenia(300), QStringLiteral("Otwarcie drzwi"));
    EXPECT_EQ(cache->NazwaZdarzenia(301), QStringLiteral("???"));
}

TEST_F(NameCaches, ActivityKeywordsMatchAnywhereInAnyCase)
{
    // blank lines between the keywords match nothing
    ASSERT_TRUE(dir.write(QStringLiteral("CzynKier_WyrJazd.cfg"), "wyjazd\r\n\r\n  \r\nserwis\r\n"));
    EXPECT_TRUE(cache->CzynnoscWyrJazd(QStringLiteral("Poranny WYJAZD na trasę")));
    EXPECT_FALSE(cache->CzynnoscWyrJazd(QStringLiteral("Powrót")));
    EXPECT_FALSE(cache->CzynnoscJazdaPrywatna(QStringLiteral("prywatna"))) << "missing file";
}

TEST_F(NameCaches, VehicleSettingsWords)
{
    TDanePojazdu v = vehicle(9, 109, QStringLiteral("Ustawienia"));
    v.OBRSZ = 20010;
    v.KSY38 = 0x000305;
    v.KSY27 = (50 << 16) | 20;
    v.TP1 = 4;
    v.KST6 = (1 << 11) | 5;
    v.KSY21 = (7 << 16) | (3 << 8) | (1 << 3) | 2;
    v.PolaInfo = {0, 0, 0, 0};
    source->m_pojazdy.push_back(v);

    std::int32_t p1, p2, p3;
    EXPECT_TRUE(cache->ProgiObrotow(9, p1, p2, p3));
    EXPECT_EQ(std::vector<std::int32_t>({p1, p2, p3}), std::vector<std::int32_t>({1005, 2003, 0}));
    EXPECT_FALSE(cache->ProgiObrotow(99, p1, p2, p3));
    EXPECT_EQ(std::vector<std::int32_t>({p1, p2, p3}), std::vector<std::int32_t>({1000, 1800, 3800}));
    std::int32_t high = -1;
    EXPECT_EQ(cache->PojazdKSY27(9, high), 200);
    EXPECT_EQ(high, 500);
    EXPECT_EQ(cache->PojazdTP1(9), 4);
    EXPECT_EQ(cache->PojazdTP1(99), 11);
    EXPECT_EQ(cache->PojazdTP1(0), 11);
    EXPECT_EQ(cache->PojazdKST6Tryb(9), 5);
    EXPECT_TRUE(cache->PojazdKST6Bit11(9));
    bool enabled, second;
    std::int32_t s1, s2;
    double factor;
    EXPECT_TRUE(cache->PojazdKSY21(9, enabled, second, s1, s2, factor));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(second);
    EXPECT_EQ(s1, 3);
    EXPECT_EQ(s2, 7);
    EXPECT_EQ(factor, 1.0);
    EXPECT_FALSE(cache->PojazdKSY21(0, enabled, second, s1, s2, factor));
    EXPECT_EQ(cache->PolaInfoPojazdu(9), (std::array<std::uint8_t, 4>{2, 3, 6, 7}));
}

TEST_F(NameCaches, InputDescriptionsFromTheSignalTableOrAskTheServer)
{
    std::vector<std::int32_t> asked;
    cache->ustawZlecenieSygnalow([&asked](std::int32_t sn) { asked.push_back(sn); });
    glowny::TabelaSygnalowPoj = std::make_shared<TOBXML_SygnalyPoj>();
    auto d = cache->OpisyWejscPojazdu(1);
    EXPECT_EQ(asked, std::vector<std::int32_t>{101});
    EXPECT_TRUE(TOCacheDanychB::WejsciaDomyslne(d));
    EXPECT_EQ(TOCacheDanychB::NumerWejscia(d, QStringLiteral("We3")), 2);
    EXPECT_EQ(TOCacheDanychB::NumerWejscia(d, QStringLiteral("Nic")), 255);

    auto rec = std::make_unique<TRekSygnalyPoj>();
    rec->SN = 101;
    rec->RJ = 1;
    rec->IDN = 16;
    rec->N0 = QStringLiteral("Stacyjka");
    rec->O0 = 1;
    glowny::TabelaSygnalowPoj->Dodaj(std::move(rec));
    glowny::TabelaSygnalowPoj->Sortuj();
    d = cache->OpisyWejscPojazdu(1);
    EXPECT_EQ(d[15].Nazwa, QStringLiteral("Stacyjka"));
    EXPECT_EQ(d[0], d[15]) << "input 16 copied to input 1";
    EXPECT_FALSE(TOCacheDanychB::WejsciaDomyslne(d));
    glowny::TabelaSygnalowPoj.reset();
}

TEST_F(NameCaches, OdometerCorrectionsFile)
{
    ASSERT_TRUE(dir.write(QStringLiteral("KorektyLKMD.cfg"), "101;-150;\r\n102;0;\r\nx;5;\r\n"));
    cache->WczytajKorektyLicznika();
    EXPECT_EQ(cache->KorektaLicznika(1), -150);
    EXPECT_EQ(cache->KorektaLicznika(2), 0) << "a zero value is skipped";
    EXPECT_TRUE(cache->UstawKorekteLicznika(2, 40));
    EXPECT_TRUE(cache->UstawKorekteLicznika(2, 2, true));
    EXPECT_FALSE(cache->UstawKorekteLicznika(77, 1));
    EXPECT_EQ(dir.read(QStringLiteral("KorektyLKMD.cfg")), QByteArray("101;-150;\r\n102;42;\r\n"));
}

TEST_F(NameCaches, LookupsFromSeveralThreads)
{
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this, t, &wrong] {
            for (int i = 0; i < 500; ++i) {
                if (cache->NazwaPojazdu(1 + (i + t) % 2).isEmpty())
                    ++wrong;
                cache->NazwaKTCH(1, i);
                if (i % 100 == 0)
                    cache->OdswiezPojazdy();
            }
        });
    for (auto &th : threads)
        th.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(NameCaches, VirtualInputColoursByNameOrOlderName)
{
    {
        TOBXML_WejsciaWirtualne table;
        auto r = table.NowyRekord();
        r->SN = 101;
        r->NAZWA = QStringLiteral("Pompa");
        r->I_KN = 255;
        r->I_KT = 65280;
        r->Sloty[0] = {46000, QStringLiteral("Pompa stara"), 0, 0, 0};
        table.Dodaj(std::move(r));
        table.Sortuj();
        ASSERT_TRUE(table.Zapisz());
    }
    std::int32_t c1 = 0, c2 = 0;
    EXPECT_TRUE(cache->KoloryWejsciaWirtualnego(101, QStringLiteral("Pompa"), c1, c2));
    EXPECT_EQ(c1, 255);
    EXPECT_EQ(c2, 65280);
    EXPECT_TRUE(cache->KoloryWejsciaWirtualnego(101, QStringLiteral("Pompa stara"), c1, c2));
    EXPECT_FALSE(cache->KoloryWejsciaWirtualnego(102, QStringLiteral("Pompa"), c1, c2));
}

TEST_F(NameCaches, ActiveVirtualInputsBecomeCommunicatorItems)
{
    {
        TOBXML_WejsciaWirtualne table;
        const auto add = [&](std::int32_t sn, const QString &name, std::int32_t expected,
                             std::int32_t mask, std::int32_t kind) {
            auto r = table.NowyRekord();
            r->SN = sn;
            r->NAZWA = name;
            r->I_LI = expected;
            r->I_MA = mask;
            r->I_KN = 255;
            r->I_KT = 65280;
            r->I_RD = kind;
            table.Dodaj(std::move(r));
        };
        add(101, QStringLiteral("Pompa włączona"), 0b01, 0b11, TOBXML_WejsciaWirtualne::kRodzaj1);
        add(101, QStringLiteral("Drzwi"), 0b10, 0b10, TOBXML_WejsciaWirtualne::kRodzaj1);
        add(102, QStringLiteral("Obcy"), 0b01, 0b01, TOBXML_WejsciaWirtualne::kRodzaj1);
        table.Sortuj();
        ASSERT_TRUE(table.Zapisz());
    }
    // the list is appended to, never cleared
    std::vector<TRekKomunikatDoWyswietlenia> items(1);
    cache->AlarmyWejscWirtualnych(101, 0b01, items);
    ASSERT_EQ(items.size(), 2u) << "only the pump: input 2 is off";
    const TRekKomunikatDoWyswietlenia &d = items[1];
    EXPECT_EQ(d.Komunikat.TR, velmo::toCp1250(u"Pompa włączona"));
    EXPECT_EQ(d.Komunikat.ID, TOBXML_WejsciaWirtualne::kRodzaj1);
    EXPECT_EQ(d.AB, 4) << "shown as an alarm";
    EXPECT_EQ(d.KolorTekstu, 255);
    EXPECT_EQ(d.Kolor, 65280);
    // the program-wide name of the kind, which loading the table puts into the global state
    ASSERT_FALSE(g.NazwyWejscWirtualnych[0].isEmpty());
    EXPECT_EQ(d.Nazwa, velmo::toCp1250(g.NazwyWejscWirtualnych[0]));
    EXPECT_GT(d.Komunikat.CZ, 0);

    items.clear();
    cache->AlarmyWejscWirtualnych(101, 0b11, items);
    EXPECT_EQ(items.size(), 1u) << "both inputs on: the pump's expected state (01 of 11) fails";
    cache->AlarmyWejscWirtualnych(101, 0b10, items);
    EXPECT_EQ(items.size(), 2u);
    cache->AlarmyWejscWirtualnych(103, 0b11, items);
    EXPECT_EQ(items.size(), 2u) << "a vehicle without virtual inputs";
}

TEST_F(NameCaches, TheDriverListHoldsTheTableNamesThenTheCardNames)
{
    auto &table = *glowny::TabelaKierowcow;
    for (const auto &[id, surname, first] :
         {std::tuple{5, "Nowak", "Jan"}, std::tuple{7, "Wiśniewska", "Anna"}}) {
        auto r = table.NowyRekord();
        r->I_ID = id;
        r->S_NZ = QString::fromUtf8(surname);
        r->S_NW = QString::fromUtf8(first);
        table.Dodaj(std::move(r));
    }
    table.Sortuj();
    cache->DopiszNazweKTCH(1, 18, QStringLiteral("KOWALSKI ADAM"), 46000, 1);
    cache->DopiszNazweKTCH(2, 19, QStringLiteral("ZIELIŃSKI PIOTR"), 46001, 2);
    cache->SortujKTCH();

    QStringList list{QStringLiteral("left over from before")};
    cache->ListaNazwKierowcow(list);
    // the card names as the cache keeps them, marked as read from a card
    EXPECT_EQ(list, (QStringList{QStringLiteral("Nowak Jan"), QString::fromUtf8("Wiśniewska Anna"),
                                 QStringLiteral("KOWALSKI ADAM T"),
                                 QString::fromUtf8("ZIELIŃSKI PIOTR T")}));
}
