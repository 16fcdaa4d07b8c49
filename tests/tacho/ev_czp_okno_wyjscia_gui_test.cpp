// The outputs of the window "Czas pracy kierowców" after a small run over hand-made events: the
// details and summary PDF read back, the CSV of each page, the text printing to a PDF printer,
// and "Wydruk bezpośredni" on "Limity" writing "wydruk.pdf" without a dialog.
#include "EvCzasPracyTestowe.h"
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "reporting/output/Drukara.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/ui/workingtime/EV_RTar_Opcje.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"
#include "tacho/EV_CzasPracyWyjscie.h"
#include "tacho/EV_LimityCzasuPracy.h"
#include "tacho/EV_ZbieranieCzasuPracy.h"
#include "tacho/EV_ZdarzeniaKierowcy.h"
#include "tacho/ui/EV_RaportCzasuPracy.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

namespace O = EV_CzasPracyWyjscie;
using czptest::at;
using czptest::Ev;
using czptest::kKierowca;

// This number joins the test data: the events carry it, Nazwy returns it for the vehicle and the
// reader filters by it.
constexpr std::int32_t kSN = 11;

// Fixed answers in place of the name tables. The arguments are ignored, so every vehicle and
// driver id gets the same result.
class Nazwy : public czas_pracy::TNazwyZbierania
{
public:
    std::int32_t SNPojazdu(std::int32_t) override { return kSN; }
    QString NazwaPojazdu(std::int32_t) override { return QStringLiteral("WX 1234A"); }
    std::int32_t PojazdTP1(std::int32_t) override { return 12; }
    QString NazwaKierowcy(std::int32_t) override { return QStringLiteral("Jan Kowalski"); }
    void PozycjeKTCH(std::int32_t, czas_pracy::ListaPojazdowKierowcy &l) override
    {
        // The entry carries the vehicle id 1011, not the SN; SNPojazdu leads from it back to
        // device 11, whose events are then read.
        l.push_back({kSN + 1000, QStringLiteral("2025-03-25")});
    }
};

