#include "core/Oglowny.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/RoboczePliki.h"
#include "core/TextLines.h"
#include "core/Version.h"
#include "core/ZnacznikUr.h"
#include "platform/ProgramFolder.h"
#include "platform/Tick.h"
#include "platform/UiServices.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

Toglowny *oglowny = nullptr;

namespace {
GlobalStateShell *g_shell = nullptr;
GlobalStateServices &servicesStore()
{
    static GlobalStateServices s;
    return s;
}
std::function<void(int)> g_ending;
QStringList &parametersStore()
{
    static QStringList params;
    return params;
}

// The whole content of a file; nothing when it is missing or cannot be read.
std::optional<QByteArray> readWhole(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}


// With the option off, the kind "Transport+" gets a letter so that it no longer selects that
// program; applying twice appends it once.
void turnOffTransportPlus(TConfigCfg &c, const TRekOpcjeZaaw &o)
{
    if (c.ZewMapa1_Rodzaj == QStringLiteral("Transport+") && !o.TPlusON())
        c.ZewMapa1_Rodzaj = velmo::cutToCp1250Bytes(QString(c.ZewMapa1_Rodzaj + u'x'), 40);
}

// Ends the program at once with the code (see setGlobalStateEnding).
void endAtOnce(int code)
{
    if (g_ending) {
        g_ending(code);
        return;
    }
    if (auto *seq = velmo::StartupSequence::instance())
        seq->endNow(code);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

// A window-trace switch file: on when it has at least two lines and the first reads as 1; the
// second line is the page address that replaces the built-in one.
void readTraceSwitch(const QString &path, bool &on, QString &address)
{
    on = false;
    address.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = velmo::splitLines(f.readAll());
    if (lines.size() < 2)
        return;
    on = velmo::strToIntDef(QByteArrayView(lines[0]), 0) == 1;
    address = velmo::fromCp1250(lines[1]);
}
} // namespace

void setGlobalStateShell(GlobalStateShell *shell) { g_shell = shell; }
void setGlobalStateEnding(std::function<void(int code)> end)
{
    g_ending = std::move(end);
}
GlobalStateShell *globalStateShell() { return g_shell; }

void setGlobalStateServices(GlobalStateServices services) { servicesStore() = std::move(services); }
const GlobalStateServices &globalStateServices() { return servicesStore(); }

void setStartParameters(const QStringList &parameters) { parametersStore() = parameters; }
const QStringList &startParameters() { return parametersStore(); }

bool velmo::parameterContains(const QStringList &parameters, QStringView word)
{
    for (const QString &p : parameters)
        if (p.contains(word, Qt::CaseSensitive))
            return true;
    return false;
}

Toglowny::Toglowny(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("Toglowny"));
    oglowny = this;
}

