// "Ovrum - zlecenia": the window's period and vehicle reach "Wyznacz", the list selects the first
// plan, a click on another plan shows its areas, and the visited grid draws its three lines.
#include "planning/ui/Ovrum_Zlec1.h"

#include "shell/ui/WprowadzDate.h"
#include "tables/TablesTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

class OvrumZlec1Window : public velmo::test::TableFolderTest
{
protected:
    static constexpr TDateTime kDay = 46091; // 2026-03-10
    // Builds one plan record as the server would send it. The comma-separated areas become
    // numbered tags padded to two digits, so "Stryków,Nieznany" gives S_PA00 and S_PA01. SN is
    // fixed at 5, the number the test's vehicle maps to.
    static QByteArray plan(std::int32_t xid, const QByteArray &data, const QByteArray &areas)
    {
        QByteArray items;
        int i = 0;
        for (const QByteArray &a : areas.split(',')) {
            const QByteArray p = QByteArray::number(i++).rightJustified(2, '0');
            items += "\t<S_PA" + p + ">" + a + "</S_PA" + p + ">\r\n";
        }
        return "<RK>\r\n\t<SN>5</SN>\r\n\t<DATA>" + data + "</DATA>\r\n\t<NAZWA>P"
               + QByteArray::number(xid) + "</NAZWA>\r\n\t<XID>" + QByteArray::number(xid)
               + "</XID>\r\n\t<XDATA>2026-03-09 18:00:00</XDATA>\r\n" + items + "</RK>\r\n";
    }
    static TRekZdarzenie ev(TDateTime t, std::int32_t area, bool driving)
    {
        TRekZdarzenie z;
        z.UstawCzas(t);
        z.UstawObszar(2, area);
        z.UstawFlage1(TRekZdarzenie::F1_Jazda, driving);
        return z;
    }

    velmo::test::FakeExchange server;
};

TEST_F(OvrumZlec1Window, TheListShowsEachPlansVisitedAndUnvisitedAreas)
{
    TOvrum_Zlec1Logika::THaki h;
    // An id of 0 means the name is not in the base; the list then marks it "(brak w bazie)".
    h.idObszaru = [](const QString &n) {
        return n == QStringLiteral("Stryków") ? 11 : n == QStringLiteral("Kutno") ? 12 : 0;
    };
    h.wczytajZdarzenia
            = [](std::int32_t sn, std::int64_t, std::int64_t, std::vector<TRekZdarzenie> &out) {
                  EXPECT_EQ(sn, 5);
                  const TDateTime m = 1.0 / 1440;
                  // One stop in area 11: driving in at 07:12 (0.3 of a day), standing from 07:13,
                  // driving again at 08:43, outside the area a minute later. Minute 1 to minute 91
                  // gives the 01:30 of standing expected below.
                  out = {ev(kDay + 0.3, 11, true), ev(kDay + 0.3 + m, 11, false),
                         ev(kDay + 0.3 + 91 * m, 11, true), ev(kDay + 0.3 + 92 * m, 0, true)};
              };
    TOOvrum_Zlec1 w(nullptr, QString(), h);
    w.WybierzPojazd = [] {
        return 3;
    };
    // The chosen id (3) and the SN (5) differ on purpose of the checks: passing the id on in place
    // of the SN would fail both here and in the fetch.
    w.SNPojazdu = [](std::int32_t id) {
        return id == 3 ? 5 : 0;
    };
    w.NazwaPojazdu = [](std::int32_t) {
        return QStringLiteral("WA 4512K");
    };
    EXPECT_EQ(w.ePojazd->text(), QStringLiteral("Wybierz pojazd"));
    w.ePojazdClick();
    EXPECT_EQ(w.ePojazd->text(), QStringLiteral("WA 4512K"));
    w.eOdD->UstawDate(kDay);
    w.eDoD->UstawDate(kDay + 1);
    // The reply has to be queued before "Wyznacz" asks for it. \xf3 is a one-byte "ó", so the area
    // is found only if the text is decoded before the lookup.
    server.fetches.push_back({200, plan(1, "2026-03-10 06:00:00", "Stryk\xf3w,Nieznany")
                                           + plan(2, "2026-03-11 06:00:00", "Kutno")});
    w.bWyznaczClick();
    ASSERT_EQ(server.fetched.size(), 1);
    EXPECT_EQ(server.fetched[0].sn, "5");
    ASSERT_EQ(w.Ekran->count(), 2);
    EXPECT_EQ(w.Ekran->currentRow(), 0);
    // The first plan ends a minute before the second one starts at 06:00.
    EXPECT_EQ(w.Ekran->item(0)->text(), QStringLiteral("26-03-10 06:00 - 26-03-11 05:59"));
    ASSERT_EQ(w.eOdw->count(), 1);
    EXPECT_EQ(w.eOdw->item(0)->text(),
              QStringLiteral("Stryków\n26-03-10 07:12 / ilość: 1\nPostój: 01:30"));
    EXPECT_EQ(w.eNieodw->item(0)->text(), QStringLiteral("Nieznany (brak w bazie)"));
    EXPECT_EQ(w.lIlOdwiedzin->text(), QStringLiteral("2"));
    EXPECT_EQ(w.lDataPrzeslania->text(), QStringLiteral("2026-03-09"));
    EXPECT_EQ(w.lTPost->text(), QStringLiteral("01:30"));
    EXPECT_EQ(w.lTPostSred->text(), QStringLiteral("01:30"));
    EXPECT_EQ(w.LIlNieodw->text(), QStringLiteral("1"));

    // Changing the row is enough to refill both area lists. All the events fall on 10 March,
    // before this plan starts, so Kutno stays unvisited.
    w.Ekran->setCurrentRow(1);
    EXPECT_EQ(w.eOdw->count(), 0);
    ASSERT_EQ(w.eNieodw->count(), 1);
    EXPECT_EQ(w.eNieodw->item(0)->text(), QStringLiteral("Kutno")) << "known, not visited";
    EXPECT_EQ(w.lIlOdw->text(), QStringLiteral("0"));
    // With no area visited there is nothing to average, so the field is blank, not 00:00.
    EXPECT_TRUE(w.lTPostSred->text().isEmpty());
}

} // namespace
