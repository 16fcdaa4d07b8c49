// Scripts from the program to its pages, run in a real page: order, batches, the page not yet
// loaded, traces, escaping as the page's own JavaScript reads it, and the script formats of the
// hosting windows (the contract table) as valid JavaScript.
#include "WebSupport.h"
#include "maps/KontraktStron.h"
#include "support/PageHarness.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace velmo::test;
using velmo::web::FormatujSkrypt;

namespace {

// Drives scripts through the container of a page harness and compares what the page recorded, and
// in some tests what the trace file holds, with the texts sent. This small page gives the tests a
// global list, zapis, and z() to append to it, so the order and content of the calls can be read
// back after the run. The fixture switches the script trace on and keeps the program folder in a
// temporary place. The last test runs none of its formats: it fills each one and only has the page
// parse it.
const char kRecordingPage[] = "<!DOCTYPE html><html><body><script>"
                              "var zapis = []; function z(v) { zapis.push(v); }"
                              "</script></body></html>";

// The trace switch lives outside the fixture, so TearDown puts it back to false; otherwise tests
// that run later in the same process would go on tracing.
class Scripts : public ::testing::Test
{
protected:
    void SetUp() override { glowny::TraceNWOkno = true; }
    void TearDown() override { glowny::TraceNWOkno = false; }
    QStringList traces() const { return traceLines(dir, QStringLiteral("Trace_NW_OknoSledzenia.txt")); }
    // Everything comes back as text, so a number pushed by z(1) is read as "1".
    static QStringList recorded(PageHarness &page)
    {
        return page.js(QStringLiteral("zapis")).toStringList();
    }

    TempProgramFolder dir;
};

} // namespace

TEST_F(Scripts, ABatchRunsInOrderAsOneRunWithOneTraceLinePerText)
{
    PageHarness page;
    ASSERT_TRUE(page.loadHtml(QString::fromLatin1(kRecordingPage)));
    TExternalContainer &c = page.container();
    c.WykonajSkrypt(QStringLiteral("z('a')"));
    // The second text calls a function the page does not define, and the third ends in a line
    // comment. Joined plainly on one line, that comment would swallow z('d').
    c.WykonajSkrypty({QStringLiteral("z('b')"), QStringLiteral("brakFunkcji()"),
                      QStringLiteral("z('c') // a comment at the end"), QStringLiteral("z('d')")});
    c.WykonajSkryptFmt(u"z(\"%s\")", {"e"});
    ASSERT_TRUE(page.waitFor([&] { return recorded(page).size() >= 4; }));
    // an error in one text of the batch ends only that text
    EXPECT_EQ(recorded(page), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                          QStringLiteral("d"), QStringLiteral("e")}));
    // The failing text is traced like the others, and the formatted one appears with its value
    // already filled in, as z("e").
    EXPECT_EQ(traces(),
              (QStringList{QStringLiteral("EXE_MG->JS: [z('a')]"), QStringLiteral("EXE_MG->JS: [z('b')]"),
                           QStringLiteral("EXE_MG->JS: [brakFunkcji()]"),
                           QStringLiteral("EXE_MG->JS: [z('c') // a comment at the end]"),
                           QStringLiteral("EXE_MG->JS: [z('d')]"), QStringLiteral("EXE_MG->JS: [z(\"e\")]")}));
}

TEST_F(Scripts, AScriptBeforeThePageHasLoadedIsSwallowed)
{
    PageHarness page;
    TExternalContainer &c = page.container();
    // nothing loaded yet: traced, dropped, and nothing raised
    c.WykonajSkrypt(QStringLiteral("window.wczesny = 1"));
    c.WykonajSkrypty({QStringLiteral("window.wczesny = 2")});
    // loaded, but the window has not taken the page yet
    ASSERT_TRUE(page.loadOnly(QUrl(QStringLiteral("data:text/html,<p>a</p>"))));
    // loadOnly leaves the page untaken, so this text is dropped as well; only after
    // PobierzOknoStrony does a script reach the page.
    c.WykonajSkrypt(QStringLiteral("window.wczesny = 3"));
    EXPECT_FALSE(c.OknoPobrane());
    c.PobierzOknoStrony();
    c.WykonajSkrypt(QStringLiteral("window.pozny = 4"));
    // typeof gives the string "undefined" for a variable that was never set, so a dropped script
    // shows up as a plain comparable value.
    EXPECT_EQ(page.js(QStringLiteral("[typeof window.wczesny, window.pozny]")).toList(),
              (QVariantList{QStringLiteral("undefined"), 4}));
    // Three dropped texts and one that ran: the trace does not depend on whether the page took the
    // text.
    EXPECT_EQ(traces().size(), 4);
    // a new load drops the page taken before
    ASSERT_TRUE(page.loadOnly(QUrl(QStringLiteral("data:text/html,<p>b</p>"))));
    EXPECT_FALSE(c.OknoPobrane());
}

