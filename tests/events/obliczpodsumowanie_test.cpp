// The summary computation: the figures at their boundaries, the clamps and the data coverage, and
// the prefix-array form against the plain one.
#include "ZdarzeniaTestowe.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/ObliczPodsumowanie.h"

#include <gtest/gtest.h>

#include <random>

using namespace velmo::test;
using EVObliczenia::TObliczeniaZdarzen;
using EVObliczenia::TOpcjeObliczen;
using EVObliczenia::TUstawieniaPojazdu;
using Z = TRekZdarzenie;

namespace {

// Mask with bit n alone set, for building flag words and input masks: b(3) is 8. The shift is on
// an unsigned 32-bit one, so n has to stay within 0..31.
constexpr std::uint32_t b(int n)
{
    return 1u << n;
}

// Resets a fresh summary and then computes it over the inclusive index range first..last; a
// negative last stands for the last event. From and to left at 0 set no limits, so the summary
// then starts and ends at the events themselves. The list is taken by non-const reference because
// the computation writes the drive state into its events: a second call on the same list works on
// what the first one left there.
TRekEV_PodsumowanieOgolne licz(std::vector<Z> &list, const TOpcjeObliczen &o = {},
                               const TUstawieniaPojazdu &u = {}, TDateTime from = 0,
                               TDateTime to = 0, int first = 0, int last = -1)
{
    TRekEV_PodsumowanieOgolne s;
    EVObliczenia::ZerujPodsumowanie(s);
    EVObliczenia::ObliczPodsumowanie(list, first, last < 0 ? int(list.size()) - 1 : last, u, from,
                                     to, o, s);
    return s;
}

// TDateTime counts in days, so a number of seconds is divided by 86400 before it is compared with
// a time field.
double sekundy(double s)
{
    return s / 86400.0;
}

} // namespace

TEST(Podsumowanie, OneEventCountsNothing)
{
    // The event carries a refuel, a drive state and a speed, yet one event spans no interval, so
    // nothing can be attributed to it. The data share is 100 and not 0: a period of no length has
    // no gap in it.
    auto l = lista({Zd(0, kStan | kJazda | kKraj | b(Z::F1_Tankowanie) | b(15), 100).paliwo(50, 20).predkosc(90)});
    const auto s = licz(l);
    EXPECT_EQ(s.CzasJazdy(), 0);
    EXPECT_EQ(s.Dystans(), 0);
    EXPECT_EQ(s.CzasOkresu(), 0);
    EXPECT_EQ(s.ProcentDanych(), 100);
    EXPECT_EQ(s.LiczbaTankowan(), 0);
    EXPECT_EQ(s.Tankowania(), 0);
    EXPECT_EQ(s.MaxPredkosc(), 0) << "no distance: the speeds are cleared";
}

TEST(Podsumowanie, RefuelsAtTheEndsTakeTheLevelBeforeTheirChange)
{
    // The second argument of paliwo is the change of level at the event. The start level is taken
    // before the first refuel, 60 - 20 = 40, and the end level before the last one, 80 - 30 = 50.
    // The first refuel counts and the last does not, so the fuel used is 40 + 20 - 50 = 10.
    auto l = lista({Zd(0, kStan | kJazda | kKraj | b(Z::F1_Tankowanie), 0).paliwo(60, 20),
                    Zd(600, kKraj, 5000).paliwo(55),
                    Zd(1200, kStan | kKraj | b(Z::F1_Tankowanie), 10000).paliwo(80, 30)});
    const auto s = licz(l);
    EXPECT_EQ(s.Tankowania(), 20);
    EXPECT_EQ(s.LiczbaTankowan(), 1);
    EXPECT_EQ(s.PaliwoPoczatek(), 40);
    EXPECT_EQ(s.PaliwoKoniec(), 50);
    EXPECT_EQ(s.ZuzyciePoziom(), 10);
    // the refuel list holds the range's first four refuels, the last event's among them
    EXPECT_EQ(s.Tankowanie(1).Litry10, 200);
    // The refuel list keeps tenths of a litre, so a change of 30 is stored as 300. This entry is
    // present although the same refuel is left out of the sum and of the count above.
    EXPECT_EQ(s.Tankowanie(2).Litry10, 300);
}

