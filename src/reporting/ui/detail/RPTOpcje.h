#pragma once

#include "reporting/detail/RPTOpcje.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;
class QRadioButton;

// "Parametry współpracy z mapą": the telemetry window's options of its cooperation with the
// outside map program. Created by the window's "Opcje" and freed after it.
class TORPTOpcje : public QDialog
{
    Q_OBJECT
public:
    explicit TORPTOpcje(QWidget *parent = nullptr);

    // The controls take the options (the second radio button is the opposite of the first).
    void Pokaz(const TRekOpcjeRTM &opcje);
    // The options as the controls show them.
    TRekOpcjeRTM Odczytaj() const;

    // The whole of "Opcje": the dialog shown modally over `rodzic`, the file rewritten after "Ok"
    // and after "Anuluj", and `animacja` told the new double-click option when it changed. A
    // test may answer the dialog through `odpowiedz` (true "Ok") instead of showing it.
    static void Opcje(QWidget *rodzic, TRekOpcjeRTM &opcje,
                      const std::function<void(bool)> &animacja,
                      const std::function<bool(TORPTOpcje &)> &odpowiedz = {});

    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr,
              *CheckBox4 = nullptr, *CheckBox5 = nullptr;
    QRadioButton *rbDwuklikIkona = nullptr, *rbDwuklikMax = nullptr;
    QPushButton *bOk = nullptr, *bAnuluj = nullptr;
};
