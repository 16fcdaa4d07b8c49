#pragma once

#include "core/DateTime.h"
#include "events/PodsumowanieOgolne.h"
#include "reporting/operation/EV_ROgol_Podsumowanie.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TOEV_Odczyt;
struct TRekWierszSzczegolow;

// The operation report's summary of a stretch of time: the period summary over the stretch, one
// summary per advanced period met in it, and the fuel invoices that fall into it. The summaries
// themselves come from the shared summary engine, reached through the small interface below (the
// engine's adapter implements it; tests give a fake).
namespace EV_ROgol_Przedzial {

using ListaPodsumowan = std::vector<std::unique_ptr<TRekEV_PodsumowanieOgolne>>;

// The options the engine is called with, the four switches as the options record holds them
// (the two "Nie uwzględniaj ... skoków" switches pass through unchanged as the engine's flags).
struct TOpcjeSilnika
{
    int ZrodloLicznika = 2;
    bool UwzgledniajBrakiLKM = false;
    bool NieUwzgledniajSkokowLKM = false;
    bool NieUwzgledniajSkokowLPal = false;
    bool NieUwzgledniajKorLKM = false;
    std::int32_t TP1 = 0;
};
TOpcjeSilnika OpcjeSilnika(const TRekOpcjeROgol &opcje, std::int32_t tp1);

class SilnikPodsumowan
{
public:
    virtual ~SilnikPodsumowan() = default;
    // EVObliczenia.PodsumowanieOkresu: the summary of the reader's events in [od, do_].
    virtual void PodsumowanieOkresu(const TOEV_Odczyt &reader, TDateTime od, TDateTime do_,
                                    const TOpcjeSilnika &opcje, TRekEV_PodsumowanieOgolne &wynik)
            = 0;
    // EVObliczenia.PodsumowaniaWgGrup: one finished summary per advanced period met in [od, do_].
    virtual void PodsumowaniaWgGrup(const TOEV_Odczyt &reader, ListaPodsumowan &lista,
                                    const TOpcjeSilnika &opcje, TDateTime od, TDateTime do_)
            = 0;
};

// A fuel invoice copy: its date and litres in whole litres and hundredths (I_L, I_LS).
struct TFakturaPaliwa
{
    TDateTime Data = 0;
    std::int32_t I_L = 0;
    std::int32_t I_LS = 0;
    QString Miejsce; // the invoice's place text
    // what the driver page lists of it
    QString Paliwo;
    std::int32_t Koszt = 0; // hundredths
    QString Waluta;
    QString Informacja;
    double Litry() const { return I_L + I_LS / 100.0; }
};

// The time's day, hour and minute plus 59.090 seconds.
TDateTime KoniecMinuty(TDateTime time);

struct TParametryPrzedzialu
{
    bool CalyOkres = false; // after a run: the exact period of the controls
    TDateTime OkresOd = 0;  // eOdD + eOdT
    TDateTime OkresDo = 0;  // eDoD + eDoT
    const TRekOpcjeROgol *Opcje = nullptr;
    std::int32_t TP1 = 0;
    const std::vector<TFakturaPaliwa> *Faktury = nullptr;
};

// The stretch a computation covers: a selection's first and last row times, or, for the whole
// period of a run, the controls' period with its last minute whole. The summary and every page
// of the run cover the same stretch.
struct TZakresPrzedzialu
{
    TDateTime Poczatek = 0;
    TDateTime Koniec = 0;
};
TZakresPrzedzialu ZakresPrzedzialu(TDateTime pierwszyWiersz, TDateTime ostatniWiersz,
                                   const TParametryPrzedzialu &parametry);

struct TWynikPrzedzialu
{
    TDateTime Poczatek = 0; // copies of the summary's first and last event times
    TDateTime Koniec = 0;
    int WierszeOkresow = 2;  // rows of eOkrZ (its current row becomes 1)
    int WierszeOkresowe = 2; // rows of ePodsOkr
};

TWynikPrzedzialu PodsumujPrzedzial(SilnikPodsumowan &silnik, const TOEV_Odczyt &reader,
                                   TRekEV_PodsumowanieOgolne &podsumowanie, ListaPodsumowan &lista,
                                   TDateTime koniec, TDateTime poczatek,
                                   const TParametryPrzedzialu &parametry);

// PodsumujPrzedzial runs over selection bounds (EV_ROgol_Ramka::UstawZaznaczenie) only when
// the first lies before the last.
inline bool ZakresPoprawny(std::pair<int, int> zakres, std::size_t liczba)
{
    return zakres.first >= 0 && zakres.first < zakres.second
           && static_cast<std::size_t>(zakres.second) < liczba;
}

// The summary's defined-event table as the summary rows read it, and the names they filled
// written back into it.
std::vector<EV_ROgol_Podsumowanie::TKodZdarzenia> KodyZdarzen(const TRekEV_PodsumowanieOgolne &s);
void ZapiszNazwyKodow(TRekEV_PodsumowanieOgolne &s,
                      const std::vector<EV_ROgol_Podsumowanie::TKodZdarzenia> &kody);

} // namespace EV_ROgol_Przedzial
