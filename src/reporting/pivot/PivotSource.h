#pragma once

#include <QHash>
#include <QString>

#include <vector>

// What a pivot reads its records from. The engine asks for every field it needs one typed
// column per build: numbers as doubles, texts as ids into the column's own list of texts. A
// value question per cell would cost a virtual call and a variant per record and field.
namespace velmo::pivot {

// One column of texts: ids[record] indexes texts; an id of -1 is an empty value.
struct TextColumn
{
    std::vector<int> ids;
    std::vector<QString> texts;

    void clear()
    {
        ids.clear();
        texts.clear();
    }
};

// Interns texts into a TextColumn: the same text gets the same id.
class TextInterner
{
public:
    explicit TextInterner(TextColumn &column)
        : m_column(column)
    {}
    int intern(const QString &text);
    void append(const QString &text) { m_column.ids.push_back(intern(text)); }

private:
    TextColumn &m_column;
    QHash<QString, int> m_ids;
};

// The empty number: a record whose field has no value.
double emptyNumber();
bool isEmptyNumber(double value);

class PivotSource
{
public:
    virtual ~PivotSource() = default;

    virtual int rowCount() const = 0;
    // The numbers of field `index` for every record, rowCount() of them; emptyNumber() where a
    // record has no value. Called for the integer, real and date-time fields.
    virtual void fetchNumbers(int index, std::vector<double> &out) const = 0;
    // The texts of field `index` for every record (ids.size() == rowCount()). Called for the
    // text fields.
    virtual void fetchTexts(int index, TextColumn &out) const = 0;
};

} // namespace velmo::pivot
