#pragma once
// "Czas pracy kierowców": a driver's working time from the events of every vehicle he drove, on
// five pages ("Szczegóły", "Podsumowanie", "Graficznie", "Limity", "Limity grupowe"). The window
// holds the controls and the pages; the collection, the intervals, the summaries, the grids' cell
// texts, the day charts and the limits are computed by the headless units of the report.
#include "core/DateTime.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
class TOEV_RTar_Opcje;
class TPolaOkresu;
class TWprowadzCzas;
class TWprowadzDate;
namespace velmo {
class ReportGridView;
}

class TOEV_RaportCzasuPracy : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 8;
    // The pages, in their order.
    enum Strona : int {
        Szczegoly = 0,
        Podsumowanie = 1,
        Graficznie = 2,
        Limity = 3,
        LimityGrupowe = 4
    };

    explicit TOEV_RaportCzasuPracy(QWidget *parent = nullptr);
    ~TOEV_RaportCzasuPracy() override;

    Strona AktywnaStrona() const;
    // The limits page's inner page: 0 "Wykroczenia", 1 "Podsumowanie".
    int AktywnaStronaLimitow() const;

    // The period of the four date and time fields.
    TDateTime Od() const;
    TDateTime Do() const;
    void UstawOkres(TDateTime od, TDateTime doKonca);

    // The single-mode caption of the driver ("Wybierz kierowcę" until a driver is picked).
    QString PodpisKierowcy() const { return m_podpisKierowcy; }
    // The caption of the driver box on the group page.
    QString PodpisGrupy() const;
    // The number of group drivers (the group page's caption).
    std::function<int()> LiczbaKierowcowGrupy = [] {
        return 0;
    };
    // Whether the driver's vehicle list holds entries ("Przelicz" is shown only then).
    std::function<bool()> SaPojazdyKierowcy = [] {
        return false;
    };

    // "Opcje": the options dialog, modal.
    void Button1Click();
    // The page control's change: the driver caption and "Przelicz" by the page.
    void PageControl1Change();
    // "Kopiuj przedział dat" / "Wstaw przedział dat" through the main state's shared period.
    void KopiujPrzedzialClick();
    void WstawPrzedzialClick();
    // The placement and the layout of the controls (FormResize).
    void UlozKontrolki();

    // How the window shows its dialogs modally (exec by default); tests answer them.
    std::function<int(QWidget &)> PokazDialog;

    TOEV_RTar_Opcje *Opcje() const { return m_opcje; }

    // The controls, named as the form names them.
    QLineEdit *eIdent = nullptr, *Edit1 = nullptr;
    TWprowadzDate *eOdD = nullptr, *eDoD = nullptr;
    TWprowadzCzas *eOdT = nullptr, *eDoT = nullptr;
    QPushButton *bWyznacz = nullptr, *bListaPojazdow = nullptr;
    QToolButton *bOpcje = nullptr, *bKolumny = nullptr, *bPDF = nullptr, *bCSV = nullptr,
                *bDruk = nullptr, *bDaty = nullptr;
    QCheckBox *cbPrzelicz = nullptr, *cbZSerwera = nullptr;
    QTabWidget *PageControl1 = nullptr, *pcLimity = nullptr;
    velmo::ReportGridView *Ekran = nullptr, *EkranP = nullptr, *eLimWykr = nullptr,
                          *eLimPods = nullptr, *eGrupWykr = nullptr;
    // The page "Graficznie": the day charts' widget goes into its layout.
    QWidget *tsGraficznie = nullptr;
    QVBoxLayout *ukladGraficznie = nullptr;
    // The server recalculation wait on "Podsumowanie": never started by this window (the run's
    // recalculation goes through the download queue), so it stays hidden and idle.
    QFrame *pPrzeliczanie = nullptr;
    QProgressBar *pbPrzeliczanie = nullptr;
    QTimer *TiSzybko = nullptr;
    QMenu *pmAutoraporty = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_pasek = nullptr;
    TPolaOkresu *m_okres = nullptr;
    TOEV_RTar_Opcje *m_opcje = nullptr;
    QString m_podpisKierowcy;
};

extern TOEV_RaportCzasuPracy *OEV_RaportCzasuPracy;

namespace velmo {
// "Czas pracy kierowców" (Raporty.CzasPracy) through the command-window registry: created once by
// its first opener and kept.
void registerWorkingTimeReportWindow();
TOEV_RaportCzasuPracy *workingTimeReportWindow(QWidget *owner);
} // namespace velmo
