#pragma once

#include "core/DateTime.h"
#include "core/RoboczeGeometria.h"
#include "core/TColor.h"
#include "server/DostepXML.h"
#include "tracking/ListaSMW.h"
#include "tracking/OpcjeOgonow.h"
#include "tracking/OpcjeWyroznianiaPostoju.h"
#include "tracking/PodgladPojazdu.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace velmo::sledzenie {

// What the vehicle layer shows, from the window's check boxes and the tracking options.
struct TOpcjeWarstwySMW
{
    bool Korytarze = false, DrogiPlatne = false, Slady = false, Postoje = false;
    bool DanePojazdow = true, DaneRQ = true, DaneTacho = true, Notatki = false;
    bool Rejestracja = false; // plates instead of symbols
    TColor WyswTlo = kolorRGB(0, 8, 148), WyswNapis = kKolorBialy;
    TColor WybrTlo = kolorRGB(214, 0, 0), WybrNapis = kKolorBialy;
    TOpcjeOgonow Ogony;
    TOpcjeWyroznianiaPostoju KlasyPostoju;
    int CzasWaznosciRQ = 60;
};

// A polyline of the map: a corridor or a toll road.
struct TLiniaMapy
{
    std::int32_t Id = 0;
    std::vector<velmo::GeoPoint> Punkty;
    TColor Kolor = kKolorCzarny;
    int SzerokoscM = 0; // corridors: their width in metres
};

// A point of a vehicle's trail, newest first; a stop mark carries the stop's duration.
struct TPunktSladu
{
    QPoint p;
    bool postoj = false;
    QString tekst;
};

// The route of the window: its start and end ("P", "K"; a longitude of 0 = not set), the
// intermediate points and the road route returned by the server.
struct TTrasaSMW
{
    TPunktTrasy Poczatek, Koniec;
    std::vector<TPunktTrasy> Posrednie;
    std::vector<TPunktTrasy> Trasa;
};

// The vehicle layer of the vector-map tracking window, composed over the clean base picture:
// corridors, toll roads, trails with stop marks, one symbol (with its information box) or plate
// per vehicle, the followed vehicle on top with its cross-hair, the route and its points.
class TWarstwaPojazdowSMW
{
public:
    struct TUslugi
    {
        std::function<QPoint(double dl, double szer)> piksel;
        std::function<const TStanPojazdu *(std::int32_t id)> stanPojazdu; // the relay's entry
        std::function<QString(std::int32_t id)> tekstDodatkowy;
        std::function<QString(std::int32_t pojazd, std::int32_t kierowca)> nazwaKierowcy;
        std::function<std::optional<TCzasyKierowcy>(std::int32_t kierowca)> stanKierowcy;
        std::function<QString(std::int32_t sn)> notatka;
        std::function<void(std::int32_t sn, std::uint32_t wejscia,
                           std::vector<TRekKomunikatDoWyswietlenia> &lista)>
                alarmyWejscWirtualnych;
        std::function<TDateTime()> teraz;
        std::function<std::vector<TLiniaMapy>()> korytarze;  // loaded once, again after changes
        std::function<std::vector<TLiniaMapy>()> drogiPlatne;
        // the picture of an input icon (kind byte, number); null: a neutral mark
        std::function<QImage(int zrodlo, std::int32_t numer)> obrazek;
        // the communication-mode text of a state (as in the list)
        std::function<QString(const TRekZdarzenieStare &)> tekstTrybu;
        // the four parameter boxes of a vehicle from (0, 0), as the list's kind 1 gives them
        // (the list's `PolaParametrow`); unset: none
        std::function<std::vector<TTekstKomorki>(const TRekPodgladuPojazdu &)> polaParametrow;
    };

    explicit TWarstwaPojazdowSMW(TUslugi uslugi = {});

