// Fuel invoices against the emulator: a fuel card's statement of one month, written from the
// simulated refuels and imported through the CSV import, holds exactly the simulation's invoices;
// an invoice entered here and exported gets the counter and the level of its refuel from the
// server, so that after the next pull the fuel estimate equals the simulated tank, and before the
// pull it is unknown (-1), never an empty tank.
#include "costs/FakturyTankowan_ImportCSVLogika.h"
#include "e2e/FuelCardCsvE2eSupport.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/Invoices.h"
#include "server/ListaPojazdow.h"
#include "server/WarstwaBaz.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/ZnanePojazdy.h"
#include "tracking/LPal_StanPal.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

using namespace velmo;

constexpr double kFpeSecond = 1.0 / 86400.0;

class FakturyPaliwoE2e : public test::LoggedInServerTest
{
protected:
    void SetUp() override
    {
        LoggedInServerTest::SetUp();
        if (HasFatalFailure())
            return;
        const auto &fleet = server->fleet();
        velmo::ustawCzyJestPojazdSN(
                [&fleet](std::int32_t sn) { return fleet.bySn(sn) != nullptr; });
        for (const fleetsim::VehicleSpec &v : fleet.vehicles())
            all.push_back(v.index);
    }
    void TearDown() override
    {
        velmo::ustawCzyJestPojazdSN({});
        LoggedInServerTest::TearDown();
    }

    std::vector<int> all;
};

} // namespace

TEST_F(FakturyPaliwoE2e, TheFuelCardStatementOfAMonthImportsAsTheSimulatedRefuels)
{
    const auto &fleet = server->fleet();
    // February 2026, the whole month before the emulator's today
    const test::FuelCardStatement card = test::fuelCardStatement(fleet, all, 2026, 2, kNow);
    ASSERT_GT(card.rows.size(), 20u);
    ASSERT_TRUE(dir.write(QStringLiteral("karta_2026_02.csv"), card.bytes));

    TFakturyTankowan_ImportCSVLogika logika;
    std::vector<TFakturyTankowan_ImportCSVLogika::TPojazd> pojazdy;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles())
        pojazdy.push_back({v.sn, QString::fromStdString(v.name).left(40)});
    logika.UstawPojazdy(pojazdy);
    const TMapowanieFakturCSV m = test::fuelCardMapping();
    QString blad;
    ASSERT_TRUE(
            logika.WczytajPlik(dir.file(QStringLiteral("karta_2026_02.csv")), m.eSeparator, blad))
            << blad.toStdString();
    ASSERT_EQ(logika.LiczbaWierszy(), int(card.rows.size()) + 1);
    EXPECT_EQ(logika.PoliczZdekodowane(m), std::make_pair(int(card.rows.size()), 0));

    TOBXML_FakTank tabela;
    ASSERT_EQ(logika.Importuj(m, tabela), int(card.rows.size()));
    ASSERT_EQ(tabela.LiczbaRekordow(), int(card.rows.size()));

    // each invoice imported is the simulation's, field by field
    std::map<std::int32_t, std::vector<const TRekBXML_FakTank *>> perVehicle;
    for (const auto &r : tabela.Rekordy)
        perVehicle[r->SN].push_back(r.get());
    std::size_t matched = 0;
    for (const fleetsim::InvoiceTruth &inv : card.rows) {
        const auto &list = perVehicle[inv.sn];
        const auto it = std::find_if(list.begin(), list.end(), [&](const TRekBXML_FakTank *r) {
            return std::fabs(r->DATA - inv.time) < kFpeSecond / 2;
        });
        ASSERT_NE(it, list.end()) << inv.sn << " " << fleetsim::tableDate(inv.time);
        const TRekBXML_FakTank &r = **it;
        SCOPED_TRACE(r.NAZWA.toStdString());
        EXPECT_EQ(r.NAZWA, QString::fromStdString(fleetsim::invoiceName(inv.sn, inv.time)));
        EXPECT_NEAR(TOBXML_FakTank::Litry(r), inv.litres, 0.005);
        EXPECT_EQ(r.I_KST, inv.costHundredths);
        EXPECT_EQ(r.S_WAL, QString::fromStdString(inv.currency));
        EXPECT_EQ(r.I_TKP, inv.full ? 1 : 0);
        EXPECT_EQ(r.I_LKM, inv.odometerKm);
        EXPECT_EQ(r.I_LPL, 0) << "the server fills the counter, not the import";
        ++matched;
    }
    EXPECT_EQ(matched, card.rows.size());

    // and against the refuels themselves: every refuel of the month is billed once, at its time
    // or shortly before by the card's clock, with its litres (14 L more on even days)
    int refuels = 0, early = 0, topUps = 0;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles())
        for (int d = fleetsim::dayNumber(fleetsim::dateTimeFrom(2026, 2, 1));
             d < fleetsim::dayNumber(fleetsim::dateTimeFrom(2026, 3, 1)); ++d)
            for (const fleetsim::RefuelTruth &rf : fleet.truth(v.index, d).refuels) {
                if (rf.time - fleetsim::kInvoiceEarlyMinutes * 60 * kFpeSecond
                    < fleetsim::dateTimeFrom(2026, 2, 1))
                    continue; // its invoice might fall in January
                ++refuels;
                int billed = 0;
                for (const TRekBXML_FakTank *r : perVehicle[v.sn]) {
                    const double before = rf.time - r->DATA;
                    if (before < -kFpeSecond / 2
                        || before > (fleetsim::kInvoiceEarlyMinutes * 60 + 0.5) * kFpeSecond)
                        continue;
                    ++billed;
                    EXPECT_NEAR(TOBXML_FakTank::Litry(*r), fleetsim::invoicedLitres(rf), 0.005);
                    EXPECT_EQ(r->I_TKP, rf.full ? 1 : 0);
                    early += before > kFpeSecond / 2;
                    topUps += !rf.full;
                }
                EXPECT_EQ(billed, 1) << v.sn << " " << fleetsim::tableDate(rf.time);
            }
    EXPECT_GT(refuels, 20);
    EXPECT_GT(early, 0);
    EXPECT_GT(topUps, 0);
    EXPECT_GE(int(card.rows.size()), refuels) << "and invoices without a refuel";

    // the same statement again adds nothing
    EXPECT_EQ(logika.Importuj(m, tabela), 0);
}

