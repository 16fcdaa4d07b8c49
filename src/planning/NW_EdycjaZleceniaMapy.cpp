/*
 * Builds JavaScript texts for two web map pages and runs them through a TExternalContainer bridge
 * per page, then takes the pages' answers back into the order being edited. OtworzMapy navigates,
 * InicjujStrone starts the loaded page, and the page's "mapInitialized" callback leads to
 * MapaGotowa or MapaEtapowGotowa, which send options, templates and drawings. The map kind, ready
 * flags, template and optimisation level live in the editor object, so the steps here read and
 * write that shared state. The free functions only convert or format; the class decides which page
 * gets a text and when.
 */
#include "planning/NW_EdycjaZleceniaMapy.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/TextLines.h"
#include "maps/NW_MapaGoogle.h"
#include "maps/SkryptStrony.h"
#include "maps/ZasobyStron.h"
#include "planning/NW_EdycjaZleceniaLogika.h"
#include "server/XMLDataBin.h"
#include "tracking/NW_OknoSledzenia.h"

#include <map>
#include <stdexcept>

namespace velmo::zlecenia {

namespace {

// The store's folder of the PTV vehicle templates.
const QByteArray kFolderSzablonowPTV = QByteArrayLiteral("SzablonyPojazdow_Trasy");

// Lets the functions below pass mixed int, double and text arguments as a braced list. The format
// itself supplies the quotes around a text's %s, so a new call with a text argument needs \"%s\".
QString fmtMapy(QStringView format, std::initializer_list<velmo::web::ArgSkryptu> args)
{
    return velmo::web::FormatujSkrypt(format, args);
}

} // namespace

QString SciezkaStronyMapy(std::int32_t rodzajMapy, bool mapyBeta)
{
    // The beta flag matters for the PTV kind alone. The result is a relative path without a
    // leading slash; the default uslugi.adresStrony adds it.
    if (rodzajMapy == kMapaPTV)
        return mapyBeta ? QStringLiteral("google/ptv_zlecenia_test.html")
                        : QStringLiteral("google/ptv_zlecenia_mod3.html");
    return QStringLiteral("google/gm_zlecenia_mod3.html");
}

// Fills a local template and returns it only when all four numbers have converted, so a caller
// never sees a half-filled one. A missing text key is accepted and leaves an empty string.
std::optional<TVehicleTemplate> SzablonZTresci(const QString &tresc, QString *blad)
{
    // the first pair of a key counts, as a lookup by name finds it
    std::map<QString, QString> pary;
    // emplace does not overwrite an existing key: with WIDTH=2550 followed by WIDTH=2600 the
    // template gets 2550. Assigning through operator[] would turn this round and let the last pair
    // win.
    for (auto &[k, v] : velmo::sledzenie::nw::ParySzablonu(tresc))
        pary.emplace(k, v);
    // Returns an empty text for an absent key. For the numbers below that is enough to reject the
    // content, since an empty text does not convert to an integer.
    const auto tekst = [&pary](const char *k) {
        const auto it = pary.find(QString::fromLatin1(k));
        return it == pary.end() ? QString() : it->second;
    };
    TVehicleTemplate s;
    s.NAME = tekst("NAME");
    s.FILE = tekst("FILE");
    s.PROFILE = tekst("PROFILE");
    s.NAV = tekst("NAV");
    // Pairs each key with the address of its field in s, so one loop handles parsing and error
    // text for all four. The pointers are valid only while s stays in place.
    const std::pair<const char *, std::int32_t *> liczby[] = {{"TOTAL_WEIGHT", &s.TOTAL_WEIGHT},
                                                              {"WIDTH", &s.WIDTH},
                                                              {"LENGTH", &s.LENGTH},
                                                              {"HEIGHT", &s.HEIGHT}};
    for (const auto &[klucz, pole] : liczby) {
        const QString t = tekst(klucz);
        bool ok = false;
        // Spaces around the number are tolerated, anything else is not: " 2550 " gives 2550, while
        // "2.55", "12t" and an empty text end the whole conversion.
        const int v = t.trimmed().toInt(&ok);
        if (!ok) {
            // Both values go into one arg call, so a "%1" inside the page's own text is not taken
            // for a placeholder.
            if (blad)
                *blad = QStringLiteral("%1: '%2' nie jest liczbą całkowitą")
                                .arg(QLatin1String(klucz), t);
            return std::nullopt;
        }
        *pole = v;
    }
    return s;
}

// Unpacks the stream into records, decodes each from Windows-1250 and lets TekstWczytanegoSzablonu
// join name and lines into one text. An intact stream without records gives an empty list, which
// differs from nullopt.
std::optional<QStringList> TekstySzablonowPTV(const QByteArray &paczka, QString *blad)
{
    std::vector<TPlikPaczki> pliki;
    if (!TOXMLDataBin::CzytajPaczkePlikow(paczka, pliki, blad))
        return std::nullopt;
    QStringList teksty;
    for (const TPlikPaczki &p : pliki) {
        QStringList linie;
        // The split works on raw bytes and decoding follows line by line. Windows-1250 uses one
        // byte per character, so a split cannot cut a character in two.
        for (const QByteArray &l : velmo::splitLines(p.dane))
            linie << velmo::fromCp1250(l);
        teksty << velmo::sledzenie::nw::TekstWczytanegoSzablonu(velmo::fromCp1250(p.nazwa), linie);
    }
    return teksty;
}

namespace skrypt {

// Like the other functions of this namespace it only returns a text; nothing reaches a page until
// the text is given to Uruchom.
QString DodajZnacznik()
{
    return QStringLiteral("g_markers.addMarker()");
}

QString ZnacznikZPozycji(int etap, double lat, double lon)
{
    // Six decimals keep a position to about 0.1 m; 52.259 is written as 52.259000.
    return fmtMapy(u"g_markers.markerFromLatLng(%d,%.6f, %.6f)", {etap, lat, lon});
}

QString UsunZnacznik(int etap)
{
    return fmtMapy(u"g_markers.removeMarker(%d)", {etap});
}

QString PrzesunZnaczniki(int z, int na)
{
    return fmtMapy(u"g_markers.moveMarkers(%d, %d)", {z, na});
}

QStringList FokusZnacznika(int etap)
{
    // Selecting comes before showing, and the caller has to keep that order.
    return {fmtMapy(u"g_markers.selectedMarker(%d)", {etap}),
            fmtMapy(u"g_markers.showMarker(%d)", {etap})};
}

QString Podpowiedzi(const QString &adres)
{
    return fmtMapy(u"getPredictions(\"%s\")", {adres});
}

QString ZnacznikZAdresu(int etap, const QString &adres)
{
    return fmtMapy(u"g_markers.markerFromAddress(%d,\"%s\")", {etap, adres});
}

QString PokazPojazd(double lat, double lon, const QString &ikona)
{
    return fmtMapy(u"g_markers.showVehicle(%.6f, %.6f,\"%s\")", {lat, lon, ikona});
}

QString WyczyscZnaczniki()
{
    return QStringLiteral("g_markers.clearMarkers()");
}

QString WyczyscPunkty()
{
    return QStringLiteral("g_markers.clearWaypoints()");
}

QString DodajPunkt(double lat, double lon)
{
    return fmtMapy(u"g_markers.addWaypoint(%.6f, %.6f)", {lat, lon});
}

QString WyznaczTraseWysylki()
{
    return QStringLiteral("g_markers.calculateRoute(true)");
}

QString OpcjaSzablonu(const QString &szablon)
{
    return fmtMapy(u"g_markers.vehicleOption(\"TEMPLATE\",\"%s\")", {szablon});
}

QString WczytajSzablon(const QString &tekst)
{
    return fmtMapy(u"setOptionValue(\"ptv-vt-load\",\"%s\")", {tekst});
}

QString SzablonPoczatkowy(const QString &szablon)
{
    return fmtMapy(u"setOptionValue(\"ptv-vt-init\",\"%s\")", {szablon});
}

QString Optymalizacja(std::int32_t poziom)
{
    // The level travels as a quoted string, unlike the bare numbers of the marker calls: 2 gives
    // setOptionValue("ptv-optimization","2").
    return fmtMapy(u"setOptionValue(\"ptv-optimization\",\"%d\")", {poziom});
}

QString SciezkaTrasy()
{
    return QStringLiteral("getRoutePath()");
}

// Produces the complete redraw as one ordered list, so the old drawing is cleared before the first
// new point is added. The elements of zlecenie.Stages are dereferenced unchecked and must not be
// null.
QStringList RysowanieEtapow(const TNW_Commision &zlecenie, bool ptv, const QString &szablon,
                            std::int32_t optymalizacja)
{
    QStringList t;
    // Six counts the fixed texts: two PTV options, two clearings, the fit and the route. Each
    // stage adds its waypoints plus one point and one marker, so stages with 3 and 0 waypoints
    // give 6 + 5 + 2 = 13. Without PTV two places stay unused.
    qsizetype n = 6;
    for (const auto &s : zlecenie.Stages)
        n += qsizetype(s->Waypoints.size()) + 2;
    t.reserve(n);
    if (ptv)
        t << SzablonPoczatkowy(szablon) << Optymalizacja(optymalizacja);
    t << WyczyscZnaczniki() << WyczyscPunkty();
    for (const auto &s : zlecenie.Stages) {
        // A stage's own waypoints come before its position because they lead to it; the order of
        // these calls is the order of the points on the page. In TPunktXY the latitude is Y and
        // the longitude X, hence the swapped look.
        for (const GeometriaTrasy::TPunktXY &p : s->Waypoints)
            t << DodajPunkt(p.Y, p.X);
        t << DodajPunkt(s->Lat, s->Lon);
        t << fmtMapy(u"g_markers.placeMarker(%.6f, %.6f, \"%s\")", {s->Lat, s->Lon, s->Address});
    }
    t << QStringLiteral("g_markers.fitOnMap()") << QStringLiteral("g_markers.findRoute()");
    return t;
}

} // namespace skrypt

} // namespace velmo::zlecenia

