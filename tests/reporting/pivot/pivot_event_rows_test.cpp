// The pivot's rows from cached events: the period check, the drivers, labels and countries of a
// day in the order met, every combination a row (also one no event carries), runs ended by and
// including the first differing event and merged; a fleet computed by one worker and by several
// gives the same rows.
#include "reporting/pivot/EV_RStatNowy_Zdarzenia.h"

#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "reporting/pivot/EV_DataSource.h"

#include "core/Cp1250.h"
#include "events/ZdarzeniaTestowe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace EV_RStatNowy_Zdarzenia;
using velmo::test::kJazda;
using velmo::test::kKraj;
using velmo::test::kStan;
using velmo::test::Zd;

namespace {

constexpr double kGodz = 3600;

// A driver, a country and a counter at an event of the test day (08:00 + seconds).
Zd ev(double seconds, std::int32_t driver, int country, std::int32_t metres, bool driving = true,
      const QByteArray &label = {})
{
    // The kKraj flag is set for country 36 only, so the flag and the country code stored two lines
    // down agree. Changing one without the other would give an event that is at home by one and
    // abroad by the other.
    Zd z(seconds, kStan | (driving ? kJazda : 0) | (country == 36 ? kKraj : 0), metres);
    z.r.UstawId(1, driver);
    z.r.UstawCKR(std::uint8_t(country));
    z.r.UstawNazwaOkresu(label);
    return z;
}

// Computes the test day in its constructor, so a test lists its events and then reads out. The
// engine is local to the constructor, while list lives as long as the results.
struct Dzien
{
    std::vector<TRekZdarzenie> list;
    WynikPojazdu out;

    explicit Dzien(std::initializer_list<Zd> events)
        : list(velmo::test::lista(events))
    {
        const EVObliczenia::TObliczeniaZdarzen engine(list, EVObliczenia::TUstawieniaPojazdu{});
        ObliczDzien(engine, std::int32_t(velmo::test::kDzienTestowy),
                    EVObliczenia::TOpcjeObliczen{}, out);
    }
};

// One expected row. The distance is in the counter's own unit and the driving time in seconds, so
// both can be worked out by hand from the arguments given to ev().
struct Oczekiwany
{
    std::int32_t driver;
    int country;
    std::int32_t distance;
    std::int32_t drivingSeconds;
};

// Compares by position, so the order of the rows is part of what a caller expects. The size check
// leaves this helper early, before the loop can index out beyond its end.
void expectCombinations(const WynikPojazdu &out, const std::vector<Oczekiwany> &want)
{
    ASSERT_EQ(out.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(out[i].Kierowca, want[i].driver) << i;
        EXPECT_EQ(out[i].Kraj, want[i].country) << i;
        EXPECT_EQ(out[i].Dzien, std::int32_t(velmo::test::kDzienTestowy)) << i;
        EXPECT_EQ(out[i].Podsumowanie.Dystans(), want[i].distance) << i;
        // Times in a summary are fractions of a day, 1 h being 1/24, so the driving time is turned
        // into seconds before it is compared with a whole number.
        EXPECT_EQ(EV_DataSource::SekundyCzasu(out[i].Podsumowanie.CzasJazdy()),
                  want[i].drivingSeconds)
                << i;
        EXPECT_EQ(EV_DataSource::IdentyfikatorKierowcy(out[i].Podsumowanie), want[i].driver) << i;
    }
}

} // namespace

TEST(PivotZrodloZdarzenia, ReversedPeriodIsRefusedAndTheFutureCut)
{
    // Dates count days, with the time as a fraction, so 46010.5 is noon of day 46010. The last
    // case fixes the order of steps: 46011 to 46020 looks valid until the end is cut to 46010.5,
    // and only then does the start lie after it. The cut end stays in place although the period is
    // refused.
    const struct
    {
        TDateTime first, last, now;
        bool ok;
        TDateTime lastAfter;
    } cases[] = {
            {46000, 46003, 46010.5, true, 46003},
            {46000, 46020, 46010.5, true, 46010.5}, // the last day in the future: now
            {46000, 46000, 46010.5, true, 46000},
            {46005, 46003, 46010.5, false, 46003},
            {46011, 46020, 46010.5, false, 46010.5}, // the first day after now
    };
    for (const auto &c : cases) {
        // SprawdzOkres writes the cut end back through its argument, so it works on a copy and the
        // table row stays as it was.
        TDateTime last = c.last;
        EXPECT_EQ(SprawdzOkres(c.first, last, c.now), c.ok) << c.first << " " << c.last;
        EXPECT_EQ(last, c.lastAfter) << c.first << " " << c.last;
    }
    EXPECT_STREQ(kNiepoprawnyZakres, "Niepoprawny zakres dat");
    EXPECT_STREQ(kUwaga, "Uwaga");
}

