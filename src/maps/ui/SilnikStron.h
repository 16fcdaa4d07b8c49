#pragma once

#include <QString>
#include <QVariant>
#include <QWebEnginePage>

class QWebEngineProfile;
class QWebEngineView;

// The web engine under every web map window: its start-up settings, the program's one browser
// profile with the "velmo:" scheme of ZasobyStron.h, pages of that profile, and the synchronous
// script run the browser map picture waits for.

namespace velmo::web {

// Before the application object exists: the engine's command-line switches (without the
// sandbox only when the program runs as root, as tests and CI do, never for an ordinary user;
// without the GPU on the offscreen platform), the program's URL scheme and the shared GL
// contexts the engine needs. Calling it again does nothing.
void PrzygotujSilnikStron();

// The profile of every page of the program: nothing kept on disk, the scheme installed.
QWebEngineProfile *ProfilStron();

// A page of the program's profile. It keeps the page's console messages out of the program's
// output (they go to the "velmo.web" logging category).
class TStronaWeb : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit TStronaWeb(QObject *parent = nullptr);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;
};

// Gives the view a new page of the program's profile (owned by the view) and returns it.
TStronaWeb *UstawStrone(QWebEngineView &view);

// Runs a script in the page and waits for its value while the program goes on handling its
// events; an invalid value when the script raised, the page went away or no value came within
// the time.
QVariant WartoscSkryptu(QWebEnginePage *page, const QString &script, int timeoutMs = 5000);

// The script that styles a loaded page's body as the browser map windows want it: no scroll
// bars, no border, no margin.
QString SkryptStylu();

} // namespace velmo::web

// The web engine deletes some of its own objects with another size than they were made with
// (inside its page destruction, e.g. WebContentsAdapter); AddressSanitizer would end the program
// there. Each executable that shows web pages states this once beside its main; the check stays
// on everywhere else. Nothing without AddressSanitizer.
#if defined(__SANITIZE_ADDRESS__)
#define VELMO_OPCJE_ASAN_SILNIKA_STRON()                                                           \
    extern "C" const char *__asan_default_options()                                                \
    {                                                                                              \
        return "new_delete_type_mismatch=0";                                                       \
    }
#else
#define VELMO_OPCJE_ASAN_SILNIKA_STRON()
#endif
