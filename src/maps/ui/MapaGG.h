#pragma once

#include "core/StartupSequence.h"
#include "maps/MapaGG.h"
#include "maps/SkryptStrony.h"

#include <QWidget>

#include <initializer_list>

class QWebEngineView;

// The browser map picture (created at start, never shown to the user): the map engine's picture
// source in its web mode. It loads "map.html" of the program folder and asks it for views (see
// TMapaGGProcedura). A hidden browser draws nothing, so the window is shown, but without a
// window on the screen (and placed above its top edge where a platform makes one).
class TOMapaGG : public QWidget, public velmo::StartupObject, private StronaMapyGG
{
    Q_OBJECT
public:
    explicit TOMapaGG(QWidget *parent = nullptr);
    ~TOMapaGG() override;

    // FormCreate: loads "map.html" when it is in the program folder, else every call gives 10.
    void creationHandler() override;

    // The map of a view, see TMapaGGProcedura::PobierzObrazMapy; the map type is the program's
    // web map type, the pause the browser map pause of config2.cfg.
    int PobierzObrazMapy(QImage &obraz, int zoom, double szer, double dl, double &lat1,
                         double &lon1, double &lat2, double &lon2, QString *blad = nullptr);

    // Runs a script made by FormatujSkrypt in the page; false when it raised or there is no page.
    bool WykonajSkryptFmt(QStringView format, std::initializer_list<velmo::web::ArgSkryptu> args);
    // The value of the page's input field with that id; empty when there is none, nothing when
    // the page body is not an element.
    std::optional<QString> WartoscPola(const QString &id);

    QWebEngineView *wb = nullptr;

    const TMapaGGProcedura &Procedura() const { return m_procedura; }

private:
    void wbDocumentComplete(bool ok);

    // StronaMapyGG
    bool wykonajSkrypt(const QString &skrypt) override;
    std::optional<QString> wartoscPola(const QString &id) override { return WartoscPola(id); }
    QImage obraz() override;
    void ustawSzerokosc(int w) override;
    void ustawWysokosc(int h) override;
    void czekaj(int ms) override;

    TMapaGGProcedura m_procedura{*this};
};

extern TOMapaGG *OMapaGG;

// The wait of the browser map: that many milliseconds while the program handles its events.
namespace MapaGG {
void Czekaj(int ms);
}
