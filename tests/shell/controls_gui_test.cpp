// The shared controls and small dialogs offscreen: date and time fields, the calendar and its
// period templates, the text prompts, the pickers and the feature switch window.
#include "core/DateTime.h"
#include "shell/WhenModal.h"
#include "shell/WprowadzDateCzas.h"
#include "shell/ui/Kalendarz.h"
#include "shell/ui/ParametryFunkcjonalnosci.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborZListy.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using velmo::test::TempProgramFolder;
using velmo::test::whenModalOpens;

namespace {

TDateTime date(int y, int m, int d)
{
    TDateTime v = 0;
    velmo::tryEncodeDate(y, m, d, v);
    return v;
}

// A window with a period: two dates, two times, linked the way report windows link them, and a
// focus target to leave the fields for.
struct Period
{
    Period()
    {
        od = new TWprowadzDate(&window);
        odT = new TWprowadzCzas(&window);
        do_ = new TWprowadzDate(&window);
        doT = new TWprowadzCzas(&window);
        other = new QLineEdit(&window);
        od->move(0, 0);
        odT->move(100, 0);
        do_->move(0, 30);
        doT->move(100, 30);
        other->move(0, 60);
        TWprowadzDate::PowiazOkres(od, odT, do_, doT);
        window.resize(300, 100);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void leave(QWidget *field)
    {
        field->setFocus();
        QApplication::processEvents();
        other->setFocus();
        QApplication::processEvents();
    }
    QWidget window;
    TWprowadzDate *od, *do_;
    TWprowadzCzas *odT, *doT;
    QLineEdit *other;
};

} // namespace

TEST(DateField, EmptyAndZeroReadAsNone)
{
    TWprowadzDate d;
    EXPECT_EQ(d.PobierzDate(), -1);
    EXPECT_EQ(d.Tekst(), QStringLiteral("  -  -  "));
    d.UstawDate(date(2024, 5, 6));
    EXPECT_EQ(d.Tekst(), QStringLiteral("24-05-06"));
    d.UstawDate(-1);
    EXPECT_EQ(d.Tekst(), QStringLiteral("  -  -  "));
    d.UstawDate(0);
    EXPECT_EQ(d.PobierzDate(), -1);
    d.UstawDateTekst(QStringLiteral("2024-05-06"));
    EXPECT_EQ(d.Tekst(), QStringLiteral("24-05-06"));
    d.UstawDateTekst(QStringLiteral("24-05-06"));
    EXPECT_EQ(d.PobierzDateTekst(), QStringLiteral("24-05-06"));
    EXPECT_EQ(d.PobierzDate(), date(2024, 5, 6));
}

TEST(DateField, LeavingRepairsTheDateAndFiresOnExitOnce)
{
    Period p;
    QSignalSpy clicks(p.od, &TWprowadzDate::OnClick);
    QSignalSpy exits(p.od, &TWprowadzDate::OnExit);
    p.od->edit()->setFocus();
    p.od->edit()->selectAll();
    QTest::keyClicks(p.od->edit(), QStringLiteral("240431"));
    EXPECT_GE(clicks.count(), 1);
    p.other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(p.od->Tekst(), QStringLiteral("24-04-01"));
    EXPECT_EQ(p.od->wartosc(), date(2024, 4, 1));
    EXPECT_EQ(exits.count(), 1);
    p.leave(p.od->edit()); // nothing changed since: no second OnExit
    EXPECT_EQ(exits.count(), 1);
}

TEST(DateField, APeriodTemplateFillsBothDatesAndTimes)
{
    Period p;
    p.od->teraz = [] {
        return date(2025, 1, 10) + 0.5;
    };
    QSignalSpy exits(p.od, &TWprowadzDate::OnExit);
    p.od->przygotujKalendarz = [](TOKalendarz &k) {
        EXPECT_TRUE(k.cbSzablonT->isVisibleTo(&k)); // a period: templates instead of "Dziś"
        EXPECT_FALSE(k.Button3->isVisibleTo(&k));
        k.dzis = [] {
            return velmo::CalendarDay{2025, 1, 10};
        };
        k.show();
        k.cbSzablonT->setCurrentIndex(13); // "Zakończony miesiąc"
        Q_EMIT k.cbSzablonT->activated(13);
    };
    p.od->PokazKalendarz();
    EXPECT_EQ(p.od->PobierzDate(), date(2024, 12, 1));
    EXPECT_EQ(p.do_->PobierzDate(), date(2024, 12, 31));
    EXPECT_EQ(p.odT->Tekst(), QStringLiteral("00:00"));
    EXPECT_EQ(p.doT->Tekst(), QStringLiteral("23:59"));
    EXPECT_EQ(exits.count(), 1); // a use of the calendar always ends with OnExit
}

TEST(DateField, TodayOfTheCalendarSetsTheLinkedTime)
{
    TWprowadzDate d;
    TWprowadzCzas t;
    d.CzasPowiazany = &t;
    d.teraz = [] {
        return date(2024, 5, 15) + 14.5 / 24;
    };
    d.przygotujKalendarz = [](TOKalendarz &k) {
        EXPECT_TRUE(k.Button3->isVisibleTo(&k));
        k.dzis = [] {
            return velmo::CalendarDay{2024, 5, 15};
        };
        k.show();
        QTest::mouseClick(k.Button3, Qt::LeftButton);
        EXPECT_TRUE(k.WybranoDzis);
    };
    d.PokazKalendarz();
    EXPECT_EQ(d.Tekst(), QStringLiteral("24-05-15"));
    EXPECT_EQ(t.Tekst(), QStringLiteral("14:30")); // not a start date: the present time
    d.RodzajDaty = 'p';
    d.PokazKalendarz();
    EXPECT_EQ(t.Tekst(), QStringLiteral("00:00"));

    // cancelled: the text stays, OnExit still fires
    QSignalSpy exits(&d, &TWprowadzDate::OnExit);
    d.UstawDate(date(2023, 1, 2));
    d.przygotujKalendarz = [](TOKalendarz &k) {
        k.show();
        QTest::mouseClick(k.bMiesiacPlus, Qt::LeftButton);
        QTest::mouseClick(k.Button2, Qt::LeftButton);
    };
    d.PokazKalendarz();
    EXPECT_EQ(d.Tekst(), QStringLiteral("23-01-02"));
    EXPECT_EQ(exits.count(), 1);
}

TEST(TimeField, NormalFormOnLeavingAndTheEvents)
{
    Period p;
    EXPECT_EQ(p.odT->PobierzCzas(), -1);
    EXPECT_EQ(p.odT->Tekst(), QStringLiteral("  :  "));
    const struct
    {
        const char *typed;
        const char *left;
    } cases[] = {{"0705", "07:05"}, {"1075", "11:15"}, {"2400", "23:59"}, {"5", "05:00"}};
    for (const auto &c : cases) {
        p.odT->edit()->setFocus();
        p.odT->edit()->clear();
        p.odT->edit()->home(false);
        QTest::keyClicks(p.odT->edit(), QString::fromLatin1(c.typed));
        p.other->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(p.odT->Tekst(), QString::fromLatin1(c.left)) << c.typed;
    }
    p.odT->UstawCzasTekst(QStringLiteral("7:05"));
    EXPECT_EQ(p.odT->Tekst(), QStringLiteral("00:05"));
    p.odT->UstawCzas(86399.0 / 86400.0);
    EXPECT_EQ(p.odT->Tekst(), QStringLiteral("23:59"));
    EXPECT_EQ(p.odT->PobierzCzasTekst(), QStringLiteral("23:59"));
    EXPECT_DOUBLE_EQ(p.odT->PobierzCzas(), 1439.0 / 1440);

    QSignalSpy clicks(p.odT, &TWprowadzCzas::OnClick);
    QSignalSpy exits(p.odT, &TWprowadzCzas::OnExit);
    p.odT->UstawCzasTekst(QStringLiteral("08:00"));
    EXPECT_EQ(clicks.count(), 1);
    p.leave(p.odT->edit());
    EXPECT_EQ(exits.count(), 1);
    p.leave(p.odT->edit());
    EXPECT_EQ(exits.count(), 1);
    p.odT->UstawCzas(-1);
    EXPECT_EQ(p.odT->PobierzCzasTekst(), QStringLiteral("  :  "));
}

TEST(CalendarWindow, CancelReturnsTheInitialTextsAndAClickPicksADay)
{
    TOKalendarz k;
    k.dzis = [] {
        return velmo::CalendarDay{2024, 5, 15};
    };
    k.WyczyscDaty();
    k.DataKrotka = QStringLiteral("24-05-30");
    whenModalOpens<TOKalendarz>([](TOKalendarz *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Maj 2024"));
        QTest::mouseClick(w->bMiesiacMinus, Qt::LeftButton);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Kwiecień 2024"));
        QTest::mouseClick(w->Button2, Qt::LeftButton);
    });
    k.exec();
    EXPECT_FALSE(k.Zatwierdzono);
    EXPECT_EQ(k.DataKrotka, QStringLiteral("24-05-30"));
    EXPECT_TRUE(k.DataPelna.isEmpty());

    whenModalOpens<TOKalendarz>([](TOKalendarz *w) {
        // row 2, column 1 of May 2024: Monday 6 May
        QTest::mouseDClick(w->ImDni, Qt::LeftButton, {}, QPoint(10, 48));
    });
    k.exec();
    EXPECT_TRUE(k.Zatwierdzono);
    EXPECT_EQ(k.DataPelna, QStringLiteral("2024-05-06"));
    EXPECT_EQ(k.DataKrotkaBezKresek, QStringLiteral("240506"));
}

TEST(TextPrompt, TheEnterThatOpenedItIsIgnored)
{
    TOWprowadzTekst w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.Wynik, 0);
    EXPECT_EQ(w.bOk->text(), QStringLiteral("OK"));
    QTest::keyRelease(w.Edit1, Qt::Key_Return); // the release of the caller's Enter
    EXPECT_TRUE(w.isVisible());
    QTest::keyClicks(w.Edit1, QStringLiteral("Trasa 7"));
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.Wynik, 1);
    w.show();
    EXPECT_EQ(w.Wynik, 0);
    QTest::keyClick(w.Edit1, Qt::Key_A); // the first release is a letter
    QTest::keyClick(w.Edit1, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.Wynik, 0);

    TOQarn_WprowadzTekst q;
    q.show();
    QTest::keyClicks(q.edbNowyObszar, QStringLiteral("Orka"));
    QTest::keyClick(q.edbNowyObszar, Qt::Key_Return);
    EXPECT_EQ(q.Wynik, 1);
}

