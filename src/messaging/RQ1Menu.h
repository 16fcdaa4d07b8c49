#pragma once

#include "events/PomoceEVMenuTerminala.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

// The menu that drivers walk on the RQ1 terminal, apart from any window: its rows, their types and
// display attributes, the numbering that makes rows into screens, the menu file (".vlm"), the
// checks and the paging, the field numbers for the interpretation editor, and the rows handed to
// the one image builder (PomoceEV::ObrazMenuTerminala). The menu editor window owns one TMenuRQ1
// and calls it at every change; the simulator runs the image it gives.

// One row of a menu. Texts are cp1250 bytes.
struct TRekWierszMenuRQ1
{
    QByteArray Tekst; // as typed, any case, at most 20 characters, never "^" nor a zero character
    std::uint16_t ID = 0;            // 0 marks a blank row
    std::uint8_t Typ = 0;            // low four bits: the type; bits 4 to 6: display attributes
    std::int32_t Akcja = 0;          // jump target or field number, by the type
    std::uint8_t Rezerwa = 0;        // carried through the file unchanged
    std::uint16_t Rodzic = 0;        // the row the terminal returns to from this row's screen
    std::uint8_t BladKolejnosci = 0; // the order check failed on this row
    std::uint8_t BrakCelu = 0;       // this jump row's target is missing
    std::uint8_t BrakRodzica = 0;    // this row's parent is missing
    std::int32_t Strona = 0;         // page of the row within its group
};

namespace RQ1Menu {

inline constexpr int kDlugoscTekstu = 20;
// Jumps to these IDs and above that no row has lead into the terminal's own screens.
inline constexpr std::uint16_t kEkranyTerminala = 65500;
inline constexpr std::uint16_t kPrzegladarka = 65502; // the message viewer
inline constexpr std::uint16_t kEdytor = 65503;       // the message composer
inline constexpr int kBuforWskaznika = 10000;         // what the memory gauge's image may hold

// The row types (low four bits of Typ).
enum : int { kOpis = 1, kSubMen = 2, kStan = 3, kLiczba = 4, kText = 5 };
// The attribute bits.
inline constexpr std::uint8_t kDuzeLitery = 0x10;         // types 1 to 3: all upper case
inline constexpr std::uint8_t kPoleZagwiazdkowane = 0x10; // types 4 and 5: a starred field
inline constexpr std::uint8_t kMaleLitery = 0x20;
inline constexpr std::uint8_t kMiganie = 0x40;

inline int Rodzaj(std::uint8_t typ)
{
    return typ & 0x0F;
}
// A non-zero multiple of 100 starts a group; an ID ending in 99 ends it.
inline bool CzyPoczatekGrupy(std::uint16_t id)
{
    return id != 0 && id % 100 == 0;
}
inline bool CzyKoniecGrupy(std::uint16_t id)
{
    return id % 100 == 99;
}

// "Opis", "SubMen", "Stan", "Liczba", "Text" by the low four bits; empty for other codes.
QString NazwaTypu(std::uint8_t typ);
// The type dialog's caption of a type 1..5 ("Wiersz opisowy  (etykieta)", ...); empty otherwise.
QString OpisTypu(int rodzaj);
// The terminal's own screens the editor lists under "Submenu spec:".
const std::vector<QString> &EkranySpecjalne();

// The letter-case rule of bits 4 and 5 (for rows of types 1 to 3 and the editor's text column):
// both clear: lowered, then the first letter a-z raised; bit 4: upper case; bit 5: lower case;
// both: as stored. Only A-Z and a-z change.
QByteArray TekstWgAtrybutow(QByteArrayView tekst, std::uint8_t typ);
QByteArray MaleLitery(QByteArrayView tekst); // A-Z lowered, nothing else
QByteArray DuzeLitery(QByteArrayView tekst); // a-z raised, nothing else

// A row text may hold any character but the menu file's separator "^" (refused when typed) and a
// zero character (which would end the text in the image; reading cuts a text there).
bool CzyZnakDozwolony(char c);
bool CzyTekstDozwolony(QByteArrayView tekst);

// The row's line of the menu file: six fields each followed by "^", the text lowered, no line
// end; and a line read back (false for a line with fewer than six "^").
QByteArray LiniaPliku(const TRekWierszMenuRQ1 &w);
bool CzytajLinie(QByteArrayView linia, TRekWierszMenuRQ1 &w);

// The row as the image builder takes it.
PomoceEV::TPozycjaMenuTerminala PozycjaObrazu(const TRekWierszMenuRQ1 &w);

} // namespace RQ1Menu

