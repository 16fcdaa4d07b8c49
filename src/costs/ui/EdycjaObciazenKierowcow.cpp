/*
 * Edits the drivers' charges in a grid over a TCostDataSource that the dialog creates and owns.
 * FormCreate builds the controls and wires the buttons to public handlers, which change the
 * records through the source; bOkClick saves before it closes the dialog. The driver picker and
 * the CSV dialog are reached through replaceable functions, set to their defaults in the
 * constructor. Selections and deletions are expressed in model rows, which are translated to view
 * rows only where the table itself is addressed.
 */
#include "costs/ui/EdycjaObciazenKierowcow.h"

#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "costs/EdycjaObciazenKierowcowLogika.h"
#include "costs/ui/ImportObciazenKierowcow.h"
#include "platform/UiServices.h"
#include "reporting/ui/output/ReportGridView.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The month column's editor: the drop-down of the twelve month names, keyed 1..12; the cells
// are painted as the other cells of the grid.
class TObciazeniaDelegatMiesiaca : public velmo::ReportCellDelegate
{
public:
    using ReportCellDelegate::ReportCellDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("cbMiesiac"));
        int id = 0;
        // The month number travels as item data and not as the index, which is one lower: index 0
        // carries 1 and index 11 carries 12.
        for (const QString &n : NazwyMiesiecyObciazen())
            c->addItem(n, ++id);
        return c;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *c = static_cast<QComboBox *>(editor);
        // A value outside the list, such as 0, is not found; findData gives -1 and the drop-down
        // shows no choice.
        c->setCurrentIndex(c->findData(index.data(Qt::EditRole).toInt()));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        auto *c = static_cast<QComboBox *>(editor);
        // With no choice made nothing is written, so a cell holding an unlisted month keeps it
        // when the editor closes.
        if (c->currentIndex() >= 0)
            model->setData(index, c->currentData(), Qt::EditRole);
    }
};

QToolButton *obciazeniaPrzyciskNawigatora(QWidget *parent, const char *nazwa, const QString &znak,
                                          const QString &podpowiedz)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setText(znak);
    b->setToolTip(podpowiedz);
    b->setAutoRaise(false);
    // an open cell editor keeps the focus, so that the cancel button can still revert it
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(26, 24);
    return b;
}

} // namespace

TOEdycjaObciazenKierowcow::TOEdycjaObciazenKierowcow(QWidget *parent, const QString &folderTabel)
    : QDialog(parent)
    , m_folder(folderTabel)
{
    setObjectName(QStringLiteral("TOEdycjaObciazenKierowcow"));
    setWindowTitle(QStringLiteral("Edycja obciążeń kierowców"));
    setModal(true);
    // Set before FormCreate, and open to replacement by the dialog's user afterwards, since the
    // handlers look at the function only when they run.
    WybierzKierowce = [] {
        return WybierzKierowceZPickera().first;
    };
    // The import dialog receives the editor's own table by reference, so what it adds is there
    // without copying back; bImportCSVClick only has to fill the grid again.
    ImportujCSV = [this](TOBXML_KierowcyKoszty &tabela) {
        TOImportKosztowKierowcy d(this, tabela, m_folder);
        return d.exec() == QDialog::Accepted;
    };
    FormCreate();
}

// Members are destroyed before the QDialog base, and it is the base that deletes the child grid.
// Without this step the grid would for a while point at a freed source.
TOEdycjaObciazenKierowcow::~TOEdycjaObciazenKierowcow()
{
    // the grid lets go of the source before the source goes
    if (cxGrid)
        cxGrid->setModel(nullptr);
}

