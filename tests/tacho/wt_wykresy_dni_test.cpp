// The day charts of the newer working-time report without drawing: the activity table, the
// changes of each day taken from the chart points (the whole day as rest after the last
// activity, nothing for a day inside a long rest), the stretches they draw and their hints, and
// the caption box of a day's totals.
#include "core/DateTime.h"
#include "tacho/CzasPracy_WykresyDni.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

using namespace CzasPracy_WykresyDni;
namespace wczp = WykresyCzP_DDD;
using velmo::kolorRGB;

TDateTime day(int d)
{
    return velmo::fromQDate(QDate(2026, 3, d)); // 2026-03-02 is a Monday
}

EV_WykresyCzasuPracy::TUstawieniaWykresow colours()
{
    EV_WykresyCzasuPracy::TUstawieniaWykresow k;
    k.clJazda = kolorRGB(200, 0, 0);
    k.clPraca = kolorRGB(100, 0, 0);
    k.clDostepnosc = kolorRGB(0, 0, 200);
    k.clOdpoczynek = kolorRGB(0, 200, 0);
    return k;
}

TEST(WtOknoWykresy, ActivityTableByKind)
{
    const wczp::TLegenda t = TabelaAktywnosci(colours());
    struct
    {
        int kind;
        velmo::TColor colour;
        int level;
        const char *name;
    } cases[] = {
            {1, kolorRGB(255, 255, 255), 20, "Nieznana"},
            {2, kolorRGB(200, 0, 0), 40, "Jazda"},
            {3, kolorRGB(200, 0, 0), 20, "Jazda"},
            {4, kolorRGB(0, 200, 0), 20, "Odpoczynek"},
            {5, kolorRGB(0, 0, 200), 30, "Dyspozycyjność"},
            {6, kolorRGB(100, 0, 0), 30, "Praca"},
    };
    for (const auto &c : cases) {
        const wczp::TPozycjaLegendy &p = t[std::size_t(KodRodzaju(c.kind))];
        EXPECT_EQ(p.Kolor, c.colour) << c.kind;
        EXPECT_EQ(p.Wysokosc, c.level) << c.kind;
        EXPECT_EQ(p.Nazwa, QString::fromUtf8(c.name)) << c.kind;
    }
}

TEST(WtOknoWykresy, DaysFromThePoints)
{
    // day 2: drive and a second drive point that extends it, work, rest to midnight (a rest that
    // runs to day 4); day 4: the end of that rest, a private drive, the closing rest
    const TWT_ChartPointList punkty = {
            {day(2), 2, 373, 400},  {day(2), 2, 400, 520}, {day(2), 6, 520, 600},
            {day(2), 4, 600, 1439}, {day(4), 4, 0, 120},   {day(4), 3, 120, 185},
            {day(4), 4, 185, 1439},
    };
    TPrzegladPunktow p(punkty);
    const wczp::TLegenda t = TabelaAktywnosci(colours());

    // a day before the first point: points come later, so it stays empty
    EXPECT_TRUE(p.Dzien(day(1)).empty());

    const auto d2 = wczp::PunktyDnia(p.Dzien(day(2)), t);
    ASSERT_EQ(d2.size(), 6u) << "the two drive points form one stretch";
    EXPECT_EQ(d2[0], (wczp::TPunkt{373, 40, kolorRGB(200, 0, 0)}));
    EXPECT_EQ(d2[1], (wczp::TPunkt{520, 40, kolorRGB(200, 0, 0)}));
    EXPECT_EQ(d2[2], (wczp::TPunkt{520, 30, kolorRGB(100, 0, 0)}));
    EXPECT_EQ(d2[5], (wczp::TPunkt{1439, 20, kolorRGB(0, 200, 0)}));
    // the hint of the stretch's second point measures from its first point
    EXPECT_EQ(wczp::TekstAdnotacji(d2, 1, t), QStringLiteral("Jazda: 02:27"));
    EXPECT_EQ(wczp::TekstAdnotacji(d2, 2, t), QStringLiteral("Praca: 01:20"));

    EXPECT_TRUE(p.Dzien(day(3)).empty()) << "a day inside a long rest stays empty";

    const auto d4 = wczp::PunktyDnia(p.Dzien(day(4)), t);
    ASSERT_EQ(d4.size(), 6u);
    EXPECT_EQ(d4[2], (wczp::TPunkt{120, 20, kolorRGB(200, 0, 0)})) << "a private drive at 20";
    EXPECT_EQ(wczp::TekstAdnotacji(d4, 3, t), QStringLiteral("Jazda: 01:05"));

    // after the last point every day is a whole day of rest
    for (int d : {5, 6, 7, 8}) {
        const auto r = wczp::PunktyDnia(p.Dzien(day(d)), t);
        ASSERT_EQ(r.size(), 2u) << d;
        EXPECT_EQ(r[0], (wczp::TPunkt{0, 20, kolorRGB(0, 200, 0)})) << d;
        EXPECT_EQ(r[1], (wczp::TPunkt{1439, 20, kolorRGB(0, 200, 0)})) << d;
        EXPECT_EQ(wczp::TekstAdnotacji(r, 0, t), QStringLiteral("Odpoczynek: 23:59"));
    }
}

TEST(WtOknoWykresy, NoPointsAtAllGivesRestEveryDay)
{
    const TWT_ChartPointList brak;
    TPrzegladPunktow p(brak);
    for (int d = 2; d <= 8; ++d)
        EXPECT_EQ(p.Dzien(day(d)).size(), 1u) << d;
}

TEST(WtOknoWykresy, CaptionOfTheDaysSummaryRecord)
{
    std::vector<TWT_SummaryRecord> pods(3);
    pods[0].Kind = 1;
    pods[0].Date = day(4) + (6 * 60 + 13) / 1440.0; // the first activity at 06:13
    pods[0].Drive = (9 * 60 + 5) / 1440.0;
    pods[0].Work = 75 / 1440.0;
    pods[0].Rest = (12 * 60 + 1) / 1440.0;
    pods[0].Availability = 0;
    pods[1].Kind = 2; // a week row of the same date is not a day's
    pods[1].Date = day(5);
    pods[1].Drive = 1;
    pods[2].Kind = 1;
    pods[2].Date = day(6);

    const TSumyDnia s = SumyDnia(pods, day(4));
    EXPECT_TRUE(s.Jest);
    EXPECT_EQ(TekstNapisu(s),
              QString::fromUtf8("<font color=black>Jazda:</font><font color=blue> 09:05</font> "
                                "<font color=black>Praca:</font><font color=blue> 01:15</font> "
                                "<font color=black>Odpoczynek:</font><font color=blue> "
                                "12:01</font> <font color=black>Dostępność:</font><font "
                                "color=blue> 00:00</font> "));
    EXPECT_FALSE(SumyDnia(pods, day(5)).Jest);
    EXPECT_EQ(TekstNapisu(SumyDnia(pods, day(5))), QString());
    EXPECT_TRUE(SumyDnia(pods, day(6)).Jest);
}

} // namespace
