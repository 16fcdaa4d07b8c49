#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

class QIODevice;

// zlib streams (RFC 1950: header, deflate data, Adler-32), written at level 1 and moved in
// 256 KiB chunks; files opened with retries under emulated sharing modes; and the byte texts that
// let any bytes travel inside a tag line. None of it keeps state; any thread may call it.
namespace Robocze {

constexpr qint64 kRozmiarPorcji = 262144; // every zlib helper moves data in chunks of this size

// Files ------------------------------------------------------------------------------------------

// Opens an existing file; the mode character chooses access and what others may do meanwhile:
// "A", "Z", "z" write (others may read), "O", "o" read (others may read and write), any other read
// and write (exclusive); "Z" and "z" position at the end. Another holder's conflicting mode is
// waited out with up to `attempts` tries `delayMs` apart. Returns the descriptor (0 or more), -2
// at once when the file does not exist, -1 when every attempt failed. Close with ZamknijPlik.
// The sharing is emulated with advisory locks (flock): a writer or an exclusive opener excludes
// other writers and exclusive openers, and the inflating reader below; "O" readers take no lock.
int OtworzPlikPonawiaj(const QString &fileName, char mode, int attempts = 100, int delayMs = 20);
void ZamknijPlik(int handle);
// Deletes the file when present and creates it again empty.
bool UtworzPustyPlik(const QString &fileName);

// Streams ----------------------------------------------------------------------------------------

// The whole source, from its start, as a zlib stream written from the target's start (the target
// is not cut; pass an empty one). False when reading the source or writing the target failed.
bool KompresujStrumien(QIODevice &source, QIODevice &target);
QByteArray KompresujStrumien(QByteArrayView source);
// Inflates the whole source, from its start, into the target from its start. True only when the
// stream was complete and undamaged; on false the target holds what inflated before the fault.
// An empty source gives true and nothing.
bool DekompresujStrumien(QIODevice &source, QIODevice &target);
// At most `limit` bytes are inflated: a longer stream fails (an answer cannot make the
// program take all memory).
bool DekompresujStrumien(QByteArrayView source, QByteArray &target,
                         qsizetype limit = qsizetype(1) << 30);

// The zlib stream of a whole file into a new target file (replaced as a whole, never left half
// written). A source that cannot be opened or read is an error, not an empty stream.
bool KompresujPlik(const QString &sourceName, const QString &targetName, QString *error = nullptr);
// Inflates a file into a target created anew. False when the source cannot be opened, the target
// cannot be written, or the stream is damaged or cut (the target then holds the good beginning).
bool DekompresujPlik(const QString &sourceName, const QString &targetName,
                     QString *error = nullptr);

// Byte texts ------------------------------------------------------------------------------------

// Byte 0 as the bytes 1, 1 and byte 1 as 1, 2; the result holds no byte 0.
QByteArray StrumienNaTekstBezZer(QByteArrayView data);

// Base64 (RFC 4648 alphabet, no padding, no line breaks) after a 4-character prefix holding the
// size as 3 bytes, least significant first; the last group is filled up with zero bytes. Data
// of 16 MiB or more do not fit the prefix: nullopt.
std::optional<QByteArray> StrumienNaBase64(QByteArrayView data);
// The reverse; false (with what was decoded) when the text is shorter than its size says.
bool Base64NaStrumien(QByteArrayView text, QByteArray &data);
int Base64Wartosc(char c); // 0..63; a character outside the alphabet counts as 1
void Base64Koduj3(const std::uint8_t in[3], char out[4]);
void Base64Dekoduj4(const char in[4], std::uint8_t out[3]);

// Hexadecimal: two digits per byte, most significant first; writers use upper case.
// The byte of the two digits at the 1-based position; false (byte untouched) when not hex.
bool HexNaBajt(QByteArrayView text, qsizetype position, std::uint8_t &byte);
std::uint8_t HexBajtLubZero(QByteArrayView text, qsizetype position);
inline std::uint8_t HexBajtZTekstu(QByteArrayView text, qsizetype position)
{
    return HexBajtLubZero(text, position);
}
// Zero-fills the buffer, then reads digit pairs into it while room and a whole pair remain (an
// invalid pair leaves its byte 0); returns the number of pairs read.
int HexNaBufor(QByteArrayView text, std::span<std::uint8_t> buffer);
// length div 2 pairs into the buffer (resized to that); an invalid pair gives 0.
int HexTekstNaBufor(QByteArrayView text, QByteArray &buffer);
QByteArray BuforNaHex(QByteArrayView bytes);
QByteArray BajtyNaHexZSeparatorem(QByteArrayView bytes, char separator); // "0A;FF;"
QByteArray TekstNaHexZeSpacjami(QByteArrayView text);                    // " 0A FF"
// Copies the bytes of the text into the buffer, as many as fit; returns their number.
int TekstDoBufora(QByteArrayView text, std::span<std::uint8_t> buffer);

} // namespace Robocze
