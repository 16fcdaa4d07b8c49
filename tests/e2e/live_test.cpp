// The live side against the emulator: the vehicle base after the login, the polling of current
// events into the current-state store (moving positions, exactly the changed vehicles announced,
// terminal messages), the schedule of the polling loop, and an SMS command to a device confirmed
// through the relay.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/PomoceVL.h"
#include "core/RoboczeGeometria.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Text.h"
#include "server/AdresySerwerow.h"
#include "server/DostepXML.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "events/DostepBDZ.h"
#include "shell/WizualizacjaStanowWeWy.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/TabeleWspolne.h"
#include "e2e/ServerE2eSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <set>

using velmo::test::TempProgramFolder;

namespace {

// Tests the running program's traffic with the server: the login that fills the vehicle base, the
// polling that feeds the current states, the queued jobs for icons and signal definitions, and the
// relay for SMS commands. The fixture connects these objects to one emulator and gives them a
// shared clock that moves when a test moves it. Most tests call the polling step or the relay
// cycle by hand, so a request can be expected at an exact step; a few start the real threads to
// check the handover between threads and a prompt stop.
struct RecordedMessage
{
    QString title, line;
    velmo::TColor colour;
    int seconds;
};

// Stands in for the window of timed messages and keeps each call in order, so tests can check the
// count, texts, colour and display time without waiting for anything to close.
class MessageWindow : public PomoceVL::OknoKomunikatuCzasowego
{
public:
    void PokazKomunikat(const QString &l1, const QString &l2, velmo::TColor kolor, int sekundy,
                        const QString &) override
    {
        shown.push_back({l1, l2, kolor, sekundy});
    }
    std::vector<RecordedMessage> shown;
};

// Member order matters: kontakt is built on dx and so is declared after it and destroyed before
// it.
class Live : public ::testing::Test
{
protected:
    void SetUp() override
    {
        simNow = fleetsim::dateTimeFrom(2025, 3, 11, 10, 0, 0); // a Tuesday morning
        fleetsim::Options o;
        o.vehicles = 12;
        // The server, the polling and the relay all read simNow, so moving it moves the time for
        // the three of them together.
        o.clock = [this] { return simNow.load(); };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        g.UstawOpcjeZaawDomyslne();
        const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(server->port());
        adresy.Aktywny.AdresDanych = url.toLatin1();
        adresy.Aktywny.AdresSMS = url.toLatin1();
        adresy.Aktywny.KodSMS = "<LG>demo</LG><HS>demo</HS>";
        dx.DataModuleCreate();
        dx.UstawAdresXML(url);
        dx.UstawKodDostepu("<LG>demo</LG><HS>demo</HS>");
        kontakt.Teraz = [this] { return simNow.load(); };
        kontakt.PlikKierowcow = dir.path() + QStringLiteral("dbg12_kier.txt");
        // The pauses after an error and around a confirmation are set to zero so that they don't
        // slow the tests.
        kontakt.PauzaPoBledzieMs = 0;
        dev.Teraz = [this] { return simNow.load(); };
        dev.PlikLogu = dir.path() + QStringLiteral("logwyss.log");
        dev.PauzaPotwierdzeniaMs = 0;
        PomoceVL::UstawOknoKomunikatuCzasowego(&window);
    }
    void TearDown() override
    {
        // The registered pointer refers to a fixture member and must be withdrawn before that
        // member is destroyed.
        PomoceVL::UstawOknoKomunikatuCzasowego(nullptr);
        // A global flag; left on, it would let polling run in the next test as well.
        glowny::PytajOZdarzenia = false;
        server->stop();
    }

    // Builds the base first and the states after it, because the store gets one state for each
    // vehicle the base holds. A failed ASSERT returns from this helper only.
    void login()
    {
        QString reason;
        ASSERT_TRUE(baza.Zaloguj(reason, nullptr, &dx)) << reason.toStdString();
        dev.ZbudujStany();
    }
    const fleetsim::VehicleSpec &spec(std::int32_t id) { return *server->fleet().byId(id); }

