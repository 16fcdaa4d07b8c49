#pragma once

#include "tables/BXML_Obszary.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The area file "*.oex" that moves areas between installations, and the two text forms of the
// area list (the CSV file and the developer listing). The file has no header: records of 568
// bytes, kind 1 for an area, kind 2 for a block of 39 polygon vertices; integers and doubles are
// little-endian, texts are short strings of the program's 8-bit code page. Addresses, colours,
// the third category, validity and the server state are not carried.
namespace PlikObszarow {

inline constexpr int kRozmiarRekordu = 568;
inline constexpr int kSlotowBloku = 39;

// Offsets of the area record (kind 1).
namespace Pole {
inline constexpr int Rodzaj = 0, ID = 4, IDSRV = 8, NZ = 12, Y2 = 56, X2 = 64, Y1 = 72, X1 = 80,
                     B1 = 88, IK = 92, OP = 96, II = 347, AD = 388, KN = 429, T1 = 472, T2 = 476,
                     K1 = 480, K2 = 521;
}
// Capacities of the short strings, in bytes (the length byte not counted).
inline constexpr int kNazwa = 40, kOpis = 250, kTekst = 40;

// One record of the file, as its bytes.
using TRekPlikObszarow = std::array<std::uint8_t, kRozmiarRekordu>;

// The image of one area record; bytes that carry no meaning are zero.
TRekPlikObszarow RekordObszaru(const TRekObszary &r);
// The whole file for the areas in their order: the area records, then the vertex blocks.
QByteArray ObrazPliku(const std::vector<const TRekObszary *> &obszary);
QByteArray ObrazPliku(const TOBXML_Obszary &tabela);

// The areas of a file image as read, with their vertices: a trailing partial record is not read,
// a length byte larger than its field is cut to the field, a vertex whose area id matches no area
// of the file is dropped, records of other kinds are ignored.
std::vector<TRekObszary> CzytajObraz(const QByteArray &obraz);

// Reads the whole file; nothing when it could not be opened or read (`blad` says why).
std::optional<std::vector<TRekObszary>> CzytajPlik(const QString &sciezka, QString *blad = nullptr);
// Writes the file as a whole (the previous file stays when that fails).
bool ZapiszPlik(const QString &sciezka, const TOBXML_Obszary &tabela, QString *blad = nullptr);

// Adds the areas read from a file to the table as new local areas, each with the largest id + 1;
// an area whose id the table held before the import is skipped. `krok` is called once per area
// added. Returns the number added; the table is neither sorted nor saved. The texts and vertices
// are moved out of `wczytane`.
int DodajDoTabeli(TOBXML_Obszary &tabela, std::vector<TRekObszary> wczytane,
                  const std::function<void()> &krok = {});

// The CSV list: the heading line, then one line per area in table order (CR LF ends every line).
QByteArray TekstCSV(const TOBXML_Obszary &tabela);
bool ZapiszCSV(const QString &sciezka, const TOBXML_Obszary &tabela, QString *blad = nullptr);

// The developer listing: one line per area, texts as stored, the centre with 15 digits.
QStringList Listing(const TOBXML_Obszary &tabela);

} // namespace PlikObszarow
