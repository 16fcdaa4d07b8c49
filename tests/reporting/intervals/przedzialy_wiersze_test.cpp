// The interval rows: merging, limits (over whole spans, days included), numbering, the moves to
// drive boundaries, the speed fix, positions, and the rows of several vehicles from the day cache
// computed serially and on the fleet runner.
#include "reporting/intervals/IntervalTestSupport.h"

#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "events/ZdarzeniaTestowe.h"
#include "reporting/intervals/EV_RPrzedz_Obliczenia.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace EV_RPrzedz;
using velmo::test::at;
using velmo::test::event;
using velmo::test::FakeNames;
using Events = std::vector<TRekZdarzenie>;

namespace {

// The common base of the event times in these tests; 08:00 leaves room for the short offsets
// within one day, so that crossing midnight is a matter of adding 1440 minutes on purpose.
const TDateTime kT0 = at("2026-05-06 08:00:00");

// Builds a row over list[s] to list[e], both ends included. Indices and pointers must name the
// same events, and the list must not grow or go away while the row is in use, since the pointers
// go straight into its storage.
std::unique_ptr<TRekPrzedzial> row(const TRekDefPrzedzialu &d, const Events &list, int s, int e)
{
    auto p = std::make_unique<TRekPrzedzial>();
    p->Definicja = &d;
    p->IndeksPoczatku = s;
    p->IndeksKonca = e;
    p->ZdarzeniePoczatku = &list[std::size_t(s)];
    p->ZdarzenieKonca = &list[std::size_t(e)];
    return p;
}

// Events at the given minutes after kT0, odometer 2 at the given metres.
Events at_minutes(const std::vector<double> &minutes, const std::vector<std::int32_t> &odo = {})
{
    Events e;
    for (std::size_t i = 0; i < minutes.size(); ++i) {
        // Event times are in days, hence the division by the 1440 minutes of a day.
        e.push_back(event(kT0 + minutes[i] / 1440.0));
        // The odometer list may be shorter than the list of minutes; the events beyond it keep the
        // odometer they were made with.
        if (i < odo.size())
            e.back().UstawLicznik2(odo[i]);
    }
    return e;
}

// Reduces rows to their index pairs, so that a merge shows as one wider pair and a dropped row as
// a missing one.
std::vector<std::pair<int, int>> spans(const ListaPrzedzialow &rows)
{
    std::vector<std::pair<int, int>> out;
    for (const auto &r : rows)
        out.emplace_back(r->IndeksPoczatku, r->IndeksKonca);
    return out;
}

} // namespace

// MO is the gap in minutes below which neighbours are joined, and the comparison is strict: the
// 4-minute gap is closed with MO 5 and left open with MO 4.
TEST(PrzedzWiersze, MergesRowsOfOneDefinitionCloserThanTheGap)
{
    // two intervals 4 minutes apart (10 to 14), a third of another definition touching the second
    const Events list = at_minutes({0, 10, 14, 20, 20});
    struct Case
    {
        std::int32_t mo;
        std::vector<std::pair<int, int>> expected;
    };
    for (const Case &c : std::vector<Case>{{5, {{0, 3}, {4, 4}}}, {4, {{0, 1}, {2, 3}, {4, 4}}}}) {
        TRekDefPrzedzialu a, b;
        a.MO = c.mo;
        // The third row starts at the very time the second ends, and its own MO is large; it must
        // still stay apart because its definition is another one.
        b.MO = 100;
        ListaPrzedzialow rows;
        rows.push_back(row(a, list, 0, 1));
        rows.push_back(row(a, list, 2, 3));
        rows.push_back(row(b, list, 4, 4));
        ScalIFiltruj(rows, 2);
        EXPECT_EQ(spans(rows), c.expected) << "MO " << c.mo;
    }
}

