#include "reporting/animation/TrasaAnimacji.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "maps/SkryptStrony.h"
#include "reporting/animation/RAWDataSource.h"
#include "reporting/episodes/ObslJazdaPostoj.h"
#include "tables/BXML_Obszary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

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

// The decimal digits of a whole number, two at a time.
constexpr char kPary[]
        = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
          "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
          "8081828384858687888990919293949596979899";

char *piszCalkowita(char *p, std::uint64_t v)
{
    int n = 1;
    for (std::uint64_t t = v; t >= 10; t /= 10)
        ++n;
    char *k = p + n;
    while (v >= 100) {
        const auto d = std::size_t(v % 100) * 2;
        v /= 100;
        *--k = kPary[d + 1];
        *--k = kPary[d];
    }
    if (v >= 10) {
        *--k = kPary[v * 2 + 1];
        *--k = kPary[v * 2];
    } else {
        *--k = char('0' + v);
    }
    return p + n;
}

char *piszCalkowita(char *p, std::int64_t v)
{
    if (v < 0) {
        *p++ = '-';
        return piszCalkowita(p, 0 - static_cast<std::uint64_t>(v));
    }
    return piszCalkowita(p, static_cast<std::uint64_t>(v));
}

// 128 bits, enough for m * 15625 below
__extension__ typedef unsigned __int128 Szerokie;

// `v` (|v| < 1e9) with six decimals as "%.6f" writes it: the exact value rounded to nearest,
// ties to even. The library's general routine took most of the time of a week's points. The value
// is m * 2^-sh exactly (m below 2^53), so v * 10^6 = m * 15625 * 2^(6 - sh), with m * 15625 below
// 2^67 held whole; nothing is rounded before the last step.
char *piszStala6(char *p, double v)
{
    if (std::signbit(v))
        *p++ = '-';
    // |v| = m * 2^(x - 1075) for a normal number of biased exponent x; below the normal range
    // v * 10^6 is far under a half
    const auto bity = std::bit_cast<std::uint64_t>(v);
    const int x = int((bity >> 52) & 0x7FF);
    std::uint64_t q = 0;
    bool wyzej = false, rowno = false; // the remainder against a half of the last digit
    if (x > 1075 - 113) {
        const std::uint64_t m = (bity & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
        const int sh = 1069 - x; // v * 10^6 = (m * 15625) * 2^-sh, 17 <= sh <= 106
        const Szerokie w = Szerokie(m) * 15625u;
        if (sh >= 1 && sh < 128) {
            q = static_cast<std::uint64_t>(w >> sh);
            const Szerokie reszta = w & ((Szerokie(1) << sh) - 1);
            const Szerokie polowa = Szerokie(1) << (sh - 1);
            wyzej = reszta > polowa;
            rowno = reszta == polowa;
        }
        if (wyzej || (rowno && (q & 1)))
            ++q;
    }
    p = piszCalkowita(p, q / 1000000);
    *p++ = '.';
    std::uint64_t ulamek = q % 1000000;
    for (int i = 4; i >= 0; i -= 2) {
        const auto d = std::size_t(ulamek % 100) * 2;
        ulamek /= 100;
        p[i] = kPary[d];
        p[i + 1] = kPary[d + 1];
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
    std::memcpy(buf, kPoczatek, sizeof kPoczatek - 1);
    char *p = buf + sizeof kPoczatek - 1;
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
    // the characters are ASCII: widened in place, without a conversion pass
    const auto n = qsizetype(p - buf);
    QString out(n, Qt::Uninitialized);
    std::copy(buf, p, reinterpret_cast<char16_t *>(out.data()));
    return out;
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
        out << TekstPunktu(szerokosc(p), dlugosc(p), TRAWDataSource::PredkoscPozycji(p),
                           TRAWDataSource::ObrotyPozycji(p), Robocze::DataCzasNaUnix(p.Czas()));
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
