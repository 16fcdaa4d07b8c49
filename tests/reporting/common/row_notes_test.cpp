// Notes on report rows: the notes file, its reading rules, the key, the offered texts.
#include "core/DateTime.h"
#include "reporting/common/CacheUwag.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using velmo::test::TempProgramFolder;

namespace {

// Builds a time from its parts, with milliseconds left at 0 unless a test needs a fraction. The
// result of tryEncodeDateTime is not passed on, so give it only dates and times that exist.
TDateTime at(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    velmo::DateTimeParts p;
    p.year = y;
    p.month = mo;
    p.day = d;
    p.hour = h;
    p.minute = mi;
    p.second = s;
    p.msec = ms;
    TDateTime out = 0;
    velmo::tryEncodeDateTime(p, out);
    return out;
}

} // namespace

TEST(RowNotes, SavingWritesTheFileAtOnceInKeyOrder)
{
    TempProgramFolder dir;
    TOCacheUwag notes;
    EXPECT_TRUE(QDir(dir.file(QStringLiteral("Uwagi"))).exists()); // made with the module
    // Saved first, yet last in the file: lines are ordered by kind, then element, then time, and
    // kind 4 follows kind 2. The semicolon in the text separates fields in the file, so it is
    // written as a space, which leaves two spaces in "Tankowanie  rachunek".
    ASSERT_TRUE(notes.ZapiszUwage(4, 12, at(2024, 5, 14, 8, 3, 9), 20000003,
                                  QStringLiteral("Tankowanie; rachunek"), 255, 0xFFFFFF));
    // kolorRGB keeps red in the lowest byte: 1 + 2 * 256 + 3 * 65536 = 197121, the number expected
    // in the file.
    ASSERT_TRUE(notes.ZapiszUwage(2, 7, at(2024, 5, 14, 6, 12, 0), 1, QStringLiteral("Łódź"), 0,
                                  velmo::kolorRGB(1, 2, 3)));
    // The text of 130 characters is cut to 120 on saving. Its time is a day earlier than the
    // previous note's, so it moves ahead of it.
    ASSERT_TRUE(notes.ZapiszUwage(2, 7, at(2024, 5, 13, 23, 0, 0), 1, QString(130, u'x'), 0, 0));
    // The file is in Windows-1250, one byte per Polish letter. The "d" of "Łódź" is written as
    // \x64 because a plain d after \xF3 would be taken as another hex digit of that escape. The
    // sub-key is part of the key but stands last on the line.
    EXPECT_EQ(dir.read(QStringLiteral("Uwagi/dane.txt")),
              "2;7;2024-05-13;23:00:00;" + QByteArray(120, 'x')
                      + ";0;0;1\r\n"
                        "2;7;2024-05-14;06:12:00;\xA3\xF3\x64\x9F;0;197121;1\r\n"
                        "4;12;2024-05-14;08:03:09;Tankowanie  rachunek;255;16777215;20000003\r\n");

    // the same key again replaces text and colours; the file keeps one line per key
    ASSERT_TRUE(
            notes.ZapiszUwage(2, 7, at(2024, 5, 14, 6, 12, 0), 1, QStringLiteral("Nowa"), 5, 6));
    EXPECT_EQ(notes.Liczba(), 3);
    const TOCacheUwag::Wynik w = notes.PobierzUwage(2, 7, at(2024, 5, 14, 6, 12, 0), 1);
    EXPECT_EQ(w.tekst, QStringLiteral("Nowa"));
    EXPECT_EQ(w.kolorNapisu, 5);
    EXPECT_EQ(w.kolorTla, 6);
    EXPECT_EQ(dir.read(QStringLiteral("Uwagi/dane.txt")).count('\n'), 3);

    // every part of the key counts
    for (auto [kind, id, time, sub] : {std::tuple{3, 7, at(2024, 5, 14, 6, 12, 0), 1},
                                       std::tuple{2, 8, at(2024, 5, 14, 6, 12, 0), 1},
                                       std::tuple{2, 7, at(2024, 5, 14, 6, 12, 1), 1},
                                       std::tuple{2, 7, at(2024, 5, 14, 6, 12, 0), 0}}) {
        // Each tuple differs from the stored key 2, 7, 06:12:00, 1 in exactly one part. A missing
        // note comes back as an empty text with both colours 0, not as an error.
        const TOCacheUwag::Wynik none = notes.PobierzUwage(kind, id, time, sub);
        EXPECT_TRUE(none.tekst.isEmpty());
        EXPECT_EQ(none.kolorNapisu, 0);
        EXPECT_EQ(none.kolorTla, 0);
    }
}