    // Atomic because the clock functions may be called from other threads while a test changes the
    // time.
    std::atomic<double> simNow{0};
    TempProgramFolder dir;
    Toglowny g;
    TOAdresySerwerow adresy;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    TOWarstwaBaz baza;
    TOTransmisjaDev dev;
    TOKontaktXML kontakt{dx};
    MessageWindow window;
};

} // namespace

TEST_F(Live, AfterTheLoginTheBaseHoldsEveryVehicleWithItsCategories)
{
    login();
    const auto &fleet = server->fleet().vehicles();
    ASSERT_EQ(baza.LiczbaPojazdow(), int(fleet.size()));
    EXPECT_TRUE(baza.BazaGotowa);
    EXPECT_TRUE(dx.OpisyPojazdow.empty()); // the descriptors went into the base
    for (const fleetsim::VehicleSpec &v : fleet) {
        const TRekWBPojazd *p = baza.PojazdWgSN(v.sn);
        ASSERT_NE(p, nullptr) << v.sn;
        EXPECT_EQ(baza.PojazdWgId(v.id), p);
        EXPECT_EQ(p->NazwaTekst(), QString::fromStdString(v.name).left(40));
        EXPECT_EQ(baza.NazwaKategorii(p->Kategorie[0]), QString::fromStdString(v.category));
        EXPECT_EQ(baza.NazwaKategorii(p->Kategorie[1]), QString::fromStdString(v.branch));
        // -1 marks a category level that the vehicle doesn't have.
        EXPECT_EQ(p->Kategorie[2], -1);
        // The lookup gets the plate in lower case, so it must not depend on letter case.
        EXPECT_EQ(baza.PojazdWgRejestracji(QString::fromStdString(v.plate).toLower()), p);
        EXPECT_EQ(p->KSY10, v.ksy10);
        EXPECT_EQ(p->KKM, v.kkm);
    }
    std::set<std::string> categories;
    for (const auto &v : fleet)
        categories.insert(v.category);
    // Levels are counted from 1 here, while Kategorie is indexed from 0: level 1 lists the
    // distinct values found in Kategorie[0].
    EXPECT_EQ(baza.ListaKategorii(1).size(), categories.size());
    EXPECT_EQ(dev.Stany.Liczba(), int(fleet.size()));
}

TEST_F(Live, TheLoginWaitsForARequestOfThePollingThreadToEnd)
{
    // an icon job of the polling thread holds the vehicle-data flag at start
    dx.PobieranieTrwa = true;
    // The timer fires on this same thread, so the flag can be cleared only if Zaloguj keeps
    // processing events while it waits. A plain blocking wait would never see the change.
    QTimer::singleShot(300, [this] { dx.PobieranieTrwa = false; });
    QString reason;
    int status = 0;
    EXPECT_TRUE(baza.Zaloguj(reason, &status, &dx)) << reason.toStdString();
    EXPECT_EQ(status, 200);
    // a flag that stays set ends the wait, without a reason to show
    dx.PobieranieTrwa = true;
    // Shortened so the second login gives up after 200 ms; nothing clears the flag this time.
    baza.CzekanieNaListeMs = 200;
    EXPECT_FALSE(baza.Zaloguj(reason, &status, &dx));
    // The status is overwritten with 0, so the 200 left from the successful login doesn't survive.
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(reason.isEmpty());
    dx.PobieranieTrwa = false;
}

