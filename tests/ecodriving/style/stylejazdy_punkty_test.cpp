// The scoring of rides with driving-style templates: the ride record's offsets, the choice of the
// template, the points, the style class with its dominant factor and the period summary.
#include "ecodriving/style/ObslRaportEVStyliJazdy.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>

namespace {

// One minute as a fraction of a day, the unit of TDateTime; 480 of them after midnight make 8:00.
constexpr TDateTime kMinuta = 1.0 / 1440.0;
constexpr TDateTime kDzien = 45370.0; // a day at midnight

// A ride of the given minutes and km starting at 8:00 (plus `od` minutes).
TRekJazdaSJ jazda(double minuty, std::int32_t km, double od = 0)
{
    // The vehicle is 7 to match modul.Pojazd in the fixture, and the kind is 1, a ride. Figures
    // not set here keep the record's initial values, so a test sets just those it is about.
    TRekJazdaSJ j;
    j.Pojazd = 7;
    j.Rodzaj = 1;
    j.Start = kDzien + (480 + od) * kMinuta;
    j.Koniec = j.Start + minuty * kMinuta;
    j.Dystans = km;
    return j;
}

// The module gets pointers to the template table and the rides once; tests then refill both in
// place and call Przelicz again. Both are declared before `modul` and so outlive it. `miejski` and
// `drogowy` point at templates owned by `tab` and must not be used after UsunWszystkie.
class StylJazdyOcena : public ::testing::Test
{
protected:
    void SetUp() override
    {
        modul.Szablony = &tab;
        modul.Jazdy = &jazdy;
        modul.Pojazd = 7;
    }

    // Adds a template with default values to the table, which takes ownership. The returned
    // pointer is used after the sort too: tests change the template's parameters through it
    // between runs.
    TRekSzablonSJ *szablon(std::int32_t xid)
    {
        auto r = std::make_unique<TRekSzablonSJ>();
        tab.NowyRekord(*r);
        r->XID = xid;
        TRekSzablonSJ *p = tab.Dodaj(std::move(r));
        tab.Sortuj();
        return p;
    }
    // city template -1 and road template -2 for vehicle 7 with the boundary speed
    void obaSzablony(std::int32_t predkosc)
    {
        miejski = szablon(-1);
        drogowy = szablon(-2);
        drogowy->Parametry.PunktyAlarm = 200; // tells the two apart
        // The last argument chooses the place the template takes for the vehicle: true for the
        // city, false for the road.
        tab.PrzypiszSzablon(7, -1, true);
        tab.PrzypiszSzablon(7, -2, false);
        tab.UstawPredkoscGraniczna(7, predkosc);
    }
    // at() throws when the row is missing, so a run with too few results fails the test instead of
    // reading past the end.
    const TRekRpEVStylJazdy &wynik(size_t i) const { return *modul.Wyniki.at(i); }

    velmo::test::TempProgramFolder dir;
    TOBXML_SzablonySJ tab;
    std::vector<TRekJazdaSJ> jazdy;
    TOObslRaportEVStyliJazdy modul;
    TRekSzablonSJ *miejski = nullptr, *drogowy = nullptr;
};

} // namespace

TEST(StylJazdyRekord, TheFieldsAreReadAtTheirOffsetsLittleEndian)
{
    // a ride record written by hand, byte by byte
    TRekStylJazdy rec;
    // Writes the lowest byte first whatever the machine's own byte order: 1234 is 0x4D2 and
    // becomes D2 04 00 00.
    auto i32 = [&rec](std::size_t off, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            rec.bajty[off + std::size_t(k)] = std::uint8_t(v >> (8 * k));
    };
    // Takes the bit pattern of the double and stores it lowest byte first, as i32 does.
    auto f64 = [&rec](std::size_t off, double v) {
        const auto b = std::bit_cast<std::uint64_t>(v);
        for (int k = 0; k < 8; ++k)
            rec.bajty[off + std::size_t(k)] = std::uint8_t(b >> (8 * k));
    };
    // With a filler other than zero, a field read from a wrong offset gives a strange number and
    // not a 0 that might pass for an unset field.
    rec.bajty.fill(0xEE); // the unread parts
    i32(0, 1234);
    i32(4, 1);
    f64(8, 45370.25);
    f64(16, 45370.5);
    // Pairs of offset and value, hence the step of 2 below. The values differ from one another, so
    // two swapped fields would show; the last, with all bits set, must come back as -1 and so
    // checks that the field is signed.
    const std::uint32_t ints[] = {56, 57,  60, 61,  64, 62,  68, 63,  120, 64,  124,
                                  65, 128, 66, 132, 67, 136, 68, 140, 69,  144, 0xFFFFFFFF};
    for (std::size_t k = 0; k < std::size(ints); k += 2)
        i32(ints[k], ints[k + 1]);
    // Six consecutive doubles from offset 72 to 112 with the values 1.5 to 6.5.
    for (int k = 0; k < 6; ++k)
        f64(72 + 8 * std::size_t(k), 1.5 + k);
    const TRekJazdaSJ j = TRekJazdaSJ::Z(rec);
    EXPECT_EQ(j.Pojazd, 1234);
    EXPECT_EQ(j.Rodzaj, 1);
    EXPECT_EQ(j.Start, 45370.25);
    EXPECT_EQ(j.Koniec, 45370.5);
    EXPECT_EQ((std::vector<std::int32_t>{j.Dystans, j.PredkoscMax, j.ObrotyMax, j.Licznik,
                                         j.Przekroczenia, j.UzyciaHamulca, j.HamowaniaAgresywne,
                                         j.HamowaniaNormalne, j.PrzyspieszeniaAgresywne,
                                         j.PrzyspieszeniaNormalne, j.AktywacjeABS}),
              (std::vector<std::int32_t>{57, 61, 62, 63, 64, 65, 66, 67, 68, 69, -1}));
    EXPECT_EQ((std::vector<double>{j.CzasAlarm, j.CzasWysokie, j.CzasOptymalne, j.CzasNiskie,
                                   j.CzasJalowe, j.CzasObrotow}),
              (std::vector<double>{1.5, 2.5, 3.5, 4.5, 5.5, 6.5}));
    EXPECT_FALSE(j.ParametryPojazdu());

    // the vehicle's parameters record
    TRekStylJazdy par;
    par = rec;
    // The bytes stay as they were and just the kind becomes 200. The integers at offsets 120 to
    // 136, counters in a ride, are then read as the speed limit and the four thresholds: 64 to 68.
    par.zapisz<std::int32_t>(4, 200);
    const TRekJazdaSJ p = TRekJazdaSJ::Z(par);
    EXPECT_TRUE(p.ParametryPojazdu());
    EXPECT_EQ((std::vector<std::int32_t>{p.LimitPredkosci(), p.ProgAlarmowy(), p.ProgJalowy(),
                                         p.ProgDolny(), p.ProgGorny()}),
              (std::vector<std::int32_t>{64, 65, 66, 67, 68}));
}

