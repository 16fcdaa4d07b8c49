// The order pages of the order editor: the order map ("mapMode = 1;", the stages as markers the
// dispatcher places, drags and finds by address) and the stages map ("mapMode = 2;", the stages
// and their waypoints drawn with their road route). The program runs the calls of g_markers and
// the functions below; the page answers through window.external:
//   SetIntValue("mapInitialized", 1 or 2) once the map stands;
//   SetMarkerData(id, lat, lng, address) whenever a marker is placed or moved, with the address
//     the page server's reverse lookup gives for its point;
//   SetPredictions(addresses, ids) for getPredictions, each joined by "|";
//   GetRouteEx(path + "@" + stations, title, km, minutes, target) for calculateRoute(true) and
//     getRoutePath(): path "lat,lon,leg;..." along the roads, leg the index of the leg between
//     two consecutive stations (the waypoints in the order they were added), stations
//     "lat,lon;...", whole kilometres and minutes, target the map's mode (1 or 2);
//   on the truck-route page (html data-rodzaj="ptv") only, its bar: SetStringValue
//     "ptvVehicleTemplate" and "ptvVehicleTemplateContent" for the chosen vehicle template,
//     SetIntValue "ptvOptimization" and "addRoute".
// Routing, address search and reverse lookup come from the page server (/trasa, /szukaj,
// /adres); without one, legs are straight and addresses are the coordinates.
'use strict';

var mapMode = 1;
var useAutocomplete = false;
var mapa = null;
var zainicjowana = false;
var stronaPtv = document.documentElement.getAttribute('data-rodzaj') === 'ptv';

// the speed a straight leg is timed at where the page server gives no route, km/h
var kPredkoscZapasowa = 60;

function zew() { return window.external; }
function liczba(v, d) { var x = Number(v); return isFinite(x) ? x : d; }
function el(id) { return document.getElementById(id); }
function st6(x) { return Number(x).toFixed(6); }
function zSerwerem() { return typeof fetch === 'function' && /^https?:$/.test(location.protocol); }

// ---- the page server --------------------------------------------------------------------------

function zapytanieJson(adres) {
  if (!zSerwerem())
    return Promise.resolve(null);
  return fetch(adres).then(function (r) { return r.ok ? r.json() : null; })
    .catch(function () { return null; });
}

// the address of a point as the reverse lookup names it (the coordinates where it names none)
function adresPunktu(lat, lon) {
  var zapas = st6(lat) + ', ' + st6(lon);
  return zapytanieJson('/adres?lat=' + st6(lat) + '&lon=' + st6(lon)).then(function (j) {
    return j && typeof j.address === 'string' && j.address ? j.address : zapas;
  });
}

// the places a typed text names: [{address, lat, lon}, ...]
function szukajAdresow(tekst, ile) {
  return zapytanieJson('/szukaj?q=' + encodeURIComponent(tekst) + '&max=' + ile).then(function (j) {
    if (!j || !Array.isArray(j.results))
      return [];
    return j.results.filter(function (r) {
      return r && typeof r.address === 'string' && isFinite(r.lat) && isFinite(r.lon);
    }).map(function (r) { return { address: r.address, lat: Number(r.lat), lon: Number(r.lon) }; });
  });
}

