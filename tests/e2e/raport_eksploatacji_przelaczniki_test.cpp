// The operation report of a simulated truck whose test switches are on, against the emulator:
// the counted event code's list closes with the sum of the pallets in brackets, the AdBlue list
// holds the simulated AdBlue refuels, and a day whose data gap began with the ignition on after
// the last switching off ends its work at that gap.
#include "core/Oglowny.h"
#include "e2e/ReportE2eSupport.h"
#include "e2e/ServerE2eSupport.h"
#include "events/EventyToLocalCache.h"
#include "fleetsim/FleetServer.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/ui/operation/EV_ROgol_StronaPodsumowania.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "server/DostepXML.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>

#include <cmath>
#include <map>

namespace {

constexpr int kDay = 46091; // 2026-03-10, "today" of the emulator and of the queue
constexpr double kSecond = 1.0 / 86400.0;

class RaportPrzelacznikow : public velmo::test::RaportEmulatoraTest
{
protected:
};

// The grid row (from 1) of the summary parameter `rodzaj`; -1 when it is not shown.
int wierszParametru(const EV_RaportOgolny::TRaport &raport, std::int32_t rodzaj)
{
    const auto &r = raport.WierszePodsumowania;
    for (int i = 0; i < r.Liczba; ++i)
        if (r.Rodzaje[size_t(i)] == rodzaj)
            return i + 1;
    return -1;
}

} // namespace

TEST_F(RaportPrzelacznikow, CountedCodeAdBlueAndTheIgnitionGapThroughTheReport)
{
    const int first = kDay - 10, last = kDay - 3;
    fleetsim::FleetModel &fleet = server->fleet();
    int vi = -1;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles())
        if (v.kind == fleetsim::VehicleKind::Truck && vi < 0)
            vi = v.index;
    ASSERT_GE(vi, 0);
    fleet.setTestSwitches(vi, {.countedEvents = true, .ignitionGaps = true});
    const fleetsim::VehicleSpec &v = fleet.vehicles()[std::size_t(vi)];
    std::vector<fleetsim::CountedEventTruth> liczone;
    std::vector<fleetsim::AdBlueTruth> adBlue;
    for (int d = first; d <= last; ++d) {
        const fleetsim::DayTruth &t = fleet.day(vi, d)->truth;
        liczone.insert(liczone.end(), t.countedEvents.begin(), t.countedEvents.end());
        adBlue.insert(adBlue.end(), t.adBlueRefuels.begin(), t.adBlueRefuels.end());
    }
    ASSERT_GE(liczone.size(), 2u);
    ASSERT_FALSE(adBlue.empty());

    TOEV_RaportOgolny w;
    w.UstawPojazd(v.id);
    w.UstawOkres(first, last + 86399 * kSecond);
    w.bWyznacz()->click();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 120000));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
    EV_RaportOgolny::TRaport &raport = w.raport();
    TStronaPodsumowania *strona = w.StronaPodsumowania();
    const auto &lista = raport.ListaPodsumowania.Pozycje();

    // the counted code's row: its events, then "Suma: " with the pallets added up
    int licznik = 0;
    for (int n = 1; n <= 32 && licznik == 0; ++n)
        if (raport.Podsumowanie.KodZdarzenia(n) == fleetsim::kCountedEventCode)
            licznik = n;
    ASSERT_GT(licznik, 0) << "the summary counts the code";
    const int wiersz = wierszParametru(raport, 91 + licznik);
    ASSERT_GT(wiersz, 0);
    strona->ePodsOgClick(wiersz);
    EXPECT_EQ(raport.ListaPodsumowania.RodzajListy, 25);
    ASSERT_EQ(lista.size(), liczone.size() + 1);
    int suma = 0;
    for (std::size_t i = 0; i < liczone.size(); ++i) {
        EXPECT_NEAR(lista[i].Czas, liczone[i].time, 1.5 * kSecond) << i;
        EXPECT_EQ(lista[i].Opis(), QString::fromStdString(liczone[i].text)) << i;
        suma += liczone[i].number;
    }
    EXPECT_EQ(lista.back().Opis(), QStringLiteral("Suma: Rozładunek [%1] palet").arg(suma));

    // "AdBlue ilość tankowań": each simulated AdBlue refuel in litres (no tank size is set)
    const int wierszAdBlue = wierszParametru(raport, 91);
    ASSERT_GT(wierszAdBlue, 0) << "the AdBlue refuels are shown";
    strona->ePodsOgClick(wierszAdBlue);
    EXPECT_EQ(raport.ListaPodsumowania.RodzajListy, 28);
    ASSERT_EQ(lista.size(), adBlue.size());
    for (std::size_t i = 0; i < adBlue.size(); ++i) {
        EXPECT_NEAR(lista[i].Czas, adBlue[i].time, 1.5 * kSecond) << i;
        EXPECT_EQ(lista[i].Rodzaj, 28);
        EXPECT_EQ(lista[i].Opis(), QStringLiteral("+%1.0L").arg(adBlue[i].litres)) << i;
    }

    // "Dzienne": a day whose gap began with the ignition on stops its work at the gap, not at
    // the last switching off before it
    std::map<int, const EV_ROgol_Dzienne::TRekPodsDzien *> dni;
    for (const auto &r : raport.PodsumowaniaDzienne)
        if (r->Rodzaj == EV_ROgol_Dzienne::Dzien)
            dni[r->NumerDnia] = r.get();
    int zLuka = 0;
    for (int d = first; d <= last; ++d) {
        SCOPED_TRACE(d);
        const fleetsim::DayTruth &t = fleet.day(vi, d)->truth;
        if (t.ignitionGap == 0 || fleet.day(vi, d - 1)->truth.night)
            continue;
        ++zLuka;
        ASSERT_TRUE(dni.count(d));
        EXPECT_NEAR(dni.at(d)->PracaStart, t.firstIgnition, 1.5 * kSecond);
        EXPECT_NEAR(dni.at(d)->PracaStop, t.ignitionGap, 1.5 * kSecond);
        EXPECT_GT(t.ignitionGap, t.lastIgnitionOff);
    }
    EXPECT_GT(zLuka, 2);
}
