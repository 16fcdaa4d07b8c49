#include "reporting/TrasaAnimacji.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "maps/SkryptStrony.h"
#include "reporting/ObslJazdaPostoj.h"
#include "reporting/RAWDataSource.h"
#include "tables/BXML_Obszary.h"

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

} // namespace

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
        out << FormatujSkrypt(u"vehicleRouteComp.addRoutePoint(%.6f,%.6f,%d, %d, %d)",
                              {szerokosc(p), dlugosc(p),
                               zrodlo.Wartosc(i, TRAWDataSource::Predkosc).toInt(),
                               zrodlo.Wartosc(i, TRAWDataSource::Obroty).toInt(),
                               qint64(Robocze::DataCzasNaUnix(p.Czas()))});
    }

    TOObslJazdaPostoj odcinki;
    odcinki.Pozycje = &lista;
    odcinki.WyznaczOdcinki();
    for (const TRekOdcinek &e : odcinki.Epizody) {
        if (e.Rodzaj != 0 && e.Rodzaj != 1)
            continue;
        const TRekZdarzenieStare &a = lista[std::size_t(e.PierwszyIndeks)];
        const TRekZdarzenieStare &b = lista[std::size_t(e.OstatniIndeks)];
        out << FormatujSkrypt(
                u"vehicleRouteComp.addRouteStop(%.6f,%.6f,\"%s\",%d, %d, %d, %d)",
                {szerokosc(a), dlugosc(a), EtykietaPostoju(e.Rodzaj, a.Czas(), b.Czas()),
                 e.PierwszyIndeks, e.Rodzaj,
                 qint64(Robocze::RoznicaSekund(false, b.Czas() - a.Czas())),
                 qint64(Robocze::DataCzasNaUnix(a.Czas()))});
    }

    auto paliwo = [&](int i) { return zrodlo.Wartosc(i, TRAWDataSource::Paliwo).toDouble(); };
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
