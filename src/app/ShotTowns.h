#pragma once
// The emulated world's towns by name, for the shots that lay their corridors and routes between
// them.

#include "fleetsim/Towns.h"

#include <QByteArray>

namespace velmo {

// The town of that name (UTF-8), else the first town.
inline const fleetsim::Town &miastoZdjecia(const char *nazwa)
{
    for (const fleetsim::Town &t : fleetsim::towns())
        if (qstrcmp(t.name, nazwa) == 0)
            return t;
    return fleetsim::towns().front();
}

} // namespace velmo
