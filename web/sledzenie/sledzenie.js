// The tracking page of the web-map tracking window. The window runs the script texts of its
// calls table in this page; the page answers through window.external. Markers stand on one
// canvas layer inside a clustering group, so ten thousand vehicles stay interactive.
'use strict';

var useAutocomplete = 0;
var mapa = null;
var limitStron = -1;
var opcjeStrony = {};      // setmapsWQSledzOption: key -> value
var opcjeWyswietlania = {}; // setDisplayOption names that are on
var opcjePaska = [];       // setToolbarOption names, in order
var wartosciOpcji = {};    // setOptionValue
var ostatniPunkt = null;   // the point of the last right-click

function zew() { return window.external; }

function googleDisplayLimit(n) { limitStron = n; }
function setmapsWQSledzOption(klucz, wartosc) { opcjeStrony[klucz] = wartosc; }
function setDisplayOption(nazwa) { opcjeWyswietlania[nazwa] = true; }
function setOptionValue(nazwa, wartosc) {
  wartosciOpcji[nazwa] = wartosc;
  if (ptvSzablony.odpowiedzi[nazwa])
    ptvSzablony.odpowiedzi[nazwa].call(ptvSzablony, String(wartosc));
}

// The truck-route vehicle templates the program keeps on the fleet server and the currency rates
// of route costs. Texts are pairs key=value joined by "&"; the program answers through
// setOptionValue.
function paryTekstu(tekst) {
  var w = {};
  tekst.split('&').forEach(function (k) {
    if (!k)
      return;
    var i = k.indexOf('=');
    if (i < 0)
      w[k] = '';
    else
      w[k.substring(0, i)] = k.substring(i + 1);
  });
  return w;
}
function tekstPar(pary) {
  var t = [];
  for (var k in pary)
    t.push(k + '=' + pary[k]);
  return t.join('&');
}
var ptvSzablony = {
  szablony: [],     // each the pairs of one stored template, FILE first
  gotowe: false,    // the program sent its whole list
  zapisane: [],     // "NAME=stored name" of the templates stored since
  kursy: {},        // currency code -> rate
  wybrany: null,
  odswiez: function () {
    this.szablony = [];
    this.gotowe = false;
    zew().SetStringValue('ptvVTrefresh', '');
  },
  zapisz: function (pary) { zew().SetStringValue('ptvVTsave', tekstPar(pary)); },
  wybierz: function (plik) {
    for (var i = 0; i < this.szablony.length; ++i)
      if (this.szablony[i].FILE === plik) {
        var s = this.szablony[i];
        this.wybrany = s;
        zew().SetStringValue('ptvVehicleTemplate', s.NAME || '');
        zew().SetStringValue('ptvVehicleTemplateContent', tekstPar(s));
        return true;
      }
    return false;
  },
  // the codes and, when given, the moment whose day's rates are wanted (ms since 1970 UTC)
  pobierzKursy: function (kody, ms) {
    zew().SetStringValue('ptvGetRates', kody.join(',') + (ms === undefined ? '' : '@' + Math.floor(ms)));
  },
  odpowiedzi: {
    'ptv-vt-load': function (t) {
      var s = paryTekstu(t);
      this.szablony = this.szablony.filter(function (x) { return x.FILE !== s.FILE; });
      this.szablony.push(s);
    },
    'ptv-vt-init': function () { this.gotowe = true; },
    'ptv-vt-file': function (t) { this.zapisane.push(t); },
    'ptv-rates-load': function (t) {
      var p = paryTekstu(t);
      this.kursy = {};
      for (var k in p)
        this.kursy[k] = parseFloat(p[k]);
    }
  }
};

