// The operation report's page "Sumy": groups by area, identifier, period and home/abroad, the runs
// each group counts and the ranges they are summed over, the finishing figures (mean speed in
// wide arithmetic, the CAN average), the byte order of the keys with "zzzz" for an empty one, the
// alternating key colours, the cells and the columns a box shows.
#include "core/Cp1250.h"
#include "reporting/operation/EV_ROgol_Sumy.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace {

using namespace EV_ROgol_Sumy;
using R = TRekZdarzenie;

constexpr double kMin = 1.0 / 1440;
constexpr double kT0 = 46083.25; // 2026-03-02 06:00

struct Ev
{
    std::initializer_list<std::int32_t> obszary = {};
    std::initializer_list<std::int32_t> identyfikatory = {};
    const char *okres = "";
    bool kraj = true;
};

// Events a minute apart.
std::vector<R> zdarzenia(std::initializer_list<Ev> lista)
{
    std::vector<R> z;
    for (const Ev &e : lista) {
        R r;
        r.UstawCzas(kT0 + double(z.size()) * kMin);
        int s = 1;
        for (std::int32_t a : e.obszary)
            r.UstawObszar(s++, a);
        s = 1;
        for (std::int32_t i : e.identyfikatory)
            r.UstawId(s++, i);
        r.UstawNazwaOkresu(QByteArray(e.okres));
        r.UstawFlage1(R::F1_Kraj, e.kraj);
        z.push_back(r);
    }
    return z;
}

// A stand-in for the summary engine: the range's span, a minute of driving and 1000 m per step,
// a refuel of 10 L and a speed of 50 + the first index.
struct Silnik
{
    const std::vector<R> &z;
    std::vector<std::pair<int, int>> zakresy;
    void operator()(int a, int b, TRekEV_PodsumowanieOgolne &s)
    {
        zakresy.emplace_back(a, b);
        s = TRekEV_PodsumowanieOgolne();
        s.UstawCzasOkresu(z[size_t(b)].Czas() - z[size_t(a)].Czas());
        s.UstawCzasJazdy((b - a) * kMin);
        s.UstawDystans(1000 * (b - a));
        s.UstawLiczbaTankowan(1);
        s.UstawTankowania(10);
        s.UstawMaxPredkosc(50 + a);
        s.UstawZuzycieLicznik(0.5 * (b - a));
    }
};

TNazwy nazwy()
{
    TNazwy n;
    n.Obszar = [](std::int32_t id) {
        return id == 7 ? QStringLiteral("Baza") : QStringLiteral("Klient %1").arg(id);
    };
    n.Identyfikator = [](std::int32_t id) {
        return QStringLiteral("Kierowca %1").arg(id);
    };
    return n;
}

struct Wynik
{
    ListaGrup grupy;
    std::vector<std::pair<int, int>> zakresy;
};

Wynik policz(const std::vector<R> &z, TGrupowanie g, double od = 0, double doKonca = 1e6)
{
    Silnik s{z, {}};
    Wynik w;
    WyznaczSumy(
            z, doKonca, od, g, [&s](int a, int b, TRekEV_PodsumowanieOgolne &p) { s(a, b, p); },
            nazwy(), w.grupy);
    w.zakresy = s.zakresy;
    return w;
}

QString komorka(const ListaGrup &g, int rodzaj, int wiersz, bool csv = false)
{
    TKontekstKomorek k;
    k.Grupy = &g;
    k.EksportCSV = csv;
    TKomorkaDruku c;
    KomorkaSumy(rodzaj, wiersz, k, c);
    return c.Tekst;
}

