#include "reporting/animation/NW_AnimacjaTrasy.h"

#include "core/Cp1250.h"
#include "core/Konfiguracja.h"
#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/PlikIni.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczePliki.h"
#include "core/RoboczeUrzadzenia.h"
#include "core/ZdarzenieStare.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEV.h"
#include "maps/EdycjaObszarow.h"
#include "maps/IkonaPojazduStrony.h"
#include "maps/NW_MapaGoogle.h"
#include "maps/Obsl_Obszary.h"
#include "maps/SkryptStrony.h"
#include "maps/ZapisKorytarzaNW.h"
#include "maps/ZasobyStron.h"
#include "orders/GeometriaTrasy.h"
#include "platform/ProgramFolder.h"
#include "reporting/animation/RAWDataSource.h"
#include "reporting/animation/TrasaAnimacji.h"
#include "server/GlobalStateRequests.h"
#include "shell/NW_Suwak.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "tables/BXML_Obszary.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

using velmo::web::FormatujSkrypt;

namespace velmo::animacja {

namespace {

const QString kOpcje = QStringLiteral("opcje.ini");

// A Windows colour (red in the low byte) as the integer 0xRRGGBB.
std::uint32_t rgb(std::uint32_t kolor)
{
    return ((kolor & 0xFF) << 16) | (kolor & 0xFF00) | ((kolor >> 16) & 0xFF);
}

// A colour text from the page goes into the option file and back into scripts: a few letters,
// digits and '#', nothing else.
bool kolorPoprawny(const QByteArray &t)
{
    return !t.isEmpty() && t.size() <= 32 && std::all_of(t.begin(), t.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
               || c == '#';
    });
}

bool kluczTypuMapy(const QString &k)
{
    return k == u"roadmap" || k == u"hybrid" || k == u"osm";
}

} // namespace

TOptions TOptions::PierwszyStart()
{
    TOptions o;
    o.Kolor = QStringLiteral("blue");
    o.PasekZatrzymania = o.PasekUbytki = o.PasekObszary = 0;
    o.MinCzasPostoj = o.MinCzasZatrzymanie = 0;
    return o;
}

QString FolderOpcji()
{
    return velmo::programPath(QStringLiteral("raporty/animacja_trasy"));
}

std::optional<std::pair<TOptions, TPanele>> CzytajOpcje(const QString &folder)
{
    const QString plik = folder + u'/' + kOpcje;
    if (!QFile::exists(plik))
        return std::nullopt;
    velmo::TPlikIni ini;
    if (!ini.Czytaj(plik))
        TraceBledow(QStringLiteral("opcje animacji trasy nieczytelne: ") + plik);
    TOptions o;
    const TOptions d;
    const auto n = [&ini](const char *s, const char *k, int def) {
        return ini.CzytajLiczbe(QString::fromLatin1(s), QString::fromLatin1(k), def);
    };
    o.Tryb = n("TRASA", "Tryb", d.Tryb);
    o.Grubosc = n("TRASA", "Grubosc", d.Grubosc);
    o.Przezroczystosc = n("TRASA", "Przezroczystosc", d.Przezroczystosc);
    o.Postoje = n("TRASA", "Postoje", 0);
    o.Zatrzymania = n("TRASA", "Zatrzymania", 0);
    o.Tankowania = n("TRASA", "Tankowania", 0);
    o.Kolor = ini.CzytajTekst(QStringLiteral("TRASA"), QStringLiteral("Kolor"), d.Kolor);
    o.Poczatek = n("TRASA", "Poczatek", 0);
    o.Koniec = n("TRASA", "Koniec", 0);
    o.Ubytki = n("TRASA", "Ubytki", 0);
    o.Obszary = n("USTAWIENIA", "Obszary", 0);
    for (int i = 0; i < 4; ++i)
        o.Predkosci[std::size_t(i)] = ini.CzytajLiczbe(QStringLiteral("OZNACZENIA_TRASY"),
                                                       QStringLiteral("predkosc_%1").arg(i),
                                                       d.Predkosci[std::size_t(i)]);
    for (int i = 0; i < 5; ++i)
        o.Kolory[std::size_t(i)]
                = ini.CzytajTekst(QStringLiteral("OZNACZENIA_TRASY"),
                                  QStringLiteral("kolor_%1").arg(i), d.Kolory[std::size_t(i)]);
    o.PasekPostoje = n("PASEK", "postoje", 1);
    o.PasekTankowania = n("PASEK", "tankowania", 1);
    o.PasekUbytki = n("PASEK", "ubytki", 1);
    o.PasekPoczatek = n("PASEK", "poczatek_trasy", 1);
    o.PasekKoniec = n("PASEK", "koniec_trasy", 1);
    o.PasekObszary = n("PASEK", "obszary", 1);
    o.PasekZatrzymania = n("PASEK", "zatrzymania", 1);
    o.MinCzasPostoj = n("POSTOJE", "MinCzasPostoj", 120);
    o.MinCzasZatrzymanie = n("POSTOJE", "MinCzasZatrzymanie", 60);
    TPanele p;
    p.LeftPanel = n("PANELE", "LeftPanel", p.LeftPanel);
    p.ChartPanel = n("PANELE", "ChartPanel", p.ChartPanel);
    p.InfoPanel = n("PANELE", "InfoPanel", p.InfoPanel);
    p.RoutePanel = n("PANELE", "RoutePanel", p.RoutePanel);
    return std::pair{o, p};
}

