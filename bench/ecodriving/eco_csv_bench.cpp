// The eco report's CSV export of 5,000 rows (the figures, their texts, the header, the joined
// lines and the file written through a temporary name) against writing the same cell texts,
// ready made, joined the same way into a file the same way, both in the same iteration (ratio
// counter of BM_EcoCsvRatio; the target is a ratio within 2).
#include "CpuRatio.h"
#include "core/RoboczePliki.h"
#include "ecodriving/eco/EksportCsvEco.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Index arithmetic produces the rows and the lookup context, so repeated runs export the same
// data. Before timing starts, the export's own header and line functions supply the texts, which
// are split into cells; the baseline is then left with joining and writing. The two timed sides
// write separate files in one temporary directory. Afterwards the files are compared byte for
// byte, and a difference turns the result into an error.
constexpr int kWierszeCsv = 5000;

TKontekstTabelEco kontekstCsvBench()
{
    TKontekstTabelEco k;
    k.Norma = [](std::int32_t id) -> std::uint16_t {
        return std::uint16_t(250 + id % 120);
    };
    k.Limity = [](std::int32_t id) {
        // The third limit runs from 80 to 120 in steps of ten: id 7 gives 80 + 2 * 10 = 100.
        return TLimityPredkosciEco{50, 72, 80 + id % 5 * 10};
    };
    k.NumerWejscia = [](const QString &, std::int32_t id) {
        // Input 3 is the one whose statistics wierszeCsvBench fills; ids divisible by seven get 0
        // instead.
        return id % 7 == 0 ? 0 : 3;
    };
    return k;
}

// A fleet's month: varied distances, routes, scores and points, some rows without figures.
ListaWierszyEco wierszeCsvBench()
{
    ListaWierszyEco w;
    for (int i = 0; i < kWierszeCsv; ++i) {
        auto r = std::make_unique<TRekWybPojazd>();
        r->IdPojazdu = i + 1;
        r->Nazwa = QStringLiteral("Pojazd ciężarowy %1").arg(i);
        // Scores lie between 0 and 9.99, for example i = 14 gives 518 / 100 = 5.18; every
        // thirteenth row gets -1 together with place 0.
        r->Ocena = i % 13 == 0 ? -1 : double((i * 37) % 1000) / 100;
        r->Miejsce = i % 13 == 0 ? 0 : i + 1;
        for (int k = 1; k <= TRekWybPojazd::kParametry; ++k) {
            TParametrEco &p = r->Parametr(k);
            p.Punkty = (i + k) % 11 - 1;
            if ((i + k) % 17 != 0)
                p.Wartosc = double((i * 31 + k * 17) % 4000) / 40;
        }
        TRekEV_PodsumowanieOgolne &s = r->Podsumowanie;
        // Has to follow the parameter loop, which could otherwise write a value over the kBrak of
        // parameter 1. These rows also keep their summary as constructed.
        if (i % 50 == 0) {
            r->Parametr(1).Wartosc = TParametrEco::kBrak;
            r->Ocena = -1;
        } else {
            s.UstawDystans(1000 * (200 + i % 3000) + i % 997);
            // The time is a fraction of a day. The added 1e-9, under a tenth of a millisecond,
            // keeps it just above the whole minute, so truncation cannot lose one.
            s.UstawCzasJazdy((600 + i % 2000) / 1440.0 + 1e-9);
            s.UstawProcentDanych(60 + i % 41);
            for (int c = 1; c <= 5; ++c) {
                TKlasaJazd kl;
                // The count can be 0, as for i = 37 and c = 1, and then distance and time are 0
                // too.
                kl.Liczba = std::int16_t((i + c * 3) % 40);
                kl.Dystans = kl.Liczba * (c * c * 4000 + i % 1000);
                kl.Czas = kl.Dystans / (8 + c * 3);
                s.UstawKlasaJazd(c, kl);
                s.UstawCzasWKategorii(c, 100 * c + i % 300);
            }
            s.UstawSumaLicznik492(1000 + i % 5000);
            s.UstawSumaLicznik494(800 + i % 4000);
            s.UstawPedalKrotkoCzas(300 + i % 900);
            s.UstawPedalDlugoCzas(200 + i % 700);
            TStatystykaWejscia we;
            we.CzasWlaczenia = (20 + i % 60) / 1440.0;
            s.UstawStatystykaWejscia(3, we);
            for (int b = 1; b <= 3; ++b)
                s.UstawCzasWPrzedziale(b, 1000 * b + i % 500);
            s.UstawMaxPredkosc(80 + i % 60);
        }
        w.push_back(std::move(r));
    }
    return w;
}

void BM_EcoCsvRatio(benchmark::State &state)
{
    QTemporaryDir dir;
    const ListaWierszyEco wiersze = wierszeCsvBench();
    const TKontekstTabelEco k = kontekstCsvBench();
    // the baseline's cells: the very texts of the export's lines
    std::vector<QList<QByteArray>> komorki;
    komorki.reserve(wiersze.size() + 1);
    komorki.push_back(EksportCsvEco::Naglowek().split(';'));
    for (const auto &w : wiersze)
        komorki.push_back(EksportCsvEco::LiniaWiersza(*w, k).split(';'));
    const QString eksport = dir.filePath(QStringLiteral("eco.csv"));
    const QString gotowe = dir.filePath(QStringLiteral("gotowe.csv"));
    // Both sides put the write before "&& ok", so it still runs in every iteration after an
    // earlier failure, and one failure is enough to leave ok false.
    bool ok = true;
    velmo::bench::ratio(
            state, [&] { ok = EksportCsvEco::Zapisz(eksport, wiersze, k).isEmpty() && ok; },
            [&] {
                QByteArray out;
                out.reserve(qsizetype(komorki.size()) * 400);
                for (const QList<QByteArray> &linia : komorki) {
                    for (qsizetype c = 0; c < linia.size(); ++c) {
                        if (c > 0)
                            out.append(';');
                        out.append(linia[c]);
                    }
                    // The last line gets its line end too; the comparison below needs the same
                    // bytes as the export writes.
                    out.append("\r\n");
                }
                ok = Robocze::ZapiszPlikCaly(gotowe, out) && ok;
            });
    QFile a(eksport), b(gotowe);
    if (!ok || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)
        || a.readAll() != b.readAll())
        state.SkipWithError("the two files differ");
    state.counters["bytes"] = double(QFile(eksport).size());
}

} // namespace

BENCHMARK(BM_EcoCsvRatio)->Unit(benchmark::kMillisecond)->Iterations(20);
