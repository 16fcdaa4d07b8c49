// The window of the older eco-driving report, created directly: "Wyznacz" with its checks and its
// download, the speed-class captions, templates that restore both tables, the settings copy, the
// spreadsheet and PDF outputs read back, and the process's number format left as it was.
#include "core/PlikIni.h"
#include "ecodriving/ecoold/EDRTabele.h"
#include "ecodriving/ui/ecoold/EV_RaportEcoDriving.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEV.h"
#include "reporting/pivot/PivotEngine.h"
#include "reporting/pivot/PivotModel.h"
#include "reporting/pivot/PivotXlsxReadBack.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/pivot/PivotView.h"
#include "server/ZrodloPojazdow.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace velmo::pivot;
namespace EdrTab = EDRTabele;

namespace {

// Opens the real window in a temporary program folder with scripted dialogs. The download is
// replaced by a recorder, so a test can inspect what was queued and decide when the data
// "arrives".
class RaportEcoDrivingOkno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        okno = std::make_unique<TOEV_RaportEcoDriving>();
        // Stores the request and keeps the callback without calling it. The window therefore stays
        // in its busy state until a test calls poPobraniu itself.
        okno->KolejkujZdarzenia
                = [this](const QByteArray &sns, std::int32_t od, std::int32_t doKonca,
                         bool przelicz, std::function<void()> gotowe) {
                      zlecenia.push_back({sns, od, doKonca, przelicz});
                      poPobraniu = std::move(gotowe);
                  };
    }
    // The hook writes to zlecenia and poPobraniu, which are declared after okno and so are
    // destroyed before it. Closing the window here ends it while they still exist.
    void TearDown() override { okno.reset(); }

    // Two vehicles over two days with their grades, as a computation leaves them.
    void wypelnij()
    {
        std::vector<TEDRRecord> wiersze;
        std::vector<TEDRGrade> oceny;
        const char *nazwy[2] = {"DW 4521K", "PO 7Z113"};
        for (int v = 0; v < 2; ++v)
            for (int d = 0; d < 2; ++d) {
                TEDRRecord r;
                r.SN = 100 + v;
                r.vehicleName = QString::fromLatin1(nazwy[v]);
                r.driverName = QStringLiteral("Brak kierowcy");
                // Day number 46384 is 2026-12-28, which the spreadsheet and PDF tests expect as
                // text.
                r.date = 46384 + d;
                // 120 and 130 km for the first vehicle, 160 and 170 km for the second. At 2.5 per
                // 100 km the first has 2.5 x 250 / 100 = 6.25 speedings, which the spreadsheet
                // test expects as "6 (1 co 40.0 km)".
                r.distance = 120000 + 10000 * d + 40000 * v;
                r.drivingTime = 7200 + 600 * d;
                r.overSpeedPer100km = 2.5 + v;
                r.maximumSpeed = 88;
                TEDRGrade g;
                g.SN = r.SN;
                g.vehicleName = r.vehicleName;
                g.driverName = r.driverName;
                g.date = r.date;
                g.distance = r.distance;
                g.drivingTime = r.drivingTime;
                // The one grade that differs between the vehicles. It puts "DW 4521K" above "PO
                // 7Z113" by score, and the sorting test relies on that order.
                g.lowGearTime = v == 0 ? 9 : 3;
                wiersze.push_back(r);
                oceny.push_back(g);
            }
        okno->UstawWyniki(std::move(wiersze), std::move(oceny));
    }

    // One recorded call of the download queue. The period is held in whole days, as the hook
    // receives it.
    struct Zlecenie
    {
        QByteArray sns;
        std::int32_t od = 0, doKonca = 0;
        bool przelicz = false;
    };
    // The folder and the scripted dialogs are declared ahead of the window, so they exist before
    // it is created and are destroyed after it.
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    std::unique_ptr<TOEV_RaportEcoDriving> okno;
    std::vector<Zlecenie> zlecenia;
    std::function<void()> poPobraniu;
};

} // namespace

