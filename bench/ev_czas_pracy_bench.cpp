// The working-time report from device events: a run for one driver over a month (five whole weeks,
// Monday 2026-03-02 to Sunday 2026-04-05) on the three trucks he drove, from a warm day cache: the
// collection of his events (the days of each truck with the reading margin, the identifier words
// marked, his runs fenced by separators), the activity intervals, the summary rows, the day charts'
// minute points, the driving limits through the rules engine and the two display filters; against
// reading the same day files alone with TOEV_Odczyt::WczytajZCache, in the same run.
//
// The day files: about 3,000 events a truck-day (one every 29 seconds, day and night), his id in
// the first identifier word on the days he drives that truck and other drivers' ids on the other
// days, the tachograph state word (in the fourth identifier word) with his slot-1 activity through
// the day (work, driving with short stops at work, breaks, a lunch rest, availability, the night's
// rest), the distance counters and the fuel level with a refuelling, the ignition and a pump on the
// inputs (named in the trucks' signal definitions, so the input-state texts are the program's own),
// and a trip abroad each week.
#include "CpuRatio.h"

#include "events/EV_Odczyt.h"
#include "events/PomoceEVTacho.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "shell/WizualizacjaStanowWeWy.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/TabeleWspolne.h"
#include "tacho/EV_LimityCzasuPracy.h"
#include "tacho/EV_OdcinkiCzasuPracy.h"
#include "tacho/EV_PodsumowaniaCzasuPracy.h"
#include "tacho/EV_WykresyCzasuPracy.h"
#include "tacho/EV_ZdarzeniaKierowcy.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

constexpr std::int64_t kOd = 46083; // Monday 2026-03-02
constexpr std::int64_t kDni = 35;   // to Sunday 2026-04-05
constexpr int kMargines = 2;        // days read on each side of the period
constexpr std::int64_t kPierwszyPlik = kOd - kMargines;
constexpr std::int64_t kOstatniPlik = kOd + kDni - 1 + kMargines;
constexpr int kNaDobe = 2979; // one event every 29 seconds
constexpr std::int32_t kKierowca = 5001;
constexpr std::array<std::int32_t, 3> kSN{71001, 71002, 71003};
constexpr std::array<std::int32_t, 3> kIdPojazdu{11, 12, 13};

// The truck the driver takes on day d: a different one each day of a three-day turn; none on
// Sundays (the other drivers use all three then).
int pojazdKierowcy(std::int64_t d)
{
    if ((d - kOd) % 7 == 6)
        return -1;
    return int(d % 3);
}

// Slot-1 activity at a second of his day: 0 rest, 1 availability, 2 work, 3 driving.
int czynnoscDnia(int s, std::int64_t d)
{
    const int m = s / 60;
    const int przesuniecie = int(d % 4) * 7; // the shift starts at slightly different times
    const int t = m - przesuniecie;
    if (t < 6 * 60 || t >= 17 * 60 + 30)
        return 0;
    if (t < 6 * 60 + 25)
        return 2; // the morning check
    if (t < 10 * 60 + 40) {
        // driving, with a minute of work at a stop every 50 minutes
        return (t - 6 * 60 - 25) % 50 == 49 ? 2 : 3;
    }
    if (t < 11 * 60 + 25)
        return 0; // the 45-minute break
    if (t < 12 * 60)
        return 2; // unloading
    if (t < 12 * 60 + 30)
        return 1;
    if (t < 15 * 60 + 50)
        return (t - 12 * 60 - 30) % 40 == 39 ? 2 : 3;
    if (t < 16 * 60 + 5)
        return 0; // a short break
    if (t < 17 * 60)
        return 3;
    return 2; // parking and the end of the shift
}

struct Miesiac
{
    QTemporaryDir dir;
    QString folder;
    std::size_t rekordy = 0;
    std::shared_ptr<TOBXML_SygnalyPoj> sygnaly;

