// The current state of daily orders: the cells of an order's row from its analysis, the column
// file, the countdown and a refused refresh that keeps the rows.
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "planning/Zlec24_RaportAkt.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace Zlec24_RaportAkt;

namespace {

constexpr TDateTime kDzien = 46091; // 2026-03-10
constexpr TDateTime godz(int h, int m = 0)
{
    return kDzien + (h * 60 + m) / 1440.0;
}

// planowany and przybycie may be 0, for no plan and not reached. The planned departure is half an
// hour after the planned arrival, or 0 without a plan.
TPunktZlecenia24 punkt(const char *nazwa, TDateTime planowany, TDateTime przybycie, int dp, int ds,
                       int ts = 0, int p1 = 0)
{
    TPunktZlecenia24 p;
    p.OB = QString::fromLatin1(nazwa);
    p.TI = planowany;
    p.TO = planowany > 0 ? planowany + 0.5 / 24 : 0;
    p.PB = przybycie;
    p.DP = dp;
    p.DS = ds;
    p.TS = ts;
    p.P1 = p1;
    return p;
}

// Builds a row as a refresh would, but with a given "now", so the expected times do not depend on
// the clock. Slots after the given points keep their defaults.
TWiersz wiersz(std::vector<TPunktZlecenia24> punkty, TDateTime teraz)
{
    TWiersz w;
    w.Stan.XID = 1;
    w.Stan.SN = 5;
    w.Stan.NZ = QStringLiteral("Z|12|A");
    for (std::size_t i = 0; i < punkty.size(); ++i)
        w.Stan.Punkty[i] = punkty[i];
    // Has to come after the points are filled in, because the cells are later read from this
    // analysis.
    PomoceEV::AnalizujStanZlecenia24(w.Stan, w.Analiza, teraz);
    return w;
}

} // namespace

TEST(Zlec24RaportAkt, TwoReachedPointsGiveACarriedOutGreenRow)
{
    // B was planned for 10:00 and reached at 9:50. With every point reached nothing is left to
    // drive, so the distance cell starts with 0km in spite of B's 38.
    const TWiersz w = wiersz(
            {punkt("A", godz(8), godz(8, 5), 0, 0), punkt("B", godz(10), godz(9, 50), 40, 38)},
            godz(11));
    EXPECT_TRUE(w.Analiza.Zrealizowane);
    EXPECT_TRUE(TekstKomorki(w, 9).startsWith(QStringLiteral("0km / ")));
    EXPECT_EQ(KolorWiersza(w), velmo::kolorRGB(174, 239, 151));
    // The bars in the stored number "Z|12|A" are shown as slashes.
    EXPECT_EQ(TekstKomorki(w, 0), QStringLiteral("Z/12/A"));
}

TEST(Zlec24RaportAkt, TheOrderDayIsTheFixedShortDateNotTheSystemsForm)
{
    TWiersz w = wiersz({punkt("A", godz(8), godz(8, 5), 0, 0)}, godz(9));
    // Set after the analysis, which shows that the day's cell is read straight from the state. A
    // day of 0 gives an empty cell.
    w.Stan.DT = kDzien;
    EXPECT_EQ(TekstKomorki(w, 2), QStringLiteral("2026-03-10"));
    w.Stan.DT = 0;
    EXPECT_EQ(TekstKomorki(w, 2), QString());
}

TEST(Zlec24RaportAkt, ATargetReachedLateShowsItsLateness)
{
    // B is planned for 10:00 and still 30 minutes away at 10:10, so it is expected at 10:40, 40
    // minutes late.
    const TWiersz w = wiersz(
            {punkt("A", godz(8), godz(8, 5), 0, 0), punkt("B", godz(10), 0, 40, 20, 30, 1)},
            godz(10, 10));
    EXPECT_EQ(TekstKomorki(w, 5), QStringLiteral("26-03-10 10:00"));
    EXPECT_EQ(TekstKomorki(w, 6), QStringLiteral("26-03-10 10:40 opoz:40min"));
    EXPECT_EQ(TekstKomorki(w, 9), QStringLiteral("20km / 40km"));
    // The same colour as a row without points: lateness shows in the text, not in the colour.
    EXPECT_EQ(KolorWiersza(w), velmo::kolorRGB(255, 251, 240));
}

TEST(Zlec24RaportAkt, AStateWithoutPointsShowsNoArrivals)
{
    const TWiersz w = wiersz({}, godz(10));
    EXPECT_EQ(TekstKomorki(w, 5), QString());
    EXPECT_EQ(TekstKomorki(w, 6), QString());
    // With no points the share is still 0%, so the count of 0 must not be divided by.
    EXPECT_EQ(TekstKomorki(w, 10), QStringLiteral("0%  (0/0)pkt"));
    EXPECT_EQ(KolorWiersza(w), velmo::kolorRGB(255, 251, 240));
}

