// The GPX export of a vehicle-month (90,000 positions, a load and an unload activity every few
// hours, the first-activity option on) written to a file, against writing the same route lines
// to a file with no lookups: the coordinates already in degrees, the same number writer, no
// activity blocks read, no names looked up, no waypoints, no period filter.
#include "CpuRatio.h"

#include "core/Cp1250.h"
#include "core/RoboczeGeometria.h"
#include "reporting/mainmap/MXGlowneMapaGPX.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <vector>

namespace {

constexpr double kMinuta = 1.0 / 1440;

std::vector<TRekZdarzenieStare> miesiac()
{
    std::vector<TRekZdarzenieStare> z;
    z.reserve(90000);
    for (int i = 0; i < 90000; ++i) {
        TRekZdarzenieStare r;
        r.UstawCzas(46083.0 + i * 0.5 * kMinuta);
        int dd = 0, fr = 0;
        Robocze::StopnieNaDDMM(52.0 + 0.5 * std::sin(i * 1e-3), dd, fr);
        r.UstawSzerokoscDDMM(std::int16_t(dd));
        r.UstawSzerokoscUlamek(std::int16_t(fr));
        Robocze::StopnieNaDDMM(19.0 + 0.7 * std::cos(i * 7e-4), dd, fr);
        r.UstawDlugoscDDMM(std::int16_t(dd));
        r.UstawDlugoscUlamek(std::int16_t(fr));
        // a loading for five reports every 400, an unloading 200 later
        const int faza = i % 400;
        if (faza < 5 || (faza >= 200 && faza < 205)) {
            TBlokStanow b{};
            velmo::le::zapisz(b.data(), std::int32_t(1));
            const QByteArray n = velmo::toCp1250(faza < 5 ? QStringLiteral("Załadunek palet")
                                                          : QStringLiteral("Rozładunek"));
            b[12] = std::uint8_t(n.size());
            std::copy(n.begin(), n.end(), b.begin() + 13);
            r.BlokStanow = b;
        }
        z.push_back(std::move(r));
    }
    return z;
}

void BM_GpxMiesiacaDoPliku(benchmark::State &state)
{
    const std::vector<TRekZdarzenieStare> z = miesiac();
    std::vector<const TRekZdarzenieStare *> w;
    for (const auto &r : z)
        w.push_back(&r);
    MXGlowneMapaGPX::TUstawienia u;
    u.TylkoPierwszaAktywnosc = true;
    u.Zaladunki = {QStringLiteral("Paliwo"), QStringLiteral("załadunek palet")};
    u.Rozladunki = {QStringLiteral("Rozładunek")};
    const auto adres = [](double, double) {
        return QStringLiteral("Warszawa Marszałkowska");
    };
    // the baseline's coordinates, in degrees before the clock starts
    std::vector<std::pair<double, double>> stopnie;
    for (const auto &r : z)
        stopnie.emplace_back(Robocze::DDMMNaStopnie(r.SzerokoscDDMM(), r.SzerokoscUlamek()),
                             Robocze::DDMMNaStopnie(r.DlugoscDDMM(), r.DlugoscUlamek()));
    const QString plikA = QDir::tempPath() + QStringLiteral("/velmo_bench_gpx_a.gpx");
    const QString plikB = QDir::tempPath() + QStringLiteral("/velmo_bench_gpx_b.gpx");
    velmo::bench::ratio(
            state,
            [&] {
                const QByteArray gpx = MXGlowneMapaGPX::Gpx(w, u, adres);
                benchmark::DoNotOptimize(MXGlowneMapaGPX::Zapisz(plikA, gpx));
            },
            [&] {
                QByteArray out;
                out.reserve(8 << 20);
                out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n<gpx>\r\n";
                out += "<rte>\r\n   <name>Google Map Route #1</name>\r\n";
                for (const auto &[szer, dl] : stopnie) {
                    out += "   <rtept lat=\"";
                    MXGlowneMapaGPX::DopiszLiczbe(out, szer);
                    out += "\" lon=\"";
                    MXGlowneMapaGPX::DopiszLiczbe(out, dl);
                    out += "\">\r\n   </rtept>\r\n";
                }
                out += "</rte>\r\n</gpx>\r\n";
                benchmark::DoNotOptimize(MXGlowneMapaGPX::Zapisz(plikB, out));
            });
    QFile::remove(plikA);
    QFile::remove(plikB);
}
BENCHMARK(BM_GpxMiesiacaDoPliku)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