TEST(SumsPage, GroupsAndRuns)
{
    // no box: one group for the whole range, one run over its events
    {
        const auto z = zdarzenia({{{7}}, {{7, 8}}, {{}}, {{8}}});
        Wynik w = policz(z, {});
        ASSERT_EQ(w.grupy.size(), 1u);
        EXPECT_EQ(w.grupy[0]->Ilosc, 1);
        EXPECT_EQ(w.zakresy, (std::vector<std::pair<int, int>>{{0, 3}}));
        EXPECT_EQ(w.grupy[0]->Dystans, 3000);
        EXPECT_EQ(komorka(w.grupy, 3, 1), QStringLiteral("Kraj"));
    }
    // "Obszary": an event in two areas counts in both; a run ends at the first event out of its
    // group (that event included); the events in no area make the unnamed group, sorted last
    {
        const auto z = zdarzenia({{{7}}, {{7, 8}}, {{}}, {{8}}});
        TGrupowanie g;
        g.Obszary = true;
        Wynik w = policz(z, g);
        ASSERT_EQ(w.grupy.size(), 3u);
        EXPECT_EQ(w.grupy[0]->NazwaObszaru, QStringLiteral("Baza"));
        EXPECT_EQ(w.grupy[1]->NazwaObszaru, QStringLiteral("Klient 8"));
        EXPECT_EQ(w.grupy[2]->Obszar, -1);
        EXPECT_TRUE(w.grupy[2]->NazwaObszaru.isEmpty());
        EXPECT_EQ(w.zakresy, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 3}, {3, 3}}));
        // area 8 was left at event 2 and entered again at event 3: two runs
        EXPECT_EQ(w.grupy[1]->Ilosc, 2);
        EXPECT_EQ(komorka(w.grupy, 4, 2), QStringLiteral("2"));
        EXPECT_EQ(w.grupy[0]->Ilosc, 1);
    }
    // two separate visits of one area: one group, "Ilość" 2, each visit summed apart
    {
        const auto z = zdarzenia({{{5}}, {{5}}, {{}}, {{}}, {{5}}, {{5}}, {{}}});
        TGrupowanie g;
        g.Obszary = true;
        Wynik w = policz(z, g);
        ASSERT_EQ(w.grupy.size(), 2u);
        EXPECT_EQ(w.grupy[0]->Obszar, 5);
        EXPECT_EQ(w.grupy[0]->Ilosc, 2);
        EXPECT_EQ(w.grupy[0]->Dystans, 2000 + 2000);
        EXPECT_EQ(w.grupy[0]->Tankowania, 2);
        EXPECT_DOUBLE_EQ(w.grupy[0]->Zatankowano, 20);
        EXPECT_EQ(w.grupy[0]->VMax, 54) << "the higher of the two runs";
        EXPECT_EQ(w.grupy[1]->Ilosc, 2);
    }
    // a period change splits the range with "Okresy" and not without
    {
        const auto z = zdarzenia(
                {{{}, {}, "Praca"}, {{}, {}, "Praca"}, {{}, {}, "Prywatne"}, {{}, {}, "Prywatne"}});
        TGrupowanie g;
        g.Okresy = true;
        Wynik w = policz(z, g);
        ASSERT_EQ(w.grupy.size(), 2u);
        EXPECT_EQ(komorka(w.grupy, 2, 1), QStringLiteral("Praca"));
        EXPECT_EQ(w.zakresy, (std::vector<std::pair<int, int>>{{0, 2}, {2, 3}}));
        EXPECT_EQ(policz(z, {}).grupy.size(), 1u);
    }
    // home and abroad apart with "Kraj / zagr"; cleared, everything counts as home and merges
    {
        const auto z = zdarzenia({{{}, {}, "", true}, {{}, {}, "", false}, {{}, {}, "", false}});
        TGrupowanie g;
        g.KrajZagr = true;
        Wynik w = policz(z, g);
        ASSERT_EQ(w.grupy.size(), 2u);
        EXPECT_EQ(komorka(w.grupy, 3, 1), QStringLiteral("Kraj"));
        EXPECT_EQ(komorka(w.grupy, 3, 2), QStringLiteral("Zagranica"));
        g.KrajZagr = false;
        w = policz(z, g);
        ASSERT_EQ(w.grupy.size(), 1u);
        EXPECT_EQ(w.grupy[0]->Kraj, 1);
        EXPECT_EQ(komorka(w.grupy, 3, 1), QStringLiteral("Kraj"));
    }
    // area x identifier: every combination an event carries; the range's ends hold
    {
        const auto z = zdarzenia({{{1}, {11}}, {{1, 2}, {11, 12}}, {{1}, {11}}, {{1}, {11}}});
        TGrupowanie g;
        g.Obszary = g.Identyfikatory = true;
        Wynik w = policz(z, g, kT0 + 0.5 * kMin, kT0 + 2.5 * kMin);
        // (1,11) (1,12) (2,11) (2,12), sorted by the names
        ASSERT_EQ(w.grupy.size(), 4u);
        EXPECT_EQ(w.grupy[0]->Obszar, 1);
        EXPECT_EQ(w.grupy[0]->Identyfikator, 11);
        EXPECT_EQ(w.grupy[0]->Ilosc, 1);
        // every run starts at the range's first event; (1,11) stops at the range's last, the
        // others at the event that leaves them: the same events, summarised once for all four
        EXPECT_EQ(w.zakresy, (std::vector<std::pair<int, int>>{{1, 2}}));
        for (const auto &gr : w.grupy) {
            EXPECT_EQ(gr->Ilosc, 1);
            EXPECT_EQ(gr->Dystans, 1000);
            EXPECT_DOUBLE_EQ(gr->Zatankowano, 10);
        }
        EXPECT_EQ(w.grupy[3]->Obszar, 2);
        EXPECT_EQ(w.grupy[3]->Identyfikator, 12);
    }
    // an area behind an empty first slot: the event makes no choice of it, so the walk starts a
    // new run after it, but it belongs to the area, so the run before it goes on through it
    {
        const auto z = zdarzenia({{{5}}, {{0, 5}}, {{5}}, {{}}});
        TGrupowanie g;
        g.Obszary = true;
        Wynik w = policz(z, g);
        ASSERT_EQ(w.grupy.size(), 2u);
        EXPECT_EQ(w.grupy[0]->Obszar, 5);
        EXPECT_EQ(w.grupy[0]->Ilosc, 2);
        EXPECT_EQ(w.grupy[0]->Dystans, 3000 + 1000);
        std::sort(w.zakresy.begin(), w.zakresy.end());
        EXPECT_EQ(w.zakresy, (std::vector<std::pair<int, int>>{{0, 3}, {1, 2}, {2, 3}, {3, 3}}));
    }
    // an empty range: no group, the grid shows the header and an empty row
    {
        const auto z = zdarzenia({{{1}}});
        Wynik w = policz(z, {}, kT0 + 1, kT0 + 2);
        EXPECT_TRUE(w.grupy.empty());
        EXPECT_TRUE(komorka(w.grupy, 4, 1).isEmpty());
    }
}

