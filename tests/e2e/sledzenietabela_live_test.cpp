// The older fleet state window against the emulator's live simulation: the states of a poll reach
// its rows through the live window registry, and its grid shows them.
#include "e2e/LiveE2eSupport.h"
#include "reporting/ui/output/ReportGridView.h"
#include "tracking/ui/SledzenieTabela.h"

#include <gtest/gtest.h>

#include <set>

using namespace velmo::sledzenie;

namespace {

class TabelaStanuNaZywo : public velmo::test::LiveFleetTest
{
};

int kolumna(const TSledzenieTabelaSiatka &s, int id)
{
    const auto &w = s.Widoczne();
    const auto f = std::find(w.begin(), w.end(), id);
    return f == w.end() ? -1 : int(f - w.begin());
}

} // namespace

TEST_F(TabelaStanuNaZywo, APollsStatesReachTheRowsThroughTheRegistry)
{
    const auto &fleet = server->fleet();
    TOSledzenieTabela okno;
    okno.show(); // the first showing fills the rows from the relay's current states
    const TSledzenieTabelaSiatka &s = okno.Logika().Siatka;
    const int predkosc = kolumna(s, 13), licznik = kolumna(s, 16);
    ASSERT_GE(predkosc, 0);
    ASSERT_GE(licznik, 0);

    // an hour later: a vehicle that moves in between must show its new odometer
    const double przed = simNow.load();
    simNow = przed + 1.0 / 24;
    odpytaj();
    std::set<std::int32_t> zmienione;
    std::set<std::int32_t> wymienione;
    for (int r = 0; r < s.LiczbaWierszy(); ++r) {
        const TRekPojazdStanu *w = s.PojazdWiersza(r);
        if (!w)
            continue;
        const fleetsim::VehicleSpec *v = nullptr;
        for (const fleetsim::VehicleSpec &x : fleet.vehicles())
            if (x.id == w->IdPojazdu)
                v = &x;
        ASSERT_NE(v, nullptr);
        SCOPED_TRACE(v->sn);
        wymienione.insert(v->id);
        const auto teraz = fleet.currentEvent(v->index, simNow);
        const auto wczesniej = fleet.currentEvent(v->index, przed);
        ASSERT_TRUE(teraz && wczesniej);
        EXPECT_EQ(w->Stan.LL(), teraz->Licznik2 / 1000) << "the state of the latest poll";
        EXPECT_EQ(s.WartoscKomorki(licznik, r).Tekst.toLongLong(), teraz->Licznik2 / 1000);
        const QString v13 = s.WartoscKomorki(predkosc, r).Tekst;
        if (!v13.isEmpty()) {
            EXPECT_EQ(v13.toInt(), int(teraz->Predkosc));
        }
        if (teraz->Licznik2 / 1000 != wczesniej->Licznik2 / 1000)
            zmienione.insert(v->id);
    }
    EXPECT_EQ(wymienione.size(), fleet.vehicles().size());
    EXPECT_FALSE(zmienione.empty()) << "some vehicle drove in that hour";

    // the grid's model shows the same cells (row 0 is the header)
    auto *m = okno.Siatka()->table()->model();
    for (int r = 1; r < s.LiczbaWierszy(); ++r)
        EXPECT_EQ(m->data(m->index(r, licznik)).toString(), s.WartoscKomorki(licznik, r).Tekst) << r;
    okno.close();
}
