/*
 * Keeps a set of tracked vehicles in step with a map page and stores the window's settings in an
 * ini file. Page events arrive through the callbacks bound in FormCreate, and answers go back as
 * script texts built by the functions in nw and run through the container. Start-up goes from
 * OtworzStrone through DocumentComplete to MapInitialized, which the page triggers with a named
 * value. New vehicle states are written into the records and set FDirty; the timer then sends the
 * update texts that differ from the last ones. TVehicleDataSource finds records by bisection, so
 * its callers sort after adding, restoring or hiding.
 */
#include "tracking/NW_OknoSledzenia.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/PlikIni.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/TextLines.h"
#include "core/ObslXML.h"
#include "core/PoleLE.h"
#include "core/ZdarzenieStare.h"
#include "events/PomoceEVDane.h"
#include "maps/NW_MapaGoogle.h"
#include "maps/ZasobyStron.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "server/NWPomocniczeSrv.h"
#include "server/TransmisjaDev.h"
#include "tracking/NW_SiatkaPojazdow.h"
#include "tracking/SledzenieMapaWew.h"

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

// Starts from the default values and passes each current value as the fallback of its own key, so
// a key absent from the file keeps its default. A missing file is a normal first start and is not
// logged; an unreadable one is.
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
    // The times are numbered from 1 in the file and the colours from 0, so "czas1" belongs to
    // FStopTimes[0] and "kolor0" to FStopColors[0]. The page uses the same numbering.
    for (int i = 0; i < 3; ++i)
        FStopTimes[i] = ini.CzytajLiczbe(kPostoje, QStringLiteral("czas%1").arg(i + 1),
                                         FStopTimes[i]);
    FRouteCost = static_cast<float>(ini.CzytajFloat(kTrasa, QStringLiteral("Koszt"), FRouteCost));
    FRouteCurrency = ini.CzytajTekst(kTrasa, QStringLiteral("Waluta"), FRouteCurrency);
    FNavPTV = ini.CzytajLiczbe(kTrasa, QStringLiteral("NawigacjaPTV"), FNavPTV);
    FAreaNames = ini.CzytajLiczbe(kObszary, QStringLiteral("Nazwy"), FAreaNames);
}

// Sections and keys must stay the same as in Czytaj; a key spelled differently here would silently
// come back as the default at the next start.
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
    // The page gets -1 for on, which JavaScript treats as true like any number other than zero.
    return Fmt(u"useAutocomplete = %s;", {wlaczone ? "-1" : "0"});
}

// Sends what is left of the limit, never less than zero: a limit of 1000 with 1200 used gives 0.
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

// Names just the options that are on. One that is off is left out, so these texts cannot switch
// anything off on a page where it is already on.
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

// The numbers are positions in OpcjeWOknie and must agree with SetOption: the page's option 7 is
// stored at position 11, and position 11 is sent here as "reg-no".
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
    // These two have no position in OpcjeWOknie and are sent every time.
    r << QStringLiteral("setToolbarOption(\"last-pos-time\")")
      << QStringLiteral("setToolbarOption(\"lkm\")");
    return r;
}

// The page reports changes under the same names to SetIntValue and SetStringValue, so a name has
// to be changed on both sides. The route cost differs in form: 1.25 goes out as the text "1.25"
// and comes back as the whole number 125.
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

// Builds the call that places a vehicle on the page. The state code is an extra last argument that
// only the page of the wq variant receives.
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

// The popup text takes the place of the name in VehicleAdd, and null stands where VehicleAdd
// passes the icon. The wq variant again gets the state code as one more argument at the end.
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
    // The limit itself still counts as fresh: 120 minutes is not old, 121 is.
    return Robocze::RoznicaMinut(teraz - czasStanu) > 120;
}
} // namespace

// Age outranks the kind of state. Kind 1 gives 1 while fresh, but 3 once the state is three hours
// old; a fresh kind that is neither 1 nor 3 gives 2.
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

// Three answers must stay distinct: 0 means that stops are not shown, -1 that there is no entry or
// only an old state, and otherwise the length of the current stop is passed on.
std::int32_t MinutyPostoju(bool postojeWlaczone, bool jestWpis, TDateTime czasStanu,
                           TDateTime teraz, std::int32_t minutyBiezacegoPostoju)
{
    if (!postojeWlaczone)
        return 0;
    if (!jestWpis || staryStan(czasStanu, teraz))
        return -1;
    return minutyBiezacegoPostoju;
}

// Looks at the lowest bit only: 5 gives 1, 4 gives -1.
std::int32_t FlagaWejscia(std::int32_t wejscia)
{
    return (wejscia & 1) ? 1 : -1;
}

QString BezpiecznyHtml(const QString &tekst)
{
    QString t = tekst;
    // Control characters, line breaks included, become spaces before the markup characters are
    // replaced.
    for (QChar &c : t)
        if (c.unicode() < 32)
            c = u' ';
    // The ampersand must be replaced first. Done later, it would also hit the entities just
    // written and turn "&lt;" into "&amp;lt;".
    t.replace(u'&', QStringLiteral("&amp;"));
    t.replace(u'<', QStringLiteral("&lt;"));
    t.replace(u'>', QStringLiteral("&gt;"));
    t.replace(u'"', QStringLiteral("&quot;"));
    t.replace(u'\'', QStringLiteral("&apos;"));
    return t;
}

