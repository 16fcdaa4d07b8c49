#pragma once

#include "ecodriving/eco/RekWybPojazd.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// The eco-driving report's charts as data: the logic fills series of points, the windows' chart
// wrapper (ui/eco) shows them. A point's label is shown on the bottom axis of a bar chart and
// beside the slice of a pie; its colour is the bar's or the slice's.
struct TPunktSeriiEco
{
    double X = 0;
    double Y = 0;
    QString Etykieta;
    QColor Kolor;
    // The row a bar stands for (histograms), handed back by a click on the bar; none elsewhere.
    TRekWybPojazd *Wiersz = nullptr;
};
using TSeriaEco = std::vector<TPunktSeriiEco>;

// How a series is drawn. The section histograms use, in this order, bars, two dotted lines,
// red downward triangles and a solid line. `Powierzchnia` is a line filled down to the bottom axis
// (the fuel panel's step chart: its points are given as steps).
enum class TRodzajSeriiEco { Slupki, LiniaKropkowana, Znaczniki, Linia, Kolowy, Powierzchnia };

// One chart's content: its title, its series and the fixed range of the left axis.
struct TWykresEco
{
    QString Tytul;
    std::vector<TRodzajSeriiEco> Rodzaje;
    std::vector<TSeriaEco> Serie;
    bool StalyZakres = false;
    double OsOd = 0, OsDo = 0;
    // The bottom axis: from the points unless fixed (the fuel chart, the summary's score chart).
    bool StalaOsX = false;
    double OsXOd = 0, OsXDo = 0;
    QString FormatOsi; // "#%": the value followed by a percent sign
    // Bumped by every change, so that a view repaints only what changed.
    std::uint64_t Wersja = 0;

    void Wyczysc()
    {
        for (TSeriaEco &s : Serie)
            s.clear();
        ++Wersja;
    }
};

// One parameter section of the "Szczegóły" page: its histogram, the picture beside it, the pie of
// parameters 2, 3, 5, 7 and 8, the rows with a value (best first), the highlighted bar and the
// group figures. The section stays at the top `Gora` where it was first made; the window shows it
// with widgets of its own at the positions the section gives.
struct TSekcjaParametru
{
    static constexpr int kSzerokoscHistogramu = 821, kWysokoscHistogramu = 271;
    static constexpr int kSzerokoscObrazu = 450, kWysokoscObrazu = 260;
    static constexpr int kRozmiarKolowego = 200;

    std::int32_t IdParametru = 0;
    TWykresEco Histogram;
    QImage Obraz;               // 450 x 260, painted by the analysis page
    bool MaWykresKolowy = false; // parameters 2, 3, 5, 7 and 8
    TWykresEco WykresKolowy;    // filled by the parameter tables
    QImage Separator;           // 1800 x 3
    int Gora = 0;               // t: the section's top in the page
    int GoraSeparatora = 0;     // t + 270, or for parameter 1 the next free top - 10
    std::vector<TRekWybPojazd *> Pojazdy;
    std::int32_t Wyrozniony = -1;
    double Min = 0, Max = 0, Srednia = 0;

    static bool MaKolowy(int k) { return k == 2 || k == 3 || k == 5 || k == 7 || k == 8; }

    // Where the window puts the section's controls in the page (left, top, width, height).
    QRect PolozenieHistogramu() const
    {
        return {5, Gora, kSzerokoscHistogramu, kWysokoscHistogramu};
    }
    QRect PolozeniePrzyciskuPomocy() const { return {802, Gora + 10, 24, 24}; }
    QRect PolozenieObrazu() const { return {830, Gora + 20, kSzerokoscObrazu, kWysokoscObrazu}; }
    QRect PolozenieKolowego() const
    {
        return {1290, Gora + 30, kRozmiarKolowego, kRozmiarKolowego};
    }
    QRect PolozenieSeparatora() const { return {1, GoraSeparatora, 1800, 3}; }
};

// The route statistics block of the "Szczegóły" page, below the sections: three pies with an
// information image under each and two information boxes. Made once, at the page's lowest free
// top when first needed (the page then grows by 400), and kept.
struct TBlokTrasEco
{
    static constexpr int kSzerokoscWykresu = 300, kWysokoscWykresu = 200;
    static constexpr int kSzerokoscObrazu = 280, kWysokoscObrazu = 120;
    static constexpr int kSzerokoscInformacji = 300, kWysokoscInformacji = 150;

    bool Utworzony = false;
    int Gora = 0;
    std::array<TWykresEco, 3> Wykresy; // the number of routes, average length, average speed
    std::array<QImage, 3> Obrazy;      // the row's place among the rows, class by class
    std::array<QImage, 2> Informacje;  // the route totals; the road share and the profile weights

    QRect PolozenieWykresu(int i) const
    {
        return {5 + 400 * i, Gora, kSzerokoscWykresu, kWysokoscWykresu};
    }
    QRect PolozenieObrazu(int i) const
    {
        return {20 + 400 * i, Gora + 200, kSzerokoscObrazu, kWysokoscObrazu};
    }
    QRect PolozenieInformacji(int i) const
    {
        return {1150, Gora + 100 + kWysokoscInformacji * i, kSzerokoscInformacji,
                kWysokoscInformacji};
    }
};

// The fuel panel in the lower part of parameter 1's section: the picture of the figures and the
// refuellings (or the driver's vehicles) and the step chart of the consumption between
// refuellings. Made on first use at the top of the section's fuel area.
struct TPanelPaliwaEco
{
    static constexpr int kSzerokoscObrazu = 650, kWysokoscObrazu = 450;
    static constexpr int kSzerokoscWykresu = 700, kWysokoscWykresu = 450;

    bool Utworzony = false;
    int Gora = 0;
    QImage Obraz;
    bool MaWykres = false;       // the chart has been made
    bool WykresWidoczny = false; // hidden with the invoice fuel in vehicle mode
    TWykresEco Wykres;

    QRect PolozenieObrazu() const { return {5, Gora, kSzerokoscObrazu, kWysokoscObrazu}; }
    QRect PolozenieWykresu() const { return {700, Gora, kSzerokoscWykresu, kWysokoscWykresu}; }
};

// The recommendations picture, the page's last block: made on first use at the lowest free top.
struct TBlokZalecenEco
{
    static constexpr int kSzerokosc = 1200, kWysokosc = 300;

    bool Utworzony = false;
    int Gora = 0;
    QImage Obraz;
    QStringList Linie; // the lines last drawn, under "Zalecenia:"

    QRect Polozenie() const { return {100, Gora, kSzerokosc, kWysokosc}; }
};