// the toolbar: the switches the page offers, each one reported to the program
var przelaczniki = {
  'reg-no': function (on) { zew().ShowRegNumbers(on ? 1 : 0); vehicleComp.pokazRejestracje(on); },
  'trail': function (on) { zew().ShowTrail(on ? 1 : 0); },
  'stops': function (on) { zew().ShowStops(on ? 1 : 0); },
  'tacho': function (on) { zew().SetOption(1, on ? 1 : 0); },
  'rq': function (on) { zew().SetOption(2, on ? 1 : 0); },
  'notes': function (on) { zew().SetOption(3, on ? 1 : 0); },
  // switched off, the lines go; switched on, the program sends them again
  'corridors': function (on) { if (!on) corridorsComp.clear(); zew().SetOption(4, on ? 1 : 0); },
  'paid-roads': function (on) { if (!on) paidRoadsComp.clear(); zew().SetOption(5, on ? 1 : 0); },
  'areas': function (on) { zew().SetOption(6, on ? 1 : 0); },
  'vehicle-data': function (on) { zew().SetOption(18, on ? 1 : 0); },
  'last-pos-time': function (on) { zew().SetOption(20, on ? 1 : 0); },
  'lkm': function (on) { zew().SetOption(24, on ? 1 : 0); }
};
var podpisy = { 'reg-no': 'Rejestracje', 'trail': 'Ślady', 'stops': 'Postoje', 'tacho': 'Tachograf',
  'rq': 'RQ', 'notes': 'Notatki', 'corridors': 'Korytarze', 'paid-roads': 'Drogi płatne',
  'areas': 'Obszary', 'vehicle-data': 'Dane', 'last-pos-time': 'Czas pozycji', 'lkm': 'Licznik' };
var checkbox = { 'reg-no': 'reg-no-cbx', 'trail': 'trail-cbx', 'stops': 'stops-cbx', 'tacho': 'tacho-cbx',
  'rq': 'rq-cbx', 'notes': 'notes-cbx', 'corridors': 'corridors-cbx', 'paid-roads': 'paid-roads-cbx',
  'areas': 'areas-cbx', 'vehicle-data': 'vehicle-data-cbx', 'last-pos-time': 'last-pos-time-cbx',
  'lkm': 'lkm-cbx' };

function setToolbarOption(nazwa) {
  if (!przelaczniki[nazwa] || opcjePaska.indexOf(nazwa) >= 0)
    return;
  opcjePaska.push(nazwa);
  var pasek = document.getElementById('pasek');
  var e = document.createElement('label');
  var c = document.createElement('input');
  c.type = 'checkbox';
  c.id = 'tb-' + nazwa;
  c.checked = !!opcjeWyswietlania[checkbox[nazwa]];
  c.addEventListener('change', function () { przelaczniki[nazwa](c.checked); });
  e.appendChild(c);
  e.appendChild(document.createTextNode(podpisy[nazwa]));
  pasek.appendChild(e);
}

var kolory = { 1: '#2e9d2e', 2: '#2f6fd0', 3: '#d02f2f' };

// The vehicle symbols: the program draws each symbol in its colours and serves it under the path
// of the icon text ("src=gfx/..."). One picture per path, shared by every vehicle that shows it;
// the markers that wait for it are drawn again once it has loaded.
var symbole = {};
function symbolPojazdu(ikona) {
  if (ikona.indexOf('src=gfx/') !== 0)
    return null;
  var adres = 'velmo://' + ikona.substring(4);
  var o = symbole[adres];
  if (!o) {
    o = symbole[adres] = new Image();
    o.onload = function () { vehicleComp.symbolWczytany(o); };
    o.src = adres;
  }
  return o;
}
function symbolGotowy(o) { return !!(o && o.complete && o.naturalWidth); }

// A vehicle on the canvas layer: its symbol with a dot in the state's colour at its upper right,
// or a circle in the state's colour while the symbol is missing or still loading.
var ZnacznikPojazdu = L.CircleMarker.extend({
  _updatePath: function () {
    var o = this.symbol, r = this._renderer;
    if (!symbolGotowy(o) || !r._ctx) {
      L.CircleMarker.prototype._updatePath.call(this);
      return;
    }
    if (!r._drawing || this._empty())
      return;
    var p = this._point, ctx = r._ctx;
    ctx.globalAlpha = 1;
    ctx.drawImage(o, Math.round(p.x - o.naturalWidth / 2), Math.round(p.y - o.naturalHeight / 2));
    ctx.beginPath();
    ctx.arc(p.x + 12, p.y - 12, 4, 0, Math.PI * 2, false);
    ctx.fillStyle = this.options.fillColor;
    ctx.fill();
    ctx.lineWidth = 1;
    ctx.strokeStyle = '#ffffff';
    ctx.stroke();
  }
});