    Miesiac()
    {
        folder = dir.path() + QStringLiteral("/CacheE/");
        QDir().mkpath(folder);
        std::vector<TRekZdarzenie> dzien;
        for (std::size_t p = 0; p < kSN.size(); ++p) {
            std::int32_t licznik = 300000000 + std::int32_t(p) * 1000000;
            double paliwo = 300;
            std::int32_t licznikPaliwa = 5000000;
            for (std::int64_t d = kPierwszyPlik; d <= kOstatniPlik; ++d) {
                const bool jego = pojazdKierowcy(d) == int(p);
                // another driver's day: the same kind of shift, his id, another order of things
                const std::int32_t kierowca
                        = jego ? kKierowca : 6000 + std::int32_t((d * 3 + std::int64_t(p)) % 9);
                const std::int64_t dzienZmiany = jego ? d : d + 1 + std::int64_t(p);
                const bool zagranica = (d - kOd) % 7 == 3; // a trip abroad midweek
                dzien.clear();
                for (int i = 0; i < kNaDobe; ++i) {
                    const int s = int(std::int64_t(i) * 86400 / kNaDobe);
                    const int c = czynnoscDnia(s, dzienZmiany);
                    const bool jazda = c == 3;
                    TRekZdarzenie r;
                    r.UstawSN(kSN[p]);
                    r.UstawCzas(double(d) + (s + 0.5) / 86400.0);
                    r.UstawCzasOd(r.Czas() - 0.0002);
                    r.UstawCzasDo(r.Czas() + 0.0002);
                    r.UstawDlugosc(17.0 + i * 1e-5);
                    r.UstawSzerokosc(51.0 + i * 1e-5);
                    r.UstawId(1, kierowca);
                    if (p == 2 && c != 0)
                        r.UstawId(2, 7001); // a co-driver on the third truck
                    PomoceEV::TStanSlotuTacho s1, s2;
                    s1.Karta = 1;
                    s1.Czynnosc = std::uint8_t(c);
                    s1.Przedzial = std::uint8_t(c == 3 ? 1 : 0);
                    s2.Karta = p == 2 ? 1 : 0;
                    s2.Czynnosc = std::uint8_t(p == 2 && c == 3 ? 1 : 0);
                    s2.Przedzial = 0;
                    // the state word in the fourth identifier word, as the devices send it
                    r.UstawId(4, std::int32_t(PomoceEV::SpakujStanTachografu(s2, s1)));
                    if (jazda)
                        licznik += 640 + (i % 7) * 10; // about 80 km/h
                    r.UstawLicznik1(licznik - 40);
                    r.UstawLicznik2(licznik);
                    r.UstawLicznik3(licznik + 15);
                    const int v = jazda ? 70 + (i % 20) : 0;
                    r.UstawPredkosc(v);
                    r.UstawVMax(v + 4);
                    r.UstawObroty(jazda ? 1400 + (i % 9) * 30 : 0);
                    r.UstawObrotyMax(jazda ? 1500 + (i % 9) * 30 : 0);
                    r.UstawGPS(jazda ? 80 + i % 20 : 0);
                    std::uint32_t f = jazda ? 1u << TRekZdarzenie::F1_Jazda : 0;
                    const bool zagr = zagranica && s > 9 * 3600 && s < 14 * 3600;
                    if (!zagr)
                        f |= 1u << TRekZdarzenie::F1_Kraj;
                    if (i > 0 && jazda != (dzien.back().Flaga1(TRekZdarzenie::F1_Jazda)))
                        f |= 1u << TRekZdarzenie::F1_StanJazdy;
                    if (i > 0 && zagr != !dzien.back().Flaga1(TRekZdarzenie::F1_Kraj))
                        f |= 1u << TRekZdarzenie::F1_Granica;
                    if (jazda) {
                        paliwo -= 0.21;
                        licznikPaliwa += 2;
                    }
                    if (paliwo < 60 && c == 2) {
                        f |= 1u << TRekZdarzenie::F1_Tankowanie;
                        r.UstawZmianaPaliwa(340 - paliwo);
                        paliwo = 340;
                    }
                    if (jazda && v > 88)
                        f |= 1u << TRekZdarzenie::F1_PrzekroczeniePredkosci;
                    r.UstawFlagi1(f);
                    r.UstawPaliwo(paliwo);
                    r.UstawLicznikPaliwa(licznikPaliwa);
                    // input 1 the ignition, input 3 the pump while unloading, input 5 the
                    // cooler of the second truck (a refrigerated one) while the engine runs
                    const bool pompa = c == 2 && s / 60 % 3 == 0;
                    const bool chlodnia = p == 1 && c != 0;
                    r.UstawWejscia((c != 0 ? 1u : 0u) | (pompa ? 4u : 0u) | (chlodnia ? 16u : 0u));
                    dzien.push_back(r);
                }
                EV_Odczyt::ZapiszPlikDnia(folder + EV_Odczyt::NazwaPlikuDnia(kSN[p], d),
                                          dzien.data(), dzien.size());
                rekordy += dzien.size();
            }
        }
        // the trucks' signal definitions: the ignition is built in, the pump and a cooler named
        sygnaly = std::make_shared<TOBXML_SygnalyPoj>();
        for (std::int32_t sn : kSN)
            for (int we : {3, 5}) {
                auto r = std::make_unique<TRekSygnalyPoj>();
                r->SN = sn;
                r->RJ = 1;
                r->IDN = we;
                r->O0 = r->O1 = 1;
                r->N1 = we == 3 ? QStringLiteral("Pompa") : QStringLiteral("Chłodnia");
                r->A1 = 32;
                sygnaly->Dodaj(std::move(r));
            }
    }
};

