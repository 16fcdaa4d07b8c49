// The pivot tables window's outputs and commands: the workbook and the PDF read back by
// independent readers, the print preview, the templates, the period clipboard, the context menu
// and the event path's hidden buttons; the outputs and the templates wait while it computes.
#include "reporting/ui/pivot/EV_RaportStatystycznyNowy.h"

#include "core/Oglowny.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "events/PodsumowanieOgolne.h"
#include "reporting/pivot/EV_DataSource.h"
#include "reporting/pivot/EV_RStatNowy_Pola.h"
#include "reporting/pivot/PivotEngine.h"
#include "reporting/pivot/PivotModel.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/SzablonyOpcjiExt.h"
#include "reporting/ui/pivot/PivotFieldChooser.h"
#include "reporting/ui/pivot/PivotView.h"
#include "server/ZrodloPojazdow.h"
#include "shell/WhenModal.h"
#include "shell/ui/PasekPrzeliczenia.h"
#include "shell/ui/WyborPojazdow2.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"
#include "tests/reporting/pivot/PivotXlsxReadBack.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Day numbers count from 1899-12-30, the TDateTime epoch, so 46000 gives the "2025-12-09" that the
// PDF test expects in the period line.
constexpr std::int32_t kPierwszyDzien = 46000; // 2025-12-09