var vehicleComp = {
  pojazdy: {},
  warstwa: null,
  renderer: null,
  slady: null,
  biezacy: -1,
  wybrany: -1,
  rejestracje: false,

  init: function () {
    this.renderer = L.canvas({ padding: 0.3 });
    // added at once, not in chunks: a select right after an add finds its marker in the group
    this.warstwa = L.markerClusterGroup({ chunkedLoading: false, disableClusteringAtZoom: 12,
                                          maxClusterRadius: 50 });
    mapa.addLayer(this.warstwa);
    this.slady = L.layerGroup().addTo(mapa);
  },
  znacznik: function (v) {
    var self = this;
    var m = new ZnacznikPojazdu([v.lat, v.lng], { renderer: this.renderer, radius: 7, weight: 2,
      color: '#ffffff', fillColor: kolory[v.stan] || '#808080', fillOpacity: 1 });
    m.idPojazdu = v.id;
    this.ustawSymbol(m, v.ikona);
    // the popup is made when it is opened: ten thousand bound popups would cost every pass
    m.on('click', function () { zew().SelectVehicle(v.id); self.onSelect(v.id); });
    m.on('contextmenu', function (e) {
      L.DomEvent.preventDefault(e.originalEvent);
      zew().ShowPopupMenu(2, Math.round(e.containerPoint.x), Math.round(e.containerPoint.y), v.id);
    });
    return m;
  },
  // the symbol's square is the marker's size for drawing and for the mouse
  ustawSymbol: function (m, ikona) {
    m.symbol = symbolPojazdu(ikona);
    m.setRadius(symbolGotowy(m.symbol) ? Math.max(m.symbol.naturalWidth, m.symbol.naturalHeight) / 2 : 7);
  },
  symbolWczytany: function (o) {
    for (var id in this.pojazdy) {
      var m = this.pojazdy[id].marker;
      if (m.symbol === o)
        this.ustawSymbol(m, this.pojazdy[id].ikona);
    }
  },
  add: function (id, nazwa, lat, lng, ikona, rej, zero, stan) {
    var v = this.pojazdy[id];
    if (v) {
      this.remove(id);
    }
    v = { id: id, nazwa: String(nazwa), lat: lat, lng: lng, ikona: String(ikona), rej: String(rej),
          stan: stan === undefined ? 2 : stan, popup: '', postoj: 0, wejscie: -1, widoczny: true };
    v.marker = this.znacznik(v);
    this.pojazdy[id] = v;
    this.nowe = this.nowe || [];
    this.nowe.push(v.marker);
    this.zaplanuj();
  },
  update: function (id, popup, lat, lng, ikona, rej, postoj, wejscie, stan) {
    var v = this.pojazdy[id];
    if (!v)
      return;
    v.popup = String(popup);
    v.rej = String(rej);
    if (ikona !== undefined && ikona !== null && String(ikona) !== v.ikona) {
      v.ikona = String(ikona);
      this.ustawSymbol(v.marker, v.ikona);
    }
    v.postoj = postoj;
    v.wejscie = wejscie;
    if (stan !== undefined && stan !== v.stan) {
      v.stan = stan;
      v.marker.setStyle({ fillColor: kolory[stan] || '#808080' });
    }
    if (v.lat !== lat || v.lng !== lng) {
      v.lat = lat;
      v.lng = lng;
      this.przesuniete = this.przesuniete || [];
      this.przesuniete.push(v);
    }
    if (this.otwarty === v)
      this.dymek.setContent(this.trescDymku(v));
  },
  // The popup: the window's text (made safe for HTML by the window), then the vehicle's commands,
  // each raising its callback with the vehicle's id.
  trescDymku: function (v) {
    var d = document.createElement('div');
    var t = document.createElement('div');
    t.innerHTML = v.popup;
    d.appendChild(t);
    var akcje = document.createElement('div');
    akcje.className = 'vehicle-actions';
    var id = v.id;
    var polecenia = [
      ['Raport dziś', function () { zew().showAnimationRaport(id, 1); }],
      ['Raport 24h', function () { zew().showAnimationRaport(id, 2); }],
      ['Raport', function () { zew().showAnimationRaport(id, 3); }],
      ['Notatka', function () { zew().showVehicleNote(id); }],
      ['SMS', function () { zew().sendSMSMessageToVehicle(id); }],
      ['Najbliższe pojazdy', function () { zew().showNearestVehicles(v.lat, v.lng); }]
    ];
    polecenia.forEach(function (p) {
      var a = document.createElement('a');
      a.href = '#';
      a.textContent = p[0];
      a.addEventListener('click', function (e) { e.preventDefault(); p[1](); });
      akcje.appendChild(a);
    });
    d.appendChild(akcje);
    return d;
  },
  pokazDymek: function (v) {
    this.dymek = this.dymek || L.popup({ maxWidth: 320, offset: [0, -4] });
    this.dymek.setLatLng([v.lat, v.lng]).setContent(this.trescDymku(v)).openOn(mapa);
    this.otwarty = v;
  },
  // the adds and moves of a pass reach the clustering group at once
  zaplanuj: function () {
    var self = this;
    if (this.plan)
      return;
    this.plan = setTimeout(function () { self.plan = null; self.refresh(); }, 0);
  },
  refresh: function () {
    if (this.nowe && this.nowe.length) {
      this.warstwa.addLayers(this.nowe);
      this.nowe = [];
    }
    if (this.przesuniete && this.przesuniete.length) {
      var lista = this.przesuniete;
      this.przesuniete = [];
      var wszystkie = Object.keys(this.pojazdy).length;
      if (lista.length * 5 > wszystkie) {
        // many moved: the clusters are built again at once, as cheap as the first add. The
        // markers leave the group before they move: a moved member is re-clustered one by one
        this.warstwa.clearLayers();
        lista.forEach(function (v) { v.marker.setLatLng([v.lat, v.lng]); });
        var m = [];
        for (var id in this.pojazdy)
          if (this.pojazdy[id].widoczny)
            m.push(this.pojazdy[id].marker);
        this.warstwa.addLayers(m);
      } else {
        var ruszone = lista.map(function (v) { return v.marker; });
        this.warstwa.removeLayers(ruszone);
        lista.forEach(function (v) { v.marker.setLatLng([v.lat, v.lng]); });
        this.warstwa.addLayers(lista.filter(function (v) { return v.widoczny; })
                                    .map(function (v) { return v.marker; }));
      }
      if (this.otwarty)
        this.dymek.setLatLng([this.otwarty.lat, this.otwarty.lng]);
    }
  },
  remove: function (id) {
    var v = this.pojazdy[id];
    if (!v)
      return;
    this.warstwa.removeLayer(v.marker);
    if (this.nowe)
      this.nowe = this.nowe.filter(function (m) { return m !== v.marker; });
    delete this.pojazdy[id];
  },
  onSelect: function (id) {
    var v = this.pojazdy[id];
    this.wybrany = id;
    if (!v)
      return;
    this.refresh();
    var self = this;
    this.warstwa.zoomToShowLayer(v.marker, function () { if (v.popup) self.pokazDymek(v); });
  },
  getVehicleLocation: function (id) {
    var v = this.pojazdy[id];
    if (v)
      zew().GetVehicleLocation(id, v.lat.toFixed(6) + ', ' + v.lng.toFixed(6));
  },
  centerOnVehicle: function (id) {
    var v = this.pojazdy[id];
    if (v)
      mapa.setView([v.lat, v.lng], Math.max(mapa.getZoom(), 13));
  },
  toggleAllVehicles: function (on) {
    for (var id in this.pojazdy)
      this.toggleVehicle(Number(id), on);
  },
  toggleVehicle: function (id, on) {
    var v = this.pojazdy[id];
    if (!v || v.widoczny === on)
      return;
    v.widoczny = on;
    if (on)
      this.warstwa.addLayer(v.marker);
    else
      this.warstwa.removeLayer(v.marker);
  },
  setCurrent: function (id) {
    this.biezacy = id;
    this.slad = this.slad || {};
    if (!this.slad[id])
      this.slad[id] = { linia: L.polyline([], { color: '#0000ff', weight: 4 }).addTo(this.slady),
                        punkty: [], postoje: [] };
  },
  addTrailPoint: function (lat, lng, czas) {
    var s = this.slad && this.slad[this.biezacy];
    if (!s)
      return;
    s.punkty.push({ lat: lat, lng: lng, czas: String(czas) });
    s.linia.addLatLng([lat, lng]);
  },
  addTrailStop: function (lat, lng, opis) {
    var s = this.slad && this.slad[this.biezacy];
    if (!s)
      return;
    s.postoje.push({ lat: lat, lng: lng, opis: String(opis) });
    var t = document.createElement('span');
    t.textContent = String(opis);
    L.circleMarker([lat, lng], { radius: 5, color: '#aa0000', fillOpacity: 0.8 })
      .bindTooltip(t).addTo(this.slady);
  },
  clearTrails: function () {
    this.slady.clearLayers();
    this.slad = {};
  },
  pokazRejestracje: function (on) { this.rejestracje = on; }
};

