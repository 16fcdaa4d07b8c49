#pragma once

#include <QString>

#include <functional>
#include <optional>

class QAction;
class QDialog;
class QListWidget;
class QMenu;
class QPushButton;

namespace velmo {

// The controls of the "Szablony opcji" windows (the option-set templates of the shell and the
// file templates of the reports): the list under "Szablony:", "Nowy", "OK" and "Anuluj", and the
// list's menu with "Usuń" and "Utworz nowy". Both windows derive from it beside QDialog, so the
// controls keep their names for the windows and the tests alike.
class TemplateList
{
public:
    QListWidget *ListBox1 = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;
    QPushButton *bNowy = nullptr;
    QMenu *PopupMenu1 = nullptr;

    // "Nowy" and "Utworz nowy": the name asked in "Podaj nazwę szablonu"; tests replace it.
    std::function<std::optional<QString>()> zapytajONazwe;

    virtual ~TemplateList() = default;

    // "Nowy" and the menu's "Utworz nowy"; the menu's "Usuń".
    virtual void NowyClick() = 0;
    virtual void UsunClick() = 0;

protected:
    // The controls on the dialog: "OK" and a double click set `wynik` to 1 and accept, "Anuluj"
    // rejects.
    void budujListe(QDialog *dialog, int &wynik);
    // "Nowy" and "Utworz nowy" are offered only where a template is being saved.
    void pozwolNaNowy(bool on);

private:
    QAction *m_nowy = nullptr;
};

} // namespace velmo
