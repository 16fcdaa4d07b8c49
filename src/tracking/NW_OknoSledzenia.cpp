#include "tracking/NW_OknoSledzenia.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/PlikIni.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/TextLines.h"
#include "core/ZdarzenieStare.h"
#include "maps/NW_MapaGoogle.h"
#include "maps/ZasobyStron.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace velmo::sledzenie {

using velmo::web::ArgSkryptu;

// --- okno_sledzenia.ini ------------------------------------------------------------------------

namespace {
const QString kOgolne = QStringLiteral("OGOLNE"), kSlady = QStringLiteral("SLADY"),
              kPostoje = QStringLiteral("POSTOJE"), kTrasa = QStringLiteral("TRASA"),
              kObszary = QStringLiteral("OBSZARY");
} // namespace

QString TOptionsEx::SciezkaPliku()
{
    return programPath(QStringLiteral("okno_sledzenia.ini"));
}

void TOptionsEx::Czytaj()
{
    *this = TOptionsEx{};
    if (!QFile::exists(SciezkaPliku()))
        return;
    TPlikIni ini;
    if (!ini.Czytaj(SciezkaPliku())) {
        TraceBledySledzenia(QStringLiteral("a61: okno_sledzenia.ini nie do odczytu"));
        return;
    }
    FPanelWidth = ini.CzytajLiczbe(kOgolne, QStringLiteral("SzerokoscPanelu"), FPanelWidth);
    FMapSetting = ini.CzytajLiczbe(kOgolne, QStringLiteral("Mapa"), FMapSetting);
    FTrailMinutes = ini.CzytajLiczbe(kSlady, QStringLiteral("dlugosc"), FTrailMinutes);
    FSelColor = ini.CzytajTekst(kSlady, QStringLiteral("kolorWybr"), FSelColor);
    FOtherColor = ini.CzytajTekst(kSlady, QStringLiteral("kolorPoz"), FOtherColor);
    FTrailStops = ini.CzytajLiczbe(kSlady, QStringLiteral("postoje"), FTrailStops);
    FTrailWeight = ini.CzytajLiczbe(kSlady, QStringLiteral("grubosc"), FTrailWeight);
    FTrailArrows = ini.CzytajLiczbe(kSlady, QStringLiteral("pokazStrzalkiSladow"), FTrailArrows);
    FTrailTips = ini.CzytajLiczbe(kSlady, QStringLiteral("pokazDymkiSladow"), FTrailTips);
    for (int i = 0; i < 6; ++i)
        FStopColors[i] = ini.CzytajTekst(kPostoje, QStringLiteral("kolor%1").arg(i), FStopColors[i]);
    for (int i = 0; i < 3; ++i)
        FStopTimes[i] = ini.CzytajLiczbe(kPostoje, QStringLiteral("czas%1").arg(i + 1),
                                         FStopTimes[i]);
    FRouteCost = static_cast<float>(ini.CzytajFloat(kTrasa, QStringLiteral("Koszt"), FRouteCost));
    FRouteCurrency = ini.CzytajTekst(kTrasa, QStringLiteral("Waluta"), FRouteCurrency);
    FNavPTV = ini.CzytajLiczbe(kTrasa, QStringLiteral("NawigacjaPTV"), FNavPTV);
    FAreaNames = ini.CzytajLiczbe(kObszary, QStringLiteral("Nazwy"), FAreaNames);
}

