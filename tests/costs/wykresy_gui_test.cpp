// "Wykresy" offscreen, through its handlers: the checks of "Wyznacz", the request of the period,
// the series of the three rows with their bands and colours, the cursor's readouts, the period
// clipboard, the tabs keeping their own records, the route range on a tab and the print job read
// back from a PDF.
#include "costs/ui/Wykresy.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "shell/ui/Skorki.h"

#include "core/Oglowny.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"

#include "WykresyTestRekordy.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace LMWykresy;
using lmw_test::Rek;

namespace {

// Dates are day numbers with the time of day as the fraction, so adding 0.25 means 06:00.
constexpr double kLwgDzien = 46091; // 2026-03-10
constexpr double kLwgMin = 1.0 / 1440;

// Builds the window with its outside calls replaced by fixed answers. A test may change dane or
// the controls after SetUp; the change takes effect with the next WczytajButtonClick, which
// fetches through Pobierz.
struct LwgOkno : ::testing::Test
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    std::unique_ptr<TOLM_Wykresy> okno;
    TRekordy dane;
    // The periods the window asked for, in order. An empty list proves that a check stopped the
    // reading before any fetch.
    std::vector<std::pair<double, double>> zapytania;

    void SetUp() override
    {
        okno = std::make_unique<TOLM_Wykresy>();
        okno->resize(1300, 760);
        okno->WybierzPojazd = [] {
            return 7;
        };
        // The serial number is the id times 100 and IdPojazduZSN divides it back, so the two
        // agree: id 9 gives 900, and 900 gives 9.
        okno->SNPojazdu_ = [](std::int32_t id) {
            return id * 100;
        };
        okno->NazwaPojazdu = [](std::int32_t id) {
            return QStringLiteral("Auto %1").arg(id);
        };
        okno->IdPojazduZSN = [](std::int32_t sn) {
            return sn / 100;
        };
        // Answers each request with the current dane whatever vehicle or period is asked, so tests
        // of the period must look at zapytania and not at the records returned.
        okno->Pobierz = [this](std::int32_t, TDateTime od, TDateTime do_, TRekordy &l) {
            zapytania.push_back({od, do_});
            l = dane;
            return 0;
        };
        okno->Geokoder = [](double, double) {
            return QString();
        };
        // A fixed clock, 23:45:36 on the test day, keeps the results independent of the day the
        // test runs.
        okno->Teraz = [] {
            return kLwgDzien + 0.99;
        };
        okres(kLwgDzien, kLwgDzien + 0.5);
        // two hours of one-minute records: driving with a falling level, then standing
        for (int i = 0; i < 120; ++i)
            dane.push_back(Rek().czas(kLwgDzien + 0.25 + i * kLwgMin)
                                   .jazda(i < 90)
                                   .predkosc(i < 90 ? 60 : 0)
                                   .licznik(1000 * i)
                                   .paliwo(300 - i * 0.5));
    }
    // Splits each moment for the separate date and time controls: 46091.25 becomes day 46091 and
    // time 0.25, shown as 06:00.
    void okres(double od, double do_)
    {
        okno->eOdD->UstawDate(std::floor(od));
        okno->eOdT->UstawCzas(od - std::floor(od));
        okno->eDoD->UstawDate(std::floor(do_));
        okno->eDoT->UstawCzas(do_ - std::floor(do_));
    }
    // Sets one chart row, counted from 0 here. A position of -1 leaves the combo without a choice,
    // which is not the same as an unchecked row. The style is converted from UTF-8 because one of
    // the names has Polish letters.
    void wiersz(int r, bool on, int pozycja, const char *styl = "Liniowy")
    {
        okno->WykresCheckBox[std::size_t(r)]->setChecked(on);
        okno->WykresComboBox[std::size_t(r)]->setCurrentIndex(pozycja);
        okno->StylComboBox[std::size_t(r)]->setCurrentText(QString::fromUtf8(styl));
    }
    // Asked again after each reading, because a successful reading opens a new tab and makes it
    // the active one.
    TNW_ChartPage *strona() const { return okno->AktywnaStrona(); }
};

} // namespace

