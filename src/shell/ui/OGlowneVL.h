#pragma once

#include "core/DateTime.h"
#include "core/PomoceVL.h"
#include "core/StartupSequence.h"
// programFolder(): the windows opened from the main window build their file paths from it
#include "shell/OGlowneVL.h"
#include "shell/PasekOkien.h"
#include "shell/TabelaPolecen.h"
#include "shell/UkladPaskow.h"

#include <QHash>
#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;
class TOHintWindow;
class TPasekOkienRys;

namespace velmo {

// The windows the commands open, by class name: each area registers the factory of its windows
// (the owner is the main window). A command whose class has no factory is shown disabled.
using CommandWindowFactory = std::function<QWidget *(QWidget *owner)>;
void registerCommandWindow(const QString &className, CommandWindowFactory factory);
bool commandWindowRegistered(const QString &className);
QWidget *createCommandWindow(const QString &className, QWidget *owner);

// Registers a window on the main window's window bar (nothing without a main window); it goes
// from the bar by itself when it is destroyed.
void registerOnWindowBar(QWidget *window, const QString &caption, bool numbered, int kind);
void unregisterFromWindowBar(QWidget *window);

// Places a window directly under the visible main window, with its left edge and width, down to
// the bottom of the screen's work area unless the advanced options keep the windows' heights
// (then the window keeps its own). False, the window left where it is, without a visible main
// window or when less than 200 pixels remain below it.
// With `always`, the window is docked however little room remains (the farm windows' rule).
bool placeUnderMainWindow(QWidget *window, bool always = false);

// The program-wide notice of a changed appearance (the advanced options were saved): emitted by
// the main window's broadcast together with the event it posts to the window bar's windows, so
// that windows connect to it instead of reading the event.
class AppearanceNotifier : public QObject
{
    Q_OBJECT
public:
    static AppearanceNotifier *instance();
Q_SIGNALS:
    void appearanceChanged();
};

// A window's frame margins; before the window manager has framed it (in its first show event),
// the main window's, so that a window placed then has its frame, not its client area, where it
// is put.
QMargins frameMarginsOf(const QWidget *window);
// Puts the window's frame on the rectangle.
void placeFrame(QWidget *window, const QRect &frame);

} // namespace velmo

// Process-wide values of the main window's unit.
namespace glowne {
inline bool SerwerDostawcy = false; // logged in to the provider's own server
inline bool SerwerPartnera = false; // logged in to the partner's server
inline std::atomic<bool> PobieranieDozwolone{true}; // the polling permission of current events
} // namespace glowne

// The main window: a strip across the top of the screen's work area holding the menu bar, the
// toolbars and the window bar; the application's main form, whose closing ends the program.
class TOOGlowneVL : public QMainWindow, public velmo::StartupObject
{
    Q_OBJECT
public:
    static constexpr int kWysokoscKlienta = 168;
    static constexpr int kLiczbaRodzajow = 58; // window kinds 0..57 of the computation gauges

    explicit TOOGlowneVL(QWidget *parent = nullptr);
    ~TOOGlowneVL() override;

    // FormCreate: refuses a second copy in the same folder before anything else is set up.
    void creationHandler() override;

    // The single-instance test and the stamp.
    static bool DzialaInnaKopia();
    static void ZapiszZnacznikUr();

    // --- start-up ---
    void FormShow();
    void TiStartTimer();
    void StartOdroczony();
    bool FormCloseQuery();
    // The look after the fade-in without logging in (the picture of the window).
    void PokazJakPoStarcie();
    // The first showing does not log in (pictures and tests of the window alone).
    void BezLogowania() { m_pierwszePokazanie = false; }
    void UstawOpisFloty(const QString &text);

    // --- main timer ---
    void Timer1Timer();
    void Porzadki();
    bool OknoDokowaneAktywne();
    void SprawdzKomunikatyDostawcy();
    void PokazKomunikatDostawcy(TRekMonitXML &m);
    void SprawdzAktualizacje();
    void ZaproponujPakietAdresow();
    int LicznikPorzadkow() const { return m_licznikPorzadkow; }
    int EtapPaska() const { return m_etapPaska; }
    int StrzalkiX() const { return m_strzalkiX; }
    int PrzyciskiX() const { return m_przyciskiX; }
    TDateTime CzasAutoImportu() const { return m_czasAutoImportu; }
    int &LicznikAktualizacji() { return m_licznikAktualizacji; }
    int &LicznikPakietuAdresow() { return m_licznikPakietu; }
    int &LicznikZatrzymania() { return m_licznikZatrzymania; }
    // The tick of the download watchdog in milliseconds (0: the transfer module's own second);
    // tests shorten it. The code of the last download (0 saved, 2, 253, 254 stalled, 255).
    int TykniecieTransferuMs = 0;
    int OstatniKodPobrania = -1;
    QString TekstStatusu; // the status box (the background import writes "Import baz...")
    void UstawTekstStatusu(const QString &text); // and repaints the box

