/*
 * Lets the user plan a route on the map, have the server compute it, and save it or the vehicle's
 * own track as a corridor; it also opens and deletes saved routes. The points and the computed
 * line live in the drawing object as longitude and latitude pairs, so each change is followed by a
 * redraw request. Outside work goes through the replaceable functions in uslugi. The popup handler
 * must run before the intermediate point command, which acts on the point it found.
 */
#include "reporting/mainmap/MXGlowneMapaPlanowanie.h"

#include "core/PomoceVL.h"
#include "core/Robocze.h"
#include "core/RoboczeKomunikaty.h"
#include "core/WyborZBazyPojedynczy.h"
#include "events/CacheDanychB.h"
#include "maps/KorytarzeED.h"
#include "server/DostepXML.h"
#include "server/WarstwaBaz.h"
#include "shell/ParametryFunkcjonalnosci.h"

#include <cmath>

namespace {
constexpr int kFunkcjaKorytarzy = 64;
} // namespace

TOMXGlowneMapaPlanowanie::TOMXGlowneMapaPlanowanie(TOMXGlowneMapaDane &dane,
                                                   TOMXGlowneMapaRysowanie &rys)
    : m_dane(dane)
    , m_rys(rys)
{
    // These defaults use the global services and cope with their absence: a route computation
    // without a server returns 0, which counts as a failure because only 200 is accepted. The
    // redraw, the corridor editor and the name prompt get no default here, so the owner has to
    // supply them.
    uslugi.wyznaczTrase = [](std::vector<TPunktTrasy> &p, bool d) {
        return ODostepXML ? ODostepXML->WyznaczTrase(p, d) : 0;
    };
    uslugi.korytarzeDozwolone = [] {
        return velmo::CzyFunkcjaAktywna(kFunkcjaKorytarzy);
    };
    uslugi.czytajTrase = [](std::int32_t id, QString &n, std::int32_t &p, TDateTime &od,
                            TDateTime &do_) {
        return OWyborZBazyPojedynczy && OWyborZBazyPojedynczy->CzytajTrase(id, n, p, od, do_);
    };
    uslugi.usunTrase = [](std::int32_t id) {
        if (OWarstwaBaz)
            OWarstwaBaz->UsunZapisanaTrase(id);
    };
}

// Longitude comes first, latitude second. Without the conversion functions the result is 0, 0, and
// a longitude of 0 is what marks a route end as not set.
std::pair<double, double> TOMXGlowneMapaPlanowanie::geo(QPoint piksel) const
{
    return {m_rys.xNaDlugosc ? m_rys.xNaDlugosc(piksel.x()) : 0.0,
            m_rys.yNaSzerokosc ? m_rys.yNaSzerokosc(piksel.y()) : 0.0};
}

QString TOMXGlowneMapaPlanowanie::PopupMenu2Popup(QPoint kursor)
{
    // The old hit is dropped first, so a click on empty map offers adding. The loop does not stop
    // at a match: where points overlap, the one added last is picked. A hit needs both pixel
    // distances below kTrafienie, which makes the target a square.
    WskazanyPunktPosredni = -1;
    if (m_rys.naPiksel)
        for (std::size_t i = 0; i < m_rys.PunktyPosrednie.size(); ++i) {
            const QPoint p = m_rys.naPiksel(m_rys.PunktyPosrednie[i].first,
                                            m_rys.PunktyPosrednie[i].second);
            if (std::abs(p.x() - kursor.x()) < kTrafienie
                && std::abs(p.y() - kursor.y()) < kTrafienie)
                WskazanyPunktPosredni = int(i);
        }
    return WskazanyPunktPosredni < 0 ? QStringLiteral("Punkt pośredni trasy")
                                     : QStringLiteral("Usuń punkt pośredni");
}

void TOMXGlowneMapaPlanowanie::Pocztektrasy1Click(QPoint klik)
{
    // Only the end moves. The line computed earlier stays in LiniaTrasy until the route is
    // computed again or removed.
    m_rys.PoczatekTrasy = geo(klik);
    if (uslugi.rysujMape)
        uslugi.rysujMape(true);
}

void TOMXGlowneMapaPlanowanie::Koniectrasy1Click(QPoint klik)
{
    m_rys.KoniecTrasy = geo(klik);
    if (uslugi.rysujMape)
        uslugi.rysujMape(true);
}

void TOMXGlowneMapaPlanowanie::Punktporednitrasy1Click(QPoint klik)
{
    // With no point under the cursor the click adds one at the end, so the order of clicks is the
    // order of travel. The range check covers an index kept from before the list was cleared; in
    // that case nothing is added or removed.
    auto &p = m_rys.PunktyPosrednie;
    if (WskazanyPunktPosredni < 0)
        p.push_back(geo(klik));
    else if (std::size_t(WskazanyPunktPosredni) < p.size())
        p.erase(p.begin() + WskazanyPunktPosredni);
    // Without this reset the next call with no popup before it would delete the point now at the
    // same index.
    WskazanyPunktPosredni = -1;
    if (uslugi.rysujMape)
        uslugi.rysujMape(true);
}

