// The fields-and-machines summary against the emulator over loopback, where it needs no coverage
// computation: the farm price list exported, imported by a second workstation under both import
// choices and deleted (kind 25 through the generic tables), and the summary's costs priced from
// the price list the workstation imported, and from the server's fuel invoices; and the run
// against simulated farm days with the server's coverage.
#include "agriculture/BXML_CenaPaliwaRolnicze.h"
#include "agriculture/BXML_KompRolnicze.h"
#include "agriculture/CenyPaliwaRolniczeLogika.h"
#include "agriculture/Funkcje.h"
#include "agriculture/ui/EV_RolnZestawienie.h"
#include "agriculture/ui/Qarn_EV_RolnZestawienie_Opcje.h"
#include "core/DateTime.h"
#include "e2e/ReportE2eSupport.h"
#include "e2e/TablesE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/IndeksCacheE.h"
#include "fleetsim/Farm.h"
#include "fleetsim/Simulation.h"
#include "server/WarstwaBaz.h"
#include "tables/BXML_Komponenty.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tables/TabeleWspolne.h"
#include "tables/ZnanePojazdy.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>

#include <cmath>
#include <iostream>
#include <memory>
#include <set>

namespace {

// Checks the farm price list and the summary window through two fixtures. In this one the two
// price list tests talk to the server, while the window gets its fields, stays and coverage from
// hooks filled in here, leaving the costs as the figures that vary. The farm fixture further down
// uses the real download queue and the server's coverage command and compares the rows with the
// simulation. Both script the user's yes/no answers, so an answer has to be queued before the call
// that asks. Options, import choices and prices likewise have to be stored before the run that
// reads them.
class FieldsAndMachinesServer : public velmo::test::TwoWorkstationsTest
{
protected:
    // Gives midnight of a day in June 2026. The result of the encoding is not checked, so d must
    // be a real day of that month, 1 to 30. Callers add fractions for a time of day: dzien(20) +
    // 0.99 is 23:45:36 on the 20th.
    static TDateTime dzien(int d)
    {
        TDateTime t = 0;
        velmo::tryEncodeDate(2026, 6, d, t);
        return t;
    }
    // Replaces the whole configuration file, so both choices are set by one call, made before the
    // import they are meant for. importChoices(true, false) writes TAK for ModSer and NIE for
    // ModLocal. The assertion leaves just this helper when the write fails; the calling test goes
    // on.
    void importChoices(bool modSer, bool modLocal)
    {
        ASSERT_TRUE(dir.write(QStringLiteral("ExpImpXML.cfg"),
                              QByteArray("AutoImport_ModSer=\"") + (modSer ? "TAK" : "NIE")
                                      + "\"\r\nAutoImport_ModLocal=\"" + (modLocal ? "TAK" : "NIE")
                                      + "\"\r\n"));
    }
    // Takes a fresh snapshot at each call, so the count reflects the export or deletion that has
    // just finished.
    std::size_t stored() { return server->tables().snapshot("demo").kinds[25].size(); }
    // Compares whole days, so a time of day in either date does not matter, and the first match
    // wins. A day without an entry gives -1, which equals none of the prices used here, so a lost
    // entry fails the comparison instead of passing as a zero price.
    static double cena(TRoln_BazaCenPaliwaLogika &l, TDateTime d)
    {
        for (const auto &w : l.Lista())
            if (std::floor(w.DataZakupu) == std::floor(d))
                return w.Cena;
        return -1;
    }
    // ZapiszWpis is given an entry's name, and the tests look it up here by day rather than assume
    // how Dodaj forms it. The result is empty when the day has no entry.
    static QString nazwa(TRoln_BazaCenPaliwaLogika &l, TDateTime d)
    {
        for (const auto &w : l.Lista())
            if (std::floor(w.DataZakupu) == std::floor(d))
                return w.Nazwa;
        return {};
    }
    // The id Usun takes, looked up in the same list that will do the deleting. 0 means that the
    // day has no entry.
    static std::int32_t xid(TRoln_BazaCenPaliwaLogika &l, TDateTime d)
    {
        for (const auto &w : l.Lista())
            if (std::floor(w.DataZakupu) == std::floor(d))
                return w.XID;
        return 0;
    }
    // The summary with one vehicle's stays on the given days (10 L each) and every stay answered.
    std::unique_ptr<TOQarn_EV_RolnZestawienie> zestawienie(std::vector<TDateTime> dni)
    {
        auto w = std::make_unique<TOQarn_EV_RolnZestawienie>();
        // Calls the continuation at once instead of queuing a download, so the tests can read the
        // rows as soon as bWyznaczClick returns.
        w->ZlecPobranie = [](const EV_RaportOgolny::TZadanie &, const std::function<void()> &po) {
            po();
        };
        // The key 10 has to match the IdObszaru of the stays below. The areas are in square
        // metres: 10 ha gross and 9 ha without the cut-outs.
        w->WczytajPola = [] {
            return std::map<std::int32_t, TPoleZestawienia>{
                    {10, {QStringLiteral("Pole A"), 100000, 90000}}};
        };
        // The days are captured by value because the window calls this hook after the method has
        // returned. The requested range is ignored, so the days passed in must lie in the period
        // set below.
        w->PobytyPojazdu = [dni](TPojazdRekZestawienia &, TDateTime, TDateTime) {
            std::vector<std::unique_ptr<TRekRolObszary>> v;
            for (TDateTime d : dni) {
                auto s = std::make_unique<TRekRolObszary>();
                s->IdObszaru = 10;
                s->Obszar = QStringLiteral("Pole A");
                // 0.4 of a day is 09:36 and 0.05 is 72 minutes, so a stay ends at 10:48 on the day
                // it began and its price day is unambiguous.
                s->Start = d + 0.4;
                s->Czas = 0.05;
                s->PowBrutto = 100000;
                s->PowNetto = 90000;
                s->Szerokosc = 300;
                // Ten litres make the expected cost ten times the day's price, for example 61.0 at
                // a price of 6.1.
                s->Zuzycie = 10;
                v.push_back(std::move(s));
            }
            return v;
        };
        // Answers in the form of the server's reply, one block per row. NR counts from 1 while the
        // rows count from 0, so the row at index 0 gets NR 1. With a block for each row sent, no
        // stay is left without a result.
        w->LiczPokrycie = [](const std::vector<TRekRolObszary *> &rows, TDateTime, TDateTime,
                             bool, QByteArray &answer) {
            for (size_t i = 0; i < rows.size(); ++i)
                answer += "<WYNIK>\r\n<NR>" + QByteArray::number(int(i) + 1)
                          + "</NR>\r\n<GrObsPokr>5000</GrObsPokr>\r\n<Dyst>1.5</Dyst>\r\n</WYNIK>\r\n";
            return 200;
        };
        w->PokazAlert = [](const QString &, const QString &) {};
        w->UstawPojazdy({1});
        // The period runs from 1 June to late on the 20th and so takes in the stay days the tests
        // use, the latest being the 9th.
        w->UstawOkres(dzien(1), dzien(20) + 0.99);
        return w;
    }
    // The radio text has to be a key of Radia, because the button found is used directly. The
    // choice is saved at once and must be made before the click that starts the run.
    static void zrodloCeny(TOQarn_EV_RolnZestawienie &w, const char *radio)
    {
        w.Opcje()->Radia.value(QString::fromLatin1(radio))->setChecked(true);
        ASSERT_TRUE(w.Opcje()->Zapisz());
    }
    velmo::test::ScopedScriptedUi ui;
};

// Two importing workstations start from the same list and make the same local change, so the
// differing results come from the import choices alone. Before the second import the server holds
// 6.5 and 6.9 for days 2 and 3, and the workstations hold 6.1 and 7.0.
TEST_F(FieldsAndMachinesServer, PriceListExportedImportedUnderBothChoicesAndDeleted)
{
    TRoln_BazaCenPaliwaLogika a(workstationA, dir.path());
    a.Wczytaj();
    // An entry is made in two steps: Dodaj puts it in the list, then ZapiszWpis stores it under
    // the name found for that day.
    a.Dodaj(dzien(2), QStringLiteral("6.1"));
    ASSERT_TRUE(a.ZapiszWpis(nazwa(a, dzien(2)), dzien(2), QStringLiteral("6.1")));
    a.Dodaj(dzien(3), QStringLiteral("6.2"));
    ASSERT_TRUE(a.ZapiszWpis(nazwa(a, dzien(3)), dzien(3), QStringLiteral("6.2")));
    ui->queueYesNo(true);
    a.Eksportuj();
    ASSERT_EQ(stored(), 2u);

    // two more workstations take the list
    TRoln_BazaCenPaliwaLogika b(workstationB, dir.path());
    // A third workstation is needed because the first import under changed choices alters the list
    // it runs on; the second choice has to meet an untouched one.
    TRoln_BazaCenPaliwaLogika c(workstation("C"), dir.path());
    for (TRoln_BazaCenPaliwaLogika *x : {&b, &c}) {
        x->Wczytaj();
        ui->queueYesNo(true);
        EXPECT_EQ(x->Importuj(), 200);
        ASSERT_EQ(x->Lista().size(), 2u);
        EXPECT_DOUBLE_EQ(cena(*x, dzien(2)), 6.1);
    }

    // the server's copy changes both entries; later both workstations change the second one
    ASSERT_TRUE(a.ZapiszWpis(nazwa(a, dzien(2)), dzien(2), QStringLiteral("6.5")));
    ASSERT_TRUE(a.ZapiszWpis(nazwa(a, dzien(3)), dzien(3), QStringLiteral("6.9")));
    ui->queueYesNo(true);
    a.Eksportuj();
    // The predicate is never true, so this is a plain wait of 1.1 seconds. The local edits that
    // follow must count as later than the ones just exported, or the case of a change on both
    // sides would not arise.
    velmo::test::waitFor([] { return false; }, 1100); // a later local stamp
    for (TRoln_BazaCenPaliwaLogika *x : {&b, &c})
        ASSERT_TRUE(x->ZapiszWpis(nazwa(*x, dzien(3)), dzien(3), QStringLiteral("7.0")));

    // changed on the server taken, changed here kept
    importChoices(true, false);
    // Day 2 changed just on the server and takes its 6.5. Day 3 changed on both sides and keeps
    // the local 7.0, since ModLocal is NIE.
    ui->queueYesNo(true);
    EXPECT_EQ(b.Importuj(), 200);
    EXPECT_DOUBLE_EQ(cena(b, dzien(2)), 6.5);
    EXPECT_DOUBLE_EQ(cena(b, dzien(3)), 7.0);
    // changed here overwritten as well
    importChoices(true, true);
    // With ModLocal set to TAK the local 7.0 gives way to the server's 6.9. The list still has two
    // entries, so the import updates entries and does not add copies.
    ui->queueYesNo(true);
    EXPECT_EQ(c.Importuj(), 200);
    EXPECT_DOUBLE_EQ(cena(c, dzien(2)), 6.5);
    EXPECT_DOUBLE_EQ(cena(c, dzien(3)), 6.9);
    ASSERT_EQ(c.Lista().size(), 2u);

    // deleted on the server from the second workstation
    ui->queueYesNo(true);
    // The answers have to be waiting before Usun is called. The deletion must then show in three
    // places: the server's count, the list in memory and the file.
    ui->queueYesNo(true);
    EXPECT_TRUE(b.Usun({xid(b, dzien(2))}));
    EXPECT_EQ(stored(), 1u);
    EXPECT_EQ(b.Lista().size(), 1u);
    // Reads the file through a new object, so the check covers what was saved and not just the
    // list held by b.
    TOQarn_BXML_CenaPaliwaRolnicze plik(nullptr, workstationB);
    ASSERT_TRUE(plik.Wczytaj());
    EXPECT_EQ(plik.LiczbaRekordow(), 1);
}

// A stay is priced by the latest purchase on or before its day. With purchases on day 2 at 6.1 and
// day 5 at 6.4, the stays on days 1, 2, 4, 5 and 9 cost 0, 61, 61, 64 and 64 for their ten litres.
TEST_F(FieldsAndMachinesServer, SummaryCostsFromTheImportedPriceList)
{
    TRoln_BazaCenPaliwaLogika a(workstationA, dir.path());
    a.Wczytaj();
    a.Dodaj(dzien(2), QStringLiteral("6.1"));
    ASSERT_TRUE(a.ZapiszWpis(nazwa(a, dzien(2)), dzien(2), QStringLiteral("6.1")));
    a.Dodaj(dzien(5), QStringLiteral("6.4"));
    ASSERT_TRUE(a.ZapiszWpis(nazwa(a, dzien(5)), dzien(5), QStringLiteral("6.4")));
    ui->queueYesNo(true);
    a.Eksportuj();
    // the summary reads the price list of the program's table folder
    TRoln_BazaCenPaliwaLogika g(QString(), dir.path());
    g.Wczytaj();
    ui->queueYesNo(true);
    ASSERT_EQ(g.Importuj(), 200);

    const std::vector<TDateTime> dni = {dzien(1), dzien(2), dzien(4), dzien(5), dzien(9)};
    auto w = zestawienie(dni);
    zrodloCeny(*w, "rbDokladnaCenaPaliwa");
    // Drops what the export and import reported, so that the check after the run sees the run's
    // own messages.
    ui->clear();
    w->bWyznaczClick();
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(u'\n').toStdString();
    ASSERT_EQ(w->Zrodlo().Liczba(), int(dni.size()));
    // The same saved list is read on its own to give the expected price for each row. The fixed
    // figures after the loop keep the test from resting on CenaWDniu alone, and they rely on the
    // rows standing in the order of the days.
    TOQarn_BXML_CenaPaliwaRolnicze cennik;
    ASSERT_TRUE(cennik.Wczytaj());
    for (int i = 0; i < w->Zrodlo().Liczba(); ++i) {
        const TRekPokryciePol &r = w->Zrodlo().Wiersz(i);
        EXPECT_DOUBLE_EQ(r.KosztZuzycie, 10 * cennik.CenaWDniu(std::floor(r.Start))) << i;
    }
    EXPECT_EQ(w->Zrodlo().Wiersz(0).KosztZuzycie, 0.0); // before the first purchase
    EXPECT_DOUBLE_EQ(w->Zrodlo().Wiersz(2).KosztZuzycie, 61.0);
    EXPECT_DOUBLE_EQ(w->Zrodlo().Wiersz(4).KosztZuzycie, 64.0);
}

// Both price sources come up empty in one window. In each case the stay keeps its row with a zero
// cost and one message says why. The row count of 1 after the second run shows that a run replaces
// the earlier rows.
TEST_F(FieldsAndMachinesServer, EmptyPriceListAndNoInvoices)
{
    auto w = zestawienie({dzien(3)});
    zrodloCeny(*w, "rbDokladnaCenaPaliwa");
    w->bWyznaczClick();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Lista cen paliwa jest pusta")});
    ASSERT_EQ(w->Zrodlo().Liczba(), 1);
    EXPECT_EQ(w->Zrodlo().Wiersz(0).KosztZuzycie, 0.0);

    // the invoices of the server for the period: none for a vehicle base without refuels
    ui->clear();
    zrodloCeny(*w, "rbFVATTankowan");
    w->bWyznaczClick();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Brak faktur tankowania")});
    ASSERT_EQ(w->Zrodlo().Liczba(), 1);
    EXPECT_EQ(w->Zrodlo().Wiersz(0).KosztZuzycie, 0.0);
}

} // namespace

