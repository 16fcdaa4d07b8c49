// "Opcje obliczania diet": ustawienia.ini, the two tables on "Ok" and "Anuluj", the exchange rate
// of the seven rows and the field checks. The window is driven through its handlers.
#include "core/DateTime.h"
#include "core/PlikIni.h"
#include "core/RoboczeDaty.h"
#include "core/TextLines.h"
#include "costs/ui/DietyOpcje.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

struct DietyOpcjeKlucz
{
    const char *sekcja, *klucz, *domyslna;
};

// Every key of ustawienia.ini with its default (the currency rows and the date apart).
const DietyOpcjeKlucz kDietyOpcjeKlucze[] = {
        {"TrybNaliczania", "TimeBaseChk", "1"},
        {"TrybNaliczania", "NightRideChk", "0"},
        {"TrybNaliczania", "NightRideEdit", "0"},
        {"TrybNaliczania", "NightRideCbx", "PLN"},
        {"TrybNaliczania", "WeekendChk", "0"},
        {"TrybNaliczania", "WeekendValueEdit", "150"},
        {"TrybNaliczania", "WeekendValueCbx", "PLN"},
        {"TrybNaliczania", "DistAbroadChk", "0"},
        {"TrybNaliczania", "DistAbroadEdit", "1"},
        {"TrybNaliczania", "DistAbroadCbx", "PLN"},
        {"TrybNaliczania", "DistChk", "0"},
        {"TrybNaliczania", "DrvLowDistEdit", "0.50"},
        {"TrybNaliczania", "DrvDistEdit", "10000"},
        {"TrybNaliczania", "DrvHighDistEdit", "0.60"},
        {"TrybNaliczania", "StdLowDistEdit", "0.40"},
        {"TrybNaliczania", "StdDistEdit", "10000"},
        {"TrybNaliczania", "StdHighDistEdit", "0.50"},
        {"TrybNaliczania", "Std2LowDistEdit", "0.40"},
        {"TrybNaliczania", "Std2DistEdit", "10000"},
        {"TrybNaliczania", "Std2HighDistEdit", "0.50"},
        {"TrybNaliczania", "AddDistLossChk", "1"},
        {"TrybNaliczania", "timeInPLChk", "0"},
        {"TrybNaliczania", "NightInPLChk", "0"},
        {"KwotaDiety", "CountryListChk", "1"},
        {"KwotaDiety", "AvgRateChk", "0"},
        {"KwotaDiety", "AvgRateEdit", "41"},
        {"KwotaDiety", "AvgRateCbx", "EUR"},
        {"KwotaDiety", "AvgNightRateChk", "0"},
        {"KwotaDiety", "AvgNightRateEdit", "140"},
        {"KwotaDiety", "AvgNightRateCbx", "EUR"},
        {"KwotaDiety", "PrcNightRateChk", "0"},
        {"KwotaDiety", "PrcNightRateEdit", "25"},
        {"KwotaDiety", "SeparateNightRateChk", "0"},
        {"KwotaDiety", "mobileAppInfoChk", "0"},
        {"Waluty", "ManualCurrencyRatesChk", "0"},
        {"Waluty", "UpdateCurrenciesChk", "1"},
        {"Pensje", "PensionChk", "0"},
        {"Pensje", "PensionEdit", "0"},
        {"Pensje", "ConstChargeChk", "0"},
        {"Pensje", "ConstChargeEdit", "0"},
        {"Pensje", "ImportChargesChk", "0"},
        {"Aktywnosci", "ActivitiesChk", "0"},
        {"MilogOgolne", "ExtCostsChk", "1"},
        {"MilogOgolne", "ExtCostOnlyRidesChk", "0"},
        {"MilogOgolne", "ExtCostsOnlyGermanyChk", "0"},
        {"MilogNiemcy", "GerMinHourWageTextEdit", "8.5"},
        {"MilogNiemcy", "PolMinHourWageTextEdit", "10"},
        {"MilogNiemcy", "GerMinFoodRateTextEdit", "7.63"},
        {"MilogNiemcy", "GerMinLodgeRateTextEdit", "7.43"},
        {"MilogNorwegia", "NorMinHourWageTextEdit", "158.32"},
        {"MilogFrancja", "FraMinHourWageTextEdit", "9.61"},
};

// The default code of each currency row in row order. Rows are numbered from 1, so row i takes
// entry i - 1.
const char *const kDietyOpcjeKodyRzedow[] = {"EUR", "CHF", "GBP", "NOK", "SEK", "DKK", "USD"};

