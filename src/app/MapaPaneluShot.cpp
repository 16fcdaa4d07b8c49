/*
 * Builds two windows around the same map logic: a host window that embeds the map panel and paints
 * its own depots through callbacks, and a report preview in which a list of refuellings is tied to
 * marks on the map. Both set centre and zoom, then draw twice: the first draw settles the view,
 * from which the missing tiles are written, and the second draws with those tiles in place.
 * Selections and button states are applied only after that.
 */
#include "app/MapaPaneluShot.h"

#include "app/MapaObszarowShot.h"
#include "core/RoboczeDaty.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Towns.h"
#include "maps/MapaWektorowa.h"
#include "maps/ui/MapaWektorowa_Mapa.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/operation/EV_PokazNaMapieSzczegPods.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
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
    // The panel is told its host window and paint area before it is embedded. The window is
    // already shown by then, so the paint area has been laid out.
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
    // The depots are captured by value because the callback is used after this function has
    // returned; the logic object is captured by reference and belongs to the panel.
    l.PoRysowaniu = [&l, bazy] {
        QPainter p(&l.Bitmapa);
        p.setRenderHint(QPainter::Antialiasing);
        QFont f = p.font();
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        for (const Baza &b : bazy) {
            // Longitude is passed first here, although the struct holds latitude first.
            const QPoint s = l.Mapa().PunktNaPiksel(b.dl, b.szer);
            p.setPen(QPen(QColor(120, 20, 20), 1.5));
            p.setBrush(QColor(220, 40, 40));
            p.drawEllipse(s, 6, 6);
            const QRect t = p.fontMetrics().boundingRect(b.nazwa).adjusted(-4, -2, 4, 2);
            // The text rectangle is relative to the baseline, so its top is negative. With top -14
            // and height 20 the shift is 14 - 10 = 4, which puts the frame from 10 above to 10
            // below the disc's centre.
            const QRect ramka = t.translated(s + QPoint(10, -t.top() - t.height() / 2));
            p.setPen(QColor(90, 90, 90));
            p.setBrush(QColor(255, 255, 230));
            p.drawRect(ramka);
            p.setPen(Qt::black);
            p.drawText(ramka, Qt::AlignCenter, b.nazwa);
        }
    };
    // Gives the host's extent through the four references and returns the number of objects.
    // Starting from the first depot avoids artificial limits; with a single depot both corners are
    // the same point.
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
    // The slider gets the same value as the zoom, so the bar and the map agree.
    panel->sbSkala->setValue(11);
    l.OdliczaniePaska = 0;
    // the view's tiles from the stand-in, then the map over them
    l.Rysuj(true);
    // The folder is asked from the map itself, so the tiles are written where this panel reads
    // them.
    zapiszKafleWidoku(l.Mapa(), l.Mapa().FolderKafli());
    l.Rysuj(true);
    panel->sbMC->setChecked(true);
    // Setting the check state from code does not emit a click, so the buttons are refreshed
    // explicitly.
    panel->OdswiezPrzyciski();
    return okno;
}

// The operation report's map preview: refuellings of a vehicle around its home town with their
// marks and labels, the first one chosen.
QWidget *podgladPozycji()
{
    const fleetsim::FleetModel flota(7, 40);
    const fleetsim::VehicleSpec &v0 = flota.vehicles().front();
    const fleetsim::Town &miasto = fleetsim::towns()[std::size_t(v0.homeTown)];
    std::vector<EV_ROgol_ListaPodsumowania::TRekPozycjaPodsumowania> pozycje;
    const char *const opisy[] = {"Tankowanie 212.4 L", "Tankowanie 180.0 L", "Tankowanie 96.5 L",
                                 "Tankowanie 240.1 L"};
    // Offsets in degrees from the town centre, latitude first: the first point lies 0.004 degrees
    // north, about 445 m, and 0.010 degrees west.
    const double przesuniecia[][2] = {{0.004, -0.010}, {-0.012, 0.018}, {0.015, 0.022},
                                      {-0.006, -0.030}};
    for (int i = 0; i < 4; ++i) {
        EV_ROgol_ListaPodsumowania::TRekPozycjaPodsumowania p;
        // Times count in days, so the entries are 1.27 days, or 30 h 28 min 48 s, apart.
        p.Czas = 46083.3 + i * 1.27;
        p.UstawOpis(QString::fromUtf8(opisy[i]));
        p.Szerokosc = miasto.lat + przesuniecia[i][0];
        p.Dlugosc = miasto.lon + przesuniecia[i][1];
        p.UstawLokalizacje(QString::fromUtf8(miasto.name));
        pozycje.push_back(p);
    }
    auto *w = new TOEV_PokazNaMapieSzczegPods();
    w->resize(1100, 640);
    // Fills one cell of the list: k is the column and r the row. Row 0 is the heading, so data row
    // r shows position r - 1. The positions are captured by value and stay valid as long as the
    // callback.
    w->UstawPozycje(pozycje, [pozycje](int k, int r, TKomorkaDruku &c) {
        static const char *const naglowki[] = {"Czas", "Opis", "Lokalizacja"};
        if (r == 0) {
            // Column numbers outside 0 to 2 fall back to the nearest heading instead of reading
            // past the array.
            c.Tekst = QString::fromUtf8(naglowki[std::clamp(k, 0, 2)]);
            c.Kolor = kKolorBialy;
            return;
        }
        const auto &p = pozycje[std::size_t(r - 1)];
        c.Tlo = kolorRGB(255, 251, 240);
        c.Tekst = k == 0 ? QString::fromLatin1(Robocze::DataCzasTekstMin(p.Czas))
                  : k == 1 ? p.Opis()
                           : p.Lokalizacja();
    });
    w->show();
    TMapaWektorowa_MapaLogika &l = w->Mapa->Logika();
    l.SrodekSzer = miasto.lat;
    l.SrodekDl = miasto.lon;
    l.Poziom = 12;
    w->Mapa->sbSkala->setValue(12);
    l.OdliczaniePaska = 0;
    l.Rysuj(true);
    zapiszKafleWidoku(l.Mapa(), l.Mapa().FolderKafli());
    l.Rysuj(true);
    // Marking the row in the table and telling the window about the choice are two separate steps.
    // The map is then drawn again, so that the picture shows the state after the choice.
    w->eSzczegPods->table()->selectRow(0);
    w->eSzczegPodsClick(1);
    l.Rysuj(true);
    w->Im1->update();
    return w;
}

} // namespace

void registerMapPanelShot()
{
    registerShot(QStringLiteral("MapaWektorowa_Mapa"), [] { return oknoZPanelem(); });
    registerShot(QStringLiteral("TOEV_PokazNaMapieSzczegPods"), [] { return podgladPozycji(); });
}

} // namespace velmo
