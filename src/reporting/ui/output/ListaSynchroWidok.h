#pragma once

#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QEvent>
#include <QHeaderView>
#include <QList>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

#include <functional>

// The window side of a synchronisation list over its marking logic (a TListaSynchroZaznaczen
// with its sort column and direction): the repaint of the grid, the mouse marking on its
// viewport and the buttons held off while server work runs.
namespace velmo::synchrolista {

// The grid after the logic's rows changed: the row count, the cells and the sort indicator.
template<class TLogika>
void PokazWiersze(ReportGridView *ekran, grid::TModelFunkcjiKomorek *model, const TLogika &logika)
{
    model->UstawKolumneSortowania(logika.KolumnaSortowania());
    if (model->LiczbaWierszy() != logika.LiczbaWierszy())
        model->UstawLiczbeWierszy(logika.LiczbaWierszy());
    model->Odswiez();
    QHeaderView *h = ekran->table()->horizontalHeader();
    h->setSortIndicatorShown(true);
    h->setSortIndicator(logika.KolumnaSortowania(),
                        logika.Malejaco() ? Qt::DescendingOrder : Qt::AscendingOrder);
    h->viewport()->update();
}

// A mouse event on the grid's viewport `t`: a press starts the logic's drag, a move with a
// button down makes the row under the mouse current and lets the logic toggle it, a left double
// click toggles its row, a release ends the drag.
template<class TLogika>
void ZdarzenieMyszy(QTableView *t, QEvent *event, TLogika &logika)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *m = static_cast<QMouseEvent *>(event);
        const int wiersz = t->rowAt(int(m->position().y()));
        if (wiersz >= 0)
            logika.MyszWcisnieta(m->button() == Qt::RightButton, wiersz);
        break;
    }
    case QEvent::MouseMove: {
        const auto *m = static_cast<QMouseEvent *>(event);
        if (logika.Przeciaganie() && m->buttons() != Qt::NoButton) {
            const int wiersz = t->rowAt(int(m->position().y()));
            if (wiersz >= 0 && wiersz != t->currentIndex().row())
                t->setCurrentIndex(t->model()->index(wiersz, 0));
            logika.WyborWiersza(wiersz);
        }
        break;
    }
    case QEvent::MouseButtonDblClick: {
        // the press of the double click started no drag toggle, so the row toggles once
        const auto *m = static_cast<QMouseEvent *>(event);
        const int wiersz = t->rowAt(int(m->position().y()));
        if (wiersz >= 0 && m->button() == Qt::LeftButton)
            logika.DwuKlik(wiersz);
        break;
    }
    case QEvent::MouseButtonRelease:
        logika.MyszZwolniona();
        break;
    default:
        break;
    }
}

// While server work waits in the HTTP layer's event loop, no button starts anything (the logic
// refuses a second start as well).
inline void NaSerwerze(const QList<QPushButton *> &przyciski, const std::function<void()> &praca)
{
    for (QPushButton *b : przyciski)
        b->setEnabled(false);
    praca();
    for (QPushButton *b : przyciski)
        b->setEnabled(true);
}

} // namespace velmo::synchrolista
