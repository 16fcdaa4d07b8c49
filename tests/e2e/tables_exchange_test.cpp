// The tables' exchange through the real client code against the emulator over loopback: export
// and import with server identifiers and stamps, a second workstation's change, refresh,
// deletion, export marks, the 201 rules, a kind that is not allowed and the packed answer.
#include "e2e/TablesE2eSupport.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Komponenty.h"
#include "tables/BXML_OpisyPoj.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tables/ExpImpXML.h"
#include "tables/ZnanePojazdy.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class TablesExchange : public velmo::test::TwoWorkstationsTest
{
protected:
    // Adds a driver whose password is derived from the identifier: 11 gives "tajne11", the text
    // searched for on the server later. No XID is set here, so the tests call NadajIdLokalne()
    // before they export. The table owns the record; the pointer is only for access.
    TRekKierowcy *driver(TOBXML_Kierowcy &t, std::int32_t id, const QString &name)
    {
        auto r = t.NowyRekord();
        r->I_ID = id;
        r->S_NZ = name;
        r->S_HS = QStringLiteral("tajne%1").arg(id);
        return t.Dodaj(std::move(r));
    }
    // Works out the stamp from a fresh snapshot at each call, so it follows later exports. It is 0
    // for a kind to which nothing has been exported.
    double serverStamp(int kind) { return fleetsim::TableStore::stampOf(server->tables().snapshot("demo"), kind); }
};

} // namespace

TEST_F(TablesExchange, ExportThenImportGivesServerIdentifiersAndEqualState)
{
    {
        TOBXML_Kierowcy a(nullptr, workstationA);
        ASSERT_TRUE(a.WczytajINapraw());
        driver(a, 11, QStringLiteral("Józef"));
        driver(a, 12, QStringLiteral("Zenon"));
        a.NadajIdLokalne();
        ASSERT_EQ(a.WyslijZmiany(nullptr, true), 200);
        // A successful export replaces the local identifiers with positive ones from the server.
        // State 1 means that the record agrees with the server; a record changed here since then
        // has state 2.
        for (const auto &r : a.Rekordy) {
            EXPECT_GT(r->XID, 0);
            EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*r), 1);
        }
        // the mark holds the export's stamp: the background import skips only this change
        EXPECT_GT(g.ZnacznikiImportu[6].load(), 0);
        EXPECT_DOUBLE_EQ(g.ZnacznikiImportu[6].load(), serverStamp(6));
    }
    // the password travels in clear (the protocol needs it) and is kept protected in the file
    const auto stored = server->tables().snapshot("demo").kinds.at(6);
    bool clearOnServer = false;
    for (const auto &[id, r] : stored)
        for (const std::string &l : r.lines)
            clearOnServer = clearOnServer || l.find("<S_HS>tajne11</S_HS>") != std::string::npos;
    EXPECT_TRUE(clearOnServer);

    TOBXML_Kierowcy b(nullptr, workstationB);
    ASSERT_TRUE(b.WczytajINapraw());
    // Workstation B starts with no drivers and asks without any restriction, so both of A's
    // records have to come from the server.
    ASSERT_EQ(b.PobierzZmianyZSerwera({}, 0, 0), 200);
    ASSERT_EQ(b.LiczbaRekordow(), 2);
    b.Sortuj();
    EXPECT_EQ(b.KierowcaWgId(11)->S_NZ, QStringLiteral("Józef"));
    EXPECT_EQ(b.KierowcaWgId(11)->S_HS, QStringLiteral("tajne11"));
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*b.KierowcaWgId(12)), 1);
    // A second table object reads B's file. The test never saves b, so finding 2 records shows
    // that the import itself wrote them.
    TOBXML_Kierowcy reloaded(nullptr, workstationB);
    ASSERT_TRUE(reloaded.Wczytaj());
    EXPECT_EQ(reloaded.LiczbaRekordow(), 2);
}

TEST_F(TablesExchange, ASecondWorkstationsChangeArrivesByImport)
{
    TOBXML_Kierowcy a(nullptr, workstationA);
    driver(a, 21, QStringLiteral("Adam"));
    a.NadajIdLokalne();
    ASSERT_EQ(a.WyslijZmiany(nullptr, true), 200);
    // The mark is copied before B exports, so that the comparison below does not depend on what
    // B's export does to the same entry.
    const double markOfA = g.ZnacznikiImportu[6].load();

    {
        TOBXML_Kierowcy b(nullptr, workstationB);
        ASSERT_EQ(b.PobierzZmianyZSerwera({}, 0, 0), 200);
        TRekKierowcy *r = b.Rekord(0);
        r->S_NW = QStringLiteral("Zmieniony na B");
        // The record gets a new change time after the edit. Its state is then 2, due to be sent,
        // and the export brings it back to 1.
        r->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*r);
        EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*r), 2);
        ASSERT_EQ(b.WyslijZmiany(nullptr, false), 200);
        EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*r), 1);
    }
    // B's change has a later stamp than A's mark: it is not taken for A's own export
    EXPECT_GT(serverStamp(6), markOfA);

    // A already holds this driver, so the import has to update the record in place: the count
    // stays 1 and only the contents change.
    ASSERT_EQ(a.PobierzZmianyZSerwera({}, 0, 0), 200);
    ASSERT_EQ(a.LiczbaRekordow(), 1);
    EXPECT_EQ(a.Rekord(0)->S_NW, QStringLiteral("Zmieniony na B"));
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*a.Rekord(0)), 1);
}

