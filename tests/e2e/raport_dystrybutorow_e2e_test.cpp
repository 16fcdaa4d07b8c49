// The dispenser report's computation against the simulated dispensers over loopback: a
// dispenser-month read through the client's download, the report's passes and its three
// commands, row by row against the simulation's ground truth: the fuelings, the deliveries from
// the pulled invoices, the tank levels and the summaries.
#include "costs/FakturyTankowanLogika.h"
#include "costs/FakturyZDystrybutora.h"
#include "costs/RaportDystrybutorowLogika.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "fleetsim/Dispensers.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Text.h"
#include "server/DostepXML.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "server/ZrodloPojazdowWB.h"
#include "support/TestSupport.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_OpisyPoj.h"
#include "tables/ZnanePojazdy.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>
#include <map>
#include <set>

namespace {

// Runs the report against a simulated fleet server and compares its rows with what the simulation
// says happened. SetUp starts the server, logs in and installs process-wide vehicle lookups, and
// TearDown takes those away again. A test pulls invoices into a shared folder, wires a report with
// przygotuj, runs it with wyznacz or by hand, and walks its rows beside the truth of the same
// days. The invoice folder carries data between steps: the report reads deliveries from it, and
// the generator and the invoices window work on it afterwards. One fixed clock, simNow, drives
// server, event reader and report.
class RaportDystrybE2eFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed moment, 12 March 2026 at 11:00, makes day ranges and expected values repeat from
        // run to run. The clock callbacks read the member itself, so a change to it would reach
        // the server and the reports together.
        simNow = fleetsim::dateTimeFrom(2026, 3, 12, 11, 0, 0);
        fleetsim::Options o;
        o.vehicles = 14;
        o.dispensers = true;
        o.seededTables = true;
        o.clock = [this] {
            return simNow;
        };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        QDir().mkpath(EV_Odczyt::FolderCacheE());
        g.UstawOpcjeZaawDomyslne();
        velmo::test::wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
        QString reason;
        ASSERT_TRUE(baza.Zaloguj(reason, nullptr, &dx)) << reason.toStdString();
        // The source keeps a pointer to the member baza and is handed to a global setter, so it
        // has to be withdrawn before the fixture is destroyed.
        auto zrodlo = std::make_shared<velmo::ZrodloPojazdowWB>(&baza);
        zrodlo->Odswiez();
        velmo::ustawZrodloPojazdow(zrodlo);
        names.OdswiezPojazdy();
        const fleetsim::FleetModel &f = server->fleet();
        // The lambda refers to the fleet inside the server, not to a copy, and stays installed
        // after SetUp returns. It is valid while the server object exists.
        velmo::ustawCzyJestPojazdSN([&f](std::int32_t sn) { return f.bySn(sn) != nullptr; });
        folderFaktur = dir.path() + QStringLiteral("Faktury/");
        QDir().mkpath(folderFaktur);
    }
    void TearDown() override
    {
        // Both global hooks reach into members of this fixture, so they are cleared first, before
        // the server stops and the members are destroyed. GoogleTest also calls TearDown after a
        // failed assertion in SetUp, where server is already set if the start was what failed.
        velmo::ustawCzyJestPojazdSN({});
        velmo::ustawZrodloPojazdow(nullptr);
        server->stop();
    }
    const fleetsim::FleetModel &fleet() const { return server->fleet(); }
    // Relies on the dispensers option that SetUp turns on.
    const fleetsim::DispenserModel &model() const { return *fleet().dispensers(); }

    // The fuel invoices of the days (the dispensers' deliveries among them) pulled from the
    // server into the report's invoice folder, as the background import keeps them.
    void pobierzFaktury(int pierwszy, int ostatni)
    {
        TOBXML_FakTank faktury(nullptr, folderFaktur);
        faktury.Wczytaj();
        // The range is wider than the report's: three days before the first day and one after the
        // last. For a report from day 100 to day 129 it asks for 97 to 130. The 200 is the HTTP
        // success status.
        ASSERT_EQ(faktury.PobierzZmianyZSerwera(QString(), pierwszy - 3, ostatni + 1), 200);
        ASSERT_TRUE(faktury.Zapisz());
    }
    // The report over the loopback server: its own download done, the events read from the day
    // cache, the base's vehicles with their descriptions' keys, the program's command sender.
    void przygotuj(RaportDystrybutorow::TRaportDystrybutorow &r)
    {
        // Fetched once per fixture and shared by the reports of all dispensers in a test. The Baza
        // callback below reads it through the member, so it has to outlive them.
        if (!opisy) {
            opisy = std::make_unique<TOBXML_OpisyPoj>(nullptr, g.KatalogBaz);
            ASSERT_EQ(opisy->PobierzZmianyZSerwera(QString(), 0, 0), 200);
        }
        r.Pobierz = [](const RaportDystrybutorow::TRaportDystrybutorow::TZlecenie &,
                       std::function<void()> po) {
            // The continuation is called at once, so the whole computation ends inside
            // bWyznaczClick. The tests depend on this when they check the outcome straight after
            // the click, without waiting for events.
            po();
        };
        // Each call uses a new reader, whose clock is set before it reads so that it works in
        // simulated time. The underscore in do_ is there because do is a C++ keyword.
        r.CzytajZdarzenia = [this](std::int32_t sn, std::int64_t od, std::int64_t do_) {
            TOEV_Odczyt reader;
            reader.ustawZegar([this] { return simNow; });
            reader.WczytajZCacheIScal(sn, od, do_, false, false, false, false, 0, 0);
            return reader.Zdarzenia;
        };
        r.Baza = [this] {
            std::vector<RaportDystrybutorow::TPojazdBazy> w;
            for (const auto &p : baza.Pojazdy()) {
                RaportDystrybutorow::TPojazdBazy b;
                b.Id = p->Id;
                b.SN = p->SN;
                b.Nazwa = p->NazwaTekst();
                const TRekOpisyPoj *o = opisy->OpisPojazdu(p->SN);
                // A vehicle without a description record gets key 0 instead of being left out of
                // the list.
                b.Klucz = o ? o->I_IT : 0;
                b.TP1 = p->TP1;
                b.KSY31 = p->KSY31;
                w.push_back(std::move(b));
            }
            return w;
        };
        r.Nazwy.Zdarzenie = [this](std::int32_t kod) {
            return names.NazwaZdarzenia(kod);
        };
        // Drivers are named by their number, which lets the summary check build the expected names
        // from the truth's driver keys alone.
        r.Nazwy.Kierowca = [](std::int32_t id) {
            return QString::number(id);
        };
        r.NazwaPojazdu = [](std::int32_t id) {
            return QString::number(id);
        };
        r.Uwaga = [](std::int32_t, TDateTime, std::int32_t) {
            return RaportDystrybutorow::TRaportDystrybutorow::TUwaga{};
        };
        r.Teraz = [this] {
            return simNow;
        };
        r.FolderFaktur = folderFaktur;
    }
    // Dispenser k over the days pierwszy..ostatni, computed to the end.
    void wyznacz(RaportDystrybutorow::TRaportDystrybutorow &r, std::size_t k, int pierwszy,
                 int ostatni)
    {
        bool skonczone = false, ok = false;
        QString blad;
        // The callback writes to locals of this call, so it serves just the run started below;
        // each call of wyznacz installs its own.
        r.PoWyznaczeniu = [&](bool o, const QString &b) {
            skonczone = true;
            ok = o;
            blad = b;
        };
        r.UstawDystrybutory({model().dispensers()[k].id});
        r.Poczatek = pierwszy;
        // Times are in days, so this is the last second of the final day: for day 129 it gives
        // 129.99999, or 23:59:59. A plain ostatni would cut that day off at its midnight.
        r.Koniec = ostatni + 1 - 1.0 / 86400;
        ASSERT_TRUE(r.bWyznaczClick());
        ASSERT_TRUE(skonczone);
        ASSERT_TRUE(ok) << blad.toStdString();
        EXPECT_TRUE(r.Wyliczono);
    }
    // The vehicle text the report shows for a fueling of the truth.
    QString pojazdFueling(const fleetsim::DispenserFuelingTruth &f) const
    {
        const fleetsim::VehicleSpec &v = fleet().vehicles()[std::size_t(f.vehicleIndex)];
        // With a key the text is the fleet's name as it stands; typed text is expected in
        // capitals, so "ab 12" becomes "AB 12".
        return f.how == fleetsim::KeypadVehicle::Key
                       ? QString::fromStdString(v.name)
                       : QString::fromStdString(f.keyedVehicle).toUpper();
    }

    // A date and time in days, so a difference times 86400 is in seconds. It is declared before
    // the server, whose clock reads it, and is therefore destroyed after it.
    double simNow = 0;
    QString folderFaktur;
    std::unique_ptr<TOBXML_OpisyPoj> opisy;
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    // Declared before baza, which receives its address at login, so that baza is destroyed first.
    TODostepXML dx;
    TOWarstwaBaz baza;
    TOCacheDanychB names;
};

} // namespace