TEST(StylJazdyWiersze, RowsFromTheSharedBlocksKeepTheirOwnPlaces)
{
    // more rows than one block holds, every other one freed and its place taken again, some
    // copied: each row keeps what was written into it
    std::vector<std::unique_ptr<TRekRpEVStylJazdy>> rows;
    // Writes the row's number into two integers and a string, so a place shared by two rows would
    // show up in plain fields as well as in one that manages memory.
    auto row = [](std::int32_t n) {
        auto w = std::make_unique<TRekRpEVStylJazdy>();
        w->Pojazd = n;
        w->Jazda.Dystans = -n;
        w->NazwaPojazdu = QString::number(n);
        return w;
    };
    for (std::int32_t n = 0; n < 12000; ++n) // two blocks and a part
        rows.push_back(row(n));
    // Frees the even rows while their odd neighbours stay, leaving gaps scattered over the blocks
    // to be filled again.
    for (std::size_t i = 0; i < rows.size(); i += 2)
        rows[i].reset();
    // Even places divisible by 4 get a new row with their own number and the others a copy of the
    // row after them. Row 4 holds 4 again, while row 2 is a copy of row 3 and holds 3. The number
    // of rows is even, so i + 1 stays within the vector.
    for (std::size_t i = 0; i < rows.size(); i += 2)
        rows[i] = i % 4 ? std::make_unique<TRekRpEVStylJazdy>(*rows[i + 1]) : row(std::int32_t(i));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The number expected after refilling: the neighbour's for a copy, the row's own
        // otherwise.
        const std::int32_t n = std::int32_t(i % 4 == 2 ? i + 1 : i);
        ASSERT_EQ(rows[i]->Pojazd, n) << i;
        ASSERT_EQ(rows[i]->Jazda.Dystans, -n) << i;
        ASSERT_EQ(rows[i]->NazwaPojazdu, QString::number(n)) << i;
        EXPECT_EQ(rows[i]->KlasaEkonomii, -1) << "a new row's initial values";
    }
    // The rows go first, so that their blocks are empty when they are given back. The row made
    // afterwards must get working storage and start from its initial values, with a PSM of 0.
    rows.clear();
    TRekRpEVStylJazdy::OddajPusteBloki();
    const auto again = row(7);
    EXPECT_EQ(again->Pojazd, 7);
    EXPECT_EQ(again->PSM, 0);
}

TEST_F(StylJazdyOcena, StatusesOfARunWithoutTableTemplatesOrWithDifferentEventKinds)
{
    TOObslRaportEVStyliJazdy bezTabeli;
    // The statuses: 252 without a template table, 2 when the vehicle has no template, 1 when its
    // two templates disagree on event kinds, 0 on success. After 2 and 1 the results are expected
    // to be empty.
    EXPECT_EQ(bezTabeli.Przelicz(), 252);
    EXPECT_EQ(modul.Przelicz(), 2);
    EXPECT_TRUE(modul.Wyniki.empty());
    obaSzablony(50);
    // City and road rides share the report's event rows, so slot 3 must be of the same kind in
    // both templates. Both start with the default 5; setting 6 in one makes the run refuse, and
    // setting 5 back lets it through.
    drogowy->Parametry.Zdarzenia[3].Rodzaj = 6;
    jazdy.push_back(jazda(20, 10));
    EXPECT_EQ(modul.Przelicz(), 1);
    EXPECT_TRUE(modul.Wyniki.empty());
    drogowy->Parametry.Zdarzenia[3].Rodzaj = 5;
    EXPECT_EQ(modul.Przelicz(), 0);
    // One ride and the summary that follows the rides.
    EXPECT_EQ(modul.Wyniki.size(), 2u);
    EXPECT_EQ(modul.WierszeZdarzen[1].Naglowek, QStringLiteral("Hamowanie|Agresywne"));
}

