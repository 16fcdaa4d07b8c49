// Stay zones: the text form of a whole rule, which blocks are taken, expiry, the sequence of
// unique names, kinds, special zones and the alarm codes the alarm views read.
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "tables/AlarmyStref.h"
#include "tables/BXML_Strefy.h"
#include "tables/TablesTestSupport.h"

#include <functional>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Gives each test the fixture's table folder, which the expiry test needs because it saves zones
// and then loads them through other table objects.
class StayZones : public velmo::test::TableFolderTest
{
};

// A TDateTime counts days, and its fraction is the time of day, so kDay + 8.0 / 24 is 08:00 on
// that date.
constexpr TDateTime kDay = 46143; // 2026-05-01

// A zone with every field set to a value of its own.
TRekBXML_StrefaPobytu fullZone()
{
    // InicjujRekord runs first because it puts the defaults in place. What is not assigned below,
    // such as GRP and the middle windows, keeps them, and the round trip relies on those defaults
    // reading back unchanged.
    TOBXML_StrefyPobytu t;
    TRekBXML_StrefaPobytu r;
    t.InicjujRekord(r);
    r.SN = 100001;
    r.DATA = kDay + 8.0 / 24;
    r.XDATA = kDay + 9.0 / 24;
    r.XMODDATA = kDay + 9.5 / 24;
    r.XID = 712;
    r.NAZWA = QStringLiteral("100001;Magazyn Łódź");
    r.I_IDO = 55;
    r.I_TPP = 0;
    // The position in the array is the number in the tag. Zeros are not written, so this list
    // gives I_O1, I_O2, I_O4 and I_O10, and the gaps must survive reading.
    r.I_O = {56, 57, 0, 59, 0, 0, 0, 0, 0, 65};
    r.S_KOK = {QStringLiteral("Klienci"), QStringLiteral("Bazy"), QStringLiteral("Stacje")};
    // The empty middle text is still written as an empty S_WOK2, unlike an empty I_O slot, which
    // leaves no line.
    r.S_WOK = {QStringLiteral("Parkingi"), QString(), QStringLiteral("Myjnie")};
    // Bit 0 is the kind (mandatory), while bits 3 and 4 are switches independent of it; the sum is
    // 25.
    r.I_B1 = 1 | 8 | 16;
    // The first and the last of the five windows are filled, so a mix-up of window numbers shows
    // as a mismatch.
    r.Okna[0] = {kDay, 10.0 / 24, kDay + 3, 18.0 / 24};
    r.Okna[4] = {kDay + 10, 6.5 / 24, kDay + 11, 7.25 / 24};
    r.I_DTG = 31;
    r.I_K1 = 0x00C0FF;
    r.I_K2 = 0x102030;
    r.I_TP = 45;
    r.I_TV = 20;
    // Bit 30 is set together with both 12-bit halves: 5 in bits 0 to 11 and 3 in bits 12 to 23. A
    // real door rule fills one half; both are filled here so that neither can be lost unnoticed.
    r.I_AE = (1 << 30) | 5 | (3 << 12);
    // 255 stands for "no limit" and gives no line, while 0 is a real limit. Thermometers 1 and 2
    // use the tags I_MI and I_MA, 3 to 6 use I_TI and I_TA, so these minima give I_MI1, I_TI3,
    // I_TI5 and I_TI6.
    r.TempMin = {-20, 255, 2, 255, -5, 0};
    r.TempMax = {8, 255, 12, 30, 255, 4};
    r.I_TTI = 1;
    r.I_TTR = 1;
    // Humidity differs from the thermometers: its 255 is written out as a value.
    r.I_MI3 = 255;
    r.I_MA3 = 80;
    r.I_AIT = 15;
    r.I_WIT = 25;
    r.I_MR = 700;
    r.I_MRT = 10;
    r.I_MX = 2800;
    r.I_MXT = 3;
    r.I_MV = 115;
    r.I_MVT = 7;
    r.I_DMP = 300;
    r.I_ZGM = 90;
    r.S_OP = QStringLiteral("Rozładunek tylko w godzinach pracy");
    r.S_SA = {QStringLiteral("+48600100200"), QString(), QStringLiteral("+48500300400")};
    r.S_ST = {QStringLiteral("Pojazd w strefie"), QString(), QStringLiteral("Uwaga")};
    r.S_EA = {QStringLiteral("dyspozytor@firma.pl"), QString(), QString()};
    r.S_ET = {QString(), QStringLiteral("Alarm strefy"), QString()};
    return r;
}