// Assembles the popup from texts that each pass through BezpiecznyHtml. The attributes stand in
// single quotes, which is why that function has to replace apostrophes too. The finished markup is
// escaped once more, as a script string, in VehicleUpdate.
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
        // The lowest input bit picks the look of the driver block: when it is off, the second
        // style and the "_red" images are used.
        const QString klasa = d.Wejscie0 ? QStringLiteral("vehicle-tacho-info")
                                         : QStringLiteral("vehicle-tacho-info-2");
        const QString przyrostek = d.Wejscie0 ? QString() : QStringLiteral("_red");
        static const char *const obrazki[4] = {"/tachojazda16", "/tachopraca16",
                                               "/tachoodpoczynek16", "/tachodyspoz16"};
        for (const auto &k : d.Kierowcy) {
            s += QStringLiteral("<div class='") + klasa + QStringLiteral("'>");
            s += QStringLiteral("<div>") + h(k.Nazwa) + QStringLiteral("</div><div>");
            // The order of the image names is the order of the entries in Czasy, so both must
            // change together. With the input off the first image path ends in
            // "/tachojazda16_red.png".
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

// Returns the texts for the trail points that are newer than the ones already drawn and moves the
// mark in stan forward. The first text is the setCurrent call, since the point and stop calls
// carry no vehicle id; a list of one text therefore means that nothing new was found.
QStringList TekstySladu(std::int32_t id, const std::vector<TRekZdarzenieLite> &ogon,
                        TStanSladu &stan, std::int32_t minuty, TDateTime teraz)
{
    QStringList r;
    r << Fmt(u"vehicleComp.setCurrent(%d)", {id});
    // Times are in days, so minutes are divided by 1440: a trail of 90 minutes reaches back 0.0625
    // day.
    const TDateTime od = teraz - minuty / 1440.0;
    std::vector<const TRekZdarzenieLite *> punkty;
    // The comparison with the last drawn time is strict, so the point drawn last is not sent
    // again. The second condition keeps the trail within its set length.
    for (const TRekZdarzenieLite &p : ogon)
        if (p.Czas() > stan.Ostatni && p.Czas() >= od)
            punkty.push_back(&p);
    // Pointers are sorted, so the vehicle's own list keeps its order. The stable sort leaves
    // points of equal time in the order in which they were stored.
    std::stable_sort(punkty.begin(), punkty.end(),
                     [](const TRekZdarzenieLite *a, const TRekZdarzenieLite *b) {
                         return a->Czas() < b->Czas();
                     });
    // Gathers a run of consecutive standing points into one stop, with the place and time of its
    // first point and the time of its latest.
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
        // A point with both coordinates practically zero is taken as having no position. One
        // coordinate near zero is accepted, since such places exist on the equator and the prime
        // meridian.
        if (std::fabs(szer) <= 0.0001 && std::fabs(dl) <= 0.0001)
            continue;
        wzieto = true;
        ostSzer = szer;
        ostDl = dl;
        ostatni = std::max(ostatni, p->Czas());
        // A point with the lowest flag bit clear belongs to a stop: it opens one or prolongs the
        // open one, and gives no trail point of its own.
        if ((p->Flagi() & 1u) == 0) {
            if (!postoj.otwarty)
                postoj = Postoj{true, szer, dl, p->Czas(), p->Czas()};
            else
                postoj.doCzasu = p->Czas();
            continue;
        }
        if (postoj.otwarty) {
            // The finished stop is written before the moving point that ended it, so the page
            // receives the trail in time order.
            r << tekstPostoju(postoj.szer, postoj.dl, postoj);
            postoj.otwarty = false;
        }
        r << Fmt(u"vehicleComp.addTrailPoint(%.6f,%.6f, \"%s\")",
                 {szer, dl, fromCp1250(Robocze::DataCzasTekst(p->Czas()))});
    }
    // A stop still open at the end is sent with its length so far and the place of the last
    // accepted point. If it goes on, the later points form a separate stop in the next call,
    // because the mark has passed these.
    if (postoj.otwarty)
        r << tekstPostoju(ostSzer, ostDl, postoj);
    // The mark moves only if a usable point was found, so points without a position do not advance
    // it on their own.
    if (wzieto)
        stan.Ostatni = ostatni;
    return r;
}

// Returns three parts divided by line breaks: the chosen fields, the counter with the age of the
// last good position, and the address. Empty parts keep their place, so a caller can rely on the
// first part being the fields.
QString TekstParametrow(const TRekPodgladuPojazdu &p, bool licznik, const TCzasyParametrow &czasy)
{
    const auto hm = [](std::int64_t minuty) { return fromCp1250(Robocze::CzasNaTekstHM(minuty)); };
    QString pola;
    for (std::uint8_t rodzaj : p.PolaInfo) {
        // Zero marks an unused place in the list of fields.
        if (rodzaj == 0)
            continue;
        // Kinds 9 and 10 come from the movement times of the day and not from the state. If those
        // times were not supplied, the label is written with an empty value.
        if (rodzaj == 9) {
            pola += QStringLiteral("P:")
                    + (czasy.RuchDoby ? hm(czasy.RuchDoby->BiezacyPostoj) : QString()) + u' ';
            continue;
        }
        if (rodzaj == 10) {
            pola += QStringLiteral("J:")
                    + (czasy.RuchDoby ? hm(czasy.RuchDoby->SumaJazdy) : QString()) + u' ';
            continue;
        }
        QString opis, krotki, jednostka;
        int szer = 0;
        // Of the texts filled in here only the unit is used; the value itself comes from
        // WartoscZegara.
        glowny::OpisZegara(rodzaj, opis, krotki, jednostka, szer);
        const QString w = glowny::WartoscZegara(rodzaj, p.Stan, p.SN);
        pola += (rodzaj == 7 ? QStringLiteral("G:") : QString()) + w + jednostka + u' ';
    }
    QStringList drugaLinia;
    if (licznik)
        drugaLinia << QStringLiteral("%1km").arg(p.Stan.LL());
    if (czasy.PoprawnaPozycja) {
        TDateTime t = *czasy.PoprawnaPozycja;
        // a fix within three whole minutes of the state is the state's own time
        if (std::abs(Robocze::RoznicaMinut(t - p.CzasStanu)) <= 3)
            t = p.CzasStanu;
        // A time of zero stands for a position too old to be dated and shows as "[24h+]". With no
        // time supplied at all the brackets are left out altogether.
        drugaLinia << (t > 0 ? QStringLiteral("[")
                                   + fromCp1250(Robocze::CzasTrwaniaKrotki(czasy.Teraz - t))
                                   + QStringLiteral("]")
                             : QStringLiteral("[24h+]"));
    }
    QStringList linie{pola.trimmed()};
    linie << drugaLinia.join(u' ');
    linie << p.Adres;
    return linie.join(u'\n');
}

// Reads the sensor names of each vehicle from its <POJ> block and returns them by the vehicle's
// SN. If two blocks have the same SN, the later one replaces the earlier.
std::map<std::int32_t, std::array<QString, 6>> NazwyTermometrow(const QList<QByteArray> &linie)
{
    std::map<std::int32_t, std::array<QString, 6>> r;
    bool wBloku = false;
    std::int32_t sn = 0;
    std::array<QString, 6> nazwy;
    for (const QByteArray &l : linie) {
        const QByteArray t = l.trimmed();
        // An opening tag starts afresh even if the block before it was not closed, so names from
        // an unfinished block cannot slip into the next vehicle.
        if (t == "<POJ>") {
            wBloku = true;
            sn = 0;
            nazwy = {};
            continue;
        }
        if (t == "</POJ>") {
            // A block without an SN, or with one that does not read as a positive number, is
            // dropped; toInt gives 0 for unreadable text.
            if (wBloku && sn > 0)
                r[sn] = nazwy;
            wBloku = false;
            continue;
        }
        QByteArray tag, wartosc;
        if (!wBloku || !ObslXML::RozbierzLinie(t, tag, wartosc))
            continue;
        if (tag == "SN") {
            sn = wartosc.toInt();
        } else if (tag.size() == 2 && tag[0] == 'T' && tag[1] >= '1' && tag[1] <= '6') {
            // The name is the part before the first semicolon, and a value without one gives an
            // empty name. The tag test above limits the digit to 1 to 6, so "T3" fills index 2 and
            // the index stays in range.
            const qsizetype srednik = wartosc.indexOf(';');
            nazwy[std::size_t(tag[1] - '1')] = srednik < 0 ? QString()
                                                           : fromCp1250(wartosc.left(srednik));
        }
    }
    return r;
}

} // namespace nw

