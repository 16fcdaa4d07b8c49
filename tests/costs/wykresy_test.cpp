// The vehicle data charts without widgets: the items offered and their codes, the chart entries
// of the three rows, the values of a record by code, the axis rules and bands, the cursor's
// interpolation, the route summary and the period rebuilt from the controls' texts.
#include "costs/WykresyLogika.h"

#include "WykresyTestRekordy.h"

#include <gtest/gtest.h>

#include <vector>

using namespace LMWykresy;
using lmw_test::Rek;

namespace {

constexpr double kLmwDzien = 46091; // 2026-03-10
// One minute as a fraction of a day.
constexpr double kLmwMin = 1.0 / 1440;

TEST(WykresyLogika, ItemTableAndCodes)
{
    // The index is the position in the combo and the value is the item's code. The codes follow no
    // order, so a new or moved item has to be changed here at the same position.
    const int kody[kLiczbaPozycji] = {8,  5,  6,  12, 20, 10, 11, 4,  13, 21, 22, 23,
                                      17, 18, 38, 39, 40, 41, 42, 19, 9,  14, 15, 16};
    for (int i = 0; i < kLiczbaPozycji; ++i)
        EXPECT_EQ(ComboChosenValue(i), kody[i]) << i;
    // One step outside either end of the table gives no code; -1 is also what a combo without a
    // choice reports.
    EXPECT_FALSE(ComboChosenValue(-1));
    EXPECT_FALSE(ComboChosenValue(24));
    EXPECT_EQ(TekstPozycji(0), QStringLiteral("Paliwo [l]"));
    EXPECT_EQ(TekstPozycji(16), QStringLiteral("Obciażenie Silnika [%]"));
    EXPECT_EQ(TekstPozycji(21), QStringLiteral("Paliwo ANA1 ")) << "the trailing blank kept";
    EXPECT_EQ(TekstPozycji(23), QStringLiteral("Paliwo ANA3 "));
}

TEST(WykresyLogika, InitChartInfoRowsAndSharedEntries)
{
    // The table is indexed by item code, so two rows with the same item share one entry.
    TTablicaWykresow t{};
    // the same item in rows 1 and 3: one entry, the later row's colour and style
    std::array<TWierszWyboru, 3> w{{{true, 0, 0x808000, QStringLiteral("Słupkowy")},
                                    {true, 1, 0x0000FF, QStringLiteral("Liniowy")},
                                    {true, 0, 0x123456, QStringLiteral("Liniowy")}}};
    // The result keeps one code for each row, in row order. The rows are applied from first to
    // last, which is why entry 8 ends with the colour and style of row 3.
    const auto kody = InitChartInfo(t, w);
    EXPECT_EQ(kody, (std::array<int, 3>{8, 5, 8}));
    EXPECT_EQ(t[8].Kolor, 0x123456u);
    EXPECT_EQ(t[8].StylLinii, 1);
    EXPECT_EQ(t[8].Podpis, QStringLiteral("Paliwo [l]"));
    EXPECT_DOUBLE_EQ(t[8].Wartosc2, 0.1);
    // A repeated code is not removed: the shared entry still gives two series.
    EXPECT_EQ(KodySerii(t, kody), (std::vector<int>{8, 5, 8}));
    // Entry 0 gets its name though no row chose it, and it stays switched off.
    EXPECT_EQ(t[0].Nazwa, QStringLiteral("CID_DATA"));
    EXPECT_EQ(t[0].Wlaczony, 0);

    // only row 3 chosen: one series, at position 0
    TTablicaWykresow t2{};
    // Checked rows without an item give no series, so position 6, code 11, moves up to the front.
    std::array<TWierszWyboru, 3> w2{
            {{true, -1, 0, {}}, {true, -1, 0, {}}, {true, 6, 0xFF, QStringLiteral("Liniowy")}}};
    EXPECT_EQ(KodySerii(t2, InitChartInfo(t2, w2)), (std::vector<int>{11}));

    // row 1 unchecked with rows 2 and 3: row 2 becomes series 0
    TTablicaWykresow t3{};
    // Row 1 has an item but is unchecked, and that alone leaves it out. Codes 5 and 6 remain and
    // get the two bands of a pair.
    std::array<TWierszWyboru, 3> w3{{{false, 0, 0, QStringLiteral("Słupkowy")},
                                     {true, 1, 0, QStringLiteral("Liniowy")},
                                     {true, 2, 0, QStringLiteral("Liniowy")}}};
    const auto s3 = KodySerii(t3, InitChartInfo(t3, w3));
    EXPECT_EQ(s3, (std::vector<int>{5, 6}));
    const auto pasma = PasmaSerii(int(s3.size()), false);
    EXPECT_DOUBLE_EQ(pasma[0].od, 2);
    EXPECT_DOUBLE_EQ(pasma[0].do_, 48);
    EXPECT_DOUBLE_EQ(pasma[1].od, 51);
}

TEST(WykresyLogika, WyznaczChecksInOrder)
{
    const std::array<TWierszWyboru, 3> jeden{{{true, 0, 0, {}}, {}, {}}};
    const std::array<TWierszWyboru, 3> zaden{};
    const std::array<TWierszWyboru, 3> odznaczony{{{false, 0, 0, {}}, {}, {}}};
    struct C
    {
        std::int32_t id;
        double od, do_;
        std::array<TWierszWyboru, 3> w;
        // The expected message, or null when the input must pass. Each failing case breaks one
        // rule only, so the message shows which check caught it.
        const char *msg;
    } cases[] = {
            {0, 1, 2, jeden, "Nie wybrano pojazdu"},
            {5, 2, 1, jeden, "Zły zakres dat"},
            {5, 1, 2, zaden, "Nie wybrano Danych do wizualizacji"},
            {5, 1, 2, odznaczony, "Nie wybrano Danych do wizualizacji"},
            {5, 1, 1, jeden, nullptr}, // end equal to start passes
    };
    for (const C &c : cases) {
        const auto m = SprawdzWyznacz(c.id, c.od, c.do_, c.w);
        if (c.msg)
            EXPECT_EQ(m.value_or(QString()), QString::fromUtf8(c.msg));
        else
            EXPECT_FALSE(m) << m->toStdString();
    }
}

TEST(WykresyLogika, PeriodFromTextsDropsSeconds)
{
    EXPECT_DOUBLE_EQ(*CzasZTekstow(QStringLiteral("26-03-10"), QStringLiteral("08:30")),
                     kLmwDzien + 8.5 / 24);
    // 23:59 is minute 23 * 60 + 59 = 1439 of the day; the 45 seconds are cut off, not rounded up
    // to midnight.
    EXPECT_DOUBLE_EQ(*CzasZTekstow(QStringLiteral("26-03-10"), QStringLiteral("23:59:45")),
                     kLmwDzien + (23 * 60 + 59) * kLmwMin);
    // The text of an empty date mask gives no moment at all, rather than day 0.
    EXPECT_FALSE(CzasZTekstow(QStringLiteral("  -  -  "), QStringLiteral("08:30")));
}

TEST(WykresyLogika, ValuesByCode)
{
    // Item 38 counts seconds here. It goes from 600 to 600 + 12600 and is missing from the third
    // record.
    std::vector<TRekPozycjiRAW> l = {
            Rek().czas(kLmwDzien).jazda(true).kierowca(4660).dana(38, 600).dana(40, 55).dana(19,
                                                                                             777),
            Rek().czas(kLmwDzien + kLmwMin).jazda(false).dana(38, 600 + 3 * 3600 + 1800),
            Rek().czas(kLmwDzien + 2 * kLmwMin),
    };
    // Puts a telltale 99 at offset 0. If code 3 read that field, the check would see 99 instead of
    // the driver 4660.
    l[0].zapisz<std::int32_t>(0, 99); // the vehicle id, not the driver
    // Code 0 is the time of the record.
    EXPECT_DOUBLE_EQ(PobierzYLiczba(l, 0, 1), kLmwDzien + kLmwMin);
    EXPECT_EQ(PobierzY(l, 1, 0).toInt(), 1);
    EXPECT_EQ(PobierzY(l, 2, 0).toInt(), 1);
    EXPECT_EQ(PobierzY(l, 3, 0).toInt(), 4660);
    EXPECT_EQ(PobierzY(l, 40, 0).toInt(), 55);
    EXPECT_EQ(PobierzY(l, 19, 0).toInt(), 777);
    EXPECT_EQ(PobierzY(l, 40, 1).toInt(), 0) << "an absent item";
    EXPECT_EQ(PobierzY(l, 99, 0).toInt(), 0) << "an unknown code";
    // engine hours since the first record: 3.5 h of seconds through the decimal conversion
    EXPECT_DOUBLE_EQ(PobierzYLiczba(l, 38, 0), 0);
    // The first record's 600 is subtracted: 12600 seconds are 3.5 hours, given as 210 minutes.
    EXPECT_DOUBLE_EQ(PobierzYLiczba(l, 38, 1), 210.0);
    // A missing item must give 0 and not a negative difference from the first record.
    EXPECT_DOUBLE_EQ(PobierzYLiczba(l, 38, 2), 0) << "without the item";
}

TEST(WykresyLogika, FuelPointColoursByDriveBitAndSpeed)
{
    const std::uint32_t seria = 0x808000;
    // The drive bit is tested before the speed: with the bit clear, even a speed of 50 gives the
    // standing colour.
    EXPECT_EQ(KolorPunktuPaliwa(Rek().jazda(false).predkosc(50), seria), 0x004000u);
    // Driving at speed 0 has a colour of its own; only driving with some speed keeps the colour of
    // the series.
    EXPECT_EQ(KolorPunktuPaliwa(Rek().jazda(true).predkosc(0), seria), 0x008000u);
    EXPECT_EQ(KolorPunktuPaliwa(Rek().jazda(true).predkosc(3), seria), seria);
}

TEST(WykresyLogika, AxisRuleAndBands)
{
    // Up to 1999 the axis starts at 0, whatever the smallest value is, and ends a tenth above the
    // largest: 1999 * 1.1 = 2198.9.
    const auto a = ZakresOsi(100, 1999);
    EXPECT_DOUBLE_EQ(a.min, 0);
    EXPECT_DOUBLE_EQ(a.max, 2198.9);
    // One more switches the rule: 50 is taken off the smallest value and added to the largest,
    // giving 50 to 2050.
    const auto b = ZakresOsi(100, 2000);
    EXPECT_DOUBLE_EQ(b.min, 50);
    EXPECT_DOUBLE_EQ(b.max, 2050);

    struct C
    {
        int n;
        // The second flag changes just the first of three bands, which ends at 30 instead of 32
        // percent. This is the layout after the shared axis has been switched off.
        bool wspolna, po;
        std::vector<std::pair<double, double>> pasma;
    } cases[] = {
            {1, false, false, {{2, 100}}},
            {2, false, false, {{2, 48}, {51, 100}}},
            {3, false, false, {{2, 32}, {34, 66}, {68, 100}}},
            {3, false, true, {{2, 30}, {34, 66}, {68, 100}}},
            {2, true, false, {{2, 100}, {2, 100}}},
            {3, true, false, {{2, 100}, {2, 100}, {2, 100}}},
    };
    for (const C &c : cases) {
        const auto p = PasmaSerii(c.n, c.wspolna, c.po);
        ASSERT_EQ(p.size(), c.pasma.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_DOUBLE_EQ(p[i].od, c.pasma[i].first) << c.n << " " << i;
            EXPECT_DOUBLE_EQ(p[i].do_, c.pasma[i].second) << c.n << " " << i;
        }
    }
    EXPECT_TRUE(PasmaSerii(2, true)[1].prawa);
    // the band's top and bottom as fractions of the plot from the bottom
    const TPasmo p{2, 48, false};
    EXPECT_NEAR(WPasmie(10, {0, 10}, p), 0.98, 1e-12);
    EXPECT_NEAR(WPasmie(0, {0, 10}, p), 0.52, 1e-12);
}

TEST(WykresyLogika, CursorInterpolationClamps)
{
    const std::vector<double> x = {10, 20, 30};
    const std::vector<double> y = {100, 200, 100};
    // Receives the index of the first point after the time asked for.
    int po = -1;
    // 15 is halfway between 10 and 20, so the value is halfway between 100 and 200.
    EXPECT_DOUBLE_EQ(WartoscWCzasie(x, y, 0, 2, 15, po), 150);
    EXPECT_EQ(po, 1);
    // before the first point: points 0 and 1, extended
    EXPECT_DOUBLE_EQ(WartoscWCzasie(x, y, 0, 2, 5, po), 50);
    EXPECT_EQ(po, 0);
    // after the last: the last two
    EXPECT_DOUBLE_EQ(WartoscWCzasie(x, y, 0, 2, 40, po), 0);
    EXPECT_EQ(po, 3);
    // Two points with the same x have no slope, and dividing by their distance must be avoided, so
    // the result is 0.
    EXPECT_DOUBLE_EQ(WartoscWCzasie({5, 5}, {1, 2}, 0, 1, 5, po), 0) << "equal x";
}

// The route summary's cases.
TEST(WykresyLogika, RouteSummaryCases)
{
    // The moment passed in as "now"; the summary uses it for both ends when there is no stretch to
    // measure.
    const double teraz = kLmwDzien + 0.9;
    const TGeokoder geo = [](double, double) {
        return QStringLiteral("Adres");
    };

    // one record: the start values
    {
        const std::vector<TRekPozycjiRAW> l = {Rek().czas(kLmwDzien).licznik(1000).paliwo(50)};
        // An end of -1 means up to the last record. A single record makes no stretch, so the
        // summary keeps its starting values and asks for no address.
        const TRouteInfo i = GetRouteInfo(l, 0, -1, geo, teraz);
        EXPECT_DOUBLE_EQ(i.CzasPoczatku, teraz);
        EXPECT_DOUBLE_EQ(i.CzasKonca, teraz);
        EXPECT_TRUE(i.MiejscePoczatku.isEmpty());
        EXPECT_EQ(i.Dystans, 0);
        EXPECT_EQ(i.Motogodziny, QStringLiteral("0"));
    }
    // 999 m and 40 s of driving: distance 0, no averages, no average speed
    {
        // The distance is in whole kilometres, so 1999 - 1000 = 999 m gives 0, and the averages
        // that depend on it stay 0. The fuel used, 50 - 49 = 1, is still reported.
        const std::vector<TRekPozycjiRAW> l
                = {Rek().czas(kLmwDzien).licznik(1000).paliwo(50).jazda(true),
                   Rek().czas(kLmwDzien + 40.0 / 86400).licznik(1999).paliwo(49).jazda(false)};
        const TRouteInfo i = GetRouteInfo(l, 0, -1, geo, teraz);
        EXPECT_EQ(i.Dystans, 0);
        EXPECT_DOUBLE_EQ(i.SrednieZuzycie, 0);
        EXPECT_DOUBLE_EQ(i.SredniaPredkosc, 0);
        EXPECT_DOUBLE_EQ(i.Zuzycie, 1);
        EXPECT_EQ(i.MiejscePoczatku, QStringLiteral("Adres"));
        // Durations are cut to whole minutes, so 40 seconds read as nothing.
        EXPECT_EQ(CzasTrwania(i.CzasCalkowity), QStringLiteral("0h 0m"));
    }
    // refuels: on the list's first record not counted, on a later sub-range's first with 0 litres;
    // a drain on the range's last record not counted
    {
        // Each refuel or drain is measured against the record before it: 120 - 100 = 20 litres in,
        // 120 - 115 = 5 litres out. The first record has none before it, and the drain on the last
        // one is left out.
        const std::vector<TRekPozycjiRAW> l = {
                Rek().czas(kLmwDzien).licznik(0).paliwo(100).tankowanie().jazda(true),
                Rek().czas(kLmwDzien + 60 * kLmwMin)
                        .licznik(60000)
                        .paliwo(120)
                        .tankowanie()
                        .jazda(true),
                Rek().czas(kLmwDzien + 90 * kLmwMin)
                        .licznik(90000)
                        .paliwo(115)
                        .ubytek()
                        .jazda(false),
                Rek().czas(kLmwDzien + 100 * kLmwMin).licznik(90000).paliwo(110).ubytek(),
        };
        const TRouteInfo a = GetRouteInfo(l, 0, -1, geo, teraz);
        EXPECT_EQ(a.LiczbaTankowan, 1);
        EXPECT_DOUBLE_EQ(a.Zatankowano, 20);
        EXPECT_EQ(a.LiczbaUbytkow, 1) << "the last record's drain is not counted";
        EXPECT_DOUBLE_EQ(a.Ubylo, 5);
        EXPECT_EQ(a.Dystans, 90);
        // The time between two records belongs to the state of the earlier one: 60 + 30 minutes of
        // driving, then 10 of standing. The speed is 90 km in 1.5 hours.
        EXPECT_EQ(CzasTrwania(a.CzasJazdy), QStringLiteral("1h 30m"));
        EXPECT_EQ(CzasTrwania(a.CzasPostojow), QStringLiteral("0h 10m"));
        EXPECT_EQ(CzasTrwania(a.CzasCalkowity), QStringLiteral("1h 40m"));
        EXPECT_DOUBLE_EQ(a.SredniaPredkosc, 60);
        // Start level minus end level, plus what was filled in, minus what was drained: 5 litres.
        EXPECT_DOUBLE_EQ(a.Zuzycie, 100 - 110 + 20 - 5);

        // Record 1 now opens the range. Its refuel is counted, but there is no earlier level
        // within the range to measure from, so it adds 0 litres. The drain falls on the range's
        // last record and is skipped.
        const TRouteInfo b = GetRouteInfo(l, 1, 2, geo, teraz);
        EXPECT_EQ(b.LiczbaTankowan, 1);
        EXPECT_DOUBLE_EQ(b.Zatankowano, 0);
        EXPECT_EQ(b.LiczbaUbytkow, 0);
    }
    // engine hours: the start without item 38 gives the end's converted value alone
    {
        // With no start value to subtract, 3 * 60 + 30 = 210 is shown as it stands.
        const std::vector<TRekPozycjiRAW> l
                = {Rek().czas(kLmwDzien), Rek().czas(kLmwDzien + 0.1).dana(38, 3 * 60 + 30)};
        EXPECT_EQ(GetRouteInfo(l, 0, -1, geo, teraz).Motogodziny, QStringLiteral("3h 30 min"));
    }
}

TEST(WykresyLogika, SummaryTextsAndTableCells)
{
    TRouteInfo i;
    i.Dystans = 12;
    i.SredniaPredkosc = 45.24;
    i.Zuzycie = 3.04;
    i.SrednieZuzycie = 25.33;
    i.LiczbaTankowan = 2;
    // 125 minutes are 2 hours and 5 minutes; the minutes are written without a leading zero.
    i.CzasJazdy = 125 * kLmwMin;
    TRouteInfoDataSource z;
    z.Ustaw(i);
    EXPECT_EQ(z.Tekst(2), QStringLiteral("12 km"));
    // One decimal with a point, 45.24 becoming 45.2. The litre texts below also end in a blank,
    // which belongs to the expected text.
    EXPECT_EQ(z.Tekst(8), QStringLiteral("45.2 km/h"));
    EXPECT_EQ(z.Tekst(3), QStringLiteral("3.0 L "));
    EXPECT_EQ(z.Tekst(4), QStringLiteral("25.3 L/100km "));
    EXPECT_EQ(z.Tekst(10), QStringLiteral("2"));
    EXPECT_EQ(z.Tekst(6), QStringLiteral("2h 5m"));

    const std::vector<TRekPozycjiRAW> l = {Rek().czas(kLmwDzien + 0.5).kierowca(77).jazda(true)};
    // Column 1 is the time, and half a day after midnight is noon.
    EXPECT_EQ(TekstKomorki(l, 0, 1), QStringLiteral("2026-03-10 12:00:00"));
    EXPECT_EQ(TekstKomorki(l, 0, 8), QStringLiteral("77"));
    EXPECT_EQ(TekstKomorki(l, 1, 8), QString()) << "beyond the list";
    // Hint and colour both follow the drive bit, so they have to change together.
    EXPECT_EQ(PodpowiedzStanu(l[0]), QStringLiteral("Aktywność"));
    EXPECT_EQ(KolorStanu(Rek().jazda(false)), 0xFF0000u);
    EXPECT_EQ(PodpowiedzStanu(Rek().jazda(false)), QStringLiteral("Czuwanie"));
}

} // namespace