QString dietyOpcjeFolder(const velmo::test::TempProgramFolder &dir)
{
    return dir.file(QStringLiteral("raporty/diety"));
}

QString dietyOpcjePlik(const velmo::test::TempProgramFolder &dir, const char *nazwa)
{
    return dietyOpcjeFolder(dir) + u'/' + QString::fromLatin1(nazwa);
}

// The current value of a control as ustawienia.ini writes it.
QString dietyOpcjeWartosc(TODietyOpcje &o, const QString &nazwa)
{
    // Switches are looked up first because their state has to be turned into "1" or "0". For a
    // name that is no switch, value() gives a null pointer and the text is read instead.
    if (QCheckBox *c = o.Przelaczniki.value(nazwa))
        return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return o.Tekst(nazwa);
}

// Sets a control by its key, whichever of the three maps holds it; a name in none of them changes
// nothing. setChecked emits toggled but not clicked, so handlers tied to a click do not run here.
// A code missing from a currency list gives index -1, which clears the selection.
void dietyOpcjeUstaw(TODietyOpcje &o, const QString &nazwa, const QString &wartosc)
{
    if (QCheckBox *c = o.Przelaczniki.value(nazwa))
        c->setChecked(wartosc == u'1');
    else if (QLineEdit *e = o.Pola.value(nazwa))
        e->setText(wartosc);
    else if (QComboBox *l = o.ListyWalut.value(nazwa))
        l->setCurrentIndex(l->findText(wartosc));
}

} // namespace

