/*
 * Turns raw report values into the texts shown in grid cells. TekstKomorki is the entry for a
 * single QVariant: it rejects an invalid value, then picks a formatter by the cell's kind. The
 * formatters keep no state and can also be called directly, as the summary's two-value cells do
 * with TekstDystansuICzasu. Durations end in TekstSekund, whether they arrive as seconds or as a
 * span in days.
 */
#include "tacho/CzasPracy_TekstyKomorek.h"

#include "core/RoboczeDaty.h"

#include <cmath>

namespace CzasPracy_TekstyKomorek {

// Hours take the whole quotient while minutes and seconds are remainders: 3725 gives "1h2m5s" and
// 90000 gives "25h0m0s".
QString TekstSekund(std::int64_t sekundy)
{
    if (sekundy <= 0)
        return QStringLiteral("0h0m0s");
    return QStringLiteral("%1h%2m%3s")
            .arg(sekundy / 3600)
            .arg((sekundy / 60) % 60)
            .arg(sekundy % 60);
}

QString TekstCzasuTrwania(TDateTime span)
{
    // a negative span must not reach RoznicaSekund, which answers a full day for it
    if (!(span > 0))
        return TekstSekund(0);
    return TekstSekund(Robocze::RoznicaSekund(false, span));
}

QString TekstKilometrow(std::int64_t metry)
{
    return QStringLiteral("%1 km").arg(metry / 1000);
}

// The cast drops the fraction, so 89.9 reads "89 km/h". The guard is written as a negated
// comparison so that NaN also leaves before the cast.
QString TekstPredkosci(double kmh)
{
    if (!(kmh > 0))
        return {};
    return QStringLiteral("%1 km/h").arg(static_cast<std::int64_t>(kmh));
}

QString TekstLitrow(double litry)
{
    if (!(litry > 0))
        return {};
    return QString::asprintf("%.1f L", litry);
}

QString TekstZuzycia(double litryNa100km)
{
    if (!(litryNa100km > 0))
        return {};
    return QString::asprintf("%.1f L/100km", litryNa100km);
}

QString TekstCzasuDnia(TDateTime wartosc)
{
    if (!(wartosc > 0))
        return {};
    return QString::fromLatin1(Robocze::CzasTekst(wartosc));
}

QString TekstDaty(TDateTime wartosc)
{
    if (!(wartosc > 0))
        return {};
    return QString::fromLatin1(Robocze::DataTekst(wartosc));
}

QString TekstDatyICzasu(TDateTime wartosc)
{
    if (!(wartosc > 0))
        return {};
    const QByteArray czas = Robocze::CzasTekst(wartosc);
    // Midnight is judged on the formatted text, not on the fraction of the value, so what counts
    // is the time as it would be printed.
    if (czas == "00:00:00")
        return TekstDaty(wartosc);
    return QString::fromLatin1(Robocze::DataTekst(wartosc) + ' ' + czas);
}

QString TekstDystansuICzasu(std::int64_t metry, TDateTime czas)
{
    return QStringLiteral("%1 km/").arg(metry / 1000) + TekstCzasuTrwania(czas);
}

namespace {

QString standard(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Double: {
        const double d = v.toDouble();
        // QString::number keeps six significant digits by default, so 1234567.0 becomes
        // "1.23457e+06"; infinity and NaN give an empty text.
        return std::isfinite(d) ? QString::number(d) : QString();
    }
    default:
        return v.toString();
    }
}

} // namespace

QString TekstKomorki(TRodzajTekstu rodzaj, const QVariant &wartosc)
{
    if (!wartosc.isValid())
        return {};
    switch (rodzaj) {
    case TRodzajTekstu::Standard:
        return standard(wartosc);
    case TRodzajTekstu::DataICzas:
        return TekstDatyICzasu(wartosc.toDouble());
    case TRodzajTekstu::Czas:
        return TekstCzasuDnia(wartosc.toDouble());
    case TRodzajTekstu::Data:
        return TekstDaty(wartosc.toDouble());
    case TRodzajTekstu::CzasTrwania:
        return TekstCzasuTrwania(wartosc.toDouble());
    case TRodzajTekstu::Sekundy:
        return TekstSekund(wartosc.toLongLong());
    case TRodzajTekstu::Kilometry:
        return TekstKilometrow(wartosc.toLongLong());
    case TRodzajTekstu::Predkosc:
        return TekstPredkosci(wartosc.toDouble());
    case TRodzajTekstu::Litry:
        return TekstLitrow(wartosc.toDouble());
    case TRodzajTekstu::Zuzycie:
        return TekstZuzycia(wartosc.toDouble());
    case TRodzajTekstu::Kraj:
    case TRodzajTekstu::Zagranica:
        return {};
    }
    return {};
}

} // namespace CzasPracy_TekstyKomorek
