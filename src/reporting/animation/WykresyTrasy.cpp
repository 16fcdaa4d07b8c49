/*
 * Turns the loaded positions of a route into what the charts plot: point lists, point colours,
 * axis ranges, tick counts and the point nearest a click. Opisy() is a fixed table indexed by data
 * id; the page order lists its ids, and one of its rows gives ZakresOsiLewej() the margins. Beyond
 * the constant tables nothing is kept between calls. Punkty() and PunktyLinii() give one point per
 * position in the source's order, so a point's index is also its position's index.
 */
#include "reporting/animation/WykresyTrasy.h"

#include "reporting/animation/RAWDataSource.h"

#include <algorithm>
#include <cmath>

namespace WykresyTrasy {

const std::array<TChartInfo, kLiczbaOpisow> &Opisy()
{
    static const std::array<TChartInfo, kLiczbaOpisow> opisy = [] {
        std::array<TChartInfo, kLiczbaOpisow> o{};
        const auto ustaw = [&o](int id, const char *kolumna, const char16_t *tytul,
                                std::uint32_t kolor, double dolny, double gorny, bool linia) {
            o[std::size_t(id)] = TChartInfo{QString::fromLatin1(kolumna), QString::fromUtf16(tytul),
                                            kolor, true, dolny, gorny, false, linia};
        };
        // The time column has an entry but no chart, so Wlaczony stays false here, while ustaw()
        // sets it for each id it fills.
        o[0] = TChartInfo{QStringLiteral("CID_DATA"), QStringLiteral("Data"), 0, false, 0, 0,
                          false, false};
        ustaw(4, "CID_GPS_COUNT", u"Liczba satelit", RGB(128, 0, 0), 0, 0.1, true);
        ustaw(5, "CID_SPEED", u"Prędkość", RGB(0, 0, 255), 0, 0.1, true);
        ustaw(6, "CID_V_MAIN", u"Napięcie", RGB(141, 35, 234), 0, 0.1, true);
        // the level's changes are litres of a tank tens of litres full: the axis starts below the
        // lowest level, not at 0, so that they show
        ustaw(8, "CID_FUEL", u"Paliwo", RGB(0, 216, 0), 0.1, 0.1, false);
        ustaw(9, "CID_TEMP_1", u"Temperatura 1", RGB(0, 128, 0), 0.1, 0.1, true);
        ustaw(10, "CID_TEMP_2", u"Temperatura 2", RGB(128, 0, 0), 0.1, 0.1, true);
        ustaw(11, "CID_RPM", u"Obroty", RGB(255, 0, 0), 0, 0.1, true);
        ustaw(14, "CID_ADBLUE", u"AdBlue", RGB(0, 0, 255), 0, 0.1, false);
        ustaw(15, "CID_TEMP_3", u"Temperatura 3", RGB(0, 255, 255), 0.1, 0.1, true);
        ustaw(16, "CID_TEMP_4", u"Temperatura 4", RGB(255, 0, 0), 0.1, 0.1, true);
        ustaw(17, "CID_TEMP_ENGINE", u"Temp. silnika", RGB(0, 0, 255), 0.1, 0.1, true);
        ustaw(18, "CID_TEMP_5", u"Temperatura 5", RGB(255, 255, 0), 0.1, 0.1, true);
        ustaw(19, "CID_TEMP_6", u"Temperatura 6", RGB(128, 0, 128), 0.1, 0.1, true);
        ustaw(21, "CID_AXLE_WEIGHT_1", u"Oś 1", RGB(0, 0, 255), 0, 0.1, true);
        ustaw(22, "CID_AXLE_WEIGHT_2", u"Oś 2", RGB(255, 0, 0), 0, 0.1, true);
        ustaw(23, "CID_AXLE_WEIGHT_3", u"Oś 3", RGB(0, 128, 0), 0, 0.1, true);
        ustaw(24, "CID_AXLE_WEIGHT_4", u"Oś 4", RGB(255, 255, 0), 0, 0.1, true);
        ustaw(25, "CID_AXLE_WEIGHT_5", u"Oś 5", RGB(128, 0, 128), 0, 0.1, true);
        ustaw(26, "CID_AccelHighPass_X", u"Akcel X", RGB(0, 0, 255), 0, 0.1, true);
        ustaw(27, "CID_AccelHighPass_Y", u"Akcel Y", RGB(255, 0, 0), 0, 0.1, true);
        ustaw(28, "CID_AccelHighPass_Z", u"Akcel Z", RGB(0, 128, 0), 0, 0.1, true);
        ustaw(29, "CID_AccelHighPass_XYZ", u"Akcel XYZ", RGB(255, 255, 0), 0, 0.1, true);
        return o;
    }();
    return opisy;
}

const std::vector<TStrona> &KolejnoscStron()
{
    static const std::vector<TStrona> strony = {
            {{}, {8}},
            {{}, {5}},
            {{}, {11}},
            {{}, {4}},
            {QStringLiteral("Temperatura"), {9, 10, 15, 16, 17, 18, 19}},
            {{}, {6}},
            {{}, {14}},
            {QStringLiteral("Nacisk na osie"), {21, 22, 23, 24, 25}},
            {QStringLiteral("Akcelerometr"), {26, 27, 28, 29}},
    };
    return strony;
}

std::uint32_t KolorPunktu(int id, bool zaplon, int predkosc)
{
    // The id indexes the table unchecked, so it must lie in 0 .. kLiczbaOpisow - 1.
    const std::uint32_t wlasny = Opisy()[std::size_t(id)].Kolor;
    if (id != kIdPaliwa)
        return wlasny;
    // The ignition is tested before the speed, so a position with the ignition off is dark green
    // even when its speed is not 0.
    if (!zaplon)
        return RGB(0, 64, 0);
    return predkosc == 0 ? RGB(0, 128, 0) : wlasny;
}

QList<QPointF> Punkty(const TRAWDataSource &zrodlo, int id)
{
    QList<QPointF> p;
    const int n = zrodlo.Liczba();
    p.reserve(n);
    for (int i = 0; i < n; ++i)
        p.append(QPointF(zrodlo.Pozycja(i).Czas(), zrodlo.Wartosc(i, id).toDouble()));
    return p;
}

TZakres ZakresOsiLewej(double lo, double hi, const TChartInfo &d)
{
    TZakres z;
    // With both margins 0.1, values -12 .. -2 give -13.2 .. -1.8; without fabs the margins would
    // cut into the range instead.
    z.Min = d.Dolny > 0 ? lo - std::fabs(lo) * d.Dolny : 0;
    z.Max = hi + std::fabs(hi) * d.Gorny;
    // Equal ends would leave an axis of no height: all values 0 with no lower margin give 0 .. 0,
    // widened to -2 .. 2.
    if (z.Min == z.Max) {
        z.Max += 2;
        z.Min -= 2;
    }
    return z;
}

int LiczbaPodzialek(double wysokosc, double wysokoscEtykiety)
{
    // The negated comparisons also catch NaN, which would otherwise reach the cast to int.
    if (!(wysokosc > 0) || !(wysokoscEtykiety > 0))
        return 2;
    // Ticks are one more than the gaps between them: 100 pixels with labels 15 high hold floor(100
    // / 30) = 3 gaps, so 4 ticks.
    const int odstepy = static_cast<int>(std::floor(wysokosc / (2 * wysokoscEtykiety)));
    return std::clamp(odstepy + 1, 2, 6);
}

int NajblizszyPunkt(const std::vector<double> &x, double kliknieto)
{
    int best = -1;
    double odl = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double d = std::fabs(x[i] - kliknieto);
        // The strict comparison keeps the earlier point on a tie, and the points need not be
        // sorted.
        if (best < 0 || d < odl) {
            best = int(i);
            odl = d;
        }
    }
    return best;
}

