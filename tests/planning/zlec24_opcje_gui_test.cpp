// The options of daily orders: the 8-byte record's offsets and defaults, the edit's rule of at
// least 15 minutes on leaving it and on saving, "OK", "Anuluj" and the file read again at every
// close.
#include "planning/Zlec24_EdOpcje.h"
#include "planning/ui/Zlec24_EdOpcje.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

using velmo::test::TempProgramFolder;

namespace {

const QString kFile = QStringLiteral("zlec24edopcje.bic");

TEST(Zlec24Opcje, TheRecordAndItsDefaults)
{
    struct Case
    {
        const char *what;
        // nullopt writes no file at all, which differs from a file that is too short.
        std::optional<QByteArray> file;
        bool autoSyn;
        std::int32_t minutes;
    };
    // Byte 0 is the flag and bytes 4 to 7 hold the interval, low byte first: 2C 01 is 44 + 256 =
    // 300, and FB FF FF FF is -5. A file of 6 bytes is dropped whole, its set flag too. The
    // lengths are given because the literals contain zero bytes.
    const Case cases[] = {
            {"missing", std::nullopt, false, 15},
            {"short", QByteArray("\1\0\0\0\5\0", 6), false, 15},
            {"each offset; the reserved bytes ignored", QByteArray("\1\xAA\xBB\xCC\x2C\x01\0\0", 8),
             true, 300},
            {"a negative interval is shown as read", QByteArray("\0\0\0\0\xFB\xFF\xFF\xFF", 8),
             false, -5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder dir;
        if (c.file) {
            ASSERT_TRUE(dir.write(kFile, *c.file));
        }
        const TRekOpcjeZlec24 r = Zlec24_EdOpcje::Wczytaj();
        EXPECT_EQ(r.autoSyn(), c.autoSyn);
        EXPECT_EQ(r.interwal(), c.minutes);
        // The dialog reads the file while it is built, so the file has to be written before.
        TOZlec24_EdOpcje d;
        EXPECT_EQ(d.cbAutoSyn->isChecked(), c.autoSyn);
        EXPECT_EQ(d.Edit1->text(), QString::number(c.minutes));
    }
}

TEST(Zlec24Opcje, TheIntervalIsAtLeast15)
{
    struct Case
    {
        const char *text;
        std::int32_t stored;
        // Leaving the edit replaces only a text that gives less than 15 or is no number. " 30"
        // counts as 30 and stays as typed, with its space.
        const char *afterLeaving;
    };
    const Case cases[] = {
            {"5", 15, "15"}, {"15", 15, "15"}, {"16", 16, "16"},   {"abc", 15, "15"},
            {"", 15, "15"},  {"-3", 15, "15"}, {" 30", 30, " 30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Zlec24_EdOpcje::InterwalZTekstu(QString::fromUtf8(c.text)), c.stored);
        EXPECT_EQ(Zlec24_EdOpcje::TekstPoWyjsciu(QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.afterLeaving));
    }
}

TEST(Zlec24Opcje, FiveShowsFiveAndLeavingTheEditGives15)
{
    TempProgramFolder dir;
    // An interval of 5 is below the minimum, but reading does not raise it.
    ASSERT_TRUE(dir.write(kFile, QByteArray("\1\0\0\0\5\0\0\0", 8)));
    TOZlec24_EdOpcje d;
    EXPECT_TRUE(d.cbAutoSyn->isChecked());
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("5")) << "the week view imports after 5 minutes";
    d.show();
    d.Edit1->setFocus();
    // Called directly, so the test does not depend on the window system delivering a focus change.
    d.Edit1Exit();
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("15"));
    d.Button1->click();
    // 0x0F is 15; the flag from the file is kept.
    EXPECT_EQ(dir.read(kFile), QByteArray("\1\0\0\0\x0F\0\0\0", 8));
    EXPECT_FALSE(d.isVisible());
}

TEST(Zlec24Opcje, OkWithATextStores15AndAnulujKeepsTheFile)
{
    TempProgramFolder dir;
    {
        TOZlec24_EdOpcje d;
        d.show();
        d.cbAutoSyn->setChecked(true);
        d.Edit1->setText(QStringLiteral("abc"));
        // The edit was never left, so here saving itself has to turn "abc" into 15.
        d.Button1->click();
        EXPECT_EQ(dir.read(kFile), QByteArray("\1\0\0\0\x0F\0\0\0", 8));
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("15")) << "read again at the close";
    }
    // Flag off and 30 minutes (0x1E), both unlike what is entered next, so a wrong save or a
    // missed reload would show.
    ASSERT_TRUE(dir.write(kFile, QByteArray("\0\0\0\0\x1E\0\0\0", 8)));
    TOZlec24_EdOpcje d;
    d.show();
    d.cbAutoSyn->setChecked(true);
    d.Edit1->setText(QStringLiteral("45"));
    d.Button2->click();
    EXPECT_EQ(dir.read(kFile), QByteArray("\0\0\0\0\x1E\0\0\0", 8)) << "the file unchanged";
    EXPECT_FALSE(d.cbAutoSyn->isChecked()) << "the box as in the file";
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("30"));
    // the close box too
    d.show();
    // The file still has the flag off, so the ticked box can only be cleared by reading it again.
    d.cbAutoSyn->setChecked(true);
    d.close();
    EXPECT_FALSE(d.cbAutoSyn->isChecked());
}

} // namespace
