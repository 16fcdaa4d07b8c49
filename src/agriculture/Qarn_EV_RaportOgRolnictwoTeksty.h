#pragma once

#include "agriculture/Qarn_EVObliczenia.h"
#include "core/TColor.h"
#include "reporting/operation/EV_ROgol_Dzienne.h"
#include "reporting/operation/EV_ROgol_Komunikaty.h"
#include "reporting/operation/EV_ROgol_Sumy.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The cell texts of the machine-operation report's pages "Dzienne", "Okresowe", "Sumy",
// "Dla kierowcy" and "Komunikator": one row maker per page, read by the grids, the CSV writer
// and the print path alike. The units follow the window's unit switch: while a CSV is written
// every unit suffix is empty and the cells hold bare numbers.
namespace Qarn_ROgRol_Teksty {

inline constexpr int kTekstyDzienne = 44;
inline constexpr int kTekstyOkresowe = 23;
inline constexpr int kTekstySumy = 20;
inline constexpr int kTekstyKomunikatora = 17;
inline constexpr int kTekstyDlaKierowcy = 7;

// What the row makers read besides the rows.
struct TKontekst
{
    bool T14 = false;       // a farm machine: " L/mth" and "Czas pracy"
    std::int32_t Cena = 0;  // the options' fuel price, hundredths of PLN per litre
    bool BezJednostek = false; // the unit switch (a CSV being written)
};

// One row of a page: its number and its texts in column order.
struct TWiersz
{
    std::int32_t Numer = 0;
    QStringList Teksty;
};

// The caption of band 1 of "Dzienne" and band 4 of "Okresowe".
QString NaglowekCzasu(const TKontekst &k);

// WierszDzienny: the texts of row `i` of the daily list; false outside the list.
bool WierszDzienny(const EV_ROgol_Dzienne::ListaDni &dni, int i, const TKontekst &k, TWiersz &w);
// WierszOkresowy: the per-period rows, then one more for the whole period ("Całość").
int LiczbaWierszyOkresowych(const Qarn_EVObliczenia::ListaPodsumowan &okresy);
bool WierszOkresowy(const Qarn_EVObliczenia::ListaPodsumowan &okresy,
                    const TRekEV_PodsumowanieOgolne &calosc, int i, const TKontekst &k,
                    TWiersz &w);
bool WierszSumy(const EV_ROgol_Sumy::ListaGrup &grupy, int i, const TKontekst &k, TWiersz &w);
bool WierszKomunikatora(const EV_ROgol_Komunikaty::ListaStanow &lista, int i, const TKontekst &k,
                        TWiersz &w);

// The style names of the driver's page lines.
inline constexpr char kStylBelka[] = "cxObszarGlownaBelka";
inline constexpr char kStylSuma[] = "cxPrzebiegiSuma";
inline constexpr char kStylWartosc[] = "cxWartoscContent";
// WierszDlaKierowcy: the line's first seven cells and its style.
bool WierszDlaKierowcy(const QStringList &linie, int i, TWiersz &w, QString &styl);

} // namespace Qarn_ROgRol_Teksty
