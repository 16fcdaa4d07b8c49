// The pivot's data source: a summary turned into a row (spans to seconds, the derived splits, the
// clamps, the group name), the names of the vehicle, its categories, the driver and the country
// from their two sources, and the value question of every item.
#include "reporting/pivot/EV_DataSource.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "events/CacheDanychB.h"
#include "maps/NazwyKrajow.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/TabeleWspolne.h"

#include "../../support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace EV_DataSource;

namespace {

// The serial number is the key rows are added with. The fixture gives the same vehicle the
// separate Id 3, and driver names are looked up by that Id, so mixing up the two shows at once.
constexpr std::int32_t kSN = 7001;
constexpr std::int32_t kDzien = 46000;

// Vehicles and drivers are installed in process-wide places, so SetUp fills them before the cache
// and the data source are created and TearDown empties them again. A test that replaces either
// table must leave that order intact.
class PivotZrodlo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        velmo::TDanePojazdu v;
        v.Id = 3;
        v.SN = kSN;
        v.Nazwa = QStringLiteral("Ciągnik 3");
        v.Marka = QStringLiteral("Volvo");
        v.Rejestracja = QStringLiteral("WX 1234");
        // The position is the category group and the value is the category id, with -1 for no
        // category in that group. Here group 3 is empty although a category with id 3 exists, so a
        // lookup by position would wrongly show "Trzecia".
        v.Kategorie = {1, 2, -1, 4};
        auto source = std::make_shared<velmo::ListaPojazdowZrodlo>();
        source->m_pojazdy = {v};
        source->m_kategorie = {{1, QStringLiteral("Transport"), 0},
                               {2, QStringLiteral("Północ"), 0},
                               {3, QStringLiteral("Trzecia"), 0},
                               {4, QStringLiteral("Chłodnie"), 0}};
        velmo::ustawZrodloPojazdow(source);
        glowny::TabelaKierowcow = std::make_shared<TOBXML_Kierowcy>();
        // The second id, 0x10005, does not fit in 16 bits. Code that kept just its low half would
        // look for driver 5, who is not in the table.
        for (const auto &[id, first, last] :
             {std::tuple{11, "Jan", "Kowalski"}, std::tuple{0x10005, "Ewa", "Łęcka"}}) {
            auto r = glowny::TabelaKierowcow->NowyRekord();
            r->I_ID = id;
            r->XID = id;
            r->S_NZ = QString::fromUtf8(first);
            r->S_NW = QString::fromUtf8(last);
            glowny::TabelaKierowcow->Dodaj(std::move(r));
        }
        glowny::TabelaKierowcow->Sortuj();
        cache = std::make_unique<TOCacheDanychB>();
        // The data source gets a bare pointer while the fixture keeps ownership of the cache, so
        // the cache has to live longer than the data source.
        zrodlo = std::make_unique<TEVSummaryDataSource>(cache.get());
    }
    // Released in the reverse order of creation: the data source goes before the cache it points
    // to, and the shared tables go last so that nothing carries over into the next test.
    void TearDown() override
    {
        zrodlo.reset();
        cache.reset();
        glowny::TabelaKierowcow.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }

    // A reset summary is not all zeros: the idle figures come out as -1. Tests start from here and
    // set just the figures they are about.
    static TRekEV_PodsumowanieOgolne podsumowanie()
    {
        TRekEV_PodsumowanieOgolne s;
        EVObliczenia::ZerujPodsumowanie(s);
        return s;
    }
    // Splits the id into the two 16-bit halves a summary stores: 0x10005 becomes low 5 and high 1.
    // The cast to unsigned comes first so that a negative id also splits by its bits; -4 gives low
    // 0xFFFC and high -1.
    static void ustawKierowce(TRekEV_PodsumowanieOgolne &s, std::int32_t id)
    {
        s.UstawIdGrupy1Nisko(std::uint16_t(std::uint32_t(id)));
        s.UstawIdGrupy1Wysoko(std::int16_t(std::uint32_t(id) >> 16));
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<TOCacheDanychB> cache;
    std::unique_ptr<TEVSummaryDataSource> zrodlo;
};

} // namespace

