// Script texts for the web map pages: formats, escaping, numbers; the recording container the
// hosting windows' tests use; what the program's URL scheme gives out; the root of the pages.
#include "support/PolishLocale.h"
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "events/PomoceEV.h"
#include "maps/KontenerNagrywajacy.h"
#include "maps/MapaIkonki.h"
#include "maps/SkryptStrony.h"
#include "maps/ZasobyStron.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>

#include <clocale>
#include <cmath>
#include <limits>

using namespace velmo::web;
using velmo::test::TempProgramFolder;

namespace {

using velmo::test::PolishLocale;

} // namespace

// A decimal comma would not merely look different in a script: 52,259 would be read as two
// arguments and shift those after it.
TEST(ScriptTexts, FormatsKeepThePointUnderAPolishLocale)
{
    PolishLocale pl;
    // Without this check the test could pass on a machine where the Polish locale did not take
    // effect, and would then prove nothing.
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    EXPECT_EQ(FormatujSkrypt(u"updateMap(%.6f,%.6f,%d,%d,%d,%d)", {52.259, 21.02, 11, 800, -1, 0}),
              QStringLiteral("updateMap(52.259000,21.020000,11,800,-1,0)"));
    EXPECT_EQ(FormatujSkrypt(u"setOptionValue(\"routeCost\",%.2f)", {1234.5}),
              QStringLiteral("setOptionValue(\"routeCost\",1234.50)"));
    // Rounding works on negative values too: -0.006 with two decimals becomes -0.01 and not -0.00.
    EXPECT_EQ(FormatujSkrypt(u"vehicleRouteComp.moveVehicle(%d, %.2f)", {3, -0.006}),
              QStringLiteral("vehicleRouteComp.moveVehicle(3, -0.01)"));
    EXPECT_EQ(FormatujSkrypt(u"a(%f)", {0.5f}), QStringLiteral("a(0.500000)"));
    // A float widened to double shows its real value at 15 significant digits, so 52.26f is
    // written as 52.2599983215332. The event texts of the recording container show the same
    // digits.
    EXPECT_EQ(LiczbaOgolna(double(52.26f)), QStringLiteral("52.2599983215332"));
}

TEST(ScriptTexts, FormatItems)
{
    // Each pair holds the text made and the text expected. The smallest int is written as
    // -2147483647 - 1 because 2147483648 does not fit an int before the minus is applied. Values
    // that are not finite must come out as NaN and Infinity, the names JavaScript knows, not as
    // the nan and inf of C formatting.
    const std::pair<QString, const char16_t *> cases[] = {
            {FormatujSkrypt(u"%d%%", {42}), u"42%"},
            {FormatujSkrypt(u"f(%d,%d)", {2147483647, -2147483647 - 1}), u"f(2147483647,-2147483648)"},
            {FormatujSkrypt(u"f(%d)", {3.99}), u"f(3)"}, // a number for %d: its whole part
            {FormatujSkrypt(u"f(%d,%d)", {7}), u"f(7,)"}, // an item without an argument
            {FormatujSkrypt(u"f(%s)", {true}), u"f(true)"}, // a flag as a bare token
            {FormatujSkrypt(u"f(%d)", {false}), u"f(0)"},
            {FormatujSkrypt(u"%s.addPath(%d)", {"corridorsComp", 5}), u"corridorsComp.addPath(5)"},
            {FormatujSkrypt(u"f(%.0f,%.3f)", {2.4, 1.0004}), u"f(2,1.000)"},
            {FormatujSkrypt(u"f(%.6f)", {std::numeric_limits<double>::quiet_NaN()}), u"f(NaN)"},
            {FormatujSkrypt(u"f(%.2f)", {-std::numeric_limits<double>::infinity()}), u"f(-Infinity)"},
            // not format items: copied as they stand
            {FormatujSkrypt(u"50% %x %.f", {1}), u"50% %x %.f"},
            {FormatujSkrypt(u"trailing %", {}), u"trailing %"},
    };
    for (const auto &[made, expected] : cases)
        EXPECT_EQ(made, QString::fromUtf16(expected));
}