// The window runs here with its outside calls replaced by hooks. Both download paths only record
// their request in zadania or pobrania, and the test finishes one by calling the stored callback,
// so the busy state lasts exactly as long as a test wants. File names, messages and opened files
// go through the scripted ui. Rows are put straight into the window's source, and they show in the
// grid only after the model is rebuilt.
class PivotOknoWyjscia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmo::test::installLogos(dir.path());
        auto source = std::make_shared<velmo::ListaPojazdowZrodlo>();
        // Ids 1 to 80 get the numbers 5101 to 5180. Names are padded to two digits, so "Ciągnik
        // 02" sorts before "Ciągnik 10" as text. Eighty vehicles are what the PDF test needs to
        // run over one page.
        for (int i = 1; i <= 80; ++i) {
            velmo::TDanePojazdu v;
            v.Id = i;
            v.SN = 5100 + i;
            v.Nazwa = QStringLiteral("Ciągnik %1").arg(i, 2, 10, QLatin1Char('0'));
            // Vehicle 3 serves the picker test: its name is longer than 40 characters, and its TP1
            // differs from the value the other vehicles are left with.
            if (i == 3) {
                v.Nazwa = QStringLiteral("Ciągnik siodłowy z naczepą chłodniczą nr 3 (Kraków)");
                v.TP1 = 14;
            }
            source->m_pojazdy.push_back(v);
        }
        // The source is a global setting. It is in place before the window is built and given its
        // vehicle ids, and TearDown clears it only after the window is gone.
        velmo::ustawZrodloPojazdow(source);
        cache = std::make_unique<TOCacheDanychB>();
        okno = std::make_unique<TOEV_RaportStatystycznyNowy>();
        okno->UstawOkres(kPierwszyDzien, kPierwszyDzien + 1);
        okno->UstawPojazdy({1, 2});
        // The request is copied, not run. Its PoZakonczeniu stays uncalled until a test calls it.
        okno->KolejkujSumy = [this](const TRekPobrEV &z) {
            zadania.push_back(z);
        };
        // The event path has a hook of its own, so a test can tell by which of the two vectors
        // grew whether events or daily sums were asked for.
        okno->KolejkujZdarzenia
                = [this](const QByteArray &sns, std::int64_t od, std::int64_t doKonca,
                         bool przelicz, std::function<void()> gotowe) {
                      pobrania.push_back({sns, od, doKonca, przelicz, std::move(gotowe)});
                  };
        okno->Faktury = [](const std::vector<std::int32_t> &, TDateTime, TDateTime) {
            return std::vector<TOEV_RaportStatystycznyNowy::Faktura>{};
        };
        // two data fields, the days in the columns
        namespace DS = EV_DataSource;
        velmo::pivot::PivotEngine &e = okno->Silnik();
        // With only distance and fuel left, every day takes two grid columns. The workbook test
        // counts on this: C and D for the first day, E and F for the second, G and H for the
        // totals.
        for (const int f : e.areaFields(velmo::pivot::Area::Data))
            if (f != DS::pDystans && f != DS::pZuzycie)
                e.setFieldVisible(f, false);
        // Moving the date to the columns leaves the vehicle and the country as the row fields, in
        // that order.
        e.moveField(DS::pData, velmo::pivot::Area::Column, 0);
    }
    void TearDown() override
    {
        // The quick report test leaves a report window behind in this global pointer. Deleting a
        // null pointer does nothing in the other tests, and the reset to null keeps a later test
        // from seeing a deleted window.
        delete ORaportOgolny;
        ORaportOgolny = nullptr;
        okno.reset();
        cache.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }

    // A row of a vehicle, country and day with its distance (m) and fuel (L).
    void wiersz(std::int32_t sn, const char *kraj, int dzien, std::int32_t metry, double litry)
    {
        TRekEV_PodsumowanieOgolne s;
        EVObliczenia::ZerujPodsumowanie(s);
        // The new row comes back by reference and is filled at once. The day is an offset from
        // kPierwszyDzien, so 1 means 2025-12-10. The grid does not change until the caller
        // rebuilds the model.
        TDaySummaryExt &w = okno->Zrodlo().DodajWierszSumy(s, sn, kPierwszyDzien + dzien);
        w.Kraj = QString::fromUtf8(kraj);
        w.Dystans = metry;
        w.Zuzycie = litry;
    }
    // Two vehicles over the two days, the first of them in two countries.
    void dwaPojazdy()
    {
        // Fuel adds up to 10.5 + 4 + 7.5 = 22 L for vehicle 5101 and 20 L for 5102, 42 L in all.
        // Distance adds up to 11000 m. The workbook test checks these sums, so a changed row
        // changes its expected numbers too.
        wiersz(5101, "Polska", 0, 1000, 10.5);
        wiersz(5101, "Niemcy", 0, 2000, 4);
        wiersz(5101, "Polska", 1, 3000, 7.5);
        wiersz(5102, "Polska", 0, 5000, 20);
        okno->Model()->rebuild();
    }
    void wieleWierszy(int pojazdy)
    {
        // Each vehicle gets one country and both days, with values that grow with its number:
        // vehicle 2 has 2000 m and 2 L on each day.
        for (int i = 1; i <= pojazdy; ++i)
            for (int d = 0; d < 2; ++d)
                wiersz(5100 + i, "Polska", d, 1000 * i, i);
        okno->Model()->rebuild();
    }
    // "Wyznacz" queued and not answered yet: the window is busy.
    void zajete()
    {
        okno->bSumyDzienne()->click();
        // A failed ASSERT leaves only this helper and the calling test runs on, though it is
        // already marked as failed.
        ASSERT_FALSE(okno->Wolny());
    }

    // One recorded call of the event download. Both od and doKonca are day numbers and the last
    // day is included. The window stays busy until gotowe is called.
    struct Pobranie
    {
        QByteArray sns;
        std::int64_t od, doKonca;
        bool przelicz;
        std::function<void()> gotowe;
    };

    // Members are destroyed in reverse order, so the temporary folder, declared first, outlives
    // everything else in the fixture.
    velmo::test::TempProgramFolder dir;
    // Calls are recorded by kind ("save", "open", "message"), and the tests check both what was
    // asked and what was not.
    velmo::test::ScopedScriptedUi ui;
    // The period clipboard lives in this object. The window is never handed it, yet what
    // KopiujPrzedzialClick stores is read back through g.
    Toglowny g;
    std::unique_ptr<TOCacheDanychB> cache;
    std::unique_ptr<TOEV_RaportStatystycznyNowy> okno;
    std::vector<TRekPobrEV> zadania;
    std::vector<Pobranie> pobrania;
};

} // namespace

