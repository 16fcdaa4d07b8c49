#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>

// Text in files, records and the protocol is one byte per character in code page 1250; inside the
// program it is QString. This is the one conversion between the two. The five bytes the code page
// leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98) map to the control characters of the same
// number, so every byte survives a round trip; a character the code page cannot hold becomes "?".
namespace velmo::cp1250 {

char16_t toUnicode(std::uint8_t byte);
// The byte of a character, or '?' when the code page has none.
std::uint8_t fromUnicode(char16_t ch);
// True when the character has a byte of its own.
bool canEncode(char16_t ch);

// True when every byte is below 0x80, so that each is its own character (and its Latin-1 one).
bool isAscii(QByteArrayView bytes);

QString toUnicode(const char *data, qsizetype size);
// The same into `dst`, which has room for `size` characters.
void toUnicode(const char *data, qsizetype size, char16_t *dst);
inline QString toUnicode(const QByteArray &bytes) { return toUnicode(bytes.constData(), bytes.size()); }
QByteArray fromUnicode(QStringView text);
// The same into `dst`, which has room for text.size() bytes (never more are written); the count
// of bytes written.
qsizetype fromUnicode(QStringView text, char *dst);

} // namespace velmo::cp1250

namespace velmo {
// Short forms used across the code.
inline QString fromCp1250(const QByteArray &bytes) { return cp1250::toUnicode(bytes); }
inline QByteArray toCp1250(QStringView text) { return cp1250::fromUnicode(text); }
// A text cut to a capacity that counts the bytes of the code page.
inline QString cutToCp1250Bytes(QStringView text, qsizetype capacity)
{
    return fromCp1250(toCp1250(text).left(capacity));
}
} // namespace velmo
