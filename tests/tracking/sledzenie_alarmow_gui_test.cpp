// The vehicle alarm window offscreen: a new line comes up flashing red and white with the sound,
// a click acknowledges it, a double click shows its vehicle.
#include "tracking/ui/SledzenieAlarmow.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QTableView>

TEST(OknoAlarmow, ANewLineFlashesSoundsUntilClickedAndOpensItsVehicle)
{
    velmo::test::TempProgramFolder dir;
    TOSledzenieAlarmow w;
    int dzwieki = 0;
    std::int32_t pokazany = 0;
    w.dzwiek = [&] { ++dzwieki; };
    w.pokazPojazd = [&](std::int32_t id) { pokazany = id; };
    w.Timer1.stop();
    w.Logika().WczytajPojazdy({{7, QStringLiteral("DAF 12"), 0x1}});
    w.Logika().NowyStanPojazdu(7, 1);
    std::vector<QColor> tla;
    for (int i = 0; i < 8; ++i) {
        w.Timer1Timer();
        tla.push_back(w.Ekran->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>());
    }
    EXPECT_TRUE(w.isVisible()) << "shown with the new line";
    EXPECT_EQ(w.Ekran->model()->index(0, 1).data().toString(), QStringLiteral("DAF 12"));
    EXPECT_EQ(w.Ekran->model()->index(0, 2).data().toString(), QStringLiteral("We1"));
    EXPECT_EQ(dzwieki, 1);
    // red and white in turn from the line's tick on
    EXPECT_NE(tla[4], tla[5]);
    EXPECT_NE(tla[5], tla[6]);
    w.EkranClick(0);
    w.Timer1Timer();
    EXPECT_EQ(w.Ekran->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    w.EkranDblClick(0);
    EXPECT_EQ(pokazany, 7);
    w.close();
}
