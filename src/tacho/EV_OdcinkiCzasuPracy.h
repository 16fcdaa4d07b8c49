#pragma once
// The activity intervals of the working-time report from device events ("Szczegóły"): the
// driver's collected events (separators with SN -1 fencing every run) turned into a time-ordered
// list of driving, work, availability and rest intervals with the gaps between them, each with
// its vehicle, input-state text, home flag, distance, fuel, speed and engine figures.
//
// Headless: the vehicle lookups and the input-state texts come through TZrodloOpisowPojazdow, so
// tests hand a fake. Both working-time reports build their intervals here; the newer report's
// differences are the switches of TWariantOdcinkow (the defaults are the older report's).
//
// A run: WyznaczOdcinki over the collected list, then the summaries (EV_PodsumowaniaCzasuPracy),
// the charts and the limits over the full list, and only then the display filters
// UsunKrotkieOdcinki (Opcje.MinT) and UsunKrotkiePrzerwy (Opcje.MinPrzerwa), so that they change
// the details and the charts but no sum.
#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "tacho/EV_CzasPracyRekordy.h"

#include <QString>

#include <cstdint>
#include <vector>

class TRekOpcjeRTar;

namespace czas_pracy {

// What the computation asks outside itself about a vehicle.
class TZrodloOpisowPojazdow
{
public:
    virtual ~TZrodloOpisowPojazdow() = default;
    virtual std::int32_t IdPojazduZSN(std::int32_t sn) = 0;
    virtual std::int32_t PojazdTP1(std::int32_t idPojazdu) = 0;
    virtual QString NazwaPojazduZSN(std::int32_t sn) = 0;
    // The names of the vehicle's active inputs for a 16-bit input word.
    virtual QString OpisStanuWejsc(std::int32_t sn, std::uint16_t slowo) = 0;
};

// The program's lookups: the name cache (OCacheDanychB) and the input-state texts
// (OWizualizacjaStanowWeWy). GUI thread only, as the texts are.
class TZrodloOpisowGlobalne : public TZrodloOpisowPojazdow
{
public:
    std::int32_t IdPojazduZSN(std::int32_t sn) override;
    std::int32_t PojazdTP1(std::int32_t idPojazdu) override;
    QString NazwaPojazduZSN(std::int32_t sn) override;
    QString OpisStanuWejsc(std::int32_t sn, std::uint16_t slowo) override;
};

// The working-time options the intervals and the summaries read.
struct TOpcjeCzasuPracy
{
    bool RozrozniajSluzbowe = false;   // "Rozróżniaj stany: służbowy / prywatny"
    bool SluzbowaGdyAktywne = true;    // "Aktywne": business driving while input 4 is active
    bool NaliczanieMinutowe = false;   // "Naliczanie minutowe (jak tacho)"
    bool PrzerwaJakOdpoczynek = false; // "Traktuj przerwę jak odpoczynek"
    bool TylkoDniAktywne = false;      // "Pokaż tylko dni aktywne"
    bool WliczajPrzerwe = false;       // "Wliczaj przerwę do odpoczynku"
    std::int32_t MinT = 5;             // "Nie pokazuj jazd poniżej", minutes
    std::int32_t MinPrzerwa = 0;       // "Nie pokazuj przerw poniżej:", minutes
    int ZrodloDystansu = 2;            // 1 GPS counter, 2 the vehicle's odometer, 3 the tachograph

    // From the working-time record and the operation options' distance source (any value but
    // 1, 2 and 3 counts as 2).
    static TOpcjeCzasuPracy Z(const TRekOpcjeRTar &rekord, std::int32_t zrodloDystansu);
    // The distance of the chosen counter.
    std::int32_t Dystans(const Dystanse &d) const;
};

// Where the newer report's intervals differ; every default is the older report's.
struct TWariantOdcinkow
{
    // A stretch also ends at the first record of a later calendar day.
    bool KoniecNaZmianieDnia = false;
    // 0: the activity of driver slot 1 whichever identifier word held the driver. Above 0: the
    // slot of the identifier word holding this driver id (1 for the first word, 2 for the
    // second), and the unknown activity 5 (driving) when neither holds it.
    std::int32_t IdKierowcySlotu = 0;
    // Work shorter than 60 seconds becomes driving.
    bool KrotkaPracaJakoJazda = false;
    // The rest from 00:00 of the first day up to the first interval is inserted whatever
    // "Traktuj przerwę jak odpoczynek" says (the older report inserts it only with that option).
    bool OdpoczynekNaPoczatkuZawsze = false;
    // The colour (0xRRGGBB) of that leading rest; below 0 it keeps the white of every interval.
    std::int32_t KolorOdpoczynkuNaPoczatku = -1;
    // The collected list is sorted by event time before the walk (in place, so the start and end
    // indices name records of the sorted list).
    bool SortujZdarzenia = false;
};

// The computation's context: options, the newer report's switches and the lookups.
struct TUstawieniaOdcinkow
{
    TOpcjeCzasuPracy Opcje;
    TWariantOdcinkow Wariant;
    TZrodloOpisowPojazdow *Zrodlo = nullptr; // required
};

// A time moved to a whole minute as the tachograph counts: seconds and milliseconds dropped, one
// minute added when the seconds were not zero, except at 23:59 (which stays 23:59:00).
TDateTime CzasMinutowy(TDateTime t);
// 23:59:59 of the day of t.
TDateTime KoniecDoby(TDateTime t);

// The kind of an interval that starts at record `s`: with the business/private distinction 2
// (business) or 3 (private) by input 4, else by the driver's tachograph activity: rest 4,
// availability 5, work 6, anything else (driving, other, unknown, a word without its valid bit)
// driving 2.
std::int32_t RodzajOdcinka(const TRekZdarzenie &s, const TUstawieniaOdcinkow &u);

// One interval from record a (its start) to record b (its end) of the event list, appended; `sn`
// is the stretch's serial, whose input names give the input-state text. Indices outside the list
// (or b before a) add nothing.
void DodajOdcinek(TListaOdcinkow &odcinki, const std::vector<TRekZdarzenie> &zdarzenia,
                  std::int32_t sn, int a, int b, const TUstawieniaOdcinkow &u);

// Rebuilds the interval list from the collected events and the period (dates with times). A final
// separator is appended to the events when there are at least two and the last is not one; with
// SortujZdarzenia the events are sorted by time.
void WyznaczOdcinki(TListaOdcinkow &odcinki, std::vector<TRekZdarzenie> &zdarzenia,
                    TDateTime poczatekOkresu, TDateTime koniecOkresu, const TUstawieniaOdcinkow &u);

// The display filters, run after the summaries are built. Intervals of kinds 2..6 lasting at
// most n whole minutes are removed (when n > 0); two gaps that become neighbours merge.
void UsunKrotkieOdcinki(TListaOdcinkow &odcinki, std::int32_t n);
// Gaps shorter than n whole minutes are removed (when n > 0).
void UsunKrotkiePrzerwy(TListaOdcinkow &odcinki, std::int32_t n);

void WyczyscOdcinki(TListaOdcinkow &odcinki);

} // namespace czas_pracy
