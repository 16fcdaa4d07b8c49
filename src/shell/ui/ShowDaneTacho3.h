#pragma once

#include "shell/ShowDaneTacho3.h"

#include <QDialog>

#include <cstdint>

class QTableView;

// "Zaawansowane czasy tacho": the remaining driving and rest times that a vehicle's tachograph last
// reported for the driver in the cab. Opened modally for the selected vehicle from the vehicle
// lists of the tracking windows, created for one showing and freed afterwards (Pokaz).
class TOShowDaneTacho3 : public QDialog
{
    Q_OBJECT
public:
    explicit TOShowDaneTacho3(QWidget *parent = nullptr);
    ~TOShowDaneTacho3() override;

    // The opener's way: the window for the vehicle and its driver, shown modally, then freed.
    static void Pokaz(QWidget *owner, std::int32_t idPojazdu, std::int32_t idKierowcy,
                      std::int32_t bityKierowcy);

    velmo::RawTachoViewer &logika() { return m_logika; }

    QTableView *Ekran = nullptr; // the two-column grid

    void FormShow();
    void FormResize();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void dopasujRozmiar();

    velmo::RawTachoViewer m_logika;
    bool m_pokazane = false;
};