// Uses EXPECT and not ASSERT throughout, so one run reports all the fields that differ. A field
// added to the record has to be added here as well, or its loss in the text form goes unseen.
void expectSameZone(const TRekBXML_StrefaPobytu &a, const TRekBXML_StrefaPobytu &b)
{
    EXPECT_EQ(a.SN, b.SN);
    EXPECT_DOUBLE_EQ(a.DATA, b.DATA);
    EXPECT_DOUBLE_EQ(a.XDATA, b.XDATA);
    EXPECT_DOUBLE_EQ(a.XMODDATA, b.XMODDATA);
    EXPECT_EQ(a.XID, b.XID);
    EXPECT_EQ(a.NAZWA, b.NAZWA);
    EXPECT_EQ(a.I_IDO, b.I_IDO);
    EXPECT_EQ(a.I_TPP, b.I_TPP);
    EXPECT_EQ(a.I_O, b.I_O);
    EXPECT_EQ(a.S_KOK, b.S_KOK);
    EXPECT_EQ(a.S_WOK, b.S_WOK);
    EXPECT_EQ(a.I_B1, b.I_B1);
    for (size_t w = 0; w < 5; ++w) {
        SCOPED_TRACE(w);
        // Window times go through text, so they are compared with a tolerance of 1e-6 day, about
        // 0.09 s. That forgives rounding but still catches a difference of one second, about
        // 1.2e-5 day.
        EXPECT_NEAR(a.Okna[w].D_DOD, b.Okna[w].D_DOD, 1e-6);
        EXPECT_NEAR(a.Okna[w].D_TOD, b.Okna[w].D_TOD, 1e-6);
        EXPECT_NEAR(a.Okna[w].D_DDO, b.Okna[w].D_DDO, 1e-6);
        EXPECT_NEAR(a.Okna[w].D_TDO, b.Okna[w].D_TDO, 1e-6);
    }
    // Collecting the plain numbers in one vector makes a failure print both lists side by side;
    // the position of the difference tells which field it is.
    const auto ints = [](const TRekBXML_StrefaPobytu &r) {
        return std::vector<std::int32_t>{r.I_DTG, r.I_K1,  r.I_K2,  r.I_TP,  r.I_TV,
                                         r.I_AE,  r.I_TTI, r.I_TTR, r.I_MI3, r.I_MA3,
                                         r.I_AIT, r.I_WIT, r.I_MR,  r.I_MRT, r.I_MX,
                                         r.I_MXT, r.I_MV,  r.I_MVT, r.I_DMP, r.I_ZGM};
    };
    EXPECT_EQ(ints(a), ints(b));
    EXPECT_EQ(a.TempMin, b.TempMin);
    EXPECT_EQ(a.TempMax, b.TempMax);
    EXPECT_EQ(a.S_OP, b.S_OP);
    EXPECT_EQ(a.S_SA, b.S_SA);
    EXPECT_EQ(a.S_ST, b.S_ST);
    EXPECT_EQ(a.S_EA, b.S_EA);
    EXPECT_EQ(a.S_ET, b.S_ET);
}

QList<QByteArray> textOf(const TRekBXML_StrefaPobytu &r)
{
    // The conversion is a method of the table, so an empty one is made just to call it.
    TOBXML_StrefyPobytu t;
    QList<QByteArray> out;
    t.RekordDoTekstu(r, out);
    return out;
}

// The lengths of the values of the lines whose tag starts with the prefix, in order.
std::vector<int> pieceLengths(const QList<QByteArray> &lines, const QByteArray &prefix)
{
    std::vector<int> out;
    for (const QByteArray &l : lines) {
        // The tag is left open at the end on purpose: S_ST2 then matches S_ST20, S_ST21 and
        // S_ST22, the pieces of one text.
        const QByteArray open = "\t<" + prefix;
        if (!l.startsWith(open))
            continue;
        // The value lies between the first '>' and the last "</". For a line with S_OP3 around
        // abc, b is 8 and e is 11, which gives 3. Lengths are bytes, and the text is cp1250, so a
        // Polish letter counts as one.
        const qsizetype b = l.indexOf('>') + 1;
        const qsizetype e = l.lastIndexOf("</");
        out.push_back(int(e - b));
    }
    return out;
}