TEST(RowNotes, ANoteOnATimeWithAFractionIsFoundAfterARestart)
{
    TempProgramFolder dir;
    // The key keeps whole seconds, rounded: 10:15:30.700 and 10:15:31.200 both become 10:15:31, so
    // they name the same note. The file stores no fraction, so a lookup by the unrounded time
    // could not match after reading it back.
    const TDateTime fraction = at(2024, 5, 14, 10, 15, 30, 700);
    const TDateTime below = at(2024, 5, 14, 10, 15, 31, 200);
    {
        // The inner block ends this object before a second one is made, so the later lookups
        // depend on what the file holds and not on memory.
        TOCacheUwag notes;
        ASSERT_TRUE(notes.ZapiszUwage(5, 3, fraction, 2, QStringLiteral("Wizyta"), 0, 0));
        // The other side of the rounding: 499 ms goes down, so the note is stored under 10:20:00.
        ASSERT_TRUE(notes.ZapiszUwage(5, 3, at(2024, 5, 14, 10, 20, 0, 499), 2,
                                      QStringLiteral("Druga"), 0, 0));
        EXPECT_EQ(notes.PobierzUwage(5, 3, fraction, 2).tekst, QStringLiteral("Wizyta"));
    }
    EXPECT_TRUE(dir.read(QStringLiteral("Uwagi/dane.txt")).contains("2024-05-14;10:15:31;Wizyta"));
    EXPECT_TRUE(dir.read(QStringLiteral("Uwagi/dane.txt")).contains("2024-05-14;10:20:00;Druga"));
    TOCacheUwag restarted;
    EXPECT_EQ(restarted.PobierzUwage(5, 3, fraction, 2).tekst, QStringLiteral("Wizyta"));
    EXPECT_EQ(restarted.PobierzUwage(5, 3, below, 2).tekst, QStringLiteral("Wizyta"));
    EXPECT_EQ(restarted.PobierzUwage(5, 3, at(2024, 5, 14, 10, 20, 0), 2).tekst,
              QStringLiteral("Druga"));
    // half a second and more goes on to the next second, across midnight too
    EXPECT_EQ(TOCacheUwag::CzasKlucza(at(2024, 12, 31, 23, 59, 59, 500)), at(2025, 1, 1, 0, 0, 0));
    // A whole day number has no time part, so rounding must give back exactly the same value.
    EXPECT_EQ(TOCacheUwag::CzasKlucza(1.0), 1.0); // the statistics report's fixed time
}

