/*
 * Prepares the data of the day charts: the legend, the activity changes of a day and the totals of
 * its caption. Days are matched by whole day number, so the time of day in a date plays no part.
 * TPrzegladPunktow keeps its place in the point list between calls, while SumyDnia searches its
 * records from the start each time.
 */
#include "tacho/CzasPracy_WykresyDni.h"

#include "core/RoboczeDaty.h"

#include <cmath>

namespace CzasPracy_WykresyDni {

namespace {

std::int64_t dzienNr(TDateTime t)
{
    return velmo::dayNumber(t);
}

int minuty(double dni)
{
    return int(Robocze::RoznicaMinut(dni));
}

} // namespace

WykresyCzP_DDD::TLegenda TabelaAktywnosci(const EV_WykresyCzasuPracy::TUstawieniaWykresow &kolory)
{
    WykresyCzP_DDD::TLegenda t;
    t[0] = {velmo::kolorRGB(255, 255, 255), 20, QStringLiteral("Nieznana")};
    t[1] = {kolory.clJazda, 40, QStringLiteral("Jazda")};
    t[2] = {kolory.clJazda, 20, QStringLiteral("Jazda")};
    t[3] = {kolory.clOdpoczynek, 20, QStringLiteral("Odpoczynek")};
    t[4] = {kolory.clDostepnosc, 30, QStringLiteral("Dyspozycyjność")};
    t[5] = {kolory.clPraca, 30, QStringLiteral("Praca")};
    return t;
}

std::vector<WykresyCzP_DDD::TZmiana> TPrzegladPunktow::Dzien(TDateTime dzien)
{
    const std::int64_t d = dzienNr(dzien);
    // The position only moves forward, so days must be asked for in ascending order; points
    // already passed are not found again.
    while (m_pozycja < m_punkty.size() && dzienNr(m_punkty[m_pozycja].Day) < d)
        ++m_pozycja;
    std::vector<WykresyCzP_DDD::TZmiana> zmiany;
    if (m_pozycja >= m_punkty.size()) {
        // after the last activity of the period the driver rests
        zmiany.push_back({0, EV_WykresyCzasuPracy::kOstatniaMinuta, KodRodzaju(WT_Rest)});
        return zmiany;
    }
    for (; m_pozycja < m_punkty.size() && dzienNr(m_punkty[m_pozycja].Day) == d; ++m_pozycja) {
        const TWT_ChartPoint &p = m_punkty[m_pozycja];
        // The second value is a length, not an end: a point from minute 480 to 600 becomes {480,
        // 120, code}.
        zmiany.push_back({p.FirstMinute, p.LastMinute - p.FirstMinute, KodRodzaju(p.Kind)});
    }
    return zmiany;
}

TSumyDnia SumyDnia(const std::vector<TWT_SummaryRecord> &podsumowania, TDateTime dzien)
{
    const std::int64_t d = dzienNr(dzien);
    for (const TWT_SummaryRecord &r : podsumowania)
        if (r.Kind == 1 && dzienNr(r.Date) == d)
            return {true, minuty(r.Drive), minuty(r.Work), minuty(r.Rest), minuty(r.Availability)};
    return {};
}

QString TekstNapisu(const TSumyDnia &sumy)
{
    // Jest separates a day without a record, which has no caption, from a recorded day whose
    // totals are all zero.
    if (!sumy.Jest)
        return {};
    return WykresyCzP_DDD::TekstSum(sumy.Jazda, sumy.Praca, sumy.Odpoczynek, sumy.Dostepnosc);
}

} // namespace CzasPracy_WykresyDni