QList<QByteArray> tagsOf(const QList<QByteArray> &lines)
{
    QList<QByteArray> out;
    // The opening and closing lines of the block have no leading tab and so drop out. In an SN
    // line '>' stands at index 4, and mid(2, 2) leaves the bare name.
    for (const QByteArray &l : lines)
        if (l.startsWith("\t<"))
            out.push_back(l.mid(2, l.indexOf('>') - 2));
    return out;
}

} // namespace

// Each case changes the full zone, writes it, checks how one field was split, reads the lines back
// and compares the whole record. Cases that lose something in the text form state that loss in
// readBack.
TEST_F(StayZones, AFullZoneRoundTripsFieldForField)
{
    struct Case
    {
        const char *what;
        std::function<void(TRekBXML_StrefaPobytu &)> change;
        QByteArray prefix;       // the tag whose pieces are checked
        std::vector<int> pieces; // their lengths
        // what reading gives back where it differs from what was written
        std::function<void(TRekBXML_StrefaPobytu &)> readBack;
    };
    // Texts are split into pieces of at most 64 bytes: 250 gives 64 + 64 + 64 + 58, 160 gives 64 +
    // 64 + 32 and 120 gives 64 + 56. The unchanged description has 34 characters and fits in one
    // piece; its ł is one byte in cp1250, where UTF-8 would make it 35.
    const Case cases[] = {
            {"the zone as it is", {}, "S_OP", {34}, {}},
            {"a 250-character description",
             [](auto &r) { r.S_OP = QString(200, u'ą') + QString(50, u'z'); },
             "S_OP",
             {64, 64, 64, 58},
             {}},
            {"a 160-character SMS text",
             [](auto &r) { r.S_ST[1] = QString(160, u'ś'); },
             "S_ST2",
             {64, 64, 32},
             {}},
            {"a 120-character e-mail address",
             [](auto &r) { r.S_EA[2] = QString(110, u'a') + QStringLiteral("@firma.pl."); },
             "S_EA3",
             {64, 56},
             {}},
            {"a longer description is cut to 250",
             [](auto &r) { r.S_OP = QString(300, u'x'); },
             "S_OP",
             {64, 64, 64, 58},
             [](auto &r) {
                 // The cut happens while writing, so the expected record is shortened rather than
                 // the input.
                 r.S_OP = QString(250, u'x');
             }},
            {"every thermometer limit unset, humidity unset",
             [](auto &r) {
                 // With all twelve thermometer limits unset their lines vanish, and the prefix
                 // I_MI finds just the humidity minimum.
                 r.TempMin.fill(255);
                 r.TempMax.fill(255);
                 r.I_MI3 = r.I_MA3 = 255;
             },
             "I_MI",
             {1}, // only I_MI3: humidity limits of 255 are written
             {}},
            {"a window time of 00:00 reads back as not set",
             [](auto &r) { r.Okna[0].D_TOD = 0; },
             "D_TOD1",
             {0},
             [](auto &r) {
                 // Midnight is written as an empty value (length 0), and an empty date or time is
                 // read as -1, the mark for "not set".
                 r.Okna[0].D_TOD = -1;
             }},
            {"a corridor zone",
             [](auto &r) { r.I_TPP = 1, r.I_IDO = 9, r.I_O.fill(0); },
             "I_O",
             {},
             {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TRekBXML_StrefaPobytu r = fullZone();
        // An empty std::function stands for "no change"; calling it would throw, hence the test
        // here and before readBack.
        if (c.change)
            c.change(r);
        const QList<QByteArray> lines = textOf(r);
        std::vector<int> pieces = pieceLengths(lines, c.prefix);
        // For these two prefixes the case lists the number of lines instead of their lengths. No
        // I_O line at all becomes an empty list, as the corridor case expects.
        if (c.prefix == "I_O" || c.prefix == "I_MI") {
            // count the lines only
            pieces = {int(pieces.size())};
            if (c.prefix == "I_O")
                pieces = pieces[0] ? pieces : std::vector<int>{};
        }
        EXPECT_EQ(pieces, c.pieces);
        TOBXML_StrefyPobytu t;
        const auto back = t.TekstDoRekordu(lines);
        // TekstDoRekordu returns null for a block it refuses. This has to be an ASSERT because the
        // pointer is dereferenced below.
        ASSERT_NE(back, nullptr);
        // Starts from the changed record, so readBack needs to describe just the differences that
        // reading brings.
        TRekBXML_StrefaPobytu expected = r;
        if (c.readBack)
            c.readBack(expected);
        expectSameZone(*back, expected);
        // fullZone leaves GRP at its default, and a default group must not appear in the text.
        EXPECT_FALSE(tagsOf(lines).contains("GRP"));
    }
}

// Pins the order of the written tags first, then feeds the reader two hand-made blocks that the
// writer would not produce.
TEST_F(StayZones, TheTextFormKeepsItsOrderAndReadsWhatIsForeign)
{
    TRekBXML_StrefaPobytu r = fullZone();
    // A group is set here to show that it moves neither the first 48 tags nor the last 11.
    r.GRP = 7;
    const QList<QByteArray> tags = tagsOf(textOf(r));
    // The list skips I_O3 (a zero slot) and I_TI4 (a limit of 255), so it also pins what is left
    // out, not just the order.
    const QList<QByteArray> head{
            "SN",    "DATA",  "XDATA",  "XID",    "XMODDATA", "NAZWA",  "I_O1",   "I_O2",
            "I_O4",  "I_O10", "S_KOK1", "S_KOK2", "S_KOK3",   "S_WOK1", "S_WOK2", "S_WOK3",
            "I_IDO", "I_TPP", "I_B1",   "I_TP",   "I_TV",     "I_AE",   "I_MI1",  "I_MA1",
            "I_TI3", "I_TI5", "I_TI6",  "I_TA3",  "I_TA4",    "I_TA6",  "I_TTI",  "I_TTR",
            "I_MI3", "I_MA3", "I_MR",   "I_MRT",  "I_MX",     "I_MXT",  "I_AIT",  "I_WIT",
            "I_MV",  "I_MVT", "I_DMP",  "I_ZGM",  "D_DOD1",   "D_TOD1", "D_DDO1", "D_TDO1"};
    ASSERT_GE(tags.size(), head.size());
    EXPECT_EQ(tags.mid(0, head.size()), head);
    // Split texts carry the field number and then the piece number from 0: S_ST30 is the first
    // piece of the third text. S_OP is a single field and has the piece number alone; phone
    // numbers are not split, so S_SA2 is simply the second one, written even when empty. The empty
    // S_ST, S_EA and S_ET texts leave no line.
    const QList<QByteArray> tail{"I_DTG", "I_K1",   "I_K2",   "S_OP0",  "S_SA1", "S_SA2",
                                 "S_SA3", "S_ST10", "S_ST30", "S_EA10", "S_ET20"};
    EXPECT_EQ(tags.mid(tags.size() - tail.size()), tail);

    // what another writer may send: a group, numbers that do not read, pieces out of order
    TOBXML_StrefyPobytu t;
    // Unreadable numbers must not cost the whole zone: each falls back to the "nothing set" value
    // of its own field, 0 for I_TP and 255 for the limits.
    const QList<QByteArray> foreign{"<STRFPB>",
                                    "\t<SN>100002</SN>",
                                    "\t<NAZWA>100002;A</NAZWA>",
                                    "\t<I_IDO>-100101</I_IDO>",
                                    "\t<GRP>12</GRP>",
                                    "\t<I_TP>abc</I_TP>",
                                    "\t<I_MI1>x</I_MI1>",
                                    "\t<I_TA4>?</I_TA4>",
                                    "\t<I_MA3></I_MA3>",
                                    "\t<S_OP3>drugi</S_OP3>",
                                    "\t<S_OP0> pierwszy</S_OP0>",
                                    "\t<D_DOD2></D_DOD2>",
                                    "</STRFPB>"};
    const auto back = t.TekstDoRekordu(foreign);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GRP, 12);
    EXPECT_EQ(back->I_TP, 0);
    EXPECT_EQ(back->TempMin[0], 255);
    EXPECT_EQ(back->TempMax[3], 255);
    EXPECT_EQ(back->I_MA3, 255);
    // The pieces are joined as the lines come, 3 before 0, and the leading space of the second one
    // is kept; trimming it would glue the words together.
    EXPECT_EQ(back->S_OP, QStringLiteral("drugi pierwszy"));
    EXPECT_EQ(back->Okna[1].D_DOD, -1);

    // numbered tags in forms the writer does not use are read by their stems; pieces join in
    // line order as cp1250 bytes and are cut to the field's capacity
    const QByteArray a100(100, 'a'), b100(100, 'b');
    // Leading zeros and extra characters after the field number are tolerated, so I_O03 is slot 3
    // and S_EA3x the third address. Numbers past the end of an array (I_O11, I_TA7, S_SA4) must be
    // ignored, not written beyond it.
    const QList<QByteArray> odd{"<STRFPB>",
                                "\t<SN>100003</SN>",
                                "\t<NAZWA>100003;B</NAZWA>",
                                "\t<I_IDO>5</I_IDO>",
                                "\t<I_O03>33</I_O03>",
                                "\t<I_O11>99</I_O11>",
                                "\t<I_TI04>-4</I_TI04>",
                                "\t<I_TA7>70</I_TA7>",
                                "\t<D_TDO23>2026-05-01 10:00:00</D_TDO23>",
                                "\t<S_OP>\xB3\xF3</S_OP>",
                                "\t<S_OP7>d\x9F</S_OP7>",
                                "\t<S_ST2>" + a100 + "</S_ST2>",
                                "\t<S_ST29>" + b100 + "</S_ST29>",
                                "\t<S_ST20>c</S_ST20>",
                                "\t<S_SA4>123</S_SA4>",
                                "\t<S_EA3x>@</S_EA3x>",
                                "</STRFPB>"};
    const auto oddBack = t.TekstDoRekordu(odd);
    ASSERT_NE(oddBack, nullptr);
    EXPECT_EQ(oddBack->I_O[2], 33);
    // The initializer leaves the other slots 0, which shows that the 99 of I_O11 landed nowhere.
    EXPECT_EQ(oddBack->I_O, (std::array<std::int32_t, 10>{0, 0, 33}));
    EXPECT_EQ(oddBack->TempMin[3], -4);
    EXPECT_EQ(oddBack->TempMax, (std::array<std::int32_t, 6>{255, 255, 255, 255, 255, 255}));
    // D_TDO23 belongs to window 2, index 1: the first digit selects the window.
    EXPECT_EQ(oddBack->Okna[1].D_TDO, Robocze::TekstNaDataCzas("2026-05-01 10:00:00"));
    // The bytes B3 F3 and then 'd' 9F are łódź in cp1250; decoded as UTF-8 they would not give
    // these letters.
    EXPECT_EQ(oddBack->S_OP, QStringLiteral("łódź"));
    // The field holds 160 characters: 100 of 'a' leave room for 60 of 'b', and the final 'c' no
    // longer fits.
    EXPECT_EQ(oddBack->S_ST[1], QString::fromLatin1(a100 + b100.first(60)));
    EXPECT_EQ(oddBack->S_SA, (std::array<QString, 3>{}));
    EXPECT_EQ(oddBack->S_EA[2], QStringLiteral("@"));
}

// The serial number must be present and positive, whereas the object merely has to be present: 0
// is accepted, and so are the negative ids of special zones.
TEST_F(StayZones, ABlockIsTakenOnlyWithSerialNameAndObject)
{
    struct Case
    {
        const char *what;
        QByteArray drop;    // the tag left out
        QByteArray replace; // or a line put in its place
        bool taken;
    };
    const Case cases[] = {
            {"complete", "", "", true},
            {"without a serial", "SN", "", false},
            {"a serial of 0", "SN", "\t<SN>0</SN>", false},
            {"a negative serial", "SN", "\t<SN>-4</SN>", false},
            {"without a name", "NAZWA", "", false},
            {"without an object", "I_IDO", "", false},
            {"an object of 0 is still an object", "I_IDO", "\t<I_IDO>0</I_IDO>", true},
    };
    // All cases start from one complete block, so a refusal can come only from the line that was
    // dropped or replaced.
    const QList<QByteArray> lines = textOf(fullZone());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QList<QByteArray> block;
        for (const QByteArray &l : lines) {
            // The closing '>' is part of the comparison, so dropping SN cannot take out a longer
            // tag that begins the same way.
            if (!c.drop.isEmpty() && l.startsWith(QByteArray("\t<" + c.drop + ">"))) {
                // An empty replacement means that the line is just left out.
                if (!c.replace.isEmpty())
                    block.push_back(c.replace);
                continue;
            }
            block.push_back(l);
        }
        TOBXML_StrefyPobytu t;
        EXPECT_EQ(t.TekstDoRekordu(block) != nullptr, c.taken);
    }
}