TEST_F(Live, AWrongTypedLoginEndsTheStartWithItsMessage)
{
    velmo::test::ScopedScriptedUi ui;
    // The typed login must be queued before Zaloguj opens the question.
    ui->queueLogin(velmo::LoginAnswer{QStringLiteral("demo"), QStringLiteral("zle")});
    adresy.Aktywny.KodDanych = "<LG>logowanie</LG><HS></HS>";
    int ended = 0;
    baza.ZakonczAplikacje = [&] { ++ended; };
    std::vector<bool> startWindow;
    baza.OknoStartowe = [&](bool visible) { startWindow.push_back(visible); };
    QString reason;
    int status = 0;
    EXPECT_FALSE(baza.Zaloguj(reason, &status, &dx));
    EXPECT_TRUE(dx.LoginZapytany);
    // The typed login replaces the access code in two places, for the SMS server and for the data
    // requests.
    EXPECT_EQ(adresy.Aktywny.KodSMS, "<LG>demo</LG><HS>zle</HS>");
    EXPECT_EQ(dx.KodDostepu(), "<LG>demo</LG><HS>zle</HS>");
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(ui->messages().contains(QStringLiteral("Błąd dostępu, prawdopodobnie zły login")));
    EXPECT_EQ(startWindow, (std::vector<bool>{false, true, false}));

    // the right login typed the next time builds the base (the main window lifts the block)
    dx.ZdejmijBlokadeLogowania();
    ui->queueLogin(velmo::LoginAnswer{QStringLiteral("demo"), QStringLiteral("demo")});
    // The starting access code is put back so that the login is asked for again.
    adresy.Aktywny.KodDanych = "<LG>logowanie</LG><HS></HS>";
    EXPECT_TRUE(baza.Zaloguj(reason, &status, &dx)) << reason.toStdString();
    EXPECT_EQ(status, 200);
}

TEST_F(Live, PollingDeliversMovingPositionsAndAnnouncesExactlyTheChangedVehicles)
{
    login();
    const auto &fleet = server->fleet().vehicles();
    const fleetsim::VehicleSpec &first = fleet.front();
    // Dated 0.001 of a day, about 86 seconds, before the current simulated time, so it is already
    // due at the first request.
    server->fleet().addTerminalMessage(
            {first.id, 40, 4, simNow - 0.001, fleetsim::toCp1250("Dojechałem na miejsce")});
    std::vector<QList<std::int32_t>> announced;
    QObject::connect(&dev, &TOTransmisjaDev::stanyZmienione,
                     [&](const QList<std::int32_t> &ids) { announced.push_back(ids); });
    // The tachograph sums are replaced by an empty answer to keep the test to the current events.
    kontakt.PobierzSumyTacho = [](std::vector<TRekSumaTacho> &) { return 0; };
    glowny::PytajOZdarzenia = true;
    kontakt.WlaczOdpytywanie();

    kontakt.Krok(); // the first second that allows it asks at once
    ASSERT_EQ(kontakt.LiczbaOdpytan.load(), 1);
    ASSERT_EQ(announced.size(), 1u);
    // The store had no events before, so the first answer counts as a change for the whole fleet.
    EXPECT_EQ(announced[0].size(), qsizetype(fleet.size()));
    auto positionsMatch = [&](double when) {
        for (const fleetsim::VehicleSpec &v : fleet) {
            const TStanPojazdu *e = dev.StanPojazdu(v.id);
            ASSERT_NE(e, nullptr);
            const auto expected = server->fleet().currentEvent(v.index, when);
            ASSERT_TRUE(expected.has_value());
            EXPECT_EQ(e->Stan.SN(), v.sn);
            // The state keeps degrees and minutes with a separate fraction, so they are converted
            // back first. The tolerance of 2e-4 degrees, about 22 m of latitude, leaves room for
            // the rounding in that format.
            EXPECT_NEAR(Robocze::DDMMNaStopnie(e->Stan.SzerokoscDDMM(), e->Stan.SzerokoscUlamek()),
                        expected->Szerokosc, 2e-4);
            EXPECT_NEAR(Robocze::DDMMNaStopnie(e->Stan.DlugoscDDMM(), e->Stan.DlugoscUlamek()),
                        expected->Dlugosc, 2e-4);
            // 1.0 / 86400 of a day is one second.
            EXPECT_NEAR(e->Stan.Czas(), expected->Czas, 1.0 / 86400);
            ASSERT_TRUE(e->Stan.BlokStanow.has_value());
            EXPECT_EQ(StanUrzadzenia::Czytaj(*e->Stan.BlokStanow, 0).I, 1); // the ignition input
        }
    };
    positionsMatch(simNow);
    const TStanPojazdu *withMessage = dev.StanPojazdu(first.id);
    ASSERT_EQ(withMessage->Komunikaty.size(), 1u);
    EXPECT_EQ(velmo::fromCp1250(withMessage->Komunikaty[0].TR), QStringLiteral("Dojechałem na miejsce"));
    EXPECT_GT(kontakt.CzasOstatnichZdarzen.load(), 0);

    // three minutes on: the vehicles whose current event is another one, and only they
    const double before = simNow;
    simNow = simNow + 3.0 / 1440;
    // The expected set is worked out from the emulator's own events: a vehicle belongs to it when
    // the time of its current event differs between the two moments.
    std::set<std::int32_t> moved;
    for (const fleetsim::VehicleSpec &v : fleet)
        if (server->fleet().currentEvent(v.index, before)->Czas
            != server->fleet().currentEvent(v.index, simNow)->Czas)
            moved.insert(v.id);
    // Together these two checks keep the comparison meaningful: some vehicles must have changed
    // and some must not.
    ASSERT_FALSE(moved.empty()) << "nothing moved on a Tuesday morning";
    ASSERT_LT(moved.size(), fleet.size()) << "every vehicle moved: the test shows nothing";

    kontakt.OdpytajWkrotce(); // about three seconds later
    kontakt.Krok();
    kontakt.Krok();
    // Two steps have passed without a request; the third one sends it.
    EXPECT_EQ(kontakt.LiczbaOdpytan.load(), 1);
    kontakt.Krok();
    ASSERT_EQ(kontakt.LiczbaOdpytan.load(), 2);
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(std::set<std::int32_t>(announced[1].begin(), announced[1].end()), moved);
    positionsMatch(simNow);
    int tails = 0;
    // The tail holds one position from each of the two polls for a vehicle that changed.
    for (std::int32_t id : moved)
        tails += dev.StanPojazdu(id)->OgonPozycji.size() == 2 ? 1 : 0;
    EXPECT_EQ(tails, int(moved.size()));

    // the next request 61 loop seconds later
    for (int i = 0; i < 60; ++i)
        kontakt.Krok();
    EXPECT_EQ(kontakt.LiczbaOdpytan.load(), 2);
    kontakt.Krok();
    EXPECT_EQ(kontakt.LiczbaOdpytan.load(), 3);
}

