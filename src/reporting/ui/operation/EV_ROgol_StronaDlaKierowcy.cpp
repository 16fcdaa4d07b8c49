/*
 * Shows the driver's statement lines in a grid whose size and column widths are worked out from
 * the lines. Pokaz sets up the model, installs a painter for each column and then sets the widths;
 * it has to run again after the lines change.
 */
#include "reporting/ui/operation/EV_ROgol_StronaDlaKierowcy.h"

#include "core/OglownyPomoce.h"
#include "core/TColor.h"
#include "reporting/operation/EV_ROgol_Kierowca.h"
#include "reporting/operation/EV_ROgol_Ramka.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

// Only a reference to the list is kept, so the caller's list has to outlive the page.
TStronaDlaKierowcy::TStronaDlaKierowcy(const QStringList &linie, QWidget *parent)
    : QWidget(parent)
    , m_linie(linie)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    m_siatka = new velmo::ReportGridView(this);
    m_siatka->setObjectName(QStringLiteral("ePrzebiegi"));
    m_siatka->setHeaderGradient(velmo::kolorRGB(242, 0, 71), velmo::kolorRGB(199, 0, 66));
    lay->addWidget(m_siatka);
    m_model = new velmo::grid::TModelFunkcjiKomorek(m_siatka);
    m_siatka->setModel(m_model);
    m_siatka->table()->verticalHeader()->setDefaultSectionSize(22);
}

void TStronaDlaKierowcy::Pokaz()
{
    // The widths are measured with a 10 point copy of the font; the grid's own font is left alone.
    QFont f = m_siatka->table()->font();
    f.setPointSize(10);
    const QFontMetrics fm(f);
    const std::vector<int> szerokosci = EV_ROgol_Ramka::SzerokosciDlaKierowcy(
            m_linie, [&fm](const QString &t) { return fm.horizontalAdvance(t); });
    const int kolumny = int(szerokosci.size());
    // The first line is the heading, so 5 lines give 4 rows; an empty list would give -1 and is
    // held at 0.
    const int wiersze = std::max<int>(0, int(m_linie.size()) - 1);
    m_model->Ustaw(kolumny, wiersze, [this](int kolumna, int wiersz, TKomorkaDruku &k) {
        EV_ROgol_Kierowca::KomorkaDlaKierowcy(kolumna, wiersz, m_linie, k);
    });
    for (int c = 0; c < kolumny; ++c) {
        // title lines centred on one line (bold by the program's title option), the others
        // 1 pixel from the left and 4 from the top
        m_siatka->setCellPainter(c, [this, c](QPainter *g, const QStyleOptionViewItem &o,
                                              const QModelIndex &i) {
            TKomorkaDruku k;
            const int wiersz = i.row() + 1;
            // The cell is computed anew at each paint, so colours and text follow the current
            // content of the lines.
            EV_ROgol_Kierowca::KomorkaDlaKierowcy(c, wiersz, m_linie, k);
            g->save();
            g->fillRect(o.rect, velmo::toQColor(k.Tlo));
            g->setPen(velmo::toQColor(k.Kolor));
            QFont font = o.font;
            if (EV_ROgol_Kierowca::LiniaTytulowa(m_linie, wiersz)) {
                glowny::PogrubCzcionkeSiatki(font);
                g->setFont(font);
                g->drawText(o.rect, Qt::AlignCenter | Qt::TextSingleLine, k.Tekst);
            } else {
                g->setFont(font);
                g->drawText(o.rect.adjusted(1, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, k.Tekst);
            }
            g->restore();
        });
    }
    QHeaderView *h = m_siatka->table()->horizontalHeader();
    // The widths come last, because the header has these sections only once the model has its
    // columns.
    for (int c = 0; c < kolumny; ++c)
        h->resizeSection(c, szerokosci[size_t(c)]);
}
