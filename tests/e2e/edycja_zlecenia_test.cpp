// The order editor's logic over loopback against fleetsim's remote store, headless, with a page
// bridge that records the scripts: the stage-type set chosen from the store, the options file,
// new orders numbered by the store, "Nowe" with its question, the drafts and the readiness of the
// order map, the choice of vehicle and driver.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/PlikIni.h"
#include "core/RoboczeDaty.h"
#include "core/TextLines.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/StageTypeSets.h"
#include "maps/KontenerNagrywajacy.h"
#include "planning/NW_EdycjaZleceniaLogika.h"
#include "platform/ScriptedUiServices.h"
#include "server/DostepXML.h"
#include "server/XMLDataBin.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>

using velmo::ScriptedUiServices;

namespace {

// The day as text, for comparing with DayFolder. The draft line used further down carries such a
// day in the form 260101.
QString today()
{
    return QString::fromLatin1(Robocze::DataTekstRRMMDD(velmo::now()));
}

// Fixture for the editor's tests. A test gets its own emulator, logged-in session, program folder
// and recording bridges, so orders and files of one test do not reach the next. The editors are
// locals of the tests and hold pointers into this fixture, so they have to be gone before its
// members are.
class EdycjaZlecenia : public ::testing::Test
{
protected:
    // The order matters: the server must run before dx is pointed at it, and the login must
    // succeed before an editor reads the store. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override
    {
        fleetsim::Options o;
        o.vehicles = 4;
        o.sessionSeed = 11;
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        velmo::setUi(&ui);
        mostMapy.PobierzOknoStrony();
        mostEtapow.PobierzOknoStrony();
    }
    // The scripted UI is a member of the fixture, so the global pointer to it is taken back before
    // the member dies. One test has already stopped the server itself, so stop() must bear a
    // second call.
    void TearDown() override
    {
        velmo::setUi(nullptr);
        server->stop();
    }

    // An editor as the window creates it: folders, stage types, options, drafts.
    std::unique_ptr<TNW_EdycjaZleceniaLogika> editor(bool ptv = true)
    {
        TNW_EdycjaZleceniaLogika::Uslugi u;
        // Only function 90, the PTV maps, depends on the argument: with ptv false, 90 gives false
        // while for example 12 still gives true.
        u.funkcjaAktywna = [ptv](int n) {
            return n != 90 || ptv;
        };
        u.nazwaPojazdu = [](std::int32_t id) {
            return QStringLiteral("Pojazd %1").arg(id);
        };
        u.nazwaKierowcy = [](std::int32_t id) {
            return QStringLiteral("Kierowca %1").arg(id);
        };
        // The text differs from that of nazwaKierowcy, so a test can tell which of the two filled
        // the driver box: "Kierowca 103 w 3" came with a vehicle, "Kierowca 9" from the driver
        // alone.
        u.nazwaKierowcyPojazdu = [](std::int32_t p, std::int32_t k) {
            return QStringLiteral("Kierowca %1 w %2").arg(k).arg(p);
        };
        // The details are derived from the id, so the expected texts can be worked out: vehicle 3
        // has driver 103 and "Naczepa 3". 52.25 and 16.5 are exact as floats and therefore appear
        // in the scripts as 52.250000 and 16.500000.
        u.informacjeOPojezdzie = [](std::int32_t id) {
            TVehicleInfo v;
            v.DriverId = 100 + id;
            v.Trailer = QStringLiteral("Naczepa %1").arg(id);
            v.Lat = 52.25f;
            v.Lon = 16.5f;
            v.IconParams = QStringLiteral("src=gfx/pojazdy/0001truck.png&fcolor=0&bcolor=255");
            return v;
        };
        auto e = std::make_unique<TNW_EdycjaZleceniaLogika>(magazyn, u, &mostMapy, &mostEtapow);
        // The callbacks have to be in place before the loading below, because WczytajNiewyslane
        // already hands over the list of drafts. The ones left unset here are set by the test that
        // looks at them.
        e->widok.niewyslane = [this](const QStringList &l) {
            pole = l;
        };
        e->widok.podpisStrony = [this](const QString &t) {
            podpis = t;
        };
        e->widok.tekstKierowcy = [this](const QString &t) {
            kierowca = t;
        };
        e->widok.tekstPrzyczepy = [this](const QString &t) {
            przyczepa = t;
        };
        e->UtworzFolderTemp();
        e->WczytajRodzajeEtapow();
        // The options and the drafts lie in this folder, so it comes before the two reads that
        // follow.
        e->UtworzFolderEdycji();
        e->WczytajOpcje();
        e->WczytajNiewyslane();
        return e;
    }

