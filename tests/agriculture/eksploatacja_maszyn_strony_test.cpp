// The machine-operation report's period pages: day, week and total rows with the work start and
// stop, the sums by field, the visits to farm fields, the row range of the period and the order
// and cancelling of the page steps.
#include "agriculture/Qarn_EV_RaportOgRolnictwoStrony.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Qarn_ROgRol_Strony;
using R = TRekZdarzenie;
namespace D = EV_ROgol_Dzienne;

namespace {

// Rows are grouped by week, so the weekday matters: Monday to Thursday of the tests below stay
// within one week.
constexpr double kEsDay = 46006; // a Monday
constexpr double kEsHour = 1.0 / 24;
constexpr double kEsSec = 1.0 / 86400;

// An event at day offset + hours; ignition (input 1) on or off; `stated` makes it state the
// drive state and the ignition change.
R esEv(double t, bool ignition, bool stated = false, std::initializer_list<std::int32_t> areas = {},
       std::int32_t gps = 0)
{
    R r;
    r.UstawSN(4711);
    r.UstawCzas(t);
    // Input 1 is the lowest bit of the input mask.
    r.UstawWejscia(ignition ? 1u : 0u);
    // A plain event leaves the drive flags alone and carries only its input bit, so a list can mix
    // events that state a change with events that merely fall between two changes.
    if (stated) {
        r.UstawFlage1(R::F1_StanJazdy, true);
        r.UstawFlage1(R::F1_Jazda, ignition);
        r.UstawFlagi2(1u);
    }
    // The flag follows from the areas given, not from a comparison with the previous event: two
    // events in a row with {7} both carry it, and an event outside all areas does not.
    r.UstawFlage1(R::F1_ZmianaObszaru, areas.size() > 0);
    // Area slots count from 1, so {7, 50} puts 7 in slot 1 and 50 in slot 2.
    int k = 1;
    for (std::int32_t a : areas)
        r.UstawObszar(k++, a);
    // Both counters get the same value, so the expected metres do not depend on which of the two
    // is read.
    r.UstawLicznik1(gps);
    r.UstawLicznik2(gps);
    r.UstawFlage1(R::F1_Kraj, true);
    return r;
}

// Holds the events and receives the rows computed from them. Fill the list before calling run(),
// which binds the calculator to the list as it stands at that moment.
struct EsDays
{
    std::vector<R> list;
    D::ListaDni dni;
    void run(double from, double to)
    {
        // The bound events and the settings are locals that outlive the call below, the only place
        // where the calculator is used.
        const Qarn_EVObliczenia::Zdarzenia bound(list, EVObliczenia::TUstawieniaPojazdu{});
        TUstawieniaPodsumowan u;
        u.TP1 = 14;
        // The end of the period goes before its start, the reverse of run()'s own parameters. Both
        // are doubles, so the compiler would not notice a swap. The sums, the field visits and the
        // row range take their limits in the same order.
        Qarn_ROgRol_Strony::WyznaczDzienne(list, to, from, Oblicznik(bound, u), dni);
    }
};

// A tolerance of one and a half seconds absorbs the rounding of hour fractions and a difference of
// one second, so 23:59:59 and the following midnight count as equal; two seconds apart do not.
bool esNear(double a, double b)
{
    return std::fabs(a - b) < 1.5 * kEsSec;
}

} // namespace

TEST(EksploatacjaMaszynStrony, DailyRowsOfOneDay)
{
    EsDays d;
    // The events at 6:00 and 12:00 have the ignition off. They make the first and last event
    // differ from the work start at 8:00 and the work stop at 10:00, so a row that took its times
    // from the ends of the list would fail.
    d.list = {esEv(kEsDay + 6 * kEsHour, false), esEv(kEsDay + 8 * kEsHour, true, true),
              esEv(kEsDay + 9 * kEsHour, true), esEv(kEsDay + 10 * kEsHour, false, true),
              esEv(kEsDay + 12 * kEsHour, false)};
    d.run(kEsDay, kEsDay + 1 - kEsSec);
    // Even a single day brings its week row and the total, in this order after the day.
    ASSERT_EQ(d.dni.size(), 3u);
    EXPECT_EQ(d.dni[0]->Rodzaj, D::Dzien);
    EXPECT_EQ(d.dni[1]->Rodzaj, D::Tydzien);
    EXPECT_EQ(d.dni[2]->Rodzaj, D::Suma);
    const D::TRekPodsDzien &day = *d.dni[0];
    EXPECT_TRUE(esNear(day.PracaStart, kEsDay + 8 * kEsHour));
    EXPECT_TRUE(esNear(day.PracaStop, kEsDay + 10 * kEsHour));
    EXPECT_TRUE(esNear(day.Dyspozycyjnosc, 2 * kEsHour));
    EXPECT_TRUE(esNear(day.JazdaDobowa, 2 * kEsHour));
    EXPECT_EQ(day.UdzialJazdy, 8); // 120 min x 100 / 1440 = 8.33
    // The total counts the day rows only; with the week row added in, it would come to four hours.
    EXPECT_TRUE(esNear(d.dni[2]->Dyspozycyjnosc, 2 * kEsHour));
}

