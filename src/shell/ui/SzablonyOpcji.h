#pragma once

#include "shell/SzablonyOpcji.h"
#include "shell/ui/TemplateList.h"

#include <QDialog>

// "Szablony opcji": picks, creates and deletes the templates of one option-set id; while alive it
// holds the current template and its typed get and set (velmo::OptionTemplates). Created for
// each use by the calling window and freed afterwards.
class TOSzablonyOpcji : public QDialog, public velmo::OptionTemplates, public velmo::TemplateList
{
    Q_OBJECT
public:
    explicit TOSzablonyOpcji(QWidget *parent = nullptr);

protected:
    std::optional<QString> PokazWybor(std::int32_t id, int tryb) override;
    void showEvent(QShowEvent *event) override;

private:
    void wypelnij(const QString &zaznacz = QString());
    void NowyClick() override;
    void UsunClick() override;
};
