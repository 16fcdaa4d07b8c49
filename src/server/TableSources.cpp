/*
 * Turns the drivers held by `ODostepXML` into table records; the vector is empty while
 * `ODostepXML` is null.
 */
#include "server/TableSources.h"

#include "server/DostepXML.h"

namespace velmo {

std::vector<TKierowcaTacho> kierowcyTachoListyPojazdow()
{
    std::vector<TKierowcaTacho> drivers;
    if (ODostepXML)
        for (const TWpisKTCH &k : ODostepXML->NazwyKTCH)
            drivers.push_back({k.IdKierowcy, QString(k.Nazwa + QStringLiteral(" T")).left(64), k.Data});
    return drivers;
}

} // namespace velmo
