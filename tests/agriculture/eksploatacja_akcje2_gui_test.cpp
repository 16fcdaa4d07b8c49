// The machine-operation report's remaining commands offscreen: the colour dialog over the
// window's table, the column chooser followed by the band visibility, the option templates of
// set 8 saved and read back, the split boxes of "Sumy" starting a run, the details panel's
// detail and kind handed to the action bar, the "Sumy" heading sort, the wheel of the result
// pages and the red mark of their focused row.
#include "agriculture/ui/EV_RaportOgRolnictwo.h"
#include "agriculture/ui/EV_RaportOgRolnictwoAkcje.h"
#include "agriculture/ui/EV_RaportOgRolnictwoSzczegoly.h"
#include "agriculture/ui/EV_RaportOgRolnictwoWyglad.h"
#include "agriculture/ui/Qarn_WyborWyswKolumn.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/Oglowny.h"
#include "events/CacheDanychB.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/ui/operation/EV_ROgol_OpcjeKol.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ZrodloPojazdow.h"
#include "shell/SzablonyOpcji.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QTabWidget>
#include <QTableView>
#include <QWheelEvent>

#include <memory>
#include <vector>

namespace {

// Builds the report window over one vehicle with its download replaced by a counter. The window is
// created in the constructor's body and destroyed by hand in the destructor, since it must come
// after the globals are set and go before they are cleared.
struct EkAkcje2Fixture
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOCacheDanychB names;
    TOCacheUwag uwagi;
    Toglowny g;
    std::unique_ptr<TOQarn_EV_RaportOgRolnictwo> w;
    // The program folder is static and shared by all tests in the process, so its value is kept
    // here and put back at the end.
    QString folderProgramu = Qarn_cxDM::FolderProgramu;
    // Runs asked of the window so far. Tests compare it to tell commands that start a run from
    // those that do not.
    int runy = 0;

    EkAkcje2Fixture()
    {
        // The globals and the vehicle source are in place before the window is built, and
        // UstawPojazd(7) below needs the vehicle with Id 7 in that source.
        oglowny = &g;
        velmo::TDanePojazdu v;
        v.Id = 7;
        v.SN = 5007;
        v.Nazwa = QStringLiteral("Ciągnik 1");
        velmo::ustawZrodloPojazdow(
                std::make_shared<velmo::ListaPojazdowZrodlo>(std::vector<velmo::TDanePojazdu>{v}));
        w = std::make_unique<TOQarn_EV_RaportOgRolnictwo>();
        w->resize(1200, 700);
        w->UstawPojazd(7);
        // The end is the last second of its day, 86399 of 86400, so the period covers seven whole
        // days, 46006 to 46012.
        w->UstawOkres(46006.0, 46012.0 + 86399.0 / 86400.0);
        // a run only counted: the download never calls back
        w->ZlecPobranie = [this](const EV_RaportOgolny::TZadanie &, const std::function<void()> &) {
            ++runy;
        };
        // the template choice without its window (the scripted chooser answers)
        w->Akcje()->FormularzSzablonow = [] { return std::make_unique<velmo::OptionTemplates>(); };
    }
    ~EkAkcje2Fixture()
    {
        // The order matters: the window is destroyed while the vehicle source and the globals
        // still exist. The chooser is static, and the lambdas set by one test must not answer in
        // the next.
        velmo::OptionTemplates::setChooser({});
        w.reset();
        velmo::ustawZrodloPojazdow(nullptr);
        Qarn_cxDM::FolderProgramu = folderProgramu;
        oglowny = nullptr;
    }
    TOQarn_EV_RaportOgRolnictwoAkcje &a() { return *w->Akcje(); }
    // Fills a list with one row for each number. Column 0 reads "Wiersz 1", "Wiersz 2" and so on,
    // and column k holds the number plus k, so a row of 30 shows 34 in column 4. The names tell
    // the rows apart after sorting.
    void wiersze(TOQarn_EV_RaportOgRolnictwo::Lista l, const std::vector<int> &liczby)
    {
        const int kolumny = w->Model(l)->columnCount();
        std::vector<TRekWierszaListy> r;
        for (size_t i = 0; i < liczby.size(); ++i) {
            TRekWierszaListy x;
            // Numer counts from 0 while the name in column 0 counts from 1.
            x.Numer = int(i);
            for (int k = 0; k < kolumny; ++k)
                x.Teksty << (k == 0 ? QStringLiteral("Wiersz %1").arg(i + 1)
                                    : QString::number(liczby[i] + k));
            r.push_back(x);
        }
        w->Model(l)->setRows(std::move(r));
    }
    // The page holding the list brought to the front.
    void pokaz(QWidget *lista)
    {
        // Drawing and mouse tests need the list on the current page. The pages are searched by
        // ancestry, because the list may sit several widgets deep, and the events are processed so
        // the page is laid out before positions are read.
        QTabWidget *t = w->PageControl1();
        for (int i = 0; i < t->count(); ++i)
            if (t->widget(i)->isAncestorOf(lista))
                t->setCurrentIndex(i);
        QApplication::processEvents();
    }
    // The chooser's mark of a column by its name.
    void kolumna(const QString &nazwa, bool widoczna)
    {
        // Changes only the chooser's data. The grid's columns follow when a command or
        // WidocznoscKolumn() applies it. An unknown name changes nothing.
        velmo::ColumnChoice &c = w->WyborKolumn()->Dane();
        for (int i = 0; i < c.Liczba(); ++i)
            if (c.Pozycja(i).name == nazwa)
                c.Ustaw(i, widoczna);
    }
    // Looks for the column's id among the visible ones, not for its position on the screen.
    bool sumyPokazuja(int id)
    {
        const std::vector<int> v = w->Siatka(TOQarn_EV_RaportOgRolnictwo::Sumy)->visibleColumnIds();
        return std::find(v.begin(), v.end(), id) != v.end();
    }
};

