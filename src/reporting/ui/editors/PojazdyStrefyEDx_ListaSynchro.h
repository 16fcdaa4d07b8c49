#pragma once

#include "maps/StrefyListaSynchro.h"

#include <QDialog>

#include <vector>

class QAction;
class QMenu;
class QPushButton;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Lista synchronizacji stref pobytu z serwerem" over its logic, on the zone editor's table.
// It lives above the maps because its list is the shared report grid.
class TOPojazdyStrefyEDx_ListaSynchro : public QDialog
{
    Q_OBJECT
public:
    TOPojazdyStrefyEDx_ListaSynchro(TOBXML_StrefyPobytu &tabela, QWidget *parent = nullptr);
    ~TOPojazdyStrefyEDx_ListaSynchro() override;

    TStrefyListaSynchroLogika Logika;

    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;
    QPushButton *bEksportujWybrane = nullptr, *bEksportujWszystko = nullptr, *Button1 = nullptr,
                *Button4 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *N1 = nullptr, *N3 = nullptr, *Wymusynchronizacj1 = nullptr,
            *Zaznaczwszystko1 = nullptr, *Odznaczwszystko1 = nullptr;

    // The data rows selected, top to bottom.
    std::vector<int> Wybrane() const;
    // FormShow without the modal loop (shots, tests).
    void FormShow();
    void PopupMenu1Popup();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pokazWiersze();
};