TEST(RowNotes, TheLineReadingRules)
{
    const struct
    {
        // For a line that is to be skipped only this and the read flag matter; the remaining
        // columns are fillers and are not compared.
        const char *line;
        bool read;
        // A kind or element that is not a number becomes -1, unlike the colours and the sub-key,
        // which become 0.
        std::int32_t kind, id;
        TDateTime time;
        const char *text;
        // The last field after the text is the sub-key, and colours are filled in before it. So
        // "T;9" gives sub-key 9 and no colours, "T;9;4" gives text colour 9 and sub-key 4, and
        // only three fields set the background as well.
        std::int32_t colour, background, sub;
    } cases[] = {
            {"2;7;2024-05-14;06:12:00;Tekst;1;2;3", true, 2, 7, at(2024, 5, 14, 6, 12, 0), "Tekst",
             1, 2, 3},
            // four fields and a text: colours and sub-key 0
            {"2;7;2024-05-14;06:12:00;Tylko tekst", true, 2, 7, at(2024, 5, 14, 6, 12, 0),
             "Tylko tekst", 0, 0, 0},
            {"2;7;2024-05-14;06:12:00;T;9", true, 2, 7, at(2024, 5, 14, 6, 12, 0), "T", 0, 0, 9},
            {"2;7;2024-05-14;06:12:00;T;9;4", true, 2, 7, at(2024, 5, 14, 6, 12, 0), "T", 9, 0, 4},
            {"2;7;2024-05-14;06:12:00;T;x;y;z", true, 2, 7, at(2024, 5, 14, 6, 12, 0), "T", 0, 0,
             0},
            {"a;b;2024-05-14;06:12:00;T", true, -1, -1, at(2024, 5, 14, 6, 12, 0), "T", 0, 0, 0},
            // parts that are no numbers take their defaults
            {"2;7;20x4-0y-14;ab:12:zz;T", true, 2, 7, at(2000, 1, 14, 0, 12, 0), "T", 0, 0, 0},
            {"2;7;;;T", true, 2, 7, at(2000, 1, 1, 0, 0, 0), "T", 0, 0, 0},
            // a date or time that cannot be formed, or too few fields: skipped
            {"2;7;2024-13-14;06:12:00;T", false, 0, 0, 0, "", 0, 0, 0},
            {"2;7;2024-02-30;06:12:00;T", false, 0, 0, 0, "", 0, 0, 0},
            {"2;7;2024-05-14;25:00:00;T", false, 0, 0, 0, "", 0, 0, 0},
            {"2;7;2024-05-14;06:12:00", false, 0, 0, 0, "", 0, 0, 0},
            {"", false, 0, 0, 0, "", 0, 0, 0},
    };
    for (const auto &c : cases) {
        // A fresh record for each line, so that a value left by the previous case cannot make a
        // missing field look right.
        TRekUwaga u;
        // Stops the test on a wrong verdict, because the fields checked below mean something only
        // for a line that was read.
        ASSERT_EQ(TOCacheUwag::CzytajLinie(QByteArray(c.line), u), c.read) << c.line;
        if (!c.read)
            continue;
        EXPECT_EQ(u.Rodzaj, c.kind) << c.line;
        EXPECT_EQ(u.IdElementu, c.id) << c.line;
        EXPECT_EQ(u.Czas, c.time) << c.line;
        EXPECT_EQ(u.Tekst, QString::fromUtf8(c.text)) << c.line;
        EXPECT_EQ(u.KolorNapisu, c.colour) << c.line;
        EXPECT_EQ(u.KolorTla, c.background) << c.line;
        EXPECT_EQ(u.PodKlucz, c.sub) << c.line;
    }
    // The limit of 120 characters holds for reading too, so a longer line in the file is cut and
    // not refused.
    TRekUwaga longText;
    ASSERT_TRUE(
            TOCacheUwag::CzytajLinie("1;1;2024-01-01;00:00:00;" + QByteArray(150, 'q'), longText));
    EXPECT_EQ(longText.Tekst.size(), 120);
}

TEST(RowNotes, AFileWithBadLinesAndTimesBelowTheDisplayableRange)
{
    TempProgramFolder dir;
    QDir().mkpath(dir.file(QStringLiteral("Uwagi")));
    // The file has to be in place before the first TOCacheUwag is made. The first line has too few
    // fields, the second has month 13, and the third ends in a bare line feed, which must still be
    // accepted.
    dir.write(QStringLiteral("Uwagi/dane.txt"), "zepsuta\r\n"
                                                "2;7;2024-13-14;06:12:00;zla data\r\n"
                                                "9;1;2024-05-14;07:00:00;Dobra;0;0;0\n");
    {
        TOCacheUwag notes;
        EXPECT_EQ(notes.Liczba(), 1);
        EXPECT_EQ(notes.PobierzUwage(9, 1, at(2024, 5, 14, 7, 0, 0), 0).tekst,
                  QStringLiteral("Dobra"));
        // a time of 0 is written without date and time and comes back as 2000-01-01 00:00:00
        ASSERT_TRUE(notes.ZapiszUwage(3, 1, 0.0, 0, QStringLiteral("Zero"), 0, 0));
        EXPECT_TRUE(dir.read(QStringLiteral("Uwagi/dane.txt")).startsWith("3;1;;;Zero;0;0;0\r\n"));
    }
    TOCacheUwag back;
    EXPECT_EQ(back.Liczba(), 2);
    // The note has changed its key by passing through the file: it went out under time 0 and was
    // read back as 2000-01-01, so the old key no longer finds it.
    EXPECT_TRUE(back.PobierzUwage(3, 1, 0.0, 0).tekst.isEmpty());
    EXPECT_EQ(back.PobierzUwage(3, 1, at(2000, 1, 1, 0, 0, 0), 0).tekst, QStringLiteral("Zero"));
}

