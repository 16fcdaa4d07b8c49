/*
 * Turns a vehicle's older event records into rides and gives each ride, then the vehicle, an
 * engine-speed style. AnalizujZdarzenia runs the steps in a fixed order: the events are cut into
 * rides, each ride into segments by engine speed, the segments are smoothed in place, and the
 * sample counts become percentages that the configuration maps to a class. Every step works on the
 * result or ride filled by the step before it. The events must be in time order, since the
 * look-ahead, the gaps and the durations all rest on it.
 */
#include "ecodriving/rpmstyle/AnalizaStyluObr.h"

#include "core/RoboczeDaty.h"

namespace AnalizaStyluObr {

namespace {

constexpr std::int64_t kAsoOknoJazdySekund = 90;
constexpr std::int64_t kAsoPrzerwaMinut = 10;

std::int64_t asoSekundy(TDateTime od, TDateTime doCzasu)
{
    return Robocze::RoznicaSekund(true, doCzasu - od);
}

// Segments a..b become a: the samples summed, the duration from a's time to b's.
void asoScal(std::vector<TRekOdcinekObr> &o, std::size_t a, std::size_t b)
{
    if (b <= a)
        return;
    for (std::size_t k = a + 1; k <= b; ++k)
        o[a].Probki += o[k].Probki;
    // Must come before the erase, which removes the segment whose time closes the span.
    o[a].Sekundy = std::int32_t(asoSekundy(o[a].Czas, o[b].Czas));
    o.erase(o.begin() + std::ptrdiff_t(a) + 1, o.begin() + std::ptrdiff_t(b) + 1);
}

// Cleans up the low segments: stray ones go, long runs become one segment, short runs that lead
// into normal speed count as normal. It changes the list while walking it, so the index moves on
// only when the current segment stays.
void asoNiskie(std::vector<TRekOdcinekObr> &o)
{
    std::size_t i = 0;
    while (i < o.size()) {
        if (o[i].Klasa != Niskie) {
            ++i;
            continue;
        }
        // the run of low segments with at most a little of idle and normal between them
        std::size_t koniec = i;
        // The cost since the last low segment: idle adds 1, normal 2, and a run bears up to 3.
        // Three idle segments, or one idle and one normal, are bridged; two normal ones cost 4 and
        // end the search.
        int koszt = 0;
        for (std::size_t j = i + 1; j < o.size(); ++j) {
            const std::int32_t k = o[j].Klasa;
            if (k == Wysokie)
                break;
            if (k == Normalne)
                koszt += 2;
            else if (k == Jalowe)
                koszt += 1;
            else {
                koszt = 0;
                koniec = j;
            }
            if (koszt > 3)
                break;
        }
        if (koniec == i) {
            o.erase(o.begin() + std::ptrdiff_t(i)); // a lone low sample is noise
            continue;
        }
        // Eleven or more segments, those bridged included, merge into one low segment. A shorter
        // run followed by normal turns normal as a whole, its idle segments too. Any other short
        // run keeps its classes, and its later low segments are tried again as starts of their
        // own.
        if (koniec >= i + 10)
            asoScal(o, i, koniec);
        else if (koniec + 1 < o.size() && o[koniec + 1].Klasa == Normalne)
            for (std::size_t k = i; k <= koniec; ++k)
                o[k].Klasa = Normalne;
        ++i;
    }
}

void asoWysokie(std::vector<TRekOdcinekObr> &o)
{
    for (std::size_t i = 0; i < o.size(); ++i) {
        if (o[i].Klasa != Wysokie)
            continue;
        std::size_t koniec = i;
        // Counts the segments in a row that are not high. Three are bridged, the fourth ends the
        // run, and each high one starts the count anew.
        int licznik = 0;
        for (std::size_t j = i + 1; j < o.size(); ++j) {
            if (o[j].Klasa == Wysokie) {
                licznik = 0;
                koniec = j;
            } else if (++licznik > 3) {
                break;
            }
        }
        asoScal(o, i, koniec); // the others between count as high
    }
}

// Merges only direct neighbours of the class; a single segment keeps its duration, because asoScal
// does nothing when both ends are equal.
void asoJednakowe(std::vector<TRekOdcinekObr> &o, std::int32_t klasa)
{
    for (std::size_t i = 0; i < o.size(); ++i) {
        if (o[i].Klasa != klasa)
            continue;
        std::size_t j = i;
        while (j + 1 < o.size() && o[j + 1].Klasa == klasa)
            ++j;
        asoScal(o, i, j);
    }
}

} // namespace

QString NazwaKlasyObr(int klasa)
{
    switch (klasa) {
    case Jalowe:
        return QString::fromUtf8("Jałowe");
    case Niskie:
        return QStringLiteral("Niskie");
    case Normalne:
        return QStringLiteral("Normalne");
    case Wysokie:
        return QStringLiteral("Wysokie");
    default:
        return {};
    }
}

bool CzyWRuchu(const ListaZdarzen &lista, std::size_t i)
{
    if (i + 1 >= lista.size())
        return false;
    const TDateTime t = lista[i].Czas();
    std::int64_t s = 0, u = 0;
    for (std::size_t j = i + 1; j < lista.size(); ++j) {
        if (asoSekundy(t, lista[j].Czas()) > kAsoOknoJazdySekund)
            break;
        if (lista[j].Wejscia() & 1)
            ++s;
        else
            ++u;
    }
    // The ratio is to the events without the bit, not to the total, and is cut to a whole number:
    // 5 with and 7 without give 71 and count as driving, 7 and 10 give 70 and do not. With no
    // event in the window both counts are 0 and the answer is false.
    return u > 0 ? s * 100 / u > 70 : s > 0;
}

void ZnajdzJazdy(const ListaZdarzen &lista, TRekWynikStyluPojazdu &wynik)
{
    // Index of the open ride's first event, -1 while none is open. The last event is never
    // driving, so an open ride is always closed inside the loop.
    std::ptrdiff_t otwarta = -1;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const bool przerwa = i + 1 < lista.size()
                && Robocze::RoznicaMinut(lista[i + 1].Czas() - lista[i].Czas()) > kAsoPrzerwaMinut;
        const bool jazda = CzyWRuchu(lista, i);
        if (otwarta < 0) {
            if (jazda && !przerwa)
                otwarta = std::ptrdiff_t(i);
            continue;
        }
        // The closing event belongs to the ride. As it comes after the opening one, a ride holds
        // at least two events, so Pierwsze and Ostatnie have something to return.
        if (!jazda || przerwa) {
            TRekJazdaObr j;
            j.Zdarzenia.assign(lista.begin() + otwarta, lista.begin() + std::ptrdiff_t(i) + 1);
            wynik.Jazdy.push_back(std::move(j));
            otwarta = -1;
        }
    }
}

