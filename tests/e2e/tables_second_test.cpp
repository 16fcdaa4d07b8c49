// The second tables against the emulator over loopback: each table's export from one
// workstation and import on another, the windowed fuel-invoice import, batched deletion, the
// kind stamps and the prepared areas file.
#include "e2e/TablesE2eSupport.h"
#include "fleetsim/Invoices.h"
#include "server/NWPomocniczeSrv.h"
#include "server/XMLDataBin.h"
#include "server/XMLDataRAW.h"
#include "tables/BXML_DniSpecjalne.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_NotkiPoj.h"
#include "tables/BXML_OpcjeExpImp.h"
#include "tables/BXML_Strefy.h"
#include "tables/ZnanePojazdy.h"

#include <QDir>

#include <cmath>
#include <map>

#include <gtest/gtest.h>

namespace {

class TablesSecond : public velmo::test::TwoWorkstationsTest
{
protected:
    // The base class sets up first, and only then are the two vehicles used by these tests made
    // known.
    void SetUp() override
    {
        TwoWorkstationsTest::SetUp();
        knowVehicles({100001, 100002});
    }
    // Number of records the server holds for a kind, 0 if there are none. It looks at a snapshot,
    // so each call sees the current state.
    std::size_t stored(int kind) { return server->tables().snapshot("demo").kinds[kind].size(); }
};

// Adds an invoice as if it had just been entered here: with a local, negative XID and a fresh
// change time. The name is built from the vehicle and the time. Tests that need a copy known to
// the server overwrite the XID through the returned pointer.
TRekBXML_FakTank *invoice(TOBXML_FakTank &t, std::int32_t sn, TDateTime when, double litres)
{
    auto r = t.NowyRekord();
    r->SN = sn;
    r->DATA = when;
    r->D_ZD = when;
    r->NAZWA = TOBXML_FakTank::NazwaFaktury(sn, when);
    TOBXML_FakTank::UstawLitry(*r, litres);
    r->XID = t.NowyIdLokalny();
    r->XMODDATA = TOOgolnaBazaXML::CzasZmiany();
    return t.Dodaj(std::move(r));
}

} // namespace

