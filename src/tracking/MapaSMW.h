#pragma once

#include "core/RoboczeGeometria.h"
#include "server/DostepXML.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class TOMapaWektorowa;

namespace velmo::sledzenie {

// The map of the vector-map tracking window: the base picture fetched by the window's own engine
// into `ObrazMapy`, its clean copy `BuforMapy`, zooming, the mouse tools (drag, selection zoom,
// distance measuring, polygon and rectangle areas), the road route and the corridor choice. The
// window feeds it the mouse and the timers and paints what it holds; the rubber lines and
// rectangles of the tools are kept as state and drawn by the window over the picture in an
// inverting pen, so the picture itself is never scribbled on.
class TMapaSMWLogika
{
public:
    static constexpr int kSkalaMin = 2;
    static constexpr int kSkalaMax = 15;
    static constexpr int kPunktowPomiaru = 100;
    static constexpr int kBrakKolka = -100;
    static constexpr int kBrakGumki = -1000;

    enum class Przycisk { Lewy, Prawy, Srodkowy };

    struct TUslugi
    {
        // a message box (text, caption)
        std::function<void(const QString &, const QString &)> komunikat;
        // the area editor's new-area operation: the polygon's vertices, or the rectangle's corners
        std::function<void(const std::vector<velmo::MicroPoint> *wierzcholki, double szer1,
                           double dl1, double szer2, double dl2)>
                nowyObszar;
        // draws the prepared areas into the picture (only called when they are due)
        std::function<void(TOMapaWektorowa &)> rysujObszary;
        // reloads the areas after the area editor added one
        std::function<void()> wczytajObszary;
        // the road route through the points, replacing them (200 when it came)
        std::function<int(std::vector<TPunktTrasy> &)> wyznaczTrase;
        // the followed vehicle's position (longitude, latitude) when one is followed
        std::function<std::optional<velmo::GeoPoint>()> pozycjaSledzonego;
        std::function<void()> zatrzymajSledzenie;
        // the overlays must be drawn again (the window's DoPrzerysowania)
        std::function<void()> doPrzerysowania;
        // the paint box must be painted again
        std::function<void()> odrysuj;
        // the corridor choice: every corridor (id, name) and the ids picked; the picked ids when
        // confirmed
        std::function<std::optional<std::set<std::int32_t>>(const std::set<std::int32_t> &)>
                wyborKorytarzy;
        // the global picture-size percentage of the map (100 = the whole picture)
        std::function<int()> procentObrazu;
    };

    TMapaSMWLogika(std::unique_ptr<TOMapaWektorowa> mapa, TUslugi uslugi = {});
    ~TMapaSMWLogika();

    TOMapaWektorowa &Mapa() { return *m_mapa; }
    const TOMapaWektorowa &Mapa() const { return *m_mapa; }
    // The paint box's size: both pictures follow it.
    void UstawRozmiar(int szerokosc, int wysokosc);
    int Szerokosc() const { return ObrazMapy.width(); }
    int Wysokosc() const { return ObrazMapy.height(); }

    // --- the base picture -----------------------------------------------------------------------
    // Renews the base picture; with `pelne` the view is set or fetched, the areas drawn and the
    // clean copy taken. False when nothing changed (a repaint running or the map not obtained).
    bool OdswiezMape(bool pelne);
    // What the last full repaint reported: "Map ERROR:" and the engine's number, else empty.
    QString OstatniBlad;

    // --- zoom -----------------------------------------------------------------------------------
    void Pomniejsz();  // zoom out
    void Powieksz();   // zoom in, around the wheel point when one is set
    // A wheel turn at pixel (x, y) of the paint box: toward the user zooms out, else in.
    void Kolko(int delta, int x, int y);
    // The track bar moved by the user.
    void ZmianaSuwaka(int wartosc);
    // One 300-ms tick of the zoom timer; true when it applied the track bar.
    bool TikSkali();
    int Suwak = 11; // the track bar's position