// The speed is km * 60 / minutes, rounded half to even, and the city template is taken when the
// boundary is above it. For 5 km in 24 min, 12.5 becomes 12: a boundary of 13 gives the city and
// one of 12 the road. A ride without a whole minute goes to the city.
TEST_F(StylJazdyOcena, TheTemplateFollowsTheRidesAverageSpeedAgainstTheBoundary)
{
    struct Przypadek
    {
        const char *what;
        std::int32_t predkosc;
        double minuty;
        std::int32_t km;
        const char *szablon;
    };
    const Przypadek przypadki[] = {
            {"10 km in 12 min is 50 km/h: equal goes to the road", 50, 12, 10, "D"},
            {"a boundary above v: the city", 51, 12, 10, "M"},
            {"v rounded half to even: 12.5 gives 12", 13, 24, 5, "M"},
            {"12.5 gives 12: a boundary of 12 is not above it", 12, 24, 5, "D"},
            {"13.5 gives 14", 14, 120, 27, "D"},
            {"13.5 gives 14: a boundary of 15 is above it", 15, 120, 27, "M"},
            {"a distance below 0 (a faulty record): -12.5 gives -12", -12, 24, -5, "D"},
            {"0 whole minutes: the city", 1, 0.5, 3, "M"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.what);
        // The cases use the same template numbers again, so the table is emptied first;
        // obaSzablony then replaces both pointers, which no longer point at anything.
        tab.UsunWszystkie();
        obaSzablony(p.predkosc);
        jazdy = {jazda(p.minuty, p.km)};
        ASSERT_EQ(modul.Przelicz(), 0);
        ASSERT_EQ(modul.Wyniki.size(), 2u);
        EXPECT_EQ(wynik(0).Szablon(), QString::fromLatin1(p.szablon));
        // The letter alone could be right with the wrong parameters behind it, so the alarm
        // points, 100 in the city and 200 on the road, are checked too.
        EXPECT_EQ(wynik(0).Parametry->PunktyAlarm, p.szablon[0] == 'M' ? 100 : 200);
    }
}

// Class points are the rounded percentage of engine-speed time times the points: 3 of 100 is 3 %,
// times 100 gives 300. Event points are the count divided by max(1, minutes / interval), times the
// points: in 30 minutes with an interval of 15, 3 brake uses at 4 points give 3 / 2 * 4 = 6.
TEST_F(StylJazdyOcena, PointsFromRoundedPercentagesAndEventsPerNormalisedInterval)
{
    miejski = szablon(-1);
    tab.PrzypiszSzablon(7, -1, true);
    struct Przypadek
    {
        const char *what;
        TRekJazdaSJ j;
        std::int32_t PAL, POP, PV, PE1, PE2;
    };
    // A ride of 20 km with the named figures. `total` is the engine-speed time that the
    // percentages are taken of, not the length of the ride.
    auto z = [](double minuty, double alarm, double optimal, double total, int speed, int brake,
                int aggressive) {
        TRekJazdaSJ j = jazda(minuty, 20);
        j.CzasAlarm = alarm;
        j.CzasOptymalne = optimal;
        j.CzasObrotow = total;
        j.Przekroczenia = speed;
        j.UzyciaHamulca = brake;
        j.HamowaniaAgresywne = aggressive;
        return j;
    };
    const Przypadek przypadki[] = {
            {"3 % alarm, 50 % optimal", z(15, 3, 50, 100, 0, 0, 0), 300, -50, 0, 0, 0},
            {"2.5 % is rounded to 2 before the points", z(15, 2.5, 0, 100, 0, 0, 0), 200, 0, 0, 0,
             0},
            {"no engine-speed time: no class points", z(15, 3, 50, 0, 0, 0, 0), 0, 0, 0, 0, 0},
            {"shorter than the interval counts as one", z(5, 0, 0, 100, 1, 2, 1), 0, 0, 40, 8, 40},
            {"two intervals halve the counts", z(30, 0, 0, 100, 1, 3, 1), 0, 0, 20, 6, 20},
            {"0 whole minutes: q = 1", z(0.4, 0, 0, 100, 1, 1, 0), 0, 0, 40, 4, 0},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.what);
        jazdy = {p.j};
        ASSERT_EQ(modul.Przelicz(), 0);
        const TRekRpEVStylJazdy &w = wynik(0);
        EXPECT_EQ(w.PAL, p.PAL);
        EXPECT_EQ(w.POP, p.POP);
        EXPECT_EQ(w.PV, p.PV);
        EXPECT_EQ(w.PE1, p.PE1);
        EXPECT_EQ(w.PE2, p.PE2);
        // The other five components stay 0, since their figures are not set, so these five make up
        // the whole sum.
        EXPECT_EQ(w.PSM, p.PAL + p.POP + p.PV + p.PE1 + p.PE2);
        EXPECT_EQ(w.Szablon(), QStringLiteral("M"));
    }
}