void Toglowny::creationHandler()
{
    using namespace glowny;
    const QString dir = velmo::programFolder();

    // 1. web-map counters, the two window-trace switches
    GGLimit = 0;
    GGWyk = 0;
    readTraceSwitch(dir + QStringLiteral("debugNWOKnoSledzenia.cfg"), TraceNWOkno, AdresStronyNWOkno);
    readTraceSwitch(dir + QStringLiteral("debugNWAnimacjaTrasy.cfg"), TraceNWAnimacja,
                    AdresStronyNWAnimacja);

    // 2.
    ChwilaStartu = velmo::tickMs();
    AutoUzupelnianie = false;
    TickStanowKomponentow = 0;
    Zamykanie = false;

    // 3. the catalogue of device data items, before any event block is decoded
    if (const auto &fill = globalStateServices().fillDataItemCatalogue)
        fill();
    DCM = 0;
    TOD = 0;
    TDO = 0;
    MDW = 0;
    PPI = 0;

    // 4. flag files
    TylkoWPX = QFile::exists(dir + QStringLiteral("fTylkoWPX.txt"));
    MapyBetaNW = QFile::exists(dir + QStringLiteral("fNWMapyBeta.txt"));
    Test1 = QFile::exists(dir + QStringLiteral("fTest1.txt"));

    // 5.
    for (auto &z : ZnacznikiImportu)
        z = 0;
    NazwyWejscWirtualnych = {QStringLiteral("WeWirt1"), QStringLiteral("WeWirt2"), QStringLiteral("WeWirt3")};

    // 6. exception handler state; application activation
    ZatrzymanieTrwa = false;
    OstatniWyjatek = 0;
    LicznikWyjatkow = 0;
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        AplikacjaAktywna = app->applicationState() == Qt::ApplicationActive;
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState s) { AplikacjaAktywna = s == Qt::ApplicationActive; });
    }

    // 7.
    CzasKierTacho = 0;
    GoogleApiKey.clear();
    CzytajGoogleApiKey();

    // 8.
    CzasImportuZlecen = 0;
    IDK = 0;
    TrybAutoRaporty = false;
    TrybDDD = false;

    // 9. modes
    TrybAutoRaporty = velmo::parameterContains(startParameters(), u"AutoRaporty");
    TrybDDD = velmo::parameterContains(startParameters(), u"DDD");
    // nothing is shown in the unattended mode
    velmo::setUiSilent(TrybAutoRaporty);

    // 10. the unattended run's marker
    if (TrybAutoRaporty) {
        QFile::remove(dir + QStringLiteral("AutoRP_OFF.txt"));
        TraceAutoRP(QStringLiteral("CREATE"));
    }

    // 11. the notification-area icon of the tachograph download mode
    if (TrybDDD && g_shell) {
        g_shell->hideMainWindowFromTaskbar();
        g_shell->installTrayIcon(QStringLiteral("VELMO DDD ") + velmo::kWersja,
                                 [this] { PokazOknoPobierania(); }, [this] { ZakonczZZasobnika(); });
        m_trayInstalled = true;
    }

    // 12.
    PlikEksportuAuto.clear();
    KatalogProgramu = dir;

    // 13.-14. the icon lists of vehicles, inputs and areas from Ikony/ (the picture overrides of
    // step 13 come with the pictures that the tracking windows draw)
    if (const auto &create = servicesStore().createIconLists)
        create(this);

    // 16.
    BFU1 = -1;
    BFU2 = -1;
    BFU3 = -1;
    BFU4 = -1;
    ListaK3.clear();
    SchowekPojazdId = -1;
    LicznikMigania = 0;
    SchowekDlugosc = 0;
    SchowekSzerokosc = 0;
    SesjaVuzIvivor.clear();

    // 17.
    ZapiszSzablonyDomyslne();
    ZEZW = -1;

    // 18. the four tachograph activity pictures
    IkonaTachoJazda.load(dir + QStringLiteral("gfx/tachojazda16.png"));
    IkonaTachoOdpoczynek.load(dir + QStringLiteral("gfx/tachoodpoczynek16.png"));
    IkonaTachoPraca.load(dir + QStringLiteral("gfx/tachopraca16.png"));
    IkonaTachoDyspozycja.load(dir + QStringLiteral("gfx/tachodyspoz16.png"));
    NazwaWPDF = QStringLiteral("XML");

    // 19. cache folders
    QDir root(dir);
    for (const char *sub : {"Temp", "CacheE", "CacheI", "CacheSD", "CacheSDC"})
        root.mkpath(QString::fromLatin1(sub));

    // 20.
    CzytajSrodekMapy();
    ZapytanieVuzIvivorTrwa = false;
    OknoGlownePokazane = false;
    StanOknaMapyZewnetrznej = 0;
    OknoMapyZewnetrznej.clear();

    // 22. settings
    CzytajConfig();
    CzytajOpcjeZaaw();
    CzytajConfig2();
    ZastosujOpcjeZaaw();

    // 23. the unattended run needs its parameters and its report's folder; nobody is there to be
    // asked, so anything missing ends the program at once with its reason in the log
    if (TrybAutoRaporty) {
        std::optional<QString> reason = CzytajAutoRP(velmo::now());
        if (!reason)
            reason = CzytajKatalogAutoRaportu();
        if (reason) {
            TraceAutoRP(*reason);
            ZatrzymanieTrwa = true;
            // the main window stamped this copy as running; a stamp left behind would refuse the
            // next unattended start for a minute and a half
            velmo::ur::remove();
            endAtOnce(1);
            return;
        }
    }

    // 24. (fZnikGuz asks for a fix of the Windows controls; nothing on this platform needs it)

    // 25. old cache files
    if (OpcjeZaaw.KasujStarszeENiz() > 0)
        Robocze::UsunStarszeNizDni(dir + QStringLiteral("CacheE/"), OpcjeZaaw.KasujStarszeENiz());
    if (OpcjeZaaw.KasujStarszeZNiz() > 0)
        Robocze::UsunStarszeNizDni(dir + QStringLiteral("CacheZ/"), OpcjeZaaw.KasujStarszeZNiz());

    // 26. the outside-map choice, once more from the record
    turnOffTransportPlus(ConfigCfg, OpcjeZaaw);
    ConfigCfg.ZewMapa1_Okno = OpcjeZaaw.OknoMapyZew();
    ConfigCfg.ZewMapa1_PlikEXE = velmo::cutToCp1250Bytes(OpcjeZaaw.PlikMapyZew(), 200);

    // Taskbar flashing
    m_timer1.setInterval(2000);
    connect(&m_timer1, &QTimer::timeout, this, &Toglowny::Timer1Timer);
    m_timer1.start();

    // 27. the start window, faded in while the rest of the start-up list is created
    if (g_shell && !TrybAutoRaporty)
        g_shell->showStartWindow();

    // the read-only toll roads beside the program
    if (const auto &load = servicesStore().loadTollRoads)
        load();
}

