#pragma once

#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QList>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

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

// The parts of a synchronisation list window, as ZbudujOkno makes them.
struct TCzesciOkna
{
    ReportGridView *Ekran = nullptr;
    grid::TModelFunkcjiKomorek *Model = nullptr;
    QPushButton *Niezsynchronizowane = nullptr; // "Zaznacz niezsynchronizowane"
    QPushButton *Wszystkie = nullptr;           // "Zaznacz wszystkie"
    QPushButton *Zadne = nullptr;               // "Odznacz wszystkie"
    QPushButton *Eksportuj = nullptr;           // "Eksportuj wybrane na serwer ->"
    QPushButton *Usun = nullptr;                // "Kasuj wybrane i usuń z serwera"
    QPushButton *Importuj = nullptr;            // "Importuj z serwera <-"
    QPushButton *Zamknij = nullptr;             // "Zamknij"

    QList<QPushButton *> Przyciski() const
    {
        return {Niezsynchronizowane, Wszystkie, Zadne, Eksportuj, Usun, Importuj, Zamknij};
    }
};

// The body of a synchronisation list window on `okno` over its logic: the marking buttons, the
// grid of the logic's columns (TLogika::LiczbaKolumn, kSzerokosci, KolDzien, Naglowek) with its
// header sort and mouse marking (the window's eventFilter passes the viewport's events to
// ZdarzenieMyszy), the server buttons held off while their work runs, and "Zamknij" accepting.
// `rozmiar`: the cells' font size in points (0: the grid's own).
template<class TLogika>
TCzesciOkna ZbudujOkno(QDialog *okno, TLogika &logika, int rozmiar = 0)
{
    TCzesciOkna c;
    auto *body = new QVBoxLayout(okno);
    body->setContentsMargins(6, 6, 6, 6);
    body->setSpacing(6);

    auto *marks = new QHBoxLayout();
    c.Niezsynchronizowane = new QPushButton(QStringLiteral("Zaznacz niezsynchronizowane"), okno);
    c.Wszystkie = new QPushButton(QStringLiteral("Zaznacz wszystkie"), okno);
    c.Zadne = new QPushButton(QStringLiteral("Odznacz wszystkie"), okno);
    for (QPushButton *b : {c.Niezsynchronizowane, c.Wszystkie, c.Zadne}) {
        b->setAutoDefault(false);
        marks->addWidget(b);
    }
    marks->addStretch(1);
    body->addLayout(marks);

    c.Ekran = new ReportGridView(okno);
    c.Ekran->setObjectName(QStringLiteral("Ekran"));
    c.Model = new grid::TModelFunkcjiKomorek(c.Ekran);
    c.Model->Ustaw(TLogika::LiczbaKolumn, 0,
                   [&logika, rozmiar](int kolumna, int wiersz, TKomorkaDruku &k) {
                       if (rozmiar > 0)
                           k.Rozmiar = rozmiar;
                       if (wiersz == 0) {
                           k.Tekst = TLogika::Naglowek(kolumna);
                           return;
                       }
                       k.Tekst = logika.Tekst(kolumna, wiersz - 1);
                       k.Tlo = logika.Tlo(wiersz - 1);
                       k.Kolor = kKolorCzarny;
                   });
    c.Ekran->setModel(c.Model);
    c.Ekran->setHeaderGradient(kolorRGB(242, 0, 71), kolorRGB(199, 0, 66));
    c.Ekran->setFooterEnabled(false);
    // the rows keep their own colours: the style's selection would hide whether the current
    // row is marked
    c.Ekran->setSelectionShade(100);
    QTableView *t = c.Ekran->table();
    // the header sorts through the logic's own rule, not the view's toggling
    t->setSortingEnabled(false);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setSectionsMovable(false);
    t->horizontalHeader()->setSectionsClickable(true);
    c.Ekran->applyLayout();
    t->verticalHeader()->setMinimumSectionSize(16);
    t->verticalHeader()->setDefaultSectionSize(18);
    for (int k = 0; k < TLogika::LiczbaKolumn; ++k)
        t->setColumnWidth(k, TLogika::kSzerokosci[k]);
    // the design widths were measured in a narrower font: a day must show whole
    QFont f = t->font();
    if (rozmiar > 0)
        f.setPointSize(rozmiar);
    const int dzien = QFontMetrics(f).horizontalAdvance(QStringLiteral("2026-12-31")) + 14;
    if (t->columnWidth(TLogika::KolDzien) < dzien)
        t->setColumnWidth(TLogika::KolDzien, dzien);
    c.Ekran->widenToHeadings();
    t->horizontalHeader()->setStretchLastSection(true);
    body->addWidget(c.Ekran, 1);
    QObject::connect(t->horizontalHeader(), &QHeaderView::sectionClicked, okno,
                     [&logika](int kolumna) { logika.KliknijNaglowek(kolumna); });
    t->viewport()->installEventFilter(okno);
    logika.wybierz = [t](int wiersz) {
        t->setCurrentIndex(t->model()->index(wiersz, 0));
    };

    c.Eksportuj = new QPushButton(QStringLiteral("Eksportuj wybrane na serwer ->"), okno);
    c.Usun = new QPushButton(QStringLiteral("Kasuj wybrane i usuń z serwera"), okno);
    c.Importuj = new QPushButton(QStringLiteral("Importuj z serwera <-"), okno);
    c.Zamknij = new QPushButton(QStringLiteral("Zamknij"), okno);
    auto *actions = new QHBoxLayout();
    for (QPushButton *b : {c.Eksportuj, c.Usun, c.Importuj}) {
        b->setAutoDefault(false);
        actions->addWidget(b);
    }
    actions->addStretch(1);
    c.Zamknij->setAutoDefault(false);
    actions->addWidget(c.Zamknij);
    body->addLayout(actions);

    const QList<QPushButton *> przyciski = c.Przyciski();
    QObject::connect(c.Niezsynchronizowane, &QPushButton::clicked, okno,
                     [&logika] { logika.ZaznaczNiezsynchronizowane(); });
    QObject::connect(c.Wszystkie, &QPushButton::clicked, okno,
                     [&logika] { logika.ZaznaczWszystkie(true); });
    QObject::connect(c.Zadne, &QPushButton::clicked, okno,
                     [&logika] { logika.ZaznaczWszystkie(false); });
    QObject::connect(c.Eksportuj, &QPushButton::clicked, okno, [&logika, przyciski] {
        NaSerwerze(przyciski, [&logika] { logika.Eksportuj(); });
    });
    QObject::connect(c.Usun, &QPushButton::clicked, okno,
                     [&logika, przyciski] { NaSerwerze(przyciski, [&logika] { logika.Usun(); }); });
    QObject::connect(c.Importuj, &QPushButton::clicked, okno, [&logika, przyciski] {
        NaSerwerze(przyciski, [&logika] { logika.Importuj(); });
    });
    QObject::connect(c.Zamknij, &QPushButton::clicked, okno, &QDialog::accept);

    logika.WierszeZmienione = [c, &logika] {
        PokazWiersze(c.Ekran, c.Model, logika);
    };
    return c;
}

} // namespace velmo::synchrolista
