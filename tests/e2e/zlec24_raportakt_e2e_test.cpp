// "Podgląd zleceń dobowych" against the emulator over loopback: daily orders exported for a
// simulated van appear with the arrival at the target, the share done and the distance left that
// the emulator's states give from the simulation's truth; the carried-out order is green and last.
#include "core/RoboczeDaty.h"
#include "e2e/Zlec24StanE2eSupport.h"
#include "planning/ui/Zlec24_RaportAkt.h"
#include "reporting/output/FunkcjaKomorki.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <optional>

namespace {

class Zlec24RaportAktE2e : public velmo::test::zlec24stan::StanZlecenTest
{
};

} // namespace

TEST_F(Zlec24RaportAktE2e, ExportedOrdersAppearWithTheSimulationsProgress)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    DwaZlecenia d;
    ASSERT_TRUE(wyeksportujDwaZlecenia(d));
    const fleetsim::VehicleSpec *van = d.van;
    const Box &a = d.a, &b = d.b;

    // the truth: the van's arrival in the second box after it left the first
    const auto &events = fleet.day(van->index, kDzien)->events;
    std::optional<double> pb;
    std::size_t j = 0;
    while (j < events.size() && !a.holds(events[j]))
        ++j;
    while (j < events.size() && a.holds(events[j]))
        ++j;
    for (; j < events.size() && !pb; ++j)
        if (b.holds(events[j]))
            pb = events[j].Czas;
    ASSERT_TRUE(pb);

    TOZlec24_RaportAkt w;
    w.Logika().Teraz = [] {
        return kTeraz;
    };
    w.bOdswClick(); // the program's own request on the server access
    ASSERT_EQ(w.Logika().StatusBledu(), 0);
    const auto &rows = w.Logika().Wiersze();
    ASSERT_EQ(rows.size(), 2u);
    // under way first, carried out last
    const Zlec24_RaportAkt::TWiersz &going = rows[0], &done = rows[1];
    EXPECT_EQ(going.Stan.NZ, QStringLiteral("00002/2026"));
    EXPECT_EQ(done.Stan.NZ, QStringLiteral("00001/2026"));
    EXPECT_EQ(Zlec24_RaportAkt::TekstKomorki(done, 1), QString::fromStdString(van->name));
    EXPECT_EQ(Zlec24_RaportAkt::TekstKomorki(done, 6),
              QString::fromLatin1(Robocze::DataCzasTekstKrotki(*pb)));
    EXPECT_EQ(Zlec24_RaportAkt::TekstKomorki(done, 10), QStringLiteral("100%  (2/2)pkt"));
    EXPECT_TRUE(Zlec24_RaportAkt::TekstKomorki(done, 9).startsWith(QStringLiteral("0km / ")));
    EXPECT_EQ(w.ModelEkranu->Komorka(0, 2).Tlo, velmo::kolorRGB(174, 239, 151));
    EXPECT_EQ(w.ModelEkranu->Komorka(0, 1).Tlo, velmo::kolorRGB(255, 251, 240));
    // the far warehouse still ahead: what the emulator says is left, one of two points done
    EXPECT_EQ(Zlec24_RaportAkt::TekstKomorki(going, 9).section(QLatin1Char('k'), 0, 0),
              QString::number(going.Stan.Punkty[1].DS));
    EXPECT_GT(going.Stan.Punkty[1].DS, 0);
    EXPECT_TRUE(Zlec24_RaportAkt::TekstKomorki(going, 10).endsWith(QStringLiteral("(1/2)pkt")));
    EXPECT_NEAR(going.Analiza.PrzewidywanyCzasCelu, kTeraz + going.Stan.Punkty[1].TS * kMin,
                1.0 / 86400);

    // the server refuses the next refresh: the rows stay and the window says why
    server->answerStatus("Zlec24StanAkt", 500);
    w.bOdswClick();
    EXPECT_EQ(w.Logika().Wiersze().size(), 2u);
    EXPECT_FALSE(w.lBlad->isHidden());
}
