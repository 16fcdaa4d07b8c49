// "Lista najbliższych pojazdów": the rows after the computation and a double click handing the
// row's vehicle to the calling window.
#include "tracking/ui/PokazNajblizszePojazdy.h"

#include "reporting/ui/output/ReportGridView.h"

#include <QTableView>

#include <gtest/gtest.h>

TEST(NajblizszePojazdyOkno, RowsAndDoubleClick)
{
    TOPokazNajblizszePojazdy w;
    w.Lista.PunktSzerokosc = 52;
    w.Lista.PunktDlugosc = 21;
    for (int i = 1; i <= 3; ++i) {
        velmo::sledzenie::TRekNajblizszyPojazd p;
        p.Id = 100 + i;
        p.Nazwa = "WX " + QByteArray::number(i);
        p.Szerokosc = 52 + 0.01 * (4 - i);
        p.Dlugosc = 21;
        p.Czas = 46000.0;
        w.Lista.Pozycje.push_back(p);
    }
    w.Przelicz(46000.01);
    w.show();
    EXPECT_EQ(w.Ekran()->table()->model()->rowCount(), 3);
    std::vector<std::int32_t> pokazane;
    w.EkranDblClick(0); // no caller yet: nothing
    w.PokazPojazd = [&](std::int32_t id) { pokazane.push_back(id); };
    w.EkranDblClick(0);
    w.EkranDblClick(5); // no such row
    EXPECT_EQ(pokazane, std::vector<std::int32_t>{103});
    w.Wyczysc();
    EXPECT_EQ(w.Ekran()->table()->model()->rowCount(), 0);
}
