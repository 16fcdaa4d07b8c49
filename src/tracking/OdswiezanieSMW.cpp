/*
 * Drives the periodic refresh of the tracking window, pulling together the records, the row list,
 * the map and the vehicle layer. Changes elsewhere are noticed by polling: a service returns a
 * stamp or counter, and a value unlike the remembered one sets off the matching work. Most steps
 * don't draw but raise `DoPrzerysowania`, which one place late in `TiRefreshTimer` turns into area
 * texts, a composed picture and a grid refresh. `RuchMyszy` only resets counters, and later ticks
 * count from there to the status text and the area tooltip.
 */
#include "tracking/OdswiezanieSMW.h"

#include "core/PoleLE.h"
#include "core/Zajetosc.h"
#include "events/PomoceEVDane.h"
#include "maps/CacheGeo.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"

#include <cmath>

#include <algorithm>

namespace velmo::sledzenie {

TOdswiezanieSMW::TOdswiezanieSMW(TSledzenieMapaWewLogika &dane, TListaSMWLogika &lista,
                                 TMapaSMWLogika &mapa, TWarstwaPojazdowSMW &warstwa, TWidok widok,
                                 TUslugi uslugi)
    : m_dane(dane), m_lista(lista), m_mapa(mapa), m_warstwa(warstwa), m_widok(std::move(widok)),
      m_uslugi(std::move(uslugi))
{
    TWidok &w = m_widok;
    if (!w.gornyWiersz)
        w.gornyWiersz = [] { return 1; };
    if (!w.widoczneWiersze)
        w.widoczneWiersze = [] { return 0; };
    if (!w.odswiezSiatke)
        w.odswiezSiatke = [] {};
    if (!w.odswiezRodzajDrugi)
        w.odswiezRodzajDrugi = [] {};
    // Captures `this` and looks up `odswiezSiatke` at the time of the call, so the object has to
    // stay at its address while the callback is in use.
    if (!w.odswiezPojazdy)
        w.odswiezPojazdy = [this](const std::vector<std::int32_t> &) { m_widok.odswiezSiatke(); };
    if (!w.ustawLiczbeWierszy)
        w.ustawLiczbeWierszy = [](int) {};
    if (!w.wybierzWiersz)
        w.wybierzWiersz = [](int) {};
    if (!w.tekstSzukania)
        w.tekstSzukania = [] { return QString(); };
    if (!w.status2)
        w.status2 = [](const QString &) {};
    if (!w.podpowiedzObszaru)
        w.podpowiedzObszaru = [](const QString &, QPoint) {};
    if (!w.pokazObraz)
        w.pokazObraz = [] {};
    if (!w.widoczne)
        w.widoczne = [] { return true; };
    TUslugi &u = m_uslugi;
    if (!u.stempelBazy)
        u.stempelBazy = [] { return 0u; };
    if (!u.stempelKierowcow)
        u.stempelKierowcow = [] { return 0u; };
    if (!u.kierowcyWPojezdzie)
        u.kierowcyWPojezdzie = [](std::int32_t) { return std::vector<std::int32_t>(); };
    if (!u.licznikSymboli)
        u.licznikSymboli = [] { return 0u; };
    if (!u.ikony)
        u.ikony = [](std::int32_t, std::int32_t &, std::int32_t &) {};
    if (!u.licznikMapy)
        u.licznikMapy = [] { return 0u; };
    if (!u.adres)
        u.adres = [](double dl, double sz) {
            return cacheGeoGlowny().AdresZWspolrzednych(dl, sz).PelnyAdres;
        };
    if (!u.adresySerwera)
        u.adresySerwera = [] { return false; };
    if (!u.obszaryPunktu)
        u.obszaryPunktu = [](double, double) { return QString(); };
    if (!u.korytarzPunktu)
        u.korytarzPunktu = [](double, double) { return QString(); };
    if (!u.stempelObszarow)
        // the areas were changed or reloaded: every record's texts are computed again
        u.stempelObszarow = [] {
            // The time is in days, and 86400 turns it into whole seconds: half a day becomes
            // 43200. The stamp is only compared for being different, so its absolute value doesn't
            // matter.
            return std::uint32_t(std::llround(velmo::mapy::czasZmianyObszarow() * 86400.0));
        };
    if (!u.obszarPrzyEtykiecie)
        u.obszarPrzyEtykiecie = [](int, int) { return QString(); };
    if (!u.nazwyObszarow)
        u.nazwyObszarow = [] { return false; };
    // Starting from the current stamps keeps the first ticks from taking the state at construction
    // for a change.
    StempelBazyPojazdow = u.stempelBazy();
    LicznikDanychKierowcow = u.stempelKierowcow();
    LicznikSymboli = u.licznikSymboli();
    LicznikMapy = u.licznikMapy();
}

QString TOdswiezanieSMW::TekstKredytu(bool opcjaEM)
{
    return opcjaEM ? QStringLiteral("Emapa") : QStringLiteral("Emapa dla Marven");
}

// Borrowed pointers: the records stay owned by the list in `m_dane`. Callers fetch a new vector
// for each pass instead of keeping one, as a removed record would leave a dangling pointer.
std::vector<TRekPodgladuPojazdu *> TOdswiezanieSMW::Rekordy() const
{
    std::vector<TRekPodgladuPojazdu *> r;
    r.reserve(m_dane.Pojazdy().lista().size());
    for (const auto &p : m_dane.Pojazdy().lista())
        r.push_back(p.get());
    return r;
}

void TOdswiezanieSMW::RuchMyszy(int x, int y)
{
    // Zero arms both counters: the next tick writes the status text, and the second tick to reach
    // step 16 looks for an area label. The empty text hides the tooltip of the old position at
    // once.
    MyszX = x;
    MyszY = y;
    TikiOdRuchuMyszy = 0;
    LicznikPodpowiedzi = 0;
    m_widok.podpowiedzObszaru(QString(), {});
}

void TOdswiezanieSMW::sparujKierowcow()
{
    for (TRekPodgladuPojazdu *p : Rekordy()) {
        // a state with its own data block names its drivers itself
        if (velmo::le::czytaj<std::int32_t>(p->Blok204.data()) == 7)
            continue;
        SparujKierowcow(*p, m_uslugi.kierowcyWPojezdzie(p->SN),
                        std::int32_t(PomoceEV::WartoscKanalu(p->Stan, 1)));
    }
}

void TOdswiezanieSMW::odswiezAdresy()
{
    ++OdswiezenAdresow;
    // the map server decodes the addresses: the rows keep what they have
    if (m_uslugi.adresySerwera())
        return;
    // Rows count from 1 and the range is cut to the list. With 50 rows, row 46 on top and room for
    // 10, it is 46 to min(50, 55), so 46 to 50. With no visible rows the end falls below the start
    // and the loop doesn't run.
    const int liczba = int(m_lista.KolejnoscWierszy().size());
    const int od = std::max(1, m_widok.gornyWiersz());
    const int doW = std::min(liczba, od + std::max(0, m_widok.widoczneWiersze()) - 1);
    for (int n = od; n <= doW; ++n) {
        TRekPodgladuPojazdu *p = m_lista.PojazdWiersza(n);
        if (!p || !TListaSMWLogika::MaStan(*p))
            continue;
        const velmo::GeoPoint g = TWarstwaPojazdowSMW::Pozycja(p->Stan);
        p->Adres = m_uslugi.adres(g.lon, g.lat).left(100);
    }
    m_widok.odswiezSiatke();
}

// Computes area and corridor texts only for records whose position differs from the one remembered
// under their id. A new area stamp forgets all the positions, which makes each record count as
// moved.
void TOdswiezanieSMW::przeliczObszary()
{
    const std::uint32_t stempel = m_uslugi.stempelObszarow();
    if (stempel != m_stempelObszarow) {
        m_stempelObszarow = stempel;
        m_pozycjeObszarow.clear();
    }
    for (TRekPodgladuPojazdu *p : Rekordy()) {
        // The raw integer parts of the coordinates are compared, so equality is exact and no
        // floating-point tolerance is needed.
        const std::array<std::int32_t, 4> poz{p->Stan.DlugoscDDMM(), p->Stan.DlugoscUlamek(),
                                              p->Stan.SzerokoscDDMM(), p->Stan.SzerokoscUlamek()};
        auto it = m_pozycjeObszarow.find(p->Id);
        if (it != m_pozycjeObszarow.end() && it->second == poz)
            continue;
        // Remembered before the position is checked, so a record without a valid position has its
        // texts cleared once and is then skipped until its coordinates change.
        m_pozycjeObszarow[p->Id] = poz;
        ++PrzeliczenObszarow;
        if (!TSledzenieMapaWewLogika::MaPozycje(p->Stan)) {
            p->Obszary.clear();
            p->Korytarze.clear();
            continue;
        }
        const velmo::GeoPoint g = TWarstwaPojazdowSMW::Pozycja(p->Stan);
        p->Obszary = m_uslugi.obszaryPunktu(g.lon, g.lat).left(200);
        p->Korytarze = m_uslugi.korytarzPunktu(g.lon, g.lat).left(100);
    }
}

// Recentres the map when the followed vehicle comes within 40 pixels of an edge or leaves the
// view. On a map 800 wide, x from 40 to 760 leaves it alone, while 39 or 761 moves the centre onto
// the vehicle.
void TOdswiezanieSMW::pilnujSledzonego()
{
    TRekPodgladuPojazdu *s = m_lista.Sledzony();
    if (!s || !TListaSMWLogika::MaStan(*s) || !TSledzenieMapaWewLogika::MaPozycje(s->Stan))
        return;
    const velmo::GeoPoint g = TWarstwaPojazdowSMW::Pozycja(s->Stan);
    const QPoint q = m_mapa.Mapa().PunktNaPiksel(g.lon, g.lat);
    const int w = m_mapa.Szerokosc(), h = m_mapa.Wysokosc();
    if (q.x() < 40 || q.y() < 40 || q.x() > w - 40 || q.y() > h - 40) {
        m_mapa.SrodekDl = g.lon;
        m_mapa.SrodekSz = g.lat;
        m_mapa.StanMapy = 0;
        m_mapa.OdswiezMape(true);
        m_dane.DoPrzerysowania = true;
    }
}

void TOdswiezanieSMW::RysujWarstwePojazdow(bool pelne)
{
    const TTrasaSMW trasa{m_mapa.PoczatekTrasy, m_mapa.KoniecTrasy, m_mapa.PunktyPosrednieTrasy,
                          m_mapa.Trasa};
    // The buffer goes along only for a full drawing; otherwise the layer gets a null pointer and
    // the picture isn't shown.
    m_warstwa.Rysuj(m_mapa.ObrazMapy, pelne ? &m_mapa.BuforMapy : nullptr, Rekordy(),
                    m_lista.SledzonyId, WierszPodMysza, trasa, m_mapa.WybraneKorytarze, Opcje);
    if (pelne)
        m_widok.pokazObraz();
}

// Steps 1 to 3 run on every tick, even while the window is busy or measuring; the steps after the
// check at 4 wait for a quiet tick. The order matters, since earlier steps raise flags that step
// 15 consumes in the same tick.
void TOdswiezanieSMW::TiRefreshTimer()
{
    // 1. the delayed search
    if (m_lista.OpoznienieSzukania > 0) {
        const int wiersz = m_lista.TikSzukania(m_widok.tekstSzukania());
        if (wiersz > 0)
            m_widok.wybierzWiersz(wiersz);
    }
    // 2. the vehicle base's extra data changed: the distance bases are read again
    const std::uint32_t baza = m_uslugi.stempelBazy();
    if (baza != StempelBazyPojazdow) {
        StempelBazyPojazdow = baza;
        for (TRekPodgladuPojazdu *p : Rekordy())
            p->CzasBazDystansu = 0;
        m_widok.odswiezSiatke();
    }
    // 3. the point under the resting mouse
    if (++TikiOdRuchuMyszy == 1) {
        // Reached once per mouse move, when the counter goes from 0 to 1. It starts at 100, so
        // nothing is looked up before the first move.
        const double sz = m_mapa.Mapa().YNaSzerokosc(MyszY), dl = m_mapa.Mapa().XNaDlugosc(MyszX);
        m_widok.status2(QString::number(sz, 'f', 6) + QStringLiteral(", ") + QString::number(dl, 'f', 6)
                        + QStringLiteral("  ") + m_uslugi.adres(dl, sz));
    }
    // 4.
    if (m_dane.Zajety || WTakcie || m_mapa.TrybPomiaru)
        return;
    ++Tikow;
    // the states a busy window dropped since the last tick
    m_dane.PonowPominiete();
    // 5. the vehicle under the mouse
    std::int32_t pod = -1;
    // A marker matches when it is less than 20 pixels away on both axes. Where markers overlap,
    // the first record in the window's order wins.
    for (TRekPodgladuPojazdu *p : Rekordy())
        if (std::abs(p->ZnacznikX - MyszX) < 20 && std::abs(p->ZnacznikY - MyszY) < 20) {
            pod = p->Id;
            break;
        }
    // Only a change of vehicle asks for a redraw, so a mouse resting on a marker costs nothing.
    if (pod != WierszPodMysza) {
        WierszPodMysza = pod;
        m_dane.DoPrzerysowania = true;
    }
    // 6.
    m_mapa.TikPopup();
    // 7. the drivers' states were rebuilt: pair the drivers of the vehicles without a data block
    const std::uint32_t kierowcy = m_uslugi.stempelKierowcow();
    if (kierowcy != LicznikDanychKierowcow) {
        LicznikDanychKierowcow = kierowcy;
        sparujKierowcow();
    }
    // 8. the vehicle symbols changed
    const std::uint32_t symbole = m_uslugi.licznikSymboli();
    if (symbole != LicznikSymboli) {
        LicznikSymboli = symbole;
        if (m_widok.widoczne()) {
            for (TRekPodgladuPojazdu *p : Rekordy())
                m_uslugi.ikony(p->Id, p->IKHI, p->IKLO);
            m_dane.DoPrzerysowania = true;
        }
    }
    // 9. the map: a redraw asked for, or the tiles that were awaited
    if (m_lista.OdliczanieRysowania > 0) {
        // While the countdown runs, the tile states below aren't examined; the redraw at zero
        // covers them.
        if (--m_lista.OdliczanieRysowania == 0)
            m_mapa.OdswiezMape(true);
    } else if (m_mapa.StanMapy == 1) {
        // State 1 means tiles may still be awaited. If some are but it isn't time to redraw, state
        // 2 makes the next tick only count back to 1, so the tiles are looked at every second
        // tick.
        const int k = m_mapa.Mapa().StanKafelkow();
        bool oczekiwane = false;
        for (const auto &e : m_mapa.Mapa().Siatka())
            oczekiwane = oczekiwane || e.stan == 1;
        if (!oczekiwane)
            m_mapa.StanMapy = 0; // nothing awaited: no redraw every second tick
        else if (k == 0 || k == 2)
            m_mapa.OdswiezMape(true);
        else
            m_mapa.StanMapy = 2;
    } else if (m_mapa.StanMapy > 1) {
        --m_mapa.StanMapy;
    }
    // 10.
    m_lista.FazaMigania = !m_lista.FazaMigania;
    // 11. a scroll brings the addresses of the rows now shown three ticks later
    const int gorny = m_widok.gornyWiersz();
    if (gorny != OstatniGornyWiersz) {
        // The counter goes to 43 and step 12 raises it in this same tick: 44, 45, then 46 passes
        // the limit on the third tick.
        OstatniGornyWiersz = gorny;
        LicznikGeokodowania = kLicznikPoPrzewinieciu;
    }
    // 12.
    if (!m_mapa.OdswiezanieMapy && ++LicznikGeokodowania > 45) {
        // From 0 it takes 46 ticks to get here again, about 23 seconds at 500 ms. The counter
        // stands still while the map is being refreshed, because the first condition cuts off the
        // increment.
        LicznikGeokodowania = 0;
        odswiezAdresy();
    }
    {
        // 13.
        velmo::Zajetosc takt(WTakcie);
        if (OdswiezWiersze) {
            // The row count is set before the redraw so that the grid paints the rows the list now
            // has.
            m_widok.ustawLiczbeWierszy(m_lista.LiczbaWierszy());
            m_widok.odswiezSiatke();
            OdswiezWiersze = false;
        }
        // 14. the age column only
        m_widok.odswiezRodzajDrugi();
        // 15.
        if (!m_mapa.OdswiezanieMapy) {
            // Comes before the flag is tested, since recentring the map raises it and the vehicles
            // must be drawn over the moved map in the same tick.
            pilnujSledzonego();
            if (m_dane.DoPrzerysowania) {
                // The texts are computed before the grid is refreshed, so the rows show the areas
                // of the new positions.
                przeliczObszary();
                RysujWarstwePojazdow(true);
                m_dane.DoPrzerysowania = false;
                // new states repaint their own rows; anything else the whole grid
                if (!m_dane.Zmienione.empty())
                    m_widok.odswiezPojazdy(m_dane.Zmienione);
                else
                    m_widok.odswiezSiatke();
                // Emptied only after the grid has used the list. When the map is being refreshed
                // this block is skipped, and the changed ids wait here for a later tick.
                m_dane.Zmienione.clear();
            }
        }
    }
    // 16. the name of the area whose label is under the resting mouse
    if (m_mapa.ObszaryWlaczone && m_mapa.ObszaryWSkali() && !m_uslugi.nazwyObszarow()) {
        if (++LicznikPodpowiedzi == 2) {
            // Moves the counter past 2, so the lookup happens once per rest of the mouse, whether
            // or not a name was found.
            LicznikPodpowiedzi = 100;
            const QString nazwa = m_uslugi.obszarPrzyEtykiecie(MyszX, MyszY);
            if (!nazwa.isEmpty())
                m_widok.podpowiedzObszaru(nazwa, QPoint(MyszX, MyszY - 20));
        }
    }
}

void TOdswiezanieSMW::TiSkalaTimer()
{
    m_mapa.TikSkali();
}

void TOdswiezanieSMW::Timer1Timer()
{
    const std::uint32_t l = m_uslugi.licznikMapy();
    if (l == LicznikMapy)
        return;
    LicznikMapy = l;
    if (m_widok.widoczne()) {
        // State 1 makes the following refresh ticks look for tiles this redraw still awaits.
        m_mapa.StanMapy = 1;
        m_mapa.OdswiezMape(true);
    }
}

} // namespace velmo::sledzenie