// Spans are fractions of a day, so 1.0 would be 86400 seconds, one more than the last second of a
// day; it is held at 86399. Negative spans and NaN become 0. The fraction of a second is cut, not
// rounded: 86399.9 stays 86399.
TEST_F(PivotZrodlo, SpansBecomeWholeSecondsCappedBelowADay)
{
    const struct
    {
        double span;
        std::int32_t seconds;
    } cases[] = {
            {1.0, 86399},
            {1.5, 86399},
            {-0.1, 0},
            {0.0, 0},
            {std::numeric_limits<double>::quiet_NaN(), 0},
            {59.0 / 86400, 59},
            {(3661.0 + 0.4) / 86400, 3661}, // milliseconds dropped
            {86399.9 / 86400, 86399},
    };
    // Each span is checked twice, on the conversion itself and on a row built from a summary, so a
    // row field that bypassed the conversion would fail here.
    for (const auto &c : cases) {
        EXPECT_EQ(SekundyCzasu(c.span), c.seconds) << c.span;
        TRekEV_PodsumowanieOgolne s = podsumowanie();
        s.UstawCzasJazdy(c.span);
        EXPECT_EQ(TEVSummaryDataSource::UtworzWiersz(s)->CzasJazdy, c.seconds) << c.span;
    }
}

// The match on "ALL" is exact: lower-case "all" is an ordinary group name and passes through
// unchanged.
TEST_F(PivotZrodlo, GroupNameAllOrEmptyReadsWholePeriod)
{
    const struct
    {
        // Group names are held as Windows-1250 bytes and the row has Unicode text, so the Polish
        // name also checks the decoding.
        QByteArray name;
        QString okres;
    } cases[] = {
            {"ALL", QStringLiteral("Całość")},
            {"", QStringLiteral("Całość")},
            {"all", QStringLiteral("all")},
            {velmo::toCp1250(u"Święta"), QStringLiteral("Święta")},
    };
    for (const auto &c : cases) {
        TRekEV_PodsumowanieOgolne s = podsumowanie();
        s.UstawNazwaGrupy(c.name);
        EXPECT_EQ(TEVSummaryDataSource::UtworzWiersz(s)->Okres, c.okres) << c.name.constData();
    }
}