// MK and XK are the least and greatest distance in km, MT and XT the least and greatest duration
// in minutes. A value exactly on a limit is kept: 10000 m passes both MK 10 and XK 10. Distances
// are compared in metres, so 9999 m is below 10 km and above 9 km.
TEST(PrzedzWiersze, LimitsKeepAndDropByDurationAndDistanceOverWholeDays)
{
    // 0: 9999 m in 10 min; 1: 10000 m in 10 min; 2: three days
    const Events list
            = at_minutes({0, 10, 20, 30, 40, 40 + 3 * 1440}, {0, 9999, 20000, 30000, 50000, 60000});
    struct Case
    {
        const char *what;
        // Sets a single limit on a fresh definition, so that the outcome of a case depends on that
        // limit alone.
        std::function<void(TRekDefPrzedzialu &)> limits;
        std::vector<std::pair<int, int>> expected;
    };
    const std::vector<Case> cases = {
            {"MK 10: 9999 m dropped, 10000 m kept",
             [](TRekDefPrzedzialu &d) { d.MK = 10; },
             {{2, 3}, {4, 5}}},
            {"XK 10: 10000 m kept",
             [](TRekDefPrzedzialu &d) { d.XK = 10; },
             {{0, 1}, {2, 3}, {4, 5}}},
            {"XK 9: 9999 m is above 9000", [](TRekDefPrzedzialu &d) { d.XK = 9; }, {}},
            {"XT 2000 min drops a three-day interval",
             [](TRekDefPrzedzialu &d) { d.XT = 2000; },
             {{0, 1}, {2, 3}}},
            {"XT 5000 min keeps the three days",
             [](TRekDefPrzedzialu &d) { d.XT = 5000; },
             {{0, 1}, {2, 3}, {4, 5}}},
            {"MT 2000 min drops the short ones and keeps the three days",
             [](TRekDefPrzedzialu &d) { d.MT = 2000; },
             {{4, 5}}},
            {"MT 10 keeps exactly 10 minutes",
             [](TRekDefPrzedzialu &d) { d.MT = 10; },
             {{0, 1}, {2, 3}, {4, 5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TRekDefPrzedzialu d;
        c.limits(d);
        ListaPrzedzialow rows;
        rows.push_back(row(d, list, 0, 1));
        rows.push_back(row(d, list, 2, 3));
        rows.push_back(row(d, list, 4, 5));
        ScalIFiltruj(rows, 2);
        EXPECT_EQ(spans(rows), c.expected);
    }
}

// The first gap is three days, 4320 minutes, and exceeds MO 2000. Both of its ends fall at the
// same time of day, so a comparison that ignored the date would see no gap and join the rows. The
// last two rows share event 3 and are joined into 2 to 4.
TEST(PrzedzWiersze, AMergeGapAboveADayDoesNotJoinIntervalsDaysApart)
{
    const Events list = at_minutes({0, 10, 10 + 3 * 1440, 20 + 3 * 1440, 30 + 3 * 1440});
    TRekDefPrzedzialu d;
    d.MO = 2000;
    ListaPrzedzialow rows;
    rows.push_back(row(d, list, 0, 1));
    rows.push_back(row(d, list, 2, 3));
    rows.push_back(row(d, list, 3, 4)); // no gap at all
    ScalIFiltruj(rows, 2);
    EXPECT_EQ(spans(rows), (std::vector<std::pair<int, int>>{{0, 1}, {2, 4}}));
}

// Numbers are given after the limits have been applied, so a dropped row uses none up, and each
// definition counts from 1. The kept rows of a last 28 and 30 minutes; b has no limit set and
// keeps both of its rows.
TEST(PrzedzWiersze, OrdinalsRunWithoutGapsPerDefinitionAfterDropping)
{
    const Events list = at_minutes({0, 1, 2, 30, 31, 60, 61, 90});
    TRekDefPrzedzialu a, b;
    a.MT = 10; // drops the one-minute intervals
    ListaPrzedzialow rows;
    rows.push_back(row(a, list, 0, 1)); // dropped
    rows.push_back(row(a, list, 2, 3));
    // A row that starts and ends on one event has a duration of zero and falls under MT like the
    // one-minute row.
    rows.push_back(row(a, list, 4, 4)); // dropped
    rows.push_back(row(a, list, 5, 7));
    rows.push_back(row(b, list, 0, 1));
    rows.push_back(row(b, list, 6, 7));
    ScalIFiltruj(rows, 2);
    std::vector<std::int32_t> ordinals;
    for (const auto &r : rows)
        ordinals.push_back(r->Numer);
    EXPECT_EQ(ordinals, (std::vector<std::int32_t>{1, 2, 1, 2}));
}

// A row's start moves back and its end moves forward as long as the neighbouring events carry bit
// 1. From 2 to 5 the row grows to 1 to 6: event 0 and event 7 lack the bit and stop it.
TEST(PrzedzWiersze, DriveBoundariesFollowFlagBitOneOnly)
{
    // bit 1 at events 1..3 and 5..6; event 4 carries bit 0 only
    Events list = at_minutes({0, 1, 2, 3, 4, 5, 6, 7});
    for (int i : {1, 2, 3, 5, 6})
        list[std::size_t(i)].UstawFlagi1(2);
    // The value 1 sets bit 0 alone. Testing the flags for being non-zero would take event 4 for
    // driving, link the two drives and move the second row's start.
    list[4].UstawFlagi1(1);
    TRekDefPrzedzialu d;
    d.SPJ = true;
    d.SKJ = true;
    ListaPrzedzialow rows;
    rows.push_back(row(d, list, 2, 5)); // both inside drives: 1 .. 6
    rows.push_back(row(d, list, 4, 7)); // start without bit 1 stays
    DosunDoJazdy(rows, list);
    EXPECT_EQ(spans(rows), (std::vector<std::pair<int, int>>{{1, 6}, {4, 7}}));
    // The event pointers have to move together with the indices, because other code reads the
    // times through the pointers.
    EXPECT_EQ(rows[0]->ZdarzeniePoczatku, &list[1]);
    EXPECT_EQ(rows[0]->ZdarzenieKonca, &list[6]);
}

// An average equal to or above the maximum is replaced by a third of the maximum: 95 against 90
// gives 30, and so does 90 against 90. A plausible average such as 60 is left alone, and a maximum
// of 0 changes nothing, so the average 5 remains.
TEST(PrzedzWiersze, AnAverageNotBelowTheMaximumBecomesAThirdOfIt)
{
    struct Case
    {
        std::int32_t max, avg, expected;
    };
    for (const Case &c : std::vector<Case>{{90, 95, 30}, {90, 90, 30}, {90, 60, 60}, {0, 5, 5}}) {
        TRekEV_PodsumowanieOgolne s;
        s.UstawMaxPredkosc(c.max);
        s.UstawSredniaPredkosc(c.avg);
        PoprawSredniaPredkosc(s);
        EXPECT_EQ(s.SredniaPredkosc(), c.expected) << c.max << " " << c.avg;
    }
}

// A position is written longitude first, then two spaces, then latitude. Eight significant digits
// turn 19.123456789 into 19.123457, while 50.5 gets no trailing zeros and a very small value goes
// over to exponent form.
TEST(PrzedzWiersze, PositionsNameTheAreasAndWriteEightSignificantDigits)
{
    Events list = at_minutes({0, 10});
    list[0].UstawObszar(1, 3);
    // Slot 2 stays unset between slots 1 and 3; the names must be joined without an empty item or
    // a second comma for it.
    list[0].UstawObszar(3, 4);
    list[0].UstawDlugosc(19.123456789);
    list[0].UstawSzerokosc(50.5);
    list[1].UstawDlugosc(-0.000012345);
    FakeNames names;
    names.obszary = {{3, "Baza"}, {4, "Myjnia"}};
    TRekDefPrzedzialu d;
    ListaPrzedzialow rows;
    rows.push_back(row(d, list, 0, 1));
    OpiszPolozenie(rows, names);
    EXPECT_EQ(rows[0]->ObszaryPoczatku, QStringLiteral("Baza, Myjnia"));
    // The end event lies in no area, which gives an empty text.
    EXPECT_EQ(rows[0]->ObszaryKonca, QString());
    EXPECT_EQ(rows[0]->PolozeniePoczatku, QStringLiteral("19.123457  50.5"));
    EXPECT_EQ(rows[0]->PolozenieKonca, QStringLiteral("-1.2345e-05  0"));
}

// An empty choice means no restriction. Once the choice has entries, a definition needs a checked
// entry of exactly its name, letter case included; a name missing from the list counts as not
// chosen.
TEST(PrzedzWiersze, AChoiceSelectsByExactCheckedNames)
{
    TRekDefPrzedzialu d;
    d.NZ = QStringLiteral("Jazda");
    EXPECT_TRUE(CzyWybrany(d, {}));
    EXPECT_TRUE(CzyWybrany(d, {{"Postój", false}, {"Jazda", true}}));
    EXPECT_FALSE(CzyWybrany(d, {{"Jazda", false}}));
    EXPECT_FALSE(CzyWybrany(d, {{"jazda", true}})) << "not in a non-empty choice";
}

// With the option off the count does not matter. With it on, exactly one vehicle still means the
// single mode, whereas a count of 0 is treated like several.
TEST(PrzedzWiersze, SeveralVehiclesOnlyWithTheOptionAndAChoiceOtherThanOne)
{
    TRekOpcjePrzedz o;
    EV_RpPrzedzOpcje::OpcjeDomyslne(o);
    EXPECT_TRUE(TrybJednegoPojazdu(o, 3));
    o.ustawPrzelacznik(TRekOpcjePrzedz::WielePoj, true);
    EXPECT_TRUE(TrybJednegoPojazdu(o, 1));
    EXPECT_FALSE(TrybJednegoPojazdu(o, 2));
    EXPECT_FALSE(TrybJednegoPojazdu(o, 0));
}

namespace {

// Two vehicles' days in the cache: vehicle 1 drives in the afternoons, vehicle 2 in the mornings.
struct Fleet
{
    // Members are built in the order of declaration and destroyed in reverse. The folder comes
    // first because the definitions take its path, and it then outlives the objects declared after
    // it.
    velmo::test::TempProgramFolder dir;
    TOEV_Odczyt reader;
    TOBXML_EVPrzedz definitions;
    std::vector<TZadaniePojazdu> jobs;
    TUstawieniaObliczen u;
    FakeNames names;
    static constexpr double kDay = 46148; // 2026-05-06

    // Fills the cache and the definitions for n vehicles. Vehicle v gets the serial 7000 + v and
    // the id v + 1; the tests rely on this link to check that a row's events belong to its
    // vehicle.
    explicit Fleet(int n)
        : definitions(nullptr, dir.path())
    {
        EV_ROgol_Opcje::OpcjeDomyslne(u.OpcjeROgol);
        u.PierwszyDzien = kDay;
        // The last day is included, so the period is three days.
        u.OstatniDzien = kDay + 2;
        // The callback is set but does nothing, so the events are evaluated just as they were read
        // from the cache.
        u.WejsciaWirtualne = [](std::int32_t, ListaZdarzen &) {
        };
        for (int v = 0; v < n; ++v) {
            const std::int32_t sn = 7000 + v;
            Events list;
            std::int32_t odo = 1000;
            // The events run from one day before the period to one day after it. The tests expect
            // exactly three days of rows, which shows that these outer days add none.
            for (int d = -1; d < 4; ++d)
                for (int k = 0; k < 12; ++k) {
                    // Twelve events 7 minutes apart, from 14:00 for an even v and from 08:00 for
                    // an odd one. Ordering all rows by time would thus put vehicle 2 before
                    // vehicle 1.
                    TRekZdarzenie r = event(kDay + d + (v % 2 ? 8.0 : 14.0) / 24 + k * 7.0 / 1440);
                    r.UstawSN(sn);
                    // Events 1 to 9 drive; 0, 10 and 11 stand, so every day holds one complete
                    // drive with a stop on both sides.
                    const bool driving = k > 0 && k < 10;
                    r.UstawFlagi1(velmo::test::kStan | (driving ? velmo::test::kJazda : 0));
                    odo += driving ? 5000 + 100 * v : 0;
                    r.UstawLicznik2(odo);
                    r.UstawPredkosc(driving ? 50 + v : 0);
                    // In area 5 at the first and the last event of the day, hence one leaving and
                    // one return for the second definition.
                    r.UstawObszar(1, k < 1 || k > 10 ? 5 : 0);
                    list.push_back(r);
                }
            // The stored range reaches past the events on both sides, one day at each end.
            EXPECT_TRUE(
                    reader.ZapiszDoCache(sn, list, std::int64_t(kDay) - 2, std::int64_t(kDay) + 4));
            TZadaniePojazdu z;
            z.IdPojazdu = v + 1;
            z.SN = sn;
            z.TP1 = 2;
            z.NazwaPojazdu = QStringLiteral("Pojazd %1").arg(v + 1);
            jobs.push_back(z);
        }
        // The first definition runs from driving to standstill, the second from leaving area 5 to
        // entering it again. Their order matters to the test that looks at the first row, as both
        // begin at the same event.
        auto drive = definitions.NowyRekord();
        drive->NZ = QStringLiteral("Jazda");
        drive->Poczatek(1).TP = kJazda;
        drive->Poczatek(1).ID = 30;
        drive->Koniec(1).TP = kPostoj;
        definitions.Dodaj(std::move(drive));
        auto area = definitions.NowyRekord();
        area->NZ = QStringLiteral("Poza bazą");
        area->Poczatek(1).TP = kWyjscieZObszaru;
        area->Poczatek(1).ID = 5;
        area->Koniec(1).TP = kWejscieWObszar;
        area->Koniec(1).ID = 5;
        definitions.Dodaj(std::move(area));
    }
};

} // namespace

TEST(PrzedzWiersze, SeveralVehiclesGiveRowsVehicleAfterVehicleAndEqualTheSerialRun)
{
    Fleet f(4);
    // The index is loaded after the Fleet constructor has written the cache; loaded earlier it
    // could not list those days. Both runs use the same index.
    const auto indeks = EV_Odczyt::TIndeksCacheE::Wczytaj(f.reader.folder());
    TObliczeniaPrzedzialow serial, parallel;
    TObliczeniaPrzedzialow::TParametry one, three;
    // Four vehicles on three threads, so at least one thread handles more than one vehicle and the
    // order of finishing need not be that of the jobs. The rows must come out as in the run with
    // one thread.
    one.Watki = 1;
    three.Watki = 3;
    ASSERT_EQ(serial.Oblicz(f.jobs, indeks, f.definitions, {}, f.u, f.names, one), 4);
    ASSERT_EQ(parallel.Oblicz(f.jobs, indeks, f.definitions, {}, f.u, f.names, three), 4);

    // three days, two definitions, one interval of each a day per vehicle
    ASSERT_EQ(serial.Przedzialy.size(), 4u * 3 * 2);
    // Notes an id whenever it differs from the previous row's. Rows of a vehicle that were split
    // in two blocks would make its id appear twice.
    std::vector<std::int32_t> vehicles;
    for (const auto &p : serial.Przedzialy)
        if (vehicles.empty() || vehicles.back() != p->IdPojazdu)
            vehicles.push_back(p->IdPojazdu);
    EXPECT_EQ(vehicles, (std::vector<std::int32_t>{1, 2, 3, 4}))
            << "vehicle 2's morning rows follow all of vehicle 1's afternoon rows";
    for (std::size_t i = 0; i < serial.Przedzialy.size(); ++i) {
        const TRekPrzedzial &a = *serial.Przedzialy[i], &b = *parallel.Przedzialy[i];
        EXPECT_EQ(a.IdPojazdu, b.IdPojazdu);
        EXPECT_EQ(a.NazwaPojazdu, b.NazwaPojazdu);
        EXPECT_EQ(a.ZdarzeniePoczatku->Czas(), b.ZdarzeniePoczatku->Czas());
        EXPECT_EQ(a.ZdarzenieKonca->Czas(), b.ZdarzenieKonca->Czas());
        EXPECT_EQ(a.Numer, b.Numer);
        // Compares the whole summary, so a value that differs between the runs shows even if no
        // other check names it.
        EXPECT_TRUE(a.Podsumowanie == b.Podsumowanie) << i;
    }
    // within a vehicle, time order; the events the rows point to belong to that vehicle
    for (std::size_t i = 1; i < serial.Przedzialy.size(); ++i) {
        const TRekPrzedzial &a = *serial.Przedzialy[i - 1], &b = *serial.Przedzialy[i];
        // Time order holds within a vehicle; at the change to the next one the time may jump back,
        // from afternoon to morning.
        if (a.IdPojazdu == b.IdPojazdu) {
            EXPECT_LE(a.ZdarzeniePoczatku->Czas(), b.ZdarzeniePoczatku->Czas());
        }
        EXPECT_EQ(b.ZdarzeniePoczatku->SN(), 7000 + b.IdPojazdu - 1);
    }
    // the drive of 9 x 7 minutes: its distance and driving time summed by the engine
    const TRekPrzedzial &first = *serial.Przedzialy[0];
    // A fatal check, since the figures below hold for the drive and not for the interval outside
    // the area that starts with it.
    ASSERT_EQ(first.Definicja->NZ, QStringLiteral("Jazda"));
    // The odometer grows by 5000 m at each of the nine driving events. The interval starts at the
    // first of them, whose own step is already included, so eight steps remain: 40000 m.
    EXPECT_EQ(first.Podsumowanie.Dystans(), 8 * 5000)
            << "the odometer from the first drive event to the stop";
    // From the first driving event at 14:07 to the stop at 15:10, nine steps of 7 minutes.
    EXPECT_EQ(Robocze::RoznicaMinut(first.Podsumowanie.CzasJazdy()), 63);
    EXPECT_EQ(first.Podsumowanie.MaxPredkosc(), 50);
}

// The first run takes both definitions and gives 18 rows. The second, limited to one definition,
// must give 9 rows spread over the three vehicles: it replaces the earlier rows instead of adding
// to them and does not shrink to a single vehicle.
TEST(PrzedzWiersze, ARecomputationAfterAChangeCoversEveryVehicleOfTheRun)
{
    Fleet f(3);
    const auto indeks = EV_Odczyt::TIndeksCacheE::Wczytaj(f.reader.folder());
    TObliczeniaPrzedzialow c;
    TObliczeniaPrzedzialow::TParametry p;
    p.Watki = 2;
    c.Oblicz(f.jobs, indeks, f.definitions, {}, f.u, f.names, p);
    ASSERT_EQ(c.Przedzialy.size(), 3u * 3 * 2);
    c.Przelicz(f.jobs, indeks, f.definitions, {{QStringLiteral("Jazda"), true}}, f.u, f.names, p);
    ASSERT_EQ(c.Przedzialy.size(), 3u * 3);
    // Three rows per vehicle in job order, so i / 3 + 1 is the id: rows 0 to 2 belong to vehicle
    // 1, rows 3 to 5 to vehicle 2.
    for (std::size_t i = 0; i < c.Przedzialy.size(); ++i)
        EXPECT_EQ(c.Przedzialy[i]->IdPojazdu, std::int32_t(i / 3 + 1));
}