// A zone goes when it has a to-date and none of its to-dates is today or later. A window without
// any to-date does not expire it, and unset windows do not count.
TEST_F(StayZones, ExpiredZonesAreDroppedOnLoad)
{
    const TDateTime today = velmo::today();
    struct Case
    {
        const char *what;
        std::vector<TOknoStrefy> windows;
        bool stays;
    };
    // Window values are from-date, from-time, to-date, to-time, with -1 for "not set". In "ends
    // today" the to-time 0.1 is 02:24, yet the zone stays, because expiry looks at the date and
    // not at the hour.
    const Case cases[] = {
            {"no window at all", {}, true},
            {"a from-date without a to-date", {{today - 30, -1, -1, -1}}, true},
            {"ended yesterday", {{today - 10, -1, today - 1, 0.5}}, false},
            {"ends today", {{today - 10, -1, today, 0.1}}, true},
            {"every window ended",
             {{today - 10, -1, today - 5, -1}, {-1, -1, today - 2, -1}},
             false},
            {"one ended, one to come",
             {{-1, -1, today - 5, -1}, {today + 1, -1, today + 3, -1}},
             true},
            {"only times of day", {{-1, 0.25, -1, 0.75}}, true},
            {"a to-date alone, in the future", {{-1, -1, today + 2, -1}}, true},
    };
    TOBXML_StrefyPobytu t;
    int n = 0;
    for (const Case &c : cases) {
        auto r = t.NowyRekord();
        r->SN = 100001;
        // The counter in front makes each name distinct, since the zones share one serial number
        // and are looked up by serial and name.
        r->NAZWA = QString::number(n++) + QString::fromUtf8(c.what);
        r->I_IDO = 5;
        for (size_t w = 0; w < c.windows.size(); ++w)
            r->Okna[w] = c.windows[w];
        // The table takes the record over, so r must not be used after this call.
        t.Dodaj(std::move(r));
    }
    ASSERT_TRUE(t.Zapisz());
    TOBXML_StrefyPobytu loaded;
    ASSERT_TRUE(loaded.WczytajAktualne());
    // The counter restarts so that the same names are built again in the same order.
    n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(loaded.IndeksSNNazwy(100001, QString::number(n++) + QString::fromUtf8(c.what))
                          >= 0,
                  c.stays);
    }
    // what was dropped is gone from the file too
    TOBXML_StrefyPobytu again;
    // Eight zones were saved and six should stay. A plain load that finds the same number as the
    // filtered one shows that the shorter table was written back.
    ASSERT_TRUE(again.Wczytaj());
    EXPECT_EQ(again.LiczbaRekordow(), loaded.LiczbaRekordow());
}