// The route being built: points from the map menu and vehicles' positions, each a marker whose
// menu (target 4) sends it to a terminal.
var routeComp = {
  punkty: [],
  warstwa: null,
  init: function () {
    if (this.warstwa)
      this.warstwa.clearLayers();
    else if (mapa)
      this.warstwa = L.layerGroup().addTo(mapa);
    this.punkty = [];
    this.linia = null;
    trasaNarzedzie.odswiez();
  },
  dodaj: function (lat, lng) {
    if (!this.warstwa)
      this.init();
    var nr = this.punkty.length;
    var m = L.circleMarker([lat, lng], { radius: 6, color: '#cc3300', fillColor: '#ffffff',
                                         fillOpacity: 1, weight: 3 }).addTo(this.warstwa);
    m.bindTooltip(String(nr + 1));
    m.on('contextmenu', function (e) {
      L.DomEvent.stop(e.originalEvent);
      zew().ShowPopupMenu(4, Math.round(e.containerPoint.x), Math.round(e.containerPoint.y), nr);
    });
    this.punkty.push({ lat: lat, lng: lng, marker: m });
    if (!this.linia)
      this.linia = L.polyline([], { color: '#cc3300', weight: 4 }).addTo(this.warstwa);
    this.linia.addLatLng([lat, lng]);
    trasaNarzedzie.odswiez();
  }
};

