#pragma once

#include "reporting/EV_RpOdwiedzinObs_Opcje.h"
#include "reporting/ui/OptionControls.h"

#include <QDialog>

class QPushButton;

// "Opcje" of the area-visit report. Every close loads the file again, so only "OK" keeps what
// was changed, and the instance record holds what was saved.
class TOEV_RpOdwiedzinObs_Opcje : public QDialog, public velmo::OptionControls
{
    Q_OBJECT
public:
    explicit TOEV_RpOdwiedzinObs_Opcje(QWidget *parent = nullptr);

    velmo::AreaVisitReportOptions Opcje;
    const TRekOpcjeOdwObs &Rekord() const { return Opcje.Rekord; }
    std::uint8_t Zaakceptowano() const { return Opcje.Zaakceptowano; }

    void Wczytaj();
    bool Zapisz();

    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
};