// --- the window's logic ----------------------------------------------------------------------

TNW_OknoSledzeniaLogika::TNW_OknoSledzeniaLogika(TExternalContainer &kontener, TUslugi uslugi)
    : m_kontener(kontener)
    , m_uslugi(std::move(uslugi))
{
    // Services that are called without a test later on, such as the clock, get a working default
    // here. Many of the others may stay empty and are tested where they are used.
    if (!m_uslugi.teraz)
        m_uslugi.teraz = [] { return velmo::now(); };
    if (!m_uslugi.funkcja)
        m_uslugi.funkcja = [](int) { return false; };
    if (!m_uslugi.komunikat)
        m_uslugi.komunikat = [](const QString &t, const QString &c) { velmo::ui().showMessage(t, c); };
    if (!m_uslugi.rodzajNawigacji)
        m_uslugi.rodzajNawigacji = [](std::int32_t id) { return NWPomocniczeSrv::RodzajNawigacji(id); };
    // the vehicle set's steps of the start-up are this object's own unless a window adds to them
    if (!m_uslugi.pierwszeWypelnienie)
        m_uslugi.pierwszeWypelnienie = [this] { PierwszeWypelnienie(); };
    // These defaults capture this object, so they hold only while it stays at the same address.
    if (!m_uslugi.dodajPojazd)
        m_uslugi.dodajPojazd = [this](std::int32_t id) { DodajPojazd(id); };
    if (!m_uslugi.wyslijWszystkie)
        m_uslugi.wyslijWszystkie = [this] { WyslijWszystkiePojazdy(); };
    if (!m_uslugi.czyscSlady)
        m_uslugi.czyscSlady = [this] { CzyscSlady(); };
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

// Binds the page's events and then settles the map kind and the options. It must run before
// OtworzStrone, because AdresStrony chooses the page by WQ and FMapKind. The handlers capture this
// object, so the container must not call them after it is gone.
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
    o.OnShowAnimationRaport = [this](int id, int typ) {
        // typ 1 today, 2 the last 24 hours, 3 the report window
        FMenuVehicle = id;
        if (typ >= 1 && typ <= 3)
            RaportPojazdu(id, typ == 1 ? kRaportDzis : typ == 2 ? kRaport24h : kRaport);
    };
    o.OnGetRoute = [this](const QByteArray &r, const QByteArray &p, int t, const QByteArray &tytul) {
        GetRoute(r, p, t, tytul);
    };
    o.OnAreaBounds = [this](int id, float a, float b, float c, float d) { AreaBounds(id, a, b, c, d); };
    o.OnAreaPoly = [this](int id, const QByteArray &p) { AreaPoly(id, p); };
    // The circle's own values are not used; the event just starts the rereading and resending of
    // the areas.
    o.OnAreaCircle = [this](int, float, float, float) { AreaCircle(); };
    o.OnGetCoordsAndAddress = [this](float a, float b, const QByteArray &adres) {
        WyslijPunkt(velmo::fromCp1250(adres), a, b);
    };
    o.OnGetCommisionRoute = [this](const QByteArray &r, const QByteArray &p, int dist, int czas,
                                   float a, float b) { NoweZlecenie(r, p, dist, czas, a, b); };
    o.OnGetCommRoute = [this](const QByteArray &w, const QByteArray &e, int czas, int dist) {
        TrasaZlecenia(w, e, czas, dist);
    };
    o.OnShowVehicleNote = [this](int id) { NotatkaPojazdu(id); };
    o.OnSendSMSMessageToVehicle = [this](int id) { SMSPojazdu(id); };

    FPageReady = false;
    if (WQ)
        FMapKind = 1;
    Opcje.Czytaj();
    // The stored setting is changed as well, so FormDestroy writes the forced kind to the file.
    if (WQ)
        Opcje.FMapSetting = 1;
    // Kind 0 needs all three conditions: feature 90 present, WQ off and a stored setting of 0. Any
    // other stored number, 5 for example, gives kind 1.
    FMapKind = (!Funkcja90 || WQ) ? 1 : (Opcje.FMapSetting == 0 ? 0 : 1);
    CzytajOpcje();
    Wyswietlanie.Ustawienia = TRekSMW::Wczytaj();
}

// The order of the tests is the precedence: kind 0 has its own page, then a configured address
// wins over both built-in web-map pages, and WQ chooses between those two.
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
    // every web-map page starts from the default vehicle template
    if (FMapKind == 1)
        DomyslnySzablonPTV();
    TraceOknaNW(QStringLiteral("URL [") + adres + u']');
    if (m_uslugi.otworzStrone)
        m_uslugi.otworzStrone(adres);
}

// Reads "key;value" lines and ignores further fields, so "roadmap;1;x" gives the pair "roadmap"
// and "1". A file that cannot be read gives an empty list, and lines without a key or a semicolon
// are skipped.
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
// These keys are sent before fullInitialize, the others after the map reports ready.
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
        // The argument selects one of the two groups. DocumentComplete sends the map types and
        // MapInitialized the rest, so between them every readable line goes out once.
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
    // A further completion signal from a page that is already running must not initialise the map
    // a second time.
    if (FPageReady)
        return;
    m_kontener.PobierzOknoStrony();
    // a new page holds none of the lines sent to the one before
    FCorridorsLoaded = FPaidRoadsLoaded = false;
    ExecScript(nw::UseAutocomplete(glowny::AutoUzupelnianie));
    if (WQ) {
        // The global pair serves as the limit unless a service supplies another one.
        std::pair<std::int32_t, std::int32_t> limit{glowny::GGLimit, glowny::GGWyk};
        if (m_uslugi.limitStron)
            limit = m_uslugi.limitStron();
        ExecScript(nw::GoogleDisplayLimit(limit.first, limit.second));
        for (const QString &t : tekstyOpcjiWQ(true))
            ExecScript(t);
    }
    // This view is used when there is no global state to take the stored centre and zoom from.
    double szer = 52.244022, dl = 21.046768;
    std::int32_t zoom = -1;
    if (oglowny) {
        szer = oglowny->SrodekMapySzer;
        dl = oglowny->SrodekMapyDl;
        zoom = oglowny->SrodekMapyZoom;
    }
    // Only the map is started here. Vehicles, areas and options wait until the page sends the
    // value "mapInitialized", which leads to MapInitialized.
    ExecScript(nw::FullInitialize(szer, dl, zoom));
}

