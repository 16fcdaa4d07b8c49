// The driver details page of the per-diem report: its named columns, the grouping by country
// with the group footers, the page footer's sums with the pension-and-charges part counted once,
// the country filter and the columns the options show.
#include "costs/ui/DietyStronaSzczegolow.h"
#include "reporting/ui/output/ReportGridView.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

using D = TDetailsDataSource;

// Builds one stay for driver 17. Distance is given in metres, though the grid shows whole
// kilometres (412000 reads "412km"), and work in minutes. Each record made with the default
// carries the same pension of 2850.0, which lets the footer tests tell a part counted once from
// one added per row: four rows would give 11400, the page is expected to show 2850.00. Fields not
// set here, such as the foreign costs, keep the record's own defaults, and the tests expect those
// to read 0.00.
TDetailRec dpStay(const char *country, int metres, int work, double allowances, double total,
                  double pension = 2850.0)
{
    TDetailRec d;
    d.DriverId = 17;
    d.DriverName = QStringLiteral("Kowalski Jan");
    d.CountryName = QString::fromUtf8(country);
    d.Distance = metres;
    d.WorkMinutes = work;
    d.AllowanceTotal = allowances;
    d.RowTotal = total;
    d.PensionCharges = pension;
    return d;
}

// The manager is built on the address of the tab widget, so the widget has to be declared first.
// Members are destroyed in reverse order, which also means the manager goes while the tabs still
// exist.
struct DpWindow
{
    QTabWidget tabs;
    TNW_ReportPageManager manager{&tabs};

    // Adds a page with key 17 and brings the window on screen. The resize, show and event round
    // come before the return because a test reads header positions and clicks on them, which needs
    // a laid-out table. A second call on the same window adds another page with the same key.
    TDetailsReportPage *page(bool onlyGermany = false)
    {
        auto *p = manager.DodajStrone<TDetailsReportPage>(QStringLiteral("Kowalski Jan"), 17,
                                                          onlyGermany);
        tabs.resize(900, 400);
        tabs.show();
        QApplication::processEvents();
        return p;
    }
};

// Footer texts are addressed by column position, while the tests speak in identifiers, so the data
// source translates first.
QString dpFooter(const TDetailsReportPage &p, int ident)
{
    return p.Siatka()->footer()->text(p.DataSource()->columnOf(ident));
}

// The rows of the table: "[group]", a data row's country and total, "(footer: total)".
QStringList dpRows(const TDetailsReportPage &p)
{
    // Reads the model behind the table view, not the data source, so grouping, folding and the
    // country filter are visible in the result. Headings and group footers take row numbers of
    // their own here.
    const ReportGridView &g = *p.Siatka();
    const QAbstractItemModel *m = g.table()->model();
    const int total = p.DataSource()->columnOf(D::iTotal);
    const int km = p.DataSource()->columnOf(D::iDistance);
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) {
        // A heading has its text in column 0. A footer is listed by its distance and total, and a
        // plain row by country and total, so one string list pins both order and sums.
        if (g.isGroupRow(r))
            out << u'[' + m->index(r, 0).data().toString() + u']';
        else if (g.isGroupFooterRow(r))
            out << QStringLiteral("(%1 %2)").arg(m->index(r, km).data().toString(),
                                                 m->index(r, total).data().toString());
        else
            out << m->index(r, p.DataSource()->columnOf(D::iCountryName)).data().toString() + u' '
                            + m->index(r, total).data().toString();
    }
    return out;
}

// The two Niemcy stays are added with Francja between them and Polska first, so rows shown in
// plain insertion order would fail the grouping checks. The sums the tests use are 3635500 m, 3745
// minutes and a total of 1924.18.
void dpFill(TDetailsReportPage &p)
{
    p.DataSource()->Add(dpStay("Polska", 412000, 335, 45.0, 45.0));
    p.DataSource()->Add(dpStay("Niemcy", 1486400, 1690, 642.18, 899.78));
    p.DataSource()->Add(dpStay("Francja", 823100, 960, 430.0, 666.85));
    p.DataSource()->Add(dpStay("Niemcy", 914000, 760, 210.7, 312.55));
    p.OdswiezDane();
}

} // namespace

