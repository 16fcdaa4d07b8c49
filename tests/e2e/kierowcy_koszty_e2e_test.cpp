// The drivers' charges table against the emulator over loopback: local and imported charges each
// take their own server id and the answer's stamp, another workstation imports them equal, a
// charge changed on both sides follows the two import choices, a refresh and a deletion, a kind
// the account may not use, and the demo account's seeded charges read by the table.
#include "e2e/TablesE2eSupport.h"
#include "tables/BXML_KierowcyKoszty.h"
#include "tables/ExpImpXML.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr std::int32_t kChargesKind = 18;

class ChargesServer : public velmo::test::TwoWorkstationsTest
{
protected:
    void SetUp() override
    {
        TwoWorkstationsTest::SetUp();
        // the server's stamps lie an hour back (a change made here is later than them) and move
        // on by a minute with every request, so that two exports never share a stamp
        server->setClock([this] {
            m_minuty += 1;
            return velmo::now() - 1.0 / 24 + m_minuty / 1440.0;
        });
    }
    std::size_t stored() { return server->tables().snapshot("demo").kinds[kChargesKind].size(); }
    void importChoices(bool modSer, bool modLocal)
    {
        ASSERT_TRUE(dir.write(QStringLiteral("ExpImpXML.cfg"),
                              QByteArray("AutoImport_ModSer=\"") + (modSer ? "TAK" : "NIE")
                                      + "\"\r\nAutoImport_ModLocal=\""
                                      + (modLocal ? "TAK" : "NIE") + "\"\r\n"));
    }
    static std::unique_ptr<TRekKierowcyKoszty> charge(const TOBXML_KierowcyKoszty &t,
                                                      std::int32_t driver, std::int32_t grosze,
                                                      const QString &topic)
    {
        auto r = t.NowyRekord();
        r->DATA = 46085 + 0.5; // whole seconds, as the file keeps them
        r->I_KID = driver;
        r->I_KW = grosze;
        r->S_TM = topic;
        r->S_UW = QStringLiteral("Uwagi ąę");
        r->S_OB = QStringLiteral("Dział floty");
        r->I_MI = 3;
        r->I_RK = 2024;
        return r;
    }
    static void expectEqualCharges(const TRekKierowcyKoszty &a, const TRekKierowcyKoszty &b)
    {
        EXPECT_EQ(a.XID, b.XID);
        EXPECT_EQ(a.XDATA, b.XDATA);
        EXPECT_EQ(a.SN, b.SN);
        EXPECT_EQ(a.DATA, b.DATA);
        EXPECT_EQ(a.I_KID, b.I_KID);
        EXPECT_EQ(a.I_KW, b.I_KW);
        EXPECT_EQ(a.S_TM, b.S_TM);
        EXPECT_EQ(a.S_UW, b.S_UW);
        EXPECT_EQ(a.S_OB, b.S_OB);
        EXPECT_EQ(a.I_MI, b.I_MI);
        EXPECT_EQ(a.I_RK, b.I_RK);
    }

    int m_minuty = 0;
};

TEST_F(ChargesServer, LocalAndImportedChargesEachTakeTheirOwnServerId)
{
    TOBXML_KierowcyKoszty a(nullptr, workstationA);
    for (int i = 1; i <= 3; ++i) {
        auto r = charge(a, i, 100 * i, QStringLiteral("Lokalny %1").arg(i));
        r->XID = -i;
        a.Dodaj(std::move(r));
    }
    // three charges of one CSV import, appended as the import appends them
    std::vector<std::unique_ptr<TRekKierowcyKoszty>> imported;
    for (int i = 1; i <= 3; ++i)
        imported.push_back(charge(a, 10 + i, 1000 * i, QStringLiteral("Z pliku %1").arg(i)));
    a.DopiszImportowane(std::move(imported));

    ASSERT_EQ(a.WyslijNaSerwer(nullptr), 200);
    const auto snapshot = server->tables().snapshot("demo").kinds[kChargesKind];
    ASSERT_EQ(snapshot.size(), 6u);
    std::set<std::int32_t> ids;
    for (const auto &r : a.Rekordy) {
        SCOPED_TRACE(r->S_TM.toStdString());
        ASSERT_GT(r->XID, 0);
        ids.insert(r->XID);
        const auto f = snapshot.find(r->XID);
        ASSERT_NE(f, snapshot.end());
        EXPECT_NE(f->second.lines.end(),
                  std::find(f->second.lines.begin(), f->second.lines.end(),
                            "\t<I_KID>" + std::to_string(r->I_KID) + "</I_KID>"))
                << "the server holds this charge under its id";
        EXPECT_EQ(r->XDATA, f->second.xdata);
        EXPECT_EQ(r->XMODDATA, r->XDATA);
    }
    EXPECT_EQ(ids.size(), 6u) << "no two charges share a server id";
    EXPECT_EQ(a.WyslijNaSerwer(nullptr), 1);
    EXPECT_EQ(stored(), 6u);
}

