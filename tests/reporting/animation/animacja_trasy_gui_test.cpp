// The route animation window offscreen over a recording page: its controls, "Wyznacz" filling
// the grid, the grid, the time bar and the page following one position, the hints of the drawn
// columns, closing and the files it leaves.
#include "core/Oglowny.h"
#include "core/PozycjaRAW.h"
#include "maps/KontenerNagrywajacy.h"
#include "reporting/animation/PodsumowanieTrasy.h"
#include "reporting/animation/RAWDataSource.h"
#include "reporting/animation/SiatkaPozycjiTrasy.h"
#include "reporting/ui/animation/NW_AnimacjaTrasy.h"
#include "reporting/ui/animation/WykresyAnimacji.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/NW_Suwak.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QHeaderView>
#include <QTabWidget>
#include <QTest>

#include <QPushButton>
#include <QTableView>
#include <cmath>

#include <gtest/gtest.h>

namespace {

// A TDateTime counts days in its whole part and holds the time of day in its fraction, so kDzien +
// 0.3 is 07:12 on that day and adding kMinuta moves on by one minute.
constexpr double kDzien = 46090; // 2026-03-09
constexpr double kMinuta = 1.0 / 1440;

// Keeps the window together with what it works on: a temporary program folder, scripted dialogs,
// the global settings and the positions the server would answer. The window owns the recording
// page; strona is a plain pointer to it and must not be used once w has been reset.
struct Okno
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TKontenerNagrywajacy *strona = nullptr;
    std::unique_ptr<TONW_AnimacjaTrasy> w;
    std::vector<TRekPozycjiRAW> surowe;

    Okno()
    {
        // The global pointer and the map address are in place before the window is built, so its
        // constructor already finds them.
        oglowny = &g;
        g.ConfigCfg.AdresStronMap = QStringLiteral("http://127.0.0.1:9/");
        auto k = std::make_unique<TKontenerNagrywajacy>();
        // The pointer has to be taken before the move, since k is empty afterwards.
        strona = k.get();
        w = std::make_unique<TONW_AnimacjaTrasy>(nullptr, std::move(k));
        w->Zrodlo().KolejkujPobranie = nullptr;
        // Answers a download at once with a copy of surowe, ignoring the vehicle and the period
        // asked for. A test must therefore fill surowe with times that fit its period before it
        // clicks "Wyznacz".
        w->Zrodlo().PobierzPozycje
                = [this](std::int32_t, TDateTime, TDateTime, std::vector<TRekPozycjiRAW> &lista) {
                      lista = surowe;
                      return 0;
                  };
        w->resize(1200, 800);
    }
    ~Okno()
    {
        // The window goes first, while oglowny still points at g and the temporary folder still
        // exists, because the closing test finds layout files after this step. When a test has
        // already reset w, this call does nothing.
        w.reset();
        oglowny = nullptr;
    }
    // Appends n positions one minute apart from 07:12. The speed 30 + i identifies the row: row 3
    // is 07:15 with speed 33. The list is not cleared first, so a second call would add the same
    // times again.
    void pozycje(int n)
    {
        for (int i = 0; i < n; ++i) {
            TRekPozycjiRAW r;
            r.zapisz(TRekPozycjiRAW::kOffsetCzas, kDzien + 0.3 + i * kMinuta);
            r.zapisz(TRekPozycjiRAW::kOffsetSzerokosc, 52.2 + i * 0.001);
            r.zapisz(TRekPozycjiRAW::kOffsetDlugosc, 21.0);
            r.setU8(TRekPozycjiRAW::kOffsetSatelity, 8);
            // Row 1 gets state 0, row 2 state 5 and the others state 1, which gives the hint check
            // a row of each kind.
            r.setU8(TRekPozycjiRAW::kOffsetStanUrz, std::uint8_t(i == 1 ? 0 : i == 2 ? 5 : 1));
            r.setU8(TRekPozycjiRAW::kOffsetPredkosc, std::uint8_t(30 + i));
            surowe.push_back(r);
        }
    }
    // Plays the page's side of the start-up: loaded first, then reporting its map as initialized.
    // The scripts sent up to then are dropped, so a test sees what its own steps cause. A failing
    // ASSERT here leaves this method but not the calling test.
    void gotowa()
    {
        w->Logika().DocumentComplete();
        ASSERT_TRUE(strona->Wywolaj(QStringLiteral("SetIntValue"),
                                    {QStringLiteral("mapInitialized"), 1}));
        strona->WyczyscSkrypty();
    }
    // Goes through w on each call, so it needs a living window.
    QTableView *siatka() const { return w->EventsGrid()->table(); }
};

} // namespace