TEST_F(RaportDystrybE2eFixture, ADispenserMonthsFuelingsEqualTheTruth)
{
    const int dzis = fleetsim::dayNumber(simNow);
    // Thirty whole days, 10 February to 11 March. Ending yesterday keeps the end eleven hours away
    // from simNow, so the current content, which the last test covers, plays no part here.
    const int pierwszy = dzis - 30, ostatni = dzis - 1;
    pobierzFaktury(pierwszy, ostatni);
    for (std::size_t k = 0; k < model().dispensers().size(); ++k) {
        const fleetsim::VehicleSpec &d = model().dispensers()[k];
        SCOPED_TRACE(d.sn);
        RaportDystrybutorow::TRaportDystrybutorow r;
        przygotuj(r);
        wyznacz(r, k, pierwszy, ostatni);
        // A fatal assertion inside a helper returns from that helper alone, so the test has to
        // stop here itself or it would compare rows of an unfinished report.
        if (HasFatalFailure())
            return;

        const fleetsim::DispenserTruth t = model().truth(fleet(), int(k), pierwszy, ostatni);
        std::vector<const RaportDystrybutorow::TRekEkran *> tank;
        for (const RaportDystrybutorow::TRekEkran &w : r.Wiersze())
            if (w.Rodzaj == RaportDystrybutorow::kTankowanie)
                tank.push_back(&w);
        // Rows and truth are compared by position, so equal counts have to be certain before the
        // loop. The next check keeps a nearly empty month from passing.
        ASSERT_EQ(tank.size(), t.fuelings.size());
        ASSERT_GT(tank.size(), 5u);
        int zSystemu = 0;
        for (std::size_t i = 0; i < tank.size(); ++i) {
            const fleetsim::DispenserFuelingTruth &f = t.fuelings[i];
            SCOPED_TRACE(fleetsim::protocolDate(f.start));
            EXPECT_NEAR(tank[i]->Czas, f.start, 1e-7);
            EXPECT_EQ(tank[i]->IdKierowcy, f.driverKey);
            EXPECT_EQ(tank[i]->Ilosc, f.tenths);
            EXPECT_EQ(tank[i]->Pojazd, pojazdFueling(f));
            // the level after the fueling, from the dispenser's tank data ("DystrybGetTank")
            EXPECT_EQ(tank[i]->Stan, f.levelAfter);
            EXPECT_EQ(tank[i]->Stan, model().levelAt(int(k), f.end));
            // A keyed-in odometer counts as it is; otherwise the system's ("GetKilometry2"), asked
            // for when the vehicle text names a vehicle of the base (its name or its key), not
            // when it is a registration.
            const bool nazwany = f.how == fleetsim::KeypadVehicle::Key
                                 || f.how == fleetsim::KeypadVehicle::Name;
            // The || binds before the ?:. A typed odometer gives its value even with a
            // registration; a name or key without one gives the system's value; a registration
            // without one gives 0.
            const std::int64_t km = f.odometerKeyed || nazwany ? f.odometerKm : 0;
            EXPECT_EQ(tank[i]->Licznik, km);
            EXPECT_EQ(tank[i]->LicznikZSystemu, !f.odometerKeyed && nazwany);
            zSystemu += tank[i]->LicznikZSystemu ? 1 : 0;
        }
        // Makes sure the month really contained fuelings whose odometer came from the system, or
        // the checks above would prove nothing about that case.
        EXPECT_GT(zSystemu, 0);
        // the deliveries: the invoices of the dispenser's SN, each with the level after it
        std::vector<const RaportDystrybutorow::TRekEkran *> dostawy;
        for (const RaportDystrybutorow::TRekEkran &w : r.Wiersze())
            if (w.Rodzaj == RaportDystrybutorow::kDostawa)
                dostawy.push_back(&w);
        ASSERT_EQ(dostawy.size(), t.deliveries.size());
        ASSERT_FALSE(dostawy.empty());
        for (std::size_t i = 0; i < dostawy.size(); ++i) {
            const fleetsim::DispenserDeliveryTruth &x = t.deliveries[i];
            SCOPED_TRACE(fleetsim::protocolDate(x.time));
            EXPECT_LT(std::fabs(dostawy[i]->Czas - x.time) * 86400, 0.5);
            EXPECT_EQ(dostawy[i]->Ilosc, x.tenths);
            EXPECT_EQ(dostawy[i]->Stan, x.levelAfter);
            EXPECT_EQ(dostawy[i]->Stan, model().levelAt(int(k), x.time));
            EXPECT_TRUE(dostawy[i]->StanZnany);
            if (x.full) {
                // Levels are in tenths of a litre and the capacity in litres: a 5000 l tank filled
                // up has to read 50000.
                EXPECT_EQ(dostawy[i]->Stan, model().capacityL(int(k)) * 10);
            }
        }

        // the summaries: per driver and per vehicle text as the truth's fuelings add up, the
        // drivers' "Ogółem" over all of them
        struct Suma
        {
            std::int32_t liczba = 0, ilosc = 0;
        };
        // The maps sort by text, and the loops below walk the report in step with them, so the
        // report's order is checked too: driver "10" comes before driver "9".
        std::map<QString, Suma> kierowcy, pojazdy;
        Suma razem;
        for (const fleetsim::DispenserFuelingTruth &f : t.fuelings) {
            Suma &a = kierowcy[QString::number(f.driverKey)];
            // Keyed by the text shown, not by the vehicle, so one vehicle fuelled once by name and
            // once by registration makes two sums.
            Suma &b = pojazdy[pojazdFueling(f)];
            a.liczba += 1;
            b.liczba += 1;
            razem.liczba += 1;
            a.ilosc += f.tenths;
            b.ilosc += f.tenths;
            razem.ilosc += f.tenths;
        }
        ASSERT_EQ(r.Kierowcy().size(), kierowcy.size() + 1);
        auto kk = r.Kierowcy().begin();
        for (const auto &[nazwa, suma] : kierowcy) {
            EXPECT_EQ(kk->Kierowca, nazwa);
            EXPECT_EQ(kk->Liczba, suma.liczba) << nazwa.toStdString();
            EXPECT_EQ(kk->Ilosc, suma.ilosc) << nazwa.toStdString();
            ++kk;
        }
        // After the loop kk stands on the one extra row that the size check allowed for; the
        // vehicle summary has no such total.
        EXPECT_EQ(kk->Kierowca, QStringLiteral("Ogółem"));
        EXPECT_EQ(kk->Liczba, razem.liczba);
        EXPECT_EQ(kk->Ilosc, razem.ilosc);
        ASSERT_EQ(r.Pojazdy().size(), pojazdy.size());
        auto pp = r.Pojazdy().begin();
        for (const auto &[nazwa, suma] : pojazdy) {
            EXPECT_EQ(pp->Pojazd, nazwa);
            EXPECT_EQ(pp->Liczba, suma.liczba) << nazwa.toStdString();
            EXPECT_EQ(pp->Ilosc, suma.ilosc) << nazwa.toStdString();
            ++pp;
        }
    }
}

