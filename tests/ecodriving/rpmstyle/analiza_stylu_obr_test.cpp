// The engine-speed style of rides: the driving test and the cut into rides, the segments and
// their smoothing pass by pass, the shares and classes, the vehicle's class by the most rides.
#include "ecodriving/rpmstyle/AnalizaStyluObr.h"

#include <gtest/gtest.h>

using namespace AnalizaStyluObr;

namespace {

constexpr TDateTime kAsoT0 = 46000.25; // a morning
constexpr double kAsoSekunda = 1.0 / 86400.0;

TRekZdarzenieStare asoZdarzenie(int sekunda, bool jazda, std::int32_t obr)
{
    TRekZdarzenieStare z;
    z.UstawCzas(kAsoT0 + sekunda * kAsoSekunda);
    z.UstawWejscia(jazda ? 1 : 0);
    z.UstawOBR(obr);
    return z;
}

// Segments of the given classes, one sample and 10 s apart each.
std::vector<TRekOdcinekObr> asoOdcinki(const std::vector<int> &klasy)
{
    std::vector<TRekOdcinekObr> o;
    for (std::size_t i = 0; i < klasy.size(); ++i)
        o.push_back({kAsoT0 + double(i) * 10 * kAsoSekunda, 1, i ? 10 : 1, klasy[i]});
    return o;
}

std::vector<int> asoKlasy(const std::vector<TRekOdcinekObr> &o)
{
    std::vector<int> k;
    for (const TRekOdcinekObr &s : o)
        k.push_back(s.Klasa);
    return k;
}

std::vector<int> asoProbki(const std::vector<TRekOdcinekObr> &o)
{
    std::vector<int> k;
    for (const TRekOdcinekObr &s : o)
        k.push_back(s.Probki);
    return k;
}

KonfiguracjaStyluObr asoKonfiguracja()
{
    KonfiguracjaStyluObr k;
    k.NazwyDomyslne = {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3"),
                       QStringLiteral("K4")};
    k.UstawDomyslne();
    return k;
}

constexpr int J = Jalowe, L = Niskie, N = Normalne, H = Wysokie;

} // namespace

TEST(AnalizaStyluObrTest, TheDrivingTestLooksNinetySecondsAheadAndTheLastEventNeverDrives)
{
    struct Przypadek
    {
        const char *opis;
        std::vector<std::pair<int, bool>> zdarzenia; // second, drive bit
        bool jazda;                                   // of event 0
    };
    const Przypadek przypadki[] = {
            {"all after with the bit", {{0, false}, {30, true}, {60, true}}, true},
            {"three to one: 300 > 70", {{0, false}, {10, true}, {20, true}, {30, true}, {40, false}}, true},
            {"seven to ten: 70 is not above 70", {{0, false}, {1, true}, {2, true}, {3, true}, {4, true},
              {5, true}, {6, true}, {7, true}, {8, false}, {9, false}, {10, false}, {11, false},
              {12, false}, {13, false}, {14, false}, {15, false}, {16, false}, {17, false}}, false},
            {"the bit 91 s later is not looked at", {{0, true}, {91, true}}, false},
            {"exactly 90 s counts", {{0, false}, {90, true}}, true},
            {"none with the bit", {{0, true}, {10, false}}, false},
    };
    for (const Przypadek &p : przypadki) {
        ListaZdarzen l;
        for (auto [s, b] : p.zdarzenia)
            l.push_back(asoZdarzenie(s, b, 1500));
        EXPECT_EQ(CzyWRuchu(l, 0), p.jazda) << p.opis;
        EXPECT_FALSE(CzyWRuchu(l, l.size() - 1)) << p.opis;
    }
}

