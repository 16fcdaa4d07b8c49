#pragma once

#include "core/DateTime.h"
#include "core/StartupSequence.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

// What the global state needs of the desktop: the notification-area icon of the "DDD" mode, the
// start window, the taskbar flash. The program installs the Qt implementation; headless runs and
// tests have none, and these steps then do nothing.
class GlobalStateShell
{
public:
    virtual ~GlobalStateShell() = default;
    // The notification-area icon with its menu "Pokaż okno pobierania", a separator, "Zakończ".
    virtual void installTrayIcon(const QString &tip, std::function<void()> onShowDownload,
                                 std::function<void()> onQuit) = 0;
    virtual void removeTrayIcon() = 0;
    // The main window gets no taskbar button (the "DDD" mode lives in the notification area).
    virtual void hideMainWindowFromTaskbar() = 0;
    // Creates the start window "Start", lets it load its picture and fades it in.
    virtual void showStartWindow() = 0;
    // Flashes the application's taskbar button once.
    virtual void flashTaskbar() = 0;
};

void setGlobalStateShell(GlobalStateShell *shell); // not owned
GlobalStateShell *globalStateShell();

// The command-line parameters of the run (without the program name), handed over by the entry
// point before the start-up list is created.
void setStartParameters(const QStringList &parameters);
const QStringList &startParameters();

namespace velmo {
// True when some parameter contains the word; a case-sensitive substring test, so "/AutoRaporty"
// and "xDDDx" both count.
bool parameterContains(const QStringList &parameters, QStringView word);
} // namespace velmo

// One driver-card pair of the tachograph-driver answer.
struct TRekKierTacho
{
    std::int32_t idKierowcy = 0;
    std::int32_t idPojazdu = 0;
    TDateTime data = 0;
};

// The program's global state: folders, the two start modes, settings, what the login answer
// permits, working values that windows of different areas hand to each other, shared pictures.
// One instance, `oglowny`, created 14th at start and never shown.
class Toglowny : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit Toglowny(QObject *parent = nullptr);
    ~Toglowny() override;

    // FormCreate: the program's own start-up work (modes, flag files, folders, settings, the start
    // window).
    void creationHandler() override;

    // Clamps a range of whole day numbers to the account's data window (TOD, TDO, MDW). The result
    // may have od > do; the caller then has nothing to fetch.
    void OgraniczZakresDni(std::int64_t &od, std::int64_t &do_) const;
    // Asks for the PIN when the account has one; true when confirmed with the right number.
    bool SprawdzPIN() const;

    // 1. Paths (with a trailing '/')
    QString KatalogProgramu;
    QString KatalogBaz;

    // 2. Modes (fixed for the whole run)
    bool TrybAutoRaporty = false;
    bool TrybDDD = false;

    // 3. Values of the login answer; worker threads read them.
    std::atomic<std::int32_t> ZEZW{-1};
    std::atomic<std::int32_t> BFU1{-1}, BFU2{-1}, BFU3{-1}, BFU4{-1};
    std::atomic<TDateTime> TOD{0}, TDO{0};
    std::atomic<std::int32_t> MDW{0};
    std::atomic<std::int32_t> PPI{0};
    std::atomic<std::int32_t> VerBinXML{0};
    std::atomic<std::int32_t> DaneRAW{0};
    std::atomic<std::int32_t> IDK{0};
    std::atomic<std::int32_t> TL{0}; // account type
    QStringList ListaK3;

    // 4. Settings loaded at creation
    double SrodekMapySzer = 52.244022;
    double SrodekMapyDl = 21.046768;
    std::int32_t SrodekMapyZoom = -1;
    QString AdresSerwera;
    QString AdresSerweraRAW;

    // 6. Shared working values
    TDateTime SchowekOd = 0, SchowekDo = 0;
    std::int32_t SchowekPojazdId = -1;
    QString SchowekPojazdTekst;
    double SchowekDlugosc = 0, SchowekSzerokosc = 0;
    std::atomic<std::int32_t> ZnacznikPojazdow{0};
    std::atomic<std::int32_t> ZnacznikKorytarzy{0};
    std::atomic<std::int32_t> ZnacznikWejscWirtualnych{0};
    std::atomic<bool> Przerwij{false};
    bool AplikacjaAktywna = false;
    std::int32_t LicznikMigania = 0;
    bool OknoGlownePokazane = false;
    QPointer<QObject> OknoMapyZewnetrznej;
    std::int32_t StanOknaMapyZewnetrznej = 0; // 0 or 4
    QString PlikEksportuAuto;
    std::array<QString, 3> NazwyWejscWirtualnych;
    std::array<std::atomic<TDateTime>, 33> ZnacznikiImportu{}; // indexes 1..32
    std::uint32_t ChwilaStartu = 0;
    std::vector<TRekKierTacho> ListaKierTacho;
    TDateTime CzasKierTacho = 0;
    std::uint32_t TickStanowKomponentow = 0;
    QImage IkonaTachoJazda, IkonaTachoOdpoczynek, IkonaTachoPraca, IkonaTachoDyspozycja;
    TDateTime CzasImportuZlecen = 0;
    std::atomic<std::int32_t> LicznikKafli{0};
    QString SesjaVuzIvivor;
    std::atomic<bool> ZapytanieVuzIvivorTrwa{false};

    // The notification-area menu
    void PokazOknoPobierania();
    void ZakonczZZasobnika();

private:
    void Timer1Timer();

    QTimer m_timer1; // 2000 ms: flashes the taskbar button while LicznikMigania > 0
    bool m_trayInstalled = false;
};

extern Toglowny *oglowny;

// Shared variables of the global-state unit.
namespace glowny {
inline std::int32_t GGLimit = 0;
inline std::int32_t GGWyk = 0;
inline QString GoogleApiKey;
inline std::int32_t ZezwoleniaListy = 0;
inline std::int32_t NumerKlienta = 0;
inline QString WersjaNowa, WersjaNowa3, WersjaPakietuAdresow;
inline std::int32_t GrupaKomponentow = 0;
inline std::int32_t NumerLoginu = 0;
inline bool FlagaRDRD = false;
inline std::atomic<std::int32_t> DCM{0};
inline std::atomic<bool> PoLogowaniu{false};
inline std::atomic<bool> PytajOZdarzenia{false};
inline std::atomic<bool> Zamykanie{false};
inline QString NazwaWPDF;
inline bool TylkoWPX = false, MapyBetaNW = false, Test1 = false;
inline bool TraceNWOkno = false, TraceNWAnimacja = false;
inline QString AdresStronyNWOkno, AdresStronyNWAnimacja;
inline bool ZatrzymanieTrwa = false;
inline std::uint32_t OstatniWyjatek = 0;
inline std::int32_t LicznikWyjatkow = 0;
inline bool AutoUzupelnianie = false;
} // namespace glowny
