// The eco-driving report's fuel panel on a simulated month: the shown vehicle's refuelling table
// lists the refuellings of the simulation's truth, with their times and litres, and its step
// chart has a step per refuelling.
#include "core/RoboczeDaty.h"
#include "e2e/ReportE2eSupport.h"
#include "ecodriving/eco/PanelPaliwaEco.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "events/CacheDanychB.h"
#include "fleetsim/Simulation.h"
#include "support/RecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

constexpr int kPierwszyDzienPaliwa = 46054, kOstatniDzienPaliwa = 46081; // February 2026

class PanelPaliwaE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        if (HasFatalFailure())
            return;
        // the vehicles as the emulator lists them: the day their devices started (sums of days
        // before it are not the vehicle's) and their fuel norms
        std::vector<velmo::TDanePojazdu> pojazdy;
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
            velmo::TDanePojazdu p;
            p.Id = v.id;
            p.SN = v.sn;
            p.Nazwa = QString::fromStdString(v.name);
            p.KSY12 = int(std::lround(v.litresPer100km * 10)) & 0xFFFF;
            p.KSY34 = fleetsim::FleetModel::kStartDay;
            pojazdy.push_back(p);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(pojazdy));
        nazwy = std::make_unique<TOCacheDanychB>();
        OCacheDanychB = nazwy.get();
        dane.CacheDanych = nazwy.get();
        dane.Krok = [] {};
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            dane.WyborPojazdow.push_back(v.id);
    }
    void TearDown() override
    {
        dane.Wiersze.clear();
        OCacheDanychB = nullptr;
        nazwy.reset();
        RaportEmulatoraTest::TearDown();
    }

    std::unique_ptr<TOCacheDanychB> nazwy;
    TRaportEcoDriving3Dane dane;
};

} // namespace

TEST_F(PanelPaliwaE2e, RefuellingTableOfTheMonthListsTheSimulatedRefuellings)
{
    // "Wyznacz" in vehicle mode and the callback, as the window does them
    dane.OdbudujWiersze();
    const TZadanieSumEco z
            = dane.ZadanieSum(kPierwszyDzienPaliwa, kOstatniDzienPaliwa, false, false);
    bool gotowe = false;
    queue->DodajZadanieSum(z.Calkowite, z.Grupowe, z.Pojazdy, z.DzienOd, z.DzienDo, 0, 0, 0,
                           false, [&] { gotowe = true; }, z.Opis, z.Kolejka);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return gotowe; }, 300000));
    dane.PoPobraniuSum(TUstawieniaPrzebieguEco{}, OcenaEco::TUstawieniaOceny{});
    ASSERT_FALSE(dane.Sekcje.empty());

    int sprawdzone = 0;
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
        SCOPED_TRACE(v.name);
        TRekWybPojazd *r = nullptr;
        for (const auto &w : dane.Wiersze)
            if (w->SN == v.sn)
                r = w.get();
        ASSERT_NE(r, nullptr);
        // the truth's refuellings of the month, the first four of each day as a day's sum keeps
        std::vector<fleetsim::RefuelTruth> prawda;
        for (int d = kPierwszyDzienPaliwa; d <= kOstatniDzienPaliwa; ++d) {
            const auto &t = truth(v.index, d).refuels;
            prawda.insert(prawda.end(), t.begin(), t.begin() + std::min<std::ptrdiff_t>(4, std::ssize(t)));
        }
        if (r->ProcentDanych < 71 || prawda.empty())
            continue;
        dane.PokazPojazd(r);
        ASSERT_TRUE(dane.PanelPaliwa.Utworzony);
        const std::vector<TWpisTankowania> &lista = r->Podsumowanie.TankowaniaDni;
        ASSERT_EQ(lista.size(), prawda.size());

        // the panel painted again on a recording device: one table row per refuelling
        velmo::test::RecordingPaintDevice rec({650, 4000});
        {
            TPanelPaliwaEco panel = dane.PanelPaliwa;
            QPainter p(&rec);
            PanelPaliwaEco::RysujPanelPaliwa(p, panel, *r, PanelPaliwaEco::UstawieniaPaliwa(dane));
        }
        for (std::size_t i = 0; i < prawda.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(lista[i].Czas, prawda[i].time, 2.0 / 1440);
            const double gora = 130 + 24 + 20 * double(i) + 1;
            QString data, litry, numer;
            for (const velmo::test::DrawOp &op : rec.of(velmo::test::DrawOp::Text)) {
                if (std::abs(op.top - gora) > 0.5)
                    continue;
                if (op.baseline.x() == 10)
                    numer = op.text;
                if (op.baseline.x() == 35)
                    data = op.text;
                if (op.baseline.x() == 470)
                    litry = op.text;
            }
            EXPECT_EQ(numer, QString::number(i + 1) + QLatin1Char('.'));
            EXPECT_EQ(data, QString::fromLatin1(Robocze::DataCzasTekstMin(lista[i].Czas)));
            EXPECT_NEAR(litry.toDouble(), prawda[i].litres, 0.051) << litry.toStdString();
        }
        // the step chart: a step for every interval, its first point at 1 and its last at n + 1
        const TSeriaEco &kroki = dane.PanelPaliwa.Wykres.Serie[0];
        ASSERT_EQ(kroki.size(), 2 * prawda.size());
        EXPECT_EQ(kroki.front().X, 1);
        EXPECT_EQ(kroki.back().X, double(prawda.size() + 1));
        ++sprawdzone;
    }
    EXPECT_GE(sprawdzone, 2) << "the fleet's vehicles refuel in a month";
}
