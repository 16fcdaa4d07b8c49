// The operation report's option record and files, its row colours, the per-area minimum stays
// and the column choice.
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/operation/EV_ROgol_OpcjeKol.h"
#include "reporting/operation/EV_ROgol_Opcje_MinTObs.h"
#include "reporting/output/ColumnChoice.h"
#include "shell/SzablonyOpcji.h"
#include "support/TestSupport.h"
#include "tables/BXML_Obszary.h"

#include <gtest/gtest.h>

#include <QtEndian>

using velmo::OperationReportOptions;
using velmo::test::TempProgramFolder;
using R = TRekOpcjeROgol;

namespace {

// Reads four bytes at a byte offset, low byte first. Nothing here checks the bounds, so a caller
// asserts the file's size before using it.
std::int32_t le32(const QByteArray &b, int offset)
{
    return qFromLittleEndian<std::int32_t>(b.constData() + offset);
}

} // namespace

TEST(OperationReportOptions, WithoutAFileTheDialogShowsTheDefaults)
{
    // The folder comes before the options object because constructing the options already reads
    // the files; the short-file test sees loaded values without calling Wczytaj.
    TempProgramFolder dir;
    OperationReportOptions o;
    const TFormularzOpcjiROgol f = EV_ROgol_Opcje::PokazOpcje(o.Rekord);
    EXPECT_EQ(f.tekst(QStringLiteral("eNiedopOkrMaxRozb")), QStringLiteral("10"));
    EXPECT_EQ(f.tekst(QStringLiteral("eKosztPaliwa")), QStringLiteral("5.40"));
    EXPECT_EQ(f.tekst(QStringLiteral("eOdplatnosc")), QStringLiteral("0.84"));
    EXPECT_EQ(f.tekst(QStringLiteral("eJazdaProg2")), QStringLiteral("240"));
    EXPECT_TRUE(f.przelacznik(QStringLiteral("rbOdplatnoscPozostale")));
    EXPECT_FALSE(f.przelacznik(QStringLiteral("rbOdplatnoscPraca")));
    EXPECT_TRUE(f.przelacznik(QStringLiteral("rbLKM2")));
    EXPECT_TRUE(f.przelacznik(QStringLiteral("cbJazda")));
    EXPECT_FALSE(f.przelacznik(QStringLiteral("cbKrajZagr")));
    EXPECT_TRUE(f.przelacznik(QStringLiteral("cbNieUwzgledniajKorLKM")));
    EXPECT_FALSE(f.przelacznik(QStringLiteral("cbNieUwzgledniajSkokowLPal")));
    EXPECT_EQ(o.ZrodloLicznika(), 2);
    EXPECT_TRUE(o.MinCzasy.pusta());
}

// Switches take one byte and numbers four. The gaps at 53-55, 73-75, 97-99 and 106-107 each run up
// to the next multiple of four and must be written as zeros.
TEST(OperationReportOptions, TheRecordIs108BytesAtTheGivenOffsets)
{
    TempProgramFolder dir;
    OperationReportOptions o;
    TFormularzOpcjiROgol f = EV_ROgol_Opcje::PokazOpcje(o.Rekord);
    f.przelaczniki[QStringLiteral("cbLiniaIn12")] = false;
    f.przelaczniki[QStringLiteral("cbNieUwzgledniajSkokowLPal")] = true;
    // The form is plain keyed data, so switching rbLKM3 on does not switch rbLKM2 off; both are
    // set by hand to leave one source chosen.
    f.przelaczniki[QStringLiteral("rbLKM2")] = false;
    f.przelaczniki[QStringLiteral("rbLKM3")] = true;
    f.przelaczniki[QStringLiteral("rbOdplatnoscPraca")] = true;
    f.teksty[QStringLiteral("eJazdaMinV")] = QStringLiteral("7");
    // A decimal comma is accepted on input. The amount is stored in hundredths, 615 at offset 64,
    // and is shown again with a point as "6.15".
    f.teksty[QStringLiteral("eKosztPaliwa")] = QStringLiteral("6,15");
    // Zapisz writes the form to disk but leaves o.Rekord alone, which is why Wczytaj has to follow
    // before the new values can be seen.
    ASSERT_TRUE(o.Zapisz(f));
    const QByteArray b = dir.read(QStringLiteral("evrogol.bic"));
    // An assertion rather than an expectation: the fixed offsets read below would run past the end
    // of a shorter file.
    ASSERT_EQ(b.size(), 108);
    EXPECT_EQ(b.at(0), 1);     // cbJazda
    EXPECT_EQ(b.at(9), 0);     // cbKrajZagr
    EXPECT_EQ(b.at(21), 0);    // input 12
    EXPECT_EQ(le32(b, 40), 3); // tachograph
    EXPECT_EQ(le32(b, 44), 7);
    EXPECT_EQ(b.at(49), 1); // passes through as set
    EXPECT_EQ(b.at(50), 0);
    EXPECT_EQ(le32(b, 56), 48);
    EXPECT_EQ(le32(b, 64), 615);
    EXPECT_EQ(le32(b, 80), 120);
    EXPECT_EQ(le32(b, 100), 84);
    EXPECT_EQ(b.at(104), 1);
    for (int reserved : {53, 54, 55, 73, 74, 75, 97, 98, 99, 106, 107})
        EXPECT_EQ(b.at(reserved), 0) << reserved;

    // the instance keeps what it had until it loads again
    EXPECT_EQ(o.ZrodloLicznika(), 2);
    o.Wczytaj();
    EXPECT_EQ(o.ZrodloLicznika(), 3);
    EXPECT_TRUE(o.Rekord.przelacznik(R::NieUwzgledniajSkokowLPal));
    EXPECT_FALSE(o.Rekord.liniaWejscia(12));
    EXPECT_EQ(EV_ROgol_Opcje::PokazOpcje(o.Rekord).tekst(QStringLiteral("eKosztPaliwa")),
              QStringLiteral("6.15"));
}

