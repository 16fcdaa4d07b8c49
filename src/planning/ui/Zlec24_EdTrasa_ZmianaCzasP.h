#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class TWprowadzCzas;

// "Zmiana czasu obowiązywania trasy": the route's current start shown, the new one typed. The
// caller fills both and applies the new start after "OK".
class TOZlec24_EdTrasa_ZmianaCzasP : public QDialog
{
    Q_OBJECT
public:
    explicit TOZlec24_EdTrasa_ZmianaCzasP(QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;
    TWprowadzCzas *eCzas = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    int Wynik = 0; // 1 after "OK", cleared at every showing

protected:
    void showEvent(QShowEvent *event) override;
};
