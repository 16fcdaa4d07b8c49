// The vector-map tracking window against the emulator: opened through the registry, every vehicle
// chosen, the polling switched on; the rows show what the simulation reported, a followed vehicle
// stays in view as it moves, and a road route comes back from the server.
#include "core/Oglowny.h"
#include "fleetsim/Backend.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Text.h"
#include "maps/MapaWektorowa.h"
#include "platform/Audio.h"
#include "platform/ToneWav.h"
#include "server/AdresySerwerow.h"
#include "server/DostepXML.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "shell/GeneratorDzwiekow.h"
#include "support/TestSupport.h"
#include "tracking/ZarzadzanieSledzeniem.h"
#include "tracking/ui/SledzenieMapaWew.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <atomic>

using velmo::test::TempProgramFolder;
using namespace velmo::sledzenie;

namespace {

// Puts a fleet server, the XML client, the database layer and the window manager on one shared
// clock and drives the vector-map window through them. A test opens the window, sets the time,
// runs a polling step by hand and compares what the window holds with the simulation at the same
// instant. New states come out of dev's callback, which hands them to z, and z passes them to the
// window. The polling flag and the map source are program-wide, so the teardown resets both.
// Polling steps belong between the login in SetUp and the release of z, because the callback
// dereferences z.
class SledzenieMapaWewE2e : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // the window's clock is the program's: the simulation runs at the same time
        simNow = velmo::now();
        fleetsim::Options o;
        o.vehicles = 12;
        o.mapPort = 0;
        // The server asks for the time through this callback, so assigning simNow in a test moves
        // the simulation without a restart.
        o.clock = [this] { return simNow.load(); };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        // The ports are read back from the running server, so this block has to come after
        // start().
        velmo::mapy::ZrodloMap zr;
        zr.adresSerweraMapy = QStringLiteral("http://127.0.0.1:%1").arg(server->mapPort());
        zr.adresSerwera = QStringLiteral("http://127.0.0.1:%1/").arg(server->port());
        zr.poswiadczenia = "<LG>demo</LG><HS>demo</HS>";
        velmo::mapy::ustawZrodlo(zr);
        // The database folder lies inside the temporary program folder, which keeps one test's
        // files away from another's.
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        g.UstawOpcjeZaawDomyslne();
        const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(server->port());
        adresy.Aktywny.AdresDanych = url.toLatin1();
        dx.DataModuleCreate();
        dx.UstawAdresXML(url);
        dx.UstawKodDostepu("<LG>demo</LG><HS>demo</HS>");
        // The polling, the store and the server must read the same clock. With different clocks
        // the simulated event used as the expected value would belong to another instant than the
        // state shown.
        kontakt.Teraz = [this] { return simNow.load(); };
        kontakt.PlikKierowcow = dir.path() + QStringLiteral("dbg12_kier.txt");
        kontakt.PauzaPoBledzieMs = 0;
        kontakt.PobierzSumyTacho = [](std::vector<TRekSumaTacho> &) { return 0; };
        dev.Teraz = [this] { return simNow.load(); };
        dev.PlikLogu = dir.path() + QStringLiteral("logwyss.log");
        // Makes the window type known to the registry. otworz() relies on it, because it asks the
        // manager for a position view and never constructs the window itself.
        ZarejestrujOknoSledzeniaMapyWew();
        TOZarzadzanieSledzeniem::TUslugi u;
        u.funkcjaAktywna = [](int) { return true; };
        // A plain QObject stands in for the reminder, so a vehicle due for service opens nothing
        // on the screen during these tests.
        u.utworzPrzypomnienie = [](std::int32_t, std::int32_t, bool) -> QObject * { return new QObject; };
        z = std::make_unique<TOZarzadzanieSledzeniem>(u, nullptr);
        dev.ZarzadzanieSledzeniem = [this](std::int32_t id, const TStanPojazdu &stan) {
            z->NowyStanPojazdu(id, stan);
        };
        QString reason;
        // The login needs the address and access code given to dx above. The states are built
        // after it, and the manager is started last, when there are vehicles for it to show.
        ASSERT_TRUE(baza.Zaloguj(reason, nullptr, &dx)) << reason.toStdString();
        dev.ZbudujStany();
        z->DataModuleCreate();
    }
    void TearDown() override
    {
        // The manager goes first, while the server and the data objects it works with still exist.
        z.reset();
        glowny::PytajOZdarzenia = false;
        velmo::mapy::ustawZrodlo(std::nullopt);
        server->stop();
    }
    // Runs exactly one more poll. It asks for an early one and then steps at most five times until
    // the counter moves: from 1 it must end at 2, neither staying at 1 nor reaching 3. The ASSERT
    // leaves this helper only, so a failure is recorded but the calling test carries on.
    void odpytaj()
    {
        const int przed = kontakt.LiczbaOdpytan.load();
        kontakt.OdpytajWkrotce();
        for (int i = 0; i < 5 && kontakt.LiczbaOdpytan.load() == przed; ++i)
            kontakt.Krok();
        ASSERT_EQ(kontakt.LiczbaOdpytan.load(), przed + 1);
    }
    // Gives null both when the manager makes no window and when the window is of another type, so
    // callers check the result once.
    TOSledzenieMapaWew *otworz()
    {
        OknoSledzenia *o = z->NowyPodgladPozycji();
        return o ? dynamic_cast<TOSledzenieMapaWew *>(o) : nullptr;
    }
    std::size_t seen(const std::string &command) { return server->log().entriesFor(command).size(); }

    // Time counted in days, so 1.0 / 1440 is one minute. It is atomic because the clock callbacks
    // may read it outside the test's thread.
    std::atomic<double> simNow{0};
    TempProgramFolder dir;
    Toglowny g;
    TOAdresySerwerow adresy;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    TOWarstwaBaz baza;
    TOTransmisjaDev dev;
    // Holds on to dx, so it is declared after it: members are built in this order and destroyed in
    // reverse.
    TOKontaktXML kontakt{dx};
    std::unique_ptr<TOZarzadzanieSledzeniem> z;
};

} // namespace

