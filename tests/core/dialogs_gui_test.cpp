// The small shared dialogs, the drawn menus and the gradient panels, offscreen.
#include "core/Oglowny.h"
#include "core/PomoceVL.h"
#include "core/StartupSequence.h"
#include "core/ui/DrawnMenuStyle.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/KomunikatCzasowy.h"
#include "core/ui/LoginHaslo.h"
#include "core/ui/PasekPostepu.h"
#include "core/ui/PotwPPI.h"
#include "core/ui/QtUiServices.h"
#include "core/ui/RoboczeKontrolki.h"
#include "shell/WhenModal.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using velmo::test::TempProgramFolder;

namespace {

using velmo::test::whenModalOpens;

} // namespace

TEST(PinPrompt, EnterConfirmsAndEscapeDoesNot)
{
    TOPotwPPI p;
    p.Edit1->setText(QStringLiteral("9999"));
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    EXPECT_EQ(p.Edit1->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(p.Edit1->hasFocus());
    QTest::keyClicks(p.Edit1,
                     QStringLiteral("0123")); // replaces the old content, selected on showing
    EXPECT_EQ(p.Edit1->text(), QStringLiteral("0123"));
    EXPECT_FALSE(p.Potwierdzono);
    QTest::keyClick(p.Edit1, Qt::Key_Return);
    EXPECT_TRUE(p.Potwierdzono);
    EXPECT_FALSE(p.isVisible());

    // shown again: unconfirmed at first; Escape after digits leaves it unconfirmed
    p.show();
    EXPECT_FALSE(p.Potwierdzono);
    QTest::keyClicks(p.Edit1, QStringLiteral("55"));
    QTest::keyClick(p.Edit1, Qt::Key_Escape);
    EXPECT_FALSE(p.isVisible());
    EXPECT_FALSE(p.Potwierdzono);
}

TEST(PinPrompt, TheServiceAsksWithIt)
{
    velmo::QtUiServices ui;
    whenModalOpens<TOPotwPPI>([](TOPotwPPI *p) {
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Podaj PIN"));
        QTest::keyClicks(p->Edit1, QStringLiteral("0123"));
        QTest::keyClick(p->Edit1, Qt::Key_Enter);
    });
    EXPECT_EQ(ui.askPin(), std::optional<QString>(QStringLiteral("0123")));
    whenModalOpens<TOPotwPPI>([](TOPotwPPI *p) {
        QTest::keyClicks(p->Edit1, QStringLiteral("1"));
        QTest::keyClick(p->Edit1, Qt::Key_Escape);
    });
    EXPECT_EQ(ui.askPin(), std::nullopt);
}

TEST(LoginDialog, PasswordMaskedAndEnterClosesOnlyWhenBothAreFilled)
{
    TOLoginHaslo d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Logowanie"));
    EXPECT_EQ(d.Edit2->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.Edit1->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(d.Edit1->hasFocus());
    // Enter in the password with an empty login does nothing
    QTest::keyClicks(d.Edit2, QStringLiteral("tajne"));
    QTest::keyClick(d.Edit2, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    // Enter in the login moves to the password
    d.Edit1->setFocus();
    QTest::keyClicks(d.Edit1, QStringLiteral("jan"));
    QTest::keyClick(d.Edit1, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.Edit2->hasFocus());
    QTest::keyClick(d.Edit2, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);

    velmo::QtUiServices ui;
    whenModalOpens<TOLoginHaslo>([](TOLoginHaslo *w) {
        EXPECT_EQ(w->Edit1->text(), QStringLiteral("anna"));
        QTest::keyClicks(w->Edit2, QStringLiteral("xyz"));
        w->close(); // the border button: whatever was typed
    });
    const auto a = ui.askLogin(QStringLiteral("anna"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->login, QStringLiteral("anna"));
    EXPECT_EQ(a->password, QStringLiteral("xyz"));
}

TEST(TimedMessage, FilledByTheModuleAndClosedAfterItsSeconds)
{
    TempProgramFolder dir;
    TOPomoceVL module;
    TOKomunikatCzasowy w;
    EXPECT_EQ(w.size(), QSize(414, 127));
    module.PokazKomunikatCzasowy(QStringLiteral("Błąd łączności XML"),
                                 QStringLiteral("Spróbuj ponownie"), velmo::kolorRGB(255, 0, 0), 3,
                                 QStringLiteral("Zamknij"));
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Błąd łączności XML"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("Spróbuj ponownie"));
    EXPECT_EQ(w.Button1->text(), QStringLiteral("Zamknij"));
    EXPECT_TRUE(w.Label1->styleSheet().contains(QStringLiteral("#ff0000")));
    for (QLabel *l : {w.Label1, w.Label2})
        EXPECT_LE(std::abs(l->x() - (w.width() - l->width()) / 2), 0);
    EXPECT_TRUE(w.Timer1.isActive());
    EXPECT_EQ(w.Timer1.interval(), 1000);
    // s = 3: it closes on the fourth tick
    for (int tick = 1; tick <= 3; ++tick) {
        w.Timer1Timer();
        EXPECT_TRUE(w.isVisible()) << tick;
    }
    w.Timer1Timer();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Timer1.isActive());

    // the button closes at once and stops the countdown
    module.PokazKomunikatCzasowy(QStringLiteral("a"), QStringLiteral("b"), 0, 10,
                                 QStringLiteral("OK"));
    ASSERT_TRUE(w.isVisible());
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Timer1.isActive());
}

TEST(ProgressWindow, EndlessBarMainWindowAndTheDelayedClose)
{
    velmo::StartupSequence seq;
    seq.setFactory("TOOGlowneVL", [] { return std::make_unique<QWidget>(); });
    seq.setFactory("TOPasekPostepu", [] { return std::make_unique<TOPasekPostepu>(); });
    seq.createAll();
    auto *main = qobject_cast<QWidget *>(seq.objectAt(velmo::StartupSequence::kMainWindow));
    ASSERT_TRUE(main && OPasekPostepu);
    TOPasekPostepu &p = *OPasekPostepu;
    EXPECT_EQ(p.size(), QSize(442, 60));
    EXPECT_TRUE(p.DoZamkniecia);

    p.Pokaz(QString(), 0, QStringLiteral("Decoding..."));
    EXPECT_TRUE(p.isVisible());
    EXPECT_FALSE(main->isEnabled());
    EXPECT_EQ(p.Label1->text(), QStringLiteral("processing..."));
    EXPECT_EQ(p.Label2->text(), QStringLiteral("Decoding..."));
    EXPECT_TRUE(p.Nieokreslony);
    EXPECT_EQ(p.pb1->maximum(), 20);
    EXPECT_FALSE(p.DoZamkniecia);
    // the ticks are driven by hand below; a late real tick inside a repaint would add one more
    p.Timer1.stop();
    bool wandered = false;
    int last = p.pb1->value();
    for (int i = 0; i < 200; ++i) {
        p.Timer1Timer();
        EXPECT_LE(p.pb1->value(), 20);
        if (p.pb1->value() < last) {
            wandered = true;
            EXPECT_LE(p.pb1->value(), 9);
        }
        last = p.pb1->value();
    }
    EXPECT_TRUE(wandered);

    p.Pokaz(QStringLiteral("Odczyt cache"), 5);
    EXPECT_EQ(p.Label1->text(), QStringLiteral("Odczyt cache"));
    EXPECT_FALSE(p.Nieokreslony);
    EXPECT_EQ(p.pb1->maximum(), 5);
    p.Krok(2);
    p.Timer1Timer(); // a counted bar does not move by itself
    EXPECT_EQ(p.pb1->value(), 2);
    p.Krok(10);
    EXPECT_EQ(p.pb1->value(), 5);

    p.Przerwano = false;
    QTest::keyClick(&p, Qt::Key_Escape);
    EXPECT_TRUE(p.Przerwano);

    p.Ukryj();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(p.DoZamkniecia);
    EXPECT_TRUE(p.isVisible()); // until the closing timer's next tick
    p.TiControlCloseTimer();
    EXPECT_FALSE(p.isVisible());
}

TEST(ProgressWindow, NothingInTheUnattendedMode)
{
    Toglowny g;
    g.TrybAutoRaporty = true;
    TOPasekPostepu p;
    p.Pokaz(QStringLiteral("x"), 3);
    p.Krok(1);
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(p.DoZamkniecia);
}

TEST(DrawnMenus, ItemsAre32PixelsHighOnTheMenuGradient)
{
    TOPomoceVL module;
    QMenu menu;
    QAction *first = menu.addAction(QStringLiteral("Raport przejazdów"));
    menu.addSeparator();
    QAction *checked = menu.addAction(QStringLiteral("Pokaż mapę"));
    checked->setCheckable(true);
    checked->setChecked(true);
    QMenu *sub = menu.addMenu(QStringLiteral("Eksport"));
    sub->addAction(QStringLiteral("CSV"));
    velmo::useDrawnMenus(&menu);
    EXPECT_EQ(sub->style(), velmo::DrawnMenuStyle::shared());
    menu.ensurePolished();
    menu.adjustSize();
    EXPECT_EQ(menu.actionGeometry(first).height(), 32);
    EXPECT_EQ(menu.actionGeometry(checked).height(), 32);
    EXPECT_LT(menu.actionGeometry(menu.actions()[1]).height(),
              32); // the separator keeps its height

    EXPECT_FALSE(module.MenuNiedawnoAktywne(1000));
    menu.setActiveAction(first);
    const QImage img = menu.grab().toImage();
    const QRect r1 = menu.actionGeometry(first);
    const QRect r2 = menu.actionGeometry(checked);
    // the selected item: a gray frame and the diagonal gradient inside
    EXPECT_EQ(img.pixelColor(r1.left(), r1.center().y()), QColor(128, 128, 128));
    EXPECT_TRUE(module.MenuNiedawnoAktywne(1000));
    // an item that is not selected starts with the first menu colour at its left edge
    EXPECT_EQ(img.pixelColor(r2.left(), r2.center().y()), velmo::toQColor(PomoceVL::KolorMenuA));
    // a checked one is framed in black 2 pixels inside
    EXPECT_EQ(img.pixelColor(r2.left() + 2, r2.center().y()), QColor(Qt::black));
}

TEST(GradientPanels, FormColoursAndRowLayout)
{
    QWidget form;
    auto *a = new velmo::GradientPanel(&form);
    auto *b = new velmo::GradientPanel(a);
    a->setColours(0, 0);
    b->setColours(0, 0);
    Robocze::UstawGradientyFormy(&form);
    for (auto *p : {a, b}) {
        EXPECT_EQ(p->beginColour(), velmo::kolorRGB(255, 251, 245));
        EXPECT_EQ(p->endColour(), velmo::kolorRGB(209, 228, 248));
    }
    a->resize(20, 10);
    const QImage img = a->grab().toImage();
    EXPECT_EQ(img.pixelColor(5, 0), QColor(255, 251, 245));

    auto *x = new QPushButton(&form);
    auto *y = new QPushButton(&form);
    auto *z = new QPushButton(&form);
    x->resize(50, 20);
    y->resize(60, 20);
    z->resize(70, 20);
    z->hide();
    z->move(3, 0);
    Robocze::UlozKontrolkiOdPrawej(x, y, z, nullptr, 400);
    EXPECT_EQ(z->x(), 3);
    EXPECT_EQ(y->x(), 400);
    EXPECT_EQ(x->x(), 345);
}