// Sends one wheel event to the table's viewport, where the mouse events of a scrolling widget
// arrive. y is the angle in eighths of a degree: 120 is one notch away from the user, -120 one
// notch towards the user. sendEvent delivers it at once, so the result can be checked on return.
void ekAkcje2Kolko(QTableView *t, int y)
{
    const QPointF p(10, 10);
    QWheelEvent e(p, t->viewport()->mapToGlobal(p), QPoint(), QPoint(0, y), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(t->viewport(), &e);
}

} // namespace

TEST(EksploatacjaAkcje2, ColourDialogGetsTheWindowsTableAndCancelChangesNothing)
{
    EkAkcje2Fixture f;
    int pokazane = 0;
    // PokazDialog stands in for showing the dialog: it receives the dialog ready to open, and its
    // result is taken as accepted or cancelled. False here is the cancel.
    f.a().PokazDialog = [&](QDialog &d) {
        auto *k = dynamic_cast<TOEV_ROgol_OpcjeKol *>(&d);
        EXPECT_NE(k, nullptr);
        if (k) {
            // The addresses are compared, since the dialog has to edit the window's own table and
            // not a copy.
            EXPECT_EQ(k->Tabela, &f.w->Kolory());
        }
        ++pokazane;
        return false;
    };
    f.a().OpcjeKolorowBtn->click();
    // Proves the replacement ran; otherwise the checks inside it would have been skipped without a
    // word.
    EXPECT_EQ(pokazane, 1);
    EXPECT_EQ(f.runy, 0) << "colours never start a run";
}

TEST(EksploatacjaAkcje2, ColumnChooserThenTheBandsFollowIt)
{
    EkAkcje2Fixture f;
    // The mark is changed while the dialog is "open", as a user would do it, and true accepts the
    // choice. The dialog must be the window's own chooser, because the bands are set from its
    // data.
    f.a().PokazDialog = [&](QDialog &d) {
        EXPECT_EQ(&d, f.w->WyborKolumn());
        f.kolumna(QStringLiteral("Dystans"), false);
        return true;
    };
    f.a().WybierzWyswKolumnyBtn->click();
    EXPECT_FALSE(f.sumyPokazuja(7)) << "'Dystans' of 'Sumy' hidden with its key";
    EXPECT_TRUE(f.sumyPokazuja(0)) << "'Obszar' never hidden";
    EXPECT_TRUE(f.sumyPokazuja(4)) << "'Ilość' always shown";
    // The second pass shows that a hidden column also comes back.
    f.a().PokazDialog = [&](QDialog &) {
        f.kolumna(QStringLiteral("Dystans"), true);
        return true;
    };
    f.a().WybierzWyswKolumnyBtn->click();
    EXPECT_TRUE(f.sumyPokazuja(7));
}