bool ZapiszOpcje(const QString &folder, const TOptions &o, const TPanele &p)
{
    if (!QDir().mkpath(folder))
        return false;
    velmo::TPlikIni ini;
    const auto n = [&ini](const char *s, const char *k, int v) {
        ini.PiszLiczbe(QString::fromLatin1(s), QString::fromLatin1(k), v);
    };
    n("TRASA", "Tryb", o.Tryb);
    n("TRASA", "Grubosc", o.Grubosc);
    n("TRASA", "Przezroczystosc", o.Przezroczystosc);
    n("TRASA", "Postoje", o.Postoje);
    n("TRASA", "Zatrzymania", o.Zatrzymania);
    n("TRASA", "Tankowania", o.Tankowania);
    ini.PiszTekst(QStringLiteral("TRASA"), QStringLiteral("Kolor"), o.Kolor);
    n("TRASA", "Poczatek", o.Poczatek);
    n("TRASA", "Koniec", o.Koniec);
    n("TRASA", "Ubytki", o.Ubytki);
    n("USTAWIENIA", "Obszary", o.Obszary);
    for (int i = 0; i < 4; ++i)
        ini.PiszLiczbe(QStringLiteral("OZNACZENIA_TRASY"), QStringLiteral("predkosc_%1").arg(i),
                       o.Predkosci[std::size_t(i)]);
    for (int i = 0; i < 5; ++i)
        ini.PiszTekst(QStringLiteral("OZNACZENIA_TRASY"), QStringLiteral("kolor_%1").arg(i),
                      o.Kolory[std::size_t(i)]);
    n("PASEK", "postoje", o.PasekPostoje);
    n("PASEK", "tankowania", o.PasekTankowania);
    n("PASEK", "ubytki", o.PasekUbytki);
    n("PASEK", "poczatek_trasy", o.PasekPoczatek);
    n("PASEK", "koniec_trasy", o.PasekKoniec);
    n("PASEK", "obszary", o.PasekObszary);
    n("PASEK", "zatrzymania", o.PasekZatrzymania);
    n("POSTOJE", "MinCzasPostoj", o.MinCzasPostoj);
    n("POSTOJE", "MinCzasZatrzymanie", o.MinCzasZatrzymanie);
    n("PANELE", "LeftPanel", p.LeftPanel);
    n("PANELE", "ChartPanel", p.ChartPanel);
    n("PANELE", "InfoPanel", p.InfoPanel);
    n("PANELE", "RoutePanel", p.RoutePanel);
    return ini.Zapisz(folder + u'/' + kOpcje);
}

QStringList TytulyPDF(TDateTime od, TDateTime do_)
{
    const auto t = [](TDateTime c) {
        return velmo::toQDateTime(c).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    };
    return {QStringLiteral("Wygenerowany przez: GPS VELMO"),
            QStringLiteral("Raport trasy: zdarzenia"),
            QStringLiteral("Okres: od ") + t(od) + QStringLiteral(" do ") + t(do_)};
}

QStringList TekstyPaska(const TOptions &o)
{
    QStringList r;
    const std::pair<std::int32_t, const char16_t *> przyciski[] = {
            {o.PasekPostoje, u"setToolbarOption(\"stops\")"},
            {o.PasekZatrzymania, u"setToolbarOption(\"halts\")"},
            {o.PasekTankowania, u"setToolbarOption(\"fuel\")"},
            {o.PasekPoczatek, u"setToolbarOption(\"route-start\")"},
            {o.PasekKoniec, u"setToolbarOption(\"route-end\")"},
            {o.PasekObszary, u"setToolbarOption(\"areas\")"},
            {o.PasekUbytki, u"setToolbarOption(\"loss\")"},
    };
    for (const auto &[wlaczony, tekst] : przyciski)
        if (wlaczony == 1)
            r << QString::fromUtf16(tekst);
    return r;
}

QStringList TekstyOpcji(const TOptions &o)
{
    QStringList r;
    r << FormatujSkrypt(u"setOptionValue(\"routeWeight\", %d)", {o.Grubosc});
    r << FormatujSkrypt(u"setOptionValue(\"routeColor\", \"%s\")", {o.Kolor});
    r << FormatujSkrypt(u"setOptionValue(\"routeOpacity\", %d)", {o.Przezroczystosc});
    for (int i = 0; i < 5; ++i)
        r << FormatujSkrypt(u"setOptionValue(\"color-%d\",\"%s\")", {i, o.Kolory[std::size_t(i)]});
    for (int i = 0; i < 4; ++i)
        r << FormatujSkrypt(u"setOptionValue(\"speed-%d\",%d)", {i, o.Predkosci[std::size_t(i)]});
    r << FormatujSkrypt(u"setOptionValue(\"routeMode\",%d)", {o.Tryb});
    r << FormatujSkrypt(u"setOptionValue(\"stops\",%d)", {o.Postoje});
    r << FormatujSkrypt(u"setOptionValue(\"halts\",%d)", {o.Zatrzymania});
    r << FormatujSkrypt(u"setOptionValue(\"fuel\",%d)", {o.Tankowania});
    r << FormatujSkrypt(u"setOptionValue(\"routeStart\",%d)", {o.Poczatek});
    r << FormatujSkrypt(u"setOptionValue(\"routeEnd\",%d)", {o.Koniec});
    r << FormatujSkrypt(u"setOptionValue(\"areas\",%d)", {o.Obszary});
    r << FormatujSkrypt(u"setOptionValue(\"loss\",%d)", {o.Ubytki});
    r << FormatujSkrypt(u"setOptionValue(\"minStopTime\",%d)", {o.MinCzasPostoj});
    r << FormatujSkrypt(u"setOptionValue(\"minHaltTime\",%d)", {o.MinCzasZatrzymanie});
    return r;
}

QStringList TekstyOpcjiMapy(const QStringList &linie, bool typyMapy)
{
    QStringList r;
    for (const QString &l : linie) {
        const QStringList pola = l.split(u';');
        if (pola.size() < 2 || pola[0].isEmpty() || kluczTypuMapy(pola[0]) != typyMapy)
            continue;
        bool ok = false;
        const qlonglong v = pola[1].trimmed().toLongLong(&ok);
        if (ok)
            r << FormatujSkrypt(u"setmapsWQAnimOption(\"%s\",%d)", {pola[0], v});
    }
    return r;
}

QString TekstIkony(std::int32_t slowo1, std::int32_t slowo2, const QString &nazwaIkony)
{
    std::uint32_t odcien = 0, kolor = 0;
    std::int32_t numer = -1;
    Robocze::IkonaPojazduDekoduj(slowo1, slowo2, odcien, kolor, numer);
    return QStringLiteral("src=gfx/pojazdy/%1.png&fcolor=%2&bcolor=%3")
            .arg(nazwaIkony)
            .arg(rgb(kolor))
            .arg(rgb(odcien));
}

QStringList TekstyObszarow(const std::vector<std::unique_ptr<TRekObszar>> &obszary)
{
    // the route texts' rules work on the table's records: the fields they read, copied
    std::vector<TRekObszary> rekordy;
    rekordy.reserve(obszary.size());
    for (const auto &o : obszary) {
        TRekObszary r;
        r.ID = o->Id;
        r.NZ = o->Nazwa;
        r.K1 = o->Kategoria1;
        r.K2 = o->Kategoria2;
        r.K3 = o->Kategoria3;
        r.KL = o->Kolor;
        r.X1 = o->X1;
        r.Y1 = o->Y1;
        r.X2 = o->X2;
        r.Y2 = o->Y2;
        r.WW = o->Wielokat;
        if (!o->Adresy.empty())
            r.WA.resize(1);
        rekordy.push_back(std::move(r));
    }
    return TrasaAnimacji::TekstyObszarow(rekordy);
}

