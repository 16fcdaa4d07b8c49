/*
 * Loads and saves the trail options as a text file in which a value is known only by its line
 * number, and words a trail length for display. `Czytaj` and `Zapisz` must therefore keep the same
 * order of lines.
 */
#include "tracking/OpcjeOgonow.h"

#include "core/Logi.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/RecordFiles.h"

#include <QFile>

namespace {

// Leaves `v` alone when the line is missing or isn't a whole number, so "12x" keeps the current
// value while " 12 " reads as 12.
void liczba(const QList<QByteArray> &linie, int i, std::int32_t &v)
{
    if (i >= linie.size())
        return;
    bool ok = false;
    const std::int32_t n = linie[i].trimmed().toInt(&ok);
    if (ok)
        v = n;
}

} // namespace

QString TOpcjeOgonow::SciezkaPliku()
{
    return velmo::programPath(QStringLiteral("OpcjeOg.cfg"));
}

void TOpcjeOgonow::Czytaj()
{
    QFile f(SciezkaPliku());
    // A missing file is normal and passes silently; only a file that exists but can't be opened is
    // logged.
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly)) {
        TraceBledow(QStringLiteral("OpcjeOg.cfg: %1").arg(f.errorString()));
        return;
    }
    const QList<QByteArray> l = velmo::splitLines(f.readAll());
    liczba(l, 0, Dlugosc);
    liczba(l, 1, Przezroczystosc);
    liczba(l, 2, KolorInnych);
    liczba(l, 3, KolorWybranego);
    liczba(l, 4, Grubosc);
    // Unlike the numbers, these don't keep their current value: a file of five lines turns all
    // three off.
    const auto radio = [&l](int i) { return i < l.size() && l[i] == "1"; };
    PostojeBrak = radio(5);
    PostojeWybranego = radio(6);
    PostojeWszystkich = radio(7);
}

bool TOpcjeOgonow::Zapisz() const
{
    const auto n = [](std::int32_t v) { return QByteArray::number(v); };
    const auto b = [](bool v) { return QByteArray(v ? "1" : "0"); };
    const QByteArray tresc = velmo::joinLinesCrLf({n(Dlugosc), n(Przezroczystosc), n(KolorInnych),
                                                   n(KolorWybranego), n(Grubosc), b(PostojeBrak),
                                                   b(PostojeWybranego), b(PostojeWszystkich)});
    QString blad;
    if (velmo::writeRecordFile(SciezkaPliku(), tresc, &blad))
        return true;
    TraceBledow(QStringLiteral("OpcjeOg.cfg: %1").arg(blad));
    velmo::ui().beep();
    return false;
}

// Hours appear whenever days do, even as zero: 45 gives "45 min", 1440 gives "1 d 0 godz. 0 min"
// and 1500 gives "1 d 1 godz. 0 min".
QString TOpcjeOgonow::OpisDlugosci(std::int32_t minuty)
{
    const int d = minuty / 1440, h = minuty % 1440 / 60, m = minuty % 60;
    QString t;
    if (d > 0)
        t += QStringLiteral("%1 d ").arg(d);
    if (d > 0 || h > 0)
        t += QStringLiteral("%1 godz. ").arg(h);
    return t + QStringLiteral("%1 min").arg(m);
}
