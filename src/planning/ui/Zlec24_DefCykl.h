#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

// "Generacja cyklicznych zleceń": how often an order repeats, a count of days or weeks, or every
// month. The result flag is set by "OK" and cleared at every showing.
class TOZlec24_DefCykl : public QDialog
{
    Q_OBJECT
public:
    explicit TOZlec24_DefCykl(QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    bool Wynik = false;

    void Button1Click();
    // The count typed (0 when unreadable) and the unit chosen (1 days, 2 weeks, 3 months).
    int Liczba() const;
    int Jednostka() const;

protected:
    void showEvent(QShowEvent *event) override;
};
