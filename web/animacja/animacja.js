// The route animation page. The animation window runs the script texts of its calls table here
// and the page answers through window.external: the current position while the animation runs,
// the point the user clicked, its toolbar switches, option changes and menu requests. A route is
// collected point by point (the window sends a vehicle-week in a few batches) and drawn once at
// createRoute, in runs of one speed band each, on one canvas layer.
'use strict';

var useAutocomplete = 0;
var mapa = null;
var limitStron = -1;
var opcjeStrony = {};  // setmapsWQAnimOption: key -> value
var opcjePaska = [];   // setToolbarOption names, in the order they came

function zew() { return window.external; }
function liczba(v, d) { var x = Number(v); return isFinite(x) ? x : d; }

function googleDisplayLimit(n) { limitStron = liczba(n, -1); }
function setmapsWQAnimOption(klucz, wartosc) { opcjeStrony[String(klucz)] = wartosc; }

// The display options the window keeps in its options file; the page holds the same values and
// reports each change the user makes. Names are those of setOptionValue.
var opcje = {
  routeWeight: 4, routeColor: '0000ff', routeOpacity: 10, routeMode: 1,
  'color-0': '1DE26F', 'color-1': '2EE8C2', 'color-2': '0B74ED', 'color-3': 'B80BED', 'color-4': 'F70431',
  'speed-0': 25, 'speed-1': 50, 'speed-2': 75, 'speed-3': 95,
  stops: 0, halts: 0, fuel: 0, routeStart: 0, routeEnd: 0, areas: 0, loss: 0,
  minStopTime: 120, minHaltTime: 60
};
var tekstoweOpcje = { routeColor: 1, 'color-0': 1, 'color-1': 1, 'color-2': 1, 'color-3': 1, 'color-4': 1 };
// the name a changed option goes back under, where it differs from the setOptionValue name
var nazwyZwrotne = { minStopTime: 'min-stop-time', minHaltTime: 'min-halt-time' };

function setOptionValue(nazwa, wartosc) {
  nazwa = String(nazwa);
  if (!(nazwa in opcje))
    return;
  opcje[nazwa] = tekstoweOpcje[nazwa] ? String(wartosc) : liczba(wartosc, opcje[nazwa]);
  var p = document.getElementById('tb-' + przelacznikOpcji(nazwa));
  if (p)
    p.checked = !!opcje[nazwa];
  formularzOpcji.pokaz();
  vehicleRouteComp.odswiezPozniej();
  if (nazwa === 'areas')
    areaComp.pokaz();
}

