/*
 * Turns a vehicle's events into a table of component presences and formats that table cell by
 * cell. WyznaczKomponenty first collects one record per presence begun in the period, then adds
 * these up into a head per component, and finally merges both sets with a single sort.
 * KomorkaKomponenty reads the finished list by row number, so the sorted order is the order on the
 * page. The events must already be in ascending time, because the scan stops at the first one past
 * the period.
 */
#include "reporting/operation/EV_ROgol_Komponenty.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <algorithm>

namespace EV_ROgol_Komponenty {

namespace {

bool zdarzenieKomponentow(const TRekZdarzenie &e)
{
    return e.Flaga3(TRekZdarzenie::F3_Komponenty);
}

// The subtraction runs in 64 bits because two distant 32-bit counters could overflow. Cut back to
// 32 bits, a counter that wraps from 2147483647 to -2147483648 still gives a difference of 1.
std::int32_t roznica(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(std::int64_t(a) - b);
}

} // namespace

bool Zawiera(const TRekZdarzenie &e, std::int32_t komponent)
{
    for (int s = 1; s <= 6; ++s) {
        const std::int32_t c = e.Komponent(s);
        if (c == 0)
            return false;
        if (c == komponent)
            return true;
    }
    return false;
}

void WyznaczKomponenty(const std::vector<TRekZdarzenie> &z, TDateTime koniec, TDateTime poczatek,
                       const TKontekstWyznaczania &ctx, ListaPobytow &lista)
{
    lista.clear();
    if (z.empty())
        return;
    const auto licznik = [&](int i) {
        return EV_ROgol_Wiersze::LicznikZdarzenia(z[size_t(i)], ctx.ZrodloLicznika);
    };
    ListaPobytow pobyty;
    // Index of the last component event inside the period, -1 before the first. Events before the
    // period do not set it, so a component attached earlier starts its presence at its first
    // component event in the period.
    int poprzednie = -1;
    for (int i = 0; i < int(z.size()); ++i) {
        const TRekZdarzenie &e = z[size_t(i)];
        if (e.Czas() < poczatek)
            continue;
        if (e.Czas() > koniec)
            break;
        if (!zdarzenieKomponentow(e))
            continue;
        for (int s = 1; s <= 6; ++s) {
            const std::int32_t c = e.Komponent(s);
            if (c == 0)
                continue;
            // With 5 on the previous component event and slots 7, 5, 9 on this one, 7 starts a
            // presence and the reading ends at 5.
            if (poprzednie >= 0 && Zawiera(z[size_t(poprzednie)], c))
                break;
            auto p = std::make_unique<TRekPobytKomponentu>();
            p->Rodzaj = Pobyt;
            p->Komponent = c;
            p->Czas = e.Czas();
            if (ctx.Adres)
                p->Adres = ctx.Adres(e.Dlugosc(), e.Szerokosc()).left(TRekPobytKomponentu::kAdres);
            // The search is not limited by koniec: a presence begun in the period may end after
            // it, and its distance and time then reach beyond the period.
            for (int j = i + 1; j < int(z.size()); ++j) {
                const TRekZdarzenie &k = z[size_t(j)];
                if (!zdarzenieKomponentow(k) || Zawiera(k, c))
                    continue;
                p->Koniec = k.Czas();
                p->Dystans = roznica(licznik(j), licznik(i));
                p->Motogodziny = roznica(k.Motogodziny(), e.Motogodziny());
                break;
            }
            pobyty.push_back(std::move(p));
        }
        poprzednie = i;
    }

    ListaPobytow glowy;
    for (auto &p : pobyty) {
        auto it = std::find_if(glowy.begin(), glowy.end(),
                               [&](const auto &g) { return g->Komponent == p->Komponent; });
        if (it == glowy.end()) {
            auto g = std::make_unique<TRekPobytKomponentu>();
            g->Rodzaj = Glowa;
            g->Komponent = p->Komponent;
            g->Nazwa = ctx.NazwaKomponentu ? ctx.NazwaKomponentu(p->Komponent) : QString();
            g->Nazwa.truncate(TRekPobytKomponentu::kNazwa);
            glowy.push_back(std::move(g));
            // push_back may have moved the vector's storage, so the iterator is taken anew.
            it = glowy.end() - 1;
        }
        TRekPobytKomponentu &g = **it;
        // The head's name, already truncated, is copied because the sort below compares names
        // first; without it the presence would not land under its head.
        p->Nazwa = g.Nazwa;
        // a presence the data never end counts no time (its end is unknown, not 1899)
        if (p->Koniec != 0)
            g.Czas += p->Koniec - p->Czas;
        // No test for a missing end is needed here, since such a presence still has 0 in both
        // fields.
        g.Dystans = static_cast<std::int32_t>(std::int64_t(g.Dystans) + p->Dystans);
        g.Motogodziny = static_cast<std::int32_t>(std::int64_t(g.Motogodziny) + p->Motogodziny);
        g.Pobyty += 1;
    }
    lista = std::move(glowy);
    for (auto &p : pobyty)
        lista.push_back(std::move(p));
    std::stable_sort(lista.begin(), lista.end(), [](const auto &a, const auto &b) {
        const QByteArray na = velmo::toCp1250(a->Nazwa), nb = velmo::toCp1250(b->Nazwa);
        if (na != nb)
            return na < nb;
        if (a->Rodzaj != b->Rodzaj)
            return a->Rodzaj < b->Rodzaj;
        return a->Czas < b->Czas;
    });
}

void KomorkaKomponenty(int rodzaj, int wiersz, const ListaPobytow &lista, TKomorkaDruku &k)
{
    static const char *const kNaglowki[kRodzaje] = {"Komponent", "Czas",        "Ilość",
                                                    "Dystans",   "Motogodziny", "Czas trwania"};
    k = TKomorkaDruku{};
    k.Rozmiar = 10;
    if (rodzaj < 0 || rodzaj >= kRodzaje)
        return;
    if (wiersz == 0) {
        k.Tekst = QString::fromUtf8(kNaglowki[rodzaj]);
        k.Tlo = velmo::kolorRGB(242, 0, 71);
        k.Kolor = velmo::kKolorBialy;
        return;
    }
    // Row 1 is lista[0]. Leaving before the background is set keeps rows past the list in the
    // default colour.
    if (wiersz < 1 || wiersz > int(lista.size()))
        return;
    const TRekPobytKomponentu &w = *lista[size_t(wiersz - 1)];
    const bool glowa = w.Rodzaj == Glowa;
    k.Tlo = glowa ? velmo::kolorRGB(252, 251, 176) : velmo::kolorRGB(255, 251, 240);
    const auto t = [](const QByteArray &b) { return velmo::fromCp1250(b); };
    switch (rodzaj) {
    case 0:
        k.Tekst = glowa ? w.Nazwa : QStringLiteral("   ") + w.Adres;
        break;
    case 1:
        k.Tekst = glowa ? QString() : t(Robocze::DataCzasTekst(w.Czas));
        break;
    case 2:
        k.Tekst = glowa ? QString::number(w.Pobyty) : QString();
        break;
    case 3:
        // Whole kilometres, the rest cut off: 1999 m shows as 1km.
        k.Tekst = QString::number(w.Dystans / 1000) + QStringLiteral("km");
        break;
    case 4:
        k.Tekst = t(Robocze::SekundyNaMinutyDziesietne(w.Motogodziny));
        break;
    case 5:
        // A head's Czas is already a summed duration, while a presence's Czas is a moment and
        // needs its end to give one.
        if (glowa)
            k.Tekst = t(Robocze::CzasTrwaniaTekst(w.Czas));
        else if (w.Koniec != 0)
            k.Tekst = t(Robocze::CzasTrwaniaTekst(w.Koniec - w.Czas));
        break;
    default:
        break;
    }
}

} // namespace EV_ROgol_Komponenty
