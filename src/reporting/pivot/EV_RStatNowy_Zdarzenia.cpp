#include "reporting/pivot/EV_RStatNowy_Zdarzenia.h"

#include "events/CacheDanychB.h"
#include "events/EVObliczeniaLista.h"
#include "events/EventyToLocalCache.h"
#include "events/IndeksCacheE.h"
#include "events/PomoceEV.h"
#include "events/UruchamiaczFloty.h"
#include "reporting/operation/EV_ROgol_Przedzial.h"
#include "reporting/operation/EV_ROgol_Silnik.h"
#include "reporting/pivot/EV_DataSource.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace EV_RStatNowy_Zdarzenia {

namespace {

// 23:59:59.000 of a day
constexpr double kKoniecDnia = 86399.0 / 86400.0;

using S = TRekEV_PodsumowanieOgolne;

template<class T>
void dodaj(S &o, const S &r, T (S::*get)() const, void (S::*set)(T))
{
    (o.*set)(T((o.*get)() + (r.*get)()));
}

template<class T>
void wiekszy(S &o, T v, T (S::*get)() const, void (S::*set)(T))
{
    if (v > (o.*get)())
        (o.*set)(v);
}

// Adds a run's summary into the combination's: the first run is copied (its maximum speed
// replaced by the overall one when 0), later ones are summed, their maxima kept; idle and working
// figures count only where they are positive (the output starts them at 0).
void dolacz(S &o, const S &r, bool first)
{
    dodaj(o, r, &S::CzasOkresu, &S::UstawCzasOkresu);
    dodaj(o, r, &S::CzasJazdy, &S::UstawCzasJazdy);
    dodaj(o, r, &S::CzasWKraju, &S::UstawCzasWKraju);
    dodaj(o, r, &S::CzasZaGranica, &S::UstawCzasZaGranica);
    dodaj(o, r, &S::Dystans, &S::UstawDystans);
    dodaj(o, r, &S::DystansWKraju, &S::UstawDystansWKraju);
    dodaj(o, r, &S::ZuzyciePoziom, &S::UstawZuzyciePoziom);
    dodaj(o, r, &S::ZuzyciePoziomSurowe, &S::UstawZuzyciePoziomSurowe);
    dodaj(o, r, &S::Tankowania, &S::UstawTankowania);
    dodaj(o, r, &S::Ubytki, &S::UstawUbytki);
    dodaj(o, r, &S::ZuzycieLicznik, &S::UstawZuzycieLicznik);
    dodaj(o, r, &S::LiczbaTankowan, &S::UstawLiczbaTankowan);
    dodaj(o, r, &S::LiczbaUbytkow, &S::UstawLiczbaUbytkow);
    dodaj(o, r, &S::LiczbaAlarmowObrotow, &S::UstawLiczbaAlarmowObrotow);
    dodaj(o, r, &S::LiczbaAlarmowPredkosci, &S::UstawLiczbaAlarmowPredkosci);
    dodaj(o, r, &S::LiczbaB12, &S::UstawLiczbaB12);
    dodaj(o, r, &S::LiczbaSkokowLicznika, &S::UstawLiczbaSkokowLicznika);
    dodaj(o, r, &S::LiczbaSkokowLicznikaPaliwa, &S::UstawLiczbaSkokowLicznikaPaliwa);
    dodaj(o, r, &S::LiczbaJazdNaMagnesie, &S::UstawLiczbaJazdNaMagnesie);
    dodaj(o, r, &S::SumaDystansuNaMagnesie, &S::UstawSumaDystansuNaMagnesie);
    dodaj(o, r, &S::SumaSkokowLicznika, &S::UstawSumaSkokowLicznika);
    dodaj(o, r, &S::SumaSkokowLicznikaPaliwa, &S::UstawSumaSkokowLicznikaPaliwa);
    // the pivot shows the temperature alarms of the summary, so they are merged as well
    dodaj(o, r, &S::LiczbaAlarmowTemperatury, &S::UstawLiczbaAlarmowTemperatury);
    std::int32_t vmax = r.MaxPredkoscAlarmu();
    if (first && vmax == 0)
        vmax = r.MaxPredkosc();
    wiekszy(o, vmax, &S::MaxPredkoscAlarmu, &S::UstawMaxPredkoscAlarmu);
    wiekszy(o, r.MaxPredkosc(), &S::MaxPredkosc, &S::UstawMaxPredkosc);
    wiekszy(o, r.MaxObroty(), &S::MaxObroty, &S::UstawMaxObroty);
    const auto dodatnie = [&](double (S::*get)() const, void (S::*set)(double)) {
        const double v = (r.*get)();
        if (v > 0)
            (o.*set)((o.*get)() + v);
    };
    dodatnie(&S::CzasJalowy, &S::UstawCzasJalowy);
    dodatnie(&S::CzasJazdyBezJalowego, &S::UstawCzasJazdyBezJalowego);
    dodatnie(&S::PaliwoJalowyLicznik, &S::UstawPaliwoJalowyLicznik);
    dodatnie(&S::PaliwoBezJalowegoLicznik, &S::UstawPaliwoBezJalowegoLicznik);
    dodatnie(&S::PaliwoJalowyPoziom, &S::UstawPaliwoJalowyPoziom);
    dodatnie(&S::PaliwoBezJalowegoPoziom, &S::UstawPaliwoBezJalowegoPoziom);
}

int indeksPrzed(const ListaZdarzen &list, TDateTime t)
{
    return int(std::lower_bound(list.begin(), list.end(), t,
                                [](const TRekZdarzenie &e, TDateTime v) { return e.Czas() < v; })
               - list.begin());
}

EVObliczenia::TOpcjeObliczen opcjeObliczen(const TUstawienia &u, std::int32_t tp1)
{
    return TSilnikPodsumowanRaportu::OpcjeObliczen(
            EV_ROgol_Przedzial::OpcjeSilnika(u.OpcjeROgol, tp1));
}

} // namespace