bool TOptionsEx::Zapisz() const
{
    TPlikIni ini;
    ini.PiszLiczbe(kOgolne, QStringLiteral("SzerokoscPanelu"), FPanelWidth);
    ini.PiszLiczbe(kOgolne, QStringLiteral("Mapa"), FMapSetting);
    ini.PiszLiczbe(kSlady, QStringLiteral("dlugosc"), FTrailMinutes);
    ini.PiszTekst(kSlady, QStringLiteral("kolorWybr"), FSelColor);
    ini.PiszTekst(kSlady, QStringLiteral("kolorPoz"), FOtherColor);
    ini.PiszLiczbe(kSlady, QStringLiteral("postoje"), FTrailStops);
    ini.PiszLiczbe(kSlady, QStringLiteral("grubosc"), FTrailWeight);
    ini.PiszLiczbe(kSlady, QStringLiteral("pokazStrzalkiSladow"), FTrailArrows);
    ini.PiszLiczbe(kSlady, QStringLiteral("pokazDymkiSladow"), FTrailTips);
    for (int i = 0; i < 6; ++i)
        ini.PiszTekst(kPostoje, QStringLiteral("kolor%1").arg(i), FStopColors[i]);
    for (int i = 0; i < 3; ++i)
        ini.PiszLiczbe(kPostoje, QStringLiteral("czas%1").arg(i + 1), FStopTimes[i]);
    ini.PiszFloat(kTrasa, QStringLiteral("Koszt"), FRouteCost);
    ini.PiszTekst(kTrasa, QStringLiteral("Waluta"), FRouteCurrency);
    ini.PiszLiczbe(kTrasa, QStringLiteral("NawigacjaPTV"), FNavPTV);
    ini.PiszLiczbe(kObszary, QStringLiteral("Nazwy"), FAreaNames);
    if (ini.Zapisz(SciezkaPliku()))
        return true;
    TraceBledySledzenia(QStringLiteral("a62: okno_sledzenia.ini nie zapisany"));
    return false;
}

// --- texts ------------------------------------------------------------------------------------

