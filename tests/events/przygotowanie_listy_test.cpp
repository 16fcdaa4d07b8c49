// The preparation passes over a vehicle's event list and the small list queries.
#include "events/EVObliczeniaLista.h"
#include "events/PodsumowanieOgolne.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace EVObliczenia;
using R = TRekZdarzenie;

namespace {

constexpr double kDay = 46000;
constexpr double kMin = 1.0 / 1440;

std::uint32_t bits(std::initializer_list<int> list)
{
    std::uint32_t v = 0;
    for (int b : list)
        v |= 1u << b;
    return v;
}

R ev(double t, std::uint32_t flags = 0)
{
    R r;
    r.UstawSN(4711);
    r.UstawCzas(t);
    r.UstawFlagi1(flags);
    return r;
}

} // namespace

TEST(ListPreparation, IdentifierMarks)
{
    ListaZdarzen list = {ev(kDay, bits({2})), ev(kDay + kMin, bits({2})), ev(kDay + 2 * kMin, bits({2}))};
    for (R &r : list)
        r.UstawId(1, 10);
    list[2].UstawId(2, std::int32_t(0x80000005u));
    list[2].UstawId(3, 77);
    OznaczZmianyIdentyfikatorow(list);
    EXPECT_FALSE(list[0].Flaga1(R::F1_ZmianaId)) << "the first always loses it";
    EXPECT_FALSE(list[1].Flaga1(R::F1_ZmianaId)) << "same ids as before";
    EXPECT_EQ(list[2].IdSpecjalny(), std::int32_t(0x80000005u));
    EXPECT_EQ(list[2].Id(1), 10);
    EXPECT_EQ(list[2].Id(2), 0);
    EXPECT_EQ(list[2].Id(3), 0);
    EXPECT_FALSE(list[2].Flaga1(R::F1_ZmianaId)) << "the reduced ids equal the previous ones";
    EXPECT_TRUE(list[2].Flaga1(R::F1_ZmianaTacho));
    EXPECT_FALSE(list[1].Flaga1(R::F1_ZmianaTacho));
}

TEST(ListPreparation, AreaStaysWithoutIgnitionOff)
{
    for (const bool ignitionOffOnce : {false, true}) {
        ListaZdarzen list;
        for (int i = 0; i < 4; ++i) {
            R r = ev(kDay + i * kMin, i == 0 ? bits({14}) : bits({1}));
            r.UstawObszar(1, 3);
            r.UstawObszar(2, 5);
            r.UstawWejscia(1);
            r.UstawVMax(i); // not plain merges would hide: keep them apart
            r.UstawFlagi2(1);
            list.push_back(r);
        }
        R leave = ev(kDay + 4 * kMin, bits({14}));
        leave.UstawObszar(1, 3);
        leave.UstawWejscia(0);
        leave.UstawFlagi2(1);
        list.push_back(leave);
        if (ignitionOffOnce)
            list[2].UstawWejscia(0);
        PominPobytyBezWylaczeniaStacyjki(list);
        ASSERT_EQ(list.size(), 5u);
        for (std::size_t i = 0; i < 4; ++i) {
            if (ignitionOffOnce) {
                EXPECT_EQ(list[i].Obszar(2), 5) << i;
            } else {
                EXPECT_EQ(list[i].Obszar(1), 3) << i;
                EXPECT_EQ(list[i].Obszar(2), 0) << "area 5 left out " << i;
            }
        }
        // area 3 runs on to the end of the list, and the last event has the ignition off
        EXPECT_EQ(list[0].Obszar(1), 3);
        // without area 5 the last event repeats the first one's areas: its mark goes
        EXPECT_EQ(list[4].Flaga1(R::F1_ZmianaObszaru), ignitionOffOnce);
    }
}

