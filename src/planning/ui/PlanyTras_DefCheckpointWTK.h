/*
 * Declares the dialog as a set of public controls over a logic object that the caller owns, with
 * one method for each direction between the two.
 */
#pragma once

#include "planning/PlanyTras_DefCheckpointLogika.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Definicja punktu bazowego" of plans without times: the area, the distance limit and three
// descriptions.
class TOPlanyTras_DefCheckpointWTK : public QDialog
{
    Q_OBJECT
public:
    TOPlanyTras_DefCheckpointWTK(TPlanyTras_DefCheckpointLogika &logika, QWidget *parent = nullptr);

    // Held by reference: the caller's object is edited directly and has to outlive the dialog.
    TPlanyTras_DefCheckpointLogika &Logika;

    QLabel *Label1, *Label8, *Label9;
    QLineEdit *Edit1, *eMaxDyst;
    QToolButton *SpeedButton1;
    QComboBox *cbOpis1, *cbOpis2, *cbOpis3;
    QPushButton *Button1, *Button2;

    void PokazLogike();
    void CzytajKontrolki();
    void Button1Click();
    void WybierzObszar();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
