// The order editor's side of the routes the web-map tracking window hands over: a route to one
// destination and a route through several stops, each kept until the order map is ready and then
// built into a new order for the tracked vehicle and its driver.
#include "core/Logi.h"
#include "orders/GeometriaTrasy.h"
#include "planning/NW_EdycjaZleceniaLogika.h"
#include "planning/NW_EdycjaZleceniaMapy.h"
#include "reporting/output/Pomocnicze.h"

#include <cmath>

namespace velmo::zlecenia {

std::optional<std::vector<TPunktTrasyZlecenia>> CzytajPunktyTrasy(const QString &tekst,
                                                                  QString *blad)
{
    // the same form as a routed path's vertices, with the minutes in place of the leg
    std::vector<GeometriaTrasy::TPunktTrasy> p;
    if (!GeometriaTrasy::TekstNaPunktyZNumerem(tekst, p)) {
        if (blad)
            *blad = QStringLiteral("punkt %1 trasy nieczytelny").arg(p.size() + 1);
        return std::nullopt;
    }
    std::vector<TPunktTrasyZlecenia> w;
    w.reserve(p.size());
    for (const GeometriaTrasy::TPunktTrasy &t : p) {
        if (!std::isfinite(t.X) || !std::isfinite(t.Y)) {
            if (blad)
                *blad = QStringLiteral("punkt %1 trasy poza mapą").arg(w.size() + 1);
            return std::nullopt;
        }
        w.push_back({float(t.Y), float(t.X), t.Odcinek});
    }
    return w;
}

std::optional<std::vector<std::int32_t>> CzytajEtapyTrasy(const QString &tekst, qsizetype punktow,
                                                          QString *blad)
{
    const auto nie = [blad](const QString &b) -> std::optional<std::vector<std::int32_t>> {
        if (blad)
            *blad = b;
        return std::nullopt;
    };
    std::vector<std::int32_t> etapy;
    for (const QString &kawalek : pomocnicze::PodzielTekst(u';', tekst)) {
        bool ok = false;
        const int n = kawalek.trimmed().toInt(&ok);
        if (!ok)
            return nie(QStringLiteral("etap %1: '%2' nie jest liczbą")
                               .arg(etapy.size() + 1)
                               .arg(kawalek));
        if (n < 0 || n >= punktow)
            return nie(QStringLiteral("etap %1: punkt %2 poza %3 punktami trasy")
                               .arg(etapy.size() + 1)
                               .arg(n)
                               .arg(punktow));
        if (!etapy.empty() && n <= etapy.back())
            return nie(QStringLiteral("etap %1: punkt %2 nie po punkcie %3")
                               .arg(etapy.size() + 1)
                               .arg(n)
                               .arg(etapy.back()));
        etapy.push_back(n);
    }
    return etapy;
}

} // namespace velmo::zlecenia

using velmo::zlecenia::TOczekujacaTrasa;

void TNW_EdycjaZleceniaLogika::OdlozIWyczysc()
{
    odlozBiezace();
    noweBezEtapow();
    // an editor whose order map is still loading would open its first draft at readiness, and the
    // route waiting for that readiness would be built into the draft
    if (!MapaGotowa)
        NoweZleceniePrzyGotowosci = true;
}

void TNW_EdycjaZleceniaLogika::ZlecenieDoCelu(const QString &trasa, const QString &reszta,
                                              std::int32_t dystans, std::int32_t czas,
                                              std::int32_t pojazd, std::int32_t kierowca, float lat,
                                              float lon)
{
    TOczekujacaTrasa t;
    t.rodzaj = TOczekujacaTrasa::Rodzaj::DoCelu;
    t.Trasa = trasa;
    t.Reszta = reszta;
    t.Dystans = dystans;
    t.Czas = czas;
    t.Pojazd = pojazd;
    t.Kierowca = kierowca;
    t.Lat = lat;
    t.Lon = lon;
    Oczekujaca = std::move(t);
    TrasaOczekuje = true;
    if (MapaGotowa)
        UtworzZlecenieDoCelu();
}

bool TNW_EdycjaZleceniaLogika::ZlecenieZTrasy(const QString &punkty, const QString &etapy,
                                              std::int32_t dystans, std::int32_t czas,
                                              std::int32_t pojazd, std::int32_t kierowca,
                                              const QString &szablon)
{
    // a second hand-over replaces the waiting route, also when its texts do not read
    TrasaOczekuje = false;
    Oczekujaca = {};
    QString blad;
    auto p = velmo::zlecenia::CzytajPunktyTrasy(punkty, &blad);
    std::optional<std::vector<std::int32_t>> e;
    if (p)
        e = velmo::zlecenia::CzytajEtapyTrasy(etapy, qsizetype(p->size()), &blad);
    if (!p || !e) {
        TraceBledow(QStringLiteral("Zlecenie z trasy okna śledzenia pominięte: %1 (punkty '%2', "
                                   "etapy '%3')")
                            .arg(blad, punkty.left(200), etapy.left(200)));
        return false;
    }
    TOczekujacaTrasa &t = Oczekujaca;
    t.rodzaj = TOczekujacaTrasa::Rodzaj::ZEtapami;
    t.Dystans = dystans;
    t.Czas = czas;
    t.Pojazd = pojazd;
    t.Kierowca = kierowca;
    t.Szablon = szablon;
    t.Punkty = std::move(*p);
    t.Etapy = std::move(*e);
    TrasaOczekuje = true;
    if (MapaGotowa)
        UtworzZlecenieZTrasy();
    return true;
}

