/*
 * Carries calls between a web map page and the program's windows in both directions. A call from
 * the page enters a slot of TONW_MapaGoogle and, Debug apart, raises an event through zdarzenie,
 * which turns a failing handler into a log entry and a false result. The other way,
 * TExternalContainer traces a script and hands it to its subclass, but only between
 * PobierzOknoStrony and the next OknoUtracone. PolaczoneSkrypty turns a list of scripts into one
 * text that carries on with the next script after an error in one.
 */
#include "maps/NW_MapaGoogle.h"

#include "core/Cp1250.h"
#include "core/Konfiguracja.h"
#include "core/Logi.h"
#include "core/Oglowny.h"
#include "maps/KontraktStron.h"
#include "platform/Exceptions.h"
#include "server/GlobalStateRequests.h"

#include <algorithm>
#include <charconv>
#include <exception>

namespace {

using velmo::web::LiczbaOgolna;

// One switch for both directions: either global flag turns on the callback lines and the script
// lines alike.
bool sledzenieWlaczone()
{
    return glowny::TraceNWOkno || glowny::TraceNWAnimacja;
}

// The slots convert inside the event step, so a conversion that throws is caught by zdarzenie too;
// the trace lines keep the page's Unicode text.
QByteArray cp(const QString &s)
{
    return velmo::toCp1250(s);
}

QString n(int v)
{
    return QString::number(v);
}

// Widening to double adds no error. The float itself is already coarse: near 21 degrees
// neighbouring values lie about 0.000002 apart.
QString f(float v)
{
    return LiczbaOgolna(double(v));
}

// The trace line of a callback: "JS->EXE_MG: " and the pieces, written only while a window
// trace is on (the pieces are not even joined otherwise).
template<class... P>
void sledz(const P &...pieces)
{
    if (!sledzenieWlaczone())
        return;
    QString line = QStringLiteral("JS->EXE_MG: ");
    ((line += pieces), ...);
    TraceOknaNW(line);
}

// The three map-feature names whose use the server counts.
bool nazwaFunkcjiMapy(const QString &name)
{
    // Whole names are compared, case included, whereas SetIntValue looks for its two option
    // prefixes anywhere in the name.
    return name == QLatin1String("googleSwitchToGG") || name == QLatin1String("googleSwitchToSV")
           || name == QLatin1String("googleTurnOnTrafficLayer");
}

} // namespace

TONW_MapaGoogle::TONW_MapaGoogle(QObject *parent)
    : QObject(parent)
{
    setObjectName(QString::fromLatin1(velmo::web::kNazwaObiektuKanalu));
}

// Further "@" signs stay in the second part: "a@b@c" gives "a" and "b@c". Since "@x" and "x" both
// give an empty first part and "x", a handler cannot tell from the pair whether the page sent an
// "@".
std::pair<QByteArray, QByteArray> TONW_MapaGoogle::PodzielDane(const QByteArray &data)
{
    const qsizetype at = data.indexOf('@');
    if (at < 0)
        return {QByteArray(), data};
    return {data.left(at), data.mid(at + 1)};
}

// Runs krok once, before returning, so the lambdas may capture the slot's arguments by reference.
// Everything thrown has to stop here, because Qt does not support exceptions that leave a slot for
// its event dispatch. The name passed in metoda is what identifies the call in the error line.
template<class F>
bool TONW_MapaGoogle::zdarzenie(const char *metoda, F &&krok)
{
    try {
        krok();
        return true;
    } catch (...) {
        TraceBledow(QStringLiteral("JS->EXE_MG: %1: %2")
                            .arg(QLatin1String(metoda), velmo::describeException(std::current_exception())));
        return false;
    }
}

// The pattern of the event slots: trace first, so that the call is on record even when the handler
// fails, then raise the event. An unassigned event is skipped and counts as success; calling an
// empty std::function would throw and be logged as an error.
bool TONW_MapaGoogle::GetVehicleLocation(int id, const QString &address)
{
    sledz(QStringLiteral("GetVehicleLocation id:"), n(id), QStringLiteral(" address:"), address);
    return zdarzenie("GetVehicleLocation", [&] {
        if (OnGetVehicleLocation)
            OnGetVehicleLocation(id, cp(address));
    });
}