TEST(OperationReportOptions, AShortFileGivesTheDefaultsAndALongerOneItsFirstRecord)
{
    TempProgramFolder dir;
    TRekOpcjeROgol custom;
    EV_ROgol_Opcje::OpcjeDomyslne(custom);
    // One field is moved away from its default of 120, so a result of 77 or 120 tells whether the
    // file or the defaults were used.
    custom.ustawLiczbe(R::JazdaProg1, 77);
    // One byte short of a record: no part of the file is taken, so JazdaProg1 reads 120 although
    // its own bytes are present.
    dir.write(QStringLiteral("evrogol.bic"), custom.bajty().left(107));
    OperationReportOptions a;
    EXPECT_EQ(a.Rekord.liczba(R::JazdaProg1), 120);
    // 108 + 20 = 128 bytes. The first 108 are the record, and the comparison of whole records
    // below shows that the tail does not leak into it.
    dir.write(QStringLiteral("evrogol.bic"), custom.bajty() + QByteArray(20, '\x7F'));
    OperationReportOptions b;
    EXPECT_EQ(b.Rekord.liczba(R::JazdaProg1), 77);
    EXPECT_EQ(b.Rekord, custom);
}

TEST(OperationReportOptions, SourceAndEditTextsFallBackAsTheDialogDoes)
{
    TRekOpcjeROgol r;
    EV_ROgol_Opcje::OpcjeDomyslne(r);
    // Values below and above the sources 1 to 3. The raw number stays in the record;
    // zrodloLicznika and the form both turn it into 2, and a trip through the form then stores
    // that 2.
    for (int stored : {0, 4, -7}) {
        r.ustawLiczbe(R::ZrodloLKM, stored);
        EXPECT_EQ(r.zrodloLicznika(), 2);
        const TFormularzOpcjiROgol f = EV_ROgol_Opcje::PokazOpcje(r);
        EXPECT_TRUE(f.przelacznik(QStringLiteral("rbLKM2")));
        EXPECT_EQ(EV_ROgol_Opcje::RekordZFormularza(f).liczba(R::ZrodloLKM), 2);
    }
    const struct
    {
        const char *text;
        // Halves round to the even neighbour: 0.125 is 12.5 hundredths and gives 12, 0.375 is 37.5
        // and gives 38. An empty text means 0 here, not the default price of 540.
        std::int32_t hundredths;
    } money[] = {{"5,40", 540}, {"5.40", 540}, {"0.125", 12}, {"0.375", 38}, {"", 0}, {"12", 1200}};
    TFormularzOpcjiROgol f = EV_ROgol_Opcje::PokazOpcje(r);
    for (const auto &m : money) {
        f.teksty[QStringLiteral("eKosztPaliwa")] = QString::fromLatin1(m.text);
        EXPECT_EQ(EV_ROgol_Opcje::RekordZFormularza(f).liczba(R::KosztPaliwa), m.hundredths)
                << m.text;
    }
    const struct
    {
        const char *field;
        const char *text;
        // A text without digits falls back to a value belonging to its field: 120, 240, 48 or 0.
        // In "1.5" the point is dropped and the digits are joined, giving 15 rather than 1.
        std::int32_t value;
    } ints[] = {{"eJazdaProg1", "abc", 120},     {"eJazdaProg2", "", 240},
                {"eJazdaProgT1", "1.5", 15},     {"eJazdaProgT2", "45", 45},
                {"eNiedopOkrMinOkr", "x", 48},   {"eJazdaMinV", "q", 0},
                {"eMinCzasOpuszczenia", " 3", 3}};
    for (const auto &i : ints) {
        // A fresh copy for each case, so that one bad text cannot affect the next field's result.
        TFormularzOpcjiROgol g = f;
        g.teksty[QString::fromLatin1(i.field)] = QString::fromLatin1(i.text);
        TRekOpcjeROgol out = EV_ROgol_Opcje::RekordZFormularza(g);
        const PoleOpcjiROgol *p = nullptr;
        // The expected value is checked at the offset the field table gives for the control. The
        // pointer is used after the loop, so the table must outlive it; a misspelt control name
        // leaves it null and stops the test below.
        for (const PoleOpcjiROgol &q : PolaOpcjiROgol())
            if (QLatin1String(q.kontrolka) == QLatin1String(i.field))
                p = &q;
        ASSERT_TRUE(p);
        EXPECT_EQ(out.liczba(p->offset), i.value) << i.field;
    }
}

