// The machine-operation report's options: the 112-byte record at its offsets, the per-area file,
// the automatic report's option set and the templates; and the column choice as this report keeps
// it (its own folder, default hidden columns on a first start, names looked up).
#include "agriculture/Qarn_EV_ROgol_Opcje.h"
#include "reporting/output/ColumnChoice.h"
#include "shell/SzablonyOpcji.h"
#include "support/TestSupport.h"
#include "tables/BXML_Obszary.h"
#include "tables/BXML_OpcjeExpImp.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QtEndian>

#include <set>

using velmo::FarmReportOptions;
using velmo::OptionForm;
using velmo::test::TempProgramFolder;
using R = TRekOpcjeRolnictwo;

namespace {

// Decodes a signed 32-bit integer straight from the file's bytes, least significant first,
// whatever the host's byte order or the offset's alignment. It does no bounds check, so offset + 4
// must not exceed the size of b.
std::int32_t qoLe32(const QByteArray &b, int offset)
{
    return qFromLittleEndian<std::int32_t>(b.constData() + offset);
}

// The options with both files in the report's configuration folder of a test folder.
struct QoFolder
{
    TempProgramFolder dir;
    // Relative to the test folder, as are the results of rec() and obs(); dir.read and dir.write
    // take such names, while dir.file turns them into the paths the options object needs.
    QString cfg = QStringLiteral("raporty/Ekspl_Rolnictwo/cfg/");
    QString rec() const { return cfg + QString::fromLatin1(Qarn_EV_ROgol_Opcje::kPlik); }
    QString obs() const { return cfg + QString::fromLatin1(Qarn_EV_ROgol_Opcje::kPlikObszarow); }
    // Has to run before Wczytaj or Zapisz, which work on the two paths set here.
    void nazwij(FarmReportOptions &o) const
    {
        o.PlikOpcji = dir.file(rec());
        o.PlikObszarow = dir.file(obs());
    }
};

// Every switch of the record, and where it lies.
struct QoSwitch
{
    const char *control;
    int offset;
    // The state expected with no file on disk. The flipped form holds the opposite, so its stored
    // byte is 0 where this is true and 1 where it is false.
    bool byDefault;
};
// Fifty one-byte switches. With the ten four-byte integers of qoNumbers and the thirteen bytes of
// qoReserved that makes 50 + 40 + 13 = 103 bytes. The remaining nine, 36 to 43 and 108, match in
// size the two integers and one byte that the tests reach through R::ZrodloLKM, R::RodzajWejsc and
// R::OdplatnoscPraca.
const std::vector<QoSwitch> &qoSwitches()
{
    // Built on the first call and kept, so the returned reference stays valid between calls.
    static const std::vector<QoSwitch> v = [] {
        std::vector<QoSwitch> s = {
                {"cbJazda", 0, true},
                {"cbObszar", 1, true},
                {"cbIdent", 2, true},
                {"cbOkres", 3, true},
                {"cbTankowania", 4, true},
                {"cbUbytki", 5, true},
                {"cbTemp", 6, true},
                {"cbRPMMax", 7, true},
                {"cbMaxV", 8, true},
                {"cbKrajZagr", 9, false},
                {"cbPozycja", 22, true},
                {"cbAutoAdres", 23, true},
                {"cbSkokLKM", 24, true},
                {"cbSkokLPAL", 25, true},
                {"cbPomiarOkresowy", 26, true},
                {"cbZdarzenie", 27, true},
                {"cbStan", 28, true},
                {"cbPaliwo", 29, true},
                {"cbLicznik", 30, true},
                {"cbLicznikPal", 31, true},
                {"cbTemp1", 32, true},
                {"cbTemp2", 33, true},
                {"cbNapiecie", 34, true},
                {"cbObrotyJalowe", 35, false},
                {"cbUwzgledniajZeroweDystanse", 44, false},
                {"cbNiezdefiniowaneWejscia", 45, false},
                {"cbNieUwzgledniajKorLKM", 52, true},
                {"cbNieUwzgledniajSkokowLPal", 53, false},
                {"cbNieUwzgledniajSkokowLKM", 54, false},
                {"cbUwzgledniajBrakiLKM", 55, true},
                {"cbBrakiLKMBrakWysw", 56, false},
                {"cbNiedopOkrAutoWykryw", 57, true},
                {"cbPobytyObs_RQ", 72, true},
                {"cbPominObsZACC", 73, false},
                {"cbDlaKierowcyBrakTank", 74, false},
                {"cbBrakOFFWe", 75, true},
                {"cbMinTObs1", 76, false},
                {"cbProgiJazd", 100, false},
        };
        // The order of these names decides the offsets: cbLiniaIn1 lands at 10 + 0 = 10 and
        // cbLiniaIn12 at 10 + 11 = 21, just before cbPozycja at 22.
        static const char *const linie[12]
                = {"cbLiniaIn1", "cbLiniaIn2",  "cbLiniaIn3",  "cbLiniaIn4",
                   "cbLiniaIn5", "cbLiniaIn6",  "cbLiniaIn7",  "cbLiniaIn8",
                   "cbLiniaIn9", "cbLiniaIn10", "cbLiniaIn11", "cbLiniaIn12"};
        for (int n = 0; n < 12; ++n)
            s.push_back({linie[n], 10 + n, true});
        return s;
    }();
    return v;
}

// Every integer of the record: control, offset, default, a value to write and its text.
struct QoNumber
{
    const char *control;
    int offset;
    std::int32_t byDefault;
    // A comma and a point both serve as the decimal mark, as the two money rows show.
    const char *typed;
    // What the file must hold after saving. Money is kept in hundredths, so "1.5" becomes 150; the
    // other rows store the typed number itself.
    std::int32_t stored;
};
// The stored value differs from the default in every row, so a field that was not written cannot
// pass unnoticed.
const std::vector<QoNumber> &qoNumbers()
{
    static const std::vector<QoNumber> v = {
            {"eJazdaMinV", 48, 0, "7", 7},
            {"eNiedopOkrMinOkr", 60, 48, "36", 36},
            {"eNiedopOkrMaxRozb", 64, 10, "25", 25},
            {"eKosztPaliwa", 68, 540, "6,125", 612}, // 612.5 halves to even
            {"eMinCzasOpuszczenia", 80, 0, "4", 4},
            {"eJazdaProg1", 84, 120, "130", 130},
            {"eJazdaProg2", 88, 240, "250", 250},
            {"eJazdaProgT1", 92, 15, "16", 16},
            {"eJazdaProgT2", 96, 30, "31", 31},
            {"eOdplatnosc", 104, 84, "1.5", 150},
    };
    return v;
}

// The reserved bytes, written 0.
const std::vector<int> &qoReserved()
{
    // The runs fill the gaps up to offsets 48, 60, 80 and 104 and to the end at 112, so the
    // integers start on multiples of four. A new field placed in one of these bytes has to leave
    // this list, because the first test demands 0 there.
    static const std::vector<int> v = {46, 47, 58, 59, 77, 78, 79, 101, 102, 103, 109, 110, 111};
    return v;
}

// The form with every switch flipped from its default, every integer at its test value, the
// other radio buttons.
OptionForm qoFlippedForm()
{
    OptionForm f;
    for (const QoSwitch &s : qoSwitches())
        f.przelaczniki.insert(QString::fromLatin1(s.control), !s.byDefault);
    for (const QoNumber &n : qoNumbers())
        f.teksty.insert(QString::fromLatin1(n.control), QString::fromLatin1(n.typed));
    // These choose source 3, input kind 2 and payment byte 1, against the defaults 2, 1 and 0. The
    // other buttons of the groups are left out of the form, and the save must still find the
    // chosen one.
    f.przelaczniki.insert(QStringLiteral("rbLKM3"), true);
    f.przelaczniki.insert(QStringLiteral("cbWejStandardowe"), true);
    f.przelaczniki.insert(QStringLiteral("rbOdplatnoscPraca"), true);
    return f;
}

} // namespace

