#pragma once

#include "core/PomoceVL.h"
#include "core/StartupSequence.h"
#include "reporting/detail/RaportSzczegolowy.h"
#include "shell/ui/ChartPanel.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;
class TORaportSzczegolowy_Opcje;
class TModelSiatkiSzczeg;
namespace velmo {
class ReportGridView;
}

// One of the three telemetry charts: the position index along the bottom, the owner told of
// presses and releases and drawing over the chart after it is painted (the cursor, the fuel
// steps' lines and the thresholds).
class TWykresSzczeg : public TVelmoChart
{
    Q_OBJECT
public:
    explicit TWykresSzczeg(QWidget *owner);
    // The plot rectangle in the view's pixels.
    QRectF Pole() const;
    std::function<void(TWykresSzczeg &, QMouseEvent *)> Nacisniecie, Zwolnienie;
    std::function<void(TWykresSzczeg &, QPainter &)> PoRysowaniu;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
};

// "Szczegóły - raport danych telemetrycznych": one vehicle's events of a period in two grids
// (positions or every event) beside three stacked charts of eight telemetry channels, with the
// threshold and fuel calibration tools. Made at start (`ORaportSzczegolowy`) and shown again
// whenever another window hands it a vehicle and a period (OtworzDla). It holds the controls;
// the state and the numbers are TORaportSzczegolowyLogika's (Logika()).
class TORaportSzczegolowy : public QWidget, public velmo::StartupObject
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 4;

    explicit TORaportSzczegolowy(QWidget *parent = nullptr);
    ~TORaportSzczegolowy() override;

    TORaportSzczegolowyLogika &Logika() { return m_logika; }

    // The usual sequence of a caller: the vehicle and the period, "Wyznacz", the view prepared,
    // the window shown.
    void OtworzDla(std::int32_t idPojazdu, TDateTime od, TDateTime do_);

    // --- entry points
    // -----------------------------------------------------------------------------
    void UstawPojazd();
    void bWyznaczClick();
    void PrzygotujWidok();
    // The main window's "Trasy pojazdów" with the outside-map option on: the route view asked
    // for, the view prepared.
    Q_INVOKABLE void PokazTrasyPojazdow();
    int MinutyFiltra() const { return m_logika.MinutyFiltra(); }
    void cbKazdeZdarzenieClick();
    void XPSpeedButton5Click(int filtr);
    void ePojazdClick();
    void BitBtn5Click(); // "Ładuj trasę"
    void BitBtn6Click(); // "Zapisz trasę"
    void BitBtn1Click(); // "Opcje"
    void KopiujOkres();
    void WstawOkres();
    void UstawPoczatek(bool pozycje);
    void UstawKoniec(bool pozycje);
    void ZaznaczWszystko(bool pozycje);
    void RaportEksploatacji();
    void RaportPrzejazdow(bool pozycje);
    void Mapawektorowa1Click();
    void bMapa11Click();
    void SpeedButton2Click(); // "Podgląd"
    void TiObslMapkiPodglTimer();

    // --- charts
    // -----------------------------------------------------------------------------------
    void WypelnijSerie(int kanal);
    void WypelnijWszystkie();
    void UstawKolory();
    void Button10Click(int kanal); // "<>"
    void UpDown(int kanal, int krok);
    void ZoomPionowy(int wykres, bool oddal);
    void Przesun(int wykres, bool wGore);
    void XPSpeedButton3Click(); // horizontal zoom out
    void XPSpeedButton4Click(); // horizontal zoom in, re-centred
    void CentrujNaWierszu(int wiersz);
    void UstawSuwak();
    void UstawLiniePola();
    int WierszZPunktu(int x) const;
    TZakres ZakresDolny() const;
    void UstawZakresDolny(TZakres z);
    // A "C" toggle: at most one is down.
    void NarzedzieClick(int kanal);
    // A press on a chart at pixel y (the threshold tools).
    void NacisniecieWykresu(int wykres, double y);
    void ZwolnienieWykresu(int x);
    // "Przed zmianą" / "Po zmianie".
    void sbRozClick(bool przed);

    // The positions grid's and the events grid's current rows as the user sets them.
    void WybierzPozycje(int wiersz);
    void WybierzZdarzenie(int wiersz);

    // What the window asks the user; tests replace them.
    std::function<void(const QString &tekst, const QString &tytul)> Komunikat;
    std::function<bool(QDialog &)> PokazDialog;
    // The route command's telemetry-on-map window (a later window); null: not in the program.
    std::function<void(TORaportSzczegolowy &)> OknoTelemetrii;

    // --- controls
    // ---------------------------------------------------------------------------------
    QLineEdit *ePojazd = nullptr, *eOdD = nullptr, *eOdT = nullptr, *eDoD = nullptr,
              *eDoT = nullptr;
    QToolButton *bbKopiujWstawDaty = nullptr, *SpeedButton2 = nullptr, *bMapa11 = nullptr;
    QPushButton *BitBtn5 = nullptr, *BitBtn6 = nullptr, *BitBtn1 = nullptr, *bWyznacz = nullptr;
    velmo::ReportGridView *Ekran = nullptr, *EkranZdarz = nullptr;
    QWidget *Panel3 = nullptr;
    std::array<TWykresSzczeg *, 3> Wykresy{}; // ch1, ch2, chSygnalKol
    QScrollBar *sb1 = nullptr;
    QWidget *sbParamsTelemetr = nullptr, *pNarzInfoTelemetr = nullptr, *pNarzKonfKalibr = nullptr;
    std::array<QToolButton *, 4> Filtry{}; // XPSpeedButton5..8
    QToolButton *XPSpeedButton3 = nullptr, *XPSpeedButton4 = nullptr;
    std::array<std::array<QToolButton *, 4>, 3> PrzyciskiWykresow{}; // zoom out, in, up, down
    QMenu *PopupMenu1 = nullptr, *ppmEZdarz = nullptr, *ppKopiujWstawDaty = nullptr;
    QTimer *TiObslMapkiPodgl = nullptr;
    TORaportSzczegolowy_Opcje *Opcje = nullptr;

    struct TKontrolkiKanalu
    {
        QCheckBox *Widoczny = nullptr;
        QLabel *Etykieta = nullptr;
        QToolButton *Gora = nullptr, *Dol = nullptr; // the up-down's two halves
        QToolButton *Dopasuj = nullptr;
        QToolButton *Narzedzie = nullptr;
    };
    std::array<TKontrolkiKanalu, TORaportSzczegolowyWykresy::kKanalow> Kanaly{};
    std::array<QLabel *, 8> Wartosci{};
    QLabel *lData = nullptr;
    QToolButton *sbRoz1 = nullptr, *sbRoz2 = nullptr;
    QLineEdit *eRozL1 = nullptr, *eRozL2 = nullptr, *eRozL = nullptr;

    QString t(const char *klucz) const;
    // The chart of a channel 1..8: 0 ch1, 1 ch2, 2 chSygnalKol.
    static int WykresKanalu(int kanal);
    // The opened lists' row counts, for the telemetry-on-map window and tests.
    int WierszPozycji() const;
    int WierszZdarzenia() const;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void budujGore();
    void budujSiatki();
    void budujWykresy();
    void budujKanaly();
    void budujMenu();
    void ustawTeksty();
    void uloz();
    void odswiezSiatki();
    void poBudowie(int wierszZdarzenia);
    void dopasujOs(int wykres);
    void odswiezPodzialke();
    void pokazWiersze();
    void poKliknieciuPozycji(int wiersz);
    void pokazInfo();
    void okresDoPol();
    void okresZPol();
    void zastosujOpcje();
    void odczytajOpcjeZDialogu();
    void rysujPoWykresie(TWykresSzczeg &w, QPainter &p);
    void rysujProgi(int wykres, QPainter &p);
    void synchronizuj(int zrodlo);
    void umiescPodGlownym();
    void pokazPodglad();
    void zamknijPodglad();
    void zasilMapke();
    TORaportMapy &zadanieMapy();

    TORaportSzczegolowyLogika m_logika;
    PomoceVL::Slownik m_slownik;
    TTekstySiatek m_teksty;
    TModelSiatkiSzczeg *m_modelPozycji = nullptr, *m_modelZdarzen = nullptr;
    std::array<std::vector<QAbstractSeries *>, TORaportSzczegolowyWykresy::kKanalow> m_serie;
    QButtonGroup *m_grupaFiltrow = nullptr;
    int m_narzedzie = 0; // the "C" down: 1..8, 0 none
    int m_wierszPrzed = -1;
    bool m_ustawianie = false;
    bool m_synchronizacja = false;
    bool m_mapkaZasilona = false;
    TORaportMapy *m_mapa = nullptr;
    std::array<bool, 3> m_osAutomatyczna{true, true, true};
};

extern TORaportSzczegolowy *ORaportSzczegolowy;
