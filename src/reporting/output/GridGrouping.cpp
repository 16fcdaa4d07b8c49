/*
 * Shows a flat source model with a heading row above each group and, if asked, a footer row below
 * it. buildEntries sorts the source rows and writes the complete list of groups, rows and footers
 * to m_all; buildVisible then picks the entries outside folded groups into m_visible and records
 * in m_ofSource where each source row went. A proxy row thus leads through m_visible to an entry
 * of m_all and from there to its source row. Folding redoes the second step alone, while changes
 * of the source's structure or of a grouped value redo both. Footer figures are worked out when
 * first read and dropped when source data change.
 */
#include "reporting/output/GridGrouping.h"

#include "reporting/output/GridModel.h"

#include <algorithm>
#include <numeric>

namespace velmo::grid {

namespace {

// The key a source cell groups by: its raw value for the order, its text for what is shown.
QVariant groupingKeyOf(const QAbstractItemModel &m, int row, int column)
{
    const QModelIndex i = m.index(row, column);
    // The raw value lets numbers be ordered by size and not by their digits; a model without raw
    // values falls back to the text.
    const QVariant raw = i.data(RawValueRole);
    return raw.isValid() ? raw : i.data(Qt::DisplayRole);
}

// The report model a grid's proxies stand over: the model itself or the source down the chain
// of proxies (which keep its columns).
const ReportTableModel *groupingReportModelOf(const QAbstractItemModel *m)
{
    // The walk ends with null at a model that is neither a report nor a proxy, or at a proxy
    // without a source; footers then show no figures.
    while (m) {
        if (const auto *r = qobject_cast<const ReportTableModel *>(m))
            return r;
        const auto *p = qobject_cast<const QAbstractProxyModel *>(m);
        m = p ? p->sourceModel() : nullptr;
    }
    return nullptr;
}

} // namespace

GroupProxy::GroupProxy(QObject *parent)
    : QAbstractProxyModel(parent)
{}

void GroupProxy::setSourceModel(QAbstractItemModel *source)
{
    // The former source must not go on triggering rebuilds here.
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    beginResetModel();
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        // Changes of structure can move any row to another place, so they lead to a full rebuild
        // with a model reset.
        auto again = [this] {
            rebuild();
        };
        connect(source, &QAbstractItemModel::modelReset, this, again);
        connect(source, &QAbstractItemModel::layoutChanged, this, again);
        connect(source, &QAbstractItemModel::rowsInserted, this, again);
        connect(source, &QAbstractItemModel::rowsRemoved, this, again);
        connect(source, &QAbstractItemModel::rowsMoved, this, again);
        connect(source, &QAbstractItemModel::columnsInserted, this, again);
        connect(source, &QAbstractItemModel::columnsRemoved, this, again);
        // Columns map one to one, so the section numbers can be passed on as they are.
        connect(source, &QAbstractItemModel::headerDataChanged, this,
                &QAbstractItemModel::headerDataChanged);
        connect(source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &tl, const QModelIndex &br) {
                    for (int c : m_columns) {
                        if (c >= tl.column() && c <= br.column()) {
                            rebuild(); // a grouped value changed: the row may change its group
                            return;
                        }
                    }
                    // Neighbouring source rows may lie far apart here, so the span that holds them
                    // all is reported: source rows 4 and 5 shown at rows 2 and 9 give 2 to 9. Rows
                    // inside folded groups have no place and are passed over.
                    int first = -1, last = -1;
                    for (int r = tl.row(); r <= br.row(); ++r) {
                        const int v = rowOfSource(r);
                        if (v < 0)
                            continue;
                        first = first < 0 ? v : std::min(first, v);
                        last = std::max(last, v);
                    }
                    if (first >= 0)
                        Q_EMIT dataChanged(index(first, tl.column()), index(last, br.column()));
                    // Needed even when no changed row is visible, as footers also count rows in
                    // folded groups.
                    footersChanged();
                });
    }
    buildEntries();
    buildVisible();
    endResetModel();
}

void GroupProxy::setGroupFootersShown(bool on)
{
    if (m_footers == on)
        return;
    m_footers = on;
    // Footers are entries of m_all, so switching them means building the list again. Folded groups
    // stay folded.
    rebuild();
}