    // --- window bar ---
    void DodajPrzyciskOkna(QWidget *okno, const QString &opis, bool numerowany, int rodzaj);
    void UsunPrzyciskOkna(QWidget *okno);
    void UstawUwagePrzyciskuOkna(QWidget *okno, bool uwaga);
    void UstawOpisPrzyciskuOkna(QWidget *okno, const QString &opis);
    void UkryjOknaRaportow();
    void PokazOknaRaportow();
    void PowiadomOknaNawigacji();
    void PrzegladPrzyciskowOkien(QWidget *okno);
    const TWpisPaskaOkien *AktywnyWpisPaska() const;
    const TPasekOkien &PasekOkien() const { return m_pasek; }
    QToolButton *PrzyciskOkna(QWidget *okno) const;
    void PrzyciskOknaClick(QWidget *okno);
    // A click on the strip, in the page control's coordinates.
    void KlikniecieNaPasku(int x, int y, Qt::MouseButton button);
    // The window-bar message 2024 (the advanced options were saved).
    static constexpr int kKomunikatNawigacji = 1024 + 1000;

    // --- commands and toolbars ---
    void UstawWidocznoscPolecen();
    void UstawWidocznoscFunkcji();
    void WczytajUkladPaskow();
    void ZapiszUkladPaskow();
    void UstawPostepOkna(int rodzaj, int maksimum, int pozycja);
    std::pair<int, int> PostepOkna(int rodzaj) const;
    // Runs a command of the table (or a button's own command); false when it did nothing.
    bool Uruchom(const QString &id, QObject *sender = nullptr);
    bool PolecenieDostepne(const QString &id) const;
    QAction *AkcjaPolecenia(const QString &id) const { return m_akcje.value(id); }
    QToolButton *GuzikKlasyczny(const QString &id) const;
    bool PaskiGraficzne() const { return m_paskiGraficzne; }
    QToolBar *PasekGraficzny(int i) const { return m_toolBar[size_t(i)]; }
    QToolButton *GuzikGraficzny(int i) const { return m_guzikiGraficzne[size_t(i)]; }
    QTabWidget *StronyKlasyczne() const { return m_xpPageControl1; }
    QMenu *MenuFunkcjonalnosci() const { return m_menuFunkcjonalnosc; }
    QAction *MenuInformacji() const { return m_menuInformacji; }
    void UstawNazweWydania();
    // The graphic toolbar's drag detection (every 100 ms) and its picture hints.
    void SprawdzPrzeciaganie();
    void PodpowiedziPaskow();
    void ZanikaniePodpowiedzi();

    // --- services of other windows ---
    void UstawSkorki(bool on);
    void WczytajSkorke();
    void OdswiezMenuFunkcjonalnosci();
    void SzablonFunkcjonalnosciClick(const QString &caption);
    void NazwySygnalow(QStringList &lista) const { OGlowneVL::NazwySygnalow(lista); }
    void NazwyOkresow(QStringList &lista) const { OGlowneVL::NazwyOkresow(lista); }
    // Asks for vehicles (the picker of the hooks) and fetches their signal definitions; false
    // when no vehicle was chosen.
    bool PobierzDefinicjeSygnalow();
    QWidget *PokazSzukajAdresu();
    QWidget *PokazSzukajAdresu2();
    void UtworzPanelSMS();
    void UtworzPanelRQ2();
    void WymusAutoImport() { m_czasAutoImportu = 0; }

    // --- help ---
    void PokazTematPomocy(const QString &fileName);
    void PokazDokument(const QString &relativePath);
    // "Automatyczna kontrola stref": the tutorial of the zone alarms (also the zone windows' help).
    void Automatycznakontrolastref1Click();
    // A window the main window creates on first use and keeps (the corridor editor...), shown
    // and raised; nullptr when its class is not registered.
    QWidget *PokazOknoStale(const QString &className);
    // The same window without showing it.
    QWidget *OknoStale(const QString &className) { return oknoJednorazowe(className); }
    void PokazPomocKontekstowa();

