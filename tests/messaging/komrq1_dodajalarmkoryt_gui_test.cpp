// The corridor check dialog: the fields as it opens, the number completed on leaving the SMS box,
// and the result flag of each way of closing it.
#include "messaging/ui/KomRQ1_DodajAlarmKoryt.h"

#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "support/TestSupport.h"
#include "tables/BXML_Strefy.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

namespace {

TDateTime dzien(int r, int m, int d)
{
    TDateTime t = 0;
    // A date that cannot be encoded fails the running test, but the helper still returns 0 and the
    // test goes on.
    EXPECT_TRUE(velmo::tryEncodeDate(r, m, d, t));
    return t;
}

} // namespace

TEST(CorridorCheckDialog, OpensWithTheZonesRecipientsAnEmptyStartAndTomorrowsEnd)
{
    TempProgramFolder folder;
    TOBXML_StrefyPobytu t(nullptr, folder.path());
    auto r = t.NowyRekord();
    r->SN = 1;
    r->NAZWA = QStringLiteral("Baza");
    r->I_IDO = 3;
    r->S_SA = {QStringLiteral("48601234567"), QString(), QString()};
    r->S_EA = {QStringLiteral("dyspozytor@firma.pl"), QString(), QString()};
    t.Dodaj(std::move(r));
    // The dialog gets only the folder's path, so the zone has to be on disk before it is built.
    ASSERT_TRUE(t.Zapisz());

    // The clock is passed in, which fixes "today" at noon on the last day of a year. The end date
    // must therefore roll over to 2025-01-01 and lose the half day.
    TOKomRQ1_DodajAlarmKoryt d(nullptr, folder.path(), [] { return dzien(2024, 12, 31) + 0.5; });
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Automatyczna kontrola korytarza"));
    EXPECT_EQ(d.GroupBox1->title(), QStringLiteral("Kontrola korytarza działa w zakresie: "));
    // The zone has three SMS slots and two are empty; the empty ones are not offered.
    EXPECT_EQ(d.eSMS->count(), 1);
    EXPECT_EQ(d.eSMS->itemText(0), QStringLiteral("48601234567"));
    EXPECT_EQ(d.eMail->itemText(0), QStringLiteral("dyspozytor@firma.pl"));
    EXPECT_TRUE(d.eSMS->currentText().isEmpty()) << "offered, not chosen";
    // -1 is what an empty date or time field returns.
    EXPECT_EQ(d.eOdD->PobierzDate(), -1);
    EXPECT_EQ(d.eOdT->PobierzCzas(), -1);
    EXPECT_EQ(d.eDoD->PobierzDate(), dzien(2025, 1, 1));
    EXPECT_EQ(d.eDoT->Tekst(), QStringLiteral("23:59"));
}

TEST(CorridorCheckDialog, LeavingTheSmsBoxCompletesANineDigitNumber)
{
    TempProgramFolder folder;
    TOKomRQ1_DodajAlarmKoryt d(nullptr, folder.path());
    d.show();
    d.activateWindow();
    // The number is completed when the box loses focus, and focus moves reliably only in an active
    // window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.eSMS->count(), 0);
    d.eSMS->setFocus();
    QTest::keyClicks(d.eSMS->lineEdit(), QStringLiteral("601234567"));
    d.eMail->setFocus();
    // The completion may arrive after the focus change, so the test waits for it up to a second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.eSMS->currentText().size() == 11; }, 1000));
    EXPECT_EQ(d.eSMS->currentText(), QStringLiteral("48601234567"));

    d.eSMS->setFocus();
    d.eSMS->setEditText(QStringLiteral("601 234 567"));
    d.eMail->setFocus();
    // Lets any pending change run first; otherwise the unchanged text would prove nothing. With
    // its spaces the number has 11 characters, not nine.
    QApplication::processEvents();
    EXPECT_EQ(d.eSMS->currentText(), QStringLiteral("601 234 567"));
}

TEST(CorridorCheckDialog, OnlyTheAddButtonSetsTheResult)
{
    TempProgramFolder folder;
    TOKomRQ1_DodajAlarmKoryt d(nullptr, folder.path());
    struct Case
    {
        const char *jak;
        std::function<void()> zamknij;
        std::uint8_t wynik;
    };
    // "Dodaj" comes first on purpose of the check below: it leaves the result at 1, so the next
    // showing of the same dialog proves that the value is reset.
    const std::vector<Case> cases{
            {"Dodaj", [&] { QTest::mouseClick(d.bDodaj, Qt::LeftButton); }, 1},
            {"Anuluj", [&] { QTest::mouseClick(d.bAnuluj, Qt::LeftButton); }, 0},
            {"the window button", [&] { d.close(); }, 0},
            {"Escape", [&] { QTest::keyClick(&d, Qt::Key_Escape); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.jak);
        d.show(); // every showing starts again at 0
        EXPECT_EQ(d.Wynik, 0);
        c.zamknij();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.Wynik, c.wynik);
    }
}
