#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Parametry współpracy z mapą zewnętrzną": the outside map program's window name and the path of
// its program file. The confirmed flag is cleared when shown and set only by "OK".
class TOParametryMapyZew : public QDialog
{
    Q_OBJECT
public:
    explicit TOParametryMapyZew(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    bool Wynik = false;

    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent *event) override;
};