TEST_F(Live, ThePollingThreadHandsItsAnswersToTheGuiThreadAndStopsPromptly)
{
    login();
    kontakt.PobierzSumyTacho = [](std::vector<TRekSumaTacho> &) { return 0; };
    // One loop second lasts 5 ms here, so the schedule runs quickly while its step counts stay the
    // same.
    kontakt.OkresKrokuMs = 5;
    QThread *seenOn = nullptr;
    // Connected without a receiver object, so the lambda runs directly on the thread that emits
    // the signal, and that is the thread it records.
    QObject::connect(&dev, &TOTransmisjaDev::stanyZmienione,
                     [&](const QList<std::int32_t> &) { seenOn = QThread::currentThread(); });
    glowny::PytajOZdarzenia = true;
    kontakt.WlaczOdpytywanie();
    // the first request meets 201: the thread has the GUI thread log in again and repeats it
    server->backend().forgetAllSessions();
    kontakt.UruchomWatek();
    EXPECT_TRUE(kontakt.WatekDziala());
    // The wait has to process events, because the polling thread needs this thread to log in
    // again; sleeping here would hold both up.
    ASSERT_TRUE(velmo::test::waitPumping([&] { return kontakt.LiczbaOdpytan.load() >= 1; }, 20000));
    // A second wait is needed because the request may be counted before its states have been
    // handed over to this thread.
    velmo::test::waitPumping([&] { return seenOn != nullptr; }, 20000);
    EXPECT_EQ(seenOn, QThread::currentThread()); // the store is fed on the GUI thread
    EXPECT_EQ(kontakt.OstatniStatus.load(), 200);
    // One login from login() and one renewal.
    EXPECT_EQ(server->log().entriesFor("Logowanie").size(), 2u);
    for (const auto &v : server->fleet().vehicles())
        EXPECT_EQ(dev.StanPojazdu(v.id)->Stan.SN(), v.sn);
    // the thread asks the next time only 61 loop seconds later; stopping it does not wait
    QElapsedTimer stopping;
    stopping.start();
    kontakt.ZatrzymajWatek();
    EXPECT_LT(stopping.elapsed(), 10000);
    EXPECT_FALSE(kontakt.WatekDziala());
    EXPECT_EQ(dx.Polaczenie(TPolaczenie::HTTPw), nullptr);
}

