#pragma once

#include "reporting/ui/output/ReportOptionsDialog.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"

class QLabel;

// "Opcje" of the two working-time reports. Every close loads the files again, so only "OK" keeps
// what was changed.
class TOEV_RTar_Opcje : public velmo::ReportOptionsDialog<velmo::WorkingTimeReportOptions>
{
    Q_OBJECT
public:
    explicit TOEV_RTar_Opcje(QWidget *parent = nullptr);

    QLabel *lWe4 = nullptr; // "Jazda służbowa gdy we4:"

protected:
    // The input-4 controls only with "Rozróżniaj stany: służbowy / prywatny".
    void odswiez() override;
};
