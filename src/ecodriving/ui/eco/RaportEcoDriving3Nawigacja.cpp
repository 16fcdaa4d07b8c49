// The summary panel of the "Podsumowanie" page and the moves between the three pages: each page
// shows the row the user was looking at on the page he left; clicks on the list, the score chart,
// the best and worst three and the ranking grid choose the row. Nothing happens while a run works
// in its results.

#include "ecodriving/ui/eco/RaportEcoDriving3.h"

#include "ecodriving/eco/PanelPodsumowaniaEco.h"
#include "ecodriving/eco/PodsumowanieEco.h"
#include "ecodriving/eco/ZrodloRankinguEco.h"
#include "ecodriving/ui/eco/WykresEco.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

namespace {

// A click (the left button released) on a picture of the page.
class FiltrKliknieciaNawigacji : public QObject
{
public:
    // The parent is the watched picture itself, so Qt deletes the filter together with it.
    FiltrKliknieciaNawigacji(QObject *parent, std::function<void()> klik)
        : QObject(parent)
        , m_klik(std::move(klik))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            m_klik();
        // The base class returns false, so the picture still receives the event after the callback
        // has run.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_klik;
};

// The values are tab indexes of pg1. They are compared with the index from currentChanged and with
// PoprzedniaStrona, so they must follow the order of the tabs.
enum StronaEcoNawigacji { kStronaPodsumowania = 0, kStronaSzczegolow = 1, kStronaRankingu = 2 };

} // namespace

void TOEV_RaportEcoDriving3::polaczNawigacje()
{
    // The signal comes for any change of selection, by mouse, by keyboard or from the search
    // boxes, so all of them show the row.
    connect(lbPojPods, &QTreeWidget::itemSelectionChanged, this, [this] { lbPojPodsClick(); });
    chPods->NaKlikniecieSlupka = [this](int indeks, TRekWybPojazd *) {
        chPodsClickSeries(indeks);
    };
    ImPodsWykr->setCursor(Qt::PointingHandCursor);
    ImPodsWykr->installEventFilter(
            new FiltrKliknieciaNawigacji(ImPodsWykr, [this] { ImPodsWykrClick(); }));
    NaKliknieciuNazwy = [this](TRekWybPojazd *r) {
        PokazPojazd(r);
    };
    connect(pg1, &QTabWidget::currentChanged, this, [this](int strona) { pg1Change(strona); });
    QTableView *t = eRanking->table();
    // The selection model belongs to the table's present model, because Qt makes a new one in
    // setModel. The grid therefore needs its model before this call.
    connect(t->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { tvRankingFocusedRecordChanged(); });
    connect(t, &QTableView::doubleClicked, this, [this] { tvRankingCellDblClick(); });
}

void TOEV_RaportEcoDriving3::PokazNaPodsumowaniu(TRekWybPojazd *wiersz)
{
    if (m_dane.Zajety || !wiersz)
        return;
    {
        // the panel selects its row's line itself: no second showing through the list's signal
        const QSignalBlocker blokada(lbPojPods);
        // Lines are matched by name, and the first one that fits is taken.
        for (int i = 0; i < lbPojPods->topLevelItemCount(); ++i)
            if (QTreeWidgetItem *it = lbPojPods->topLevelItem(i); it->text(0) == wiersz->Nazwa) {
                lbPojPods->setCurrentItem(it);
                lbPojPods->scrollToItem(it);
                break;
            }
    }
    // On false the picture and the chart stay as they were. Otherwise both are taken anew from
    // m_dane, where the panel's data is kept.
    if (!PanelPodsumowaniaEco::PokazNaPodsumowaniu(m_dane, wiersz))
        return;
    ImPodsPoj->setPixmap(QPixmap::fromImage(m_dane.ImPodsPoj));
    chPods->Pokaz(m_dane.chPods);
}

