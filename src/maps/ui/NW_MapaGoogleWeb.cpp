/*
 * Puts a page into a browser view whose JavaScript can reach the shared object returned by
 * MapaGoogle(), and runs scripts in that page. The constructor prepares the bridge script and the
 * web channel in one go, and each started load is reported through OknoUtracone(). Script runs go
 * through the page pointer and do nothing once the page is gone.
 */
#include "maps/ui/NW_MapaGoogleWeb.h"

#include "maps/KontraktStron.h"
#include "maps/ui/SilnikStron.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

TExternalContainerWeb::TExternalContainerWeb(QWebEngineView &wb, QObject *parent)
    : QObject(parent)
{
    m_strona = velmo::web::UstawStrone(wb);
    QWebEngineScript bridge;
    bridge.setName(QStringLiteral("velmo-external"));
    bridge.setSourceCode(SkryptWstrzykiwany());
    bridge.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The script and the channel share the main world, the one the page's own scripts run in; in
    // an isolated world the page would not see the objects the bridge creates.
    bridge.setWorldId(QWebEngineScript::MainWorld);
    bridge.setRunsOnSubFrames(false);
    m_strona->scripts().insert(bridge);
    m_kanal = new QWebChannel(m_strona);
    m_kanal->registerObject(QString::fromLatin1(velmo::web::kNazwaObiektuKanalu), &MapaGoogle());
    m_strona->setWebChannel(m_kanal, QWebEngineScript::MainWorld);
    // scripts meant for the page that is loading now must not reach the one it replaces
    connect(m_strona, &QWebEnginePage::loadStarted, this, [this] { OknoUtracone(); });
}

TExternalContainerWeb::~TExternalContainerWeb()
{
    // The view owns the page and the page owns the channel, so either may be gone before the
    // container; the QPointer is null then.
    if (m_kanal)
        m_kanal->deregisterObject(&MapaGoogle());
}

QWebEnginePage *TExternalContainerWeb::Strona() const
{
    return m_strona;
}

QString TExternalContainerWeb::SkryptWstrzykiwany()
{
    static const QString text = []() -> QString {
        QFile f(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        QString s = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        return s + u'\n' + velmo::web::SkryptPomostu();
    }();
    return text;
}

void TExternalContainerWeb::uruchom(const QString &skrypt)
{
    if (m_strona)
        m_strona->runJavaScript(skrypt);
}

void TExternalContainerWeb::uruchomWiele(const QStringList &skrypty)
{
    if (m_strona)
        m_strona->runJavaScript(velmo::web::PolaczoneSkrypty(skrypty));
}