GroupProxy::Entry GroupProxy::dataEntry(int sourceRow, int level, int ordinal)
{
    Entry e;
    e.sourceRow = sourceRow;
    e.level = level;
    e.ordinal = ordinal;
    return e;
}

void GroupProxy::setGroupColumns(std::vector<int> columns)
{
    m_columns = std::move(columns);
    // The remembered paths consist of texts from the former columns and would mean nothing for the
    // new ones.
    m_folded.clear();
    rebuild();
}

// The order is fixed: m_visible holds positions in m_all, so it has to be built after it, and both
// must change inside one reset.
void GroupProxy::rebuild()
{
    beginResetModel();
    buildEntries();
    buildVisible();
    endResetModel();
}

// With two levels and source rows X/a, Y/b, X/c the list becomes X, a, row 0, c, row 2, Y, b, row
// 1. With footers it is X, a, row 0, foot a, c, row 2, foot c, foot X, Y, b, row 1, foot b, foot
// Y. Without a source the list stays empty.
void GroupProxy::buildEntries()
{
    m_all.clear();
    const QAbstractItemModel *m = sourceModel();
    if (!m)
        return;
    const int rows = m->rowCount();
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    // Without grouping the entries follow the source order at level 0, numbered from 1.
    if (m_columns.empty()) {
        m_all.reserve(order.size());
        int ordinal = 0;
        for (int r : order)
            m_all.push_back(dataEntry(r, 0, ++ordinal));
        return;
    }
    // groups ordered by their values, the source's order kept inside each group
    std::vector<std::vector<QVariant>> keys(static_cast<size_t>(rows));
    // Keys and texts are fetched once per row, so the sort compares stored values and does not ask
    // the model at each comparison.
    std::vector<QStringList> texts(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        for (int c : m_columns) {
            keys[static_cast<size_t>(r)].push_back(groupingKeyOf(*m, r, c));
            texts[static_cast<size_t>(r)].append(m->index(r, c).data(Qt::DisplayRole).toString());
        }
    }
    // Being stable, the sort leaves rows with equal keys in source order. The keys decide the
    // order, while the texts decide below where a group begins.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t l = 0; l < m_columns.size(); ++l) {
            const int c
                    = compareRaw(keys[static_cast<size_t>(a)][l], keys[static_cast<size_t>(b)][l]);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    const size_t levels = m_columns.size();
    std::vector<int> open(levels, -1); // the entry of the group row open at each level
    // the groups open at `level` and deeper end, innermost first, each with its footer row
    const auto closeFrom = [&](size_t level) {
        // Counts down from the innermost level to the given one; testing before the decrement
        // keeps the unsigned counter from passing below zero.
        for (size_t l = levels; l-- > level;) {
            if (m_footers && open[l] >= 0) {
                // This reference points into m_all, and push_back may move the elements, so the
                // footer is filled in completely before it is appended.
                const Entry &g = m_all[static_cast<size_t>(open[l])];
                Entry f;
                f.footer = true;
                f.level = g.level;
                f.column = g.column;
                // The count is final by now, since the rows of the group have all been passed.
                f.count = g.count;
                f.path = g.path;
                f.value = g.value;
                // The position of the heading entry, from which sumFooter and groupSourceRows find
                // the rows of the group.
                f.group = open[l];
                m_all.push_back(f);
            }
            open[l] = -1;
        }
    };
    QStringList previous;
    int ordinal = 0;
    for (int r : order) {
        const QStringList &t = texts[static_cast<size_t>(r)];
        // Counts the leading levels that the row shares with the one before. After X/a the row X/c
        // shares one, so X stays open, a is closed and c is opened. The first row shares none.
        // Once an outer level differs, the inner ones open anew even with equal texts.
        size_t same = 0;
        while (same < levels && same < static_cast<size_t>(previous.size())
               && previous[same] == t[same])
            ++same;
        // Comes before the new headings, so a group's footer stands ahead of the next group.
        closeFrom(same);
        for (size_t l = same; l < levels; ++l) {
            Entry g;
            g.level = static_cast<int>(l);
            g.column = m_columns[l];
            g.value = t[static_cast<qsizetype>(l)];
            // The path holds the texts from the outermost level down, so equal names under
            // different parents fold separately. The joining character keeps "ab", "c" apart from
            // "a", "bc".
            g.path = t.mid(0, static_cast<qsizetype>(l) + 1).join(QChar(0x1f));
            // A position is kept, not a pointer, because m_all goes on growing.
            open[l] = static_cast<int>(m_all.size());
            m_all.push_back(g);
        }
        // Each level is open here, as the shared ones were kept and the others just opened. The
        // row counts at every level, so an outer group's count includes its inner groups.
        for (size_t l = 0; l < levels; ++l)
            ++m_all[static_cast<size_t>(open[l])].count;
        m_all.push_back(dataEntry(r, static_cast<int>(levels), ++ordinal));
        previous = t;
    }
    // Gives the last groups their footers; when there were no rows nothing is open and nothing is
    // added.
    closeFrom(0);
}

