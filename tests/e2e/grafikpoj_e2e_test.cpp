// The service schedule table against the emulator over loopback: a new entry's export and its
// server identifier, the import of one vehicle on another workstation, a local change kept over
// an import, the refresh of one entry and the deletion.
#include "e2e/TablesE2eSupport.h"
#include "tables/BXML_GrafikPoj.h"
#include "tables/ZnanePojazdy.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class ScheduleServer : public velmo::test::TwoWorkstationsTest
{
protected:
    void SetUp() override
    {
        TwoWorkstationsTest::SetUp();
        knowVehicles({100001, 100002});
        // the server's stamps lie an hour back, so a change made here is later than them
        server->setClock([] { return velmo::now() - 1.0 / 24; });
    }
    std::size_t stored() { return server->tables().snapshot("demo").kinds[5].size(); }

    static TRekBXML_GrafikPoj *entry(TOBXML_GrafikPoj &t, std::int32_t sn, TDateTime when,
                                     const QString &opis, std::int32_t xid)
    {
        auto r = t.NowyRekord();
        r->SN = sn;
        r->DATA = when;
        r->S_AK = opis;
        r->NAZWA = QString::number(when) + u';' + opis.left(30);
        r->S_KU = QStringLiteral("120,50");
        r->XID = xid;
        return t.Dodaj(std::move(r));
    }
};

} // namespace

TEST_F(ScheduleServer, EntriesTravelBetweenWorkstationsAndLocalChangesSurviveAnImport)
{
    const TDateTime due = 46085 + 8.0 / 24;
    std::int32_t serverId = 0;
    {
        TOBXML_GrafikPoj a(nullptr, workstationA);
        entry(a, 100001, due, QStringLiteral("Przegląd\r\nhamulców"), -3);
        // an entry of a vehicle the other workstation does not know
        entry(a, 555, due, QStringLiteral("Obcy"), -4);
        ASSERT_EQ(a.WyslijNaSerwer(nullptr), 200);
        EXPECT_EQ(stored(), 2u);
        for (int i = 0; i < a.LiczbaRekordow(); ++i) {
            const TRekBXML_GrafikPoj &e = *a.Rekord(i);
            EXPECT_GT(e.XID, 0);
            EXPECT_GT(e.XDATA, 0);
            EXPECT_EQ(e.XMODDATA, e.XDATA); // both stamps are the answer's
            if (e.SN == 100001)
                serverId = e.XID;
        }
        ASSERT_GT(serverId, 0);
        // nothing changed since: nothing is sent
        EXPECT_EQ(a.WyslijNaSerwer(nullptr), 1);
    }

    TOBXML_GrafikPoj b(nullptr, workstationB);
    ASSERT_EQ(b.PobierzZmianyZSerwera(QStringLiteral("100001"), 0, 0), 200);
    ASSERT_EQ(b.LiczbaRekordow(), 1); // the unknown vehicle's entry is dropped
    TRekBXML_GrafikPoj *local = b.Rekord(0);
    EXPECT_EQ(local->XID, serverId);
    EXPECT_EQ(local->S_AK, QStringLiteral("Przegląd\r\nhamulców"));
    EXPECT_EQ(local->S_KU, QStringLiteral("120,50"));
    EXPECT_EQ(local->XMODDATA, local->XDATA);

    // changed here, later than the server: with "import over local changes" off (the default)
    // the import keeps the local content and the entry stays changed locally
    local->S_IF = QStringLiteral("Zmiana lokalna");
    local->XMODDATA = TOOgolnaBazaXML::CzasZmiany();
    ASSERT_EQ(b.PobierzZmianyZSerwera(QStringLiteral("100001"), 0, 0), 200);
    ASSERT_EQ(b.LiczbaRekordow(), 1);
    local = b.Rekord(0);
    EXPECT_EQ(local->S_IF, QStringLiteral("Zmiana lokalna"));
    EXPECT_GT(local->XMODDATA, local->XDATA);

    // the refresh of the one entry takes the server's version whole
    ASSERT_EQ(b.OdswiezRekordZSerwera(*local), 200);
    EXPECT_TRUE(b.Rekord(0)->S_IF.isEmpty());
    EXPECT_EQ(b.Rekord(0)->XMODDATA, b.Rekord(0)->XDATA);

    // deleted on the server by its identifier; the other entry stays there
    ASSERT_EQ(b.UsunNaSerwerze({b.Rekord(0)}), 200);
    EXPECT_EQ(stored(), 1u);
    TOBXML_GrafikPoj c(nullptr, workstation("C"));
    ASSERT_EQ(c.PobierzZmianyZSerwera(QStringLiteral("100001"), 0, 0), 200);
    EXPECT_EQ(c.LiczbaRekordow(), 0);
}