TEST(PivotZrodloZdarzenia, OneRowPerCountryOfADriverAndZeroRowsForCombinationsNotDriven)
{
    // driver 5 drives in Poland in the morning and in Germany in the afternoon
    const Dzien one({ev(0, 5, 36, 0), ev(1 * kGodz, 5, 36, 60000), ev(2 * kGodz, 5, 13, 120000),
                     ev(3 * kGodz, 5, 13, 180000, false)});
    // The Polish run ends with the first German event and includes it: counter 0 to 120000 over 2
    // h. The German run starts at that same event and goes to 180000, which gives 60000 in 1 h.
    expectCombinations(one.out, {{5, 36, 120000, 7200}, {5, 13, 60000, 3600}});
    EXPECT_NEAR(one.out[1].Podsumowanie.CzasZaGranica(), 1.0 / 24, 1e-9);

    // a second driver takes over in Germany: four rows, one of them never driven
    const Dzien two({ev(0, 5, 36, 0), ev(1 * kGodz, 5, 36, 60000), ev(2 * kGodz, 5, 13, 120000),
                     ev(3 * kGodz, 7, 13, 180000), ev(4 * kGodz, 7, 13, 230000, false)});
    // Two drivers times two countries make four rows. Driver 7 starts at counter 180000, where
    // driver 5's German run ends, and reaches 230000, hence 50000. The row of driver 7 in country
    // 36 exists only because both values occur somewhere in the day.
    expectCombinations(
            two.out,
            {{5, 36, 120000, 7200}, {5, 13, 60000, 3600}, {7, 36, 0, 0}, {7, 13, 50000, 3600}});
    const TRekEV_PodsumowanieOgolne &zero = two.out[2].Podsumowanie;
    EXPECT_EQ(zero.CzasOkresu(), 0);
    EXPECT_EQ(zero.CzasJalowy(), 0) << "a row no event carries reads 0, its idle figures too";
    EXPECT_EQ(zero.PaliwoJalowyPoziom(), 0);
}

TEST(PivotZrodloZdarzenia, RunBrokenByAnotherDriverIsOneCombinationOfBothRuns)
{
    // Driver 5's runs go from 0 to 90000 and from 100000 to 160000, with driver 9 holding the
    // 10000 between them. Ending the first run at driver 5's own last event would lose the stretch
    // from 50000 to 90000.
    const Dzien d({ev(0, 5, 36, 0), ev(1 * kGodz, 5, 36, 50000), ev(2 * kGodz, 9, 36, 90000),
                   ev(3 * kGodz, 5, 36, 100000), ev(4 * kGodz, 5, 36, 160000, false)});
    // driver 5: 0..2 h (ended by driver 9's event, which belongs to the run) and 3..4 h
    expectCombinations(d.out, {{5, 36, 90000 + 60000, 3 * 3600}, {9, 36, 10000, 3600}});
    // The merged period is the sum of both runs, 2 h and 1 h, and not the 4 h between the first
    // and the last event, since driver 9's hour lies between them.
    EXPECT_NEAR(d.out[0].Podsumowanie.CzasOkresu(), 3.0 / 24, 1e-9);
}