// The route tool: the points in order are the waypoints; each leg between two of them is a
// straight line (this page has no road routing), its distance the great-circle one and its time
// that distance at kPredkoscTrasy. The route goes to the program as "lat,lng,leg;..." for the
// route points, "@", then "lat,lng;..." for the waypoints. For an order the program takes whole
// kilometres and minutes: a new order to the last point gets the path with its one leg (from the
// vehicle to the destination), the order's route every point as "lat,lon,minutes" with the
// minutes from now at the tool's speed, and every point after the first (the vehicle's) a stage.
var kPredkoscTrasy = 60 / 3.6; // metres a second
var trasaNarzedzie = {
  odcinki: function () {
    var p = routeComp.punkty, w = [];
    for (var i = 0; i + 1 < p.length; ++i) {
      var m = mapa.distance([p[i].lat, p[i].lng], [p[i + 1].lat, p[i + 1].lng]);
      w.push({ punkty: [p[i], p[i + 1]], metry: Math.round(m), sekundy: Math.round(m / kPredkoscTrasy) });
    }
    return w;
  },
  dane: function () {
    var o = this.odcinki(), trasa = [];
    o.forEach(function (s, i) {
      trasa.push(s.punkty[0].lat.toFixed(6) + ',' + s.punkty[0].lng.toFixed(6) + ',' + i);
      if (i === o.length - 1)
        trasa.push(s.punkty[1].lat.toFixed(6) + ',' + s.punkty[1].lng.toFixed(6) + ',' + i);
    });
    var punkty = routeComp.punkty.map(function (p) { return p.lat.toFixed(6) + ',' + p.lng.toFixed(6); });
    var metry = 0, sekundy = 0;
    o.forEach(function (s) { metry += s.metry; sekundy += s.sekundy; });
    return { trasa: trasa.join(';'), punkty: punkty.join(';'), metry: metry, sekundy: sekundy };
  },
  // the order forms: whole km and minutes, the path with its one leg, the timed points and the
  // stages
  daneZlecenia: function () {
    var p = routeComp.punkty, m = 0, s = 0, punkty = [], etapy = [], sciezka = [];
    for (var i = 0; i < p.length; ++i) {
      if (i > 0) {
        var d = mapa.distance([p[i - 1].lat, p[i - 1].lng], [p[i].lat, p[i].lng]);
        m += d;
        s += d / kPredkoscTrasy;
        etapy.push(i);
      }
      punkty.push(p[i].lat.toFixed(6) + ',' + p[i].lng.toFixed(6) + ',' + Math.round(s / 60));
      sciezka.push(p[i].lat.toFixed(6) + ',' + p[i].lng.toFixed(6) + ',0');
    }
    return { sciezka: sciezka.join(';'), punkty: punkty.join(';'), etapy: etapy.join(';'),
             km: Math.round(m / 1000), minuty: Math.round(s / 60) };
  },
  gotowa: function () { return routeComp.punkty.length >= 2; },
  tytul: function () {
    var e = document.getElementById('trasa-tytul');
    var t = e ? e.value.trim() : '';
    return t || 'Trasa';
  },
  // target 1 a new corridor, 2 the route to the chosen vehicle's terminal
  wyslij: function (target, tytul) {
    if (!this.gotowa())
      return false;
    var d = this.dane();
    zew().GetRoute(d.trasa + '@' + d.punkty, target, tytul === undefined ? this.tytul() : tytul);
    return true;
  },
  noweZlecenie: function (tytul) {
    if (!this.gotowa())
      return false;
    var d = this.daneZlecenia(), k = routeComp.punkty[routeComp.punkty.length - 1];
    zew().GetCommisionRoute(d.sciezka + '@' + (tytul === undefined ? this.tytul() : tytul), d.km,
                            d.minuty, k.lat, k.lng);
    return true;
  },
  trasaZlecenia: function () {
    if (!this.gotowa())
      return false;
    var d = this.daneZlecenia();
    zew().GetCommRoute(d.punkty, d.etapy, d.minuty, d.km);
    return true;
  },
  // the panel at the map's lower left, shown while the route has two points or more
  panel: null,
  odswiez: function () {
    if (!mapa)
      return;
    if (!this.panel) {
      var self = this;
      var Panel = L.Control.extend({
        onAdd: function () {
          var d = L.DomUtil.create('div', 'trasa-panel');
          L.DomEvent.disableClickPropagation(d);
          var t = L.DomUtil.create('input', '', d);
          t.id = 'trasa-tytul';
          t.placeholder = 'Nazwa trasy';
          [['Wyślij do pojazdu', function () { self.wyslij(2); }],
           ['Zapisz jako korytarz', function () { self.wyslij(1); }],
           ['Nowe zlecenie', function () { self.noweZlecenie(); }],
           ['Trasa zlecenia', function () { self.trasaZlecenia(); }],
           ['Wyczyść', function () { routeComp.init(); }]].forEach(function (b) {
            var e = L.DomUtil.create('button', '', d);
            e.type = 'button';
            e.textContent = b[0];
            e.addEventListener('click', b[1]);
          });
          return d;
        }
      });
      this.panel = new Panel({ position: 'bottomleft' });
    }
    if (this.gotowa())
      this.panel.addTo(mapa);
    else
      this.panel.remove();
  }
};

