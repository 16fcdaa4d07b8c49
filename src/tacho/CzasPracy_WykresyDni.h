#pragma once
// The day charts of the page "Wykresy" of the working-time report window "Czas pracy kierowców",
// without drawing: the activity table (colour, height and name of each interval kind), the
// activity changes of one day taken from the generator's chart points, and the day's four totals
// of the caption box. The drawing is the shared day-chart page of the working-time reports
// (tacho/ui/WykresyCzP_DDD.h): its legend is indexed by code = kind - 1, its points give every
// stretch of one activity as two points, its hint names the stretch by its colour.
#include "core/DateTime.h"
#include "tacho/EV_WykresyCzasuPracy.h"
#include "tacho/WT_ReportRecords.h"
#include "tacho/WykresyCzP_DDD.h"

#include <cstddef>
#include <vector>

namespace CzasPracy_WykresyDni {

// Kinds 1..6 ("Nieznana" white 20, drive 40 and private drive 20 in the drive colour, rest 20,
// availability and work 30) at codes 0..5.
WykresyCzP_DDD::TLegenda TabelaAktywnosci(const EV_WykresyCzasuPracy::TUstawieniaWykresow &kolory);
inline int KodRodzaju(int rodzaj)
{
    return rodzaj - 1;
}

// Walks the chart points day by day. The points are in day order; for each day of the period in
// turn, Dzien() gives that day's activity changes: the points of the day (those before it are
// skipped, the walk stops at the first point of a later day); when no point lies on this day or
// any later one, the whole day as rest (00:00 to 23:59); a day without points before a day that
// has some (a day inside a long rest) stays empty.
class TPrzegladPunktow
{
public:
    explicit TPrzegladPunktow(const TWT_ChartPointList &punkty)
        : m_punkty(punkty)
    {}
    std::vector<WykresyCzP_DDD::TZmiana> Dzien(TDateTime dzien);

private:
    const TWT_ChartPointList &m_punkty;
    std::size_t m_pozycja = 0;
};

// The caption box's totals of a day, in whole minutes: those of the first summary record of
// kind 1 whose date falls on that calendar day; none when there is no such record.
struct TSumyDnia
{
    bool Jest = false;
    int Jazda = 0, Praca = 0, Odpoczynek = 0, Dostepnosc = 0;
};
TSumyDnia SumyDnia(const std::vector<TWT_SummaryRecord> &podsumowania, TDateTime dzien);
// The caption text: the four totals, or empty without a record.
QString TekstNapisu(const TSumyDnia &sumy);

} // namespace CzasPracy_WykresyDni
