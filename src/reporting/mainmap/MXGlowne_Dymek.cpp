/*
 * Builds the shape, placement and contents of the position balloon as plain values, leaving the
 * painting to the caller. Tresc goes from a track point to its first event, formats that event's
 * readings, and asks NajblizszyPostoj for a stop to report. Region, Obrys and Polozenie share one
 * set of coordinates, with the tail's tip at the top right, so a change of size has to be made in
 * all three.
 */
#include "reporting/mainmap/MXGlowne_Dymek.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/CacheBDZ.h"
#include "events/PomoceEVZdarzenieStare.h"

#include <cmath>

namespace MXGlowne_Dymek {

QPolygon Region()
{
    return QPolygon({QPoint(0, 25), QPoint(295, 25), QPoint(345, 0), QPoint(295, 50),
                     QPoint(295, 153), QPoint(0, 153)});
}

std::vector<TLiniaObrysu> Obrys()
{
    // The lines run one pixel inside the region, at 294 and 152 where the region has 295 and 153,
    // because a region's right and bottom edges lie outside its filled pixels.
    return {{1, QLine(0, 25, 294, 25)},   {3, QLine(294, 25, 344, 1)},
            {3, QLine(344, 1, 296, 49)},  {1, QLine(294, 49, 294, 152)},
            {1, QLine(294, 152, 0, 152)}, {1, QLine(0, 152, 0, 25)}};
}

QPoint Polozenie(QPoint kursor)
{
    // A cursor at (500, 300) puts the corner at (155, 300), and the tip, 345 pixels to the right,
    // falls back on x = 500.
    return QPoint(kursor.x() - kSzerokoscOkna, kursor.y());
}

int NajblizszyPostoj(const TOMXGlowneMapaDane &dane, const TRekZdarzenieStare &zdarzenie,
                     int minuty)
{
    const TDateTime t = zdarzenie.Czas();
    const auto &z = dane.Czytnik.Zdarzenia;
    for (std::size_t i = 0; i < dane.ListaPunktowTrasy.size(); ++i) {
        const TRekPunktTrasy &p = dane.ListaPunktowTrasy[i];
        // A point starting at exactly the event's time passes, so the point the balloon belongs to
        // can itself be the stop found. Points before the event are skipped, which also keeps the
        // minute difference from being negative.
        if (p.PierwszyCzas < t || Robocze::RoznicaMinut(p.PierwszyCzas - t) >= minuty || !p.Postoj)
            continue;
        if (p.PierwszeZdarzenie < 0 || std::size_t(p.PierwszeZdarzenie) >= z.size())
            continue;
        if (PomoceEV::OdlegloscZdarzen(zdarzenie, z[std::size_t(p.PierwszeZdarzenie)])
            < kMetryPostoju)
            return int(i);
    }
    return -1;
}

QString TekstNapiecia(double v)
{
    // tenths cut, not rounded, as the device's own display does; a hair of float error is no
    // reason to show 12.3 for 12.4
    const long long d = static_cast<long long>(std::floor(v * 10 + 1e-6));
    return QString::number(d / 10) + u'.' + QString::number(std::llabs(d % 10)) + u'V';
}

TTrescDymka Tresc(const TOMXGlowneMapaDane &dane, int punkt)
{
    TTrescDymka t;
    // An index out of range, here or for the point's first event below, yields the empty contents
    // with a time of 0.
    if (punkt < 0 || std::size_t(punkt) >= dane.ListaPunktowTrasy.size())
        return t;
    const TRekPunktTrasy &p = dane.ListaPunktowTrasy[std::size_t(punkt)];
    const auto &z = dane.Czytnik.Zdarzenia;
    if (p.PierwszeZdarzenie < 0 || std::size_t(p.PierwszeZdarzenie) >= z.size())
        return t;
    using R = TRekZdarzenieStare;
    const R &r = z[std::size_t(p.PierwszeZdarzenie)];
    t.Czas = r.Czas();
    t.Data = QString::fromLatin1(Robocze::DataCzasTekst(r.Czas()));
    if (r.BlokStanow) {
        t.BlokIkon = true;
        for (int n = 1; n <= 16; ++n) {
            const TWpisStanuBDZ w = PomoceEV::CzytajWpisStanu(*r.BlokStanow, n);
            if (w.Rodzaj == 0)
                break;
            t.Ikony.push_back(w.Wartosc);
        }
    }
    t.Predkosc = QString::number(r.Predkosc()) + QStringLiteral("km/h");
    t.Paliwo = QString::number(std::lround(r.PaliwoBDZ())) + u'L';
    t.RPM = QString::number(r.OBR()) + QStringLiteral("rpm");
    t.Temp = QString::number(r.czytaj<std::int32_t>(R::kOffsetT1)) + QStringLiteral(" / ")
             + QString::number(r.czytaj<std::int32_t>(R::kOffsetT2)) + QStringLiteral(" C");
    t.Napiecie
            = TekstNapiecia(Robocze::NapiecieZBajtu(r.NapiecieVM(), r.WersjaUrz(), false, false));
    // Without a valid position the satellite text stays empty instead of showing 0.
    if (r.PozycjaPoprawna())
        t.IlSat = QString::number(r.u8(R::kOffsetLST));
    const int s = NajblizszyPostoj(dane, r);
    if (s >= 0) {
        t.Postoj = QStringLiteral("Postój");
        t.PostCzas = QStringLiteral("Czas: ")
                     + QString::fromLatin1(Robocze::CzasTrwaniaTekst(
                             dane.ListaPunktowTrasy[std::size_t(s)].CzasPostoju));
    }
    return t;
}

} // namespace MXGlowne_Dymek