function addPointToRoute() {
  var p = ostatniPunkt || mapa.getCenter();
  routeComp.dodaj(p.lat, p.lng);
}

function addVehiclePosToRoute(id) {
  var v = vehicleComp.pojazdy[id];
  if (v)
    routeComp.dodaj(v.lat, v.lng);
}

function getVehiclePosition(id) {
  var v = vehicleComp.pojazdy[id];
  if (v)
    zew().GetCoords(v.lat, v.lng);
}

// A point for the terminal: the map's last right-clicked point (-1) or a vehicle's position. The
// page knows no addresses; the window names the point by its coordinates then.
function getCoordsAndAddress(id) {
  var p = id === -1 ? (ostatniPunkt || mapa.getCenter()) : vehicleComp.pojazdy[id];
  if (p)
    zew().GetCoordsAndAddress(p.lat, p.lng, '');
}

function getMarkerCoordsAndAddress(nr) {
  var p = routeComp.punkty[nr];
  if (p)
    zew().GetCoordsAndAddress(p.lat, p.lng, '');
}

// The fixed areas: each a polygon with its name; a click asks the program for its note, which
// comes back through pokazNotatke.
var areaComp = {
  obszary: {},
  biezacy: null,
  warstwa: null,
  addPoly: function (id, nazwa, kolor, kategorie) {
    if (!this.warstwa)
      this.warstwa = L.layerGroup().addTo(mapa);
    if (this.obszary[id])
      this.warstwa.removeLayer(this.obszary[id].ksztalt);
    var o = { id: id, nazwa: String(nazwa), kategorie: kategorie, punkty: [], kliknieto: null };
    o.ksztalt = L.polygon([], { color: String(kolor), weight: 2, fillOpacity: 0.15 }).addTo(this.warstwa);
    var t = document.createElement('span');
    t.textContent = o.nazwa;
    o.ksztalt.bindTooltip(t, { sticky: true });
    var self = this;
    o.ksztalt.on('click', function (e) {
      self.kliknieto = { obszar: o, punkt: e.latlng };
      zew().SetIntValue('pobierzNotatkeObszaru', id);
    });
    this.obszary[id] = o;
    this.biezacy = o;
  },
  addPointToPoly: function (lat, lng) {
    if (!this.biezacy)
      return;
    this.biezacy.punkty.push([lat, lng]);
    this.biezacy.ksztalt.addLatLng([lat, lng]);
  },
  pokazNotatke: function (tekst) {
    var k = this.kliknieto;
    this.ostatniaNotatka = String(tekst);
    if (!k)
      return;
    var t = document.createElement('div');
    t.textContent = this.ostatniaNotatka;
    L.popup().setLatLng(k.punkt).setContent(t).openOn(mapa);
  },
  clear: function () {
    if (this.warstwa)
      this.warstwa.clearLayers();
    this.obszary = {};
    this.biezacy = null;
  }
};