TEST(OperationReportOptions, TemplatesCarryEveryOptionButTheMinimumStays)
{
    TempProgramFolder dir;
    OperationReportOptions o;
    TFormularzOpcjiROgol f = EV_ROgol_Opcje::PokazOpcje(o.Rekord);
    f.przelaczniki[QStringLiteral("cbTemp1a")] = false;
    f.przelaczniki[QStringLiteral("cbIdent")] = false;
    f.przelaczniki[QStringLiteral("rbLKM2")] = false;
    f.przelaczniki[QStringLiteral("rbLKM1")] = true;
    f.teksty[QStringLiteral("eJazdaProgT2")] = QStringLiteral("33");
    // Area 7 with 30 minutes goes to disk together with the options. It is replaced by area 9
    // further down, so the last check can tell a restored list from an untouched one.
    o.MinCzasy.utworz(TRekMinCzasObszaru{7, 30, QString()});
    ASSERT_TRUE(o.Zapisz(f));
    o.Wczytaj();

    velmo::OptionTemplates t;
    // This also makes the template current; the calls below write to and read from the current
    // template without naming it.
    t.ZnajdzLubDodajSzablon(IdOpcji::RaportEksploatacji, QStringLiteral("wzór"));
    o.ZapiszDoSzablonu(EV_ROgol_Opcje::PokazOpcje(o.Rekord), t);
    EXPECT_EQ(t.PobierzTekst(QStringLiteral("cbTemp1")), QStringLiteral("bNIE")); // key of cbTemp1a
    EXPECT_EQ(t.PobierzTekst(QStringLiteral("cbident")), QStringLiteral("bNIE"));
    // The keys keep the order in which they were written. With cbBrakiLKMBrakWysw as the last one,
    // nothing about the minimum stays follows the options.
    EXPECT_EQ(t.Biezacy->Klucze.first(), QStringLiteral("cbJazda"));
    EXPECT_EQ(t.Biezacy->Klucze.last(), QStringLiteral("cbBrakiLKMBrakWysw"));
    const TRekOpcjeROgol saved = o.Rekord;

    // other values on disk, then the template read back: both files written again
    TFormularzOpcjiROgol other = EV_ROgol_Opcje::PokazOpcje(o.Rekord);
    // Values that differ from the template's are saved and loaded first, so the equality with the
    // saved record can only come from reading the template.
    other.przelaczniki[QStringLiteral("cbTemp1a")] = true;
    other.teksty[QStringLiteral("eJazdaProgT2")] = QStringLiteral("5");
    o.MinCzasy.oproznij();
    o.MinCzasy.utworz(TRekMinCzasObszaru{9, 45, QString()});
    ASSERT_TRUE(o.Zapisz(other));
    o.Wczytaj();
    // Unlike Zapisz, this updates o.Rekord itself: the comparison follows with no Wczytaj between.
    ASSERT_TRUE(o.WczytajZSzablonu(t));
    EXPECT_EQ(o.Rekord, saved);
    ASSERT_EQ(o.MinCzasy.liczba(), 1);
    EXPECT_EQ(o.MinCzasy[0]->IdObszaru, 9); // the minimum stays stay as they were
}

