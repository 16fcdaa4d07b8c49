#pragma once
// The main map window's data against the emulator: the older event access of
// BlockCacheServerTest read through the archive records (VerBinXML 1), the vehicle settings from
// the server, every simulated event kept as a position; and the simulated days to look for.

#include "e2e/BlockCacheE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "reporting/mainmap/MXGlowneMapa.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace velmo::test {

class MainMapServerTest : public BlockCacheServerTest
{
protected:
    void SetUp() override
    {
        BlockCacheServerTest::SetUp();
        g.VerBinXML = 1; // the archive records of the event-block cache
        TOMXGlowneMapaDane::Uslugi u;
        u.ustawieniaPojazdu = [this](std::int32_t sn, QByteArray &t) {
            return dx.PobierzUstawieniaPojazdu(sn, t);
        };
        u.prawaRAW = [this] { return g.VerBinXML.load() == 1 && g.DaneRAW.load() == 1; };
        d.ustawUslugi(u);
        d.Czytnik.ustawCache(cache.get());
        d.Opcje.DaneZCzuwania = true; // every event of the simulation stays a position
    }
    // The first working vehicle-day of the last 60 days that holds what the test needs.
    bool znajdz(const std::function<bool(const fleetsim::DayTruth &)> &warunek, int &vi, int &dzien)
    {
        for (dzien = kDay - 60; dzien < kDay; ++dzien)
            for (vi = 0; vi < int(server->fleet().vehicles().size()); ++vi) {
                const auto day = server->fleet().day(vi, dzien);
                if (day && day->truth.working && !day->truth.night && warunek(day->truth))
                    return true;
            }
        return false;
    }
    void wyznacz(int vi, int dzien, bool tylkoTrasa = false)
    {
        d.UstawPojazd(vehicle(vi).id);
        d.SN = vehicle(vi).sn; // the name caches know no vehicles here
        d.WczytajLimityPojazdu();
        d.Od = dzien;
        d.Do = dzien + 86399 * (1.0 / 86400);
        ASSERT_TRUE(d.Wyznacz(tylkoTrasa));
    }
    // The simulation's events of the day as the emulator holds them.
    std::vector<fleetsim::EventRecord> prawda(int vi, int dzien)
    {
        std::vector<fleetsim::EventRecord> out;
        server->fleet().events(vi, dzien, dzien + 86399 * (1.0 / 86400), kNow, out);
        return out;
    }

    TOMXGlowneMapaDane d;
};

} // namespace velmo::test