TEST(PivotZrodloZdarzenia, LabelsDriversAndCountriesInTheOrderMet)
{
    const QByteArray holiday = velmo::toCp1250(u"Święto");
    const Dzien d({ev(0, 0, 36, 0, true), ev(1 * kGodz, 4, 36, 10000, true, holiday),
                   ev(2 * kGodz, 4, 13, 20000, true, holiday), ev(3 * kGodz, 0, 36, 30000, false)});
    // drivers 0, 4; labels "", "Święto"; countries 36, 13: every combination in that order
    ASSERT_EQ(d.out.size(), 8u);
    // The country changes fastest, then the label, then the driver, so the row index is driver * 4
    // + label * 2 + country, counted in the order met. Label and country 13 first occur with
    // driver 4, yet driver 0 gets rows for them too, with distance 0.
    const struct
    {
        std::int32_t driver;
        const char *label;
        int country;
        std::int32_t distance;
    } want[] = {
            {0, "", 36, 10000}, {0, "", 13, 0}, {0, "Święto", 36, 0},     {0, "Święto", 13, 0},
            {4, "", 36, 0},     {4, "", 13, 0}, {4, "Święto", 36, 10000}, {4, "Święto", 13, 10000},
    };
    for (std::size_t i = 0; i < d.out.size(); ++i) {
        EXPECT_EQ(d.out[i].Kierowca, want[i].driver) << i;
        EXPECT_EQ(d.out[i].Etykieta, velmo::toCp1250(QString::fromUtf8(want[i].label))) << i;
        EXPECT_EQ(d.out[i].Kraj, want[i].country) << i;
        EXPECT_EQ(d.out[i].Podsumowanie.Dystans(), want[i].distance) << i;
    }
    // the label reaches the row's period; a row without a run reads the whole period
    TEVSummaryDataSource source;
    // Index 6 is driver 4 with the holiday label in country 36, and index 0 is driver 0 without a
    // label. Together they show the label taken over as the period, and the texts used when there
    // is no label or no driver.
    source.DodajWiersz(d.out[6].Podsumowanie, 1001, d.out[6].Kraj, d.out[6].Dzien);
    source.DodajWiersz(d.out[0].Podsumowanie, 1001, d.out[0].Kraj, d.out[0].Dzien);
    EXPECT_EQ(source.Wiersz(0).Okres, QStringLiteral("Święto"));
    EXPECT_EQ(source.Wiersz(1).Okres, QStringLiteral("Całość"));
    EXPECT_EQ(source.Wiersz(1).Kierowca, QStringLiteral("Brak kierowcy"));
}

TEST(PivotZrodloZdarzenia, DayWithoutEventsGivesNoRows)
{
    const Dzien none({});
    EXPECT_TRUE(none.out.empty());
    // events of another day only
    Zd later = ev(0, 5, 36, 0);
    // A day and a half later, so the engine does hold an event but none that falls on the computed
    // day.
    later.r.UstawCzas(velmo::test::kDzienTestowy + 1.5);
    const Dzien other({later});
    EXPECT_TRUE(other.out.empty());
}

namespace {

constexpr double kDzienFloty = 46000;
constexpr int kDniFloty = 5;

// A vehicle's days: two drivers taking turns, a trip abroad on some days.
std::vector<TRekZdarzenie> dni(std::int32_t sn, int v)
{
    std::vector<TRekZdarzenie> list;
    std::int32_t odo = 100000 * v;
    for (int d = 0; d < kDniFloty; ++d) {
        const int steps = 4 + (v + d) % 5;
        for (int k = 0; k <= steps; ++k) {
            TRekZdarzenie r;
            r.UstawSN(sn);
            // Days start at 7:00 plus v minutes, with an event each 20 minutes. With at most 8
            // steps and v up to 23 the last event is at 10:03, well inside its day.
            r.UstawCzas(kDzienFloty + d + 7.0 / 24 + v / 1440.0 + k * 20.0 / 1440);
            const bool abroad = (v + d) % 3 == 0 && k > steps / 2;
            // The last event of a day is not a driving one, so no drive is left open overnight.
            r.UstawFlagi1(kStan | (abroad ? 0 : kKraj) | (k < steps ? kJazda : 0));
            r.UstawCKR(abroad ? 13 : 36);
            r.UstawId(1, k < 2 ? 100 + v : 200 + (v + d) % 3);
            // The counter also rises at k = 0, so a day begins above the previous day's last
            // reading. That overnight step belongs to no day's expected distance, which is taken
            // between events of the same day.
            odo += 9000 + 100 * ((v * 5 + k) % 11);
            r.UstawLicznik1(odo);
            r.UstawLicznik2(odo);
            r.UstawLicznik3(odo);
            list.push_back(r);
        }
    }
    return list;
}

} // namespace