TEST_F(StylJazdyOcena, PointsAtAndNextToHalvesRoundHalfToEvenInExtendedPrecision)
{
    miejski = szablon(-1);
    tab.PrzypiszSzablon(7, -1, true);
    struct Przypadek
    {
        const char *what;
        double minuty, alarm, total;
        std::int32_t interwal, speed, punktySpeed;
        std::int32_t PAL, PV;
    };
    // A number this small is still an exact power of two, and half of it is exactly 50 % of it, so
    // the result must be 5000 as for ordinary times.
    const double tiny = std::ldexp(1.0, -950); // outside the doubles' estimate
    const Przypadek przypadki[] = {
            {"0.5 % gives 0", 15, 0.5, 100, 15, 0, 40, 0, 0},
            {"1.5 % gives 2", 15, 1.5, 100, 15, 0, 40, 200, 0},
            {"3.5 % gives 4", 15, 3.5, 100, 15, 0, 40, 400, 0},
            {"a third of the time", 15, 1.0 / 3, 1, 15, 0, 40, 3300, 0},
            {"a time below 0 (a faulty record): -2.5 % gives -2", 15, -2.5, 100, 15, 0, 40, -200, 0},
            {"a tiny engine-speed time", 15, tiny / 2, tiny, 15, 0, 40, 5000, 0},
            {"an event count of 1/4 × 2 = 0.5 gives 0", 60, 0, 100, 15, 1, 2, 0, 0},
            {"3/4 × 2 = 1.5 gives 2", 60, 0, 100, 15, 3, 2, 0, 2},
            {"5/4 × 2 = 2.5 gives 2", 60, 0, 100, 15, 5, 2, 0, 2},
            {"a third", 45, 0, 100, 15, 1, 1, 0, 0},
            {"two thirds", 45, 0, 100, 15, 2, 1, 0, 1},
            {"points beyond the range stay at its end", 60, 0, 100, 15, 2000000000, 1000, 0,
             2147483647},
            {"within one interval the count times the points", 7, 0, 100, 14, 3, 5, 0, 15},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.what);
        // The template in the table is changed in place, and the next Przelicz must take up the
        // new values.
        miejski->Parametry.Interwal = p.interwal;
        miejski->Parametry.PunktyPredkosc = p.punktySpeed;
        TRekJazdaSJ j = jazda(p.minuty, 20);
        j.CzasAlarm = p.alarm;
        j.CzasObrotow = p.total;
        j.Przekroczenia = p.speed;
        jazdy = {j};
        ASSERT_EQ(modul.Przelicz(), 0);
        EXPECT_EQ(wynik(0).PAL, p.PAL);
        EXPECT_EQ(wynik(0).PV, p.PV);
    }
}

TEST_F(StylJazdyOcena, EveryFigureOfAGridOfRidesAsTheRulesInExtendedPrecisionGiveIt)
{
    // the ten components and their sum against the rules worked out here in extended precision:
    // round(100 × time / T) × points, round(count / max(1, minutes / interval) × points), halves
    // to even, the ends of the range kept; the grid mixes figures near halves and far from them
    miejski = szablon(-1);
    tab.PrzypiszSzablon(7, -1, true);
    // A reference to the template in the table: the points set here are used by the module and by
    // the expected values alike.
    TParametrySJ &p = miejski->Parametry;
    p.PunktyNiskie = 3;
    p.PunktyJalowe = -7;
    // nearbyintl rounds halves to even in the default rounding mode. The value is clamped while
    // still a long double, because converting one out of range to a 32-bit integer is undefined.
    const auto nasyc = [](long double v) {
        const long double r = std::nearbyintl(v);
        return std::int32_t(std::clamp<long double>(r, INT32_MIN, INT32_MAX));
    };
    // Rounds the percentage first and multiplies afterwards. Without a positive engine-speed time
    // there is nothing to take a percentage of, and the result is 0.
    const auto procent = [&](double czas, double t, std::int32_t punkty) {
        return t > 0 ? nasyc(std::nearbyintl(100.0L * czas / t) * punkty) : 0;
    };
    // A ride shorter than the interval counts as one, so q is at least 1. 7 events in 45 minutes
    // with an interval of 15 and 4 points give 7 / 3 * 4 = 9.33, so 9.
    const auto zdarzenia = [&](std::int32_t liczba, std::int32_t punkty, std::int64_t minuty) {
        const long double q = std::max(1.0L, static_cast<long double>(minuty) / p.Interwal);
        return nasyc(static_cast<long double>(liczba) / q * punkty);
    };
    int n = 0;
    for (const double t : {0.0, 200.0, 1800.0, 3601.0})
        for (const int minuty : {3, 15, 16, 24, 45, 119})
            for (const int k : {0, 1, 3, 7}) {
                TRekJazdaSJ j = jazda(minuty, 20);
                j.CzasObrotow = t;
                // Against an engine-speed time of 200, k of 1 and 3 lands on halves: 0.5 % rounds
                // to 0 and 1.5 % to 2.
                j.CzasAlarm = k;
                j.CzasWysokie = 0.5 * k + 0.25;
                j.CzasOptymalne = t * 0.6 + k;
                j.CzasNiskie = 1.5 * k;
                // An eighth is exactly 12.5 %, rounded to 12, so with -7 points this component is
                // -84 whenever there is engine-speed time.
                j.CzasJalowe = t / 8;
                j.Przekroczenia = k;
                j.UzyciaHamulca = k + 1;
                j.HamowaniaAgresywne = 2 * k;
                // With k = 7 the count is -2, so a negative number of events is scored as well.
                j.HamowaniaNormalne = 5 - k;
                j.PrzyspieszeniaAgresywne = k * k;
                jazdy = {j};
                SCOPED_TRACE(testing::Message() << "T " << t << ", " << minuty << " min, k " << k);
                ASSERT_EQ(modul.Przelicz(), 0);
                const TRekRpEVStylJazdy &w = wynik(0);
                // In the order of the component numbers: five engine-speed classes, speeding, then
                // the template's four event slots. The counters paired with the slots match the
                // default event kinds, which this test leaves alone.
                const std::array<std::int32_t, 10> oczekiwane = {
                        procent(j.CzasAlarm, t, p.PunktyAlarm),
                        procent(j.CzasWysokie, t, p.PunktyWysokie),
                        procent(j.CzasOptymalne, t, p.PunktyOptymalne),
                        procent(j.CzasNiskie, t, p.PunktyNiskie),
                        procent(j.CzasJalowe, t, p.PunktyJalowe),
                        zdarzenia(j.Przekroczenia, p.PunktyPredkosc, minuty),
                        zdarzenia(j.UzyciaHamulca, p.Zdarzenia[0].Punkty, minuty),
                        zdarzenia(j.HamowaniaAgresywne, p.Zdarzenia[1].Punkty, minuty),
                        zdarzenia(j.HamowaniaNormalne, p.Zdarzenia[2].Punkty, minuty),
                        zdarzenia(j.PrzyspieszeniaAgresywne, p.Zdarzenia[3].Punkty, minuty)};
                // Summed in 64 bits, so the expected value itself cannot overflow.
                std::int64_t suma = 0;
                for (int c = 1; c <= TRekRpEVStylJazdy::kSkladniki; ++c) {
                    EXPECT_EQ(w.Skladnik(c), oczekiwane[std::size_t(c - 1)]) << "component " << c;
                    suma += oczekiwane[std::size_t(c - 1)];
                }
                EXPECT_EQ(w.PSM, suma);
                ++n;
            }
    // 4 times by 6 lengths by 4 values of k; the count shows that the loops covered the whole
    // grid.
    EXPECT_EQ(n, 96);
}

