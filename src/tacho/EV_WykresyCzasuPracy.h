#pragma once
// The day charts of the page "Graficznie" of the working-time report from device events, without
// drawing: the settings of "rcp.cfx" (the four activity colours and the chart height), one record
// per drawn calendar day with one point per minute (1440 a day, each with its height, its
// "hh:mm" label and its colour), the fill of the days from the interval list, the runs of one kind
// the drawing draws, and the rules of the page's buttons and shared scroll bar as plain functions
// over a chart's axis range (in minutes of the day) and plotting rectangle.
//
// The page (tacho/ui/EV_WykresyCzasuPracy.h) draws what these give; the report window reads the
// settings when it is created and calls the page's RysujWykresy after each run.
#include "core/DateTime.h"
#include "core/TColor.h"
#include "tacho/EV_CzasPracyRekordy.h"

#include <QByteArray>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

namespace EV_WykresyCzasuPracy {

inline constexpr int kMinutDoby = 1440;
inline constexpr int kOstatniaMinuta = kMinutDoby - 1;

// The settings file in the program folder, lines name = "value".
QString PlikUstawien(); // "rcp.cfx"

// The colours are kept as r + 256 g + 65536 b (velmo::TColor), the height in pixels.
struct TUstawieniaWykresow
{
    velmo::TColor clJazda = velmo::kolorRGB(254, 0, 0);
    velmo::TColor clPraca = velmo::kolorRGB(128, 0, 0);
    velmo::TColor clDostepnosc = velmo::kolorRGB(0, 128, 255);
    velmo::TColor clOdpoczynek = velmo::kolorRGB(0, 255, 1);
    std::int32_t HChartKT = 100;

    friend bool operator==(const TUstawieniaWykresow &, const TUstawieniaWykresow &) = default;
};

// A height the file may hold: outside this range (a damaged or hand-edited file) the default is
// taken, so that no chart gets a height of zero, a negative one or one of thousands of pixels.
inline constexpr std::int32_t kNajmniejszaWysokosc = 10;
inline constexpr std::int32_t kNajwiekszaWysokosc = 1000;

// Reads "rcp.cfx": every value that is missing or not a whole number keeps its default. A missing
// file gives the defaults and true; a file that is there but cannot be read gives the defaults,
// false and a line in the error log.
bool WczytajKolory(TUstawieniaWykresow &ustawienia, QString *blad = nullptr);
// Writes the five values into "rcp.cfx", keeping any other line of the file. False (the old file
// stays, a line in the error log) when it could not be written, or when the file is there but
// could not be read, so that what it holds is not lost.
bool ZapiszKolory(const TUstawieniaWykresow &ustawienia, QString *blad = nullptr);

// The height buttons: sbG adds 10 pixels; sbD takes 10 away only from 50 pixels up, so 40 is the
// lowest height reachable from the default.
std::int32_t WysokoscWyzej(std::int32_t wysokosc);
std::int32_t WysokoscNizej(std::int32_t wysokosc);

// The point of a minute by the interval kind: height 150 in the activity's colour, private
// driving in the rest colour; a gap grey at height 0; any other kind black at height 0.
struct TStylPunktu
{
    std::int32_t Wysokosc = 0;
    velmo::TColor Kolor = velmo::kKolorCzarny;
    friend bool operator==(const TStylPunktu &, const TStylPunktu &) = default;
};
inline constexpr std::int32_t kWysokoscAktywnosci = 150;
inline constexpr velmo::TColor kKolorPrzerwy = velmo::kolorRGB(128, 128, 128);
TStylPunktu StylPunktu(std::int32_t rodzaj, const TUstawieniaWykresow &ustawienia);

// One point of a day chart: the minute after 00:00 (its place on the bottom axis and its label),
// the kind of the interval it belongs to, its height and colour.
struct TPunktMinuty
{
    std::int16_t Minuta = 0;
    std::int16_t Wysokosc = 0;
    std::int32_t Rodzaj = 0;
    velmo::TColor Kolor = velmo::kKolorCzarny;

    // "hh:mm" of the minute (Robocze::MinutyNaGGMM), as 06:30.
    QByteArray Etykieta() const;
    friend bool operator==(const TPunktMinuty &, const TPunktMinuty &) = default;
};

// One drawn day: its day number (whole days of the date-time value), its points in minute order
// and the last minute filled so far (-1 before the first).
struct TRekWykresDnia
{
    std::int32_t Dzien = 0;
    std::vector<TPunktMinuty> Punkty;
    std::int32_t OstatniaMinuta = -1;

