#pragma once

#include "core/DateTime.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

class TOMapaWektorowa;
class TOObsl_Obszary;

// The embeddable map panel's behaviour: a map engine over its own bitmap, the clean copy of the
// last map picture, zooming (buttons, zoom bar, wheel, selection, show all), dragging, drawing a
// new area, the map-source buttons and the area display switches, all tied to a 300-ms tick.
// The widgets (the buttons moved onto the host, the zoom bar, the host's paint box) are the
// window's; it forwards the mouse and the tick here and paints what `Bitmapa` (or during a drag
// the shifted clean copy, during a selection the rectangle) holds.
class TMapaWektorowa_MapaLogika
{
public:
    // What the window does for the logic.
    struct Okno
    {
        std::function<QSize()> rozmiarPola;        // the host's paint box
        std::function<void()> odswiezPole;         // repaint the paint box
        std::function<void(int poziom)> ustawPasek; // move the zoom bar (without a user change)
        std::function<void(bool)> wlaczZoom;        // enable both zoom buttons and the zoom bar
        std::function<void()> ulozPrzyciski;        // lay the buttons out again
        std::function<void()> odswiezPrzyciski;     // repaint them (the address button's state)
        std::function<void()> zwolnijZaznaczenie;   // release "Pokaż zaznaczenie"
    };

    static constexpr int kMinPoziom = 1;
    static constexpr int kMaxPoziom = 14;
    static constexpr int kDodatekWysokosci = 108; // the bitmap is taller than the paint box

    TMapaWektorowa_MapaLogika();
    ~TMapaWektorowa_MapaLogika(); // gives the remembered map source back

    Okno okno;
    // Called after every drawing: the host draws its objects into `Bitmapa`.
    std::function<void()> PoRysowaniu;
    // The corners of the host's objects (longitude, latitude of two opposite corners) and their
    // number.
    std::function<int(double &dl1, double &szer1, double &dl2, double &szer2)> Granice;

    // FormCreate: the start centre, the area display switches, the areas drawer with the chosen
    // fixed places.
    void Utworz();
    // Osadz: the bitmap of the paint box's size, level 11, the engine over it.
    void Osadz();

    void Rysuj(bool pobierz);
    void PokazCalosc();

    // The zoom controls.
    void SkalaMinus();
    void SkalaPlus();
    void ZmianaPaska(); // the zoom bar moved; a user change when the zoom buttons are enabled
    void ObslugaKolka(QChar litera, int x, int y);
    // The timer (every 300 ms while the host is visible). `pozycjaPaska` is the zoom bar's.
    void Tick(int pozycjaPaska);

    // The mouse over the paint box.
    void MapaMouseDown(Qt::MouseButton przycisk, int x, int y);
    void MapaMouseMove(int x, int y);
    void MapaMouseUp(Qt::MouseButton przycisk, int x, int y);
    // "Pokaż zaznaczenie" pressed or released (SBSelClick).
    void UstawZaznaczanie(bool wcisniety);
    bool Zaznaczanie() const { return m_sel; }
    // "Twórz obszar": the area drawing starts at the point where the menu was opened.
    void TworzObszar();
    // The rectangle of the area drawing: centred on the start corner, as far on each side as the
    // current corner is from it.
    QRect ProstokatZaznaczenia() const;

    // The map-source buttons: 2 the map server through the fleet server, 3 the web map standard
    // (0) or satellite (1).
    void ZrodloMapy(int zrodlo, int satelita);
    void ZapamietajZrodloMapy();
    void PrzywrocZrodloMapy();
    // The address button is enabled only for map sources 1 and 2.
    static bool AdresDostepny();
    // "Szukaj adresu": the found point becomes the searched point and the centre.
    void SzukajAdresu();

    // The area display switches and their file "opcjeekroknamapy.bic".
    bool PokazObszary = false;
    bool PokazStale = false;
    bool PokazStrefy = false;
    void CzytajOpcje();
    bool ZapiszOpcje() const;
    // After the area display dialog: the file, the zone switch, the editor's change time, the
    // fixed places and the areas reloaded, the map drawn 2 ticks later.
    void PoZmianieOpcjiObszarow();

    // What the window paints.
    QImage Bitmapa;
    QImage CzystaMapa;
    bool Wleczenie() const { return m_wleczenie; }
    QPoint PrzesuniecieWleczenia() const { return m_wlecz - m_wleczStart; }
    // The rectangle shown while a selection or an area is drawn (empty when none).
    QRect RamkaNaPolu() const;

    // State the host and tests read and set.
    double SrodekSzer = 52.244022;
    double SrodekDl = 21.046768;
    int Poziom = 11;
    double SzukanySzer = 0;
    double SzukanyDl = 0;
    int OczekujaceKafelki = 0;
    int OdliczaniePaska = 0;
    int OdliczanieRozmiaru = 0;
    bool BezMalowania = false;
    bool TrybObszaru = false;
    bool ZoomWlaczony = true;
    int LiczbaRysowan = 0; // drawings that fetched (tests count them)

    TOMapaWektorowa &Mapa() { return *m_mapa; }
    TOObsl_Obszary &Obszary() { return *m_obszary; }

private:
    void noweObszary();
    void przesunPasek();

    std::unique_ptr<TOMapaWektorowa> m_mapa;
    std::unique_ptr<TOObsl_Obszary> m_obszary;
    bool m_rysowanie = false;
    bool m_wleczenie = false;
    QPoint m_wleczStart, m_wlecz;
    bool m_sel = false, m_selAktywne = false;
    QPoint m_selStart, m_selKoniec;
    QPoint m_obszarStart, m_obszarKoniec;
    QPoint m_ostatniDown;
    bool m_zapamietane = false;
    int m_zrodlo = 0;
    int m_satelita = 0;
};