// Expected texts pass through here before they are searched in the joined page glyphs, which are
// matched without whitespace: "Jan Kowalski" becomes "JanKowalski".
QString bezOdstepow(QString t)
{
    return t.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Each test starts with a finished calculation: SetUp builds the events, connects the window to
// them and waits for the run. A fatal failure in SetUp skips the test body, so the tests may rely
// on non-empty results.
class EvCzpOknoWyjscia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both global pointers are set before the window is created and stay valid until TearDown
        // has destroyed it.
        oglowny = &g;
        ODrukara = &drukara;
        // two weeks of days: work, driving, a break, driving, work, rest; one day over 10 hours
        for (int d = 1; d <= 10; ++d) {
            // On day 3 the second drive lasts from 12:15 to 21:00 instead of 15:00. With the four
            // hours of the morning that is 12 h 45 min of driving, against 6 h 45 min on the other
            // days.
            const int dlugo = d == 3 ? 6 : 0;
            // Each entry is hour, minute and activity code: 2 work, 3 driving, 0 break or rest.
            // The last one repeats code 0, so it brings an event without a change of activity. The
            // counter value made from day and time never falls: day 3 ends at 3000 + 1310 = 4310
            // and day 4 starts at 4420.
            for (const auto &[h, m, c] :
                 std::vector<std::tuple<int, int, int>>{{7, 0, 2},
                                                        {7, 30, 3},
                                                        {11, 30, 0},
                                                        {12, 15, 3},
                                                        {15 + dlugo, 0, 2},
                                                        {15 + dlugo, 40, 0},
                                                        {15 + dlugo, 50, 0}}) {
                // as a device sends it: the driver in the first identifier, the tachograph word
                // in the fourth
                Ev e = Ev(kSN, at(d, h, m)).km(d * 1000 + h * 60 + m);
                // The word is joined with the top bit as unsigned and only then cast, because
                // 0x80000000 does not fit a positive int32.
                e.r.UstawId(4, std::int32_t(0x80000000u | czptest::slowoTacho(c)));
                zdarzenia.push_back(e.r);
            }
        }
        w = std::make_unique<TOEV_RaportCzasuPracy>();
        // Dialogs opened through this hook return 0 at once; a real modal dialog would wait for a
        // user who is not there.
        w->PokazDialog = [](QWidget &) {
            return 0;
        };
        w->UstawZrodloOpisow(std::make_unique<czptest::FakeZrodlo>());
        czas_pracy::TZbieranieCzasuPracy &z = w->Zbieranie();
        z.UstawNazwy(std::make_shared<Nazwy>());
        // The reader compares whole day numbers with both ends included, so an event late on the
        // last day still counts. It captures the fixture, which outlives the window.
        z.UstawCzytnik([this](std::int32_t sn, std::int64_t od, std::int64_t doD) {
            czas_pracy::ListaZdarzen l;
            for (const TRekZdarzenie &r : zdarzenia)
                if (r.SN() == sn && velmo::dayNumber(r.Czas()) >= od
                    && velmo::dayNumber(r.Czas()) <= doD)
                    l.push_back(r);
            return l;
        });
        // The clock stands at noon of day 20, after the last day of the period, so the result does
        // not depend on the date of the test run.
        z.UstawZegar([] { return at(20, 12, 0); });
        w->UstawKierowce(kKierowca, QStringLiteral("Jan Kowalski"));
        w->Opcje()->Opcje.Rekord.ustawPrzelacznik(TRekOpcjeRTar::Okres2Tyg, true);
        // The period covers 14 days but only the first ten have events, so days 11 to 14 are
        // empty.
        w->UstawOkres(at(1, 0, 0), at(14, 23, 59));
        w->Button2Click();
        // The click only starts the calculation. The wait keeps the event loop running until the
        // window reports the end, for at most 20 seconds.
        ASSERT_TRUE(velmo::test::waitPumping([&] { return w->ZakonczonoObliczenia(); }, 20000));
        // Seven events on each of ten days give 70 events; the bound of 40 asks for four
        // activities a day and leaves room for merged ones.
        ASSERT_GE(w->Odcinki().size(), 40u) << "the activities of ten days";
        ASSERT_FALSE(w->Podsumowania().empty());
    }
    void TearDown() override
    {
        // The window goes first, while the objects behind the global pointers still exist.
        w.reset();
        ODrukara = nullptr;
        oglowny = nullptr;
    }
    // Reads a cell through the same table the window exports, so the tests compare an output with
    // its source. The column comes before the row; row 0 is the heading and data starts at row 1.
    QString komorka(O::Tabela t, int k, int wiersz)
    {
        TKomorkaDruku c;
        w->TabelaWyjscia(t).Komorka(k, wiersz, c);
        return c.Tekst;
    }
    // The exports take the page that is open, so this must run before a button is clicked. The
    // inner page matters only on "Limity".
    void strona(int s, int limity = 0)
    {
        w->PageControl1->setCurrentIndex(s);
        w->pcLimity->setCurrentIndex(limity);
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TODrukara drukara;
    std::vector<TRekZdarzenie> zdarzenia;
    // Declared last, so that even without TearDown the window would be destroyed before the
    // members it works with.
    std::unique_ptr<TOEV_RaportCzasuPracy> w;
};

TEST_F(EvCzpOknoWyjscia, TheDetailsAndSummaryPdfHoldTheirTitlesPeriodAndCells)
{
    const struct
    {
        int strona;
        O::Tabela tabela;
        const char *tytul;
    } przypadki[] = {
            {TOEV_RaportCzasuPracy::Szczegoly, O::Szczegoly, "Raport czasu pracy dla kierowcy: "},
            {TOEV_RaportCzasuPracy::Podsumowanie, O::Podsumowanie,
             "Podsumowanie czasu pracy dla kierowcy: "},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.tytul);
        strona(c.strona);
        const QString plik = dir.file(QStringLiteral("raport%1.pdf").arg(c.strona));
        // The answer is queued before the click, because the save dialog is asked for during the
        // export.
        ui->queueSaveFile(plik);
        ASSERT_EQ(w->BitBtn2Click(), WynikEksportu::Zapisany);
        const velmo::test::PdfContents pdf = velmo::test::readPdf(plik);
        ASSERT_TRUE(pdf.loaded);
        // The pages are joined, so a text is found on whichever page it lands.
        const QString wszystko = pdf.pageGlyphs.join(QString());
        EXPECT_TRUE(wszystko.contains(bezOdstepow(QString::fromUtf8(c.tytul) + w->eIdent->text())));
        EXPECT_TRUE(wszystko.contains(bezOdstepow(O::LiniaOkresu(w->Od(), w->Do()))));
        // the heading and the first data row's first cells
        for (int wiersz : {0, 1})
            for (int k = 0; k < 3; ++k) {
                const QString t = bezOdstepow(komorka(c.tabela, k, wiersz));
                // An empty string is contained in any text, so checking an empty cell would prove
                // nothing.
                if (!t.isEmpty()) {
                    EXPECT_TRUE(wszystko.contains(t))
                            << wiersz << "/" << k << " " << t.toStdString();
                }
            }
    }
}