    // The order ini files of the order's day folder in the store.
    QStringList iniFiles(const TNW_EdycjaZleceniaLogika &e)
    {
        QList<QByteArray> lines;
        // EXPECT and not ASSERT, since a fatal assertion can only stand in a function that returns
        // void. 0 is the store's success code, and a failed listing still returns the names read
        // so far.
        EXPECT_EQ(bin.SynchroListaPlikow(e.Zlecenie.IniFolder(), "*.*", lines), 0);
        QStringList names;
        for (const QByteArray &l : lines)
            names << QString::fromLatin1(velmo::zlecenia::PlikZLinii(l));
        return names;
    }

    // Gives the order two stages, each with one door alarm and one temperature alarm, which are
    // what a change of vehicle removes. Both have the same coordinates, exact as floats, so the
    // marker scripts can be compared as text.
    static void twoStages(TNW_Commision &z)
    {
        for (const char *a : {"Poznań", "Łódź"}) {
            auto *s = z.AddStage(QStringLiteral("Załadunek"));
            s->Address = QString::fromUtf8(a);
            s->Lat = 52.5f;
            s->Lon = 17.25f;
            s->AddLineInAlarm(0, 3, false, QStringLiteral("Drzwi"));
            s->AddTempAlarm(1, -5, false, true, QStringLiteral("T1"), 5);
        }
    }

    // The number before the dash in the file name is the version of the set. The ASSERT leaves
    // only this helper: the test goes on, though it is marked as failed.
    void placeSet(const char *name, std::vector<fleetsim::StageType> types)
    {
        ASSERT_TRUE(server->backend().placeStoreFile("demo", fleetsim::kStageTypeSetFolder, name,
                                                     fleetsim::stageTypeSetXml(types)));
    }

    // Declared first and so destroyed last: the program folder outlives the members that may still
    // use files in it.
    velmo::test::TempProgramFolder folder;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    ScriptedUiServices ui;
    TOXMLDataBin bin;
    // Holds a reference to bin, so it must stay declared after it.
    TMagazynXMLDataBin magazyn{bin};
    TKontenerNagrywajacy mostMapy, mostEtapow;
    // The last values the editor passed to its view: the list of drafts, the page caption, the
    // driver box and the trailer box. A later editor in the same test overwrites them.
    QStringList pole;
    QString podpis, kierowca, przyczepa;
};

} // namespace

