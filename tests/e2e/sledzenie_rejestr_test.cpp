// The live window registry against the emulator: after the login the polling of current events
// reaches a registered window with exactly the vehicles the store announced, and the vehicle the
// emulator makes due raises its service reminder with the remainder its ground truth gives,
// unless a line of przeglady2.txt holds it back. The fuel estimate of the vehicles with a fuel-use
// counter, from the emulator's invoices of its refuels, equals the simulated tank.
#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/PomoceEVDane.h"
#include "fleetsim/Backend.h"
#include "fleetsim/DataItems.h"
#include "fleetsim/Invoices.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Terminals.h"
#include "fleetsim/Text.h"
#include "server/AdresySerwerow.h"
#include "server/DostepXML.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "support/TestSupport.h"
#include "tables/ZnanePojazdy.h"
#include "tracking/LPal_StanPal.h"
#include "tracking/ZarzadzanieSledzeniem.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <atomic>
#include <set>

using velmo::test::TempProgramFolder;
using namespace velmo::sledzenie;

namespace {

// Checks the window registry with a window that draws nothing and only records the states handed
// to it. The fixture registers a factory for that window, ties the server, the polling and the
// store to one clock, and collects the reminders the manager asks for. A test first calls
// zaloguj(), then switches the polling on, steps it by hand and compares the records with what the
// simulation says for the same moment. The factory and the polling flag are program-wide, so the
// teardown resets them.
class OknoNagrywajace : public QObject, public OknoSledzenia
{
public:
    QObject *Obiekt() override { return this; }
    // Ids are kept in the order of arrival, duplicates included, so a vehicle delivered twice
    // would show up. The map of times keeps just the latest state of a vehicle.
    void NowyStanPojazdu(std::int32_t id, const TStanPojazdu &stan) override
    {
        otrzymane << id;
        czasy[id] = stan.Stan.Czas();
    }
    void Pokaz() override {}
    QList<std::int32_t> otrzymane;
    std::map<std::int32_t, double> czasy;
};

// One request for a reminder as the manager made it. The remainder is in hours when mth is set and
// in kilometres otherwise.
struct Przypomnienie
{
    std::int32_t id, pozostalo;
    bool mth;
};

class SledzenieE2e : public ::testing::Test
{
protected:
    // Stops short of the login, so that a test can work out its expected values from the
    // simulation alone before the program has loaded anything.
    void SetUp() override
    {
        // A fixed moment keeps the vehicles' positions and counters the same from run to run; the
        // due vehicles below depend on it.
        simNow = fleetsim::dateTimeFrom(2025, 3, 11, 10, 0, 0);
        fleetsim::Options o;
        o.vehicles = 12;
        o.clock = [this] { return simNow.load(); };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        g.UstawOpcjeZaawDomyslne();
        const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(server->port());
        adresy.Aktywny.AdresDanych = url.toLatin1();
        dx.DataModuleCreate();
        dx.UstawAdresXML(url);
        dx.UstawKodDostepu("<LG>demo</LG><HS>demo</HS>");
        kontakt.Teraz = [this] { return simNow.load(); };
        kontakt.PlikKierowcow = dir.path() + QStringLiteral("dbg12_kier.txt");
        kontakt.PauzaPoBledzieMs = 0;
        kontakt.PobierzSumyTacho = [](std::vector<TRekSumaTacho> &) { return 0; };
        dev.Teraz = [this] { return simNow.load(); };
        dev.PlikLogu = dir.path() + QStringLiteral("logwyss.log");

        // Keeps a plain pointer to the window last made. It is null until a test opens a position
        // view and must not be used once the window is gone.
        TOZarzadzanieSledzeniem::UstawFabryke(kPodgladPozycji, [this]() -> OknoSledzenia * {
            okno = new OknoNagrywajace;
            return okno;
        });
        TOZarzadzanieSledzeniem::TUslugi u;
        u.funkcjaAktywna = [](int) { return true; };
        // Records the request instead of showing a reminder, and returns a fresh object in place
        // of the reminder window.
        u.utworzPrzypomnienie = [this](std::int32_t id, std::int32_t poz, bool mth) -> QObject * {
            przypomnienia.push_back({id, poz, mth});
            return new QObject;
        };
        z = std::make_unique<TOZarzadzanieSledzeniem>(u, nullptr);
        // The link from the store to the registry. z is created before it is set and released only
        // in TearDown, so states must arrive between the two.
        dev.ZarzadzanieSledzeniem = [this](std::int32_t id, const TStanPojazdu &stan) {
            z->NowyStanPojazdu(id, stan);
        };
    }
    void TearDown() override
    {
        // The manager is released before the factory, which captures this fixture, is withdrawn
        // and before the server stops answering.
        z.reset();
        TOZarzadzanieSledzeniem::UstawFabryke(kPodgladPozycji, {});
        glowny::PytajOZdarzenia = false;
        server->stop();
    }
    void zaloguj()
    {
        QString reason;
        ASSERT_TRUE(baza.Zaloguj(reason, nullptr, &dx)) << reason.toStdString();
        // Comes after the login and before the manager is started; the service entries are read
        // last.
        dev.ZbudujStany();
        z->DataModuleCreate();
        z->WczytajPrzeglady(); // what the main window's hook does after the login
    }
    void odpytaj()
    {
        const int przed = kontakt.LiczbaOdpytan.load();
        kontakt.OdpytajWkrotce();
        // The step count is bounded, so a poll that never happens ends in a failed check instead
        // of an endless loop.
        for (int i = 0; i < 5 && kontakt.LiczbaOdpytan.load() == przed; ++i)
            kontakt.Krok();
        ASSERT_EQ(kontakt.LiczbaOdpytan.load(), przed + 1);
    }
    std::size_t seen(const std::string &command) { return server->log().entriesFor(command).size(); }
    // The remaining value the emulator's own service words and odometer or engine-time counter
    // give.
    std::int32_t pozostaloWgSymulacji(const fleetsim::VehicleSpec &v)
    {
        const fleetsim::ServiceWords s = fleetsim::serviceWords(server->fleet(), v, simNow);
        // The low 16 bits hold the service interval in tens: 1500 there means 15000.
        const std::int32_t interwal = (s.ksy27 & 0xFFFF) * 10;
        // The high 16 bits hold the correction, also in tens. The shift is done unsigned so that a
        // set top bit is not spread over the result as a sign.
        const std::int32_t korekta = std::int32_t(std::uint32_t(s.ksy27) >> 16) * 10;
        const auto e = server->fleet().currentEvent(v.index, simNow);
        // Bit 13 picks the counter: engine time, cut down to whole hours, when it is set, and the
        // odometer otherwise. The interval has to be in the same unit.
        const std::int32_t licznik = (s.k3ex >> 13) & 1 ? fleetsim::engineMinutes(v, *e) / 60
                                                        : fleetsim::odometerKm(*e);
        // With an interval of 15000, a correction of 20 and a counter of 44985, the counter is
        // 14985 into its interval, so 15 + 20 = 35 remain. Exactly on a multiple a full interval
        // remains, not 0. The interval must not be zero.
        return korekta + interwal - licznik % interwal;
    }

