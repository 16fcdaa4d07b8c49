// The route summary of the animation: the figures of positions start .. end, the AdBlue and
// odometer-loss figures from the full events of the span, and the summary grid's texts.
#include "core/DateTime.h"
#include "core/PozycjaRAW.h"
#include "core/Zdarzenie.h"
#include "events/EV_Odczyt.h"
#include "reporting/animation/PodsumowanieTrasy.h"
#include "reporting/animation/RAWDataSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using P = TRekPozycjiRAW;

// Times in these tables are day fractions, as in TDateTime, so a minute is 1/1440 of a day;
// dividing a duration by kMinuta turns it back into minutes.
constexpr double kMinuta = 1.0 / 1440;
constexpr double kDzien = 46090; // 2026-03-09

// One position of a table: minutes from the day's 08:00, ignition, odometer km, fuel, flags.
struct Poz
{
    double minuta;
    bool zaplon = true;
    std::int32_t km = 0;
    double paliwo = 0;
    bool tankowanie = false, ubytek = false, zerowanie = false;
    double licznikPaliwa = 0;
};

// Minute 90, for example, gives 09:30 on the test day; negative minutes give times before 08:00.
double czas(double minuta)
{
    return kDzien + 8.0 / 24 + minuta * kMinuta;
}

// Turns the table into raw records and hands them to the source in one call, in table order. The
// vehicle id is the same for each record, so a table describes one vehicle's route.
void wczytaj(TRAWDataSource &z, const std::vector<Poz> &pozycje)
{
    std::vector<P> raw;
    for (const Poz &p : pozycje) {
        P r;
        r.zapisz<std::int32_t>(P::kOffsetIdPojazdu, 17);
        r.zapisz(P::kOffsetCzas, czas(p.minuta));
        // Ignition is bit 0 of the inputs word; the other inputs stay off.
        r.zapisz<std::int32_t>(P::kOffsetWejscia, p.zaplon ? 1 : 0);
        // The raw odometer is in metres. The constant 400 m cancels out in differences, so
        // expected distances stay whole kilometres, while a reading of "0 km" after a reset is
        // still 400 and not zero.
        r.zapisz<std::int32_t>(P::kOffsetLicznikM, p.km * 1000 + 400);
        r.zapisz(P::kOffsetPaliwo, p.paliwo);
        r.setU8(P::kOffsetTankowanie, p.tankowanie ? 1 : 0);
        r.setU8(P::kOffsetUbytek, p.ubytek ? 1 : 0);
        r.setU8(P::kOffsetZerowanieLicznika, p.zerowanie ? 1 : 0);
        r.zapisz(P::kOffsetLicznikPaliwa, p.licznikPaliwa);
        raw.push_back(r);
    }
    z.DodajPozycje(raw, 0);
}

// A full event at a minute, with its AdBlue level and the loss and refill marks.
TRekZdarzenie zdarzenie(double minuta, std::int16_t adblue, std::int16_t dolano = 0,
                        std::int32_t naMagnesie = -1)
{
    TRekZdarzenie e;
    e.UstawCzas(czas(minuta));
    e.UstawPoziomAdBlue(adblue);
    // The default of 0 leaves the event without the refill flag, so its level counts as a plain
    // reading.
    if (dolano > 0) {
        e.UstawFlage3(TRekZdarzenie::F3_TankowanieAdBlue, true);
        e.UstawTankowanieAdBlue(dolano);
    }
    // The sentinel is -1 and not 0, so a distance of 0 would still mark the event as a magnet
    // event.
    if (naMagnesie >= 0) {
        e.UstawFlage1(TRekZdarzenie::F1_Magnes, true);
        e.UstawDystansNaMagnesie(naMagnesie);
    }
    return e;
}

