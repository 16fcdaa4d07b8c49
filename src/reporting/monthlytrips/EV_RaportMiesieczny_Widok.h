#pragma once

#include "core/DateTime.h"
#include "reporting/monthlytrips/EV_RaportMiesieczny_Obliczenia.h"
#include "reporting/output/KomorkaDruku.h"

#include <functional>
#include <vector>

// What the monthly trip report window shows, apart from its widgets: the default period, the two
// grids' layouts and cells (the same functions draw, write the CSV and the PDF) and their sorting.
namespace EV_RaportMiesieczny {

struct TOkresRaportu
{
    TDateTime Od = 0;
    TDateTime Do = 0;
};

// From the 8th of a month on: the 1st to yesterday; before it: the whole previous month.
TOkresRaportu DomyslnyOkres(TDateTime dzis);

// A stable insertion sort of `kolejnosc` by `mniejszy`: entries that compare equal keep their
// order.
void SortujStabilnie(std::vector<int> &kolejnosc, const std::function<bool(int, int)> &mniejszy);

// The two grids of the window over a computation (null before the first one).
class TWidokRaportu
{
public:
    static constexpr int kRozmiar = 12;

    // Before the first computation: the period the grids show one column per day of.
    void UstawOkres(TDateTime od, TDateTime do_);
    // After a computation: its tables, the vehicles in list order and the period's first day;
    // both orders and both sorted columns cleared.
    void UstawWynik(const TObliczenie *obl, std::vector<TVehicleRec> pojazdy, TDateTime od);
    bool Obliczono() const { return m_obl != nullptr; }

    int KolumnyRaportu() const;
    int WierszeRaportu() const;
    int KolumnySumy() const;
    int WierszeSumy() const;

    void RaportCell(int kolumna, int wiersz, TKomorkaDruku &k) const;
    void SummaryCell(int kolumna, int wiersz, TKomorkaDruku &k) const;

    // A double click on a header cell: the sorted column's direction reversed, another column
    // sorted ascending. False when nothing was sorted (before a computation, outside the headers).
    bool RaportDblClick(int kolumna, int wiersz);
    bool SummaryDblClick(int kolumna, int wiersz);

    // The sorted column (-1 none) and its direction.
    int KolumnaRaportu() const { return m_kolRaportu; }
    bool RosnacoRaportu() const { return m_rosnacoRaportu; }
    int KolumnaSumy() const { return m_kolSumy; }
    bool RosnacoSumy() const { return m_rosnacoSumy; }
    // The list index of the vehicle shown in data row `i` (0-based); the vehicle count for the
    // all-vehicles row.
    int PojazdWiersza(const std::vector<int> &kolejnosc, int i) const;
    const std::vector<int> &KolejnoscRaportu() const { return m_kolejnoscRaportu; }
    const std::vector<int> &KolejnoscSumy() const { return m_kolejnoscSumy; }

private:
    // The day and the index within the day of a day-grid column > 0 (false beyond the days).
    bool kolumnaDnia(int kolumna, int &dzien, int &wDniu) const;
    // The whole kilometres of a day-grid column for list vehicle v (V: all vehicles).
    std::int32_t kmDnia(int v, int dzien, int wDniu) const;
    QString nazwaWiersza(int v) const;
    double wartoscSumy(int v, int kolumna) const;
    void sortuj(std::vector<int> &kolejnosc, int kolumna, bool rosnaco,
                const std::function<double(int v)> &wartosc);

    const TObliczenie *m_obl = nullptr;
    std::vector<TVehicleRec> m_pojazdy;
    TDateTime m_od = 0;
    int m_dni = 0;
    std::vector<int> m_kolejnoscRaportu, m_kolejnoscSumy;
    int m_kolRaportu = -1, m_kolSumy = -1;
    bool m_rosnacoRaportu = true, m_rosnacoSumy = true;
};

} // namespace EV_RaportMiesieczny
