// The parameter group view against the emulator's live simulation: every vehicle of the fleet in
// the group, each row showing the speed, position and device state of the simulated vehicle and
// following the next polls; the addresses from an address store of the emulated world; a double
// click with "Mapa" down writes the trail file of the vehicle's last states.
#include "core/RoboczeGeometria.h"
#include "e2e/LiveE2eSupport.h"
#include "fleetsim/AddressPackage.h"
#include "maps/CacheGeo.h"
#include "tracking/ui/SledzenieMapaZewnetrzna.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

using namespace velmo::sledzenie;

namespace {

velmo::GeoPoint pozycja(const TRekZdarzenieStare &s)
{
    return {Robocze::DDMMNaStopnie(s.SzerokoscDDMM(), s.SzerokoscUlamek()),
            Robocze::DDMMNaStopnie(s.DlugoscDDMM(), s.DlugoscUlamek())};
}

class PodgladGrupowyE2e : public velmo::test::LiveFleetTest
{
protected:
    void zarejestrujOkna() override
    {
        TOZarzadzanieSledzeniem::UstawFabryke(kPodgladParametrow, [this]() -> OknoSledzenia * {
            TSledzenieMapaZewnetrznaLogika::TUslugi d;
            d.adresLokalny = [this](double dl, double sz) {
                return sklep ? sklep->AdresZWspolrzednych(dl, sz).PelnyAdres : QString();
            };
            d.pasek = [](const QString &) {};
            TOSledzenieMapaZewnetrzna::TUslugi u;
            u.zarejestrowane = false;
            u.rodzajMapyZew = [] { return QString(); };
            u.plikEksportu = [this]() -> QString { return dir.path() + QStringLiteral("sciezkap.trk"); };
            return new TOSledzenieMapaZewnetrzna(d, u);
        });
    }
    void TearDown() override
    {
        TOZarzadzanieSledzeniem::UstawFabryke(kPodgladParametrow, {});
        LiveFleetTest::TearDown();
    }
    QTemporaryDir paczka;
    std::unique_ptr<TOCacheGeo> sklep;
};

} // namespace

TEST_F(PodgladGrupowyE2e, EveryRowFollowsTheSimulationWithAddressesAndTheTrailFile)
{
    const auto &fleet = server->fleet();
    // an address store of the emulated world around the first vehicle
    const auto e0 = fleet.currentEvent(0, simNow);
    ASSERT_TRUE(e0);
    const fleetsim::AddressBox box{e0->Dlugosc - 0.5, e0->Szerokosc - 0.3, e0->Dlugosc + 0.5,
                                   e0->Szerokosc + 0.3};
    std::string blad;
    ASSERT_TRUE(fleetsim::writeAddressPackage(paczka.path().toStdString(), box, nullptr, &blad)) << blad;
    sklep = std::make_unique<TOCacheGeo>(paczka.path());
    ASSERT_TRUE(sklep->Wlaczony());

    OknoSledzenia *o = z->NowyPodgladParametrow();
    ASSERT_NE(o, nullptr);
    auto *okno = dynamic_cast<TOSledzenieMapaZewnetrzna *>(o);
    ASSERT_NE(okno, nullptr);
    okno->WybierzWszystkie();
    TSledzenieMapaZewnetrznaLogika &d = okno->Dane();
    ASSERT_EQ(d.LiczbaPojazdow(), int(fleet.vehicles().size()));
    EXPECT_FALSE(d.NiePokazane);

    for (int krok = 0; krok < 3; ++krok) {
        SCOPED_TRACE(krok);
        if (krok > 0) {
            simNow = simNow + 2.0 / 1440;
            odpytaj();
            okno->TiRefreshTimer();
        }
        for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
            const TRekPodgladuPojazdu *p = d.Pojazd(v.id);
            ASSERT_NE(p, nullptr);
            const auto e = fleet.currentEvent(v.index, simNow);
            ASSERT_TRUE(e);
            const velmo::GeoPoint g = pozycja(p->Stan);
            EXPECT_NEAR(g.lat, e->Szerokosc, 2e-4) << v.id;
            EXPECT_NEAR(g.lon, e->Dlugosc, 2e-4) << v.id;
            // the row's cells show the state held
            int wiersz = 0;
            for (int n = 1; n <= d.LiczbaPojazdow(); ++n)
                if (d.PojazdWiersza(n) == p)
                    wiersz = n;
            ASSERT_GT(wiersz, 0);
            const TKomorkaSMW k = d.Komorka(wiersz, 1, 150, false, true);
            ASSERT_FALSE(k.teksty.empty());
            EXPECT_EQ(k.teksty[0].tekst, QString::number(e->Predkosc) + QStringLiteral("km/h")) << v.id;
        }
    }

    // the address refresh: vehicles inside the store's box get the store's line
    d.LicznikAdresow = TSledzenieMapaZewnetrznaLogika::kOkresAdresow - 1;
    okno->TiRefreshTimer();
    EXPECT_EQ(d.OdswiezenAdresow, 1);
    int zAdresem = 0;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        const TRekPodgladuPojazdu *p = d.Pojazd(v.id);
        const velmo::GeoPoint g = pozycja(p->Stan);
        const QString oczekiwany = sklep->AdresZWspolrzednych(g.lon, g.lat).PelnyAdres.left(100);
        EXPECT_EQ(p->Adres, oczekiwany) << v.id;
        if (!oczekiwany.isEmpty())
            ++zAdresem;
    }
    EXPECT_GE(zAdresem, 1) << "the store's box holds the first vehicle's region";

    // "Mapa" down and a double click: the trail of a driving vehicle's stored states (a parked one
    // brings no new states)
    const fleetsim::VehicleSpec *jedzie = jadacy();
    ASSERT_NE(jedzie, nullptr);
    const TRekPodgladuPojazdu *p0 = d.Pojazd(jedzie->id);
    int wiersz0 = 0;
    for (int n = 1; n <= d.LiczbaPojazdow(); ++n)
        if (d.PojazdWiersza(n) == p0)
            wiersz0 = n;
    okno->sbMapa->setChecked(true);
    okno->EkranDblClick(wiersz0);
    QFile f(dir.path() + QStringLiteral("sciezkap.trk"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray t = f.readAll();
    int zapamietane = 0;
    for (const TRekZdarzenieStare &h : p0->Historia)
        if (h.SzerokoscDDMM() != 0 || h.DlugoscDDMM() != 0)
            ++zapamietane;
    EXPECT_GE(zapamietane, 1);
    // the stored positions, the current one and the three points of the flag
    EXPECT_EQ(t.count("\r\nT  "), zapamietane + 1 + 3) << t.constData();
    okno->close();
}