TEST_F(RaportEcoDrivingOkno, CreationWritesTheSettingsFolderAndShowsTheStartingFields)
{
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Ecodriving"));
    EXPECT_TRUE(dir.exists(QStringLiteral("raporty/style_jazdy/opcje.ini")));
    velmo::TPlikIni skala;
    ASSERT_TRUE(skala.Czytaj(dir.file(QStringLiteral("raporty/style_jazdy/skala.ini"))));
    // No test code writes this file; the window's creation in SetUp did, with the default of 10
    // for each key.
    for (const char *k : EdrTab::kScaleKeys)
        EXPECT_EQ(skala.CzytajTekst(QStringLiteral("Skala"), QString::fromLatin1(k), {}),
                  QStringLiteral("10"))
                << k;
    EXPECT_EQ(okno->Strony()->tabText(0), QStringLiteral("Raport"));
    EXPECT_EQ(okno->Strony()->tabText(1), QStringLiteral("Punktacja"));
    // The score alone is shown at first. The grade columns join it once ApplyOptions has run.
    EXPECT_EQ(okno->Punktacja().areaFields(Area::Data), std::vector<int>{EdrTab::pWynik});
    // the period: the start of the week to the end of today
    EXPECT_EQ(okno->Od(), std::floor(PomoceEV::PoczatekTygodnia()));
    EXPECT_EQ(std::floor(okno->Do()), std::floor(PomoceEV::Teraz()));
}

TEST_F(RaportEcoDrivingOkno, WyznaczCutsAFutureEndToNowAndQueuesFromTwoDaysBeforeTheStart)
{
    TOEV_RaportEcoDriving::TWybranyPojazd p;
    p.Id = 5;
    okno->UstawPojazdy({p});
    EXPECT_EQ(okno->ePojazd()->text(), QStringLiteral("Ilość wybranych: 1"));
    // Taken before the click, so it can serve as the lower bound for the moment the window reads
    // for itself.
    const TDateTime teraz = PomoceEV::Teraz();
    // Starts three days back and ends five and a half days ahead, so the end has to be cut. The
    // queue must then begin two days earlier than the start: today - 3 - 2 = today - 5.
    okno->UstawOkres(std::floor(teraz) - 3, std::floor(teraz) + 5.5);
    okno->cbPrzelicz()->setChecked(true);
    okno->bWyznaczClick();

    ASSERT_EQ(zlecenia.size(), 1u);
    // The bounds are fractions of a day: 1 / 86400 is one second. The end may be up to a second
    // past the present and up to 61 seconds before the moment taken above, which also accepts an
    // end that has lost its seconds.
    EXPECT_LE(okno->Do(), PomoceEV::Teraz() + 1.0 / 86400);
    EXPECT_GE(okno->Do(), teraz - 61.0 / 86400);
    EXPECT_EQ(zlecenia[0].od, std::int32_t(std::floor(teraz)) - 5);
    EXPECT_EQ(zlecenia[0].doKonca, std::int32_t(std::floor(teraz)));
    EXPECT_TRUE(zlecenia[0].przelicz);
    // The request to recompute holds for one run: it is passed on with the order and then cleared.
    EXPECT_FALSE(okno->cbPrzelicz()->isChecked());
    // busy until the download's callback has computed
    EXPECT_FALSE(okno->bWyznacz()->isEnabled());
    EXPECT_FALSE(okno->ePojazd()->isEnabled());
    EXPECT_FALSE(okno->Zakonczono);
    // Calls the handler directly, past the disabled button, so the handler itself must refuse a
    // second order while the first is pending.
    okno->bWyznaczClick();
    EXPECT_EQ(zlecenia.size(), 1u);
    ASSERT_TRUE(poPobraniu);
    // Plays the end of the download. The computation runs inside the callback, and the controls
    // come back even though this test supplies no data.
    poPobraniu();
    EXPECT_TRUE(okno->bWyznacz()->isEnabled());
    EXPECT_TRUE(okno->Zakonczono);
}

