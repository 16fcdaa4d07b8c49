// The summary row of the one-vehicle operation report and the texts of its "Ogólne" page.
#include "reporting/vehicleoperation/RaportEksploatacji.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "reporting/episodes/Obsl_DetekcjaTankowan.h"
#include "reporting/episodes/Obsl_ZmianyLiniWejsciowych.h"

#include <cmath>

namespace {

using W = TRekWierszEksploatacji;
using Z = TRekZdarzenieStare;

bool zaplon(const Z &z)
{
    return (z.Wejscia() & 1) != 0;
}
std::int64_t sekundy(TDateTime od, TDateTime do_)
{
    return Robocze::RoznicaSekund(false, do_ - od);
}
// Saturates instead of wrapping: 3000000000 becomes 2147483647.
std::int32_t i32(std::int64_t v)
{
    return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}
// a count or time that still holds its no-value mark starts from 0 before it grows
void dodaj(std::int32_t &suma, std::int64_t ile)
{
    // The floor at 0 drops a -1 mark first: -1 plus one event gives 1, not 0. The sum is formed in
    // 64 bits so that i32 can limit it.
    suma = i32(std::int64_t(std::max(suma, 0)) + ile);
}
void dodaj(double &suma, double ile)
{
    suma = std::max(suma, 0.0) + ile;
}
// IntToStr of the value, a negative one written "0"
QString liczba(std::int64_t v)
{
    return QString::number(std::max<std::int64_t>(v, 0));
}
// litres to whole numbers, halves to even
QString litry(double v)
{
    // Under the default rounding mode 2.5 gives "2" and 3.5 gives "4".
    return liczba(std::int64_t(std::nearbyint(v)));
}
QString sekundyTekst(std::int64_t s)
{
    return QString::fromLatin1(Robocze::SekundyNaDHMS(std::max<std::int64_t>(s, 0)));
}
QString minutyTekst(std::int64_t s)
{
    // Whole minutes, the rest cut off: 119 s counts as 1 minute.
    return QString::fromLatin1(Robocze::MinutyNaDHM(std::max<std::int64_t>(s, 0) / 60));
}

} // namespace

