// The clients base against the emulator over loopback: addresses geocoded on the map server
// stand-in's gazetteer by the three address rules, a client centred on its only address, a
// stopped map server giving one message and no coordinates, new clients exported with the
// server's ids and equal stamps, a second workstation's import (a later local change kept), the
// deletion of all clients by the serial 10001, and a description with line breaks kept.
#include "core/RoboczeKomunikaty.h"
#include "e2e/TablesE2eSupport.h"
#include "fleet/LMEdycjaKlientowLogika.h"
#include "fleetsim/Gazetteer.h"
#include "tables/BXML_Klienci.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class KlienciE2e : public velmo::test::TwoWorkstationsTest
{
protected:
    void opcjeEmulatora(fleetsim::Options &o) override { o.mapPort = 0; }
    void SetUp() override
    {
        TwoWorkstationsTest::SetUp();
        g.ConfigCfg.VuzIvivor_Adres = QStringLiteral("127.0.0.1:%1").arg(server->mapPort());
        const auto gz = server->map().gazetteer();
        for (const fleetsim::GazetteerStreet &s : gz->streets())
            if (!s.road && s.town >= 0 && !s.postalCode.empty()) {
                street = &s;
                break;
            }
        ASSERT_NE(street, nullptr);
        for (const fleetsim::GazetteerTown &t : gz->towns())
            if (t.fleetTown == street->town && t.country == fleetsim::kPolandCountry && !town)
                town = &t;
        ASSERT_NE(town, nullptr);
    }
    QString city() const { return QString::fromStdString(town->name); }
    QString streetName() const { return QString::fromStdString(street->name); }
    std::vector<std::string> geocodeQueries() const
    {
        std::vector<std::string> out;
        for (const fleetsim::MapQueryRecord &r : server->map().queryLog())
            if (r.name == "Geocode")
                out.push_back(r.text);
        return out;
    }

    velmo::test::ScopedScriptedUi ui;
    const fleetsim::GazetteerStreet *street = nullptr;
    const fleetsim::GazetteerTown *town = nullptr;
};

} // namespace

TEST_F(KlienciE2e, AddressesGeocodedByTheThreeRulesAndTheCentre)
{
    TLMEdycjaKlientowLogika l(workstationA);
    l.DodajKlienta();
    auto &a = l.Pola.Adresy;
    a[0] = {QStringLiteral("Polska"),
            city(),
            streetName(),
            QStringLiteral("7"),
            QStringLiteral("00-001"),
            {},
            {}};
    a[1] = {QStringLiteral("Polska"), city(), {}, {}, {}, {}, {}};
    a[2] = {QStringLiteral("Polska"),
            city(),
            city(),
            QStringLiteral("3"),
            QString::fromStdString(street->postalCode),
            {},
            {}};
    const auto w = l.PokazNaMapie();
    EXPECT_FALSE(Robocze::CzyKursorCzekaj());
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(u'\n').toStdString();
    const fleetsim::GeoPoint house = fleetsim::Gazetteer::housePoint(*street, 7);
    const TRekKlient *r = l.Tabela->KlientWgId(l.Biezacy);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->L[0].F_LA, house.lat, 1e-6);
    EXPECT_NEAR(r->L[0].F_LO, house.lon, 1e-6);
    for (int i : {1, 2}) {
        EXPECT_NEAR(r->L[size_t(i)].F_LA, town->lat, 1e-6) << i;
        EXPECT_NEAR(r->L[size_t(i)].F_LO, town->lon, 1e-6) << i;
    }
    // street and number: no postal code; the city alone: empty street, number and code; a
    // street named as its city: country, city and postal code only
    const auto q = geocodeQueries();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_NE(q[0].find("<Zip></Zip><Street>" + street->name
                        + "</Street><StreetNumber>7</StreetNumber>"),
              std::string::npos)
            << q[0];
    EXPECT_NE(q[1].find("<Zip></Zip><Street></Street><StreetNumber></StreetNumber>"),
              std::string::npos);
    EXPECT_NE(q[2].find("<Zip>" + street->postalCode
                        + "</Zip><Street></Street><StreetNumber></StreetNumber>"),
              std::string::npos)
            << q[2];
    EXPECT_EQ(server->log().entriesFor("KeepSession").size(), 3u);
    EXPECT_EQ(server->log().entriesFor("DropSession").size(), 1u);
    ASSERT_EQ(w.Punkty.size(), 11u);
    // the middle of the located points' bounds
    const double la[] = {r->L[0].F_LA, r->L[1].F_LA, r->L[2].F_LA};
    const double lo[] = {r->L[0].F_LO, r->L[1].F_LO, r->L[2].F_LO};
    EXPECT_DOUBLE_EQ(w.SrodekSzer,
                     (*std::min_element(la, la + 3) + *std::max_element(la, la + 3)) / 2);
    EXPECT_DOUBLE_EQ(w.SrodekDlug,
                     (*std::min_element(lo, lo + 3) + *std::max_element(lo, lo + 3)) / 2);
    EXPECT_EQ(w.Punkty[0], std::make_pair(r->L[0].F_LA, r->L[0].F_LO));

    // a client whose only address is on "Adres 3" is centred on it
    l.DodajKlienta();
    l.Pola.Adresy[2] = {QStringLiteral("Polska"), city(), {}, {}, {}, {}, {}};
    const auto only = l.PokazNaMapie();
    EXPECT_NEAR(only.SrodekSzer, town->lat, 1e-6);
    EXPECT_NEAR(only.SrodekDlug, town->lon, 1e-6);
    EXPECT_EQ(only.Punkty[0], std::make_pair(0.0, 0.0));
}