TEST(EksploatacjaMaszynStrony, DailyRowsAcrossMidnightAndAnEmptyDay)
{
    EsDays d;
    // Monday 22:00 on, working through midnight, off on Tuesday 02:00; nothing on Wednesday;
    // Thursday 07:00-07:30
    d.list = {esEv(kEsDay + 20 * kEsHour, false),     esEv(kEsDay + 22 * kEsHour, true, true),
              esEv(kEsDay + 1 + 0.5 * kEsHour, true), esEv(kEsDay + 1 + 2 * kEsHour, false, true),
              esEv(kEsDay + 3 + 7 * kEsHour, true, true),
              esEv(kEsDay + 3 + 7.5 * kEsHour, false, true)};
    // Four whole days, Monday to Thursday, up to the last second of Thursday. They share one week,
    // so the day rows are rows 0 to 3.
    d.run(kEsDay, kEsDay + 4 - kEsSec);
    ASSERT_GE(d.dni.size(), 4u);
    struct Case
    {
        int row;
        double start, stop; // 0: none
    };
    // Work through midnight is cut at the day border: Monday stops at 23:59:59 and Tuesday starts
    // at 00:00, not at its first event at 00:30. Wednesday has no events and keeps 0 for both
    // times.
    for (const Case c : {Case{0, kEsDay + 22 * kEsHour, kEsDay + 1 - kEsSec},
                         Case{1, kEsDay + 1, kEsDay + 1 + 2 * kEsHour}, Case{2, 0, 0},
                         Case{3, kEsDay + 3 + 7 * kEsHour, kEsDay + 3 + 7.5 * kEsHour}}) {
        const D::TRekPodsDzien &r = *d.dni[size_t(c.row)];
        EXPECT_EQ(r.Rodzaj, D::Dzien) << c.row;
        EXPECT_EQ(r.NumerDnia, int(kEsDay) + c.row);
        EXPECT_TRUE(esNear(r.PracaStart, c.start)) << c.row << " " << r.PracaStart;
        EXPECT_TRUE(esNear(r.PracaStop, c.stop)) << c.row << " " << r.PracaStop;
    }
    // the empty Wednesday takes a zero-length range at Tuesday's last event
    EXPECT_EQ(d.dni[2]->PierwszeZdarzenie, d.dni[2]->OstatnieZdarzenie);
    EXPECT_EQ(d.dni[2]->JazdaDobowa, 0);
}

TEST(EksploatacjaMaszynStrony, SumsByField)
{
    // outside, field 7 for an hour, outside, field 9 for half an hour, outside
    std::vector<R> list = {esEv(kEsDay + 6 * kEsHour, true, true, {}, 0),
                           esEv(kEsDay + 7 * kEsHour, true, false, {7}, 5000),
                           esEv(kEsDay + 7.5 * kEsHour, true, false, {7}, 8000),
                           esEv(kEsDay + 8 * kEsHour, true, false, {}, 11000),
                           esEv(kEsDay + 9 * kEsHour, true, false, {9}, 20000),
                           esEv(kEsDay + 9.5 * kEsHour, true, false, {}, 22000),
                           esEv(kEsDay + 10 * kEsHour, false, true, {}, 25000)};
    const Qarn_EVObliczenia::Zdarzenia bound(list, EVObliczenia::TUstawieniaPojazdu{});
    TUstawieniaPodsumowan u;
    u.TP1 = 14;
    u.Zrodlo = 1;
    const auto oblicz = Oblicznik(bound, u);
    struct Case
    {
        const char *what;
        bool byField;
        std::vector<std::int32_t> fields; // in page order
        std::vector<int> runs;
        std::vector<double> hours;
        std::vector<std::int32_t> metres;
    };
    // With the split, the time outside forms one group of three runs: 6-7, 8-9 and 9:30-10,
    // together 2.5 hours and 5000 + 9000 + 3000 = 17000 m. The two events in field 7 make a single
    // run from 7 to 8 with 11000 - 5000 = 6000 m. The groups add up to the 4 hours and 25000 m of
    // the unsplit case.
    for (const Case &c : {Case{"every split unticked", false, {-1}, {1}, {4}, {25000}},
                          Case{"split by field", true, {-1, 7, 9}, {3, 1, 1}, {2.5, 1, 0.5},
                               {17000, 6000, 2000}}}) {
        EV_ROgol_Sumy::TGrupowanie g;
        g.Obszary = c.byField;
        EV_ROgol_Sumy::TNazwy names;
        names.Obszar = [](std::int32_t id) { return QStringLiteral("Pole %1").arg(id); };
        EV_ROgol_Sumy::ListaGrup groups;
        Qarn_ROgRol_Strony::WyznaczSumy(list, kEsDay + 1 - kEsSec, kEsDay, g, oblicz, names, groups);
        std::vector<std::int32_t> fields;
        std::vector<int> runs;
        for (const auto &gr : groups) {
            fields.push_back(gr->Obszar);
            runs.push_back(gr->Ilosc);
            EXPECT_EQ(gr->Kraj, 1) << c.what;
        }
        ASSERT_EQ(fields.size(), c.fields.size()) << c.what;
        for (size_t k = 0; k < c.fields.size(); ++k) {
            // Groups are looked up by field id, with -1 for the time outside, so their order does
            // not matter here; the size check above rules out extra ones.
            const auto it = std::find(fields.begin(), fields.end(), c.fields[k]);
            ASSERT_NE(it, fields.end()) << c.what << " " << c.fields[k];
            const auto &gr = *groups[size_t(it - fields.begin())];
            EXPECT_EQ(gr.Ilosc, c.runs[k]) << c.what << " " << c.fields[k];
            EXPECT_TRUE(esNear(gr.Czas, c.hours[k] * kEsHour)) << c.what << " " << c.fields[k];
            EXPECT_EQ(gr.Dystans, c.metres[k]) << c.what << " " << c.fields[k];
        }
    }
}

