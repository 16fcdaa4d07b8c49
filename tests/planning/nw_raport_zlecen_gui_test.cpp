// "Raport zleceń" as the manager sees it: the order and stage columns of the master-detail grid
// with their texts, every order expanded to its stages, the period it opens with, "Wyznacz" with
// the step bar, and both exports read back (the PDF with Qt Pdf, the workbook with openpyxl).
#include "core/DateTime.h"
#include "events/PasekPostepuNowy.h"
#include "events/PomoceEV.h"
#include "planning/NW_RaportZlecen.h"
#include "planning/NW_RaportZlecenOkno.h"
#include "planning/ui/NW_RaportZlecen.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/GridModel.h"
#include "reporting/output/WydrukSiatek.h"
#include "reporting/pivot/PivotXlsxReadBack.h"
#include "reporting/ui/output/GridXlsx.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Fixture for the report window. Tests put ready records straight into the window's data with
// wstaw and refresh the grid, so only the test that presses "Wyznacz" starts the chain. tekst
// reads the window's own model, while widok translates an index for calls on the grid itself.
class OknoRaportuZlecen : public ::testing::Test
{
protected:
    // TDateTime counts in days, so an hour is 1/24 and a minute 1/1440: dzien(3) + 8 * kGodzina +
    // 15.0 / 1440 is 08:15 on 3 December.
    static constexpr TDateTime kGodzina = 1.0 / 24;

    // Midnight of the given day of December 2026, as a whole number of days; dzien(1) is 46357.
    static TDateTime dzien(int d) { return TDateTime(velmo::daysFromCivil(2026, 12, d)); }

    // One stage record with its address made from the number. A zero for plan or fakt stands for a
    // time not known, and the grid shows it as an empty cell.
    static TCommisonStageRec etap(int nr, const QString &nazwa, TDateTime plan, TDateTime fakt,
                                  int status)
    {
        TCommisonStageRec e;
        e.Number = nr;
        e.Name = nazwa;
        e.Address = QStringLiteral("ul. Długa %1, Łódź").arg(nr);
        e.PlannedArrival = plan;
        e.ActualTime = fakt;
        e.Status = status;
        return e;
    }

    // An order of three stages, the first finished; one of only its MAIN section.
    static std::vector<TCommisionRec> zlecenia()
    {
        // The end time stays unset, which the grid must show as an empty "Koniec" cell. The counts
        // of 1 done out of 3 become the text "1/3".
        TCommisionRec a;
        a.CommisionNo = QStringLiteral("0012/261203");
        a.SortKey = QStringLiteral("261203/0012");
        a.VehicleName = QStringLiteral("WE 4711K");
        a.DriverName = QStringLiteral("Żak Łucja");
        a.Status = 2;
        a.StageCount = 3;
        a.DoneCount = 1;
        a.Start = dzien(3) + 8 * kGodzina + 15.0 / 1440;
        // The value has more digits than the cell shows: the text rounds to "12.5L" while the raw
        // value used for sorting and the workbook stays 12.46.
        a.FuelUsed = 12.46f;
        a.Distance = 87;
        a.PlannedDistance = 90;
        a.Stages = {etap(1, QStringLiteral("Załadunek"), dzien(3) + 8 * kGodzina,
                         dzien(3) + 8 * kGodzina + 15.0 / 1440, 3),
                    etap(2, QStringLiteral("Rozładunek"), dzien(3) + 12 * kGodzina, 0, 2),
                    etap(3, QStringLiteral("Powrót"), 0, 0, 1)};
        // This order sets no start, counts, fuel, distances or stages, so its row shows what the
        // defaults look like: empty dates, "0/0", "0.0L" and "0km".
        TCommisionRec b;
        b.CommisionNo = QStringLiteral("0013/261204");
        b.SortKey = QStringLiteral("261204/0013");
        b.VehicleName = QStringLiteral("WE 4712K");
        b.DriverName = QString();
        b.Status = 1;
        return {a, b};
    }