TEST_F(RaportDystrybE2eFixture, GenerujFakturyWritesOneInvoicePerPairedFueling)
{
    velmo::test::ScopedScriptedUi ui;
    const int dzis = fleetsim::dayNumber(simNow);
    const int pierwszy = dzis - 14, ostatni = dzis - 1;
    pobierzFaktury(pierwszy, ostatni);
    // Names already in the folder before anything is generated. The generator writes to the same
    // folder, so this is what later separates its invoices from the server's.
    std::set<QString> zSerwera;
    {
        TOBXML_FakTank faktury(nullptr, folderFaktur);
        ASSERT_TRUE(faktury.Wczytaj());
        for (const auto &f : faktury.Rekordy)
            zSerwera.insert(f->NAZWA);
    }
    ASSERT_FALSE(zSerwera.empty());

    // the invoice each paired fueling of the truth must get, by its name
    struct Oczekiwana
    {
        std::int32_t sn = 0, tenths = 0, driverKey = 0;
        double czas = 0;
    };
    std::map<QString, Oczekiwana> oczekiwane;
    // Sets of vehicle numbers: several fuelings of one vehicle, even at different dispensers,
    // count as one expected reset.
    std::set<std::int32_t> zerowane, doZerowania;
    int niesparowane = 0;
    for (std::size_t k = 0; k < model().dispensers().size(); ++k) {
        SCOPED_TRACE(model().dispensers()[k].sn);
        RaportDystrybutorow::TRaportDystrybutorow r;
        przygotuj(r);
        wyznacz(r, k, pierwszy, ostatni);
        if (HasFatalFailure())
            return;
        RaportDystrybutorow::TFakturyZDystrybutora gen;
        gen.Baza = r.Baza();
        // The price comes from the report's options, while the cost check at the end uses
        // kDomyslnaCena; the two agree as long as the options keep the default.
        gen.Cena = r.Opcje().Cena;
        gen.FolderFaktur = folderFaktur;
        gen.ZerujPaliwo = [&](std::int32_t sn) {
            zerowane.insert(sn);
        };
        gen.CzasZmiany = [this] {
            return simNow;
        };
        // All rows are passed, deliveries too, as pointers to the report's own rows, because the
        // click colours them and the loop below reads those colours.
        std::vector<RaportDystrybutorow::TRekEkran *> wiersze;
        for (RaportDystrybutorow::TRekEkran &w : r.Wiersze())
            wiersze.push_back(&w);
        const RaportDystrybutorow::TWynikFaktur wynik = gen.Button2Click(wiersze);

        // a fueling is paired when its vehicle text is the vehicle's name (keyed in or from its
        // key), not its registration
        const fleetsim::DispenserTruth t = model().truth(fleet(), int(k), pierwszy, ostatni);
        std::vector<const RaportDystrybutorow::TRekEkran *> tank;
        for (const RaportDystrybutorow::TRekEkran &w : r.Wiersze())
            if (w.Rodzaj == RaportDystrybutorow::kTankowanie)
                tank.push_back(&w);
        ASSERT_EQ(tank.size(), t.fuelings.size());
        int sparowane = 0, bez = 0;
        for (std::size_t i = 0; i < tank.size(); ++i) {
            const fleetsim::DispenserFuelingTruth &f = t.fuelings[i];
            const bool para = f.how == fleetsim::KeypadVehicle::Key
                              || f.how == fleetsim::KeypadVehicle::Name;
            EXPECT_EQ(tank[i]->Kolor, para ? RaportDystrybutorow::kKolorZFaktura
                                           : RaportDystrybutorow::kKolorNiesparowany)
                    << fleetsim::protocolDate(f.start);
            if (!para) {
                ++bez;
                continue;
            }
            ++sparowane;
            const std::int32_t sn = fleet().vehicles()[std::size_t(f.vehicleIndex)].sn;
            doZerowania.insert(sn);
            // The name is made from the vehicle and the start time, without the dispenser, so one
            // map can collect the expected invoices of all dispensers.
            oczekiwane[TOBXML_FakTank::NazwaFaktury(sn, f.start)]
                    = {sn, f.tenths, f.driverKey, f.start};
        }
        ASSERT_GT(sparowane, 0);
        ASSERT_GT(bez, 0);
        niesparowane += bez;
        EXPECT_EQ(wynik.Utworzono, sparowane);
        EXPECT_EQ(wynik.Niesparowane.size(), bez);
        EXPECT_TRUE(wynik.Zapisano);
        EXPECT_EQ(wynik.Komunikat,
                  QStringLiteral("Utworzono %1 faktur\rNie sparowano %2 rekordów. Zaznaczono je "
                                 "na żółto.")
                          .arg(sparowane)
                          .arg(bez));
        // a second run adds nothing
        const RaportDystrybutorow::TWynikFaktur drugi = gen.Button2Click(wiersze);
        EXPECT_EQ(drugi.Utworzono, 0);
    }
    EXPECT_GT(niesparowane, 0);
    EXPECT_EQ(zerowane, doZerowania);

    // the fuel invoices window shows them beside the server's, each once, as the truth has them
    TFakturyTankowanLogika okno(folderFaktur);
    okno.NazwaPojazduZSN = [this](std::int32_t sn) {
        const fleetsim::VehicleSpec *v = fleet().bySn(sn);
        return v ? QString::fromStdString(v->name) : QString::number(sn);
    };
    okno.IdPojazduZSN = [this](std::int32_t sn) {
        const fleetsim::VehicleSpec *v = fleet().bySn(sn);
        return v ? v->id : 0;
    };
    okno.PojazdTP1 = [](std::int32_t) {
        return 0;
    };
    ASSERT_TRUE(okno.Wczytaj());
    okno.Od = pierwszy;
    okno.Do = ostatni;
    // The date range has to be set before this call, since Lista is read from its result. The
    // pointers collected next point to the window's records and need okno alive.
    okno.Filtruj();
    std::map<QString, const TRekBXML_FakTank *> nowe;
    for (const TRekBXML_FakTank *f : okno.Lista())
        if (!zSerwera.count(f->NAZWA)) {
            // emplace reports false for a name already present, which is how a doubled invoice
            // would show.
            EXPECT_TRUE(nowe.emplace(f->NAZWA, f).second) << f->NAZWA.toStdString();
        }
    // Equal counts here, with every expected name found in the loop below, mean that no unexpected
    // invoice was written.
    ASSERT_EQ(nowe.size(), oczekiwane.size());
    const std::int32_t cena = TRekEVRpDystOpcje::kDomyslnaCena;
    for (const auto &[nazwa, o] : oczekiwane) {
        SCOPED_TRACE(nazwa.toStdString());
        const auto it = nowe.find(nazwa);
        ASSERT_NE(it, nowe.end());
        const TRekBXML_FakTank &f = *it->second;
        EXPECT_EQ(f.SN, o.sn);
        EXPECT_LT(std::fabs(f.DATA - o.czas) * 86400, 0.5);
        // Whole litres and hundredths are separate fields: 453 tenths give 45 here and 30 in the
        // next one.
        EXPECT_EQ(f.I_L, o.tenths / 10);
        EXPECT_EQ(f.I_LS, (o.tenths % 10) * 10);
        // Multiplied in 64 bits before the division, which drops the remainder: 453 tenths at a
        // price of 655 make 296715, and so 29671.
        EXPECT_EQ(f.I_KST, std::int64_t(o.tenths) * cena / 10);
        EXPECT_EQ(f.S_INF, QString::number(o.driverKey));
        EXPECT_EQ(okno.TekstKomorki(f, TFakturyTankowanLogika::kPojazd),
                  QString::fromStdString(fleet().bySn(o.sn)->name));
    }
}

