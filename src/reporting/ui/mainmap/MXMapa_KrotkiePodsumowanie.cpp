/*
 * Builds a tool window whose grid shows eleven rows of caption and value, and places it at the
 * cursor. The cell function and the painter of the caption column both read m_wiersze, so that
 * member is the one source of what is drawn. Wypelnij replaces it and refreshes the grid; Pokaz
 * shows and places the window without touching the rows, so the window is filled first.
 */
#include "reporting/ui/mainmap/MXMapa_KrotkiePodsumowanie.h"

#include "core/PomoceVL.h"
#include "core/TColor.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QHeaderView>

#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

TOMXMapa_KrotkiePodsumowanie *OMXMapa_KrotkiePodsumowanie = nullptr;

TOMXMapa_KrotkiePodsumowanie::TOMXMapa_KrotkiePodsumowanie(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("OMXMapa_KrotkiePodsumowanie"));
    setWindowTitle(QStringLiteral("Krótkie podsumowanie zaznaczenia"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    Ekran = new velmo::ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    ModelEkranu = new velmo::grid::TModelFunkcjiKomorek(Ekran);
    Ekran->setModel(ModelEkranu);
    Ekran->setFooterEnabled(false);
    Ekran->table()->horizontalHeader()->hide();
    Ekran->table()->verticalHeader()->setDefaultSectionSize(19);
    Ekran->table()->horizontalHeader()->setStretchLastSection(true);
    Ekran->table()->setSelectionMode(QAbstractItemView::NoSelection);
    // column 0: the captions on the row group's gradient, text 1 right and 2 down
    Ekran->setCellPainter(
            0, [this](QPainter *g, const QStyleOptionViewItem &o, const QModelIndex &i) {
                const auto [gora, dol] = MXGlowneMapaDialogi::GradientWierszaPodsumowania(i.row());
                g->save();
                PomoceVL::RysujGradient(*g, o.rect, gora, dol, PomoceVL::GradientOdGory);
                g->setPen(Qt::black);
                g->setFont(o.font);
                // The row is held to 0..10 before it indexes the eleven entries, so a row of 12
                // would draw the caption of entry 10 instead of reading past the end.
                g->drawText(o.rect.adjusted(1, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                            m_wiersze[std::size_t(std::clamp(i.row(), 0, 10))].first);
                g->restore();
            });
    lay->addWidget(Ekran);
    // the grid's rows are the summary's, always eleven
    // (function row r + 1 is summary row r; the function's row 0 is the hidden heading)
    ModelEkranu->Ustaw(2, 11, [this](int k, int w, TKomorkaDruku &c) {
        if (w < 1 || w > 11)
            return;
        // Row 1 reads m_wiersze[0] and row 11 reads m_wiersze[10].
        const auto &r = m_wiersze[std::size_t(w - 1)];
        c.Tlo = velmo::kolorRGB(255, 251, 240);
        c.Tekst = k == 0 ? r.first : r.second;
    });
    Ekran->table()->setColumnWidth(0, 150);
    resize(330, 11 * 19 + 14);
}

TOMXMapa_KrotkiePodsumowanie::~TOMXMapa_KrotkiePodsumowanie()
{
    // m_wiersze is destroyed before the QWidget base deletes the child grid, so the model is taken
    // off first and the grid has nothing left that reads the rows.
    Ekran->setModel(nullptr);
    if (OMXMapa_KrotkiePodsumowanie == this)
        OMXMapa_KrotkiePodsumowanie = nullptr;
}

void TOMXMapa_KrotkiePodsumowanie::Wypelnij(const MXGlowneMapaDialogi::TWierszePodsumowania &w)
{
    m_wiersze = w;
    // The grid keeps its eleven rows, so refreshing the cells is enough; it has to follow the
    // assignment, or the old texts would be read again.
    ModelEkranu->Odswiez();
}

void TOMXMapa_KrotkiePodsumowanie::Pokaz(QPoint kursor, const QRect &ekran)
{
    // shown first: the frame's size is known only once the window has one
    show();
    move(MXGlowneMapaDialogi::PolozeniePodsumowania(kursor, frameGeometry().size(), ekran));
    raise();
}
