#pragma once

#include "shell/SzablonyOpcji.h"
#include "shell/ui/TemplateList.h"

#include <QDialog>

#include <functional>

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

namespace velmo {
// The option windows' two template buttons. "Zapisz opcje jako szablon": the template chosen for
// saving is handed to `zapisz`, which fills and stores it; a failed store is told. "Odczytaj
// szablon opcji": the template chosen for reading is handed to `zastosuj`.
void zapiszSzablonOpcji(QWidget *okno, std::int32_t id, const std::function<bool(OptionTemplates &)> &zapisz);
void odczytajSzablonOpcji(QWidget *okno, std::int32_t id,
                          const std::function<void(OptionTemplates &)> &zastosuj);
} // namespace velmo
