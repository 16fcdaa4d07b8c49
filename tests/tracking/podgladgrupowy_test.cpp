// The parameter group view's records and cells: the choice that only adds, the rows in name
// order, new states with and without a position, states dropped while the window was not shown,
// the age texts, the voltage and GPS boxes, the position requests by SMS and the trail file.
#include "tracking/SledzenieMapaZewnetrzna.h"

#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "events/PomoceEVDane.h"
#include "server/ListaPojazdow.h"
#include "server/WarstwaBaz.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <map>

using namespace velmo::sledzenie;

namespace {

constexpr TDateTime kTeraz = 46000.5;
constexpr double kSekunda = 1.0 / 86400;

TRekPojazdSerwera pojazd(std::int32_t id, const char *nazwa)
{
    TRekPojazdSerwera d;
    d.ID = id;
    d.SN = 1000 + id;
    d.Nazwa = nazwa;
    return d;
}

TStanPojazdu stan(std::int32_t id, TDateTime czas, bool zPozycja = true, std::int16_t szer = 5212)
{
    TStanPojazdu s;
    s.IdPojazdu = id;
    s.Stan.UstawCzas(czas);
    s.Stan.UstawCzasOdbioru(czas);
    s.Stan.UstawStan2(1);
    s.Stan.setU8(TRekZdarzenieStare::kOffsetLST, 7);
    s.Stan.UstawWersjaUrz(30);
    s.Stan.UstawNapiecieVM(88); // 12.5 V
    if (zPozycja) {
        s.Stan.UstawStanJazdy(1);
        s.Stan.UstawSzerokoscDDMM(szer);
        s.Stan.UstawSzerokoscUlamek(1234);
        s.Stan.UstawDlugoscDDMM(2101);
        s.Stan.UstawDlugoscUlamek(5678);
    }
    return s;
}

struct PodgladGrupowy : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    Toglowny g;
    TOWarstwaBaz baza;
    std::map<std::int32_t, TStanPojazdu> przekaznik;
    std::vector<std::int32_t> sms;
    QStringList adresyLokalne;
    std::unique_ptr<TSledzenieMapaZewnetrznaLogika> okno;

    void SetUp() override
    {
        oglowny = &g;
        baza.ZbudujBaze({pojazd(1, "Zetor"), pojazd(2, "Audi"), pojazd(3, "Man")}, {}, false);
        TSledzenieMapaZewnetrznaLogika::TUslugi u;
        u.baza = [this] { return static_cast<const TOWarstwaBaz *>(&baza); };
        u.stanPojazdu = [this](std::int32_t id) -> const TStanPojazdu * {
            auto it = przekaznik.find(id);
            return it == przekaznik.end() ? nullptr : &it->second;
        };
        u.wlaczOdpytywanie = [] {};
        u.teraz = [] { return kTeraz; };
        u.tekst = [](const QString &k) { return k == QStringLiteral("StanAktywny") ? QStringLiteral("Aktywny") : QString(); };
        u.adresLokalny = [this](double dl, double sz) {
            const QString a = QStringLiteral("%1 %2").arg(sz, 0, 'f', 3).arg(dl, 0, 'f', 3);
            adresyLokalne << a;
            return a;
        };
        u.pokazLokalizacje = [] { return true; };
        u.wyslijSMSZgloszenia = [this](std::int32_t id) { sms.push_back(id); };
        okno = std::make_unique<TSledzenieMapaZewnetrznaLogika>(u);
        okno->NiePokazane = false;
    }
    void TearDown() override { oglowny = nullptr; }
    QString tekstKomorki(const TKomorkaSMW &k, int x, int y)
    {
        for (const TTekstKomorki &t : k.teksty)
            if (t.x == x && t.y == y)
                return t.tekst;
        return QStringLiteral("<brak>");
    }
    const TTekstKomorki *pole(const TKomorkaSMW &k, int x, int y)
    {
        for (const TTekstKomorki &t : k.teksty)
            if (t.x == x && t.y == y)
                return &t;
        return nullptr;
    }
};

} // namespace

