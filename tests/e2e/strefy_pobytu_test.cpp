// Stay zones against the emulator over loopback: a vehicle's zones over a server area, a
// corridor and the four detector zones go up, take server ids and come down on a second
// workstation field for field; a refused service; the thermometer names of a vehicle.
#include "e2e/TablesE2eSupport.h"
#include "maps/EdycjaObszarow.h"
#include "maps/PojazdyStrefyEDx.h"
#include "maps/StrefyListaSynchro.h"
#include "platform/ScriptedUiServices.h"
#include "server/NWPomocniczeSrv.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_Strefy.h"
#include "tables/TabeleWspolne.h"
#include "tables/ZnanePojazdy.h"

#include <QDir>

#include <numeric>
#include <set>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Fixture for the zone tests: one emulator and account, a scripted user interface, and a second
// data folder that plays the other workstation. Tables built without a path are the first
// workstation; tables built on workstationB share nothing with them but the server, so what turns
// up there must have travelled through it.
class StayZonesE2e : public velmo::test::TablesServerTest
{
protected:
    void SetUp() override
    {
        TablesServerTest::SetUp();
        // The interface gets a plain pointer to a member of the fixture, so TearDown has to take
        // it back before the fixture is destroyed.
        setUi(&ui);
        workstationB = dir.path() + QStringLiteral("B/BazyXML/demo/");
        QDir().mkpath(workstationB);
        // Decides which serials count as known vehicles: 100001 to 100004 inclusive. The import
        // test relies on 100009 lying outside this range.
        velmo::ustawCzyJestPojazdSN([](std::int32_t sn) { return sn >= 100001 && sn <= 100004; });
    }
    void TearDown() override
    {
        // The serial check, the area table and the interface are shared beyond this object, so
        // they are put back here; otherwise the next test would start with this one's state.
        velmo::ustawCzyJestPojazdSN({});
        glowny::TabelaObszarow.reset();
        setUi(nullptr);
        TablesServerTest::TearDown();
    }
    // A server area made through the area editor, as the zone editor's picker offers it.
    std::int32_t serverArea(const QString &name)
    {
        const std::vector<MicroPoint> poly
                = {{19455000, 51759000}, {19470000, 51770000}, {19460000, 51745000}};
        return velmo::test::obszarSerwerowy(name, poly);
    }
    // Makes a corridor with a local id, sends it, and gives back the id it holds afterwards. Any
    // status other than 200 yields 0, which the caller's check for an id above 0 catches.
    std::int32_t serverCorridor(const QString &name)
    {
        TOBXML_Korytarze c;
        auto r = c.NowyRekord();
        r->XID = c.NowyIdLokalny();
        r->NAZWA = name;
        r->Trasa = {{18600000, 53000000}, {18700000, 53100000}};
        // The table takes over the record here, and r is empty afterwards; k is the way to reach
        // it from now on.
        TRekBXML_Korytarz *k = c.Dodaj(std::move(r));
        return c.WyslijNaSerwer(nullptr) == 200 ? k->XID : 0;
    }
    // Turns a zone into its list of text fields, so that a single comparison covers the whole
    // record, including fields the test never sets.
    static QList<QByteArray> textOf(const TOBXML_StrefyPobytu &t, const TRekBXML_StrefaPobytu &r)
    {
        QList<QByteArray> out;
        t.RekordDoTekstu(r, out);
        return out;
    }

    ScriptedUiServices ui;
    QString workstationB;
};

} // namespace