// The escaped text is only the content of a string; the quotes around it come from the script's
// format. Words such as "true" therefore pass unchanged, and whether they are a text or a bare
// token depends on the format.
TEST(ScriptTexts, TextsBecomeStringContentThatCannotEndTheString)
{
    struct Case
    {
        QString text;
        QString escaped;
    };
    // The backslash has to be handled together with the other characters: if quotes were replaced
    // first and backslashes afterwards, the added backslashes would be doubled. U+2028 and U+2029
    // are included because older JavaScript treats them as line ends inside a string. Other
    // control characters become \x with two uppercase hex digits.
    const Case cases[] = {
            {QStringLiteral("Kowalski \"Szybki\""), QStringLiteral("Kowalski \\\"Szybki\\\"")},
            {QStringLiteral("it's"), QStringLiteral("it\\'s")},
            {QStringLiteral("C:\\trasy\\"), QStringLiteral("C:\\\\trasy\\\\")},
            {QStringLiteral("linia 1\r\nlinia 2\tx"), QStringLiteral("linia 1\\r\\nlinia 2\\tx")},
            {QString::fromUtf16(u"a\u2028b\u2029c"), QStringLiteral("a\\u2028b\\u2029c")},
            {QString(QChar(1)) + QChar(0x1F) + QChar(0x7F), QStringLiteral("\\x01\\x1F\\x7F")},
            {QStringLiteral("Łódź, ul. Żółta 5 </script>"), QStringLiteral("Łódź, ul. Żółta 5 </script>")},
            {QStringLiteral("true"), QStringLiteral("true")},
            {QStringLiteral("paidRoadsComp"), QStringLiteral("paidRoadsComp")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TekstJS(c.text), c.escaped) << c.text.toStdString();
        // FormatujSkrypt escapes text arguments itself, so callers pass the raw text; escaping it
        // beforehand would do it twice.
        EXPECT_EQ(FormatujSkrypt(u"x(\"%s\")", {c.text}), QStringLiteral("x(\"") + c.escaped + u"\")");
    }
}

TEST(ScriptTexts, TheGeneralFormat)
{
    struct Case
    {
        double v;
        const char *text;
    };
    // Fifteen significant digits are kept, which hides the error of 0.1 + 0.2. Large values switch
    // to an exponent between 123456789012345, with 15 digits, and 1e15, with 16. Small ones switch
    // between 1e-5, written out, and 1.5e-7. The exponent has a capital E and no plus sign.
    const Case cases[] = {
            {250, "250"},          {-0.5, "-0.5"},      {0, "0"},
            {double(21.02f), "21.0200004577637"},       {1e-5, "0.00001"},
            {1.5e-7, "1.5E-7"},    {1e15, "1E15"},      {123456789012345.0, "123456789012345"},
            {0.1 + 0.2, "0.3"},    {-52.2599983215332, "-52.2599983215332"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LiczbaOgolna(c.v), QLatin1String(c.text)) << c.text;
}

TEST(ScriptTexts, SymbolScriptsWriteTheNameAsContentAndTheCoordinatesInGeneralFormat)
{
    QStringList ran;
    // The list hands its scripts to this function instead of a page. The lambda refers to ran,
    // which is declared first and so outlives the list.
    TMapaIkonkiLista list([&](const QString &s) { ran.append(s); });
    list.DodajSymbol(7, QStringLiteral("Zakręt \"ostry\""), 52.26, 21.5);
    list.DodajSymbol(3, QStringLiteral("dwa"), 50, 19.25);
    EXPECT_TRUE(ran.isEmpty()) << "nothing before the page has loaded";
    // Number 7 is known already, so its name and position are replaced and it keeps its place in
    // front of 3. Two symbols remain, and the first text for 7 is not sent.
    list.DodajSymbol(7, QStringLiteral("jeden"), 52.27, 21.6);
    ASSERT_EQ(list.Symbole().liczba(), 2);
    list.StronaZaladowana();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("dodajSymbol2(7,\"jeden\",52.27,21.6)"),
                                QStringLiteral("dodajSymbol2(3,\"dwa\",50,19.25)")}));
    // The symbols are sent at the first load only; a second report must not send them again.
    list.StronaZaladowana();
    EXPECT_EQ(ran.size(), 2) << "a later load sends nothing";
    // Once the page is loaded a changed symbol goes out at once, again under its old number.
    list.DodajSymbol(3, QStringLiteral("dwa'"), 50.5, 19);
    EXPECT_EQ(ran.last(), QStringLiteral("dodajSymbol2(3,\"dwa\\'\",50.5,19)"));
    list.UsunSymbole();
    EXPECT_EQ(list.Symbole().liczba(), 0);
}

