// The page-to-program bridge through the page harness: a page calls its `window.external`, and
// the program's automation object traces, converts and raises its events.
#include "WebSupport.h"
#include "maps/KontraktStron.h"
#include "support/PageHarness.h"

#include <gtest/gtest.h>

#include <QMetaMethod>

using namespace velmo::test;

namespace {

// The page contains no script of its own, so the `external` object the tests call does not come
// from its markup.
const char kPlainPage[] = "<!DOCTYPE html><html><body><p>strona</p></body></html>";

// One row of the table below. The texts are UTF-8 and are decoded with QString::fromUtf8; the call
// has no closing semicolon, as the test adds it when joining the rows into one script.
struct Callback
{
    const char *call;  // what the page runs
    const char *trace; // the trace line after "JS->EXE_MG: ", or "" for none
    const char *event; // the recorded event, or "" for none
};

// Every method of the external object once, with the edge values that matter: single-precision
// floats as stored (52.26 is 52.2599983215332), Polish letters, the "@" split absent, once and
// twice, the state made yes, the integer radius handed on as a float.
const Callback kCallbacks[] = {
        {"external.GetVehicleLocation(7, 'Łódź, ul. Żółkiewskiego 5')",
         "GetVehicleLocation id:7 address:Łódź, ul. Żółkiewskiego 5",
         "OnGetVehicleLocation(7|Łódź, ul. Żółkiewskiego 5)"},
        {"external.ShowPopupMenu(2, 320, 240, -1)", "ShowPopupMenu target:2 x:320 y:240 data:-1",
         "OnShowPopupMenu(2|320|240|-1)"},
        {"external.Debug('cokolwiek')", "", ""},
        {"external.ShowTrail(1)", "ShowTrail show:1", "OnShowTrail(1)"},
        {"external.SelectVehicle(2147483647)", "SelectVehicle id:2147483647",
         "OnSelectVehicle(2147483647)"},
        {"external.ShowStops(0)", "ShowStops show:0", "OnShowStops(0)"},
        {"external.ShowRegNumbers(2)", "ShowRegNumbers show:2", "OnShowRegNumbers(2)"},
        {"external.GetCoords(52.26, 21.02)", "GetCoords lat:52.2599983215332 lng:21.0200004577637",
         "OnGetCoords(52.2599983215332|21.0200004577637)"},
        {"external.GetMapSettings(52.26, -0.5, 12)",
         "GetMapSettings lat:52.2599983215332 lng:-0.5 zoom:12",
         "OnGetMapSettings(52.2599983215332|-0.5|12)"},
        {"external.SetOption(3, 7)", "SetOption Option:3 state:7", "OnSetOption(3|yes)"},
        {"external.SetOption(4, 0)", "SetOption Option:4 state:0", "OnSetOption(4|no)"},
        {"external.GetRoute('52.1,21.0,1;52.2,21.1,2@52.1,21.0;52.2,21.1', 1, 'Trasa żółta')",
         "GetRoute data:52.1,21.0,1;52.2,21.1,2@52.1,21.0;52.2,21.1 target:1 title:Trasa żółta",
         "OnGetRoute(52.1,21.0,1;52.2,21.1,2|52.1,21.0;52.2,21.1|1|Trasa żółta)"},
        {"external.GetRoute('52.1,21.0;52.2,21.1', 2, '')",
         "GetRoute data:52.1,21.0;52.2,21.1 target:2 title:", "OnGetRoute(|52.1,21.0;52.2,21.1|2|)"},
        {"external.AreaBounds(-1, 52.3, 20.9, 52.1, 21.2)",
         "AreaBounds(-1,52.2999992370605,20.8999996185303,52.0999984741211,21.2000007629395)",
         "OnAreaBounds(-1|52.2999992370605|20.8999996185303|52.0999984741211|21.2000007629395)"},
        {"external.AreaPoly(-1, '52.1,21;52.2,21.1;52.15,21.2')",
         "AreaPoly(-1,52.1,21;52.2,21.1;52.15,21.2)", "OnAreaPoly(-1|52.1,21;52.2,21.1;52.15,21.2)"},
        {"external.AreaCircle(5, 250, 52.26, 21.02)",
         "AreaCircle(5, 250, 52.2599983215332, 21.0200004577637)",
         "OnAreaCircle(5|250|52.2599983215332|21.0200004577637)"},
        {"external.SetIntValue('trailLength', 24)", "SetIntValue name:trailLength values:24",
         "OnSetIntValue(trailLength|24)"},
        {"external.SetStringValue('selColor', '#FF0000')", "SetStringValue name:selColor value:#FF0000",
         "OnSetStringValue(selColor|#FF0000)"},
        {"external.GetCoordsAndAddress(52.26, 21.02, 'Warszawa, Złota 44')",
         "GetCoordsAndAddress lat:52.2599983215332 lng:21.0200004577637 address:Warszawa, Złota 44",
         "OnGetCoordsAndAddress(52.2599983215332|21.0200004577637|Warszawa, Złota 44)"},
        {"external.SetPredictions('Kraków;Kórnik', '1;2')",
         "SetPredictions addresses:Kraków;Kórnik ids:1;2", "OnSetPredictions(Kraków;Kórnik|1;2)"},
        // a character the program's code page has no byte for arrives as "?"
        {"external.SetMarkerData(3, 50.06, 19.94, 'Kraków ☃')",
         "SetMarkerData id:3 lat:50.060001373291 lng:19.9400005340576 address:Kraków ?",
         "OnSetMarkerData(3|50.060001373291|19.9400005340576|Kraków ?)"},
        {"external.GetRouteEx('a@b@c', 'Tytuł', 1500, 600, 3)",
         "GetRouteEx data:a@b@c title:Tytuł dist:1500 time:600 target:3",
         "OnGetRouteEx(a|b@c|Tytuł|1500|600|3)"},
        {"external.GetCommisionRoute('r1@p1', 12000, 900, 50.06, 19.94)",
         "GetCommisionRoute data:r1@p1 dist:12000 time:900 lat:50.060001373291 lng:19.9400005340576",
         "OnGetCommisionRoute(r1|p1|12000|900|50.060001373291|19.9400005340576)"},
        {"external.GetCommRoute('w1;w2', 's1;s2', 900, 12000)", "GetCommRoute wpts:w1;w2 stages:s1;s2",
         "OnGetCommRoute(w1;w2|s1;s2|900|12000)"},
        {"external.showVehicleNote(4)", "ShowVehicleNote id:4", "OnShowVehicleNote(4)"},
        {"external.showNearestVehicles(52.26, 21.02)",
         "showNearestVehicles (52.2599983215332, 21.0200004577637)",
         "OnShowNearestVehicles(52.2599983215332|21.0200004577637)"},
        {"external.sendSMSMessageToVehicle(9)", "sendSMSMessageToVehicle id:9",
         "OnSendSMSMessageToVehicle(9)"},
        {"external.showAnimationRaport(9, 2)", "showAnimationRaport id:9, typ:2",
         "OnShowAnimationRaport(9|2)"},
};

// The trace switch is a global, so it is turned on before each test and off afterwards to keep it
// from leaking into other fixtures. GoogleTest makes a new fixture object per test, which gives
// each one its own program folder and with it empty trace and error files.
class Bridge : public ::testing::Test
{
protected:
    void SetUp() override { glowny::TraceNWOkno = true; }
    void TearDown() override { glowny::TraceNWOkno = false; }