bool TONW_MapaGoogle::ShowPopupMenu(int target, int x, int y, int data)
{
    sledz(QStringLiteral("ShowPopupMenu target:"), n(target), QStringLiteral(" x:"), n(x),
          QStringLiteral(" y:"), n(y), QStringLiteral(" data:"), n(data));
    return zdarzenie("ShowPopupMenu", [&] {
        if (OnShowPopupMenu)
            OnShowPopupMenu(target, x, y, data);
    });
}

// Has no event and does not pass through zdarzenie, so the result is true whatever the text; the
// window trace flags are not asked here either.
bool TONW_MapaGoogle::Debug(const QString &text)
{
    TraceDebug(text);
    return true;
}

bool TONW_MapaGoogle::ShowTrail(int show)
{
    sledz(QStringLiteral("ShowTrail show:"), n(show));
    return zdarzenie("ShowTrail", [&] {
        if (OnShowTrail)
            OnShowTrail(show);
    });
}

bool TONW_MapaGoogle::SelectVehicle(int id)
{
    sledz(QStringLiteral("SelectVehicle id:"), n(id));
    return zdarzenie("SelectVehicle", [&] {
        if (OnSelectVehicle)
            OnSelectVehicle(id);
    });
}

bool TONW_MapaGoogle::ShowStops(int show)
{
    sledz(QStringLiteral("ShowStops show:"), n(show));
    return zdarzenie("ShowStops", [&] {
        if (OnShowStops)
            OnShowStops(show);
    });
}

bool TONW_MapaGoogle::ShowRegNumbers(int show)
{
    sledz(QStringLiteral("ShowRegNumbers show:"), n(show));
    return zdarzenie("ShowRegNumbers", [&] {
        if (OnShowRegNumbers)
            OnShowRegNumbers(show);
    });
}

bool TONW_MapaGoogle::GetCoords(float lat, float lng)
{
    sledz(QStringLiteral("GetCoords lat:"), f(lat), QStringLiteral(" lng:"), f(lng));
    return zdarzenie("GetCoords", [&] {
        if (OnGetCoords)
            OnGetCoords(lat, lng);
    });
}

bool TONW_MapaGoogle::GetMapSettings(float lat, float lng, int zoom)
{
    sledz(QStringLiteral("GetMapSettings lat:"), f(lat), QStringLiteral(" lng:"), f(lng),
          QStringLiteral(" zoom:"), n(zoom));
    return zdarzenie("GetMapSettings", [&] {
        if (OnGetMapSettings)
            OnGetMapSettings(lat, lng, zoom);
    });
}

bool TONW_MapaGoogle::SetOption(int option, int state)
{
    sledz(QStringLiteral("SetOption Option:"), n(option), QStringLiteral(" state:"), n(state));
    return zdarzenie("SetOption", [&] {
        // Any state other than zero counts as on, so 1, 2 and -1 all reach the handler as true.
        if (OnSetOption)
            OnSetOption(option, state != 0);
    });
}

bool TONW_MapaGoogle::GetRoute(const QString &data, int target, const QString &title)
{
    sledz(QStringLiteral("GetRoute data:"), data, QStringLiteral(" target:"), n(target),
          QStringLiteral(" title:"), title);
    return zdarzenie("GetRoute", [&] {
        // The split works on the converted bytes, so both parts reach the handler in code page
        // 1250 like the title.
        const auto [route, points] = PodzielDane(cp(data));
        if (OnGetRoute)
            OnGetRoute(route, points, target, cp(title));
    });
}

// The corners travel as latitude before longitude, first corner "tl", then "br". The four are
// plain floats in a row, so a swapped pair would still compile.
bool TONW_MapaGoogle::AreaBounds(int areaId, float lat_tl, float lng_tl, float lat_br, float lng_br)
{
    const QString c = QStringLiteral(",");
    sledz(QStringLiteral("AreaBounds("), n(areaId), c, f(lat_tl), c, f(lng_tl), c, f(lat_br), c,
          f(lng_br), QStringLiteral(")"));
    return zdarzenie("AreaBounds", [&] {
        if (OnAreaBounds)
            OnAreaBounds(areaId, lat_tl, lng_tl, lat_br, lng_br);
    });
}

