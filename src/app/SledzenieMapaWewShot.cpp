// The shots of the vector-map tracking window: a simulated fleet's vehicles spread over the streets
// of its home town on the map server stand-in's tiles, with their information boxes, a followed
// vehicle with its cross-hair, trails with stop marks; and the same fleet as plates.
#include "app/SledzenieMapaWewShot.h"

#include "app/MapaObszarowShot.h"
#include "core/Cp1250.h"
#include "core/RoboczeUrzadzenia.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Towns.h"
#include "maps/MapaWektorowa.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "tracking/ui/SledzenieMapaWew.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QTableView>

#include <cmath>
#include <map>
#include <random>

namespace velmo {

namespace {

using namespace sledzenie;

// Splits degrees into a word of degrees and whole minutes, and ten-thousandths of a minute. For
// 52.2297 the minutes are 13.782, which gives 5213 and 7820. Even 180 degrees makes only 18000,
// which fits the 16-bit word.
void ddmm(double st, std::int16_t &slowo, std::int16_t &ulamek)
{
    const int d = int(st);
    const double min = (st - d) * 60;
    slowo = std::int16_t(d * 100 + int(min));
    ulamek = std::int16_t(std::lround((min - int(min)) * 10000));
}

// Takes longitude before latitude, the order used by the callers here, although latitude is
// written first.
void ustawPozycje(TRekZdarzenieStare &s, double dl, double sz)
{
    std::int16_t a = 0, b = 0;
    ddmm(sz, a, b);
    s.UstawSzerokoscDDMM(a);
    s.UstawSzerokoscUlamek(b);
    ddmm(dl, a, b);
    s.UstawDlugoscDDMM(a);
    s.UstawDlugoscUlamek(b);
}

// Makes one trail point. Slots 0 and 1 hold the latitude pair, 2 and 3 the longitude pair. The
// inputs are 1 only at a speed above zero, so a stop differs from a drive in both speed and
// inputs.
TRekZdarzenieLite punktOgona(double czas, double dl, double sz, int predkosc)
{
    TRekZdarzenieLite e;
    e.UstawCzas(czas);
    std::int16_t a = 0, b = 0;
    ddmm(sz, a, b);
    e.UstawPozycje(0, a);
    e.UstawPozycje(1, b);
    ddmm(dl, a, b);
    e.UstawPozycje(2, a);
    e.UstawPozycje(3, b);
    e.UstawPredkosc(std::uint8_t(predkosc));
    e.UstawWejscia(predkosc > 0 ? 1 : 0);
    e.UstawFlagi(1);
    return e;
}

// Builds the filled window; the caller owns it. With tablice set there are 240 vehicles at scale
// 12 shown as plates, otherwise 120 at scale 11 with trails and data boxes. The steps depend on
// each other: services before the window, the map view before vehicle positions, and vehicle
// states before the list and layers are refreshed.
QWidget *podgladPozycji(bool tablice)
{
    const fleetsim::FleetModel flota(11, tablice ? 240 : 120);
    const fleetsim::VehicleSpec &v0 = flota.vehicles().front();
    const int miasto = v0.homeTown;
    const fleetsim::Town &town = fleetsim::towns()[size_t(miasto)];
    // One moment is captured by each clock callback and used for each timestamp, so ages on the
    // picture do not drift while the window is being built.
    const TDateTime teraz = velmo::now();

    // The callbacks receive this map while it is still empty and see the entries added later,
    // because they share it. A std::map keeps its elements in place on insertion, so a state
    // pointer already handed out stays valid.
    auto stany = std::make_shared<std::map<std::int32_t, TStanPojazdu>>();
    TOSledzenieMapaWew::TUslugi u;
    u.zarejestrowane = false;
    u.dane.baza = []() -> const TOWarstwaBaz * { return nullptr; };
    u.dane.nazwy = []() -> TOCacheDanychB * { return nullptr; };
    u.dane.stanPojazdu = [stany](std::int32_t id) -> const TStanPojazdu * {
        const auto it = stany->find(id);
        return it == stany->end() ? nullptr : &it->second;
    };
    u.dane.wlaczOdpytywanie = [] {};
    u.dane.dzwiek = [](const QString &) {};
    u.dane.teraz = [teraz] { return teraz; };
    u.lista.teraz = [teraz] { return teraz; };
    u.lista.przerwaSMS = [] { return 0; };
    // Counter values are derived from the id to differ between vehicles: id 7 gives 120700 and
    // 121700.
    u.lista.trzyWartosci = [](std::int32_t id, std::int32_t &m, std::int32_t &t, std::int32_t &d) {
        m = 120000 + id * 100;
        t = 121000 + id * 100;
        d = 0;
        return true;
    };
    u.lista.nazwaKierowcyPojazdu = [](std::int32_t, std::int32_t k) {
        return k % 2 ? QStringLiteral("Jan Kowalski") : QStringLiteral("Piotr Nowak");
    };
    u.warstwa.stanPojazdu = u.dane.stanPojazdu;
    u.warstwa.teraz = [teraz] { return teraz; };
    u.warstwa.nazwaKierowcy = [](std::int32_t, std::int32_t k) {
        return k % 2 ? QStringLiteral("Jan Kowalski") : QStringLiteral("Piotr Nowak");
    };
    u.warstwa.tekstDodatkowy = [](std::int32_t id) {
        return id % 5 == 0 ? QStringLiteral("600 100 %1").arg(200 + id) : QString();
    };
    u.warstwa.stanKierowcy = [](std::int32_t) {
        return std::optional<TCzasyKierowcy>(TCzasyKierowcy{250, 320, 45, 0, 0.25});
    };
    u.lista.stanKierowcy = u.warstwa.stanKierowcy;
    std::vector<std::int32_t> wszystkie;
    for (const auto &v : flota.vehicles())
        wszystkie.push_back(v.id);
    u.wszystkie = [wszystkie] { return wszystkie; };

    // every column kind of the list shown
    TRekOpcjeMapySMW opcje = TRekOpcjeMapySMW::Wczytaj();
    // The options are saved before the window is constructed, since nothing later in this function
    // hands them to it.
    opcje.Kolumny.fill(true);
    opcje.Zapisz();
    auto *okno = new TOSledzenieMapaWew(u, nullptr);
    okno->resize(1700, 960);
    // The window has not been shown yet, so the layout is run by hand; otherwise the map would be
    // sized below from a field that has no final geometry.
    if (okno->layout())
        okno->layout()->activate();
    TMapaSMWLogika &mapa = okno->Mapa();
    const QString kafle = programFolder() + QStringLiteral("cacheT/");
    mapa.Mapa().UstawFolderKafli(kafle);
    mapa.UstawRozmiar(okno->Pole().width(), okno->Pole().height());
    mapa.SrodekSz = town.lat;
    mapa.SrodekDl = town.lon;
    mapa.Skala = mapa.Suwak = tablice ? 12 : 11;
    // the tiles of a view larger than the window's, whatever size its map gets on showing
    QImage duzy(2400, 1600, QImage::Format_RGB888);
    // A second, off-screen map with the same centre and scale. It determines which tiles are
    // written, and its pixel grid is used further down to scatter the vehicles.
    TOMapaWektorowa widok;
    widok.UstawBitmape(&duzy);
    widok.UstawFolderKafli(kafle);
    widok.UstawWidok(mapa.SrodekSz, mapa.SrodekDl, mapa.Skala);
    zapiszKafleWidoku(widok, kafle);
    mapa.Mapa().UstawWidok(mapa.SrodekSz, mapa.SrodekDl, mapa.Skala);
    mapa.StanMapy = 0;
    mapa.OdswiezMape(true);

    okno->WybierzWszystkie();
    const fleetsim::RoadNetwork &siec = fleetsim::RoadNetwork::instance();
    // The fixed seed gives the same sequence of numbers on each run, so pictures can be compared
    // between runs.
    std::mt19937 los(5);
    // over the map part of a 1700 x 960 window
    std::uniform_int_distribution<int> px(1200 - 580, 1200 + 580), py(800 - 360, 800 + 360);
    int n = 0;
    std::int32_t sledzony = 0;
    for (const auto &v : flota.vehicles()) {
        // Only vehicles present in the window's data are filled, so WybierzWszystkie has to come
        // first.
        TRekPodgladuPojazdu *p = okno->Dane().Pojazd(v.id);
        if (!p)
            continue;
        // Counts from 1 and skips absent vehicles. The modulo tests below use it to spread the
        // variants evenly.
        ++n;
        p->SN = v.sn;
        // The cut comes after the conversion: Cp1250 uses one byte per character, so 40 bytes
        // never split a letter.
        p->Nazwa = toCp1250(QString::fromStdString(v.name)).left(40);
        p->Rejestracja = toCp1250(QString::fromStdString(v.plate)).left(10);
        p->WBazie = true;
        p->PolaInfo = {2, 3, 6, 7};
        Robocze::IkonaPojazduKoduj(kolorRGB(5, 198, 69), kKolorBialy, n % 12, p->IKHI, p->IKLO);
        const GeoPoint g = widok.PikselNaPunktGeo(QPoint(px(los), py(los)));
        // near the centre on the town's streets, further out where they are
        const fleetsim::NetworkPosition np = n % 4 == 0 ? siec.snapToStreets(miasto, g.lat, g.lon)
                                                        : fleetsim::NetworkPosition{};
        // Three vehicles in four keep their random point. The fourth is moved to a street, unless
        // the snap found none.
        const double sz = np.valid() ? np.at.lat : g.lat, dl = np.valid() ? np.at.lon : g.lon;
        TRekZdarzenieStare &s = p->Stan;
        s.UstawIdZdarzenia(v.id);
        s.UstawCzas(teraz);
        ustawPozycje(s, dl, sz);
        const bool jedzie = n % 3 != 0;
        // Every third vehicle stands. The others drive at 20 to 79, for example 27 for n = 1.
        s.UstawPredkosc(std::uint8_t(jedzie ? 20 + (n * 7) % 60 : 0));
        s.UstawKurs(std::int16_t((n * 47) % 360));
        s.UstawStan2(std::uint8_t(n % 7 == 0 ? 2 : 1));
        s.UstawStanJazdy(1);
        // as an older device reports them: its voltage byte (0.1425 V a step) and its satellites;
        // one battery running low and one receiver seeing too few satellites
        s.UstawNapiecieVM(std::uint8_t(n == 5 ? 78 : 88 + n % 8));
        s.setU8(TRekZdarzenieStare::kOffsetLST, std::uint8_t(n == 8 ? 2 : 7 + n % 5));
        s.zapisz<std::int16_t>(TRekZdarzenieStare::kOffsetS, std::int16_t(n % 4 == 0 ? 0 : 1000 + n));
        p->Kierowca2 = n % 9 == 0 ? 2000 + n : 0;
        // Every eleventh vehicle has been in its state for 45 minutes, the others for 0 to 4.
        p->CzasStanu = teraz - (n % 11 == 0 ? 45 : n % 5) / 1440.0;
        if (n % 13 == 0) {
            TRekKomunikatDoWyswietlenia k;
            k.Nazwa = "Komunikat";
            k.Komunikat.CZ = teraz - 12 / 1440.0;
            k.Komunikat.TR = toCp1250(QStringLiteral("Rozładunek zakończony"));
            k.Kolor = kolorRGB(255, 255, 255);
            k.KolorTekstu = kolorRGB(0, 0, 160);
            p->Komunikaty.push_back(k);
        }
        // a trail of the last two hours with two stops for every fifteenth vehicle
        TStanPojazdu wpis;
        wpis.IdPojazdu = v.id;
        wpis.SN = v.sn;
        // This is a copy, so it has to follow the last change made to s.
        wpis.Stan = s;
        if (n % 15 == 1) {
            double d = dl, z = sz;
            const double kx = 0.0009 * ((n % 2) ? 1 : -1), ky = 0.0006;
            std::vector<TRekZdarzenieLite> ogon;
            // The walk starts at the vehicle and moves away from it, which is why the list is
            // reversed afterwards. Of its 61 points, those at m = 96 to 82 and m = 40 to 32 stay
            // in place and form the two stops.
            for (int m = 120; m >= 0; m -= 2) {
                const bool postoj = (m > 80 && m <= 96) || (m > 30 && m <= 40);
                ogon.push_back(punktOgona(teraz - m / 1440.0, d, z, postoj ? 0 : 45));
                if (!postoj) {
                    d -= kx;
                    z -= ky * std::sin(m / 9.0);
                }
            }
            // the tail runs oldest first and ends at the vehicle
            std::reverse(ogon.begin(), ogon.end());
            // Reversing also turned the times round, so they are set anew at 2-minute steps: the
            // last point gets teraz and the first gets 120 minutes earlier. The stop made at m =
            // 96 to 82 thus ends up 24 to 38 minutes ago.
            for (std::size_t i = 0; i < ogon.size(); ++i)
                ogon[i].UstawCzas(teraz - double(ogon.size() - 1 - i) * 2 / 1440.0);
            wpis.OgonPozycji = std::move(ogon);
            // The first vehicle with a trail, n = 1, becomes the followed one.
            if (!sledzony)
                sledzony = v.id;
        }
        (*stany)[v.id] = std::move(wpis);
    }
    // The list and the screen are refreshed only now, when each vehicle has its data and its entry
    // in stany.
    okno->Lista().PrzebudujKolejnosc();
    okno->Ekran().Odswiez();
    okno->UstawSledzonyPojazd(sledzony);
    okno->Lista().SledzonyId = sledzony;

    // trails with the stops of every vehicle, or plates
    for (QCheckBox *c : okno->findChildren<QCheckBox *>()) {
        // The boxes are found by object name, so renaming one in the window would silently leave
        // it unchanged here.
        if (c->objectName() == QLatin1String("cbOgony"))
            c->setChecked(!tablice);
        if (c->objectName() == QLatin1String("cbRejestracja"))
            c->setChecked(tablice);
        if (c->objectName() == QLatin1String("cbDanePojazdow"))
            c->setChecked(!tablice);
        if (c->objectName() == QLatin1String("cbDaneTacho"))
            c->setChecked(false);
    }
    TOpcjeWarstwySMW &o = okno->Odswiezanie().Opcje;
    o.Ogony.PostojeWszystkich = true;
    o.Ogony.Grubosc = 4;
    okno->Odswiezanie().RysujWarstwePojazdow(true);
    okno->setWindowTitle(QStringLiteral("Podgląd pozycji pojazdów"));
    // widok holds a plain pointer to the local image duzy, so it is detached before both go out of
    // scope.
    widok.UstawBitmape(nullptr);
    return okno;
}

// The window shown, so that its map and vehicles are drawn as on the screen.
void pokazany(QWidget *w)
{
    w->show();
    QCoreApplication::processEvents();
}

// The window with one of its menus open at a point of the given child.
QWidget *zMenu(QWidget *w, QWidget *nad, QMenu *menu, QPoint gdzie)
{
    // The menu is never really opened, only painted, so the signal is sent by hand to let its
    // handlers prepare the entries. Their texts can change its size, hence adjustSize comes after.
    Q_EMIT menu->aboutToShow();
    menu->adjustSize();
    // The menu is painted into a picture of the window. The inner block ends the painter before
    // the pixmap is passed on.
    QPixmap px = w->grab();
    {
        QPainter p(&px);
        const QPoint pos = nad->mapTo(w, gdzie);
        const QPixmap m = menu->grab();
        p.drawPixmap(pos, m);
        p.setPen(QColor(120, 120, 120));
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so a 300
        // x 200 menu needs a 299 x 199 rectangle.
        p.drawRect(QRect(pos, m.size()).adjusted(0, 0, -1, -1));
    }
    auto *l = new QLabel;
    l->setWindowTitle(w->windowTitle());
    l->setPixmap(px);
    l->resize(px.size());
    // The window takes its child widgets with it, so nad and menu must not be used after this. The
    // label already has its own copy of the title and picture.
    delete w;
    return l;
}

} // namespace

void registerTrackingMapShots()
{
    registerShot(QStringLiteral("TOSledzenieMapaWew"), [] { return podgladPozycji(false); });
    registerShot(QStringLiteral("TOSledzenieMapaWew_Rejestracje"),
                 [] { return podgladPozycji(true); });
    // the list's menu over the third vehicle, the map's over a vehicle near the centre
    registerShot(QStringLiteral("TOSledzenieMapaWew_MenuListy"), [] {
        auto *okno = static_cast<TOSledzenieMapaWew *>(podgladPozycji(false));
        pokazany(okno);
        auto *lista = okno->findChild<QTableView *>();
        QMenu *menu = okno->findChild<QMenu *>(QStringLiteral("PopupMenu1"));
        // Rows count from 0, so 2 is the third vehicle. The row is selected before zMenu sends
        // aboutToShow, so the menu's handlers meet it already selected.
        lista->selectRow(2);
        const QRect r = lista->visualRect(lista->model()->index(2, 1));
        return zMenu(okno, lista->viewport(), menu, r.center());
    });
    registerShot(QStringLiteral("TOSledzenieMapaWew_MenuMapy"), [] {
        auto *okno = static_cast<TOSledzenieMapaWew *>(podgladPozycji(false));
        pokazany(okno);
        QMenu *menu = okno->findChild<QMenu *>(QStringLiteral("PopupMenu2a"));
        const QPoint p(okno->Pole().width() / 3, okno->Pole().height() / 3);
        // The click point and the row under the mouse are set before zMenu, because the menu's
        // handlers run there. If row 1 has no vehicle, WierszPodMysza keeps its value.
        okno->Mapa().KlikX = p.x();
        okno->Mapa().KlikY = p.y();
        if (const TRekPodgladuPojazdu *v = okno->Lista().PojazdWiersza(1))
            okno->Odswiezanie().WierszPodMysza = v->Id;
        return zMenu(okno, &okno->Pole(), menu, p);
    });
}

} // namespace velmo
