// "Przeliczanie danych" through its window: the year list, the picker refused with a queue from
// an earlier run, a run driven by the timer's handler, the check in the list window, and the
// window made by its command's factory.
#include "fleet/ui/PrzeliczanieDanych.h"
#include "fleet/ui/TestMemo2.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

// Holds the folder, the scripted dialogs and the picker counter across several windows, so a
// second utworz() acts like a program restart on the same files. The window is declared last and
// is therefore destroyed before the folder and dialogs it works with.
struct PrzeliczGuiOkno
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    std::unique_ptr<TOTechPrzeliczStyleJazdy> okno;
    int wyborow = 0;

    void utworz()
    {
        // The new window is fully constructed before the assignment destroys the old one, so
        // references to the old window or its controls are invalid afterwards. The fakes below are
        // set only after the constructor has run.
        okno = std::make_unique<TOTechPrzeliczStyleJazdy>(nullptr, dir.path());
        TPrzeliczanieDanychLogika &l = okno->Logika;
        // Vehicle 1 gets serial 501, the serial named in the server's answer below.
        l.SNPojazdu = [](std::int32_t id) {
            return 500 + id;
        };
        l.NazwaZSN = [](std::int32_t sn) {
            return QStringLiteral("Auto %1").arg(sn);
        };
        l.Serwer.Metadane = [](const QList<std::int32_t> &, TDateTime, TDateTime) {
            return QByteArray("WE1");
        };
        l.Serwer.PobierzZaufane = [](TDateTime, TDateTime, QByteArray &o) {
            // Serial 501, year 2025, month 3: the list window later shows this as "1. Auto 501"
            // with "2025-03" beneath it.
            o = "<TE>501;2025;3</TE>\r\n";
            return 0;
        };
        okno->WybierzPojazdy = [this](const std::vector<std::int32_t> &) {
            ++wyborow;
            return std::optional<std::vector<std::int32_t>>({1, 2, 3});
        };
        okno->NazwaPojazdu = [](std::int32_t id) {
            return QStringLiteral("Pojazd %1").arg(id);
        };
        // With this off, Button4Click returns and the test can go on to read the list window.
        okno->PokazModalnie = false;
    }
};

} // namespace

TEST(PrzeliczanieDanychGui, RunThroughTheWindowAndRestart)
{
    PrzeliczGuiOkno s;
    s.utworz();
    TOTechPrzeliczStyleJazdy &w = *s.okno;
    const int rok = QDate::currentDate().year();
    EXPECT_EQ(w.cbRok->itemText(w.cbRok->count() - 1), QString::number(rok));
    // The preset period is the previous month, so in January the selected year is last year, while
    // the list still ends with the current one. The month index counts from 0: March is 2.
    const QDate poprzedni = QDate::currentDate().addMonths(-1);
    EXPECT_EQ(w.cbRok->currentText(), QString::number(poprzedni.year()));
    EXPECT_EQ(w.cbMiesOd->currentIndex(), poprzedni.month() - 1);

    w.ePojazdClick();
    EXPECT_EQ(w.ePojazd->text(), "Wybrano: 3");
    w.cbMeta->setChecked(true);
    // Two items are taken per timer tick, so the single tick below leaves 1 of the 3.
    w.eIlosc->setText(QStringLiteral("2"));
    // Starting only fills the queue and switches the timer on; the test calls the timer's handler
    // itself, without an event loop.
    w.Button1Click();
    EXPECT_TRUE(w.Timer1.isActive());
    EXPECT_EQ(w.lKolejka->count(), 3);
    EXPECT_EQ(w.Button1->text(), "...");

    // the program ends in the middle of the run
    w.Timer1Timer();
    EXPECT_EQ(w.lKolejka->count(), 1);
    EXPECT_TRUE(w.Memo1->toPlainText().contains(QStringLiteral("Pozostało: 1")));
    s.utworz();
    TOTechPrzeliczStyleJazdy &w2 = *s.okno;
    EXPECT_EQ(w2.lKolejka->count(), 1);
    EXPECT_TRUE(w2.cbMeta->isChecked());
    w2.ePojazdClick();
    // The counter lives in the fixture, so the 1 comes from the first window and shows that the
    // second never opened the picker.
    EXPECT_EQ(s.wyborow, 1) << "the picker stays shut while a queue waits";
    EXPECT_EQ(s.ui->messages().last(),
              "Kolejka nie jest pusta. Proszę najpierw ukończyć poprzednie zadanie.");
    // Starting again continues with the one item left over, without a new choice of vehicles.
    // After two ticks the run has ended and the queue file is gone.
    w2.Button1Click();
    w2.Timer1Timer();
    w2.Timer1Timer();
    EXPECT_FALSE(w2.Timer1.isActive());
    EXPECT_EQ(w2.Memo1->toPlainText().split('\n').last(), "Koniec");
    EXPECT_FALSE(s.dir.exists("przeliczkolejka.txt"));
    EXPECT_EQ(w2.Button1->text(), "Start");

    w2.Button4Click();
    TOTestMemo2 *lista = w2.ListaOkno();
    EXPECT_EQ(lista->windowTitle(), "Lista");
    EXPECT_EQ(lista->Linie(), (QStringList{"1. Auto 501", "     2025-03"}));
}

TEST(PrzeliczanieDanychGui, MadeByTheCommandsFactory)
{
    TempProgramFolder dir;
    // Registration must come first, because the window is then looked up by its class name alone.
    velmo::registerRecalculationToolWindow();
    ASSERT_TRUE(velmo::commandWindowRegistered(QStringLiteral("TOTechPrzeliczStyleJazdy")));
    std::unique_ptr<QWidget> w(
            velmo::createCommandWindow(QStringLiteral("TOTechPrzeliczStyleJazdy"), nullptr));
    // Stops the test if the factory returns null, as the next line dereferences the pointer.
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Przeliczanie danych");
}
