#pragma once

#include <QString>

#include <array>

namespace velmo {
class ColumnOrder;
class OptionTemplates;
} // namespace velmo
namespace EV_RaportOgolny {
class TRaport;
}

// The operation report's settings as a set: the files the periodic reports copy into their
// folders, and the option templates that keep the options, the column choice and the window's
// integer arrays (the column orders of its grids and the summary's row list).
namespace EV_ROgol_Szablony {

// The settings files copied into a periodic report's folder, in the order they are copied (the
// components order and "igbrk.cfg" are not among them).
const std::array<const char *, 11> &PlikiUstawien();

// Copies each settings file from the program folder into `folder` under its own name, each whole
// (a failed copy leaves the former copy as it was) and each on its own: a file that cannot be
// copied (no source, a target not writable) is passed over. The number copied.
int ZapiszUstawieniaDoFolderu(const QString &folder);

// The arrays A..I of the templates: their letters, their sizes.
inline constexpr std::array<char, 9> kLitery{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'};

// Saving a template, after the choice of it: its values emptied, then the options' controls, the
// column choice and arrays A..I ("KK" + letter + index) in letter order. `szczegoly` is the
// details grid's order (array A); the orders of the pages the report does not hold (D..H) are
// taken from their files.
void ZapiszDoSzablonu(velmo::OptionTemplates &szablony, const EV_RaportOgolny::TRaport &raport,
                      const velmo::ColumnOrder &szczegoly);

// Reading a template, after the choice of it: the options' controls (both option files saved and
// read again), the column choice (its file rewritten), then arrays A..I in letter order (an
// element without its key keeps its value, one that is no number takes its index), each order
// completed with the kinds it lacks in increasing order and written to its order file, from
// which the grids lay themselves out; an order of which the template holds no element stays as
// it was, its file untouched. Array C goes into the summary's row list, which the window
// rebuilds right after. False when a file could not be written.
bool WczytajZSzablonu(velmo::OptionTemplates &szablony, EV_RaportOgolny::TRaport &raport,
                      velmo::ColumnOrder &szczegoly);

} // namespace EV_ROgol_Szablony
