#pragma once
// The states of daily orders against the emulator: a van of the simulated fleet with two customer
// stops on one day, server areas placed around them (and one far away), and two daily orders
// through them exported as table kind 10, so that the emulator's states follow the van's truth.
#include "e2e/TablesE2eSupport.h"
#include "fleetsim/Simulation.h"
#include "tables/ExpImpXML.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velmo::test::zlec24stan {

constexpr double kMin = 1.0 / 1440;
constexpr int kDzien = 46090;                        // Monday 2026-03-09
constexpr TDateTime kTeraz = kDzien + 1 + 15.5 / 24; // the emulator's clock: Tuesday 15:30

// A box of about 300 m each way around a point.
struct Box
{
    double lat = 0, lon = 0;
    static constexpr double h = 0.0027, w = 0.0042;
    bool holds(const fleetsim::EventRecord &e) const
    {
        return std::abs(e.Szerokosc - lat) <= h && std::abs(e.Dlugosc - lon) <= w;
    }
    std::vector<velmo::MicroPoint> polygon() const
    {
        auto m = [](double d) {
            return std::int32_t(std::lround(d * 1e6));
        };
        return {{m(lon - w), m(lat - h)},
                {m(lon + w), m(lat - h)},
                {m(lon + w), m(lat + h)},
                {m(lon - w), m(lat + h)}};
    }
};

// The van, its first two customer stops of the day and the boxes of the three areas.
struct DwaZlecenia
{
    const fleetsim::VehicleSpec *van = nullptr;
    std::vector<fleetsim::StopTruth> stops;
    Box a, b, far;
};

// The test bodies find the day, the clock and the box here, before any name of their own file,
// so that the files can share a unity group.
class StanZlecenTest : public TablesServerTest
{
protected:
    static constexpr double kMin = zlec24stan::kMin;
    static constexpr int kDzien = zlec24stan::kDzien;
    static constexpr TDateTime kTeraz = zlec24stan::kTeraz;
    using Box = zlec24stan::Box;
    using DwaZlecenia = zlec24stan::DwaZlecenia;

    void opcjeEmulatora(fleetsim::Options &o) override
    {
        o.vehicles = 8;
        o.clock = [] {
            return kTeraz;
        };
    }
    void TearDown() override
    {
        glowny::TabelaObszarow.reset();
        TablesServerTest::TearDown();
    }
    // an order's block in the table's text form
    static QList<QByteArray> order(std::int32_t sn, const QByteArray &number,
                                   const QList<QByteArray> &areas)
    {
        QList<QByteArray> l{"<ZLEC24ZLC>",
                            "\t<SN>" + QByteArray::number(sn) + "</SN>",
                            "\t<DATA>2026-03-09 06:00:00</DATA>",
                            "\t<XDATA></XDATA>",
                            "\t<XID>-1</XID>",
                            "\t<XMODDATA>2026-03-08 10:00:00</XMODDATA>",
                            "\t<NAZWA>" + number + "</NAZWA>"};
        for (int i = 0; i < areas.size(); ++i) {
            const QByteArray ii = QByteArray::number(i).rightJustified(2, '0');
            l << "\t<S_PA" + ii + ">" + areas[i] + "</S_PA" + ii + ">"
              << "\t<D_PB" + ii + "></D_PB" + ii + ">"
              << "\t<I_PD" + ii + ">0</I_PD" + ii + ">"
              << "\t<I_PE" + ii + ">10</I_PE" + ii + ">";
        }
        l << "</ZLEC24ZLC>";
        return l;
    }
    // The first van with two customer stops of over ten minutes that day; the areas "Klient
    // pierwszy" and "Klient drugi" around them and "Magazyn daleki" 0.4 degrees north of the
    // first; the orders 00001/2026 (first, second) and 00002/2026 (first, far) exported.
    ::testing::AssertionResult wyeksportujDwaZlecenia(DwaZlecenia &d)
    {
        const fleetsim::FleetModel &fleet = server->fleet();
        for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
            d.stops.clear();
            for (const fleetsim::StopTruth &s : fleet.day(v.index, kDzien)->truth.stops)
                if (s.kind == fleetsim::StopKind::Customer && s.end - s.start > 10 * kMin)
                    d.stops.push_back(s);
            if (d.stops.size() >= 2) {
                d.van = &v;
                break;
            }
        }
        if (!d.van)
            return ::testing::AssertionFailure() << "no van with two customer stops";
        d.a = {d.stops[0].lat, d.stops[0].lon};
        d.b = {d.stops[1].lat, d.stops[1].lon};
        d.far = {d.stops[0].lat + 0.4, d.stops[0].lon};
        if (obszarSerwerowy(QStringLiteral("Klient pierwszy"), d.a.polygon()) <= 0
            || obszarSerwerowy(QStringLiteral("Klient drugi"), d.b.polygon()) <= 0
            || obszarSerwerowy(QStringLiteral("Magazyn daleki"), d.far.polygon()) <= 0)
            return ::testing::AssertionFailure() << "a server area was not made";
        QList<QByteArray> lines
                = order(d.van->sn, "00001/2026", {"Klient pierwszy", "Klient drugi"})
                  + order(d.van->sn, "00002/2026", {"Klient pierwszy", "Magazyn daleki"});
        QList<QByteArray> r;
        TDateTime stamp = 0;
        const int status = ExpImpXML::EksportujRekordy(10, "ZLEC24ZLC", lines, r, stamp);
        if (status != 200 || r.size() != 2)
            return ::testing::AssertionFailure()
                   << "export answered " << status << " with " << r.size() << " lines";
        return ::testing::AssertionSuccess();
    }
};

} // namespace velmo::test::zlec24stan