// The summary's run against simulated farm days: three farm machines and a truck over a week,
// the events fetched by the run's queue, the stays found in the cached events, split by the
// implements the account defines (widths set to the simulation's true widths) and sent to the
// emulator's coverage command. Every expected figure comes from the simulation.

namespace {

// One second as a fraction of a day, the unit of the times here. It serves as the tolerance when
// event and session times are compared.
constexpr double kPmE2eSec = 1.0 / 86400;

class PolaMaszynyFarmE2e : public velmo::test::FarmEmulatorTest
{
protected:
    // The first test below asserts that these six include three farm machines and at least one
    // other vehicle.
    int liczbaPojazdow() const override { return 6; }
    void SetUp() override
    {
        // A failed assertion in the base leaves just the base's own SetUp, so the failure is
        // tested before going on.
        FarmEmulatorTest::SetUp();
        if (HasFatalFailure())
            return;
        // The client code reaches the server through this global pointer. It refers to a member of
        // the fixture, so it is cleared in TearDown before the fixture goes away.
        ODostepXML = &dx;
    }
    // The globals are cleared first, so neither the connection nor the component table carries
    // over into the next test. The fixture's own objects go in the reverse order of their
    // creation, and the base, which set up the environment, goes last. The resets also hold for a
    // test that stopped before the tables were prepared, as the pointers are then empty.
    void TearDown() override
    {
        ODostepXML = nullptr;
        glowny::TabelaKomponentow.reset();
        names.reset();
        baza.reset();
        FarmEmulatorTest::TearDown();
    }

