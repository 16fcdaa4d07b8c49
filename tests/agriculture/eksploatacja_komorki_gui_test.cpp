// The machine-operation report's label and popup-button cells and the splitters of its
// "Podsumowanie" page, offscreen: which cells show the button, what it draws, the popup a click
// on it opens, and the splitters that give the focus to the input lines and close no list.
#include "agriculture/ui/EV_RaportOgRolnictwo.h"
#include "agriculture/ui/EV_RaportOgRolnictwoKomorki.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/Oglowny.h"
#include "events/CacheDanychB.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>
#include <vector>

namespace {

using EkKomL = TOQarn_EV_RaportOgRolnictwo;
using EkKomLista = TOQarn_EV_RaportOgRolnictwo::Lista;

struct EkKomorkiFixture
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOCacheDanychB names;
    TOCacheUwag uwagi;
    Toglowny g;
    TOQarn_cxDM dm;
    std::unique_ptr<TOQarn_EV_RaportOgRolnictwo> w;
    QString folderProgramu = Qarn_cxDM::FolderProgramu;

    EkKomorkiFixture()
    {
        oglowny = &g;
        velmo::TDanePojazdu v;
        v.Id = 7;
        v.SN = 5007;
        v.Nazwa = QStringLiteral("Ciągnik 1");
        velmo::ustawZrodloPojazdow(
                std::make_shared<velmo::ListaPojazdowZrodlo>(std::vector<velmo::TDanePojazdu>{v}));
        w = std::make_unique<TOQarn_EV_RaportOgRolnictwo>();
        w->resize(1200, 700);
        w->ZlecPobranie = [](const EV_RaportOgolny::TZadanie &, const std::function<void()> &) {
        };
    }
    ~EkKomorkiFixture()
    {
        w.reset();
        velmo::ustawZrodloPojazdow(nullptr);
        Qarn_cxDM::FolderProgramu = folderProgramu;
        oglowny = nullptr;
    }
    TKomorkiRaportuRolnictwa &k() { return *w->Komorki(); }
    // Rows of a list: each given as (number, text of the button column); the first column names
    // the row, every other column holds "c<column>".
    void wiersze(EkKomLista l, const std::vector<std::pair<int, QString>> &opis,
                 const std::vector<QString> &pierwsze = {})
    {
        const int kolumny = w->Model(l)->columnCount();
        const int kp = TKomorkiRaportuRolnictwa::KolumnaPrzycisku(l);
        std::vector<TRekWierszaListy> r;
        for (std::size_t i = 0; i < opis.size(); ++i) {
            TRekWierszaListy x;
            x.Numer = opis[i].first;
            for (int c = 0; c < kolumny; ++c)
                x.Teksty << (c == kp  ? opis[i].second
                             : c == 0 ? (i < pierwsze.size()
                                                 ? pierwsze[i]
                                                 : QStringLiteral("Wiersz %1").arg(i + 1))
                                      : QStringLiteral("c%1").arg(c));
            r.push_back(x);
        }
        w->Model(l)->setRows(std::move(r));
    }
    void pokaz(EkKomLista l)
    {
        QTabWidget *t = w->PageControl1();
        for (int i = 0; i < t->count(); ++i)
            if (t->widget(i)->isAncestorOf(w->Siatka(l)))
                t->setCurrentIndex(i);
        w->show();
        QApplication::processEvents();
    }
    // The cell of the list's button column in model row `wiersz`, in the viewport.
    QRect komorka(EkKomLista l, int wiersz)
    {
        velmo::ReportGridView *s = w->Siatka(l);
        const int widok = s->viewRowOfModelRow(wiersz);
        return s->table()->visualRect(
                s->table()->model()->index(widok, TKomorkiRaportuRolnictwa::KolumnaPrzycisku(l)));
    }
    QImage obraz(EkKomLista l, const QRect &r)
    {
        return w->Siatka(l)->table()->viewport()->grab(r).toImage();
    }
};