TEST(Podsumowanie, DriveStateIsWrittenIntoEventsThatDoNotStateIt)
{
    // Events 1 and 3 lack kStan, so they say nothing of driving and take the state that holds
    // before them: event 1 is inside the drive begun at 0, event 3 comes after the stop at 1200.
    auto l = lista({Zd(0, kStan | kJazda | kKraj, 0), Zd(600, kKraj, 1000), Zd(1200, kStan | kKraj, 2000),
                    Zd(1800, kKraj, 2000)});
    const auto s = licz(l);
    EXPECT_TRUE(l[1].Flaga1(Z::F1_Jazda));
    EXPECT_FALSE(l[3].Flaga1(Z::F1_Jazda));
    EXPECT_NEAR(s.CzasJazdy(), sekundy(1200), 1e-9);
    // a later computation of the inner range sees the written state: one drive from event 1
    const auto inner = licz(l, {}, {}, 0, 0, 1, 3);
    // Event 1 does not state a drive by itself. The drive is found only because the first call
    // left F1_Jazda in the event, and it lasts from 600 to 1200.
    EXPECT_EQ(inner.KlasaJazd(1).Liczba, 1);
    EXPECT_NEAR(inner.CzasJazdy(), sekundy(600), 1e-9);
}

TEST(Podsumowanie, AverageSpeedKeepsTheTwoIntegerFormulas)
{
    struct Case
    {
        std::int32_t metres;
        int minutes;
        // The second case is exactly 100 km/h, but 99 is expected: metres divided by minutes first
        // gives 1666, and 1666 * 60 / 1000 truncates to 99. Multiplying first gives 12000 * 60 /
        // 20 / 1000 = 36 in the first case. The last case, 0.999 km in an hour, truncates to 0.
        std::int32_t expected;
    } cases[] = {{12000, 20, 36}, {2000000, 1200, 99}, {1000000, 1000, 60}, {999, 60, 0}};
    for (const Case &c : cases) {
        auto l = lista({Zd(0, kStan | kJazda | kKraj, 0), Zd(c.minutes * 60.0, kStan | kKraj, c.metres).gps(80)});
        const auto s = licz(l);
        EXPECT_EQ(s.SredniaPredkosc(), c.expected) << c.metres << " m in " << c.minutes << " min";
        // Only the closing event sets a gps figure, and the average over the single interval
        // equals it.
        EXPECT_EQ(s.SredniGPS(), 80);
        EXPECT_EQ(s.MinutyJazdy(), c.minutes);
    }
}

TEST(Podsumowanie, ConsumptionBelow3000MetresOnlyPerHour)
{
    // The same 2500 m drive is computed in two modes. Mode 14 gives consumption per hour, which
    // needs no minimum distance: 1 l in a third of an hour is 3. Mode 0 gives it per 100 km and
    // answers 0 for so short a drive.
    for (int mode : {0, 14}) {
        auto l = lista({Zd(0, kStan | kJazda | kKraj, 0).licznikPaliwa(0).paliwo(50),
                        Zd(1200, kStan | kKraj, 2500).licznikPaliwa(10).paliwo(49)});
        TOpcjeObliczen o;
        o.Tryb = mode;
        const auto s = licz(l, o);
        // The fuel counter is in tenths of a litre: a rise from 0 to 10 is 1.0 l.
        EXPECT_DOUBLE_EQ(s.ZuzycieLicznik(), 1.0);
        if (mode == 14) {
            EXPECT_DOUBLE_EQ(s.SrednieZuzycieLicznik(), 3.0) << "1 l in 20 minutes";
            EXPECT_DOUBLE_EQ(s.SrednieZuzyciePoziom(), 3.0);
        } else {
            EXPECT_EQ(s.SrednieZuzycieLicznik(), 0);
            EXPECT_EQ(s.SrednieZuzyciePoziom(), 0);
        }
    }
    // above 3000 m the per-100-km figure stays
    auto l = lista({Zd(0, kStan | kJazda | kKraj, 0).licznikPaliwa(0), Zd(1200, kStan | kKraj, 10000).licznikPaliwa(10)});
    // 1.0 l over 10 km is 10 l per 100 km.
    EXPECT_DOUBLE_EQ(licz(l).SrednieZuzycieLicznik(), 10.0);
}

