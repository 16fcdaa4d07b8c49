// "Parametry śladów": what the controls show of the file, "OK" writing it, and "Anuluj" after a
// moved track bar or a new colour dropping the change when the window closes.
#include "support/TestSupport.h"
#include "tracking/ui/OpcjeOgonow.h"
#include "tracking/ui/OpcjeWyroznianiaPostoju.h"
#include "tracking/ui/SMW_Opcje.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimeEdit>

#include <gtest/gtest.h>

TEST(OpcjeOgonowOkno, OkWritesTheFileAndCancelDropsWhatWasNotSaved)
{
    velmo::test::TempProgramFolder dir;
    ASSERT_TRUE(dir.write(QStringLiteral("OpcjeOg.cfg"), "90\r\n40\r\n1\r\n2\r\n5\r\n0\r\n0\r\n1\r\n"));
    TOOpcjeOgonow w;
    w.show();
    auto *tbD = w.findChild<QSlider *>(QStringLiteral("tbD"));
    ASSERT_NE(tbD, nullptr);
    EXPECT_EQ(tbD->value(), 90);
    EXPECT_TRUE(w.findChild<QRadioButton *>(QStringLiteral("rbPokPostAll"))->isChecked());

    // moved, recoloured and cancelled: closing reads the file again
    tbD->setValue(600);
    // Answers in place of a colour dialog, so the click returns at once with a known colour.
    w.WybierzKolor = [](velmo::TColor) { return std::optional<velmo::TColor>(0x123456); };
    w.findChild<QPushButton *>(QStringLiteral("ImO"))->click();
    EXPECT_EQ(w.Opcje.Dlugosc, 600);
    EXPECT_EQ(w.Opcje.KolorInnych, 0x123456);
    w.findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    EXPECT_EQ(w.Opcje.Dlugosc, 90);
    EXPECT_EQ(w.Opcje.KolorInnych, 1);

    // shown again, moved and confirmed
    w.show();
    tbD->setValue(600);
    w.findChild<QRadioButton *>(QStringLiteral("rbPokPostWybr"))->setChecked(true);
    w.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(dir.read(QStringLiteral("OpcjeOg.cfg")),
              QByteArray("600\r\n40\r\n1\r\n2\r\n5\r\n0\r\n1\r\n0\r\n"));
    EXPECT_EQ(w.Opcje.Dlugosc, 600) << "read back from what was written";
}

TEST(OpcjeWyroznianiaPostojuOkno, TheTimeEntriesStoreMinutesAndCancelDropsThem)
{
    velmo::test::TempProgramFolder dir;
    TOOpcjeWyroznianiaPostoju w;
    w.show();
    auto *eP2 = w.findChild<QTimeEdit *>(QStringLiteral("eP2"));
    ASSERT_NE(eP2, nullptr);
    EXPECT_EQ(eP2->time(), QTime(4, 30)) << "270 minutes";
    // 5 * 60 + 15 = 315 minutes, the value that must vanish on cancel and be stored on OK.
    eP2->setTime(QTime(5, 15));
    w.findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    EXPECT_EQ(w.Opcje.T2, 270);
    // Cancel writes nothing, so with no file to read T2 is back at its default.
    EXPECT_FALSE(dir.exists(QStringLiteral("OpcjeWP.cfg")));

    w.show();
    eP2->setTime(QTime(5, 15));
    w.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(w.Opcje.T2, 315);
    // The last three lines are T1, T2 and T3, and just the middle one differs from the defaults.
    EXPECT_TRUE(dir.read(QStringLiteral("OpcjeWP.cfg")).endsWith("\r\n20\r\n315\r\n510\r\n"));
}

TEST(SMWOpcjeOkno, OkWritesSmwBicAndCancelAfterAColourLeavesItUnchanged)
{
    velmo::test::TempProgramFolder dir;
    TOSMW_Opcje w;
    w.show();
    w.WybierzKolor = [](velmo::TColor) { return std::optional<velmo::TColor>(0x010203); };
    const QList<QPushButton *> kolory = w.findChildren<QPushButton *>();
    // The colour images have neither text nor object name, so they are found by lacking both; the
    // named OK and cancel buttons are left out.
    for (QPushButton *b : kolory)
        if (b->text().isEmpty() && b->objectName().isEmpty())
            b->click(); // the four colour images
    EXPECT_EQ(w.Rekord.WyswTlo, 0x010203);
    w.findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    EXPECT_FALSE(dir.exists(QStringLiteral("SMW.bic")));
    EXPECT_EQ(w.Rekord.Obraz(), TRekSMW{}.Obraz()) << "the record read again";

    w.show();
    w.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(dir.read(QStringLiteral("SMW.bic")), TRekSMW{}.Obraz());
    // the map choices go to the owner's record as the controls hold them
    TRekOpcjeMapySMW m;
    m.OdSkali = QStringLiteral("12");
    m.Kolumny[15] = true;
    // Passes a record into the controls and back; comparing the whole image also catches a field
    // that the controls lose.
    w.MapaZRekordu(m);
    EXPECT_EQ(w.MapaDoRekordu().Obraz(), m.Obraz());
}

TEST(SMWOpcjeOkno, TheAreaClassAndCorridorButtonsCallTheOwnersChoices)
{
    velmo::test::TempProgramFolder dir;
    TOSMW_Opcje w;
    // Finds a button by its visible text and gives null when none matches. The cast below gives
    // both returns the same type, which the lambda's deduced return type needs.
    const auto przycisk = [&w](const char *tekst) {
        for (QPushButton *b : w.findChildren<QPushButton *>())
            if (b->text() == QString::fromUtf8(tekst))
                return b;
        return static_cast<QPushButton *>(nullptr);
    };
    QPushButton *klasy = przycisk("Klasy obszarów"), *wybrane = przycisk("Tylko wybrane");
    ASSERT_TRUE(klasy && wybrane);
    w.show();
    EXPECT_FALSE(klasy->isEnabled()) << "no owner's areas";
    EXPECT_FALSE(wybrane->isEnabled());
    w.hide();
    int k = 0, c = 0;
    // Set while the window is hidden, so that the next show can enable the buttons.
    w.WybierzKlasyObszarow = [&k] { ++k; };
    w.WybierzKorytarze = [&c] { ++c; };
    w.show();
    ASSERT_TRUE(klasy->isEnabled() && wybrane->isEnabled());
    klasy->click();
    wybrane->click();
    // Two clicks here against one above, so a swapped pair of callbacks would show in the counts.
    wybrane->click();
    EXPECT_EQ(k, 1);
    EXPECT_EQ(c, 2);
}
