#pragma once

#include "reporting/intervals/EV_RpPrzedzOpcje.h"
#include "reporting/ui/output/ReportOptionsDialog.h"

// "Opcje" of the interval report: which lines the rows show, the address lookup after every
// computation and whether several vehicles may be chosen. The report reads the check boxes;
// every close, "Anuluj" and the close box alike, reads the file again, so the boxes always show
// the stored state.
class TOEV_RpPrzedzOpcje : public velmo::ReportOptionsDialog<velmo::IntervalReportOptions>
{
    Q_OBJECT
public:
    explicit TOEV_RpPrzedzOpcje(QWidget *parent = nullptr);

    // The check box's state by its offset in the record (TRekOpcjePrzedz).
    bool Zaznaczone(int offset) const;
};

// Registers the shots of the interval report's dialogs.
namespace velmo {
void registerIntervalReportShots();
}
