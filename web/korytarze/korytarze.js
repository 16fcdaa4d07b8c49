// The corridor page of the corridor editor on the web map. The program draws its stored
// corridors through corridorsComp and the option calls; the user places, drags and removes the
// markers of a route, which the page routes through the road routing of the page server
// (straight lines where there is none) and draws as a band of the corridor's width. "Zapisz
// trasę" hands the route to the program through window.external.GetRoute as
// "lat,lon,stage;..." + "@" + "lat,lon;..." of the markers, with the proposed title; width and
// colour changes go back through SetIntValue("corrWidth") and SetStringValue("corrColor").
'use strict';

var useAutocomplete = false;
var mapa = null;
var zainicjowana = false;

function zew() { return window.external; }
function liczba(v, d) { var x = Number(v); return isFinite(x) ? x : d; }
function el(id) { return document.getElementById(id); }

// what the program set last, and what the controls show
var opcje = { corrColor: '#0000FF', corrWidth: 1000 };

// ---- the corridors the program draws -------------------------------------------------------

var corridorsComp = {
  sciezki: {},
  biezaca: null, // the path the point calls go to
  wybrana: 0,
  addPath: function (id, nazwa, kolor) {
    id = Math.round(liczba(id, 0));
    this.sciezki[id] = { id: id, nazwa: String(nazwa), kolor: String(kolor), punkty: [],
                         znaczniki: [] };
    this.biezaca = this.sciezki[id];
  },
  clearPath: function (id) {
    id = Math.round(liczba(id, 0));
    var s = this.sciezki[id];
    if (!s) {
      s = this.sciezki[id] = { id: id, nazwa: '', kolor: opcje.corrColor, punkty: [], znaczniki: [] };
    }
    s.punkty = [];
    s.znaczniki = [];
    this.biezaca = s;
  },
  addPointToPath: function (lat, lon) {
    if (this.biezaca)
      this.biezaca.punkty.push([liczba(lat, 0), liczba(lon, 0)]);
  },
  addMarkerToPath: function (lat, lon, etykieta) {
    if (this.biezaca)
      this.biezaca.znaczniki.push({ lat: liczba(lat, 0), lon: liczba(lon, 0),
                                    etykieta: String(etykieta) });
  },
  selectPath: function (id) {
    id = Math.round(liczba(id, 0));
    this.wybrana = this.sciezki[id] ? id : 0;
    edytor.zakoncz();
    var s = this.sciezki[this.wybrana];
    pokazTryb(s ? 'Korytarz: ' + s.nazwa : '');
    if (s)
      el('tytul').value = s.nazwa;
    rysunek.pokaz();
  },
  removePath: function (id) {
    id = Math.round(liczba(id, 0));
    delete this.sciezki[id];
    if (this.wybrana === id)
      this.wybrana = 0;
    if (this.biezaca && this.biezaca.id === id)
      this.biezaca = null;
    rysunek.pokaz();
  },
  wybranaSciezka: function () { return this.sciezki[this.wybrana] || null; }
};

