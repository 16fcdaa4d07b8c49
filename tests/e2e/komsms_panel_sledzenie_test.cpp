// The tracking windows open "SMS kontakt" on a vehicle over loopback, through the hooks the
// start-up installs: the web-map window's grid menu, its page's vehicle menu and the page's own
// sendSMSMessageToVehicle, and the fleet state's "Wyślij SMS". Each puts the vehicle's telephone
// (TK1 of the local Pojazdy.xml, written here from the emulator's vehicles) into the number field
// and, four ticks later, its name beside it.
#include "app/Startup.h"
#include "core/Oglowny.h"
#include "core/StartupSequence.h"
#include "e2e/FleetStateE2eSupport.h"
#include "maps/KontenerNagrywajacy.h"
#include "messaging/ui/KomSMS_Panel.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/OGlowneVL.h"
#include "tables/BXML_Pojazdy.h"
#include "tracking/NW_OknoSledzenia.h"
#include "tracking/ui/NW_OknoSledzenia.h"
#include "tracking/ui/NW_StanFloty.h"

#include "fleetsim/Simulation.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace velmo::sledzenie;

namespace {

class SmsPanelFromTracking : public velmo::test::StanFlotyEmulatoraTest
{
};

} // namespace

TEST_F(SmsPanelFromTracking, TheWebMapAndFleetStateSmsCommandsOpenThePanelOnTheVehicle)
{
    velmo::test::ScopedScriptedUi ui;
    // the vehicles' telephones and names as the emulator holds them
    const auto &vehicles = server->fleet().vehicles();
    ASSERT_GE(vehicles.size(), 4u);
    {
        TOBXML_Pojazdy p;
        for (const fleetsim::VehicleSpec &v : vehicles) {
            auto r = std::make_unique<TRekPojazdy>();
            r->SN = v.sn;
            r->NAZWA = QString::fromStdString(v.name);
            r->TK1 = QString::fromStdString(v.phone);
            p.Dodaj(std::move(r));
        }
        ASSERT_TRUE(p.Zapisz());
    }
    const auto idOf = [this](std::int32_t sn) {
        for (const auto &p : baza.Pojazdy())
            if (p->SN == sn)
                return p->Id;
        return -1;
    };

    // the program's hooks and its main window
    velmo::StartupSequence sequence;
    velmo::registerStartupObjects(sequence);
    ASSERT_TRUE(TONW_OknoSledzenia::PanelSMS());
    ASSERT_TRUE(TONW_StanFloty::Polecenia().sms);
    auto m = std::make_unique<TOOGlowneVL>();
    m->creationHandler();
    m->BezLogowania();
    m->PokazJakPoStarcie();
    m->show();

    // the web-map window's logic with the service its window gives it
    TKontenerNagrywajacy strona;
    QStringList komunikaty;
    TNW_OknoSledzeniaLogika::TUslugi u;
    u.teraz = [this] {
        return simNow;
    };
    u.funkcja = [](int n) {
        return velmo::CzyFunkcjaAktywna(n);
    };
    u.komunikat = [&komunikaty](const QString &t, const QString &) {
        komunikaty << t;
    };
    u.panelSMS = TONW_OknoSledzenia::PanelSMS();
    TNW_OknoSledzeniaLogika l(strona, std::move(u));
    l.FormCreate(true, false);
    l.DocumentComplete();
    l.FPageReady = true;
    for (const fleetsim::VehicleSpec &v : vehicles) {
        auto r = std::make_unique<TRekPodgladuPojazdu>();
        r->Id = idOf(v.sn);
        r->SN = v.sn;
        l.FVehicles.Dodaj(std::move(r));
    }
    l.FVehicles.Sortuj();

    TOKomSMS_Panel *panel = nullptr;
    struct Case
    {
        const char *how;
        int vehicle;
        std::function<void(std::int32_t id)> open;
    };
    const Case cases[] = {
            {"the grid menu", 1,
             [&l](std::int32_t id) {
                 ASSERT_TRUE(l.MenuSiatki(l.FVehicles.IndeksAktywnego(id)));
                 l.WykonajPolecenie(TNW_OknoSledzeniaLogika::PolecenieSiatki::SMS);
             }},
            {"the page's vehicle menu", 2,
             [&l](std::int32_t id) {
                 l.FMenuVehicle = id;
                 l.WykonajPolecenie(TNW_OknoSledzeniaLogika::PoleceniePojazdu::SMS);
             }},
            {"the page's sendSMSMessageToVehicle", 3,
             [&strona](std::int32_t id) {
                 EXPECT_TRUE(strona.MapaGoogle().sendSMSMessageToVehicle(id));
             }},
            {"the fleet state's command", 0,
             [](std::int32_t id) {
                 TONW_StanFloty::Polecenia().sms(id);
             }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        const fleetsim::VehicleSpec &v = vehicles[std::size_t(c.vehicle)];
        const std::int32_t id = idOf(v.sn);
        ASSERT_GT(id, 0);
        c.open(id);
        if (!panel)
            panel = m->findChild<TOKomSMS_Panel *>();
        ASSERT_NE(panel, nullptr) << "the command made the panel";
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->eNrTel->text(), QString::fromStdString(v.phone));
        for (int i = 0; i < 4; ++i)
            panel->Timer1Timer();
        EXPECT_EQ(panel->eNazwa->text(), QString::fromStdString(v.name));
        EXPECT_EQ(panel->eNrTel->text(), QString::fromStdString(v.phone));
    }
    EXPECT_EQ(m->findChildren<TOKomSMS_Panel *>().size(), 1) << "one panel, shown again";
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
    m.reset();
}