using namespace velmo::zlecenia;

// Sets the default services and then connects both bridges. The bridges are kept as plain
// pointers, are not owned and may be null; the callbacks of widok, przyjmijTrase and
// zastosujOczekujacaTrase stay empty until someone sets them.
TNW_EdycjaZleceniaMapy::TNW_EdycjaZleceniaMapy(TNW_EdycjaZleceniaLogika &edytor,
                                               TExternalContainer *mostMapy,
                                               TExternalContainer *mostMapyEtapow)
    : m_edytor(edytor)
    , m_mostMapy(mostMapy)
    , m_mostMapyEtapow(mostMapyEtapow)
{
    uslugi.pobierzPliki
            = [](const QByteArray &typ, const QList<QByteArray> &nazwy, QByteArray &paczka) {
                  TOXMLDataBin bin;
                  return bin.SynchroPobierzPliki(typ, nazwy, paczka);
              };
    // An invalid address becomes an empty string, the value OtworzMapy tests for before it
    // navigates.
    uslugi.adresStrony = [](const QString &sciezka) {
        const QUrl u = velmo::web::AdresStrony(u'/' + sciezka);
        return u.isValid() ? u.toString() : QString();
    };
    // The setting is read at each call rather than copied here, so a later OtworzMapy sees its
    // current value.
    uslugi.mapyBeta = [] {
        return glowny::MapyBetaNW;
    };
    uslugi.autouzupelnianie = [] {
        return glowny::AutoUzupelnianie;
    };
    podlacz(kMapaZlecenia);
    podlacz(kMapaEtapow);
}

