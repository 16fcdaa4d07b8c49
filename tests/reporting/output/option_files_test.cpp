// The option files of the trips report and the small report dialogs: records, defaults,
// fallbacks, the named values beside the trips record, the shared minimum stays, templates.
#include "reporting/areavisits/EV_RpOdwiedzinObs_Opcje.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/routeplans/PlanyTrasRP_Opcje.h"
#include "reporting/statistics/EV_RStat_Opcje.h"
#include "reporting/trips/EV_Przej_Opcje.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "shell/SzablonyOpcji.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

using velmo::OptionForm;
using velmo::test::TempProgramFolder;

namespace {

// Checks the option classes without windows: an OptionForm carries the control values as switches
// and texts, Zapisz turns it into the files, and Wczytaj with PokazOpcje brings them back. The
// constructors load at once, so a TempProgramFolder is created first and test files are written
// before the instance that should see them. Written files are compared byte by byte to fix their
// layout. When an instance takes over saved values differs: the trips and area visit records
// change at the next load, the statistics record on saving.
std::int32_t le32(const QByteArray &b, int offset)
{
    return qFromLittleEndian<std::int32_t>(b.constData() + offset);
}

// Decodes as UTF-8 explicitly, because the tests use Polish letters that would come out wrong if
// read byte by byte.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// --- trips ---------------------------------------------------------------------------------------

TEST(TripsOptions, WithoutAnyFileTheDefaults)
{
    // An empty folder, so the constructor finds neither the record nor the named values and has to
    // fall back to the defaults.
    TempProgramFolder dir;
    velmo::TripsReportOptions o;
    const OptionForm f = o.PokazOpcje();
    EXPECT_TRUE(f.przelacznik(s("cbSluzbPryw")));
    EXPECT_FALSE(f.przelacznik(s("cbOkresySP")));
    EXPECT_EQ(f.tekst(s("eOkresySPSluzb")), QString()); // not the designed texts
    EXPECT_EQ(f.tekst(s("eOkresySPPryw")), QString());
    EXPECT_EQ(f.tekst(s("eJazdaSluzbNext")), s("0"));
    EXPECT_EQ(f.tekst(s("eProgPromienia")), s("500"));
    EXPECT_TRUE(f.przelacznik(s("cbAktKier"))); // on, like the terminal data beside it
    EXPECT_TRUE(f.przelacznik(s("cbRQ1")));
    // A separate switch from cbRQ1 above. Names in the form are case sensitive, and the "Rq1" here
    // is spelled differently from the "RQ1" there.
    EXPECT_FALSE(f.przelacznik(s("cbRq1Sluzb")));
    EXPECT_TRUE(f.przelacznik(s("rbLKM2")));
    EXPECT_TRUE(f.przelacznik(s("cbNd")));
    EXPECT_FALSE(f.przelacznik(s("cbBrakJazd")));
    EXPECT_TRUE(f.przelacznik(s("cbScalajPostojeZatrzymania")));
    EXPECT_EQ(o.ZrodloLicznika(), 2);
}

TEST(TripsOptions, TheRecordIs76BytesAtTheGivenOffsetsAndRoundTrips)
{
    TempProgramFolder dir;
    velmo::TripsReportOptions o;
    // The values set below differ from the defaults, so a field stored at the wrong offset or not
    // stored at all shows up in the bytes.
    OptionForm f = o.PokazOpcje();
    f.przelaczniki[s("cbJazdaPostoj")] = false;
    f.przelaczniki[s("cbLiniaIn12")] = false;
    f.przelaczniki[s("cbAktKier")] = false;
    f.przelaczniki[s("cbFakTank")] = true;
    // In the form the radio buttons are independent switches. Ticking rbLKM3 does not clear
    // rbLKM2, so both have to be set by hand.
    f.przelaczniki[s("rbLKM2")] = false;
    f.przelaczniki[s("rbLKM3")] = true;
    f.przelaczniki[s("cbSr")] = false;
    f.przelaczniki[s("cbWielePojazdow")] = true;
    f.teksty[s("eJazdaMinV")] = s("3");
    f.teksty[s("eMinCzasOpuszczenia")] = s("4");
    f.teksty[s("eProgPromienia")] = s("750");
    f.teksty[s("ePostojMinV")] = s("9");
    ASSERT_TRUE(o.Zapisz(f));
    const QByteArray b = dir.read(s("evrprzej.bic"));
    ASSERT_EQ(b.size(), 76);
    EXPECT_EQ(b.at(0), 0);
    EXPECT_EQ(b.at(24), 0); // input 12
    // The neighbour of the cleared byte must still be 1, which catches a shift by one.
    EXPECT_EQ(b.at(23), 1);
    EXPECT_EQ(b.at(29), 0);
    EXPECT_EQ(b.at(32), 1);
    // The three radio buttons are stored as one number, the odometer source: rbLKM3 gives 3.
    EXPECT_EQ(le32(b, 36), 3);
    EXPECT_EQ(le32(b, 40), 3);
    EXPECT_EQ(le32(b, 52), 4);
    EXPECT_EQ(le32(b, 56), 750);
    // One byte for each day from Monday, so the cleared cbSr is the third. The explicit length is
    // needed because the text contains a zero byte, at which a plain C string would end.
    EXPECT_EQ(b.mid(60, 7), QByteArray("\x01\x01\x00\x01\x01\x01\x01", 7));
    EXPECT_EQ(le32(b, 68), 9);
    EXPECT_EQ(b.at(72), 1);
    // Gaps in the record, such as 33 to 35 before the number at 36 and 67 before the number at 68.
    // They are written as 0, so equal options give equal files.
    for (int reserved : {33, 34, 35, 46, 47, 49, 50, 51, 67, 73, 74, 75})
        EXPECT_EQ(b.at(reserved), 0) << reserved;

    // the instance takes the record at its next load; shown and saved again: the same bytes
    EXPECT_EQ(o.ZrodloLicznika(), 2);
    o.Wczytaj();
    EXPECT_EQ(o.ZrodloLicznika(), 3);
    // Days are counted from 1 for Monday, so day 3 is the byte at offset 62.
    EXPECT_FALSE(o.Rekord.dzienTygodnia(3));
    EXPECT_TRUE(o.Rekord.przelacznik(TRekOpcjePrzej::WielePojazdow));
    ASSERT_TRUE(o.Zapisz(o.PokazOpcje()));
    EXPECT_EQ(dir.read(s("evrprzej.bic")), b);
}

TEST(TripsOptions, ShortFilesAndStrayBytes)
{
    TempProgramFolder dir;
    // Carries a threshold that differs from the default 500, so the check can tell whether the
    // short file was used.
    TRekOpcjePrzej custom;
    EV_Przej_Opcje::OpcjeDomyslne(custom);
    custom.ustawLiczbe(TRekOpcjePrzej::ProgPromienia, 1234);
    // One byte short of 76. The threshold at offsets 56 to 59 is complete in it, yet the whole
    // file is refused and the default 500 is used.
    dir.write(s("evrprzej.bic"), custom.bajty().left(75));
    velmo::TripsReportOptions a;
    EXPECT_EQ(a.Rekord.liczba(TRekOpcjePrzej::ProgPromienia), 500);

    // every byte 0xFF: every switch reads as on, the odometer source as 2; saved, the switches
    // become 1 and the reserved bytes 0
    dir.write(s("evrprzej.bic"), QByteArray(80, '\xFF'));
    // The file has 80 bytes, four more than the record. Extra length is accepted, unlike a missing
    // byte.
    velmo::TripsReportOptions b;
    EXPECT_EQ(b.ZrodloLicznika(), 2);
    const OptionForm f = b.PokazOpcje();
    EXPECT_TRUE(f.przelacznik(s("cbBrakJazd")));
    EXPECT_TRUE(f.przelacznik(s("rbLKM2")));
    // Four 0xFF bytes are -1 as a signed number. Loading does not limit this field or replace it
    // with its default.
    EXPECT_EQ(f.tekst(s("eProgPromienia")), s("-1"));
    ASSERT_TRUE(b.Zapisz(f));
    const QByteArray out = dir.read(s("evrprzej.bic"));
    EXPECT_EQ(out.at(2), 1);
    EXPECT_EQ(out.at(33), 0);
    // The unusable source was shown as rbLKM2, so saving the form stores 2 in its place.
    EXPECT_EQ(le32(out, 36), 2);
}

TEST(TripsOptions, EditTextsFallBackAndActivitiesAreCutTo64)
{
    TempProgramFolder dir;
    velmo::TripsReportOptions o;
    OptionForm f = o.PokazOpcje();
    // 60 letters and 10 more characters make 70. Cut to 64, the text keeps the 60 and the first
    // four after them, "ąćęł".
    const QString longText = QString(60, u'x') + s("ąćęłńó-_+=");
    // Guards the test text itself: were the six Polish letters decoded as two characters each, the
    // size would be 76.
    ASSERT_EQ(longText.size(), 70);
    f.teksty[s("eOkresySPSluzb")] = longText;
    f.teksty[s("eOkresySPPryw")] = s("Prywatne");
    // Each field falls back on its own: the threshold to 500, the others to 0. "1.5" is not a
    // whole number, so it becomes 0 and is not rounded or cut to 1.
    f.teksty[s("eProgPromienia")] = s("abc");
    f.teksty[s("eJazdaMinV")] = s("1.5");
    f.teksty[s("ePostojMinV")] = QString();
    f.teksty[s("eJazdaSluzbNext")] = s("q");
    f.przelaczniki[s("cbSluzbPryw")] = false;
    f.przelaczniki[s("cbOkresySP")] = true;
    ASSERT_TRUE(o.Zapisz(f));
    EXPECT_EQ(o.OkresySPSluzb, longText.left(64)); // the instance takes them at once
    // Reads both files again, so the checks below see what was stored and not what the instance
    // kept in memory.
    o.Wczytaj();
    const OptionForm g = o.PokazOpcje();
    EXPECT_EQ(g.tekst(s("eOkresySPSluzb")), longText.left(64));
    EXPECT_EQ(g.tekst(s("eOkresySPPryw")), s("Prywatne"));
    EXPECT_EQ(g.tekst(s("eProgPromienia")), s("500"));
    EXPECT_EQ(g.tekst(s("eJazdaMinV")), s("0"));
    EXPECT_EQ(g.tekst(s("ePostojMinV")), s("0"));
    EXPECT_EQ(g.tekst(s("eJazdaSluzbNext")), s("0"));
    EXPECT_FALSE(g.przelacznik(s("cbSluzbPryw")));
    EXPECT_TRUE(g.przelacznik(s("cbOkresySP")));

    // a longer text written into the file by hand is cut when read
    dir.write(s("evrprzej.cfx"), "eOkresySPPryw = \"" + QByteArray(70, 'p') + "\"\r\n");
    o.Wczytaj();
    EXPECT_EQ(o.OkresySPPryw, QString(64, u'p'));
}

TEST(TripsOptions, TheNamedValuesFileKeepsTheNamesOfOthers)
{
    TempProgramFolder dir;
    // Mixes two foreign names with two known ones, one of them in capitals, to show that known
    // names are matched without regard to case.
    dir.write(s("evrprzej.cfx"), "Obcy = \"42\"\r\nCBSLUZBPRYW = \"0\"\r\nJazdaSluzbNext = "
                                 "\"15\"\r\nInny = \"a b\"\r\n");
    velmo::TripsReportOptions o;
    EXPECT_FALSE(o.SluzbPryw);
    EXPECT_EQ(o.JazdaSluzbNext, 15);
    OptionForm f = o.PokazOpcje();
    f.przelaczniki[s("cbSluzbPryw")] = true;
    f.teksty[s("eOkresySPSluzb")] = s("Służbowa");
    ASSERT_TRUE(o.Zapisz(f));
    // Existing lines keep their place and spelling and have just their values changed; names that
    // were missing are added at the end. The text is Windows-1250: ł is 0xB3 and ż is 0xBF. The b
    // is written as \x62 because a plain b after \xBF would be read as a further hex digit.
    EXPECT_EQ(dir.read(s("evrprzej.cfx")),
              QByteArray("Obcy = \"42\"\r\nCBSLUZBPRYW = \"1\"\r\nJazdaSluzbNext = \"15\"\r\n"
                         "Inny = \"a b\"\r\ncbOkresySP = \"0\"\r\neOkresySPSluzb = "
                         "\"S\xB3u\xBF\x62owa\"\r\neOkresySPPryw = \"\"\r\n"));
}

TEST(TripsOptions, AnUnreadableNamedValuesFileIsNotWrittenOver)
{
    TempProgramFolder dir;
    // A directory with the file's name exists but cannot be read as a file, which is a different
    // case from no file at all.
    ASSERT_TRUE(QDir().mkpath(dir.file(s("evrprzej.cfx"))));
    velmo::TripsReportOptions o;
    EXPECT_TRUE(o.SluzbPryw); // the defaults
    // The result is false although the record was stored, so false does not mean that nothing was
    // written.
    EXPECT_FALSE(o.Zapisz(o.PokazOpcje()));
    EXPECT_EQ(dir.read(s("evrprzej.bic")).size(), 76); // the record is written all the same
}

TEST(TripsOptions, TheMinimumStaysAreSharedWithTheOperationReport)
{
    TempProgramFolder dir;
    velmo::OperationReportOptions ogol;
    velmo::TripsReportOptions przej;
    // Added to the list in memory after both instances have loaded, so the trips options can learn
    // of it through the file alone.
    ogol.MinCzasy.utworz(TRekMinCzasObszaru{17, 25, QString()});
    // The form comes from the record and does not contain the list. Zapisz takes the minimum stays
    // from the instance itself.
    ASSERT_TRUE(ogol.Zapisz(EV_ROgol_Opcje::PokazOpcje(ogol.Rekord)));
    EXPECT_TRUE(przej.MinCzasy.pusta()); // until its next load
    przej.Wczytaj();
    ASSERT_EQ(przej.MinCzasy.liczba(), 1);
    EXPECT_EQ(przej.MinCzasy[0]->Minuty, 25);

    // Added to the list just loaded, so the save writes both entries. Without the load above, the
    // entry of the other report would be lost.
    przej.MinCzasy.utworz(TRekMinCzasObszaru{3, 90, QString()});
    ASSERT_TRUE(przej.Zapisz(przej.PokazOpcje()));
    ogol.Wczytaj();
    EXPECT_EQ(ogol.MinCzasy.liczba(), 2);
    // 3 stands before 17 although it was added later: the entries are in order of their first
    // number.
    EXPECT_EQ(dir.read(s("evrogol_obst.bic")), QByteArray("3;90;\r\n17;25;\r\n"));
}

TEST(TripsOptions, TemplatesCarryTheKeyListButNotTheDaysOfTheWeek)
{
    TempProgramFolder dir;
    const auto &keys = EV_Przej_Opcje::KluczeSzablonu();
    // Pins the number of keys and some of their positions, so inserting, removing or moving a key
    // is noticed here.
    ASSERT_EQ(keys.size(), 49u);
    EXPECT_STREQ(keys.front().klucz, "cbJazdaPostoj");
    // The key in the template and the name of the control differ in case. Saving and applying must
    // translate between the two, which is why the pair is checked.
    EXPECT_STREQ(keys[10].klucz, "cbRQ1Sluzb");
    EXPECT_STREQ(keys[10].kontrolka, "cbRq1Sluzb");
    EXPECT_STREQ(keys[43].klucz, "ProgPromienia");
    EXPECT_STREQ(keys.back().klucz, "JazdaSluzbNext");
    EXPECT_STREQ(keys.back().kontrolka, "eJazdaSluzbNext");

    velmo::TripsReportOptions o;
    OptionForm f = o.PokazOpcje();
    f.przelaczniki[s("cbWielePojazdow")] = true;
    f.przelaczniki[s("cbRq1Sluzb")] = true;
    f.przelaczniki[s("rbLKM2")] = false;
    f.przelaczniki[s("rbLKM1")] = true;
    f.teksty[s("eProgPromienia")] = s("300");
    f.teksty[s("eOkresySPPryw")] = s("Prywatna");
    // Friday is cleared while the template is made. Day 5 still being on after the template is
    // applied shows that the days are not part of it.
    f.przelaczniki[s("cbPt")] = false;
    velmo::OptionTemplates t;
    // The template must be the current one before ZapiszDoSzablonu, which fills the current entry.
    t.ZnajdzLubDodajSzablon(IdOpcji::RaportPrzejazdow, s("wzór"));
    o.ZapiszDoSzablonu(f, t);
    EXPECT_EQ(t.Biezacy->Klucze.size(), 49);
    // A ticked switch is stored as the text "bTAK", a field as its own text.
    EXPECT_EQ(t.PobierzTekst(s("cbRQ1Sluzb")), s("bTAK"));
    EXPECT_EQ(t.PobierzTekst(s("ProgPromienia")), s("300"));
    EXPECT_FALSE(t.Biezacy->Klucze.contains(s("cbPt")));

    // applied over other controls: the template's values, the days as they were
    OptionForm other = o.PokazOpcje();
    // Changed in this form and not in the template, so day 6 must still be off afterwards.
    other.przelaczniki[s("cbSo")] = false;
    ASSERT_TRUE(o.WczytajZSzablonu(other, t));
    // The instance holds the new values without a further Wczytaj() by the caller, which a plain
    // Zapisz() of the trips options would need for its record.
    EXPECT_TRUE(o.Rekord.przelacznik(TRekOpcjePrzej::WielePojazdow));
    EXPECT_TRUE(o.Rekord.przelacznik(TRekOpcjePrzej::Rq1Sluzb));
    EXPECT_EQ(o.ZrodloLicznika(), 1);
    EXPECT_EQ(o.Rekord.liczba(TRekOpcjePrzej::ProgPromienia), 300);
    EXPECT_EQ(o.OkresySPPryw, s("Prywatna"));
    EXPECT_TRUE(o.Rekord.dzienTygodnia(5));
    EXPECT_FALSE(o.Rekord.dzienTygodnia(6));

    // an empty template: switches off, texts empty (which fall back when saved)
    velmo::OptionTemplates empty;
    empty.ZnajdzLubDodajSzablon(IdOpcji::RaportPrzejazdow, s("pusty"));
    // A missing key counts as off or empty and does not leave the earlier value in place. The
    // threshold therefore goes from 300 to its fallback 500, and the source from 1 to 2.
    ASSERT_TRUE(o.WczytajZSzablonu(o.PokazOpcje(), empty));
    EXPECT_FALSE(o.Rekord.przelacznik(TRekOpcjePrzej::JazdaPostoj));
    EXPECT_EQ(o.ZrodloLicznika(), 2);
    EXPECT_EQ(o.Rekord.liczba(TRekOpcjePrzej::ProgPromienia), 500);
    EXPECT_FALSE(o.SluzbPryw);
}

// --- the small dialogs ---------------------------------------------------------------------------

TEST(StatisticsOptions, ThePercentageIsKeptWithin0To100)
{
    TempProgramFolder dir;
    velmo::StatisticsReportOptions o;
    EXPECT_EQ(o.PokazOpcje().tekst(s("ePRC")), s("90"));
    EXPECT_EQ(o.PokazOpcje().tekst(s("ePrcErrorSpal")), s("3"));
    // A percentage is limited, so 150 gives 100 and -5 gives 0, but text that is no number gives
    // 100 and not the default 90. The second field falls back to 3 and is not limited: -2 is
    // stored as it is.
    const struct
    {
        const char *prc, *err;
        std::int32_t prcSaved, errSaved;
    } cases[] = {{"150", "5", 100, 5}, {"-5", "x", 0, 3},    {"abc", "", 100, 3},
                 {"", "7", 100, 7},    {"55", "-2", 55, -2}, {"100", "3", 100, 3}};
    for (const auto &c : cases) {
        OptionForm f = o.PokazOpcje();
        f.teksty[s("ePRC")] = s(c.prc);
        f.teksty[s("ePrcErrorSpal")] = s(c.err);
        f.przelaczniki[s("cbWyswPodsOkr")] = true;
        ASSERT_TRUE(o.Zapisz(f));
        // saving updates the instance at once
        EXPECT_EQ(o.Rekord.liczba(TRekOpcjeRStat::PRC), c.prcSaved) << c.prc;
        const QByteArray b = dir.read(s("evrstat.bic"));
        ASSERT_EQ(b.size(), 12);
        EXPECT_EQ(le32(b, 0), c.prcSaved) << c.prc;
        EXPECT_EQ(le32(b, 8), c.errSaved) << c.err;
        // The two switches and two filler bytes between the numbers: cbSumyKier is off,
        // cbWyswPodsOkr is on.
        EXPECT_EQ(b.mid(4, 4), QByteArray("\x00\x01\x00\x00", 4));
        // A new instance reads the file from disk, so equal records mean that nothing was lost on
        // the way.
        velmo::StatisticsReportOptions back;
        EXPECT_EQ(back.Rekord, o.Rekord);
    }
    // a stored value outside the range is limited when loaded
    TRekOpcjeRStat r;
    EV_RStat_Opcje::OpcjeDomyslne(r);
    // Set directly in the record, past the limit that saving applies, to get a file with 250 in
    // it.
    r.ustawLiczbe(TRekOpcjeRStat::PRC, 250);
    dir.write(s("evrstat.bic"), r.bajty());
    EXPECT_EQ(velmo::StatisticsReportOptions().PokazOpcje().tekst(s("ePRC")), s("100"));
    // 11 of 12 bytes. The number at the start is complete, yet the result is the default 90 and
    // not the limited 100, so the file was refused as a whole.
    dir.write(s("evrstat.bic"), r.bajty().left(11));
    EXPECT_EQ(velmo::StatisticsReportOptions().PokazOpcje().tekst(s("ePRC")), s("90"));
}

TEST(StatisticsOptions, TemplatesSetTheFourControlsOnly)
{
    TempProgramFolder dir;
    velmo::StatisticsReportOptions o;
    OptionForm f = o.PokazOpcje();
    f.teksty[s("ePRC")] = s("75");
    f.przelaczniki[s("cbSumyKier")] = true;
    f.teksty[s("ePrcErrorSpal")] = s("8");
    velmo::OptionTemplates t;
    t.ZnajdzLubDodajSzablon(IdOpcji::RaportStatystyczny, s("stat"));
    o.ZapiszDoSzablonu(f, t);
    // Fixes the names and also their order in the template.
    EXPECT_EQ(t.Biezacy->Klucze,
              QStringList({s("ePRC"), s("cbSumyKier"), s("cbWyswPodsOkr"), s("ePrcErrorSpal")}));

    OptionForm g = o.PokazOpcje();
    // A switch unknown to the template; applying it must leave other entries of the form alone.
    g.przelaczniki[s("obcy")] = true;
    // Works on the form it is given and on nothing else, so neither the instance nor the file
    // changes until Zapisz.
    velmo::StatisticsReportOptions::WczytajZSzablonu(g, t);
    EXPECT_EQ(g.tekst(s("ePRC")), s("75"));
    EXPECT_TRUE(g.przelacznik(s("cbSumyKier")));
    EXPECT_EQ(g.tekst(s("ePrcErrorSpal")), s("8"));
    EXPECT_TRUE(g.przelacznik(s("obcy")));
    EXPECT_EQ(o.Rekord.liczba(TRekOpcjeRStat::PRC), 90); // the instance takes them at the next save
    EXPECT_FALSE(dir.exists(s("evrstat.bic")));
    ASSERT_TRUE(o.Zapisz(g));
    EXPECT_EQ(o.Rekord.liczba(TRekOpcjeRStat::PrcErrorSpal), 8);
}

TEST(AreaVisitOptions, ZerosWithoutAFileAndTheRecordRoundTrips)
{
    TempProgramFolder dir;
    velmo::AreaVisitReportOptions o;
    // The defaults equal a freshly created record, in which the number is 0.
    EXPECT_EQ(o.Rekord, TRekOpcjeOdwObs());
    OptionForm f = o.PokazOpcje();
    EXPECT_EQ(f.tekst(s("eMinObsT")), s("0"));
    f.teksty[s("eMinObsT")] = s("12");
    f.przelaczniki[s("cbPominObsZACC")] = true;
    ASSERT_TRUE(o.Zapisz(f));
    // The number 12 comes first, low byte first, then one byte for the switch and three zero
    // bytes, eight in all.
    EXPECT_EQ(dir.read(s("evrpodwobs.bic")), QByteArray("\x0C\x00\x00\x00\x01\x00\x00\x00", 8));
    EXPECT_EQ(o.Rekord.liczba(TRekOpcjeOdwObs::MinObsT), 0); // taken at the next load
    o.Wczytaj();
    EXPECT_EQ(o.Rekord.liczba(TRekOpcjeOdwObs::MinObsT), 12);
    // No number in the text, so 0 is stored; the 12 saved before is not kept.
    f.teksty[s("eMinObsT")] = s("dużo");
    ASSERT_TRUE(o.Zapisz(f));
    o.Wczytaj();
    EXPECT_EQ(o.Rekord.liczba(TRekOpcjeOdwObs::MinObsT), 0);
    // One byte short. The 5 at the start is complete but is not used, and the zeros come back.
    dir.write(s("evrpodwobs.bic"), QByteArray("\x05\x00\x00\x00\x01\x00\x00", 7));
    o.Wczytaj();
    EXPECT_EQ(o.Rekord, TRekOpcjeOdwObs());
}

TEST(RoutePlanOptions, TheLaterRadioByteWinsAndTwoZerosSelectNeither)
{
    TempProgramFolder dir;
    // The bytes stand for rbKolejnosc, rbBrakKolej, cbPrzejazdy and cbTylkoNiewykonane in this
    // order. With both radio bytes set the second wins, and any value other than zero, such as 7,
    // counts as on.
    const struct
    {
        QByteArray file;
        bool kolejnosc, brak, przejazdy, niewykonane;
    } cases[] = {
            {QByteArray(), true, false, false, false}, // no file: the defaults
            {QByteArray("\x01\x01\x00\x01", 4), false, true, false, true},
            {QByteArray("\x00\x00\x01\x00", 4), false, false, true, false},
            {QByteArray("\x01\x00\x00\x00", 4), true, false, false, false},
            {QByteArray("\x00\x07\x00\x00", 4), false, true, false, false},
            {QByteArray("\x00\x01\x01", 3), true, false, false, false}, // short
    };
    for (const auto &c : cases) {
        // A default QByteArray is null, which marks the case without a file.
        if (c.file.isNull())
            QFile::remove(dir.file(s("PlanyTrasRP.bic")));
        else
            dir.write(s("PlanyTrasRP.bic"), c.file);
        const OptionForm f = PlanyTrasRP_Opcje::Wczytaj();
        EXPECT_EQ(f.przelacznik(s("rbKolejnosc")), c.kolejnosc) << c.file.toHex().constData();
        EXPECT_EQ(f.przelacznik(s("rbBrakKolej")), c.brak) << c.file.toHex().constData();
        EXPECT_EQ(f.przelacznik(s("cbPrzejazdy")), c.przejazdy);
        EXPECT_EQ(f.przelacznik(s("cbTylkoNiewykonane")), c.niewykonane);
        // saved as shown: the control states, byte by byte
        ASSERT_TRUE(PlanyTrasRP_Opcje::Zapisz(f));
        const QByteArray b = dir.read(s("PlanyTrasRP.bic"));
        // Built from the states shown and not from the bytes read, as saving tidies them: 01 01 00
        // 01 goes back as 00 01 00 01, the byte 07 as 01, and the short file becomes a full one.
        const char expected[4]
                = {char(c.kolejnosc), char(c.brak), char(c.przejazdy), char(c.niewykonane)};
        EXPECT_EQ(b, QByteArray(expected, 4));
    }
}

TEST(WorkingTimeOptions, DefaultsFallbacksAndTheListFile)
{
    TempProgramFolder dir;
    velmo::WorkingTimeReportOptions o;
    OptionForm f = o.PokazOpcje();
    EXPECT_EQ(f.tekst(s("eMinT")), s("0")); // not the designed text 5
    EXPECT_EQ(f.tekst(s("eMinPrzerwa")), s("15"));
    EXPECT_TRUE(f.przelacznik(s("rbWe4SluzbStan")));
    EXPECT_FALSE(f.przelacznik(s("rbWe4SluzbStan2")));
    EXPECT_TRUE(f.przelacznik(s("cbOkres2Tyg")));

    // The fallback for a bad text is not the value shown without a file: eMinT starts at 0 but
    // "kilka" is stored as 5. For eMinPrzerwa both are 15.
    f.teksty[s("eMinT")] = s("kilka");
    f.teksty[s("eMinPrzerwa")] = s("");
    f.przelaczniki[s("rbWe4SluzbStan")] = false;
    f.przelaczniki[s("rbWe4SluzbStan2")] = true;
    f.przelaczniki[s("cbWe4SluzbPryw")] = true;
    f.przelaczniki[s("cbPrzerwaJakOdp")] = true;
    o.ListaLiczb = {1, 2}; // filled by nothing in the program: emptied by the next load
    // The form was copied out before this load, so the edits in it are still there for the save.
    o.Wczytaj();
    ASSERT_TRUE(o.Zapisz(f));
    const QByteArray b = dir.read(s("evrtar.bic"));
    ASSERT_EQ(b.size(), 24);
    EXPECT_EQ(b.at(0), 1);
    EXPECT_EQ(b.at(1), 0);
    // The 5 stored for "kilka".
    EXPECT_EQ(le32(b, 4), 5);
    EXPECT_EQ(le32(b, 12), 15);
    EXPECT_EQ(b.at(22), 1);
    // Bytes between the fields stay 0, which keeps files comparable byte by byte.
    for (int reserved : {2, 3, 11, 17, 23})
        EXPECT_EQ(b.at(reserved), 0) << reserved;
    // The list is a second file beside the record. With nothing in the list it is still written,
    // with a length of 0.
    EXPECT_TRUE(dir.exists(s("evrtar_pojmtd.bic")));
    EXPECT_TRUE(dir.read(s("evrtar_pojmtd.bic")).isEmpty());

    o.Wczytaj();
    const OptionForm g = o.PokazOpcje();
    EXPECT_TRUE(g.przelacznik(s("rbWe4SluzbStan2")));
    EXPECT_EQ(g.tekst(s("eMinT")), s("5"));
    ASSERT_TRUE(o.Zapisz(g));
    // Loading, showing and saving without an edit must give the same 24 bytes; otherwise each
    // confirmation would alter the options a little.
    EXPECT_EQ(dir.read(s("evrtar.bic")), b);
}
