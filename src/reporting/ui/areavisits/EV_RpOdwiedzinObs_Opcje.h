#pragma once

#include "reporting/areavisits/EV_RpOdwiedzinObs_Opcje.h"
#include "reporting/ui/output/ReportOptionsDialog.h"

// "Opcje" of the area-visit report. Every close loads the file again, so only "OK" keeps what
// was changed, and the instance record holds what was saved.
class TOEV_RpOdwiedzinObs_Opcje : public velmo::ReportOptionsDialog<velmo::AreaVisitReportOptions>
{
    Q_OBJECT
public:
    explicit TOEV_RpOdwiedzinObs_Opcje(QWidget *parent = nullptr);

protected:
    QWidget *pierwszyFokus() const override; // the minimum stay
};
