// The identifier field and the card reader dialog typed into with QTest as a USB reader types, and
// the programming window's counter and buttons around a watch.
#include "fleet/ui/OdczytKartUniqueUSB.h"
#include "fleet/ui/PoleIdentyfikatora.h"
#include "fleet/ui/ProgramowaniePastylek.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with the identifier field and another field, so that the focus can leave and return.
struct IdgOkno
{
    // Declared first because the two fields below take it as parent in their initialisers. It also
    // deletes them when it goes, so the raw pointers need no delete.
    QWidget okno;
    TOPoleIdentyfikatora *pole = new TOPoleIdentyfikatora(&okno);
    QLineEdit *inne = new QLineEdit(&okno);
    IdgOkno()
    {
        auto *lay = new QVBoxLayout(&okno);
        lay->addWidget(pole);
        lay->addWidget(inne);
        okno.show();
        // Keyboard focus needs an active window. The result of the wait is ignored here, and the
        // first test asserts the focus itself.
        QApplication::setActiveWindow(&okno);
        (void)QTest::qWaitForWindowActive(&okno);
    }
    // Enters the field afresh. The focus goes to the other field first because setFocus on a
    // widget that already has it brings no new focus event, and entering is what arms the clearing
    // on the first digit.
    void wejdz()
    {
        inne->setFocus();
        pole->setFocus();
        QApplication::processEvents();
    }
};

