// The commands of the web-map tracking window beside its page bridge: the vehicle grid's menu,
// the page's map, area and marker menus, the map kind switch, the grid's filter on the page and
// the display options file.
#include "core/RoboczeKomunikaty.h"
#include "tracking/NW_OknoSledzenia.h"

#include "core/TColor.h"
#include "maps/Obsl_Obszary.h"
#include "platform/UiServices.h"
#include "tables/BXML_Korytarze.h"

#include <algorithm>
#include <cmath>

namespace velmo::sledzenie {

namespace nw {

// Returns the page calls for one area: the opening addPoly first, then one addPointToPoly for each
// corner. The point calls carry no area id, so the list has to run in this order, with no other
// area's texts in between.
QStringList TekstyObszaru(const TRekObszar &o)
{
    // every text is a script string (quotes, backslashes and control characters escaped), the
    // categories too, so that no area name can become code in the page
    const QString kategorie = Fmt(u"[\"%s\", \"%s\", \"%s\"]",
                                  {o.Kategoria1.trimmed(), o.Kategoria2.trimmed(), o.Kategoria3.trimmed()});
    // The categories are already finished script text, so they are joined on after formatting.
    // Passed through a quoted placeholder they would be escaped a second time and reach the page
    // as one broken string instead of an array.
    QStringList t{Fmt(u"areaComp.addPoly(%d,\"%s\",\"%s\", ", {o.Id, o.Nazwa, toQColor(o.Kolor).name()})
                  + kategorie + u')'};
    const auto punkt = [&t](double szer, double dl) {
        t << Fmt(u"areaComp.addPointToPoly(%.6f,%.6f)", {szer, dl});
    };
    if (!o.Wielokat.empty()) {
        // The points are kept in millionths of a degree with the longitude in x and the latitude
        // in y, while the page takes the latitude first. A y of 52244022 becomes 52.244022.
        for (const velmo::MicroPoint &p : o.Wielokat)
            punkt(p.y / 1e6, p.x / 1e6);
    } else {
        // Without a polygon the area is the rectangle of its two corners. The four points go round
        // the edge; any other order could make the outline cross itself.
        punkt(o.Y1, o.X1);
        punkt(o.Y1, o.X2);
        punkt(o.Y2, o.X2);
        punkt(o.Y2, o.X1);
    }
    return t;
}

QString NotatkaObszaru(const QString &nazwa)
{
    const QString t = QStringLiteral("Opis dla obszaru: ") + nazwa;
    // The limit counts the 18 characters of the prefix too, so at most 40 characters of the name
    // remain. The cut comes before the escaping and so cannot split an escape sequence.
    return Fmt(u"areaComp.pokazNotatke(\"%s\")", {t.left(58)});
}

// Corridors and paid roads share this text and differ only in the page component named by the
// caller. As with the areas, the points follow their addPath call and name no path themselves.
QStringList TekstySciezki(QStringView komponent, const TRekBXML_Korytarz &k)
{
    const QString c = komponent.toString();
    QStringList t{Fmt(u"%s.addPath(%d,\"%s\", \"%s\")", {c, k.XID, k.NAZWA,
                                                           toQColor(k.I_KK).name()})};
    const QString punkt = c + QStringLiteral(".addPointToPath(%.6f, %.6f)");
    for (const velmo::MicroPoint &p : k.Trasa)
        t << Fmt(punkt, {p.y / 1e6, p.x / 1e6});
    return t;
}

} // namespace nw

namespace {

// The span since the last contact is capped at a day, as everywhere the age of a state is shown.
constexpr double kSekundDoby = 86400.0;

} // namespace

// Keeps the vehicle's id and not its row, because rows shift when the set is sorted or a vehicle
// is hidden before the command runs. A row outside the grid stores -1 and returns false.
bool TNW_OknoSledzeniaLogika::MenuSiatki(int wiersz)
{
    FGridMenuVehicle = (wiersz >= 0 && wiersz < FVehicles.Liczba()) ? FVehicles.Rekord(wiersz).Id
                                                                      : -1;
    return FGridMenuVehicle != -1;
}

// Tells only whether the service behind a command is bound. The numbered features and the vehicle
// id are checked in WykonajPolecenie, so a command that is available here can still end there
// without effect.
bool TNW_OknoSledzeniaLogika::PolecenieDostepne(PolecenieSiatki p) const
{
    using P = PolecenieSiatki;
    switch (p) {
    case P::Edycja: return bool(m_uslugi.edycjaPojazdu);
    case P::Szczegoly: return bool(m_uslugi.otworzOknoPojazdu);
    case P::Raport:
    case P::Raport24h:
    case P::RaportDzis: return bool(m_uslugi.okna.animacjaTrasy) || bool(m_uslugi.okna.mapaGlowna);
    case P::SMS: return bool(m_uslugi.panelSMS);
    case P::KomunikacjaRQ: return bool(m_uslugi.okna.panelKomunikacjiRQ);
    case P::PozycjeWybranych:
    case P::PozycjeWszystkich: return bool(m_uslugi.wyslijSMSZgloszenia);
    case P::Notatka: return bool(m_uslugi.notatkaPojazdu);
    case P::CzasyTacho: return bool(m_uslugi.czasyTacho);
    case P::WyslijPojazdDo:
    case P::KopiujPozycje:
    case P::Usun: return true;
    }
    return false;
}

// Asks for a position only when the state is more than 300 seconds old or its kind is 3, which
// spares requests to vehicles that have just reported.
void TNW_OknoSledzeniaLogika::ZadaniePozycjiSMS(const TRekPodgladuPojazdu &p)
{
    // Times are counted in days, hence the factor of 86400. A difference of 0.002 day is 172.8
    // seconds and asks for nothing, 0.005 day is 432 seconds and does. The cap of a day lies far
    // above the limit and does not change the decision.
    const double sekundy
        = std::min(kSekundDoby, (m_uslugi.teraz() - p.CzasStanu) * kSekundDoby);
    if ((sekundy > 300.0 || p.Stan.Stan2() == 3) && m_uslugi.wyslijSMSZgloszenia)
        m_uslugi.wyslijSMSZgloszenia(p.Id);
}

void TNW_OknoSledzeniaLogika::WykonajPolecenie(PolecenieSiatki polecenie)
{
    using P = PolecenieSiatki;
    const std::int32_t id = FGridMenuVehicle;
    // The constructor fills an unset feature service with one that returns false, so without a
    // supplied check the numbered features are refused.
    const auto funkcja = [this](int n) { return !m_uslugi.funkcja || m_uslugi.funkcja(n); };
    // the position requests work on rows, not on the menu's vehicle
    if (polecenie == P::PozycjeWybranych || polecenie == P::PozycjeWszystkich) {
        if (!m_uslugi.wyslijSMSZgloszenia)
            return;
        const bool tak = m_uslugi.potwierdz ? m_uslugi.potwierdz() : Robocze::Potwierdz();
        if (!tak)
            return;
        // The rows are gathered after the confirmation, so they describe the grid as it stands
        // when the user has answered and not when the menu was opened.
        std::vector<int> wiersze;
        if (polecenie == P::PozycjeWybranych) {
            if (m_uslugi.wierszeZaznaczone)
                wiersze = m_uslugi.wierszeZaznaczone();
        } else {
            for (int i = 0; i < FVehicles.Liczba(); ++i)
                wiersze.push_back(i);
        }
        // The selected rows come from the window, so each is checked against the vehicle list
        // before it is used as an index.
        for (int w : wiersze)
            if (w >= 0 && w < FVehicles.Liczba())
                ZadaniePozycjiSMS(FVehicles.Rekord(w));
        if (m_uslugi.komunikat)
            m_uslugi.komunikat(QStringLiteral("Wykonano rozkazy żądania pozycji"),
                               QStringLiteral("Wykonano"));
        return;
    }
    // The menu's vehicle is looked up again by id. If it has left the active set since the menu
    // opened, the index is -1 and the command is dropped.
    const int indeks = FVehicles.IndeksAktywnego(id);
    if (id == -1 || indeks < 0)
        return;
    TRekPodgladuPojazdu &p = FVehicles.Rekord(indeks);
    switch (polecenie) {
    case P::Edycja:
        if (!m_uslugi.edycjaPojazdu || !funkcja(51) || id <= 0)
            return;
        m_uslugi.edycjaPojazdu(p.SN);
        // the editor may have renamed the vehicle; the record is found again, the editor ran
        // the event loop
        if (TRekPodgladuPojazdu *r = FVehicles.Pojazd(id); r && m_uslugi.nazwaPojazdu) {
            r->Nazwa = m_uslugi.nazwaPojazdu(id).left(40);
            if (m_uslugi.siatkaZmieniona)
                m_uslugi.siatkaZmieniona();
        }
        return;
    case P::Szczegoly:
        if (!funkcja(3))
            return;
        // The command works as a switch: an open vehicle window is closed and nothing else
        // happens, even if the menu belongs to another vehicle.
        if (m_uslugi.oknoPojazduOtwarte && m_uslugi.oknoPojazduOtwarte()) {
            if (m_uslugi.zamknijOknoPojazdu)
                m_uslugi.zamknijOknoPojazdu();
            return;
        }
        // The page is centred only after the window reports that it opened.
        if (id <= 0 || !m_uslugi.otworzOknoPojazdu || !m_uslugi.otworzOknoPojazdu(id))
            return;
        ExecScriptFmt(u"vehicleComp.centerOnVehicle(%d)", {id});
        return;
    case P::WyslijPojazdDo:
        ExecScriptFmt(u"addVehiclePosToRoute(%d)", {id});
        return;
    case P::Raport:
    case P::Raport24h:
    case P::RaportDzis:
        RaportPojazdu(id, polecenie == P::Raport      ? kRaport
                          : polecenie == P::Raport24h ? kRaport24h
                                                      : kRaportDzis);
        return;
    case P::SMS:
        if (m_uslugi.panelSMS && funkcja(84))
            m_uslugi.panelSMS(p.SN);
        return;
    case P::KomunikacjaRQ:
        // the grid's command says nothing without the feature, the page's asks for it
        if (funkcja(85) && p.SN > 0 && m_uslugi.okna.panelKomunikacjiRQ)
            if (IPanelKomunikacjiRQ *panel = m_uslugi.okna.panelKomunikacjiRQ()) {
                panel->Pokaz();
                panel->WybierzPojazd(p.SN);
            }
        return;
    case P::Notatka:
        if (!m_uslugi.notatkaPojazdu)
            return;
        m_uslugi.notatkaPojazdu(p.SN);
        // read again at the next tick
        if (TRekPodgladuPojazdu *r = FVehicles.Pojazd(id))
            r->CzasNotatki = 0;
        return;
    case P::KopiujPozycje:
        if (id < 1)
            return;
        // Tells GetCoords what the coordinates are wanted for: 1 copies them, 2 looks for the
        // nearest vehicles. It is set before the script runs, so that an answer finds the right
        // purpose.
        FCoordRequest = 1;
        ExecScriptFmt(u"getVehiclePosition(%d)", {id});
        return;
    case P::Usun:
        // The record is moved to the hidden list and not deleted, so Przywroc can bring it back
        // with its history. The index is still valid because nothing has moved rows since the
        // lookup. The sort is needed because the hidden list was appended to and is searched by
        // bisection.
        FVehicles.Ukryj(indeks);
        FVehicles.Sortuj();
        if (m_uslugi.siatkaZmieniona)
            m_uslugi.siatkaZmieniona();
        ExecScriptFmt(u"vehicleComp.remove(%d)", {id});
        return;
    case P::CzasyTacho:
        if (m_uslugi.czasyTacho)
            m_uslugi.czasyTacho(id, p.Stan.DS1(), p.Stan.TAC() & 3);
        return;
    case P::PozycjeWybranych:
    case P::PozycjeWszystkich: return;
    }
}

void TNW_OknoSledzeniaLogika::WykonajPolecenie(PolecenieStrony polecenie)
{
    using P = PolecenieStrony;
    switch (polecenie) {
    // The answer arrives in GetMapSettings, which stores the view as the default one unless a page
    // reload is under way.
    case P::DomyslnyWidok: ExecScript(QStringLiteral("getMapSettings()")); return;
    case P::NajblizszePojazdy:
        FCoordRequest = 2;
        ExecScript(QStringLiteral("getCoordinates()"));
        return;
    case P::KopiujWspolrzedne:
        FCoordRequest = 1;
        ExecScript(QStringLiteral("getCoordinates()"));
        return;
    case P::DodajPunktTrasy: ExecScript(QStringLiteral("addPointToRoute()")); return;
    case P::Prostokat: ExecScript(QStringLiteral("startAreaDraw(1)")); return;
    case P::Wielokat: ExecScript(QStringLiteral("startAreaDraw(2)")); return;
    case P::Okrag: ExecScript(QStringLiteral("startAreaDraw(3)")); return;
    case P::WyslijPunktDoRQ: ExecScript(QStringLiteral("getCoordsAndAddress(-1)")); return;
    case P::PomiarOdleglosci:
        // Ending the measurement clears the distances and starts the route component again in one
        // run of the page. FDistMeasuring also chooses the menu text in NapisPomiaru, so it must
        // change with every use of the command.
        if (FDistMeasuring)
            ExecScripts({QStringLiteral("distComp.clear()"), QStringLiteral("routeComp.init()")});
        else
            ExecScript(QStringLiteral("distComp.init()"));
        FDistMeasuring = !FDistMeasuring;
        return;
    // FMenuVehicle holds whatever number the page gave ShowPopupMenu, and it is handed back here
    // unchanged.
    case P::ZapiszObszar: ExecScriptFmt(u"saveAreaDraw(%d)", {FMenuVehicle}); return;
    case P::AnulujObszar: ExecScript(QStringLiteral("cancelAreaDraw()")); return;
    case P::ZnacznikDoRQ: ExecScriptFmt(u"getMarkerCoordsAndAddress(%d)", {FMenuVehicle}); return;
    }
}

// Only the id -1, a newly drawn area, is taken. The null polygon tells the service that the area
// is the rectangle given by the four bounds.
void TNW_OknoSledzeniaLogika::AreaBounds(int id, float szerGora, float dlLewa, float szerDol,
                                         float dlPrawa)
{
    if (id != -1 || !m_uslugi.nowyObszar)
        return;
    m_uslugi.nowyObszar(nullptr, szerGora, dlLewa, szerDol, dlPrawa);
    AreaCircle();
}

void TNW_OknoSledzeniaLogika::AreaPoly(int id, const QByteArray &punkty)
{
    if (id != -1 || !m_uslugi.nowyObszar)
        return;
    // "lat,lng;lat,lng;..." with '.' whatever the locale; an entry that does not read is skipped
    std::vector<velmo::MicroPoint> w;
    for (const QByteArray &e : punkty.split(';')) {
        const QList<QByteArray> c = e.split(',');
        bool ok1 = false, ok2 = false;
        const double szer = c.size() == 2 ? c[0].trimmed().toDouble(&ok1) : 0;
        const double dl = c.size() == 2 ? c[1].trimmed().toDouble(&ok2) : 0;
        // Longitude goes to x and latitude to y, the reverse of the text's order.
        // "52.244022,21.046768" becomes x 21046768 and y 52244022. Rounding matters because a
        // product just below a whole number would lose a unit when truncated.
        if (ok1 && ok2)
            w.push_back({std::int32_t(std::lround(dl * 1e6)), std::int32_t(std::lround(szer * 1e6))});
    }
    if (w.size() < 3)
        return; // not an area
    m_uslugi.nowyObszar(&w, 0, 0, 0, 0);
    AreaCircle();
}

// Sends the visible areas, leaving out the category "_rol_lvl1", as one run of the page. A missing
// list, or one with nothing to show, sends nothing.
void TNW_OknoSledzeniaLogika::WyslijObszary()
{
    const auto *lista = m_uslugi.obszaryMapy ? m_uslugi.obszaryMapy() : nullptr;
    if (!lista)
        return;
    QStringList t;
    for (const auto &o : *lista)
        if (o && o->Widoczny && o->Kategoria1 != QLatin1String("_rol_lvl1"))
            t << nw::TekstyObszaru(*o);
    if (!t.isEmpty())
        ExecScripts(t);
}

void TNW_OknoSledzeniaLogika::WyslijKorytarze()
{
    wyslijSciezki(u"corridorsComp", m_uslugi.korytarze ? m_uslugi.korytarze() : nullptr,
                  FCorridorsLoaded);
}

void TNW_OknoSledzeniaLogika::WyslijDrogiPlatne()
{
    wyslijSciezki(u"paidRoadsComp", m_uslugi.drogiPlatne ? m_uslugi.drogiPlatne() : nullptr,
                  FPaidRoadsLoaded);
}

// A missing table leaves the flag as it was, so the lines still count as not sent. An empty table
// counts as sent.
void TNW_OknoSledzeniaLogika::wyslijSciezki(QStringView komponent, const TOBXML_Korytarze *tabela,
                                            bool &wyslane)
{
    if (!tabela)
        return;
    // an entry can hold thousands of points: the whole entry goes as one run of the page, and
    // the step window handles the window's messages between entries
    const auto &rekordy = tabela->Rekordy;
    velmo::ui().progressShow(QStringLiteral("Dodaję na mapę"), static_cast<int>(rekordy.size()));
    for (const auto &k : rekordy) {
        if (k)
            ExecScripts(nw::TekstySciezki(komponent, *k));
        // Empty entries are counted too, because the total was taken from the whole table and the
        // bar would otherwise stop short.
        velmo::ui().progressStep(1);
    }
    velmo::ui().progressHide();
    wyslane = true;
}

void TNW_OknoSledzeniaLogika::NotatkaObszaru(std::int32_t id)
{
    const auto *lista = m_uslugi.obszaryMapy ? m_uslugi.obszaryMapy() : nullptr;
    if (!lista)
        return;
    for (const auto &o : *lista)
        if (o && o->Id == id) {
            ExecScript(nw::NotatkaObszaru(o->Nazwa));
            return;
        }
}

// Serves as the closing step of the rectangle and the polygon as well as of the circle. The areas
// must be reread before WyslijObszary, or the page would get the old list.
void TNW_OknoSledzeniaLogika::AreaCircle()
{
    // the areas are read again and sent again, also after a cancelled dialog
    if (m_uslugi.obszaryZmienione)
        m_uslugi.obszaryZmienione();
    WyslijObszary();
}

QString TNW_OknoSledzeniaLogika::NapisPomiaru() const
{
    return FDistMeasuring ? QStringLiteral("Zakończ pomiar odległości")
                          : QStringLiteral("Pomiar odległości");
}

// The new kind is stored before the reload starts, because AdresStrony reads it later, when the
// old page has answered with its view. Choosing the current kind again does not reload the page.
void TNW_OknoSledzeniaLogika::ZmienRodzajMapy(int rodzaj)
{
    if (rodzaj == FMapKind)
        return;
    FMapKind = rodzaj;
    Opcje.FMapSetting = rodzaj;
    PrzeladujStrone();
}

// Brings the row flags and the page to the same state: all rows are cleared first, then the rows
// left by the filter are switched on in both places.
void TNW_OknoSledzeniaLogika::FiltrZmieniony()
{
    for (int i = 0; i < FVehicles.Liczba(); ++i)
        FVehicles.StanWiersza(i).Widoczny = false;
    // one run of the page: everything off, then the rows the filter leaves, in grid order
    QStringList t{QStringLiteral("vehicleComp.toggleAllVehicles(false)")};
    // Without a filter service every row counts as passed, so all the vehicles become visible
    // again.
    std::vector<int> wiersze;
    if (m_uslugi.wierszePrzefiltrowane)
        wiersze = m_uslugi.wierszePrzefiltrowane();
    else
        for (int i = 0; i < FVehicles.Liczba(); ++i)
            wiersze.push_back(i);
    for (int w : wiersze) {
        if (w < 0 || w >= FVehicles.Liczba())
            continue;
        FVehicles.StanWiersza(w).Widoczny = true;
        t << nw::Fmt(u"vehicleComp.toggleVehicle(%d, true)", {FVehicles.Rekord(w).Id});
    }
    ExecScripts(t);
}

void TNW_OknoSledzeniaLogika::CzytajOpcje()
{
    Wyswietlanie.Mapa = TRekOpcjeMapySMW::Wczytaj();
}

bool TNW_OknoSledzeniaLogika::ZapiszOpcje() const
{
    // the file layer logs a failure; the window closes all the same
    return Wyswietlanie.Mapa.Zapisz();
}

} // namespace velmo::sledzenie
