#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TWprowadzCzas;

// "Parametry punktu trasy": the times, the distance from the previous point, the description and
// the stop flag of one route point. The caller fills the controls and takes them back after "OK".
class TOZlec24_TrasaParamPunkt : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kOpis = 63; // typed; the point keeps 64

    explicit TOZlec24_TrasaParamPunkt(QWidget *parent = nullptr);

    QLineEdit *eObszar = nullptr, *eDystans = nullptr, *eOpis = nullptr;
    TWprowadzCzas *eCzasIn = nullptr, *eCzasOut = nullptr;
    QCheckBox *cbFStop = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr, *Label6 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    int Wynik = 0; // 1 after "OK", cleared at every showing

    // The first point has no arrival and no distance, the last one no departure.
    void UstawPrzyjazd(bool aktywny);
    void UstawWyjazd(bool aktywny);

protected:
    void showEvent(QShowEvent *event) override;
};
