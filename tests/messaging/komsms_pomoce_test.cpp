// The small rules of the SMS panel's window: the count to 480, the three-line wrap, the number
// lookup's four steps, "GPS", the control-unit code and the window size file.
#include "messaging/KomSMS_Pomoce.h"
#include "messaging/KsiazkaSMS.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

// Calls the rules behind the panel's window as plain functions, without making a window. Whatever
// state a rule needs is passed in by the test, such as the counter and label that KrokNumeru
// changes through references, or the character width given to the wrap. Only the size rule touches
// a file, kept in a temporary program folder.
TEST(SmsPanelRules, TheCountShowsWhatIsLeftOf480AndNeverLessThanZero)
{
    EXPECT_EQ(KomSMS::PozostaleZnaki(0), 480);
    EXPECT_EQ(KomSMS::PozostaleZnaki(479), 1);
    EXPECT_EQ(KomSMS::PozostaleZnaki(600), 0) << "a template of 600 characters";
}

TEST(SmsPanelRules, TheWrapKeepsTheCharacterThatMadeALineTooWideAndDrawsThreeLines)
{
    // every character 10 px wide, a column of 60: a line ends at its sixth character (60 > 50)
    const auto width = [](const QString &s) {
        // A fixed width for every character keeps the expected lines independent of the fonts
        // installed.
        return int(s.size()) * 10;
    };
    struct Case
    {
        QString text;
        QStringList lines;
    };
    // "abcde" measures 50 and still fits; the "f" makes 60 and ends the line but stays on it, so
    // "g" starts the next one. Thirty characters would fill five lines of six, yet three come back
    // and the last twelve characters are dropped. An empty text gives no lines at all, not one
    // empty line.
    const std::vector<Case> cases{
            {QStringLiteral("abcde"), {QStringLiteral("abcde")}},
            {QStringLiteral("abcdef"), {QStringLiteral("abcdef")}},
            {QStringLiteral("abcdefg"), {QStringLiteral("abcdef"), QStringLiteral("g")}},
            {QString(30, QLatin1Char('x')),
             {QString(6, QLatin1Char('x')), QString(6, QLatin1Char('x')),
              QString(6, QLatin1Char('x'))}},
            {{}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(KomSMS::DzielNaLinie(c.text, 60, width), c.lines);
    }
}

TEST(SmsPanelRules, ATypedNumberIsLookedUpFourTicksAfterTheLastKey)
{
    int counter = KomSMS::kKrokiNumeru; // "601 234 567" typed
    QString label;
    QStringList shown;
    int lookupAt = 0;
    for (int tick = 1; tick <= 6; ++tick) {
        // lookupAt keeps the last tick that returned true, so the 4 expected below also shows that
        // ticks 5 and 6, after the count ran out, start no second lookup.
        if (KomSMS::KrokNumeru(counter, label))
            lookupAt = tick;
        shown.append(label);
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral(". . ."), QStringLiteral(". ."),
                                  QStringLiteral("."), QString(), QString(), QString()}));
    EXPECT_EQ(lookupAt, 4);
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(TKsiazkaSMS::Normalizuj(QStringLiteral("601 234 567")),
              QStringLiteral("48601234567"));
}

TEST(SmsPanelRules, GpsAndTheControlUnitCode)
{
    EXPECT_EQ(KomSMS::TekstGPS(0, 0), QString()) << "nothing copied yet";
    // One coordinate at zero is enough to count as no position.
    EXPECT_EQ(KomSMS::TekstGPS(52.2297, 0), QString());
    EXPECT_EQ(KomSMS::TekstGPS(52.2297, 21.0122), QStringLiteral("52.2297,21.0122"));
    EXPECT_EQ(KomSMS::WstawKodCentralki(QStringLiteral("1234#a#b#c"), QStringLiteral("9876")),
              QStringLiteral("9876#a#b#c"));
    // With two "#" instead of three the text comes back unchanged; in the longer form the part
    // before the first "#" is replaced.
    EXPECT_EQ(KomSMS::WstawKodCentralki(QStringLiteral("1234#a#b"), QStringLiteral("9876")),
              QStringLiteral("1234#a#b"));
}

TEST(SmsPanelRules, TheWindowSizeFileIsUsedOnlyWhenItReadsAndTheScreenHoldsIt)
{
    TempProgramFolder dir;
    const QSize screen(1920, 1080);
    // Starts as true so that the check below shows the function clearing it, not merely leaving it
    // alone.
    bool error = true;
    EXPECT_FALSE(KomSMS::CzytajRozmiar(screen, &error).isValid());
    EXPECT_FALSE(error) << "no file is no error";
    ASSERT_TRUE(KomSMS::ZapiszRozmiar(QSize(900, 600)));
    EXPECT_EQ(dir.read(QStringLiteral("KomSMSRozm.cfg")), "900\r\n600\r\n");
    EXPECT_EQ(KomSMS::CzytajRozmiar(screen), QSize(900, 600));
    EXPECT_FALSE(KomSMS::CzytajRozmiar(QSize(800, 1080)).isValid()) << "too wide for the screen";
    // A width of zero reads as a number, so the size is refused without an error; the text "abc"
    // further down does not read, and that sets the error.
    dir.write(QStringLiteral("KomSMSRozm.cfg"), "0\r\n600\r\n");
    EXPECT_FALSE(KomSMS::CzytajRozmiar(screen, &error).isValid());
    EXPECT_FALSE(error);
    dir.write(QStringLiteral("KomSMSRozm.cfg"), "abc\r\n");
    EXPECT_FALSE(KomSMS::CzytajRozmiar(screen, &error).isValid());
    EXPECT_TRUE(error) << "the window beeps";
}
