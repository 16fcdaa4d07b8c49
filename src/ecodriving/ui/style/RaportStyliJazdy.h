#pragma once

#include "core/Oglowny.h"
#include "ecodriving/style/RaportStyliJazdyDane.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class JobPoller;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TSiatkiStyliJazdy;
class TOEV_StyleJazdyOpcje;
class TWprowadzDate;
class TWprowadzCzas;

// The driving-style report window "Style jazdy" (OEV_RaportStyliJazdy): the chosen vehicles and
// period, "Wyznacz" (one vehicle fetched at once, several through the server's job polled every
// 2 s), the pages "Podsumowanie" and "Szczegóły". The rows and the run are
// TRaportStyliJazdyDane's; the two grids show them.
class TOEV_RaportStyliJazdy : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 31;

    // Not owned; the defaults when null (tests give their own).
    explicit TOEV_RaportStyliJazdy(QWidget *parent = nullptr, TSerwerStyliJazdy *serwer = nullptr,
                                   TPojazdyStyliJazdy *pojazdy = nullptr);
    ~TOEV_RaportStyliJazdy() override;

    TRaportStyliJazdyDane &Dane() { return m_dane; }
    TOEV_StyleJazdyOpcje &Opcje() { return *m_opcje; }
    JobPoller &TiSzybko() { return *m_poller; }

    // --- controls
    QLineEdit *ePojazd = nullptr;
    TWprowadzDate *eOdD = nullptr, *eDoD = nullptr;
    TWprowadzCzas *eOdT = nullptr, *eDoT = nullptr;
    QPushButton *bWyznacz = nullptr;
    QToolButton *bbKopiujWstawDaty = nullptr, *Button1 = nullptr, *BitBtn5 = nullptr,
                *BitBtn6 = nullptr, *BitBtn7 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr,
                *BitBtn4 = nullptr, *BitBtn8 = nullptr, *BitBtn9 = nullptr;
    QTabWidget *pgStyle = nullptr;
    // the pages' grids: the summary ("Podsumowanie") and the details ("Szczegóły")
    QTableView *EkranPods = nullptr, *EkranSJ = nullptr;
    TSiatkiStyliJazdy &Siatki() { return *m_siatki; }
    QWidget *pSzybko = nullptr; // the waiting panel over the details grid
    QLabel *lSzybko = nullptr;
    QProgressBar *pgSzybkoX = nullptr;

    // --- the window's operations
    void ePojazdClick();
    void bWyznaczClick();
    void Button1Click();  // "Opcje"
    void BitBtn2Click();  // "Szablony styli"
    void BitBtn5Click();  // "Ładuj trasę"
    void BitBtn6Click();  // "Zapisz trasę"
    void KopiujOkres();   // "Kopiuj przedział dat"
    void WstawOkres();    // "Wstaw przedział dat"
    void PokazSzablonyPojazdu(std::int32_t pojazd);
    // A job poll's answer (the poller's hooks).
    void TiSzybkoTimer(int stan);
    // The chosen vehicles set as the picker would (the field's text with them).
    void UstawPojazdy(const std::vector<std::int32_t> &pojazdy);
    void UstawOkres(TDateTime od, TDateTime do_);
    TDateTime Od() const;
    TDateTime Do() const;
    // The grids shown again from the rows (after a run and the options).
    void OdswiezSiatki();

    // --- what tests replace
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            WybierzPojazdy;
    // The message box (text, caption).
    std::function<void(const QString &, const QString &)> Komunikat;
    // The templates window on a vehicle (-1: none); true when the table changed.
    std::function<bool(QWidget *, std::int32_t)> PokazSzablony;
    // The window-bar progress (kind, maximum, position).
    std::function<void(int, int, int)> PostepOkna;
    // The route picker: the chosen route's id, nothing when cancelled.
    std::function<std::optional<std::int32_t>()> WybierzTrase;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void utworzKontrolki();
    void pokazWynikKroku(const TRaportStyliJazdyDane::TWynikKroku &wynik);
    void koniecCzekania();
    void bladCzekania(int status);
    void ustawPanel();
    void komunikat(const QString &tekst);
    Toglowny::TOkresSchowka okresOkna() const;

    TRaportStyliJazdyDane m_dane;
    TOEV_StyleJazdyOpcje *m_opcje = nullptr;
    JobPoller *m_poller = nullptr;
    TSiatkiStyliJazdy *m_siatki = nullptr;
    QWidget *m_stronaSJ = nullptr; // the details page: the grid and the waiting panel over it
};

extern TOEV_RaportStyliJazdy *OEV_RaportStyliJazdy;

namespace velmo {
void registerDrivingStyleReportWindow();
}
