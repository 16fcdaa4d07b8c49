// The download console against the emulator where no company card is needed: the live states of
// the polling reach the jobs through the tracking manager (the ignition and the driver in the
// job's row); test downloads end as "TEST OK", "Tacho BAD" or "Czytnik BAD"; and without the
// smart-card service the console starts, lists no reader, and a download job ends with the card
// error.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/CardSlots.h"
#include "fleetsim/Ddd.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "platform/PcscCardReader.h"
#include "server/AdresySerwerow.h"
#include "server/DostepXML.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "support/TestSupport.h"
#include "tacho/DDD_SMC.h"
#include "tacho/PobieranieDDD.h"
#include "tacho/PobieranieDDDEkran.h"
#include "tacho/ZadaniaDDD.h"
#include "tracking/ZarzadzanieSledzeniem.h"

#include <gtest/gtest.h>

#include <QDir>

#include <atomic>
#include <memory>

namespace {

// Times here are doubles counted in days, so a second is 1/86400 of one.
constexpr double kSecond = 1.0 / 86400;

// The fixture runs the emulator, the polling and the console in one process on one clock, simNow.
// A state goes from dev through its hook to the tracking manager z, and from there through a
// second hook to the console. The console itself is not made in SetUp: each test calls
// otworzKonsole with its card reader, then order, then moves time on with runUntil.
class KonsolaDDDE2e : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // a weekday afternoon: trucks are on the road with their drivers
        simNow = fleetsim::dateTimeFrom(2026, 3, 10, 15, 30, 0);
        fleetsim::Options o = velmo::test::opcjeEmulatora(24, 9, simNow);
        // The emulator, kontakt, dev and the console all read simNow through such a lambda, so one
        // assignment moves the time for all of them at once.
        o.clock = [this] {
            return simNow.load();
        };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        g.UstawOpcjeZaawDomyslne();
        // The port is read from the running server, so the address can be built only after start()
        // and must reach dx before the login below.
        const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(server->port());
        adresy.Aktywny.AdresDanych = url.toLatin1();
        dx.DataModuleCreate();
        dx.UstawAdresXML(url);
        dx.UstawKodDostepu("<LG>demo</LG><HS>demo</HS>");
        kontakt.Teraz = [this] {
            return simNow.load();
        };
        kontakt.PlikKierowcow = dir.path() + QStringLiteral("dbg12_kier.txt");
        kontakt.PauzaPoBledzieMs = 0;
        dev.Teraz = [this] {
            return simNow.load();
        };
        dev.PlikLogu = dir.path() + QStringLiteral("logwyss.log");
        QString reason;
        ASSERT_TRUE(baza.Zaloguj(reason, nullptr, &dx)) << reason.toStdString();
        dev.ZbudujStany();
        // the tracking manager hands every delivered state to the console, as the start-up
        // wires it once the console exists
        TOZarzadzanieSledzeniem::TUslugi us;
        us.funkcjaAktywna = [](int) {
            return true;
        };
        us.utworzPrzypomnienie = [](std::int32_t, std::int32_t, bool) -> QObject * {
            return new QObject;
        };
        z = std::make_unique<TOZarzadzanieSledzeniem>(us, nullptr);
        // The lambda follows z at each call, so z has to exist whenever dev delivers a state.
        // TearDown therefore empties this hook before it resets z.
        dev.ZarzadzanieSledzeniem = [this](std::int32_t id, const TStanPojazdu &stan) {
            z->NowyStanPojazdu(id, stan);
        };
        // The console appears only when a test opens it, hence the check: states delivered before
        // that are dropped here.
        z->PobieranieTacho = [this](std::int32_t id, const TStanPojazdu &stan) {
            if (konsola)
                konsola->AktualizujStanPojazdu(id, stan);
        };
        z->DataModuleCreate();
    }
    void TearDown() override
    {
        dev.ZarzadzanieSledzeniem = {};
        z.reset();
        // The console was given raw pointers to logika and smc, so it goes before either of them.
        konsola.reset();
        logika.reset();
        glowny::PytajOZdarzenia = false;
        server->stop();
    }

    // The console over the program's services as the window fills them, with this card layer.
    void otworzKonsole(std::unique_ptr<velmo::CardReader> czytnik)
    {
        logika = std::make_unique<TPobieranieDDDLogika>(&dx);
        // Control frames of the card layer leave through the same logika the console uses as its
        // channel. The lambda looks the member up at the moment of sending, so logika must be
        // alive whenever a frame goes out.
        smc = std::make_unique<TODDD_SMC>(std::move(czytnik), [this](const TRekSterowanieDDD &r) {
            logika->WyslijRamkeCTRL(r);
        });
        TUslugiKonsoliDDD u;
        u.Teraz = [this] {
            return simNow.load();
        };
        // Both pointers are borrowed: the fixture keeps the ownership, and the objects must
        // outlive the console.
        u.Kanal = logika.get();
        u.Karta = smc.get();
        u.IndeksCzytnika = [] {
            return 0;
        };
        u.RozlaczPoUwierz = [] {
            return true;
        };
        u.AutoProtokol = [] {
            return true;
        };
        u.MaskaDanychPojazdu = [] {
            return fleetsim::ddd::MaskVuBlocks;
        };
        u.StanPojazdu = [this](std::int32_t id) -> const TStanPojazdu * {
            return dev.StanPojazdu(id);
        };
        u.WlaczOdpytywanie = [this] {
            dev.WlaczOdpytywanie();
        };
        // The result is the number of drivers found, and an identifier without a driver stays 0.
        // With p found and q null it returns 1, a holds p's identifier and b is 0; p is read only
        // after the lookup has succeeded.
        u.KierowcyWPojezdzie = [this](std::int32_t sn, std::int32_t &a, std::int32_t &b) {
            a = b = 0;
            const TRekSumaTacho *p = nullptr, *q = nullptr;
            if (!kontakt.KierowcyWPojezdzie(sn, p, q))
                return 0;
            a = p->Identyfikator();
            b = q ? q->Identyfikator() : 0;
            return q ? 2 : 1;
        };
        u.NazwaKierowcy = [this](std::int32_t, std::int32_t id) {
            for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
                for (const fleetsim::DriverSpec &d : v.drivers)
                    if (d.id == id)
                        return QString::fromStdString(d.name);
            return QString();
        };
        // An id that is not in the fleet gives 0.
        u.SNPojazdu = [this](std::int32_t id) {
            for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
                if (v.id == id)
                    return v.sn;
            return 0;
        };
        u.NazwaPojazdu = [this](std::int32_t id) {
            for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
                if (v.id == id)
                    return QString::fromStdString(v.name);
            return QString();
        };
        u.FolderTabel = g.KatalogBaz;
        u.FolderProgramu = dir.path();
        konsola = std::make_unique<TKonsolaDDD>(u);
    }
    // Orders a job for one vehicle with a period from seven days to one day before now, and
    // returns the first job in the list with that vehicle's id. If the vehicle already had a job,
    // the older one could be returned, so a test that orders twice for the same vehicle empties
    // the list first. The pointer refers to the console's own job; nullptr means none was found.
    TRekZadanieDDD *order(const fleetsim::VehicleSpec &v, std::int32_t rodzaj)
    {
        TParametryZleceniaDDD p;
        p.Rodzina = 1;
        p.Pojazdy = {v.id};
        p.Rodzaj = rodzaj;
        p.OkresOd = simNow.load() - 7;
        p.OkresDo = simNow.load() - 1;
        konsola->NoweZadania(p, simNow.load());
        for (int i = 0; i < konsola->LiczbaZadan(); ++i)
            if (konsola->Zadanie(i)->IdPojazdu == v.id)
                return konsola->Zadanie(i);
        return nullptr;
    }
    // One poll of the current events and working-time states, as the polling thread's step does.
    void odpytaj()
    {
        glowny::PytajOZdarzenia = true;
        // The counter tells whether a poll really took place: Krok is repeated until it moves, at
        // most five times, and a poll that never comes is reported without stopping the test.
        const int przed = kontakt.LiczbaOdpytan.load();
        kontakt.OdpytajWkrotce();
        for (int i = 0; i < 5 && kontakt.LiczbaOdpytan.load() == przed; ++i)
            kontakt.Krok();
        EXPECT_GT(kontakt.LiczbaOdpytan.load(), przed) << "a poll of the current events";
    }
    // Each pass checks the condition, moves simNow one second on, polls on every thirtieth pass
    // beginning with the first, and then ticks the console's timer. The limit is thus in simulated
    // seconds, with no real waiting: 40 gives at most two polls, at passes 0 and 30. The condition
    // is checked once more after the last tick.
    bool runUntil(const std::function<bool()> &done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            simNow = simNow.load() + kSecond;
            if (i % 30 == 0)
                odpytaj();
            konsola->Timer1Timer();
        }
        return done();
    }

    // Declared first and so destroyed last, because the clock lambdas held by the members below
    // read it.
    std::atomic<double> simNow{0};
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    TOAdresySerwerow adresy;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    TOWarstwaBaz baza;
    TOTransmisjaDev dev;
    // Built from dx, which must stay declared above it.
    TOKontaktXML kontakt{dx};
    std::unique_ptr<TPobieranieDDDLogika> logika;
    std::unique_ptr<TODDD_SMC> smc;
    std::unique_ptr<TKonsolaDDD> konsola;
    std::unique_ptr<TOZarzadzanieSledzeniem> z;
};

} // namespace

