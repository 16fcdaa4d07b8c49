#pragma once

#include "reporting/EV_RTar_Opcje.h"
#include "reporting/ui/OptionControls.h"

#include <QDialog>

class QLabel;
class QPushButton;

// "Opcje" of the two working-time reports. Every close loads the files again, so only "OK" keeps
// what was changed.
class TOEV_RTar_Opcje : public QDialog, public velmo::OptionControls
{
    Q_OBJECT
public:
    explicit TOEV_RTar_Opcje(QWidget *parent = nullptr);

    velmo::WorkingTimeReportOptions Opcje;
    const TRekOpcjeRTar &Rekord() const { return Opcje.Rekord; }
    std::uint8_t Zaakceptowano() const { return Opcje.Zaakceptowano; }

    void Wczytaj();
    bool Zapisz();

    QLabel *lWe4 = nullptr; // "Jazda służbowa gdy we4:"
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    // The input-4 controls only with "Rozróżniaj stany: służbowy / prywatny".
    void odswiezWe4();
};