    // The account's virtual inputs and components in the client's tables, the implements built
    // from them over the vehicle base with the simulation's true widths.
    void przygotujTabele()
    {
        const fleetsim::FleetModel &fleet = server->fleet();
        // The server's inputs are saved as well as passed on, so code that loads the table from
        // disk finds the same content.
        TOBXML_WejsciaWirtualne wejscia;
        ASSERT_EQ(wejscia.PobierzZmianyZSerwera({}, 0, 0), 200);
        ASSERT_TRUE(wejscia.Zapisz());
        auto komponenty = std::make_shared<TOBXML_Komponenty>();
        ASSERT_EQ(komponenty->PobierzZmianyZSerwera({}, 0, 0), 200);
        // The global shares ownership, which keeps the components alive after this method returns;
        // the local pointer is still used for the rebuild below.
        glowny::TabelaKomponentow = komponenty;
        baza = std::make_unique<TOWarstwaBaz>();
        std::vector<TRekPojazdSerwera> p;
        // Ids, serial numbers and names come from the simulation, and the test later finds a row's
        // machine by that name.
        for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
            TRekPojazdSerwera r;
            r.ID = v.id;
            r.SN = v.sn;
            r.Nazwa = QByteArray::fromStdString(v.name);
            p.push_back(r);
        }
        baza->ZbudujBaze(p, {}, false);
        names = std::make_unique<TOCacheDanychB>();
        TOQarn_BXML_KompRolnicze przyrzady;
        Qarn_Funkcje::OdbudujKomponentyRolnicze(wejscia, przyrzady, komponenty.get(), dir.path(),
                                                baza.get());
        const fleetsim::FarmModel *farm = fleet.farm();
        // An implement is matched by its name and by the serial number of its machine, so equal
        // names on two machines are not mixed up. Widths are whole centimetres: 3 m is stored as
        // 300. They must be saved below before the run, because the expected areas are worked out
        // from the true widths.
        for (auto &r : przyrzady.Rekordy)
            for (const fleetsim::FarmImplement &im : farm->implements())
                if (QString::fromStdString(im.name) == r->NAZWA
                    && farm->machines()[std::size_t(im.machine)].sn == r->SN)
                    r->szerokosc = std::int32_t(std::lround(im.widthM * 100));
        ASSERT_TRUE(przyrzady.Zapisz());
    }