TEST(SumsPage, FinishingFigures)
{
    struct Przypadek
    {
        std::int32_t dystans;
        double jazda; // days
        std::int32_t vmax;
        std::int32_t vsrednia;
    };
    const Przypadek przypadki[] = {
            {20000, 30.0 / 1440, 120, 40}, // 20 km in 30 minutes
            {500, 59.0 / 86400, 120, 0},   // driving under a minute: no mean speed
            {30000, 10.0 / 1440, 90, 90},  // 180 km/h capped at the maximum
            // 40,000 km in 600 minutes: 40e6 x 60 passes 32 bits, the result does not
            {40000000, 600.0 / 1440, 5000, 4000},
    };
    for (const Przypadek &p : przypadki) {
        TRekGrupaSum g;
        g.Dystans = p.dystans;
        g.CzasJazdy = p.jazda;
        g.VMax = p.vmax;
        ZakonczGrupe(g);
        EXPECT_EQ(g.VSrednia, p.vsrednia) << p.dystans;
    }
    TRekGrupaSum g;
    g.Dystans = 250000;
    g.ZuzycieCAN = 75;
    ZakonczGrupe(g);
    EXPECT_DOUBLE_EQ(g.SrednieZuzycieCAN, 30.0);
    TRekGrupaSum bezJazdy;
    bezJazdy.ZuzycieCAN = 3;
    ZakonczGrupe(bezJazdy);
    EXPECT_EQ(bezJazdy.SrednieZuzycieCAN, 0);
}

TEST(SumsPage, SortingByBytesAndKeyColours)
{
    const auto grupa = [](std::int32_t obszar, const char *nazwa, const char *okres, bool kraj) {
        auto g = std::make_unique<TRekGrupaSum>();
        g->Obszar = obszar;
        g->NazwaObszaru = QString::fromUtf8(nazwa);
        g->NazwaOkresu = velmo::toCp1250(QString::fromUtf8(okres));
        g->Kraj = kraj ? 1 : 0;
        return g;
    };
    ListaGrup l;
    l.push_back(grupa(-1, "", "Praca", true));    // no area: "zzzz"
    l.push_back(grupa(3, "baza", "Praca", true)); // lower case after upper case in bytes
    l.push_back(grupa(2, "Łódź", "Praca", true)); // 'Ł' is 0xA3 in cp1250: after "zzzz"
    l.push_back(grupa(1, "Baza", "Praca", false));
    l.push_back(grupa(1, "Baza", "Praca", true));
    l.push_back(grupa(1, "Baza", "", true)); // an empty period: "zzzz"
    SortujIKoloruj(l);
    std::vector<std::pair<std::int32_t, int>> kolejnosc;
    for (const auto &g : l)
        kolejnosc.emplace_back(g->Obszar, g->Kraj);
    EXPECT_EQ(kolejnosc, (std::vector<std::pair<std::int32_t, int>>{
                                 {1, 1}, {1, 0}, {1, 1}, {3, 1}, {-1, 1}, {2, 1}}));
    EXPECT_TRUE(l[2]->NazwaOkresu.isEmpty());
    // the area colour stays while the area id does, the period's while its text does
    using velmo::TColor;
    std::vector<TColor> obszar, okres;
    for (const auto &g : l) {
        obszar.push_back(g->KoloryKlucza[0]);
        okres.push_back(g->KoloryKlucza[2]);
    }
    EXPECT_EQ(obszar, (std::vector<TColor>{kKlucz1, kKlucz1, kKlucz1, kKlucz2, kKlucz1, kKlucz2}));
    EXPECT_EQ(okres, (std::vector<TColor>{kKlucz1, kKlucz1, kKlucz2, kKlucz1, kKlucz1, kKlucz1}));
    EXPECT_EQ(l[0]->KoloryKlucza[1], kKlucz1);

    TKontekstKomorek k;
    k.Grupy = &l;
    TKomorkaDruku c;
    KomorkaSumy(0, 4, k, c);
    EXPECT_EQ(c.Tlo, kKlucz2);
    KomorkaSumy(7, 4, k, c);
    EXPECT_EQ(c.Tlo, velmo::kolorRGB(240, 251, 255));
}

