/*
 * Builds the page's side of the bridge from one table, so the script cannot offer a method the
 * table does not have. SkryptPomostu writes one assignment per table entry between two fixed
 * halves of JavaScript. In the page a call runs through argumenty, which checks and converts, and
 * then wyslij, which calls the channel object or queues the call until the channel is ready.
 */
#include "maps/KontraktStron.h"

#include <array>

namespace velmo::web {

namespace {

// The third text needs as many letters as the fourth has names, in the same order: "sis" goes with
// "data,target,title". The page's argument check uses the letters alone, so a letter too many
// makes it reject correct calls. The array size is fixed, and an entry taken out without lowering
// it would leave a last one with null texts.
constexpr std::array<MetodaZwrotna, 26> kMetody{{
        {201, "GetVehicleLocation", "is", "id,address"},
        {202, "ShowPopupMenu", "iiii", "target,x,y,data"},
        {203, "Debug", "s", "text"},
        {204, "ShowTrail", "i", "show"},
        {205, "SelectVehicle", "i", "id"},
        {206, "ShowStops", "i", "show"},
        {207, "ShowRegNumbers", "i", "show"},
        {208, "GetCoords", "ff", "lat,lng"},
        {209, "GetMapSettings", "ffi", "lat,lng,zoom"},
        {210, "SetOption", "ii", "option,state"},
        {211, "GetRoute", "sis", "data,target,title"},
        {212, "AreaBounds", "iffff", "areaId,lat_tl,lng_tl,lat_br,lng_br"},
        {213, "AreaPoly", "is", "areaId,points"},
        {214, "AreaCircle", "iiff", "areaId,radius,lat,lng"},
        {215, "SetIntValue", "si", "name,value"},
        {216, "SetStringValue", "ss", "name,value"},
        {217, "GetCoordsAndAddress", "ffs", "lat,lng,address"},
        {218, "SetPredictions", "ss", "addresses,ids"},
        {219, "SetMarkerData", "iffs", "id,lat,lng,address"},
        {220, "GetRouteEx", "ssiii", "data,title,dist,time,target"},
        {221, "GetCommisionRoute", "siiff", "data,dist,time,lat,lng"},
        {222, "GetCommRoute", "ssii", "wpts,stages,time,dist"},
        {223, "showVehicleNote", "i", "id"},
        {224, "showNearestVehicles", "ff", "lat,lng"},
        {225, "sendSMSMessageToVehicle", "i", "id"},
        {226, "showAnimationRaport", "ii", "id,typ"},
}};

// The fixed part of the script; the methods are added between the two halves.
constexpr char kPoczatek[] = R"JS((function () {
  'use strict';
  if (typeof qt === 'undefined' || !qt.webChannelTransport || typeof QWebChannel === 'undefined')
    return;
  var obiekt = null, kolejka = [];
  function blad(m, t) { return new TypeError('external.' + m + ': ' + t); }
  function argumenty(m, typy, a) {
    if (a.length !== typy.length)
      throw blad(m, 'wrong number of arguments');
    var w = new Array(typy.length);
    for (var i = 0; i < typy.length; ++i) {
      var v = a[i], t = typy.charAt(i);
      if (t === 's') {
        if (v === undefined || v === null)
          throw blad(m, 'type mismatch in argument ' + (i + 1));
        w[i] = String(v);
        continue;
      }
      var x = (typeof v === 'string' && v.trim() === '') ? NaN : Number(v);
      if (!isFinite(x))
        throw blad(m, 'type mismatch in argument ' + (i + 1));
      if (t === 'i') {
        x = Math.round(x);
        if (x < -2147483648 || x > 2147483647)
          throw blad(m, 'overflow in argument ' + (i + 1));
      }
      w[i] = x;
    }
    return w;
  }
  function wyslij(m, w) {
    if (obiekt)
      obiekt[m].apply(obiekt, w);
    else
      kolejka.push([m, w]);
  }
  function metoda(m, typy) {
    return function () { wyslij(m, argumenty(m, typy, arguments)); };
  }
  var zewn = {};
)JS";

// The object is frozen once its methods are on it, so later page scripts cannot swap them. Where
// window.external cannot be redefined, defineProperty throws and a plain assignment is tried
// instead. In the channel's callback `obiekt` is set before the queue is dropped: from then on
// wyslij calls directly and does not touch the null queue. The waiting calls are replayed within
// the same callback, so no newer call can overtake them.
constexpr char kKoniec[] = R"JS(  Object.freeze(zewn);
  try {
    Object.defineProperty(window, 'external',
                          { value: zewn, writable: false, configurable: false, enumerable: true });
  } catch (e) {
    window.external = zewn;
  }
  new QWebChannel(qt.webChannelTransport, function (kanal) {
    obiekt = kanal.objects[NAZWA];
    var k = kolejka;
    kolejka = null;
    for (var i = 0; i < k.length; ++i)
      obiekt[k[i][0]].apply(obiekt, k[i][1]);
  });
})();
)JS";

} // namespace

// The span points into the constant table, so it stays valid for the whole run and the caller owns
// nothing.
std::span<const MetodaZwrotna> MetodyZwrotne()
{
    return kMetody;
}

QString SkryptPomostu()
{
    QString s = QString::fromLatin1(kPoczatek);
    // Both %1 places take the name and %2 the type letters; the entry for GetRoute becomes
    // zewn.GetRoute = metoda('GetRoute', 'sis');
    for (const MetodaZwrotna &m : kMetody)
        s += QStringLiteral("  zewn.%1 = metoda('%1', '%2');\n")
                     .arg(QLatin1String(m.nazwa), QLatin1String(m.typy));
    QString koniec = QString::fromLatin1(kKoniec);
    // The placeholder becomes a quoted JavaScript string, giving kanal.objects['external']. The
    // replacement hits the word wherever it stands in the second half, so it must not be used
    // there for anything else.
    koniec.replace(QLatin1String("NAZWA"),
                   QLatin1Char('\'') + QLatin1String(kNazwaObiektuKanalu) + QLatin1Char('\''));
    return s + koniec;
}

} // namespace velmo::web