function setOptionValue(nazwa, wartosc) {
  nazwa = String(nazwa);
  if (nazwa === 'corrColor') {
    var k = String(wartosc);
    if (/^#?[0-9a-fA-F]{6}$/.test(k))
      opcje.corrColor = ('#' + k.replace('#', '')).toUpperCase();
    el('kolor').value = opcje.corrColor.toLowerCase();
  } else if (nazwa === 'corrWidth') {
    var w = Math.round(liczba(wartosc, 0));
    if (w > 0)
      opcje.corrWidth = w;
    el('szerokosc').value = String(opcje.corrWidth);
  }
  rysunek.pokaz();
}

function selectCorridor() {
  var s = corridorsComp.wybranaSciezka();
  if (!s || !mapa)
    return;
  var b = L.latLngBounds([]);
  s.punkty.forEach(function (p) { b.extend(p); });
  s.znaczniki.forEach(function (z) { b.extend([z.lat, z.lon]); });
  if (b.isValid())
    mapa.fitBounds(b, { padding: [30, 30], animate: false });
}

function newCorridor() {
  corridorsComp.wybrana = 0;
  el('tytul').value = 'Korytarz';
  edytor.zacznij([]);
  pokazTryb('Nowy korytarz');
}

function editCorridor() {
  var s = corridorsComp.wybranaSciezka();
  if (!s)
    return;
  edytor.zacznij(s.znaczniki);
  pokazTryb('Edycja: ' + s.nazwa);
}

function hidePoly() {
  edytor.zakoncz();
  pokazTryb('');
  rysunek.pokaz();
}

function pokazTryb(t) { el('tryb').textContent = t; }

// ---- routing -------------------------------------------------------------------------------

// One leg between two markers through the page server's road routing; a straight line when the
// page has no server, the server answers no route, or the answer is not a route.
var trasyOdcinkow = {};
function trasaOdcinka(a, b) {
  var klucz = a.lat.toFixed(6) + ',' + a.lon.toFixed(6) + ';' + b.lat.toFixed(6) + ',' + b.lon.toFixed(6);
  if (trasyOdcinkow[klucz])
    return trasyOdcinkow[klucz];
  var prosta = [[a.lat, a.lon], [b.lat, b.lon]];
  var p;
  if (typeof fetch === 'function' && /^https?:$/.test(location.protocol)) {
    var adres = '/trasa?pkt=' + a.lon.toFixed(6) + ',' + a.lat.toFixed(6) + ';' + b.lon.toFixed(6)
                + ',' + b.lat.toFixed(6);
    p = fetch(adres).then(function (r) { return r.ok ? r.json() : null; })
      .then(function (j) {
        if (!j || !Array.isArray(j.points) || j.points.length < 2)
          return prosta;
        var w = [];
        for (var i = 0; i < j.points.length; ++i) {
          var q = j.points[i];
          if (!Array.isArray(q) || !isFinite(q[0]) || !isFinite(q[1]))
            return prosta;
          w.push([Number(q[0]), Number(q[1])]);
        }
        return w;
      })
      .catch(function () { return prosta; });
  } else {
    p = Promise.resolve(prosta);
  }
  trasyOdcinkow[klucz] = p;
  return p;
}

// ---- the route the user edits --------------------------------------------------------------

var edytor = {
  aktywny: false,
  znaczniki: [],
  odcinki: [],    // the routed legs, [[lat, lon], ...] each, once known
  pokolenie: 0,
  oczekiwanie: Promise.resolve(),
  zacznij: function (znaczniki) {
    this.aktywny = true;
    this.znaczniki = znaczniki.map(function (z) { return { lat: z.lat, lon: z.lon }; });
    document.body.classList.add('edycja');
    this.przelicz();
  },
  zakoncz: function () {
    this.aktywny = false;
    this.znaczniki = [];
    this.odcinki = [];
    ++this.pokolenie;
    document.body.classList.remove('edycja');
    przyciski();
  },
  dodaj: function (lat, lon) {
    if (!this.aktywny)
      return;
    this.znaczniki.push({ lat: liczba(lat, 0), lon: liczba(lon, 0) });
    this.przelicz();
  },
  przesun: function (i, lat, lon) {
    if (!this.aktywny || i < 0 || i >= this.znaczniki.length)
      return;
    this.znaczniki[i] = { lat: liczba(lat, 0), lon: liczba(lon, 0) };
    this.przelicz();
  },
  usun: function (i) {
    if (!this.aktywny || i < 0 || i >= this.znaczniki.length)
      return;
    this.znaczniki.splice(i, 1);
    this.przelicz();
  },
  wyczysc: function () {
    if (!this.aktywny)
      return;
    this.znaczniki = [];
    this.przelicz();
  },
  // the legs are routed again; a result that a later change overtook is dropped
  przelicz: function () {
    var self = this, pokolenie = ++this.pokolenie, z = this.znaczniki;
    var prosby = [];
    for (var i = 0; i + 1 < z.length; ++i)
      prosby.push(trasaOdcinka(z[i], z[i + 1]));
    this.odcinki = [];
    for (var k = 0; k + 1 < z.length; ++k)
      this.odcinki.push([[z[k].lat, z[k].lon], [z[k + 1].lat, z[k + 1].lon]]);
    przyciski();
    rysunek.pokaz();
    this.oczekiwanie = Promise.all(prosby).then(function (odcinki) {
      if (pokolenie !== self.pokolenie)
        return false;
      self.odcinki = odcinki;
      rysunek.pokaz();
      return true;
    });
    return this.oczekiwanie;
  },
  // the route points with their stage (the leg they lie in) and the markers, as GetRoute takes them
  teksty: function () {
    var t = [], z = this.znaczniki;
    if (z.length === 1)
      t.push(z[0].lat.toFixed(6) + ',' + z[0].lon.toFixed(6) + ',0');
    for (var i = 0; i < this.odcinki.length; ++i) {
      var o = this.odcinki[i];
      for (var j = i > 0 ? 1 : 0; j < o.length; ++j)
        t.push(o[j][0].toFixed(6) + ',' + o[j][1].toFixed(6) + ',' + i);
    }
    var m = z.map(function (q) { return q.lat.toFixed(6) + ',' + q.lon.toFixed(6); });
    return { trasa: t.join(';'), znaczniki: m.join(';') };
  },
  // "Zapisz trasę": once every leg is routed
  wyslij: function () {
    var self = this;
    if (!this.aktywny || this.znaczniki.length === 0)
      return Promise.resolve(false);
    var pokolenie = this.pokolenie;
    return this.oczekiwanie.then(function () {
      if (pokolenie !== self.pokolenie)
        return self.wyslij();
      var d = self.teksty();
      var tytul = el('tytul').value || 'Korytarz';
      zew().GetRoute(d.trasa + '@' + d.znaczniki, 1, tytul);
      return true;
    });
  }
};

function przyciski() {
  el('zapisz').disabled = !edytor.aktywny || edytor.znaczniki.length === 0;
  el('wyczysc').disabled = !edytor.aktywny || edytor.znaczniki.length === 0;
}

// ---- drawing -------------------------------------------------------------------------------

var rysunek = {
  warstwa: null,
  pasmo: null,
  // the band's pixels at the map's centre for the corridor's width on either side of the route
  szerokoscPasma: function () {
    if (!mapa)
      return 5;
    var c = mapa.getCenter();
    var metryNaPiksel = 40075016.686 * Math.cos(c.lat * Math.PI / 180) / Math.pow(2, mapa.getZoom() + 8);
    return Math.max(5, Math.round(2 * opcje.corrWidth / metryNaPiksel));
  },
  znacznik: function (lat, lon, etykieta, klasa, przeciagany, indeks) {
    var e = document.createElement('div');
    e.className = 'znacznik' + (klasa ? ' ' + klasa : '');
    e.textContent = etykieta;
    var m = L.marker([lat, lon], { icon: L.divIcon({ className: '', html: e, iconSize: [22, 22],
                                                      iconAnchor: [11, 11] }),
                                   draggable: przeciagany, keyboard: false });
    if (przeciagany) {
      m.on('dragend', function () {
        var p = m.getLatLng();
        edytor.przesun(indeks, p.lat, p.lng);
      });
      m.on('contextmenu', function (ev) {
        L.DomEvent.stop(ev);
        edytor.usun(indeks);
      });
    }
    return m;
  },
  pokaz: function () {
    if (!mapa)
      return;
    this.warstwa.clearLayers();
    this.pasmo = null;
    var linia = [], znaczniki = [], self = this;
    if (edytor.aktywny) {
      var z = edytor.znaczniki;
      for (var i = 0; i < edytor.odcinki.length; ++i)
        linia = linia.concat(i > 0 ? edytor.odcinki[i].slice(1) : edytor.odcinki[i]);
      z.forEach(function (q, k) {
        var klasa = k === 0 ? 'poczatek' : k === z.length - 1 ? 'koniec' : '';
        znaczniki.push(self.znacznik(q.lat, q.lon, String(k + 1), klasa, true, k));
      });
    } else {
      var s = corridorsComp.wybranaSciezka();
      if (s) {
        var zn = s.znaczniki;
        if (zn.length)
          linia.push([zn[0].lat, zn[0].lon]);
        linia = linia.concat(s.punkty);
        if (zn.length > 1)
          linia.push([zn[zn.length - 1].lat, zn[zn.length - 1].lon]);
        zn.forEach(function (q, k) {
          var klasa = k === 0 ? 'poczatek' : k === zn.length - 1 ? 'koniec' : '';
          znaczniki.push(self.znacznik(q.lat, q.lon, q.etykieta, klasa, false, k));
        });
      }
    }
    if (linia.length > 1) {
      this.pasmo = L.polyline(linia, { color: opcje.corrColor, weight: this.szerokoscPasma(),
                                       opacity: 0.25, lineCap: 'round', lineJoin: 'round',
                                       interactive: false });
      this.warstwa.addLayer(this.pasmo);
      this.warstwa.addLayer(L.polyline(linia, { color: opcje.corrColor, weight: 3, opacity: 0.9,
                                                interactive: false }));
    }
    znaczniki.forEach(function (m) { self.warstwa.addLayer(m); });
  }
};

// ---- start ---------------------------------------------------------------------------------

function fullInitialize(lat, lon, zoom) {
  if (zainicjowana)
    return;
  zainicjowana = true;
  mapa = L.map('map', { attributionControl: false, zoomSnap: 1, doubleClickZoom: false });
  L.tileLayer('velmo://kafle/{z}/{x}/{y}', { minZoom: 0, maxZoom: 19, tileSize: 256 }).addTo(mapa);
  mapa.setView([liczba(lat, 52), liczba(lon, 19)], Math.round(liczba(zoom, 8)));
  rysunek.warstwa = L.layerGroup().addTo(mapa);
  mapa.on('click', function (e) { edytor.dodaj(e.latlng.lat, e.latlng.lng); });
  mapa.on('zoomend', function () {
    if (rysunek.pasmo)
      rysunek.pasmo.setStyle({ weight: rysunek.szerokoscPasma() });
  });
  el('zapisz').addEventListener('click', function () { edytor.wyslij(); });
  el('wyczysc').addEventListener('click', function () { edytor.wyczysc(); });
  el('szerokosc').addEventListener('change', function () {
    var w = Math.round(liczba(el('szerokosc').value, 0));
    if (w <= 0) {
      el('szerokosc').value = String(opcje.corrWidth);
      return;
    }
    opcje.corrWidth = w;
    rysunek.pokaz();
    zew().SetIntValue('corrWidth', w);
  });
  el('kolor').addEventListener('change', function () {
    var k = String(el('kolor').value);
    if (!/^#[0-9a-fA-F]{6}$/.test(k))
      return;
    opcje.corrColor = k.toUpperCase();
    rysunek.pokaz();
    zew().SetStringValue('corrColor', k.substring(1).toUpperCase());
  });
  przyciski();
  setTimeout(function () { zew().SetIntValue('mapInitialized', 1); }, 0);
}

// What the tests read: the corridors as the program drew them, the selection, the options, the
// edited route and what is drawn now.
function stanKorytarzy() {
  var sciezki = {};
  Object.keys(corridorsComp.sciezki).forEach(function (k) {
    var s = corridorsComp.sciezki[k];
    sciezki[k] = { nazwa: s.nazwa, kolor: s.kolor, punkty: s.punkty.length,
                   etykiety: s.znaczniki.map(function (z) { return z.etykieta; }) };
  });
  var etykiety = [];
  document.querySelectorAll('#map .znacznik').forEach(function (e) { etykiety.push(e.textContent); });
  return { wybrana: corridorsComp.wybrana, sciezki: sciezki, kolor: opcje.corrColor,
           szerokosc: opcje.corrWidth, edycja: edytor.aktywny, znaczniki: edytor.znaczniki.length,
           etykiety: etykiety, pasmo: rysunek.pasmo ? rysunek.pasmo.options.weight : 0,
           kolorPasma: rysunek.pasmo ? rysunek.pasmo.options.color : '',
           tryb: el('tryb').textContent, autocomplete: useAutocomplete };
}
