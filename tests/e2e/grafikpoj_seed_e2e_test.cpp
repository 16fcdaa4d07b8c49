// The demo account's service schedule against the emulator over loopback: with the seeded tables
// on, the client's schedule table reads every vehicle's entries (done ones with their costs in PLN
// or EUR as typed, pending ones due by a date or by the odometer) equal to the simulation's own.
#include "e2e/TablesE2eSupport.h"
#include "fleetsim/DemoTables.h"
#include "tables/BXML_GrafikPoj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

class SeededScheduleServer : public velmo::test::TwoWorkstationsTest
{
protected:
    void opcjeEmulatora(fleetsim::Options &o) override { o.seededTables = true; }
    void SetUp() override
    {
        TwoWorkstationsTest::SetUp();
        std::vector<std::int32_t> sns;
        for (const auto &v : server->fleet().vehicles())
            sns.push_back(v.sn);
        knowVehicles(sns);
    }
};

TEST_F(SeededScheduleServer, EveryVehiclesEntriesReadIntoTheTableAsSimulated)
{
    const fleetsim::AccountTables snap = server->tables().snapshot("demo");
    ASSERT_FALSE(snap.kinds.at(fleetsim::kServiceScheduleKind).empty());
    // the entries as seeded at the table's stamp
    std::vector<fleetsim::ServiceEntry> truth = fleetsim::demoServiceSchedule(
            server->fleet(), fleetsim::TableStore::stampOf(snap, fleetsim::kServiceScheduleKind));
    ASSERT_EQ(truth.size(), (4 + fleetsim::kDemoSeriesLength + 2) * server->fleet().vehicles().size());

    TOBXML_GrafikPoj t(nullptr, workstationA);
    ASSERT_EQ(t.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    ASSERT_EQ(std::size_t(t.LiczbaRekordow()), truth.size());

    std::sort(truth.begin(), truth.end(), [](const auto &a, const auto &b) {
        return std::pair(a.sn, a.date) < std::pair(b.sn, b.date);
    });
    std::vector<const TRekBXML_GrafikPoj *> read;
    for (const auto &r : t.Rekordy)
        read.push_back(r.get());
    std::sort(read.begin(), read.end(), [](const auto *a, const auto *b) {
        return std::pair(a->SN, a->DATA) < std::pair(b->SN, b->DATA);
    });
    std::set<QString> currencies;
    bool comma = false, thousands = false, byKm = false, done = false, pending = false;
    for (std::size_t i = 0; i < truth.size(); ++i) {
        const fleetsim::ServiceEntry &e = truth[i];
        const TRekBXML_GrafikPoj &r = *read[i];
        SCOPED_TRACE(testing::Message() << "SN " << e.sn << " " << e.description);
        EXPECT_GT(r.XID, 0);
        EXPECT_EQ(r.SN, e.sn);
        EXPECT_NEAR(r.DATA, e.date, 1.0 / 86400);
        EXPECT_EQ(r.S_AK, QString::fromStdString(e.description));
        EXPECT_EQ(r.I_LK, e.dueKm);
        EXPECT_EQ(r.I_SW, e.done ? 1 : 0);
        EXPECT_EQ(r.S_KU, QString::fromStdString(e.costText));
        EXPECT_EQ(r.S_KT, QString::fromStdString(e.currency));
        currencies.insert(r.S_KT);
        comma |= r.S_KU.contains(QLatin1Char(','));
        thousands |= r.S_KU.contains(QLatin1Char('.')) && r.S_KU.contains(QLatin1Char(','));
        byKm |= r.I_LK > 0;
        (r.I_SW ? done : pending) = true;
    }
    // the cases the cost report reads apart: both currencies, both separators, both dues
    EXPECT_EQ(currencies, (std::set<QString>{QStringLiteral("EUR"), QStringLiteral("PLN")}));
    EXPECT_TRUE(comma);
    EXPECT_TRUE(thousands);
    EXPECT_TRUE(byKm);
    EXPECT_TRUE(done);
    EXPECT_TRUE(pending);
}

TEST_F(SeededScheduleServer, TheTypedCostsMeanTheSimulatedAmounts)
{
    const fleetsim::AccountTables snap = server->tables().snapshot("demo");
    const auto truth = fleetsim::demoServiceSchedule(
            server->fleet(), fleetsim::TableStore::stampOf(snap, fleetsim::kServiceScheduleKind));
    for (const fleetsim::ServiceEntry &e : truth) {
        if (e.costText.empty()) {
            EXPECT_EQ(e.costGrosze, 0);
            continue;
        }
        // a thousands point dropped, the comma a decimal point
        QString s = QString::fromStdString(e.costText);
        if (s.contains(QLatin1Char(',')))
            s.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = s.toDouble(&ok);
        ASSERT_TRUE(ok) << e.costText;
        EXPECT_EQ(std::llround(v * 100), e.costGrosze) << e.costText;
    }
}

} // namespace
