// The developer test form: its buttons run the real routines and write into its memos.
#include "server/ui/TestMemo.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>

TEST(TestMemo, EveryOfferedTestHasItsButtonAndUtilityTestsShowTheirResults)
{
    // Declared before the form, so it is destroyed after it: the temporary folder outlives the
    // window.
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOTestMemo w;
    EXPECT_EQ(OTestMemo, &w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("OTestMemo"));
    // One button stands for each entry of testyDeweloperskie(), so a test added to that list needs
    // no change here.
    ASSERT_EQ(w.Przyciski.size(), static_cast<qsizetype>(velmo::testyDeweloperskie().size()));
    for (QPushButton *b : w.Przyciski)
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();

    // Each memo is emptied before a run, because the exact comparisons below would also see text
    // left by an earlier test.
    w.Memo1->clear();
    w.Przyciski[3]->click(); // Button6
    // AQID is the Base64 form of the bytes 1, 2 and 3, and the second line shows the same bytes
    // decoded again.
    EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("AQID\n1 2 3"));

    w.Memo1->clear();
    // Wykonaj tells whether a test of that name exists, not whether it succeeded: Button33 below
    // also returns true although its file is missing.
    ASSERT_TRUE(w.Wykonaj(QStringLiteral("Button7")));
    EXPECT_TRUE(w.Memo1->toPlainText().endsWith(QStringLiteral("Wynik: 855 B, zgodny")))
            << w.Memo1->toPlainText().toStdString();

    ASSERT_TRUE(w.Wykonaj(QStringLiteral("CLS")));
    EXPECT_TRUE(w.Memo1->toPlainText().isEmpty());

    ASSERT_TRUE(w.Wykonaj(QStringLiteral("Button5")));
    // A block is one line of the memo. 2009 has 365 days, and a trailing line break would add an
    // empty block and make 366.
    EXPECT_EQ(w.Memo1->blockCount(), 365);
    EXPECT_TRUE(w.Memo1->toPlainText().startsWith(QStringLiteral("2009-01-01 ")));

    // a missing fixed file fails with the platform's message, not silently
    w.Memo3->clear();
    ASSERT_TRUE(w.Wykonaj(QStringLiteral("Button33")));
    EXPECT_TRUE(w.Memo3->toPlainText().startsWith(QStringLiteral("dbgEcoDrivGetStat2_w.txt: ")));

    EXPECT_FALSE(w.Wykonaj(QStringLiteral("MapaIkonki"))) << "no such test in this build";
}

TEST(TestMemo, FrameStatisticsAddUpEveryVehicleAcrossFolders)
{
    velmo::test::TempProgramFolder dir;
    // The line without a number pair is skipped, and frame 250 gets no column in the expected
    // table.
    ASSERT_TRUE(dir.write(QStringLiteral("logi/a/12345_01.txt"),
                          "0: 5\r\n7: 2\r\nśmieci\r\n250: 9\r\n"));
    ASSERT_TRUE(dir.write(QStringLiteral("logi/b/12345_02.TXT"), "7: 3\r\n"));
    ASSERT_TRUE(dir.write(QStringLiteral("logi/b/00042.txt"), "3: 1\n"));
    ASSERT_TRUE(dir.write(QStringLiteral("logi/b/1234.txt"), "3: 100\n")); // not 5 digits
    ASSERT_TRUE(dir.write(QStringLiteral("logi/54321.txt"), "3: 100\n"));  // not in a subfolder
    // Columns are the frame numbers met in the files of all vehicles, in ascending order, with 0
    // where a vehicle has none. For 12345 frame 7 adds up to 2 + 3 = 5 from two folders, and the
    // upper-case .TXT counts too.
    EXPECT_EQ(velmo::statystykaRamek(dir.file(QStringLiteral("logi"))),
              (QStringList{QStringLiteral("SN;0;3;7;"), QStringLiteral("00042;0;1;0;"),
                           QStringLiteral("12345;5;0;5;")}));
    // A missing folder still gives one line, not an empty list.
    EXPECT_EQ(velmo::statystykaRamek(dir.file(QStringLiteral("brak"))).size(), 1);
}
