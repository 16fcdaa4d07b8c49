// The communication report's data against the emulator: three terminal trucks over one simulated
// day, their events downloaded on queue 1 and their messages from the server. The message rows
// are the drivers' terminal messages (those sent at the moment of a status change stand as the
// status row), the status rows the simulation's coded events, and each status period starts at a
// simulated status change and ends before the next change of its code.
#include "core/Cp1250.h"
#include "e2e/ReportE2eSupport.h"
#include "fleetsim/Terminals.h"
#include "messaging/EV_RaportKomunikacji.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

class RapKomE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 12; }
};

std::int64_t sec(double t)
{
    return std::llround(t * 86400.0);
}

} // namespace

TEST_F(RapKomE2e, ThreeTerminalTrucksOverOneDayAgainstTheSimulation)
{
    const int day = kDzien - 1;
    std::vector<int> trucks;
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
        if (v.terminal && v.kind == fleetsim::VehicleKind::Truck && trucks.size() < 3
            && truth(v.index, day).working)
            trucks.push_back(v.index);
    ASSERT_FALSE(trucks.empty()) << "no working terminal truck on the day";

    QByteArray list;
    std::vector<std::int32_t> sns;
    for (int vi : trucks) {
        const std::int32_t sn = server->fleet().vehicles()[size_t(vi)].sn;
        sns.push_back(sn);
        list += (list.isEmpty() ? "" : ",") + QByteArray::number(sn);
    }
    const TDateTime s = day, e = day + 1 - 1.0 / 86400;
    bool done = false;
    queue->DodajZadanie(
            list, day - 2, day, s, e, 0, false, [&] { done = true; }, QStringLiteral("Komunikacja"),
            1);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return done; }, 120000));

    TRaportKomunikacji::TUslugi u;
    u.odbierz = [&](TDateTime od, TDateTime do_, QByteArray &text) {
        return dx.OdbierzKomunikatyRQ1(od, do_, text);
    };
    u.adres = [](double, double) {
        return QString();
    };
    TRaportKomunikacji report(u);
    ASSERT_EQ(report.Wyznacz(sns, s, e), 200);

    for (std::size_t k = 0; k < trucks.size(); ++k) {
        const int vi = trucks[k];
        const std::int32_t sn = sns[k];
        SCOPED_TRACE(sn);
        const fleetsim::DayTruth &t = truth(vi, day);
        std::vector<std::pair<std::int64_t, QString>> wantStatus, gotStatus, wantMsg, gotMsg;
        std::set<std::int64_t> statusSeconds;
        // every coded event of the day: the terminal's and the driver's activities abroad
        std::vector<fleetsim::MessageTruth> coded = t.messages;
        coded.insert(coded.end(), t.activities.begin(), t.activities.end());
        std::stable_sort(coded.begin(), coded.end(),
                         [](const auto &a, const auto &b) { return a.time < b.time; });
        for (const fleetsim::MessageTruth &m : coded)
            if (m.time < e) {
                wantStatus.emplace_back(sec(m.time), QString::fromStdString(m.text));
                statusSeconds.insert(sec(m.time));
            }
        for (const fleetsim::DriverMessage &m :
             fleetsim::statusMessages(server->fleet(), vi, day)) {
            if (!(s < m.time && m.time < e) || statusSeconds.count(sec(m.time)))
                continue;
            const QString text = velmo::fromCp1250(QByteArray::fromStdString(m.text));
            wantMsg.emplace_back(sec(m.time), text.section(QLatin1Char('|'), 0, 0));
        }
        for (const TMsgRec &r : report.Wiersze) {
            if (r.SN != sn)
                continue;
            if (r.Rodzaj == 1) {
                gotStatus.emplace_back(sec(r.Czas), r.Status);
            } else {
                EXPECT_EQ(r.Operator, QStringLiteral("Kierowca"));
                EXPECT_EQ(r.Status, QString::fromUtf8(RaportKomunikacji::kZPojazdu));
                gotMsg.emplace_back(sec(r.Czas), r.Temat);
            }
        }
        EXPECT_FALSE(wantStatus.empty());
        EXPECT_EQ(gotStatus, wantStatus);
        EXPECT_EQ(gotMsg, wantMsg);

        // the periods of the trucks' own status code start at its changes and end before the next
        std::vector<std::int64_t> changes;
        QString last;
        for (const fleetsim::MessageTruth &m : t.messages)
            if (m.code == fleetsim::kStatusMessageCode && QString::fromStdString(m.text) != last) {
                changes.push_back(sec(m.time));
                last = QString::fromStdString(m.text);
            }
        std::vector<std::int64_t> starts;
        for (const TStateRec &p : report.Okresy)
            if (p.SN == sn && p.Kod == fleetsim::kStatusMessageCode) {
                starts.push_back(sec(p.Poczatek));
                const auto next = std::upper_bound(changes.begin(), changes.end(), sec(p.Poczatek));
                if (next != changes.end()) {
                    EXPECT_LT(sec(p.Koniec), *next);
                }
                EXPECT_EQ(p.Czas, sec(p.Koniec) - sec(p.Poczatek));
            }
        for (std::int64_t st : starts)
            EXPECT_TRUE(std::binary_search(changes.begin(), changes.end(), st)) << st;
        EXPECT_GE(starts.size() + 1, changes.size()) << "only the last change may stand alone";
    }
}