namespace nw {

QString Fmt(QStringView format, std::initializer_list<ArgSkryptu> args)
{
    return velmo::web::FormatujSkrypt(format, args);
}

QString UseAutocomplete(bool wlaczone)
{
    return Fmt(u"useAutocomplete = %s;", {wlaczone ? "-1" : "0"});
}

QString GoogleDisplayLimit(std::int32_t limit, std::int32_t wykorzystane)
{
    return QStringLiteral("googleDisplayLimit(") + QString::number(std::max(0, limit - wykorzystane))
           + u')';
}

QString FullInitialize(double szer, double dl, std::int32_t zoom)
{
    return Fmt(u"fullInitialize(%.6f,%.6f,%d);", {szer, dl, zoom});
}

QString MapsWQSledzOption(const QString &klucz, std::int64_t wartosc)
{
    return Fmt(u"setmapsWQSledzOption(\"%s\",%d)", {klucz, static_cast<long long>(wartosc)});
}

QStringList DisplayOptions(const TOpcjeWyswietlaniaNW &o)
{
    const std::pair<bool, const char *> tabela[] = {
        {o.Mapa.Obszary, "areas-cbx"},          {o.Mapa.Korytarze, "corridors-cbx"},
        {o.Mapa.DrogiPlatne, "paid-roads-cbx"}, {o.Mapa.DaneTacho, "tacho-cbx"},
        {o.Mapa.DaneRQ, "rq-cbx"},              {o.Mapa.Notatki, "notes-cbx"},
        {o.Mapa.Rejestracja, "reg-no-cbx"},     {o.Ogony, "trail-cbx"},
        {o.Mapa.DanePojazdow, "vehicle-data-cbx"}, {o.WyrPost, "stops-cbx"},
        {o.CzasPoprPoz, "last-pos-time-cbx"},   {o.Ustawienia.LicznikKm, "lkm-cbx"},
    };
    QStringList r;
    for (const auto &[wl, nazwa] : tabela)
        if (wl)
            r << QStringLiteral("setDisplayOption(\"%1\")").arg(QLatin1String(nazwa));
    return r;
}

QStringList ToolbarOptions(const TOpcjeWyswietlaniaNW &o)
{
    const std::pair<int, const char *> tabela[] = {
        {11, "reg-no"}, {9, "trail"},      {10, "stops"},     {12, "tacho"}, {7, "rq"},
        {8, "notes"},   {5, "corridors"},  {4, "paid-roads"}, {0, "areas"},  {6, "vehicle-data"},
    };
    QStringList r;
    for (const auto &[i, nazwa] : tabela)
        if (o.Mapa.OpcjeWOknie[static_cast<std::size_t>(i)])
            r << QStringLiteral("setToolbarOption(\"%1\")").arg(QLatin1String(nazwa));
    r << QStringLiteral("setToolbarOption(\"last-pos-time\")")
      << QStringLiteral("setToolbarOption(\"lkm\")");
    return r;
}

QStringList OptionValues(const TOptionsEx &o)
{
    QStringList r;
    r << Fmt(u"setOptionValue(\"trailLength\", %d)", {o.FTrailMinutes})
      << Fmt(u"setOptionValue(\"trailWeight\", %d)", {o.FTrailWeight})
      << Fmt(u"setOptionValue(\"selColor\", \"%s\")", {o.FSelColor})
      << Fmt(u"setOptionValue(\"otherColor\", \"%s\")", {o.FOtherColor})
      << Fmt(u"setOptionValue(\"trailStops\", %d)", {o.FTrailStops})
      << Fmt(u"setOptionValue(\"pokazStrzalkiSladow\",%d)", {o.FTrailArrows})
      << Fmt(u"setOptionValue(\"pokazDymkiSladow\",%d)", {o.FTrailTips});
    for (int i = 0; i < 6; ++i)
        r << Fmt(u"setOptionValue(\"stop-color-%d\",\"%s\")", {i, o.FStopColors[i]});
    for (int i = 0; i < 3; ++i)
        r << Fmt(u"setOptionValue(\"stop-time-%d\",%d)", {i + 1, o.FStopTimes[i]});
    r << Fmt(u"setOptionValue(\"routeCurrency\",\"%s\")", {o.FRouteCurrency})
      << Fmt(u"setOptionValue(\"routeCost\",\"%.2f\")", {double(o.FRouteCost)})
      << Fmt(u"setOptionValue(\"areaNames\",\"%d\")", {o.FAreaNames})
      << Fmt(u"setOptionValue(\"navPTV\",\"%d\")", {o.FNavPTV});
    return r;
}

QString VehicleAdd(std::int32_t id, const QString &nazwa, double szer, double dl,
                   const QString &ikona, const QString &rejestracja, std::int32_t kodStanu,
                   bool wq)
{
    // the icon text stands in double quotes of its own: it goes in as string content too
    if (wq)
        return Fmt(u"vehicleComp.add(%d, \"%s\", %.6f, %.6f, \"%s\", \"%s\", %d, %d)",
                   {id, nazwa, szer, dl, ikona, rejestracja, 0, kodStanu});
    return Fmt(u"vehicleComp.add(%d, \"%s\", %.6f, %.6f, \"%s\", \"%s\", %d)",
               {id, nazwa, szer, dl, ikona, rejestracja, 0});
}

QString VehicleUpdate(std::int32_t id, const QString &popup, double szer, double dl,
                      const QString &rejestracja, std::int32_t minutyPostoju,
                      std::int32_t flagaWejscia, std::int32_t kodStanu, bool wq)
{
    if (wq)
        return Fmt(u"vehicleComp.update(%d, \"%s\", %.6f, %.6f, null, \"%s\", %d, %d, %d)",
                   {id, popup, szer, dl, rejestracja, minutyPostoju, flagaWejscia, kodStanu});
    return Fmt(u"vehicleComp.update(%d, \"%s\", %.6f, %.6f, null, \"%s\", %d, %d)",
               {id, popup, szer, dl, rejestracja, minutyPostoju, flagaWejscia});
}

namespace {
bool staryStan(TDateTime czasStanu, TDateTime teraz)
{
    return Robocze::RoznicaMinut(teraz - czasStanu) > 120;
}
} // namespace

std::int32_t KodStanu(std::uint8_t rodzaj, TDateTime czasStanu, TDateTime teraz)
{
    if (staryStan(czasStanu, teraz))
        return 3;
    if (rodzaj == 1)
        return 1;
    if (rodzaj == 3)
        return 3;
    return 2;
}

std::int32_t MinutyPostoju(bool postojeWlaczone, bool jestWpis, TDateTime czasStanu,
                           TDateTime teraz, std::int32_t minutyBiezacegoPostoju)
{
    if (!postojeWlaczone)
        return 0;
    if (!jestWpis || staryStan(czasStanu, teraz))
        return -1;
    return minutyBiezacegoPostoju;
}

std::int32_t FlagaWejscia(std::int32_t wejscia)
{
    return (wejscia & 1) ? 1 : -1;
}

QString BezpiecznyHtml(const QString &tekst)
{
    QString t = tekst;
    for (QChar &c : t)
        if (c.unicode() < 32)
            c = u' ';
    t.replace(u'&', QStringLiteral("&amp;"));
    t.replace(u'<', QStringLiteral("&lt;"));
    t.replace(u'>', QStringLiteral("&gt;"));
    t.replace(u'"', QStringLiteral("&quot;"));
    t.replace(u'\'', QStringLiteral("&apos;"));
    return t;
}

QString PopupHtml(const TDanePopupu &d)
{
    const auto h = BezpiecznyHtml;
    QString s = QStringLiteral("<div style='overflow:auto'>");
    s += QStringLiteral("<div class='vehicle-name'>") + h(d.Nazwa) + QStringLiteral("</div>");
    s += QStringLiteral("<div class='vehicle-speed'>") + h(d.Parametry) + QStringLiteral("</div>");
    s += QStringLiteral("<div class='vehicle-line-in'>");
    for (const auto &ik : d.Wejscia)
        s += QStringLiteral("<img src='") + h(ik.Zrodlo) + QStringLiteral("' title='") + h(ik.Opis)
             + QStringLiteral("'></img>");
    s += QStringLiteral("</div>");
    if (d.Tacho) {
        s += QStringLiteral("<div>");
        const QString klasa = d.Wejscie0 ? QStringLiteral("vehicle-tacho-info")
                                         : QStringLiteral("vehicle-tacho-info-2");
        const QString przyrostek = d.Wejscie0 ? QString() : QStringLiteral("_red");
        static const char *const obrazki[4] = {"/tachojazda16", "/tachopraca16",
                                               "/tachoodpoczynek16", "/tachodyspoz16"};
        for (const auto &k : d.Kierowcy) {
            s += QStringLiteral("<div class='") + klasa + QStringLiteral("'>");
            s += QStringLiteral("<div>") + h(k.Nazwa) + QStringLiteral("</div><div>");
            for (int i = 0; i < 4; ++i)
                s += QStringLiteral("<img src='") + h(d.SciezkaGfx + QLatin1String(obrazki[i])
                                                      + przyrostek + QStringLiteral(".png"))
                     + QStringLiteral("'></img><span style='position:relative;top:-4px;'>")
                     + h(k.Czasy[static_cast<std::size_t>(i)]) + QStringLiteral("</span>");
            s += QStringLiteral("</div><div>Start: ") + h(k.Start) + QStringLiteral("</div></div>");
        }
        s += QStringLiteral("</div>");
    }
    if (d.RQ)
        s += QStringLiteral("<div class='")
             + (d.Wejscie0 ? QStringLiteral("vehicle-rq-info") : QStringLiteral("vehicle-rq-info-2"))
             + QStringLiteral("'>") + h(d.OstatniKomunikat) + QStringLiteral("</div>");
    if (d.Notatki)
        s += QStringLiteral("<div class='vehicle-note'>") + h(d.Notatka) + QStringLiteral("</div>");
    s += QStringLiteral("</div>");
    return s;
}

QStringList TekstySladu(std::int32_t id, const std::vector<TRekZdarzenieLite> &ogon,
                        TStanSladu &stan, std::int32_t minuty, TDateTime teraz)
{
    QStringList r;
    r << Fmt(u"vehicleComp.setCurrent(%d)", {id});
    const TDateTime od = teraz - minuty / 1440.0;
    std::vector<const TRekZdarzenieLite *> punkty;
    for (const TRekZdarzenieLite &p : ogon)
        if (p.Czas() > stan.Ostatni && p.Czas() >= od)
            punkty.push_back(&p);
    std::stable_sort(punkty.begin(), punkty.end(),
                     [](const TRekZdarzenieLite *a, const TRekZdarzenieLite *b) {
                         return a->Czas() < b->Czas();
                     });
    struct Postoj
    {
        bool otwarty = false;
        double szer = 0, dl = 0;
        TDateTime od = 0, doCzasu = 0;
    } postoj;
    const auto tekstPostoju = [](double szer, double dl, const Postoj &p) {
        return Fmt(u"vehicleComp.addTrailStop(%.6f, %.6f, \"%s %s\")",
                   {szer, dl, fromCp1250(Robocze::DataCzasTekst(p.od)),
                    fromCp1250(Robocze::CzasTrwaniaTekst(p.doCzasu - p.od))});
    };
    double ostSzer = 0, ostDl = 0;
    TDateTime ostatni = stan.Ostatni;
    bool wzieto = false;
    for (const TRekZdarzenieLite *p : punkty) {
        const double szer = Robocze::DDMMNaStopnie(p->Pozycja(0), p->Pozycja(1));
        const double dl = Robocze::DDMMNaStopnie(p->Pozycja(2), p->Pozycja(3));
        if (std::fabs(szer) <= 0.0001 && std::fabs(dl) <= 0.0001)
            continue;
        wzieto = true;
        ostSzer = szer;
        ostDl = dl;
        ostatni = std::max(ostatni, p->Czas());
        if ((p->Flagi() & 1u) == 0) {
            if (!postoj.otwarty)
                postoj = Postoj{true, szer, dl, p->Czas(), p->Czas()};
            else
                postoj.doCzasu = p->Czas();
            continue;
        }
        if (postoj.otwarty) {
            r << tekstPostoju(postoj.szer, postoj.dl, postoj);
            postoj.otwarty = false;
        }
        r << Fmt(u"vehicleComp.addTrailPoint(%.6f,%.6f, \"%s\")",
                 {szer, dl, fromCp1250(Robocze::DataCzasTekst(p->Czas()))});
    }
    if (postoj.otwarty)
        r << tekstPostoju(ostSzer, ostDl, postoj);
    if (wzieto)
        stan.Ostatni = ostatni;
    return r;
}

} // namespace nw

