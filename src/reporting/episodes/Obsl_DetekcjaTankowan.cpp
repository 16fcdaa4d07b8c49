/*
 * Turns the refuelling and loss marks of the positions into episodes with the fuel level on either
 * side. Collecting appends in index order and the lookup stops at the first larger index, so clear
 * the list before collecting again.
 */
#include "reporting/episodes/Obsl_DetekcjaTankowan.h"

TOObsl_DetekcjaTankowan::TOObsl_DetekcjaTankowan(QObject *parent)
    : QObject(parent)
{}

void TOObsl_DetekcjaTankowan::ZbierzEpizody()
{
    if (!Pozycje)
        return;
    const std::vector<TRekZdarzenieStare> &p = *Pozycje;
    for (std::size_t i = 0; i < p.size(); ++i) {
        TRekEpizodTankowania e;
        e.Pozycja = &p[i];
        e.Indeks = std::int32_t(i);
        // Refuelling wins when both marks are set, and index 0 gives no episode of either kind.
        if (p[i].SP1() != 0 && i > 0) {
            e.Rodzaj = 1;
            e.PoziomPrzed = p[i - 1].PaliwoBDZ();
            e.PoziomPo = p[i].PaliwoBDZ();
        } else if (p[i].SP2() != 0 && i > 0 && i + 1 < p.size()) {
            e.Rodzaj = 2;
            e.PoziomPrzed = p[i].PaliwoBDZ();
            e.PoziomPo = p[i + 1].PaliwoBDZ();
        } else {
            continue;
        }
        Epizody.push_back(e);
    }
}

const TRekEpizodTankowania *TOObsl_DetekcjaTankowan::EpizodPozycji(int indeks) const
{
    for (const TRekEpizodTankowania &e : Epizody) {
        if (e.Indeks > indeks)
            return nullptr;
        if (e.Indeks == indeks)
            return &e;
    }
    return nullptr;
}
