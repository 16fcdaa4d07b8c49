// The eco-driving report against the emulator: ten simulated vehicles over a past calendar month,
// the daily sums downloaded through the queue in the mode requested, the run, its values against
// the simulation's truth, the ranking of calm before aggressive drivers, a second run for the
// next month reading the first run's scores from the memory, and the driver mode: a truck's two
// drivers each with the values of his own turns at the wheel, the relief driver with his two
// trucks; and the details page's sections.
#include "core/RoboczeDaty.h"
#include "e2e/ReportE2eSupport.h"
#include "ecodriving/eco/AnalizaPojazduEco.h"
#include "ecodriving/eco/EV_EcoDriv3_OpcjeLogika.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "events/CacheDanychB.h"
#include "fleetsim/Simulation.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <array>
#include <map>
#include <numeric>

namespace {

constexpr int kLuty = 46054, kKoniecLutego = 46081; // February 2026 (28 days)
// The vehicle whose device is silent on February's first 11 days: 17 of 28 days with data.
constexpr int kCichy = 9, kCicheDni = 11;

// The ten values the pass must give a vehicle, or a driver on one vehicle, from the simulation's
// truth of the intervals it covers, with the driving spans and the distance of the summary the
// pass reads (both spans checked against the truth too); index 0 unused.
std::array<double, 11> valuesOfTruth(const fleetsim::EcoTruth &t, const fleetsim::VehicleSpec &v,
                                     const TRekEV_PodsumowanieOgolne &summary, bool truck,
                                     const TOEV_EcoDriv3_OpcjeLogika &opcje)
{
    constexpr double brak = TParametrEco::kBrak;
    std::array<double, 11> expected;
    expected.fill(brak);
    // the driving seconds the pass divides by: whole minutes of driving less the standing
    // time with the ignition on, as the pass takes them from the summary's two spans, both
    // checked against the truth (spans in days summed over events: 1e-6 days, 0.09 s, covers
    // their floating-point rounding; it cannot move a whole minute but at a boundary)
    const double jazda = summary.CzasJazdy(), postoj = summary.CzasPostojuNaZaplonie();
    EXPECT_NEAR(jazda, t.drivingDays, 1e-6);
    if (v.kind != fleetsim::VehicleKind::Car) {
        EXPECT_NEAR(postoj, t.ignitionDays - t.drivingDays, 1e-6);
    }
    const double S = 60.0 * double(Robocze::RoznicaMinut(jazda > postoj ? jazda - postoj : jazda));
    if (!(S > 0)) {
        ADD_FAILURE() << "no driving";
        return expected;
    }
    // (the distance: the summary's, equal to the truth's above but on the truck whose
    // odometer restarts)
    const double D = double(summary.Dystans());
    // 1: the fuel counter's litres per 100 km (no invoices asked for) against the norm
    // KSY12 / 10, scored between 2 and 50 l/100 km only
    {
        const double zuzycie = t.fuelUsedL * 100.0 / (D / 1000.0);
        const double norma = double(std::lround(v.litresPer100km * 10) & 0xFFFF) / 10.0;
        if (norma > 0 && zuzycie > 2 && zuzycie < 50)
            expected[1] = zuzycie * 100.0 / norma;
    }
    // 2: the foot brake's whole minutes against the braking seconds
    if (v.footBrake) {
        const double hamulec = 60.0 * double(Robocze::RoznicaMinut(t.footBrakeDays));
        expected[2] = t.brakingSeconds > 0 ? hamulec * 100.0 / double(t.brakingSeconds) : 100.0;
    }
    // 3: the share without accelerating or braking
    expected[3] = 100.0 - double(t.accelerationSeconds + t.brakingSeconds) * 100.0 / S;
    // 4: the throttle floored, short and long presses (over half the drive: no score)
    if (v.throttle) {
        const double x = double(t.throttleShortSeconds + t.throttleLongSeconds) * 100.0 / S;
        expected[4] = x > 50 ? brak : x;
    }
    // 5: the seconds above byte 0 and above the limit, by the dialog's weights of the
    // vehicle's kind (those of the highest band first), the integer division of the pass
    std::int64_t w1 = (truck ? opcje.WagaCiezMaxV() : opcje.WagaOsobMaxV()).toInt();
    std::int64_t w2 = (truck ? opcje.WagaCiezPrzedost() : opcje.WagaOsobPrzedost()).toInt();
    if (w1 + w2 == 0)
        w1 = 100;
    const std::int64_t h = (w2 * t.bandSeconds[2] + w1 * t.bandSeconds[3]) / (w1 + w2);
    expected[5] = double(h) * 100.0 / S;
    // 6: the highest speed against the vehicle's limit (byte 1 of KSY32)
    const int limit = fleetsim::FleetModel::limits(v).maxKmh;
    expected[6] = t.maxSpeedKmh * 100.0 / limit;
    // 7 and 8: engine-speed class 3, and classes 4 and 5 by the same weights, against classes 1
    // to 5
    const std::int64_t T = std::accumulate(t.rpmClassSeconds.begin() + 1, t.rpmClassSeconds.end(),
                                           std::int64_t(0));
    if (T > 0) {
        expected[7] = double(t.rpmClassSeconds[3]) * 100.0 / double(T);
        expected[8] = double((w2 * t.rpmClassSeconds[4] + w1 * t.rpmClassSeconds[5]) / (w1 + w2))
                      * 100.0 / double(T);
    }
    // 9: idle minutes against the whole driving minutes
    expected[9] = double(Robocze::RoznicaMinut(t.idleDays)) * 100.0
                  / double(Robocze::RoznicaMinut(t.drivingDays));
    // 10: the distance with the cruise control on against the whole distance (a zero counts)
    if (v.cruise && double(t.cruiseDistanceM) <= D)
        expected[10] = double(t.cruiseDistanceM) * 100.0 / D;
    return expected;
}

class RaportEcoE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 10; }

    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        if (HasFatalFailure())
            return;
        fleetsim::TestSwitches silent;
        for (int d = kLuty; d < kLuty + kCicheDni; ++d)
            silent.silentDays.push_back(d);
        server->fleet().setTestSwitches(kCichy, silent);
        // the signal table as the polling thread fills it after the login: every vehicle's
        // definitions from the server, which name the eco-driving inputs the pass looks up
        std::vector<std::pair<std::int32_t, QByteArray>> answers;
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
            QByteArray text;
            ASSERT_TRUE(dx.PobierzDefinicjeSygnalow(v.sn, text)) << v.name;
            answers.emplace_back(v.sn, text);
        }
        auto signals = std::make_shared<TOBXML_SygnalyPoj>();
        signals->ZastapZOdpowiedzi(answers, true);
        glowny::TabelaSygnalowPoj = signals;
        // the vehicle list's settings as the emulator sends them
        std::vector<velmo::TDanePojazdu> vehicles;
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
            velmo::TDanePojazdu d;
            d.Id = v.id;
            d.SN = v.sn;
            d.Nazwa = QString::fromStdString(v.name);
            d.TP1 = v.kind == fleetsim::VehicleKind::Truck ? 12 : 11;
            d.KSY12 = int(std::lround(v.litresPer100km * 10)) & 0xFFFF;
            const int limit = fleetsim::FleetModel::limits(v).maxKmh;
            d.KSY7 = 50;
            d.KSY32 = (limit * 4 / 5) | (limit << 8);
            d.KSY34 = fleetsim::FleetModel::kStartDay;
            vehicles.push_back(d);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(vehicles));
        names = std::make_unique<TOCacheDanychB>();
        OCacheDanychB = names.get();
        opcje = std::make_unique<TOEV_EcoDriv3_OpcjeLogika>();
        dane.CacheDanych = names.get();
        dane.Krok = [] {};
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            dane.WyborPojazdow.push_back(v.id);
    }
    void TearDown() override
    {
        dane.Wiersze.clear();
        opcje.reset();
        OCacheDanychB = nullptr;
        names.reset();
        glowny::TabelaSygnalowPoj.reset();
        RaportEmulatoraTest::TearDown();
    }

    // "Wyznacz" and the callback, as the window does them, with the "Domyślny" templates.
    void run(int first, int last, bool drivers)
    {
        dane.OdbudujWiersze();
        const TZadanieSumEco z = dane.ZadanieSum(first, last, drivers, false);
        bool done = false;
        queue->DodajZadanieSum(z.Calkowite, z.Grupowe, z.Pojazdy, z.DzienOd, z.DzienDo, 0, 0, 0,
                               false, [&] { done = true; }, z.Opis, z.Kolejka);
        ASSERT_TRUE(velmo::test::waitPumping([&] { return done; }, 300000));
        OcenaEco::TUstawieniaOceny u;
        u.Minimum = opcje->MinimalnaLiczba();
        u.Trojki = [this](int a, bool truck) { return opcje->ParametryPojazdu(a, truck); };
        dane.UstawPamiecOcen(u);
        TUstawieniaPrzebieguEco p;
        p.WagaOsob1 = opcje->WagaOsobMaxV();
        p.WagaOsob2 = opcje->WagaOsobPrzedost();
        p.WagaCiez1 = opcje->WagaCiezMaxV();
        p.WagaCiez2 = opcje->WagaCiezPrzedost();
        dane.PoPobraniuSum(p, u);
    }
    const TRekWybPojazd *row(std::int32_t sn) const
    {
        for (const auto &w : dane.Wiersze)
            if (w->SN == sn)
                return w.get();
        return nullptr;
    }

    std::unique_ptr<TOCacheDanychB> names;
    std::unique_ptr<TOEV_EcoDriv3_OpcjeLogika> opcje;
    TRaportEcoDriving3Dane dane;
};

} // namespace