// --- the window's logic ----------------------------------------------------------------------

TNW_OknoSledzeniaLogika::TNW_OknoSledzeniaLogika(TExternalContainer &kontener, TUslugi uslugi)
    : m_kontener(kontener)
    , m_uslugi(std::move(uslugi))
{
    if (!m_uslugi.teraz)
        m_uslugi.teraz = [] { return velmo::now(); };
    if (!m_uslugi.funkcja)
        m_uslugi.funkcja = [](int) { return false; };
    m_kontener.UstawPrzedrostekSladu(QStringLiteral("EXE->JS: ["));
}

void TNW_OknoSledzeniaLogika::blad(const QString &kod, const QString &tekst) const
{
    TraceBledySledzenia(kod + QStringLiteral(": ") + tekst);
}

void TNW_OknoSledzeniaLogika::ExecScript(const QString &tekst)
{
    m_kontener.WykonajSkrypt(tekst);
}

void TNW_OknoSledzeniaLogika::ExecScriptFmt(QStringView format,
                                           std::initializer_list<ArgSkryptu> args)
{
    m_kontener.WykonajSkrypt(nw::Fmt(format, args));
}

void TNW_OknoSledzeniaLogika::ExecScripts(const QStringList &teksty)
{
    m_kontener.WykonajSkrypty(teksty);
}

