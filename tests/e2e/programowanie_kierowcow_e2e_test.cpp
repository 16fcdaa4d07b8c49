// Driver identifiers programmed into a vehicle's control unit through the emulator: 60 drivers go
// as two commands of 45 and 15, and once the watch has seen them done the unit holds exactly the
// right list and the file lists it; the VIP card; and the contact check of a vehicle that drives
// against one parked in its silence.
#include "e2e/LiveE2eSupport.h"

#include "events/CacheDanychB.h"
#include "fleet/IdentyfikatoryKierowcow.h"
#include "fleet/ui/ProgramowaniePastylek.h"
#include "fleetsim/ControlUnit.h"

#include "core/TextLines.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <set>

namespace {

// The emulator's clock counts in days, so one second is 1/86400 of a day.
constexpr double kPkSekunda = 1.0 / 86400;

// Shared steps for the tests: otworz prepares a window with made-up drivers, czekaj lets its watch
// run, and plik and jednostka read back the two places where a result must show, the file on disk
// and the emulated unit's memory.
class ProgramowanieKierowcowE2E : public velmo::test::LiveFleetTest
{
protected:
    // Identifiers go up in steps of 7 from 1007, so n = 3 gives 1007, 1014 and 1021, and n = 60
    // ends at 1420. They are distinct, which lets the tests compare them as sets without losing
    // any.
    std::vector<TProgramowaniePastylekLogika::TKierowca> kierowcy(int n) const
    {
        std::vector<TProgramowaniePastylekLogika::TKierowca> k;
        for (int i = 1; i <= n; ++i)
            k.emplace_back(std::uint16_t(1000 + i * 7),
                           QStringLiteral("Kierowca %1").arg(i, 2, 10, QChar('0')));
        return k;
    }
    // The serial number, folder and driver source are set before show(), because the lists are
    // expected to be filled when this returns. The timer is shortened to 50 ms so that the watch
    // looks several times within one czekaj.
    void otworz(TOProgramowaniePastylek &w, std::int32_t sn, int n)
    {
        w.SN = sn;
        w.Katalog = g.KatalogBaz;
        w.Kierowcy = [this, n] {
            return kierowcy(n);
        };
        w.Timer1->setInterval(50);
        w.show();
    }
    // Runs the window's watch while the emulator's clock goes on a second per 20 ms.
    bool czekaj(const std::function<bool()> &gotowe, int kroki = 400)
    {
        for (int i = 0; i < kroki; ++i) {
            if (gotowe())
                return true;
            simNow = simNow.load() + kPkSekunda;
            QTest::qWait(20);
        }
        return gotowe();
    }
    // Returned as a set, so the order of lines in the file does not matter. A line that is not a
    // number would appear as identifier 0 and break the comparison.
    std::set<std::uint16_t> plik(std::int32_t sn)
    {
        QStringList linie;
        velmo::czytajLinieCp1250(TProgramowaniePastylekLogika::PlikKierowcow(g.KatalogBaz, sn),
                                 linie);
        std::set<std::uint16_t> ids;
        for (const QString &l : linie)
            ids.insert(std::uint16_t(l.toUInt()));
        return ids;
    }
    fleetsim::ControlUnits &jednostka() { return fleetsim::ControlUnits::of(server->backend()); }