TEST_F(LwgOkno, DefaultsAndTheItemsOfTheCombos)
{
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Wykresy"));
    EXPECT_EQ(okno->WykresComboBox[0]->count(), 24);
    EXPECT_EQ(okno->WykresComboBox[0]->currentText(), QStringLiteral("Paliwo [l]"));
    EXPECT_EQ(okno->StylComboBox[0]->currentText(), QStringLiteral("Słupkowy"));
    EXPECT_EQ(okno->WykresComboBox[1]->currentText(), QStringLiteral("Prędkość [km]"));
    // The third row starts with no item chosen, so tests that leave it alone get no series from
    // it.
    EXPECT_EQ(okno->WykresComboBox[2]->currentIndex(), -1);
    EXPECT_EQ(okno->WykresColorComboBox[0]->currentData().toUInt(), 0x808000u);
    EXPECT_EQ(okno->NazwaWykresuEdit->text(), QStringLiteral("Nazwa Wykresu"));
}

TEST_F(LwgOkno, WyznaczMessagesAndTheRequestOfEqualEnds)
{
    // The default rows and period are valid, so only the vehicle that was never chosen can cause
    // this message.
    okno->WczytajButtonClick();
    ASSERT_EQ((*ui).messages().size(), 1);
    EXPECT_EQ((*ui).messages()[0], QStringLiteral("Nie wybrano pojazdu"));
    okno->WyborPojazduButtonClick();
    EXPECT_EQ(okno->NazwaPojazduEdit->text(), QStringLiteral("Auto 7"));
    okres(kLwgDzien + 0.5, kLwgDzien + 0.25);
    okno->WczytajButtonClick();
    EXPECT_EQ((*ui).messages().back(), QStringLiteral("Zły zakres dat"));
    // Both rows are checked but have no item. The third has none by default, so nothing is left to
    // draw.
    wiersz(0, true, -1);
    wiersz(1, true, -1);
    okres(kLwgDzien, kLwgDzien + 0.5);
    okno->WczytajButtonClick();
    EXPECT_EQ((*ui).messages().back(), QStringLiteral("Nie wybrano Danych do wizualizacji"));
    // every chosen row unchecked: the same message and no tab
    wiersz(0, false, 0);
    okno->WczytajButtonClick();
    EXPECT_EQ((*ui).messages().back(), QStringLiteral("Nie wybrano Danych do wizualizacji"));
    EXPECT_EQ(okno->ChartsPageControl->count(), 0);
    EXPECT_TRUE(zapytania.empty());

    // end equal to the start passes and is sent so, the seconds dropped
    wiersz(0, true, 0);
    // 06:00:30 is put into the time controls, but the request carries 06:00, because the period is
    // rebuilt to the minute. Both ends lose the same seconds and stay equal.
    okres(kLwgDzien + 0.25 + 30.0 / 86400, kLwgDzien + 0.25 + 30.0 / 86400);
    (*ui).clear();
    okno->WczytajButtonClick();
    EXPECT_TRUE((*ui).messages().empty());
    ASSERT_EQ(zapytania.size(), 1u);
    EXPECT_DOUBLE_EQ(zapytania[0].first, zapytania[0].second);
    // The tolerance of 1e-9 day is under a tenth of a millisecond, far finer than the 30 seconds
    // that must be gone.
    EXPECT_NEAR(zapytania[0].first, kLwgDzien + 0.25, 1e-9);
    EXPECT_EQ(okno->ChartsPageControl->count(), 1);
    EXPECT_EQ(okno->NazwaWykresuEdit->text(), QStringLiteral("Nazwa Wykresu"));

    // no record: the message, no tab
    dane.clear();
    okno->WczytajButtonClick();
    EXPECT_EQ((*ui).messages().back(), QStringLiteral("Brak danych do Wyświetlenia"));
    EXPECT_EQ(okno->ChartsPageControl->count(), 1);
}