void TNW_OknoSledzeniaLogika::FormCreate(bool wq, bool funkcja90)
{
    WQ = wq;
    Funkcja90 = funkcja90;
    TONW_MapaGoogle &o = m_kontener.MapaGoogle();
    o.OnGetVehicleLocation = [this](int id, const QByteArray &a) { GetVehicleLocation(id, a); };
    o.OnShowPopupMenu = [this](int t, int x, int y, int d) { ShowPopupMenu(t, x, y, d); };
    o.OnShowTrail = [this](int s) { ShowTrail(s); };
    o.OnSelectVehicle = [this](int id) { SelectVehicle(id); };
    o.OnShowStops = [this](int s) { ShowStops(s); };
    o.OnShowRegNumbers = [this](int s) { ShowRegNumbers(s); };
    o.OnGetCoords = [this](float a, float b) { GetCoords(a, b); };
    o.OnGetMapSettings = [this](float a, float b, int z) { GetMapSettings(a, b, z); };
    o.OnSetOption = [this](int opt, bool st) { SetOption(opt, st); };
    o.OnSetIntValue = [this](const QByteArray &n, int v) { SetIntValue(n, v); };
    o.OnSetStringValue = [this](const QByteArray &n, const QByteArray &v) { SetStringValue(n, v); };
    o.OnShowNearestVehicles = [this](float a, float b) { ShowNearestVehicles(a, b); };
    o.OnShowAnimationRaport = [this](int id, int) { FMenuVehicle = id; };
    // the callbacks of the later commands (routes, areas, orders, notes, SMS) are hooked so that
    // the page's call lands here; their commands come with the window's command set
    o.OnGetRoute = [](const QByteArray &, const QByteArray &, int, const QByteArray &) {};
    o.OnAreaBounds = [](int, float, float, float, float) {};
    o.OnAreaPoly = [](int, const QByteArray &) {};
    o.OnAreaCircle = [](int, float, float, float) {};
    o.OnGetCoordsAndAddress = [](float, float, const QByteArray &) {};
    o.OnGetCommisionRoute = [](const QByteArray &, const QByteArray &, int, int, float, float) {};
    o.OnGetCommRoute = [](const QByteArray &, const QByteArray &, int, int) {};
    o.OnShowVehicleNote = [](int) {};
    o.OnSendSMSMessageToVehicle = [](int) {};

    FPageReady = false;
    if (WQ)
        FMapKind = 1;
    Opcje.Czytaj();
    if (WQ)
        Opcje.FMapSetting = 1;
    FMapKind = (!Funkcja90 || WQ) ? 1 : (Opcje.FMapSetting == 0 ? 0 : 1);
    Wyswietlanie.Mapa = TRekOpcjeMapySMW::Wczytaj();
    Wyswietlanie.Ustawienia = TRekSMW::Wczytaj();
}