// The workbook is read back from disk by a separate reader. Header cells are checked at fixed
// addresses, while the lines below are found by their texts.
TEST_F(PivotOknoWyjscia, TheWorkbookHoldsTheGridsHeadersNumbersAndTotals)
{
    dwaPojazdy();
    const QString plik = dir.file(QStringLiteral("tabele.xlsx"));
    // The answer has to be queued before the click, because the file name is asked for inside
    // BitBtn3Click.
    ui->queueSaveFile(plik);
    ASSERT_TRUE(okno->BitBtn3Click());
    ASSERT_EQ(ui->callsOf(QStringLiteral("save")).size(), 1);
    EXPECT_TRUE(ui->callsOf(QStringLiteral("save")).front().caption.contains(u".xlsx"));
    ASSERT_EQ(ui->callsOf(QStringLiteral("open")).size(), 1);
    EXPECT_EQ(ui->callsOf(QStringLiteral("open")).front().text, plik);

    const velmo::test::XlsxWorkbook w = velmo::test::readXlsxBack(plik);
    ASSERT_TRUE(w.error.isEmpty()) << w.error.toStdString();
    // the corner, the days over their two data fields, the grand total column
    EXPECT_EQ(w.value(QStringLiteral("A1")).toString(), QStringLiteral("Data"));
    EXPECT_EQ(w.value(QStringLiteral("A2")).toString(), QStringLiteral("Pojazd"));
    EXPECT_EQ(w.value(QStringLiteral("B2")).toString(), QStringLiteral("Kraj"));
    // A day's caption spans its two data columns, hence one merged range for each day.
    EXPECT_TRUE(w.merged.contains(QStringLiteral("C1:D1")));
    EXPECT_TRUE(w.merged.contains(QStringLiteral("E1:F1")));
    EXPECT_EQ(w.value(QStringLiteral("G1")).toString(), QStringLiteral("Suma"));
    for (const char *c : {"C2", "E2", "G2"})
        EXPECT_EQ(w.value(QString::fromLatin1(c)).toString(), QStringLiteral("Dystans")) << c;
    for (const char *c : {"D2", "F2", "H2"})
        EXPECT_EQ(w.value(QString::fromLatin1(c)).toString(), QStringLiteral("Zużycie paliwa"))
                << c;

    // the lines by their first header text: the vehicle's groups, its total, the grand total
    const auto linia = [&](const QString &pojazd, const QString &kraj) -> int {
        // Rows 1 and 2 hold the headers, so the search starts at 3. The first match wins and -1
        // means none, which the ASSERT_GT checks below turn into a failure.
        for (int r = 3; r < 20; ++r) {
            const QString a = w.value(QStringLiteral("A%1").arg(r)).toString();
            const QString b = w.value(QStringLiteral("B%1").arg(r)).toString();
            if ((a == pojazd || (pojazd.isEmpty() && a.isEmpty())) && b == kraj)
                return r;
        }
        return -1;
    };
    // "Niemcy" is expected first although its row was added second. The vehicle's name stands only
    // on the first of its lines, so the "Polska" line is looked up with an empty vehicle. Vehicle
    // 2's only "Polska" line carries its own name and cannot match.
    const int niemcy = linia(QStringLiteral("Ciągnik 01"), QStringLiteral("Niemcy"));
    const int polska = linia(QString(), QStringLiteral("Polska"));
    const int suma1 = linia(QStringLiteral("Ciągnik 01 Suma"), QString());
    const int suma = linia(QStringLiteral("Suma"), QString());
    ASSERT_GT(niemcy, 0);
    ASSERT_EQ(polska, niemcy + 1) << "the second country of the vehicle under the first";
    ASSERT_GT(suma1, polska);
    ASSERT_GT(suma, suma1);
    struct Liczba
    {
        int wiersz;
        const char *kolumna;
        double litry;
    };
    // Fuel in litres by line and column. "Polska" totals 10.5 + 7.5 = 18 and the vehicle 18 + 4 =
    // 22. The first day's total is 10.5 + 4 + 20 = 34.5, the second day's 7.5, and together they
    // make 42.
    const Liczba liczby[] = {
            {niemcy, "D", 4}, {polska, "D", 10.5}, {polska, "F", 7.5}, {polska, "H", 18},
            {suma1, "H", 22}, {suma, "D", 34.5},   {suma, "F", 7.5},   {suma, "H", 42},
    };
    for (const Liczba &l : liczby) {
        const QString ref = QString::fromLatin1(l.kolumna) + QString::number(l.wiersz);
        EXPECT_DOUBLE_EQ(w.value(ref).toDouble(), l.litry) << ref.toStdString();
    }
    // the distances as the grid shows them, the totals in bold
    EXPECT_EQ(w.value(QStringLiteral("G%1").arg(suma)).toString(), QStringLiteral("11 km"));
    // Distances are cell texts with their unit, not numbers in metres: 2000 m reads "2 km".
    EXPECT_EQ(w.value(QStringLiteral("C%1").arg(niemcy)).toString(), QStringLiteral("2 km"));
    EXPECT_TRUE(w.bold(QStringLiteral("H%1").arg(suma)));
    // A plain group line must not be bold, otherwise the check above would also pass for a sheet
    // that is bold throughout.
    EXPECT_FALSE(w.bold(QStringLiteral("D%1").arg(niemcy)));
}

