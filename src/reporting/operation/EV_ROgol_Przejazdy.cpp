/*
 * Turns a vehicle's events into street passages and merges them into the report's detail rows.
 * WyznaczPrzejazdyUlicami picks the decoder by the configured address source, reads the events of
 * the stretch, decodes them and passes the result to WstawPrzejazdy, which needs both the rows and
 * the results in time order. The visible list is emptied on the way, so the caller has to build it
 * again before using it.
 */
#include "reporting/operation/EV_ROgol_Przejazdy.h"

#include "core/Oglowny.h"
#include "events/DostepBDZ.h"
#include "maps/CacheGeo.h"

#include <algorithm>

namespace EV_ROgol_Przejazdy {

using velmo::TPrzejazdUlica;

velmo::ZrodloAdresowTrasy ZrodloAdresow()
{
    // the vector map unless the options name the outside program
    const bool mapa = !oglowny || oglowny->OpcjeZaaw.AdrMC();
    // With oglowny null the vector map is the source.
    return mapa ? velmo::ZrodloAdresowTrasy::MapaWektorowa
                : velmo::ZrodloAdresowTrasy::ProgramMapyZewnetrznej;
}

bool DekoderDostepny()
{
    return velmo::dekoderTrasy(ZrodloAdresow()) != nullptr;
}

QString TekstLokalizacji(const TPrzejazdUlica &p)
{
    return CacheGeo::TekstZKrajem(p.Kraj, p.CzescMiasta, p.PelnyAdres).left(kDlugoscLokalizacji);
}

void WstawPrzejazdy(TWierszeSzczegolow &wiersze, const std::vector<TPrzejazdUlica> &wyniki,
                    TDateTime start, TDateTime koniec)
{
    auto &rows = wiersze.Wiersze;
    // a second run over the stretch replaces its passages
    for (std::size_t i = 0; i < rows.size();) {
        if (rows[i]->Czas > koniec)
            break;
        // After an erase the next row has moved to index i, so i advances only when a row is kept.
        if (rows[i]->Rodzaj == RodzajWiersza::PrzejazdUlica && rows[i]->Czas >= start)
            rows.erase(rows.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    // the visible list may point at rows that are gone: it is chosen again by the caller
    wiersze.Widoczne.clear();
    // Each passage is a copy of an existing row, so with none left there is nothing to build it
    // from.
    if (rows.empty())
        return;
    // Each search starts at the passage inserted last. With rows at 10:00 and 10:30, a result at
    // 10:10 goes to index 1; one at 10:20 starts there, passes the 10:10 row and goes to index 2,
    // copied from that passage.
    std::size_t pozycja = 0;
    bool naKoniec = false;
    for (const TPrzejazdUlica &w : wyniki) {
        std::size_t miejsce = rows.size();
        const TRekWierszSzczegolow *zrodlo = rows.back().get();
        if (!naKoniec) {
            zrodlo = rows.front().get();
            for (std::size_t i = pozycja; i < rows.size(); ++i) {
                if (rows[i]->Czas > w.Czas) {
                    miejsce = i;
                    break;
                }
                zrodlo = rows[i].get();
            }
            if (miejsce == rows.size())
                naKoniec = true;
        }
        // Whatever is not overwritten below stays as in the source row.
        auto nowy = std::make_unique<TRekWierszSzczegolow>(*zrodlo);
        nowy->ZapytanieAdresu = nullptr; // the address request belongs to the row it came with
        nowy->Rodzaj = RodzajWiersza::PrzejazdUlica;
        nowy->Czas = w.Czas;
        nowy->Lokalizacja = TekstLokalizacji(w);
        if (naKoniec) {
            rows.push_back(std::move(nowy));
        } else {
            rows.insert(rows.begin() + std::ptrdiff_t(miejsce), std::move(nowy));
            pozycja = miejsce;
        }
    }
}

bool WyznaczPrzejazdyUlicami(TWierszeSzczegolow &wiersze, std::int32_t idPojazdu,
                             TDateTime koniec, TDateTime start)
{
    const std::shared_ptr<velmo::DekoderTrasy> dekoder = velmo::dekoderTrasy(ZrodloAdresow());
    if (!dekoder)
        return false;
    TODostepBDZ dostep;
    dostep.IdPojazdu = idPojazdu;
    dostep.Od = start;
    dostep.Do = koniec;
    dostep.PobierzZdarzenia(1, true);
    const std::vector<TPrzejazdUlica> wyniki = dekoder->DekodujTrase(idPojazdu, dostep.Zdarzenia);
    // An empty result still removes the stretch's earlier passages.
    WstawPrzejazdy(wiersze, wyniki, start, koniec);
    return true;
}

} // namespace EV_ROgol_Przejazdy