TNW_EdycjaZleceniaMapy::~TNW_EdycjaZleceniaMapy()
{
    // the pages' events must not reach an editor that is gone
    for (TExternalContainer *m : {m_mostMapy, m_mostMapyEtapow})
        if (m) {
            // Non-null bridges are dereferenced here, so they have to outlive this object. A
            // handler added in podlacz needs its reset in this list, because the lambdas there
            // hold this.
            TONW_MapaGoogle &o = m->MapaGoogle();
            o.OnSetPredictions = nullptr;
            o.OnSetMarkerData = nullptr;
            o.OnGetRouteEx = nullptr;
            o.OnGetRoute = nullptr;
            o.OnSetIntValue = nullptr;
            o.OnSetStringValue = nullptr;
        }
}

TExternalContainer *TNW_EdycjaZleceniaMapy::most(Mapa mapa) const
{
    return mapa == kMapaZlecenia ? m_mostMapy : m_mostMapyEtapow;
}

bool TNW_EdycjaZleceniaMapy::gotowa(Mapa mapa) const
{
    return mapa == kMapaZlecenia ? m_edytor.MapaGotowa : m_edytor.MapaEtapowGotowa;
}

bool TNW_EdycjaZleceniaMapy::PTV() const
{
    return m_edytor.RodzajMapy == kMapaPTV;
}