void TOMXGlowneMapaPlanowanie::Usutras1Click()
{
    // Zeroing the longitude is enough to unset an end; the latitude is left as it was.
    m_rys.PoczatekTrasy.first = 0;
    m_rys.KoniecTrasy.first = 0;
    m_rys.PunktyPosrednie.clear();
    m_rys.LiniaTrasy.clear();
    if (uslugi.rysujMape)
        uslugi.rysujMape(true);
}

double TOMXGlowneMapaPlanowanie::DlugoscKm(const std::vector<std::pair<double, double>> &linia)
{
    double km = 0;
    // The pairs hold longitude first while GeoPoint takes latitude first, hence the swap. Starting
    // from the second point gives 0 for an empty line or a single point.
    for (std::size_t i = 1; i < linia.size(); ++i)
        km += Robocze::OdlegloscKm(velmo::GeoPoint{linia[i - 1].second, linia[i - 1].first},
                                   velmo::GeoPoint{linia[i].second, linia[i].first});
    return km;
}

QString TOMXGlowneMapaPlanowanie::TekstDlugosci(const std::vector<std::pair<double, double>> &linia)
{
    const double km = linia.size() >= 2 ? DlugoscKm(linia) : 0.0;
    return QString::number(std::llround(km)) + QStringLiteral("km");
}

bool TOMXGlowneMapaPlanowanie::Przelicztras1Click()
{
    // A missing end is not an error: the map is redrawn, the old line and distance stay, and the
    // result is true.
    if (m_rys.PoczatekTrasy.first == 0 || m_rys.KoniecTrasy.first == 0) {
        if (uslugi.rysujMape)
            uslugi.rysujMape(true);
        return true;
    }
    std::vector<TPunktTrasy> lista;
    lista.push_back({m_rys.PoczatekTrasy.first, m_rys.PoczatekTrasy.second});
    for (const auto &[dl, sz] : m_rys.PunktyPosrednie)
        lista.push_back({dl, sz});
    lista.push_back({m_rys.KoniecTrasy.first, m_rys.KoniecTrasy.second});
    Robocze::KursorCzekaj();
    // The list goes in as start, intermediate points and end, and on success comes back holding
    // the points of the road line. A missing service is treated like a failed computation.
    const int s = uslugi.wyznaczTrase ? uslugi.wyznaczTrase(lista, false) : 0;
    Robocze::KursorDomyslny();
    m_rys.LiniaTrasy.clear();
    const bool ok = s == 200;
    // a failed computation leaves the points it had not yet sent in the list: they are no road
    // route, so nothing is drawn or measured, and the user learns why
    if (ok)
        for (const TPunktTrasy &p : lista)
            m_rys.LiniaTrasy.emplace_back(p.Dlugosc, p.Szerokosc);
    // Measured after the line was cleared or refilled, so a failure shows 0km instead of the
    // previous distance.
    TekstDystansu = TekstDlugosci(m_rys.LiniaTrasy);
    if (uslugi.rysujMape)
        uslugi.rysujMape(true);
    if (!ok)
        Robocze::Komunikat(QStringLiteral("Nie udało się wyznaczyć trasy przez serwer. "
                                          "Punkty trasy pozostały na mapie."),
                           QStringLiteral("Uwaga"));
    return ok;
}

bool TOMXGlowneMapaPlanowanie::Zapiszjakokorytarz1Click()
{
    if (!uslugi.korytarzeDozwolone || !uslugi.korytarzeDozwolone() || !uslugi.edytorKorytarzy)
        return false;
    const auto g = [](const std::pair<double, double> &p) {
        return velmo::GeoPoint{p.second, p.first};
    };
    std::vector<velmo::GeoPoint> posrednie, trasa;
    for (const auto &p : m_rys.PunktyPosrednie)
        posrednie.push_back(g(p));
    for (const auto &p : m_rys.LiniaTrasy)
        trasa.push_back(g(p));
    bool zapisano = false;
    // The lambda writes to locals by reference, so the editor service must run it before
    // returning. If it is never run, the result stays false. On success the new id is handed to
    // the editor in IdDoOtwarcia.
    uslugi.edytorKorytarzy([&](TKorytarzeEDLogika &ed) {
        std::int32_t id = 0;
        zapisano = ed.ZapiszNowyKorytarz(g(m_rys.PoczatekTrasy), g(m_rys.KoniecTrasy), posrednie,
                                         trasa, nullptr, id);
        if (zapisano)
            ed.IdDoOtwarcia = id;
        return zapisano;
    });
    return zapisano;
}

