// An order's alarms against the emulator over loopback: the vehicle's thermometers asked from the
// server, a three-stage order over server areas at two of a refrigerated vehicle's stops, its door
// and temperature rules sent through the stay-zone table, and the zone alarms the server then
// raises where the simulated door opened outside the order's areas.
#include "core/Cp1250.h"
#include "e2e/TablesE2eSupport.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "planning/NW_EdycjaZleceniaAlarmy.h"
#include "server/XMLDataBin.h"
#include "tables/BXML_Strefy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace velmo::zlecenia;

namespace {

constexpr double kAlarmMinute = 1.0 / 1440;

class AlarmyZleceniaE2e : public velmo::test::TablesServerTest
{
protected:
    void opcjeEmulatora(fleetsim::Options &o) override { o.vehicles = 24; }

    static std::vector<velmo::MicroPoint> around(const fleetsim::StopTruth &s)
    {
        const auto m = [](double d) {
            return std::int32_t(std::lround(d * 1e6));
        };
        const double h = 0.0009, w = 0.0014; // about 100 m each way
        return {{m(s.lon - w), m(s.lat - h)},
                {m(s.lon + w), m(s.lat - h)},
                {m(s.lon + w), m(s.lat + h)},
                {m(s.lon - w), m(s.lat + h)}};
    }
    bool doorOpensAt(int vi, const fleetsim::StopTruth &s)
    {
        std::vector<fleetsim::EventRecord> ev;
        const double day = std::floor(s.start);
        server->fleet().events(vi, day, day + 1 - 1.0 / 86400, velmo::now(), ev);
        return std::any_of(ev.begin(), ev.end(), [&](const fleetsim::EventRecord &e) {
            return e.Czas >= s.start && e.Czas <= s.end && (e.Wejscia & 2);
        });
    }
    // the starts of the zone alarms of a code in the vehicle's day, as the server answers them
    std::vector<double> starts(std::int32_t sn, double day, std::uint32_t code)
    {
        QByteArray text;
        EXPECT_EQ(
                dx.HistoryczneAlarmyStref(QByteArray::number(sn), day, day + 1 - 1.0 / 86400, text),
                200);
        std::vector<double> out;
        qsizetype at = 0;
        while ((at = text.indexOf("<HALS>", at)) >= 0) {
            const qsizetype end = text.indexOf("</HALS>", at);
            const QByteArray b = text.mid(at, end - at);
            at = end;
            const auto field = [&b](const char *tag) {
                const QByteArray open = QByteArray("<") + tag + '>';
                const QByteArray close = QByteArray("</") + tag + '>';
                const qsizetype i = b.indexOf(open);
                const qsizetype j = b.indexOf(close, i);
                return i < 0 || j < 0 ? QByteArray() : b.mid(i + open.size(), j - i - open.size());
            };
            const std::int64_t b1 = field("B1").toLongLong();
            if (!(b1 & 2) || (std::uint32_t(b1) >> 24) != code)
                continue;
            out.push_back(fleetsim::parseProtocolDate(field("CZ").toStdString()).value_or(0));
        }
        return out;
    }
};

} // namespace

TEST_F(AlarmyZleceniaE2e, RulesSentThroughTheTableRaiseTheServersAlarmsOutsideTheOrdersAreas)
{
    // a refrigerated vehicle with a door whose recent day has three stops with the door opened
    const int today = int(std::floor(velmo::now()));
    std::optional<int> found;
    std::vector<fleetsim::StopTruth> stops;
    double day = 0;
    for (int d = today - 1; d > today - 15 && !found; --d)
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
            if (!v.doorInput || !v.temperature1)
                continue;
            std::vector<fleetsim::StopTruth> open;
            for (const fleetsim::StopTruth &s : server->fleet().truth(v.index, d).stops)
                if (doorOpensAt(v.index, s))
                    open.push_back(s);
            if (open.size() >= 3) {
                found = v.index;
                stops = {open[0], open[1], open[2]};
                day = d;
                break;
            }
        }
    ASSERT_TRUE(found);
    const fleetsim::VehicleSpec &v = server->fleet().vehicles()[std::size_t(*found)];

    // the thermometers as the editor reads them, their default limits saved on the first stage
    TOXMLDataBin bin;
    QList<QByteArray> lines;
    ASSERT_EQ(bin.PobierzTermometry(v.sn, lines), 0);
    const TTermometryPojazdu t = TermometryZOdpowiedzi(velmo::fromCp1250(lines.join("\r\n")));
    ASSERT_GE(t.Liczba, 1);

    const std::int32_t a1
            = velmo::test::obszarSerwerowy(QStringLiteral("Klient A"), around(stops[0]));
    const std::int32_t a3
            = velmo::test::obszarSerwerowy(QStringLiteral("Klient C"), around(stops[2]));
    ASSERT_GT(a1, 0);
    ASSERT_GT(a3, 0);
    TNW_Commision z;
    const std::vector<std::pair<std::int32_t, double>> plan{{a1, stops[0].start - 5 * kAlarmMinute},
                                                            {a3, stops[2].start},
                                                            {0, stops[2].end + kAlarmMinute}};
    for (const auto &[client, arrival] : plan) {
        TNW_CommisionStage *s = z.AddStage(QStringLiteral("Etap"));
        s->ClientId = client;
        s->Arrival = arrival;
    }
    TKontrolkiTemperatur k;
    k.Rozdzielaj = true;
    for (int i = 0; i < t.Liczba; ++i)
        k.Wiersze[std::size_t(i)] = {true, t.Info[std::size_t(i)].Min, t.Info[std::size_t(i)].Max};
    ZapiszAlarmyTemperatur(*z.Stage(0), t.Termometry, t.Liczba, k);
    const std::uint32_t mask = 1u << 1; // "Drzwi otwarte" is input 2 of the simulated vans
    ZmienAlarmDrzwi(*z.Stage(0), true, mask);
    ZmienAlarmDrzwi(*z.Stage(1), true, mask);

    TOBXML_StrefyPobytu table(nullptr, g.KatalogBaz);
    ASSERT_TRUE(table.WczytajAktualne());
    const TWynikAlarmow w = WyslijAlarmy(
            z, v.sn, table, [](std::int32_t id) { return QStringLiteral("Klient %1").arg(id); });
    EXPECT_EQ(w.Reguly, 2);
    EXPECT_EQ(w.Status, 200);
    EXPECT_EQ(server->tables().snapshot("demo").kinds[2].size(), 2u) << "both rules on the server";

    for (std::uint32_t code : {5u, 7u}) {
        const std::vector<double> alarms = starts(v.sn, day, code);
        ASSERT_EQ(alarms.size(), 1u) << "one alarm, at the stop outside the areas: " << code;
        EXPECT_GE(alarms[0], stops[1].start) << code;
        EXPECT_LE(alarms[0], stops[1].end) << code;
    }
}
