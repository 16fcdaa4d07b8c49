// The farm period summariser against the shared summary engine on simulated days of the fleet's
// trucks and vans: where the two sets of rules coincide (distance, driving time, time in the
// country and abroad, fuel by level, refuels and drains, counts, inputs, idle running and the
// standing figures) the figures are equal. (Linked with the windows' libraries for fleetsim.)
#include "agriculture/Qarn_EVObliczenia.h"

#include "core/Zdarzenie.h"
#include "events/ObliczPodsumowanie.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

using Z = TRekZdarzenie;

// Simulates one vehicle from the start of firstDay and returns its events in the record type both
// summaries read. The records pass through encodeEventRecord, so the comparison runs on encoded
// bytes and not on the simulator's own structures.
std::vector<Z> qarnSymulowaneDni(const fleetsim::FleetModel &fleet, int vehicle, int firstDay, int days)
{
    std::vector<fleetsim::EventRecord> ev;
    // The range ends half a kSecond before the midnight that closes the last day: with firstDay
    // 100 and 7 days it runs from 100 to just short of 107.
    fleet.events(vehicle, firstDay, firstDay + days - fleetsim::kSecond / 2, firstDay + days + 5, ev);
    std::vector<Z> out(ev.size());
    for (std::size_t i = 0; i < ev.size(); ++i) {
        const auto b = fleetsim::encodeEventRecord(ev[i]);
        // The length comes from the encoded record and nothing here checks it against the target,
        // so bajty must hold at least b.size() bytes. If the record layout changes, both sides
        // have to change together.
        std::memcpy(out[i].bajty.data(), b.data(), b.size());
    }
    return out;
}