// Goes round the whole cycle: defaults, a save of the flipped form, a look at the raw bytes, a
// reload. The raw bytes matter because a writer and a reader sharing the same wrong offset would
// agree with each other.
TEST(FarmReportOptions, EveryOffsetOfTheRecordIsWrittenAndReadBack)
{
    QoFolder d;
    FarmReportOptions o;
    d.nazwij(o);
    o.Wczytaj(); // no files: the defaults
    for (const QoSwitch &s : qoSwitches())
        EXPECT_EQ(o.Rekord.przelacznik(s.offset), s.byDefault) << s.control;
    for (const QoNumber &n : qoNumbers())
        EXPECT_EQ(o.Rekord.liczba(n.offset), n.byDefault) << n.control;
    // Source and input kind are stored as one number for a whole group of buttons, so they are
    // checked apart from the switches.
    EXPECT_EQ(o.Rekord.liczba(R::ZrodloLKM), 2);
    EXPECT_EQ(o.Rekord.liczba(R::RodzajWejsc), 1);
    EXPECT_EQ(o.Rekord.bajt(R::OdplatnoscPraca), 0);

    ASSERT_TRUE(o.Zapisz(qoFlippedForm()));
    const QByteArray b = d.dir.read(d.rec());
    // A fatal check, since the loops below index up to byte 111 and would run past the end of a
    // shorter array.
    ASSERT_EQ(b.size(), 112);
    for (const QoSwitch &s : qoSwitches())
        EXPECT_EQ(std::uint8_t(b.at(s.offset)), s.byDefault ? 0 : 1) << s.control;
    for (const QoNumber &n : qoNumbers())
        EXPECT_EQ(qoLe32(b, n.offset), n.stored) << n.control;
    EXPECT_EQ(qoLe32(b, R::ZrodloLKM), 3);
    EXPECT_EQ(qoLe32(b, R::RodzajWejsc), 2);
    EXPECT_EQ(std::uint8_t(b.at(R::OdplatnoscPraca)), 1);
    for (int r : qoReserved())
        EXPECT_EQ(b.at(r), 0) << r;

    // Loads the saved file into the same object; the record must equal the bytes on disk, and the
    // form is then rebuilt from it.
    o.Wczytaj();
    EXPECT_EQ(o.Rekord.bajty(), b);
    const OptionForm shown = o.PokazOpcje();
    // One stored number sets the whole group: 3 has to switch rbLKM3 on and rbLKM2 off.
    EXPECT_TRUE(shown.przelacznik(QStringLiteral("rbLKM3")));
    EXPECT_FALSE(shown.przelacznik(QStringLiteral("rbLKM2")));
    EXPECT_TRUE(shown.przelacznik(QStringLiteral("cbWejStandardowe")));
    EXPECT_FALSE(shown.przelacznik(QStringLiteral("cbWejWirtualne")));
    EXPECT_TRUE(shown.przelacznik(QStringLiteral("rbOdplatnoscPraca")));
    EXPECT_FALSE(shown.przelacznik(QStringLiteral("rbOdplatnoscPozostale")));
    // The third decimal of the typed "6,125" was lost on saving, so 612 hundredths are shown as
    // 6.12, with a point and two decimals.
    EXPECT_EQ(shown.tekst(QStringLiteral("eKosztPaliwa")), QStringLiteral("6.12"));
    EXPECT_EQ(shown.tekst(QStringLiteral("eOdplatnosc")), QStringLiteral("1.50"));
    EXPECT_EQ(o.ZrodloLicznika(), 3);
}

