#pragma once

#include "core/DateTime.h"
#include "core/ZdarzenieStare.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QFont;
struct TRekKierTacho;

// The small operations of the global-state unit that windows of many areas call: gauge texts, the
// reading of the driver-card list and a few accessors. Those that need the areas above the ground
// lie with them: the marking of special days with the local tables (tables/SpecialDayRows.h), the
// driver-card list, the component states and the web-map page counters with the server access
// (server/GlobalStateRequests.h).
namespace glowny {

// --- gauges -----------------------------------------------------------------------------------

inline constexpr int kOstatniZegar = 14;

// Caption, short caption, unit and width in pixels of gauge kind 0..14; a kind outside that range
// leaves the four values as they were.
void OpisZegara(int rodzaj, QString &opis, QString &opisKrotki, QString &jednostka, int &szerokosc);
// The value text of a gauge for a vehicle's current state; empty for a kind outside 0..14.
QString WartoscZegara(int rodzaj, const TRekZdarzenieStare &stan, std::int32_t sn);
// The main supply voltage gauge 6 shows for a state: data item 56 when the state carries its data
// block, else the raw main-voltage byte for the device version. Whatever warns about a low voltage
// beside that text reads this value, so that the warning and the figure never disagree.
double NapiecieGlowneZegara(const TRekZdarzenieStare &stan);
// Report grids draw their title cells bold when either settings file asks for it.
void PogrubCzcionkeSiatki(QFont &font);

// What the gauges need of the vehicle event data, the vehicle descriptors and the fuel estimate.
// Until those areas install theirs, stand-ins answer "unknown": no fuel estimate (-1), no data
// items in a block, humidity unknown (-1), KSY2 bit 13 clear; the signed temperature has its rule.
struct TUslugiZegarow
{
    // TOLPal_StanPal.StanPaliwa: litres for the vehicle whose fuel counter reads `licznik` at
    // `czas`; -1 when unknown.
    std::function<double(std::int32_t sn, double licznik, TDateTime czas)> stanPaliwa;
    // PomoceEV.WartoscZeZnakiem: a signed temperature from its raw byte.
    std::function<int(int surowa, std::int32_t sn)> wartoscZeZnakiem;
    // PomoceEV.DanaZBloku over the data-item area (offset 16) of a state's 204-byte block: the
    // value of a data item, 0 when absent.
    std::function<std::int64_t(const TBlokDanych &blok, int dana)> danaZBloku;
    // PomoceEV.NapiecieZDanej56: the supply voltage from data item 56.
    std::function<double(const TBlokDanych &blok)> napiecieZDanej56;
    // PomoceEV.WilgotnoscProcent of a raw 16-bit value; -1 when unknown.
    std::function<int(std::uint16_t surowa)> wilgotnoscProcent;
    // TOCacheDanychB.PojazdKSY2Bit13 for a vehicle given by serial number.
    std::function<bool(std::int32_t sn)> ksy2Bit13;
};
// Installs the services (empty members keep the stand-ins); an empty struct restores them all.
void UstawUslugiZegarow(TUslugiZegarow uslugi);
const TUslugiZegarow &UslugiZegarow();

// --- the driver-card list ---------------------------------------------------------------------

// The value of a "KTCH" line: seven fields each ended by ";" (the rest is text); only fields 1,
// 2 and 7 are kept. False for fewer than seven ";" or an unreadable field 1 or 2.
bool CzytajKTCH(QByteArrayView wartosc, TRekKierTacho &wpis);

// --- accessors --------------------------------------------------------------------------------

// Bit 12 of ZezwoleniaListy: the newer tracking and route windows are allowed; bit 13: the
// area-visit report always has the server recompute.
bool ZezwolenieOknaNW();
bool ZezwoleniePrzeliczania();
// Called by report windows; they do nothing.
inline void NowyAutoraportZRaportu(const QString &, const QList<std::int32_t> &) {}
inline void PrzygotujBaze(const QString &) {}

} // namespace glowny

namespace velmo {
// The question of the incomplete cache as the program's windows ask it: 1 "ask the server now",
// 2 "not today for this vehicle and period", 0 "use the stored data" (also for a closed window).
// Headless runs have none and answer 0.
using IncompleteCacheQuestion = std::function<int(const QString &text)>;
void setIncompleteCacheQuestion(IncompleteCacheQuestion question);
// The installed question (empty when none): the event reader's own question forwards to it, so
// that the program asks in one window only.
IncompleteCacheQuestion incompleteCacheQuestion();
} // namespace velmo
