// The synchronisation window of daily orders over its logic: the grid's cells and colours, a
// click on a heading, a double click and a drag with the mouse, and the buttons held while an
// export waits for the server.
#include "planning/ui/Zlec24_Synchro.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "support/TestSupport.h"
#include "tables/BXML_Zlec24_Zlec.h"
#include "tables/TablesTestSupport.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// The tests open the real synchronisation window over a table of five orders and check it from the
// outside: cell texts and colours come from the grid's model, and mouse events go to the grid's
// viewport. Folder points the data directory at a temporary one, and as a base class it does so
// before the fixture's table and window are made. The window's Logika holds the sort and the
// marks, so the tests compare it with what the grid shows. For the export, a substitute exchange
// supplies the server's answer.
struct Folder
{
    Folder()
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
    }
    test::TempProgramFolder dir;
    Toglowny g;
};

// The exchange that looks at the window while a request is under way.
struct WatchingExchange : test::FakeExchange
{
    // Called before the prepared answer is returned, which is the moment when the window is
    // waiting. It may be left empty.
    std::function<void()> duringExport;
    int EksportujNaSerwer(std::int32_t typ, const QList<QByteArray> &lines,
                          QByteArray &answer) override
    {
        if (duringExport)
            duringExport();
        return FakeExchange::EksportujNaSerwer(typ, lines, answer);
    }
};

