#include "core/Oglowny.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/TextLines.h"
#include "core/Version.h"
#include "platform/ProgramFolder.h"
#include "platform/Tick.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

Toglowny *oglowny = nullptr;

namespace {
GlobalStateShell *g_shell = nullptr;
QStringList &parametersStore()
{
    static QStringList params;
    return params;
}

// The first line of a text file, without its line end; empty when the file is missing.
QString firstLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray line = f.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return velmo::fromCp1250(line);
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
GlobalStateShell *globalStateShell() { return g_shell; }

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

    // 3. (the catalogue of device data items is filled by the event-data module when it exists)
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
    GoogleApiKey = firstLine(dir + QStringLiteral("googleapikey.txt"));

    // 8.
    CzasImportuZlecen = 0;
    LicznikKafli = 0;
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
    ZapytanieVuzIvivorTrwa = false;
    OknoGlownePokazane = false;
    StanOknaMapyZewnetrznej = 0;
    OknoMapyZewnetrznej.clear();

    // Taskbar flashing
    m_timer1.setInterval(2000);
    connect(&m_timer1, &QTimer::timeout, this, &Toglowny::Timer1Timer);
    m_timer1.start();

    // 27. the start window, faded in while the rest of the start-up list is created
    if (g_shell && !TrybAutoRaporty)
        g_shell->showStartWindow();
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
    if (oglowny == this)
        oglowny = nullptr;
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

void Toglowny::PokazOknoPobierania()
{
    // the tachograph download window registers itself here once it exists
}

void Toglowny::ZakonczZZasobnika()
{
    QFile::remove(KatalogProgramu + QStringLiteral("ur.bin"));
    if (auto *seq = velmo::StartupSequence::instance())
        seq->requestTerminate(0);
    else
        QCoreApplication::exit(0);
}