Toglowny::~Toglowny()
{
    if (TrybDDD && m_trayInstalled && g_shell)
        g_shell->removeTrayIcon();
    if (TrybAutoRaporty) {
        velmo::DopiszDoPliku(QStringLiteral("mozna wylaczyc"),
                             velmo::programPath(QStringLiteral("AutoRP_OFF.txt")));
        TraceAutoRP(QStringLiteral("DESTROY"));
    }
    // the shared tables go with the global state
    if (const auto &release = servicesStore().releaseSharedTables)
        release();
    if (oglowny == this)
        oglowny = nullptr;
}

void Toglowny::WczytajTabeleWspolne()
{
    if (const auto &load = servicesStore().loadSharedTables)
        load();
}

void Toglowny::Timer1Timer()
{
    if (LicznikMigania > 0) {
        if (g_shell)
            g_shell->flashTaskbar();
        if (LicznikMigania != 1000)
            --LicznikMigania;
    }
}

void Toglowny::OgraniczZakresDni(std::int64_t &od, std::int64_t &do_) const
{
    const TDateTime tod = TOD.load();
    const TDateTime tdo = TDO.load();
    const std::int32_t mdw = MDW.load();
    if (tod > 0 && tod > static_cast<double>(od))
        od = velmo::dayNumber(tod);
    if (tdo > 0 && tdo < static_cast<double>(do_))
        do_ = velmo::dayNumber(tdo);
    if (mdw > 0) {
        const std::int64_t g = velmo::dayNumber(velmo::now() - mdw);
        if (od < g)
            od = g;
        if (do_ < g)
            do_ = g;
    }
}

bool Toglowny::SprawdzPIN() const
{
    const std::int32_t pin = PPI.load();
    if (pin == 0)
        return true;
    const std::optional<QString> typed = velmo::ui().askPin();
    if (!typed)
        return false;
    return velmo::strToIntDef(QStringView(*typed), 0) == pin;
}

void Toglowny::PrzekazRamkeDDD1(QByteArrayView dane, std::int32_t sn)
{
    if (const auto &send = globalStateServices().sendDddControlRecord)
        send(1, dane, sn);
}

void Toglowny::PrzekazRamkeDDD4(QByteArrayView dane, std::int32_t sn)
{
    if (const auto &send = globalStateServices().sendDddControlRecord)
        send(4, dane, sn);
}

