#pragma once

#include "reporting/mainmap/MXGlowneMapa.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QPainter;
class TOBXML_Korytarze;
class TOMapaWektorowa;
class TOObsl_Obszary;

namespace MXGlowneMapa {
// A track arrow of 20 x 20 pixels from its top-left corner: style 1 plain, 2 over the rpm limit,
// 3 over the speed limit; the direction in degrees, 0 up, 90 right.
void RysujStrzalke(QPainter &p, QPoint lewyGorny, int styl, int kierunek);
} // namespace MXGlowneMapa

// What a pass drew, in order: the tests read it, the picture holds the same.
struct TOperacjaRysowania
{
    enum Rodzaj { Linia, Okrag, KierunekLuki, Strzalka, SymbolPostoju, SymbolTankowania, Tekst };
    Rodzaj rodzaj = Linia;
    QPoint a, b;         // a line from a to b; a circle, picture or text at a
    TColor kolor = 0;
    int wartosc = 0;     // the arrow's style or the direction picture's index
    QString tekst;
};

// The place of the main vehicle (or of a parallel one) at a time, interpolated between positions.
struct TPozycjaWCzasie
{
    bool znaleziono = false;
    double szerokosc = 0, dlugosc = 0;
    int predkosc = 0;
    int kierunek = 361;  // degrees, 0 up, 90 right; 361 none
    int wiersz = -1;     // the grid row of position A
    int indeksSzukania = 0;
};

// The composition of the main map window's picture over the map image: the parallel routes, the
// track in speed colours or with direction arrows, the stop and refuelling symbols with their
// times and the planned-route points; the place at a time, the hit test and the centring rule.
class TOMXGlowneMapaRysowanie
{
public:
    explicit TOMXGlowneMapaRysowanie(TOMXGlowneMapaDane &dane);

    // longitude, latitude -> pixel of the map bitmap; the window sets it from its map engine
    std::function<QPoint(double dl, double szer)> naPiksel;
    std::function<double(int x)> xNaDlugosc;
    std::function<double(int y)> yNaSzerokosc;

    // replay state (the replay comes with its own window part; the drawing reads it)
    bool AnimacjaTrwa = false;
    TDateTime CzasAnimacji = 0;
    TDateTime NajwczesniejszyCzas = 0, NajpozniejszyCzas = 0;
    bool Drukowanie = false;
    // the corridors ("Korytarze", only the chosen ones when the list is not empty) and the toll
    // roads ("Drogi płatne"), each blended in as one layer
    const TOBXML_Korytarze *Korytarze = nullptr;
    std::vector<std::int32_t> WybraneKorytarze;
    const TOBXML_Korytarze *DrogiPlatne = nullptr;
    // the planned route and the searched point
    std::vector<std::pair<double, double>> LiniaTrasy, PunktyPosrednie; // (longitude, latitude)
    std::pair<double, double> PoczatekTrasy{0, 0}, KoniecTrasy{0, 0};
    std::pair<double, double> PunktSzukany{0, 0};

    // The track and its overlays on the picture (RysujTrase).
    void RysujTrase(QImage &obraz);
    // The whole pass: the map image (new or the bare copy), the areas in scale and the track. A
    // map error ends the pass: code 5 (engine busy) silently, others with "Map error:" and the
    // code. A call while a pass runs returns at once; false when nothing was drawn.
    bool RysujMape(TOMapaWektorowa &mapa, bool nowaMapa, TOObsl_Obszary *obszary, int skala);
    QImage &GolaMapa() { return m_golaMapa; }
    int OczekujaceKafelki = 0;
    // new map images asked for so far (tests count the fetches)
    int PobraniaMapy = 0;
    int Przejscia = 0; // passes drawn
    double SrodekSzer = 52.0, SrodekDl = 19.0;
    int Poziom = 11;

    // A map fetch error: "Map error:" and the code, nothing for 5 (engine busy).
    void BladMapy(int kod);
    // The colour of a track point in speed-colour mode (highlight votes when asked).
    TColor KolorPunktu(const TRekPunktTrasy &p) const;
    // Whether a time passes the replay surroundings test.
    bool WOtoczeniu(TDateTime czas) const;
    // The index of the direction picture for a direction, -1 for 361.
    static int IndeksKierunku(int kierunek);
    // The nearest track point under 20 px (horizontal plus vertical), -1 when none.
    int PunktPrzyPikselu(int x, int y, int szerokosc, int wysokosc) const;
    TPozycjaWCzasie PozycjaWCzasie(int indeksSzukania, TDateTime czas) const;
    TPozycjaWCzasie PozycjaPojazduWCzasie(std::size_t pojazd, int indeksSzukania, TDateTime czas) const;
    // Whether centring on a pixel needs a new view (it lies within 10 px of the left, right or
    // top edge, or within 118 px of the bottom).
    static bool WymagaWycentrowania(QPoint p, int szerokosc, int wysokosc);
    // The areas are drawn from this zoom on ("Obszary widoczne od skali:", 0 = always).
    bool CzyObszaryWSkali(int skala) const;

    // One step of the half-second timer while the mouse rests over the map: with areas shown, in
    // scale and without their names, the counter (reset by every mouse move) climbs, and at 2 it
    // jumps to 100 and the area label at the pixel is looked up: its name, or nothing.
    std::optional<QString> NazwaObszaruPodMysza(int &licznik, QPoint piksel,
                                                const TOObsl_Obszary *obszary, int skala) const;
    // The label's box: centred on the pixel, its top 20 pixels above it.
    static QRect ProstokatEtykiety(QPoint piksel, const QSize &rozmiarTekstu);
    // The address of the pixel from the local address store (its full line).
    QString AdresPodMysza(QPoint piksel) const;
    // The address strip on the chart pages' tab strip: the band from x = 275 to the width and
    // from y = 1 to 20, the line written at x = 295, y = 4.
    static void RysujPasekAdresu(QPainter &p, int szerokosc, const QString &adres);

    const std::vector<TOperacjaRysowania> &Operacje() const { return m_operacje; }
    // whether a pass keeps what it drew (the window and the benchmarks need not)
    bool RejestrujOperacje = true;
    // the message shown for a map error (tests read it)
    QString OstatniBlad;

private:
    void nalozKorytarze(QImage &obraz, const TOBXML_Korytarze &tabela, bool drogiPlatne);
    void rysujStrzalke(class QPainter &p, QPoint lewyGorny, int styl, int kierunek);
    void rysujKierunek(class QPainter &p, QPoint punkt, int kierunek);
    int kierunekDoNastepnego(std::size_t i) const;
    QPoint piksel(std::int32_t zdarzenie) const;

    TOMXGlowneMapaDane &m_dane;
    std::vector<TOperacjaRysowania> m_operacje;
    QImage m_golaMapa;
    bool m_rysowanie = false;
};
