/*
 * Lets the user pick, add and remove option templates in a list box, while the inherited template
 * store keeps the names and files. Showing the window loads the index and fills the list, and
 * destroying it saves the index. List row and template index are the same number, so the list is
 * rebuilt after each change. Wynik tells whether the choice was confirmed.
 */
#include "reporting/ui/SzablonyOpcjiExt.h"

#include "core/RoboczeKomunikaty.h"
#include "shell/ui/DialogLayout.h"
#include "shell/ui/WprowadzTekst.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TOSzablonyOpcjiExt::TOSzablonyOpcjiExt(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOSzablonyOpcjiExt"));
    setWindowTitle(QStringLiteral("Szablony opcji"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    lay->addWidget(new QLabel(QStringLiteral("Szablony:"), panel));
    ListBox1 = new QListWidget(panel);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMinimumSize(300, 240);
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    lay->addWidget(ListBox1, 1);

    bNowy = velmo::dialogButton(QStringLiteral("Nowy"), panel);
    bOK = velmo::dialogButton(QStringLiteral("OK"), panel, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    auto *row = new QHBoxLayout();
    row->addWidget(bNowy);
    row->addStretch(1);
    row->addWidget(bOK);
    row->addWidget(bAnuluj);
    lay->addLayout(row);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("Usuń"), this, &TOSzablonyOpcjiExt::UsunClick);
    PopupMenu1->addSeparator();
    m_nowy = PopupMenu1->addAction(QStringLiteral("Utworz nowy"), this,
                                   &TOSzablonyOpcjiExt::NowyClick);

    zapytajONazwe = [this] {
        return TOWprowadzTekst::Zapytaj(this, QStringLiteral("Podaj nazwę szablonu"));
    };
    // The list reports the point in viewport coordinates, so the viewport and not the list box
    // maps it to the screen.
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(at)); });
    // Shared by the OK button and a double click on an entry; Cancel goes to reject and leaves
    // Wynik at 0.
    auto ok = [this] {
        Wynik = 1;
        accept();
    };
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, ok);
    connect(bOK, &QPushButton::clicked, this, ok);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(bNowy, &QPushButton::clicked, this, &TOSzablonyOpcjiExt::NowyClick);
}

// Saving is skipped unless the index was loaded. The inherited store is still usable here, because
// base classes are destroyed after this body.
TOSzablonyOpcjiExt::~TOSzablonyOpcjiExt()
{
    // the entries added or removed stay, whatever the result
    if (IndeksWczytany() && !ZapiszIndeks())
        Robocze::Komunikat(
                QStringLiteral("Nie udało się zapisać listy szablonów (%1).").arg(PlikIndeksu()),
                QStringLiteral("Błąd"));
}

void TOSzablonyOpcjiExt::showEvent(QShowEvent *event)
{
    Wynik = 0;
    if (!Wczytaj())
        Robocze::Komunikat(
                QStringLiteral("Nie udało się odczytać listy szablonów (%1).").arg(PlikIndeksu()),
                QStringLiteral("Błąd"));
    wypelnij();
    // Tryb is read while showing, so it must be set before the window is shown; a later change
    // does not update the button or the menu entry.
    bNowy->setEnabled(Tryb == 1);
    m_nowy->setEnabled(Tryb == 1);
    QDialog::showEvent(event);
}

// Row i must stay template i, because the selected row is passed on as the index. Clearing drops
// the selection, and an index out of range, such as the default -1, restores none: with three
// entries 2 selects the last and 3 nothing.
void TOSzablonyOpcjiExt::wypelnij(int zaznacz)
{
    ListBox1->clear();
    for (int i = 0; i < Liczba(); ++i) {
        auto *item = new QListWidgetItem(Nazwy().at(i), ListBox1);
        if (CzyPredefiniowany(i)) {
            // the program's own templates stand first, in italics
            QFont f = item->font();
            f.setItalic(true);
            item->setFont(f);
        }
    }
    if (zaznacz >= 0 && zaznacz < ListBox1->count())
        ListBox1->setCurrentRow(zaznacz);
}

QString TOSzablonyOpcjiExt::PlikWybranegoSzablonu() const
{
    QListWidgetItem *item = ListBox1->currentItem();
    // An item can be current without being selected, so both are checked.
    if (!item || !item->isSelected())
        return QString();
    return PlikSzablonu(ListBox1->row(item));
}

void TOSzablonyOpcjiExt::NowyClick()
{
    // The mode is tested again because this method is public and can be called without the
    // disabled button or menu entry.
    if (Tryb != 1 || !zapytajONazwe)
        return;
    const std::optional<QString> name = zapytajONazwe();
    if (!name)
        return;
    // Nowy returns the index of the row to select after the rebuild.
    wypelnij(Nowy(*name));
}

void TOSzablonyOpcjiExt::UsunClick()
{
    QListWidgetItem *item = ListBox1->currentItem();
    if (!item || !item->isSelected())
        return;
    // Works in either mode. The row is read before the rebuild, which deletes the item.
    Usun(ListBox1->row(item));
    wypelnij();
}
