/*
 * Hosts the browser page that delivers map pictures and gives the picture procedure its page
 * operations: scripts, field values, sizes, grabs and waits. creationHandler starts the load,
 * wbDocumentComplete reports the page ready, and from then on PobierzObrazMapy can work through
 * the private overrides. Scripts and field reads check the procedure's loaded state first.
 */
#include "maps/ui/MapaGG.h"

#include "core/OpcjeZaaw.h"
#include "core/Oglowny.h"
#include "maps/ui/SilnikStron.h"
#include "platform/ProgramFolder.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

TOMapaGG *OMapaGG = nullptr;

namespace {

constexpr int kGoraOkna = -1000;

int pauzaMapyWeb()
{
    // Before the main object exists, the default of a fresh TConfig2Cfg serves.
    return oglowny ? oglowny->Config2Cfg.MapaGGTimeOut : TConfig2Cfg{}.MapaGGTimeOut;
}

} // namespace

void MapaGG::Czekaj(int ms)
{
    if (ms <= 0)
        return;
    // A nested event loop: the page goes on loading and drawing, but timers and other handlers of
    // the program can also run before this returns.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TOMapaGG::TOMapaGG(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("TOMapaGG"));
    // shown for the engine, never as a window of the desktop
    setAttribute(Qt::WA_DontShowOnScreen);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    wb = new QWebEngineView(this);
    wb->setObjectName(QStringLiteral("wb"));
    layout->addWidget(wb);
    resize(400, 300);
    OMapaGG = this;
}

TOMapaGG::~TOMapaGG()
{
    // A later instance may have taken the pointer over; it is cleared only while it still names
    // this one.
    if (OMapaGG == this)
        OMapaGG = nullptr;
}

void TOMapaGG::creationHandler()
{
    const QString file = velmo::programPath(QStringLiteral("map.html"));
    move(0, kGoraOkna - height());
    if (!QFile::exists(file)) {
        m_procedura.UstawBrakPliku(true);
        return;
    }
    m_procedura.UstawBrakPliku(false);
    velmo::web::UstawStrone(*wb);
    // Connected before load, so the end of the load cannot be missed.
    connect(wb->page(), &QWebEnginePage::loadFinished, this, &TOMapaGG::wbDocumentComplete);
    wb->load(QUrl::fromLocalFile(file));
    show();
}

void TOMapaGG::wbDocumentComplete(bool ok)
{
    // a page that did not load (a broken file) leaves the calls at 1
    if (!ok)
        return;
    // The style goes in before the page is reported as loaded, so it is asked for ahead of the
    // first picture.
    velmo::web::WartoscSkryptu(wb->page(), velmo::web::SkryptStylu());
    m_procedura.StronaZaladowana(MapaGG::SatelitaMapy);
}

int TOMapaGG::PobierzObrazMapy(QImage &obraz, int zoom, double szer, double dl, double &lat1,
                               double &lon1, double &lat2, double &lon2, QString *blad)
{
    return m_procedura.PobierzObrazMapy(obraz, zoom, szer, dl, MapaGG::SatelitaMapy,
                                        pauzaMapyWeb(), lat1, lon1, lat2, lon2, blad);
}

bool TOMapaGG::WykonajSkryptFmt(QStringView format,
                                std::initializer_list<velmo::web::ArgSkryptu> args)
{
    return wykonajSkrypt(velmo::web::FormatujSkrypt(format, args));
}

bool TOMapaGG::wykonajSkrypt(const QString &skrypt)
{
    if (!m_procedura.Zaladowana())
        return false;
    // the completion value of the try statement tells whether the text ran through
    const QVariant v = velmo::web::WartoscSkryptu(
            wb->page(), QStringLiteral("try{") + skrypt + QStringLiteral("\n;1}catch(e){0}"));
    return v.isValid() && v.toInt() == 1;
}

std::optional<QString> TOMapaGG::WartoscPola(const QString &id)
{
    if (!m_procedura.Zaladowana())
        return QString();
    // The answer carries a prefix to keep the cases apart: "b" means no usable body, "v" an empty
    // or absent field, and "v12" the value 12. A field holding "b" comes back as "vb" and is not
    // mistaken for the first case.
    const QVariant v = velmo::web::WartoscSkryptu(
            wb->page(),
            QStringLiteral("(function(id){var b=document.body;"
                           "if(!(b instanceof HTMLElement))return 'b';"
                           "var l=b.getElementsByTagName('input');"
                           "for(var i=0;i<l.length;++i)if(l[i].id===id)return 'v'+l[i].value;"
                           "return 'v';})(\"")
                    + velmo::web::TekstJS(id) + QStringLiteral("\")"));
    const QString s = v.toString();
    if (s == QLatin1String("b"))
        return std::nullopt;
    // no answer (the page went away) reads as an empty field
    return s.startsWith(u'v') ? s.mid(1) : QString();
}

QImage TOMapaGG::obraz()
{
    return wb->grab().toImage();
}

void TOMapaGG::ustawSzerokosc(int w)
{
    resize(w, height());
    move(0, kGoraOkna - height());
}

void TOMapaGG::ustawWysokosc(int h)
{
    resize(width(), h);
    // Moved after the resize because the position depends on the new height: 300 gives y -1300,
    // which keeps the lower edge at -1000.
    move(0, kGoraOkna - height());
}

void TOMapaGG::czekaj(int ms)
{
    MapaGG::Czekaj(ms);
}
