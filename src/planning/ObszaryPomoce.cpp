/*
 * Answers two geometry questions about an area found by its server id, its stored rectangle and
 * the extent of its polygon, from the prepared areas held in m_obszary. Both lookups scan the list
 * as last loaded, so WczytajObszary has to run first and again after table changes. They pass over
 * areas for which Staly() is true, and the first match wins.
 */
#include "planning/ObszaryPomoce.h"

#include "maps/Obsl_Obszary.h"

#include <algorithm>

TOObszaryPomoce::TOObszaryPomoce(QObject *parent, std::shared_ptr<TOBXML_Obszary> tabela)
    : QObject(parent)
    , m_obszary(std::make_unique<TOObsl_Obszary>())
{
    // Without a table the area module keeps the one it uses by default.
    if (tabela)
        m_obszary->UstawTabele(std::move(tabela));
}

TOObszaryPomoce::~TOObszaryPomoce() = default;

void TOObszaryPomoce::WczytajObszary()
{
    // a module never loaded has the load time 0: the table counts as changed after it
    if (m_obszary->CzasWczytania() <= 0)
        velmo::mapy::obszaryZmienione();
    m_obszary->WczytajObszary(false);
}

bool TOObszaryPomoce::ProstokatObszaru(std::int32_t idSerwera, double &x1, double &y1, double &x2,
                                       double &y2) const
{
    if (idSerwera <= 0)
        return false; // local areas have no server id
    for (const auto &o : m_obszary->Obszary())
        if (o->IdSerwera == idSerwera && !o->Staly()) {
            // The outputs are written only on a match; after false they still hold the caller's
            // values.
            x1 = o->X1;
            y1 = o->Y1;
            x2 = o->X2;
            y2 = o->Y2;
            return true;
        }
    return false;
}

bool TOObszaryPomoce::ZakresWierzcholkow(std::int32_t idSerwera, velmo::MicroPoint &min,
                                         velmo::MicroPoint &max) const
{
    if (idSerwera <= 0)
        return false;
    for (const auto &o : m_obszary->Obszary()) {
        if (o->IdSerwera != idSerwera || o->Staly())
            continue;
        // An area without vertices still counts as found: the result is true with both points at
        // their default value.
        min = max = velmo::MicroPoint{};
        if (o->Wielokat.empty())
            return true;
        // Starting from the first vertex rather than from zero keeps the origin out of the extent.
        min = max = o->Wielokat.front();
        for (const velmo::MicroPoint &p : o->Wielokat) {
            min.x = std::min(min.x, p.x);
            min.y = std::min(min.y, p.y);
            max.x = std::max(max.x, p.x);
            max.y = std::max(max.y, p.y);
        }
        return true;
    }
    return false;
}
