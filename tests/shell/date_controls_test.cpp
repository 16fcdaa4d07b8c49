// The date and time controls' texts and values, the period templates, the calendar's grid and
// the small pickers' logic.
#include "shell/Kalendarz.h"
#include "shell/WprowadzDateCzas.h"
#include "shell/WyborZListy.h"

#include <gtest/gtest.h>

using namespace WprowadzDate;
using namespace WprowadzCzas;

namespace {

TDateTime date(int y, int m, int d)
{
    TDateTime v = 0;
    velmo::tryEncodeDate(y, m, d, v);
    return v;
}

} // namespace

TEST(DateEntry, EmptyZeroAndTextForms)
{
    EXPECT_EQ(TekstEdycjiNaDate(kPustaData), -1);
    EXPECT_EQ(TekstEdycjiNaDate(QString()), -1);
    EXPECT_EQ(DataNaTekstEdycji(-1), kPustaData);
    EXPECT_EQ(DataNaTekstEdycji(0), QString());
    EXPECT_EQ(DataNaTekstEdycji(date(2024, 5, 6) + 0.75), QStringLiteral("24-05-06"));
    EXPECT_EQ(DataNaTekst(date(2024, 5, 6)), QStringLiteral("2024-05-06"));
    EXPECT_EQ(TekstEdycjiNaDate(QStringLiteral("31-12-31")), date(2031, 12, 31));
    EXPECT_EQ(DataNaTekstEdycji(date(1999, 3, 1)), QStringLiteral("99-03-01"));
    EXPECT_EQ(TekstEdycjiNaDate(QStringLiteral("99-03-01")), date(2099, 3, 1));
    EXPECT_EQ(TekstEdycjiNaDate(QStringLiteral("2024-05-06")), date(2024, 5, 6));
}

