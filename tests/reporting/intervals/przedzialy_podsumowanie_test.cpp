// The period summary of the interval rows: the groups of weeks and days, the accumulators with
// their kinds and averages, the lines, the visible columns and the cells.
#include "reporting/intervals/IntervalTestSupport.h"

#include "reporting/intervals/EV_RPrzedz_Podsumowanie.h"

#include <gtest/gtest.h>

using namespace EV_RPrzedz;
using velmo::test::at;
using velmo::test::event;
using Events = std::vector<TRekZdarzenie>;

namespace {

// The column-0 texts of every line.
QStringList headings(const TPodsumowanieOkresow &s)
{
    // Starts at row 1 because row 0 holds the column headings. A definition's line has no text in
    // column 0 and therefore gives an empty string in the list.
    QStringList out;
    for (int r = 1; r < s.LiczbaWierszy(); ++r)
        out << s.TekstKomorkiPodsumowania(0, r).Tekst;
    return out;
}

// Keeps the events and the rows that point to them together. The rows hold raw pointers into the
// event list, so n must be at least the number of add calls: the reserved room keeps push_back
// from moving events that earlier rows refer to.
struct Rows
{
    Events list;
    ListaPrzedzialow rows;
    explicit Rows(std::size_t n) { list.reserve(n); }
    // Adds an interval whose start and end are one and the same event. The returned reference
    // stays valid after further calls, because the row lives on the heap and the list merely holds
    // its pointer.
    TRekPrzedzial &add(const TRekDefPrzedzialu &d, TDateTime start, std::int32_t kind = 2)
    {
        list.push_back(event(start));
        auto p = std::make_unique<TRekPrzedzial>();
        p->Definicja = &d;
        p->ZdarzeniePoczatku = p->ZdarzenieKonca = &list.back();
        p->RodzajPojazdu = kind;
        // Cleared before the tests set single values, so that the fields they leave alone add
        // nothing to the sums.
        EVObliczenia::ZerujPodsumowanie(p->Podsumowanie);
        rows.push_back(std::move(p));
        return *rows.back();
    }
};

// The default options with the three switches that show or hide groups of columns; with all three
// on, the column numbers used in the tests run from 0 to 13.
TRekOpcjePrzedz options(bool time = true, bool distance = true, bool fuel = true)
{
    TRekOpcjePrzedz o;
    EV_RpPrzedzOpcje::OpcjeDomyslne(o);
    o.ustawPrzelacznik(TRekOpcjePrzedz::Czas, time);
    o.ustawPrzelacznik(TRekOpcjePrzedz::LKM, distance);
    o.ustawPrzelacznik(TRekOpcjePrzedz::Pal, fuel);
    return o;
}

} // namespace

// The seven days from 6 to 12 May 2026 cross one Monday, so the period splits into Wednesday to
// Sunday of week 19 and Monday to Tuesday of week 20.
TEST(PrzedzPodsumowanie, AWednesdayToTuesdayGivesTheWholeThenAWeekOfFiveDaysAndOneOfTwo)
{
    TRekDefPrzedzialu jazda;
    jazda.NZ = QStringLiteral("Jazda");
    Rows r(4);
    r.add(jazda, at("2026-05-06 10:00:00")); // Wednesday
    r.add(jazda, at("2026-05-11 09:00:00")); // Monday of the next week
    TPodsumowanieOkresow s;
    s.ObliczPodsumowanieOkresow(r.rows, at("2026-05-06 00:00:00"), at("2026-05-12 00:00:00"));
    s.BudujWierszePodsumowania(options());
    // An empty string stands for a definition's line under its group's heading. The days without
    // an interval, such as 7 May, have a heading and nothing below it.
    EXPECT_EQ(headings(s), (QStringList{"Całość", "", "Tydzień: 19", "", "  Śr 2026-05-06", "",
                                        "  Cw 2026-05-07", "  Pt 2026-05-08", "  So 2026-05-09",
                                        "  Nd 2026-05-10", "Tydzień: 20", "", "  Pn 2026-05-11", "",
                                        "  Wt 2026-05-12"}));
    // a definition line: its name, the count; a week without intervals of it shows no line
    EXPECT_EQ(s.TekstKomorkiPodsumowania(1, 2).Tekst, QStringLiteral("Jazda"));
    EXPECT_EQ(s.TekstKomorkiPodsumowania(2, 2).Tekst, QStringLiteral("2"));
    // The week's bounds are those of the full calendar week, not cut to the period: it starts on
    // Monday 4 May although the period starts on the 6th, and its end is the Monday after, the
    // first day no longer in it.
    EXPECT_EQ(s.Grupy[1]->PierwszyDzien, std::int32_t(at("2026-05-04 00:00:00")));
    EXPECT_EQ(s.Grupy[1]->KoniecDnia, std::int32_t(at("2026-05-11 00:00:00")));
    // Both intervals share one definition, and sums are kept per definition, so a single
    // accumulator is enough.
    EXPECT_EQ(s.Grupy[1]->Sumy.size(), 1u);
}