// Installs the lambdas that turn a page's Windows-1250 bytes into QString and pass them to the
// public callback methods. Predictions and marker data are connected for the order map only.
void TNW_EdycjaZleceniaMapy::podlacz(Mapa mapa)
{
    TExternalContainer *m = most(mapa);
    if (!m)
        return;
    TONW_MapaGoogle &o = m->MapaGoogle();
    o.OnSetIntValue = [this](const QByteArray &nazwa, int wartosc) {
        UstawWartoscLiczbowa(velmo::fromCp1250(nazwa), wartosc);
    };
    o.OnSetStringValue = [this](const QByteArray &nazwa, const QByteArray &wartosc) {
        UstawWartoscTekstowa(velmo::fromCp1250(nazwa), velmo::fromCp1250(wartosc));
    };
    o.OnGetRouteEx = [this](const QByteArray &trasa, const QByteArray &reszta,
                            const QByteArray &tytul, int dist, int time, int target) {
        // Tested when the route arrives, not when connecting, so przyjmijTrase may be set after
        // construction. Path and rest are handed on as raw bytes; only the title is decoded.
        if (przyjmijTrase)
            przyjmijTrase(trasa, reszta, velmo::fromCp1250(tytul), dist, time, target);
    };
    if (mapa == kMapaZlecenia) {
        o.OnSetPredictions = [this](const QByteArray &adresy, const QByteArray &) {
            UstawPodpowiedziAdresu(velmo::fromCp1250(adresy));
        };
        o.OnSetMarkerData = [this](int id, float lat, float lng, const QByteArray &adres) {
            UstawDanePunktu(id, lat, lng, velmo::fromCp1250(adres));
        };
    } else {
        // the stages page reports its route this way too; the editor takes GetRouteEx only
        o.OnGetRoute = [](const QByteArray &, const QByteArray &, int, const QByteArray &) {
        };
    }
}

void TNW_EdycjaZleceniaMapy::Uruchom(Mapa mapa, const QString &tekst)
{
    if (TExternalContainer *m = most(mapa))
        m->WykonajSkrypt(tekst);
}

void TNW_EdycjaZleceniaMapy::Uruchom(Mapa mapa, const QStringList &teksty)
{
    // An empty batch is dropped, so callers can pass a list without checking it.
    TExternalContainer *m = most(mapa);
    if (m && !teksty.isEmpty())
        m->WykonajSkrypty(teksty);
}

// --- loading and readiness ---

void TNW_EdycjaZleceniaMapy::OtworzMapy()
{
    // a window without browsers loads nothing
    if (!widok.nawiguj)
        return;
    // The kind and beta flag are read anew each time, which is why ZmienMape must store the new
    // kind before it calls here.
    const QString sciezka = SciezkaStronyMapy(m_edytor.RodzajMapy, uslugi.mapyBeta());
    const QString adres = uslugi.adresStrony(sciezka);
    if (adres.isEmpty()) {
        TraceBledow(QStringLiteral("Edycja zleceń: brak adresu stron map dla ") + sciezka);
        return;
    }
    for (Mapa m : {kMapaZlecenia, kMapaEtapow})
        if (!gotowa(m))
            widok.nawiguj(m, adres);
}

// Does not set the ready flag: the page answers later with "mapInitialized", and
// UstawWartoscLiczbowa continues from there.
void TNW_EdycjaZleceniaMapy::InicjujStrone(Mapa mapa)
{
    TExternalContainer *m = most(mapa);
    if (gotowa(mapa) || !m)
        return;
    // The page's window is fetched before any script is run, since this is the step that makes the
    // new document the target of the calls below.
    m->PobierzOknoStrony();
    if (widok.stylStrony)
        widok.stylStrony(mapa);
    // Mode and autocomplete are page variables and have to be assigned before fullInitialize runs.
    // The modes 1 and 2 match the values the page sends back with "mapInitialized".
    m->WykonajSkrypt(mapa == kMapaZlecenia ? QStringLiteral("mapMode = 1;")
                                           : QStringLiteral("mapMode = 2;"));
    m->WykonajSkrypt(fmtMapy(u"useAutocomplete = %s;", {uslugi.autouzupelnianie()}));
    m->WykonajSkrypt(QStringLiteral("fullInitialize(52.259,21.020,8)"));
}