TEST_F(StylJazdyOcena, ClassesByThresholdAndTheDominantFactor)
{
    // This template is not put into the table: Klasyfikuj is called directly with a row and a
    // template, without a run.
    TRekSzablonSJ s;
    tab.NowyRekord(s);
    struct Przypadek
    {
        const char *what;
        std::array<std::int32_t, 10> skladniki;
        bool pustaNazwa1;
        const char *styl;
        std::int32_t dominujacy;
    };
    // The sums pick the class: 150 is the first, 70 the second, 50 the third and 0 the fourth. The
    // leading component is the largest in the first two classes and the smallest in the fourth; of
    // equal ones the lower number wins, as with 40 in components 6 and 8, which gives 6.
    const Przypadek przypadki[] = {
            {"PSM at the first threshold",
             {100, 50, 0, 0, 0, 0, 0, 0, 0, 0},
             false,
             "Agresywny",
             1},
            {"class 1 without a name: class 2",
             {100, 50, 0, 0, 0, 0, 0, 0, 0, 0},
             true,
             "Dynamiczny",
             1},
            {"equal largest: the lower number",
             {0, 0, 0, 0, 0, 40, 0, 40, 0, -10},
             false,
             "Dynamiczny",
             6},
            {"class 3 has no factor", {0, 0, -5, 0, 0, 55, 0, 0, 0, 0}, false, "Neutralny", 0},
            {"class 4: the smallest, equal ones the lower number",
             {0, 0, -5, 0, 0, 10, -5, 0, 0, 0},
             false,
             "Spokojny",
             3},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.what);
        // One template serves all the cases, so the name is set in each of them; otherwise the
        // empty name of the second case would carry over to the next.
        s.Parametry.Style[0].Nazwa = p.pustaNazwa1 ? QString() : QStringLiteral("Agresywny");
        TRekRpEVStylJazdy w;
        w.PSM = 0;
        for (int n = 1; n <= 10; ++n) {
            w.Skladnik(n) = p.skladniki[size_t(n - 1)];
            // The sum is built from the components, because Klasyfikuj reads PSM from the row.
            w.PSM += w.Skladnik(n);
        }
        TOObslRaportEVStyliJazdy::Klasyfikuj(w, s);
        EXPECT_EQ(w.Styl, QString::fromUtf8(p.styl));
        EXPECT_EQ(w.Dominujacy, p.dominujacy);
        EXPECT_EQ(w.Parametry, s.Parametry);
    }
    TRekRpEVStylJazdy w;
    // The last case left the first class with its name, so 150 reaches that class again, and its
    // colour is checked here.
    w.PSM = 150;
    TOObslRaportEVStyliJazdy::Klasyfikuj(w, s);
    EXPECT_EQ(w.KolorStylu, velmo::kolorRGB(248, 218, 152));
}

TEST_F(StylJazdyOcena, TheSummaryAddsUpTheRidesAndTakesTheLongerTemplate)
{
    obaSzablony(50);
    // The two limits drop the ride of 4 minutes and the ride of 1 km from the list below; such
    // rides get no row and add nothing to the summary.
    modul.MinCzasJazdy = 5;
    modul.MinDystans = 2;
    TRekJazdaSJ parametry = jazda(0, 0);
    // Kind 200 is the vehicle's parameters record and not a ride: it stands among the input but
    // gets no row.
    parametry.Rodzaj = 200;
    TRekJazdaSJ miasto = jazda(30, 10); // 20 km/h: city
    miasto.CzasObrotow = 100;
    miasto.CzasAlarm = 1; // PAL 100
    miasto.PredkoscMax = 70;
    miasto.UzyciaHamulca = 3;
    miasto.Licznik = 4;
    TRekJazdaSJ droga = jazda(10, 20, 60); // 120 km/h: road
    droga.CzasObrotow = 50;
    droga.CzasAlarm = 0.5; // 1 % of 200 points
    droga.ObrotyMax = 3000;
    droga.AktywacjeABS = 2;
    droga.Licznik = 5;
    jazdy = {parametry, miasto, jazda(4, 50), jazda(30, 1), droga};
    ASSERT_EQ(modul.Przelicz(), 0);
    ASSERT_EQ(modul.Wyniki.size(), 3u); // two rides kept, the summary
    const TRekRpEVStylJazdy &s = wynik(2);
    EXPECT_EQ(s.Rodzaj, TRekRpEVStylJazdy::kPodsumowanie);
    EXPECT_EQ(s.Pojazd, 7);
    // In a summary the template text is a number and not a letter: 1 here, with one of the two
    // rides on the road template. The tests below expect 0 without rides and 2 for two road rides.
    EXPECT_EQ(s.Szablon(), QStringLiteral("1"));
    // The summary's Start holds the driving time, 30 + 10 minutes, and not a date. The lengths
    // come from subtracting dates, so the value is compared with a tolerance.
    EXPECT_NEAR(s.Jazda.Start, 40 * kMinuta, 1e-9);
    EXPECT_EQ(s.Jazda.Dystans, 30);
    // The highest speed and engine speed are maxima over the rides, while distance, times and
    // counters are added up.
    EXPECT_EQ(s.Jazda.PredkoscMax, 70);
    EXPECT_EQ(s.Jazda.ObrotyMax, 3000);
    EXPECT_EQ(s.Jazda.Licznik, 9);
    EXPECT_EQ(s.Jazda.UzyciaHamulca, 3);
    EXPECT_EQ(s.Jazda.AktywacjeABS, 2);
    EXPECT_EQ(s.Jazda.CzasObrotow, 150);
    EXPECT_EQ(s.PAL, wynik(0).PAL + wynik(1).PAL);
    // The components are added but PSM is the average over the rides. The city ride has 100 + 3 *
    // 4 / 2 = 106 and the road ride 200, so PSM is 306 / 2 = 153 while PAL is 300.
    EXPECT_EQ(s.PSM, (wynik(0).PSM + wynik(1).PSM) / 2); // the remainder dropped
    // 30 city minutes against 10 road minutes
    EXPECT_EQ(s.Parametry->PunktyAlarm, 100);
}