TEST_F(TablesExchange, AFailedExportChangesNothingAndSetsNoMark)
{
    TOBXML_Komponenty t(nullptr, workstationA);
    auto c = t.NowyRekord();
    c->NAZWA = QStringLiteral("Naczepa 1");
    c->I_ID = 1;
    // A negative XID marks a record that the server has not numbered yet. It must survive the
    // failed export unchanged, so that the record can still be sent later.
    c->XID = -1;
    t.Dodaj(std::move(c));
    // The prepared status is used up by the failing call: the export further down succeeds
    // although the test never clears it.
    server->answerStatus("EksportujNaSerwer", 500);
    // The caller gets the client's own code 212 and not the server's 500.
    EXPECT_EQ(t.WyslijZmiany(nullptr, true), 212);
    EXPECT_EQ(t.Rekord(0)->XID, -1);
    // Neither side may keep a trace of the failure. A mark set here would stand for an export that
    // the server never stored.
    EXPECT_EQ(g.ZnacznikiImportu[20].load(), 0);
    EXPECT_EQ(serverStamp(20), 0);
    // a lost session is renewed and the export repeated once
    server->forgetAllSessions();
    EXPECT_EQ(t.WyslijZmiany(nullptr, true), 200);
    EXPECT_GT(t.Rekord(0)->XID, 0);
    EXPECT_GT(g.ZnacznikiImportu[20].load(), 0);
}

TEST_F(TablesExchange, TheFetchNeverLogsInAgainAndDeniedKindsAreReported)
{
    TOBXML_OpisyPoj t(nullptr, workstationA);
    server->forgetAllSessions();
    // Read after the sessions are dropped. An unchanged count shows that the fetch hands 201 to
    // its caller, while an export in the same situation logs in and repeats the request.
    const auto logins = seen("Logowanie");
    EXPECT_EQ(t.PobierzZmianyZSerwera({}, 0, 0), 201);
    EXPECT_EQ(seen("Logowanie"), logins);
    ASSERT_EQ(dx.Zaloguj(), 200);
    // With the kind denied to the account, the fetch and the export both report 220.
    server->tables().setKindAllowed("demo", 14, false);
    EXPECT_EQ(t.PobierzZmianyZSerwera({}, 0, 0), 220);
    // The record is added so that the export has something to send and its 220 comes from the
    // server's refusal.
    auto d = t.NowyRekord();
    d->SN = 100001;
    t.Dodaj(std::move(d));
    EXPECT_EQ(t.WyslijNaSerwer(nullptr), 220);
    // The result is dereferenced unchecked, so code 220 must have a message of its own.
    EXPECT_EQ(ExpImpXML::KomunikatEksportu(220)->tytul, QStringLiteral("Usługa niedozwolona"));
}

TEST_F(TablesExchange, DescriptionsComponentsAndVirtualInputsTravelBothWays)
{
    // Only 100001 counts as an existing vehicle during this test. The setting outlives the tables,
    // which is why the test takes it back at its end.
    velmo::ustawCzyJestPojazdSN([](std::int32_t sn) { return sn == 100001; });
    {
        TOBXML_OpisyPoj d(nullptr, workstationA);
        auto r = d.NowyRekord();
        r->SN = 100001;
        r->NAZWA = QStringLiteral("100001");
        r->S_RJ = QStringLiteral("EL 4711");
        r->XID = d.NowyIdLokalny();
        d.Dodaj(std::move(r));
        ASSERT_EQ(d.WyslijNaSerwer(nullptr), 200);
        TOBXML_Komponenty c(nullptr, workstationA);
        auto k = c.NowyRekord();
        k->I_RD = 1;
        k->I_ID = 500;
        k->NAZWA = QStringLiteral("Siewnik");
        c.Dodaj(std::move(k));
        ASSERT_EQ(c.WyslijZmiany(nullptr, true), 200);
        TOBXML_WejsciaWirtualne w(nullptr, workstationA);
        ASSERT_TRUE(w.WczytajZeSpecjalnymi()); // the three program-wide records
        auto v = w.NowyRekord();
        v->SN = 100001;
        v->DATA = 45000;
        v->NAZWA = QStringLiteral("Drzwi");
        v->I_MA = 2;
        v->I_LI = 2;
        v->XID = w.NowyIdLokalny();
        w.Dodaj(std::move(v));
        ASSERT_EQ(w.WyslijNaSerwer(nullptr), 200);
        // Three special records loaded above and the one added here make 4. B has to arrive at the
        // same number from the server alone.
        EXPECT_EQ(w.LiczbaRekordow(), 4);
    }
    TOBXML_OpisyPoj d(nullptr, workstationB);
    ASSERT_EQ(d.PobierzZmianyZSerwera({}, 0, 0), 200);
    ASSERT_NE(d.OpisPojazdu(100001), nullptr);
    EXPECT_EQ(d.OpisPojazdu(100001)->S_RJ, QStringLiteral("EL 4711"));
    TOBXML_Komponenty c(nullptr, workstationB);
    ASSERT_EQ(c.PobierzZmianyZSerwera({}, 0, 0), 200);
    // The code joins two fields of the record: I_RD 1 times 16777216 plus I_ID 500 gives 16777716.
    ASSERT_NE(c.KomponentWgKodu(16777216 + 500), nullptr);
    TOBXML_WejsciaWirtualne w(nullptr, workstationB);
    ASSERT_EQ(w.PobierzZmianyZSerwera({}, 0, 0), 200);
    EXPECT_EQ(w.LiczbaRekordow(), 4);

    // deletion by key: every record of the vehicle and the program-wide ones
    EXPECT_EQ(w.UsunNaSerwerzeWgSN(QStringLiteral("100001,1")), 200);
    // The key list "100001,1" names the vehicle and, with 1, the program-wide records, so all 4
    // are gone after one call.
    EXPECT_TRUE(server->tables().snapshot("demo").kinds[17].empty());
    // deletion by identifiers
    std::vector<TRekKomponenty *> all{c.Rekord(0)};
    EXPECT_EQ(c.UsunNaSerwerze(all), 200);
    EXPECT_TRUE(server->tables().snapshot("demo").kinds[20].empty());
    // An empty function takes the vehicle check off again, so that later tests in the same process
    // do not inherit it.
    velmo::ustawCzyJestPojazdSN({});
}

