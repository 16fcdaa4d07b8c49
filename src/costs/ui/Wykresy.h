#pragma once

#include "costs/WykresyLogika.h"
#include "reporting/ui/output/NW_ReportPage.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/ChartPanel.h"

#include <QGraphicsObject>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractTableModel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;
class QTreeWidget;
class TWprowadzCzas;
class TWprowadzDate;

// The vehicle data charts window "Wykresy": up to three measured quantities of one vehicle over a
// period, one chart tab per computation, each tab with the table of its records and the route
// summary of a stretch marked on the chart. The classes of the tabs share their names with the
// route animation's, so they live in LMWykresy.
namespace LMWykresy {

class TNW_ChartPage;

// One series as the panel holds it: its points, its scale and its band.
struct TSeriaPanelu
{
    QString podpis;
    std::uint32_t kolor = 0; // Windows colour
    bool linia = true;
    int kod = 0;
    std::vector<double> x, y;
    std::vector<std::uint32_t> koloryPunktow; // empty: every point in the series colour
    TZakresOsi zakres;
    TPasmo pasmo;
    QXYSeries *seria = nullptr; // the chart's series (the upper line of an area)
    QAbstractSeries *rysowana = nullptr;
    double maksY = 0;
};

// The chart panel of a tab: the tool bar with "Wspólna oś Y", the cursors, the band tool, the
// series check boxes with their readouts under the chart and the two route markers.
class TATChartPanel : public TOChartPanel
{
    Q_OBJECT
public:
    struct Znacznik
    {
        std::int32_t indeks = -1;
        std::uint32_t kolor = 0;
    };

    explicit TATChartPanel(QWidget *owner);

    // A series of the chart from the values (the check box added with it).
    void DodajSerie(TSeriaPanelu s);
    // The bands and axes for the series made (and after "Wspólna oś Y" changed).
    void UstawOsie();
    QCheckBox *DodajPoleSerii(const QString &podpis, std::uint32_t kolor);
    void UlozPanel();
    void KursorZmieniony(double czas);
    double WartoscWCzasie(int seria, double t);
    void WspolnaOsY();
    void UstawZnacznik(int numer, std::int32_t indeks, std::uint32_t kolor);
    // The screen x (chart coordinates) of a time, and the time of one.
    double XEkranowe(double x) const;
    double CzasZX(double xEkranowe) const;
    // The label space of the left axis (pixels) and of the right one.
    int MiejsceEtykiet() const { return m_miejsceLewe; }

    double CzasKursora = -1;
    int PierwszyPoKursorze = 0;
    QString TytulTekst;
    QToolBar *PasekNarzedzi = nullptr;
    QCheckBox *WspolnaOs = nullptr;
    // the cursor tools of series 2 and 3, switched off while the axis is shared
    bool KursorSerii2 = false, KursorSerii3 = false;
    bool PasmaTla = true;
    std::vector<QCheckBox *> PolaSerii;
    std::array<Znacznik, 2> Znaczniki;
    std::vector<TSeriaPanelu> Serie;
    QWidget *Pasek = nullptr; // the strip of series check boxes
    // the markers drawn at the last paint, by their screen x (tests)
    std::vector<double> NarysowaneZnaczniki;
    std::vector<QPointF> NarysowaneKwadraty;

    std::function<void()> OnKlik;
    std::function<void(const QPoint &)> OnMenu;

protected:
    void TworzPrzyciski() override;
    void TworzPanelPrzyciskow() override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    friend class TNakladkaWykresow;
    void przeskaluj(TSeriaPanelu &s);
    void miejsceEtykiet();
    bool m_byloWspolne = false;
    int m_miejsceLewe = 40, m_miejscePrawe = 10;
    void odswiezNakladki();
    class TNakladkaWykresow *m_nakladka = nullptr;
    class TNakladkaWykresow *m_tlo = nullptr;
};

// What the panel draws over its chart after the chart is painted: the band tool's stripes, each
// band's axis labels in its series' colour, the fuel points' own colours, the red cursor squares
// and line, and the route markers.
class TNakladkaWykresow : public QGraphicsObject
{
    Q_OBJECT
public:
    // `tlo`: only the band tool's stripes, drawn under the series
    TNakladkaWykresow(TATChartPanel &panel, bool tlo);
    QRectF boundingRect() const override;
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    TATChartPanel &m_panel;
    bool m_tlo;
};

// The records table and the route summary of a tab.
class TLMTablePanel : public QWidget
{
    Q_OBJECT
public:
    TLMTablePanel(QWidget *owner, const TRekordy &rekordy);
    ~TLMTablePanel() override;

    void TworzPodzial();
    void TworzTabeleZdarzen();
    void TworzInfoTrasy();
    void OdswiezInfoTrasy();