TEST_F(PivotZrodlo, RowTakesTheSummaryFiguresInTheirUnits)
{
    TRekEV_PodsumowanieOgolne s = podsumowanie();
    s.UstawCzasOkresu(0.5);
    s.UstawCzasJazdy(0.25);
    s.UstawCzasWKraju(0.375);
    s.UstawCzasZaGranica(0.125);
    // The three distance figures are chosen to tell the two derivations apart: the total is 250000
    // - 1200 = 248800, while the part abroad is 250000 - 180000 = 70000, with the jumps left in.
    s.UstawDystans(250000);
    s.UstawSumaSkokowLicznika(1200);
    s.UstawDystansWKraju(180000);
    s.UstawZuzyciePoziom(70.5);
    s.UstawSrednieZuzyciePoziom(28.2);
    s.UstawTankowania(300);
    s.UstawUbytki(12.5);
    s.UstawLiczbaTankowan(2);
    s.UstawLiczbaUbytkow(1);
    // A negative counter consumption and a NaN average both have to end as 0. The level-based
    // figures above are ordinary values and pass unchanged.
    s.UstawZuzycieLicznik(-3.2);
    s.UstawSrednieZuzycieLicznik(std::numeric_limits<double>::quiet_NaN());
    s.UstawMaxObroty(2100);
    s.UstawLiczbaAlarmowObrotow(3);
    s.UstawLiczbaAlarmowPredkosci(4);
    s.UstawLiczbaB12(5);
    s.UstawLiczbaSkokowLicznika(6);
    s.UstawLiczbaSkokowLicznikaPaliwa(7);
    s.UstawLiczbaJazdNaMagnesie(8);
    s.UstawSumaDystansuNaMagnesie(900);
    s.UstawSumaSkokowLicznikaPaliwa(125); // tenths of a litre
    s.UstawLiczbaAlarmowTemperatury(9);
    // One hour of idling, 3600 s, comes off the 21600 s of driving and leaves 18000 s of work. The
    // idle fuel comes off in the same way: 70.5 - 4.5 = 66.
    s.UstawCzasJalowy(1.0 / 24);
    s.UstawPaliwoJalowyPoziom(4.5);
    // The consumption is clamped to 0 before this is subtracted, and the difference is not clamped
    // again, hence the -1.5 expected below.
    s.UstawPaliwoJalowyLicznik(1.5);
    s.UstawSredniaPredkosc(61);
    s.UstawMaxPredkoscAlarmu(0);
    s.UstawMaxPredkosc(97);
    // Unlike the counter consumption, a negative AdBlue figure goes into the row as it is.
    s.UstawZuzycieAdBlue(-2);
    s.UstawTankowaniaAdBlue(20);
    s.UstawLiczbaTankowanAdBlue(1);

    const auto r = TEVSummaryDataSource::UtworzWiersz(s);
    EXPECT_EQ(r->Czas, 43200);
    EXPECT_EQ(r->CzasJazdy, 21600);
    EXPECT_EQ(r->CzasKraj, 32400);
    EXPECT_EQ(r->CzasZagranica, 10800);
    EXPECT_EQ(r->Dystans, 248800) << "the jumps come off the distance";
    EXPECT_EQ(r->DystansKraj, 180000);
    EXPECT_EQ(r->DystansZagranica, 70000) << "the jumps are not subtracted here";
    EXPECT_DOUBLE_EQ(r->Zuzycie, 70.5);
    EXPECT_DOUBLE_EQ(r->Srednie, 28.2);
    EXPECT_DOUBLE_EQ(r->Zatankowano, 300);
    EXPECT_DOUBLE_EQ(r->Ubylo, 12.5);
    EXPECT_EQ(r->LiczbaTankowan, 2);
    EXPECT_EQ(r->LiczbaUbytkow, 1);
    EXPECT_EQ(r->ZuzycieCAN, 0) << "a CAN consumption of -3.2 L";
    EXPECT_EQ(r->SrednieCAN, 0) << "not a number";
    EXPECT_EQ(r->RPMMaks, 2100);
    EXPECT_EQ(r->PrzekroczeniaRPM, 3);
    EXPECT_EQ(r->PrzekroczeniaV, 4);
    EXPECT_EQ(r->ZanikiZasilania, 5);
    EXPECT_EQ(r->LiczbaSkokowLKM, 6);
    EXPECT_EQ(r->LiczbaSkokowLPAL, 7);
    EXPECT_EQ(r->LiczbaZanikowLKM, 8);
    EXPECT_EQ(r->SumaZanikowLKM, 900);
    EXPECT_EQ(r->SkokiLKM, 1200);
    EXPECT_EQ(r->SkokiLPAL, 12) << "12.5 L of fuel-counter jumps, in whole litres";
    EXPECT_EQ(r->AlarmyTemp, 9);
    EXPECT_EQ(r->JaloweCzas, 3600);
    EXPECT_EQ(r->RoboczeCzas, 18000);
    EXPECT_DOUBLE_EQ(r->RoboczeZuzycie, 66.0);
    EXPECT_DOUBLE_EQ(r->RoboczeZuzycieCAN, -1.5) << "0 minus the idle CAN fuel";
    EXPECT_DOUBLE_EQ(r->VSrednia, 61);
    EXPECT_EQ(r->VMaks, 97) << "the overall maximum when the first is 0";
    EXPECT_EQ(r->AdBlueZuzycie, -2);
    EXPECT_EQ(r->AdBlueZatankowano, 20);
    EXPECT_EQ(r->AdBlueLiczbaTankowan, 1);

    // 88 is lower than the overall 97 and still wins, so the row does not take the larger of the
    // two; the overall maximum is used when this one is 0.
    s.UstawMaxPredkoscAlarmu(88);
    EXPECT_EQ(TEVSummaryDataSource::UtworzWiersz(s)->VMaks, 88);
}

