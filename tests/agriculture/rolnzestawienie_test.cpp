// The fields-and-machines summary's run without its window: stays found on fields, the split by
// implement periods with this summary's own rules, the drops, the row order, the coverage answer
// and the fuel costs, and the pivot rows made of the stays.
#include "agriculture/Qarn_EV_RolnZestawienie.h"

#include <gtest/gtest.h>

using namespace Qarn_EV_RolnZestawienie;

namespace {

constexpr TDateTime kRzDzien = 46000; // a day
constexpr TDateTime kRzMin = 1.0 / 1440;

TRekZdarzenie rzEvent(double minuta, std::vector<std::int32_t> obszary, std::int32_t licznik = 0)
{
    TRekZdarzenie e;
    e.UstawCzas(kRzDzien + minuta * kRzMin);
    for (size_t i = 0; i < obszary.size(); ++i)
        e.UstawObszar(int(i) + 1, obszary[i]);
    e.UstawLicznik2(licznik);
    return e;
}

std::optional<TPoleZestawienia> rzPola(std::int32_t id)
{
    if (id == 10)
        return TPoleZestawienia{QStringLiteral("Pole A"), 50000, 40000};
    if (id == 11)
        return TPoleZestawienia{QStringLiteral("Pole B"), 20000, 20000};
    return std::nullopt; // 99: a plain area, not a field
}

TGRekKomponentRoln rzOkres(int numer, double odMin, double doMin, const char *nazwa)
{
    TGRekKomponentRoln o;
    o.Numer = std::uint8_t(numer);
    o.Poczatek = kRzDzien + odMin * kRzMin;
    o.Koniec = kRzDzien + doMin * kRzMin;
    o.Nazwa = QString::fromUtf8(nazwa);
    o.Ruch = 1;
    o.Podsumowanie = std::make_unique<TGRekEV_PodsumowanieOgolne>();
    o.Podsumowanie->UstawZuzyciePoziom(10.0 * (numer + 1));
    o.Podsumowanie->UstawZuzycieLicznik(11.0 * (numer + 1));
    return o;
}

} // namespace

TEST(FarmSummaryRun, StaysOnFieldsOnly)
{
    const std::vector<TRekZdarzenie> ev = {
            rzEvent(0, {}, 1000),          rzEvent(10, {11, 99}, 5000), rzEvent(20, {10, 11}, 7000),
            rzEvent(30, {10}, 9000),       rzEvent(40, {}, 12000),      rzEvent(50, {10}, 15000),
            rzEvent(70, {10}, 16000),
    };
    auto p = WyznaczPobyty(ev, kRzDzien, kRzDzien + 60 * kRzMin, rzPola);
    // by field, then start: field 10 twice (the second runs to the last event not after the
    // end), field 11 once; the plain area 99 is no field
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0]->IdObszaru, 10);
    EXPECT_NEAR(p[0]->Czas, 20 * kRzMin, 1e-9);
    EXPECT_EQ(p[0]->LicznikWjazdu, 7000);
    EXPECT_EQ(p[0]->Obszar, QStringLiteral("Pole A"));
    EXPECT_EQ(p[0]->PowBrutto, 50000);
    EXPECT_EQ(p[0]->A, 1);
    EXPECT_EQ(p[0]->B, 0);
    EXPECT_EQ(p[1]->IdObszaru, 10);
    EXPECT_NEAR(p[1]->Czas, 0, 1e-9);
    EXPECT_EQ(p[2]->IdObszaru, 11);
    EXPECT_NEAR(p[2]->Czas, 20 * kRzMin, 1e-9);
}