    // Orders enough for several pages: each of three stages.
    static std::vector<TCommisionRec> wieleZlecen(int n)
    {
        std::vector<TCommisionRec> out;
        for (int i = 0; i < n; ++i) {
            TCommisionRec z = zlecenia()[0];
            // The number is padded to four digits, so i = 69 gives "0070/261203". Only this field
            // differs between the copies; the sort key stays that of the first order.
            z.CommisionNo = QStringLiteral("%1/261203").arg(i + 1, 4, 10, QLatin1Char('0'));
            out.push_back(z);
        }
        return out;
    }

    // Replaces the orders and rebuilds the grid. Both steps are needed, as the records alone do
    // not reach the model. The rows come by value, so a caller that passes a named vector keeps
    // its own copy.
    static void wstaw(TONW_RaportZlecen &w, std::vector<TCommisionRec> rows)
    {
        w.Logika().Dane().Zlecenia() = std::move(rows);
        w.OdswiezSiatke();
    }

    // Text of a cell in the window's model, before the grid's sorting. With child = -1 it is an
    // order's cell; child 0 is the row of stage captions, so the first stage is child 1.
    static QString tekst(TONW_RaportZlecen &w, int row, int col, int child = -1)
    {
        auto &m = w.Model();
        const QModelIndex z = m.index(row, 0);
        return (child < 0 ? m.index(row, col) : m.index(child, col, z)).data().toString();
    }

    // The grid's index of a model index (the grid shows the orders through its sorting).
    static QModelIndex widok(TONW_RaportZlecen &w, const QModelIndex &i)
    {
        // If the grid's model is not a sorting proxy, the index already belongs to the grid and
        // goes back unchanged.
        auto *p = qobject_cast<QSortFilterProxyModel *>(w.Siatka->model());
        return p ? p->mapFromSource(i) : i;
    }

    // The logos must lie in the temporary program folder before a test body creates its window or
    // exports anything.
    void SetUp() override { velmo::test::installLogos(folder.path()); }

    // Declared before ui, so it is destroyed after it; the paths queued in the tests lie under
    // this folder.
    velmo::test::TempProgramFolder folder;
    // Answers the save dialog from a queue and records messages and opened files, so that a test
    // runs without a person at the screen.
    velmo::test::ScopedScriptedUi ui;
};