// Creates an editor for different contents of the store's set folder and looks at which set it
// took. The highest version wins, and among equal versions the first one listed.
TEST_F(EdycjaZlecenia, TheStageTypesComeFromTheNewestSetOfTheStore)
{
    {
        // the demo account's seeded set
        auto e = editor();
        EXPECT_EQ(e->WersjaZestawu, 12);
        ASSERT_EQ(e->TypyEtapow.size(), fleetsim::demoStageTypes().size());
        EXPECT_EQ(e->TypyEtapow[1].Name, QStringLiteral("Rozładunek"));
        EXPECT_EQ(e->TypyEtapow[1].InternalName, QStringLiteral("ROZLADUNEK"));
        EXPECT_TRUE(ui.messages().isEmpty());
    }
    // The seeded set has version 12 itself and would compete with the sets placed next, so the
    // folder is emptied first.
    ASSERT_TRUE(server->backend().clearStoreFolder("demo", fleetsim::kStageTypeSetFolder));
    placeSet("3-a.xml", {{"A", "Typ a"}});
    // 12 beats 3 only when the versions are compared as numbers; as text "3-a" would come last. Of
    // the two sets with version 12 the first, b, is expected.
    placeSet("12-b.xml", {{"B1", "Typ b1"}, {"B2", "Typ b2"}});
    placeSet("12-c.xml", {{"C", "Typ c"}});
    {
        auto e = editor();
        EXPECT_EQ(e->WersjaZestawu, 12);
        ASSERT_EQ(e->TypyEtapow.size(), 2u);
        EXPECT_EQ(e->TypyEtapow[0].InternalName, QStringLiteral("B1"));
        EXPECT_EQ(e->TypyEtapow[1].Name, QStringLiteral("Typ b2"));
    }
    ASSERT_TRUE(server->backend().clearStoreFolder("demo", fleetsim::kStageTypeSetFolder));
    // Version 0 is not above the starting version, yet a set must still be taken: X, the first of
    // the two.
    placeSet("0-x.xml", {{"X", "Typ x"}});
    placeSet("0-y.xml", {{"Y", "Typ y"}});
    {
        auto e = editor();
        e->WersjaZestawu = 5; // a version loaded before stays
        e->WczytajRodzajeEtapow();
        EXPECT_EQ(e->WersjaZestawu, 5);
        // The types were already read once by editor(), so a second reading that added to the list
        // would leave two here.
        ASSERT_EQ(e->TypyEtapow.size(), 1u);
        EXPECT_EQ(e->TypyEtapow[0].InternalName, QStringLiteral("X"));
        EXPECT_TRUE(ui.messages().isEmpty());
    }
}

// Three ways to end without a set: an empty folder, a set that does not parse and a listing that
// fails. All give the same two types and version 0; only the message tells the empty folder from
// the two errors.
TEST_F(EdycjaZlecenia, WithoutAUsableSetTheTwoDefaultTypesAreUsedWithTheirMessage)
{
    ASSERT_TRUE(server->backend().clearStoreFolder("demo", fleetsim::kStageTypeSetFolder));
    const auto expectDefaults = [&](const TNW_EdycjaZleceniaLogika &e, const QString &message) {
        ASSERT_EQ(e.TypyEtapow.size(), 2u);
        EXPECT_EQ(e.TypyEtapow[0].Name, QStringLiteral("Załadunek"));
        EXPECT_EQ(e.TypyEtapow[0].InternalName, QStringLiteral("ZALADUNEK"));
        EXPECT_EQ(e.TypyEtapow[1].Name, QStringLiteral("Rozładunek"));
        EXPECT_EQ(e.TypyEtapow[1].InternalName, QStringLiteral("ROZLADUNEK"));
        EXPECT_EQ(e.WersjaZestawu, 0);
        const auto m = ui.callsOf(QStringLiteral("message"));
        // Exactly one message for the whole creation of the editor, so the other loading steps
        // must stay silent even when the server is stopped.
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0].text, message);
        EXPECT_EQ(m[0].caption, QStringLiteral("Edycja zleceń"));
        // Forgets this case's message, otherwise the next case would count two.
        ui.clear();
    };
    expectDefaults(*editor(), QStringLiteral("Brak zestawu zleceń na serwere"));

    // a set whose element is no XML name does not read: the same as no set at all
    placeSet("20-zly.xml", {{"1ZLY", "Zły"}});
    expectDefaults(*editor(), QStringLiteral("Błąd pobierania zestawu zleceń z serwera"));

    // the listing fails once the session is gone
    ASSERT_TRUE(server->backend().clearStoreFolder("demo", fleetsim::kStageTypeSetFolder));
    server->stop();
    expectDefaults(*editor(), QStringLiteral("Błąd pobierania zestawu zleceń z serwera"));
}