TEST(FarmSummaryRun, UndefinedPatternNames)
{
    struct Case
    {
        std::int32_t bity, maska;
        const char *nazwa;
    };
    const Case cases[] = {
            {0b1010, 0xFFF, "Niezdefiniowane [2,4]"},
            {0b1010, 0b0010, "Niezdefiniowane [2]"},
            {0, 0xFFF, "Niezdefiniowane [0]"},
            {1 << 12, -1, "Niezdefiniowane [0]"},
            {0xFFF, 0xFFF, "Niezdefiniowane [1,2,3,4,5,6,7,8,9,10,11,12]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NazwaNiezdefiniowanego(c.bity, c.maska), QString::fromUtf8(c.nazwa));
}

TEST(FarmSummaryRun, SplitByImplementsAndMinimumStays)
{
    TKontekstPodzialu k;
    k.SN = 7;
    k.NazwaKierowcy = [](std::int32_t id) {
        return id == 5 ? QStringLiteral("Jan Nowak") : QString();
    };
    TRekRolObszary s;
    s.IdObszaru = 10;
    s.Start = kRzDzien;
    s.Czas = 60 * kRzMin;
    s.Calkowite = 100;
    s.CalkowiteCAN = 120;

    {
        // two implements one after the other: two rows, the second a copy with its own times
        Qarn_EVObliczenia::ListaOkresow okresy;
        okresy.push_back(rzOkres(0, 0, 25, "Pług"));
        okresy.push_back(rzOkres(1, 30, 55, ""));
        okresy[1].IdKierowcy = 5;
        TRekRolObszary r = s;
        std::vector<std::unique_ptr<TRekRolObszary>> extra;
        ASSERT_TRUE(PodzielPobyt(r, okresy, k, extra));
        ASSERT_EQ(extra.size(), 1u);
        EXPECT_EQ(r.Przyrzad, QStringLiteral("Pług"));
        EXPECT_NEAR(r.Czas, 25 * kRzMin, 1e-9);
        EXPECT_EQ(r.Kierowca, QStringLiteral("Brak kierowcy"));
        EXPECT_EQ(r.Zuzycie, 10);
        EXPECT_EQ(r.Poza, 90);
        EXPECT_EQ(r.PozaCAN, 109);
        EXPECT_EQ(extra[0]->Przyrzad, QStringLiteral("Niezdefiniowane"));
        EXPECT_EQ(extra[0]->Szerokosc, -1); // no key: no width
        EXPECT_NEAR(extra[0]->Start, kRzDzien + 30 * kRzMin, 1e-9);
        EXPECT_EQ(extra[0]->Kierowca, QStringLiteral("Jan Nowak"));
        EXPECT_EQ(extra[0]->Poza, 80);
    }
    {
        // no implement period: dropped
        TRekRolObszary r = s;
        std::vector<std::unique_ptr<TRekRolObszary>> extra;
        EXPECT_FALSE(PodzielPobyt(r, {}, k, extra));
    }
    {
        // minimum stays on: a stay under one minute goes even on a field without a minimum,
        // a later period under the field's minimum is skipped
        TKontekstPodzialu m = k;
        m.MinCzasy = true;
        m.MinimalnyCzas = [](std::int32_t id) { return id == 10 ? 10 : 0; };
        TRekRolObszary krotki = s;
        krotki.IdObszaru = 11;
        krotki.Czas = 0.5 * kRzMin;
        Qarn_EVObliczenia::ListaOkresow okresy;
        okresy.push_back(rzOkres(0, 0, 0.5, "Pług"));
        std::vector<std::unique_ptr<TRekRolObszary>> extra;
        EXPECT_FALSE(PodzielPobyt(krotki, okresy, m, extra));

        Qarn_EVObliczenia::ListaOkresow dwa;
        dwa.push_back(rzOkres(0, 0, 40, "Pług"));
        dwa.push_back(rzOkres(1, 45, 55, "Brona")); // 10 minutes: not above the minimum
        TRekRolObszary r = s;
        EXPECT_TRUE(PodzielPobyt(r, dwa, m, extra));
        EXPECT_TRUE(extra.empty());
    }
}

TEST(FarmSummaryRun, DropsOfUndefinedPatternsAndShortStays)
{
    TKontekstPodzialu k;
    k.MinCzasy = true;
    auto stay = [](std::uint8_t znacznik, std::uint8_t rodzaj, double minuty) {
        auto s = std::make_unique<TRekRolObszary>();
        s->ZnacznikWejscia = znacznik;
        s->RodzajPrzyrzadu = rodzaj;
        s->Czas = minuty * kRzMin;
        return s;
    };
    std::vector<std::unique_ptr<TRekRolObszary>> p;
    p.push_back(stay(2, 0, 30));  // undefined virtual-input pattern
    p.push_back(stay(1, 0, 30));  // kept
    p.push_back(stay(1, 1, 0.5)); // under a minute
    p.push_back(stay(2, 1, 30));  // a component is never "undefined"
    std::vector<std::unique_ptr<TRekRolObszary>> kopia;
    for (const auto &s : p)
        kopia.push_back(std::make_unique<TRekRolObszary>(*s));
    UsunPobyty(p, k, false);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0]->ZnacznikWejscia, 1);
    EXPECT_EQ(p[1]->RodzajPrzyrzadu, 1);
    UsunPobyty(kopia, k, true); // undefined inputs kept: nothing goes
    EXPECT_EQ(kopia.size(), 4u);
}