// Runs each table through PodsumujTrase with a fresh source and result, so no case sees another's
// data. The expected figures follow from the positions alone, since no full events are loaded.
TEST(RouteSummary, CasesOfThePositionFigures)
{
    struct Przypadek
    {
        const char *opis;
        std::vector<Poz> pozycje;
        // Indexes of the first and last position of the part; -1 stands for the route's own start
        // or end.
        int s, e;
        std::int32_t dystans;
        double predkosc;
        int tankowania;
        double zatankowano;
        int ubytki;
        double ubylo;
        double zuzycie;
        double jazdaMin, postojMin;
    };
    // An interval counts as driving or standing by the ignition at its beginning: in the second
    // case minutes 0 to 60 drive and 60 to 90 stand. Speed uses driving time only, so 90 km gives
    // 90 km/h and not 60. Fuel used is start minus end, plus refuels, minus losses: 30 - 60 + 31 =
    // 1 in the refuel case and 50 - 20 - 10 = 20 in the loss case.
    const std::vector<Przypadek> przypadki = {
            {"40 s of driving gives no speed",
             {{0, true, 100, 50}, {40.0 / 60, false, 101, 49}},
             -1, -1, 1000, 0, 0, 0, 0, 0, 1, 40.0 / 60, 0},
            {"an hour of driving and half of standing",
             {{0, true, 100, 80}, {60, false, 190, 70}, {90, false, 190, 70}},
             0, -1, 90000, 90, 0, 0, 0, 0, 10, 60, 30},
            {"an odometer reset from 120500 km to 0 adds the kilometres back",
             {{0, true, 120480, 80}, {10, true, 120500, 79}, {20, true, 0, 78, false, false, true},
              {30, true, 20, 77}},
             -1, -1, 40000, 80, 0, 0, 0, 0, 3, 30, 0},
            {"a refuel on a part's first position counts once with 0 litres",
             {{0, true, 0, 10}, {1, true, 1, 10}, {2, true, 2, 10}, {3, true, 3, 10},
              {4, true, 4, 10}, {5, true, 5, 30, true}, {6, true, 6, 29}, {7, true, 7, 60, true}},
             5, 7, 2000, 60, 2, 31, 0, 0, 1, 2, 0},
            {"a fuel loss on the part's last position is not counted",
             {{0, true, 0, 50}, {10, true, 5, 40, false, true}, {20, true, 10, 30},
              {30, true, 15, 20, false, true}},
             -1, -1, 15000, 30, 0, 0, 1, 10, 20, 30, 0},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.opis);
        TRAWDataSource z;
        wczytaj(z, c.pozycje);
        TRouteInfo r;
        z.PodsumujTrase(c.s, c.e, r);
        EXPECT_EQ(r.Dystans, c.dystans);
        EXPECT_NEAR(r.SredniaPredkosc, c.predkosc, 1e-9);
        EXPECT_EQ(r.LiczbaTankowan, c.tankowania);
        EXPECT_NEAR(r.Zatankowano, c.zatankowano, 1e-9);
        EXPECT_EQ(r.LiczbaUbytkow, c.ubytki);
        EXPECT_NEAR(r.Ubylo, c.ubylo, 1e-9);
        EXPECT_NEAR(r.ZuzyciePaliwa, c.zuzycie, 1e-9);
        EXPECT_NEAR(r.CzasJazdy / kMinuta, c.jazdaMin, 1e-6);
        EXPECT_NEAR(r.CzasPostojow / kMinuta, c.postojMin, 1e-6);
        // The expected start time needs a real index, so -1 is mapped to position 0 here.
        const int s = std::max(0, c.s);
        EXPECT_DOUBLE_EQ(r.Od, czas(c.pozycje[std::size_t(s)].minuta));
        EXPECT_DOUBLE_EQ(r.CzasTrwania, r.Do - r.Od);
        EXPECT_EQ(r.ZanikLicznika, 0) << "no full events held";
        EXPECT_EQ(r.ZuzycieAdBlue, 0);
        // The average is litres per 100 km, so a zero distance would divide by zero. In the second
        // case it is 10 / 90 * 100, about 11.1.
        if (r.Dystans > 0) {
            EXPECT_NEAR(r.SrednieZuzycie, r.ZuzyciePaliwa / (r.Dystans / 1000.0) * 100, 1e-9);
        }
    }
}

