#include "reporting/TrasaAnimacji.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "maps/SkryptStrony.h"
#include "reporting/ObslJazdaPostoj.h"
#include "reporting/RAWDataSource.h"
#include "tables/BXML_Obszary.h"

#include <algorithm>
#include <cmath>

using velmo::web::FormatujSkrypt;

namespace TrasaAnimacji {

namespace {

double szerokosc(const TRekZdarzenieStare &p)
{
    return Robocze::DDMMNaStopnie(p.SzerokoscDDMM(), p.SzerokoscUlamek());
}
double dlugosc(const TRekZdarzenieStare &p)
{
    return Robocze::DDMMNaStopnie(p.DlugoscDDMM(), p.DlugoscUlamek());
}

QString etykietaPaliwa(double czas, double litry)
{
    return QString::fromLatin1(Robocze::DataCzasTekst(czas)) + QStringLiteral(" - ")
           + velmo::web::LiczbaStala(litry, 1);
}

// The decimal digits of a whole number.
char *piszCalkowita(char *p, std::uint64_t v)
{
    char cyfry[20];
    int n = 0;
    do {
        cyfry[n++] = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0)
        *p++ = cyfry[--n];
    return p;
}

char *piszCalkowita(char *p, std::int64_t v)
{
    if (v < 0) {
        *p++ = '-';
        return piszCalkowita(p, 0 - static_cast<std::uint64_t>(v));
    }
    return piszCalkowita(p, static_cast<std::uint64_t>(v));
}

// `v` (|v| < 1e9) with six decimals as "%.6f" writes it: the exact value rounded to nearest,
// ties to even. The library's general routine took most of the time of a week's points. The value
// is m * 2^-sh exactly (m below 2^53), so v * 10^6 = m * 15625 * 2^(6 - sh), and m * 15625 (below
// 2^67) is carried as a high and a low word; nothing is rounded before the last step.
char *piszStala6(char *p, double v)
{
    if (std::signbit(v))
        *p++ = '-';
    int e = 0;
    const double u = std::frexp(std::fabs(v), &e); // |v| = u * 2^e, 0.5 <= u < 1
    std::uint64_t q = 0;
    if (v != 0 && e >= -60) { // below, v * 10^6 is under a half: 0
        const auto m = static_cast<std::uint64_t>(std::ldexp(u, 53));
        const int sh = 53 - e - 6; // v * 10^6 = (m * 15625) * 2^-sh, 17 <= sh <= 107
        // m * 15625 = hi * 2^32 + lo, hi below 2^36, lo below 2^32
        const std::uint64_t a = (m >> 32) * 15625, b = (m & 0xFFFFFFFFu) * 15625;
        const std::uint64_t hi = a + (b >> 32), lo = b & 0xFFFFFFFFu;
        // the whole part, and the remainder against a half of the last digit, bit-exact
        bool wyzej = false, rowno = false;
        if (sh < 32) {
            q = (hi << (32 - sh)) | (lo >> sh);
            const std::uint64_t reszta = lo & ((std::uint64_t(1) << sh) - 1);
            const std::uint64_t polowa = std::uint64_t(1) << (sh - 1);
            wyzej = reszta > polowa;
            rowno = reszta == polowa;
        } else if (sh == 32) {
            q = hi;
            wyzej = lo > 0x80000000u;
            rowno = lo == 0x80000000u;
        } else if (sh < 96) { // the remainder is (hi mod 2^s) * 2^32 + lo, the half 2^(s-1) * 2^32
            const int s2 = sh - 32;
            q = hi >> s2;
            const std::uint64_t resztaHi = hi & ((std::uint64_t(1) << s2) - 1);
            const std::uint64_t polowaHi = std::uint64_t(1) << (s2 - 1);
            wyzej = resztaHi > polowaHi || (resztaHi == polowaHi && lo > 0);
            rowno = resztaHi == polowaHi && lo == 0;
        } // else the whole value is below 2^36 * 2^32 / 2^96: under a half, 0
        if (wyzej || (rowno && (q & 1)))
            ++q;
    }
    p = piszCalkowita(p, q / 1000000);
    *p++ = '.';
    std::uint64_t ulamek = q % 1000000;
    for (int i = 5; i >= 0; --i) {
        p[i] = char('0' + ulamek % 10);
        ulamek /= 10;
    }
    return p + 6;
}

} // namespace

QString TekstPunktu(double lat, double lng, std::int64_t predkosc, std::int64_t obroty,
                    std::int64_t czasUnix)
{
    // a vehicle-week is tens of thousands of these; what a position cannot hold (no number, a
    // coordinate beyond any map) goes the general way
    if (!(std::fabs(lat) < 1e9) || !(std::fabs(lng) < 1e9))
        return FormatujSkrypt(u"vehicleRouteComp.addRoutePoint(%.6f,%.6f,%d, %d, %d)",
                              {lat, lng, predkosc, obroty, czasUnix});
    static constexpr char kPoczatek[] = "vehicleRouteComp.addRoutePoint(";
    char buf[160]; // the prefix, two coordinates below 1e9 and three 64-bit numbers fit
    char *p = std::copy(kPoczatek, kPoczatek + sizeof kPoczatek - 1, buf);
    p = piszStala6(p, lat);
    *p++ = ',';
    p = piszStala6(p, lng);
    *p++ = ',';
    p = piszCalkowita(p, predkosc);
    *p++ = ',';
    *p++ = ' ';
    p = piszCalkowita(p, obroty);
    *p++ = ',';
    *p++ = ' ';
    p = piszCalkowita(p, czasUnix);
    *p++ = ')';
    return QString::fromLatin1(buf, p - buf);
}

QString EtykietaPostoju(int rodzaj, double poczatek, double koniec)
{
    return (rodzaj == 0 ? QStringLiteral("Postój: ") : QStringLiteral("Zatrzymanie: "))
           + QString::fromLatin1(Robocze::DataCzasTekst(poczatek)) + QStringLiteral(" - ")
           + QString::fromLatin1(Robocze::CzasTrwaniaTekst(koniec - poczatek));
}

QStringList TekstyTrasy(const TRAWDataSource &zrodlo)
{
    const std::vector<TRekZdarzenieStare> &lista = zrodlo.Pozycje();
    const int n = zrodlo.Liczba();
    QStringList out;
    out.reserve(n + 8);
    out << QStringLiteral("vehicleRouteComp.clear()");
    for (int i = 0; i < n; ++i) {
        const TRekZdarzenieStare &p = lista[std::size_t(i)];
        out << TekstPunktu(szerokosc(p), dlugosc(p),
                           zrodlo.Wartosc(i, TRAWDataSource::Predkosc).toInt(),
                           zrodlo.Wartosc(i, TRAWDataSource::Obroty).toInt(),
                           Robocze::DataCzasNaUnix(p.Czas()));
    }

    TOObslJazdaPostoj odcinki;
    odcinki.Pozycje = &lista;
    odcinki.WyznaczOdcinki();
    for (const TRekOdcinek &e : odcinki.Epizody) {
        if (e.Rodzaj != 0 && e.Rodzaj != 1)
            continue;
        const TRekZdarzenieStare &a = lista[std::size_t(e.PierwszyIndeks)];
        const TRekZdarzenieStare &b = lista[std::size_t(e.OstatniIndeks)];
        out << FormatujSkrypt(u"vehicleRouteComp.addRouteStop(%.6f,%.6f,\"%s\",%d, %d, %d, %d)",
                              {szerokosc(a), dlugosc(a),
                               EtykietaPostoju(e.Rodzaj, a.Czas(), b.Czas()), e.PierwszyIndeks,
                               e.Rodzaj, qint64(Robocze::RoznicaSekund(false, b.Czas() - a.Czas())),
                               qint64(Robocze::DataCzasNaUnix(a.Czas()))});
    }

    auto paliwo = [&](int i) {
        return zrodlo.Wartosc(i, TRAWDataSource::Paliwo).toDouble();
    };
    for (int i = 1; i < n; ++i) {
        const TRekZdarzenieStare &p = lista[std::size_t(i)];
        if (p.SP1() != 0)
            out << FormatujSkrypt(u"vehicleRouteComp.addRouteFuel(%.6f, %.6f,\"%s\", %d)",
                                  {szerokosc(p), dlugosc(p),
                                   etykietaPaliwa(p.Czas(), paliwo(i) - paliwo(i - 1)), i});
    }
    for (int i = 0; i + 1 < n; ++i) {
        const TRekZdarzenieStare &p = lista[std::size_t(i)];
        if (p.SP2() != 0)
            out << FormatujSkrypt(u"vehicleRouteComp.addRouteFuelLoss(%.6f, %.6f,\"%s\", %d)",
                                  {szerokosc(p), dlugosc(p),
                                   etykietaPaliwa(p.Czas(), paliwo(i) - paliwo(i + 1)), i});
    }
    out << QStringLiteral("vehicleRouteComp.createRoute()");
    out << FormatujSkrypt(u"vehicleRouteComp.setRouteRange(%d, %d)", {0, n - 1});
    return out;
}

QStringList TekstyObszarow(const std::vector<TRekObszary> &obszary)
{
    QStringList out;
    for (const TRekObszary &o : obszary) {
        if (o.K1.trimmed() == QLatin1String("_rol_lvl1") || !o.WA.empty())
            continue;
        // a Windows colour holds red in its low byte
        const auto kl = static_cast<std::uint32_t>(o.KL);
        const QString kolor = QStringLiteral("#%1%2%3")
                                      .arg(kl & 0xFF, 2, 16, QLatin1Char('0'))
                                      .arg((kl >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                                      .arg((kl >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
                                      .toUpper();
        if (!o.WW.empty()) {
            out << FormatujSkrypt(u"areaComp.addPoly(%d,\"%s\",\"%s\")", {o.ID, o.NZ, kolor});
            for (const velmo::MicroPoint &w : o.WW) {
                const velmo::GeoPoint g = Robocze::PunktZMikrostopni(w);
                out << FormatujSkrypt(u"areaComp.addPointToPoly(%.6f,%.6f)", {g.lat, g.lon});
            }
            continue;
        }
        // the category array is composed here, so each text in it is escaped here
        QString kategorie = QStringLiteral("[");
        const QString k[] = {o.K1.trimmed(), o.K2.trimmed(), o.K3.trimmed()};
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                kategorie += QStringLiteral(", ");
            kategorie += u'"';
            velmo::web::DopiszTekstJS(kategorie, k[i]);
            kategorie += u'"';
        }
        kategorie += u']';
        out << FormatujSkrypt(u"areaComp.addPoly(%d,\"%s\",\"%s\", ", {o.ID, o.NZ, kolor})
                        + kategorie + u')';
        for (const auto &[y, x] : {std::pair{o.Y1, o.X1}, std::pair{o.Y1, o.X2},
                                   std::pair{o.Y2, o.X2}, std::pair{o.Y2, o.X1}})
            out << FormatujSkrypt(u"areaComp.addPointToPoly(%.6f,%.6f)", {y, x});
    }
    return out;
}

int OknoSuwaka(double od, double do_, int obecne)
{
    // whole hours; a span a rounding error short of a full hour still counts it
    const double h = std::floor((do_ - od) * 24 + 1e-7);
    if (h > 96)
        return 72;
    if (h > 48)
        return 24;
    if (h > 24)
        return 12;
    if (h > 12)
        return 4;
    if (h > 6)
        return 2;
    return obecne;
}

} // namespace TrasaAnimacji