TEST_F(Live, StoppingThePollingEndsARequestTheServerHolds)
{
    login();
    kontakt.PobierzSumyTacho = [](std::vector<TRekSumaTacho> &) { return 0; };
    kontakt.OkresKrokuMs = 5;
    glowny::PytajOZdarzenia = true;
    kontakt.WlaczOdpytywanie();
    server->stallAnswer("PrzeslijAktualneZdarzenia");
    kontakt.UruchomWatek();
    // The stop is tried only after the server holds the request; earlier, the thread might not
    // have sent it yet and the test would show nothing.
    ASSERT_TRUE(velmo::test::waitPumping([&] { return server->stalledNow() == 1; }, 20000));
    velmo::test::ReleaseHeldAnswers safety(*server);
    QElapsedTimer stopping;
    stopping.start();
    kontakt.ZatrzymajWatek();
    // The server gives no answer here, so the thread can end in time only if the stop breaks off
    // the waiting request.
    EXPECT_LT(stopping.elapsed(), 10000);
    EXPECT_FALSE(kontakt.WatekDziala());
}

TEST_F(Live, TheRelayThreadRunsFromTheModulesCreationAndStopsPromptly)
{
    // The cycle time is set before the creation, which starts the thread.
    dev.OkresCykluMs = 5;
    dev.DataModuleCreate();
    EXPECT_TRUE(dev.WatekDziala());
    // Leaves time for up to about ten cycles of 5 ms, so a running relay is stopped and not one
    // that has barely started.
    QThread::msleep(50);
    QElapsedTimer stopping;
    stopping.start();
    dev.ZatrzymajWatek();
    EXPECT_LT(stopping.elapsed(), 2000);
    EXPECT_FALSE(dev.WatekDziala());
}

TEST_F(Live, StoppingTheRelayEndsARequestTheSmsServerHoldsAndShowsNoError)
{
    login();
    const fleetsim::VehicleSpec *withCode = nullptr;
    // The code "0000" counts as having none. The loop doesn't stop at the first match, so the last
    // suitable vehicle is used.
    for (const auto &v : server->fleet().vehicles())
        if (v.code != "0000")
            withCode = &v;
    ASSERT_NE(withCode, nullptr);
    server->stallAnswer("RozkazSMS");
    dev.OkresCykluMs = 5;
    dev.DataModuleCreate();
    dev.WyslijSMSZgloszenia(withCode->id, false);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return server->stalledNow() == 1; }, 20000));
    // Counted from here because the command has already shown its own message when it was queued;
    // the stop must not add another.
    const std::size_t shown = window.shown.size();
    velmo::test::ReleaseHeldAnswers safety(*server);
    QElapsedTimer stopping;
    stopping.start();
    dev.ZatrzymajWatek();
    EXPECT_LT(stopping.elapsed(), 10000);
    EXPECT_FALSE(dev.WatekDziala());
    EXPECT_EQ(window.shown.size(), shown) << "the stop's own abort is no connection error";
}

TEST_F(Live, ALostSessionIsRenewedByThePollingAndTheRequestRepeated)
{
    login();
    glowny::PytajOZdarzenia = true;
    kontakt.WlaczOdpytywanie();
    server->backend().forgetAllSessions();
    // One step covers the refused request, the new login and the repeated request, and it counts
    // as a single poll.
    kontakt.Krok();
    EXPECT_EQ(kontakt.LiczbaOdpytan.load(), 1);
    EXPECT_EQ(kontakt.OstatniStatus.load(), 200);
    EXPECT_FALSE(dx.IdSesji().isEmpty());
    EXPECT_EQ(dx.BlokadaLogowania.load(), 0);
}

