// The one-vehicle operation report's rows from events: the segments between the detectors' marks,
// the trimming to what lies between the first and the last ignition row, the final segment, the
// speeds of a device without speed, the first refuelling's consumption, the driver of the first
// event, the speed excess and power-loss cells and colours, the failure path, and the 64-bit
// speed sums.
#include "reporting/RaportEksploatacji.h"

#include "RaportEksploatacjiFixture.h"
#include "core/RoboczeBitmapy.h"
#include "events/DostepBDZ.h"
#include "reporting/Obsl_DetekcjaTankowan.h"
#include "reporting/Obsl_ZmianyKierowcow.h"
#include "reporting/Obsl_ZmianyLiniWejsciowych.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using velmo::test::ZdarzenieEksploatacji;
using velmo::test::zdarzeniaEksploatacji;
using velmo::test::zdarzenieEksploatacji;
using R = TRaportEksploatacji;

class OneVehicleOperationRows : public ::testing::Test
{
protected:
    // The order is fixed: the detectors read the events already stored in the report, and the rows
    // are then cut at the detectors' marks.
    void oblicz(std::vector<TRekZdarzenieStare> z)
    {
        r.Dostep().Zdarzenia = std::move(z);
        r.WyznaczDetektory();
        r.Oblicz();
    }
    // The kinds of the rows in order. Where tests compare with bare numbers, 2 is a run (Praca), 3
    // a stay (Postoj), 5 a refuelling (Tankowanie) and 10 the summary (Suma).
    std::vector<std::int32_t> rodzaje() const
    {
        std::vector<std::int32_t> k;
        for (const auto &w : r.Wiersze)
            k.push_back(w->Rodzaj);
        return k;
    }
    const TRekWierszEksploatacji &wiersz(std::size_t i) const { return *r.Wiersze.at(i); }

    // The folder and the scripted dialogs stand before the report, so they exist when it is
    // constructed and are still there when it is destroyed.
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    R r;
};