TEST_F(TablesSecond, CorridorsNotesZonesAndSpecialDaysTravelBetweenWorkstations)
{
    // the server's stamps lie an hour back, as a copy fetched later finds them
    server->setClock([] { return velmo::now() - 1.0 / 24; });
    {
        TOBXML_Korytarze c(nullptr, workstationA);
        auto r = c.NowyRekord();
        r->XID = c.NowyIdLokalny();
        r->NAZWA = QStringLiteral("A1 Toruń");
        r->Trasa = {{18600000, 53000000}, {18700000, 53100000}};
        c.Dodaj(std::move(r));
        ASSERT_EQ(c.WyslijNaSerwer(nullptr), 200);
        // The local identifier given above has been replaced by the server's, which is positive.
        EXPECT_GT(c.Rekord(0)->XID, 0);

        TOBXML_NotkiPoj n(nullptr, workstationA);
        auto note = n.NowyRekord();
        note->SN = 100001;
        note->NAZWA = QStringLiteral("100001");
        note->S_TR = QStringLiteral("Przegląd\r\nw piątek");
        n.Dodaj(std::move(note));
        ASSERT_EQ(n.WyslijNaSerwer(nullptr), 200);

        TOBXML_StrefyPobytu z(nullptr, workstationA);
        auto zone = z.NowyRekord();
        zone->SN = 100001;
        // The two zones are called "Baza; brama" and "Baza". If a name were cut at the ";", both
        // would read "Baza", so the pair shows that the whole name is used.
        zone->NAZWA = QStringLiteral("Baza; brama");
        zone->I_IDO = 7;
        zone->XMODDATA = TOOgolnaBazaXML::CzasZmiany();
        z.Dodaj(std::move(zone));
        auto other = z.NowyRekord();
        other->SN = 100002;
        other->NAZWA = QStringLiteral("Baza");
        other->I_IDO = 8;
        other->XMODDATA = TOOgolnaBazaXML::CzasZmiany();
        z.Dodaj(std::move(other));
        ASSERT_EQ(z.WyslijNaSerwer(nullptr), 200);
        // the name holding a ";" still finds its identifier
        for (int i = 0; i < z.LiczbaRekordow(); ++i)
            EXPECT_GT(z.Rekord(i)->XID, 0) << z.Rekord(i)->NAZWA.toStdString();

        TOBXML_DzienSpec d(nullptr, workstationA);
        auto day = d.NowyRekord();
        day->SN = 1;
        day->DATA = 45000;
        day->S_TYP = QStringLiteral("Święto");
        d.Dodaj(std::move(day));
        ASSERT_EQ(d.WyslijNaSerwer(nullptr), 200);
    }
    TOBXML_Korytarze c(nullptr, workstationB);
    // a corridor this workstation once had from the server, gone there since
    auto gone = c.NowyRekord();
    // A positive XID makes the corridor look like one that came from the server, which has no such
    // record. The import must then turn it into a local one and not delete it.
    gone->XID = 9999;
    gone->NAZWA = QStringLiteral("Stary");
    gone->Trasa = {{1, 1}, {2, 2}};
    c.Dodaj(std::move(gone));
    ASSERT_EQ(c.PobierzZmianyZSerwera({}, 0, 0), 200);
    // The fetched corridor and the kept one. Each index is checked before use, as a name that is
    // not found gives a negative one.
    ASSERT_EQ(c.LiczbaRekordow(), 2);
    const int fetched = c.IndeksNazwy(QStringLiteral("A1 Toruń"));
    ASSERT_GE(fetched, 0);
    EXPECT_EQ(c.Rekord(fetched)->Trasa.size(), 2u);
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*c.Rekord(fetched)), 1);
    const int kept = c.IndeksNazwy(QStringLiteral("Stary"));
    ASSERT_GE(kept, 0);
    EXPECT_LT(c.Rekord(kept)->XID, 0) << "kept, as a local corridor";
    EXPECT_EQ(c.Rekord(kept)->Trasa.size(), 2u);

    {
        // a newer server copy of a corridor this workstation holds: taken, and marked to be sent
        TOBXML_Korytarze a(nullptr, workstationA);
        // The first block never saves its corridors, so finding record 0 in A's file shows that
        // the export stored the table.
        ASSERT_TRUE(a.Wczytaj());
        a.Rekord(0)->I_ML = 500;
        a.Rekord(0)->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*a.Rekord(0));
        ASSERT_EQ(a.WyslijNaSerwer(nullptr), 200);
    }
    ASSERT_EQ(c.PobierzZmianyZSerwera({}, 0, 0), 200);
    // The name is looked up again, so the test does not rely on the import leaving records in
    // their places.
    const int updated = c.IndeksNazwy(QStringLiteral("A1 Toruń"));
    EXPECT_EQ(c.Rekord(updated)->I_ML, 500);
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*c.Rekord(updated)), 2);

    TOBXML_NotkiPoj n(nullptr, workstationB);
    ASSERT_EQ(n.PobierzZmianyZSerwera({}, 0, 0), 200);
    ASSERT_NE(n.NotkaPojazdu(100001), nullptr);
    // The line break inside the note must come back exactly as it was entered.
    EXPECT_EQ(n.NotkaPojazdu(100001)->S_TR, QStringLiteral("Przegląd\r\nw piątek"));

    TOBXML_StrefyPobytu z(nullptr, workstationB);
    ASSERT_EQ(z.PobierzZmianyZSerwera({}, 0, 0), 200);
    EXPECT_EQ(z.LiczbaRekordow(), 2);
    EXPECT_GE(z.IndeksSNNazwy(100001, QStringLiteral("Baza; brama")), 0);

    TOBXML_DzienSpec d(nullptr, workstationB);
    ASSERT_EQ(d.PobierzZmianyZSerwera({}, 0, 0), 200);
    ASSERT_EQ(d.LiczbaRekordow(), 1);
    EXPECT_EQ(d.Rekord(0)->S_TYP, QStringLiteral("Święto"));

    // a vehicle's zones go by its serial number
    EXPECT_EQ(z.UsunNaSerwerzeSN(QStringLiteral("100002")), 200);
    // Two zones were stored, one for each vehicle. Deleting those of 100002 leaves the one of
    // 100001.
    EXPECT_EQ(stored(2), 1u);
}