// Compares both column tables with the expected ones and then the live grid with both. Orders and
// stages share the same grid columns, so each of the first five has to satisfy two sets of widths
// at once.
TEST_F(OknoRaportuZlecen, OrderColumnsHaveTheirCaptionsWidthsAndNames)
{
    TONW_RaportZlecen w;
    // One expected column: its internal name, its caption in UTF-8, and its minimum and starting
    // widths in pixels.
    struct Kol
    {
        const char *nazwa;
        const char *naglowek;
        int min, szer;
    };
    const Kol oczekiwane[] = {
            {"CID_COMM_ID", "Nr Zlecenia", 80, 120},
            {"CID_COMM_VEHICLE", "Pojazd", 80, 120},
            {"CID_COMM_DRIVER", "Kierowca", 100, 150},
            {"CID_COMM_START_DATE", "Start", 80, 120},
            {"CID_COMM_END_DATE", "Koniec", 80, 120},
            {"CID_COMM_STATUS", "Status", 100, 100},
            {"CID_COMM_PROGRESS", "Postep", 80, 80},
            {"CID_COMM_FUEL_USAGE", "Zużycie paliwa", 50, 50},
            {"CID_COMM_ACT_DISTANCE", "Dystans", 100, 100},
            {"CID_COMM_PLANNED_DISTANCE", "Planowy dystans", 100, 100},
    };
    const auto &k = NW_RaportZlecenOkno::KolumnyZlecen();
    // The sizes are asserted first because the loop below indexes both tables and the model by the
    // same c.
    ASSERT_EQ(k.size(), std::size(oczekiwane));
    ASSERT_EQ(w.Model().columnCount(), 10);
    for (int c = 0; c < 10; ++c) {
        SCOPED_TRACE(c);
        EXPECT_STREQ(k[size_t(c)].nazwa, oczekiwane[c].nazwa);
        // The caption is read through the grid's own model, so this also shows that the sorting
        // layer passes the headings on.
        EXPECT_EQ(w.Siatka->model()->headerData(c, Qt::Horizontal).toString(),
                  QString::fromUtf8(oczekiwane[c].naglowek));
        EXPECT_EQ(k[size_t(c)].minSzerokosc, oczekiwane[c].min);
        EXPECT_EQ(k[size_t(c)].szerokosc, oczekiwane[c].szer);
        // the shared columns fit the wider of the two levels, and never shrink below a minimum
        EXPECT_GE(w.Siatka->columnWidth(c), oczekiwane[c].szer);
    }
    const Kol etapy[] = {
            {"CID_COMM_STAGE_NAME", "Etap", 100, 180},
            {"CID_COMM_STAGE_ACT_DATE", "Czas realizacji", 80, 150},
            {"CID_COMM_STAGE_DATE", "Planowy czas realizacji", 80, 150},
            {"CID_COMM_STAGE_ADDRESS", "Adres", 150, 300},
            {"CID_COMM_STAGE_STATUS", "Status", 100, 300},
    };
    // The stage captions are not in the grid's header, which holds the order captions, so they are
    // checked in the column table here and as a child row in the next test.
    const auto &ke = NW_RaportZlecenOkno::KolumnyEtapow();
    ASSERT_EQ(ke.size(), std::size(etapy));
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        EXPECT_STREQ(ke[size_t(c)].nazwa, etapy[c].nazwa);
        EXPECT_EQ(ke[size_t(c)].naglowek, QString::fromUtf8(etapy[c].naglowek));
        EXPECT_EQ(ke[size_t(c)].minSzerokosc, etapy[c].min);
        EXPECT_EQ(ke[size_t(c)].szerokosc, etapy[c].szer);
        // Column 0 starts at 120 for orders and 180 for stages, so it has to be at least 180 wide;
        // column 3 takes 300 from the address rather than 120 from "Start".
        EXPECT_GE(w.Siatka->columnWidth(c), etapy[c].szer);
    }
    // Column 3 has a minimum of 80 as "Start" and 150 as "Adres". Asking for 10 must stop at the
    // larger of the two.
    w.Siatka->setColumnWidth(3, 10);
    EXPECT_EQ(w.Siatka->columnWidth(3), 150) << "the stage address's minimum holds";
}

TEST_F(OknoRaportuZlecen, CellsShowTheRecordsInTheirForms)
{
    TONW_RaportZlecen w;
    // The tester is attached before the rows are put in, so it also watches the model while it is
    // refilled. In Fatal mode an inconsistent index, parent or row count aborts the run.
    QAbstractItemModelTester tester(&w.Model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    wstaw(w, zlecenia());
    // order rows
    const QStringList a = {
            "0012/261203", "WE 4711K", "Żak Łucja", "2026-12-03 08:15:00", "", "Rozpoczęte", "1/3",
            "12.5L",       "87km",     "90km"};
    // Missing dates and a missing driver give empty texts, but missing numbers are still printed
    // with their units.
    const QStringList b
            = {"0013/261204", "WE 4712K", "", "", "", "Nowe", "0/0", "0.0L", "0km", "0km"};
    for (int c = 0; c < 10; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(tekst(w, 0, c), a[c]);
        EXPECT_EQ(tekst(w, 1, c), b[c]);
    }
    // stage rows, under the captions of their columns
    const QStringList podpisy
            = {"Etap", "Czas realizacji", "Planowy czas realizacji", "Adres", "Status"};
    // The actual time comes before the planned one. The second stage has only a plan and the third
    // has neither, so each kind of empty time cell is covered.
    const std::vector<QStringList> etapy = {
            {"Załadunek", "2026-12-03 08:15:00", "2026-12-03 08:00:00", "ul. Długa 1, Łódź",
             "Zakończony"},
            {"Rozładunek", "", "2026-12-03 12:00:00", "ul. Długa 2, Łódź", "Rozpoczęty"},
            {"Powrót", "", "", "ul. Długa 3, Łódź", "Nowy"},
    };
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        // Child row 0 repeats the captions for the stages, which is why stage e is read from child
        // row e + 1.
        EXPECT_EQ(tekst(w, 0, c, 0), podpisy[c]);
        for (int e = 0; e < 3; ++e)
            EXPECT_EQ(tekst(w, 0, c, e + 1), etapy[size_t(e)][c]) << e;
    }
    // the order number sorts by its day before its sequence
    EXPECT_EQ(w.Model().index(0, 0).data(velmo::grid::RawValueRole).toString(),
              QStringLiteral("261203/0012"));
    // The expected value is written as a float on purpose: 12.46f widened to double is not equal
    // to the double 12.46, and this comparison allows only a few units in the last place.
    EXPECT_DOUBLE_EQ(w.Model().index(0, 7).data(velmo::grid::RawValueRole).toDouble(), 12.46f);
}

