#pragma once

#include "reporting/output/RPObszarowConfDruk.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

// "Opcje wydruku": whether a report table printed as text is printed in colour. The two boxes
// exclude each other (both may be off); "O&K" stores the choice.
class TOParametryWydrukuRaportu : public QDialog
{
    Q_OBJECT
public:
    explicit TOParametryWydrukuRaportu(QWidget *parent = nullptr);

    TRekOpcjeWydruku Opcje;
    int Zaakceptowano = 0;

    QCheckBox *cbDrukKolorowy = nullptr;
    QCheckBox *cbDrukKolAnomalie = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

    void bOKClick();

protected:
    void showEvent(QShowEvent *e) override;
};
