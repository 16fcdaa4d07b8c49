#pragma once

#include "core/RoboczeGeometria.h"
#include "core/ZdarzenieStare.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TOMapaWektorowa;
class TOObsl_Obszary;

// What the small map reads of the detailed report it is docked beside: the report's rows (the
// time of each, and the position of its first entry that has one) and the report's positions in
// time order. The report owns both; the map only reads them.
struct TZrodloMapkiSzczeg
{
    std::function<int()> liczbaWierszy;
    std::function<double(int wiersz)> czasWiersza;
    std::function<std::optional<velmo::GeoPoint>(int wiersz)> pozycjaWiersza;
    std::function<int()> liczbaPozycji;
    std::function<const TRekZdarzenieStare &(int i)> pozycja;
};

// The small map of the detailed report: the stretch of route 25 rows either side of the selected
// row drawn in blue over the vector map, and the vehicle marker at that row's position. The
// window owns one and calls Timer1Timer every 500 ms while it is visible; the map engine and the
// area module are its own.
class TRPSzczegMapkaMC
{
public:
    static constexpr int kPolOkna = 25;          // rows either side of the selected one
    static constexpr int kMarginesZnacznika = 10; // px: inside this margin only the marker moves
    static constexpr int kZasiegPoza = 500;       // px outside the bitmap still drawn
    static constexpr std::int64_t kPrzerwaLinii = 5000; // m between two positions breaks the line
    static constexpr int kPoziomMin = 1, kPoziomMax = 14, kPoziomStart = 9;

    TRPSzczegMapkaMC();
    ~TRPSzczegMapkaMC();

    // What the window lends: the repaint of the map box, and whether the window is shown.
    struct Okno
    {
        std::function<void()> odswiez;
        std::function<void()> stanPrzyciskow; // the zoom buttons follow `Zajety`
    };
    Okno okno;
    // The pause of a busy map server before the one retry (100 x 10 ms of handled events); tests
    // replace it.
    std::function<void()> czekajNaSerwer;

    TZrodloMapkiSzczeg Zrodlo;
    // Set by the owner: the selected row (an index into its row list) and the centring countdown.
    int BiezacyWiersz = -1;
    int OdliczanieCentrowania = 0;
    int OdliczanieRysowania = 0;
    int StanKafelkow = 0; // 0 none awaited, 1 check now, 2 or more wait a tick
    bool Zajety = false;
    bool PokazObszary = false; // "Obszary"
    double SrodekDl = 0, SrodekSzer = 0;
    int Poziom = kPoziomStart;
    std::int64_t Przekatna = 0; // m between the bitmap's top-left and bottom-right corners
    QImage Bitmapa;             // the size of the map box
    velmo::GeoPoint Znacznik;   // 0, 0: none
    QString OstatniBlad;

    TOMapaWektorowa &Mapa() { return *m_mapa; }
    TOObsl_Obszary &ModulObszarow() { return *m_obszary; }

    // Timer1Timer, only while the window is visible.
    void Timer1Timer();
    // The map box was resized; the bitmap follows at the next redraw.
    void UstawRozmiar(const QSize &pole);
    void PokazOkno(); // FormShow: redraw and centre soon
    void ZoomMinus();
    void ZoomPlus();
    // Centring on the current row: the marker to its position; the view moves only when the
    // marker's pixel falls outside the bitmap's 10-pixel margin.
    void CentrujNaWierszu();
    // Map, areas, the route around the current row; false when the map could not be fetched.
    bool RysujMape();
    // The marker's pixel when it lies inside the bitmap's margin.
    std::optional<QPoint> PikselZnacznika() const;
    // The positions of rows current - 25 .. current + 25 (by their times), as [first, end).
    std::pair<int, int> ZakresTrasy() const;

private:
    void rysujTrase(QImage &cel);
    bool wMarginesie(const QPoint &p) const;

    std::unique_ptr<TOMapaWektorowa> m_mapa;
    std::unique_ptr<TOObsl_Obszary> m_obszary;
    QSize m_pole{400, 300};
};
