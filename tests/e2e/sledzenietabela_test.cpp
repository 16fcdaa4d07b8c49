// The older fleet state table against the emulator: every vehicle of the account listed once
// with its simulated state, grouped under the simulated categories.
#include "core/Oglowny.h"
#include "e2e/FleetStateE2eSupport.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "server/DostepXML.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "server/ZrodloPojazdowWB.h"
#include "support/TestSupport.h"
#include "tracking/SledzenieTabela.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

using velmo::test::TempProgramFolder;
using namespace velmo::sledzenie;

namespace {

// Polls the emulator once, turns the vehicle list and the polled states into rows, and walks the
// finished grid from top to bottom without showing a window. The rows are created first, then
// filled, and only then laid out by the grid. The walk remembers the latest heading, so a vehicle
// row is judged by the heading above it. The sets gathered on the way are compared with the
// simulation at the end, which catches a vehicle or category that never appeared.
class TabelaStanu : public velmo::test::StanFlotyEmulatoraTest
{
};

} // namespace

TEST_F(TabelaStanu, EveryVehicleWithItsStateUnderItsSimulatedCategory)
{
    glowny::PytajOZdarzenia = true;
    kontakt.WlaczOdpytywanie();
    kontakt.Krok(); // the current states

    TWierszePojazdowStanu wiersze(TWierszePojazdowStanu::Okno::Tabela);
    wiersze.UtworzWiersze(velmo::zrodloPojazdow()->Pojazdy());
    wiersze.WypelnijZeStanow();
    TSledzenieTabelaSiatka s(wiersze);
    s.PrzebudujWiersze();

    std::map<std::int32_t, const fleetsim::VehicleSpec *> wgId;
    std::set<QString> kategorieSym;
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
        wgId[v.id] = &v;
        kategorieSym.insert(QString::fromStdString(v.category));
    }
    // With a single category, a vehicle could hardly stand under a wrong heading and the grouping
    // would go unproved.
    ASSERT_GE(kategorieSym.size(), 2u) << "the fleet spans several categories";

    // Cells are addressed by position among the visible columns, not by column id, so id 13 is
    // looked up first; -1 means the column is hidden.
    const int predkosc = [&s] {
        for (int c = 0; c < s.LiczbaKolumn(); ++c)
            if (s.Widoczne()[std::size_t(c)] == 13)
                return c;
        return -1;
    }();
    ASSERT_GE(predkosc, 0);
    QString biezaca;
    std::set<QString> naglowki;
    std::set<std::int32_t> wymienione;
    for (int r = 0; r < s.LiczbaWierszy(); ++r) {
        const TRekWierszTabeli &w = s.Wiersze()[std::size_t(r)];
        if (w.Rodzaj == TRekWierszTabeli::Kategoria) {
            biezaca = w.NazwaKategorii;
            EXPECT_TRUE(naglowki.insert(biezaca).second) << "one heading per category";
            continue;
        }
        if (w.Rodzaj != TRekWierszTabeli::Pojazd)
            continue;
        const auto f = wgId.find(w.Wiersz->IdPojazdu);
        ASSERT_NE(f, wgId.end());
        const fleetsim::VehicleSpec &v = *f->second;
        SCOPED_TRACE(v.sn);
        EXPECT_TRUE(wymienione.insert(v.id).second) << "listed once";
        EXPECT_EQ(biezaca, QString::fromStdString(v.category)) << "under its simulated category";
        const auto sim = server->fleet().currentEvent(v.index, simNow);
        ASSERT_TRUE(sim);
        EXPECT_TRUE(w.Wiersz->Zgloszony());
        EXPECT_EQ(s.WartoscKomorki(0, r).Tekst, w.Wiersz->Nazwa);
        // Integer division drops the remainder: a Licznik2 of 123999 is expected as 123.
        EXPECT_EQ(w.Wiersz->Stan.LL(), sim->Licznik2 / 1000);
        const QString v13 = s.WartoscKomorki(predkosc, r).Tekst;
        if (!v13.isEmpty()) {
            EXPECT_EQ(v13.toInt(), int(w.Wiersz->Stan.Predkosc()));
        }
    }
    // Unknown ids and repeats have failed above, so equal counts mean that no vehicle is missing.
    EXPECT_EQ(wymienione.size(), server->fleet().vehicles().size());
    EXPECT_EQ(naglowki, kategorieSym);
}
