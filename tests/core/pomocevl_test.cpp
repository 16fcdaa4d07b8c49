/*
 * Tests the language dictionaries, the window colours, the gradient images and the menu timing of
 * PomoceVL. Dictionary tests feed code page 1250 bytes either straight to the parser through
 * fromLines or through files in a temporary program folder, then look texts up by key. The module
 * object TOPomoceVL needs its creationHandler to run before its shared texts are read, and those
 * texts are gone once it is destroyed. Colour tests go from a single value text to a whole
 * settings text and then to the file on disk, which fills namespace-level colours.
 */
#include "core/PomoceVL.h"

#include "core/Cp1250.h"
#include "platform/ProgramFolder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

using velmo::kolorRGB;
using velmo::test::TempProgramFolder;

namespace {

// Parses without touching the disk. The bytes must already be in code page 1250, because the
// lookups compare against Unicode texts converted from it.
PomoceVL::Slownik fromLines(const QByteArray &text)
{
    PomoceVL::Slownik s;
    PomoceVL::SlownikZTekstu(s, text);
    return s;
}

} // namespace

TEST(LanguageTexts, LineRules)
{
    // Both lengths exceed the limits under test: 100 characters against 80 for a text, and 25
    // against 20 for a key.
    const QByteArray text100(100, 'x');
    const QByteArray key25("ABCDEFGHIJKLMNOPQRSTUVWXY");
    // The last line ends in a bare "\n" while the others end in "\r\n", so both line ends have to
    // be accepted.
    const QByteArray file = velmo::toCp1250(u"TytulOkna=\"Raport przejazdów\"\r\n"
                                            u"Spacja = \"z blankiem\"\r\n"
                                            u"Klucz=\"a\"b\"c\r\n"
                                            u"JedenCudzyslow=\"bez konca\r\n"
                                            u"bez znaku rownosci \"x\"\r\n"
                                            u"\r\n"
                                            u"// komentarz\r\n"
                                            u"K\"e\"y=\"v\"\r\n"
                                            u"Przed=smieci\"tekst\"smieci\r\n"
                                            u"Pusty=\"\"\r\n")
                            + "Dlugi=\"" + text100 + "\"\r\n" + key25 + "=\"dlugi klucz\"\n";
    const PomoceVL::Slownik s = fromLines(file);
    struct Case
    {
        QString key;
        QString text;
    } cases[] = {
            {"TytulOkna", QStringLiteral("Raport przejazdów")},
            {"tytulokna", ""},                           // case-sensitive
            {"Spacja", ""},                              // the key keeps its blank
            {"Spacja ", "z blankiem"},                   //
            {"Klucz", "a"},                              // the first two quotes
            {"JedenCudzyslow", ""},                      // fewer than two quotes: skipped
            {"K\"e\"y", "v"},                            // quotes before the "=" do not count
            {"Przed", "tekst"},                          // what stands around the quotes is ignored
            {"Pusty", ""},                               //
            {"Dlugi", QString(80, u'x')},                // text cut to 80
            {QString::fromLatin1(key25), "dlugi klucz"}, // a lookup is cut to 20 as well
            {QString::fromLatin1(key25.left(20)), "dlugi klucz"},
            {"Nieznany", ""},
    };
    // An empty result does not tell a missing key from an empty value: "Pusty" has an entry,
    // "JedenCudzyslow" has none. The entry count after the loop settles that. The eight are
    // TytulOkna, "Spacja ", Klucz, K"e"y, Przed, Pusty, Dlugi and the cut 25-letter key.
    for (const Case &c : cases)
        EXPECT_EQ(PomoceVL::SlownikTekst(s, c.key), c.text) << c.key.toStdString();
    // comments, empty lines and lines without "=" leave no entry
    EXPECT_EQ(s.wpisy.size(), 8u);
}

TEST(LanguageTexts, SortedByUnsignedBytesSoEveryKeyIsFound)
{
    // keys with bytes above 127 and keys that begin other keys
    const QStringList keys = {u"Źródło"_qs, u"ab"_qs, u"abc"_qs,     u"a"_qs,  u"Ząb"_qs,
                              u"Z"_qs,      u"zz"_qs, u"\u00A0x"_qs, u"AB"_qs, u"_"_qs};
    QByteArray file;
    // Each text is its own key plus "!", so a lookup that lands on a neighbour shows up: "ab" must
    // give "ab!" and not "abc!".
    for (const QString &k : keys)
        file += velmo::toCp1250(k) + "=\"" + velmo::toCp1250(QString(k + u"!")) + "\"\r\n";
    const PomoceVL::Slownik s = fromLines(file);
    for (const QString &k : keys)
        EXPECT_EQ(PomoceVL::SlownikTekst(s, k), QString(k + u"!")) << k.toStdString();
    // Starts at 1 because each entry is compared with the one before it. The comparison is strict,
    // which holds here because the keys are distinct.
    for (size_t i = 1; i < s.wpisy.size(); ++i) {
        const QByteArray &a = s.wpisy[i - 1].Klucz;
        const QByteArray &b = s.wpisy[i].Klucz;
        EXPECT_TRUE(std::lexicographical_compare(
                a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                    // Plain char may be signed, and then byte 0xA0 (the no-break space) would
                    // count as negative and sort before "Z". As unsigned it is 160 and comes after
                    // the ASCII letters.
                    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                }));
    }
}

