// The area import from a CSV file without its window: cutting fields, the start line, the
// coordinate type with either decimal mark, what a line fills in its area, unpositioned lines,
// repeated names, the refusals, emptying the working copy and the option templates. The address
// type against the map server's gazetteer is in the end-to-end tests.
#include "core/Cp1250.h"
#include "core/RoboczeGeometria.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/editors/ObszaryImportCSV.h"
#include "shell/SzablonyOpcji.h"
#include "support/TestSupport.h"
#include "tables/TabeleWspolne.h"
#include "tables/TablesTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace velmo;
using namespace ObszaryImportCSV;

namespace {

// Answers the template chooser with a fixed name for as long as the object lives. The chooser is
// static, so the destructor clears it, also when a failed ASSERT leaves the block early. The name
// is captured by value because the constructor's parameter is gone by the time of the call.
struct ScriptedChoice
{
    explicit ScriptedChoice(std::optional<QString> name)
    {
        OptionTemplates::setChooser([name](OptionTemplates &, std::int32_t, int) { return name; });
    }
    ~ScriptedChoice() { OptionTemplates::setChooser({}); }
};

// Gives the cases a table folder and a scripted ui. An import works on the logic's own copy of the
// areas, so results are checked through a fresh table read from disk, and messages and progress
// through the calls ui_ has recorded.
class CsvImport : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui_);
    }
    void TearDown() override
    {
        setUi(nullptr);
        // An import fills this global table, and its areas would otherwise still be there in the
        // next case.
        glowny::TabelaObszarow.reset();
    }
    // Writes the file in the program's code page, lines ended by CR LF.
    QString plik(const QStringList &linie, const char *nazwa = "import.csv")
    {
        // The name is appended directly, so the folder's path has to end with a separator.
        const QString p = dir.path() + QString::fromLatin1(nazwa);
        // There is no explicit close: the destructor of QFile flushes and closes the file on
        // return, before the caller opens it.
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString &l : linie)
            f.write(toCp1250(l) + "\r\n");
        return p;
    }
    // Reads the file into a new object, independent of any logic, so it shows what was saved and
    // not what is merely in memory.
    std::unique_ptr<TOBXML_Obszary> naDysku() const
    {
        auto t = std::make_unique<TOBXML_Obszary>();
        t->WczytajZProstokatami();
        return t;
    }
    // A logic over the table file with the coordinate type and columns name;lat;lon.
    std::unique_ptr<TObszaryImportCSVLogika> gps(const QString &sciezka)
    {
        // Nazwa, Dx and Dy keep their defaults, which the cases show to be the first column and
        // 200 m to each side.
        auto l = std::make_unique<TObszaryImportCSVLogika>();
        l->U.Plik = sciezka;
        l->U.Adres = false;
        l->U.GPS = true;
        l->U.Lat = QStringLiteral("2");
        l->U.Lon = QStringLiteral("3");
        // An empty column text counts as column 0, which means no column, so no address part is
        // read.
        l->U.Kod = l->U.Miasto = l->U.Ulica = l->U.NrDomu = QString();
        return l;
    }
    // Writes through its own table straight to the file, so it has to run before the logic is
    // built, because the logic loads its copy then. A failed ASSERT leaves just this helper, not
    // the calling case.
    void dodajIstniejacy(std::int32_t id, const QString &nazwa)
    {
        TOBXML_Obszary t;
        t.WczytajZProstokatami();
        auto r = std::make_unique<TRekObszary>();
        r->ID = id;
        r->NZ = nazwa;
        t.Dodaj(std::move(r));
        ASSERT_TRUE(t.ZapiszZUnikalnymiNazwami());
    }

    ScriptedUiServices ui_;
};

} // namespace