TEST(SumsPage, CellsAndColumns)
{
    ListaGrup l;
    auto g = std::make_unique<TRekGrupaSum>();
    g->Ilosc = 3;
    g->Czas = 90 * kMin;
    g->Dystans = 123456;
    g->Zatankowano = 45.26;
    g->VMax = 88;
    g->VSrednia = 61;
    g->ObrotyMax = 2100;
    g->ZuzycieCAN = 12.34;
    g->SrednieZuzycieCAN = 9.99;
    l.push_back(std::move(g));
    struct Przypadek
    {
        int rodzaj;
        const char *tekst, *csv;
    };
    const Przypadek przypadki[] = {
            {4, "3", "3"},           {5, "1h:30m", "1h:30m"}, {7, "123.4km   ", "123.4"},
            {8, "45.3L", "45.3"},    {12, "88km/h", "88"},    {13, "61km/h", "61"},
            {15, "2100rpm", "2100"}, {18, "12.3L", "12.3"},   {19, "10.0L/100km", "10.0"},
    };
    for (const Przypadek &p : przypadki) {
        EXPECT_EQ(komorka(l, p.rodzaj, 1), QString::fromUtf8(p.tekst)) << p.rodzaj;
        EXPECT_EQ(komorka(l, p.rodzaj, 1, true), QString::fromUtf8(p.csv)) << p.rodzaj;
    }
    TKontekstKomorek k;
    k.Grupy = &l;
    TKomorkaDruku c;
    KomorkaSumy(3, 0, k, c);
    EXPECT_EQ(c.Tekst, QStringLiteral("Kraj |/zagr"));
    EXPECT_EQ(c.Tlo, velmo::kolorRGB(242, 0, 71));
    EXPECT_EQ(c.Kolor, velmo::kKolorBialy);
    EXPECT_EQ(c.Rozmiar, 10);
    k.BrakWynikow = true;
    KomorkaSumy(4, 1, k, c);
    EXPECT_TRUE(c.Tekst.isEmpty());

    // the columns: a grouping kind by its box, "Ilość" always, the others by the chooser
    TGrupowanie gr;
    gr.Okresy = true;
    const auto bezPredkosci = [](const QString &n) {
        return n != QStringLiteral("Prędkość średnia");
    };
    EXPECT_FALSE(PokazanaSumy(0, gr, bezPredkosci));
    EXPECT_TRUE(PokazanaSumy(2, gr, bezPredkosci));
    EXPECT_TRUE(PokazanaSumy(4, gr, [](const QString &) { return false; }));
    EXPECT_FALSE(PokazanaSumy(13, gr, bezPredkosci));
    EXPECT_TRUE(PokazanaSumy(12, gr, bezPredkosci));
}

TEST(SumsPage, TheOrderLeadsWithTheTickedGroupingColumns)
{
    velmo::test::TempProgramFolder dir;
    TStronaSum s;
    const auto lista = [&s](int n) {
        return std::vector<int>(s.Kolejnosc.Lista().begin(), s.Kolejnosc.Lista().begin() + n);
    };
    // no file: the default order without the unticked grouping kinds
    s.Grupowanie.Identyfikatory = s.Grupowanie.KrajZagr = true;
    int n = s.UlozKolumny({});
    EXPECT_EQ(n, 18);
    EXPECT_EQ(lista(3), (std::vector<int>{1, 3, 4}));
    // a file moves the others; grouping kinds in the file are not taken from it
    QFile f(s.Kolejnosc.filePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("19\r\n0\r\n5\r\n4\r\n");
    f.close();
    s.Grupowanie = {};
    s.Grupowanie.Obszary = s.Grupowanie.Okresy = true;
    n = s.UlozKolumny([](const QString &nazwa) { return nazwa != QStringLiteral("Dystans"); });
    EXPECT_EQ(n, 17);
    EXPECT_EQ(lista(6), (std::vector<int>{0, 2, 19, 5, 4, 6}));
}

} // namespace
