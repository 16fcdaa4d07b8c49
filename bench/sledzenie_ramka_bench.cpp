// The frame search over a captured 1920 x 1080 work area against one pass that reads every pixel
// of the same capture and compares it with the frame colour. Two captures: a map with the frame
// near its bottom (found on the last rows) and the same map without it (every row searched).
#include "CpuRatio.h"

#include "tracking/SledzenieKlawiszowe.h"

#include <QImage>
#include <QPainter>

namespace {

using namespace velmo::sledzenie;

const velmo::TColor kKolor = velmo::kolorRGB(128, 0, 128);

QImage mapa(bool zRamka)
{
    QImage i(1920, 1080, QImage::Format_RGB888);
    i.fill(QColor(242, 239, 233));
    QPainter p(&i);
    // roads and stray pixels of colours near the frame's, so that the compare cannot stop early
    p.setPen(QPen(QColor(255, 255, 255), 5));
    for (int x = 0; x < 1920; x += 80)
        p.drawLine(x, 0, x + 200, 1080);
    p.setPen(QPen(QColor(128, 0, 127), 1));
    for (int y = 3; y < 1080; y += 37)
        p.drawLine(0, y, 1919, y);
    if (zRamka) {
        p.setPen(QPen(QColor(128, 0, 128), 1));
        p.drawRect(QRect(QPoint(1400, 900), QPoint(1800, 1020)));
    }
    return i;
}

int jedenPrzebieg(const QImage &i)
{
    int n = 0;
    const uchar r = uchar(velmo::kolorR(kKolor)), g = uchar(velmo::kolorG(kKolor)),
                b = uchar(velmo::kolorB(kKolor));
    for (int y = 0; y < i.height(); ++y) {
        const uchar *l = i.constScanLine(y);
        for (int x = 0; x < i.width(); ++x, l += 3)
            n += l[0] == r && l[1] == g && l[2] == b;
    }
    return n;
}

void BM_SzukajRamki_1920x1080(benchmark::State &state)
{
    const QImage zrzut = mapa(state.range(0) != 0);
    velmo::bench::ratio(
            state, [&] { benchmark::DoNotOptimize(SzukajRamki(zrzut, kKolor)); },
            [&] { benchmark::DoNotOptimize(jedenPrzebieg(zrzut)); });
}
BENCHMARK(BM_SzukajRamki_1920x1080)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