TEST(AnimacjaTrasyOkno, ControlsAtCreation)
{
    Okno o;
    EXPECT_EQ(o.w->windowTitle(), QStringLiteral("Animacja trasy"));
    EXPECT_EQ(o.w->ePojazdNazwa->text(), QStringLiteral("Wybierz pojazd"));
    EXPECT_EQ(o.w->Logika().IdPojazdu, -1);
    EXPECT_EQ(o.siatka()->model()->columnCount(), 28);
    EXPECT_EQ(o.siatka()->verticalHeader()->defaultSectionSize(), 22);
    EXPECT_FALSE(o.siatka()->isSortingEnabled());
    EXPECT_EQ(o.siatka()->horizontalHeader()->sectionSize(0), 21);
    EXPECT_GE(o.siatka()->horizontalHeader()->sectionSize(1), 120) << "a whole date and time";
    // the detail grid without a position: every value 0
    QAbstractItemModel *d = o.w->EventVVGrid()->table()->model();
    // The row count is asserted rather than expected, as the loop below would pass without
    // checking anything on an empty model.
    ASSERT_EQ(d->rowCount(), 29);
    for (int r = 0; r < d->rowCount(); ++r)
        EXPECT_EQ(d->index(r, 1).data().toString(), QStringLiteral("0")) << r;
    // the default period: Monday of this week 00:00:00 .. today 23:59:59
    EXPECT_EQ(o.w->eOdT->PobierzCzasTekst(), QStringLiteral("00:00"));
    EXPECT_EQ(o.w->eDoT->PobierzCzasTekst(), QStringLiteral("23:59"));
    // The edit shows hours and minutes, so the seconds are checked on the logic's value: its
    // fraction of the day must be 86399/86400, which is 23:59:59.
    EXPECT_NEAR(o.w->Logika().OkresDo - std::floor(o.w->Logika().OkresDo), 86399.0 / 86400, 1e-9);
    // The period is longest on a Sunday: Monday 00:00:00 to Sunday 23:59:59 is one second short of
    // 7 days. On a Monday it is one second short of a single day.
    EXPECT_LE(o.w->Logika().OkresDo - o.w->Logika().OkresOd, 7.0);
}