TEST_F(PivotOknoWyjscia, AWorkbookThatCannotBeWrittenIsToldAndNotOpened)
{
    dwaPojazdy();
    // The folders in this path were never created, so the file cannot be opened for writing.
    ui->queueSaveFile(dir.file(QStringLiteral("brak/folderu/tabele.xlsx")));
    EXPECT_FALSE(okno->BitBtn3Click());
    ASSERT_EQ(ui->callsOf(QStringLiteral("message")).size(), 1);
    const auto m = ui->callsOf(QStringLiteral("message")).front();
    EXPECT_EQ(m.text, QStringLiteral("Błąd zapisu pliku. Upewnij się, że plik o podanej nazwie nie "
                                     "jest używany przez inną aplikację"));
    EXPECT_EQ(m.caption, QStringLiteral("Błąd zapisu pliku"));
    EXPECT_TRUE(ui->callsOf(QStringLiteral("open")).empty());
}

TEST_F(PivotOknoWyjscia, ThePdfHasTheThreeHeaderLinesAndEveryVehicleOnItsPages)
{
    // Two vehicles must fit on one page and eighty must not, so the page checks below run for a
    // single page as well as for several.
    struct Przypadek
    {
        int pojazdy;
        bool wieleStron;
    };
    for (const Przypadek c : {Przypadek{2, false}, Przypadek{80, true}}) {
        // Without clearing, the second round would add its rows to those of the first, and
        // vehicles 1 and 2 would count twice.
        okno->Zrodlo().Wyczysc();
        wieleWierszy(c.pojazdy);
        const QString plik = dir.file(QStringLiteral("tabele%1.pdf").arg(c.pojazdy));
        ui->queueSaveFile(plik);
        ASSERT_TRUE(okno->BitBtn2Click());
        const velmo::test::PdfContents pdf = velmo::test::readPdf(plik);
        ASSERT_TRUE(pdf.loaded);
        EXPECT_EQ(pdf.pageCount > 1, c.wieleStron) << pdf.pageCount;
        for (const char *t :
             {"Wygenerowany przez: XML", "Tabele przestawne", "Okres: 2025-12-09-2025-12-10"})
            EXPECT_TRUE(pdf.pageHas(0, QString::fromUtf8(t))) << t;
        // every page repeats the column headers; the first vehicle on the first page, the last
        // one and the grand total on the last
        for (int p = 0; p < pdf.pageCount; ++p)
            EXPECT_TRUE(pdf.pageHas(p, QStringLiteral("Zużycie paliwa"))) << p;
        EXPECT_TRUE(pdf.pageHas(0, QStringLiteral("Ciągnik 01")));
        // The number is padded as in SetUp: 2 gives "Ciągnik 02" and 80 gives "Ciągnik 80".
        EXPECT_TRUE(
                pdf.pageHas(pdf.pageCount - 1,
                            QStringLiteral("Ciągnik %1").arg(c.pojazdy, 2, 10, QLatin1Char('0'))));
        EXPECT_TRUE(pdf.pageHas(pdf.pageCount - 1, QStringLiteral("Suma")));
    }
    // One opened file for each of the two rounds.
    EXPECT_EQ(ui->callsOf(QStringLiteral("open")).size(), 2);
    EXPECT_TRUE(ui->callsOf(QStringLiteral("save")).front().caption.contains(u"*.pdf"));
}

TEST_F(PivotOknoWyjscia, ThePrintPreviewShowsTheExpandedPivot)
{
    dwaPojazdy();
    // the view shows the first vehicle collapsed; the preview has every group
    okno->Siatka()->toggleRowGroup(0, 0);
    // The count is taken after the collapse, so the comparison below fails if the preview leaves
    // the view expanded.
    const int widoczne = okno->Model()->rowCount();
    int pokazane = 0;
    // The hook takes the place of showing the dialog, so no modal window holds up the test.
    okno->PokazPodglad = [&](QPrintPreviewDialog &) {
        ++pokazane;
    };
    ASSERT_TRUE(okno->BitBtn4Click());
    EXPECT_EQ(pokazane, 1);
    EXPECT_EQ(okno->Model()->rowCount(), widoczne) << "the view's expansion stays";
    // The caller owns the returned dialog, and the unique_ptr deletes it.
    std::unique_ptr<QPrintPreviewDialog> d(okno->UtworzPodglad());
    ASSERT_TRUE(d);
}