TEST_F(RaportEcoDrivingOkno, AReversedPeriodOrNoVehicleIsRefusedWithAWarning)
{
    // The period is in order here, so the missing vehicle is the only reason for the refusal.
    okno->UstawOkres(46370, 46372);
    okno->bWyznaczClick();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Nie wybrano pojazdu")});

    // Empties the recorded messages, so that the second check sees its own warning alone.
    ui->clear();
    // A default vehicle is enough to pass the check for a selection, which leaves the dates as the
    // reason: the end, 46370.5, lies before the start, 46372.
    okno->UstawPojazdy({TOEV_RaportEcoDriving::TWybranyPojazd{}});
    okno->UstawOkres(46372, 46370.5);
    okno->bWyznaczClick();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Niepoprawny zakres dat")});
    EXPECT_TRUE(zlecenia.empty());
    EXPECT_TRUE(okno->bWyznacz()->isEnabled());
}

TEST_F(RaportEcoDrivingOkno, SpeedClassCaptionsKeepTheirTextsUntilAVehicleIsChosen)
{
    // An empty selection has no speeds to take, so the built-in captions stay.
    okno->UstawPojazdy({});
    EXPECT_EQ(okno->Raport().field(EdrTab::rKlasyV).caption, QStringLiteral("V p. 1 - czas"));
    EXPECT_EQ(okno->Punktacja().field(EdrTab::pKlasyV + 4).caption, QStringLiteral("p. v 3: czas"));

    TOEV_RaportEcoDriving::TWybranyPojazd a, b;
    a.Predkosci = {40, 60, 80};
    b.Predkosci = {50, 70, 90};
    // With several vehicles the captions take the speeds of the first: 40, 60 and 80, not 50, 70
    // and 90.
    okno->UstawPojazdy({a, b});
    EXPECT_EQ(okno->Raport().field(EdrTab::rKlasyV).caption, QStringLiteral("V < 40km/h czas"));
    // Four classes of four fields each, so an offset of 15 is the last field of the last class. In
    // the points table a class has two fields, and an offset of 4 is the time of the third.
    EXPECT_EQ(okno->Raport().field(EdrTab::rKlasyV + 15).caption,
              QStringLiteral("V > 80km/h dystans (%)"));
    EXPECT_EQ(okno->Punktacja().field(EdrTab::pKlasyV + 4).caption,
              QStringLiteral("V: 60  - 80km/h czas"));
}

TEST_F(RaportEcoDrivingOkno, ATemplateRestoresBothTablesFromItsLayoutFiles)
{
    const QString szablon = dir.file(QStringLiteral("szablon.ini"));
    // Answers the template dialog with the same path for saving and for loading.
    okno->WybierzSzablon = [&](int) {
        return szablon;
    };
    PivotEngine &r = okno->Raport();
    PivotEngine &p = okno->Punktacja();
    // One change of each kind that a layout has to carry: a field shown, a field hidden and a
    // field moved to another area.
    r.setFieldVisible(EdrTab::rDystans, true);
    r.setFieldVisible(EdrTab::rVMaks, false);
    r.moveField(EdrTab::rKierowca, Area::Row, 1);
    p.setFieldVisible(EdrTab::pCzasJazdy, true);
    okno->Kalkulator().SetGoodThreshold(7.5);
    okno->SaveTemplateBitBtnClick();
    // Put back to the default after saving, so the 7.5 expected later can only come from the
    // template.
    okno->Kalkulator().SetGoodThreshold(8.1);
    // The layouts lie beside the template, and their names are built from its file name.
    EXPECT_TRUE(dir.exists(QStringLiteral("ReportGrid_szablon.ini")));
    EXPECT_TRUE(dir.exists(QStringLiteral("PointsGrid_szablon.ini")));
    // Kept as copies, because the fields are rearranged before the template is loaded and the
    // lists must still describe the saved state.
    const std::vector<int> raportDane = r.areaFields(Area::Data);
    const std::vector<int> raportWiersze = r.areaFields(Area::Row);
    const std::vector<int> punktyDane = p.areaFields(Area::Data);

    // arranged otherwise, then the template read back
    r.setFieldVisible(EdrTab::rDystans, false);
    r.setFieldVisible(EdrTab::rVMaks, true);
    r.setFieldVisible(EdrTab::rKierowca, false);
    p.setFieldVisible(EdrTab::pCzasJazdy, false);
    okno->LoadTemplateBitBtnClick();
    EXPECT_EQ(r.areaFields(Area::Data), raportDane);
    EXPECT_EQ(r.areaFields(Area::Row), raportWiersze);
    // the measures of the template count: every grade column is shown after the layout
    for (int f : punktyDane)
        EXPECT_NE(std::find(p.areaFields(Area::Data).begin(), p.areaFields(Area::Data).end(), f),
                  p.areaFields(Area::Data).end())
                << f;
    // the template's settings are the report's now, in opcje.ini too
    EXPECT_EQ(okno->Kalkulator().GoodThreshold(), 7.5);
    velmo::TPlikIni opcje;
    ASSERT_TRUE(opcje.Czytaj(dir.file(QStringLiteral("raporty/style_jazdy/opcje.ini"))));
    EXPECT_EQ(opcje.CzytajTekst(QStringLiteral("Progi"), QStringLiteral("Dobry"), {}),
              QStringLiteral("7.5"));
}

