#pragma once

#include <QString>

#include <span>

// What the program fixes for its web map pages on the way back: the methods a page calls on its
// external object, in the order of their dispatch numbers, with their argument names and types.
// The page's `window.external` is an object made from this table (see SkryptPomostu), and the
// tests check the automation object and the pages against the same table.

namespace velmo::web {

struct MetodaZwrotna
{
    int numer;             // dispatch number, 201..226
    const char *nazwa;     // as the page calls it (case counts)
    const char *typy;      // one letter per argument: i integer, f float, s text
    const char *argumenty; // the argument names, joined by ","
};

// The 26 methods in the order of their numbers.
std::span<const MetodaZwrotna> MetodyZwrotne();

// The script that a page gets before any of its own: it replaces `window.external` with an
// object of the 26 methods over the program's channel object "external". A call checks its
// argument count and turns its arguments into the declared types (numbers from numbers or numeric
// texts, integers rounded and within 32 bits, texts from anything but undefined and null) or
// throws a TypeError before anything reaches the program; calls made before the channel is
// ready wait in a queue and are sent in their order as soon as it is. Needs qwebchannel.js
// before it.
QString SkryptPomostu();

// The name of the channel object the script above calls.
inline constexpr char kNazwaObiektuKanalu[] = "external";

} // namespace velmo::web
