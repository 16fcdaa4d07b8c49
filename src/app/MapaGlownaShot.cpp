// The main map window's shots: one simulated vehicle's working day (a refuel and a stop or two)
// read as the event-block cache hands it over, on tiles drawn by the map server stand-in.
#include "app/MapaGlownaShot.h"

#include "app/MapaObszarowShot.h"
#include "events/CacheBDZ.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEVZdarzenieStare.h"
#include "fleetsim/Backend.h"
#include "fleetsim/Simulation.h"
#include "maps/MapaWektorowa.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "reporting/mainmap/MXGlowneMapaDialogi.h"
#include "reporting/ui/mainmap/MXGlowneMapa.h"
#include "server/ZrodloPojazdow.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace velmo {

namespace {

// The tiles of the window's present view from the stand-in into the tile folder.
void kafle(TOMapaWektorowa &mapa)
{
    const QString folder = programFolder() + QStringLiteral("cacheT/");
    mapa.UstawFolderKafli(folder);
    zapiszKafleWidoku(mapa, folder);
}

QWidget *mapaGlowna(bool miasto, int strona)
{
    static const fleetsim::FleetModel flota(7, 40);
    // the first working day from 2026-03-02 on of a vehicle that refuels and stops on it
    int vi = 0, dzien = 46083;
    const fleetsim::DayTruth *prawda = nullptr;
    for (int d = 46083; d < 46083 + 14 && !prawda; ++d)
        for (int v = 0; v < 40 && !prawda; ++v) {
            const auto day = flota.day(v, d);
            if (day && day->truth.working && !day->truth.night && !day->truth.refuels.empty()
                && day->truth.stops.size() >= 2 && day->truth.abroadTown.empty()) {
                vi = v;
                dzien = d;
                static std::shared_ptr<const fleetsim::VehicleDay> trzymany;
                trzymany = day;
                prawda = &day->truth;
            }
        }
    const fleetsim::VehicleSpec &spec = flota.vehicles()[std::size_t(vi)];
    std::vector<TDanePojazdu> pojazdy;
    for (const fleetsim::VehicleSpec &v : flota.vehicles()) {
        TDanePojazdu d;
        d.Id = v.id;
        d.SN = v.sn;
        d.Nazwa = QString::fromStdString(v.name);
        pojazdy.push_back(d);
    }
    ustawZrodloPojazdow(std::make_shared<ListaPojazdowZrodlo>(pojazdy));

    std::vector<fleetsim::EventRecord> ev;
    flota.events(vi, dzien, dzien + 86399.0 / 86400, dzien + 3, ev);
    auto *okno = new TOMXGlowneMapa;
    okno->resize(1440, 900);
    TOMXGlowneMapaDane &d = okno->Dane();
    d.IdPojazdu = spec.id;
    d.SN = spec.sn;
    d.NazwaPojazdu = QString::fromStdString(spec.name);
    d.MAXV = fleetsim::FleetModel::limits(spec).maxKmh;
    d.PolaInfo = {2, 3, 6, 7};
    d.Od = dzien;
    d.Do = dzien + 86399.0 / 86400;
    okno->UstawOkres(d.Od, d.Do);
    d.Opcje.TrybOkresu = miasto ? 0 : 2;
    for (const fleetsim::EventRecord &e : ev) {
        const std::string b = fleetsim::archiveEventRecord(spec, e);
        PomoceEV::TRekArchiwum a;
        std::memcpy(a.bajty.data(), b.data(), std::min(b.size(), a.bajty.size()));
        TRekZdarzenieStare r;
        PomoceEV::ZArchiwum(a, r);
        // what the older records leave out, so that every chart page has its telemetry
        r.UstawOBR(e.Obroty);
        r.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetT1, e.Temperatura1);
        r.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetT2, e.Temperatura2);
        r.setU8(TRekZdarzenieStare::kOffsetLST, std::uint8_t(r.PozycjaPoprawna() ? 9 + int(e.Czas * 1440) % 4 : 0));
        r.UstawNapiecieVM(std::uint8_t(std::clamp(std::lround(e.NapiecieVM * 10), 0L, 255L)));
        // the input states as the event-block cache adds them, and the ignition from input 16
        TRekBlokZdarzeniaBDZ blok;
        CacheBDZ::BlokZRekorduRAW(r, TOCacheDanychB::DomyslneOpisyWejsc(), blok);
        TRekZdarzenieStare z;
        z.WczytajObraz(std::span<const std::uint8_t>(blok.bajty.data(), TRekZdarzenieStare::kRozmiar));
        z.BlokStanow.emplace();
        std::memcpy(z.BlokStanow->data(), blok.Stany(), z.BlokStanow->size());
        const std::int32_t w = z.Wejscia();
        z.UstawWejscia((w & ~1) | ((w >> 15) & 1));
        d.Czytnik.Zdarzenia.push_back(std::move(z));
    }
    okno->show();
    QApplication::processEvents();
    // the simulation's devices keep a distance counter where the tachograph's value goes: that
    // slot stays off, as a user without a tachograph keeps it
    d.Opcje.Wykresy[6] = false;
    d.Opcje.TrybOkresu = miasto ? 0 : 2;
    d.PrzygotujDane();
    okno->UstawPojazd(spec.id);
    d.NazwaPojazdu = QString::fromStdString(spec.name);
    okno->PokazDane();
    okno->WidokNaTrase();
    okno->UstawZakladkeWykresow(strona);
    // a row of the day's first drive selected, as a dispatcher would look at it
    okno->WybierzWiersz(std::min<int>(int(d.ListaWierszy.size()) - 1, miasto ? 60 : 12));
    if (miasto && prawda) {
        // the day's last customer, on the streets of a town
        for (auto s = prawda->stops.rbegin(); s != prawda->stops.rend(); ++s)
            if (s->kind == fleetsim::StopKind::Customer && s->town >= 0) {
                okno->UstawWidok(s->lat, s->lon, 12);
                // the grid, the panel and the marker at the arrival
                const int p = d.PozycjaNajblizszaCzasu(s->start - 3.0 / 1440);
                if (p >= 0)
                    okno->WybierzWiersz(d.ListaPozycji[std::size_t(p)].Wiersz);
                break;
            }
    }
    kafle(*okno->Mapa());
    okno->RysujMape(true);
    return okno;
}

