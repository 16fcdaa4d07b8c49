#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "core/ZdarzenieStare.h"
#include "tracking/NW_TachoDataMgr.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

// One driver on the road in the fleet state window: his day from the working-time states, his
// live driving figures from the driver-logger readings and his week from the tachograph records.
struct TDriverInfo
{
    std::uint8_t Zalogowany = 0;  // the slot-1 driver of his vehicle's current state
    std::int32_t Czynnosc = 0;    // 0 rest, 1 availability, 2 work, 3 driving
    QString PelnaNazwa;
    QString Imie;                 // the first name part
    QString Nazwisko;             // the last name part
    std::int32_t IdKierowcy = 0;
    QString NazwaPojazdu;
    std::int32_t IdPojazdu = -1;
    TDateTime OstatniKontakt = 0;
    TDateTime StartDnia = 0;
    TDateTime Odpoczynek = 0, Jazda = 0, Praca = 0, Dyspozycyjnosc = 0; // spans of the day
    std::int32_t OdpoczynekTygodniowy = 0; // minutes
    TDateTime StartOdpoczynkuTygodniowego = 0;
    std::int32_t JazdaPoprzedniegoTygodnia = 0; // minutes
    std::int32_t DniWydluzone = 0;
    std::int32_t DniWydluzonePozostalo = 2;
    std::int32_t JazdaCiagla = 0;             // minutes
    std::int32_t JazdaCiaglaPozostalo = 270;  // minutes
    // whether a driver-logger reading gave the continuous driving: a driver whose vehicle has no
    // logger (a van) has none, which is not 0 minutes of it
    bool CiaglaZPomiaru = false;
    std::int32_t DlugoscCzynnosci = 0;        // minutes of the current activity
    std::int32_t JazdaDwochTygodni = 0;       // minutes
    QString Lokalizacja;
    std::uint8_t WKolejce = 0;
    std::uint8_t Przeanalizowany = 0;
};

// The result of one weekly analysis.
struct TRekAnalizaTygodnia
{
    std::int32_t IdKierowcy = 0;
    TDateTime StartOdpoczynku = 0;
    std::int64_t DlugoscOdpoczynku = 0; // seconds
    std::int32_t DniWydluzone = 0;
    std::int32_t JazdaPoprzedniegoTygodnia = 0; // minutes
};

namespace velmo::kierowcy {

inline constexpr std::int32_t kLimitCiagly = 270;
inline constexpr std::int32_t kLimitTygodnia = 3360;
inline constexpr std::int32_t kLimitDwochTygodni = 5400;
inline constexpr std::int64_t kDziewiecGodzin = 32400;
inline constexpr std::int64_t kDoba = 86400;

// The two name parts: the name trimmed, a final "T" cut with the character before it (the card
// mark), then the first part up to the last blank (empty without one) and the last part after it.
void PodzielNazwe(const QString &nazwa, QString &imie, QString &nazwisko);

// Summer time as the program decides it from the date alone: April to September summer, November
// to February winter, March summer from its last Sunday, October winter from its last Sunday.
bool CzasLetni(TDateTime t);
// Monday of the previous week at 00:00.
TDateTime PoczatekAnalizy(TDateTime teraz);

// The minutes of the first record at or after Monday of the current week (W) + 2 h in summer
// time, + 1 h otherwise, that carries the driver in a slot with a value other than 0.
std::int32_t JazdaPoprzedniegoTygodnia(std::int32_t kierowca,
                                       const std::vector<TTachoActivityRecord> &rekordy,
                                       TDateTime poczatekTygodnia);

// The weekly analysis over records sorted by time: the previous week's driving, the last rest
// above 24 h and the days with more than 9 h of driving from Monday of this week. `start` is
// Monday of the previous week, `czasZapytania` the end of the last segment, `granica` the last
// moment of the activity sequence (yesterday 23:59:00).
TRekAnalizaTygodnia AnalizujTydzien(std::int32_t kierowca,
                                    const std::vector<TTachoActivityRecord> &rekordy,
                                    TDateTime start, TDateTime czasZapytania, TDateTime granica);

// The drivers of a vehicle: `a` is its state's slot-1 driver, (p, q) the ids of up to two
// drivers of the working-time states whose last vehicle it is (0 = none). Slot 1 and slot 2.
std::pair<std::int32_t, std::int32_t> KierowcyPojazdu(std::int32_t a, std::int32_t p,
                                                      std::int32_t q);

// A reading that may be read: kind 7 and a used length below 170.
bool PomiarCzytelny(const TBlokDanych &pomiar);
// The live items of a reading for the driver of a slot (1 or 2): item 37 gives the two-week
// driving, the slot's own item (67 or 68) the continuous driving and the current activity.
void CzytajPomiar(const TBlokDanych &pomiar, int slot, TDriverInfo &d);
// The live items of a vehicle's reading for its two slot drivers (either may be null), only while
// its ignition (bit 0 of the input word) is on: otherwise the figures stay as they were.
void CzytajPomiarKierowcow(std::uint32_t wejscia, const TBlokDanych &pomiar, TDriverInfo *slot1,
                           TDriverInfo *slot2);
// A new driver's figures from the first of the last readings that names him in a slot.
void CzytajOstatniPomiar(const std::vector<TBlokDanych> &pomiary, TDriverInfo &d);

// The grid's figures: -1 while the driver is not analysed.
std::int32_t PoprzedniTydzien(const TDriverInfo &d);
std::int32_t ObecnyTydzien(const TDriverInfo &d);
std::int32_t PozostaloTygodnia(const TDriverInfo &d);
// Red when above its limit, black otherwise.
TColor KolorPoprzedniegoTygodnia(const TDriverInfo &d);
TColor KolorObecnegoTygodnia(const TDriverInfo &d);

// Stores an analysis into the row.
void ZapiszAnalize(TDriverInfo &d, const TRekAnalizaTygodnia &a);

} // namespace velmo::kierowcy
