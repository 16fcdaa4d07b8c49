/*
 * Holds the arithmetic of the zoomable time chart, free of any window code. TZoomHistory is the
 * one part with state; the functions work from their arguments alone. KrokPodzialki chooses a tick
 * distance that fits the width, and the same step then serves Podzialka for the tick positions and
 * EtykietaCzasu for the form of their labels. XRosnace supplies the order check on which the
 * binary searches of PunktyDoRysowania depend.
 */
#include "shell/ChartPanel.h"

#include "core/DateTime.h"

#include <algorithm>
#include <array>
#include <cmath>

// The vector's size is the capacity: ten default steps exist from the start, and m_liczba tells
// how many of them are in use.
TZoomHistory::TZoomHistory()
    : m_kroki(static_cast<size_t>(kPojemnoscPoczatkowa))
{}

void TZoomHistory::Dodaj(std::int32_t poziom, double min, double max)
{
    // The eleventh step finds m_liczba and the capacity both at 10; the vector grows to 20 and the
    // step lands at index 10.
    if (m_liczba == Pojemnosc())
        Rozszerz();
    m_kroki[static_cast<size_t>(m_liczba)] = TKrokZoomu{min, max, poziom};
    ++m_liczba;
}

TKrokZoomu TZoomHistory::Zdejmij()
{
    if (m_liczba <= 0)
        return {};
    // The slot keeps its old content and the next Dodaj overwrites it, hence the return by value.
    --m_liczba;
    return m_kroki[static_cast<size_t>(m_liczba)];
}

void TZoomHistory::Rozszerz()
{
    // Resizing may move the storage, so a reference obtained from Krok must not be kept across a
    // Dodaj.
    m_kroki.resize(m_kroki.size() + static_cast<size_t>(kPrzyrost));
}

namespace ChartPanel {

// h is half the window's width. For 0 .. 100 at level 2 around 5, h is 12.5 and the window -7.5 ..
// 17.5 is shifted to 0 .. 25. Levels of 0 and below give the full range whatever the centre. In
// both corrections the far end must move first, as the shift is computed from the near end before
// that is overwritten.
TOkno OknoPoziomu(std::int32_t poziom, double srodek, double min, double max)
{
    // ldexp keeps an unlimited chart's high levels from overflowing a power of two
    const double h = std::ldexp(max - min, -(std::max(poziom, 0) + 1));
    TOkno o{srodek - h, srodek + h};
    if (o.Od < min) {
        o.Do += min - o.Od;
        o.Od = min;
    }
    if (o.Do > max) {
        o.Od -= o.Do - max;
        o.Do = max;
    }
    return o;
}

std::int32_t PoziomPowiekszenia(std::int32_t poziom, bool bezLimitu, std::int32_t maksPoziom)
{
    // Level -1, left by a mouse zoom, restarts at 1 like level 0. At the cap the level stays put:
    // 5 with a maximum of 5 gives 5.
    std::int32_t nowy = poziom > 0 ? poziom + 1 : 1;
    if (!bezLimitu && nowy > maksPoziom)
        nowy = maksPoziom;
    return nowy;
}

std::int32_t PoziomPomniejszenia(std::int32_t poziom)
{
    return poziom > 0 ? poziom - 1 : -1;
}

std::int32_t OgraniczPozycje(std::int32_t indeks, bool jestSeria, std::int32_t liczbaPunktow)
{
    if (!jestSeria || indeks < 0)
        return 0;
    // Index 12 of 10 points gives 9. A series without points gives 0, since the last index would
    // be -1.
    if (indeks > liczbaPunktow - 1)
        return std::max(liczbaPunktow - 1, 0);
    return indeks;
}

// --- the time axis ---------------------------------------------------------------------------

namespace {

constexpr double kSekunda = 1.0 / 86400.0;
constexpr double kMinuta = 1.0 / 1440.0;
constexpr double kGodzina = 1.0 / 24.0;

// The steps of the clock and the calendar, shortest first.
constexpr std::array<double, 23> kKrokiCzasu
        = {kSekunda,     2 * kSekunda, 5 * kSekunda, 10 * kSekunda, 15 * kSekunda, 30 * kSekunda,
           kMinuta,      2 * kMinuta,  5 * kMinuta,  10 * kMinuta,  15 * kMinuta,  20 * kMinuta,
           30 * kMinuta, kGodzina,     2 * kGodzina, 3 * kGodzina,  6 * kGodzina,  12 * kGodzina,
           1.0,          2.0,          7.0,          14.0,          28.0};

// The tolerance is relative because fractions of a day are not exact in binary: five minutes
// computed as 5 * kMinuta and as 1.0 / 288 may differ in the last bits.
bool prawieRowne(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b));
}

} // namespace

