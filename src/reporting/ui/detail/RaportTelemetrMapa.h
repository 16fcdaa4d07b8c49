#pragma once

#include "core/PomoceVL.h"
#include "core/StartupSequence.h"
#include "reporting/detail/RaportTelemetrMapa.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;
class TORaportSzczegolowy;
class TModelSiatkiMapy;
namespace velmo {
class ReportGridView;
}

// "Telemetria na mapie": the detailed report's positions or events in a narrow grid at the left
// edge of the screen, with the outside desktop map program docked to its right. A row or a
// dragged range of rows is sent to that program as a track; with its automation a vehicle symbol
// is stepped along the period. Made at start (`ORaportTelemetrMapa`) and shown modally by the
// detailed report's map button (Otworz). It holds the controls; the state and the rules are
// TORaportTelemetrMapaLogika's (Logika()).
class TORaportTelemetrMapa : public QDialog, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TORaportTelemetrMapa(QWidget *parent = nullptr,
                                  TORaportTelemetrMapaLogika::TUslugi uslugi = {},
                                  std::unique_ptr<TMapaAnimacjiTelemetrii> mapa = {});
    ~TORaportTelemetrMapa() override;

    TORaportTelemetrMapaLogika &Logika() { return *m_logika; }

    // The detailed report's opening: the report, its period, filter and vehicle taken, the window
    // put at the left edge and shown modally (`modalnie` false: shown and returned at once, for
    // tests and pictures).
    void Otworz(TORaportSzczegolowy &raport, bool modalnie = true);

    // --- commands ---
    void Button1Click(); // "Na mapę ->"
    void Button2Click(); // "Opcje"
    void FiltrClick(int filtr);
    void cbKazdeZdarzenieClick();
    void cbAnimacjaClick();
    void SpeedButton2Click(); // recalculate
    void SpeedButton1Click(); // the vehicle choice
    void PoczatekClick();
    void KoniecClick();
    void ZaznaczWszystkoClick();
    void TworzObszarClick();
    void sbObszarClick();
    void Timer1Timer();
    void TiMapyTimer();
    void OdswiezSiatki();
    // Shows the animation's state on its controls.
    void PokazAnimacje();

    // Tests answer the options dialog through this (true "Ok"); empty: it is shown.
    std::function<bool(class TORPTOpcje &)> OdpowiedzOpcji;

    // --- controls ---
    velmo::ReportGridView *Ekran = nullptr, *EkranZdarz = nullptr;
    std::array<QToolButton *, 4> Filtry{}; // XPSpeedButton5..8
    QCheckBox *cbKazdeZdarzenie = nullptr, *cbAnimacja = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    QToolButton *SpeedButton10 = nullptr, *SpeedButton8 = nullptr;    // previous, next
    QToolButton *XPSpeedButton1 = nullptr, *XPSpeedButton2 = nullptr; // halve, double
    QToolButton *XPSpeedButton3 = nullptr, *XPSpeedButton4 = nullptr; // to start, centre
    QScrollBar *sbAni = nullptr;
    QLabel *Label1 = nullptr, *lPodpowiedz = nullptr;
    QToolButton *sbObszar = nullptr;
    QLineEdit *ePojazdNazwa = nullptr, *eOdD = nullptr, *eOdT = nullptr, *eDoD = nullptr,
              *eDoT = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    // the route row, hidden whenever the window is shown
    QLabel *Label3 = nullptr;
    QLineEdit *eJazda = nullptr;
    QToolButton *SpeedButton11 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QTimer *Timer1 = nullptr, *TiMapy = nullptr;

    QString t(const char *klucz) const;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void done(int wynik) override;
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void budujSiatki();
    void zamknij();
    void budujKontrolki();
    void ustawTeksty();
    void uloz();
    void okresDoPol();
    void okresZPol();
    QRect miejsceMapy() const;
    int wierszPod(velmo::ReportGridView *g, const QPoint &p) const;
    void ustawBiezacyWiersz(velmo::ReportGridView *g, int wiersz);

    std::unique_ptr<TORaportTelemetrMapaLogika> m_logika;
    TORaportSzczegolowy *m_raport = nullptr;
    PomoceVL::Slownik m_slownik;
    TTekstySiatek m_teksty;
    TModelSiatkiMapy *m_modelPozycji = nullptr, *m_modelZdarzen = nullptr;
    QButtonGroup *m_grupaFiltrow = nullptr;
    bool m_przyciaganie = false;
    bool m_fazaMigania = false;
    bool m_okna = false; // the main window's report windows are hidden by this window
    bool m_otwarte = false;
};

extern TORaportTelemetrMapa *ORaportTelemetrMapa;