TEST_F(TablesSecond, ExportOptionsGoUpAndAreDeletedByOwner)
{
    TOBXML_OpcjeExpImp t(nullptr, workstationA);
    // The table is empty, so this call adds the record. Its second argument, 555, is the owner by
    // which the record is deleted below.
    TRekBXML_OpcjeExpImp *r = t.ZnajdzLubDodaj(QStringLiteral("Raport"), 555);
    r->I[3] = 9;
    ASSERT_EQ(t.WyslijNaSerwer(nullptr), 200);
    EXPECT_EQ(stored(8), 1u);
    EXPECT_EQ(t.UsunNaSerwerzeWgSN(QStringLiteral("555")), 200);
    EXPECT_EQ(stored(8), 0u);
}

TEST_F(TablesSecond, TheFuelWindowKeepsInvoicesOutsideIt)
{
    // Taken once, so that the invoices, the window and the later searches all count from the same
    // moment.
    const TDateTime now = velmo::now();
    {
        TOBXML_FakTank a(nullptr, workstationA);
        invoice(a, 100001, now - 10, 45.29);
        invoice(a, 100001, now - 200, 10); // outside the window
        ASSERT_EQ(a.WyslijNaSerwer(nullptr), 200);
        // Both invoices are stored: the window restricts the import and not the export.
        EXPECT_EQ(stored(1), 2u);
    }
    // workstation B has an old invoice of its own, one inside the window that the server lacks,
    // and a stale copy of the server's invoice inside the window
    TOBXML_FakTank b(nullptr, workstationB);
    invoice(b, 100002, now - 300, 20)->XID = 9999;
    // Overwriting the XID makes this invoice look known to the server. The server does not have
    // it, so the import has to drop it, unlike the next one, which keeps its local identifier.
    invoice(b, 100002, now - 5, 30)->XID = 8888;
    invoice(b, 100002, now - 2, 40); // entered here, not sent yet
    ASSERT_TRUE(b.Zapisz());
    // The last argument asks for the import to start empty. That may clear only the window and
    // only invoices already numbered by the server.
    ASSERT_EQ(b.PobierzOkno(now - TOBXML_FakTank::kOknoWstecz, now + TOBXML_FakTank::kOknoNaprzod,
                            true),
              200);
    // besides, the emulator bills the vehicles' simulated refuels of the window
    const auto simulated = [&](std::int32_t sn) {
        // Works out the emulator's own invoices for the same window, so the expected counts follow
        // the simulated fleet. A vehicle that the fleet does not know counts as 0.
        const fleetsim::VehicleSpec *v = server->fleet().bySn(sn);
        return v ? fleetsim::simulatedInvoices(server->fleet(), {v->index},
                                               now - TOBXML_FakTank::kOknoWstecz,
                                               now + TOBXML_FakTank::kOknoNaprzod, velmo::now())
                           .size()
                 : 0u;
    };
    // Finds an invoice by its time, or gives null. Times are counted in days, so 1.0 / 86400 is
    // one second, the most that rounding to whole seconds can take away.
    const auto at = [](const std::vector<TRekBXML_FakTank *> &l,
                       TDateTime t) -> const TRekBXML_FakTank * {
        // the server keeps whole seconds
        for (const TRekBXML_FakTank *r : l)
            if (std::fabs(r->DATA - t) < 1.0 / 86400)
                return r;
        return nullptr;
    };
    std::vector<TRekBXML_FakTank *> kept;
    // The period asked for is wider than the import window, so the invoice from 300 days back is
    // listed too. Of B's three own invoices two remain, those at 300 and 2 days back.
    b.FakturyPojazduWOkresie(100002, kept, now - 400, now + 1);
    ASSERT_EQ(kept.size(), 2u + simulated(100002)) << "start empty applies to the window only";
    EXPECT_NE(at(kept, now - 300), nullptr);
    EXPECT_EQ(at(kept, now - 5), nullptr) << "the stale copy is gone";
    const TRekBXML_FakTank *mine = at(kept, now - 2);
    ASSERT_NE(mine, nullptr) << "an invoice not sent yet is kept";
    EXPECT_LT(mine->XID, 0);
    std::vector<TRekBXML_FakTank *> fetched;
    b.FakturyPojazduWOkresie(100001, fetched, now - 400, now + 1);
    // Of A's two invoices only the one from 10 days back lies in the window; the one from 200 days
    // back stays on the server.
    ASSERT_EQ(fetched.size(), 1u + simulated(100001))
            << "the server's invoice outside the window is not fetched";
    EXPECT_EQ(at(fetched, now - 200), nullptr);
    const TRekBXML_FakTank *sent = at(fetched, now - 10);
    ASSERT_NE(sent, nullptr);
    // The litres are kept as two whole numbers: 45.29 gives 45 in I_L and 29 hundredths in I_LS.
    EXPECT_EQ(sent->I_L, 45);
    EXPECT_EQ(sent->I_LS, 29);

    // a failed windowed import leaves the table as it was
    server->tables().setKindAllowed("demo", 1, false);
    // The failing call also asks to start empty. An unchanged count shows that nothing is cleared
    // before the server has answered successfully.
    const int before = b.LiczbaRekordow();
    EXPECT_NE(b.PobierzOkno(now - 90, now + 30, true), 200);
    EXPECT_EQ(b.LiczbaRekordow(), before);
    server->tables().setKindAllowed("demo", 1, true);

    // batched deletion: 51 at a time (of the emulator's invoices too, the first 51)
    std::vector<TRekBXML_FakTank *> all;
    // At most 51 records are collected, which is one full batch, so exactly one request is
    // expected below. A 52nd record would need a second one.
    for (int i = 0; i < b.LiczbaRekordow() && i < 51; ++i)
        all.push_back(b.Rekord(i));
    const std::size_t requests = seen("UsunZSerwera");
    EXPECT_EQ(b.UsunNaSerwerzePaczkami(all), int(all.size()));
    // The difference is taken because the counter runs on from earlier requests.
    EXPECT_EQ(seen("UsunZSerwera") - requests, 1u);
}

