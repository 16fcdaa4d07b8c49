// "Podgląd zleceń dobowych" as the dispatcher sees it: the rows of a good refresh stay through a
// refused one, which the window names with its status, and the countdown after a refresh.
#include "planning/ui/Zlec24_RaportAkt.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// One order named "Z" and its id: point A reached at 08:00, point B planned for 12:00 and not yet
// reached. Times are written as yymmddhhmmss.
QByteArray z24(int xid)
{
    return QByteArray("<Z24>\r\n<XID>") + QByteArray::number(xid) + "</XID>\r\n<SN>5</SN>\r\n<NZ>Z"
           + QByteArray::number(xid)
           + "</NZ>\r\n<OL></OL>\r\n<PKT>\r\n<OB>A</OB>\r\n<PB>260310080000</PB>\r\n</PKT>\r\n"
             "<PKT>\r\n<OB>B</OB>\r\n<TI>260310120000</TI>\r\n<TS>30</TS>\r\n</PKT>\r\n</Z24>\r\n";
}

} // namespace

TEST(Zlec24RaportAktOkno, ARefusedRefreshKeepsTheRowsAndSaysSo)
{
    velmo::test::TempProgramFolder folder;
    TOZlec24_RaportAkt w;
    int status = 200;
    w.Logika().Teraz = [] {
        return 46091 + 10.0 / 24;
    };
    // status is captured by reference, so the test switches the server's answer between clicks.
    // Any status but 200 comes with an empty text, which would empty the grid if it were taken
    // over.
    w.Logika().Zapytanie = [&status](TDateTime, TDateTime, QByteArray &t) {
        t = status == 200 ? z24(11) + z24(12) : QByteArray();
        return status;
    };
    w.bOdswClick();
    ASSERT_EQ(w.ModelEkranu->LiczbaWierszy(), 2);
    EXPECT_TRUE(w.lBlad->isHidden());
    // one second after the refresh
    w.Timer1Timer();
    // A refresh sets the countdown to five minutes, and one tick leaves 4:59. The test calls the
    // timer's handler itself and does not wait.
    EXPECT_EQ(w.bOdsw->text(), QStringLiteral("Odśwież 0:04:59"));

    status = 503;
    w.bOdswClick();
    EXPECT_EQ(w.ModelEkranu->LiczbaWierszy(), 2);
    // Row 0 is the heading, so row 1 is the first order.
    EXPECT_EQ(w.ModelEkranu->Komorka(0, 1).Tekst, QStringLiteral("Z11"));
    EXPECT_FALSE(w.lBlad->isHidden());
    EXPECT_TRUE(w.lBlad->text().contains(QStringLiteral("503"))) << w.lBlad->text().toStdString();

    status = 200;
    w.bOdswClick();
    // A good refresh takes the message away again.
    EXPECT_TRUE(w.lBlad->isHidden());
}

TEST(Zlec24RaportAktOkno, AnEmptyGridKeepsOneEmptyRow)
{
    velmo::test::TempProgramFolder folder;
    TOZlec24_RaportAkt w;
    w.Logika().Zapytanie = [](TDateTime, TDateTime, QByteArray &t) {
        t.clear();
        return 200;
    };
    w.bOdswClick();
    // A good answer without orders still leaves one row below the heading, with empty cells.
    EXPECT_EQ(w.ModelEkranu->LiczbaWierszy(), 1);
    EXPECT_EQ(w.ModelEkranu->LiczbaKolumn(), 11);
    EXPECT_EQ(w.ModelEkranu->Komorka(0, 1).Tekst, QString());
}
