// The weekly advanced periods: zokresy.cfg, painting rectangles onto the hour grid, saving them
// as runs and the periods of an event list.
#include "core/DateTime.h"
#include "reporting/vehicleoperation/DefOkresZaawLogika.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

std::vector<std::int32_t> granice(std::initializer_list<std::int32_t> l)
{
    return l;
}

// Paints a rectangle with the period of list row `okres` from one cell to another (columns are
// days 1..7, rows hours + 1) as the mouse does it: press, a move to anchor, a move to the end.
void maluj(TDefOkresZaawLogika &l, int okres, int k1, int w1, int k2, int w2)
{
    l.MyszWcisnieta(okres);
    l.MyszRuch(k1, w1);
    l.MyszRuch(k2, w2);
    l.MyszPuszczona();
}

// A moment of the week of 28 December 2026, a Monday: day 1..7, hour, minute.
TDateTime chwila(int dzien, int godzina, int minuta = 0)
{
    TDateTime d = 0, t = 0;
    velmo::tryEncodeDate(2026, 12, 27 + dzien, d);
    velmo::tryEncodeTime(godzina, minuta, 0, 0, t);
    return d + t;
}

} // namespace

TEST(AdvancedPeriods, TheFileLineForm)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    dir.write(QStringLiteral("zokresy.cfg"), "A;255;0;0;7;24;31;;\r\n"
                                             "Pusty;1;2;;\r\n"
                                             "Z\xB3y;abc;;50;51;x;9;\r\n");
    TDefOkresZaawLogika l;
    ASSERT_TRUE(l.Wczytaj());
    ASSERT_EQ(l.Okresy.size(), 3u);
    EXPECT_EQ(l.Okresy[0].Nazwa, QStringLiteral("A"));
    EXPECT_EQ(l.Okresy[0].Kolor, 255);
    EXPECT_EQ(l.Okresy[0].KolorTekstu, 0);
    EXPECT_EQ(l.Okresy[0].Granice, granice({0, 7, 24, 31}));
    EXPECT_TRUE(l.Okresy[1].Granice.empty());
    // colours that are not numbers take their defaults; the bounds end at the first non-number
    EXPECT_EQ(l.Okresy[2].Nazwa, QStringLiteral("Zły"));
    EXPECT_EQ(l.Okresy[2].Kolor, 16711680);
    EXPECT_EQ(l.Okresy[2].KolorTekstu, 65535);
    EXPECT_EQ(l.Okresy[2].Granice, granice({50, 51}));
    EXPECT_EQ(l.Godziny[7].Nazwa, QStringLiteral("A"));
    EXPECT_TRUE(l.Godziny[8].Nazwa.isEmpty());
    EXPECT_EQ(l.Godziny[51].Nazwa, QStringLiteral("Zły"));
    EXPECT_TRUE(ui->callsOf(QStringLiteral("beep")).isEmpty());

    // saving writes the same form back, a period without runs with two semicolons at its end
    ASSERT_TRUE(l.Zapisz());
    EXPECT_EQ(dir.read(QStringLiteral("zokresy.cfg")),
              QByteArray("A;255;0;0;7;24;31;;\r\n"
                         "Pusty;1;2;;\r\n"
                         "Z\xB3y;16711680;65535;50;51;;\r\n"));
}

TEST(AdvancedPeriods, AMissingFileBeepsOnceAndLeavesNoPeriods)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    TDefOkresZaawLogika l;
    EXPECT_FALSE(l.Wczytaj());
    EXPECT_TRUE(l.Okresy.empty());
    EXPECT_EQ(ui->callsOf(QStringLiteral("beep")).size(), 1);
}

TEST(AdvancedPeriods, HandEditedBoundsNeverPaintOutsideTheWeek)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    // outside 0..167 on either side, reversed, then one sound pair
    dir.write(QStringLiteral("zokresy.cfg"), "A;255;0;-5;3;160;168;10;5;20;21;;\r\n");
    TDefOkresZaawLogika l;
    ASSERT_TRUE(l.Wczytaj());
    ASSERT_EQ(l.Zakresy.size(), 1u);
    EXPECT_EQ(l.Zakresy[0].Od, 20);
    EXPECT_EQ(l.Zakresy[0].Do, 21);
    for (int s = 0; s < TDefOkresZaawLogika::kGodzin; ++s)
        EXPECT_EQ(!l.Godziny[std::size_t(s)].Nazwa.isEmpty(), s == 20 || s == 21) << s;
}