TEST_F(KonsolaDDDE2e, TheLiveStatesReachTheJobsThroughTheTrackingManager)
{
    otworzKonsole(std::make_unique<velmo::PcscCardReader>());

    // a test job for every truck: the row shows what the simulation reported
    const auto &fleet = server->fleet();
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        if (v.kind == fleetsim::VehicleKind::Truck) {
            ASSERT_NE(order(v, TRekZadanieDDD::RodzajTest), nullptr);
        }
    }
    // The jobs are ordered before this poll, so the states it brings find rows to land in.
    odpytaj();
    konsola->OdswiezKierowcow();
    int driving = 0, parked = 0;
    for (int i = 0; i < konsola->LiczbaZadan(); ++i) {
        const TRekZadanieDDD &zad = *konsola->Zadanie(i);
        const fleetsim::VehicleSpec *v = nullptr;
        for (const fleetsim::VehicleSpec &s : fleet.vehicles())
            if (s.id == zad.IdPojazdu)
                v = &s;
        ASSERT_NE(v, nullptr);
        SCOPED_TRACE(v->name);
        const auto e = fleet.currentEvent(v->index, simNow);
        ASSERT_TRUE(e);
        // The ignition is the lowest bit of the inputs: a value of 3 means on, 2 means off.
        const bool ignition = (e->Wejscia & 1) != 0;
        EXPECT_EQ(zad.Stacyjka, ignition);
        // The tolerance is in days, so 1e-9 is less than a tenth of a millisecond.
        EXPECT_NEAR(zad.CzasStanu, dev.StanPojazdu(v->id)->Stan.CzasOdbioru(), 1e-9);
        // The driver is looked up at the event's own time, not at simNow, since the state in the
        // row describes that earlier moment.
        const fleetsim::DriverSpec *d = fleetsim::driverInSlot(fleet, v->index, 0, e->Czas);
        EXPECT_EQ(zad.IdKier1, d ? d->id : 0);
        const QString kontaktTekst = PobieranieDDDEkran::TekstKomorki(zad, 1, simNow);
        // Both prefixes are eight characters long; the second space after ON makes up for the
        // shorter word.
        EXPECT_TRUE(kontaktTekst.startsWith(ignition ? QStringLiteral("ACC ON  ")
                                                     : QStringLiteral("ACC OFF ")))
                << kontaktTekst.toStdString();
        const int activity = fleetsim::slotActivityAt(fleet, v->index, 0, e->Czas).activity;
        if (d && activity != 0) {
            // the working-time states name the slot-1 driver: his name in "Slot1"
            EXPECT_EQ(PobieranieDDDEkran::TekstKomorki(zad, 2, simNow),
                      QString::fromStdString(d->name));
            ++driving;
        } else {
            ++parked;
        }
    }
    // Without this check the loop could pass without having compared a single driver's name.
    EXPECT_GT(driving, 0) << "a truck with its driver at work on Tuesday afternoon";
}

