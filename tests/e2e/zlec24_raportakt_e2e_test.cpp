// "Podgląd zleceń dobowych" against the emulator over loopback: daily orders exported for a
// simulated van appear with the arrival at the target, the share done and the distance left that
// the emulator's states give from the simulation's truth; the carried-out order is green and last.
#include "core/RoboczeDaty.h"
#include "e2e/TablesE2eSupport.h"
#include "fleetsim/Simulation.h"
#include "planning/ui/Zlec24_RaportAkt.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "tables/ExpImpXML.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <cmath>
#include <optional>

namespace {

constexpr double kMin = 1.0 / 1440;
constexpr int kDzien = 46090;                        // Monday 2026-03-09
constexpr TDateTime kTeraz = kDzien + 1 + 15.5 / 24; // the emulator's clock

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

class Zlec24RaportAktE2e : public velmo::test::TablesServerTest
{
protected:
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

TEST_F(Zlec24RaportAktE2e, ExportedOrdersAppearWithTheSimulationsProgress)
{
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

    // the truth: the van's arrival in the second box after it left the first
    const auto &events = fleet.day(van->index, kDzien)->events;
    std::optional<double> pb;
    std::size_t j = 0;
    while (j < events.size() && !a.holds(events[j]))
        ++j;
    while (j < events.size() && a.holds(events[j]))
        ++j;
    for (; j < events.size() && !pb; ++j)
        if (b.holds(events[j]))
            pb = events[j].Czas;
    ASSERT_TRUE(pb);

    TOZlec24_RaportAkt w;
    w.Logika().Teraz = [] {
        return kTeraz;
    };
    w.bOdswClick(); // the program's own request on the server access
    ASSERT_EQ(w.Logika().StatusBledu(), 0);
    const auto &rows = w.Logika().Wiersze();
    ASSERT_EQ(rows.size(), 2u);
    // under way first, carried out last
    const Zlec24_RaportAkt::TWiersz &going = rows[0], &done = rows[1];
    EXPECT_EQ(going.Stan.NZ, QStringLiteral("00002/2026"));
    EXPECT_EQ(done.Stan.NZ, QStringLiteral("00001/2026"));
    EXPECT_EQ(Zlec24_RaportAkt::TekstKomorki(done, 1), QString::fromStdString(van->name));
    EXPECT_EQ(Zlec24_RaportAkt::TekstKomorki(done, 6),
              QString::fromLatin1(Robocze::DataCzasTekstKrotki(*pb)));
    EXPECT_EQ(Zlec24_RaportAkt::TekstKomorki(done, 10), QStringLiteral("100%  (2/2)pkt"));
    EXPECT_TRUE(Zlec24_RaportAkt::TekstKomorki(done, 9).startsWith(QStringLiteral("0km / ")));
    EXPECT_EQ(w.ModelEkranu->Komorka(0, 2).Tlo, velmo::kolorRGB(174, 239, 151));
    EXPECT_EQ(w.ModelEkranu->Komorka(0, 1).Tlo, velmo::kolorRGB(255, 251, 240));
    // the far warehouse still ahead: what the emulator says is left, one of two points done
    EXPECT_EQ(Zlec24_RaportAkt::TekstKomorki(going, 9).section(QLatin1Char('k'), 0, 0),
              QString::number(going.Stan.Punkty[1].DS));
    EXPECT_GT(going.Stan.Punkty[1].DS, 0);
    EXPECT_TRUE(Zlec24_RaportAkt::TekstKomorki(going, 10).endsWith(QStringLiteral("(1/2)pkt")));
    EXPECT_NEAR(going.Analiza.PrzewidywanyCzasCelu, kTeraz + going.Stan.Punkty[1].TS * kMin,
                1.0 / 86400);

    // the server refuses the next refresh: the rows stay and the window says why
    server->answerStatus("Zlec24StanAkt", 500);
    w.bOdswClick();
    EXPECT_EQ(w.Logika().Wiersze().size(), 2u);
    EXPECT_FALSE(w.lBlad->isHidden());
}
