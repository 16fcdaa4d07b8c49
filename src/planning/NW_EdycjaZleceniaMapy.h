#pragma once

#include "orders/NW_Zlecenia.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class TExternalContainer;
class TNW_EdycjaZleceniaLogika;
struct TVehicleInfo;

// The order editor's two web maps: the order map of the page "Nowe zlecenie" and the stages map
// of the page "Etapy". The editor drives them with script calls and is called back by the pages
// through their automation objects; this is the editor's whole side of that traffic.

namespace velmo::zlecenia {

// The map kinds (`RodzajMapy`).
inline constexpr std::int32_t kMapaPTV = 0;
inline constexpr std::int32_t kMapaGoogle = 1;

// The page of a map kind under the map pages' root: the PTV page ("ptv_zlecenia_test.html" when
// the beta flag file lies beside the program), the Google page for any other kind.
QString SciezkaStronyMapy(std::int32_t rodzajMapy, bool mapyBeta);

// A vehicle template content from the PTV page: "&"-separated pairs key "=" value (spaces belong
// to the values) with the texts NAME, FILE, PROFILE, NAV and the integers TOTAL_WEIGHT, WIDTH,
// LENGTH, HEIGHT. Nothing (with the reason) when one of the four numbers is missing or not an
// integer.
std::optional<TVehicleTemplate> SzablonZTresci(const QString &tresc, QString *blad = nullptr);

// The "ptv-vt-load" texts of a downloaded stream of template files, one per record in the
// stream's order ("FILE=" + the trimmed file name, then "&" + key "=" value of every line whose
// key is not FILE). Nothing (with the reason) when the stream is damaged: then no record counts.
std::optional<QStringList> TekstySzablonowPTV(const QByteArray &paczka, QString *blad = nullptr);

// The script texts of the two pages. Every text argument is written as the content of its
// JavaScript string literal; numbers with '.'.
namespace skrypt {
QString DodajZnacznik();                                    // g_markers.addMarker()
QString ZnacznikZPozycji(int etap, double lat, double lon); // g_markers.markerFromLatLng
QString UsunZnacznik(int etap);                             // g_markers.removeMarker
QString PrzesunZnaczniki(int z, int na);                    // g_markers.moveMarkers
QStringList FokusZnacznika(int etap);      // g_markers.selectedMarker, g_markers.showMarker
QString Podpowiedzi(const QString &adres); // getPredictions("...")
QString ZnacznikZAdresu(int etap, const QString &adres);           // g_markers.markerFromAddress
QString PokazPojazd(double lat, double lon, const QString &ikona); // g_markers.showVehicle
QString WyczyscZnaczniki();                                        // g_markers.clearMarkers()
QString WyczyscPunkty();                                           // g_markers.clearWaypoints()
QString DodajPunkt(double lat, double lon);                        // g_markers.addWaypoint
QString WyznaczTraseWysylki();                                     // g_markers.calculateRoute(true)
QString OpcjaSzablonu(const QString &szablon);     // g_markers.vehicleOption("TEMPLATE",...)
QString WczytajSzablon(const QString &tekst);      // setOptionValue("ptv-vt-load",...)
QString SzablonPoczatkowy(const QString &szablon); // setOptionValue("ptv-vt-init",...)
QString Optymalizacja(std::int32_t poziom);        // setOptionValue("ptv-optimization",...)
QString SciezkaTrasy();                            // getRoutePath()
// The redrawing of the stages map: with the PTV map the template and the optimisation first,
// then the markers and waypoints cleared, each stage's waypoints and its own position as
// waypoints and its marker, the fit and the route.
QStringList RysowanieEtapow(const TNW_Commision &zlecenie, bool ptv, const QString &szablon,
                            std::int32_t optymalizacja);
} // namespace skrypt

} // namespace velmo::zlecenia

// The editor's maps: the pages' loading and initialisation, both ready flags' sequences, the
// callbacks of both pages, the PTV vehicle templates and options, and the script calls the other
// parts of the editor run. Owned by the editor's logic (TNW_EdycjaZleceniaLogika::Mapy()), over
// its order, flags and bridges.
class TNW_EdycjaZleceniaMapy
{
public:
    enum Mapa { kMapaZlecenia = 0, kMapaEtapow = 1 };

