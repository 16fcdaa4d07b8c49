// The pivot tables window: its fields and start places, the texts of durations and distances,
// the custom summaries, sorting by a data field's caption, the layout kept between windows.
#include "reporting/ui/pivot/EV_RaportStatystycznyNowy.h"

#include "events/PodsumowanieOgolne.h"
#include "reporting/pivot/EV_DataSource.h"
#include "reporting/pivot/PivotEngine.h"
#include "reporting/pivot/PivotModel.h"
#include "reporting/ui/pivot/PivotView.h"
#include "server/ZrodloPojazdow.h"

#include "../../support/TestSupport.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace velmo::pivot;
namespace DS = EV_DataSource;

namespace {

// An arbitrary day number; tests that need a second day add 1 to it.
constexpr std::int32_t kDzien = 46000;

// The window under test in a temporary program folder, with an empty vehicle list. Tests add rows
// straight to the window's source, rebuild the model and read the results from the engine.
class PivotOkno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the window is made and taken away after it is gone, so the window never lives
        // without a vehicle source.
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>());
        okno = std::make_unique<TOEV_RaportStatystycznyNowy>();
    }
    void TearDown() override
    {
        // Destroying the window also stores its layout, so it has to happen while the folder still
        // exists.
        okno.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }

    // A row of a vehicle and day; the caller fills its figures.
    TDaySummaryExt &wiersz(const QString &pojazd, std::int32_t sn = 1, std::int32_t dzien = kDzien)
    {
        TRekEV_PodsumowanieOgolne s;
        // Zeroes the figures, so those a test does not fill count as 0 in the sums.
        EVObliczenia::ZerujPodsumowanie(s);
        // The tests fill one row completely before they add the next, so they do not depend on
        // this reference outliving a growth of the list.
        TDaySummaryExt &w = okno->Zrodlo().DodajWierszSumy(s, sn, dzien);
        w.Pojazd = pojazd;
        return w;
    }
    // The text of a data field in the grand total cell, after the pivot is built again.
    QString tekstSumy(int item)
    {
        // The engine answers from its last build; rows added since then would be missing without
        // this.
        okno->Model()->rebuild();
        return okno->Silnik().text(0, 0, item);
    }
    CellValue wartoscSumy(int item)
    {
        // Rebuilds for the same reason as tekstSumy(), but gives the value before formatting,
        // which may also be empty.
        okno->Model()->rebuild();
        return okno->Silnik().value(0, 0, item);
    }
    QStringList pojazdyWiersz()
    {
        QStringList l;
        const PivotEngine &e = okno->Silnik();
        // Totals are skipped and the first text of each group line is its vehicle. A vehicle with
        // several countries would appear once for each of them.
        for (int i = 0; i < e.lineCount(Axis::Row); ++i)
            if (e.line(Axis::Row, i).kind == LineKind::Group)
                l << e.lineTexts(Axis::Row, i).value(0);
        return l;
    }
    // Captions in the order of their places; a field that is not visible does not appear.
    QStringList captions(Area area)
    {
        QStringList l;
        for (int f : okno->Silnik().areaFields(area))
            l << okno->Silnik().field(f).caption;
        return l;
    }

    // Declared before the window, so it is also destroyed after it, even if a test ends early.
    velmo::test::TempProgramFolder dir;
    std::unique_ptr<TOEV_RaportStatystycznyNowy> okno;
};