// Walks the finished rows once, adding each kind to its own totals, then closes the averages and
// the fuel balance and appends the result as a row of kind Suma. It has to run after the rows are
// built and before WypelnijPodsumowanie, which looks for that row. An empty list still gets a
// summary row, with zero totals.
void TRaportEksploatacji::DodajPodsumowanie()
{
    const auto &z = Zdarzenia();
    auto s = std::make_unique<W>();
    s->CzasTrwania = 0;
    s->Dystans = 0;
    s->CzasZaplonuWl = s->CzasZaplonuWyl = 0;
    s->ZuzytePaliwo = 0;
    s->LiczbaTankowan = s->LiczbaUbytkow = 0;
    s->Zatankowano = s->Ubyto = 0;
    s->Zuzycie100 = 0;
    // 64 bits: the speed-weighted seconds of a month pass the int32 range
    std::int64_t wazona = 0, sekundyV = 0;
    std::int64_t czasWl = 0, czasWyl = 0, trwanie = 0, dystans = 0;

    for (const auto &wp : Wiersze) {
        const W &w = *wp;
        // A row lacking either event adds no time, though its distance, fuel and counts still go
        // in.
        const std::int64_t rozpietosc
                = w.ZdarzenieStart && w.ZdarzenieKoniec
                          ? sekundy(w.ZdarzenieStart->Czas(), w.ZdarzenieKoniec->Czas())
                          : 0;
        switch (w.Rodzaj) {
        case Mieszany:
            // The ignition changes inside a mixed row, so its time is split event by event. A step
            // between two "on" events is on time and a step ending in an "off" event is off time;
            // a step from off to on goes to neither. With on, on, off, on at 0, 10, 30 and 60 s
            // the row gives 10 s on and 20 s off. The row's indices must be valid positions in the
            // event list, since nothing checks them here.
            for (std::int32_t i = w.IndeksStart + 1; i <= w.IndeksKoniec; ++i) {
                const Z &p = z[std::size_t(i) - 1], &q = z[std::size_t(i)];
                const std::int64_t dt = sekundy(p.Czas(), q.Czas());
                if (zaplon(p) && zaplon(q))
                    czasWl += dt;
                if (!zaplon(q))
                    czasWyl += dt;
            }
            [[fallthrough]];
        case Praca:
            // A mixed row falls through to here for its distance and fuel; its on time was already
            // added step by step, so only a pure work row adds its whole span.
            if (w.Rodzaj == Praca)
                czasWl += rozpietosc;
            if (w.Dystans > 0)
                dystans += w.Dystans;
            s->ZuzytePaliwo += w.ZuzytePaliwo;
            break;
        case Postoj:
            czasWyl += rozpietosc;
            break;
        case Tankowanie:
            dodaj(s->LiczbaTankowan, 1);
            dodaj(s->Zatankowano, w.Zatankowano);
            break;
        case Ubytek:
            dodaj(s->LiczbaUbytkow, 1);
            dodaj(s->Ubyto, w.Ubyto);
            break;
        case ZmianaLinii:
            if (w.ZmianaLinii) {
                const TRekZmianaLinii &l = *w.ZmianaLinii;
                // a row's no-value mark (-1: no earlier switching to measure from) adds nothing
                const auto linie = [](int ile, std::uint32_t maska, std::uint32_t wl,
                                      std::uint32_t wyl, W::Linie &liczbaWl, W::Linie &liczbaWyl,
                                      W::Linie &czasWlS, W::Linie &czasWylS,
                                      const W::Linie &czasWlW, const W::Linie &czasWylW) {
                    // A switching closes the state before it, so the times are added crosswise: a
                    // line going on adds the off time that just ended, and a line going off adds
                    // its on time. If input 3 (n = 2) comes on after 40 s off, its on count grows
                    // by 1 and its off time by 40. Lines outside the mask are skipped and keep
                    // their initial marks.
                    for (int n = 0; n < ile; ++n) {
                        const std::uint32_t bit = 1u << n;
                        const std::size_t k = std::size_t(n);
                        if (!(maska & bit))
                            continue;
                        if (wl & bit) {
                            dodaj(liczbaWl[k], 1);
                            dodaj(czasWylS[k], std::max(czasWylW[k], 0));
                        }
                        if (wyl & bit) {
                            dodaj(liczbaWyl[k], 1);
                            dodaj(czasWlS[k], std::max(czasWlW[k], 0));
                        }
                    }
                };
                linie(32, Parametry.MaskaWejsc, l.WejsciaWl, l.WejsciaWyl, s->WeLiczbaWl,
                      s->WeLiczbaWyl, s->WeCzasWl, s->WeCzasWyl, w.WeCzasWl, w.WeCzasWyl);
                linie(8, Parametry.MaskaWyjsc, l.WyjsciaWl, l.WyjsciaWyl, s->WyLiczbaWl,
                      s->WyLiczbaWyl, s->WyCzasWl, s->WyCzasWyl, w.WyCzasWl, w.WyCzasWyl);
            }
            break;
        case ZaplonWl:
            dodaj(s->LiczbaZaplonuWl, 1);
            break;
        case ZaplonWyl:
            dodaj(s->LiczbaZaplonuWyl, 1);
            break;
        default:
            break;
        }
        // Relies on Mieszany, Praca and Postoj being neighbours in the enumeration; a kind
        // inserted between them would be counted here too.
        if (w.Rodzaj >= Mieszany && w.Rodzaj <= Postoj) {
            trwanie += rozpietosc;
            if (w.VSrednia > 0) {
                // Each average speed weighs as much as its row lasted: 600 s at 60 km/h and 300 s
                // at 90 km/h give 63000 / 900 = 70 km/h. Rows without a positive average stay out
                // of both sums, so they do not pull the result down.
                wazona += std::int64_t(w.VSrednia) * w.CzasTrwania;
                sekundyV += w.CzasTrwania;
            }
            // -1 means no value, so a speed of 0 is a real reading and can become the minimum.
            if (w.VMax != -1 && (s->VMax == -1 || s->VMax < w.VMax))
                s->VMax = w.VMax;
            if (w.VMin != -1 && (s->VMin == -1 || s->VMin > w.VMin))
                s->VMin = w.VMin;
        }
        // The first row settles the start, falling back to the first event of the whole list when
        // it has no start event of its own. The pointer leads into the event list, so the summary
        // row is valid only while that list stays unchanged.
        if (!s->ZdarzenieStart) {
            if (w.ZdarzenieStart) {
                s->ZdarzenieStart = w.ZdarzenieStart;
                s->IndeksStart = w.IndeksStart;
            } else if (!z.empty()) {
                s->ZdarzenieStart = &z.front();
                s->IndeksStart = 0;
            }
        }
        // Each row with an end event replaces the previous one, so the last such row gives the end
        // of the summary.
        if (w.ZdarzenieKoniec) {
            s->ZdarzenieKoniec = w.ZdarzenieKoniec;
            s->IndeksKoniec = w.IndeksKoniec;
        }
    }
    // Narrowed only once the sums are complete, so the limit applies to the total and not to each
    // addition.
    s->CzasZaplonuWl = i32(czasWl);
    s->CzasZaplonuWyl = i32(czasWyl);
    s->CzasTrwania = i32(trwanie);
    s->Dystans = i32(dystans);

    // closing: the fuel balance over the whole list
    if (sekundyV > 0)
        s->VSrednia = i32(wazona / sekundyV);
    // Both branches replace the refuelling count, the litres refuelled and the fuel used that the
    // loop gathered; of the fuel figures only the losses (LiczbaUbytkow, Ubyto) come from the
    // rows. Here the refuellings are the detector's episodes of kind 1, each worth its level after
    // minus its level before.
    if (z.size() >= 5) {
        std::int32_t n = 0;
        double zatankowano = 0;
        for (const TRekEpizodTankowania &e : DetektorTankowan().Epizody) {
            if (e.Rodzaj != 1)
                continue;
            ++n;
            zatankowano += e.PoziomPo - e.PoziomPrzed;
        }
        s->LiczbaTankowan = n;
        s->Zatankowano = zatankowano;
        // Level at the start minus level at the end plus what was filled in: 50 L, 30 L and 40 L
        // refuelled give 60 L used. Uneven level readings could make this negative, hence the
        // floor.
        s->ZuzytePaliwo = std::max(0.0, z.front().PaliwoBDZ() - z.back().PaliwoBDZ() + zatankowano);
    } else {
        s->LiczbaTankowan = 0;
        s->Zatankowano = 0;
        s->ZuzytePaliwo = 0;
    }
    // Lost fuel was not burnt, so it comes off before the consumption per 100 km is worked out: 60
    // L with 10 L lost leaves 50 L.
    s->ZuzytePaliwo -= s->Ubyto;
    // Distance is in metres: 50 L over 400000 m gives 50 * 100 / 400 = 12.5 L/100km. At or below
    // the threshold the 0 set at the beginning stays.
    if (s->Dystans > kMinDystansJazdy)
        s->Zuzycie100 = s->ZuzytePaliwo * 100 / (s->Dystans / 1000.0);
    s->Rodzaj = Suma;
    // Ownership passes to the list here, so s must not be used afterwards.
    Wiersze.push_back(std::move(s));
}

