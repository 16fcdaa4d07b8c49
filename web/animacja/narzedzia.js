// The route animation page's map tools: drawing a new area (a rectangle, a polygon or a circle)
// ended through the window's area menu, measuring a distance, taking a point's coordinates and a
// route of markers the window saves as a corridor or sends to the vehicle's terminal. The window
// starts each tool through its map menu; the toolbar's buttons start the same tools. Points go to
// the window latitude first, with '.' and six decimals.
'use strict';

var ostatniPunkt = null; // the point of the last right-click on the map
var trybKlikniecia = ''; // '', 'wspolrzedne' (the next click copies its point), 'trasa'

function tekstPunktu(p) { return p.lat.toFixed(6) + ',' + p.lng.toFixed(6); }
function punktMenu() { return ostatniPunkt || mapa.getCenter(); }

// --- drawing a new area ------------------------------------------------------------------------
// 1 a rectangle from two corners, 2 a polygon vertex by vertex, 3 a circle from its centre and a
// point of its edge. A right-click while drawing opens the area menu (target 3, id -1); its
// "Zapisz" comes back as saveAreaDraw(-1), which hands the shape to the window.
var areaDraw = {
  rodzaj: 0,
  punkty: [],
  ksztalt: null,
  start: function (rodzaj) {
    this.anuluj();
    rodzaj = Math.round(liczba(rodzaj, 2));
    this.rodzaj = rodzaj >= 1 && rodzaj <= 3 ? rodzaj : 2;
    trybKlikniecia = '';
    L.DomUtil.addClass(mapa.getContainer(), 'rysowanie');
    narzedziaPaska.odswiez();
  },
  klik: function (p) {
    if (!this.rodzaj)
      return false;
    if (this.rodzaj !== 2 && this.punkty.length === 2)
      this.punkty = [];
    this.punkty.push(p);
    this.rysuj();
    return true;
  },
  gotowy: function () {
    var n = this.punkty.length;
    return this.rodzaj === 2 ? n >= 3 : n === 2;
  },
  rysuj: function () {
    if (this.ksztalt)
      mapa.removeLayer(this.ksztalt);
    this.ksztalt = null;
    var o = { color: '#0050ff', weight: 2, fillOpacity: 0.2, dashArray: '5 3' };
    var pk = this.punkty;
    if (this.rodzaj === 1 && pk.length === 2)
      this.ksztalt = L.rectangle(L.latLngBounds(pk[0], pk[1]), o);
    else if (this.rodzaj === 3 && pk.length === 2)
      this.ksztalt = L.circle(pk[0], L.extend({ radius: mapa.distance(pk[0], pk[1]) }, o));
    else if (pk.length)
      this.ksztalt = this.rodzaj === 2 && pk.length >= 3 ? L.polygon(pk, o) : L.polyline(pk, o);
    if (!this.ksztalt)
      return;
    this.ksztalt.addTo(mapa);
    this.ksztalt.on('contextmenu', function (e) {
      L.DomEvent.stop(e);
      areaDraw.menu(e.containerPoint);
    });
  },
  menu: function (punkt) {
    zew().ShowPopupMenu(3, Math.round(punkt.x), Math.round(punkt.y), -1);
  },
  zapisz: function (id) {
    if (!this.gotowy())
      return;
    var pk = this.punkty, r = this.rodzaj;
    id = Math.round(liczba(id, -1));
    this.anuluj();
    if (r === 1) {
      var b = L.latLngBounds(pk[0], pk[1]);
      zew().AreaBounds(id, b.getNorth(), b.getWest(), b.getSouth(), b.getEast());
    } else if (r === 2) {
      zew().AreaPoly(id, pk.map(tekstPunktu).join(';'));
    } else {
      zew().AreaCircle(id, Math.round(mapa.distance(pk[0], pk[1])), pk[0].lat, pk[0].lng);
    }
  },
  anuluj: function () {
    if (this.ksztalt && mapa)
      mapa.removeLayer(this.ksztalt);
    this.ksztalt = null;
    this.punkty = [];
    this.rodzaj = 0;
    if (mapa)
      L.DomUtil.removeClass(mapa.getContainer(), 'rysowanie');
    narzedziaPaska.odswiez();
  }
};

function startAreaDraw(rodzaj) { areaDraw.start(rodzaj); }
function saveAreaDraw(id) { areaDraw.zapisz(id); }
function cancelAreaDraw() { areaDraw.anuluj(); }

