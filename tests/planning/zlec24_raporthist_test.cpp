// The daily orders report: the period a reversed or too long choice becomes, the target point and
// the delay cells, the filters' items, filtering and the header sort with ties by order number,
// the column file, and a refused request that leaves no rows and its status.
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "planning/Zlec24RaportHistFixture.h"
#include "planning/Zlec24_RaportHist.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// These tests drive the report object r without a server: a test puts its own function into
// Zapytanie, and that function records the two dates it is given or fills the answer bytes and
// returns a status. Wyznacz corrects the period, makes the request and turns the answer into rows.
// Filtruj and Naglowek then change which rows are shown and in what order, and the tests read the
// result back through numery and kolumna. Every TEST_F gets a new fixture, so filters, sort column
// and status carry over only between the steps of one test.
class Zlec24RaportHist : public velmo::test::raporthist::RaportHistFixture
{
};

} // namespace

TEST_F(Zlec24RaportHist, AReversedOrTooLongPeriodIsCorrectedBeforeTheRequest)
{
    // The first two dates are what the user chose; the two texts are the days that the request
    // must receive.
    struct Case
    {
        TDateTime od, doDnia;
        const char *zapytaneOd, *zapytaneDo;
    };
    // A reversed period is not swapped: the start drops to the end day, so 10 March to 1 March
    // asks for 1 March alone. A period over 90 days keeps its end and moves its start: 30 April
    // less 90 days is 31 January. At exactly 90 days, 1 February to 1 May in a leap year (29 + 31
    // + 30), nothing moves. The last case has times of day, 0.7 and 0.2, which are dropped.
    const std::vector<Case> cases{
            {dzien(2024, 3, 10), dzien(2024, 3, 1), "2024-03-01", "2024-03-01"},
            {dzien(2024, 1, 1), dzien(2024, 4, 30), "2024-01-31", "2024-04-30"}, // 120 days
            {dzien(2024, 2, 1), dzien(2024, 5, 1), "2024-02-01", "2024-05-01"},  // exactly 90
            {dzien(2024, 3, 1) + 0.7, dzien(2024, 3, 2) + 0.2, "2024-03-01", "2024-03-02"},
    };
    for (const Case &c : cases) {
        // Minus one matches no expected day, so a request that was never made fails the
        // comparisons below.
        TDateTime od = -1, doDnia = -1;
        r.Zapytanie = [&](TDateTime a, TDateTime b, QByteArray &) {
            od = a;
            doDnia = b;
            return 200;
        };
        r.Od = c.od;
        r.Do = c.doDnia;
        EXPECT_EQ(r.Wyznacz(), 200);
        EXPECT_EQ(tekst(od), QString::fromLatin1(c.zapytaneOd));
        EXPECT_EQ(tekst(doDnia), QString::fromLatin1(c.zapytaneDo));
        // The expected texts carry no time of day, so the number itself is compared with its
        // floor.
        EXPECT_DOUBLE_EQ(od, std::floor(od)) << "whole days, at 00:00";
        EXPECT_DOUBLE_EQ(doDnia, std::floor(doDnia));
        EXPECT_EQ(tekst(r.Od), QString::fromLatin1(c.zapytaneOd)) << "the controls follow";
    }
}