TEST_F(SledzenieMapaWewE2e, EveryRowShowsTheSimulatedStateAndAFollowedVehicleStaysInView)
{
    // a weekday morning: vehicles are driving
    simNow = fleetsim::dateTimeFrom(2025, 3, 11, 10, 0, 0);
    TOSledzenieMapaWew *okno = otworz();
    ASSERT_NE(okno, nullptr);
    okno->resize(1400, 700);
    okno->WybierzWszystkie();
    const auto &fleet = server->fleet();
    ASSERT_EQ(okno->Dane().Pojazdy().liczba(), int(fleet.vehicles().size()));
    EXPECT_TRUE(kontakt.OdpytywanieWlaczone.load()) << "the polling switched on";

    glowny::PytajOZdarzenia = true;
    kontakt.Krok();
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        const TRekPodgladuPojazdu *p = okno->Dane().Pojazd(v.id);
        ASSERT_NE(p, nullptr);
        // The simulation finds a vehicle by its index, the window by its id. Mixing the two would
        // compare different vehicles.
        const auto e = fleet.currentEvent(v.index, simNow);
        ASSERT_TRUE(e);
        const velmo::GeoPoint g = TWarstwaPojazdowSMW::Pozycja(p->Stan);
        // The state carries degrees and minutes with a fraction, so a position does not come back
        // exactly. 2e-4 of a degree is about 22 m of latitude.
        EXPECT_NEAR(g.lat, e->Szerokosc, 2e-4) << v.id;
        EXPECT_NEAR(g.lon, e->Dlugosc, 2e-4) << v.id;
        EXPECT_EQ(int(p->Stan.Predkosc()), e->Predkosc) << v.id;
    }

    // follow a vehicle that is driving and let the simulation move it
    const fleetsim::VehicleSpec *jadacy = nullptr;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        const auto e = fleet.currentEvent(v.index, simNow);
        // A vehicle already at speed is needed; a parked one would stay in view without the map
        // having to follow it.
        if (e && e->Predkosc > 30) {
            jadacy = &v;
            break;
        }
    }
    ASSERT_NE(jadacy, nullptr);
    okno->show();
    QCoreApplication::processEvents();
    TMapaSMWLogika &mapa = okno->Mapa();
    mapa.Skala = 14;
    okno->UstawSledzonyPojazd(jadacy->id);
    // The refresh timer's handler is called directly, so the test does not wait for real time to
    // pass.
    okno->Odswiezanie().TiRefreshTimer();
    // Six steps of two minutes take the clock from 10:00 to 10:12. In each step the poll comes
    // before the refresh, because the refresh can only follow a position the window has already
    // received.
    for (int krok = 0; krok < 6; ++krok) {
        simNow = simNow + 2.0 / 1440;
        odpytaj();
        okno->Odswiezanie().TiRefreshTimer();
        const TRekPodgladuPojazdu *p = okno->Dane().Pojazd(jadacy->id);
        const velmo::GeoPoint g = TWarstwaPojazdowSMW::Pozycja(p->Stan);
        // The longitude goes first here, although the point is read as lat and lon elsewhere.
        const QPoint q = mapa.Mapa().PunktNaPiksel(g.lon, g.lat);
        EXPECT_GE(q.x(), 40) << krok;
        EXPECT_LE(q.x(), mapa.Szerokosc() - 40) << krok;
        EXPECT_GE(q.y(), 40) << krok;
        EXPECT_LE(q.y(), mapa.Wysokosc() - 40) << krok;
        // The layer leaves the marker's x in the vehicle's record when it draws, so equality shows
        // that the drawing used the map position of this step.
        EXPECT_EQ(p->ZnacznikX, q.x()) << "the layer drew it where it is";
    }
    okno->close();
}

