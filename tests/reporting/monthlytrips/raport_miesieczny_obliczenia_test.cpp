// The monthly trips' computation as tables: the category registry, the span quantities and their
// counter, each mode's split of a day, the rows of several vehicles widened and aligned, the
// all-vehicles and summary rows, and the fleet runner's tables equal to the serial ones.
#include "reporting/monthlytrips/EV_RaportMiesieczny_Obliczenia.h"

#include "core/Cp1250.h"
#include "events/IndeksCacheE.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <map>

namespace {

using namespace EV_RaportMiesieczny;

constexpr double kRmoDzien = 46082; // 2026-03-01
constexpr double kRmoSek = 1.0 / 86400;

double rmoCzas(int dzien, int h, int m = 0)
{
    return kRmoDzien + dzien + (h * 3600 + m * 60) * kRmoSek;
}

// One record: its time, the first distance counter, the name of its period, the tank level and
// fuel counter, the status event's code and text, the input word.
struct RmoRek
{
    double czas;
    std::int32_t km = 0; // metres on counter 1
    const char *nazwa = "";
    double paliwo = 0;
    std::int32_t licznikPaliwa = 0;
    std::int32_t kod = 0;
    const char *tekst = "";
    std::uint32_t wejscia = 0;
};

TRekZdarzenie rmoRekord(std::int32_t sn, const RmoRek &m)
{
    TRekZdarzenie e;
    e.UstawSN(sn);
    e.UstawCzas(m.czas);
    e.UstawLicznik1(m.km);
    e.UstawNazwaOkresu(velmo::toCp1250(QString::fromUtf8(m.nazwa)));
    e.UstawKolorNapisuOkresu(0x010203);
    e.UstawKolorOkresu(0x040506);
    e.UstawPaliwo(m.paliwo);
    e.UstawLicznikPaliwa(m.licznikPaliwa);
    e.UstawKodZdarzenia(m.kod);
    e.UstawTekstZdarzenia(QByteArray(m.tekst));
    e.UstawWejscia(m.wejscia);
    return e;
}

// A program folder's CacheE with plain day files of the vehicles.
class RmoCache
{
public:
    void dodaj(std::int32_t sn, std::initializer_list<RmoRek> rekordy)
    {
        for (const RmoRek &m : rekordy)
            m_dni[{sn, std::int64_t(std::floor(m.czas))}].push_back(rmoRekord(sn, m));
    }
    EV_Odczyt::TIndeksCacheE indeks()
    {
        for (const auto &[k, r] : m_dni)
            EXPECT_TRUE(EV_Odczyt::ZapiszPlikDnia(
                    m_dir.path() + "/" + EV_Odczyt::NazwaPlikuDnia(k.first, k.second), r.data(),
                    r.size()));
        return EV_Odczyt::TIndeksCacheE::Wczytaj(m_dir.path());
    }

private:
    QTemporaryDir m_dir;
    std::map<std::pair<std::int32_t, std::int64_t>, std::vector<TRekZdarzenie>> m_dni;
};

TUstawienia rmoUstawienia(int tryb, int dni)
{
    TUstawienia u;
    u.Od = kRmoDzien;
    u.Do = kRmoDzien + dni - 1 + 86399 * kRmoSek;
    u.Tryb = tryb;
    u.KodyStatusu = {105};
    return u;
}

TZadanie rmoPojazd(std::int32_t id, std::int32_t sn)
{
    TZadanie z;
    z.Pojazd.Id = id;
    z.Pojazd.SN = sn;
    z.Pojazd.Name = QStringLiteral("P%1").arg(id);
    return z;
}

std::int32_t rmoKm(const TObliczenie &o, int wiersz, const char *kategoria)
{
    const int k = o.Rejestr.FindPeriod(QString::fromUtf8(kategoria));
    EXPECT_GE(k, 0) << kategoria;
    return k < 0 ? -1 : o.Dni[std::size_t(wiersz)].Sums[std::size_t(k)].Distance;
}

// The invariants of the finished tables over V vehicles and D days.
void rmoNiezmienniki(const TObliczenie &o, int V, int D)
{
    const std::size_t n = std::size_t(o.Rejestr.PeriodCount());
    ASSERT_EQ(o.Dni.size(), std::size_t((V + 1) * D));
    ASSERT_EQ(o.Podsumowanie.size(), std::size_t(V + 1));
    for (const TReportRecExt &w : o.Dni)
        EXPECT_EQ(w.Sums.size(), n);
    for (int d = 0; d < D; ++d) {
        const TReportRecExt &razem = o.Dni[std::size_t(V * D + d)];
        EXPECT_EQ(razem.VehicleId, -1);
        EXPECT_EQ(razem.Day, kRmoDzien + d);
        for (int v = 0; v < V; ++v) {
            const TReportRecExt &w = o.Dni[std::size_t(v * D + d)];
            EXPECT_EQ(w.Day, kRmoDzien + d);
            ASSERT_EQ(w.DatedSums.size(), razem.DatedSums.size());
            for (std::size_t k = 0; k < w.DatedSums.size(); ++k)
                EXPECT_EQ(w.DatedSums[k].Index, razem.DatedSums[k].Index);
        }
        for (std::size_t k = 0; k < n; ++k) {
            std::int32_t suma = 0;
            for (int v = 0; v < V; ++v)
                suma += o.Dni[std::size_t(v * D + d)].Sums[k].Distance;
            EXPECT_EQ(razem.Sums[k].Distance, suma) << "day " << d << " category " << k;
        }
    }
    for (int v = 0; v <= V; ++v) {
        const TReportRecExt &s = o.Podsumowanie[std::size_t(v)];
        EXPECT_EQ(s.Day, 0);
        ASSERT_EQ(s.Sums.size(), n);
        ASSERT_EQ(s.DatedSums.size(), std::size_t(o.Rejestr.DatedCount()));
        for (int k = 0; k < o.Rejestr.DatedCount(); ++k)
            EXPECT_EQ(s.DatedSums[std::size_t(k)].Index, k);
        for (std::size_t k = 0; k < n; ++k) {
            std::int32_t suma = 0;
            for (int d = 0; d < D; ++d)
                suma += o.Dni[std::size_t(v * D + d)].Sums[k].Distance;
            EXPECT_EQ(s.Sums[k].Distance, suma) << "summary " << v << " category " << k;
        }
        for (const TDatedPeriodSum &e : s.DatedSums) {
            std::int32_t suma = 0;
            for (int d = 0; d < D; ++d)
                for (const TDatedPeriodSum &x : o.Dni[std::size_t(v * D + d)].DatedSums)
                    suma += x.Index == e.Index ? x.Distance : 0;
            EXPECT_EQ(e.Distance, suma);
        }
    }
    EXPECT_EQ(o.Podsumowanie.back().VehicleId, -1);
}

TEST(RmoRejestr, PlainByExactNameDatedByNameAndDayCaloscFirst)
{
    TPeriodData r;
    r.AddPeriod(QStringLiteral("Praca"), 5, 6);
    r.AddPeriod(QStringLiteral("praca"), -1, -1); // another name: compared case by case
    r.AddPeriod(QStringLiteral("Praca"), 7, 8);   // exists: the first colours stay
    ASSERT_EQ(r.PeriodCount(), 3);
    EXPECT_EQ(r.GetPeriod(0).Name, QStringLiteral("Całość"));
    EXPECT_EQ(r.GetPeriod(0).TextColour, 0xFFFFFF);
    EXPECT_EQ(r.GetPeriod(0).Background, 199 | (66 << 16));
    EXPECT_EQ(r.GetPeriod(1).TextColour, 5);
    EXPECT_EQ(r.GetPeriod(2).TextColour, 0xFFFFFF);
    EXPECT_EQ(r.GetPeriod(2).Background, 199 | (66 << 16));
    EXPECT_EQ(r.FindPeriod(QStringLiteral("PRACA")), -1);
    const TPeriodInfo poza = r.GetPeriod(3);
    EXPECT_TRUE(poza.Name.isEmpty());
    EXPECT_EQ(poza.Background, 199 | (66 << 16));

    r.AddDatedPeriod(QStringLiteral("Praca"), 1, kRmoDzien + 0.5, 2); // a plain name: none
    r.AddDatedPeriod(QStringLiteral("Święto: A"), 1, kRmoDzien + 0.5, 2);
    r.AddDatedPeriod(QStringLiteral("Święto: A"), 1, kRmoDzien + 0.9, 2); // same day
    r.AddDatedPeriod(QStringLiteral("Święto: A"), 1, kRmoDzien + 1.2, 2);
    ASSERT_EQ(r.DatedCount(), 2);
    EXPECT_EQ(r.GetDatedPeriod(0).Day, kRmoDzien);
    EXPECT_EQ(r.FindDatedPeriod(QStringLiteral("Święto: A"), kRmoDzien + 1.99), 1);
    EXPECT_EQ(r.FindDatedPeriod(QStringLiteral("Święto: A"), kRmoDzien + 2), -1);

    r.Reset(); // the dated ones stay
    EXPECT_EQ(r.PeriodCount(), 1);
    EXPECT_EQ(r.DatedCount(), 2);
    r.ClearDated();
    EXPECT_EQ(r.DatedCount(), 0);
}

TEST(RmoPrzedzial, TheCounterOfTheSpans)
{
    struct Przypadek
    {
        std::int32_t l1, l2, l3, licznik;
    } przypadki[] = {
            {100, 0, 300, 100}, // the second at 0: the first
            {0, 0, 300, 0},
            {100, 200, 300, 200}, // both run: the second
            {0, 200, 300, 300},   // only the second runs: the third
    };
    for (const Przypadek &p : przypadki) {
        TRekZdarzenie e;
        e.UstawLicznik1(p.l1);
        e.UstawLicznik2(p.l2);
        e.UstawLicznik3(p.l3);
        EXPECT_EQ(LicznikPrzedzialu(e), p.licznik) << p.l1 << " " << p.l2 << " " << p.l3;
    }
}

TEST(RmoPrzedzial, FuelByLevelWithRefuelsAndLossesAndByCounter)
{
    TRekZdarzenie p = rmoRekord(1, {rmoCzas(0, 8), 1000, "", 50, 100});
    struct Przypadek
    {
        std::uint32_t flagi;
        double poziom, litry;
    } przypadki[] = {
            {0, 45, 5},
            {1u << TRekZdarzenie::F1_Tankowanie, 80, 50 - 80 + 40},
            {1u << TRekZdarzenie::F1_Ubytek, 40, 50 - 40 - 8},
    };
    for (const Przypadek &c : przypadki) {
        TRekZdarzenie r = rmoRekord(1, {rmoCzas(0, 9), 4500, "", c.poziom, 135});
        r.UstawFlagi1(c.flagi);
        r.UstawZmianaPaliwa(c.flagi & (1u << TRekZdarzenie::F1_Tankowanie) ? 40 : 8);
        const TPeriodSum s = Przedzial(p, r, false);
        EXPECT_EQ(s.Distance, 3500);
        EXPECT_FLOAT_EQ(s.FuelLevel, float(c.litry));
        EXPECT_FLOAT_EQ(s.FuelCounter, 3.5f);
    }
    const TPeriodSum sam = Przedzial(p, p, true);
    EXPECT_EQ(sam, TPeriodSum{});
}

TEST(RmoWartosci, WholeKilometresAndTheSummaryFuel)
{
    EXPECT_EQ(Kilometry(0), 0);
    EXPECT_EQ(Kilometry(999), 0);
    EXPECT_EQ(Kilometry(1999), 1);
    EXPECT_EQ(Kilometry(2000), 2);
    EXPECT_FLOAT_EQ(PaliwoPodsumowania({0, 4.5f, 3.0f}), 3.0f);
    EXPECT_FLOAT_EQ(PaliwoPodsumowania({0, 4.5f, 0.0f}), 4.5f);
    EXPECT_FLOAT_EQ(PaliwoPodsumowania({0, 4.5f, -1.0f}), 4.5f);
}

TEST(RmoOkres, DaysAndTheEndBoundaryOfEachMode)
{
    const TDateTime od = kRmoDzien, do_ = kRmoDzien + 30 + 86399 * kRmoSek;
    EXPECT_EQ(LiczbaDni(od, do_), 31);
    EXPECT_EQ(LiczbaDni(od, od), 1);
    for (int tryb : {0, 2, 3, 4})
        EXPECT_EQ(KoniecGranicy(od, do_, tryb), kRmoDzien + 30) << tryb;
    EXPECT_NEAR(KoniecGranicy(od, do_, 1), kRmoDzien + 30 + 86399 * kRmoSek, 1e-9);
}

TEST(RmoObliczenie, NoVehicleGivesEmptyTables)
{
    RmoCache c;
    TObliczenie o;
    o.Oblicz(c.indeks(), {}, rmoUstawienia(2, 31));
    EXPECT_TRUE(o.Dni.empty());
    EXPECT_TRUE(o.Podsumowanie.empty());
    EXPECT_EQ(o.Rejestr.PeriodCount(), 1);
}

// Mode 0: a day all in one period; a name change counts the pair that leads into the new name for
// the old one; the span from the last record of a day to the first of the next counts nowhere; a
// vehicle without events gets zero rows.
TEST(RmoObliczenie, AdvancedPeriodsByTheNameOfEachSpansFirstRecord)
{
    RmoCache c;
    c.dodaj(11, {{rmoCzas(0, 0), 0, "Praca"},
                 {rmoCzas(0, 8), 0, "Praca"},
                 {rmoCzas(0, 9), 10000, "Praca"},
                 {rmoCzas(0, 23, 59), 12000, "Praca"},
                 // the next day: 3000 m overnight count nowhere
                 {rmoCzas(1, 6), 15000, "Praca"},
                 {rmoCzas(1, 7), 20000, "Dom"}, // leads into "Dom": counts for "Praca"
                 {rmoCzas(1, 8), 26000, "Dom"},
                 {rmoCzas(1, 9), 27000, "Praca"}});
    const std::vector<TZadanie> z = {rmoPojazd(1, 11), rmoPojazd(2, 22)};
    TObliczenie o;
    o.Oblicz(c.indeks(), z, rmoUstawienia(0, 3));
    rmoNiezmienniki(o, 2, 3);
    EXPECT_EQ(rmoKm(o, 0, "Całość"), 12000);
    EXPECT_EQ(rmoKm(o, 0, "Praca"), 12000);
    EXPECT_EQ(rmoKm(o, 1, "Praca"), 5000);
    EXPECT_EQ(rmoKm(o, 1, "Dom"), 7000);
    EXPECT_EQ(rmoKm(o, 1, "Całość"), 12000);
    EXPECT_EQ(rmoKm(o, 2, "Całość"), 0);
    for (int d = 0; d < 3; ++d)
        EXPECT_EQ(rmoKm(o, 3 + d, "Całość"), 0) << "the vehicle without events, day " << d;
    EXPECT_EQ(o.Dni[3].VehicleId, 2);
    EXPECT_EQ(o.Podsumowanie[0].Sums[0].Distance, 24000);
    EXPECT_EQ(o.Podsumowanie[2].Sums[0].Distance, 24000);
}

// Mode 2: the status event decides the span that ends on it; without any the day is private;
// "prywatna" in lower case is private, any other text (an empty one too) business; an event of
// another code changes nothing.
TEST(RmoObliczenie, DriverStatusSplitsPrivateAndBusiness)
{
    RmoCache c;
    c.dodaj(11, {{rmoCzas(0, 8), 0},
                 {rmoCzas(0, 9), 1000, "", 0, 0, 105, "SŁUŻBOWA"},   // 1000 business
                 {rmoCzas(0, 10), 3000},                             // 2000 business
                 {rmoCzas(0, 11), 6000, "", 0, 0, 105, "prywatna"},  // 3000 private
                 {rmoCzas(0, 12), 10000, "", 0, 0, 104, "SŁUŻBOWA"}, // other code: private
                 {rmoCzas(0, 13), 15000, "", 0, 0, 105, ""},         // empty text: business
                 {rmoCzas(0, 14), 15000},
                 // the next day starts private, without any status
                 {rmoCzas(1, 8), 15000},
                 {rmoCzas(1, 9), 22000}});
    TObliczenie o;
    o.Oblicz(c.indeks(), {rmoPojazd(1, 11)}, rmoUstawienia(2, 2));
    rmoNiezmienniki(o, 1, 2);
    EXPECT_EQ(o.Rejestr.PeriodCount(), 3);
    EXPECT_EQ(o.Rejestr.FindPeriod(QStringLiteral("J. Prywatna")), 1);
    EXPECT_EQ(o.Rejestr.FindPeriod(QStringLiteral("J. Służbowa")), 2);
    EXPECT_EQ(rmoKm(o, 0, "J. Służbowa"), 1000 + 2000 + 5000);
    EXPECT_EQ(rmoKm(o, 0, "J. Prywatna"), 3000 + 4000);
    EXPECT_EQ(rmoKm(o, 0, "Całość"), 15000);
    EXPECT_EQ(rmoKm(o, 1, "J. Prywatna"), 7000);
    EXPECT_EQ(rmoKm(o, 1, "J. Służbowa"), 0);
}

// Mode 3: a span counts under the input state of its first record; input 16's description is
// also the first of the 32, so an input 16 named "Jazda służbowa" selects bit 0; a vehicle without
// such an input gets zero rows.
TEST(RmoObliczenie, BusinessInputByTheStateOfTheSpansFirstRecord)
{
    TOCacheDanychB::OpisyWejsc opisy = TOCacheDanychB::DomyslneOpisyWejsc();
    EXPECT_EQ(IndeksWejsciaSluzbowego(opisy), -1);
    opisy[0].Nazwa = QStringLiteral("Jazda służbowa"); // input 16 copied to the first
    opisy[15].Nazwa = QStringLiteral("Jazda służbowa");
    EXPECT_EQ(IndeksWejsciaSluzbowego(opisy), 0);
    opisy[0].Nazwa = QStringLiteral("jazda służbowa");
    opisy[15].Nazwa = QStringLiteral("x");
    opisy[15].Nazwa2 = QStringLiteral("Jazda służbowa"); // the second name counts too
    EXPECT_EQ(IndeksWejsciaSluzbowego(opisy), 15);

    RmoCache c;
    for (std::int32_t sn : {11, 22})
        c.dodaj(sn, {{rmoCzas(0, 8), 0, "", 0, 0, 0, "", 0},
                     {rmoCzas(0, 9), 4000, "", 0, 0, 0, "", 1},     // 4000 private, then on
                     {rmoCzas(0, 10), 9000, "", 0, 0, 0, "", 1},    // 5000 business
                     {rmoCzas(0, 11), 15000, "", 0, 0, 0, "", 0},   // 6000 business, then off
                     {rmoCzas(0, 12), 22000, "", 0, 0, 0, "", 0}}); // 7000 private
    std::vector<TZadanie> z = {rmoPojazd(1, 11), rmoPojazd(2, 22)};
    z[0].IndeksWejscia = 0;
    z[1].IndeksWejscia = -1;
    TObliczenie o;
    o.Oblicz(c.indeks(), z, rmoUstawienia(3, 1));
    rmoNiezmienniki(o, 2, 1);
    EXPECT_EQ(rmoKm(o, 0, "J. Służbowa"), 11000);
    EXPECT_EQ(rmoKm(o, 0, "J. Prywatna"), 11000);
    EXPECT_EQ(rmoKm(o, 1, "Całość"), 0);
    EXPECT_EQ(rmoKm(o, 2, "Całość"), 22000);
}

// Two vehicles with different period names: rows of the same width, the earlier vehicle with
// zeros for the later one's names.
TEST(RmoObliczenie, RowsOfVehiclesWithDifferentNamesAreWidened)
{
    RmoCache c;
    c.dodaj(11, {{rmoCzas(0, 8), 0, "A"}, {rmoCzas(0, 9), 1000, "A"}});
    c.dodaj(22, {{rmoCzas(0, 8), 0, "B"}, {rmoCzas(0, 9), 2000, "C"}, {rmoCzas(0, 10), 5000, "C"}});
    TObliczenie o;
    o.Oblicz(c.indeks(), {rmoPojazd(1, 11), rmoPojazd(2, 22)}, rmoUstawienia(0, 2));
    rmoNiezmienniki(o, 2, 2);
    ASSERT_EQ(o.Rejestr.PeriodCount(), 4);
    EXPECT_EQ(o.Rejestr.GetPeriod(1).Name, QStringLiteral("A"));
    EXPECT_EQ(o.Rejestr.GetPeriod(3).Name, QStringLiteral("C"));
    EXPECT_EQ(o.Rejestr.GetPeriod(1).TextColour, 0x010203);
    EXPECT_EQ(o.Rejestr.GetPeriod(1).Background, 0x040506);
    EXPECT_EQ(rmoKm(o, 0, "A"), 1000);
    EXPECT_EQ(rmoKm(o, 0, "C"), 0);
    EXPECT_EQ(rmoKm(o, 2, "B"), 2000);
    EXPECT_EQ(rmoKm(o, 2, "C"), 3000);
    EXPECT_EQ(rmoKm(o, 4, "Całość"), 6000); // all vehicles, day 0
}

// Mode 1: different special days of the two vehicles on one date give both rows of that date
// the same dated entries in the same order; the unnamed records of a marked vehicle are
// "Standard"; a plain period name stays plain.
TEST(RmoObliczenie, SpecialDaysAlignTheDatedEntriesOfEveryVehicle)
{
    RmoCache c;
    c.dodaj(11, {{rmoCzas(0, 8), 0},
                 {rmoCzas(0, 9), 1000, "Biuro"},
                 {rmoCzas(0, 10), 3000, "Biuro"},
                 {rmoCzas(1, 8), 3000},
                 {rmoCzas(1, 9), 6000}});
    c.dodaj(22, {{rmoCzas(0, 8), 0},
                 {rmoCzas(0, 9), 4000},
                 {rmoCzas(1, 8), 4000},
                 {rmoCzas(1, 9), 9000}});
    TUstawienia u = rmoUstawienia(1, 2);
    const glowny::TDzienSpecjalny pierwszy{
            11, kRmoDzien + 1, 1, 0x11, 0x22, QStringLiteral("Święto"), QStringLiteral("Firmowe")};
    const glowny::TDzienSpecjalny drugi{
            22, kRmoDzien + 1, 1, 0x33, 0x44, QStringLiteral("Urlop"), QStringLiteral("Kierowcy")};
    u.DniSpecjalne = {drugi, pierwszy};
    TObliczenie o;
    o.Oblicz(c.indeks(), {rmoPojazd(1, 11), rmoPojazd(2, 22)}, u);
    rmoNiezmienniki(o, 2, 2);
    const int swieto = o.Rejestr.FindDatedPeriod(QStringLiteral("Święto: Firmowe"), kRmoDzien + 1);
    const int urlop = o.Rejestr.FindDatedPeriod(QStringLiteral("Urlop: Kierowcy"), kRmoDzien + 1);
    const int standard = o.Rejestr.FindDatedPeriod(QStringLiteral("Standard"), kRmoDzien);
    ASSERT_GE(swieto, 0);
    ASSERT_GE(urlop, 0);
    ASSERT_GE(standard, 0);
    EXPECT_EQ(o.Rejestr.GetDatedPeriod(swieto).TextColour, 0x11);
    EXPECT_EQ(o.Rejestr.GetDatedPeriod(swieto).Background, 0x22);
    EXPECT_EQ(o.Rejestr.FindPeriod(QStringLiteral("Standard")), -1);
    // day 0: the span leading into "Biuro" counts for "Standard"
    ASSERT_EQ(o.Dni[0].DatedSums.size(), 1u);
    EXPECT_EQ(o.Dni[0].DatedSums[0].Index, standard);
    EXPECT_EQ(o.Dni[0].DatedSums[0].Distance, 1000);
    EXPECT_EQ(rmoKm(o, 0, "Biuro"), 2000);
    EXPECT_EQ(rmoKm(o, 0, "Całość"), 3000);
    // day 1: both rows hold the first vehicle's day, then the second's
    struct Wpis
    {
        int wiersz;
        std::int32_t swieto, urlop;
    } wpisy[] = {{1, 3000, 0}, {3, 0, 5000}, {5, 3000, 5000}};
    for (const Wpis &w : wpisy) {
        const TReportRecExt &r = o.Dni[std::size_t(w.wiersz)];
        ASSERT_EQ(r.DatedSums.size(), 2u) << w.wiersz;
        EXPECT_EQ(r.DatedSums[0].Index, swieto);
        EXPECT_EQ(r.DatedSums[1].Index, urlop);
        EXPECT_EQ(r.DatedSums[0].Distance, w.swieto) << w.wiersz;
        EXPECT_EQ(r.DatedSums[1].Distance, w.urlop) << w.wiersz;
    }
    EXPECT_EQ(o.Podsumowanie[2].DatedSums[std::size_t(swieto)].Distance, 3000);
    EXPECT_EQ(o.Podsumowanie[1].DatedSums[std::size_t(urlop)].Distance, 5000);
}

TEST(RmoObliczenie, TheLastDayOfModeOneEndsAtItsLastSecond)
{
    // a drive ending past midnight of the last day: the boundary at 23:59:59 of the last day is
    // stated after the last record in mode 1 only
    RmoCache c;
    c.dodaj(11, {{rmoCzas(0, 8), 0}, {rmoCzas(0, 9), 1000}});
    TObliczenie o;
    std::vector<TRekZdarzenie> lista;
    TUstawienia u = rmoUstawienia(1, 1);
    const EV_Odczyt::TIndeksCacheE indeks = c.indeks();
    WczytajZdarzenia(indeks, 11, u, lista);
    ASSERT_FALSE(lista.empty());
    EXPECT_NEAR(lista.back().Czas(), kRmoDzien + 86399 * kRmoSek, 1e-9);
    EXPECT_TRUE(lista.back().Flaga1(TRekZdarzenie::F1_KoniecOkresu));
    u.Tryb = 0;
    WczytajZdarzenia(indeks, 11, u, lista);
    EXPECT_EQ(lista.front().Czas(), kRmoDzien);
    EXPECT_FALSE(lista.back().Flaga1(TRekZdarzenie::F1_KoniecOkresu));
}

// Mode 4: the activities handed over make rides business; a vehicle whose request failed is
// listed once, and its rides stay private.
TEST(RmoObliczenie, MobileApplicationActivitiesAndTheFailedRequest)
{
    // the drive state on the first record of each ride; the driver's card seen
    const auto jazda = [](std::int32_t sn, double t, std::int32_t km, bool j) {
        TRekZdarzenie e = rmoRekord(sn, {t, km});
        e.UstawFlage1(TRekZdarzenie::F1_Jazda, j);
        e.UstawId(1, 7);
        return e;
    };
    QTemporaryDir dir;
    for (std::int32_t sn : {11, 22}) {
        const std::vector<TRekZdarzenie> r
                = {jazda(sn, rmoCzas(0, 7), 1000, false), jazda(sn, rmoCzas(0, 8), 1000, true),
                   jazda(sn, rmoCzas(0, 9), 9000, false), jazda(sn, rmoCzas(0, 12), 9000, true),
                   jazda(sn, rmoCzas(0, 13), 12000, false)};
        ASSERT_TRUE(EV_Odczyt::ZapiszPlikDnia(
                dir.path() + "/" + EV_Odczyt::NazwaPlikuDnia(sn, std::int64_t(kRmoDzien)), r.data(),
                r.size()));
    }
    const EV_Odczyt::TIndeksCacheE indeks = EV_Odczyt::TIndeksCacheE::Wczytaj(dir.path());
    TUstawienia u = rmoUstawienia(4, 1);
    u.Uslugi.CzynnoscWyrJazd = [](const QString &t) {
        return t.toUpper().contains("KLIENT");
    };
    u.Uslugi.CzynnoscJazdaPrywatna = [](const QString &) {
        return false;
    };
    // the server's side: an answer for vehicle 1, a failure for vehicle 2
    const auto uslugi = [](int status) {
        TUslugiAktywnosci s;
        s.NazwaKierowcyPojazdu = [](std::int32_t, std::int32_t) {
            return QStringLiteral("Jan K");
        };
        s.IdKierowcyWgNazwyWysw = [](const QString &) {
            return std::optional<std::int32_t>(7);
        };
        s.PobierzAktywnosci
                = [status](const QByteArray &, TDateTime, TDateTime, QList<QByteArray> &linie) {
                      linie = {"<AKTK>", "<XID>1</XID>", "<DATA>260301121000</DATA>",
                               "<AKTYW>Wyjazd do klienta</AKTYW>", "</AKTK>"};
                      return status;
                  };
        return s;
    };
    std::vector<TVehicleRec> pojazdy = {rmoPojazd(1, 11).Pojazd, rmoPojazd(2, 22).Pojazd};
    std::vector<TZadanie> z;
    for (int i = 0; i < 2; ++i) {
        const TUslugiAktywnosci s = uslugi(i == 0 ? 0 : 500);
        std::vector<TZadanie> jedno
                = PrzygotujZadania({pojazdy[std::size_t(i)]}, indeks, u, nullptr, &s);
        z.push_back(jedno.front());
    }
    EXPECT_EQ(z[0].StatusAktywnosci, 0);
    EXPECT_EQ(z[0].Aktywnosci->Activities().size(), 1u);
    EXPECT_NE(z[1].StatusAktywnosci, 0);
    TObliczenie o;
    o.Oblicz(indeks, z, u);
    rmoNiezmienniki(o, 2, 1);
    EXPECT_EQ(rmoKm(o, 0, "J. Służbowa"), 3000);
    EXPECT_EQ(rmoKm(o, 0, "J. Prywatna"), 8000);
    EXPECT_EQ(rmoKm(o, 1, "J. Służbowa"), 0);
    EXPECT_EQ(rmoKm(o, 1, "J. Prywatna"), 11000);
    EXPECT_EQ(o.BezAktywnosci, QStringList{QStringLiteral("P2")});

    TObliczenie f;
    f.ObliczFlote(indeks, z, u, 2);
    EXPECT_EQ(f.Dni, o.Dni);
    EXPECT_EQ(f.BezAktywnosci, o.BezAktywnosci);
}

// The fleet runner's tables equal the serial ones in every mode, also when a later vehicle's
// special day bears the name of an earlier vehicle's plain period.
TEST(RmoObliczenie, TheFleetRunnerGivesTheSerialTables)
{
    RmoCache c;
    const char *nazwy[] = {"A", "B", "Urlop: X", "C"};
    for (int v = 0; v < 6; ++v) {
        const std::int32_t sn = 100 + v;
        // the fifth vehicle meets "Urlop: X" only as its special day
        if (v == 4)
            nazwy[2] = "D";
        else
            nazwy[2] = "Urlop: X";
        for (int d = 0; d < 4; ++d) {
            const std::int32_t baza = d * 50000;
            c.dodaj(sn, {{rmoCzas(d, 7), baza, nazwy[(v + d) % 4]},
                         {rmoCzas(d, 8), baza + 1000 * (v + 1), nazwy[(v + d + 1) % 4], 0, 0, 105,
                          (v + d) % 2 ? "PRYWATNA" : "SŁUŻBOWA", std::uint32_t(v % 2)},
                         {rmoCzas(d, 9), baza + 3000 * (v + 1), nazwy[(v + d + 1) % 4], 0, 0, 0, "",
                          std::uint32_t(d % 2)},
                         {rmoCzas(d, 10), baza + 4000 * (v + 2), nazwy[v % 4]}});
        }
    }
    const EV_Odczyt::TIndeksCacheE indeks = c.indeks();
    std::vector<TZadanie> z;
    for (int v = 0; v < 6; ++v) {
        z.push_back(rmoPojazd(v + 1, 100 + v));
        z.back().IndeksWejscia = v == 3 ? -1 : 0;
    }
    glowny::TDzienSpecjalny urlop{
            104, kRmoDzien + 2, 2, 1, 2, QStringLiteral("Urlop"), QStringLiteral("X")};
    glowny::TDzienSpecjalny swieto{
            1, kRmoDzien + 1, 1, 3, 4, QStringLiteral("Święto"), QStringLiteral("Y")};
    for (int tryb = 0; tryb <= 4; ++tryb) {
        SCOPED_TRACE("mode " + std::to_string(tryb));
        TUstawienia u = rmoUstawienia(tryb, 4);
        u.DniSpecjalne = {urlop, swieto};
        TObliczenie s, f;
        s.Oblicz(indeks, z, u);
        f.ObliczFlote(indeks, z, u, 3);
        rmoNiezmienniki(s, 6, 4);
        EXPECT_EQ(f.Dni, s.Dni);
        EXPECT_EQ(f.Podsumowanie, s.Podsumowanie);
        ASSERT_EQ(f.Rejestr.PeriodCount(), s.Rejestr.PeriodCount());
        ASSERT_EQ(f.Rejestr.DatedCount(), s.Rejestr.DatedCount());
        for (int k = 0; k < s.Rejestr.PeriodCount(); ++k)
            EXPECT_EQ(f.Rejestr.GetPeriod(k).Name, s.Rejestr.GetPeriod(k).Name);
        for (int k = 0; k < s.Rejestr.DatedCount(); ++k) {
            EXPECT_EQ(f.Rejestr.GetDatedPeriod(k).Name, s.Rejestr.GetDatedPeriod(k).Name);
            EXPECT_EQ(f.Rejestr.GetDatedPeriod(k).Day, s.Rejestr.GetDatedPeriod(k).Day);
        }
        if (tryb == 1) { // vehicle 5's special day is vehicle 1's plain "Urlop: X"
            EXPECT_GE(s.Rejestr.FindPeriod(QStringLiteral("Urlop: X")), 0);
        }
    }
}

} // namespace
