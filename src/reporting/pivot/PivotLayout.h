#pragma once

#include <QString>

// Pivot layouts and templates: one small INI (code page 1250, CR LF) with a header section and
// one section per field by its unique name, holding its area, place, shown flag, width, sort
// order and expansion. Reading skips names the pivot does not have, leaves fields the file does
// not name as they are, and ignores (and logs) a file of another form.
namespace velmo {
class TPlikIni;
}

namespace velmo::pivot {

class PivotEngine;

enum class LayoutRead {
    Read,      // the layout was applied
    Missing,   // no such file (or unreadable); nothing changed
    OtherForm, // not a layout of this form; nothing changed, a line went to the error log
};

void writeLayout(const PivotEngine &engine, TPlikIni &ini);
// False when the file could not be written.
bool saveLayout(const PivotEngine &engine, const QString &file);

LayoutRead readLayout(PivotEngine &engine, const TPlikIni &ini);
LayoutRead loadLayout(PivotEngine &engine, const QString &file);

} // namespace velmo::pivot