TEST(PoleIdentyfikatoraGui, AReaderBurstWithEnterBecomesTheIdentifier)
{
    IdgOkno o;
    // Old content is put in before entering, so the first digit of the burst has something to
    // empty.
    o.pole->setText(QStringLiteral("555"));
    o.wejdz();
    ASSERT_TRUE(o.pole->hasFocus());
    QSignalSpy spy(o.pole, &TOPoleIdentyfikatora::kartaOdczytana);
    QTest::keyClicks(o.pole, QStringLiteral("1234567890"));
    EXPECT_EQ(o.pole->text(), QStringLiteral("1234567890")) << "the first digit emptied 555";
    QTest::keyClick(o.pole, Qt::Key_Return);
    // Ten characters and Enter replace the card number by the identifier computed from three
    // bytes, the default. With four bytes the same number gives 20110.
    EXPECT_EQ(o.pole->text(), QStringLiteral("28551"));
    // The identifier is left selected, and the signal has come once for the whole burst.
    EXPECT_EQ(o.pole->selectedText(), QStringLiteral("28551"));
    ASSERT_EQ(spy.count(), 1);

    // nine characters and Enter stay as typed
    o.wejdz();
    QTest::keyClicks(o.pole, QStringLiteral("123456789"));
    // The keypad's Enter is a different key code from Return. Nine characters are no card number,
    // so the text stays and the signal count remains at 1.
    QTest::keyClick(o.pole, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(o.pole->text(), QStringLiteral("123456789"));
    EXPECT_EQ(spy.count(), 1);
}

TEST(PoleIdentyfikatoraGui, AnEleventhDigitStartsAgainButKeypadDigitsNeverClear)
{
    IdgOkno o;
    o.wejdz();
    QTest::keyClicks(o.pole, QStringLiteral("1234567890"));
    // The field holds ten characters here, so the digit empties it and starts a new number. The
    // tenth digit, typed at nine characters, did not.
    QTest::keyClick(o.pole, Qt::Key_7);
    EXPECT_EQ(o.pole->text(), QStringLiteral("7")) << "an 11th main-row digit";

    o.wejdz();
    // Entering armed the clearing, yet a keypad digit does not trigger it: "7" stays and "4" is
    // appended.
    QTest::keyClick(o.pole, Qt::Key_4, Qt::KeypadModifier);
    EXPECT_EQ(o.pole->text(), QStringLiteral("74")) << "a keypad digit on entering";
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(o.pole, Qt::Key_1, Qt::KeypadModifier);
    // "74" and ten ones make twelve characters, so the ten-character limit does not clear for
    // keypad digits either.
    EXPECT_EQ(o.pole->text(), QStringLiteral("741111111111")) << "past ten characters too";
    QTest::keyClick(o.pole, Qt::Key_Backspace);
    // Backspace leaves eleven characters and the letter makes twelve again. A letter is not a
    // digit, so neither clearing rule applies although the text is past nine characters.
    QTest::keyClick(o.pole, Qt::Key_A);
    EXPECT_EQ(o.pole->text(), QStringLiteral("74111111111a")) << "other keys as typed";
}

TEST(OdczytKartUniqueUSBGui, ShowingFocusesTheFieldAndEnterReadsWithTheChosenBytes)
{
    TOOdczytKartUniqueUSB d;
    // Constructing the dialog sets the global pointer to it.
    EXPECT_EQ(OOdczytKartUniqueUSB, &d);
    // A leftover value that showing has to overwrite with 0.
    d.Wynik = 99;
    d.show();
    QApplication::setActiveWindow(&d);
    // Asserted because the focus and the typed keys below depend on an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.Wynik, 0) << "showing resets the result";
    EXPECT_TRUE(d.eKod->hasFocus());
    QTest::keyClicks(d.eKod, QStringLiteral("1234567890"));
    QTest::keyClick(d.eKod, Qt::Key_Return);
    EXPECT_EQ(d.Wynik, 28551);
    EXPECT_FALSE(d.isVisible()) << "Enter closes it";
    EXPECT_EQ(d.result(), QDialog::Accepted);

    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // The click takes the focus to the radio button and the dialog returns it to the field. That
    // counts as entering again, so the next digit empties the old code.
    QTest::mouseClick(d.rb4Bajty, Qt::LeftButton);
    EXPECT_TRUE(d.rb4Bajty->isChecked());
    EXPECT_TRUE(d.eKod->hasFocus()) << "the choice gives the focus back to the field";
    QTest::keyClicks(d.eKod, QStringLiteral("1234567890"));
    EXPECT_EQ(d.eKod->text(), QStringLiteral("1234567890")) << "the old code was emptied";
    QTest::keyClick(d.eKod, Qt::Key_Return);
    // The same card number gave 28551 above, so the chosen byte count does reach the calculation.
    EXPECT_EQ(d.Wynik, 20110);

    // Wynik still holds 20110 here. The 0 after reject shows that a caller cannot mistake the
    // previous card for a new one.
    d.show();
    d.reject();
    EXPECT_EQ(d.Wynik, 0) << "closed otherwise";
}

TEST(ProgramowaniePastylekGui, TheCounterTurnsRedAtOneHundredAndAWatchLocksTheButtons)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOProgramowaniePastylek w;
    w.SN = 4321;
    w.Katalog = dir.path();
    // One driver more than the unit's list takes. The numbers are padded to three digits so that
    // sorting by name keeps them in numeric order.
    w.Kierowcy = [] {
        std::vector<TProgramowaniePastylekLogika::TKierowca> k;
        for (int i = 1; i <= 101; ++i)
            k.emplace_back(std::uint16_t(i),
                           QStringLiteral("Kierowca %1").arg(i, 3, 10, QChar('0')));
        return k;
    };
    int sent = 0;
    // Stands in for the unit: commands are numbered from 1 and accepted with 200, and each later
    // question about them is answered with 200 as well.
    w.Logika.WyslijRozkaz = [&](std::int32_t, QByteArrayView, std::uint16_t &id) {
        id = std::uint16_t(++sent);
        return 200;
    };
    w.Logika.SprawdzRozkaz = [](std::int32_t, std::uint16_t, QByteArray &) {
        return 200;
    };
    // The serial number, folder and driver source are set before this, because the lists are
    // already filled once the window is shown.
    w.show();
    // The ordinary colour is taken while the counter is below the limit, to compare with after the
    // removal.
    const QColor normal = w.lLicznik->palette().color(QPalette::WindowText);
    EXPECT_EQ(w.gLewa->model()->rowCount(), 101);
    w.gLewa->selectAll();
    // 101 rows are selected but 100 move, and the counter turns red on reaching 100 exactly.
    w.bDodajClick();
    EXPECT_EQ(w.gPrawa->model()->rowCount(), 100);
    EXPECT_EQ(w.lLicznik->text(), QStringLiteral("100"));
    EXPECT_EQ(w.lLicznik->palette().color(QPalette::WindowText), QColor(Qt::red));
    w.gPrawa->selectRow(0);
    w.bUsunClick();
    EXPECT_EQ(w.lLicznik->text(), QStringLiteral("99"));
    EXPECT_EQ(w.lLicznik->palette().color(QPalette::WindowText), normal);

    w.bAktualizujClick();
    // The driver removed above was never in the unit, so no removal command is sent, just the
    // three writes.
    EXPECT_EQ(sent, 3) << "99 identifiers: 45, 45, 9";
    ASSERT_FALSE(ui->messages().isEmpty());
    EXPECT_EQ(ui->calls().back().caption, QStringLiteral("Zlecono rozkaz"));
    EXPECT_TRUE(w.Timer1->isActive());
    for (QPushButton *b : {w.bDodaj, w.bUsun, w.bAktualizuj, w.bOdswiezPamiec})
        EXPECT_FALSE(b->isEnabled());
    // The VIP card has its own command and stays available while the lists are locked.
    EXPECT_TRUE(w.bAktualizujVIP->isEnabled());
    EXPECT_EQ(w.gPrawa->model()->index(0, TPpModelListy::Rozkaz).data().toString(),
              QStringLiteral("1"));
    // The timer's handler is called by hand. Five ticks pass without a question, then one command
    // is asked about per tick, so three commands end on the eighth tick and the bound of nine
    // leaves one spare.
    for (int i = 0; i < 9 && w.Timer1->isActive(); ++i)
        w.Timer1Timer();
    EXPECT_FALSE(w.Timer1->isActive());
    for (QPushButton *b : {w.bDodaj, w.bUsun, w.bAktualizuj, w.bOdswiezPamiec})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(w.gPrawa->model()->index(0, TPpModelListy::Status).data().toString(),
              QStringLiteral("wpisany"));
    // The list is saved when the watch ends, under a name that carries the serial number.
    EXPECT_TRUE(dir.exists("KierowcyCentralka4321.txt"));
}

} // namespace