// Covers the tree's shape: caption row plus stages under an order, no children at all for an order
// without stages, and rows fully replaced by the next refresh.
TEST_F(OknoRaportuZlecen, EveryOrderExpandsToItsStagesAndNothingIsEditable)
{
    TONW_RaportZlecen w;
    std::vector<TCommisionRec> rows = zlecenia();
    // a count beyond the stages held shows the stages there are
    TCommisionRec c = rows[0];
    // The record claims five stages but holds three. The child rows must follow the stages held,
    // as going by the count would reach past the end of the list.
    c.StageCount = 5;
    rows.push_back(c);
    wstaw(w, rows);
    auto &m = w.Model();
    ASSERT_EQ(m.rowCount(), 3);
    const QModelIndex a = m.index(0, 0), b = m.index(1, 0), cc = m.index(2, 0);
    // One caption row and three stages.
    EXPECT_EQ(m.rowCount(a), 4);
    EXPECT_EQ(m.rowCount(b), 0);
    // Without stages there is no caption row either, so the grid has nothing to unfold under this
    // order.
    EXPECT_FALSE(m.hasChildren(b));
    EXPECT_EQ(m.rowCount(cc), 4);
    // isExpanded expects an index of the grid's model; one from the window's model would not
    // match, hence widok.
    EXPECT_TRUE(w.Siatka->isExpanded(widok(w, a)));
    EXPECT_TRUE(w.Siatka->isExpanded(widok(w, cc)));
    // The role is true only for the caption row, the first child. Stage rows and order rows must
    // answer false, or they would be taken for headings.
    EXPECT_TRUE(m.index(0, 0, a).data(velmo::wydruk::kRolaWierszaPodpisow).toBool());
    EXPECT_FALSE(m.index(1, 0, a).data(velmo::wydruk::kRolaWierszaPodpisow).toBool());
    EXPECT_FALSE(a.data(velmo::wydruk::kRolaWierszaPodpisow).toBool());
    // One index from each kind of row: an order, a caption row and a stage.
    for (const QModelIndex &i : {a, m.index(0, 0, a), m.index(2, 3, a)})
        EXPECT_FALSE(m.flags(i) & Qt::ItemIsEditable);
    EXPECT_EQ(w.Siatka->editTriggers(), QAbstractItemView::NoEditTriggers);

    // a new reading replaces every row
    wstaw(w, {rows[1]});
    // The indexes taken above belong to the replaced rows and must not be used from here on; the
    // cells are looked up again by row number.
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(tekst(w, 0, 0), QStringLiteral("0013/261204"));
}

