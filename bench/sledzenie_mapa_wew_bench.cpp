// The vector-map tracking window with ten thousand vehicles: one current-events answer delivered to
// a window that tracks every vehicle and shown in its list model by ranged changes, against
// decoding and applying the answer alone; the vehicle layer with information boxes against bare
// symbols; the plate layout against computing the plates' pixels. Each pair is timed side by side
// in the same iterations.
#include "Application.h"
#include "CpuRatio.h"
#include "fleetsim/Backend.h"
#include "fleetsim/Text.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeUrzadzenia.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/StanyPojazdow.h"
#include "shell/Ikony.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tracking/SledzenieMapaWew.h"
#include "tracking/SledzenieMapaZewnetrzna.h"
#include "tracking/WarstwaSMW.h"
#include "tracking/ui/ListaSMW.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <random>

namespace {

using namespace velmo::sledzenie;

constexpr int kPojazdow = 10000;

// Keeps one encoded answer with what is needed to replay it: the id and SN pairs from which the
// stores are built, and the moment the emulator wrote it at, which the decoder is later given as
// its time.
struct Odpowiedz
{
    QByteArray body;
    std::vector<std::pair<std::int32_t, std::int32_t>> pojazdy; // id, SN
    double teraz = 0;
};

// Runs the emulator once, on the first call, and keeps the result in a function-local static, so
// both delivery benchmarks replay the same bytes and no timed loop pays for generating them.
const Odpowiedz &odpowiedz10k()
{
    static const Odpowiedz a = [] {
        Odpowiedz out;
        // Declared before the backend and therefore destroyed after it, so the emulator's data
        // directory outlasts its user. Whatever the benchmarks need is copied into out before both
        // go.
        QTemporaryDir dir;
        fleetsim::Options o;
        o.vehicles = kPojazdow;
        o.dataDir = dir.path().toStdString();
        out.teraz = fleetsim::dateTimeFrom(2025, 3, 11, 10, 0, 0);
        // A copy of the moment for the clock to capture by value, which freezes the emulator's
        // time at 10:00 for the whole exchange.
        const double teraz = out.teraz;
        o.clock = [teraz] { return teraz; };
        fleetsim::Backend backend(o);
        backend.init();
        // The login has to come first, because the session id in its answer is part of the request
        // for current events below.
        const fleetsim::Answer login = backend.process(
                "\r\n<ROZKAZ>Logowanie</ROZKAZ>\r\n\t<LOGIN>demo</LOGIN>\r\n\t<HASLO>demo</HASLO>");
        const std::string sesja(fleetsim::tagValue(login.body, "IDSESJI").value_or(""));
        const fleetsim::Answer zd = backend.process(
                "\r\n<IDSESJI>" + sesja + "</IDSESJI>\r\n<ROZKAZ>PrzeslijAktualneZdarzenia</ROZKAZ>"
                + "\r\n<INTERPRETACJA_DANYCH></INTERPRETACJA_DANYCH>"
                + "\r\n<INTERPRETACJA_STANOW></INTERPRETACJA_STANOW>\r\n<POMIARY07></POMIARY07>");
        out.body = QByteArray::fromStdString(zd.body);
        for (const fleetsim::VehicleSpec &v : backend.fleet().vehicles())
            out.pojazdy.emplace_back(v.id, v.sn);
        return out;
    }();
    return a;
}

// Takes the store pointer by reference and lets the state service capture that reference, so the
// caller can retarget the window to another store by assigning its own variable. That variable
// must outlive the logic object holding these services; while it is null, every vehicle lookup
// returns null.
TSledzenieMapaWewLogika::TUslugi uslugiDanych(TStanyPojazdow *&sklep)
{
    TSledzenieMapaWewLogika::TUslugi u;
    u.baza = []() -> const TOWarstwaBaz * { return nullptr; };
    u.nazwy = []() -> TOCacheDanychB * { return nullptr; };
    u.stanPojazdu = [&sklep](std::int32_t id) -> const TStanPojazdu * {
        return sklep ? sklep->StanPojazdu(id) : nullptr;
    };
    u.wlaczOdpytywanie = [] {};
    u.dzwiek = [](const QString &) {};
    return u;
}

// Takes three clock readings per iteration: t0 to t1 covers decoding and applying alone, t1 to t2
// the same work plus delivery to the window. The second span contains the first one's work, so a
// ratio of 1.3 means that the window adds 30 percent.
void BM_SMWDostawaRatio(benchmark::State &state)
{
    if (!velmo::bench::application(state, false))
        return;
    const Odpowiedz &a = odpowiedz10k();
    TStanyPojazdow *sklep = nullptr;
    TSledzenieMapaWewLogika dane(uslugiDanych(sklep));
    dane.Tworzenie = false;
    std::vector<std::int32_t> ids;
    for (const auto &[id, sn] : a.pojazdy)
        ids.push_back(id);
    // Vehicles go into the data first, then the list builds its order over that data, and the
    // model is put on top of the finished list.
    dane.UstawPojazdy(ids);
    TListaSMWLogika::TUslugi lu;
    lu.trzyWartosci = [](std::int32_t, std::int32_t &, std::int32_t &, std::int32_t &) { return false; };
    TListaSMWLogika lista(dane, lu);
    lista.PrzebudujKolejnosc();
    TModelListySMW model(lista);
    model.UstawKolumny(ukladsmw::DomyslnaKolejnosc(true));
    std::size_t zakresow = 0;
    // Counts emissions, not rows: neighbouring rows reported in one range add one. The total runs
    // over all iterations and is divided by their number at the end.
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&zakresow] { ++zakresow; });
    TOdpowiedzZdarzen zdekodowana;
    double samo = 0, calosc = 0;
    std::size_t dostarczone = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // a fresh store and a fresh decoder result: every vehicle changes in both measurements
        TStanyPojazdow s1, s2;
        for (TStanyPojazdow *s : {&s1, &s2}) {
            // Each store gets its own virtual-input table before its states are built. Two stores
            // are needed because the answer is applied twice per iteration, and a store that
            // already holds its values could not show them as changes again.
            s->UstawWejsciaWirtualne(std::make_shared<TOBXML_WejsciaWirtualne>());
            s->ZbudujStany(a.pojazdy);
        }
        state.ResumeTiming();
        const double t0 = velmo::bench::cpuSeconds();
        OdswiezanieBiezacych::CzytajOdpowiedz(a.body, a.teraz, a.teraz, zdekodowana);
        OdswiezanieBiezacych::Przekaz(zdekodowana, s1);
        // Collecting the changes belongs to the baseline too, since the window's side cannot do
        // without it; the ratio then shows only what the window costs.
        benchmark::DoNotOptimize(s1.ZbierzZmiany().size());
        // One reading both closes the first span and opens the second, so no work falls between
        // them.
        const double t1 = velmo::bench::cpuSeconds();
        OdswiezanieBiezacych::CzytajOdpowiedz(a.body, a.teraz, a.teraz, zdekodowana);
        OdswiezanieBiezacych::Przekaz(zdekodowana, s2);
        // From here the window's state service answers from s2. It must be set before the
        // deliveries below, which may look vehicles up through it.
        sklep = &s2;
        const QList<std::int32_t> zmiany = s2.ZbierzZmiany();
        for (std::int32_t id : zmiany)
            if (const TStanPojazdu *e = s2.StanPojazdu(id))
                dane.NowyStanPojazdu(id, *e);
        // Runs once after all deliveries, so the model sees the complete set of changed vehicles
        // and can join them into ranges.
        model.OdswiezPojazdy(dane.Zmienione);
        // The size is read before the set is cleared. Without the clearing, the next iteration
        // would start with this one's vehicles still listed.
        dostarczone = dane.Zmienione.size();
        dane.Zmienione.clear();
        // s2 is destroyed at the end of this iteration, so the pointer is dropped before the
        // window could reach a dead store.
        sklep = nullptr;
        const double t2 = velmo::bench::cpuSeconds();
        samo += t1 - t0;
        calosc += t2 - t1;
    }
    // Looks at the last iteration's count only, as each pass overwrites it. An answer that failed
    // to decode would otherwise pass for a very fast window.
    if (dostarczone != a.pojazdy.size())
        state.SkipWithError("not every vehicle was stored");
    state.counters["vehicles"] = double(dostarczone);
    // Summed seconds become milliseconds per iteration: 0.25 s over 5 iterations gives 50.
    state.counters["decode_apply_ms"] = samo * 1000 / double(state.iterations());
    state.counters["with_window_ms"] = calosc * 1000 / double(state.iterations());
    state.counters["ratio"] = samo > 0 ? calosc / samo : 0;
    state.counters["ranges"] = double(zakresow) / double(state.iterations());
}
BENCHMARK(BM_SMWDostawaRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

// The parameter group view with every one of the ten thousand vehicles: the same answer decoded
// and applied, then each changed vehicle delivered to the group view and its refresh tick run,
// against decoding and applying alone, side by side in the same iterations.
void BM_PodgladGrupowyDostawaRatio(benchmark::State &state)
{
    if (!velmo::bench::application(state, false))
        return;
    const Odpowiedz &a = odpowiedz10k();
    TStanyPojazdow *sklep = nullptr;
    TSledzenieMapaZewnetrznaLogika::TUslugi u;
    u.baza = []() -> const TOWarstwaBaz * { return nullptr; };
    // The same indirection as in uslugiDanych: the pointer is null outside the delivery part of an
    // iteration and points at s2 within it.
    u.stanPojazdu = [&sklep](std::int32_t id) -> const TStanPojazdu * {
        return sklep ? sklep->StanPojazdu(id) : nullptr;
    };
    u.wlaczOdpytywanie = [] {};
    u.pasek = [](const QString &) {};
    u.adresLokalny = [](double, double) { return QString(); };
    TSledzenieMapaZewnetrznaLogika grupa(u);
    grupa.NiePokazane = false;
    std::vector<std::int32_t> ids;
    for (const auto &[id, sn] : a.pojazdy)
        ids.push_back(id);
    grupa.DodajPojazdy(ids);
    TOdpowiedzZdarzen zdekodowana;
    double samo = 0, calosc = 0;
    std::size_t dostarczone = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TStanyPojazdow s1, s2;
        for (TStanyPojazdow *s : {&s1, &s2}) {
            s->UstawWejsciaWirtualne(std::make_shared<TOBXML_WejsciaWirtualne>());
            s->ZbudujStany(a.pojazdy);
        }
        state.ResumeTiming();
        const double t0 = velmo::bench::cpuSeconds();
        OdswiezanieBiezacych::CzytajOdpowiedz(a.body, a.teraz, a.teraz, zdekodowana);
        OdswiezanieBiezacych::Przekaz(zdekodowana, s1);
        benchmark::DoNotOptimize(s1.ZbierzZmiany().size());
        const double t1 = velmo::bench::cpuSeconds();
        OdswiezanieBiezacych::CzytajOdpowiedz(a.body, a.teraz, a.teraz, zdekodowana);
        OdswiezanieBiezacych::Przekaz(zdekodowana, s2);
        sklep = &s2;
        const QList<std::int32_t> zmiany = s2.ZbierzZmiany();
        // Counted by hand in the loop below, so it has to start from zero in each pass to be
        // comparable with the fleet's size.
        dostarczone = 0;
        for (std::int32_t id : zmiany)
            if (const TStanPojazdu *e = s2.StanPojazdu(id)) {
                grupa.NowyStanPojazdu(id, *e);
                ++dostarczone;
            }
        // One tick follows all deliveries and lies inside the measured span, so the refresh they
        // lead to is paid for here.
        grupa.TikOdswiezania();
        sklep = nullptr;
        const double t2 = velmo::bench::cpuSeconds();
        samo += t1 - t0;
        calosc += t2 - t1;
    }
    // The second condition checks that the group took in every vehicle given to DodajPojazdy, not
    // only that the states were handed over.
    if (dostarczone != a.pojazdy.size() || grupa.LiczbaPojazdow() != int(a.pojazdy.size()))
        state.SkipWithError("not every vehicle was delivered");
    state.counters["vehicles"] = double(dostarczone);
    state.counters["decode_apply_ms"] = samo * 1000 / double(state.iterations());
    state.counters["with_group_view_ms"] = calosc * 1000 / double(state.iterations());
    state.counters["ratio"] = samo > 0 ? calosc / samo : 0;
}
BENCHMARK(BM_PodgladGrupowyDostawaRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

// Ten thousand vehicles spread over a 1920 x 1080 view of 1/1000 degree per pixel.
struct Flota
{
    // Owns the records, while wsk lists them in the same order as the plain pointers Rysuj takes.
    // Growing this vector moves the unique_ptrs but not the records, so the pointers stay valid.
    std::vector<std::unique_ptr<TRekPodgladuPojazdu>> rekordy;
    std::vector<TRekPodgladuPojazdu *> wsk;
};

// Splits non-negative degrees into a word of degrees and whole minutes and a word of
// ten-thousandths of a minute. For 52.5125 the minutes are 30.75, which gives 5230 and 7500.
void ddmm(double st, std::int16_t &slowo, std::int16_t &ulamek)
{
    const int d = int(st);
    const double min = (st - d) * 60;
    slowo = std::int16_t(d * 100 + int(min));
    ulamek = std::int16_t(std::lround((min - int(min)) * 10000));
}

const Flota &flota()
{
    static const Flota f = [] {
        Flota nowa;
        std::mt19937 los(3);
        // The ranges keep each vehicle inside the picture: through piksel, longitudes 16.02 to
        // 17.9 become x 20 to 1900 and latitudes 52.98 to 52.0 become y 20 to 1000. The fixed seed
        // above repeats the same layout from run to run.
        std::uniform_real_distribution<double> dl(16.02, 17.9), sz(52.0, 52.98);
        for (int i = 1; i <= kPojazdow; ++i) {
            auto p = std::make_unique<TRekPodgladuPojazdu>();
            p->Id = i;
            p->SN = 1000 + i;
            p->Nazwa = "Pojazd " + QByteArray::number(i);
            p->Rejestracja = "PO " + QByteArray::number(10000 + i);
            p->Stan.UstawIdZdarzenia(i);
            std::int16_t a = 0, b = 0;
            ddmm(sz(los), a, b);
            p->Stan.UstawSzerokoscDDMM(a);
            p->Stan.UstawSzerokoscUlamek(b);
            ddmm(dl(los), a, b);
            p->Stan.UstawDlugoscDDMM(a);
            p->Stan.UstawDlugoscUlamek(b);
            p->Stan.UstawPredkosc(std::uint8_t(i % 3 ? 50 : 0));
            p->Stan.UstawKurs(std::int16_t(i % 360));
            p->CzasStanu = velmo::now();
            // a symbol of the program's list on its shade, as the fleet server's vehicles carry
            Robocze::IkonaPojazduKoduj(i % 2 ? velmo::kolorRGB(5, 198, 69) : velmo::kolorRGB(230, 120, 0),
                                       velmo::kKolorBialy, i % 12, p->IKHI, p->IKLO);
            // The raw pointer is taken before the move on the next line, after which p is null.
            nowa.wsk.push_back(p.get());
            nowa.rekordy.push_back(std::move(p));
        }
        return nowa;
    }();
    return f;
}

// Longitude comes first. Rows grow downwards while latitude grows upwards, hence the subtraction
// from 53: longitude 17.0 and latitude 52.5 give pixel (1000, 500).
QPoint piksel(double dl, double sz)
{
    return QPoint(int(std::lround((dl - 16.0) * 1000)), int(std::lround((53.0 - sz) * 1000)));
}

void BM_SMWWarstwaRatio(benchmark::State &state)
{
    if (!velmo::bench::application(state, false))
        return;
    const Flota &f = flota();
    // the symbols' pictures as the start-up installs them, so that a bare symbol is drawn
    Robocze::UstawObrazyIkonPojazdow([](int) { return velmo::heavyVehiclePicture(); },
                                     velmo::vehicleShadowPicture());
    TWarstwaPojazdowSMW::TUslugi u;
    u.piksel = piksel;
    TWarstwaPojazdowSMW warstwa(u);
    QImage baza(1920, 1080, QImage::Format_RGB888);
    baza.fill(Qt::white);
    QImage obraz;
    TOpcjeWarstwySMW zRamkami, gole;
    // Both option sets switch these two off, so among the options set here the sides differ in
    // DanePojazdow alone.
    zRamkami.DaneRQ = zRamkami.DaneTacho = gole.DaneRQ = gole.DaneTacho = false;
    zRamkami.DanePojazdow = true;
    gole.DanePojazdow = false;
    int ramek = 0;
    velmo::bench::ratio(
            state,
            [&] {
                warstwa.Rysuj(obraz, &baza, f.wsk, -1, -1, {}, {}, zRamkami);
                // Read straight after the draw with boxes, because the bare draw uses the same
                // layer object.
                ramek = warstwa.Licznik().ramki;
            },
            [&] { warstwa.Rysuj(obraz, &baza, f.wsk, -1, -1, {}, {}, gole); });
    state.counters["boxes"] = ramek;
}
BENCHMARK(BM_SMWWarstwaRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

// Both sides compute the same pixels in the same loop, and only the first then lays out the
// plates, so whatever the ratio has above 1 is the layout's cost.
void BM_SMWTabliceRatio(benchmark::State &state)
{
    const Flota &f = flota();
    // Sized once, outside the timing. Each pass overwrites every element, so no point is left
    // empty when UlozTablice reads them.
    std::vector<std::optional<QPoint>> punkty(f.wsk.size());
    std::vector<QPoint> ulozone;
    velmo::bench::ratio(
            state,
            [&] {
                for (std::size_t i = 0; i < f.wsk.size(); ++i) {
                    const velmo::GeoPoint g = TWarstwaPojazdowSMW::Pozycja(f.wsk[i]->Stan);
                    punkty[i] = piksel(g.lon, g.lat);
                }
                ulozone = TWarstwaPojazdowSMW::UlozTablice(punkty);
                benchmark::DoNotOptimize(ulozone.data());
            },
            [&] {
                for (std::size_t i = 0; i < f.wsk.size(); ++i) {
                    const velmo::GeoPoint g = TWarstwaPojazdowSMW::Pozycja(f.wsk[i]->Stan);
                    punkty[i] = piksel(g.lon, g.lat);
                }
                benchmark::DoNotOptimize(punkty.data());
            });
}
BENCHMARK(BM_SMWTabliceRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