    QStringList traces() const { return traceLines(dir, QStringLiteral("Trace_NW_OknoSledzenia.txt")); }

    TempProgramFolder dir;
};

} // namespace

// The whole table runs as a single script, so besides the content of each line and event their
// order across different methods is compared too.
TEST_F(Bridge, EveryCallbackTracesConvertsAndRaisesItsEvent)
{
    PageHarness page;
    ASSERT_TRUE(page.loadHtml(QString::fromLatin1(kPlainPage)));
    float radius = 0;
    // This handler takes the event for itself, so AreaCircle is not among the recorded ones. It
    // shows the type that arrives: the page passes the integer 250 and the handler gets a float.
    page.bridge().OnAreaCircle = [&](int, float r, float, float) { radius = r; };

    QStringList script, traces, events;
    for (const Callback &c : kCallbacks) {
        script.append(QString::fromUtf8(c.call) + u';');
        if (*c.trace)
            traces.append(QStringLiteral("JS->EXE_MG: ") + QString::fromUtf8(c.trace));
        // AreaCircle is left out here because its event goes to the handler above, while its trace
        // line is still expected. Debug has neither text and adds nothing to either list.
        if (*c.event && !QByteArray(c.event).startsWith("OnAreaCircle"))
            events.append(QString::fromUtf8(c.event));
    }
    // The closing 1 is the value of the script, which gives isValid() something to test after the
    // last call.
    ASSERT_TRUE(page.js(script.join(u'\n') + QStringLiteral("1")).isValid());
    // The local list has the same name as the fixture's method, so `this->` is needed to read the
    // trace file again on each poll.
    ASSERT_TRUE(page.waitFor([&] { return this->traces().size() >= traces.size(); }));
    page.waitEvents(int(events.size()), 1000);
    EXPECT_EQ(this->traces(), traces);
    EXPECT_EQ(page.events(), events);
    EXPECT_EQ(radius, 250.0f);
}