// Subtracting the reset value blindly would add to the result: 40 - (-1) = 41 litres. A negative
// idle figure therefore counts as nothing, and the idle time itself shows as 0.
TEST_F(PivotZrodlo, IdleFiguresNotComputedTakeNothingOffTheWorkingOnes)
{
    TRekEV_PodsumowanieOgolne s = podsumowanie(); // the idle fields read -1 after a reset
    s.UstawZuzyciePoziom(40);
    s.UstawZuzycieLicznik(38);
    s.UstawCzasJazdy(0.125);
    const auto r = TEVSummaryDataSource::UtworzWiersz(s);
    EXPECT_EQ(r->JaloweCzas, 0);
    EXPECT_EQ(r->RoboczeCzas, 10800);
    EXPECT_DOUBLE_EQ(r->RoboczeZuzycie, 40);
    EXPECT_DOUBLE_EQ(r->RoboczeZuzycieCAN, 38);
}

TEST_F(PivotZrodlo, CountryIndexNamesTheCountry)
{
    // Index 71 is the last name and 72 the first number past the table, which the cases below rely
    // on. Both spellings at 8 and 9 hold a place of their own; dropping one would shift the names
    // after it.
    ASSERT_EQ(NazwyKrajow::kNazwy.size(), 72u);
    EXPECT_EQ(NazwyKrajow::Nazwa(8), QStringLiteral("Algeria"));
    EXPECT_EQ(NazwyKrajow::Nazwa(9), QStringLiteral("Algieria"));
    EXPECT_EQ(NazwyKrajow::Nazwa(71), QStringLiteral("Norwegia"));
    const struct
    {
        int index;
        QString kraj;
    } cases[] = {
            {0, QStringLiteral("Brak pozycjonowania")},
            {36, QStringLiteral("Polska")},
            {13, QStringLiteral("Niemcy")},
            {71, QStringLiteral("Norwegia")},
            {72, QStringLiteral("Kraj: 72")},
            {80, QStringLiteral("Kraj: 80")},
    };
    const TRekEV_PodsumowanieOgolne s = podsumowanie();
    // The index reaches a row in two ways: as an argument for an ordinary row, and from the
    // summary itself for a daily sum. Both must give the same name, including the "Kraj: n" text
    // for an index without one.
    for (const auto &c : cases) {
        EXPECT_EQ(zrodlo->DodajWiersz(s, kSN, c.index, kDzien).Kraj, c.kraj) << c.index;
        TRekEV_PodsumowanieOgolne own = podsumowanie();
        own.UstawStalyCKR(std::uint8_t(c.index));
        EXPECT_EQ(zrodlo->DodajWierszSumy(own, kSN, kDzien).Kraj, c.kraj)
                << "the daily sum's own index " << c.index;
    }
}