TEST_F(StayZonesE2e, AVehiclesZonesTakeServerIdsAndASecondWorkstationFetchesThemWhole)
{
    const std::int32_t area = serverArea(QStringLiteral("Magazyn Łódź"));
    const std::int32_t corridor = serverCorridor(QStringLiteral("A1 Toruń"));
    ASSERT_GT(area, 0);
    ASSERT_GT(corridor, 0);

    TOBXML_StrefyPobytu a;
    TRekBXML_StrefaPobytu &onArea = a.NowaStrefa(
            100001, TOBXML_StrefyPobytu::NazwaStrefy(100001, QStringLiteral("Magazyn Łódź")), area,
            0);
    onArea.I_B1 = 0; // forbidden
    // Long texts, here 250 letters outside ASCII, have to survive the trip to the server and back
    // as well as short ones.
    onArea.S_OP = QString(250, u'ł');
    onArea.S_ST[0] = QString(160, u'x');
    onArea.S_SA[0] = QStringLiteral("48600100200");
    onArea.TempMin[0] = -18;
    onArea.I_MV = 115;
    // The divisions need the floating-point 10.0 and 18.0: with integers 10 / 24 would be 0 and
    // the window would lose its hours.
    onArea.Okna[0] = {46143, 10.0 / 24, 46150, 18.0 / 24};
    TRekBXML_StrefaPobytu &onCorridor = a.NowaStrefa(
            100001, TOBXML_StrefyPobytu::NazwaStrefy(100001, QStringLiteral("A1 Toruń")), corridor,
            1);
    onCorridor.I_TV = 30;
    // Adds the four detector zones to the two above, which gives the six records counted below.
    for (const TStrefaSpecjalna &s : TOBXML_StrefyPobytu::StrefySpecjalne())
        a.NowaStrefa(100001, TOBXML_StrefyPobytu::NazwaStrefySpecjalnej(100001, s), s.id, 0);
    // Sorting settles the positions, so from here on Rekord(i) follows the sorted order, not the
    // order in which the zones were added.
    a.Sortuj();
    ASSERT_TRUE(a.Zapisz());
    ASSERT_EQ(a.LiczbaRekordow(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(
                TOBXML_StrefyPobytu::TekstStanu(TOOgolnaBazaXML::StanSynchronizacji(*a.Rekord(i))),
                QStringLiteral("Lokalny"));

    ASSERT_EQ(a.WyslijNaSerwer(nullptr), 200);
    // A set drops duplicates, so six entries at the end mean six different ids.
    std::set<std::int32_t> ids;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(a.Rekord(i)->NAZWA.toStdString());
        EXPECT_GT(a.Rekord(i)->XID, 0);
        ids.insert(a.Rekord(i)->XID);
        EXPECT_EQ(
                TOBXML_StrefyPobytu::TekstStanu(TOOgolnaBazaXML::StanSynchronizacji(*a.Rekord(i))),
                QStringLiteral("Zsynchronizowany"));
    }
    EXPECT_EQ(ids.size(), 6u) << "each zone its own server id";
    // With every record already synchronised the call gives 1 instead of a server status; callers
    // must not take it for a failed transfer.
    EXPECT_EQ(a.WyslijNaSerwer(nullptr), 1) << "nothing left to send";
    // the background import does not fetch back what was just sent
    EXPECT_GT(g.ZnacznikiImportu[2], 0);

    // what was saved is what went up
    TOBXML_StrefyPobytu saved;
    ASSERT_TRUE(saved.Wczytaj());
    ASSERT_EQ(saved.LiczbaRekordow(), 6);

    TOBXML_StrefyPobytu b(nullptr, workstationB);
    ASSERT_EQ(b.PobierzZmianyZSerwera(QStringLiteral("100001"), 0, 0), 200);
    ASSERT_EQ(b.LiczbaRekordow(), 6);
    for (int i = 0; i < 6; ++i) {
        const TRekBXML_StrefaPobytu &mine = *a.Rekord(i);
        SCOPED_TRACE(mine.NAZWA.toStdString());
        // The zones are matched by serial and name, because the position in one table says nothing
        // about the position in the other. A missing zone gives a negative index, hence the check
        // before it is used.
        const int j = b.IndeksSNNazwy(100001, mine.NAZWA);
        ASSERT_GE(j, 0);
        EXPECT_EQ(textOf(b, *b.Rekord(j)), textOf(a, mine));
        EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*b.Rekord(j)), 1);
    }
    const int special = b.IndeksSNNazwy(100001, QStringLiteral("100001; Zanik GPRS"));
    ASSERT_GE(special, 0);
    EXPECT_EQ(b.Rekord(special)->I_TP, 60);

    // a fetch wins over a local change not yet sent
    b.Rekord(special)->I_TP = 5;
    // The new value alone does not mark the record as changed; the modification stamp does.
    // Without it the test would not show a pending local change being overwritten.
    b.Rekord(special)->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*b.Rekord(special));
    ASSERT_EQ(b.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    // The index is looked up again because the fetch may have rebuilt the records. The value is
    // back at 60, so the local 5 is lost.
    EXPECT_EQ(b.Rekord(b.IndeksSNNazwy(100001, QStringLiteral("100001; Zanik GPRS")))->I_TP, 60);

    // deleting by ids, then every zone of the vehicle by its serial
    std::vector<TRekBXML_StrefaPobytu *> one{a.Rekord(0)};
    // The list holds pointers to records of the table, not copies. One of the six zones goes,
    // which leaves 5 on the server; the call by serial then takes the rest.
    EXPECT_EQ(a.UsunNaSerwerze(one), 200);
    EXPECT_EQ(server->tables().snapshot("demo").kinds[2].size(), 5u);
    EXPECT_EQ(a.UsunNaSerwerzeSN(QStringLiteral("100001")), 200);
    EXPECT_EQ(server->tables().snapshot("demo").kinds[2].size(), 0u);
}

