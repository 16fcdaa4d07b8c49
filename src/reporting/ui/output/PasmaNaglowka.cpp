/*
 * Paints captioned bands above a grid's columns and hides or shows a band's columns from a context
 * menu. No geometry is stored: ProstokatPasma works out a band's rectangle from the table's header
 * on each call, and painting, PasmoUkryte and the menu's check marks all rest on it. Changes of
 * the header, the scroll bar or the grid's columns therefore need only a repaint. The band index
 * passed to the methods must be within m_pasma, since it is not checked.
 */
#include "reporting/ui/output/PasmaNaglowka.h"

#include "reporting/ui/output/ReportGridView.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <climits>

TPasmaNaglowka::TPasmaNaglowka(velmo::ReportGridView *grid, std::vector<TPasmoNaglowka> pasma,
                               QWidget *parent)
    : QWidget(parent)
    , m_grid(grid)
    , m_pasma(std::move(pasma))
{
    setObjectName(QStringLiteral("PasmaKierowcow"));
    QHeaderView *h = grid->table()->horizontalHeader();
    const auto odswiez = [this] {
        update();
    };
    connect(h, &QHeaderView::sectionResized, this, odswiez);
    connect(h, &QHeaderView::sectionMoved, this, odswiez);
    connect(grid->table()->horizontalScrollBar(), &QScrollBar::valueChanged, this, odswiez);
    connect(grid, &velmo::ReportGridView::columnsChanged, this, odswiez);
}

QSize TPasmaNaglowka::sizeHint() const
{
    return {200, fontMetrics().height() + 8};
}

QRect TPasmaNaglowka::ProstokatPasma(int i) const
{
    const TPasmoNaglowka &p = m_pasma[std::size_t(i)];
    QHeaderView *h = m_grid->table()->horizontalHeader();
    const auto *model = m_grid->model();
    // The range starts inverted, so the first shown column sets both ends. Columns at x 40 (60
    // wide) and x 100 (50 wide) give 40 to 150, a band 110 wide. If a column of another band was
    // moved between them, it is covered as well.
    int lewo = INT_MAX, prawo = INT_MIN;
    for (int id = p.Pierwsza; id <= p.Ostatnia; ++id) {
        const int c = model ? model->columnOf(id) : -1;
        if (c < 0 || h->isSectionHidden(c))
            continue;
        const int x = h->sectionViewportPosition(c);
        lewo = std::min(lewo, x);
        prawo = std::max(prawo, x + h->sectionSize(c));
    }
    // Still inverted: no column of the band is both in the model and shown.
    if (lewo > prawo)
        return {};
    // Section positions count from the header's viewport, so the row header's width and the
    // table's frame are added. The result fits when this widget's left edge lines up with the
    // table's.
    const int przesuniecie = m_grid->table()->verticalHeader()->isVisible()
                                     ? m_grid->table()->verticalHeader()->width()
                                     : 0;
    return QRect(lewo + przesuniecie + m_grid->table()->frameWidth(), 0, prawo - lewo, height());
}

void TPasmaNaglowka::UkryjPasmo(int i, bool ukryj)
{
    const TPasmoNaglowka &p = m_pasma[std::size_t(i)];
    for (int id = p.Pierwsza; id <= p.Ostatnia; ++id)
        m_grid->setColumnHidden(id, ukryj);
    update();
}

bool TPasmaNaglowka::PasmoUkryte(int i) const
{
    return ProstokatPasma(i).isEmpty();
}

std::vector<velmo::GridBand> TPasmaNaglowka::PasmaArkusza() const
{
    std::vector<velmo::GridBand> w;
    w.reserve(m_pasma.size());
    for (const TPasmoNaglowka &p : m_pasma)
        w.push_back({p.Nazwa, p.Pierwsza, p.Ostatnia});
    return w;
}

void TPasmaNaglowka::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), palette().window());
    for (int i = 0; i < int(m_pasma.size()); ++i) {
        const QRect r = ProstokatPasma(i);
        if (r.isEmpty())
            continue;
        // drawRect with a thin pen reaches one pixel past the given width and height, hence the
        // -1.
        g.fillRect(r.adjusted(0, 0, -1, -1), palette().button());
        g.setPen(palette().mid().color());
        g.drawRect(r.adjusted(0, 0, -1, -1));
        g.setPen(palette().buttonText().color());
        QFont f = font();
        f.setBold(true);
        g.setFont(f);
        g.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignCenter,
                   fontMetrics().elidedText(m_pasma[std::size_t(i)].Nazwa, Qt::ElideRight,
                                            r.width() - 8));
    }
}

void TPasmaNaglowka::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu menu(this);
    for (int i = 0; i < int(m_pasma.size()); ++i) {
        QAction *a = menu.addAction(m_pasma[std::size_t(i)].Nazwa);
        a->setCheckable(true);
        // The check mark is set before the signal is connected, so opening the menu hides or shows
        // nothing. A band with only some columns hidden counts as shown, and unchecking it hides
        // the rest.
        a->setChecked(!PasmoUkryte(i));
        connect(a, &QAction::toggled, this, [this, i](bool on) { UkryjPasmo(i, !on); });
    }
    menu.exec(e->globalPos());
}
