#pragma once

#include "tracking/ParametryAnimacji.h"
#include "tracking/SledzenieKlawiszowe.h"
#include "tracking/SledzenieMapaZewnetrzna.h"
#include "tracking/ZarzadzanieSledzeniem.h"

#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace velmo::sledzenie {

class TModelGrupyPodgladu;

// "Pojazdy - podgląd grupowy  v2.44": the narrow window that lists a chosen group of vehicles with
// their live parameters, standing at the left edge under the main window beside an outside map
// program. Opened through the live window registry as kind 2; several may be open.
class TOSledzenieMapaZewnetrzna : public QWidget, public OknoSledzenia
{
    Q_OBJECT
public:
    static constexpr int kSzerokosc = 302;
    static constexpr int kWpisKonfPoz = 0;

    // What the window asks of the rest of the program; empty members take the program's modules
    // (tests replace the picker and the outside map kind).
    struct TUslugi
    {
        // the vehicle picker in mode W preset with the group; nothing when cancelled
        std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)> wybor;
        std::function<std::vector<std::int32_t>()> wszystkie; // every vehicle of the base
        std::function<QString()> rodzajMapyZew;               // ZewMapa1_Rodzaj
        std::function<QString()> plikEksportu;                // ZewMapa1_PlikEksportu
        bool zarejestrowane = true; // on the navigation bar and in the registry
        // the following on the outside program (tests give the scripted desktop's geometry)
        std::function<TSledzenieKlawiszowe::TKonfiguracja()> konfiguracja; // the ZewMapa1_ keys
        std::function<TParametryAnimacji *()> parametry;
        std::function<QSize()> ekran;       // the screen's size
        std::function<QRect()> miejsceMapy; // where the outside program's window is docked
        std::function<void(int ms)> czekaj; // a wait with events handled
    };

    explicit TOSledzenieMapaZewnetrzna(QWidget *parent = nullptr);
    TOSledzenieMapaZewnetrzna(TSledzenieMapaZewnetrznaLogika::TUslugi dane, TUslugi uslugi,
                              QWidget *parent = nullptr);
    ~TOSledzenieMapaZewnetrzna() override;

    // OknoSledzenia
    QObject *Obiekt() override { return this; }
    void NowyStanPojazdu(std::int32_t idPojazdu, const TStanPojazdu &stan) override;
    void Pokaz() override;
    void WybierzWszystkie() override;

    TSledzenieMapaZewnetrznaLogika &Dane() { return m_dane; }
    TSledzenieKlawiszowe &Sledzenie() { return *m_sledzenie; }
    // Whether the keystroke following can run here (the desktop can be controlled).
    static bool SterowaniePulpitem();
    static QString PodpowiedzBrakuSterowania();
    bool TrybTransportPlus() const;

    // --- commands ---------------------------------------------------------------------------
    void bWybClick();
    void Button15Click();   // "Szczegóły"
    void sbAnim1Click();    // "Animacja"
    void sbMapaClick();     // "Mapa"
    void Button12Click();   // "Opcje"
    void ZmienSkale(int przycisk); // the scale buttons "1" .. "6"
    void TiMapyTimer();            // the import driver
    void KrokSledzeniaTransportPlus();
    void CentrujZaznaczonyPojazd();
    void EkranDblClick(int wiersz); // a data row, 1-based (also Enter)
    void Usun();
    void UsunWszystkie();
    void ZadaniePozycjiWybranych();
    void ZadaniePozycjiWszystkich();
    void TiRefreshTimer();
    std::vector<int> WierszeZaznaczone() const; // 1-based display rows

    QTableView *Ekran = nullptr;
    QPushButton *bWyb = nullptr, *Button12 = nullptr, *Button15 = nullptr;
    QToolButton *sbMapa = nullptr, *sbAnim1 = nullptr, *sbSkala = nullptr;
    QWidget *pSkala = nullptr;
    QLabel *Status1 = nullptr, *Status2 = nullptr;
    QMenu *Menu = nullptr;
    QTimer TiRefresh;
    QTimer TiMapy;
    QPointer<QWidget> OknoPojazdu; // the one-vehicle window opened from here

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString tekst(const QString &klucz) const;
    void uklad();
    void odswiezWiersze();
    void zadokujOknoPojazdu();
    void programMapyNiedostepny();
    void ustawDostepnosc();
    QRect miejsceMapy() const;
    TParametryAnimacji *parametryAnimacji();

    TSledzenieMapaZewnetrznaLogika m_dane;
    TUslugi m_uslugi;
    TModelGrupyPodgladu *m_model = nullptr;
    TParametryAnimacji m_parametryWlasne; // when the program's dialog does not exist (tests)
    std::unique_ptr<TSledzenieKlawiszowe> m_sledzenie;
    int m_tikTP = 0;          // "Transport+" mode: half-seconds counted while following
    bool m_centrujTP = false; // centre the map at the next show
    QMap<QString, QString> m_teksty;
    bool m_zamknieta = false;
};

// The registry's factory of kind 2.
void ZarejestrujPodgladParametrow();

} // namespace velmo::sledzenie
