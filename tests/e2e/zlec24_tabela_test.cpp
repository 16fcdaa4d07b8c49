// Daily orders against the emulator over loopback: orders of two simulated vehicles exported by
// one workstation reach a second one identical, with the server's ids and stamps; the vehicle
// filter and the date window of an import; a second export of a changed order; a delete in
// batches, after which the other workstation's orders of the window become local again.
#include "e2e/TablesE2eSupport.h"
#include "platform/ScriptedUiServices.h"
#include "tables/BXML_Zlec24_Zlec.h"

#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

TDateTime day(int y, int m, int d)
{
    return fromQDate(QDate(y, m, d));
}

// Models two workstations in one process: each table object is built on its own directory, while
// the single emulator is shared, so an order can pass from one directory to the other only through
// the server.
class Zlec24TabelaE2e : public test::TablesServerTest
{
protected:
    // The base set-up has to come first, because the directory and the server used below belong to
    // it.
    void SetUp() override
    {
        TablesServerTest::SetUp();
        setUi(&ui);
        stacjaA = dir.path() + QStringLiteral("A/BazyXML/demo/");
        stacjaB = dir.path() + QStringLiteral("B/BazyXML/demo/");
        QDir().mkpath(stacjaA);
        QDir().mkpath(stacjaB);
        const auto &v = server->fleet().vehicles();
        // Guards the two indexings that follow; the filter test also needs two different vehicles.
        ASSERT_GE(v.size(), 2u);
        sn1 = v[0].sn;
        sn2 = v[1].sn;
    }
    // Unregisters the scripted services while the member they point to still exists, then lets the
    // base tear down, in reverse of the set-up.
    void TearDown() override
    {
        setUi(nullptr);
        TablesServerTest::TearDown();
    }

    // Builds an order and hands its ownership to the table; the returned pointer is only borrowed.
    // With zero points the loop is skipped and the order has no route.
    TRekBXML_Zlec24_Zlec *order(TOBXML_Zlec24_Zlec &t, std::int32_t sn, TDateTime date, int points)
    {
        auto r = t.NowyRekord();
        r->SN = sn;
        r->DATA = date;
        t.NadajNumer(*r);
        r->S_NKR = QStringLiteral("Józef Żółć");
        r->S_NTR = QStringLiteral("Łódź – Płock");
        r->S_OPS = QStringLiteral("opis ąę");
        r->Ladunek = {QStringLiteral("palety|33|%1").arg(points)};
        for (int i = 0; i < points; ++i) {
            TRekPunktTrasyZlec24 p;
            TOBXML_Zlec24_Zlec::InicjujPunkt(p);
            p.S_PA = QStringLiteral("Obszar %1").arg(i);
            // Only the last point gets the mark: with 11 points that is index 10, planned at 17/24
            // of a day (17:00) with I_PE 100.
            p.D_PB = (7 + i) / 24.0;
            p.D_PC = (7 + i) / 24.0 + 0.01;
            p.I_PD = i == points - 1;
            p.I_PE = 10 * i;
            r->Punkty.push_back(p);
        }
        r->Sublicencje = {{3, QStringLiteral("Obszar 0")}};
        return t.Dodaj(std::move(r));
    }
    // Comparing the serialised lines checks every field the table writes out, without naming them
    // one by one.
    static QList<QByteArray> text(const TOBXML_Zlec24_Zlec &t, const TRekBXML_Zlec24_Zlec &r)
    {
        QList<QByteArray> lines;
        t.RekordDoTekstu(r, lines);
        return lines;
    }
    // Returns a pointer into the table's own records, or null when no order has that number.
    static const TRekBXML_Zlec24_Zlec *byName(const TOBXML_Zlec24_Zlec &t, const QString &name)
    {
        for (const auto &r : t.Rekordy)
            if (r->NAZWA == name)
                return r.get();
        return nullptr;
    }

    ScriptedUiServices ui;
    QString stacjaA, stacjaB;
    std::int32_t sn1 = 0, sn2 = 0;
};