QString TNW_OknoSledzeniaLogika::AdresStrony() const
{
    if (FMapKind == 0)
        return velmo::web::AdresStrony(QStringLiteral("/google/ptv_sledzenie_mod3.html")).toString();
    if (!glowny::AdresStronyNWOkno.isEmpty())
        return glowny::AdresStronyNWOkno;
    if (WQ)
        return velmo::web::AdresStrony(QStringLiteral("/stary_velmo_mapy/okno-sledzenia-bostravo.html"))
            .toString();
    return velmo::web::AdresStrony(QStringLiteral("/google/gm_sledzenie2_mod3.html")).toString();
}

void TNW_OknoSledzeniaLogika::OtworzStrone()
{
    const QString adres = AdresStrony();
    TraceOknaNW(QStringLiteral("URL [") + adres + u']');
    if (m_uslugi.otworzStrone)
        m_uslugi.otworzStrone(adres);
}

std::vector<std::pair<QString, QString>> TNW_OknoSledzeniaLogika::OpcjeStronyWQ()
{
    std::vector<std::pair<QString, QString>> r;
    QStringList linie;
    if (!czytajLinieCp1250(programPath(QStringLiteral("mapsWQSledzOption_.cfg")), linie))
        return r;
    for (const QString &l : linie) {
        const QStringList pola = l.split(u';');
        if (pola.size() < 2 || pola[0].isEmpty())
            continue;
        r.emplace_back(pola[0], pola[1]);
    }
    return r;
}

namespace {
bool kluczTypuMapy(const QString &k)
{
    return k == u"roadmap" || k == u"hybrid" || k == u"osm";
}

// The saved values are whole numbers (the page stores them through SetIntValue); a line that
// holds anything else is not sent, since the value stands bare in the script.
QStringList tekstyOpcjiWQ(bool typyMapy)
{
    QStringList r;
    for (const auto &[k, v] : TNW_OknoSledzeniaLogika::OpcjeStronyWQ()) {
        if (kluczTypuMapy(k) != typyMapy)
            continue;
        bool ok = false;
        const qlonglong n = v.trimmed().toLongLong(&ok);
        if (ok)
            r << nw::MapsWQSledzOption(k, n);
    }
    return r;
}
} // namespace

void TNW_OknoSledzeniaLogika::DocumentComplete()
{
    TraceOknaNW(QStringLiteral("Browser: onDocumentComplete"));
    if (FPageReady)
        return;
    m_kontener.PobierzOknoStrony();
    ExecScript(nw::UseAutocomplete(glowny::AutoUzupelnianie));
    if (WQ) {
        std::pair<std::int32_t, std::int32_t> limit{glowny::GGLimit, glowny::GGWyk};
        if (m_uslugi.limitStron)
            limit = m_uslugi.limitStron();
        ExecScript(nw::GoogleDisplayLimit(limit.first, limit.second));
        for (const QString &t : tekstyOpcjiWQ(true))
            ExecScript(t);
    }
    double szer = 52.244022, dl = 21.046768;
    std::int32_t zoom = -1;
    if (oglowny) {
        szer = oglowny->SrodekMapySzer;
        dl = oglowny->SrodekMapyDl;
        zoom = oglowny->SrodekMapyZoom;
    }
    ExecScript(nw::FullInitialize(szer, dl, zoom));
}