// Corridors and paid roads: lines of points, each entry under its id (an entry sent again
// replaces the one the page holds, so that a repeated round draws nothing twice).
function skladnikSciezek() {
  return {
    sciezki: {},
    biezaca: null,
    warstwa: null,
    addPath: function (id, nazwa, kolor) {
      if (!this.warstwa)
        this.warstwa = L.layerGroup().addTo(mapa);
      if (this.sciezki[id])
        this.warstwa.removeLayer(this.sciezki[id].linia);
      var s = { id: id, nazwa: String(nazwa), kolor: String(kolor), punkty: [] };
      s.linia = L.polyline([], { color: s.kolor, weight: 4, opacity: 0.7 }).addTo(this.warstwa);
      var t = document.createElement('span');
      t.textContent = s.nazwa;
      s.linia.bindTooltip(t, { sticky: true });
      this.sciezki[id] = s;
      this.biezaca = s;
    },
    addPointToPath: function (lat, lng) {
      if (!this.biezaca)
        return;
      this.biezaca.punkty.push([lat, lng]);
      this.biezaca.linia.addLatLng([lat, lng]);
    },
    clear: function () {
      if (this.warstwa)
        this.warstwa.clearLayers();
      this.sciezki = {};
      this.biezaca = null;
    }
  };
}
var corridorsComp = skladnikSciezek();
var paidRoadsComp = skladnikSciezek();

// Drawing a new area: 1 a rectangle from two corners, 2 a polygon point by point, 3 a circle
// from its centre and a point of its edge. A right-click on the drawing opens the area menu
// (target 3); saving hands the shape to the window.
var areaDraw = {
  rodzaj: 0,
  punkty: [],
  ksztalt: null,
  start: function (rodzaj) {
    this.anuluj();
    this.rodzaj = rodzaj;
    L.DomUtil.addClass(mapa.getContainer(), 'rysowanie');
  },
  klik: function (p) {
    if (!this.rodzaj)
      return false;
    if ((this.rodzaj === 1 || this.rodzaj === 3) && this.punkty.length === 2)
      this.punkty = [];
    this.punkty.push(p);
    this.rysuj();
    return true;
  },
  rysuj: function () {
    if (this.ksztalt)
      mapa.removeLayer(this.ksztalt);
    this.ksztalt = null;
    var o = { color: '#0050ff', weight: 2, fillOpacity: 0.2 };
    var pk = this.punkty;
    if (this.rodzaj === 1 && pk.length === 2)
      this.ksztalt = L.rectangle(L.latLngBounds(pk[0], pk[1]), o);
    else if (this.rodzaj === 3 && pk.length === 2)
      this.ksztalt = L.circle(pk[0], { radius: mapa.distance(pk[0], pk[1]), color: o.color,
                                        weight: 2, fillOpacity: 0.2 });
    else if (pk.length)
      this.ksztalt = L.polygon(pk, o);
    if (!this.ksztalt)
      return;
    this.ksztalt.addTo(mapa);
    this.ksztalt.on('contextmenu', function (e) {
      L.DomEvent.stop(e.originalEvent);
      zew().ShowPopupMenu(3, Math.round(e.containerPoint.x), Math.round(e.containerPoint.y), -1);
    });
  },
  zapisz: function (id) {
    var pk = this.punkty, r = this.rodzaj;
    if (r === 1 && pk.length === 2) {
      var b = L.latLngBounds(pk[0], pk[1]);
      zew().AreaBounds(id, b.getNorth(), b.getWest(), b.getSouth(), b.getEast());
    } else if (r === 2 && pk.length >= 3) {
      zew().AreaPoly(id, pk.map(function (p) { return p.lat.toFixed(6) + ',' + p.lng.toFixed(6); })
                           .join(';'));
    } else if (r === 3 && pk.length === 2) {
      zew().AreaCircle(id, Math.round(mapa.distance(pk[0], pk[1])), pk[0].lat, pk[0].lng);
    } else {
      return;
    }
    this.anuluj();
  },
  anuluj: function () {
    if (this.ksztalt)
      mapa.removeLayer(this.ksztalt);
    this.ksztalt = null;
    this.punkty = [];
    this.rodzaj = 0;
    if (mapa)
      L.DomUtil.removeClass(mapa.getContainer(), 'rysowanie');
  }
};