// Compares the two results getter by getter. The EXPECT macros carry on after a mismatch, so one
// run lists all the figures that differ; the caller's trace says which vehicle and period they
// belong to.
void qarnPorownaj(const TRekEV_PodsumowanieOgolne &shared, const TGRekEV_PodsumowanieOgolne &farm)
{
    // A billionth of a day is 86400 s * 1e-9, about 0.09 ms. Rounding from adding times in a
    // different order passes, while a single second, about 1.16e-5 of a day, fails.
    constexpr double kDoba = 1e-9; // days
    EXPECT_EQ(farm.Dystans(), shared.Dystans());
    EXPECT_EQ(farm.LicznikPoczatek(), shared.LicznikPoczatek());
    EXPECT_EQ(farm.LicznikKoniec(), shared.LicznikKoniec());
    EXPECT_EQ(farm.DystansWKraju(), shared.DystansWKraju());
    EXPECT_NEAR(farm.CzasJazdy(), shared.CzasJazdy(), kDoba);
    EXPECT_NEAR(farm.CzasOkresu(), shared.CzasOkresu(), kDoba);
    EXPECT_NEAR(farm.CzasWKraju(), shared.CzasWKraju(), kDoba);
    EXPECT_NEAR(farm.CzasZaGranica(), shared.CzasZaGranica(), kDoba);
    // Start and end are points in time, not sums, so they get the tighter check of
    // EXPECT_DOUBLE_EQ, which allows 4 units in the last place.
    EXPECT_DOUBLE_EQ(farm.Poczatek(), shared.Poczatek());
    EXPECT_DOUBLE_EQ(farm.Koniec(), shared.Koniec());
    EXPECT_EQ(farm.MinutyJazdy(), shared.MinutyJazdy());
    EXPECT_EQ(farm.SredniGPS(), shared.SredniGPS());
    EXPECT_EQ(farm.SredniaPredkosc(), shared.SredniaPredkosc());
    EXPECT_EQ(farm.ProcentDanych(), shared.ProcentDanych());
    EXPECT_EQ(farm.PrzyrostMotogodzin(), shared.PrzyrostMotogodzin());

    EXPECT_NEAR(farm.PaliwoPoczatek(), shared.PaliwoPoczatek(), 1e-9);
    EXPECT_NEAR(farm.PaliwoKoniec(), shared.PaliwoKoniec(), 1e-9);
    EXPECT_NEAR(farm.ZuzyciePoziom(), shared.ZuzyciePoziom(), 1e-9);
    EXPECT_NEAR(farm.ZuzyciePoziomSurowe(), shared.ZuzyciePoziomSurowe(), 1e-9);
    EXPECT_NEAR(farm.SrednieZuzyciePoziom(), shared.SrednieZuzyciePoziom(), 1e-9);
    EXPECT_NEAR(farm.ZuzycieLicznik(), shared.ZuzycieLicznik(), 1e-9);
    EXPECT_NEAR(farm.Tankowania(), shared.Tankowania(), 1e-9);
    EXPECT_NEAR(farm.Ubytki(), shared.Ubytki(), 1e-9);
    EXPECT_EQ(farm.LiczbaTankowan(), shared.LiczbaTankowan());
    EXPECT_EQ(farm.LiczbaUbytkow(), shared.LiczbaUbytkow());

    EXPECT_EQ(farm.MaxPredkoscAlarmu(), shared.MaxPredkoscAlarmu());
    EXPECT_EQ(farm.MaxPredkosc(), shared.MaxPredkosc());
    EXPECT_EQ(farm.MaxObroty(), shared.MaxObroty());
    EXPECT_EQ(farm.LiczbaAlarmowObrotow(), shared.LiczbaAlarmowObrotow());
    EXPECT_EQ(farm.CzasAlarmowObrotow(), shared.CzasAlarmowObrotow());
    EXPECT_EQ(farm.LiczbaAlarmowPredkosci(), shared.LiczbaAlarmowPredkosci());
    EXPECT_EQ(farm.LiczbaB12(), shared.LiczbaB12());
    EXPECT_EQ(farm.LiczbaAlarmowTemperatury(), shared.LiczbaAlarmowTemperatury());
    EXPECT_EQ(farm.LiczbaSkokowLicznika(), shared.LiczbaSkokowLicznika());
    EXPECT_EQ(farm.SumaSkokowLicznika(), shared.SumaSkokowLicznika());
    EXPECT_EQ(farm.LiczbaSkokowLicznikaPaliwa(), shared.LiczbaSkokowLicznikaPaliwa());
    EXPECT_EQ(farm.LiczbaJazdNaMagnesie(), shared.LiczbaJazdNaMagnesie());
    EXPECT_EQ(farm.LiczbaB27(), shared.LiczbaB27());
    EXPECT_EQ(farm.SumaPrzyrostow(), shared.SumaPrzyrostow());
    // Slots count from 1 to kKody inclusive. Code and count are compared slot by slot, so the same
    // codes listed in a different order fail too.
    for (int i = 1; i <= TRekEV_PodsumowanieOgolne::kKody; ++i) {
        EXPECT_EQ(farm.KodZdarzenia(i), shared.KodZdarzenia(i)) << i;
        EXPECT_EQ(farm.LiczbaKodu(i), shared.LiczbaKodu(i)) << i;
    }
    // Inputs are numbered from 1. Their switch-on time gets the day tolerance; the other figures
    // must match exactly.
    for (int w = 1; w <= 16; ++w) {
        const TStatystykaWejscia a = farm.StatystykaWejscia(w), b = shared.StatystykaWejscia(w);
        EXPECT_EQ(a.Wlaczenia, b.Wlaczenia) << w;
        EXPECT_EQ(a.Wylaczenia, b.Wylaczenia) << w;
        EXPECT_EQ(a.DystansWlaczenia, b.DystansWlaczenia) << w;
        EXPECT_EQ(a.PaliwoWlaczenia, b.PaliwoWlaczenia) << w;
        EXPECT_EQ(a.PrzyrostMotogodzin, b.PrzyrostMotogodzin) << w;
        EXPECT_NEAR(a.CzasWlaczenia, b.CzasWlaczenia, kDoba) << w;
    }
    EXPECT_NEAR(farm.CzasJalowy(), shared.CzasJalowy(), kDoba);
    EXPECT_NEAR(farm.CzasJazdyBezJalowego(), shared.CzasJazdyBezJalowego(), kDoba);
    EXPECT_NEAR(farm.PaliwoJalowyLicznik(), shared.PaliwoJalowyLicznik(), 1e-9);
    EXPECT_NEAR(farm.PaliwoJalowyPoziom(), shared.PaliwoJalowyPoziom(), 1e-9);
    EXPECT_NEAR(farm.ZuzyciePostojLicznik(), shared.ZuzyciePostojLicznik(), 1e-9);
    EXPECT_NEAR(farm.ZuzyciePostojPoziom(), shared.ZuzyciePostojPoziom(), 1e-9);
    EXPECT_NEAR(farm.CzasPostojuNaZaplonie(), shared.CzasPostojuNaZaplonie(), kDoba);
}

// Tallies that show the comparison had something to compare: two summaries full of zeros would
// agree as well.
struct QarnPorownane
{
    int compared = 0, refuels = 0, inputChanges = 0;
    std::int64_t distance = 0;
};

