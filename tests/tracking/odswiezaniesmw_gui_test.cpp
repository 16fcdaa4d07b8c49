// The refresh cycle of the vector-map tracking window, driven tick by tick over fixture records
// and a tiled view without a map server.
#include "maps/MapaWektorowa.h"
#include "support/TestSupport.h"
#include "tracking/OdswiezanieSMW.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace velmo::sledzenie;

namespace {

void ddmm(double st, std::int16_t &slowo, std::int16_t &ulamek)
{
    const int d = int(st);
    const double min = (st - d) * 60;
    slowo = std::int16_t(d * 100 + int(min));
    ulamek = std::int16_t(std::lround((min - int(min)) * 10000));
}

// Takes longitude first and latitude second, although it fills the latitude first. Both
// conversions go through the same two variables, so each pair has to be stored before the next
// one.
void ustawPozycje(TRekPodgladuPojazdu &p, double dl, double sz)
{
    std::int16_t a = 0, b = 0;
    ddmm(sz, a, b);
    p.Stan.UstawSzerokoscDDMM(a);
    p.Stan.UstawSzerokoscUlamek(b);
    ddmm(dl, a, b);
    p.Stan.UstawDlugoscDDMM(a);
    p.Stan.UstawDlugoscUlamek(b);
}

// Thirty vehicles in the working logic objects, with lambdas for the outside services. The cycle
// is built from references to the other four objects, so it is declared after them and destroyed
// before them.
class OdswiezanieSMWTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmo::mapy::ZrodloMap z;
        z.serwerKafelkowy = true;
        // The map source is global to the process: it is set before the map is built, and TearDown
        // clears it so that later tests do not inherit it.
        velmo::mapy::ustawZrodlo(z);
        TSledzenieMapaWewLogika::TUslugi d;
        // The base, the names and the vehicle states answer null, so serial numbers, event ids and
        // positions come from the loop below.
        d.baza = []() -> const TOWarstwaBaz * { return nullptr; };
        d.nazwy = []() -> TOCacheDanychB * { return nullptr; };
        d.stanPojazdu = [](std::int32_t) -> const TStanPojazdu * { return nullptr; };
        d.wlaczOdpytywanie = [] {};
        d.dzwiek = [](const QString &) {};
        dane = std::make_unique<TSledzenieMapaWewLogika>(d);
        dane->Tworzenie = false;
        std::vector<std::int32_t> ids;
        for (int i = 1; i <= 30; ++i)
            ids.push_back(i);
        ASSERT_TRUE(dane->UstawPojazdy(ids));
        for (int i = 1; i <= 30; ++i) {
            TRekPodgladuPojazdu *p = dane->Pojazd(i);
            p->SN = 100 + i;
            p->Stan.UstawIdZdarzenia(i);
            ustawPozycje(*p, 16.90 + 0.001 * i, 52.40);
        }
        TListaSMWLogika::TUslugi l;
        l.trzyWartosci = [](std::int32_t, std::int32_t &, std::int32_t &, std::int32_t &) { return false; };
        lista = std::make_unique<TListaSMWLogika>(*dane, l);
        lista->PrzebudujKolejnosc();
        mapa = std::make_unique<TMapaSMWLogika>(nullptr);
        mapa->UstawRozmiar(640, 480);
        mapa->SrodekSz = 52.40;
        // The longitude of vehicle 10, 16.90 + 0.001 * 10, in the middle of a 640 by 480 view.
        mapa->SrodekDl = 16.91;
        mapa->OdswiezMape(true);
        TWarstwaPojazdowSMW::TUslugi wu;
        wu.piksel = [this](double dl, double sz) { return mapa->Mapa().PunktNaPiksel(dl, sz); };
        warstwa = std::make_unique<TWarstwaPojazdowSMW>(wu);
        TOdswiezanieSMW::TWidok w;
        // Reads the member at each call, so a test scrolls by assigning to gorny. With ten visible
        // rows, 15 shows rows 15 to 24.
        w.gornyWiersz = [this] { return gorny; };
        w.widoczneWiersze = [] { return 10; };
        TOdswiezanieSMW::TUslugi u;
        u.adres = [this](double, double) {
            ++adresow;
            return QStringLiteral("Poznań, Główna 1");
        };
        u.stempelKierowcow = [this] { return stempelKierowcow; };
        u.kierowcyWPojezdzie = [this](std::int32_t sn) { return sn == 101 ? kierowcy : std::vector<std::int32_t>{}; };
        u.obszaryPunktu = [this](double, double) {
            ++obszarow;
            return QStringLiteral("Baza");
        };
        cykl = std::make_unique<TOdswiezanieSMW>(*dane, *lista, *mapa, *warstwa, w, u);
    }
    void TearDown() override { velmo::mapy::ustawZrodlo(std::nullopt); }

    velmo::test::TempProgramFolder folder;
    std::unique_ptr<TSledzenieMapaWewLogika> dane;
    std::unique_ptr<TListaSMWLogika> lista;
    std::unique_ptr<TMapaSMWLogika> mapa;
    std::unique_ptr<TWarstwaPojazdowSMW> warstwa;
    std::unique_ptr<TOdswiezanieSMW> cykl;
    int gorny = 1, adresow = 0, obszarow = 0;
    std::uint32_t stempelKierowcow = 0;
    std::vector<std::int32_t> kierowcy;
};