TEST_F(RaportEcoDrivingOkno, ApplyOptionsShowsTheEnabledMeasuresAndColoursTheScoreByItsClass)
{
    wypelnij();
    // Brings the grade columns in line with the calculator. All measures are enabled by default,
    // so all 21 appear.
    okno->ApplyOptions();
    const std::vector<int> dane = okno->Punktacja().areaFields(Area::Data);
    EXPECT_EQ(dane.size(), 22u); // "Wynik" and the 21 grades
    EXPECT_EQ(dane.front(), EdrTab::pWynik);

    PivotModel *m = okno->ModelPunktacji();
    int kolumna = -1;
    // A model column isn't a field number, so the score column is found through the data field it
    // shows.
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->columnDataField(c) == EdrTab::pWynik)
            kolumna = c;
    ASSERT_GE(kolumna, 0);
    // the last line is the total; each vehicle's line is coloured by its own class
    for (int w = 0; w < m->rowCount(); ++w) {
        const QModelIndex i = m->index(w, kolumna);
        // The class is taken from the raw value. The displayed text is rounded to one decimal
        // place, and near a threshold it could point to the wrong class: 4.19 reads as 4.2.
        const double wynik = m->data(i, PivotModel::RawValueRole).toDouble();
        const TRangeRecord klasa = okno->Kalkulator().RangeOfScore(wynik);
        EXPECT_EQ(m->cellStyle(m->cellAt(i)).background, velmo::toQColor(klasa.background)) << w;
        EXPECT_TRUE(m->data(i).toString().startsWith(klasa.description)) << w;
    }
}

TEST_F(RaportEcoDrivingOkno, ShowColumnTotalsSwitchesTheTotalLinesOfBothTables)
{
    wypelnij();
    // Off, on and off again, so that removing the total lines is tested as well as adding them.
    for (const bool pokaz : {false, true, false}) {
        okno->Kalkulator().SetShowColumnTotals(pokaz);
        okno->ApplyOptions();
        for (PivotEngine *e : {&okno->Raport(), &okno->Punktacja()}) {
            bool suma = false;
            int grup = 0;
            // Any line that isn't a group counts as a total here, so one flag covers the vehicles'
            // totals and the grand total.
            for (int l = 0; l < e->lineCount(Axis::Row); ++l) {
                suma = suma || e->line(Axis::Row, l).kind != LineKind::Group;
                grup += e->line(Axis::Row, l).kind == LineKind::Group;
            }
            EXPECT_EQ(suma, pokaz) << "the vehicles' totals and the grand total";
            EXPECT_GE(grup, 2) << "the vehicles stay";
            // the data column without column fields is kept either way
            EXPECT_EQ(e->lineCount(Axis::Column), 1);
        }
    }
}