TEST(ListPreparation, ThinningMergesPlainEventsIntoTheNext)
{
    ListaZdarzen list;
    for (int i = 0; i < 3; ++i) {
        R r = ev(kDay + i * kMin, bits({1, 17}));
        r.UstawSumaZZ(10 + i);
        r.UstawVMax(50 + i * 10);
        r.UstawVMin(20 - i);
        r.UstawGPS(90);
        list.push_back(r);
    }
    R marked = ev(kDay + 3 * kMin, bits({14}));
    marked.UstawSumaZZ(1);
    marked.UstawVMax(60);
    marked.UstawVMin(30);
    marked.UstawGPS(60);
    list.push_back(marked);
    list.push_back(ev(kDay + 4 * kMin, bits({1}))); // plain at the end: stays
    ScalZdarzeniaBezZnacznikow(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].SumaZZ(), 10 + 11 + 12 + 1);
    EXPECT_EQ(list[0].VMax(), 70);
    EXPECT_EQ(list[0].VMin(), 18);
    EXPECT_TRUE(list[0].Flaga1(R::F1_ZmianaObszaru));
    // no event before the merged ones: the plain mean, remainder dropped
    EXPECT_EQ(list[0].GPS(), 75);

    // with an event before: weighted by the times on both sides, half to even
    ListaZdarzen weighted = {ev(kDay, bits({14})), ev(kDay + kMin, bits({1})), ev(kDay + 4 * kMin, bits({14}))};
    weighted[0].UstawGPS(50);
    weighted[1].UstawGPS(90);
    weighted[2].UstawGPS(60);
    ScalZdarzeniaBezZnacznikow(weighted);
    ASSERT_EQ(weighted.size(), 2u);
    EXPECT_EQ(weighted[1].GPS(), 68); // (1 * 90 + 3 * 60) / 4 = 67.5

    // never across a separator
    ListaZdarzen sep = {ev(kDay), ev(kDay + kMin), ev(kDay + 2 * kMin)};
    sep[1].UstawSN(-1);
    ScalZdarzeniaBezZnacznikow(sep);
    EXPECT_EQ(sep.size(), 3u);
}

// A drive of plain reports from minute 0 (drive begins) to minute 60 (stop), then parked
// reports every 10 minutes to minute 120, with the times whose reports the thinning must keep.
TEST(ListPreparation, ThinningKeepsTheReportsAroundAPeriodEdgeDuringADrive)
{
    const auto day = [] {
        ListaZdarzen list = {ev(kDay, bits({0, 1}))};
        for (int m = 1; m < 60; ++m) {
            R r = ev(kDay + m * kMin, bits({1, 17}));
            r.UstawLicznik2(1000 * m);
            list.push_back(r);
        }
        R stop = ev(kDay + 60 * kMin, bits({0, 17}));
        stop.UstawLicznik2(60000);
        list.push_back(stop);
        for (int m = 70; m <= 120; m += 10) {
            R r = ev(kDay + m * kMin, bits({17}));
            r.UstawLicznik2(60000);
            list.push_back(r);
        }
        return list;
    };
    struct Case
    {
        const char *what;
        std::vector<double> edges; // minutes
        std::vector<double> kept;  // minutes of the plain reports that stay
    } cases[] = {
            {"no period", {}, {}},
            {"an edge between two reports of the drive", {20.5}, {20, 21}},
            {"an edge at a report of the drive", {35}, {34, 35}},
            {"both ends of a period inside the drive", {10.2, 44.9}, {10, 11, 44, 45}},
            {"an edge while parked: thinned as ever", {95}, {}},
            {"an edge before every event", {-5}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ListaZdarzen list = day();
        Granice edges;
        for (double m : c.edges)
            edges.push_back(kDay + m * kMin);
        ScalZdarzeniaBezZnacznikow(list, edges);
        std::vector<double> plain;
        for (const R &r : list)
            if (CzyZwykle(r) && r.Czas() < kDay + 119.5 * kMin) // the last report always stays
                plain.push_back(std::round((r.Czas() - kDay) / kMin));
        EXPECT_EQ(plain, c.kept);
        // the marked reports and their counters are all there
        ASSERT_GE(list.size(), 3u);
        EXPECT_TRUE(list.front().Flaga1(R::F1_StanJazdy));
        const auto stop = std::find_if(list.begin(), list.end(), [](const R &r) {
            return r.Flaga1(R::F1_StanJazdy) && !r.Flaga1(R::F1_Jazda);
        });
        ASSERT_NE(stop, list.end());
        EXPECT_EQ(stop->Licznik2(), 60000);
        for (const R &r : list) {
            if (CzyZwykle(r) && r.Czas() < kDay + 60 * kMin) {
                EXPECT_EQ(r.Licznik2(), std::lround((r.Czas() - kDay) / kMin) * 1000)
                        << "a kept report keeps its own counter";
            }
        }
    }
    // the filter of area stays hands the edges on to its thinning
    ListaZdarzen list = day();
    PominPobytyBezWylaczeniaStacyjki(list, {kDay + 30.5 * kMin});
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const R &r) { return CzyZwykle(r); }), 3)
            << "the two reports around the edge and the last one";
}