void TNW_EdycjaZleceniaMapy::opcjePTV(Mapa mapa)
{
    WczytajSzablonyPojazdow(mapa);
    Uruchom(mapa, skrypt::Optymalizacja(m_edytor.Optymalizacja));
}

// Options go out before a waiting route is applied, so on a PTV map the template and optimisation
// are already set when the route arrives.
void TNW_EdycjaZleceniaMapy::MapaGotowa()
{
    m_edytor.MapaZainicjowana();
    if (PTV())
        opcjePTV(kMapaZlecenia);
    if (m_edytor.TrasaOczekuje && zastosujOczekujacaTrase)
        zastosujOczekujacaTrase();
}

void TNW_EdycjaZleceniaMapy::MapaEtapowGotowa()
{
    // The editor is told first because RysujMapeEtapow does nothing while the editor's
    // MapaEtapowGotowa flag is false.
    m_edytor.MapaEtapowZainicjowana();
    Uruchom(kMapaEtapow,
            QStringList{QStringLiteral("g_markers.option(\"dragMarkers\", false)"),
                        QStringLiteral("g_markers.option(\"mapClick\", false)"),
                        QStringLiteral("g_markers.option(\"mapPanel\", true)"),
                        QStringLiteral("g_markers.option(\"markerFullAddress\", false)")});
    RysujMapeEtapow();
    // Without an assigned vehicle (id 0 or below) no lookup is made, and a vehicle without a
    // position is not drawn.
    if (m_edytor.Zlecenie.VehicleId > 0) {
        const TVehicleInfo v = m_edytor.InformacjeOPojezdzie(m_edytor.Zlecenie.VehicleId);
        if (v.MaPozycje())
            Uruchom(kMapaEtapow, skrypt::PokazPojazd(v.Lat, v.Lon, v.IconParams));
    }
    if (PTV())
        opcjePTV(kMapaEtapow);
}

// --- callbacks ---

void TNW_EdycjaZleceniaMapy::UstawWartoscLiczbowa(const QString &nazwa, std::int32_t wartosc)
{
    if (nazwa == u"addRoute") {
        m_edytor.Zlecenie.Route = wartosc == 1;
        if (wartosc == 1)
            Uruchom(kMapaEtapow, skrypt::SciezkaTrasy());
    } else if (nazwa == u"ptvOptimization") {
        // Stored without an echo to either page. ZmianaStrony later sends the stored level to the
        // pages that are ready, which brings the other map into line.
        m_edytor.Optymalizacja = wartosc;
    } else if (nazwa == u"mapInitialized") {
        if (wartosc == 1)
            MapaGotowa();
        else if (wartosc == 2)
            MapaEtapowGotowa();
    }
}

void TNW_EdycjaZleceniaMapy::UstawWartoscTekstowa(const QString &nazwa, const QString &wartosc)
{
    if (nazwa == u"ptvVehicleTemplate") {
        m_edytor.SzablonPojazdu = wartosc;
    } else if (nazwa == u"ptvVehicleTemplateContent") {
        QString blad;
        const auto s = SzablonZTresci(wartosc, &blad);
        // Throwing before the assignment below keeps the order's previous template.
        if (!s)
            throw std::runtime_error(
                    ("szablon pojazdu nie wczytany: " + blad).toUtf8().toStdString());
        m_edytor.Zlecenie.VehicleTemplate = *s;
    }
}

void TNW_EdycjaZleceniaMapy::UstawPodpowiedziAdresu(const QString &adresy)
{
    // Splitting an empty string would yield one empty entry, so no predictions is handled apart
    // and gives an empty list. "A|B" gives two entries.
    const QStringList lista = adresy.isEmpty() ? QStringList() : adresy.split(u'|');
    if (widok.podpowiedziAdresu)
        widok.podpowiedziAdresu(lista);
}

