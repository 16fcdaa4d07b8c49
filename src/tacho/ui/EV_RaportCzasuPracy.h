#pragma once
// "Czas pracy kierowców": a driver's working time from the events of every vehicle he drove, on
// five pages ("Szczegóły", "Podsumowanie", "Graficznie", "Limity", "Limity grupowe"). The window
// holds the controls and the pages; the collection, the intervals, the summaries, the grids' cell
// texts, the day charts and the limits are computed by the headless units of the report.
#include "core/DateTime.h"
#include "reporting/output/DrukPDF.h"
#include "tacho/EV_CzasPracyRekordy.h"
#include "tacho/EV_CzasPracyWyjscie.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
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
class TEV_LimityCzasuPracy;
class TEV_WykresyCzasuPracy;
class TOBXML_OpcjeExpImp;
class TODrukowanieTekstowe;
class TOEV_RTar_Opcje;
class TSiatkaCzasuPracy;
class TPolaOkresu;
class TWprowadzCzas;
class TWprowadzDate;
namespace czas_pracy {
class TKolumnyCzasuPracy;
class TZbieranieCzasuPracy;
class TZrodloOpisowPojazdow;
} // namespace czas_pracy
namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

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

    // The run's inputs (driver, group, vehicles) and its collected events.
    czas_pracy::TZbieranieCzasuPracy &Zbieranie() { return *m_zbieranie; }
    // The results of the last run.
    const TListaOdcinkow &Odcinki() const { return m_odcinki; }
    const TListaPodsumowan &Podsumowania() const { return m_podsumowania; }
    const QStringList &Tryby() const { return m_tryby; }
    TEV_LimityCzasuPracy &LimityCzasuPracy() { return *m_limity; }
    czas_pracy::TKolumnyCzasuPracy &Kolumny() { return *m_kolumny; }
    // The vehicle lookups of the computation (the name cache and the input texts by default).
    void UstawZrodloOpisow(std::unique_ptr<czas_pracy::TZrodloOpisowPojazdow> zrodlo);

    // "Wyznacz" (Button2Click): the collection, and after it the intervals, the summaries, the
    // display filters, the grids, the day charts and the limits.
    void Button2Click();
    // The run after the collection over the list the collection holds (Zbieranie().Zdarzenia()):
    // the group analysis, or the intervals, summaries, filters, grids, charts and limits.
    void ObliczZZebranych(bool grupowo);
    // The driver box: the driver picker (the group picker on "Limity grupowe").
    void eIdentClick();
    // "Wybierz pojazdy": the vehicle picker, several vehicles.
    void Edit1Click();
    // "Lista pojazdów": the driver's vehicles with their dates in a text window.
    void Button4Click();
    QStringList LiniePojazdow();
    // "Wybierz wyświetlane kolumny": the details chooser on "Szczegóły", the summary's elsewhere.
    void BitBtn1Click();
    // The outputs of the active page: PDF, CSV, printing as text ("wydruk.pdf" on "Limity").
    WynikEksportu BitBtn2Click();
    WynikEksportu BitBtn3Click();
    bool BitBtn4Click();
    // The table an output takes.
    EV_CzasPracyWyjscie::TTabela TabelaWyjscia(EV_CzasPracyWyjscie::Tabela t) const;
    // The periodic-report configuration stores this report's options: the options record, the
    // details chooser's visible columns and the 42 entries of the summary column order.
    void EksportujOpcje(TOBXML_OpcjeExpImp &tabela) const;
    // Opening from outside for a driver: his vehicle entries become the driver's vehicle list,
    // the id is stored, the box shows the caption (which every page keeps) and "Przelicz" is
    // shown.
    void UstawKierowce(std::int32_t idKierowcy, const QString &podpis);

    // The pickers (the shared driver picker, the shared vehicle picker); tests replace them. A
    // driver: the id (0 or less when none) and the picker's text. A group: the marked ids, or
    // nothing when cancelled. Vehicles: the chosen ids, empty when cancelled.
    std::function<std::pair<std::int32_t, QString>()> WybierzKierowce;
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            WybierzGrupe;
    std::function<std::vector<std::int32_t>(const std::vector<std::int32_t> &)> WybierzPojazdy;
    // The text printing's own printer (tests give one that cancels).
    TODrukowanieTekstowe *Drukarka = nullptr;
    // Set when a run ended (tests wait for it).
    bool ZakonczonoObliczenia() const { return m_zakonczono; }
    void KasujZakonczono() { m_zakonczono = false; }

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
    TSiatkaCzasuPracy *sEkran = nullptr, *sEkranP = nullptr;
    velmo::ReportGridView *Ekran = nullptr, *EkranP = nullptr, *eLimWykr = nullptr,
                          *eLimPods = nullptr, *eGrupWykr = nullptr;
    velmo::grid::TModelFunkcjiKomorek *mLimWykr = nullptr, *mLimPods = nullptr,
                                      *mGrupWykr = nullptr;
    // The page "Graficznie" and its day charts.
    QWidget *tsGraficznie = nullptr;
    QVBoxLayout *ukladGraficznie = nullptr;
    TEV_WykresyCzasuPracy *Wykresy = nullptr;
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
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    class TOkno;
    class TPostep;
    // The window side's Zebrano: the run goes on when the events were collected.
    void PoZebraniu(bool zebrano);
    void zakonczRun();
    void pokazLimity();
    void wyczyscWyniki();

    QWidget *m_pasek = nullptr;
    TPolaOkresu *m_okres = nullptr;
    TOEV_RTar_Opcje *m_opcje = nullptr;
    QString m_podpisKierowcy;
    std::unique_ptr<TOkno> m_okno;
    std::unique_ptr<TPostep> m_postep;
    std::unique_ptr<czas_pracy::TKolumnyCzasuPracy> m_kolumny;
    std::unique_ptr<TEV_LimityCzasuPracy> m_limity;
    std::unique_ptr<czas_pracy::TZrodloOpisowPojazdow> m_zrodlo;
    std::unique_ptr<czas_pracy::TZbieranieCzasuPracy> m_zbieranie;
    TListaOdcinkow m_odcinki;
    TListaPodsumowan m_podsumowania;
    QStringList m_tryby;
    bool m_zakonczono = false;
};

extern TOEV_RaportCzasuPracy *OEV_RaportCzasuPracy;

namespace velmo {
// "Czas pracy kierowców" (Raporty.CzasPracy) through the command-window registry: created once by
// its first opener and kept.
void registerWorkingTimeReportWindow();
TOEV_RaportCzasuPracy *workingTimeReportWindow(QWidget *owner);
} // namespace velmo
