#pragma once

// What the tests of orders made from the tracking window share: the tracking window's services
// that hand its routes to the order editor through the program's window hooks.

#include "core/DateTime.h"
#include "tracking/NW_OknaZewnetrzne.h"
#include "tracking/NW_OknoSledzenia.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace velmo::test::edycja {

// Every function active, plain navigation, no page opened, the time from `teraz`, the other
// windows reached through the program's hooks.
inline velmo::sledzenie::TNW_OknoSledzeniaLogika::TUslugi
uslugiSledzeniaDoZlecen(std::function<TDateTime()> teraz)
{
    velmo::sledzenie::TNW_OknoSledzeniaLogika::TUslugi u;
    u.teraz = std::move(teraz);
    u.funkcja = [](int) {
        return true;
    };
    u.rodzajNawigacji = [](std::int32_t) {
        return 0;
    };
    u.otworzStrone = [](const QString &) {
    };
    u.okna = velmo::sledzenie::hakiOkienNW();
    return u;
}

} // namespace velmo::test::edycja