TEST(DietyDetailsPage, ColumnsNamedByThePageKeyGroupedByCountryReadOnlyAndUnsorted)
{
    // Declared before the window, so the folder outlives the window and its pages.
    test::TempProgramFolder dir;
    DpWindow w;
    TDetailsReportPage *p = w.page();
    EXPECT_EQ(p->Key(), 17);
    EXPECT_EQ(w.tabs.tabText(p->IndeksArkusza()), QStringLiteral("Kowalski Jan"));
    // Each name ends in the page's key, here 17, which keeps the names of pages with different
    // keys apart.
    const std::pair<int, const char *> names[] = {
            {D::iCountryName, "CID_DET_COUNTRY_17"}, {D::iEntryTime, "CID_DET_START_DATE_17"},
            {D::iExitTime, "CID_DET_END_DATE_17"},   {D::iDistance, "CID_DET_DISTANCE_17"},
            {D::iMinutes, "CID_DET_WORK_TIME_17"},   {D::iAllowances, "CID_DET_RATE_17"},
            {D::iNight, "CID_DET_NIGHT_17"},         {D::iExtCosts, "CID_DET_EXT_COST_17"},
            {D::iCosts, "CID_DET_COSTS_17"},         {D::iTotal, "CID_DET_SUM_17"},
    };
    for (const auto &[ident, name] : names)
        EXPECT_EQ(p->ColumnName(ident), QString::fromLatin1(name));
    // An identifier that is no column of this grid gets an empty name, not a made-up one.
    EXPECT_EQ(p->ColumnName(D::iDriverId), QString());

    ReportGridView *g = p->Siatka();
    ASSERT_EQ(g->model(), p->DataSource());
    // the captions in their order, "Kraj" naming the groups instead of a column
    QStringList captions;
    for (int c = 0; c < p->DataSource()->columnCount(); ++c)
        captions << p->DataSource()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList{"Kraj", "Wjazd", "Wyjazd", "Dystans", "Czas pracy",
                                     "Dieta (zagr.)", "Nocleg", "Koszty zagr.", "Koszty", "Suma"}));
    EXPECT_EQ(g->groupColumnIds(), std::vector<int>{D::iCountryName});
    EXPECT_FALSE(g->isColumnShown(D::iCountryName));
    EXPECT_TRUE(g->groupFootersVisible());
    EXPECT_FALSE(g->table()->isSortingEnabled());
    EXPECT_EQ(g->table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // only the country takes a filter
    const int country = p->DataSource()->columnOf(D::iCountryName);
    // The filter flag belongs to the proxy and goes by column position, hence the comparison with
    // the translated country column.
    for (int c = 0; c < p->DataSource()->columnCount(); ++c)
        EXPECT_EQ(g->proxy()->isFilterable(c), c == country) << c;

    dpFill(*p);
    // a click on a heading sorts nothing
    const int total = p->DataSource()->columnOf(D::iTotal);
    // Section positions are in the coordinates of the header's viewport, so the click has to be
    // sent to that viewport and not to the header itself.
    const QRect heading(g->table()->horizontalHeader()->sectionViewportPosition(total), 0,
                        g->table()->horizontalHeader()->sectionSize(total), 10);
    QTest::mouseClick(g->table()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      heading.center());
    // The groups come in name order although Polska was added first, while the rows inside Niemcy
    // keep the order they were added: an ascending sort by total would put 312.55 ahead of 899.78.
    // The Niemcy footer is 1486400 + 914000 = 2400400 m, shown as 2400km, and 899.78 + 312.55 =
    // 1212.33.
    EXPECT_EQ(dpRows(*p), (QStringList{"[Kraj: Francja (1)]", "Francja 666.85", "(823km 666.85)",
                                       "[Kraj: Niemcy (2)]", "Niemcy 899.78", "Niemcy 312.55",
                                       "(2400km 1212.33)", "[Kraj: Polska (1)]", "Polska 45.00",
                                       "(412km 45.00)"}));
}