TEST_F(OknoRaportuZlecen, OpensOnTheMonthSoFarAndLaysItsPageUnderTheBar)
{
    TONW_RaportZlecen w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Raport zleceń"));
    EXPECT_EQ(TONW_RaportZlecen::kRodzajOkna, 50);
    // Dropping the fraction leaves midnight of today, the form in which the date fields give their
    // value.
    const TDateTime dzis = std::floor(PomoceEV::Teraz());
    const velmo::DateTimeParts d = velmo::decodeDateTime(dzis);
    // The period runs from the first of the current month to today; on 17 December that is 1 to 17
    // December.
    EXPECT_DOUBLE_EQ(w.eOd->PobierzDate(), double(velmo::daysFromCivil(d.year, d.month, 1)));
    EXPECT_DOUBLE_EQ(w.eDo->PobierzDate(), dzis);
    // Each date field points to the other end of the period, so both links have to be set.
    EXPECT_EQ(w.eOd->DataOkresuDo, w.eDo);
    EXPECT_EQ(w.eDo->DataOkresuOd, w.eOd);
    EXPECT_EQ(w.FolderTemp(), velmo::programFolder() + QStringLiteral("temp"));
    EXPECT_EQ(w.Strony->tabText(0), QStringLiteral("Raport"));
    // Shown before resizing, since Qt holds back the resize event of a hidden widget and the
    // layout might not have run yet.
    w.show();
    w.resize(900, 500);
    // The bar takes the top 32 pixels, which leaves 500 - 32 = 468 for the pages across the full
    // width.
    EXPECT_EQ(w.Strony->geometry(), QRect(0, 32, 900, 468));
    EXPECT_EQ(w.Strony->parentWidget(), &w);
}

TEST_F(OknoRaportuZlecen, WyznaczShowsTheStepBarAndIsBusyUntilTheChainEnds)
{
    TONW_RaportZlecen w;
    // The two orders are there to be counted after the refused press: it must leave the old report
    // in place.
    wstaw(w, zlecenia());
    // without its first date the period starts nothing
    w.eOd->UstawDate(-1);
    w.eDo->UstawDate(dzien(5));
    w.bWyznaczClick();
    EXPECT_FALSE(w.Zajety());
    EXPECT_FALSE(w.Pasek().Pokazany);
    EXPECT_EQ(w.Model().rowCount(), 2);

    // From 1 to 5 December both ends count, which makes the five steps expected below.
    w.eOd->UstawDate(dzien(1));
    w.bWyznaczClick();
    // The window must already be busy when the click returns, as the chain goes on from the event
    // loop and not inside the click.
    ASSERT_TRUE(w.Zajety());
    TOProgressBar &p = w.Pasek();
    EXPECT_TRUE(p.Pokazany);
    EXPECT_EQ(p.LiczbaEtapow, 2);
    EXPECT_EQ(p.LiczbaKrokow, 5);
    EXPECT_EQ(p.Opis(), QStringLiteral("Pobieram dane"));
    // a second press while busy changes nothing
    p.UstawOpis(QStringLiteral("w toku"));
    // A restart would put "Pobieram dane" back, so the marker text surviving proves that the press
    // was ignored.
    w.bWyznaczClick();
    EXPECT_EQ(p.Opis(), QStringLiteral("w toku"));
    // without a server every day fails; the chain still ends and the report can be computed again
    ASSERT_TRUE(velmo::test::waitPumping([&] { return !w.Zajety(); }, 60000));
    // The two orders from the start are gone: a finished computation replaces the report even when
    // it found nothing.
    EXPECT_EQ(w.Model().rowCount(), 0) << "a reading of no files shows no orders";
    EXPECT_FALSE(p.Pokazany);
}