void OdcinkiObrotow(TRekJazdaObr &jazda, const TProgiObrotow &progi)
{
    jazda.Odcinki.clear();
    for (const TRekZdarzenieStare &z : jazda.Zdarzenia) {
        const std::int32_t obr = z.OBR();
        if (obr == 0)
            continue;
        TRekOdcinekObr o;
        o.Czas = z.Czas();
        // Each threshold belongs to the class below it: with the defaults 1000 is idle, 1800 low,
        // 3800 normal and 3801 high.
        o.Klasa = obr <= progi.Jalowe ? Jalowe
                : obr <= progi.Niskie ? Niskie
                : obr <= progi.Wysokie ? Normalne
                                       : Wysokie;
        // The time since the previous segment, so events skipped for a speed of 0 lengthen the
        // next one. The first has no predecessor and gets 1.
        o.Sekundy = jazda.Odcinki.empty()
                ? 1
                : std::int32_t(asoSekundy(jazda.Odcinki.back().Czas, o.Czas));
        jazda.Odcinki.push_back(o);
    }
}

void WygladzOdcinki(std::vector<TRekOdcinekObr> &odcinki)
{
    // The low pass comes first because it can relabel segments as normal, which the normal pass
    // then joins, and because the high pass would swallow low segments lying between high ones.
    asoNiskie(odcinki);
    asoWysokie(odcinki);
    asoJednakowe(odcinki, Normalne);
    asoJednakowe(odcinki, Jalowe);
    // the classes changed by the passes can leave neighbours of one class: one segment each,
    // their samples and durations added
    std::size_t i = 1;
    while (i < odcinki.size()) {
        if (odcinki[i].Klasa == odcinki[i - 1].Klasa) {
            odcinki[i - 1].Probki += odcinki[i].Probki;
            odcinki[i - 1].Sekundy += odcinki[i].Sekundy;
            odcinki.erase(odcinki.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

bool KlasyfikujJazde(TRekJazdaObr &jazda, const KonfiguracjaStyluObr &konfiguracja)
{
    // Shares are weighted by samples, not by seconds.
    std::array<std::int64_t, 4> probki{};
    for (const TRekOdcinekObr &o : jazda.Odcinki)
        if (o.Klasa >= Jalowe && o.Klasa <= Wysokie)
            probki[std::size_t(o.Klasa - 1)] += o.Probki;
    const std::int64_t n = probki[0] + probki[1] + probki[2] + probki[3];
    for (std::size_t k = 0; k < 4; ++k)
        jazda.Udzialy[k] = n > 0 ? std::int32_t(probki[k] * 100 / n) : 0;
    const std::int64_t m = probki[1] + probki[2] + probki[3];
    if (m == 0)
        return false;
    const std::int32_t niski = std::int32_t(probki[1] * 100 / m);
    const std::int32_t wysoki = std::int32_t(probki[3] * 100 / m);
    // Normal takes the rest, so rounding down loses nothing: one sample each of low, normal and
    // high gives 33, 34 and 33.
    jazda.UdzialyBezJalowych = {0, niski, 100 - niski - wysoki, wysoki};
    const KonfiguracjaAnalizyObr::TKlasa c = konfiguracja.Klasyfikuj(niski, wysoki);
    jazda.Styl = c.Nazwa;
    jazda.KlasaStylu = c.Klasa;
    return true;
}

void PodsumujPojazd(TRekWynikStyluPojazdu &wynik)
{
    wynik.Udzialy = {};
    wynik.UdzialyBezJalowych = {};
    const auto n = std::int32_t(wynik.Jazdy.size());
    if (n > 0) {
        // Each ride weighs the same, however long it is.
        for (const TRekJazdaObr &j : wynik.Jazdy)
            for (std::size_t k = 0; k < 4; ++k) {
                wynik.Udzialy[k] += j.Udzialy[k];
                wynik.UdzialyBezJalowych[k] += j.UdzialyBezJalowych[k];
            }
        for (std::size_t k = 0; k < 4; ++k) {
            wynik.Udzialy[k] /= n;
            wynik.UdzialyBezJalowych[k] /= n;
        }
    }
    // Recomputed after the divisions so that low, normal and high still add up to 100. Without
    // rides this leaves normal at 100.
    wynik.UdzialyBezJalowych[2] = 100 - wynik.UdzialyBezJalowych[1] - wynik.UdzialyBezJalowych[3];
    wynik.Styl.clear();
}

void AnalizujZdarzenia(const ListaZdarzen &lista, const TProgiObrotow &progi,
                       const KonfiguracjaStyluObr &konfiguracja, TRekWynikStyluPojazdu &wynik)
{
    wynik.Jazdy.clear();
    ZnajdzJazdy(lista, wynik);
    std::array<int, 4> liczby{};
    std::size_t zostaje = 0;
    for (std::size_t i = 0; i < wynik.Jazdy.size(); ++i) {
        TRekJazdaObr &j = wynik.Jazdy[i];
        OdcinkiObrotow(j, progi);
        WygladzOdcinki(j.Odcinki);
        if (!KlasyfikujJazde(j, konfiguracja))
            continue; // only idle samples or none: not a ride to judge
        if (j.KlasaStylu >= 1 && j.KlasaStylu <= 4)
            ++liczby[std::size_t(j.KlasaStylu - 1)];
        // Kept rides move forward over dropped ones, in their order; the check avoids moving a
        // ride onto itself.
        if (zostaje != i)
            wynik.Jazdy[zostaje] = std::move(j);
        ++zostaje;
    }
    wynik.Jazdy.resize(zostaje);
    PodsumujPojazd(wynik);
    // Strictly more rides are needed to replace an earlier class: counts of 1, 3, 3 and 0 give
    // class 2.
    int najlepsza = 0;
    for (int k = 0; k < 4; ++k)
        if (liczby[std::size_t(k)] > 0
            && (najlepsza == 0 || liczby[std::size_t(k)] > liczby[std::size_t(najlepsza - 1)]))
            najlepsza = k + 1;
    // Set after PodsumujPojazd, which clears the name.
    wynik.Styl = najlepsza > 0 ? konfiguracja.Rekord.Nazwa(najlepsza)
                               : QString::fromLatin1(kBezKlasy);
}

} // namespace AnalizaStyluObr
