/*
 * Scores rows, orders them and produces the text lines of the row lists. OcenWiersze stores points
 * and a total in each row and returns the classified ones sorted; WypelnijRanking then numbers the
 * rows by those totals, and LinieWierszy prints the numbers. They work on the same row objects, so
 * they must run in that order, or the lines show stale places. The comparison functions are strict
 * orders, as std::stable_sort requires: two equal rows compare false both ways.
 */
#include "ecodriving/eco/OcenaEco.h"

#include "ecodriving/eco/PunktacjaEco.h"

#include "core/Cp1250.h"
#include "core/RoboczeLiczby.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace OcenaEco {

namespace {

// Half to even in long double, as the points rule asks for extended precision.
std::int32_t zaokraglijEco(long double x)
{
    // Follows the current rounding mode, by default ties to even: 2.5 becomes 2 and 3.5 becomes 4.
    return std::int32_t(std::nearbyintl(x));
}

bool nazwaPrzed(const QString &a, const QString &b)
{
    const QByteArray ba = velmo::toCp1250(a), bb = velmo::toCp1250(b);
    const int n = std::min(ba.size(), bb.size());
    const int c = n > 0 ? std::memcmp(ba.constData(), bb.constData(), std::size_t(n)) : 0;
    // When one name is the beginning of the other, the shorter goes first: "Bus 1" before "Bus
    // 12". Digits compare as bytes, so "Bus 12" still precedes "Bus 2".
    return c != 0 ? c < 0 : ba.size() < bb.size();
}

} // namespace

bool MniejszaLepsza(int k)
{
    switch (k) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
        return true;
    default:
        return false;
    }
}

std::int32_t OcenaParametru(const TTrojka &t, double x)
{
    // Uses just the two limits of the triple; its weight matters when OcenWiersze computes the
    // total.
    return velmo::eco::PunktyParametru(x, t.P, t.K);
}

QString TekstPunktow(std::int32_t punkty)
{
    if (punkty < 0)
        return QStringLiteral("-");
    const QString s = QString::number(punkty);
    return punkty < 10 ? QLatin1Char(' ') + s : s;
}

QString TekstOceny(double ocena)
{
    return QString::fromLatin1(Robocze::LiczbaTekstPrecyzja(0, ocena));
}

QColor KolorSkali(bool mniejszaLepsza, double wartosc, double min, double max)
{
    // Written as a negation so that a reversed range or a NaN limit also ends here, before the
    // division.
    if (!(max > min))
        return QColor(0, 255, 0);
    // For 75 in 50..150 this is 25 * 255 / 100 = 63.75, so 64: colour (64, 191, 0) when smaller is
    // better, (191, 64, 0) otherwise. The clamp gives values outside the range the end colours.
    const std::int32_t d = std::clamp(
            zaokraglijEco((static_cast<long double>(wartosc) - min) * 255 / (max - min)), 0, 255);
    return mniejszaLepsza ? QColor(d, 255 - d, 0) : QColor(255 - d, d, 0);
}

QString NazwaZLinii(const QString &linia)
{
    const qsizetype i = linia.indexOf(QLatin1Char(';'));
    return i < 0 ? linia : linia.left(i);
}

bool PorownajDaneNazwa(const TRekWybPojazd &a, const TRekWybPojazd &b)
{
    if (a.ProcentDanych != b.ProcentDanych)
        return a.ProcentDanych > b.ProcentDanych;
    return nazwaPrzed(a.Nazwa, b.Nazwa);
}

bool PorownajOcene(const TRekWybPojazd &a, const TRekWybPojazd &b, bool kierowcy)
{
    if (a.Ocena != b.Ocena)
        return a.Ocena > b.Ocena;
    if (kierowcy)
        return a.KluczKierowcy < b.KluczKierowcy;
    return PorownajDaneNazwa(a, b);
}

bool PorownajParametr(const TRekWybPojazd &a, const TRekWybPojazd &b, int k, bool kierowcy)
{
    const double va = a.Parametr(k).Wartosc, vb = b.Parametr(k).Wartosc;
    const bool l = MniejszaLepsza(k);
    // With k = 1 a value of 90 precedes 110; with k = 3 it follows it. A kBrak value is compared
    // like any other number.
    if (va < vb)
        return l;
    if (va > vb)
        return !l;
    if (kierowcy)
        return a.KluczKierowcy < b.KluczKierowcy;
    return nazwaPrzed(a.Nazwa, b.Nazwa);
}