void TNW_OknoSledzeniaLogika::MapInitialized()
{
    FPageReady = true;
    for (const QString &t : nw::DisplayOptions(Wyswietlanie))
        ExecScript(t);
    if (WQ)
        for (const QString &t : tekstyOpcjiWQ(false))
            ExecScript(t);
    for (const QString &t : nw::ToolbarOptions(Wyswietlanie))
        ExecScript(t);
    if (FPendingAdd < 0) {
        if (m_uslugi.pierwszeWypelnienie)
            m_uslugi.pierwszeWypelnienie();
    } else {
        if (m_uslugi.dodajPojazd)
            m_uslugi.dodajPojazd(FPendingAdd);
        FPendingAdd = -1;
    }
    if (FViewRestore && m_uslugi.wyslijWszystkie)
        m_uslugi.wyslijWszystkie();
    // the areas, corridors, paid roads and PTV templates come with the window's commands
    for (const QString &t : nw::OptionValues(Opcje))
        ExecScript(t);
    FViewRestore = false;
}

void TNW_OknoSledzeniaLogika::PrzeladujStrone()
{
    FPageReady = false;
    FViewRestore = true;
    ExecScript(QStringLiteral("getMapSettings()"));
}

void TNW_OknoSledzeniaLogika::FormDestroy()
{
    Opcje.Zapisz();
}

void TNW_OknoSledzeniaLogika::zapiszOpcjeFormy()
{
    if (m_uslugi.zapiszOpcjeFormy)
        m_uslugi.zapiszOpcjeFormy();
}

void TNW_OknoSledzeniaLogika::wlaczOgonyGdyTrzeba()
{
    if ((Wyswietlanie.Ogony || Wyswietlanie.WyrPost || Wyswietlanie.CzasPoprPoz)
        && m_uslugi.wlaczOgony)
        m_uslugi.wlaczOgony();
}

void TNW_OknoSledzeniaLogika::GetVehicleLocation(std::int32_t id, const QByteArray &adres)
{
    if (m_uslugi.adresPojazdu)
        m_uslugi.adresPojazdu(id, fromCp1250(adres.left(100)));
}

void TNW_OknoSledzeniaLogika::ShowPopupMenu(int target, int x, int y, int data)
{
    FMenuVehicle = data;
    if (target >= 1 && target <= 4 && m_uslugi.otworzMenu)
        m_uslugi.otworzMenu(target, x, y);
}

void TNW_OknoSledzeniaLogika::ShowTrail(int show)
{
    Wyswietlanie.Ogony = show == 1;
    wlaczOgonyGdyTrzeba();
    zapiszOpcjeFormy();
}

void TNW_OknoSledzeniaLogika::SelectVehicle(std::int32_t id)
{
    FLastClickedVehicle = id;
}

void TNW_OknoSledzeniaLogika::ShowStops(int show)
{
    Wyswietlanie.WyrPost = show == 1;
    zapiszOpcjeFormy();
    wlaczOgonyGdyTrzeba();
    FDirty = true;
}

void TNW_OknoSledzeniaLogika::ShowRegNumbers(int show)
{
    Wyswietlanie.Mapa.Rejestracja = show == 1;
    zapiszOpcjeFormy();
}

void TNW_OknoSledzeniaLogika::GetCoords(float lat, float lng)
{
    if (FCoordRequest == 1 && m_uslugi.kopiujWspolrzedne)
        m_uslugi.kopiujWspolrzedne(lat, lng);
    else if (FCoordRequest == 2)
        ShowNearestVehicles(lat, lng);
}

void TNW_OknoSledzeniaLogika::ShowNearestVehicles(float lat, float lng)
{
    if (m_uslugi.najblizszePojazdy)
        m_uslugi.najblizszePojazdy(lat, lng);
}

