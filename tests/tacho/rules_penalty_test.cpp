// The fines table kary.cfg: its lines, and the fine of a breach by the minutes of its excess.
#include "core/Cp1250.h"
#include "support/TestSupport.h"
#include "tacho/PenaltyRules.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Checks how fine rules are read and priced. Rule lines are fed one by one to a table, or read
// from a kary.cfg in a temporary program folder, and the table is then asked for the fine and the
// text of a kind. The rules' limits are in minutes while the excess is handed over in seconds, so
// the rows sit on both sides of a full minute. The file tests compare the parsed fields and look
// in errors.txt for lines that were refused.
struct PriceCase
{
    const char *name;
    std::vector<const char *> lines;
    int kind;
    int excessSeconds;
    int fine;
    const char *text;
};

TEST(PenaltyTable, PricesTheExcess)
{
    // The fourth field is the end of the first step, not its length: with 30 and 60 a step lasts
    // 60 - 30 = 30 minutes, so 60 minutes cost one step and 61 cost two. That is why a step field
    // at or below the threshold is expected to give 0.
    const std::vector<const char *> stepped0 = {"3;x;0;30;100;Art. 3"};
    const std::vector<const char *> stepped30 = {"1;k;30;60;100;Art. 1"};
    const std::vector<const char *> flat30 = {"4;s;30;0;50;Art. 4"};
    const PriceCase cases[] = {
            {"stepped from 0: nothing at 0", stepped0, 3, 0, 0, "Art. 3"},
            {"stepped from 0: 59 s are 0 minutes", stepped0, 3, 59, 0, "Art. 3"},
            {"stepped from 0: 1 minute starts a step", stepped0, 3, 60, 100, "Art. 3"},
            {"stepped from 0: 30 minutes are one step", stepped0, 3, 1800, 100, "Art. 3"},
            {"stepped from 0: 31 minutes start the second", stepped0, 3, 1860, 200, "Art. 3"},
            {"stepped from 30: 30 minutes give nothing", stepped30, 1, 1800, 0, "Art. 1"},
            {"stepped from 30: 31 minutes", stepped30, 1, 1860, 100, "Art. 1"},
            {"stepped from 30: 60 minutes", stepped30, 1, 3600, 100, "Art. 1"},
            {"stepped from 30: 61 minutes", stepped30, 1, 3660, 200, "Art. 1"},
            {"flat: 29 minutes", flat30, 4, 1799, 0, "Art. 4"},
            {"flat: from 30 minutes", flat30, 4, 1800, 50, "Art. 4"},
            {"flat: above", flat30, 4, 99999, 50, "Art. 4"},
            {"step equal to the threshold adds nothing", {"1;x;30;30;100;t"}, 1, 3600, 0, "t"},
            {"step under the threshold adds nothing", {"1;x;30;10;100;t"}, 1, 3600, 0, "t"},
            {"the rules of a kind add up; the first one's text",
             {"4;s;0;0;10;A", "5;s;0;0;1000;C", "4;x;0;60;5;B"},
             4,
             121 * 60,
             25,
             "A"},
            {"a kind without rules", {"4;s;0;0;10;A"}, 9, 3600, 0, ""},
            {"a text holding ';'", {"9;s;0;0;1;Art. 92; ust. 2;"}, 9, 0, 1, "Art. 92; ust. 2;"},
            {"a line of five fields has an empty text", {"9;s;0;0;7"}, 9, 0, 7, ""},
            {"blanks around the numbers", {" 9 ; s ; 0 ; 0 ; 7 ;x"}, 9, 0, 7, "x"},
            {"a line short of five fields is no rule", {"9;s;0;0"}, 9, 0, 0, ""},
            {"a field that is no number", {"9;s;zero;0;7;x", "9;s;0;0;3;y"}, 9, 0, 3, "y"},
            {"an empty mode", {"9;;0;0;7;x"}, 9, 0, 0, ""},
            {"a huge amount is bounded", {"9;x;0;1;2000000000;x"}, 9, 600, 2147483647, "x"},
    };
    for (const PriceCase &c : cases) {
        PenaltyTable table;
        for (const char *line : c.lines)
            table.addRule(QByteArray(line));
        // Starts with a wrong value so that a kind without rules must overwrite it with an empty
        // text, not just leave it alone.
        QString text = QStringLiteral("stale");
        EXPECT_EQ(table.compute(c.kind, c.excessSeconds, &text), c.fine) << c.name;
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.name;
    }
}

TEST(PenaltyTable, ReadsTheProgramFolderFile)
{
    // Has to exist before load(), which takes no path and finds kary.cfg through the program
    // folder.
    velmo::test::TempProgramFolder folder;
    // no file: no fines, and nothing logged
    EXPECT_TRUE(PenaltyTable::load().rules().empty());

    // Written in code page 1250 with both line endings, so the comparison below also shows that
    // the Polish letters are decoded and no carriage return is left in the text.
    QByteArray file = "3;s;0;0;100;" + velmo::toCp1250(u"Kara za jazdę ciągłą") + "\r\n";
    file += "rubbish line\r\n";
    file += "\r\n";
    file += "7;x;0;30;20;Art. 7\n";
    ASSERT_TRUE(folder.write(QStringLiteral("kary.cfg"), file));
    const PenaltyTable table = PenaltyTable::load();
    // Stops the test on a wrong count, since the next checks index both rules.
    ASSERT_EQ(table.rules().size(), 2u);
    EXPECT_EQ(table.rules()[0],
              (TPenaltyRule{3, 's', 0, 0, 100, QString::fromUtf8("Kara za jazdę ciągłą")}));
    EXPECT_EQ(table.rules()[1], (TPenaltyRule{7, 'x', 0, 30, 20, QStringLiteral("Art. 7")}));
    // the broken line is in the error log with its number
    const QString log = velmo::fromCp1250(folder.read(QStringLiteral("errors.txt")));
    EXPECT_TRUE(log.contains(QStringLiteral("kary.cfg"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("2: rubbish line"))) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("kary.cfg")), 1) << log.toStdString(); // not the empty one

    // read afresh: an edit counts at the next load
    ASSERT_TRUE(folder.write(QStringLiteral("kary.cfg"), "1;s;0;0;5;x\n"));
    EXPECT_EQ(PenaltyTable::load().rules().size(), 1u);
}

// The demo folder's kary.cfg: every line a rule, nothing logged, every text saying the amounts
// are only an example.
TEST(PenaltyTable, TheDemoExampleLoads)
{
    velmo::test::TempProgramFolder folder;
    const QString path = QStringLiteral(VELMO_TEST_DATA_DIR "/kary_example.cfg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const PenaltyTable table = PenaltyTable::loadFile(path);
    // Holds only if the example has no blank line and its last line ends with a newline; without
    // that newline there would be one rule more than newlines.
    EXPECT_EQ(table.rules().size(), std::size_t(bytes.count('\n')));
    EXPECT_FALSE(folder.exists(QStringLiteral("errors.txt")))
            << velmo::fromCp1250(folder.read(QStringLiteral("errors.txt"))).toStdString();
    for (const TPenaltyRule &r : table.rules()) {
        EXPECT_EQ(r.Text, QString::fromUtf8("Przykład kwoty")) << r.Kind;
        EXPECT_GT(r.Amount, 0) << r.Kind;
    }
    // a breach of every kind the rules report is priced
    for (const std::int32_t kind : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10})
        EXPECT_GT(table.compute(kind, 3600, nullptr), 0) << kind;
}

} // namespace