void GroupProxy::buildVisible()
{
    m_visible.clear();
    // -1 marks a source row that is not shown; rows inside folded groups keep it.
    m_ofSource.assign(sourceModel() ? static_cast<size_t>(sourceModel()->rowCount()) : 0, -1);
    int foldedBelow = -1; // the level of a folded group row whose rows are being passed over
    for (size_t i = 0; i < m_all.size(); ++i) {
        const Entry &e = m_all[i];
        // Skips what lies under a folded heading. Without footers the skipping ends at the next
        // heading of the same or an outer level: with X folded at level 0, the inner heading a at
        // level 1 is skipped and Y at level 0 is shown again.
        if (foldedBelow >= 0) {
            if (e.footer) {
                // the footers inside the folded group and its own are passed over; its own is
                // the last entry of the group
                if (e.level >= foldedBelow) {
                    if (e.level == foldedBelow)
                        foldedBelow = -1;
                    continue;
                }
                foldedBelow = -1;
            } else if (e.sourceRow < 0 && e.level <= foldedBelow)
                foldedBelow = -1;
            else
                continue;
        }
        const int row = static_cast<int>(m_visible.size());
        m_visible.push_back(static_cast<int>(i));
        if (e.sourceRow >= 0 && e.sourceRow < static_cast<int>(m_ofSource.size()))
            m_ofSource[static_cast<size_t>(e.sourceRow)] = row;
        // Tested after the heading was added, so a folded group keeps its own row. Inner groups
        // under it are not looked at but stay in m_folded, and are still folded when the outer one
        // opens.
        if (isGroupEntry(e) && m_folded.contains(e.path))
            foldedBelow = e.level;
    }
}

// The row lookup behind the other queries; null outside the range. The pointer leads into m_all
// and holds until the list is built again, while folding leaves it valid.
const GroupProxy::Entry *GroupProxy::entry(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_visible.size()))
        return nullptr;
    return &m_all[static_cast<size_t>(m_visible[static_cast<size_t>(row)])];
}

bool GroupProxy::isGroupRow(int row) const
{
    const Entry *e = entry(row);
    return e && isGroupEntry(*e);
}

bool GroupProxy::isGroupFooterRow(int row) const
{
    const Entry *e = entry(row);
    return e && e->footer;
}

void GroupProxy::sumFooter(const Entry &footer, size_t at) const
{
    // Marked before the checks, so a source without a report model is not searched again at each
    // read; its sums stay empty.
    footer.summed = true;
    footer.sums.clear();
    const QAbstractItemModel *m = sourceModel();
    const ReportTableModel *report = groupingReportModelOf(m);
    if (!m || !report)
        return;
    std::vector<int> rows;
    // The group's rows lie between its heading and the footer at position at. Walking m_all and
    // not m_visible brings in the rows of folded inner groups too.
    for (size_t i = static_cast<size_t>(footer.group) + 1; i < at; ++i) {
        if (m_all[i].sourceRow >= 0)
            rows.push_back(m_all[i].sourceRow);
    }
    // Report columns and source columns are matched by position, so the loop stops at the shorter
    // of the two.
    const int columns = std::min(m->columnCount(), static_cast<int>(report->columns().size()));
    footer.sums.resize(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        const Aggregate kind = report->columns()[static_cast<size_t>(c)].groupFooter;
        if (kind != Aggregate::None)
            footer.sums[static_cast<size_t>(c)] = aggregate(*m, c, kind, rows);
    }
}