TEST(AdvancedPeriods, PaintedRectanglesAreSavedAsRuns)
{
    const struct
    {
        const char *nazwa;
        std::vector<std::array<int, 4>> prostokaty; // column and row of the two corners
        std::vector<std::int32_t> oczekiwane;
    } przypadki[] = {
            // Monday 08:00 to Friday 15:00 is hours 8..15 of each of five days
            {"Pn 8 - Pt 15", {{1, 9, 5, 16}}, {8, 15, 32, 39, 56, 63, 80, 87, 104, 111}},
            // dragged the other way round: the same rectangle
            {"Pt 15 - Pn 8", {{5, 16, 1, 9}}, {8, 15, 32, 39, 56, 63, 80, 87, 104, 111}},
            // Monday 00:00 and Sunday 23:00: two runs, never one across the week's end
            {"Pn 0 i Nd 23", {{1, 1, 1, 1}, {7, 24, 7, 24}}, {0, 0, 167, 167}},
            // a whole day down a column joins the next day's hours into one run
            {"Pn i Wt", {{1, 1, 2, 24}}, {0, 47}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TempProgramFolder dir;
        ScopedScriptedUi ui;
        dir.write(QStringLiteral("zokresy.cfg"), "A;255;0;;\r\n");
        TDefOkresZaawLogika l;
        ASSERT_TRUE(l.Wczytaj());
        for (const auto &r : p.prostokaty)
            maluj(l, 0, r[0], r[1], r[2], r[3]);
        ASSERT_TRUE(l.OK());
        ASSERT_EQ(l.Okresy.size(), 1u);
        EXPECT_EQ(l.Okresy[0].Granice, p.oczekiwane);
        EXPECT_EQ(dir.read(QStringLiteral("zokresy.cfg")),
                  "A;255;0;" + TDefOkresZaawLogika::GraniceTekst(l.Okresy[0]) + ";\r\n");
    }
}

TEST(AdvancedPeriods, PaintingNeedsAPeriodAndADayCell)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    dir.write(QStringLiteral("zokresy.cfg"), "A;255;0;;\r\n");
    TDefOkresZaawLogika l;
    ASSERT_TRUE(l.Wczytaj());
    // no current period: nothing is painted
    maluj(l, -1, 1, 1, 3, 3);
    // the header row and the hour column do not anchor; the first day cell does
    l.MyszWcisnieta(0);
    l.MyszRuch(0, 5);
    l.MyszRuch(3, 0);
    l.MyszRuch(2, 2);
    EXPECT_FALSE(l.Godziny[std::size_t(TDefOkresZaawLogika::SlotKomorki(2, 2))].Zaznaczony);
    l.MyszRuch(2, 3);
    EXPECT_TRUE(l.Godziny[std::size_t(TDefOkresZaawLogika::SlotKomorki(2, 3))].Zaznaczony);
    // marked cells show the mark colour before the release
    EXPECT_EQ(l.KolorKomorki(2, 2), 255);
    l.MyszPuszczona();
    ASSERT_TRUE(l.OK());
    EXPECT_EQ(l.Okresy[0].Granice, granice({25, 26}));
}

TEST(AdvancedPeriods, TwentyRunsAreKeptAndAFurtherOneDropped)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    dir.write(QStringLiteral("zokresy.cfg"), "A;255;0;;\r\nB;65280;0;;\r\n");
    TDefOkresZaawLogika l;
    ASSERT_TRUE(l.Wczytaj());
    // 21 single hours of Monday and Tuesday, every second one, for A; one hour of Sunday for B
    for (int i = 0; i < 21; ++i) {
        const int slot = 2 * i;
        maluj(l, 0, slot / 24 + 1, slot % 24 + 1, slot / 24 + 1, slot % 24 + 1);
    }
    maluj(l, 1, 7, 10, 7, 10);
    ASSERT_TRUE(l.OK());
    std::vector<std::int32_t> dwadziescia;
    for (int i = 0; i < 20; ++i)
        dwadziescia.insert(dwadziescia.end(), {2 * i, 2 * i});
    EXPECT_EQ(l.Okresy[0].Granice, dwadziescia);
    // the other period keeps its run; the dropped hour is no longer painted after the reading
    EXPECT_EQ(l.Okresy[1].Granice, granice({153, 153}));
    EXPECT_TRUE(l.Godziny[40].Nazwa.isEmpty());
    EXPECT_EQ(l.Godziny[38].Nazwa, QStringLiteral("A"));
    EXPECT_EQ(l.Zakresy.size(), 21u);
}