TEST_F(RaportEcoE2e, AMonthOfTenVehiclesAgainstTheSimulationsTruth)
{
    // the three driving styles in turn over the vehicles' drivers
    const fleetsim::DrivingStyle styles[] = {fleetsim::DrivingStyle::Calm,
                                             fleetsim::DrivingStyle::Normal,
                                             fleetsim::DrivingStyle::Aggressive};
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
        for (const fleetsim::DriverSpec &d : v.drivers)
            server->fleet().setDrivingStyle(d.id, styles[v.index % 3]);
    run(kLuty, kKoniecLutego, false);
    int checked = 0, withInputs = 0;
    ASSERT_EQ(dane.Wiersze.size(), 10u);
    std::map<fleetsim::DrivingStyle, std::vector<int>> places;
    const fleetsim::FleetModel &fleet = server->fleet();
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        SCOPED_TRACE(v.name);
        const TRekWybPojazd *r = row(v.sn);
        ASSERT_NE(r, nullptr);
        const fleetsim::EcoTruth t = fleet.ecoTruth(v.index, kLuty, kKoniecLutego);
        if (v.index == kCichy) {
            // 17 of 28 days with data: listed with ";0;0" and not ranked
            EXPECT_NEAR(r->ProcentDanych, 100.0 * (28 - kCicheDni) / 28, 1.0);
            EXPECT_LT(r->Ocena, 0);
            EXPECT_EQ(r->Miejsce, 0);
            const QString prefix = r->Nazwa + u';' + QString::number(r->ProcentDanych) + u'%';
            EXPECT_TRUE(dane.LinieListy.contains(prefix + QStringLiteral(";0;0")))
                    << dane.LinieListy.join(u'|').toStdString();
            continue;
        }
        if (r->ProcentDanych <= 70 || r->Podsumowanie.Dystans() < 1000) {
            EXPECT_LT(r->Ocena, 0) << r->ProcentDanych << " " << r->Podsumowanie.Dystans();
            continue;
        }
        // (the truth's distance of the truck whose odometer restarts is the counter's raw step)
        if (t.distanceM >= 0) {
            EXPECT_EQ(r->Podsumowanie.Dystans(), t.distanceM);
        }
        const std::array<double, 11> expected
                = valuesOfTruth(t, v, r->Podsumowanie, r->TP1 == 12, *opcje);
        constexpr double brak = TParametrEco::kBrak;
        // the named inputs found: parameters 2, 4 and 10 have values
        if (expected[2] != brak && expected[4] != brak && expected[10] != brak)
            ++withInputs;
        // points by the "Domyślny" triples of the vehicle's road share
        const auto triples = opcje->ParametryPojazdu(r->UdzialDrogowy, r->TP1 == 12);
        for (int k = 1; k <= 10; ++k) {
            SCOPED_TRACE(k);
            const TParametrEco &p = r->Parametr(k);
            if (expected[std::size_t(k)] == brak) {
                EXPECT_EQ(p.Wartosc, brak);
                continue;
            }
            EXPECT_NEAR(p.Wartosc, expected[std::size_t(k)], 1e-9);
            EXPECT_EQ(p.Punkty, OcenaEco::OcenaParametru(triples[std::size_t(k - 1)], p.Wartosc));
        }
        ++checked;
        if (r->Ocena >= 0 && !v.drivers.empty())
            places[fleet.drivingStyle(v.drivers.front().id)].push_back(r->Miejsce);
    }
    EXPECT_GE(checked, 6);
    EXPECT_GE(withInputs, 4) << "the trucks and vans have all four inputs";
    // the calm drivers' vehicles rank above the aggressive ones (on average: the vehicles differ
    // in kind and templates)
    ASSERT_FALSE(places[fleetsim::DrivingStyle::Calm].empty());
    ASSERT_FALSE(places[fleetsim::DrivingStyle::Aggressive].empty());
    auto mean = [](const std::vector<int> &p) {
        return std::accumulate(p.begin(), p.end(), 0.0) / double(p.size());
    };
    EXPECT_LT(mean(places[fleetsim::DrivingStyle::Calm]),
              mean(places[fleetsim::DrivingStyle::Aggressive]));

    // the next month's run reads February's scores from the memory
    std::map<std::int32_t, double> february;
    for (const auto &w : dane.Wiersze)
        february[w->SN] = w->Ocena;
    run(kKoniecLutego + 1, kKoniecLutego + 9, false);
    for (const auto &w : dane.Wiersze) {
        if (february[w->SN] >= 0) {
            EXPECT_NEAR(w->PoprzedniaOcena, february[w->SN], 0.0005) << w->Nazwa.toStdString();
        }
    }
}

