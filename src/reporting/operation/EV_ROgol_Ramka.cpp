/*
 * Holds the index, text and day-table logic of the report window, free of any control. Selections
 * are index pairs into the visible rows, which the period search expects in time order; the two
 * double-click selections share one stretching helper and differ only in what counts as the same
 * row. The remaining functions work on plain strings, lists and callbacks, so the caller supplies
 * font measuring and row matching.
 */
#include "reporting/operation/EV_ROgol_Ramka.h"

#include <algorithm>
#include <cmath>

namespace EV_ROgol_Ramka {

namespace {

using Wiersze = std::vector<TRekWierszSzczegolow *>;

// A row that runs on from the clicked one: ends on the first row where `taSama` no longer holds,
// or on the last row of the list.
template<typename F>
TZaznaczenie rozciagnij(const Wiersze &w, int wiersz, F taSama)
{
    const int n = static_cast<int>(w.size());
    if (wiersz < 0 || wiersz >= n)
        return {};
    // Neighbours are compared with the clicked row itself, not with each other. For days 1 1 2 2 3
    // and a click on index 2, the start stays at 2 and the end goes to 4, the first row of day 3.
    const TRekWierszSzczegolow &klik = *w[static_cast<std::size_t>(wiersz)];
    int od = wiersz;
    while (od > 0 && taSama(*w[static_cast<std::size_t>(od - 1)], klik))
        --od;
    int doKonca = wiersz;
    while (doKonca < n - 1) {
        ++doKonca;
        if (!taSama(*w[static_cast<std::size_t>(doKonca)], klik))
            break;
    }
    return {od, doKonca};
}

} // namespace

TDateTime GranicaKonca(TDateTime koniec)
{
    // whole milliseconds first: a time that stands for a whole minute must not fall a hair
    // short of it and lose the minute
    const double dzien = std::floor(koniec);
    // 10:15:00 is 36900000 ms, minute 615, and gives 36959999 ms, which is 10:15:59.999. Plain
    // truncation of a value just below 36900000 would give minute 614.
    const long long ms = std::llround((koniec - dzien) * 86400000.0);
    const long long minuta = ms / 60000;
    return dzien + static_cast<double>(minuta * 60000 + 59999) / 86400000.0;
}

TZaznaczenie UstawZaznaczenie(const Wiersze &wiersze, TDateTime od, TDateTime doKonca)
{
    const TDateTime granica = GranicaKonca(doKonca);
    const int n = static_cast<int>(wiersze.size());
    TZaznaczenie z;
    int i = 0;
    while (i < n && wiersze[static_cast<std::size_t>(i)]->Czas < od)
        ++i;
    // For an empty list this gives {0, -1}, which ZaznaczeniePoprawne refuses.
    if (i == n)
        return {0, n - 1};
    // When the period falls between two rows, the start is set but the end stays -1, so the
    // selection counts as none.
    z.Od = i;
    for (; i < n && wiersze[static_cast<std::size_t>(i)]->Czas <= granica; ++i)
        z.Do = i;
    return z;
}

TZaznaczenie ZaznaczenieDnia(const Wiersze &wiersze, int wiersz)
{
    return rozciagnij(wiersze, wiersz,
                      [](const TRekWierszSzczegolow &a, const TRekWierszSzczegolow &b) {
                          return std::floor(a.Czas) == std::floor(b.Czas);
                      });
}

TZaznaczenie ZaznaczenieJazdy(const Wiersze &wiersze, int wiersz)
{
    return rozciagnij(wiersze, wiersz,
                      [](const TRekWierszSzczegolow &a, const TRekWierszSzczegolow &b) {
                          return a.WierszJazdy == b.WierszJazdy;
                      });
}

int LiczbaPolLinii(const QString &linia)
{
    return static_cast<int>(linia.count(QLatin1Char(';'))) + 1;
}

QString PoleLinii(const QString &linia, int n)
{
    if (n < 0)
        return {};
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype s = linia.indexOf(QLatin1Char(';'), start);
        if (s < 0)
            return {};
        start = s + 1;
    }
    // The last field has no separator after it, and the length -1 takes the rest of the line.
    // Field 1 of "a;b;c" starts at 2, ends before 3 and gives "b".
    const qsizetype koniec = linia.indexOf(QLatin1Char(';'), start);
    return linia.mid(start, koniec < 0 ? -1 : koniec - start);
}

