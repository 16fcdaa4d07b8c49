// The five conversions of the generator's lists into the grids' records, as the grids show them:
// a break row, "Jazda" without the business/private distinction, the distance of counter 2, the
// titles of the summary and group rows, and an unknown value number.
#include "core/RoboczeDaty.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "support/TestSupport.h"
#include "tacho/CzasPracy_ZrodlaDanych.h"
#include "tacho/WT_ReportGenerator.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

// Without a time the result is midnight, which is the form the tests use for a record's Day.
TDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return velmo::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

// Expected texts hold Polish letters, as in "Tydzień". They are decoded as UTF-8, because reading
// them as Latin-1 would turn each such letter into two characters.
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

QString shown(const CzasPracy_ZrodlaDanych::TWT_DataSourceBase &m, int row, int numer)
{
    const int col = m.columnOf(numer);
    return col < 0 ? QStringLiteral("<none>") : m.data(m.index(row, col)).toString();
}

TEST(WtOknoKonwersje, DetailRowsOfEachKind)
{
    // Declared first, so the folder outlives the generator and the model that are created after
    // it.
    velmo::test::TempProgramFolder dir;
    TWT_ReportGeneratorEV g;
    TWT_IntervalRecord jazda;
    jazda.Rodzaj = 2;
    // The times are chosen for the duration text: 06:13 to 09:00 is shown as "2h47m0s".
    jazda.Poczatek = at(2026, 3, 3, 6, 13);
    jazda.Koniec = at(2026, 3, 3, 9, 0);
    jazda.SN = 11;
    jazda.NazwaPojazdu = QStringLiteral("WX 1234A");
    jazda.Kraj = 0;
    // The three counters give different kilometres, 150, 152 and 149, so the text "152 km" proves
    // that the middle one is used. It also shows that metres are cut and not rounded, since 152999
    // would round to 153.
    jazda.Dystans = {150400, 152999, 149000};
    jazda.VMax = 88;
    jazda.Zuzycie = 40.04;
    TWT_IntervalRecord przerwa
            = TWT_IntervalRecord::Przerwa(at(2026, 3, 3, 9, 0), at(2026, 3, 3, 9, 45), 12);
    // The copy changes only the kind and the country flag, so a difference from row 0 comes from
    // one of these two: flag 0 reads "Zagranica", flag 1 "Kraj".
    TWT_IntervalRecord prywatna = jazda;
    prywatna.Rodzaj = 3;
    prywatna.Kraj = 1;
    TWT_IntervalRecord praca = jazda;
    praca.Rodzaj = 6;
    g.Intervals = {jazda, przerwa, prywatna, praca};
    TWTDetails_DataSource m;
    // The fill writes into the model's own list, and DataChanged follows before the model is read.
    // The order of g.Intervals is the order of the rows: drive, break, private drive, work.
    g.FillDetails(m.Records());
    m.DataChanged();
    ASSERT_EQ(m.rowCount(), 4);
    struct
    {
        int row, numer;
        const char *text;
    } cases[] = {
            {0, 2, "Jazda"},      {0, 1, "WX 1234A"}, {0, 7, "152 km"},  {0, 8, "Zagranica"},
            {0, 3, "2026-03-03"}, {0, 6, "2h47m0s"},  {0, 9, "88 km/h"}, {0, 14, "40.0 L"},
            {1, 2, "Przerwa"},    {1, 1, ""},         {1, 7, "0 km"},    {1, 8, ""},
            {1, 9, ""},           {1, 14, ""},        {1, 6, "0h45m0s"}, {2, 2, "Jazda prywatna"},
            {2, 8, "Kraj"},       {3, 2, "Praca"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shown(m, c.row, c.numer), u8(c.text)) << c.row << "/" << c.numer;
    // The break was made with 12 as its third argument, yet its record carries no vehicle serial.
    EXPECT_EQ(m.Record(1).VehicleSerial, 0);
    // Number 22 is used by the summary source for its title, so it is a real number elsewhere and
    // still gives an invalid value here.
    EXPECT_FALSE(m.rawValue(0, 22).isValid()) << "a number the source does not know";
}

// The business/private switch is read once for a whole list: each fill, and each record made
// on its own, follows the options as they are at that moment.
TEST(WtBenchSzczegoly, TheDistinctionFollowsTheOptionsOfEachFill)
{
    velmo::test::TempProgramFolder dir;
    velmo::WorkingTimeReportOptions opcje;
    TWT_ReportGeneratorEV g;
    // The generator gets a pointer, so later changes to opcje reach it without another call. The
    // options are declared before the generator and therefore outlive it.
    g.WorkingTimeOptions = &opcje;
    TWT_IntervalRecord jazda;
    jazda.Rodzaj = 2;
    jazda.Poczatek = at(2026, 3, 3, 6, 0);
    jazda.Koniec = at(2026, 3, 3, 7, 0);
    // A drive stands on each side of the break, to check that a record without the distinction in
    // between does not disturb the one that follows.
    g.Intervals
            = {jazda, TWT_IntervalRecord::Przerwa(jazda.Koniec, at(2026, 3, 3, 8, 0), 12), jazda};
    // The switch goes on, off and on again with the same generator, so a value kept from an
    // earlier fill would fail in the second or third round.
    const struct
    {
        bool rozroznia;
        const char *jazda;
    } kolejne[] = {{true, "Jazda służbowa"}, {false, "Jazda"}, {true, "Jazda służbowa"}};
    for (const auto &k : kolejne) {
        opcje.Rekord.ustawPrzelacznik(TRekOpcjeRTar::We4SluzbPryw, k.rozroznia);
        std::vector<TWT_DetailRecord> l;
        g.FillDetails(l);
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(l[0].Activity, u8(k.jazda)) << k.rozroznia;
        EXPECT_EQ(l[1].Activity, u8("Przerwa")) << k.rozroznia;
        EXPECT_EQ(l[2].Activity, u8(k.jazda)) << k.rozroznia;
        // a record made outside a fill reads the options again
        opcje.Rekord.ustawPrzelacznik(TRekOpcjeRTar::We4SluzbPryw, !k.rozroznia);
        // The switch has just been reversed, so the expected text is the opposite of the one in
        // the list: after a fill with "Jazda służbowa" the single record says "Jazda".
        EXPECT_EQ(g.MakeDetailRecord(jazda).Activity, u8(k.rozroznia ? "Jazda" : "Jazda służbowa"))
                << k.rozroznia;
    }
}

TEST(WtOknoKonwersje, SummaryAndGroupTitles)
{
    velmo::test::TempProgramFolder dir;
    TWT_ReportGeneratorEV g;
    TWT_SummaryRow dzien, tydzien, okres, pojazd;
    dzien.Rodzaj = 1;
    dzien.Data = at(2026, 3, 3, 6, 13);
    // Counter 2 holds 999 m and is shown as "0 km". The other two hold 1000 m and would give "1
    // km", so reading the wrong counter fails.
    dzien.Dystans = {1000, 999, 1000};
    // The home share has its own distances and time. 152999 m and 2/24 of a day are joined into
    // one text, "152 km/2h0m0s".
    dzien.Kraj.Dystans = {0, 152999, 0};
    dzien.Kraj.Czas = 2.0 / 24;
    tydzien.Rodzaj = 2;
    tydzien.NumerTygodnia = 23;
    okres.Rodzaj = 3;
    pojazd.Rodzaj = 4;
    pojazd.NazwaPojazdu = QStringLiteral("WX 1234A");
    g.Summaries = {dzien, tydzien, okres, pojazd};
    TWTSummary_DataSource s;
    g.FillSummary(s.Records());
    s.DataChanged();
    // The title depends on the row's kind: the date for a day, the number for a week, a fixed word
    // for the period and the vehicle's name for a vehicle.
    const char *titles[] = {"2026-03-03", "Tydzień 23", "Podsumowanie", "WX 1234A"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(shown(s, i, 22), u8(titles[i])) << i;
    EXPECT_EQ(shown(s, 0, 8), u8("0 km")) << "counter 2";
    EXPECT_EQ(shown(s, 0, 11), u8("152 km/2h0m0s"));

    TWT_MultiSummaryRecord d, t, brak;
    d.Kind = 1;
    d.DayDate = at(2026, 3, 3);
    t.Kind = 2;
    t.WeekNumber = 23;
    brak.Kind = 5;
    brak.WeekNumber = -1;
    // One row of each kind goes through the same fill. The row without data shows its fixed text,
    // and its week number -1 must not appear in the title.
    g.GroupRows = {d, t, brak};
    TWTMultiSummary_DataSource gr;
    g.FillMultiSummary(gr.Records());
    gr.DataChanged();
    const char *grupowe[] = {"2026-03-03", "Tydzień 23", "Brak jazd w tym okresie"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shown(gr, i, 13), u8(grupowe[i])) << i;
}

// The titles are written straight into their strings: each equals the general formatting
// ("Tydzień %1" by QString::arg, the date by Robocze::DataTekst) at the edges of the numbers and of
// the dates a date text shows (0 and a value beyond the shown years take the long way).
TEST(WtBenchTytuly, TitlesEqualTheGeneralFormatting)
{
    velmo::test::TempProgramFolder dir;
    TWT_ReportGeneratorEV g;
    // The values sit where the number of digits changes, as between 9 and 10, and at the sign.
    // INT32_MIN matters for code that writes digits by hand, because its positive counterpart does
    // not fit in 32 bits.
    const std::int32_t tygodnie[] = {0, 1, 9, 10, 23, 53, 100, -1, -53, INT32_MAX, INT32_MIN};
    for (const std::int32_t n : tygodnie) {
        const QString oczekiwany = QStringLiteral("Tydzień %1").arg(n);
        TWT_SummaryRow w;
        w.Rodzaj = 2;
        w.NumerTygodnia = n;
        EXPECT_EQ(g.MakeSummaryRecord(w).Title, oczekiwany) << n;
        TWT_MultiSummaryRecord m;
        m.Kind = TWT_MultiSummaryRecord::Week;
        m.WeekNumber = n;
        EXPECT_EQ(g.MakeMultiSummaryRecord(m).Title, oczekiwany) << n;
    }
    // The list mixes whole and fractional days on both sides of zero. 1e-6 of a day is about 0.09
    // s and 1.2e-5 is about 1.04 s. For -1.5, rounding down gives -2 while cutting the fraction
    // gives -1, so the two ways of finding the day part there.
    const TDateTime dni[] = {0,
                             1e-6,
                             1.2e-5,
                             at(1900, 1, 1),
                             at(2026, 3, 3, 6, 13),
                             at(2026, 12, 31, 23, 59, 59),
                             999998.5,
                             999999.0,
                             1000000.5,
                             2958465.0,
                             -1.5};
    for (const TDateTime t : dni) {
        // The expected text comes from the general function itself, so the test fixes equality
        // with it for both record makers and not a particular spelling.
        const QString oczekiwany = QString::fromLatin1(Robocze::DataTekst(t));
        TWT_SummaryRow d;
        d.Rodzaj = 1;
        d.Data = t;
        EXPECT_EQ(g.MakeSummaryRecord(d).Title, oczekiwany) << t;
        TWT_MultiSummaryRecord m;
        m.Kind = TWT_MultiSummaryRecord::Day;
        m.DayDate = t;
        EXPECT_EQ(g.MakeMultiSummaryRecord(m).Title, oczekiwany) << t;
    }
}

// A break's record carries its times and "Przerwa" only, whatever figures the interval holds; the
// other kinds carry every figure.
TEST(WtBenchSzczegoly, ABreakRecordHoldsNoFigures)
{
    velmo::test::TempProgramFolder dir;
    TWT_ReportGeneratorEV g;
    // Each figure gets a value other than zero, so that anything carried over into the break's
    // record breaks the comparison.
    TWT_IntervalRecord r;
    r.Poczatek = at(2026, 3, 3, 9, 0);
    r.Koniec = at(2026, 3, 3, 9, 45);
    r.SN = 11;
    r.NazwaPojazdu = QStringLiteral("WX 1234A");
    r.Kraj = 1;
    r.Dystans = {100, 200, 300};
    r.VMax = 88;
    r.VSrednia = 60;
    r.IlPrzekrV = 2;
    r.PaliwoPocz = 300;
    r.PaliwoKon = 280;
    r.Zuzycie = 20;
    r.Tankowanie = 5;
    r.Ubytek = 1;
    r.SrednieZuzycie = 30;
    r.LicznikCanPocz = 1000;
    r.LicznikCanKon = 1020;
    r.ZuzycieCan = 20.5;
    r.SrednieZuzycieCan = 31;
    r.ObrotyMax = 2100;
    r.IlPrzekrObr = 3;
    r.Rodzaj = 1;
    // Members that are not named here keep their defaults, so comparing whole records also proves
    // that the other fields stayed empty. Day is the midnight of the start.
    const TWT_DetailRecord przerwa{.Activity = QStringLiteral("Przerwa"),
                                   .Day = at(2026, 3, 3),
                                   .Start = r.Poczatek,
                                   .End = r.Koniec,
                                   .Duration = r.Koniec - r.Poczatek};
    EXPECT_EQ(g.MakeDetailRecord(r), przerwa);
    // Only the kind changes, so the figures missing from the break were left out because of the
    // kind and not because the interval lacked them.
    r.Rodzaj = 6;
    // Distance is the middle one of 100, 200 and 300. CanFuelUsed is the interval's own 20.5, not
    // the difference 1020 - 1000 = 20, so the conversion copies it and does not compute it again.
    const TWT_DetailRecord praca{.VehicleSerial = 11,
                                 .VehicleName = QStringLiteral("WX 1234A"),
                                 .Activity = QStringLiteral("Praca"),
                                 .Day = at(2026, 3, 3),
                                 .Start = r.Poczatek,
                                 .End = r.Koniec,
                                 .Duration = r.Koniec - r.Poczatek,
                                 .Distance = 200,
                                 .HomeAbroad = QStringLiteral("Kraj"),
                                 .MaxSpeed = 88,
                                 .AverageSpeed = 60,
                                 .SpeedEvents = 2,
                                 .FuelStart = 300,
                                 .FuelEnd = 280,
                                 .FuelUsed = 20,
                                 .Refuelled = 5,
                                 .FuelLost = 1,
                                 .AverageFuelUse = 30,
                                 .CanFuelStart = 1000,
                                 .CanFuelEnd = 1020,
                                 .CanFuelUsed = 20.5,
                                 .CanAverage = 31,
                                 .MaxEngineSpeed = 2100,
                                 .EngineSpeedEvents = 3};
    EXPECT_EQ(g.MakeDetailRecord(r), praca);
}

TEST(WtOknoKonwersje, LimitsAndViolations)
{
    velmo::test::TempProgramFolder dir;
    TWT_ReportGeneratorEV g;
    TLimitSummaryRecord l;
    l.Kind = 2;
    l.Date = at(2026, 3, 3);
    l.Start = at(2026, 3, 3, 6, 0);
    l.End = at(2026, 3, 3, 15, 0);
    // The duration is a ready text and is shown as it stands. It agrees with the 06:00 to 15:00
    // set above.
    l.DurationText = QStringLiteral("9h0m0s");
    l.Name = u8("Dzienny czas jazdy");
    l.Status = QStringLiteral("OK");
    g.Limits = {l};
    TViolationRecord v;
    v.DriverId = 30;
    v.DriverName = QStringLiteral("Kowalski Jan");
    v.Time = at(2026, 3, 3, 11, 0);
    v.Description = QStringLiteral("Zbyt dlugi czas jazdy");
    // The difference is a prepared text too and lands in number 2, while the numeric fine and its
    // text have separate numbers, 4 and 3.
    v.Difference = QStringLiteral("Za długo o 0h20m0s");
    v.Kind = 2;
    v.Fine = 250;
    v.FineText = QStringLiteral("art. 7");
    g.Violations = {v};
    TWTLimit_DataSource lm;
    g.FillLimits(lm.Records());
    lm.DataChanged();
    EXPECT_EQ(shown(lm, 0, 5), u8("OK")) << "the description is the status";
    EXPECT_EQ(shown(lm, 0, 4), u8("9h0m0s"));
    // The kind is read as a raw value because the check is on the number itself, not on a
    // displayed text.
    EXPECT_EQ(lm.rawValue(0, 6).toInt(), 2);
    TWTLimitErr_DataSource wm(true);
    g.FillLimitErrors(wm.Records());
    wm.DataChanged();
    EXPECT_EQ(shown(wm, 0, 0), u8("2026-03-03"));
    EXPECT_EQ(shown(wm, 0, 2), u8("Za długo o 0h20m0s"));
    EXPECT_EQ(shown(wm, 0, 3), u8("art. 7"));
    EXPECT_EQ(shown(wm, 0, 4), u8("250"));
    EXPECT_EQ(shown(wm, 0, 5), u8("Kowalski Jan"));
    EXPECT_EQ(wm.Record(0).ViolationKind, 2);
}

} // namespace
