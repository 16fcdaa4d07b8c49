#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

class QIODevice;

// The archive of a periodic report's folder (.xtr): a plain concatenation of 72-byte entry
// headers and file contents, no compression inside. Header: name length (1 byte, 0..64), 64 name
// bytes (cp1250, zero-filled), 3 unused bytes, size (signed 32-bit little-endian at 68): -1 opens
// a folder, the content size follows a file header, 0 with the name "!%Koniec!" closes the folder
// opened last.
namespace Robocze {

constexpr int kRozmiarNaglowkaPaczki = 72;
constexpr int kDlugoscNazwyPaczki = 64;
inline constexpr char kKoniecPaczki[] = "!%Koniec!";

// Appends the packed folder (its header, its entries sorted by name, files with their content,
// subfolders recursively, the end marker) to the stream. A path without a last component writes
// nothing. Symbolic links are left out. False (with the stream unchanged) when the folder does
// not exist or a file cannot be read or is too large for the format.
bool SpakujKatalogDoStrumienia(const QString &folderPath, QByteArray &stream,
                               QString *error = nullptr);
// Packs the folder into a file, replacing it as a whole.
bool SpakujKatalogDoPliku(const QString &folderPath, const QString &fileName,
                          QString *error = nullptr);
// Reads one entry at the source's position: true for a file entry (content into `content`) and
// for the end marker (empty content); false at the end of the data, on a short read, for a
// folder header (`name` is then set) and for any entry not fit to be written into a folder: a
// name that is empty, "." or holds "/", "\", ".." or a zero byte, a name length above 64, a size
// below -1 or beyond the data that is left.
bool CzytajWpisPaczki(QIODevice &source, QByteArray &content, QByteArray &name);
// The entry header at the start of `header` (kRozmiarNaglowkaPaczki bytes) by the rules of
// CzytajWpisPaczki: its name (a view into the header) and size; false for a name length above 64,
// a size below -1 or a name not fit to be written into a folder. Whether the size fits the data
// that is left is the caller's to check.
bool CzytajNaglowekPaczki(const char *header, QByteArrayView &name, std::int32_t &size);
// Appends the source's bytes from its current position to the stream.
bool DopiszStrumien(QByteArray &stream, QIODevice &source);

} // namespace Robocze

namespace velmo {

// Unpacks an archive into `targetFolder` (which must exist): the first folder of the archive
// becomes a subfolder of it. Refuses (false, with a message) damaged archives and every entry
// name that could reach outside its folder; what was written before a refusal stays.
bool unpackReportArchive(QIODevice &source, const QString &targetFolder, QString *error = nullptr);

} // namespace velmo
