// The special days' CSV import apart from its dialog: the field extraction, the settings file,
// the vehicle matching and the import rules; and the entry dialog's acceptance into the table.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/TextLines.h"
#include "fleet/DniSpecImportCSVLogika.h"
#include "fleet/DniSpecLogika.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Each test gets a temporary program folder, a special-days table on the BazyXML/T/ catalogue
// inside it, and import logic that knows three fixed vehicles. Import tests write a CSV with
// plik(), hand it with a settings struct to logika.Importuj and read the records back from tabela,
// while the scripted ui collects the messages. The global oglowny points at the member g from
// SetUp to TearDown, so the tested code finds this folder through it.
struct DniSpecImport : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    QString katalog;
    // Held by pointer because it is constructed in SetUp, after its directory has been made and
    // oglowny set.
    std::unique_ptr<TOBXML_DzienSpec> tabela;
    TDniSpecImportCSVLogika logika;

    void SetUp() override
    {
        katalog = folder.path() + QStringLiteral("BazyXML/T/");
        ASSERT_TRUE(QDir().mkpath(katalog));
        g.KatalogBaz = katalog;
        oglowny = &g;
        tabela = std::make_unique<TOBXML_DzienSpec>(nullptr, katalog);
        // The order matters: "4K2" is part of both "EL 4K211" and "EL 4K299", so a search by part
        // has two candidates and the list order decides.
        logika.Pojazdy = [] {
            std::vector<velmo::TDanePojazdu> v(3);
            v[0].SN = 500101, v[0].Nazwa = QStringLiteral("Scania R450"),
            v[0].Rejestracja = QStringLiteral("EL 4K211");
            v[1].SN = 500102, v[1].Nazwa = QStringLiteral("MAN TGX"),
            v[1].Rejestracja = QStringLiteral("EL 4K299");
            v[2].SN = 500103, v[2].Nazwa = QStringLiteral("Iveco Daily"),
            v[2].Rejestracja = QStringLiteral("WPR 1002");
            return v;
        };
    }
    // g is a member and goes with the fixture, so the global pointer is cleared before it could
    // dangle.
    void TearDown() override { oglowny = nullptr; }

    // Takes UTF-8, as the literals here are, and returns the path of the converted file. The name
    // is the same on each call, so a file has to be imported before the next one is made. EXPECT
    // is used because ASSERT cannot stand in a function that returns a value.
    QString plik(const QByteArray &tresc)
    {
        // the files the imports read are in code page 1250
        EXPECT_TRUE(
                folder.write(QStringLiteral("dni.csv"), velmo::toCp1250(QString::fromUtf8(tresc))));
        return folder.file(QStringLiteral("dni.csv"));
    }
    static TDateTime dzien(int y, int m, int d) { return velmo::fromQDate(QDate(y, m, d)); }
};

// Columns count from 1: in "a;b;c" column 3 is "c", while 0, -1 and 4 give an empty text and no
// error. The last row has a field of 50 digits and expects the first 40, so a longer field is cut.
TEST(DniSpecPole, FieldExtractionTable)
{
    struct Przypadek
    {
        const char *linia;
        int kolumna;
        const char *sep, *znacznik;
        const char *wynik;
    } przypadki[] = {
            {"a;b;c", 1, ";", "\"", "a"},
            {"a;b;c", 3, ";", "\"", "c"},
            {"a;b;c", 4, ";", "\"", ""},
            {"a;b;c", 0, ";", "\"", ""},
            {"a;b;c", -1, ";", "\"", ""},
            // marks do not protect separators, and are removed wherever they stand
            {"\"x;y\";z", 1, ";", "\"", "x"},
            {"\"x;y\";z", 2, ";", "\"", "y"},
            {"ab\"c\"d;e", 1, ";", "\"", "abcd"},
            // the text mark ";" means none: quotes stay
            {"\"Święto\";z", 1, ";", ";", "\"Święto\""},
            // an empty separator or mark counts as ";"
            {"a;b", 2, "", "", "b"},
            {"a,b;c", 2, ",", "\"", "b;c"},
            {"12345678901234567890123456789012345678901234567890;x", 1, ";", "\"",
             "1234567890123456789012345678901234567890"},
    };
    for (const Przypadek &p : przypadki) {
        const QString linia = QString::fromUtf8(p.linia);
        // The separator and the mark pass through Znak first, so the row with both empty tests its
        // fallback together with the split.
        EXPECT_EQ(TDniSpecImportCSVLogika::Pole(
                          linia, p.kolumna, TDniSpecImportCSVLogika::Znak(QString::fromUtf8(p.sep)),
                          TDniSpecImportCSVLogika::Znak(QString::fromUtf8(p.znacznik))),
                  QString::fromUtf8(p.wynik))
                << p.linia << " column " << p.kolumna;
    }
}