    QTableView *FEventsGridTableView = nullptr;
    QTreeWidget *FRouteInfoVVGrid = nullptr;
    QSplitter *FcxMainSplitter = nullptr;
    TRouteInfoDataSource Zrodlo;
    TGeokoder Geokoder;
    std::function<TDateTime()> Teraz;
    std::function<void(int wiersz)> OnKlikTabeli;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void ulozPodzial();
    const TRekordy &m_rekordy;
    QAbstractTableModel *m_model = nullptr;
    bool m_ulozony = false;
};

// One tab of the window: the chart panel and the records table, with the records of its own
// computation and the chosen route range.
class TNW_ChartPage : public TNW_ReportPage
{
public:
    TNW_ChartPage(QTabWidget *kontrolka, int id, TRekordy rekordy);
    void UtworzArkusz() override;
    virtual void UtworzPanele();

    void UstawPoczatekTrasy();
    void UstawKoniecTrasy();
    void UsunZaznaczenie();
    void KlikWykresu();
    void KlikTabeli(int wiersz);
    void UsunZoom();
    void UstawZnacznik(int numer, std::int32_t indeks, std::uint32_t kolor);
    void PrzeliczTrase();

    const TRekordy &Rekordy() const { return m_rekordy; }
    TATChartPanel *Panel = nullptr;
    TLMTablePanel *Tabela = nullptr;
    QSplitter *FMainPageSplitter = nullptr;
    QMenu *Menu = nullptr;
    int Poczatek = 0, Koniec = 0;
    QPoint PozycjaMenu;
    TGeokoder Geokoder;
    std::function<TDateTime()> Teraz;

private:
    TRekordy m_rekordy;
};

} // namespace LMWykresy

class TOLM_Wykresy : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 54;
    static constexpr int kFunkcja = 11;

    explicit TOLM_Wykresy(QWidget *parent = nullptr);
    ~TOLM_Wykresy() override;

    void FormShow();
    void FormClose();
    void WyborPojazduButtonClick();
    void NazwaPojazduEditClick() { WyborPojazduButtonClick(); }
    void bbKopiujWstawDatyClick();
    void CopyDatePeriodMitClick();
    void PasteDatePeriodBtnClick();
    void WczytajButtonClick();
    void ExportPDFBtnClick();

    void UstawPojazd(std::int32_t id);
    void PobierzListeRekordow();
    std::array<int, 3> InitChartInfo();
    void CreateMultiChart(const QString &nazwa, const std::array<int, 3> &kody);
    LMWykresy::TRouteInfo GetRouteInfo(int pierwszy, int ostatni) const;
    static void FillComboDate(QComboBox *c);
    static void FillComboStyle(QComboBox *c);
    static void FillComboColor(QComboBox *c, std::uint32_t kolor);
    std::optional<TDateTime> Od();
    std::optional<TDateTime> Do();
    LMWykresy::TNW_ChartPage *AktywnaStrona() const;
    // The four header lines of the print.
    QStringList LinieNaglowka();
    // The print job's picture of the tab area.
    QImage ObrazZakladek() const;

    std::int32_t IdPojazdu = 0;
    std::int32_t SNPojazdu = 0;
    std::int32_t IdOstatniegoPojazdu = -1;
    LMWykresy::TRekordy Rekordy;
    LMWykresy::TTablicaWykresow Info{};
    std::unique_ptr<TNW_ReportPageManager> Menedzer;
    bool FlagaPDF = false;
    int MarginesGorny = 0;
    int MarginesDolnyPion = 14500, MarginesDolnyPoz = 15500;

    // Replaceable for tests: the picker (an id, -1 none), the vehicle's SN and name, the id of an
    // SN, the download, the preview (the job's pages are shown or printed by it) and the moment.
    std::function<std::int32_t()> WybierzPojazd;
    std::function<std::int32_t(std::int32_t id)> SNPojazdu_;
    std::function<QString(std::int32_t id)> NazwaPojazdu;
    std::function<std::int32_t(std::int32_t sn)> IdPojazduZSN;
    std::function<int(std::int32_t id, TDateTime od, TDateTime do_, LMWykresy::TRekordy &)> Pobierz;
    std::function<void(class TOQarn_WydrukExportPDF &)> Podglad;
    std::function<TDateTime()> Teraz;
    LMWykresy::TGeokoder Geokoder;

    QLineEdit *NazwaPojazduEdit = nullptr;
    QToolButton *WyborPojazduButton = nullptr;
    TWprowadzDate *eOdD = nullptr, *eDoD = nullptr;
    TWprowadzCzas *eOdT = nullptr, *eDoT = nullptr;
    QToolButton *cxbbKopiujWstawDaty = nullptr;
    QMenu *MenuOkresu = nullptr;
    QLineEdit *NazwaWykresuEdit = nullptr;
    std::array<QCheckBox *, 3> WykresCheckBox{};
    std::array<QComboBox *, 3> WykresComboBox{};
    std::array<QComboBox *, 3> StylComboBox{};
    std::array<QComboBox *, 3> WykresColorComboBox{};
    QPushButton *WczytajButton = nullptr;
    QToolButton *ExportPDFBtn = nullptr;
    QPushButton *WydrukBezpBtn = nullptr;
    QPushButton *OptionsBitBtn = nullptr;
    QTabWidget *ChartsPageControl = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

namespace velmo {
// The factory of the command "Raporty.Wykresy" (window class TOLM_Wykresy).
void registerChartsWindow();
} // namespace velmo

// The one window of the command, made on first use and kept.
extern TOLM_Wykresy *OLM_Wykresy;