TEST(DateEntry, LeavingTheFieldRepairsImpossibleDates)
{
    const struct
    {
        const char *typed;
        const char *left;
    } cases[] = {
            {"24-02-30", "24-02-01"}, {"24-13-05", "24-12-05"}, {"24-04-31", "24-04-01"},
            {"24-00-15", "24-01-15"}, {"24-02-29", "24-02-29"}, {"23-02-29", "23-02-01"},
            {"24-  -  ", "24-01-01"}, {"  -05-06", "00-05-06"}, {"24-5 -06", "24-01-06"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WprowadzDate::NormalizujTekst(QString::fromLatin1(c.typed)),
                  QString::fromLatin1(c.left))
                << c.typed;
    EXPECT_EQ(TekstNaDate(QStringLiteral("0000-05-01")), -1); // no such year
}

TEST(DateEntry, PeriodTemplatesByPlace)
{
    const TDateTime may15 = date(2024, 5, 15);
    EXPECT_EQ(SzablonyOkresow().size(), 14);
    EXPECT_EQ(SzablonyOkresow().at(kSzablonDzis), QStringLiteral("Dziś"));
    const struct
    {
        int place;
        TDateTime today, from, to;
    } cases[] = {
            {0, may15, may15, may15},
            {1, may15, date(2024, 5, 14), may15}, // day 136: its block starts on day 134
            {1, date(2023, 5, 15), date(2023, 5, 15), date(2023, 5, 15)}, // day 135
            {2, may15, date(2024, 5, 1), may15},
            {3, may15, date(2024, 5, 14), may15},
            {8, may15, date(2024, 5, 9), may15},
            {9, may15, date(2024, 5, 7), may15},
            {10, may15, date(2024, 4, 30), may15},
            {11, date(2024, 1, 20), date(2023, 12, 1), date(2024, 1, 20)},
            {13, date(2025, 1, 10), date(2024, 12, 1), date(2024, 12, 31)},
            {13, date(2024, 3, 31), date(2024, 2, 1), date(2024, 2, 29)},
    };
    for (const auto &c : cases) {
        const auto p = OkresSzablonu(c.place, c.today + 0.4);
        ASSERT_TRUE(p && p->od) << c.place;
        EXPECT_EQ(*p->od, c.from) << c.place;
        EXPECT_EQ(p->do_, c.to) << c.place;
    }
    const auto dzis = OkresSzablonu(kSzablonDzis, may15);
    ASSERT_TRUE(dzis);
    EXPECT_FALSE(dzis->od);
    EXPECT_EQ(dzis->do_, may15);
    EXPECT_FALSE(OkresSzablonu(14, may15));
}

TEST(TimeEntry, TypedTimesAndTheirNormalForm)
{
    const struct
    {
        const char *typed;
        int minutes;
        const char *left;
    } cases[] = {
            {"07:05", 425, "07:05"},  {"10:75", 675, "11:15"},  {"24:00", 1440, "23:59"},
            {"23:75", 1455, "23:59"}, {"99:99", 6039, "23:59"}, {"5 :  ", 300, "05:00"},
            {"  :30", 30, "00:30"},   {"  :  ", -1, "  :  "},   {"45", 45, "00:45"},
            {"1;5", 65, "01:05"},     {"ab:cd", -1, "  :  "},   {"2.3", 123, "02:03"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TekstCzasuNaMinuty(QString::fromLatin1(c.typed)), c.minutes) << c.typed;
        EXPECT_EQ(WprowadzCzas::NormalizujTekst(QString::fromLatin1(c.typed)),
                  QString::fromLatin1(c.left))
                << c.typed;
    }
    EXPECT_EQ(MinutyNaTekst(-1), kPustyCzas);
    EXPECT_EQ(MinutyNaTekst(1505), QStringLiteral("25:05"));
    EXPECT_EQ(CzasNaTekst(86399.0 / 86400.0), QStringLiteral("23:59"));
    EXPECT_EQ(TekstNaCzas(QStringLiteral("7:05")), 5.0 / 1440); // "7:" is no number
    EXPECT_EQ(TekstNaCzas(QStringLiteral("07:05")), 425.0 / 1440);
    EXPECT_EQ(TekstNaCzas(QStringLiteral("24:00")), 1439.0 / 1440);
    EXPECT_EQ(TekstNaCzas(QStringLiteral("-5:00")), 0.0);
    EXPECT_EQ(TekstCzasuNaMinuty(QStringLiteral("999999999:59")), 0x7FFFFFFF); // no overflow
}

TEST(Calendar, May2024StartsOnAWednesday)
{
    velmo::CalendarGrid g;
    g.UstawDzis(2024, 5, 15);
    g.PokazMiesiac(2024, 5);
    using D = velmo::CalendarDay;
    EXPECT_EQ(velmo::CalendarGrid::DzienTygodnia(2024, 5, 1), 3);
    EXPECT_EQ(g.Komorka(1, 1), (D{2024, 4, 29}));
    EXPECT_EQ(g.Komorka(1, 2), (D{2024, 4, 30}));
    EXPECT_EQ(g.Komorka(1, 3), (D{2024, 5, 1}));
    EXPECT_EQ(g.Komorka(1, 7), (D{2024, 5, 5}));
    EXPECT_EQ(g.Komorka(6, 7), (D{2024, 6, 9}));
    EXPECT_EQ(g.Tytul(), QStringLiteral("Maj 2024"));
    g.PokazMiesiac(2024, 12);
    EXPECT_EQ(g.Komorka(6, 7), (D{2025, 1, 5})); // the 1st is a Sunday
    g.PokazMiesiac(2025, 3);
    EXPECT_EQ(g.Komorka(1, 1), (D{2025, 2, 24})); // the 1st is a Saturday
}

TEST(Calendar, TheInitialTextChoosesMonthAndCell)
{
    velmo::CalendarGrid g;
    g.UstawDzis(2024, 5, 15);
    g.UstawPoczatek({}, {}, QStringLiteral("24-05-30"), {});
    EXPECT_EQ(g.Wybrana(), QPoint(4, 5)); // Thursday of the fifth row, not 30 April
    EXPECT_EQ(g.WybranyDzien(), (velmo::CalendarDay{2024, 5, 30}));
    g.UstawPoczatek({}, {}, QStringLiteral("  -  -  "), {});
    EXPECT_EQ(g.Miesiac(), 5);
    EXPECT_EQ(g.WybranyDzien(), (velmo::CalendarDay{2024, 5, 1}));
    g.UstawPoczatek({}, {}, {}, {});
    EXPECT_EQ(g.WybranyDzien(), (velmo::CalendarDay{2024, 5, 15}));
    g.UstawPoczatek(QStringLiteral("240631"), {}, QStringLiteral("25-01-01"), {});
    EXPECT_EQ(g.Miesiac(), 6); // the first non-empty text counts; 31 June: the first cell
    EXPECT_EQ(g.Wybrana(), QPoint(1, 1));
    g.UstawPoczatek({}, QStringLiteral("20231107"), {}, {});
    EXPECT_EQ(g.WybranyDzien(), (velmo::CalendarDay{2023, 11, 7}));
    g.UstawPoczatek({}, {}, {}, QStringLiteral("2022-02-03"));
    const velmo::CalendarGrid::Teksty t = g.TekstyWybranej();
    EXPECT_EQ(t.pelna, QStringLiteral("2022-02-03"));
    EXPECT_EQ(t.krotka, QStringLiteral("22-02-03"));
    EXPECT_EQ(t.pelnaBezKresek, QStringLiteral("20220203"));
    EXPECT_EQ(t.krotkaBezKresek, QStringLiteral("220203"));
}

TEST(Calendar, MovingKeepsTheCellAndPointsSelectCells)
{
    velmo::CalendarGrid g;
    g.UstawDzis(2024, 5, 15);
    g.UstawPoczatek({}, {}, QStringLiteral("24-12-10"), {});
    const QPoint cell = g.Wybrana();
    g.MiesiacPlus();
    EXPECT_EQ(g.Rok(), 2025);
    EXPECT_EQ(g.Miesiac(), 1);
    EXPECT_EQ(g.Wybrana(), cell);
    g.RokMinus();
    EXPECT_EQ(g.Rok(), 2024);
    EXPECT_EQ(g.Miesiac(), 1);
    g.MiesiacMinus();
    EXPECT_EQ(g.Miesiac(), 12);
    EXPECT_EQ(g.Rok(), 2023);
    g.WybierzDzis();
    EXPECT_EQ(g.WybranyDzien(), (velmo::CalendarDay{2024, 5, 15}));
    using C = velmo::CalendarGrid;
    EXPECT_EQ(C::KomorkaPunktu({7, 25}), QPoint(1, 1));
    EXPECT_EQ(C::KomorkaPunktu({38, 45}), QPoint(2, 2));
    EXPECT_EQ(C::KomorkaPunktu({0, 0}), QPoint(1, 1)); // rounds toward zero
    EXPECT_EQ(C::KomorkaPunktu({224, 142}), QPoint(7, 6));
    EXPECT_EQ(C::KomorkaPunktu({500, 500}), QPoint(7, 6));
}

TEST(ListPickers, TheFilterSelectsTheFirstLineHoldingIt)
{
    const QStringList lines
            = {QStringLiteral("Kraków"), QStringLiteral("Nowy Sącz"), QStringLiteral("sączek")};
    EXPECT_EQ(velmo::firstMatchingLine(lines, QStringLiteral("SĄCZ")), 1);
    EXPECT_EQ(velmo::firstMatchingLine(lines, QStringLiteral("rak")), 0);
    EXPECT_EQ(velmo::firstMatchingLine(lines, QStringLiteral("Gdańsk")), -1);
    EXPECT_EQ(velmo::firstMatchingLine(lines, QString()), 0);
}

TEST(ListPickers, MultipleChoiceOrderMarksAndDragging)
{
    velmo::MultiChoiceList l;
    l.DodajPozycje(QStringLiteral("B"), QStringLiteral("k1"), false);
    l.DodajPozycje(QStringLiteral("A"), QStringLiteral("k2"), true);
    l.DodajPozycje(QStringLiteral("B"), QStringLiteral("k3"), true);
    l.DodajPozycje(QStringLiteral("a"), QStringLiteral("k4"), false);
    EXPECT_EQ(l.Teksty, QStringList({"A", "B", "B", "a"}));
    EXPECT_EQ(l.Klucze, QStringList({"k2", "k1", "k3", "k4"}));
    EXPECT_EQ(l.Znaczniki, QStringList({"z", "x", "z", "x"}));

    l.NacisniecieMyszy(1); // the press itself toggles nothing
    EXPECT_FALSE(l.Wybrana(1));
    l.RuchMyszy(1);
    EXPECT_FALSE(l.Wybrana(1));
    l.RuchMyszy(2);
    l.RuchMyszy(3);
    l.RuchMyszy(3);
    EXPECT_EQ(l.Znaczniki, QStringList({"z", "x", "x", "z"}));
    l.RuchMyszy(1); // back to the row of the press
    EXPECT_TRUE(l.Wybrana(1));
    l.ZwolnienieMyszy();
    l.RuchMyszy(0); // no button held
    EXPECT_TRUE(l.Wybrana(0));
    l.ZaznaczWszystko(false);
    EXPECT_EQ(l.Znaczniki, QStringList({"x", "x", "x", "x"}));
    l.Przelacz(2);
    EXPECT_TRUE(l.Wybrana(2));
    l.Wyczysc();
    EXPECT_EQ(l.Liczba(), 0);
}