// A date must be year-month-day with a four-digit year; blanks around it are dropped. Another
// form, or a month 13, gives 0, which stands for no date.
TEST(DniSpecPole, ShortDateOnlyAndDaysAndName)
{
    EXPECT_EQ(dnispec::CzytajDate(QStringLiteral("2026-12-24")),
              velmo::fromQDate(QDate(2026, 12, 24)));
    EXPECT_EQ(dnispec::CzytajDate(QStringLiteral(" 2026-12-24 ")),
              velmo::fromQDate(QDate(2026, 12, 24)));
    for (const char *inny : {"24.12.2026", "2026/12/24", "26-12-24", "2026-13-01", "", "abc"})
        EXPECT_EQ(dnispec::CzytajDate(QString::fromLatin1(inny)), 0) << inny;
    // An unreadable count means one day, not zero, so the record still covers its own date. "2.5"
    // with a point is unreadable in this sense too.
    EXPECT_EQ(dnispec::IloscDni(QStringLiteral("abc")), 1);
    EXPECT_EQ(dnispec::IloscDni(QStringLiteral("2.5")), 1);
    EXPECT_EQ(dnispec::IloscDni(QStringLiteral(" 3 ")), 3);
    EXPECT_EQ(dnispec::NazwaDnia(1, velmo::fromQDate(QDate(2026, 5, 1))),
              QStringLiteral("1/2026-05-01"));
}

// Three reads in turn: of a file that does not exist yet, which gives the defaults; of one written
// by Zapisz, which must return the same lines; and of one with bad values, which still loads.
TEST_F(DniSpecImport, SettingsFileTwelveLinesAndItsDefaults)
{
    const QString cfg = folder.file(QStringLiteral("DniSpecImpCSV.cfg"));
    TUstawieniaImportuDni brak = TUstawieniaImportuDni::Wczytaj(cfg);
    EXPECT_EQ(brak.Znacznik, QStringLiteral("\""));
    EXPECT_EQ(brak.KolRodzaj, QStringLiteral("4"));
    TUstawieniaImportuDni u;
    u.WierszPoczatkowy = QStringLiteral("2");
    // The letters outside ASCII make the round trip cover the code page conversion in both
    // directions.
    u.Typ = QStringLiteral("Święto");
    u.Napis = 255;
    u.Tlo = 65280;
    u.UsunPokrywajace = true;
    ASSERT_TRUE(u.Zapisz(cfg));
    QStringList linie;
    ASSERT_TRUE(velmo::czytajLinieCp1250(cfg, linie));
    // The file holds bare values without keys, so a line's position is its meaning and a changed
    // count would shift the rest.
    EXPECT_EQ(linie.size(), TUstawieniaImportuDni::kLiczbaLinii);
    const TUstawieniaImportuDni z = TUstawieniaImportuDni::Wczytaj(cfg);
    EXPECT_EQ(z.Linie(), u.Linie());
    // unreadable colours and a flag other than "1"
    ASSERT_TRUE(folder.write(QStringLiteral("DniSpecImpCSV.cfg"),
                             "1\r\n;\r\n\"\r\n1\r\n2\r\n3\r\n4\r\nT\r\nx\r\ny\r\ntak\r\n1\r\n"));
    // "x" and "y" are no numbers, so the colours fall back to 0 and 16777215. "tak" is not "1" and
    // reads as false, while the "1" on the last line switches Rejestracja on.
    const TUstawieniaImportuDni b = TUstawieniaImportuDni::Wczytaj(cfg);
    EXPECT_EQ(b.Napis, 0);
    EXPECT_EQ(b.Tlo, 16777215);
    EXPECT_FALSE(b.UsunPokrywajace);
    EXPECT_TRUE(b.Rejestracja);
}