TEST_F(StayZones, OneHundredZonesOfOneCandidateTakeTheNumberedNamesThenThePlainOne)
{
    TOBXML_StrefyPobytu t;
    // 46 characters: the candidate is cut to 40, its numbered forms keep 38
    const QString candidate = TOBXML_StrefyPobytu::NazwaStrefy(100001, QString(39, u'ż'));
    // The seven characters of "100001;" leave room for 33 of the 39 letters.
    const QString plain = candidate.left(40);
    std::vector<QString> names;
    for (int i = 0; i < 100; ++i)
        names.push_back(t.NowaStrefa(100001, candidate, 7, 0).NAZWA);
    EXPECT_EQ(names[0], plain);
    // Two digits after 38 characters bring the length back to 40, from 01 to 98. With the plain
    // name first, that makes 99 distinct names, and the hundredth call has none left.
    for (int i = 1; i <= 98; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(names[size_t(i)],
                  plain.left(38) + QStringLiteral("%1").arg(i, 2, 10, QChar('0')));
    }
    EXPECT_EQ(names[99], plain) << "after 98 the plain name repeats";
    // Serial and name do not identify a zone once the plain name repeats; the lookup returns the
    // lowest index.
    EXPECT_EQ(t.IndeksSNNazwy(100001, plain), 0) << "the editor finds the first";
    // uniqueness is over every vehicle's zones
    EXPECT_EQ(t.NowaStrefa(100002, QStringLiteral("100002;X"), 7, 0).NAZWA,
              QStringLiteral("100002;X"));
    // UnikalnaNazwa cuts only when it must: this name has 8 characters, so the digits are simply
    // appended.
    EXPECT_EQ(t.UnikalnaNazwa(QStringLiteral("100002;X")), QStringLiteral("100002;X01"));
}

