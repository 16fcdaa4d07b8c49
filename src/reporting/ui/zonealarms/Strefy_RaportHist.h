#pragma once

#include "core/TColor.h"
#include "reporting/zonealarms/Strefy_RaportHist.h"

#include "reporting/ui/common/WprowadzUwage.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class TWprowadzDate;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Strefy": the zone alarms the server recorded in a period of at most 98 days, with their
// durations and the users' notes; printed, exported and put on a map. Made once by the main
// window and kept. The run, the rows and the one cell function are the logic's (Raport()).
class TOStrefy_RaportHist : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 17;

    explicit TOStrefy_RaportHist(QWidget *parent = nullptr);
    ~TOStrefy_RaportHist() override;

    Strefy_RaportHist::TStrefyRaportHist &Raport() { return m_raport; }

    void UstawPojazdy(const std::vector<std::int32_t> &ids);
    void UstawOkres(TDateTime od, TDateTime doDnia);
    void Button2Click(); // "Wyznacz"
    void ePojazdClick();
    // A double click on a grid cell (1 the first data row).
    void EkranDblClick(int wiersz, int kolumna);
    void BitBtn1Click(); // "Na mapę"
    void BitBtn2Click(); // PDF
    void BitBtn3Click(); // CSV
    void BitBtn4Click(); // print
    void BitBtn5Click(); // help
    void OdswiezSiatke();

    // Replaceable for tests and shots: the picker, the note dialog, the map.
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            WybierzPojazdy;
    using TUwaga = TUwagaWiersza;
    std::function<std::optional<TUwaga>(const TUwaga &)> EdytujUwage;
    std::function<void(const std::vector<Strefy_RaportHist::TSymbol> &)> PokazMape;

    QLineEdit *ePojazd = nullptr;
    TWprowadzDate *eOdD = nullptr, *eDoD = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr,
                *BitBtn5 = nullptr;
    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void odczytajDaty();

    Strefy_RaportHist::TStrefyRaportHist m_raport;
    bool m_zajety = false;
};

namespace velmo {
// The factory of the command table ("Raport stref", the "Naruszenia stref" button).
void registerZoneAlarmHistoryWindow();
// The shots of both zone alarm windows.
void registerZoneAlarmShots();
} // namespace velmo

extern TOStrefy_RaportHist *OStrefy_RaportHist;