TEST_F(RaportEcoE2e, DriverModeGivesDriverRowsWithTheirVehicles)
{
    fleetsim::FleetModel &fleet = server->fleet();
    // a truck's crew of a calm driver and an aggressive co-driver, who take turns at the wheel
    ASSERT_GE(fleet.crewTruck(), 0) << "the fleet has a truck with two drivers";
    const fleetsim::VehicleSpec *crew = &fleet.vehicles()[std::size_t(fleet.crewTruck())];
    const std::int32_t driver = crew->drivers[0].id, coDriver = crew->drivers[1].id;
    fleet.setDrivingStyle(driver, fleetsim::DrivingStyle::Calm);
    fleet.setDrivingStyle(coDriver, fleetsim::DrivingStyle::Aggressive);
    ASSERT_GE(fleet.reliefDriverTruck(), 0);
    const std::int32_t relief
            = fleet.vehicles()[std::size_t(fleet.reliefDriverTruck())].drivers[0].id;

    run(kLuty, kKoniecLutego, true);
    ASSERT_FALSE(dane.Wiersze.empty());
    bool twoVehicles = false;
    for (const auto &w : dane.Wiersze) {
        EXPECT_EQ(w->IdPojazdu, -1);
        EXPECT_EQ(w->TP1, 12);
        EXPECT_GT(w->KluczKierowcy, 0);
        twoVehicles = twoVehicles || w->PojazdyKierowcy.size() == 2;
    }
    EXPECT_TRUE(twoVehicles) << "the relief driver drove two trucks";
    EXPECT_EQ(dane.NazwaGrupy, "kierowców");

    // a driver's row: each of his vehicles with the values of his own intervals' truth there,
    // the row with their means weighted by whole kilometres
    const auto rowOf = [&](std::int32_t key) -> const TRekWybPojazd * {
        for (const auto &w : dane.Wiersze)
            if (w->KluczKierowcy == key)
                return w.get();
        return nullptr;
    };
    constexpr double brak = TParametrEco::kBrak;
    const auto expectRowOfTruth = [&](std::int32_t key, std::size_t vehicles) {
        SCOPED_TRACE(key);
        const TRekWybPojazd *w = rowOf(key);
        ASSERT_NE(w, nullptr) << "the driver has a row of his own";
        ASSERT_EQ(w->PojazdyKierowcy.size(), vehicles);
        std::array<double, 11> km{}, weighted{};
        for (const auto &p : w->PojazdyKierowcy) {
            const fleetsim::VehicleSpec *v = fleet.bySn(p->SN);
            ASSERT_NE(v, nullptr);
            SCOPED_TRACE(v->name);
            const fleetsim::EcoTruth t
                    = fleet.ecoTruthOfDriver(key, kLuty, kKoniecLutego, v->index);
            ASSERT_GT(p->ProcentDanych, 70);
            ASSERT_GE(p->Podsumowanie.Dystans(), 1000);
            if (t.distanceM >= 0) {
                EXPECT_EQ(p->Podsumowanie.Dystans(), t.distanceM);
            }
            const std::array<double, 11> expected
                    = valuesOfTruth(t, *v, p->Podsumowanie, p->TP1 == 12, *opcje);
            const double f = double(p->Podsumowanie.Dystans() / 1000);
            for (int k = 1; k <= 10; ++k) {
                const double x = expected[std::size_t(k)];
                EXPECT_NEAR(p->Parametr(k).Wartosc, x, 1e-9) << k;
                if (x != brak) {
                    km[std::size_t(k)] += f;
                    weighted[std::size_t(k)] += f * x;
                }
            }
        }
        for (int k = 1; k <= 10; ++k) {
            const double x
                    = km[std::size_t(k)] > 0 ? weighted[std::size_t(k)] / km[std::size_t(k)] : brak;
            EXPECT_NEAR(w->Parametr(k).Wartosc, x, 1e-9) << k;
        }
    };
    expectRowOfTruth(driver, 1);
    expectRowOfTruth(coDriver, 1);
    expectRowOfTruth(relief, 2);
    // the crew's two rows differ as their styles do
    const TRekWybPojazd *calm = rowOf(driver), *aggressive = rowOf(coDriver);
    ASSERT_TRUE(calm && aggressive);
    EXPECT_GT(calm->Parametr(3).Wartosc, aggressive->Parametr(3).Wartosc)
            << "less accelerating and braking";
    if (calm->Ocena >= 0 && aggressive->Ocena >= 0) {
        EXPECT_LT(calm->Miejsce, aggressive->Miejsce);
    }
}

