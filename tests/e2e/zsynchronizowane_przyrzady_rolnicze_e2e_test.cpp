// The farm implements table against the emulator over loopback: exported widths take server
// identifiers and stamps, another workstation imports them under both import choices, rows of
// vehicles it does not know are dropped, denied and failed requests change nothing.
#include "agriculture/BXML_KompRolnicze.h"
#include "e2e/TablesE2eSupport.h"

#include <gtest/gtest.h>

namespace {

class FarmImplementsServer : public velmo::test::TwoWorkstationsTest
{
protected:
    void SetUp() override
    {
        TwoWorkstationsTest::SetUp();
        knowVehicles({100001, 100002});
        // the server's stamps lie an hour back (a change made here is later than them) and move
        // on by a minute with every request, so that two exports never share a stamp
        server->setClock([this] {
            m_minuty += 1;
            return velmo::now() - 1.0 / 24 + m_minuty / 1440.0;
        });
    }
    std::size_t stored() { return server->tables().snapshot("demo").kinds[23].size(); }
    void importChoices(bool modSer, bool modLocal)
    {
        ASSERT_TRUE(dir.write(QStringLiteral("ExpImpXML.cfg"),
                              QByteArray("AutoImport_ModSer=\"") + (modSer ? "TAK" : "NIE")
                                      + "\"\r\nAutoImport_ModLocal=\""
                                      + (modLocal ? "TAK" : "NIE") + "\"\r\n"));
    }
    static TRekKompRolniczy *implement(TOQarn_BXML_KompRolnicze &t, std::int32_t sn,
                                       const QString &name, std::int32_t width, std::int32_t id)
    {
        auto r = t.NowyRekord();
        r->SN = sn;
        r->DATA = velmo::now();
        r->NAZWA = name;
        r->szerokosc = width;
        r->linie = id == 0 ? 1 : 0;
        r->maska = id == 0 ? 1 : 0;
        r->idKomponentu = id;
        r->zKomponentu = id != 0;
        r->XID = t.NastepnyLokalnyXID();
        return t.Dodaj(std::move(r));
    }
    static TRekKompRolniczy *byName(TOQarn_BXML_KompRolnicze &t, std::int32_t sn, const QString &n)
    {
        const int i = t.IndeksPrzyrzadu(sn, n);
        return i < 0 ? nullptr : t.Rekord(i);
    }

    int m_minuty = 0;
};

TEST_F(FarmImplementsServer, WidthsTravelToAnotherWorkstationUnderBothImportChoices)
{
    const QString sprayer = QStringLiteral("Opryskiwacz"), plough = QStringLiteral("Pług");
    TOQarn_BXML_KompRolnicze a(nullptr, workstationA);
    implement(a, 100001, sprayer, 1800, 0);
    implement(a, 100001, plough, 250, 501);
    implement(a, 555, plough, 300, 501); // a vehicle the other workstation does not know
    ASSERT_EQ(a.WyslijNaSerwer(nullptr), 200);
    EXPECT_EQ(stored(), 3u);
    for (const auto &r : a.Rekordy) {
        EXPECT_GT(r->XID, 0) << r->NAZWA.toStdString();
        EXPECT_GT(r->XDATA, 0);
        EXPECT_EQ(r->XMODDATA, r->XDATA);
    }
    EXPECT_EQ(a.WyslijNaSerwer(nullptr), 1); // nothing newer: nothing sent
    EXPECT_EQ(stored(), 3u);

    TOQarn_BXML_KompRolnicze b(nullptr, workstationB);
    importChoices(true, false);
    ASSERT_EQ(b.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    ASSERT_EQ(b.LiczbaRekordow(), 2); // the unknown vehicle's row is dropped
    EXPECT_EQ(b.SzerokoscPrzyrzadu(100001, sprayer), 1800);
    EXPECT_EQ(b.SzerokoscPrzyrzadu(100001, plough), 250);
    EXPECT_EQ(b.SzerokoscPrzyrzadu(555, plough), 0);

    // server newer: the width changed on workstation A
    byName(a, 100001, sprayer)->szerokosc = 2000;
    byName(a, 100001, sprayer)->XMODDATA = velmo::now();
    ASSERT_EQ(a.WyslijNaSerwer(nullptr), 200);
    const TDateTime serverStamp = byName(a, 100001, sprayer)->XDATA;
    importChoices(false, false);
    ASSERT_EQ(b.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    EXPECT_EQ(b.SzerokoscPrzyrzadu(100001, sprayer), 1800); // kept, only the stamp taken
    EXPECT_EQ(byName(b, 100001, sprayer)->XDATA, serverStamp);
    importChoices(true, false);
    ASSERT_EQ(b.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    EXPECT_EQ(b.SzerokoscPrzyrzadu(100001, sprayer), 2000);
    EXPECT_EQ(byName(b, 100001, sprayer)->XMODDATA, byName(b, 100001, sprayer)->XDATA);

    // local newer: the width changed here since the last exchange
    byName(b, 100001, plough)->szerokosc = 999;
    byName(b, 100001, plough)->XMODDATA = velmo::now() + 1.0 / 24;
    importChoices(true, false);
    ASSERT_EQ(b.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    EXPECT_EQ(b.SzerokoscPrzyrzadu(100001, plough), 999);
    importChoices(true, true);
    ASSERT_EQ(b.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    EXPECT_EQ(b.SzerokoscPrzyrzadu(100001, plough), 250);

    // the saved table holds what the imports made
    TOQarn_BXML_KompRolnicze reloaded(nullptr, workstationB);
    ASSERT_TRUE(reloaded.Wczytaj());
    EXPECT_EQ(reloaded.SzerokoscPrzyrzadu(100001, sprayer), 2000);
    EXPECT_EQ(reloaded.SzerokoscPrzyrzadu(100001, plough), 250);

    // deletion on the server of the rows that have a server identifier
    std::vector<TRekKompRolniczy *> rows;
    for (const auto &r : b.Rekordy)
        rows.push_back(r.get());
    ASSERT_EQ(b.UsunNaSerwerze(rows), 200);
    EXPECT_EQ(stored(), 1u);
}

TEST_F(FarmImplementsServer, DeniedAndFailedRequestsChangeNothing)
{
    TOQarn_BXML_KompRolnicze a(nullptr, workstationA);
    TRekKompRolniczy *r = implement(a, 100001, QStringLiteral("Siewnik"), 600, 0);
    server->tables().setKindAllowed("demo", 23, false);
    EXPECT_EQ(a.WyslijNaSerwer(nullptr), 220);
    EXPECT_EQ(a.PobierzZmianyZSerwera(QString(), 0, 0), 220);
    EXPECT_EQ(r->XID, -1);
    EXPECT_EQ(r->XDATA, 0);
    server->tables().setKindAllowed("demo", 23, true);
    server->answerStatus("EksportujNaSerwer", 500);
    const int failed = a.WyslijNaSerwer(nullptr);
    EXPECT_NE(failed, 200);
    EXPECT_NE(failed, 1);
    EXPECT_EQ(r->XID, -1);
    EXPECT_EQ(stored(), 0u);
    EXPECT_EQ(a.LiczbaRekordow(), 1);
}

} // namespace
