// The driving-style report against the emulator: one vehicle over a simulated week gives one
// scored ride per simulated drive; several vehicles go through the server's job, polled on a fake
// timer with the window-bar progress, the rows built from the downloaded .trs file and each
// summary's consumption the simulated period's; failing progress requests end the wait.
#include "e2e/ServerE2eSupport.h"
#include "ecodriving/ui/style/RaportStyliJazdy.h"
#include "fleetsim/FleetServer.h"
#include "server/JobPoller.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {

// What the report knows of a vehicle, straight from the simulated fleet.
class SimulatedVehicles : public TPojazdyStyliJazdy
{
public:
    // The fleet is kept by reference, so the object must not be asked anything once the server
    // that owns the fleet is gone.
    explicit SimulatedVehicles(const fleetsim::FleetModel &f) : fleet(f) {}
    // A linear search by id. The result points into the fleet's own list, and an unknown id gives
    // nullptr, which the overrides below turn into an empty name or 0.
    const fleetsim::VehicleSpec *byId(std::int32_t id) const
    {
        for (const auto &v : fleet.vehicles())
            if (v.id == id)
                return &v;
        return nullptr;
    }
    QString Nazwa(std::int32_t id) override
    {
        const auto *v = byId(id);
        return v ? QString::fromStdString(v->name) : QString();
    }
    std::int32_t SN(std::int32_t id) override
    {
        const auto *v = byId(id);
        return v ? v->sn : 0;
    }
    std::int32_t IdZSN(std::int32_t sn) override
    {
        const auto *v = fleet.bySn(sn);
        return v ? v->id : 0;
    }
    std::int32_t Norma(std::int32_t id) override
    {
        const auto *v = byId(id);
        // The norm is handed over in whole tenths of a litre per 100 km: 27.46 becomes 274.6 and
        // is rounded to 275.
        return v ? std::int32_t(std::lround(v->litresPer100km * 10)) : 0;
    }
    const fleetsim::FleetModel &fleet;
};

// A ride record made from the drive's ground truth (the class times in seconds).
TRekJazdaSJ rideFromTruth(std::int32_t vehicle, const fleetsim::RideTruth &t)
{
    TRekJazdaSJ j;
    j.Pojazd = vehicle;
    j.Rodzaj = 1;
    j.Start = t.start;
    j.Koniec = t.end;
    // Metres become whole kilometres, with halves rounded away from zero: 12499 m gives 12 and
    // 12500 m gives 13.
    j.Dystans = std::int32_t(std::llround(double(t.distanceM) / 1000.0));
    j.PredkoscMax = t.maxSpeedKmh;
    j.ObrotyMax = t.maxRpm;
    // The class index runs from 5 for the alarm range down to 1 for idling. Index 0 has no field
    // in the ride record and is not carried over.
    j.CzasAlarm = double(t.rpmClassSeconds[5]);
    j.CzasWysokie = double(t.rpmClassSeconds[4]);
    j.CzasOptymalne = double(t.rpmClassSeconds[3]);
    j.CzasNiskie = double(t.rpmClassSeconds[2]);
    j.CzasJalowe = double(t.rpmClassSeconds[1]);
    // This total comes from the simulation's own count of seconds with engine-speed data, not from
    // adding up the five classes above.
    j.CzasObrotow = double(t.rpmDataSeconds);
    j.Przekroczenia = t.speedings;
    j.UzyciaHamulca = t.brakeUses;
    j.HamowaniaAgresywne = t.aggressiveBrakings;
    j.HamowaniaNormalne = t.normalBrakings;
    j.PrzyspieszeniaAgresywne = t.aggressiveAccelerations;
    j.PrzyspieszeniaNormalne = t.normalAccelerations;
    j.AktywacjeABS = t.absActivations;
    return j;
}