TEST_F(PivotOkno, FortyNineFieldsWithTheirStartPlacesDataLastAmongTheData)
{
    const PivotEngine &e = okno->Silnik();
    ASSERT_EQ(e.fieldCount(), 49);
    for (int i = 0; i < e.fieldCount(); ++i) {
        // The tests pass the DS:: constants to field() as numbers, so a field's own index has to
        // agree with its position.
        EXPECT_EQ(e.field(i).index, i);
        EXPECT_EQ(e.field(i).minWidth, 75);
    }
    EXPECT_EQ(captions(Area::Row), (QStringList{"Pojazd", "Kraj"}));
    EXPECT_EQ(captions(Area::Data),
              (QStringList{"Czas", "Czas jazdy", "Dystans", "Zużycie paliwa", "Średnie zużycie",
                           "Zużycie paliwa (CAN)", "Średnie zużycie (CAN)", "V maks.", "V średnia",
                           "L. przekr. V", "Data"}));
    EXPECT_TRUE(captions(Area::Column).isEmpty());
    // "Data" stands in the data area although it may only go to the rows and columns
    EXPECT_FALSE(e.field(DS::pData).allows(Area::Data));
    // Counted, since days cannot be summed in a meaningful way.
    EXPECT_EQ(e.field(DS::pData).summary, Summary::Count);
    // Hidden at the start and limited to the rows; moving it there, as the layout test below does,
    // also brings it into view.
    EXPECT_FALSE(e.field(DS::pKierowca).visible);
    EXPECT_EQ(e.field(DS::pKierowca).allowedAreas, unsigned(AllowRow));
    EXPECT_EQ(e.field(DS::pVMaks).summary, Summary::Max);
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Tabele przestawne"));
    // The settings path is built under the program folder, which is why the temporary one keeps
    // the tests off real settings.
    EXPECT_EQ(okno->FolderUstawien(), dir.path() + QStringLiteral("raporty/statystyki_nowe/"));
}

TEST_F(PivotOkno, DurationAndDistanceTexts)
{
    struct Przypadek
    {
        std::int32_t sekundy;
        const char *czas;
        std::int32_t metry;
        const char *km;
    };
    // 90061 is 86400 + 3600 + 60 + 1, so 1d1h1m1s. Days appear only when there are any, while
    // hours and minutes stay even at 0, except that zero is just "0s". Kilometres have at most one
    // decimal and drop a zero: 1049 gives 1, 1260 gives 1.3. For 1150 the nearest double to 1.15
    // lies just below the half, which fits 1.1 and not 1.2.
    const Przypadek przypadki[] = {
            {0, "0s", 0, "0 km"},
            {59, "0h0m59s", 1049, "1 km"},
            {86400, "1d0h0m0s", 1260, "1.3 km"},
            {90061, "1d1h1m1s", 999, "1 km"},
            {3600, "1h0m0s", 1150, "1.1 km"},
    };
    for (const Przypadek &p : przypadki) {
        // The grand total sums all rows, so one left from the case before would add to this one.
        okno->Zrodlo().Wyczysc();
        TDaySummaryExt &w = wiersz(QStringLiteral("A"));
        // One figure goes into several fields that share a text form, so each case covers them
        // together.
        w.Czas = w.JaloweCzas = p.sekundy;
        w.Dystans = w.SkokiLKM = w.SumaZanikowLKM = p.metry;
        EXPECT_EQ(tekstSumy(DS::pCzas), QString::fromUtf8(p.czas)) << p.sekundy;
        EXPECT_EQ(tekstSumy(DS::pDystans), QString::fromUtf8(p.km)) << p.metry;
        // the km text wins over the "0 km" format of "Suma zaników LKM"
        EXPECT_EQ(okno->Silnik().field(DS::pSumaZanikowLKM).cellText(CellValue(p.metry), QString()),
                  QString::fromUtf8(p.km));
        // An empty value reads as zero seconds, not as an empty cell.
        EXPECT_EQ(okno->Silnik().field(DS::pJaloweCzas).cellText(CellValue(), QString()),
                  QStringLiteral("0s"));
    }
    // Still the build of the last case, whose row never had its fuel filled and so holds the zero
    // set by wiersz().
    EXPECT_EQ(okno->Silnik().text(0, 0, DS::pZuzycie), QStringLiteral("0 L"));
}