// With true the text is looked for inside the registrations, with false it must equal the whole
// name; case is ignored in both. The result is the vehicle's SN, or 0 when nothing matches.
TEST_F(DniSpecImport, RegistrationPartMatchesTheFirstVehicleAndAnEmptyTextNone)
{
    EXPECT_EQ(logika.ZnajdzPojazd(QStringLiteral("4k2"), true), 500101);
    EXPECT_EQ(logika.ZnajdzPojazd(QStringLiteral("1002"), true), 500103);
    // Any registration contains the empty text, so without a rule of its own it would match the
    // first vehicle.
    EXPECT_EQ(logika.ZnajdzPojazd(QString(), true), 0);
    EXPECT_EQ(logika.ZnajdzPojazd(QStringLiteral("man tgx"), false), 500102);
    EXPECT_EQ(logika.ZnajdzPojazd(QStringLiteral("MAN"), false), 0);

    TUstawieniaImportuDni u;
    u.Rejestracja = true;
    u.Typ = QStringLiteral("Urlop");
    // One line of the three survives: "4K299" leads to 500102, while the empty text and "XYZ" find
    // no vehicle and their lines are skipped without stopping the import.
    const QString f = plik("4K299;2026-07-01;5;Wakacje\r\n;2026-07-10;1;Bez pojazdu\r\n"
                           "XYZ;2026-07-11;1;Nieznany\r\n");
    ASSERT_EQ(logika.Importuj(f, u, *tabela, QString()),
              TDniSpecImportCSVLogika::TWynik::Zakonczono);
    ASSERT_EQ(tabela->LiczbaRekordow(), 1);
    const TRekBXML_DzienSpec *r = tabela->Rekord(0);
    EXPECT_EQ(r->SN, 500102);
    EXPECT_EQ(r->DATA, dzien(2026, 7, 1));
    EXPECT_EQ(r->I_ILD, 5);
    EXPECT_EQ(r->S_TYP, QStringLiteral("Urlop"));
    EXPECT_EQ(r->S_RDJ, QStringLiteral("Wakacje"));
    EXPECT_EQ(r->NAZWA, QStringLiteral("500102/2026-07-01"));
    // A negative XID marks a record made here that has no server identifier yet.
    EXPECT_LT(r->XID, 0);
    EXPECT_TRUE(ui->messages().contains(QStringLiteral("Zakończono")));
}

// In the case with the mark ";" the quotes stay part of the field, so "Scania R450" in quotes
// equals no vehicle name and its line is dropped. The unquoted line matches, and its kind keeps
// the quotes.
TEST_F(DniSpecImport, ImportCasesTable)
{
    struct Przypadek
    {
        const char *opis;
        QByteArray tresc;
        QString kolPojazd, znacznik, start;
        bool usun;
        // expected: records, their SNs and kinds in table order after sorting by date
        std::vector<std::pair<std::int32_t, QString>> dni;
    } przypadki[] = {
            {"column 0 puts every day into the global calendar",
             "Scania R450;2026-01-01;1;Nowy Rok\r\nMAN TGX;2026-01-06;1;Trzech Króli\r\n",
             QStringLiteral("0"),
             QStringLiteral("\""),
             QStringLiteral("1"),
             false,
             {{1, QStringLiteral("Nowy Rok")}, {1, QString::fromUtf8("Trzech Króli")}}},
            {"a file in another date form imports nothing",
             "Scania R450;01.01.2026;1;Nowy Rok\r\nMAN TGX;2026/01/06;1;X\r\n",
             QStringLiteral("1"),
             QStringLiteral("\""),
             QStringLiteral("1"),
             false,
             {}},
            {"the text mark ; keeps the quotes",
             "\"Scania R450\";2026-02-02;1;\"Serwis\"\r\nScania R450;2026-02-03;1;\"Serwis\"\r\n",
             QStringLiteral("1"),
             QStringLiteral(";"),
             QStringLiteral("1"),
             false,
             {{500101, QStringLiteral("\"Serwis\"")}}},
            {"two overlapping lines of one vehicle keep the later",
             "Scania R450;2026-03-01;5;Pierwszy\r\nScania R450;2026-03-04;2;Drugi\r\n"
             "MAN TGX;2026-03-02;1;Inny pojazd\r\n",
             QStringLiteral("1"),
             QStringLiteral("\""),
             QStringLiteral("1"),
             true,
             {{500102, QStringLiteral("Inny pojazd")}, {500101, QStringLiteral("Drugi")}}},
            {"the start row skips the header",
             "Pojazd;Data;Dni;Rodzaj\r\nIveco Daily;2026-04-01;1;Przegląd\r\n",
             QStringLiteral("1"),
             QStringLiteral("\""),
             QStringLiteral("2"),
             false,
             {{500103, QString::fromUtf8("Przegląd")}}},
    };
    for (Przypadek &p : przypadki) {
        // Importuj adds to what the table already holds, so each case has to start from an empty
        // one.
        tabela->UsunWszystkie();
        TUstawieniaImportuDni u;
        u.KolPojazd = p.kolPojazd;
        u.Znacznik = p.znacznik;
        u.WierszPoczatkowy = p.start;
        // In the overlap case the first line covers 1 to 5 March and the second 4 to 5 March, so
        // the first goes. The MAN TGX day on 2 March also lies in that span but belongs to another
        // vehicle and stays.
        u.UsunPokrywajace = p.usun;
        // Zakonczono is expected even where no line can be used: unusable lines are skipped and do
        // not count as a failure.
        ASSERT_EQ(logika.Importuj(plik(p.tresc), u, *tabela, QString()),
                  TDniSpecImportCSVLogika::TWynik::Zakonczono)
                << p.opis;
        std::vector<const TRekBXML_DzienSpec *> rekordy;
        for (int i = 0; i < tabela->LiczbaRekordow(); ++i)
            rekordy.push_back(tabela->Rekord(i));
        std::stable_sort(rekordy.begin(), rekordy.end(),
                         [](auto *a, auto *b) { return a->DATA < b->DATA; });
        // The sizes must agree before the loop below may index p.dni by the record's position.
        ASSERT_EQ(rekordy.size(), p.dni.size()) << p.opis;
        for (std::size_t i = 0; i < rekordy.size(); ++i) {
            EXPECT_EQ(rekordy[i]->SN, p.dni[i].first) << p.opis;
            EXPECT_EQ(rekordy[i]->S_RDJ, p.dni[i].second) << p.opis;
        }
        // every record its own local id
        std::set<std::int32_t> ids;
        // insert reports false in second when the id is already in the set, so two records of one
        // import sharing an XID fail here.
        for (auto *r : rekordy)
            EXPECT_TRUE(ids.insert(r->XID).second) << p.opis;
    }
}