// ---------------------------------------------------------------------------------------------

TNW_AnimacjaTrasyLogika::TNW_AnimacjaTrasyLogika(TExternalContainer &kontener,
                                                 TRAWDataSource &zrodlo, TNW_SkalaCzasu &suwak,
                                                 TUslugi uslugi)
    : Auto(velmo::programPath(QStringLiteral("autoLadujAnimacje.cfg")))
    , m_kontener(kontener)
    , m_zrodlo(zrodlo)
    , m_suwak(suwak)
    , m_uslugi(std::move(uslugi))
{
    if (!m_uslugi.limitStron)
        m_uslugi.limitStron = [] {
            glowny::PobierzGGDziennyLimit();
            return std::pair{glowny::GGLimit, glowny::GGWyk};
        };
    if (!m_uslugi.opcjeMapy)
        m_uslugi.opcjeMapy = [] {
            QStringList l;
            glowny::CzytajOpcjeCfg(QStringLiteral("mapsWQAnimOption_"), l);
            return l;
        };
    if (!m_uslugi.funkcja)
        m_uslugi.funkcja = [](int n) {
            return velmo::CzyFunkcjaAktywna(n);
        };
    if (!m_uslugi.snPojazdu)
        m_uslugi.snPojazdu = [](std::int32_t id) {
            return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
        };
    if (!m_uslugi.noweOkna)
        m_uslugi.noweOkna = [] {
            return glowny::ZezwolenieOknaNW();
        };
    if (!m_uslugi.nowyObszar)
        m_uslugi.nowyObszar = [](const std::vector<velmo::MicroPoint> *w, double s1, double d1,
                                 double s2, double d2) {
            if (OEdycjaObszarow)
                OEdycjaObszarow->NowyObszar(w, s1, d1, s2, d2);
        };
    Auto.Sledz = [](const QString &t) {
        TraceOknaNW(t);
    };
}

void TNW_AnimacjaTrasyLogika::ExecScript(const QString &tekst)
{
    m_kontener.WykonajSkrypt(tekst);
}

void TNW_AnimacjaTrasyLogika::FormCreate(const TPanele &paneleFormy)
{
    Auto.ZadanieAuto.clear();
    Auto.OstatnieZadanieAuto.clear();
    Auto.StanAuto = 0;
    const TDateTime dzis = std::floor(velmo::now());
    OkresOd = std::floor(PomoceEV::PoczatekTygodnia());
    OkresDo = dzis + (86399.0 / 86400.0);
    MapaZainicjowana = DaneWczytane = WyznaczPoStarcieMapy = false;
    if (auto wczytane = CzytajOpcje(FolderOpcji())) {
        Opcje = wczytane->first;
        Panele = wczytane->second;
    } else {
        Opcje = TOptions::PierwszyStart();
        Panele = paneleFormy;
        if (!ZapiszOpcje(FolderOpcji(), Opcje, Panele))
            TraceBledow(QStringLiteral("opcje animacji trasy nie zapisane"));
    }

    TONW_MapaGoogle &o = m_kontener.MapaGoogle();
    o.OnSetIntValue = [this](const QByteArray &n, int v) {
        StronaWartoscInt(n, v);
    };
    o.OnSetStringValue = [this](const QByteArray &n, const QByteArray &v) {
        StronaWartoscTekst(n, v);
    };
    o.OnGetMapSettings = [this](float a, float b, int z) {
        StronaUstawieniaMapy(a, b, z);
    };
    o.OnShowPopupMenu = [this](int t, int x, int y, int d) {
        StronaMenu(t, x, y, d);
    };
    o.OnGetRoute
            = [this](const QByteArray &r, const QByteArray &p, int target, const QByteArray &t) {
                  StronaTrasa(r, p, target, t);
              };
    o.OnGetCoords = [this](float lat, float lng) {
        StronaWspolrzedne(lat, lng);
    };
    o.OnAreaBounds = [this](int id, float a, float b, float c, float d) {
        StronaObszarProstokat(id, a, b, c, d);
    };
    o.OnAreaPoly = [this](int id, const QByteArray &p) {
        StronaObszarWielokat(id, p);
    };
    o.OnAreaCircle = [this](int, float, float, float) {
        StronaObszarOkrag();
    };

    PoczatekZakresu = KoniecZakresu = IdPojazdu = -1;
    NazwaPojazdu = QStringLiteral("Wybierz pojazd");
    // the time bar: now, its step
    m_suwak.UstawPozycjeCzasu(velmo::now());
    m_suwak.ObliczKrok();
}

QString TNW_AnimacjaTrasyLogika::AdresStrony() const
{
    if (!glowny::AdresStronyNWAnimacja.isEmpty())
        return glowny::AdresStronyNWAnimacja;
    const bool v2 = !oglowny || oglowny->Config2Cfg.cbGoogleWQ;
    return velmo::web::AdresStrony(
                   v2 ? QStringLiteral("/stary_velmo_mapy/animacja_trasy_bostravo.html")
                      : QStringLiteral("/google/gm_animacja_trasy3_mod3.html"))
            .toString();
}

void TNW_AnimacjaTrasyLogika::ZaladujStrone()
{
    const QString adres = AdresStrony();
    TraceOknaNW(QStringLiteral("URL [") + adres + u']');
    if (m_uslugi.otworzStrone)
        m_uslugi.otworzStrone(adres);
}

bool TNW_AnimacjaTrasyLogika::FormShow()
{
    if (!MapaZainicjowana)
        ZaladujStrone();
    PomiarOdleglosci = false;
    return Auto.PokazanieOkna();
}

void TNW_AnimacjaTrasyLogika::FormClose()
{
    if (DaneWczytane)
        ExecScript(QStringLiteral("vehicleRouteComp.stopAnimation()"));
}

bool TNW_AnimacjaTrasyLogika::FormDestroy(const TPanele &panele)
{
    Panele = panele;
    if (ZapiszOpcje(FolderOpcji(), Opcje, Panele))
        return true;
    TraceBledow(QStringLiteral("opcje animacji trasy nie zapisane"));
    return false;
}