TEST_F(PivotOkno, CustomSummariesOverTheCellsRecords)
{
    // two records of one cell: the averages from the sums, positive values only, AdBlue not
    // below 0 (the hidden fields shown, as the chooser would)
    for (int f : {DS::pJaloweZuzycie, DS::pRoboczeZuzycieCAN, DS::pAdBlueZuzycie})
        okno->Silnik().setFieldVisible(f, true);
    TDaySummaryExt &a = wiersz(QStringLiteral("A"));
    a.Dystans = 100000;
    a.CzasJazdy = 3600;
    a.Zuzycie = 30;
    a.ZuzycieCAN = 28;
    a.JaloweZuzycie = 2.5;
    a.RoboczeZuzycieCAN = -1;
    a.AdBlueZuzycie = 3;
    // The same vehicle on the next day, so that the total cell covers two records.
    TDaySummaryExt &b = wiersz(QStringLiteral("A"), 1, kDzien + 1);
    b.Dystans = 100000;
    b.CzasJazdy = 3600;
    b.Zuzycie = 34;
    b.ZuzycieCAN = 30;
    b.JaloweZuzycie = -4;
    b.RoboczeZuzycieCAN = 6;
    b.AdBlueZuzycie = -5;
    // 200 km in 2 hours gives 100; 30 + 34 = 64 L over 200 km gives 32 per 100 km; for CAN, 58 L
    // gives 29.
    EXPECT_DOUBLE_EQ(*wartoscSumy(DS::pVSrednia), 100.0);
    EXPECT_DOUBLE_EQ(*wartoscSumy(DS::pSrednie), 32.0);
    EXPECT_DOUBLE_EQ(*wartoscSumy(DS::pSrednieCAN), 29.0);
    // The -4 is left out; a plain sum would give -1.5. In the next line the -1 is left out in the
    // same way, where a plain sum would give 5.
    EXPECT_DOUBLE_EQ(*wartoscSumy(DS::pJaloweZuzycie), 2.5);
    EXPECT_DOUBLE_EQ(*wartoscSumy(DS::pRoboczeZuzycieCAN), 6.0);
    // Here the negative value does count: 3 - 5 = -2, raised to 0. Taking positive values only
    // would give 3.
    EXPECT_DOUBLE_EQ(*wartoscSumy(DS::pAdBlueZuzycie), 0.0);
    EXPECT_EQ(tekstSumy(DS::pVSrednia), QStringLiteral("100 km/h"));

    // no driving time and no distance: 0, not a division by zero
    okno->Zrodlo().Wyczysc();
    wiersz(QStringLiteral("B")).Zuzycie = 12;
    // Compared as a CellValue, so the cell must hold a real 0 and not be empty.
    EXPECT_EQ(wartoscSumy(DS::pVSrednia), CellValue(0.0));
    EXPECT_EQ(wartoscSumy(DS::pSrednie), CellValue(0.0));
}

