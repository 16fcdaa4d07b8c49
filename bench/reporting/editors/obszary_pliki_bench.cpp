// Area imports in bulk: a 10,000-line coordinate CSV imported into the working copy against
// reading the same file line by line and cutting its fields alone, and an area file of 5,000
// areas of 24 vertices read and added to an empty table against reading its records' fields
// alone; each pair side by side in one run. The sorting and saving of the table and the reload of
// the program-wide one, which the imports end with, are timed apart (save_ms, ratio_with_save).
#include "CpuRatio.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/PoleLE.h"
#include "maps/PlikObszarow.h"
#include "platform/UiServices.h"
#include "reporting/editors/ObszaryImportCSV.h"
#include "tables/BXML_Obszary.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <random>

namespace {

// These counts are also the expected results: each import compares what it took in with them, so
// rows or areas that drop out end in an error and not in a faster time.
constexpr int kLinie = 10000;
constexpr int kObszary = 5000;
constexpr int kWierzcholki = 24;

// Setup for one benchmark: a database folder that goes away with the object, and a silent user
// interface until the destructor switches it back. Each benchmark keeps its Folder as a local for
// the whole run, because the paths it works with point into it.
struct Folder
{
    // Members are destroyed in reverse order, so the directory, declared first, is removed last,
    // after g, whose KatalogBaz lies inside it.
    QTemporaryDir dir;
    QString katalog;
    Toglowny g;
    Folder()
    {
        qputenv("VELMO_DIR", dir.path().toLocal8Bit() + "/");
        katalog = dir.path() + QStringLiteral("/BazyXML/demo/");
        QDir().mkpath(katalog);
        g.KatalogBaz = katalog;
        velmo::setUiSilent(true);
    }
    ~Folder() { velmo::setUiSilent(false); }
};

// A customer list: name, postal code, town, street, number, contact, note, category, lat, lon.
QString plikCSV(const QString &katalog)
{
    const QString p = katalog + QStringLiteral("klienci.csv");
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The fixed seed gives the same coordinates on every run of one build, so times can be
    // compared between runs.
    std::mt19937 los(7);
    std::uniform_real_distribution<double> szer(49.1, 54.7), dl(14.2, 24.1);
    QByteArray b;
    for (int i = 1; i <= kLinie; ++i) {
        b += velmo::toCp1250(QStringLiteral("\"Klient %1 Łódź\";90-%2;Łódź;Piotrkowska;%3;"
                                            "Jan Wiśniewski;dostawy rano;Hurt;%4;%5\r\n")
                                     .arg(i)
                                     .arg(i % 1000, 3, 10, QLatin1Char('0'))
                                     .arg(i % 200)
                                     .arg(QString::number(szer(los), 'f', 6).replace(u'.', u','))
                                     .arg(QString::number(dl(los), 'f', 6)));
    }
    f.write(b);
    // f closes as it goes out of scope here, which flushes the buffered text before the caller
    // opens the file.
    return p;
}

void BM_ImportCSVWspolrzednychVsCiecieLinii(benchmark::State &state)
{
    Folder f;
    const QString p = plikCSV(f.katalog);
    TObszaryImportCSVLogika l(f.katalog);
    l.U.Plik = p;
    l.U.Adres = false;
    l.U.GPS = true;
    // Column numbers are given as text and count from 1, in the field order of plikCSV: contact 6,
    // note 7, category 8, latitude 9, longitude 10. Moving a field there means changing these too.
    l.U.Opis1 = QStringLiteral("6");
    l.U.Opis2 = QStringLiteral("7");
    l.U.Kat[0] = QStringLiteral("8");
    l.U.Lat = QStringLiteral("9");
    l.U.Lon = QStringLiteral("10");
    double a = 0, b = 0, z = 0;
    for (auto _ : state) {
        // The pass before left its areas in the table. Emptying it ahead of t0 gives each pass the
        // same start and keeps the emptying out of all three times.
        l.TabelaObszarow->UsunWszystkie();
        std::vector<std::unique_ptr<TRekObszary>> nowe;
        const double t0 = velmo::bench::cpuSeconds();
        if (!l.WczytajObszary(false, nowe) || l.Pozycjonowane != kLinie)
            state.SkipWithError("the import failed");
        const double t1 = velmo::bench::cpuSeconds();
        {
            // the same reading and cutting without making areas
            QFile plik(p);
            if (!plik.open(QIODevice::ReadOnly))
                return;
            const QChar dz = u';', cz = u'"';
            qsizetype n = 0;
            while (!plik.atEnd()) {
                QByteArray bajty = plik.readLine();
                // Drops the CR LF that plikCSV puts at the end of every line, the last one
                // included.
                bajty.chop(2);
                const QString linia = velmo::fromCp1250(bajty);
                for (int k = 1; k <= 10; ++k)
                    n += ObszaryImportCSV::PoleCSV(linia, k, dz, k == 7 ? 255 : 40, cz).size();
            }
            benchmark::DoNotOptimize(n);
        }
        const double t2 = velmo::bench::cpuSeconds();
        // Takes the areas collected in nowe before t1, so adding and saving fall between t2 and t3
        // and count in neither side of the main ratio.
        if (!l.DodajIZapisz(nowe))
            state.SkipWithError("the table was not saved");
        const double t3 = velmo::bench::cpuSeconds();
        a += t1 - t0;
        b += t2 - t1;
        z += t3 - t2;
    }
    // a, b and z are sums over all passes, not times of a single one.
    velmo::bench::ratioWithSave(state, a, b, z);
}
BENCHMARK(BM_ImportCSVWspolrzednychVsCiecieLinii)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportPlikuObszarowVsOdczytRekordow(benchmark::State &state)
{
    Folder f;
    const QString p = f.katalog + QStringLiteral("obszary.oex");
    {
        std::mt19937 los(11);
        std::uniform_real_distribution<double> szer(49.1, 54.7), dl(14.2, 24.1);
        TOBXML_Obszary t(nullptr, f.katalog);
        for (int i = 1; i <= kObszary; ++i) {
            auto r = std::make_unique<TRekObszary>();
            r->ID = i;
            r->NZ = QStringLiteral("Obszar %1 Żółć").arg(i);
            r->K1 = QStringLiteral("Klienci");
            r->OP = QStringLiteral("Rozładunek od 6:00, awizacja dzień wcześniej");
            const double x = dl(los), y = szer(los);
            // Vertices are whole millionths of a degree, longitude first: 19.5 E, 52.25 N becomes
            // 19500000, 52250000. Each step goes 0.001 degree east, while the latitude climbs for
            // five vertices and drops back, so neighbouring vertices always differ.
            for (int k = 0; k < kWierzcholki; ++k)
                r->WW.push_back({std::int32_t((x + 0.001 * k) * 1e6),
                                 std::int32_t((y + 0.0005 * (k % 5)) * 1e6)});
            t.Dodaj(std::move(r));
        }
        if (!PlikObszarow::ZapiszPlik(p, t)) {
            state.SkipWithError("the file was not written");
            return;
        }
    }
    double a = 0, b = 0, z = 0;
    for (auto _ : state) {
        // A new table for each pass, made before the clock starts, so no pass adds to the areas of
        // the one before.
        TOBXML_Obszary t(nullptr, f.katalog);
        const double t0 = velmo::bench::cpuSeconds();
        auto w = PlikObszarow::CzytajPlik(p);
        // A file that can't be read counts as 0 added areas, which the comparison with kObszary
        // below turns into an error.
        const int dodane = w ? PlikObszarow::DodajDoTabeli(t, std::move(*w)) : 0;
        const double t1 = velmo::bench::cpuSeconds();
        {
            // the records' fields read as they stand, nothing matched or added
            QFile plik(p);
            if (!plik.open(QIODevice::ReadOnly))
                return;
            const QByteArray obraz = plik.readAll();
            const auto *d = reinterpret_cast<const std::uint8_t *>(obraz.constData());
            std::int64_t suma = 0;
            // The file is walked in fixed records of 568 bytes; a shorter remainder at the end is
            // not read.
            for (qsizetype i = 0; i + 568 <= obraz.size(); i += 568) {
                const std::uint8_t *r = d + i;
                if (r[0] == 1) {
                    suma += velmo::le::czytaj<std::int32_t>(r + 4);
                    suma += std::int64_t(velmo::le::czytaj<double>(r + 80));
                    // Each text is a length byte followed by its characters: for offset 12 the
                    // length is in byte 12 and the text starts at byte 13.
                    for (int o : {12, 96, 347, 388, 429, 480, 521})
                        suma += velmo::fromCp1250(QByteArray(reinterpret_cast<const char *>(r + o + 1),
                                                             r[o]))
                                        .size();
                } else {
                    // Records of the other kind are read as 39 slots of 12 bytes from byte 4,
                    // filled or not. One number is taken from each, at byte 8 for the first slot
                    // and byte 464 for the last.
                    for (int k = 0; k < 39; ++k)
                        suma += velmo::le::czytaj<std::int32_t>(r + 4 + 12 * k + 4);
                }
            }
            benchmark::DoNotOptimize(suma);
        }
        const double t2 = velmo::bench::cpuSeconds();
        t.Sortuj();
        // With a wrong count the saving is skipped, since the left side already decides.
        if (dodane != kObszary || !t.ZapiszZUnikalnymiNazwami())
            state.SkipWithError("the import failed");
        const double t3 = velmo::bench::cpuSeconds();
        a += t1 - t0;
        b += t2 - t1;
        z += t3 - t2;
    }
    velmo::bench::ratioWithSave(state, a, b, z);
}
BENCHMARK(BM_ImportPlikuObszarowVsOdczytRekordow)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
