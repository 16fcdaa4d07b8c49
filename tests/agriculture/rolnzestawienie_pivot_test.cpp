// The fields-and-machines summary's pivot: the 30 fields with their layout names and formats,
// the cell texts with the unit and separator options, and the own totals at every level.
#include "agriculture/Qarn_EV_RolnZestawieniePivot.h"
#include "reporting/pivot/PivotEngine.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace velmo::pivot;
namespace Z = Qarn_EV_RolnZestawieniePivot;

namespace {

// Sets only what tells the tests' rows apart: vehicle, field and the vehicle's fuel over the whole
// period, with the same amount for both the plain and the CAN figure. The implement and driver are
// fixed, and everything else keeps the record's defaults until a test sets it.
TRekPokryciePol rzpWiersz(const char *pojazd, const char *pole, double calkowite)
{
    TRekPokryciePol w;
    w.Pojazd = QString::fromUtf8(pojazd);
    w.Przyrzad = QStringLiteral("Pług");
    w.Obszar = QString::fromUtf8(pole);
    w.Kierowca = QStringLiteral("Brak kierowcy");
    w.Calkowite = calkowite;
    w.CalkowiteCAN = calkowite;
    return w;
}

// The pivot over the rows with the given row fields and data fields.
struct RzpPivot
{
    // Declared before the engine, which is handed the addresses of this source and of the options.
    // Members are destroyed in reverse order, so the engine goes first.
    TMaszynyRoln_DataSource zrodlo;
    Z::Wyswietlanie wys;
    PivotEngine e;
    RzpPivot(const std::vector<TRekPokryciePol> &wiersze, std::vector<int> rows,
             std::vector<int> data)
    {
        for (const auto &w : wiersze)
            zrodlo.Dodaj(w);
        Z::UtworzPola(e, &wys);
        // Takes every field out of the layout first, so that a pivot consists of just the row and
        // data fields its test lists.
        for (int i = 0; i < e.fieldCount(); ++i)
            e.setFieldVisible(i, false);
        // The index in the list becomes the place in the area: rows[0] is the outermost level, and
        // swapping two entries changes which totals are formed.
        for (size_t i = 0; i < rows.size(); ++i)
            e.moveField(rows[i], Area::Row, int(i));
        for (size_t i = 0; i < data.size(); ++i)
            e.moveField(data[i], Area::Data, int(i));
        e.setSource(&zrodlo);
        // The values are made here, after the layout and the source are set, so a test can read
        // cells as soon as the object exists.
        e.build();
    }
    // The row node of a path of group texts ({} for the grand total).
    int node(const QStringList &path) const
    {
        // Node 0 is the root of the row axis, so an empty path returns the grand total without
        // entering the loop.
        int n = 0;
        for (const QString &t : path) {
            // Only the children of the node reached so far are searched, so "Pole 1" under vehicle
            // A is not confused with "Pole 1" under B.
            int found = -1;
            for (int c : e.node(Axis::Row, n).children)
                if (e.nodeValue(Axis::Row, c).text == t)
                    found = c;
            // A missing step ends the search with -1 rather than the last node found, so a wrong
            // path is not taken for a total of a higher level.
            if (found < 0)
                return -1;
            n = found;
        }
        return n;
    }
    CellValue v(const QStringList &path, int field) const { return e.value(node(path), 0, field); }
};

} // namespace

