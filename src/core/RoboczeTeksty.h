#pragma once

#include "core/ObslXML.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// Small text routines on cp1250 bytes: Polish letters, line ends, padding, settings lines,
// splitters, pick-list lines and addresses with ports. Upper-casing here changes a-z only.
namespace Robocze {

// Polish letters and code pages
// --------------------------------------------------------------------

QByteArray BezPolskichLiter(QByteArrayView text);  // the 18 letters to their base letters
QByteArray Cp1250NaIso8859_2(QByteArrayView text); // the six letters whose codes differ

// Characters and line ends
// -------------------------------------------------------------------------

QByteArray UsunZnak(QByteArrayView text, char c);
// The first n occurrences of a become b; all of them when n is 0 or less.
QByteArray ZamienZnak(QByteArrayView text, char a, char b, int n);
int LiczbaZnakow(QByteArrayView text, char c);
QByteArray LinieNaSrednik(QByteArrayView text);            // CR -> "; ", LF dropped
QByteArray KoniecLiniiNaZnak(QByteArrayView text, char c); // CR -> c, LF dropped
QByteArray ZnakNaKoniecLinii(QByteArrayView text, char c); // c -> CR LF
inline QByteArray KodujKonceLinii(QByteArrayView text)
{
    return ObslXML::KodujKonceLinii(text);
}
inline QByteArray DekodujKonceLinii(QByteArrayView text)
{
    return ObslXML::DekodujKonceLinii(text);
}
void PrzecinekNaKropke(QByteArray &text); // the first "," becomes "."
// With the flag every "," between two digits becomes "."; without it every "." between two
// digits becomes ","; the first and the last character never change.
void ZamienSeparatorDziesietny(QByteArray &text, bool toDot);

// Trimming and padding (blanks only, not tabs)
// -----------------------------------------------------

QByteArray ObetnijSpacjeLewe(QByteArrayView text);
QByteArray ObetnijSpacjePrawe(QByteArrayView text);
QByteArray DopelnijLewo(QByteArrayView text, int length, char c);
QByteArray DopelnijPrawo(QByteArrayView text, int length, char c);
void DopelnijLewoZm(QByteArray &text, int length, char c);
void DopelnijPrawoZm(QByteArray &text, int length, char c);
inline QByteArray DopelnijPrawoKopia(QByteArrayView text, int length, char c)
{
    return DopelnijPrawo(text, length, c);
}
inline void DopelnijSpacjamiLewo(QByteArray &text, int length)
{
    DopelnijLewoZm(text, length, ' ');
}
inline void DopelnijSpacjamiPrawo(QByteArray &text, int length)
{
    DopelnijPrawoZm(text, length, ' ');
}

// Digits
// -----------------------------------------------------------------------------------------------

inline bool CzyCyfra(char c)
{
    return c >= '0' && c <= '9';
}
inline bool CzyCyfra2(char c)
{
    return CzyCyfra(c);
}
bool CzySameCyfry(QByteArrayView text); // true for ""
QByteArray TylkoCyfry(QByteArrayView text);
QByteArray NumerTelefonu(QByteArrayView text); // the digits, then Prefiks48
QByteArray Prefiks48(QByteArrayView text);     // 9 characters not starting with "48" get "48"

// Settings lines: key = "value"
// ----------------------------------------------------------------------

inline QByteArray TekstWCudzyslowie(QByteArrayView line)
{
    return ObslXML::TekstWCudzyslowie(line);
}
QByteArray ParametrTakNieTekst(QByteArrayView key, bool flag);           // key = "TAK" / "NIE"
QByteArray ParametrLiczbaTekst(QByteArrayView key, std::int64_t number); // key = "12"
// When the key occurs in the line (both upper-cased), the flag becomes value == "TAK" (any
// case); otherwise it stays. Returns whether the key occurred.
bool ParametrTakNieCzytaj(QByteArrayView line, QByteArrayView key, bool &flag);
// The same for anything with setChecked(bool), a check box of a window.
template<class CheckBox>
void ParametrTakNieDoPola(QByteArrayView line, QByteArrayView key, CheckBox &box)
{
    bool flag = false;
    if (ParametrTakNieCzytaj(line, key, flag))
        box.setChecked(flag);
}
// When the key occurs, the quoted value as an integer (0 when unreadable); otherwise untouched.
bool ParametrLiczbaCzytaj(QByteArrayView line, QByteArrayView key, std::int32_t &number);

// Splitting and joining
// --------------------------------------------------------------------------------

QByteArray PoleTekstu(QByteArrayView text, int n, char separator); // field n from 0, "" if none
// Items end at the delimiter, at blanks and at control characters; an item opening with a double
// quote runs to its closing quote ("" inside stands for one); empty items are dropped. The
// result is the items, each followed by CR LF.
QByteArray RozdzielNaLinie(QByteArrayView text, char delimiter);
// When the name occurs, the rest after its first occurrence read as a whole number (-1 when it
// is not just a number): true when that is 0 or more. False, the number untouched, otherwise.
bool LiczbaPoNazwie(QByteArrayView name, QByteArrayView text, std::int32_t &number);

// The five short texts of an item of an area's address list (capacities 20, 40, 40, 60, 60
// bytes), written on one line joined by "|".
struct FiveTextRecord
{
    static constexpr int kCapacity[5] = {20, 40, 40, 60, 60};
    QByteArray texts[5];
};
QByteArray RekordPiecPolNaTekst(const FiveTextRecord &record);
// The texts before the first four "|" into fields 1-4, the rest into field 5, each cut to its
// capacity; a field whose separator is missing keeps its value.
void TekstNaRekordPiecPol(FiveTextRecord &record, QByteArrayView text);
// A find-next test: false while the folded, upper-cased pattern does not occur in the text; when
// it occurs, counts the counter up to n (false) and answers true from then on.
bool ZawieraPoRazach(QByteArrayView pattern, QByteArrayView text, int &counter, int n);
// The length of a 20-byte field that outside data may fill with zero bytes.
int DlugoscNapisu20(QByteArrayView field);

// Pick-list lines
// ----------------------------------------------------------------------------------

struct TRekWierszListy
{
    std::int32_t SzerokoscNazwy = 40;
    std::int32_t SzerokoscLiczby = 10;
    std::int32_t Id = 0;
    std::int32_t Liczba2 = 0;
    QByteArray Nazwa; // up to 40 bytes
};
void WierszListyInit(TRekWierszListy &line);
// Name padded right to the name width, id and second number padded left to the number width;
// "" when something does not fit.
QByteArray WierszListyTekst(const TRekWierszListy &line);
// False (fields partly read) when a number does not read.
bool WierszListyCzytaj(QByteArrayView text, TRekWierszListy &line);
bool WierszListyCzytajId(QByteArrayView text, const TRekWierszListy &widths, std::int32_t &id);

// Addresses with ports ---------------------------------------------------------------------------

// 1-based position of the colon when the address ends in ":" and digits (or just ":"); else 0.
qsizetype PozycjaPortu(QByteArrayView address);
QByteArray ZmienPortAdresu(QByteArrayView address, int port);

} // namespace Robocze