function startAreaDraw(rodzaj) { areaDraw.start(rodzaj === undefined ? 2 : rodzaj); }
function saveAreaDraw(id) { areaDraw.zapisz(id); }
function cancelAreaDraw() { areaDraw.anuluj(); }

// Distance measuring: each click while it is on adds a point; the total stands at the last one.
var distComp = {
  wlaczony: false,
  punkty: [],
  warstwa: null,
  init: function () {
    this.clear();
    this.wlaczony = true;
    this.warstwa = L.layerGroup().addTo(mapa);
    this.linia = L.polyline([], { color: '#ff00ff', weight: 3, dashArray: '6 4' }).addTo(this.warstwa);
  },
  klik: function (p) {
    if (!this.wlaczony)
      return false;
    this.punkty.push(p);
    this.linia.addLatLng(p);
    var m = L.circleMarker(p, { radius: 4, color: '#ff00ff' }).addTo(this.warstwa);
    m.bindTooltip((this.metry() / 1000).toFixed(2) + ' km', { permanent: true }).openTooltip();
    return true;
  },
  metry: function () {
    var d = 0;
    for (var i = 1; i < this.punkty.length; ++i)
      d += mapa.distance(this.punkty[i - 1], this.punkty[i]);
    return d;
  },
  clear: function () {
    if (this.warstwa)
      mapa.removeLayer(this.warstwa);
    this.warstwa = null;
    this.punkty = [];
    this.wlaczony = false;
  }
};

function getCoordinates() {
  var p = ostatniPunkt || mapa.getCenter();
  zew().GetCoords(p.lat, p.lng);
}

function getMapSettings() {
  var c = mapa.getCenter();
  zew().GetMapSettings(c.lat, c.lng, mapa.getZoom());
}

function fullInitialize(lat, lng, zoom) {
  if (mapa)
    return;
  mapa = L.map('map', { attributionControl: false, zoomSnap: 1, preferCanvas: true });
  L.tileLayer('velmo://kafle/{z}/{x}/{y}', { minZoom: 0, maxZoom: 19, tileSize: 256 }).addTo(mapa);
  mapa.setView([lat, lng], zoom >= 0 ? zoom : 6);
  mapa.on('contextmenu', function (e) {
    ostatniPunkt = e.latlng;
    zew().ShowPopupMenu(1, Math.round(e.containerPoint.x), Math.round(e.containerPoint.y), 0);
  });
  mapa.on('click', function (e) {
    if (!areaDraw.klik(e.latlng))
      distComp.klik(e.latlng);
  });
  vehicleComp.init();
  routeComp.init();
  setTimeout(function () { zew().SetIntValue('mapInitialized', 1); }, 0);
}

// What the tests read: the markers by id with their positions and popups, and a trail.
function stanPojazdow() {
  var w = {};
  for (var id in vehicleComp.pojazdy) {
    var v = vehicleComp.pojazdy[id];
    w[id] = { lat: v.lat, lng: v.lng, stan: v.stan, popup: v.popup, widoczny: v.widoczny,
              naMapie: vehicleComp.warstwa.hasLayer(v.marker) };
  }
  return w;
}
function stanSladu(id) {
  var s = vehicleComp.slad && vehicleComp.slad[id];
  return s ? { punkty: s.punkty, postoje: s.postoje } : null;
}
function stanTrasy() {
  return routeComp.punkty.map(function (p) { return { lat: p.lat, lng: p.lng }; });
}
function stanPomiaru() {
  return { wlaczony: distComp.wlaczony, punkty: distComp.punkty.length, metry: distComp.metry() };
}
// The entries a path component holds: name, colour and number of points by id.
function stanSciezek(skladnik) {
  var w = {};
  for (var id in skladnik.sciezki) {
    var s = skladnik.sciezki[id];
    w[id] = { nazwa: s.nazwa, kolor: s.kolor, punkty: s.punkty.length };
  }
  return w;
}

function stanObszarow() {
  var w = {};
  for (var id in areaComp.obszary) {
    var o = areaComp.obszary[id];
    w[id] = { nazwa: o.nazwa, kategorie: o.kategorie, punkty: o.punkty.length };
  }
  return w;
}
