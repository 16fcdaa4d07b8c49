#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The headless half of the time chart with zoom levels (shell/ui/ChartPanel.h): the history of
// zoom steps, the window a zoom level shows, the rules of the two zoom buttons, the ticks and
// labels of the time axis and the points of a long series that are worth drawing. The chart and
// its panel call these; the tests drive them directly.

// One zoom step: the bottom axis range before the step and the level it had.
struct TKrokZoomu
{
    double Min = 0; // a date-time value (or whatever the bottom axis counts)
    double Max = 0;
    std::int32_t Poziom = 0;
    friend bool operator==(const TKrokZoomu &, const TKrokZoomu &) = default;
};

// A stack of zoom steps that grows by ten and never shrinks.
class TZoomHistory
{
public:
    static constexpr std::int32_t kPojemnoscPoczatkowa = 10;
    static constexpr std::int32_t kPrzyrost = 10;

    TZoomHistory();

    void Wyczysc() { m_liczba = 0; }
    void Dodaj(std::int32_t poziom, double min, double max);
    // The last step, removed. On an empty history (callers check first) the history stays empty
    // and the answer is a step of level 0 over nothing.
    TKrokZoomu Zdejmij();
    void Rozszerz();

    std::int32_t Liczba() const { return m_liczba; }
    std::int32_t Pojemnosc() const { return static_cast<std::int32_t>(m_kroki.size()); }
    // Steps 0 .. Liczba() - 1, the last one on top.
    const TKrokZoomu &Krok(std::int32_t i) const { return m_kroki[static_cast<size_t>(i)]; }

private:
    std::vector<TKrokZoomu> m_kroki;
    std::int32_t m_liczba = 0;
};

namespace ChartPanel {

// The bottom axis window of zoom level `poziom` (> 0) centred on `srodek` inside the full range
// min .. max: (max - min) / 2^poziom wide, moved right or left so that it stays inside.
struct TOkno
{
    double Od = 0;
    double Do = 0;
};
TOkno OknoPoziomu(std::int32_t poziom, double srodek, double min, double max);

// The zoom-in button: the next level (1 from level 0 or from a mouse zoom, -1), capped at the
// highest level unless the chart zooms without limit.
std::int32_t PoziomPowiekszenia(std::int32_t poziom, bool bezLimitu, std::int32_t maksPoziom);
// The zoom-out button: the level below, or nothing to do (-1) at level 0 and after a mouse zoom.
std::int32_t PoziomPomniejszenia(std::int32_t poziom);

// The position on which the buttons centre: 0 without a series, else inside 0 .. points - 1.
std::int32_t OgraniczPozycje(std::int32_t indeks, bool jestSeria, std::int32_t liczbaPunktow);

// --- the time axis ---------------------------------------------------------------------------

// The distance between two labelled ticks: the axis's own increment, raised until neighbouring
// labels lie at least `odstepPx` pixels apart. An increment of the clock (a second to 12 hours)
// climbs the clock's steps (1, 2, 5, 10, 15, 20, 30 minutes, 1, 2, 3, 6, 12 hours, 1, 2, 7, 14,
// 28 days, then 1-2-5 multiples); any other increment (a day, a point number) its 1-2-5
// multiples. In the axis's units: days of the date-time values.
double KrokPodzialki(double przyrost, double zakres, double szerokoscPx, double odstepPx);
// The ticks of min .. max: the multiples of the step (counted from 0, so hours fall on whole
// hours) that lie inside the range, at most `maksLiczba` of them.
std::vector<double> Podzialka(double min, double max, double krok, int maksLiczba = 500);
// The label of a date-time tick: "hh:mm" within a day, "dd.mm" at a midnight, "yyyy-mm-dd" when
// the ticks are a day or more apart.
QString EtykietaCzasu(double wartosc, double krok);

// --- points worth drawing ------------------------------------------------------------------

// What a long series hands the chart to draw over min .. max in `kolumny` pixel columns. A series
// whose x values do not rise is drawn whole. So is a series of at most 4 points per column: its
// points stay the series' own, index for index. Otherwise the points inside the range and one on
// either side, reduced in each pixel column to its first, lowest, highest and last point, in their
// order: the line drawn through them covers exactly the pixels the whole series would.
QList<QPointF> PunktyDoRysowania(const QList<QPointF> &punkty, bool rosnace, double min, double max,
                                 int kolumny);
// True when the x values never fall.
bool XRosnace(const QList<QPointF> &punkty);

} // namespace ChartPanel
