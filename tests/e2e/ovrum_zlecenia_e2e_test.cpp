// The partner's visit plans against the emulator over loopback: server areas around three of a
// simulated vehicle's stops (one of them not kept in this workstation's areas) and one far from
// where it drives; the emulator's plans of a week for that vehicle are imported and listed, and
// the visits found in the downloaded events equal the simulation's stops.
#include "e2e/ReportE2eSupport.h"
#include "e2e/TablesE2eSupport.h"
#include "fleetsim/PartnerPlans.h"
#include "fleetsim/Text.h"
#include "planning/Ovrum_Zlec1.h"
#include "tables/BXML_Obszary.h"
#include "tables/ExpImpXML.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class OvrumZleceniaE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    static constexpr double kMinute = 1.0 / 1440;
    static constexpr double kH = 0.0009, kW = 0.0014; // the boxes: about 100 m each way

    static std::vector<velmo::MicroPoint> box(double lat, double lon)
    {
        const auto m = [](double d) {
            return std::int32_t(std::lround(d * 1e6));
        };
        return {{m(lon - kW), m(lat - kH)},
                {m(lon + kW), m(lat - kH)},
                {m(lon + kW), m(lat + kH)},
                {m(lon - kW), m(lat + kH)}};
    }
    static bool inBox(const fleetsim::StopTruth &s, const fleetsim::StopTruth &centre)
    {
        return std::abs(s.lat - centre.lat) < kH && std::abs(s.lon - centre.lon) < kW;
    }
    static const TRekOvrumPunkt *itemNamed(const TRekOvrumPlan &p, const QString &name)
    {
        for (const TRekOvrumPunkt &pt : p.Punkty)
            if (pt.S_PA == name)
                return &pt;
        return nullptr;
    }
};

TEST_F(OvrumZleceniaE2e, AWeeksPlansAreListedAndTheirVisitsAreTheSimulatedStops)
{
    // a past working day of a vehicle with three customer stops far enough apart
    int vi = -1, day = 0;
    std::vector<const fleetsim::StopTruth *> chosen;
    for (int d = kDzien - 1; d > kDzien - 8 && vi < 0; --d)
        for (int v = 0; v < liczbaPojazdow() && vi < 0; ++v) {
            if (!truth(v, d).working || truth(v, d).night || truth(v, d - 1).night)
                continue;
            chosen.clear();
            for (const fleetsim::StopTruth &s : truth(v, d).stops) {
                if (s.end - s.start < 10 * kMinute)
                    continue;
                bool apart = true;
                for (const auto *c : chosen)
                    apart = apart
                            && (std::abs(s.lat - c->lat) > 0.02 || std::abs(s.lon - c->lon) > 0.03);
                if (apart)
                    chosen.push_back(&s);
                if (chosen.size() == 3)
                    break;
            }
            if (chosen.size() == 3) {
                vi = v;
                day = d;
            }
        }
    ASSERT_GE(vi, 0) << "no vehicle-day with three separate stops";
    const fleetsim::VehicleSpec &vehicle = server->fleet().vehicles()[std::size_t(vi)];

    const QString names[]
            = {QStringLiteral("Ovrum A"), QStringLiteral("Ovrum B"),
               QStringLiteral("Ovrum spoza bazy"), QStringLiteral("Ovrum nad morzem")};
    std::int32_t ids[4] = {};
    for (int i = 0; i < 3; ++i)
        ids[i] = velmo::test::obszarSerwerowy(
                names[i], box(chosen[std::size_t(i)]->lat, chosen[std::size_t(i)]->lon));
    // far in the Baltic: no vehicle drives there; the largest id, so every plan lists it
    ids[3] = velmo::test::obszarSerwerowy(names[3], box(55.6, 18.2));
    for (std::int32_t id : ids)
        ASSERT_GT(id, 0);
    {
        // this workstation keeps the first two and the last; the third is the server's only
        TOBXML_Obszary local;
        for (int i : {0, 1, 3}) {
            auto a = std::make_unique<TRekObszary>();
            a->ID = a->IDSRV = ids[i];
            a->NZ = names[i];
            a->L1 = 1;
            local.Dodaj(std::move(a));
        }
        local.Sortuj();
        ASSERT_TRUE(local.Zapisz());
    }

    TOvrum_Zlec1Logika l;
    l.IdPojazdu = vehicle.id;
    l.SNPojazdu = vehicle.sn;
    l.Od = day - 6;
    l.Do = day; // the date box's midnight: the last day's plan is dated after it
    l.Wyznacz();

    int working = 0;
    for (int d = day - 6; d <= day; ++d)
        working += truth(vi, d).working ? 1 : 0;
    ASSERT_EQ(int(l.Plany.size()), working) << "one plan per working day of the week";
    const TRekOvrumPlan *plan = nullptr;
    for (const TRekOvrumPlan *p : l.Plany) {
        EXPECT_EQ(p->SN, vehicle.sn);
        EXPECT_GT(p->XID, 0);
        EXPECT_EQ(p->Punkty.back().S_PA, names[3]) << "the unvisited area closes every plan";
        if (std::floor(p->DATA) == day)
            plan = p;
    }
    ASSERT_TRUE(plan) << "the last day's plan is listed";

    // the plan of the chosen day: its three areas in the order of their stops
    std::vector<QString> order;
    for (const TRekOvrumPunkt &pt : plan->Punkty)
        if (pt.S_PA.startsWith(QStringLiteral("Ovrum")))
            order.push_back(pt.S_PA);
    ASSERT_EQ(order, (std::vector<QString>{names[0], names[1], names[2], names[3]}));
    const bool windows = day % 2 == 0;
    for (int i = 0; i < 2; ++i) {
        const TRekOvrumPunkt *pt = itemNamed(*plan, names[i]);
        ASSERT_TRUE(pt);
        EXPECT_GT(pt->IdObszaru, 0);
        const TDateTime from = pt->D_PC < 0 ? plan->PierwszyCzas : pt->D_PC;
        const TDateTime to = pt->D_PD < 0 ? plan->OstatniCzas : pt->D_PD;
        EXPECT_EQ(pt->D_PC >= 0, windows);
        std::vector<const fleetsim::StopTruth *> stays;
        for (const fleetsim::StopTruth &s : truth(vi, day).stops)
            if (inBox(s, *chosen[std::size_t(i)]) && s.start >= from && s.end <= to)
                stays.push_back(&s);
        ASSERT_FALSE(stays.empty());
        ASSERT_EQ(pt->IloscWizyt, int(std::min<std::size_t>(stays.size(), 10))) << i;
        for (int k = 0; k < pt->IloscWizyt; ++k) {
            const TRekOvrumWizyta &w = pt->Wizyty[std::size_t(k)];
            const fleetsim::StopTruth &s = *stays[std::size_t(k)];
            EXPECT_NEAR(w.Wejscie, s.start, 1.0 / 86400) << i << "/" << k;
            EXPECT_GE(w.Wyjscie, s.end - 1.0 / 86400) << i << "/" << k;
            EXPECT_LT(w.Wyjscie, s.end + 5 * kMinute) << i << "/" << k;
            EXPECT_NEAR(w.Postoj, s.end - s.start, 1.0 / 86400) << i << "/" << k;
        }
    }
    l.PokazPlan(int(std::find(l.Plany.begin(), l.Plany.end(), plan) - l.Plany.begin()));
    const Ovrum_Zlec1::TWidokPlanu &view = l.Widok;
    EXPECT_EQ(view.IlOdw, QStringLiteral("2"));
    EXPECT_TRUE(view.Nieodwiedzone.contains(names[2] + QStringLiteral(" (brak w bazie)")));
    EXPECT_TRUE(view.Nieodwiedzone.contains(names[3])) << "listed as not visited";
    EXPECT_EQ(view.IlOdwiedzin, QString::number(plan->Punkty.size()));
}

