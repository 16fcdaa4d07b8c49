// The main map window's position balloon over a town's streets and a route planned through the
// day's places on the roads of the map server stand-in's map.
#include "app/MapaGlownaShot.h"

#include "fleetsim/Roads.h"
#include "fleetsim/Towns.h"
#include "maps/MapaWektorowa.h"
#include "platform/ui/Shots.h"
#include "reporting/mainmap/MXGlowneMapaPlanowanie.h"
#include "reporting/mainmap/MXGlowne_Dymek.h"
#include "reporting/ui/mainmap/MXGlowneMapa.h"
#include "reporting/ui/mainmap/MXGlowne_Dymek.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

#include <cstring>

namespace velmo {

namespace {

// The window with the balloon shown at a track point just before a stop, composed into one
// picture as the screen shows the two windows.
QWidget *dymek()
{
    auto *okno = static_cast<TOMXGlowneMapa *>(mainMapShotWindow(true, 0));
    TOMXGlowneMapaDane &d = okno->Dane();
    TOMapaWektorowa &m = *okno->Mapa();
    const QSize pole = okno->PoleMapy()->size();
    int wybrany = -1;
    for (std::size_t i = 0; i < d.ListaPunktowTrasy.size(); ++i) {
        const std::int32_t e = d.ListaPunktowTrasy[i].PierwszeZdarzenie;
        const QPoint p = m.PunktNaPiksel(d.Dlugosc(e), d.Szerokosc(e));
        if (p.x() < 380 || p.x() > pole.width() - 40 || p.y() < 40 || p.y() > pole.height() - 200)
            continue;
        if (d.ListaPunktowTrasy[i].Postoj)
            continue;
        wybrany = int(i);
        if (MXGlowne_Dymek::NajblizszyPostoj(d, d.Czytnik.Zdarzenia[std::size_t(e)]) >= 0)
            break;
    }
    QImage obraz = okno->grab().toImage();
    if (wybrany >= 0) {
        const std::int32_t e = d.ListaPunktowTrasy[std::size_t(wybrany)].PierwszeZdarzenie;
        const QPoint piksel = m.PunktNaPiksel(d.Dlugosc(e), d.Szerokosc(e));
        okno->PokazDymek(wybrany, okno->PoleMapy()->mapToGlobal(piksel));
        QApplication::processEvents();
        TOMXGlowne_Dymek *b = okno->Dymek();
        const QPoint wOknie = okno->PoleMapy()->mapTo(okno, piksel) - QPoint(345, 0);
        QPainter p(&obraz);
        p.setRenderHint(QPainter::Antialiasing, false);
        b->render(&p, wOknie, b->mask());
        b->hide();
    }
    auto *l = new QLabel;
    l->setPixmap(QPixmap::fromImage(obraz));
    l->resize(obraz.size());
    okno->hide();
    okno->deleteLater();
    return l;
}

// A route planned from the day's first place through two of its later ones to its last, on the
// roads: "P", "K", the numbered points, the red line and its length.
QWidget *trasa()
{
    auto *okno = static_cast<TOMXGlowneMapa *>(mainMapShotWindow(false, 0));
    TOMXGlowneMapaRysowanie &rys = okno->Rysowanie();
    // from Gorzów Wielkopolski through Poznań and Kalisz to Łódź, beside the day's track
    const auto miasto = [](const char *nazwa) {
        for (const fleetsim::Town &t : fleetsim::towns())
            if (std::strcmp(t.name, nazwa) == 0)
                return std::pair<double, double>{t.lon, t.lat};
        return std::pair<double, double>{0, 0};
    };
    rys.PoczatekTrasy = miasto("Gorzów Wielkopolski");
    rys.PunktyPosrednie = {miasto("Poznań"), miasto("Kalisz")};
    rys.KoniecTrasy = miasto("Łódź");
    // the road route as the fleet server answers it
    std::vector<fleetsim::GeoPoint> przez;
    przez.push_back({rys.PoczatekTrasy.second, rys.PoczatekTrasy.first});
    for (const auto &[dl, sz] : rys.PunktyPosrednie)
        przez.push_back({sz, dl});
    przez.push_back({rys.KoniecTrasy.second, rys.KoniecTrasy.first});
    const fleetsim::RoadPath droga = fleetsim::RoadNetwork::instance().routeThrough(przez);
    rys.LiniaTrasy.clear();
    for (const fleetsim::GeoPoint &g : droga.points)
        rys.LiniaTrasy.emplace_back(g.lon, g.lat);
    okno->Planowanie().TekstDystansu = TOMXGlowneMapaPlanowanie::TekstDlugosci(rys.LiniaTrasy);
    okno->Planowanie().uslugi.rysujMape(true);
    return okno;
}

} // namespace

void registerMainMapPlanningShots()
{
    registerShot(QStringLiteral("MXGlowneMapa_dymek"), [] { return dymek(); });
    registerShot(QStringLiteral("MXGlowneMapa_planowanie"), [] { return trasa(); });
}

} // namespace velmo