std::uint32_t KolorLinii(int k)
{
    static constexpr std::uint32_t kolory[kLiczbaLinii] = {RGB(255, 0, 0), RGB(0, 128, 0),
                                                           RGB(0, 0, 255), RGB(0, 0, 0)};
    return k >= 0 && k < kLiczbaLinii ? kolory[k] : 0;
}

QStringList NazwyWejsc(const TOCacheDanychB::OpisyWejsc &opisy)
{
    QStringList l;
    for (int i = 0; i < 12; ++i) {
        const auto &o = opisy[std::size_t(i)];
        // An input without either name still takes its place, because the item's index is the
        // input's bit number in PunktyLinii().
        l << (o.Nazwa.isEmpty() ? o.Nazwa2 : o.Nazwa);
    }
    return l;
}

QList<QPointF> PunktyLinii(const TRAWDataSource &zrodlo, int wejscie, int linia)
{
    QList<QPointF> p;
    const int n = zrodlo.Liczba();
    p.reserve(n);
    const double poziom = 2.0 * linia + 2;
    for (int i = 0; i < n; ++i) {
        const TRekZdarzenieStare &z = zrodlo.Pozycja(i);
        // The range check keeps the shift defined, and an input outside 0 .. 31 counts as off; the
        // unsigned cast keeps the sign out of the shift.
        const bool wl = wejscie >= 0 && wejscie < 32 && ((std::uint32_t(z.Wejscia()) >> wejscie) & 1u);
        p.append(QPointF(z.Czas(), wl ? poziom : 0));
    }
    return p;
}

} // namespace WykresyTrasy
