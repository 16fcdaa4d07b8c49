#pragma once

#include "agriculture/Qarn_EV_RolnZestawienieOpcje.h"
#include "reporting/ui/output/ReportOptionsDialog.h"

#include <functional>
#include <vector>

class QCheckBox;
class QPushButton;
class TPoleCenyPaliwa;

// "Opcje" of the fields-and-machines summary: which stays count, where the fuel price comes
// from and how the pivot shows and exports its numbers. The summary creates it with itself,
// names its two files, loads it and reads its record during each run; every close loads both
// files again, so "Anuluj" drops what "Ustal" changed too.
class TOQarn_EV_RolnZestawienie_Opcje
    : public velmo::EventReportOptionsDialog<velmo::FarmSummaryOptions>
{
    Q_OBJECT
public:
    explicit TOQarn_EV_RolnZestawienie_Opcje(QWidget *parent = nullptr);

    void UstawPliki(const QString &plikOpcji, const QString &plikObszarow);
    std::int32_t MinimalnyCzasPobytu(std::int32_t idObszaru) const
    {
        return Opcje.MinimalnyCzasPobytu(idObszaru);
    }
    // "Ustal" beside "Dokładnie:": the price list's editor, modally.
    void btnCenaPaliwaClick();

    QPushButton *btnCenaPaliwa = nullptr;
    TPoleCenyPaliwa *eSredniaCenaPaliwa = nullptr;
    // Shown disabled: nothing stores or reads it.
    QCheckBox *cbLiczSzerokosciaPrzyrzadu = nullptr;
    // The areas "Ustal" of the minimum stays lists: the maps' prepared areas by default.
    std::function<std::vector<velmo::AreaName>()> ZrodloObszarow;
    // Shows the price list's editor; tests replace it.
    std::function<void(QWidget *owner)> PokazCennik;

protected:
    // "Ustal" of the minimum stays only while they are applied; the average price only with
    // "Średnia:", "Ustal" of the price list only with "Dokładnie:".
    void odswiez() override;
};