TEST_F(LwgOkno, SeriesOfTheRowsBandsAndColours)
{
    okno->UstawPojazd(7);
    // only row 3: one series at position 0
    wiersz(0, true, -1);
    wiersz(1, true, -1);
    // Position 6 of the combo stands for code 11. The series takes the first free place and not
    // the number of its row, so it becomes series 0 with a single readout field.
    wiersz(2, true, 6);
    okno->WczytajButtonClick();
    ASSERT_NE(strona(), nullptr);
    ASSERT_EQ(strona()->Panel->Serie.size(), 1u);
    EXPECT_EQ(strona()->Panel->Serie[0].kod, 11);
    EXPECT_DOUBLE_EQ(strona()->Panel->Serie[0].pasmo.od, 2);
    EXPECT_EQ(strona()->Panel->PolaSerii.size(), 1u);

    // row 1 unchecked, rows 2 and 3: row 2 is series 0 in 2..48 %
    wiersz(0, false, 0);
    wiersz(1, true, 1);
    wiersz(2, true, 2);
    okno->WczytajButtonClick();
    // Two series share the height as 2 to 48 and 51 to 100 percent.
    const TATChartPanel *p = strona()->Panel;
    ASSERT_EQ(p->Serie.size(), 2u);
    EXPECT_EQ(p->Serie[0].kod, 5);
    EXPECT_DOUBLE_EQ(p->Serie[0].pasmo.do_, 48);
    EXPECT_DOUBLE_EQ(p->Serie[1].pasmo.od, 51);
    EXPECT_TRUE(p->KursorSerii2);

    // the same item in two rows: two identical series, the later row's colour and style
    wiersz(0, true, 0, "Słupkowy");
    wiersz(1, true, 1);
    wiersz(2, true, 0, "Liniowy");
    // The colour is looked up by its value, so the test does not depend on its place in the list.
    okno->WykresColorComboBox[2]->setCurrentIndex(
            okno->WykresColorComboBox[2]->findData(0x008000u));
    okno->WczytajButtonClick();
    p = strona()->Panel;
    ASSERT_EQ(p->Serie.size(), 3u);
    EXPECT_EQ(p->Serie[0].kolor, 0x008000u);
    EXPECT_EQ(p->Serie[2].kolor, 0x008000u);
    EXPECT_TRUE(p->Serie[0].linia);
    EXPECT_EQ(p->Serie[0].y, p->Serie[2].y);
    // With three series the second band starts at 34 percent.
    EXPECT_DOUBLE_EQ(p->Serie[1].pasmo.od, 34);
    // Three readings were made in this test, and each kept its own tab.
    EXPECT_EQ(okno->ChartsPageControl->count(), 3);
}

TEST_F(LwgOkno, FuelPointsAxisRuleAndTheSharedAxis)
{
    okno->UstawPojazd(7);
    // standing with the drive bit clear; the odometer's largest value 1999
    dane.clear();
    // Readings of 100 with one of 1999 pick the axis rule for small values: the scale starts at 0
    // and ends at 1999 * 1.1 = 2198.9.
    for (int i = 0; i < 10; ++i)
        dane.push_back(Rek().czas(kLwgDzien + 0.25 + i * kLwgMin)
                               .paliwo(100 + i)
                               .jazda(false)
                               .licznik(i == 9 ? 1999 : 100));
    wiersz(0, true, 0, "Słupkowy");
    wiersz(1, true, 3);
    wiersz(2, true, 1);
    okno->WczytajButtonClick();
    TATChartPanel *p = strona()->Panel;
    ASSERT_EQ(p->Serie.size(), 3u);
    // With the drive bit clear each fuel point takes the standing colour instead of the colour
    // chosen for the series.
    for (std::uint32_t k : p->Serie[0].koloryPunktow)
        EXPECT_EQ(k, 0x004000u) << "the drive bit clear throughout";
    EXPECT_DOUBLE_EQ(p->Serie[1].zakres.min, 0);
    EXPECT_DOUBLE_EQ(p->Serie[1].zakres.max, 2198.9);

    // "Wspólna oś Y" and back: the left axis ends at 30 % then
    p->WspolnaOs->setChecked(true);
    p->WspolnaOsY();
    // On the shared axis the series overlap over the full height from 2 to 100 percent, and the
    // second one gets its scale on the right.
    EXPECT_DOUBLE_EQ(p->Serie[0].pasmo.do_, 100);
    EXPECT_TRUE(p->Serie[1].pasmo.prawa);
    EXPECT_DOUBLE_EQ(p->Serie[2].pasmo.od, 2);
    EXPECT_FALSE(p->KursorSerii2);
    p->WspolnaOs->setChecked(false);
    p->WspolnaOsY();
    // Going back does not restore the first layout exactly: the first band now ends at 30 percent,
    // while a freshly built chart of three series ends it at 32. The other two bands return to
    // their usual places.
    EXPECT_DOUBLE_EQ(p->Serie[0].pasmo.do_, 30);
    EXPECT_DOUBLE_EQ(p->Serie[2].pasmo.od, 68);
    EXPECT_TRUE(p->KursorSerii3);
}

