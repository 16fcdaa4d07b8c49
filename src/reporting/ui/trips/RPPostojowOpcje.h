#pragma once

#include "reporting/trips/RPPostojowOpcje.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Parametry" of the older trips report: its thresholds and switches over the report's record.
class TORPPostojowOpcje : public QDialog
{
    Q_OBJECT
public:
    explicit TORPPostojowOpcje(QWidget *parent = nullptr);

    void Wypelnij(const TRekOpcjeRPPrzejazdow &r);
    // Every value back, whichever button closed the dialog; unreadable numbers become 5.
    void Przejmij(TRekOpcjeRPPrzejazdow &r) const;

    // The report's options button: the dialog filled, shown (modally, or through `pokaz` in
    // tests), every value taken back and the record saved.
    static void Edytuj(TRekOpcjeRPPrzejazdow &r, QWidget *rodzic,
                       const std::function<void(TORPPostojowOpcje &)> &pokaz = {});

    QCheckBox *CheckBox1 = nullptr, *cbUlice = nullptr, *cbBrakStacToPostoj = nullptr,
              *cbIdentyfikacja = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr;
    QRadioButton *rbDystans1 = nullptr, *rbDystans2 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;
    QPushButton *bOK = nullptr, *bAnuluj = nullptr;

    void bOKClick();
};