    TOCacheDanychB nazwy;
};

TEST_F(ProgramowanieKierowcowE2E, SixtyDriversGoAsFortyFiveAndFifteenAndTheUnitHoldsThem)
{
    velmo::test::ScopedScriptedUi ui;
    const std::int32_t sn = server->fleet().vehicles()[2].sn;
    std::set<std::uint16_t> oczekiwane;
    for (const auto &[id, nazwa] : kierowcy(60))
        oczekiwane.insert(id);
    {
        // The inner block destroys this window before the second one opens, so what the second
        // shows cannot come from the first one's widgets.
        TOProgramowaniePastylek w;
        otworz(w, sn, 60);
        ASSERT_EQ(w.gLewa->model()->rowCount(), 60);
        EXPECT_EQ(w.lCentralka->text(),
                  QStringLiteral("Centralka: ")
                          + QString::fromStdString(server->fleet().vehicles()[2].name));
        w.gLewa->selectAll();
        w.bDodajClick();
        w.bAktualizujClick();
        const auto rozkazy = server->log().entriesFor("RozkazPLK");
        ASSERT_EQ(rozkazy.size(), 2u);
        std::vector<std::size_t> dlugosci;
        for (const auto &e : rozkazy)
            for (const auto &[t, v] : e.tags)
                if (t == "HEX")
                    dlugosci.push_back(v.size() / 2);
        EXPECT_EQ(dlugosci, (std::vector<std::size_t>{91, 31}));
        EXPECT_FALSE(w.bAktualizuj->isEnabled());
        // czekaj has not moved the clock yet, so the commands are sent but not carried out.
        EXPECT_TRUE(jednostka().memory(sn, simNow).drivers.empty()) << "the device is still busy";
        ASSERT_TRUE(czekaj([&] { return !w.Timer1->isActive(); })) << "the watch did not end";
        EXPECT_TRUE(w.bAktualizuj->isEnabled());
        EXPECT_EQ(jednostka().memory(sn, simNow).drivers, oczekiwane);
        EXPECT_EQ(jednostka().pending(sn, simNow), 0u);
        EXPECT_EQ(plik(sn), oczekiwane);
        // Row 59 is the last of the 60, so it belongs to the second, shorter command.
        EXPECT_EQ(w.gPrawa->model()->index(59, TPpModelListy::Status).data().toString(),
                  QStringLiteral("wpisany"));
    }

    // the next showing finds them in the unit; five taken out are removed from it
    TOProgramowaniePastylek w;
    otworz(w, sn, 60);
    ASSERT_EQ(w.gPrawa->model()->rowCount(), 60);
    EXPECT_EQ(w.gLewa->model()->rowCount(), 0);
    // Select without Clear adds to the selection, so after the loop all five rows are marked.
    for (int r = 0; r < 5; ++r)
        w.gPrawa->selectionModel()->select(w.gPrawa->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w.bUsunClick();
    // The left list was empty, so its first five rows are the drivers just taken out. Reading
    // their identifiers there avoids assuming how the right list is sorted; 55 remain expected.
    for (int r = 0; r < 5; ++r)
        oczekiwane.erase(std::uint16_t(w.gLewa->model()->index(r, 1).data().toString().toUInt()));
    w.bAktualizujClick();
    ASSERT_TRUE(czekaj([&] { return !w.Timer1->isActive(); }));
    EXPECT_EQ(jednostka().memory(sn, simNow).drivers, oczekiwane);
    EXPECT_EQ(plik(sn), oczekiwane);
    EXPECT_EQ(w.gLewa->model()->index(0, TPpModelListy::Status).data().toString(),
              QStringLiteral("nie wpisany"));
}

TEST_F(ProgramowanieKierowcowE2E, TheVipCardFromTheReaderIsSetInTheUnit)
{
    velmo::test::ScopedScriptedUi ui;
    const std::int32_t sn = server->fleet().vehicles()[1].sn;
    TOProgramowaniePastylek w;
    otworz(w, sn, 3);
    // Stands in for the card reader, so the test needs no device and gets a fixed card number.
    w.CzytnikKart = [](QWidget *) {
        return IdentyfikatoryKierowcow::IdZNumeruKarty(u"1234567890", 3);
    };
    w.bZCzytnikaClick();
    EXPECT_EQ(w.eVIP->text(), QStringLiteral("28551"));
    QStringList vip;
    // The file is checked before the update is sent: reading the card is enough to save it.
    ASSERT_TRUE(
            velmo::czytajLinieCp1250(TProgramowaniePastylekLogika::PlikVIP(g.KatalogBaz, sn), vip));
    EXPECT_EQ(vip, QStringList{"28551"});
    w.bAktualizujVIPClick();
    EXPECT_FALSE(w.bAktualizujVIP->isEnabled());
    EXPECT_TRUE(w.bAktualizuj->isEnabled()) << "the other buttons stay enabled";
    // Waits for the button itself, since its unlocking is what tells the user that the card was
    // confirmed.
    ASSERT_TRUE(czekaj([&] { return w.bAktualizujVIP->isEnabled(); }));
    EXPECT_EQ(jednostka().memory(sn, simNow).vip, 28551);
}

TEST_F(ProgramowanieKierowcowE2E, AVipCardTheDeviceNeverConfirmsKeepsItsButtonLocked)
{
    velmo::test::ScopedScriptedUi ui;
    const std::int32_t sn = server->fleet().vehicles()[1].sn;
    // Set before the click, so that the command meets a device that does not finish.
    jednostka().setNeverCompletes(true);
    TOProgramowaniePastylek w;
    otworz(w, sn, 3);
    w.eVIP->setText(QStringLiteral("4660"));
    w.bAktualizujVIPClick();
    // Here false is the wanted result: after 40 simulated seconds the timer still runs.
    EXPECT_FALSE(czekaj([&] { return !w.Timer1->isActive(); }, 40)) << "no limit: still watching";
    EXPECT_FALSE(w.bAktualizujVIP->isEnabled());
    w.close();
    EXPECT_FALSE(w.Timer1->isActive()) << "closing ends the watch";
    EXPECT_EQ(jednostka().memory(sn, simNow).vip, 0);
}

TEST_F(ProgramowanieKierowcowE2E, ADrivingVehiclePassesTheContactCheckAndASilentOneFails)
{
    velmo::test::ScopedScriptedUi ui;
    const fleetsim::VehicleSpec *jedzie = jadacy();
    ASSERT_NE(jedzie, nullptr);
    EXPECT_TRUE(IdentyfikatoryKierowcow::SprawdzKontakt(jedzie->sn, simNow));
    // No message so far, so the one counted further down comes from the parked vehicle.
    EXPECT_TRUE(ui->messages().isEmpty());

    // the next night: a parked vehicle inside its 40 silent minutes
    simNow = std::floor(simNow.load()) + 1 + 80.0 / 1440;
    // The clock now stands at 80 minutes past midnight, 01:20. The search takes the first vehicle
    // whose current event has the lowest input bit clear and speed 0; one without an event is
    // passed over.
    const fleetsim::VehicleSpec *stoi = nullptr;
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
        const auto e = server->fleet().currentEvent(v.index, simNow);
        if (e && !(e->Wejscia & 1) && e->Predkosc == 0) {
            stoi = &v;
            break;
        }
    }
    ASSERT_NE(stoi, nullptr);
    // The silence comes before odpytaj, so that the poll already runs with the vehicle silent.
    server->backend().setParkedSilence(stoi->sn);
    odpytaj();
    EXPECT_FALSE(IdentyfikatoryKierowcow::SprawdzKontakt(stoi->sn, simNow));
    // An ASSERT, because the next lines index the first message.
    ASSERT_EQ(ui->callsOf("message").size(), 1);
    EXPECT_EQ(ui->callsOf("message")[0].text,
              QStringLiteral("Obecnie nie ma kontaktu z pojazdem.\rNie można edytować w nim "
                             "kierowców."));
    EXPECT_EQ(ui->callsOf("message")[0].caption, QStringLiteral("Uwaga"));
    EXPECT_FALSE(IdentyfikatoryKierowcow::SprawdzKontakt(999999, simNow)) << "an unknown vehicle";
}

} // namespace