TEST(AnimacjaTrasyOkno, WyznaczFillsTheGridAndOnePositionIsFollowedWithoutBounce)
{
    Okno o;
    o.pozycje(6);
    o.gotowa();
    // The vehicle and the four period edits are filled before the click. 0.99 of a day is
    // 23:45:36, so the positions from 07:12 to 07:17 lie inside the period.
    o.w->UstawPojazd(7);
    o.w->eOdD->UstawDate(kDzien);
    o.w->eOdT->UstawCzas(0);
    o.w->eDoD->UstawDate(kDzien);
    o.w->eDoT->UstawCzas(0.99);
    o.w->CalcBtn->click();
    ASSERT_TRUE(o.w->Logika().DaneWczytane);
    EXPECT_EQ(o.siatka()->model()->rowCount(), 6);
    EXPECT_EQ(o.siatka()->currentIndex().row(), 0);
    EXPECT_NEAR(o.w->Suwak()->PozycjaCzasu, kDzien + 0.3, 1e-9);
    EXPECT_EQ(o.w->EventVVGrid()->table()->model()->index(3, 1).data().toString(),
              QStringLiteral("30"))
            << "the speed of the focused position";

    // a row chosen in the grid: the bar on its time, the page told once
    o.strona->WyczyscSkrypty();
    // Comparing the whole script list, not just searching it, is what proves the single call: had
    // the bar's move come back as a second request, the list would hold two entries. Row 3 is
    // 07:15 with speed 33.
    o.siatka()->setCurrentIndex(o.siatka()->model()->index(3, 1));
    EXPECT_EQ(o.strona->Skrypty(), QStringList{QStringLiteral("vehicleRouteComp.setAnimIndex(3)")});
    EXPECT_NEAR(o.w->Suwak()->PozycjaCzasu, kDzien + 0.3 + 3 * kMinuta, 1e-9);
    EXPECT_EQ(o.w->EventVVGrid()->table()->model()->index(3, 1).data().toString(),
              QStringLiteral("33"));

    // the bar moved: the grid follows, the page told once
    o.strona->WyczyscSkrypty();
    // Starts from the other side: 07:17 is the time of row 5, so the grid has to arrive there and
    // the page must again get exactly one call.
    o.w->Suwak()->UstawPozycje(kDzien + 0.3 + 5 * kMinuta);
    EXPECT_EQ(o.strona->Skrypty(), QStringList{QStringLiteral("vehicleRouteComp.setAnimIndex(5)")});
    EXPECT_EQ(o.siatka()->currentIndex().row(), 5);

    // the page's playback moves the grid and sends nothing back
    o.strona->WyczyscSkrypty();
    // Here the page is the source of the change. Sending setAnimIndex back would disturb its own
    // playback, so the list has to stay empty while the grid moves to row 2.
    ASSERT_TRUE(
            o.strona->Wywolaj(QStringLiteral("SetIntValue"), {QStringLiteral("currentIndex"), 2}));
    EXPECT_EQ(o.siatka()->currentIndex().row(), 2);
    EXPECT_TRUE(o.strona->Skrypty().isEmpty());

    // the hints of the state box (1 active, 0 standby, others none)
    struct H
    {
        int wiersz;
        QString hint;
    };
    for (const H &h :
         {H{0, QStringLiteral("Aktywność")}, H{1, QStringLiteral("Czuwanie")}, H{2, QString()}}) {
        // visualRect gives viewport coordinates, and PodpowiedzSiatki is asked with the centre of
        // the cell in those same coordinates. An invalid rectangle would mean a cell that is not
        // laid out, so that is ruled out first.
        const QRect r = o.siatka()->visualRect(o.siatka()->model()->index(h.wiersz, 0));
        ASSERT_TRUE(r.isValid());
        EXPECT_EQ(o.w->PodpowiedzSiatki(r.center()), h.hint) << h.wiersz;
    }
}

TEST(AnimacjaTrasyOkno, ClosingHidesAndTheWindowLeavesItsOptionsAndLayouts)
{
    Okno o;
    o.w->show();
    ASSERT_TRUE(o.w->isVisible());
    // Closing keeps the object alive: it is still asked for its visibility here, and the options
    // file is already there before the object is destroyed.
    o.w->close();
    EXPECT_FALSE(o.w->isVisible());
    EXPECT_TRUE(o.dir.exists(QStringLiteral("raporty/animacja_trasy/opcje.ini"))) << "first start";
    // The two grid layouts are looked for after the destruction of the window, not after its
    // closing. From here on strona points at a destroyed page.
    o.w.reset();
    EXPECT_TRUE(o.dir.exists(QStringLiteral("raporty/animacja_trasy/grid.ini")));
    EXPECT_TRUE(o.dir.exists(QStringLiteral("raporty/animacja_trasy/event_grid.ini")));
}