bool TONW_MapaGoogle::AreaPoly(int areaId, const QString &points)
{
    sledz(QStringLiteral("AreaPoly("), n(areaId), QStringLiteral(","), points, QStringLiteral(")"));
    return zdarzenie("AreaPoly", [&] {
        if (OnAreaPoly)
            OnAreaPoly(areaId, cp(points));
    });
}

bool TONW_MapaGoogle::AreaCircle(int areaId, int radius, float lat, float lng)
{
    const QString c = QStringLiteral(", ");
    sledz(QStringLiteral("AreaCircle("), n(areaId), c, n(radius), c, f(lat), c, f(lng),
          QStringLiteral(")"));
    return zdarzenie("AreaCircle", [&] {
        // The page sends a whole number, but the event takes a float, so 500 arrives as 500.0.
        if (OnAreaCircle)
            OnAreaCircle(areaId, float(radius), lat, lng);
    });
}

bool TONW_MapaGoogle::SetIntValue(const QString &name, int value)
{
    // the stored options and the counted map features come before the trace
    const bool ok = zdarzenie("SetIntValue", [&] {
        // The full name is handed over together with the prefix found in it. The first match wins,
        // so a name is either stored under one prefix or counted as a map feature, never both;
        // other names pass on to the event alone.
        static const QString kAnim = QStringLiteral("mapsWQAnimOption_");
        static const QString kSledz = QStringLiteral("mapsWQSledzOption_");
        if (name.contains(kAnim))
            glowny::ZapiszOpcjeCfg(kAnim, name, QString::number(value));
        else if (name.contains(kSledz))
            glowny::ZapiszOpcjeCfg(kSledz, name, QString::number(value));
        else if (nazwaFunkcjiMapy(name))
            glowny::WyslijGGNoweOdpalenie(value);
    });
    sledz(QStringLiteral("SetIntValue name:"), name, QStringLiteral(" values:"), n(value));
    // The event step stands before "&& ok" on purpose: with the operands swapped, a failure while
    // storing the option would keep the window from hearing of the value. The result is true only
    // when both steps succeeded.
    return zdarzenie("SetIntValue", [&] {
               if (OnSetIntValue)
                   OnSetIntValue(cp(name), value);
           })
           && ok;
}

bool TONW_MapaGoogle::SetStringValue(const QString &name, const QString &value)
{
    sledz(QStringLiteral("SetStringValue name:"), name, QStringLiteral(" value:"), value);
    return zdarzenie("SetStringValue", [&] {
        if (OnSetStringValue)
            OnSetStringValue(cp(name), cp(value));
    });
}

bool TONW_MapaGoogle::GetCoordsAndAddress(float lat, float lng, const QString &address)
{
    sledz(QStringLiteral("GetCoordsAndAddress lat:"), f(lat), QStringLiteral(" lng:"), f(lng),
          QStringLiteral(" address:"), address);
    return zdarzenie("GetCoordsAndAddress", [&] {
        if (OnGetCoordsAndAddress)
            OnGetCoordsAndAddress(lat, lng, cp(address));
    });
}

bool TONW_MapaGoogle::SetPredictions(const QString &addresses, const QString &ids)
{
    sledz(QStringLiteral("SetPredictions addresses:"), addresses, QStringLiteral(" ids:"), ids);
    return zdarzenie("SetPredictions", [&] {
        if (OnSetPredictions)
            OnSetPredictions(cp(addresses), cp(ids));
    });
}

bool TONW_MapaGoogle::SetMarkerData(int id, float lat, float lng, const QString &address)
{
    sledz(QStringLiteral("SetMarkerData id:"), n(id), QStringLiteral(" lat:"), f(lat),
          QStringLiteral(" lng:"), f(lng), QStringLiteral(" address:"), address);
    return zdarzenie("SetMarkerData", [&] {
        if (OnSetMarkerData)
            OnSetMarkerData(id, lat, lng, cp(address));
    });
}

