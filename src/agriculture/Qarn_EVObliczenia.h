#pragma once

#include "agriculture/BXML_KompRolnicze.h"
#include "core/DateTime.h"
#include "events/ObliczPodsumowanie.h"
#include "events/PodsumowanieOgolne.h"
#include "tables/BXML_WejsciaWirtualne.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TOCacheDanychB;

// One input line of the farm reports: a virtual input (kind 0) or an implement seen in the
// component slots (kind 1), with what was done while it was active.
struct TGRekLinieWirtZlicz
{
    QString Nazwa;
    std::int32_t Id = 0;         // the virtual input's XID or the implement's component id
    std::int32_t Aktywacje = 0;  // times it became active
    std::int16_t Motogodziny = 0; // engine-hour minutes while active
    double CzasPracy = 0;        // days while active
    std::int32_t Dystans = 0;    // metres of the chosen counter while active
    std::int32_t Paliwo = 0;     // CAN fuel counter increase, tenths of a litre
    std::uint8_t Rodzaj = 0;     // 0 virtual-input line, 1 component line
    friend bool operator==(const TGRekLinieWirtZlicz &, const TGRekLinieWirtZlicz &) = default;
};

// The farm summary of one vehicle over a range of events: the shared summary record (same
// fields at the same offsets) followed by the input-line counters.
class TGRekEV_PodsumowanieOgolne : public TRekEV_PodsumowanieOgolne
{
public:
    std::vector<TGRekLinieWirtZlicz> LinieWirt;
};

// One period of use of one implement.
struct TGRekKomponentRoln
{
    std::int32_t Id = 0; // component identifier, the virtual input's XID, -1 for an undefined pattern
    QString Nazwa;
    TDateTime Poczatek = 0;
    TDateTime Koniec = 0; // the event that ends the period, or the range's last event
    std::int32_t DystansGPS = 0;  // GPS counter difference to the end event (0 when it runs out)
    std::int32_t Motogodziny = 0; // engine-hour minutes to the end event (0 when it runs out)
    std::int32_t PierwszyIndeks = -1, OstatniIndeks = -1;
    std::int32_t IdKierowcy = 0; // 0 = none
    std::uint8_t Rodzaj = 0;     // 1 component, 0 virtual input
    std::uint8_t Numer = 0;      // running number within the call, from 0
    // the matching virtual input (time set to the period's start), or none
    std::optional<TRekBXML_WejscieWirtualne> WejscieWirtualne;
    std::uint8_t ZnacznikWejscia = 0; // 1 matched a definition, 2 made up for an undefined pattern
    std::unique_ptr<TGRekEV_PodsumowanieOgolne> Podsumowanie;
    std::uint8_t Ruch = 0; // the drive state: input bit 0 of the first event, then each stated one
};

// The farm period summariser. Every function reads the vehicle's events through the list bound
// once to the shared summary engine (EVObliczenia::TObliczeniaZdarzen: the packed events with the
// drive state in force, the vehicle settings, ranges by binary search), so that a report calling
// it per day, per stay and per period stays linear in its events. The vehicle's KSY2 word (bit 8:
// the standstill figures) is the one the binding read; the name caches given here name the
// components of the implement periods (nullptr: the program's OCacheDanychB).
namespace Qarn_EVObliczenia {

using Zdarzenia = EVObliczenia::TObliczeniaZdarzen;
using ListaPodsumowan = std::vector<std::unique_ptr<TGRekEV_PodsumowanieOgolne>>;
using ListaWejsc = std::vector<TRekBXML_WejscieWirtualne>;
using ListaPrzyrzadow = std::vector<TRekKompRolniczy>;
using ListaOkresow = std::vector<TGRekKomponentRoln>;

// The four switches of the report options, in this order.
struct TPrzelaczniki
{
    bool UwzgledniajBrakiLicznika = false;  // "Uwzględniaj w podsumowaniach braki licznika kilometrów"
    bool BezSkokowLicznika = false;         // "Nie uwzględniaj w podsumowaniach skoków licznika kilometrów"
    bool BezSkokowLicznikaPaliwa = false;   // "Nie uwzględniaj w podsumowaniach skoków licznika paliwa"
    bool BezRecznychKorekt = false;         // "Nie uwzględniaj w podsumowaniach ręcznych korekt licznika km"
};

// Every total, count, maximum, time and table to 0, the six idle values to -1, the colour white,
// the event-kind entries and the input lines emptied; the new flag (Pierwszy) is kept.
void ZerujPodsumowanie(TGRekEV_PodsumowanieOgolne &s);
void ZwolnijPodsumowania(ListaPodsumowan &list);
// First and last index of the events whose time lies in from..to; -1, -1 when none.
std::pair<int, int> ZakresZdarzen(const Zdarzenia &events, TDateTime from, TDateTime to);

// The simple summary of from..to (reset first): refuels, drains, fuel-counter jumps, times,
// engine minutes, fuel and CAN figures; consumption only for kind 14 (per hour). Gives the first
// and last index and the first positive driver id (0 none) through the out parameters.
void PodsumowanieProste(const Zdarzenia &events, TOCacheDanychB *names, bool bezSkokowPaliwa,
                        int kind, TGRekEV_PodsumowanieOgolne &s, TDateTime from, TDateTime to,
                        int &first, int &last, std::int32_t &driver);

// The summary of from..to: reset, then ObliczPodsumowanie over its events when there are any.
void PodsumowanieOkresu(const ListaWejsc *inputs, const ListaPrzyrzadow *implements,
                        const Zdarzenia &events, TOCacheDanychB *names, const TPrzelaczniki &sw,
                        int kind, int source, TGRekEV_PodsumowanieOgolne &s, TDateTime from,
                        TDateTime to);

// The farm summary of events first..last added into s (not reset first). `from` and `to` are the
// period's ends for the data share (0 for none). Nothing is done for an invalid range.
void ObliczPodsumowanie(const ListaWejsc *inputs, const ListaPrzyrzadow *implements,
                        const Zdarzenia &events, TOCacheDanychB *names, const TPrzelaczniki &sw,
                        int kind, int source, TGRekEV_PodsumowanieOgolne &s, int first, int last,
                        TDateTime from = 0, TDateTime to = 0);

// The implement periods of from..to appended to `result`; gives the first and last index of the
// period's events, -1, -1 when it holds none or no period was made.
std::pair<int, int> OkresyPrzyrzadow(bool virtualInputs, bool components, const ListaWejsc &defs,
                                     TOCacheDanychB *names, bool bezSkokowPaliwa, int kind,
                                     TDateTime from, TDateTime to, const Zdarzenia &events,
                                     ListaOkresow &result);

// One summary per group text of the events of from..to, appended to `result`.
void PodsumowaniaWgGrup(const ListaWejsc *inputs, const ListaPrzyrzadow *implements,
                        const Zdarzenia &events, TOCacheDanychB *names, const TPrzelaczniki &sw,
                        int kind, int source, ListaPodsumowan &result, TDateTime from, TDateTime to);

} // namespace Qarn_EVObliczenia