TEST_F(KlienciE2e, AStoppedMapServerGivesOneMessageAndNoCoordinates)
{
    TLMEdycjaKlientowLogika l(workstationA);
    l.DodajKlienta();
    for (int k = 0; k < 3; ++k)
        l.Pola.Adresy[size_t(k)] = {
                QStringLiteral("Polska"), city(), streetName(), QString::number(k + 1), {}, {}, {}};
    server->stop();
    const auto w = l.PokazNaMapie();
    EXPECT_EQ(ui->messages().size(), 1);
    EXPECT_FALSE(Robocze::CzyKursorCzekaj());
    for (const TRekLokalizacjaKlienta &loc : l.Tabela->KlientWgId(l.Biezacy)->L)
        EXPECT_TRUE(loc.F_LA == 0 && loc.F_LO == 0);
    EXPECT_EQ(w.SrodekSzer, 0);
    EXPECT_EQ(w.SrodekDlug, 0);
}

TEST_F(KlienciE2e, ExportASecondWorkstationsImportAndTheDeletionOfAll)
{
    TLMEdycjaKlientowLogika a(workstationA);
    a.DodajKlienta();
    a.Pola.Nazwa = QStringLiteral("Hurtownia Zbożowa");
    a.Pola.Opis = QStringLiteral("wjazd od tyłu\r\nrampa 2");
    a.ZapiszZmiany();
    a.DodajKlienta();
    a.Pola.Nazwa = QStringLiteral("Młyn Łęczyca");
    a.ZapiszZmiany();
    ASSERT_EQ(a.Tabela->LiczbaRekordow(), 2);
    EXPECT_EQ(a.Tabela->Rekord(0)->XID, -2);
    EXPECT_EQ(a.Tabela->Rekord(1)->XID, -1);

    ui->queueYesNo(true);
    EXPECT_EQ(a.Eksportuj(), 200);
    EXPECT_EQ(ui->messages().back(), QStringLiteral("Eksport wykonany pomyślnie"));
    ASSERT_EQ(a.Tabela->LiczbaRekordow(), 2);
    const TRekKlient *r0 = a.Tabela->Rekord(0), *r1 = a.Tabela->Rekord(1);
    EXPECT_GT(r0->XID, 0);
    EXPECT_GT(r1->XID, 0);
    EXPECT_NE(r0->XID, r1->XID);
    EXPECT_EQ(r0->XDATA, r0->XMODDATA);
    EXPECT_EQ(r0->XDATA, r1->XDATA);
    EXPECT_EQ(r1->XDATA, r1->XMODDATA);

    // the second workstation takes both, the description's line breaks whole
    TLMEdycjaKlientowLogika b(workstationB);
    ui->queueYesNo(true);
    EXPECT_EQ(b.Importuj(), 200);
    ASSERT_EQ(b.Tabela->LiczbaRekordow(), 2);
    TRekKlient *hurtownia = nullptr;
    for (const auto &r : b.Tabela->Rekordy)
        if (r->NAZWA == QStringLiteral("Hurtownia Zbożowa"))
            hurtownia = r.get();
    ASSERT_TRUE(hurtownia);
    EXPECT_EQ(hurtownia->S_OP, QStringLiteral("wjazd od tyłu\r\nrampa 2"));

    // a later local change keeps its texts on import and takes the server's stamp
    const TDateTime serverStamp = hurtownia->XDATA;
    hurtownia->NAZWA = QStringLiteral("Hurtownia (zmiana)");
    hurtownia->XMODDATA = serverStamp + 1.0 / 24;
    hurtownia->XDATA = serverStamp - 1;
    ASSERT_TRUE(b.Tabela->Zapisz());
    ui->queueYesNo(true);
    EXPECT_EQ(b.Importuj(), 200);
    hurtownia = b.Tabela->KlientWgId(r0->NAZWA == QStringLiteral("Hurtownia Zbożowa") ? r0->XID
                                                                                      : r1->XID);
    ASSERT_TRUE(hurtownia);
    EXPECT_EQ(hurtownia->NAZWA, QStringLiteral("Hurtownia (zmiana)"));
    EXPECT_EQ(hurtownia->XDATA, serverStamp);

    // "Usuń Wszystkich" with the server question: every client of the account by 10001
    ui->queueYesNo(true);
    ui->queueYesNo(true);
    a.UsunWszystkich();
    EXPECT_EQ(a.Tabela->LiczbaRekordow(), 0);
    const auto del = server->log().entriesFor("UsunZSerweraSN");
    ASSERT_EQ(del.size(), 1u);
    bool ssn = false;
    for (const auto &[k, v] : del[0].tags)
        ssn = ssn || (k == "SSN" && v == "10001");
    EXPECT_TRUE(ssn);
    EXPECT_TRUE(server->tables().snapshot(fleetsim::AccountStore::kDemoLogin).kinds[22].empty());
}