TEST(EksploatacjaAkcje2, OptionTemplateOfSetEightSavedAndReadBack)
{
    EkAkcje2Fixture f;
    // The chooser replaces the template window for both directions: tryb 1 is saving, anything
    // else reading. It returns the name of the chosen template, and an empty optional means
    // cancelled.
    velmo::OptionTemplates::setChooser(
            [](velmo::OptionTemplates &s, std::int32_t id, int tryb) -> std::optional<QString> {
                EXPECT_EQ(id, 8);
                // as the window does: "Nowy" when saving, the table loaded when reading
                if (tryb == 1)
                    s.NowySzablon(id, QStringLiteral("Sezon"));
                else
                    s.WczytajTabele();
                return QStringLiteral("Sezon");
            });
    f.kolumna(QStringLiteral("Dystans"), false);
    f.a().ZapiszOpcSzablonBtnClick();
    EXPECT_EQ(f.runy, 0) << "saving starts no run";
    // The column is shown again after the save, so the reading has something to change. Without
    // this the hidden column at the end would prove nothing.
    f.kolumna(QStringLiteral("Dystans"), true);
    // kolumna() alone does not touch the grid, so the visibility is applied here and confirmed
    // before the template is read.
    f.a().WidocznoscKolumn();
    ASSERT_TRUE(f.sumyPokazuja(7));

    f.a().OdczytajOpcSzablonBtnClick();
    EXPECT_EQ(f.runy, 1) << "reading a template runs the report";
    EXPECT_FALSE(f.w->WyborKolumn()->CzyWidocznaNazwa(QStringLiteral("Dystans")));
    EXPECT_FALSE(f.sumyPokazuja(7)) << "the bands follow the template's columns";

    // a cancelled choice reads nothing and runs nothing
    velmo::OptionTemplates::setChooser(
            [](velmo::OptionTemplates &, std::int32_t, int) -> std::optional<QString> {
                return std::nullopt;
            });
    f.a().OdczytajOpcSzablonBtnClick();
    // Still the one run from the first reading.
    EXPECT_EQ(f.runy, 1);
}

TEST(EksploatacjaAkcje2, SplitBoxOfSumyRunsTheReportWithAVehicle)
{
    EkAkcje2Fixture f;
    // One click does two things: it starts the run and shows the column that belongs to the box.
    f.w->Wyglad()->cbPSIdenty()->click();
    EXPECT_EQ(f.runy, 1);
    EXPECT_TRUE(f.sumyPokazuja(1)) << "'Identyfikator' shown with its box";
}

TEST(EksploatacjaAkcje2, DetailsPanelHandsItsKindAndFocusedDetail)
{
    EkAkcje2Fixture f;
    TOQarn_SzczegolyPods *p = f.w->SzczegolyPods();
    ASSERT_NE(p, nullptr);
    // The window has to connect this hook itself; calling an empty std::function would throw.
    ASSERT_TRUE(f.a().SzczegolPodMysza);
    TDateTime czas = 0;
    int klasa = 0, minuty = 0;
    // False means there is no focused detail, and the three output values are then not used.
    EXPECT_FALSE(f.a().SzczegolPodMysza(czas, klasa, minuty)) << "no detail, nothing on the map";

    // The list is filled first, and WypelnijSzczegoly() then puts it into the grid and hands its
    // kind to the action bar.
    ASSERT_TRUE(p->Lista.ListaKoduTerminala(5, p->Kontekst()));
    p->WypelnijSzczegoly();
    EXPECT_EQ(f.a().RodzajSzczegolow, 25) << "the CSV title follows the kind shown";
    ASSERT_GE(p->Lista.Liczba(), 1);
    QTableView *t = p->Siatka()->table();
    t->setCurrentIndex(t->model()->index(0, 0));
    ASSERT_TRUE(f.a().SzczegolPodMysza(czas, klasa, minuty));
    // The grid's rows count from 0 but Pozycja() from 1, so row 0 is position 1.
    EXPECT_EQ(klasa, p->Lista.Pozycja(1)->Rodzaj);
    EXPECT_EQ(czas, p->Lista.Pozycja(1)->Czas);

    p->Zresetuj();
    // Clearing the panel must also clear the kind held by the action bar, which would otherwise
    // name details that are gone.
    EXPECT_EQ(f.a().RodzajSzczegolow, 0);
}

