#pragma once
// "Raport czasu pracy na podstawie plików DDD": one driver's working time from the card files on
// the fleet server. The window holds the controls, the four pages and the charts; the fetching,
// reading, the tables and the exports are TRaportCzasuPracyDDDLogika's.
#include "tacho/DDDFileLister.h"
#include "tacho/RaportCzasuPracy_ddd.h"

#include <QWidget>

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class TOHintWindow;
class TOListaKierowcow_ddd;
class TORaportCzP_DDD_Opcje;
class TWykresyCzP_DDD;
namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

class TORaportCzasuPracy_ddd : public QWidget
{
    Q_OBJECT
public:
    using Strona = TRaportCzasuPracyDDDLogika::Strona;
    static constexpr int kRodzajOkna = 37;

    explicit TORaportCzasuPracy_ddd(QWidget *parent = nullptr);
    ~TORaportCzasuPracy_ddd() override;

    TRaportCzasuPracyDDDLogika &Logika() { return m_logika; }
    TDDDFileLister &Pliki() { return m_pliki; }

    // "Wyznacz": the driver and the dates checked, the calculation, the grids and the charts.
    void calcBtnClick();
    // A click on the driver box: the picker, modal; after OK the box shows the name.
    void driverTbxClick();
    // "Opcje kolorów": the options dialog, modal; after OK the legend and the charts anew.
    void ColorOptsBtnClick();
    // The export of the active page (the limits page: its active sub-page); the file name
    // comes from `WybierzPlikCSV` (tests replace it).
    void saveCSVBtnClick();
    void savePdfBtnClick();
    // A button released over cell (column, row) of the violations grid (row 0 the headings).
    void WykrGridKlik(int kolumna, int wiersz);
    // The column widths of every grid: the parent's width over the columns, less 10.
    void DopasujKolumny();
    // The page whose table is exported now.
    Strona AktywnaStrona() const;

    // The folder of the tariff pictures ("gfx/tacho/" in the working folder).
    QString FolderTaryfikatora = QStringLiteral("gfx/tacho/");
    std::function<QString()> WybierzPlikCSV;
    // A message for the user (the plain box or the warning box); tests replace it.
    std::function<void(const TKomunikatCzP_DDD &)> Pokaz;

    QPushButton *calcBtn = nullptr, *savePdfBtn = nullptr, *saveCSVBtn = nullptr,
                *ColorOptsBtn = nullptr, *driverBtn = nullptr;
    QDateTimeEdit *dateFrom = nullptr, *dateTo = nullptr;
    QLineEdit *driverTbx = nullptr;
    QLabel *statusLbl = nullptr;
    QTabWidget *RaportTab = nullptr, *LimitsTab = nullptr;
    velmo::ReportGridView *detailsGrid = nullptr, *SummaryGrid = nullptr, *WykrGrid = nullptr,
                          *PodsGrid = nullptr;
    QScrollArea *chartsPanel = nullptr;
    TWykresyCzP_DDD *Wykresy = nullptr;
    TOHintWindow *Hint = nullptr;
    TOListaKierowcow_ddd *Picker = nullptr;
    TORaportCzP_DDD_Opcje *Opcje = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    velmo::grid::TModelFunkcjiKomorek *model(Strona s) const;
    void odswiezStrony();
    void wypelnijWykresy(bool reuse);

    TRaportCzasuPracyDDDLogika m_logika;
    TDDDFileLister m_pliki;
    velmo::grid::TModelFunkcjiKomorek *m_modele[4] = {};
};