// With no interval between two positions there is nothing to sum up, so the result must be reset
// and both ends set to the current time.
TEST(RouteSummary, FewerThanTwoPositionsGiveZerosAndNow)
{
    for (const std::vector<Poz> &pozycje : {std::vector<Poz>{}, std::vector<Poz>{{0, true, 5, 40}}}) {
        TRAWDataSource z;
        wczytaj(z, pozycje);
        // This event has a refill and a magnet distance at the very minute of the single position,
        // so the zeros below show that events are left out as well.
        z.CzytnikZdarzen->Zdarzenia = {zdarzenie(0, 40, 25, 500)};
        TRouteInfo r;
        // Stale values in the result, which the call must clear and not leave behind.
        r.Dystans = 7;
        r.ZuzycieAdBlue = 3;
        // The clock moves during the call, so the result is checked against readings taken before
        // and after it.
        const TDateTime przed = velmo::now();
        z.PodsumujTrase(-1, -1, r);
        const TDateTime po = velmo::now();
        EXPECT_EQ(r.Dystans, 0);
        EXPECT_EQ(r.ZuzycieAdBlue, 0);
        EXPECT_EQ(r.ZanikLicznika, 0);
        EXPECT_EQ(r.Od, r.Do);
        EXPECT_GE(r.Od, przed);
        EXPECT_LE(r.Od, po);
        EXPECT_TRUE(r.LokalizacjaOd.isEmpty());
    }
}

// One source and one result serve four calls in turn, so each call must overwrite what the
// previous one left. The event list is set directly in the reader, which stands in for the
// download.
TEST(RouteSummary, AdBlueAndOdometerLossFromTheFullEventsOfTheSpan)
{
    TRAWDataSource z;
    wczytaj(z, {{0, true, 0, 50}, {10, true, 10, 50}, {20, true, 20, 50}, {30, true, 30, 50},
                {40, true, 40, 50}});
    // before the download: nothing of either
    TRouteInfo r;
    z.PodsumujTrase(-1, -1, r);
    EXPECT_EQ(r.AdBlueOd, 0);
    EXPECT_EQ(r.ZanikLicznika, 0);
    EXPECT_EQ(r.Dystans, 40000);

    z.CzytnikZdarzen->Zdarzenia = {
            zdarzenie(-5, 44, 0, 900), // before the route: not counted
            zdarzenie(0, 40),           zdarzenie(5, 38, 0, 1500), zdarzenie(12, 61, 25),
            zdarzenie(25, 33, 0, 700),  zdarzenie(40, 30),
    };
    // The whole route spans minutes 0 to 40. AdBlue used is 40 - 30 + 25 = 35, and the loss is
    // 1500 + 700 = 2200 m; the 900 m at minute -5 stay out.
    z.PodsumujTrase(-1, -1, r);
    EXPECT_EQ(r.AdBlueOd, 40);
    EXPECT_EQ(r.AdBlueDo, 30);
    EXPECT_EQ(r.LiczbaTankowanAdBlue, 1);
    EXPECT_EQ(r.TankowanieAdBlue, 25);
    EXPECT_EQ(r.ZuzycieAdBlue, 35);
    EXPECT_EQ(r.ZanikLicznika, 2200);
    EXPECT_EQ(r.Dystans, 40000 + 2200) << "the distance on the magnet is added";

    // a part: positions 1 .. 2 (minutes 10 .. 20) take the events from minute 10 to the first
    // one after minute 20
    z.PodsumujTrase(1, 2, r);
    // The event at minute 12 supplies the 61 and the refill; the one at minute 25 closes the part
    // with 33 and brings its 700 m.
    EXPECT_EQ(r.AdBlueOd, 61);
    EXPECT_EQ(r.AdBlueDo, 33);
    EXPECT_EQ(r.LiczbaTankowanAdBlue, 1);
    EXPECT_EQ(r.ZanikLicznika, 700);

    // a part after the last event has nothing
    z.CzytnikZdarzen->Zdarzenia.resize(2);
    z.PodsumujTrase(3, 4, r);
    EXPECT_EQ(r.LiczbaTankowanAdBlue, 0);
    EXPECT_EQ(r.AdBlueOd, 0);
    EXPECT_EQ(r.ZanikLicznika, 0);
}

