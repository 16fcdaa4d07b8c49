#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace velmo {

// Reads a whole 32-bit number as the settings files and the protocol write it: leading blanks are
// skipped, an optional sign, then decimal digits only (leading zeros allowed) up to the end of the
// text. Anything else (trailing characters, hex forms, an empty text, overflow) does not read.
std::optional<std::int32_t> parseInt32(QStringView text);
std::optional<std::int32_t> parseInt32(QByteArrayView text);
// The same rules for a 64-bit number.
std::optional<std::int64_t> parseInt64(QByteArrayView text);

inline std::int32_t strToIntDef(QStringView text, std::int32_t def)
{
    return parseInt32(text).value_or(def);
}
inline std::int32_t strToIntDef(QByteArrayView text, std::int32_t def)
{
    return parseInt32(text).value_or(def);
}

// Reads a floating number as the files and the protocol write it, with the given decimal
// separator and no other: blanks around it, an optional sign, digits with at most one separator
// (at least one digit), an optional exponent (E or e, optional sign, digits). Nothing else may
// stand in the text; a value out of the double range does not read. No locale is consulted.
std::optional<double> parseDouble(QByteArrayView text, char decimalSeparator);

// Appends a whole number in decimal, zero-padded to at least `minDigits` digits behind the sign.
void appendInt(QByteArray &out, std::int64_t value, int minDigits = 1);
inline QByteArray intText(std::int64_t value, int minDigits = 1)
{
    QByteArray out;
    appendInt(out, value, minDigits);
    return out;
}

// Appends a fixed-point number held as a whole count of 10^-decimals units ("-1.5" for -15 and
// one decimal): the sign once, at least one digit before the ".", always "." as separator.
void appendScaled(QByteArray &out, std::int64_t units, int decimals);

} // namespace velmo
