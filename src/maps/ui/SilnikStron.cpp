#include "maps/ui/SilnikStron.h"

#include "maps/KafleDysk.h"
#include "maps/KafleStron.h"
#include "maps/ZasobyStron.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <memory>

#include <unistd.h>

namespace velmo::web {

namespace {

Q_LOGGING_CATEGORY(lcWeb, "velmo.web", QtWarningMsg)

// Answers the "velmo:" requests of every page from the tile folder and the picture folders.
class TObslugaSchematu : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        if (job->requestMethod() != "GET") {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        const std::optional<ZasobStrony> z = ZasobDlaAdresu(job->requestUrl());
        if (!z) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        std::optional<QByteArray> dane;
        if (z->dane) {
            dane = z->dane;
        } else if (z->zoom >= 0) {
            // the same lookup as the map windows: the block's pack first, then the loose file
            dane = velmo::mapy::DaneKafla(z->zoom, z->x, z->y);
        } else {
            QFile f(z->plik);
            if (f.open(QIODevice::ReadOnly))
                dane = f.readAll();
        }
        if (dane) {
            odpowiedz(job, z->typ, *dane);
            return;
        }
        // a tile not there yet goes to the pages' tile loader, and the request is answered when
        // the file arrives (or failed when the loader gives up; the page then shows its
        // background); the job may be gone by then, when the page dropped the request
        if (z->zoom >= 0) {
            if (TKafleStron *kafle = KafleStron()) {
                QPointer<QWebEngineUrlRequestJob> guard(job);
                const QByteArray typ = z->typ;
                kafle->Czekaj(z->zoom, z->x, z->y, job, [guard, typ](const QByteArray *plik) {
                    if (!guard)
                        return;
                    if (plik)
                        odpowiedz(guard, typ, *plik);
                    else
                        guard->fail(QWebEngineUrlRequestJob::UrlNotFound);
                });
                return;
            }
        }
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    }

private:
    static void odpowiedz(QWebEngineUrlRequestJob *job, const QByteArray &typ,
                          const QByteArray &bytes)
    {
        auto *buffer = new QBuffer(job);
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        job->reply(typ, buffer);
    }
};

bool &przygotowany()
{
    static bool done = false;
    return done;
}

} // namespace

void PrzygotujSilnikStron()
{
    if (przygotowany())
        return;
    przygotowany() = true;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    auto add = [&flags](const char *flag) {
        if (flags.contains(flag))
            return;
        if (!flags.isEmpty())
            flags += ' ';
        flags += flag;
    };
    // the engine's sandbox refuses to start for root; only then it goes
    if (geteuid() == 0)
        add("--no-sandbox");
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        add("--disable-gpu");
    if (!flags.isEmpty())
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);

    QWebEngineUrlScheme scheme(kSchemat);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // pages from the fleet server's http origin and local page files both load from it
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // the engine describes its graphics set-up at every start; nobody reads that
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.debug=false\n"
                                                    "qt.webenginecontext.info=false"));
}

QWebEngineProfile *ProfilStron()
{
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        // off the record: the pages keep no cache, cookies or storage on the user's disk
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->installUrlSchemeHandler(kSchemat, new TObslugaSchematu(profile));
        // the program's own local pages (map.html) take their tiles from the scheme, which the
        // engine counts as remote to a local file
        profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls,
                                          true);
    }
    return profile;
}

TStronaWeb::TStronaWeb(QObject *parent)
    : QWebEnginePage(ProfilStron(), parent)
{}

void TStronaWeb::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message,
                                          int lineNumber, const QString &sourceID)
{
    qCDebug(lcWeb).noquote() << sourceID << lineNumber << message;
}

TStronaWeb *UstawStrone(QWebEngineView &view)
{
    auto *page = new TStronaWeb(&view);
    view.setPage(page);
    return page;
}

QVariant WartoscSkryptu(QWebEnginePage *page, const QString &script, int timeoutMs)
{
    if (!page)
        return {};
    QPointer<QWebEnginePage> guard(page);
    auto state = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    QEventLoop loop;
    QPointer<QEventLoop> loopGuard(&loop);
    page->runJavaScript(script, [state, loopGuard](const QVariant &v) {
        state->first = true;
        state->second = v;
        if (loopGuard)
            loopGuard->quit();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(page, &QObject::destroyed, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    if (!state->first)
        loop.exec();
    return state->first ? state->second : QVariant();
}

QString SkryptStylu()
{
    return QStringLiteral(
            "(function(){var b=document.body;if(!(b instanceof HTMLElement))return;"
            "b.style.overflowX='hidden';b.style.overflowY='hidden';b.style.borderStyle='none';"
            "b.style.margin='0';b.setAttribute('scroll','no');})()");
}

} // namespace velmo::web