TEST_F(PivotOknoWyjscia, OutputsTemplatesAndColumnsWaitWhileComputing)
{
    dwaPojazdy();
    int szablony = 0;
    // The counter shows whether a template was asked for. The returned path is usable on purpose:
    // had BitBtn8Click gone through, s.ini would exist.
    okno->WybierzSzablon = [&](int) {
        ++szablony;
        return dir.file(QStringLiteral("s.ini"));
    };
    int podglady = 0;
    okno->PokazPodglad = [&](QPrintPreviewDialog &) {
        ++podglady;
    };
    zajete();
    // Both names are queued so that an export which does start has an answer and gets recorded. An
    // empty list of "save" calls then proves that no dialog was reached.
    ui->queueSaveFile(dir.file(QStringLiteral("a.pdf")));
    ui->queueSaveFile(dir.file(QStringLiteral("a.xlsx")));
    EXPECT_FALSE(okno->BitBtn2Click());
    EXPECT_FALSE(okno->BitBtn3Click());
    EXPECT_FALSE(okno->BitBtn4Click());
    okno->BitBtn8Click();
    okno->BitBtn9Click();
    okno->bKolumnyClick();
    EXPECT_TRUE(ui->callsOf(QStringLiteral("save")).empty());
    EXPECT_EQ(szablony, 0);
    EXPECT_EQ(podglady, 0);
    EXPECT_FALSE(dir.exists(QStringLiteral("s.ini")));
    EXPECT_FALSE(okno->WyborPol()->isVisible());
}

TEST_F(PivotOknoWyjscia, ATemplateKeepsTheLayoutAndReadingItStoresItAsTheWindowsOwn)
{
    namespace DS = EV_DataSource;
    std::vector<int> tryby;
    const QString plik = dir.file(QStringLiteral("szablon.ini"));
    // The mode tells the two uses apart: saving asks with 1 and reading with 0, which gives the
    // expected order {1, 0}.
    okno->WybierzSzablon = [&](int tryb) {
        tryby.push_back(tryb);
        return plik;
    };
    okno->BitBtn8Click();
    ASSERT_TRUE(dir.exists(QStringLiteral("szablon.ini")));
    // the country leaves the rows, the template brings it back
    okno->Model()->setFieldVisible(DS::pKraj, false);
    // This proves that hiding the country took effect. Otherwise the reading below could pass
    // without restoring anything.
    ASSERT_EQ(okno->Silnik().rowFields().size(), 1u);
    okno->BitBtn9Click();
    EXPECT_EQ(tryby, (std::vector<int>{1, 0}));
    EXPECT_EQ(okno->Silnik().rowFields(), (std::vector<int>{DS::pPojazd, DS::pKraj}));
    EXPECT_EQ(okno->Silnik().field(DS::pData).area, velmo::pivot::Area::Column);
    // and ustawienia.ini holds it: a new window starts with it
    okno->Model()->setFieldVisible(DS::pKraj, false);
    okno->BitBtn9Click();
    // The first window is destroyed before the next one is built, so the layout can only come from
    // what was stored, not from a live window.
    okno.reset();
    TOEV_RaportStatystycznyNowy nowe;
    EXPECT_EQ(nowe.Silnik().rowFields(), (std::vector<int>{DS::pPojazd, DS::pKraj}));
    // a cancelled choice changes nothing
    nowe.WybierzSzablon = [](int) {
        return QString();
    };
    nowe.Model()->setFieldVisible(DS::pKraj, false);
    nowe.BitBtn9Click();
    // An empty file name counts as a cancelled choice, so the country hidden just before stays
    // hidden.
    EXPECT_EQ(nowe.Silnik().rowFields(), (std::vector<int>{DS::pPojazd}));
}

TEST_F(PivotOknoWyjscia, ThePeriodGoesThroughTheProgramsClipboard)
{
    // These days differ from the period set in SetUp, so an unchanged clipboard or window cannot
    // match by accident.
    okno->UstawOkres(kPierwszyDzien + 3, kPierwszyDzien + 9);
    okno->KopiujPrzedzialClick();
    const Toglowny::TOkresSchowka s = g.SchowekOkresu();
    EXPECT_DOUBLE_EQ(s.Od, kPierwszyDzien + 3);
    // The copied period ends at the last second of its last day: 86399/86400 of a day is 23:59:59.
    // Pasting brings it back to the whole day, as the Do() check below shows.
    EXPECT_NEAR(s.Do, kPierwszyDzien + 9 + 86399.0 / 86400.0, 1e-9);
    TOEV_RaportStatystycznyNowy drugie;
    drugie.WstawPrzedzialClick();
    EXPECT_DOUBLE_EQ(drugie.Od(), kPierwszyDzien + 3);
    EXPECT_DOUBLE_EQ(drugie.Do(), kPierwszyDzien + 9);
}