TEST_F(Scripts, WithTracesOffNothingIsWrittenAndEverythingStillRuns)
{
    glowny::TraceNWOkno = false;
    glowny::TraceNWAnimacja = false;
    PageHarness page;
    ASSERT_TRUE(page.loadHtml(QString::fromLatin1(kRecordingPage)));
    page.container().WykonajSkrypt(QStringLiteral("z(1)"));
    page.container().WykonajSkrypty({QStringLiteral("z(2)")});
    // The trailing 1 gives the script a value, so a valid answer shows that the bridge call before
    // it did not throw.
    ASSERT_TRUE(page.js(QStringLiteral("external.SelectVehicle(3); 1")).isValid());
    ASSERT_TRUE(page.waitEvents(1));
    EXPECT_EQ(recorded(page), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_FALSE(dir.exists(QStringLiteral("Trace_NW_OknoSledzenia.txt")));
    EXPECT_FALSE(dir.exists(QStringLiteral("Trace_NW_AnimacjaTrasy.txt")));
}

TEST_F(Scripts, EscapedTextsReachThePageAsTheyWere)
{
    PageHarness page;
    ASSERT_TRUE(page.loadHtml(QString::fromLatin1(kRecordingPage)));
    // Unescaped, these would break the call: a final backslash would escape the closing quote, a
    // raw line break cannot stand inside a quoted literal, and the fifth text would close the call
    // and start another.
    const QStringList texts = {
            QStringLiteral("Kowalski \"Szybki\" O'Brien"),
            QStringLiteral("C:\\trasy\\nowa\\"),
            QStringLiteral("linia 1\r\nlinia 2\ttab"),
            QString::fromUtf16(u"przed\u2028po\u2029koniec"),
            QString(QChar(1)) + QStringLiteral("\");alert(1);(\""),
            QStringLiteral("Łódź, Żółkiewskiego 5 </script><b>x</b>"),
    };
    for (const QString &t : texts) {
        // One escaping has to serve both kinds of quotes, so each text goes once into a
        // double-quoted and once into a single-quoted literal. That gives two equal entries in a
        // row.
        page.container().WykonajSkryptFmt(u"z(\"%s\")", {t});
        page.container().WykonajSkryptFmt(u"z('%s')", {t});
    }
    ASSERT_TRUE(page.waitFor([&] { return recorded(page).size() >= 2 * texts.size(); }));
    QStringList expected;
    for (const QString &t : texts)
        expected << t << t;
    EXPECT_EQ(recorded(page), expected);
}

TEST_F(Scripts, TheHostingWindowsFormatsAreValidJavaScript)
{
    // the table of what the later web map windows run and assign (test data, extended by their
    // issues): every format, filled with awkward values, must parse in the page
    QFile f(QStringLiteral(VELMO_TEST_DATA_DIR "/web/kontrakt_stron.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList formats, events;
    // Each row has three columns separated by tabs, the second being the kind. Rows of the kind
    // "funkcja" are accepted but not used here; an unknown kind stops the test.
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        const QStringList parts = line.split(u'\t');
        ASSERT_EQ(parts.size(), 3) << qPrintable(line);
        if (parts[1] == QLatin1String("skrypt"))
            formats.append(parts[2]);
        else if (parts[1] == QLatin1String("zdarzenie"))
            events.append(parts[2]);
        else
            ASSERT_EQ(parts[1], QStringLiteral("funkcja")) << qPrintable(line);
    }
    // Keeps the loop below from passing on an almost empty table.
    ASSERT_GT(formats.size(), 120);

    // every event a window assigns belongs to a method of the bridge
    QStringList methods;
    // A bridge name gets a capital first letter and the prefix On, so selectVehicle would become
    // OnSelectVehicle.
    for (const velmo::web::MetodaZwrotna &m : velmo::web::MetodyZwrotne()) {
        QString n = QLatin1String(m.nazwa);
        n[0] = n[0].toUpper();
        methods.append(QStringLiteral("On") + n);
    }
    for (const QString &e : events)
        EXPECT_TRUE(methods.contains(e)) << qPrintable(e);

    PageHarness page;
    ASSERT_TRUE(page.loadHtml(QString::fromLatin1(kRecordingPage)));
    // The group leaves out the percent sign: %.6f is captured as ".6f", which is why the sign is
    // put back before formatting.
    static const QRegularExpression item(QStringLiteral("%(\\.\\d+f|[dsf])"));
    const QString awkward = QStringLiteral("a\"b'c\\d\r\n\u2028</script>");
    for (const QString &format : formats) {
        // a %s inside quotes is string content, a bare one a token (a flag, a component name)
        QString text;
        qsizetype last = 0;
        auto it = item.globalMatch(format);
        while (it.hasNext()) {
            const auto m = it.next();
            text += format.mid(last, m.capturedStart() - last);
            const QString kind = m.captured(1);
            // Only a %s directly after a double quote gets the awkward text. In any other place it
            // becomes true, which parses both as a bare token and inside a string.
            if (kind == QLatin1String("d"))
                text += FormatujSkrypt(u"%d", {-17});
            else if (kind == QLatin1String("s"))
                text += m.capturedStart() > 0 && format[m.capturedStart() - 1] == u'"'
                                ? FormatujSkrypt(u"%s", {awkward})
                                : QStringLiteral("true");
            else
                text += FormatujSkrypt(QString(u'%' + kind), {52.259});
            last = m.capturedEnd();
        }
        // Adds what follows the last placeholder; a format without placeholders is copied whole
        // here.
        text += format.mid(last);
        // new Function compiles the text without running it, so functions this page lacks do not
        // matter. The text travels as a string literal itself and is therefore escaped once more.
        const QVariant v = page.js(QStringLiteral("(function(t){try{new Function(t);return 'ok'}"
                                                  "catch(e){return e.name}})(\"")
                                   + velmo::web::TekstJS(text) + QStringLiteral("\")"));
        EXPECT_EQ(v.toString(), QStringLiteral("ok")) << qPrintable(format) << " -> " << qPrintable(text);
    }
}