int TOEV_RaportEcoDriving3::wierszRankingu(int wierszWidoku) const
{
    // the grid may be sorted: the record is the data source's row behind the view's row
    QTableView *t = eRanking->table();
    // A row of -1, as when the table has no current cell, gives an invalid index and so the result
    // -1.
    const QModelIndex i = t->model()->index(wierszWidoku, 0);
    const QModelIndex z = eRanking->proxy()->mapToSource(i);
    return z.isValid() ? z.row() : -1;
}

// The way back from wierszRankingu: the row's pointer is found in the data source, and its place
// there is turned into the row of the sorted view.
void TOEV_RaportEcoDriving3::ZaznaczWRankingu(TRekWybPojazd *wiersz)
{
    if (m_dane.Zajety || !wiersz)
        return;
    const std::vector<TRekWybPojazd *> &wiersze = ZrodloRankingu->Wiersze();
    const auto it = std::find(wiersze.begin(), wiersze.end(), wiersz);
    if (it == wiersze.end())
        return;
    const QModelIndex z = ZrodloRankingu->index(int(it - wiersze.begin()), 0);
    const QModelIndex i = eRanking->proxy()->mapFromSource(z);
    // The row is in the source but the view does not show it. That is told by a beep, while a row
    // missing from the source ends the call silently above.
    if (!i.isValid()) {
        QApplication::beep();
        return;
    }
    QTableView *t = eRanking->table();
    // A change of the current row comes back through tvRankingFocusedRecordChanged, which stores
    // the row in PojazdRankingu.
    t->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect
                                                    | QItemSelectionModel::Rows);
    t->scrollTo(i);
}

void TOEV_RaportEcoDriving3::lbPojPodsClick()
{
    // Clearing the selection sends the same signal, so an empty selection has to be expected here.
    if (m_dane.Zajety || lbPojPods->selectedItems().isEmpty())
        return;
    // the line's first column is its text before the first ";": the row's name
    const QString nazwa = lbPojPods->selectedItems().constFirst()->text(0);
    PokazNaPodsumowaniu(PanelPodsumowaniaEco::WierszONazwie(m_dane.Wiersze, nazwa));
}

void TOEV_RaportEcoDriving3::chPodsClickSeries(int indeks)
{
    // The bar's index is used directly as the position in ListaRankingu, so the chart's bars must
    // follow the order of that list.
    if (indeks < 0 || indeks >= int(m_dane.ListaRankingu.size()))
        return;
    PokazNaPodsumowaniu(m_dane.ListaRankingu[std::size_t(indeks)]);
}

void TOEV_RaportEcoDriving3::pokazCzolowke(const QStringList &nazwy, int y)
{
    if (m_dane.Zajety)
        return;
    // The page is changed before the row is shown. The change runs pg1Change at once, which may
    // show the row remembered from the page left; the clicked row must come after it to stay on
    // show.
    pg1->setCurrentIndex(kStronaSzczegolow);
    TRekWybPojazd *r = PodsumowanieEco::WierszNazwy(m_dane, nazwy, y);
    if (!r)
        return; // below the names drawn: only the page changes
    if (NaKliknieciuNazwy)
        NaKliknieciuNazwy(r);
    // Timer1Timer counts this down and repaints the pictures on its second tick.
    LicznikOdswiezania = 2;
}

void TOEV_RaportEcoDriving3::ImPods1MouseUp(int y)
{
    pokazCzolowke(m_dane.Najlepsi, y);
}

void TOEV_RaportEcoDriving3::ImPods2MouseUp(int y)
{
    pokazCzolowke(m_dane.Najgorsi, y);
}

void TOEV_RaportEcoDriving3::ImPodsWykrClick()
{
    // No row is chosen here. pg1Change carries over the one remembered by the summary.
    if (!m_dane.Zajety)
        pg1->setCurrentIndex(kStronaSzczegolow);
}

