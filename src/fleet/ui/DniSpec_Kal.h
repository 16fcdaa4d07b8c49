#pragma once

#include "fleet/DniSpecLogika.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TODniSpec_Dodaj;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Dni wolne - kalendarz": the special days of one vehicle or of the global calendar (or all),
// added and edited through "Dzień specjalny", deleted here only, imported from a CSV file and
// synchronised with the server. Works on its own copy of the special-days table; every change is
// saved at once.
class TODniSpec_Kal : public QDialog
{
    Q_OBJECT
public:
    // `folderTabel`: the folder of the special-days table (empty: the program's).
    explicit TODniSpec_Kal(QWidget *parent = nullptr, const QString &folderTabel = QString());
    ~TODniSpec_Kal() override;

    TDniSpecKalLogika Logika;

    // The dialogs shown modally (tests answer them in place): "Dzień specjalny" true after its
    // "OK"; the CSV import and the synchronisation over the window's table.
    std::function<bool(TODniSpec_Dodaj &)> PokazDodaj;
    std::function<void(TOBXML_DzienSpec &)> PokazImport;
    std::function<void(TOBXML_DzienSpec &)> PokazSynchro;
    // The one-vehicle choice: the chosen vehicle's SN, 0 or less for none (the shared picker).
    std::function<std::int32_t()> WybierzPojazd;

    QPushButton *bDodaj = nullptr, *bGlobalny = nullptr, *bUsun = nullptr;
    QPushButton *bImport = nullptr, *bSynchro = nullptr;
    QLineEdit *ePojazd = nullptr;
    QCheckBox *cbWszystkie = nullptr;
    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;

    // The grid's current data row (0 for the first shown day), -1 for none; and set.
    int BiezacyWiersz() const;
    void UstawBiezacyWiersz(int wiersz);

    void Odswiez();
    void DodajClick();
    void EdytujWiersz(int wiersz); // a double click on a data row
    void NaglowekDblClick(int kolumna);
    void GlobalnyClick();
    void PojazdClick();
    void UsunClick();
    void ImportClick();
    void SynchroClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool pokazDodaj(TRekBXML_DzienSpec *rekord);
    void odlacz();
};

namespace velmo {
// The factory of the command "Edycja.DniWolne" ("TODniSpec_Kal").
void registerSpecialDaysWindow();
} // namespace velmo
