#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "events/PodsumowanieOgolne.h"

#include <QByteArrayView>

#include <cstdint>
#include <utility>
#include <vector>

class TOCacheDanychB;
class TOEV_Odczyt;

// The summary computation over a vehicle's event list (the reader's Zdarzenia, prepared, in time
// order): one pass over the range fills a TRekEV_PodsumowanieOgolne with every figure of the
// summary and writes the drive state in force into the events that do not state it themselves.
namespace EVObliczenia {

// What the computation reads of the vehicle: its KSY2 word (bit 8 switches the standing figures
// on, bit 10 clears the level fuel) and the input numbers (0..31, 255 for none) named "Pedał w
// podłodze" and "Tempomat".
struct TUstawieniaPojazdu
{
    std::int32_t KSY2 = 0;
    std::uint8_t WejsciePedalu = 255;
    std::uint8_t WejscieTempomatu = 255;

    // The settings of the vehicle of `sn` through the names cache (the global one for nullptr);
    // an unknown vehicle or no cache gives the defaults above.
    static TUstawieniaPojazdu Odczytaj(TOCacheDanychB *names, std::int32_t sn);
};

// The options of a computation, in the order of the computation's parameters.
struct TOpcjeObliczen
{
    bool DodajDystansNaMagnesie = false;
    bool ZostawSkokiLicznika = false;
    bool ZostawSkokiLicznikaPaliwa = false;
    bool OdejmijPrzyrostyB18 = false;
    int Tryb = 0;   // 14: consumption per hour, otherwise per 100 km
    int Zrodlo = 2; // distance source 1, 2 or 3 (any other value counts as 2)
};

// What the computation reads of an event at every step, packed into 64 bytes (the record spreads
// it over five cache lines): bit 1 of F1 is the drive state in force after the event, as the
// computation writes it into events that do not state it. The rest of an event (fuel levels,
// jumps, impacts, texts, the speed of a speed alarm) is read from the record at the few events
// whose marks ask for it.
struct TSkrotZdarzenia
{
    TDateTime Czas;
    std::uint32_t F1, F2, Wejscia;
    std::uint8_t F3, CKR, Pasmo, Kategoria;
    std::int32_t Licznik[3]; // Licznik1..3
    std::int32_t LicznikPaliwa, Motogodziny;
    std::int32_t MaxPredkosc; // the higher of VMax and Predkosc
    std::int32_t ObrotyMax, GPS;
    std::uint16_t Licznik492, Licznik494;
    // the seconds of the span from the list's previous event (the minutes are a sixtieth of
    // them); -1 where the span needs the general routines (the first event, a negative or huge
    // span)
    std::int32_t Sekundy;
};
static_assert(sizeof(TSkrotZdarzenia) == 64);
// Bit 4 of the packed F3: the event carries component identifiers (Flagi3 bit 4), as the farm
// passes read it; the bits 6 and 7 of F3 are the computation's own.
inline constexpr std::uint8_t kBitKomponentow = 1u << TRekZdarzenie::F3_Komponenty;

// One vehicle's event list bound to the computation, for callers that compute many summaries over
// the same list (a report per day, per row, per run): the vehicle's settings are read once, the
// events are packed once with the drive state in force (so a range no longer scans back for it)
// and periods are found by binary search on time. The list must not change while this object is
// used; the computation itself only writes the drive state of events that do not state it, which
// the packed events hold already. A list that changed size is computed from its records again.
// Like the list it writes into, the object is for one thread at a time.
class TObliczeniaZdarzen
{
public:
    TObliczeniaZdarzen(std::vector<TRekZdarzenie> &list, const TUstawieniaPojazdu &settings);
    // The settings from the names cache (global one for nullptr) for the list's first event.
    TObliczeniaZdarzen(std::vector<TRekZdarzenie> &list, TOCacheDanychB *names);

    std::vector<TRekZdarzenie> &lista() const { return *m_lista; }
    const TUstawieniaPojazdu &ustawienia() const { return m_ustawienia; }
    // The packed events, one per event of the list in its order (time, flag words, inputs...).
    const std::vector<TSkrotZdarzenia> &skroty() const { return m_skroty; }

    // The drive state stated by the last event with bit 0 before index i (false when none).
    bool jazdaPrzed(int i) const;
    // The first and last index whose Czas lies in [from, to] (both ends included); {-1, -1} when
    // no event does.
    std::pair<int, int> zakres(TDateTime from, TDateTime to) const;

    // EVObliczenia.ObliczPodsumowanie over events first..last (first <= last, both in the list).
    void ObliczPodsumowanie(int first, int last, TDateTime from, TDateTime to,
                            const TOpcjeObliczen &options, TRekEV_PodsumowanieOgolne &summary) const;
    // EVObliczenia.PodsumowanieOkresu: the summary reset, then computed over the events of
    // [from, to]; with no event there it stays reset.
    void PodsumowanieOkresu(TDateTime from, TDateTime to, const TOpcjeObliczen &options,
                            TRekEV_PodsumowanieOgolne &summary) const;

private:
    std::vector<TRekZdarzenie> *m_lista;
    TUstawieniaPojazdu m_ustawienia;
    std::vector<TSkrotZdarzenia> m_skroty;
    // the 32-bit sums of Licznik492 and Licznik494 up to each event, and for each event the next
    // one with another CKR (the list's size for none)
    std::vector<std::uint32_t> m_suma492, m_suma494;
    std::vector<int> m_innyCKR;
    // the events whose drive state is still to be written into the list, ascending; a computation
    // writes those of its range
    mutable std::vector<int> m_doZapisu;
};

// The computation over a list without the prefix array: the drive state before the range is
// found by scanning back to the last event that states it.
void ObliczPodsumowanie(std::vector<TRekZdarzenie> &list, int first, int last,
                        const TUstawieniaPojazdu &settings, TDateTime from, TDateTime to,
                        const TOpcjeObliczen &options, TRekEV_PodsumowanieOgolne &summary);

// The computation over the reader's list, as the reports call it; the vehicle settings come from
// the names cache (the global one for nullptr).
void ObliczPodsumowanie(TOEV_Odczyt &reader, int first, int last, TOCacheDanychB *names,
                        TDateTime from, TDateTime to, bool addMagnetDistance, bool keepOdometerJumps,
                        bool keepFuelCounterJumps, bool subtractB18Increments, int mode, int source,
                        TRekEV_PodsumowanieOgolne &summary);
void PodsumowanieOkresu(TOEV_Odczyt &reader, TDateTime from, TDateTime to, bool addMagnetDistance,
                        bool keepOdometerJumps, bool keepFuelCounterJumps,
                        bool subtractB18Increments, int mode, int source, TOCacheDanychB *names,
                        TRekEV_PodsumowanieOgolne &summary);

// The defined-event entry of a code in a summary's table (1..32): the first entry with the code,
// else the first free one (code 0), which takes the code, the name, count 0 and emptied elements;
// 0 when the table is full.
int WpisKoduZdarzenia(TRekEV_PodsumowanieOgolne &summary, std::int32_t code, QByteArrayView name);

} // namespace EVObliczenia