// The details page's sections on the simulated month: every analysed parameter's bars are the
// rows with a value, best first, and the group value of parameter 3 is the share of the distance
// driven without accelerating or braking, from the simulation's seconds and distances.
TEST_F(RaportEcoE2e, SectionsOfTheMonthAgainstTheSimulation)
{
    run(kLuty, kKoniecLutego, false);
    const fleetsim::FleetModel &fleet = server->fleet();
    ASSERT_EQ(dane.Sekcje.size(), 10u);
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const TSekcjaParametru &s = dane.SekcjaParametru(k);
        std::vector<const TRekWybPojazd *> withValue;
        for (const auto &w : dane.Wiersze)
            if (w->Parametr(k).Wartosc != TParametrEco::kBrak)
                withValue.push_back(w.get());
        ASSERT_EQ(s.Pojazdy.size(), withValue.size());
        ASSERT_EQ(s.Histogram.Serie[0].size(), withValue.size());
        for (const TRekWybPojazd *r : withValue)
            EXPECT_NE(std::find(s.Pojazdy.begin(), s.Pojazdy.end(), r), s.Pojazdy.end());
        const bool lower = OcenaEco::MniejszaLepsza(k);
        for (std::size_t i = 0; i < s.Pojazdy.size(); ++i) {
            const double v = s.Pojazdy[i]->Parametr(k).Wartosc;
            EXPECT_EQ(s.Histogram.Serie[0][i].Y, v);
            EXPECT_EQ(s.Histogram.Serie[0][i].Kolor, s.Pojazdy[i]->KolorParametru[std::size_t(k - 1)]);
            if (i > 0) {
                const double before = s.Pojazdy[i - 1]->Parametr(k).Wartosc;
                EXPECT_TRUE(lower ? before <= v : before >= v) << i << ": " << before << " " << v;
            }
        }
        EXPECT_GE(s.Max, s.Min);
    }

    // parameter 3: 100 x (distance - acceleration and braking distances) / distance over the
    // group, the two distances being the distance's shares of the simulated seconds
    double distance = 0, accelerationAndBraking = 0;
    int counted = 0;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        const TRekWybPojazd *r = row(v.sn);
        ASSERT_NE(r, nullptr);
        if (r->ProcentDanych <= 70 || r->Parametr(3).Wartosc == TParametrEco::kBrak)
            continue;
        const fleetsim::EcoTruth t = fleet.ecoTruth(v.index, kLuty, kKoniecLutego);
        const double D = t.distanceM >= 0 ? double(t.distanceM) : double(r->Podsumowanie.Dystans());
        const double jazda = r->Podsumowanie.CzasJazdy(), postoj = r->Podsumowanie.CzasPostojuNaZaplonie();
        const double S = 60.0 * double(Robocze::RoznicaMinut(jazda > postoj ? jazda - postoj : jazda));
        ASSERT_GT(S, 0);
        distance += D;
        accelerationAndBraking += D * double(t.accelerationSeconds + t.brakingSeconds) / S;
        ++counted;
    }
    ASSERT_GE(counted, 6);
    const TSekcjaParametru &s3 = dane.SekcjaParametru(3);
    EXPECT_NEAR(s3.Srednia, 100.0 * (distance - accelerationAndBraking) / distance, 1e-9);
    // the ratio of the sums, not the mean of the rows' values (they differ on this fleet)
    double mean = 0;
    for (const TRekWybPojazd *r : s3.Pojazdy)
        mean += r->Parametr(3).Wartosc / double(s3.Pojazdy.size());
    EXPECT_GT(std::abs(mean - s3.Srednia), 1e-6);
}

