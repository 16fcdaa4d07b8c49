#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "events/PodsumowanieOgolne.h"
#include "reporting/output/KomorkaDruku.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The operation report's page "Komunikator": the time the driver spent in each status declared
// on the in-cab communicator, one row per status text ("name: text"), each with the summed event
// summary of its runs.
namespace EV_ROgol_Komunikaty {

inline constexpr int kRodzaje = 17;
inline constexpr int kSloty = 64;

struct TRekPodsumowanieRQ1
{
    QString Tekst;
    std::int32_t Ilosc = 0;
    double Czas = 0, CzasJazdy = 0; // spans of days
    std::int32_t Dystans = 0;       // metres
    std::int32_t Tankowania = 0, Ubytki = 0;
    double Zatankowano = 0, Ubylo = 0;
    std::int32_t MaxPredkosc = 0, SredniaPredkosc = 0, PrzekroczeniaPredkosci = 0;
    std::int32_t MaxObroty = 0, PrzekroczeniaObrotow = 0, ZanikiZasilania = 0;
    double ZuzycieCAN = 0, SrednieCAN = 0;
};
using ListaStanow = std::vector<std::unique_ptr<TRekPodsumowanieRQ1>>;

// The summary of events a..b into a reset summary (the report's odometer source, TP1 and counter
// options).
using TObliczZakres = std::function<void(int a, int b, TRekEV_PodsumowanieOgolne &wynik)>;

// The runs of the communicator statuses over [poczatek, koniec]. A status id (the event code,
// above 0) keeps one of 64 slots with its current text and the event it began at; a new text
// closes the run of the old one at this event, and after the walk each open run ends at the last
// event of the range. An id finding no free slot is not counted. The rows stay sorted by their
// text (bytes), each run adding its summary; then the mean speed and the CAN average.
void WyznaczKomunikator(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime koniec,
                        TDateTime poczatek, const std::function<QString(std::int32_t)> &nazwaStatusu,
                        const TObliczZakres &oblicz, ListaStanow &lista);

// The mean speed (km/h, capped at the maximum) and the CAN average of a finished row.
void Zakoncz(TRekPodsumowanieRQ1 &w);

// The cell of a column kind and a grid row (row 0 the headings); units left out while exporting.
void KomorkaKomunikator(int rodzaj, int wiersz, const ListaStanow &lista, bool eksportCSV,
                        TKomorkaDruku &k);

// Whether a kind is shown: "Stan" and "Ilość" always, the others by their column chooser entry.
bool Pokazana(int rodzaj, const std::function<bool(const QString &nazwa)> &zaznaczona);

// The first column's vertical gradient (top, bottom).
inline constexpr velmo::TColor kGradientGora = velmo::kolorRGB(111, 180, 180);
inline constexpr velmo::TColor kGradientDol = velmo::kolorRGB(34, 138, 138);

} // namespace EV_ROgol_Komunikaty
