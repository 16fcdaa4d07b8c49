/*
 * Shows the list of files in a grid and saves the chosen ones. The rows belong to Logika, Zrodlo
 * presents them to the view, and this window only fills, lays out and passes on the selection. The
 * first show runs FormShow, which reads the saved files and calls Wypelnij; a window filled
 * earlier skips this. Whenever Logika changes its rows, Zrodlo has to be told, or the view keeps
 * showing the old state. The view sorts and filters through a proxy, so its row numbers must be
 * mapped back before Logika can use them.
 */
#include "tacho/ui/DDD_ManagerPlikow2.h"

#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

TODDD_MenedzerPlikow2::TODDD_MenedzerPlikow2(char tryb, QWidget *parent)
    : QDialog(parent)
{
    Logika.Tryb = tryb;
    setObjectName(QStringLiteral("TODDD_MenedzerPlikow2"));
    setWindowTitle(QStringLiteral("Pliki DDD"));
    setModal(true);
    resize(860, 400);
    QVBoxLayout *lay = velmo::dialogBody(this, 8, 6);

    Ekran = new velmo::ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Zrodlo = new TDXGridDataSource_Ekran(Logika.Lista, Ekran);
    Ekran->setModel(Zrodlo);
    Ekran->setFooterEnabled(false);
    tvDDD = Ekran->table();
    tvDDD->setObjectName(QStringLiteral("tvDDD"));
    tvDDD->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvDDD->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvDDD->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // incremental search is the view's own: typing in the grid moves to the next row whose cell
    // in the current column starts with what was typed
    Ekran->applyLayout();
    Ekran->setFilterRowVisible(true);
    lay->addWidget(Ekran, 1);

    // A child of the viewport, so it lies over the rows and zablokuj can place it in viewport
    // coordinates.
    lCzekaj = new QLabel(QStringLiteral("Proszę czekać..."), tvDDD->viewport());
    lCzekaj->setObjectName(QStringLiteral("lCzekaj"));
    lCzekaj->setAlignment(Qt::AlignCenter);
    lCzekaj->setStyleSheet(QStringLiteral(
            "QLabel { background: rgb(255,251,245); border: 1px solid rgb(160,170,190);"
            " padding: 10px 24px; }"));
    lCzekaj->hide();

    QMenu *menu = Ekran->contextMenu();
    Zapisz1 = new QAction(QStringLiteral("Zapisz"), this);
    Zapisz1->setObjectName(QStringLiteral("Zapisz1"));
    // Zapisz goes above the entries the grid's menu already has. With an empty menu first is null,
    // and Qt then appends the action and the separator.
    QAction *first = menu->actions().isEmpty() ? nullptr : menu->actions().first();
    menu->insertAction(first, Zapisz1);
    menu->insertSeparator(first);
    connect(Zapisz1, &QAction::triggered, this, [this] { Zapisz1Click(); });
    connect(tvDDD, &QAbstractItemView::doubleClicked, this, [this] { Zapisz1Click(); });
    // Decided at each opening of the menu, as the selection changes in between.
    connect(menu, &QMenu::aboutToShow, this,
            [this] { Zapisz1->setEnabled(tvDDD->selectionModel()->hasSelection()); });

    tvDDD->viewport()->installEventFilter(this);
    Robocze::UstawGradientyFormy(this);
}

TODDD_MenedzerPlikow2::~TODDD_MenedzerPlikow2()
{
    // The grid is a child widget and is destroyed only by the base class, after the member Logika
    // has gone. Taking the model away first keeps the view from asking for rows of a list that no
    // longer exists.
    Ekran->setModel(nullptr);
}

int TODDD_MenedzerPlikow2::Pokaz(char tryb, QWidget *parent)
{
    TODDD_MenedzerPlikow2 okno(tryb, parent);
    return okno.exec();
}

void TODDD_MenedzerPlikow2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // a window filled before it is shown (the shots) keeps its rows
    if (!m_wypelniony)
        FormShow();
}