TEST(CsvFields, EverySeparatorSplitsAndQuotesAreRemovedWhereverTheyStand)
{
    struct Przypadek
    {
        const char *linia;
        int n;
        const char *dzielnik, *cudzyslow;
        int limit;
        const char *wynik;
    };
    // Columns count from 1. The line is split first, then quotes are removed, and the cut to the
    // limit comes last. In the last row the quotes of "abcde"fg go first, leaving abcdefg, which
    // is cut to abcde; cutting first would have kept just abcd.
    const Przypadek przypadki[] = {
            {"a;b;c", 1, ";", "\"", 40, "a"},
            {"a;b;c", 3, ";", "\"", 40, "c"},
            {"a;b;c", 4, ";", "\"", 40, ""},      // beyond the last field
            {"a;b;", 3, ";", "\"", 40, ""},       // after a separator that ends the line
            {"a;b;c", 0, ";", "\"", 40, ""},      // no column
            {"\"x;y\";z", 1, ";", "\"", 40, "x"}, // a quoted separator still splits
            {"\"x;y\";z", 2, ";", "\"", 40, "y"},
            {"\"Ab\"c\"\";d", 1, ";", "\"", 40, "Abc"}, // quotes inside are removed too
            {"\"Ab\";d", 1, ";", "", 40, "\"Ab\""},     // an empty quote setting keeps them
            {"'k'|l|m", 1, "|x", "'", 40, "k"},          // the first character of each setting
            {"a,b;c", 1, "", "\"", 40, "a,b"},           // an empty separator setting is ";"
            {"abcdefgh;2", 1, ";", "\"", 5, "abcde"},    // cut to the limit after the quotes
            {"\"abcde\"fg", 1, ";", "\"", 5, "abcde"},
    };
    for (const Przypadek &c : przypadki) {
        const QString linia = QString::fromUtf8(c.linia);
        // ZnakUstawienia() turns a setting into one character: "|x" becomes "|", an empty
        // separator setting becomes ";" and an empty quote setting removes nothing.
        EXPECT_EQ(PoleCSV(linia, c.n, ZnakUstawienia(QString::fromUtf8(c.dzielnik)), c.limit,
                          ZnakUstawienia(QString::fromUtf8(c.cudzyslow))),
                  QString::fromUtf8(c.wynik))
                << c.linia << " / " << c.n;
    }
    EXPECT_EQ(BezZnaku(QStringLiteral("a\"b\"c"), u'"'), QStringLiteral("abc"));
    // An empty, non-numeric or negative column text gives 0, for which PoleCSV() returns an empty
    // field.
    for (const char *t : {"", "x", "-3", "0"})
        EXPECT_EQ(NumerKolumny(QString::fromLatin1(t)), 0) << t;
    EXPECT_EQ(NumerKolumny(QStringLiteral(" 7")), 7);
}