std::vector<TRekWybPojazd *> OcenWiersze(const ListaWierszyEco &wiersze, const TUstawieniaOceny &u)
{
    std::vector<TRekWybPojazd *> lista;
    for (const auto &w : wiersze) {
        TRekWybPojazd &r = *w;
        // The triples are fetched for each row, as they depend on its road share and class, so
        // rows of one list may be scored against different limits.
        const TTrojki t = u.Trojki ? u.Trojki(r.UdzialDrogowy, r.TP1 == 12) : TTrojki{};
        std::array<double, TRekWybPojazd::kParametry> wartosci{};
        for (int k = 1; k <= TRekWybPojazd::kParametry; ++k) {
            TParametrEco &p = r.Parametr(k);
            // Cleared before the value is copied below, so the total is computed from the cleared
            // state. This changes the row itself, not a copy.
            if (!u.WybraneParametry[std::size_t(k - 1)])
                p.Wyczysc();
            wartosci[std::size_t(k - 1)] = p.Wartosc;
        }
        std::array<int, TRekWybPojazd::kParametry> punkty{};
        r.Ocena = velmo::eco::OcenaWazona(wartosci, t, u.Minimum, &punkty);
        for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
            r.Parametr(k).Punkty = punkty[std::size_t(k - 1)];
        // An unclassified row is left off the list, but the hooks below still run for it, with its
        // points and total already set.
        if (r.Ocena > -1)
            lista.push_back(&r);
        if (u.ZapiszPamiecOceny)
            u.ZapiszPamiecOceny(r);
        if (u.WczytajPoprzedniaOcene)
            u.WczytajPoprzedniaOcene(r);
        if (u.Krok)
            u.Krok();
    }
    std::stable_sort(lista.begin(), lista.end(), [&u](const TRekWybPojazd *a, const TRekWybPojazd *b) {
        return PorownajOcene(*a, *b, u.Kierowcy);
    });
    return lista;
}

std::vector<TRekWybPojazd *> WypelnijRanking(const ListaWierszyEco &wiersze, bool kierowcy)
{
    std::vector<TRekWybPojazd *> lista;
    for (const auto &w : wiersze)
        if (w->Ocena >= 0)
            lista.push_back(w.get());
    std::stable_sort(lista.begin(), lista.end(), [kierowcy](const TRekWybPojazd *a, const TRekWybPojazd *b) {
        return PorownajOcene(*a, *b, kierowcy);
    });
    // Equal totals do not share a place: 8.0, 7.5 and 7.5 get 1, 2 and 3. Rows left out above keep
    // their old Miejsce.
    for (std::size_t i = 0; i < lista.size(); ++i)
        lista[i]->Miejsce = std::int32_t(i + 1);
    return lista;
}

QStringList LinieWierszy(const ListaWierszyEco &wiersze, const std::function<void()> &krok)
{
    std::vector<const TRekWybPojazd *> lista;
    lista.reserve(wiersze.size());
    for (const auto &w : wiersze)
        lista.push_back(w.get());
    std::stable_sort(lista.begin(), lista.end(), [](const TRekWybPojazd *a, const TRekWybPojazd *b) {
        return PorownajDaneNazwa(*a, *b);
    });
    QStringList linie;
    linie.reserve(qsizetype(lista.size()));
    for (const TRekWybPojazd *r : lista) {
        const QString poczatek = r->Nazwa + QLatin1Char(';') + QString::number(r->ProcentDanych)
                                 + QStringLiteral("%;");
        // The place is padded, never cut: 3 becomes "003" and 1234 stays whole. A total of 0 still
        // prints its place, which tells it apart from the "0;0" of an unclassified row.
        if (r->Ocena >= 0)
            linie.append(poczatek + TekstOceny(r->Ocena) + QLatin1Char(';')
                         + QString::number(r->Miejsce).rightJustified(3, QLatin1Char('0')));
        else
            linie.append(poczatek + QStringLiteral("0;0"));
        if (krok)
            krok();
    }
    return linie;
}

} // namespace OcenaEco
