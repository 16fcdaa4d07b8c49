/*
 * Lets the user pick, create or delete a named template of one option set. PokazWybor stores the
 * id and mode and runs the dialog, whose show event loads the names; the chosen name is returned
 * only after a confirmed selection. The two functions at the end wrap this for option windows:
 * choose a template, then hand the still living object to a callback.
 */
#include "shell/ui/SzablonyOpcji.h"

#include "core/Cp1250.h"
#include "core/RoboczeKomunikaty.h"

#include <QListWidget>

TOSzablonyOpcji::TOSzablonyOpcji(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOSzablonyOpcji"));
    // Passed by reference: the OK handler made there writes its 1 into this member.
    budujListe(this, Wynik);
}

void TOSzablonyOpcji::showEvent(QShowEvent *event)
{
    // Clears the previous answer, so closing the dialog without OK cannot return an old choice.
    Wynik = 0;
    wypelnij();
    pozwolNaNowy(Tryb == 1);
    QDialog::showEvent(event);
}

// Reads the names afresh each time. With an empty argument no row is selected here.
void TOSzablonyOpcji::wypelnij(const QString &zaznacz)
{
    QStringList names;
    ListaNazwSzablonow(IdOpcji, names);
    ListBox1->clear();
    ListBox1->addItems(names);
    if (!zaznacz.isEmpty()) {
        for (int i = 0; i < ListBox1->count(); ++i) {
            if (ListBox1->item(i)->text() == zaznacz)
                ListBox1->setCurrentRow(i);
        }
    }
}

std::optional<QString> TOSzablonyOpcji::PokazWybor(std::int32_t id, int tryb)
{
    IdOpcji = id;
    Tryb = tryb;
    exec();
    // A list can have a current row that is not selected, so both are checked before its text
    // counts as a choice.
    if (Wynik != 1 || !ListBox1->currentItem() || !ListBox1->currentItem()->isSelected())
        return std::nullopt;
    return ListBox1->currentItem()->text();
}

void TOSzablonyOpcji::NowyClick()
{
    if (Tryb != 1 || !zapytajONazwe)
        return;
    const std::optional<QString> name = zapytajONazwe();
    if (!name)
        return;
    if (!NowySzablon(IdOpcji, *name))
        Robocze::Komunikat(QStringLiteral("Nie udało się zapisać szablonów opcji."),
                           QStringLiteral("Błąd"));
    // The search uses the name cut to the record's capacity in Cp1250 bytes; a longer name would
    // not match its shortened entry. The list is reloaded after a failed save as well.
    wypelnij(velmo::cutToCp1250Bytes(*name, TRekSzablonOpcji::kPojemnoscNazwy));
}

void TOSzablonyOpcji::UsunClick()
{
    QListWidgetItem *item = ListBox1->currentItem();
    // The question is asked only when a row is really selected.
    if (!item || !item->isSelected() || !Robocze::Potwierdz())
        return;
    if (!UsunSzablon(IdOpcji, item->text()))
        Robocze::Komunikat(QStringLiteral("Nie udało się zapisać szablonów opcji."),
                           QStringLiteral("Błąd"));
    wypelnij();
}

namespace velmo {

void zapiszSzablonOpcji(QWidget *okno, std::int32_t id, const std::function<bool(OptionTemplates &)> &zapisz)
{
    // The object holds the current template while the callback works, so the callback must not
    // keep the reference. Cancelling the choice ends quietly.
    TOSzablonyOpcji szablony(okno);
    if (!szablony.WybierzSzablonDoZapisu(id))
        return;
    if (!zapisz(szablony))
        Robocze::Komunikat(QStringLiteral("Nie udało się zapisać szablonów opcji."), QStringLiteral("Błąd"));
}

void odczytajSzablonOpcji(QWidget *okno, std::int32_t id,
                          const std::function<void(OptionTemplates &)> &zastosuj)
{
    TOSzablonyOpcji szablony(okno);
    if (szablony.WybierzSzablonDoOdczytu(id))
        zastosuj(szablony);
}

} // namespace velmo
