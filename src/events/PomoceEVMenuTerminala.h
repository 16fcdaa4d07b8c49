#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>
#include <vector>

// The menu of the in-cab terminal as the binary image its firmware reads, byte for byte: the
// terminal's 6-bit character code, packed texts, the items by kind and the image with its CRC; and
// the word wrap of the terminal's 20-column display. Texts are cp1250 bytes.
namespace PomoceEV {

inline constexpr int kZnakowTerminala = 20; // characters of a packed text and of a display line
inline constexpr int kPamiecMenuTerminala = 6400; // bytes the terminal keeps of an image

// One item of the menu editor, as far as it reaches the image.
struct TPozycjaMenuTerminala
{
    QByteArray Tekst;         // up to 20 characters
    std::uint16_t Id = 0;     // the item's identifier
    std::uint8_t Typ = 0;     // low four bits: 1 Opis, 2 SubMen, 3 Stan, 4 Liczba, 5 Text
    std::uint32_t Akcja = 0;  // submenu id, or the id of the value an entry item sets
    std::uint16_t Rodzic = 0; // the parent's identifier
};

// The 6-bit code of a character (capitals lowered first); 0, a space, for one the table lacks.
std::uint8_t KodZnakuTerminala(char c);
// The character of a 6-bit code, the other way round: codes 61 to 63 (and above) are spaces.
char ZnakKoduTerminala(std::uint8_t kod);
// The codes of the text's characters up to its first zero character, at most 20 and at most
// `maksZnakow`, packed least significant bit first; empty for an empty text.
QByteArray SpakujTekstTerminala(QByteArrayView tekst, int maksZnakow = kZnakowTerminala);
// An item in its kind's layout; empty for an unknown kind.
QByteArray KodujPozycjeMenu(const TPozycjaMenuTerminala &pozycja);
// The whole image: the offset n of the checksum, the items in list order, the CRC-16 of bytes
// 0..n-1, low byte first. The editor shows its size against 6400.
QByteArray ObrazMenuTerminala(const std::vector<TPozycjaMenuTerminala> &pozycje);
// The terminal shows "Brak menu" for an image whose length word is 9 or less.
bool CzyBrakMenu(QByteArrayView obraz);

// The text broken into display lines of at most 20 characters (`linie` gets `maksLinii` entries,
// the unused ones empty); the number of lines used, `maksLinii` when the text did not fit.
int PodzielNaLinieTerminala(QByteArrayView tekst, QList<QByteArray> &linie, int maksLinii);

} // namespace PomoceEV