TEST(Podsumowanie, DataCoverage)
{
    // An event that ends a gap carries the gap bit as well as the end bit; the gap bit without the
    // end bit marks the start.
    const std::uint32_t gapStart = b(Z::F1_BrakDanych), gapEnd = b(Z::F1_BrakDanych) | b(Z::F1_KoniecBraku);
    struct Case
    {
        const char *what;
        std::vector<Z> events;
        // A value of 0 in from or to sets no limit on that side. The expected share is the covered
        // part of the period in whole percent: in the first case the period is 1800 + 5400 = 7200
        // s with the first 1800 s missing, so 5400 / 7200 gives 75. In the second the gap runs
        // from 3600 on to the limit at 7200, which leaves 50.
        double from, to;
        int expected;
        double poczatek, koniec;
    } cases[] = {
            {"the first event ends a gap, From 30 min before it",
             lista({Zd(0, kKraj | gapEnd), Zd(5400, kKraj)}), czasTestowy(-1800), 0, 75,
             czasTestowy(-1800), czasTestowy(5400)},
            {"the last event begins a gap before To",
             lista({Zd(0, kKraj), Zd(3600, kKraj | gapStart)}), 0, czasTestowy(7200), 50,
             czasTestowy(0), czasTestowy(7200)},
            {"a gap inside the range", lista({Zd(0, kKraj), Zd(1800, kKraj | gapStart),
                                               Zd(3600, kKraj | gapEnd), Zd(7200, kKraj)}),
             0, 0, 75, czasTestowy(0), czasTestowy(7200)},
            {"a gap without its end runs to the last event",
             lista({Zd(0, kKraj), Zd(3600, kKraj | gapStart), Zd(7200, kKraj)}), 0, 0, 50,
             czasTestowy(0), czasTestowy(7200)},
            {"no gap", lista({Zd(0, kKraj), Zd(7200, kKraj)}), 0, 0, 100, czasTestowy(0),
             czasTestowy(7200)},
    };
    for (Case &c : cases) {
        const auto s = licz(c.events, {}, {}, c.from, c.to);
        EXPECT_EQ(s.ProcentDanych(), c.expected) << c.what;
        EXPECT_EQ(s.Poczatek(), c.poczatek) << c.what;
        EXPECT_EQ(s.Koniec(), c.koniec) << c.what;
        // The start and end of the summary move out to the limits, but the period time stays the
        // span between the first and last event: 5400 s in the first case, against 7200 s from
        // start to end.
        EXPECT_DOUBLE_EQ(s.CzasOkresu(), c.events.back().Czas() - c.events.front().Czas()) << c.what;
    }
}

TEST(Podsumowanie, Ksy2Bit10ClearsTheLevelFuel)
{
    auto l = lista({Zd(0, kStan | kJazda | kKraj, 0).paliwo(60), Zd(3600, kStan | kKraj, 50000).paliwo(50)});
    TUstawieniaPojazdu u;
    // With this bit set the level-based figures are cleared, the start level and the average
    // included. Only the raw consumption keeps the measured 60 - 50 = 10.
    u.KSY2 = 1 << 10;
    const auto s = licz(l, {}, u);
    EXPECT_EQ(s.ZuzyciePoziom(), 0);
    EXPECT_EQ(s.ZuzyciePoziomSurowe(), 10);
    EXPECT_EQ(s.PaliwoPoczatek(), 0);
    EXPECT_EQ(s.SrednieZuzyciePoziom(), 0);
}

TEST(Podsumowanie, BandDistancesAreReconciledToTheDistance)
{
    // driving in band 0 for 3000 m, in band 2 for 500 m, then 500 m more standing; odometer jumps
    // lower the distance below the bands' sum
    struct Case
    {
        std::int32_t jump;
        // The bands first collect 3000 + 500 = 3500 m. With no jump the distance is 4000, and the
        // 500 m lacking go to band 0. A jump of 2000 leaves a distance of 2000, so 1500 comes off
        // band 0. A jump of 3800 leaves 200: the excess of 3300 empties band 0 and takes the other
        // 300 from band 2. A band does not go below zero.
        std::array<std::int32_t, 4> expected;
    } cases[] = {{0, {3500, 0, 500, 0}}, {2000, {1500, 0, 500, 0}}, {3800, {0, 0, 200, 0}}};
    for (const Case &c : cases) {
        auto l = lista({Zd(0, kStan | kJazda | kKraj, 0).pasmo(0),
                        Zd(600, kKraj | b(Z::F1_SkokLicznika), 3000).pasmo(2).f3(b(Z::F3_PrzedzialPredkosci)).skok(c.jump),
                        Zd(700, kStan | kKraj, 3500), Zd(900, kKraj, 4000)});
        const auto s = licz(l);
        EXPECT_EQ(s.Dystans(), 4000 - c.jump);
        for (int band = 0; band < 4; ++band)
            EXPECT_EQ(s.DystansWPrzedziale(band), c.expected[std::size_t(band)])
                    << "jump " << c.jump << " band " << band;
        // Only the distances are reconciled; the band times stay as measured, 600 s up to the band
        // change and 100 s from there to the stop.
        EXPECT_EQ(s.CzasWPrzedziale(0), 600);
        EXPECT_EQ(s.CzasWPrzedziale(2), 100);
    }
}

