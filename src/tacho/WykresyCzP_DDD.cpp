/*
 * Turns a day's activity changes into chart points, texts and positions, all as plain functions
 * that keep no state. Both Zmiany overloads bring their input to one list of changes, which
 * PunktyDnia merges into pairs of points with heights and colours from the legend. TekstAdnotacji
 * later reads such a pair back, so it needs the legend the points were built with.
 */
#include "tacho/WykresyCzP_DDD.h"

#include "tacho/ddd_types.h"

#include <cmath>

namespace WykresyCzP_DDD {

TLegenda Legenda(const TKoloryCzP_DDD &kolory)
{
    using K = TKoloryCzP_DDD;
    struct Opis
    {
        int wpis;
        int wysokosc;
        const char16_t *nazwa;
    };
    // The row number is the activity code, so rows can't be reordered. Rows 0 and 5 share a colour
    // entry, height and name.
    static constexpr Opis opisy[kLiczbaKodow] = {
            {K::Odpoczynek, 20, u"Odpoczynek"}, {K::Dostepnosc, 30, u"Dyspozycyjność"},
            {K::Praca, 30, u"Praca"},           {K::Jazda, 40, u"Jazda"},
            {K::Nieznane, 20, u"Nieznana"},     {K::Odpoczynek, 20, u"Odpoczynek"},
    };
    TLegenda l;
    for (int kod = 0; kod < kLiczbaKodow; ++kod) {
        l[kod].Kolor = kolory.Para(opisy[kod].wpis).Tlo;
        l[kod].Wysokosc = opisy[kod].wysokosc;
        l[kod].Nazwa = QString::fromUtf16(opisy[kod].nazwa);
    }
    return l;
}

const TPozycjaLegendy &Pozycja(const TLegenda &legenda, int kod)
{
    // The range is tested before indexing because std::array's [] doesn't check it. The result
    // refers into `legenda` and lives no longer than it.
    return legenda[kod >= 0 && kod < kLiczbaKodow ? kod : 4];
}

std::vector<TZmiana> Zmiany(const TCardActivityDailyRecord &dzien)
{
    std::vector<TZmiana> z;
    z.reserve(std::size_t(dzien.ActivityCount()));
    for (int i = 0; i < dzien.ActivityCount(); ++i) {
        const TActivityInfo &a = dzien.Activity(i);
        z.push_back({a.StartMinute, a.Duration, a.ActivityType});
    }
    return z;
}

std::vector<TZmiana> Zmiany(const std::vector<std::pair<int, int>> &minutyIKody)
{
    std::vector<TZmiana> z;
    z.reserve(minutyIKody.size());
    for (std::size_t i = 0; i < minutyIKody.size(); ++i) {
        // For (0,0), (480,3), (600,2) the lengths are 480, 120 and 1440 - 600 = 840.
        const int koniec = i + 1 < minutyIKody.size() ? minutyIKody[i + 1].first : kMinutDoby;
        z.push_back({minutyIKody[i].first, koniec - minutyIKody[i].first, minutyIKody[i].second});
    }
    return z;
}

std::vector<TPunkt> PunktyDnia(const std::vector<TZmiana> &zmiany, const TLegenda &legenda)
{
    std::vector<TPunkt> p;
    p.reserve(zmiany.size() * 2);
    bool jestPoprzedni = false;
    int poprzedni = 0;
    for (const TZmiana &z : zmiany) {
        const TPozycjaLegendy &l = Pozycja(legenda, z.Kod);
        const int koniec = z.Minuta + z.Trwanie;
        // Codes are compared, not colours, so rest followed by short break stays two blocks.
        // Changes (0,60,code 0), (60,30,code 0), (90,10,code 3) give points at minutes 0, 90, 90,
        // 100. The flag is needed because 0 is itself a valid code.
        if (jestPoprzedni && z.Kod == poprzedni) {
            p.back().Minuta = koniec;
        } else {
            p.push_back({z.Minuta, l.Wysokosc, l.Kolor});
            p.push_back({koniec, l.Wysokosc, l.Kolor});
        }
        poprzedni = z.Kod;
        jestPoprzedni = true;
    }
    return p;
}

QString TekstSum(int jazda, int praca, int odpoczynek, int dostepnosc)
{
    const std::pair<const char16_t *, int> sumy[] = {{u"Jazda", jazda},
                                                     {u"Praca", praca},
                                                     {u"Odpoczynek", odpoczynek},
                                                     {u"Dostępność", dostepnosc}};
    QString t;
    for (const auto &[nazwa, minuty] : sumy)
        t += QStringLiteral("<font color=black>") + QString::fromUtf16(nazwa)
             + QStringLiteral(":</font><font color=blue> ") + ddd::MinutesToText(minuty)
             + QStringLiteral("</font> ");
    return t;
}

QString TekstAdnotacji(const std::vector<TPunkt> &punkty, qsizetype punkt, const TLegenda &legenda)
{
    const qsizetype b = PoczatekBloku(punkt);
    // The index itself is tested for being negative, since PoczatekBloku(-1) gives 0.
    if (punkt < 0 || b + 1 >= qsizetype(punkty.size()))
        return {};
    QString nazwa;
    // A point carries no code, so the name is found back by colour and the lowest matching code
    // wins.
    for (const TPozycjaLegendy &l : legenda)
        if (l.Kolor == punkty[std::size_t(b)].Kolor) {
            nazwa = l.Nazwa;
            break;
        }
    const int minuty = punkty[std::size_t(b) + 1].Minuta - punkty[std::size_t(b)].Minuta;
    return nazwa + QStringLiteral(": ") + ddd::MinutesToText(minuty);
}

QRect ProstokatAdnotacji(int xPoczatku, int xKonca, int szerokoscTekstu)
{
    const int szer = szerokoscTekstu + 15;
    // For X 100 to 200 and a text of 45 the box is 60 wide and starts at 120; over a block
    // narrower than the box it sticks out on both sides.
    return QRect(xPoczatku + (xKonca - xPoczatku - szer) / 2, 150, szer, 24);
}

qsizetype NajblizszyPunkt(const std::vector<QPointF> &ekranowe, QPointF mysz)
{
    qsizetype najblizszy = -1;
    long long najmniej = 0;
    for (std::size_t i = 0; i < ekranowe.size(); ++i) {
        const QPointF d = ekranowe[i] - mysz;
        const long long odl = std::llround(std::hypot(d.x(), d.y()));
        // The strict comparison keeps the earlier point on a tie; the negative index lets the
        // first point in at any distance.
        if (najblizszy < 0 || odl < najmniej) {
            najblizszy = qsizetype(i);
            najmniej = odl;
        }
    }
    return najblizszy;
}

int PozycjaPoKolku(int pozycja, int delta)
{
    // A delta of 120 moves 8 up, -120 moves 8 down and 14 nothing. The result isn't limited to a
    // range here.
    return pozycja - delta / 15;
}

} // namespace WykresyCzP_DDD
