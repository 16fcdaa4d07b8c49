/*
 * Edits the minimum stay of each area in a two-column grid, with a small popup for a single value
 * and a field for a range of rows. Values change in the dialog's own Lista, which the grid model
 * reads by reference, so the model has to be told after a change, through changed() or odswiez().
 * editMinimumStays fills Lista, runs the dialog and merges the list back only when Zaakceptowano
 * is 1. Both dialogs clear that flag when they are shown and set it on acceptance.
 */
#include "reporting/ui/operation/EV_ROgol_Opcje_MinTObs.h"

#include "core/PomoceVL.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/GradientPanel.h"

#include <QAbstractTableModel>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// --- the value window ----------------------------------------------------------------------------

TOWprowadzTekst2::TOWprowadzTekst2(QWidget *parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    // As a Qt popup the window also closes on a click outside it; the flag then stays 0, which
    // counts as cancelled.
    setObjectName(QStringLiteral("TOWprowadzTekst2"));
    setModal(true);
    velmo::GradientPanel *panel = velmo::gradientBackground(this);
    panel->setFrameColour(velmo::kolorRGB(150, 170, 200));
    auto *lay = new QVBoxLayout(panel);
    lay->setContentsMargins(6, 6, 6, 6);
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(90);
    Edit1->setAlignment(Qt::AlignCenter);
    lay->addWidget(Edit1);
    // Enter and Esc are caught here, at the field, because the field has the focus and receives
    // the keys first.
    Edit1->installEventFilter(this);
    adjustSize();
}

void TOWprowadzTekst2::Wysrodkuj(const QPoint &globalPos)
{
    // The size has to be settled before the move, since half of it is subtracted: a 100 by 40
    // window centred on (500, 300) goes to (450, 280).
    adjustSize();
    move(globalPos - QPoint(width() / 2, height() / 2));
}

void TOWprowadzTekst2::showEvent(QShowEvent *event)
{
    // Cleared on each showing, so a result from an earlier use cannot pass for a new one; setting
    // the flag before exec() has no effect.
    Zaakceptowano = 0;
    QDialog::showEvent(event);
    Edit1->setFocus(Qt::OtherFocusReason);
    // The whole text is selected so that typing replaces the old value.
    Edit1->selectAll();
}

bool TOWprowadzTekst2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Zaakceptowano = 1;
            accept();
            // Returning true ends the handling of the key here, so the dialog does not process the
            // same Enter again.
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- the header ----------------------------------------------------------------------------------

void TMinCzasHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The pen and font changed below must not leak into the next section, hence the save and
    // restore pair.
    painter->save();
    PomoceVL::RysujGradient(*painter, rect, velmo::kolorRGB(242, 0, 71),
                            velmo::kolorRGB(199, 0, 66), PomoceVL::GradientOdGory);
    painter->setPen(Qt::white);
    QFont f = painter->font();
    f.setBold(true);
    painter->setFont(f);
    // The caption is read straight from the model, because this override replaces the base class's
    // drawing entirely.
    painter->drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      model() ? model()->headerData(logicalIndex, orientation()).toString()
                              : QString());
    painter->setPen(QColor(150, 0, 50));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->restore();
}

// --- the list ------------------------------------------------------------------------------------

class TOEV_ROgol_Opcje_MinTObs::Model : public QAbstractTableModel
{
public:
    explicit Model(velmo::MinStayList &list, QObject *parent)
        : QAbstractTableModel(parent)
        , m_list(list)
    {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // one empty row when there are no areas
        return parent.isValid() ? 0 : std::max(1, m_list.Liczba());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The second test covers the placeholder row: with no areas rowCount is 1 but Liczba() is
        // 0, so row 0 stays blank instead of reading a missing entry.
        if (role != Qt::DisplayRole || index.row() >= m_list.Liczba())
            return {};
        const TRekMinCzasObszaru &e = m_list.Pozycja(index.row());
        return index.column() == 0 ? e.Nazwa : velmo::MinStayList::TekstCzasu(e.Minuty);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section == 0 ? QStringLiteral("Obszar") : QStringLiteral("Czas");
    }
    void reset()
    {
        // The list has already been changed elsewhere; the pair only makes the views read
        // everything again, the number of rows included. Selection and current row are lost with
        // it.
        beginResetModel();
        endResetModel();
    }
    // Reports all cells as changed without a reset, so the selection survives. rowCount() is at
    // least 1, so the last row index is never negative.
    void changed() { Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 1)); }

private:
    velmo::MinStayList &m_list;
};

