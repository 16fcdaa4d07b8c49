#pragma once
// The page harness of the web map layer: a page in the program's own browser view (off the
// screen), with the bridge of the web map windows whose every event is recorded. Tests load a
// page (their own HTML, or one of fleetsim's pages), let it call back, run scripts through the
// container, and read the page's state with synchronous script values.

#include "maps/ui/NW_MapaGoogleWeb.h"

#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWebEngineView>

#include <functional>
#include <memory>

namespace velmo::test {

class PageHarness
{
public:
    // `record` false leaves every event unassigned.
    explicit PageHarness(bool record = true, QSize size = QSize(640, 480));
    ~PageHarness();

    QWebEngineView &view() { return *m_view; }
    TExternalContainerWeb &container() { return *m_container; }
    TONW_MapaGoogle &bridge() { return m_container->MapaGoogle(); }
    // One line per raised event, as NagrywajZdarzenia writes them.
    const QStringList &events() const { return m_events; }
    void clearEvents() { m_events.clear(); }

    // Loads a page and waits until it has loaded; then the container takes it as its target,
    // as a hosting window does. False when it did not load within the time.
    bool load(const QUrl &url, int timeoutMs = 15000);
    bool loadHtml(const QString &html, const QUrl &base = QUrl(QStringLiteral("http://velmo.test/")),
                  int timeoutMs = 15000);
    // Loads without taking the page as the target afterwards.
    bool loadOnly(const QUrl &url, int timeoutMs = 15000);

    // The value of a script run in the page now (invalid when it raised).
    QVariant js(const QString &script, int timeoutMs = 5000);
    // Waits until the condition holds, handling events meanwhile.
    bool waitFor(const std::function<bool()> &condition, int ms = 5000);
    // Waits until `n` events have been recorded.
    bool waitEvents(int n, int ms = 5000);

private:
    bool waitLoaded(int timeoutMs);

    std::unique_ptr<QWebEngineView> m_view;
    std::unique_ptr<TExternalContainerWeb> m_container;
    QStringList m_events;
    int m_loads = 0;
    bool m_lastOk = false;
};

} // namespace velmo::test
