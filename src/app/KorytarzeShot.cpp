/*
 * Puts the corridor editor and its dialogs into a fixed state and registers them as named shots.
 * edytor() saves one corridor routed between two towns and shows it on the map; the plain editor
 * shot returns that window, while the two menu shots pass it on to zMenu(), which flattens window
 * and menu into one picture. The insertion dialog and the synchronisation window are built on
 * their own, the latter over a table filled in place. The order inside edytor() matters: corridor,
 * show, view, tiles, final drawing.
 */
#include "app/KorytarzeShot.h"

#include "app/MapaObszarowShot.h"
#include "app/NW_EdycjaKorytarzyShot.h"
#include "app/ShotTowns.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Towns.h"
#include "maps/MapaWektorowa.h"
#include "maps/ui/MapaWektorowa_Mapa.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/editors/KorytarzeED.h"
#include "tables/BXML_Korytarze.h"

#include <QApplication>
#include <cmath>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSlider>
#include <QToolButton>

namespace velmo {

namespace {

// The editor on a corridor along the stand-in's roads between two towns, drawn over its tiles.
TOKorytarzeED *edytor()
{
    auto *w = new TOKorytarzeED();
    w->resize(1180, 720);
    const fleetsim::Town *a = &miastoZdjecia("Łódź"), *b = &miastoZdjecia("Stryków");
    // The via point lies 0.03 degrees north and 0.06 west of the midpoint, which pulls the route
    // off the direct way.
    const fleetsim::GeoPoint srodek{(a->lat + b->lat) / 2 + 0.03, (a->lon + b->lon) / 2 - 0.06};
    const std::vector<fleetsim::GeoPoint> przez{{a->lat, a->lon}, srodek, {b->lat, b->lon}};
    const auto droga = fleetsim::RoadNetwork::instance().routeThrough(przez).points;
    std::vector<GeoPoint> trasa;
    for (const fleetsim::GeoPoint &p : droga)
        trasa.push_back({p.lat, p.lon});
    // With fewer than three points the route falls back to start, via point and end, so the middle
    // index below (3 / 2 = 1) is the via point.
    if (trasa.size() < 3)
        trasa = {{a->lat, a->lon}, {srodek.lat, srodek.lon}, {b->lat, b->lon}};
    // The name is answered by a fixed text, set before the corridor is saved.
    w->Logika.uslugi.zapytajNazwe = [](const QString &, const QString &, int) {
        return std::optional<QString>(QStringLiteral("Łódź - Stryków"));
    };
    std::int32_t id = 0;
    // the intermediate point where the route passes nearest to the point it was asked through
    GeoPoint posredni = trasa[trasa.size() / 2];
    double najblizej = 1e9;
    // Distances are plain degrees with longitude unscaled, enough to pick a point; the result is a
    // point of the route itself, not the via point asked for.
    for (const GeoPoint &p : trasa) {
        const double d = std::hypot(p.lat - srodek.lat, p.lon - srodek.lon);
        if (d < najblizej) {
            najblizej = d;
            posredni = p;
        }
    }
    w->Logika.ZapiszNowyKorytarz(trasa.front(), trasa.back(), {posredni}, trasa, nullptr, id);
    w->Logika.Biezacy->I_ML = 600;
    w->Logika.Biezacy->I_KK = kolorRGB(30, 90, 220);
    w->Logika.Biezacy->S_OP = QStringLiteral("Dojazd do centrum dystrybucyjnego, objazd ul. Strykowskiej");
    w->show();
    QApplication::processEvents();
    TMapaWektorowa_MapaLogika &m = w->Mapa->Logika();
    m.SrodekSzer = (a->lat + b->lat) / 2;
    m.SrodekDl = (a->lon + b->lon) / 2 - 0.02;
    m.Poziom = 11;
    w->Mapa->sbSkala->setValue(11);
    m.OdliczaniePaska = 0;
    m.OdliczanieRozmiaru = 0;
    // the bitmap fitted to the paint box, the view's tiles from the stand-in, then the map with
    // the corridor
    m.OdliczanieRozmiaru = 1;
    m.Tick(w->Mapa->sbSkala->value());
    // The centre is set again after Tick, so the first drawing starts from it whatever the tick
    // did to the view.
    m.SrodekSzer = (a->lat + b->lat) / 2;
    m.SrodekDl = (a->lon + b->lon) / 2 - 0.02;
    m.Rysuj(true);
    m.PokazCalosc(); // the corridor's extent
    // Tiles are written only once PokazCalosc has settled the view, and the second drawing then
    // picks them up.
    zapiszKafleWidoku(m.Mapa(), m.Mapa().FolderKafli());
    m.Rysuj(true);
    w->Mapa->sbMC->setChecked(true);
    w->Mapa->OdswiezPrzyciski();
    w->Im1->update();
    return w;
}

// The window with a menu open at a point of the map.
QWidget *zMenu(TOKorytarzeED *w, QMenu *menu, QPoint gdzie)
{
    menu->adjustSize();
    QPixmap px = w->grab();
    {
        // The inner block ends the painter before the pixmap is handed to the label.
        QPainter p(&px);
        const QPoint pos = w->Im1->mapTo(w, gdzie);
        p.setBrush(Qt::red);
        p.setPen(Qt::black);
        p.drawEllipse(pos, 3, 3);
        const QPixmap m = menu->grab();
        p.drawPixmap(pos + QPoint(2, 2), m);
        p.setPen(QColor(120, 120, 120));
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline drawn by drawRect reaches one pixel beyond the width and height,
        // hence the -1 to stay on the menu's edge.
        p.drawRect(QRect(pos + QPoint(2, 2), m.size()).adjusted(0, 0, -1, -1));
    }
    auto *l = new QLabel;
    l->setWindowTitle(w->windowTitle());
    l->setPixmap(px);
    l->resize(px.size());
    // The label keeps its own picture and title, so the editor can go; callers must not use it
    // afterwards.
    delete w;
    return l;
}

QPoint punktTrasy(TOKorytarzeED *w, std::size_t i)
{
    // An index past the end gives the last point; the route must not be empty.
    return w->Logika.widok.naPiksel(w->Logika.Trasa[std::min(i, w->Logika.Trasa.size() - 1)]);
}

} // namespace

void registerCorridorShots()
{
    registerWebCorridorShots();
    registerShot(QStringLiteral("TOKorytarzeED"), [] { return edytor(); });
    registerShot(QStringLiteral("TOKorytarzeED_Menu"), [] {
        TOKorytarzeED *w = edytor();
        const QPoint p = w->Logika.widok.naPiksel(w->Logika.Posrednie.front()) + QPoint(4, 3);
        w->Logika.PozycjaWstawiania = 3;
        w->PrzygotujMenuOgolne(p);
        return zMenu(w, w->PopupMenu1, p);
    });
    registerShot(QStringLiteral("TOKorytarzeED_MenuPunktu"), [] {
        TOKorytarzeED *w = edytor();
        return zMenu(w, w->PopupMenu2, punktTrasy(w, w->Logika.Trasa.size() / 4));
    });
    registerShot(QStringLiteral("TOKorytarzWstawPunkt"), [] {
        auto *d = new TOKorytarzWstawPunkt(3);
        d->ListBox1->setCurrentRow(1);
        return d;
    });
    registerShot(QStringLiteral("TOKorytarze_Synchro"), [] {
        // the table stays alive with the window
        auto *tabela = new TOBXML_Korytarze();
        const char *nazwy[] = {"A1 Gdańsk - Toruń", "A2 Poznań - Konin", "Bałuty - Teofilów",
                               "Dojazd do magazynu", "Kutno obwodnica", "Łódź - Zgierz",
                               "Objazd remontu ul. Pabianickiej", "S8 Piotrków"};
        int n = 0;
        for (const char *nazwa : nazwy) {
            auto r = tabela->NowyRekord();
            r->NAZWA = QString::fromUtf8(nazwa);
            // Rows 2 and 5 get the negative ids -3 and -6, the others 100 + n.
            r->XID = n % 3 == 2 ? -1 - n : 100 + n;
            // Rows 1 and 5 are dated one below their XMODDATA, the others one above.
            r->XDATA = r->XMODDATA + (n % 4 == 1 ? -1 : 1);
            tabela->Dodaj(std::move(r));
            ++n;
        }
        auto *s = new TOKorytarze_Synchro(*tabela);
        // The window was given the table by reference; as its child the table is deleted with it,
        // after the window's own members.
        tabela->setParent(s);
        s->resize(1040, 420);
        s->show();
        s->Logika.Wiersz(2)->Zaznaczony = 1;
        s->Logika.Wiersz(3)->Zaznaczony = 1;
        s->Logika.Wiersz(6)->Zaznaczony = 1;
        s->Logika.ZaznaczWszystkie(false);
        s->Logika.Wiersz(2)->Zaznaczony = 1;
        s->Logika.Wiersz(3)->Zaznaczony = 1;
        s->Logika.Przelacz(6);
        return s;
    });
}

} // namespace velmo