TEST_F(PivotZrodlo, VehicleCategoriesDriverAndDay)
{
    TRekEV_PodsumowanieOgolne s = podsumowanie();
    ustawKierowce(s, 11);
    // The reference is read before further rows are added, so the test does not depend on it
    // staying valid while the source grows.
    const TDaySummaryExt &r = zrodlo->DodajWiersz(s, kSN, 36, kDzien);
    EXPECT_EQ(r.SN, kSN);
    EXPECT_EQ(r.Pojazd, QStringLiteral("Ciągnik 3"));
    EXPECT_EQ(r.Marka, QStringLiteral("Volvo"));
    EXPECT_EQ(r.Rejestracja, QStringLiteral("WX 1234"));
    EXPECT_EQ(r.Kategoria1, QStringLiteral("Transport"));
    EXPECT_EQ(r.Kategoria2, QStringLiteral("Północ"));
    EXPECT_EQ(r.Kategoria3, QString()) << "no category in group 3";
    EXPECT_EQ(r.Kategoria4, QStringLiteral("Chłodnie"));
    EXPECT_EQ(r.Dzien, TDateTime(kDzien));
    EXPECT_EQ(r.ZatankowanoFV, 0);
    // The expected name comes from the cache, asked with vehicle Id 3 and not the serial number.
    // The next check is needed because two empty names would also be equal.
    EXPECT_EQ(r.Kierowca, cache->NazwaKierowcyPojazdu(3, 11));
    EXPECT_FALSE(r.Kierowca.isEmpty());
    EXPECT_EQ(zrodlo->Wartosc(0, pKategoria4).toString(), QStringLiteral("Chłodnie"))
            << "the fourth category under item 9";
    EXPECT_EQ(zrodlo->Wartosc(0, pKategoria3).toString(), QString());

    // a driver id above 16 bits from the two halves of a daily sum; none gives the placeholder
    TRekEV_PodsumowanieOgolne sum = podsumowanie();
    ustawKierowce(sum, 0x10005);
    EXPECT_EQ(IdentyfikatorKierowcy(sum), 0x10005);
    EXPECT_EQ(zrodlo->DodajWierszSumy(sum, kSN, kDzien).Kierowca,
              cache->NazwaKierowcyPojazdu(3, 0x10005));
    ustawKierowce(sum, 0);
    EXPECT_EQ(zrodlo->DodajWierszSumy(sum, kSN, kDzien).Kierowca, QStringLiteral("Brak kierowcy"));
    // A negative id is treated like 0: no lookup, just the placeholder text.
    ustawKierowce(sum, -4);
    EXPECT_EQ(zrodlo->DodajWierszSumy(sum, kSN, kDzien).Kierowca, QStringLiteral("Brak kierowcy"));

    // One ordinary row and three daily sums share a single list, numbered from 0 in the order they
    // were added.
    EXPECT_EQ(zrodlo->LiczbaWierszy(), 4);
    EXPECT_EQ(zrodlo->SNWiersza(3), kSN);
    zrodlo->Wyczysc();
    EXPECT_EQ(zrodlo->LiczbaWierszy(), 0);
}

// An unregistered serial number still gets a row: the name falls back to a text with the number in
// it, and the other vehicle fields stay empty.
TEST_F(PivotZrodlo, UnknownVehicleTakesTheFallbacks)
{
    const TDaySummaryExt &r = zrodlo->DodajWiersz(podsumowanie(), 555, 36, kDzien);
    EXPECT_EQ(r.Pojazd, QStringLiteral("Brak:555"));
    EXPECT_EQ(r.Marka, QString());
    EXPECT_EQ(r.Rejestracja, QString());
    EXPECT_EQ(r.Kategoria1, QString());
    EXPECT_EQ(r.Kategoria4, QString());
}