TEST(RowNotes, RemovalsAreWrittenAtTheModulesEnd)
{
    // Declared outside the inner block so that the folder still exists when the notes object is
    // destroyed and writes its file.
    TempProgramFolder dir;
    {
        TOCacheUwag notes;
        ASSERT_TRUE(notes.ZapiszUwage(2, 1, at(2024, 1, 2, 3, 4, 5), 0, QStringLiteral("a"), 0, 0));
        ASSERT_TRUE(notes.ZapiszUwage(2, 1, at(2024, 1, 2, 3, 4, 6), 0, QStringLiteral("b"), 0, 0));
        // Removing a note that is not there returns false and does not mark the notes as changed.
        EXPECT_FALSE(notes.UsunUwage(2, 1, at(2024, 1, 2, 3, 4, 7), 0));
        EXPECT_FALSE(notes.Zmienione());
        EXPECT_TRUE(notes.UsunUwage(2, 1, at(2024, 1, 2, 3, 4, 5, 200), 0)); // the key's second
        EXPECT_TRUE(notes.Zmienione());
        EXPECT_TRUE(notes.PobierzUwage(2, 1, at(2024, 1, 2, 3, 4, 5), 0).tekst.isEmpty());
        EXPECT_EQ(notes.PobierzUwage(2, 1, at(2024, 1, 2, 3, 4, 6), 0).tekst, QStringLiteral("b"));
        // Saving writes at once, but a removal changes only memory and sets the changed flag; both
        // lines stay on disk until the object is destroyed.
        EXPECT_EQ(dir.read(QStringLiteral("Uwagi/dane.txt")).count('\n'), 2); // not yet
    }
    EXPECT_EQ(dir.read(QStringLiteral("Uwagi/dane.txt")),
              QByteArray("2;1;2024-01-02;03:04:06;b;0;0;0\r\n"));
}

TEST(RowNotes, TheOfferedTextsAreSortedWithoutRegardToCaseInThePolishAlphabet)
{
    TempProgramFolder dir;
    TOCacheUwag notes;
    // Every note gets its own second. With a shared time the keys would be equal and each text
    // would replace the one before.
    int second = 0;
    for (const char *t :
         {"zmiana", "Awaria", "awaria", "Bagaż", "awaria", "Awaria", "b", "Łąka", "Lato", "ćma"})
        notes.ZapiszUwage(2, 1, at(2024, 1, 1, 0, 0, second++), 0, QString::fromUtf8(t), 0, 0);
    // A note of another kind, which must not turn up among the texts offered for kind 2.
    notes.ZapiszUwage(5, 1, at(2024, 1, 1, 0, 0, 0), 0, QStringLiteral("inny raport"), 0, 0);
    // The old entry shows that TekstyUwag replaces the list instead of adding to it. A kind
    // without notes therefore leaves it empty, as checked at the end.
    QStringList list{QStringLiteral("stare")};
    notes.TekstyUwag(2, list);
    // the Polish alphabet, case folded; both spellings of "awaria" stay, each once
    EXPECT_EQ(list,
              QStringList({QStringLiteral("awaria"), QStringLiteral("Awaria"), QStringLiteral("b"),
                           QStringLiteral("Bagaż"), QStringLiteral("ćma"), QStringLiteral("Lato"),
                           QStringLiteral("Łąka"), QStringLiteral("zmiana")}));
    notes.TekstyUwag(7, list);
    EXPECT_TRUE(list.isEmpty());
}

TEST(RowNotes, AFileThatCannotBeReadIsNeverWrittenOver)
{
    TempProgramFolder dir;
    // A folder under the file's name exists but cannot be read as a file, which is how the read
    // error is brought about.
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("Uwagi/dane.txt")))); // a folder in its place
    TOCacheUwag notes;
    EXPECT_TRUE(notes.BladOdczytu());
    // False means only that nothing reached the disk; the note is still kept in memory.
    EXPECT_FALSE(notes.ZapiszUwage(1, 1, at(2024, 1, 1, 0, 0, 0), 0, QStringLiteral("x"), 0, 0));
    // the note is there for this run
    EXPECT_EQ(notes.PobierzUwage(1, 1, at(2024, 1, 1, 0, 0, 0), 0).tekst, QStringLiteral("x"));
    EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("Uwagi/dane.txt"))).isDir());
}