// The contract table is compared with both ends: with the slots of the C++ object through Qt's
// meta-object, and with the functions a loaded page finds on window.external. Adding a method
// therefore means changing the table, the slot and the counts here together.
TEST_F(Bridge, TheObjectHasTheTwentySixMethodsOfTheContractWithTheirTypes)
{
    // the page's external object and the program's slots come from one table; this checks the
    // program's side against it: names, argument count and types
    const QMetaObject &mo = TONW_MapaGoogle::staticMetaObject;
    int slots = 0;
    // Starting at methodOffset() skips inherited methods; otherwise QObject's own slots, such as
    // deleteLater, would be counted. The comparison adds 1 for a slot and 0 for a signal or
    // another method.
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i)
        slots += mo.method(i).methodType() == QMetaMethod::Slot;
    ASSERT_EQ(velmo::web::MetodyZwrotne().size(), 26u);
    EXPECT_EQ(slots, 26);
    int number = 201;
    for (const velmo::web::MetodaZwrotna &m : velmo::web::MetodyZwrotne()) {
        // The numbers run without gaps in table order, from 201 for the first entry to 226 for the
        // twenty-sixth.
        EXPECT_EQ(m.numer, number++);
        QByteArray signature = QByteArray(m.nazwa) + '(';
        // There is one letter per argument: 'i' is int, 'f' is float and another letter is read as
        // QString, so a method with types "if" gets the signature name(int,float). It is written
        // without spaces because indexOfSlot() looks for the normalised form.
        for (const char *t = m.typy; *t; ++t) {
            if (t != m.typy)
                signature += ',';
            signature += *t == 'i' ? "int" : *t == 'f' ? "float" : "QString";
        }
        signature += ')';
        EXPECT_GE(mo.indexOfSlot(signature.constData()), 0) << signature.constData();
        // The argument names are separated by commas, so their number is the commas plus one and
        // must equal the number of type letters. An entry without arguments would fail here, as an
        // empty list still counts as one.
        EXPECT_EQ(QByteArray(m.argumenty).count(',') + 1, qsizetype(qstrlen(m.typy))) << m.nazwa;
    }

    PageHarness page;
    ASSERT_TRUE(page.loadHtml(QString::fromLatin1(kPlainPage)));
    // Object.keys returns text keys in the order they were added, so the comparison also requires
    // the page's functions to be created in table order. Members that are not functions are
    // filtered out.
    const QStringList names
            = page.js(QStringLiteral("Object.keys(window.external).filter(function(k){"
                                     "return typeof window.external[k] === 'function'})"))
                      .toStringList();
    QStringList expected;
    for (const velmo::web::MetodaZwrotna &m : velmo::web::MetodyZwrotne())
        expected.append(QLatin1String(m.nazwa));
    EXPECT_EQ(names, expected);
}

// The slots are called once directly from C++ and once through the page, and both ways write to
// the same trace file. Debug is called on both, yet only ShowTrail and SelectVehicle leave a line.
TEST_F(Bridge, DebugAndUnassignedEventsStillSucceed)
{
    // no handler at all: every call traces and succeeds; Debug traces nothing
    PageHarness page(false);
    ASSERT_TRUE(page.loadHtml(QString::fromLatin1(kPlainPage)));
    EXPECT_TRUE(page.bridge().ShowTrail(1));
    EXPECT_TRUE(page.bridge().Debug(QStringLiteral("x")));
    ASSERT_EQ(page.js(QStringLiteral("external.Debug('tekst'); external.SelectVehicle(5); 1")).toInt(), 1);
    ASSERT_TRUE(page.waitFor([&] { return traces().size() >= 2; }));
    EXPECT_EQ(traces(), (QStringList{QStringLiteral("JS->EXE_MG: ShowTrail show:1"),
                                     QStringLiteral("JS->EXE_MG: SelectVehicle id:5")}));
}