TEST_F(PivotOknoWyjscia, TheQuickOperationReportTakesTheVehicleOfTheCellsFirstRecord)
{
    dwaPojazdy();
    // The window needs a real size and has to be shown, because the menu checks below take points
    // from the viewport and cell rectangles.
    okno->resize(1000, 500);
    okno->show();
    velmo::pivot::PivotView *v = okno->Siatka();
    // the second vehicle's first country, first day
    int linia = -1;
    const velmo::pivot::PivotEngine &e = okno->Silnik();
    // The text must match in full, so the total line "Ciągnik 02 Suma" is not taken. A line number
    // of the engine is also the row number in the model.
    for (int i = 0; i < e.lineCount(velmo::pivot::Axis::Row); ++i)
        if (e.lineTexts(velmo::pivot::Axis::Row, i).value(0) == QStringLiteral("Ciągnik 02"))
            linia = i;
    ASSERT_GE(linia, 0);
    const QModelIndex komorka = okno->Model()->index(linia, 0);
    v->setCurrentIndex(komorka);

    // over the header the menu stays shut; over a cell the quick report is offered, over the
    // empty area below the lines it is not
    okno->PokazMenu({}, v->viewport()->mapToGlobal(QPoint(5, 2)));
    // This call and the third one both pass an invalid index. Only the point separates the header,
    // where no menu opens, from the empty area, where it opens with its first action disabled.
    EXPECT_FALSE(okno->PopupMenu1()->isVisible());
    okno->PokazMenu(komorka, v->viewport()->mapToGlobal(v->cellRect(linia, 0).center()));
    EXPECT_TRUE(okno->PopupMenu1()->isVisible());
    EXPECT_TRUE(okno->PopupMenu1()->actions().at(0)->isEnabled());
    okno->PopupMenu1()->hide();
    okno->PokazMenu({}, v->viewport()->mapToGlobal(
                                QPoint(v->viewport()->width() - 5, v->viewport()->height() - 5)));
    EXPECT_TRUE(okno->PopupMenu1()->isVisible());
    EXPECT_FALSE(okno->PopupMenu1()->actions().at(0)->isEnabled());
    okno->PopupMenu1()->hide();

    // The command works on the current cell set above, not on the point where the menu was last
    // opened.
    okno->SzybkiRaportEksploatacjiClick();
    ASSERT_NE(ORaportOgolny, nullptr);
    // Id 2 is the vehicle with the number 5102: the report is given the id, while the rows carry
    // the number.
    EXPECT_EQ(ORaportOgolny->IdPojazdu(), 2);
    EXPECT_EQ(ORaportOgolny->ePojazd()->text(), QStringLiteral("Ciągnik 02"));
    EXPECT_DOUBLE_EQ(ORaportOgolny->Od(), kPierwszyDzien);
    // The report covers the window's whole period up to the last second of its second day,
    // compared to within one second.
    EXPECT_NEAR(ORaportOgolny->Do(), kPierwszyDzien + 1 + 86399.0 / 86400.0, 1.0 / 86400);
}

TEST_F(PivotOknoWyjscia, TheEventPathRefusesAReversedPeriodAndQueuesTheChosenDays)
{
    // reversed: the warning, no download, the window stays usable
    okno->UstawOkres(kPierwszyDzien + 1, kPierwszyDzien);
    okno->bSzybko()->click();
    EXPECT_TRUE(pobrania.empty());
    // The period is checked before anything is queued, so a refusal leaves neither a request nor
    // disabled controls behind.
    ASSERT_EQ(ui->messages(), QStringList{QStringLiteral("Niepoprawny zakres dat")});
    EXPECT_EQ(ui->callsOf(QStringLiteral("message")).front().caption, QStringLiteral("Uwaga"));
    EXPECT_TRUE(okno->Wolny());

    // the chosen days with the recalculation flag, which is cleared; busy until the callback
    okno->UstawOkres(kPierwszyDzien, kPierwszyDzien + 1);
    okno->cbPrzelicz()->setChecked(true);
    okno->bSzybko()->click();
    ASSERT_EQ(pobrania.size(), 1u);
    EXPECT_EQ(pobrania[0].sns, QByteArray("5101,5102"));
    // The event path asks from the first chosen day itself, whereas the request for daily sums
    // starts two days earlier.
    EXPECT_EQ(pobrania[0].od, kPierwszyDzien);
    EXPECT_EQ(pobrania[0].doKonca, kPierwszyDzien + 1);
    EXPECT_TRUE(pobrania[0].przelicz);
    // The flag has already moved into the request, and clearing the box keeps the next run from
    // recalculating again.
    EXPECT_FALSE(okno->cbPrzelicz()->isChecked());
    EXPECT_FALSE(okno->Wolny());
    EXPECT_FALSE(okno->bSumyDzienne()->isEnabled());
    EXPECT_FALSE(okno->Zakonczono);
    pobrania[0].gotowe();
    EXPECT_TRUE(okno->Wolny());
    EXPECT_TRUE(okno->Zakonczono);
    EXPECT_EQ(okno->Zrodlo().LiczbaWierszy(), 0) << "nothing cached";

    // a last day in the future is cut to today before the download
    const TDateTime dzis = std::floor(velmo::now());
    // The period runs from yesterday to five days ahead. The cut to today has to show both in the
    // request and in the window's own last day.
    okno->UstawOkres(dzis - 1, dzis + 5);
    okno->bSzybko()->click();
    ASSERT_EQ(pobrania.size(), 2u);
    EXPECT_EQ(pobrania[1].doKonca, std::int64_t(dzis));
    EXPECT_DOUBLE_EQ(okno->Do(), dzis);
}