// One leg between two stations along the roads: {punkty: [[lat, lon], ...], metry, sekundy};
// straight where there is no route. Kept per pair of points: a redraw routes nothing twice.
var trasyOdcinkow = {};
function trasaOdcinka(a, b) {
  var klucz = st6(a.lat) + ',' + st6(a.lon) + ';' + st6(b.lat) + ',' + st6(b.lon);
  if (trasyOdcinkow[klucz])
    return trasyOdcinkow[klucz];
  var metry = L.latLng(a.lat, a.lon).distanceTo(L.latLng(b.lat, b.lon));
  var prosta = { punkty: [[a.lat, a.lon], [b.lat, b.lon]], metry: metry,
                 sekundy: metry / (kPredkoscZapasowa / 3.6) };
  var adres = '/trasa?pkt=' + st6(a.lon) + ',' + st6(a.lat) + ';' + st6(b.lon) + ',' + st6(b.lat);
  var p = zapytanieJson(adres).then(function (j) {
    if (!j || !Array.isArray(j.points) || j.points.length < 2 || !isFinite(j.metres)
        || !isFinite(j.seconds))
      return prosta;
    var w = [];
    for (var i = 0; i < j.points.length; ++i) {
      var q = j.points[i];
      if (!Array.isArray(q) || !isFinite(q[0]) || !isFinite(q[1]))
        return prosta;
      w.push([Number(q[0]), Number(q[1])]);
    }
    return { punkty: w, metry: Number(j.metres), sekundy: Number(j.seconds) };
  });
  trasyOdcinkow[klucz] = p;
  return p;
}

// The route through the stations in order: the texts GetRouteEx takes and what is drawn.
function wyznaczTrase(stacje) {
  var prosby = [];
  for (var i = 0; i + 1 < stacje.length; ++i)
    prosby.push(trasaOdcinka(stacje[i], stacje[i + 1]));
  return Promise.all(prosby).then(function (odcinki) {
    var sciezka = [], linia = [], metry = 0, sekundy = 0;
    if (stacje.length === 1)
      sciezka.push(st6(stacje[0].lat) + ',' + st6(stacje[0].lon) + ',0');
    odcinki.forEach(function (o, k) {
      metry += o.metry;
      sekundy += o.sekundy;
      // a leg's first point is the previous leg's last: it stays with the previous leg
      for (var j = k > 0 ? 1 : 0; j < o.punkty.length; ++j) {
        sciezka.push(st6(o.punkty[j][0]) + ',' + st6(o.punkty[j][1]) + ',' + k);
        linia.push(o.punkty[j]);
      }
    });
    return { sciezka: sciezka.join(';'),
             stacje: stacje.map(function (s) { return st6(s.lat) + ',' + st6(s.lon); }).join(';'),
             metry: metry, sekundy: sekundy, linia: linia, odcinki: odcinki.length };
  });
}

// ---- the markers, the stations and the route ------------------------------------------------

