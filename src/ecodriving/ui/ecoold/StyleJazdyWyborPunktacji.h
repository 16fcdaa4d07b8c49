#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// "Wybierz składowe punktacji": the measures of the older eco-driving score with a tick each; the
// options dialog ticks the measures it shows and reads the ticks back after "Ok".
class TOStyleJazdyWyborPunktacji : public QDialog
{
    Q_OBJECT
public:
    explicit TOStyleJazdyWyborPunktacji(QWidget *parent = nullptr);

    QListWidget *CheckListBox = nullptr;
    QPushButton *SelectAllBtn = nullptr;   // "Zaznacz wszystko"
    QPushButton *DeselectAllBtn = nullptr; // "Odznacz wszystko"
    QPushButton *OkBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    void AddItem(const QString &text, bool checked);
    int Count() const;
    bool IsChecked(int index) const;
    void SetChecked(int index, bool checked);

    void SelectAllBtnClick();
    void DeselectAllBtnClick();
};