// An exception from a handler must not reach the page or stop its script: the call counts as made,
// the message goes to errors.txt with the method's name, and the next call raises its event as
// usual.
TEST_F(Bridge, AHandlerThatRaisesIsLoggedAndTheNextCallsGoOn)
{
    PageHarness page;
    ASSERT_TRUE(page.loadHtml(QString::fromLatin1(kPlainPage)));
    // This handler replaces the recording one, so SelectVehicle does not show up among the events;
    // the single event waited for below is ShowTrail's.
    page.bridge().OnSelectVehicle = [](int id) {
        if (id == 1)
            throw std::runtime_error("brak pojazdu");
    };
    ASSERT_TRUE(page.js(QStringLiteral("external.SelectVehicle(1); external.ShowTrail(1); 1")).isValid());
    ASSERT_TRUE(page.waitEvents(1));
    EXPECT_EQ(page.events(), QStringList{QStringLiteral("OnShowTrail(1)")});
    // The log is stored in code page 1250 and has to be decoded before it is compared with Unicode
    // text.
    const QString errors = velmo::fromCp1250(dir.read(QStringLiteral("errors.txt")));
    EXPECT_TRUE(errors.contains(QStringLiteral("JS->EXE_MG: SelectVehicle: brak pojazdu"))) << qPrintable(errors);
}

TEST_F(Bridge, CallsBeforeTheChannelIsReadyArriveInTheirOrder)
{
    // the page calls at once while it is parsed, long before the channel answers, and again later
    PageHarness page;
    // The calls come at three moments: five while the head is being parsed, one at
    // DOMContentLoaded and one 50 ms after load. Their arguments count from 1 to 7, so a lost or
    // overtaken call shows up at once in the compared list.
    ASSERT_TRUE(page.loadHtml(QStringLiteral(
            "<!DOCTYPE html><html><head><script>"
            "for (var i = 1; i <= 5; ++i) external.SelectVehicle(i);"
            "document.addEventListener('DOMContentLoaded', function () { external.ShowTrail(6); });"
            "window.addEventListener('load', function () { setTimeout(function () {"
            "  external.ShowStops(7); }, 50); });"
            "</script></head><body></body></html>")));
    ASSERT_TRUE(page.waitEvents(7));
    EXPECT_EQ(page.events(),
              (QStringList{QStringLiteral("OnSelectVehicle(1)"), QStringLiteral("OnSelectVehicle(2)"),
                           QStringLiteral("OnSelectVehicle(3)"), QStringLiteral("OnSelectVehicle(4)"),
                           QStringLiteral("OnSelectVehicle(5)"), QStringLiteral("OnShowTrail(6)"),
                           QStringLiteral("OnShowStops(7)")}));
}

// A call with unsuitable arguments has to throw a TypeError in the page itself, before the program
// sees it. The two calls that do convert come last, and the trace file must then hold their two
// lines and nothing from the eight refused ones.
TEST_F(Bridge, ArgumentsThatDoNotFitAreRefusedBeforeAnyTrace)
{
    PageHarness page;
    ASSERT_TRUE(page.loadHtml(QString::fromLatin1(kPlainPage)));
    // The cases are too few and too many arguments, a text that is no number, 4294967296 (2 to the
    // power 32, too large for a 32-bit int), NaN, null, a missing second argument and undefined.
    const char *refused[] = {
            "external.SelectVehicle()",         "external.SelectVehicle(1, 2)",
            "external.SelectVehicle('abc')",    "external.SelectVehicle(4294967296)",
            "external.GetCoords(52, NaN)",      "external.SetIntValue(null, 1)",
            "external.SetStringValue('a')",     "external.AreaCircle(1, 2, 3, undefined)",
    };
    for (const char *call : refused) {
        // The wrapper returns 'passed' when the call goes through and the exception's name when it
        // throws, so another kind of error would fail the comparison as well.
        const QVariant v = page.js(QStringLiteral("(function(){try{") + QLatin1String(call)
                                   + QStringLiteral(";return 'passed'}catch(e){return e.name}})()"));
        EXPECT_EQ(v.toString(), QStringLiteral("TypeError")) << call;
    }
    // numeric texts and fractions convert as automation converts them
    ASSERT_TRUE(page.js(QStringLiteral("external.SelectVehicle('12'); external.ShowTrail(2.6); 1")).isValid());
    ASSERT_TRUE(page.waitEvents(2));
    // The text '12' becomes the number 12, and 2.6 is rounded to 3 rather than cut to 2.
    EXPECT_EQ(page.events(),
              (QStringList{QStringLiteral("OnSelectVehicle(12)"), QStringLiteral("OnShowTrail(3)")}));
    EXPECT_EQ(traces(), (QStringList{QStringLiteral("JS->EXE_MG: SelectVehicle id:12"),
                                     QStringLiteral("JS->EXE_MG: ShowTrail show:3")}));
}