TEST_F(PivotOknoWyjscia, ThePickerStartsFromTheChosenVehiclesAndAChoiceReplacesThem)
{
    std::vector<std::vector<std::int32_t>> podane;
    std::vector<std::int32_t> odpowiedz;
    // The hook receives the current list and returns the new one. An empty answer stands for a
    // cancelled picker.
    okno->WybierzPojazdy = [&](const std::vector<std::int32_t> &lista) {
        podane.push_back(lista);
        return odpowiedz;
    };
    // a cancelled picker keeps the list
    okno->ePojazdClick();
    odpowiedz = {3, 1};
    okno->ePojazdClick();
    // The second call still receives {1, 2}, so the cancelled first one did not empty the list.
    EXPECT_EQ(podane, (std::vector<std::vector<std::int32_t>>{{1, 2}, {1, 2}}));
    ASSERT_EQ(okno->Wybrane().size(), 2u);
    EXPECT_EQ(okno->ePojazd()->text(), QStringLiteral("Ilość wybranych: 2"));
    // The answer was {3, 1}, and vehicle 3 comes first: the order of the choice is kept, not
    // sorted by id.
    const TOEV_RaportStatystycznyNowy::TWybranyPojazd &w = okno->Wybrane()[0];
    EXPECT_EQ(w.Id, 3);
    EXPECT_EQ(w.Nazwa, QStringLiteral("Ciągnik siodłowy z naczepą chłodniczą nr"))
            << "cut to 40 characters";
    EXPECT_EQ(w.TP1, 14);
    // SetUp sets no TP1 for vehicle 1, so 11 is the value a vehicle has without one of its own.
    EXPECT_EQ(okno->Wybrane()[1].TP1, 11);
    // while busy the picker is not opened
    zajete();
    okno->ePojazdClick();
    EXPECT_EQ(podane.size(), 2u);
}

TEST_F(PivotOknoWyjscia, TheChooserStandsInThirdsWithTheColumnsOverTheRowsAndNoFilter)
{
    using L = velmo::pivot::PivotFieldChooser::List;
    velmo::pivot::PivotFieldChooser *c = okno->WyborPol();
    // Two sizes show that the thirds follow the window and are not fixed widths.
    for (const QSize size : {QSize(600, 400), QSize(900, 700)}) {
        c->resize(size);
        c->show();
        // Pending layout events have to run before the geometry is read.
        QCoreApplication::processEvents();
        const auto g = [c](L l) {
            return c->listWidget(l)->geometry();
        };
        EXPECT_FALSE(c->listWidget(L::Filter)->isVisible());
        // A third is 200 px at 600 and 300 px at 900. The tolerance of 20 px leaves room for
        // margins and spacing.
        const int trzecia = size.width() / 3;
        EXPECT_NEAR(g(L::Hidden).width(), trzecia, 20) << size.width();
        EXPECT_NEAR(g(L::Column).left(), trzecia, 20) << size.width();
        EXPECT_NEAR(g(L::Data).left(), 2 * trzecia, 20) << size.width();
        EXPECT_EQ(g(L::Row).left(), g(L::Column).left());
        EXPECT_GT(g(L::Row).top(), g(L::Column).bottom());
        EXPECT_NEAR(g(L::Row).height(), g(L::Column).height(), 2);
        EXPECT_EQ(g(L::Data).top(), g(L::Hidden).top());
        EXPECT_NEAR(g(L::Data).top(), g(L::Column).top(), 2);
    }
}