// Logs in to the emulator and builds the report window over the simulated fleet, with its messages
// and bar calls recorded as text. Tests choose the vehicles, press the button and then compare the
// window's rows with the fleet's ground truth.
class StyleReportE2e : public velmo::test::LoggedInServerTest
{
protected:
    void SetUp() override
    {
        LoggedInServerTest::SetUp();
        // The base set-up has to come first, because the fleet belongs to the server it starts.
        vehicles = std::make_unique<SimulatedVehicles>(server->fleet());
        // no filter: every simulated drive is a row
        TOpcjeStyliJazdy o;
        o.MinCzasJazdy = 0;
        o.MinDystans = 0;
        o.SzczegWielePoj = true;
        o.SredZuz = true;
        // The window is never given this local object, so the settings can reach it only through
        // what is stored here.
        ASSERT_TRUE(o.Zapisz());
        // The window gets a raw pointer to the vehicles, so they have to outlive it.
        w = std::make_unique<TOEV_RaportStyliJazdy>(nullptr, nullptr, vehicles.get());
        w->Komunikat = [this](const QString &t, const QString &) { messages << t; };
        // The callback receives the maximum before the position, but the text puts the position
        // first: a call with 31, 3, 1 is recorded as "31 1/3".
        w->PostepOkna = [this](int kind, int max, int pos) {
            bar << QStringLiteral("%1 %2/%3").arg(kind).arg(pos).arg(max);
        };
        w->UstawOkres(kFrom, kTo);
    }
    void TearDown() override
    {
        // The window goes first, while the vehicles it points to and the server behind them still
        // exist.
        w.reset();
        LoggedInServerTest::TearDown();
    }
    // the default template as every chosen vehicle's city template
    void defaultTemplateFor(const std::vector<std::int32_t> &ids)
    {
        TOBXML_SzablonySJ &t = w->Dane().Szablony();
        auto r = std::make_unique<TRekSzablonSJ>();
        t.NowyRekord(*r);
        // The id is set after NowyRekord has prepared the record and before the record is moved
        // into the table, because r is empty after the move. The same id is then used for the
        // assignments.
        r->XID = -1;
        t.Dodaj(std::move(r));
        t.Sortuj();
        for (std::int32_t id : ids)
            t.PrzypiszSzablon(id, -1, true);
    }
    // Lists the vehicle's rides day by day and in each day's own order. The tests match rows by
    // index, so this order is part of the comparison.
    std::vector<TRekJazdaSJ> truthOf(const fleetsim::VehicleSpec &v) const
    {
        std::vector<TRekJazdaSJ> out;
        // Both ends are included, which makes seven whole days. They are the days that kFrom and
        // kTo span, and kDay itself is left out.
        for (int d = kDay - 7; d <= kDay - 1; ++d)
            for (const fleetsim::RideTruth &r : server->fleet().day(v.index, d)->truth.rides)
                out.push_back(rideFromTruth(v.id, r));
        return out;
    }

    // Dates are day numbers with the time of day as the fraction, so 1439/1440 sets the end at
    // 23:59 of the last day.
    static constexpr double kFrom = kDay - 7, kTo = kDay - 1 + 1439.0 / 1440.0;
    // Declared before the window, so that members destroyed in reverse order also release the
    // window first.
    std::unique_ptr<SimulatedVehicles> vehicles;
    std::unique_ptr<TOEV_RaportStyliJazdy> w;
    QStringList messages, bar;
};

} // namespace

// A single vehicle needs no server job: the click alone brings the rows, and no timer is polled.
// The expected scores come from running the scoring class directly on rides made from the truth.
TEST_F(StyleReportE2e, OneVehicleOverAWeekGivesOneScoredRowPerSimulatedDrive)
{
    const fleetsim::VehicleSpec &v = truck();
    defaultTemplateFor({v.id});
    w->UstawPojazdy({v.id});
    w->bWyznaczClick();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(seen("RAWOdczytajStyleJazdyPoj"), 1u);
    EXPECT_EQ(lastTag("RAWOdczytajStyleJazdyPoj", "WTLE"), "<none>") << "fetched at once";

    // the expected rows: the truth's rides scored with the same default template
    const std::vector<TRekJazdaSJ> truth = truthOf(v);
    // Guards against a nearly empty week, in which the loop below would prove little.
    ASSERT_GT(truth.size(), 3u);
    TOBXML_SzablonySJ table;
    {
        auto r = std::make_unique<TRekSzablonSJ>();
        table.NowyRekord(*r);
        r->XID = -1;
        table.Dodaj(std::move(r));
        table.Sortuj();
        table.PrzypiszSzablon(v.id, -1, true);
    }
    TOObslRaportEVStyliJazdy scoring;
    // The scoring object takes pointers to the table and the rides, so both have to stay alive and
    // unchanged while it computes.
    scoring.Szablony = &table;
    scoring.Jazdy = &truth;
    scoring.Pojazd = v.id;
    ASSERT_EQ(scoring.Przelicz(), TOObslRaportEVStyliJazdy::kGotowe);

    const auto &rows = w->Dane().Wiersze;
    // With one vehicle there is no heading row, so row i is ride i and the summary comes last: 12
    // drives give 13 rows.
    ASSERT_EQ(rows.size(), truth.size() + 1) << "one row per drive and the summary";
    const fleetsim::VehicleLimits lim = fleetsim::FleetModel::limits(v);
    for (std::size_t i = 0; i < truth.size(); ++i) {
        SCOPED_TRACE(i);
        const TRekRpEVStylJazdy &r = *rows[i];
        const TRekRpEVStylJazdy &e = *scoring.Wyniki[i];
        EXPECT_EQ(r.Rodzaj, TRekRpEVStylJazdy::kJazda);
        EXPECT_DOUBLE_EQ(r.Jazda.Start, truth[i].Start);
        EXPECT_DOUBLE_EQ(r.Jazda.Koniec, truth[i].Koniec);
        EXPECT_EQ(r.Jazda.Dystans, truth[i].Dystans);
        for (auto f : {&TRekJazdaSJ::CzasAlarm, &TRekJazdaSJ::CzasWysokie,
                       &TRekJazdaSJ::CzasOptymalne, &TRekJazdaSJ::CzasNiskie,
                       &TRekJazdaSJ::CzasJalowe, &TRekJazdaSJ::CzasObrotow})
            EXPECT_EQ(r.Jazda.*f, truth[i].*f);
        for (auto f : {&TRekJazdaSJ::Przekroczenia, &TRekJazdaSJ::UzyciaHamulca,
                       &TRekJazdaSJ::HamowaniaAgresywne, &TRekJazdaSJ::HamowaniaNormalne,
                       &TRekJazdaSJ::PrzyspieszeniaAgresywne, &TRekJazdaSJ::AktywacjeABS})
            EXPECT_EQ(r.Jazda.*f, truth[i].*f);
        // The score's components are numbered from 1, and kSkladniki is itself a valid number.
        for (int k = 1; k <= TRekRpEVStylJazdy::kSkladniki; ++k)
            EXPECT_EQ(r.Skladnik(k), e.Skladnik(k)) << k;
        EXPECT_EQ(r.PSM, e.PSM);
        EXPECT_EQ(r.Styl, e.Styl);
        // These two values are not part of a ride's truth, so they are checked against the fleet's
        // limits for the vehicle.
        EXPECT_EQ(r.LimitPredkosci, lim.maxKmh) << "the vehicle's parameters record";
        EXPECT_EQ(r.ProgAlarmowy, lim.maxRpm);
    }
    ASSERT_NE(w->Dane().Podsumowanie, nullptr);
    // The scoring results hold the rides first and the summary as the last element.
    EXPECT_EQ(w->Dane().Podsumowanie->PSM, scoring.Wyniki.back()->PSM);
    EXPECT_EQ(w->Dane().Podsumowanie->Styl, scoring.Wyniki.back()->Styl);
}

