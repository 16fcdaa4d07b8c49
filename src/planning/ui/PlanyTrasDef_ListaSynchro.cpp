/*
 * Shows the route plans with their synchronisation state in a two-column grid and runs export and
 * the offered action on the selected ones. The logic object holds the state; the model, the header
 * and the row delegate each keep a reference to it and ask it for texts and colours while drawing.
 * Changes come back through the logic's Odrysuj hook, which refreshes the model and repaints the
 * header and the rows. Showing the window prepares the logic and clears the selection, and the
 * popup menu is set from the selection just before it opens.
 */
#include "planning/ui/PlanyTrasDef_ListaSynchro.h"

#include "core/PomoceVL.h"
#include "core/ui/DialogLayout.h"
#include "tables/BXML_PlanyTras.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace velmo;

// The plan rows of the list (one empty row without plans); the window draws every cell.
class TModelListySynchro : public QAbstractTableModel
{
public:
    TModelListySynchro(TPlanyTrasDef_ListaSynchroLogika &l, QObject *parent)
        : QAbstractTableModel(parent)
        , m_l(l)
    {}
    int rowCount(const QModelIndex &p = {}) const override
    {
        // The logic counts one row more than the grid has, so a count of 10 gives 9 rows here,
        // numbered from 0.
        return p.isValid() ? 0 : m_l.LiczbaWierszyEkranu() - 1;
    }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return m_l.Tekst(i.column(), i.row());
        // Gives the unselected colour; the delegate does not read this role but asks Tlo() itself,
        // with the selection state.
        if (role == Qt::BackgroundRole)
            return QColor(toQRgb(m_l.Tlo(i.row(), false)));
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return TPlanyTrasDef_ListaSynchroLogika::Naglowek(section);
        return {};
    }
    void odswiez()
    {
        // the row count follows the table only at showing; exports change texts and colours
        if (rowCount() != m_wiersze) {
            // A reset makes the view drop its selection, which is right when the rows themselves
            // changed. With an unchanged count the dataChanged signal below repaints the cells and
            // the selected rows stay selected.
            beginResetModel();
            m_wiersze = rowCount();
            endResetModel();
            return;
        }
        // Without rows the bottom index would have row -1, so nothing is announced.
        if (m_wiersze > 0)
            Q_EMIT dataChanged(index(0, 0), index(m_wiersze - 1, 1));
    }

private:
    TPlanyTrasDef_ListaSynchroLogika &m_l;
    // The row count at the last reset; -1 matches no real count, so the first refresh resets the
    // model.
    int m_wiersze = -1;
};

