#pragma once

#include <QString>

#include <cstdint>

namespace velmo::web {

// The picture a page shows for a vehicle icon text
// ("src=gfx/pojazdy/<name>.png&fcolor=..&bcolor=.."): the symbol of the two icon words drawn as
// every symbol of the program is, the white around it made transparent, registered with the page
// scheme under the text's path once. False when the text is not of that form or the picture could
// not be registered.
bool RejestrujIkonePojazdu(const QString &tekst, std::int32_t slowo1, std::int32_t slowo2);

} // namespace velmo::web