TEST_F(Live, JobsFetchIconsAndSignalDefinitionsOnce)
{
    login();
    std::vector<std::pair<int, QImage>> icons;
    QObject::connect(&kontakt, &TOKontaktXML::ikonaPobrana,
                     [&](int n, const QImage &i) { icons.emplace_back(n, i); });
    velmo::test::ScopedScriptedUi ui;
    const std::int32_t sn = server->fleet().vehicles()[1].sn;
    EXPECT_TRUE(kontakt.ZlecWatkowiKontaktu(TRekZadanieKontaktu::kIkona, 17));
    // The same job is refused while it is still waiting in the queue.
    EXPECT_FALSE(kontakt.ZlecWatkowiKontaktu(TRekZadanieKontaktu::kIkona, 17));
    EXPECT_TRUE(kontakt.ZlecWatkowiKontaktu(TRekZadanieKontaktu::kDefinicje, sn));
    EXPECT_FALSE(kontakt.ZlecWatkowiKontaktu(TRekZadanieKontaktu::kDefinicje, sn));
    // Two jobs are queued but the counter stands at 1: it covers the signal definitions and not
    // the icon.
    EXPECT_EQ(kontakt.LiczbaZadanPojazdow, 1);
    kontakt.Krok(); // jobs run although polling is off
    EXPECT_EQ(kontakt.DlugoscKolejki(), 0u);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].first, 17);
    EXPECT_EQ(icons[0].second.size(), QSize(20, 20)); // the emulator's icon pictures
    EXPECT_EQ(kontakt.LiczbaZadanPojazdow, 0);
    EXPECT_FALSE(ui->callsOf(QStringLiteral("progressHide")).isEmpty());
    EXPECT_EQ(server->log().entriesFor("PodajDefinicjeSygnalow").size(), 1u);
    // asked within the last eleven: no request, the wait window still steps
    EXPECT_TRUE(kontakt.ZlecWatkowiKontaktu(TRekZadanieKontaktu::kDefinicje, sn));
    kontakt.Krok();
    EXPECT_EQ(server->log().entriesFor("PodajDefinicjeSygnalow").size(), 1u);
    EXPECT_EQ(kontakt.LiczbaZadanPojazdow, 0);

    // a job refused while the vehicle-data flag is held runs five times at most
    dx.PobieranieTrwa = true;
    EXPECT_TRUE(kontakt.ZlecWatkowiKontaktu(TRekZadanieKontaktu::kIkona, 5));
    // Ten steps are more than the five tries allowed, so the queue must be empty afterwards
    // although the icon was never fetched.
    for (int i = 0; i < 10; ++i)
        kontakt.Krok();
    EXPECT_EQ(kontakt.DlugoscKolejki(), 0u);
    dx.PobieranieTrwa = false;
    EXPECT_EQ(icons.size(), 1u);
}

TEST_F(Live, TheOlderAccessRefreshesAListFromTheCurrentStatesKeepingItsBlocks)
{
    login();
    std::vector<TRekZdarzenieStare> states;
    // Serves as the reference for both refreshes below; the clock stands still and nothing is
    // polled between them.
    dev.KopiaStanowPojazdow(states);
    ASSERT_FALSE(states.empty());
    TODostepBDZ access;
    std::vector<TRekZdarzenieStare> list;
    ASSERT_TRUE(access.AktualizujStany(list));
    ASSERT_EQ(list.size(), states.size()) << "an empty list gets a copy of every state";
    for (const TRekZdarzenieStare &r : list)
        EXPECT_FALSE(r.BlokStanow.has_value());
    // an entry with a block of its own: the rest is replaced, the block stays
    TBlokStanow block{};
    block[0] = 7;
    list[0].BlokStanow = block;
    // -1 is a marker to be overwritten, so the later comparison with states[0] shows that the
    // refresh replaced the value.
    list[0].UstawLL(-1);
    // Cut to one entry, so a refresh that added the missing vehicles would show in the size.
    list.resize(1);
    ASSERT_TRUE(access.AktualizujStany(list));
    ASSERT_EQ(list.size(), 1u) << "a list with entries is not filled up";
    EXPECT_EQ(list[0].LL(), states[0].LL());
    ASSERT_TRUE(list[0].BlokStanow.has_value());
    EXPECT_EQ((*list[0].BlokStanow)[0], 7);
}