TEST_F(PivotZrodlo, EveryItemAnswersWithItsKind)
{
    TRekEV_PodsumowanieOgolne s = podsumowanie();
    s.UstawDystans(1000 * 49);
    s.UstawZuzyciePoziom(19.25);
    s.UstawNazwaGrupy("Zima");
    const TDaySummaryExt &r = zrodlo->DodajWiersz(s, kSN, 36, kDzien);
    // This figure does not come from the summary; a new row has 0 and it is written in afterwards.
    // The loop compares with r, which refers to the same row and so sees the change.
    zrodlo->Wiersz(0).ZatankowanoFV = 50.25;
    // Walks through all items so that the declared kind, the type of the returned variant and the
    // plain text or number accessor cannot drift apart when an item is added.
    for (int item = 0; item < kLiczbaPozycji; ++item) {
        const QVariant v = zrodlo->Wartosc(0, item);
        switch (Rodzaj(item)) {
        case RodzajPozycji::Tekst:
            EXPECT_EQ(v.typeId(), QMetaType::QString) << item;
            EXPECT_EQ(v.toString(), WartoscTekstowa(r, item)) << item;
            break;
        case RodzajPozycji::Data:
            EXPECT_EQ(v.typeId(), QMetaType::QDateTime) << item;
            EXPECT_EQ(velmo::fromQDateTime(v.toDateTime()), TDateTime(kDzien));
            break;
        case RodzajPozycji::Rzeczywista:
            EXPECT_EQ(v.typeId(), QMetaType::Double) << item;
            EXPECT_EQ(v.toDouble(), WartoscLiczbowa(r, item)) << item;
            break;
        case RodzajPozycji::Calkowita:
            EXPECT_EQ(v.typeId(), QMetaType::Int) << item;
            EXPECT_EQ(v.toDouble(), WartoscLiczbowa(r, item)) << item;
            break;
        }
    }
    EXPECT_EQ(zrodlo->Wartosc(0, pPojazd).toString(), QStringLiteral("Ciągnik 3"));
    EXPECT_EQ(zrodlo->Wartosc(0, pKraj).toString(), QStringLiteral("Polska"));
    EXPECT_EQ(zrodlo->Wartosc(0, pOkres).toString(), QStringLiteral("Zima"));
    EXPECT_EQ(zrodlo->Wartosc(0, pDystans).toInt(), 49000);
    EXPECT_EQ(zrodlo->Wartosc(0, pZuzycie).toDouble(), 19.25);
    EXPECT_EQ(zrodlo->Wartosc(0, pZatankowanoFV).toDouble(), 50.25);
    EXPECT_EQ(Rodzaj(pCzas), RodzajPozycji::Calkowita);
    EXPECT_EQ(Rodzaj(pSrednie), RodzajPozycji::Rzeczywista);
    // Item numbers past either end give an integer 0, not an invalid variant, so a caller can use
    // the answer without checking the number first.
    for (const int outside : {60, 49, -1}) {
        const QVariant v = zrodlo->Wartosc(0, outside);
        EXPECT_EQ(v.typeId(), QMetaType::Int) << outside;
        EXPECT_EQ(v.toInt(), 0) << outside;
    }
}

TEST_F(PivotZrodlo, ColumnFetchesMatchTheValueQuestion)
{
    TRekEV_PodsumowanieOgolne s = podsumowanie();
    s.UstawDystans(5000);
    zrodlo->DodajWiersz(s, kSN, 36, kDzien);
    // The same summary is changed and used again. The first row must keep its 5000, which shows
    // that a row takes over the figures when it is added.
    s.UstawDystans(7000);
    zrodlo->DodajWiersz(s, 555, 13, kDzien + 1);
    zrodlo->DodajWiersz(s, kSN, 36, kDzien + 1);
    // The columns are fetched through the interface the pivot engine works with, not through the
    // concrete class.
    velmo::pivot::PivotSource &source = *zrodlo;
    ASSERT_EQ(source.rowCount(), 3);

    velmo::pivot::TextColumn texts;
    source.fetchTexts(pKraj, texts);
    ASSERT_EQ(texts.ids.size(), 3u);
    // A text column is a list of distinct texts plus one id per row that indexes it. Rows 0 and 2
    // are both in Poland and must share an id, since equal ids are what marks equal texts.
    EXPECT_EQ(texts.ids[0], texts.ids[2]) << "one id for one text";
    EXPECT_EQ(texts.texts[std::size_t(texts.ids[1])], QStringLiteral("Niemcy"));
    EXPECT_EQ(texts.texts[std::size_t(texts.ids[2])], QStringLiteral("Polska"));

    std::vector<double> numbers;
    source.fetchNumbers(pDystans, numbers);
    EXPECT_EQ(numbers, (std::vector<double>{5000, 7000, 7000}));
    // Dates come as day numbers. The vector is reused on purpose of the check: each fetch must
    // replace the old content, leaving three values and not six.
    source.fetchNumbers(pData, numbers);
    EXPECT_EQ(numbers, (std::vector<double>{kDzien, kDzien + 1, kDzien + 1}));
    // An unknown item still fills one 0 per row, so the column length matches the row count.
    source.fetchNumbers(60, numbers);
    EXPECT_EQ(numbers, (std::vector<double>{0, 0, 0}));
}