    std::atomic<double> simNow{0};
    TempProgramFolder dir;
    Toglowny g;
    TOAdresySerwerow adresy;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    TOWarstwaBaz baza;
    TOTransmisjaDev dev;
    // Refers to dx and is therefore declared after it, so it is destroyed first.
    TOKontaktXML kontakt{dx};
    std::unique_ptr<TOZarzadzanieSledzeniem> z;
    OknoNagrywajace *okno = nullptr;
    std::vector<Przypomnienie> przypomnienia;
};

} // namespace

TEST_F(SledzenieE2e, ARegisteredWindowReceivesEveryChangedVehicleAsTheStoreAnnouncedIt)
{
    zaloguj();
    ASSERT_NE(z->NowyPodgladPozycji(), nullptr);
    std::vector<QList<std::int32_t>> oglaszane;
    // Each announcement is stored as its own list, which lets the test pair it with what the
    // window received in that poll.
    QObject::connect(&dev, &TOTransmisjaDev::stanyZmienione,
                     [&](const QList<std::int32_t> &ids) { oglaszane.push_back(ids); });
    glowny::PytajOZdarzenia = true;
    kontakt.WlaczOdpytywanie();
    kontakt.Krok();
    ASSERT_EQ(oglaszane.size(), 1u);
    // List equality covers order and repeats as well as the set of vehicles.
    EXPECT_EQ(okno->otrzymane, oglaszane[0]);
    EXPECT_EQ(oglaszane[0].size(), qsizetype(server->fleet().vehicles().size()));

    // Emptied so that the next comparison covers the second poll alone.
    okno->otrzymane.clear();
    simNow = simNow + 3.0 / 1440;
    odpytaj();
    ASSERT_EQ(oglaszane.size(), 2u);
    EXPECT_EQ(okno->otrzymane, oglaszane[1]);
    ASSERT_FALSE(oglaszane[1].isEmpty());
    // A first poll brings the whole fleet. Three minutes later some vehicles must have nothing
    // new, otherwise the test could not tell a changed vehicle from an unchanged one.
    ASSERT_LT(oglaszane[1].size(), oglaszane[0].size()) << "only the vehicles that changed";
    // Also compares the time of the delivered state with the store's, so an old state sent under
    // the right id would be noticed.
    for (std::int32_t id : oglaszane[1])
        EXPECT_EQ(okno->czasy[id], dev.StanPojazdu(id)->Stan.Czas()) << id;
}

