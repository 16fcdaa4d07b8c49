/*
 * Ranks vehicles by distance from a reference point and formats the two columns of the list. The
 * caller fills Pozycje and the point, runs Przelicz once, then reads the cell lines from the
 * entries that remain.
 */
#include "tracking/PokazNajblizszePojazdy.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"

#include <algorithm>
#include <cmath>

namespace velmo::sledzenie {

std::int64_t ZaokraglijDoParzystej(double x)
{
    const double f = std::floor(x);
    const double reszta = x - f;
    auto n = static_cast<std::int64_t>(f);
    // 2.5 stays 2, 3.5 becomes 4.
    if (reszta > 0.5 || (reszta == 0.5 && n % 2 != 0))
        ++n;
    return n;
}

void TNajblizszePojazdy::Przelicz(TDateTime teraz)
{
    const GeoPoint punkt{PunktSzerokosc, PunktDlugosc};
    for (TRekNajblizszyPojazd &p : Pozycje) {
        const double km = Robocze::OdlegloscKm(GeoPoint{p.Szerokosc, p.Dlugosc}, punkt);
        p.Dystans = static_cast<std::int32_t>(std::llround(km * 1000.0));
        // The time is overwritten with the age, so a second call on the same entries would compute
        // wrong ages; refill the list first.
        p.Czas = teraz - p.Czas;
    }
    std::erase_if(Pozycje, [](const TRekNajblizszyPojazd &p) {
        return Robocze::RoznicaMinut(p.Czas) > 90;
    });
    // equal distances keep no defined order; a stable sort keeps the caller's
    std::stable_sort(Pozycje.begin(), Pozycje.end(),
                     [](const TRekNajblizszyPojazd &a, const TRekNajblizszyPojazd &b) {
                         return a.Dystans < b.Dystans;
                     });
    if (Pozycje.size() < 3)
        return;
    const double granica = 10.0 * Pozycje.front().Dystans;
    // With ten entries and the nearest at 2000 m, the first six stay whatever their distance, and
    // the others stay only up to 20000 m.
    const auto od = static_cast<std::size_t>(
        ZaokraglijDoParzystej(0.6 * static_cast<double>(Pozycje.size())));
    std::vector<TRekNajblizszyPojazd> zostaja(Pozycje.begin(),
                                             Pozycje.begin() + std::min(od, Pozycje.size()));
    for (std::size_t i = od; i < Pozycje.size(); ++i)
        if (Pozycje[i].Dystans <= granica)
            zostaja.push_back(std::move(Pozycje[i]));
    Pozycje = std::move(zostaja);
}

QString TNajblizszePojazdy::GornaLinia(const TRekNajblizszyPojazd &p, int kolumna)
{
    if (kolumna == 0)
        return cp1250::toUnicode(p.Nazwa);
    // Integer division cuts the metres: 1999 gives "1km".
    return QString::number(p.Dystans / 1000) + QStringLiteral("km");
}

QString TNajblizszePojazdy::DolnaLinia(const TRekNajblizszyPojazd &p, int kolumna)
{
    if (kolumna == 0)
        return cp1250::toUnicode(p.Adres);
    return cp1250::toUnicode(Robocze::CzasTrwaniaTekst(p.Czas));
}

} // namespace velmo::sledzenie