// --- measuring ---------------------------------------------------------------------------------
// Each click while it is on adds a point; the running total stands at the last one.
var distComp = {
  wlaczony: false,
  punkty: [],
  warstwa: null,
  linia: null,
  init: function () {
    this.clear();
    this.wlaczony = true;
    trybKlikniecia = '';
    this.warstwa = L.layerGroup().addTo(mapa);
    this.linia = L.polyline([], { color: '#d000d0', weight: 3, dashArray: '6 4' }).addTo(this.warstwa);
    narzedziaPaska.odswiez();
  },
  klik: function (p) {
    if (!this.wlaczony)
      return false;
    this.punkty.push(p);
    this.linia.addLatLng(p);
    var m = L.circleMarker(p, { radius: 4, color: '#d000d0', fillOpacity: 1 }).addTo(this.warstwa);
    m.bindTooltip(this.tekst(), { permanent: true, direction: 'right', className: 'pomiar' });
    return true;
  },
  metry: function () {
    var d = 0;
    for (var i = 1; i < this.punkty.length; ++i)
      d += mapa.distance(this.punkty[i - 1], this.punkty[i]);
    return d;
  },
  tekst: function () {
    var m = this.metry();
    return m < 1000 ? Math.round(m) + ' m' : (m / 1000).toFixed(2) + ' km';
  },
  clear: function () {
    if (this.warstwa && mapa)
      mapa.removeLayer(this.warstwa);
    this.warstwa = null;
    this.linia = null;
    this.punkty = [];
    this.wlaczony = false;
    narzedziaPaska.odswiez();
  }
};

// --- a route of markers ------------------------------------------------------------------------
// Markers in order, joined by straight legs; a marker can be dragged, and a right-click removes
// it. The route goes to the window as "lat,lng,leg;..." (each leg's start, then the end of the
// last), "@", then the markers "lat,lng;...": target 1 a new corridor, 2 the vehicle's terminal.
var routeComp = {
  punkty: [],
  warstwa: null,
  linia: null,
  init: function () {
    if (this.warstwa)
      this.warstwa.clearLayers();
    else if (mapa)
      this.warstwa = L.layerGroup().addTo(mapa);
    this.punkty = [];
    this.linia = null;
    this.odswiez();
  },
  dodaj: function (lat, lng) {
    if (!this.warstwa)
      this.init();
    var self = this;
    var m = L.marker([lat, lng], { draggable: true, keyboard: false,
                                   icon: L.divIcon({ className: 'znacznik-trasy', iconSize: [18, 18] }) });
    m.on('drag', function () { self.rysujLinie(); });
    m.on('dragend', function () { self.odswiez(); });
    m.on('contextmenu', function (e) {
      L.DomEvent.stop(e);
      self.usun(self.punkty.indexOf(m));
    });
    m.addTo(this.warstwa);
    this.punkty.push(m);
    this.odswiez();
  },
  usun: function (i) {
    if (i < 0 || i >= this.punkty.length)
      return;
    this.warstwa.removeLayer(this.punkty[i]);
    this.punkty.splice(i, 1);
    this.odswiez();
  },
  polozenia: function () { return this.punkty.map(function (m) { return m.getLatLng(); }); },
  rysujLinie: function () {
    var p = this.polozenia();
    if (!this.linia)
      this.linia = L.polyline([], { color: '#cc3300', weight: 4, opacity: 0.8, interactive: false })
                     .addTo(this.warstwa);
    this.linia.setLatLngs(p);
  },
  odswiez: function () {
    if (!this.warstwa)
      return;
    this.rysujLinie();
    // the markers are numbered in route order, again after every change
    this.punkty.forEach(function (m, i) {
      m.setIcon(L.divIcon({ className: 'znacznik-trasy', html: String(i + 1), iconSize: [18, 18] }));
    });
    panelTrasy.odswiez();
  },
  dane: function () {
    var p = this.polozenia(), trasa = [];
    if (p.length === 1)
      trasa.push(tekstPunktu(p[0]) + ',0');
    for (var i = 0; i + 1 < p.length; ++i) {
      trasa.push(tekstPunktu(p[i]) + ',' + i);
      if (i + 2 === p.length)
        trasa.push(tekstPunktu(p[i + 1]) + ',' + i);
    }
    return trasa.join(';') + '@' + p.map(tekstPunktu).join(';');
  },
  wyslij: function (target, tytul) {
    if (!this.punkty.length)
      return false;
    zew().GetRoute(this.dane(), target, tytul === undefined ? panelTrasy.tytul() : String(tytul));
    return true;
  }
};

function addPointToRoute() {
  var p = punktMenu();
  routeComp.dodaj(p.lat, p.lng);
}

function getCoordinates() {
  var p = punktMenu();
  zew().GetCoords(p.lat, p.lng);
}

// The route's own menu: a panel at the map's lower left while the route has markers.
var panelTrasy = {
  panel: null,
  tytul: function () {
    var e = document.getElementById('trasa-tytul');
    var t = e ? e.value.trim() : '';
    return t || 'Trasa';
  },
  odswiez: function () {
    if (!mapa)
      return;
    if (!this.panel) {
      var Panel = L.Control.extend({
        onAdd: function () {
          var d = L.DomUtil.create('div', 'trasa-panel');
          L.DomEvent.disableClickPropagation(d);
          L.DomEvent.disableScrollPropagation(d);
          var t = L.DomUtil.create('input', '', d);
          t.id = 'trasa-tytul';
          t.placeholder = 'Nazwa trasy';
          [['trasa-korytarz', 'Zapisz jako korytarz', function () { routeComp.wyslij(1); }],
           ['trasa-pojazd', 'Wyślij do pojazdu', function () { routeComp.wyslij(2); }],
           ['trasa-wyczysc', 'Wyczyść', function () { routeComp.init(); }]].forEach(function (b) {
            var e = L.DomUtil.create('button', '', d);
            e.type = 'button';
            e.id = b[0];
            e.textContent = b[1];
            e.addEventListener('click', b[2]);
          });
          return d;
        }
      });
      this.panel = new Panel({ position: 'bottomleft' });
    }
    if (routeComp.punkty.length)
      this.panel.addTo(mapa);
    else
      this.panel.remove();
  }
};