TEST(EksploatacjaMaszynStrony, FieldVisits)
{
    // field 7 twice, field 9 once running past the period's end, plain area 50 once
    std::vector<R> list = {esEv(kEsDay + 6 * kEsHour, true, true, {}, 0),
                           esEv(kEsDay + 7 * kEsHour, true, false, {7}, 1000),
                           esEv(kEsDay + 8 * kEsHour, true, false, {7, 50}, 2000),
                           esEv(kEsDay + 8.5 * kEsHour, true, false, {}, 3000),
                           esEv(kEsDay + 9 * kEsHour, true, false, {7}, 4000),
                           esEv(kEsDay + 9.25 * kEsHour, true, false, {}, 5000),
                           esEv(kEsDay + 10 * kEsHour, true, false, {9}, 6000),
                           esEv(kEsDay + 11 * kEsHour, true, false, {9}, 7000),
                           esEv(kEsDay + 13 * kEsHour, false, true, {}, 8000)};
    TParametryPobytow p;
    p.Licznik = [](const R &r) { return r.Licznik1(); };
    // Area 50 is not a field, so the visit at 8:00 inside both 7 and 50 must give rows for 7
    // alone.
    p.JestPolem = [](std::int32_t id) { return id == 7 || id == 9; };
    p.NazwaPola = [](std::int32_t id) { return QStringLiteral("Pole %1").arg(id); };
    // The limits are minutes, and the result says whether the field has any. Field 9 has none, so
    // its visit is never marked as too short or too long.
    p.ParametryPola = [](std::int32_t id, std::int32_t &min, std::int32_t &max) {
        min = id == 7 ? 20 : 0;
        max = id == 7 ? 60 : 0;
        return id == 7;
    };
    ListaPobytow rows;
    WyznaczPobytyWObszarach(list, kEsDay + 12 * kEsHour, kEsDay, p, rows);
    struct Row
    {
        std::uint8_t kind;
        std::int32_t field;
        double start;
        double hours;
        std::int32_t number;
        std::int32_t tooShort, tooLong;
    };
    // Visits of a field run from the newest back, numbered from 1. The 15 minutes from 9:00 are
    // under the minimum of 20 and the 90 minutes from 7:00 are over the maximum of 60; the mark
    // holds the limit itself, not the difference. The header sums the time to 1.75 hours and holds
    // the number of visits, while its start and marks come from the newest one.
    const std::vector<Row> expected = {
            {PoleNaglowek, 7, kEsDay + 9 * kEsHour, 1.75, 2, 20, 0}, // a copy of its first entry
            {PolePobyt, 7, kEsDay + 9 * kEsHour, 0.25, 1, 20, 0},
            {PolePobyt, 7, kEsDay + 7 * kEsHour, 1.5, 2, 0, 60},
            {PoleNaglowek, 9, kEsDay + 10 * kEsHour, 1, 1, 0, 0},
            {PolePobyt, 9, kEsDay + 10 * kEsHour, 1, 1, 0, 0}, // ends at 11:00, inside the period
    };
    // Also proves that area 50 got no row, and guards the indexing below.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        const auto &r = *rows[k];
        const Row &e = expected[k];
        EXPECT_EQ(r.Rodzaj, e.kind) << k;
        EXPECT_EQ(r.IdPola, e.field) << k;
        EXPECT_TRUE(esNear(r.Czas, e.start)) << k;
        EXPECT_TRUE(esNear(r.CzasTrwania, e.hours * kEsHour)) << k << " " << r.CzasTrwania * 24;
        EXPECT_EQ(r.Numer, e.number) << k;
        EXPECT_EQ(r.ZaKrotko, e.tooShort) << k;
        EXPECT_EQ(r.ZaDlugo, e.tooLong) << k;
    }
    EXPECT_EQ(rows[0]->NazwaPola, QStringLiteral("Pole 7"));
    // The counter as it stood on entering the field at 9:00.
    EXPECT_EQ(rows[1]->Licznik, 4000);
    // The field id is added to a base that differs by kind of row, so the header and a visit of
    // the same field have different codes.
    EXPECT_EQ(KodUwagi(*rows[0]), 10000007);
    EXPECT_EQ(KodUwagi(*rows[1]), 20000007);
}