TEST(DietyOpcje, AFreshFolderWritesEveryKeyAtItsDefault)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TODietyOpcje o;
    o.Open(dietyOpcjeFolder(dir));
    o.Prepare();
    EXPECT_EQ(o.windowTitle(), QStringLiteral("Opcje obliczania diet"));
    EXPECT_EQ(o.Strony()->currentIndex(), 0);
    EXPECT_EQ(o.StronyKosztow()->currentIndex(), 0);

    velmo::TPlikIni ini;
    ASSERT_TRUE(ini.Czytaj(dietyOpcjePlik(dir, "ustawienia.ini")));
    // The list comparison fixes the order of the sections too, not only their presence.
    EXPECT_EQ(ini.Sekcje(),
              (QStringList{"TrybNaliczania", "KwotaDiety", "Waluty", "Pensje", "Aktywnosci",
                           "MilogOgolne", "MilogNiemcy", "MilogNorwegia", "MilogFrancja"}));
    // A fallback that no setting uses, so a missing key is told apart from one stored with an
    // empty value.
    const QString brak = QStringLiteral("<brak>");
    for (const DietyOpcjeKlucz &k : kDietyOpcjeKlucze) {
        SCOPED_TRACE(k.klucz);
        EXPECT_EQ(
                ini.CzytajTekst(QString::fromLatin1(k.sekcja), QString::fromLatin1(k.klucz), brak),
                QString::fromLatin1(k.domyslna));
        // The control must agree with the file, otherwise the next "Ok" would write something
        // other than the defaults.
        EXPECT_EQ(dietyOpcjeWartosc(o, QString::fromLatin1(k.klucz)),
                  QString::fromLatin1(k.domyslna));
    }
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ini.CzytajTekst("Waluty", QStringLiteral("ForeignValue%1Edit").arg(i), brak),
                  "1");
        EXPECT_EQ(ini.CzytajTekst("Waluty", QStringLiteral("ForeignCurrency%1Cbx").arg(i), brak),
                  QString::fromLatin1(kDietyOpcjeKodyRzedow[i - 1]));
        EXPECT_EQ(ini.CzytajTekst("Waluty", QStringLiteral("PLNValue%1Edit").arg(i), brak), "1");
    }
    // the rates' date is today before any fetch
    EXPECT_EQ(ini.CzytajTekst("Waluty", "CurrencyDateEdit", brak),
              QString::fromLatin1(Robocze::DataTekst(velmo::today())));
    EXPECT_EQ(o.DataKursow(), velmo::today());

    // the tables: the built-in countries written, no activities, the three known names
    EXPECT_EQ(o.Kraje().Count(), 79);
    EXPECT_TRUE(QFileInfo::exists(dietyOpcjePlik(dir, "diety.ini")));
    EXPECT_EQ(o.Czynnosci().Count(), 0);
    EXPECT_EQ(o.ZnaneCzynnosci(),
              (QStringList{QStringLiteral("Myjnia"), QStringLiteral("Załadunek"),
                           QStringLiteral("Rozładunek")}));
    // This switch depends on timeInPLChk, whose default is 0.
    EXPECT_FALSE(o.Przelaczniki.value("NightInPLChk")->isEnabled());
    EXPECT_FALSE(o.ChargesImported());
    EXPECT_TRUE(o.ChargeImportBtn->isEnabled()) << "the window installs the charges editor itself";
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST(DietyOpcje, EveryKeyRoundTripsThroughOk)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    // Kept outside the inner block because the first window is destroyed at its end. The second
    // window can then get the values from disk only.
    QStringList zmienione;
    {
        TODietyOpcje o;
        o.Open(dietyOpcjeFolder(dir));
        o.Prepare();
        // every control away from its default, each a value of its own
        int n = 0;
        // The position in the table goes into the value, so two swapped text fields would be
        // noticed. DrvDistEdit at position 12 gets 20012, AvgRateEdit at 25 gets 25.25 and
        // PrcNightRateEdit at 31 gets 61. The whole-number fields need branches of their own
        // because "Ok" refuses a decimal in them.
        for (const DietyOpcjeKlucz &k : kDietyOpcjeKlucze) {
            const QString nazwa = QString::fromLatin1(k.klucz);
            QString v;
            if (o.Przelaczniki.contains(nazwa))
                v = k.domyslna[0] == '1' ? QStringLiteral("0") : QStringLiteral("1");
            else if (o.ListyWalut.contains(nazwa))
                v = k.domyslna == QLatin1String("SEK") ? QStringLiteral("NOK")
                                                       : QStringLiteral("SEK");
            else if (nazwa.contains(QLatin1String("DistEdit"))
                     && !nazwa.contains(QLatin1String("Low"))
                     && !nazwa.contains(QLatin1String("High")))
                v = QString::number(20000 + n); // the thresholds are whole numbers
            else if (nazwa == QLatin1String("PrcNightRateEdit"))
                v = QString::number(30 + n);
            else
                v = QStringLiteral("%1.25").arg(n);
            dietyOpcjeUstaw(o, nazwa, v);
            // What the control really holds is noted, not the value meant for it. The key is put
            // in front so that a failed list comparison names the setting.
            zmienione << nazwa + u'=' + dietyOpcjeWartosc(o, nazwa);
            ++n;
        }
        o.Przelaczniki.value("ManualCurrencyRatesChk")->setChecked(true); // the rows editable
        // Codes are taken from entry 1 on, skipping the first, so KodyWalut() needs at least eight
        // entries for seven rows. The foreign amounts are whole numbers because their check
        // demands it; the PLN amounts may have decimals.
        for (int i = 1; i <= 7; ++i) {
            dietyOpcjeUstaw(o, QStringLiteral("ForeignValue%1Edit").arg(i),
                            QString::number(i * 10));
            dietyOpcjeUstaw(o, QStringLiteral("ForeignCurrency%1Cbx").arg(i),
                            TODietyOpcje::KodyWalut().at(i));
            dietyOpcjeUstaw(o, QStringLiteral("PLNValue%1Edit").arg(i),
                            QStringLiteral("%1.5").arg(i));
        }
        o.CurrencyDateEdit->setDate(QDate(2024, 3, 15));
        o.OkBtnClick();
        EXPECT_EQ(o.result(), QDialog::Accepted);
        // A message here would mean that a field check refused one of the values and nothing was
        // saved. The joined texts show which one.
        ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join(u'\n').toStdString();
    }
    velmo::TPlikIni ini;
    ASSERT_TRUE(ini.Czytaj(dietyOpcjePlik(dir, "ustawienia.ini")));
    // FraMinHourWageTextEdit is the last key, at position 50, hence 50.25. Adding, removing or
    // moving keys in the table changes this number, here and in the checks below.
    EXPECT_EQ(ini.CzytajTekst("MilogFrancja", "FraMinHourWageTextEdit", {}),
              QStringLiteral("50.25"));

    // Open is enough to fill the controls from the file; Prepare is not called on this window.
    TODietyOpcje o;
    o.Open(dietyOpcjeFolder(dir));
    QStringList wczytane;
    for (const DietyOpcjeKlucz &k : kDietyOpcjeKlucze)
        wczytane << QString::fromLatin1(k.klucz) + u'='
                            + dietyOpcjeWartosc(o, QString::fromLatin1(k.klucz));
    EXPECT_EQ(wczytane, zmienione);
    EXPECT_EQ(o.Tekst("FraMinHourWageTextEdit"), QStringLiteral("50.25"));
    EXPECT_DOUBLE_EQ(o.Liczba("FraMinHourWageTextEdit"), 50.25);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(o.Tekst(QStringLiteral("ForeignValue%1Edit").arg(i)), QString::number(i * 10));
        EXPECT_EQ(o.Tekst(QStringLiteral("ForeignCurrency%1Cbx").arg(i)),
                  TODietyOpcje::KodyWalut().at(i));
        EXPECT_EQ(o.Tekst(QStringLiteral("PLNValue%1Edit").arg(i)), QStringLiteral("%1.5").arg(i));
    }
    EXPECT_EQ(o.CurrencyDateEdit->date(), QDate(2024, 3, 15));
    // Row 1 holds the amount 1 * 10, the code at entry 1, which is PLN, and 1.5 on the PLN side.
    EXPECT_EQ(o.CurrencyText(1), QStringLiteral("10 PLN = 1.5 PLN"));
}