// One file covers the outcomes of a line. Of six lines, three are positioned, two become
// unpositioned areas and the nameless one is counted but creates nothing.
TEST_F(CsvImport, CoordinateLinesBecomeAreasOf400MetresAndTheRestIsMarked)
{
    // The highest id in the table is 41, so the new areas are numbered from 42.
    dodajIstniejacy(41, QStringLiteral("Stary"));
    const QString p = plik({
            QStringLiteral("nazwa;szer;dl;kontakt;opis;kat"),
            QStringLiteral("Żabki Łódź;51,759445;19,457216;Pan Ździsław;") + QString(300, u'o')
                    + QStringLiteral(";Sklep"),
            QStringLiteral("Kraków rynek;50.061389;19.938333;;krótko;Sklep"),
            QStringLiteral("Bez pozycji;0;19.9;;;"),
            QStringLiteral(";50.1;19.1;;;"), // counted, no area
            QStringLiteral("Żabki Łódź;51.7;19.4;;;"),
            QString(40, u'N') + QStringLiteral(";;;;;"),
    });
    auto l = gps(p);
    // Skips the heading line, which would otherwise be imported as an area without a position.
    l->U.WierszPocz = QStringLiteral("2");
    l->U.Opis1 = QStringLiteral("4");
    l->U.Opis2 = QStringLiteral("5");
    l->U.Kat[0] = QStringLiteral("6");
    // With the constant switched on, the second category comes from KatTekst[1] for the whole file
    // and not from a column.
    l->U.KatStala[1] = true;
    l->U.KatTekst[1] = QStringLiteral("Importowane ręcznie");
    l->U.Symbol = 7;
    ASSERT_TRUE(l->Zaimportuj());

    EXPECT_EQ(l->Wczytane, 6);
    // The nameless line has readable coordinates but is not among the three, since no area came of
    // it.
    EXPECT_EQ(l->Pozycjonowane, 3);
    const auto msgs = ui_.callsOf("message");
    ASSERT_EQ(msgs.size(), 1);
    // The second sentence appears because some lines have no position; a complete import shows the
    // first one alone.
    EXPECT_EQ(msgs[0].text,
              QStringLiteral("Zaimportowano: 3 z 6\nProszę sprawdzić niespozycjonowane obszary w bazie."));
    EXPECT_EQ(msgs[0].caption, QStringLiteral("Operacja zakończona"));
    ASSERT_EQ(ui_.callsOf("progressShow").size(), 1);
    EXPECT_EQ(ui_.callsOf("progressShow")[0].text, QStringLiteral("Trwa operacja"));
    // The progress range is the whole file with its heading, 7 lines, while steps are made just
    // for the 6 lines that are read.
    EXPECT_EQ(ui_.callsOf("progressShow")[0].caption, QStringLiteral("7")); // the file's lines
    EXPECT_EQ(ui_.callsOf("progressStep").size(), 6);

    auto t = naDysku();
    ASSERT_EQ(t->LiczbaRekordow(), 6); // the old one and five new
    // The program's shared table must hold the imported areas too, not just the file.
    ASSERT_NE(glowny::TabelaObszarow, nullptr);
    EXPECT_EQ(glowny::TabelaObszarow->LiczbaRekordow(), 6);
    // Ids follow the order of the lines, and the nameless line uses none: 42 and 43 are the first
    // two, 44 is "Bez pozycji", 45 the repeated name and 46 the long one.
    const TRekObszary *a = t->ObszarWgId(42);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->NZ, QStringLiteral("Żabki Łódź"));
    EXPECT_EQ(a->KN, QStringLiteral("Pan Ździsław"));
    // The 300 characters of the description column are cut to 255.
    EXPECT_EQ(a->OP, QString(255, u'o'));
    EXPECT_EQ(a->K1, QStringLiteral("Sklep"));
    EXPECT_EQ(a->K2, QStringLiteral("Importowane ręcznie"));
    EXPECT_EQ(a->IK, 7);
    EXPECT_EQ(a->L1, 0);
    EXPECT_EQ(a->IDSRV, 0);
    // 200 m each way from the point, "," read as the decimal mark
    const GeoPoint srodek{(a->Y1 + a->Y2) / 2, (a->X1 + a->X2) / 2};
    EXPECT_NEAR(srodek.lat, 51.759445, 1e-6);
    EXPECT_NEAR(srodek.lon, 19.457216, 1e-6);
    // X is longitude and Y latitude. The width is measured along the centre's latitude, because a
    // degree of longitude gets shorter towards the north. 200 m to each side make 0.4 km, with 2 m
    // of tolerance.
    EXPECT_NEAR(Robocze::OdlegloscKm({srodek.lat, a->X1}, {srodek.lat, a->X2}), 0.4, 0.002);
    EXPECT_NEAR(Robocze::OdlegloscKm({a->Y1, srodek.lon}, {a->Y2, srodek.lon}), 0.4, 0.002);
    const TRekObszary *b = t->ObszarWgId(43);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR((b->Y1 + b->Y2) / 2, 50.061389, 1e-6); // "." as well
    // unpositioned: "!!" and 38 characters, a zero rectangle
    const TRekObszary *c = t->ObszarWgId(44);
    ASSERT_NE(c, nullptr);
    // The latitude is 0 while the longitude is 19.9: one zero coordinate is enough to count as
    // unpositioned.
    EXPECT_EQ(c->NZ, QStringLiteral("!!Bez pozycji"));
    EXPECT_EQ(c->X1, 0);
    EXPECT_EQ(c->Y2, 0);
    const TRekObszary *e = t->ObszarWgId(46);
    ASSERT_NE(e, nullptr);
    // The prefix takes two of the 40 characters, so a name of 40 loses its last two.
    EXPECT_EQ(e->NZ, QStringLiteral("!!") + QString(38, u'N'));
    // the repeated name got a number in front when saved; the ids are consecutive
    const TRekObszary *d = t->ObszarWgId(45);
    ASSERT_NE(d, nullptr);
    // The first area with this name keeps it and the later one is changed, so names stay unique in
    // the table.
    EXPECT_EQ(d->NZ, QStringLiteral("1Żabki Łódź"));
}