// Which of the two texts wins is left open, so callers must not rely on the first or the last line
// of a repeated key.
TEST(LanguageTexts, DuplicateKeyGivesOneOfItsTexts)
{
    const PomoceVL::Slownik s = fromLines("A=\"1\"\r\nB=\"x\"\r\nA=\"2\"\r\n");
    const QString t = PomoceVL::SlownikTekst(s, QStringLiteral("A"));
    EXPECT_TRUE(t == u"1" || t == u"2") << t.toStdString();
}

// Walks one dictionary through its life: created, asked while still empty, loaded, loaded again
// from a missing file, released. A lookup has to give an empty text, not fail, at the stages
// without entries.
TEST(LanguageTexts, FilesComeFromTheProgramFolderAndAMissingOneGivesEmptyTexts)
{
    TempProgramFolder dir;
    PomoceVL::Slownik s;
    PomoceVL::SlownikUtworz(s);
    EXPECT_EQ(PomoceVL::SlownikTekst(s, QStringLiteral("TytulOkna")), QString()); // never loaded
    ASSERT_TRUE(dir.write("lang/Okno.txt", velmo::toCp1250(u"TytulOkna=\"Zażółć\"\r\n")));
    PomoceVL::SlownikWczytaj(s, QStringLiteral("Okno.txt"));
    EXPECT_EQ(PomoceVL::SlownikTekst(s, QStringLiteral("TytulOkna")), QStringLiteral("Zażółć"));
    // loading another file empties the dictionary first
    PomoceVL::SlownikWczytaj(s, QStringLiteral("RaportTelemetrMapa.txt"));
    // A failed load does not keep the old texts: "TytulOkna" was found a moment ago and is now
    // empty.
    EXPECT_TRUE(s.wpisy.empty());
    EXPECT_EQ(PomoceVL::SlownikTekst(s, QStringLiteral("TytulOkna")), QString());
    // without a file in the program folder the one beside the executable is meant
    EXPECT_EQ(PomoceVL::SciezkaPlikuJezykowego(QStringLiteral("Brak.txt")),
              velmo::executableFolder() + QStringLiteral("lang/Brak.txt"));
    // The folder is chosen for each file by itself. Okno.txt exists in the temporary folder and is
    // taken from there, while Brak.txt, asked for just before, falls back to the executable's
    // folder.
    EXPECT_EQ(PomoceVL::SciezkaPlikuJezykowego(QStringLiteral("Okno.txt")),
              dir.file("lang/Okno.txt"));
    PomoceVL::SlownikZwolnij(s);
    EXPECT_TRUE(s.wpisy.empty());
}

TEST(LanguageTexts, TheModuleCopiesItsTextsFromTheSharedDictionary)
{
    TempProgramFolder dir;
    // The second engine name has 43 characters. That is below the dictionary's limit of 80, so the
    // cut to 40 checked below comes from the module. TypSilnika3 has no line, so its name must
    // come out empty.
    ASSERT_TRUE(dir.write(
            "lang/globalne.txt",
            velmo::toCp1250(u"TypSilnika1=\"Benzyna\"\r\nTypSilnika2="
                            u"\"0123456789012345678901234567890123456789ABC\"\r\n"
                            u"Uwaga=\"Uwaga\"\r\nswejscie=\"Wejście\"\r\nsstacyjka=\"Stacyjka\"\r\n"
                            u"Potwierdz=\"Na pewno?\"\r\n")));
    {
        // The inner block bounds the life of m, so that the state after its destruction can be
        // checked as well. The handler is called by hand before the pointer and the texts are
        // read.
        TOPomoceVL m;
        m.creationHandler();
        EXPECT_EQ(OPomoceVL, &m);
        EXPECT_EQ(PomoceVL::TypSilnika(1), QStringLiteral("Benzyna"));
        EXPECT_EQ(PomoceVL::TypSilnika(2).size(), 40); // engine names keep 40 characters
        EXPECT_EQ(PomoceVL::TypSilnika(3), QString());
        // Engine numbers run from 1 to 3. Numbers on either side give an empty text, just like a
        // number whose line is absent.
        EXPECT_EQ(PomoceVL::TypSilnika(0), QString());
        EXPECT_EQ(PomoceVL::TypSilnika(4), QString());
        EXPECT_EQ(m.TekstUwaga, QStringLiteral("Uwaga"));
        EXPECT_EQ(m.TekstWejscie, QStringLiteral("Wejście"));
        EXPECT_EQ(m.TekstStacyjka, QStringLiteral("Stacyjka"));
        EXPECT_EQ(PomoceVL::TekstGlobalny(QStringLiteral("Potwierdz")),
                  QStringLiteral("Na pewno?"));
    }
    // Destroying the object clears the global pointer and the shared texts: the key that gave "Na
    // pewno?" inside the block now gives an empty text.
    EXPECT_EQ(OPomoceVL, nullptr);
    EXPECT_EQ(PomoceVL::TekstGlobalny(QStringLiteral("Potwierdz")), QString());
}