var g_markers = {
  znaczniki: [], // the stages: {lat, lon, adres, marker}, by stage index
  stacje: [],    // the waypoints of the route, in order: {lat, lon}
  wybrany: -1,
  opcje: { dragMarkers: true, mapClick: true, mapPanel: false, markerFullAddress: true },
  opcjePojazdu: {},
  pojazd: null,
  warstwa: null,
  warstwaTrasy: null,
  wynik: null,    // the route last drawn
  pokolenieTrasy: 0,
  trasaGotowa: Promise.resolve(null),

  // a marker's position changed: the program hears it with the point's address
  zglos: function (z) {
    var self = this;
    var lat = z.lat, lon = z.lon;
    return adresPunktu(lat, lon).then(function (adres) {
      var id = self.znaczniki.indexOf(z);
      if (id < 0 || z.lat !== lat || z.lon !== lon)
        return; // removed or moved again meanwhile: that move reports itself
      z.adres = adres;
      self.rysujZnacznik(id);
      zew().SetMarkerData(id, lat, lon, adres);
    });
  },
  nowy: function (lat, lon, adres) {
    var z = { lat: lat, lon: lon, adres: adres, marker: null };
    this.znaczniki.push(z);
    this.rysujZnacznik(this.znaczniki.length - 1);
    panelTrasy.pokaz();
    return z;
  },
  przesun: function (id, lat, lon) {
    var z = this.znaczniki[id];
    z.lat = lat;
    z.lon = lon;
    if (z.marker)
      z.marker.setLatLng([lat, lon]);
    return this.zglos(z);
  },
  indeks: function (id) {
    id = Math.round(liczba(id, -1));
    return id >= 0 && id < this.znaczniki.length ? id : -1;
  },

  // the next stage: at the middle of the map, chosen
  addMarker: function () {
    var c = mapa ? mapa.getCenter() : L.latLng(52.259, 21.02);
    var z = this.nowy(c.lat, c.lng, '');
    this.selectedMarker(this.znaczniki.length - 1);
    this.zglos(z);
  },
  markerFromLatLng: function (id, lat, lon) {
    id = this.indeks(id);
    lat = liczba(lat, NaN);
    lon = liczba(lon, NaN);
    if (id < 0 || !isFinite(lat) || !isFinite(lon))
      return;
    this.przesun(id, lat, lon);
  },
  markerFromAddress: function (id, tekst) {
    var self = this;
    id = this.indeks(id);
    if (id < 0)
      return;
    var z = this.znaczniki[id];
    szukajAdresow(String(tekst), 1).then(function (wyniki) {
      var n = self.znaczniki.indexOf(z);
      if (!wyniki.length || n < 0)
        return;
      self.przesun(n, wyniki[0].lat, wyniki[0].lon);
      if (mapa)
        mapa.panTo([wyniki[0].lat, wyniki[0].lon], { animate: false });
    });
  },
  removeMarker: function (id) {
    id = this.indeks(id);
    if (id < 0)
      return;
    var z = this.znaczniki.splice(id, 1)[0];
    if (z.marker)
      this.warstwa.removeLayer(z.marker);
    if (this.wybrany === id)
      this.wybrany = -1;
    else if (this.wybrany > id)
      --this.wybrany;
    this.rysujWszystkie();
    panelTrasy.pokaz();
  },
  moveMarkers: function (z, na) {
    z = this.indeks(z);
    na = this.indeks(na);
    if (z < 0 || na < 0 || z === na)
      return;
    var wybrany = this.wybrany >= 0 ? this.znaczniki[this.wybrany] : null;
    var m = this.znaczniki.splice(z, 1)[0];
    this.znaczniki.splice(na, 0, m);
    this.wybrany = wybrany ? this.znaczniki.indexOf(wybrany) : -1;
    this.rysujWszystkie();
  },
  selectedMarker: function (id) {
    var poprzedni = this.wybrany;
    this.wybrany = this.indeks(id);
    if (poprzedni >= 0 && poprzedni < this.znaczniki.length)
      this.rysujZnacznik(poprzedni);
    if (this.wybrany >= 0)
      this.rysujZnacznik(this.wybrany);
  },
  showMarker: function (id) {
    id = this.indeks(id);
    if (id >= 0 && mapa)
      mapa.panTo([this.znaczniki[id].lat, this.znaczniki[id].lon], { animate: false });
  },
  // the stages map: a stage drawn with the address the program gives (nothing is reported)
  placeMarker: function (lat, lon, adres) {
    lat = liczba(lat, NaN);
    lon = liczba(lon, NaN);
    if (isFinite(lat) && isFinite(lon))
      this.nowy(lat, lon, String(adres));
  },
  clearMarkers: function () {
    this.znaczniki = [];
    this.wybrany = -1;
    if (this.warstwa)
      this.warstwa.clearLayers();
    this.czyscTrase();
  },
  showVehicle: function (lat, lon, ikona) {
    lat = liczba(lat, NaN);
    lon = liczba(lon, NaN);
    if (!mapa || !isFinite(lat) || !isFinite(lon))
      return;
    if (this.pojazd)
      mapa.removeLayer(this.pojazd);
    ikona = String(ikona);
    var e = document.createElement('div');
    e.className = 'pojazd';
    // the program serves the vehicle's symbol under the path of its icon text
    if (ikona.indexOf('src=gfx/') === 0) {
      var obraz = document.createElement('img');
      obraz.src = 'velmo://' + ikona.substring(4);
      e.appendChild(obraz);
    }
    this.pojazd = L.marker([lat, lon], { icon: L.divIcon({ className: '', html: e, iconSize: [28, 28],
                                                            iconAnchor: [14, 14] }),
                                         keyboard: false, interactive: false, zIndexOffset: -100 });
    this.pojazd.addTo(mapa);
    this.pojazd.pozycja = [lat, lon];
  },
  option: function (nazwa, wartosc) {
    nazwa = String(nazwa);
    if (!(nazwa in this.opcje))
      return;
    this.opcje[nazwa] = wartosc === true || wartosc === 1 || wartosc === 'true';
    if (nazwa === 'mapPanel')
      panelTrasy.pokaz();
    this.rysujWszystkie();
  },
  vehicleOption: function (nazwa, wartosc) {
    nazwa = String(nazwa);
    wartosc = String(wartosc);
    this.opcjePojazdu[nazwa] = wartosc;
    if (nazwa === 'TEMPLATE' && stronaPtv)
      szablony.ustaw(wartosc);
  },

  clearWaypoints: function () {
    this.stacje = [];
    this.czyscTrase();
  },
  addWaypoint: function (lat, lon) {
    lat = liczba(lat, NaN);
    lon = liczba(lon, NaN);
    if (!isFinite(lat) || !isFinite(lon))
      return;
    this.stacje.push({ lat: lat, lon: lon });
    // the route drawn no longer is the stations' (a routing under way is dropped)
    ++this.pokolenieTrasy;
    this.wynik = null;
  },
  fitOnMap: function () {
    if (!mapa)
      return;
    var b = L.latLngBounds([]);
    this.znaczniki.forEach(function (z) { b.extend([z.lat, z.lon]); });
    this.stacje.forEach(function (s) { b.extend([s.lat, s.lon]); });
    if (this.pojazd)
      b.extend(this.pojazd.pozycja);
    if (b.isValid())
      mapa.fitBounds(b, { padding: [30, 30], maxZoom: 15, animate: false });
  },
  // routes the stations as they stand now and draws the route; the promise gives the route
  findRoute: function () {
    var self = this, pokolenie = ++this.pokolenieTrasy;
    var stacje = this.stacje.slice();
    this.trasaGotowa = wyznaczTrase(stacje).then(function (w) {
      if (pokolenie === self.pokolenieTrasy)
        self.rysujTrase(w);
      return w;
    });
    return this.trasaGotowa;
  },
  // the order map's route for sending: routed, drawn and, with `oddaj`, handed to the program
  calculateRoute: function (oddaj) {
    return this.findRoute().then(function (w) {
      if (oddaj)
        oddajTrase(w);
      return w;
    });
  },

  czyscTrase: function () {
    ++this.pokolenieTrasy;
    this.wynik = null;
    this.trasaGotowa = Promise.resolve(null);
    if (this.warstwaTrasy)
      this.warstwaTrasy.clearLayers();
    panelTrasy.pokaz();
  },
  rysujTrase: function (w) {
    this.wynik = w;
    if (this.warstwaTrasy) {
      this.warstwaTrasy.clearLayers();
      if (w.linia.length > 1) {
        this.warstwaTrasy.addLayer(L.polyline(w.linia, { color: '#ffffff', weight: 7, opacity: 0.8,
                                                         interactive: false }));
        this.warstwaTrasy.addLayer(L.polyline(w.linia, { color: '#1f5fbf', weight: 4, opacity: 0.9,
                                                         interactive: false }));
      }
      var self = this;
      this.stacje.forEach(function (s) {
        self.warstwaTrasy.addLayer(L.circleMarker([s.lat, s.lon], { radius: 3, color: '#1f5fbf',
                                                                    weight: 2, fillColor: '#ffffff',
                                                                    fillOpacity: 1,
                                                                    interactive: false }));
      });
    }
    panelTrasy.pokaz();
  },
  podpis: function (z) {
    if (this.opcje.markerFullAddress)
      return z.adres;
    var i = z.adres.indexOf(',');
    return i < 0 ? z.adres : z.adres.substring(0, i);
  },
  rysujZnacznik: function (id) {
    if (!this.warstwa)
      return;
    var self = this, z = this.znaczniki[id];
    if (z.marker)
      this.warstwa.removeLayer(z.marker);
    var e = document.createElement('div');
    e.className = 'znacznik' + (id === this.wybrany ? ' wybrany' : '');
    e.textContent = String(id + 1);
    var m = L.marker([z.lat, z.lon], { icon: L.divIcon({ className: '', html: e, iconSize: [24, 24],
                                                          iconAnchor: [12, 12] }),
                                       draggable: this.opcje.dragMarkers, keyboard: false,
                                       zIndexOffset: id === this.wybrany ? 1000 : 0 });
    if (z.adres)
      m.bindTooltip(String(id + 1) + '. ' + this.podpis(z), { direction: 'top', offset: [0, -12] });
    m.on('dragend', function () {
      var p = m.getLatLng(), n = self.znaczniki.indexOf(z);
      if (n >= 0)
        self.przesun(n, p.lat, p.lng);
    });
    z.marker = m;
    this.warstwa.addLayer(m);
  },
  rysujWszystkie: function () {
    for (var i = 0; i < this.znaczniki.length; ++i)
      this.rysujZnacznik(i);
  }
};