TEST(Podsumowanie, DriveClassesAtTheirBoundaries)
{
    struct Case
    {
        std::int32_t metres;
        // The lower bound of a class belongs to it: 1999 m is class 1 and 2000 m is class 2. The
        // pairs stand on both sides of the bounds at 2000, 10000, 50000 and 100000 m.
        int klasa;
    } cases[] = {{1999, 1}, {2000, 2}, {9999, 2}, {10000, 3}, {49999, 3}, {50000, 4}, {99999, 4}, {100000, 5}};
    for (const Case &c : cases) {
        // The drive stops at the second event and the third adds standing time, so the drive is
        // closed inside the range.
        auto l = lista({Zd(0, kStan | kJazda | kKraj, 0), Zd(3600, kStan | kKraj, c.metres), Zd(4000, kKraj, c.metres)});
        const auto s = licz(l);
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(s.KlasaJazd(k).Liczba, k == c.klasa ? 1 : 0) << c.metres << " m, class " << k;
            EXPECT_EQ(s.KlasaJazd(k).Dystans, k == c.klasa ? c.metres : 0) << c.metres << " m";
        }
        // Not a matter of distance alone: even 100000 m does not count as a long drive when it
        // took 3600 s.
        EXPECT_EQ(s.DlugieJazdyLiczba(), 0);
        EXPECT_EQ(s.NajdluzszaJazdaDystans(), c.metres);
    }
    // This drive is still closed and counted although its stop is the last event of the range. At
    // 7201 s it is a long drive.
    auto l = lista({Zd(0, kStan | kJazda | kKraj, 0), Zd(7201, kStan | kKraj, 120000)});
    const auto s = licz(l);
    EXPECT_EQ(s.DlugieJazdyLiczba(), 1);
    EXPECT_EQ(s.DlugieJazdyCzas(), 7201);
}

TEST(Podsumowanie, PedalPressOfFiveSecondsIsShort)
{
    TUstawieniaPojazdu u;
    // WejsciePedalu holds the bit number of the input, counted from 0, while StatystykaWejscia
    // counts inputs from 1; bit 3 is therefore read back as input 4.
    u.WejsciePedalu = 3;
    for (int seconds : {5, 6}) {
        // The first argument of wejscia is the state of the inputs, the second the mask of those
        // that changed at the event. The press lasts from second 10 to 10 + seconds.
        auto l = lista({Zd(0, kStan | kJazda | kKraj, 0), Zd(10, kKraj, 100).wejscia(b(3), b(3)),
                        Zd(10.0 + seconds, kKraj, 200).wejscia(0, b(3)), Zd(100, kStan | kKraj, 300)});
        const auto s = licz(l, {}, u);
        EXPECT_EQ(s.PedalKrotkoLiczba(), seconds == 5 ? 1 : 0) << seconds;
        EXPECT_EQ(s.PedalDlugoLiczba(), seconds == 6 ? 1 : 0) << seconds;
        // A press goes into one of the two classes, so the sum of both times is its length
        // whichever class took it.
        EXPECT_EQ(s.PedalKrotkoCzas() + s.PedalDlugoCzas(), seconds);
        EXPECT_EQ(s.StatystykaWejscia(4).Wlaczenia, 1);
        EXPECT_EQ(s.StatystykaWejscia(4).Wylaczenia, 1);
        EXPECT_NEAR(s.StatystykaWejscia(4).CzasWlaczenia, sekundy(seconds), 1e-9);
    }
}

