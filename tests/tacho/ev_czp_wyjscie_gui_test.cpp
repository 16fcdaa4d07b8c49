// The outputs of the working-time report from device events: the table each page exports, the
// titles and the period line, "wydruk.pdf" written without a dialog, the CSV through the cell
// function, the printout with its header row, and the options the periodic reports keep.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"
#include "tables/BXML_OpcjeExpImp.h"
#include "tacho/EV_CzasPracyWyjscie.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

namespace O = EV_CzasPracyWyjscie;
using velmo::test::TempProgramFolder;

// A file that cannot be opened gives an empty array, so the failure shows up in the content checks
// of the caller.
QByteArray czytaj(const QString &plik)
{
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two columns, a header row and two data rows; one text holds the separator.
O::TTabela tabela()
{
    O::TTabela t;
    t.Kolumny = 2;
    t.Wiersze = 3;
    // The function captures nothing and its texts are static, so the returned table stays usable
    // after tabela() ends. It is called with the column first, while the array is indexed by row
    // first; valid are columns 0 to 1 and rows 0 to 2.
    t.Komorka = [](int k, int w, TKomorkaDruku &c) {
        static const QString teksty[3][2] = {
                {QStringLiteral("Data"), QStringLiteral("Opis")},
                {QStringLiteral("2026-03-02 10:00:00"), QStringLiteral("Zbyt długa jazda; 4h50")},
                {QStringLiteral("1899-12-30"), QStringLiteral("Razem")}};
        c.Tekst = teksty[w][k];
        // The heading gets a colour of its own so that the printout test can show that it is not
        // carried over.
        c.Tlo = w == 0 ? velmo::TColor(0x4700F2) : velmo::kKolorBialy;
    };
    return t;
}

TEST(EvCzpWyjscie, TheTableOfEachPageAndItsTitle)
{
    // The inner page number counts only on "Limity": the details are asked for with 1 and still
    // give their own table. The graphic page and the group limits have no table of their own here
    // and fall back to the summary.
    struct Case
    {
        int strona, limity;
        O::Tabela tabela;
        const char *tytul;
        bool doPliku;
    } const cases[] = {
            {O::StronaSzczegoly, 1, O::Szczegoly, "Raport czasu pracy dla kierowcy: ", false},
            {O::StronaPodsumowanie, 0, O::Podsumowanie,
             "Podsumowanie czasu pracy dla kierowcy: ", false},
            {O::StronaGraficznie, 0, O::Podsumowanie,
             "Podsumowanie czasu pracy dla kierowcy: ", false},
            {O::StronaLimityGrupowe, 1, O::Podsumowanie,
             "Podsumowanie czasu pracy dla kierowcy: ", false},
            {O::StronaLimity, 0, O::Wykroczenia, "Raport wykroczeń limitów dla kierowcy: ", true},
            {O::StronaLimity, 1, O::PodsumowanieLimitow,
             "Raport podsumowań limitów dla kierowcy: ", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.strona << "/" << c.limity);
        const O::Tabela t = O::TabelaStrony(c.strona, c.limity);
        EXPECT_EQ(t, c.tabela);
        EXPECT_EQ(O::Tytul(t), QString::fromUtf8(c.tytul));
        EXPECT_EQ(O::WydrukDoPliku(t), c.doPliku);
    }
    TDateTime od = 0, doKonca = 0;
    ASSERT_TRUE(velmo::tryEncodeDate(2026, 3, 2, od));
    // The end used next adds 23/24 and 59/1440 of a day, together 1439 of 1440 minutes, so it
    // prints as 23:59:00, while od has no fraction and prints as a date alone.
    ASSERT_TRUE(velmo::tryEncodeDate(2026, 3, 15, doKonca));
    // the time is left out at midnight
    EXPECT_EQ(O::LiniaOkresu(od, doKonca + 23.0 / 24 + 59.0 / 1440),
              QStringLiteral("Okres: 2026-03-02 - 2026-03-15 23:59:00"));
    // Here the end has no fraction either, so both dates stand without a time.
    EXPECT_EQ(O::TytulyPDF(O::Szczegoly, QStringLiteral("Jan Kowalski"), od, doKonca),
              (QStringList{QStringLiteral("Raport czasu pracy dla kierowcy: Jan Kowalski"),
                           QStringLiteral("Okres: 2026-03-02 - 2026-03-15")}));
}

TEST(EvCzpWyjscie, WydrukPdfWithoutADialogTheCsvAndThePrintout)
{
    // The program folder is replaced for the length of the test, so "wydruk.pdf" is written to a
    // temporary place.
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    oglowny = &g;
    TDateTime od = 0;
    ASSERT_TRUE(velmo::tryEncodeDate(2026, 3, 2, od));
    // Seven days less one minute: the period ends on 2026-03-08 at 23:59.
    const QStringList tytuly
            = O::TytulyPDF(O::Wykroczenia, QStringLiteral("Jan Kowalski"), od, od + 7 - 1.0 / 1440);
    {
        TODrukPDF pdf;
        // The path is passed in, so no name is asked for; the calls without a path below take
        // their name from the queue.
        EXPECT_EQ(O::EksportPDF(tabela(), tytuly, pdf, O::PlikWydruku()), WynikEksportu::Zapisany);
    }
    EXPECT_TRUE(ui->callsOf(QStringLiteral("save")).isEmpty());
    const velmo::test::PdfContents pdf = velmo::test::readPdf(O::PlikWydruku());
    ASSERT_TRUE(pdf.loaded);
    const QString all = pdf.pageGlyphs.join(QString());
    // The texts are copied, not referenced, because remove() changes them in place. "Razem" stands
    // in the last row and shows that the table was written to its end.
    for (QString t : {tytuly[0], tytuly[1], QStringLiteral("Zbyt długa jazda; 4h50"),
                      QStringLiteral("Razem")}) {
        t.remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_TRUE(all.contains(t)) << t.toStdString();
    }
    // the PDF asked for a name: an empty answer ends silently
    {
        TODrukPDF pdf2;
        // An empty name stands for a cancelled dialog and must come back as Anulowany, not as an
        // error.
        ui->queueSaveFile(QString());
        EXPECT_EQ(O::EksportPDF(tabela(), tytuly, pdf2), WynikEksportu::Anulowany);
    }

    {
        TODrukPDF csv;
        ui->queueSaveFile(dir.file(QStringLiteral("wykroczenia.csv")));
        EXPECT_EQ(O::EksportCSV(tabela(), csv), WynikEksportu::Zapisany);
    }
    const QString tekst = velmo::fromCp1250(czytaj(dir.file(QStringLiteral("wykroczenia.csv"))));
    // The cell holds the separator, so it has to be quoted; otherwise it would split into two
    // fields.
    EXPECT_TRUE(tekst.contains(QStringLiteral("\"Zbyt długa jazda; 4h50\"")))
            << tekst.toStdString();
    // The heading has no separator in it and stays unquoted, and nothing precedes it in the file.
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("Data;Opis"))) << tekst.toStdString();

    TODrukowanieTekstowe druk;
    EXPECT_FALSE(O::Wydruk(tabela(), O::Wykroczenia, QStringLiteral("Jan Kowalski"), od, od + 7,
                           druk)); // the printer setup cancelled
    // The rows are filled before the printer is asked for, so all three can be checked although
    // the call returned false.
    ASSERT_EQ(druk.Wiersze().size(), 3u);
    EXPECT_EQ(druk.Wiersze()[0]->Komorki,
              (QStringList{QStringLiteral("Data"), QStringLiteral("Opis")}));
    // The heading was given a colour in tabela() but is printed on white.
    EXPECT_EQ(druk.Wiersze()[0]->Tlo, velmo::kKolorBialy);
    oglowny = nullptr;
}