// Writes a marker's position and address into the stage with the same zero-based index. Window and
// client are touched only when that stage is the current one.
void TNW_EdycjaZleceniaMapy::UstawDanePunktu(std::int32_t id, float lat, float lng,
                                             const QString &adres)
{
    TNW_Commision &z = m_edytor.Zlecenie;
    // With three stages the ids 0 to 2 pass; a report for any other marker is dropped.
    if (id < 0 || id >= z.StageCount())
        return;
    TNW_CommisionStage *s = z.Stage(id);
    s->Lat = lat;
    s->Lon = lng;
    s->Address = adres;
    if (s != m_edytor.BiezacyEtap)
        return;
    if (widok.adresEtapu)
        widok.adresEtapu(adres);
    // KlientWybrany protects the client for one report. If it is true, the address changes and the
    // client stays; the flag then drops to false, so the next report for the current stage sets
    // ClientId to -1 and empties the name.
    if (!m_edytor.KlientWybrany) {
        s->ClientId = -1;
        s->ClientName.clear();
        if (widok.wyczyscKlienta)
            widok.wyczyscKlienta();
    }
    m_edytor.KlientWybrany = false;
}

// --- the stages map, the templates, the options ---

void TNW_EdycjaZleceniaMapy::RysujMapeEtapow()
{
    if (!m_edytor.MapaEtapowGotowa)
        return;
    Uruchom(kMapaEtapow, skrypt::RysowanieEtapow(m_edytor.Zlecenie, PTV(), m_edytor.SzablonPojazdu,
                                                 m_edytor.Optymalizacja));
}

// Lists the store's template files, downloads them in one stream and loads each into the page. Any
// failure is only logged, and the method still goes on to select the initial template.
void TNW_EdycjaZleceniaMapy::WczytajSzablonyPojazdow(Mapa mapa)
{
    QList<QByteArray> lista;
    const int wynik = m_edytor.UslugiEdytora().listaPlikow(kFolderSzablonowPTV, "*.*", lista);
    if (wynik != 0)
        TraceBledow(
                QStringLiteral("SzablonyPojazdow_Trasy: lista plików nieudana (%1)").arg(wynik));
    QList<QByteArray> nazwy;
    if (wynik == 0)
        for (const QByteArray &l : lista) {
            // A listing line that yields no file name is skipped. When none remains, the download
            // is not attempted.
            const QByteArray n = PlikZLinii(l);
            if (!n.isEmpty())
                nazwy << n;
        }
    if (!nazwy.isEmpty()) {
        QByteArray paczka;
        const int p = uslugi.pobierzPliki(kFolderSzablonowPTV, nazwy, paczka);
        QString blad;
        std::optional<QStringList> teksty;
        if (p == 0)
            teksty = TekstySzablonowPTV(paczka, &blad);
        else
            blad = QStringLiteral("pobieranie nieudane (%1)").arg(p);
        // the page keeps its own templates when the store's do not come
        if (!teksty)
            TraceBledow(QStringLiteral("SzablonyPojazdow_Trasy: ") + blad);
        else {
            QStringList t;
            t.reserve(teksty->size());
            for (const QString &s : *teksty)
                t << skrypt::WczytajSzablon(s);
            Uruchom(mapa, t);
        }
    }
    // Runs on every path, and after the loading, so that the chosen template can be one of those
    // just loaded.
    Uruchom(mapa, skrypt::SzablonPoczatkowy(m_edytor.SzablonPojazdu));
}

void TNW_EdycjaZleceniaMapy::ZmianaStrony(int strona)
{
    // Either page may have changed template or optimisation since, and those changes are stored in
    // the editor only. Sending both values again makes the ready pages agree.
    if (PTV())
        for (Mapa m : {kMapaZlecenia, kMapaEtapow})
            if (gotowa(m))
                Uruchom(m, QStringList{skrypt::SzablonPoczatkowy(m_edytor.SzablonPojazdu),
                                       skrypt::Optymalizacja(m_edytor.Optymalizacja)});
    if (strona == 1 && widok.odswiezStroneEtapow)
        widok.odswiezStroneEtapow();
}

// Both flags are cleared before OtworzMapy because it skips a browser whose flag is still true.
// The new kind must also be stored by then, as it selects the page.
void TNW_EdycjaZleceniaMapy::ZmienMape(std::int32_t rodzaj)
{
    if (rodzaj == m_edytor.RodzajMapy)
        return;
    m_edytor.MapaGotowa = m_edytor.MapaEtapowGotowa = false;
    m_edytor.RodzajMapy = rodzaj;
    m_edytor.PokazPoZmianieMapy = true;
    OtworzMapy();
}