// The outcome of reading or writing a menu file; on failure the menu is as it was and Komunikat
// is the text the window shows.
struct TWynikPlikuRQ1
{
    bool Ok = true;
    QString Komunikat;
};

namespace RQ1Menu {
// The terminal's files (the menu, its interpretation): the whole content written through a
// temporary file, a failure logged and said with the program's write message; read whole, a
// failure said with its read message.
TWynikPlikuRQ1 ZapiszPlik(const QString &plik, const QByteArray &tresc);
TWynikPlikuRQ1 CzytajPlik(const QString &plik, QByteArray &tresc);
} // namespace RQ1Menu

// The menu: the row list in file, grid and image order.
class TMenuRQ1
{
public:
    std::vector<TRekWierszMenuRQ1> Wiersze;

    // The row's text: false (nothing changed) for a text holding "^"; cut to 20 characters.
    bool UstawTekst(int wiersz, QByteArrayView tekst);

    // --- the menu file ---
    QByteArray TrescPliku() const; // every row's line and CR LF
    // Empties the list and reads the lines in order (lines end with LF, a CR before it dropped);
    // the blank rows are not inserted here (WstawOdstepy).
    void CzytajTresc(QByteArrayView tresc);
    // Writes the file through a temporary file; a failure keeps the old file and the menu, adds a
    // line to the error log and gives "Błąd zapisu pliku. ...".
    TWynikPlikuRQ1 ZapiszMenu(const QString &plik) const;
    // Reads the file into the list (WstawOdstepy not included); a file that cannot be opened or
    // read leaves the list as it was and gives "Nie mogę wczytać pliku %s. ...".
    TWynikPlikuRQ1 CzytajMenu(const QString &plik);
    // A blank row before every group start whose row before is not blank; never before the first.
    void WstawOdstepy();

    // The low 16 bits of Akcja of every row with an ID and type 3, 4 or 5, once each, ascending.
    std::vector<std::uint16_t> ListaPolDoInterpretacji() const;

    // --- the checks, one pass each over the rows with a set of the 16-bit IDs ---
    void SprawdzKolejnosc();
    void SprawdzPowiazania(); // parents and jump targets; rows with ID 0 cleared
    // Both checks, then the image's length (for the gauge against 6400; the true size even when
    // the 16-bit length word of the image would wrap).
    int Sprawdz();
    // The page of every non-blank row: a counter reset at each group start, raised by every other
    // non-blank row, divided by 4.
    void NumerujStrony();
    // The checks, then the paging, as the editor runs them after a change, in two passes over the
    // rows; the image's length as Sprawdz gives it.
    int SprawdzINumeruj();

    // --- the image ---
    std::vector<PomoceEV::TPozycjaMenuTerminala> PozycjeObrazu() const;
    QByteArray Obraz() const; // the whole image, length word and CRC included
    // The image bytes without the CRC (the value of a length word that would not wrap).
    int DlugoscObrazu() const;
    // The image the terminal's memory holds: built from the rows whose records fit within
    // `pamiec` bytes together with the length word and the CRC, so a menu larger than the memory
    // runs as far as it fits (its length word then tells the truth about what is there).
    QByteArray ObrazWPamieci(int pamiec = PomoceEV::kPamiecMenuTerminala) const;
};
