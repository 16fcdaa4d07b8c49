// The dispenser report driven as the periodic-report runner drives it, against the simulated
// dispensers over loopback: the family "Dystrybutor" made by its registered factory, the window
// with the program's own sources (the download queue, the vehicle base with the descriptions'
// keys, the server's commands), its PDF and CSV written to the files the runner names in Temp/
// and read back against the simulation's fuelings.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "costs/RaportDystrybutorowLogika.h"
#include "costs/RaportDystrybutorowOpcje.h"
#include "costs/ui/RaportDystrybutorow.h"
#include "costs/ui/RodzinaDystrybutora.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "fleetsim/Dispensers.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Text.h"
#include "platform/ProgramFolder.h"
#include "reporting/autoreports/ObslAutoRaporty.h"
#include "reporting/autoreports/RodzinyAutoRaportow.h"
#include "server/DostepXML.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "server/ZrodloPojazdowWB.h"
#include "support/TestSupport.h"
#include "tables/BXML_OpisyPoj.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPdfDocument>

#include <memory>

namespace {

class RaportDystrybAutoE2e : public ::testing::Test
{
protected:
    void SetUp() override
    {
        simNow = fleetsim::dateTimeFrom(2026, 3, 12, 11, 0, 0);
        fleetsim::Options o;
        o.vehicles = 6;
        o.dispensers = true;
        o.seededTables = true;
        o.clock = [this] {
            return simNow;
        };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        g.UstawOpcjeZaawDomyslne();
        velmo::test::wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
        QString reason;
        ASSERT_TRUE(baza.Zaloguj(reason, nullptr, &dx)) << reason.toStdString();
        // the descriptions as the start-up loads them, then the base built again over them, so
        // that its vehicles carry their keys
        glowny::TabelaOpisowPojazdow = std::make_shared<TOBXML_OpisyPoj>(nullptr, g.KatalogBaz);
        ASSERT_EQ(glowny::TabelaOpisowPojazdow->PobierzZmianyZSerwera(QString(), 0, 0), 200);
        ASSERT_TRUE(baza.Zaloguj(reason, nullptr, &dx)) << reason.toStdString();
        OWarstwaBaz = &baza;
        auto zrodlo = std::make_shared<velmo::ZrodloPojazdowWB>(&baza);
        zrodlo->Odswiez();
        velmo::ustawZrodloPojazdow(zrodlo);
        names.OdswiezPojazdy();
        queue = std::make_unique<TOEventyToLocalCache>();
        const std::int64_t dzis = fleetsim::dayNumber(simNow);
        queue->ustawDzis([dzis] { return dzis; });
        velmo::registerFuelDispenserReportFamily();
    }
    void TearDown() override
    {
        RodzinyAutoRaportow::Wyrejestruj(QStringLiteral("Dystrybutor"));
        RodzinyAutoRaportow::WyrejestrujKopieOpcji(QStringLiteral("Dystrybutor"));
        queue.reset();
        velmo::ustawZrodloPojazdow(nullptr);
        OWarstwaBaz = nullptr;
        glowny::TabelaOpisowPojazdow.reset();
        server->stop();
    }
    const fleetsim::FleetModel &fleet() const { return server->fleet(); }
    const fleetsim::DispenserModel &model() const { return *fleet().dispensers(); }

    // A run in the runner's order: the family's window shown, the dispenser, the period, no
    // recalculation, the done flag cleared, "Wyznacz", then waiting for the flag.
    void przebieg(TRodzinaAutoRaportu &r, int pierwszy, int ostatni)
    {
        r.Pokaz();
        r.UstawPojazdy({model().dispensers()[0].id});
        r.UstawOkres(velmo::toQDateTime(pierwszy), velmo::toQDateTime(ostatni + 86399.0 / 86400));
        r.UstawPrzelicz(false);
        r.KasujZakonczono();
        ASSERT_FALSE(r.Zakonczono());
        r.Wyznacz();
        ASSERT_TRUE(velmo::test::waitPumping([&r] { return r.Zakonczono(); }, 120000));
    }

    double simNow = 0;
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    TOWarstwaBaz baza;
    TOCacheDanychB names;
    std::unique_ptr<TOEventyToLocalCache> queue;
};

} // namespace