    // The hosts that set the server-kind flags (settings of the installation).
    OGlowneVL::THostySerwerow HostySerwerow;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString tekst(const char *key, const QString &fallback) const;
    void zbudujMenu();
    void upuscGuzik(QToolButton *target);
    bool przeciagnietyKlik(QObject *sender);
    void ukryjPodpowiedz();
    void zbudujMenuPomocy(QMenu *menu);
    void zbudujPaskiKlasyczne();
    void UstawGraficznePaskiMenu();
    QToolButton *nowyGuzik(QToolBar *bar, const QString &caption, const QString &icon,
                           const QString &command, int width);
    void otworzOkno(const velmo::TPolecenie &p);
    bool wykonajWlasne(const QString &action, QObject *sender);
    bool dostepneWlasne(const QString &action) const;
    QWidget *gotoweOkno(const QString &className) const;
    QWidget *oknoJednorazowe(const QString &className);
    void pokazOkno(QWidget *w);
    QWidget *pokazNaWierzchu(QPointer<QWidget> &okno, const QString &className);
    void zakonczNieudaneLogowanie(const QString &reason);
    void pobierzReklameDnia();
    void DodajMenuInformacji();
    void odswiezPasek();
    void zmierzPasek();
    void ustawPozycjePaska();
    void dopasujWysokosc();

    QTimer m_timer1;  // the 10 ms main timer
    QTimer m_tiStart; // the fade-in
    int m_licznikTykniec = 0;
    int m_licznikPorzadkow = 0;
    int m_licznikZanikania = 0;
    int m_blend = 0;
    bool m_pierwszePokazanie = true;
    bool m_poprzednioAktywna = false;
    bool m_odrysuj = false;
    int m_etapPaska = 9;
    int m_strzalkiX = 150;
    int m_przyciskiX = 190;
    TDateTime m_czasAutoImportu = 0;
    int m_licznikAktualizacji = 255;
    int m_licznikPakietu = 255;
    int m_licznikZatrzymania = 0;
    bool m_komunikatyTrwaja = false;
    int m_wysokoscStala = 0;
    std::array<std::uint8_t, 65> m_edytoryOtwarte{};
    std::array<std::pair<int, int>, kLiczbaRodzajow> m_postep{}; // maximum, position

    // docked-window test
    int m_dokDol = 0, m_dokLewo = 0, m_dokSzerokosc = 0, m_dokPozostalo = 0, m_dokLicznik = 0;
    bool m_dokWerdykt = false;

    PomoceVL::Slownik m_slownik;
    TPasekOkien m_pasek;
    QHash<QWidget *, QToolButton *> m_przyciskiOkien;
    QHash<QString, QAction *> m_akcje;
    QList<std::pair<QString, QToolButton *>> m_guzikiKlasyczne; // command id, button
    QList<std::pair<int, QToolButton *>> m_guzikiKlasyczneFunkcje; // feature, button
    QHash<QString, QPointer<QWidget>> m_okna; // windows created once by the commands
    QTabWidget *m_xpPageControl1 = nullptr;
    QTabWidget *m_pgMenu = nullptr;
    std::array<QToolBar *, 3> m_xpToolBar{};
    std::array<QToolBar *, 3> m_toolBar{};
    std::array<QToolButton *, velmo::kLiczbaGuzikow> m_guzikiGraficzne{};
    bool m_paskiGraficzne = false;
    TPasekOkienRys *m_rysPaska = nullptr;
    QLabel *m_opisFloty = nullptr;
    QMenu *m_menuFunkcjonalnosc = nullptr;
    QAction *m_menuInformacji = nullptr;
    QAction *m_zdalnaPomoc = nullptr;
    QPointer<TOHintWindow> m_hint;
    bool m_podpowiedzPokazana = false;
    int m_licznikPodpowiedzi = 0;
    QPointer<QToolButton> m_guzikPodMysza, m_guzikWcisniety, m_guzikPrzeciagany,
            m_zrodloPrzeciagania;
    int m_licznikPrzeciagania = -1;
    std::unique_ptr<OGlowneVL::TWtUsunStaryGeocache> m_usuwanie;
    QPointer<QWidget> m_szukajAdresu, m_szukajAdresu2;
};

extern TOOGlowneVL *OOGlowneVL;