TEST_F(StayZonesE2e, AnAccountWithoutTheServiceIsToldSo)
{
    // Kind 2 is the zones' kind, the same index as in the server snapshots and the import markers.
    server->tables().setKindAllowed("demo", 2, false);
    TOBXML_StrefyPobytu a;
    a.NowaStrefa(100001, QStringLiteral("100001;X"), 5, 0);
    EXPECT_EQ(a.WyslijNaSerwer(nullptr), 220);
    // A refused export leaves the new zone without a server id, so it still counts as unsent.
    EXPECT_EQ(a.Rekord(0)->XID, 0);
    ExpImpXML::PokazWynikEksportu(220);
    EXPECT_EQ(a.PobierzZmianyZSerwera(QString(), 0, 0), 220);
    ExpImpXML::PokazWynikImportu(220);
    // Export and import translate 220 into the same sentence, so it is expected twice, once from
    // each.
    EXPECT_EQ(ui.messages(),
              QStringList(
                      2, QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi")));
}

TEST(StayZoneThermometers, NamesOfTheVehiclesSensorsAndSixEmptyOnAFailure)
{
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    fleetsim::Options o;
    o.vehicles = 30;
    fleetsim::FleetServer server(o);
    ASSERT_TRUE(server.start());
    TODostepXML dx;
    velmo::test::wskazEmulator(dx, server, "/");
    g.AdresSerwera = dx.AdresXML();
    ASSERT_EQ(dx.Zaloguj(), 200);

    int reefers = 0, plain = 0, both = 0;
    for (const auto &v : server.fleet().vehicles()) {
        SCOPED_TRACE(v.sn);
        // The leftover entry shows that the call replaces the list: appending would give seven
        // names, not six.
        QStringList names{QStringLiteral("stale")};
        ASSERT_EQ(NWPomocniczeSrv::NazwyTermometrow(v.sn, names), 200);
        ASSERT_EQ(names.size(), 6);
        EXPECT_EQ(names[0], v.temperature1 ? QStringLiteral("Chłodnia") : QString());
        EXPECT_EQ(names[1], v.temperature2 ? QStringLiteral("Kabina") : QString());
        for (int n = 2; n < 6; ++n)
            EXPECT_TRUE(names[n].isEmpty());
        (v.temperature1 ? reefers : plain)++;
        // Counts the vehicles with a second sensor, whether or not they have the first.
        both += v.temperature2;
    }
    // Without these counts the loop could pass on a fleet where one of the cases never occurs.
    EXPECT_GT(reefers, 0);
    EXPECT_GT(plain, 0);
    EXPECT_GT(both, 0);

    // a vehicle the account does not see, and a failing server: six empty names
    QStringList names;
    // The list starts empty here and holds one entry in the next case; both must end as six empty
    // names, so a caller can index all six without looking at the status.
    EXPECT_EQ(NWPomocniczeSrv::NazwyTermometrow(999999, names), 207);
    EXPECT_EQ(names, QStringList(6, QString()));
    server.answerStatus("TermometryPojazdu", 299);
    names = QStringList{QStringLiteral("x")};
    EXPECT_EQ(NWPomocniczeSrv::NazwyTermometrow(server.fleet().vehicles()[0].sn, names), 299);
    EXPECT_EQ(names, QStringList(6, QString()));
    server.stop();
}

TEST_F(StayZonesE2e, TheSynchronisationListSendsInBatchesOfAHundred)
{
    TOBXML_StrefyPobytu t;
    // 101 is the smallest number that needs a second batch. The serials cycle through three
    // vehicles, for example i = 100 gives 100002, and i in the name keeps the names distinct.
    for (int i = 0; i < 101; ++i)
        t.NowaStrefa(100001 + i % 3, QStringLiteral("%1;Strefa %2").arg(100001 + i % 3).arg(i),
                     -100100, 0);
    t.Sortuj();
    ASSERT_TRUE(t.Zapisz());
    // The list works on this very table, so changes made to t below are what it sends.
    TStrefyListaSynchroLogika l(t);
    l.Pokaz();
    struct Case
    {
        int selected;
        std::size_t requests;
    };
    const Case cases[] = {{100, 1}, {101, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selected);
        ui.clear();
        // The request counter keeps running through the test, so each case compares with its value
        // just before the export.
        const std::size_t before = seen("EksportujNaSerwer");
        std::vector<int> rows(size_t(c.selected));
        std::iota(rows.begin(), rows.end(), 0);
        // the records already sent go up again as changed
        for (int i = 0; i < t.LiczbaRekordow(); ++i)
            t.Rekord(i)->XMODDATA = t.Rekord(i)->XDATA + 1;
        // Answers are queued before the call that asks for them; each export asks once.
        ui.queueYesNo(true);
        EXPECT_EQ(l.EksportujWybrane(rows), 200);
        EXPECT_EQ(seen("EksportujNaSerwer") - before, c.requests);
        EXPECT_EQ(l.StatusyPaczek().size(), c.requests);
        EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Eksport wykonany pomyślnie")});
        EXPECT_EQ(ui.callsOf(QStringLiteral("progressStep")).size(), qsizetype(c.requests));
    }
    // The two rounds sent 100 and 101 records, yet the server holds 101: sending a known zone
    // again updates it and adds no second one.
    EXPECT_EQ(server->tables().snapshot("demo").kinds[2].size(), 101u);
    for (int i = 0; i < l.LiczbaWierszy(); ++i)
        EXPECT_EQ(l.Tekst(TStrefyListaSynchroLogika::KolStan, i),
                  QStringLiteral("Zsynchronizowany"));

    // a failing batch does not stop the next; its status is told
    ui.clear();
    for (int i = 0; i < t.LiczbaRekordow(); ++i)
        t.Rekord(i)->XMODDATA = t.Rekord(i)->XDATA + 1;
    // The prepared status is used up by one request, so the first batch gets 212 and the second is
    // answered normally.
    server->answerStatus("EksportujNaSerwer", 212);
    std::vector<int> all(101);
    std::iota(all.begin(), all.end(), 0);
    ui.queueYesNo(true);
    // The overall result is the failure, although the last batch succeeded.
    EXPECT_EQ(l.EksportujWybrane(all), 212);
    EXPECT_EQ(l.StatusyPaczek(), (std::vector<int>{212, 200}));
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Błąd eksportu: 212")});

    // deleting: a refusal removes nothing here; then all go in two requests
    ui.clear();
    server->answerStatus("UsunZSerwera", 299, 1);
    ui.queueYesNo(true);
    // The refusal leaves all 101 records, including the one beyond the first hundred.
    EXPECT_EQ(l.KasujWybrane(all), 299);
    EXPECT_EQ(t.LiczbaRekordow(), 101);
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Błąd eksportu: 299")});
    const std::size_t deletes = seen("UsunZSerwera");
    ui.queueYesNo(true);
    // Three rows fit in one request, and 101 - 3 leaves 98 in the table and in the list.
    EXPECT_EQ(l.KasujWybrane({0, 1, 2}), 200);
    EXPECT_EQ(seen("UsunZSerwera") - deletes, 1u);
    EXPECT_EQ(t.LiczbaRekordow(), 98);
    EXPECT_EQ(l.LiczbaWierszy(), 98);
    // Reading the file back shows that the deletion was also saved, without a separate call to
    // save.
    TOBXML_StrefyPobytu saved;
    ASSERT_TRUE(saved.Wczytaj());
    EXPECT_EQ(saved.LiczbaRekordow(), 98);
}

TEST_F(StayZonesE2e, FetchingEverythingReplacesTheTableOnlyWhenTheServerAnswers)
{
    {
        // Both zones reach the server, as sending does not drop the unknown serial 100009; the
        // filter shows up only in the import below.
        TOBXML_StrefyPobytu other(nullptr, workstationB);
        other.NowaStrefa(100002, QStringLiteral("100002;Serwerowa"), -100101, 0);
        other.NowaStrefa(100009, QStringLiteral("100009;Obcy pojazd"), -100101, 0);
        ASSERT_EQ(other.WyslijNaSerwer(nullptr), 200);
    }
    TOBXML_StrefyPobytu t;
    // This zone is never sent, so a successful full import discards it for good. That is why a
    // failed one must leave it alone.
    t.NowaStrefa(100001, QStringLiteral("100001;Lokalna"), -100100, 0);
    ASSERT_TRUE(t.Zapisz());
    TStrefyListaSynchroLogika l(t);
    l.Pokaz();

    ui.queueYesNo(false);
    // Answering no gives -1, which is no server status, and leaves the table as it was.
    EXPECT_EQ(l.PobierzWszystko(), -1);
    EXPECT_EQ(t.LiczbaRekordow(), 1);

    server->answerStatus("PobierzZSerwera", 212);
    ui.queueYesNo(true);
    EXPECT_EQ(l.PobierzWszystko(), 212);
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Błąd importu: 212")});
    ASSERT_EQ(t.LiczbaRekordow(), 1) << "a failed fetch keeps the zones";
    // The file is checked too: a table emptied and saved before the answer came would show here.
    TOBXML_StrefyPobytu saved;
    ASSERT_TRUE(saved.Wczytaj());
    EXPECT_EQ(saved.LiczbaRekordow(), 1);
    EXPECT_EQ(saved.Rekord(0)->NAZWA, QStringLiteral("100001;Lokalna"));

    ui.clear();
    ui.queueYesNo(true);
    EXPECT_EQ(l.PobierzWszystko(), 200);
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Import zakończony")});
    ASSERT_EQ(t.LiczbaRekordow(), 1) << "the server's zones of known vehicles only";
    EXPECT_EQ(t.Rekord(0)->NAZWA, QStringLiteral("100002;Serwerowa"));
    EXPECT_EQ(l.LiczbaWierszy(), 1);
    TOBXML_StrefyPobytu again;
    ASSERT_TRUE(again.Wczytaj());
    ASSERT_EQ(again.LiczbaRekordow(), 1);
    EXPECT_EQ(again.Rekord(0)->NAZWA, QStringLiteral("100002;Serwerowa"));

    // a refused service
    ui.clear();
    server->tables().setKindAllowed("demo", 2, false);
    ui.queueYesNo(true);
    EXPECT_EQ(l.PobierzWszystko(), 220);
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral(
                                     "Usługa niedozwolona - skontaktuj się z dostawcą usługi")});
    // A refused service counts as a failure as well, so the zone imported before stays.
    EXPECT_EQ(t.LiczbaRekordow(), 1);
}

