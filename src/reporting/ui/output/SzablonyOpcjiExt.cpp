/*
 * Fills a dialog with template names and turns the selected row into a file path, a new template
 * or a removal. A row number in the list is also the template's index, so wypelnij rebuilds the
 * list after each addition or removal to keep the two in step. The index is read on each show and
 * written back in the destructor.
 */
#include "reporting/ui/output/SzablonyOpcjiExt.h"

#include "core/RoboczeKomunikaty.h"

#include <QFont>
#include <QListWidget>

TOSzablonyOpcjiExt::TOSzablonyOpcjiExt(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOSzablonyOpcjiExt"));
    budujListe(this, Wynik);
}

// Saving is skipped when no index was loaded, so a window that never read the file leaves it
// alone.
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
    pozwolNaNowy(Tryb == 1);
    QDialog::showEvent(event);
}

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
    if (Tryb != 1 || !zapytajONazwe)
        return;
    const std::optional<QString> name = zapytajONazwe();
    if (!name)
        return;
    // The index returned by Nowy is used as the row to select after the refill.
    wypelnij(Nowy(*name));
}

void TOSzablonyOpcjiExt::UsunClick()
{
    QListWidgetItem *item = ListBox1->currentItem();
    if (!item || !item->isSelected())
        return;
    Usun(ListBox1->row(item));
    wypelnij();
}
