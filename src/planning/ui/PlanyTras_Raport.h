#pragma once

#include "planning/PlanyTras_RaportLogika.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TModelPlanowRaportu;
class TModelObszarowRaportu;
class TOPlanyTrasRP_Opcje;
class TWprowadzDate;

// "Plany tras": the route plan realisation of the chosen vehicles over a period, one row per
// vehicle and plan day, and the lateness and delay per area on the second page. Created once by
// the main window's command and kept (OPlanyTras_Raport).
class TOPlanyTras_Raport : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 19;

    explicit TOPlanyTras_Raport(QWidget *parent = nullptr);
    ~TOPlanyTras_Raport() override;

    TPlanyTras_RaportLogika Logika;

    QLineEdit *Edit1, *Edit2;
    TWprowadzDate *eOdD, *eDoD;
    QPushButton *bWyznacz, *bSzybko;
    QToolButton *BitBtn1, *BitBtn2, *BitBtn4, *BitBtn3, *BitBtn5;
    QCheckBox *cbPominCache, *cbAutoPrzelicz, *cbPrzelicz;
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    QTableView *Ekran, *EkranO;
    QMenu *PopupMenu1;
    QAction *Pokacatraspojazdu1, *Raporteksploatacji1, *Raportprzejazdw1, *Pokatenplanpracy1;
    TOPlanyTrasRP_Opcje *Opcje = nullptr;

    // the dialogs and choices, replaceable by tests
    std::function<std::vector<std::int32_t>(const std::vector<std::int32_t> &)> WybierzPojazdy;
    std::function<bool(std::vector<std::int32_t> &serverIds)> WybierzObszary;
    std::function<std::int32_t(std::int32_t idPojazdu)> SNPojazdu;
    // the events' folder of the computation (the cache reader's by default)
    QString FolderZdarzen;

    void Edit1Click();
    void Edit2Click();
    void bWyznaczClick();
    // the download mode: the period's events fetched, then the computation (PoPobraniu)
    void bSzybkoClick();
    void PoPobraniu();
    // the vehicle's route over the period on the map
    void PokazTrase(std::int32_t idPojazdu, TDateTime od, TDateTime doKonca);
    void RaportEksploatacji();
    void RaportPrzejazdow();
    void BitBtn1Click();
    // the outputs; false when nothing was written
    bool EksportPDF(const QString &plik = QString());
    bool EksportCSV(const QString &plik = QString());
    void PokazPlanPracy();
    // the grids from the logic after any of its operations
    void UstawSiatke();
    int BiezacyWiersz() const; // grid row from 1, 0 none

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TModelPlanowRaportu *m_model = nullptr;
    TModelObszarowRaportu *m_modelO = nullptr;
    bool m_zajety = false;
};

extern TOPlanyTras_Raport *OPlanyTras_Raport;

namespace velmo {
// "Raporty.PlanyTras" opens the report (made once, kept).
void registerRoutePlanReportWindow();
} // namespace velmo