void TNW_AnimacjaTrasyLogika::DocumentComplete()
{
    TraceOknaNW(QStringLiteral("Browser: onDocumentComplete"));
    if (MapaZainicjowana)
        return;
    m_kontener.PobierzOknoStrony();
    if (m_uslugi.stylStrony)
        m_uslugi.stylStrony();
    ExecScript(QStringLiteral("useAutocomplete = false"));
    const bool v2 = !oglowny || oglowny->Config2Cfg.cbGoogleWQ;
    if (v2) {
        const auto [limit, wykorzystane] = m_uslugi.limitStron();
        ExecScript(QStringLiteral("googleDisplayLimit(%1)").arg(std::max(0, limit - wykorzystane)));
        for (const QString &t : TekstyOpcjiMapy(m_uslugi.opcjeMapy(), true))
            ExecScript(t);
    }
    double szer = 52.244022, dl = 21.046768;
    std::int32_t zoom = -1;
    if (oglowny) {
        szer = oglowny->SrodekMapySzer;
        dl = oglowny->SrodekMapyDl;
        zoom = oglowny->SrodekMapyZoom;
    }
    ExecScript(FormatujSkrypt(u"fullInitialize(%.6f,%.6f,%d);", {szer, dl, zoom}));
}

void TNW_AnimacjaTrasyLogika::MapaGotowa()
{
    MapaZainicjowana = true;
    for (const QString &t : TekstyPaska(Opcje))
        ExecScript(t);
    for (const QString &t : TekstyOpcji(Opcje))
        ExecScript(t);
    for (const QString &t : TekstyOpcjiMapy(m_uslugi.opcjeMapy(), false))
        ExecScript(t);
    WyslijObszary();
    if (WyznaczPoStarcieMapy) {
        WyznaczPoStarcieMapy = false;
        CalcBtnClick();
    }
}

void TNW_AnimacjaTrasyLogika::WyslijObszary()
{
    const auto *obszary = m_uslugi.obszary ? m_uslugi.obszary() : nullptr;
    if (obszary)
        m_kontener.WykonajSkrypty(TekstyObszarow(*obszary));
}

void TNW_AnimacjaTrasyLogika::WyslijIkonePojazdu()
{
    std::pair<std::int32_t, std::int32_t> slowa{0, 0};
    if (m_uslugi.ikonyPojazdu)
        if (const auto s = m_uslugi.ikonyPojazdu(IdPojazdu))
            slowa = *s;
    std::uint32_t odcien = 0, kolor = 0;
    std::int32_t numer = -1;
    Robocze::IkonaPojazduDekoduj(slowa.first, slowa.second, odcien, kolor, numer);
    const QString nazwa
            = m_uslugi.nazwaIkony ? m_uslugi.nazwaIkony(numer) : QStringLiteral("0001truck");
    // the page asks the program's scheme for the picture under the text's path: it is registered
    // first, else the page would show a broken image
    const QString tekst = TekstIkony(slowa.first, slowa.second, nazwa);
    if (!velmo::web::RejestrujIkonePojazdu(tekst, slowa.first, slowa.second))
        TraceBledow(QStringLiteral("animacja trasy: ikona pojazdu niedostępna ") + tekst);
    ExecScript(FormatujSkrypt(u"vehicleRouteComp.setVehicleIcon(\"%s\")", {tekst}));
}

void TNW_AnimacjaTrasyLogika::StronaWartoscInt(const QByteArray &nazwa, int v)
{
    const int n = m_zrodlo.Liczba();
    if (nazwa == "mapInitialized") {
        MapaGotowa();
        return;
    }
    if (nazwa == "currentIndex") {
        // the page's own position is not sent back to it
        if (DaneWczytane && !m_liczy && v >= 0 && v < n && m_uslugi.fokusWiersza) {
            BlokadaSuwaka = true;
            m_uslugi.fokusWiersza(v);
            BlokadaSuwaka = false;
        }
        return;
    }
    if (nazwa == "selectedPointIndex") {
        if (DaneWczytane && !m_liczy && v >= 0 && v < n)
            przesunSuwak(m_zrodlo.Pozycja(v).Czas());
        return;
    }
    if (nazwa == "displayRange") {
        if (DaneWczytane && !m_liczy) {
            m_suwak.UstawOkno(v);
            if (m_uslugi.odswiezSuwak)
                m_uslugi.odswiezSuwak();
        }
        return;
    }
    struct Pole
    {
        const char *nazwa;
        std::int32_t TOptions::*pole;
    };
    static const Pole pola[] = {
            {"routeMode", &TOptions::Tryb},
            {"routeOpacity", &TOptions::Przezroczystosc},
            {"routeWeight", &TOptions::Grubosc},
            {"tb-stops", &TOptions::PasekPostoje},
            {"tb-halts", &TOptions::PasekZatrzymania},
            {"tb-fuel", &TOptions::PasekTankowania},
            {"tb-loss", &TOptions::PasekUbytki},
            {"tb-areas", &TOptions::PasekObszary},
            {"tb-route-start", &TOptions::PasekPoczatek},
            {"tb-route-end", &TOptions::PasekKoniec},
            {"stops", &TOptions::Postoje},
            {"halts", &TOptions::Zatrzymania},
            {"fuel", &TOptions::Tankowania},
            {"routeStart", &TOptions::Poczatek},
            {"routeEnd", &TOptions::Koniec},
            {"areas", &TOptions::Obszary},
            {"loss", &TOptions::Ubytki},
            {"min-stop-time", &TOptions::MinCzasPostoj},
            {"min-halt-time", &TOptions::MinCzasZatrzymanie},
    };
    for (const Pole &p : pola)
        if (nazwa == p.nazwa) {
            Opcje.*p.pole = v;
            return;
        }
    for (int i = 0; i < 4; ++i)
        if (nazwa == QByteArray("speed-") + QByteArray::number(i)) {
            Opcje.Predkosci[std::size_t(i)] = v;
            return;
        }
    // "stopAnim" and every other name change nothing
}

void TNW_AnimacjaTrasyLogika::StronaWartoscTekst(const QByteArray &nazwa, const QByteArray &v)
{
    QString *pole = nullptr;
    if (nazwa == "routeColor")
        pole = &Opcje.Kolor;
    for (int i = 0; i < 5; ++i)
        if (nazwa == QByteArray("color-") + QByteArray::number(i))
            pole = &Opcje.Kolory[std::size_t(i)];
    if (!pole)
        return;
    if (!kolorPoprawny(v)) {
        TraceBledow(QStringLiteral("animacja trasy: kolor strony odrzucony [%1]")
                            .arg(QString::fromLatin1(v.left(64).toHex())));
        return;
    }
    *pole = QString::fromLatin1(v);
}

void TNW_AnimacjaTrasyLogika::StronaUstawieniaMapy(float lat, float lng, int zoom)
{
    if (!oglowny)
        return;
    oglowny->SrodekMapySzer = lat;
    oglowny->SrodekMapyDl = lng;
    oglowny->SrodekMapyZoom = zoom;
    // a file that could not be written is not reported as saved
    if (!oglowny->ZapiszSrodekMapy()) {
        TraceBledow(QStringLiteral("CenterLocalization.cfg nie zapisany"));
        return;
    }
    if (m_uslugi.komunikat)
        m_uslugi.komunikat(QStringLiteral("Ustawiono nową pozycję mapy"),
                           QStringLiteral("Wykonano"));
}