TEST(Podsumowanie, IdleRunningBetweenEngineSpeedClassChanges)
{
    const std::uint32_t cls = b(Z::F1_KlasaObrotow);
    // Idling runs from the class change at 700 revolutions to the one at 1500, thus from 0 to 600
    // s. The counter rises by 5 tenths in that time, or 0.5 l. The level falls by 6.5, of which
    // the drain at 300 s explains 5, leaving 1.5.
    auto l = lista({Zd(0, kStan | kKraj | cls, 0).obroty(700).licznikPaliwa(0).paliwo(50),
                    Zd(300, kKraj | b(Z::F1_Ubytek), 0).licznikPaliwa(2).paliwo(44, 5),
                    Zd(600, kStan | kJazda | kKraj | cls, 0).obroty(1500).licznikPaliwa(5).paliwo(43.5),
                    Zd(1200, kStan | kKraj, 5000).licznikPaliwa(20).paliwo(42)});
    const auto s = licz(l);
    EXPECT_NEAR(s.CzasJalowy(), sekundy(600), 1e-9);
    EXPECT_DOUBLE_EQ(s.PaliwoJalowyLicznik(), 0.5);
    EXPECT_DOUBLE_EQ(s.PaliwoJalowyPoziom(), 50 - 43.5 - 5) << "the drain is not idle fuel";
    EXPECT_NEAR(s.CzasJazdyBezJalowego(), 0, 1e-9) << "driving 600 s minus idle 600 s";
}

TEST(Podsumowanie, StandingWithTheIgnitionOn)
{
    for (bool ksy2bit8 : {false, true}) {
        // The ignition is input 1, bit 0, and stays on throughout. It is never switched off, so
        // its time is closed by the last event at 1800 s. The vehicle stands until 1200 s, and the
        // fuel used by then is 0.5 l by both the counter and the level.
        auto l = lista({Zd(0, kStan | kKraj, 0).wejscia(1, 1).licznikPaliwa(0).paliwo(50),
                        Zd(600, kKraj, 0).wejscia(1).licznikPaliwa(3).paliwo(49.7),
                        Zd(1200, kStan | kJazda | kKraj, 0).wejscia(1).licznikPaliwa(5).paliwo(49.5),
                        Zd(1800, kStan | kKraj, 10000).wejscia(1).licznikPaliwa(20).paliwo(48)});
        TUstawieniaPojazdu u;
        u.KSY2 = ksy2bit8 ? 1 << 8 : 0;
        const auto s = licz(l, {}, u);
        EXPECT_NEAR(s.StatystykaWejscia(1).CzasWlaczenia, sekundy(1800), 1e-9);
        // The time of the input is measured either way; the standing figures are filled only when
        // KSY2 has bit 8.
        if (!ksy2bit8) {
            EXPECT_EQ(s.CzasPostojuNaZaplonie(), 0);
            EXPECT_EQ(s.ZuzyciePostojLicznik(), 0);
            continue;
        }
        EXPECT_NEAR(s.CzasPostojuNaZaplonie(), sekundy(1200), 1e-9);
        EXPECT_DOUBLE_EQ(s.ZuzyciePostojLicznik(), 0.5);
        EXPECT_DOUBLE_EQ(s.ZuzyciePostojPoziom(), 0.5);
    }
}

TEST(Podsumowanie, DefinedEventsSumTheirBracketedNumbers)
{
    const std::uint32_t coded = b(Z::F1_Kodowane);
    // Marks with the same code share one slot, in order of first appearance. The bracketed numbers
    // of its texts are added, 3 + 4 = 7, and the total is put back in the brackets.
    auto l = lista({Zd(0, kKraj | coded).kod(65001, "Palety [3] szt"), Zd(60, kKraj | coded).kod(65001, "Palety [4] szt"),
                    Zd(120, kKraj | coded).kod(65002, "Inne"), Zd(180, kKraj | coded).kod(65003, "ostatnie")});
    const auto s = licz(l);
    EXPECT_EQ(s.KodZdarzenia(1), 65001);
    EXPECT_EQ(s.LiczbaKodu(1), 2);
    EXPECT_EQ(Robocze::InterpTekst(s.InterpKodu(1)), QByteArray("Palety [7] szt"));
    EXPECT_EQ(s.KodZdarzenia(2), 65002);
    EXPECT_EQ(s.KodZdarzenia(3), 0) << "the last event's mark belongs to the next range";
}