    // What the maps ask of the program; each has the program's own default.
    struct Uslugi
    {
        // the store's download of several files (TOXMLDataBin::SynchroPobierzPliki): 0 when done
        std::function<int(const QByteArray &typ, const QList<QByteArray> &nazwy,
                          QByteArray &paczka)>
                pobierzPliki;
        // the page's address (velmo::web::AdresStrony); empty when no root is known
        std::function<QString(const QString &sciezka)> adresStrony;
        std::function<bool()> mapyBeta;         // Toglowny::MapyBetaNW
        std::function<bool()> autouzupelnianie; // glowny::AutoUzupelnianie
    };
    // What the window does for the maps; every one may stay empty.
    struct Widok
    {
        std::function<void(Mapa, const QString &adres)> nawiguj;
        // the body styles of the loaded page (no scroll bars, no border, no margin)
        std::function<void(Mapa)> stylStrony;
        std::function<void(const QStringList &)> podpowiedziAdresu; // the address box's list
        std::function<void(const QString &)> adresEtapu;            // the address box's text
        std::function<void()> wyczyscKlienta; // the client box without item and text
        std::function<void()> odswiezStroneEtapow;
    };

    TNW_EdycjaZleceniaMapy(TNW_EdycjaZleceniaLogika &edytor, TExternalContainer *mostMapy,
                           TExternalContainer *mostMapyEtapow);
    ~TNW_EdycjaZleceniaMapy();
    TNW_EdycjaZleceniaMapy(const TNW_EdycjaZleceniaMapy &) = delete;
    TNW_EdycjaZleceniaMapy &operator=(const TNW_EdycjaZleceniaMapy &) = delete;

    Uslugi uslugi;
    Widok widok;
    // The route the page computed (GetRouteEx of either page): the path before the first "@",
    // the rest after it, the title, whole km, whole minutes and the target. Set by the sending.
    std::function<void(const QByteArray &trasa, const QByteArray &reszta, const QString &tytul,
                       int dist, int time, int target)>
            przyjmijTrase;
    // A route from the tracking window that waits for the order map (TrasaOczekuje).
    std::function<void()> zastosujOczekujacaTrase;

    bool PTV() const;

    // --- loading and readiness ---
    // Each browser whose ready flag is false navigates to the page of the map kind.
    void OtworzMapy();
    // Document complete of one browser: nothing when its flag is set; else the page taken as the
    // target of scripts, its body styled and the initialisation run.
    void InicjujStrone(Mapa mapa);
    // SetIntValue("mapInitialized", 1) and ("mapInitialized", 2).
    void MapaGotowa();
    void MapaEtapowGotowa();

    // --- the pages' callbacks ---
    void UstawWartoscLiczbowa(const QString &nazwa, std::int32_t wartosc);
    // A template content that does not convert leaves the order's template as it was and raises
    // (the automation object logs it and answers the page with an error status).
    void UstawWartoscTekstowa(const QString &nazwa, const QString &wartosc);
    void UstawPodpowiedziAdresu(const QString &adresy);
    void UstawDanePunktu(std::int32_t id, float lat, float lng, const QString &adres);

    // --- the stages map, the templates, the options ---
    void RysujMapeEtapow();
    void WczytajSzablonyPojazdow(Mapa mapa);
    // The editor's page changed (CommisionPageControlChange); `strona` 1 is "Etapy".
    void ZmianaStrony(int strona);
    void ZmienMape(std::int32_t rodzaj);
    void UstawRodzajMapy(std::int32_t rodzaj);
    void UstawSzablonPojazdu(const QString &szablon);
    void UstawOptymalizacje(std::int32_t poziom);

    // --- the order map's calls of the other parts ---
    void DodajZnacznik();
    void ZnacznikZPozycji(int etap, double lat, double lon);
    void UsunZnacznik(int etap);
    void PrzesunZnaczniki(int z, int na);
    // The stage focused in the list: its marker selected and shown.
    void FokusZnacznika(int etap);
    void SzukajAdresu(const QString &adres);
    void ZnacznikZAdresu(int etap, const QString &adres);
    void WyczyscZnaczniki();
    // Sending: the waypoints anew and the route computed by the order map.
    void WyznaczTraseWysylki(const std::vector<std::pair<double, double>> &punkty);
    void OpcjaSzablonu(const QString &szablon);
    // The vehicle on both maps (the stages map only when ready); nothing for a state without a
    // position.
    void PokazPojazd(const TVehicleInfo &v);

    // Runs a text in the map's page (nothing without a bridge); a batch in one run.
    void Uruchom(Mapa mapa, const QString &tekst);
    void Uruchom(Mapa mapa, const QStringList &teksty);

private:
    TExternalContainer *most(Mapa mapa) const;
    bool gotowa(Mapa mapa) const;
    void podlacz(Mapa mapa);
    void opcjePTV(Mapa mapa);

    TNW_EdycjaZleceniaLogika &m_edytor;
    TExternalContainer *m_mostMapy;
    TExternalContainer *m_mostMapyEtapow;
};
