// The older eco-driving report's window against the emulator over loopback: "Wyznacz" over a few
// past days downloads the chosen vehicles' events on queue 1 and fills "Raport" and "Punktacja"
// with the rows and grades of the computation over the same cached days; each vehicle's distance
// and driving time agree with the simulation's truth on the days without a night tour.
#include "app/Startup.h"
#include "core/StartupSequence.h"
#include "e2e/ReportE2eSupport.h"
#include "ecodriving/ecoold/EDRComputation.h"
#include "ecodriving/ecoold/EDRTabele.h"
#include "ecodriving/ui/ecoold/EV_RaportEcoDriving.h"
#include "events/CacheDanychB.h"
#include "events/IndeksCacheE.h"
#include "reporting/autoreports/RodzinyAutoRaportow.h"
#include "reporting/pivot/PivotEngine.h"
#include "tables/SpecialDayRows.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <map>

namespace {

class RaportEcoDrivingStary : public velmo::test::RaportEmulatoraTest
{
protected:
    static constexpr int kPierwszy = kDzien - 7, kOstatni = kDzien - 5; // Tuesday to Thursday

    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        if (HasFatalFailure())
            return;
        names = std::make_unique<TOCacheDanychB>();
        okno = std::make_unique<TOEV_RaportEcoDriving>();
        okno->KolejkujZdarzenia
                = [this](const QByteArray &sns, std::int32_t od, std::int32_t doKonca,
                         bool przelicz, std::function<void()> gotowe) {
                      pierwszyPobrany = od;
                      queue->DodajZadanie(sns, od, doKonca, 0, 0, 0, przelicz, std::move(gotowe),
                                          QStringLiteral("EcoDriving"), 1);
                  };
        okno->Watki = 2;
        std::vector<std::int32_t> ids;
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            ids.push_back(v.id);
        okno->UstawPojazdyWgId(ids);
        okno->UstawOkres(kPierwszy, kOstatni + 86399.0 / 86400);
    }
    void TearDown() override
    {
        okno.reset();
        names.reset();
        RaportEmulatoraTest::TearDown();
    }

    std::unique_ptr<TOCacheDanychB> names;
    std::unique_ptr<TOEV_RaportEcoDriving> okno;
    std::int32_t pierwszyPobrany = 0;
};

} // namespace

