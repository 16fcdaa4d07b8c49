#pragma once

#include "core/DateTime.h"
#include "core/ZdarzenieStare.h"

#include <array>
#include <cstdint>
#include <span>

// The live measures of the tracking windows over a vehicle's recent light records (its tail,
// oldest first): how long it has stood, how long its ignition has been on, when it last drove and
// how far it went; and the timing of a daily route plan. The windows recompute the measures for
// every vehicle every few seconds, so each is one backward walk over the tail that copies nothing.
namespace PomoceEV {

// Which records a measure uses, walking back from the newest: those of today's date, or (whole
// tail) those at most DlugoscOgona hours older than the newest record.
struct TOknoPomiarow
{
    bool CalyOgon = false;
    TDateTime Dzis = 0;    // midnight of today
    int DlugoscOgona = 24; // hours
};
// The window of the present day and config.cfg's DlugoscOgona.
TOknoPomiarow OknoPomiarow(bool calyOgon);

// Minutes of the current stop: every standing record (speed 0) walking back becomes the stop's
// start; up to three moving records in a row are taken for the device's jitter, the fourth ends
// the walk. 0 for an empty tail or when no standing record was met.
std::int64_t CzasPostoju(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno);
std::int64_t CzasPostoju(std::span<const TRekZdarzenieLite> ogon, bool calyOgon);
// The same (the start no longer moves back once four moving records in a row were seen), and in
// `suma` the minutes of every step of the window from a standing record to the next one.
std::int64_t CzasPostojuISuma(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno,
                              std::int64_t &suma);
std::int64_t CzasPostojuISuma(std::span<const TRekZdarzenieLite> ogon, bool calyOgon,
                              std::int64_t &suma);
// Minutes with the ignition on: every step to a record with the ignition on (bit 0 of its inputs)
// shorter than 45 minutes, the step that reaches back out of the window included; `start` the
// older end of the oldest such step (-1 when none), today 00:00 at the earliest without the whole
// tail.
std::int64_t CzasZaplonu(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno,
                         TDateTime &start);
std::int64_t CzasZaplonu(std::span<const TRekZdarzenieLite> ogon, bool calyOgon, TDateTime &start);
// The same, with `biezacy` the minutes of the newest unbroken run of such steps only.
std::int64_t CzasZaplonuIBiezacy(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno,
                                 TDateTime &start, std::int64_t &biezacy);
std::int64_t CzasZaplonuIBiezacy(std::span<const TRekZdarzenieLite> ogon, bool calyOgon,
                                 TDateTime &start, std::int64_t &biezacy);
// The time of the newest record of the window with its drive flag (bit 0 of the flags); 0 when
// none.
TDateTime CzasOstatniejJazdy(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno);
TDateTime CzasOstatniejJazdy(std::span<const TRekZdarzenieLite> ogon, bool calyOgon);
// The rises of LL (whole kilometres) between neighbouring records of the window: a step counts when
// the counter rose by at most 10 per second of it (at least one second), unless it runs from a
// record without bit 7 of its flags to one with it (a stored point to the first of the live
// polling).
std::int64_t DystansOkna(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno);
std::int64_t DystansOkna(std::span<const TRekZdarzenieLite> ogon, bool calyOgon);

// All four measures of a vehicle in one walk over its tail, as the tracking windows recompute
// them for every vehicle every few seconds: each value equals that of its routine above.
struct TPomiaryOgona
{
    std::int64_t Postoj = 0; // CzasPostojuISuma
    std::int64_t SumaPostojow = 0;
    std::int64_t Zaplon = 0; // CzasZaplonuIBiezacy
    std::int64_t ZaplonBiezacy = 0;
    TDateTime StartZaplonu = -1;
    TDateTime OstatniaJazda = 0; // CzasOstatniejJazdy
    std::int64_t Dystans = 0;    // DystansOkna
};
TPomiaryOgona PomiaryOgona(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno);
TPomiaryOgona PomiaryOgona(std::span<const TRekZdarzenieLite> ogon, bool calyOgon);

// The names the tracking windows know them by.
inline std::int64_t PostojBiezacy(std::span<const TRekZdarzenieLite> ogon, bool calyOgon)
{
    return CzasPostoju(ogon, calyOgon);
}
inline std::int64_t CzasyPostoju(std::span<const TRekZdarzenieLite> ogon, bool calyOgon,
                                 std::int64_t &suma)
{
    return CzasPostojuISuma(ogon, calyOgon, suma);
}
inline std::int64_t CzasPracy(std::span<const TRekZdarzenieLite> ogon, bool calyOgon,
                              TDateTime &start)
{
    return CzasZaplonu(ogon, calyOgon, start);
}
inline std::int64_t CzasyJazdy(std::span<const TRekZdarzenieLite> ogon, bool calyOgon,
                               TDateTime &start, std::int64_t &biezacy)
{
    return CzasZaplonuIBiezacy(ogon, calyOgon, start, biezacy);
}
inline std::int64_t DystansOgona(std::span<const TRekZdarzenieLite> ogon, bool calyOgon)
{
    return DystansOkna(ogon, calyOgon);
}

// --- route-plan timing ------------------------------------------------------------------------

inline constexpr int kPunktowPlanu = 101;

// One checkpoint of a daily route plan's current state; entry 0 is the start.
struct TPunktPlanu
{
    std::int32_t Uzyty = 0; // not 0 for a used entry
    TDateTime CzasPlanowany = 0;
    std::int32_t IloscPlanowana = 0;
    TDateTime CzasPrzyjazdu = 0; // above 0 once reached
    std::uint8_t Pominiety = 0;
    std::int32_t IloscPozostala = 0;
    std::int32_t MinutyOdPoprzedniego = 0;
    std::int32_t Flagi = 0;            // bit 0: the plan's final point
    std::int32_t ProcentWykonania = 0; // filled by PodsumujPlan
    TDateTime CzasOczekiwany = -1;     // filled by PodsumujPlan
};
using TStanPlanu = std::array<TPunktPlanu, kPunktowPlanu>;

struct TPodsumowaniePlanu
{
    int LiczbaPunktow = 0;             // used entries
    int NastepnyPunkt = -1;            // -1 when none
    TDateTime OczekiwanyPrzyjazd = -1; // at the next checkpoint
    int PunktKoncowy = 0;
    TDateTime PlanowanyKoniec = 0;
    TDateTime OczekiwanyKoniec = -1;
    std::int64_t OpoznienieMinut = 0;
    std::int64_t IloscPozostala = 0;
    std::int64_t IloscCalkowita = 0;
    std::int64_t ProcentWykonania = 0;
    int PunktowOsiagnietych = 0;
    int PunktowDoKonca = 0;
    bool Zakonczony = false;
};
// The plan computation: the next checkpoint, the final point, the expected arrivals (stored in the
// entries), the expected end and the delay, the amounts and the shares done.
void PodsumujPlan(TStanPlanu &plan, TPodsumowaniePlanu &wynik, TDateTime teraz);
void PodsumujPlan(TStanPlanu &plan, TPodsumowaniePlanu &wynik);

} // namespace PomoceEV