TEST_F(RaportEcoDrivingOkno, ExportSettingsCopiesTheThreeFilesIntoTheDefinitionFolder)
{
    okno->Raport().setFieldVisible(EdrTab::rDystans, true);
    // The target folder isn't prepared by the test. The export has to create it, together with the
    // same raporty/style_jazdy path beneath it.
    ASSERT_TRUE(okno->ExportSettings(dir.file(QStringLiteral("def"))));
    for (const char *f : {"opcje.ini", "raport.ini", "punktacja.ini"}) {
        const QString cel = QStringLiteral("def/raporty/style_jazdy/") + QString::fromLatin1(f);
        ASSERT_TRUE(dir.exists(cel)) << f;
        // Compared as whole contents with the files in the program folder, so the copy must not be
        // reformatted or re-encoded.
        EXPECT_EQ(dir.read(cel),
                  dir.read(QStringLiteral("raporty/style_jazdy/") + QString::fromLatin1(f)))
                << f;
    }
}

TEST_F(RaportEcoDrivingOkno, TheSpreadsheetHoldsTheHeaderBlockAboveTheTable)
{
    wypelnij();
    // "Pokaż podsumowania kolumn" (off in a fresh settings file) for the total line
    okno->Kalkulator().SetShowColumnTotals(true);
    okno->ApplyOptions();
    // The end carries half a day, and the header is still expected to show the plain date
    // 2026-12-29.
    okno->UstawOkres(46384, 46385 + 0.5);
    const QString plik = dir.file(QStringLiteral("eco.xlsx"));
    // The answer is queued before the export, because the save dialog is asked for during the
    // call.
    ui->queueSaveFile(plik);
    ASSERT_TRUE(okno->ExportXlsBitBtnClick());
    // The finished file is opened once, through the scripted interface and not in a real program.
    EXPECT_EQ(ui->callsOf(QStringLiteral("open")).size(), 1);
    const velmo::test::XlsxWorkbook x = velmo::test::readXlsxBack(plik);
    ASSERT_TRUE(x.error.isEmpty()) << qPrintable(x.error);
    EXPECT_EQ(x.value(QStringLiteral("A1")).toString(), QStringLiteral("Raport"));
    EXPECT_EQ(x.value(QStringLiteral("B1")).toString(), QStringLiteral("Eco driving"));
    EXPECT_EQ(x.value(QStringLiteral("A2")).toString(), QStringLiteral("Okres"));
    EXPECT_EQ(x.value(QStringLiteral("C2")).toString(), QStringLiteral("2026-12-28"));
    EXPECT_EQ(x.value(QStringLiteral("C3")).toString(), QStringLiteral("2026-12-29"));
    // the table below: the captions, both vehicles and the count texts of their cells
    QStringList teksty;
    // Each cell is held as an array with its value first. The texts are gathered without their
    // positions, so the check doesn't depend on which columns are shown.
    for (auto it = x.cells.begin(); it != x.cells.end(); ++it)
        teksty << it.value().toArray().at(0).toVariant().toString();
    for (const char *t :
         {"Pojazd", "Liczba przekr. V", "DW 4521K", "PO 7Z113", "Suma", "6 (1 co 40.0 km)"})
        EXPECT_TRUE(teksty.contains(QString::fromUtf8(t))) << t;
    // The header block takes the rows above, so the first caption of the table has to stand in row
    // 5.
    EXPECT_EQ(x.value(QStringLiteral("A5")).toString(), QStringLiteral("Pojazd"));
}