TEST(AnimacjaTrasyOkno, ChartPagesSummaryAndTheChartMenuOnTheNearestPoint)
{
    Okno o;
    o.pozycje(10);
    o.gotowa();
    o.w->show();
    o.w->UstawPojazd(7);
    o.w->eOdD->UstawDate(kDzien);
    o.w->eOdT->UstawCzas(0);
    o.w->eDoD->UstawDate(kDzien);
    o.w->eDoT->UstawCzas(0.99);
    o.w->CalcBtn->click();
    ASSERT_TRUE(o.w->Logika().DaneWczytane);
    // the pages in their order, "Wejścia" last; the summary of the whole route
    ASSERT_EQ(o.w->Strony()->count(), 10);
    EXPECT_EQ(o.w->Strony()->tabText(0), QStringLiteral("Paliwo"));
    EXPECT_EQ(o.w->Strony()->tabText(9), QStringLiteral("Wejścia"));
    // Ten positions a minute apart, 07:12 to 07:21, span nine minutes.
    EXPECT_EQ(o.w->Podsumowanie()->TekstWiersza(QStringLiteral("Dane ogólne"),
                                                QStringLiteral("Czas")),
              QStringLiteral("0h 9m"));

    // the speed page active; the menu opened over point 6
    TNW_ChartPage *v = o.w->Wykresy().Strona(5);
    ASSERT_TRUE(v);
    o.w->Strony()->setCurrentIndex(v->IndeksArkusza());
    // The pending events are handled and the chart is painted once through grab before XEkranowe
    // is asked for screen positions.
    QApplication::processEvents();
    v->Wykres()->grab();
    // The point stands in for the place where the menu was opened. One pixel to the right of
    // position 6 still has 6 as its nearest position, and one pixel to the left of position 2
    // below still gives 2.
    o.w->PunktMenuWykresu = QPointF(v->Nakladka->XEkranowe(6) + 1, 50);
    o.w->RouteStartMitClick();
    EXPECT_EQ(o.w->Logika().PoczatekZakresu, 6);
    EXPECT_EQ(o.w->Wykresy().Strona(8)->Znaczniki[0].indeks, 6) << "marker 1 on every page";
    o.w->PunktMenuWykresu = QPointF(v->Nakladka->XEkranowe(2) - 1, 50);
    // The end, 2, is now before the start, 6. The summary takes the two in time order and shows
    // the four minutes from 2 to 6.
    o.w->RouteEndMitClick();
    EXPECT_EQ(o.w->Logika().KoniecZakresu, 2);
    EXPECT_EQ(o.w->Podsumowanie()->TekstWiersza(QStringLiteral("Dane ogólne"),
                                                QStringLiteral("Czas")),
              QStringLiteral("0h 4m"))
            << "the part 2 .. 6";
    o.strona->WyczyscSkrypty();
    // PunktMenuWykresu still lies beside position 2, so that is the vehicle position shown. The
    // list is searched here, as moving the grid may add scripts of its own.
    o.w->ShowOnMapMitClick();
    EXPECT_TRUE(o.strona->Skrypty().contains(QStringLiteral("vehicleRouteComp.showVehicle(true,2)")));
    EXPECT_EQ(o.siatka()->currentIndex().row(), 2);
    EXPECT_EQ(v->Znaczniki[2].indeks, 2) << "the current position's marker follows the grid";
    // "Usuń zoom" on the active chart
    v->Panel->PowiekszClick();
    EXPECT_EQ(v->Wykres()->PoziomZoomu, 1);
    o.w->ClearZoomMitClick();
    EXPECT_EQ(v->Wykres()->PoziomZoomu, 0);
    // a double click moves the time bar to the point nearest in time under the pointer
    const QPoint pod = v->Wykres()->mapFromScene(QPointF(v->Nakladka->XEkranowe(4) + 2, 60));
    QTest::mouseDClick(v->Wykres()->viewport(), Qt::LeftButton, {}, pod);
    EXPECT_NEAR(o.w->Suwak()->PozycjaCzasu, kDzien + 0.3 + 4 * kMinuta, 1e-9);
    // -1 stands for no marker; clearing the selection takes away both ends of the part.
    o.w->ClearRouteSelectionMitClick();
    EXPECT_EQ(v->Znaczniki[0].indeks, -1);
    EXPECT_EQ(v->Znaczniki[1].indeks, -1);
}

namespace {
// Lists the item texts in menu order without separators. A submenu appears by its title alone, not
// by its contents, and hidden items are listed as well, which is why "Okrąg" is found below
// although it is not visible.
QStringList napisy(const QMenu *m)
{
    QStringList t;
    for (const QAction *a : m->actions())
        if (!a->isSeparator())
            t << a->text();
    return t;
}
} // namespace

