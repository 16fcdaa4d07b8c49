#pragma once

#include <QColor>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The fields of a pivot table: what a field is, where it stands and how its values are shown
// and summarised. The engine (PivotEngine.h) groups and aggregates by them, the model
// (PivotModel.h) shows the result, the layouts (PivotLayout.h) keep where the user put them.
namespace velmo::pivot {

class CellContext;

// The four areas of a pivot. A field also has a shown flag: a field that is not shown takes no
// part wherever it stands, and the field chooser offers it among the hidden fields.
enum class Area { Row, Column, Data, Filter };

// The areas a user may move a field to (a set of these bits).
enum AreaBit : unsigned {
    AllowRow = 1u,
    AllowColumn = 2u,
    AllowData = 4u,
    AllowFilter = 8u,
    AllowAny = AllowRow | AllowColumn | AllowData | AllowFilter,
};
inline unsigned areaBit(Area area)
{
    switch (area) {
    case Area::Row:
        return AllowRow;
    case Area::Column:
        return AllowColumn;
    case Area::Data:
        return AllowData;
    case Area::Filter:
        return AllowFilter;
    }
    return 0;
}

// The kind of a field's values as the source gives them: texts interned to ids, or numbers
// (integers, reals and date-times, the last as TDateTime days).
enum class Kind { Text, Integer, Real, DateTime };

enum class Summary { Sum, Count, Max, Min, Average, Custom };

enum class SortOrder { None, Ascending, Descending };

// A cell's value: empty when the cell has no value to show (no record with a value, or a custom
// summary that gives none).
using CellValue = std::optional<double>;

// A custom summary: the value of one data field in one cell, from what the context tells.
using CustomSummary = std::function<CellValue(const CellContext &)>;

// The text of a data cell from its value and the text the display format made of it.
using CellTextFunction = std::function<QString(const CellValue &value, const QString &formatted)>;

// The text of a group value (a row or column header cell) from the value and its default text.
// A text field's value is the text (number unused); a number field's value is the number.
struct GroupValue
{
    bool empty = true;
    double number = 0;
    QString text;
};
using GroupTextFunction = std::function<QString(const GroupValue &value, const QString &formatted)>;

struct PivotField
{
    int index = 0;      // the source's item number: what the column fetch asks for
    QString uniqueName; // the layout key; the caption when left empty
    QString caption;
    Kind kind = Kind::Text;
    Area area = Area::Data;
    int areaIndex = 0; // the place in its area among the fields standing there
    unsigned allowedAreas = AllowAny;
    bool visible = true;
    Summary summary = Summary::Sum;
    CustomSummary custom; // used by Summary::Custom; without it the cell is empty

    // "0", "0.#", "0.00", "0.#\" L\"": digits and quoted literals; empty for the default form.
    QString displayFormat;
    CellTextFunction cellText;   // when set it writes the data cells' texts
    GroupTextFunction groupText; // when set it writes the group values' texts

    int minWidth = 75;
    int width = 100;

    // Order of this field's group values: by value (texts in Polish order, numbers and dates by
    // value, empty first; None orders as Ascending) or, with sortByField set (a field position
    // in the engine), by that data field's summary in the column grand total, ties by value.
    SortOrder sortOrder = SortOrder::Ascending;
    int sortByField = -1;

    // The value filter: group values (by valueKey) whose records are left out of the pivot.
    // Honoured while the field stands shown in the row, column or filter area.
    QSet<QString> hiddenValues;

    // Expansion of this field's groups: all expanded or all collapsed, and the groups that are
    // the other way, each by its path (pathKey of the value keys from the axis's first field).
    bool expanded = true;
    QSet<QString> toggledValues;

    QString name() const { return uniqueName.isEmpty() ? caption : uniqueName; }
    bool allows(Area a) const { return (allowedAreas & areaBit(a)) != 0; }
};

// The key of a group value in filters, expansion sets and layouts: the text of a text field, the
// number written with '.' and 17 significant digits otherwise, "" for an empty value.
QString valueKey(const GroupValue &value, Kind kind);

// The key of a group's path: its value keys from the axis's first field down, joined by '\x1f'.
QString pathKey(const QStringList &valueKeys);

// Formats a number by a display format ("0", "0.#", "0.00", "0.#\" L\"", "0\" km\""): the digit
// part decides the decimals (each '0' after the point always shown, each '#' when not zero),
// halves rounded away from zero, '.' as the separator; quoted literals are copied as they are.
// An empty format gives the default form of the kind.
QString formatNumber(double value, const QString &format, Kind kind = Kind::Real);

// The look of one cell that a style callback may give (the model's background, foreground and
// font roles); empty parts leave the view's own.
struct CellStyle
{
    std::optional<QColor> background;
    std::optional<QColor> foreground;
    bool bold = false;
};

} // namespace velmo::pivot
