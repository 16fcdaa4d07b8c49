#pragma once

#include "core/DateTime.h"
#include "core/Konfiguracja.h"
#include "core/OpcjeZaaw.h"
#include "core/StartupSequence.h"

#include <QByteArrayView>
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
#include <optional>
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

// What the global state's creation and ending do with the areas above the ground: the catalogue
// of device data items, the server address templates written with their defaults, the icon lists
// of vehicles, inputs and areas, the shared local tables and the read-only toll roads. The start-up
// installs them; without them (the tests of the ground) those steps do nothing.
struct GlobalStateServices
{
    std::function<void()> fillDataItemCatalogue;      // PomoceEV.InicjujKatalogDanych
    std::function<void()> saveDefaultServerTemplates; // ZapiszSzablonyDomyslne
    std::function<void(QObject *owner)> createIconLists;
    std::function<void()> loadSharedTables;    // WczytajTabeleWspolne
    std::function<void()> releaseSharedTables; // when the global state goes
    std::function<void()> loadTollRoads;       // at the end of the creation
    // The download console's WyslijRamkeCTRL for a control record of the kind (1 a card answer,
    // 4 a protocol switch acknowledgement) for the vehicle, data = the bytes; sends nothing while
    // no console exists. Empty: nothing is sent.
    std::function<void(std::int32_t typ, QByteArrayView dane, std::int32_t sn)>
            sendDddControlRecord;
    // The tray's "Pokaż okno pobierania": the download console shown in front. Empty, or no
    // console: nothing happens.
    std::function<void()> showDownloadWindow;
};
void setGlobalStateServices(GlobalStateServices services);
const GlobalStateServices &globalStateServices();

// The command-line parameters of the run (without the program name), handed over by the entry
// point before the start-up list is created.
void setStartParameters(const QStringList &parameters);
const QStringList &startParameters();