TEST_F(StayZones, CreationDefaultsKindsAndSpecialZones)
{
    TOBXML_StrefyPobytu t;
    // This is a reference to a record in the table, so the checks on it come before further zones
    // are added.
    const TRekBXML_StrefaPobytu &area = t.NowaStrefa(100001, QStringLiteral("100001;Baza"), 40, 0);
    EXPECT_EQ(area.I_B1, 1);
    EXPECT_EQ(area.I_DTG, 127);
    EXPECT_EQ(area.I_TP, 0);
    EXPECT_GT(area.DATA, 0);
    EXPECT_EQ(area.XID, 0);
    EXPECT_EQ(area.TempMin[5], 255);
    EXPECT_EQ(area.I_MI3, 255);
    EXPECT_EQ(area.I_K1, 0xFFFFFF);
    EXPECT_EQ(area.Okna[2].D_DDO, -1);
    // A new zone has no server id yet and counts as state 0.
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(area), 0);

    struct Special
    {
        std::int32_t id;
        const char *name;
        std::int32_t threshold;
    };
    const Special specials[] = {{-100123, "100001; Alarm ubytku", 20},
                                {-100124, "100001; Zanik GPRS", 60},
                                {-100125, "100001; Zanik GPS", 15},
                                {-100126, "100001; Alarm tankowania", 20}};
    for (const Special &s : specials) {
        SCOPED_TRACE(s.id);
        // The four special zones have definitions of their own, found by their negative object id;
        // other ids give null.
        const TStrefaSpecjalna *def = TOBXML_StrefyPobytu::StrefaSpecjalna(s.id);
        ASSERT_NE(def, nullptr);
        const QString name = TOBXML_StrefyPobytu::NazwaStrefySpecjalnej(100001, *def);
        EXPECT_EQ(name, QString::fromUtf8(s.name));
        // NowaStrefa recognizes the special object id and sets its threshold itself, while the
        // ordinary object 40 above got 0.
        EXPECT_EQ(t.NowaStrefa(100001, name, s.id, 0).I_TP, s.threshold);
    }
    // Area choices such as -100103 are also negative but form a separate group: an id belongs to
    // one group or the other.
    EXPECT_EQ(TOBXML_StrefyPobytu::StrefaSpecjalna(-100103), nullptr);
    EXPECT_TRUE(TOBXML_StrefyPobytu::CzyWyborSpecjalny(-100103));
    EXPECT_FALSE(TOBXML_StrefyPobytu::CzyWyborSpecjalny(-100123));
    EXPECT_EQ(TOBXML_StrefyPobytu::NazwaWyboruSpecjalnego(-100102),
              QStringLiteral("Poza jakimkolwiek obszarem"));

    // the kind is one exclusive choice; the switches of bits 3 to 5 stay
    TRekBXML_StrefaPobytu r;
    // Forbidden is the kind with no bit of its own, so setting it just clears the kind bits: 41
    // becomes 44 for Dowolna, then 40 for Zakazana, and 8 | 32 stays throughout.
    r.I_B1 = 1 | 8 | 32;
    TOBXML_StrefyPobytu::UstawRodzaj(r, RodzajStrefy::Dowolna);
    EXPECT_EQ(r.I_B1, 4 | 8 | 32);
    EXPECT_EQ(TOBXML_StrefyPobytu::Rodzaj(r), RodzajStrefy::Dowolna);
    TOBXML_StrefyPobytu::UstawRodzaj(r, RodzajStrefy::Zakazana);
    EXPECT_EQ(r.I_B1, 8 | 32);
    EXPECT_EQ(TOBXML_StrefyPobytu::Rodzaj(r), RodzajStrefy::Zakazana);
    r.I_B1 = 1 | 4;
    EXPECT_EQ(TOBXML_StrefyPobytu::Rodzaj(r), RodzajStrefy::Obowiazkowa) << "bit 0 wins";
}