TEST_F(PodgladGrupowy, TheChoiceOnlyAddsAndRowsFollowTheNames)
{
    EXPECT_EQ(okno->LiczbaWierszy(), 2) << "an empty group still shows one empty row";
    EXPECT_FALSE(okno->Komorka(1, 0, 77, false, true).rysuj);
    przekaznik[2] = stan(2, kTeraz - 60 * kSekunda);
    ASSERT_TRUE(okno->DodajPojazdy({1, 2, 2, 77}));
    ASSERT_EQ(okno->LiczbaPojazdow(), 3);
    // name order: "Audi", "Zetor", "brak:77"
    EXPECT_EQ(okno->PojazdWiersza(1)->Id, 2);
    EXPECT_EQ(okno->PojazdWiersza(2)->Id, 1);
    EXPECT_EQ(okno->PojazdWiersza(3)->Nazwa, "brak:77");
    EXPECT_EQ(okno->PojazdWiersza(3)->SN, 0);
    EXPECT_EQ(okno->Pojazd(2)->CzasStanu, kTeraz - 60 * kSekunda) << "filled from the relay at once";
    EXPECT_EQ(okno->Pojazd(1)->CzasStanu, kTeraz) << "no current state: the time of adding";

    // choosing again without vehicle 1 keeps it; a new one comes
    ASSERT_TRUE(okno->DodajPojazdy({3}));
    EXPECT_EQ(okno->LiczbaPojazdow(), 4);
    EXPECT_NE(okno->Pojazd(1), nullptr);
    EXPECT_EQ(okno->LiczbaWierszy(), 5);

    // removing rows 1 and 2 ("Audi", "Man"), then everything
    ASSERT_TRUE(okno->Usun({1, 2}));
    EXPECT_EQ(okno->Pojazd(2), nullptr);
    EXPECT_EQ(okno->Pojazd(3), nullptr);
    EXPECT_EQ(okno->LiczbaPojazdow(), 2);
    // the lock held elsewhere: nothing is removed
    okno->CzekanieUsuwaniaMs = 0;
    okno->Blokada().reset();
    EXPECT_FALSE(okno->UsunWszystkie());
    okno->Blokada().set();
    EXPECT_EQ(okno->LiczbaPojazdow(), 2);
    EXPECT_TRUE(okno->UsunWszystkie());
    EXPECT_EQ(okno->LiczbaPojazdow(), 0);
}

TEST_F(PodgladGrupowy, StatesWithAndWithoutPositionAndDroppedStates)
{
    ASSERT_TRUE(okno->DodajPojazdy({1}));
    okno->NowyStanPojazdu(1, stan(1, kTeraz - 30 * kSekunda, true, 5212));
    okno->NowyStanPojazdu(1, stan(1, kTeraz - 20 * kSekunda, true, 5213));
    TRekPodgladuPojazdu *p = okno->Pojazd(1);
    EXPECT_EQ(p->Historia[0].SzerokoscDDMM(), 5213);
    EXPECT_EQ(p->Historia[1].SzerokoscDDMM(), 5212);
    // without a position: only the current state changes; the GPS box turns red
    okno->NowyStanPojazdu(1, stan(1, kTeraz - 10 * kSekunda, false));
    EXPECT_TRUE(p->BezPozycji);
    EXPECT_EQ(p->Historia[0].SzerokoscDDMM(), 5213);
    EXPECT_EQ(p->PozycjaSurowa[2], 5213);
    EXPECT_EQ(p->CzasStanu, kTeraz - 10 * kSekunda);
    const TKomorkaSMW k = okno->Komorka(1, 1, 150, false, true);
    const TTekstKomorki *gps = pole(k, 110, 1);
    ASSERT_NE(gps, nullptr);
    EXPECT_EQ(gps->tekst, QStringLiteral("GPS:7"));
    EXPECT_TRUE(gps->tlo.has_value());

    // states while the window is not shown or frozen are taken from the relay at the next tick
    okno->NiePokazane = true;
    przekaznik[1] = stan(1, kTeraz - 5 * kSekunda, true, 5220);
    okno->NowyStanPojazdu(1, przekaznik[1]);
    EXPECT_EQ(p->CzasStanu, kTeraz - 10 * kSekunda);
    EXPECT_TRUE(okno->TikOdswiezania());
    EXPECT_EQ(p->CzasStanu, kTeraz - 10 * kSekunda) << "still not shown";
    okno->NiePokazane = false;
    okno->TikOdswiezania();
    EXPECT_EQ(p->CzasStanu, kTeraz - 5 * kSekunda);
    EXPECT_EQ(p->Historia[0].SzerokoscDDMM(), 5220);
    okno->Zamrozone = true;
    EXPECT_FALSE(okno->TikOdswiezania());
}