void TNW_AnimacjaTrasyLogika::StronaMenu(int target, int x, int y, int data)
{
    DaneMenuMapy = data;
    if (target >= 1 && target <= 3 && m_uslugi.otworzMenu)
        m_uslugi.otworzMenu(target, x, y);
}

void TNW_AnimacjaTrasyLogika::UstawPojazd(std::int32_t id)
{
    IdPojazdu = id;
    NazwaPojazdu = id > 0 && m_uslugi.nazwaPojazdu ? m_uslugi.nazwaPojazdu(id) : QString();
    if (NazwaPojazdu.isEmpty())
        NazwaPojazdu = QStringLiteral("Wybierz pojazd");
    if (m_uslugi.pojazdZmieniony)
        m_uslugi.pojazdZmieniony(NazwaPojazdu);
}

void TNW_AnimacjaTrasyLogika::CalcBtnClick()
{
    if (!MapaZainicjowana || m_liczy)
        return;
    const QString tytul = QStringLiteral("Animacja trasy");
    if (IdPojazdu <= 0) {
        if (m_uslugi.komunikat)
            m_uslugi.komunikat(QStringLiteral("Nie wybrano pojazdu"), tytul);
        return;
    }
    if (OkresDo < OkresOd) {
        if (m_uslugi.komunikat)
            m_uslugi.komunikat(QStringLiteral("Zły zakres dat"), tytul);
        return;
    }
    m_liczy = true;
    DaneWczytane = false;
    ExecScript(QStringLiteral("vehicleRouteComp.stopAnimation()"));
    if (m_uslugi.klepsydra)
        m_uslugi.klepsydra(true);
    // the download waits in the HTTP layer's local loop: the window stays painted meanwhile
    m_zrodlo.Wczytaj(IdPojazdu, OkresOd, OkresDo);
    WyslijIkonePojazdu();
    PoczatekZakresu = KoniecZakresu = -1;
    if (m_uslugi.znacznik) {
        m_uslugi.znacznik(1, -1, kKolorZakresu);
        m_uslugi.znacznik(2, -1, kKolorZakresu);
    }
    // a vehicle-week is tens of thousands of texts: one run of the page
    m_kontener.WykonajSkrypty(TrasaAnimacji::TekstyTrasy(m_zrodlo));
    if (m_uslugi.daneZmienione)
        m_uslugi.daneZmienione();
    const int n = m_zrodlo.Liczba();
    const TDateTime koniec = n > 0 ? std::min(OkresDo, m_zrodlo.Pozycja(n - 1).Czas()) : OkresDo;
    if (m_uslugi.wykresy)
        m_uslugi.wykresy();
    ustawZakresSuwaka(OkresOd, koniec);
    DaneWczytane = true;
    podsumuj(0, n - 1);
    m_liczy = false;
    if (m_uslugi.klepsydra)
        m_uslugi.klepsydra(false);
    if (n == 0 && m_uslugi.pokazPozycje)
        m_uslugi.pokazPozycje(nullptr);
    if (n > 0 && m_uslugi.fokusWiersza && !m_uslugi.fokusWiersza(0))
        FokusZmieniony(0); // the first row was focused already: show it all the same
}

void TNW_AnimacjaTrasyLogika::ustawZakresSuwaka(TDateTime od, TDateTime do_)
{
    m_suwak.MinCzas = od;
    m_suwak.MaksCzas = do_;
    UstawOknoSuwaka();
    m_suwak.ObliczKrok();
    przesunSuwak(od);
    if (m_uslugi.odswiezSuwak)
        m_uslugi.odswiezSuwak();
}

void TNW_AnimacjaTrasyLogika::UstawOknoSuwaka()
{
    m_suwak.UstawOkno(
            TrasaAnimacji::OknoSuwaka(m_suwak.MinCzas, m_suwak.MaksCzas, m_suwak.OknoGodzin));
}

void TNW_AnimacjaTrasyLogika::przesunSuwak(TDateTime t)
{
    if (m_uslugi.przesunSuwak) {
        m_uslugi.przesunSuwak(t);
        return;
    }
    m_suwak.UstawPozycjeCzasu(t);
    SuwakZmiana();
}

void TNW_AnimacjaTrasyLogika::FokusZmieniony(int wiersz)
{
    const int n = m_zrodlo.Liczba();
    if (!DaneWczytane || n == 0 || wiersz < 0 || wiersz >= n)
        return;
    if (m_uslugi.pokazPozycje)
        m_uslugi.pokazPozycje(&m_zrodlo.Pozycja(wiersz));
    if (m_uslugi.znacznik)
        m_uslugi.znacznik(3, wiersz, kKolorPozycji);
    przesunSuwak(m_zrodlo.Pozycja(wiersz).Czas());
}

void TNW_AnimacjaTrasyLogika::podsumuj(int s, int e)
{
    m_zrodlo.PodsumujTrase(s, e, Podsumowanie);
    if (m_uslugi.pokazPodsumowanie)
        m_uslugi.pokazPodsumowanie(Podsumowanie);
}

void TNW_AnimacjaTrasyLogika::ZdarzeniaWczytane()
{
    const int n = m_zrodlo.Liczba();
    int s = PoczatekZakresu < 0 ? 0 : PoczatekZakresu;
    int e = KoniecZakresu < 0 ? n - 1 : KoniecZakresu;
    // a part is applied only once both ends are chosen
    if (PoczatekZakresu < 0 || KoniecZakresu < 0) {
        s = 0;
        e = n - 1;
    }
    podsumuj(std::min(s, e), std::max(s, e));
}

void TNW_AnimacjaTrasyLogika::KlikKomorki(int wiersz)
{
    if (DaneWczytane && wiersz >= 0 && wiersz < m_zrodlo.Liczba())
        przesunSuwak(m_zrodlo.Pozycja(wiersz).Czas());
}

void TNW_AnimacjaTrasyLogika::SuwakZmiana()
{
    if (m_zrodlo.Liczba() == 0 || !DaneWczytane)
        return;
    if (BlokadaSuwaka) {
        BlokadaSuwaka = false;
        return;
    }
    const int i = m_zrodlo.IndeksCzasu(m_suwak.PozycjaCzasu);
    ExecScript(FormatujSkrypt(u"vehicleRouteComp.setAnimIndex(%d)", {i}));
    // the bar move the focus change makes is this one's echo; the flag lives only as long as
    // that focus change, so a row that was focused already leaves nothing behind
    BlokadaSuwaka = true;
    if (m_uslugi.fokusWiersza)
        m_uslugi.fokusWiersza(i);
    BlokadaSuwaka = false;
}