// Bases are built before members, so the directory is already set when t is constructed.
class Zlec24SynchroOkno : public ::testing::Test, protected Folder
{
protected:
    void SetUp() override
    {
        setUi(&ui);
        // The orders are 00001/2013 to 00005/2013, dated 10 to 14 May. Their ids are 10, 11, 12,
        // -1 and 14: the negative one, in row 3, has never been sent. Equal XDATA and XMODDATA
        // keep the others in step with the server.
        for (int i = 0; i < 5; ++i) {
            auto r = std::make_unique<TRekBXML_Zlec24_Zlec>();
            r->NAZWA = QStringLiteral("0000%1/2013").arg(i + 1);
            r->SN = 100001 + i;
            r->DATA = fromQDate(QDate(2013, 5, 10 + i));
            r->XID = i == 3 ? -1 : 10 + i;
            r->XDATA = r->XMODDATA = 45000;
            t.Dodaj(std::move(r));
        }
        w = std::make_unique<TOZlec24_Synchro>(t);
        w->Logika.UstawNazwyPojazdow([](std::int32_t sn) { return QStringLiteral("P%1").arg(sn); });
        w->show();
        // The window must be shown and laid out first, since the mouse helpers take their
        // coordinates from the real row and heading positions.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes first, while the scripted services are still installed and the table it
        // works on still exists.
        w.reset();
        setUi(nullptr);
    }
    QTableView *table() const { return w->Ekran->table(); }
    QString cell(int row, int column) const
    {
        return table()->model()->index(row, column).data().toString();
    }
    QColor background(int row) const
    {
        return table()->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
    }
    QPoint rowCentre(int row) const
    {
        return QPoint(40, table()->rowViewportPosition(row) + table()->rowHeight(row) / 2);
    }
    void mouse(QEvent::Type type, int row, Qt::MouseButtons buttons)
    {
        const QPoint p = rowCentre(row);
        // Qt reports a move with no button of its own; the buttons held during it travel in the
        // separate buttons argument, which is how a drag differs from a plain move.
        QMouseEvent e(type, p, table()->viewport()->mapToGlobal(p),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(table()->viewport(), &e);
    }

    ScriptedUiServices ui;
    TOBXML_Zlec24_Zlec t;
    std::unique_ptr<TOZlec24_Synchro> w;
};

TEST_F(Zlec24SynchroOkno, TheGridShowsTheOrdersAndTheirState)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Synchronizacja z serwerem"));
    ASSERT_EQ(table()->model()->rowCount(), 5);
    EXPECT_EQ(table()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Dzień"));
    EXPECT_EQ(cell(0, 0), QStringLiteral("00001/2013"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("2013-05-12"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("P100003"));
    EXPECT_EQ(background(0), toQColor(kolorRGB(255, 251, 240)));
    EXPECT_EQ(background(3), toQColor(kolorRGB(224, 252, 252))) << "never sent";
    // This button marks the order that needs sending. A marked row has 85 % of each colour
    // component, cut to a whole number: 224 gives 190 and 252 gives 214.
    w->Button4->click();
    EXPECT_EQ(background(3), toQColor(kolorRGB(190, 214, 214))) << "marked";
    w->bOdznaczALL->click();
    EXPECT_EQ(w->Logika.LiczbaZaznaczonych(), 0);
}

TEST_F(Zlec24SynchroOkno, AHeadingClickSortsByTheLogicsRule)
{
    QHeaderView *h = table()->horizontalHeader();
    const QPoint first(h->sectionViewportPosition(0) + 10, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, first);
    // The grid starts ascending on column 0, so the first click there already reverses it.
    EXPECT_TRUE(w->Logika.Malejaco());
    EXPECT_EQ(cell(0, 0), QStringLiteral("00005/2013"));
    const QPoint second(h->sectionViewportPosition(1) + 10, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(w->Logika.KolumnaSortowania(), 1);
    // Moving to another column keeps the descending direction, which puts the latest day, 14 May,
    // on top.
    EXPECT_TRUE(w->Logika.Malejaco());
    EXPECT_EQ(cell(0, 1), QStringLiteral("2013-05-14"));
}

TEST_F(Zlec24SynchroOkno, DoubleClickAndDragMarkRows)
{
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(4));
    EXPECT_EQ(w->Logika.Wiersz(4)->Zaznaczony, 1);

    // The drag goes from row 0 to 1, 2 and back to 1. The row of the press stays unmarked, and row
    // 1 is toggled once although the mouse enters it twice; a second toggle would clear it.
    mouse(QEvent::MouseButtonPress, 0, Qt::LeftButton);
    mouse(QEvent::MouseMove, 1, Qt::LeftButton);
    mouse(QEvent::MouseMove, 2, Qt::LeftButton);
    mouse(QEvent::MouseMove, 1, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, 1, Qt::NoButton);
    EXPECT_EQ(w->Logika.Wiersz(0)->Zaznaczony, 0);
    EXPECT_EQ(w->Logika.Wiersz(1)->Zaznaczony, 1);
    EXPECT_EQ(w->Logika.Wiersz(2)->Zaznaczony, 1);
    mouse(QEvent::MouseMove, 3, Qt::NoButton);
    EXPECT_EQ(w->Logika.Wiersz(3)->Zaznaczony, 0) << "the drag ended";
}

TEST_F(Zlec24SynchroOkno, TheButtonsWaitForTheServer)
{
    WatchingExchange fake;
    bool held = false;
    // The state is recorded here and checked after the click returns, because by then the buttons
    // are enabled again.
    fake.duringExport = [&] {
        held = !w->Button5->isEnabled() && !w->Button3->isEnabled() && !w->Button1->isEnabled();
    };
    // The R line holds the order's number, its new id and the id it was sent with, so the order
    // with -1 becomes 40.
    fake.exports.push_back(
            {200, "\r\n<XDATA>2013-05-09 10:00:00</XDATA>\r\n<R>00004/2013;40;-1</R>"});
    w->Button4->click();
    w->Button1->click();
    // True only if the export reached the exchange and all three buttons were disabled at that
    // moment.
    EXPECT_TRUE(held);
    EXPECT_TRUE(w->Button5->isEnabled());
    EXPECT_GT(t.Rekord(t.IndeksWgXID(40))->XID, 0);
    EXPECT_TRUE(ui.messages().isEmpty());
}

} // namespace