void ekKomorkiKlik(QWidget *cel, const QPoint &p)
{
    QTest::mouseClick(cel, Qt::LeftButton, Qt::NoModifier, p);
    QApplication::processEvents();
}

// Drags the handle of a splitter by `o` pixels along it.
void ekKomorkiPrzeciagnij(QSplitter *s, int uchwyt, int o)
{
    QWidget *h = s->handle(uchwyt);
    const QPoint a = h->rect().center();
    const QPoint b = s->orientation() == Qt::Horizontal ? a + QPoint(o, 0) : a + QPoint(0, o);
    QMouseEvent nacisk(QEvent::MouseButtonPress, a, h->mapToGlobal(a), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h, &nacisk);
    QMouseEvent ruch(QEvent::MouseMove, b, h->mapToGlobal(b), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(h, &ruch);
    QMouseEvent puszczenie(QEvent::MouseButtonRelease, b, h->mapToGlobal(b), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(h, &puszczenie);
    QApplication::processEvents();
}

} // namespace

// Which lists have the cells, and where the button shows: only on a top-level row whose text is
// exactly one blank.
TEST(EksploatacjaKomorki, ButtonOnlyOnTopLevelRowsWithOneBlank)
{
    EkKomorkiFixture f;
    EXPECT_EQ(TKomorkiRaportuRolnictwa::KolumnaPrzycisku(EkKomL::PodsOgWe), 0);
    EXPECT_EQ(f.w->Model(EkKomL::DzienneLista)->columns()[6].caption,
              QStringLiteral("Jazda dobowa"));
    EXPECT_EQ(f.w->Model(EkKomL::ObszaryLista)->columns()[7].caption, QStringLiteral("Adres"));
    for (EkKomLista l : {EkKomL::PodsOg, EkKomL::SzczegPods, EkKomL::OkrZ, EkKomL::DlaKierowcy})
        EXPECT_EQ(TKomorkiRaportuRolnictwa::KolumnaPrzycisku(l), -1) << l;

    const QString jedna = QStringLiteral(" ");
    struct Przypadek
    {
        EkKomLista lista;
        std::vector<std::pair<int, QString>> wiersze;
        std::vector<QString> pierwsze;
        std::vector<bool> przycisk;
    };
    const std::vector<Przypadek> przypadki{
            // the input lines: a line, an implement row under it (number -2), then a named line
            {EkKomL::PodsOgWe,
             {{1, jedna}, {-2, jedna}, {2, QStringLiteral("Pług")}},
             {},
             {true, false, false}},
            {EkKomL::DzienneLista,
             {{0, jedna}, {1, QString()}, {2, QStringLiteral("  ")}, {3, QStringLiteral("2.5 h")}},
             {},
             {true, false, false, false}},
            {EkKomL::Okresowe, {{0, QStringLiteral("1h")}, {1, jedna}}, {}, {false, true}},
            {EkKomL::Sumy, {{0, jedna}}, {}, {true}},
            {EkKomL::Komunikator, {{0, QStringLiteral(" x")}, {1, jedna}}, {}, {false, true}},
            // "Obszary" flat: a field, its stay (numbered), a stay figure (indented), the summary
            {EkKomL::ObszaryLista,
             {{0, jedna}, {0, jedna}, {0, jedna}, {0, jedna}},
             {QStringLiteral("Pole A"), QString(), QStringLiteral("    Dystans"),
              QStringLiteral("Motogodziny: 1.00")},
             {true, false, false, true}},
    };
    for (const Przypadek &p : przypadki) {
        f.wiersze(p.lista, p.wiersze, p.pierwsze);
        if (p.lista == EkKomL::ObszaryLista) {
            // the stay carries its number in "Nr"
            std::vector<TRekWierszaListy> r = f.w->Model(p.lista)->rows();
            r[1].Teksty[1] = QStringLiteral("1");
            r[2].Teksty[1].clear();
            r[0].Teksty[1].clear();
            r[3].Teksty[1].clear();
            f.w->Model(p.lista)->setRows(std::move(r));
        }
        for (std::size_t i = 0; i < p.przycisk.size(); ++i)
            EXPECT_EQ(f.k().PokazujePrzycisk(p.lista, int(i)), p.przycisk[i])
                    << "list " << p.lista << " row " << i;
        EXPECT_FALSE(f.k().PokazujePrzycisk(p.lista, int(p.przycisk.size()))) << "past the end";
    }
}

// The button is drawn over the blank cell, the label cells keep the list's own drawing; a click
// on the button opens the popup with the row's shown texts, Escape closes it; a click beside the
// button, or on a cell without it, opens nothing.
TEST(EksploatacjaKomorki, ButtonDrawsAndOpensThePopupWithTheRow)
{
    EkKomorkiFixture f;
    f.wiersze(EkKomL::DzienneLista, {{0, QStringLiteral(" ")}, {1, QString()}},
              {QStringLiteral("Pn \\ 2026-12-21"), QStringLiteral("Wt \\ 2026-12-22")});
    f.pokaz(EkKomL::DzienneLista);
    QTableView *t = f.w->Siatka(EkKomL::DzienneLista)->table();
    t->horizontalHeader()->resizeSection(6, 90);
    QApplication::processEvents();

    const QRect z = f.komorka(EkKomL::DzienneLista, 0), bez = f.komorka(EkKomL::DzienneLista, 1);
    const QRect p = TDelegatPrzyciskuKomorki::ProstokatPrzycisku(z);
    EXPECT_EQ(p.right(), z.right());
    EXPECT_EQ(p.width(), 22);
    // the same place of the two cells differs: the button on the first, white on the second
    const QRect wz = p.translated(-z.topLeft());
    const QImage a = f.obraz(EkKomL::DzienneLista, z), b = f.obraz(EkKomL::DzienneLista, bez);
    int rozne = 0;
    for (int y = wz.top(); y <= wz.bottom(); ++y)
        for (int x = wz.left(); x <= wz.right(); ++x)
            rozne += a.pixel(x, y) != b.pixel(x, y);
    EXPECT_GT(rozne, wz.width() * wz.height() / 4) << "the button is drawn";
    // left of the button both cells are the list's drawing of a blank text
    EXPECT_EQ(a.pixel(3, a.height() / 2), b.pixel(3, b.height() / 2));

    TOknoPopupKomorki *popup = f.k().Popup();
    ASSERT_NE(popup, nullptr);
    ekKomorkiKlik(t->viewport(), QPoint(z.left() + 4, z.center().y()));
    EXPECT_FALSE(popup->isVisible()) << "beside the button";
    ekKomorkiKlik(t->viewport(), bez.center());
    ekKomorkiKlik(t->viewport(), QPoint(bez.right() - 8, bez.center().y()));
    EXPECT_FALSE(popup->isVisible()) << "a cell without the button";

    ekKomorkiKlik(t->viewport(), p.center());
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->Tytul(), QStringLiteral("Pn \\ 2026-12-21"));
    const std::vector<std::pair<QString, QString>> linie = popup->Linie();
    EXPECT_EQ(linie, f.k().LiniePopupu(EkKomL::DzienneLista, 0));
    ASSERT_FALSE(linie.empty());
    // the shown columns after the first in their order with their texts; the blank cell itself
    // is left out
    EXPECT_EQ(linie.front(), std::make_pair(f.w->Model(EkKomL::DzienneLista)->columns()[1].caption,
                                            QStringLiteral("c1")));
    EXPECT_EQ(linie.size(),
              std::size_t(f.w->Siatka(EkKomL::DzienneLista)->visibleColumnIds().size() - 2))
            << "every shown column but the title and the blank cell";
    for (const auto &[podpis, tekst] : linie) {
        EXPECT_NE(podpis, QStringLiteral("Dzień")) << "the title";
        EXPECT_NE(podpis, QStringLiteral("Jazda dobowa"));
    }
    // under the cell, on the screen
    EXPECT_GT(popup->geometry().top(), t->viewport()->mapToGlobal(z.topLeft()).y());
    EXPECT_TRUE(popup->screen()->availableGeometry().contains(popup->frameGeometry()));

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(popup, &esc);
    QApplication::processEvents();
    EXPECT_FALSE(popup->isVisible());

    // a hidden column is not offered; a row without the button opens nothing from code
    f.w->Siatka(EkKomL::DzienneLista)->setColumnHidden(1, true);
    for (const auto &[podpis, tekst] : f.k().LiniePopupu(EkKomL::DzienneLista, 0))
        EXPECT_NE(podpis, f.w->Model(EkKomL::DzienneLista)->columns()[1].caption);
    EXPECT_FALSE(f.k().OtworzPopup(EkKomL::DzienneLista, 1, QPoint(10, 10)));
    EXPECT_FALSE(popup->isVisible());
}