TEST_F(ChargesServer, ChargesTravelEqualAndConflictsFollowTheImportChoices)
{
    TOBXML_KierowcyKoszty a(nullptr, workstationA);
    // new charges as made, at XID 0
    a.Dodaj(charge(a, 7, 1250, QStringLiteral("Mandat")));
    a.Dodaj(charge(a, 7, 725, QStringLiteral("Szkoda")));
    a.Dodaj(charge(a, 8, -30000, QStringLiteral("Zaliczka")));
    ASSERT_EQ(a.WyslijNaSerwer(nullptr), 200);
    ASSERT_EQ(stored(), 3u);
    std::set<std::int32_t> ids;
    for (const auto &r : a.Rekordy)
        ids.insert(r->XID);
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_GT(*ids.begin(), 0) << "each new charge learns its own server id";
    EXPECT_EQ(a.WyslijNaSerwer(nullptr), 1);
    EXPECT_EQ(stored(), 3u) << "and is not sent again as a new one";
    ASSERT_TRUE(a.Zapisz());

    {
        TOBXML_KierowcyKoszty b(nullptr, workstationB);
        ASSERT_EQ(b.PobierzZmianyZSerwera(QString(), 0, 0), 200);
        ASSERT_EQ(b.LiczbaRekordow(), 3);
        for (int i = 0; i < 3; ++i) {
            expectEqualCharges(*b.Rekord(i), *a.Rekord(i));
            EXPECT_EQ(b.Rekord(i)->XMODDATA, b.Rekord(i)->XDATA);
        }
        TDateTime march = 0;
        ASSERT_TRUE(velmo::tryEncodeDate(2024, 3, 20, march));
        EXPECT_EQ(b.SumaMiesiaca(7, march), 19.75f);
        // the import does not save; the window does
        TOBXML_KierowcyKoszty unsaved(nullptr, workstationB);
        ASSERT_TRUE(unsaved.Wczytaj());
        EXPECT_EQ(unsaved.LiczbaRekordow(), 0);
        ASSERT_TRUE(b.Zapisz());
    }
    TOBXML_KierowcyKoszty b(nullptr, workstationB);
    ASSERT_TRUE(b.Wczytaj());
    ASSERT_EQ(b.LiczbaRekordow(), 3);

    // server newer: the first charge changed on workstation A
    a.Rekord(0)->I_KW = 1500;
    a.Rekord(0)->XMODDATA = velmo::now();
    ASSERT_EQ(a.WyslijNaSerwer(nullptr), 200);
    const TDateTime serverStamp = a.Rekord(0)->XDATA;
    const std::int32_t changedId = a.Rekord(0)->XID;
    const auto inB = [&](std::int32_t xid) -> TRekKierowcyKoszty * {
        for (const auto &r : b.Rekordy)
            if (r->XID == xid)
                return r.get();
        return nullptr;
    };
    importChoices(false, false);
    ASSERT_EQ(b.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    ASSERT_TRUE(inB(changedId));
    EXPECT_EQ(inB(changedId)->I_KW, 1250); // kept, only the stamp taken
    EXPECT_EQ(inB(changedId)->XDATA, serverStamp);
    importChoices(true, false);
    ASSERT_EQ(b.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    EXPECT_EQ(inB(changedId)->I_KW, 1500);
    EXPECT_EQ(inB(changedId)->XMODDATA, inB(changedId)->XDATA);

    // changed on both sides: A sends, B changed later than the server's stamp
    a.Rekord(0)->I_KW = 1600;
    a.Rekord(0)->XMODDATA = velmo::now();
    ASSERT_EQ(a.WyslijNaSerwer(nullptr), 200);
    inB(changedId)->I_KW = 999;
    inB(changedId)->XMODDATA = velmo::now() + 1.0 / 24;
    importChoices(true, false);
    ASSERT_EQ(b.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    EXPECT_EQ(inB(changedId)->I_KW, 999) << "local changes kept";
    EXPECT_EQ(inB(changedId)->XDATA, a.Rekord(0)->XDATA);
    importChoices(true, true);
    ASSERT_EQ(b.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    EXPECT_EQ(inB(changedId)->I_KW, 1600) << "the server's version over the local change";
    ASSERT_EQ(b.LiczbaRekordow(), 3) << "nothing added twice";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a.Rekord(i)->S_TM, b.Rekord(i)->S_TM) << "both tables keep their order";

    // the refresh of one charge takes the server's version in its place and saves
    inB(changedId)->S_UW = QStringLiteral("Zmiana lokalna");
    inB(changedId)->XMODDATA = velmo::now() + 1.0 / 24;
    const int place = b.PozycjaRekordu(inB(changedId));
    ASSERT_EQ(b.OdswiezRekordZSerwera(*inB(changedId)), 200);
    EXPECT_EQ(b.Rekord(place)->S_UW, QStringLiteral("Uwagi ąę"));
    EXPECT_EQ(b.Rekord(place)->XMODDATA, b.Rekord(place)->XDATA);
    TOBXML_KierowcyKoszty reloaded(nullptr, workstationB);
    ASSERT_TRUE(reloaded.Wczytaj());
    EXPECT_EQ(reloaded.Rekord(place)->I_KW, 1600);

    // deletions on the server by id: one, then a list with a local-only record
    ASSERT_EQ(b.UsunRekordNaSerwerze(*b.Rekord(0)), 200);
    EXPECT_EQ(stored(), 2u);
    auto local = charge(b, 9, 1, QStringLiteral("Tylko lokalny"));
    local->XID = b.NowyIdLokalny();
    TRekKierowcyKoszty *onlyHere = b.Dodaj(std::move(local));
    EXPECT_EQ(b.UsunNaSerwerze({onlyHere}), 200);
    EXPECT_EQ(b.UsunNaSerwerze({b.Rekord(1), b.Rekord(2), onlyHere}), 200);
    EXPECT_EQ(stored(), 0u);
}

TEST_F(ChargesServer, AKindNotAllowedIsReportedAndChangesNothing)
{
    TOBXML_KierowcyKoszty a(nullptr, workstationA);
    TRekKierowcyKoszty *r = a.Dodaj(charge(a, 1, 100, QStringLiteral("Mandat")));
    server->tables().setKindAllowed("demo", kChargesKind, false);
    EXPECT_EQ(a.WyslijNaSerwer(nullptr), 220);
    EXPECT_EQ(a.PobierzZmianyZSerwera(QString(), 0, 0), 220);
    EXPECT_LT(r->XID, 0); // still known only here
    EXPECT_EQ(r->XDATA, 0);
    EXPECT_EQ(ExpImpXML::KomunikatEksportu(220)->tytul,
              QStringLiteral("Usługa niedozwolona"));
    EXPECT_EQ(stored(), 0u);
}

class SeededChargesServer : public velmo::test::TwoWorkstationsTest
{
protected:
    void opcjeEmulatora(fleetsim::Options &o) override { o.seededTables = true; }
};

TEST_F(SeededChargesServer, TheDemoAccountsChargesReadIntoTheTable)
{
    const auto seeded = server->tables().snapshot("demo").kinds[kChargesKind];
    ASSERT_FALSE(seeded.empty());
    std::set<std::int32_t> drivers;
    for (const auto &v : server->fleet().vehicles())
        for (const auto &d : v.drivers)
            drivers.insert(d.id);
    TOBXML_KierowcyKoszty t(nullptr, workstationA);
    ASSERT_EQ(t.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    ASSERT_EQ(std::size_t(t.LiczbaRekordow()), seeded.size());
    for (const auto &r : t.Rekordy) {
        EXPECT_GT(r->XID, 0);
        EXPECT_EQ(r->SN, 10001);
        EXPECT_TRUE(drivers.count(r->I_KID)) << r->I_KID;
        EXPECT_FALSE(r->S_TM.isEmpty());
        EXPECT_GE(r->I_MI, 1);
        EXPECT_LE(r->I_MI, 12);
        EXPECT_GT(r->I_RK, 2000);
    }
}

} // namespace
