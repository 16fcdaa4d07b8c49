#pragma once

#include "fleet/TerminarzPojazdowLogika.h"
#include "fleet/ui/KalendarzWidok.h"

#include <QWidget>

class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

// "Terminarz pojazdów": the vehicles' service schedule as a calendar with the chosen vehicles'
// resources, the grid of the events under it, the view menu, the vehicle choice through the farm
// picker, the exchange with the server and "-> CSV". Created on first use and kept.
class TOTerminarzPojazdow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 46; // on the window bar
    explicit TOTerminarzPojazdow(QWidget *parent = nullptr, const QString &katalogBaz = QString(),
                                 const std::vector<std::pair<std::int32_t, QString>> *pojazdy
                                 = nullptr);
    ~TOTerminarzPojazdow() override;

    TTerminarzPojazdowLogika Logika;
    velmo::kalendarz::TKalendarz *Kalendarz = nullptr;
    TTerminarzSiatkaModel *Model = nullptr;
    QTableView *Siatka = nullptr;
    QPushButton *bWybierzWidok = nullptr;
    QMenu *MenuWidoku = nullptr;
    QLineEdit *eWybierzPojazdy = nullptr;
    QPushButton *bCSV = nullptr, *bEksport = nullptr, *bImport = nullptr;
    QMenu *MenuSiatki = nullptr;

    void UstawWidok(velmo::kalendarz::RodzajWidoku w);
    void WybierzPojazdyClick();
    void UstawWybranePojazdy(const std::vector<std::int32_t> &id);
    void CSVClick();
    void EksportClick() { Logika.Eksportuj(); }
    void ImportClick() { Logika.Importuj(); }

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void menuSiatki(const QPoint &p);
};

extern TOTerminarzPojazdow *OTerminarzPojazdow;

namespace velmo {
// The command window "TOTerminarzPojazdow" (Edycja "Terminarz pojazdów").
void registerVehicleSchedulerWindow();
} // namespace velmo