TEST(ListPreparation, BoundaryEvents)
{
    const double start = kDay + 10 * kMin, end = kDay + 50 * kMin;
    {
        // an event exactly at the start: nothing there; the vehicle stands at the end: a copy
        ListaZdarzen list = {ev(start, bits({0})), ev(kDay + 40 * kMin, bits({0, 5})),
                             ev(kDay + 60 * kMin, bits({0, 1}))};
        list[1].UstawPredkosc(7);
        WstawGraniceOkresu(list, start, end);
        ASSERT_EQ(list.size(), 4u);
        const R &b = list[2];
        EXPECT_EQ(b.Czas(), end);
        EXPECT_TRUE(b.Flaga1(R::F1_KoniecOkresu));
        EXPECT_TRUE(b.Flaga1(R::F1_StanJazdy));
        EXPECT_TRUE(b.Flaga1(R::F1_BrakDanych)) << "the event before began a gap";
        EXPECT_FALSE(b.Flaga1(R::F1_KoniecBraku));
        EXPECT_EQ(b.Predkosc(), 7);
    }
    {
        // driving at the start: nothing inserted
        ListaZdarzen list = {ev(kDay, bits({0, 1})), ev(kDay + 20 * kMin, bits({0}))};
        WstawGraniceOkresu(list, start, kDay + 10);
        EXPECT_EQ(list.size(), 3u); // only the end
        EXPECT_FALSE(list[1].Flaga1(R::F1_PoczatekOkresu));
    }
    {
        // the start before every event: a copy of the first stating the opposite drive state
        R first = ev(kDay + 30 * kMin, bits({0, 1, 2, 14}));
        first.UstawWejscia(5);
        first.UstawId(1, 9);
        first.UstawObszar(1, 4);
        first.UstawPredkosc(40);
        first.UstawGPS(70);
        ListaZdarzen list = {first};
        WstawGraniceOkresu(list, start, kDay + 20 * kMin); // the end lies before it too
        ASSERT_GE(list.size(), 2u);
        const R &c = list[0];
        EXPECT_EQ(c.Czas(), start);
        EXPECT_EQ(c.GPS(), 100);
        EXPECT_EQ(c.Predkosc(), 0);
        EXPECT_EQ(c.Wejscia(), 0u);
        EXPECT_EQ(c.Id(1), 0);
        EXPECT_EQ(c.Obszar(1), 0);
        EXPECT_FALSE(c.Flaga1(R::F1_Jazda));
        EXPECT_TRUE(c.Flaga1(R::F1_PoczatekOkresu));
        EXPECT_TRUE(c.Flaga1(R::F1_StanJazdy));
    }
    ListaZdarzen empty;
    WstawGraniceOkresu(empty, start, end);
    EXPECT_TRUE(empty.empty());
}

// In a long list the boundary copy lands right after the last event before it (also among equal
// times), nothing lands at an event's own time, and one after every event is appended.
TEST(ListPreparation, BoundaryEventsInALongList)
{
    struct Przypadek
    {
        const char *nazwa;
        double start;
        std::size_t pozycja; // where the start's copy lands
    };
    constexpr std::size_t kZadna = std::size_t(-1); // no copy: an event states the time
    // events at minutes 0, 2, 2, 4, ..., 98 (the third one shares the second's time), standing
    ListaZdarzen base;
    for (int m = 0; m < 100; m += 2)
        base.push_back(ev(kDay + m * kMin, bits({0})));
    base.insert(base.begin() + 2, ev(kDay + 2 * kMin, bits({0})));
    const std::vector<Przypadek> przypadki = {
            {"between two events", kDay + 51 * kMin, 27},
            {"after the two at one time", kDay + 3 * kMin, 3},
            {"just after the first", kDay + 1 * kMin, 1},
            {"after every event", kDay + 99 * kMin, 51},
            {"exactly at an event", kDay + 50 * kMin, kZadna},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        ListaZdarzen list = base;
        WstawGraniceOkresu(list, c.start, kDay + 200 * kMin);
        const auto it = std::find_if(list.begin(), list.end(),
                                     [](const R &r) { return r.Flaga1(R::F1_PoczatekOkresu); });
        if (c.pozycja == kZadna) {
            EXPECT_EQ(it, list.end());
            continue;
        }
        ASSERT_NE(it, list.end());
        EXPECT_EQ(std::size_t(it - list.begin()), c.pozycja);
        EXPECT_EQ(it->Czas(), c.start);
        // the end after every event is appended last
        EXPECT_TRUE(list.back().Flaga1(R::F1_KoniecOkresu));
        EXPECT_EQ(list.size(), base.size() + 2);
    }
}