TEST_F(OneVehicleOperationRows, OneStayOrOneRunFromTheSecondToTheLastEvent)
{
    for (bool on : {false, true}) {
        oblicz(zdarzeniaEksploatacji(20, {.zaplon = on}));
        ASSERT_EQ(rodzaje(), (std::vector<std::int32_t>{on ? R::Praca : R::Postoj, R::Suma}))
                << "ignition " << on;
        // The events are a minute apart and event 0 stays outside the row. From index 1 to 19
        // there are 18 gaps, hence 18 * 60 = 1080 seconds, and the summary repeats them.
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
    // The progress window must be closed on the failure path as well, or it would stay open after
    // the message.
    EXPECT_EQ(ui->callsOf(QStringLiteral("progressHide")).isEmpty(), false);
    // Filling the summary without rows still gives one record, with every text blank, so whatever
    // reads it needs no special case for an empty report.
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
    // The last event has index 9. A mark at 7 leaves events 7, 8 and 9, enough for a closing stay
    // that starts at the mark itself; a mark at 8 leaves only two, and the refuelling is followed
    // directly by the summary.
    for (const Przypadek &p : {Przypadek{6, {3, 5, 3, 10}}, Przypadek{7, {3, 5, 3, 10}},
                              Przypadek{8, {3, 5, 10}}, Przypadek{9, {3, 5, 10}}}) {
        auto z = zdarzeniaEksploatacji(10, {});
        z[std::size_t(p.tankowanie)].UstawSP1(1);
        r.Dostep().Zdarzenia = z;
        r.WyznaczDetektory();
        // Has to come after the detectors ran and before the rows are computed, which is why the
        // steps of oblicz are written out here. Left in place, the line detector's marks could cut
        // further segments.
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
    for (const Przypadek &p : {Przypadek{540, 1, 5}, Przypadek{5400, 5, 6},
                              Przypadek{700000, 5, 6}}) {
        std::vector<TRekZdarzenieStare> z;
        // The counter stands at 0 up to event 1, where the row begins, and reaches the full
        // distance at event 19, where (i - 1) / 18 is 1. The row's distance is therefore exactly
        // the case's metres.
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
    // Event 1 to event 199 makes 198 gaps of 86400 seconds, half at 200 and half at 100. The
    // weighted sum is 198 * 86400 * 150 = 2566080000, above the int32 limit of 2147483647, while
    // the seconds alone still fit.
    for (int i = 0; i < 200; ++i)
        z.push_back(zdarzenieEksploatacji(
                i * 1440, {.zaplon = true, .predkosc = i % 2 ? 200 : 100, .metry = i * 2500}));
    oblicz(z);
    ASSERT_EQ(rodzaje(), (std::vector<std::int32_t>{R::Praca, R::Suma}));
    // pairs from event 1: speeds of the earlier event alternate 200, 100 (200 first)
    EXPECT_EQ(wiersz(0).VSrednia, 150);
    EXPECT_EQ(wiersz(0).VMax, 200);
    EXPECT_EQ(wiersz(0).VMin, 100);
    EXPECT_EQ(wiersz(1).VSrednia, 150) << "the summary's weighted sum in 64 bits";
}

// The limit lies between the two cases: at index 50 the consumption is -1, meaning none is given,
// and at 51 it is worked out. The fuel levels and the amount filled are there in both.
TEST_F(OneVehicleOperationRows, TheFirstRefuellingsConsumptionFromIndex51)
{
    struct Przypadek
    {
        int indeks;
        double zuzyte;
    };
    for (const Przypadek &p : {Przypadek{50, -1.0}, Przypadek{51, 10.0}}) {
        std::vector<TRekZdarzenieStare> z;
        for (int i = 0; i < 70; ++i)
            z.push_back(zdarzenieEksploatacji(i, {.paliwo = i < p.indeks ? 80.0 : 95}));
        // level before the refuelling: the event before it; from the first event's 80 L
        z[std::size_t(p.indeks - 1)].UstawPaliwoBDZ(70);
        // Fuel is 80 at the start, 70 just before the mark and 95 from the mark on. Used is 80 -
        // 70 = 10, filled is 95 - 70 = 25.
        z[std::size_t(p.indeks)].UstawSP1(1);
        oblicz(z);
        const TRekWierszEksploatacji *t = nullptr;
        for (const auto &w : r.Wiersze)
            if (w->Rodzaj == R::Tankowanie)
                t = w.get();
        // Stops before the pointer is used, in case no refuelling row was made.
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
    r.Dostep().Zdarzenia = z;
    r.WyznaczDetektory();
    // The detector's own findings are replaced by hand-made changes, after the detectors ran and
    // before the rows are computed; running the detectors again would overwrite them.
    auto &k = r.DetektorKierowcow().Zmiany;
    k.clear();
    TRekZmianaKierowcy a;
    a.Indeks = 0;
    // Points into the report's own list of events, not into the local copy, so it is taken only
    // after the list was assigned and holds as long as the list is not replaced or resized.
    a.Pozycja = &r.Dostep().Zdarzenia[0];
    a.Biezacy = {11, 0, 0};
    a.Nazwy = QStringLiteral("Kowalski Jan");
    // Starts as a copy of the first change; index, event, driver numbers and names are then all
    // set anew for event 8, the same event as the refuelling.
    TRekZmianaKierowcy b = a;
    b.Indeks = 8;
    b.Pozycja = &r.Dostep().Zdarzenia[8];
    b.Biezacy = {12, 13, 0};
    b.Nazwy = QStringLiteral("Nowak Anna; Wiśniewski Piotr");
    k = {a, b};
    r.Oblicz();
    ASSERT_EQ(rodzaje(), (std::vector<std::int32_t>{3, 5, 3, 10}));
    EXPECT_EQ(wiersz(0).Kierowcy, (std::array<std::int32_t, 3>{0, 0, 0}))
            << "the change at the first event made no segment, so no row carries it";
    EXPECT_TRUE(wiersz(0).NazwyKierowcow.isEmpty());
    EXPECT_EQ(wiersz(1).NazwyKierowcow, b.Nazwy) << "the row after the one closed by the change";
    EXPECT_EQ(wiersz(2).Kierowcy, (std::array<std::int32_t, 3>{12, 13, 0}));
    // Column 15 shows the drivers' names as the change recorded them, joined in one text.
    EXPECT_EQ(r.TekstKomorki(wiersz(2), 15), b.Nazwy);
    EXPECT_TRUE(r.TekstKomorki(wiersz(3), 15).isEmpty()) << "no drivers on the summary row";
}

TEST_F(OneVehicleOperationRows, SpeedExcessAndPowerLossesOfARow)
{
    TRekWierszEksploatacji w;
    w.Rodzaj = R::Praca;
    struct Przypadek
    {
        std::int32_t przekroczenie, braki;
        const char *tekst;
        velmo::TColor tlo;
    };
    // The excess comes first in the text and also decides the colour, so a row with both troubles
    // looks like one with an excess alone. The power-loss part keeps its leading space even when
    // nothing stands before it.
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
        // With the second argument true the same background comes back scaled by 70, whatever the
        // row's state.
        EXPECT_EQ(r.KolorTla(w, true), Robocze::SkalujKolor(p.tlo, 70));
    }
}

TEST_F(OneVehicleOperationRows, PowerLossEventsAreCountedInTheirSegment)
{
    auto z = zdarzeniaEksploatacji(20, {});
    // The flag is written straight into the event's bytes at the report's offset. It is only
    // counted and marks no segment: two flagged events still leave one stay and the summary.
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
    // The setting alone removes nothing: after the computation all four rows are still there, and
    // only the separate call below drops those without an excess.
    r.Parametry.TylkoAlarmy = 1;
    oblicz(z);
    // The ignition stays on throughout, so the run is split by speed alone: before, during and
    // after the fast stretch.
    ASSERT_EQ(rodzaje(), (std::vector<std::int32_t>{2, 2, 2, 10}));
    r.ZostawTylkoAlarmy();
    ASSERT_EQ(rodzaje(), (std::vector<std::int32_t>{2, 10}));
    for (const auto &w : r.Wiersze) {
        if (w->Rodzaj != R::Suma) {
            // The excess is the speed above the limit of 90: 130 - 90 = 40.
            EXPECT_EQ(w->PrzekroczenieV, 40);
        }
    }
    EXPECT_EQ(r.Wiersze.back()->Rodzaj, R::Suma);
}

} // namespace