TEST(AdvancedPeriods, CancelAndRebuildsDiscardUnsavedPainting)
{
    const struct
    {
        const char *nazwa;
        std::function<void(TDefOkresZaawLogika &)> akcja;
    } przypadki[] = {
            {"Anuluj",
             [](TDefOkresZaawLogika &l) {
                 l.Anuluj();
             }},
            // "Dodaj" of an existing name takes its colours and rebuilds from the saved runs
            {"Dodaj istniejącego",
             [](TDefOkresZaawLogika &l) {
                 l.Dodaj("a", 255, 0);
             }},
            {"Edycja",
             [](TDefOkresZaawLogika &l) {
                 l.Edytuj(0, "A", 255, 0);
             }},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TempProgramFolder dir;
        ScopedScriptedUi ui;
        const QByteArray plik = "A;255;0;0;7;;\r\n";
        dir.write(QStringLiteral("zokresy.cfg"), plik);
        TDefOkresZaawLogika l;
        ASSERT_TRUE(l.Wczytaj());
        maluj(l, 0, 3, 1, 4, 5);
        l.Czysc();
        maluj(l, 0, 6, 1, 6, 2);
        p.akcja(l);
        for (int s = 0; s < TDefOkresZaawLogika::kGodzin; ++s)
            EXPECT_EQ(!l.Godziny[std::size_t(s)].Nazwa.isEmpty(), s <= 7) << s;
        EXPECT_EQ(dir.read(QStringLiteral("zokresy.cfg")), plik);
        ASSERT_EQ(l.Okresy.size(), 1u);
    }
}

TEST(AdvancedPeriods, AddingRemovingAndTheOrderOfRuns)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    dir.write(QStringLiteral("zokresy.cfg"), "Noc;1;2;100;110;0;5;;\r\nDzien;3;4;8;15;;\r\n");
    TDefOkresZaawLogika l;
    ASSERT_TRUE(l.Wczytaj());
    // runs are ordered by their first hour whatever the definitions' order
    ASSERT_EQ(l.Zakresy.size(), 3u);
    EXPECT_EQ(l.Zakresy[0].Od, 0);
    EXPECT_EQ(l.Zakresy[1].Od, 8);
    EXPECT_EQ(l.Zakresy[2].Od, 100);
    // a new name is appended with no runs and its name cut to 40 characters
    l.Dodaj(QString(45, u'x'), 7, 8);
    ASSERT_EQ(l.Okresy.size(), 3u);
    EXPECT_EQ(l.Okresy[2].Nazwa.size(), 40);
    l.Dodaj(QString(), 7, 8);
    EXPECT_EQ(l.Okresy.size(), 3u);
    // a ";" would cut the file's line into other fields: it is stored as ","
    l.Dodaj(QStringLiteral("Noc;zima"), 7, 8);
    l.Dodaj(QStringLiteral("noc;ZIMA"), 9, 10);
    ASSERT_EQ(l.Okresy.size(), 4u);
    EXPECT_EQ(l.Okresy[3].Nazwa, QStringLiteral("Noc,zima"));
    EXPECT_EQ(l.Okresy[3].Kolor, 9) << "the same name again takes the colours";
    EXPECT_EQ(TDefOkresZaawLogika::LiniaOkresu(l.Okresy[3]), QByteArray("Noc,zima;9;10;;"));
    // an edit to an empty name keeps the name (its hours would be lost) and takes the colours
    l.Edytuj(3, QString(), 11, 12);
    EXPECT_EQ(l.Okresy[3].Nazwa, QStringLiteral("Noc,zima"));
    EXPECT_EQ(l.Okresy[3].Kolor, 11);
    l.Okresy.pop_back();
    // "Usuń" asks first: No keeps the period, Yes removes it and its hours
    ui->queueYesNo(false);
    EXPECT_FALSE(l.Usun(0));
    EXPECT_EQ(l.Okresy.size(), 3u);
    ui->queueYesNo(true);
    EXPECT_TRUE(l.Usun(0));
    ASSERT_EQ(l.Okresy.size(), 2u);
    EXPECT_EQ(l.Okresy[0].Nazwa, QStringLiteral("Dzien"));
    EXPECT_TRUE(l.Godziny[0].Nazwa.isEmpty());
    ASSERT_EQ(l.Zakresy.size(), 1u);
}

