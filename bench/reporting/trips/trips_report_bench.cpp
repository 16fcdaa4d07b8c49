// The trips report from a warm day cache, end to end through its logic (reading, preparation,
// rows) and into the grid model with the text of every cell (what the grid's column fit asks of
// it when the rows arrive), against plain reads of the same day files: one busy vehicle over 31
// days, and 20 vehicles over 31 days in the multi-vehicle mode. The cache is warm as a run leaves
// it: the days from two before the start are there too. "ratio" is the counter to watch (the
// target is at most 3).
#include "core/RoboczeDaty.h"
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "reporting/output/GridModel.h"
#include "reporting/trips/EV_Przejazdy.h"
#include "reporting/trips/EV_PrzejazdyKomorki.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr std::int64_t kFirst = 46000;
constexpr std::int64_t kDays = 31;

using R = TRekZdarzenie;

struct Cache
{
    QTemporaryDir dir;
    QString folder;
    std::vector<QString> files;
};

// Days of drives and stops (a boundary every 60 events), an area change every 300, a refuelling
// and a speeding mark now and then, counters in metres.
void fill(Cache &out, std::int32_t sn, int perDay)
{
    std::vector<R> day;
    std::int32_t odo = 100000;
    for (std::int64_t d = kFirst - EV_Przejazdy::kDodatkoweDni; d < kFirst + kDays; ++d) {
        day.clear();
        for (int i = 0; i < perDay; ++i) {
            R r;
            r.UstawSN(sn);
            r.UstawCzas(double(d) + (i + 0.5) / perDay);
            r.UstawSzerokosc(52.0 + i * 1e-5);
            r.UstawDlugosc(16.0 + i * 1e-5);
            const bool driving = (i / 60) % 2 == 0;
            if (driving)
                odo += 180;
            r.UstawLicznik1(odo);
            r.UstawLicznik2(odo);
            std::uint32_t f = driving ? 1u << R::F1_Jazda : 0;
            if (i % 60 == 0)
                f |= 1u << R::F1_StanJazdy;
            if (i % 300 == 0)
                f |= 1u << R::F1_ZmianaObszaru;
            if (i % 997 == 500)
                f |= 1u << R::F1_Tankowanie;
            if (driving && i % 211 == 30)
                f |= 1u << R::F1_PrzekroczeniePredkosci;
            r.UstawFlagi1(f);
            if ((i / 300) % 4)
                r.UstawObszar(1, 100 + (i / 300) % 4);
            r.UstawId(1, 555);
            day.push_back(r);
        }
        const QString path = out.folder + EV_Odczyt::NazwaPlikuDnia(sn, d);
        EV_Odczyt::ZapiszPlikDnia(path, day.data(), day.size());
        out.files.push_back(path);
    }
}

const Cache &cache(int vehicles, int perDay)
{
    static std::map<int, std::unique_ptr<Cache>> caches;
    auto &c = caches[vehicles];
    if (!c) {
        c = std::make_unique<Cache>();
        c->folder = c->dir.path() + QStringLiteral("/CacheE/");
        QDir().mkpath(c->folder);
        for (int v = 0; v < vehicles; ++v)
            fill(*c, 53001 + v, perDay);
    }
    return *c;
}

// The day files read by the cache's own file reader (whatever form the files are stored in), into
// a list kept from call to call as the report's reader keeps its own.
std::size_t plainRead(const Cache &c, std::vector<R> &list)
{
    list.clear();
    for (const QString &path : c.files)
        EV_Odczyt::CzytajPlikDnia(path, list);
    return list.size();
}

using Model = velmo::grid::RowTableModel<const TRekEkran *>;

// The grid model as the report's window makes it: the 22 columns in id order, every text from
// the cell function.
std::unique_ptr<Model> gridModel(const EV_PrzejazdyKomorki::TKontekst &k)
{
    namespace K = EV_PrzejazdyKomorki;
    std::vector<Model::Column> columns;
    for (int id = 0; id < K::kLiczbaKolumn; ++id) {
        velmo::grid::ColumnSpec spec;
        spec.id = id;
        spec.caption = QString::fromUtf8(K::Kolumny()[std::size_t(id)].tytul);
        auto text = [id, &k](const TRekEkran *const &w) {
            return K::TekstKomorki(id, w, k).Tekst;
        };
        columns.push_back(Model::Column{
                spec, [text](const TRekEkran *const &w) { return QVariant(text(w)); }, text});
    }
    return std::make_unique<Model>(std::move(columns));
}

struct Report
{
    EV_Przejazdy::TRaport raport;
    EV_PrzejazdyKomorki::TKontekst kontekst;
    std::unique_ptr<Model> model = gridModel(kontekst);
    std::size_t rows = 0, cellBytes = 0;
    int vehicles;
    Report(const Cache &c, int n)
        : vehicles(n)
    {
        raport.Odczyt.ustawFolder(c.folder);
        raport.WejsciaWirtualne = false;
        raport.Uslugi = {};
        raport.SNPojazdu = [](std::int32_t id) { return 53000 + id; };
        raport.NazwaPojazdu = [](std::int32_t id) { return QString::number(id); };
        raport.CzytajBezCache = [] { return false; };
        raport.UstawBezCache = [](bool) {};
    }
    std::size_t run()
    {
        EV_Przejazdy::TParametryRun p;
        p.Wiele = vehicles > 1;
        p.IdPojazdu = 1;
        for (int v = 1; v <= vehicles; ++v)
            p.Pojazdy.push_back(v);
        p.Od = double(kFirst);
        p.Do = double(kFirst + kDays) - 1.0 / 86400;
        raport.Oblicz(p);
        std::vector<const TRekEkran *> grid;
        grid.reserve(raport.Wiersze.size());
        for (const auto &w : raport.Wiersze)
            grid.push_back(w.get());
        model->setRows(std::move(grid));
        rows = model->rows().size();
        cellBytes = 0;
        for (int row = 0; row < int(rows); ++row)
            for (int id = 0; id < EV_PrzejazdyKomorki::kLiczbaKolumn; ++id)
                cellBytes += std::size_t(model->displayText(row, id).size());
        return rows;
    }
};