TEST_F(PodgladGrupowy, AgeTexts)
{
    struct Przypadek
    {
        double wiek; // seconds
        const char *tekst;
    } const przypadki[] = {
            {0, "0:00"},         {725, "12:05"},     {5998, "99:58"},
            {6000, "0d. 1h"},    {3 * 3600 + 5999, "0d. 4h"}, {30 * 86400.0 + 7200, "30d. 2h"},
            {31 * 86400.0, "31dni"}, {45 * 86400.0, "45dni"}, {366 * 86400.0, ""},
            {-86400.0, ""},
    };
    for (const Przypadek &c : przypadki)
        EXPECT_EQ(TSledzenieMapaZewnetrznaLogika::TekstWieku(kTeraz, kTeraz - c.wiek * kSekunda),
                  QString::fromUtf8(c.tekst))
                << c.wiek;
}

TEST_F(PodgladGrupowy, CellsVoltageGpsAndTheStateColumn)
{
    TStanPojazdu s = stan(2, kTeraz - 100 * 60 * kSekunda);
    s.Stan.UstawPredkosc(87);
    s.Stan.UstawPaliwo1(123.6);
    s.Stan.UstawOP(4711);
    przekaznik[2] = s;
    ASSERT_TRUE(okno->DodajPojazdy({2}));
    TKomorkaSMW k = okno->Komorka(1, 1, 150, false, true);
    EXPECT_EQ(tekstKomorki(k, 1, 1), QStringLiteral("87km/h"));
    EXPECT_EQ(tekstKomorki(k, 40, 1), QStringLiteral("124L"));
    EXPECT_EQ(tekstKomorki(k, 75, 1), QStringLiteral("12.5V"));
    EXPECT_FALSE(pole(k, 75, 1)->tlo.has_value());
    EXPECT_FALSE(pole(k, 110, 1)->tlo.has_value());
    // the voltage box red exactly below 11.5 V
    struct Napiecie
    {
        std::uint8_t bajt;
        const char *tekst;
        bool czerwone;
    } const napiecia[] = {{81, "11.5V", false}, {80, "11.4V", true}};
    for (const Napiecie &n : napiecia) {
        okno->Pojazd(2)->Stan.UstawNapiecieVM(n.bajt);
        k = okno->Komorka(1, 1, 150, false, true);
        EXPECT_EQ(tekstKomorki(k, 75, 1), QString::fromLatin1(n.tekst));
        EXPECT_EQ(pole(k, 75, 1)->tlo.has_value(), n.czerwone) << n.tekst;
    }
    // the voltage of data item 56 where the state carries the block: a 24 V truck whose older
    // device's byte stopped at 18.1 V, and a low battery beside a healthy byte
    glowny::TUslugiZegarow zegary;
    zegary.napiecieZDanej56 = [](const TBlokDanych &b) {
        return PomoceEV::NapiecieZDanej56(PomoceEV::ObszarDanych(b));
    };
    glowny::UstawUslugiZegarow(std::move(zegary));
    struct Dana56
    {
        double volty;
        std::uint8_t bajt;
        const char *tekst;
        bool czerwone;
    } const dane56[] = {{27.9, 127, "27.9V", false}, {11.0, 90, "11V", true}};
    for (const Dana56 &d : dane56) {
        TBlokDanych b{};
        std::uint8_t *area = b.data() + PomoceEV::kOffsetObszaruDanych;
        area[0] = 16 + 7;
        // item 56 of a firmware-120 device: the main voltage in tenths above 8.4 V
        const std::uint8_t item[7]
                = {56, 0x65, 0x91, 25, std::uint8_t(std::lround(d.volty * 10) - 84), 10, 120};
        std::copy(std::begin(item), std::end(item), area + 16);
        okno->Pojazd(2)->Stan.BlokDanych = b;
        okno->Pojazd(2)->Stan.UstawNapiecieVM(d.bajt);
        k = okno->Komorka(1, 1, 150, false, true);
        EXPECT_EQ(tekstKomorki(k, 75, 1), QString::fromLatin1(d.tekst));
        EXPECT_EQ(pole(k, 75, 1)->tlo.has_value(), d.czerwone) << d.tekst;
    }
    okno->Pojazd(2)->Stan.BlokDanych.reset();
    glowny::UstawUslugiZegarow({});
    // fewer than three satellites on an active device
    okno->Pojazd(2)->Stan.setU8(TRekZdarzenieStare::kOffsetLST, 2);
    EXPECT_TRUE(pole(okno->Komorka(1, 1, 150, false, true), 110, 1)->tlo.has_value());
    // a device in standby shows 0 satellites and no warning
    okno->Pojazd(2)->Stan.UstawStan2(2);
    k = okno->Komorka(1, 1, 150, false, true);
    EXPECT_EQ(tekstKomorki(k, 110, 1), QStringLiteral("GPS:0"));
    EXPECT_FALSE(pole(k, 110, 1)->tlo.has_value());

    okno->Pojazd(2)->Stan.UstawStan2(1);
    k = okno->Komorka(1, 2, 36, false, true);
    EXPECT_EQ(tekstKomorki(k, 1, 1), QStringLiteral("0d. 1h"));
    EXPECT_EQ(tekstKomorki(k, 1, 19), QStringLiteral("Aktywny"));
    EXPECT_EQ(tekstKomorki(k, 1, 26), QStringLiteral("4711"));
    // selected and followed rows darker
    okno->SledzonyId = 2;
    const velmo::TColor tlo = okno->Komorka(1, 0, 77, true, true).tlo;
    EXPECT_EQ(tlo, velmo::kolorRGB(255 * 95 / 100 * 90 / 100, 251 * 95 / 100 * 90 / 100, 240 * 95 / 100 * 90 / 100));
}

