// The download console as the start-up wires it: the command window "TOPobieranieDDD" of "Odczyt
// DDD" and the "DDD" start, the tracking manager's delivered states reaching its jobs, and the
// tray's "Pokaż okno pobierania" bringing it back once the close button has put it away.
#include "app/Startup.h"
#include "core/Oglowny.h"
#include "core/StartupSequence.h"
#include "server/StanyPojazdow.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"
#include "tacho/ui/PobieranieDDD.h"
#include "tracking/ZarzadzanieSledzeniem.h"

#include <gtest/gtest.h>

#include <memory>

TEST(WiringDDD, TheConsoleFollowsTheTrackingManagerAndComesBackFromTheTray)
{
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    g.KatalogBaz = dir.path();
    g.TrybDDD = true;
    velmo::StartupSequence sequence;
    velmo::registerStartupObjects(sequence);
    ASSERT_TRUE(velmo::commandWindowRegistered(QStringLiteral("TOPobieranieDDD")));

    TOZarzadzanieSledzeniem sledzenie(TOZarzadzanieSledzeniem::TUslugi{}, nullptr);
    OZarzadzanieSledzeniem = &sledzenie;
    EXPECT_FALSE(sledzenie.PobieranieTacho) << "nothing to hand states to before the console";
    std::unique_ptr<QWidget> okno(
            velmo::createCommandWindow(QStringLiteral("TOPobieranieDDD"), nullptr));
    auto *w = qobject_cast<TOPobieranieDDD *>(okno.get());
    ASSERT_NE(w, nullptr);
    w->Timer1.stop();
    EXPECT_EQ(TOPobieranieDDD::Instancja(), w);
    ASSERT_TRUE(sledzenie.PobieranieTacho);

    // a job of vehicle 501; a delivered state brings its ignition, time and driver
    auto z = std::make_unique<TRekZadanieDDD>();
    z->IdPojazdu = 501;
    z->SN = 10234;
    TRekZadanieDDD *job = w->Konsola().Zadania().dodaj(std::move(z));
    w->Konsola().BudujIndeks();
    TStanPojazdu stan;
    stan.IdPojazdu = 501;
    stan.Stan.UstawIdZdarzenia(9);
    stan.Stan.UstawCzasOdbioru(46384.5);
    stan.Stan.UstawWejscia(1);
    stan.Stan.UstawIDD(77);
    sledzenie.NowyStanPojazdu(501, stan);
    EXPECT_TRUE(job->Stacyjka);
    EXPECT_EQ(job->CzasStanu, 46384.5);
    EXPECT_EQ(job->IdKier1, 77);

    // the "DDD" mode: the close button hides it into the tray, whose entry shows it again
    w->JestZasobnik = [] {
        return true;
    };
    w->show();
    w->close();
    EXPECT_FALSE(w->isVisible());
    g.PokazOknoPobierania();
    EXPECT_TRUE(w->isVisible());

    // the console gone, the tracking manager hands it nothing more
    okno.reset();
    EXPECT_FALSE(sledzenie.PobieranieTacho);
    EXPECT_EQ(TOPobieranieDDD::Instancja(), nullptr);
    g.PokazOknoPobierania(); // no console: nothing happens
    OZarzadzanieSledzeniem = nullptr;
}
