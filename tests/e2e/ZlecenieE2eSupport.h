#pragma once
// What the order-sending end-to-end tests share: the terminal vehicle's simulated day they place
// an order's stages on, and the order editor's services against fleetsim.

#include "core/DateTime.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "fleetsim/Towns.h"
#include "planning/EdycjaZleceniaTestSupport.h"
#include "planning/NW_EdycjaZleceniaLogika.h"
#include "planning/NW_EdycjaZleceniaWysylanie.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmo::test {

struct DzienTerminala
{
    const fleetsim::VehicleSpec *pojazd = nullptr;
    std::vector<fleetsim::StopTruth> postoje; // the day's first three stops
    double przedJazda = 0;                    // an hour before the day's first drive
};

// Day `d` of the terminal vehicle `v` when it has a drive and three stops well apart from each
// other and from where the day begins; empty otherwise.
inline std::optional<DzienTerminala> dzienTerminalaDnia(const fleetsim::FleetModel &fleet,
                                                        const fleetsim::VehicleSpec &v, int d)
{
    const auto daleko = [](double la1, double lo1, double la2, double lo2) {
        return fleetsim::greatCircleKm(la1, lo1, la2, lo2) > 5;
    };
    const auto dzien = fleet.day(v.index, d);
    const fleetsim::DayTruth &t = dzien->truth;
    if (t.stops.size() < 3 || t.drives.empty() || dzien->events.empty())
        return std::nullopt;
    const fleetsim::EventRecord &start = dzien->events.front();
    bool ok = daleko(start.Szerokosc, start.Dlugosc, t.stops[0].lat, t.stops[0].lon);
    for (int i = 1; i < 3; ++i)
        ok = ok && daleko(t.stops[i - 1].lat, t.stops[i - 1].lon, t.stops[i].lat, t.stops[i].lon);
    if (!ok)
        return std::nullopt;
    return DzienTerminala{
            &v, {t.stops.begin(), t.stops.begin() + 3}, t.drives.front().start - 1.0 / 24};
}

// A terminal vehicle's working day of the last week with three stops well apart from each other
// and from where the day begins.
inline std::optional<DzienTerminala> dzienTerminala(const fleetsim::FleetModel &fleet)
{
    const int dzis = fleetsim::dayNumber(fleetsim::localNow());
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        for (int d = dzis - 8; d < dzis && v.terminal; ++d) {
            if (auto dzien = dzienTerminalaDnia(fleet, v, d))
                return dzien;
        }
    }
    return std::nullopt;
}

// The order editor's services of the headless tests, but with no driver's name and the files
// listed by the store itself (fleetsim's listing).
inline TNW_EdycjaZleceniaLogika::Uslugi uslugiEdytoraE2e(std::function<TDateTime()> teraz)
{
    TNW_EdycjaZleceniaLogika::Uslugi u = edycja::uslugiEdytora(std::move(teraz));
    u.listaPlikow = nullptr;
    u.nazwaKierowcy = [](std::int32_t) {
        return QString();
    };
    return u;
}

// The sending's services: a vehicle's serial number from fleetsim's fleet (0 for one it does not
// have). `server` must outlive the editor that is given them.
inline TWysylanieZlecenia::Uslugi uslugiWysylaniaE2e(fleetsim::FleetServer &server)
{
    TWysylanieZlecenia::Uslugi w;
    w.snPojazdu = [&server](std::int32_t id) {
        const fleetsim::VehicleSpec *v = server.fleet().byId(id);
        return v ? v->sn : 0;
    };
    return w;
}

// The order editor's logic on `magazyn` with the page bridge `most`, sending to the vehicles of
// fleetsim's `server`, its folders made and its stage types and drafts read.
inline std::unique_ptr<TNW_EdycjaZleceniaLogika> edytorE2e(TMagazynZlecen &magazyn,
                                                           TExternalContainer &most,
                                                           fleetsim::FleetServer &server,
                                                           std::function<TDateTime()> teraz)
{
    auto edytor = std::make_unique<TNW_EdycjaZleceniaLogika>(
            magazyn, uslugiEdytoraE2e(std::move(teraz)), &most, nullptr);
    edytor->UstawUslugiWysylania(uslugiWysylaniaE2e(server));
    edytor->UtworzFolderTemp();
    edytor->WczytajRodzajeEtapow();
    edytor->UtworzFolderEdycji();
    edytor->WczytajNiewyslane();
    return edytor;
}

// The base fixture of the order-sending end-to-end tests: fleetsim on a data folder of its own,
// its clock at `teraz`.
class EmulatorZlecenE2e : public ::testing::Test
{
protected:
    // Starts fleetsim, serving the pages of `webDir` when given.
    void uruchomEmulator(const QString &webDir = {})
    {
        ASSERT_TRUE(dane.isValid());
        fleetsim::Options o = opcjeEmulatora(9, 3, 0);
        o.dataDir = dane.path().toStdString();
        if (!webDir.isEmpty())
            o.webDir = webDir.toStdString();
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        server->backend().setClock([this] { return teraz; });
    }

    QTemporaryDir dane;
    std::unique_ptr<fleetsim::FleetServer> server;
    double teraz = 0;
};

// The same with the terminal vehicle's day that the order's stages are placed on.
class EmulatorZDniemTerminala : public EmulatorZlecenE2e
{
protected:
    // Starts fleetsim, picks the day and puts the clock an hour before the day's first drive.
    void uruchomEmulatorZDniem(const QString &webDir = {})
    {
        ASSERT_NO_FATAL_FAILURE(uruchomEmulator(webDir));
        const auto dzien = dzienTerminala(server->fleet());
        ASSERT_TRUE(dzien) << "no terminal vehicle with such a day";
        pojazd = dzien->pojazd;
        postoje = dzien->postoje;
        teraz = dzien->przedJazda;
    }

    const fleetsim::VehicleSpec *pojazd = nullptr;
    std::vector<fleetsim::StopTruth> postoje;
};

} // namespace velmo::test
