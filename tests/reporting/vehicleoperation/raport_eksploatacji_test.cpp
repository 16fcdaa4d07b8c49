// The one-vehicle operation report's rows from events: the segments between the detectors' marks,
// the trimming to what lies between the first and the last ignition row, the final segment, the
// speeds of a device without speed, the first refuelling's consumption, the driver of the first
// event, the speed excess and power-loss cells and colours, the failure path, and the 64-bit
// speed sums.
#include "reporting/vehicleoperation/RaportEksploatacji.h"

#include "RaportEksploatacjiFixture.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "events/DostepBDZ.h"
#include "maps/CacheGeoThrd.h"
#include "maps/Obsl_Obszary.h"
#include "reporting/episodes/Obsl_DetekcjaTankowan.h"
#include "reporting/episodes/Obsl_ZmianyKierowcow.h"
#include "reporting/episodes/Obsl_ZmianyLiniWejsciowych.h"
#include "reporting/episodes/Obsl_ZmianyObszarow.h"
#include "support/TestSupport.h"
#include "tables/BXML_Obszary.h"

#include <gtest/gtest.h>

namespace {

using velmo::test::zdarzeniaEksploatacji;
using velmo::test::ZdarzenieEksploatacji;
using velmo::test::zdarzenieEksploatacji;
using R = TRaportEksploatacji;

// Fixture for the row tests: oblicz() stops after Oblicz(), so the tests look at the rows
// themselves and no summary texts are filled. Tests that change the detectors' results call the
// three steps by hand instead, to get in between detection and computation.
class OneVehicleOperationRows : public ::testing::Test
{
protected:
    void oblicz(std::vector<TRekZdarzenieStare> z)
    {
        r.Dostep().Zdarzenia = std::move(z);
        r.WyznaczDetektory();
        r.Oblicz();
    }
    // Gives the kinds in row order, so one comparison checks how the list was cut: 2 is a run, 3 a
    // stay, 5 a refuelling, 7 a line switching, 8 and 9 the ignition going on and off, and 10 the
    // summary.
    std::vector<std::int32_t> rodzaje() const
    {
        std::vector<std::int32_t> k;
        for (const auto &w : r.Wiersze)
            k.push_back(w->Rodzaj);
        return k;
    }
    // Uses at(), so a row that is missing throws and fails the test instead of reading past the
    // end.
    const TRekWierszEksploatacji &wiersz(std::size_t i) const { return *r.Wiersze.at(i); }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    R r;
};

// The first event lies before the row: from index 1 to 19 there are 18 gaps of a minute, so 1080
// s, and the summary repeats that time. The ignition decides the kind of the row and nothing else
// here.
TEST_F(OneVehicleOperationRows, OneStayOrOneRunFromTheSecondToTheLastEvent)
{
    for (bool on : {false, true}) {
        oblicz(zdarzeniaEksploatacji(20, {.zaplon = on}));
        ASSERT_EQ(rodzaje(), (std::vector<std::int32_t>{on ? R::Praca : R::Postoj, R::Suma}))
                << "ignition " << on;
        EXPECT_EQ(wiersz(0).IndeksStart, 1);
        EXPECT_EQ(wiersz(0).IndeksKoniec, 19);
        EXPECT_EQ(wiersz(0).CzasTrwania, 18 * 60);
        EXPECT_EQ(wiersz(1).CzasTrwania, 18 * 60);
    }
}

TEST_F(OneVehicleOperationRows, NoEventsNoRowsAndAFailedReadingIsTold)
{
    r.PobierzIOblicz(0); // no vehicle: the reading fails
    EXPECT_TRUE(r.Wiersze.empty());
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(ui->callsOf(QStringLiteral("message")).front().caption, QStringLiteral("Warning"));
    // The progress window has to be closed on the failure path too, or it would stay over the
    // message.
    EXPECT_EQ(ui->callsOf(QStringLiteral("progressHide")).isEmpty(), false);
    // Filling the summary without rows is allowed: it gives one summary whose texts are all empty.
    r.WypelnijPodsumowanie();
    ASSERT_EQ(r.Podsumowania.size(), 1u);
    for (const QString &t : r.Podsumowania.front().Teksty)
        EXPECT_TRUE(t.isEmpty());
}

TEST_F(OneVehicleOperationRows, TheFinalSegmentNeedsThreeEventsAfterTheLastMark)
{
    // only a refuelling marks the list (the line detector's results cleared): stays around it
    struct Przypadek
    {
        int tankowanie;
        std::vector<std::int32_t> rodzaje;
    };
    // The final segment runs from the mark to the last event, index 9. From 7 it has the events 7,
    // 8 and 9 and is kept; from 8 there are two left and the row is dropped, so the list ends with
    // the refuelling and the summary.
    for (const Przypadek &p : {Przypadek{6, {3, 5, 3, 10}}, Przypadek{7, {3, 5, 3, 10}},
                               Przypadek{8, {3, 5, 10}}, Przypadek{9, {3, 5, 10}}}) {
        auto z = zdarzeniaEksploatacji(10, {});
        z[std::size_t(p.tankowanie)].UstawSP1(1);
        r.Dostep().Zdarzenia = z;
        r.WyznaczDetektory();
        // Must come after the detection, which would fill the list again, and before Oblicz(),
        // which cuts the rows at these marks.
        r.DetektorLinii().Wyczysc();
        r.Oblicz();
        EXPECT_EQ(rodzaje(), p.rodzaje) << "refuelling at " << p.tankowanie;
        if (p.rodzaje.size() == 4) {
            EXPECT_EQ(wiersz(2).IndeksStart, p.tankowanie);
            EXPECT_EQ(wiersz(2).IndeksKoniec, 9);
        }
    }
}

TEST_F(OneVehicleOperationRows, ADeviceWithoutSpeedGetsItsSpeedFromTheCounter)
{
    struct Przypadek
    {
        std::int32_t metrow; // over the row's 18 minutes
        int srednia, maks;
    };
    // 18 min: 540 m is 1.8 km/h; 5400 m is 18 km/h; 700 km passes the int32 range of m * 3600
    for (const Przypadek &p :
         {Przypadek{540, 1, 5}, Przypadek{5400, 5, 6}, Przypadek{700000, 5, 6}}) {
        std::vector<TRekZdarzenieStare> z;
        // The counter stays at zero up to event 1, where the row starts, and reaches the full
        // distance at event 19, so the row's distance is exactly the number in the case.
        for (int i = 0; i < 20; ++i)
            z.push_back(zdarzenieEksploatacji(
                    i, {.zaplon = true, .metry = i <= 1 ? 0 : p.metrow * (i - 1) / 18}));
        oblicz(z);
        ASSERT_EQ(rodzaje(), (std::vector<std::int32_t>{R::Praca, R::Suma}));
        EXPECT_EQ(wiersz(0).Dystans, p.metrow);
        EXPECT_EQ(wiersz(0).VSrednia, p.srednia) << p.metrow;
        EXPECT_EQ(wiersz(0).VMax, p.maks) << p.metrow;
        EXPECT_EQ(wiersz(0).VMin, 0);
    }
}

TEST_F(OneVehicleOperationRows, SpeedsOfARunAndTheirSumOverALongPeriod)
{
    // one run over 200 days, an event a day (each gap a capped day): speed x seconds passes the
    // int32 range in the row and in the summary
    std::vector<TRekZdarzenieStare> z;
    // From event 1 there are 198 gaps of 86400 s, about 17.1 million seconds; at a mean of 150 the
    // sum is about 2.57 billion, which an int32 cannot hold.
    for (int i = 0; i < 200; ++i)
        z.push_back(zdarzenieEksploatacji(
                i * 1440, {.zaplon = true, .predkosc = i % 2 ? 200 : 100, .metry = i * 2500}));
    oblicz(z);
    ASSERT_EQ(rodzaje(), (std::vector<std::int32_t>{R::Praca, R::Suma}));
    // pairs from event 1: speeds of the earlier event alternate 200, 100 (200 first)
    EXPECT_EQ(wiersz(0).VSrednia, 150);
    // The 198 pairs split evenly, 99 at 200 and 99 at 100, so the mean is exactly 150.
    EXPECT_EQ(wiersz(0).VMax, 200);
    EXPECT_EQ(wiersz(0).VMin, 100);
    EXPECT_EQ(wiersz(1).VSrednia, 150) << "the summary's weighted sum in 64 bits";
}

TEST_F(OneVehicleOperationRows, TheFirstRefuellingsConsumptionFromIndex51)
{
    struct Przypadek
    {
        int indeks;
        double zuzyte;
    };
    // The two cases sit on either side of the limit: at index 50 the consumption keeps its
    // no-value mark -1, at 51 it is the 80 L of the first event less the 70 L before the
    // refuelling, so 10 L.
    for (const Przypadek &p : {Przypadek{50, -1.0}, Przypadek{51, 10.0}}) {
        std::vector<TRekZdarzenieStare> z;
        for (int i = 0; i < 70; ++i)
            z.push_back(zdarzenieEksploatacji(i, {.paliwo = i < p.indeks ? 80.0 : 95}));
        // level before the refuelling: the event before it; from the first event's 80 L
        z[std::size_t(p.indeks - 1)].UstawPaliwoBDZ(70);
        z[std::size_t(p.indeks)].UstawSP1(1);
        oblicz(z);
        const TRekWierszEksploatacji *t = nullptr;
        for (const auto &w : r.Wiersze)
            if (w->Rodzaj == R::Tankowanie)
                t = w.get();
        // Stops the test here if no refuelling row was made, since the pointer is used right
        // below.
        ASSERT_NE(t, nullptr) << p.indeks;
        EXPECT_DOUBLE_EQ(t->PaliwoStart, 70);
        EXPECT_DOUBLE_EQ(t->PaliwoKoniec, 95);
        EXPECT_DOUBLE_EQ(t->Zatankowano, 25);
        EXPECT_NEAR(t->ZuzytePaliwo, p.zuzyte, 1e-9) << "refuelling at " << p.indeks;
        EXPECT_EQ(t->Dystans, -1) << "the first refuelling has no distance from another";
    }
}

TEST_F(OneVehicleOperationRows, ADriverChangeAtTheFirstEventReachesNoRow)
{
    r.Parametry.InfoKierowca = 1;
    auto z = zdarzeniaEksploatacji(20, {});
    z[8].UstawSP1(1); // a mark inside the period
    // The events are stored and the detectors run step by step, because the changes below point
    // into the stored list. Setting a new list after that would leave their Pozycja pointers
    // dangling.
    r.Dostep().Zdarzenia = z;
    r.WyznaczDetektory();
    // The detector's own result is replaced by two changes made by hand, one at the very first
    // event and one at index 8, where the refuelling also cuts the period.
    auto &k = r.DetektorKierowcow().Zmiany;
    k.clear();
    TRekZmianaKierowcy a;
    a.Indeks = 0;
    a.Pozycja = &r.Dostep().Zdarzenia[0];
    a.Biezacy = {11, 0, 0};
    a.Nazwy = QStringLiteral("Kowalski Jan");
    TRekZmianaKierowcy b = a;
    b.Indeks = 8;
    b.Pozycja = &r.Dostep().Zdarzenia[8];
    b.Biezacy = {12, 13, 0};
    b.Nazwy = QStringLiteral("Nowak Anna; Wiśniewski Piotr");
    k = {a, b};
    r.Oblicz();
    // The refuelling at 8 gives a stay, the refuelling and a stay. The second change falls on the
    // same event, so the first stay is still without drivers while the refuelling and the stay
    // after it carry the new ones.
    ASSERT_EQ(rodzaje(), (std::vector<std::int32_t>{3, 5, 3, 10}));
    EXPECT_EQ(wiersz(0).Kierowcy, (std::array<std::int32_t, 3>{0, 0, 0}))
            << "the change at the first event made no segment, so no row carries it";
    EXPECT_TRUE(wiersz(0).NazwyKierowcow.isEmpty());
    EXPECT_EQ(wiersz(1).NazwyKierowcow, b.Nazwy) << "the row after the one closed by the change";
    EXPECT_EQ(wiersz(2).Kierowcy, (std::array<std::int32_t, 3>{12, 13, 0}));
    EXPECT_EQ(r.TekstKomorki(wiersz(2), 15), b.Nazwy);
    EXPECT_TRUE(r.TekstKomorki(wiersz(3), 15).isEmpty()) << "no drivers on the summary row";
}

TEST_F(OneVehicleOperationRows, SpeedExcessAndPowerLossesOfARow)
{
    // The row is filled by hand, without any computation, so the cell text and the colours are
    // tested on their own.
    TRekWierszEksploatacji w;
    w.Rodzaj = R::Praca;
    struct Przypadek
    {
        std::int32_t przekroczenie, braki;
        const char *tekst;
        velmo::TColor tlo;
    };
    // The size of the excess does not matter, 12 and 1 give the same text. An excess wins over
    // power losses for the colour, and without an excess the loss text keeps its leading blank.
    const std::vector<Przypadek> przypadki = {
            {12, 2, "V>90km/h Brak zasil:2", velmo::kolorRGB(252, 205, 78)},
            {0, 2, " Brak zasil:2", velmo::kolorRGB(252, 190, 68)},
            {1, 0, "V>90km/h", velmo::kolorRGB(252, 205, 78)},
            {0, 0, "", velmo::kolorRGB(255, 251, 240)},
    };
    for (const Przypadek &p : przypadki) {
        w.PrzekroczenieV = p.przekroczenie;
        w.BrakiZasilania = p.braki;
        EXPECT_EQ(r.TekstKomorki(w, 2), QString::fromLatin1(p.tekst));
        EXPECT_EQ(r.KolorTla(w), p.tlo) << p.tekst;
        // A selected row gets the same colour scaled with 70, so the reason for the colour can
        // still be told.
        EXPECT_EQ(r.KolorTla(w, true), Robocze::SkalujKolor(p.tlo, 70));
    }
}

TEST_F(OneVehicleOperationRows, PowerLossEventsAreCountedInTheirSegment)
{
    auto z = zdarzeniaEksploatacji(20, {});
    // The power-loss flag is written straight into the event's bytes at the offset the report
    // reads. Two neighbouring events count as two losses; they are not joined into one, and they
    // do not cut the stay.
    z[4].setU8(R::kOffsetBrakZasilania, 1);
    z[5].setU8(R::kOffsetBrakZasilania, 1);
    oblicz(z);
    ASSERT_EQ(rodzaje(), (std::vector<std::int32_t>{R::Postoj, R::Suma}));
    EXPECT_EQ(wiersz(0).BrakiZasilania, 2);
    EXPECT_EQ(r.TekstKomorki(wiersz(0), 2), QStringLiteral(" Brak zasil:2"));
}

TEST_F(OneVehicleOperationRows, OnlyAlarmsKeepsTheRowsWithAnExcessAndTheSummary)
{
    // ignition on; a stretch at 130 km/h from minute 5 to 12, then 50 km/h
    std::vector<TRekZdarzenieStare> z;
    for (int i = 0; i < 30; ++i)
        z.push_back(zdarzenieEksploatacji(
                i, {.zaplon = true, .predkosc = i >= 5 && i < 12 ? 130 : 50, .metry = i * 1000}));
    // The setting alone removes nothing: Oblicz() still gives the runs before, during and after
    // the fast stretch. ZostawTylkoAlarmy() then drops the rows without an excess but keeps the
    // summary as the last row.
    r.Parametry.TylkoAlarmy = 1;
    oblicz(z);
    ASSERT_EQ(rodzaje(), (std::vector<std::int32_t>{2, 2, 2, 10}));
    r.ZostawTylkoAlarmy();
    ASSERT_EQ(rodzaje(), (std::vector<std::int32_t>{2, 10}));
    for (const auto &w : r.Wiersze) {
        if (w->Rodzaj != R::Suma) {
            // The excess is counted from the limit of 90 km/h: 130 - 90 = 40.
            EXPECT_EQ(w->PrzekroczenieV, 40);
        }
    }
    EXPECT_EQ(r.Wiersze.back()->Rodzaj, R::Suma);
}

} // namespace

