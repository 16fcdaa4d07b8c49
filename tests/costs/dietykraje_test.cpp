// The per-diem country table (diety.ini) and the paid activities (aktywnosci.ini).
#include "core/Cp1250.h"
#include "core/PlikIni.h"
#include "costs/DietyKraje.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

using velmo::TActivitiesDataSource;
using velmo::TCountriesDataSource;

namespace {

// Turns a literal written in UTF-8 with plain line feeds into the bytes of a settings file: cp1250
// text with CRLF line ends. Without the conversion the Polish names would be read back as other
// characters.
QByteArray dietyKrajeIni(const char *utf8)
{
    return velmo::toCp1250(
            QString::fromUtf8(utf8).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

} // namespace

TEST(DietyKraje, AMissingFileGivesTheBuiltInCountriesAndWritesThem)
{
    velmo::test::TempProgramFolder dir;
    const QString plik = dir.file(QStringLiteral("diety.ini"));
    TCountriesDataSource kraje;
    // A missing file counts as a successful load: the table gets its built-in rows and the file is
    // created from them, which the next lines check one after the other.
    ASSERT_TRUE(kraje.LoadFromFile(plik));
    ASSERT_EQ(kraje.Count(), 79);
    ASSERT_TRUE(dir.exists(QStringLiteral("diety.ini")));

    // A sample of the rows, pinned to their positions. It covers the first and last row, names
    // with Polish letters and currencies other than EUR. Other tests rely on these positions, such
    // as row 58 for Niemcy.
    struct Wiersz
    {
        int i;
        const char *kod, *nazwa;
        int stawka, nocleg;
        const char *waluta;
    } const wiersze[] = {
            {0, "AF", "Afganistan", 47, 140, "EUR"},
            {8, "PS", "Autonomia Palestyńska", 50, 150, "EUR"},
            {20, "DK", "Dania", 406, 1300, "DKK"},
            {39, "KE", "Kambodża", 45, 100, "USD"},
            {45, "LS", "Laos", 54, 100, "USD"},
            {51, "LV", "Łotwa", 57, 132, "EUR"},
            {58, "DE", "Niemcy", 49, 150, "EUR"},
            {59, "NO", "Norwegia", 451, 1500, "NOK"},
            {69, "SE", "Szwecja", 459, 1400, "SEK"},
            {77, "GB", "Wielka Brytania", 35, 200, "GBP"},
            {78, "IT", "Włochy", 48, 174, "EUR"},
    };
    for (const Wiersz &w : wiersze) {
        SCOPED_TRACE(w.nazwa);
        const velmo::TRate *r = kraje.Country(w.i);
        // Asserted, not just expected, because the pointer is dereferenced right below.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Code, QString::fromLatin1(w.kod));
        EXPECT_EQ(r->Name, QString::fromUtf8(w.nazwa));
        EXPECT_EQ(r->DailyRate, w.stawka);
        EXPECT_EQ(r->LodgingLimit, w.nocleg);
        EXPECT_EQ(r->Currency, QString::fromLatin1(w.waluta));
    }

    // the file is in cp1250 and holds every row in the four sections
    velmo::TPlikIni ini;
    // The file is read back with the plain settings reader, so the check does not depend on the
    // table's own loading code making up for an error in its saving.
    ASSERT_TRUE(ini.Czytaj(plik));
    EXPECT_EQ(ini.Sekcje(), (QStringList{"KRAJE", "WALUTY", "STAWKI", "NOCLEGI"}));
    EXPECT_EQ(ini.CzytajTekst("KRAJE", "KE", {}), QStringLiteral("Kambodża"));
    EXPECT_EQ(ini.CzytajLiczbe("NOCLEGI", "NO", 0), 1500);
    // This looks at the raw bytes. Ł is one byte in cp1250 and two in UTF-8, so a file written in
    // UTF-8 would fail here.
    EXPECT_TRUE(dir.read(QStringLiteral("diety.ini")).contains(velmo::toCp1250(u"Łotwa")));

    // This time the file exists, so the same rows have to come from parsing it and not from the
    // built-in list. Comparing by index checks the order as well.
    TCountriesDataSource ponownie;
    ASSERT_TRUE(ponownie.LoadFromFile(plik));
    ASSERT_EQ(ponownie.Count(), 79);
    for (int i = 0; i < 79; ++i) {
        EXPECT_EQ(ponownie.Country(i)->Code, kraje.Country(i)->Code);
        EXPECT_EQ(ponownie.Country(i)->Name, kraje.Country(i)->Name);
        EXPECT_EQ(ponownie.Country(i)->DailyRate, kraje.Country(i)->DailyRate);
        EXPECT_EQ(ponownie.Country(i)->LodgingLimit, kraje.Country(i)->LodgingLimit);
        EXPECT_EQ(ponownie.Country(i)->Currency, kraje.Country(i)->Currency);
    }
}

TEST(DietyKraje, APresentFileReplacesTheRowsAndMissingSectionsTakeTheirDefaults)
{
    velmo::test::TempProgramFolder dir;
    // The sections are incomplete on purpose: no country has an entry in all of them. The
    // countries keep the order of the file and are not sorted, and of the two DE lines the first
    // one gives the name.
    ASSERT_TRUE(dir.write(QStringLiteral("diety.ini"), dietyKrajeIni("[KRAJE]\n"
                                                                     "XX=Kraj Testowy\n"
                                                                     "DE=Niemcy\n"
                                                                     "ww=Węgry\n"
                                                                     "DE=Drugi wpis\n"
                                                                     "[STAWKI]\n"
                                                                     "DE=51\n"
                                                                     "XX=abc\n"
                                                                     "[WALUTY]\n"
                                                                     "ww=HUF\n"
                                                                     "[NOCLEGI]\n"
                                                                     "de=160\n")));
    TCountriesDataSource kraje;
    // Filling in the built-in rows first shows that loading replaces the table: appending would
    // leave 82 rows or more instead of 3.
    kraje.LoadDefaults();
    ASSERT_TRUE(kraje.LoadFromFile(dir.file(QStringLiteral("diety.ini"))));
    ASSERT_EQ(kraje.Count(), 3) << "the file's countries only, a twin key once";
    struct Wiersz
    {
        const char *kod, *nazwa;
        int stawka, nocleg;
        const char *waluta;
    } const wiersze[] = {
            {"XX", "Kraj Testowy", 0, 0, "EUR"}, // an unreadable rate reads 0
            {"DE", "Niemcy", 51, 160, "EUR"},    // the other sections' keys without case
            {"ww", "Węgry", 0, 0, "HUF"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const velmo::TRate *r = kraje.Country(i);
        EXPECT_EQ(r->Code, QString::fromLatin1(wiersze[i].kod));
        EXPECT_EQ(r->Name, QString::fromUtf8(wiersze[i].nazwa));
        EXPECT_EQ(r->DailyRate, wiersze[i].stawka);
        EXPECT_EQ(r->LodgingLimit, wiersze[i].nocleg);
        EXPECT_EQ(r->Currency, QString::fromLatin1(wiersze[i].waluta));
    }

    // a file without sections empties the table
    ASSERT_TRUE(dir.write(QStringLiteral("pusty.ini"), QByteArray()));
    ASSERT_TRUE(kraje.LoadFromFile(dir.file(QStringLiteral("pusty.ini"))));
    EXPECT_EQ(kraje.Count(), 0);
}

TEST(DietyKraje, EditsByIdentifierAndTheirSaving)
{
    velmo::test::TempProgramFolder dir;
    const QString plik = dir.file(QStringLiteral("diety.ini"));
    TCountriesDataSource kraje;
    // Fatal mode stops the run if the edits, the load or the clear break the rules of an item
    // model.
    QAbstractItemModelTester tester(&kraje, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(kraje.LoadFromFile(plik));
    const int niemcy = 58;

    // Numbers are taken as integers or as text holding a whole number. "5.5" and an empty text are
    // refused, and a refused edit must leave the value of the earlier accepted one: the rate is
    // still 55 and the lodging limit 175 afterwards.
    struct Edycja
    {
        int id;
        QVariant wartosc;
        bool przyjeta;
    } const edycje[] = {
            {TCountriesDataSource::kRate, 55, true},
            {TCountriesDataSource::kLodging, QStringLiteral("175"), true},
            {TCountriesDataSource::kCurrency, QStringLiteral("CHF"), true},
            {TCountriesDataSource::kRate, QStringLiteral("5.5"), false},
            {TCountriesDataSource::kLodging, QStringLiteral(""), false},
            {3, QStringLiteral("x"), false}, // no cell 3: the code is not a cell
    };
    for (const Edycja &e : edycje)
        EXPECT_EQ(kraje.SetValue(niemcy, e.id, e.wartosc), e.przyjeta) << e.id;
    EXPECT_EQ(kraje.GetValue(niemcy, TCountriesDataSource::kRate).toInt(), 55);
    EXPECT_EQ(kraje.GetValue(niemcy, TCountriesDataSource::kLodging).toInt(), 175);
    EXPECT_EQ(kraje.GetValue(niemcy, TCountriesDataSource::kCurrency).toString(), "CHF");
    EXPECT_FALSE(kraje.GetValue(niemcy, 3).isValid());
    // The rows run from 0 to 78, so 79 is the first one past the end.
    EXPECT_FALSE(kraje.GetValue(79, TCountriesDataSource::kName).isValid());

    // the grid: the name read-only, the columns in the grid's order
    EXPECT_EQ(kraje.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Kwota noclegu"));
    // The name is closed both ways: the flag keeps an editor from opening, and setData refuses a
    // value that comes without one.
    EXPECT_FALSE(kraje.flags(kraje.index(niemcy, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(kraje.setData(kraje.index(niemcy, 0), QStringLiteral("Inne")));
    // This goes by the grid's column, not by the identifiers used with SetValue above; column 2 is
    // the lodging limit. It replaces the 175 set before, so the saved file has to hold 180.
    EXPECT_TRUE(kraje.setData(kraje.index(niemcy, 2), QStringLiteral("180")));
    EXPECT_EQ(kraje.data(kraje.index(niemcy, 2)).toInt(), 180);

    // Saving overwrites the file that the first load created, and a fresh table then reads it.
    // This proves that the edits reached the file and not just the rows in memory.
    ASSERT_TRUE(kraje.SaveToFile(plik));
    TCountriesDataSource ponownie;
    ASSERT_TRUE(ponownie.LoadFromFile(plik));
    ASSERT_EQ(ponownie.Count(), 79);
    EXPECT_EQ(ponownie.Country(niemcy)->DailyRate, 55);
    EXPECT_EQ(ponownie.Country(niemcy)->LodgingLimit, 180);
    EXPECT_EQ(ponownie.Country(niemcy)->Currency, QStringLiteral("CHF"));

    kraje.Clear();
    EXPECT_EQ(kraje.rowCount(), 0);
}

TEST(DietyKraje, ActivitiesAppendToTheRowsThereAndACountAboveTheKeysGivesEmptyRows)
{
    velmo::test::TempProgramFolder dir;
    const QString plik = dir.file(QStringLiteral("aktywnosci.ini"));
    TActivitiesDataSource czynnosci;
    QAbstractItemModelTester tester(&czynnosci,
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A new row starts with an empty name and an amount of 40. Loading a missing file leaves it as
    // it is: unlike the countries, the activities have no built-in rows to fall back on.
    czynnosci.Append();
    EXPECT_TRUE(czynnosci.LoadFromFile(plik)) << "a missing file is no failure";
    ASSERT_EQ(czynnosci.Count(), 1);
    EXPECT_EQ(czynnosci.Activity(0)->Name, QString());
    EXPECT_EQ(czynnosci.Activity(0)->Amount, 40.0);

    // The announced count is 4, but the keys cover less: rec2 has an amount and no name, and rec3
    // has neither. The count decides how many rows are made.
    ASSERT_TRUE(dir.write(QStringLiteral("aktywnosci.ini"), dietyKrajeIni("[OGOLNE]\n"
                                                                          "LiczbaWpisow=4\n"
                                                                          "[NAZWY]\n"
                                                                          "rec0=Załadunek\n"
                                                                          "rec1=Myjnia\n"
                                                                          "[KWOTY]\n"
                                                                          "rec0=40.5\n"
                                                                          "rec1=abc\n"
                                                                          "rec2=12\n")));
    ASSERT_TRUE(czynnosci.LoadFromFile(plik));
    // The row appended earlier stays in front, so 1 + 4 = 5. An amount that is missing or
    // unreadable loads as 0, not as the 40 a newly appended row gets.
    struct Wiersz
    {
        const char *nazwa;
        double kwota;
    } const wiersze[] = {{"", 40}, {"Załadunek", 40.5}, {"Myjnia", 0}, {"", 12}, {"", 0}};
    ASSERT_EQ(czynnosci.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(czynnosci.Activity(i)->Name, QString::fromUtf8(wiersze[i].nazwa));
        EXPECT_EQ(czynnosci.Activity(i)->Amount, wiersze[i].kwota);
    }

    // found without case, Polish letters too; -1 rows are none
    ASSERT_TRUE(czynnosci.FindByName(QStringLiteral("ZAŁADUNEK")));
    EXPECT_EQ(czynnosci.FindByName(QStringLiteral("ZAŁADUNEK"))->Amount, 40.5);
    EXPECT_FALSE(czynnosci.FindByName(QStringLiteral("Rozładunek")));
    // Positions outside the list give null, both before the first row and just past the last one,
    // so callers have to test the pointer.
    EXPECT_FALSE(czynnosci.Activity(-1));
    EXPECT_FALSE(czynnosci.Activity(5));
}

TEST(DietyKraje, ActivitiesEditInsertDeleteAndSave)
{
    velmo::test::TempProgramFolder dir;
    const QString plik = dir.file(QStringLiteral("aktywnosci.ini"));
    TActivitiesDataSource czynnosci;
    QAbstractItemModelTester tester(&czynnosci,
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    czynnosci.Append();
    czynnosci.Append();
    // Inserts before row 1, between the two appended rows. With the clamped insert at the end this
    // makes four rows.
    czynnosci.Insert(1);
    czynnosci.Insert(99); // clamped: at the end
    ASSERT_EQ(czynnosci.Count(), 4);
    EXPECT_TRUE(czynnosci.SetValue(0, TActivitiesDataSource::kName, QStringLiteral("Myjnia")));
    EXPECT_TRUE(czynnosci.SetValue(1, TActivitiesDataSource::kName, QStringLiteral("Załadunek")));
    // Typed text may use a decimal comma. A number followed by other text is refused as a whole
    // and leaves 12.75 in place, as the checks further down show.
    EXPECT_TRUE(czynnosci.setData(czynnosci.index(1, 1), QStringLiteral("12,75")));
    EXPECT_FALSE(czynnosci.setData(czynnosci.index(1, 1), QStringLiteral("12 zł")));
    EXPECT_TRUE(czynnosci.SetValue(2, TActivitiesDataSource::kAmount, 0.1));
    // The cells are 0 for the name and 1 for the amount, so there is no cell 2 to set.
    EXPECT_FALSE(czynnosci.SetValue(2, 2, 1));
    // Removes the row that the clamped insert added. Repeating the call is harmless, because row 3
    // is then past the end and the count stays at 3.
    czynnosci.Delete(3);
    czynnosci.Delete(3); // nothing there any more
    ASSERT_EQ(czynnosci.Count(), 3);
    EXPECT_EQ(czynnosci.data(czynnosci.index(1, 1)).toString(), QStringLiteral("12.75"));
    EXPECT_EQ(czynnosci.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nazwa"));

    ASSERT_TRUE(czynnosci.SaveToFile(plik));
    // Reading the file directly shows its layout: the count in one section, names and amounts
    // under rec keys numbered from 0. The amount is written with a point although it was typed
    // with a comma.
    velmo::TPlikIni ini;
    ASSERT_TRUE(ini.Czytaj(plik));
    EXPECT_EQ(ini.CzytajLiczbe("OGOLNE", "LiczbaWpisow", 0), 3);
    EXPECT_EQ(ini.CzytajTekst("NAZWY", "rec1", {}), QStringLiteral("Załadunek"));
    EXPECT_EQ(ini.CzytajTekst("KWOTY", "rec1", {}), QStringLiteral("12.75"));

    TActivitiesDataSource ponownie;
    ASSERT_TRUE(ponownie.LoadFromFile(plik));
    ASSERT_EQ(ponownie.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ponownie.Activity(i)->Name, czynnosci.Activity(i)->Name);
        // An exact comparison, so the written text has to read back as the same number. The 0.1 of
        // row 2 is the interesting case, since it has no exact binary form.
        EXPECT_EQ(ponownie.Activity(i)->Amount, czynnosci.Activity(i)->Amount);
    }
    czynnosci.Clear();
    EXPECT_EQ(czynnosci.rowCount(), 0);
}