TEST_F(FakturyPaliwoE2e, AfterTheExportAndTheNextPullTheEstimateIsTheSimulatedTank)
{
    const auto &fleet = server->fleet();
    // a vehicle with a fuel counter and its latest refuel before now
    const fleetsim::VehicleSpec *v = nullptr;
    fleetsim::RefuelTruth refuel;
    for (const fleetsim::VehicleSpec &s : fleet.vehicles()) {
        if (!s.fuelCounter || v)
            continue;
        for (int d = fleetsim::dayNumber(kNow); d > fleetsim::dayNumber(kNow) - 20 && !v; --d) {
            const auto refuels = fleet.truth(s.index, d).refuels;
            for (auto it = refuels.rbegin(); it != refuels.rend(); ++it)
                if (it->time < kNow - 1.0 / 24) {
                    v = &s;
                    refuel = *it;
                    break;
                }
        }
    }
    ASSERT_NE(v, nullptr);
    const auto now = fleet.currentEvent(v->index, kNow);
    ASSERT_TRUE(now);
    const double licznik = now->LicznikPaliwa / 10.0;

    // the invoice as the office types it from the receipt: to the minute, no counter
    TOBXML_FakTank tabela;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(tabela.PlikXML).path()));
    {
        auto r = tabela.NowyRekord();
        r->SN = v->sn;
        r->DATA = std::floor(refuel.time * 1440) / 1440;
        r->D_ZD = r->DATA;
        r->NAZWA = TOBXML_FakTank::NazwaFaktury(v->sn, r->DATA);
        TOBXML_FakTank::UstawLitry(*r, refuel.litres);
        r->I_TKP = refuel.full ? 1 : 0;
        r->XMODDATA = kNow;
        tabela.Dodaj(std::move(r));
        tabela.Sortuj();
        ASSERT_TRUE(tabela.Zapisz());
    }
    const QString nazwa = tabela.Rekord(0)->NAZWA;

    // the estimate reads the local table only: what the export and the pull leave there
    TOWarstwaBaz baza;
    std::vector<TRekPojazdSerwera> opisy;
    for (const fleetsim::VehicleSpec &s : fleet.vehicles()) {
        TRekPojazdSerwera d;
        d.ID = s.id;
        d.SN = s.sn;
        d.KSY31 = s.fuelCounter ? 1 : 0;
        d.Nazwa = QByteArray::fromStdString(s.name);
        opisy.push_back(d);
    }
    baza.ZbudujBaze(opisy, {}, false);
    TOLPal_StanPal paliwo;
    paliwo.baza = [&baza] {
        return static_cast<const TOWarstwaBaz *>(&baza);
    };
    paliwo.teraz = [] {
        return kNow;
    };
    paliwo.ladowanie = [](TOBXML_FakTank &t) {
        t.Wczytaj();
    };
    EXPECT_EQ(paliwo.StanPaliwa(v->sn, licznik, kNow), -1) << "the load is queued";
    QCoreApplication::processEvents();
    ASSERT_FALSE(paliwo.Zajety());

    ASSERT_EQ(tabela.WyslijNaSerwer(nullptr), 200);
    ASSERT_GT(tabela.Rekord(0)->XID, 0);
    EXPECT_EQ(tabela.Rekord(0)->I_LPL, 0);
    paliwo.ZerujPojazd(v->sn);
    EXPECT_EQ(paliwo.StanPaliwa(v->sn, licznik, kNow), -1)
            << "exported, not pulled yet: no counter at the refuel, so no estimate (not 0)";

    // the next pull brings the server's counter and level at the refuel
    ASSERT_EQ(tabela.PobierzZmianyZSerwera(QString(), kNow - 20, kNow), 200);
    const int i = tabela.IndeksNazwy(nazwa);
    ASSERT_GE(i, 0);
    EXPECT_EQ(tabela.Rekord(i)->I_LPL, std::llround(refuel.counterL * 10));
    EXPECT_EQ(tabela.Rekord(i)->I_PPL, std::llround(refuel.levelAfterL * 10));
    paliwo.ZerujPojazd(v->sn);
    const double szacunek = paliwo.StanPaliwa(v->sn, licznik, kNow);
    EXPECT_NEAR(szacunek, now->Paliwo, 0.25) << "the simulated tank now";
    EXPECT_NEAR(szacunek, refuel.levelAfterL - (licznik - refuel.counterL), 0.15);
}