TEST_F(LwgOkno, CursorReadoutsClampAndTheTableFollows)
{
    okno->show();
    okno->UstawPojazd(7);
    // With row 2 off and row 3 empty by default, only the fuel series remains.
    wiersz(1, false, 1);
    okno->WczytajButtonClick();
    // Positions on the screen depend on the plot area, which has its size only after the layout
    // events have run. The square checked at the end relies on it.
    QCoreApplication::processEvents(); // the chart laid out
    TNW_ChartPage *s = strona();
    TATChartPanel *p = s->Panel;
    ASSERT_EQ(p->Serie.size(), 1u);
    // before the first point: the first two points extended (the level falls 0.5 a minute)
    p->KursorZmieniony(kLwgDzien + 0.25 - 2 * kLwgMin);
    EXPECT_TRUE(p->PolaSerii[0]->text().startsWith(QStringLiteral("Paliwo [l],   ")));
    EXPECT_TRUE(p->PolaSerii[0]->text().contains(QStringLiteral("=  301,00")))
            << p->PolaSerii[0]->text().toStdString();
    EXPECT_EQ(p->PierwszyPoKursorze, 0);
    // after the last: the last two
    p->KursorZmieniony(kLwgDzien + 0.25 + 121 * kLwgMin);
    EXPECT_TRUE(p->PolaSerii[0]->text().contains(QStringLiteral("=  239,50")))
            << p->PolaSerii[0]->text().toStdString();
    EXPECT_EQ(p->PierwszyPoKursorze, 120);
    // a chart click focuses the row after the cursor; a table click moves the cursor there
    p->KursorZmieniony(kLwgDzien + 0.25 + 10.5 * kLwgMin);
    s->KlikWykresu();
    EXPECT_EQ(s->Tabela->FEventsGridTableView->currentIndex().row(), 11);
    // The other direction: row 40 puts the cursor exactly on that record's time.
    s->KlikTabeli(40);
    EXPECT_DOUBLE_EQ(p->CzasKursora, dane[40].Czas());
    EXPECT_EQ(p->NarysowaneKwadraty.size(), 1u)
            << "the red square drawn at once " << p->Wykres->chart()->plotArea().width() << " "
            << p->XEkranowe(p->CzasKursora);
}

