// The one-vehicle window against the emulator's live simulation: opened through the registry for
// a driving vehicle, it shows the position, counter, status and contact time the relay received,
// and follows each new state the polling brings.
#include "core/RoboczeGeometria.h"
#include "e2e/LiveE2eSupport.h"
#include "tracking/ui/PojazdVL.h"

#include <gtest/gtest.h>

#include <QLCDNumber>
#include <QLabel>

using namespace velmo::sledzenie;

namespace {

class PojazdVLLiveE2e : public velmo::test::LiveFleetTest
{
protected:
    void zarejestrujOkna() override
    {
        TOZarzadzanieSledzeniem::UstawFabryke(kPodgladPojazdu, [] { return new TOPojazdVL(); });
    }
    // "DDMM.ffff" of the window back to degrees
    static double stopnie(const QString &t)
    {
        const double v = t.toDouble();
        const double st = std::trunc(v / 100);
        return st + (v - st * 100) / 60;
    }
};

} // namespace

TEST_F(PojazdVLLiveE2e, TheWindowShowsTheSimulatedStateAndFollowsItsStates)
{
    const auto &fleet = server->fleet();
    const fleetsim::VehicleSpec *jadacy = LiveFleetTest::jadacy();
    ASSERT_NE(jadacy, nullptr);
    OknoSledzenia *o = z->NowyPodgladPojazdu();
    ASSERT_NE(o, nullptr);
    auto *w = dynamic_cast<TOPojazdVL *>(o);
    ASSERT_NE(w, nullptr);
    o->UstawPojazd(jadacy->id);
    o->Pokaz();
    EXPECT_EQ(w->Logika().SNPojazdu, jadacy->sn);

    QString poprzednia;
    int zmian = 0;
    for (int krok = 0; krok < 4; ++krok) {
        SCOPED_TRACE(krok);
        if (krok > 0) {
            simNow = simNow + 3.0 / 1440;
            odpytaj();
        }
        w->Tim500msTimer();
        const TStanPojazdu *s = dev.StanPojazdu(jadacy->id);
        ASSERT_NE(s, nullptr);
        const auto e = fleet.currentEvent(jadacy->index, simNow);
        ASSERT_TRUE(e);
        // the relay's state, as the simulation reported it, in the window's fields
        EXPECT_NEAR(stopnie(w->lSzer->text()), e->Szerokosc, 2e-4) << w->lSzer->text().toStdString();
        EXPECT_NEAR(stopnie(w->lDlug->text()), e->Dlugosc, 2e-4) << w->lDlug->text().toStdString();
        EXPECT_EQ(w->lcdkm->intValue(), s->Stan.LL());
        EXPECT_EQ(w->lDataRam->text(), velmo::toQDateTime(w->Logika().CzasKontaktu).toString(QStringLiteral("yy-MM-dd")));
        EXPECT_FALSE(w->lStatus->text().isEmpty());
        zmian += w->lSzer->text() + w->lDlug->text() != poprzednia;
        poprzednia = w->lSzer->text() + w->lDlug->text();
    }
    EXPECT_GE(zmian, 3) << "a driving vehicle's position follows the states";

    // another vehicle's state changes nothing in the window
    const QString przed = w->lSzer->text();
    for (const fleetsim::VehicleSpec &v : fleet.vehicles())
        if (v.id != jadacy->id)
            if (const TStanPojazdu *s = dev.StanPojazdu(v.id))
                o->NowyStanPojazdu(v.id, *s);
    w->Tim500msTimer();
    EXPECT_EQ(w->lSzer->text(), przed);
    w->close();
}
