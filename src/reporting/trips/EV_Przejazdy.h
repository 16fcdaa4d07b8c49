#pragma once

#include "core/DateTime.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/output/KomorkaDruku.h"
#include "reporting/trips/EV_Przej_Opcje.h"
#include "reporting/trips/EV_Przej_OpcjeKol.h"
#include "reporting/trips/EV_PrzejazdyPodsumowanie.h"
#include "reporting/trips/EV_PrzejazdySluzbowe.h"
#include "reporting/trips/EV_PrzejazdyWiersze.h"
#include "reporting/trips/EV_PrzejazdyZdarzenia.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The trips report without its window: the download request of a run, the checks of the callback
// and the single and multi-vehicle computations over the day cache.
class TOCacheGeoThrd;

namespace EV_Przejazdy {

inline constexpr int kDodatkoweDni = 2; // days fetched before the from date
inline constexpr int kMargines = 2;     // days read around the period
inline constexpr int kKolejkaPojedyncza = 2;
inline constexpr int kKolejkaWielu = 1;

using TZadanie = EV_RaportOgolny::TZadanie;

// The request of a run: the SNs as text (one, or those above 0 joined by ","), the days from two
// before the from date to the to date, queue 2 for one vehicle and 1 for several, mode 1 when the
// last day is not to be recomputed, else 3.
TZadanie ZbudujZadanie(const std::vector<std::int32_t> &sns, bool wiele, TDateTime od,
                       TDateTime doKonca, bool przelicz, bool nieprzeliczajOstatniejDoby);

// The text the callback stops with ("Uwaga" box), empty when it may go on.
QString SprawdzWybor(bool wiele, std::int32_t idPojazdu, std::size_t liczbaPojazdow, TDateTime od,
                     TDateTime doKonca);

// "Ilość wybranych: " and the count, or the one vehicle's name.
QString TekstPojazdow(const std::vector<std::int32_t> &ids, const std::function<QString(std::int32_t)> &nazwa);

// The row's input icons: for inputs 1..32 in order, the "active" icon of a set input, else the
// "inactive" one when its flags show it (bit 1) and it has one; at most 10. A set input without an
// icon id holds kBrakIkony, where the drawing stops; unused slots hold 0.
inline constexpr std::int32_t kBrakIkony = -1;
void IkonyWejsc(TRekEkran &w, const TOCacheDanychB::OpisyWejsc &opisy);

inline constexpr std::int32_t kRodzajUwag = 2; // the report kind of the notes
inline constexpr int kDlugoscUwagi = 100;

struct TParametryRun
{
    bool Wiele = false;
    std::int32_t IdPojazdu = -1;
    std::vector<std::int32_t> Pojazdy; // the list of the multi-vehicle mode
    TDateTime Od = 0, Do = 0;          // exact period
    // one step per vehicle of a multi-vehicle run (GUI thread: the window pumps its events)
    std::function<void(int zrobione, int wszystkie)> Postep;
};

class TRaport
{
public:
    TRaport();

    velmo::TripsReportOptions Opcje;
    TRekKoloryPrzej Kolory;
    TOEV_Odczyt Odczyt;
    ListaWierszy Wiersze;
    bool CaleKm = true;
    EV_PrzejazdyWiersze::TUslugi Uslugi = EV_PrzejazdyWiersze::TUslugi::Programu();
    // the vehicle's fuel invoices of a period (SN, from, to) and its KSY11 word (by id); the
    // invoice table and the name caches when not set
    std::function<std::vector<EV_PrzejazdyWiersze::TFaktura>(std::int32_t, TDateTime, TDateTime)>
            FakturyPojazdu;
    std::function<std::int32_t(std::int32_t)> KSY11Pojazdu;
    // the activity download and the names the business drives use
    EV_PrzejazdySluzbowe::TUslugi UslugiSluzbowe = EV_PrzejazdySluzbowe::TUslugi::Programu();
    // the vehicle's SN and name; the name caches when not set
    std::function<std::int32_t(std::int32_t)> SNPojazdu;
    std::function<QString(std::int32_t)> NazwaPojazdu;
    // the advanced option "Nie używaj cache metadanych", off during a multi-vehicle run and given
    // its value back afterwards (the global state's when not set)
    std::function<bool()> CzytajBezCache;
    std::function<void(bool)> UstawBezCache;
    bool WejsciaWirtualne = true;
    // the vehicle's 32 input descriptions, read again for every vehicle computed (the name
    // caches when not set); input rows take their "on" or "off" name from them
    std::function<TOCacheDanychB::OpisyWejsc(std::int32_t)> OpisyWejsc;

    // the notes of the rows; the program's one instance when not set
    TOCacheUwag *Uwagi = nullptr;

    void WczytajOpcje();
    // Every row's note from the notes, keyed by its vehicle, its kind and its start (a vehicle
    // heading keeps the vehicle's name in that field and takes none).
    void WczytajUwagi();
    // The note dialog's answer on the rows given (indexes into Wiersze): each takes the text (up
    // to 100 characters), the text colour when it is not 0 and the background unless it is white,
    // and is saved. False when the notes file could not be written (the notes are kept in memory).
    bool DodajUwage(const std::vector<int> &wiersze, const QString &tekst, velmo::TColor napis,
                    velmo::TColor tlo);
    // The notes of the rows removed, their texts and colours cleared.
    void UsunUwagi(const std::vector<int> &wiersze);
    // Whether a row can hold a note.
    static bool MozeMiecUwage(const TRekEkran &w);
    // The computation of a run whose days are in the cache; the rows replace the old ones.
    void Oblicz(const TParametryRun &p);
    // The rows' colours again from the colour table (after "Opcje kolorów").
    void PrzekolorujWiersze();

    // The "Podsumowanie" page, computed after the rows of a single-vehicle run (a multi-vehicle
    // run leaves it as it was).
    EV_PrzejazdyPodsumowanie::TSumy Sumy;
    std::vector<int> LiniePodsumowania;
    EV_PrzejazdyPodsumowanie::TMiejscaPostojow MiejscaPostojow;
    // the address store and areas of the stop places; the program's when not set
    std::function<EV_PrzejazdyPodsumowanie::TUslugiMiejsc()> UslugiMiejsc;
    void LiczPodsumowanie();
    void LiczMiejscaPostojow();
    // The rows' addresses: one request per row (the street rows left out) to the worker, which
    // is started with the callback; false when it is busy. The answers go into the rows'
    // locations only while the row count is the same (false: dropped).
    bool WyznaczAdresy(TOCacheGeoThrd &watek, std::function<void()> poZakonczeniu);
    bool PrzyjmijAdresy(const TOCacheGeoThrd &watek);
    // The cell functions of the two grids of the page (also the outputs').
    TFunkcjaKomorki FunkcjaPodsumowania() const;
    TFunkcjaKomorki FunkcjaMiejscPostojow() const;

    // The events of one vehicle read, prepared and split at midnight (the reader's list).
    void WczytajZdarzenia(std::int32_t sn, TDateTime od, TDateTime doKonca);

private:
    EV_PrzejazdyWiersze::TWynik obliczPojazd(std::int32_t id, TDateTime od, TDateTime doKonca);
    std::int32_t sn(std::int32_t id) const;
    TOCacheUwag *uwagi() const { return Uwagi ? Uwagi : OCacheUwag; }
    TRekEkran *wiersz(int i) const;
};

} // namespace EV_Przejazdy