TEST_F(LwgOkno, RouteRangeOnATab)
{
    okno->UstawPojazd(7);
    okno->WczytajButtonClick();
    TNW_ChartPage *s = strona();
    TATChartPanel *p = s->Panel;
    EXPECT_EQ(s->Tabela->Zrodlo.Info().Dystans, 119);
    // Half a minute before record 30 makes it the first record after the cursor, and that record
    // becomes the start. The distance is then 119 - 30 = 89 km.
    p->KursorZmieniony(dane[30].Czas() - 0.5 * kLwgMin);
    s->UstawPoczatekTrasy();
    EXPECT_EQ(s->Poczatek, 30);
    EXPECT_EQ(s->Tabela->Zrodlo.Info().Dystans, 89);
    EXPECT_EQ(p->Znaczniki[0].indeks, 30);
    EXPECT_EQ(p->Znaczniki[0].kolor, 0x008000u);
    // the end before the start: the message, the marker still set, the summary kept
    p->KursorZmieniony(dane[10].Czas() - 0.5 * kLwgMin);
    s->UstawKoniecTrasy();
    ASSERT_FALSE((*ui).messages().empty());
    EXPECT_EQ((*ui).messages().back(),
              QStringLiteral("Błedny zakres trasy, proszę wybrać początek a pózniej koniec"));
    EXPECT_EQ(p->Znaczniki[1].indeks, 10);
    EXPECT_EQ(p->Znaczniki[1].kolor, 0xFF0000u);
    EXPECT_EQ(s->Tabela->Zrodlo.Info().Dystans, 89);
    // Grabbing the chart forces a paint, and the list of drawn markers is filled only by painting.
    p->Wykres->grab();
    EXPECT_EQ(p->NarysowaneZnaczniki.size(), 2u) << "both lines drawn";
    s->UsunZaznaczenie();
    // An index of -1 means that no marker is set, and the summary covers the whole list again.
    EXPECT_EQ(p->Znaczniki[0].indeks, -1);
    EXPECT_EQ(s->Tabela->Zrodlo.Info().Dystans, 119);
}

TEST_F(LwgOkno, AnOlderTabKeepsItsOwnRecords)
{
    okno->UstawPojazd(7);
    okno->WczytajButtonClick();
    // Kept before the second reading, since strona() will return the new tab afterwards.
    TNW_ChartPage *stara = strona();
    // The next reading gets five records. The window's own list shrinks to them, while the older
    // tab must go on with its 120.
    dane.resize(5);
    okno->WczytajButtonClick();
    ASSERT_EQ(okno->ChartsPageControl->count(), 2);
    EXPECT_EQ(okno->Rekordy.size(), 5u);
    EXPECT_EQ(stara->Rekordy().size(), 120u);
    EXPECT_EQ(stara->Tabela->FEventsGridTableView->model()->rowCount(), 120);
    // The cursor stands exactly on record 100. The first record after it is strictly later, so the
    // end becomes 101.
    stara->Panel->KursorZmieniony(dane[0].Czas() + 100 * kLwgMin);
    stara->UstawKoniecTrasy();
    EXPECT_EQ(stara->Koniec, 101);
    // From record 0 to 101 the odometer grows by 101 km. The newer list of five records could not
    // give this number.
    EXPECT_EQ(stara->Tabela->Zrodlo.Info().Dystans, 101) << "its own records' stretch";
}

TEST_F(LwgOkno, PastingAPeriodWithoutAVehicleChangesOnlyThePeriod)
{
    Toglowny g;
    // The window reaches the clipboard through this global pointer. It is restored on the last
    // line, before the local object dies. The checks in this test are of the EXPECT kind, which go
    // on after a failure, so that line is reached.
    Toglowny *const poprzedni = oglowny;
    oglowny = &g;
    okno->UstawPojazd(7);
    // The id 0 marks a period copied without a vehicle, so vehicle 7 has to stay. The start is
    // three days before the test day at 06:00.
    g.KopiujOkres({kLwgDzien - 3 + 0.25, kLwgDzien - 2 + 0.5, 0, QString()});
    okno->PasteDatePeriodBtnClick();
    EXPECT_EQ(okno->IdPojazdu, 7);
    EXPECT_EQ(okno->NazwaPojazduEdit->text(), QStringLiteral("Auto 7"));
    EXPECT_EQ(okno->eOdD->PobierzDateTekst(), QStringLiteral("26-03-07"));
    EXPECT_EQ(okno->eOdT->PobierzCzasTekst(), QStringLiteral("06:00"));
    // Now an id comes along. The serial number 900 is worked out from id 9, but the name is the
    // one in the clipboard, not the "Auto 9" that the name lookup would give.
    g.KopiujOkres({kLwgDzien, kLwgDzien + 0.5, 9, QStringLiteral("Inne")});
    okno->PasteDatePeriodBtnClick();
    EXPECT_EQ(okno->IdPojazdu, 9);
    EXPECT_EQ(okno->SNPojazdu, 900);
    EXPECT_EQ(okno->NazwaPojazduEdit->text(), QStringLiteral("Inne"));
    okno->CopyDatePeriodMitClick();
    EXPECT_EQ(g.SchowekOkresu().IdPojazdu, 9);
    oglowny = poprzedni;
}