    // --- the mouse ------------------------------------------------------------------------------
    void MyszDol(Przycisk p, int x, int y);
    void MyszRuch(int x, int y);
    void MyszGora(Przycisk p, int x, int y);
    // The map's popup menu is detached while measuring (the window asks before it opens it).
    bool PopupOdlaczony() const { return OdliczaniePopup > 0 || PomiarWToku; }
    // One refresh tick for the popup's countdown.
    void TikPopup();

    // The tools' buttons.
    void UstawTrybWielokata(bool wlaczony);
    void UstawTrybPomiaru(bool wlaczony);
    void UstawTrybZaznaczenia(bool wlaczony) { TrybZaznaczenia = wlaczony; }
    // The popup command "Twórz obszar" at the popup's click point.
    void ZacznijProstokat(int x, int y);

    QString TekstPomiaru() const { return m_tekstPomiaru; }

    // --- route and corridors ---------------------------------------------------------------------
    void PrzeliczTrase();
    QString TekstTrasy() const { return m_tekstTrasy; }
    void WybierzKorytarze();

    // --- state ----------------------------------------------------------------------------------
    QImage ObrazMapy; // the picture of the paint box's size
    QImage BuforMapy; // the clean base picture
    int Skala = 11;
    double SrodekSz = 52.0, SrodekDl = 19.0;
    int StanMapy = 0; // 0 view to set, 1 tiles awaited, 2 set
    double PunktSz = 0, PunktDl = 0; // the marked point
    bool OdswiezanieMapy = false, PowiekszanieWToku = false, PierwszeRysowanie = true;
    int OdliczanieSkali = 0;
    int OdliczaniePopup = 0;
    bool PrzyciskiSkaliAktywne = true;
    int KursorKolkaX = kBrakKolka, KursorKolkaY = 0;
    double KursorKolkaSz = 0, KursorKolkaDl = 0;
    // Whether the areas are drawn at all and from which zoom ("Od skali:").
    bool ObszaryWlaczone = false;
    QString OdSkali;

    int KlikX = 0, KlikY = 0;
    bool PrzesuwanieWToku = false;
    int PrzesuwanieX = 0, PrzesuwanieY = 0; // the start pixel of a drag
    QPoint Przesuniecie;                    // how far the clean copy is shown moved

    bool TrybZaznaczenia = false, ZaznaczanieWToku = false;
    QRect Zaznaczenie; // the rubber rectangle of the selection zoom (corners as pressed and now)

    bool TrybPomiaru = false, PomiarWToku = false;
    int PomiarLiczba = 0;
    std::array<int, kPunktowPomiaru> PomiarPunktyX{}, PomiarPunktyY{};
    int PomiarX = kBrakGumki, PomiarY = kBrakGumki;

    bool TrybWielokata = false;
    std::vector<velmo::MicroPoint> PunktyWielokata;
    int GumkaX = kBrakGumki, GumkaY = kBrakGumki;

    int TworzenieProstokata = 0;
    int ProstokatX1 = 0, ProstokatY1 = 0, ProstokatX2 = 0, ProstokatY2 = 0;

    TPunktTrasy PoczatekTrasy, KoniecTrasy;
    std::vector<TPunktTrasy> PunktyPosrednieTrasy;
    std::vector<TPunktTrasy> Trasa;
    std::set<std::int32_t> WybraneKorytarze;

    // The areas are due at this zoom (the options' "Od skali:" read as a number).
    bool ObszaryWSkali() const;

private:
    void centrujNaSledzonym();
    double dlugoscPomiaru() const;
    QPoint piksel(const velmo::MicroPoint &p) const;

    std::unique_ptr<TOMapaWektorowa> m_mapa;
    TUslugi m_uslugi;
    QString m_tekstPomiaru = QStringLiteral("Odległość");
    QString m_tekstTrasy = QStringLiteral("Długość trasy");
};

} // namespace velmo::sledzenie