// 1 January 2021 is a Friday and by ISO numbering belongs to week 53 of 2020, whose Monday is 28
// December. Week 1 starts on 4 January, so week numbers must not be taken from the calendar year
// of the day.
TEST(PrzedzPodsumowanie, TheFirstOfJanuaryInTheLastWeekOfTheYearBefore)
{
    TPodsumowanieOkresow s;
    // With no rows the groups are still built from the period alone, so the headings appear
    // without definition lines.
    s.ObliczPodsumowanieOkresow({}, at("2021-01-01 00:00:00"), at("2021-01-04 00:00:00"));
    s.BudujWierszePodsumowania(options());
    ASSERT_GE(s.Grupy.size(), 2u);
    EXPECT_EQ(s.Grupy[1]->Tydzien, 53);
    EXPECT_EQ(s.Grupy[1]->PierwszyDzien, std::int32_t(at("2020-12-28 00:00:00")));
    EXPECT_EQ(headings(s),
              (QStringList{"Całość", "Tydzień: 53", "  Pt 2021-01-01", "  So 2021-01-02",
                           "  Nd 2021-01-03", "Tydzień: 1", "  Pn 2021-01-04"}));
}

// Consumption is averaged per hour for kind 14 and per 100 km for kind 2. A sum over both has no
// common unit, so its averages stay blank while the plain total of litres is still shown.
TEST(PrzedzPodsumowanie, MixedVehicleKindsLeaveTheAveragesEmpty)
{
    TRekDefPrzedzialu d;
    Rows r(2);
    TRekPrzedzial &a = r.add(d, at("2026-05-06 10:00:00"), 14);
    a.Podsumowanie.UstawDystans(100000);
    a.Podsumowanie.UstawZuzyciePoziom(30);
    a.Podsumowanie.UstawCzasJazdy(1.0 / 24);
    TRekPrzedzial &b = r.add(d, at("2026-05-06 12:00:00"), 2);
    b.Podsumowanie.UstawDystans(100000);
    b.Podsumowanie.UstawZuzyciePoziom(10);
    TPodsumowanieOkresow s;
    s.ObliczPodsumowanieOkresow(r.rows, at("2026-05-06 00:00:00"), at("2026-05-06 00:00:00"));
    s.BudujWierszePodsumowania(options());
    // -2 marks an accumulator that has taken in intervals of different vehicle kinds.
    ASSERT_EQ(s.Grupy[0]->Sumy[0]->RodzajPojazdu, -2);
    // 30 and 10 litres add up to 40; columns 9 and 11 are the two average consumptions.
    EXPECT_EQ(s.TekstKomorkiPodsumowania(8, 2).Tekst, QStringLiteral("40.0L"));
    EXPECT_EQ(s.TekstKomorkiPodsumowania(9, 2).Tekst, QString());
    EXPECT_EQ(s.TekstKomorkiPodsumowania(11, 2).Tekst, QString());
}

// The first case is 500 km in 300 minutes, or 5 hours: 100 km/h, and 150 litres over 500 km make
// 30 per 100 km. The machine of kind 14 uses 30 litres in 2 hours, so 15 per hour, whatever its
// distance. Zero distance and time must give zeros and not a failed division.
TEST(PrzedzPodsumowanie, AveragesPerHourForMachinesPer100KmOtherwise)
{
    struct Case
    {
        std::int32_t kind;
        std::int32_t metres;
        double driveMinutes;
        double litres;
        QString speed, consumption;
    };
    const std::vector<Case> cases = {
            {2, 500000, 300, 150, "100km/h", "30.0L/100km"},
            {2, 2000000, 1500, 500, "79km/h", "25.0L/100km"},
            {14, 60000, 120, 30, "30km/h", "15.0L/h"},
            {2, 0, 0, 5, "0km/h", "0.0L/100km"},
    };
    for (const Case &c : cases) {
        TRekDefPrzedzialu d;
        Rows r(1);
        TRekPrzedzial &p = r.add(d, at("2026-05-06 10:00:00"), c.kind);
        p.Podsumowanie.UstawDystans(c.metres);
        // Times are fractions of a day, so minutes are divided by 1440: 300 minutes become about
        // 0.2083.
        p.Podsumowanie.UstawCzasJazdy(c.driveMinutes / 1440);
        p.Podsumowanie.UstawZuzyciePoziom(c.litres);
        TPodsumowanieOkresow s;
        s.ObliczPodsumowanieOkresow(r.rows, at("2026-05-06 00:00:00"), at("2026-05-06 00:00:00"));
        s.BudujWierszePodsumowania(options());
        EXPECT_EQ(s.TekstKomorkiPodsumowania(6, 2).Tekst, c.speed) << c.metres;
        EXPECT_EQ(s.TekstKomorkiPodsumowania(9, 2).Tekst, c.consumption) << c.metres;
    }
}