TEST(DietyOpcje, KeysAreReadWithoutCaseOnlyInTheirSectionAndCheckBoxesByTheirNumber)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    // The file is written before any window has opened the folder, so the test has to create the
    // folder itself.
    QDir().mkpath(dietyOpcjeFolder(dir));
    // Two keys are planted in a foreign section: AvgRateEdit=99 under the first one and
    // FraMinHourWageTextEdit under MilogNorwegia. Neither may reach its control. The expected 55
    // comes from KwotaDiety and 9.61 is the default.
    ASSERT_TRUE(velmo::zapiszLinieCp1250(
            dietyOpcjePlik(dir, "ustawienia.ini"),
            {"[trybnaliczania]", "TIMEBASECHK=0", "NightRideChk=2", "WeekendChk=tak", "DistChk=-1",
             "AvgRateEdit=99", "timeInPLChk=1", "[KwotaDiety]", "avgrateedit=55", "AvgRateCbx=XYZ",
             "[MilogNorwegia]", "FraMinHourWageTextEdit=1.11", "[Waluty]",
             "CurrencyDateEdit=2023-02-30"}));
    TODietyOpcje o;
    o.Open(dietyOpcjeFolder(dir));
    struct Przypadek
    {
        const char *nazwa, *wartosc;
    } const przypadki[] = {
            {"TimeBaseChk", "0"},  // the section and the key without case
            {"NightRideChk", "1"}, // any other number checks it
            {"WeekendChk", "0"},   // unreadable: unchecked
            {"DistChk", "1"},
            {"AvgRateEdit", "55"}, // only the key of its own section counts
            {"AvgRateCbx", "EUR"}, // a code the list lacks keeps the default
            {"FraMinHourWageTextEdit", "9.61"},
            {"AddDistLossChk", "1"}, // a missing key keeps its default
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(dietyOpcjeWartosc(o, QString::fromLatin1(p.nazwa)),
                  QString::fromLatin1(p.wartosc))
                << p.nazwa;
    // The stored timeInPLChk=1 must also release the dependent switch during loading, without a
    // click by the user.
    EXPECT_TRUE(o.Przelaczniki.value("NightInPLChk")->isEnabled());
    EXPECT_EQ(o.DataKursow(), velmo::today()) << "an impossible date keeps today";
}