// The boundary is 112 bytes: 111 give the defaults, 113 are accepted and cut.
TEST(FarmReportOptions, TheFileLengthDecidesBetweenDefaultsAndItsFirst112Bytes)
{
    QoFolder d;
    FarmReportOptions o;
    d.nazwij(o);
    R defaults;
    Qarn_EV_ROgol_Opcje::OpcjeDomyslne(defaults);
    // One byte longer than the record, and zero apart from one switch, the price and the extra
    // byte. That is far from the defaults, so it is plain which of the two was loaded.
    QByteArray image(113, '\0');
    image[R::KrajZagr] = 1;
    qToLittleEndian<std::int32_t>(700, image.data() + R::KosztPaliwa);
    image[112] = 0x55;

    // One byte short. The price of 700 lies within these 111 bytes, yet it must not be taken over.
    ASSERT_TRUE(d.dir.write(d.rec(), image.left(111)));
    o.Wczytaj();
    EXPECT_EQ(o.Rekord, defaults);

    ASSERT_TRUE(d.dir.write(d.rec(), image));
    o.Wczytaj();
    // The zeros of the file count as values; no field is topped up from the defaults.
    EXPECT_EQ(o.Rekord.bajty(), image.left(112));
    EXPECT_EQ(o.PokazOpcje().tekst(QStringLiteral("eKosztPaliwa")), QStringLiteral("7.00"));
}