TEST(OperationReportOptions, MinimumStayLinesNeedTwoNonZeroFields)
{
    TempProgramFolder dir;
    // Three lines survive: 1234 with 15, 12 with -1 and 5 with 10. A zero or unreadable number in
    // either field drops the line, as does the missing second semicolon after 77;8. A negative
    // time counts as non-zero, and a leading space is accepted.
    dir.write(QStringLiteral("evrogol_obst.bic"),
              "1234;15;\r\n12;0;\r\n0;15;;\r\n12;-1;\r\n77;8\r\nx;5;\r\n99;y;\r\n 5;10;\r\n");
    OperationReportOptions o;
    ASSERT_EQ(o.MinCzasy.liczba(), 3);
    EXPECT_EQ(Robocze::IndeksSzukaj(o.MinCzasy.indeks(), 12)->Minuty, -1);
    EXPECT_EQ(Robocze::IndeksSzukaj(o.MinCzasy.indeks(), 1234)->Minuty, 15);
    EXPECT_EQ(Robocze::IndeksSzukaj(o.MinCzasy.indeks(), 5)->Minuty, 10);
    // Writing does not filter as reading does: an entry with 0 minutes goes out as "3;0;", a line
    // the reader would drop. The lines are ordered by area number, not by insertion.
    o.MinCzasy.utworz(TRekMinCzasObszaru{3, 0, QString()});
    ASSERT_TRUE(EV_ROgol_Opcje::ZapiszMinCzasy(o.MinCzasy));
    EXPECT_EQ(dir.read(QStringLiteral("evrogol_obst.bic")),
              QByteArray("3;0;\r\n5;10;\r\n12;-1;\r\n1234;15;\r\n"));
}

TEST(OperationReportOptions, TwoInstancesKeepSeparateCopies)
{
    TempProgramFolder dir;
    OperationReportOptions a, b;
    TFormularzOpcjiROgol f = EV_ROgol_Opcje::PokazOpcje(a.Rekord);
    f.przelaczniki[QStringLiteral("cbJazda")] = false;
    ASSERT_TRUE(a.Zapisz(f));
    a.Wczytaj();
    EXPECT_FALSE(a.Rekord.przelacznik(R::Jazda));
    // The file has changed by now, but b still holds what it read when it was constructed.
    EXPECT_TRUE(b.Rekord.przelacznik(R::Jazda));
    b.Wczytaj();
    EXPECT_FALSE(b.Rekord.przelacznik(R::Jazda));
}

TEST(MinimumStays, TheListIsSortedByNameAndMergesBackAsTheEditorDoes)
{
    TRekListaIndeks<TRekMinCzasObszaru> options;
    options.utworz(TRekMinCzasObszaru{2, 90, QString()});
    options.utworz(TRekMinCzasObszaru{3, 20, QString()});
    options.utworz(TRekMinCzasObszaru{8, 5, QString()}); // no such area any more
    // The index is built before the list is filled, as the entries are found by area number.
    options.buduj();
    velmo::MinStayList list;
    list.Wypelnij({{1, QStringLiteral("Zakład")},
                   {2, QStringLiteral("Baza")},
                   {3, QStringLiteral("Łąka")},
                   {4, QStringLiteral("Apteka")},
                   {5, QString(50, u'x')}},
                  options);
    // One row for each area passed in. The entry for area 8 has no row, yet it must survive the
    // merge below.
    ASSERT_EQ(list.Liczba(), 5);
    EXPECT_EQ(list.Pozycja(0).Nazwa, QStringLiteral("Apteka"));
    EXPECT_EQ(list.Pozycja(1).Nazwa, QStringLiteral("Baza"));
    EXPECT_EQ(list.Pozycja(1).Minuty, 90);
    // in bytes "Z" (0x5A) before "x" (0x78) before "Ł" (0xA3)
    EXPECT_EQ(list.Pozycja(2).Nazwa, QStringLiteral("Zakład"));
    // The 50-character name is cut to 40.
    EXPECT_EQ(list.Pozycja(3).Nazwa.size(), 40);
    EXPECT_EQ(list.Pozycja(4).Nazwa, QStringLiteral("Łąka"));
    EXPECT_EQ(list.Pozycja(0).Minuty, 0);

    list.UstawTekst(1, QStringLiteral("0"));      // Baza had an entry: it keeps one with 0
    list.UstawTekst(0, QStringLiteral("1:30"));   // Apteka gets a new one
    list.UstawTekst(3, QStringLiteral("abc"));    // -1: no entry
    // The range runs past the last row, 4, and is cut there, so just Łąka changes.
    list.UstawZakres(4, 9, QStringLiteral("2:")); // Łąka 120
    list.Scal(options);
    // Four entries: areas 2, 3, 4 and 8. Zakład stays at 0 and had no entry, so it gets none,
    // while Baza keeps its entry because it already had one.
    ASSERT_EQ(options.liczba(), 4);
    EXPECT_EQ(Robocze::IndeksSzukaj(options.indeks(), 2)->Minuty, 0);
    EXPECT_EQ(Robocze::IndeksSzukaj(options.indeks(), 4)->Minuty, 90);
    EXPECT_EQ(Robocze::IndeksSzukaj(options.indeks(), 3)->Minuty, 120);
    EXPECT_EQ(Robocze::IndeksSzukaj(options.indeks(), 8)->Minuty, 5);
    EXPECT_FALSE(Robocze::IndeksSzukaj(options.indeks(), 1));
}

