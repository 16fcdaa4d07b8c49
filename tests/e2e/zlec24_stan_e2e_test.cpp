// The state of daily orders from the emulator over loopback: an order for a simulated van through
// server areas placed around its stops of a day (made with the area editor) goes up as table kind
// 10; the client's request, decoder and analysis then read the arrivals and the kilometres of the
// simulation's truth, the order carried out, and a second order of the same day still on its way.
#include "core/ObslXML.h"
#include "e2e/Zlec24StanE2eSupport.h"
#include "orders/AnalizaZlecenia24.h"
#include "server/Sublicencje.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

class Zlec24StanE2e : public velmo::test::zlec24stan::StanZlecenTest
{
};

} // namespace

TEST_F(Zlec24StanE2e, ArrivalsAndDistancesAreTheSimulationsAndTheAnalysisFollows)
{
    // a van with two customer stops that day, areas around them and two orders through them
    const fleetsim::FleetModel &fleet = server->fleet();
    DwaZlecenia d;
    ASSERT_TRUE(wyeksportujDwaZlecenia(d));
    const fleetsim::VehicleSpec *van = d.van;
    const Box &a = d.a, &b = d.b, &far = d.far;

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
        for (const fleetsim::DriveTruth &drive : fleet.day(van->index, kDzien)->truth.drives)
            if (drive.start >= from && drive.start < to)
                m += drive.distanceM;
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
    PomoceEV::AnalizujStanZlecenia24(s, an, kTeraz);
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
    PomoceEV::AnalizujStanZlecenia24(s, an, kTeraz);
    EXPECT_FALSE(an.Zrealizowane);
    EXPECT_EQ(an.NastepnyPunkt, 1);
    EXPECT_EQ(an.DystansPozostaly, going->Punkty[1].DS);
    EXPECT_EQ(an.PunktyWykonane, 1);
}