TEST_F(TablesExchange, ARecordIsRefreshedFromTheServer)
{
    TOBXML_Kierowcy a(nullptr, workstationA);
    driver(a, 31, QStringLiteral("Piotr"));
    a.NadajIdLokalne();
    ASSERT_EQ(a.WyslijZmiany(nullptr, true), 200);
    {
        TOBXML_Kierowcy b(nullptr, workstationB);
        ASSERT_EQ(b.PobierzZmianyZSerwera({}, 0, 0), 200);
        b.Rekord(0)->S_T1 = QStringLiteral("600700800");
        b.Rekord(0)->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*b.Rekord(0));
        ASSERT_EQ(b.WyslijZmiany(nullptr, false), 200);
    }
    // The reference stays in use across the refresh, which therefore has to fill this very record
    // and not put a new one in its place.
    TRekKierowcy &r = *a.Rekord(0);
    ASSERT_EQ(a.OdswiezRekordZSerwera(r), 200);
    EXPECT_EQ(r.S_T1, QStringLiteral("600700800"));
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(r), 1);
    const auto fetches = server->log().entriesFor("PobierzZSerwera");
    ASSERT_FALSE(fetches.empty());
    // The last fetch in the server's log must carry the record's own XID, so the refresh asked for
    // this record by its identifier.
    bool byXid = false;
    for (const auto &[tag, value] : fetches.back().tags)
        byXid = byXid || (tag == "XID" && value == std::to_string(r.XID));
    EXPECT_TRUE(byXid);
}

TEST_F(TablesExchange, ThePackedAnswerIsInflatedAndADamagedOneRefused)
{
    TOBXML_Kierowcy a(nullptr, workstationA);
    driver(a, 41, QStringLiteral("Łucja"));
    a.NadajIdLokalne();
    ASSERT_EQ(a.WyslijZmiany(nullptr, true), 200);
    QByteArray plain, packed;
    ASSERT_EQ(ExpImpXML::ImportujRekordy(6, "KIEROWCA", 1, {}, {}, 0, 0, 0, plain, false), 200);
    // The same request, but with the packed answer asked for by the last argument. The caller must
    // get identical text either way.
    ASSERT_EQ(ExpImpXML::ImportujRekordy(6, "KIEROWCA", 1, {}, {}, 0, 0, 0, packed, true), 200);
    EXPECT_EQ(packed, plain);
    EXPECT_TRUE(plain.contains("<KIEROWCA>"));
    EXPECT_FALSE(plain.contains("<RK>"));
    server->truncateBody("PobierzZSerwera");
    // A cut body and a corrupted one both give 1, while a lost session gives 2. These are the
    // codes of ImportujRekordy() itself; the table's fetch reports the lost session as 201.
    EXPECT_EQ(ExpImpXML::ImportujRekordy(6, "KIEROWCA", 1, {}, {}, 0, 0, 0, packed, true), 1);
    server->corruptBody("PobierzZSerwera");
    EXPECT_EQ(ExpImpXML::ImportujRekordy(6, "KIEROWCA", 1, {}, {}, 0, 0, 0, packed, true), 1);
    server->answerStatus("PobierzZSerwera", 201);
    EXPECT_EQ(ExpImpXML::ImportujRekordy(6, "KIEROWCA", 1, {}, {}, 0, 0, 0, packed, true), 2);
    // The buffer still holds the text of the last good import, so the function writes to it only
    // after the whole answer has proved usable.
    EXPECT_EQ(packed, plain); // untouched by the failures
}