TEST(RouteSummaryGrid, RowsCaptionsAndFormats)
{
    TRouteInfoDataSource m;
    TRouteInfo r;
    // Kilometres are cut and not rounded to one decimal: 123.456 must read 123.4, where rounding
    // would give 123.5.
    r.Dystans = 123456;
    r.ZanikLicznika = 2200;
    r.SredniaPredkosc = 61.24;
    r.CzasJazdy = (2 * 60 + 5) * kMinuta;
    // Minutes are cut too, so 59.9 minutes read 0h 59m and do not become a full hour.
    r.CzasPostojow = 59.9 * kMinuta;
    // Hours run past 24 instead of turning into days: 1561 minutes read 26h 1m.
    r.CzasTrwania = (26 * 60 + 1) * kMinuta;
    r.ZuzyciePaliwa = 40.04;
    // Litres are rounded, unlike the distance: 32.46 reads 32.5.
    r.SrednieZuzycie = 32.46;
    r.Zatankowano = 100;
    r.LiczbaTankowan = 2;
    r.ZuzycieAdBlue = 35;
    r.TankowanieAdBlue = 25;
    r.LiczbaTankowanAdBlue = 1;
    m.Ustaw(r);
    const struct
    {
        const char16_t *kategoria, *nazwa, *tekst;
    } wiersze[] = {
            {u"Dane ogólne", u"Dystans", u"123.4km"},
            {u"Dane ogólne", u"Zanik LKM", u"2.2km"},
            {u"Dane ogólne", u"Prędkość średnia", u"61.2 km/h"},
            {u"Dane ogólne", u"Czas jazdy", u"2h 5m"},
            {u"Dane ogólne", u"Czas postojów", u"0h 59m"},
            {u"Dane ogólne", u"Czas", u"26h 1m"},
            {u"Paliwo", u"Zużycie", u"40.0 L "},
            {u"Paliwo", u"Średnie zużycie", u"32.5 L/100km "},
            {u"Paliwo", u"Zatankowano", u"100.0 L "},
            {u"Paliwo", u"Liczba tankowań", u"2"},
            {u"Paliwo", u"Ubyło", u"0.0 L "},
            {u"AdBlue", u"Zużycie", u"35.0 L "},
            {u"AdBlue", u"Zatankowano", u"25.0 L "},
            {u"AdBlue", u"Liczba tankowań", u"1"},
    };
    // Names such as "Zużycie" and "Zatankowano" occur under both fuel and AdBlue, so a row is
    // found by category and name together. The comparison is exact, including the trailing space
    // after litres.
    for (const auto &w : wiersze)
        EXPECT_EQ(m.TekstWiersza(QString::fromUtf16(w.kategoria), QString::fromUtf16(w.nazwa)),
                  QString::fromUtf16(w.tekst))
                << QString::fromUtf16(w.nazwa).toStdString();
    // the 21 value rows under five categories, each naming its data id
    int kategorie = 0, wartosci = 0;
    // A negative data id marks a category heading; the conditional picks which counter is
    // incremented.
    for (const auto &w : TRouteInfoDataSource::Wiersze())
        (w.dana < 0 ? kategorie : wartosci)++;
    EXPECT_EQ(kategorie, 5);
    EXPECT_EQ(wartosci, 21);
    EXPECT_EQ(m.rowCount(), 26);
}

} // namespace
