/*
 * Turns typed report values into cell text, sorts and filters the rows that carry them, and works
 * out footer figures. A cell request comes in by column position, is translated to a column id,
 * and is answered with either the raw value or the text formatValue makes of it. Sorting and the
 * aggregates read the raw value, while column filters, value lists and row search read the shown
 * text. Footers take two steps: an aggregate yields a raw figure, then aggregateText words it in
 * the manner of its column.
 */
#include "reporting/output/GridModel.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/PolishOrder.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"

#include <QColor>
#include <QFont>
#include <QSet>

#include <cmath>

namespace velmo::grid {

namespace {

// Goes by the stored type, so text holding digits is no number. A bool is one: the sum of true,
// true and false is 2.
bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isIntegral(const QVariant &v)
{
    return isNumeric(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

// An empty string is as empty as a null here, but 0 and false are values. compareRaw has a
// narrower test, where an empty string still compares as text.
bool isEmptyValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

QString fromBytes(const QByteArray &b)
{
    return fromCp1250(b);
}

} // namespace

// Null gives empty text whatever the kind. The column's kind, not the type stored in the variant,
// decides how the value is read.
QString formatValue(const ColumnSpec &spec, const QVariant &raw)
{
    if (!raw.isValid() || raw.isNull())
        return {};
    switch (spec.kind) {
    case ValueKind::Text:
        return raw.toString();
    case ValueKind::Integer:
        return QString::number(raw.toLongLong());
    case ValueKind::Real:
        // A negative number of decimals is taken as 0.
        return QString::number(raw.toDouble(), 'f', spec.decimals < 0 ? 0 : spec.decimals);
    case ValueKind::Hundredths:
        return fromBytes(Robocze::SetneNaTekst(static_cast<std::int32_t>(raw.toLongLong())));
    case ValueKind::DistanceMetres:
        return fromBytes(Robocze::DystansTekst(raw.toLongLong()));
    case ValueKind::DurationSeconds:
        return fromBytes(Robocze::SekundyTekst(raw.toLongLong()));
    case ValueKind::DurationMinutes:
        return fromBytes(Robocze::MinutyNaDHM(raw.toLongLong()));
    case ValueKind::DurationDays:
        return fromBytes(Robocze::CzasTrwaniaTekst(raw.toDouble()));
    case ValueKind::Date:
        // A day number of zero or less shows as an empty cell rather than as a date.
        return raw.toDouble() <= 0 ? QString() : fromBytes(Robocze::DataTekst(raw.toDouble()));
    case ValueKind::Time:
        return fromBytes(Robocze::CzasTekst(raw.toDouble()));
    case ValueKind::DateTime:
        return fromBytes(Robocze::DataCzasTekst(raw.toDouble()));
    case ValueKind::Flag:
        return raw.toBool() ? QStringLiteral("TAK") : QStringLiteral("NIE");
    }
    return raw.toString();
}

// Returns -1, 0 or 1. Nulls come before every value and equal each other, so they gather at one
// end of a sorted column.
int compareRaw(const QVariant &a, const QVariant &b)
{
    const bool ea = !a.isValid() || a.isNull(), eb = !b.isValid() || b.isNull();
    if (ea || eb)
        return ea == eb ? 0 : (ea ? -1 : 1);
    if (isNumeric(a) && isNumeric(b)) {
        // Whole numbers are compared as 64-bit integers because a double holds only 53 bits
        // exactly: 9007199254740993 and 9007199254740992 would come out equal.
        if (isIntegral(a) && isIntegral(b)) {
            const qlonglong x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return comparePolish(a.toString(), b.toString());
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less)
        return -1;
    if (o == QPartialOrdering::Greater)
        return 1;
    if (o == QPartialOrdering::Equivalent)
        return 0;
    // Reached when QVariant finds no order between the two values; their text then decides.
    return comparePolish(a.toString(), b.toString());
}

// --- ReportTableModel ----------------------------------------------------------------------------

ReportTableModel::ReportTableModel(std::vector<ColumnSpec> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
{}

// The pointer leads into m_columns, so it is good only while that vector is left alone. An unknown
// id gives nullptr.
const ColumnSpec *ReportTableModel::columnSpec(int id) const
{
    const int c = columnOf(id);
    return c < 0 ? nullptr : &m_columns[static_cast<size_t>(c)];
}

int ReportTableModel::columnOf(int id) const
{
    // the ids of most grids are their column numbers; other tables are searched
    if (id >= 0 && id < static_cast<int>(m_columns.size())
        && m_columns[static_cast<size_t>(id)].id == id)
        return id;
    // The first column with the id wins; the -1 after the loop is what callers test for an unknown
    // id.
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

int ReportTableModel::columnId(int column) const
{
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return -1;
    return m_columns[static_cast<size_t>(column)].id;
}

int ReportTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

// The value is fetched afresh through rawValue on every call; an unknown id gives empty text.
QString ReportTableModel::displayText(int row, int columnId) const
{
    const ColumnSpec *spec = columnSpec(columnId);
    return spec ? formatValue(*spec, rawValue(row, columnId)) : QString();
}

RowColours ReportTableModel::rowColours(int) const
{
    return {};
}

// The value is a figure already worked out by an aggregate; only its wording happens here, by the
// column's footer kind.
QString ReportTableModel::footerText(int columnId, const QVariant &value) const
{
    const ColumnSpec *spec = columnSpec(columnId);
    return spec ? aggregateText(*spec, spec->footer, value) : QString();
}

// Same wording step as footerText, but by the group aggregate, which may differ from the footer's
// in the same column.
QString ReportTableModel::groupFooterText(int columnId, const QVariant &value) const
{
    const ColumnSpec *spec = columnSpec(columnId);
    return spec ? aggregateText(*spec, spec->groupFooter, value) : QString();
}

// Views ask by position, while rawValue, displayText and cellColours take the column id, hence the
// step through the column's spec. An index out of range gives an invalid QVariant.
QVariant ReportTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const ColumnSpec &spec = m_columns[static_cast<size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case ExportTextRole:
        return displayText(index.row(), spec.id);
    case RawValueRole:
        return rawValue(index.row(), spec.id);
    case ColumnIdRole:
        return spec.id;
    case Qt::TextAlignmentRole:
        return static_cast<int>(spec.alignment);
    case Qt::BackgroundRole: {
        const RowColours c = cellColours(index.row(), spec.id);
        // A negative colour stands for none: the invalid QVariant leaves the choice to the view.
        return c.background < 0 ? QVariant() : QVariant(toQColor(c.background));
    }
    case Qt::ForegroundRole: {
        const RowColours c = cellColours(index.row(), spec.id);
        return c.text < 0 ? QVariant() : QVariant(toQColor(c.text));
    }
    case Qt::FontRole: {
        if (!spec.italic)
            return {};
        // only the italics are set: the view keeps its own family and size
        QFont f;
        f.setItalic(true);
        return f;
    }
    default:
        return {};
    }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headings and sections out of range are left to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const ColumnSpec &spec = m_columns[static_cast<size_t>(section)];
    switch (role) {
    case Qt::DisplayRole: {
        // A bar in the caption marks a line break, so "Start|time" shows on two lines.
        QString caption = spec.caption;
        caption.replace(u'|', u'\n');
        return caption;
    }
    case ColumnIdRole:
        return spec.id;
    case Qt::TextAlignmentRole:
        return static_cast<int>(Qt::AlignCenter);
    default:
        return {};
    }
}

void ReportTableModel::notifyRowsChanged(int first, int last)
{
    // Without rows or columns there is no valid corner index to send.
    if (first > last || columnCount() == 0 || rowCount() == 0)
        return;
    Q_EMIT dataChanged(index(first, 0), index(last, columnCount() - 1));
}

void ReportTableModel::notifyCellsChanged(int first, int last, int firstColumnId, int lastColumnId)
{
    const int c1 = columnOf(firstColumnId), c2 = columnOf(lastColumnId);
    if (first > last || c1 < 0 || c2 < 0)
        return;
    // The order of ids need not be that of positions: ids found at columns 5 and 2 must still give
    // the range 2 to 5, as the signal wants the top left corner first.
    Q_EMIT dataChanged(index(first, std::min(c1, c2)), index(last, std::max(c1, c2)));
}

// --- SortProxy -------------------------------------------------------------------------------

SortProxy::SortProxy(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setSortRole(RawValueRole);
    // a refreshed row keeps its place until the user sorts again
    setDynamicSortFilter(false);
}

void SortProxy::setRowFilter(std::function<bool(int)> filter)
{
    // The function is given source rows; an empty one lets every row through.
    m_filter = std::move(filter);
    invalidateFilter();
}

void SortProxy::sort(int column, Qt::SortOrder order)
{
    if (const auto *source = qobject_cast<ReportTableModel *>(sourceModel());
        source && source->sortsItself()) {
        // the rows stay in the source's order, which the source itself changes
        QSortFilterProxyModel::sort(-1, order);
        // The proxy's own sorting is already off here; otherwise it would lay its order over the
        // one the source is about to make.
        sourceModel()->sort(column, order);
        return;
    }
    QSortFilterProxyModel::sort(column, order);
}

// Both indexes belong to the source model, so the row numbers compared on a tie are source rows.
bool SortProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const int c = compareRaw(left.data(RawValueRole), right.data(RawValueRole));
    if (c != 0)
        return c < 0;
    return left.row() < right.row(); // equal values keep the model's order
}

// A row must pass the row filter and every column filter. Columns are matched on their shown text,
// so a date or duration is found as the user reads it.
bool SortProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (m_filter && !m_filter(sourceRow))
        return false;
    for (const auto &[column, filter] : m_columnFilters) {
        const QString text = sourceModel()->index(sourceRow, column).data(Qt::DisplayRole).toString();
        if (!wildcardMatch(text, filter.pattern))
            return false;
    }
    return true;
}

// "12" becomes "*12", which fits "512" but not "125", or "*12*", which fits both. A "*" or "?"
// typed by the user stays a wildcard.
QString SortProxy::filterPatternOf(const QString &value, FilterPattern pattern)
{
    // the row matches the text's beginning, hence the run before the value (and after it when
    // the value may stand anywhere)
    if (pattern == FilterPattern::EndsWith)
        return QString(u'*' + value).toCaseFolded();
    return QString(u'*' + value + u'*').toCaseFolded();
}

// An empty value removes the column's filter, and so does a column that may not be filtered. The
// value is stored beside its pattern so that setFilterPattern can build the pattern anew.
void SortProxy::setColumnFilter(int column, const QString &value)
{
    if (value.isEmpty() || !isFilterable(column))
        m_columnFilters.erase(column);
    else
        m_columnFilters[column] = {value, filterPatternOf(value, m_pattern)};
    invalidateFilter();
}

void SortProxy::setFilterPattern(FilterPattern pattern)
{
    if (pattern == m_pattern)
        return;
    m_pattern = pattern;
    for (auto &[column, filter] : m_columnFilters)
        filter.pattern = filterPatternOf(filter.value, m_pattern);
    invalidateFilter();
}

// Gives back the text as it was entered, without the added stars or case folding.
QString SortProxy::columnFilter(int column) const
{
    const auto it = m_columnFilters.find(column);
    return it == m_columnFilters.end() ? QString() : it->second.value;
}

void SortProxy::clearColumnFilters()
{
    m_columnFilters.clear();
    invalidateFilter();
}

void SortProxy::setFilterableColumns(std::function<bool(int)> filterable)
{
    // Filters already in place are neither dropped nor matched again here.
    m_filterable = std::move(filterable);
}

// The pattern has to cover the whole text, ignoring case. For "*ab" against "aab", the star first
// takes nothing, "a" fits, and "b" fails on the second "a"; the star then takes one character, and
// "ab" fits the rest.
bool SortProxy::wildcardMatch(QStringView textIn, QStringView patternIn)
{
    const QString text = textIn.toString().toCaseFolded();
    const QString pattern = patternIn.toString().toCaseFolded();
    // the greedy matcher with one back-up point for the last "*"
    qsizetype t = 0, p = 0, star = -1, mark = 0;
    while (t < text.size()) {
        // A star in the pattern is kept out of this branch, or a "*" in the text would use it up
        // as a plain character.
        if (p < pattern.size() && pattern[p] != u'*'
            && (pattern[p] == u'?' || pattern[p] == text[t])) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            // The star starts by taking nothing; mark remembers where its run began in the text.
            star = p++;
            mark = t;
        } else if (star >= 0) {
            p = star + 1;
            // On a mismatch the last star takes one more character and the pattern resumes just
            // after it. Earlier stars never need another try.
            t = ++mark;
        } else {
            return false;
        }
    }
    // Stars left at the end can match nothing, so "12*" fits "12"; anything else left over means
    // the text was too short.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

// Values are told apart by shown text, so raw values that format alike appear once. Empty texts
// are left out.
QStringList distinctColumnValues(const QAbstractItemModel &model, int column)
{
    QStringList values;
    if (column < 0 || column >= model.columnCount())
        return values;
    QSet<QString> seen;
    const int rows = model.rowCount();
    for (int r = 0; r < rows; ++r) {
        const QString text = model.index(r, column).data(Qt::DisplayRole).toString();
        if (!text.isEmpty() && !seen.contains(text)) {
            seen.insert(text);
            values.append(text);
        }
    }
    std::stable_sort(values.begin(), values.end(),
                     [](const QString &a, const QString &b) { return comparePolish(a, b) < 0; });
    return values;
}

// Tries each row once, beginning with from itself and wrapping round: with 5 rows and from 3 the
// order is 3, 4, 0, 1, 2. To move on from a hit, pass the row after it; a value past the end
// starts again at 0.
int findRowStartingWith(const QAbstractItemModel &model, int column, const QString &prefix,
                        int from, const std::function<bool(int)> &skip)
{
    const int rows = model.rowCount();
    if (prefix.isEmpty() || rows == 0 || column < 0 || column >= model.columnCount())
        return -1;
    const int start = from < 0 || from >= rows ? 0 : from;
    for (int i = 0; i < rows; ++i) {
        const int r = (start + i) % rows;
        if (skip && skip(r))
            continue;
        const QString text = model.index(r, column).data(Qt::DisplayRole).toString();
        if (text.startsWith(prefix, Qt::CaseInsensitive))
            return r;
    }
    return -1;
}

// --- footer aggregates -------------------------------------------------------------------------

namespace {

// The figure over the rows that `rowAt` gives for 0..rows-1.
template<class RowAt>
QVariant aggregateOver(const QAbstractItemModel &model, int column, Aggregate kind, int rows,
                       RowAt rowAt)
{
    if (kind == Aggregate::None || column < 0 || column >= model.columnCount())
        return {};
    // Whole numbers are summed apart from reals, so a column of integers keeps an exact integer
    // sum: 2 and 3 give the integer 5, while 2 and 0.5 give the real 2.5.
    qlonglong wholeSum = 0;
    double realSum = 0;
    bool anyReal = false;
    // count takes every value that is not empty, numbers only the numeric ones. For 10, "x", an
    // empty cell and 20, Count gives 3 and Average 30 / 2 = 15.
    int numbers = 0, count = 0;
    QVariant best;
    for (int i = 0; i < rows; ++i) {
        const QVariant v = model.index(rowAt(i), column).data(RawValueRole);
        if (isEmptyValue(v))
            continue;
        ++count;
        if (kind == Aggregate::Minimum || kind == Aggregate::Maximum) {
            // An invalid best means no value has been met yet, so the first is taken as it is. Of
            // equal values the earlier stays.
            const int c = best.isValid() ? compareRaw(v, best) : 0;
            if (!best.isValid() || (kind == Aggregate::Minimum ? c < 0 : c > 0))
                best = v;
            continue;
        }
        if (!isNumeric(v))
            continue;
        ++numbers;
        if (isIntegral(v)) {
            wholeSum += v.toLongLong();
        } else {
            anyReal = true;
            realSum += v.toDouble();
        }
    }
    switch (kind) {
    case Aggregate::Count:
        return count;
    case Aggregate::Minimum:
    case Aggregate::Maximum:
        return best;
    case Aggregate::Sum:
        // With nothing to add up the figure is invalid rather than 0, and aggregateText then
        // leaves the footer cell empty. Count, by contrast, gives 0.
        if (numbers == 0)
            return {};
        return anyReal ? QVariant(realSum + static_cast<double>(wholeSum)) : QVariant(wholeSum);
    case Aggregate::Average:
        if (numbers == 0)
            return {};
        return (realSum + static_cast<double>(wholeSum)) / numbers;
    case Aggregate::None:
        break;
    }
    return {};
}

} // namespace

// Covers the rows of the model it is given, so a filtering proxy yields figures over the rows it
// lets through.
QVariant aggregate(const QAbstractItemModel &model, int column, Aggregate kind)
{
    return aggregateOver(model, column, kind, model.rowCount(), [](int r) { return r; });
}

// The rows are numbers in this very model; one listed twice counts twice.
QVariant aggregate(const QAbstractItemModel &model, int column, Aggregate kind,
                   const std::vector<int> &rows)
{
    return aggregateOver(model, column, kind, static_cast<int>(rows.size()),
                         [&rows](int i) { return rows[static_cast<size_t>(i)]; });
}

QString aggregateText(const ColumnSpec &spec, const QVariant &value)
{
    return aggregateText(spec, spec.footer, value);
}

QString aggregateText(const ColumnSpec &spec, Aggregate kind, const QVariant &value)
{
    if (!value.isValid())
        return {};
    // A count is a plain number whatever the column holds: three dates give "3", not a date.
    if (kind == Aggregate::Count)
        return QString::number(value.toLongLong());
    if (kind == Aggregate::Average) {
        switch (spec.kind) {
        case ValueKind::Integer:
        case ValueKind::Hundredths:
        case ValueKind::DistanceMetres:
        case ValueKind::DurationSeconds:
        case ValueKind::DurationMinutes:
            // formatValue reads these kinds as whole numbers, so the average is rounded first: 10,
            // 11 and 11 average 10.67 and show as 11 units. The other kinds go on with their
            // fraction.
            return formatValue(
                    spec, QVariant(static_cast<qlonglong>(roundHalfEvenToInt64(value.toDouble()))));
        default:
            break;
        }
    }
    return formatValue(spec, value);
}

} // namespace velmo::grid