// Rebuilds the list of summaries with a single entry and fills its numbered texts, partly from the
// Suma row and partly from the rows and events directly. Texts whose condition is not met are left
// as the new entry has them. Without a Suma row the entry remains but none of its texts is filled.
void TRaportEksploatacji::WypelnijPodsumowanie()
{
    Podsumowania.clear();
    Podsumowania.emplace_back();
    TRekPodsumowanie &p = Podsumowania.back();
    const W *s = nullptr;
    // Searches from the back because DodajPodsumowanie appends the summary row at the end; the
    // loop stops once s is set.
    for (auto it = Wiersze.rbegin(); it != Wiersze.rend() && !s; ++it)
        if ((*it)->Rodzaj == Suma)
            s = it->get();
    if (!s)
        return;
    auto &t = p.Teksty;
    const auto &z = Zdarzenia();
    const auto czas = [](const Z *e) {
        return e ? QString::fromLatin1(Robocze::DataCzasTekstKrotki(e->Czas())) : QString();
    };
    t[2] = czas(s->ZdarzenieStart);
    t[3] = czas(s->ZdarzenieKoniec);
    t[5] = QString::fromLatin1(Robocze::DystansTekstKm(std::max(s->Dystans, 0)));
    t[6] = liczba(s->VMax) + QStringLiteral("km/h");
    t[7] = liczba(s->VSrednia) + QStringLiteral("km/h");

    // Drives and stays are told apart by the ignition, so these figures are given only while input
    // 1 is watched.
    if (Parametry.MaskaWejsc & 1u) {
        std::int64_t jazdaCzas = 0, jazdaDystans = 0, liczbaJazd = 0, sumaJazd = 0, najdluzsza = 0;
        std::int64_t liczbaPostojow = 0, sumaPostojow = 0, najdluzszyPostoj = 0;
        // Minutes to seconds. UstawStale holds the minimum at 0, and then every stay longer than 0
        // s counts.
        const std::int64_t minPostoj = std::int64_t(std::max(Parametry.MinCzasPostoju, 0)) * 60;
        for (const auto &wp : Wiersze) {
            const W &w = *wp;
            if (w.Rodzaj == Mieszany || w.Rodzaj == Praca) {
                // One drive may span several rows: two work rows of 300 s and 600 s followed by an
                // ignition-off row make a single drive of 900 s.
                jazdaCzas += std::max(w.CzasTrwania, 0);
                jazdaDystans += std::max(w.Dystans, 0);
            } else if (w.Rodzaj == ZaplonWyl) {
                // a drive counts only when an ignition-off row closes it
                if (jazdaDystans > kMinDystansJazdy) {
                    ++liczbaJazd;
                    sumaJazd += jazdaCzas;
                    najdluzsza = std::max(najdluzsza, jazdaCzas);
                }
                // Cleared even when the drive was too short to count, so that its time and
                // distance do not leak into the next one.
                jazdaCzas = jazdaDystans = 0;
            } else if (w.Rodzaj == Postoj && w.CzasTrwania > minPostoj) {
                ++liczbaPostojow;
                sumaPostojow += w.CzasTrwania;
                najdluzszyPostoj = std::max<std::int64_t>(najdluzszyPostoj, w.CzasTrwania);
            }
        }
        t[8] = liczba(liczbaJazd);
        t[10] = minutyTekst(sumaJazd);
        t[11] = minutyTekst(najdluzsza);
        t[9] = liczba(liczbaPostojow);
        t[12] = minutyTekst(sumaPostojow);
        t[13] = minutyTekst(najdluzszyPostoj);
        // Needs the guard against division by zero. Both divisions cut off: 1000 s over 3 stays is
        // 333 s, shown as 5 minutes.
        if (liczbaPostojow > 0)
            t[26] = QString::fromLatin1(Robocze::MinutyNaDHM(sumaPostojow / liczbaPostojow / 60));
    }

    t[17] = liczba(s->LiczbaTankowan);
    t[18] = liczba(s->LiczbaUbytkow);
    if (s->LiczbaUbytkow > 0)
        t[20] = litry(s->Ubyto) + u'L';
    if (s->LiczbaTankowan < 1) {
        t[21] = litry(s->ZuzytePaliwo) + u'L';
    } else {
        t[19] = litry(s->Zatankowano) + u'L';
        t[21] = litry(s->ZuzytePaliwo) + u'L';
    }
    t[22] = litry(s->Zuzycie100) + QStringLiteral("L/100km");

    // Each row with an excess counts once, whatever its length, so the average is a plain mean cut
    // to a whole number: 10, 20 and 25 km/h give 18.
    if (Parametry.AnalizaPredkosci) {
        std::int64_t ile = 0, suma = 0, najwieksze = 0;
        for (const auto &w : Wiersze) {
            if (w->PrzekroczenieV <= 0)
                continue;
            ++ile;
            suma += w->PrzekroczenieV;
            najwieksze = std::max<std::int64_t>(najwieksze, w->PrzekroczenieV);
        }
        t[23] = liczba(ile);
        t[24] = liczba(najwieksze) + QStringLiteral("km/h");
        t[25] = liczba(ile ? suma / ile : 0) + QStringLiteral("km/h");
    }

    // the fix quality of the running engine, each run from 120 s after its start
    std::int64_t liczone = 0, poprawne = 0;
    bool bieg = false;
    TDateTime startBiegu = 0;
    for (const Z &e : z) {
        if (!zaplon(e)) {
            bieg = false;
            continue;
        }
        // The first event with the ignition on only marks the start of the run. With events at 0,
        // 100 and 130 s only the last is counted, and an ignition-off event makes the next run
        // wait again.
        if (!bieg) {
            bieg = true;
            startBiegu = e.Czas();
            continue;
        }
        if (Robocze::RoznicaSekund(true, e.Czas() - startBiegu) > 120) {
            ++liczone;
            poprawne += e.PozycjaPoprawna() ? 1 : 0;
        }
    }
    // Whole percent, cut off: 2 good positions out of 3 give 66%. With nothing counted the text is
    // "0%".
    t[14] = liczba(liczone ? poprawne * 100 / liczone : 0) + u'%';

    t[4] = liczba(std::int64_t(z.size()));
    std::int64_t luki = 0;
    // Starts at the second event, as each step looks back one; fewer than two events leave 0.
    for (std::size_t i = 1; i < z.size(); ++i)
        luki += Robocze::RoznicaSekund(true, z[i].Czas() - z[i - 1].Czas());
    t[1] = sekundyTekst(luki);
    std::int64_t braki = 0;
    for (const Z &e : z)
        braki += BrakZasilania(e) ? 1 : 0;
    t[27] = liczba(braki);
    // front() and back() on an empty list are undefined, hence the test.
    t[15] = litry(z.empty() ? 0 : z.front().PaliwoBDZ()) + u'L';
    t[16] = litry(z.empty() ? 0 : z.back().PaliwoBDZ()) + u'L';

    for (int n = 2; n <= 8; ++n) {
        if (!(Parametry.MaskaWejsc & (1u << (n - 1))))
            continue;
        const std::size_t k = std::size_t(n - 1);
        t[std::size_t(27 + n)] = sekundyTekst(s->WeCzasWl[k]);
        t[std::size_t(35 + n)] = liczba(s->WeLiczbaWl[k]);
        t[std::size_t(43 + n)] = liczba(s->WeLiczbaWyl[k]);
    }
    // The outputs follow in blocks of four: 52..55 on time, 56..59 switchings on, 60..63
    // switchings off.
    for (int n = 1; n <= 4; ++n) {
        if (!(Parametry.MaskaWyjsc & (1u << (n - 1))))
            continue;
        const std::size_t k = std::size_t(n - 1);
        t[std::size_t(51 + n)] = sekundyTekst(s->WyCzasWl[k]);
        t[std::size_t(55 + n)] = liczba(s->WyLiczbaWl[k]);
        t[std::size_t(59 + n)] = liczba(s->WyLiczbaWyl[k]);
    }
    t[28] = sekundyTekst(s->CzasZaplonuWl);
    t[36] = liczba(s->LiczbaZaplonuWl);
    t[44] = liczba(s->LiczbaZaplonuWyl);
}

// Copies the chosen summary into Biezace. With advanced periods off the name is ignored and the
// first summary is taken; with them on the first one of that name is, and an unknown name leaves
// Biezace empty.
void TRaportEksploatacji::WybierzPodsumowanie(const QString &nazwaOkresu)
{
    Biezace = TRekPodsumowanie{};
    if (!Parametry.OkresyZaawansowane) {
        if (!Podsumowania.empty())
            Biezace = Podsumowania.front();
        return;
    }
    for (const TRekPodsumowanie &p : Podsumowania)
        if (p.NazwaOkresu == nazwaOkresu) {
            Biezace = p;
            return;
        }
}
