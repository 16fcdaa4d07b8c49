#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

// "Opcje" of the detailed report: five boxes that the report and the windows opening it read and
// set themselves; nothing is stored. "OK" only closes.
class TORaportSzczegolowy_Opcje : public QDialog
{
    Q_OBJECT
public:
    explicit TORaportSzczegolowy_Opcje(QWidget *parent = nullptr);

    QCheckBox *cbPominBlednePoz = nullptr;
    QCheckBox *CheckBox1 = nullptr; // "Pozostaw niepoprawne pozycje": hidden, disabled
    QCheckBox *cbDaneZCzuwania = nullptr;
    QCheckBox *cbKazdeZdarzenie = nullptr;
    QCheckBox *cbFiltrEkran = nullptr;
    QPushButton *bOK = nullptr;
};
