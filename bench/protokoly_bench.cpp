// Reading 200 cached handover packages as a run does (the cache file read, the archive opened,
// the protocol entry found, inflated and checked, its text parsed into a row) against reading
// the same files and inflating their deflated entries with zlib alone.
#include "CpuRatio.h"

#include "fleet/ProtokolyZOLogika.h"
#include "fleetsim/Handovers.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Terminals.h"
#include "fleetsim/Text.h"
#include "maps/CacheGeo.h"
#include "platform/ZipReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

namespace {

constexpr int kPzbPakiety = 200;

// The lists run in parallel: index k is the same package in each, and the inner index s pairs a
// stream with its inflated size.
struct PzbDane
{
    QTemporaryDir dir;
    QList<QByteArray> nazwy;
    std::vector<std::vector<std::string>> strumienie; // the raw deflate streams of each package
    std::vector<std::vector<std::size_t>> rozmiary;
};

// Writes the packages on the first call and hands out the same object afterwards, so making them
// is not part of the measured time.
PzbDane &pzbDane()
{
    static PzbDane d = [] {
        PzbDane x;
        fleetsim::FleetModel fleet(7, 6);
        const double now = fleetsim::dateTimeFrom(2026, 3, 10, 15, 30);
        const auto hs = fleetsim::handovers(fleet, now - 400, now);
        for (int i = 0; i < kPzbPakiety; ++i) {
            // The index wraps round when there are fewer than 200 handovers: with 50 of them,
            // package 60 takes number 10. At least one is required.
            const fleetsim::Handover &h = hs[std::size_t(i) % hs.size()];
            const std::string tekst = fleetsim::handoverText(h);
            const std::string jpeg = fleetsim::photoJpeg(std::uint64_t(i));
            const std::string pdf(20000, 'p');
            // The last value of an entry tells whether it is deflated. The text and the document
            // are, the two pictures are stored as they are, which is why only the first two have
            // streams below.
            const std::string zip = fleetsim::writeZip({{"protokolzdawczy", tekst, true},
                                                        {"podpis_zdajacego.jpg", jpeg, false},
                                                        {"podpis_odbierajacego.jpg", jpeg, false},
                                                        {"opis_szkody.pdf", pdf, true}});
            // The number in the name keeps the files apart even when two packages hold the same
            // handover.
            const QByteArray nazwa = "protokolzd_8_" + QByteArray::number(i) + ".zip";
            QFile f(x.dir.path() + "/" + QString::fromLatin1(nazwa));
            f.open(QIODevice::WriteOnly);
            f.write(zip.data(), qint64(zip.size()));
            x.nazwy.append(nazwa);
            // The same contents are deflated once more without an archive around them, so the
            // baseline needs no search for entries.
            x.strumienie.push_back({fleetsim::rawDeflate(tekst), fleetsim::rawDeflate(pdf)});
            x.rozmiary.push_back({tekst.size(), pdf.size()});
        }
        return x;
    }();
    return d;
}

void BM_ProtokolyZO_OdczytPakietowZCache(benchmark::State &state)
{
    PzbDane &d = pzbDane();
    const ProtokolyZO::TCachePakietow cache(d.dir.path() + "/");
    // Each address lookup returns an empty record, which keeps its cost out of the measurement.
    const ProtokolyZO::AdresyFn adresy = [](double, double) { return TRekAdresPozycji{}; };
    std::size_t wiersze = 0, bajty = 0;
    velmo::bench::ratio(
            state,
            [&] {
                for (const QByteArray &n : d.nazwy) {
                    QByteArray pakiet;
                    if (!cache.wczytaj(n, pakiet))
                        continue;
                    velmo::ZipReader zip;
                    if (!zip.openMemory(pakiet))
                        continue;
                    const int i = zip.indexOf(ProtokolyZO::kWpisProtokolu);
                    // The entry is inflated with the reader's size limit for protocol texts, and
                    // only this entry of the four is extracted.
                    const auto e = zip.extract(i, ProtokolyZO::kLimitTekstu);
                    const QByteArray tekst = ProtokolyZO::TekstProtokolu(e.data);
                    ProtokolyZO::TDokument dok;
                    dok.plik = n;
                    const TGRekEkran w = ProtokolyZO::ZrobWiersz(tekst, 1, QStringLiteral("Pojazd"),
                                                                 dok, adresy);
                    // Counting rows that have a name filled in makes the parsed result matter to
                    // the program.
                    wiersze += w.zdajacy.isEmpty() ? 0 : 1;
                }
            },
            [&] {
                // Shared by all the streams of one pass, so its memory is reused instead of
                // allocated for each.
                std::string out;
                for (int k = 0; k < d.nazwy.size(); ++k) {
                    QFile f(d.dir.path() + "/" + QString::fromLatin1(d.nazwy[k]));
                    f.open(QIODevice::ReadOnly);
                    const QByteArray pakiet = f.readAll();
                    bajty += std::size_t(pakiet.size());
                    for (std::size_t s = 0; s < d.strumienie[std::size_t(k)].size(); ++s) {
                        const std::string &in = d.strumienie[std::size_t(k)][s];
                        // The exact inflated size is known, so a single inflate call with Z_FINISH
                        // has room for the whole output.
                        out.resize(d.rozmiary[std::size_t(k)][s]);
                        // Zeroed fields make zlib use its default allocator, and they must be set
                        // before the init call.
                        z_stream zs{};
                        // Negative window bits mean raw deflate with no zlib header or checksum,
                        // and 15 is the full 32 KB window.
                        inflateInit2(&zs, -15);
                        zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.data()));
                        zs.avail_in = uInt(in.size());
                        zs.next_out = reinterpret_cast<Bytef *>(out.data());
                        zs.avail_out = uInt(out.size());
                        inflate(&zs, Z_FINISH);
                        inflateEnd(&zs);
                        bajty += zs.total_out;
                    }
                }
            });
    // Both totals grow over all iterations; they are used here only so that the work behind them
    // is kept.
    benchmark::DoNotOptimize(wiersze);
    benchmark::DoNotOptimize(bajty);
    state.counters["packages"] = kPzbPakiety;
}
BENCHMARK(BM_ProtokolyZO_OdczytPakietowZCache)->Unit(benchmark::kMillisecond);

} // namespace
