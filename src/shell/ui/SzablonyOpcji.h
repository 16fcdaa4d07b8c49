#pragma once

#include "shell/SzablonyOpcji.h"

#include <QDialog>

class QListWidget;
class QMenu;
class QPushButton;

// "Szablony opcji": picks, creates and deletes the templates of one option-set id; while alive it
// holds the current template and its typed get and set (velmo::OptionTemplates). Created for
// each use by the calling window and freed afterwards.
class TOSzablonyOpcji : public QDialog, public velmo::OptionTemplates
{
    Q_OBJECT
public:
    explicit TOSzablonyOpcji(QWidget *parent = nullptr);

    QListWidget *ListBox1 = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;
    QPushButton *bNowy = nullptr;
    QMenu *PopupMenu1 = nullptr;

    // "Nowy" and "Utworz nowy": the name asked in "Podaj nazwę szablonu"; tests replace it.
    std::function<std::optional<QString>()> zapytajONazwe;

protected:
    std::optional<QString> PokazWybor(std::int32_t id, int tryb) override;
    void showEvent(QShowEvent *event) override;

private:
    void wypelnij(const QString &zaznacz = QString());
    void NowyClick();
    void UsunClick();
    QAction *m_usun = nullptr;
    QAction *m_nowy = nullptr;
};