TEST(DietyOpcje, CancelRestoresTheCountriesAndTheControlsButKeepsTheActivityEdits)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    // Counts the calls of the settings callback. Open and Prepare together make one, and Cancel
    // adds a second, because the restored values have to be announced as well.
    int przeladowania = 0;
    TODietyOpcje o;
    o.PoZmianieUstawien = [&] {
        ++przeladowania;
    };
    o.Open(dietyOpcjeFolder(dir));
    o.Prepare();
    EXPECT_EQ(przeladowania, 1);
    // The row number of this country in the built-in list. The name is asserted first, so a
    // changed list stops the test here and not with a puzzling rate further down.
    const int niemcy = 58;
    ASSERT_EQ(o.Kraje().Country(niemcy)->Name, QStringLiteral("Niemcy"));
    // The daily rate goes from 49 to 70 in memory, and Cancel has to bring back 49.
    ASSERT_TRUE(o.Kraje().SetValue(niemcy, velmo::TCountriesDataSource::kRate, 70));
    o.Czynnosci().Append();
    o.Czynnosci().SetValue(0, velmo::TActivitiesDataSource::kName, QStringLiteral("Ważenie"));
    o.Czynnosci().SetValue(0, velmo::TActivitiesDataSource::kAmount, 15.5);
    o.Pola.value("PensionEdit")->setText(QStringLiteral("3000"));
    // click() is used because the exclusion hangs on the user's click. Before it the country list
    // is on and the average rate off; Cancel has to return both to that state.
    o.Przelaczniki.value("CountryListChk")->click();
    EXPECT_TRUE(o.Przelaczniki.value("AvgRateChk")->isChecked()) << "the click excludes the other";

    o.CancelBtnClick();
    EXPECT_EQ(o.result(), QDialog::Rejected);
    EXPECT_EQ(przeladowania, 2);
    EXPECT_EQ(o.Kraje().Country(niemcy)->DailyRate, 49);
    EXPECT_EQ(o.Tekst("PensionEdit"), QStringLiteral("0"));
    EXPECT_TRUE(o.Zaznaczone("CountryListChk"));
    EXPECT_FALSE(o.Zaznaczone("AvgRateChk"));
    ASSERT_EQ(o.Czynnosci().Count(), 1);
    // Activity names are found without regard to letter case, Polish letters included, so
    // "WAŻENIE" finds "Ważenie".
    EXPECT_DOUBLE_EQ(o.FindActivityAmount(QStringLiteral("WAŻENIE")), 15.5);
    // "Myjnia" is one of the known names but has no row in the table, and -1 reports that. An
    // amount of 0 can thus be told from a missing activity.
    EXPECT_DOUBLE_EQ(o.FindActivityAmount(QStringLiteral("Myjnia")), -1);
    EXPECT_FALSE(QFileInfo::exists(dietyOpcjePlik(dir, "czynnosci.txt"))) << "only Ok writes it";

    // A second window on the same folder sees only what is on disk. It finds the activity although
    // the first window was cancelled, while the country rate is still the old one.
    TODietyOpcje drugie;
    drugie.Open(dietyOpcjeFolder(dir));
    EXPECT_EQ(drugie.Czynnosci().Count(), 1) << "the activity edit reached aktywnosci.ini";
    EXPECT_EQ(drugie.FindCountry(QStringLiteral("Niemcy"))->DailyRate, 49);
    // Unlike activities, countries are looked up with their exact letter case.
    EXPECT_FALSE(drugie.FindCountry(QStringLiteral("niemcy")));

    // "Ok" keeps the activity and adds its name to the known ones, once
    drugie.Prepare();
    drugie.OkBtnClick();
    drugie.Czynnosci().Append();
    // The second row differs from the first only in the case of its first letter. It must not add
    // another known name, so the file ends with a single "Ważenie".
    drugie.Czynnosci().SetValue(1, velmo::TActivitiesDataSource::kName, QStringLiteral("ważenie"));
    drugie.OkBtnClick();
    QStringList linie;
    ASSERT_TRUE(velmo::czytajLinieCp1250(dietyOpcjePlik(dir, "czynnosci.txt"), linie));
    EXPECT_EQ(linie, (QStringList{"Activity", "Myjnia", QStringLiteral("Załadunek"),
                                  QStringLiteral("Rozładunek"), QStringLiteral("Ważenie")}));
    TODietyOpcje trzecie;
    trzecie.Open(dietyOpcjeFolder(dir));
    trzecie.Prepare();
    // The first line of the file is the heading "Activity", so the names start at the second line.
    EXPECT_EQ(trzecie.ZnaneCzynnosci(), linie.mid(1));
}

TEST(DietyOpcje, ExchangeRateTakesTheFirstRowOfTheCode)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TODietyOpcje o;
    o.Open(dietyOpcjeFolder(dir));
    struct Rzad
    {
        // One currency row as the window shows it: foreign amount, code, PLN amount. The rate is
        // the PLN amount divided by the foreign one, so 430,5 for 100 gives 4.305.
        const char *obca, *kod, *pln;
    };
    struct Przypadek
    {
        const char *opis;
        // In the last four cases both rows hold USD and the second is valid at 4.2. The expected 1
        // shows that the first row with the code decides even when its amounts are unusable, and
        // that the search does not go on to the next row.
        Rzad r1, r2;
        const char *kod;
        double kurs;
    } const przypadki[] = {
            {"the default rows", {"1", "EUR", "1"}, {"1", "CHF", "1"}, "EUR", 1},
            {"a code no row holds", {"1", "EUR", "4.30"}, {"1", "CHF", "4.5"}, "PLN", 1},
            {"PLN over foreign", {"1", "EUR", "4.30"}, {"1", "CHF", "4.5"}, "EUR", 4.30},
            {"a comma reads as a point", {"100", "EUR", "430,5"}, {"1", "CHF", "1"}, "EUR", 4.305},
            {"the first of two rows", {"1", "USD", "3.9"}, {"1", "USD", "4.2"}, "USD", 3.9},
            {"an empty PLN amount", {"1", "USD", ""}, {"1", "USD", "4.2"}, "USD", 1},
            {"an empty foreign amount", {"", "USD", "3.9"}, {"1", "USD", "4.2"}, "USD", 1},
            {"a zero foreign amount", {"0", "USD", "3.9"}, {"1", "USD", "4.2"}, "USD", 1},
            {"an unreadable amount", {"1", "USD", "x"}, {"1", "USD", "4.2"}, "USD", 1},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        const Rzad rzedy[] = {p.r1, p.r2};
        // The window is shared by the cases, so both rows are set anew each time. Rows 3 to 7 keep
        // their defaults throughout.
        for (int i = 1; i <= 2; ++i) {
            dietyOpcjeUstaw(o, QStringLiteral("ForeignValue%1Edit").arg(i),
                            QString::fromLatin1(rzedy[i - 1].obca));
            dietyOpcjeUstaw(o, QStringLiteral("ForeignCurrency%1Cbx").arg(i),
                            QString::fromLatin1(rzedy[i - 1].kod));
            dietyOpcjeUstaw(o, QStringLiteral("PLNValue%1Edit").arg(i),
                            QString::fromLatin1(rzedy[i - 1].pln));
        }
        EXPECT_DOUBLE_EQ(o.ExchangeRate(QString::fromLatin1(p.kod)), p.kurs);
    }
}