// Two repairs in one call: zones with no creation date get one, and of several zones with the same
// server id the first keeps it while the others become local again.
TEST_F(StayZones, RepairGivesCreatedStampsAndMakesRepeatedServerIdsLocal)
{
    TOBXML_StrefyPobytu t;
    auto add = [&](std::int32_t xid, TDateTime created) {
        auto r = t.NowyRekord();
        r->SN = 100001;
        // The count is read before the record is added, which gives the names 0 to 5.
        r->NAZWA = QStringLiteral("100001;%1").arg(t.LiczbaRekordow());
        r->I_IDO = 3;
        r->XID = xid;
        r->DATA = created;
        r->XDATA = kDay;
        r->XMODDATA = kDay;
        t.Dodaj(std::move(r));
    };
    add(10, 0);
    add(11, kDay);
    add(10, -1);
    add(10, kDay);
    add(-3, kDay);
    add(-3, kDay);
    t.UzupelnijDatyIPowtorzoneId();
    EXPECT_GT(t.Rekord(0)->DATA, kDay);
    // Records filled in the same run get stamps one second apart, so two zones do not share a
    // creation time; record 1 has a date and is skipped.
    EXPECT_NEAR(t.Rekord(2)->DATA - t.Rekord(0)->DATA, 1.0 / 86400, 1e-7);
    EXPECT_DOUBLE_EQ(t.Rekord(1)->DATA, kDay);
    // Records 2 and 3 repeat the 10 of record 0, and record 5 repeats the -3 of record 4, so
    // negative ids follow the same rule.
    const std::int32_t xids[] = {10, 11, 0, 0, -3, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(t.Rekord(i)->XID, xids[i]) << i;
    // Setting XID to 0 also moves the modification stamp 30 seconds past kDay, whereas record 1,
    // whose id is unique, keeps its stamp.
    EXPECT_NEAR(t.Rekord(3)->XMODDATA, kDay + 30.0 / 86400, 1e-7);
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*t.Rekord(3)), 0);
    EXPECT_DOUBLE_EQ(t.Rekord(1)->XMODDATA, kDay);
}