TEST_F(OknoRaportuZlecen, ThePdfHoldsTheTitlesAndTheHeadingsOnEveryPage)
{
    TONW_RaportZlecen w;
    // Each order takes five rows, itself, the captions and three stages, so 70 orders make 350
    // rows.
    wstaw(w, wieleZlecen(70));
    // The dates only feed the "Okres" line here; changing them does not touch the rows already put
    // in.
    w.eOd->UstawDate(dzien(1));
    w.eDo->UstawDate(dzien(29));
    const QString plik = folder.file(QStringLiteral("raport.pdf"));
    // The answer has to be queued before the click, because the export asks for its file name at
    // once.
    ui->queueSaveFile(plik);
    ASSERT_TRUE(w.bPDFClick());
    ASSERT_EQ(ui->callsOf(QStringLiteral("save")).size(), 1);
    EXPECT_EQ(ui->callsOf(QStringLiteral("save"))[0].caption, QStringLiteral("pliki pdf (*.pdf)"));
    ASSERT_EQ(ui->callsOf(QStringLiteral("open")).size(), 1);
    EXPECT_EQ(ui->callsOf(QStringLiteral("open"))[0].text, plik);

    const velmo::test::PdfContents c = velmo::test::readPdf(plik);
    ASSERT_TRUE(c.loaded);
    // Three pages give at least one that is neither first nor last, where repeated headings could
    // be missed.
    ASSERT_GE(c.pageCount, 3);
    EXPECT_TRUE(c.pageHas(0, QStringLiteral("Wygenerowany przez: GPS VELMO")));
    EXPECT_TRUE(c.pageHas(0, QStringLiteral("Raport zleceń")));
    EXPECT_TRUE(c.pageHas(0, QStringLiteral("Okres: od 2026-12-01 do 2026-12-29")));
    for (int s = 0; s < c.pageCount; ++s) {
        SCOPED_TRACE(s);
        // pageGlyphs is compared without spaces, so "Nr Zlecenia" is looked for as "NrZlecenia".
        EXPECT_TRUE(c.pageGlyphs[s].contains(QStringLiteral("NrZlecenia")));
        EXPECT_TRUE(c.pageGlyphs[s].contains(QStringLiteral("Planowyczasrealizacji")));
        EXPECT_TRUE(c.pageGlyphs[s].contains(QStringLiteral("Załadunek")));
    }
    // The last order on the last page shows that the printout was not cut short.
    EXPECT_TRUE(c.pageGlyphs[c.pageCount - 1].contains(QStringLiteral("0070/261203")));
}

// The sheet is flat: row 1 has the headings, row 2 the first order, row 3 its stage captions, rows
// 4 to 6 its stages, and row 7 the second order.
TEST_F(OknoRaportuZlecen, TheWorkbookHoldsEachOrderThenItsStages)
{
    TONW_RaportZlecen w;
    wstaw(w, zlecenia());
    const QString plik = folder.file(QStringLiteral("raport.xlsx"));
    ui->queueSaveFile(plik);
    ASSERT_TRUE(w.bXLSClick());
    EXPECT_EQ(ui->callsOf(QStringLiteral("save"))[0].caption,
              QStringLiteral("pliki xlsx (*.xlsx)"));
    EXPECT_EQ(ui->callsOf(QStringLiteral("open")).size(), 1);
    const velmo::test::XlsxWorkbook x = velmo::test::readXlsxBack(plik);
    ASSERT_TRUE(x.error.isEmpty()) << x.error.toStdString();
    // An expected cell. gruba defaults to false, so plain cells are checked for not being bold as
    // well.
    struct Komorka
    {
        const char *ref;
        QVariant wartosc;
        bool gruba = false;
    };
    const Komorka oczekiwane[] = {
            {"A1", QStringLiteral("Nr Zlecenia"), true},
            {"J1", QStringLiteral("Planowy dystans"), true},
            {"A2", QStringLiteral("0012/261203")},
            {"C2", QStringLiteral("Żak Łucja")},
            {"D2", QStringLiteral("2026-12-03 08:15:00")},
            {"F2", QStringLiteral("Rozpoczęte")},
            {"G2", QStringLiteral("1/3")},
            {"I2", 87.0},
            {"J2", 90.0},
            {"A3", QStringLiteral("Etap"), true},
            {"C3", QStringLiteral("Planowy czas realizacji"), true},
            {"A4", QStringLiteral("Załadunek")},
            {"E4", QStringLiteral("Zakończony")},
            {"A6", QStringLiteral("Powrót")},
            {"A7", QStringLiteral("0013/261204")},
            {"G7", QStringLiteral("0/0")},
    };
    for (const Komorka &k : oczekiwane) {
        SCOPED_TRACE(k.ref);
        const QString ref = QString::fromLatin1(k.ref);
        // Distances are compared as numbers and the other cells as text; the type of the expected
        // value chooses the way.
        if (k.wartosc.typeId() == QMetaType::Double) {
            EXPECT_DOUBLE_EQ(x.value(ref).toDouble(), k.wartosc.toDouble());
        } else {
            EXPECT_EQ(x.value(ref).toString(), k.wartosc.toString());
        }
        EXPECT_EQ(x.bold(ref), k.gruba);
    }
    // The unrounded fuel value is stored, with a tolerance because it started as a float. The
    // format below does the rounding and adds the unit, so the cell remains a number.
    EXPECT_NEAR(x.value(QStringLiteral("H2")).toDouble(), 12.46, 1e-4);
    EXPECT_EQ(x.format(QStringLiteral("H2")), QStringLiteral("0.0\"L\""));
    EXPECT_EQ(x.format(QStringLiteral("I2")), QStringLiteral("0\"km\""));
    // The second order has no stages, so nothing may follow row 7, not even a caption row.
    EXPECT_FALSE(x.cells.contains(QStringLiteral("A8")));
}