void TODDD_MenedzerPlikow2::FormShow()
{
    Logika.CzytajZapisane();
    Robocze::KursorCzekaj();
    Wypelnij();
    Robocze::KursorDomyslny();
}

void TODDD_MenedzerPlikow2::zablokuj(bool blokada)
{
    if (blokada) {
        // The label must have its final size before it is centred. In a viewport of 800 by 300, a
        // label of 200 by 40 goes to x 300 and y 86: the middle across, a third of the free height
        // down.
        lCzekaj->adjustSize();
        const QSize v = tvDDD->viewport()->size();
        lCzekaj->move((v.width() - lCzekaj->width()) / 2, (v.height() - lCzekaj->height()) / 3);
        lCzekaj->show();
        lCzekaj->raise();
    } else {
        lCzekaj->hide();
    }
    tvDDD->setEnabled(!blokada);
}

void TODDD_MenedzerPlikow2::Wypelnij()
{
    // From here on a show keeps the rows, also when the window is hidden and shown again.
    m_wypelniony = true;
    zablokuj(true);
    Logika.Wypelnij();
    // Has to come before DopasujKolumny, so that the widths are measured on the new rows.
    Zrodlo->Odswiez();
    zablokuj(false);
    DopasujKolumny();
}

void TODDD_MenedzerPlikow2::DopasujKolumny()
{
    Ekran->fitColumns();
    dopasujPlik();
}

void TODDD_MenedzerPlikow2::dopasujPlik()
{
    // the columns fill the grid's width: the file name, the last and longest, takes the room the
    // others leave and is cut there rather than pushing the grid into a horizontal scroll
    QHeaderView *header = tvDDD->horizontalHeader();
    const int plik = Zrodlo->columnOf(TDXGridDataSource_Ekran::ColDDD_Plik);
    // Nothing to stretch when the source has no file column or that column is hidden.
    if (plik < 0 || header->isSectionHidden(plik))
        return;
    int inne = 0;
    for (int c = 0; c < header->count(); ++c)
        if (c != plik && !header->isSectionHidden(c))
            inne += header->sectionSize(c);
    // With a viewport of 850 and 500 taken by the other columns, the file column gets 350. If less
    // than 120 is left it stays at 120, and the grid then does scroll sideways.
    header->resizeSection(plik, std::max(120, tvDDD->viewport()->width() - inne));
}

bool TODDD_MenedzerPlikow2::eventFilter(QObject *watched, QEvent *event)
{
    // Only the file column is fitted again, so the widths of the others survive a resize. The
    // event still goes on to the viewport.
    if (watched == tvDDD->viewport() && event->type() == QEvent::Resize)
        dopasujPlik();
    return QDialog::eventFilter(watched, event);
}

std::vector<int> TODDD_MenedzerPlikow2::ZaznaczoneWiersze() const
{
    std::vector<int> wiersze;
    QItemSelectionModel *sel = tvDDD->selectionModel();
    if (!sel)
        return wiersze;
    // the selection's ranges in the order they were made, each from its top row down
    for (const QItemSelectionRange &r : sel->selection()) {
        for (int w = r.top(); w <= r.bottom(); ++w) {
            // Sorting and the filter row make view rows differ from list rows: view row 0 may be
            // list row 7. A row covered by two ranges is taken once, at its first place.
            const QModelIndex z = Ekran->proxy()->mapToSource(Ekran->proxy()->index(w, 0));
            if (z.isValid() && std::find(wiersze.begin(), wiersze.end(), z.row()) == wiersze.end())
                wiersze.push_back(z.row());
        }
    }
    return wiersze;
}

void TODDD_MenedzerPlikow2::Zapisz1Click()
{
    const std::vector<int> wiersze = ZaznaczoneWiersze();
    if (wiersze.empty())
        return;
    // A negative result leaves the grid alone. Otherwise all rows are announced as changed, since
    // saving may alter the mark of several; the count check keeps the last index from being -1.
    if (Logika.Zapisz(wiersze) >= 0 && Logika.Lista.Ilosc() > 0)
        Zrodlo->notifyRowsChanged(0, Logika.Lista.Ilosc() - 1);
}
