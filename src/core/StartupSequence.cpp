#include "core/StartupSequence.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace velmo {

namespace {
StartupSequence *g_instance = nullptr;

// The creation order. The four data modules ahead of the main window are what makes the main
// window the application's main form; the utilities (10th) set the date and time formats that
// everything after them relies on; the global state (14th) is the first that may be read.
constexpr std::array<StartupSequence::Slot, StartupSequence::kCount> kSlots = {{
    {"TOObslXML", true},
    {"TOPomoceVL", true},
    {"TODostepXML", true},
    {"TOWarstwaBaz", true},
    {"TOOGlowneVL", false},
    {"TOQarn_cxDM", true},
    {"TOProgress2", false},
    {"TOObszaryStaleOpcje", false},
    {"TOAdresySerwerow", false},
    {"TORobocze", true},
    {"TOKomunikatCzasowy", false},
    {"TOTrace", false},
    {"TOTraceServer", true},
    {"Toglowny", false},
    {"TOCacheGeo", true},
    {"TOZarzadzanieSledzeniem", true},
    {"TOCacheDanychB", true},
    {"TOPasekPostepu", false},
    {"TOZarzadzanieIkonami", false},
    {"TOWyborPojazdow", false},
    {"TOWyborZBazyWielu_X", false},
    {"TOTransmisjaDev", true},
    {"TODostepBDZ", true},
    {"TOWizualizacjaStanowWeWy", true},
    {"TORaportSzczegolowy", false},
    {"TOObslugaMTPlusCOM", true},
    {"TOOknoCzasowe", false},
    {"TOParametryAnimacji", false},
    {"TOTerminalPomoce", true},
    {"TODrukara", true},
    {"TORaportTelemetrMapa", false},
    {"TORPTOpcje", false},
    {"TOWprowadzTekst", false},
    {"TOBledyTrace", true},
    {"TORPSzczegMapkaMC", false},
    {"TORaportMapy", true},
    {"TORaportEksploatacji", false},
    {"TODrukowanieTekstowe", true},
    {"TORaportPrzejazdow", false},
    {"TOCacheUwag", true},
    {"TORaportSJSzczegoly", false},
    {"TOCacheBDZ", true},
    {"TOParametryMapyZew", false},
    {"TORPPrzejazdowDefKolors", false},
    {"TOMapaGG", false},
    {"TODefOkresZaaw", false},
    {"TOWyborZBazyPojedynczy", true},
    {"TODodanieTrasy", false},
    {"TOLoginyDef", true},
    {"TOWyborPojazdow2", false},
    {"TOBazaTras", true},
    {"TOWyborZBazyXMLPojedynczy", false},
    {"TOGeneratorDzwiekow", true},
    {"TOMXGlowneMapa", false},
    {"TOWerTras_DefTrasa", true},
    {"TOEV_Odczyt", true},
    {"TODrukPDF", true},
    {"TOTestMemo", false},
    {"TOEdycjaObszarow", false},
    {"TOOProg", false},
    {"TOOstatnieZgloszenia", true},
    {"TOMC2_GetTiled", true},
    {"TOMXMapa_KrotkiePodsumowanie", false},
    {"TOParametryFunkcjonalnosci", false},
    {"TOCacheGeokodowania", true},
    {"TOWyborObszarow", false},
    {"TOGrafikPojPowiad", true},
    {"TOSMW_Opcje", false},
    {"TOOpcjeOgonow", false},
    {"TOOpcjeWyroznianiaPostoju", false},
    {"TOSledzenieAlarmow", false},
    {"TOCacheLicznikiPoj", true},
    {"TOStyleJazdySzablonyParams", false},
    {"TOTest5", false},
    {"TOTestMemo2", false},
    {"TOLPal_StanPal", true},
    {"TOTransmisjaDanychXML2", true},
    {"TOProgressBar", false},
    {"TOQarn_WyborZBazyXMLPojedynczy", false},
    {"TOQarn_WyborPojazdow2", false},
    {"TOQarn_WprowadzTekst", false},
    {"TOEventyToLocalCache", true},
    {"TOOdczytKartUniqueUSB", false},
    {"TORodoWizzard", false},
    {"TOMapaWQOpcje", false},
}};

void defaultCreationError(int position, const char *className, std::exception_ptr error)
{
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        what = e.what();
    } catch (...) {
    }
    std::fprintf(stderr, "creation of %s (%d) failed: %s\n", className, position, what.c_str());
    std::fflush(stderr);
}

} // namespace