TEST(EvCzpWyjscie, TheOptionsThePeriodicReportsKeep)
{
    TempProgramFolder dir;
    const QString tabele = dir.path() + QStringLiteral("BazyXML/demo/");
    QDir().mkpath(tabele);
    glowny::NumerKlienta = 4711;
    TRekOpcjeRTar rekord;
    EV_RTar_Opcje::OpcjeDomyslne(rekord);
    velmo::ColumnChoice wybor;
    for (int i = 1; i <= 18; ++i)
        wybor.DodajKolumne(QString::number(i));
    // Indexes start at 0, so this switches off the second column, the one named "2".
    wybor.Ustaw(1, false);
    // One entry more than the 42 that are stored, to test the cut. The first 22 hold 0 to 21 and
    // the rest -1.
    std::vector<std::int32_t> kolejnosc(43, -1);
    for (int i = 0; i < 22; ++i)
        kolejnosc[std::size_t(i)] = i;
    TOBXML_OpcjeExpImp t(nullptr, tabele);
    O::EksportujOpcje(rekord, wybor, kolejnosc, t);
    const TRekBXML_OpcjeExpImp *k
            = t.ZnajdzOpcje(QStringLiteral("OpcjeEVCzasPracy_KolejKolP"), 4711);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->I[0], 42);
    EXPECT_EQ(k->I[1], 0);
    // Entry n of the order lands in I[n + 1]: I[22] is entry 21, and I[42] is entry 41, already a
    // -1.
    EXPECT_EQ(k->I[22], 21);
    EXPECT_EQ(k->I[42], -1);
    // The 43rd entry was -1, so a 0 here shows that it was not written.
    EXPECT_EQ(k->I[43], 0); // only 42 entries
    const TRekBXML_OpcjeExpImp *c = t.ZnajdzOpcje(QStringLiteral("OpcjeEVCzasPracy_Kolumny"), 4711);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->I[0], 17); // every column but the second
    // The chosen columns are stored by index without gaps: 0 comes first, 1 is switched off, so 2
    // takes the second place.
    EXPECT_EQ(c->I[2], 2);
    EXPECT_NE(t.ZnajdzOpcje(QStringLiteral("EVRCzasPracyOpcje"), 4711), nullptr);
    glowny::NumerKlienta = 0;
}

} // namespace