// The day's track at a region zoom with a distance measured along it by three clicks and the
// pointer on the way to a fourth, the page "Lokalizacja adresu" showing the length.
QWidget *pomiar()
{
    auto *okno = static_cast<TOMXGlowneMapa *>(mapaGlowna(false, 3));
    TOMXGlowneMapaInterakcja &in = okno->Interakcja();
    TOMXGlowneMapaDane &d = okno->Dane();
    TOMapaWektorowa &m = *okno->Mapa();
    in.sbOdlClick(true);
    const std::size_t n = d.ListaPunktowTrasy.size();
    const auto piksel = [&](std::size_t i) {
        const std::int32_t e = d.ListaPunktowTrasy[std::min(i, n - 1)].PierwszeZdarzenie;
        return m.PunktNaPiksel(d.Dlugosc(e), d.Szerokosc(e));
    };
    if (n > 8) {
        const QPoint a = piksel(n / 8), b = piksel(n / 3), c = piksel(n / 2);
        in.Im1MouseDown(a.x(), a.y(), TOMXGlowneMapaInterakcja::Lewy);
        in.Im1MouseMove(b.x(), b.y());
        in.Im1MouseDown(b.x(), b.y(), TOMXGlowneMapaInterakcja::Lewy);
        in.Im1MouseMove(c.x(), c.y());
        in.Im1MouseDown(c.x(), c.y(), TOMXGlowneMapaInterakcja::Lewy);
        in.Im1MouseMove(c.x() + 90, c.y() - 40);
    }
    return okno;
}

// A polygon area being drawn around the day's last customer: four vertices placed and the rubber
// line to the pointer.
QWidget *wielokat()
{
    auto *okno = static_cast<TOMXGlowneMapa *>(mapaGlowna(true, 0));
    TOMXGlowneMapaInterakcja &in = okno->Interakcja();
    const QSize r = okno->PoleMapy()->size();
    const QPoint s(r.width() / 2, r.height() / 2);
    in.OstatnieKlikniecie = s;
    in.wrzobszarwieloktny1Click();
    for (const QPoint p : {QPoint(-150, -90), QPoint(120, -110), QPoint(170, 60), QPoint(-40, 120)})
        in.Im1MouseDown(s.x() + p.x(), s.y() + p.y(), TOMXGlowneMapaInterakcja::Lewy);
    in.Im1MouseMove(s.x() - 170, s.y() + 40);
    return okno;
}