// A start of zero, a negative one or a text that is no number means the first line. Start 3 reads
// just C, and start 4 lies past the end: the sample is empty and the import succeeds with nothing
// read.
TEST_F(CsvImport, TheStartLineAndTheSampleFollowTheSetting)
{
    const QString p = plik({QStringLiteral("A;50;19"), QStringLiteral("B;50;19"),
                            QStringLiteral("C;50;19")});
    struct Przypadek
    {
        const char *start;
        const char *przyklad;
        int wczytane;
    };
    for (const Przypadek &c : {Przypadek{"0", "A;50;19", 3}, Przypadek{"-2", "A;50;19", 3},
                               Przypadek{"x", "A;50;19", 3}, Przypadek{"3", "C;50;19", 1},
                               Przypadek{"4", "", 0}}) {
        auto l = gps(p);
        l->U.WierszPocz = QString::fromLatin1(c.start);
        l->PokazPrzyklad();
        EXPECT_EQ(l->Przyklad, QString::fromLatin1(c.przyklad)) << c.start;
        l->UsunWszystkie(); // the confirmation is answered No: nothing removed
        ASSERT_TRUE(l->Zaimportuj()) << c.start;
        // The count of lines is compared, not the areas in the table, because the imports of the
        // earlier rows stay in the same file.
        EXPECT_EQ(l->Wczytane, c.wczytane) << c.start;
        // Proba() cuts the sample line with the current settings: column 1 of "A;50;19" is "A".
        // With an empty sample both sides are empty.
        EXPECT_EQ(l->Proba(QStringLiteral("1")), l->Przyklad.left(1));
    }
    EXPECT_EQ(gps(p)->PoliczWiersze(), 3);
}

TEST_F(CsvImport, ImpossibleImportsAreRefusedBeforeAnythingIsAdded)
{
    dodajIstniejacy(1, QStringLiteral("Zostaje"));
    // The raw bytes of the binary file are kept, so the comparison at the end would also notice a
    // rewrite that left the same number of areas.
    const QByteArray przed = [&] {
        QFile f(naDysku()->PlikBin());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QString dobry = plik({QStringLiteral("A;50;19")});
    struct Przypadek
    {
        QString plik, dx, dy;
        const char *komunikat;
    };
    // A name of two characters is treated like none at all. A missing file and a folder give the
    // same message, and a size that is no number is refused for either direction.
    const Przypadek przypadki[] = {
            {QString(), "200", "200", "Proszę podać plik"},
            {QStringLiteral("ab"), "200", "200", "Proszę podać plik"},
            {dir.path() + QStringLiteral("nie_ma.csv"), "200", "200", "Nie można odczytać pliku "},
            {dir.path(), "200", "200", "Nie można odczytać pliku "}, // a folder
            {dobry, "dwieście", "200", "Domyślna wielkość obszaru musi być liczbą metrów"},
            {dobry, "200", "", "Domyślna wielkość obszaru musi być liczbą metrów"},
    };
    for (const Przypadek &c : przypadki) {
        ui_.clear();
        auto l = gps(c.plik);
        l->U.Dx = c.dx;
        l->U.Dy = c.dy;
        EXPECT_FALSE(l->Zaimportuj()) << c.plik.toStdString();
        ASSERT_EQ(ui_.messages().size(), 1) << c.plik.toStdString();
        // Just the beginning is compared, since the message about an unreadable file goes on after
        // its last space.
        EXPECT_TRUE(ui_.messages()[0].startsWith(QString::fromUtf8(c.komunikat)))
                << ui_.messages()[0].toStdString();
        EXPECT_TRUE(ui_.callsOf("progressShow").isEmpty());
        // The working copy must be unchanged as well, or a refused import would be saved together
        // with the next good one.
        EXPECT_EQ(l->TabelaObszarow->LiczbaRekordow(), 1);
    }
    QFile f(naDysku()->PlikBin());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), przed);
    // "1,5" is a number too
    auto l = gps(dobry);
    // The sizes accept the decimal comma, as the coordinates do.
    l->U.Dx = QStringLiteral("1,5");
    EXPECT_TRUE(l->Zaimportuj());
}