TEST_F(StylJazdyOcena, APeriodWithoutRidesIsStillSummedWithTheRoadTemplate)
{
    obaSzablony(50);
    modul.MinCzasJazdy = 60;
    // 59.9 minutes would round to 60, yet the ride is expected to be dropped: the limit is held
    // against the unrounded time.
    jazdy = {jazda(10, 5), jazda(59.9, 50)};
    ASSERT_EQ(modul.Przelicz(), 0);
    ASSERT_EQ(modul.Wyniki.size(), 1u);
    const TRekRpEVStylJazdy &s = wynik(0);
    EXPECT_EQ(s.PSM, 0);
    EXPECT_EQ(s.Szablon(), QStringLiteral("0"));
    // With no minutes on either side the road template is used for the summary, and a PSM of 0
    // falls through to the last class.
    EXPECT_EQ(s.Parametry->PunktyAlarm, 200);
    EXPECT_EQ(s.Styl, QStringLiteral("Spokojny"));
}

TEST_F(StylJazdyOcena, AVehicleWithOnlyARoadTemplateScoresEveryRideWithIt)
{
    // The number -1 is the city template's in the other tests; here the false passed to
    // PrzypiszSzablon makes it the road one.
    drogowy = szablon(-1);
    drogowy->Parametry.Zdarzenia = {{{6, 10}, {4, 1}, {2, 1}, {9, 1}}};
    tab.PrzypiszSzablon(7, -1, false);
    // A boundary of 200 is far above both rides' speeds, so with a city template present they
    // would go to the city. Without one the road template is used whatever the speed.
    tab.UstawPredkoscGraniczna(7, 200);
    TRekJazdaSJ j = jazda(15, 5);
    j.AktywacjeABS = 3;
    // The second ride has no length at all, the case that goes to the city when both templates
    // exist.
    jazdy = {j, jazda(0, 1)};
    ASSERT_EQ(modul.Przelicz(), 0);
    ASSERT_EQ(modul.Wyniki.size(), 3u);
    EXPECT_EQ(wynik(0).Szablon(), QStringLiteral("D"));
    EXPECT_EQ(wynik(1).Szablon(), QStringLiteral("D"));
    // 3 ABS activations at 10 points in 15 minutes, one default interval: the slot's new kind 6
    // makes it count ABS.
    EXPECT_EQ(wynik(0).PE1, 30);
    EXPECT_EQ(modul.WierszeZdarzen[0].Naglowek, QStringLiteral("ABS"));
    EXPECT_EQ(modul.WierszeZdarzen[1].Naglowek, QStringLiteral("Przyspieszenie|Normalne"));
    EXPECT_EQ(modul.WierszeZdarzen[3].Rodzaj, 9);
    EXPECT_TRUE(modul.WierszeZdarzen[3].Naglowek.isEmpty()); // kind 9 leaves it as it was
    EXPECT_EQ(wynik(2).Szablon(), QStringLiteral("2"));
    EXPECT_EQ(wynik(2).Parametry->Zdarzenia[0].Rodzaj, 6);
}