TEST_F(Zlec24TabelaE2e, OrdersReachASecondWorkstationIdentical)
{
    TOBXML_Zlec24_Zlec a(nullptr, stacjaA);
    ASSERT_TRUE(a.WczytajZlecenia());
    order(a, sn1, day(2026, 5, 10), 11);
    order(a, sn1, day(2026, 5, 11), 2);
    order(a, sn2, day(2026, 6, 2), 0);
    ASSERT_EQ(a.WyslijNaSerwer(nullptr), 200);
    // The export writes ids back into these same records; a set of three proves that no id was
    // given twice.
    std::set<std::int32_t> ids;
    for (const auto &r : a.Rekordy) {
        EXPECT_GT(r->XID, 0);
        EXPECT_GT(r->XDATA, 0);
        EXPECT_EQ(r->XMODDATA, r->XDATA);
        ids.insert(r->XID);
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(server->tables().snapshot("demo").kinds[10].size(), 3u);

    TOBXML_Zlec24_Zlec b(nullptr, stacjaB);
    ASSERT_TRUE(b.WczytajZlecenia());
    // An empty vehicle filter and zero dates set no limit here: both vehicles and both months
    // arrive.
    ASSERT_EQ(b.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    ASSERT_EQ(b.LiczbaRekordow(), 3);
    for (const auto &r : a.Rekordy) {
        const TRekBXML_Zlec24_Zlec *other = byName(b, r->NAZWA);
        ASSERT_NE(other, nullptr) << r->NAZWA.toStdString();
        EXPECT_EQ(text(b, *other), text(a, *r)) << r->NAZWA.toStdString();
    }
    // No save is called on the second table, so a fresh object on its directory can find the
    // orders only in the file the import wrote.
    TOBXML_Zlec24_Zlec bFile(nullptr, stacjaB);
    ASSERT_TRUE(bFile.WczytajZlecenia());
    EXPECT_EQ(bFile.LiczbaRekordow(), 3) << "the import saved";

    // a change on B goes back to A; the other orders stay as they are
    TRekBXML_Zlec24_Zlec *changed = b.Rekord(b.IndeksWgXID(a.Rekord(0)->XID));
    changed->S_NKR = QStringLiteral("Zmieniony");
    // The field was changed directly on the record, so the change stamp is set by hand before the
    // export.
    changed->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*changed);
    std::vector<TRekBXML_Zlec24_Zlec *> one{changed};
    ASSERT_EQ(b.WyslijNaSerwer(&one), 200);
    EXPECT_EQ(server->tables().snapshot("demo").kinds[10].size(), 3u) << "updated, not added";
    ASSERT_EQ(a.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    // Looked up by server id, since a row's position need not match between the two tables.
    EXPECT_EQ(a.Rekord(a.IndeksWgXID(changed->XID))->S_NKR, QStringLiteral("Zmieniony"));
}

TEST_F(Zlec24TabelaE2e, TheVehicleFilterAndTheDateWindow)
{
    TOBXML_Zlec24_Zlec a(nullptr, stacjaA);
    order(a, sn1, day(2026, 5, 10), 1);
    order(a, sn1, day(2026, 6, 10), 1);
    order(a, sn2, day(2026, 5, 12), 1);
    ASSERT_EQ(a.WyslijNaSerwer(nullptr), 200);

    TOBXML_Zlec24_Zlec b(nullptr, stacjaB);
    // Each condition excludes one order: the dates drop the June one of the same vehicle, the
    // vehicle filter drops the one of 12 May.
    ASSERT_EQ(b.PobierzZmianyZSerwera(QString::number(sn1), day(2026, 5, 1), day(2026, 5, 31)),
              200);
    ASSERT_EQ(b.LiczbaRekordow(), 1);
    EXPECT_EQ(b.Rekord(0)->SN, sn1);
    EXPECT_EQ(b.Rekord(0)->DATA, day(2026, 5, 10));
}

TEST_F(Zlec24TabelaE2e, ABatchedDeleteAndTheOrdersTheServerNoLongerHas)
{
    TOBXML_Zlec24_Zlec a(nullptr, stacjaA);
    // Dates cycle through 1 to 28 May: 120 orders are four full rounds and eight more, so days 1
    // to 8 hold five orders and the later days four.
    for (int i = 0; i < 120; ++i)
        order(a, i % 2 ? sn1 : sn2, day(2026, 5, 1 + i % 28), 1);
    ASSERT_EQ(a.WyslijNaSerwer(nullptr), 200);
    TOBXML_Zlec24_Zlec b(nullptr, stacjaB);
    ASSERT_EQ(b.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    ASSERT_EQ(b.LiczbaRekordow(), 120);

    std::vector<TRekBXML_Zlec24_Zlec *> all;
    for (const auto &r : a.Rekordy)
        all.push_back(r.get());
    // Forgets the calls recorded during the export and import, so the first progress bar found
    // below belongs to the delete.
    ui.clear();
    EXPECT_EQ(a.UsunNaSerwerzePaczkami(all), 120);
    EXPECT_EQ(seen("UsunZSerwera"), 2u) << "101 and 19";
    EXPECT_EQ(ui.callsOf(QStringLiteral("progressShow")).front().caption, QStringLiteral("1"));
    EXPECT_TRUE(server->tables().snapshot("demo").kinds[10].empty());

    // B's orders of the window are kept as local ones, to be exported again
    const auto inWindow = std::count_if(b.Rekordy.begin(), b.Rekordy.end(),
                                        [](const auto &r) { return r->DATA <= day(2026, 5, 14); });
    // By the cycle above this is 8 × 5 + 6 × 4 = 64 orders; counted before the import, which
    // changes their ids.
    ASSERT_GT(inWindow, 0);
    ASSERT_EQ(b.PobierzZmianyZSerwera(QString(), day(2026, 5, 1), day(2026, 5, 14)), 200);
    int local = 0;
    // A negative id marks a local order. The date bound together with the equal count below shows
    // that exactly the window's orders were converted.
    for (const auto &r : b.Rekordy)
        if (r->XID < 0) {
            ++local;
            EXPECT_LE(r->DATA, day(2026, 5, 14));
        }
    EXPECT_EQ(local, inWindow);
    EXPECT_EQ(b.LiczbaRekordow(), 120);
    // Sends both kinds: the 64 local orders and the 56 outside the window that still carry ids the
    // server has deleted.
    ASSERT_EQ(b.WyslijNaSerwer(nullptr), 200);
    EXPECT_EQ(server->tables().snapshot("demo").kinds[10].size(), 120u)
            << "all of B's orders sent again, the old ids of the others as new";
}

} // namespace
