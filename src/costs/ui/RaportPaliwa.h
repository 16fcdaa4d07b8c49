#pragma once

#include "costs/RaportPaliwaLogika.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class TPasmaNaglowka;
class TWprowadzDate;

namespace velmo {
class ReportGridView;
}

// "Raport Paliwa (beta)": the chosen vehicles' fuel over the settlement period and over the stretch
// between the refuellings of an opening and a closing invoice, in a grid of three bands. "Wyznacz"
// queues the download of the days; its callback computes the rows vehicle by vehicle with the
// progress shown. Created once by its command and kept.
class TONW_RaportPaliwa : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 55;
    static constexpr int kFunkcjaRaportuEksploatacji = 13;

    explicit TONW_RaportPaliwa(QWidget *parent = nullptr);
    ~TONW_RaportPaliwa() override;

    RaportPaliwa::TFuelReport &Raport() { return *m_raport; }
    RaportPaliwa::TReportDataSource &Zrodlo() { return *m_zrodlo; }

    void FormShow();
    void FormClose();
    void ePojazdClick();
    // "Wyznacz": the period and the vehicles checked, the download queued.
    void CalcBtnClick();
    // The computation's end: the grid refreshed, "Wyznacz" enabled, "Przelicz" unchecked.
    void PoWyznaczeniu();
    // The context menu at a point of the grid's viewport: notes the data row under it (-1 none).
    void ReportGridContextPopup(const QPoint &p);
    void dxGridGoToExplBtnClick();
    // The operation report of the row's invoice stretch (a row of -1 does nothing).
    void OtworzRaportEksploatacji(int wiersz);
    void pdfExportBtnClick();
    void xlsExportBtnClick();
    bool EksportujPDF(const QString &plik);
    bool EksportujXLS(const QString &plik);
    void CzytajUklad();
    void ZapiszUklad();

    void UstawPojazdy(const std::vector<std::int32_t> &ids);
    void UstawOkres(TDateTime od, TDateTime doKonca);
    int WierszMenu() const { return m_wierszMenu; }
    // "raporty/RaportPaliwa/grid.ini" in the program folder.
    static QString PlikUkladu();
    // The heading lines of the PDF.
    QStringList TytulyWydruku() const;

    // Replaceable for tests: the picker, the vehicle id of an SN, today's date.
    std::function<std::vector<std::int32_t>(const std::vector<std::int32_t> &)> WybierzPojazdy;
    std::function<std::int32_t(std::int32_t sn)> IdPojazduZSN;
    std::function<TDateTime()> Dzis;

    QLineEdit *ePojazd() const { return m_pojazd; }
    TWprowadzDate *eOd() const { return m_od; }
    TWprowadzDate *eDo() const { return m_do; }
    QCheckBox *cbPrzelicz() const { return m_przelicz; }
    QPushButton *CalcBtn() const { return m_wyznacz; }
    velmo::ReportGridView *ReportGrid() const { return m_siatka; }
    TPasmaNaglowka *Pasma() const { return m_pasma; }
    QMenu *MenuSiatki() const { return m_menu; }

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void UtworzKolumny();

    RaportPaliwa::TReportDataSource *m_zrodlo = nullptr;
    std::unique_ptr<RaportPaliwa::TFuelReport> m_raport;
    int m_wierszMenu = -1;

    QLineEdit *m_pojazd = nullptr;
    TWprowadzDate *m_od = nullptr, *m_do = nullptr;
    QCheckBox *m_przelicz = nullptr;
    QPushButton *m_wyznacz = nullptr, *m_pdf = nullptr, *m_xls = nullptr;
    QTabWidget *m_strony = nullptr;
    velmo::ReportGridView *m_siatka = nullptr;
    TPasmaNaglowka *m_pasma = nullptr;
    QMenu *m_menu = nullptr;
};

namespace velmo {
// The factory of the command "Raporty.RaportPaliwa" (window class TONW_RaportPaliwa).
void registerFuelReportWindow();
} // namespace velmo

// The one window of the command, made on first use and kept.
extern TONW_RaportPaliwa *ONW_RaportPaliwa;