// The time switch governs two columns, the distance switch one and the fuel switch six. The two
// speed columns stay in both cases, even with time and distance off.
TEST(PrzedzPodsumowanie, VisibleColumnsFollowTheOptions)
{
    struct Case
    {
        bool time, distance, fuel;
        QStringList headings;
    };
    const std::vector<Case> cases = {
            {true,
             true,
             false,
             {"Okres", "Nazwa", "Ilość", "Czas", "Jazda", "Dystans", "V śred.", "V max"}},
            {false,
             false,
             true,
             {"Okres", "Nazwa", "Ilość", "V śred.", "V max", "Zużycie", "Zużycie śred.",
              "Zużycie (can)", "Zużycie śred (can)", "Zatankowano", "Ubyło"}},
    };
    for (const Case &c : cases) {
        TPodsumowanieOkresow s;
        s.ObliczPodsumowanieOkresow({}, at("2026-05-06 00:00:00"), at("2026-05-06 00:00:00"));
        s.BudujWierszePodsumowania(options(c.time, c.distance, c.fuel));
        QStringList h;
        // Column numbers count the visible columns, so a hidden one shifts those after it to the
        // left.
        for (int col = 0; col < s.LiczbaKolumn(); ++col)
            h << s.TekstKomorkiPodsumowania(col, 0).Tekst;
        EXPECT_EQ(h, c.headings);
    }
}

// Colours come from three places: the heading row has its own pair, column 0 takes the colour of
// the group, and the other cells of a definition's line take the definition's fill KT and font KN.
TEST(PrzedzPodsumowanie, CellColoursByGroupDefinitionAndWeekday)
{
    TRekDefPrzedzialu d;
    d.KT = std::int32_t(velmo::kolorRGB(1, 2, 3));
    d.KN = std::int32_t(velmo::kolorRGB(4, 5, 6));
    Rows r(1);
    r.add(d, at("2026-05-10 10:00:00")); // Sunday
    TPodsumowanieOkresow s;
    s.ObliczPodsumowanieOkresow(r.rows, at("2026-05-09 00:00:00"), at("2026-05-10 00:00:00"));
    s.BudujWierszePodsumowania(options());
    // header row, whole period, its sums, week, its sums, Saturday, Sunday, its sums
    EXPECT_EQ(s.TekstKomorkiPodsumowania(3, 0).Tlo, velmo::kolorRGB(242, 0, 71));
    EXPECT_EQ(s.TekstKomorkiPodsumowania(3, 0).Czcionka, velmo::kolorRGB(255, 255, 255));
    EXPECT_EQ(s.TekstKomorkiPodsumowania(0, 1).Tlo, velmo::kolorRGB(255, 254, 253));
    // Column 0 of a sums line keeps the colour of the group above it, while column 1 of the same
    // line already has the definition's.
    EXPECT_EQ(s.TekstKomorkiPodsumowania(0, 2).Tlo, velmo::kolorRGB(255, 254, 253));
    EXPECT_EQ(s.TekstKomorkiPodsumowania(1, 2).Tlo, velmo::kolorRGB(1, 2, 3));
    EXPECT_EQ(s.TekstKomorkiPodsumowania(1, 2).Czcionka, velmo::kolorRGB(4, 5, 6));
    EXPECT_EQ(s.TekstKomorkiPodsumowania(0, 4).Tlo, velmo::kolorRGB(240, 246, 235));
    EXPECT_EQ(s.TekstKomorkiPodsumowania(0, 5).Tlo, velmo::kolorRGB(240, 236, 225));
    // Sunday has a colour of its own, different from Saturday's in row 5.
    EXPECT_EQ(s.TekstKomorkiPodsumowania(0, 6).Tlo, velmo::kolorRGB(255, 234, 232));
    // A row past the end gives a plain white cell, but a column past the end throws; callers that
    // may pass a wrong column have to catch it.
    EXPECT_EQ(s.TekstKomorkiPodsumowania(0, 99).Tlo, velmo::kolorRGB(255, 255, 255));
    EXPECT_THROW(s.TekstKomorkiPodsumowania(99, 1), std::out_of_range);
}

// Kolejnosc lists column numbers in display order. The first argument is the position taken out
// and the second the position the column has afterwards: moving 4 to 1 turns 0 1 2 3 4 into 0 4 1
// 2 3.
TEST(PrzedzPodsumowanie, AMovedColumnKeepsTheOthersInOrder)
{
    TPodsumowanieOkresow s;
    s.Kolejnosc = {0, 1, 2, 3, 4};
    s.PrzesunKolumne(4, 1);
    EXPECT_EQ(s.Kolejnosc, (std::vector<int>{0, 4, 1, 2, 3}));
    // A move to the right: the first entry ends up last and the others close up by one place.
    s.PrzesunKolumne(0, 4);
    EXPECT_EQ(s.Kolejnosc, (std::vector<int>{4, 1, 2, 3, 0}));
}
