// The area import from a CSV file by address against the emulator's map server: the addresses
// its gazetteer knows become rectangles of the default 400 m around its points, the unknown ones
// "!!" areas that the final message counts, and with the web map as the map source every line
// stays unpositioned. One geocoding request per line.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/MapService.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Towns.h"
#include "maps/MapaWektorowa.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/editors/ObszaryImportCSV.h"
#include "support/TestSupport.h"
#include "tables/TabeleWspolne.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

class CsvImportByAddress : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        setUi(&ui_);
        fleetsim::Options o = velmo::test::opcjeEmulatora(2, 9, 46091.6);
        o.mapPort = 0;
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        velmo::mapy::ustawSesjeMC2({});
        zrodlo(false);
    }
    void TearDown() override
    {
        velmo::mapy::ustawZrodlo(std::nullopt);
        velmo::mapy::ustawSesjeMC2({});
        server->stop();
        setUi(nullptr);
        glowny::TabelaObszarow.reset();
    }
    void zrodlo(bool przegladarka)
    {
        velmo::mapy::ZrodloMap z = velmo::test::zrodloMapEmulatora(*server);
        z.przegladarka = przegladarka;
        velmo::mapy::ustawZrodlo(z);
    }
    QString plik(const QStringList &linie)
    {
        const QString p = dir.path() + QStringLiteral("adresy.csv");
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString &l : linie)
            f.write(toCp1250(l) + "\n");
        return p;
    }
    int zapytaniaGeokodowania() const
    {
        int n = 0;
        for (const auto &r : server->map().queryLog())
            n += r.name == "TextGeocode" ? 1 : 0;
        return n;
    }
    static const TRekObszary *wgNazwy(const TOBXML_Obszary &t, const QString &nazwa)
    {
        for (const auto &r : t.Rekordy)
            if (r->NZ == nazwa)
                return r.get();
        return nullptr;
    }
    // The rectangle lies 200 m each way around the point.
    static void wokol(const TRekObszary &a, double szer, double dl, const char *co)
    {
        EXPECT_NEAR((a.Y1 + a.Y2) / 2, szer, 1e-6) << co;
        EXPECT_NEAR((a.X1 + a.X2) / 2, dl, 1e-6) << co;
        EXPECT_NEAR(Robocze::OdlegloscKm({szer, a.X1}, {szer, a.X2}), 0.4, 0.002) << co;
        EXPECT_NEAR(Robocze::OdlegloscKm({a.Y1, dl}, {a.Y2, dl}), 0.4, 0.002) << co;
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    ScriptedUiServices ui_;
    std::unique_ptr<fleetsim::FleetServer> server;
};

} // namespace

TEST_F(CsvImportByAddress, KnownAddressesArePlacedAroundTheGazetteersPointsAndTheOthersMarked)
{
    const auto towns = fleetsim::towns();
    const fleetsim::RoadNetwork &net = fleetsim::RoadNetwork::instance();
    const fleetsim::RoadEdge *ulica = nullptr;
    for (const auto &e : net.edges())
        if (e.cls == fleetsim::RoadClass::Street && e.town == 1 && e.length() > 150) {
            ulica = &e;
            break;
        }
    ASSERT_NE(ulica, nullptr);
    const QString nazwaUlicy = QString::fromStdString(ulica->name);
    // a header, a town alone, a street with its number in quotes, an unknown town, a line of
    // two fields (the postal code alone: not found here), a line without a name
    const QString p = plik({
            QStringLiteral("Nazwa;Kod;Miasto;Ulica;Nr"),
            QStringLiteral("Oddział Łódź;90-001;Łódź;;"),
            QStringLiteral("Klient Kraków;30-001;\"Kraków\";\"") + nazwaUlicy
                    + QStringLiteral("\";\"7\""),
            QStringLiteral("Nieznany;00-000;Nieistniejące;Polna;1"),
            QStringLiteral("Tylko kod;99-999"),
            QStringLiteral(";;Łódź;;"),
    });
    TObszaryImportCSVLogika l;
    l.U.Plik = p;
    l.U.WierszPocz = QStringLiteral("2");
    ASSERT_TRUE(l.U.Adres); // the default type
    ASSERT_TRUE(l.Zaimportuj());

    EXPECT_EQ(l.Wczytane, 5);
    EXPECT_EQ(l.Pozycjonowane, 2);
    EXPECT_EQ(zapytaniaGeokodowania(), 4); // one per line with a name
    const auto msgs = ui_.callsOf("message");
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_EQ(msgs[0].text,
              QStringLiteral("Spozycjonowano 2 z 5\nProszę sprawdzić niespozycjonowane obszary w bazie."));
    EXPECT_EQ(msgs[0].caption, QStringLiteral("Operacja zakończona"));

    TOBXML_Obszary t;
    t.WczytajZProstokatami();
    ASSERT_EQ(t.LiczbaRekordow(), 4);
    const TRekObszary *lodz = wgNazwy(t, QStringLiteral("Oddział Łódź"));
    ASSERT_NE(lodz, nullptr);
    wokol(*lodz, towns[2].lat, towns[2].lon, "Łódź");
    EXPECT_EQ(lodz->AD, QStringLiteral("Łódź  ")); // town, blank, street, blank, number
    const TRekObszary *krakow = wgNazwy(t, QStringLiteral("Klient Kraków"));
    ASSERT_NE(krakow, nullptr);
    const double szer = (krakow->Y1 + krakow->Y2) / 2, dl = (krakow->X1 + krakow->X2) / 2;
    const fleetsim::NetworkPosition na = net.snap(szer, dl, 1, true, 0.05);
    ASSERT_TRUE(na.valid());
    EXPECT_LT(na.distanceM, 1.0);
    EXPECT_EQ(net.edges()[size_t(na.edge)].name, ulica->name);
    wokol(*krakow, szer, dl, "Kraków");
    EXPECT_EQ(krakow->AD, QString(QStringLiteral("Kraków ") + nazwaUlicy + QStringLiteral(" 7")).left(40));
    for (const char *n : {"!!Nieznany", "!!Tylko kod"}) {
        const TRekObszary *a = wgNazwy(t, QString::fromUtf8(n));
        ASSERT_NE(a, nullptr) << n;
        EXPECT_EQ(a->X1, 0);
        EXPECT_EQ(a->X2, 0);
        EXPECT_EQ(a->Y1, 0);
        EXPECT_EQ(a->Y2, 0);
    }
}

TEST_F(CsvImportByAddress, WithTheWebMapAsTheSourceEveryLineStaysUnpositioned)
{
    zrodlo(true);
    TObszaryImportCSVLogika l;
    l.U.Plik = plik({QStringLiteral("Oddział Łódź;90-001;Łódź;;"),
                     QStringLiteral("Oddział Łódź;90-001;Łódź;;")});
    ASSERT_TRUE(l.Zaimportuj());
    EXPECT_EQ(l.Pozycjonowane, 0);
    EXPECT_EQ(zapytaniaGeokodowania(), 0);
    EXPECT_EQ(ui_.messages().last(),
              QStringLiteral("Spozycjonowano 0 z 2\nProszę sprawdzić niespozycjonowane obszary w bazie."));
    TOBXML_Obszary t;
    t.WczytajZProstokatami();
    ASSERT_EQ(t.LiczbaRekordow(), 2);
    // the two of one name: the second numbered at saving
    EXPECT_NE(wgNazwy(t, QStringLiteral("!!Oddział Łódź")), nullptr);
    EXPECT_NE(wgNazwy(t, QStringLiteral("1!!Oddział Łódź")), nullptr);
}