// GetRouteEx with a routed result
function oddajTrase(w) {
  zew().GetRouteEx(w.sciezka + '@' + w.stacje, 'Trasa zlecenia', Math.round(w.metry / 1000),
                   Math.round(w.sekundy / 60), mapMode === 2 ? 2 : 1);
}

// the stages map's route handed to the program: the one drawn for the stations as they stand,
// or theirs routed and drawn now
function getRoutePath() {
  var g = g_markers;
  var gotowa = g.wynik ? Promise.resolve(g.wynik) : g.findRoute();
  return gotowa.then(function (w) { oddajTrase(w); return w; });
}

// the address suggestions for a typed text; an answer a later text overtook is dropped
var pokoleniePodpowiedzi = 0;
function getPredictions(tekst) {
  var pokolenie = ++pokoleniePodpowiedzi;
  return szukajAdresow(String(tekst), 10).then(function (wyniki) {
    if (pokolenie !== pokoleniePodpowiedzi)
      return false;
    // "|" joins the list: an address never holds one
    var adresy = wyniki.map(function (w) { return w.address.replace(/\|/g, '/'); });
    var id = wyniki.map(function (w, i) { return String(i); });
    zew().SetPredictions(adresy.join('|'), id.join('|'));
    return true;
  });
}

// ---- the route's panel (stages map) ----------------------------------------------------------