TEST_F(PivotOknoWyjscia, ThePickerOpensForSeveralVehiclesAndTheTemplatesOnTheSettingsFolder)
{
    // the program's picker in its several-vehicles mode, the chosen vehicles marked
    TOWyborPojazdow2 picker;
    // The global picker is swapped for a local one and put back after the click. The local one
    // dies with the test, so the global must not keep pointing at it.
    TOWyborPojazdow2 *const przed = OWyborPojazdow2;
    OWyborPojazdow2 = &picker;
    picker.Dane.nazwaKategorii = [](std::int32_t) {
        return QString();
    };
    bool otwarty = false;
    // The handler has to be registered before the click, because the picker is modal and
    // ePojazdClick returns only once it is closed. The handler therefore also closes it.
    velmo::test::whenModalOpens<TOWyborPojazdow2>([&](TOWyborPojazdow2 *d) {
        otwarty = true;
        EXPECT_EQ(d->Dane.TrybWyboru, 'W');
        EXPECT_EQ(d->Dane.Wybrane,
                  (std::vector<velmo::TRekWybranyPojazd>{{1, int('X')}, {2, int('X')}}));
        QTest::mouseClick(d->bAnuluj, Qt::LeftButton);
    });
    okno->ePojazdClick();
    OWyborPojazdow2 = przed;
    // The expectations inside the handler run only if the dialog opened, so the flag keeps a
    // picker that never appears from passing unnoticed.
    EXPECT_TRUE(otwarty);
    EXPECT_EQ(okno->Pojazdy(), (std::vector<std::int32_t>{1, 2})) << "cancelled: kept";

    // the templates: the settings folder's own and the predefined "statystyki_nowe", saving
    // allowed in mode 1 only
    for (const int tryb : {1, 0}) {
        // The flag is shared with the picker check and with the previous mode, so it must start as
        // false each time.
        otwarty = false;
        velmo::test::whenModalOpens<TOSzablonyOpcjiExt>([&](TOSzablonyOpcjiExt *d) {
            otwarty = true;
            EXPECT_EQ(d->Tryb, tryb);
            EXPECT_EQ(d->KatalogUzytkownika(),
                      dir.file(QStringLiteral("raporty/statystyki_nowe/szablony")));
            EXPECT_EQ(d->KatalogPredefiniowanych(),
                      dir.file(QStringLiteral("szablony/statystyki_nowe")));
            d->reject();
        });
        // A rejected dialog returns an empty name, which BitBtn9Click takes as a cancelled choice.
        EXPECT_TRUE(okno->WybierzSzablon(tryb).isEmpty());
        EXPECT_TRUE(otwarty) << tryb;
    }
}

TEST_F(PivotOknoWyjscia, AFinishedRecalculationComputesAgainByThePathOfTheLastRun)
{
    TPrzeliczenieNaSerwerze &l = okno->PasekPrzeliczenia()->Logika();
    // after the event path: the events downloaded again
    okno->bWyznacz()->click();
    ASSERT_TRUE(okno->Wolny());
    okno->cbPrzelicz()->setChecked(true);
    // The completion hook is called directly, as if the server had finished. The window must then
    // start a new run by itself.
    l.NaKoniec(okno->PasekPrzeliczenia());
    EXPECT_EQ(pobrania.size(), 1u);
    EXPECT_TRUE(zadania.empty());
    // The box is cleared on completion too. Left checked, it would ask for another recalculation.
    EXPECT_FALSE(okno->cbPrzelicz()->isChecked());
    pobrania.back().gotowe();
    EXPECT_TRUE(okno->Wolny());

    // after daily sums whose callback found "Przelicz" checked: the rows from the daily sums
    okno->bSumyDzienne()->click();
    ASSERT_EQ(zadania.size(), 1u);
    // The box is checked after the request was queued, so it is the callback that finds it, not
    // the click.
    okno->cbPrzelicz()->setChecked(true);
    zadania.back().PoZakonczeniu(); // the server does not take the job here: back to idle
    ASSERT_TRUE(okno->Wolny());
    l.NaKoniec(okno->PasekPrzeliczenia());
    // The count is still 1 from the first part of the test, so this completion took the path of
    // the daily sums.
    EXPECT_EQ(pobrania.size(), 1u) << "no event download";
    EXPECT_TRUE(okno->Zakonczono);
    EXPECT_TRUE(okno->Wolny());
}