namespace {

// ignition off 0..4, on 5..14, off 15..19, on 20..29, a refuelling at 17 and a door (input 2)
// opened at 22 and closed at 25
std::vector<TRekZdarzenieStare> dzien()
{
    std::vector<TRekZdarzenieStare> z;
    for (int i = 0; i < 30; ++i) {
        const bool on = (i >= 5 && i < 15) || i >= 20;
        z.push_back(
                zdarzenieEksploatacji(i, {.predkosc = on ? 50 : 0,
                                          .metry = i * 800,
                                          .wejscia = (on ? 1 : 0) | (i >= 22 && i < 25 ? 2 : 0)}));
    }
    z[17].UstawSP1(1);
    z[17].UstawPaliwoBDZ(80);
    // The later events keep the level of 80 as well, so the fuel does not fall back right after
    // the refuelling.
    for (std::size_t i = 18; i < z.size(); ++i)
        z[i].UstawPaliwoBDZ(80);
    return z;
}

TEST_F(OneVehicleOperationRows, IgnitionAndLineTimingsBetweenTheirRows)
{
    oblicz(dzien());
    // Row by row: stay from 1, on at 5, run, off at 15, stay, refuelling at 17, stay, on at 20,
    // run, door opens at 22, run, door closes at 25, run, summary. The indices below follow this
    // order.
    ASSERT_EQ(rodzaje(), (std::vector<std::int32_t>{3, 8, 2, 9, 3, 5, 3, 8, 2, 7, 2, 7, 2, 10}));
    EXPECT_EQ(wiersz(3).CzasZaplonuWl, 600) << "the ignition-off row: since the switch-on at 5";
    // Measured from 15 to 20, across the refuelling: other marks between two switchings do not
    // restart the time.
    EXPECT_EQ(wiersz(7).CzasZaplonuWyl, 300) << "the ignition-on row: since the switch-off at 15";
    EXPECT_EQ(r.TekstKomorki(wiersz(7), 21), QString::fromLatin1(Robocze::SekundyNaDHMS(300)));
    EXPECT_EQ(wiersz(1).CzasZaplonuWyl, 240)
            << "since the switch-off forced at the second event, whose row is trimmed later";
    EXPECT_EQ(wiersz(11).WeCzasWl[1], 180) << "the door closed 3 minutes after it opened";
    EXPECT_EQ(wiersz(9).WeCzasWyl[1], -1) << "the first opening has nothing to measure from";
    // the segments count the unwatched lines: with input 2 unwatched the run counts its switchings
    r.Parametry.MaskaWejsc = 0x1;
    r.WyznaczZmianyLinii();
    r.Oblicz();
    ASSERT_EQ(rodzaje(), (std::vector<std::int32_t>{3, 8, 2, 9, 3, 5, 3, 8, 2, 10}));
    // The run from 20 to the end is now one row and holds both door switchings, so they appear as
    // counts in it instead of rows of their own.
    EXPECT_EQ(wiersz(8).WeLiczbaWl[1], 1);
    EXPECT_EQ(wiersz(8).WeLiczbaWyl[1], 1);
    EXPECT_EQ(wiersz(8).WeCzasWl[1], -1) << "switched both ways: no whole-segment time";
    EXPECT_EQ(wiersz(2).WeCzasWyl[1], wiersz(2).CzasTrwania) << "off over the whole segment";
    EXPECT_EQ(wiersz(2).WeCzasWl[1], 0);
    EXPECT_EQ(r.TekstKomorki(wiersz(8), 49 + 1), QStringLiteral("1"));
}

TEST_F(OneVehicleOperationRows, RowsOutliveARerunOfTheLineDetector)
{
    oblicz(dzien());
    ASSERT_EQ(wiersz(9).Rodzaj, R::ZmianaLinii);
    ASSERT_EQ(r.TekstKomorki(wiersz(9), 49 + 1), QStringLiteral("ON"));
    // "Parametry" cancelled: the detector runs again with other masks, the rows stay as they were
    r.Parametry.MaskaWejsc = 0x1;
    r.WyznaczZmianyLinii();
    // Asks the vector to give back spare memory, which may move its elements. A row that kept a
    // pointer into this list would then read freed memory, so the cells below pass only if rows
    // hold what they need themselves.
    r.DetektorLinii().Zmiany.shrink_to_fit();
    EXPECT_EQ(r.TekstKomorki(wiersz(9), 49 + 1), QStringLiteral("ON"));
    EXPECT_EQ(r.TekstKomorki(wiersz(11), 57 + 1), QStringLiteral("OFF"));
}

TEST_F(OneVehicleOperationRows, AddressesInOneBatchForStaysRefuelsLineRowsAndExcesses)
{
    // Has to be set before the computation, since Oblicz() itself asks for the addresses, as the
    // last part of this test shows.
    r.Parametry.InfoAdres = 1;
    int wywolan = 0;
    std::size_t zapytan = 0;
    // Stands in for the address lookup: it counts the calls and the size of the list and fills the
    // answers in place. The counters are local, so the report must not call it after the test has
    // ended.
    r.DekodujAdresy = [&](std::vector<TRekZapytanieAdresu> &lista) {
        ++wywolan;
        zapytan = lista.size();
        for (std::size_t i = 0; i < lista.size(); ++i) {
            // The first answer gets a foreign country so that both kinds occur; the cell check
            // below looks at the Polish ones, where the province follows the address in brackets.
            lista[i].Adres.Kraj = i == 0 ? QStringLiteral("Niemcy") : QStringLiteral("Polska");
            lista[i].Adres.Wojewodztwo = QStringLiteral("wielkopolskie");
            lista[i].Adres.PelnyAdres = QStringLiteral("Poznań, Główna %1").arg(i);
        }
        return 0;
    };
    oblicz(dzien());
    EXPECT_EQ(wywolan, 1);
    // before trimming: stays and the refuelling and the two line rows of the day
    EXPECT_GT(zapytan, 0u);
    int zAdresem = 0;
    for (const auto &w : r.Wiersze) {
        const bool ma = w->Rodzaj == R::Postoj || w->Rodzaj == R::Tankowanie
                        || w->Rodzaj == R::ZmianaLinii;
        // Checked in both directions: the three kinds must have an address, and runs, ignition
        // rows and the summary must have none.
        EXPECT_EQ(!w->Adres.pusty(), ma) << "kind " << w->Rodzaj;
        zAdresem += ma;
        if (ma && w->Adres.Kraj == QStringLiteral("Polska")) {
            EXPECT_EQ(r.TekstKomorki(*w, 24),
                      w->Adres.PelnyAdres + QStringLiteral(" (wielkopolskie)"));
        }
    }
    EXPECT_EQ(zAdresem, 6) << "three stays, the refuelling and the two door rows";
    r.Parametry.InfoAdres = 0;
    // The rows are built again with the setting off: the call count must not grow and the address
    // cell must be empty.
    r.Oblicz();
    EXPECT_EQ(wywolan, 1) << "no lookups without the address information";
    EXPECT_TRUE(r.TekstKomorki(*r.Wiersze[0], 24).isEmpty());
}

TEST_F(OneVehicleOperationRows, AreasOfRowsAndOfEventRows)
{
    auto tabela = std::make_shared<TOBXML_Obszary>();
    auto o = std::make_unique<TRekObszary>();
    o->ID = 7;
    o->NZ = QStringLiteral("Baza");
    // around the events' position (52 deg 10 min, 16 deg 30 min)
    o->X1 = 16.4;
    o->X2 = 16.6;
    o->Y1 = 52.1;
    o->Y2 = 52.25;
    tabela->Dodaj(std::move(o));
    // The table is given to the detector and the change announced before oblicz(), so that the
    // detection already works with the new area.
    r.DetektorObszarow().Obszary().UstawTabele(tabela);
    velmo::mapy::obszaryZmienione();
    r.Parametry.InfoObszar = 1;
    oblicz(dzien());
    for (const auto &w : r.Wiersze) {
        // The summary covers the whole period and has no single place, so it is left out of the
        // check.
        if (w->Rodzaj == R::Suma)
            continue;
        EXPECT_EQ(w->IdObszaru, 7) << "kind " << w->Rodzaj;
        EXPECT_EQ(r.TekstKomorki(*w, 14), QStringLiteral("Baza"));
    }
    r.Parametry.InfoObszar = 0;
    r.Oblicz();
    for (const auto &w : r.Wiersze) {
        // Kinds 5 to 9, from the refuelling to the ignition-off row, are events at one point and
        // keep area 7. Runs, stays and the summary lie outside this range and fall back to -1.
        const bool zdarzenie = w->Rodzaj >= R::Tankowanie && w->Rodzaj <= R::ZaplonWyl;
        EXPECT_EQ(w->IdObszaru, zdarzenie ? 7 : -1) << "event rows look their area up anyway";
    }
}

} // namespace
