// The polling loop driven second by second without a server: what is due when, and the update of
// the drivers' working-time states.
#include "core/Oglowny.h"
#include "server/DostepXML.h"
#include "server/OdswiezanieBiezacych.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

TRekSumaTacho driver(std::int32_t id, const QByteArray &name, std::int32_t sn, std::int32_t state,
                     double stamp, double breakMinutes)
{
    TRekSumaTacho r;
    r.zapisz<std::int32_t>(0, id);
    r.UstawNazwe(name);
    r.zapisz<std::int32_t>(108, sn);
    r.zapisz<std::int32_t>(116, state);
    r.zapisz<double>(120, stamp);
    r.zapisz<double>(136, 0.0);
    r.zapisz<double>(144, 100 / 1440.0);
    r.zapisz<double>(152, 200 / 1440.0);
    r.zapisz<double>(160, 300 / 1440.0);
    r.zapisz<double>(168, breakMinutes / 1440.0);
    return r;
}

class PollingLoop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dx.DataModuleCreate(); // no address: every request fails at once
        kontakt.PlikKierowcow = dir.path() + QStringLiteral("dbg12_kier.txt");
        kontakt.PauzaPoBledzieMs = 0;
        kontakt.Teraz = [] { return 45000.5; };
        kontakt.PobierzSumyTacho = [this](std::vector<TRekSumaTacho> &out) {
            out = fetched;
            return 0;
        };
    }
    void TearDown() override { glowny::PytajOZdarzenia = false; }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    TODostepXML dx;
    TOKontaktXML kontakt{dx};
    std::vector<TRekSumaTacho> fetched;
};

} // namespace

TEST_F(PollingLoop, NothingButJobsAndTheListCheckWhileTheMainWindowHoldsItBack)
{
    for (int i = 0; i < 800; ++i)
        kontakt.Krok();
    // polling not switched on: nothing at all
    EXPECT_EQ(kontakt.LiczbaSprawdzenListy.load(), 0);
    kontakt.WlaczOdpytywanie();
    for (int i = 0; i < 800; ++i)
        kontakt.Krok();
    EXPECT_EQ(kontakt.LiczbaOdswiezenKierowcow.load(), 0);
    EXPECT_EQ(kontakt.LiczbaSprawdzenListy.load(), 1); // after 721 seconds
    EXPECT_EQ(kontakt.OstatniStatus.load(), StatusXML::NieWyslaneWatku);
}

TEST_F(PollingLoop, DriverStatesEvery121SecondsBetweenTheCurrentEvents)
{
    glowny::PytajOZdarzenia = true;
    kontakt.WlaczOdpytywanie();
    kontakt.Krok(); // current events (not sent here)
    EXPECT_EQ(kontakt.LiczbaOdswiezenKierowcow.load(), 0);
    kontakt.Krok(); // the drivers are due too, and go second
    EXPECT_EQ(kontakt.LiczbaOdswiezenKierowcow.load(), 1);
    for (int i = 0; i < 120; ++i)
        kontakt.Krok();
    EXPECT_EQ(kontakt.LiczbaOdswiezenKierowcow.load(), 1);
    // second 123 is the current events' turn too (every 61 seconds): they go first
    kontakt.Krok();
    EXPECT_EQ(kontakt.LiczbaOdswiezenKierowcow.load(), 1);
    kontakt.Krok();
    EXPECT_EQ(kontakt.LiczbaOdswiezenKierowcow.load(), 2);
    // a request refused while the vehicle list runs waits for its next turn
    dx.PobieranieTrwa = true;
    kontakt.OdpytajWkrotce();
    for (int i = 0; i < 3; ++i)
        kontakt.Krok();
    EXPECT_EQ(kontakt.OstatniStatus.load(), StatusXML::NieRozpoczete);
    dx.PobieranieTrwa = false;
}

TEST_F(PollingLoop, TheDriversStatesAddTheRestAndResetAfterNineHours)
{
    const double now = 45000.5;
    fetched = {driver(7, "Jan Kowalski T", 500, 0, now - 1.0 / 24, 481),  // 481 + 60 = 541 min
               driver(8, "Anna Nowak T", 500, 3, now - 0.01, 10),
               driver(9, "Piotr Zieliński T", 500, 2, now - 0.01, 0),
               driver(10, "Ewa Maj T", 600, 1, now, 0),
               driver(12, "Adam Nowicki T", 700, 0, now - 3.0 / 24, 240)};
    // 10 hours of the day worked, 11 h 30 min rested when his state was sent, 3 hours ago
    fetched.back().zapisz<double>(136, 690 / 1440.0);
    glowny::PytajOZdarzenia = true;
    kontakt.WlaczOdpytywanie();
    kontakt.Krok();
    kontakt.Krok();
    ASSERT_EQ(kontakt.StanyKierowcow.size(), 5u);
    const TRekSumaTacho *rest = kontakt.StanKierowcy(7);
    ASSERT_NE(rest, nullptr);
    EXPECT_NEAR(rest->Okres(4) * 1440, 541, 1e-6);
    EXPECT_NEAR(rest->Okres(0) * 1440, 60, 1e-6);
    EXPECT_EQ(rest->Okres(1), 0);
    EXPECT_EQ(rest->Okres(2), 0);
    EXPECT_EQ(rest->Okres(3), 0);
    EXPECT_NEAR(kontakt.StanKierowcy(8)->Okres(3) * 1440, 300, 1e-6);
    EXPECT_EQ(kontakt.StanKierowcy(11), nullptr);
    // a rest that would run past the day: it fills the day's 24 hours and stops there
    const TRekSumaTacho *dlugi = kontakt.StanKierowcy(12);
    ASSERT_NE(dlugi, nullptr);
    EXPECT_NEAR((dlugi->Okres(0) + dlugi->Okres(1) + dlugi->Okres(2) + dlugi->Okres(3)) * 1440,
                1440, 1e-6);
    EXPECT_NEAR(dlugi->Okres(0) * 1440, 1440 - 600, 1e-6);
    EXPECT_NEAR(dlugi->Okres(4) * 1440, 240 + 180, 1e-6) << "the break still grows";
    EXPECT_GT(kontakt.CzasStanowKierowcow, 0u);

    // the file shows what the server sent
    QFile f(kontakt.PlikKierowcow);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0].trimmed(), "ident;nazwa;lastStan;lastSN;TJazda;TPraca;PrzerwaCiagla;");
    EXPECT_EQ(lines[1].trimmed(), "7;Jan Kowalski T;0;500;300;200;481;");

    // the two drivers of vehicle 500 who are not at rest, in list order
    const TRekSumaTacho *a = nullptr, *b = nullptr;
    ASSERT_TRUE(kontakt.KierowcyWPojezdzie(500, a, b));
    EXPECT_EQ(a->Identyfikator(), 8);
    EXPECT_EQ(b->Identyfikator(), 9);
    EXPECT_FALSE(kontakt.KierowcyWPojezdzie(700, a, b));

    // a later refresh without some drivers keeps their states
    fetched = {driver(8, "Anna Nowak T", 600, 3, now, 10)};
    for (int i = 0; i < 122; ++i)
        kontakt.Krok();
    ASSERT_EQ(kontakt.StanyKierowcow.size(), 5u);
    EXPECT_EQ(kontakt.StanKierowcy(8)->SN(), 600);
    EXPECT_EQ(kontakt.StanKierowcy(7)->SN(), 500);
}
