#pragma once

#include "reporting/EV_RStat_Opcje.h"
#include "reporting/ui/OptionControls.h"

#include <QDialog>

class QPushButton;

// "Opcje" of the statistics report. The report reads the percentage and the error limit from the
// instance record and the two boxes from the controls; "Anuluj" loads the file again, the close
// box leaves the controls as they are.
class TOEV_RStat_Opcje : public QDialog, public velmo::OptionControls
{
    Q_OBJECT
public:
    explicit TOEV_RStat_Opcje(QWidget *parent = nullptr);

    velmo::StatisticsReportOptions Opcje;
    const TRekOpcjeRStat &Rekord() const { return Opcje.Rekord; }
    std::uint8_t Zaakceptowano() const { return Opcje.Zaakceptowano; }

    void Wczytaj(); // the file into the instance and the controls
    bool Zapisz();  // the controls into the instance and the file
    void ZapiszDoSzablonu(velmo::OptionTemplates &szablony) const;
    // The four controls only.
    void WczytajZSzablonu(velmo::OptionTemplates &szablony);

    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
