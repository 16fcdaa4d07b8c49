// The fields' drawing and the fields editor's reload: a full anti-aliased redraw of a field of
// 2,000 vertices with 20 cut-outs and its edit squares at 1920 x 1080 against the same fills and
// outlines without anti-aliasing; the editor's reload over 5,000 area records (1,000 fields with
// four cut-outs each: the load, the rows in name order, the field list and the total) against
// loading the table alone.
#include "CpuRatio.h"

#include "agriculture/Qarn_DefinicjaObszaruLogika.h"
#include "agriculture/RolnictwoObliczenia.h"
#include "tables/BXML_Obszary.h"

#include <QCollator>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Stands in for the map: pixel (0, 0) is 19.0 E, 52.0 N and a pixel is 1e-5 degree, with latitude
// falling as y grows. naPiksel must stay the inverse of the other two; it rounds, since truncation
// would turn 28.9999 into 28.
void polaBenchProjekcja(TQarn_DefinicjaObszaruLogika &d)
{
    d.rzut.xNaDlugosc = [](int x) { return 19.0 + x * 1e-5; };
    d.rzut.yNaSzerokosc = [](int y) { return 52.0 - y * 1e-5; };
    d.rzut.naPiksel = [](double dl, double szer) {
        return QPoint(int(std::lround((dl - 19.0) / 1e-5)), int(std::lround((52.0 - szer) / 1e-5)));
    };
}

// A ring given in pixels, its first point not repeated at the end. The radius swings by 5 % in
// seven waves, so 480 runs from 456 to 504. A pixel is 10 micro-degrees, hence the factor: (960,
// 540) becomes 19009600, 51994600.
std::vector<velmo::MicroPoint> polaBenchKolo(double cx, double cy, double r, int n)
{
    std::vector<velmo::MicroPoint> w;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        const double rr = r * (1 + 0.05 * std::sin(7 * a));
        w.push_back({19000000 + int(std::lround((cx + rr * std::cos(a)) * 10)),
                     52000000 - int(std::lround((cy + rr * std::sin(a)) * 10))});
    }
    return w;
}

void BM_FieldRedrawAntialiasedVsAliased(benchmark::State &state)
{
    TQarn_DefinicjaObszaruLogika d;
    polaBenchProjekcja(d);
    TLonLatList o{polaBenchKolo(960, 540, 480, 2000)};
    // Twenty steps of 0.314 make about one full turn. Neighbouring centres are at least 78 pixels
    // apart and a cut-out reaches 31.5, so they do not touch, and the field's middle stays free
    // for the click below.
    for (int i = 0; i < 20; ++i)
        o.push_back(polaBenchKolo(960 + 300 * std::cos(i * 0.314), 540 + 250 * std::sin(i * 0.314), 30, 12));
    d.UstawObrysy(o);
    d.KolorPola = 0x9030c030u;
    d.UstawEdycje(true);
    d.OdbudujEkran();
    d.MouseDown(960, 540); // the field selected: its 2,000 edit squares
    QImage mapa(1920, 1080, QImage::Format_RGB32);
    mapa.fill(QColor(235, 230, 220));
    // Each side draws into its own image and rebuilds the screen first, so the two differ only in
    // the last argument of Rysuj.
    QImage a, b;
    velmo::bench::ratio(
            state,
            [&] {
                d.OdbudujEkran();
                d.Rysuj(a, mapa, true);
                benchmark::DoNotOptimize(a.constBits());
            },
            [&] {
                d.OdbudujEkran();
                d.Rysuj(b, mapa, false);
                benchmark::DoNotOptimize(b.constBits());
            });
    // 0 is the field, the first outline; with another value the edit squares would be missing from
    // the work measured.
    if (d.Wybrany != 0)
        state.SkipWithError("the field was not selected");
}
BENCHMARK(BM_FieldRedrawAntialiasedVsAliased)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FieldsEditorReloadVsTableLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    {
        TOBXML_Obszary t(nullptr, folder);
        // Ids run from 1 to 5,000: field i gets 5i + 1 and its cut-outs the next four.
        std::int32_t id = 0;
        for (int i = 0; i < 1000; ++i) {
            const QString klucz = QStringLiteral("2612%1").arg(i, 11, 10, QLatin1Char('0'));
            // A grid of 40 columns by 25 rows, 100 apart; a field reaches 42 at most, so
            // neighbours do not overlap.
            const double x = 100.0 * (i % 40), y = 100.0 * (i / 40);
            auto pole = std::make_unique<TRekObszary>();
            // Names count down while the keys count up, so the sort by name has work to do.
            t.InicjujPole(*pole, QStringLiteral("Pole %1").arg(1000 - i), klucz);
            pole->ID = ++id;
            pole->R1 = PolaObszarow::R1Pola(klucz, 4);
            pole->K1 = QStringLiteral("Uprawa %1").arg(i % 7);
            pole->WW = polaBenchKolo(x, y, 40, 12);
            t.Dodaj(std::move(pole));
            for (int n = 1; n <= 4; ++n) {
                auto w = std::make_unique<TRekObszary>();
                t.InicjujWycinek(*w, klucz, n);
                w->ID = ++id;
                // Centres from x - 10 to x + 20 with a reach of 4.2 keep the cut-outs apart and
                // inside the field.
                w->WW = polaBenchKolo(x - 20 + 10 * n, y, 4, 6);
                t.Dodaj(std::move(w));
            }
        }
        t.Sortuj();
        if (!t.Zapisz()) {
            state.SkipWithError("the area table could not be written");
            return;
        }
    }
    TOBXML_Obszary tabela(nullptr, folder);
    TRekListaPol lista;
    // Stays false after the first failure. The calls stand to the left of && below, so the load
    // still runs in every pass.
    bool ok = true;
    double suma = 0;
    std::size_t wiersze = 0;
    QCollator porzadek{QLocale(QLocale::Polish)};
    porzadek.setCaseSensitivity(Qt::CaseInsensitive);
    velmo::bench::ratio(
            state,
            [&] {
                ok = tabela.WczytajZProstokatami() && ok;
                std::vector<const TRekObszary *> pola;
                for (const auto &r : tabela.Rekordy) {
                    // The size is tested before cz[0] is read. The cut-outs must drop out here,
                    // since the check at the end expects 1,000 rows of the 5,000 records.
                    const QStringList cz = r->R1.split(QLatin1Char('|'));
                    if (cz.size() > 2 && cz[0] == QLatin1String(PolaObszarow::kZnacznikPola))
                        pola.push_back(r.get());
                }
                // The pointers lead into Rekordy, which the next load fills again, so the list is
                // built anew in each pass. Equal names keep their table order.
                std::stable_sort(pola.begin(), pola.end(), [&porzadek](const TRekObszary *x, const TRekObszary *y) {
                    return porzadek.compare(x->NZ, y->NZ) < 0;
                });
                wiersze = pola.size();
                ok = tabela.ZbudujListePol(lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata) && ok;
                suma = 0;
                for (const auto &p : lista.Pola)
                    suma += p->PowierzchniaNetto;
                benchmark::DoNotOptimize(suma);
            },
            [&] { ok = tabela.Wczytaj() && ok; });
    if (!ok || tabela.LiczbaRekordow() != 5000 || wiersze != 1000 || lista.Pola.size() != 1000u || suma <= 0)
        state.SkipWithError("the table or the field list is not what was written");
}
BENCHMARK(BM_FieldsEditorReloadVsTableLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