TEST_F(OknoRaportuZlecen, AFileThatCannotBeWrittenTellsTheUserAndOpensNothing)
{
    struct Przypadek
    {
        const char *nazwa;
        // A pointer to the export method lets both exports go through the same checks.
        bool (TONW_RaportZlecen::*eksport)();
    };
    // The folder "brak" does not exist, so neither file can be created there.
    const Przypadek przypadki[] = {{"brak/raport.pdf", &TONW_RaportZlecen::bPDFClick},
                                   {"brak/raport.xlsx", &TONW_RaportZlecen::bXLSClick}};
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TONW_RaportZlecen w;
        wstaw(w, zlecenia());
        // Removes the calls recorded in the previous round, so that the counts below concern this
        // export alone.
        ui->clear();
        ui->queueSaveFile(folder.file(QString::fromLatin1(p.nazwa)));
        EXPECT_FALSE((w.*p.eksport)());
        const auto komunikaty = ui->callsOf(QStringLiteral("message"));
        ASSERT_EQ(komunikaty.size(), 1);
        EXPECT_EQ(komunikaty[0].text,
                  QStringLiteral("Błąd zapisu pliku. Upewnij się, że plik o podanej nazwie nie "
                                 "jest używany przez inną aplikację"));
        EXPECT_EQ(komunikaty[0].caption, QStringLiteral("Błąd zapisu pliku"));
        EXPECT_TRUE(ui->callsOf(QStringLiteral("open")).isEmpty());
        EXPECT_FALSE(QFile::exists(folder.file(QString::fromLatin1(p.nazwa))));
    }
    // a cancelled dialog writes nothing and says nothing
    TONW_RaportZlecen w;
    // With no file name queued the scripted save dialog acts as cancelled. The exports then return
    // false, as for a failed write, but without a message.
    ui->clear();
    EXPECT_FALSE(w.bPDFClick());
    EXPECT_FALSE(w.bXLSClick());
    EXPECT_TRUE(ui->callsOf(QStringLiteral("message")).isEmpty());
}

} // namespace

