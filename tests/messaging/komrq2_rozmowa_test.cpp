// The terminal conversation's look of a message: the tagged blocks, the line breaking at the
// text column's width, the sender and the colours, and the cache of lines per width.
#include "KomRQ2TestSupport.h"
#include "core/RoboczeDaty.h"
#include "messaging/KomRQ2_Rozmowa.h"

#include <gtest/gtest.h>

#include <random>

using namespace KomRQ2;

namespace {

// Six pixels a character.
int szesc(QStringView s)
{
    // The widths of the pieces add up to the width of the whole, so the expected breaks can be
    // counted by hand: seven characters are 42 pixels.
    return int(s.size()) * 6;
}

} // namespace

TEST(RQ2Format, MessagesAsTheGridShowsThem)
{
    struct Case
    {
        const char *what;
        const char *tr;
        // In these cases 0 takes the sender from behind the "#" of the title, or "Operator" when
        // there is none. An id above 0 gives "Kierowca" and leaves a "#" in the text.
        int id;
        int width; // of the text column; lines break at 10 less
        const char *sender;
        QStringList lines;
        int attachments;
    };
    // Width 52 leaves 42 pixels, seven characters. "aaa bb|b" keeps "aaa bb" because the letters
    // on both sides of | make seven, the separator itself not counted. "aaa bb|bb" makes eight, 48
    // pixels, so the line breaks after "aaa " although "aaa bb" alone would fit.
    const Case cases[] = {
            {"title, operator, lines",
             "Dostawa#Jan|Rampa 4|Do 12:00",
             0,
             500,
             "Jan",
             {"Dostawa", "Rampa 4", "Do 12:00"},
             0},
            {"no operator", "|Jedź do bazy", 0, 500, "Operator", {"", "Jedź do bazy"}, 0},
            {"a driver's # stays",
             "Jestem#na miejscu",
             5,
             500,
             "Kierowca",
             {"Jestem#na miejscu"},
             0},
            {"route points on one line",
             "Trasa|<TRASA>52.1,21.0|52.2,21.1\r</TRASA>|Koniec",
             0,
             500,
             "Operator",
             {"Trasa", "<TRASA>52.1,21.0 52.2,21.1 </TRASA>", "Koniec"},
             0},
            {"status block and the separator behind it",
             "<TCH>1;25</TCH>|Rozładunek",
             3,
             500,
             "Kierowca",
             {"Rozładunek"},
             0},
            {"status block without its end stays",
             "<TCH>1;25 reszta",
             3,
             500,
             "Kierowca",
             {"<TCH>1;25 reszta"},
             0},
            {"attachments removed and counted",
             "Zdjęcia#Ola|Proszę|<ZALWYS>a.jpg</ZALWYS>|<ZALWYS>b.jpg</ZALWYS>",
             0,
             500,
             "Ola",
             {"Zdjęcia", "Proszę", ""},
             2},
            {"LF skipped, CR ends a line", "a\r\nb", 4, 500, "Kierowca", {"a", "b"}, 0},
            {"breaks at a blank, the blank kept",
             "aaa bbb ccc",
             0,
             52,
             "Operator",
             {"aaa bbb ", "ccc"},
             0},
            {"exactly the width fits", "aaa bbb", 0, 52, "Operator", {"aaa bbb"}, 0},
            {"one pixel less breaks", "aaa bbb", 0, 51, "Operator", {"aaa ", "bbb"}, 0},
            {"a long word is not cut",
             "abcdefghijklmnop",
             0,
             30,
             "Operator",
             {"abcdefghijklmnop"},
             0},
            {"the next word reads through |", "aaa bb|b", 0, 52, "Operator", {"aaa bb", "b"}, 0},
            {"the next word reads through | and breaks",
             "aaa bb|bb",
             0,
             52,
             "Operator",
             {"aaa ", "bb", "bb"},
             0},
            {"empty", "", 0, 500, "Operator", {}, 0},
    };
    for (const Case &c : cases) {
        const TLinieKomunikatu l = FormatujLinie(QString::fromUtf8(c.tr), c.id, c.width, szesc);
        EXPECT_EQ(l.Nadawca, QString::fromUtf8(c.sender)) << c.what;
        // An empty text must give an empty list, not a list holding one empty line.
        EXPECT_EQ(l.Linie, c.lines) << c.what;
        EXPECT_EQ(l.LiczbaZalacznikow, c.attachments) << c.what;
    }
}