TEST_F(LwgOkno, PrintJobHasTheHeaderOnPageOneAndTheLogosOnLaterPages)
{
    velmo::test::installLogos(dir.path());
    okno->UstawPojazd(7);
    okno->WczytajButtonClick();
    const QString plik = dir.path() + QStringLiteral("/wykresy.pdf");
    bool zapisany = false;
    // Replaces the preview window. The job is exported inside the call, and the flag stays false
    // if the hook is never reached, which fails the check after it.
    okno->Podglad = [&](TOQarn_WydrukExportPDF &w) {
        // The export looks in the temporary folder, where the logos were installed.
        w.KatalogProgramu = dir.path() + QStringLiteral("/");
        zapisany = w.EksportujPDF(plik);
    };
    okno->ExportPDFBtnClick();
    ASSERT_TRUE(zapisany);
    const velmo::test::PdfContents pdf = velmo::test::readPdf(plik);
    ASSERT_TRUE(pdf.loaded);
    ASSERT_EQ(pdf.pageCount, 2);
    EXPECT_GT(pdf.pageSizes[0].width(), pdf.pageSizes[0].height()) << "landscape";
    for (const char *t : {"Wygenerowany przez: GPS VELMO", "Raport - Wykresy", "Pojazd: Auto 7",
                          "Okres: 26-03-10 , 00:00 - 26-03-10 , 12:00"})
        EXPECT_TRUE(pdf.pageHas(0, QString::fromUtf8(t))) << t;
    // The report header belongs to the first page alone; the second is recognised by its page
    // number.
    EXPECT_FALSE(pdf.pageHas(1, QStringLiteral("Raport - Wykresy")));
    EXPECT_TRUE(pdf.pageHas(1, QStringLiteral("- 2/2 -")));
    EXPECT_EQ(okno->LinieNaglowka().size(), 4);
}

TEST_F(LwgOkno, PrintingGivesTheSharedBarStyleTheSkinsContentColour)
{
    // The skin is a setting of the whole process. It is saved here and put back at the end, so
    // that the order of the tests does not matter.
    const bool skinsWere = velmo::skorki::wlaczone();
    const QString skinWas = velmo::skorki::nazwa();
    TOQarn_cxDM dm;
    TOQarn_cxDM *styl = OQarn_cxDM;
    ASSERT_NE(styl, nullptr);
    // The printout itself is not needed, only what the print command does to the shared style on
    // the way.
    okno->Podglad = [](TOQarn_WydrukExportPDF &) {};
    // without a skin the style keeps what it had
    styl->UstawTloStylu(QStringLiteral("cxBelkaSkin"), QColor(Qt::red));
    velmo::skorki::ustaw(false, skinWas);
    okno->ExportPDFBtnClick();
    EXPECT_EQ(styl->Styl(QStringLiteral("cxBelkaSkin")).tlo, std::optional<QColor>(QColor(Qt::red)));
    // With a skin on, the same command replaces the red by the palette's Base colour.
    velmo::skorki::ustaw(true, QStringLiteral("Caramel"));
    okno->ExportPDFBtnClick();
    EXPECT_EQ(styl->Styl(QStringLiteral("cxBelkaSkin")).tlo,
              std::optional<QColor>(QApplication::palette().color(QPalette::Base)));
    velmo::skorki::ustaw(skinsWere, skinWas);
}