TEST_F(KonsolaDDDE2e, TestDownloadsEndAsTestOkTachoBadOrCzytnikBad)
{
    otworzKonsole(std::make_unique<velmo::PcscCardReader>());
    const auto &fleet = server->fleet();
    const fleetsim::VehicleSpec *plain = nullptr, *confirming = nullptr, *van = nullptr;
    // Keeps the first vehicle of each sort: one that is not a truck, a truck whose link is
    // confirmed by the state, and a truck without that. The pointers lead into the server's fleet
    // and hold while the server exists.
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        if (v.kind != fleetsim::VehicleKind::Truck)
            van = van ? van : &v;
        else if (fleetsim::ddd::linkConfirmedByState(v.sn))
            confirming = confirming ? confirming : &v;
        else
            plain = plain ? plain : &v;
    }
    ASSERT_TRUE(plain && confirming && van);
    struct Case
    {
        const char *what;
        const fleetsim::VehicleSpec *v;
        bool silent;
        const char *stan;
    };
    // The last case uses the same truck as the first, so the different result comes from the
    // silent account alone.
    const Case cases[] = {
            {"a card frame", plain, false, "TEST OK"},
            {"the code 255", confirming, false, "TEST OK"},
            {"no tachograph", van, false, "Tacho BAD"},
            {"a silent device", plain, true, "Czytnik BAD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // find hands back a copy, so the change takes effect only through update. The flag is
        // written in each case, false included.
        std::optional<fleetsim::Account> a = server->accounts().find("demo");
        ASSERT_TRUE(a);
        a->dddSilent = c.silent;
        ASSERT_TRUE(server->accounts().update(*a));
        // Emptying the list makes order return this case's job and not one left by an earlier case
        // on the same truck.
        while (konsola->LiczbaZadan() > 0)
            konsola->UsunZadania({0});
        TRekZadanieDDD *z = order(*c.v, TRekZadanieDDD::RodzajTest);
        ASSERT_NE(z, nullptr);
        // A job that has not started yet is inactive too, so waiting for inactivity alone could
        // end at the first check. The flag remembers that the job was seen active, and only the
        // return to inactive after that counts as its end.
        bool ran = false;
        ASSERT_TRUE(runUntil(
                [&] {
                    ran = ran || z->Aktywne;
                    return ran && !z->Aktywne;
                },
                200));
        EXPECT_EQ(PobieranieDDDEkran::TekstKomorki(*z, 6, simNow), QString::fromUtf8(c.stan));
        // a test runs once
        const std::size_t writes = server->log().entriesFor("DDDWriteCTRL").size();
        // The condition is never met, so this simply lets 30 simulated seconds pass, one poll
        // included. The number of DDDWriteCTRL requests must not grow meanwhile.
        runUntil([] { return false; }, 30);
        EXPECT_FALSE(z->Aktywne);
        EXPECT_EQ(server->log().entriesFor("DDDWriteCTRL").size(), writes);
    }
}