const Miesiac &miesiac()
{
    static const Miesiac m;
    return m;
}

// The name cache's answers for the three trucks and the driver.
class Nazwy final : public czas_pracy::TNazwyZbierania
{
public:
    std::int32_t SNPojazdu(std::int32_t id) override
    {
        for (std::size_t i = 0; i < kIdPojazdu.size(); ++i)
            if (kIdPojazdu[i] == id)
                return kSN[i];
        return 0;
    }
    QString NazwaPojazdu(std::int32_t id) override { return QStringLiteral("Ciągnik %1").arg(id); }
    std::int32_t PojazdTP1(std::int32_t) override { return 12; }
    QString NazwaKierowcy(std::int32_t id) override
    {
        return QStringLiteral("Kierowca %1").arg(id);
    }
    void PozycjeKTCH(std::int32_t, czas_pracy::ListaPojazdowKierowcy &lista) override
    {
        for (std::int32_t id : kIdPojazdu)
            lista.push_back({id, QStringLiteral("2026-03-20")});
    }
};

// The vehicle lookups of the name cache; the input-state texts from the program's signal
// definitions (TOWizualizacjaStanowWeWy over the signal table).
class Opisy final : public czas_pracy::TZrodloOpisowGlobalne
{
public:
    std::int32_t IdPojazduZSN(std::int32_t sn) override
    {
        for (std::size_t i = 0; i < kSN.size(); ++i)
            if (kSN[i] == sn)
                return kIdPojazdu[i];
        return 0;
    }
    std::int32_t PojazdTP1(std::int32_t) override { return 12; }
    QString NazwaPojazduZSN(std::int32_t sn) override
    {
        return QStringLiteral("Ciągnik %1").arg(IdPojazduZSN(sn));
    }
};

struct Wynik
{
    std::size_t zdarzenia = 0, odcinki = 0, wiersze = 0, dniWykresow = 0, wykroczenia = 0,
                podsumowaniaLimitow = 0, tryby = 0;
    TEV_LimityCzasuPracy::Wynik::Rodzaj limity = TEV_LimityCzasuPracy::Wynik::Pominiety;
};