TEST(EksploatacjaAkcje2, SumyHeadingSortsDescendingThenAscending)
{
    using W = TWygladRaportuRolnictwa;
    struct Case
    {
        const char *what;
        int kolumna, kolumnaSortu;
        Qt::SortOrder porzadek, wynik;
    };
    // A heading not yet sorted by starts descending, and a repeated click turns the order round.
    // The second argument is the column sorted by until now, the third its order.
    for (const Case &c : {Case{"another column", 5, 4, Qt::DescendingOrder, Qt::DescendingOrder},
                          Case{"same column ascending", 5, 5, Qt::AscendingOrder, Qt::DescendingOrder},
                          Case{"same column descending", 5, 5, Qt::DescendingOrder, Qt::AscendingOrder}})
        EXPECT_EQ(W::PorzadekSum(c.kolumna, c.kolumnaSortu, c.porzadek), c.wynik) << c.what;

    EkAkcje2Fixture f;
    using L = TOQarn_EV_RaportOgRolnictwo;
    f.w->show();
    f.wiersze(L::Sumy, {10, 30, 20});
    QTableView *t = f.w->Siatka(L::Sumy)->table();
    f.pokaz(t);
    QHeaderView *h = t->horizontalHeader();
    const int k = 4; // "Ilość", always shown
    // Clicks the middle of the heading with a press and a release sent to the header's viewport.
    // The position is worked out anew on each click, as sorting may change the section's width. On
    // the release the left button is named as the cause but no longer as held.
    auto klik = [&] {
        const QPoint p(h->sectionViewportPosition(k) + h->sectionSize(k) / 2, h->height() / 2);
        for (QEvent::Type typ : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(typ, QPointF(p), QPointF(h->viewport()->mapToGlobal(p)), Qt::LeftButton,
                          typ == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(h->viewport(), &e);
        }
    };
    klik();
    EXPECT_EQ(h->sortIndicatorSection(), k);
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
    // Column 4 holds 14, 34 and 24, so descending puts "Wiersz 2" on top and ascending "Wiersz 1".
    EXPECT_EQ(t->model()->index(0, 0).data().toString(), QStringLiteral("Wiersz 2"));
    klik();
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(t->model()->index(0, 0).data().toString(), QStringLiteral("Wiersz 1"));
}

TEST(EksploatacjaAkcje2, WheelMovesTheFocusedRowOfTheResultPages)
{
    EkAkcje2Fixture f;
    using L = TOQarn_EV_RaportOgRolnictwo;
    f.w->show();
    for (L::Lista l : {L::DzienneLista, L::Okresowe, L::Sumy, L::Komunikator, L::DlaKierowcy}) {
        // A list without columns has no cell that could take the focus, so it is passed over.
        if (f.w->Model(l)->columnCount() == 0)
            continue;
        f.wiersze(l, {1, 2, 3});
        QTableView *t = f.w->Siatka(l)->table();
        // An invalid index takes the focus away, which is the starting point of the first check.
        t->setCurrentIndex(QModelIndex());
        ekAkcje2Kolko(t, -120);
        EXPECT_FALSE(t->currentIndex().isValid()) << "no focused row, nothing moves: " << int(l);
        t->setCurrentIndex(t->model()->index(0, 0));
        ekAkcje2Kolko(t, -120);
        EXPECT_EQ(t->currentIndex().row(), 1) << "towards the user: down " << int(l);
        // Two notches from row 1: the first reaches row 0 and the second must stay there.
        ekAkcje2Kolko(t, 120);
        ekAkcje2Kolko(t, 120);
        EXPECT_EQ(t->currentIndex().row(), 0) << "away: up, stopping at the first " << int(l);
    }
}

TEST(EksploatacjaAkcje2, FocusedRowOfDailyPageCarriesTheRedMark)
{
    EkAkcje2Fixture f;
    using L = TOQarn_EV_RaportOgRolnictwo;
    f.w->show();
    f.wiersze(L::DzienneLista, {1, 2});
    QTableView *t = f.w->Siatka(L::DzienneLista)->table();
    f.pokaz(t);
    // A fixed width keeps both probes, 15 and 30 pixels from the right edge, inside the cell.
    t->setColumnWidth(1, 80);
    t->setCurrentIndex(t->model()->index(0, 0));
    const QImage img = t->viewport()->grab().toImage();
    // The picture is in device pixels and the rectangles in logical ones, so each coordinate is
    // multiplied by this ratio.
    const qreal dpr = img.devicePixelRatio();
    // The focus is in column 0 but column 1 is examined, so the mark has to follow the focused row
    // and not just the focused cell.
    const QRect fokus = t->visualRect(t->model()->index(0, 1));
    const QRect inny = t->visualRect(t->model()->index(1, 1));
    ASSERT_FALSE(fokus.isEmpty());
    // Colour at the row's middle height, dx pixels to the left of the cell's last pixel column,
    // which is what QRect::right() returns.
    auto piksel = [&](const QRect &r, int dx) {
        return img.pixelColor(int((r.right() - dx) * dpr), int(r.center().y() * dpr));
    };
    EXPECT_EQ(piksel(fokus, 15), QColor(255, 0, 0)) << "the mark 17 pixels in from the right";
    EXPECT_EQ(piksel(inny, 15), QColor(Qt::white)) << "other rows unmarked, on white";
    EXPECT_EQ(piksel(fokus, 30), QColor(Qt::white));
}

TEST(EksploatacjaAkcje2, PeriodsListRowHeightsFollowTheTextAndTheFocus)
{
    using W = TWygladRaportuRolnictwa;
    struct Case
    {
        int dlugosc;
        bool fokus;
        int wysokosc;
    };
    // The values fit a height of 20 plus 10 for each full ten characters, at least 30, and 20 more
    // with the focus. 19 characters focused give 30 + 20 = 50, 20 unfocused give 40, and 35
    // focused give 50 + 20 = 70.
    for (const Case &c : {Case{0, false, 30}, Case{9, false, 30}, Case{10, false, 30},
                          Case{19, true, 50}, Case{20, false, 40}, Case{35, true, 70}})
        EXPECT_EQ(W::WysokoscOkresu(c.dlugosc, c.fokus), c.wysokosc) << c.dlugosc << " " << c.fokus;

    EkAkcje2Fixture f;
    using L = TOQarn_EV_RaportOgRolnictwo;
    f.w->show();
    std::vector<TRekWierszaListy> r(2);
    // Six characters: 30 without the focus and 50 with it.
    r[0].Teksty << QStringLiteral("Całość");
    r[1].Teksty << QStringLiteral("Orka pola numer 12 przy lesie"); // 29 characters
    f.w->Model(L::OkrZ)->setRows(std::move(r));
    QTableView *t = f.w->Siatka(L::OkrZ)->table();
    t->setCurrentIndex(t->model()->index(0, 0));
    EXPECT_EQ(t->rowHeight(0), 50);
    EXPECT_EQ(t->rowHeight(1), 40);
    // Moving the focus must resize both rows: the one left shrinks from 50 to 30, and the one
    // reached, with 29 characters, grows from 40 to 60.
    t->setCurrentIndex(t->model()->index(1, 0));
    EXPECT_EQ(t->rowHeight(0), 30);
    EXPECT_EQ(t->rowHeight(1), 60);
}
