#pragma once

#include "core/StartupSequence.h"
#include "reporting/mainmap/MXGlowneMapa.h"
#include "reporting/mainmap/MXGlowneMapaInterakcja.h"
#include "reporting/mainmap/MXGlowneMapaOdtwarzanie.h"
#include "reporting/mainmap/MXGlowneMapaPlanowanie.h"
#include "reporting/mainmap/MXGlowneMapaRysowanie.h"
#include "reporting/mainmap/MXGlowneMapaSiatki.h"

#include <QImage>
#include <QWidget>

#include <functional>

#include <array>
#include <memory>

class QAbstractButton;
class QAbstractSeries;
class QCheckBox;
class QColor;
class QDialog;
class QHBoxLayout;
class QComboBox;
class QLabel;
class QLayout;
class QPainter;
class QLineEdit;
class QMenu;
class QScrollBar;
class QSlider;
class QToolButton;
class QPushButton;
class QTabWidget;
class QTimer;
class QXYSeries;
class TOBXML_Korytarze;
class TOChartPanel;
class TOMapaWektorowa;
class TOObsl_Obszary;
class TSeriaWykresu;
class TWprowadzCzas;
class TWprowadzDate;
namespace velmo {
class ColumnChoice;
class ReportGridView;
}

// The map box Im1: shows the composed map bitmap, the shapes being drawn and the current vehicle
// marker over it, and hands its mouse to the window's interaction.
class TPoleMapy : public QWidget
{
    Q_OBJECT
public:
    explicit TPoleMapy(QWidget *parent = nullptr);
    const QImage *obraz = nullptr;
    TOMXGlowneMapaInterakcja *interakcja = nullptr;
    QPoint znacznik{-1000, -1000};
    QSize sizeHint() const override { return {760, 520}; }

Q_SIGNALS:
    void zmienionoRozmiar();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
};

// "Trasy pojazdów na mapie": one vehicle's period on the program's map, every position in the grid
// beside it, the selected row's parameters and three telemetry charts. The map is left and wide
// with the chart pages under it, the grid and the parameter panel on the right. Pre-created and
// kept hidden until a command or another window shows it.
class TOMXGlowneMapa_Opcje;
class TOWyborZListyMulti;
class TOMXGlowne_Dymek;
class TOMXGlowneMapa : public QWidget, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOMXGlowneMapa(QWidget *parent = nullptr);
    ~TOMXGlowneMapa() override;

    TOMXGlowneMapaDane &Dane() { return m_dane; }
    TOMXGlowneMapaRysowanie &Rysowanie() { return m_rys; }

    // For other windows: the vehicle, its refresh, the loading and the nearest position to a time.
    void UstawPojazd(std::int32_t id);
    void OdswiezDanePojazdu();
    void UstawOkres(TDateTime od, TDateTime do_);
    void UstawOkresTekst(const QString &odD, const QString &odT, const QString &doD,
                         const QString &doT);
    void bWyznaczClick();
    void bWyznacz1Click();
    // "Opcje": the options dialog over the window's records; the boxes stay as the dialog left
    // them, the track configuration is taken after "OK"; a changed "Strefy" reloads the areas.
    void BitBtn1Click();
    TOMXGlowneMapa_Opcje &OknoOpcji() { return *m_opcje; }
    // "Wybrane obszary" of the options: the corridors shown, all when none is chosen.
    void WybierzKorytarze();
    // Shows the corridor choice modally (tests install their own).
    std::function<void(TOWyborZListyMulti &)> PokazWyborKorytarzy;
    void PokazCzas(TDateTime czas);
    void OdswiezPoZmianieOpcji();
    void PrzelaczPojazd(std::size_t indeks);
    // The picture composed again (with a new map image when asked).
    void RysujMape(bool nowaMapa);
    // The view centred on a position and zoom level (the start centre, a town, a track).
    void UstawWidok(double szer, double dl, int poziom);
    // The view that holds the whole track at the largest zoom that fits.
    void WidokNaTrase();
    // The grid, the charts and the picture from the lists just prepared.
    void PokazDane() { odswiezPoWczytaniu(); }
    // Selects a grid row (0-based row of ListaWierszy) as a click would.
    void WybierzWiersz(int wiersz);
    int ZakladkaWykresow() const;
    void UstawZakladkeWykresow(int i);

    velmo::ReportGridView *Siatka() const { return m_siatka; }
    velmo::ReportGridView *Parametry() const { return m_parametry; }
    TOChartPanel *Wykres(int i) const { return m_wykresy[std::size_t(i)]; }
    TPoleMapy *PoleMapy() const { return m_pole; }
    TOMapaWektorowa *Mapa() const { return m_mapa; }
    TOMXGlowneMapaInterakcja &Interakcja() { return *m_interakcja; }
    QMenu *MenuMapy() const { return PopupMenu2; }
    int OtwarciaMenu() const { return m_otwarciaMenu; }
    TOObsl_Obszary *Obszary() const { return m_obszary; }
    // The chart slot controls (slot 1..8) and the scroll bar under the charts.
    QLabel *EtykietaSlotu(int slot) const { return m_etykiety[std::size_t(slot - 1)]; }
    QScrollBar *PasekWykresow() const { return sb1; }
    // A chart slot's up-down pressed (+1 or -1), its "<>" and its "C" button.
    void UpDownClick(int slot, int krok);
    void AutoSkalaClick(int slot);
    void PrzyciskCClick(int slot, bool wcisniety);
    // The chart click's reference value of a page at a pixel row of its plot.
    void KlikniecieWykresu(int strona, int y);
    void sb1Scroll(int pozycja);
    // The fuel series' area lines follow the zoom; the scroll bar follows the fuel chart.
    void PokazPunktyPaliwa();
    void SynchronizujPasek();
    bool LiniePaliwa() const { return m_liniePaliwa; }
    // Draws the reference lines (and the fuel chart's area lines) of a page over its plot.
    void RysujLinieOdniesienia(int strona, QPainter &p, const QRect &plot);