TEST(AnimacjaTrasyOkno, TheMapAreaAndGridMenusHoldTheirItemsOnce)
{
    Okno o;
    EXPECT_EQ(napisy(o.w->MapPopupMenu),
              QStringList({QStringLiteral("Kopiuj współrzędne"),
                           QStringLiteral("Dodaj punkt do trasy"),
                           QStringLiteral("Zapisz trasę jako korytarz"), QStringLiteral("Twórz obszar"),
                           QStringLiteral("Pomiar odległości"), QStringLiteral("Zapisz jako obrazek")}));
    const QMenu *obszar = o.w->MapPopupMenu->findChild<QMenu *>(QStringLiteral("MapCreateAreaSubItem"));
    ASSERT_NE(obszar, nullptr);
    EXPECT_EQ(napisy(obszar), QStringList({QStringLiteral("Prostokąt"), QStringLiteral("Wielokąt"),
                                           QStringLiteral("Okrąg")}));
    // value(2) gives a null pointer instead of failing when the submenu is too short, so the text
    // check above should be kept in front of it.
    const QAction *okrag = obszar->actions().value(2);
    EXPECT_FALSE(okrag->isVisible());
    EXPECT_FALSE(okrag->isEnabled());
    EXPECT_EQ(napisy(o.w->AreaPopupMenu), QStringList({QStringLiteral("Zapisz"), QStringLiteral("Anuluj")}));
    EXPECT_EQ(napisy(o.w->RoutePopupMenu),
              QStringList({QStringLiteral("Początek trasy"), QStringLiteral("Koniec trasy"),
                           QStringLiteral("Usuń zaznaczenie")}));
    // one pair of report items, linked into the menus of the three grids
    for (velmo::ReportGridView *g : {o.w->EventsGrid(), o.w->EventVVGrid(), o.w->RouteInfoVVGrid()}) {
        // The pointers are compared, not the texts: the three menus must hold the very same two
        // actions, so that a change to one of them shows in every menu. The size is asserted
        // before the list is indexed.
        const QList<QAction *> a = g->contextMenu()->actions();
        ASSERT_GE(a.size(), 3);
        EXPECT_EQ(a[0], o.w->GridGoToExplReportBarBtn);
        EXPECT_EQ(a[1], o.w->GridGoToRideReportBarBtn);
    }
    EXPECT_EQ(o.w->GridGoToExplReportBarBtn->text(), QStringLiteral("Raport eksploatacji"));
    EXPECT_EQ(o.w->GridGoToRideReportBarBtn->text(), QStringLiteral("Raport przejazdów"));

    // the measuring item twice: its caption and the page's calls
    o.gotowa();
    // The item is a switch: its caption names what the next trigger will do. The two triggers
    // together send three calls, since ending the measurement also starts routeComp again.
    o.w->dxmapDistMeasureBarBtn->trigger();
    EXPECT_EQ(o.w->dxmapDistMeasureBarBtn->text(), QStringLiteral("Zakończ pomiar odległości"));
    o.w->dxmapDistMeasureBarBtn->trigger();
    EXPECT_EQ(o.w->dxmapDistMeasureBarBtn->text(), QStringLiteral("Pomiar odległości"));
    EXPECT_EQ(o.strona->Skrypty(), QStringList({QStringLiteral("distComp.init()"),
                                                 QStringLiteral("distComp.clear()"),
                                                 QStringLiteral("routeComp.init()")}));
    // the submenu's items
    o.strona->WyczyscSkrypty();
    obszar->actions().value(0)->trigger();
    obszar->actions().value(1)->trigger();
    EXPECT_EQ(o.strona->Skrypty(),
              QStringList({QStringLiteral("startAreaDraw(1)"), QStringLiteral("startAreaDraw(2)")}));
}

