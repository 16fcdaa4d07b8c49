/*
 * Turns a road route into report positions and shows them in the small map window with the middle
 * row selected. The window reads the positions through callbacks, so these are connected before it
 * is shown. The map is drawn once to fix its view, the tiles of that view are written, and it is
 * drawn again over them.
 */
#include "app/MapkaSzczegShot.h"

#include "app/MapaObszarowShot.h"
#include "app/ShotTowns.h"
#include "core/RoboczeGeometria.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Towns.h"
#include "maps/MapaWektorowa.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/detail/RPSzczegMapkaMC.h"

#include <QTimer>

#include <memory>

namespace velmo {

namespace {

struct DaneMapki
{
    std::vector<TRekZdarzenieStare> pozycje;
};

QWidget *mapka()
{
    const fleetsim::Town &a = miastoZdjecia("Łódź"), &b = miastoZdjecia("Stryków");
    const auto droga = fleetsim::RoadNetwork::instance()
                               .routeThrough({{a.lat, a.lon}, {b.lat, b.lon}})
                               .points;
    // Shared ownership: each callback below holds a reference, so the positions outlive this
    // function.
    auto dane = std::make_shared<DaneMapki>();
    double czas = 46000.25;
    for (const fleetsim::GeoPoint &p : droga) {
        TRekZdarzenieStare z;
        z.UstawCzas(czas);
        // Steps of 20 seconds in a time counted in days; 181 points would span one hour.
        czas += 20.0 / 86400;
        int dd = 0, ul = 0;
        // Coordinates are stored as two 16-bit whole numbers each, so they are split here and
        // joined again in pozycjaWiersza.
        Robocze::StopnieNaDDMM(p.lat, dd, ul);
        z.UstawSzerokoscDDMM(std::int16_t(dd));
        z.UstawSzerokoscUlamek(std::int16_t(ul));
        Robocze::StopnieNaDDMM(p.lon, dd, ul);
        z.UstawDlugoscDDMM(std::int16_t(dd));
        z.UstawDlugoscUlamek(std::int16_t(ul));
        dane->pozycje.push_back(z);
    }
    auto *okno = new TORPSzczegMapkaMC;
    okno->resize(460, 380);
    TRPSzczegMapkaMC &m = okno->Logika();
    TZrodloMapkiSzczeg &z = m.Zrodlo;
    // every position is a row of the report here
    z.liczbaWierszy = [dane] { return int(dane->pozycje.size()); };
    z.czasWiersza = [dane](int i) { return dane->pozycje[std::size_t(i)].Czas(); };
    z.pozycjaWiersza = [dane](int i) -> std::optional<GeoPoint> {
        const TRekZdarzenieStare &p = dane->pozycje[std::size_t(i)];
        return GeoPoint{Robocze::DDMMNaStopnie(p.SzerokoscDDMM(), p.SzerokoscUlamek()),
                        Robocze::DDMMNaStopnie(p.DlugoscDDMM(), p.DlugoscUlamek())};
    };
    z.liczbaPozycji = [dane] { return int(dane->pozycje.size()); };
    z.pozycja = [dane](int i) -> const TRekZdarzenieStare & { return dane->pozycje[std::size_t(i)]; };
    m.Poziom = 10;
    okno->show();
    // Integer division picks the middle row, 90 of 181. The row must be set before the map is
    // centred on it.
    okno->UstawWiersz(int(dane->pozycje.size()) / 2);
    m.CentrujNaWierszu();
    m.RysujMape();
    zapiszKafleWidoku(m.Mapa(), m.Mapa().FolderKafli());
    m.StanKafelkow = 0;
    m.RysujMape();
    // Stops the window's timer, so it does not go on working after the picture is ready.
    okno->Timer1->stop();
    return okno;
}

} // namespace

void registerSmallDetailMapShot()
{
    registerShot(QStringLiteral("TORPSzczegMapkaMC"), [] { return mapka(); });
}

} // namespace velmo