TEST_F(StyleReportE2e, SeveralVehiclesGoThroughTheJobPolledEveryTwoSeconds)
{
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(vehicle(i).id);
    defaultTemplateFor(ids);
    w->UstawPojazdy(ids);
    w->bWyznaczClick();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(lastTag("RAWOdczytajStyleJazdyPoj", "WTLE"), "1");
    EXPECT_EQ(w->TiSzybko().timer().interval(), 2000) << "the program's interval";
    EXPECT_TRUE(w->TiSzybko().timer().isActive());
    // With the real timer stopped, only the explicit poll() calls ask for progress, so the request
    // counts are exact and the test does not wait.
    w->TiSzybko().timer().stop(); // the test's own clock from here
    // The button stays disabled while the job runs, so a second report cannot be started from it.
    EXPECT_FALSE(w->bWyznacz->isEnabled());
    EXPECT_EQ(seen("WEDWP_Progress"), 0u);

    // one progress question per tick; the job advances by one vehicle each
    for (int tick = 1; tick <= 3; ++tick) {
        w->TiSzybko().poll();
        EXPECT_EQ(seen("WEDWP_Progress"), std::size_t(tick));
    }
    // The maximum is the number of vehicles. The closing 0/0 is also what a failed wait leaves
    // behind.
    EXPECT_EQ(bar, (QStringList{"31 0/3", "31 1/3", "31 2/3", "31 0/0"}));
    EXPECT_TRUE(w->bWyznacz->isEnabled());
    EXPECT_EQ(seen("BinTransPlikTemp"), 1u);
    // The downloaded file is named after the job's own identifier, the one the progress questions
    // carried.
    EXPECT_EQ(lastTag("BinTransPlikTemp", "FILE"), lastTag("WEDWP_Progress", "SUNIK") + ".trs");
    ASSERT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

    // per vehicle: its heading row, its rides (one per simulated drive), its summary
    const auto &rows = w->Dane().Wiersze;
    // The index of the current vehicle's heading row. With 10 rides the heading is at 0, the rides
    // at 1 to 10, the summary at 11 and the next heading at 12.
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        const fleetsim::VehicleSpec &v = vehicle(i);
        SCOPED_TRACE(v.name);
        const std::size_t rides = truthOf(v).size();
        ASSERT_LT(at + rides + 1, rows.size() + 1);
        EXPECT_EQ(rows[at]->Rodzaj, TRekRpEVStylJazdy::kNaglowek);
        EXPECT_EQ(rows[at]->NazwaPojazdu, QString::fromStdString(v.name));
        for (std::size_t k = 1; k <= rides; ++k)
            EXPECT_EQ(rows[at + k]->Rodzaj, TRekRpEVStylJazdy::kJazda);
        const TRekRpEVStylJazdy &sum = *rows[at + rides + 1];
        ASSERT_EQ(sum.Rodzaj, TRekRpEVStylJazdy::kPodsumowanie);
        // the period's consumption from the fuel counter, as the simulation used it
        const fleetsim::EcoTruth eco = server->fleet().ecoTruth(v.index, kDay - 7, kDay - 1);
        ASSERT_GT(eco.distanceM, 0);
        // Metres divided by 100000 are hundreds of kilometres: 70 l over 250000 m is 70 / 2.5 = 28
        // l per 100 km. The assertion above rules out a division by zero.
        EXPECT_NEAR(sum.SrednieZuzycieCAN, eco.fuelUsedL / (double(eco.distanceM) / 100000.0), 1e-6);
        // The norm has been through whole tenths, so 27.46 is expected back as 27.5.
        EXPECT_DOUBLE_EQ(sum.NormaZuzycia, std::lround(v.litresPer100km * 10) / 10.0);
        EXPECT_GE(sum.KlasaEkonomii, 1);
        at += rides + 2;
    }
    // Nothing may follow the last vehicle's summary.
    EXPECT_EQ(at, rows.size());
}

TEST_F(StyleReportE2e, FailingProgressRequestsEndTheWaitWithTheError)
{
    std::vector<std::int32_t> ids{vehicle(0).id, vehicle(1).id};
    defaultTemplateFor(ids);
    // Set before the click, so that every progress question of this job fails.
    server->backend().setProgressFails(true);
    w->UstawPojazdy(ids);
    w->bWyznaczClick();
    w->TiSzybko().timer().stop();
    // At 2 seconds a poll, 29 failures make 58 seconds and the wait must still be on. The
    // thirtieth, at 60 seconds, ends it.
    for (int i = 0; i < 29; ++i)
        w->TiSzybko().poll();
    EXPECT_FALSE(w->bWyznacz->isEnabled()) << "58 s of failures";
    w->TiSzybko().poll();
    EXPECT_EQ(seen("WEDWP_Progress"), 30u);
    // The 30 failures together give a single message, not one for each poll.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Wystąpił błąd: "))) << messages[0].toStdString();
    EXPECT_TRUE(w->bWyznacz->isEnabled());
    EXPECT_FALSE(w->pSzybko->isVisible());
    EXPECT_TRUE(w->Dane().Wiersze.empty());
    EXPECT_EQ(bar.back(), QStringLiteral("31 0/0"));
}