// Everything of a single vehicle's report on: the day rows, an invoice at every refuelling (some
// above the tolerance), the drivers' activities of every drive start (answered at once, as a
// local server would), the business marking, and the summary page with its stop places (addresses
// from a local stand-in of the address store).
void everything(Report &r)
{
    TRekOpcjePrzej &o = r.raport.Opcje.Rekord;
    o.ustawPrzelacznik(TRekOpcjePrzej::SumyDzienne, true);
    o.ustawPrzelacznik(TRekOpcjePrzej::FakTank, true);
    o.ustawPrzelacznik(TRekOpcjePrzej::AktKier, true);
    o.ustawPrzelacznik(TRekOpcjePrzej::Tankowanie, true);
    r.raport.Opcje.JazdaSluzbNext = 10;
    r.raport.Uslugi.NazwaKierowcy = [](std::int32_t) { return QStringLiteral("Jan Kowalski"); };
    r.raport.FakturyPojazdu = [](std::int32_t, TDateTime od, TDateTime doKonca) {
        std::vector<EV_PrzejazdyWiersze::TFaktura> f;
        for (double t = od; t <= doKonca; t += 1.0 / 3)
            f.push_back({t + 0.01, 40.0 + std::fmod(t * 7, 30.0), QStringLiteral("Stacja")});
        return f;
    };
    r.raport.KSY11Pojazdu = [](std::int32_t) { return 0; };
    EV_PrzejazdySluzbowe::TUslugi &u = r.raport.UslugiSluzbowe;
    // the answer is made once: what is measured is the client's reading of it
    auto odpowiedz = std::make_shared<QList<QByteArray>>();
    u.PobierzAktywnosci = [odpowiedz](const QByteArray &, TDateTime od, TDateTime doKonca,
                                      QList<QByteArray> &wynik) {
        if (!odpowiedz->isEmpty()) {
            wynik = *odpowiedz;
            return 0;
        }
        QList<QByteArray> &linie = *odpowiedz;
        // a report two minutes into every drive of the fixture (a boundary every 120 events)
        for (double d = std::floor(od); d < doKonca; d += 1)
            for (int i = 0; i < 2900; i += 120) {
                const double t = d + (i + 0.5) / 2900 + 2.0 / 1440;
                linie << "<AKTK>" << "<XID>7</XID>"
                      << "<DATA>" + Robocze::DataCzasTekstXML(t) + "</DATA>"
                      << QByteArray(i % 360 ? "<AKTYW>Klient</AKTYW>" : "<AKTYW>Dom</AKTYW>")
                      << "<LATNS>52.1</LATNS>" << "<LONEW>16.1</LONEW>" << "</AKTK>";
            }
        wynik = linie;
        return 0;
    };
    u.XIDKierowcyWgNazwy = [](const QString &) -> std::optional<std::int32_t> { return 7; };
    u.NazwaKierowcyWgXID = [](std::int32_t) { return QStringLiteral("Jan Kowalski"); };
    u.CzynnoscWyrJazd = [](const QString &t) { return t == QStringLiteral("Klient"); };
    u.CzynnoscJazdaPrywatna = [](const QString &) { return false; };
    u.NazwaObszaruWgIdSrv = [](std::int32_t) { return QString(); };
    r.raport.UslugiMiejsc = [] {
        EV_PrzejazdyPodsumowanie::TUslugiMiejsc m;
        m.Adres = [](double szer, double dl) {
            return QStringLiteral("Adres %1 %2").arg(szer, 0, 'f', 3).arg(dl, 0, 'f', 3);
        };
        m.Obszary = [](double, double) { return QString(); };
        return m;
    };
}

void ratio(benchmark::State &state, int vehicles, int perDay, bool wszystko = false)
{
    const Cache &c = cache(vehicles, perDay);
    Report r(c, vehicles);
    if (wszystko)
        everything(r);
    using Clock = std::chrono::steady_clock;
    std::size_t events = 0;
    std::vector<R> list;
    plainRead(c, list);
    r.run();
    double base = std::numeric_limits<double>::max(), work = std::numeric_limits<double>::max();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(events = plainRead(c, list));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(r.run());
        const auto t2 = Clock::now();
        base = std::min(base, std::chrono::duration<double>(t1 - t0).count());
        work = std::min(work, std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["ratio"] = base > 0 ? work / base : 0;
    state.counters["events"] = double(std::max(events, list.size()));
    state.counters["rows"] = double(r.rows);
    state.counters["places"] = double(r.raport.MiejscaPostojow.Miejsca.size());
}

void BM_TripsReportMonthRatio(benchmark::State &state)
{
    ratio(state, 1, 2900); // a busy vehicle: about 90,000 events a month
}
BENCHMARK(BM_TripsReportMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_TripsReportMonthEverythingRatio(benchmark::State &state)
{
    ratio(state, 1, 2900, true);
}
BENCHMARK(BM_TripsReportMonthEverythingRatio)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_TripsReport20VehiclesMonthRatio(benchmark::State &state)
{
    ratio(state, 20, 600);
}
BENCHMARK(BM_TripsReport20VehiclesMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
