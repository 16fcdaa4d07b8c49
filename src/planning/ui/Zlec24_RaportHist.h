#pragma once

#include "planning/Zlec24_RaportHist.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class TWprowadzDate;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Zlecenia dobowe": the daily orders of a period with the arrival at their target and the delay,
// filtered by vehicle, driver and cargo, sorted by a double click on a header, written as PDF or
// CSV or printed as text. Made once by the main window and kept. A request that fails leaves the
// grid empty and says so with its status under the grid.
class TOZlec24_RaportHist : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 27;

    explicit TOZlec24_RaportHist(QWidget *parent = nullptr);
    ~TOZlec24_RaportHist() override;

    Zlec24_RaportHist::TZlec24RaportHist &Logika() { return m_logika; }

    void Button1Click(); // "Wyznacz"
    // A filter changed: the rows again.
    void FiltrZmieniony();
    // A double click on the header cell at grid position `pozycja`.
    void EkranNaglowekDblClick(int pozycja);
    void BitBtn2Click(); // PDF
    void BitBtn3Click(); // CSV
    void BitBtn4Click(); // text printing
    // The grid again from the rows shown.
    void OdswiezSiatke();

    TWprowadzDate *eOdD = nullptr, *eDoD = nullptr;
    QPushButton *Button1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;
    QComboBox *ePojazd = nullptr, *eKierowca = nullptr, *eLadunek = nullptr;
    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;
    QLabel *lBlad = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QComboBox *filtr(int ktory) const;
    void wypelnijFiltry();
    void ustawSzerokosci();
    void pokazBlad();

    Zlec24_RaportHist::TZlec24RaportHist m_logika;
    bool m_budowanie = false; // the filters do not react while the rows are built
};

namespace velmo {
// The factory of the command table ("Zlecenia dobowe" of "Raporty", feature 23).
void registerDailyOrdersReportWindow();
} // namespace velmo

extern TOZlec24_RaportHist *OZlec24_RaportHist;
