// The own totals of the fields-and-machines summary over 50,000 rows against the pivot layer's
// plain sums of the same fields: both build the pivot by vehicle and field and read every cell.
#include "CpuRatio.h"

#include "agriculture/Qarn_EV_RolnZestawieniePivot.h"
#include "reporting/pivot/PivotEngine.h"

#include <benchmark/benchmark.h>

namespace {

namespace PZ = Qarn_EV_RolnZestawieniePivot;
using namespace velmo::pivot;

const int kPmbPola[] = {PZ::DystansField,
                        PZ::DystansNa1haField,
                        PZ::SpalanieCANna1HaField,
                        PZ::Spalaniena1HaField,
                        PZ::PowierzchniaObszaruBezWyklField,
                        PZ::PowierzchniaObszaruZWyklField,
                        PZ::PrWykonaniaBezWyklField,
                        PZ::PrWykonaniaZWyklField,
                        PZ::ZuzycieCalkowiteCANField,
                        PZ::ZuzycieCalkowiteField,
                        PZ::ZuzyciePozaObszCanField,
                        PZ::ZuzyciePozaObszField};

TMaszynyRoln_DataSource pmbWiersze(int n)
{
    TMaszynyRoln_DataSource z;
    z.Rezerwuj(n);
    for (int i = 0; i < n; ++i) {
        TRekPokryciePol w;
        const int pojazd = i % 20;
        w.Pojazd = QStringLiteral("Maszyna %1").arg(pojazd);
        w.Przyrzad = QStringLiteral("Przyrząd %1").arg(i % 7);
        w.Obszar = QStringLiteral("Pole %1").arg((i / 20) % 250);
        w.Kierowca = QStringLiteral("Kierowca %1").arg(i % 30);
        w.Dyst = 3 + (i % 11) * 0.7;
        w.PowPrzyrz = 1 + (i % 13) * 0.4;
        w.Zuzycie = 5 + (i % 17);
        w.ZuzycieCAN = w.Zuzycie * 1.02;
        w.PowBrutto = 8 + (i % 250) * 0.1;
        w.PowNetto = w.PowBrutto * 0.95;
        w.PrBezWykl = 10 + (i % 40);
        w.PrZWykl = 11 + (i % 40);
        w.Calkowite = 4000 + pojazd * 10;
        w.CalkowiteCAN = 4100 + pojazd * 10;
        z.Dodaj(w);
    }
    return z;
}

void pmbUstaw(PivotEngine &e, const TMaszynyRoln_DataSource &z, bool wlasne)
{
    PZ::UtworzPola(e, nullptr);
    for (int i = 0; i < e.fieldCount(); ++i)
        e.setFieldVisible(i, false);
    e.moveField(PZ::PojazdField, Area::Row, 0);
    e.moveField(PZ::ObszarField, Area::Row, 1);
    int miejsce = 0;
    for (int p : kPmbPola) {
        e.moveField(p, Area::Data, miejsce++);
        if (!wlasne) {
            e.field(p).summary = Summary::Sum;
            e.field(p).custom = {};
        }
    }
    e.setSource(&z);
}

double pmbCzytaj(PivotEngine &e)
{
    e.build();
    double s = 0;
    for (int i = 0; i < e.lineCount(Axis::Row); ++i) {
        const int node = e.line(Axis::Row, i).node;
        for (int p : kPmbPola)
            s += e.value(node, 0, p).value_or(0);
    }
    return s;
}

void BM_PolaMaszyny_WlasneSumy(benchmark::State &state)
{
    const TMaszynyRoln_DataSource z = pmbWiersze(50000);
    PivotEngine wlasne, proste;
    pmbUstaw(wlasne, z, true);
    pmbUstaw(proste, z, false);
    velmo::bench::ratio(
            state, [&] { benchmark::DoNotOptimize(pmbCzytaj(wlasne)); },
            [&] { benchmark::DoNotOptimize(pmbCzytaj(proste)); });
}
BENCHMARK(BM_PolaMaszyny_WlasneSumy)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