namespace {

// The header row: each caption in white on the red gradient, the sort column's in bold.
class NaglowekListySynchro : public QHeaderView
{
public:
    NaglowekListySynchro(TPlanyTrasDef_ListaSynchroLogika &l, QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent)
        , m_l(l)
    {
        // A plain click on a caption must not reach the view as a column selection. The header
        // still reports double clicks, and those do the sorting.
        setSectionsClickable(false);
        setHighlightSections(false);
    }

protected:
    void paintSection(QPainter *p, const QRect &rect, int section) const override
    {
        p->save();
        PomoceVL::RysujGradient(*p, rect, TPlanyTrasDef_ListaSynchroLogika::kGradientOd,
                                TPlanyTrasDef_ListaSynchroLogika::kGradientDo,
                                PomoceVL::GradientOdGory);
        p->setPen(QColor(160, 0, 50));
        p->drawLine(rect.topRight(), rect.bottomRight());
        QFont f = font();
        // The sort column is asked for at each paint, so the header has to be repainted after a
        // sort.
        f.setBold(section == m_l.KolumnaSortowania());
        p->setFont(f);
        p->setPen(Qt::white);
        p->drawText(rect.adjusted(1, 2, -1, 0), Qt::AlignLeft | Qt::AlignTop,
                    TPlanyTrasDef_ListaSynchroLogika::Naglowek(section));
        p->restore();
    }

private:
    TPlanyTrasDef_ListaSynchroLogika &m_l;
};

// A plan row: the state colour (darker when selected), the text in black 2 pixels from the top.
class KomorkaListySynchro : public QStyledItemDelegate
{
public:
    KomorkaListySynchro(TPlanyTrasDef_ListaSynchroLogika &l, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_l(l)
    {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &i) const override
    {
        const QRect r = option.rect;
        p->save();
        // The selection shows only through the colour Tlo() returns, as the base class's painting
        // is not called.
        p->fillRect(r,
                    QColor(toQRgb(m_l.Tlo(i.row(), (option.state & QStyle::State_Selected) != 0))));
        p->setPen(Qt::black);
        p->setFont(option.font);
        const QString t = m_l.Tekst(i.column(), i.row());
        // The text keeps 2 pixels free on either side, so it is shortened to the width less 4: a
        // 150 pixel cell leaves 146 for it.
        p->drawText(r.adjusted(2, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop,
                    option.fontMetrics.elidedText(t, Qt::ElideRight, r.width() - 4));
        p->restore();
    }

private:
    TPlanyTrasDef_ListaSynchroLogika &m_l;
};

} // namespace

// The logic works on the caller's table by reference, so the table has to outlive the window.
TOPlanyTrasDef_ListaSynchro::TOPlanyTrasDef_ListaSynchro(TOBXML_PlanyTras &tabela, QWidget *parent)
    : QDialog(parent)
    , Logika(tabela)
{
    setObjectName(QStringLiteral("TOPlanyTrasDef_ListaSynchro"));
    setWindowTitle(QStringLiteral("Lista synchronizacji"));
    setModal(true);
    QVBoxLayout *lay = dialogBody(this, 8, 6);
    QWidget *panel = lay->parentWidget();

    Ekran = new QTableView(panel);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    // The own header must be in place before the header settings below, which would otherwise go
    // to the view's default one. The model comes before them too, since a resize mode can only be
    // set for a column that exists.
    Ekran->setHorizontalHeader(new NaglowekListySynchro(Logika, Ekran));
    m_model = new TModelListySynchro(Logika, this);
    Ekran->setModel(m_model);
    Ekran->setItemDelegate(new KomorkaListySynchro(Logika, this));
    Ekran->verticalHeader()->hide();
    // At least 20 pixels, more for a tall font: a height of 17 gives rows of 23.
    Ekran->verticalHeader()->setDefaultSectionSize(std::max(20, fontMetrics().height() + 6));
    Ekran->horizontalHeader()->setFixedHeight(std::max(20, fontMetrics().height() + 6));
    Ekran->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Ekran->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    Ekran->setColumnWidth(1, std::max(150, fontMetrics().horizontalAdvance(
                                                   QStringLiteral("Lokalnie uaktualniony"))
                                                   + 24));
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ekran->setContextMenuPolicy(Qt::CustomContextMenu);
    Ekran->setShowGrid(true);
    Ekran->setWordWrap(false);
    Ekran->setMinimumSize(420, 300);
    lay->addWidget(Ekran, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("Eksportuj wybrane"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    // Left without text here; PopupMenu1Popup() names it at each opening.
    N3 = PopupMenu1->addAction(QString());
    N3->setObjectName(QStringLiteral("N3"));
    resize(520, 440);

    // The header is updated separately because the model's signals about rows do not repaint it,
    // and the bold caption may have moved.
    Logika.Odrysuj = [this] {
        m_model->odswiez();
        Ekran->horizontalHeader()->viewport()->update();
        Ekran->viewport()->update();
    };
    connect(Ekran->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { Logika.SortujWgKolumny(section); });
    // The menu is set first, so that N3 matches the selection at the moment of opening. The
    // position is in the viewport's coordinates, hence the mapping from the viewport and not from
    // the table.
    connect(Ekran, &QTableView::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu1Popup();
        PopupMenu1->popup(Ekran->viewport()->mapToGlobal(pos));
    });
    connect(N1, &QAction::triggered, this,
            [this] { Logika.EksportujWybrane(ZaznaczoneWiersze()); });
    // The caption doubles as the command: the text AkcjaZaznaczenia() gave is handed back to
    // WykonajAkcje(), so N3 must keep it unchanged.
    connect(N3, &QAction::triggered, this,
            [this] { Logika.WykonajAkcje(N3->text(), ZaznaczoneWiersze()); });
}

TOPlanyTrasDef_ListaSynchro::~TOPlanyTrasDef_ListaSynchro() = default;

// Selected row numbers mean nothing once the logic has set up its rows anew, so the selection is
// cleared after Pokaz().
void TOPlanyTrasDef_ListaSynchro::Przygotuj()
{
    Logika.Pokaz();
    Ekran->clearSelection();
}

// A spontaneous event comes from the window system, for example when a minimised window is
// restored; skipping it keeps the user's selection. The preparation runs before the base handler.
void TOPlanyTrasDef_ListaSynchro::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        Przygotuj();
    QDialog::showEvent(event);
}

std::vector<int> TOPlanyTrasDef_ListaSynchro::ZaznaczoneWiersze() const
{
    std::vector<int> rows;
    for (const QModelIndex &i : Ekran->selectionModel()->selectedRows())
        rows.push_back(i.row());
    // The selection model lists rows in no promised order; sorted, a choice of row 3 and then row
    // 1 comes out as 1, 3.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// N3 is emptied and disabled first, so an action offered for an earlier selection cannot stay
// behind. It comes back only when the logic names an action for the rows selected now.
void TOPlanyTrasDef_ListaSynchro::PopupMenu1Popup()
{
    N3->setText(QString());
    N3->setEnabled(false);
    const QString akcja = Logika.AkcjaZaznaczenia(ZaznaczoneWiersze());
    if (!akcja.isEmpty()) {
        N3->setText(akcja);
        N3->setEnabled(true);
    }
}