    // The summary run as "Wyznacz" runs it, the download on the client's queue, the fields of
    // the farms with their areas computed here from the vertices.
    std::unique_ptr<TOQarn_EV_RolnZestawienie> uruchom(const std::vector<std::int32_t> &ids,
                                                      int pierwszy, int dni, QStringList &alerty,
                                                      const char *zrodloCeny = "rbSredniaCenaPaliwa")
    {
        // ASSERT needs a function returning void, so the checks in here are EXPECT and a failed
        // one still hands the window back.
        const fleetsim::FarmModel *farm = server->fleet().farm();
        auto okno = std::make_unique<TOQarn_EV_RolnZestawienie>();
        TOQarn_EV_RolnZestawienie &w = *okno;
        // The continuation goes to the queue and runs when the download is done, so the click
        // returns before the rows exist.
        w.ZlecPobranie = [this](const EV_RaportOgolny::TZadanie &z,
                                const std::function<void()> &po) {
            queue->DodajZadanie(z.Pojazdy, z.DzienOd, z.DzienDo, z.PoczatekOkresu,
                                z.KoniecOkresu, z.Tryb, z.Przelicz, po, z.Opis, z.Kolejka);
        };
        w.WczytajPola = [farm] {
            std::map<std::int32_t, TPoleZestawienia> pola;
            for (const fleetsim::FarmField &f : farm->fields()) {
                // The net area is the outline less each of its cut-outs. The entries are keyed by
                // areaId, the same number a simulated session gives as its fieldId, which lets the
                // test look up the field of a row.
                double net = velmo::test::PowierzchniaPolaTestu(f.outline);
                for (const auto &c : f.cutOuts)
                    net -= velmo::test::PowierzchniaPolaTestu(c);
                pola[f.areaId] = {QString::fromStdString(f.name), velmo::test::PowierzchniaPolaTestu(f.outline),
                                  net};
            }
            return pola;
        };
        // The list is held by reference, so the caller's alerty must outlive the window.
        w.PokazAlert = [&alerty](const QString &, const QString &t) { alerty << t; };
        w.Opcje()->Radia.value(QString::fromLatin1(zrodloCeny))->setChecked(true);
        EXPECT_TRUE(w.Opcje()->Zapisz());
        w.UstawPojazdy(ids);
        // The end is one second before the midnight that closes the last day. Seven days from day
        // 100 end at 23:59:59 on day 106, so day 107 stays out of the period.
        w.UstawOkres(pierwszy, pierwszy + dni - kPmE2eSec);
        ui->clear();
        w.bWyznaczClick();
        // Events are processed while waiting, since the download and the later steps need them.
        // The window stays locked until the run ends, and the wait gives up after five minutes.
        EXPECT_TRUE(velmo::test::waitPumping([&] { return !w.Zablokowany(); }, 300000));
        EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(u'\n').toStdString();
        return okno;
    }
    // The vehicle ids of each coverage request after the first `przed` of the log.
    std::vector<std::set<std::string>> pojazdyZapytan(std::size_t przed)
    {
        std::vector<std::set<std::string>> out;
        const auto log = server->log().entriesFor("QarnLiczPokrycie2");
        for (std::size_t i = przed; i < log.size(); ++i) {
            std::set<std::string> vehicles;
            for (const auto &[tag, value] : log[i].tags)
                if (tag == "WYLICZ") {
                    // The vehicle id is the second field between semicolons: "1;42;7" has them at
                    // 1 and 4 and yields "42". A set per request drops repeats, so a size of 1
                    // means that its lines belong to one vehicle.
                    const auto a = value.find(';');
                    const auto b = value.find(';', a + 1);
                    vehicles.insert(value.substr(a + 1, b - a - 1));
                }
            out.push_back(vehicles);
        }
        return out;
    }

