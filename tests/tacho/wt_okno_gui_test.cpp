// The working-time report window "Czas pracy kierowców" offscreen over a stand-in generator: the
// views and their numbers, the settings and layouts kept over a restart, the period's rounding
// and its check, a run with "Wyznacz" held until the call back, the day charts, the report menu
// with "Przejdź do raportu pojedynczego kierowcy", the exports, the settings copied for a periodic
// report and the fleet-state window's entry.
#include "WtGeneratorTestowy.h"
#include "core/PlikIni.h"
#include "events/PomoceEV.h"
#include "reporting/ui/output/GridXlsx.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/workingtime/EV_RTar_Opcje.h"
#include "shell/ui/ChartPanel.h"
#include "support/TestSupport.h"
#include "tacho/ui/EV_RaportCzasuPracyNowy.h"
#include "tacho/ui/WykresyCzP_DDD.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

namespace {

using wttest::at;
using wttest::TGeneratorTestowy;
using W = TOEV_RaportCzasuPracyNowy;

// The driver nearly all tests select. The name lookup set in nowe() maps 30 to "Kowalski Jan", so
// the driver can be recognised in the edit field, captions and exports. The group test adds driver
// 20 as a second one.
constexpr std::int32_t kKierowca = 30;

// Builds one activity interval with the same vehicle and SN each time, so the tests vary only
// kind, times and distance. In the data below kind 2 is a drive, 6 is work and 4 is a rest.
TWT_IntervalRecord odcinek(int rodzaj, TDateTime od, TDateTime do_, int km)
{
    TWT_IntervalRecord r;
    r.Rodzaj = rodzaj;
    r.Poczatek = od;
    r.Koniec = do_;
    r.SN = 11;
    r.NazwaPojazdu = QStringLiteral("WX 1234A");
    // The distance goes in as kilometres times 1000, so 150 becomes 150000. All three entries are
    // equal, so whichever of them the window shows, the figure is the same.
    r.Dystans = {km * 1000, km * 1000, km * 1000};
    return r;
}

// Each test works in its own temporary program folder with scripted dialogs. Tests fill the
// generator's "Nowe..." fields through gen, start a run with bWyznaczClick(), and then read the
// window's models, grids and charts. The folder outlives the windows made inside a test, so a
// second nowe() finds the files the first window left; that is how a restart is played.
class WtOknoRaport : public ::testing::Test
{
protected:
    std::unique_ptr<W> nowe()
    {
        auto g = std::make_unique<TGeneratorTestowy>();
        gen = g.get();
        auto w = std::make_unique<W>(nullptr, std::move(g));
        // An unknown id gives an empty name.
        w->NazwaKierowcy = [](std::int32_t id) {
            return id == kKierowca ? QStringLiteral("Kowalski Jan")
                   : id == 20      ? QStringLiteral("Nowak Anna")
                                   : QString();
        };
        // Answers at once with 0, so no dialog can wait for a user during the test.
        w->PokazDialog = [](QWidget &) {
            return 0;
        };
        // A fixed size keeps the layout predictable for the tests that check chart geometry or
        // point at grid rows by position.
        w->resize(1200, 800);
        return w;
    }