TEST_F(TablesSecond, KindStampsComeAsThirtyTwoDoubles)
{
    TOBXML_NotkiPoj n(nullptr, workstationA);
    auto note = n.NowyRekord();
    note->SN = 100001;
    note->NAZWA = QStringLiteral("100001");
    n.Dodaj(std::move(note));
    ASSERT_EQ(n.WyslijNaSerwer(nullptr), 200);
    TOXMLDataRAW raw;
    std::array<TDateTime, 32> stamps{};
    // Success is 0 here and not 200 as in the tables' own commands.
    ASSERT_EQ(raw.PobierzStanySynchronizacji(stamps), 0);
    // The array starts at 0 and the kinds at 1, so the stamp of kind 7, the notes, is in
    // stamps[6]. In the same way stamps[0] belongs to kind 1, for which nothing was stored.
    EXPECT_EQ(stamps[6], fleetsim::TableStore::stampOf(server->tables().snapshot("demo"), 7));
    EXPECT_GT(stamps[6], 40000);
    EXPECT_EQ(stamps[0], 0);

    // an unknown session is not logged in again here
    server->forgetAllSessions();
    EXPECT_EQ(raw.PobierzStanySynchronizacji(stamps), 2);
    // The array still held the stamps of the first call, so the 0 shows that a failed call clears
    // them.
    EXPECT_EQ(stamps[6], 0);
}