TEST(ListPreparation, MagnetDrivingSplitAtTheBoundary)
{
    const double t0 = kDay + 8 * 60 * kMin;
    R drive = ev(t0, bits({0, 1}));
    R magnet = ev(t0 + 20 * kMin, bits({1, 28}));
    magnet.UstawCzasNaMagnesie(30);
    magnet.UstawDystansNaMagnesie(5000);
    magnet.UstawLicznik1(10000);
    magnet.UstawLicznik2(8000);
    R threshold = ev(t0 + 30 * kMin, bits({1}));
    threshold.UstawLicznik1(12000);
    threshold.UstawLicznik2(8500);
    ListaZdarzen list = {drive, magnet, threshold};
    PodzielNaGranicachOkresu(list, t0 + 30 * kMin, kDay + 10);
    EXPECT_EQ(list[1].DystansNaMagnesie(), 1500);
    EXPECT_EQ(list[1].CzasNaMagnesie(), 10);
    EXPECT_TRUE(list[2].Flaga1(R::F1_Magnes));
    EXPECT_EQ(list[2].DystansNaMagnesie(), 3500);
    EXPECT_EQ(list[2].CzasNaMagnesie(), 20);

    // a stop after the drive began: nothing changes
    ListaZdarzen stopped = {drive, ev(t0 + 10 * kMin, bits({0})), magnet, threshold};
    PodzielNaGranicachOkresu(stopped, t0 + 30 * kMin, kDay + 10);
    EXPECT_EQ(stopped[2].DystansNaMagnesie(), 5000);
    EXPECT_FALSE(stopped[3].Flaga1(R::F1_Magnes));
}

TEST(ListQueries, PresenceBusinessUseCountersAndSpeeds)
{
    ListaZdarzen list = {ev(kDay), ev(kDay + kMin), ev(kDay + 2 * kMin)};
    list[0].UstawTemperatura2(-1); // "not measured"
    list[1].UstawTemperatura3(5);
    list[0].UstawLicznikPaliwa(7);
    list[1].UstawLicznikPaliwa(7);
    list[2].UstawLicznikPaliwa(7);
    list[1].UstawPrzedzialPredkosci(2);
    list[2].UstawPrzedzialPredkosci(9);
    list[2].UstawFlagi1(bits({28, 15}));
    list[2].UstawVMax(93);
    list[1].UstawPredkosc(120);
    FlagiDanych flags{};
    flags[30] = true; // left as the caller set it
    DostepneDaneZdarzen(list, flags);
    EXPECT_FALSE(flags[1]);
    EXPECT_TRUE(flags[2]);
    EXPECT_TRUE(flags[7]);
    EXPECT_FALSE(flags[10]) << "a constant counter changes once";
    EXPECT_TRUE(flags[21]);
    EXPECT_TRUE(flags[40]);
    EXPECT_FALSE(flags[41]);
    EXPECT_TRUE(flags[42]);
    EXPECT_TRUE(flags[30]);

    for (const char *yes : {"Wyjazd SŁUŻBOWE", "służbowe", "sluzbowe", "czas ROBOCZE", "Praca"})
        EXPECT_TRUE(CzySluzbowe(QString::fromUtf8(yes))) << yes;
    EXPECT_FALSE(CzySluzbowe(QStringLiteral("Prywatne")));

    R r;
    r.UstawLicznik1(1);
    r.UstawLicznik2(2);
    r.UstawLicznik3(3);
    EXPECT_EQ(LicznikWgZrodla(r, 1), 1);
    EXPECT_EQ(LicznikWgZrodla(r, 0), 2);
    EXPECT_EQ(LicznikWgZrodla(r, 2), 2);
    EXPECT_EQ(LicznikWgZrodla(r, 3), 3);

    TRekEV_PodsumowanieOgolne s;
    MaxPredkoscZakresu(list, 0, 2, true, false, s);
    EXPECT_EQ(s.MaxPredkoscAlarmu(), 93);
    MaxPredkoscZakresu(list, 0, 2, false, true, s);
    EXPECT_EQ(s.MaxPredkoscAlarmu(), 120);
    MaxPredkoscZakresu(list, 2, 1, true, true, s);
    EXPECT_EQ(s.MaxPredkoscAlarmu(), 0);
    EXPECT_TRUE(JestJazdaNaMagnesie(list, 0, 2));
    EXPECT_FALSE(JestJazdaNaMagnesie(list, 0, 1));
}

TEST(ListPreparation, AreaStaysScaleToLongLists)
{
    // one long stay with many area-change events inside: the check stays near linear
    ListaZdarzen list;
    for (int i = 0; i < 100000; ++i) {
        R r = ev(kDay + i * kMin / 10, i % 50 == 0 ? bits({14}) : bits({3}));
        r.UstawObszar(1, 1 + (i / 50) % 3);
        r.UstawObszar(2, 9);
        r.UstawWejscia(1);
        list.push_back(r);
    }
    PominPobytyBezWylaczeniaStacyjki(list);
    // the ignition never went off: every area goes, the repeated marks too, and the events that
    // became plain merge into their neighbours
    EXPECT_EQ(list.size(), 98001u);
    EXPECT_TRUE(std::all_of(list.begin(), list.end(), [](const R &r) { return r.Obszar(1) == 0 && r.Obszar(2) == 0; }));
}