QVariant GroupProxy::groupFooterValue(int row, int column) const
{
    const Entry *e = entry(row);
    if (!e || !e->footer)
        return {};
    // Figures are made on first reading and kept in the entry until footersChanged or a rebuild
    // drops them.
    if (!e->summed)
        sumFooter(*e, static_cast<size_t>(m_visible[static_cast<size_t>(row)]));
    if (column < 0 || column >= static_cast<int>(e->sums.size()))
        return {};
    return e->sums[static_cast<size_t>(column)];
}

std::vector<int> GroupProxy::groupSourceRows(int row) const
{
    std::vector<int> rows;
    const Entry *e = entry(row);
    if (!e || e->sourceRow >= 0)
        return rows;
    const size_t at = static_cast<size_t>(m_visible[static_cast<size_t>(row)]);
    // Asked for a footer, the search starts at the heading it belongs to, so both rows of a group
    // give the same list. A data row gives an empty one.
    const size_t from = e->footer ? static_cast<size_t>(e->group) : at;
    const int level = m_all[from].level;
    for (size_t i = from + 1; i < m_all.size(); ++i) {
        const Entry &x = m_all[i];
        if (x.sourceRow < 0 && x.level <= level)
            break; // the group's footer, the next group of its level or an outer one
        if (x.sourceRow >= 0)
            rows.push_back(x.sourceRow);
    }
    return rows;
}

void GroupProxy::footersChanged()
{
    if (!m_footers)
        return;
    int first = -1, last = -1;
    // Covers hidden footers as well: unfolding does not rebuild m_all, so an old sum would
    // otherwise reappear with the group.
    for (Entry &e : m_all)
        e.summed = false;
    for (int v = 0; v < static_cast<int>(m_visible.size()); ++v) {
        if (!m_all[static_cast<size_t>(m_visible[static_cast<size_t>(v)])].footer)
            continue;
        if (first < 0)
            first = v;
        last = v;
    }
    // One signal spans the first to the last visible footer, including the rows between them.
    if (first >= 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(first, 0), index(last, columnCount() - 1));
}

int GroupProxy::groupLevel(int row) const
{
    const Entry *e = entry(row);
    return e ? e->level : 0;
}

bool GroupProxy::isExpanded(int row) const
{
    const Entry *e = entry(row);
    return e && isGroupEntry(*e) && !m_folded.contains(e->path);
}

void GroupProxy::setExpanded(int row, bool expanded)
{
    const Entry *e = entry(row);
    // Leaving when nothing would change avoids a needless reset, which would cost views their
    // selection.
    if (!e || !isGroupEntry(*e) || isExpanded(row) == expanded)
        return;
    if (expanded)
        m_folded.remove(e->path);
    else
        m_folded.insert(e->path);
    beginResetModel();
    buildVisible();
    endResetModel();
}

void GroupProxy::setAllExpanded(bool expanded)
{
    // Folding takes in the headings of every level, so opening an outer group afterwards shows its
    // inner groups still folded.
    m_folded.clear();
    if (!expanded) {
        for (const Entry &e : m_all) {
            if (isGroupEntry(e))
                m_folded.insert(e.path);
        }
    }
    beginResetModel();
    buildVisible();
    endResetModel();
}

int GroupProxy::sourceRowOf(int row) const
{
    const Entry *e = entry(row);
    // Group rows and footers give -1, like a row out of range, which mapToSource turns into an
    // invalid index.
    return e ? e->sourceRow : -1;
}

int GroupProxy::rowOfSource(int sourceRow) const
{
    if (sourceRow < 0 || sourceRow >= static_cast<int>(m_ofSource.size()))
        return -1;
    return m_ofSource[static_cast<size_t>(sourceRow)];
}

int GroupProxy::dataOrdinal(int row) const
{
    const Entry *e = entry(row);
    // The number counts data rows in grouped order, folded ones included, so folding does not
    // renumber the rows that stay; other rows give 0.
    return e && e->sourceRow >= 0 ? e->ordinal : 0;
}