TEST_F(TablesSecond, ThePreparedAreasFileIsPolledAndFetched)
{
    // The file is to be reported as not ready twice: the polls below give 210, 210 and then 200.
    // The early fetch does not use up either of them.
    server->backend().setPreparedFileNotReady(2);
    // The area is put straight into the account's tables, so the prepared file has known contents
    // without an export from the client.
    server->tables().change("demo", [](fleetsim::AccountTables &t) {
        t.areas[5] = {"\t<ID>5</ID>", "\t<IDSRV>5</IDSRV>", "\t<NZ>Magazyn</NZ>",
                      "\t<WW>19455000,51759000</WW>", "\t<WW>19470000,51770000</WW>"};
        return true;
    });
    TOXMLDataBin bin;
    QByteArray name;
    // The call returns only a file name. The same name must then be used for polling and for
    // fetching.
    ASSERT_EQ(bin.PobierzObszaryPlik(QByteArray(), name), WynikBin::OK);
    EXPECT_FALSE(name.isEmpty());
    QByteArray packed;
    EXPECT_EQ(bin.PobierzPlikBin(name, packed), WynikBin::Status) << "not ready yet";
    EXPECT_EQ(bin.CzyPlikGotowy(name), 210);
    EXPECT_EQ(bin.CzyPlikGotowy(name), 210);
    EXPECT_EQ(bin.CzyPlikGotowy(name), 200);
    // The file is fetched only after a poll has given 200; the same call before that ended in an
    // error status.
    ASSERT_EQ(bin.PobierzPlikBin(name, packed), 200);
    QByteArray text;
    ASSERT_TRUE(NWPomocniczeSrv::Rozpakuj(packed, text));
    EXPECT_TRUE(text.contains("<NZ>Magazyn</NZ>"));
    // Three missing bytes at the end are enough for a refusal, so a download broken off early is
    // not taken for a complete file.
    EXPECT_FALSE(NWPomocniczeSrv::Rozpakuj(packed.chopped(3), text)) << "a cut stream is refused";
    EXPECT_NE(bin.CzyPlikGotowy("nieznany.bin"), 200);

    // a lost session is logged in again once
    server->forgetAllSessions();
    // Unlike the request for the kind stamps, which reports an unknown session to its caller, this
    // one succeeds after the sessions are lost.
    EXPECT_EQ(bin.PobierzObszaryPlik(QByteArray(), name), WynikBin::OK);
}

TEST_F(TablesSecond, SpecialDaysMarkOnlyTheirWindowAsGone)
{
    TOBXML_DzienSpec d(nullptr, workstationB);
    // Adds a special day with the XID chosen by the test: a positive one stands for a day known to
    // the server, a negative one for a local day.
    auto add = [&](TDateTime data, std::int32_t xid) {
        auto r = d.NowyRekord();
        r->SN = 1;
        r->DATA = data;
        r->XID = xid;
        return d.Dodaj(std::move(r));
    };
    add(44000, 5555); // before the window: not expected back
    add(45100, 6666); // inside it, gone from the server
    add(45200, -3);   // local: never marked
    // The window starts at 45000 and the 0 sets no end, so 45100 and 45200 are inside and 44000 is
    // not. The server has no special days, so nothing comes back for any of them.
    ASSERT_EQ(d.PobierzZmianyZSerwera({}, 45000, 0), 200);
    std::map<TDateTime, std::int32_t> ids;
    // The days are gathered by date, as the import may reorder them. A day lost from the table
    // would read as 0 and fail the checks below.
    for (int i = 0; i < d.LiczbaRekordow(); ++i)
        ids[d.Rekord(i)->DATA] = d.Rekord(i)->XID;
    EXPECT_EQ(ids[44000], 5555);
    EXPECT_LT(ids[45100], 0);
    // The day gone from the server gets a new local identifier, which must differ from the -3
    // already in use.
    EXPECT_NE(ids[45100], -3);
    EXPECT_EQ(ids[45200], -3);
}