TEST_F(OdswiezanieSMWTest, AddressesOfTheVisibleRowsComeThreeTicksAfterAScrollAndThenEvery46)
{
    cykl->TiRefreshTimer(); // showing left 40; the first tick sees the top row as scrolled
    cykl->TiRefreshTimer();
    EXPECT_EQ(cykl->OdswiezenAdresow, 0);
    cykl->TiRefreshTimer();
    EXPECT_EQ(cykl->OdswiezenAdresow, 1);
    // One lookup for each of rows 1 to 10; row 11 lies just below the view and stays empty.
    EXPECT_EQ(adresow, 10);
    EXPECT_EQ(lista->PojazdWiersza(10)->Adres, QStringLiteral("Poznań, Główna 1"));
    EXPECT_TRUE(lista->PojazdWiersza(11)->Adres.isEmpty());
    for (int i = 0; i < 45; ++i)
        cykl->TiRefreshTimer();
    EXPECT_EQ(cykl->OdswiezenAdresow, 1);
    cykl->TiRefreshTimer();
    EXPECT_EQ(cykl->OdswiezenAdresow, 2);

    // The scroll starts the three-tick wait again instead of leaving the new rows to the 46-tick
    // period.
    gorny = 15;
    cykl->TiRefreshTimer();
    cykl->TiRefreshTimer();
    EXPECT_EQ(cykl->OdswiezenAdresow, 2);
    cykl->TiRefreshTimer();
    EXPECT_EQ(cykl->OdswiezenAdresow, 3);
    EXPECT_FALSE(lista->PojazdWiersza(20)->Adres.isEmpty());
}

TEST_F(OdswiezanieSMWTest, DriversArePairedByTheStateWordWhenTheDriverStatesChange)
{
    TRekPodgladuPojazdu *p = dane->Pojazd(1);
    // Puts 77 in the state word that the pairing compares with the driver list. The match becomes
    // the first driver wherever it stands in the list, so {55, 77} gives 77 and 55.
    p->Stan.zapisz<std::int16_t>(TRekZdarzenieStare::kOffsetS, 77);
    kierowcy = {55, 77};
    cykl->TiRefreshTimer();
    EXPECT_EQ(p->Kierowca1, 0); // the stamp did not move
    stempelKierowcow = 1;
    cykl->TiRefreshTimer();
    EXPECT_EQ(p->Kierowca1, 77);
    EXPECT_EQ(p->Kierowca2, 55);
    // Neither entry equals 77, so the earlier pair is cleared and not kept. The stamp has to move
    // with the list, or the tick would leave the pair alone.
    kierowcy = {55, 66};
    stempelKierowcow = 2;
    cykl->TiRefreshTimer();
    EXPECT_EQ(p->Kierowca1, 0);
    EXPECT_EQ(p->Kierowca2, 0);
    kierowcy = {77};
    stempelKierowcow = 3;
    cykl->TiRefreshTimer();
    EXPECT_EQ(p->Kierowca1, 77);
    EXPECT_EQ(p->Kierowca2, 0);
}