// A plain TEST is enough here, as the functions work on the numbers and texts passed in and need
// no table folder.
TEST(ZoneAlarms, CodesTextsAndDescriptionCells)
{
    struct Case
    {
        int code;
        bool mandatory;
        const char *text;
        // True where the cell shows the description without the zone name. The text does not
        // decide it: codes 4 and 16 both read "Zanik GPRS", but only 4 drops the name.
        bool descriptionAlone;
    };
    // Code 8 is listed twice because its text depends on the mandatory bit. Codes 0 and 255 have
    // no text of their own and show the same two wordings.
    const Case cases[] = {
            {1, false, "Przekroczono czas pobytu", false},
            {2, true, "Przekroczono czas bezruchu", false},
            {3, false, "Potencjalny ubytek", true},
            {4, false, "Zanik GPRS", true},
            {5, false, "Niedozwolona aktywacja", false},
            {6, false, "Alarm wilgotności", true},
            {7, false, "Alarm temperatury", true},
            {8, true, "Brak pojazdu w strefie", false},
            {8, false, "Niedozwolony pobyt", false},
            {9, false, "Zbyt długi czas obrotów jałowych", false},
            {10, true, "Brak pojazdu w strefie", false},
            {11, false, "Zanik pozycji GPS", true},
            {12, false, "Tankowanie", true},
            {13, false, "Niedozwolony pobyt", false},
            {14, false, "Zbyt niskie zasilanie", false},
            {15, false, "Niski poziom paliwa w dystrybutorze", false},
            {16, false, "Zanik GPRS", false},
            {0, true, "Brak pojazdu w strefie", false},
            {255, false, "Niedozwolony pobyt", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // The code sits in the top byte, so the shift is done unsigned: 255 << 24 does not fit a
        // signed 32-bit number. The result is then negative, and Kod must still return 255, not
        // -1. The added 2 is the bit that marks the start of an alarm.
        const std::int32_t b1
                = std::int32_t(std::uint32_t(c.code) << 24) | (c.mandatory ? 1 : 0) | 2;
        EXPECT_EQ(AlarmyStref::Kod(b1), c.code);
        EXPECT_EQ(AlarmyStref::TekstAlarmu(b1), QString::fromUtf8(c.text));
        EXPECT_EQ(AlarmyStref::CzyObowiazkowa(b1), c.mandatory);
        EXPECT_TRUE(AlarmyStref::CzyPoczatek(b1));
        // The name of 45 letters is cut to 40 before the colon and description are added.
        const QString cell
                = AlarmyStref::KomorkaOpisu(b1, 40, QString(45, u'N'), QStringLiteral("opis"));
        EXPECT_EQ(cell, c.descriptionAlone ? QStringLiteral("opis")
                                           : QString(40, u'N') + QStringLiteral(": opis"));
        // the special area choices show the description alone
        EXPECT_EQ(
                AlarmyStref::KomorkaOpisu(b1, -100102, QStringLiteral("x"), QStringLiteral("opis")),
                QStringLiteral("opis"));
    }
    // bits 15 and 16 as one number: 1 = corridor
    EXPECT_TRUE(AlarmyStref::CzyKorytarz(1 << 15));
    EXPECT_FALSE(AlarmyStref::CzyKorytarz(1 << 16));
    EXPECT_FALSE(AlarmyStref::CzyKorytarz((1 << 15) | (1 << 16)));
    EXPECT_FALSE(AlarmyStref::CzyPoczatek(1));
}
