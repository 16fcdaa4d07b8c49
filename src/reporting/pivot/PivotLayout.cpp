#include "reporting/pivot/PivotLayout.h"

#include "core/PlikIni.h"
#include "reporting/pivot/PivotEngine.h"

namespace velmo::pivot {

void writeLayout(const PivotEngine &, TPlikIni &) {}
bool saveLayout(const PivotEngine &, const QString &)
{
    return false;
}
LayoutRead readLayout(PivotEngine &, const TPlikIni &)
{
    return LayoutRead::Missing;
}
LayoutRead loadLayout(PivotEngine &, const QString &)
{
    return LayoutRead::Missing;
}

} // namespace velmo::pivot