TEST_F(PivotOkno, TheDistanceCaptionDoubleClickedTwiceSortsDescendingThenAscending)
{
    // The distances are not in the order of the names, so the start order, the descending and the
    // ascending one are all different.
    wiersz(QStringLiteral("Alfa"), 1).Dystans = 5000;
    wiersz(QStringLiteral("Beta"), 2).Dystans = 20000;
    wiersz(QStringLiteral("Gamma"), 3).Dystans = 10000;
    okno->Model()->rebuild();
    // The double click needs real header rectangles, so the window is given a size and shown
    // first.
    okno->resize(1400, 500);
    okno->show();
    PivotView *v = okno->Siatka();
    ASSERT_EQ(pojazdyWiersz(), (QStringList{"Alfa", "Beta", "Gamma"}));
    // Looked up by field, because the column's position depends on which data fields stand before
    // the distance.
    int kolumna = -1;
    for (int c = 0; c < okno->Model()->columnCount(); ++c)
        if (okno->Model()->columnDataField(c) == DS::pDystans)
            kolumna = c;
    ASSERT_GE(kolumna, 0);
    // The last header level holds the data fields' captions. Scrolling comes first, so that the
    // rectangle lies inside the viewport that gets the click. A failed ASSERT leaves only this
    // lambda, not the test.
    auto dwuklik = [&] {
        v->scrollTo(okno->Model()->index(0, kolumna));
        const QRect r = v->columnHeaderRect(kolumna, v->headerLevels() - 1);
        ASSERT_FALSE(r.isEmpty());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
    };
    dwuklik();
    // 20000, 10000, 5000.
    EXPECT_EQ(pojazdyWiersz(), (QStringList{"Beta", "Gamma", "Alfa"}));
    // The sort reaches the inner row field as well, not only the vehicle; the vehicle's own order
    // is checked after the second double click.
    EXPECT_EQ(okno->Silnik().field(DS::pKraj).sortOrder, SortOrder::Descending);
    dwuklik();
    EXPECT_EQ(pojazdyWiersz(), (QStringList{"Alfa", "Gamma", "Beta"}));
    EXPECT_EQ(okno->Silnik().field(DS::pPojazd).sortOrder, SortOrder::Ascending);
}

TEST_F(PivotOkno, TheLayoutIsKeptAtClosingAndDestructionAndCopiedForAPeriodicReport)
{
    // moved, stored when the window goes, restored by the next one
    okno->Model()->moveField(DS::pKierowca, Area::Row, 0);
    okno->Model()->moveField(DS::pOkres, Area::Column, 0);
    okno->Model()->setFieldVisible(DS::pKraj, false);
    // The window was never shown or closed here, so its destruction alone has to write the file.
    okno.reset();
    ASSERT_TRUE(QFile::exists(dir.file(QStringLiteral("raporty/statystyki_nowe/ustawienia.ini"))));
    okno = std::make_unique<TOEV_RaportStatystycznyNowy>();
    // The driver, hidden by default, is now visible at place 0, and the hidden country is missing
    // from the list.
    EXPECT_EQ(captions(Area::Row), (QStringList{"Kierowca", "Pojazd"}));
    EXPECT_EQ(captions(Area::Column), (QStringList{"Okres"}));
    EXPECT_FALSE(okno->Silnik().field(DS::pKraj).visible);

    // closing stores it too
    okno->show();
    // Place 5 is beyond the end of the rows; the field has to come out last, as the second window
    // shows.
    okno->Model()->moveField(DS::pOkres, Area::Row, 5);
    // The window is only closed and still exists, so the file read next comes from closing and not
    // from destruction.
    okno->close();
    {
        // A second window beside the first reads the stored layout. Its own scope ends it, with
        // the store that its destruction brings, before the first window's layout changes again.
        TOEV_RaportStatystycznyNowy drugie;
        QStringList wiersze;
        for (int f : drugie.Silnik().areaFields(Area::Row))
            wiersze << drugie.Silnik().field(f).caption;
        EXPECT_EQ(wiersze, (QStringList{"Kierowca", "Pojazd", "Okres"}));
    }

    // a periodic report's folder gets a copy of the current layout
    const QString raport = dir.path() + QStringLiteral("Autoraporty/7/");
    okno->Model()->moveField(DS::pMarka, Area::Column, 0);
    // Nothing in the test creates the report's folder, so the call has to make the whole path.
    // Below it the layout has the same relative path as in the program folder.
    okno->ZapiszUstawieniaDo(raport);
    const QString kopia = raport + QStringLiteral("raporty/statystyki_nowe/ustawienia.ini");
    ASSERT_TRUE(QFile::exists(kopia));
    QFile a(kopia), b(okno->PlikUstawien());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray tresc = a.readAll();
    // Byte for byte: the copy and the window's own settings file must not differ in content or
    // encoding.
    EXPECT_EQ(tresc, b.readAll());
    EXPECT_TRUE(tresc.contains("Marka"));
}

} // namespace