// The list paints a voltage or a GPS box yellow on red only where the simulated vehicle's own
// values call for it: its main voltage below 11.5 V, or no fix while it reports actively. The older
// and the newer devices alike, driving and parked.
TEST_F(SledzenieMapaWewE2e, NoVehicleIsPaintedAsAlarmedUnlessItsSimulatedValuesSaySo)
{
    simNow = fleetsim::dateTimeFrom(2025, 3, 11, 10, 0, 0);
    TOSledzenieMapaWew *okno = otworz();
    ASSERT_NE(okno, nullptr);
    okno->WybierzWszystkie();
    glowny::PytajOZdarzenia = true;
    kontakt.Krok();
    TListaSMWLogika &lista = okno->Lista();
    lista.PrzebudujKolejnosc();
    const auto &fleet = server->fleet();
    // A cell text without a background colour counts as no warning, hence the test of the optional
    // before its value is read.
    const auto ostrzezenie = [](const TTekstKomorki &t) {
        return t.tlo && *t.tlo == velmo::kolorRGB(255, 0, 0);
    };
    int jadace = 0, zaparkowane = 0;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        SCOPED_TRACE(v.id);
        const auto e = fleet.currentEvent(v.index, simNow);
        ASSERT_TRUE(e);
        TRekPodgladuPojazdu *p = okno->Dane().Pojazd(v.id);
        ASSERT_NE(p, nullptr);
        // Selects the info fields of the first column: field 6 gives the voltage as its first
        // text, field 7 the GPS box as its second.
        p->PolaInfo = {6, 7, 0, 0};
        const auto &kolejnosc = lista.KolejnoscWierszy();
        // Row numbers start at 1. With 12 rows, a vehicle at position 0 is row 1, and one that is
        // missing gives 13, which the check below catches.
        const int n
                = int(std::find(kolejnosc.begin(), kolejnosc.end(), v.id) - kolejnosc.begin()) + 1;
        ASSERT_LE(n, int(kolejnosc.size()));
        const bool aktywny = (e->Wejscia & 1) != 0;
        (aktywny ? jadace : zaparkowane)++;
        const bool niskie = e->NapiecieVM < 11.5;
        // A parked vehicle without a fix is no alarm, so the active bit is part of the condition.
        const bool bezGps = aktywny && !fleetsim::positionFix(*e);

        const TKomorkaSMW pola = lista.Komorka(n, 1, 3, 400, 50, false, false);
        ASSERT_GE(pola.teksty.size(), 2u);
        const TTekstKomorki &napiecie = pola.teksty[0];
        // The last two characters are the unit and are cut off before the conversion. One shown
        // decimal may differ by 0.05 from the simulated value, and the extra 0.001 covers
        // floating-point error.
        EXPECT_NEAR(napiecie.tekst.chopped(2).toDouble(), e->NapiecieVM, 0.051)
                << "the simulated volts";
        EXPECT_EQ(ostrzezenie(napiecie), niskie) << napiecie.tekst.toStdString();
        EXPECT_EQ(ostrzezenie(pola.teksty[1]), bezGps) << pola.teksty[1].tekst.toStdString();

        const TKomorkaSMW kolumna = lista.Komorka(n, 10, 3, 200, 50, false, false);
        ASSERT_FALSE(kolumna.teksty.empty());
        EXPECT_NEAR(kolumna.teksty[0].tekst.chopped(1).toDouble(), e->NapiecieVM, 0.051);
        EXPECT_EQ(ostrzezenie(kolumna.teksty[0]), niskie);
        const TKomorkaSMW satelity = lista.Komorka(n, 9, 3, 200, 50, false, false);
        ASSERT_FALSE(satelity.teksty.empty());
        EXPECT_EQ(ostrzezenie(satelity.teksty[0]), bezGps);
    }
    // Without vehicles of both kinds the loop would pass while leaving one of the two rules
    // untried.
    EXPECT_GT(jadace, 0) << "some vehicles report actively";
    EXPECT_GT(zaparkowane, 0);
    okno->close();
}