TEST_F(SledzenieE2e, TheDueVehiclesRaiseTheirRemindersUnlessALineHoldsThemBack)
{
    const fleetsim::VehicleSpec &due = server->fleet().vehicles()[1];
    const fleetsim::VehicleSpec &godziny = server->fleet().vehicles()[2];
    // Taken from the simulation before the login. The range 1 to 10 checked below makes sure that
    // the chosen vehicles really are close to their service.
    const std::int32_t oczekiwane = pozostaloWgSymulacji(due);
    ASSERT_GE(oczekiwane, 1);
    ASSERT_LE(oczekiwane, 10);
    const std::int32_t oczekiwaneMth = pozostaloWgSymulacji(godziny);
    ASSERT_GE(oczekiwaneMth, 1);
    ASSERT_LE(oczekiwaneMth, 10);
    zaloguj();
    // The entry must exist before any poll, because the login step reads the service data; it
    // already knows that this vehicle counts engine hours.
    ASSERT_NE(z->Przypomnienie(godziny.id), nullptr);
    EXPECT_TRUE(z->Przypomnienie(godziny.id)->LiczyMotogodziny);
    glowny::PytajOZdarzenia = true;
    kontakt.WlaczOdpytywanie();
    kontakt.Krok();
    // Reminders are counted after this handler has run. It is called by hand, as no event loop is
    // running the timer.
    z->TiFreeTimer();
    ASSERT_EQ(przypomnienia.size(), 2u) << "only the two due vehicles";
    // Sorted by id, since the order in which the two reminders are raised is not part of the rule.
    std::map<std::int32_t, Przypomnienie> wgId;
    for (const Przypomnienie &p : przypomnienia)
        wgId[p.id] = p;
    ASSERT_TRUE(wgId.count(due.id));
    EXPECT_EQ(wgId[due.id].pozostalo, oczekiwane);
    EXPECT_FALSE(wgId[due.id].mth);
    // the engine-hours vehicle's remainder comes from the counter of its current event
    ASSERT_TRUE(wgId.count(godziny.id));
    EXPECT_EQ(wgId[godziny.id].pozostalo, oczekiwaneMth);
    EXPECT_TRUE(wgId[godziny.id].mth);

    // "Nie przypominaj o tym terminie" stored for it: the next due state shows nothing
    ASSERT_TRUE(dir.write(QStringLiteral("przeglady2.txt"),
                          QByteArray::number(due.id) + ";0;"
                                  + QByteArray::number(qint64(simNow.load())) + "\r\n"));
    przypomnienia.clear();
    // The stored state is passed to the manager directly. The vehicle is as due as before, so the
    // new line is the one difference from the first round.
    z->NowyStanPojazdu(due.id, *dev.StanPojazdu(due.id));
    z->TiFreeTimer();
    EXPECT_TRUE(przypomnienia.empty());
}

