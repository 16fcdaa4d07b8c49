// "Raport RFID" against the emulator: five vehicles with code readers over a week give exactly
// the readings of the simulation (time, vehicle, code), the codes in the register show their
// place and client, and "Przelicz" has the server recalculate to 9999 before computing.
#include "e2e/ReportE2eSupport.h"
#include "fleet/ui/EwidencjaKodow.h"
#include "fleet/ui/RaportKodowKres.h"
#include "fleetsim/CodeReadings.h"
#include "shell/ui/PasekPrzeliczenia.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace rfidKres = RaportKodowKres;

namespace {

// Runs the RFID report window against the simulated fleet and compares what it shows with the
// simulation's own record of code readings. The fixture turns the readings on, then gives the
// window its vehicles, its period and fixed clocks; a test may register codes before it clicks
// "Szybko" and waits for Zakonczono. Both sides are then reduced to the same sorted list of
// second, vehicle and displayed code. The two registered codes are shared state: they decide which
// codes are expected whole.
constexpr double kSekundaRfid = 1.0 / 86400.0;

class RaportRfidEmulator : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 5; }
    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        // The switches and truth() take the vehicle's index, while the window and its callbacks
        // take its id; the two must not be mixed.
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            server->fleet().setTestSwitches(v.index, {.codeReadings = true});
        w = std::make_unique<TOEV_RaportKodowKres>();
        // An id outside the fleet gives an empty name. The cut to 40 characters is repeated in
        // oczekiwane(), so a change here has to be made there too.
        w->NazwaPojazdu = [this](std::int32_t id) {
            for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
                if (v.id == id)
                    return QString::fromStdString(v.name).left(40);
            return QString();
        };
        w->SNPojazdu = [this](std::int32_t id) {
            for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
                if (v.id == id)
                    return v.sn;
            return 0;
        };
        w->Dzis = [] {
            return TDateTime(kDzien);
        };
        // The reader's clock stands at 15:30 of kDzien (15.5 / 24 of a day), after the whole
        // reported period, which ends two days earlier.
        w->Czytnik().ustawZegar([] { return kDzien + 15.5 / 24; });
        std::vector<std::int32_t> ids;
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            ids.push_back(v.id);
        w->UstawPojazdy(ids);
        w->UstawOkres(first, last);
    }
    // Two codes the vehicles read go into the register: the first one read and the first one
    // longer than 20 characters (taken from the simulation, so that both occur).
    void zarejestrujKody()
    {
        // "First" means first in fleet order, then by day, so an earlier reading of a later
        // vehicle does not count.
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            for (int d = first; d <= last; ++d)
                for (const fleetsim::CodeReadingTruth &c : truth(v.index, d).codeReadings) {
                    if (zarejestrowany1.empty())
                        zarejestrowany1 = c.code;
                    if (zarejestrowany2.empty() && c.code.size() > 20)
                        zarejestrowany2 = c.code;
                }
        TOBXML_EwidencjaKodow t;
        t.Wczytaj();
        for (const std::string &k : {zarejestrowany1, zarejestrowany2}) {
            if (k.empty())
                continue;
            auto r = t.NowyRekord();
            r->NAZWA = QString::fromStdString(k);
            r->S_MI = QStringLiteral("Opole");
            r->S_UL = QStringLiteral("Magazynowa");
            r->S_ND = QStringLiteral("3");
            // The client is derived from the code's first four characters, so the test can work
            // out the expected client from the displayed code alone.
            r->S_KL = QStringLiteral("Hurtownia ") + QString::fromStdString(k).left(4);
            t.Dodaj(std::move(r));
        }
        t.Sortuj();
        // A failed ASSERT leaves only this helper, not the test that called it, and needs a void
        // return type.
        ASSERT_TRUE(t.Zapisz());
    }
    void TearDown() override
    {
        // The window goes first because its callbacks capture this fixture and read the server.
        w.reset();
        RaportEmulatoraTest::TearDown();
    }

    using Odczyt = std::tuple<std::int64_t, QString, QString>; // second, vehicle, code shown
    // Times are fractions of a day, so they are rounded to whole seconds (0.5 becomes 43200) and
    // compared as integers. Sorting makes the comparison independent of row order, yet repeated
    // readings still have to match in number.
    std::vector<Odczyt> oczekiwane()
    {
        std::vector<Odczyt> o;
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            for (int d = first; d <= last; ++d)
                for (const fleetsim::CodeReadingTruth &c : truth(v.index, d).codeReadings) {
                    const QString kod = QString::fromStdString(c.code);
                    const bool zarejestrowany
                            = c.code == zarejestrowany1
                              || (!zarejestrowany2.empty() && c.code == zarejestrowany2);
                    // A registered code is expected whole and another one cut to 20 characters: a
                    // 24-character code loses its last four unless it is registered.
                    o.emplace_back(std::llround(c.time * 86400.0),
                                   QString::fromStdString(v.name).left(40),
                                   zarejestrowany ? kod : kod.left(20));
                }
        std::sort(o.begin(), o.end());
        return o;
    }
    std::vector<Odczyt> otrzymane()
    {
        std::vector<Odczyt> o;
        for (const rfidKres::TRekWierszRFID &r : w->Raport().Wiersze)
            o.emplace_back(std::llround(r.Czas * 86400.0), r.NazwaPojazdu,
                           rfidKres::TekstKomorki(r, rfidKres::Kod));
        std::sort(o.begin(), o.end());
        return o;
    }

    std::size_t seen(const std::string &command)
    {
        return server->log().entriesFor(command).size();
    }

    // Both ends are included: kDzien - 8 to kDzien - 2 makes seven days.
    const int first = kDzien - 8, last = kDzien - 2;
    std::string zarejestrowany1, zarejestrowany2;
    std::unique_ptr<TOEV_RaportKodowKres> w;
};

} // namespace

