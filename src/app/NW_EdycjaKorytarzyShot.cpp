/*
 * Prepares two windows for corridor editing. The first stores a corridor built from a road route,
 * loads the map page and selects the corridor by a script in that page. The second saves a few
 * areas and addresses as tables, then opens a dialog and adds three of its entries as a user
 * would. Both first make sure that the global main object exists, and the data must be in place
 * before each window is shown.
 */
#include "app/NW_EdycjaKorytarzyShot.h"

#include "app/ShotTowns.h"
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Towns.h"
#include "maps/NW_MapaGoogle.h"
#include "maps/ui/KafleZdjec.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/editors/KorytarzTworzenieObszAdr.h"
#include "reporting/ui/editors/NW_EdycjaKorytarzy.h"
#include "tables/BXML_Adresy.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_Obszary.h"

#include <QListWidget>
#include <QUrl>

namespace velmo {

void registerWebCorridorShots()
{
    registerShot(QStringLiteral("TONW_EdycjaKorytarzy"), [] {
        // Page address and permission are set only on a newly made main object; an existing one is
        // used as it is.
        if (!oglowny) {
            auto *g = new Toglowny();
            g->ConfigCfg.AdresStronMap = QUrl::fromLocalFile(executableFolder() + QStringLiteral("web")).toString();
            // Adds bit 12, value 4096, and leaves the other permission bits as they are.
            glowny::ZezwoleniaListy = glowny::ZezwoleniaListy | (1 << 12);
        }
        auto *w = new TONW_EdycjaKorytarzy(nullptr, {}, std::make_unique<TOBXML_Korytarze>());
        w->resize(1180, 720);
        // a corridor along the stand-in's roads from Łódź through Stryków to Łowicz
        const fleetsim::Town *a = &miastoZdjecia("Łódź"), *b = &miastoZdjecia("Stryków"),
                            *c = &miastoZdjecia("Łowicz");
        const std::vector<fleetsim::GeoPoint> przez{{a->lat, a->lon}, {b->lat, b->lon}, {c->lat, c->lon}};
        std::vector<GeoPoint> trasa;
        // The road network has its own point type, so the route is copied point by point.
        for (const fleetsim::GeoPoint &p : fleetsim::RoadNetwork::instance().routeThrough(przez).points)
            trasa.push_back({p.lat, p.lon});
        TNW_EdycjaKorytarzyLogika &l = w->Logika();
        // Answers the question for a name with a fixed text, so that saving the corridor does not
        // wait for input.
        l.uslugi.zapytajNazwe = [](const QString &, const QString &) {
            return std::optional<QString>(QStringLiteral("Łódź - Stryków - Łowicz"));
        };
        std::int32_t id = 0;
        l.ZapiszNowyKorytarz({a->lat, a->lon}, {c->lat, c->lon}, {{b->lat, b->lon}}, trasa, nullptr, id);
        l.Wybrany->I_ML = 600;
        const double sz = (a->lat + c->lat) / 2, dl = (a->lon + c->lon) / 2;
        // Writes tiles for zoom 10 and 11 around the midpoint of the two end towns before the page
        // is shown and can ask for them.
        for (int z = 10; z <= 11; ++z)
            zapiszKafleZdjec(sz, dl, z, 2);
        w->show();
        // The script below needs an initialised map, so the wait ends on that flag or at the time
        // limit.
        waitForShot(15000, [&l] { return l.MapaZainicjowana; });
        w->Kontener().WykonajSkrypt(QStringLiteral("selectCorridor()"));
        // No condition is given here; this is a plain pause for the page to show the selection.
        waitForShot(3000);
        return static_cast<QWidget *>(w);
    });
    registerShot(QStringLiteral("TOKorytarzTworzenieObszAdr"), [] {
        if (!oglowny)
            new Toglowny();
        TOBXML_Obszary o;
        std::int32_t id = 0;
        for (const char *n : {"Baza Łódź Olechów", "Magazyn Stryków", "Centrum dystrybucyjne Piotrków",
                              "Parking Kutno", "Terminal Sosnowiec", "Myjnia Zgierz"}) {
            auto r = std::make_unique<TRekObszary>();
            r->ID = ++id;
            r->NZ = QString::fromUtf8(n);
            // A small triangle, longitude first, moved east by 0.01 degrees for each id: the first
            // starts at 19410000, the second at 19420000.
            r->WW = {{19400000 + id * 10000, 51700000}, {19410000 + id * 10000, 51710000},
                     {19400000 + id * 10000, 51710000}};
            o.Dodaj(std::move(r));
        }
        // The dialog is not handed these tables, so both are saved before it is created.
        o.Zapisz();
        TOBXML_Adresy adresy;
        for (const char *n : {"Odbiorca Radom", "Hurtownia Skierniewice", "Klient Warszawa Wola"}) {
            auto r = std::make_unique<TRekAdres>();
            adresy.NowyRekord(*r);
            r->NAZWA = QString::fromUtf8(n);
            r->S_KR = QStringLiteral("Polska");
            adresy.Dodaj(std::move(r));
        }
        adresy.Zapisz();
        auto *w = new TOKorytarzTworzenieObszAdr();
        w->show();
        for (const char *t : {"Obszar: Baza Łódź Olechów", "Adres: Hurtownia Skierniewice",
                              "Obszar: Magazyn Stryków"}) {
            // The row is looked up by its text for each entry, because adding one may change the
            // list. The texts carry the kind of entry as a prefix, and a missing text gives -1,
            // which selects nothing.
            w->LSrc->setCurrentRow(int(w->Logika.Dostepne.indexOf(QString::fromUtf8(t))));
            w->Button1Click();
        }
        w->LSrc->setCurrentRow(2);
        return static_cast<QWidget *>(w);
    });
}

} // namespace velmo