// Every vehicle of the kinds given, over `kDni` days from `firstDay`, each day and the whole
// stretch: without and with the standing figures (KSY2 bit 8), the switches both ways.
QarnPorownane qarnPorownajFlote(const fleetsim::FleetModel &fleet,
                                std::initializer_list<fleetsim::VehicleKind> kinds, int firstDay,
                                int kDni)
{
    QarnPorownane wynik;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        if (std::find(kinds.begin(), kinds.end(), v.kind) == kinds.end())
            continue;
        std::vector<Z> events = qarnSymulowaneDni(fleet, v.index, firstDay, kDni);
        // EXPECT and not ASSERT, because ASSERT macros need a function returning void. A vehicle
        // without events is reported and the loop goes on.
        EXPECT_FALSE(events.empty()) << v.index;
        for (std::int32_t ksy2 : {0, 1 << 8}) {
            EVObliczenia::TUstawieniaPojazdu settings;
            settings.KSY2 = ksy2;
            // Built once per KSY2 value and read by both summaries below, so a difference between
            // them comes from the summarising and not from the input.
            const EVObliczenia::TObliczeniaZdarzen bound(events, settings);
            for (bool switches : {false, true}) {
                const Qarn_EVObliczenia::TPrzelaczniki sw{switches, switches, switches, switches};
                // The four switches and the closing 1 and 2 repeat what the farm call receives
                // through sw and its own arguments. Change them on both sides together, or the two
                // summaries run under different rules. Mixed switch settings are not covered, just
                // all off and all on.
                const EVObliczenia::TOpcjeObliczen options{switches, switches, switches, switches, 1, 2};
                // Gives kDni + 1 periods per combination. With 7 days, two KSY2 values and two
                // switch settings that is 8 * 2 * 2 = 32 comparisons per vehicle.
                for (int d = -1; d < kDni; ++d) {
                    SCOPED_TRACE(testing::Message() << "vehicle " << v.index << " KSY2 " << ksy2
                                                    << " switches " << switches << " day " << d);
                    // d = -1: the whole stretch at once
                    const double from = d < 0 ? firstDay : firstDay + d;
                    // With firstDay 100 and 7 days, d = -1 covers 100 to 107, d = 0 covers 100 to
                    // just short of 101, and d = 6 covers 106 to just short of 107. Stopping short
                    // of midnight keeps an event at exactly 101 out of day 0.
                    const double to = d < 0 ? firstDay + kDni : firstDay + d + 1 - fleetsim::kSecond / 2;
                    TRekEV_PodsumowanieOgolne shared;
                    bound.PodsumowanieOkresu(from, to, options, shared);
                    TGRekEV_PodsumowanieOgolne farm;
                    Qarn_EVObliczenia::PodsumowanieOkresu(nullptr, nullptr, bound, nullptr, sw, 1, 2,
                                                          farm, from, to);
                    qarnPorownaj(shared, farm);
                    ++wynik.compared;
                    // The whole stretch is left out, as its days would count twice. A day is still
                    // added once for each of the four KSY2 and switch combinations, so the sums
                    // suit a check against zero and are not fleet totals.
                    if (d >= 0) {
                        wynik.distance += farm.Dystans();
                        wynik.refuels += farm.LiczbaTankowan();
                        wynik.inputChanges += farm.StatystykaWejscia(1).Wlaczenia;
                    }
                }
            }
        }
    }
    return wynik;
}

TEST(QarnSummaryDifferential, TrucksAndVansPerDayAndOverTheWeek)
{
    const fleetsim::FleetModel fleet(1, 6);
    const QarnPorownane w = qarnPorownajFlote(
            fleet, {fleetsim::VehicleKind::Truck, fleetsim::VehicleKind::Van},
            fleetsim::FleetModel::kStartDay + 60, 7);
    // the days compared drove, refuelled and switched the ignition
    EXPECT_GT(w.compared, 0);
    EXPECT_GT(w.distance, 0);
    EXPECT_GT(w.refuels, 0);
    EXPECT_GT(w.inputChanges, 0);
}

// The farm machines of the simulated farms over a fortnight of the season: yard, roads and
// fields worked with their implements.
TEST(QarnSummaryDifferential, FarmMachinesOverAFortnightOfTheSeason)
{
    const fleetsim::FleetModel fleet(1, 6, true);
    const int firstDay = fleetsim::FleetModel::kStartDay + 120;
    constexpr int kDni = 14;
    int workDays = 0;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles())
        if (v.kind == fleetsim::VehicleKind::Farm)
            for (int d = firstDay; d < firstDay + kDni; ++d)
                workDays += fleet.truth(v.index, d).working ? 1 : 0;
    // Stops the test before the comparison if no machine works in these days, which could happen
    // after moving firstDay. One working machine on one day is enough to pass.
    ASSERT_GT(workDays, 0) << "the fortnight lies in the season";
    const QarnPorownane w = qarnPorownajFlote(fleet, {fleetsim::VehicleKind::Farm}, firstDay, kDni);
    // Refuels are still compared for the farm machines, but unlike in the test above their tally
    // is not required to be above zero.
    EXPECT_GT(w.compared, 0);
    EXPECT_GT(w.distance, 0);
    EXPECT_GT(w.inputChanges, 0);
}

} // namespace