void TNW_AnimacjaTrasyLogika::Odtwarzaj()
{
    ExecScript(QStringLiteral("vehicleRouteComp.startAnimation()"));
}

void TNW_AnimacjaTrasyLogika::Pauza()
{
    ExecScript(QStringLiteral("vehicleRouteComp.pauseAnimation()"));
}

void TNW_AnimacjaTrasyLogika::Zatrzymaj(bool odUzytkownika)
{
    if (odUzytkownika)
        ExecScript(QStringLiteral("vehicleRouteComp.stopAnimation()"));
}

void TNW_AnimacjaTrasyLogika::DoPrzodu()
{
    ExecScript(QStringLiteral("vehicleRouteComp.setAnimSpeedMulti(1)"));
}

void TNW_AnimacjaTrasyLogika::DoTylu()
{
    ExecScript(QStringLiteral("vehicleRouteComp.setAnimSpeedMulti(-1)"));
}

void TNW_AnimacjaTrasyLogika::TrybAnimacji(int tryb)
{
    ExecScript(FormatujSkrypt(u"vehicleRouteComp.setAnimMode(%d)", {tryb}));
}

void TNW_AnimacjaTrasyLogika::PoczatekTrasy(int indeks)
{
    if (!DaneWczytane || indeks < 0 || indeks >= m_zrodlo.Liczba())
        return;
    PoczatekZakresu = indeks;
    if (m_uslugi.znacznik)
        m_uslugi.znacznik(1, indeks, kKolorZakresu);
    if (KoniecZakresu >= 0)
        UstawZakresTrasy(std::min(PoczatekZakresu, KoniecZakresu),
                         std::max(PoczatekZakresu, KoniecZakresu));
}

void TNW_AnimacjaTrasyLogika::KoniecTrasy(int indeks)
{
    if (!DaneWczytane || indeks < 0 || indeks >= m_zrodlo.Liczba())
        return;
    KoniecZakresu = indeks;
    if (m_uslugi.znacznik)
        m_uslugi.znacznik(2, indeks, kKolorZakresu);
    if (PoczatekZakresu >= 0)
        UstawZakresTrasy(std::min(PoczatekZakresu, KoniecZakresu),
                         std::max(PoczatekZakresu, KoniecZakresu));
}

void TNW_AnimacjaTrasyLogika::UsunZaznaczenie()
{
    if (!DaneWczytane)
        return;
    PoczatekZakresu = KoniecZakresu = -1;
    if (m_uslugi.znacznik) {
        m_uslugi.znacznik(1, -1, kKolorZakresu);
        m_uslugi.znacznik(2, -1, kKolorZakresu);
    }
    UstawZakresTrasy(0, m_zrodlo.Liczba() - 1);
}

void TNW_AnimacjaTrasyLogika::UstawZakresTrasy(int s, int e)
{
    BlokadaSuwaka = false;
    podsumuj(s, e);
    ExecScript(FormatujSkrypt(u"vehicleRouteComp.setRouteRange(%d, %d)", {s, e}));
    const int n = m_zrodlo.Liczba();
    if (n == 0 || s < 0 || e >= n)
        return;
    ustawZakresSuwaka(m_zrodlo.Pozycja(s).Czas(), m_zrodlo.Pozycja(e).Czas());
}

void TNW_AnimacjaTrasyLogika::PokazNaMapie(int indeks)
{
    if (!DaneWczytane || indeks < 0 || indeks >= m_zrodlo.Liczba())
        return;
    ExecScript(FormatujSkrypt(u"vehicleRouteComp.showVehicle(true,%d)", {indeks}));
    if (m_uslugi.fokusWiersza)
        m_uslugi.fokusWiersza(indeks);
}

void TNW_AnimacjaTrasyLogika::TiAutoLadujAnimacjeTimer()
{
    const TOAutoLadowanieAnimacji::Krok k = Auto.Tik(OkresOd, OkresDo);
    using K = TOAutoLadowanieAnimacji::Krok;
    switch (k.rodzaj) {
    case K::Nic:
        break;
    case K::Wylicz:
    case K::ZostawOkres:
        if (k.idPojazdu != IdPojazdu)
            UstawPojazd(k.idPojazdu);
        if (k.rodzaj == K::Wylicz) {
            OkresOd = k.od;
            OkresDo = k.do_;
            if (m_uslugi.okresZmieniony)
                m_uslugi.okresZmieniony(OkresOd, OkresDo);
            CalcBtnClick();
        }
        break;
    case K::DoPoczatku:
        przesunSuwak(0);
        break;
    case K::Pozycjonuj: {
        const int i = m_zrodlo.PierwszaNieWczesniej(k.chwila);
        if (i >= 0)
            przesunSuwak(m_zrodlo.Pozycja(i).Czas());
        break;
    }
    }
}

// --- the map tools -----------------------------------------------------------------------------

namespace {

const QString kTytulEksportu = QStringLiteral("Eksport trasy");
const QString kTytulKorytarza = QStringLiteral("Zapisz trasę jako korytarz");

// "lat,lng;lat,lng;..." of a page, '.' whatever the locale; nothing when a piece does not read or
// lies outside the globe (the page sends only what it drew, so anything else is a broken text).
std::optional<std::vector<GeometriaTrasy::TPunktXY>> punktyStrony(const QByteArray &tekst)
{
    std::vector<GeometriaTrasy::TPunktXY> w;
    if (tekst.trimmed().isEmpty() || !GeometriaTrasy::TekstNaPunkty(QString::fromLatin1(tekst), w))
        return std::nullopt;
    for (const auto &p : w)
        if (!(std::abs(p.Y) <= 90 && std::abs(p.X) <= 180))
            return std::nullopt;
    return w;
}

velmo::GeoPoint geo(const GeometriaTrasy::TPunktXY &p)
{
    return {p.Y, p.X};
}

} // namespace

void TNW_AnimacjaTrasyLogika::MapCopyCoordsBarBtnClick()
{
    ExecScript(QStringLiteral("getCoordinates()"));
}

void TNW_AnimacjaTrasyLogika::dxMapAddPointToRouteBarBtnClick()
{
    ExecScript(QStringLiteral("addPointToRoute()"));
}