// Stores the kind and nothing more: flags and loaded pages stay as they are. PTV() follows at
// once, the page itself with the next OtworzMapy, and a later ZmienMape to the same kind returns
// without loading.
void TNW_EdycjaZleceniaMapy::UstawRodzajMapy(std::int32_t rodzaj)
{
    m_edytor.RodzajMapy = rodzaj;
}

// The value is stored for any map kind, but sent only to ready PTV pages. A page that becomes
// ready later receives it through opcjePTV.
void TNW_EdycjaZleceniaMapy::UstawSzablonPojazdu(const QString &szablon)
{
    m_edytor.SzablonPojazdu = szablon;
    if (PTV())
        for (Mapa m : {kMapaZlecenia, kMapaEtapow})
            if (gotowa(m))
                Uruchom(m, skrypt::SzablonPoczatkowy(szablon));
}

// Works as UstawSzablonPojazdu does: store first, send to ready PTV pages, and leave the rest to
// opcjePTV.
void TNW_EdycjaZleceniaMapy::UstawOptymalizacje(std::int32_t poziom)
{
    m_edytor.Optymalizacja = poziom;
    if (PTV())
        for (Mapa m : {kMapaZlecenia, kMapaEtapow})
            if (gotowa(m))
                Uruchom(m, skrypt::Optymalizacja(poziom));
}

// --- the order map's calls of the other parts ---

void TNW_EdycjaZleceniaMapy::DodajZnacznik()
{
    // This call and the ones after it for the order map do not look at the ready flag; only a
    // missing bridge stops them, so the moment is the caller's choice.
    Uruchom(kMapaZlecenia, skrypt::DodajZnacznik());
}

void TNW_EdycjaZleceniaMapy::ZnacznikZPozycji(int etap, double lat, double lon)
{
    Uruchom(kMapaZlecenia, skrypt::ZnacznikZPozycji(etap, lat, lon));
}

void TNW_EdycjaZleceniaMapy::UsunZnacznik(int etap)
{
    Uruchom(kMapaZlecenia, skrypt::UsunZnacznik(etap));
}

void TNW_EdycjaZleceniaMapy::PrzesunZnaczniki(int z, int na)
{
    Uruchom(kMapaZlecenia, skrypt::PrzesunZnaczniki(z, na));
}

void TNW_EdycjaZleceniaMapy::FokusZnacznika(int etap)
{
    // Two separate runs in list order, not one batch: the marker is selected, then shown.
    for (const QString &t : skrypt::FokusZnacznika(etap))
        Uruchom(kMapaZlecenia, t);
}

void TNW_EdycjaZleceniaMapy::SzukajAdresu(const QString &adres)
{
    Uruchom(kMapaZlecenia, skrypt::Podpowiedzi(adres));
}

void TNW_EdycjaZleceniaMapy::ZnacznikZAdresu(int etap, const QString &adres)
{
    Uruchom(kMapaZlecenia, skrypt::ZnacznikZAdresu(etap, adres));
}

void TNW_EdycjaZleceniaMapy::WyczyscZnaczniki()
{
    Uruchom(kMapaZlecenia, skrypt::WyczyscZnaczniki());
}

// Each pair is latitude, then longitude. The old waypoints are cleared first and the calculation
// comes last, so the route covers exactly these points; three points make five texts in one batch.
void TNW_EdycjaZleceniaMapy::WyznaczTraseWysylki(
        const std::vector<std::pair<double, double>> &punkty)
{
    QStringList t;
    t.reserve(qsizetype(punkty.size()) + 2);
    t << skrypt::WyczyscPunkty();
    for (const auto &[lat, lon] : punkty)
        t << skrypt::DodajPunkt(lat, lon);
    t << skrypt::WyznaczTraseWysylki();
    Uruchom(kMapaZlecenia, t);
}

void TNW_EdycjaZleceniaMapy::OpcjaSzablonu(const QString &szablon)
{
    Uruchom(kMapaZlecenia, skrypt::OpcjaSzablonu(szablon));
}

void TNW_EdycjaZleceniaMapy::PokazPojazd(const TVehicleInfo &v)
{
    if (!v.MaPozycje())
        return;
    Uruchom(kMapaZlecenia, skrypt::PokazPojazd(v.Lat, v.Lon, v.IconParams));
    if (m_edytor.MapaEtapowGotowa)
        Uruchom(kMapaEtapow, skrypt::PokazPojazd(v.Lat, v.Lon, v.IconParams));
}
