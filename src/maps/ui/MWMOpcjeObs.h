#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class TOObsl_Obszary;

// "Wyświetlanie obszarów": which areas a map panel shows, and the display classes of its areas.
class TOMWMOpcjeObs : public QDialog
{
    Q_OBJECT
public:
    explicit TOMWMOpcjeObs(QWidget *parent = nullptr);

    QCheckBox *cbObszary = nullptr;  // "Obszary"
    QCheckBox *cbStrefy = nullptr;   // "Strefy", only while "Obszary" is checked
    QCheckBox *cbObszaryS = nullptr; // "Stałe"
    QPushButton *Button1 = nullptr;  // "Klasy obszarów"
    TOObsl_Obszary *Obszary = nullptr;

    void cbObszaryClick();
    void Button1Click();
};