TEST_F(EvCzpOknoWyjscia, TheCsvOfEachPageHoldsItsTable)
{
    const struct
    {
        int strona, limity;
        O::Tabela tabela;
    } przypadki[] = {
            {TOEV_RaportCzasuPracy::Szczegoly, 0, O::Szczegoly},
            {TOEV_RaportCzasuPracy::Podsumowanie, 0, O::Podsumowanie},
            {TOEV_RaportCzasuPracy::Limity, 0, O::Wykroczenia},
            {TOEV_RaportCzasuPracy::Limity, 1, O::PodsumowanieLimitow},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.strona << "/" << c.limity);
        strona(c.strona, c.limity);
        const QString plik = dir.file(QStringLiteral("s%1_%2.csv").arg(c.strona).arg(c.limity));
        ui->queueSaveFile(plik);
        ASSERT_EQ(w->BitBtn3Click(), WynikEksportu::Zapisany);
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file is written in code page 1250; without decoding, the Polish letters would not
        // match.
        const QString tekst = velmo::fromCp1250(f.readAll());
        const O::TTabela t = w->TabelaWyjscia(c.tabela);
        // Needs the heading and at least one data row, since row 1 is read below. The line count
        // that follows includes the heading and expects a line break after the last row too.
        ASSERT_GT(t.Wiersze, 1);
        // every heading; of the first row the leading texts (the CSV writes numbers and
        // durations in its own forms)
        EXPECT_EQ(tekst.count(u'\n'), t.Wiersze) << tekst.toStdString();
        // The heading row is checked in all its columns, the first data row only in column 0.
        for (int wiersz = 0; wiersz < 2; ++wiersz)
            for (int k = 0; k < (wiersz == 0 ? t.Kolumny : 1); ++k) {
                const QString s = komorka(c.tabela, k, wiersz).trimmed();
                EXPECT_TRUE(tekst.contains(s))
                        << wiersz << "/" << k << " " << s.toStdString() << "\n"
                        << tekst.left(400).toStdString();
            }
    }
}

TEST_F(EvCzpOknoWyjscia, TextPrintingToAPdfPrinterAndWydrukPdfOnLimity)
{
    QPrinter printer{QPrinter::HighResolution};
    const QString plik = dir.file(QStringLiteral("druk.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(plik);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(300);
    ui->setPrinter(&printer);
    // Accepts the printer choice in advance; the printer handed over is the one set up above,
    // which writes to a PDF file.
    ui->queuePrinterChoice(true);
    TODrukowanieTekstowe druk;
    // The window gets only the address, so druk has to live through both clicks.
    w->Drukarka = &druk;
    strona(TOEV_RaportCzasuPracy::Szczegoly);
    EXPECT_TRUE(w->BitBtn4Click());
    const velmo::test::PdfContents pdf = velmo::test::readPdf(plik);
    ASSERT_TRUE(pdf.loaded);
    ASSERT_GE(pdf.pageCount, 1);
    EXPECT_TRUE(pdf.pageHas(0, QStringLiteral("Raport czasu pracy dla kierowcy: ")
                                       + w->eIdent->text()));
    const QString wszystko = pdf.pageGlyphs.join(QString());
    EXPECT_TRUE(wszystko.contains(bezOdstepow(komorka(O::Szczegoly, 0, 0))));

    // "Limity": "wydruk.pdf" in the program folder, no printer and no file dialog
    strona(TOEV_RaportCzasuPracy::Limity, 0);
    ASSERT_FALSE(w->LimityCzasuPracy().Wykroczenia().empty()) << "the long day breaks a limit";
    // Saves are counted before and after the click, so the check holds whatever was asked earlier
    // in the test.
    const int zapisy = int(ui->callsOf(QStringLiteral("save")).size());
    EXPECT_TRUE(w->BitBtn4Click());
    EXPECT_EQ(int(ui->callsOf(QStringLiteral("save")).size()), zapisy);
    EXPECT_EQ(O::PlikWydruku(), dir.file(QStringLiteral("wydruk.pdf")));
    const velmo::test::PdfContents wydruk = velmo::test::readPdf(O::PlikWydruku());
    ASSERT_TRUE(wydruk.loaded);
    const QString tekst = wydruk.pageGlyphs.join(QString());
    EXPECT_TRUE(tekst.contains(bezOdstepow(QStringLiteral("Raport wykroczeń limitów dla kierowcy: ")
                                           + w->eIdent->text())));
    // Row 1 is the first violation; it exists because the list was checked to be non-empty.
    EXPECT_TRUE(tekst.contains(bezOdstepow(komorka(O::Wykroczenia, 0, 1))));
}

} // namespace