TEST(AnalizaStyluObrTest, RidesEndAtTheFirstStillEventOrBeforeAGapOfMoreThanTenMinutes)
{
    ListaZdarzen l;
    // ride 1: the drive bit every 10 s from 0 to 120, then still until 300; the event at 90 is
    // the first that does not count as driving (3 with the bit to 6 without in its next 90 s)
    for (int t = 0; t <= 120; t += 10)
        l.push_back(asoZdarzenie(t, true, 1500));
    for (int t = 130; t <= 300; t += 10)
        l.push_back(asoZdarzenie(t, false, 900));
    // ride 2 until an 11-minute gap, ride 3 after it until the list ends
    for (int t = 600; t <= 660; t += 10)
        l.push_back(asoZdarzenie(t, true, 1500));
    for (int t = 1320; t <= 1380; t += 10)
        l.push_back(asoZdarzenie(t, true, 1500));
    TRekWynikStyluPojazdu w;
    ZnajdzJazdy(l, w);
    ASSERT_EQ(w.Jazdy.size(), 3u);
    const auto sekundy = [](const TRekZdarzenieStare &z) {
        return int(std::lround((z.Czas() - kAsoT0) * 86400));
    };
    EXPECT_EQ(sekundy(w.Jazdy[0].Pierwsze()), 0);
    EXPECT_EQ(sekundy(w.Jazdy[0].Ostatnie()), 90);
    EXPECT_EQ(w.Jazdy[0].Zdarzenia.size(), 10u);
    EXPECT_EQ(sekundy(w.Jazdy[1].Pierwsze()), 600);
    EXPECT_EQ(sekundy(w.Jazdy[1].Ostatnie()), 660); // the gap follows it
    EXPECT_EQ(sekundy(w.Jazdy[2].Pierwsze()), 1320);
    EXPECT_EQ(sekundy(w.Jazdy[2].Ostatnie()), 1380); // the last event
}

TEST(AnalizaStyluObrTest, SegmentsAreClassedByTheThresholdsAndZeroSpeedsIgnored)
{
    TRekJazdaObr j;
    for (auto [s, obr] : std::vector<std::pair<int, int>>{
                 {0, 1000}, {5, 0}, {10, 1001}, {20, 1800}, {30, 1801}, {45, 3800}, {50, 3801}})
        j.Zdarzenia.push_back(asoZdarzenie(s, true, obr));
    OdcinkiObrotow(j, TProgiObrotow{});
    EXPECT_EQ(asoKlasy(j.Odcinki), (std::vector<int>{J, L, L, N, N, H}));
    std::vector<int> sekundy;
    for (const TRekOdcinekObr &o : j.Odcinki)
        sekundy.push_back(o.Sekundy);
    EXPECT_EQ(sekundy, (std::vector<int>{1, 10, 10, 10, 15, 5}));
}

TEST(AnalizaStyluObrTest, SmoothingPassesAsTables)
{
    struct Przypadek
    {
        const char *opis;
        std::vector<int> przed;
        std::vector<int> klasy, probki;
    };
    const Przypadek przypadki[] = {
            {"11 low samples in a row: one segment", std::vector<int>(11, L), {L}, {11}},
            // the last low sample of a shorter run has no low after it and goes
            {"10 low samples: the last goes", std::vector<int>(10, L), {L}, {9}},
            {"a lone low sample between normal ones disappears", {N, N, L, N, N}, {N}, {4}},
            {"three low then two normal: all normal", {L, L, L, N, N}, {N}, {5}},
            {"three low then high: kept low but the last", {L, L, L, H}, {L, H}, {2, 1}},
            {"high with up to three others between: one high", {H, N, J, N, H, N}, {H, N}, {5, 1}},
            {"high with four others between: apart", {H, N, N, N, N, H}, {H, N, H}, {1, 4, 1}},
            {"idle runs merged", {J, J, N, J}, {J, N, J}, {2, 1, 1}},
            {"low runs through idle and one normal (cost 3)", {L, J, N, L, N, N}, {N}, {6}},
    };
    for (const Przypadek &p : przypadki) {
        std::vector<TRekOdcinekObr> o = asoOdcinki(p.przed);
        WygladzOdcinki(o);
        EXPECT_EQ(asoKlasy(o), p.klasy) << p.opis;
        EXPECT_EQ(asoProbki(o), p.probki) << p.opis;
    }
    // a merge by a pass takes the span from its first to its last sample, the final pass adds
    std::vector<TRekOdcinekObr> o = asoOdcinki(std::vector<int>(11, L));
    WygladzOdcinki(o);
    EXPECT_EQ(o[0].Sekundy, 100);
}