// Covers input without a direct value: text that is no number, empty money, a group with no button
// chosen and stored numbers that match no button.
TEST(FarmReportOptions, IntegerFallbacksMoneyAndStoredValuesOutsideTheRadioGroups)
{
    QoFolder d;
    FarmReportOptions o;
    d.nazwij(o);
    OptionForm f;
    for (const QoNumber &n : qoNumbers())
        f.teksty.insert(QString::fromLatin1(n.control), QStringLiteral("x"));
    // Inserting again replaces the "x" set by the loop. One decimal still means tenths, so "5,4"
    // must become 540, not 54.
    f.teksty.insert(QStringLiteral("eKosztPaliwa"), QStringLiteral("5,4"));
    // Empty money is stored as 0 and does not fall back to this field's default of 84, whereas "x"
    // in the whole-number fields brings their defaults back.
    f.teksty.insert(QStringLiteral("eOdplatnosc"), QString());
    ASSERT_TRUE(o.Zapisz(f));
    const QByteArray b = d.dir.read(d.rec());
    const struct
    {
        int offset;
        std::int32_t value;
    } cases[] = {{48, 0},
                 {60, 48},
                 {64, 10},
                 {80, 0},
                 {84, 120},
                 {88, 240},
                 {92, 15},
                 {96, 30},
                 {68, 540},
                 {104, 0},
                 // no radio button chosen
                 {R::ZrodloLKM, 2},
                 {R::RodzajWejsc, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(qoLe32(b, c.offset), c.value) << c.offset;
    o.Wczytaj();
    EXPECT_EQ(o.PokazOpcje().tekst(QStringLiteral("eKosztPaliwa")), QStringLiteral("5.40"));

    // values no radio button stands for read as the vehicle's odometer and virtual inputs
    QByteArray image = b;
    // The image is a copy of a valid saved file that differs in these two numbers alone, so the
    // form's answers below can be traced to them.
    qToLittleEndian<std::int32_t>(7, image.data() + R::ZrodloLKM);
    qToLittleEndian<std::int32_t>(0, image.data() + R::RodzajWejsc);
    ASSERT_TRUE(d.dir.write(d.rec(), image));
    o.Wczytaj();
    const OptionForm shown = o.PokazOpcje();
    EXPECT_TRUE(shown.przelacznik(QStringLiteral("rbLKM2")));
    EXPECT_TRUE(shown.przelacznik(QStringLiteral("cbWejWirtualne")));
    // The accessors agree with the form: 0 on disk is answered as 1 and 7 as 2, so code asking
    // them does not meet a number without a button.
    EXPECT_EQ(o.Rekord.rodzajWejsc(), 1);
    EXPECT_EQ(o.ZrodloLicznika(), 2);
}

// Of the six lines, 12;30; and 3;20; are kept. 0;15; has no area, 7;0; no minutes, abc;5; no
// numeric id, and 9;45 lacks the closing semicolon. The kept ones stay in file order and are not
// sorted by id.
TEST(FarmReportOptions, PerAreaFileSkipsZerosAndKeepsListOrder)
{
    QoFolder d;
    ASSERT_TRUE(d.dir.write(d.obs(), "12;30;\r\n0;15;\r\n7;0;\r\nabc;5;\r\n9;45\r\n3;20;\r\n"));
    FarmReportOptions o;
    d.nazwij(o);
    o.Wczytaj();
    ASSERT_EQ(o.MinCzasy.liczba(), 2);
    EXPECT_EQ(o.MinCzasy[0]->IdObszaru, 12);
    EXPECT_EQ(o.MinCzasy[1]->IdObszaru, 3);

    // "Ustal" over the areas: area 12, already listed, set back to 0 stays with 0; area 5, new
    // with 0, is not added; area 8, new with 10, is
    velmo::MinStayList ustal;
    // Offers four areas together with the current list, so 12 and 3 are known already while 5 and
    // 8 are new.
    ustal.Wypelnij({{12, QStringLiteral("Pole za stodołą")},
                    {5, QStringLiteral("Łąka")},
                    {8, QStringLiteral("Baza")},
                    {3, QStringLiteral("Pole przy drodze")}},
                   o.MinCzasy);
    // Rows are found by area id, so the test does not depend on the order in which Wypelnij lists
    // them.
    for (int i = 0; i < ustal.Liczba(); ++i) {
        if (ustal.Pozycja(i).IdObszaru == 12)
            ustal.UstawTekst(i, QStringLiteral("0"));
        if (ustal.Pozycja(i).IdObszaru == 8)
            ustal.UstawTekst(i, QStringLiteral("10"));
    }
    // Carries the edited rows over into the options: known areas are updated in place and the new
    // one goes to the end, which gives 12, 3, 8.
    ustal.Scal(o.MinCzasy);
    // One call writes both files. The form is passed as it stands, so the area list is what
    // changes.
    ASSERT_TRUE(o.Zapisz(o.PokazOpcje()));
    EXPECT_EQ(d.dir.read(d.obs()), QByteArray("12;0;\r\n3;20;\r\n8;10;\r\n"));
    o.Wczytaj();
    ASSERT_EQ(o.MinCzasy.liczba(), 2); // 12 with 0 minutes is skipped
    EXPECT_EQ(o.MinCzasy[0]->IdObszaru, 3);
    EXPECT_EQ(o.MinCzasy[1]->IdObszaru, 8);
}

// The per-area part fails while the record part succeeds, and Zapisz answers false for the call as
// a whole.
TEST(FarmReportOptions, AnUnreadablePerAreaFileIsNotOverwritten)
{
    QoFolder d;
    // mkpath also creates the folders above, so the configuration folder exists and the record can
    // be written.
    ASSERT_TRUE(QDir().mkpath(d.dir.file(d.obs()))); // a folder where the file should be
    FarmReportOptions o;
    d.nazwij(o);
    o.Wczytaj();
    // Tells a list that could not be read from one that is merely empty.
    EXPECT_FALSE(o.MinCzasyWczytane);
    EXPECT_FALSE(o.Zapisz(o.PokazOpcje()));
    EXPECT_TRUE(d.dir.exists(d.rec())); // the record is saved all the same
}

// The file's record stands unless the table holds a set for the report's index. The test walks
// through no set, a full set, a different index, a shortened set and index 0.
TEST(FarmReportOptions, AnAutomaticReportsSetIsDecodedOverTheFilesRecord)
{
    QoFolder d;
    const QString tables = d.dir.path() + QStringLiteral("BazyXML/demo/");
    QDir().mkpath(tables);
    FarmReportOptions o;
    d.nazwij(o);
    // the file's record: the fuel price 6.00, drivers' refuels shown
    R file;
    Qarn_EV_ROgol_Opcje::OpcjeDomyslne(file);
    // 600 differs from the default 540, so the later checks can tell the file's record from plain
    // defaults.
    file.ustawLiczbe(R::KosztPaliwa, 600);
    ASSERT_TRUE(d.dir.write(d.rec(), file.bajty()));

    QStringList trace;
    // The hook holds a reference to trace, which is emptied before each further run whose lines
    // are checked.
    o.SladImportu = [&trace](const QString &t) {
        trace << t;
    };
    TOBXML_OpcjeExpImp table(nullptr, tables);
    // Table and report index. The table's address is kept, so it must stay alive as long as o
    // reads.
    o.AutoRaport = {&table, 3};

    // no set for the report: the file's record stays
    o.Wczytaj();
    EXPECT_EQ(o.Rekord.liczba(R::KosztPaliwa), 600);
    // The last line follows the switch R::DlaKierowcyBrakTank: false from the file here, true from
    // the set further down.
    EXPECT_EQ(trace, QStringList({"   ImportOpcji dla IDX:3", "         ImportOpcji dla IDX:3",
                                  "      !!!Brak rekordu opcji!!!", "    BrakTank.false"}));

    // a set written by hand: 112 bytes as 64 hex digits in S_001..S_003 and 32 in S_004
    R set = file;
    // Four different bytes, so a swapped byte order would show. As money this is 16909060
    // hundredths, shown as 169090.60.
    set.ustawLiczbe(R::KosztPaliwa, 0x01020304);
    set.ustawPrzelacznik(R::DlaKierowcyBrakTank, true);
    set.ustawLiczbe(R::ZrodloLKM, 1);
    const QString hex = QString::fromLatin1(set.bajty().toHex().toUpper());
    TRekBXML_OpcjeExpImp *z = table.ZnajdzLubDodaj(QStringLiteral("EVROgolOpcje"), 3);
    ASSERT_NE(z, nullptr);
    // S_001 is S[1], hence the + 1. For i = 3, mid(192, 64) meets the end of the 224 digits and
    // yields the last 32.
    for (int i = 0; i < 4; ++i)
        z->S[size_t(i + 1)] = hex.mid(i * 64, 64);
    trace.clear();
    o.Wczytaj();
    EXPECT_EQ(o.Rekord, set);
    EXPECT_EQ(o.PokazOpcje().tekst(QStringLiteral("eKosztPaliwa")),
              QString::number(0x01020304 / 100) + QStringLiteral(".")
                      + QString::number(0x01020304 % 100).rightJustified(2, '0'));
    EXPECT_EQ(trace, QStringList({"   ImportOpcji dla IDX:3", "         ImportOpcji dla IDX:3",
                                  "      ImpOK", "    BrakTank.true"}));

    // another report's index finds nothing; emptied texts decode as zeros
    o.AutoRaport = {&table, 4};
    o.Wczytaj();
    // Back to the file's 600: the set decoded in the run before leaves nothing behind in the
    // record.
    EXPECT_EQ(o.Rekord.liczba(R::KosztPaliwa), 600);
    o.AutoRaport = {&table, 3};
    // S[1] keeps its 64 digits and so the first 32 bytes. The other 112 - 32 = 80 must come out as
    // zeros, neither from the file nor from the defaults.
    for (size_t i = 2; i < z->S.size(); ++i)
        z->S[i].clear();
    trace.clear();
    o.Wczytaj();
    EXPECT_EQ(o.Rekord.bajty(), set.bajty().left(32) + QByteArray(80, '\0'));
    EXPECT_EQ(trace.value(2), QStringLiteral("      ImpOK"));

    // no automatic report (index 0): no trace at all
    o.AutoRaport = {&table, 0};
    trace.clear();
    o.Wczytaj();
    EXPECT_TRUE(trace.isEmpty());
}

TEST(FarmReportOptions, TemplatesKeepTheKeysInOrderAndSetEveryControl)
{
    QoFolder d;
    FarmReportOptions o;
    d.nazwij(o);
    velmo::OptionTemplates t;
    // Adds the template and makes it the current one, Biezacy, which the calls below write to and
    // read from.
    t.ZnajdzLubDodajSzablon(IdOpcji::RaportRolniczy, QStringLiteral("Żniwa"));
    ASSERT_NE(t.Biezacy, nullptr);
    const OptionForm flipped = qoFlippedForm();
    OptionForm full = flipped;
    // The buttons not chosen are entered as false, so that the groups are complete in this form.
    full.przelaczniki.insert(QStringLiteral("rbLKM1"), false);
    full.przelaczniki.insert(QStringLiteral("rbLKM2"), false);
    full.przelaczniki.insert(QStringLiteral("cbWejWirtualne"), false);
    full.przelaczniki.insert(QStringLiteral("rbOdplatnoscPozostale"), false);
    o.ZapiszDoSzablonu(full, t);

    const QStringList keys = t.Biezacy->Klucze;
    // 66 = 50 switches + 10 numbers + 3 source buttons + 2 input kinds + rbOdplatnoscPraca.
    ASSERT_EQ(keys.size(), 66);
    // A key is not always the control's name: cbIdent is stored under cbident, and cbWejWirtualne
    // under cbWejWirt. Saved templates depend on these spellings.
    EXPECT_EQ(keys.mid(0, 4), QStringList({"cbJazda", "cbObszar", "cbident", "cbOkres"}));
    // The keys have an order of their own: cbLiniaIn1 is at index 16 here but at byte 10 in the
    // record.
    EXPECT_EQ(keys.at(16), QStringLiteral("cbLiniaIn1"));
    EXPECT_EQ(keys.mid(37, 8), QStringList({"rbLKM1", "rbLKM2", "rbLKM3", "cbWejWirt",
                                            "cbWejStandard", "cbNiezdefiniowaneWejscia",
                                            "cbUwzgledniajZeroweDystanse", "cbMinTObs1"}));
    EXPECT_EQ(keys.last(), QStringLiteral("cbBrakiLKMBrakWysw"));
    // Its state follows from rbOdplatnoscPraca, so it is left out and has to be worked out again
    // on loading.
    EXPECT_FALSE(keys.contains(QStringLiteral("rbOdplatnoscPozostale")));
    // A template keeps the text as typed; it becomes 612 when the template is loaded into the
    // record below.
    EXPECT_EQ(t.PobierzTekst(QStringLiteral("eKosztPaliwa")), QStringLiteral("6,125"));

    ASSERT_TRUE(o.WczytajZSzablonu(t));
    const OptionForm shown = o.PokazOpcje();
    for (const QoSwitch &s : qoSwitches())
        EXPECT_EQ(shown.przelacznik(QString::fromLatin1(s.control)), !s.byDefault) << s.control;
    for (const QoNumber &n : qoNumbers())
        EXPECT_EQ(o.Rekord.liczba(n.offset), n.stored) << n.control;
    EXPECT_TRUE(shown.przelacznik(QStringLiteral("rbLKM3")));
    EXPECT_TRUE(shown.przelacznik(QStringLiteral("cbWejStandardowe")));
    EXPECT_TRUE(shown.przelacznik(QStringLiteral("rbOdplatnoscPraca")));
    EXPECT_FALSE(shown.przelacznik(QStringLiteral("rbOdplatnoscPozostale")));
}

TEST(FarmColumnChoice, FirstStartHidesTheDefaultColumnsLaterStartsKeepTheUsersChoice)
{
    TempProgramFolder dir;
    const QString cfg = dir.path() + QStringLiteral("raporty/Ekspl_Rolnictwo/cfg/");
    ASSERT_TRUE(QDir().mkpath(cfg));
    // The position in this list is the column's index: Czas is 0, Dystans 4, Skoki licznika paliwa
    // 6.
    const QStringList names = {"Czas",
                               "Czas jazdy",
                               "Czas w kraju",
                               "Czas za granicą",
                               "Dystans",
                               "Ilość przekroczenia prędkości",
                               "Skoki licznika paliwa"};
    // Given by name and out of order, these are columns 2, 3, 6 and 5, which leaves 0, 1 and 4 for
    // the file.
    const QStringList hidden = {"Czas w kraju", "Czas za granicą", "Skoki licznika paliwa",
                                "Ilość przekroczenia prędkości"};
    // Stands for one program start over the same folder. The columns have to be added before
    // ZapamietajNazwy keeps their names, and the folder and file name set before Wczytaj.
    auto start = [&] {
        velmo::ColumnChoice c;
        c.Folder = cfg;
        c.NazwaPliku = QStringLiteral("WyswKol_PodsOg_RapRolnictwo.cfg");
        for (const QString &n : names)
            c.DodajKolumne(n);
        c.ZapamietajNazwy();
        EXPECT_TRUE(c.Wczytaj());
        // Answers true on both starts, so the result does not tell whether columns were hidden; on
        // the second start the user's saved choice stands.
        EXPECT_TRUE(c.DomyslnieUkryte(hidden));
        return c;
    };
    velmo::ColumnChoice first = start();
    const QString file = cfg + QStringLiteral("WyswKol_PodsOg_RapRolnictwo.cfg");
    EXPECT_EQ(
            dir.read(QStringLiteral("raporty/Ekspl_Rolnictwo/cfg/WyswKol_PodsOg_RapRolnictwo.cfg")),
            QByteArray("0\r\n1\r\n4\r\n"));
    EXPECT_FALSE(first.CzyWidocznaNazwa(QStringLiteral("Czas w kraju")));
    EXPECT_TRUE(first.CzyWidocznaNazwa(QStringLiteral("Dystans")));
    // A name that was not kept answers as hidden.
    EXPECT_FALSE(first.CzyWidocznaNazwa(QStringLiteral("Nie ma takiej")));
    EXPECT_FALSE(dir.exists(QStringLiteral("WyswKol_PodsOg_RapRolnictwo.cfg"))); // not beside

    // the user shows "Czas w kraju" and hides "Dystans"; the next start keeps that
    first.Ustaw(2, true);
    first.Ustaw(4, false);
    ASSERT_TRUE(first.Zapisz());
    velmo::ColumnChoice later = start();
    EXPECT_TRUE(later.CzyWidocznaNazwa(QStringLiteral("Czas w kraju")));
    EXPECT_FALSE(later.CzyWidocznaNazwa(QStringLiteral("Dystans")));
    EXPECT_FALSE(later.CzyWidocznaNazwa(QStringLiteral("Czas za granicą")));

    // the names are those kept: a renamed column is no longer found by its new name
    later.Wyczysc();
    // Becomes column 0 of the emptied list and is visible at once. The kept names still lead from
    // "Czas" to index 0, so the old name finds the new column.
    later.DodajKolumne(QStringLiteral("Czas pracy"));
    EXPECT_TRUE(later.CzyWidoczna(0));
    EXPECT_FALSE(later.CzyWidocznaNazwa(QStringLiteral("Czas pracy")));
    EXPECT_TRUE(later.CzyWidocznaNazwa(QStringLiteral("Czas")));
    Q_UNUSED(file);
}

TEST(FarmColumnChoice, ReadAndWriteErrorsAreAnsweredAndRemembersStates)
{
    TempProgramFolder dir;
    velmo::ColumnChoice c;
    c.Folder = dir.path();
    c.NazwaPliku = QStringLiteral("kolumny");
    c.DodajKolumne(QStringLiteral("A"));
    // The second argument marks B as a column that Nic leaves visible.
    c.DodajKolumne(QStringLiteral("B"), true);
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("kolumny")))); // a folder in the way
    QString blad;
    EXPECT_FALSE(c.Wczytaj(&blad));
    EXPECT_FALSE(blad.isEmpty());
    EXPECT_TRUE(c.CzyWidoczna(0));
    // Emptied so that the text checked next can come only from Zapisz.
    blad.clear();
    EXPECT_FALSE(c.Zapisz(&blad));
    EXPECT_FALSE(blad.isEmpty());
    EXPECT_TRUE(c.DomyslnieUkryte({QStringLiteral("A")})); // the "file" exists: nothing to do
    EXPECT_TRUE(c.CzyWidoczna(0));

    c.ZapamietajStany();
    c.Nic();
    EXPECT_FALSE(c.CzyWidoczna(0));
    EXPECT_TRUE(c.CzyWidoczna(1));
    c.PrzywrocStany();
    EXPECT_TRUE(c.CzyWidoczna(0));
}

