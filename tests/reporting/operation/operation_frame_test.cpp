// The operation report window's frame without its controls: the detail grid's column order and
// its file, the selection of a period, of a day and of a drive, the driver page's line fields
// and column widths, the driver statement's day table, the daily texts and the search steps.
#include "core/RoboczeDaty.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/operation/EV_ROgol_Ramka.h"
#include "reporting/operation/EV_ROgol_Szczegoly.h"
#include "reporting/output/ColumnOrder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace R = EV_ROgol_Ramka;
namespace S = EV_ROgol_Szczegoly;
using velmo::test::TempProgramFolder;

namespace {

TDateTime at(int h, int m, double s = 0, int day = 13)
{
    TDateTime v = 0;
    velmo::tryEncodeDate(2024, 5, day, v);
    return v + (h * 3600 + m * 60 + s) / 86400.0;
}

// Detail rows at the given times, owned by the fixture.
struct Rows
{
    explicit Rows(std::initializer_list<TDateTime> times)
    {
        for (TDateTime t : times) {
            own.push_back(std::make_unique<TRekWierszSzczegolow>());
            own.back()->Czas = t;
            list.push_back(own.back().get());
        }
    }
    std::vector<std::unique_ptr<TRekWierszSzczegolow>> own;
    std::vector<TRekWierszSzczegolow *> list;
};

std::vector<int> shown(const velmo::ColumnOrder &o)
{
    return {o.Lista().begin(), o.Lista().begin() + o.LiczbaKolumn()};
}

} // namespace

TEST(OperationFrame, TheDetailOrderFileKeepsItsValidKindsFirst)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("evrpogolkolejkol.cfg"), "3\r\nx\r\n25\r\n1\r\n");
    velmo::ColumnOrder o(velmo::OperationReportColumnOrders::Szczegoly());
    o.PrzygotujKolejnosc();
    std::vector<int> expected{3, 1, 0, 2};
    for (int k = 4; k <= 20; ++k)
        expected.push_back(k);
    EXPECT_EQ(shown(o), expected);
    ASSERT_EQ(o.Lista().size(), 22u);
    EXPECT_EQ(o.Lista()[21], -1);
}

TEST(OperationFrame, HiddenDetailColumnsComeBackAfterTheAlwaysShownOnes)
{
    TempProgramFolder dir;
    velmo::ColumnOrder o(velmo::OperationReportColumnOrders::Szczegoly());
    o.PrzygotujKolejnosc();
    TRekOpcjeROgol none; // every optional column off
    o.OdfiltrujKolumny([&](int k) { return S::KolumnaWlaczona(k, none); });
    QStringList headings;
    for (int p = 0; p < o.LiczbaKolumn(); ++p)
        headings << S::NaglowekTekstowy(o.KolumnaNaPozycji(p));
    EXPECT_EQ(headings, QStringList({QStringLiteral("Czas"), QStringLiteral("Predkosc"),
                                     QStringLiteral("RPM"), QStringLiteral("Motogodziny")}));

    TRekOpcjeROgol all;
    EV_ROgol_Opcje::OpcjeDomyslne(all);
    o.UzupelnijKolejnosc();
    o.OdfiltrujKolumny([&](int k) { return S::KolumnaWlaczona(k, all); });
    std::vector<int> expected{0, 15, 16, 14};
    for (int k = 1; k <= 20; ++k)
        if (k < 14 || k > 16)
            expected.push_back(k);
    EXPECT_EQ(shown(o), expected);
}