TEST(RQ2Format, BreakingMatchesTheWholeMeasureWhereThePartsDoNotAddUp)
{
    // a measure whose pieces do not sum to the whole: 5.5 pixels a character, rounded, and a
    // kerned pair; the breaking must decide as if every candidate line were measured whole
    const TMiara m = [](QStringView s) {
        int pary = 0;
        // Starts at 1 because each step looks back one character; an empty or one-character text
        // has no pair.
        for (qsizetype i = 1; i < s.size(); ++i)
            if (s[i - 1] == u'A' && s[i] == u'V')
                ++pary;
        // One character measures 6, two measure 11 and not 12, and "AV" measures 10. Code that
        // adds up the widths of words would get a larger number than the whole line has and could
        // break too early.
        return int((11 * s.size() + 1) / 2) - pary;
    };
    // The fixed seed gives the same texts and widths on every run, so a failure can be repeated.
    std::mt19937 rng(77);
    const QString alfabet = QStringLiteral("aaaAVV  |\r\n");
    for (int n = 0; n < 3000; ++n) {
        QString t;
        // 0 to 59 characters, so the empty text is drawn too.
        const int len = int(rng() % 60);
        for (int i = 0; i < len; ++i)
            t += alfabet[int(rng() % alfabet.size())];
        const int w = 10 + int(rng() % 120);
        // Stops at the first difference and prints the text and the width, which are enough to
        // repeat that one case.
        ASSERT_EQ(PodzielNaLinie(t, w, m), velmo::test::wzorzecLamania(t, w, m))
                << t.toStdString() << " w " << w;
    }
}

TEST(RQ2Format, SenderAndColoursByDirectionAndState)
{
    struct Case
    {
        int id, ws;
        QColor sender, text, background;
    };
    const QColor green(19, 172, 93), red(252, 77, 77), grey(128, 128, 128), maroon(128, 0, 0);
    // With ID 0 or below the text colour follows WS: grey for 0, black for 1, maroon for 2 and 7.
    // With ID 3 the colours stay the same for WS 0 and 2.
    const Case cases[] = {
            {0, 0, green, grey, Qt::white},          {-2, 1, green, Qt::black, Qt::white},
            {0, 2, green, maroon, Qt::white},        {0, 7, green, maroon, Qt::white},
            {3, 0, red, Qt::black, {255, 251, 240}}, {3, 2, red, Qt::black, {255, 251, 240}},
    };
    for (const Case &c : cases) {
        TRekBXML_KomRQ1 k;
        k.ID = c.id;
        k.WS = c.ws;
        k.TR = QStringLiteral("x");
        // The digits are year, month, day, hour, minute, second, two each. Day 28 cannot pass for
        // a month, so a swapped order would show in the header.
        k.DT = Robocze::TekstXMLNaDataCzas("261228100500");
        const TWyglad w = Formatuj(k, 300, szesc);
        EXPECT_EQ(w.KolorNadawcy, c.sender) << c.id << " " << c.ws;
        EXPECT_EQ(w.KolorTekstu, c.text) << c.id << " " << c.ws;
        EXPECT_EQ(w.Tlo, c.background) << c.id << " " << c.ws;
        EXPECT_EQ(w.Naglowek, QStringLiteral("[2026-12-28 10:05:00]"));
    }
    EXPECT_EQ(WysokoscWiersza(3), 74);
}

TEST(RQ2Format, LinesAreKeptPerWidthUntilTheTextChanges)
{
    int pomiary = 0;
    // The lambda holds a reference to the counter, so the counter has to be declared before the
    // layout and outlive it.
    TUkladRozmowy u([&](QStringView s) {
        ++pomiary;
        return szesc(s);
    });
    TRekBXML_KomRQ1 k;
    k.TR = QStringLiteral("Proszę potwierdzić godzinę rozładunku w Poznaniu");
    // The text has 48 characters, 288 pixels: one line in the 490 of the wide column, several in
    // the 90 of the narrow one.
    const QStringList szeroko = u.Linie(k, 500).Linie;
    const QStringList waskie = u.Linie(k, 100).Linie;
    EXPECT_EQ(szeroko.size(), 1);
    EXPECT_GT(waskie.size(), 1);
    const int poDwoch = pomiary;
    EXPECT_EQ(u.Linie(k, 500).Linie, szeroko);
    EXPECT_EQ(u.Linie(k, 100).Linie, waskie);
    EXPECT_EQ(pomiary, poDwoch) << "a redraw at a known width measures nothing";
    EXPECT_EQ(u.LiczbaFormatowan(), 2);
    // Four new widths bring the count from 2 to 6 and push 500 and 100 out of the cache.
    for (int w : {200, 210, 220, 230})
        u.Linie(k, w);
    EXPECT_EQ(u.LiczbaFormatowan(), 6);
    u.Linie(k, 500);
    EXPECT_EQ(u.LiczbaFormatowan(), 7) << "only the last four widths are kept";
    // The same record object and a width just used: only the changed text can tell the cache that
    // its lines are stale.
    k.TR = QStringLiteral("Inny tekst");
    EXPECT_EQ(u.Linie(k, 500).Linie, QStringList{QStringLiteral("Inny tekst")});
    k.ID = 4; // a record turned into a driver's message: its sender follows
    EXPECT_EQ(u.Linie(k, 500).Nadawca, QStringLiteral("Kierowca"));
    // One line gives 42 and three lines gave 74 above; both fit 26 pixels plus 16 a line.
    EXPECT_EQ(u.Wysokosc(k, 500), 42);
}
