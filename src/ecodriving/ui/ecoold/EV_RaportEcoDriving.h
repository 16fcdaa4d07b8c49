#pragma once

#include "core/DateTime.h"
#include "ecodriving/ecoold/EDRTabele.h"
#include "ecodriving/ecoold/StyleJazdy.h"
#include "reporting/operation/EV_ROgol_Opcje.h"

#include <QModelIndex>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPrintPreviewDialog;
class QPushButton;
class QTabWidget;
class TOEV_EcoDriving_Opcje;
class TOEV_Odczyt;
class TPolaOkresu;

namespace velmo::pivot {
class PivotEngine;
class PivotFieldChooser;
class PivotModel;
class PivotView;
} // namespace velmo::pivot

// "Ecodriving", the older eco-driving report: the chosen vehicles' cached events of a period as
// statistics rows ("Raport") and grade rows with the weighted score ("Punktacja") in two pivot
// tables. Its settings live in raporty/style_jazdy/ of the program folder: the calculator's
// opcje.ini, the two layouts raport.ini and punktacja.ini and the scale skala.ini.
//
// No command opens it: the periodic-report configuration makes it, hidden, to copy its settings.
class TOEV_RaportEcoDriving : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 41;

    explicit TOEV_RaportEcoDriving(QWidget *parent = nullptr);
    ~TOEV_RaportEcoDriving() override;

    // One chosen vehicle: its id, the picker's marker and its three speeds (the first and second
    // speed-class limits and the speed limit, km/h).
    struct TWybranyPojazd
    {
        std::int32_t Id = 0;
        std::uint8_t Znacznik = 88;
        EDRTabele::TSpeedLimits Predkosci;
    };
    // The chosen vehicles; the field shows how many, the speed classes take the first one's.
    void UstawPojazdy(const std::vector<TWybranyPojazd> &pojazdy);
    // The same with the speeds from the name caches.
    void UstawPojazdyWgId(const std::vector<std::int32_t> &ids);
    const std::vector<TWybranyPojazd> &Pojazdy() const { return m_pojazdy; }

    // The settings folder (ending with '/') and its files.
    QString FolderUstawien() const { return m_folder; }
    QString PlikRaportu() const { return m_folder + QStringLiteral("raport.ini"); }
    QString PlikPunktacji() const { return m_folder + QStringLiteral("punktacja.ini"); }
    QString PlikSkali() const { return m_folder + QStringLiteral("skala.ini"); }
    QString PlikOpcji() const { return m_folder + QStringLiteral("opcje.ini"); }

    // For the periodic-report configuration: both layouts stored, then opcje.ini, punktacja.ini
    // and raport.ini copied into <folder>raporty/style_jazdy/; false when a file could not be.
    bool ExportSettings(const QString &folder);
    // Both layouts into raport.ini and punktacja.ini (while the settings folder exists).
    void ZapiszUklady();

    // After creation and after OK in the options dialog: the grade and consumption columns as
    // the calculator says, every grade row's total computed again, both tables redrawn.
    void ApplyOptions();
    // After a template was read into the calculator: both layouts from its layout files (each
    // when named), the columns as ApplyOptions, the options dialog refilled.
    void ApplyTemplate();
    // The captions of the speed classes' fields from a vehicle's three speeds.
    void SetSpeedClassCaptions(const TWybranyPojazd &pojazd);
    void SetControlsEnabled(bool wlaczone);
    bool Wolny() const; // "Wyznacz" enabled: the commands work only then
    velmo::pivot::PivotEngine &ActiveTable();
    bool PunktacjaAktywna() const;

    // "Wyznacz": a future end cut to now, a reversed period or no vehicle refused with a warning,
    // else the events of the chosen vehicles queued on queue 1 from two days before the first
    // day, then ComputeReport.
    void bWyznaczClick();
    // The rows and grades of all chosen vehicles from the cached events, into both tables.
    void ComputeReport();
    bool Zakonczono = true;

    void ePojazdClick();
    void OptionsBitBtnClick();
    void LoadTemplateBitBtnClick();
    void SaveTemplateBitBtnClick();
    void ColumnsBtnClick();
    // The outputs of the active table; false when nothing was written or shown.
    bool ExportXlsBitBtnClick();
    bool ExportPdfBitBtnClick();
    bool PrintBitBtnClick();
    void Kopiujprzedziadat1Click();
    void Wstawprzedziadat1Click();
    void GoToReportMitClick();
    void AutoraportyMitClick();
    // The menu of a table at the mouse: nothing over the headers; "Przejdź do raportu
    // eksploatacji" only over a data cell.
    void PokazMenu(velmo::pivot::PivotView *tabela, const QModelIndex &cell,
                   const QPoint &globalPos);
    // A double click on a group header of the points table (a point of its viewport): its row
    // fields sorted by its first shown data field; false when the point holds no group header or
    // no data field is shown.
    bool SortujPunktacjeWgNaglowka(const QPoint &viewportPos);

    // The spreadsheet of the active table with its header block above it (what the export
    // writes): "Raport" and "Eco driving", "Okres" with the two dates.
    bool ZapiszXlsx(const QString &plik, QString *blad = nullptr);
    // The three header lines of the printed active table.
    QStringList TytulyWydruku() const;
    QPrintPreviewDialog *UtworzPodglad(QWidget *parent = nullptr);

    void UstawOkres(TDateTime od, TDateTime doKonca);
    TDateTime Od() const;
    TDateTime Do() const;

    // Replaceable for tests: the picker, the event download (SNs, first and last day, recalculate,
    // callback), the template list (mode 0 read, 1 save; empty when cancelled), the options
    // dialog's modal run (true on OK), the shown preview.
    std::function<std::vector<std::int32_t>(const std::vector<std::int32_t> &)> WybierzPojazdy;
    std::function<void(const QByteArray &, std::int32_t, std::int32_t, bool, std::function<void()>)>
            KolejkujZdarzenia;
    std::function<QString(int tryb)> WybierzSzablon;
    std::function<bool(TOEV_EcoDriving_Opcje &)> PokazOpcje;
    std::function<void(QPrintPreviewDialog &)> PokazPodglad;
    // Workers of the computation (0: the machine's; 1: serial).
    int Watki = 0;
    velmo::OperationReportOptions OpcjeROgol;

    TStyleCalculator &Kalkulator() { return m_kalkulator; }
    TOEV_EcoDriving_Opcje *OknoOpcji() const { return m_opcje; }
    EDRTabele::TEDRScale &Skala() { return m_skala; }
    const TEDR_DataSource &ZrodloRaportu() const { return *m_zrodloRaportu; }
    const TEDRGrade_DataSource &ZrodloPunktacji() const { return *m_zrodloPunktacji; }
    // Rows put in place as a computation leaves them (the shots and the tests of the tables).
    void UstawWyniki(std::vector<TEDRRecord> wiersze, std::vector<TEDRGrade> oceny);

    velmo::pivot::PivotEngine &Raport() { return *m_raport; }
    velmo::pivot::PivotEngine &Punktacja() { return *m_punktacja; }
    velmo::pivot::PivotModel *ModelRaportu() const { return m_modelRaportu; }
    velmo::pivot::PivotModel *ModelPunktacji() const { return m_modelPunktacji; }
    velmo::pivot::PivotView *ReportPivotGrid() const { return m_siatkaRaportu; }
    velmo::pivot::PivotView *PointsPivotGrid() const { return m_siatkaPunktacji; }
    QTabWidget *Strony() const { return m_strony; }
    QLineEdit *ePojazd() const { return m_pojazd; }
    QPushButton *bWyznacz() const { return m_wyznacz; }
    QCheckBox *cbPrzelicz() const { return m_przelicz; }
    TPolaOkresu *Okres() const { return m_okres; }
    QMenu *Menu() const { return m_menu; }
    QAction *GoToReportMit() const { return m_doRaportu; }
    QAction *AutoraportyMit() const { return m_autoraporty; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void poszerzPola(velmo::pivot::PivotEngine &engine);
    void odswiez();
    velmo::pivot::PivotView *aktywnaSiatka() const;
    std::vector<std::int32_t> numerySN() const;

    QString m_folder;
    std::vector<TWybranyPojazd> m_pojazdy;
    TStyleCalculator m_kalkulator;
    EDRTabele::TEDRScale m_skala;
    EDRTabele::TEDRTables m_tabele;
    std::unique_ptr<TOEV_Odczyt> m_odczyt;
    std::unique_ptr<TEDR_DataSource> m_zrodloRaportu;
    std::unique_ptr<TEDRGrade_DataSource> m_zrodloPunktacji;
    std::unique_ptr<velmo::pivot::PivotEngine> m_raport, m_punktacja;
    velmo::pivot::PivotModel *m_modelRaportu = nullptr, *m_modelPunktacji = nullptr;
    velmo::pivot::PivotView *m_siatkaRaportu = nullptr, *m_siatkaPunktacji = nullptr;
    velmo::pivot::PivotFieldChooser *m_wyborRaportu = nullptr, *m_wyborPunktacji = nullptr;
    TOEV_EcoDriving_Opcje *m_opcje = nullptr;

    QLineEdit *m_pojazd = nullptr;
    TPolaOkresu *m_okres = nullptr;
    QPushButton *m_daty = nullptr, *m_wyznacz = nullptr;
    QCheckBox *m_przelicz = nullptr;
    QTabWidget *m_strony = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_doRaportu = nullptr, *m_autoraporty = nullptr;
};

// The one window, made on first use and kept.
extern TOEV_RaportEcoDriving *ORaportEcoDriving;
TOEV_RaportEcoDriving *oknoRaportuEcoDriving(QWidget *owner = nullptr);