TEST_F(Live, InputStateTextsAskThePollingThreadForAMissingVehicle)
{
    login();
    const fleetsim::VehicleSpec *withDoor = nullptr;
    for (const auto &v : server->fleet().vehicles())
        if (v.doorInput && !withDoor)
            withDoor = &v;
    ASSERT_NE(withDoor, nullptr);
    auto table = std::make_shared<TOBXML_SygnalyPoj>();
    // A global table, so the test installs its own and must release it at the end.
    glowny::TabelaSygnalowPoj = table;
    TOWizualizacjaStanowWeWy vis; // asks OKontaktXML, the polling thread's object
    ASSERT_EQ(OKontaktXML, &kontakt);
    // The text is empty while the definitions are missing; asking for it also queues the job that
    // fetches them.
    EXPECT_EQ(vis.OpisStanuWejsc(withDoor->sn, 2), QString());
    EXPECT_EQ(kontakt.DlugoscKolejki(), 1u) << "one job for the vehicle";
    EXPECT_EQ(vis.OpisStanuWejsc(withDoor->sn, 2), QString());
    EXPECT_EQ(kontakt.DlugoscKolejki(), 1u) << "nothing more within 15 minutes";
    // Taken before the step that fetches the definitions; read later, it might already include the
    // import and the wait below would run out.
    const std::uint64_t generation = TOBXML_SygnalyPoj::Generacja();
    kontakt.Krok();
    EXPECT_EQ(server->log().entriesFor("PodajDefinicjeSygnalow").size(), 1u);
    // the import announces itself on this thread; the next text reads the table again
    ASSERT_TRUE(velmo::test::waitPumping([&] { return TOBXML_SygnalyPoj::Generacja() != generation; },
                                         5000));
    // The state is a bit mask: 2 has only input 2 set, the door, and 3 has inputs 1 and 2 set.
    // Input 1 adds no text, so both give the open door, while 0 gives the closed one.
    EXPECT_EQ(vis.OpisStanuWejsc(withDoor->sn, 2), QStringLiteral("Drzwi otwarte"));
    EXPECT_EQ(vis.OpisStanuWejsc(withDoor->sn, 3), QStringLiteral("Drzwi otwarte"))
            << "input 1 is the built-in ignition";
    EXPECT_EQ(vis.OpisStanuWejsc(withDoor->sn, 0), QStringLiteral("Drzwi zamknięte"));
    EXPECT_EQ(kontakt.DlugoscKolejki(), 0u);
    glowny::TabelaSygnalowPoj.reset();
}

