/*
 * Holds the program's one shared set of corridor routines, created on first use.
 */
#include "maps/ZapisKorytarzaNW.h"

namespace velmo::mapy {

ZapisKorytarzaNW &zapisKorytarzaNW()
{
    static ZapisKorytarzaNW z;
    return z;
}

} // namespace velmo::mapy