PlaceholderObject::PlaceholderObject(const QString &className)
{
    setObjectName(className);
}

StartupSequence::StartupSequence()
    : m_factories(kCount)
    , m_onError(defaultCreationError)
    , m_exit([](int code) {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(code);
    })
{
}

StartupSequence::~StartupSequence()
{
    destroyAll();
    if (g_instance == this)
        g_instance = nullptr;
}

const std::array<StartupSequence::Slot, StartupSequence::kCount> &StartupSequence::slots()
{
    return kSlots;
}

int StartupSequence::positionOf(std::string_view className)
{
    for (int i = 0; i < kCount; ++i)
        if (className == kSlots[i].className)
            return i + 1;
    return 0;
}

StartupSequence *StartupSequence::instance() { return g_instance; }

void StartupSequence::setFactory(std::string_view className, Factory factory)
{
    const int pos = positionOf(className);
    if (pos == 0) {
        std::fprintf(stderr, "start-up: %.*s is not in the creation list\n",
                     static_cast<int>(className.size()), className.data());
        std::abort(); // a programming error: the list is fixed
    }
    m_factories[pos - 1] = std::move(factory);
}

void StartupSequence::setCreationErrorHandler(CreationErrorHandler handler)
{
    m_onError = handler ? std::move(handler) : CreationErrorHandler(defaultCreationError);
}

void StartupSequence::setExitFunction(ExitFunction exit) { m_exit = std::move(exit); }

void StartupSequence::createAll()
{
    g_instance = this;
    for (int i = static_cast<int>(m_objects.size()); i < kCount; ++i) {
        const Slot &slot = kSlots[i];
        std::unique_ptr<QObject> obj;
        try {
            obj = m_factories[i] ? m_factories[i]()
                                 : std::make_unique<PlaceholderObject>(QString::fromLatin1(slot.className));
        } catch (...) {
            m_onError(i + 1, slot.className, std::current_exception());
        }
        if (!obj) // a failed construction still holds its slot, so positions never shift
            obj = std::make_unique<PlaceholderObject>(QString::fromLatin1(slot.className));
        if (obj->objectName().isEmpty())
            obj->setObjectName(QString::fromLatin1(slot.className));
        QObject *raw = obj.get();
        m_objects.push_back(std::move(obj));
        if (auto *so = dynamic_cast<StartupObject *>(raw)) {
            try {
                so->creationHandler();
            } catch (...) {
                m_onError(i + 1, slot.className, std::current_exception());
            }
        }
    }
}

void StartupSequence::destroyAll()
{
    while (!m_objects.empty()) {
        // pop first, then destroy, so that code run by a destructor never sees a dangling entry
        std::unique_ptr<QObject> last = std::move(m_objects.back());
        m_objects.pop_back();
        last.reset();
    }
}

QObject *StartupSequence::object(std::string_view className) const
{
    const int pos = positionOf(className);
    return pos ? objectAt(pos) : nullptr;
}

QObject *StartupSequence::objectAt(int position) const
{
    if (position < 1 || position > static_cast<int>(m_objects.size()))
        return nullptr;
    return m_objects[position - 1].get();
}

void StartupSequence::requestTerminate(int exitCode)
{
    if (!m_terminate)
        m_exitCode = exitCode;
    m_terminate = true;
    // a quit asked for before the loop runs would be lost; main checks the flag too
    if (QCoreApplication::instance())
        QCoreApplication::exit(m_exitCode);
}

void StartupSequence::endNow(int exitCode)
{
    destroyAll();
    m_exit(exitCode);
    // an exit function of a test that returns: end anyway
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exitCode);
}

} // namespace velmo
