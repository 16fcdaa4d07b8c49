/*
 * Records where the set of drivers changes along one vehicle's positions, then refines that list
 * in place. The order of the steps matters: merging needs the minutes, the shift to the ignition
 * switch works on merged records, and the pruning restores the time order that the shift can
 * break. Names come last, for the records that remain. Vehicle modes from the cache decide what
 * the second and third slot of a triple hold. Records point into the caller's vector, which must
 * outlive them unmoved.
 */
#include "reporting/episodes/Obsl_ZmianyKierowcow.h"

#include "core/PolishOrder.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEVTacho.h"

#include <algorithm>

namespace {

using Trojka = TRekZmianaKierowcy::Trojka;

bool zaplon(const TRekZdarzenieStare &p)
{
    return (p.Wejscia() & 1) != 0;
}

bool pusta(const Trojka &t)
{
    return t[0] == 0 && t[1] == 0 && t[2] == 0;
}

// Whole seconds from a to b with the cap: a negative span or one over two days counts as a day.
std::int64_t sekundy(double a, double b)
{
    return Robocze::RoznicaSekund(true, b - a);
}

std::int32_t minuty(double a, double b)
{
    return static_cast<std::int32_t>(Robocze::RoznicaMinut(b - a));
}

} // namespace

TOObsl_ZmianyKierowcow::TOObsl_ZmianyKierowcow(QObject *parent)
    : QObject(parent)
{}

std::int32_t TOObsl_ZmianyKierowcow::KodStanuTacho(std::int32_t d1, std::int32_t d2,
                                                   std::uint16_t stanTacho)
{
    // The low two bits of each byte hold one slot's state: 0x0201 gives state 1 for d1 and 2 for
    // d2. The top bit set below keeps the code nonzero and tells it apart from a driver number.
    const PomoceEV::TStanSlotuTacho k1{std::uint8_t(d1 != 0 ? 1 : 0),
                                       std::uint8_t(stanTacho & 3u), 8};
    const PomoceEV::TStanSlotuTacho k2{std::uint8_t(d2 != 0 ? 1 : 0),
                                       std::uint8_t((stanTacho >> 8) & 3u), 8};
    return static_cast<std::int32_t>(PomoceEV::SpakujStanTachografu(k2, k1) | 0x80000000u);
}

// Slot order does not count, so two drivers changing places is no change: {5, 7, 0} equals {0, 7,
// 5}. Repeats do count: {5, 5, 0} differs from {5, 0, 0}.
bool TOObsl_ZmianyKierowcow::TeSame(const Trojka &a, const Trojka &b)
{
    std::array<std::int32_t, 3> x = a, y = b;
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    // zeros are no drivers: compare what is left once they are gone
    auto bezZer = [](const std::array<std::int32_t, 3> &v) {
        std::vector<std::int32_t> r;
        for (std::int32_t e : v)
            if (e != 0)
                r.push_back(e);
        return r;
    };
    return bezZer(x) == bezZer(y);
}