TEST_F(StayZonesE2e, CopiesToOtherVehiclesReplaceTheirServerZonesOnceExported)
{
    // the targets hold zones on the server that the copies replace
    {
        TOBXML_StrefyPobytu other(nullptr, workstationB);
        other.NowaStrefa(100002, QStringLiteral("100002;Stara"), -100101, 0);
        other.NowaStrefa(100003, QStringLiteral("100003;Stara"), -100101, 0);
        other.NowaStrefa(100004, QStringLiteral("100004;Obca"), -100101, 0);
        ASSERT_EQ(other.WyslijNaSerwer(nullptr), 200);
    }
    TPojazdyStrefyEDxLogika e;
    // These callbacks stand in for the vehicle pickers and the vehicle list. Ids map to serials by
    // adding 100000, so id 1 is 100001 and the targets 2 and 3 are 100002 and 100003.
    e.Uslugi.wybierzPojazd = [] {
        return 1;
    };
    e.Uslugi.snPojazdu = [](std::int32_t id) {
        return 100000 + id;
    };
    e.Uslugi.nazwyTermometrow = [](std::int32_t sn, QStringList &n) {
        return NWPomocniczeSrv::NazwyTermometrow(sn, n);
    };
    e.FormShow(-1);
    // The vehicle is chosen before any zone is added, since the zones take its serial.
    ASSERT_TRUE(e.WybierzPojazd());
    e.DodajObszar(-100100, QStringLiteral("Cały teren"), {});
    e.DodajSpecjalna(-100124);
    ui.queueYesNo(true);
    e.EksportNaSerwer();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Eksport wykonany pomyślnie")});

    ui.clear();
    e.Uslugi.wybierzPojazdy = [](std::int32_t) {
        return std::vector<std::int32_t>{2, 3};
    };
    ui.queueYesNo(true);
    e.PrzydzielInnymToSamo();
    // One request covers both target vehicles.
    EXPECT_EQ(seen("UsunZSerweraSN"), 1u);
    {
        // the targets' zones are gone from the server before the copies are sent
        const auto kept = server->tables().snapshot("demo").kinds[2];
        // The server held 3 old zones and 2 exported ones; taking away those of 100002 and 100003
        // leaves 5 - 2 = 3.
        EXPECT_EQ(kept.size(), 3u) << "vehicle 1's two and vehicle 4's one";
    }
    // the synchronisation list sends the copies
    e.PrzedListaSynchronizacji();
    {
        TStrefyListaSynchroLogika l(e.Tabela());
        l.Pokaz();
        std::vector<int> local;
        for (int i = 0; i < l.LiczbaWierszy(); ++i)
            if (l.Tekst(TStrefyListaSynchroLogika::KolStan, i) == QStringLiteral("Lokalny"))
                local.push_back(i);
        // Two zones copied to two vehicles make 4. Vehicle 1's zones were exported earlier, so
        // they are not local and are left out.
        EXPECT_EQ(local.size(), 4u);
        ui.queueYesNo(true);
        EXPECT_EQ(l.EksportujWybrane(local), 200);
    }
    e.PoListaSynchronizacji();
    TOBXML_StrefyPobytu fetched(nullptr, workstationB);
    ASSERT_EQ(fetched.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    QStringList names;
    // Only records with a server id and equal stamps count, and the two replaced names are
    // skipped. This list therefore cannot prove that they are gone; the server count of 7, 3 kept
    // plus 4 copies, does.
    for (int i = 0; i < fetched.LiczbaRekordow(); ++i)
        if (fetched.Rekord(i)->XID > 0 && fetched.Rekord(i)->XMODDATA == fetched.Rekord(i)->XDATA
            && fetched.Rekord(i)->NAZWA != QStringLiteral("100002;Stara")
            && fetched.Rekord(i)->NAZWA != QStringLiteral("100003;Stara"))
            names.push_back(fetched.Rekord(i)->NAZWA);
    names.sort();
    // The sort puts the space before letters, so the detector zone, written with a space after the
    // semicolon, comes before the area zone.
    EXPECT_EQ(names, (QStringList{"100001; Zanik GPRS", "100001;Cały teren", "100002; Zanik GPRS",
                                  "100002;Cały teren", "100003; Zanik GPRS", "100003;Cały teren",
                                  "100004;Obca"}));
    EXPECT_EQ(server->tables().snapshot("demo").kinds[2].size(), 7u)
            << "the server holds exactly the copies and the untouched zones";
}

TEST_F(StayZonesE2e, TheEditorKeepsAZoneTheServerRefusesToDeleteAndTellsARefusedService)
{
    TPojazdyStrefyEDxLogika e;
    e.Uslugi.wybierzPojazd = [] {
        return 1;
    };
    e.Uslugi.snPojazdu = [](std::int32_t id) {
        return 100000 + id;
    };
    // The sensor names cannot be read here, and the editor has to go on without them.
    e.Uslugi.nazwyTermometrow = [](std::int32_t, QStringList &) {
        return 255;
    };
    e.FormShow(-1);
    ASSERT_TRUE(e.WybierzPojazd());
    e.DodajObszar(-100101, QStringLiteral("Dowolny zdefiniowany"), {});
    ui.queueYesNo(true);
    e.EksportNaSerwer();
    // The zone needs a server id first, or there would be nothing to delete on the server.
    ASSERT_GT(e.Tabela().Rekord(0)->XID, 0);

    ui.clear();
    server->answerStatus("UsunZSerwera", 299);
    // The order of the answers matters: the first confirms the deletion, the second extends it to
    // the server.
    ui.queueYesNo(true); // delete
    ui.queueYesNo(true); // also on the server
    e.Usun();
    EXPECT_EQ(e.Tabela().LiczbaRekordow(), 1) << "kept";
    EXPECT_EQ(e.Wiersze.size(), 1u);
    EXPECT_TRUE(ui.messages().isEmpty()) << "without a message";

    // The prepared 299 is spent, so the same two answers now remove the zone in both places.
    ui.queueYesNo(true);
    ui.queueYesNo(true);
    e.Usun();
    EXPECT_EQ(e.Tabela().LiczbaRekordow(), 0);
    EXPECT_EQ(server->tables().snapshot("demo").kinds[2].size(), 0u);

    ui.clear();
    server->tables().setKindAllowed("demo", 2, false);
    // The table was emptied above, so the export needs a new zone to have something to send.
    e.DodajSpecjalna(-100125);
    ui.queueYesNo(true);
    e.EksportNaSerwer();
    ui.queueYesNo(true);
    e.ImportZSerwera();
    EXPECT_EQ(ui.messages(),
              QStringList(
                      2, QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi")));
}