// a table that could not be written is never reported as imported
TEST_F(CsvImport, ATableThatCannotBeWrittenIsToldAsAFailure)
{
    dodajIstniejacy(1, QStringLiteral("Zostaje"));
    const QString p = plik({QStringLiteral("Nowy;50;19")});
    // The logic is built while the table can still be read; the file is replaced afterwards, so
    // what fails is the save and not the loading.
    auto l = gps(p);
    const QString bin = naDysku()->PlikBin();
    ASSERT_TRUE(QFile::remove(bin));
    ASSERT_TRUE(QDir().mkpath(bin)); // a folder in its place cannot be replaced by a file
    ui_.clear();
    EXPECT_FALSE(l->Zaimportuj());
    ASSERT_FALSE(ui_.messages().isEmpty());
    // Just the last message is fixed, as others may come before it; the loop below makes sure that
    // none of them reports success.
    EXPECT_EQ(ui_.messages().last(), QStringLiteral("Nie udało się zapisać tabeli obszarów"));
    for (const QString &m : ui_.messages())
        EXPECT_FALSE(m.startsWith(QStringLiteral("Zaimportowano"))) << m.toStdString();
}

// UsunWszystkie() empties the logic's copy and leaves the file alone. If the logic is destroyed
// without an import, both old areas remain.
TEST_F(CsvImport, EmptyingTheWorkingCopyReachesTheFileOnlyWithTheNextImport)
{
    dodajIstniejacy(1, QStringLiteral("Stary 1"));
    dodajIstniejacy(2, QStringLiteral("Stary 2"));
    const QString p = plik({QStringLiteral("Nowy;50;19")});
    {
        auto l = gps(p);
        ui_.queueYesNo(true);
        ASSERT_TRUE(l->UsunWszystkie());
    } // closed without importing
    EXPECT_EQ(naDysku()->LiczbaRekordow(), 2);

    auto l = gps(p);
    ui_.queueYesNo(true);
    ASSERT_TRUE(l->UsunWszystkie());
    ASSERT_TRUE(l->Zaimportuj());
    auto t = naDysku();
    ASSERT_EQ(t->LiczbaRekordow(), 1);
    EXPECT_EQ(t->Rekord(0)->NZ, QStringLiteral("Nowy"));
    // Numbering starts again at 1, because the ids are taken from the emptied copy and not from
    // the file.
    EXPECT_EQ(t->Rekord(0)->ID, 1);
    EXPECT_EQ(ui_.messages().last(), QStringLiteral("Zaimportowano: 1 z 1"));
    // a second import in the same showing adds to the first
    ASSERT_TRUE(l->Zaimportuj());
    // The logic keeps its copy after an import, so the second run adds one more area instead of
    // replacing the first.
    EXPECT_EQ(naDysku()->LiczbaRekordow(), 2);
}

