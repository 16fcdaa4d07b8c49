// The PDF writer of report tables against the plain drawing of the same cell texts: a table of
// 20,000 rows and 12 columns written whole (measuring, page and column groups, page tops, cells
// and footers) should take at most twice the time of drawing each cell's text once, without any
// layout, on the same kind of PDF device. Both run in the same process, one after the other.
#include "Application.h"
#include "reporting/output/DrukPDF.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kRows = 20000;
constexpr int kColumns = 12;

// The cells of a trips report: times, places, distances, speeds.
void komorka(int c, int r, TKomorkaDruku &k)
{
    static const char *miejsca[]
            = {"Warszawa", "Łódź", "Kraków", "Kielce", "Radom", "Gdańsk", "Poznań", "Wrocław"};
    if (r == 0) {
        k.Tekst = QStringLiteral("Kolumna %1").arg(c + 1);
        return;
    }
    switch (c % 6) {
    case 0:
        k.Tekst = QStringLiteral("2024-05-%1 %2:%3")
                          .arg(1 + r % 28, 2, 10, QLatin1Char('0'))
                          .arg(r % 24, 2, 10, QLatin1Char('0'))
                          .arg((r * 7) % 60, 2, 10, QLatin1Char('0'));
        break;
    case 1:
        k.Tekst = QString::fromUtf8(miejsca[(r + c) % 8]) + QStringLiteral(", ul. Długa ")
                  + QString::number(r % 97);
        break;
    case 2:
        k.Tekst = QString::number((r * 37 % 20000) / 10.0, 'f', 1);
        break;
    case 3:
        k.Tekst = QStringLiteral("%1:%2").arg(r % 12).arg((r * 13) % 60, 2, 10, QLatin1Char('0'));
        break;
    case 4:
        k.Tekst = QString::number(40 + r % 70);
        break;
    default:
        k.Tekst = QStringLiteral("WX %1").arg(1000 + r % 9000);
    }
}

// The plain run: each cell's text once, at fixed places, a page every 70 rows.
void bezUkladu(const QString &plik, std::int64_t &wywolan)
{
    QFile f(plik);
    if (!f.open(QIODevice::WriteOnly))
        return;
    QPdfWriter w(&f);
    w.setResolution(96);
    w.setPageLayout(QPageLayout(
            QPageSize(QSize(595, 842), QPageSize::Point, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF()));
    QPainter p(&w);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    p.setFont(font);
    const int ascent = QFontMetrics(font, &w).ascent();
    int y = 60;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            TKomorkaDruku k;
            komorka(c, r, k);
            ++wywolan;
            p.drawText(QPointF(80 + (c % 6) * 105, y + ascent), k.Tekst);
        }
        y += 14;
        if (y > 1060) {
            w.newPage();
            y = 60;
        }
    }
    p.end();
}

std::int64_t pisarz(const QString &plik)
{
    TODrukPDF pdf;
    if (!pdf.OtworzPlik(plik))
        return -1;
    pdf.LiczbaKolumn = kColumns;
    pdf.OstatniWiersz = kRows - 1;
    pdf.Komorka = komorka;
    pdf.UstawStronePionowa(100);
    int y = -1;
    pdf.DrukujTabele(y, false);
    if (!pdf.ZapiszIZamknij())
        return -1;
    return pdf.WywolaniaKomorki();
}

void BM_PdfWriterTable20000x12(benchmark::State &state)
{
    if (!velmo::bench::application(state, false)) {
        for (auto _ : state) {
        }
        return;
    }
    QTemporaryDir dir;
    using Clock = std::chrono::steady_clock;
    double sPlain = 0, sWriter = 0;
    std::int64_t wywolaniaPisarza = 0, wywolaniaBez = 0;
    int n = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bezUkladu(dir.filePath(QStringLiteral("bez.pdf")), wywolaniaBez);
        const auto t1 = Clock::now();
        wywolaniaPisarza = pisarz(dir.filePath(QStringLiteral("pisarz.pdf")));
        const auto t2 = Clock::now();
        if (wywolaniaPisarza < 0) {
            state.SkipWithError("the writer could not write its file");
            return;
        }
        const double plain = std::chrono::duration<double>(t1 - t0).count();
        const double writer = std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(writer);
        sPlain += plain;
        sWriter += writer;
        ++n;
    }
    const double cells = double(kRows) * kColumns;
    state.counters["plain_ms"] = sPlain / n * 1000;
    state.counters["writer_ms"] = sWriter / n * 1000;
    state.counters["ratio"] = sPlain > 0 ? sWriter / sPlain : 0;
    state.counters["callbacks_per_cell"] = double(wywolaniaPisarza) / cells;
    state.counters["pdf_MB"]
            = double(QFile(dir.filePath(QStringLiteral("pisarz.pdf"))).size()) / 1e6;
}
BENCHMARK(BM_PdfWriterTable20000x12)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
