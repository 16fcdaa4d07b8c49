/*
 * Shows one driver's stays in a grid whose model is a data source owned by the page. UtworzKolumny
 * sets the grid up: names, visibility, widths, filters, grouping and footers. OdswiezDane then
 * makes the grid read rows that others have put into the source. The switches of the two optional
 * columns are kept in members, so they hold even while there is no grid. Refreshing and filtering
 * both end by unfolding the groups.
 */
#include "costs/ui/DietyStronaSzczegolow.h"

#include "reporting/ui/output/ReportGridView.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QObject>
#include <QTableView>

namespace velmo {

namespace {

using D = TDetailsDataSource;

struct DietyPageColumn
{
    int ident;
    const char *prefix;
    // In pixels; the resize handler in UtworzKolumny enforces it.
    int minWidth;
};

// The page's columns in their order, with the prefix of their names and their least width.
constexpr DietyPageColumn kDietyPageColumns[] = {
        {D::iCountryName, "CID_DET_COUNTRY_", 80}, {D::iEntryTime, "CID_DET_START_DATE_", 80},
        {D::iExitTime, "CID_DET_END_DATE_", 80},   {D::iDistance, "CID_DET_DISTANCE_", 60},
        {D::iMinutes, "CID_DET_WORK_TIME_", 60},   {D::iAllowances, "CID_DET_RATE_", 60},
        {D::iNight, "CID_DET_NIGHT_", 60},         {D::iExtCosts, "CID_DET_EXT_COST_", 80},
        {D::iCosts, "CID_DET_COSTS_", 60},         {D::iTotal, "CID_DET_SUM_", 60},
};

// Gives null for an identifier outside the table, which callers must test: ColumnPrefix turns it
// into an empty string and the resize handler leaves such a column alone.
const DietyPageColumn *dietyPageColumn(int ident)
{
    for (const DietyPageColumn &c : kDietyPageColumns) {
        if (c.ident == ident)
            return &c;
    }
    return nullptr;
}

} // namespace

TDetailsReportPage::TDetailsReportPage(QTabWidget *kontrolkaStron, int idStrony, bool onlyGermany)
    : TNW_GridReportPage(kontrolkaStron, idStrony)
    , m_source(std::make_unique<TDetailsDataSource>())
    , m_onlyGermany(onlyGermany)
{}

TDetailsReportPage::~TDetailsReportPage()
{
    // the grid belongs to the page control and may outlive the page: it lets go of the rows
    // before they are freed
    if (ReportGridView *g = Siatka())
        g->setModel(nullptr);
}

QString TDetailsReportPage::ColumnPrefix(int ident)
{
    const DietyPageColumn *c = dietyPageColumn(ident);
    return c ? QString::fromLatin1(c->prefix) : QString();
}

// Names exist only after UtworzKolumny has run; before that, and for an unknown identifier, the
// result is empty.
QString TDetailsReportPage::ColumnName(int ident) const
{
    const auto it = m_names.find(ident);
    return it == m_names.end() ? QString() : it->second;
}

void TDetailsReportPage::UtworzKolumny()
{
    ReportGridView *g = Siatka();
    if (!g)
        return;
    m_names.clear();
    for (const DietyPageColumn &c : kDietyPageColumns)
        m_names[c.ident] = QString::fromLatin1(c.prefix) + QString::number(Key());

    // The rule reads the two flags each time it is asked, so a ShowNight(false) made before the
    // grid had its columns still counts.
    g->setVisibilityRule([this](int id) {
        if (id == D::iExtCosts)
            return m_showExtCosts;
        if (id == D::iNight)
            return m_showNight;
        return true;
    });
    g->setModel(m_source.get());
    QTableView *t = g->table();
    // the rows are read only and keep their order: no sorting by a click on a heading
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSortingEnabled(false);
    t->horizontalHeader()->setSortIndicatorShown(false);
    // only the country takes a filter; its value list has no entry of its own making
    const int country = m_source->columnOf(CountryColumn());
    g->proxy()->setFilterableColumns([country](int column) { return column == country; });
    g->setFilterValueLists(true);
    QHeaderView *h = t->horizontalHeader();
    QObject::connect(h, &QHeaderView::sectionResized, h,
                     [h, src = m_source.get()](int logical, int, int size) {
                         const DietyPageColumn *c = dietyPageColumn(src->columnId(logical));
                         // Dragging the distance column to 20 brings it back to 60. The inner
                         // resizeSection emits the signal again, but 60 is not below 60, so the
                         // recursion ends there. Size 0 and hidden sections are skipped, otherwise
                         // hiding a column would be fought by its least width.
                         if (c && size > 0 && size < c->minWidth && !h->isSectionHidden(logical))
                             h->resizeSection(logical, c->minWidth);
                     });
    // A filter change can regroup the rows, so the groups are unfolded again to keep the stays in
    // view.
    QObject::connect(g, &ReportGridView::filterChanged, g, [g] { g->setAllGroupsExpanded(true); });

    // the date columns are never narrower than their fixed form ("yyyy-mm-dd hh:nn:ss")
    const int dateWidth
            = t->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 14;
    for (int id : {int(D::iEntryTime), int(D::iExitTime)}) {
        const int c = m_source->columnOf(id);
        // Only widens: a date column already wider than the measured text keeps its width.
        if (h->sectionSize(c) < dateWidth)
            h->resizeSection(c, dateWidth);
    }

    g->setFooterEnabled(true);
    g->setGroupFootersVisible(true);
    g->groupByColumn(CountryColumn());
    g->setAllGroupsExpanded(true);
    // Comes last, when the model and the grouping are in place, because FilterCountry works
    // through the grid's proxy.
    if (m_onlyGermany)
        FilterCountry(QStringLiteral("Niemcy"), true);
}

void TDetailsReportPage::OdswiezDane()
{
    m_source->DataChanged();
    if (ReportGridView *g = Siatka())
        g->setAllGroupsExpanded(true);
}

void TDetailsReportPage::SetNightCaption(const QString &caption)
{
    m_source->SetCaption(D::iNight, caption);
}

void TDetailsReportPage::FilterCountry(const QString &country, bool on)
{
    ReportGridView *g = Siatka();
    if (!g)
        return;
    // Reached only with a grid; without one the call changes nothing, the remembered country
    // included. With `on` false the country passed is ignored and every stay is shown.
    m_filter = on ? country : QString();
    // Drops a filter picked in the country heading, which would otherwise combine with the row
    // filter and could leave no rows.
    g->proxy()->clearColumnFilters();
    if (on) {
        const TDetailsDataSource *src = m_source.get();
        // Country is captured by value because the filter runs long after this call. The
        // comparison is exact, so case and spaces count.
        g->proxy()->setRowFilter([src, country](int row) {
            return src->Value(row, D::iCountryName).toString() == country;
        });
    } else {
        g->proxy()->setRowFilter({});
    }
    g->setAllGroupsExpanded(true);
}

void TDetailsReportPage::ShowExtCosts(bool on)
{
    // The flag is stored before the grid is looked for, so the choice is kept for the visibility
    // rule when there is no grid yet.
    m_showExtCosts = on;
    if (ReportGridView *g = Siatka())
        g->setColumnHidden(D::iExtCosts, !on);
}

void TDetailsReportPage::ShowNight(bool on)
{
    m_showNight = on;
    if (ReportGridView *g = Siatka())
        g->setColumnHidden(D::iNight, !on);
}

} // namespace velmo