// The devices of the engine-hours vehicle and of the terminal vehicles are of the newer kind:
// besides the counter, everything the live tables and the gauges read of their states equals the
// simulation, as for the older devices.
TEST_F(SledzenieE2e, TheNewerDeviceOfTheEngineHoursVehicleReadsAsTheSimulationSays)
{
    zaloguj();
    glowny::PytajOZdarzenia = true;
    kontakt.WlaczOdpytywanie();
    kontakt.Krok();
    const auto &fleet = server->fleet();
    int newer = 0, connected = 0;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        const TStanPojazdu *stan = dev.StanPojazdu(v.id);
        ASSERT_NE(stan, nullptr);
        const TRekZdarzenieStare &s = stan->Stan;
        const auto e = fleet.currentEvent(v.index, simNow);
        ASSERT_TRUE(e);
        // Checked before the split by device kind, so the odometer and the position are compared
        // for older devices too.
        EXPECT_EQ(s.LL(), fleetsim::odometerKm(*e)) << v.sn;
        EXPECT_NEAR(Robocze::DDMMNaStopnie(s.SzerokoscDDMM(), s.SzerokoscUlamek()), e->Szerokosc,
                    2e-4);
        if (!fleetsim::newerDevice(v)) {
            // Older devices report version 30 and are done here; the remaining checks read fields
            // laid out for the newer kind.
            EXPECT_EQ(s.WersjaUrz(), 30) << v.sn;
            continue;
        }
        ++newer;
        EXPECT_EQ(s.WersjaUrz(), fleetsim::kNewerDeviceVersion);
        // Read as a raw 32-bit number at its offset: whole engine minutes. The data item further
        // down holds the same engine time in seconds.
        EXPECT_EQ(s.czytaj<std::int32_t>(TRekZdarzenieStare::kOffset166),
                  fleetsim::engineMinutes(v, *e));
        // More than ten hours, so the comparison above cannot pass just because both sides are
        // close to zero.
        EXPECT_GT(fleetsim::engineMinutes(v, *e), 60 * 10) << "a counter worth the name";
        // This byte must agree with the position flag of the same state: 10 with a valid position
        // and 0 without one.
        EXPECT_EQ(s.u8(TRekZdarzenieStare::kOffsetLST), s.PozycjaPoprawna() ? 10 : 0);
        // The state holds the speed in one byte, so the expected value is limited to 0 to 255: 260
        // would be expected as 255.
        EXPECT_EQ(s.Predkosc(), std::clamp(e->Predkosc, 0, 255));
        EXPECT_EQ(s.Wejscia(), e->Wejscia);
        // a terminal vehicle's PO bit 15 lands as the connected terminal's bit 1 of Stan3
        EXPECT_EQ((s.u8(TRekZdarzenieStare::kOffsetStan3) >> 1) & 1,
                  fleetsim::terminalConnected(fleet, v, e->Czas) ? 1 : 0)
                << v.sn;
        connected += fleetsim::terminalConnected(fleet, v, e->Czas);
        // the voltages of the live tables and the gauges: on the newer scale, not the older one
        EXPECT_NEAR(Robocze::NapiecieZBajtu(s.NapiecieVM(), s.WersjaUrz(), false, true),
                    e->NapiecieVM, 0.11);
        // The backup voltage is worked out from both voltage bytes and the device version, so the
        // main voltage is passed along as well.
        EXPECT_NEAR(Robocze::NapiecieRezerwowe(s.NapiecieVM(), s.NapiecieVR(), s.WersjaUrz()),
                    e->NapiecieVR, 0.051);
        // the driver the tables show, and no second one (the tables take it from the data
        // items, never from the counter's bytes)
        const std::int32_t kierowca = std::int32_t(PomoceEV::WartoscKanalu(s, 1));
        // An identifier of zero or less in the simulation means nobody is logged in, which the
        // tables show as 0.
        EXPECT_EQ(kierowca, e->Id[0] > 0 ? e->Id[0] : 0);
        // The block is optional, and the lines below read through it, so its absence has to stop
        // the test here.
        ASSERT_TRUE(s.BlokDanych.has_value());
        const auto obszar = PomoceEV::ObszarDanych(*s.BlokDanych);
        EXPECT_EQ(PomoceEV::DanaZBloku(obszar, 38), fleetsim::engineSeconds(v, *e));
        EXPECT_EQ(PomoceEV::ZnajdzIDekodujDana(obszar, 2), e->Id[1] > 0 ? e->Id[1] : 0);
    }
    // Set against a separate count over the fleet, to show that no newer vehicle missed the checks
    // of the loop.
    EXPECT_EQ(newer, std::count_if(fleet.vehicles().begin(), fleet.vehicles().end(),
                                   [](const fleetsim::VehicleSpec &v) {
                                       return fleetsim::newerDevice(v);
                                   }));
    EXPECT_GT(newer, 1);
    // At least one connected terminal is needed, or the comparison of its bit would have seen
    // nothing but zeros.
    EXPECT_GT(connected, 0);
}