void TOEV_RaportEcoDriving3::ImPods2Click()
{
    if (!m_dane.Zajety)
        pg1->setCurrentIndex(kStronaSzczegolow);
}

void TOEV_RaportEcoDriving3::pg1Change(int strona)
{
    // the page left is not remembered either: the next change reads the page before the run
    if (m_dane.Zajety)
        return;
    const int poprzednia = m_dane.PoprzedniaStrona;
    // Picks the row remembered by the page just left. Coming from the ranking (2) to the details
    // (1), the first pair does not match, the second does, and PojazdRankingu is returned. Null
    // means there is nothing to carry over, and the new page keeps its own row.
    auto zStrony = [poprzednia](int strona1, TRekWybPojazd *w1, int strona2,
                                TRekWybPojazd *w2) -> TRekWybPojazd * {
        return poprzednia == strona1 ? w1 : poprzednia == strona2 ? w2 : nullptr;
    };
    switch (strona) {
    case kStronaSzczegolow:
        if (TRekWybPojazd *r = zStrony(kStronaPodsumowania, m_dane.PojazdPodsumowania,
                                       kStronaRankingu, m_dane.PojazdRankingu))
            PokazPojazd(r);
        sb1->setFocus();
        // PokazBloki makes this label when the fuel panel first exists, so it may still be null.
        if (QLabel *paliwo = KontrolkiBlokow.ObrazPaliwa; paliwo && m_dane.PanelPaliwa.Utworzony) {
            paliwo->setPixmap(QPixmap::fromImage(m_dane.PanelPaliwa.Obraz));
            paliwo->update();
        }
        LicznikOdswiezania = 2;
        break;
    case kStronaPodsumowania:
        if (TRekWybPojazd *r = zStrony(kStronaSzczegolow, m_dane.PokazanyPojazd, kStronaRankingu,
                                       m_dane.PojazdRankingu))
            PokazNaPodsumowaniu(r);
        LicznikOdswiezania = 2;
        break;
    case kStronaRankingu:
        if (TRekWybPojazd *r = zStrony(kStronaSzczegolow, m_dane.PokazanyPojazd,
                                       kStronaPodsumowania, m_dane.PojazdPodsumowania))
            ZaznaczWRankingu(r);
        break;
    default:
        break;
    }
    // Written even when no row was carried over, so that the next change knows which page it
    // leaves.
    m_dane.PoprzedniaStrona = strona;
}

void TOEV_RaportEcoDriving3::tvRankingFocusedRecordChanged()
{
    if (m_dane.Zajety)
        return;
    const int r = wierszRankingu(eRanking->table()->currentIndex().row());
    const std::vector<TRekWybPojazd *> &wiersze = ZrodloRankingu->Wiersze();
    // With no valid row the remembered one is kept, and pg1Change can still carry it to another
    // page.
    if (r >= 0 && r < int(wiersze.size()))
        m_dane.PojazdRankingu = wiersze[std::size_t(r)];
}

void TOEV_RaportEcoDriving3::tvRankingCellDblClick()
{
    if (m_dane.Zajety)
        return;
    const QModelIndexList wybrane = eRanking->table()->selectionModel()->selectedRows();
    if (wybrane.isEmpty())
        return;
    const int r = wierszRankingu(wybrane.constFirst().row());
    const std::vector<TRekWybPojazd *> &wiersze = ZrodloRankingu->Wiersze();
    if (r < 0 || r >= int(wiersze.size())) {
        QApplication::beep();
        return;
    }
    // The name is copied before the page changes and the row is looked up again afterwards. As in
    // pokazCzolowke, PokazPojazd comes after the change so that the row pg1Change shows does not
    // replace it.
    const QString nazwa = wiersze[std::size_t(r)]->Nazwa;
    pg1->setCurrentIndex(kStronaSzczegolow);
    PokazPojazd(PanelPodsumowaniaEco::WierszONazwie(m_dane.Wiersze, nazwa));
    LicznikOdswiezania = 2;
}
