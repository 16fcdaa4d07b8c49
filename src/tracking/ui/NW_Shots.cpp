/*
 * Registers the sample windows from which pictures are taken: the tracking window with a generated
 * fleet, its five menus, the nearest-vehicles list and the additional options. Each registration
 * holds a function that builds its widget when called and hands it back. For the map picture the
 * page has to be ready first, because the filling step writes records into the window's logic and
 * then drives the page with scripts. The fleet's positions come from a fixed seed and repeat from
 * run to run, while the times are counted back from the present moment.
 */
#include "tracking/ui/NW_Shots.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeUrzadzenia.h"
#include "maps/ui/KafleZdjec.h"
#include "maps/ui/SilnikStron.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "tracking/ui/MapaWQOpcje.h"
#include "tracking/ui/NW_OknoSledzenia.h"
#include "tracking/ui/PokazNajblizszePojazdy.h"

#include <QCheckBox>
#include <QMenu>
#include <QUrl>
#include <QWebEngineView>

#include <cmath>

namespace velmo {

namespace {

// Paired by index with kPunkty; the filling loop takes i % 10 for both, so the two tables must
// keep ten entries in the same order.
const char *const kMiasta[] = {"Warszawa", "Kraków", "Łódź", "Wrocław", "Poznań", "Gdańsk",
                               "Szczecin", "Lublin", "Katowice", "Białystok"};
const double kPunkty[][2] = {{52.23, 21.01}, {50.06, 19.94}, {51.76, 19.46}, {51.11, 17.03},
                             {52.41, 16.93}, {54.35, 18.65}, {53.43, 14.55}, {51.25, 22.57},
                             {50.26, 19.02}, {53.13, 23.16}};

// A fleet spread around ten towns, in the three state kinds, with a trail for one vehicle.
void wypelnij(TONW_OknoSledzenia &w, int ile)
{
    using namespace sledzenie;
    TNW_OknoSledzeniaLogika &l = w.Logika();
    std::vector<std::int32_t> ids;
    // Ids run from 1 while records are indexed from 0. At least one vehicle is needed, since
    // record 0 is used below without a check.
    for (int i = 1; i <= ile; ++i)
        ids.push_back(i);
    l.UstawPojazdy(ids);
    const TDateTime teraz = velmo::now();
    // A small generator with a fixed start: unsigned overflow wraps by definition, and 16 middle
    // bits are scaled to 0..1. The first value is 56342 / 65535 = 0.86, which puts the first
    // vehicle (0.86 - 0.5) * 0.9 = 0.32 degrees north of its town's point.
    unsigned los = 12345;
    const auto nastepna = [&los] {
        los = los * 1103515245u + 12345u;
        return double((los >> 8) & 0xFFFF) / 65535.0;
    };
    for (int i = 0; i < l.FVehicles.Liczba(); ++i) {
        TRekPodgladuPojazdu &p = l.FVehicles.Rekord(i);
        const int m = i % 10;
        const double szer = kPunkty[m][0] + (nastepna() - 0.5) * 0.9;
        const double dl = kPunkty[m][1] + (nastepna() - 0.5) * 1.4;
        int sd, su, dd, du;
        // The raw position holds degrees and minutes with longitude first: items 0 and 1 are the
        // longitude, 2 and 3 the latitude. The trail below reads them back in that order.
        Robocze::StopnieNaDDMM(szer, sd, su);
        Robocze::StopnieNaDDMM(dl, dd, du);
        p.PozycjaSurowa = {dd, du, sd, su};
        p.Nazwa = toCp1250(QStringLiteral("%1 %2").arg(QString::fromUtf8(kMiasta[m])).arg(100 + i));
        p.Rejestracja = toCp1250(QStringLiteral("W%1 %2").arg(QChar(u'A' + m)).arg(1000 + i * 7));
        // The test for 7 comes first: record 7 gets 2, record 11 gets 3, and record 77, divisible
        // by both, gets 2. The rest get 1.
        p.Stan.UstawStan2(std::uint8_t(i % 7 == 0 ? 2 : i % 11 == 0 ? 3 : 1));
        // TDateTime counts days, so 1 / 1440 is a minute: record 7 has a time 2 minutes back here
        // and 7 minutes back in CzasStanu.
        p.Stan.UstawCzas(teraz - (i % 5) / 1440.0);
        p.CzasStanu = teraz - (i % 13) / 1440.0;
        p.Adres = QStringLiteral("%1, ul. Polna %2").arg(QString::fromUtf8(kMiasta[m])).arg(i % 40 + 1);
        p.PolaInfo = {2, 3, 6, 7};
        p.Stan.UstawLL(120000 + 517 * i);
        Robocze::IkonaPojazduKoduj(i % 3 ? kolorRGB(5, 198, 69) : kolorRGB(230, 120, 0), kKolorBialy,
                                   i % 12, p.IKHI, p.IKLO);
    }
    l.Wyswietlanie.Mapa.Notatki = true;
    l.FVehicles.Rekord(0).Notatka = QStringLiteral("Klucze u kierownika zmiany & dokumenty w kabinie");
    l.WyslijWszystkiePojazdy();
    l.PrzebiegAktualizacji();
    // a trail of the first vehicle towards Radom with a stop on the way
    TRekPodgladuPojazdu &p = l.FVehicles.Rekord(0);
    const double s0 = Robocze::DDMMNaStopnie(p.PozycjaSurowa[2], p.PozycjaSurowa[3]);
    const double d0 = Robocze::DDMMNaStopnie(p.PozycjaSurowa[0], p.PozycjaSurowa[1]);
    QStringList slad{QStringLiteral("vehicleComp.setCurrent(%1)").arg(p.Id)};
    // f goes from 0 to 1 over 30 points (29.0 keeps the division out of integers). The sine is 0
    // at k = 0, so the trail starts exactly at the vehicle; it ends about 0.78 degrees south and
    // 0.15 east of it.
    for (int k = 0; k < 30; ++k) {
        const double f = k / 29.0;
        slad << nw::Fmt(u"vehicleComp.addTrailPoint(%.6f,%.6f, \"%s\")",
                        {s0 - 0.8 * f + 0.05 * std::sin(f * 9), d0 + 0.15 * f,
                         QStringLiteral("12:%1").arg(k, 2, 10, QChar(u'0'))});
        // Uses the same formula as the point just added, so the stop lies on the trail. A change
        // to the curve has to be made in both places.
        if (k == 14)
            slad << nw::Fmt(u"vehicleComp.addTrailStop(%.6f, %.6f, \"%s\")",
                            {s0 - 0.8 * f + 0.05 * std::sin(f * 9), d0 + 0.15 * f,
                             QStringLiteral("postój 25m:00s")});
    }
    // a route being built east of the trail, with the route tool beside it
    slad << nw::Fmt(u"routeComp.dodaj(%.6f, %.6f)", {s0 - 0.2, d0 + 0.5})
         << nw::Fmt(u"routeComp.dodaj(%.6f, %.6f)", {s0 - 0.45, d0 + 0.75})
         << nw::Fmt(u"routeComp.dodaj(%.6f, %.6f)", {s0 - 0.7, d0 + 0.6});
    // One call runs the whole list in order. setCurrent stands first because the trail calls after
    // it carry no vehicle id.
    l.ExecScripts(slad);
    // Centre and zoom repeat those given to setView below; change them together.
    zapiszKafleZdjec(s0 - 0.35, d0 + 0.3, 9, 2);
    // around the first vehicle with its trail and its popup open, symbols and clusters beside
    l.ExecScript(nw::Fmt(u"mapa.setView([%.6f, %.6f], 9); "
                         u"vehicleComp.pokazDymek(vehicleComp.pojazdy[%d])",
                         {s0 - 0.35, d0 + 0.3, p.Id}));
}

} // namespace

void registerNWTrackingShots()
{
    registerShot(QStringLiteral("TONW_OknoSledzenia"), [] {
        // An existing main object is used as it is, with its own page address; just a newly made
        // one is pointed at the "web" folder beside the program.
        if (!oglowny) {
            auto *g = new Toglowny();
            g->ConfigCfg.AdresStronMap
                = QUrl::fromLocalFile(executableFolder() + QStringLiteral("web")).toString();
        }
        auto *w = new TONW_OknoSledzenia();
        w->resize(1280, 760);
        w->show();
        // The wait ends when the page reports itself ready or after 15 seconds, and the filling
        // follows in either case.
        waitForShot(15000, [w] { return w->Logika().FPageReady; });
        wypelnij(*w, 300);
        waitForShot(2500);
        return w;
    });
    // the window's five menus as they open (items whose windows the program lacks disabled);
    // the window stays hidden and goes with its menu
    const std::pair<const char *, QMenu *TONW_OknoSledzenia::*> menu[] = {
        {"GridPopupMenu", &TONW_OknoSledzenia::GridPopupMenu},
        {"MapPopupMenu", &TONW_OknoSledzenia::MapPopupMenu},
        {"VehiclePopupMenu", &TONW_OknoSledzenia::VehiclePopupMenu},
        {"AreaPopupMenu", &TONW_OknoSledzenia::AreaPopupMenu},
        {"MarkerPopupMenu", &TONW_OknoSledzenia::MarkerPopupMenu},
    };
    for (const auto &[nazwa, pole] : menu) {
        registerShot(QStringLiteral("TONW_OknoSledzenia_") + QLatin1String(nazwa), [pole] {
            if (!oglowny)
                new Toglowny();
            auto *w = new TONW_OknoSledzenia();
            QMenu *m = w->*pole;
            // The menu leaves its window and keeps its flags, which setParent without them would
            // reset. Being no longer a child, it isn't deleted a second time when its destroyed
            // signal deletes the window.
            m->setParent(nullptr, m->windowFlags());
            QObject::connect(m, &QObject::destroyed, [w] { delete w; });
            // The menu is never opened through popup here, so the signal is sent by hand for
            // whatever prepares the items on opening; the size is fitted afterwards.
            Q_EMIT m->aboutToShow();
            m->adjustSize();
            return static_cast<QWidget *>(m);
        });
    }
    registerShot(QStringLiteral("TOPokazNajblizszePojazdy"), [] {
        auto *w = new TOPokazNajblizszePojazdy();
        w->Lista.PunktSzerokosc = 52.24;
        w->Lista.PunktDlugosc = 21.01;
        const TDateTime teraz = velmo::now();
        const char *const adresy[] = {"Warszawa, al. Jerozolimskie 65", "Warszawa, ul. Grójecka 120",
                                      "Piaseczno, ul. Puławska 42", "Ząbki, ul. Radzymińska 7",
                                      "Pruszków, ul. Hubala 3"};
        for (int i = 0; i < 5; ++i) {
            sledzenie::TRekNajblizszyPojazd p;
            p.Id = i + 1;
            p.Nazwa = toCp1250(QStringLiteral("Ciężarówka %1").arg(i + 1));
            // The sign alternates, so the latitudes spread to both sides: 52.23, 52.26, 52.17,
            // 52.32, 52.11. The times lie 3, 14, 25, 36 and 47 minutes back.
            p.Szerokosc = 52.23 + 0.03 * i * (i % 2 ? 1 : -1);
            p.Dlugosc = 21.01 + 0.05 * i;
            p.Czas = teraz - (3 + 11 * i) / 1440.0;
            p.Adres = toCp1250(QString::fromUtf8(adresy[i]));
            w->Lista.Pozycje.push_back(p);
        }
        // Runs after the list is full and with the same moment the times were counted from, so the
        // ages don't depend on how long the filling took.
        w->Przelicz(teraz);
        return w;
    });
    registerShot(QStringLiteral("TOMapaWQOpcje"), [] {
        auto *w = new TOMapaWQOpcje();
        w->cbNieWybierajWszystkichPojazdow->setChecked(true);
        return w;
    });
}

} // namespace velmo