TEST(Zlec24RaportAkt, TheColumnFileOrdersTheColumns)
{
    struct Case
    {
        const char *name;
        // Null and empty differ here: only a null array leaves the file out.
        QByteArray file; // null: no file
        std::vector<int> expected;
    };
    // Numbers outside 0 to 10, lines that are no number and repeats are skipped; the columns not
    // named follow in ascending order. "3, 99, 0" thus gives 3, 0 and then 1, 2, 4 onwards.
    const Case cases[] = {
            {"no file", QByteArray(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
            {"3, 99, 0", "3\r\n99\r\n0\r\n", {3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10}},
            {"repeats", "5\n5\n5\nx\n2\n", {5, 2, 0, 1, 3, 4, 6, 7, 8, 9, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        velmo::test::TempProgramFolder folder;
        if (!c.file.isNull()) {
            ASSERT_TRUE(folder.write(QStringLiteral("zlec24stanaktkolejkol.cfg"), c.file));
        }
        // The column file is read during construction, so it has to be in the folder by now.
        TZlec24RaportAkt v;
        ASSERT_EQ(v.Kolumny.LiczbaKolumn(), kKolumn);
        std::vector<int> shown;
        for (int i = 0; i < v.Kolumny.LiczbaKolumn(); ++i)
            shown.push_back(v.Kolumny.KolumnaNaPozycji(i));
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(v.Kolumny.Lista().size(), std::size_t(kKolumn + 1));
    }
}

TEST(Zlec24RaportAkt, TheCountdownRefreshesFiveSecondsAfterShowingThenEveryFiveMinutes)
{
    TZlec24RaportAkt v;
    v.Pokazanie();
    QString tekst;
    // Showing the window sets 5 seconds. Four ticks count down to 1, and the fifth returns true: a
    // refresh is due.
    for (int i = 1; i < 5; ++i)
        EXPECT_FALSE(v.Tyk(tekst)) << i;
    EXPECT_EQ(tekst, QStringLiteral("Odśwież 0:00:01"));
    EXPECT_TRUE(v.Tyk(tekst));
    // The count has already started again from five minutes, so the next tick shows 4:59.
    EXPECT_FALSE(v.Tyk(tekst));
    EXPECT_EQ(tekst, QStringLiteral("Odśwież 0:04:59"));
    // "Odśwież" starts the five minutes again
    v.OdswiezTeraz();
    EXPECT_FALSE(v.Tyk(tekst));
    EXPECT_EQ(tekst, QStringLiteral("Odśwież 0:04:59"));
}

TEST(Zlec24RaportAkt, ARefusedRefreshKeepsTheRowsAndSaysSo)
{
    velmo::test::TempProgramFolder folder;
    auto z24 = [](int xid, const char *ti, const char *pb, const char *ts) -> QByteArray {
        return QByteArray("<Z24>\r\n<XID>") + QByteArray::number(xid)
               + "</XID>\r\n<SN>5</SN>\r\n<NZ>Z" + QByteArray::number(xid)
               + "</NZ>\r\n<OL></OL>\r\n<PKT>\r\n<OB>A</OB>\r\n<PB>260310080000</PB>\r\n</PKT>\r\n"
                 "<PKT>\r\n<OB>B</OB>\r\n<TI>"
               + ti + "</TI>\r\n<PB>" + pb + "</PB>\r\n<TS>" + ts + "</TS>\r\n</PKT>\r\n</Z24>\r\n";
    };
    int status = 200;
    // "Now" is 10:00, so TS 90 and 30 give arrivals at 11:30 and 10:30. Rows follow the expected
    // arrival with the carried out order last: Z13, Z12, Z11. By planned time Z11 (12:00) would
    // stand before Z12 (14:00). The order with id 0 gets no row.
    QByteArray answer = z24(11, "260310120000", "260310093000", "0")           // carried out
                        + z24(12, "260310140000", "", "90")                    // there at 11:30
                        + z24(13, "260310110000", "", "30")                    // there at 10:30
                        + "<Z24>\r\n<XID>0</XID>\r\n<SN>5</SN>\r\n</Z24>\r\n"; // no id
    TDateTime od = 0, do_ = 0;
    TZlec24RaportAkt v;
    v.Teraz = [] {
        return godz(10);
    };
    // Captures by reference, so changing status or answer below changes the next reply; it also
    // notes the period asked for.
    v.Zapytanie = [&](TDateTime a, TDateTime b, QByteArray &tekst) {
        od = a;
        do_ = b;
        tekst = answer;
        return status;
    };
    ASSERT_EQ(v.Odswiez(), 200);
    // The period runs from six days before now to one day after.
    EXPECT_DOUBLE_EQ(od, godz(10) - 6);
    EXPECT_DOUBLE_EQ(do_, godz(10) + 1);
    auto numbers = [&v] {
        QStringList n;
        for (const TWiersz &w : v.Wiersze())
            n << w.Stan.NZ;
        return n.join(QLatin1Char(','));
    };
    EXPECT_EQ(numbers(), QStringLiteral("Z13,Z12,Z11"));
    EXPECT_EQ(v.StatusBledu(), 0);

    // 211 and 212 count as refused although they lie in HTTP's 2xx range.
    for (int refused : {500, 211, 212}) {
        status = refused;
        // An empty text would clear the rows if a refused answer were taken over.
        answer.clear();
        EXPECT_EQ(v.Odswiez(), refused);
        EXPECT_EQ(numbers(), QStringLiteral("Z13,Z12,Z11"));
        EXPECT_EQ(v.StatusBledu(), refused);
    }
    // only a good answer replaces them, an empty one too
    status = 200;
    // The text is the same empty one as in the refused rounds; only the status 200 makes it clear
    // the rows, and the error status goes back to 0.
    EXPECT_EQ(v.Odswiez(), 200);
    EXPECT_TRUE(v.Wiersze().empty());
    EXPECT_EQ(v.StatusBledu(), 0);
}