// --- the toolbar's tools -----------------------------------------------------------------------
var narzedziaPaska = {
  // the button id, its caption, its hint
  przyciski: [['narz-obszar', 'Obszar ▾', 'Rysuj obszar'], ['narz-pomiar', 'Pomiar', 'Pomiar odległości'],
              ['narz-wspolrzedne', 'Współrzędne', 'Współrzędne punktu'],
              ['narz-trasa', 'Trasa', 'Wyznacz trasę']],
  zbuduj: function (rodzic) {
    var self = this;
    var p = {};
    this.przyciski.forEach(function (n) {
      var b = document.createElement('button');
      b.id = n[0];
      b.type = 'button';
      b.textContent = n[1];
      b.title = n[2];
      rodzic.appendChild(b);
      p[n[0]] = b;
    });
    var lista = document.createElement('div');
    lista.id = 'narz-obszar-lista';
    [[1, 'Prostokąt'], [2, 'Wielokąt'], [3, 'Okrąg']].forEach(function (r) {
      var b = document.createElement('button');
      b.type = 'button';
      b.id = 'narz-obszar-' + r[0];
      b.textContent = r[1];
      b.addEventListener('click', function () { lista.style.display = 'none'; startAreaDraw(r[0]); });
      lista.appendChild(b);
    });
    document.body.appendChild(lista);
    p['narz-obszar'].addEventListener('click', function (e) {
      if (areaDraw.rodzaj) {
        areaDraw.anuluj();
        return;
      }
      var r = e.target.getBoundingClientRect();
      lista.style.left = Math.round(r.left) + 'px';
      lista.style.top = Math.round(r.bottom + 2) + 'px';
      lista.style.display = lista.style.display === 'block' ? 'none' : 'block';
    });
    p['narz-pomiar'].addEventListener('click', function () {
      if (distComp.wlaczony)
        distComp.clear();
      else
        distComp.init();
    });
    p['narz-wspolrzedne'].addEventListener('click', function () {
      self.tryb(trybKlikniecia === 'wspolrzedne' ? '' : 'wspolrzedne');
    });
    p['narz-trasa'].addEventListener('click', function () {
      self.tryb(trybKlikniecia === 'trasa' ? '' : 'trasa');
    });
  },
  tryb: function (t) {
    trybKlikniecia = t;
    if (t) {
      areaDraw.anuluj();
      distComp.clear();
    }
    this.odswiez();
  },
  // the button of the tool in use stands pressed
  odswiez: function () {
    var stan = { 'narz-obszar': !!areaDraw.rodzaj, 'narz-pomiar': distComp.wlaczony,
                 'narz-wspolrzedne': trybKlikniecia === 'wspolrzedne', 'narz-trasa': trybKlikniecia === 'trasa' };
    for (var id in stan) {
      var b = document.getElementById(id);
      if (b)
        b.classList.toggle('wcisniety', stan[id]);
    }
    if (mapa)
      mapa.getContainer().classList.toggle('celownik', !!(trybKlikniecia || areaDraw.rodzaj || distComp.wlaczony));
  }
};

// The map's clicks and right-clicks go to the tool in use first.
function podlaczNarzedzia() {
  mapa.on('click', function (e) {
    if (areaDraw.klik(e.latlng) || distComp.klik(e.latlng))
      return;
    if (trybKlikniecia === 'wspolrzedne') {
      narzedziaPaska.tryb('');
      zew().GetCoords(e.latlng.lat, e.latlng.lng);
    } else if (trybKlikniecia === 'trasa') {
      routeComp.dodaj(e.latlng.lat, e.latlng.lng);
    }
  });
  routeComp.init();
}

// A right-click on the map: the point is kept for the menu's tools; while an area is drawn the
// area menu opens instead of the map menu.
function menuMapy(e) {
  ostatniPunkt = e.latlng;
  if (areaDraw.rodzaj && areaDraw.punkty.length) {
    areaDraw.menu(e.containerPoint);
    return;
  }
  zew().ShowPopupMenu(1, Math.round(e.containerPoint.x), Math.round(e.containerPoint.y), 0);
}

// What the tests read of the tools.
function stanNarzedzi() {
  return { rysowanie: areaDraw.rodzaj, punktyRysowania: areaDraw.punkty.length, ksztalt: !!areaDraw.ksztalt,
           pomiar: distComp.wlaczony, punktyPomiaru: distComp.punkty.length, metry: distComp.metry(),
           znaczniki: routeComp.punkty.length, daneTrasy: routeComp.dane(), tryb: trybKlikniecia,
           panelTrasy: !!(panelTrasy.panel && panelTrasy.panel._map) };
}
