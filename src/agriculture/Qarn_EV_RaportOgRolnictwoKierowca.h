#pragma once

#include "agriculture/Qarn_EVObliczenia.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoStrony.h"
#include "agriculture/Qarn_EV_ROgol_Opcje.h"
#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "reporting/operation/EV_ROgol_Kierowca.h"
#include "reporting/operation/EV_ROgol_Komunikaty.h"
#include "reporting/operation/EV_ROgol_ProgiJazdy.h"
#include "reporting/operation/EV_ROgol_Przedzial.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// The machine-operation report's period summaries, messenger summary, driving thresholds and the
// driver's page. The whole-period and per-period summaries are the farm summariser's; the
// messenger groups, the threshold marks and the driver's lines follow the operation report's
// rules (EV_ROgol_Komunikaty, EV_ROgol_ProgiJazdy, EV_ROgol_Kierowca), fed with the farm figures
// and the farm options.
namespace Qarn_ROgRol_Kierowca {

struct TParametryOkresu
{
    bool CalyOkres = false; // the run's flag: the chosen start and end moments replace the range
    TDateTime OkresOd = 0, OkresDo = 0;
    const std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> *Faktury = nullptr;
};
struct TWynikOkresu
{
    TDateTime Poczatek = 0, Koniec = 0; // the summary's first and last event (mismatch check)
    int LiczbaOkresow = 0;
    int WybranyOkres = 0; // 0: the whole period
};

// PodsumujOkres: the whole-period summary over [start, end at 59.090 s of its minute] (with the
// virtual inputs and implements unless the options ask for standard inputs), its invoice litres
// and count from the invoices dated within that range, and one summary per advanced period over
// [start, end].
TWynikOkresu PodsumujOkres(const Qarn_EVObliczenia::Zdarzenia &zdarzenia,
                           const Qarn_ROgRol_Strony::TUstawieniaPodsumowan &u,
                           const TParametryOkresu &p, TGRekEV_PodsumowanieOgolne &s,
                           Qarn_EVObliczenia::ListaPodsumowan &okresy, TDateTime end,
                           TDateTime start);

// SprawdzDopasowanieOkresu: after a run, for a period shorter than the options' minimum
// (`eNiedopOkrMinOkr` hours) whose summary starts or ends more than `eNiedopOkrMaxRozb` whole
// minutes away from the chosen moments, and with "Automatycznie wykrywaj brak dopasowania okresu
// do metadanych: " ticked, the question is asked (the operation report's text; the unattended
// mode answers Yes by itself). True when it was answered Yes: the window ticks "Przelicz" and
// runs again.
bool SprawdzDopasowanieOkresu(const TRekOpcjeRolnictwo &o, TDateTime od, TDateTime doKonca,
                              const TWynikOkresu &wynik,
                              const std::function<bool(const QString &pytanie)> &potwierdz);

// PodsumowanieKomunikatora: the stretches of each terminal code's text (64 code slots), summed
// per text ("name: text"), sorted by text, with their averages.
void PodsumowanieKomunikatora(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime end,
                              TDateTime start,
                              const std::function<QString(std::int32_t)> &nazwaZdarzenia,
                              const EV_ROgol_Dzienne::TObliczZakres &oblicz,
                              EV_ROgol_Komunikaty::ListaStanow &lista);

// The four limits of "Progi czasu jazdy:" in whole minutes.
EV_ROgol_ProgiJazdy::TProgi ProgiZOpcji(const TRekOpcjeRolnictwo &o);
// ProgiJazdy: with "Progi czasu jazdy:" ticked the marks are rebuilt over [start, end] and each
// takes the location of the report row nearest in time; false (the list untouched) without it.
bool ProgiJazdy(const TRekOpcjeRolnictwo &o, const std::vector<TRekZdarzenie> &zdarzenia,
                const TWierszeSzczegolow &wiersze, TDateTime end, TDateTime start,
                std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> &znaczniki);
// ProgiJazdyOkresu: ProgiJazdy between the day-range rows `first` and `last` (nothing unless
// 0 <= first < last inside the day-range list).
bool ProgiJazdyOkresu(const TRekOpcjeRolnictwo &o, const std::vector<TRekZdarzenie> &zdarzenia,
                      const TWierszeSzczegolow &wiersze, int first, int last,
                      std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> &znaczniki);

// PoleLinii: the n-th ";" cell (from 0) of a line, empty past its cells.
QString PoleLinii(const QString &linia, int n);

// What the driver's page reads of the run.
struct TDaneKierowcy
{
    QString NazwaPojazdu;
    TDateTime Od = 0, Do = 0;
    const TGRekEV_PodsumowanieOgolne *Podsumowanie = nullptr;
    const Qarn_EVObliczenia::ListaPodsumowan *Okresy = nullptr;
    const std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> *Faktury = nullptr;
    const TWierszeSzczegolow *Wiersze = nullptr;
    const std::vector<TRekZdarzenie> *Zdarzenia = nullptr;
    bool DanePaliwa = false, DanePaliwaCAN = false;
    std::int32_t KSY12 = 0; // the fuel norm in its low half (tenths of a litre per 100 km)
    std::int32_t StawkaWebasto = 0, StawkaAgregatu = 0;
    std::function<QString(double, double)> Adres;
    bool EksportCSV = false; // the unit switch
};
// LinieDlaKierowcy: the page's lines from the farm options (the pay per kilometre and its
// "Za pracę" choice, "Pomiń zarejestrowane tankowania w raporcie dla kierowcy", the distance
// source) with the daily distances (PrzebiegiDzienne) under "Dzienne przebiegi".
void LinieDlaKierowcy(const TDaneKierowcy &d, const TRekOpcjeRolnictwo &o, QStringList &linie);

} // namespace Qarn_ROgRol_Kierowca