TEST(PivotZrodloZdarzenia, FleetOnOneWorkerAndOnSeveralGivesTheSameRows)
{
    velmo::test::TempProgramFolder dir;
    TOEV_Odczyt reader;
    TUstawienia u;
    EV_ROgol_Opcje::OpcjeDomyslne(u.OpcjeROgol);
    u.PierwszyDzien = std::int64_t(kDzienFloty);
    // Both ends of the period are included, so five days from 46000 end at 46004.
    u.OstatniDzien = std::int64_t(kDzienFloty) + kDniFloty - 1;
    u.DniSpecjalne = {{1, kDzienFloty + 2, 1, 255, 65280, QStringLiteral("Święto"), "x"}};
    std::vector<TZadanie> jobs;
    std::int64_t written = 0;
    for (int v = 0; v < 24; ++v) {
        const std::int32_t sn = 6000 + v;
        const auto list = dni(sn, v);
        written += std::int64_t(list.size());
        ASSERT_TRUE(reader.ZapiszDoCache(sn, list, u.PierwszyDzien - 2, u.OstatniDzien + 1));
        TZadanie z;
        z.SN = sn;
        jobs.push_back(z);
    }
    // The index is read from the cache folder, so it has to be loaded after the loop above has
    // written the last vehicle.
    const EV_Odczyt::TIndeksCacheE index = EV_Odczyt::TIndeksCacheE::Wczytaj(reader.folder());

    TEVSummaryDataSource serial, parallel;
    TParametry one;
    one.Watki = 1;
    TParametry many;
    many.Watki = 4;
    int progress = 0;
    many.Postep = [&](int done) {
        progress = done;
    };
    const std::int64_t eventsSerial = ObliczZeZdarzen(serial, jobs, index, u, one);
    const std::int64_t eventsParallel = ObliczZeZdarzen(parallel, jobs, index, u, many);
    EXPECT_EQ(progress, 24);
    EXPECT_EQ(eventsSerial, eventsParallel);
    EXPECT_EQ(eventsSerial, written + 2 * 24) << "every event and the two period boundaries";
    ASSERT_EQ(serial.LiczbaWierszy(), parallel.LiczbaWierszy());
    // Each vehicle has two drivers on each day, so there must be more rows than vehicle days. This
    // keeps the comparison below from passing on two nearly empty sources.
    ASSERT_GT(serial.LiczbaWierszy(), 24 * kDniFloty);
    // Rows are compared index by index, so several workers must deliver not only the same rows but
    // also the same order as one worker.
    for (int i = 0; i < serial.LiczbaWierszy(); ++i)
        for (int item = 0; item < EV_DataSource::kLiczbaPozycji; ++item)
            ASSERT_EQ(serial.Wartosc(i, item), parallel.Wartosc(i, item)) << i << " " << item;

    // per vehicle and day the rows add up to the day's driven distance; the holiday labels day 2
    std::map<std::pair<std::int32_t, std::int64_t>, std::int64_t> perDay;
    bool holiday = false;
    for (int i = 0; i < serial.LiczbaWierszy(); ++i) {
        const TDaySummaryExt &r = serial.Wiersz(i);
        perDay[{r.SN, std::int64_t(r.Dzien)}] += r.Dystans;
        if (r.Okres == QStringLiteral("Święto: x")) {
            EXPECT_EQ(std::int64_t(r.Dzien), std::int64_t(kDzienFloty) + 2);
            holiday = true;
        }
    }
    EXPECT_TRUE(holiday);
    for (int v = 0; v < 24; ++v) {
        const auto list = dni(6000 + v, v);
        for (int d = 0; d < kDniFloty; ++d) {
            std::int32_t lo = 0, hi = 0;
            bool any = false;
            // The events are in time order, so the first of the day gives lo and the last gives
            // hi. For v = 0 and d = 0 the steps after the first event are 9100, 9200, 9300 and
            // 9400, together 37000. The rows reach this sum across a change of driver because a
            // run includes the event that ends it.
            for (const TRekZdarzenie &e : list)
                if (std::int64_t(e.Czas()) == std::int64_t(kDzienFloty) + d) {
                    if (!any)
                        lo = e.Licznik2();
                    hi = e.Licznik2();
                    any = true;
                }
            // Looking up a missing key yields 0, so a vehicle day without rows fails here, as its
            // counter difference is above 0.
            EXPECT_EQ((perDay[{6000 + v, std::int64_t(kDzienFloty) + d}]), hi - lo)
                    << v << " " << d;
        }
    }

    // a cancel before the start computes nothing
    TEVSummaryDataSource cancelled;
    TParametry stop;
    stop.Watki = 1;
    stop.Przerwij = [] {
        return true;
    };
    ObliczZeZdarzen(cancelled, jobs, index, u, stop);
    EXPECT_EQ(cancelled.LiczbaWierszy(), 0);
}