TEST_F(OvrumZleceniaE2e, TheClientCannotWriteThePlansAndHandMadeOnesReplaceTheSimulated)
{
    const fleetsim::VehicleSpec &vehicle = server->fleet().vehicles()[0];
    fleetsim::PartnerPlan hand;
    hand.sn = vehicle.sn;
    hand.data = kDzien - 2 + 8.0 / 24;
    hand.name = fleetsim::toCp1250("Ręczny");
    hand.items = {{"Nigdzie", -1, -1}};
    server->tables().change("demo", [&](fleetsim::AccountTables &t) {
        fleetsim::setHandMadePartnerPlans(t, {hand}, kDzien + 0.5);
        return true;
    });
    TOvrum_Zlec1Logika l;
    l.SNPojazdu = vehicle.sn;
    l.Od = kDzien - 6;
    l.Do = kDzien - 2;
    l.Wyznacz();
    ASSERT_EQ(l.Plany.size(), 1u);
    EXPECT_EQ(l.Plany[0]->Punkty.at(0).S_PA, QStringLiteral("Nigdzie"));
    EXPECT_EQ(l.Widok.Nieodwiedzone, QStringList{QStringLiteral("Nigdzie (brak w bazie)")});

    // an export of the kind is refused and stores nothing
    QList<QByteArray> lines{"<OVRZLC1>", "\t<SN>1</SN>", "\t<NAZWA>X</NAZWA>", "</OVRZLC1>"};
    QList<QByteArray> r;
    TDateTime stamp = 0;
    EXPECT_EQ(ExpImpXML::EksportujRekordy(9001, "OVRZLC1", lines, r, stamp), 220);
    EXPECT_EQ(server->tables().snapshot("demo").kinds[9001].size(), 1u);
}

} // namespace