TEST_F(Zlec24RaportHist, TheTargetsPlannedAndActualArrivalAndTheDelay)
{
    // A time of 0 stands for "none", both for the planned time and for the arrival.
    struct Case
    {
        const char *what;
        TDateTime planowany, przybycie;
        const char *wykonano, *opoznienie;
    };
    // A delay appears only when both times exist and the arrival is the later one: 11:15 less
    // 10:00 gives 01:15. Arriving early gives an empty cell, not a negative time.
    const std::vector<Case> cases{
            {"15 minutes early", godz(10), godz(9, 45), "26-03-10 09:45", ""},
            {"75 minutes late", godz(10), godz(11, 15), "26-03-10 11:15", "01:15"},
            {"on time", godz(10), godz(10), "26-03-10 10:00", ""},
            {"not reached", godz(10), 0, "", ""},
            {"no planned time", 0, godz(11), "26-03-10 11:00", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // With its last argument left at the default, wiersz marks the second point as the target,
        // hence Cel 1 and the name "Klient" in column 7.
        const auto w = wiersz("00001/2026", "WA 1", "", "", c.planowany, c.przybycie);
        EXPECT_EQ(w.Cel, 1);
        EXPECT_EQ(Zlec24_RaportHist::TekstKomorki(w, 6), QString::fromLatin1(c.wykonano));
        EXPECT_EQ(Zlec24_RaportHist::TekstKomorki(w, 8), QString::fromLatin1(c.opoznienie));
        EXPECT_EQ(Zlec24_RaportHist::TekstKomorki(w, 7), QStringLiteral("Klient"));
        EXPECT_TRUE(Zlec24_RaportHist::TekstKomorki(w, 9).isEmpty());
    }
    // without a marked point the first point is the target
    const auto bez = wiersz("00001/2026", "WA 1", "", "", godz(10), godz(11, 15), false);
    // With no mark, Cel falls back to 0 and the cells describe "Magazyn". Its planned 06:00 and
    // its delay of 00:05 belong to that first point; the 10:00 and 11:15 passed in belong to the
    // second and no longer show.
    EXPECT_EQ(bez.Cel, 0);
    EXPECT_EQ(Zlec24_RaportHist::TekstKomorki(bez, 7), QStringLiteral("Magazyn"));
    EXPECT_EQ(Zlec24_RaportHist::TekstKomorki(bez, 5), QStringLiteral("26-03-10 06:00"));
    EXPECT_EQ(Zlec24_RaportHist::TekstKomorki(bez, 8), QStringLiteral("00:05"));
    // The order's day has a four-digit year, while the point times above are written with two
    // digits.
    EXPECT_EQ(Zlec24_RaportHist::TekstKomorki(bez, 1), QStringLiteral("2026-03-10"));
}

TEST_F(Zlec24RaportHist, FiltersOfferEachValueOnceSortedAfterAnEmptyItem)
{
    piecZlecen();
    // Five orders share three vehicles, and "WB 2" is listed once although three orders have it.
    EXPECT_EQ(r.WartosciFiltru(Zlec24_RaportHist::kFiltrPojazd),
              (QStringList{QString(), QStringLiteral("KR 3"), QStringLiteral("WA 1"),
                           QStringLiteral("WB 2")}));
    EXPECT_EQ(r.WartosciFiltru(Zlec24_RaportHist::kFiltrKierowca),
              (QStringList{QString(), QStringLiteral("Kowalski"), QStringLiteral("Nowak"),
                           QStringLiteral("Zieliński")}));
    EXPECT_EQ(r.WartosciFiltru(Zlec24_RaportHist::kFiltrLadunek),
              (QStringList{QString(), QStringLiteral("Palety"), QStringLiteral("Stal")}));

    // every filter set must match exactly
    r.Filtry[Zlec24_RaportHist::kFiltrPojazd] = QStringLiteral("WB 2");
    // Filtry only holds the chosen texts; Filtruj applies them. The choices add up as the test
    // goes on: "WB 2" leaves orders 1, 4 and 5, and "Palety" on top of it leaves 1 and 4.
    r.Filtruj();
    EXPECT_EQ(numery(), QStringLiteral("00001/2026,00004/2026,00005/2026"));
    r.Filtry[Zlec24_RaportHist::kFiltrLadunek] = QStringLiteral("Palety");
    r.Filtruj();
    EXPECT_EQ(numery(), QStringLiteral("00001/2026,00004/2026"));
    r.Filtry[Zlec24_RaportHist::kFiltrKierowca] = QStringLiteral("Nowa");
    r.Filtruj();
    // "Nowa" is only the beginning of the driver "Nowak", and a partial match does not count.
    EXPECT_EQ(r.LiczbaPokazanych(), 0);
    EXPECT_EQ(r.LiczbaWierszySiatki(), 2) << "a header and one empty row at least";
    // The blank row has no record behind it, so a caller must check the pointer before using it.
    EXPECT_EQ(r.WierszSiatki(1), nullptr);
}

TEST_F(Zlec24RaportHist, TheHeaderSortsTiesByOrderNumberInBothDirections)
{
    piecZlecen();
    // at first by order number, ascending
    EXPECT_EQ(numery(), QStringLiteral("00001/2026,00002/2026,00003/2026,00004/2026,00005/2026"));
    // Order 3 has "KR 3", order 2 has "WA 1", and 1, 4 and 5 share "WB 2".
    r.Naglowek(2); // "Pojazd"
    EXPECT_FALSE(r.Malejaco());
    EXPECT_EQ(numery(), QStringLiteral("00003/2026,00002/2026,00001/2026,00004/2026,00005/2026"));
    r.Naglowek(2);
    EXPECT_TRUE(r.Malejaco());
    EXPECT_EQ(kolumna(2), QStringLiteral("WB 2,WB 2,WB 2,WA 1,KR 3"));
    // Only the vehicles are reversed. The three "WB 2" orders still run 1, 4, 5, so the tie-break
    // does not follow the direction.
    EXPECT_EQ(numery(), QStringLiteral("00001/2026,00004/2026,00005/2026,00002/2026,00003/2026"));
    // another column: ascending again; empty texts first
    r.Naglowek(8);
    // The sort was descending on column 2; choosing a different column resets it.
    EXPECT_FALSE(r.Malejaco());
    EXPECT_EQ(kolumna(8), QStringLiteral(",,00:01,00:05,00:30"));
    EXPECT_EQ(numery(), QStringLiteral("00002/2026,00005/2026,00003/2026,00004/2026,00001/2026"));
    // The columns are numbered 0 to 9, so 10 is the first number out of range.
    r.Naglowek(10); // no such column: nothing changes
    EXPECT_EQ(r.KolumnaSortowania(), 8);
}

TEST_F(Zlec24RaportHist, ARefusedRequestLeavesNoRowsAndItsStatus)
{
    // Rows are loaded first, so that the empty lists below prove that a refusal clears them.
    piecZlecen();
    r.Od = kDzien;
    r.Do = kDzien;
    // 211 and 212 are refusals too, although they lie in the 200 range: only 200 is taken as a
    // good answer here.
    for (int status : {500, 211, 212}) {
        r.Zapytanie = [status](TDateTime, TDateTime, QByteArray &t) {
            // The refused answer still holds a well-formed block, which must not become a row.
            t = "<Z24>\r\n<XID>3</XID>\r\n<SN>5</SN>\r\n</Z24>\r\n";
            return status;
        };
        EXPECT_EQ(r.Wyznacz(), status);
        EXPECT_EQ(r.StatusBledu(), status);
        EXPECT_TRUE(r.Wiersze().empty());
        EXPECT_EQ(r.LiczbaPokazanych(), 0);
        EXPECT_EQ(r.WartosciFiltru(Zlec24_RaportHist::kFiltrPojazd), QStringList{QString()});
    }
    // a good answer clears the status; blocks without an id or SN are skipped
    r.Zapytanie = [](TDateTime, TDateTime, QByteArray &t) {
        // The second block has XID 0 and is dropped, so two blocks give one row.
        t = "<Z24>\r\n<XID>3</XID>\r\n<SN>5</SN>\r\n<NZ>00003/2026</NZ>\r\n<POJ>WA 1</POJ>\r\n"
            "</Z24>\r\n<Z24>\r\n<XID>0</XID>\r\n<SN>5</SN>\r\n</Z24>\r\n";
        return 200;
    };
    EXPECT_EQ(r.Wyznacz(), 200);
    // Success is stored as 0, not as the 200 that Wyznacz returns.
    EXPECT_EQ(r.StatusBledu(), 0);
    ASSERT_EQ(r.LiczbaPokazanych(), 1);
    EXPECT_EQ(numery(), QStringLiteral("00003/2026"));
}

TEST_F(Zlec24RaportHist, TheColumnFileOrdersTheColumnsAndARepeatIsTakenOnce)
{
    {
        // The file has to exist before z is made, because no separate load call follows.
        QFile f(folder.file(QStringLiteral("zlec24stanhistkolejkol.cfg")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Column 2 comes first, its repeat is dropped, 0 follows, and 99 is ignored because no
        // such column exists. Columns the file does not name are added behind in their natural
        // order: 1, then 3 to 9.
        f.write("2\r\n2\r\n0\r\n99\r\n");
    }
    Zlec24_RaportHist::TZlec24RaportHist z;
    std::vector<int> ids;
    for (int p = 0; p < z.Kolumny.LiczbaKolumn(); ++p)
        ids.push_back(z.Kolumny.KolumnaNaPozycji(p));
    EXPECT_EQ(ids, (std::vector<int>{2, 0, 1, 3, 4, 5, 6, 7, 8, 9}));
    TKomorkaDruku k;
    // Komorka takes the position on the screen, not the column's own number: position 0 now shows
    // column 2, and row 0 is the header.
    z.Komorka(0, 0, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("Pojazd"));
    // "Uwagi" takes what the other columns leave of the grid, less 35
    EXPECT_EQ(z.SzerokoscUwag(1200),
              1200 - (100 + 80 + 130 + 130 + 200 + 100 + 90 + 130 + 80) - 35);
}