TEST_F(RaportEcoDrivingOkno, ThePdfOfEachTableCarriesItsThreeHeaderLinesAndTheRows)
{
    wypelnij();
    okno->UstawOkres(46384, 46385 + 0.5);
    for (int tab : {0, 1}) {
        // The selected tab decides which table is exported, and with it the title line of the
        // pages.
        okno->Strony()->setCurrentIndex(tab);
        const QString plik = dir.file(QStringLiteral("eco%1.pdf").arg(tab));
        ui->queueSaveFile(plik);
        ASSERT_TRUE(okno->ExportPdfBitBtnClick()) << tab;
        const velmo::test::PdfContents pdf = velmo::test::readPdf(plik);
        ASSERT_TRUE(pdf.loaded) << tab;
        ASSERT_GE(pdf.pageCount, 1);
        EXPECT_TRUE(pdf.pageHas(0, QStringLiteral("Wygenerowany przez: XML")));
        EXPECT_TRUE(pdf.pageHas(0, tab == 0 ? QStringLiteral("Ecodriving - raport")
                                            : QStringLiteral("Ecodriving - punktacja")));
        EXPECT_TRUE(pdf.pageHas(0, QStringLiteral("Okres: 2026-12-28-2026-12-29")));
        EXPECT_TRUE(pdf.pageHas(0, QStringLiteral("DW 4521K")));
        EXPECT_TRUE(pdf.pageHas(0, QStringLiteral("PO 7Z113")));
    }
    // the direct print shows the preview of the same pages
    bool pokazany = false;
    // Takes the place of the preview dialog, which would otherwise wait for a user.
    okno->PokazPodglad = [&pokazany](QPrintPreviewDialog &) {
        pokazany = true;
    };
    EXPECT_TRUE(okno->PrintBitBtnClick());
    EXPECT_TRUE(pokazany);
}

TEST_F(RaportEcoDrivingOkno, TheProcessNumberFormatStaysAsItWas)
{
    // A default-constructed QLocale takes the process default at that moment, so this one and the
    // one at the end are snapshots of the format before and after.
    const QLocale przed;
    // SetUp has already created a window. It is closed and created again so that both steps fall
    // between the two snapshots.
    okno.reset();
    okno = std::make_unique<TOEV_RaportEcoDriving>();
    wypelnij();
    okno->ApplyOptions();
    ui->queueSaveFile(dir.file(QStringLiteral("a.xlsx")));
    okno->ExportXlsBitBtnClick();
    ui->queueSaveFile(dir.file(QStringLiteral("a.pdf")));
    okno->ExportPdfBitBtnClick();
    const QLocale po;
    EXPECT_EQ(po.name(), przed.name());
    EXPECT_EQ(po.decimalPoint(), przed.decimalPoint());
    EXPECT_EQ(QString::number(1.5), QStringLiteral("1.5"));
}

TEST_F(RaportEcoDrivingOkno, TheMenuShowsOverCellsOnlyAndTheGroupHeadersSortThePoints)
{
    wypelnij();
    okno->ApplyOptions();
    velmo::pivot::PivotView *siatka = okno->ReportPivotGrid();
    // The points below are pixels in the grid, so the window gets a fixed size and is shown to
    // give the viewport its geometry.
    okno->resize(1000, 500);
    okno->show();
    // The header's height in pixels. Half of it lies inside the header, and 5 more than it lies in
    // the first line of the table.
    const int naglowek = siatka->headerLevels() * siatka->lineHeight();

    // over a header nothing shows
    okno->PokazMenu(siatka, {}, siatka->viewport()->mapToGlobal(QPoint(300, naglowek / 2)));
    EXPECT_FALSE(okno->Menu()->isVisible());
    // over a data cell: the operation report enabled, the periodic reports not
    okno->PokazMenu(siatka, okno->ModelRaportu()->index(0, 0),
                    siatka->viewport()->mapToGlobal(QPoint(300, naglowek + 5)));
    EXPECT_TRUE(okno->Menu()->isVisible());
    EXPECT_TRUE(okno->GoToReportMit()->isEnabled());
    EXPECT_FALSE(okno->AutoraportyMit()->isEnabled());
    okno->Menu()->hide();
    // below the lines, outside any cell: shown, without the operation report
    okno->PokazMenu(siatka, {}, siatka->viewport()->mapToGlobal(QPoint(300, 400)));
    EXPECT_TRUE(okno->Menu()->isVisible());
    EXPECT_FALSE(okno->GoToReportMit()->isEnabled());
    okno->Menu()->hide();

    // a double click on a vehicle of the points table: by "Wynik", descending, then ascending
    PivotEngine &p = okno->Punktacja();
    // An x of 5 is in the row header of the first line, while the x of 300 used further down is
    // over the data cells.
    const QPoint wiersz(5, naglowek + 5);
    ASSERT_TRUE(okno->SortujPunktacjeWgNaglowka(wiersz));
    EXPECT_EQ(p.field(EdrTab::pPojazd).sortByField, EdrTab::pWynik);
    // Descending by score puts the vehicle with the low-gear grade of 9 ahead of the one with 3.
    // The second double click on the same point turns the order round.
    EXPECT_EQ(p.lineTexts(Axis::Row, 0).value(0), QStringLiteral("DW 4521K"));
    ASSERT_TRUE(okno->SortujPunktacjeWgNaglowka(wiersz));
    EXPECT_EQ(p.lineTexts(Axis::Row, 0).value(0), QStringLiteral("PO 7Z113"));
    EXPECT_FALSE(okno->SortujPunktacjeWgNaglowka(QPoint(300, naglowek + 5))); // a data cell
    p.setFieldVisible(EdrTab::pWynik, false);
    for (int f : p.areaFields(Area::Data))
        p.setFieldVisible(f, false);
    // The fields were hidden on the engine directly, so the model has to be rebuilt before the
    // grid can match it.
    okno->ModelPunktacji()->rebuild();
    EXPECT_FALSE(okno->SortujPunktacjeWgNaglowka(wiersz)); // no data field to sort by
}