// A colour of the options file: six hexadecimal digits, with or without "#", or a colour name.
function kolorCss(t) {
  t = String(t).trim();
  if (/^[0-9a-fA-F]{6}$/.test(t))
    return '#' + t;
  if (/^#[0-9a-fA-F]{6}$/.test(t) || /^[a-zA-Z]{3,20}$/.test(t))
    return t;
  return '#0000ff';
}

// The change of one option made on the page: kept here and reported to the window.
function zmienOpcje(nazwa, wartosc) {
  if (tekstoweOpcje[nazwa]) {
    opcje[nazwa] = String(wartosc);
    zew().SetStringValue(nazwa, opcje[nazwa]);
  } else {
    opcje[nazwa] = liczba(wartosc, opcje[nazwa]);
    zew().SetIntValue(nazwyZwrotne[nazwa] || nazwa, opcje[nazwa]);
  }
  vehicleRouteComp.odswiezPozniej();
  if (nazwa === 'areas')
    areaComp.pokaz();
}

// --- the toolbar -------------------------------------------------------------------------------
// Each switch shows or hides one kind of mark; the options panel chooses which switches the
// toolbar holds ("tb-..." back to the window, used at the next start).
var przelaczniki = {
  'stops': { opcja: 'stops', podpis: 'Postoje' },
  'halts': { opcja: 'halts', podpis: 'Zatrzymania' },
  'fuel': { opcja: 'fuel', podpis: 'Tankowania' },
  'loss': { opcja: 'loss', podpis: 'Ubytki' },
  'route-start': { opcja: 'routeStart', podpis: 'Początek' },
  'route-end': { opcja: 'routeEnd', podpis: 'Koniec' },
  'areas': { opcja: 'areas', podpis: 'Obszary' }
};
function przelacznikOpcji(opcja) {
  for (var k in przelaczniki)
    if (przelaczniki[k].opcja === opcja)
      return k;
  return '';
}

function setToolbarOption(nazwa) {
  nazwa = String(nazwa);
  if (!przelaczniki[nazwa] || opcjePaska.indexOf(nazwa) >= 0)
    return;
  opcjePaska.push(nazwa);
  var p = przelaczniki[nazwa];
  var e = document.createElement('label');
  var c = document.createElement('input');
  c.type = 'checkbox';
  c.id = 'tb-' + nazwa;
  c.checked = !!opcje[p.opcja];
  c.addEventListener('change', function () { zmienOpcje(p.opcja, c.checked ? 1 : 0); });
  e.appendChild(c);
  e.appendChild(document.createTextNode(p.podpis));
  document.getElementById('przelaczniki').appendChild(e);
  formularzOpcji.pokaz();
  ulozPasek();
}

// A narrow window wraps the toolbar into a second row: the map starts below it.
function ulozPasek() {
  var h = document.getElementById('pasek').offsetHeight;
  var m = document.getElementById('map');
  if (m.style.top !== h + 'px') {
    m.style.top = h + 'px';
    document.getElementById('opcje').style.top = (h + 4) + 'px';
    if (mapa)
      mapa.invalidateSize();
  }
}
window.addEventListener('resize', ulozPasek);

// The time bar window lengths the page offers, in hours.
var zakresyOsi = [2, 4, 12, 24, 72];

function zbudujPasek() {
  // the switches fill the left, the tools and the view's buttons stand at the right
  var pasek = document.createElement('span');
  pasek.id = 'pasek-prawy';
  document.getElementById('pasek').appendChild(pasek);
  var narz = document.createElement('span');
  narz.id = 'narzedzia';
  narzedziaPaska.zbuduj(narz);
  pasek.appendChild(narz);
  var z = document.createElement('label');
  z.appendChild(document.createTextNode('Oś czasu: '));
  var s = document.createElement('select');
  s.id = 'zakres-osi';
  zakresyOsi.forEach(function (h) {
    var o = document.createElement('option');
    o.value = String(h);
    o.textContent = h + ' h';
    s.appendChild(o);
  });
  s.value = '24';
  s.addEventListener('change', function () { zew().SetIntValue('displayRange', Number(s.value)); });
  z.appendChild(s);
  pasek.appendChild(z);
  var b = document.createElement('button');
  b.id = 'pozycja-mapy';
  b.textContent = 'Zapamiętaj widok';
  b.title = 'Zapamiętaj pozycję mapy';
  b.addEventListener('click', getMapSettings);
  pasek.appendChild(b);
  var o = document.createElement('button');
  o.id = 'opcje-przycisk';
  o.textContent = 'Opcje';
  o.addEventListener('click', function () { formularzOpcji.przelacz(); });
  pasek.appendChild(o);
}

// --- the options panel -------------------------------------------------------------------------
var formularzOpcji = {
  pola: [
    ['routeMode', 'Tryb trasy', 'wybor', [[0, 'Jeden kolor'], [1, 'Wg prędkości']]],
    ['routeWeight', 'Grubość', 'liczba', 1, 12],
    ['routeOpacity', 'Krycie (0-10)', 'liczba', 1, 10],
    ['routeColor', 'Kolor trasy', 'kolor'],
    ['speed-0', 'Próg 1 [km/h]', 'liczba', 0, 250], ['speed-1', 'Próg 2 [km/h]', 'liczba', 0, 250],
    ['speed-2', 'Próg 3 [km/h]', 'liczba', 0, 250], ['speed-3', 'Próg 4 [km/h]', 'liczba', 0, 250],
    ['color-0', 'Kolor 1', 'kolor'], ['color-1', 'Kolor 2', 'kolor'], ['color-2', 'Kolor 3', 'kolor'],
    ['color-3', 'Kolor 4', 'kolor'], ['color-4', 'Kolor 5', 'kolor'],
    ['minStopTime', 'Min. postój [s]', 'liczba', 0, 86400],
    ['minHaltTime', 'Min. zatrzymanie [s]', 'liczba', 0, 86400]
  ],
  zbudowany: false,
  zbuduj: function () {
    var panel = document.getElementById('opcje');
    var self = this;
    this.pola.forEach(function (p) {
      var w = document.createElement('label');
      w.appendChild(document.createTextNode(p[1]));
      var e;
      if (p[2] === 'wybor') {
        e = document.createElement('select');
        p[3].forEach(function (x) {
          var o = document.createElement('option');
          o.value = String(x[0]);
          o.textContent = x[1];
          e.appendChild(o);
        });
      } else {
        e = document.createElement('input');
        e.type = p[2] === 'kolor' ? 'color' : 'number';
        if (p[2] === 'liczba') {
          e.min = p[3];
          e.max = p[4];
        }
      }
      e.id = 'opcja-' + p[0];
      e.addEventListener('change', function () {
        zmienOpcje(p[0], p[2] === 'kolor' ? e.value.substring(1).toUpperCase() : Number(e.value));
      });
      w.appendChild(e);
      panel.appendChild(w);
    });
    var t = document.createElement('div');
    t.className = 'naglowek';
    t.textContent = 'Przyciski paska';
    panel.appendChild(t);
    Object.keys(przelaczniki).forEach(function (k) {
      var w = document.createElement('label');
      w.className = 'wybor';
      var c = document.createElement('input');
      c.type = 'checkbox';
      c.id = 'pasek-' + k;
      c.addEventListener('change', function () { zew().SetIntValue('tb-' + k, c.checked ? 1 : 0); });
      w.appendChild(c);
      w.appendChild(document.createTextNode(przelaczniki[k].podpis));
      panel.appendChild(w);
    });
    this.zbudowany = true;
  },
  pokaz: function () {
    if (!this.zbudowany)
      return;
    this.pola.forEach(function (p) {
      var e = document.getElementById('opcja-' + p[0]);
      var v = opcje[p[0]];
      e.value = p[2] === 'kolor' ? kolorHex(v) : String(v);
    });
    Object.keys(przelaczniki).forEach(function (k) {
      document.getElementById('pasek-' + k).checked = opcjePaska.indexOf(k) >= 0;
    });
  },
  przelacz: function () {
    var panel = document.getElementById('opcje');
    panel.style.display = panel.style.display === 'block' ? 'none' : 'block';
  }
};
// a colour as the colour field takes it ("#rrggbb"); names the field cannot take become blue
function kolorHex(t) {
  var c = kolorCss(t);
  if (c.charAt(0) === '#')
    return c.toLowerCase();
  var x = document.createElement('canvas').getContext('2d');
  x.fillStyle = '#0000ff';
  x.fillStyle = c;
  return x.fillStyle;
}

// --- areas -------------------------------------------------------------------------------------
var areaComp = {
  obszary: {},
  biezacy: null,
  warstwa: null,
  addPoly: function (id, nazwa, kolor, kategorie) {
    if (this.obszary[id] && this.warstwa)
      this.warstwa.removeLayer(this.obszary[id].ksztalt);
    var o = { id: id, nazwa: String(nazwa), kolor: String(kolor),
              kategorie: Array.isArray(kategorie) ? kategorie.map(String) : [], punkty: [] };
    o.ksztalt = L.polygon([], { color: kolorCss(o.kolor), weight: 2, fillOpacity: 0.15 });
    var t = document.createElement('span');
    t.textContent = o.nazwa;
    o.ksztalt.bindTooltip(t, { sticky: true });
    o.ksztalt.on('contextmenu', function (e) {
      L.DomEvent.stop(e);
      zew().ShowPopupMenu(3, Math.round(e.containerPoint.x), Math.round(e.containerPoint.y), id);
    });
    this.obszary[id] = o;
    this.biezacy = o;
    this.pokaz();
  },
  addPointToPoly: function (lat, lng) {
    if (!this.biezacy)
      return;
    this.biezacy.punkty.push([lat, lng]);
    this.biezacy.ksztalt.addLatLng([lat, lng]);
  },
  // the areas stand on the map while the areas option is on
  pokaz: function () {
    if (!mapa)
      return;
    if (!this.warstwa)
      this.warstwa = L.layerGroup();
    for (var id in this.obszary)
      if (!this.warstwa.hasLayer(this.obszary[id].ksztalt))
        this.warstwa.addLayer(this.obszary[id].ksztalt);
    if (opcje.areas && !mapa.hasLayer(this.warstwa))
      this.warstwa.addTo(mapa);
    else if (!opcje.areas && mapa.hasLayer(this.warstwa))
      mapa.removeLayer(this.warstwa);
  },
  clear: function () {
    if (this.warstwa)
      this.warstwa.clearLayers();
    this.obszary = {};
    this.biezacy = null;
  }
};

// --- the route and its animation ---------------------------------------------------------------
var TIK_MS = 100;          // one animation step
var SEKUNDY_NA_TIK = 30;   // the time mode's seconds of the route per step at 1x
var MNOZNIK_MAX = 32;

var vehicleRouteComp = {
  punkty: [],     // {lat, lng, v, obr, t}
  postoje: [],    // {lat, lng, etykieta, indeks, rodzaj, czas, start}
  tankowania: [], // {lat, lng, etykieta, indeks}
  ubytki: [],
  ikona: '',
  od: 0, do_: -1,
  indeks: 0,
  trwa: false,
  tryb: 0,        // 0 vehicle, 1 route, 2 time
  mnoznik: 1,     // the sign is the direction, the size the speed
  czasAnimacji: 0,
  zegar: null,
  warstwa: null,
  pojazd: null,
  utworzona: false,

  setVehicleIcon: function (t) {
    this.ikona = String(t);
    if (this.pojazd)
      this.ustawIkone();
  },
  clear: function () {
    this.zatrzymaj();
    this.punkty = [];
    this.postoje = [];
    this.tankowania = [];
    this.ubytki = [];
    this.od = 0;
    this.do_ = -1;
    this.indeks = 0;
    this.utworzona = false;
    if (this.warstwa)
      this.warstwa.clearLayers();
    this.pojazd = null;
  },
  addRoutePoint: function (lat, lng, v, obr, t) {
    this.punkty.push({ lat: lat, lng: lng, v: v, obr: obr, t: t });
  },
  addRouteStop: function (lat, lng, etykieta, indeks, rodzaj, czas, start) {
    this.postoje.push({ lat: lat, lng: lng, etykieta: String(etykieta), indeks: indeks, rodzaj: rodzaj,
                        czas: czas, start: start });
  },
  addRouteFuel: function (lat, lng, etykieta, indeks) {
    this.tankowania.push({ lat: lat, lng: lng, etykieta: String(etykieta), indeks: indeks });
  },
  addRouteFuelLoss: function (lat, lng, etykieta, indeks) {
    this.ubytki.push({ lat: lat, lng: lng, etykieta: String(etykieta), indeks: indeks });
  },
  createRoute: function () {
    this.utworzona = true;
    this.od = 0;
    this.do_ = this.punkty.length - 1;
    this.indeks = 0;
    this.rysuj();
    if (mapa && this.punkty.length) {
      var g = L.latLngBounds(this.punkty.map(function (p) { return [p.lat, p.lng]; }));
      mapa.fitBounds(g, { padding: [20, 20], maxZoom: 15 });
    }
  },
  setRouteRange: function (od, do_) {
    var n = this.punkty.length;
    od = Math.max(0, Math.min(liczba(od, 0), n - 1));
    do_ = Math.max(-1, Math.min(liczba(do_, n - 1), n - 1));
    if (do_ < od)
      do_ = n ? od : -1;
    this.od = n ? od : 0;
    this.do_ = do_;
    this.indeks = Math.max(this.od, Math.min(this.indeks, Math.max(this.do_, this.od)));
    this.rysuj();
  },

  // the band of a speed: below the first threshold the first colour, ..., above the last the fifth
  pasmo: function (v) {
    for (var i = 0; i < 4; ++i)
      if (v < opcje['speed-' + i])
        return i;
    return 4;
  },
  kolorOdcinka: function (p) {
    return kolorCss(opcje.routeMode === 0 ? opcje.routeColor : opcje['color-' + this.pasmo(p.v)]);
  },
  // the runs of one colour from `od` to `do_`: each run starts at the last point of the one before,
  // so the line has no gaps
  odcinki: function (od, do_) {
    var w = [];
    var biezacy = null;
    for (var i = od; i <= do_; ++i) {
      var p = this.punkty[i];
      var k = this.kolorOdcinka(p);
      if (!biezacy || biezacy.kolor !== k) {
        var n = { kolor: k, punkty: [] };
        if (biezacy)
          n.punkty.push(biezacy.punkty[biezacy.punkty.length - 1]);
        w.push(n);
        biezacy = n;
      }
      biezacy.punkty.push([p.lat, p.lng]);
    }
    return w;
  },
  // the last point drawn: the whole range, or in the route mode the route so far
  koniecRysowania: function () {
    return this.tryb === 1 && (this.trwa || this.indeks > this.od) ? this.indeks : this.do_;
  },
  odswiezPozniej: function () {
    if (!this.utworzona || this.planowane)
      return;
    var self = this;
    this.planowane = true;
    setTimeout(function () { self.planowane = false; self.rysuj(); }, 0);
  },
  rysuj: function () {
    if (!mapa || !this.utworzona)
      return;
    if (!this.renderer)
      this.renderer = L.canvas({ padding: 0.3 });
    if (!this.warstwa)
      this.warstwa = L.layerGroup().addTo(mapa);
    this.warstwa.clearLayers();
    this.pojazd = null;
    this.linie = [];
    if (this.do_ < this.od)
      return;
    var self = this;
    var styl = { weight: Math.max(1, opcje.routeWeight), renderer: this.renderer,
                 opacity: Math.max(0.1, Math.min(1, opcje.routeOpacity / 10)) };
    this.odcinki(this.od, this.koniecRysowania()).forEach(function (o) {
      var l = L.polyline(o.punkty, L.extend({ color: o.kolor }, styl));
      l.on('click', function (e) { self.klikniety(e.latlng); });
      l.on('contextmenu', function (e) {
        L.DomEvent.stop(e);
        zew().ShowPopupMenu(2, Math.round(e.containerPoint.x), Math.round(e.containerPoint.y),
                            self.najblizszy(e.latlng));
      });
      self.linie.push(l);
      self.warstwa.addLayer(l);
    });
    var wZakresie = function (m) { return m.indeks >= self.od && m.indeks <= self.do_; };
    this.postoje.forEach(function (s) {
      var pokaz = s.rodzaj === 0 ? opcje.stops && s.czas >= opcje.minStopTime
                                 : opcje.halts && s.czas >= opcje.minHaltTime;
      if (pokaz && wZakresie(s))
        self.znak(s, s.rodzaj === 0 ? 'postoj' : 'zatrzymanie', s.rodzaj === 0 ? 'P' : 'Z');
    });
    if (opcje.fuel)
      this.tankowania.filter(wZakresie).forEach(function (s) { self.znak(s, 'tankowanie', 'T'); });
    if (opcje.loss)
      this.ubytki.filter(wZakresie).forEach(function (s) { self.znak(s, 'ubytek', 'U'); });
    var a = this.punkty[this.od], b = this.punkty[this.do_];
    if (opcje.routeStart)
      this.znak({ lat: a.lat, lng: a.lng, etykieta: 'Początek trasy', indeks: this.od }, 'poczatek', 'S');
    if (opcje.routeEnd)
      this.znak({ lat: b.lat, lng: b.lng, etykieta: 'Koniec trasy', indeks: this.do_ }, 'koniec', 'K');
    this.pokazPojazd();
  },
  // a mark: a small labelled square whose tooltip is the label as plain text
  znak: function (s, klasa, litera) {
    var self = this;
    var m = L.marker([s.lat, s.lng], { icon: L.divIcon({ className: 'znak ' + klasa, html: litera,
                                                           iconSize: [16, 16] }),
                                       keyboard: false });
    var t = document.createElement('span');
    t.textContent = s.etykieta;
    m.bindTooltip(t, { direction: 'top', offset: [0, -8] });
    m.rodzaj = klasa;
    m.on('click', function () { self.wybierz(s.indeks); });
    m.on('contextmenu', function (e) {
      L.DomEvent.stop(e);
      zew().ShowPopupMenu(2, Math.round(e.containerPoint.x), Math.round(e.containerPoint.y), s.indeks);
    });
    this.warstwa.addLayer(m);
  },
  // the vehicle's picture: the symbol the window serves under the icon text's path, or a circle
  ustawIkone: function () {
    var t = this.ikona;
    if (!this.pojazd)
      return;
    if (t.indexOf('src=gfx/') === 0) {
      var adres = 'velmo://' + t.substring(4);
      this.pojazd.setIcon(L.icon({ iconUrl: adres, iconSize: [32, 32], iconAnchor: [16, 16] }));
    } else {
      this.pojazd.setIcon(L.divIcon({ className: 'pojazd-kolo', iconSize: [14, 14] }));
    }
  },
  pokazPojazd: function () {
    if (!mapa || !this.utworzona || this.do_ < this.od)
      return;
    var p = this.punkty[this.indeks];
    if (!this.pojazd) {
      this.pojazd = L.marker([p.lat, p.lng], { keyboard: false, zIndexOffset: 1000 });
      this.ustawIkone();
      this.warstwa.addLayer(this.pojazd);
    } else {
      this.pojazd.setLatLng([p.lat, p.lng]);
    }
  },
  najblizszy: function (ll) {
    var best = this.od, d = Infinity;
    for (var i = this.od; i <= this.do_; ++i) {
      var p = this.punkty[i];
      var dx = (p.lng - ll.lng) * Math.cos(p.lat * Math.PI / 180), dy = p.lat - ll.lat;
      var e = dx * dx + dy * dy;
      if (e < d) {
        d = e;
        best = i;
      }
    }
    return best;
  },
  klikniety: function (ll) { this.wybierz(this.najblizszy(ll)); },
  // a point the user chose: the vehicle stands there and the window moves its time bar
  wybierz: function (i) {
    this.ustawIndeks(i);
    zew().SetIntValue('selectedPointIndex', this.indeks);
  },
  ustawIndeks: function (i) {
    if (this.do_ < this.od)
      return;
    this.indeks = Math.max(this.od, Math.min(this.do_, Math.round(liczba(i, this.od))));
    this.czasAnimacji = this.punkty[this.indeks].t;
    if (this.tryb === 1)
      this.rysuj();
    else
      this.pokazPojazd();
  },

  startAnimation: function () {
    if (this.do_ < this.od || this.trwa)
      return;
    var koniec = this.mnoznik > 0 ? this.do_ : this.od;
    if (this.indeks === koniec)
      this.indeks = this.mnoznik > 0 ? this.od : this.do_;
    this.czasAnimacji = this.punkty[this.indeks].t;
    this.trwa = true;
    var self = this;
    this.zegar = setInterval(function () { self.krok(); }, TIK_MS);
  },
  pauseAnimation: function () { this.zatrzymaj(); },
  stopAnimation: function () {
    this.zatrzymaj();
    if (this.do_ >= this.od)
      this.ustawIndeks(this.od);
    this.mnoznik = 1;
  },
  zatrzymaj: function () {
    if (this.zegar)
      clearInterval(this.zegar);
    this.zegar = null;
    this.trwa = false;
  },
  // +1 forward, -1 back: a press in the direction already taken doubles the speed, one against it
  // turns round at 1x
  setAnimSpeedMulti: function (k) {
    k = liczba(k, 1) < 0 ? -1 : 1;
    if ((this.mnoznik > 0) === (k > 0))
      this.mnoznik = Math.max(-MNOZNIK_MAX, Math.min(MNOZNIK_MAX, this.mnoznik * 2));
    else
      this.mnoznik = k;
  },
  setAnimMode: function (m) {
    m = Math.round(liczba(m, 0));
    this.tryb = m >= 0 && m <= 2 ? m : 0;
    this.rysuj();
  },
  setAnimIndex: function (i) { this.ustawIndeks(i); },
  showVehicle: function (pokaz, i) {
    if (!pokaz)
      return;
    this.ustawIndeks(i);
    if (this.pojazd)
      mapa.panTo(this.pojazd.getLatLng());
  },
  // one step: vehicle and route mode move by positions, the time mode by the route's own time
  krok: function () {
    var kier = this.mnoznik > 0 ? 1 : -1, ile = Math.abs(this.mnoznik);
    var i = this.indeks;
    if (this.tryb === 2) {
      this.czasAnimacji += kier * ile * SEKUNDY_NA_TIK;
      while (kier > 0 && i < this.do_ && this.punkty[i + 1].t <= this.czasAnimacji)
        ++i;
      while (kier < 0 && i > this.od && this.punkty[i - 1].t >= this.czasAnimacji)
        --i;
    } else {
      i = Math.max(this.od, Math.min(this.do_, i + kier * ile));
    }
    var koniec = (kier > 0 && i >= this.do_) || (kier < 0 && i <= this.od);
    if (i !== this.indeks) {
      this.indeks = i;
      if (this.tryb === 1)
        this.rysuj();
      else
        this.pokazPojazd();
      if (this.tryb === 0 && this.pojazd && !mapa.getBounds().pad(-0.1).contains(this.pojazd.getLatLng()))
        mapa.panTo(this.pojazd.getLatLng(), { animate: false });
      zew().SetIntValue('currentIndex', i);
    }
    if (koniec) {
      this.zatrzymaj();
      zew().SetIntValue('stopAnim', 1);
    }
  }
};

// --- the map -----------------------------------------------------------------------------------
function getMapSettings() {
  if (!mapa)
    return;
  var c = mapa.getCenter();
  zew().GetMapSettings(c.lat, c.lng, mapa.getZoom());
}

var zainicjowana = false;
function fullInitialize(lat, lng, zoom) {
  if (zainicjowana)
    return;
  zainicjowana = true;
  zbudujPasek();
  formularzOpcji.zbuduj();
  formularzOpcji.pokaz();
  ulozPasek();
  mapa = L.map('map', { attributionControl: false, zoomSnap: 1, preferCanvas: true });
  L.tileLayer('velmo://kafle/{z}/{x}/{y}', { minZoom: 0, maxZoom: 19, tileSize: 256 }).addTo(mapa);
  mapa.setView([liczba(lat, 52), liczba(lng, 19)], zoom >= 0 ? zoom : 6);
  mapa.on('contextmenu', menuMapy);
  podlaczNarzedzia();
  areaComp.pokaz();
  vehicleRouteComp.rysuj();
  setTimeout(function () { zew().SetIntValue('mapInitialized', 1); }, 0);
}

// What the tests read: the route, its marks as drawn, the animation, the areas and the options.
function stanAnimacji() {
  var r = vehicleRouteComp;
  var znaki = {};
  var linie = 0, kolory = [];
  if (r.warstwa)
    r.warstwa.eachLayer(function (l) {
      if (l instanceof L.Polyline) {
        ++linie;
        kolory.push(l.options.color);
      } else if (l.rodzaj) {
        znaki[l.rodzaj] = (znaki[l.rodzaj] || 0) + 1;
      }
    });
  var obszary = {};
  for (var id in areaComp.obszary) {
    var o = areaComp.obszary[id];
    obszary[id] = { nazwa: o.nazwa, kolor: o.kolor, kategorie: o.kategorie, punkty: o.punkty.length,
                    naMapie: !!(mapa && areaComp.warstwa && mapa.hasLayer(areaComp.warstwa)) };
  }
  return { punkty: r.punkty.length, postoje: r.postoje.length, tankowania: r.tankowania.length,
           ubytki: r.ubytki.length, od: r.od, do: r.do_, indeks: r.indeks, trwa: r.trwa, tryb: r.tryb,
           mnoznik: r.mnoznik, ikona: r.ikona, linie: linie, kolory: kolory, znaki: znaki,
           obszary: obszary, pasek: opcjePaska.slice(), opcje: opcje, opcjeStrony: opcjeStrony,
           limit: limitStron, autocomplete: useAutocomplete };
}