bool SprawdzOkres(TDateTime first, TDateTime &last, TDateTime now)
{
    if (last > now)
        last = now;
    return !(last < first);
}

void ZlecPobranie(TOEventyToLocalCache &queue, const QByteArray &sns, std::int64_t firstDay,
                  std::int64_t lastDay, bool recalculate, std::function<void()> done)
{
    queue.DodajZadanie(sns, std::int32_t(firstDay - 2), std::int32_t(lastDay), 0, 0, 0, recalculate,
                       std::move(done), QStringLiteral("Tabele przestawne"), 1);
}

TZadanie PrzygotujZadanie(std::int32_t vehicleId, std::int32_t tp1, TOCacheDanychB *names)
{
    if (!names)
        names = OCacheDanychB;
    TZadanie z;
    z.TP1 = tp1;
    if (names)
        z.SN = names->SNPojazdu(vehicleId);
    z.Ustawienia = EVObliczenia::TUstawieniaPojazdu::Odczytaj(names, z.SN);
    return z;
}

void WczytajZdarzenia(const EV_Odczyt::TIndeksCacheE &index, const TZadanie &z,
                      const TUstawienia &u, ListaZdarzen &list)
{
    list.clear();
    EV_Odczyt::CzytajDniKoncowe(index, z.SN, u.PierwszyDzien, u.OstatniDzien, list);
    EVObliczenia::OznaczZmianyIdentyfikatorow(list);
    glowny::OznaczDni(u.DniSpecjalne, z.SN, list);
    const TDateTime od = TDateTime(u.PierwszyDzien), do_ = TDateTime(u.OstatniDzien) + kKoniecDnia;
    if (do_ > 0)
        EVObliczenia::WstawGraniceOkresu(list, od, do_);
}