void TNW_OknoSledzeniaLogika::MapInitialized()
{
    // Must be set before the vehicles are handled: DodajPojazd would otherwise merely store the id
    // as waiting again, and the reset below would then lose it.
    FPageReady = true;
    for (const QString &t : nw::DisplayOptions(Wyswietlanie))
        ExecScript(t);
    if (WQ)
        for (const QString &t : tekstyOpcjiWQ(false))
            ExecScript(t);
    for (const QString &t : nw::ToolbarOptions(Wyswietlanie))
        ExecScript(t);
    // A vehicle asked for before the page was ready takes the place of the first full selection,
    // so a window opened for one vehicle starts with that vehicle alone.
    if (FPendingAdd < 0) {
        if (m_uslugi.pierwszeWypelnienie)
            m_uslugi.pierwszeWypelnienie();
    } else {
        if (m_uslugi.dodajPojazd)
            m_uslugi.dodajPojazd(FPendingAdd);
        FPendingAdd = -1;
    }
    // After a reload the records are still in memory but the new page is empty, so all the
    // vehicles are sent again.
    if (FViewRestore && m_uslugi.wyslijWszystkie)
        m_uslugi.wyslijWszystkie();
    // the areas at every start-up; the corridors and paid roads on the web-map page when shown
    WyslijObszary();
    if (FMapKind == 1) {
        if (Wyswietlanie.Mapa.Korytarze)
            WyslijKorytarze();
        if (Wyswietlanie.Mapa.DrogiPlatne)
            WyslijDrogiPlatne();
    }
    for (const QString &t : nw::OptionValues(Opcje))
        ExecScript(t);
    WczytajSzablonyPTV();
    // Cleared at the end of the start-up; while it is set, an answer with the map settings opens
    // the page again and does not store the view.
    FViewRestore = false;
}

// Only begins the reload. The old page is asked for its view, and its answer reaches
// GetMapSettings, which sees FViewRestore and opens the new page. With FPageReady off the timer
// does nothing in the meantime.
void TNW_OknoSledzeniaLogika::PrzeladujStrone()
{
    FPageReady = false;
    FViewRestore = true;
    ExecScript(QStringLiteral("getMapSettings()"));
}

// The values reported through SetIntValue and SetStringValue change memory only; this is where
// they are written to the file.
void TNW_OknoSledzeniaLogika::FormDestroy()
{
    Opcje.Zapisz();
}

void TNW_OknoSledzeniaLogika::zapiszOpcjeFormy()
{
    if (m_uslugi.zapiszOpcjeFormy)
        m_uslugi.zapiszOpcjeFormy();
}

// Trails, stops and the time of the last good position all need the vehicles' tail data, so any
// one of them switches it on. Nothing is switched off here when the last of them is turned off.
void TNW_OknoSledzeniaLogika::wlaczOgonyGdyTrzeba()
{
    if ((Wyswietlanie.Ogony || Wyswietlanie.WyrPost || Wyswietlanie.CzasPoprPoz)
        && m_uslugi.wlaczOgony)
        m_uslugi.wlaczOgony();
}

void TNW_OknoSledzeniaLogika::GetVehicleLocation(std::int32_t id, const QByteArray &adres)
{
    // The cut to 100 counts bytes and comes before decoding. In this code page a character is one
    // byte, so none can be split.
    if (m_uslugi.adresPojazdu)
        m_uslugi.adresPojazdu(id, fromCp1250(adres.left(100)));
}