TEST(RecordingContainer, KeepsWhatReachesThePageAndRaisesCallbacksByName)
{
    TempProgramFolder dir;
    // Tracing is a global switch. It is turned on before the first script so that dropped texts
    // are traced as well, and turned off at the end so that other tests do not write traces.
    glowny::TraceNWOkno = true;
    TKontenerNagrywajacy c;
    QStringList events;
    NagrywajZdarzenia(c.MapaGoogle(), events);
    c.WykonajSkrypt(QStringLiteral("a()"));
    EXPECT_TRUE(c.Skrypty().isEmpty()) << "no page taken yet";
    c.PobierzOknoStrony();
    c.WykonajSkryptFmt(u"b(%d,\"%s\")", {1, "x\"y"});
    c.WykonajSkrypty({QStringLiteral("c()"), QStringLiteral("d()")});
    EXPECT_EQ(c.Skrypty(), (QStringList{QStringLiteral("b(1,\"x\\\"y\")"), QStringLiteral("c()"),
                                        QStringLiteral("d()")}));
    // Two runs carried three scripts, because the list given to WykonajSkrypty counts as one run
    // while its texts are recorded separately.
    EXPECT_EQ(c.LiczbaUruchomien(), 2);
    c.NowaStrona();
    c.WykonajSkrypt(QStringLiteral("e()"));
    EXPECT_EQ(c.Skrypty().size(), 3) << "dropped while a new page loads";

    // The text "r@p" reaches the event as two values, r and p, so the event has one more argument
    // than the call.
    EXPECT_TRUE(c.Wywolaj(QStringLiteral("GetRoute"), {QStringLiteral("r@p"), 2, QStringLiteral("t")}));
    EXPECT_TRUE(c.Wywolaj(QStringLiteral("AreaCircle"), {1, 250, 52.26, 21.0}));
    // The name is right but the number of arguments is not, so no event is raised. The unknown
    // name below ends the same way, and the list of events shows that neither left a trace there.
    EXPECT_FALSE(c.Wywolaj(QStringLiteral("GetRoute"), {QStringLiteral("r@p")}));
    EXPECT_FALSE(c.Wywolaj(QStringLiteral("NoSuchMethod"), {}));
    EXPECT_EQ(events, (QStringList{QStringLiteral("OnGetRoute(r|p|2|t)"),
                                   QStringLiteral("OnAreaCircle(1|250|52.2599983215332|21)")}));
    const QString trace = velmo::fromCp1250(dir.read(QStringLiteral("Trace_NW_OknoSledzenia.txt")));
    // The count includes a(), run before a page was taken, and e(), dropped during loading.
    // Recording shows what reached the page; the trace shows what was asked for.
    EXPECT_EQ(trace.count(QStringLiteral("EXE_MG->JS: [")), 5) << "every text is traced";
    EXPECT_TRUE(trace.contains(QStringLiteral("EXE_MG->JS: [a()]")));
    glowny::TraceNWOkno = false;
}

TEST(PageResources, TheSchemeGivesTilesAndPicturesAndNothingElse)
{
    TempProgramFolder dir;
    // The object supplies the global settings that the lookup reads, here the folder of the tile
    // cache, so it has to exist before the first address is resolved.
    Toglowny g;
    g.ConfigCfg.SciezkaCacheT = dir.file(QStringLiteral("cacheT/"));
    ASSERT_TRUE(dir.write(QStringLiteral("gfx/menu/pojazdy.png"), "png"));
    ASSERT_TRUE(dir.write(QStringLiteral("Ikony/Obszary/1.bmp"), "bmp"));
    ASSERT_TRUE(dir.write(QStringLiteral("gfx/notatka.txt"), "txt"));
    ASSERT_TRUE(dir.write(QStringLiteral("config.cfg"), "secret"));
    // a link inside the picture folder that leads out of it
    ASSERT_TRUE(QFile::link(dir.file(QStringLiteral("config.cfg")), dir.file(QStringLiteral("gfx/a.png"))));

    // No tile file was written in this test, yet the tile resolves: the answer gives the path
    // where the tile belongs. Pictures differ, as the missing gfx/brak.png in the refused list
    // shows.
    const auto tile = ZasobDlaAdresu(QUrl(QStringLiteral("velmo://kafle/12/2288/1345")));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->plik, PomoceEV::NazwaPlikuKafla(12, 2288, 1345));
    EXPECT_EQ(tile->typ, QByteArray("image/gif"));
    const auto picture = ZasobDlaAdresu(QUrl(QStringLiteral("velmo://gfx/menu/pojazdy.png")));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->typ, QByteArray("image/png"));
    EXPECT_TRUE(ZasobDlaAdresu(QUrl(QStringLiteral("velmo://ikony/Obszary/1.bmp"))));

    // At zoom 12 there are 4096 columns, numbered 0 to 4095, so 4096 is the first one refused.
    // Numbers must be plain digits, exactly three of them, with no query. For pictures both the
    // extension and the final location count: notatka.txt is in the folder but is no picture, and
    // a.png has the right extension but links to a file outside.
    for (const char *refused : {
                 "velmo://kafle/12/4096/0",      // column beyond the zoom
                 "velmo://kafle/23/0/0",         // zoom beyond the scheme
                 "velmo://kafle/1/-1/0",         "velmo://kafle/1/0",
                 "velmo://kafle/1/0/0/0",        "velmo://kafle/1/+1/0",
                 "velmo://kafle/1/0/0?x=1",      "velmo://gfx/../config.cfg",
                 "velmo://gfx/menu/../../config.cfg", "velmo://gfx/%2E%2E/config.cfg",
                 "velmo://gfx/notatka.txt",      "velmo://gfx/a.png",
                 "velmo://gfx/brak.png",         "velmo://gfx//menu/pojazdy.png",
                 "velmo://inne/config.cfg",      "http://kafle/1/0/0",
         })
        EXPECT_FALSE(ZasobDlaAdresu(QUrl(QString::fromLatin1(refused)))) << refused;
}

