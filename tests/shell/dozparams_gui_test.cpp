// The advanced-period dialogs: swatches and the preview on the edit, the result flags.
#include "shell/ui/DOZParams.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using velmo::kolorRGB;
using velmo::TColor;

namespace {
// The label's pixmap is converted to a fresh image on every call, so a reading shows what the
// label holds now and not an earlier repaint.
QRgb piksel(const QLabel *l, int x, int y)
{
    return l->pixmap().toImage().pixel(x, y);
}
} // namespace

TEST(DOZParams, SwatchesFollowTheColourDialogAndCancellingChangesNothing)
{
    TODOZParams d;
    d.KolorTla = kolorRGB(0, 128, 128);
    d.KolorTekstu = kolorRGB(255, 255, 255);
    d.show();
    EXPECT_EQ(d.Image1->size(), QSize(71, 21));
    EXPECT_EQ(piksel(d.Image1, 0, 0), qRgb(0, 0, 0)) << "black outline";
    // A 71 by 21 swatch has its last pixel at (70, 20), so these two corners check the outline and
    // (35, 10) checks the fill in the middle.
    EXPECT_EQ(piksel(d.Image1, 70, 20), qRgb(0, 0, 0));
    EXPECT_EQ(piksel(d.Image1, 35, 10), qRgb(0, 128, 128));
    EXPECT_EQ(d.Edit1->palette().color(QPalette::Base), QColor(0, 128, 128));

    std::optional<TColor> odpowiedz = kolorRGB(200, 10, 20);
    TColor start = -1;
    // The lambda holds odpowiedz by reference, so resetting it further down turns the same
    // callback into a cancelled dialog.
    d.WybierzKolor = [&](TColor s) {
        start = s;
        return odpowiedz;
    };
    d.Image2Click();
    EXPECT_EQ(start, kolorRGB(255, 255, 255)) << "preset to the swatch's colour";
    EXPECT_EQ(d.KolorTekstu, kolorRGB(200, 10, 20));
    EXPECT_EQ(piksel(d.Image2, 35, 10), qRgb(200, 10, 20));
    EXPECT_EQ(d.Edit1->palette().color(QPalette::Text), QColor(200, 10, 20));

    odpowiedz.reset();
    d.Image1Click();
    EXPECT_EQ(d.KolorTla, kolorRGB(0, 128, 128));
    EXPECT_EQ(piksel(d.Image1, 35, 10), qRgb(0, 128, 128));
    d.hide();
}

TEST(DOZParams, OnlyOkSetsTheResultAndShowingClearsIt)
{
    TODOZParams d;
    // Seeded with 1 so that the 0 read after exec() can only come from the dialog clearing it.
    d.Wynik = 1;
    // exec() blocks, so the closing has to be queued first; the zero timer fires once the dialog's
    // own event loop runs.
    QTimer::singleShot(0, &d, [&] { d.close(); });
    d.exec();
    EXPECT_EQ(d.Wynik, 0) << "the close box is a cancel";
    QTimer::singleShot(0, &d, [&] { d.Button1->click(); });
    d.exec();
    EXPECT_EQ(d.Wynik, 1);

    TOOkrZaawWyborWysw w;
    w.Wynik = 1;
    QTimer::singleShot(0, &w, [&] { w.Button2->click(); });
    w.exec();
    EXPECT_EQ(w.Wynik, 0);
    QTimer::singleShot(0, &w, [&] { w.Button1->click(); });
    w.exec();
    EXPECT_EQ(w.Wynik, 1);
    EXPECT_EQ(w.Button2->text(), QStringLiteral("Anuluj"));
}