// How the global state ends the program at once (an unattended run that cannot start): by default
// the start-up sequence's immediate ending, which destroys the objects created so far. A
// replacement that returns (tests) makes the creation handler stop where it would have ended.
void setGlobalStateEnding(std::function<void(int code)> end);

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
    // Creates and loads the six shared tables from the table folder (KatalogBaz); called once
    // the server template has been chosen.
    void WczytajTabeleWspolne();

    // Settings files of the program folder. Readers leave the defaults where a file is missing;
    // writers answer whether the whole file was written.
    void CzytajConfig();
    void CzytajConfig2();
    bool ZapiszConfig2() const;
    void CzytajSrodekMapy();
    // Rewrites "CenterLocalization.cfg" with the remembered map position (SrodekMapySzer,
    // SrodekMapyDl, SrodekMapyZoom); through a temporary file, so that a failed write leaves the
    // previous file whole. False when it could not be written.
    bool ZapiszSrodekMapy() const;
    void CzytajGoogleApiKey();
    // "SzablonyAS.cfg" and "AktSzablon.cfg" with the default template where they are missing.
    void ZapiszSzablonyDomyslne();
    // "igbrk.cfg": the shared "Ignoruj braki" box of the report windows.
    bool CzytajIgnorujBraki() const;
    bool ZapiszIgnorujBraki(bool checked) const;
    template<class CheckBox>
    void CzytajIgnorujBraki(CheckBox &box) const
    {
        box.setChecked(CzytajIgnorujBraki());
    }
    template<class CheckBox>
    void ZapiszIgnorujBraki(const CheckBox &box) const
    {
        ZapiszIgnorujBraki(box.isChecked());
    }

    // The advanced options record and "OpcjeZaaw.bic".
    void UstawOpcjeZaawDomyslne() { OpcjeZaaw.UstawDomyslne(); }
    void DomyslneOpcjeZaaw() { OpcjeZaaw.UstawDomyslne(); }
    void CzytajOpcjeZaaw();
    // False (after a beep) when the file could not be written; the record stays in memory.
    bool ZapiszOpcjeZaaw();
    // Reconciles the record with the outside-map and map-server values of config.cfg.
    void ZastosujOpcjeZaaw();

    // The period clipboard of the report windows (SchowekOd, SchowekDo, SchowekPojazdId,
    // SchowekPojazdTekst): "Kopiuj przedział dat" stores a window's period and vehicle (a window
    // without one chosen vehicle stores -1), "Wstaw przedział dat" puts them into another window.
    struct TOkresSchowka
    {
        TDateTime Od = 0;
        TDateTime Do = 0;
        std::int32_t IdPojazdu = 0;
        QString NazwaPojazdu;
    };
    void KopiujOkres(const TOkresSchowka &okres);
    TOkresSchowka SchowekOkresu() const;
    // What "Wstaw przedział dat" took.
    struct TWstawienie
    {
        bool okres = false;  // the period (false while nothing was ever copied)
        bool pojazd = false; // the vehicle too: its stored id is above 0
    };
    // The stored period into the window's, and the vehicle (id and name) only when its id is
    // above 0; the window's fields stay as they are for what is not taken.
    TWstawienie WstawOkres(TOkresSchowka &okno) const;

    // The way every window puts a text on the clipboard (the hidden one-line field of the
    // global state: its text set, selected, copied). The text stays in TekstSchowka. False when
    // the program has no clipboard (a headless run).
    bool KopiujTekst(const QString &tekst);
    // "Kopiuj współrzędne": the point becomes the last copied coordinates and the text latitude,
    // ",", longitude (each the shortest general form of up to 15 digits, '.' as the decimal
    // separator, no blanks) goes to the clipboard.
    bool KopiujWspolrzedne(double szerokosc, double dlugosc);
    static QString TekstWspolrzednych(double szerokosc, double dlugosc);

    // The unattended run's parameters: nothing when they are complete, else the log line that
    // names what is missing (the caller logs it and ends the program).
    std::optional<QString> CzytajAutoRP(TDateTime teraz);
    std::optional<QString> CzytajKatalogAutoRaportu();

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
    TConfigCfg ConfigCfg;
    // While set, the report windows that place themselves under the main window keep their own
    // height; cleared whenever config.cfg is read.
    bool ZachowajWysokoscOkien = false;
    // The vector map's session as the report windows ask for it: no window keeps a session of its
    // own, so it is a non-empty text exactly when a map source is configured (the fleet server's
    // tunnel, or a map server's address), empty when no vector map can be shown.
    QString SesjaMapy() const;
    TConfig2Cfg Config2Cfg;
    TRekOpcjeZaaw OpcjeZaaw;
    double SrodekMapySzer = 52.244022;
    double SrodekMapyDl = 21.046768;
    std::int32_t SrodekMapyZoom = -1;
    QString AdresSerwera;
    QString AdresSerweraRAW;

    // 5. Values of the unattended mode ("AutoRP.cfg" and the report's folder)
    QString NazwaSzablonuAuto;  // 40
    QString AdresSerweraAuto;   // 40
    QString TekstLogowaniaAuto; // 62, the credential text of a line 3 "L:..."
    QString LoginAuto;          // 40
    QString HasloAuto;          // 40
    TDateTime OdAuto = 0, DoAuto = 0;
    QStringList ListaAuto;  // the further lines (vehicle serial numbers)
    QStringList ListaKAuto; // the further lines that began with "K", without it (driver ids)
    QString TypRaportu, Dokumenty, NazwaWiadomosci; // 40 each, from "opis.txt"
    QStringList Adresy;                             // "adresy.txt": the recipients
    QStringList TrescNaKoncu;                       // "TrescNaKoncu.txt": the end of the e-mail

    // 6. Shared working values
    TDateTime SchowekOd = 0, SchowekDo = 0;
    std::int32_t SchowekPojazdId = -1;
    QString SchowekPojazdTekst;
    bool SchowekOkresuUstawiony = false; // something was copied into the period clipboard
    double SchowekDlugosc = 0, SchowekSzerokosc = 0; // the last copied coordinates
    QString TekstSchowka; // the hidden field's text: the last text put on the clipboard
    std::atomic<std::int32_t> ZnacznikPojazdow{0};
    std::atomic<std::int32_t> ZnacznikKorytarzy{0};
    std::atomic<std::int32_t> ZnacznikWejscWirtualnych{0};
    // the vehicle icons changed on the server (a random number, set by the vehicle editor):
    // the tracking windows reload their symbols when it differs from the one they drew with
    std::atomic<std::int32_t> ZnacznikIkon{0};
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
    QString SesjaVuzIvivor;
    std::atomic<bool> ZapytanieVuzIvivorTrwa{false};

    // --- helpers of many windows (OglownyPomoce.cpp) ---
    // What the server's helpers keep (server/GlobalStateRequests.h): the component states.
    std::vector<std::array<std::uint8_t, 48>> ListaStanowKomponentow;
    // True when a gap of that many minutes counts as a break (config.cfg).
    bool CzyPrzerwaSMS(std::int32_t przerwaMinut) const;
    // The program-wide name of virtual input 1..3 (the kinds 65131..65133 stand for them).
    QString NazwaWejsciaWirtualnego(std::int32_t n) const;
    // The incomplete-cache question with the text in its first line: 1 ask the server now, 2 not
    // today for this vehicle and period, 0 use the stored data.
    int ZapytajNiekompletnyCache(const QString &tekst);

    // The remote download's records to the vehicle, through the download console (nothing is
    // sent while it does not exist): the company card's answer as a kind-1 record, and the
    // acknowledgement of a protocol switch as a kind-4 record; data = the bytes (cut at 512).
    void PrzekazRamkeDDD1(QByteArrayView dane, std::int32_t sn);
    void PrzekazRamkeDDD4(QByteArrayView dane, std::int32_t sn);
    void WyslijOdpowiedzKartyDDD(QByteArrayView dane, std::int32_t sn)
    {
        PrzekazRamkeDDD1(dane, sn);
    }
    void WyslijZmianeProtokoluDDD(QByteArrayView dane, std::int32_t sn)
    {
        PrzekazRamkeDDD4(dane, sn);
    }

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