TEST_F(Live, AnSmsCommandToADeviceIsConfirmedThroughTheRelay)
{
    login();
    // the relay's language file, in the program folder
    QDir().mkpath(dir.path() + QStringLiteral("lang"));
    QFile lang(dir.path() + QStringLiteral("lang/TransDev.txt"));
    ASSERT_TRUE(lang.open(QIODevice::WriteOnly));
    // The file is written in CP1250 before WczytajTeksty reads it; the messages expected below are
    // these texts.
    lang.write(velmo::toCp1250(QStringLiteral(
            "bZamknij=\"Zamknij\"\r\nSendSMSOK=\"Wysłano\"\r\nSendSMSBAD=\"Nie wysłano\"\r\n"
            "SMSErrorBrakKod=\"Brak kodu\"\r\nSMSOdbPoz=\"Pozycja\"\r\nSMSOdbWielpoz=\"Pozycje\"\r\n"
            "SMSOdbWielpoz1=\"Start:\"\r\n")));
    lang.close();
    dev.WczytajTeksty();
    // The relay without its thread, so each Cykl call is one counted cycle. The expected numbers
    // below depend on that count.
    TWatekKomBazy &relay = dev.PrzekaznikBezWatku();

    const fleetsim::VehicleSpec *withCode = nullptr, *withoutCode = nullptr;
    for (const auto &v : server->fleet().vehicles())
        (v.code == "0000" ? withoutCode : withCode) = &v;
    ASSERT_NE(withCode, nullptr);

    if (withoutCode) {
        dev.WyslijSMSZgloszenia(withoutCode->id, false);
        ASSERT_EQ(window.shown.size(), 1u);
        EXPECT_EQ(window.shown[0].line, QStringLiteral("Brak kodu"));
        EXPECT_EQ(window.shown[0].colour, velmo::kolorRGB(255, 0, 0));
        // A vehicle without a code is refused at once with a red message and never enters the
        // queue.
        EXPECT_EQ(relay.DlugoscKolejki(), 0u);
        window.shown.clear();
    }
    dev.WyslijSMSZgloszenia(withCode->id, false);
    // The "sent" message appears when the command is queued, before a cycle has contacted the
    // server.
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].title, QStringLiteral("Wysłano"));
    EXPECT_EQ(window.shown[0].seconds, 15);
    EXPECT_EQ(relay.DlugoscKolejki(), 1u);

    relay.Cykl(); // no session yet: the relay logs in and sends
    EXPECT_FALSE(relay.IdSesjiSMS().isEmpty());
    EXPECT_EQ(relay.DlugoscKolejki(), 0u);
    EXPECT_EQ(relay.Nadsluch(), 1);
    // without a session nothing is sent: the login comes first
    EXPECT_EQ(server->log().entriesFor("RozkazSMS").size(), 1u);
    QFile log(dev.PlikLogu);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray line = log.readAll();
    // The log line ends with the vehicle's number and the command text. The start of the line is
    // left unchecked.
    const QByteArray tail = "^" + QByteArray::number(withCode->sn) + "^#stan##^\r\n";
    EXPECT_TRUE(line.endsWith(tail)) << line.constData();

    // Cycle 2, on which the relay listens but doesn't ask yet.
    relay.Cykl();
    EXPECT_EQ(server->log().entriesFor("PrzeslijOdebraneSMS").size(), 0u);
    EXPECT_EQ(window.shown.size(), 1u);
    relay.Cykl(); // the third cycle asks for the confirmations
    EXPECT_EQ(server->log().entriesFor("PrzeslijOdebraneSMS").size(), 1u);
    ASSERT_EQ(window.shown.size(), 2u);
    EXPECT_EQ(window.shown[1].title, QStringLiteral("Pozycja"));
    EXPECT_EQ(window.shown[1].line, QString::fromStdString(withCode->name).left(40));
    EXPECT_EQ(window.shown[1].seconds, 10);
    // a position confirmation makes the live polling ask soon
    EXPECT_EQ(kontakt.LicznikOdpytania.load(), dx.OkresOdswiezania.load() - 2);
    // delivered once: the next asks find nothing more
    for (int i = 0; i < 7; ++i)
        relay.Cykl();
    EXPECT_EQ(server->log().entriesFor("PrzeslijOdebraneSMS").size(), 2u);
    EXPECT_EQ(window.shown.size(), 2u);

    // the burst of positions carries the minutes of the advanced options
    dev.WyslijSMSWielopozycyjny(withCode->id);
    // The session from the first command still holds, so this cycle, the eleventh, sends at once.
    relay.Cykl();
    const auto sent = server->log().entriesFor("RozkazSMS");
    ASSERT_EQ(sent.size(), 2u);
    const auto &tags = sent.back().tags;
    const auto text = std::find_if(tags.begin(), tags.end(),
                                   [](const auto &t) { return t.first == "TRESC"; });
    ASSERT_NE(text, tags.end());
    // The message begins with the device's code, and 30 is the number of minutes from the default
    // advanced options set in SetUp.
    EXPECT_EQ(text->second, withCode->code + "#pozycje#30#");

    // after a send the relay listens for 100 cycles, asking on those whose number gives 3
    // modulo 7 (the send was cycle 11: cycles 17, 24 .. 108), then no more
    for (int i = 0; i < 120; ++i)
        relay.Cykl();
    EXPECT_EQ(server->log().entriesFor("PrzeslijOdebraneSMS").size(), 2u + 14u);
    ASSERT_EQ(window.shown.size(), 4u); // the burst's own "sent" message, then its confirmation
    EXPECT_EQ(window.shown[2].title, QStringLiteral("Wysłano"));
    EXPECT_EQ(window.shown[3].title, QStringLiteral("Pozycje"));
    EXPECT_EQ(window.shown[3].line,
              QStringLiteral("Start: ") + QString::fromStdString(withCode->name).left(40));
}
