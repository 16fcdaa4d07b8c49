#include "events/PodsumowaniaGrupowe.h"

#include "core/DateTime.h"
#include "core/PoleLE.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/EV_Odczyt.h"
#include "events/PomoceEV.h"

#include <algorithm>

using velmo::le::dodaj32;

namespace EVObliczenia {

namespace {

using S = TRekEV_PodsumowanieOgolne;

std::int32_t wrap32(std::int64_t v)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// The average speed of the summaries: metres x 60 / minutes below 1000001 m, else (metres /
// minutes) x 60, then / 1000; computed wide.
std::int32_t sredniaPredkosc(std::int32_t metres, std::int64_t minutes, bool secondFormula)
{
    const std::int64_t v = secondFormula && metres >= 1000001
                                   ? (std::int64_t(metres) / minutes) * 60
                                   : std::int64_t(metres) * 60 / minutes;
    return wrap32(v / 1000);
}

bool jestAll(const TRekSumaDzienna2 &r)
{
    return r.Podsumowanie.NazwaGrupy() == "ALL";
}

std::int32_t id1(const TRekSumaDzienna2 &r)
{
    return PomoceEV::Wartosc32ZPolowek(r.Podsumowanie, 1);
}
std::int32_t id2(const TRekSumaDzienna2 &r)
{
    return PomoceEV::Wartosc32ZPolowek(r.Podsumowanie, 2);
}

// The days the whole sum's data share is divided by: from the first day up to, not including,
// the last. A day at the last day itself (cached for another report) is not the period's.
bool wDniach(const TRekSumaDzienna2 &r, std::int64_t firstDay, std::int64_t lastDay)
{
    return r.Dzien() >= firstDay && r.Dzien() < lastDay;
}

TRekSumaDzienna2 nowaSuma(std::int32_t sn)
{
    TRekSumaDzienna2 s;
    s.UstawSN(sn);
    s.UstawDzien(0);
    s.UstawSlowo8(1);
    ZerujPodsumowanie(s.Podsumowanie);
    return s;
}

// Joins the qualifying records of one vehicle (records [b, e) of the list) into `out`; `group`
// empty for the whole sum.
void dolacz(TRekSumaDzienna2 &out, const std::vector<TRekSumaDzienna2> &list, std::size_t b,
            std::size_t e, std::int64_t firstDay, std::int64_t lastDay, const std::int32_t *group)
{
    S &s = out.Podsumowanie;
    s.UstawPaliwoPoczatek(0);
    double totalDriving = 0, weighted = 0;
    for (std::size_t i = b; i < e; ++i) {
        const TRekSumaDzienna2 &r = list[i];
        if (!wDniach(r, firstDay, lastDay))
            continue;
        if (group) {
            const std::int32_t a = id1(r), c = id2(r);
            if (jestAll(r) || !(*group == a || *group == c || (*group == 0 && a == 0 && c == 0)))
                continue;
        } else if (!jestAll(r)) {
            continue;
        }
        const S &src = r.Podsumowanie;
        if (s.PaliwoPoczatek() == 0)
            s.UstawPaliwoPoczatek(src.PaliwoPoczatek());
        s.UstawPaliwoKoniec(src.PaliwoKoniec());
        DodajPodsumowanie(s, src);
        if (group) {
            totalDriving += src.CzasJazdy();
            weighted += src.CzasJazdy() * src.ProcentDanych();
        }
    }
    const std::int64_t m = Robocze::RoznicaMinut(s.CzasJazdy());
    if (m <= 0) {
        s.UstawSredniGPS(0);
        s.UstawSredniaPredkosc(0);
    } else {
        s.UstawSredniGPS(wrap32(s.SredniGPS() / m));
        s.UstawSredniaPredkosc(sredniaPredkosc(s.Dystans(), m, false));
    }
    const double k = s.Dystans() / 100000.0;
    if (k > 0) {
        s.UstawSrednieZuzyciePoziom(s.ZuzyciePoziom() / k);
        s.UstawSrednieZuzycieLicznik(s.ZuzycieLicznik() / k);
    }
    if (group) {
        s.UstawProcentDanych(totalDriving > 0 ? velmo::roundHalfEvenToInt(weighted / totalDriving)
                                              : 0);
    } else {
        // the days joined: up to, not including, the last one
        const std::int64_t days = lastDay - firstDay;
        s.UstawProcentDanych(days > 0 ? std::int32_t(std::min<std::int64_t>(s.ProcentDanych() / days, 100))
                                      : 0);
    }
}

void dniTankowan(TRekSumaDzienna2 &out, const std::vector<TRekSumaDzienna2> &list, std::size_t b,
                 std::size_t e, std::int64_t firstDay, std::int64_t lastDay,
                 const std::int32_t *group)
{
    std::vector<TWpisTankowania> &days = out.Podsumowanie.TankowaniaDni;
    days.clear();
    for (std::size_t i = b; i < e; ++i) {
        const TRekSumaDzienna2 &r = list[i];
        if (!wDniach(r, firstDay, lastDay))
            continue;
        if (group ? (jestAll(r) || (*group != id1(r) && *group != id2(r))) : !jestAll(r))
            continue;
        for (int n = 1; n <= S::kTankowania; ++n) {
            const TWpisTankowania t = r.Podsumowanie.Tankowanie(n);
            if (t.Czas > 0)
                days.push_back(t);
        }
    }
}

} // namespace

void DodajPrzebiegDoGrupy(TRekEV_PodsumowanieOgolne &g, const TRekEV_PodsumowanieOgolne &t)
{
    if (g.Pierwszy() == 1) {
        g.UstawPierwszy(0);
        g.UstawPoczatek(t.Poczatek());
        g.UstawLicznikPoczatek(t.LicznikPoczatek());
        g.UstawPaliwoPoczatek(t.PaliwoPoczatek());
        g.UstawAdBluePoczatek(t.AdBluePoczatek());
    }
    g.UstawKoniec(t.Koniec());
    g.UstawLicznikKoniec(t.LicznikKoniec());
    g.UstawPaliwoKoniec(t.PaliwoKoniec());
    g.UstawAdBlueKoniec(t.AdBlueKoniec());

    // The daily-sum addition covers the sums, maxima, drive classes and refuels of a run; what it
    // does besides (the period time, the server words, the raw level fuel, the bit-18 sum, its own
    // weights and idle rules) a group summary does not take, so those are put back afterwards.
    const double czasOkresu = g.CzasOkresu(), serwer96 = g.Serwer96(),
                 poziom = g.ZuzyciePoziom(), surowe = g.ZuzyciePoziomSurowe();
    const std::int32_t serwer148 = g.Serwer148(), serwer6912 = g.Serwer6912(),
                       przyrosty = g.SumaPrzyrostow(), gps = g.SredniGPS(),
                       procent = g.ProcentDanych();
    // the six idle fields are consecutive doubles: CzasJalowy, CzasJazdyBezJalowego,
    // PaliwoJalowyLicznik, PaliwoBezJalowegoLicznik (times and counter fuel), then the two of the
    // level fuel
    constexpr std::size_t kJalowe = S::kOffsetCzasJalowy;
    static_assert(S::kOffsetPaliwoBezJalowegoPoziom == kJalowe + 40);
    double jalowe[6];
    for (std::size_t i = 0; i < 6; ++i)
        jalowe[i] = g.czytaj<double>(kJalowe + 8 * i);

    DodajPodsumowanie(g, t);

    g.UstawCzasOkresu(czasOkresu);
    g.UstawSerwer96(serwer96);
    g.UstawSerwer148(serwer148);
    g.UstawSerwer6912(serwer6912);
    g.UstawSumaPrzyrostow(przyrosty);
    g.UstawZuzyciePoziomSurowe(surowe);
    g.UstawZuzyciePoziom(poziom + t.ZuzyciePoziomSurowe());
    g.UstawLiczbaB27(dodaj32(g.LiczbaB27(), t.LiczbaB27()));

    // defined events
    for (int i = 1; i <= S::kKody; ++i) {
        if (t.KodZdarzenia(i) <= 0)
            continue;
        const int w = WpisKoduZdarzenia(g, t.KodZdarzenia(i), t.NazwaKodu(i));
        if (w == 0)
            continue;
        g.UstawLiczbaKodu(w, dodaj32(g.LiczbaKodu(w), t.LiczbaKodu(i)));
        Robocze::TRekRQInfo_Interp sum = g.InterpKodu(w);
        Robocze::InterpDodaj(sum, t.InterpKodu(i));
        g.UstawInterpKodu(w, sum);
    }

    // idle fields, only from a run that had idle running; level fuel may be negative, so only its
    // "not computed" -1 starts again from 0
    for (std::size_t i = 0; i < 6; ++i)
        g.zapisz<double>(kJalowe + 8 * i, jalowe[i]);
    if (t.CzasJalowy() > 0) {
        for (std::size_t i = 0; i < 6; ++i) {
            double v = jalowe[i];
            if (i < 4 ? v < 0 : v == -1.0)
                v = 0;
            g.zapisz<double>(kJalowe + 8 * i, v + t.czytaj<double>(kJalowe + 8 * i));
        }
    }

    // the weights of the two averages
    g.UstawSredniGPS(wrap32(std::int64_t(gps) + std::int64_t(t.SredniGPS()) * t.MinutyJazdy()));
    g.UstawMinutyJazdy(dodaj32(g.MinutyJazdy(), t.MinutyJazdy()));
    const std::int64_t m = Robocze::RoznicaMinut(t.CzasOkresu());
    g.UstawProcentDanych(wrap32(std::int64_t(procent) + m * t.ProcentDanych()));
    g.UstawMinutyOkresu(wrap32(std::int64_t(g.MinutyOkresu()) + m));
}

void ZakonczPodsumowanieGrupy(TRekEV_PodsumowanieOgolne &g, int mode)
{
    g.UstawSredniGPS(g.MinutyJazdy() > 0 ? g.SredniGPS() / g.MinutyJazdy() : 100);
    g.UstawProcentDanych(g.MinutyOkresu() > 0 ? g.ProcentDanych() / g.MinutyOkresu() : 100);
    const double k = g.Dystans() / 100000.0;
    if (k > 0) {
        g.UstawSrednieZuzyciePoziom(g.ZuzyciePoziom() / k);
        g.UstawSrednieZuzycieLicznik(g.ZuzycieLicznik() / k);
    }
    const std::int64_t m = Robocze::RoznicaMinut(g.CzasJazdy());
    if (mode == 14 && m > 0) {
        g.UstawSrednieZuzyciePoziom(g.ZuzyciePoziom() / double(m) * 60);
        g.UstawSrednieZuzycieLicznik(g.ZuzycieLicznik() / double(m) * 60);
    }
    if (m > 0)
        g.UstawSredniaPredkosc(sredniaPredkosc(g.Dystans(), m, true));
}

void PodsumowaniaWgGrup(std::vector<TRekZdarzenie> &events, ListaPodsumowan &list,
                        const TUstawieniaPojazdu &settings, const TOpcjeObliczen &options,
                        TDateTime from, TDateTime to)
{
    PodsumowaniaWgGrup(TObliczeniaZdarzen(events, settings), list, options, from, to);
}

void PodsumowaniaWgGrup(const TObliczeniaZdarzen &engine, ListaPodsumowan &list,
                        const TOpcjeObliczen &options, TDateTime from, TDateTime to)
{
    ZwolnijPodsumowania(list);
    const std::vector<TRekZdarzenie> &events = engine.lista();
    auto dodaj = [&](TRekEV_PodsumowanieOgolne &group, int i, int j) {
        TRekEV_PodsumowanieOgolne t;
        ZerujPodsumowanie(t);
        engine.ObliczPodsumowanie(i, j, 0, 0, options, t);
        DodajPrzebiegDoGrupy(group, t);
    };
    TRekEV_PodsumowanieOgolne *current = nullptr;
    int runStart = -1;
    const int n = static_cast<int>(events.size());
    bool ended = false;
    for (int i = 0; i < n; ++i) {
        const TRekZdarzenie &e = events[std::size_t(i)];
        if (e.Czas() > to) {
            if (current && runStart < i - 1)
                dodaj(*current, runStart, i - 1);
            ended = true;
            break;
        }
        if (e.Czas() < from)
            continue;
        TRekEV_PodsumowanieOgolne &group
                = PodsumowanieGrupy(list, e.NazwaOkresu(), e.KolorNapisuOkresu(), e.KolorOkresu());
        if (&group != current) {
            if (current)
                dodaj(*current, runStart, i);
            runStart = i;
            current = &group;
        }
    }
    if (!ended && current && runStart < n - 1)
        dodaj(*current, runStart, n - 1);
    for (auto &g : list)
        ZakonczPodsumowanieGrupy(*g, options.Tryb);
    if (list.size() == 1) {
        const QByteArray name = list.front()->NazwaGrupy();
        if (name.isEmpty() || name == "Niezdefiniowany")
            ZwolnijPodsumowania(list);
    }
}

void PodsumowaniaWgGrup(TOEV_Odczyt &reader, ListaPodsumowan &list, int source,
                        TOCacheDanychB *names, bool addMagnetDistance, bool keepOdometerJumps,
                        bool keepFuelCounterJumps, bool subtractB18Increments, int mode,
                        TDateTime from, TDateTime to)
{
    std::vector<TRekZdarzenie> &events = reader.Zdarzenia;
    const TUstawieniaPojazdu settings = events.empty()
                                                ? TUstawieniaPojazdu{}
                                                : TUstawieniaPojazdu::Odczytaj(names, events.front().SN());
    const TOpcjeObliczen options{addMagnetDistance, keepOdometerJumps, keepFuelCounterJumps,
                                 subtractB18Increments, mode, source};
    PodsumowaniaWgGrup(events, list, settings, options, from, to);
}

void PolaczSumyDzienne(std::vector<TRekSumaDzienna2> &list, std::int64_t firstDay,
                       std::int64_t lastDay, bool groups, bool refuels)
{
    std::vector<TRekSumaDzienna2> results;
    std::size_t b = 0;
    while (b < list.size()) {
        const std::int32_t sn = list[b].SN();
        std::size_t e = b;
        while (e < list.size() && list[e].SN() == sn)
            ++e;

        TRekSumaDzienna2 whole = nowaSuma(sn);
        dolacz(whole, list, b, e, firstDay, lastDay, nullptr);
        whole.Podsumowanie.UstawNazwaGrupy("ALL");
        if (!groups && refuels)
            dniTankowan(whole, list, b, e, firstDay, lastDay, nullptr);
        results.push_back(std::move(whole));

        if (groups) {
            std::vector<std::int32_t> ids;
            for (std::size_t i = b; i < e; ++i) {
                if (jestAll(list[i]))
                    continue;
                for (const std::int32_t id : {id1(list[i]), id2(list[i])})
                    if (std::find(ids.begin(), ids.end(), id) == ids.end())
                        ids.push_back(id);
            }
            for (const std::int32_t id : ids) {
                TRekSumaDzienna2 g = nowaSuma(sn);
                g.Podsumowanie.UstawIdGrupy(id);
                dolacz(g, list, b, e, firstDay, lastDay, &id);
                if (refuels)
                    dniTankowan(g, list, b, e, firstDay, lastDay, &id);
                results.push_back(std::move(g));
            }
        }
        b = e;
    }
    // the input records go; their refuel lists are not the results' (each result has its own)
    list = std::move(results);
}

} // namespace EVObliczenia