    // a week from Monday 2026-03-02: drives and work on Tuesday, a rest into Thursday, a drive
    // on Thursday; nothing after it
    void przygotujTydzien()
    {
        // The intervals join without gaps from Tuesday 06:13 to Thursday 04:00. The long rest,
        // Tuesday 10:00 to Thursday 02:00, covers the whole of Wednesday, which the chart test
        // depends on.
        gen->NoweOdcinki = {odcinek(2, at(2026, 3, 3, 6, 13), at(2026, 3, 3, 9, 0), 150),
                            odcinek(6, at(2026, 3, 3, 9, 0), at(2026, 3, 3, 10, 0), 0),
                            odcinek(4, at(2026, 3, 3, 10, 0), at(2026, 3, 5, 2, 0), 0),
                            odcinek(2, at(2026, 3, 5, 2, 0), at(2026, 3, 5, 4, 0), 90)};
        // Each point holds a day, a kind and the first and last minute of that day: 06:13 is 6 *
        // 60 + 13 = 373, and 1439 is 23:59. Wednesday has no points on purpose, although the rest
        // runs through it.
        gen->NowePunkty = {{at(2026, 3, 3), 2, 373, 540},  {at(2026, 3, 3), 6, 540, 600},
                           {at(2026, 3, 3), 4, 600, 1439}, {at(2026, 3, 5), 4, 0, 120},
                           {at(2026, 3, 5), 2, 120, 240},  {at(2026, 3, 5), 4, 240, 1439}};
        TWT_SummaryRow wt;
        wt.Rodzaj = 1;
        wt.Data = at(2026, 3, 3, 6, 13);
        // Durations are fractions of a day, so 2 h 47 min is 167 / 1440. The rest of 13 h 59 min
        // is the same 839 minutes as the chart span from 600 to 1439.
        wt.Jazda = (2 * 60 + 47) / 1440.0;
        wt.Praca = 1 / 24.0;
        wt.Odpoczynek = (13 * 60 + 59) / 1440.0;
        // Starts as a copy of Tuesday, so a field not overwritten here keeps Tuesday's value. The
        // 2 hours of driving and 22 of rest fill the day.
        TWT_SummaryRow czw = wt;
        czw.Data = at(2026, 3, 5, 0, 0);
        czw.Jazda = 2 / 24.0;
        czw.Praca = 0;
        czw.Odpoczynek = 22 / 24.0;
        // The closing row of kind 3 carries its label in the vehicle name; the spreadsheet test
        // finds that text in the first column, "Typ".
        TWT_SummaryRow okres;
        okres.Rodzaj = 3;
        okres.NazwaPojazdu = QStringLiteral("Podsumowanie");
        gen->NowePodsumowania = {wt, czw, okres};
        TViolationRecord v;
        v.DriverId = kKierowca;
        v.DriverName = QStringLiteral("Kowalski Jan");
        v.Time = at(2026, 3, 3, 11, 0);
        v.Description = QStringLiteral("Zbyt dlugi czas jazdy");
        v.Fine = 250;
        gen->NoweWykroczenia = {v};
        TLimitSummaryRecord l;
        l.Kind = 2;
        l.Date = at(2026, 3, 3);
        l.Name = QStringLiteral("Dzienny czas jazdy");
        gen->NoweLimity = {l};
    }

