#pragma once

#include <QStringView>

namespace velmo {

// Polish alphabetical order of two texts: a ą b c ć d e ę ... ł ... ń ó ... ś ... ź ż, case folded
// (other accented letters beside their base letter), then lower case first and by code point.
// -1, 0 or 1.
int comparePolish(QStringView a, QStringView b);

} // namespace velmo