// Distance comes before time here and in GetCommisionRoute, but GetCommRoute has time first. Both
// are ints, so a mix-up between the handlers compiles without a word.
bool TONW_MapaGoogle::GetRouteEx(const QString &data, const QString &title, int dist, int time,
                                 int target)
{
    sledz(QStringLiteral("GetRouteEx data:"), data, QStringLiteral(" title:"), title,
          QStringLiteral(" dist:"), n(dist), QStringLiteral(" time:"), n(time),
          QStringLiteral(" target:"), n(target));
    return zdarzenie("GetRouteEx", [&] {
        const auto [route, points] = PodzielDane(cp(data));
        if (OnGetRouteEx)
            OnGetRouteEx(route, points, cp(title), dist, time, target);
    });
}

bool TONW_MapaGoogle::GetCommisionRoute(const QString &data, int dist, int time, float lat,
                                        float lng)
{
    sledz(QStringLiteral("GetCommisionRoute data:"), data, QStringLiteral(" dist:"), n(dist),
          QStringLiteral(" time:"), n(time), QStringLiteral(" lat:"), f(lat),
          QStringLiteral(" lng:"), f(lng));
    return zdarzenie("GetCommisionRoute", [&] {
        const auto [route, points] = PodzielDane(cp(data));
        if (OnGetCommisionRoute)
            OnGetCommisionRoute(route, points, dist, time, lat, lng);
    });
}

// Takes waypoints and stages as two separate texts, so nothing is split at "@". The trace line
// leaves out time and dist, though the handler receives them.
bool TONW_MapaGoogle::GetCommRoute(const QString &wpts, const QString &stages, int time, int dist)
{
    sledz(QStringLiteral("GetCommRoute wpts:"), wpts, QStringLiteral(" stages:"), stages);
    TraceDebug("GetCommRoute");
    return zdarzenie("GetCommRoute", [&] {
        if (OnGetCommRoute)
            OnGetCommRoute(cp(wpts), cp(stages), time, dist);
    });
}

bool TONW_MapaGoogle::showVehicleNote(int id)
{
    // The trace spells the name with a capital S and the error line with a small one, so a search
    // that minds the case finds only one of them.
    sledz(QStringLiteral("ShowVehicleNote id:"), n(id));
    return zdarzenie("showVehicleNote", [&] {
        if (OnShowVehicleNote)
            OnShowVehicleNote(id);
    });
}

bool TONW_MapaGoogle::showNearestVehicles(float lat, float lng)
{
    sledz(QStringLiteral("showNearestVehicles ("), f(lat), QStringLiteral(", "), f(lng),
          QStringLiteral(")"));
    return zdarzenie("showNearestVehicles", [&] {
        if (OnShowNearestVehicles)
            OnShowNearestVehicles(lat, lng);
    });
}

bool TONW_MapaGoogle::sendSMSMessageToVehicle(int id)
{
    sledz(QStringLiteral("sendSMSMessageToVehicle id:"), n(id));
    return zdarzenie("sendSMSMessageToVehicle", [&] {
        if (OnSendSMSMessageToVehicle)
            OnSendSMSMessageToVehicle(id);
    });
}

bool TONW_MapaGoogle::showAnimationRaport(int id, int typ)
{
    sledz(QStringLiteral("showAnimationRaport id:"), n(id), QStringLiteral(", typ:"), n(typ));
    return zdarzenie("showAnimationRaport", [&] {
        if (OnShowAnimationRaport)
            OnShowAnimationRaport(id, typ);
    });
}

// --- the container ------------------------------------------------------------------------------

TExternalContainer::TExternalContainer()
    : m_obiekt(std::make_unique<TONW_MapaGoogle>())
{}

// The automation object is owned by the container and ends with it, so a reference obtained from
// MapaGoogle() must not be used after this.
TExternalContainer::~TExternalContainer() = default;