TEST(FarmSummaryPivot, FieldsCaptionsLayoutNamesAndFormats)
{
    PivotEngine e;
    Z::UtworzPola(e, nullptr);
    // Stops the test on a wrong count, because the loop below reads fields by their numbers.
    ASSERT_EQ(e.fieldCount(), 30);
    struct Case
    {
        int pole;
        const char *caption, *name, *format;
    };
    // The caption is what the column shows, the name is the key for saved layouts, and the two may
    // differ: "Przyrząd" has the name "Wejście". The quoted part of a format is literal text, so
    // 0.00" ha" shows 2 as "2.00 ha".
    const Case cases[] = {
            {Z::PojazdField, "Pojazd", "Pojazd", "0.00"},
            {Z::WejscieField, "Przyrząd", "Wejście", ""},
            {Z::ObszarField, "Obszar", "Obszar", "0.00\" ha\""},
            {Z::WjazdField, "Wjazd", "Wjazd", ""},
            {Z::StanLicznikaField, "Stan licznika", "Stan licznika", "0.00\" km\""},
            {Z::ZuzyciePaliwaCANField, "Zużycie w obsz.(can)", "Zużycie paliwa (can)",
             "0.00\" L\""},
            {Z::SpalanieCANna1HaField, "Zużycie (can) na 1 ha", "Spalanie (can) na 1 ha",
             "0.00\" L\""},
            {Z::PowierzchniaObszaruBezWyklField, "Pow. obszaru (bez wykl.)",
             "Powierzchnia pracy (bez wykl.)", "0.00\" ha\""},
            {Z::PowierzchniaObszaruZWyklField, "Pow. obszaru (z wykl.)",
             "Powierzchnia pracy (z wykl.)", "0.00\" ha\""},
            {Z::PowierzchniaSzerPrzyrzField, "Pow. (szer. przyrz..)",
             "Powierzchnia (szer. przyrz..)", "0.00\" ha\""},
            {Z::PrWykonaniaZWyklField, "% wykonania (z wykl.)", "% wykonania (z wykl.)",
             "0.00\" %\""},
            {Z::MotogodzinyField, "Motogodziny", "Motogodziny", "0.00"},
            {Z::KierowcaField, "Kierowca", "Kierowca", ""},
            {Z::ZuzyciePaliwaField, "Zużycie w obsz.", "Zużycie paliwa", "0.00\" L\""},
            {Z::KosztPaliwaPozaField, "Koszt paliwa poza obsz.", "Koszt paliwa poza obsz.",
             "0.00\" PLN\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        const PivotField &f = e.field(c.pole);
        EXPECT_EQ(f.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(f.name(), QString::fromUtf8(c.name));
        EXPECT_EQ(f.displayFormat, QString::fromUtf8(c.format));
        // The lookup goes by the layout name, not the caption, and has to lead back to the same
        // field number.
        EXPECT_EQ(e.fieldByName(QString::fromUtf8(c.name)), c.pole);
    }
    // units off: the four units go, " PLN" stays
    Z::UstawFormaty(e, true);
    EXPECT_EQ(e.field(Z::DystansField).displayFormat, QStringLiteral("0.00"));
    EXPECT_EQ(e.field(Z::PrWykonaniaZWyklField).displayFormat, QStringLiteral("0.00"));
    EXPECT_EQ(e.field(Z::KosztPaliwaField).displayFormat, QStringLiteral("0.00\" PLN\""));
}

TEST(FarmSummaryPivot, CellTextsWithUnitsAndSeparator)
{
    struct Case
    {
        int pole;
        double v;
        // The order matters, as both flags are passed on by position: "bez" drops the unit,
        // "przecinek" puts a comma in place of the point.
        bool bez, przecinek;
        const char *text;
    };
    // 3.456 gives "3.46 PLN" even with units off, since the currency is not one of the units
    // dropped. 87.125 is exact in binary, so "87,13" shows that a half rounds up here and not to
    // the even digit. Times are fractions of a day: 1/24 + 5/1440 is 65 minutes, written "1h:5m"
    // without padding.
    const Case cases[] = {
            {Z::DystansField, 12.5, false, false, "12.50 km"},
            {Z::DystansField, 12.5, false, true, "12,50 km"},
            {Z::DystansField, 12.5, true, true, "12,50"},
            {Z::KosztPaliwaField, 3.456, true, false, "3.46 PLN"},
            {Z::KosztPaliwaCANPozaField, 0, true, true, "0,00 PLN"},
            {Z::PrWykonaniaZWyklField, 40, false, false, "40.00 %"},
            {Z::EfektywnoscField, 87.125, false, true, "87,13 %"},
            {Z::ZuzyciePaliwaField, 7, true, false, "7.00"},
            {Z::MotogodzinyField, 1.5, false, false, "1.50"},
            {Z::CzasField, 1.0 / 24 + 5.0 / 1440, false, false, "1h:5m"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Z::FormatujWartosc(c.pole, c.v, QStringLiteral("x"), {c.bez, c.przecinek}),
                  QString::fromUtf8(c.text));
    }
    // an empty value keeps the pivot's text
    EXPECT_EQ(Z::FormatujWartosc(Z::DystansField, std::nullopt, QStringLiteral("x"), {}),
              QStringLiteral("x"));

    // through the pivot: "Stan licznika" keeps its point while the distance takes the comma
    TRekPokryciePol w = rzpWiersz("C-360", "Pole A", 10);
    w.Dyst = 12.5;
    w.StanLicznika = 1234.5;
    RzpPivot p({w}, {Z::PojazdField}, {Z::DystansField, Z::StanLicznikaField});
    // The option is changed after the build and the texts are then set again with it. No second
    // build is needed, because the separator affects the texts and not the totals.
    p.wys.przecinek = true;
    Z::UstawTeksty(p.e, &p.wys);
    const int n = p.node({QStringLiteral("C-360")});
    EXPECT_EQ(p.e.text(n, 0, Z::DystansField), QStringLiteral("12,50 km"));
    EXPECT_EQ(p.e.text(n, 0, Z::StanLicznikaField), QStringLiteral("1234.50 km"));
}

TEST(FarmSummaryPivot, PerCentTotalsRoundEachAdditionAndStopAt100)
{
    struct Case
    {
        std::vector<double> values;
        double total;
    };
    // The running total is rounded after each addition: 20.4 becomes 20, then 50.4 becomes 50,
    // where rounding once at the end would give 51. Likewise 33.3 three times runs 33, 66, 99.
    // Halves go to the even number (0.5 to 0, 1.5 to 2), and 40 + 70.2 is cut to 100.
    const Case cases[] = {
            {{40.4, 70.2}, 100}, {{20.4, 30.4}, 50}, {{0.5}, 0}, {{1.5}, 2}, {{33.3, 33.3, 33.3}, 99},
    };
    for (const Case &c : cases) {
        std::vector<TRekPokryciePol> rows;
        for (double v : c.values) {
            TRekPokryciePol w = rzpWiersz("C-360", "Pole A", 10);
            // Both percentages get the same values, so one can be checked at the vehicle and the
            // other at the grand total against one expected number.
            w.PrZWykl = v;
            w.PrBezWykl = v;
            rows.push_back(w);
        }
        RzpPivot p(rows, {Z::PojazdField},
                   {Z::PrWykonaniaZWyklField, Z::PrWykonaniaBezWyklField});
        EXPECT_EQ(p.v({QStringLiteral("C-360")}, Z::PrWykonaniaZWyklField), c.total);
        EXPECT_EQ(p.v({}, Z::PrWykonaniaBezWyklField), c.total);
    }
}

// Three stays on "Pole A" and one on "Pole B" give 12.5 + 4 = 16.5 ha gross and 11 + 3 = 14 ha
// net, not 41.5 and 36. The field is not a row level here, so repeated stays have to be recognised
// from the data itself.
TEST(FarmSummaryPivot, FieldAreaCountsEachFieldOnce)
{
    std::vector<TRekPokryciePol> rows;
    for (int i = 0; i < 3; ++i) {
        TRekPokryciePol w = rzpWiersz("C-360", "Pole A", 10);
        w.PowBrutto = 12.5;
        w.PowNetto = 11;
        rows.push_back(w);
    }
    TRekPokryciePol b = rzpWiersz("C-360", "Pole B", 10);
    b.PowBrutto = 4;
    b.PowNetto = 3;
    rows.push_back(b);
    RzpPivot p(rows, {Z::PojazdField},
               {Z::PowierzchniaObszaruBezWyklField, Z::PowierzchniaObszaruZWyklField});
    EXPECT_EQ(p.v({QStringLiteral("C-360")}, Z::PowierzchniaObszaruBezWyklField), 16.5);
    EXPECT_EQ(p.v({QStringLiteral("C-360")}, Z::PowierzchniaObszaruZWyklField), 14.0);
    EXPECT_EQ(p.v({}, Z::PowierzchniaObszaruZWyklField), 14.0);
}

// Each stay repeats its vehicle's fuel for the whole period, so plain addition would give A 300 L
// instead of 100. What a total may add therefore depends on where the vehicle stands among the row
// fields.
TEST(FarmSummaryPivot, WholePeriodFuelOncePerVehicleByLevelAndPlaceOfPojazd)
{
    // two vehicles: A worked fields 1 and 2 (100 L over the period), B field 1 (40 L)
    std::vector<TRekPokryciePol> rows = {
            rzpWiersz("A", "Pole 1", 100), rzpWiersz("A", "Pole 1", 100),
            rzpWiersz("A", "Pole 2", 100), rzpWiersz("B", "Pole 1", 40)};
    // Fuel used in the fields: A has 20 + 10 + 30 = 60, which leaves 100 - 60 = 40 outside, and on
    // "Pole 1" alone 100 - 30 = 70. B leaves 40 - 15 = 25, so the grand total is 40 + 25 = 65.
    rows[0].Zuzycie = 20;
    rows[1].Zuzycie = 10;
    rows[2].Zuzycie = 30;
    rows[3].Zuzycie = 15;
    const int f = Z::ZuzycieCalkowiteField;
    const QString A = QStringLiteral("A"), B = QStringLiteral("B");
    const QString P1 = QStringLiteral("Pole 1"), P2 = QStringLiteral("Pole 2");
    {
        // "Pojazd" outermost: each vehicle once, the grand total adds the vehicles
        RzpPivot p(rows, {Z::PojazdField, Z::ObszarField},
                   {f, Z::ZuzyciePozaObszField, Z::ZuzyciePaliwaField});
        EXPECT_EQ(p.v({A, P1}, f), 100.0);
        EXPECT_EQ(p.v({A}, f), 100.0);
        EXPECT_EQ(p.v({B}, f), 40.0);
        EXPECT_EQ(p.v({}, f), 140.0);
        // outside = largest total less in the field, the grand total the sum of the vehicles
        EXPECT_EQ(p.v({A}, Z::ZuzyciePozaObszField), 40.0);
        EXPECT_EQ(p.v({A, P1}, Z::ZuzyciePozaObszField), 70.0);
        EXPECT_EQ(p.v({B}, Z::ZuzyciePozaObszField), 25.0);
        EXPECT_EQ(p.v({}, Z::ZuzyciePozaObszField), 65.0);
    }
    {
        // "Pojazd" inside: a field adds the vehicles that worked it, the grand total the largest
        RzpPivot p(rows, {Z::ObszarField, Z::PojazdField}, {f});
        EXPECT_EQ(p.v({P1, A}, f), 100.0);
        EXPECT_EQ(p.v({P1}, f), 140.0);
        EXPECT_EQ(p.v({P2}, f), 100.0);
        // The larger of 140 and 100; adding the two fields would count vehicle A twice and give
        // 240.
        EXPECT_EQ(p.v({}, f), 140.0);
    }
    {
        // no "Pojazd" among the rows: the largest everywhere
        RzpPivot p(rows, {Z::ObszarField}, {f});
        EXPECT_EQ(p.v({P1}, f), 100.0);
        EXPECT_EQ(p.v({}, f), 100.0);
    }
    {
        // no row fields at all: the largest row value
        RzpPivot p(rows, {}, {f});
        EXPECT_EQ(p.v({}, f), 100.0);
    }
}

TEST(FarmSummaryPivot, PerHectareTotals)
{
    struct Case
    {
        std::vector<std::pair<double, double>> rows; // implement area (ha), distance (km)
        double perHa;
    };
    // The limit applies to the summed area and only to distance: 60 + 40 ha gives 0, while 60 + 41
    // ha gives 50 km / 101 ha.
    const Case cases[] = {
            {{{60, 30}, {40, 20}}, 0},          // exactly 100 ha: 0
            {{{60, 30}, {41, 20}}, 50.0 / 101}, // above 100 ha
            {{{0, 30}}, 0},
    };
    for (const Case &c : cases) {
        std::vector<TRekPokryciePol> rows;
        for (auto [ha, km] : c.rows) {
            TRekPokryciePol w = rzpWiersz("C-360", "Pole A", 10);
            w.PowPrzyrz = ha;
            w.Dyst = km;
            // This lets the loop below use the sum of kilometres as the sum of litres.
            w.Zuzycie = km; // litres like kilometres
            rows.push_back(w);
        }
        // The fuel field is not among the data fields, yet fuel per hectare is still expected to
        // have a value, unlike distance per hectare, which needs its distance field.
        RzpPivot p(rows, {Z::PojazdField},
                   {Z::DystansField, Z::DystansNa1haField, Z::PowierzchniaSzerPrzyrzField,
                    Z::Spalaniena1HaField});
        EXPECT_DOUBLE_EQ(*p.v({}, Z::DystansNa1haField), c.perHa);
        double ha = 0, l = 0;
        for (auto [a, k] : c.rows) {
            ha += a;
            l += k;
        }
        // Fuel per hectare has no 100 ha limit: the first case gives 50 / 100 = 0.5. Only a zero
        // area gives 0.
        EXPECT_DOUBLE_EQ(*p.v({}, Z::Spalaniena1HaField), ha == 0 ? 0 : l / ha);
    }
    // without "Przejechany dyst." in the data area the distance per hectare has no value
    TRekPokryciePol w = rzpWiersz("C-360", "Pole A", 10);
    // 200 ha is above the limit, so the result cannot be the 0 of a small area; an absent value
    // and a zero are different answers.
    w.PowPrzyrz = 200;
    w.Dyst = 30;
    RzpPivot p({w}, {Z::PojazdField}, {Z::DystansNa1haField});
    EXPECT_FALSE(p.v({}, Z::DystansNa1haField).has_value());
}

TEST(FarmSummaryPivot, WorkOutsideFieldsIsZeroEverywhere)
{
    RzpPivot p({rzpWiersz("A", "Pole 1", 10), rzpWiersz("B", "Pole 2", 20)},
               {Z::PojazdField, Z::ObszarField}, {Z::PracaPozaObszarami});
    // Walks the displayed lines and takes each one's node, since a line's position need not equal
    // its node number.
    for (int i = 0; i < p.e.lineCount(Axis::Row); ++i)
        EXPECT_EQ(p.e.text(p.e.line(Axis::Row, i).node, 0, Z::PracaPozaObszarami),
                  QStringLiteral("0.00 ha"));
}