// Follows the options through one life of the editor into the next: defaults without a file, the
// file written by Zakoncz, and the values read back from it.
TEST_F(EdycjaZlecenia, TheOptionsFileGivesMapKindAndTemplateAndIsWrittenAtTheEnd)
{
    {
        auto e = editor();
        EXPECT_EQ(e->RodzajMapy, 0);
        EXPECT_EQ(e->SzablonPojazdu, QStringLiteral("0"));
        EXPECT_EQ(e->FolderEdycji, folder.path() + QStringLiteral("edycja/zlecenia"));
        EXPECT_TRUE(QDir(folder.path() + QStringLiteral("temp")).exists());
        e->RodzajMapy = 1;
        e->SzablonPojazdu = QStringLiteral("Ciężarowy 40t");
        e->Zakoncz();
    }
    QFile f(folder.path() + QStringLiteral("edycja/zlecenia/opcje.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is compared byte by byte, which fixes the Windows-1250 encoding, the CRLF line
    // ends, the order of the keys and the empty line after the section.
    EXPECT_EQ(f.readAll(),
              velmo::toCp1250(u"[OGOLNE]\r\nSzablonPojazdu=Ciężarowy 40t\r\nMapa=1\r\n\r\n"));
    // Closed before the next editor writes the same file, since an open handle can block its
    // replacement on Windows.
    f.close();
    {
        auto e = editor();
        EXPECT_EQ(e->RodzajMapy, 1);
        EXPECT_EQ(e->SzablonPojazdu, QStringLiteral("Ciężarowy 40t"));
        // Leaves Mapa=0 in the file. The last two checks need this: without PTV the result 1 then
        // contradicts the file, and with PTV the result 0 comes from it.
        e->RodzajMapy = 0;
        e->Zakoncz();
    }
    // without the PTV maps the Google page is taken whatever the file says
    EXPECT_EQ(editor(false)->RodzajMapy, 1);
    EXPECT_EQ(editor(true)->RodzajMapy, 0);
}

TEST_F(EdycjaZlecenia, NoweAnsweredNoKeepsTheStagesUnderANewNumberAndListsThePreviousOrder)
{
    auto e = editor();
    e->NoweZlecenie(true);
    ASSERT_GT(e->Zlecenie.Uid, 0);
    EXPECT_EQ(e->Zlecenie.DayFolder, today());
    // A new order is captioned with the words before its number, while an order opened from the
    // drafts shows the bare number.
    EXPECT_EQ(podpis, QStringLiteral("Zlecenie nr ") + e->Zlecenie.CommisionNo);
    twoStages(e->Zlecenie);
    const QString first = e->Zlecenie.CommisionNo;

    // The answer has to wait in the queue before the click, because NoweClick asks its question
    // while it runs.
    ui.queueYesNo(false);
    e->NoweClick();
    const auto q = ui.callsOf(QStringLiteral("yesno"));
    ASSERT_EQ(q.size(), 1);
    EXPECT_EQ(q[0].text, QStringLiteral("Czy usunąć również etapy zlecenia?"));
    EXPECT_EQ(q[0].caption, QStringLiteral("Zlecenia"));

    EXPECT_EQ(e->Zlecenie.StageCount(), 2);
    EXPECT_EQ(e->Zlecenie.DayFolder, today());
    EXPECT_NE(e->Zlecenie.CommisionNo, first);
    EXPECT_GT(e->Zlecenie.Uid, 0);
    // -1 means that the order being edited is not one of the listed drafts. The list holds only
    // the order that was left, not the new one.
    EXPECT_EQ(e->IndeksNiewyslanego, -1);
    EXPECT_EQ(pole, QStringList{first});
    ASSERT_EQ(e->Niewyslane.Count(), 1);
    EXPECT_EQ(e->Niewyslane.Draft(0).CommisionNo, first);
    QStringList lines;
    ASSERT_TRUE(velmo::czytajLinieCp1250(e->PlikNiewyslanych, lines));
    // The draft is already in the file after the click, without waiting for Zakoncz.
    EXPECT_EQ(lines.size(), 1);

    // Yes: the stages go, the map's markers with them; a sent order is not listed
    e->Zlecenie.SentToRQ = true;
    // Cleared so that the clearMarkers() found below can only come from this second click.
    mostMapy.WyczyscSkrypty();
    ui.queueYesNo(true);
    e->NoweClick();
    EXPECT_EQ(e->Zlecenie.StageCount(), 0);
    EXPECT_FALSE(e->Zlecenie.SentToRQ);
    // Still 1: the order just left was marked as sent and is not added, and the draft from the
    // first click stays.
    EXPECT_EQ(e->Niewyslane.Count(), 1);
    EXPECT_TRUE(mostMapy.Skrypty().contains(QStringLiteral("g_markers.clearMarkers()")));
}

// Goes through the cases of WybranoPojazd in turn: no vehicle before, the same one, another one
// refused and another one accepted. The steps build on each other, so vehicle 3 from the first is
// what the later ones compare with.
TEST_F(EdycjaZlecenia, TheSameVehicleAgainDoesNothingAndAnotherOneAsksFirst)
{
    auto e = editor();
    e->NoweZlecenie(true);
    twoStages(e->Zlecenie);

    // no vehicle yet: nothing is asked
    e->WybranoPojazd(3);
    // The stages already have alarms here, but without a previous vehicle there is no question,
    // and the alarms stay, as the count further down shows.
    EXPECT_TRUE(ui.callsOf(QStringLiteral("yesno")).isEmpty());
    EXPECT_EQ(e->Zlecenie.VehicleId, 3);
    // The file name is made of the vehicle and the Uid, so with Uid 15 it would be 3-15.ini. The
    // comparison of the whole list also shows that no ini is left under another vehicle's number.
    EXPECT_EQ(iniFiles(*e), QStringList{QStringLiteral("3-%1.ini").arg(e->Zlecenie.Uid)});
    EXPECT_EQ(przyczepa, QStringLiteral("Naczepa 3"));
    // Driver 103 is 100 + 3 from the vehicle information, passed through nazwaKierowcyPojazdu.
    EXPECT_EQ(kierowca, QStringLiteral("Kierowca 103 w 3"));
    EXPECT_EQ(e->Zlecenie.DriverId, 0); // the driver box only
    ASSERT_FALSE(mostMapy.Skrypty().isEmpty());
    EXPECT_EQ(mostMapy.Skrypty().last(),
              QStringLiteral("g_markers.showVehicle(52.250000, 16.500000,"
                             "\"src=gfx/pojazdy/0001truck.png&fcolor=0&bcolor=255\")"));
    EXPECT_TRUE(mostEtapow.Skrypty().isEmpty()); // its page is not ready

    // the same vehicle again: nothing at all
    mostMapy.WyczyscSkrypty();
    // Emptied so that a repeated call with the same text would be noticed too.
    kierowca.clear();
    e->WybranoPojazd(3);
    EXPECT_TRUE(ui.calls().isEmpty());
    EXPECT_TRUE(mostMapy.Skrypty().isEmpty());
    EXPECT_EQ(iniFiles(*e), QStringList{QStringLiteral("3-%1.ini").arg(e->Zlecenie.Uid)});
    EXPECT_TRUE(kierowca.isEmpty());
    EXPECT_EQ(e->Zlecenie.Stage(0)->LineInAlarms.size(), 1u);

    // another one: asked; No keeps everything
    ui.queueYesNo(false);
    e->WybranoPojazd(4);
    const auto q = ui.callsOf(QStringLiteral("yesno"));
    ASSERT_EQ(q.size(), 1);
    EXPECT_EQ(q[0].text, QStringLiteral("Zmiana pojazdu spowoduje usunięcie alarmów wejść i "
                                        "temperatur. Czy kontynuować?"));
    EXPECT_EQ(q[0].caption, QString());
    EXPECT_EQ(e->Zlecenie.VehicleId, 3);
    EXPECT_EQ(e->Zlecenie.Stage(1)->TempAlarms.size(), 1u);

    // Yes: the alarms of every stage go, the vehicle changes in the order and its files
    e->MapaEtapowZainicjowana();
    // From here the stage page counts as ready, so the change of vehicle reaches it as well; the
    // single script expected in mostEtapow below belongs to that.
    ui.queueYesNo(true);
    e->WybranoPojazd(4);
    EXPECT_EQ(e->Zlecenie.VehicleId, 4);
    EXPECT_TRUE(e->Zlecenie.OrderId.startsWith(QStringLiteral("4-")));
    // The ini has moved with the vehicle: 4- is there and 3- is gone.
    EXPECT_EQ(iniFiles(*e), QStringList{QStringLiteral("4-%1.ini").arg(e->Zlecenie.Uid)});
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(e->Zlecenie.Stage(i)->LineInAlarms.empty());
        EXPECT_TRUE(e->Zlecenie.Stage(i)->TempAlarms.empty());
    }
    EXPECT_EQ(mostEtapow.Skrypty().size(), 1);

    // the driver picker's choice sets the order's driver
    e->WybranoKierowce(0, QStringLiteral("nikt"));
    EXPECT_EQ(e->Zlecenie.DriverId, 0);
    e->WybranoKierowce(7, QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(e->Zlecenie.DriverId, 7);
    EXPECT_EQ(kierowca, QStringLiteral("Jan Kowalski"));
}

// MapaZainicjowana decides what the editor shows once the page is ready. The test takes it through
// a new order, the first draft, a new order on request and the order shown again after a map
// switch.
TEST_F(EdycjaZlecenia, AtReadinessWithoutDraftsANewOrderStartsAndWithDraftsTheFirstOpens)
{
    QString first;
    {
        auto e = editor();
        e->MapaZainicjowana();
        EXPECT_TRUE(e->MapaGotowa);
        ASSERT_GT(e->Zlecenie.Uid, 0);
        EXPECT_EQ(e->IndeksNiewyslanego, -1);
        EXPECT_EQ(e->Zlecenie.StageCount(), 0);

        // the order with its stages and vehicle stored, then kept as a draft at the end
        twoStages(e->Zlecenie);
        e->UstawPojazd(2);
        e->UstawNazwe(QStringLiteral("Dostawa palet"));
        // Unlike the vehicle's own driver, 102, so the text "Kierowca 9" after reopening proves
        // that the driver was stored with the order.
        e->Zlecenie.DriverId = 9;
        // A draft line is only a short reference; stages, vehicle and name come back from the
        // store. Without this call the next editor would not find them there.
        ASSERT_TRUE(e->ZapiszZlecenie());
        first = e->Zlecenie.CommisionNo;
        e->Zakoncz();
    }
    {
        auto e = editor();
        EXPECT_EQ(pole, QStringList{first});
        QString nazwa;
        e->widok.nazwaZlecenia = [&](const QString &t) {
            nazwa = t;
        };
        QString pojazd;
        e->widok.tekstPojazdu = [&](const QString &t) {
            pojazd = t;
        };
        // Neither an index nor -1, so it shows whether the callback was called at all.
        int fokus = -2;
        e->widok.fokusEtapu = [&](int i) {
            fokus = i;
        };
        // The bridge is shared by both editors; without this the exact list below would also hold
        // the first editor's scripts.
        mostMapy.WyczyscSkrypty();
        e->MapaZainicjowana();
        EXPECT_EQ(e->IndeksNiewyslanego, 0);
        EXPECT_EQ(e->Zlecenie.CommisionNo, first);
        EXPECT_EQ(podpis, first);
        EXPECT_EQ(e->Zlecenie.StageCount(), 2);
        EXPECT_EQ(e->Zlecenie.VehicleId, 2);
        EXPECT_EQ(nazwa, QStringLiteral("Dostawa palet"));
        EXPECT_EQ(pojazd, QStringLiteral("Pojazd 2"));
        EXPECT_EQ(kierowca, QStringLiteral("Kierowca 9"));
        EXPECT_EQ(fokus, 0);
        // The whole list is compared: one clearing, then for each stage a marker and its position
        // under the stage's index. Opening a draft puts no showVehicle here, although the order
        // has vehicle 2.
        EXPECT_EQ(mostMapy.Skrypty(),
                  (QStringList{
                          QStringLiteral("g_markers.clearMarkers()"),
                          QStringLiteral("g_markers.addMarker()"),
                          QStringLiteral("g_markers.markerFromLatLng(0,52.500000, 17.250000)"),
                          QStringLiteral("g_markers.addMarker()"),
                          QStringLiteral("g_markers.markerFromLatLng(1,52.500000, 17.250000)")}));

        // asked for a new order by the tracking window, the drafts notwithstanding
        e->NoweZleceniePrzyGotowosci = true;
        e->MapaZainicjowana();
        EXPECT_EQ(e->IndeksNiewyslanego, -1);
        EXPECT_NE(e->Zlecenie.CommisionNo, first);
        // The request counts once: the call resets the flag, so a later readiness follows the
        // usual choice again.
        EXPECT_FALSE(e->NoweZleceniePrzyGotowosci);

        // after a map switch the order is shown again, nothing else
        const QString now = e->Zlecenie.CommisionNo;
        e->PokazPoZmianieMapy = true;
        e->MapaZainicjowana();
        EXPECT_EQ(e->Zlecenie.CommisionNo, now);
        EXPECT_FALSE(e->PokazPoZmianieMapy);
    }
}

// The draft names an order that this test's fresh store does not hold. The editor must fall back
// to a new order without a message and must not lose the line.
TEST_F(EdycjaZlecenia, ADraftThatCannotBeDownloadedStartsANewOrderAndStaysListed)
{
    const QString dir = folder.path() + QStringLiteral("edycja/zlecenia");
    // The draft file has to exist before editor(), which reads it, so the test makes the folder
    // that the editor would otherwise create.
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_TRUE(velmo::zapiszLinieCp1250(dir + QStringLiteral("/niewyslane.txt"),
                                         {QStringLiteral("0077/260101;260101;2;77")}));
    auto e = editor();
    ASSERT_EQ(pole, QStringList{QStringLiteral("0077/260101")});
    e->MapaZainicjowana();
    EXPECT_EQ(e->IndeksNiewyslanego, -1);
    EXPECT_GT(e->Zlecenie.Uid, 0);
    EXPECT_EQ(e->Zlecenie.DayFolder, today());
    EXPECT_TRUE(ui.messages().isEmpty());

    // the new order joins the drafts beside it when the editor ends
    e->Zakoncz();
    QStringList lines;
    ASSERT_TRUE(velmo::czytajLinieCp1250(dir + QStringLiteral("/niewyslane.txt"), lines));
    ASSERT_EQ(lines.size(), 2);
    // The old line keeps its place and its text; the new order comes after it.
    EXPECT_EQ(lines[0], QStringLiteral("0077/260101;260101;2;77"));
    EXPECT_TRUE(lines[1].startsWith(e->Zlecenie.CommisionNo + u';'));
}

TEST_F(EdycjaZlecenia, AStoredOrderIsReadBackIdenticalByASecondWorkstationsEditorFromItsDraft)
{
    // One fixed time for both calls of SaveToText, so that the two texts cannot differ merely
    // because time has passed.
    const TDateTime at = velmo::now();
    QString text;
    QByteArray points, drafts;
    QString iniName, day;
    {
        auto e = editor();
        e->MapaZainicjowana();
        twoStages(e->Zlecenie);
        // The line break inside the message is the difficult part: it has to survive storing in a
        // file made of lines.
        e->Zlecenie.Stage(0)->SetMessageText(QStringLiteral("Rampa 3\r\nwjazd od ul. Polnej"));
        e->Zlecenie.Stage(1)->NotifyEmail << QStringLiteral("biuro@example.com");
        e->UstawPojazd(2);
        e->WybranoKierowce(9, QStringLiteral("Kierowca 9"));
        e->UstawNazwe(QStringLiteral("Dostawa palet"));
        ASSERT_TRUE(e->Zlecenie
                            .SetRoute(QStringLiteral("52.5,17.25,0;52.1,18.0,0;51.9,18.7,0;51.78,"
                                                     "19.45,0"),
                                      182, 150, false, magazyn)
                            .ok);
        e->Zlecenie.Route = true;
        // Stored only after the last change. What is set later would be in the text taken below
        // but not in the store, and the comparison would fail.
        ASSERT_TRUE(e->ZapiszZlecenie());
        ASSERT_TRUE(e->Zlecenie.Uid > 0);
        text = e->Zlecenie.SaveToText(at);
        points = e->Zlecenie.RoutePointsData();
        // Guards the comparison at the end, where two empty results would also be equal.
        ASSERT_FALSE(points.isEmpty());
        iniName = QString::fromLatin1(e->Zlecenie.IniFileName());
        day = e->Zlecenie.DayFolder;
        e->Zakoncz();
        drafts = folder.read(QStringLiteral("edycja/zlecenia/niewyslane.txt"));
    }
    // the store holds the three files under their folders and names
    const QString base = iniName.left(iniName.indexOf(u'.'));
    // The three files share one base name: for vehicle 2 and Uid 15 it would be 2-15 with .ini,
    // .xml and .dat.
    for (const auto &[dir, ext] : {std::pair{"Zlecenia\\", ".ini"},
                                   {"ZleceniaPodglad\\", ".xml"},
                                   {"ZleceniaTrasy\\", ".dat"}}) {
        QList<QByteArray> lines;
        ASSERT_EQ(bin.SynchroListaPlikow(QByteArray(dir) + day.toLatin1(), "*.*", lines), 0);
        QStringList names;
        for (const QByteArray &l : lines)
            names << QString::fromLatin1(velmo::zlecenia::PlikZLinii(l));
        EXPECT_EQ(names, QStringList{base + QString::fromLatin1(ext)}) << dir;
    }

    // another workstation, its own program folder holding the draft line
    velmo::test::TempProgramFolder second;
    // Creating the second folder has made it the program folder, and the draft line must lie there
    // before the editor is created. The rest of the order can only come from the store.
    ASSERT_TRUE(second.write(QStringLiteral("edycja/zlecenia/niewyslane.txt"), drafts));
    auto e = editor();
    ASSERT_EQ(e->FolderEdycji, second.path() + QStringLiteral("edycja/zlecenia"));
    e->MapaZainicjowana();
    EXPECT_EQ(e->IndeksNiewyslanego, 0);
    EXPECT_EQ(e->Zlecenie.SaveToText(at), text);
    EXPECT_EQ(e->Zlecenie.RoutePointsData(), points);
    EXPECT_EQ(e->Zlecenie.Stage(0)->GetMessageText(),
              QStringLiteral("Rampa 3\r\nwjazd od ul. Polnej"));
    EXPECT_EQ(kierowca, QStringLiteral("Kierowca 9"));
}

// Checks the date test of Zapisz. Arrival counts in days, so -1 is yesterday and +0.5 is twelve
// hours ahead.
TEST_F(EdycjaZlecenia, ZapiszWithAFirstStageInThePastTellsTheStageAndStoresNothing)
{
    auto e = editor();
    e->MapaZainicjowana();
    twoStages(e->Zlecenie);
    e->Zlecenie.Stage(0)->Arrival = velmo::now() - 1;
    e->Zlecenie.Stage(1)->Arrival = velmo::now() + 1;
    e->Zlecenie.Name = QStringLiteral("nie zapisane");
    EXPECT_FALSE(e->Zapisz());
    // The message counts stages from 1, so Stage(0) appears as number 1.
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Błędna data etapu nr 1")});

    // Half a day ahead lies in the future and still before the second stage, which is one day
    // ahead.
    e->Zlecenie.Stage(0)->Arrival = velmo::now() + 0.5;
    ui.clear();
    EXPECT_TRUE(e->Zapisz());
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Zlecenie zapisane")});
}

// A folder that bears the file's name makes the writing fail without touching any permissions.
TEST_F(EdycjaZlecenia, AFileThatCannotBeWrittenAtTheEndIsToldAndNotTakenForWritten)
{
    // folders where the two files should be: neither can be replaced
    const QString dir = folder.path() + QStringLiteral("edycja/zlecenia");
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/niewyslane.txt")));
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/opcje.ini")));
    auto e = editor();
    e->MapaZainicjowana();
    // Drops whatever was told while loading, so that only the two failed writes are compared.
    ui.clear();
    EXPECT_FALSE(e->ZapiszNiewyslane());
    EXPECT_FALSE(e->ZapiszOpcje());
    EXPECT_EQ(ui.messages(),
              (QStringList{QStringLiteral("Nie można zapisać pliku ") + dir
                                   + QStringLiteral("/niewyslane.txt"),
                           QStringLiteral("Nie można zapisać pliku ") + dir
                                   + QStringLiteral("/opcje.ini")}));
}
