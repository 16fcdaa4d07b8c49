/*
 * Runs a real web view off the screen and turns its asynchronous page loads into calls that return
 * when the page is there. Each finished load raises a counter; a loading call notes the counter
 * first, starts the load and handles events until the counter has moved or the time is up. Then
 * load and loadHtml let the container take the page's window, which loadOnly leaves out.
 */
#include "support/PageHarness.h"

#include "maps/KontenerNagrywajacy.h"
#include "maps/ui/SilnikStron.h"
#include "support/TestSupport.h"

namespace velmo::test {

PageHarness::PageHarness(bool record, QSize size)
    : m_view(std::make_unique<QWebEngineView>())
    , m_container(std::make_unique<TExternalContainerWeb>(*m_view))
{
    // rendered like every view of the program, without a window on the screen
    m_view->setAttribute(Qt::WA_DontShowOnScreen);
    m_view->resize(size);
    m_view->show();
    if (record)
        NagrywajZdarzenia(bridge(), m_events);
    QObject::connect(m_container->Strona(), &QWebEnginePage::loadFinished, [this](bool ok) {
        ++m_loads;
        m_lastOk = ok;
    });
}

PageHarness::~PageHarness()
{
    // The container refers to the view, so it goes first. Both go here, before the members are
    // destroyed, because their callbacks write to m_events and the load counters.
    m_container.reset();
    m_view.reset();
}

bool PageHarness::waitLoaded(int timeoutMs)
{
    const int before = m_loads;
    return waitPumping([&] { return m_loads > before; }, timeoutMs) && m_lastOk;
}

bool PageHarness::loadOnly(const QUrl &url, int timeoutMs)
{
    // Taken before the load starts, so that even a load that finishes at once is noticed.
    const int before = m_loads;
    m_view->load(url);
    return waitPumping([&] { return m_loads > before; }, timeoutMs) && m_lastOk;
}

bool PageHarness::load(const QUrl &url, int timeoutMs)
{
    if (!loadOnly(url, timeoutMs))
        return false;
    m_container->PobierzOknoStrony();
    return true;
}

bool PageHarness::loadHtml(const QString &html, const QUrl &base, int timeoutMs)
{
    const int before = m_loads;
    m_view->setHtml(html, base);
    if (!waitPumping([&] { return m_loads > before; }, timeoutMs) || !m_lastOk)
        return false;
    m_container->PobierzOknoStrony();
    return true;
}

QVariant PageHarness::js(const QString &script, int timeoutMs)
{
    return web::WartoscSkryptu(m_container->Strona(), script, timeoutMs);
}

bool PageHarness::waitFor(const std::function<bool()> &condition, int ms)
{
    return waitPumping(condition, ms);
}

bool PageHarness::waitEvents(int n, int ms)
{
    return waitPumping([&] { return m_events.size() >= n; }, ms);
}

} // namespace velmo::test