void Toglowny::PokazOknoPobierania()
{
    if (const auto &show = globalStateServices().showDownloadWindow)
        show();
}

void Toglowny::ZakonczZZasobnika()
{
    velmo::ur::remove();
    if (auto *seq = velmo::StartupSequence::instance())
        seq->requestTerminate(0);
    else
        QCoreApplication::exit(0);
}

// Settings files ---------------------------------------------------------------------------------

void Toglowny::CzytajConfig()
{
    ZachowajWysokoscOkien = false;
    ConfigCfg.UstawDomyslne(velmo::programFolder());
    if (const auto text = readWhole(velmo::programPath(QStringLiteral("config.cfg"))))
        ConfigCfg.Czytaj(*text);
}

QString Toglowny::SesjaMapy() const
{
    if (ConfigCfg.VuzIvivor_HTTP)
        return QStringLiteral("tunel");
    return ConfigCfg.VuzIvivor_Adres.trimmed();
}

void Toglowny::CzytajConfig2()
{
    Config2Cfg = TConfig2Cfg{};
    glowny::AutoUzupelnianie = false;
    if (const auto text = readWhole(velmo::programPath(QStringLiteral("config2.cfg"))))
        Config2Cfg.Czytaj(*text);
}

bool Toglowny::ZapiszConfig2() const
{
    return Robocze::ZapiszPlikCaly(velmo::programPath(QStringLiteral("config2.cfg")),
                      Config2Cfg.Tekst(glowny::AutoUzupelnianie));
}

void Toglowny::CzytajSrodekMapy()
{
    const SrodekMapy s = [this] {
        const auto text = readWhole(velmo::programPath(QStringLiteral("CenterLocalization.cfg")));
        return text ? SrodekMapyZTekstu(*text) : SrodekMapy{};
    }();
    SrodekMapySzer = s.szer;
    SrodekMapyDl = s.dl;
    SrodekMapyZoom = s.zoom;
}

bool Toglowny::ZapiszSrodekMapy() const
{
    return Robocze::ZapiszPlikCaly(velmo::programPath(QStringLiteral("CenterLocalization.cfg")),
                      SrodekMapyTekst(SrodekMapy{SrodekMapySzer, SrodekMapyDl, SrodekMapyZoom}));
}

void Toglowny::KopiujOkres(const TOkresSchowka &okres)
{
    SchowekOd = okres.Od;
    SchowekDo = okres.Do;
    SchowekPojazdId = okres.IdPojazdu;
    SchowekPojazdTekst = okres.NazwaPojazdu;
    SchowekOkresuUstawiony = true;
}

Toglowny::TOkresSchowka Toglowny::SchowekOkresu() const
{
    return TOkresSchowka{SchowekOd, SchowekDo, SchowekPojazdId, SchowekPojazdTekst};
}

Toglowny::TWstawienie Toglowny::WstawOkres(TOkresSchowka &okno) const
{
    TWstawienie w;
    // pasting before anything was copied would put 1899-12-30 into the window's dates
    if (!SchowekOkresuUstawiony)
        return w;
    okno.Od = SchowekOd;
    okno.Do = SchowekDo;
    w.okres = true;
    if (SchowekPojazdId > 0) {
        okno.IdPojazdu = SchowekPojazdId;
        okno.NazwaPojazdu = SchowekPojazdTekst;
        w.pojazd = true;
    }
    return w;
}

bool Toglowny::KopiujTekst(const QString &tekst)
{
    TekstSchowka = tekst;
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return false;
    QClipboard *schowek = QGuiApplication::clipboard();
    if (!schowek)
        return false;
    schowek->setText(tekst);
    return true;
}

QString Toglowny::TekstWspolrzednych(double szerokosc, double dlugosc)
{
    // QString::number writes the C locale's '.', whatever the system's separator, so that the
    // comma between the two numbers stays the only one
    return QString::number(szerokosc, 'g', 15) + u',' + QString::number(dlugosc, 'g', 15);
}