// An option's name splits after the underscore: the front part names the .cfg file and the rest is
// the key, stored as "key;value;" and a line end. A key containing a semicolon or a line break
// would upset that layout, so it is not written, though its call still goes through.
TEST_F(Bridge, StoredPageOptionsKeepOneLinePerKeyAndRefuseKeysThatBreakTheFile)
{
    PageHarness page;
    ASSERT_TRUE(page.loadHtml(QString::fromLatin1(kPlainPage)));
    // The doubled backslashes leave \r\n and \n for JavaScript to interpret, so the keys that
    // arrive hold real line breaks. The expected event further down therefore contains an actual
    // newline.
    ASSERT_TRUE(page.js(QStringLiteral("external.SetIntValue('mapsWQAnimOption_roadmap', 1);"
                                       "external.SetIntValue('mapsWQAnimOption_roadmap', 0);"
                                       "external.SetIntValue('mapsWQSledzOption_hybrid', 3);"
                                       "external.SetIntValue('mapsWQAnimOption_x;1;\\r\\nosm', 9);"
                                       "external.SetIntValue('mapsWQSledzOption_a\\nb', 9); 1"))
                        .isValid());
    ASSERT_TRUE(page.waitEvents(5));
    // roadmap was set to 1 and then to 0: the second call rewrote the line instead of adding one,
    // and the key with semicolons left nothing behind.
    EXPECT_EQ(dir.read(QStringLiteral("mapsWQAnimOption_.cfg")), QByteArray("roadmap;0;\r\n"));
    EXPECT_EQ(dir.read(QStringLiteral("mapsWQSledzOption_.cfg")), QByteArray("hybrid;3;\r\n"));
    // the refused keys are still traced and handed to the window
    EXPECT_EQ(page.events().last(), QStringLiteral("OnSetIntValue(mapsWQSledzOption_a\nb|9)"));
    EXPECT_EQ(page.events().first(), QStringLiteral("OnSetIntValue(mapsWQAnimOption_roadmap|1)"));
}

namespace {
// Separate from Bridge because the test below reads the log of a running server; the tracing
// switch is not set here.
class BridgeServer : public WebServerTest
{
};
} // namespace

// Of the five names, three match exactly and are sent to the server with their value. One differs
// in letter case and one has an extra leading letter, and these two only raise their page events.
TEST_F(BridgeServer, MapFeatureNamesReachTheServerWithTheirCount)
{
    PageHarness page;
    ASSERT_TRUE(page.loadHtml(QString::fromLatin1(kPlainPage)));
    ASSERT_TRUE(page.js(QStringLiteral("external.SetIntValue('googleSwitchToSV', 0);"
                                       "external.SetIntValue('googleSwitchToGG', 3);"
                                       "external.SetIntValue('googleTurnOnTrafficLayer', 2);"
                                       "external.SetIntValue('googleswitchtogg', 5);"
                                       "external.SetIntValue('xgoogleSwitchToGG', 6); 1"))
                        .isValid());
    ASSERT_TRUE(page.waitEvents(5));
    // The log is read straight after the fifth event without a wait of its own, so the sends must
    // have been completed by then.
    const auto sent = server->log().entriesFor("GGNoweOdpalenie");
    ASSERT_EQ(sent.size(), 3u) << "only the three exact names count";
    // The counts follow the order of the calls, and a count of 0 is sent like the others rather
    // than being skipped.
    const char *counts[] = {"0", "3", "2"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sent[size_t(i)].tags, (std::vector<std::pair<std::string, std::string>>{{"IL", counts[i]}}));
    EXPECT_EQ(page.events().first(), QStringLiteral("OnSetIntValue(googleSwitchToSV|0)"));
}
