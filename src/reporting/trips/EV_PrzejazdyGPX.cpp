/*
 * Turns the report rows into GPX text in memory, one waypoint after another, and hands the writing
 * of the file to the main map's GPX module, which also supplies the number, time and escaping
 * helpers.
 */
#include "reporting/trips/EV_PrzejazdyGPX.h"

#include "reporting/mainmap/MXGlowneMapaGPX.h"

namespace EV_PrzejazdyGPX {

namespace W = EV_PrzejazdyWiersze;

namespace {
constexpr char kKoniec[] = "\r\n";
}

QString Nazwa(const TRekEkran &w, const EV_PrzejazdyKomorki::TKontekst &k)
{
    if (w.Rodzaj == W::Jazda)
        return QStringLiteral("Jazda");
    if (w.Rodzaj == W::AktywnoscKierowcy)
        return {};
    return EV_PrzejazdyKomorki::TekstKomorki(EV_PrzejazdyKomorki::Opis, &w, k).Tekst;
}

QByteArray Gpx(const ListaWierszy &rows, const EV_PrzejazdyKomorki::TKontekst &k)
{
    using namespace MXGlowneMapaGPX;
    QByteArray out;
    // Just a size estimate to limit reallocations: 10 rows reserve 2512 bytes.
    out.reserve(qsizetype(rows.size()) * 200 + 512);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>";
    out += kKoniec;
    out += "<gpx version=\"1.1\" creator=\"velmo\" "
           "xmlns=\"http://www.topografix.com/GPX/1/1\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
           "http://www.topografix.com/GPX/1/1/gpx.xsd\">";
    out += kKoniec;
    for (const auto &p : rows) {
        const TRekEkran &w = *p;
        // These rows are headings and totals, not places on the route.
        if (w.Rodzaj == W::NowyDzien || w.Rodzaj == W::SumaDnia || w.Rodzaj == W::NaglowekPojazdu)
            continue;
        out += "<wpt lat=\"" + Liczba(w.Start.Szerokosc()) + "\" lon=\""
               + Liczba(w.Start.Dlugosc()) + "\">" + kKoniec;
        // the stored time is local; GPX times are UTC
        out += "   <time>" + CzasUTC(w.CzasStartu()) + "</time>" + kKoniec;
        out += "   <name>" + Xml(Nazwa(w, k)) + "</name>" + kKoniec;
        // The text is cut before escaping, so the cut cannot split an XML entity.
        out += "   <desc>" + Xml(w.Lokalizacja.left(180)) + "</desc>" + kKoniec;
        // The QByteArray wrapper is needed because two plain character arrays cannot be joined
        // with +.
        out += QByteArray("</wpt>") + kKoniec;
    }
    out += QByteArray("</gpx>") + kKoniec;
    return out;
}

QString Zapisz(const QString &plik, const QByteArray &gpx)
{
    return MXGlowneMapaGPX::Zapisz(plik, gpx);
}

} // namespace EV_PrzejazdyGPX