TEST(AnimacjaTrasyOkno, ExportsAskForTheirFileAndThePdfHoldsTheHeaderLines)
{
    Okno o;
    velmo::test::installLogos(o.dir.path());
    o.pozycje(5);
    o.gotowa();
    o.w->UstawPojazd(7);
    o.w->eOdD->UstawDate(kDzien);
    // 0.25 and 0.75 of a day are 06:00 and 18:00, the hours looked for in the header line of the
    // PDF further down.
    o.w->eOdT->UstawCzas(0.25);
    o.w->eDoD->UstawDate(kDzien);
    o.w->eDoT->UstawCzas(0.75);
    o.w->CalcBtn->click();
    ASSERT_TRUE(o.w->Logika().DaneWczytane);
    EXPECT_TRUE(o.w->ExportRouteBtn->isEnabled());
    EXPECT_EQ(o.w->ExportRouteBtn->toolTip(), QStringLiteral("Eksportuj trasę do pliku CSV"));
    EXPECT_EQ(o.w->ExportRouteToPdfBtn->toolTip(), QStringLiteral("Eksportuj trasę do pliku PDF"));

    // cancelled dialogs do nothing
    o.w->ExportRouteBtn->click();
    o.w->ExportRouteToPdfBtn->click();
    o.w->MapSaveAsImgBarBtnClick();
    QStringList filtry;
    for (const auto &c : o.ui->calls())
        if (c.kind == QLatin1String("save"))
            filtry << c.caption;
    EXPECT_EQ(filtry, QStringList({QStringLiteral("pliki CSV (*.csv)"), QStringLiteral("pliki PDF (*.pdf)"),
                                   QStringLiteral("pliki bmp (*.bmp)")}));
    EXPECT_TRUE(o.ui->messages().isEmpty());

    const QString csv = o.dir.file(QStringLiteral("trasa.csv"));
    o.ui->queueSaveFile(csv);
    o.w->ExportRouteBtn->click();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Five positions, five line ends.
    EXPECT_EQ(f.readAll().count("\r\n"), 5);
    EXPECT_EQ(o.ui->messages(), QStringList{QStringLiteral("Plik zapisany")});

    const QString pdf = o.dir.file(QStringLiteral("trasa.pdf"));
    o.ui->queueSaveFile(pdf);
    o.w->ExportRouteToPdfBtn->click();
    const velmo::test::PdfContents c = velmo::test::readPdf(pdf);
    ASSERT_TRUE(c.loaded);
    EXPECT_TRUE(c.pageHas(0, QStringLiteral("Wygenerowany przez: GPS VELMO")));
    EXPECT_TRUE(c.pageHas(0, QStringLiteral("Raport trasy: zdarzenia")));
    EXPECT_TRUE(c.pageHas(0, QStringLiteral("Okres: od 2026-03-09 06:00 do 2026-03-09 18:00")));
    // The calls are searched instead of indexed, since the list also holds those of the earlier
    // exports.
    bool otwarty = false;
    for (const auto &x : o.ui->calls())
        otwarty = otwarty || (x.kind == QLatin1String("open") && x.text == pdf);
    EXPECT_TRUE(otwarty) << "opened in its default program";

    // a file that cannot be written: the window's own text, no caption, nothing opened
    o.ui->clear();
    // The path uses the PDF written above as if it were a folder, so the file cannot be created
    // whatever rights the user running the test has.
    o.ui->queueSaveFile(pdf + QStringLiteral("/pod.pdf"));
    o.w->ExportRouteToPdfBtn->click();
    ASSERT_EQ(o.ui->calls().size(), 2);
    EXPECT_EQ(o.ui->calls()[1].kind, QStringLiteral("message"));
    EXPECT_EQ(o.ui->calls()[1].text,
              QStringLiteral("Nie można zapisa pliku. Sprawdź czy nie jest używany przez inny program."));
    EXPECT_EQ(o.ui->calls()[1].caption, QString());
}

TEST(AnimacjaTrasyOkno, PastingAPeriodCopiedWithoutAVehicleChangesOnlyThePeriod)
{
    Okno o;
    // Vehicle 0 means none chosen, so the copied data carry just the period: 6 March 12:00 to 7
    // March 06:00.
    o.w->UstawPojazd(0);
    o.w->eOdD->UstawDate(kDzien - 3);
    o.w->eOdT->UstawCzas(0.5);
    o.w->eDoD->UstawDate(kDzien - 2);
    o.w->eDoT->UstawCzas(0.25);
    o.w->CopyDatePeriodMit->trigger();
    // another vehicle and period in the window, then the paste
    o.w->Logika().IdPojazdu = 7;
    o.w->Logika().NazwaPojazdu = QStringLiteral("WX 7");
    o.w->ePojazdNazwa->setText(QStringLiteral("WX 7"));
    o.w->eOdD->UstawDate(kDzien);
    o.w->eDoD->UstawDate(kDzien);
    o.w->PasteDatePeriodMit->trigger();
    EXPECT_EQ(o.w->eOdD->PobierzDate(), kDzien - 3);
    EXPECT_EQ(o.w->eOdT->PobierzCzasTekst(), QStringLiteral("12:00"));
    EXPECT_EQ(o.w->eDoD->PobierzDate(), kDzien - 2);
    EXPECT_EQ(o.w->eDoT->PobierzCzasTekst(), QStringLiteral("06:00"));
    EXPECT_EQ(o.w->Logika().IdPojazdu, 7);
    EXPECT_EQ(o.w->ePojazdNazwa->text(), QStringLiteral("WX 7"));
}