TEST_F(KonsolaDDDE2e, WithoutTheSmartCardServiceADownloadEndsWithTheCardError)
{
    // the smart-card library asks the service at this socket: nothing answers there
    qputenv("PCSCLITE_CSOCK_NAME", (dir.path() + QStringLiteral("brak.comm")).toLocal8Bit());
    otworzKonsole(std::make_unique<velmo::PcscCardReader>());
    EXPECT_TRUE(smc->Czytniki().isEmpty()) << "no reader listed";
    const fleetsim::VehicleSpec *truck = nullptr;
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
        if (v.kind == fleetsim::VehicleKind::Truck)
            truck = truck ? truck : &v;
    ASSERT_NE(truck, nullptr);
    TRekZadanieDDD *z = order(*truck, TRekZadanieDDD::RodzajJednokrotnie);
    ASSERT_NE(z, nullptr);
    ASSERT_TRUE(runUntil([&] { return z->Wynik == TRekZadanieDDD::WynikKarta; }, 40));
    // runUntil returns as soon as the result appears, before another timer tick, so the pause is
    // read as the failure left it.
    EXPECT_EQ(z->Przerwa, TKonsolaDDD::kPrzerwaKarty);
    EXPECT_EQ(PobieranieDDDEkran::TekstKomorki(*z, 7, simNow),
              QStringLiteral("Błąd karty przedsiębiorstwa"));
    qunsetenv("PCSCLITE_CSOCK_NAME");
}
