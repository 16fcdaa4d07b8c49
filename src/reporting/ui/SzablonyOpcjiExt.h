#pragma once

#include "reporting/SzablonyOpcjiExt.h"

#include <QDialog>

#include <functional>
#include <optional>

class QListWidget;
class QMenu;
class QPushButton;

// "Szablony opcji" of the windows whose templates are whole files: the predefined templates and
// the user's own, chosen to read (mode 0) or to save into (mode 1, "Nowy" allowed). Created for
// one use and freed afterwards; the user index is written when the window is freed, whatever the
// result.
class TOSzablonyOpcjiExt : public QDialog, public velmo::FileOptionTemplates
{
    Q_OBJECT
public:
    explicit TOSzablonyOpcjiExt(QWidget *parent = nullptr);
    ~TOSzablonyOpcjiExt() override;

    int Wynik = 0; // 1 after "OK"

    // The full path of the selected entry, empty when nothing is selected.
    QString PlikWybranegoSzablonu() const;

    QListWidget *ListBox1 = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;
    QPushButton *bNowy = nullptr;
    QMenu *PopupMenu1 = nullptr;

    // "Nowy" and "Utworz nowy": the name asked in "Podaj nazwę szablonu"; tests replace it.
    std::function<std::optional<QString>()> zapytajONazwe;

    void NowyClick();
    void UsunClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void wypelnij(int zaznacz = -1);
    QAction *m_nowy = nullptr;
};