TEST_F(RaportEcoDrivingOkno, TheOperationReportTakesTheVehicleOfTheFocusedCellsFirstRow)
{
    // The rows know a vehicle by its serial number, while the operation report is opened with its
    // Id. The source provides the link: serial number 101 belongs to Id 2.
    auto source = std::make_shared<velmo::ListaPojazdowZrodlo>();
    for (int i = 1; i <= 2; ++i) {
        velmo::TDanePojazdu v;
        v.Id = i;
        v.SN = 99 + i; // the rows' serial numbers 100 and 101
        v.Nazwa = i == 1 ? QStringLiteral("DW 4521K") : QStringLiteral("PO 7Z113");
        source->m_pojazdy.push_back(v);
    }
    // The source is global, so the test takes it away again at its end.
    velmo::ustawZrodloPojazdow(source);
    auto cache = std::make_unique<TOCacheDanychB>();
    velmo::registerOperationReportWindow();
    wypelnij();
    okno->UstawOkres(46384, 46385 + 0.75);
    okno->resize(1000, 500);
    okno->show();
    // the points table's second vehicle
    okno->Strony()->setCurrentIndex(1);
    const PivotEngine &p = okno->Punktacja();
    int linia = -1;
    // The line is looked up by its text, because its number depends on the sorting and on whether
    // total lines are shown.
    for (int i = 0; i < p.lineCount(Axis::Row); ++i)
        if (p.lineTexts(Axis::Row, i).value(0) == QStringLiteral("PO 7Z113"))
            linia = i;
    ASSERT_GE(linia, 0);
    okno->PointsPivotGrid()->setCurrentIndex(okno->ModelPunktacji()->index(linia, 0));
    okno->GoToReportMitClick();
    ASSERT_NE(ORaportOgolny, nullptr);
    EXPECT_EQ(ORaportOgolny->IdPojazdu(), 2);
    EXPECT_EQ(ORaportOgolny->ePojazd()->text(), QStringLiteral("PO 7Z113"));
    EXPECT_DOUBLE_EQ(ORaportOgolny->Od(), 46384);
    // The start is a whole day and compared as equal doubles; the end has a time of day and may
    // differ by up to a second.
    EXPECT_NEAR(ORaportOgolny->Do(), 46385 + 0.75, 1.0 / 86400);
    // The report window is reached through a global pointer and isn't owned by the fixture. It is
    // deleted by hand, before the cache and the vehicle source, and the pointer is cleared so that
    // later tests don't find a dead window.
    delete ORaportOgolny;
    ORaportOgolny = nullptr;
    cache.reset();
    velmo::ustawZrodloPojazdow(nullptr);
}