QString GroupProxy::groupText(int row) const
{
    const Entry *e = entry(row);
    if (!e || !isGroupEntry(*e) || !sourceModel())
        return {};
    QString caption = sourceModel()->headerData(e->column, Qt::Horizontal).toString();
    // Caption "Route|name:" with value A1 and three rows reads "Route name: A1 (3)"; the caption's
    // own colon is cut because the pattern adds one.
    caption.replace(u'|', u' ');
    while (caption.endsWith(u':'))
        caption.chop(1);
    return QStringLiteral("%1: %2 (%3)").arg(caption.trimmed(), e->value).arg(e->count);
}

QModelIndex GroupProxy::index(int row, int column, const QModelIndex &parent) const
{
    // The groups are rows of a flat table, not a tree, so an index below a parent does not exist.
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex GroupProxy::parent(const QModelIndex &) const
{
    return {};
}

int GroupProxy::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_visible.size());
}

int GroupProxy::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

QModelIndex GroupProxy::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel())
        return {};
    const int r = sourceRowOf(proxyIndex.row());
    return r < 0 ? QModelIndex() : sourceModel()->index(r, proxyIndex.column());
}

QModelIndex GroupProxy::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    const int r = rowOfSource(sourceIndex.row());
    return r < 0 ? QModelIndex() : index(r, sourceIndex.column());
}

QVariant GroupProxy::data(const QModelIndex &index, int role) const
{
    const Entry *e = index.isValid() ? entry(index.row()) : nullptr;
    if (!e)
        return {};
    if (e->sourceRow >= 0) {
        // Answered here, because the source is not asked whether a row is a heading or a footer.
        // Other roles go through mapToSource to the source cell.
        if (role == GroupRowRole || role == GroupFooterRowRole)
            return false;
        return QAbstractProxyModel::data(index, role);
    }
    if (e->footer) {
        // a footer row carries no raw values, so that figures over the rows shown never count it
        const ReportTableModel *report = groupingReportModelOf(sourceModel());
        const ColumnSpec *spec = nullptr;
        if (report && index.column() < static_cast<int>(report->columns().size()))
            spec = &report->columns()[static_cast<size_t>(index.column())];
        switch (role) {
        case GroupFooterRowRole:
            return true;
        case GroupRowRole:
            return false;
        case GroupLevelRole:
            return e->level;
        case GroupCountRole:
            return e->count;
        case Qt::DisplayRole:
            // A column without an aggregate stays blank; in the others this read is what triggers
            // the summing.
            if (!spec || spec->groupFooter == Aggregate::None)
                return QString();
            return report->groupFooterText(spec->id, groupFooterValue(index.row(), index.column()));
        case Qt::TextAlignmentRole:
            return spec ? QVariant(static_cast<int>(spec->alignment)) : QVariant();
        case ColumnIdRole:
            return spec ? QVariant(spec->id) : QVariant();
        default:
            return {};
        }
    }
    switch (role) {
    case GroupFooterRowRole:
        return false;
    case GroupRowRole:
        return true;
    case GroupLevelRole:
        return e->level;
    case GroupExpandedRole:
        return !m_folded.contains(e->path);
    case GroupCountRole:
        return e->count;
    case Qt::DisplayRole:
        // The same text is given for each column of the row, so a view can draw it from whichever
        // column it starts at.
        return groupText(index.row());
    case ColumnIdRole:
        // Source row 0 exists here, because a group heading is made only when there is at least
        // one data row.
        return sourceModel() ? sourceModel()->index(0, index.column()).data(ColumnIdRole)
                             : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags GroupProxy::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (isGroupRow(index.row()) || isGroupFooterRow(index.row()))
        return Qt::ItemIsEnabled; // a group row or footer is never selected
    return QAbstractProxyModel::flags(index);
}

QVariant GroupProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!sourceModel())
        return {};
    if (orientation == Qt::Horizontal)
        return sourceModel()->headerData(section, orientation, role);
    // Vertical numbers count the rows as shown, headings and footers included, unlike dataOrdinal.
    return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
}

} // namespace velmo::grid
