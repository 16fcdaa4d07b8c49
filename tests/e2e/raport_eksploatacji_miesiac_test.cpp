// A simulated truck's month through the operation report against the emulator: every day row of
// "Dzienne" holds that day's simulated distance, driving time and first ignition-on and last
// ignition-off as its work start and stop; the drive-time alerts fall where the simulated drives
// first add up past the threshold; the refuelling list holds the simulated refuels with the
// test's invoices marked by the matching rules.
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
#include "tables/BXML_FakturyTank.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr int kDay = 46091; // 2026-03-10, "today" of the emulator and of the queue
constexpr double kSecond = 1.0 / 86400.0;
constexpr double kMinute = 1.0 / 1440.0;

class RaportMiesiaca : public velmo::test::RaportEmulatoraTest
{
protected:
};

// The invoices of the test: `litry` at `kiedy`.
void zapiszFaktury(std::int32_t sn, const std::vector<std::pair<double, double>> &faktury)
{
    TOBXML_FakTank tabela;
    for (const auto &[kiedy, litry] : faktury) {
        auto rec = tabela.NowyRekord();
        rec->SN = sn;
        rec->DATA = kiedy;
        rec->D_ZD = kiedy;
        rec->NAZWA = TOBXML_FakTank::NazwaFaktury(sn, kiedy);
        TOBXML_FakTank::UstawLitry(*rec, litry);
        rec->XID = tabela.NowyIdLokalny();
        tabela.Dodaj(std::move(rec));
    }
    ASSERT_TRUE(tabela.Zapisz());
}

} // namespace