TEST(OperationFrame, APeriodSelectsItsRowsUpToTheLastMillisecondOfItsEndMinute)
{
    const Rows rows{at(8, 0), at(9, 30), at(10, 15, 59.5), at(10, 16), at(12, 0)};
    struct Case
    {
        const char *what;
        TDateTime od, doKonca;
        R::TZaznaczenie expected;
    } cases[] = {
            {"the end's minute runs to its last millisecond", at(9, 0), at(10, 15, 20), {1, 2}},
            {"a whole day", at(0, 0), at(23, 59), {0, 4}},
            {"a period after the last row takes every row", at(13, 0), at(14, 0), {0, 4}},
            // the first row of the period lies past its end: nothing, whatever came before
            {"no row in the period", at(10, 20), at(10, 30), {4, -1}},
            {"a start on a row", at(10, 16), at(12, 0), {3, 4}},
    };
    for (const Case &c : cases) {
        const R::TZaznaczenie z = R::UstawZaznaczenie(rows.list, c.od, c.doKonca);
        EXPECT_EQ(z, c.expected) << c.what;
    }
    EXPECT_FALSE(R::ZaznaczeniePoprawne(R::UstawZaznaczenie(rows.list, at(10, 20), at(10, 30)),
                                        rows.list.size()));
    // a time that stands for 10:16 a hair short of it still ends the period at 10:16:59.999
    EXPECT_EQ(R::UstawZaznaczenie(rows.list, at(9, 0), at(10, 16) - 1e-12),
              (R::TZaznaczenie{1, 3}));
}

TEST(OperationFrame, WithoutRowsOrWithOneRowNothingIsSummarised)
{
    const Rows empty{};
    const R::TZaznaczenie z = R::UstawZaznaczenie(empty.list, at(8, 0), at(9, 0));
    EXPECT_EQ(z, (R::TZaznaczenie{0, -1}));
    EXPECT_FALSE(R::ZaznaczeniePoprawne(z, 0));
    // start equal to end: a route of one instant is not saved, nothing is recomputed
    EXPECT_FALSE(R::ZaznaczeniePoprawne({2, 2}, 5));
    EXPECT_FALSE(R::ZaznaczeniePoprawne({1, 5}, 5));
    EXPECT_TRUE(R::ZaznaczeniePoprawne({0, 4}, 5));
}

TEST(OperationFrame, ADoubleClickSelectsTheDayOrTheDriveOfItsRow)
{
    Rows rows{at(22, 0, 0, 13), at(23, 0, 0, 13), at(6, 0, 0, 14), at(7, 0, 0, 14),
              at(8, 0, 0, 14),  at(5, 0, 0, 15),  at(6, 0, 0, 15)};
    // the first day runs to the next day's first row; the last day to the end of the list
    EXPECT_EQ(R::ZaznaczenieDnia(rows.list, 1), (R::TZaznaczenie{0, 2}));
    EXPECT_EQ(R::ZaznaczenieDnia(rows.list, 3), (R::TZaznaczenie{2, 5}));
    EXPECT_EQ(R::ZaznaczenieDnia(rows.list, 5), (R::TZaznaczenie{5, 6}));
    EXPECT_EQ(R::ZaznaczenieDnia(rows.list, 7), R::TZaznaczenie{});
    EXPECT_EQ(R::ZaznaczenieDnia(rows.list, -1), R::TZaznaczenie{});

    // rows 1..3 lie in the drive that row 1 opens, row 4 starts a stop
    for (int i : {1, 2, 3})
        rows.list[size_t(i)]->WierszJazdy = rows.list[1];
    for (int i : {4, 5, 6})
        rows.list[size_t(i)]->WierszJazdy = rows.list[4];
    EXPECT_EQ(R::ZaznaczenieJazdy(rows.list, 2), (R::TZaznaczenie{1, 4}));
    EXPECT_EQ(R::ZaznaczenieJazdy(rows.list, 6), (R::TZaznaczenie{4, 6}));
}