// The analysis page on the simulated month: a click on a bar shows that bar's row, highlighted in
// every section where it has a value; the vehicle with data on 17 of its 28 days (60 %) shows the
// two messages in every section.
TEST_F(RaportEcoE2e, AnalysisPageOfTheMonth)
{
    run(kLuty, kKoniecLutego, false);
    ASSERT_EQ(dane.Sekcje.size(), 10u);
    TSekcjaParametru &s4 = dane.SekcjaParametru(4);
    ASSERT_GE(s4.Pojazdy.size(), 2u);
    const int last = int(s4.Pojazdy.size()) - 1;
    TRekWybPojazd *clicked = s4.Pojazdy[std::size_t(last)];
    dane.KlikniecieSlupka(&s4, last);
    ASSERT_EQ(dane.PokazanyPojazd, clicked);
    EXPECT_EQ(AnalizaPojazduEco::TekstNaglowka(*clicked).left(clicked->Nazwa.size()), clicked->Nazwa);
    int inked = 0;
    for (int y = 0; y < dane.ObrazNaglowka.height(); ++y)
        for (int x = 0; x < dane.ObrazNaglowka.width(); ++x)
            inked += dane.ObrazNaglowka.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(inked, 100) << "the heading carries the row's text";
    int highlighted = 0;
    for (const auto &s : dane.Sekcje) {
        SCOPED_TRACE(s->IdParametru);
        const auto at = std::find(s->Pojazdy.begin(), s->Pojazdy.end(), clicked);
        if (at == s->Pojazdy.end()) {
            EXPECT_TRUE(s->Histogram.Serie[3].empty());
            continue;
        }
        const int k = int(at - s->Pojazdy.begin());
        EXPECT_EQ(s->Wyrozniony, k);
        ASSERT_EQ(s->Histogram.Serie[3].size(), 1u);
        EXPECT_EQ(s->Histogram.Serie[3][0].X, k + 1);
        const QColor own = clicked->KolorParametru[std::size_t(s->IdParametru - 1)];
        EXPECT_EQ(s->Histogram.Serie[0][std::size_t(k)].Kolor,
                  QColor(own.red() * 80 / 100, own.green() * 80 / 100, own.blue() * 80 / 100));
        ++highlighted;
    }
    EXPECT_GE(highlighted, 5);

    TRekWybPojazd *silent = nullptr;
    for (const auto &w : dane.Wiersze)
        if (w->SN == server->fleet().vehicles()[kCichy].sn)
            silent = w.get();
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->ProcentDanych, 60);
    dane.PokazPojazd(silent);
    EXPECT_EQ(dane.PokazanyPojazd, silent);
    QImage message(TSekcjaParametru::kSzerokoscObrazu, TSekcjaParametru::kWysokoscObrazu,
                   QImage::Format_RGB32);
    message.fill(Qt::white);
    {
        QPainter p(&message);
        AnalizaPojazduEco::RysujKomunikat(p, QStringLiteral("Za mała ilość danych"),
                                          QStringLiteral("do wyznaczenia tej oceny"));
    }
    for (const auto &s : dane.Sekcje) {
        SCOPED_TRACE(s->IdParametru);
        EXPECT_EQ(s->Obraz, message);
        for (std::size_t i = 1; i <= 3; ++i)
            EXPECT_TRUE(s->Histogram.Serie[i].empty()) << i;
        if (s->MaWykresKolowy) {
            for (const TSeriaEco &slices : s->WykresKolowy.Serie)
                EXPECT_TRUE(slices.empty());
        }
    }
}