TEST_F(SledzenieE2e, TheFuelEstimateFromTheRefuelInvoicesEqualsTheSimulatedTank)
{
    zaloguj();
    glowny::PytajOZdarzenia = true;
    kontakt.WlaczOdpytywanie();
    kontakt.Krok();
    // The SN check is a program-wide callback that captures this fixture, so it is emptied again
    // at the end of the test.
    velmo::ustawCzyJestPojazdSN([this](std::int32_t sn) { return baza.CzyJestPojazdSN(sn); });
    TOLPal_StanPal paliwo;
    paliwo.baza = [this] { return static_cast<const TOWarstwaBaz *>(&baza); };
    paliwo.teraz = [this] { return simNow.load(); };

    const auto &fleet = server->fleet();
    const fleetsim::VehicleSpec *licznikowy = nullptr;
    for (const auto &v : fleet.vehicles())
        if (v.fuelCounter && !licznikowy)
            licznikowy = &v;
    ASSERT_NE(licznikowy, nullptr);
    const double lpl = dev.StanPojazdu(licznikowy->id)->Stan.LPL();
    // The first question has no data yet: it returns -1 at once and leaves the load for the event
    // loop. That is why no request is seen until events are processed, and exactly one afterwards.
    EXPECT_EQ(paliwo.StanPaliwa(licznikowy->sn, lpl, simNow), -1) << "the load is queued";
    EXPECT_EQ(seen("PobierzZSerwera"), 0u);
    QCoreApplication::processEvents();
    EXPECT_EQ(seen("PobierzZSerwera"), 1u);

    // the emulator's invoices are those of its refuels of the last 60 days
    std::vector<int> all;
    for (const auto &v : fleet.vehicles())
        all.push_back(v.index);
    // Uses the same 60 days up to the current simulated time as the load, so the number of
    // invoices on the server must match.
    const std::size_t invoices
            = fleetsim::simulatedInvoices(fleet, all, simNow - 60, simNow, simNow).size();
    ASSERT_GT(invoices, 0u);
    EXPECT_EQ(server->tables().snapshot("demo").kinds[1].size(), invoices);

    int estimated = 0;
    for (const auto &v : fleet.vehicles()) {
        const TStanPojazdu *stan = dev.StanPojazdu(v.id);
        ASSERT_NE(stan, nullptr);
        const double licznik = stan->Stan.LPL();
        // Asked again for the whole fleet now that the invoices are there, so from here on -1 no
        // longer means a pending load.
        const double szacunek = paliwo.StanPaliwa(v.sn, licznik, simNow);
        if (!v.fuelCounter) {
            EXPECT_EQ(licznik, 0) << v.sn << ": no counter in the state";
            // Without a counter there is nothing to subtract consumption with, so the answer stays
            // -1 even if the vehicle has invoices.
            EXPECT_EQ(szacunek, -1) << v.sn;
            continue;
        }
        const auto e = fleet.currentEvent(v.index, simNow);
        ASSERT_TRUE(e);
        // The simulated counter is in tenths: 12345 there is 1234.5 in the state.
        EXPECT_DOUBLE_EQ(licznik, e->LicznikPaliwa / 10.0) << v.sn;
        if (szacunek < 0)
            continue; // no refuel in the last 60 days
        ++estimated;
        // The estimate comes from invoices and the counter, never from the simulated level itself,
        // so some rounding has to be allowed.
        EXPECT_NEAR(szacunek, e->Paliwo, 0.25) << v.sn;
    }
    // Vehicles without a recent refuel are skipped above; this keeps the test from passing with no
    // estimate compared.
    EXPECT_GE(estimated, 2);
    // The loop asked once per vehicle, yet the server saw no second request, so the answers came
    // from the data already loaded.
    EXPECT_EQ(seen("PobierzZSerwera"), 1u) << "one load a run";
    velmo::ustawCzyJestPojazdSN({});
}