void TOObsl_ZmianyKierowcow::WyznaczZmiany(bool tylkoKierowca1)
{
    WyczyscZmiany();
    if (!Pozycje || Pozycje->empty())
        return;
    const std::vector<TRekZdarzenieStare> &p = *Pozycje;
    // The object's own cache goes before the shared one. Both may be null; the changes are still
    // found, but the names are left out.
    TOCacheDanychB *cache = Cache ? Cache : OCacheDanychB;

    // 1. the modes of the vehicle
    bool trybTacho = false;
    int trybKST6 = 0;
    const std::int32_t sn = cache ? cache->SNPojazdu(IdPojazdu) : 0;
    // Such a serial number fixes both modes, and the vehicle's settings in the cache are not
    // asked.
    if (Robocze::CzySN110001_199998(sn)) {
        trybTacho = true;
        trybKST6 = 2;
    } else if (cache) {
        trybTacho = (cache->PojazdK3EX(IdPojazdu) & (1 << 11)) != 0;
        trybKST6 = cache->PojazdKST6Tryb(IdPojazdu);
    }
    const bool stanyZTacho = trybTacho && trybKST6 == 2;

    // 2., 3. one triple per position, a record where it changes
    Trojka poprzednia{};
    // The comparison starts from an empty triple, so a list that begins without a driver gets no
    // record until one appears.
    for (std::size_t i = 0; i < p.size(); ++i) {
        const TRekZdarzenieStare &z = p[i];
        Trojka t{};
        const std::uint16_t stanTacho = z.czytaj<std::uint16_t>(kOffsetStanTacho);
        // With the ignition off the triple stays all zero, so switching off ends the driver's
        // state and produces a record.
        if (zaplon(z)) {
            t[0] = z.czytaj<std::uint16_t>(kOffsetKierowca1);
            if (!tylkoKierowca1) {
                t[1] = z.czytaj<std::uint16_t>(kOffsetKierowca2);
                t[2] = (z.Stan3() & kBitBrakStanuTacho) ? 0 : stanTacho;
            }
        }
        if (stanyZTacho) {
            // The code is built just when a driver is present; its top bit would otherwise make an
            // empty triple look occupied.
            t[2] = (t[0] != 0 || t[1] != 0) ? KodStanuTacho(t[0], t[1], stanTacho) : 0;
        } else if (trybTacho && (t[1] > 0 || t[2] > 0)) {
            // Second driver and state share one word: t[1] = 5 and t[2] = 0x0102 become
            // 0x80050102. A change in either half therefore counts as a change of the triple.
            const std::uint32_t slowo = (std::uint32_t(t[2]) & 0xFFFFu)
                                        | (std::uint32_t(t[1]) & 0xFFFFu) << 16 | 0x80000000u;
            t[1] = static_cast<std::int32_t>(slowo);
            t[2] = 0;
        }
        if (!TeSame(t, poprzednia)) {
            TRekZmianaKierowcy r;
            r.Pozycja = &z;
            r.Indeks = std::int32_t(i);
            r.Poprzedni = poprzednia;
            r.Biezacy = t;
            Zmiany.push_back(r);
        }
        // Taken over even without a record, so Poprzedni shows the latest slot order.
        poprzednia = t;
    }

    // 4. how long each state lasts
    auto przeliczMinuty = [this] {
        // The last record has no successor to measure against and gets a fixed 100.
        for (std::size_t i = 0; i < Zmiany.size(); ++i)
            Zmiany[i].Minuty = i + 1 < Zmiany.size()
                                       ? minuty(Zmiany[i].Pozycja->Czas(),
                                                Zmiany[i + 1].Pozycja->Czas())
                                       : 100;
    };
    przeliczMinuty();

    // 5. merges, only where the drivers come from the identifier channels
    if (!stanyZTacho) {
        std::size_t i = 0;
        // A short state is absorbed by the one after it, which takes over its start and minutes: 1
        // and 10 become 11. Both must start with the ignition on, so a state that begins by
        // switching off is not swallowed. The index stays put, and the sum is tested against the
        // limit again.
        while (i + 1 < Zmiany.size()) {
            TRekZmianaKierowcy &a = Zmiany[i];
            TRekZmianaKierowcy &b = Zmiany[i + 1];
            if (a.Minuty <= kKrotkiStanMinut && zaplon(*a.Pozycja) && zaplon(*b.Pozycja)) {
                b.Pozycja = a.Pozycja;
                b.Indeks = a.Indeks;
                b.Minuty += a.Minuty;
                Zmiany.erase(Zmiany.begin() + std::ptrdiff_t(i));
            } else {
                ++i;
            }
        }
        // Absorbing a short state can leave equal neighbours: A, short B, A becomes A, A. They are
        // joined here, and the earlier Poprzedni is kept so that the record still tells what came
        // before both.
        i = 0;
        while (i + 1 < Zmiany.size()) {
            TRekZmianaKierowcy &a = Zmiany[i];
            TRekZmianaKierowcy &b = Zmiany[i + 1];
            if (TeSame(a.Biezacy, b.Biezacy)) {
                b.Poprzedni = a.Poprzedni;
                b.Pozycja = a.Pozycja;
                b.Indeks = a.Indeks;
                b.Minuty += a.Minuty;
                Zmiany.erase(Zmiany.begin() + std::ptrdiff_t(i));
            } else {
                ++i;
            }
        }
    }

    // 6. a driver who appears or leaves shortly after the ignition switch belongs to the switch
    for (TRekZmianaKierowcy &r : Zmiany) {
        const bool przybyl = pusta(r.Poprzedni) && !pusta(r.Biezacy);
        const bool odszedl = !pusta(r.Poprzedni) && pusta(r.Biezacy);
        // A change from one driver set straight to another keeps its position.
        if (!przybyl && !odszedl)
            continue;
        const bool stanBiegu = przybyl; // walk over positions with the ignition in this state
        std::ptrdiff_t j = r.Indeks;
        // Walks back to where the ignition last switched. With the ignition on from index 4 and
        // the driver read at 6, j stops at 3 and the record can move to 4.
        while (j >= 0 && zaplon(p[std::size_t(j)]) == stanBiegu)
            --j;
        if (j < 0)
            continue; // the run reaches the start of the list
        const std::size_t pierwsza = std::size_t(j) + 1;
        // True when the record's own position is not in the wanted ignition state, such as a
        // driver leaving with the ignition still on; there is no run to walk.
        if (pierwsza > std::size_t(r.Indeks))
            continue;
        if (sekundy(p[pierwsza].Czas(), r.Pozycja->Czas()) <= kOknoZaplonuSekund) {
            r.Pozycja = &p[pierwsza];
            r.Indeks = std::int32_t(pierwsza);
        }
    }

    // 7. a move may put a record before the one ahead of it: what lies between goes
    std::size_t i = 1;
    while (i < Zmiany.size()) {
        const double t = Zmiany[i].Pozycja->Czas();
        if (t >= Zmiany[i - 1].Pozycja->Czas()) {
            ++i;
            continue;
        }
        // Finds the nearest record strictly earlier than this one and drops those between: times
        // 10, 20, 30, 15 leave 10, 15. Without an earlier one, this record becomes the first.
        std::ptrdiff_t k = std::ptrdiff_t(i) - 1;
        while (k >= 0 && !(Zmiany[std::size_t(k)].Pozycja->Czas() < t))
            --k;
        if (k < 0) {
            Zmiany.erase(Zmiany.begin(), Zmiany.begin() + std::ptrdiff_t(i));
            i = 1;
        } else {
            Zmiany.erase(Zmiany.begin() + k + 1, Zmiany.begin() + std::ptrdiff_t(i));
            i = std::size_t(k) + 1;
        }
    }

    // 8. the names of the current drivers
    if (!cache)
        return;
    for (TRekZmianaKierowcy &r : Zmiany) {
        QStringList nazwy;
        for (std::int32_t v : r.Biezacy) {
            // Words with the top bit set are packed tachograph states, not driver numbers to look
            // up.
            if (v == 0 || (std::uint32_t(v) & 0x80000000u))
                continue;
            const QString n = cache->NazwaKierowcy(v);
            if (!nazwy.contains(n))
                nazwy.append(n);
        }
        std::sort(nazwy.begin(), nazwy.end(), [](const QString &a, const QString &b) {
            return velmo::comparePolish(a, b) < 0;
        });
        // The cut applies to the joined text, so the last name may be incomplete.
        r.Nazwy = nazwy.join(QStringLiteral("; ")).left(130);
    }
}