TEST(FarmSummaryRun, RowOrderAndCoverageAnswer)
{
    std::vector<TRekRolObszary> s(4);
    s[0] = {}; s[0].IdPojazdu = 2; s[0].Start = kRzDzien; s[0].Czas = 0.1; s[0].IdObszaru = 1;
    s[1] = {}; s[1].IdPojazdu = 1; s[1].Start = kRzDzien; s[1].Czas = 0.2; s[1].IdObszaru = 3;
    s[2] = {}; s[2].IdPojazdu = 1; s[2].Start = kRzDzien + 0.1; s[2].Czas = 0.1; s[2].IdObszaru = 2;
    s[3] = {}; s[3].IdPojazdu = 1; s[3].Start = kRzDzien; s[3].Czas = 0.1; s[3].IdObszaru = 4;
    std::vector<TRekRolObszary *> w;
    for (auto &x : s)
        w.push_back(&x);
    SortujWiersze(w);
    EXPECT_EQ(w[0], &s[3]);
    EXPECT_EQ(w[1], &s[2]); // same end as s[1], lower field
    EXPECT_EQ(w[2], &s[1]);
    EXPECT_EQ(w[3], &s[0]);

    for (auto *x : w) {
        x->PowBrutto = 100000; // 10 ha
        x->PowNetto = 80000;
        x->Szerokosc = 600;
        x->Zuzycie = 12;
    }
    w[3]->PowNetto = 0;
    const QByteArray answer = "<WYNIK>\r\n<NR>1</NR>\r\n<GrObsPokr>30000</GrObsPokr>\r\n"
                              "<Dyst>5,0</Dyst>\r\n</WYNIK>\r\n"
                              "<WYNIK>\r\n<NR>2</NR>\r\n<GrObsPokr>0</GrObsPokr>\r\n"
                              "<Dyst>0</Dyst>\r\n</WYNIK>\r\n"
                              "<WYNIK>\r\n<NR>4</NR>\r\n<GrObsPokr>10</GrObsPokr>\r\n"
                              "<Dyst>2</Dyst>\r\n</WYNIK>\r\n"
                              "<WYNIK>\r\n<NR>9</NR>\r\n<Dyst>2</Dyst>\r\n</WYNIK>\r\n";
    CzytajWynikPokrycia(w, answer, false);
    // 6 m x 5 km = 3 ha of 10 ha gross, 8 ha net
    EXPECT_EQ(w[0]->Policzone, 1);
    EXPECT_DOUBLE_EQ(w[0]->PowPrzyrz, 3.0);
    EXPECT_DOUBLE_EQ(w[0]->PrBezWykl, 30.0);
    EXPECT_DOUBLE_EQ(w[0]->PrZWykl, 37.5);
    EXPECT_DOUBLE_EQ(w[0]->ZuzycieNa1ha, 4.0);
    EXPECT_DOUBLE_EQ(w[0]->Efektywnosc, 100.0);
    EXPECT_EQ(w[1]->Policzone, 0); // distance 0 without the zero-distance option
    EXPECT_EQ(w[2]->Policzone, 0); // not answered
    EXPECT_EQ(w[3]->Policzone, 0); // net area 0
    EXPECT_EQ(w[3]->Dyst, 2.0);
    CzytajWynikPokrycia(w, answer, true);
    EXPECT_EQ(w[1]->Policzone, 1);
    EXPECT_EQ(w[1]->Efektywnosc, 0.0);

    // only stays with computed figures give pivot rows
    EXPECT_TRUE(WierszPivota(QStringLiteral("C-360"), *w[0]).has_value());
    EXPECT_FALSE(WierszPivota(QStringLiteral("C-360"), *w[2]).has_value());
    const TRekPokryciePol r = *WierszPivota(QStringLiteral("C-360"), *w[0]);
    EXPECT_EQ(r.PowBrutto, 10.0);
    EXPECT_EQ(r.PowNetto, 8.0);
    EXPECT_EQ(r.PracaPoza, 0.0);
    EXPECT_EQ(r.Koniec, w[0]->Koniec());
}

TEST(FarmSummaryRun, InvoicePricesAndCosts)
{
    const std::vector<TFakturaKosztu> f = {
            {kRzDzien - 3, 50000, 100}, // 5.00 per litre
            {kRzDzien + 0.9, 60000, 100},
            {kRzDzien + 2, 70000, 0}, // no litres
    };
    struct Case
    {
        TDateTime dzien;
        double cena;
    };
    const Case cases[] = {
            {kRzDzien - 5, 0},   {kRzDzien - 3 + 0.5, 5}, {kRzDzien + 0.1, 6},
            {kRzDzien + 1.5, 6}, {kRzDzien + 2.5, 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(CenaZFaktur(f, c.dzien), c.cena) << c.dzien;
    TRekRolObszary w;
    w.Zuzycie = 10;
    w.ZuzycieCAN = 11;
    w.Poza = 2;
    w.PozaCAN = 3;
    UstawKoszty(w, 6.5);
    EXPECT_DOUBLE_EQ(w.KosztZuzycie, 65);
    EXPECT_DOUBLE_EQ(w.KosztZuzycieCAN, 71.5);
    EXPECT_DOUBLE_EQ(w.KosztPoza, 13);
    EXPECT_DOUBLE_EQ(w.KosztPozaCAN, 19.5);
    EXPECT_EQ(TekstPominietych({QStringLiteral("Ciężarówka"), QStringLiteral("Ursus")}),
              QStringLiteral("  Ciężarówka\r\n  Ursus"));
}