TEST(PageResources, TheRootOfThePagesIsTheSettingOrTheFleetServer)
{
    // This must come before the Toglowny below is made, since its existence is what gives the
    // function a setting to read.
    EXPECT_TRUE(KorzenStron().isEmpty()) << "no global state";
    Toglowny g;
    g.AdresSerwera = QStringLiteral("http://127.0.0.1:8090/xml/serwis.php?x=1");
    // Only scheme, host and port are taken from the server's address; its path and query are
    // dropped.
    EXPECT_EQ(KorzenStron(), QStringLiteral("http://127.0.0.1:8090"));
    EXPECT_EQ(AdresStrony(QString::fromLatin1(kSciezkaStronyIkonek)),
              QUrl(QStringLiteral("http://127.0.0.1:8090/google/zd/mapaikonki.html")));
    g.ConfigCfg.AdresStronMap = QStringLiteral("https://mapy.example.pl/strony/");
    // The setting wins over the server. Its last slash is removed because page paths begin with
    // one, and joining them would otherwise give two.
    EXPECT_EQ(KorzenStron(), QStringLiteral("https://mapy.example.pl/strony"));
    g.ConfigCfg.AdresStronMap.clear();
    g.AdresSerwera = QStringLiteral("ftp://x/");
    // With the setting cleared the server's address counts again, and an ftp address gives no
    // valid page.
    EXPECT_FALSE(AdresStrony(QStringLiteral("/a.html")).isValid());
}

TEST(PageResources, RegisteredPicturesComeBeforeTheFilesAndTakeOnlyPlainNames)
{
    TempProgramFolder dir;
    ASSERT_TRUE(dir.write(QStringLiteral("gfx/pojazdy/a.png"), "file"));

    // The same name exists as a file with other content, so reading back "drawn" below proves
    // which source is asked first.
    EXPECT_TRUE(RejestrujObraz(QStringLiteral("pojazdy/a.png"), "drawn", "image/png"));
    // a vehicle symbol's name carries its colours after the extension
    EXPECT_TRUE(RejestrujObraz(QStringLiteral("pojazdy/0001truck.png&fcolor=255&bcolor=0"), "sym",
                               "image/png"));
    const auto a = ZasobDlaAdresu(QUrl(QStringLiteral("velmo://gfx/pojazdy/a.png")));
    ASSERT_TRUE(a && a->dane);
    EXPECT_EQ(*a->dane, QByteArray("drawn"));
    // The ampersands are part of the path here. There is no question mark, so the address has no
    // query and the whole text is the registered name.
    const auto s = ZasobDlaAdresu(
        QUrl(QStringLiteral("velmo://gfx/pojazdy/0001truck.png&fcolor=255&bcolor=0")));
    ASSERT_TRUE(s && s->dane);
    EXPECT_EQ(*s->dane, QByteArray("sym"));
    EXPECT_EQ(s->typ, QByteArray("image/png"));
    // registered again: replaced
    EXPECT_TRUE(RejestrujObraz(QStringLiteral("pojazdy/a.png"), "again", "image/png"));
    EXPECT_EQ(*ZasobDlaAdresu(QUrl(QStringLiteral("velmo://gfx/pojazdy/a.png")))->dane,
              QByteArray("again"));
    EXPECT_TRUE(ObrazZarejestrowany(QStringLiteral("pojazdy/a.png")));
    EXPECT_FALSE(ObrazZarejestrowany(QStringLiteral("pojazdy/b.png")));

    // A name has to be a relative path with forward slashes whose parts are neither empty nor a
    // dot or two dots. The last entry fails because nothing follows its slash.
    for (const char *bad : {"", "/a.png", "a//b.png", "../a.png", "a/./b.png", "a\\b.png", "a/"})
        EXPECT_FALSE(RejestrujObraz(QString::fromLatin1(bad), "x", "image/png")) << bad;
    EXPECT_FALSE(RejestrujObraz(QStringLiteral("a.png"), "x", QByteArray()));
    // only under gfx, and never with a query
    EXPECT_FALSE(ZasobDlaAdresu(
        QUrl(QStringLiteral("velmo://ikony/pojazdy/0001truck.png&fcolor=255&bcolor=0"))));
    // Neither the registered picture nor the file of that name is given out once a query is added.
    EXPECT_FALSE(ZasobDlaAdresu(QUrl(QStringLiteral("velmo://gfx/pojazdy/a.png?x=1"))));
}
