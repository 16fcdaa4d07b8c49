#pragma once

#include "reporting/trips/EV_Przej_Opcje.h"
#include "reporting/ui/output/ReportOptionsDialog.h"

class QPushButton;

// "Opcje" of the trips report: what the report analyses, the odometer source, the shortest drives
// and stops, the days of the week, the areas and their minimum stays, business and private
// driving. The report creates one instance with its window and reads the values from it; every
// close loads the three files again, so only "OK" keeps what was changed.
class TOEV_Przej_Opcje : public velmo::EventReportOptionsDialog<velmo::TripsReportOptions>
{
    Q_OBJECT
public:
    explicit TOEV_Przej_Opcje(QWidget *parent = nullptr);

    void ZapiszDoSzablonu(velmo::OptionTemplates &szablony) const;
    void WczytajZSzablonu(velmo::OptionTemplates &szablony);
    // "Wszystko" and "Nic".
    void ZaznaczWszystko(bool on);

    QPushButton *bWszystko = nullptr;
    QPushButton *bNic = nullptr;

protected:
    void odswiez() override;
};
