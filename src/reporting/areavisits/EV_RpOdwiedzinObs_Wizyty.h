#pragma once
// The area-visit computation of the "Wizyty" report, without its window: the visits of one
// vehicle found in its prepared event list (stays in areas by the events' area marks, stays in
// corridors and on toll roads by the corridor marks), and the grouping of the rows into area
// totals, vehicle totals and visits. The window loads and prepares the events, names the areas,
// corridors, roads and drivers through the hooks below and shows the rows.

#include "core/DateTime.h"
#include "core/Zdarzenie.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One row of the report.
struct TRekWizyta
{
    enum : std::uint8_t { Wizyta = 1, SumaObszaru = 2, SumaPojazdu = 3 };
    std::uint8_t Rodzaj = Wizyta;
    std::int32_t IdObszaru = 0; // an area, a corridor, or a toll road (below -99999)
    QString NazwaObszaru;       // 40
    std::int32_t IdPojazdu = 0; // -1 in area totals
    QString NazwaPojazdu;       // 40
    std::int32_t Licznik = 0;   // the distance counter at the entry, metres
    TDateTime Wjazd = 0;
    TDateTime CzasPobytu = 0; // in totals the sum of their visits
    bool BezWyjazdu = false;  // no exit among the loaded events
    std::int32_t Liczba = 0;  // visits (totals only)
    QString Kierowcy;         // 100
    QString Uwaga;            // 100
    std::int32_t KolorTekstuUwagi = 0, KolorTlaUwagi = 0;
};

using WierszeWizyt = std::vector<std::unique_ptr<TRekWizyta>>;

namespace WizytyObszarow {

inline constexpr int kNazwa = 40, kKierowcy = 100;

// What the scan of one vehicle needs besides its events.
struct TParametry
{
    std::int32_t IdPojazdu = 0;
    QString NazwaPojazdu;
    TDateTime S = 0, E = 0; // the events S <= time <= E take part
    // The moment of computation and the end of the loaded span (the period's end plus the
    // margin): a stay without an exit counts up to now only while the loaded span reaches now.
    TDateTime Teraz = 0, KoniecWczytanych = 0;
    int ZrodloLicznika = 1;      // 1 the first distance counter, 2 the second, else the third
    int MinimalnyPobytMinut = 0; // 0: no minimum
    std::vector<std::int32_t> WybraneObszary; // empty: every area
    bool Korytarze = false, DrogiPlatne = false;
    std::function<QString(std::int32_t)> NazwaObszaru, NazwaKorytarza, NazwaDrogiPlatnej;
    std::function<QString(std::int32_t)> NazwaKierowcy; // of this vehicle's driver identifier
};

// Toll roads have ids below -99999.
inline bool CzyDrogaPlatna(std::int32_t id)
{
    return id < -99999;
}

// The visit rows of one vehicle, appended to `wiersze` in the order of their entries. The first
// event taking part is given the area mark when its first area id is above 0 and the corridor mark
// when its corridor id is above 0 (the list is changed so). Each exit is found in one forward walk
// over the list, not by a search from every entry.
void PrzetworzPojazd(std::vector<TRekZdarzenie> &zdarzenia, const TParametry &p,
                     WierszeWizyt &wiersze);

// The report's order: area name (cp1250 byte order), an area total first, vehicle name, a vehicle
// total first, then the entry time. A row is never less than itself.
bool PorownajWiersze(const TRekWizyta &a, const TRekWizyta &b);

// Regroups the rows: the hidden visits come back, totals are dropped and made anew (area totals,
// vehicle totals per run of one vehicle's visits in one area), the rows sorted; without
// `szczegoly` the visits move to `ukryte`.
void Grupuj(WierszeWizyt &wiersze, WierszeWizyt &ukryte, bool szczegoly);

} // namespace WizytyObszarow