double KrokPodzialki(double przyrost, double zakres, double szerokoscPx, double odstepPx)
{
    // The negated comparison also catches NaN, which a plain "<= 0" would let through. One hour
    // stands in for an unusable increment.
    if (!(przyrost > 0) || !std::isfinite(przyrost))
        przyrost = kGodzina;
    if (!(zakres > 0) || !(szerokoscPx > 0) || !std::isfinite(zakres))
        return przyrost;
    // the smallest step whose labels keep their distance
    const double potrzebny = zakres * odstepPx / szerokoscPx;
    const auto pasuje = [&](double krok) {
        return krok >= potrzebny;
    };
    // an increment of the clock (below a day) climbs the clock's steps; a day or more, and any
    // other number (an axis of point numbers), its 1-2-5 multiples
    const auto *czas = std::find_if(kKrokiCzasu.begin(), kKrokiCzasu.end(),
                                    [&](double k) { return k < 1 && prawieRowne(k, przyrost); });
    double krok = przyrost;
    if (czas != kKrokiCzasu.end()) {
        for (const double *k = czas; k != kKrokiCzasu.end(); ++k) {
            krok = *k;
            if (pasuje(krok))
                return krok;
        }
    } else if (pasuje(krok)) {
        return krok;
    }
    // beyond the calendar's steps (or for an increment that is no time step): 1-2-5 multiples
    const double baza = krok;
    for (double dekada = 1;; dekada *= 10) {
        for (const double m : {1.0, 2.0, 5.0}) {
            const double k = baza * m * dekada;
            if (k > krok && pasuje(k))
                return k;
            if (!std::isfinite(k))
                return krok;
        }
    }
}

std::vector<double> Podzialka(double min, double max, double krok, int maksLiczba)
{
    std::vector<double> wynik;
    // A range of zero width is allowed and may hold one tick; a reversed range, NaN or an infinite
    // end gives no ticks.
    if (!(krok > 0) || !(max >= min) || !std::isfinite(min) || !std::isfinite(max))
        return wynik;
    // a tick that lies within a millisecond-sized sliver of an end still counts
    const double tol = krok * 1e-9;
    // Ticks are numbered and multiplied out one by one, so rounding errors do not add up as they
    // would by repeatedly adding the step. For 0.3 .. 1.0 with step 0.25 the first number is 2,
    // which gives 0.5, 0.75 and 1.0.
    const double pierwszy = std::ceil((min - tol) / krok);
    for (double k = pierwszy; static_cast<int>(wynik.size()) < maksLiczba; k += 1) {
        const double t = k * krok;
        if (t > max + tol)
            break;
        wynik.push_back(t);
    }
    return wynik;
}