// A replay with two other vehicles of the fleet moving beside the day's vehicle, all three with
// their labels, stopped a few ticks after the start in the middle of the first drive.
QWidget *odtwarzanie()
{
    static const fleetsim::FleetModel flota(7, 40);
    auto *okno = static_cast<TOMXGlowneMapa *>(mapaGlowna(false, 0));
    TOMXGlowneMapaDane &d = okno->Dane();
    if (d.ListaWierszy.size() < 10)
        return okno;
    const int dzien = int(d.Od);
    // the middle of the window's vehicle's first drive of 30 minutes or more
    const fleetsim::VehicleSpec *wlasny = flota.byId(d.IdPojazdu);
    double t = d.ListaWierszy[d.ListaWierszy.size() / 3].Czas;
    int vi = -1;
    for (int v = 0; v < 40; ++v)
        if (flota.vehicles()[std::size_t(v)].id == d.IdPojazdu)
            vi = v;
    if (vi >= 0)
        for (const fleetsim::DriveTruth &j : flota.day(vi, dzien)->truth.drives)
            if (j.end - j.start > 30.0 / 1440) {
                t = (j.start + j.end) / 2;
                break;
            }
    // the day's vehicle and the two others nearest to it that drive at that time
    const auto miejsce = [&](int v) -> std::optional<std::pair<double, double>> {
        const auto e = flota.currentEvent(v, t);
        if (!e || e->Szerokosc == 0 || e->Predkosc < 10 || t - e->Czas > 2.0 / 1440)
            return std::nullopt;
        return std::make_pair(e->Szerokosc, e->Dlugosc);
    };
    const auto tu = vi >= 0 ? miejsce(vi) : std::nullopt;
    if (!tu || !wlasny)
        return okno;
    std::vector<std::pair<double, int>> inni;
    for (int v = 0; v < 40; ++v) {
        const auto m = v != vi ? miejsce(v) : std::nullopt;
        if (m)
            inni.push_back({std::hypot(m->first - tu->first, (m->second - tu->second) * 0.6), v});
    }
    std::sort(inni.begin(), inni.end());
    std::vector<int> wybrane{vi};
    for (std::size_t i = 0; i < inni.size() && wybrane.size() < 3; ++i)
        wybrane.push_back(inni[i].second);
    double s1 = 90, s2 = -90, d1 = 180, d2 = -180;
    for (int v : wybrane) {
        const fleetsim::VehicleSpec &spec = flota.vehicles()[std::size_t(v)];
        TRekPojazdWielu p;
        p.IdPojazdu = spec.id;
        p.Nazwa = QString::fromStdString(spec.name);
        p.Kolor = MXGlowneMapaDialogi::KolorWieluTras(int(d.WielePojazdow.size()));
        std::vector<fleetsim::EventRecord> ev;
        flota.events(v, dzien, dzien + 86399.0 / 86400, dzien + 3, ev);
        for (const fleetsim::EventRecord &e : ev) {
            const std::string b = fleetsim::archiveEventRecord(spec, e);
            PomoceEV::TRekArchiwum a;
            std::memcpy(a.bajty.data(), b.data(), std::min(b.size(), a.bajty.size()));
            TRekZdarzenieStare r;
            PomoceEV::ZArchiwum(a, r);
            p.Zdarzenia.push_back(r);
        }
        d.WielePojazdow.push_back(std::move(p));
        const auto m = miejsce(v);
        s1 = std::min(s1, m->first);
        s2 = std::max(s2, m->first);
        d1 = std::min(d1, m->second);
        d2 = std::max(d2, m->second);
    }
    // the nearest zoom that holds the three, a little above the middle for the labels
    TOMapaWektorowa &mapa = *okno->Mapa();
    const QSize r = okno->PoleMapy()->size();
    for (int poziom = 13; poziom >= 5; --poziom) {
        okno->UstawWidok((s1 + s2) / 2 - (s2 - s1) * 0.1, (d1 + d2) / 2, poziom);
        const QPoint a = mapa.PunktNaPiksel(d1, s2), b = mapa.PunktNaPiksel(d2, s1);
        if (a.x() > 120 && a.y() > 60 && b.x() < r.width() - 120 && b.y() < r.height() - 160)
            break;
    }
    kafle(mapa);
    okno->RysujMape(true);
    // the grid's row at the replay time, then a few ticks of 2 s
    int wiersz = 0;
    while (wiersz + 1 < int(d.ListaWierszy.size()) && d.ListaWierszy[std::size_t(wiersz + 1)].Czas <= t)
        ++wiersz;
    okno->WybierzWiersz(wiersz);
    TOMXGlowneMapaOdtwarzanie &o = okno->Odtwarzanie();
    o.SpeedButton8Click();
    o.XPSpeedButton10Click();
    for (int i = 0; i < 5; ++i)
        o.TiAnimTimer();
    o.SpeedButton12Click(); // paused, so the picture stays as shot
    return okno;
}

} // namespace

void registerMainMapShots()
{
    registerShot(QStringLiteral("MXGlowneMapa_region"), [] { return mapaGlowna(false, 0); });
    registerShot(QStringLiteral("MXGlowneMapa_miasto"), [] { return mapaGlowna(true, 2); });
    registerShot(QStringLiteral("MXGlowneMapa_wykres2"), [] { return mapaGlowna(true, 1); });
    registerShot(QStringLiteral("MXGlowneMapa_pomiar"), [] { return pomiar(); });
    registerShot(QStringLiteral("MXGlowneMapa_wielokat"), [] { return wielokat(); });
    registerMainMapPlanningShots();
    registerShot(QStringLiteral("MXGlowneMapa_odtwarzanie"), [] { return odtwarzanie(); });
}

QWidget *mainMapShotWindow(bool town, int page)
{
    return mapaGlowna(town, page);
}

} // namespace velmo