TEST(AnalizaStyluObrTest, ARideIsClassedByItsSharesAboveIdleAndAnIdleRideIsRejected)
{
    const KonfiguracjaStyluObr k = asoKonfiguracja();
    TRekJazdaObr j;
    j.Odcinki = {{kAsoT0, 20, 0, J}, {kAsoT0, 30, 0, L}, {kAsoT0, 30, 0, N}, {kAsoT0, 20, 0, H}};
    ASSERT_TRUE(KlasyfikujJazde(j, k));
    EXPECT_EQ(j.Udzialy, (std::array<std::int32_t, 4>{20, 30, 30, 20}));
    EXPECT_EQ(j.UdzialyBezJalowych, (std::array<std::int32_t, 4>{0, 37, 38, 25})); // 30*100/80, 20*100/80
    EXPECT_EQ(j.KlasaStylu, 2);
    EXPECT_EQ(j.Styl, QStringLiteral("K2"));

    TRekJazdaObr jalowa;
    jalowa.Odcinki = {{kAsoT0, 12, 0, J}};
    EXPECT_FALSE(KlasyfikujJazde(jalowa, k));
    TRekJazdaObr pusta;
    EXPECT_FALSE(KlasyfikujJazde(pusta, k));
    EXPECT_EQ(pusta.Udzialy, (std::array<std::int32_t, 4>{}));
}

TEST(AnalizaStyluObrTest, TheVehicleTakesTheClassOfMostRidesTheLowerOnATie)
{
    const KonfiguracjaStyluObr k = asoKonfiguracja();
    // one ride per block of events: high share decides 1 (>= 35), 2 (>= 15), else normal 3
    const auto przejazd = [](ListaZdarzen &l, int start, int wysokie, int niskie, int normalne) {
        int s = start;
        for (int i = 0; i < wysokie; ++i, s += 10)
            l.push_back(asoZdarzenie(s, true, 4000));
        for (int i = 0; i < niskie; ++i, s += 10)
            l.push_back(asoZdarzenie(s, true, 1500));
        for (int i = 0; i < normalne; ++i, s += 10)
            l.push_back(asoZdarzenie(s, true, 2500));
        l.push_back(asoZdarzenie(s, false, 900)); // stopped
        l.push_back(asoZdarzenie(s + 15 * 60, false, 0)); // a gap after it
    };
    struct Przypadek
    {
        // of the rides: 1 high 8 of 10; 2 high 2 of 10; 3 low 12 of 20 (a run long enough to stay)
        std::vector<int> klasy;
        QString styl;
    };
    const Przypadek przypadki[] = {
            {{1, 2, 3, 3}, QStringLiteral("K3")},
            {{2, 3}, QStringLiteral("K2")},
            {{3, 1}, QStringLiteral("K1")},
            {{}, QStringLiteral("???")},
    };
    for (const Przypadek &p : przypadki) {
        ListaZdarzen l;
        int start = 0;
        for (int c : p.klasy) {
            if (c == 1)
                przejazd(l, start, 8, 0, 2);
            else if (c == 2)
                przejazd(l, start, 2, 0, 8);
            else
                przejazd(l, start, 0, 12, 8);
            start += 3600;
        }
        // an idle-only ride is dropped and does not count
        for (int i = 0; i < 5; ++i)
            l.push_back(asoZdarzenie(start + i * 10, true, 700));
        l.push_back(asoZdarzenie(start + 60, false, 700));
        TRekWynikStyluPojazdu w;
        AnalizujZdarzenia(l, TProgiObrotow{}, k, w);
        EXPECT_EQ(w.Jazdy.size(), p.klasy.size());
        EXPECT_EQ(w.Styl, p.styl);
    }
}

TEST(AnalizaStyluObrTest, AveragesAreIntegerMeansWithTheNormalShareMadeUp)
{
    TRekWynikStyluPojazdu w;
    w.Styl = QStringLiteral("x");
    PodsumujPojazd(w);
    EXPECT_EQ(w.UdzialyBezJalowych, (std::array<std::int32_t, 4>{0, 0, 100, 0}));
    EXPECT_TRUE(w.Styl.isEmpty());

    TRekJazdaObr a, b;
    a.Udzialy = {10, 20, 30, 40};
    a.UdzialyBezJalowych = {0, 33, 22, 45};
    b.Udzialy = {11, 20, 30, 39};
    b.UdzialyBezJalowych = {0, 34, 30, 36};
    w.Jazdy = {a, b};
    PodsumujPojazd(w);
    EXPECT_EQ(w.Udzialy, (std::array<std::int32_t, 4>{10, 20, 30, 39}));
    EXPECT_EQ(w.UdzialyBezJalowych, (std::array<std::int32_t, 4>{0, 33, 27, 40}));
}
