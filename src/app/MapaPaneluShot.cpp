#include "app/MapaPaneluShot.h"

#include "app/MapaObszarowShot.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Towns.h"
#include "maps/MapaWektorowa.h"
#include "maps/ui/MapaWektorowa_Mapa.h"
#include "platform/ui/Shots.h"

#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmo {

namespace {

QWidget *oknoZPanelem()
{
    const fleetsim::FleetModel flota(7, 40);
    const fleetsim::VehicleSpec &v0 = flota.vehicles().front();
    const fleetsim::Town &miasto = fleetsim::towns()[std::size_t(v0.homeTown)];

    auto *okno = new QWidget;
    okno->setWindowTitle(QStringLiteral("Bazy pojazdów na mapie: %1").arg(QString::fromUtf8(miasto.name)));
    okno->resize(900, 620);
    auto *lay = new QVBoxLayout(okno);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->setSpacing(4);
    auto *opis = new QLabel(QStringLiteral("Bazy pojazdów floty w promieniu miasta %1")
                                    .arg(QString::fromUtf8(miasto.name)),
                            okno);
    lay->addWidget(opis);
    auto *pole = new QWidget(okno);
    pole->setObjectName(QStringLiteral("PaintBox1"));
    pole->setMinimumSize(860, 560);
    lay->addWidget(pole, 1);
    okno->show();

    auto *panel = new TOMapaWektorowa_Mapa(okno);
    panel->Forma = okno;
    panel->Pole = pole;
    panel->Osadz();
    TMapaWektorowa_MapaLogika &l = panel->Logika();
    // the host's objects: the depots of the vehicles based in this town, with their names
    struct Baza
    {
        double szer, dl;
        QString nazwa;
    };
    std::vector<Baza> bazy;
    for (const fleetsim::VehicleSpec &v : flota.vehicles())
        if (v.homeTown == v0.homeTown && bazy.size() < 6)
            bazy.push_back({v.depotLat, v.depotLon, QString::fromUtf8(v.name.c_str())});
    l.PoRysowaniu = [&l, bazy] {
        QPainter p(&l.Bitmapa);
        p.setRenderHint(QPainter::Antialiasing);
        QFont f = p.font();
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        for (const Baza &b : bazy) {
            const QPoint s = l.Mapa().PunktNaPiksel(b.dl, b.szer);
            p.setPen(QPen(QColor(120, 20, 20), 1.5));
            p.setBrush(QColor(220, 40, 40));
            p.drawEllipse(s, 6, 6);
            const QRect t = p.fontMetrics().boundingRect(b.nazwa).adjusted(-4, -2, 4, 2);
            const QRect ramka = t.translated(s + QPoint(10, -t.top() - t.height() / 2));
            p.setPen(QColor(90, 90, 90));
            p.setBrush(QColor(255, 255, 230));
            p.drawRect(ramka);
            p.setPen(Qt::black);
            p.drawText(ramka, Qt::AlignCenter, b.nazwa);
        }
    };
    l.Granice = [bazy](double &dl1, double &szer1, double &dl2, double &szer2) {
        dl1 = dl2 = bazy.front().dl;
        szer1 = szer2 = bazy.front().szer;
        for (const Baza &b : bazy) {
            dl1 = std::min(dl1, b.dl);
            dl2 = std::max(dl2, b.dl);
            szer1 = std::min(szer1, b.szer);
            szer2 = std::max(szer2, b.szer);
        }
        return int(bazy.size());
    };
    l.SrodekSzer = miasto.lat;
    l.SrodekDl = miasto.lon;
    l.Poziom = 11;
    panel->sbSkala->setValue(11);
    l.OdliczaniePaska = 0;
    // the view's tiles from the stand-in, then the map over them
    l.Rysuj(true);
    zapiszKafleWidoku(l.Mapa(), l.Mapa().FolderKafli());
    l.Rysuj(true);
    panel->sbMC->setChecked(true);
    panel->OdswiezPrzyciski();
    return okno;
}

} // namespace

void registerMapPanelShot()
{
    registerShot(QStringLiteral("MapaWektorowa_Mapa"), [] { return oknoZPanelem(); });
}

} // namespace velmo