function czasTekst(sekundy) {
  var min = Math.round(sekundy / 60);
  var h = Math.floor(min / 60), m = min % 60;
  return h + ' h ' + (m < 10 ? '0' : '') + m + ' min';
}

var panelTrasy = {
  kontrolka: null,
  pokaz: function () {
    if (!mapa)
      return;
    if (!g_markers.opcje.mapPanel) {
      if (this.kontrolka)
        mapa.removeControl(this.kontrolka);
      this.kontrolka = null;
      return;
    }
    if (!this.kontrolka) {
      var Panel = L.Control.extend({
        onAdd: function () {
          var d = L.DomUtil.create('div', 'panel-trasy');
          d.id = 'panel-trasy';
          L.DomEvent.disableClickPropagation(d);
          return d;
        }
      });
      this.kontrolka = new Panel({ position: 'topright' });
      this.kontrolka.addTo(mapa);
    }
    var d = el('panel-trasy'), w = g_markers.wynik;
    d.textContent = '';
    var wiersz = function (etykieta, wartosc) {
      var r = L.DomUtil.create('div', 'wiersz', d);
      L.DomUtil.create('span', 'etykieta', r).textContent = etykieta;
      L.DomUtil.create('span', 'wartosc', r).textContent = wartosc;
    };
    wiersz('Etapy:', String(g_markers.znaczniki.length));
    wiersz('Dystans:', w ? Math.round(w.metry / 1000) + ' km' : '-');
    wiersz('Czas:', w ? czasTekst(w.sekundy) : '-');
  }
};

