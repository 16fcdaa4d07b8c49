// The day charts' model of the report from card files: the legend, the blocks of a day, the
// caption's totals, the annotation's text and place, the nearest point and the wheel.
#include "tacho/WykresyCzP_DDD.h"
#include "tacho/ddd_types.h"

#include <gtest/gtest.h>

#include <vector>

namespace wykresyczptest {

using namespace WykresyCzP_DDD;

namespace {

// Each entry's background its own: 100 + entry number in red, 0 in green and blue.
TKoloryCzP_DDD kolory()
{
    TKoloryCzP_DDD k;
    for (int i = 0; i < TKoloryCzP_DDD::kLiczba; ++i)
        k.Biezace[std::size_t(i)] = {velmo::kKolorCzarny, velmo::kolorRGB(100 + i, 0, 0)};
    return k;
}

velmo::TColor tlo(int wpis)
{
    return velmo::kolorRGB(100 + wpis, 0, 0);
}

constexpr int h(int godz, int min = 0)
{
    return godz * 60 + min;
}

} // namespace

TEST(WykresyCzPDDD, LegendTakesTheOptionsBackgroundsHeightsAndNames)
{
    const TLegenda l = Legenda(kolory());
    struct
    {
        int kod, wpis, wysokosc;
        const char16_t *nazwa;
    } const oczekiwane[]
            = {{0, 2, 20, u"Odpoczynek"}, {1, 3, 30, u"Dyspozycyjność"}, {2, 1, 30, u"Praca"},
               {3, 0, 40, u"Jazda"},      {4, 4, 20, u"Nieznana"},       {5, 2, 20, u"Odpoczynek"}};
    for (const auto &o : oczekiwane) {
        SCOPED_TRACE(o.kod);
        EXPECT_EQ(l[std::size_t(o.kod)].Kolor, tlo(o.wpis));
        EXPECT_EQ(l[std::size_t(o.kod)].Wysokosc, o.wysokosc);
        EXPECT_EQ(l[std::size_t(o.kod)].Nazwa, QString::fromUtf16(o.nazwa));
    }
    // a code no card writes is drawn as undetermined, never read past the legend
    EXPECT_EQ(&Pozycja(l, 9), &l[4]);
    EXPECT_EQ(&Pozycja(l, -1), &l[4]);
}

TEST(WykresyCzPDDD, BlocksOfADay)
{
    const TLegenda l = Legenda(kolory());
    const TPunkt odp0{0, 20, tlo(2)};
    struct Przypadek
    {
        const char *nazwa;
        std::vector<std::pair<int, int>> zmiany;
        std::vector<TPunkt> punkty;
    } const przypadki[] = {
            {"two driving changes form one block from 06:00 to 10:00",
             {{0, 0}, {h(6), 3}, {h(8), 3}, {h(10), 0}},
             {odp0,
              {h(6), 20, tlo(2)},
              {h(6), 40, tlo(0)},
              {h(10), 40, tlo(0)},
              {h(10), 20, tlo(2)},
              {h(24), 20, tlo(2)}}},
            {"no changes, no points", {}, {}},
            {"one change runs to 24:00", {{0, 2}}, {{0, 30, tlo(1)}, {h(24), 30, tlo(1)}}},
            {"rest and short break keep apart: codes, not colours, join blocks",
             {{0, 0}, {h(1), 5}},
             {odp0, {h(1), 20, tlo(2)}, {h(1), 20, tlo(2)}, {h(24), 20, tlo(2)}}},
            {"three changes of one code are one block",
             {{h(2), 1}, {h(3), 1}, {h(3, 30), 1}},
             {{h(2), 30, tlo(3)}, {h(24), 30, tlo(3)}}},
            {"an undetermined stretch",
             {{0, 4}, {h(12), 2}},
             {{0, 20, tlo(4)}, {h(12), 20, tlo(4)}, {h(12), 30, tlo(1)}, {h(24), 30, tlo(1)}}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const std::vector<TPunkt> w = PunktyDnia(Zmiany(p.zmiany), l);
        EXPECT_EQ(w, p.punkty);
        EXPECT_EQ(LiczbaBlokow(w), qsizetype(p.punkty.size() / 2));
    }
}

TEST(WykresyCzPDDD, ACardDayGivesTheSameBlocksAsItsChanges)
{
    // the edge day as a card day: durations from ComputeDurations
    TCardActivityDailyRecord dzien;
    for (const auto &[minuta, kod] :
         std::vector<std::pair<int, int>>{{0, 0}, {h(6), 3}, {h(8), 3}, {h(10), 0}}) {
        auto &z = static_cast<TActivityInfo &>(*dzien.Activities.Add());
        z.StartMinute = minuta;
        z.ActivityType = kod;
    }
    dzien.ComputeDurations();
    const TLegenda l = Legenda(kolory());
    const std::vector<TPunkt> w = PunktyDnia(Zmiany(dzien), l);
    ASSERT_EQ(LiczbaBlokow(w), 3);
    EXPECT_EQ(w[2].Minuta, h(6));
    EXPECT_EQ(w[3].Minuta, h(10));
    EXPECT_DOUBLE_EQ(w[3].X(), 10.0 / 24.0);
}

TEST(WykresyCzPDDD, TotalsCaptionInItsOrder)
{
    EXPECT_EQ(
            TekstSum(h(4), 95, h(18, 5), 0),
            QStringLiteral("<font color=black>Jazda:</font><font color=blue> 04:00</font> "
                           "<font color=black>Praca:</font><font color=blue> 01:35</font> "
                           "<font color=black>Odpoczynek:</font><font color=blue> 18:05</font> "
                           "<font color=black>Dostępność:</font><font color=blue> 00:00</font> "));
}

TEST(WykresyCzPDDD, AnnotationNamesTheBlocksColourAndItsLength)
{
    const TLegenda l = Legenda(kolory());
    // rest 0-6, driving 6-10, short break 10-10:45, work 10:45-24
    const std::vector<TPunkt> p
            = PunktyDnia(Zmiany({{0, 0}, {h(6), 3}, {h(10), 5}, {h(10, 45), 2}}), l);
    struct
    {
        qsizetype punkt;
        const char16_t *tekst;
    } const przypadki[] = {
            {2, u"Jazda: 04:00"},      // the block's first point
            {3, u"Jazda: 04:00"},      // its second point: the same block
            {0, u"Odpoczynek: 06:00"}, //
            {4, u"Odpoczynek: 00:45"}, // a short break names the first entry of its colour
            {7, u"Praca: 13:15"},      //
            {8, u""},                  // past the points
            {-1, u""},                 //
    };
    for (const auto &c : przypadki)
        EXPECT_EQ(TekstAdnotacji(p, c.punkt, l), QString::fromUtf16(c.tekst)) << c.punkt;

    // a colour no entry has: no name, still the length
    std::vector<TPunkt> obce = p;
    obce[2].Kolor = velmo::kolorRGB(1, 2, 3);
    EXPECT_EQ(TekstAdnotacji(obce, 3, l), QStringLiteral(": 04:00"));
}

TEST(WykresyCzPDDD, AnnotationBoxIsCentredOverTheBlock)
{
    EXPECT_EQ(ProstokatAdnotacji(100, 300, 85), QRect(50 + 100, 150, 100, 24));
    // a block narrower than the box: the box overhangs it on both sides
    EXPECT_EQ(ProstokatAdnotacji(100, 110, 85), QRect(55, 150, 100, 24));
    EXPECT_EQ(ProstokatAdnotacji(0, 0, 0), QRect(-7, 150, 15, 24));
}

TEST(WykresyCzPDDD, NearestPointByRoundedDistanceFirstOnATie)
{
    const std::vector<QPointF> p = {{10, 10}, {20, 10}, {20, 40}};
    struct
    {
        QPointF mysz;
        qsizetype punkt;
    } const przypadki[] = {
            {{11, 11}, 0},   {{19, 12}, 1},
            {{21, 39}, 2},   {{15, 10}, 0}, // exactly between: the first
            {{15.4, 10}, 0},                // 5.4 and 4.6 both round to 5: a tie
            {{15.6, 10}, 1},                // 5.6 and 4.4: 6 against 4
    };
    for (const auto &c : przypadki)
        EXPECT_EQ(NajblizszyPunkt(p, c.mysz), c.punkt) << c.mysz.x() << "," << c.mysz.y();
    EXPECT_EQ(NajblizszyPunkt({}, {0, 0}), -1);
}

TEST(WykresyCzPDDD, WheelScrollsByDeltaOverFifteen)
{
    struct
    {
        int pozycja, delta, wynik;
    } const przypadki[]
            = {{100, 120, 92}, {100, -120, 108}, {100, 14, 100}, {100, -29, 101}, {0, 240, -16}};
    for (const auto &c : przypadki)
        EXPECT_EQ(PozycjaPoKolku(c.pozycja, c.delta), c.wynik) << c.delta;
}

} // namespace wykresyczptest
