#pragma once

#include "planning/PlanyTras_DefCheckpointLogika.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TWprowadzCzas;

// "Definicja punktu bazowego" of timed plans: the area, the point kind, arrival and departure
// with their allowances, the distance limit and three descriptions, over the editor's logic of
// one checkpoint.
class TOPlanyTras_DefCheckpoint : public QDialog
{
    Q_OBJECT
public:
    TOPlanyTras_DefCheckpoint(TPlanyTras_DefCheckpointLogika &logika, QWidget *parent = nullptr);

    TPlanyTras_DefCheckpointLogika &Logika;

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    QLineEdit *Edit1, *eSpozP, *eSpozK, *eMaxDyst;
    QToolButton *SpeedButton1;
    TWprowadzCzas *eCzasP, *eCzasK;
    QRadioButton *rbStart, *rbPrzel, *rbKon;
    QComboBox *cbOpis1, *cbOpis2, *cbOpis3;
    QPushButton *Button1, *Button2;

    // The controls from the logic (after the editor prepared it), and back.
    void PokazLogike();
    void CzytajKontrolki();
    // "OK": closes only with complete input.
    void Button1Click();
    // The area picker in single choice of server ids, areas and zones.
    void WybierzObszar();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ustawWlaczone();
};
