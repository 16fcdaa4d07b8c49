#pragma once

#include "agriculture/Qarn_EV_ROgol_Opcje.h"
#include "reporting/ui/output/ReportOptionsDialog.h"

#include <functional>
#include <vector>

class QPushButton;
class QTabWidget;

// "Opcje" of the machine-operation report on three pages: what the report analyses, how it
// counts (distance source, kind of inputs, summaries, costs) and the area stays, drives and
// period check. The report names its two files, loads the dialog once and reads its controls and
// record while it computes; every close loads both files again, so only "OK" keeps a change.
class TOQarn_EV_ROgol_Opcje : public velmo::EventReportOptionsDialog<velmo::FarmReportOptions>
{
    Q_OBJECT
public:
    explicit TOQarn_EV_ROgol_Opcje(QWidget *parent = nullptr);

    void UstawPliki(const QString &plikOpcji, const QString &plikObszarow);
    void ZapiszDoSzablonu(velmo::OptionTemplates &szablony) const;
    void WczytajZSzablonu(velmo::OptionTemplates &szablony);
    // "Wszystko" and "Nic" of "Analizuj:".
    void ZaznaczAnalize(bool wlacz);

    QTabWidget *Strony() const { return m_strony; }
    QPushButton *bWszystko = nullptr;
    QPushButton *bNic = nullptr;
    // The areas "Ustal" lists: the maps' prepared area list by default; tests give their own.
    std::function<std::vector<velmo::AreaName>()> ZrodloObszarow;

protected:
    // "Ustal" with "Uwzględnij minimalne czasy pobytów w obszarach", the four driving thresholds
    // with "Progi czasu jazdy:", the two period edits with the automatic period check.
    void odswiez() override;

private:
    QTabWidget *m_strony = nullptr;
};