// PrzygotowaneObszary must read the shared table on each call; a list kept from the first one
// would miss areas added later.
TEST(FarmReportOptions, UstalListsTheAreasOfTheSharedTableAfreshForEachUse)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    auto areas = std::make_shared<TOBXML_Obszary>();
    for (const auto &[id, name] : {std::pair{7, "Pole przy lesie"}, std::pair{3, "Baza"}}) {
        auto r = std::make_unique<TRekObszary>();
        r->ID = id;
        r->NZ = QString::fromUtf8(name);
        areas->Dodaj(std::move(r));
    }
    areas->Sortuj();
    // The function finds the table through this global pointer; the reset at the end keeps these
    // areas out of later tests.
    glowny::TabelaObszarow = areas;
    std::vector<velmo::AreaName> got = Qarn_EV_ROgol_Opcje::PrzygotowaneObszary();
    ASSERT_EQ(got.size(), 2u);
    // Compared as sets, so the order of the returned areas is left open.
    EXPECT_EQ(std::set<std::int32_t>({got[0].id, got[1].id}), std::set<std::int32_t>({3, 7}));

    // an area added since is listed by the next "Ustal"
    auto r = std::make_unique<TRekObszary>();
    r->ID = 9;
    r->NZ = QStringLiteral("Łąka");
    areas->Dodaj(std::move(r));
    EXPECT_EQ(Qarn_EV_ROgol_Opcje::PrzygotowaneObszary().size(), 3u);
    glowny::TabelaObszarow.reset();
}