TEST_F(RaportDystrybAutoE2e, TheRunnersFamilyWritesThePdfAndCsvOfTheSimulatedFuelings)
{
    ASSERT_EQ(OEventyToLocalCache, queue.get()) << "the window queues on the program's queue";
    const TFabrykaRodzinyAutoRaportu *fabryka
            = RodzinyAutoRaportow::Znajdz(QStringLiteral("Dystrybutor"));
    ASSERT_NE(fabryka, nullptr);
    const std::unique_ptr<TRodzinaAutoRaportu> r = (*fabryka)();
    const int dzis = fleetsim::dayNumber(simNow);
    const int pierwszy = dzis - 7, ostatni = dzis - 1;
    przebieg(*r, pierwszy, ostatni);
    if (HasFatalFailure())
        return;

    // the rows are the simulated fuelings of the week
    const auto *rodzina = dynamic_cast<const TRodzinaDystrybutora *>(r.get());
    ASSERT_NE(rodzina, nullptr);
    const fleetsim::DispenserTruth t = model().truth(fleet(), 0, pierwszy, ostatni);
    std::vector<const RaportDystrybutorow::TRekEkran *> tank;
    for (const RaportDystrybutorow::TRekEkran &w : rodzina->Okno().Logika().Wiersze())
        if (w.Rodzaj == RaportDystrybutorow::kTankowanie)
            tank.push_back(&w);
    ASSERT_EQ(tank.size(), t.fuelings.size());
    ASSERT_GT(tank.size(), 3u);

    // the files the runner names for the type, in Temp/ of the program folder
    const TOObslAutoRaporty::TPlikiTypu pliki
            = TOObslAutoRaporty::PlikiTypu(QStringLiteral("Dystrybutor"));
    ASSERT_EQ(pliki.Pdf, QStringList{QStringLiteral("Dystrybutor.pdf")});
    ASSERT_EQ(pliki.Csv, QStringList{QStringLiteral("Dystrybutor.csv")});
    const QString pdf = velmo::programPath(QStringLiteral("Temp/") + pliki.Pdf[0]);
    const QString csv = velmo::programPath(QStringLiteral("Temp/") + pliki.Csv[0]);
    ASSERT_EQ(r->ZapiszPDF(0, pdf), WynikEksportu::Zapisany);
    ASSERT_EQ(r->ZapiszCSV(0, csv), WynikEksportu::Zapisany);
    EXPECT_TRUE(g.PlikEksportuAuto.isEmpty()) << "the path is the output's only";

    QPdfDocument dokument;
    ASSERT_EQ(dokument.load(pdf), QPdfDocument::Error::None);
    ASSERT_GE(dokument.pageCount(), 1);
    QString tekstPdf;
    for (int i = 0; i < dokument.pageCount(); ++i)
        tekstPdf += dokument.getAllText(i).text();
    EXPECT_TRUE(tekstPdf.contains(QStringLiteral("Raport dystrybutora")));

    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linie = velmo::fromCp1250(f.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(linie.size(), qsizetype(tank.size()) + 2);
    EXPECT_TRUE(linie[0].startsWith(QStringLiteral("Ilość wybranych: 1 Raport dystrybutora ")));
    // every fueling of the truth has its line, in time order: the time, the driver, the litres,
    // the cost at the default price, the level after it, the vehicle text, the odometer (keyed,
    // else the system's for a vehicle named by its name) and the dispenser
    const QString dystrybutor = QString::fromStdString(model().dispensers()[0].name);
    const std::int64_t cena = TRekEVRpDystOpcje::kDomyslnaCena;
    const auto litry = [](std::int64_t dz) {
        return QStringLiteral("%1,%2l").arg(dz / 10).arg(dz % 10);
    };
    for (std::size_t i = 0; i < tank.size(); ++i) {
        const fleetsim::DispenserFuelingTruth &z = t.fuelings[i];
        SCOPED_TRACE(fleetsim::protocolDate(z.start));
        const QStringList pola = linie[qsizetype(i) + 2].split(QLatin1Char(';'));
        ASSERT_GE(pola.size(), 10);
        const fleetsim::VehicleSpec &v = fleet().vehicles()[std::size_t(z.vehicleIndex)];
        const bool nazwany
                = z.how == fleetsim::KeypadVehicle::Key || z.how == fleetsim::KeypadVehicle::Name;
        const QString pojazd = z.how == fleetsim::KeypadVehicle::Key
                                       ? QString::fromStdString(v.name)
                                       : QString::fromStdString(z.keyedVehicle).toUpper();
        const std::int64_t koszt = std::int64_t(z.tenths) * cena / 10;
        EXPECT_EQ(pola[0], QString::fromStdString(fleetsim::tableDate(z.start)));
        EXPECT_TRUE(pola[2].endsWith(QString::number(z.driverKey))) << pola[2].toStdString();
        EXPECT_EQ(pola[3], litry(z.tenths));
        EXPECT_EQ(
                pola[4],
                QStringLiteral("%1,%2").arg(koszt / 100).arg(koszt % 100, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(pola[5], litry(z.levelAfter));
        EXPECT_EQ(pola[6], pojazd);
        EXPECT_EQ(pola[7], QString::number(z.odometerKeyed || nazwany ? z.odometerKm : 0));
        EXPECT_EQ(pola[8], dystrybutor);
    }
    EXPECT_TRUE(tekstPdf.contains(dystrybutor));

    // a period without fuelings writes no files: no data, not a failed write
    QFile::remove(pdf);
    QFile::remove(csv);
    const std::unique_ptr<TRodzinaAutoRaportu> pusty = (*fabryka)();
    const int start = fleetsim::FleetModel::kStartDay;
    przebieg(*pusty, start - 20, start - 10);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(pusty->ZapiszPDF(0, pdf), WynikEksportu::Anulowany);
    EXPECT_EQ(pusty->ZapiszCSV(0, csv), WynikEksportu::Anulowany);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(csv));
}