TEST_F(SledzenieMapaWewE2e, ATerminalAlarmMessagePlaysTheAlarmThreeTimes)
{
    TOSledzenieMapaWew *okno = otworz();
    ASSERT_NE(okno, nullptr);
    okno->WybierzWszystkie();
    glowny::PytajOZdarzenia = true;
    kontakt.Krok();
    const fleetsim::VehicleSpec &v = server->fleet().vehicles()[3];
    ASSERT_TRUE(dir.write(QStringLiteral("alarm.wav"), velmo::toneWav({{880, 20}})));
    velmo::RecordingAudioPlayer player(std::chrono::milliseconds(5));
    TOGeneratorDzwiekow dzwieki(&player, std::chrono::milliseconds(5));
    // The message is stamped half a minute ahead of the clock. It is therefore too late for the
    // poll already made and in time for the next one, a full minute on.
    server->fleet().addTerminalMessage(
            {v.id, 1, 4, simNow + 0.5 / 1440, fleetsim::toCp1250("NAPAD - przycisk")});
    simNow = simNow + 1.0 / 1440;
    odpytaj();
    const TRekPodgladuPojazdu *p = okno->Dane().Pojazd(v.id);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->Komunikaty.size(), 1u);
    EXPECT_TRUE(p->Komunikaty[0].AB & 8);
    // The player works on its own time, so the count of three is awaited for up to five seconds.
    ASSERT_TRUE(velmo::test::waitFor([&] { return dzwieki.Odtworzone() == 3; }, 5000));
    // the same alarm item in the next state plays nothing
    simNow = simNow + 1.0 / 1440;
    odpytaj();
    QCoreApplication::processEvents();
    // Compares the whole list of played names: a repeat caused by the second poll would add a
    // fourth entry.
    EXPECT_EQ(player.names(), QStringList(3, QStringLiteral("alarm.wav")));
    okno->close();
}

TEST_F(SledzenieMapaWewE2e, ARouteBetweenTwoPointsComesBackFromTheServer)
{
    TOSledzenieMapaWew *okno = otworz();
    ASSERT_NE(okno, nullptr);
    TMapaSMWLogika &mapa = okno->Mapa();
    mapa.PoczatekTrasy = {16.90, 52.40};
    mapa.KoniecTrasy = {17.05, 52.45};
    mapa.PrzeliczTrase();
    EXPECT_GE(seen("ROUTE"), 1u);
    // Two points would be just a straight line between the ends; more of them show that the answer
    // follows roads.
    EXPECT_GT(mapa.Trasa.size(), 2u);
    EXPECT_TRUE(mapa.TekstTrasy().startsWith(QStringLiteral("Długość trasy: ")));
    okno->close();
}