void TNW_AnimacjaTrasyLogika::dxmapDistMeasureBarBtnClick()
{
    if (!PomiarOdleglosci) {
        ExecScript(QStringLiteral("distComp.init()"));
        PomiarOdleglosci = true;
    } else {
        ExecScript(QStringLiteral("distComp.clear()"));
        ExecScript(QStringLiteral("routeComp.init()"));
        PomiarOdleglosci = false;
    }
}

QString TNW_AnimacjaTrasyLogika::NapisPomiaru() const
{
    return PomiarOdleglosci ? QStringLiteral("Zakończ pomiar odległości")
                            : QStringLiteral("Pomiar odległości");
}

void TNW_AnimacjaTrasyLogika::MapCreateRectBarBtnClick()
{
    ExecScript(QStringLiteral("startAreaDraw(1)"));
}

void TNW_AnimacjaTrasyLogika::MapCreatePolyBarBtnClick()
{
    ExecScript(QStringLiteral("startAreaDraw(2)"));
}

void TNW_AnimacjaTrasyLogika::MapCreateCircleBarBtnClick()
{
    ExecScript(QStringLiteral("startAreaDraw(3)"));
}

void TNW_AnimacjaTrasyLogika::AreaSaveBarBtnClick()
{
    ExecScript(FormatujSkrypt(u"saveAreaDraw(%d)", {DaneMenuMapy}));
}

void TNW_AnimacjaTrasyLogika::AreaCancelBarBtnClick()
{
    ExecScript(QStringLiteral("cancelAreaDraw()"));
}

void TNW_AnimacjaTrasyLogika::StronaWspolrzedne(float lat, float lng)
{
    // the clipboard may be missing (a headless run): the point is kept as the last copied all
    // the same, and the user is told as after any copy
    if (oglowny)
        oglowny->KopiujWspolrzedne(double(lat), double(lng));
    if (m_uslugi.komunikat)
        m_uslugi.komunikat(QStringLiteral("Współrzędne skopiowane"), QStringLiteral("Wykonano"));
}

void TNW_AnimacjaTrasyLogika::odswiezObszary()
{
    // also after a cancelled dialog: the page drops its drawing and shows the set as it stands
    if (OEdycjaObszarow)
        OEdycjaObszarow->CzasZmianyObszarow = velmo::now() + 1.0 / 86400.0;
    velmo::mapy::obszaryZmienione();
    if (m_uslugi.obszaryZmienione)
        m_uslugi.obszaryZmienione();
    WyslijObszary();
}

void TNW_AnimacjaTrasyLogika::StronaObszarProstokat(int id, float szerGora, float dlLewa,
                                                    float szerDol, float dlPrawa)
{
    const auto szer = [](float v) {
        return std::isfinite(v) && std::abs(v) <= 90;
    };
    const auto dl = [](float v) {
        return std::isfinite(v) && std::abs(v) <= 180;
    };
    if (id == -1 && m_uslugi.nowyObszar) {
        // corners off the globe are a broken call: nothing is stored
        if (szer(szerGora) && szer(szerDol) && dl(dlLewa) && dl(dlPrawa))
            m_uslugi.nowyObszar(nullptr, double(szerGora), double(dlLewa), double(szerDol),
                                double(dlPrawa));
        else
            TraceBledow(QStringLiteral("animacja trasy: prostokąt strony odrzucony"));
    }
    odswiezObszary();
}

void TNW_AnimacjaTrasyLogika::StronaObszarWielokat(int id, const QByteArray &punkty)
{
    if (id == -1 && m_uslugi.nowyObszar) {
        const auto p = punktyStrony(punkty);
        // fewer than three vertices enclose nothing; a broken text stores nothing
        if (!p || p->size() < 3) {
            TraceBledow(QStringLiteral("animacja trasy: wielokąt strony odrzucony [%1]")
                                .arg(QString::fromLatin1(punkty.left(200))));
        } else {
            std::vector<velmo::MicroPoint> w;
            w.reserve(p->size());
            for (const auto &q : *p)
                w.push_back(Robocze::PunktNaMikrostopnie(geo(q)));
            m_uslugi.nowyObszar(&w, 0, 0, 0, 0);
        }
    }
    odswiezObszary();
}

void TNW_AnimacjaTrasyLogika::StronaObszarOkrag()
{
    // the area table has no circle: nothing is stored, the page only gets the set again
    odswiezObszary();
}

void TNW_AnimacjaTrasyLogika::StronaTrasa(const QByteArray &trasaTekst,
                                          const QByteArray &punktyTekst, int target,
                                          const QByteArray &tytulTekst)
{
    const QString tytul = velmo::fromCp1250(tytulTekst);
    if (target == 1) {
        std::vector<GeometriaTrasy::TPunktTrasy> trasa;
        if (!trasaTekst.trimmed().isEmpty()
            && !GeometriaTrasy::TekstNaPunktyZNumerem(QString::fromLatin1(trasaTekst), trasa)) {
            TraceBledow(QStringLiteral("animacja trasy: trasa strony odrzucona [%1]")
                                .arg(QString::fromLatin1(trasaTekst.left(200))));
            return;
        }
        if (punktyTekst.trimmed().isEmpty()) {
            if (m_uslugi.komunikat)
                m_uslugi.komunikat(QStringLiteral("Trasa nie ma punktów - korytarz nie został "
                                                  "zapisany."),
                                   kTytulKorytarza);
            return;
        }
        const auto znaczniki = punktyStrony(punktyTekst);
        if (!znaczniki) {
            TraceBledow(QStringLiteral("animacja trasy: punkty trasy strony odrzucone [%1]")
                                .arg(QString::fromLatin1(punktyTekst.left(200))));
            return;
        }
        if (!m_uslugi.funkcja(64)) {
            TraceOknaNW(QStringLiteral("GetRoute 1: funkcja 64 niedostępna"));
            return;
        }
        TNowyKorytarz k;
        k.Tytul = tytul;
        std::vector<GeometriaTrasy::TPunktXY> srodki;
        GeometriaTrasy::WyznaczPunktyMagnetyczne(trasa, srodki, k.PoczatkiOdcinkow);
        k.Trasa.reserve(srodki.size());
        for (const auto &p : srodki)
            k.Trasa.push_back(geo(p));
        k.Start = geo(znaczniki->front());
        k.Koniec = geo(znaczniki->back());
        for (std::size_t i = 1; i + 1 < znaczniki->size(); ++i)
            k.Posrednie.push_back(geo((*znaczniki)[i]));
        const velmo::mapy::ZapisKorytarzaNW &nw = velmo::mapy::zapisKorytarzaNW();
        if (m_uslugi.noweOkna() && nw.zapiszNowy)
            nw.zapiszNowy(k.Start, k.Koniec, k.Posrednie, k.Trasa, k.PoczatkiOdcinkow, k.Tytul);
        else if (m_uslugi.korytarzNowy)
            m_uslugi.korytarzNowy(k);
        else
            TraceBledow(QStringLiteral("animacja trasy: brak edytora korytarzy"));
        return;
    }
    if (target != 2)
        return;
    if (IdPojazdu == -1) {
        if (m_uslugi.komunikat)
            m_uslugi.komunikat(QStringLiteral("Nie wybrano pojazdu"), QStringLiteral("Informacja"));
        return;
    }
    if (!m_uslugi.funkcja(85))
        return;
    std::vector<GeometriaTrasy::TPunktXY> trasa, posrednie;
    if (!GeometriaTrasy::TekstNaPunkty(QString::fromLatin1(trasaTekst), trasa)
        || (!punktyTekst.trimmed().isEmpty()
            && !GeometriaTrasy::TekstNaPunkty(QString::fromLatin1(punktyTekst), posrednie))) {
        TraceBledow(QStringLiteral("animacja trasy: trasa dla terminala odrzucona [%1@%2]")
                            .arg(QString::fromLatin1(trasaTekst.left(200)),
                                 QString::fromLatin1(punktyTekst.left(200))));
        return;
    }
    const std::int32_t sn = m_uslugi.snPojazdu(IdPojazdu);
    if (sn <= 0)
        return;
    const TTrasaDoTerminala &wyslij
            = m_uslugi.trasaDoTerminala ? m_uslugi.trasaDoTerminala : TrasaDoTerminalaProgramu();
    if (!wyslij) {
        TraceOknaNW(
                QStringLiteral("GetRoute 2: brak panelu wiadomości terminala, trasa nie wysłana"));
        return;
    }
    wyslij(sn, trasa.front(), trasa.back(), trasa, posrednie, tytul);
}