// A row with an empty first text takes the page's name as the popup's title.
TEST(EksploatacjaKomorki, PopupTitleFallsBackToThePage)
{
    EkKomorkiFixture f;
    f.wiersze(EkKomL::Sumy, {{0, QStringLiteral(" ")}}, {QString()});
    ASSERT_TRUE(f.k().OtworzPopup(EkKomL::Sumy, 0, QPoint(20, 20)));
    EXPECT_EQ(f.k().Popup()->Tytul(), QStringLiteral("Sumy"));
    f.k().Popup()->close();
}

// Moving either splitter of "Podsumowanie" gives the focus to the input lines; neither can be
// dragged so far that it closes a list; the details stay next to the panel beside them.
TEST(EksploatacjaKomorki, SplittersFocusTheInputLinesAndCloseNoList)
{
    EkKomorkiFixture f;
    f.pokaz(EkKomL::PodsOg);
    QSplitter *poziomy = f.k().PodzialPoziomy();
    QSplitter *pionowy = f.k().PodzialPionowy();
    ASSERT_NE(poziomy, nullptr);
    ASSERT_NE(pionowy, nullptr);
    EXPECT_NE(poziomy, pionowy);
    EXPECT_TRUE(pionowy->isAncestorOf(f.w->Siatka(EkKomL::SzczegPods)));
    EXPECT_TRUE(pionowy->isAncestorOf(f.w->Siatka(EkKomL::PodsOgWe)));
    QTableView *wejscia = f.w->Siatka(EkKomL::PodsOgWe)->table();

    struct Ruch
    {
        QSplitter *podzial;
        int uchwyt, o;
    };
    for (const Ruch &r : {Ruch{poziomy, 1, 40}, Ruch{poziomy, 2, -60}, Ruch{pionowy, 1, 50},
                          Ruch{poziomy, 1, -5000}, Ruch{pionowy, 1, 5000}}) {
        f.w->Siatka(EkKomL::PodsOg)->table()->setFocus();
        ASSERT_NE(f.w->focusWidget(), wejscia);
        const QList<int> przed = r.podzial->sizes();
        ekKomorkiPrzeciagnij(r.podzial, r.uchwyt, r.o);
        EXPECT_NE(r.podzial->sizes(), przed) << "moved by " << r.o;
        EXPECT_EQ(f.w->focusWidget(), wejscia) << "moved by " << r.o;
        for (QSplitter *s : {poziomy, pionowy})
            for (int rozmiar : s->sizes())
                EXPECT_GT(rozmiar, 0) << "no list closed, moved by " << r.o;
        // the details column ends where the page's splitter ends
        QWidget *kolumna = poziomy->widget(poziomy->count() - 1);
        EXPECT_TRUE(kolumna->isAncestorOf(f.w->Siatka(EkKomL::SzczegPods)));
        EXPECT_EQ(kolumna->geometry().right(), poziomy->contentsRect().right());
    }
}
