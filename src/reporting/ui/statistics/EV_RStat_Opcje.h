#pragma once

#include "reporting/statistics/EV_RStat_Opcje.h"
#include "reporting/ui/output/ReportOptionsDialog.h"

// "Opcje" of the statistics report. The report reads the percentage and the error limit from the
// instance record and the two boxes from the controls; "Anuluj" loads the file again, the close
// box leaves the controls as they are.
class TOEV_RStat_Opcje : public velmo::ReportOptionsDialog<velmo::StatisticsReportOptions>
{
    Q_OBJECT
public:
    explicit TOEV_RStat_Opcje(QWidget *parent = nullptr);

    // The controls into the instance and the file, then the clamped and fallen-back values shown.
    bool Zapisz() override;
    void ZapiszDoSzablonu(velmo::OptionTemplates &szablony) const;
    // The four controls only.
    void WczytajZSzablonu(velmo::OptionTemplates &szablony);

protected:
    void anuluj() override;
    void done(int result) override;
};