TNW_AnimacjaTrasyLogika::TTrasaDoTerminala &TNW_AnimacjaTrasyLogika::TrasaDoTerminalaProgramu()
{
    static TTrasaDoTerminala hak;
    return hak;
}

void TNW_AnimacjaTrasyLogika::ZapiszTraseJakoKorytarz()
{
    if (!m_uslugi.zapytajTekst)
        return;
    const std::optional<QString> nazwa
            = m_uslugi.zapytajTekst(QStringLiteral("Podaj nazwę korytarza"));
    if (!nazwa)
        return;
    const int n = m_zrodlo.Liczba();
    std::vector<GeometriaTrasy::TPunktXY> punkty, kept;
    punkty.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const TRekZdarzenieStare &p = m_zrodlo.Pozycja(i);
        punkty.push_back({Robocze::DDMMNaStopnie(p.DlugoscDDMM(), p.DlugoscUlamek()),
                          Robocze::DDMMNaStopnie(p.SzerokoscDDMM(), p.SzerokoscUlamek())});
    }
    GeometriaTrasy::UproscTrase(punkty, kept);
    std::vector<velmo::MicroPoint> slad;
    slad.reserve(kept.size());
    for (const auto &p : kept)
        slad.push_back(Robocze::PunktNaMikrostopnie(geo(p)));
    // a corridor needs a start, an end and a route between them
    if (slad.size() <= 2) {
        if (m_uslugi.komunikat)
            m_uslugi.komunikat(QStringLiteral("Trasa ma zbyt mało punktów, by zapisać ją jako "
                                              "korytarz."),
                               kTytulKorytarza);
        return;
    }
    const velmo::mapy::ZapisKorytarzaNW &nw = velmo::mapy::zapisKorytarzaNW();
    if (m_uslugi.noweOkna() && nw.zapiszZTrasy)
        nw.zapiszZTrasy(slad, *nazwa);
    else if (m_uslugi.korytarzZTrasy)
        m_uslugi.korytarzZTrasy(slad, *nazwa);
    else
        TraceBledow(QStringLiteral("animacja trasy: brak edytora korytarzy"));
}

bool TNW_AnimacjaTrasyLogika::EksportujCSV(const QString &plik)
{
    QString blad;
    if (!m_zrodlo.EksportujCSV(plik, &blad)) {
        TraceBledow(QStringLiteral("eksport trasy do CSV: ") + plik + QStringLiteral(": ") + blad);
        if (m_uslugi.komunikat)
            m_uslugi.komunikat(QStringLiteral("Nie można zapisać pliku ") + plik, kTytulEksportu);
        return false;
    }
    if (m_uslugi.komunikat)
        m_uslugi.komunikat(QStringLiteral("Plik zapisany"), kTytulEksportu);
    return true;
}

bool TNW_AnimacjaTrasyLogika::ZapiszObrazek(const QString &plik, const QImage &obraz)
{
    QByteArray bajty;
    QBuffer b(&bajty);
    QString blad;
    if (obraz.isNull() || !b.open(QIODevice::WriteOnly) || !obraz.save(&b, "BMP"))
        blad = QStringLiteral("obraz mapy niedostępny");
    else if (!Robocze::ZapiszPlikCaly(plik, bajty, &blad))
        blad = blad.isEmpty() ? QStringLiteral("zapis nieudany") : blad;
    else
        return true;
    TraceBledow(QStringLiteral("obraz mapy: ") + plik + QStringLiteral(": ") + blad);
    if (m_uslugi.komunikat)
        m_uslugi.komunikat(QStringLiteral("Nie można zapisać pliku ") + plik, QString());
    return false;
}

void TNW_AnimacjaTrasyLogika::CopyDatePeriodMitClick()
{
    if (oglowny)
        oglowny->KopiujOkres({OkresOd, OkresDo, IdPojazdu, NazwaPojazdu});
}

void TNW_AnimacjaTrasyLogika::PasteDatePeriodBtnClick()
{
    if (!oglowny)
        return;
    Toglowny::TOkresSchowka o{OkresOd, OkresDo, IdPojazdu, NazwaPojazdu};
    const Toglowny::TWstawienie w = oglowny->WstawOkres(o);
    if (!w.okres)
        return;
    OkresOd = o.Od;
    OkresDo = o.Do;
    if (m_uslugi.okresZmieniony)
        m_uslugi.okresZmieniony(OkresOd, OkresDo);
    if (w.pojazd) {
        IdPojazdu = o.IdPojazdu;
        NazwaPojazdu = o.NazwaPojazdu;
        if (m_uslugi.pojazdZmieniony)
            m_uslugi.pojazdZmieniony(NazwaPojazdu);
    }
}

} // namespace velmo::animacja