    // Composes the layer into `obraz`. With `bufor` the picture starts as a copy of it.
    // `pojazdy` in the window's record order; the markers of the records are written.
    void Rysuj(QImage &obraz, const QImage *bufor, const std::vector<TRekPodgladuPojazdu *> &pojazdy,
               std::int32_t sledzonyId, std::int32_t podMysza, const TTrasaSMW &trasa,
               const std::set<std::int32_t> &wybraneKorytarze, const TOpcjeWarstwySMW &opcje);

    // What the last composition drew, for tests.
    struct TLicznik
    {
        int symbole = 0, tablice = 0, ramki = 0, strzalki = 0, znacznikiPostoju = 0;
        std::vector<int> numeryStrzalek;
        std::vector<QPoint> punktyTrasy;   // route points drawn, in drawing order
        std::vector<QString> napisyPunktow;
        int odcinkiTrasy = 0;
        bool krzyz = false;
        std::vector<QRect> polaParametrow; // the parameter boxes of the information boxes drawn
        int ostrzezeniaPol = 0;            // of them, the warnings (yellow on red)
    };
    const TLicznik &Licznik() const { return m_licznik; }

    // The picture of the course arrow: 0 north .. 7 north-west; -1 for no course.
    static int StrzalkaKursu(int kurs);
    // The pixels of the plates: each laid under the first earlier plate it overlaps (less than 70
    // apart in x and 20 in y), tested again until free; nullopt = not laid out (-10, -10).
    static std::vector<QPoint> UlozTablice(const std::vector<std::optional<QPoint>> &punkty);
    // The same by the quadratic scan, kept as the measure of the grid's result.
    static std::vector<QPoint> UlozTabliceProsto(const std::vector<std::optional<QPoint>> &punkty);
    // The trail points of a tail (oldest first) walking back from its newest record.
    static std::vector<TPunktSladu> PunktySladu(std::span<const TRekZdarzenieLite> ogon,
                                                const std::function<QPoint(const TRekZdarzenieLite &)> &piksel,
                                                int szerokosc, int wysokosc, int dlugoscMin);
    // Darkens the soft shadow of a box of this size into the picture; the mask of each size
    // and darkness is made once. `pokryty`: the box drawn over it next (its pixels are skipped,
    // but for its 10-pixel corner squares, which a rounded box leaves uncovered).
    static void RzucCien(QImage &obraz, const QRect &pudlo, int ciemnosc, const QRect &pokryty = {});
    // The stop class of a vehicle ("Postoje").
    static TOpcjeWyroznianiaPostoju::Klasa KlasaPostoju(const TRekPodgladuPojazdu &p,
                                                        const TStanPojazdu *wpis, TDateTime teraz,
                                                        const TOpcjeWyroznianiaPostoju &o);
    static velmo::GeoPoint Pozycja(const TRekZdarzenieStare &s);

private:
    void rysujKorytarze(QImage &obraz, const std::set<std::int32_t> &wybrane);
    void rysujSlady(QImage &obraz, const std::vector<TRekPodgladuPojazdu *> &pojazdy,
                    std::int32_t sledzonyId, const TOpcjeWarstwySMW &o);
    bool rysujSymbol(QImage &obraz, TRekPodgladuPojazdu &p, bool sledzony, bool podMysza,
                     const TOpcjeWarstwySMW &o);
    void rysujTablice(QImage &obraz, TRekPodgladuPojazdu &p, bool wybrana, const TOpcjeWarstwySMW &o);
    int rysujKomunikaty(QImage &obraz, TRekPodgladuPojazdu &p, int x, int y, const TOpcjeWarstwySMW &o);
    int rysujNotatke(QImage &obraz, TRekPodgladuPojazdu &p, int x, int y);
    int rysujTacho(QImage &obraz, TRekPodgladuPojazdu &p, int x, int y);
    void rysujIkonyWejsc(QImage &obraz, const TRekPodgladuPojazdu &p, int x, int y, int bok);
    void rysujTrase(QImage &obraz, const TTrasaSMW &t);

    TUslugi m_uslugi;
    TLicznik m_licznik;
    TDateTime m_teraz = 0;
    int m_drawnKorytarzy = 0;
};

} // namespace velmo::sledzenie
