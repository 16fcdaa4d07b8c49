#pragma once
// The day charts of the working-time report from card files, without drawing: the activity
// legend, the points of a day's chart (two points per block of one activity, a change of the same
// activity as the one before extending that block), the caption box's four totals, the hover
// annotation's text and place, the nearest point to the mouse and the wheel's scroll step.
// The drawing (tacho/ui/WykresyCzP_DDD.h) draws what these give.
#include "core/TColor.h"
#include "tacho/RaportCzP_DDD_Opcje.h"

#include <QPointF>
#include <QRect>
#include <QString>

#include <array>
#include <utility>
#include <vector>

class TCardActivityDailyRecord;

namespace WykresyCzP_DDD {

// Activity codes 0 rest, 1 availability, 2 work, 3 driving, 4 undetermined, 5 short break.
inline constexpr int kLiczbaKodow = 6;
inline constexpr int kMinutDoby = 1440;

struct TPozycjaLegendy
{
    velmo::TColor Kolor = 0;
    int Wysokosc = 0;
    QString Nazwa;
};
using TLegenda = std::array<TPozycjaLegendy, kLiczbaKodow>;

// One entry per code: the background colour of its colour-options entry, its block height and
// its name. Built when the report window is created and again after its colour options close
// with OK.
TLegenda Legenda(const TKoloryCzP_DDD &kolory);
// A code's entry; a code outside 0..5 (not one a card writes) takes the undetermined entry.
const TPozycjaLegendy &Pozycja(const TLegenda &legenda, int kod);

// One activity change of a day: its start in minutes after 00:00, its length in minutes and its
// activity code.
struct TZmiana
{
    int Minuta = 0;
    int Trwanie = 0;
    int Kod = 0;
};
// The changes of a card day as read (start minute, duration from ComputeDurations, type).
std::vector<TZmiana> Zmiany(const TCardActivityDailyRecord &dzien);
// Changes given as (minute, code) in time order: each lasts until the next one, the last until
// 24:00.
std::vector<TZmiana> Zmiany(const std::vector<std::pair<int, int>> &minutyIKody);

// A point of a day chart: X in minutes after 00:00 (the chart shows it as a time of day), Y the
// block height of its code, the colour of its code.
struct TPunkt
{
    int Minuta = 0;
    int Wysokosc = 0;
    velmo::TColor Kolor = 0;
    // X in days from 00:00, the unit of the charts' date-time axis
    double X() const { return Minuta / double(kMinutDoby); }
    friend bool operator==(const TPunkt &, const TPunkt &) = default;
};

// The points of a day in change order: a change of another code than the one before adds
// (start, height) and (end, height) in its colour; a change of the same code moves the last point
// to its end. Block k is points 2k and 2k + 1.
std::vector<TPunkt> PunktyDnia(const std::vector<TZmiana> &zmiany, const TLegenda &legenda);
inline qsizetype LiczbaBlokow(const std::vector<TPunkt> &punkty)
{
    return qsizetype(punkty.size() / 2);
}

// The caption box of a day: for "Jazda", "Praca", "Odpoczynek" and "Dostępność" in this order,
// the name in black and the day's total in blue ("hh:mm").
QString TekstSum(int jazda, int praca, int odpoczynek, int dostepnosc);

// The hover annotation of point `punkt`: the name of the first legend entry whose colour is the
// colour of the block's first point (so rest and short break both read "Odpoczynek"; empty when
// none has it), ": " and the block's length "hh:mm". Empty for a point outside the list.
QString TekstAdnotacji(const std::vector<TPunkt> &punkty, qsizetype punkt, const TLegenda &legenda);
// The first point of the block of point `punkt` (the index rounded down to an even one).
inline qsizetype PoczatekBloku(qsizetype punkt)
{
    return punkt - punkt % 2;
}
// The annotation box of a block whose first and second points lie at screen X `xPoczatku` and
// `xKonca`, for a text `szerokoscTekstu` pixels wide: 15 pixels wider than the text, centred over
// the block, at top 150, 24 high.
QRect ProstokatAdnotacji(int xPoczatku, int xKonca, int szerokoscTekstu);

// The point whose screen position is nearest to `mysz` (straight-line distance rounded to whole
// pixels, the first on a tie); -1 without points.
qsizetype NajblizszyPunkt(const std::vector<QPointF> &ekranowe, QPointF mysz);

// The scroll box's vertical position after a wheel turn of `delta`: moved by delta / 15 (whole
// division), up for a positive delta.
int PozycjaPoKolku(int pozycja, int delta);

} // namespace WykresyCzP_DDD
