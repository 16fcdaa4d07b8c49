// The drive-time threshold alerts of the operation report: thresholds that must be exceeded, the
// short break resetting only while no alert is active, the long break ending one, a jump over both
// thresholds, the range, and the places taken from the detail rows by one forward cursor.
#include "reporting/operation/EV_ROgol_ProgiJazdy.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <gtest/gtest.h>

namespace {

using namespace EV_ROgol_ProgiJazdy;

constexpr double kMin = 1.0 / 1440;
constexpr TDateTime kStart = 46083.25;

// A day's events from stretches: positive minutes of driving (one pair, or pairs of `krok`
// minutes), negative minutes of standing (a stop event at its start and one N minutes later, the
// next stretch a minute after that: the stop's length is measured between its own events); a stop
// event at the end.
std::vector<TRekZdarzenie> dzien(std::initializer_list<double> odcinki, double krok = 0)
{
    std::vector<TRekZdarzenie> z;
    double t = 0;
    const auto dodaj = [&](bool jazda) {
        TRekZdarzenie e;
        e.UstawCzas(kStart + t * kMin);
        e.UstawFlage1(TRekZdarzenie::F1_Jazda, jazda);
        z.push_back(e);
    };
    for (double o : odcinki) {
        if (o < 0) {
            dodaj(false);
            t += -o;
            dodaj(false);
            t += 1;
            continue;
        }
        const double k = krok > 0 ? krok : o;
        for (double s = 0; s < o - 1e-9; s += k) {
            dodaj(true);
            t += std::min(k, o - s);
        }
    }
    dodaj(false);
    return z;
}

// 100 minutes of driving, one stop event, ten hours later another 100 minutes.
std::vector<TRekZdarzenie> nocnyPostoj()
{
    std::vector<TRekZdarzenie> z;
    const auto dodaj = [&](double minuty, bool jazda) {
        TRekZdarzenie e;
        e.UstawCzas(kStart + minuty * kMin);
        e.UstawFlage1(TRekZdarzenie::F1_Jazda, jazda);
        z.push_back(e);
    };
    dodaj(0, true);
    dodaj(100, false);
    dodaj(700, true);
    dodaj(800, false);
    return z;
}

struct Przypadek
{
    const char *opis;
    std::vector<TRekZdarzenie> zdarzenia;
    std::vector<std::pair<int, int>> oczekiwane; // level, minutes of driving at it
};

TEST(DriveThresholds, TheRulesAsATable)
{
    const Przypadek przypadki[] = {
            {"five hours with 10-minute stops: levels 1 and 2 at the first excess",
             dzien({60, -10, 60, -10, 60, -10, 60, -10, 60}, 1), {{1, 121}, {2, 241}}},
            {"exactly 120 minutes raises nothing", dzien({120}), {}},
            {"a 20-minute stop before any alert resets the total", dzien({100, -20, 100}), {}},
            {"a 20-minute stop after an alert does not reset",
             dzien({130, -20, 120}, 10), {{1, 130}, {2, 250}}},
            {"a 30-minute stop after an alert ends it and starts from zero",
             dzien({130, -30, 100}, 10), {{1, 130}, {0, 130}}},
            {"a jump from below T1 to above T2 gives only level 2", dzien({100, 150}), {{2, 250}}},
            // a stop lasts until the drive that ends it: N minutes between its events and one
            // more to the next drive
            {"a 14-minute break does not reset", dzien({100, -13, 30}, 10), {{1, 130}}},
            {"a 15-minute break resets", dzien({100, -14, 30}, 10), {}},
            {"a night's standstill reported by one event resets", nocnyPostoj(), {}},
    };
    for (const Przypadek &c : przypadki) {
        const auto p = Wyznacz(c.zdarzenia, 0, 1e9, TProgi{});
        ASSERT_EQ(p.size(), c.oczekiwane.size()) << c.opis;
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i].Poziom, c.oczekiwane[i].first) << c.opis;
            EXPECT_NEAR(p[i].CzasJazdy / kMin, c.oczekiwane[i].second, 1e-6) << c.opis;
        }
    }
}

TEST(DriveThresholds, TheAlertStandsAtThePairThatCrossesAndTheRangeLimitsThePairs)
{
    const auto z = dzien({200}, 1);
    const auto p = Wyznacz(z, 0, 1e9, TProgi{});
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].Zdarzenie, 120u); // the pair 120..121 minutes first exceeds 120
    // pairs starting before the range are skipped, the walk stops after its end
    EXPECT_TRUE(Wyznacz(z, kStart + 100 * kMin, 1e9, TProgi{}).empty());
    EXPECT_TRUE(Wyznacz(z, 0, kStart + 119.5 * kMin, TProgi{}).empty());
}

TEST(DriveThresholds, PlacesFromTheDetailRows)
{
    // driving events every minute from 0 to 9, 21 to 30 and 42 to 51; stop events at 10 and 20,
    // 31 and 41, and 52
    const auto z = dzien({10, -10, 10, -10, 10}, 1);
    ASSERT_NEAR((z[15].Czas() - kStart) / kMin, 24, 1e-6);
    ASSERT_NEAR((z[25].Czas() - kStart) / kMin, 43, 1e-6);
    ASSERT_EQ(z.size(), 35u);
    std::vector<TRekProgJazdy> p = {{1, 2, 0, {}}, {2, 15, 0, {}}, {0, 25, 0, {}}, {1, 34, 0, {}}};
    TWierszeSzczegolow w;
    for (const auto &[minuty, tekst] : {std::pair{2.0, "A"}, std::pair{20.0, "B"},
                                        std::pair{28.0, "C"}, std::pair{40.0, "D"},
                                        std::pair{47.0, "E"}}) {
        auto r = std::make_unique<TRekWierszSzczegolow>();
        r->Czas = kStart + minuty * kMin;
        r->Lokalizacja = QString::fromUtf8(tekst);
        w.Wiersze.push_back(std::move(r));
    }
    Lokalizuj(p, z, w);
    EXPECT_EQ(p[0].Lokalizacja, QStringLiteral("A")); // a row at the alert's time
    EXPECT_EQ(p[1].Lokalizacja, QStringLiteral("C")); // 24 between 20 and 28: the later
    EXPECT_EQ(p[2].Lokalizacja, QStringLiteral("D")); // 43: 40 is nearer than 47
    EXPECT_TRUE(p[3].Lokalizacja.isEmpty());          // later than the last row
}

} // namespace
