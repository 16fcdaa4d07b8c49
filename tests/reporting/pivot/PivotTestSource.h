#pragma once
// A small in-memory pivot source for the tests: records as rows of texts and numbers, one
// column per item number.

#include "reporting/pivot/PivotEngine.h"

#include <QString>

#include <map>
#include <variant>
#include <vector>

namespace velmo::pivot::test {

// A cell of a test record: a text, a number, or nothing (an empty value).
using TestValue = std::variant<std::monostate, QString, double>;

class TestSource : public PivotSource
{
public:
    // Records, each a row of values by item number (its place in the row).
    std::vector<std::vector<TestValue>> records;
    // How many times each column was fetched (item number -> count).
    mutable std::map<int, int> fetches;

    int rowCount() const override { return int(records.size()); }

    void fetchNumbers(int index, std::vector<double> &out) const override
    {
        ++fetches[index];
        out.clear();
        for (const auto &r : records) {
            const TestValue v = size_t(index) < r.size() ? r[size_t(index)] : TestValue{};
            out.push_back(std::holds_alternative<double>(v) ? std::get<double>(v) : emptyNumber());
        }
    }

    void fetchTexts(int index, TextColumn &out) const override
    {
        ++fetches[index];
        out.clear();
        TextInterner interner(out);
        for (const auto &r : records) {
            const TestValue v = size_t(index) < r.size() ? r[size_t(index)] : TestValue{};
            if (std::holds_alternative<QString>(v))
                interner.append(std::get<QString>(v));
            else
                out.ids.push_back(-1);
        }
    }
};

inline PivotField textField(int index, const QString &caption, Area area, int place)
{
    PivotField f;
    f.index = index;
    f.caption = caption;
    f.kind = Kind::Text;
    f.area = area;
    f.areaIndex = place;
    f.summary = Summary::Count;
    return f;
}

inline PivotField numberField(int index, const QString &caption, Area area, int place,
                              Summary summary = Summary::Sum, Kind kind = Kind::Real)
{
    PivotField f;
    f.index = index;
    f.caption = caption;
    f.kind = kind;
    f.area = area;
    f.areaIndex = place;
    f.summary = summary;
    return f;
}

// The row line whose header texts are `path` ("Suma" for the grand total); -1 when none.
inline int rowLineOf(const PivotEngine &e, const QStringList &path)
{
    for (int i = 0; i < e.lineCount(Axis::Row); ++i) {
        if (e.lineTexts(Axis::Row, i) == path)
            return i;
    }
    return -1;
}

inline int columnLineOf(const PivotEngine &e, const QStringList &path)
{
    for (int i = 0; i < e.lineCount(Axis::Column); ++i) {
        if (e.lineTexts(Axis::Column, i) == path)
            return i;
    }
    return -1;
}

// The header texts of every row line, in the order shown.
inline std::vector<QStringList> rowPaths(const PivotEngine &e)
{
    std::vector<QStringList> out;
    for (int i = 0; i < e.lineCount(Axis::Row); ++i)
        out.push_back(e.lineTexts(Axis::Row, i));
    return out;
}

} // namespace velmo::pivot::test
