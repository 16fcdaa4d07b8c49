// The vehicle picker window shown modally and driven like a user would: a filter typed, a header
// clicked, rows marked with the mouse and the keys, "OK".
#include "shell/ui/WyborPojazdow2.h"

#include "WhenModal.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using velmo::TDanePojazdu;
using velmo::VehiclePicker;
using velmo::test::whenModalOpens;

namespace {

std::vector<TDanePojazdu> fleet()
{
    std::vector<TDanePojazdu> v;
    const char *names[] = {"Ciągnik 01", "Ciągnik 02", "Bus 21", "Bus 22", "Osobowy 31"};
    int id = 0;
    for (const char *n : names) {
        TDanePojazdu d;
        d.Id = ++id;
        d.SN = 1000 + id;
        d.Nazwa = QString::fromUtf8(n);
        d.Rejestracja = QStringLiteral("WX %1").arg(id);
        d.Marka = id <= 2 ? QStringLiteral("Scania") : QStringLiteral("Iveco");
        v.push_back(d);
    }
    return v;
}

QPoint cellCentre(TOWyborPojazdow2 *w, int row)
{
    return w->Ekran->visualRect(w->Model->index(row, 1)).center();
}

} // namespace

TEST(VehiclePickerWindow, ScriptedManyVehiclePick)
{
    TOWyborPojazdow2 w;
    w.Dane.pojazdy = [] {
        return fleet();
    };
    w.Dane.nazwaKategorii = [](std::int32_t) {
        return QString();
    };
    w.Dane.TrybWyboru = 'W';
    w.WyczyscWybor();
    w.Dane.Wybrane.push_back({5, 88}); // chosen before: Osobowy 31

    whenModalOpens<TOWyborPojazdow2>([](TOWyborPojazdow2 *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Szczegółowy wybór pojazdów"));
        EXPECT_EQ(d->Model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QStringLiteral("Kod"));
        EXPECT_EQ(d->Model->rowCount(), 5);
        // the make filter narrows to the two Iveco buses and the car
        d->Filtry[VehiclePicker::Marka]->setEditText(QStringLiteral("ive"));
        EXPECT_EQ(d->Dane.LiczbaWidocznych(), 3);
        // a drag over the two buses (sorted by name they come first)
        QTest::mousePress(d->Ekran->viewport(), Qt::LeftButton, {}, cellCentre(d, 0));
        QTest::mouseMove(d->Ekran->viewport(), cellCentre(d, 1));
        QTest::mouseRelease(d->Ekran->viewport(), Qt::LeftButton, {}, cellCentre(d, 1));
        EXPECT_TRUE(d->Dane.ZnacznikWiersza(1));
        // the space key on the first row marks it
        d->Ekran->setCurrentIndex(d->Model->index(0, 1));
        QTest::keyClick(d->Ekran, Qt::Key_Space);
        EXPECT_TRUE(d->Dane.ZnacznikWiersza(0));
        // header clicks on the name column
        const QRect h = QRect(d->Ekran->horizontalHeader()->sectionViewportPosition(1), 0,
                              d->Ekran->horizontalHeader()->sectionSize(1),
                              d->Ekran->horizontalHeader()->height());
        // the first click makes it the sort column, the second reverses it
        QTest::mouseClick(d->Ekran->horizontalHeader()->viewport(), Qt::LeftButton, {}, h.center());
        QTest::mouseClick(d->Ekran->horizontalHeader()->viewport(), Qt::LeftButton, {}, h.center());
        EXPECT_FALSE(d->Dane.Rosnaco());
        EXPECT_EQ(d->Dane.Tekst(0, 1), QStringLiteral("Osobowy 31"));
        QTest::mouseClick(d->bOK, Qt::LeftButton);
    });
    w.exec();
    ASSERT_EQ(w.Dane.Wynik, 1);
    std::vector<std::int32_t> ids;
    for (const auto &r : w.Dane.Wybrane)
        ids.push_back(r.IdPojazdu);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{3, 4, 5})) << "Bus 21, Bus 22, Osobowy 31";
    EXPECT_EQ(w.Filtry[VehiclePicker::Marka]->currentText(), QStringLiteral("ive"))
            << "the filter text stays for the next showing";
}

TEST(VehiclePickerWindow, OneVehicleByDoubleClickAndCancel)
{
    TOWyborPojazdow2 w;
    w.Dane.pojazdy = [] {
        return fleet();
    };
    w.Dane.nazwaKategorii = [](std::int32_t) {
        return QString();
    };
    w.Dane.TrybWyboru = 'P';
    w.Dane.FiltrTP1 = 11;
    whenModalOpens<TOWyborPojazdow2>([](TOWyborPojazdow2 *d) {
        QTest::mouseDClick(d->Ekran->viewport(), Qt::LeftButton, {}, cellCentre(d, 1));
    });
    w.exec();
    EXPECT_EQ(w.Dane.Wynik, 4) << "the id of Bus 22, second by name";
    EXPECT_EQ(w.Dane.WybranaNazwa, QStringLiteral("Bus 22"));
    EXPECT_EQ(w.Dane.WybranySN, 1004);
    EXPECT_EQ(w.Dane.FiltrTP1, 0) << "reset whenever the window closes";

    whenModalOpens<TOWyborPojazdow2>(
            [](TOWyborPojazdow2 *d) { QTest::mouseClick(d->bAnuluj, Qt::LeftButton); });
    w.exec();
    EXPECT_EQ(w.Dane.Wynik, 0);
}
