#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

#include <functional>
#include <memory>

class TOMapaWektorowa;
class TOObsl_Obszary;

// The map view of the drawing windows: the program's map picture of a centre and level, drawn
// into `Obraz` of the paint area's size. A tiled server draws its tiles as they arrive (the
// 500-ms tick waits for them: two ticks more while none has come); without one the picture is
// fetched under the hourglass and a failed fetch keeps the last picture. The level limits are the
// window's. The areas of the program are drawn through the areas layer when asked.
class TWidokMapyRysunku
{
public:
    TWidokMapyRysunku(int minPoziom, int maxPoziom);
    ~TWidokMapyRysunku();

    const int MinPoziom, MaxPoziom;
    double SrodekSzer = 52.244022, SrodekDlug = 21.046768;
    int Zoom = 15;
    bool WszystkieObszary = false;
    int OdliczanieRysowania = 0;
    int OczekiwanieKafelkow = 0;
    QImage Obraz;
    // The level the picture fetch settled on is kept as the view's level (the fetch caps it);
    // off, the fetch works on a copy and the level stays as set.
    bool PoziomZPobrania = false;
    // The result code of the last picture fetch (0: drawn).
    int WynikPobrania = 0;

    std::function<void(bool)> klepsydra;

    // The program's start centre (its level too unless `zachowajPoziom`).
    void CentrumStartowe(bool zachowajPoziom);
    // Draws the map for the paint area's size; false when the picture could not be fetched (the
    // last one stays).
    bool Rysuj(QSize rozmiar);
    // The 500-ms tick: true when the view should be drawn now (the countdown ran out or tiles
    // arrived).
    bool Tick();
    // Panning: the centre moves by the pixel offset from `z` to `na`.
    void Przesun(QPoint z, QPoint na);
    // The map type: 2 the vector map server, 3 the satellite view (toggled when already on),
    // applied and saved with the program's advanced options; drawn two ticks later.
    void UstawTypMapy(int typ);
    static int TypMapy();
    static bool Satelita();

    TOMapaWektorowa &Mapa() { return *m_mapa; }
    const TOMapaWektorowa &Mapa() const { return *m_mapa; }

private:
    std::unique_ptr<TOMapaWektorowa> m_mapa;
    std::unique_ptr<TOObsl_Obszary> m_obszary;
};