TEST_F(OdswiezanieSMWTest, TheFollowedVehicleIsRecentredNearTheEdge)
{
    lista->SledzonyId = 5;
    TRekPodgladuPojazdu *p = dane->Pojazd(5);
    // 30 pixels from the left edge
    const double dl = mapa->Mapa().XNaDlugosc(30), sz = mapa->Mapa().YNaSzerokosc(240);
    ustawPozycje(*p, dl, sz);
    // The expected centre is read back from the record, because storing rounds to a ten-thousandth
    // of a minute and dl and sz may differ slightly.
    const velmo::GeoPoint g = TWarstwaPojazdowSMW::Pozycja(p->Stan);
    cykl->TiRefreshTimer();
    EXPECT_DOUBLE_EQ(mapa->SrodekDl, g.lon);
    EXPECT_DOUBLE_EQ(mapa->SrodekSz, g.lat);
    const QPoint q = mapa->Mapa().PunktNaPiksel(g.lon, g.lat);
    EXPECT_NEAR(q.x(), 320, 2);
    // well inside: the centre stays
    ustawPozycje(*p, mapa->Mapa().XNaDlugosc(200), mapa->Mapa().YNaSzerokosc(200));
    const double srodek = mapa->SrodekDl;
    cykl->TiRefreshTimer();
    EXPECT_DOUBLE_EQ(mapa->SrodekDl, srodek);
}

TEST_F(OdswiezanieSMWTest, AreaTextsAreComputedOnlyForRecordsThatMoved)
{
    dane->DoPrzerysowania = true;
    cykl->TiRefreshTimer();
    // No area text has been computed yet, so the first pass asks for each of the 30 records; the
    // second adds one, for vehicle 3.
    EXPECT_EQ(obszarow, 30);
    EXPECT_EQ(dane->Pojazd(3)->Obszary, QStringLiteral("Baza"));
    EXPECT_FALSE(dane->DoPrzerysowania);
    ustawPozycje(*dane->Pojazd(3), 16.95, 52.41);
    dane->DoPrzerysowania = true;
    cykl->TiRefreshTimer();
    EXPECT_EQ(obszarow, 31);
    // the layer wrote the markers of the vehicles in view
    EXPECT_GT(dane->Pojazd(3)->ZnacznikX, 0);
}

TEST_F(OdswiezanieSMWTest, ATickStopsWhileTheListIsBusyOrTheDistanceToolIsDown)
{
    dane->Zajety = true;
    cykl->TiRefreshTimer();
    EXPECT_EQ(cykl->Tikow, 0);
    dane->Zajety = false;
    mapa->UstawTrybPomiaru(true);
    cykl->TiRefreshTimer();
    EXPECT_EQ(cykl->Tikow, 0);
    mapa->UstawTrybPomiaru(false);
    // Read before the tick, since a tick that is not stopped flips the phase.
    const bool faza = lista->FazaMigania;
    cykl->TiRefreshTimer();
    EXPECT_EQ(cykl->Tikow, 1);
    EXPECT_NE(lista->FazaMigania, faza);
    EXPECT_EQ(TOdswiezanieSMW::TekstKredytu(true), QStringLiteral("Emapa"));
    EXPECT_EQ(TOdswiezanieSMW::TekstKredytu(false), QStringLiteral("Emapa dla Marven"));
}

} // namespace

namespace {

TEST(OdczytDystansow, TheServerReadingIsQueuedAndNeverMadeInsideTheQuestion)
{
    // The reader is a single shared object, so state left by earlier use is dropped first.
    TOdczytDystansow &o = TOdczytDystansow::instancja();
    o.Resetuj();
    int odczytow = 0, sygnalow = 0;
    TDateTime teraz = 46000.5;
    o.Odczyt = [&] { ++odczytow; };
    o.Teraz = [&] { return teraz; };
    const auto c = QObject::connect(&o, &TOdczytDystansow::Wczytane, [&] { ++sygnalow; });
    EXPECT_FALSE(o.Gotowe());
    EXPECT_FALSE(o.Gotowe()); // queued once
    EXPECT_EQ(odczytow, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(odczytow, 1);
    EXPECT_EQ(sygnalow, 1);
    EXPECT_TRUE(o.Gotowe());
    // TDateTime counts days, so this adds 61 minutes.
    teraz += 61 / 1440.0; // an hour later: read again, queued again
    EXPECT_FALSE(o.Gotowe());
    QCoreApplication::processEvents();
    EXPECT_EQ(odczytow, 2);
    // The slot and both hooks refer to locals of this test while the reader lives on, so they are
    // removed before the function returns.
    QObject::disconnect(c);
    o.Odczyt = {};
    o.Teraz = {};
    o.Resetuj();
}

} // namespace
