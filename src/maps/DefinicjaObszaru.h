#pragma once

#include "core/RoboczeGeometria.h"
#include "maps/WidokMapyRysunku.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TOMapaWektorowa;
class TOObsl_Obszary;

// The behaviour of "Ustalanie obszaru na mapie": an area's rectangle or polygon drawn on the
// program's own map picture, or an existing shape looked at (preview). The window holds the
// buttons and the paint box, forwards the mouse, the two timers and the menu items here and
// paints `ObrazMapy` (during a pan or an edge scroll the white box with `ObrazEkranu` moved by
// `Przesuniecie()`), with the rubber shapes of `Gumki()` on top. Coordinates are degrees; the
// polygon's vertices are millionths of a degree, longitude first, as the area table keeps them.
class TDefinicjaObszaruLogika
{
    // The shared map view this window drives (levels 1..14): its centre, level, countdowns and
    // picture are the members of the same names below. Declared first, as they refer into it.
    std::unique_ptr<TWidokMapyRysunku> m_widok;

public:
    struct Okno
    {
        std::function<QSize()> rozmiarPola; // the paint box
        std::function<void()> odswiezPole;  // repaint it
        std::function<void()> odswiezPrzyciski; // the tool buttons follow the tool states
        std::function<void(QPoint)> pokazMenu;  // the polygon tool's popup at a pixel
        std::function<void(bool)> klepsydra;    // the wait cursor on or off
    };

    static constexpr int kMinPoziom = 1, kMaxPoziom = 14;
    static constexpr int kBrakGumki = -1000;

    TDefinicjaObszaruLogika();
    ~TDefinicjaObszaruLogika();

    Okno okno;

    // Creation: the start centre and level, the area layer with the chosen fixed places, the
    // stored window size (`DefObszMCRozm.cfg`: none when missing, unreadable or larger than the
    // screen given).
    void Utworz();
    std::optional<QSize> WczytajRozmiar(QSize ekran) const;
    bool ZapiszRozmiar(QSize rozmiar) const;

    // What the caller gives before the showing and reads after it.
    void UstawWielokat(const std::vector<velmo::MicroPoint> &wierzcholki);
    void UstawSrodek(double szer, double dl);
    bool Podglad = false;
    bool Zatwierdzono = false;
    bool JestProstokat = false;
    double Szer1 = 0, Dlug1 = 0, Szer2 = 0, Dlug2 = 0;
    bool JestWielokat = false;
    std::vector<velmo::MicroPoint> Wierzcholki;

    // The showing: the first drawing at the first tick, the tools released.
    void Pokaz();
    // The paint box changed its size (not the first time after a showing): drawn 4 ticks later.
    void ZmianaRozmiaru();
    // The 500-ms timer and the 100-ms edge-scroll timer (`mysz` the pointer in the paint box).
    void Tick();
    void TickPrzewijania(QPoint mysz);

    // Drawing: the map picture (tiles as they arrive), the found point, the areas, the shapes.
    void Rysuj();

    // The mouse over the paint box.
    void MouseDown(Qt::MouseButton przycisk, int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(Qt::MouseButton przycisk, int x, int y);

    // The tools: "Pokaż zaznaczenie" (a toggle of its own) and the two creation tools, of which
    // at most one is down.
    bool Zaznaczenie = false, NarzedzieProstokata = false, NarzedzieWielokata = false;
    void UstawZaznaczenie(bool wcisniete);
    void UstawNarzedzieProstokata(bool wcisniete);
    void UstawNarzedzieWielokata(bool wcisniete);
    void SkalaMinus();
    void SkalaPlus();

    // The polygon tool's menu.
    void ZakonczWielokat();
    void CofnijWierzcholek();
    bool ZapamietajEtap() const; // WielokatPam.cfg
    void PrzywrocEtap();

    // The display switches, the address search and the map source.
    bool PokazObszary = false, PokazStale = false, PokazStrefy = false;
    void ZmianaObszarow();
    void ZmianaStrefy(bool strefy);
    void KlasyObszarow();
    void SzukajAdresu();
    void ZrodloMapy(int zrodlo, int satelita);

    // What the window paints: the picture, and while panning or scrolling the bare picture moved.
    QImage &ObrazMapy = m_widok->Obraz;
    QImage ObrazEkranu;
    bool Przesuwanie = false;
    QPoint Przesuniecie() const;
    // The rubber shapes over the picture: the zoom selection, the rectangle being dragged, the
    // open polygon with its rubber line.
    struct TGumki
    {
        QRect zaznaczenie, prostokat;
        std::vector<QPoint> lamana;
        bool zamknieta = false;
        std::optional<QPoint> gumka; // the line from the last vertex to it
    };
    TGumki Gumki() const;

    // State tests read.
    int &Zoom = m_widok->Zoom;
    double &SrodekSzer = m_widok->SrodekSzer, &SrodekDlug = m_widok->SrodekDlug;
    double PunktSzer = 0, PunktDlug = 0;
    int &OdliczanieRysowania = m_widok->OdliczanieRysowania;
    int &OczekiwanieKafelkow = m_widok->OczekiwanieKafelkow;
    int StanProstokata = 0;
    int LiczbaRysowan = 0;
    int LicznikPrzewijania = 0;
    QPoint Kursor() const { return m_kursor; }
    TOMapaWektorowa &Mapa() { return m_widok->Mapa(); }

private:
    void krokPrzewijania(int dx, int dy);
    QPoint piksel(const velmo::MicroPoint &p) const;

    std::unique_ptr<TOObsl_Obszary> m_obszary;
    bool m_utworzone = false; // the map is there once the window was created
    bool m_pierwszaZmianaRozmiaru = false;
    QPoint m_poczatek, m_mysz, m_kursor;
    QPoint m_przesuniecie; // of an edge scroll since its last drawing
    bool m_przewijanie = false; // the move is an edge scroll, not a drag
    bool m_zaznaczanie = false;
    QPoint m_zazn1, m_zazn2;
    QPoint m_prost1, m_prost2;
    QPoint m_gumka{kBrakGumki, kBrakGumki};
};