// The model keeps a reference to Lista, which is declared before m_model in the class and
// therefore exists already at this point.
TOEV_ROgol_Opcje_MinTObs::TOEV_ROgol_Opcje_MinTObs(QWidget *parent)
    : QDialog(parent)
    , m_model(new Model(Lista, this))
{
    setObjectName(QStringLiteral("TOEV_ROgol_Opcje_MinTObs"));
    setWindowTitle(QStringLiteral("Minimalny czas pobytu w obszarach"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();

    Ekran = new QTableView(panel);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setHorizontalHeader(new TMinCzasHeader(Qt::Horizontal, Ekran));
    Ekran->setModel(m_model);
    Ekran->verticalHeader()->hide();
    Ekran->verticalHeader()->setDefaultSectionSize(18);
    Ekran->horizontalHeader()->setMinimumHeight(20);
    Ekran->setColumnWidth(0, 228);
    Ekran->setColumnWidth(1, 64);
    Ekran->horizontalHeader()->setStretchLastSection(true);
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ekran->setMinimumSize(310, 300);
    Ekran->installEventFilter(this);
    lay->addWidget(Ekran, 1);

    auto *many = new QHBoxLayout();
    many->addWidget(new QLabel(QStringLiteral("Dla wybranych:"), panel));
    Edit1 = new QLineEdit(QStringLiteral("00:05"), panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(70);
    many->addWidget(Edit1);
    bDlaWybranych = velmo::dialogButton(QStringLiteral("Ustaw"), panel);
    many->addWidget(bDlaWybranych);
    many->addStretch(1);
    lay->addLayout(many);

    bZaznacz = velmo::dialogButton(QStringLiteral("Zaznacz wszystko"), panel);
    bOdznacz = velmo::dialogButton(QStringLiteral("Odznacz wszystko"), panel);
    lay->addLayout(velmo::buttonRowLeft({bZaznacz, bOdznacz}));

    bOK = velmo::dialogButton(QStringLiteral("OK"), panel);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));

    // Cancelling gives nullopt, while accepting an emptied field gives an empty string, so the
    // caller can tell the two apart. The text is set before exec() because showing the window
    // selects it.
    zapytajOCzas = [this](const QString &current, const QPoint &at) -> std::optional<QString> {
        TOWprowadzTekst2 entry(this);
        entry.Edit1->setText(current);
        entry.Wysrodkuj(at);
        entry.exec();
        if (entry.Zaakceptowano != 1)
            return std::nullopt;
        return entry.Edit1->text();
    };

    connect(Ekran, &QTableView::doubleClicked, this, [this] { EdytujBiezacy(QCursor::pos()); });
    connect(bDlaWybranych, &QPushButton::clicked, this,
            &TOEV_ROgol_Opcje_MinTObs::UstawDlaWybranych);
    connect(bZaznacz, &QPushButton::clicked, this, [this] { Ekran->selectAll(); });
    connect(bOdznacz, &QPushButton::clicked, this, [this] {
        Ekran->clearSelection();
        // Clearing the selection leaves the current row in place, and UstawDlaWybranych falls back
        // on that row. Without this line "Ustaw" would still change one row after everything was
        // deselected.
        Ekran->setCurrentIndex(QModelIndex());
    });
    connect(bOK, &QPushButton::clicked, this, [this] {
        Zaakceptowano = 1;
        accept();
    });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

TOEV_ROgol_Opcje_MinTObs::~TOEV_ROgol_Opcje_MinTObs() = default;

void TOEV_ROgol_Opcje_MinTObs::odswiez()
{
    m_model->reset();
}

void TOEV_ROgol_Opcje_MinTObs::showEvent(QShowEvent *event)
{
    Zaakceptowano = 0;
    // Callers fill Lista after the constructor has attached the model, so the grid has to read it
    // anew before it appears.
    odswiez();
    QDialog::showEvent(event);
}

bool TOEV_ROgol_Opcje_MinTObs::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Ekran && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const QModelIndex cur = Ekran->currentIndex();
            if (cur.isValid()) {
                // Column 1 is taken whatever column is current, so the entry window opens over the
                // time. visualRect gives viewport coordinates, which is why the viewport does the
                // mapping to the screen.
                const QRect cell = Ekran->visualRect(m_model->index(cur.row(), 1));
                EdytujBiezacy(Ekran->viewport()->mapToGlobal(cell.topLeft()));
            }
            // Enter is consumed even without a current row, so it does not go on to QDialog, where
            // it could press a default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TOEV_ROgol_Opcje_MinTObs::EdytujBiezacy(const QPoint &at)
{
    const QModelIndex cur = Ekran->currentIndex();
    // The row test turns away the placeholder row of an empty list, where row 0 is not below a
    // count of 0.
    if (!cur.isValid() || cur.row() >= Lista.Liczba() || !zapytajOCzas)
        return;
    const std::optional<QString> text
            = zapytajOCzas(velmo::MinStayList::TekstCzasu(Lista.Pozycja(cur.row()).Minuty), at);
    if (!text)
        return;
    Lista.UstawTekst(cur.row(), *text);
    m_model->changed();
}

void TOEV_ROgol_Opcje_MinTObs::UstawDlaWybranych()
{
    // Reduces the selection to its first and last row. The rows may come in any order: 4, 2, 3
    // gives first 2 and last 4. The grid allows only contiguous selections, so this range takes in
    // no unselected row.
    int first = -1, last = -1;
    for (const QModelIndex &i : Ekran->selectionModel()->selectedRows()) {
        first = first < 0 ? i.row() : std::min(first, i.row());
        last = std::max(last, i.row());
    }
    if (first < 0) {
        const QModelIndex cur = Ekran->currentIndex();
        if (!cur.isValid())
            return;
        first = last = cur.row();
    }
    Lista.UstawZakres(first, last, Edit1->text());
    m_model->changed();
}

namespace velmo {

bool editMinimumStays(QWidget *owner, TRekListaIndeks<TRekMinCzasObszaru> &minimumStays)
{
    return editMinimumStays(owner, minimumStays, loadAreas());
}

bool editMinimumStays(QWidget *owner, TRekListaIndeks<TRekMinCzasObszaru> &minimumStays,
                      const std::vector<AreaName> &areas)
{
    TOEV_ROgol_Opcje_MinTObs dialog(owner);
    minimumStays.buduj();
    dialog.Lista.Wypelnij(areas, minimumStays);
    dialog.exec();
    if (dialog.Zaakceptowano != 1)
        return false;
    // The only place where the edited values reach the caller's list; after "Anuluj" or closing
    // the window they go away with the dialog.
    dialog.Lista.Scal(minimumStays);
    return true;
}

} // namespace velmo