void BM_EvCzasPracy_MonthOnThreeTrucksFromWarmDayCache(benchmark::State &state)
{
    const Miesiac &m = miesiac();
    glowny::TabelaSygnalowPoj = m.sygnaly;
    TOWizualizacjaStanowWeWy wizualizacja;
    wizualizacja.ustawZegar([] { return TDateTime(kOd + kDni + 1); });
    wizualizacja.ustawZlecenie([](std::int32_t) {});

    TOEV_Odczyt odczyt;
    odczyt.ustawFolder(m.folder);
    Nazwy nazwy;
    Opisy opisy;
    czas_pracy::TUslugiZbierania uslugi;
    uslugi.Czytnik = czas_pracy::CzytnikCache(odczyt);
    uslugi.Nazwy = &nazwy;

    czas_pracy::TZakresZbierania zakres;
    zakres.IdKierowcy = kKierowca;
    zakres.PojazdyKierowcy = czas_pracy::PojazdyKierowcy(nazwy, kKierowca);
    zakres.Od = double(kOd);
    zakres.Do = double(kOd + kDni - 1) + 86399.0 / 86400;

    TRekOpcjeRTar rekord;
    EV_RTar_Opcje::OpcjeDomyslne(rekord);
    rekord.ustawPrzelacznik(TRekOpcjeRTar::Okres2Tyg,
                            true); // "Zaokrąglaj zakres do pełnych tygodni"
    czas_pracy::TUstawieniaOdcinkow ustawienia;
    ustawienia.Opcje = czas_pracy::TOpcjeCzasuPracy::Z(rekord, 2);
    ustawienia.Zrodlo = &opisy;
    const EV_WykresyCzasuPracy::TUstawieniaWykresow kolory;
    TEV_LimityCzasuPracy limity;
    limity.UstawKatalogDebugowania(QString());

    TOEV_Odczyt sam;
    sam.ustawFolder(m.folder);

    Wynik w;
    std::size_t odczytane = 0;
    // CPU seconds of the collection, intervals, summaries, charts, limits and display filters
    std::array<double, 6> etapy{};
    const auto bieg = [&] {
        double t = velmo::bench::cpuSeconds();
        auto etap = [&t](double &suma) {
            const double teraz = velmo::bench::cpuSeconds();
            suma += teraz - t;
            t = teraz;
        };
        czas_pracy::ListaZdarzen zdarzenia
                = czas_pracy::WczytajZdarzenia(uslugi, zakres, kMargines);
        etap(etapy[0]);
        TListaOdcinkow odcinki;
        czas_pracy::WyznaczOdcinki(odcinki, zdarzenia, zakres.Od, zakres.Do, ustawienia);
        etap(etapy[1]);
        TListaPodsumowan wiersze;
        QStringList tryby;
        czas_pracy::WyznaczPodsumowania(wiersze, tryby, odcinki, zakres.Od, zakres.Do,
                                        ustawienia.Opcje, opisy);
        etap(etapy[2]);
        const EV_WykresyCzasuPracy::TListaWykresowDnia wykresy
                = EV_WykresyCzasuPracy::RysujWykresy(odcinki, kolory);
        etap(etapy[3]);
        // the run hands its collected list to the limits, its last reader (as the window does)
        const std::size_t zebrane = zdarzenia.size();
        const TEV_LimityCzasuPracy::Wynik l
                = limity.WyznaczLimity(std::move(zdarzenia), kKierowca, rekord);
        etap(etapy[4]);
        czas_pracy::UsunKrotkieOdcinki(odcinki, ustawienia.Opcje.MinT);
        czas_pracy::UsunKrotkiePrzerwy(odcinki, ustawienia.Opcje.MinPrzerwa);
        etap(etapy[5]);
        w = {zebrane,
             odcinki.size(),
             wiersze.size(),
             wykresy.size(),
             limity.Wykroczenia().size(),
             limity.Podsumowania().size(),
             std::size_t(tryby.size()),
             l.Przebieg};
    };
    const auto samOdczyt = [&] {
        odczytane = 0;
        for (std::int32_t sn : kSN) {
            sam.WczytajZCache(sn, kPierwszyPlik, kOstatniPlik);
            odczytane += sam.Zdarzenia.size();
            benchmark::DoNotOptimize(sam.Zdarzenia.data());
        }
    };
    // warm: the day files in the page cache, the readers' lists grown once
    bieg();
    samOdczyt();
    etapy.fill(0);
    velmo::bench::ratio(state, bieg, samOdczyt);
    glowny::TabelaSygnalowPoj.reset();
    if (odczytane != m.rekordy || w.limity != TEV_LimityCzasuPracy::Wynik::Policzony
        || w.dniWykresow < std::size_t(kDni) - 1 || w.odcinki == 0 || w.tryby == 0) {
        state.SkipWithError("the month's run did not cover the driver's month");
        return;
    }
    state.counters["day_files"] = double(kSN.size()) * double(kOstatniPlik - kPierwszyPlik + 1);
    state.counters["events_read"] = double(odczytane);
    state.counters["events_collected"] = double(w.zdarzenia);
    state.counters["intervals"] = double(w.odcinki);
    state.counters["summary_rows"] = double(w.wiersze);
    state.counters["modes"] = double(w.tryby);
    state.counters["chart_days"] = double(w.dniWykresow);
    state.counters["violations"] = double(w.wykroczenia);
    state.counters["limit_rows"] = double(w.podsumowaniaLimitow);
    const char *const nazwyEtapow[] = {"collect_ms", "intervals_ms", "summaries_ms",
                                       "charts_ms",  "limits_ms",    "filters_ms"};
    static_assert(std::size(nazwyEtapow) == std::tuple_size_v<decltype(etapy)>);
    for (std::size_t i = 0; i < etapy.size(); ++i)
        state.counters[nazwyEtapow[i]] = 1000 * etapy[i] / double(state.iterations());
}
BENCHMARK(BM_EvCzasPracy_MonthOnThreeTrucksFromWarmDayCache)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(6);

} // namespace
