/*
 * Keeps the colours and time limits that mark standing vehicles, and sorts a vehicle into one of
 * the classes that index those colours. The file has no names, so reading and writing must go
 * through the fields in the same order.
 */
#include "tracking/OpcjeWyroznianiaPostoju.h"

#include "core/Logi.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/RecordFiles.h"

#include <QFile>

QString TOpcjeWyroznianiaPostoju::SciezkaPliku()
{
    return velmo::programPath(QStringLiteral("OpcjeWP.cfg"));
}

void TOpcjeWyroznianiaPostoju::Czytaj()
{
    QFile f(SciezkaPliku());
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly)) {
        TraceBledow(QStringLiteral("OpcjeWP.cfg: %1").arg(f.errorString()));
        return;
    }
    const QList<QByteArray> l = velmo::splitLines(f.readAll());
    int i = 0;
    const auto liczba = [&l, &i](std::int32_t &v) {
        if (i < l.size()) {
            bool ok = false;
            const std::int32_t n = l[i].trimmed().toInt(&ok);
            if (ok)
                v = n;
        }
        // Advances even when the line is missing or unreadable, so one bad number keeps its
        // current value without shifting those after it.
        ++i;
    };
    liczba(Symbol);
    for (velmo::TColor &c : Cien)
        liczba(c);
    for (velmo::TColor &c : KolorSymbolu)
        liczba(c);
    for (std::int32_t &v : Zachowane)
        liczba(v);
    liczba(T1);
    liczba(T2);
    liczba(T3);
}

bool TOpcjeWyroznianiaPostoju::Zapisz() const
{
    QList<QByteArray> l{QByteArray::number(Symbol)};
    for (velmo::TColor c : Cien)
        l << QByteArray::number(c);
    for (velmo::TColor c : KolorSymbolu)
        l << QByteArray::number(c);
    for (std::int32_t v : Zachowane)
        l << QByteArray::number(v);
    l << QByteArray::number(T1) << QByteArray::number(T2) << QByteArray::number(T3);
    QString blad;
    if (velmo::writeRecordFile(SciezkaPliku(), velmo::joinLinesCrLf(l), &blad))
        return true;
    TraceBledow(QStringLiteral("OpcjeWP.cfg: %1").arg(blad));
    velmo::ui().beep();
    return false;
}

TOpcjeWyroznianiaPostoju::Klasa
TOpcjeWyroznianiaPostoju::KlasaPojazdu(std::int32_t minutyOdDanych, std::int32_t minutyPostoju) const
{
    // The age of the data is tested first, because a stop length from old data says little: at 121
    // minutes the stop is ignored, at 120 it still counts.
    if (minutyOdDanych > 120)
        return kBrakZgloszen;
    if (minutyPostoju == 0)
        return kBrakPostoju;
    // The limits are inclusive and tested upwards. With 20, 270 and 510, a stop of 20 is `kP1`, 21
    // is `kP2` and 511 is `kP4`. This relies on T1 to T3 rising.
    if (minutyPostoju <= T1)
        return kP1;
    if (minutyPostoju <= T2)
        return kP2;
    if (minutyPostoju <= T3)
        return kP3;
    return kP4;
}