TEST(DietyDetailsPage, FooterSumsWithThePensionPartOnceAndAnEmptyPage)
{
    test::TempProgramFolder dir;
    DpWindow w;
    TDetailsReportPage *p = w.page();
    // a driver without stays
    EXPECT_EQ(dpFooter(*p, D::iCosts), QStringLiteral("0.00"));
    EXPECT_EQ(dpFooter(*p, D::iTotal), QStringLiteral("0.00"));
    EXPECT_EQ(dpFooter(*p, D::iMinutes), QStringLiteral("0m"));
    EXPECT_EQ(dpFooter(*p, D::iDistance), QStringLiteral("?")); // no sum to read
    EXPECT_EQ(dpFooter(*p, D::iExtCosts), QStringLiteral("0.00"));
    EXPECT_EQ(dpFooter(*p, D::iCountryName), QString());

    dpFill(*p);
    // The expected texts follow from dpFill: 3745 minutes are 62 hours and 25 minutes, and 3635500
    // m are cut to 3635km.
    struct Case
    {
        int ident;
        const char *footer;
    };
    const Case cases[] = {
            {D::iDistance, "3635km"}, {D::iMinutes, "62h25m"}, {D::iAllowances, "1327.88"},
            {D::iCosts, "2850.00"}, // 0 in every row, the pension part once
            {D::iTotal, "4774.18"}, // 1924.18 + 2850.00
            {D::iExtCosts, "0.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dpFooter(*p, c.ident), QString::fromLatin1(c.footer)) << c.ident;

    // the group footers hold the country's sums alone; a folded group keeps its rows in the
    // page's sums
    const QAbstractItemModel *m = p->Siatka()->table()->model();
    const int costs = p->DataSource()->columnOf(D::iCosts);
    const int work = p->DataSource()->columnOf(D::iMinutes);
    // Row 6 is the Niemcy footer: heading, row and footer of Francja are 0 to 2, the Niemcy
    // heading is 3 and its stays 4 and 5. Its work is 1690 + 760 = 2450 minutes, 40h50m, and its
    // costs stay 0.00 because the pension part is added in the page footer alone.
    EXPECT_EQ(m->index(6, costs).data().toString(), QStringLiteral("0.00"));
    EXPECT_EQ(m->index(6, work).data().toString(), QStringLiteral("40h50m"));
    // Folding the first group takes its stay and its footer out of the table, so the Niemcy
    // heading moves up to row 1.
    p->Siatka()->setGroupExpanded(0, false);
    EXPECT_EQ(dpRows(*p).first(), QStringLiteral("[Kraj: Francja (1)]"));
    EXPECT_EQ(dpRows(*p).at(1), QStringLiteral("[Kraj: Niemcy (2)]"));
    EXPECT_EQ(dpFooter(*p, D::iTotal), QStringLiteral("4774.18"));
    // a refresh unfolds every group
    p->OdswiezDane();
    // Three headings, four stays and three footers.
    EXPECT_EQ(dpRows(*p).size(), 10);
}

TEST(DietyDetailsPage, CountryFilterAndTheOnlyGermanyOption)
{
    test::TempProgramFolder dir;
    DpWindow w;
    TDetailsReportPage *p = w.page();
    dpFill(*p);
    // Francja is folded before the filter makes Niemcy the first group. The fold must not pass to
    // the group that takes its place, so the Niemcy rows are expected in full.
    p->Siatka()->setGroupExpanded(0, false);
    p->FilterCountry(QStringLiteral("Niemcy"), true);
    EXPECT_EQ(p->FilteredCountry(), QStringLiteral("Niemcy"));
    EXPECT_EQ(dpRows(*p), (QStringList{"[Kraj: Niemcy (2)]", "Niemcy 899.78", "Niemcy 312.55",
                                       "(2400km 1212.33)"}));
    // The page footer follows the filter: 1212.33 for the two shown stays plus the pension part of
    // 2850.00, still counted once.
    EXPECT_EQ(dpFooter(*p, D::iTotal), QStringLiteral("4062.33"));
    // "Niemcy" exactly: another country whose name holds it is not shown
    p->DataSource()->Add(dpStay("Niemcy Wschodnie", 1000, 10, 1, 1));
    EXPECT_EQ(p->Siatka()->table()->model()->rowCount(), 4);
    p->FilterCountry(QStringLiteral("Niemcy"), false);
    EXPECT_EQ(p->FilteredCountry(), QString());
    // Without the filter there are four countries and five stays, so 4 headings + 5 rows + 4
    // footers = 13. Francja's rows are part of that count, so its earlier fold is gone too.
    EXPECT_EQ(p->Siatka()->table()->model()->rowCount(), 13);

    // Here the filter comes from the page's creation, before it has rows, and must still hold once
    // dpFill adds them and refreshes.
    TDetailsReportPage *only = w.page(true);
    dpFill(*only);
    EXPECT_EQ(only->FilteredCountry(), QStringLiteral("Niemcy"));
    EXPECT_EQ(dpRows(*only).size(), 4);
}

TEST(DietyDetailsPage, OptionColumnsCaptionAndAPageFreedBeforeItsTab)
{
    test::TempProgramFolder dir;
    DpWindow w;
    TDetailsReportPage *p = w.page();
    dpFill(*p);
    ReportGridView *g = p->Siatka();
    EXPECT_TRUE(g->isColumnShown(D::iNight));
    EXPECT_TRUE(g->isColumnShown(D::iExtCosts));
    p->ShowNight(false);
    p->ShowExtCosts(false);
    EXPECT_FALSE(g->isColumnShown(D::iNight));
    EXPECT_FALSE(g->isColumnShown(D::iExtCosts));
    g->applyLayout(); // a layout applied again keeps the options' choice
    EXPECT_FALSE(g->isColumnShown(D::iNight));
    p->ShowNight(true);
    EXPECT_TRUE(g->isColumnShown(D::iNight));
    p->SetNightCaption(QStringLiteral("Nocleg (25%)"));
    EXPECT_EQ(g->table()->model()->headerData(p->DataSource()->columnOf(D::iNight), Qt::Horizontal),
              QStringLiteral("Nocleg (25%)"));
    // a column is never narrower than its least width
    const int dist = p->DataSource()->columnOf(D::iDistance);
    g->table()->horizontalHeader()->resizeSection(dist, 20);
    EXPECT_EQ(g->table()->horizontalHeader()->sectionSize(dist), 60);

    // the manager frees the page while the page control keeps its tab: the grid lets go of the
    // rows and is still drawn
    QPointer<ReportGridView> grid = g;
    w.manager.UsunWszystkie();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->model(), nullptr);
    // Painting into a pixmap makes the grid draw itself without a model, which would touch any row
    // it had kept hold of.
    w.tabs.grab();
    QApplication::processEvents();
}