TEST_F(CsvImport, ATemplateKeepsTheColumnSettingsAndLeavesTheRestAsItWas)
{
    // The fourteen text settings get values that differ from each other, so two keys exchanged in
    // saving or reading would show up.
    TObszaryImportCSVLogika l;
    l.U.Adres = false;
    l.U.GPS = true;
    l.U.Dzielnik = QStringLiteral("|");
    l.U.Tekst = QStringLiteral("'");
    l.U.Nazwa = QStringLiteral("9");
    l.U.Kod = QStringLiteral("8");
    l.U.Miasto = QStringLiteral("7");
    l.U.Ulica = QStringLiteral("6");
    l.U.NrDomu = QStringLiteral("5");
    l.U.Opis1 = QStringLiteral("4");
    l.U.Opis2 = QStringLiteral("3");
    l.U.Kat[0] = QStringLiteral("11");
    l.U.Kat[1] = QStringLiteral("12");
    l.U.Kat[2] = QStringLiteral("13");
    l.U.Dx = QStringLiteral("150");
    l.U.Dy = QStringLiteral("75");
    {
        ScriptedChoice wybor(QStringLiteral("Klienci"));
        OptionTemplates s;
        ASSERT_TRUE(s.NowySzablon(IdOpcji::ImportObszarowCSV, QStringLiteral("Klienci")));
        // The order matters: the template is created, chosen for writing and emptied, then the
        // logic puts its values in, and ZapiszSzablon() stores them.
        ASSERT_TRUE(s.WybierzSzablonDoZapisu(IdOpcji::ImportObszarowCSV));
        s.WyczyscWartosci();
        l.ZapiszDoSzablonu(s);
        ASSERT_TRUE(s.ZapiszSzablon());
        // The numbers in these keys are one higher than the index: Kat[1] is stored under epKAt2
        // and Kat[2] under epKAt3.
        EXPECT_EQ(s.PobierzTekst(QStringLiteral("epKAt2")), QStringLiteral("12"));
        EXPECT_EQ(s.PobierzTekst(QStringLiteral("epKAt3")), QStringLiteral("13"));
    }
    // A second logic receives the template. The fields set here are those a template does not
    // hold, with values of their own so that an overwrite would be noticed.
    TObszaryImportCSVLogika m;
    m.U.WierszPocz = QStringLiteral("3");
    m.U.KatStala[0] = true;
    m.U.KatTekst[0] = QStringLiteral("stała");
    m.U.Lon = QStringLiteral("21");
    m.U.Lat = QStringLiteral("22");
    m.U.Symbol = 5;
    {
        ScriptedChoice wybor(QStringLiteral("Klienci"));
        OptionTemplates s;
        // This is a new object, so the stored templates are loaded before one of them is chosen.
        s.WczytajTabele();
        ASSERT_TRUE(s.WybierzSzablonDoOdczytu(IdOpcji::ImportObszarowCSV));
        m.CzytajZSzablonu(s);
    }
    EXPECT_FALSE(m.U.Adres);
    EXPECT_TRUE(m.U.GPS);
    const QString kolumny[] = {m.U.Dzielnik, m.U.Tekst, m.U.Nazwa, m.U.Kod, m.U.Miasto,
                               m.U.Ulica, m.U.NrDomu, m.U.Opis1, m.U.Opis2, m.U.Kat[0],
                               m.U.Kat[1], m.U.Kat[2], m.U.Dx, m.U.Dy};
    const char *oczekiwane[] = {"|", "'", "9", "8", "7", "6", "5", "4", "3", "11", "12", "13",
                                "150", "75"};
    // The loop runs over the expected values, which stand in the same order as kolumny; a new
    // setting has to be added to both lists at the same position.
    for (size_t i = 0; i < std::size(oczekiwane); ++i)
        EXPECT_EQ(kolumny[i], QString::fromLatin1(oczekiwane[i])) << i;
    // not kept in templates
    EXPECT_EQ(m.U.WierszPocz, QStringLiteral("3"));
    EXPECT_TRUE(m.U.KatStala[0]);
    EXPECT_EQ(m.U.KatTekst[0], QStringLiteral("stała"));
    EXPECT_EQ(m.U.Lon, QStringLiteral("21"));
    EXPECT_EQ(m.U.Lat, QStringLiteral("22"));
    EXPECT_EQ(m.U.Symbol, 5);

    // a template without the two location keys leaves neither chosen: the coordinates import
    {
        ScriptedChoice wybor(QStringLiteral("Pusty"));
        OptionTemplates s;
        ASSERT_TRUE(s.NowySzablon(IdOpcji::ImportObszarowCSV, QStringLiteral("Pusty")));
        ASSERT_TRUE(s.WybierzSzablonDoZapisu(IdOpcji::ImportObszarowCSV));
        s.WyczyscWartosci();
        // The sizes are stored because the import further down refuses to start when they are not
        // numbers.
        s.UstawTekst(QStringLiteral("edx"), QStringLiteral("200"));
        s.UstawTekst(QStringLiteral("edy"), QStringLiteral("200"));
        ASSERT_TRUE(s.ZapiszSzablon());
    }
    {
        ScriptedChoice wybor(QStringLiteral("Pusty"));
        OptionTemplates s;
        s.WczytajTabele();
        ASSERT_TRUE(s.WybierzSzablonDoOdczytu(IdOpcji::ImportObszarowCSV));
        m.CzytajZSzablonu(s);
    }
    EXPECT_FALSE(m.U.Adres);
    // GPS was true after the first template, so a missing key switches the choice off instead of
    // leaving it as it was.
    EXPECT_FALSE(m.U.GPS);
    m.U.Plik = plik({QStringLiteral("Punkt;50.5;19.5")});
    // The columns are set after reading the template, which holds no value for the name column.
    m.U.Nazwa = QStringLiteral("1");
    m.U.Lat = QStringLiteral("2");
    m.U.Lon = QStringLiteral("3");
    m.U.WierszPocz = QStringLiteral("1");
    bool geokodowano = false;
    // Replaces the address lookup with one that just notes being called. With neither choice set,
    // the import has to take the coordinates and leave this alone.
    m.Geokoduj = [&](const TRekAdresPozycji &, double &, double &) {
        geokodowano = true;
        return 1;
    };
    ASSERT_TRUE(m.Zaimportuj());
    EXPECT_FALSE(geokodowano);
    EXPECT_EQ(m.Pozycjonowane, 1);
}
