#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "events/PodsumowanieOgolne.h"
// the unit's other routine groups; include the topic header where only one group is needed
#include "events/PomoceEVDane.h"
#include "events/PomoceEVMenuTerminala.h"
#include "events/PomoceEVPomiary.h"
#include "events/PomoceEVSumyKontrolne.h"
#include "events/PomoceEVTacho.h"
#include "events/PomoceEVZdarzenieStare.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The small shared services of the event data: default report periods, names of map tile files and
// of terminal documents, the installation identifier, two predicates, the assembly of daily sums,
// the default device configuration and the freeing of record lists. The unit's other groups (device
// data items, the older record's forms, checksums, the terminal menu image, tachograph and impact
// texts, live measures) have headers of their own, included above.
namespace PomoceEV {

// --- report periods ---
TDateTime PoczatekTygodnia(); // now moved back to Monday of this week, time of day kept
TDateTime Teraz();
TDateTime CzasPoczatkuDnia(); // 00:00:00
TDateTime CzasKoncaDnia();    // 23:59:59
TDateTime PoczatekPoprzedniegoMiesiaca();
TDateTime KoniecPoprzedniegoMiesiaca(); // one minute before the first day of this month
// The same computed from a given moment (the ones above pass the present).
TDateTime PoczatekTygodnia(TDateTime now);
TDateTime PoczatekPoprzedniegoMiesiaca(TDateTime now);
TDateTime KoniecPoprzedniegoMiesiaca(TDateTime now);

// --- map tile files ---
// The second tile folder (empty unless a caller sets it); the first is SciezkaCacheT of config.cfg.
QString DrugiKatalogKafli();
void UstawDrugiKatalogKafli(const QString &folder);
// The first tile folder with its trailing '/': SciezkaCacheT of config.cfg, else "<program>cacheT/".
QString KatalogKafli();
// "<tile folder><zoom 2>_<x div 100, 5>_<y div 100, 5>/"
QString NazwaPlikuPozycji(int zoom, int x, int y);
QString NazwaPlikuPozycji2(int zoom, int x, int y);
// The subfolder above + "<zoom 2>_<x 7>_<y 7>.gif"
QString NazwaPlikuKafla(int zoom, int x, int y);
// The folder without its last character, followed by "E/".
QString FolderZDopiskiemE(const QString &folder);
// The same over a given tile folder (the ones above use the configured folders).
QString NazwaPlikuPozycjiW(const QString &tileFolder, int zoom, int x, int y);

// --- documents received from the in-cab terminal ---
struct TNazwaDokumentu
{
    std::int32_t Id = -1;
    QString Nazwa;
    QString Rozszerzenie; // with its "."
    TDateTime Czas = 0;
    std::int32_t Numer = 0;     // the two-digit field
    std::uint32_t Wartosc = 0; // the eight hexadecimal digits
};
// "<id>_<name>_<8 hex>_<2 digits>_<yymmddhhnnss>.<ext>"; false when the name has another form.
bool RozbierzNazweDokumentu(const QString &fileName, TNazwaDokumentu &out);

// --- installation identifier ---
// The number the login sends as UNIK (decimal text).
QByteArray NumerSeryjnyDysku();

// --- predicates ---
bool CzyKodWejsciaWirtualnego(std::int32_t code); // 65131..65133
bool CzyRaportCzasuPracy(const QString &text);     // "Raport czasu pracy"

// --- daily sums ---
// The head from `head` (40 bytes), the summary's first 1144 bytes from `summary`, zeros up to
// offset 6919, and the summary's last 336 bytes (6920..7255) from `state` (at least 336 bytes).
void ZlozSumeDzienna(TRekSumaDzienna2 &out, const TRekEV_PodsumowanieOgolne &summary,
                     QByteArrayView state, QByteArrayView head);
// A 32-bit value kept as two 16-bit halves: the low half at 6954 + 2 * index, the high half at
// 7244 + 2 * index (index 1 or 2: the two group identifiers of a server daily sum).
std::int32_t Wartosc32ZPolowek(const TRekEV_PodsumowanieOgolne &summary, int index);
void ZapiszWartosc32(TRekEV_PodsumowanieOgolne &summary, int index, std::int32_t value);

// --- the device configuration block ---
// 1316 bytes: a 32-bit number, then 32 input names of string[40].
inline constexpr int kRozmiarKonfiguracjiUrz = 1316;
inline constexpr int kNazwaWejsciaKonfiguracji = 40;
using TRekKonfiguracjaUrz = std::array<std::uint8_t, kRozmiarKonfiguracjiUrz>;
// The number 0 and the names "<input word> n" (key swejscie of globalne.txt), input 1 the
// ignition word (key sstacyjka).
void DomyslnaKonfiguracjaUrz(TRekKonfiguracjaUrz &block);
QByteArray NazwaWejsciaKonfiguracji(const TRekKonfiguracjaUrz &block, int input); // 1..32
void UstawNazweWejsciaKonfiguracji(TRekKonfiguracjaUrz &block, int input, QByteArrayView name);

// --- lists of plain records ---
// Every record of such a list is owned by the list, so emptying it frees them all.
template<class List>
void ZwolnijElementy(List &list)
{
    list.clear();
}
template<class List>
void ZwolnijElementyIListe(List &list)
{
    list.clear();
}
inline void WyczyscZdarzenie(TRekZdarzenie &r)
{
    r.Wyczysc();
}

} // namespace PomoceEV