TEST_F(DniSpecImport, OverlapRemovalAlsoTakesEarlierRecordsOfTheTableAndKeepsOtherVehicles)
{
    auto r = tabela->NowyRekord();
    r->SN = 500101;
    // The imported day starts on 1 May and lasts 3 days, so 3 May is the last one covered. An end
    // computed one day short would leave this record in place.
    r->DATA = dzien(2026, 5, 3);
    r->I_ILD = 1;
    r->XID = 77; // on the server: removed here only
    tabela->Dodaj(std::move(r));
    auto o = tabela->NowyRekord();
    // The same date under another SN: overlap is judged within one SN, so this record must
    // survive.
    o->SN = 1;
    o->DATA = dzien(2026, 5, 3);
    tabela->Dodaj(std::move(o));
    TUstawieniaImportuDni u;
    u.UsunPokrywajace = true;
    ASSERT_EQ(logika.Importuj(plik("Scania R450;2026-05-01;3;Majówka\r\n"), u, *tabela, QString()),
              TDniSpecImportCSVLogika::TWynik::Zakonczono);
    ASSERT_EQ(tabela->LiczbaRekordow(), 2);
    // Two records would also remain if the wrong one had been removed, so the identifiers are
    // checked as well.
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(tabela->Rekord(i)->XID, 77);
}

// A name of one character is refused as no file at all. The settings are saved regardless, so what
// was entered is there for the next attempt.
TEST_F(DniSpecImport, ShortFileNameAsksForAFileAndStillWritesTheSettings)
{
    const QString cfg = folder.file(QStringLiteral("DniSpecImpCSV.cfg"));
    TUstawieniaImportuDni u;
    u.Typ = QStringLiteral("Święto");
    EXPECT_EQ(logika.Importuj(QStringLiteral("a"), u, *tabela, cfg),
              TDniSpecImportCSVLogika::TWynik::BrakPliku);
    EXPECT_TRUE(ui->messages().contains(QStringLiteral("Proszę podać plik")));
    EXPECT_EQ(TUstawieniaImportuDni::Wczytaj(cfg).Typ, QStringLiteral("Święto"));
}

