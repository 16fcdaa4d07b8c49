#pragma once

#include "core/StartupSequence.h"
#include "reporting/vehicleoperation/RaportEksploatacji.h"
#include "reporting/vehicleoperation/RaportEksploatacjiZaznaczenie.h"

#include <QMenu>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QDialog;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class TModelPodsumowaniaEksploatacji;
class TModelWierszyEksploatacji;
class TORaportMapy;
namespace velmo {
class ReportGridView;
}

// A popup menu with the program's painted side bar along its left edge.
class TMenuZPaskiem : public QMenu
{
    Q_OBJECT
public:
    explicit TMenuZPaskiem(const QString &napis, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString m_napis;
};

// "Raport Eksploatacji": the one-vehicle operation report window (created at start,
// `ORaportEksploatacji`). The user picks a vehicle or a saved route, sets the period and reads
// the result on "Ogólne" (the two summary tables) and "Szczegóły" (the rows); from there a period
// goes to the detailed report, the trips report and the maps, is saved as a route, exported or
// printed. The window holds the controls; TRaportEksploatacji computes, and
// TZaznaczenieEksploatacji keeps the row selection and its periods.
class TORaportEksploatacji : public QWidget, public velmo::StartupObject
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 6;

    explicit TORaportEksploatacji(QWidget *parent = nullptr);
    ~TORaportEksploatacji() override;

    TRaportEksploatacji &Raport() { return m_raport; }
    TZaznaczenieEksploatacji &Zaznaczenie() { return m_zaznaczenie; }

    // --- what the window asks outside, replaceable by tests and the start-up
    // The analysis parameters dialog: true on OK with the parameters edited. Empty: the dialog is
    // not in the program, so "Parametry" changes nothing but stores the layout.
    std::function<bool(QWidget *owner, TRekParametryAnalizy &p)> EdytujParametry;
    // Modal dialogs (the new route, the print options, the advanced periods).
    std::function<bool(QDialog &)> PokazDialog;
    // The shared single-vehicle picker: the chosen id, -1 when none.
    std::function<std::int32_t()> WybierzPojazd;

    // --- entry points (the form's handlers)
    void UstawOkres(TDateTime od, TDateTime do_);
    // The period of the date and time controls (either end missing when its text is impossible).
    TOkresEksploatacji OkresKontrolek() const;
    void bWyznaczClick();
    void Button1Click();       // "Parametry"
    void SpeedButton1Click();  // choose a vehicle
    void SpeedButton11Click(); // choose a saved route
    void eOdDClick();          // a date or time control clicked
    void SpeedButton2Click();  // "Zapisz trase"
    void SpeedButton3Click();  // "Zapisz nową trasę"
    // "Eksport danych do Ecell" of the page shown
    void SpeedButton4Click();
    void SpeedButton5Click(); // "Wydruk"
    void bOkresyZaawClick();  // "Okresy"
    void SpeedButton7Click(); // the chooser of displayed periods
    void cbOkresyZaawClick();
    void lbOkrZawClick();
    void Zaznaczwszystko2Click();
    void Odznaczwszystko1Click();
    // The hand-offs: `zWierszy` from the row table (the selected period), else from the summary
    // tables (the whole period).
    void RaportSzczegolowyClick(bool zWierszy);
    void RaportPrzejazdowClick(bool zWierszy);
    void MapaWektorowaClick(bool zWierszy);
    void MapaZewnetrznaClick();
    void Button3Click(); // "Mapa wektorowa"
    void Button4Click(); // "Mapa zewnętrzna"

    // The row table again after the rows or the columns changed (`wierszyTabeli` as the table
    // counts them, its header included).
    void OdswiezWiersze(int minimumWierszy);
    void OdswiezPodsumowanie();
    // The shown columns' widths into their slots of the parameters.
    void ZapiszSzerokosci();
    // The page shown: true for "Szczegóły".
    bool StronaSzczegolow() const;
    void PokazStrone(bool szczegoly);
    int WierszyTabeli() const { return m_wierszyTabeli; }
    // The period list from the advanced periods; the first entry selected.
    void WypelnijListeOkresow();

    // --- controls
    QLineEdit *ePojazdNazwa = nullptr, *eJazda = nullptr;
    QLineEdit *eOdD = nullptr, *eOdT = nullptr, *eDoD = nullptr, *eDoT = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton11 = nullptr;
    QCheckBox *cbPominBledne = nullptr, *cbOkresyZaaw = nullptr;
    QPushButton *bWyznacz = nullptr, *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr,
                *Button4 = nullptr, *bOkresyZaaw = nullptr;
    QToolButton *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
                *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *SpeedButton7 = nullptr;
    QWidget *Panel1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    velmo::ReportGridView *Ekran = nullptr, *dgDane = nullptr, *dgCount = nullptr;
    QListWidget *lbOkrZaw = nullptr;
    TMenuZPaskiem *BcBarPopupMenu1 = nullptr, *BcBarPopupMenu2 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString t(const char *klucz, const char *domyslny) const;
    void budujGore();
    void budujStrony();
    void budujMenu();
    void odswiezZaznaczenie();
    void odswiezKolumny(bool zachowajSzerokosci = true);
    void wyczyscOkresyZaaw();
    void ustawKolorTrasy(bool zapisana);
    void okresDoKontrolek(const TOkresEksploatacji &o);
    int wierszPod(const QPoint &p) const;
    std::optional<std::pair<TDateTime, TDateTime>> okresPrzekazania(bool zWierszy,
                                                                    bool poszerz = false);
    void doMapy(TDateTime od, TDateTime do_);

    TRaportEksploatacji m_raport;
    TZaznaczenieEksploatacji m_zaznaczenie;
    TModelWierszyEksploatacji *m_modelWierszy = nullptr;
    TModelPodsumowaniaEksploatacji *m_modelOgolne = nullptr, *m_modelLiczniki = nullptr;
    std::int32_t m_idTrasy = -1;
    int m_wierszyTabeli = 3;
    QPoint m_komorkaMyszy{-1, -1};        // the row and the column the pressed mouse is over
    std::unique_ptr<TORaportMapy> m_mapa; // without the program's one
};

extern TORaportEksploatacji *ORaportEksploatacji;

namespace velmo {
void registerOneVehicleReportShots();
}
