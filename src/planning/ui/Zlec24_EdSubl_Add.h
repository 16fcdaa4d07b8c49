#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// "Dodaj sublicencję": the sub-licence out of a fixed list and the area where its access ends,
// chosen from the route's areas or typed.
class TOZlec24_EdSubl_Add : public QDialog
{
    Q_OBJECT
public:
    explicit TOZlec24_EdSubl_Add(QWidget *parent = nullptr);

    QComboBox *eSubl = nullptr, *eObs = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    int Wynik = 0; // 1 after "OK"

    void Button1Click();
};