namespace {

// The registered command must give a single window: the second request returns the first one, and
// deleting it clears the global pointer.
TEST_F(OknoRaportuZlecen, TheCommandMakesTheWindowOnceAndHandsItOutAgain)
{
    velmo::registerOrdersReportWindow();
    ASSERT_TRUE(velmo::commandWindowRegistered(QStringLiteral("TONW_RaportZlecen")));
    QWidget *w = velmo::createCommandWindow(QStringLiteral("TONW_RaportZlecen"), nullptr);
    ASSERT_TRUE(w);
    EXPECT_EQ(w, ONW_RaportZlecen);
    EXPECT_EQ(velmo::createCommandWindow(QStringLiteral("TONW_RaportZlecen"), nullptr), w);
    // The window was made without a parent, so the test deletes it. The global pointer must drop
    // to null, or the next command would hand out a deleted window.
    delete w;
    EXPECT_EQ(ONW_RaportZlecen, nullptr);
}

TEST_F(OknoRaportuZlecen, AHeadingSortsTheOrdersAndTheirStagesStayUnderThem)
{
    TONW_RaportZlecen w;
    std::vector<TCommisionRec> rows = zlecenia();
    // a later day with a lower sequence, and less fuel in a longer text
    rows[1].CommisionNo = QStringLiteral("0002/261205");
    rows[1].SortKey = QStringLiteral("261205/0002");
    // As text "9.5L" would come after "12.5L"; as a number 9.5 is the smallest of the three. The
    // fuel case below therefore fails if sorting uses the shown text.
    rows[1].FuelUsed = 9.5f;
    TCommisionRec c = rows[0];
    c.CommisionNo = QStringLiteral("0009/261203");
    c.SortKey = QStringLiteral("261203/0009");
    c.FuelUsed = 10.25f;
    rows.push_back(c);
    wstaw(w, rows);
    QAbstractItemModel *m = w.Siatka->model();
    // Lists one column of the order rows in the sequence the grid shows them, read through the
    // sorting model.
    auto kolejnosc = [m](int kolumna) {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, kolumna).data().toString();
        return out;
    };
    EXPECT_EQ(kolejnosc(0), (QStringList{"0012/261203", "0002/261205", "0009/261203"}))
            << "as read until a heading is clicked";

    struct Przypadek
    {
        int kolumna;
        Qt::SortOrder kierunek;
        QStringList numery;
    };
    // Sorting by number uses the day-first key: 0009 and 0012 of 3 December come before 0002 of 5
    // December, although 0002 is the lowest text.
    const Przypadek przypadki[] = {
            {0, Qt::AscendingOrder, {"0009/261203", "0012/261203", "0002/261205"}},
            {0, Qt::DescendingOrder, {"0002/261205", "0012/261203", "0009/261203"}},
            {7, Qt::AscendingOrder, {"0002/261205", "0009/261203", "0012/261203"}},
    };
    for (const Przypadek &p : przypadki) {
        // Packs the case into one number for the failure message: column 7 ascending gives 70,
        // column 0 descending gives 1.
        SCOPED_TRACE(p.kolumna * 10 + int(p.kierunek));
        w.Siatka->sortByColumn(p.kolumna, p.kierunek);
        EXPECT_EQ(kolejnosc(0), p.numery);
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex z = m->index(r, 0);
            // The order 0002/261205 has no stages to check.
            if (!m->hasChildren(z))
                continue;
            // z already comes from the grid's model, so it needs no translation by widok.
            EXPECT_TRUE(w.Siatka->isExpanded(z));
            ASSERT_EQ(m->rowCount(z), 4);
            EXPECT_EQ(m->index(0, 0, z).data().toString(), QStringLiteral("Etap"));
            // The stages keep their own sequence under the caption row, in the descending case
            // too.
            EXPECT_EQ(m->index(1, 0, z).data().toString(), QStringLiteral("Załadunek"));
            EXPECT_EQ(m->index(3, 0, z).data().toString(), QStringLiteral("Powrót"));
        }
    }
    // the workbook follows the grid's order
    const velmo::GridSheet s = w.Arkusz();
    // The sheet is taken after the last case, fuel ascending. Its rows start with the first order,
    // without the headings, and the order without stages is followed directly by the next one.
    ASSERT_FALSE(s.rows.empty());
    EXPECT_EQ(s.rows[0][0], QStringLiteral("0002/261205"));
    EXPECT_EQ(s.rows[1][0], QStringLiteral("0009/261203"));
    EXPECT_EQ(s.rows[2][0], QStringLiteral("Etap"));
}

} // namespace