TEST(DietyOpcje, FieldChecksWithTheirMessages)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TODietyOpcje o;
    o.Open(dietyOpcjeFolder(dir));
    // The expected message is the typed text followed by the complaint, so an empty field gives a
    // message starting with a blank. Whole-number fields refuse an empty text except for the
    // foreign amounts, and the decimal field AvgRateEdit accepts it.
    struct Przypadek
    {
        const char *pole, *tekst;
        const char *blad; // nullptr when the text passes
    } const przypadki[] = {
            {"PrcNightRateEdit", "", " nie jest liczbą całkowitą"},
            {"PrcNightRateEdit", "25", nullptr},
            {"PrcNightRateEdit", "2.5", "2.5 nie jest liczbą całkowitą"},
            {"AvgRateEdit", "", nullptr},
            {"AvgRateEdit", "41,5", nullptr},
            {"AvgRateEdit", "4x", "4x nie jest liczbą"},
            {"DrvDistEdit", "", " nie jest liczbą całkowitą"},
            {"ForeignValue3Edit", "", nullptr},
            {"ForeignValue3Edit", "100", nullptr},
            {"ForeignValue3Edit", "1,5", "1,5 nie jest liczbą całkowitą"},
            {"PLNValue3Edit", "4,3215", nullptr},
            {"GerMinHourWageTextEdit", "osiem", "osiem nie jest liczbą"},
            // the four that the rules read, checked like their siblings
            {"WeekendValueEdit", "150,50", nullptr},
            {"WeekendValueEdit", "sto", "sto nie jest liczbą"},
            {"Std2LowDistEdit", "0,4", nullptr},
            {"Std2LowDistEdit", "0;4", "0;4 nie jest liczbą"},
            {"Std2HighDistEdit", "x", "x nie jest liczbą"},
            {"Std2DistEdit", "12000", nullptr},
            {"Std2DistEdit", "", " nie jest liczbą całkowitą"},
            {"Std2DistEdit", "1.5", "1.5 nie jest liczbą całkowitą"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(std::string(p.pole) + " '" + p.tekst + "'");
        o.CancelBtnClick(); // every other field back at its last saved value, all valid ones
        // Cleared after the cancel, so that only messages of the current case are counted below.
        ui->clear();
        o.Pola.value(QString::fromLatin1(p.pole))->setText(QString::fromUtf8(p.tekst));
        // Cancel has just set Rejected. The value -1 is neither Rejected nor Accepted, so finding
        // it later proves that "Ok" did not close the window.
        o.setResult(-1);
        EXPECT_EQ(o.SprawdzPole(QString::fromLatin1(p.pole)), p.blad == nullptr);
        o.OkBtnClick();
        if (p.blad) {
            EXPECT_EQ(o.result(), -1) << "the window stays open";
            // Two messages are expected because the field is checked twice: once by SprawdzPole
            // directly and once by "Ok".
            ASSERT_EQ(ui->callsOf("message").size(), 2);
            EXPECT_EQ(ui->messages().at(0), QString::fromUtf8(p.blad));
            EXPECT_EQ(ui->callsOf("message").at(0).caption, QString());
            // The refused field is also marked through a dynamic property, which can be read
            // without looking at its appearance.
            EXPECT_TRUE(
                    o.Pola.value(QString::fromLatin1(p.pole))->property("niepoprawne").toBool());
        } else {
            EXPECT_EQ(o.result(), QDialog::Accepted);
            EXPECT_TRUE(ui->messages().isEmpty());
        }
    }
    // the grids' amounts: whole numbers for the countries, decimals for the activities
    EXPECT_EQ(TODietyOpcje::WynikSprawdzenia(TODietyOpcje::Sprawdzenie::Calkowita, "49"),
              QString());
    EXPECT_EQ(TODietyOpcje::WynikSprawdzenia(TODietyOpcje::Sprawdzenie::Dziesietna, "40,5"),
              QString());
}

