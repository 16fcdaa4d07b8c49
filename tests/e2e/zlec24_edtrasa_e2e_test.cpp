// The route editor of the daily orders against the emulator over loopback: a route of three server
// areas around a simulated vehicle's stops gets its road distances through ROUTE, each the road
// network's leg length in whole kilometres (truncated), also with an intermediate point steering a
// leg; an area drawn on the editor's map with "Twórz obszar" is exported and added to the route.
#include "core/RoboczeGeometria.h"
#include "e2e/TablesE2eSupport.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Simulation.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "planning/ui/Zlec24_EdTrasa.h"
#include "shell/ui/WyborZListy.h"
#include "tables/TabeleWspolne.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kDzien = 46090;

std::vector<velmo::MicroPoint> kwadrat(double lat, double lon)
{
    const double h = 0.0027, w = 0.0042; // about 300 m each way
    auto m = [](double d) {
        return std::int32_t(std::lround(d * 1e6));
    };
    return {{m(lon - w), m(lat - h)},
            {m(lon + w), m(lat - h)},
            {m(lon + w), m(lat + h)},
            {m(lon - w), m(lat + h)}};
}

// What the client makes of the network's way: the points as the answer writes them (6 decimals),
// measured on the client's earth.
double kmDrogi(const std::vector<fleetsim::GeoPoint> &przez, std::size_t *punkty = nullptr)
{
    const fleetsim::RoadPath droga = fleetsim::RoadNetwork::instance().routeThrough(przez);
    double km = 0;
    auto r6 = [](double d) {
        return std::round(d * 1e6) / 1e6;
    };
    for (std::size_t i = 1; i < droga.points.size(); ++i)
        km += Robocze::OdlegloscKm({r6(droga.points[i - 1].lat), r6(droga.points[i - 1].lon)},
                                   {r6(droga.points[i].lat), r6(droga.points[i].lon)});
    if (punkty)
        *punkty = droga.points.size();
    return km;
}

void oczekujKm(std::int32_t km, double oczekiwane)
{
    // away from a whole kilometre the truncation is exact; next to one, the rounding of the
    // coordinates on the wire may tip it
    const double ulamek = oczekiwane - std::floor(oczekiwane);
    if (ulamek > 0.01 && ulamek < 0.99)
        EXPECT_EQ(km, std::int32_t(oczekiwane)) << oczekiwane;
    else
        EXPECT_NEAR(km, oczekiwane, 1.0);
}

class Zlec24EdTrasaE2e : public velmo::test::TablesServerTest
{
protected:
    void SetUp() override
    {
        TablesServerTest::SetUp();
        velmo::mapy::ZrodloMap z;
        z.serwerKafelkowy = true;
        z.przegladarka = false;
        velmo::mapy::ustawZrodlo(z);
    }
    void TearDown() override
    {
        velmo::mapy::ustawZrodlo(std::nullopt);
        glowny::TabelaObszarow.reset();
        TablesServerTest::TearDown();
    }

    // Three stops of one simulated vehicle's day, each more than 3 km from the one before, so
    // that the client's thinning of close points keeps them.
    std::vector<fleetsim::StopTruth> trzyPostoje()
    {
        const fleetsim::FleetModel &flota = server->fleet();
        for (int d = kDzien; d < kDzien + 7; ++d)
            for (const fleetsim::VehicleSpec &v : flota.vehicles()) {
                std::vector<fleetsim::StopTruth> w;
                for (const fleetsim::StopTruth &s : flota.day(v.index, d)->truth.stops) {
                    if (!w.empty()
                        && Robocze::OdlegloscKm({w.back().lat, w.back().lon}, {s.lat, s.lon}) < 3)
                        continue;
                    w.push_back(s);
                    if (w.size() == 3)
                        return w;
                }
            }
        return {};
    }

    velmo::test::ScopedScriptedUi ui;
};

} // namespace

