#pragma once

#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/ui/output/ReportOptionsDialog.h"

class QPushButton;

// "Opcje" of the vehicle operation report: the analysis switches, the odometer source, the
// summary corrections, the costs and the per-area minimum stays. Every report that needs the
// options creates its own instance (owned by its window) and reads them from it; every close
// loads both files again, so only "OK" keeps what was changed.
class TOEV_ROgol_Opcje : public velmo::EventReportOptionsDialog<velmo::OperationReportOptions>
{
    Q_OBJECT
public:
    explicit TOEV_ROgol_Opcje(QWidget *parent = nullptr);

    void ZapiszDoSzablonu(velmo::OptionTemplates &szablony) const;
    void WczytajZSzablonu(velmo::OptionTemplates &szablony);

    QPushButton *bZaznacz = nullptr;
    QPushButton *bOdznacz = nullptr;

protected:
    // "Ustal" only with "Uwzględnij minimalne czasy pobytów w obszarach".
    void odswiez() override;
};