void TOEdycjaObciazenKierowcow::FormCreate()
{
    // Created before the grid, which takes it as its model and from which the column numbers below
    // are asked.
    m_zrodlo = std::make_unique<TCostDataSource>(m_folder);

    QVBoxLayout *lay = velmo::dialogBody(this, 10, 8);
    cxGrid = new velmo::ReportGridView(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->setModel(m_zrodlo.get());
    cxGrid->setFooterEnabled(false);
    cxGrid->setSelectionShade(85);
    cxGrid->applyLayout();
    QTableView *t = cxGrid->table();
    // the design widths, widened where a heading or the rows loaded need more
    cxGrid->fitColumns();
    for (const velmo::grid::ColumnSpec &c : m_zrodlo->columns()) {
        const int k = m_zrodlo->columnOf(c.id);
        if (t->isColumnHidden(k))
            continue;
        // Takes the larger of the fitted and the design width: fitted 60 with a hint of 90 gives
        // 90, fitted 120 stays 120. Hidden columns are skipped above, so they are given no width.
        t->setColumnWidth(k, std::max(t->columnWidth(k), c.widthHint));
    }
    cxGrid->widenToHeadings();
    // row i is record i: the rows stay in the table's order
    t->setSortingEnabled(false);
    // Typing over a cell opens its editor too, besides a double click and the edit key.
    t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                       | QAbstractItemView::AnyKeyPressed);
    auto *miesiac = new TObciazeniaDelegatMiesiaca(t);
    miesiac->setSelectionShade(85);
    // The view does not take ownership of a delegate; the table, passed as its parent, frees it.
    t->setItemDelegateForColumn(m_zrodlo->columnOf(TCostDataSource::kMonth), miesiac);
    lay->addWidget(cxGrid, 1);

    auto *dol = new QHBoxLayout;
    dol->setSpacing(3);
    nbDodaj = obciazeniaPrzyciskNawigatora(this, "nbDodaj", QStringLiteral("+"),
                                           QStringLiteral("Dodaj rekord"));
    nbUsun = obciazeniaPrzyciskNawigatora(this, "nbUsun", QStringLiteral("−"),
                                          QStringLiteral("Usuń rekord"));
    nbEdytuj = obciazeniaPrzyciskNawigatora(this, "nbEdytuj", QStringLiteral("✎"),
                                            QStringLiteral("Edytuj"));
    nbAnuluj = obciazeniaPrzyciskNawigatora(this, "nbAnuluj", QStringLiteral("✕"),
                                            QStringLiteral("Anuluj edycję"));
    for (QToolButton *b : {nbDodaj, nbUsun, nbEdytuj, nbAnuluj})
        dol->addWidget(b);
    dol->addSpacing(16);
    bEksport = velmo::dialogButton(QStringLiteral("Eksport na serwer"), this);
    bImportSerwer = velmo::dialogButton(QStringLiteral("Import z serwera"), this);
    bImportCSV = velmo::dialogButton(QStringLiteral("Import z pliku CSV"), this);
    for (QPushButton *b : {bEksport, bImportSerwer, bImportCSV})
        dol->addWidget(b);
    // The stretch takes the spare width, keeping Ok and Anuluj at the right edge apart from the
    // record and transfer buttons.
    dol->addStretch(1);
    bOk = velmo::dialogButton(QStringLiteral("Ok"), this, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    dol->addWidget(bOk);
    dol->addWidget(bAnuluj);
    lay->addLayout(dol);

    connect(nbDodaj, &QToolButton::clicked, this, [this] { NavigatorAppendClick(); });
    connect(nbUsun, &QToolButton::clicked, this, [this] { NavigatorDeleteClick(); });
    connect(nbEdytuj, &QToolButton::clicked, this, [this] { NavigatorEditClick(); });
    connect(nbAnuluj, &QToolButton::clicked, this, [this] { NavigatorCancelClick(); });
    connect(bEksport, &QPushButton::clicked, this, [this] { bEksportClick(); });
    connect(bImportSerwer, &QPushButton::clicked, this, [this] { bImportSerwerClick(); });
    connect(bImportCSV, &QPushButton::clicked, this, [this] { bImportCSVClick(); });
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bAnuluj, &QPushButton::clicked, this, [this] { bAnulujClick(); });

    Robocze::UstawGradientyFormy(this);
    resize(1020, 460);
}

std::vector<int> TOEdycjaObciazenKierowcow::ZaznaczoneWiersze() const
{
    return cxGrid->selectedModelRows();
}

// Replaces the selection by the given model rows. A row the grid does not show at present has no
// view row and is left out, so fewer rows than asked for may end up selected.
void TOEdycjaObciazenKierowcow::ZaznaczWiersze(const std::vector<int> &wiersze)
{
    QTableView *t = cxGrid->table();
    QItemSelectionModel *sel = t->selectionModel();
    sel->clearSelection();
    bool pierwszy = true;
    for (int w : wiersze) {
        const int v = cxGrid->viewRowOfModelRow(w);
        if (v < 0)
            continue;
        const QModelIndex i = t->model()->index(v, m_zrodlo->columnOf(TCostDataSource::kSurname));
        // One cell is enough to name the row; the Rows flag extends the selection to all its
        // columns.
        sel->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The first row found becomes the current one, which NavigatorAppendClick relies on for
        // scrolling. NoUpdate moves the current cell without touching the selection just made.
        if (pierwszy)
            sel->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
        pierwszy = false;
    }
}

// Repaints the visible cells only. It does not rebuild the rows, which is the source's part.
void TOEdycjaObciazenKierowcow::odswiez()
{
    cxGrid->table()->viewport()->update();
}