// The route block on the simulated month: the shown vehicle's pie of the number of routes counts
// the simulated drives of each length class, the group's class lists hold one entry per row, and
// the vehicle with too little data empties the pies.
TEST_F(RaportEcoE2e, RouteBlockOfTheMonthAgainstTheSimulation)
{
    run(kLuty, kKoniecLutego, false);
    const fleetsim::FleetModel &fleet = server->fleet();
    for (int k = 0; k < 5; ++k)
        ASSERT_EQ(dane.Klasy.Udzial[std::size_t(k)].size(), dane.Wiersze.size());
    int compared = 0;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        SCOPED_TRACE(v.name);
        if (v.index == kCichy || v.index == fleet.counterRestart().vehicleIndex)
            continue;
        // the drives of the month's days by their odometer metres, in the classes below 2, 10,
        // 50 and up to 99.999 km; a tour through midnight is counted by the server day by day, so
        // such a vehicle is left out
        std::array<std::int64_t, 5> expected{};
        std::int64_t routes = 0;
        bool night = false;
        for (int d = kLuty; d <= kKoniecLutego && !night; ++d) {
            const fleetsim::DayTruth &t = fleet.day(v.index, d)->truth;
            night = t.night;
            for (const fleetsim::DriveTruth &drive : t.drives) {
                const std::int64_t m = drive.distanceM;
                ++expected[m < 2000 ? 0 : m < 10000 ? 1 : m < 50000 ? 2 : m > 99999 ? 4 : 3];
                ++routes;
            }
        }
        if (night || fleet.day(v.index, kLuty - 1)->truth.night)
            continue;
        TRekWybPojazd *r = nullptr;
        for (const auto &w : dane.Wiersze)
            if (w->SN == v.sn)
                r = w.get();
        ASSERT_NE(r, nullptr);
        if (r->ProcentDanych < AnalizaPojazduEco::kMinimumDanych)
            continue;
        EXPECT_GT(routes, 20) << "a month of drives";
        dane.PokazPojazd(r);
        ASSERT_TRUE(dane.BlokTras.Utworzony);
        const TSeriaEco &counts = dane.BlokTras.Wykresy[0].Serie[0];
        ASSERT_EQ(counts.size(), 5u);
        for (std::size_t k = 0; k < 5; ++k)
            EXPECT_EQ(counts[k].Y, double(expected[k])) << "class " << k + 1;
        EXPECT_EQ(dane.BlokTras.Wykresy[0].Tytul, QStringLiteral("Ilość tras: %1").arg(routes));
        ++compared;
    }
    EXPECT_GE(compared, 5);

    const fleetsim::VehicleSpec &silentSpec = fleet.vehicles()[kCichy];
    for (const auto &w : dane.Wiersze)
        if (w->SN == silentSpec.sn)
            dane.PokazPojazd(w.get());
    for (const TWykresEco &chart : dane.BlokTras.Wykresy)
        EXPECT_TRUE(chart.Serie[0].empty());
}