// Each variant changes the templates, 400 drawn rides are scored in one run, and every ride is
// then worked out again from its figures and the template its result names.
TEST_F(StylJazdyOcena, EveryRideScoredAndClassedAsTheRulesGiveItWhateverItsFiguresAndTemplate)
{
    // rides of every kind of figure (next to halves and far from them, negative, beyond the
    // points' range, within one interval and above it) against templates of every kind (large
    // points, event kinds without a count, no interval, classes without a name or a threshold,
    // two templates with points of their own): every component, the sum, the class and the
    // leading component as the rules worked out here in extended precision give them
    const auto nasyc = [](long double v) {
        const long double r = std::nearbyintl(v);
        return std::int32_t(std::clamp<long double>(r, INT32_MIN, INT32_MAX));
    };
    const auto procent = [&](double czas, double t, std::int32_t punkty) {
        return t > 0 ? nasyc(std::nearbyintl(100.0L * czas / t) * punkty) : 0;
    };
    // As in the grid test, but a template without a positive interval gives no event points, which
    // also keeps the division away from zero.
    const auto zdarzenia = [&](std::int32_t liczba, std::int32_t punkty, std::int64_t minuty,
                               std::int32_t interwal) {
        if (interwal <= 0)
            return std::int32_t(0);
        const long double q = std::max(1.0L, static_cast<long double>(minuty) / interwal);
        return nasyc(static_cast<long double>(liczba) / q * punkty);
    };
    // Tells which counter an event kind reads. Kinds outside 1 to 6 have no counter and count as
    // 0, so their slot scores 0 whatever points it has.
    const auto liczbaZdarzen = [](const TRekJazdaSJ &j, std::int32_t rodzaj) {
        switch (rodzaj) {
        case 1:
            return j.UzyciaHamulca;
        case 2:
            return j.HamowaniaNormalne;
        case 3:
            return j.HamowaniaAgresywne;
        case 4:
            return j.PrzyspieszeniaNormalne;
        case 5:
            return j.PrzyspieszeniaAgresywne;
        case 6:
            return j.AktywacjeABS;
        default:
            return 0;
        }
    };
    struct Wariant
    {
        const char *what;
        std::function<void(TParametrySJ &)> miejski;
        std::function<void(TParametrySJ &)> drogowy; // none when empty
    };
    const Wariant warianty[] = {
            {"the default template", [](TParametrySJ &) {}, {}},
            {"points beyond the range",
             [](TParametrySJ &p) {
                 // A ride with 2 % alarm time already gives 4000000000, beyond 32 bits, so single
                 // components are held at the ends of the range and their sum can leave it as
                 // well.
                 p.PunktyAlarm = 2000000000;
                 p.PunktyWysokie = -2000000000;
                 p.PunktyNiskie = 70000;
                 p.PunktyPredkosc = -1999999999;
                 p.Zdarzenia[0].Punkty = 1500000000;
                 p.Zdarzenia[3].Punkty = -3;
             },
             {}},
            {"event kinds without a count and a long interval",
             [](TParametrySJ &p) {
                 p.Interwal = 60;
                 // Of these four slots just the third, kind 6, reads a counter; the other three
                 // must stay 0 in spite of their points.
                 p.Zdarzenia = {{{0, 7}, {7, 9}, {6, 5}, {-1, 11}}};
             },
             {}},
            {"no interval, classes without a name or a threshold",
             [](TParametrySJ &p) {
                 p.Interwal = 0;
                 // A class without a name or without a positive threshold is skipped. With the
                 // first three out of play every ride of this variant falls to the fourth, however
                 // high its sum.
                 p.Style[0].Nazwa.clear();
                 p.Style[1].Prog = 0;
                 p.Style[2].Prog = -5;
                 p.PunktyJalowe = 9;
             },
             {}},
            {"two templates with points of their own",
             [](TParametrySJ &p) {
                 p.PunktyOptymalne = 3;
                 p.Zdarzenia[1].Punkty = 7;
             },
             [](TParametrySJ &p) {
                 p.PunktyAlarm = 250;
                 p.Interwal = 20;
                 p.Zdarzenia[2].Punkty = -13;
                 p.Style[0].Prog = 400;
             }},
    };
    // The fixed seed gives the same draws in each run, so a ride named in a failure message can be
    // looked at again.
    std::mt19937 los(105);
    const auto z = [&los](auto &&wybory) {
        return wybory[los() % std::size(wybory)];
    };
    // 0.4 has no whole minute, and 14, 15 and 16 lie around the default interval of 15, where the
    // divisor starts to rise above 1.
    const double minutyWybory[] = {0.4, 3, 14, 15, 16, 30, 37, 45, 60, 80, 119, 600};
    // 0 and -60 must give no class points, while 0.001 turns ordinary times into enormous
    // percentages that run into the ends of the range.
    const double tWybory[] = {0, -60, 100, 200, 1800, 3601, 0.001, 7200.5};
    const std::int32_t kmWybory[] = {1, 5, 20, 60, 150};
    int n = 0;
    // Counts down through all the variants, so each template gets a number not used before, and a
    // new assignment for vehicle 7 replaces the previous one.
    std::int32_t xid = 0;
    for (const Wariant &v : warianty) {
        SCOPED_TRACE(v.what);
        // templates of their own for each variant, the road one only in the last
        miejski = szablon(--xid);
        v.miejski(miejski->Parametry);
        tab.PrzypiszSzablon(7, xid, true);
        // Stays null unless the variant has a road template, so a result marked "D" in the other
        // variants fails the check below.
        drogowy = nullptr;
        if (v.drogowy) {
            drogowy = szablon(--xid);
            v.drogowy(drogowy->Parametry);
            tab.PrzypiszSzablon(7, xid, false);
            tab.UstawPredkoscGraniczna(7, 40);
        }
        jazdy.clear();
        for (int r = 0; r < 400; ++r) {
            TRekJazdaSJ j = jazda(z(minutyWybory), z(kmWybory));
            const double t = z(tWybory);
            j.CzasObrotow = t;
            double *czasy[] = {&j.CzasAlarm, &j.CzasWysokie, &j.CzasOptymalne, &j.CzasNiskie,
                               &j.CzasJalowe};
            for (double *c : czasy) {
                switch (los() % 5) {
                case 0:
                    *c = 0;
                    break;
                // Steps of half a per cent: 25 of 200 is 12.5 %, which has to round to 12.
                case 1:
                    *c = t * double(los() % 201) / 200;
                    break; // on and next to halves
                case 2:
                    *c = double(los() % 10000) * 0.25;
                    break;
                case 3:
                    *c = -double(los() % 100);
                    break;
                default:
                    *c = t * 0.6 + double(los() % 7);
                    break;
                }
            }
            std::int32_t *liczby[]
                    = {&j.Przekroczenia,     &j.UzyciaHamulca,           &j.HamowaniaAgresywne,
                       &j.HamowaniaNormalne, &j.PrzyspieszeniaAgresywne, &j.PrzyspieszeniaNormalne,
                       &j.AktywacjeABS};
            // About one counter in sixteen gets 2000000000, enough to run over the range when
            // multiplied; the others lie between 0 and 20.
            for (std::int32_t *l : liczby)
                *l = los() % 16 == 0 ? 2000000000 : std::int32_t(los() % 21);
            jazdy.push_back(j);
        }
        ASSERT_EQ(modul.Przelicz(), 0);
        // One row for each ride plus the summary: no ride is dropped, so result i belongs to ride
        // i in the loop below.
        ASSERT_EQ(modul.Wyniki.size(), jazdy.size() + 1);
        for (std::size_t i = 0; i < jazdy.size(); ++i) {
            const TRekJazdaSJ &j = jazdy[i];
            const TRekRpEVStylJazdy &w = wynik(i);
            // The template is read from the result and not worked out again here; the choice by
            // speed has a test of its own.
            const bool droga = w.Szablon() == QStringLiteral("D");
            ASSERT_TRUE(droga ? drogowy != nullptr : w.Szablon() == QStringLiteral("M"));
            const TParametrySJ &p = (droga ? drogowy : miejski)->Parametry;
            ASSERT_EQ(*w.Parametry, p) << "ride " << i;
            // The dates are fractions of a day, so their difference is off by tiny amounts.
            // Rounding gives back the whole minutes, and 0.4 becomes 0.
            const std::int64_t minuty = std::int64_t(std::llround((j.Koniec - j.Start) * 1440.0));
            const std::array<std::int32_t, 10> oczekiwane
                    = {procent(j.CzasAlarm, j.CzasObrotow, p.PunktyAlarm),
                       procent(j.CzasWysokie, j.CzasObrotow, p.PunktyWysokie),
                       procent(j.CzasOptymalne, j.CzasObrotow, p.PunktyOptymalne),
                       procent(j.CzasNiskie, j.CzasObrotow, p.PunktyNiskie),
                       procent(j.CzasJalowe, j.CzasObrotow, p.PunktyJalowe),
                       zdarzenia(j.Przekroczenia, p.PunktyPredkosc, minuty, p.Interwal),
                       zdarzenia(liczbaZdarzen(j, p.Zdarzenia[0].Rodzaj), p.Zdarzenia[0].Punkty,
                                 minuty, p.Interwal),
                       zdarzenia(liczbaZdarzen(j, p.Zdarzenia[1].Rodzaj), p.Zdarzenia[1].Punkty,
                                 minuty, p.Interwal),
                       zdarzenia(liczbaZdarzen(j, p.Zdarzenia[2].Rodzaj), p.Zdarzenia[2].Punkty,
                                 minuty, p.Interwal),
                       zdarzenia(liczbaZdarzen(j, p.Zdarzenia[3].Rodzaj), p.Zdarzenia[3].Punkty,
                                 minuty, p.Interwal)};
            std::int64_t suma = 0;
            for (int c = 1; c <= TRekRpEVStylJazdy::kSkladniki; ++c) {
                ASSERT_EQ(w.Skladnik(c), oczekiwane[std::size_t(c - 1)])
                        << "ride " << i << ", component " << c << ", " << minuty << " min";
                suma += oczekiwane[std::size_t(c - 1)];
            }
            // Ten components at the ends of the 32-bit range can add up to far more than it holds,
            // so the sum is clamped in its turn.
            const std::int32_t psm
                    = std::int32_t(std::clamp<std::int64_t>(suma, INT32_MIN, INT32_MAX));
            ASSERT_EQ(w.PSM, psm) << "ride " << i;
            // Takes the first class that has a name and a positive threshold reached by the sum.
            // The fourth is the fallback and is not tested for either.
            std::size_t k = 0;
            while (k < 3
                   && !(p.Style[k].Prog > 0 && !p.Style[k].Nazwa.isEmpty()
                        && psm >= p.Style[k].Prog))
                ++k;
            // The strict comparison keeps the first of equal components, so the lower number wins;
            // 1 is added because components are numbered from 1.
            const auto skrajny = [&](bool najwiekszy) {
                std::size_t best = 0;
                for (std::size_t c = 1; c < oczekiwane.size(); ++c)
                    if (najwiekszy ? oczekiwane[c] > oczekiwane[best]
                                   : oczekiwane[c] < oczekiwane[best])
                        best = c;
                return std::int32_t(best + 1);
            };
            ASSERT_EQ(w.Styl, p.Style[k].Nazwa) << "ride " << i;
            ASSERT_EQ(w.KolorStylu, p.Style[k].Kolor) << "ride " << i;
            // The first two classes name the component that raised the sum most, the fourth the
            // one that lowered it most, and the third none, given as 0.
            ASSERT_EQ(w.Dominujacy, k < 2    ? skrajny(true)
                                    : k == 3 ? skrajny(false)
                                             : 0)
                    << "ride " << i;
            ++n;
        }
    }
    // 5 variants of 400 rides; a smaller number would mean that rides went unchecked.
    EXPECT_EQ(n, 2000);
}