TEST(MinimumStays, TimesAreReadAndShownAsHoursAndMinutes)
{
    const struct
    {
        const char *text;
        // Without a separator the number is minutes. After one, at most two digits count, so
        // "1:075" is 60 + 7 = 67. A missing side counts as 0, spaces are ignored, and -1 marks a
        // text with no time in it.
        std::int32_t minutes;
    } cases[] = {{"1:30", 90}, {"1.30", 90},  {"1,30", 90}, {"90", 90},    {":15", 15},
                 {"2:", 120},  {"1:075", 67}, {"abc", -1},  {" 1 : 5", 65}};
    for (const auto &c : cases)
        EXPECT_EQ(velmo::MinStayList::CzytajCzas(QString::fromLatin1(c.text)), c.minutes) << c.text;
    EXPECT_EQ(velmo::MinStayList::TekstCzasu(90), QStringLiteral("1:30"));
    // 0 and -1 both show as the blank mask, so the shown text cannot tell them apart.
    EXPECT_EQ(velmo::MinStayList::TekstCzasu(0), QStringLiteral("   :  "));
    EXPECT_EQ(velmo::MinStayList::TekstCzasu(-1), QStringLiteral("   :  "));
}

TEST(RowColours, DefaultsFileAndShortFiles)
{
    TempProgramFolder dir;
    TRekKoloryROgol t;
    EV_ROgol_OpcjeKol::Wczytaj(t);
    EXPECT_EQ(t.pary[0].tlo, velmo::kolorRGB(252, 251, 176));
    EXPECT_EQ(t.pary[0].napis, 0);
    EXPECT_EQ(t.pary[3].tlo, t.pary[0].tlo);
    EXPECT_EQ(t.pary[29].tlo, velmo::kolorRGB(230, 202, 186));
    EXPECT_EQ(t.kolory(TRekKoloryROgol::MaxRPM).background, velmo::kolorRGB(255, 160, 153));

    t.pary[5] = {velmo::kolorRGB(1, 2, 3), velmo::kolorRGB(200, 100, 50)};
    ASSERT_TRUE(EV_ROgol_OpcjeKol::Zapisz(t));
    const QByteArray b = dir.read(QStringLiteral("evrogolkol.bic"));
    // 30 pairs of two four-byte colours: 30 * 8 = 240.
    ASSERT_EQ(b.size(), 240);
    // Pair 5 starts at 5 * 8 = 40, background first and text colour second. The explicit length is
    // needed because the literal contains zero bytes.
    EXPECT_EQ(b.mid(40, 8), QByteArray("\x01\x02\x03\x00\xC8\x64\x32\x00", 8)); // red lowest
    TRekKoloryROgol u;
    EV_ROgol_OpcjeKol::Wczytaj(u);
    EXPECT_EQ(u, t);

    dir.write(QStringLiteral("evrogolkol.bic"), b.left(239));
    // u still holds the custom colours from the load above, so getting the default back shows that
    // a short file resets the record instead of leaving it as it was.
    EV_ROgol_OpcjeKol::Wczytaj(u);
    EXPECT_EQ(u.pary[5].tlo, velmo::kolorRGB(199, 252, 176)); // ignored entirely
    dir.write(QStringLiteral("evrogolkol.bic"), b + QByteArray(10, '\xFF'));
    EV_ROgol_OpcjeKol::Wczytaj(u);
    EXPECT_EQ(u, t);
}

