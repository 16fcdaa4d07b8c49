// The dispenser report's computation against the simulated dispensers over loopback: a
// dispenser-month read through the client's download, the report's passes and its three
// commands, row by row against the simulation's ground truth.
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
#include "tables/BXML_OpisyPoj.h"

#include <gtest/gtest.h>

#include <QDir>

#include <map>

namespace {

class RaportDystrybE2eFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        simNow = fleetsim::dateTimeFrom(2026, 3, 12, 11, 0, 0);
        fleetsim::Options o;
        o.vehicles = 14;
        o.dispensers = true;
        o.seededTables = true;
        o.clock = [this] { return simNow; };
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
        auto zrodlo = std::make_shared<velmo::ZrodloPojazdowWB>(&baza);
        zrodlo->Odswiez();
        velmo::ustawZrodloPojazdow(zrodlo);
        names.OdswiezPojazdy();
    }
    void TearDown() override
    {
        velmo::ustawZrodloPojazdow(nullptr);
        server->stop();
    }
    const fleetsim::FleetModel &fleet() const { return server->fleet(); }
    const fleetsim::DispenserModel &model() const { return *fleet().dispensers(); }

    double simNow = 0;
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    TOWarstwaBaz baza;
    TOCacheDanychB names;
};

} // namespace

TEST_F(RaportDystrybE2eFixture, ADispenserMonthsFuelingsEqualTheTruth)
{
    const int dzis = fleetsim::dayNumber(simNow);
    const int pierwszy = dzis - 30, ostatni = dzis - 1;
    // the descriptions' vehicle keys, as the start-up's description table gives them to the base
    TOBXML_OpisyPoj opisy(nullptr, g.KatalogBaz);
    ASSERT_EQ(opisy.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    for (std::size_t k = 0; k < model().dispensers().size(); ++k) {
        const fleetsim::VehicleSpec &d = model().dispensers()[k];
        SCOPED_TRACE(d.sn);
        RaportDystrybutorow::TRaportDystrybutorow r;
        r.Pobierz = [](const RaportDystrybutorow::TRaportDystrybutorow::TZlecenie &, std::function<void()> po) { po(); };
        r.CzytajZdarzenia = [this](std::int32_t sn, std::int64_t od, std::int64_t do_) {
            TOEV_Odczyt reader;
            reader.ustawZegar([this] { return simNow; });
            reader.WczytajZCacheIScal(sn, od, do_, false, false, false, false, 0, 0);
            return reader.Zdarzenia;
        };
        r.Baza = [this, &opisy] {
            std::vector<RaportDystrybutorow::TPojazdBazy> w;
            for (const auto &p : baza.Pojazdy()) {
                RaportDystrybutorow::TPojazdBazy b;
                b.Id = p->Id;
                b.SN = p->SN;
                b.Nazwa = p->NazwaTekst();
                const TRekOpisyPoj *o = opisy.OpisPojazdu(p->SN);
                b.Klucz = o ? o->I_IT : 0;
                b.TP1 = p->TP1;
                b.KSY31 = p->KSY31;
                w.push_back(std::move(b));
            }
            return w;
        };
        r.Nazwy.Zdarzenie = [this](std::int32_t kod) { return names.NazwaZdarzenia(kod); };
        r.Nazwy.Kierowca = [](std::int32_t id) { return QString::number(id); };
        r.NazwaPojazdu = [](std::int32_t id) { return QString::number(id); };
        r.Uwaga = [](std::int32_t, TDateTime, std::int32_t) { return RaportDystrybutorow::TRaportDystrybutorow::TUwaga{}; };
        r.Teraz = [this] { return simNow; };
        r.FolderFaktur = dir.path() + QStringLiteral("Faktury/");
        QDir().mkpath(r.FolderFaktur);
        bool skonczone = false, ok = false;
        QString blad;
        r.PoWyznaczeniu = [&](bool o, const QString &b) {
            skonczone = true;
            ok = o;
            blad = b;
        };
        r.UstawDystrybutory({d.id});
        r.Poczatek = pierwszy;
        r.Koniec = ostatni + 1 - 1.0 / 86400;
        ASSERT_TRUE(r.bWyznaczClick());
        ASSERT_TRUE(skonczone);
        ASSERT_TRUE(ok) << blad.toStdString();
        EXPECT_TRUE(r.Wyliczono);

        const fleetsim::DispenserTruth t = model().truth(fleet(), int(k), pierwszy, ostatni);
        std::vector<const RaportDystrybutorow::TRekEkran *> tank;
        for (const RaportDystrybutorow::TRekEkran &w : r.Wiersze())
            if (w.Rodzaj == RaportDystrybutorow::kTankowanie)
                tank.push_back(&w);
        ASSERT_EQ(tank.size(), t.fuelings.size());
        ASSERT_GT(tank.size(), 5u);
        int zSystemu = 0;
        for (std::size_t i = 0; i < tank.size(); ++i) {
            const fleetsim::DispenserFuelingTruth &f = t.fuelings[i];
            const fleetsim::VehicleSpec &v = fleet().vehicles()[std::size_t(f.vehicleIndex)];
            SCOPED_TRACE(fleetsim::protocolDate(f.start));
            EXPECT_NEAR(tank[i]->Czas, f.start, 1e-7);
            EXPECT_EQ(tank[i]->IdKierowcy, f.driverKey);
            EXPECT_EQ(tank[i]->Ilosc, f.tenths);
            const QString pojazd = f.how == fleetsim::KeypadVehicle::Key
                                           ? QString::fromStdString(v.name)
                                           : QString::fromStdString(f.keyedVehicle).toUpper();
            EXPECT_EQ(tank[i]->Pojazd, pojazd);
            // the level after the fueling, from the dispenser's tank data ("DystrybGetTank")
            EXPECT_EQ(tank[i]->Stan, f.levelAfter);
            EXPECT_EQ(tank[i]->Stan, model().levelAt(int(k), f.end));
            // A keyed-in odometer counts as it is; otherwise the system's ("GetKilometry2"), asked
            // for when the vehicle text names a vehicle of the base (its name or its key), not
            // when it is a registration.
            const bool nazwany = f.how == fleetsim::KeypadVehicle::Key
                                 || f.how == fleetsim::KeypadVehicle::Name;
            const std::int64_t km = f.odometerKeyed || nazwany ? f.odometerKm : 0;
            EXPECT_EQ(tank[i]->Licznik, km);
            EXPECT_EQ(tank[i]->LicznikZSystemu, !f.odometerKeyed && nazwany);
            zSystemu += tank[i]->LicznikZSystemu ? 1 : 0;
        }
        EXPECT_GT(zSystemu, 0);
        // the drivers' summary adds up to the rows
        std::int64_t suma = 0;
        for (const RaportDystrybutorow::TRekEkran *w : tank)
            suma += w->Ilosc;
        std::int64_t sumaKier = 0, ogolem = -1;
        for (const RaportDystrybutorow::TRekEkranKier &kk : r.Kierowcy()) {
            if (kk.Kierowca == QStringLiteral("Ogółem"))
                ogolem = kk.Ilosc;
            else
                sumaKier += kk.Ilosc;
        }
        EXPECT_EQ(sumaKier, suma);
        EXPECT_EQ(ogolem, suma);
    }
}