TEST_F(Zlec24EdTrasaE2e, RoadDistancesThroughTheServerAndANewAreaFromTheMap)
{
    const std::vector<fleetsim::StopTruth> postoje = trzyPostoje();
    ASSERT_EQ(postoje.size(), 3u);
    const QString nazwy[]
            = {QStringLiteral("Postój A"), QStringLiteral("Postój B"), QStringLiteral("Postój C")};
    // the server areas made through the program's one area editor, as obszarSerwerowy makes
    // them, over the table it loaded (a fresh editor's empty table would be saved over the file)
    TOEdycjaObszarow edytor;
    ASSERT_EQ(OEdycjaObszarow, &edytor);
    edytor.UtworzTabeleObszarow(true);
    edytor.CzasyTransmisji = {2, 2, 2, 10};
    QString nazwaNowego;
    bool serwerowy = true;
    edytor.Dialog = [&] {
        TWynikNowegoObszaru d;
        d.Wynik = 1;
        d.Nazwa = nazwaNowego;
        d.Serwerowy = serwerowy;
        return d;
    };
    for (int i = 0; i < 3; ++i) {
        nazwaNowego = nazwy[i];
        const auto w = kwadrat(postoje[std::size_t(i)].lat, postoje[std::size_t(i)].lon);
        edytor.NowyObszar(&w, 0, 0, 0, 0);
    }
    ASSERT_TRUE(glowny::TabelaObszarow);
    for (const QString &n : nazwy) {
        const TRekObszary *a = glowny::TabelaObszarow->ObszarWgNazwy(n);
        ASSERT_NE(a, nullptr);
        ASSERT_GT(a->IDSRV, 0);
    }
    ui->clear(); // the editor's "sent to the server" notes

    TRekBXML_Zlec24_Trasa trasa;
    trasa.NAZWA = QStringLiteral("Objazd klientów");
    for (const QString &n : nazwy) {
        TRekPunktTrasyZlec24 p;
        p.S_PA = n;
        trasa.Punkty.push_back(p);
    }
    TOZlec24_EdTrasa w(trasa);
    w.resize(1100, 700);
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(w.windowTitle(), QStringLiteral("Edycja trasy: Objazd klientów"));
    std::vector<fleetsim::GeoPoint> srodki;
    for (const TRekPunktTrasyZlec24 &p : trasa.Punkty) {
        ASSERT_TRUE(TZlec24EdTrasaLogika::MaSrodek(p)) << p.S_PA.toStdString();
        srodki.push_back({p.SrodekSz, p.SrodekDl});
    }

    w.Button7Click();
    EXPECT_EQ(seen("ROUTE"), 2u);
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(u'|').toStdString();
    const auto pytania = ui->callsOf(QStringLiteral("yesno"));
    EXPECT_TRUE(pytania.isEmpty());
    std::size_t n1 = 0, n2 = 0;
    const double km1 = kmDrogi({srodki[0], srodki[1]}, &n1);
    const double km2 = kmDrogi({srodki[1], srodki[2]}, &n2);
    EXPECT_EQ(trasa.Punkty[0].I_PE, 0);
    oczekujKm(trasa.Punkty[1].I_PE, km1);
    oczekujKm(trasa.Punkty[2].I_PE, km2);
    EXPECT_EQ(w.Logika.TrasaDrogowa.size(), n1 + n2); // kept for the map
    EXPECT_FALSE(w.Komunikaty->isVisible());
    EXPECT_EQ(w.ePunkty->model()->index(1, 3).data(),
              trasa.Punkty[1].I_PE > 0 ? QString::number(trasa.Punkty[1].I_PE) + "km" : QString());

    // an intermediate point 3 km off the second leg's middle, put there from the map's menu
    w.Mapa.SrodekSzer = (srodki[1].lat + srodki[2].lat) / 2;
    w.Mapa.SrodekDl = (srodki[1].lon + srodki[2].lon) / 2;
    w.Mapa.PobierzMapeWidoku();
    const QPoint gdzie = w.Mapa.NaPiksel(w.Mapa.SrodekDl, w.Mapa.SrodekSzer + 0.03);
    w.PrzygotujMenu(gdzie);
    w.PokazDialog = [](QDialog &d) {
        auto &l = dynamic_cast<TOWyborZListy &>(d);
        l.ListBox1->setCurrentRow(1);
        l.Wynik = 1;
        return 1;
    };
    w.PunktPosredniClick();
    ASSERT_EQ(trasa.Punkty[2].LiczbaPosrednich, 1);
    const velmo::MicroPoint m = trasa.Punkty[2].Posrednie[0];
    w.Button7Click();
    EXPECT_EQ(seen("ROUTE"), 4u);
    oczekujKm(trasa.Punkty[1].I_PE, km1);
    const double km2p = kmDrogi({srodki[1], {m.y / 1e6, m.x / 1e6}, srodki[2]});
    EXPECT_GT(km2p, km2);
    oczekujKm(trasa.Punkty[2].I_PE, km2p);

    // "Twórz obszar" at the map's menu: the area editor's dialog, its export offer taken, and the
    // new area on the map, added to the route from its label's menu
    nazwaNowego = QStringLiteral("Nowy magazyn");
    serwerowy = false;
    ui->queueYesNo(true); // "export it?"
    const QPoint c = QPoint(w.Im1->width() / 2, w.Im1->height() / 2);
    w.Mapa.MouseMove(c);
    w.PrzygotujMenu(c - QPoint(30, 20));
    ASSERT_TRUE(w.Tworzobszar1->isEnabled());
    w.TworzObszarClick();
    w.Mapa.MouseMove(c + QPoint(30, 20));
    w.Mapa.MouseDown(Qt::LeftButton, c + QPoint(30, 20));
    const TRekObszary *nowy = glowny::TabelaObszarow->ObszarWgNazwy(QStringLiteral("Nowy magazyn"));
    ASSERT_NE(nowy, nullptr);
    EXPECT_GT(nowy->IDSRV, 0);
    EXPECT_EQ(nowy->L1 & 1, 1);
    const std::int32_t idNowego = nowy->ID;

    w.Mapa.RysujWarstwy();
    QPoint znak(-1, -1);
    for (const auto &o : w.Mapa.Obszary().Obszary())
        if (o->Id == idNowego)
            znak = o->Znak;
    ASSERT_NE(znak, QPoint(-1, -1));
    w.Mapa.MouseMove(znak);
    w.Mapa.Timer1Tick();
    w.Mapa.Timer1Tick();
    ASSERT_TRUE(w.LObszMysz->isVisible());
    EXPECT_EQ(w.LObszMysz->text(), QStringLiteral("Nowy magazyn"));
    w.PrzygotujMenu(znak);
    EXPECT_FALSE(w.Tworzobszar1->isEnabled());
    ASSERT_TRUE(w.Dodajobszardotrasy1->isEnabled());
    w.DodajObszarDoTrasy();
    ASSERT_EQ(trasa.Punkty.size(), 4u);
    EXPECT_EQ(trasa.Punkty[3].S_PA, QStringLiteral("Nowy magazyn"));
    EXPECT_TRUE(TZlec24EdTrasaLogika::MaSrodek(trasa.Punkty[3]));
    w.Button6->click();
}