void TOEdycjaObciazenKierowcow::NavigatorAppendClick()
{
    // the grid's own append never runs: a charge always starts from a chosen driver
    const std::int32_t id = WybierzKierowce ? WybierzKierowce() : 0;
    // Leaves before a record is made, so a cancelled picker adds no empty row.
    if (id <= 0)
        return;
    const int w = m_zrodlo->AppendRecord();
    // The driver is written into the row AppendRecord has just returned, so the new charge belongs
    // to a driver before it is selected and shown.
    m_zrodlo->SetValue(w, TCostDataSource::kDriverId, id);
    ZaznaczWiersze({w});
    cxGrid->table()->scrollTo(cxGrid->table()->currentIndex());
}

void TOEdycjaObciazenKierowcow::NavigatorDeleteClick()
{
    std::vector<int> wiersze = ZaznaczoneWiersze();
    // With nothing selected the row of the current cell is deleted instead. With neither, the list
    // stays empty and the loop does nothing.
    if (wiersze.empty()) {
        const QModelIndex c = cxGrid->table()->currentIndex();
        // The current index counts view rows, while DeleteRecord takes model rows, hence the
        // translation; -1 stands for no row.
        const int m = c.isValid() ? cxGrid->modelRowAt(c.row()) : -1;
        if (m >= 0)
            wiersze.push_back(m);
    }
    // from the last one, so that the positions still to delete stay where they are
    std::sort(wiersze.begin(), wiersze.end(), std::greater<>());
    for (int w : wiersze)
        m_zrodlo->DeleteRecord(w);
}

void TOEdycjaObciazenKierowcow::NavigatorEditClick()
{
    QTableView *t = cxGrid->table();
    QModelIndex c = t->currentIndex();
    if (!c.isValid())
        return;
    // On a cell that cannot be edited the button goes to the amount of the same row, so it still
    // opens an editor there.
    if (!(c.flags() & Qt::ItemIsEditable))
        c = t->model()->index(c.row(), m_zrodlo->columnOf(TCostDataSource::kAmount));
    t->setCurrentIndex(c);
    t->edit(c);
}

void TOEdycjaObciazenKierowcow::NavigatorCancelClick()
{
    // the open editor keeps the focus (the navigator's buttons never take it) and closes on
    // Escape without writing its value, as it does when the key is pressed in it
    QTableView *t = cxGrid->table();
    // a cell editor lives on the grid's viewport
    QWidget *editor = QApplication::focusWidget();
    // Does nothing unless the focus is inside an open cell editor, so Escape is not sent to the
    // table or to the dialog, which it would close.
    if (!editor || !t->viewport()->isAncestorOf(editor))
        return;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Delivered at once and not posted, so the event can live on the stack.
    QApplication::sendEvent(editor, &esc);
}

void TOEdycjaObciazenKierowcow::bEksportClick()
{
    // Only selected rows are exported; unlike deletion, there is no falling back to the current
    // cell.
    const std::vector<int> wiersze = ZaznaczoneWiersze();
    if (wiersze.empty()) {
        velmo::ui().showMessage(QStringLiteral("Nie wybrano rekordów do eksportu"), QString());
        return;
    }
    // Asked before anything is sent, as the server's copy cannot be restored from here. Any answer
    // but yes ends the handler with nothing exported.
    if (!velmo::ui().askYesNo(QStringLiteral("Eksportu danych nie można cofnąć. Czy kontynuować?"),
                              QStringLiteral("Uwaga")))
        return;
    m_zrodlo->ExportRows(wiersze);
    odswiez();
    velmo::ui().showMessage(QStringLiteral("Eksport zakończony"), QString());
}

void TOEdycjaObciazenKierowcow::bImportSerwerClick()
{
    m_zrodlo->ImportFromServer();
    odswiez();
    velmo::ui().showMessage(QStringLiteral("Import zakończony"), QString());
}

void TOEdycjaObciazenKierowcow::bImportCSVClick()
{
    // An unset function or a dialog closed without OK leaves the grid as it was.
    if (ImportujCSV && ImportujCSV(m_zrodlo->Tabela())) {
        // The dialog wrote to the table behind the source's back, so the source is filled anew
        // before the repaint; odswiez alone would not bring in new records.
        m_zrodlo->Fill(false);
        odswiez();
    }
}

void TOEdycjaObciazenKierowcow::bOkClick()
{
    // Saving comes before accept, so the table is already written when exec returns to the caller.
    m_zrodlo->Save();
    accept();
}

void TOEdycjaObciazenKierowcow::bAnulujClick()
{
    // Closes without calling Save, so this handler writes none of the edits to the table's file.
    reject();
}
