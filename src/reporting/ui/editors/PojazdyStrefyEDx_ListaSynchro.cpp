/*
 * Shows the rows of a stay-zone table in a modal grid and passes the user's sort, export, fetch
 * and delete commands to Logika. The window keeps no rows of its own: the grid's model asks Logika
 * for each cell through a callback, and Logika's Odswiez hook leads back to pokazWiersze, which
 * brings the row count, sort column and widths up to date. Commands on a selection carry the data
 * row numbers collected by Wybrane. Every show event runs FormShow, so the list is loaded through
 * Logika.Pokaz before the window appears.
 */
#include "reporting/ui/editors/PojazdyStrefyEDx_ListaSynchro.h"

#include "core/RoboczeBitmapy.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

using namespace velmo;

TOPojazdyStrefyEDx_ListaSynchro::TOPojazdyStrefyEDx_ListaSynchro(TOBXML_StrefyPobytu &tabela,
                                                                 QWidget *parent)
    : QDialog(parent)
    , Logika(tabela)
{
    setObjectName(QStringLiteral("TOPojazdyStrefyEDx_ListaSynchro"));
    setWindowTitle(QStringLiteral("Lista synchronizacji stref pobytu z serwerem"));
    setModal(true);
    auto *body = new QVBoxLayout(this);
    body->setContentsMargins(6, 6, 6, 6);
    body->setSpacing(6);

    Ekran = new ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    ModelEkranu = new grid::TModelFunkcjiKomorek(Ekran);
    ModelEkranu->Ustaw(TStrefyListaSynchroLogika::LiczbaKolumn, 1,
                       [this](int kolumna, int wiersz, TKomorkaDruku &k) {
                           // Row 0 of the callback is the heading, so data rows are shifted by
                           // one: wiersz 1 reads data row 0. The heading returns early and keeps
                           // the colours its cell came with.
                           if (wiersz == 0) {
                               k.Tekst = TStrefyListaSynchroLogika::Naglowek(kolumna);
                               return;
                           }
                           k.Tekst = Logika.Tekst(kolumna, wiersz - 1);
                           k.Tlo = Logika.Tlo(wiersz - 1);
                           k.Kolor = kKolorCzarny;
                       });
    Ekran->setModel(ModelEkranu);
    Ekran->setHeaderGradient(kolorRGB(199, 0, 66), kolorRGB(242, 0, 71));
    Ekran->setSelectionShade(TStrefyListaSynchroLogika::kProcentZaznaczenia);
    Ekran->setFooterEnabled(false);
    QTableView *t = Ekran->table();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->horizontalHeader()->setSectionsMovable(false);
    t->verticalHeader()->setDefaultSectionSize(20);
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    Ekran->applyLayout();
    body->addWidget(Ekran, 1);
    // the list sorts by a double click on a heading; a single click does nothing
    connect(t->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int kolumna) { Logika.Sortuj(kolumna); });

    bEksportujWybrane = new QPushButton(QStringLiteral("Eksportuj wybrane"), this);
    bEksportujWszystko = new QPushButton(QStringLiteral("Eksportuj wszystko"), this);
    Button1 = new QPushButton(QStringLiteral("Pobierz wszystko z serwera"), this);
    Button4 = new QPushButton(QStringLiteral("Kasuj wybrane"), this);
    Button4->setToolTip(QStringLiteral("Usuwa również z serwera"));
    auto *buttons = new QHBoxLayout();
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could press one
    // of them. With this off, as for Button4 below, Enter starts neither a transfer nor a
    // deletion.
    for (QPushButton *b : {bEksportujWybrane, bEksportujWszystko, Button1}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    Button4->setAutoDefault(false);
    buttons->addWidget(Button4);
    body->addLayout(buttons);

    PopupMenu1 = new QMenu(this);
    N1 = PopupMenu1->addAction(QStringLiteral("Eksportuj wybrane"));
    PopupMenu1->addSeparator();
    // Has no caption yet, because its text depends on the selection. PopupMenu1Popup fills it each
    // time the menu opens.
    N3 = PopupMenu1->addAction(QString());
    PopupMenu1->addSeparator();
    Wymusynchronizacj1 = PopupMenu1->addAction(QStringLiteral("Eksportuj wszystko"));
    PopupMenu1->addSeparator();
    Zaznaczwszystko1 = PopupMenu1->addAction(QStringLiteral("Zaznacz wszystko"));
    Odznaczwszystko1 = PopupMenu1->addAction(QStringLiteral("Odznacz wszystko"));
    // The state item is refreshed before the menu opens, so its caption fits the current
    // selection. The position comes in viewport coordinates, hence the mapping through the
    // viewport and not the table.
    connect(t, &QWidget::customContextMenuRequested, this, [this, t](const QPoint &pos) {
        PopupMenu1Popup();
        PopupMenu1->popup(t->viewport()->mapToGlobal(pos));
    });

    auto exportSelected = [this] {
        Logika.EksportujWybrane(Wybrane());
    };
    auto exportAll = [this] {
        Logika.EksportujWszystko();
    };
    connect(bEksportujWybrane, &QPushButton::clicked, this, exportSelected);
    connect(N1, &QAction::triggered, this, exportSelected);
    connect(bEksportujWszystko, &QPushButton::clicked, this, exportAll);
    connect(Wymusynchronizacj1, &QAction::triggered, this, exportAll);
    // The caption doubles as the command: WybranoStan gets back the text that PozycjaStanu
    // supplied, so it must reach N3 unaltered.
    connect(N3, &QAction::triggered, this, [this] { Logika.WybranoStan(Wybrane(), N3->text()); });
    connect(Button1, &QPushButton::clicked, this, [this] { Logika.PobierzWszystko(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Logika.KasujWybrane(Wybrane()); });
    connect(Zaznaczwszystko1, &QAction::triggered, this, [this] { Ekran->table()->selectAll(); });
    connect(Odznaczwszystko1, &QAction::triggered, this,
            [this] { Ekran->table()->clearSelection(); });

    // Hooked up last, because pokazWiersze needs the grid and its model.
    Logika.Odswiez = [this] {
        pokazWiersze();
    };
    resize(860, 480);
}

TOPojazdyStrefyEDx_ListaSynchro::~TOPojazdyStrefyEDx_ListaSynchro()
{
    // Logika is a member and outlives this body, while the hook captures this dialog. Emptying it
    // keeps a late refresh from reaching a window that is being destroyed.
    Logika.Odswiez = {};
}

void TOPojazdyStrefyEDx_ListaSynchro::pokazWiersze()
{
    ModelEkranu->UstawKolumneSortowania(Logika.KolumnaSortowania());
    // The model gets at least one row even when Logika has none. Wybrane therefore checks against
    // Logika's own count: with no data, row 0 fails 0 < 0 and is not returned.
    ModelEkranu->UstawLiczbeWierszy(std::max(1, Logika.LiczbaWierszy()));
    ModelEkranu->Odswiez();
    const int w = Ekran->table()->viewport()->width();
    QTableView *t = Ekran->table();
    t->setColumnWidth(TStrefyListaSynchroLogika::KolPojazd, 190);
    t->setColumnWidth(TStrefyListaSynchroLogika::KolStrefa, 260);
    t->setColumnWidth(TStrefyListaSynchroLogika::KolStan, 150);
    // The description takes what the three fixed columns, 600 pixels together, leave over. A
    // viewport of 860 gives it 260; one of 700 would leave 100, so it gets 120 and the table is
    // wider than its view.
    t->setColumnWidth(TStrefyListaSynchroLogika::KolOpis, std::max(120, w - 190 - 260 - 150));
}

std::vector<int> TOPojazdyStrefyEDx_ListaSynchro::Wybrane() const
{
    // Qt promises no order for selected rows; the set puts them in ascending order without
    // duplicates.
    std::set<int> rows;
    for (const QModelIndex &i : Ekran->table()->selectionModel()->selectedRows())
        if (i.row() < Logika.LiczbaWierszy())
            rows.insert(i.row());
    return {rows.begin(), rows.end()};
}

void TOPojazdyStrefyEDx_ListaSynchro::FormShow()
{
    Logika.Pokaz();
}

void TOPojazdyStrefyEDx_ListaSynchro::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TOPojazdyStrefyEDx_ListaSynchro::PopupMenu1Popup()
{
    const QString caption = Logika.PozycjaStanu(Wybrane());
    N3->setText(caption);
    // An empty caption means there is no state command for this selection, so the item stays
    // visible but cannot be chosen.
    N3->setEnabled(!caption.isEmpty());
}
