// "Definicja okresów zaawansowanych": painting with the mouse, the buttons and the display
// chooser through the window.
#include "reporting/ui/vehicleoperation/DefOkresZaaw.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

// Drives the window of advanced periods with synthetic mouse events, button clicks and scripted
// dialog answers, and compares the result with zokresy.cfg. Here mysz aims at the centre of a grid
// cell and sends the event synchronously; a release reports no held button, as Qt does for a real
// one. The configuration file is written before the window is created, since its periods are
// loaded from there. Painting and edits stay in the window until OK writes them, and cancelling
// goes back to the file.
void mysz(QWidget *w, QEvent::Type typ, int kolumna, int wiersz)
{
    const QPointF p = TSiatkaGodzinOkresow::SrodekKomorki(kolumna, wiersz);
    const Qt::MouseButtons przyciski
            = typ == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(typ, p, w->mapToGlobal(p), Qt::LeftButton, przyciski, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(AdvancedPeriodsWindow, ADragPaintsARectangleThatOkSaves)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    dir.write(QStringLiteral("zokresy.cfg"), "A;255;0;;\r\nB;65280;0;160;167;;\r\n");
    TODefOkresZaaw okno;
    okno.show();
    ASSERT_EQ(okno.eOkresy->count(), 2);
    // The painting goes to the current period, so A has to be selected before the press.
    okno.eOkresy->setCurrentRow(0);
    // Monday 08:00 to Friday 15:00, released over the header row (outside the day cells)
    mysz(okno.dgT1, QEvent::MouseButtonPress, 1, 9);
    mysz(okno.dgT1, QEvent::MouseMove, 1, 9);
    mysz(okno.dgT1, QEvent::MouseMove, 5, 16);
    // Leaving the day cells keeps the last valid corner. If this position counted, the rectangle
    // would no longer end on Friday at 15:00.
    mysz(okno.dgT1, QEvent::MouseMove, 4, 0);
    mysz(okno.dgT1, QEvent::MouseButtonRelease, 4, 0);
    // the painted cells show the period's colour on the grid
    const QImage obraz = okno.dgT1->grab().toImage();
    // Wednesday 11:00 lies inside the rectangle, while column 6, Saturday, is outside and stays
    // white. The colour 255 comes out as pure red because red is the lowest byte of a TColor.
    const QPoint w = TSiatkaGodzinOkresow::SrodekKomorki(3, 12);
    EXPECT_EQ(obraz.pixelColor(w), QColor(255, 0, 0));
    EXPECT_EQ(obraz.pixelColor(TSiatkaGodzinOkresow::SrodekKomorki(6, 12)), QColor(Qt::white));
    okno.Button3->click();
    EXPECT_FALSE(okno.isVisible());
    // Hours are numbered through the week as day * 24 + hour and saved as first and last of each
    // run. Monday gives 8 to 15, Tuesday 24 + 8 = 32 to 39, and Friday 96 + 8 = 104 to 111. Period
    // B keeps its range.
    EXPECT_EQ(dir.read(QStringLiteral("zokresy.cfg")),
              QByteArray("A;255;0;8;15;32;39;56;63;80;87;104;111;;\r\nB;65280;0;160;167;;\r\n"));
}

TEST(AdvancedPeriodsWindow, ButtonsAndTheChooserGoThroughTheirDialogs)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    dir.write(QStringLiteral("zokresy.cfg"), "A;255;0;0;3;;\r\n");
    TODefOkresZaaw okno;
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Definicja okresów zaawansowanych"));
    // "Dodaj" opens the parameters teal on white; its answer appends a period
    velmo::TColor podanyKolor = 0, podanyTekst = 0;
    // The colours are passed by reference: on entry they hold the proposed values, so they are
    // recorded before the answer overwrites one of them.
    okno.PytajParametry = [&](QString &nazwa, velmo::TColor &k, velmo::TColor &t) {
        podanyKolor = k;
        podanyTekst = t;
        nazwa = QStringLiteral("Noc");
        k = 1234;
        return true;
    };
    okno.Button1->click();
    EXPECT_EQ(podanyKolor, velmo::kolorRGB(0, 128, 128));
    EXPECT_EQ(podanyTekst, velmo::kKolorBialy);
    ASSERT_EQ(okno.eOkresy->count(), 2);
    // The new period becomes the current one, which is why the double-click below edits row 1.
    EXPECT_EQ(okno.eOkresy->currentRow(), 1);
    EXPECT_EQ(okno.Logika.Okresy[1].Kolor, 1234);
    // the double-click edits the current one
    okno.PytajParametry = [&](QString &nazwa, velmo::TColor &, velmo::TColor &) {
        nazwa = QStringLiteral("Noc zimowa");
        return true;
    };
    okno.eOkresyDblClick();
    EXPECT_EQ(okno.eOkresy->item(1)->text(), QStringLiteral("Noc zimowa"));
    // the chooser: a cancel shows every period
    okno.PytajWyswietlane = [](const QStringList &, const QStringList &) {
        return std::optional<QStringList>(QStringList{QStringLiteral("A")});
    };
    okno.WybierzWyswietlane();
    EXPECT_FALSE(okno.Logika.OkresWyswietlany(QStringLiteral("Noc zimowa")));
    QStringList pokazaneZaznaczone;
    okno.PytajWyswietlane = [&](const QStringList &, const QStringList &z) {
        pokazaneZaznaczone = z;
        return std::optional<QStringList>();
    };
    okno.WybierzWyswietlane();
    EXPECT_EQ(pokazaneZaznaczone, QStringList{QStringLiteral("A")});
    EXPECT_TRUE(okno.Logika.OkresWyswietlany(QStringLiteral("Noc zimowa")));
    // "Anuluj" forgets the added period: the file holds one
    okno.Button4->click();
    EXPECT_EQ(okno.eOkresy->count(), 1);
    EXPECT_EQ(dir.read(QStringLiteral("zokresy.cfg")), QByteArray("A;255;0;0;3;;\r\n"));
}