TEST(DietyOpcje, TheCurrencySwitchesAndTheChargesEditor)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TODietyOpcje o;
    o.Open(dietyOpcjeFolder(dir));
    o.Prepare();
    QCheckBox *reczne = o.Przelaczniki.value("ManualCurrencyRatesChk");
    QCheckBox *aktualizuj = o.Przelaczniki.value("UpdateCurrenciesChk");
    // By default the rates are updated automatically, so the button is active and the rows are
    // locked.
    EXPECT_TRUE(o.UpdateCurrenciesBtn->isEnabled());
    EXPECT_FALSE(o.Pola.value("PLNValue1Edit")->isEnabled());
    // Here setChecked is enough to switch the other box off. Manual and automatic rates exclude
    // each other in both directions, and the rows are editable only while the manual switch is on.
    reczne->setChecked(true);
    EXPECT_FALSE(aktualizuj->isChecked());
    EXPECT_FALSE(o.UpdateCurrenciesBtn->isEnabled());
    EXPECT_TRUE(o.Pola.value("PLNValue7Edit")->isEnabled());
    EXPECT_TRUE(o.ListyWalut.value("ForeignCurrency4Cbx")->isEnabled());
    aktualizuj->setChecked(true);
    EXPECT_FALSE(reczne->isChecked());
    EXPECT_FALSE(o.Pola.value("ForeignValue2Edit")->isEnabled());

    o.Przelaczniki.value("timeInPLChk")->setChecked(true);
    EXPECT_TRUE(o.Przelaczniki.value("NightInPLChk")->isEnabled());

    QWidget *wlasciciel = nullptr;
    // Replaces the editor the window installed for itself, so the click opens nothing and only
    // notes which widget was passed as owner.
    o.UstawEdycjeObciazen([&](QWidget *w) { wlasciciel = w; });
    ASSERT_TRUE(o.ChargeImportBtn->isEnabled());
    o.ChargeImportBtn->click();
    EXPECT_EQ(wlasciciel, &o);
    // The click sets this mark, and the Prepare below must clear it, so that each new showing of
    // the window starts without it.
    EXPECT_TRUE(o.ChargesImported());
    o.Prepare();
    EXPECT_FALSE(o.ChargesImported());
}

TEST(DietyOpcje, TheMinimumWageRatesFollowOpenOkAndCancel)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TODietyOpcje o;
    o.Open(dietyOpcjeFolder(dir));
    o.Prepare();
    // The provider is looked up by country name and cast to its own type to reach the rate fields.
    // A wrong index or type gives a null pointer, which the two asserts catch before it is used.
    auto *francja = dynamic_cast<velmo::TFranceMilogProvider *>(
            o.Milog().Provider(o.Milog().IndexOf(QStringLiteral("Francja"))));
    auto *niemcy = dynamic_cast<velmo::TGermanyMilogProvider *>(
            o.Milog().Provider(o.Milog().IndexOf(QStringLiteral("Niemcy"))));
    ASSERT_TRUE(francja);
    ASSERT_TRUE(niemcy);
    EXPECT_DOUBLE_EQ(francja->FraMinHourWage, 9.61) << "read once the settings are loaded";
    // This field is compared as a float, against 7.63f; a comparison with the double 7.63 would
    // fail on rounding.
    EXPECT_FLOAT_EQ(niemcy->GerMinFoodRate, 7.63f);

    o.Pola.value("FraMinHourWageTextEdit")->setText(QStringLiteral("11,5"));
    EXPECT_DOUBLE_EQ(francja->FraMinHourWage, 9.61) << "not before the options are confirmed";
    o.OkBtnClick();
    EXPECT_DOUBLE_EQ(francja->FraMinHourWage, 11.5);

    o.Pola.value("FraMinHourWageTextEdit")->setText(QStringLiteral("20"));
    o.CancelBtnClick();
    // Cancel returns to the text saved by the last "Ok", with its comma as typed. The provider's
    // number stays at 11.5.
    EXPECT_EQ(o.Tekst("FraMinHourWageTextEdit"), QStringLiteral("11,5"));
    EXPECT_DOUBLE_EQ(francja->FraMinHourWage, 11.5);

    // the rules read "Tylko jazda" and the EUR row through the window
    o.Przelaczniki.value("ExtCostOnlyRidesChk")->setChecked(true);
    EXPECT_TRUE(o.OptionChecked(QStringLiteral("ExtCostOnlyRidesChk")));
    // The EUR row is read at the time of the calculation, so 4,5 PLN for 1 EUR takes effect
    // without "Ok".
    o.Pola.value("PLNValue1Edit")->setText(QStringLiteral("4,5"));
    velmo::TRateRecord r;
    // Written in lower case on purpose: the rules must find the provider in spite of it.
    r.CountryName = QStringLiteral("francja");
    r.WorkMinutes = 600;
    r.DriveMinutes = 120; // 2 h driving: 2.5 h paid
    // With only driving time counted, the 600 minutes of work play no part. The expected amount is
    // 2.5 * 11.5 * 4.5 = 129.375 PLN.
    EXPECT_NEAR(o.Milog().CalculateRate(r), 2.5 * 11.5 * 4.5, 1e-3);
}