TEST(ListPickerWindow, TypingSelectsAndOkConfirmsOnlyASelection)
{
    TOWyborZListy w;
    w.ListBox1->addItems(
            {QStringLiteral("Kraków"), QStringLiteral("Nowy Sącz"), QStringLiteral("sączek")});
    whenModalOpens<TOWyborZListy>([](TOWyborZListy *d) {
        QTest::mouseClick(d->bOK, Qt::LeftButton); // nothing selected yet: stays open
        EXPECT_TRUE(d->isVisible());
        d->Edit1->setText(QStringLiteral("SĄCZ")); // typed: each change selects
        EXPECT_EQ(d->ListBox1->currentRow(), 1);
        QTest::keyClicks(d->Edit1, QStringLiteral("xyz")); // no match: the selection stays
        EXPECT_EQ(d->ListBox1->currentRow(), 1);
        QTest::keyClick(d->Edit1, Qt::Key_Return);
    });
    w.exec();
    EXPECT_EQ(w.Wynik, 1);
    EXPECT_EQ(w.ListBox1->currentItem()->text(), QStringLiteral("Nowy Sącz"));
}

TEST(MultiPickerWindow, DraggingAndTheButtonsMarkItems)
{
    TOWyborZListyMulti w;
    w.Wyczysc();
    w.DodajPozycje(QStringLiteral("B"), QStringLiteral("1"), false);
    w.DodajPozycje(QStringLiteral("A"), QStringLiteral("2"), false);
    w.DodajPozycje(QStringLiteral("C"), QStringLiteral("3"), false);
    w.PokazListe();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const int h = w.Ekran->rowHeight();
    QTest::mousePress(w.Ekran, Qt::LeftButton, {}, QPoint(5, h / 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 2 * h + h / 2),
                     w.Ekran->mapToGlobal(QPointF(5, 2 * h + h / 2)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.Ekran, &move);
    QTest::mouseRelease(w.Ekran, Qt::LeftButton, {}, QPoint(5, 2 * h + h / 2));
    EXPECT_EQ(w.Dane.Znaczniki, QStringList({"x", "x", "z"}));
    QTest::keyClick(w.Ekran, Qt::Key_Space); // the current row: C
    EXPECT_EQ(w.Dane.Znaczniki, QStringList({"x", "x", "x"}));
    QTest::mouseClick(w.bZaznacz, Qt::LeftButton);
    EXPECT_EQ(w.Dane.Znaczniki, QStringList({"z", "z", "z"}));
    QTest::mouseClick(w.bOK, Qt::LeftButton);
    EXPECT_EQ(w.Wynik, 1);
}

TEST(FeatureSwitchWindow, OkKeepsTheAdvancedOptionsAndCancelRestoresTheFile)
{
    TempProgramFolder dir;
    QDir().mkpath(dir.file(QStringLiteral("BazyXML/demo")));
    TOParametryFunkcjonalnosci w;
    w.Funkcje.katalogBaz = [&dir] {
        return dir.file(QStringLiteral("BazyXML/demo/"));
    };
    w.Funkcje.poLogowaniu = [] {
        return true;
    };
    w.Funkcje.zestawLogowania = [] {
        return velmo::FeatureSwitches::Zestaw{-1, -1, -1, -1};
    };
    w.Wczytaj();
    int refreshed = 0;
    TOParametryFunkcjonalnosci::setRefreshHook([&refreshed] { ++refreshed; });
    whenModalOpens<TOParametryFunkcjonalnosci>([](TOParametryFunkcjonalnosci *d) {
        EXPECT_FALSE(d->OK());
        for (int i = 0; i < d->clbZaaw->count(); ++i)
            d->clbZaaw->item(i)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    });
    w.exec();
    EXPECT_TRUE(w.OK());
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(w.CzyFunkcjaAktywna(81));
    EXPECT_FALSE(w.CzyFunkcjaAktywna(82));
    EXPECT_TRUE(dir.read(QStringLiteral("BazyXML/demo/ParamsFunc.cfg"))
                        .contains("ZaawAdrSerw = \"NIE\""));

    whenModalOpens<TOParametryFunkcjonalnosci>([](TOParametryFunkcjonalnosci *d) {
        // "Odznacz wszystko" of the report list, then "Anuluj"
        for (QPushButton *b : d->findChildren<QPushButton *>()) {
            if (b->text() == QStringLiteral("Odznacz wszystko")
                && b->geometry().center().x() > d->clbRaporty->geometry().left()
                && b->geometry().center().x() < d->clbRaporty->geometry().right()) {
                QTest::mouseClick(b, Qt::LeftButton);
                break;
            }
        }
        EXPECT_EQ(d->clbRaporty->item(0)->checkState(), Qt::Unchecked);
        QTest::mouseClick(d->Button2, Qt::LeftButton);
    });
    w.exec();
    EXPECT_TRUE(w.CzyFunkcjaAktywna(13));
    TOParametryFunkcjonalnosci::setRefreshHook({});
}