// The row counts from 1 and is held within the file: "0" gives the first line and "9" the last of
// the two. The sample keeps its quotes; they are removed when the fields are taken out.
TEST_F(DniSpecImport, SampleLineAndTestButtons)
{
    const QString f = plik("Pojazd;Data;Dni;Rodzaj\r\n\"Iveco Daily\";2026-08-15;2,6;Święto\r\n");
    EXPECT_EQ(TDniSpecImportCSVLogika::LiniaPrzykladowa(f, QStringLiteral("2")),
              QString::fromUtf8("\"Iveco Daily\";2026-08-15;2,6;Święto"));
    EXPECT_EQ(TDniSpecImportCSVLogika::LiniaPrzykladowa(f, QStringLiteral("0")),
              QStringLiteral("Pojazd;Data;Dni;Rodzaj"));
    const QString l = TDniSpecImportCSVLogika::LiniaPrzykladowa(f, QStringLiteral("9"));
    TUstawieniaImportuDni u;
    EXPECT_EQ(TDniSpecImportCSVLogika::TestPojazd(l, u), QStringLiteral("Iveco Daily"));
    EXPECT_EQ(TDniSpecImportCSVLogika::TestData(l, u), QStringLiteral("2026-08-15"));
    // With a decimal comma 2,6 is read as a number and comes out as 3, unlike "2.5" in the day
    // count test, which gives 1.
    EXPECT_EQ(TDniSpecImportCSVLogika::TestDni(l, u), QStringLiteral("3"));
    EXPECT_EQ(TDniSpecImportCSVLogika::TestRodzaj(l, u), QString::fromUtf8("Święto"));
}

// A refusal returns null and adds nothing to the table. The three refused attempts fail in turn on
// the type, the kind and the date.
TEST_F(DniSpecImport, EntryOkNeedsTypeKindAndDateAndAnEditKeepsItsXid)
{
    TDaneDniaSpec d;
    d.Data = dzien(2026, 11, 11);
    d.Rodzaj = QStringLiteral("Narodowe");
    EXPECT_FALSE(TDniSpecDodajLogika::Zatwierdz(*tabela, 1, nullptr, d));
    d.Typ = QStringLiteral("Święto");
    d.Rodzaj.clear();
    EXPECT_FALSE(TDniSpecDodajLogika::Zatwierdz(*tabela, 1, nullptr, d));
    d.Rodzaj = QStringLiteral("Narodowe");
    d.Data = 0;
    EXPECT_FALSE(TDniSpecDodajLogika::Zatwierdz(*tabela, 1, nullptr, d));
    EXPECT_EQ(tabela->LiczbaRekordow(), 0);

    d.Data = dzien(2026, 11, 11);
    d.IloscDni = QStringLiteral("abc");
    // 70 characters go in and 60 are kept, so a type that is too long is cut and not refused.
    d.Typ = QString(70, u'T');
    bool zapisano = false;
    TRekBXML_DzienSpec *r = TDniSpecDodajLogika::Zatwierdz(*tabela, 500101, nullptr, d, &zapisano);
    ASSERT_TRUE(r);
    EXPECT_TRUE(zapisano);
    EXPECT_EQ(r->I_ILD, 1);
    EXPECT_EQ(r->S_TYP.size(), 60);
    EXPECT_EQ(r->NAZWA, QStringLiteral("500101/2026-11-11"));
    EXPECT_LT(r->XID, 0);

    // a day on the server, edited: its SN and XID stay, and it shows as changed here
    r->XID = 4242;
    // One day ahead of the local clock. Stamping the edit with the plain local time would put
    // XMODDATA before XDATA and the change would not show, so the new stamp has to end up later
    // than XDATA.
    r->XDATA = r->XMODDATA = velmo::now() + 1; // a server clock ahead of this one
    d.Data = dzien(2026, 11, 12);
    d.IloscDni = QStringLiteral("2");
    // SN 1 is passed although the record belongs to 500101: for an existing record the argument
    // does not move it to another vehicle. The same object is changed in place and returned.
    TRekBXML_DzienSpec *e = TDniSpecDodajLogika::Zatwierdz(*tabela, 1, r, d);
    ASSERT_EQ(e, r);
    EXPECT_EQ(e->XID, 4242);
    EXPECT_EQ(e->SN, 500101);
    EXPECT_EQ(e->I_ILD, 2);
    EXPECT_GT(e->XMODDATA, e->XDATA);
    // A second table on the same catalogue reads the file. The test calls no save itself, so what
    // it finds was written by Zatwierdz.
    TOBXML_DzienSpec zapisana(nullptr, katalog);
    ASSERT_TRUE(zapisana.Wczytaj());
    ASSERT_EQ(zapisana.LiczbaRekordow(), 1);
    EXPECT_EQ(zapisana.Rekord(0)->XID, 4242);
    EXPECT_EQ(zapisana.Rekord(0)->DATA, dzien(2026, 11, 12));
}

} // namespace