TEST_F(PodgladGrupowy, AddressRefreshSmsRequestsAndTheTrailFile)
{
    przekaznik[1] = stan(1, kTeraz - 400 * kSekunda);
    przekaznik[2] = stan(2, kTeraz - 100 * kSekunda);
    TStanPojazdu sms3 = stan(3, kTeraz - 10 * kSekunda);
    sms3.Stan.UstawStan2(3);
    przekaznik[3] = sms3;
    ASSERT_TRUE(okno->DodajPojazdy({1, 2, 3}));
    // the first address refresh 41 ticks after opening, then every 91
    for (int i = 0; i < 40; ++i)
        okno->TikOdswiezania();
    EXPECT_EQ(okno->OdswiezenAdresow, 0);
    okno->TikOdswiezania();
    EXPECT_EQ(okno->OdswiezenAdresow, 1);
    EXPECT_EQ(okno->Pojazd(1)->Adres, QStringLiteral("52.202 21.026"));
    for (int i = 0; i < 90; ++i)
        okno->TikOdswiezania();
    EXPECT_EQ(okno->OdswiezenAdresow, 1);
    okno->TikOdswiezania();
    EXPECT_EQ(okno->OdswiezenAdresow, 2);

    // rows: "Audi"(2), "Man"(3), "Zetor"(1): only the silent one and the SMS one are asked
    EXPECT_EQ(okno->ZadaniePozycjiSMS({1, 2, 9}), 2);
    EXPECT_EQ(sms, std::vector<std::int32_t>{3});
    sms.clear();
    EXPECT_EQ(okno->ZadaniePozycjiSMSWszystkich(), 3);
    EXPECT_EQ(sms, (std::vector<std::int32_t>{1, 3}));

    okno->NowyStanPojazdu(1, stan(1, kTeraz, true, 5213));
    const QString plik = folder.path() + QStringLiteral("sciezkap.trk");
    ASSERT_TRUE(okno->EksportujSlad(1, plik));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray t = f.readAll();
    // the header, the stored position, the current one and the three flag points
    EXPECT_EQ(t.count("\r\nT  "), 5) << t.constData();
    EXPECT_FALSE(okno->EksportujSlad(99, plik));
    // a target that cannot be written (a folder of that name)
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("katalog.trk")));
    EXPECT_FALSE(okno->EksportujSlad(1, folder.path() + QStringLiteral("katalog.trk")));
}