TEST_F(RaportEcoDrivingStary, WyznaczFillsBothTablesWithTheComputationOfTheDownloadedDays)
{
    okno->bWyznacz()->click();
    ASSERT_TRUE(
            velmo::test::waitPumping([&] { return okno->Zakonczono && okno->Wolny(); }, 180000));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
    EXPECT_EQ(pierwszyPobrany, kPierwszy - 2);
    EXPECT_GE(downloads(), 1u);

    // the same computation over the same cache
    const fleetsim::FleetModel &fleet = server->fleet();
    std::vector<EDRComputation::TEDRVehicle> vehicles;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles())
        vehicles.push_back(EDRComputation::VehicleFromCache(names.get(), v.id));
    EDRComputation::TEDRSettings s;
    s.from = okno->Od();
    s.to = okno->Do();
    s.counterSource = okno->OpcjeROgol.ZrodloLicznika();
    s.specialDays = glowny::WczytajDniSpecjalne();
    s.calculator = &okno->Kalkulator();
    TOEV_Odczyt reader;
    const EV_Odczyt::TIndeksCacheE index = EV_Odczyt::TIndeksCacheE::Wczytaj(reader.folder());
    EDRComputation::TEDRFleetParameters p;
    p.threads = 1;
    const EDRComputation::TEDRResult expected
            = EDRComputation::ComputeReport(vehicles, index, s, {}, p);

    const TEDR_DataSource &rows = okno->ZrodloRaportu();
    const TEDRGrade_DataSource &grades = okno->ZrodloPunktacji();
    ASSERT_EQ(rows.rowCount(), int(expected.rows.size()));
    ASSERT_EQ(grades.rowCount(), int(expected.grades.size()));
    ASSERT_GT(rows.rowCount(), 0);
    std::map<std::int32_t, std::pair<std::int64_t, std::int64_t>> perVehicle; // metres, seconds
    for (int i = 0; i < rows.rowCount(); ++i) {
        const TEDRRecord &a = rows.Row(i);
        const TEDRRecord &b = expected.rows[std::size_t(i)];
        EXPECT_EQ(a.SN, b.SN) << i;
        EXPECT_EQ(a.date, b.date) << i;
        EXPECT_EQ(a.driverName, b.driverName) << i;
        EXPECT_EQ(a.distance, b.distance) << i;
        EXPECT_EQ(a.drivingTime, b.drivingTime) << i;
        EXPECT_EQ(a.overSpeedCount, b.overSpeedCount) << i;
        EXPECT_DOUBLE_EQ(grades.Row(i).score, expected.grades[std::size_t(i)].score) << i;
        perVehicle[a.SN].first += a.distance;
        perVehicle[a.SN].second += a.drivingTime;
    }

    // against the simulation: the whole period's distance and driving time of each vehicle
    // that made no night tour into, through or out of it
    int compared = 0;
    std::int64_t fleetMetres = 0, comparedMetres = 0;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        bool plain = !truth(v.index, kPierwszy - 1).night;
        std::int64_t metres = 0, seconds = 0;
        for (int d = kPierwszy; d <= kOstatni; ++d) {
            plain = plain && !truth(v.index, d).night;
            metres += truth(v.index, d).distanceM;
            seconds += truth(v.index, d).drivingSeconds;
        }
        fleetMetres += metres;
        if (!plain)
            continue;
        ++compared;
        comparedMetres += metres;
        EXPECT_NEAR(double(perVehicle[v.sn].first), double(metres), 1000.0 + 0.01 * metres)
                << v.index;
        EXPECT_NEAR(double(perVehicle[v.sn].second), double(seconds), 180.0 + 0.01 * seconds)
                << v.index;
    }
    EXPECT_GT(compared, 0);
    EXPECT_GT(comparedMetres, 50000);
    EXPECT_GT(fleetMetres, 0);

    // the tables over those rows: a vehicle line for each vehicle, the totals of all rows
    velmo::pivot::PivotEngine &raport = okno->Raport();
    raport.setFieldVisible(EDRTabele::rDystans, true);
    raport.build();
    std::int64_t all = 0;
    for (const auto &[sn, mt] : perVehicle)
        all += mt.first;
    EXPECT_EQ(raport.text(0, 0, EDRTabele::rDystans), EDRTabele::DistanceText(double(all)));
    EXPECT_EQ(int(raport.node(velmo::pivot::Axis::Row, 0).children.size()), int(perVehicle.size()));
    velmo::pivot::PivotEngine &punkty = okno->Punktacja();
    punkty.build();
    EXPECT_FALSE(punkty.text(0, 0, EDRTabele::pWynik).isEmpty());
}

// The start-up registers the window's copy of its settings for the periodic-report definitions:
// it makes the one window, hidden, and copies its three files.
TEST(RaportEcoDrivingStaryStart, TheStartUpRegistersTheCopyOfItsSettings)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    velmo::StartupSequence sequence;
    velmo::registerStartupObjects(sequence);
    const TKopiaOpcjiAutoRaportu *kopia
            = RodzinyAutoRaportow::ZnajdzKopieOpcji(QStringLiteral("EcoDriving"));
    ASSERT_NE(kopia, nullptr);
    EXPECT_TRUE((*kopia)(dir.file(QStringLiteral("def/"))));
    ASSERT_NE(ORaportEcoDriving, nullptr);
    EXPECT_FALSE(ORaportEcoDriving->isVisible());
    for (const char *f : {"opcje.ini", "raport.ini", "punktacja.ini"})
        EXPECT_TRUE(dir.exists(QStringLiteral("def/raporty/style_jazdy/") + QString::fromLatin1(f)))
                << f;
    delete ORaportEcoDriving;
    EXPECT_EQ(ORaportEcoDriving, nullptr);
}