std::vector<velmo::MicroPoint> TOMXGlowneMapaPlanowanie::SladOkresu(TDateTime od,
                                                                    TDateTime do_) const
{
    std::vector<velmo::MicroPoint> slad;
    const auto &z = m_dane.Czytnik.Zdarzenia;
    for (const TRekPunktTrasy &p : m_dane.ListaPunktowTrasy) {
        // Here the index points straight into the event list, and points without a valid event are
        // skipped. Events exactly at either end of the period are kept, in the order of the track
        // points.
        if (p.PierwszeZdarzenie < 0 || std::size_t(p.PierwszeZdarzenie) >= z.size())
            continue;
        const TRekZdarzenieStare &r = z[std::size_t(p.PierwszeZdarzenie)];
        if (r.Czas() < od || r.Czas() > do_)
            continue;
        velmo::GeoPoint g;
        g.lat = Robocze::DDMMNaStopnie(r.SzerokoscDDMM(), r.SzerokoscUlamek());
        g.lon = Robocze::DDMMNaStopnie(r.DlugoscDDMM(), r.DlugoscUlamek());
        slad.push_back(Robocze::PunktNaMikrostopnie(g));
    }
    return slad;
}

bool TOMXGlowneMapaPlanowanie::Zapisztraspojazdujakokorytarz1Click(TDateTime od, TDateTime do_)
{
    if (!uslugi.korytarzeDozwolone || !uslugi.korytarzeDozwolone() || !uslugi.edytorKorytarzy
        || !uslugi.zapytajTekst)
        return false;
    const std::optional<QString> nazwa = uslugi.zapytajTekst(
            QStringLiteral("Podaj nazwę korytarza"), QString(), TKorytarzeEDLogika::kDlugoscNazwy);
    // No value means the prompt was cancelled, while an empty name is still passed on to the
    // editor's save.
    if (!nazwa)
        return false;
    const std::vector<velmo::MicroPoint> slad = SladOkresu(od, do_);
    bool zapisano = false;
    uslugi.edytorKorytarzy([&](TKorytarzeEDLogika &ed) {
        zapisano = ed.ZapiszKorytarzZTrasy(slad, *nazwa);
        // Unlike the planned route's save, this returns true even when saving failed; the caller
        // learns the outcome from zapisano.
        return true;
    });
    return zapisano;
}

bool TOMXGlowneMapaPlanowanie::WczytajZapisanaTrase(std::int32_t id)
{
    QString nazwa;
    std::int32_t pojazd = 0;
    TDateTime od = 0, do_ = 0;
    // The route is read into locals first, so a failed read leaves the current vehicle and period
    // untouched.
    if (!uslugi.czytajTrase || !uslugi.czytajTrase(id, nazwa, pojazd, od, do_))
        return false;
    m_dane.IdPojazdu = pojazd;
    if (OCacheDanychB) {
        m_dane.SN = OCacheDanychB->SNPojazdu(pojazd);
        m_dane.NaciskNaOs = OCacheDanychB->PojazdKST6Bit11(pojazd);
        m_dane.PolaInfo = OCacheDanychB->PolaInfoPojazdu(pojazd);
        m_dane.NazwaPojazdu = OCacheDanychB->NazwaPojazdu(pojazd);
    }
    m_dane.Od = od;
    m_dane.Do = do_;
    return true;
}

bool TOMXGlowneMapaPlanowanie::bUsunClick()
{
    if (m_dane.IdZapisanejTrasy == -1)
        return false;
    if (!Robocze::Potwierdz(PomoceVL::SlownikTekst(m_dane.Slownik, QStringLiteral("dial14"))))
        return false;
    if (uslugi.usunTrase)
        uslugi.usunTrase(m_dane.IdZapisanejTrasy);
    m_dane.IdZapisanejTrasy = -1;
    return true;
}

void TOMXGlowneMapaPlanowanie::UstawPojazdZWyboru(std::int32_t id)
{
    // a cancelled picker gives 0, taken the same way: the window is left without a vehicle (and
    // its limits are not asked of the server for a vehicle that is none)
    if (id > 0) {
        m_dane.UstawPojazd(id);
        return;
    }
    // UstawPojazd is not called on this path, so each field tied to a vehicle is reset by hand;
    // one left out would keep the previous vehicle's value.
    m_dane.IdPojazdu = 0;
    m_dane.IdZapisanejTrasy = -1;
    m_dane.SN = 0;
    m_dane.NaciskNaOs = false;
    m_dane.PolaInfo = {};
    m_dane.NazwaPojazdu.clear();
    m_dane.MAXV = 0;
    m_dane.MAXRPM = 0;
}