protected:
    void showEvent(QShowEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void FormShow();
    void zbudujWykresy();
    void WypelnijSerie(int slot);
    void SkalujOsWykresu(int slot);
    void odswiezPoWczytaniu();
    void trybOkresu(int tryb);
    void wczytajPojazdy();
    void zastosujOpcje();
    void zapiszOpcje();
    void poWyborzeWiersza(int wiersz);
    void PokazBiezacyPunkt();
    void WycentrujNaPozycji(int pozycja);
    void zbudujGuzikiMapy(QWidget *rodzic);
    QWidget *zbudujSlotyStrony(int strona, QWidget *rodzic);
    QWidget *zbudujLokalizacje(QWidget *rodzic);
    void zbudujMenu();
    void podlaczInterakcje();
    void stanKontrolek();
    void odnowObszary();
    QRect obszarWykresu(int strona) const;

    TOMXGlowneMapaDane m_dane;
    TOMXGlowneMapaRysowanie m_rys{m_dane};
    TModelPozycjiMapy *m_modelPozycji = nullptr;
    TModelParametrowMapy *m_modelParametrow = nullptr;
    std::unique_ptr<velmo::ColumnChoice> m_kolumnyParametrow;

    TOMapaWektorowa *m_mapa = nullptr;
    TOObsl_Obszary *m_obszary = nullptr;
    std::unique_ptr<TOBXML_Korytarze> m_korytarze; // made on first use
    TOMXGlowneMapa_Opcje *m_opcje = nullptr; // a child of the window
    QImage m_bitmapa;
    TPoleMapy *m_pole = nullptr;
    TOMXGlowneMapaInterakcja *m_interakcja = nullptr;
    int m_otwarciaMenu = 0;
    bool m_liniePaliwa = false;
    // the map's button panel pGuzikiMapy
    QToolButton *pLM = nullptr, *pLP = nullptr, *pPow1 = nullptr, *pPow2 = nullptr;
    QToolButton *pMC = nullptr, *pGS = nullptr;
    QSlider *sbSkala1 = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QLabel *lObszMysz2 = nullptr;
    QLineEdit *eBrakFocusaEkran = nullptr;
    // the page "Lokalizacja adresu"
    QToolButton *sbOdl = nullptr;
    QLabel *lOdl = nullptr;
    QLineEdit *eSzukLatNS1 = nullptr, *eSzukLonEW1 = nullptr, *gpsLat = nullptr, *gpsLon = nullptr;
    QPushButton *sbWyszWsp1 = nullptr, *Button7 = nullptr, *Button8 = nullptr;
    // the chart slots' controls and the scroll bar under the charts
    std::array<QCheckBox *, 8> m_pola{};
    std::array<QLabel *, 8> m_etykiety{};
    std::array<QToolButton *, 8> m_autoSkala{}, m_przyciskiC{};
    std::array<QWidget *, 3> m_nakladki{};
    QScrollBar *sb1 = nullptr;
    bool m_pasekUstawiany = false;
    QLabel *lAdresMysz = nullptr;

    TWprowadzDate *eOdD = nullptr, *eDoD = nullptr;
    TWprowadzCzas *eOdT = nullptr, *eDoT = nullptr;
    QComboBox *ePojazdNazwa = nullptr;
    QPushButton *bWyznacz = nullptr, *bWyznacz1 = nullptr, *BitBtn1 = nullptr;
    QCheckBox *cbPokazPoz = nullptr, *cbFiltrEkran = nullptr;
    std::array<QAbstractButton *, 5> m_trybyOkresu{};
    velmo::ReportGridView *m_siatka = nullptr;
    velmo::ReportGridView *m_parametry = nullptr;
    QTabWidget *PageControl1 = nullptr;
    std::array<TOChartPanel *, 3> m_wykresy{};
    std::array<TSeriaWykresu *, 8> m_serie{};
    std::array<QAbstractSeries *, 8> m_pokazywane{}; // the line itself or the area over it
    QLabel *m_info = nullptr;
    bool m_pokazany = false;

    // --- the commands on the period and the selection, printing, GPX, the map dialogs
public:
    // The grid's (and the charts') context menu.
    QMenu *MenuSiatki() const { return PopupMenu1; }
    // The grid's current row (0-based of ListaWierszy), -1 for none.
    int WybranyWiersz() const;
    void Pocztekokresu1Click();
    void Koniecokresu1Click();
    void Zaznaczwszystko1Click();
    // The short summary placed at a screen point (the cursor's when the menu was used).
    void Krtkiepodsumowaniezaznaczenia1Click(QPoint kursor);
    void Raporteksploatacji1Click();
    void Raportprzejazdw1Click();
    void Kopiujprzedziadat1Click();
    void Wstawprzedziadat1Click();
    // "Wybierz wyświetlane kolumny" of the parameter panel.
    void BitBtn2Click();
    // "Wydruk": the choice dialog, then the window or the map printed at the chosen quality.
    void XPSpeedButton9Click();
    void Drukuj(bool mapa);
    // "Eksport do GPX".
    void XPSpeedButton15Click();
    // "Wybór pojazdów do równoległego podglądu trasy".
    void XPSpeedButton16Click();
    // The period boxes read as the summary and the reports read them: 0 for an unreadable one.
    std::pair<TDateTime, TDateTime> OkresZPol() const;
    // What these commands show modally; tests install their own.
    std::function<void(QDialog &)> PokazDialog;
    // The picture of the whole window for its print (tests may replace it).
    std::function<QImage()> ObrazOkna;
    // The period-clipboard menu's button.
    QToolButton *PrzyciskKopiujWstaw() const { return bbKopiujWstawDaty; }

private:
    void zbudujPolecenia(QHBoxLayout *gora);
    void ustawOkresPol(bool poczatek, TDateTime t);
    QMenu *PopupMenu1 = nullptr;
    QMenu *ppKopiujWstawDaty = nullptr;
    QToolButton *bbKopiujWstawDaty = nullptr, *XPSpeedButton9 = nullptr,
                *XPSpeedButton15 = nullptr, *XPSpeedButton16 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QAction *Raportprzejazdw1 = nullptr;

    // --- the position balloon, route planning, saved routes and corridors
    // (MXGlowneMapaPlanowanie.cpp)
public:
    TOMXGlowne_Dymek *Dymek() const { return m_dymek; }
    TOMXGlowneMapaPlanowanie &Planowanie() { return *m_planowanie; }
    // PokazDymek: the balloon of a track point with its tail at a screen point.
    void PokazDymek(int punkt, QPoint ekran);
    // The grid row of a time selected as a click on a track point selects it.
    void WybierzWierszCzasu(TDateTime czas);
    void PopupMenu2Popup();
    void Zapiszjakokorytarz1Click();
    void Zapisztraspojazdujakokorytarz1Click();
    void BitBtn5Click();
    void SpeedButton5Click();
    void bUsunClick();
    void XPSpeedButton18Click();
    void XPSpeedButton19Click();
    void ePojazdNazwaClick();
    // The vehicle picker in single-choice mode (P) and the saved-route picker: the chosen id, 0
    // or -1 when cancelled (tests install their own).
    std::function<std::int32_t()> WybierzPojazd;
    std::function<std::int32_t()> WybierzZapisanaTrase;
    QLabel *EtykietaDystansu() const { return lTrasaDystans; }
    QAction *PozycjaPunktuPosredniego() const { return Punktporednitrasy1; }

private:
    void zbudujPlanowanie(QHBoxLayout *gora);
    void pokazDystans();
    TOMXGlowne_Dymek *m_dymek = nullptr;
    std::unique_ptr<TOMXGlowneMapaPlanowanie> m_planowanie;
    QLabel *lTrasaDystans = nullptr;
    QAction *Punktporednitrasy1 = nullptr;
    QToolButton *BitBtn5 = nullptr, *SpeedButton5 = nullptr, *bUsun = nullptr,
                *XPSpeedButton18 = nullptr, *XPSpeedButton19 = nullptr;
    // --- the replay, the grid's and the charts' navigation, the chart pages' button
public:
    TOMXGlowneMapaOdtwarzanie &Odtwarzanie() { return *m_odtwarzanie; }
    // The six replay buttons: backwards, pause, forwards, stop, slower, faster.
    QToolButton *PrzyciskOdtwarzania(int i) const { return m_przyciskiOdtw[std::size_t(i)]; }
    QCheckBox *AnimOpisy() const { return cbAnimOpisy; }
    QTimer *ZegarOdtwarzania() const { return TiAnim; }
    // sbD: the chart pages and their scroll bar hidden or shown.
    void sbDClick();
    bool StronyWykresow() const;
    // The grid's double click: the map centred on the row, the replay time from it.
    void EkranDblClick();
    // A chart click at a horizontal pixel: its row selected, the replay time taken from it.
    void KlikniecieWykresuX(int strona, int x);
    // The selected row's cursor over a chart page's plot.
    void RysujKursorWiersza(int strona, QPainter &p, const QRect &plot);
    // The navigation of a page's chart: the value range moved up (+1) or down (-1), made larger
    // (+1) or smaller (-1); the rows of the visible page wider (+1) or narrower (-1).
    void sbUClick(int strona, int kierunek);
    void ZoomPionowyClick(int strona, int kierunek);
    void ZoomPoziomyClick(int kierunek);
    // A slot label's double click: its colour chosen (the colour dialog unless tests set this).
    void KolorSlotuClick(int slot);
    std::function<bool(QColor &kolor)> WybierzKolor;

private:
    QLayout *zbudujOdtwarzanie(QWidget *rodzic);
    void podlaczOdtwarzanie();
    static int slotyNaStronie(int strona);
    std::unique_ptr<TOMXGlowneMapaOdtwarzanie> m_odtwarzanie;
    std::array<QToolButton *, 6> m_przyciskiOdtw{};
    QCheckBox *cbAnimOpisy = nullptr;
    QToolButton *sbD = nullptr;
    QTimer *TiAnim = nullptr;
};