namespace {

// What tells an event's combination apart: its driver, its country and its label's place in the
// day's label list; read once per event of the day, not once per combination.
struct Klucz
{
    std::int32_t kierowca;
    int kraj;
    int etykieta;
};

void podsumuj(const EVObliczenia::TObliczeniaZdarzen &engine, const std::vector<Klucz> &keys,
              const Klucz &ours, const QByteArray &label, int first, int last,
              const EVObliczenia::TOpcjeObliczen &options, TRekEV_PodsumowanieOgolne &out)
{
    EVObliczenia::ZerujPodsumowanie(out);
    // a combination no event carries reads 0 everywhere, its idle figures too
    out.UstawCzasJalowy(0);
    out.UstawCzasJazdyBezJalowego(0);
    out.UstawPaliwoJalowyLicznik(0);
    out.UstawPaliwoBezJalowegoLicznik(0);
    out.UstawPaliwoJalowyPoziom(0);
    out.UstawPaliwoBezJalowegoPoziom(0);
    bool any = false;
    TRekEV_PodsumowanieOgolne run;
    const auto zamknij = [&](int a, int b) {
        EVObliczenia::ZerujPodsumowanie(run);
        engine.ObliczPodsumowanie(a, b, 0, 0, options, run);
        dolacz(out, run, !any);
        if (!any)
            out.UstawNazwaGrupy(label.left(TRekEV_PodsumowanieOgolne::kNazwaGrupy));
        any = true;
    };
    int start = -1;
    for (int i = first; i <= last; ++i) {
        const Klucz &k = keys[std::size_t(i - first)];
        const bool same
                = k.kierowca == ours.kierowca && k.kraj == ours.kraj && k.etykieta == ours.etykieta;
        if (start < 0) {
            if (same)
                start = i;
        } else if (!same) {
            // the interval up to the change belongs to the run; the ending event starts none
            zamknij(start, i);
            start = -1;
        }
    }
    if (start >= 0)
        zamknij(start, last);

    // the per-row averages from the merged sums (the grid computes its own from the sums)
    const double km = out.Dystans() / 1000.0, hours = out.CzasJazdy() * 24;
    out.UstawSredniaPredkosc(hours > 0 ? std::int32_t(std::lround(km / hours)) : 0);
    out.UstawSrednieZuzyciePoziom(km > 0 ? out.ZuzyciePoziom() / km * 100 : 0);
    out.UstawSrednieZuzycieLicznik(km > 0 ? out.ZuzycieLicznik() / km * 100 : 0);
    PomoceEV::ZapiszWartosc32(out, 1, ours.kierowca);
}

} // namespace

void PodsumujKombinacje(const EVObliczenia::TObliczeniaZdarzen &engine, std::int32_t driver,
                        int country, const QByteArray &label, int first, int last,
                        const EVObliczenia::TOpcjeObliczen &options, TRekEV_PodsumowanieOgolne &out)
{
    const ListaZdarzen &list = engine.lista();
    std::vector<Klucz> keys;
    for (int i = first; i <= last; ++i) {
        const TRekZdarzenie &e = list[std::size_t(i)];
        keys.push_back({e.Id(1), int(e.CKR()), e.NazwaOkresu() == label ? 0 : 1});
    }
    podsumuj(engine, keys, {driver, country, 0}, label, first, last, options, out);
}

void ObliczDzien(const EVObliczenia::TObliczeniaZdarzen &engine, std::int32_t day,
                 const EVObliczenia::TOpcjeObliczen &options, WynikPojazdu &out)
{
    const ListaZdarzen &list = engine.lista();
    const int first = indeksPrzed(list, TDateTime(day));
    const int last = indeksPrzed(list, TDateTime(day) + kKoniecDnia) - 1;
    std::vector<std::int32_t> drivers;
    std::vector<QByteArray> labels;
    std::vector<int> countries;
    std::vector<Klucz> keys;
    keys.reserve(std::size_t(std::max(0, last - first + 1)));
    // the first event of the day always brings its values: no event carries these
    QByteArray prevLabel = "---";
    std::optional<std::int32_t> prevDriver;
    int prevCountry = -1;
    for (int i = first; i <= last; ++i) {
        const TRekZdarzenie &e = list[std::size_t(i)];
        const QByteArray label = e.NazwaOkresu();
        auto at = std::find(labels.begin(), labels.end(), label);
        // a label met again after another one keeps its first place; the list takes a label
        // only where it differs from the previous event's
        if (at == labels.end() && label != prevLabel)
            at = labels.insert(labels.end(), label);
        prevLabel = label;
        const std::int32_t driver = e.Id(1);
        if (driver != prevDriver
            && std::find(drivers.begin(), drivers.end(), driver) == drivers.end())
            drivers.push_back(driver);
        prevDriver = driver;
        const int country = e.CKR();
        if (country != prevCountry
            && std::find(countries.begin(), countries.end(), country) == countries.end())
            countries.push_back(country);
        prevCountry = country;
        keys.push_back({driver, country, at == labels.end() ? -1 : int(at - labels.begin())});
    }
    for (const std::int32_t driver : drivers)
        for (std::size_t l = 0; l < labels.size(); ++l)
            for (const int country : countries) {
                TKombinacja &k = out.emplace_back();
                k.Kierowca = driver;
                k.Etykieta = labels[l];
                k.Kraj = country;
                k.Dzien = day;
                podsumuj(engine, keys, {driver, country, int(l)}, labels[l], first, last, options,
                         k.Podsumowanie);
            }
}

