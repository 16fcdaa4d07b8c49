/*
 * Shows a symbol page in a dialog and passes it the scripts of the symbol list. Showing the dialog
 * starts the load; the first successful load styles the page and tells the list, and until then
 * WykonajSkrypt drops what it is given.
 */
#include "maps/ui/MapaIkonki.h"

#include "maps/ZasobyStron.h"
#include "maps/ui/SilnikStron.h"

#include <QShowEvent>
#include <QVBoxLayout>
#include <QWebEngineView>

TOMapaIkonki::TOMapaIkonki(QWidget *owner)
    : QDialog(owner)
    , m_lista([this](const QString &s) { WykonajSkrypt(s); })
{
    setObjectName(QStringLiteral("TOMapaIkonki"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    WebBrowser = new QWebEngineView(this);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    layout->addWidget(WebBrowser);
    velmo::web::UstawStrone(*WebBrowser);
    connect(WebBrowser->page(), &QWebEnginePage::loadFinished, this,
            &TOMapaIkonki::WebBrowserDocumentComplete);
    resize(800, 600);
}

void TOMapaIkonki::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as after minimising; loading again there
    // would throw away the page's state.
    if (!event->spontaneous())
        FormShow();
}

void TOMapaIkonki::FormShow()
{
    WebBrowser->load(velmo::web::AdresStrony(QString::fromLatin1(velmo::web::kSciezkaStronyIkonek)));
}

void TOMapaIkonki::WebBrowserDocumentComplete(bool ok)
{
    // Later load signals are ignored, so the list is told once.
    if (!ok || m_lista.Zaladowana())
        return;
    WebBrowser->page()->runJavaScript(velmo::web::SkryptStylu());
    m_lista.StronaZaladowana();
}

void TOMapaIkonki::WykonajSkrypt(const QString &skrypt)
{
    if (m_lista.Zaladowana())
        WebBrowser->page()->runJavaScript(skrypt);
}