// Only a flag is set, no handle of the page is kept. The subclass has to know its page and to call
// OknoUtracone when a new load starts.
void TExternalContainer::PobierzOknoStrony()
{
    m_okno = true;
}

// Inside this class the name sledz means this member, not the template above. It closes the
// bracket that the prefix opens, so a prefix set by a window should end in an opening one.
void TExternalContainer::sledz(const QString &skrypt) const
{
    if (sledzenieWlaczone())
        TraceOknaNW(m_przedrostek + skrypt + u']');
}

// The trace comes before the test of the page, so a line in the trace does not prove that the
// script ran.
void TExternalContainer::WykonajSkrypt(const QString &skrypt)
{
    sledz(skrypt);
    if (m_okno)
        uruchom(skrypt);
}

void TExternalContainer::WykonajSkryptFmt(QStringView format,
                                          std::initializer_list<velmo::web::ArgSkryptu> args)
{
    // Going through WykonajSkrypt gives the formatted text the same trace and the same drop when
    // no page is taken.
    WykonajSkrypt(velmo::web::FormatujSkrypt(format, args));
}

void TExternalContainer::WykonajSkrypty(const QStringList &skrypty)
{
    // All trace lines are written before the batch starts. The flag is tested here as well as in
    // sledz to spare the walk over a long list when tracing is off.
    if (sledzenieWlaczone())
        for (const QString &s : skrypty)
            sledz(s);
    if (m_okno && !skrypty.isEmpty())
        uruchomWiele(skrypty);
}

namespace velmo::web {

// Example: texts A and B become "case 0:$vk=1;A" and "case 1:$vk=2;B". When A throws, $vk is
// already 1 and the next pass enters at case 1. When B throws, $vk is 2, no case matches, and the
// break behind the switch ends the loop. An empty list gives a text that does nothing.
QString PolaczoneSkrypty(const QStringList &skrypty)
{
    // One try block over a switch that falls through from text to text, each text preceded by
    // the number of the next one: an error in a text lands in the catch, and the loop goes on
    // at the text after it. The engine parses this much faster than a try block per text. The
    // line end after each text keeps a text that ends in a line comment from swallowing the
    // rest; the counter's name is one no page uses.
    static const QString head = QStringLiteral("{let $vk=0;for(;;){try{switch($vk){");
    static const QString tail = QStringLiteral("}break}catch(e){}}}");
    qsizetype size = head.size() + tail.size();
    // The allowance of 32 covers the 13 fixed characters around a text and two numbers of up to
    // nine digits, 31 in all. The put helpers check no bounds, so a longer wrapper needs a larger
    // allowance.
    for (const QString &s : skrypty)
        size += s.size() + 32;
    QString out(size, Qt::Uninitialized);
    char16_t *const start = reinterpret_cast<char16_t *>(out.data());
    char16_t *p = start;
    auto put = [&p](QStringView s) {
        std::copy(s.utf16(), s.utf16() + s.size(), p);
        p += s.size();
    };
    // Widens byte by byte, which is right only for ASCII; the literals and digits passed here are.
    auto putLatin = [&p](const char *s, qsizetype n) {
        for (qsizetype i = 0; i < n; ++i)
            *p++ = char16_t(s[i]);
    };
    auto putNumber = [&p, &putLatin](qsizetype v) {
        char buf[24];
        // to_chars writes no terminating zero, so the length comes from the returned end pointer.
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        putLatin(buf, r.ptr - buf);
    };
    put(head);
    // The counter moves on before its text runs. Set afterwards, it would still point at a text
    // that threw, and the loop would repeat that text forever.
    for (qsizetype i = 0; i < skrypty.size(); ++i) {
        putLatin("case ", 5);
        putNumber(i);
        putLatin(":$vk=", 5);
        putNumber(i + 1);
        *p++ = u';';
        put(skrypty[i]);
        putLatin("\n;", 2);
    }
    put(tail);
    // The buffer was sized generously and never initialised, so the part behind the last written
    // character has to be cut off.
    out.truncate(p - start);
    return out;
}

} // namespace velmo::web