void ObliczPojazd(ListaZdarzen &list, const TZadanie &z, const TUstawienia &u, WynikPojazdu &out)
{
    out.clear();
    if (list.empty())
        return;
    const EVObliczenia::TObliczeniaZdarzen engine(list, z.Ustawienia);
    const EVObliczenia::TOpcjeObliczen options = opcjeObliczen(u, z.TP1);
    for (std::int64_t d = u.PierwszyDzien; d <= u.OstatniDzien; ++d)
        ObliczDzien(engine, std::int32_t(d), options, out);
}

std::int64_t ObliczZeZdarzen(TEVSummaryDataSource &source, const std::vector<TZadanie> &jobs,
                             const EV_Odczyt::TIndeksCacheE &index, const TUstawienia &u,
                             const TParametry &p)
{
    source.Wyczysc();
    struct Wynik
    {
        WynikPojazdu kombinacje;
        std::int64_t zdarzenia = 0;
    };
    std::vector<std::unique_ptr<Wynik>> wyniki(jobs.size());
    std::int64_t events = 0;
    UruchamiaczFloty::TParametry r;
    r.Liczba = int(jobs.size());
    r.Watki = p.Watki;
    r.Przerwij = p.Przerwij;
    // the finished vehicles are taken in every few milliseconds, while the others are computed,
    // and not all at the end; the progress is told at most five times a second and at the end
    r.OdstepMs = 20;
    using Clock = std::chrono::steady_clock;
    Clock::time_point told{};
    r.Postep = [&](int done) {
        const Clock::time_point now = Clock::now();
        if (p.Postep && (done == r.Liczba || now - told >= std::chrono::milliseconds(200))) {
            p.Postep(done);
            told = now;
        }
    };
    r.Praca = [&](int i) {
        const TZadanie &z = jobs[std::size_t(i)];
        auto w = std::make_unique<Wynik>();
        // each thread keeps its event buffer from vehicle to vehicle: a vehicle-month is megabytes,
        // and mapping fresh pages for every vehicle costs the workers more than the computation
        thread_local ListaZdarzen list;
        WczytajZdarzenia(index, z, u, list);
        w->zdarzenia = std::int64_t(list.size());
        ObliczPojazd(list, z, u, w->kombinacje);
        wyniki[std::size_t(i)] = std::move(w);
    };
    // The runner hands the finished vehicles over in batches, each batch by position, but a later
    // batch may hold an earlier vehicle: the rows go in only in vehicle order, each vehicle as
    // soon as every vehicle before it is in, so that the rows are those of one thread.
    std::vector<char> gotowe(jobs.size(), 0);
    std::size_t nastepny = 0;
    r.Wstaw = [&](int i) {
        gotowe[std::size_t(i)] = 1;
        for (; nastepny < jobs.size() && gotowe[nastepny]; ++nastepny) {
            Wynik &w = *wyniki[nastepny];
            events += w.zdarzenia;
            for (const TKombinacja &k : w.kombinacje)
                source.DodajWiersz(k.Podsumowanie, jobs[nastepny].SN, k.Kraj, k.Dzien);
            wyniki[nastepny].reset();
        }
    };
    const int computed = UruchamiaczFloty::Uruchom(r);
    if (p.Postep && computed != r.Liczba)
        p.Postep(computed); // a cancelled run tells where it stopped
    return events;
}

} // namespace EV_RStatNowy_Zdarzenia
