#pragma once

#include "reporting/output/GridModel.h"
#include "tracking/PokazNajblizszePojazdy.h"

#include <QDialog>

#include <functional>

namespace velmo {
class ReportGridView;
}

// "Lista najbliższych pojazdów": the tracked vehicles nearest to a point of the map, nearest
// first. The calling tracking window owns it, fills Lista, calls Przelicz and shows it; a double
// click on a row hands the vehicle back to that window (follow or select), through PokazPojazd.
class TOPokazNajblizszePojazdy : public QDialog
{
    Q_OBJECT
public:
    explicit TOPokazNajblizszePojazdy(QWidget *parent = nullptr);
    ~TOPokazNajblizszePojazdy() override;

    velmo::sledzenie::TNajblizszePojazdy Lista;
    // The calling window's action for a vehicle of the list; empty while none is set.
    std::function<void(std::int32_t id)> PokazPojazd;

    void Wyczysc();
    // The list's computation at this moment, then the grid rows.
    void Przelicz(TDateTime teraz);
    void FormShow();
    void EkranDblClick(int wiersz);

    velmo::ReportGridView *Ekran() const { return m_ekran; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    velmo::ReportGridView *m_ekran;
    velmo::grid::RowTableModel<velmo::sledzenie::TRekNajblizszyPojazd> *m_model;
};