namespace {

// The stage of the first stage type (a set without types gives an empty name) at a position.
TNW_CommisionStage *etapPierwszegoTypu(TNW_EdycjaZleceniaLogika &e, float lat, float lon,
                                       TDateTime przyjazd)
{
    const TTypEtapu typ = e.TypyEtapow.empty() ? TTypEtapu{} : e.TypyEtapow.front();
    TNW_CommisionStage *s = e.Zlecenie.AddStage(typ.Name);
    s->IntName = typ.InternalName;
    s->Title = typ.Name;
    s->Lat = lat;
    s->Lon = lon;
    s->Arrival = przyjazd;
    return s;
}

} // namespace

void TNW_EdycjaZleceniaLogika::UtworzZlecenieDoCelu()
{
    if (!TrasaOczekuje || Oczekujaca.rodzaj != TOczekujacaTrasa::Rodzaj::DoCelu)
        return;
    const TOczekujacaTrasa t = Oczekujaca;
    etapPierwszegoTypu(*this, t.Lat, t.Lon, teraz() + t.Czas / 1440.0);
    UstawPojazd(t.Pojazd);
    Zlecenie.DriverId = t.Kierowca;
    pokaz(widok.tekstKierowcy, t.Kierowca > 0 ? m_uslugi.nazwaKierowcy(t.Kierowca) : QString());
    Zlecenie.RouteForFirstStage = true;
    const TWynikZlecenia r = Zlecenie.SetRoute(t.Trasa, t.Dystans, t.Czas, false, m_magazyn);
    if (!r.ok)
        // the order stands without the path; sending routes it again
        TraceBledow(QStringLiteral("Zlecenie %1: trasa okna śledzenia nie zapisana: %2")
                            .arg(Zlecenie.CommisionNo, r.blad));
    m_mapy->DodajZnacznik();
    m_mapy->ZnacznikZPozycji(0, t.Lat, t.Lon);
    pokaz(widok.odswiezListeEtapow);
    pokaz(widok.fokusEtapu, 0);
    pokaz(widok.wlaczEdycje, true);
    TrasaOczekuje = false;
}

void TNW_EdycjaZleceniaLogika::UtworzZlecenieZTrasy()
{
    if (!TrasaOczekuje || Oczekujaca.rodzaj != TOczekujacaTrasa::Rodzaj::ZEtapami)
        return;
    const TOczekujacaTrasa t = Oczekujaca;
    const TDateTime t0 = teraz();
    UstawPojazd(t.Pojazd);
    Zlecenie.DriverId = t.Kierowca;
    pokaz(widok.tekstKierowcy, t.Kierowca > 0 ? m_uslugi.nazwaKierowcy(t.Kierowca) : QString());
    // the route starts where the vehicle is (point 0) and leads to the first stage, unless the
    // first stage is that point
    Zlecenie.RouteForFirstStage = !t.Etapy.empty() && t.Etapy.front() != 0;
    // the indexes were checked against the points when the route was read
    std::int32_t poprzedni = 0;
    for (const std::int32_t p : t.Etapy) {
        const velmo::zlecenia::TPunktTrasyZlecenia &w = t.Punkty[std::size_t(p)];
        TNW_CommisionStage *s = etapPierwszegoTypu(*this, w.Lat, w.Lon, t0 + w.Minuty / 1440.0);
        // the order map's markers are the stages' own: the stage's number, not its point's
        m_mapy->DodajZnacznik();
        m_mapy->ZnacznikZPozycji(Zlecenie.StageCount() - 1, s->Lat, s->Lon);
        for (std::int32_t i = poprzedni + 1; i < p; ++i)
            s->AddWaypoint(t.Punkty[std::size_t(i)].Lat, t.Punkty[std::size_t(i)].Lon);
        poprzedni = p;
    }
    if (RodzajMapy == velmo::zlecenia::kMapaPTV)
        m_mapy->OpcjaSzablonu(t.Szablon);
    pokaz(widok.odswiezListeEtapow);
    pokaz(widok.fokusEtapu, 0);
    pokaz(widok.wlaczEdycje, true);
    TrasaOczekuje = false;
}

void TNW_EdycjaZleceniaLogika::ZbudujOczekujacaTrase()
{
    if (!TrasaOczekuje)
        return;
    if (Oczekujaca.rodzaj == TOczekujacaTrasa::Rodzaj::DoCelu)
        UtworzZlecenieDoCelu();
    else
        UtworzZlecenieZTrasy();
}
