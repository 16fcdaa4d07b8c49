/*
 * Numbers each distinct text by its first appearance and marks a missing number as NaN.
 */
#include "reporting/pivot/PivotSource.h"

#include <cmath>
#include <limits>

namespace velmo::pivot {

int TextInterner::intern(const QString &text)
{
    const auto it = m_ids.constFind(text);
    if (it != m_ids.constEnd())
        return it.value();
    const int id = int(m_column.texts.size());
    m_column.texts.push_back(text);
    m_ids.insert(text, id);
    return id;
}

double emptyNumber()
{
    return std::numeric_limits<double>::quiet_NaN();
}

bool isEmptyNumber(double value)
{
    // NaN is unequal even to itself, so == could not find it.
    return std::isnan(value);
}

} // namespace velmo::pivot