TEST(OperationFrame, DriverLineFieldsAndDailyTexts)
{
    struct Case
    {
        QString line;
        int n;
        int count;
        QString field;
    } cases[] = {
            {QString(), 0, 1, QString()},
            {QStringLiteral("a;;c"), 1, 3, QString()},
            {QStringLiteral("a;;c"), 2, 3, QStringLiteral("c")},
            {QStringLiteral("a;;c"), 3, 3, QString()},
            {QStringLiteral("a;b;"), 2, 3, QString()},
            {QStringLiteral("jeden"), 0, 1, QStringLiteral("jeden")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(R::LiczbaPolLinii(c.line), c.count) << c.line.toStdString();
        EXPECT_EQ(R::PoleLinii(c.line, c.n), c.field) << c.line.toStdString() << " " << c.n;
    }

    EXPECT_EQ(R::RozdzielTekst(QStringLiteral("2024-05-13 \\ Pn")),
              std::make_pair(QStringLiteral("2024-05-13 "), QStringLiteral("Pn")));
    EXPECT_EQ(R::RozdzielTekst(QStringLiteral("a \\ b \\ c")),
              std::make_pair(QStringLiteral("a "), QStringLiteral("b \\ c")));
    EXPECT_EQ(R::RozdzielTekst(QStringLiteral("2024-05-13\\Pn")),
              std::make_pair(QString(), QStringLiteral("2024-05-13\\Pn")));
}

TEST(OperationFrame, TheDriverGridKeepsThreeColumnsWhenItsTrailingOnesAreNarrow)
{
    // width in pixels = 10 per character, so an empty field is 25 wide with the margin
    const auto width = [](const QString &t) {
        return int(t.size()) * 10;
    };
    EXPECT_EQ(R::SzerokosciDlaKierowcy({QStringLiteral("Kierowca;;;;"), QStringLiteral("x;;")},
                                       width),
              std::vector<int>({105, 25, 25}));
    EXPECT_EQ(R::SzerokosciDlaKierowcy({QStringLiteral("a;bb;;c;;")}, width),
              std::vector<int>({35, 45, 25, 35}));
    EXPECT_EQ(R::SzerokosciDlaKierowcy({}, width), std::vector<int>());
}

TEST(OperationFrame, TheDriverDayTableNamesPeriodsOnceAndFillsMissingDays)
{
    QStringList headings{QStringLiteral("Dzień"), QStringLiteral("Razem")};
    EXPECT_EQ(R::IndeksNazwyDlaKierowcy(headings, QStringLiteral("Praca")), 2);
    EXPECT_EQ(R::IndeksNazwyDlaKierowcy(headings, QStringLiteral("Prywatnie")), 3);
    EXPECT_EQ(R::IndeksNazwyDlaKierowcy(headings, QStringLiteral("Praca")), 2);
    // a name equal to a fixed heading is still a period of its own
    EXPECT_EQ(R::IndeksNazwyDlaKierowcy(headings, QStringLiteral("Razem")), 4);

    std::vector<R::TDzienDlaKierowcy> days;
    R::WstawDzienDlaKierowcy(days, -1, 100);
    R::WstawDzienDlaKierowcy(days, 0, 104);
    days[1][1] = 5000;
    R::WstawDzienDlaKierowcy(days, 1, 105);
    R::WstawDzienDlaKierowcy(days, 2, 103); // a step back stays where it was put
    R::UzupelnijDniDlaKierowcy(days);
    std::vector<std::int32_t> numbers;
    for (const auto &d : days)
        numbers.push_back(d[0]);
    EXPECT_EQ(numbers, std::vector<std::int32_t>({100, 101, 102, 103, 104, 105, 103}));
    EXPECT_EQ(days[4][1], 5000);
    EXPECT_EQ(days[1][1], 0);
}

TEST(OperationFrame, TheSearchBoxStandsOverTheEventColumnAndTheStepsStopAtTheEnds)
{
    EXPECT_EQ(R::LewaPolaWyszukiwania({0, 1, 5, 6}, {130, 170, 250, 150}), 330);
    EXPECT_EQ(R::LewaPolaWyszukiwania({5, 0}, {250, 130}), 30);
    EXPECT_EQ(R::LewaPolaWyszukiwania({0, 15, 16, 14}, {130, 70, 70, 80}), -1);

    // hits at grid rows 2 and 5 of 6
    const auto hit = [](int r) {
        return r == 2 || r == 5;
    };
    struct Case
    {
        int last;
        bool up;
        int expected;
    } cases[] = {
            {0, false, 2}, {2, false, 5}, {5, false, 5}, // down at the last hit changes nothing
            {5, true, 2},  {2, true, 2},                 // up at the first hit changes nothing
            {6, true, 5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(R::KrokSzukania(c.last, c.up, 6, hit), c.expected) << c.last << " " << c.up;
}