std::pair<QString, QString> RozdzielTekst(const QString &tekst)
{
    static const QString separator = QStringLiteral(" \\ ");
    const qsizetype p = tekst.indexOf(separator);
    if (p < 0)
        return {QString(), tekst};
    return {tekst.left(p + 1), tekst.mid(p + separator.size())};
}

std::vector<int> SzerokosciDlaKierowcy(const QStringList &linie,
                                       const std::function<int(const QString &)> &szerokosc)
{
    int kolumny = 0;
    for (const QString &l : linie)
        kolumny = std::max(kolumny, LiczbaPolLinii(l));
    std::vector<int> w(static_cast<std::size_t>(kolumny), 0);
    // Lines with fewer fields give empty texts for the missing columns, so they need no check of
    // their own.
    for (const QString &l : linie)
        for (int c = 0; c < kolumny; ++c)
            w[static_cast<std::size_t>(c)]
                    = std::max(w[static_cast<std::size_t>(c)], szerokosc(PoleLinii(l, c)));
    for (int &x : w)
        x += 25;
    // Only columns at the end go, so the remaining ones keep their field numbers; a narrow column
    // in the middle stays.
    while (w.size() > 3 && w.back() < 30)
        w.pop_back();
    return w;
}

int IndeksNazwyDlaKierowcy(QStringList &naglowki, const QString &nazwa)
{
    // Padding keeps positions 0 and 1 free, so the first name added to an empty list gets position
    // 2.
    while (naglowki.size() < 2)
        naglowki << QString();
    for (qsizetype i = 2; i < naglowki.size(); ++i)
        if (naglowki[i] == nazwa)
            return static_cast<int>(i);
    naglowki << nazwa;
    return static_cast<int>(naglowki.size() - 1);
}

void WstawDzienDlaKierowcy(std::vector<TDzienDlaKierowcy> &dni, int pozycja, std::int32_t dzien)
{
    TDzienDlaKierowcy d{};
    d[0] = dzien;
    // A position past the end is brought back to it, which appends the row.
    const int gdzie = std::clamp(pozycja + 1, 0, static_cast<int>(dni.size()));
    dni.insert(dni.begin() + gdzie, d);
}

void UzupelnijDniDlaKierowcy(std::vector<TDzienDlaKierowcy> &dni)
{
    // The size is read anew each turn because the inserted row is the next one compared. Days 3
    // and 6 first get 4 after 3, then 5 after 4, and then no gap is left.
    for (std::size_t i = 0; i + 1 < dni.size(); ++i) {
        // a step back or a repeated day is left as it stands
        if (dni[i + 1][0] - dni[i][0] > 1)
            WstawDzienDlaKierowcy(dni, static_cast<int>(i), dni[i][0] + 1);
    }
}

int LewaPolaWyszukiwania(const std::vector<int> &rodzajeNaPozycjach,
                         const std::vector<int> &szerokosciPozycji)
{
    int x = 0;
    for (std::size_t p = 0; p < rodzajeNaPozycjach.size(); ++p) {
        if (rodzajeNaPozycjach[p] == kKolumnaZdarzen)
            return x + 30;
        // A position without a given width adds nothing to the edge.
        if (p < szerokosciPozycji.size())
            x += szerokosciPozycji[p];
    }
    return -1;
}

namespace {
QString wielkieAscii(QString t)
{
    for (QChar &c : t)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return t;
}
} // namespace

bool PasujeDoWyszukiwania(const QString &tekst, const QString &szukany)
{
    // The empty test is needed because contains() finds an empty text in every string.
    return !szukany.isEmpty() && wielkieAscii(tekst).contains(wielkieAscii(szukany));
}

int KrokSzukania(int ostatni, bool wGore, int liczbaWierszy, const std::function<bool(int)> &pasuje)
{
    if (wGore) {
        // The starting row is limited to the list, so a remembered row beyond a shortened grid
        // still works. The search does not wrap round.
        for (int r = std::min(ostatni - 1, liczbaWierszy); r >= 1; --r)
            if (pasuje(r))
                return r;
    } else {
        for (int r = std::max(ostatni + 1, 1); r <= liczbaWierszy; ++r)
            if (pasuje(r))
                return r;
    }
    return ostatni;
}

} // namespace EV_ROgol_Ramka
