// The machine-operation report's input lines: which lines the options and the descriptions give,
// the texts of on, off, webasto, implement and virtual-input lines from the chosen summary, the
// implement rows of a farm machine and their value texts.
#include "agriculture/Qarn_EV_RaportOgRolnictwoWejscia.h"

#include <gtest/gtest.h>

using namespace Qarn_ROgRol_Wejscia;

namespace {

using S = TGRekEV_PodsumowanieOgolne;

// Input n sets the switch LiniaIn1 + n - 1, so {3} ticks LiniaIn1 + 2. This holds only while the
// input switches follow one another without gaps.
TRekOpcjeRolnictwo ewLinie(std::initializer_list<int> ticked)
{
    TRekOpcjeRolnictwo o;
    for (int n : ticked)
        o.ustawPrzelacznik(TRekOpcjeRolnictwo::LiniaIn1 + n - 1, true);
    return o;
}

// Slot n - 1 describes input n. Input 2 is left unnamed on purpose, and inputs 4 and 6 share
// "WEBASTO on" so that the tests can see which of the two is taken.
TOCacheDanychB::OpisyWejsc ewOpisy()
{
    TOCacheDanychB::OpisyWejsc d{};
    d[0] = {1, 2, QStringLiteral("Stacyjka"), QStringLiteral("Postój"), 0, 0};
    d[2] = {3, 4, QStringLiteral("Pług"), QStringLiteral("Pług podniesiony"), 0, 0};
    d[3] = {5, 6, QStringLiteral("WEBASTO on"), QStringLiteral("Wejście 4 wył."), 0, 0};
    d[4] = {7, 8, QStringLiteral("Agres hamowanie"), QString(), 0, 0};
    d[5] = {9, 10, QStringLiteral("WEBASTO on"), QString(), 0, 0};
    d[6] = {11, 12, QStringLiteral("AGREGAT on"), QString(), 0, 0};
    return d;
}

// Times are fractions of a day, distances are metres and fuel is in tenths of a litre. The texts
// cut fractions off instead of rounding: 587 shows as 58 litres and 52'700 as 52 km.
S ewSummary()
{
    S s;
    Qarn_EVObliczenia::ZerujPodsumowanie(s);
    s.UstawCzasOkresu(10.0 / 24);
    s.UstawDystans(52'700);
    TStatystykaWejscia pl;
    pl.Wlaczenia = 4;
    pl.Wylaczenia = 3;
    // 6 of the period's 10 hours leave 4 h for the off line, and 30'400 of 52'700 m leave 22'300
    // m, shown as 22 km.
    pl.CzasWlaczenia = 6.0 / 24;
    pl.DystansWlaczenia = 30'400;
    pl.PaliwoWlaczenia = 587;
    s.UstawStatystykaWejscia(3, pl);
    TStatystykaWejscia web;
    web.Wlaczenia = 1;
    web.CzasWlaczenia = 90.0 / 1440;
    s.UstawStatystykaWejscia(4, web);
    TStatystykaWejscia br;
    br.Wlaczenia = 7;
    // A time of about 14 minutes, deliberately not zero: the line of input 5 must still show an
    // empty time.
    br.CzasWlaczenia = 0.01;
    s.UstawStatystykaWejscia(5, br);
    TStatystykaWejscia ag;
    ag.Wlaczenia = 2;
    ag.CzasWlaczenia = 2.0 / 24;
    ag.PaliwoWlaczenia = 999; // not the generator's litres
    s.UstawStatystykaWejscia(7, ag);
    return s;
}

// The bars keep an empty text apart from "0": "||0" is an empty field followed by a zero. Zapas
// and Dzieci are not part of the text, so tests check them separately.
QString ewRow(const TPodsOgWeItem &i)
{
    return QString::number(i.Numer) + QLatin1Char('|') + i.Nazwa + QLatin1Char('|') + i.Czas
           + QLatin1Char('|') + i.Ilosc + QLatin1Char('|') + i.Litry + QLatin1Char('|') + i.Dystans;
}

} // namespace

// An off line has the number of its input plus 100 and directly follows the on line, as in {3,
// 103}. It appears only if the off name is filled in and does not hold "Wejście".
TEST(EksploatacjaWejscia, LinesFromTheOptions)
{
    struct Case
    {
        const char *what;
        std::initializer_list<int> ticked;
        const char *off3; // state-off name of input 3
        std::vector<std::int32_t> lines;
    };
    for (const Case &c : {
                 Case{"\"Wejście\" in the off name: the on line alone", {3}, "Wejście 3 wył", {3}},
                 Case{"an off name without it: both lines", {3}, "Pług podniesiony", {3, 103}},
                 Case{"line 1 first, named or not; unnamed input 2 gives nothing",
                      {1, 2, 3},
                      "",
                      {1, 3}},
                 Case{"input 4's off name holds \"Wejście\"", {4}, "", {4}},
         }) {
        // Each case starts from a fresh copy, since the next two lines change it. Input 1 loses
        // its name in all the cases, which shows in the one that ticks it.
        TOCacheDanychB::OpisyWejsc d = ewOpisy();
        d[0].Nazwa.clear();
        d[2].Nazwa2 = QString::fromUtf8(c.off3);
        TLinieWejsc l;
        UstalLinieWejsc(l, d, ewLinie(c.ticked));
        EXPECT_EQ(l.Linie, c.lines) << c.what;
        // The table keeps its full size however few inputs are ticked; only Linie depends on the
        // ticks.
        EXPECT_EQ(l.Tablica.size(), 33u);
        // Both numbers come from the names, not from the ticks: the first three cases tick neither
        // 4 nor 7.
        EXPECT_EQ(l.NumerWebasto, 4) << "the first \"WEBASTO on\"";
        EXPECT_EQ(l.NumerAgregat, 7);
    }
}

TEST(EksploatacjaWejscia, StandardLineTexts)
{
    TLinieWejsc l;
    UstalLinieWejsc(l, ewOpisy(), ewLinie({1, 3, 4, 5, 7}));
    // The rows checked below are taken by position in this list, so a different order must stop
    // the test here.
    ASSERT_EQ(l.Linie, (std::vector<std::int32_t>{1, 3, 103, 4, 5, 7}));
    UstawPrzyrzady(l, 0);
    const S s = ewSummary();
    TKontekstWejsc k;
    // The context holds only a pointer, so the summary has to outlive every call that uses k.
    k.Podsumowanie = &s;
    k.Standardowe = true;
    k.PaliwoCAN = true;
    // Rates are tenths of a litre per hour: 8 means 0.8 L/h, and 1.5 h of heating gives the "1.2"
    // expected below.
    k.StawkaWebasto = 8;
    k.StawkaAgregatu = 25;
    const std::vector<TPodsOgWeItem> w = WierszeWejsc(l, k);
    ASSERT_EQ(w.size(), 6u);
    EXPECT_EQ(ewRow(w[0]), QStringLiteral("1|Stacyjka||0|0|52 km")) << "line 1: all the distance";
    EXPECT_EQ(ewRow(w[1]), QStringLiteral("3|Pług|6h|4|58|30 km"));
    // the off line: the rest of the period and of the distance, the off count, no litres
    EXPECT_EQ(ewRow(w[2]), QStringLiteral("3|Pług podniesiony|4h|3||22 km"));
    EXPECT_EQ(ewRow(w[3]), QStringLiteral("4|WEBASTO on|1h:30m|1|1.2|0 km"))
            << "90 minutes at 0.8 L/h";
    EXPECT_EQ(ewRow(w[4]), QStringLiteral("5|Agres hamowanie||7|0|0 km")) << "no time";
    EXPECT_EQ(ewRow(w[5]), QStringLiteral("7|AGREGAT on|2h|2|5.0|0 km")) << "2 h at 2.5 L/h";
    EXPECT_EQ(w[1].Zapas, QStringLiteral(" "));

    k.PaliwoCAN = false;
    k.BezJednostek = true;
    TPodsOgWeItem item;
    ASSERT_TRUE(WierszWejscia(l, 4, k, item));
    EXPECT_EQ(ewRow(item), QStringLiteral("4|WEBASTO on|1h:30m|1||0")) << "no CAN, no units";
    EXPECT_FALSE(WierszWejscia(l, 7, k, item));
    k.Podsumowanie = nullptr;
    EXPECT_FALSE(WierszWejscia(l, 1, k, item)) << "a period that no longer exists";
}

// Lines are made from the inputs and implements of vehicle 700 alone. The input of 701 and the
// implement without idKomponentu must both drop out.
TEST(EksploatacjaWejscia, VirtualLinesAndImplements)
{
    Qarn_EVObliczenia::ListaWejsc wejscia(2);
    wejscia[0].SN = 700;
    wejscia[0].NAZWA = QStringLiteral("Siewnik");
    wejscia[0].I_LI = 2;
    wejscia[0].I_MA = 6;
    wejscia[1].SN = 701; // another vehicle's
    wejscia[1].NAZWA = QStringLiteral("Obcy");
    Qarn_EVObliczenia::ListaPrzyrzadow przyrzady(2);
    przyrzady[0].SN = 700;
    przyrzady[0].NAZWA = QStringLiteral("Brona");
    przyrzady[0].idKomponentu = 4711;
    przyrzady[1].SN = 700;
    przyrzady[1].NAZWA = QStringLiteral("Bez identyfikatora");

    TLinieWejsc l;
    TablicaLiniiWirtualnych(700, wejscia, przyrzady, l.Tablica);
    // Element 0 stands for no line, so one input and one implement make three elements and the
    // lines count from 1.
    ASSERT_EQ(l.Tablica.size(), 3u);
    EXPECT_EQ(l.Tablica[1].NazwaWyl, QStringLiteral("Siewnik"));
    EXPECT_EQ(l.Tablica[1].Maska, 6);
    EXPECT_EQ(l.Tablica[2].Rodzaj, 1);
    // Zapas carries the implement's idKomponentu, the same 4711 that its summary line holds
    // further down.
    EXPECT_EQ(l.Tablica[2].Zapas, 4711);
    // A leftover number, set so that the check below proves UstalLinieWirtualne resets it.
    l.NumerWebasto = 4;
    UstalLinieWirtualne(l);
    EXPECT_EQ(l.Linie, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(l.NumerWebasto, 0);
    UstawPrzyrzady(l, 14);
    ASSERT_EQ(l.Przyrzady.size(), 2u);
    ASSERT_EQ(l.Przyrzady[1].size(), 5u);
    EXPECT_EQ(l.Przyrzady[1][4].Podpis, QStringLiteral("Powierzchnia (szer. przyrządu)"));
    EXPECT_EQ(l.Przyrzady[1][0].Nazwa, QStringLiteral("Brona"));

    S s;
    Qarn_EVObliczenia::ZerujPodsumowanie(s);
    // the virtual-input line first, then the implement line, as the summariser makes them
    s.LinieWirt.push_back({QStringLiteral("Siewnik"), 9, 2, 75, 75.0 / 1440, 8'950, 212, 0});
    TKontekstWejsc k;
    k.Podsumowanie = &s;
    k.PaliwoCAN = true;
    // The summary has no entry for the implement yet. Its row must still come, with the name and
    // empty texts, so that the rows stay in step with Linie.
    std::vector<TPodsOgWeItem> w = WierszeWejsc(l, k);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(ewRow(w[0]), QStringLiteral("1|Siewnik|1h:15m|2|21|8 km"));
    EXPECT_EQ(ewRow(w[1]), QStringLiteral("2|Brona||||")) << "no counter for the implement";
    EXPECT_EQ(w[1].Dzieci.size(), 5u);
    // k points at s, so the new entry is seen without setting up the context again; 95 tenths of a
    // litre show as 9 and 2'400 m as 2 km.
    s.LinieWirt.push_back({QStringLiteral("Brona"), 4711, 1, 40, 40.0 / 1440, 2'400, 95, 1});
    w = WierszeWejsc(l, k);
    EXPECT_EQ(ewRow(w[1]), QStringLiteral("2|Brona|40m:00s|1|9|2 km"));

    // Filling replaces the old contents: the table shrinks from three elements to the single
    // unused one.
    TablicaLiniiWirtualnych(0, wejscia, przyrzady, l.Tablica);
    EXPECT_EQ(l.Tablica.size(), 1u) << "no vehicle";
}

TEST(EksploatacjaWejscia, ImplementRows)
{
    TLinieWejsc l;
    UstalLinieWejsc(l, ewOpisy(), ewLinie({3}));
    // Has to follow UstalLinieWejsc, since it makes one list of rows for each line found there.
    UstawPrzyrzady(l, 7);
    ASSERT_EQ(l.Przyrzady.size(), 2u) << "lines 3 and 103";
    ASSERT_EQ(l.Przyrzady[0].size(), 1u) << "one row for other vehicles";
    EXPECT_EQ(l.Przyrzady[0][0].Nazwa, QStringLiteral("Stacyjka")) << "element 1's name";
    EXPECT_EQ(TekstPrzyrzadu(l.Przyrzady[0][0], 0), QString()) << "no caption, no value";

    struct Case
    {
        int pos;
        double value;
        const char *text;
    };
    // Position 0 turns minutes into hours after rounding to whole minutes: 89.6 becomes 90 and
    // gives 1.50, where direct division would give 1.49. The other positions only round to two
    // decimals and add their unit.
    for (const Case &c : {Case{0, 90, "1.50"}, Case{0, 89.6, "1.50"}, Case{1, 12.346, "12.35 L"},
                          Case{2, 8.2, "8.20 L"}, Case{3, 4.5, "4.50 km"}, Case{4, 0, "0.00 ha"}}) {
        // The caption must be filled in, because a row without one gives an empty text whatever
        // its value.
        TPodsOgWeItemChild ch{QString(), PodpisyPrzyrzadow()[c.pos], QString(), c.value};
        EXPECT_EQ(TekstPrzyrzadu(ch, c.pos), QString::fromUtf8(c.text)) << c.pos << " " << c.value;
    }
}
