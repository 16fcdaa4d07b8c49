// The state of daily orders from the emulator over loopback: an order for a simulated van through
// server areas placed around its stops of a day (made with the area editor) goes up as table kind
// 10; the client's request, decoder and analysis then read the arrivals and the kilometres of the
// simulation's truth, the order carried out, and a second order of the same day still on its way.
#include "core/ObslXML.h"
#include "e2e/TablesE2eSupport.h"
#include "fleetsim/Simulation.h"
#include "orders/AnalizaZlecenia24.h"
#include "server/Sublicencje.h"
#include "tables/ExpImpXML.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

constexpr double kMin = 1.0 / 1440;
constexpr int kDzien = 46090; // Monday 2026-03-09; the emulator's clock stands on Tuesday 15:30

struct Box
{
    double lat = 0, lon = 0;
    static constexpr double h = 0.0027, w = 0.0042; // about 300 m each way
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

class Zlec24StanE2e : public velmo::test::TablesServerTest
{
protected:
    void opcjeEmulatora(fleetsim::Options &o) override
    {
        o.vehicles = 8;
        o.clock = [] {
            return kDzien + 1 + 15.5 / 24;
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
};

} // namespace

TEST_F(Zlec24StanE2e, ArrivalsAndDistancesAreTheSimulationsAndTheAnalysisFollows)
{
    // a van with two customer stops that day
    const fleetsim::FleetModel &fleet = server->fleet();
    const fleetsim::VehicleSpec *van = nullptr;
    std::vector<fleetsim::StopTruth> stops;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        stops.clear();
        for (const fleetsim::StopTruth &s : fleet.day(v.index, kDzien)->truth.stops)
            if (s.kind == fleetsim::StopKind::Customer && s.end - s.start > 10 * kMin)
                stops.push_back(s);
        if (stops.size() >= 2) {
            van = &v;
            break;
        }
    }
    ASSERT_NE(van, nullptr);
    const Box a{stops[0].lat, stops[0].lon}, b{stops[1].lat, stops[1].lon};
    const Box far{stops[0].lat + 0.4, stops[0].lon};
    ASSERT_GT(velmo::test::obszarSerwerowy(QStringLiteral("Klient pierwszy"), a.polygon()), 0);
    ASSERT_GT(velmo::test::obszarSerwerowy(QStringLiteral("Klient drugi"), b.polygon()), 0);
    ASSERT_GT(velmo::test::obszarSerwerowy(QStringLiteral("Magazyn daleki"), far.polygon()), 0);

    QList<QByteArray> lines = order(van->sn, "00001/2026", {"Klient pierwszy", "Klient drugi"})
                              + order(van->sn, "00002/2026", {"Klient pierwszy", "Magazyn daleki"});
    QList<QByteArray> r;
    TDateTime stamp = 0;
    ASSERT_EQ(ExpImpXML::EksportujRekordy(10, "ZLEC24ZLC", lines, r, stamp), 200);
    ASSERT_EQ(r.size(), 2);

    QByteArray text;
    ASSERT_EQ(dx.PobierzStanZlecen24(kDzien, kDzien + 1 - 1.0 / 86400, text), 200);
    const QList<QByteArray> answer = text.split('\n');
    QList<QByteArray> cleaned;
    for (QByteArray l : answer)
        cleaned << l.trimmed();
    std::vector<TRekXMLZlec24StanAkt> states;
    QList<QByteArray> block;
    int closing = -1;
    while (ObslXML::NastepnyBlok(cleaned, "Z24", block, closing + 1, closing)) {
        TRekXMLZlec24StanAkt s;
        ASSERT_TRUE(KodDekodXML::DekodujStanZlecenia24(block, s));
        states.push_back(s);
    }
    ASSERT_EQ(states.size(), 2u);

    // the truth: the first simulated event in the first box, then the first in the second box
    // after the van left the first; the kilometres of the drives begun in between
    const auto &events = fleet.day(van->index, kDzien)->events;
    std::optional<double> pa, pb;
    std::size_t j = 0;
    for (; j < events.size() && !pa; ++j)
        if (a.holds(events[j]))
            pa = events[j].Czas;
    ASSERT_TRUE(pa);
    while (j < events.size() && a.holds(events[j]))
        ++j;
    for (; j < events.size() && !pb; ++j)
        if (b.holds(events[j]))
            pb = events[j].Czas;
    ASSERT_TRUE(pb);
    auto km = [&](double from, double to) {
        std::int64_t m = 0;
        for (const fleetsim::DriveTruth &d : fleet.day(van->index, kDzien)->truth.drives)
            if (d.start >= from && d.start < to)
                m += d.distanceM;
        return double(m) / 1000;
    };

    const TRekXMLZlec24StanAkt *done = nullptr, *going = nullptr;
    for (const TRekXMLZlec24StanAkt &s : states)
        (s.NZ == QStringLiteral("00001/2026") ? done : going) = &s;
    ASSERT_TRUE(done && going);
    EXPECT_EQ(done->SN, van->sn);
    EXPECT_EQ(done->POJ, QString::fromStdString(van->name));
    EXPECT_TRUE(done->ZAK);
    ASSERT_EQ(done->LiczbaPunktow(), 2);
    EXPECT_NEAR(done->Punkty[0].PB, *pa, 1.0 / 86400);
    EXPECT_NEAR(done->Punkty[1].PB, *pb, 1.0 / 86400);
    EXPECT_NEAR(done->Punkty[0].DS, km(kDzien, *pa), 1.0);
    EXPECT_NEAR(done->Punkty[1].DS, km(*pa, *pb), 1.0);

    TRekXMLZlec24StanAkt s = *done;
    TRekAnalizaZlecenia24 an;
    PomoceEV::AnalizujStanZlecenia24(s, an, kDzien + 1 + 15.5 / 24);
    EXPECT_TRUE(an.Zrealizowane);
    EXPECT_EQ(an.PunktyWykonane, 2);
    EXPECT_NEAR(an.PrzewidywanyCzasCelu, *pb, 1.0 / 86400);

    // the second order: its first point reached, the far one still ahead along the roads
    EXPECT_FALSE(going->ZAK);
    EXPECT_NEAR(going->Punkty[0].PB, *pa, 1.0 / 86400);
    EXPECT_EQ(going->Punkty[1].PB, 0);
    // along the roads: at least the straight line from the van's last place of the day
    const double dLat = (far.lat - events.back().Szerokosc) * 111.2;
    const double dLon = (far.lon - events.back().Dlugosc) * 111.2 * std::cos(far.lat * M_PI / 180);
    EXPECT_GE(going->Punkty[1].DS + 1, std::hypot(dLat, dLon));
    EXPECT_GT(going->Punkty[1].TS, 0);
    s = *going;
    PomoceEV::AnalizujStanZlecenia24(s, an, kDzien + 1 + 15.5 / 24);
    EXPECT_FALSE(an.Zrealizowane);
    EXPECT_EQ(an.NastepnyPunkt, 1);
    EXPECT_EQ(an.DystansPozostaly, going->Punkty[1].DS);
    EXPECT_EQ(an.PunktyWykonane, 1);
}
