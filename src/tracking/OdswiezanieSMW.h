#pragma once

#include "tracking/ListaSMW.h"
#include "tracking/MapaSMW.h"
#include "tracking/SledzenieMapaWew.h"
#include "tracking/WarstwaSMW.h"

#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace velmo::sledzenie {

// The timers of the vector-map tracking window: the 500-ms refresh tick with its sixteen steps,
// the 300-ms zoom tick and the 100-ms map-change check. The window hands over its grid through
// `TWidok`; the rest is the window's logic (records, list, map, layer).
class TOdswiezanieSMW
{
public:
    static constexpr int kLicznikPoPokazaniu = 40;
    static constexpr int kLicznikPoWyborze = 35;
    static constexpr int kLicznikPoPrzewinieciu = 43;

    // What the tick asks of the grid and the status bar.
    struct TWidok
    {
        std::function<int()> gornyWiersz;        // the first data row shown (1 ..)
        std::function<int()> widoczneWiersze;    // how many data rows fit
        std::function<void()> odswiezSiatke;     // every cell again
        std::function<void()> odswiezRodzajDrugi; // the age column only
        std::function<void(const std::vector<std::int32_t> &)> odswiezPojazdy; // their rows only
        std::function<void(int)> ustawLiczbeWierszy;
        std::function<void(int)> wybierzWiersz;
        std::function<QString()> tekstSzukania;
        std::function<void(const QString &)> status2;
        std::function<void(const QString &, QPoint)> podpowiedzObszaru; // empty: hidden
        std::function<void()> pokazObraz; // the composed picture into the paint box
        std::function<bool()> widoczne;
    };

    struct TUslugi
    {
        std::function<std::uint32_t()> stempelBazy;         // extra data of the vehicle base
        std::function<std::uint32_t()> stempelKierowcow;    // the drivers' states were rebuilt
        std::function<std::vector<std::int32_t>(std::int32_t sn)> kierowcyWPojezdzie;
        std::function<std::uint32_t()> licznikSymboli;
        std::function<void(std::int32_t id, std::int32_t &ikhi, std::int32_t &iklo)> ikony;
        std::function<std::uint32_t()> licznikMapy;         // global map changes
        std::function<QString(double dl, double szer)> adres; // the local address store
        std::function<bool()> adresySerwera;                // the map server decodes instead
        std::function<QString(double dl, double szer)> obszaryPunktu;
        std::function<QString(double dl, double szer)> korytarzPunktu;
        std::function<std::uint32_t()> stempelObszarow;     // areas or corridors reloaded
        std::function<QString(int x, int y)> obszarPrzyEtykiecie;
        std::function<bool()> nazwyObszarow;                // "Nazwy obszarów" is on
    };

    TOdswiezanieSMW(TSledzenieMapaWewLogika &dane, TListaSMWLogika &lista, TMapaSMWLogika &mapa,
                    TWarstwaPojazdowSMW &warstwa, TWidok widok, TUslugi uslugi = {});

    // --- the timers -----------------------------------------------------------------------------
    void TiRefreshTimer(); // 500 ms
    void TiSkalaTimer();   // 300 ms
    void Timer1Timer();    // 100 ms

    // The composition of the layer over the clean base and its showing (with `pelne`).
    void RysujWarstwePojazdow(bool pelne);
    // The credit text of the map and where it goes.
    static QString TekstKredytu(bool opcjaEM);

    // The map's mouse moved (status bar, hover, area tooltip).
    void RuchMyszy(int x, int y);

    TOpcjeWarstwySMW Opcje;
    int LicznikGeokodowania = kLicznikPoPokazaniu;
    int OstatniGornyWiersz = -1;
    int TikiOdRuchuMyszy = 100;
    int LicznikPodpowiedzi = 100;
    int MyszX = -1000, MyszY = -1000;
    std::int32_t WierszPodMysza = -1; // the vehicle id under the mouse
    bool WTakcie = false;
    bool OdswiezWiersze = false;
    std::uint32_t StempelBazyPojazdow = 0, LicznikDanychKierowcow = 0, LicznikSymboli = 0;
    std::uint32_t LicznikMapy = 0;
    int Tikow = 0;                   // ticks that ran, for tests
    int OdswiezenAdresow = 0;        // address refreshes, for tests
    int PrzeliczenObszarow = 0;      // records whose area texts were computed, for tests

    // The records in the window's order.
    std::vector<TRekPodgladuPojazdu *> Rekordy() const;

private:
    void sparujKierowcow();
    void odswiezAdresy();
    void przeliczObszary();
    void pilnujSledzonego();

    TSledzenieMapaWewLogika &m_dane;
    TListaSMWLogika &m_lista;
    TMapaSMWLogika &m_mapa;
    TWarstwaPojazdowSMW &m_warstwa;
    TWidok m_widok;
    TUslugi m_uslugi;
    std::unordered_map<std::int32_t, std::array<std::int32_t, 4>> m_pozycjeObszarow;
    std::uint32_t m_stempelObszarow = 0;
};

} // namespace velmo::sledzenie