TEST(ColumnChoice, FileRulesAndTemplates)
{
    TempProgramFolder dir;
    velmo::ColumnChoice c;
    // The file name has to be set before Wczytaj and Zapisz, which take no path.
    c.NazwaPliku = QStringLiteral("WyswKolEVRpOgol.cfg");
    c.DodajKolumne(QStringLiteral("Tryb jazdy"), true);
    c.DodajKolumne(QStringLiteral("Obszar"));
    c.DodajKolumne(QStringLiteral("Paliwo"));
    c.Wczytaj();
    EXPECT_TRUE(c.CzyWidoczna(0) && c.CzyWidoczna(1) && c.CzyWidoczna(2)); // no file
    EXPECT_FALSE(c.CzyWidoczna(3));
    EXPECT_FALSE(c.CzyWidoczna(-1));

    // An empty file is not the same as a missing one: it lists no columns and hides them all,
    // where a missing file shows them all.
    dir.write(QStringLiteral("WyswKolEVRpOgol.cfg"), "");
    c.Wczytaj();
    EXPECT_FALSE(c.CzyWidoczna(0)); // fixed ones too
    EXPECT_FALSE(c.CzyWidoczna(1));

    // Just the 2 counts: 7 and -1 lie outside the three columns and x is no number. Column 0 is
    // hidden although it is fixed, because the file does not list it.
    dir.write(QStringLiteral("WyswKolEVRpOgol.cfg"), "2\r\n7\r\nx\r\n-1\r\n");
    c.Wczytaj();
    EXPECT_EQ(std::vector<bool>({c.CzyWidoczna(0), c.CzyWidoczna(1), c.CzyWidoczna(2)}),
              std::vector<bool>({false, false, true}));
    // Everything is switched on first, so that Nic has something to clear.
    c.Wszystko();
    c.Nic();
    EXPECT_TRUE(c.CzyWidoczna(0)); // "Nic" leaves the fixed column
    EXPECT_FALSE(c.CzyWidoczna(2));
    c.Ustaw(2, true);
    ASSERT_TRUE(c.Zapisz());
    EXPECT_EQ(dir.read(QStringLiteral("WyswKolEVRpOgol.cfg")), QByteArray("0\r\n2\r\n"));

    velmo::OptionTemplates t;
    t.ZnajdzLubDodajSzablon(IdOpcji::RaportEksploatacji, QStringLiteral("t"));
    c.ZapiszDoSzablonu(t);
    EXPECT_EQ(t.PobierzTekst(QStringLiteral("Obszar")), QStringLiteral("bNIE"));
    // With the values cleared and only "Obszar" set, the fixed column has no value in the template
    // and comes back hidden. Loading the template also rewrites the file, as the last check shows.
    t.WyczyscWartosci();
    t.UstawLogiczna(QStringLiteral("Obszar"), true);
    ASSERT_TRUE(c.WczytajZSzablonu(t));
    EXPECT_EQ(std::vector<bool>({c.CzyWidoczna(0), c.CzyWidoczna(1), c.CzyWidoczna(2)}),
              std::vector<bool>({false, true, false}));
    EXPECT_EQ(dir.read(QStringLiteral("WyswKolEVRpOgol.cfg")), QByteArray("1\r\n"));
}

TEST(MinimumStays, TheAreasComeFromTheLocalAreaTable)
{
    TempProgramFolder dir;
    // With an empty source loadAreas reads the local table; this also clears any source set
    // earlier in the same process.
    velmo::setAreaSource({});
    EXPECT_TRUE(velmo::loadAreas().empty()); // no table: no areas, an empty list
    TOBXML_Obszary table;
    auto a = std::make_unique<TRekObszary>();
    a->ID = 41;
    a->NZ = QStringLiteral("Magazyn");
    table.Dodaj(std::move(a));
    // The table must be on disk before loadAreas is called again. The second call finds the new
    // area, so the earlier empty result was not kept.
    ASSERT_TRUE(table.Zapisz());
    const std::vector<velmo::AreaName> areas = velmo::loadAreas();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].id, 41);
    EXPECT_EQ(areas[0].name, QStringLiteral("Magazyn"));
}