void TNW_OknoSledzeniaLogika::GetMapSettings(float lat, float lng, int zoom)
{
    if (FViewRestore) {
        OtworzStrone();
        return;
    }
    if (!oglowny) {
        blad(QStringLiteral("a42"), QStringLiteral("brak stanu globalnego"));
        return;
    }
    oglowny->SrodekMapySzer = lat;
    oglowny->SrodekMapyDl = lng;
    oglowny->SrodekMapyZoom = zoom;
    if (!oglowny->ZapiszSrodekMapy()) {
        blad(QStringLiteral("a42"), QStringLiteral("CenterLocalization.cfg nie zapisany"));
        return;
    }
    if (m_uslugi.komunikat)
        m_uslugi.komunikat(QStringLiteral("Ustawiono nową pozycję mapy"), QStringLiteral("Wykonano"));
}

void TNW_OknoSledzeniaLogika::SetOption(int option, bool state)
{
    TRekOpcjeMapySMW &m = Wyswietlanie.Mapa;
    const auto lista = [&m, state](int i) { m.OpcjeWOknie[static_cast<std::size_t>(i)] = state; };
    switch (option) {
    case 1: m.DaneTacho = state; break;
    case 2: m.DaneRQ = state; break;
    case 3: m.Notatki = state; break;
    case 4: m.Korytarze = state; break; // the corridors themselves come with the commands
    case 5: m.DrogiPlatne = state; break;
    case 6: m.Obszary = state; break;
    case 7: lista(11); break;
    case 8: lista(9); break;
    case 9: lista(10); break;
    case 10: lista(12); break;
    case 11: lista(7); break;
    case 12: lista(8); break;
    case 13: lista(5); break;
    case 14: lista(4); break;
    case 15: lista(0); break;
    case 16: FTrailAll = state; break;
    case 17: m.Strefy = state; break;
    case 18: m.DanePojazdow = state; break;
    case 19: lista(6); break;
    case 20:
        Wyswietlanie.CzasPoprPoz = state;
        wlaczOgonyGdyTrzeba();
        break;
    case 22: m.Rejestracja = state; break;
    case 24: Wyswietlanie.Ustawienia.LicznikKm = state; break;
    default: break; // 0, 21, 23 and unknown numbers: only the saving below
    }
    zapiszOpcjeFormy();
    FDirty = true;
}

void TNW_OknoSledzeniaLogika::SetIntValue(const QByteArray &name, int value)
{
    if (name == "mapInitialized") {
        MapInitialized();
        return;
    }
    if (name == "trailLength") {
        Opcje.FTrailMinutes = value;
        if (m_uslugi.czyscSlady)
            m_uslugi.czyscSlady();
    } else if (name == "stop-time-1")
        Opcje.FStopTimes[0] = value;
    else if (name == "stop-time-2")
        Opcje.FStopTimes[1] = value;
    else if (name == "stop-time-3")
        Opcje.FStopTimes[2] = value;
    else if (name == "trailWeight")
        Opcje.FTrailWeight = value;
    else if (name == "trailStops")
        Opcje.FTrailStops = value;
    else if (name == "routeCost")
        Opcje.FRouteCost = static_cast<float>(value / 100.0);
    else if (name == "navPTV")
        Opcje.FNavPTV = value;
    else if (name == "areaNames")
        Opcje.FAreaNames = value;
    else if (name == "ptvOptimization")
        FPtvOptimization = value;
    else if (name == "pokazStrzalkiSladow")
        Opcje.FTrailArrows = value;
    else if (name == "pokazDymkiSladow")
        Opcje.FTrailTips = value;
    // "pobierzNotatkeObszaru" answers with the area's note: it comes with the area commands
}

void TNW_OknoSledzeniaLogika::SetStringValue(const QByteArray &name, const QByteArray &value)
{
    const QString v = fromCp1250(value);
    if (name.startsWith("stop-color-") && name.size() == 12) {
        const int i = name.at(11) - '0';
        if (i >= 0 && i <= 5)
            Opcje.FStopColors[static_cast<std::size_t>(i)] = v;
    } else if (name == "selColor")
        Opcje.FSelColor = v;
    else if (name == "otherColor")
        Opcje.FOtherColor = v;
    else if (name == "routeCurrency")
        Opcje.FRouteCurrency = v;
    else if (name == "ptvVehicleTemplate")
        FPtvTemplate = v;
    // the rest of the PTV template exchange comes with the template commands
}

} // namespace velmo::sledzenie