bool Toglowny::KopiujWspolrzedne(double szerokosc, double dlugosc)
{
    SchowekSzerokosc = szerokosc;
    SchowekDlugosc = dlugosc;
    return KopiujTekst(TekstWspolrzednych(szerokosc, dlugosc));
}

void Toglowny::CzytajGoogleApiKey()
{
    const auto text = readWhole(velmo::programPath(QStringLiteral("googleapikey.txt")));
    if (!text)
        return;
    const QList<QByteArray> lines = velmo::splitLines(*text);
    glowny::GoogleApiKey = lines.isEmpty() ? QString() : velmo::fromCp1250(lines.first());
}

void Toglowny::ZapiszSzablonyDomyslne()
{
    // the template files belong to the server addresses; they write their own defaults
    if (const auto &save = servicesStore().saveDefaultServerTemplates)
        save();
}

bool Toglowny::CzytajIgnorujBraki() const
{
    const auto text = readWhole(velmo::programPath(QStringLiteral("igbrk.cfg")));
    if (!text)
        return false;
    const QList<QByteArray> lines = velmo::splitLines(*text);
    return !lines.isEmpty() && lines.first() == "T";
}

bool Toglowny::ZapiszIgnorujBraki(bool checked) const
{
    return Robocze::ZapiszPlikCaly(velmo::programPath(QStringLiteral("igbrk.cfg")),
                      checked ? QByteArray("T\r\n") : QByteArray("N\r\n"));
}

// The advanced options -----------------------------------------------------------------------

void Toglowny::CzytajOpcjeZaaw()
{
    TRekOpcjeZaaw read;
    read.UstawDomyslne();
    const auto bytes = readWhole(velmo::programPath(QStringLiteral("OpcjeZaaw.bic")));
    if (bytes && read.ustawBajty(*bytes)) {
        if (read.Wersja() == TRekOpcjeZaaw::kWersjaRekordu) {
            OpcjeZaaw = read;
        } else {
            // a record of another version is not ours to read, nor to overwrite now
            OpcjeZaaw = TRekOpcjeZaaw{};
            OpcjeZaaw.UstawDomyslne();
        }
    } else {
        OpcjeZaaw = TRekOpcjeZaaw{};
        OpcjeZaaw.UstawDomyslne();
        ZastosujOpcjeZaaw();
        ZapiszOpcjeZaaw();
    }
    MapaGG::SatelitaMapy = OpcjeZaaw.MGSat();
}

bool Toglowny::ZapiszOpcjeZaaw()
{
    if (Robocze::ZapiszPlikCaly(velmo::programPath(QStringLiteral("OpcjeZaaw.bic")), OpcjeZaaw.bajty()))
        return true;
    velmo::ui().beep();
    return false;
}

void Toglowny::ZastosujOpcjeZaaw()
{
    TConfigCfg &c = ConfigCfg;
    TRekOpcjeZaaw &o = OpcjeZaaw;
    turnOffTransportPlus(c, o);
    if (!o.OknoMapyZew().isEmpty())
        c.ZewMapa1_Okno = o.OknoMapyZew();
    else
        o.setOknoMapyZew(c.ZewMapa1_Okno);
    if (!o.PlikMapyZew().isEmpty())
        c.ZewMapa1_PlikEXE = velmo::cutToCp1250Bytes(o.PlikMapyZew(), 200);
    else
        o.setPlikMapyZew(c.ZewMapa1_PlikEXE);
    const QString lokalny = QString::fromLatin1(kLokalnyAdresSerweraMap);
    switch (o.TrybMapyWektorowej()) {
    case 1:
        c.VuzIvivor_Adres = velmo::cutToCp1250Bytes(o.AdresVuzIvivor(), 128);
        c.VuzIvivor_HTTP = false;
        c.Mapa_Google = false;
        break;
    case 2:
        c.VuzIvivor_Adres = lokalny;
        c.VuzIvivor_HTTP = true;
        c.Mapa_Google = false;
        break;
    case 3:
        c.VuzIvivor_Adres = lokalny;
        c.VuzIvivor_HTTP = true;
        c.Mapa_Google = true;
        break;
    default:
        break;
    }
}