TEST(AdvancedPeriods, PeriodsOfAnEventList)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    // Monday 8..15 "Praca", Monday 16..23 "Wieczor"
    dir.write(QStringLiteral("zokresy.cfg"), "Praca;10;11;8;15;;\r\nWieczor;20;21;16;23;;\r\n");
    TDefOkresZaawLogika l;
    ASSERT_TRUE(l.Wczytaj());
    const struct
    {
        const char *nazwa;
        std::vector<TDateTime> czasy;
        std::vector<std::pair<int, const char *>> oczekiwane; // first index, period
    } przypadki[] = {
            {"brak zdarzeń", {}, {}},
            {"pierwsze poza okresami", {chwila(1, 7, 59), chwila(1, 9), chwila(1, 17)}, {}},
            {"dwa przebiegi",
             {chwila(1, 8), chwila(1, 12), chwila(1, 15, 59), chwila(1, 16), chwila(1, 23, 30)},
             {{0, "Praca"}, {3, "Wieczor"}}},
            // back into a run after another one: a new stretch
            {"powrót",
             {chwila(1, 9), chwila(1, 18), chwila(1, 10)},
             {{0, "Praca"}, {1, "Wieczor"}, {2, "Praca"}}},
            // the work ends at the first event outside every run
            {"koniec na przerwie", {chwila(1, 9), chwila(2, 9), chwila(1, 10)}, {{0, "Praca"}}},
            // the same hour a week later lies in the same run
            {"tydzień później", {chwila(1, 9), chwila(1, 9) + 7}, {{0, "Praca"}}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        l.WyznaczOkresy(int(p.czasy.size()), [&](int i) { return p.czasy[std::size_t(i)]; });
        ASSERT_EQ(l.Przebiegi.size(), p.oczekiwane.size());
        for (std::size_t i = 0; i < p.oczekiwane.size(); ++i) {
            EXPECT_EQ(l.Przebiegi[i].Indeks, p.oczekiwane[i].first);
            EXPECT_EQ(l.Przebiegi[i].Nazwa, QString::fromUtf8(p.oczekiwane[i].second));
        }
    }
    EXPECT_EQ(l.Przebiegi.empty() ? 0 : l.Przebiegi[0].Kolor, 10);
}

TEST(AdvancedPeriods, TheDisplayChoice)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    dir.write(QStringLiteral("zokresy.cfg"), "Praca;1;2;;\r\nNoc;3;4;;\r\nWeekend;5;6;;\r\n");
    TDefOkresZaawLogika l;
    ASSERT_TRUE(l.Wczytaj());
    const struct
    {
        const char *nazwa;
        bool ok;
        QStringList zaznaczone;
        QStringList wyswietlane;
    } przypadki[] = {
            {"anulowany", false, {QStringLiteral("Noc")}, {}},
            {"część",
             true,
             {QStringLiteral("Noc"), QStringLiteral("Weekend")},
             {QStringLiteral("NOC"), QStringLiteral("WEEKEND")}},
            {"wszystkie",
             true,
             {QStringLiteral("Praca"), QStringLiteral("Noc"), QStringLiteral("Weekend")},
             {}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        l.PrzyjmijWyswietlane(p.ok, p.zaznaczone);
        EXPECT_EQ(l.Wyswietlane, p.wyswietlane);
        for (const QString &n : l.NazwyOkresow())
            EXPECT_EQ(l.OkresWyswietlany(n.toLower()),
                      p.wyswietlane.isEmpty() || p.zaznaczone.contains(n))
                    << n.toStdString();
    }
    EXPECT_TRUE(TDefOkresZaawLogika::OkresyWylaczone());
}

TEST(AdvancedPeriods, AFileThatCannotBeWrittenKeepsThePaintingAndSaysSo)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    TDefOkresZaawLogika l;
    l.Wczytaj();
    l.Dodaj(QStringLiteral("A"), 255, 0);
    maluj(l, 0, 1, 1, 1, 3);
    // a folder where the file belongs cannot be replaced
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("zokresy.cfg")));
    EXPECT_FALSE(l.OK());
    EXPECT_EQ(ui->messages().size(), 1);
    ASSERT_EQ(l.Okresy.size(), 1u);
    EXPECT_EQ(l.Godziny[2].Nazwa, QStringLiteral("A"));
}