    TDateTime Data() const { return TDateTime(Dzien); }
};
// In creation order, which is day order; the last one is the current day chart.
using TListaWykresowDnia = std::vector<TRekWykresDnia>;

// The day's title: the short day name ("Pn".."Nd"), a blank and the date "yyyy-mm-dd".
QString TytulDnia(std::int32_t dzien);

// Whole minutes since midnight of a date-time value.
int MinutaOd(TDateTime czas);

// Appends a day chart for day `dzien` below the existing ones and returns it.
TRekWykresDnia &UtworzWykresDnia(TListaWykresowDnia &wykresy, std::int32_t dzien);

// One point of kind `rodzaj` for every minute from `od` to `do_` (both included); minutes outside
// the day are left out, and nothing is added when `od` is after `do_`. The chart's last filled
// minute is the caller's to set.
void WypelnijMinuty(TRekWykresDnia &wykres, int od, int do_, std::int32_t rodzaj,
                    const TUstawieniaWykresow &ustawienia);

// Fills the day charts with an interval of kind `rodzaj` from `poczatek` up to `koniec` (the
// minute of `koniec` itself is not filled). Without a current chart, one is made for the day of
// `poczatek` with the minutes before it as a gap. A day the interval reaches past the current
// chart gets a chart of its own, the current one being filled to 23:59 first. The intervals are
// expected one after the other, each starting where the one before ended (as RysujWykresy gives
// them); a chart's last filled minute never goes back and no day before the current chart is
// drawn again, so a chart never holds a minute twice.
void DodajOdcinekDoWykresu(TListaWykresowDnia &wykresy, std::int32_t rodzaj, TDateTime koniec,
                           TDateTime poczatek, const TUstawieniaWykresow &ustawienia);

// The day charts of an interval list: every interval but the last, in list order, up to the start
// of the next one (the last interval is not drawn: it has no next start); then the current chart's
// remaining minutes as a gap. One interval or none draws nothing.
TListaWykresowDnia RysujWykresy(const TListaOdcinkow &odcinki,
                                const TUstawieniaWykresow &ustawienia);

// A run of points of one kind: minutes `Od` to `Do` (both included) of one height and colour.
// Drawing a day as its runs (one area each) shows the same picture as its minute points.
struct TPrzebieg
{
    int Od = 0;
    int Do = 0;
    std::int32_t Rodzaj = 0;
    std::int32_t Wysokosc = 0;
    velmo::TColor Kolor = velmo::kKolorCzarny;
    friend bool operator==(const TPrzebieg &, const TPrzebieg &) = default;
};
// The runs of a day in minute order; a new run starts where the kind changes or the minutes do
// not follow each other.
std::vector<TPrzebieg> Przebiegi(const TRekWykresDnia &wykres);

// --- the page's charts, their buttons and the shared scroll bar -------------------------------

// The first visible chart: the first whose top edge (relative to the scroll box's visible top)
// is not above it (top >= 0). When every chart's top is above (the box scrolled into a chart
// higher than its view), the last chart, which is then the one shown; -1 without charts.
int PierwszyWidoczny(const std::vector<int> &gory);

// The bottom axis range of a chart, in minutes of the day.
struct TZakres
{
    double Min = 0;
    double Max = kMinutDoby;
    double Szerokosc() const { return Max - Min; }
    friend bool operator==(const TZakres &, const TZakres &) = default;
};

// The shared scroll bar: range 0 .. 1440, a position and a page size.
struct TSuwak
{
    int Min = 0;
    int Max = kMinutDoby;
    int Pozycja = 0;
    int Strona = 0;
    friend bool operator==(const TSuwak &, const TSuwak &) = default;
};
// After the charts are rebuilt: position 0, and the page size of the first visible chart's range
// when there is one (0 otherwise).
TSuwak SuwakPoRysowaniu(const TZakres *pierwszyWidoczny);
// SynchronizujSuwak: the position the first visible chart's minimum, rounded and kept inside the
// bar's range; the page size its width, rounded, at least 0.
TSuwak SynchronizujSuwak(const TSuwak &suwak, const TZakres &pierwszyWidoczny);

// Zoom in (sbR) and out (sbL): with c = (right - left) div 10 in whole pixels of the first
// visible chart's plotting rectangle, every chart shows the range under the pixels
// (left + c .. right - c), or (left - c .. right + c) going out. Going out never shows more than
// the day: the range is held inside 0 .. 1440 (shifted back in where it would leave it). A
// rectangle less than 10 pixels wide changes nothing.
TZakres ZakresPoZoomie(const TZakres &zakres, const QRectF &obszarWykresu, bool powieksz);

// Scrolling: every chart shows the first visible chart's width from the bar's position.
TZakres ZakresPrzewiniecia(int pozycja, const TZakres &pierwszyWidoczny);

// --- the page's layout -------------------------------------------------------------------------

// The controls of the page in the page's coordinates, for a window whose client area is
// `klient` (the page lies in a page control that fills the client below a 30-pixel strip): the
// scroll box of the charts 5 pixels narrower and 81 pixels lower than the page control; the four
// colour samples 86 pixels above the client's bottom; the scroll bar 19 pixels above the samples
// and as wide as the scroll box; the samples' labels 6 pixels below the samples' top; the four
// buttons sbL, sbR, sbG, sbD 4 pixels above the labels, to the right of the samples.
struct TUkladStrony
{
    QRect Przewijanie;
    QRect Suwak;
    QRect Probki[4];    // Jazda, Praca, Dyspozycyjność, Odpoczynek
    QRect Etykiety[4];  // the same order
    QRect Przyciski[4]; // sbL, sbR, sbG, sbD
};
inline constexpr int kPasekNadStrona = 30;
inline constexpr QSize kRozmiarProbki{130, 25};
inline constexpr QSize kRozmiarPrzycisku{23, 21};
inline constexpr int kWysokoscSuwaka = 17;
// The room a chart leaves at the scroll box's right.
inline constexpr int kMarginesWykresu = 30;
TUkladStrony UkladStrony(QSize klient);

// The chart of day number `indeks` (0 = first) in the scroll box's content: left 0, top =
// height x index, the scroll box's width less 30.
QRect ProstokatWykresu(int indeks, int wysokosc, int szerokoscPrzewijania);

} // namespace EV_WykresyCzasuPracy