    std::unique_ptr<TOWarstwaBaz> baza;
    std::unique_ptr<TOCacheDanychB> names;
};

} // namespace

// Runs the summary for three machines and a truck, then pairs each row with a simulated session by
// machine and start time. The expected figures are worked out from that session, its implement,
// its field and the events around it.
TEST_F(PolaMaszynyFarmE2e, OneRowPerStayWithTheSimulatedFiguresAndTheTruckSkipped)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    const fleetsim::FarmModel *farm = fleet.farm();
    ASSERT_NE(farm, nullptr);
    std::vector<const fleetsim::VehicleSpec *> machines;
    const fleetsim::VehicleSpec *truck = nullptr;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        if (v.kind == fleetsim::VehicleKind::Farm && machines.size() < 3)
            machines.push_back(&v);
        else if (v.kind != fleetsim::VehicleKind::Farm && !truck)
            truck = &v;
    }
    ASSERT_EQ(machines.size(), 3u);
    ASSERT_NE(truck, nullptr);
    przygotujTabele();
    if (HasFatalFailure())
        return;

    // a price list with a purchase before each day of the week, the exact price chosen
    std::map<int, double> ceny;
    {
        TRoln_BazaCenPaliwaLogika l(QString(), dir.path());
        l.Wczytaj();
        // Prices rise by 0.10 a day from 6.00 on the day before the period, so the first day costs
        // 6.10. A row priced from a neighbouring day would therefore show a wrong cost.
        for (int d = kOkolo - 1; d < kOkolo + kDni; ++d) {
            const QString c = QString::number(6 + (d - kOkolo + 1) * 0.1, 'f', 2);
            l.Dodaj(d, c);
            const QString n = [&] {
                for (const auto &x : l.Lista())
                    if (std::floor(x.DataZakupu) == d)
                        return x.Nazwa;
                return QString();
            }();
            ASSERT_TRUE(l.ZapiszWpis(n, d, c));
            // The expected price is read back from the two-decimal text that was stored, which
            // avoids the rounding left in the computed sum and allows an exact comparison.
            ceny[d] = c.toDouble();
        }
    }
    QStringList alerty;
    // The log's size before the run marks where this run's requests begin.
    const std::size_t przed = server->log().entriesFor("QarnLiczPokrycie2").size();
    auto okno = uruchom({machines[0]->id, machines[1]->id, machines[2]->id, truck->id}, kOkolo,
                        kDni, alerty, "rbDokladnaCenaPaliwa");
    if (HasFatalFailure())
        return;
    TOQarn_EV_RolnZestawienie &w = *okno;
    // the cache holds the days from two before the start to two after the end
    {
        TOEV_Odczyt reader;
        const EV_Odczyt::TIndeksCacheE index = EV_Odczyt::TIndeksCacheE::Wczytaj(reader.folder());
        for (const auto *m : machines)
            for (int d = kOkolo - 2; d <= kOkolo + kDni + 1; ++d)
                EXPECT_FALSE(index.pliki(m->sn, d).empty()) << m->sn << " day " << d;
    }

    // the truck only in the alert
    const QString truckName = QString::fromStdString(truck->name);
    EXPECT_TRUE(w.Pominiete().contains(truckName));
    ASSERT_EQ(alerty.size(), 1);
    EXPECT_TRUE(alerty[0].contains(truckName));

    // one row per session of a defined implement of the three machines
    std::map<QString, const fleetsim::VehicleSpec *> byName;
    for (const auto *m : machines)
        byName[QString::fromStdString(m->name)] = m;
    // Sessions with a negative implement index have no defined implement and give no row, so they
    // are left out of the count.
    int sessions = 0;
    for (const auto *m : machines)
        for (int d = kOkolo; d < kOkolo + kDni; ++d)
            for (const auto &s : truth(m->index, d).workSessions)
                sessions += s.implement >= 0 ? 1 : 0;
    ASSERT_GT(sessions, 0) << "the week lies in the season";
    EXPECT_EQ(w.Zrodlo().Liczba(), sessions);
    std::cout << "[ rows     ] " << sessions << " stays\n";
    // Calls the hook the window used, so the expected areas come from the same numbers.
    const auto pola = w.WczytajPola();
    for (int i = 0; i < w.Zrodlo().Liczba(); ++i) {
        const TRekPokryciePol &r = w.Zrodlo().Wiersz(i);
        SCOPED_TRACE(testing::Message() << r.Pojazd.toStdString() << " " << r.Obszar.toStdString()
                                        << " from " << r.Start);
        EXPECT_NE(r.Pojazd, truckName);
        ASSERT_TRUE(byName.count(r.Pojazd));
        const fleetsim::VehicleSpec *m = byName[r.Pojazd];
        const fleetsim::WorkSessionTruth *s = nullptr;
        for (int d = kOkolo; d < kOkolo + kDni && !s; ++d)
            for (const auto &x : truth(m->index, d).workSessions)
                if (x.implement >= 0 && std::fabs(x.start - r.Start) < kPmE2eSec)
                    s = &x;
        ASSERT_NE(s, nullptr);
        const fleetsim::FarmImplement &im = farm->implements()[std::size_t(s->implement)];
        const TPoleZestawienia &pole = pola.at(s->fieldId);
        EXPECT_EQ(r.Przyrzad, QString::fromStdString(im.name));
        EXPECT_EQ(r.Obszar, pole.Nazwa);
        EXPECT_GE(r.Koniec, s->end - kPmE2eSec);
        // The row has kilometres and the simulation metres; the tolerance is one centimetre.
        EXPECT_NEAR(r.Dyst, s->distanceM / 1000, 1e-5);
        // the worked area of the true width over the answered distance
        const double ha = std::lround(im.widthM * 100) * r.Dyst / 1000;
        EXPECT_NEAR(r.PowPrzyrz, ha, 1e-6);
        EXPECT_NEAR(r.PowBrutto, pole.Powierzchnia / 10000, 1e-9);
        EXPECT_NEAR(r.PowNetto, pole.PowierzchniaNetto / 10000, 1e-9);
        // Hectares times 1e6 over square metres is a percentage: 0.6 ha on 100000 square metres is
        // 6. Overlapping passes can work more than the field's area, hence the limit of 100. The
        // next line does the same with the net area.
        EXPECT_NEAR(r.PrBezWykl, std::min(100.0, ha * 1e6 / pole.Powierzchnia), 1e-6);
        EXPECT_NEAR(r.PrZWykl, std::min(100.0, ha * 1e6 / pole.PowierzchniaNetto), 1e-6);
        // Compares the area worked with the area really covered. 0.6 ha worked over 5000 square
        // metres covered would be 120 and is held at 100.
        EXPECT_NEAR(r.Efektywnosc, std::min(100.0, ha * 100 / (s->coveredM2 / 10000)), 1e-4);
        // engine minutes and CAN litres of the stay's events
        const auto vd = fleet.day(m->index, int(std::floor(s->start)));
        // The stay runs from the event at the session's start to the first event more than half a
        // second after its end, so a row can end later than its session. Just the start day's
        // events are searched, so the closing event must fall on that day too.
        const fleetsim::EventRecord *a = nullptr, *b = nullptr;
        for (const fleetsim::EventRecord &e : vd->events) {
            if (!a && std::fabs(e.Czas - s->start) < kPmE2eSec / 2)
                a = &e;
            if (e.Czas > s->end + kPmE2eSec / 2) {
                b = &e;
                break;
            }
        }
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(r.Koniec, b->Czas, kPmE2eSec);
        // The fuel counter is in tenths of a litre: a difference of 123 is 12.3 L.
        EXPECT_NEAR(r.ZuzycieCAN, (b->LicznikPaliwa - a->LicznikPaliwa) / 10.0, 0.05);
        // the costs at the price of the stay's day
        EXPECT_DOUBLE_EQ(r.KosztZuzycieCAN, r.ZuzycieCAN * ceny.at(int(std::floor(r.Start))));
        EXPECT_DOUBLE_EQ(r.KosztZuzycie, r.Zuzycie * ceny.at(int(std::floor(r.Start))));
        // The event counter is in minutes and the row in hours, so 90 minutes are 1.5.
        EXPECT_NEAR(r.Motogodziny, (double(b->Motogodziny) - a->Motogodziny) / 60, 1e-9);
    }

    // the coverage requests: each one vehicle's lines only, one per machine that worked
    const auto zapytania = pojazdyZapytan(przed);
    std::set<std::string> worked;
    for (const auto &z : zapytania) {
        EXPECT_EQ(z.size(), 1u);
        worked.insert(z.begin(), z.end());
    }
    // As many requests as distinct vehicles means that no machine's stays were split over two
    // requests.
    EXPECT_EQ(zapytania.size(), worked.size());
    EXPECT_FALSE(worked.count(std::to_string(truck->id)));
}