TEST(EksploatacjaMaszynStrony, RowRangeOfThePeriod)
{
    // The first vector owns the rows and the second holds plain pointers to them. Growing the
    // first moves only the unique_ptrs, not the rows, so the pointers stay valid.
    std::vector<std::unique_ptr<TRekWierszSzczegolow>> own;
    std::vector<TRekWierszSzczegolow *> rows;
    for (double h : {6.0, 8.0, 10.0, 10.0 + 59.5 / 3600, 10.0 + 60.0 / 3600, 12.0}) {
        own.push_back(std::make_unique<TRekWierszSzczegolow>());
        own.back()->Czas = kEsDay + h * kEsHour;
        rows.push_back(own.back().get());
    }
    struct Case
    {
        const char *what;
        double start, end;
        int first, last;
    };
    // An end at 10:00 takes in 10:00:59.5 (row 3) but not 10:01:00 (row 4), and 10.01 hours, which
    // is 10:00:36, gives the same answer. With no row after the start, first falls back to 0. From
    // 11:00 the first row is row 5 at 12:00, past the end at 11:30, so last is left untouched
    // although earlier rows lie before that end.
    for (const Case c : {Case{"inside", 7, 10, 1, 3}, Case{"the end's minute counts whole", 7, 10.01, 1, 3},
                         Case{"no row after the start", 13, 14, 0, 5},
                         Case{"none inside the end limit keeps last", 11, 11.5, 5, -7}}) {
        // Preset to values that are no row index, so an untouched output can be told from a
        // computed one.
        int first = -5, last = -7;
        WyznaczZakresWierszy(rows, kEsDay + c.end * kEsHour, kEsDay + c.start * kEsHour, first,
                             last);
        EXPECT_EQ(first, c.first) << c.what;
        EXPECT_EQ(last, c.last) << c.what;
    }
}

TEST(EksploatacjaMaszynStrony, PageStepsInOrderWithCancel)
{
    struct Case
    {
        const char *what;
        int first, last, count;
        int cancelAfter; // cancel once this many steps ran (-1 never)
        int result;
        std::string steps;
    };
    // The range runs only if first is below last and last is below count: 3 to 3 and 0 to 6 of 6
    // both do nothing. Such a range returns 0 just like a full run, and 1 is kept for a cancelled
    // one.
    for (const Case &c : {Case{"all steps", 0, 5, 6, -1, 0, "POSDK"},
                          Case{"cancel before the first", 0, 5, 6, 0, 1, ""},
                          Case{"cancel after the sums", 0, 5, 6, 3, 1, "POS"},
                          Case{"empty range", 3, 3, 6, -1, 0, ""},
                          Case{"outside the list", 0, 6, 6, -1, 0, ""}}) {
        std::string steps;
        int bar = 0;
        TKrokiStron k;
        k.Pobyty = [&] { steps += 'P'; };
        k.Okresy = [&] { steps += 'O'; };
        k.Sumy = [&] { steps += 'S'; };
        k.Dzienne = [&] { steps += 'D'; };
        k.Komunikator = [&] { steps += 'K'; };
        const int r = PrzeliczStrony(
                c.first, c.last, c.count, k,
                [&] { return c.cancelAfter >= 0 && int(steps.size()) >= c.cancelAfter; },
                [&] { ++bar; });
        EXPECT_EQ(r, c.result) << c.what;
        EXPECT_EQ(steps, c.steps) << c.what;
        // Cancelling is checked again after a step and before the bar moves, so the step that was
        // running when the cancel came does not count: "POS" cancelled leaves the bar at 2, while
        // a full run brings it to 5.
        EXPECT_EQ(bar, c.result == 0 ? int(c.steps.size()) : std::max(0, int(c.steps.size()) - 1))
                << c.what;
    }
}