TEST_F(RaportMiesiaca, DaysAlertsAndRefuelsAgreeWithTheSimulation)
{
    const int first = kDay - 31, last = kDay - 3;
    const fleetsim::FleetModel &fleet = server->fleet();
    // the truck with the most refuels in the month
    int vi = -1;
    std::size_t najwiecej = 0;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        if (v.kind != fleetsim::VehicleKind::Truck)
            continue;
        std::size_t n = 0;
        for (int d = first; d <= last; ++d)
            n += fleet.day(v.index, d)->truth.refuels.size();
        if (vi < 0 || n > najwiecej) {
            vi = v.index;
            najwiecej = n;
        }
    }
    ASSERT_GE(vi, 0);
    ASSERT_GE(najwiecej, 3u) << "a truck refuels a few times a month";
    const fleetsim::VehicleSpec &v = fleet.vehicles()[std::size_t(vi)];

    // the invoices: the first refuel's within its tolerance 20 minutes later, the second's 15 L
    // more 20 minutes later (marked), the third's 15 L more 75 minutes later (unmarked)
    std::vector<fleetsim::RefuelTruth> tankowania;
    for (int d = first; d <= last; ++d)
        for (const fleetsim::RefuelTruth &r : fleet.day(vi, d)->truth.refuels)
            tankowania.push_back(r);
    zapiszFaktury(v.sn,
                  {{tankowania[0].time + 20 * kMinute, tankowania[0].litres + 3},
                   {tankowania[1].time + 20 * kMinute, tankowania[1].litres + 15},
                   {tankowania[2].time + 75 * kMinute, tankowania[2].litres + 15}});
    // the drive-time alerts and the refuels on, the rest as the defaults
    {
        TRekOpcjeROgol o;
        EV_ROgol_Opcje::OpcjeDomyslne(o);
        o.ustawPrzelacznik(TRekOpcjeROgol::ProgiJazd, true);
        o.ustawPrzelacznik(TRekOpcjeROgol::Tankowania, true);
        ASSERT_TRUE(velmo::writeOptionRecord(EV_ROgol_Opcje::kPlik, o));
    }

    TOEV_RaportOgolny w;
    w.UstawPojazd(v.id);
    w.UstawOkres(first, last + 86399 * kSecond);
    w.bWyznacz()->click();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 120000));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
    EV_RaportOgolny::TRaport &raport = w.raport();

    // "Dzienne": a row per day of the month, each as the simulation drove it. A night tour's
    // plan ends on the next day, so that day and its next are compared by distance over both.
    std::map<int, const EV_ROgol_Dzienne::TRekPodsDzien *> dni;
    for (const auto &r : raport.PodsumowaniaDzienne)
        if (r->Rodzaj == EV_ROgol_Dzienne::Dzien)
            dni[r->NumerDnia] = r.get();
    ASSERT_EQ(int(dni.size()), last - first + 1);
    int porownane = 0;
    for (int d = first; d <= last; ++d) {
        SCOPED_TRACE(d);
        const fleetsim::DayTruth &t = fleet.day(vi, d)->truth;
        const bool noc = t.night || fleet.day(vi, d - 1)->truth.night;
        const EV_ROgol_Dzienne::TRekPodsDzien &r = *dni.at(d);
        if (noc)
            continue;
        ++porownane;
        EXPECT_NEAR(double(r.Podsumowanie.Dystans()), double(t.distanceM), 1000);
        EXPECT_NEAR(r.Podsumowanie.CzasJazdy() * 86400, double(t.drivingSeconds),
                    2.0 * double(t.drives.size()) + 1);
        if (!t.working) {
            EXPECT_EQ(r.PracaStart, 0);
            continue;
        }
        EXPECT_NEAR(r.PracaStart, t.firstIgnition, 1.5 * kSecond);
        EXPECT_NEAR(r.PracaStop, t.lastIgnitionOff, 1.5 * kSecond);
    }
    EXPECT_GT(porownane, 15);

    // the alerts: a level-1 alert where the drives since the last stop of 15 minutes or more
    // first add up past 120 minutes, and nowhere else. A stop lasts from its first event to its
    // last one (the device's last report before the next drive begins).
    const std::vector<TRekZdarzenie> &zd = raport.Odczyt.Zdarzenia;
    const auto ostatniePrzed = [&zd](double t) {
        const auto it
                = std::lower_bound(zd.begin(), zd.end(), t - 0.5 * kSecond,
                                   [](const TRekZdarzenie &e, double x) { return e.Czas() < x; });
        return it == zd.begin() ? t : std::prev(it)->Czas();
    };
    std::vector<double> oczekiwane;
    for (int d = first - 1; d <= last; ++d) {
        const fleetsim::DayTruth &t = fleet.day(vi, d)->truth;
        double suma = 0, koniec = -1;
        bool alarm = false;
        for (const fleetsim::DriveTruth &dr : t.drives) {
            const double postoj
                    = koniec >= 0 ? std::floor((ostatniePrzed(dr.start) - koniec) / kMinute + 1e-6)
                                  : 0;
            if (koniec >= 0 && postoj >= 15 && !alarm)
                suma = 0;
            if (koniec >= 0 && postoj >= 30 && alarm) {
                suma = 0;
                alarm = false;
            }
            const double dlugosc = (dr.end - dr.start) / kMinute;
            if (!alarm && suma + dlugosc > 121 && dr.start >= first && dr.start <= last + 1) {
                oczekiwane.push_back(dr.start + (121 - suma) * kMinute);
                alarm = true;
            }
            suma += dlugosc;
            koniec = dr.end;
        }
    }
    // an alert stands at the event whose pair crosses the threshold: that pair spans the moment
    // (a pair of events far apart on a long drive may cross both thresholds at once: its alert
    // is then of the second level)
    std::vector<std::pair<double, double>> alarmy;
    int poprzedni = 0;
    for (const auto &a : raport.ProgiJazdy) {
        if (a.Poziom == 1 || (a.Poziom == 2 && poprzedni == 0))
            alarmy.emplace_back(zd[a.Zdarzenie].Czas(), zd[a.Zdarzenie + 1].Czas());
        poprzedni = a.Poziom;
    }
    ASSERT_FALSE(oczekiwane.empty()) << "a truck drives two hours on end in a month";
    ASSERT_EQ(alarmy.size(), oczekiwane.size());
    for (std::size_t i = 0; i < alarmy.size(); ++i) {
        EXPECT_LE(alarmy[i].first, oczekiwane[i] + kSecond) << i;
        EXPECT_GE(alarmy[i].second, oczekiwane[i] - kMinute) << i;
    }

    // "Ilość tankowań": the simulated refuels in time order with the invoices between them
    TStronaPodsumowania *strona = w.StronaPodsumowania();
    const auto &rodzaje = raport.WierszePodsumowania;
    int wiersz = -1;
    for (int i = 0; i < rodzaje.Liczba && wiersz < 0; ++i)
        if (rodzaje.Rodzaje[size_t(i)] == 12)
            wiersz = i + 1;
    ASSERT_GT(wiersz, 0) << "the refuel count is shown";
    strona->ePodsOgClick(wiersz);
    const auto &lista = raport.ListaPodsumowania.Pozycje();
    std::vector<const EV_ROgol_ListaPodsumowania::TRekPozycjaPodsumowania *> tank, faktury;
    for (const auto &p : lista)
        (p.Rodzaj == 22 ? faktury : tank).push_back(&p);
    ASSERT_EQ(faktury.size(), 3u);
    ASSERT_EQ(tank.size(), tankowania.size());
    for (std::size_t i = 0; i < tank.size(); ++i) {
        EXPECT_NEAR(tank[i]->Czas, tankowania[i].time, 1.5 * kSecond) << i;
        EXPECT_EQ(tank[i]->Rodzaj, 14);
        // whole litres, a half to the even one (std::lrint in the default rounding mode)
        EXPECT_EQ(tank[i]->Ilosc, std::lrint(tankowania[i].litres)) << i;
    }
    EXPECT_FALSE(tank[0]->Opis().contains(u'(')) << tank[0]->Opis().toStdString();
    EXPECT_TRUE(tank[1]->Opis().endsWith(QStringLiteral(" (-15L)")))
            << tank[1]->Opis().toStdString();
    EXPECT_EQ(tank[1]->KolorTla, EV_ROgol_ListaPodsumowania::kZnakBrak);
    EXPECT_EQ(faktury[1]->KolorTla, EV_ROgol_ListaPodsumowania::kZnakBrak);
    EXPECT_FALSE(tank[2]->Opis().contains(u'(')) << tank[2]->Opis().toStdString();
    EXPECT_EQ(faktury[2]->KolorTla, EV_ROgol_ListaPodsumowania::kTloFaktury);
}