TEST_F(PolaMaszynyFarmE2e, CoverageRequestsOpenANewGroupAfter31Days)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    const fleetsim::VehicleSpec *machine = nullptr;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles())
        if (v.kind == fleetsim::VehicleKind::Farm && !machine)
            machine = &v;
    ASSERT_NE(machine, nullptr);
    przygotujTabele();
    if (HasFatalFailure())
        return;
    // Longer than the 31 days one coverage group spans, so work near both ends of the period needs
    // a second request.
    constexpr int kDlugo = 45;
    QStringList alerty;
    const std::size_t przed = server->log().entriesFor("QarnLiczPokrycie2").size();
    auto w = uruchom({machine->id}, kOkolo, kDlugo, alerty);
    if (HasFatalFailure())
        return;
    ASSERT_GT(w->Zrodlo().Liczba(), 0);
    // the groups the rows' starts give: a new one when a stay starts more than 31 days after
    // the one that opened the group
    std::vector<double> starts;
    for (int i = 0; i < w->Zrodlo().Liczba(); ++i)
        starts.push_back(w->Zrodlo().Wiersz(i).Start);
    // The grouping below needs ascending starts, whatever order the rows come in.
    std::sort(starts.begin(), starts.end());
    ASSERT_GT(starts.back() - starts.front(), 31) << "work on both sides of the window";
    int groups = 0;
    // Far below any start, so the first stay opens a group. The limit is measured from the stay
    // that opened the group, not from the previous one: for starts 100, 120, 131 and 132, 131
    // still belongs to the first group and 132 opens the second.
    double open = -1e9;
    for (double s : starts)
        if (s > open + 31) {
            ++groups;
            open = s;
        }
    const auto zapytania = pojazdyZapytan(przed);
    EXPECT_EQ(int(zapytania.size()), groups);
    // Guards against a pass with a single request. Each request must still name the one machine
    // that was asked for.
    EXPECT_GE(zapytania.size(), 2u);
    for (const auto &z : zapytania)
        EXPECT_EQ(z, std::set<std::string>{std::to_string(machine->id)});
}
