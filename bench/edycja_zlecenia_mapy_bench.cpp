// The order editor's stages map redrawn for an order of 100 stages with 8 waypoints each: the
// script texts made, traced and joined into the one run the web layer gives the page, as the
// browser's page host does. Against formatting the same script texts once, in the same iteration.
#include "CpuRatio.h"

#include "maps/NW_MapaGoogle.h"
#include "planning/NW_EdycjaZleceniaLogika.h"
#include "planning/NW_EdycjaZleceniaMapy.h"

#include <benchmark/benchmark.h>

namespace {

// The page host of a browser without the browser: a run is the joined text the page would get.
class TKontenerMapyEtapowBench : public TExternalContainer
{
public:
    qsizetype rozmiar = 0;

protected:
    void uruchom(const QString &skrypt) override { rozmiar = skrypt.size(); }
    void uruchomWiele(const QStringList &skrypty) override
    {
        const QString t = velmo::web::PolaczoneSkrypty(skrypty);
        rozmiar = t.size();
        benchmark::DoNotOptimize(t.constData());
    }
};

class TMagazynMapyEtapowBench : public TMagazynZlecen
{
public:
    int Wyslij(const QByteArray &, const QByteArray &n, const QByteArray &, QByteArray &z) override
    {
        z = n;
        return 0;
    }
    int Pobierz(const QByteArray &, const QByteArray &, QByteArray &) override { return 404; }
};

void BM_EdycjaZleceniaRysujMapeEtapow(benchmark::State &state)
{
    TMagazynMapyEtapowBench magazyn;
    TKontenerMapyEtapowBench mapa, etapy;
    TNW_EdycjaZleceniaLogika::Uslugi u;
    u.funkcjaAktywna = [](int) {
        return true;
    };
    TNW_EdycjaZleceniaLogika l(magazyn, u, &mapa, &etapy);
    etapy.PobierzOknoStrony();
    l.RodzajMapy = velmo::zlecenia::kMapaPTV;
    l.SzablonPojazdu = QStringLiteral("Ciężarowy 40t");
    l.MapaEtapowGotowa = true;
    for (int i = 0; i < 100; ++i) {
        TNW_CommisionStage *s = l.Zlecenie.AddStage(QStringLiteral("Rozładunek"));
        s->Lat = float(50.0 + i * 0.03);
        s->Lon = float(17.0 + i * 0.05);
        s->Address = QStringLiteral("Miejscowość %1, ul. \"Długa\" %2").arg(i).arg(i * 3 + 1);
        for (int w = 0; w < 8; ++w)
            s->AddWaypoint(float(s->Lat - 0.001 * w), float(s->Lon - 0.002 * w));
    }
    qsizetype teksty = 0;
    velmo::bench::ratio(
            state, [&] { l.Mapy().RysujMapeEtapow(); },
            [&] {
                const QStringList t = velmo::zlecenia::skrypt::RysowanieEtapow(
                        l.Zlecenie, true, l.SzablonPojazdu, l.Optymalizacja);
                teksty = t.size();
                benchmark::DoNotOptimize(t.constData());
            });
    state.counters["texts"] = double(teksty);
    state.counters["script_kB"] = double(etapy.rozmiar) * 2 / 1024;
}
BENCHMARK(BM_EdycjaZleceniaRysujMapeEtapow)->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace
