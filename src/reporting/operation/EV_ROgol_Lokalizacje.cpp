/*
 * Fills in the place texts of the detail rows in two passes. The first looks up Tankowanie and
 * Ubytek rows in the cache at once and queues one query per row for the thread; the second copies
 * the answers back by index. The rows must keep their order in between.
 */
#include "reporting/operation/EV_ROgol_Lokalizacje.h"

#include "core/Cp1250.h"
#include "maps/CacheGeo.h"
#include "maps/CacheGeoThrd.h"

namespace EV_ROgol_Lokalizacje {

QString TekstAdresu(const QString &pelnyAdres)
{
    return velmo::cutToCp1250Bytes(pelnyAdres, kDlugoscLokalizacji);
}

namespace {

void ustawAdres(TRekWierszSzczegolow &w, const QString &pelnyAdres)
{
    // an address the store does not know would only erase the coordinates the row shows
    const QString tekst = TekstAdresu(pelnyAdres);
    if (!tekst.isEmpty())
        w.Lokalizacja = tekst;
}

} // namespace

bool WyznaczLokalizacje(TWierszeSzczegolow &wiersze, TOCacheGeoThrd &watek,
                        const TRekOpcjeROgol &opcje, const TOCacheGeo &cacheGeo,
                        std::function<void()> poZakonczeniu, bool &lokalizacjeGotowe)
{
    // Refused before anything is touched, so a busy thread keeps its list.
    if (!opcje.przelacznik(TRekOpcjeROgol::Pozycja) || watek.Zajety())
        return false;
    watek.WyczyscListe();
    for (int i = 0; i < wiersze.liczba(); ++i) {
        TRekWierszSzczegolow &w = wiersze[i];
        TRekZapytanieAdresu z;
        if (w.Rodzaj != RodzajWiersza::PrzejazdUlica) {
            z.Stan = 1;
            z.Szerokosc = w.Szerokosc;
            z.Dlugosc = w.Dlugosc;
        }
        if (w.Rodzaj == RodzajWiersza::Tankowanie || w.Rodzaj == RodzajWiersza::Ubytek)
            ustawAdres(w, cacheGeo.AdresZWspolrzednych(w.Dlugosc, w.Szerokosc).PelnyAdres);
        // Queued for PrzejazdUlica rows too, without coordinates, so that query i still belongs to
        // row i.
        watek.Dodaj(z);
    }
    // Lowered before the start, so that it cannot overwrite a value set on completion.
    lokalizacjeGotowe = false;
    watek.Uruchom(std::move(poZakonczeniu));
    return true;
}

bool PrzyjmijAdresy(TWierszeSzczegolow &wiersze, const TOCacheGeoThrd &watek)
{
    const auto &lista = watek.Lista();
    // With 5 rows and 4 answers, no row is changed.
    if (static_cast<size_t>(wiersze.liczba()) != lista.size())
        return false;
    for (int i = 0; i < wiersze.liczba(); ++i) {
        const TRekZapytanieAdresu &z = lista[static_cast<size_t>(i)];
        if (z.Stan == 1)
            ustawAdres(wiersze[i], z.Adres.PelnyAdres);
    }
    return true;
}

} // namespace EV_ROgol_Lokalizacje
