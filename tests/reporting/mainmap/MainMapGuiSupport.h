#pragma once

// The main map window shown offscreen for its gui tests: the tile-server source, the window at
// a fixed size with its clock stepped by hand, and a simulated working day of the demo fleet
// loaded as the window's positions.
#include "core/Oglowny.h"
#include "core/OpcjeZaaw.h"
#include "core/RoboczeGeometria.h"
#include "core/ZdarzenieStare.h"
#include "fleetsim/Simulation.h"
#include "maps/MapaWektorowa.h"
#include "reporting/ui/mainmap/MXGlowneMapa.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velmo::test {

// One older event at a position; the driving state follows the speed unless `zawszeJazda`.
inline TRekZdarzenieStare rekordMapy(double czas, double szer, double dl, int predkosc,
                                     bool zawszeJazda = false)
{
    TRekZdarzenieStare r;
    r.UstawCzas(czas);
    int dd = 0, fr = 0;
    Robocze::StopnieNaDDMM(szer, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(dl, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    r.UstawPredkosc(std::uint8_t(predkosc));
    r.UstawStan2(1);
    r.UstawStanJazdy(zawszeJazda || predkosc > 0 ? 1 : 0);
    r.UstawWejscia(1);
    return r;
}

class MainMapGuiTest : public ::testing::Test
{
protected:
    // The window shown at its test size, its clock stepped by hand; the view is each case's.
    void SetUp() override
    {
        g.UstawOpcjeZaawDomyslne();
        velmo::mapy::ZrodloMap z;
        z.serwerKafelkowy = true;
        z.przegladarka = false;
        velmo::mapy::ustawZrodlo(z);
        okno = std::make_unique<TOMXGlowneMapa>();
        okno->resize(1280, 860);
        okno->show();
        QApplication::processEvents();
        okno->Interakcja().UstawZegarReczny();
    }
    void TearDown() override
    {
        okno.reset();
        velmo::mapy::ustawZrodlo(std::nullopt);
    }

    // The first working day at home of the demo fleet as the window's positions; false when
    // none was found (nothing is then loaded).
    bool zaladujDzienSymulacji(bool zawszeJazda = false)
    {
        static const fleetsim::FleetModel flota(7, 40);
        for (int dzien = 46083; dzien < 46083 + 14; ++dzien)
            for (int v = 0; v < 40; ++v) {
                const auto day = flota.day(v, dzien);
                if (!day || !day->truth.working || day->truth.night
                    || !day->truth.abroadTown.empty())
                    continue;
                std::vector<fleetsim::EventRecord> ev;
                flota.events(v, dzien, dzien + 86399.0 / 86400, dzien + 3, ev);
                TOMXGlowneMapaDane &d = okno->Dane();
                d.Od = dzien;
                d.Do = dzien + 86399.0 / 86400;
                d.Opcje.DaneZCzuwania = true;
                for (const fleetsim::EventRecord &e : ev)
                    if (e.Szerokosc != 0)
                        d.Czytnik.Zdarzenia.push_back(rekordMapy(
                                e.Czas, e.Szerokosc, e.Dlugosc, e.Predkosc, zawszeJazda));
                d.PrzygotujDane();
                okno->PokazDane();
                return true;
            }
        return false;
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    std::unique_ptr<TOMXGlowneMapa> okno;
};

} // namespace velmo::test