TEST_F(RaportDystrybE2eFixture, AReportEndingNowTakesTheCurrentContentIntoTheTankHistory)
{
    // today up to now: the end lies within the 15 minutes, so the dispenser's content now
    // ("PobierzAktPaliwoDystrybutora") sets the levels walking back from the last fueling, and
    // the tank history keeps them (the tank data come after it)
    const int dzis = fleetsim::dayNumber(simNow);
    const fleetsim::VehicleSpec &d = model().dispensers()[0];
    RaportDystrybutorow::TRaportDystrybutorow r;
    przygotuj(r);
    bool skonczone = false, ok = false;
    // The run is set up by hand because wyznacz would put the end at the last second of the day
    // instead of at simNow.
    r.PoWyznaczeniu = [&](bool o, const QString &) {
        skonczone = true;
        ok = o;
    };
    r.UstawDystrybutory({d.id});
    r.Poczatek = dzis;
    r.Koniec = simNow;
    ASSERT_TRUE(r.bWyznaczClick());
    ASSERT_TRUE(skonczone && ok);

    // the fuelings of the day with the 2-day margin before it, which the history also gets
    const fleetsim::DispenserTruth t = model().truth(fleet(), 0, dzis - 2, dzis);
    // The truth covers the whole day, including fuelings later than 11:00 that have not happened
    // yet at simNow, so those are filtered out.
    std::vector<fleetsim::DispenserFuelingTruth> przed;
    for (const fleetsim::DispenserFuelingTruth &f : t.fuelings)
        if (f.end <= simNow)
            przed.push_back(f);
    ASSERT_GE(przed.size(), 2u);
    // the content in whole litres, a half to the even litre
    const std::int32_t teraz = model().levelAt(0, simNow);
    std::int32_t litry = teraz / 10;
    // 12345 tenths stay at 1234 l and 12355 go up to 1236 l, while 12346 round up to 1235 l in the
    // ordinary way.
    if (teraz % 10 > 5 || (teraz % 10 == 5 && litry % 2 != 0))
        ++litry;
    std::vector<RaportDystrybutorow::TRekStanZbiornika> historia;
    ASSERT_TRUE(
            RaportDystrybutorow::CzytajHistorie(RaportDystrybutorow::PlikHistorii(d.sn), historia));
    // Finds the history entry within half a second of the given time; -1 stands for no entry and
    // cannot match an expected level.
    const auto wpis = [&](double czas) {
        for (const RaportDystrybutorow::TRekStanZbiornika &e : historia)
            if (std::fabs(e.Czas - czas) * 86400 < 0.5)
                return e.Stan;
        return -1;
    };
    const fleetsim::DispenserFuelingTruth &ostatnie = przed.back();
    const fleetsim::DispenserFuelingTruth &przedostatnie = przed[przed.size() - 2];
    EXPECT_EQ(wpis(ostatnie.start), litry * 10);
    // Walking back, the tank held the last fueling's amount more before it: with 12340 left after
    // a fueling of 453, the entry before must read 12793. The rounding of the current content
    // carries over unchanged.
    EXPECT_EQ(wpis(przedostatnie.start), litry * 10 + ostatnie.tenths);
}
