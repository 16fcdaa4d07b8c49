#pragma once

#include "reporting/output/SzablonyOpcjiExt.h"
#include "shell/ui/TemplateList.h"

#include <QDialog>

// "Szablony opcji" of the windows whose templates are whole files: the predefined templates and
// the user's own, chosen to read (mode 0) or to save into (mode 1, "Nowy" allowed). Created for
// one use and freed afterwards; the user index is written when the window is freed, whatever the
// result.
class TOSzablonyOpcjiExt : public QDialog,
                           public velmo::FileOptionTemplates,
                           public velmo::TemplateList
{
    Q_OBJECT
public:
    explicit TOSzablonyOpcjiExt(QWidget *parent = nullptr);
    ~TOSzablonyOpcjiExt() override;

    int Wynik = 0; // 1 after "OK"

    // The full path of the selected entry, empty when nothing is selected.
    QString PlikWybranegoSzablonu() const;

    void NowyClick() override;
    void UsunClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void wypelnij(int zaznacz = -1);
};