// ---- the truck-route bar: vehicle templates, optimisation, route ------------------------------

function paryTekstu(tekst) {
  var w = {};
  String(tekst).split('&').forEach(function (k) {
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

var kKluczeSzablonu = ['NAME', 'FILE', 'PROFILE', 'NAV', 'TOTAL_WEIGHT', 'WIDTH', 'LENGTH', 'HEIGHT'];

var szablony = {
  lista: [], // the pairs of each template, as "ptv-vt-load" gave them
  wybrany: '0',
  nazwa: function (s) { return s.NAME || s.FILE; },
  znajdz: function (t) {
    for (var i = 0; i < this.lista.length; ++i)
      if (this.lista[i].FILE === t || this.lista[i].NAME === t)
        return this.lista[i];
    return null;
  },
  wczytaj: function (tekst) {
    var s = paryTekstu(tekst);
    if (!s.FILE)
      return;
    this.lista = this.lista.filter(function (x) { return x.FILE !== s.FILE; });
    this.lista.push(s);
    this.lista.sort(function (a, b) { return szablony.nazwa(a).localeCompare(szablony.nazwa(b), 'pl'); });
    this.pokaz();
  },
  // the program's choice: shown, not reported back
  ustaw: function (t) {
    var s = this.znajdz(String(t));
    this.wybrany = s ? s.FILE : '0';
    this.pokaz();
  },
  // the user's choice: the program hears the name and the content
  wybierz: function (plik) {
    var s = plik === '0' ? null : this.znajdz(plik);
    this.wybrany = s ? s.FILE : '0';
    if (!s) {
      zew().SetStringValue('ptvVehicleTemplate', '0');
      return;
    }
    var tresc = [];
    kKluczeSzablonu.forEach(function (k) {
      var v = k === 'NAME' ? szablony.nazwa(s) : s[k];
      if (v !== undefined)
        tresc.push(k + '=' + v);
    });
    zew().SetStringValue('ptvVehicleTemplate', this.nazwa(s));
    zew().SetStringValue('ptvVehicleTemplateContent', tresc.join('&'));
  },
  pokaz: function () {
    var w = el('szablon');
    if (!w)
      return;
    w.textContent = '';
    var dodaj = function (wartosc, tekst) {
      var o = document.createElement('option');
      o.value = wartosc;
      o.textContent = tekst;
      w.appendChild(o);
    };
    dodaj('0', '(domyślny)');
    this.lista.forEach(function (s) { dodaj(s.FILE, szablony.nazwa(s)); });
    w.value = this.wybrany;
  }
};

var optymalizacja = 50;
function pokazOptymalizacje() {
  var r = el('optymalizacja');
  if (!r)
    return;
  r.value = String(optymalizacja);
  el('optymalizacja-wartosc').textContent = String(optymalizacja);
}

var wartosciOpcji = {};
function setOptionValue(nazwa, wartosc) {
  nazwa = String(nazwa);
  wartosc = String(wartosc);
  wartosciOpcji[nazwa] = wartosc;
  if (!stronaPtv)
    return;
  if (nazwa === 'ptv-vt-load') {
    szablony.wczytaj(wartosc);
  } else if (nazwa === 'ptv-vt-init') {
    szablony.ustaw(wartosc);
  } else if (nazwa === 'ptv-optimization') {
    var v = Math.round(liczba(wartosc, NaN));
    if (isFinite(v))
      optymalizacja = Math.max(0, Math.min(100, v));
    pokazOptymalizacje();
  }
}

function zbudujPasek() {
  var p = el('pasek');
  if (!p || !stronaPtv)
    return;
  p.innerHTML = '<label>Szablon pojazdu <select id="szablon"></select></label>'
                + '<label>Optymalizacja <input id="optymalizacja" type="range" min="0" max="100" '
                + 'step="10"> <span id="optymalizacja-wartosc"></span></label>'
                + '<label><input id="trasa" type="checkbox"> Trasa</label>';
  szablony.pokaz();
  pokazOptymalizacje();
  el('szablon').addEventListener('change', function () { szablony.wybierz(el('szablon').value); });
  el('optymalizacja').addEventListener('input', function () {
    el('optymalizacja-wartosc').textContent = el('optymalizacja').value;
  });
  el('optymalizacja').addEventListener('change', function () {
    optymalizacja = Math.round(liczba(el('optymalizacja').value, optymalizacja));
    pokazOptymalizacje();
    zew().SetIntValue('ptvOptimization', optymalizacja);
  });
  el('trasa').addEventListener('change', function () {
    zew().SetIntValue('addRoute', el('trasa').checked ? 1 : 0);
  });
}

// ---- start ------------------------------------------------------------------------------------

function fullInitialize(lat, lon, zoom) {
  if (zainicjowana)
    return;
  zainicjowana = true;
  document.body.classList.toggle('ptv', stronaPtv);
  zbudujPasek();
  mapa = L.map('map', { attributionControl: false, zoomSnap: 1, doubleClickZoom: false });
  L.tileLayer('velmo://kafle/{z}/{x}/{y}', { minZoom: 0, maxZoom: 19, tileSize: 256 }).addTo(mapa);
  mapa.setView([liczba(lat, 52), liczba(lon, 19)], Math.round(liczba(zoom, 8)));
  L.control.scale({ imperial: false, position: 'bottomleft' }).addTo(mapa);
  g_markers.warstwaTrasy = L.layerGroup().addTo(mapa);
  g_markers.warstwa = L.layerGroup().addTo(mapa);
  g_markers.rysujWszystkie();
  panelTrasy.pokaz();
  // a click moves the chosen stage there
  mapa.on('click', function (e) {
    var g = g_markers;
    if (g.opcje.mapClick && g.wybrany >= 0)
      g.przesun(g.wybrany, e.latlng.lat, e.latlng.lng);
  });
  var tryb = mapMode === 2 ? 2 : 1;
  setTimeout(function () { zew().SetIntValue('mapInitialized', tryb); }, 0);
}

// What the tests read: the markers, the chosen one, the stations, the options, the bar and what
// is drawn.
function stanZlecen() {
  var g = g_markers, w = g.wynik;
  return {
    mapMode: mapMode, ptv: stronaPtv, autocomplete: useAutocomplete,
    znaczniki: g.znaczniki.map(function (z) { return { lat: z.lat, lon: z.lon, adres: z.adres }; }),
    etykiety: Array.prototype.map.call(document.querySelectorAll('#map .znacznik'),
                                       function (e) { return e.textContent; }),
    wybrany: g.wybrany,
    stacje: g.stacje.map(function (s) { return [s.lat, s.lon]; }),
    opcje: g.opcje, opcjePojazdu: g.opcjePojazdu,
    pojazd: g.pojazd ? g.pojazd.pozycja : null,
    trasa: w ? { punkty: w.linia.length, metry: w.metry, sekundy: w.sekundy, odcinki: w.odcinki } : null,
    panel: el('panel-trasy') ? el('panel-trasy').textContent : null,
    pasek: !!el('szablon'),
    szablony: szablony.lista.map(function (s) { return s.FILE; }),
    szablon: el('szablon') ? el('szablon').value : szablony.wybrany,
    optymalizacja: el('optymalizacja') ? Number(el('optymalizacja').value) : optymalizacja,
    opcjeStrony: wartosciOpcji
  };
}