TEST_F(RaportRfidEmulator, AWeekOfFiveVehiclesGivesTheSimulatedReadings)
{
    // This has to come before oczekiwane(), which uses the chosen codes to decide which ones stay
    // whole.
    zarejestrujKody();
    ASSERT_FALSE(zarejestrowany1.empty());
    const std::vector<Odczyt> spodziewane = oczekiwane();
    ASSERT_GT(spodziewane.size(), 20u);

    w->bSzybko()->click();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w->Zakonczono; }, 120000));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
    EXPECT_EQ(otrzymane(), spodziewane);
    EXPECT_GT(downloads(), 0u);

    int zWpisem = 0;
    for (const rfidKres::TRekWierszRFID &r : w->Raport().Wiersze) {
        const QString kod = rfidKres::TekstKomorki(r, rfidKres::Kod);
        // Displayed text is enough to recognise the long registered code: unregistered codes are
        // cut to 20 characters and it has more.
        const bool zarejestrowany
                = kod == QString::fromStdString(zarejestrowany1)
                  || (!zarejestrowany2.empty() && kod == QString::fromStdString(zarejestrowany2));
        EXPECT_EQ(r.Wpis.has_value(), zarejestrowany) << kod.toStdString();
        if (!zarejestrowany) {
            EXPECT_TRUE(rfidKres::TekstKomorki(r, rfidKres::Miasto).isEmpty());
            continue;
        }
        ++zWpisem;
        EXPECT_EQ(rfidKres::TekstKomorki(r, rfidKres::Miasto), QStringLiteral("Opole"));
        // The street cell joins the register's separate street and number fields with a space.
        EXPECT_EQ(rfidKres::TekstKomorki(r, rfidKres::Ulica), QStringLiteral("Magazynowa 3"));
        EXPECT_EQ(rfidKres::TekstKomorki(r, rfidKres::Klient),
                  QStringLiteral("Hurtownia ") + kod.left(4));
    }
    EXPECT_GT(zWpisem, 0);
    // sorted by vehicle, ties by time
    for (int i = 1; i < int(w->Raport().Kolejnosc.size()); ++i) {
        const rfidKres::TRekWierszRFID *a = w->Raport().Wiersz(i - 1), *b = w->Raport().Wiersz(i);
        ASSERT_LE(a->NazwaPojazdu, b->NazwaPojazdu);
        if (a->NazwaPojazdu == b->NazwaPojazdu) {
            EXPECT_LE(a->Czas, b->Czas);
        }
    }
    EXPECT_FALSE(w->cbPrzelicz()->isChecked());
    EXPECT_TRUE(g.OpcjeZaaw.BrakCacheEV());
}

TEST_F(RaportRfidEmulator, PrzeliczRunsTheServersJobTo9999ThenComputes)
{
    w->PanelPrzeliczenia()->Logika().ustawOkres(20);
    w->cbPrzelicz()->setChecked(true);
    w->bSzybko()->click();
    // The request must already be in the server's log when click() returns, before the test starts
    // waiting.
    EXPECT_EQ(seen("WyznaczEventyDlaWieluPojazdow"), 1u);
    EXPECT_FALSE(w->bSzybko()->isEnabled()) << "waiting for the server's job";
    // Zakonczono is awaited once for both stages, the server's job and the computation that
    // follows it.
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w->Zakonczono; }, 120000));
    // Only a lower limit is checked, since the number of progress queries depends on how long the
    // job takes.
    EXPECT_GE(seen("WEDWP_Progress"), 1u);
    EXPECT_EQ(w->PanelPrzeliczenia()->Logika().OstatniStatus, TPrzeliczenieNaSerwerze::kZakonczone);
    EXPECT_FALSE(w->PanelPrzeliczenia()->isVisible());
    EXPECT_FALSE(w->cbPrzelicz()->isChecked());
    EXPECT_TRUE(w->bSzybko()->isEnabled());
    // No codes are registered in this test, so every expected code is cut to 20 characters.
    EXPECT_EQ(otrzymane(), oczekiwane());
}
