#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace velmo {

// Reads a whole 32-bit number the way the original's integer conversion does: leading blanks are
// skipped, an optional sign, then decimal digits only (leading zeros allowed) up to the end of the
// text. Anything else (trailing characters, hex forms, an empty text, overflow) does not read.
std::optional<std::int32_t> parseInt32(QStringView text);
std::optional<std::int32_t> parseInt32(QByteArrayView text);

inline std::int32_t strToIntDef(QStringView text, std::int32_t def)
{
    return parseInt32(text).value_or(def);
}
inline std::int32_t strToIntDef(QByteArrayView text, std::int32_t def)
{
    return parseInt32(text).value_or(def);
}

} // namespace velmo