QString EtykietaCzasu(double wartosc, double krok)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(wartosc);
    const auto dwie = [](int v) {
        return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
    };
    // This test comes before the midnight test, otherwise daily ticks, which fall on midnight,
    // would lose their year. With a six-hour step the midnight of 5 March reads "05.03" and the
    // next tick "06:00"; steps below a minute add the seconds.
    if (krok >= 1.0 - 1e-9)
        return QStringLiteral("%1-%2-%3")
                .arg(p.year, 4, 10, QLatin1Char('0'))
                .arg(dwie(p.month), dwie(p.day));
    if (p.hour == 0 && p.minute == 0 && p.second == 0)
        return dwie(p.day) + u'.' + dwie(p.month);
    if (krok < kMinuta - 1e-12)
        return dwie(p.hour) + u':' + dwie(p.minute) + u':' + dwie(p.second);
    return dwie(p.hour) + u':' + dwie(p.minute);
}

// --- points worth drawing ------------------------------------------------------------------

bool XRosnace(const QList<QPointF> &punkty)
{
    for (qsizetype i = 1; i < punkty.size(); ++i) {
        if (punkty[i].x() < punkty[i - 1].x())
            return false;
    }
    return true;
}

QList<QPointF> PunktyDoRysowania(const QList<QPointF> &punkty, bool rosnace, double min, double max,
                                 int kolumny)
{
    kolumny = std::max(kolumny, 1);
    const qsizetype n = punkty.size();
    if (!rosnace || n <= 4 * static_cast<qsizetype>(kolumny) || !(max > min))
        return punkty;
    const auto mniejszyX = [](const QPointF &p, double x) {
        return p.x() < x;
    };
    // The first point at or after min, and below it the first point after max. Both searches need
    // rising x values, which is why an unordered series was returned whole above.
    const auto poczatek = std::lower_bound(punkty.begin(), punkty.end(), min, mniejszyX);
    const auto koniec = std::upper_bound(punkty.begin(), punkty.end(), max,
                                         [](double x, const QPointF &p) { return x < p.x(); });
    // one point beyond either end, so that the line reaches the edges of the plot
    const qsizetype od = std::max<qsizetype>(poczatek - punkty.begin() - 1, 0);
    // do_ is exclusive, so adding 1 takes in the first point beyond max; the limits 0 and n apply
    // when the series ends inside the range.
    const qsizetype do_ = std::min<qsizetype>(koniec - punkty.begin() + 1, n);
    if (do_ - od <= 4 * static_cast<qsizetype>(kolumny))
        return punkty.mid(od, do_ - od);

    QList<QPointF> wynik;
    wynik.reserve(4 * kolumny + 2);
    // Columns per axis unit: 50 columns over 0 .. 100 give 0.5, so x = 7 falls into column 3.
    const double naKolumne = kolumny / (max - min);
    const auto kolumna = [&](qsizetype i) {
        // the points outside the range form columns of their own
        return std::floor((punkty[i].x() - min) * naKolumne);
    };
    qsizetype i = od;
    // Rising x values keep the points of one column next to each other, so a single pass from i to
    // j gathers the whole column.
    while (i < do_) {
        const double k = kolumna(i);
        qsizetype j = i;
        qsizetype najnizszy = i, najwyzszy = i;
        while (j < do_ && kolumna(j) == k) {
            if (punkty[j].y() < punkty[najnizszy].y())
                najnizszy = j;
            if (punkty[j].y() > punkty[najwyzszy].y())
                najwyzszy = j;
            ++j;
        }
        const qsizetype ostatni = j - 1;
        std::array<qsizetype, 4> wybrane = {i, najnizszy, najwyzszy, ostatni};
        // Sorting the indices restores the series' order and puts repeats side by side, where the
        // loop below drops them. A column of points 20 .. 29 with its highest at 20 and its lowest
        // at 27 gives 20, 20, 27, 29 and thus three points; a flat column gives its first and
        // last.
        std::sort(wybrane.begin(), wybrane.end());
        qsizetype poprzedni = -1;
        for (const qsizetype w : wybrane) {
            if (w != poprzedni)
                wynik.append(punkty[w]);
            poprzedni = w;
        }
        i = j;
    }
    return wynik;
}

} // namespace ChartPanel