// Reads the real file from the build folder as raw bytes, since its encoding and line ends are
// part of what is checked. A key the program newly depends on has to be added to the list here to
// be covered.
TEST(LanguageTexts, TheShippedSharedDictionaryHoldsEveryKeyInCodePage1250)
{
    QFile f(QStringLiteral(VELMO_BUILD_DIR "/lang/globalne.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // UTF-8 writes "ó" as the bytes C3 B3, whereas code page 1250 uses the single byte F3. There
    // 0xC3 stands for a letter that Polish does not use.
    EXPECT_FALSE(bytes.contains("\xC3")) << "UTF-8 instead of code page 1250";
    // Equal counts mean that no line feed stands without a carriage return before it.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    const PomoceVL::Slownik s = fromLines(bytes);
    for (const char *key :
         {"butOK",          "butCancel",      "StanCzuwania", "StanAktywny", "SkrCzuw",
          "SkrAkt",         "SkrSMS",         "GpsOk",        "GpsBad",      "TrwaOdczyt",
          "Obrobka",        "BladZdarz",      "BladOdczyt",   "WymMC",       "BrakAdrSerwXML",
          "wyborplikexcel", "nazwaplikexcel", "Uwaga",        "Potwierdz",   "TypSilnika1",
          "TypSilnika2",    "TypSilnika3",    "swejscie",     "sstacyjka"})
        EXPECT_FALSE(PomoceVL::SlownikTekst(s, QString::fromLatin1(key)).isEmpty()) << key;
    EXPECT_EQ(PomoceVL::SlownikTekst(s, QStringLiteral("Uwaga")), QStringLiteral("Uwaga"));
}

// Red ends at the first comma and green at the second, and blue takes what remains. With "10,20"
// red is 10 and the rest "20" has no further comma, so it becomes blue and green falls back to
// 255. In "1,2,3,4" the rest is "3,4", which is no number, hence 255. Numbers keep their low 8
// bits: 300 - 256 = 44, and -1 becomes 255.
TEST(WindowColours, ValueTexts)
{
    struct Case
    {
        const char *text;
        velmo::TColor colour;
    } cases[] = {
            {"10,20,30", kolorRGB(10, 20, 30)},
            {"10,20", kolorRGB(10, 255, 20)},
            {"10", kolorRGB(255, 255, 10)},
            {"", kolorRGB(255, 255, 255)},
            {"300,0,0", kolorRGB(44, 0, 0)}, // the low 8 bits
            {"0,0,256", kolorRGB(0, 0, 0)},
            {"a,b,c", kolorRGB(255, 255, 255)}, // unreadable parts are 255
            {"1,,3", kolorRGB(1, 255, 3)},
            {"1,2,3,4", kolorRGB(1, 2, 255)}, // blue is the whole rest
            {" 7,8,9", kolorRGB(7, 8, 9)},
            {"-1,0,0", kolorRGB(255, 0, 0)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PomoceVL::KolorZTekstu(c.text), c.colour) << c.text;
}

TEST(WindowColours, TheSettingsFile)
{
    // An empty settings text yields the defaults, the starting point that the lines of a real file
    // then override one by one.
    const PomoceVL::KoloryOkien defaults = PomoceVL::KoloryZPliku({});
    EXPECT_EQ(defaults.A1, kolorRGB(255, 255, 255));
    EXPECT_EQ(defaults.A2, kolorRGB(121, 121, 255));
    EXPECT_EQ(defaults.B1, kolorRGB(255, 255, 255));
    EXPECT_EQ(defaults.B2, kolorRGB(220, 220, 255));

    // Key names match in any letter case and blanks around "=" are allowed. A1 is first set to
    // black by the first line and then to 5,5,5 by the last one.
    const PomoceVL::KoloryOkien k = PomoceVL::KoloryZPliku("kolorokNOa1 = \"0,0,0\"\r\n"
                                                           "KolorOknoB2=\"1,1,1\"\r\n"
                                                           "KolorOknoB2=\"2,2,2\"\r\n"
                                                           "KolorOknoA2 bez cudzyslowow\r\n"
                                                           "inna linia \"9,9,9\"\r\n"
                                                           "KolorOknoB1 KolorOknoA1=\"5,5,5\"\n");
    EXPECT_EQ(k.A1, kolorRGB(5, 5, 5));       // of two keys in a line the first of the table wins
    // A line that names the key but has no quotes still counts as a setting: it replaces the
    // default 121,121,255 with white instead of leaving it alone.
    EXPECT_EQ(k.A2, kolorRGB(255, 255, 255)); // no quoted value: an empty text, white
    EXPECT_EQ(k.B1, kolorRGB(255, 255, 255)); // that line went to A1
    EXPECT_EQ(k.B2, kolorRGB(2, 2, 2));       // a later line overrides

    TempProgramFolder dir;
    // The file sets A1 alone, so A2 must show its default after the load. The menu colours are
    // expected too, although no line of this file names them.
    ASSERT_TRUE(dir.write("kolory.cfg", "KolorOknoA1=\"0,0,0\"\r\n"));
    PomoceVL::WczytajKolory();
    EXPECT_EQ(PomoceVL::KolorOknoA1, kolorRGB(0, 0, 0));
    EXPECT_EQ(PomoceVL::KolorOknoA2, kolorRGB(121, 121, 255));
    EXPECT_EQ(PomoceVL::KolorMenuA, kolorRGB(255, 251, 245));
    EXPECT_EQ(PomoceVL::KolorMenuB, kolorRGB(231, 239, 246));
}

TEST(Gradients, EveryKindAtItsPixels)
{
    // Red rises from 0 to 200, blue falls from 200 to 0 and green stays at 100, so swapped
    // channels or a reversed direction would be noticed.
    const velmo::TColor from = kolorRGB(0, 100, 200);
    const velmo::TColor to = kolorRGB(200, 100, 0);
    auto red = [](const QImage &img, int x, int y) {
        return qRed(img.pixel(x, y));
    };
    auto blue = [](const QImage &img, int x, int y) {
        return qBlue(img.pixel(x, y));
    };

    const QImage h = PomoceVL::ObrazGradientu(QSize(10, 3), from, to, PomoceVL::GradientOdLewej);
    ASSERT_EQ(h.size(), QSize(10, 3));
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 3; ++y) {
            // The divisor is the width, not the width minus one, so the end colour is not reached:
            // the last column, x = 9, has red 180 and blue 20.
            EXPECT_EQ(red(h, x, y), 200 * x / 10);
            EXPECT_EQ(blue(h, x, y), 200 - 200 * x / 10);
            EXPECT_EQ(qGreen(h.pixel(x, y)), 100);
        }

    const QImage v = PomoceVL::ObrazGradientu(QSize(3, 8), from, to, PomoceVL::GradientOdGory);
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(red(v, 2, y), 200 * y / 8);

    // (x / w + y / h) / 2 on a rectangle that is not square
    const QImage d = PomoceVL::ObrazGradientu(QSize(4, 2), from, to, PomoceVL::GradientUkosny);
    // The average of x/4 and y/2 is brought to the common denominator 16 to stay in whole numbers.
    // For x = 3, y = 1 it is 200 * (6 + 4) / 16 = 125.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(red(d, x, y), 200 * (x * 2 + y * 4) / 16) << x << "," << y;
    EXPECT_EQ(red(d, 3, 1), 125);

    // A size without area gives a null image, so callers have to expect one before drawing.
    EXPECT_TRUE(PomoceVL::ObrazGradientu(QSize(0, 5), from, to, 0).isNull());
}

TEST(Menus, RecentlyHighlighted)
{
    // The highlight is recorded by a call that is not given m, yet m reports it. The first check
    // therefore has to come before that call.
    TOPomoceVL m;
    EXPECT_FALSE(m.MenuNiedawnoAktywne(1000)); // nothing drawn yet
    PomoceVL::ZapiszPodswietlenieMenu();
    EXPECT_TRUE(m.MenuNiedawnoAktywne(1000));
    EXPECT_TRUE(m.MenuPodswietlonyNiedawno(1000));
    // A span of zero or less answers false even straight after a highlight.
    EXPECT_FALSE(m.MenuNiedawnoAktywne(0));
    EXPECT_FALSE(m.MenuNiedawnoAktywne(-1));
}