    // Loads the data, picks the driver and sets the period before the click, because a run without
    // a driver never reaches the generator. The window must be the one from the latest nowe(),
    // since the data goes in through gen.
    void uruchomTydzien(W &w)
    {
        przygotujTydzien();
        w.SetDrivers({{kKierowca, 0}});
        w.UstawOkres(at(2026, 3, 2), at(2026, 3, 8, 23, 59, 59));
        w.bWyznaczClick();
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    // Not owned, and null until nowe() has been called.
    TGeneratorTestowy *gen = nullptr;
};

// Walks through the views in order, so the mode switches from single driver to group between views
// 4 and 5. The charts page, view 2, has no grid and gives null, as does a number past the last
// view.
TEST_F(WtOknoRaport, ViewNumbersPagesAndGrids)
{
    auto w = nowe();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Czas pracy kierowców"));
    EXPECT_EQ(w->CurrentView(), 0) << "without a settings file the first page";
    struct
    {
        int view;
        velmo::ReportGridView *grid;
        bool group;
    } cases[] = {
            {0, w->DetailsGrid, false},
            {1, w->SummaryGrid, false},
            {2, nullptr, false},
            {3, w->LimitErrGrid, false},
            {4, w->LimitGrid, false},
            {5, w->MultiSummaryGrid, true},
            {6, w->MultiLimitErrGrid, true},
    };
    for (const auto &c : cases) {
        w->ShowView(c.view);
        EXPECT_EQ(w->CurrentView(), c.view);
        EXPECT_EQ(w->ViewGrid(c.view), c.grid) << c.view;
        EXPECT_EQ(w->TrybGrupowy(), c.group) << c.view;
        EXPECT_EQ(w->Generator().GroupMode, c.group ? 1 : 0) << "the page sets the mode";
    }
    EXPECT_EQ(w->ViewGrid(7), nullptr);
    // the views' columns: captions in order, read-only
    EXPECT_EQ(w->DetailsGrid->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Data"));
    EXPECT_EQ(w->MultiSummaryGrid->model()->headerData(10, Qt::Horizontal).toString(),
              QStringLiteral("Dystans"));
    // the design widths, widened where a heading would be cut
    QHeaderView *h = w->DetailsGrid->table()->horizontalHeader();
    EXPECT_EQ(h->sectionSize(4), 100);
    // Only a lower bound, because the measured width of a heading depends on the font.
    EXPECT_GE(h->sectionSize(10), std::max(60, w->DetailsGrid->headingWidth(12)));
    EXPECT_EQ(w->DetailsGrid->table()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// The inner block is the first session: when it ends the window is destroyed, and its settings
// must be on disk. The second window then has to take the page, the mode and the column layout
// from those files.
TEST_F(WtOknoRaport, GroupViolationsPageAndALayoutSurviveARestart)
{
    {
        auto w = nowe();
        w->ShowView(W::WidokWykroczeniaGrupowe);
        QHeaderView *h = w->DetailsGrid->table()->horizontalHeader();
        // moveSection() takes visual positions, so column 2 is first translated from its logical
        // index. resizeSection() takes the logical index, so the move does not change which column
        // gets the width. 177 differs from the design width of 100, so a default layout cannot
        // pass.
        h->moveSection(h->visualIndex(2), 0); // "Aktywność" first
        h->resizeSection(4, 177);             // "Początek"
    }
    velmo::TPlikIni ini;
    ASSERT_TRUE(ini.Czytaj(dir.file(QStringLiteral("raporty/czas_pracy/ustawienia.ini"))));
    EXPECT_EQ(ini.CzytajTekst(QStringLiteral("OGOLNE"), QStringLiteral("multi"), {}),
              QStringLiteral("1"));
    // The default of -1 tells a missing key from a stored page 0.
    EXPECT_EQ(ini.CzytajLiczbe(QStringLiteral("OGOLNE"), QStringLiteral("tab"), -1), 6);
    // Every grid has a layout file, including those whose columns were not touched.
    for (const char *f : {"szczegoly.ini", "podsumowanie.ini", "limity.ini", "wykroczenia.ini",
                          "podsumowanie_grupowe.ini", "wykroczenia_grupowe.ini"})
        EXPECT_TRUE(dir.exists(QStringLiteral("raporty/czas_pracy/") + QString::fromLatin1(f)))
                << f;

    auto w = nowe();
    EXPECT_EQ(w->CurrentView(), W::WidokWykroczeniaGrupowe);
    EXPECT_TRUE(w->TrybGrupowy());
    EXPECT_EQ(w->Generator().GroupMode, 1);
    QHeaderView *h = w->DetailsGrid->table()->horizontalHeader();
    EXPECT_EQ(h->logicalIndex(0), 2);
    EXPECT_EQ(h->sectionSize(4), 177);
}

// For example, multi=1 with tab=2 names a single-driver page in group mode and opens view 5, the
// first group page, while multi=0 with tab=6 or 99 opens view 0. An unreadable mode, "x", counts
// as single driver, so tab=1 is kept.
TEST_F(WtOknoRaport, SettingsFileValuesThatDoNotFit)
{
    // a page of the other mode, or a number outside the views, falls back to the mode's first
    struct
    {
        const char *multi;
        int tab, view;
    } cases[] = {{"0", 4, 4}, {"1", 2, 5}, {"0", 6, 0}, {"0", 99, 0}, {"1", 5, 5}, {"x", 1, 1}};
    for (const auto &c : cases) {
        // Written before the window is made, because the page is expected right after
        // construction.
        dir.write(QStringLiteral("raporty/czas_pracy/ustawienia.ini"),
                  QByteArray("[OGOLNE]\r\nmulti=") + c.multi
                          + "\r\ntab=" + QByteArray::number(c.tab) + "\r\n");
        auto w = nowe();
        EXPECT_EQ(w->CurrentView(), c.view) << c.multi << " " << c.tab;
        // The window saves to this same file, so it is gone before the next case writes its own
        // values.
        w.reset();
    }
}

TEST_F(WtOknoRaport, RoundingToWeeksAndABadPeriod)
{
    auto w = nowe();
    w->SetDrivers({{kKierowca, 0}});
    // With this option on, the start moves back to the Monday of its week: Thursday 5 March 14:00
    // becomes Monday 2 March 00:00.
    w->OpcjeCzasuPracy().Opcje.Rekord.ustawPrzelacznik(TRekOpcjeRTar::Okres2Tyg, true);
    w->UstawOkres(at(2026, 3, 5, 14, 0), at(2026, 3, 8, 23, 59, 59)); // Thursday 14:00
    w->bWyznaczClick();
    ASSERT_EQ(gen->Uruchomienia, 1);
    EXPECT_EQ(gen->Od, at(2026, 3, 2)) << "Monday 00:00";
    // The rounded start also shows in the window's own fields, with the time reset from 14:00 to
    // midnight, not just in what the generator receives.
    EXPECT_EQ(w->DataOd(), at(2026, 3, 2));
    EXPECT_EQ(w->CzasOd(), 0.0);
    EXPECT_EQ(gen->Do, at(2026, 3, 8, 23, 59, 59));
    EXPECT_EQ(gen->Wykresy, 1);
    EXPECT_EQ(gen->Kierowca, kKierowca);

    w->OpcjeCzasuPracy().Opcje.Rekord.ustawPrzelacznik(TRekOpcjeRTar::Okres2Tyg, false);
    // The period has to be set again, because the first run left Monday in the fields.
    w->UstawOkres(at(2026, 3, 5, 14, 0), at(2026, 3, 8, 23, 59, 59));
    w->bWyznaczClick();
    EXPECT_EQ(gen->Od, at(2026, 3, 5, 14, 0)) << "unrounded without the option";

    // The end lies one hour before the start. The run is refused with a message before the
    // generator is called, so the count stays at 2.
    w->UstawOkres(at(2026, 3, 5), at(2026, 3, 4, 23, 0));
    (*ui).clear();
    w->bWyznaczClick();
    EXPECT_EQ(gen->Uruchomienia, 2);
    ASSERT_EQ((*ui).callsOf(QStringLiteral("message")).size(), 1);
    EXPECT_EQ((*ui).callsOf(QStringLiteral("message"))[0].text,
              QStringLiteral("Niepoprawny zakres dat"));
    EXPECT_EQ((*ui).callsOf(QStringLiteral("message"))[0].caption, QStringLiteral("Uwaga"));
}

TEST_F(WtOknoRaport, WyznaczHeldUntilTheCallBackAndNothingWithoutADriver)
{
    auto w = nowe();
    w->UstawOkres(at(2026, 3, 2), at(2026, 3, 8, 23, 59, 59));
    w->bWyznaczClick();
    EXPECT_EQ(gen->Uruchomienia, 0) << "no driver chosen";
    EXPECT_TRUE(w->bWyznacz->isEnabled());

    przygotujTydzien();
    w->SetDrivers({{kKierowca, 0}});
    // Choosing a driver looks up the name and refreshes the generator once, before any run.
    EXPECT_EQ(w->Generator().DriverName, QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(gen->Odswiezenia, 1);
    // The tick is passed on with the run and cleared when the run completes, so it applies to one
    // run only.
    w->cbPrzelicz->setChecked(true);
    // The generator now keeps back its completion call, which leaves the window in the pending
    // state until the test makes the call itself.
    gen->Oddzwon = false;
    w->bWyznaczClick();
    EXPECT_EQ(gen->Przelicz, 1);
    EXPECT_FALSE(w->bWyznacz->isEnabled());
    // while pending: a second "Wyznacz", the options and the exports do nothing
    w->bWyznaczClick();
    EXPECT_EQ(gen->Uruchomienia, 1);
    (*ui).queueSaveFile(dir.file(QStringLiteral("a.pdf")));
    EXPECT_FALSE(w->ExportPdfBtnClick());
    // The save dialog was never asked for, so the export stopped before choosing a file, not
    // after.
    EXPECT_TRUE((*ui).callsOf(QStringLiteral("save")).isEmpty());

    // Completes the held run by hand. Only now are the button released and the models filled: four
    // intervals, three summary rows, one violation and one limit.
    gen->OnComplete();
    EXPECT_TRUE(w->bWyznacz->isEnabled());
    EXPECT_FALSE(w->cbPrzelicz->isChecked());
    EXPECT_EQ(w->Szczegoly().rowCount(), 4);
    EXPECT_EQ(w->Podsumowanie().rowCount(), 3);
    EXPECT_EQ(w->Wykroczenia().rowCount(), 1);
    EXPECT_EQ(w->Limity().rowCount(), 1);
    EXPECT_EQ(w->WykroczeniaGrupowe().rowCount(), 0) << "the group page is left as it was";
    // The first drive, 06:13 to 09:00, is 2 h 47 min.
    EXPECT_EQ(w->DetailsGrid->table()->model()->index(0, 5).data().toString(),
              QStringLiteral("2h47m0s"));

    // a later run replaces the rows
    gen->Oddzwon = true;
    // One interval instead of four: appended rows would give five.
    gen->NoweOdcinki.resize(1);
    w->bWyznaczClick();
    EXPECT_EQ(w->Szczegoly().rowCount(), 1);
}

TEST_F(WtOknoRaport, AWeeksChartsOneADay)
{
    auto w = nowe();
    w->show();
    uruchomTydzien(*w);
    TWykresyCzP_DDD &k = w->Wykresy();
    // 2 to 8 March, both ends counted, gives seven charts; index 0 is Monday.
    ASSERT_EQ(k.LiczbaDni(), 7);
    for (int i = 0; i < 7; ++i) {
        // Charts are 300 high with a gap of 10, so day 1 starts at 310 and day 6 at 1860. The
        // margin of 50 on both sides explains the 100 taken off the width.
        EXPECT_EQ(k.Panel(i)->geometry().top(), i * 310) << i;
        EXPECT_EQ(k.Panel(i)->geometry().left(), 50) << i;
        EXPECT_EQ(k.Panel(i)->geometry().height(), 300) << i;
        EXPECT_EQ(k.Panel(i)->geometry().width(), w->ChartsPanel->viewport()->width() - 100);
    }
    EXPECT_EQ(k.Tytul(1)->text(), QStringLiteral("2026-03-03"));
    // Monday: points come later, so nothing; Wednesday lies inside the long rest
    EXPECT_TRUE(k.Punkty(0).empty());
    // A day without points is filled with rest only after the last activity. Wednesday comes
    // before Thursday's drive, so it stays empty.
    EXPECT_TRUE(k.Punkty(2).empty());
    // Tuesday: a business drive at 40 from 06:13
    ASSERT_EQ(k.Punkty(1).size(), 6u);
    EXPECT_EQ(k.Punkty(1)[0].Minuta, 373);
    EXPECT_EQ(k.Punkty(1)[0].Wysokosc, 40);
    EXPECT_EQ(k.Punkty(1)[0].Kolor, w->Kolory().clJazda);
    // Friday to Sunday: after the last activity, a whole day of rest
    for (int i = 4; i < 7; ++i) {
        // Two points, at the first and last minute of the day, draw the rest as one unbroken line.
        ASSERT_EQ(k.Punkty(i).size(), 2u) << i;
        EXPECT_EQ(k.Punkty(i)[0].Minuta, 0);
        EXPECT_EQ(k.Punkty(i)[1].Minuta, 1439);
        EXPECT_EQ(k.Punkty(i)[0].Kolor, w->Kolory().clOdpoczynek);
    }
    // the caption box: the day's summary row, or nothing without one
    auto napis = [&](int i) {
        return k.Wykres(i)->Napis->document()->toPlainText();
    };
    // Times come from the day's fractions, so 167 / 1440 reads 02:47. The availability was never
    // set in the row and shows as 00:00.
    EXPECT_EQ(napis(1), QString::fromUtf8("Jazda: 02:47 Praca: 01:00 Odpoczynek: 13:59 "
                                          "Dostępność: 00:00 "));
    EXPECT_EQ(napis(3), QString::fromUtf8("Jazda: 02:00 Praca: 00:00 Odpoczynek: 22:00 "
                                          "Dostępność: 00:00 "));
    EXPECT_EQ(napis(0), QString());
    // the chart menu on a chart zooms that chart (once laid out on its page)
    w->ShowView(W::WidokWykresy);
    QCoreApplication::processEvents();
    // Preparing the menu chooses the chart its actions work on and sets which entries are enabled.
    // It is therefore called before triggering, and again after the zoom to see "back" become
    // available.
    k.PrzygotujMenu(k.Wykres(1));
    EXPECT_FALSE(k.BackZoomMit->isEnabled());
    k.Zoom4Mit->trigger();
    EXPECT_EQ(k.Wykres(1)->PoziomZoomu, 2);
    k.PrzygotujMenu(k.Wykres(1));
    EXPECT_TRUE(k.BackZoomMit->isEnabled());
    k.ResetZoomMit->trigger();
    EXPECT_EQ(k.Wykres(1)->PoziomZoomu, 0);
}

TEST_F(WtOknoRaport, ReportMenuGoesFromAGroupRowToTheDriversReport)
{
    auto w = nowe();
    w->show();
    // The group page must be shown before the run, since the page decides the mode the run uses.
    w->ShowView(W::WidokPodsumowanieGrupowe);
    TWT_MultiSummaryRecord a, b;
    a.Kind = 1;
    a.DriverId = 20;
    a.DriverName = QStringLiteral("Nowak Anna");
    // The second row belongs to driver 30, although 30 is first in the selection below. The jump
    // to a driver's report must therefore take the id from the row and not from the row's position
    // in the selection.
    b = a;
    b.DriverId = kKierowca;
    b.DriverName = QStringLiteral("Kowalski Jan");
    gen->NoweGrupowe = {a, b};
    TViolationRecord v;
    v.DriverId = kKierowca;
    v.Description = QStringLiteral("Zbyt dlugi czas jazdy");
    gen->NoweWykroczenia = {v};
    w->SetDrivers({{kKierowca, 0}, {20, 0}});
    EXPECT_EQ(gen->Drivers().size(), 2u);
    w->bWyznaczClick();
    EXPECT_EQ(gen->Grupowo, 1);
    ASSERT_EQ(w->PodsumowanieGrupowe().rowCount(), 2);
    ASSERT_EQ(w->WykroczeniaGrupowe().rowCount(), 1);
    // A group run fills the group models and leaves the single-driver ones alone.
    EXPECT_EQ(w->Szczegoly().rowCount(), 0);

    // "Dodaj do autoraportów" with every driver of the group
    QList<std::int32_t> dodani;
    QString rodzaj;
    w->NowyAutoraport = [&](const QString &r, const QList<std::int32_t> &ids) {
        rodzaj = r;
        dodani = ids;
    };
    w->AutoReportMit->trigger();
    EXPECT_EQ(rodzaj, QStringLiteral("Raport czasu pracy"));
    // The ids come in the order of the selection, not of the rows.
    EXPECT_EQ(dodani, (QList<std::int32_t>{kKierowca, 20}));

    // only the group grids offer the driver's report
    w->PokazMenuRaportu(w->DetailsGrid, QPoint(5, 5), false);
    EXPECT_FALSE(w->SingleDriverMit->isEnabled());
    QTableView *t = w->MultiSummaryGrid->table();
    // The centre of the second row's first cell. The window has been shown, so the table is laid
    // out and the position is real.
    const QPoint wiersz2 = t->visualRect(t->model()->index(1, 0)).center();
    w->PokazMenuRaportu(w->MultiSummaryGrid, wiersz2, false);
    EXPECT_TRUE(w->SingleDriverMit->isEnabled());
    // The data is put in place first, because the menu entry starts a new run itself.
    przygotujTydzien();
    w->SingleDriverMit->trigger();
    EXPECT_EQ(w->CurrentView(), W::WidokSzczegoly);
    EXPECT_EQ(gen->Uruchomienia, 2);
    EXPECT_EQ(gen->Grupowo, 0);
    // The driver of the clicked row, now run alone: the group flag is back to 0 and the name field
    // shows that driver.
    EXPECT_EQ(gen->Kierowca, kKierowca);
    EXPECT_EQ(w->eIdent->text(), QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(w->Szczegoly().rowCount(), 4);

    w->AutoReportMit->trigger();
    // The jump also narrowed the selection, so the automatic report now gets one driver instead of
    // two.
    EXPECT_EQ(dodani, (QList<std::int32_t>{kKierowca}));

    // a point below the rows runs nothing
    w->ShowView(W::WidokWykroczeniaGrupowe);
    // The group violations still hold one row from the earlier group run, and a height of 400 is
    // well below it. With no driver under the point, neither the run count nor the page changes.
    w->PokazMenuRaportu(w->MultiLimitErrGrid, QPoint(5, 400), false);
    w->SingleDriverMit->trigger();
    EXPECT_EQ(gen->Uruchomienia, 2);
    EXPECT_EQ(w->CurrentView(), W::WidokWykroczeniaGrupowe);
}

TEST_F(WtOknoRaport, PdfAndSpreadsheetOfTheShownView)
{
    auto w = nowe();
    w->show();
    uruchomTydzien(*w);

    w->ShowView(W::WidokSzczegoly);
    const QString pdf = dir.file(QStringLiteral("szczegoly.pdf"));
    (*ui).queueSaveFile(pdf);
    ASSERT_TRUE(w->ExportPdfBtnClick());
    EXPECT_EQ(w->ReportCaption(), (QStringList{QStringLiteral("Wygenerowany przez: XML"),
                                               QStringLiteral("Raport czasu pracy kierowców"),
                                               QStringLiteral("Okres: 2026-03-02-2026-03-08"),
                                               QStringLiteral("Kowalski Jan - szczegóły")}));
    const velmo::test::PdfContents p = velmo::test::readPdf(pdf);
    ASSERT_TRUE(p.loaded);
    const QString wszystko = p.pageGlyphs.join(QString());
    // Strips whitespace from the expected text before it is searched for in the joined glyphs, so
    // "Kowalski Jan" is looked for as "KowalskiJan".
    auto bez = [](QString s) {
        return s.remove(QRegularExpression(QStringLiteral("\\s")));
    };
    for (const QString &l : w->ReportCaption())
        EXPECT_TRUE(wszystko.contains(bez(l))) << l.toStdString();
    EXPECT_TRUE(wszystko.contains(QStringLiteral("Jazda")));
    // A fragment that matches the end of a longer distance such as 150km as well as a bare 0km.
    EXPECT_TRUE(wszystko.contains(QStringLiteral("0km")));
    // A successful export opens the written file, once.
    ASSERT_EQ((*ui).callsOf(QStringLiteral("open")).size(), 1);
    EXPECT_EQ((*ui).callsOf(QStringLiteral("open"))[0].text, pdf);
    (*ui).clear();

    // a view whose columns fit the page shows its cells whole
    w->ShowView(W::WidokWykroczenia);
    const QString pdf2 = dir.file(QStringLiteral("wykroczenia.pdf"));
    (*ui).queueSaveFile(pdf2);
    ASSERT_TRUE(w->ExportPdfBtnClick());
    const QString tekst2 = velmo::test::readPdf(pdf2).pageGlyphs.join(QString());
    for (const char *cell :
         {"Kowalski Jan - wykroczenia", "2026-03-03", "Zbyt dlugi czas jazdy", "250"})
        EXPECT_TRUE(tekst2.contains(bez(QString::fromUtf8(cell))))
                << cell << " in " << tekst2.toStdString();

    struct
    {
        int view;
        const char *last;
    } captions[] = {{1, "Kowalski Jan - podsumowanie"}, {2, "Kowalski Jan - wykresy"},
                    {3, "Kowalski Jan - wykroczenia"},  {4, "Kowalski Jan - limity"},
                    {5, "podsumowanie grupowe"},        {6, "wykroczenia grupowe"}};
    for (const auto &c : captions) {
        w->ShowView(c.view);
        // The last caption line names the view. Single-driver views put the driver's name in
        // front; group views have no one driver to name.
        EXPECT_EQ(w->ReportCaption().back(), QString::fromUtf8(c.last));
    }

    // the spreadsheet: a workbook of the grid's rows
    w->ShowView(W::WidokPodsumowanie);
    const QString xlsx = dir.file(QStringLiteral("pods.xlsx"));
    (*ui).queueSaveFile(xlsx);
    ASSERT_TRUE(w->ExportCsvBtnClick());
    // An .xlsx workbook is a ZIP archive, and these four bytes are the signature such a file
    // begins with.
    EXPECT_TRUE(dir.read(QStringLiteral("pods.xlsx")).startsWith("PK\x03\x04"));
    // The cells are checked through the sheet built from the grid, not by unpacking the file. The
    // rows are Tuesday, Thursday and the closing row.
    const velmo::GridSheet s = velmo::gridSheet(*w->SummaryGrid);
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.captions[0], QStringLiteral("Typ"));
    EXPECT_EQ(s.rows[2][0], QStringLiteral("Podsumowanie"));
    EXPECT_EQ(s.rows[0][1], QStringLiteral("2h47m0s"));
    EXPECT_EQ(w->ExportCsvBtn->toolTip(), QStringLiteral("Eksport do Excel (CSV)"));

    // "Wykresy" exports nothing after the dialog
    w->ShowView(W::WidokWykresy);
    (*ui).queueSaveFile(dir.file(QStringLiteral("w.pdf")));
    // A file name is queued for each attempt, so the refusal comes from the view and not from a
    // cancelled dialog.
    EXPECT_FALSE(w->ExportPdfBtnClick());
    (*ui).queueSaveFile(dir.file(QStringLiteral("w.xlsx")));
    EXPECT_FALSE(w->ExportCsvBtnClick());
    EXPECT_FALSE(dir.exists(QStringLiteral("w.pdf")));
    EXPECT_FALSE(dir.exists(QStringLiteral("w.xlsx")));

    // a file that cannot be written
    (*ui).clear();
    // The folder "brak" does not exist, so the grid has data to export but the file cannot be
    // created. The user gets one message and nothing is opened.
    w->ShowView(W::WidokSzczegoly);
    (*ui).queueSaveFile(dir.file(QStringLiteral("brak/x.xlsx")));
    EXPECT_FALSE(w->ExportCsvBtnClick());
    ASSERT_EQ((*ui).callsOf(QStringLiteral("message")).size(), 1);
    EXPECT_EQ((*ui).callsOf(QStringLiteral("message"))[0].text,
              QString::fromUtf8("Błąd zapisu pliku. Upewnij się, że plik o podanej nazwie nie "
                                "jest używany przez inną aplikację"));
    EXPECT_EQ((*ui).callsOf(QStringLiteral("message"))[0].caption,
              QString::fromUtf8("Błąd zapisu pliku"));
    EXPECT_TRUE((*ui).callsOf(QStringLiteral("open")).isEmpty());
}

TEST_F(WtOknoRaport, ExportSettingsCopiesTheFilesNamed)
{
    const QString files[]
            = {"szczegoly.ini",   "podsumowanie.ini",         "limity.ini",
               "wykroczenia.ini", "podsumowanie_grupowe.ini", "wykroczenia_grupowe.ini",
               "ustawienia.ini"};
    // The pass without rcp.cfx has to come first: both passes share one program folder, and the
    // file written in the second would still be there. Each pass has its own target folder, so the
    // copies do not mix.
    for (bool kolory : {false, true}) {
        SCOPED_TRACE(kolory);
        dir.write(QStringLiteral("evrtar.bic"), "opcje");
        dir.write(QStringLiteral("evrtar_pojmtd.bic"), "0\r\n");
        if (kolory)
            dir.write(QStringLiteral("rcp.cfx"), "clJazda = \"255\"\r\n");
        auto w = nowe();
        // The page is changed just before the export while the window is still open, so the export
        // must save the current state itself; otherwise the copied file would not hold page 4.
        w->ShowView(W::WidokLimity);
        const QString cel = kolory ? QStringLiteral("auto2/") : QStringLiteral("auto1/");
        ASSERT_TRUE(w->ExportSettings(dir.file(cel)));
        for (const QString &f : files)
            EXPECT_TRUE(dir.exists(cel + QStringLiteral("raporty/czas_pracy/") + f))
                    << f.toStdString();
        EXPECT_EQ(dir.read(cel + QStringLiteral("evrtar.bic")), QByteArray("opcje"));
        EXPECT_TRUE(dir.exists(cel + QStringLiteral("evrtar_pojmtd.bic")));
        // The colours file is copied only when it exists, and its absence does not make the export
        // fail.
        EXPECT_EQ(dir.exists(cel + QStringLiteral("rcp.cfx")), kolory);
        // the settings are those of the moment: the page shown now
        velmo::TPlikIni ini;
        ini.Czytaj(dir.file(cel + QStringLiteral("raporty/czas_pracy/ustawienia.ini")));
        EXPECT_EQ(ini.CzytajLiczbe(QStringLiteral("OGOLNE"), QStringLiteral("tab"), -1), 4);
    }
}

} // namespace

namespace {

TEST_F(WtOknoRaport, TheFleetStateEntryRunsTodayForTheDriver)
{
    // The expectations below ask for today's date again after the run, so a change of date in
    // between would make them disagree with it.
    velmo::test::awayFromMidnight();
    auto w = nowe();
    // Starting from a group page shows that the entry itself switches to the single-driver details
    // view.
    w->ShowView(W::WidokWykroczeniaGrupowe);
    OEV_RaportCzasuPracyNowy = w.get();
    ASSERT_EQ(velmo::oknoRaportuCzasuPracyNowego(nullptr), w.get()) << "one window, kept";
    velmo::raportCzasuPracyKierowcy(kKierowca, nullptr);
    EXPECT_EQ(w->CurrentView(), W::WidokSzczegoly);
    EXPECT_EQ(gen->Uruchomienia, 1);
    EXPECT_EQ(gen->Grupowo, 0);
    EXPECT_EQ(gen->Kierowca, kKierowca);
    // today from 00:00, rounded to the week's Monday when the options say so
    const bool tygodnie = w->OpcjeCzasuPracy().Opcje.Rekord.przelacznik(TRekOpcjeRTar::Okres2Tyg);
    // The expected start follows whatever the options hold by default; floor() drops the time of
    // day from the week's start.
    EXPECT_EQ(gen->Od,
              tygodnie ? std::floor(PomoceEV::PoczatekTygodnia(velmo::today())) : velmo::today());
    // 86399 / 86400 of a day is 23:59:59. The tolerance of 1e-8 of a day is under a millisecond
    // and absorbs floating-point rounding.
    EXPECT_NEAR(gen->Do, velmo::today() + 86399.0 / 86400, 1e-8);
    EXPECT_EQ(w->eIdent->text(), QStringLiteral("Kowalski Jan"));
    EXPECT_TRUE(w->isVisible());
    // Destroying the window must clear the shared pointer, or the next call of the entry would use
    // a dead window.
    w.reset();
    EXPECT_EQ(OEV_RaportCzasuPracyNowy, nullptr) << "a destroyed window is made again";
}

} // namespace
