// Key macros: what each macro types, the pause token, the Alt frame, and the routines going
// through the installed key synthesis.
#include "core/MakraKlawiszy.h"

#include <gtest/gtest.h>

using velmo::describeKeyEvents;
using velmo::parseKeyMacro;

namespace {

struct MacroCase
{
    const char *macro;
    bool alt;
    const char *typed;
};

const MacroCase kMacros[] = {
        {"Warszawa{enter}", false,
         "+'W' -'W' +'a' -'a' +'r' -'r' +'s' -'s' +'z' -'z' +'a' -'a' +'w' -'w' +'a' -'a' +Enter "
         "-Enter"},
        {"{tab}{tab}1{enter}", false, "+Tab -Tab +Tab -Tab +'1' -'1' +Enter -Enter"},
        {"{500}{enter}", false, "~500ms +Enter -Enter"},
        {"12:30", false, "+'1' -'1' +'2' -'2' +Shift +';' -';' -Shift +'3' -'3' +'0' -'0'"},
        // a token that is no positive number is dropped, and what follows it is typed
        {"{x}a", false, "+'a' -'a'"},
        {"{0}b", false, "+'b' -'b'"},
        {"{-5}", false, ""},
        // no closing brace: the brace is a character like any other
        {"{", false, "+'{' -'{'"},
        {"{a", false, "+'{' -'{' +'a' -'a'"},
        {"{wyjscie}{gora}{dol}{prawo}{lewo}{nastepny}", false,
         "+Shift +Enter -Enter -Shift +Up -Up +Down -Down +Right -Right +Left -Left +PageDown "
         "-PageDown"},
        // tokens are lower case only: an upper-case one is a brace token without a number
        {"{ENTER}x", false, "+'x' -'x'"},
        // an upper-case letter is its key, never with Shift
        {"Ab", false, "+'A' -'A' +'b' -'b'"},
        {"x", true, "+Alt +'x' -'x' -Alt"},
        {"{200}", true, "+Alt ~200ms -Alt"},
        {"", true, ""},
        {"zł", false, "+'z' -'z' +'ł' -'ł'"},
};

} // namespace

TEST(KeyMacros, EachMacroTypesItsKeys)
{
    for (const MacroCase &c : kMacros) {
        EXPECT_EQ(describeKeyEvents(parseKeyMacro(QString::fromUtf8(c.macro), c.alt)),
                  QString::fromUtf8(c.typed))
                << c.macro;
    }
}

TEST(KeyMacros, DelayTokenIsRemovedThroughItsBrace)
{
    struct Case
    {
        const char *macro;
        bool result;
        int number;
        const char *rest;
    };
    const Case cases[] = {
            {"{500}{enter}", true, 500, "{enter}"},
            {"{x}a", false, -1, "a"},
            {"{}z", false, -1, "z"},
            {"{0}", false, 0, ""},
            {"{12", false, 77, "{12"}, // nothing removed, the number untouched
            {"a{5}", false, 77, "a{5}"},
    };
    for (const Case &c : cases) {
        QString m = QString::fromLatin1(c.macro);
        int n = 77;
        EXPECT_EQ(Robocze::CzytajOpoznienie(m, n), c.result) << c.macro;
        EXPECT_EQ(n, c.number) << c.macro;
        EXPECT_EQ(m, QString::fromLatin1(c.rest)) << c.macro;
    }
}

TEST(KeyMacros, RoutinesGoThroughTheInstalledSynthesis)
{
    velmo::RecordingKeySynth rec;
    velmo::setKeySynth(&rec);
    EXPECT_FALSE(velmo::keySynth().available()) << "nothing reaches another program here";
    Robocze::WyslijKlawisze(QStringLiteral("a{tab}"), true);
    Robocze::WyslijZnak(QLatin1Char('Q'));
    Robocze::WyslijKlawisz(velmo::SynthKey::PageDown);
    Robocze::WcisnijShift();
    Robocze::PuscShift();
    Robocze::WcisnijAlt();
    Robocze::PuscAlt();
    Robocze::WyslijKlawisze(QString(), false);
    EXPECT_EQ(describeKeyEvents(rec.events()),
              QStringLiteral("+Alt +'a' -'a' +Tab -Tab -Alt +'Q' -'Q' +PageDown -PageDown +Shift "
                             "-Shift +Alt -Alt"));
    velmo::setKeySynth(nullptr);
    EXPECT_NE(&velmo::keySynth(), &rec);
}
