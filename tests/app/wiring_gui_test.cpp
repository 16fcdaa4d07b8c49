// The start-up objects of the program wired together, in this process against the emulator: the
// login goes through the vehicle base, the name caches answer from it, the current states and the
// polling follow the login, and the deferred start runs the background import.
#include "app/Startup.h"
#include "core/Oglowny.h"
#include "core/StartupSequence.h"
#include "costs/CacheLicznikiPoj.h"
#include "events/CacheBDZ.h"
#include "events/CacheDanychB.h"
#include "fleetsim/FleetServer.h"
#include "maps/KafleStron.h"
#include "maps/MC2_GetTiled.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/Drukara.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/ui/mainmap/MXGlowneMapa.h"
#include "server/DostepXML.h"
#include "server/ObslAutoImport.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "server/ZrodloPojazdowWB.h"
#include "shell/CzyscCache.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/OglownyShell.h"
#include "support/TestSupport.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace {

bool pumpUntil(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer until(ms);
    while (!condition()) {
        if (until.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace

TEST(Wiring, AfterTheStartTheWholeProgramWorksFromTheVehicleBase)
{
    // nobody closes a window here: provider messages and the like go to stderr
    qputenv("VELMO_NONINTERACTIVE", "1");
    velmo::test::TempProgramFolder dir;
    fleetsim::Options o;
    o.vehicles = 6;
    fleetsim::FleetServer sim(o);
    ASSERT_TRUE(sim.start());
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(sim.port());
    const QByteArray cred = "<LG>demo</LG><HS>demo</HS>";
    dir.write("SzablonyAS.cfg", "Demo\r\n<N>Demo</N><S>0;0</S>\r\n" + url + "\r\n" + cred + "\r\n"
                                        + url + "\r\n" + cred + "\r\n" + url + "\r\n" + cred + "\r\n");
    dir.write("AktSzablon.cfg", "Demo\r\n1\r\n");
    dir.write("DrogiPlatne.xml", QByteArray());

    QtGlobalStateShell shell;
    {
        velmo::StartupSequence sequence;
        velmo::registerStartupObjects(sequence);
        sequence.createAll();
        ASSERT_FALSE(sequence.terminateRequested());
        ASSERT_NE(OOGlowneVL, nullptr);
        ASSERT_NE(OKontaktXML, nullptr) << "the polling comes with the server access";
        EXPECT_TRUE(glowny::TabelaDrogPlatnych) << "the toll roads are read at start";
        EXPECT_NE(OCacheUwag, nullptr) << "the notes on report rows are loaded at start";
        EXPECT_EQ(OCacheLicznikiPoj, sequence.object("TOCacheLicznikiPoj"));
        EXPECT_NE(OCacheLicznikiPoj, nullptr) << "the odometer cache is made at start";
        EXPECT_EQ(ODrukara, sequence.object("TODrukara"));
        EXPECT_EQ(ODrukowanieTekstowe, sequence.object("TODrukowanieTekstowe"));
        EXPECT_EQ(ODrukPDF, sequence.object("TODrukPDF"));
        EXPECT_NE(ODrukPDF, nullptr);
        // two tile loaders: the map windows' and the pages' own, which the URL scheme reaches
        EXPECT_EQ(OMC2_GetTiled, sequence.object("TOMC2_GetTiled"));
        ASSERT_NE(OMC2_GetTiled, nullptr);
        ASSERT_NE(KafleStron(), nullptr);
        EXPECT_NE(KafleStron()->Ladowacz(), nullptr);
        EXPECT_NE(KafleStron()->Ladowacz(), OMC2_GetTiled);
        EXPECT_TRUE(globalStateServices().fillDataItemCatalogue)
                << "the global state fills the catalogue of device data items";
        // emptying the event cache makes the started block cache forget the reading it kept
        ASSERT_NE(OCacheBDZ, nullptr);
        OCacheBDZ->OstatnieSN = 1234;
        CzyscCache::KasujZdarzenia();
        EXPECT_EQ(OCacheBDZ->OstatnieSN, 0);
        OOGlowneVL->show();

        // the login of the first showing builds the base, which the event data then read
        ASSERT_TRUE(pumpUntil([] { return OWarstwaBaz && OWarstwaBaz->BazaGotowa; }, 30000));
        ASSERT_EQ(OWarstwaBaz->LiczbaPojazdow(), 6);
        EXPECT_TRUE(ODostepXML->OpisyPojazdow.empty()) << "the base took the list over";
        ASSERT_NE(dynamic_cast<velmo::ZrodloPojazdowWB *>(velmo::zrodloPojazdow().get()), nullptr);
        const TRekWBPojazd *first = OWarstwaBaz->Pojazd(0);
        ASSERT_NE(OCacheDanychB, nullptr);
        EXPECT_EQ(OCacheDanychB->NazwaPojazdu(first->Id), first->NazwaTekst());
        EXPECT_NE(OCacheDanychB->NazwaPojazdu(first->Id), QStringLiteral("Brak w bazie"));
        EXPECT_EQ(OCacheDanychB->NazwaPojazduZSN(first->SN), first->NazwaTekst());

        // the current states were built over the new base
        ASSERT_NE(OTransmisjaDev, nullptr);
        EXPECT_NE(OTransmisjaDev->StanPojazdu(first->Id), nullptr);

        // "Trasy pojazdów" shows the pre-created main map window; a vehicle set there takes its
        // name from the base and its speed limit from the server
        auto *mapa = qobject_cast<TOMXGlowneMapa *>(sequence.object("TOMXGlowneMapa"));
        ASSERT_NE(mapa, nullptr);
        EXPECT_EQ(ORaportMapy, sequence.object("TORaportMapy"));
        // (with "Nowe okno trasy" off: on, the command opens the route animation window instead,
        // whose own tests run it)
        ASSERT_NE(oglowny, nullptr);
        oglowny->Config2Cfg.cbTrasaNW = false;
        EXPECT_TRUE(OOGlowneVL->Uruchom(QStringLiteral("Raporty.TrasyPojazdow")));
        EXPECT_TRUE(mapa->isVisible());
        mapa->UstawPojazd(first->Id);
        EXPECT_EQ(mapa->Dane().NazwaPojazdu, first->NazwaTekst());
        EXPECT_EQ(mapa->Dane().SN, first->SN);
        EXPECT_GT(mapa->Dane().MAXV, 0);
        mapa->hide();

        // the main timer lets the polling ask, and its answers reach the status box
        EXPECT_TRUE(pumpUntil([] { return glowny::PytajOZdarzenia.load(); }, 10000));
        EXPECT_TRUE(pumpUntil([] { return OKontaktXML->OdpytywanieWlaczone.load(); }, 10000));

        // the deferred start created and ran the background import (it waits a moment first)
        ASSERT_TRUE(pumpUntil([] { return OObslAutoImport != nullptr; }, 20000));
        bool ended = false;
        QObject::connect(OObslAutoImport, &TOObslAutoImport::importZakonczony,
                         [&ended] { ended = true; });
        EXPECT_TRUE(pumpUntil([&ended] { return ended; }, 40000));
        EXPECT_FALSE(OObslAutoImport->Trwa());
        EXPECT_FALSE(sim.log().entriesFor("PobierzDostepnePojazdy").empty());

        // when the event loop returns the import is stopped and freed while the global state
        // its thread reads still exists, and the polling is stopped too
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        QCoreApplication::exec();
        EXPECT_EQ(OObslAutoImport, nullptr);
        EXPECT_FALSE(OKontaktXML->WatekDziala());

        // the polling ends before the modules it hands its answers to
        OKontaktXML->ZatrzymajWatek();
        OOGlowneVL->close();
        sequence.destroyAll();
        EXPECT_EQ(OMC2_GetTiled, nullptr);
        EXPECT_EQ(KafleStron(), nullptr);
    }
    sim.stop();
}