TEST(DietyOpcje, GridCellsAreCheckedBeforeTheyGoIntoTheRows)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TODietyOpcje o;
    o.Open(dietyOpcjeFolder(dir));
    o.Prepare();
    // The activity table starts empty, and the cases below need row 0 to write to.
    o.Czynnosci().Append();
    // The order of the cases matters, as they work on the same rows. 5.5 is refused and must leave
    // the 55 of the case before it, and "dużo" must leave 12.5.
    struct Przypadek
    {
        bool kraje;
        int kolumna;
        const char *tekst;
        const char *blad; // nullptr when it goes in
        const char *wartosc;
    } const przypadki[] = {
            {true, 1, "55", nullptr, "55"},
            {true, 1, "5.5", "5.5 nie jest liczbą całkowitą", "55"},
            {true, 2, "", " nie jest liczbą całkowitą", "150"},
            {true, 3, "CHF", nullptr, "CHF"},          // the currency from its list
            {false, 0, "Ważenie", nullptr, "Ważenie"}, // a name the list does not know
            {false, 1, "12,5", nullptr, "12.5"},
            {false, 1, "dużo", "dużo nie jest liczbą", "12.5"},
    };
    const int niemcy = 58;
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(std::string(p.tekst));
        ui->clear();
        QTableView *t = p.kraje ? o.SiatkaKrajow() : o.SiatkaCzynnosci();
        const QModelIndex i = t->model()->index(p.kraje ? niemcy : 0, p.kolumna);
        QStyleOptionViewItem opcja;
        // The editor is created through the delegate, as the view would do it, but owned by the
        // test. Deleting it early is fine, since a destroyed Qt widget removes itself from its
        // parent.
        std::unique_ptr<QWidget> edytor(t->itemDelegate()->createEditor(t->viewport(), opcja, i));
        ASSERT_TRUE(edytor);
        t->itemDelegate()->setEditorData(edytor.get(), i);
        if (auto *c = qobject_cast<QComboBox *>(edytor.get())) {
            // The two list editors differ: activity names may be typed freely, while a currency
            // can only be picked from its list.
            if (c->isEditable())
                c->setEditText(QString::fromUtf8(p.tekst));
            else
                c->setCurrentIndex(c->findText(QString::fromUtf8(p.tekst)));
        } else {
            qobject_cast<QLineEdit *>(edytor.get())->setText(QString::fromUtf8(p.tekst));
        }
        // Here the delegate checks the text. A refused one shows its message and the model keeps
        // its old value; an accepted one is stored as a number, so "12,5" reads back as 12.5.
        t->itemDelegate()->setModelData(edytor.get(), t->model(), i);
        EXPECT_EQ(ui->messages(), p.blad ? QStringList{QString::fromUtf8(p.blad)} : QStringList());
        EXPECT_EQ(t->model()->data(i).toString(), QString::fromUtf8(p.wartosc));
    }
    // The lookups used outside the grids must see the same edited values: 55 from the first case
    // and 12.5 under the typed activity name.
    EXPECT_EQ(o.FindCountry(QStringLiteral("Niemcy"))->DailyRate, 55);
    EXPECT_DOUBLE_EQ(o.FindActivityAmount(QStringLiteral("ważenie")), 12.5);
}