TEST(Podsumowanie, AbroadTimeAndHomeDistance)
{
    // An event without kKraj is abroad, and an interval takes the side of the event it begins
    // with. The stretch 600..1200 s is abroad, so the home distance is 10000 m before it and 5000
    // m after it.
    auto l = lista({Zd(0, kStan | kJazda | kKraj, 0), Zd(600, kStan | kJazda | b(Z::F1_Granica), 10000),
                    Zd(1200, kStan | kJazda | kKraj | b(Z::F1_Granica), 25000), Zd(1800, kStan | kKraj, 30000)});
    const auto s = licz(l);
    EXPECT_NEAR(s.CzasZaGranica(), sekundy(600), 1e-9);
    EXPECT_NEAR(s.CzasWKraju(), sekundy(1200), 1e-9);
    EXPECT_EQ(s.DystansWKraju(), 15000);
    EXPECT_EQ(s.Dystans(), 30000);
}

TEST(Podsumowanie, PrefixArrayAndBinarySearchGiveTheScanResults)
{
    // A fixed seed, so a failing range comes up again on the next run.
    std::mt19937 rng(7);
    std::vector<Z> events;
    std::int32_t odo = 0;
    for (int i = 0; i < 400; ++i) {
        std::uint32_t f1 = kKraj;
        const int r = int(rng() % 10);
        if (r == 0)
            f1 |= kStan | kJazda;
        else if (r == 1)
            f1 |= kStan;
        odo += int(rng() % 500);
        events.push_back(Zd(i * 60.0, f1, odo).gps(int(rng() % 100)));
    }
    // Copied before the context is built: the computation writes into its events, and the two
    // forms must not see each other's changes.
    std::vector<Z> copy = events;
    TObliczeniaZdarzen ctx(events, TUstawieniaPojazdu{});
    for (int k = 0; k < 60; ++k) {
        // c stays within a..399, and the divisor is at least 1 even for a = 399. Ranges of one
        // event occur too.
        const int a = int(rng() % 400), c = a + int(rng() % (400 - a));
        TRekEV_PodsumowanieOgolne s1, s2;
        EVObliczenia::ZerujPodsumowanie(s1);
        EVObliczenia::ZerujPodsumowanie(s2);
        ctx.ObliczPodsumowanie(a, c, 0, 0, {}, s1);
        EVObliczenia::ObliczPodsumowanie(copy, a, c, {}, 0, 0, {}, s2);
        EXPECT_TRUE(s1 == s2) << a << ".." << c;
    }
    // a period finds its events with both ends included
    TRekEV_PodsumowanieOgolne s;
    // Events lie 60 s apart, so these limits fall exactly on events 10 and 20.
    ctx.PodsumowanieOkresu(czasTestowy(600), czasTestowy(1200), {}, s);
    EXPECT_EQ(s.Poczatek(), czasTestowy(600));
    EXPECT_EQ(s.Koniec(), czasTestowy(1200));
    // No event lies between 30 and 50 s, which gives -1 for both ends. Widened to 90 s, the range
    // holds only event 1.
    EXPECT_EQ(ctx.zakres(czasTestowy(30), czasTestowy(50)), std::make_pair(-1, -1));
    EXPECT_EQ(ctx.zakres(czasTestowy(30), czasTestowy(90)), std::make_pair(1, 1));
}

TEST(Podsumowanie, SpanSecondsAndMinutesAreTheSharedRoutines)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> start(45000, 46000), len(0, 3);
    for (int k = 0; k < 2000; ++k) {
        const double a = start(rng);
        // whole seconds, half milliseconds and arbitrary spans
        double end = a + len(rng);
        // Three kinds of span take turns: whole seconds, a half millisecond past a whole one, and
        // the arbitrary length set above. Spans near a rounding step are where two ways of
        // rounding would part.
        if (k % 3 == 0)
            end = a + std::round(len(rng) * 86400) / 86400;
        else if (k % 3 == 1)
            end = a + (std::round(len(rng) * 86400000) + 0.5) / 86400000;
        std::vector<Z> l(2);
        // The times are set directly and not through Zd, which counts seconds from the common test
        // time; the events then hold exactly a and end, and the routines below get the same
        // difference.
        l[0].UstawCzas(a);
        l[0].UstawFlagi1(kStan | kJazda | kKraj);
        l[1].UstawCzas(end);
        l[1].UstawFlagi1(kStan | kKraj);
        const auto s = licz(l);
        EXPECT_EQ(s.CzasWPrzedziale(0), Robocze::RoznicaSekund(false, end - a)) << a << " " << end;
        EXPECT_EQ(s.MinutyJazdy(), Robocze::RoznicaMinut(end - a)) << a << " " << end;
    }
}