void TNW_OknoSledzeniaLogika::ShowPopupMenu(int target, int x, int y, int data)
{
    // Stored before the menu opens, because the menu's commands read it. It is kept even for a
    // target outside 1 to 4, for which no menu is shown.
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

// The page answers all coordinate requests the same way, so the meaning comes from FCoordRequest,
// set when the script was sent: 1 copies, 2 looks for the nearest vehicles, and other values are
// ignored.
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

// Answers two different requests. During a reload it means that the old page has replied and the
// new one may be opened; otherwise the view becomes the stored default, and success is reported
// only after the file was written.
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
    // Toolbar options are kept by position in OpcjeWOknie. These positions are not the page's
    // option numbers, so the cases below translate them, for example 8 to position 9.
    const auto lista = [&m, state](int i) { m.OpcjeWOknie[static_cast<std::size_t>(i)] = state; };
    switch (option) {
    case 1: m.DaneTacho = state; break;
    case 2: m.DaneRQ = state; break;
    case 3: m.Notatki = state; break;
    // switched on, the page gets the lines (again: an entry sent again replaces its own)
    case 4:
        m.Korytarze = state;
        if (state)
            WyslijKorytarze();
        break;
    case 5:
        m.DrogiPlatne = state;
        if (state)
            WyslijDrogiPlatne();
        break;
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
    // Decides whether PrzebiegAktualizacji draws trails for all vehicles or just for the selected
    // one.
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

// Two of the names are not settings but requests, for an area's note and for the end of the map's
// start-up; they are handled first and return. The rest change options in memory, and an unknown
// name is ignored.
void TNW_OknoSledzeniaLogika::SetIntValue(const QByteArray &name, int value)
{
    if (name == "pobierzNotatkeObszaru") {
        NotatkaObszaru(value);
        return;
    }
    if (name == "mapInitialized") {
        MapInitialized();
        return;
    }
    if (name == "trailLength") {
        // Trails already on the page were drawn with the old length, so they are cleared and built
        // again by a later timer pass.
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
        // The prefix has 11 characters, so the digit stands at index 11: "stop-color-3" sets
        // colour 3. A last character outside 0 to 5 is ignored.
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
    else if (name == "ptvVehicleTemplateContent")
        UstawSzablonPTV(v);
    else if (name == "ptvVTsave")
        ZapiszSzablonPTV(v);
    else if (name == "ptvVTrefresh")
        WczytajSzablonyPTV();
    else if (name == "ptvGetRates")
        KursyWalutPTV(v);
}

// --- the tracked vehicles --------------------------------------------------------------------

namespace {
template<class V>
int szukaj(const V &lista, std::int32_t id)
{
    // Bisection by id, valid only on a sorted list. After an addition without a sort it can miss a
    // record that is there; a missing id gives -1.
    const auto it = std::lower_bound(lista.begin(), lista.end(), id,
                                     [](const auto &r, std::int32_t v) { return r->Id < v; });
    return it != lista.end() && (*it)->Id == id ? static_cast<int>(it - lista.begin()) : -1;
}
} // namespace

// Takes ownership of the record, and a duplicate id is refused and its record destroyed on return,
// so a pointer kept by the caller is then invalid. The search is linear on purpose: several
// records may be added before the list is sorted again.
bool TVehicleDataSource::Dodaj(std::unique_ptr<TRekPodgladuPojazdu> rekord)
{
    for (const auto &r : m_aktywne)
        if (r->Id == rekord->Id)
            return false;
    // Each record has a row state at the same index of the second list; both must be added, moved
    // and erased together.
    auto stan = std::make_unique<TStanWiersza>();
    stan->Id = rekord->Id;
    m_aktywne.push_back(std::move(rekord));
    m_stany.push_back(std::move(stan));
    return true;
}

// All four lists are ordered by the same key, which keeps each record level with its row state.
// Indexes taken earlier are invalid afterwards, while pointers to records stay good because only
// the owning pointers are moved.
void TVehicleDataSource::Sortuj()
{
    const auto po = [](const auto &a, const auto &b) { return a->Id < b->Id; };
    std::sort(m_aktywne.begin(), m_aktywne.end(), po);
    std::sort(m_stany.begin(), m_stany.end(), po);
    std::sort(m_ukryte.begin(), m_ukryte.end(), po);
    std::sort(m_stanyUkryte.begin(), m_stanyUkryte.end(), po);
}

void TVehicleDataSource::Wyczysc()
{
    m_aktywne.clear();
    m_ukryte.clear();
    m_stany.clear();
    m_stanyUkryte.clear();
}

int TVehicleDataSource::IndeksAktywnego(std::int32_t id) const
{
    return szukaj(m_aktywne, id);
}

int TVehicleDataSource::IndeksUkrytego(std::int32_t id) const
{
    return szukaj(m_ukryte, id);
}

// Moves a hidden record and its row state to the end of the active lists and returns the record,
// or null if the id is not hidden. The active lists are unsorted afterwards, so the caller must
// sort before the next lookup by id.
TRekPodgladuPojazdu *TVehicleDataSource::Przywroc(std::int32_t id)
{
    const int i = IndeksUkrytego(id);
    if (i < 0)
        return nullptr;
    auto r = std::move(m_ukryte[std::size_t(i)]);
    auto st = std::move(m_stanyUkryte[std::size_t(i)]);
    m_ukryte.erase(m_ukryte.begin() + i);
    m_stanyUkryte.erase(m_stanyUkryte.begin() + i);
    st->Widoczny = true;
    st->Znacznik = true;
    st->OstatniUpdate.clear(); // the page forgot the vehicle when it left the set
    r->KomunikatyZmienione = true;
    TRekPodgladuPojazdu *w = r.get();
    m_aktywne.push_back(std::move(r));
    m_stany.push_back(std::move(st));
    return w;
}

// Needs a valid active index. Later rows move up by one and the hidden lists lose their order, so
// a loop that hides rows runs backwards and a sort has to follow.
void TVehicleDataSource::Ukryj(int indeks)
{
    m_ukryte.push_back(std::move(m_aktywne[std::size_t(indeks)]));
    m_stanyUkryte.push_back(std::move(m_stany[std::size_t(indeks)]));
    m_aktywne.erase(m_aktywne.begin() + indeks);
    m_stany.erase(m_stany.begin() + indeks);
}

TRekPodgladuPojazdu *TVehicleDataSource::Pojazd(std::int32_t id) const
{
    const int i = IndeksAktywnego(id);
    return i < 0 ? nullptr : m_aktywne[std::size_t(i)].get();
}

// --- the tracked vehicles on the window's logic ------------------------------------------------

void TNW_OknoSledzeniaLogika::zapiszStan(TRekPodgladuPojazdu &p, const TStanPojazdu &wpis)
{
    const TRekZdarzenieStare &s = wpis.Stan;
    if (TSledzenieMapaWewLogika::MaPozycje(s)) {
        // Makes room for the newest state at index 0 and drops the oldest. The ranges overlap and
        // move towards the end, so they must be copied from the back.
        std::move_backward(p.Historia.begin(), p.Historia.end() - 1, p.Historia.end());
        p.Historia[0] = s;
        // The longitude pair comes first and the latitude pair second; pozycja depends on this
        // order.
        p.PozycjaSurowa = {s.DlugoscDDMM(), s.DlugoscUlamek(), s.SzerokoscDDMM(), s.SzerokoscUlamek()};
    }
    const bool pozycja = TSledzenieMapaWewLogika::MaPozycje(s);
    // Position and inputs are saved before the record is filled from the entry. The position is
    // put back afterwards, so a state without one leaves the vehicle at its last known place, with
    // BezPozycji set.
    const std::array<std::int32_t, 4> surowa = p.PozycjaSurowa;
    const TBlokStanow wejscia = p.Wejscia;
    TSledzenieMapaWewLogika::WypelnijZWpisu(p, wpis);
    p.BezPozycji = !pozycja;
    p.PozycjaSurowa = surowa;
    // A state without its block of inputs does not wipe the inputs already known.
    if (!s.BlokStanow)
        p.Wejscia = wejscia;
    const auto alarm = [](const std::vector<TRekKomunikatDoWyswietlenia> &l) {
        return std::any_of(l.begin(), l.end(), [](const auto &k) { return (k.AB & 8) != 0; });
    };
    // Taken before the messages are replaced, so that the sound marks the change from no alarm to
    // some alarm. A further alarm arriving while one is still listed stays silent.
    const bool byl = alarm(p.Komunikaty);
    TransmisjaDev::KopiujPozycjeStanu(wpis.Komunikaty, p.Komunikaty, nullptr);
    p.KomunikatyZmienione = true;
    if (!byl && alarm(p.Komunikaty) && m_uslugi.dzwiek)
        for (int i = 0; i < 3; ++i)
            m_uslugi.dzwiek(QStringLiteral("alarm.wav"));
}

// FSelecting keeps the timer and incoming states away while the choice is open. No value from the
// service means that the choice was cancelled and the set stays as it is, whereas an empty list is
// a valid choice that hides every vehicle.
bool TNW_OknoSledzeniaLogika::WybierzPojazdy()
{
    FSelecting = true;
    std::optional<std::vector<std::int32_t>> ids;
    if (m_uslugi.wybierz)
        ids = m_uslugi.wybierz(FSelectAllSilently);
    if (!ids) {
        FSelecting = false;
        return false;
    }
    return UstawPojazdy(*ids);
}

// Makes the active set equal to the given ids: missing vehicles are restored or created, the
// others hidden, and the page told of both in one run. Duplicate ids are dropped by the set.
bool TNW_OknoSledzeniaLogika::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    FSelecting = true;
    // The lock is only tried, never waited for. If it is taken, the set stays unchanged and the
    // caller gets false.
    if (!m_blokada.tryTake()) {
        FSelecting = false;
        velmo::ui().showMessage(QString(), QStringLiteral("Warning"));
        return false;
    }
    // the ids not active yet are looked up before any is appended (the binary search needs the
    // sorted list), appended, and the lists sorted once
    const std::set<std::int32_t> wybrane(ids.begin(), ids.end());
    std::vector<std::int32_t> brakujace;
    for (std::int32_t id : wybrane)
        if (FVehicles.IndeksAktywnego(id) < 0)
            brakujace.push_back(id);
    for (std::int32_t id : brakujace) {
        TRekPodgladuPojazdu *p = FVehicles.Przywroc(id);
        if (!p) {
            std::unique_ptr<TRekPodgladuPojazdu> r;
            if (m_uslugi.nowyRekord)
                r = m_uslugi.nowyRekord(id);
            // An id for which no record was supplied still gets one, with a substitute name, so
            // the vehicle can be tracked.
            if (!r) {
                r = std::make_unique<TRekPodgladuPojazdu>();
                r->Id = id;
                r->Nazwa = TSledzenieMapaWewLogika::NazwaSpozaBazy(id);
            }
            // The pointer stays valid after the move because only ownership passes on, and Dodaj
            // does not refuse the record: its id was found not to be active.
            p = r.get();
            FVehicles.Dodaj(std::move(r));
        }
        // The flag travels with the record through the sorting and hiding below, where an index
        // would not, and finds the newcomers afterwards.
        p->Nowy = true;
    }
    FVehicles.Sortuj();
    for (int i = 0; i < FVehicles.Liczba(); ++i)
        FVehicles.StanWiersza(i).Znacznik = wybrane.count(FVehicles.Rekord(i).Id) > 0;
    QStringList teksty;
    // Runs from the end because hiding a row shifts the ones after it. Prepending keeps the texts
    // in ascending order: with rows 1 and 3 to go, 3 is handled first and the page still gets 1
    // before 3.
    for (int i = FVehicles.Liczba() - 1; i >= 0; --i)
        if (!FVehicles.StanWiersza(i).Znacznik) {
            teksty.prepend(nw::Fmt(u"vehicleComp.remove(%d)", {FVehicles.Rekord(i).Id}));
            FVehicles.Ukryj(i);
        }
    for (int i = 0; i < FVehicles.Liczba(); ++i)
        FVehicles.StanWiersza(i).Znacznik = false;
    // The hidden lists were appended to, so they are sorted again before the next lookup in them.
    FVehicles.Sortuj();
    for (int i = 0; i < FVehicles.Liczba(); ++i) {
        TRekPodgladuPojazdu &p = FVehicles.Rekord(i);
        if (!p.Nowy)
            continue;
        p.Nowy = false;
        if (m_uslugi.stanPojazdu)
            if (const TStanPojazdu *w = m_uslugi.stanPojazdu(p.Id))
                TSledzenieMapaWewLogika::WypelnijZWpisu(p, *w);
        if (m_uslugi.wlaczOdpytywanie)
            m_uslugi.wlaczOdpytywanie(p.Id);
        // TekstDodania takes the place from PozycjaSurowa and not from the state, so it must be
        // filled first.
        p.PozycjaSurowa = {p.Stan.DlugoscDDMM(), p.Stan.DlugoscUlamek(), p.Stan.SzerokoscDDMM(),
                           p.Stan.SzerokoscUlamek()};
        teksty << TekstDodania(p);
    }
    ExecScripts(teksty);
    FSelectedVehicle = -1;
    // Releases the lock. Any way out added between tryTake and this line has to release it too, or
    // later states would only be put aside.
    m_blokada.set();
    FSelecting = false;
    if (m_uslugi.pobierzTermometry)
        m_uslugi.pobierzTermometry();
    if (m_uslugi.siatkaZmieniona)
        m_uslugi.siatkaZmieniona();
    FDirty = true;
    return true;
}

void TNW_OknoSledzeniaLogika::PierwszeWypelnienie()
{
    if (NieWybierajWszystkich)
        return;
    // The flag is handed to the selection service and is raised for this one call alone.
    FSelectAllSilently = true;
    WybierzPojazdy();
    FSelectAllSilently = false;
}

// Looks among the hidden records first, then the active ones, and creates a record only if neither
// list has the id. Each change of the lists is followed by a sort, so the set can be searched
// again on return.
TRekPodgladuPojazdu *TNW_OknoSledzeniaLogika::DodajRekordPojazdu(std::int32_t id)
{
    if (TRekPodgladuPojazdu *p = FVehicles.Przywroc(id)) {
        FVehicles.Sortuj();
        return p;
    }
    if (TRekPodgladuPojazdu *p = FVehicles.Pojazd(id))
        return p;
    std::unique_ptr<TRekPodgladuPojazdu> r;
    if (m_uslugi.nowyRekord)
        r = m_uslugi.nowyRekord(id);
    if (!r) {
        r = std::make_unique<TRekPodgladuPojazdu>();
        r->Id = id;
        r->Nazwa = TSledzenieMapaWewLogika::NazwaSpozaBazy(id);
    }
    r->Nowy = true;
    TRekPodgladuPojazdu *w = r.get();
    FVehicles.Dodaj(std::move(r));
    FVehicles.Sortuj();
    return w;
}

void TNW_OknoSledzeniaLogika::DodajPojazd(std::int32_t id)
{
    // Before the page is ready only one id is remembered, so a later request replaces an earlier
    // one. MapInitialized takes it up.
    if (!FPageReady) {
        FPendingAdd = id;
        return;
    }
    TRekPodgladuPojazdu *p = DodajRekordPojazdu(id);
    if (m_uslugi.siatkaZmieniona)
        m_uslugi.siatkaZmieniona();
    if (!p || !p->Nowy)
        return;
    p->Nowy = false;
    if (m_uslugi.stanPojazdu)
        if (const TStanPojazdu *w = m_uslugi.stanPojazdu(id))
            TSledzenieMapaWewLogika::WypelnijZWpisu(*p, *w);
    if (m_uslugi.wlaczOdpytywanie)
        m_uslugi.wlaczOdpytywanie(id);
    p->PozycjaSurowa = {p->Stan.DlugoscDDMM(), p->Stan.DlugoscUlamek(), p->Stan.SzerokoscDDMM(),
                        p->Stan.SzerokoscUlamek()};
    ExecScript(TekstDodania(*p));
}

// Before the page is ready the id is only remembered; the timer makes the selection after its
// first update pass.
void TNW_OknoSledzeniaLogika::ZaznaczPojazd(std::int32_t id)
{
    if (!FPageReady) {
        FPendingSelect = id;
        return;
    }
    FSelectedVehicle = id;
    ExecScriptFmt(u"vehicleComp.onSelect(%d)", {id});
}

void TNW_OknoSledzeniaLogika::WyslijWszystkiePojazdy()
{
    QStringList t;
    for (int i = 0; i < FVehicles.Liczba(); ++i) {
        t << TekstDodania(FVehicles.Rekord(i));
        // The stored text is cleared because the page now holds a freshly added vehicle. Otherwise
        // an unchanged update would be skipped and the popup never filled.
        FVehicles.StanWiersza(i).OstatniUpdate.clear();
    }
    ExecScripts(t);
}

// When a selection is running or the lock is taken, only the id is noted and not the state.
// ponowPominiete later fetches the then current state, so several missed states of one vehicle end
// in one update. States of vehicles that are not active are ignored.
void TNW_OknoSledzeniaLogika::NowyStanPojazdu(std::int32_t id, const TStanPojazdu &wpis)
{
    if (FSelecting || !m_blokada.tryTake()) {
        m_pominiete.insert(id);
        return;
    }
    if (TRekPodgladuPojazdu *p = FVehicles.Pojazd(id)) {
        zapiszStan(*p, wpis);
        FDirty = true;
    }
    m_blokada.set();
}

void TNW_OknoSledzeniaLogika::ponowPominiete()
{
    if (m_pominiete.empty() || !m_uslugi.stanPojazdu)
        return;
    // The set is emptied before the loop, because NowyStanPojazdu may put an id back into it while
    // the loop runs.
    const std::set<std::int32_t> ids = std::move(m_pominiete);
    m_pominiete.clear();
    for (std::int32_t id : ids) {
        const TRekPodgladuPojazdu *p = FVehicles.Pojazd(id);
        const TStanPojazdu *w = m_uslugi.stanPojazdu(id);
        // An entry whose time equals the record's is already there and is not applied again, which
        // would add it to the history twice.
        if (p && w && w->Stan.CzasOdbioru() != p->CzasStanu)
            NowyStanPojazdu(id, *w);
    }
}

// Returns latitude before longitude, although the raw values are stored the other way round:
// indexes 2 and 3 first, then 0 and 1.
std::pair<double, double> TNW_OknoSledzeniaLogika::pozycja(const TRekPodgladuPojazdu &p) const
{
    return {Robocze::DDMMNaStopnie(p.PozycjaSurowa[2], p.PozycjaSurowa[3]),
            Robocze::DDMMNaStopnie(p.PozycjaSurowa[0], p.PozycjaSurowa[1])};
}

QString TNW_OknoSledzeniaLogika::TekstDodania(const TRekPodgladuPojazdu &p) const
{
    const auto [szer, dl] = pozycja(p);
    const QString ikona = m_uslugi.ikona ? m_uslugi.ikona(p) : QString();
    return nw::VehicleAdd(p.Id, fromCp1250(p.Nazwa), szer, dl, ikona, fromCp1250(p.Rejestracja),
                          nw::KodStanu(p.Stan.Stan2(), p.Stan.Czas(), m_uslugi.teraz()), WQ);
}

// Builds the complete update call, popup included. PrzebiegAktualizacji compares this text with
// the last one sent, so whatever is added here also decides how often a vehicle is sent.
QString TNW_OknoSledzeniaLogika::TekstAktualizacji(const TRekPodgladuPojazdu &p) const
{
    const auto [szer, dl] = pozycja(p);
    nw::TDanePopupu d;
    d.Nazwa = fromCp1250(p.Nazwa);
    nw::TCzasyParametrow czasy;
    // The movement times are fetched only if one of the two fields that show them, 9 or 10, is
    // chosen.
    if (m_uslugi.czasyRuchu && std::ranges::any_of(p.PolaInfo, [](std::uint8_t k) {
            return k == 9 || k == 10;
        }))
        czasy.RuchDoby = m_uslugi.czasyRuchu(p.Id, false);
    // Only the fields are wanted in the popup, so the second line and the address are cut off at
    // the first line break.
    d.Parametry = nw::TekstParametrow(p, Wyswietlanie.Ustawienia.LicznikKm, czasy).section(u'\n', 0, 0);
    d.Tacho = Wyswietlanie.Mapa.DaneTacho;
    d.RQ = Wyswietlanie.Mapa.DaneRQ;
    d.Notatki = Wyswietlanie.Mapa.Notatki;
    d.Notatka = p.Notatka;
    d.Wejscie0 = (p.Stan.Wejscia() & 1) != 0;
    d.SciezkaGfx = QStringLiteral("%1://gfx").arg(QLatin1String(velmo::web::kSchemat));
    if (!p.Komunikaty.empty()) {
        const TRekKomunikatTerminala &k = p.Komunikaty.back().Komunikat;
        d.OstatniKomunikat = fromCp1250(Robocze::DataCzasTekst(k.CZ)) + QStringLiteral(": ")
                             + fromCp1250(k.TR);
    }
    // the drivers of the state's driver channel and the second driver, each only while the server
    // has a working-time state for him
    if (d.Tacho && m_uslugi.kierowca) {
        for (const std::int32_t k :
             {std::int32_t(PomoceEV::WartoscKanalu(p.Stan, 1)), p.Kierowca2}) {
            if (k <= 0)
                continue;
            if (auto linie = m_uslugi.kierowca(p.Id, k))
                d.Kierowcy.push_back(std::move(*linie));
        }
    }
    // Runs after the fields above are filled, so the service meets the popup data in its finished
    // state.
    if (m_uslugi.popup)
        m_uslugi.popup(p, d);
    const TDateTime teraz = m_uslugi.teraz();
    const bool jestWpis = m_uslugi.stanPojazdu && m_uslugi.stanPojazdu(p.Id);
    const std::int32_t postoj = m_uslugi.minutyPostoju ? m_uslugi.minutyPostoju(p.Id) : 0;
    return nw::VehicleUpdate(p.Id, nw::PopupHtml(d), szer, dl, fromCp1250(p.Rejestracja),
                             nw::MinutyPostoju(Wyswietlanie.WyrPost, jestWpis, p.Stan.Czas(), teraz,
                                               postoj),
                             nw::FlagaWejscia(p.Stan.Wejscia()),
                             nw::KodStanu(p.Stan.Stan2(), p.Stan.Czas(), teraz), WQ);
}

// Sends one run of the page with the changed vehicles first, then any new trail parts and the
// refresh. Vehicles whose text equals the last one sent are left out.
void TNW_OknoSledzeniaLogika::PrzebiegAktualizacji()
{
    QStringList teksty;
    // The grid is told of a single range from the first to the last changed row. With changes in
    // rows 2 and 7 it gets 2 to 7, including the unchanged rows between them.
    int pierwszy = -1, ostatni = -1;
    for (int i = 0; i < FVehicles.Liczba(); ++i) {
        TStanWiersza &st = FVehicles.StanWiersza(i);
        QString t = TekstAktualizacji(FVehicles.Rekord(i));
        if (t == st.OstatniUpdate)
            continue; // the page holds this state already
        st.OstatniUpdate = t;
        teksty << std::move(t);
        if (pierwszy < 0)
            pierwszy = i;
        ostatni = i;
    }
    if (Wyswietlanie.Ogony && (!m_uslugi.ogonyOdpytywane || m_uslugi.ogonyOdpytywane()))
        for (int i = 0; i < FVehicles.Liczba(); ++i) {
            const std::int32_t id = FVehicles.Rekord(i).Id;
            // Without the option for all trails only the selected vehicle gets one.
            if (!FTrailAll && id != FSelectedVehicle)
                continue;
            const TStanPojazdu *w = m_uslugi.stanPojazdu ? m_uslugi.stanPojazdu(id) : nullptr;
            if (!w)
                continue;
            nw::TStanSladu slad{FVehicles.StanWiersza(i).OstatniSlad};
            const QStringList s = nw::TekstySladu(id, w->OgonPozycji, slad, Opcje.FTrailMinutes,
                                                  m_uslugi.teraz());
            FVehicles.StanWiersza(i).OstatniSlad = slad.Ostatni;
            // A single text is just the setCurrent call and is not worth sending.
            if (s.size() > 1)
                teksty << s;
        }
    // Placed last so that the page refreshes after all the changes of this run; it is sent even if
    // no vehicle changed.
    teksty << QStringLiteral("vehicleComp.refresh()");
    ExecScripts(teksty);
    if (pierwszy >= 0 && m_uslugi.wierszeZmienione)
        m_uslugi.wierszeZmienione(pierwszy, ostatni);
}

// Draws the new trail part of one vehicle at once, outside the timer pass. It uses and moves the
// same mark as the timer, so the next pass does not send these points again.
void TNW_OknoSledzeniaLogika::RysujSlad(std::int32_t id)
{
    const int i = FVehicles.IndeksAktywnego(id);
    const TStanPojazdu *w = m_uslugi.stanPojazdu ? m_uslugi.stanPojazdu(id) : nullptr;
    if (i < 0 || !w)
        return;
    nw::TStanSladu st{FVehicles.StanWiersza(i).OstatniSlad};
    ExecScripts(nw::TekstySladu(id, w->OgonPozycji, st, Opcje.FTrailMinutes, m_uslugi.teraz()));
    FVehicles.StanWiersza(i).OstatniSlad = st.Ostatni;
}

// With the marks at zero, TekstySladu takes the whole set length again at the next pass, and
// FDirty makes sure that this pass happens. m_trwaReset keeps a second call out while one is
// running.
void TNW_OknoSledzeniaLogika::CzyscSlady()
{
    if (!Wyswietlanie.Ogony || m_trwaReset)
        return;
    m_trwaReset = true;
    ExecScript(QStringLiteral("vehicleComp.clearTrails()"));
    for (int i = 0; i < FVehicles.Liczba(); ++i)
        FVehicles.StanWiersza(i).OstatniSlad = 0;
    FDirty = true;
    m_trwaReset = false;
}

// The periodic pass. It does nothing during a selection or without a ready page; otherwise it
// catches up on missed states, refreshes the row data and then sends the changes, and it does the
// last two only if something is marked dirty.
void TNW_OknoSledzeniaLogika::RefreshTimerTimer()
{
    if (FSelecting || !FPageReady)
        return;
    // Must come before the test of FDirty, because a state applied here sets that flag.
    ponowPominiete();
    if (m_uslugi.dopasujKolumne)
        m_uslugi.dopasujKolumne(TNWModelPojazdow::KOL_DANE);
    ++FTickCount;
    if (m_uslugi.stempelKierowcow) {
        // The drivers are paired again only when the stamp differs from the one seen last.
        const std::uint32_t stempel = m_uslugi.stempelKierowcow();
        if (stempel != FLastServerStamp) {
            FLastServerStamp = stempel;
            ParujKierowcow();
        }
    }
    // Trail texts only add points, so those that have grown older than the set length leave the
    // page when everything is cleared and redrawn, once in 60 ticks.
    if (FTickCount >= 60) {
        CzyscSlady();
        FTickCount = 0;
    }
    if (!FDirty)
        return;
    for (int i = 0; i < FVehicles.Liczba(); ++i) {
        TRekPodgladuPojazdu &p = FVehicles.Rekord(i);
        TStanWiersza &st = FVehicles.StanWiersza(i);
        // areas and corridors only where the position moved since they were found
        if (m_uslugi.obszary && (!st.ObszaryPoliczone || st.PozycjaObszarow != p.PozycjaSurowa)) {
            const auto [obszary, korytarz] = m_uslugi.obszary(p);
            p.Obszary = obszary.left(200);
            p.Korytarze = korytarz.left(100);
            st.PozycjaObszarow = p.PozycjaSurowa;
            // A separate flag is needed because the row's initial position could happen to equal
            // the vehicle's, and its areas would then never be looked up.
            st.ObszaryPoliczone = true;
        }
        // Addresses are looked up only for the rows in view, or for all rows if the window cannot
        // tell which those are.
        if (m_uslugi.adres && (!m_uslugi.wierszWidoczny || m_uslugi.wierszWidoczny(i)))
            p.Adres = m_uslugi.adres(p).left(100);
    }
    PrzebiegAktualizacji();
    if (m_uslugi.dopasujKolumne)
        m_uslugi.dopasujKolumne(TNWModelPojazdow::KOL_DUSTANSE_MIESIECZNE);
    // Comes after the update run, so the page has the vehicles' latest state before one is
    // selected.
    if (FPendingSelect >= 0) {
        ZaznaczPojazd(FPendingSelect);
        FPendingSelect = -1;
    }
    if (FPendingAdd >= 0) {
        DodajRekordPojazdu(FPendingAdd);
        FPendingAdd = -1;
    }
    FDirty = false;
}

void TNW_OknoSledzeniaLogika::ParujKierowcow()
{
    for (int i = 0; i < FVehicles.Liczba(); ++i) {
        TRekPodgladuPojazdu &p = FVehicles.Rekord(i);
        // a state with its own data-item block names its drivers itself
        if (velmo::le::czytaj<std::int32_t>(p.Blok204.data()) == 7)
            continue;
        SparujKierowcow(p, m_uslugi.kierowcyWPojezdzie ? m_uslugi.kierowcyWPojezdzie(p.SN)
                                                       : std::vector<std::int32_t>(),
                        std::int32_t(PomoceEV::WartoscKanalu(p.Stan, 1)));
    }
}

// Matches by SN, the key used by NazwyTermometrow, and not by the vehicle's id. A vehicle missing
// from the map loses its former names.
void TNW_OknoSledzeniaLogika::UstawTermometry(
    const std::map<std::int32_t, std::array<QString, 6>> &nazwy)
{
    for (int i = 0; i < FVehicles.Liczba(); ++i) {
        const auto it = nazwy.find(FVehicles.Rekord(i).SN);
        FVehicles.StanWiersza(i).Termometry = it == nazwy.end() ? std::array<QString, 6>{}
                                                                : it->second;
    }
}

// Selects the vehicle on the page and asks for its address, which comes back through
// GetVehicleLocation. With trails on, the trail is drawn right away, without waiting for the next
// timer pass.
void TNW_OknoSledzeniaLogika::SiatkaDblClick(int wiersz)
{
    if (wiersz < 0 || wiersz >= FVehicles.Liczba())
        return;
    const std::int32_t id = FVehicles.Rekord(wiersz).Id;
    FSelectedVehicle = FLastClickedVehicle = id;
    ExecScriptFmt(u"vehicleComp.onSelect(%d)", {id});
    ExecScriptFmt(u"vehicleComp.getVehicleLocation(%d)", {id});
    if (Wyswietlanie.Ogony && (!m_uslugi.ogonyOdpytywane || m_uslugi.ogonyOdpytywane()))
        RysujSlad(id);
}

} // namespace velmo::sledzenie
