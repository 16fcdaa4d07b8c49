/*
 * Checks which period the route commands of the operation report's page menu use and where each
 * command hands it on. The period comes either from the date that leads the clicked line or from
 * the times of the selected rows. The commands then pass a vehicle number and that period to
 * callbacks for the map or the detailed report, chosen by three conditions. The tests replace the
 * callbacks with a log, so no window is needed.
 */
#include "reporting/operation/EV_ROgol_Polecenia.h"

#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <gtest/gtest.h>

#include <memory>

namespace P = EV_ROgol_Polecenia;

namespace {

// Both ends carry a time of day, so a kept period differs visibly from one cut to a whole day.
constexpr TDateTime kOd = 45400.25, kDo = 45403.75;

TEST(EV_ROgol_Polecenia, PeriodOfThePageMenuRouteCommands)
{
    TDateTime d0 = 0;
    ASSERT_TRUE(velmo::tryEncodeDate(2024, 5, 6, d0));
    // A day's period ends at its last second, 23:59:59, and not at the next midnight.
    const TDateTime koniecDnia = d0 + 86399.0 / 86400.0;
    struct Przypadek
    {
        bool kierowca;
        const char *linia;
        P::TOkres okres;
    };
    const Przypadek przypadki[] = {
            {true, "2024-05-06;123;456", {d0, koniecDnia}},
            {true, "2024-05-06", {d0, koniecDnia}},
            {false, "2024-05-06;123", {kOd, kDo}},  // another page keeps the whole period
            {true, "Razem;2024-05-06", {kOd, kDo}},  // no leading date
            {true, "2024/05/06;1", {kOd, kDo}},
            {true, "2024-13-06;1", {kOd, kDo}},      // not a day
            {true, "2024-05", {kOd, kDo}},
            {true, "", {kOd, kDo}},
    };
    for (const Przypadek &c : przypadki) {
        const P::TOkres o = P::OkresRaportuTrasy(kOd, kDo, c.kierowca, QString::fromLatin1(c.linia));
        EXPECT_DOUBLE_EQ(o.first, c.okres.first) << c.linia;
        EXPECT_DOUBLE_EQ(o.second, c.okres.second) << c.linia;
    }
}

TEST(EV_ROgol_Polecenia, SelectionPeriodNeedsStartBeforeEndInsideTheRows)
{
    // Owns the rows; w holds plain pointers to them. The rows live on the heap, so those pointers
    // stay valid while this vector grows.
    std::vector<std::unique_ptr<TRekWierszSzczegolow>> wlasne;
    std::vector<TRekWierszSzczegolow *> w;
    for (int i = 0; i < 4; ++i) {
        wlasne.push_back(std::make_unique<TRekWierszSzczegolow>());
        wlasne.back()->Czas = kOd + i * 0.1;
        w.push_back(wlasne.back().get());
    }
    const auto ok = P::OkresZaznaczenia(w, {1, 3});
    ASSERT_TRUE(ok);
    EXPECT_DOUBLE_EQ(ok->first, kOd + 0.1);
    EXPECT_DOUBLE_EQ(ok->second, kOd + 0.3);
    // In turn: equal ends, reversed ends, a start before the list, an end one past the last index
    // 3, and no selection at all.
    for (auto z : {std::pair{2, 2}, std::pair{3, 1}, std::pair{-1, 2}, std::pair{1, 4}, std::pair{-1, -1}})
        EXPECT_FALSE(P::OkresZaznaczenia(w, z)) << z.first << "," << z.second;
}

TEST(EV_ROgol_Polecenia, RouteCommandsFollowTheFeaturesAndTheOutsideMapChoice)
{
    struct Wywolanie
    {
        char cel; // 'M' map, 'S' detailed report
        bool flaga;
    };
    std::vector<Wywolanie> log;
    P::TCele cele;
    // Only the target and the last flag are logged; the vehicle number and the times are not
    // checked here.
    cele.Mapa = [&](std::int32_t, TDateTime, TDateTime, bool zAnaliza) { log.push_back({'M', zAnaliza}); };
    cele.Szczegolowy = [&](std::int32_t, TDateTime, TDateTime, bool pokaz) { log.push_back({'S', pokaz}); };
    const P::TOkres okres{kOd, kDo};
    struct Przypadek
    {
        // As the table shows, without the first condition no route is handed on. The second
        // decides whether the detailed report is shown or only filled in. The third sends an
        // allowed route to the detailed report in place of the map and silences the quick report.
        P::TWarunki w;
        const char *trasaSzybka, *trasaZAnaliza, *szybkiRaport, *szczegolowy;
    };
    // each column: what the command handed on ("" nothing; "M0" map route only, "M1" map with
    // analysis, "S1" detailed report shown, "S0" only its fields)
    const Przypadek przypadki[] = {
            {{true, true, false}, "M0", "M1", "M0", "S1"},
            {{true, true, true}, "S1", "S1", "", "S1"},
            {{false, true, false}, "", "", "", "S1"},
            {{true, false, false}, "M0", "M1", "M0", "S0"},
            {{false, false, true}, "", "", "", "S0"},
    };
    auto tekst = [&] {
        QString t;
        for (const Wywolanie &x : log)
            t += QLatin1Char(x.cel) + QString::number(int(x.flaga));
        // Emptied on each reading, so every expectation sees only the command called just before
        // it.
        log.clear();
        return t;
    };
    for (const Przypadek &c : przypadki) {
        P::TrasaOkresu(cele, c.w, 7, okres, false);
        EXPECT_EQ(tekst(), QString::fromLatin1(c.trasaSzybka));
        P::TrasaOkresu(cele, c.w, 7, okres, true);
        EXPECT_EQ(tekst(), QString::fromLatin1(c.trasaZAnaliza));
        P::SzybkiRaportTrasy(cele, c.w, 7, okres);
        EXPECT_EQ(tekst(), QString::fromLatin1(c.szybkiRaport));
        P::RaportSzczegolowy(cele, c.w, 7, okres);
        EXPECT_EQ(tekst(), QString::fromLatin1(c.szczegolowy));
    }
}

} // namespace
