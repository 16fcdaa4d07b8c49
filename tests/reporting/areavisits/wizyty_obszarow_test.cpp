// The area-visit computation on small event lists: entries and exits by the area marks,
// overlapping areas, a stay already under way at the period's start, the minimum stay, drivers,
// corridors and toll roads, stays without an exit (up to now only while the loaded events reach
// it), the area choice, and the grouping with and without the details.
#include "reporting/areavisits/EV_RpOdwiedzinObs_Wizyty.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace WizytyObszarow;

namespace {

// Event lists are written as minutes from midnight of one fixed day, turned into records by a
// builder, run through the visit computation and compared with the expected visits in the same
// minutes. One set of default parameters describes a one-day period, and a test changes just the
// fields it is about before the run. The computation appends rows to a caller's list and may set
// marks in the events it is given, so tables of cases hand it a fresh copy on each pass. The last
// test leaves events out and feeds hand-made visits to the grouping, whose second list receives
// the rows that are folded away.
constexpr TDateTime kDzien = 46090; // 2026-03-09
// TDateTime counts days, so a minute is 1/1440 and a second 1/86400. The checks allow kSek / 10:
// wide enough for the rounding of these fractions, narrow enough to tell 4:59 from 5:00.
constexpr TDateTime kMin = 1.0 / 1440, kSek = 1.0 / 86400;

// The defaults describe an unmarked event outside corridors and without a driver, so {80, {5}} is
// enough for a vehicle still standing in area 5.
struct Ev
{
    // Negative minutes lie before the period; from 1440 on they lie after the one-day period of
    // parametry().
    double minute;                    // from kDzien 00:00
    std::initializer_list<int> areas; // up to four
    // An exit is marked on the first event outside the area, so {90, {}, true} ends a stay at
    // minute 90.
    bool mark = false;                // bit 14
    // A positive id is a corridor, a negative one a toll road, and 0 is neither.
    int corridor = 0;
    bool corridorMark = false; // bit 29
    int driver = 0;
};

// Gives the n-th event the counters 1000 * n and 2000 * n, so a result shows both which event and
// which counter it was read from.
std::vector<TRekZdarzenie> lista(std::initializer_list<Ev> evs)
{
    std::vector<TRekZdarzenie> out;
    int n = 0;
    for (const Ev &e : evs) {
        TRekZdarzenie r;
        r.UstawCzas(kDzien + e.minute * kMin);
        // Area slots are numbered from 1, in the order of the list.
        int k = 1;
        for (int a : e.areas)
            r.UstawObszar(k++, a);
        r.UstawFlage1(14, e.mark);
        r.UstawIdKorytarza(e.corridor);
        r.UstawFlage1(29, e.corridorMark);
        r.UstawId(1, e.driver);
        // The increment must stay in the first of the two counter lines: the second reuses n,
        // which gives the first event 1000 and 2000.
        r.UstawLicznik1(1000 * ++n);
        r.UstawLicznik2(2000 * n);
        out.push_back(r);
    }
    return out;
}

// Teraz lies a week after KoniecWczytanych, so an open stay does not run up to now unless a test
// moves these two.
TParametry parametry()
{
    TParametry p;
    p.IdPojazdu = 7;
    p.NazwaPojazdu = QStringLiteral("WA 12345");
    p.S = kDzien;
    p.E = kDzien + 1;
    p.Teraz = kDzien + 10;
    p.KoniecWczytanych = kDzien + 3;
    // Each lookup puts its own word before the id, so a name in a row also proves which lookup was
    // asked.
    p.NazwaObszaru = [](std::int32_t id) {
        return QStringLiteral("Obszar %1").arg(id);
    };
    p.NazwaKorytarza = [](std::int32_t id) {
        return QStringLiteral("Korytarz %1").arg(id);
    };
    p.NazwaDrogiPlatnej = [](std::int32_t id) {
        return QStringLiteral("Droga %1").arg(id);
    };
    p.NazwaKierowcy = [](std::int32_t id) {
        // The driver id indexes this table directly, so the event lists must keep to 0 to 3. The
        // ids are deliberately not in name order, which lets the test tell sorting by name from
        // sorting by id.
        static const char *names[] = {"", "Żaneta Zych", "Adam Nowak", "Łukasz Bąk"};
        return QString::fromUtf8(names[id]);
    };
    return p;
}

struct Wynik
{
    int area;
    double entryMinute, stayMinutes;
    bool noExit = false;
    const char *drivers = "";
};

// The size is asserted first because the loop indexes w by the expected rows. The function has to
// return void for ASSERT_EQ to compile in it.
void sprawdz(const WierszeWizyt &w, std::initializer_list<Wynik> expected)
{
    ASSERT_EQ(w.size(), expected.size());
    std::size_t i = 0;
    for (const Wynik &e : expected) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w[i]->IdObszaru, e.area);
        EXPECT_NEAR(w[i]->Wjazd, kDzien + e.entryMinute * kMin, kSek / 10);
        EXPECT_NEAR(w[i]->CzasPobytu, e.stayMinutes * kMin, kSek / 10);
        EXPECT_EQ(w[i]->BezWyjazdu, e.noExit);
        EXPECT_EQ(w[i]->Kierowcy, QString::fromUtf8(e.drivers));
        ++i;
    }
}

} // namespace

TEST(WizytyObszarow, StaysByTheAreaMarks)
{
    struct Case
    {
        const char *what;
        std::vector<TRekZdarzenie> events;
        int minimum;
        std::vector<Wynik> expected;
    };
    // In the midnight case the events at -30 and -10 fall before the period, so the stay is
    // counted from 20 and lasts 50 - 20 = 30 minutes. In the late exit case the stay runs from
    // 1400 to 2880 + 700 = 3580, which is 2180 minutes and still inside the three loaded days.
    const Case cases[] = {
            {"leaving and re-entering gives two visits",
             lista({{60, {}},
                    {70, {5}, true},
                    {80, {5}},
                    {90, {}, true},
                    {100, {5}, true},
                    {130, {}, true}}),
             0,
             {{5, 70, 20}, {5, 100, 30}}},
            {"B inside A ends on its own",
             lista({{60, {5}, true}, {70, {5, 9}, true}, {80, {5}, true}, {95, {}, true}}),
             0,
             {{5, 60, 35}, {9, 70, 10}}},
            {"inside at midnight: from the period's first event",
             lista({{-30, {5}, true}, {-10, {5}}, {20, {5}}, {50, {}, true}}),
             0,
             {{5, 20, 30}}},
            {"a minimum of 5 minutes drops 4:59",
             lista({{60, {5}, true}, {60 + 4 + 59 / 60.0, {}, true}}),
             5,
             {}},
            {"and keeps 5:00", lista({{60, {5}, true}, {65, {}, true}}), 5, {{5, 60, 5}}},
            {"an exit two days after the period still counts",
             lista({{1400, {5}, true}, {1440 * 2 + 600, {5}}, {1440 * 2 + 700, {}, true}}),
             0,
             {{5, 1400, 1440 * 2 + 700 - 1400}}},
            {"an entry after the period is none",
             lista({{60, {}}, {1441, {5}, true}, {1500, {}, true}}),
             0,
             {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The table is const, while the computation needs a list it can write its marks to.
        std::vector<TRekZdarzenie> ev = c.events;
        TParametry p = parametry();
        p.MinimalnyPobytMinut = c.minimum;
        WierszeWizyt w;
        PrzetworzPojazd(ev, p, w);
        ASSERT_EQ(w.size(), c.expected.size());
        for (std::size_t i = 0; i < w.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(w[i]->IdObszaru, c.expected[i].area);
            EXPECT_NEAR(w[i]->Wjazd, kDzien + c.expected[i].entryMinute * kMin, kSek / 10);
            EXPECT_NEAR(w[i]->CzasPobytu, c.expected[i].stayMinutes * kMin, kSek / 10);
            EXPECT_FALSE(w[i]->BezWyjazdu);
            EXPECT_EQ(w[i]->IdPojazdu, 7);
            EXPECT_EQ(w[i]->NazwaObszaru, QStringLiteral("Obszar %1").arg(c.expected[i].area));
        }
    }
}

TEST(WizytyObszarow, DriversOnceEachInOrderOfTheirNames)
{
    std::vector<TRekZdarzenie> ev = lista({{60, {5}, true, 0, false, 1},
                                           {70, {5}, false, 0, false, 3},
                                           {80, {5}, false, 0, false, 1},
                                           {90, {5}, false, 0, false, 2},
                                           {100, {}, true, 0, false, 2}});
    TParametry p = parametry();
    // With source 2 the visit takes the second counter of its entry event, 2000 * 1; the first
    // counter would give 1000.
    p.ZrodloLicznika = 2;
    WierszeWizyt w;
    PrzetworzPojazd(ev, p, w);
    // ordered by the code page's bytes ("Ł" 0xA3 before "Ż" 0xAF)
    sprawdz(w, {{5, 60, 40, false, "Adam Nowak, Łukasz Bąk, Żaneta Zych"}});
    EXPECT_EQ(w[0]->Licznik, 2000);
}

TEST(WizytyObszarow, AStayWithoutAnExitEndsNowOnlyWhileTheEventsReachNow)
{
    // The last event is at minute 1740, past the period's end at 1440, and no event marks an exit.
    const auto ev0 = lista({{60, {5}, true}, {600, {5}}, {1440 + 300, {5}}});
    struct Case
    {
        const char *what;
        TDateTime now, loadedUntil;
        double stayMinutes;
    };
    // In the first case now is minute 2160 and the events are loaded beyond it, so the stay is
    // 2160 - 60 = 2100 minutes. In the second, now is far past the loaded three days, so the stay
    // stops at the last event: 1740 - 60 = 1680.
    const Case cases[] = {
            {"today's report: up to now", kDzien + 1.5, kDzien + 3, 1.5 * 1440 - 60},
            {"a report of months ago: up to the last loaded event", kDzien + 90, kDzien + 3,
             1440 + 300 - 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto ev = ev0;
        TParametry p = parametry();
        p.Teraz = c.now;
        p.KoniecWczytanych = c.loadedUntil;
        WierszeWizyt w;
        PrzetworzPojazd(ev, p, w);
        sprawdz(w, {{5, 60, c.stayMinutes, true}});
    }
}

TEST(WizytyObszarow, CorridorsAndTollRoadsByTheirBoxesNotByTheAreaChoice)
{
    // Area 5 and corridor 12 are entered and left on the same events, each with its own mark. Area
    // 8 is entered on the last event and has no exit, yet it is still listed.
    const auto ev0 = lista({{60, {5}, true, 12, true},
                            {70, {5}, false, 12},
                            {80, {}, true, 0, true},
                            {90, {}, false, -100002, true},
                            {95, {}, false, -100002, true},
                            {120, {}, false, 0, true},
                            {130, {8}, true}});
    struct Case
    {
        const char *what;
        bool corridors, tolls;
        // An empty list means every area. A choice narrows the areas alone: {8} removes area 5 but
        // keeps corridor 12 and the toll road.
        std::vector<std::int32_t> chosen;
        std::vector<int> ids;
    };
    const Case cases[] = {
            {"everything", true, true, {}, {5, 12, -100002, -100002, 8}},
            {"without toll roads", true, false, {}, {5, 12, 8}},
            {"without corridors", false, true, {}, {5, -100002, -100002, 8}},
            {"one area chosen", true, true, {8}, {12, -100002, -100002, 8}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto ev = ev0;
        TParametry p = parametry();
        p.Korytarze = c.corridors;
        p.DrogiPlatne = c.tolls;
        p.WybraneObszary = c.chosen;
        WierszeWizyt w;
        PrzetworzPojazd(ev, p, w);
        std::vector<int> ids;
        for (const auto &r : w)
            ids.push_back(r->IdObszaru);
        // The comparison includes the order of the rows: by entry, with the area before the
        // corridor when both begin on one event.
        EXPECT_EQ(ids, c.ids);
        for (const auto &r : w) {
            if (r->IdObszaru == 12) {
                EXPECT_NEAR(r->CzasPobytu, 20 * kMin, kSek / 10);
                EXPECT_EQ(r->NazwaObszaru, QStringLiteral("Korytarz 12"));
            }
            if (r->IdObszaru == -100002) {
                // both marked events start a visit; both end where the road is left
                EXPECT_NEAR(r->Wjazd + r->CzasPobytu, kDzien + 120 * kMin, kSek / 10);
                EXPECT_EQ(r->NazwaObszaru, QStringLiteral("Droga -100002"));
            }
        }
    }
}

TEST(WizytyObszarow, TheFirstEventsMarksAreSetButNotForAToll)
{
    // The event at -5 is before the period, so ev[1] is the first one inside it. It carries no
    // marks although the vehicle is already in area 5 and on a toll road.
    auto ev = lista({{-5, {}}, {10, {5}, false, -100001}, {20, {}, true, 0, true}});
    TParametry p = parametry();
    p.DrogiPlatne = true;
    WierszeWizyt w;
    PrzetworzPojazd(ev, p, w);
    EXPECT_TRUE(ev[1].Flaga1(14));
    EXPECT_FALSE(ev[1].Flaga1(29)) << "a toll road's id is negative";
    // The area visit starts at 10 thanks to the mark just set. The toll road gets no row even with
    // its box on, because nothing marks its start.
    sprawdz(w, {{5, 10, 10}});
}

TEST(WizytyObszarow, GroupingWithAndWithoutTheDetails)
{
    auto visit = [](int area, const char *areaName, int vehicle, const char *vehicleName,
                    double entryMinute, double stayMinutes) {
        auto r = std::make_unique<TRekWizyta>();
        r->IdObszaru = area;
        r->NazwaObszaru = QString::fromUtf8(areaName);
        r->IdPojazdu = vehicle;
        r->NazwaPojazdu = QString::fromUtf8(vehicleName);
        r->Wjazd = kDzien + entryMinute * kMin;
        r->CzasPobytu = stayMinutes * kMin;
        return r;
    };
    // The visits are out of order on purpose. Bus has the lower id but must come after Auto, so
    // vehicles go by name, and the Bus visits must come out by entry time: 100, 300, 400.
    WierszeWizyt w, hidden;
    w.push_back(visit(2, "Magazyn", 1, "Bus", 300, 10));
    w.push_back(visit(1, "Klient", 2, "Auto", 200, 5));
    w.push_back(visit(2, "Magazyn", 1, "Bus", 100, 20));
    w.push_back(visit(2, "Magazyn", 2, "Auto", 50, 30));
    w.push_back(visit(2, "Magazyn", 1, "Bus", 400, 40));
    Grupuj(w, hidden, true);
    struct Row
    {
        std::uint8_t kind;
        int area, count;
        const char *vehicle;
        double minutes;
    };
    // Totals add up the visits below them: Bus has 20 + 10 + 40 = 70 minutes in 3 visits, and with
    // Auto's 30 the area Magazyn has 100 in 4. A visit row itself has the count 0.
    const Row expected[] = {
            {TRekWizyta::SumaObszaru, 1, 1, "", 5},      {TRekWizyta::SumaPojazdu, 1, 1, "Auto", 5},
            {TRekWizyta::Wizyta, 1, 0, "Auto", 5},       {TRekWizyta::SumaObszaru, 2, 4, "", 100},
            {TRekWizyta::SumaPojazdu, 2, 1, "Auto", 30}, {TRekWizyta::Wizyta, 2, 0, "Auto", 30},
            {TRekWizyta::SumaPojazdu, 2, 3, "Bus", 70},  {TRekWizyta::Wizyta, 2, 0, "Bus", 20},
            {TRekWizyta::Wizyta, 2, 0, "Bus", 10},       {TRekWizyta::Wizyta, 2, 0, "Bus", 40},
    };
    // One table serves both forms: without details the visit rows are skipped and i counts just
    // the rows compared. The final check on i catches surplus rows.
    auto check = [&](const WierszeWizyt &rows, bool details) {
        std::size_t i = 0;
        for (const Row &e : expected) {
            if (!details && e.kind == TRekWizyta::Wizyta)
                continue;
            SCOPED_TRACE(i);
            ASSERT_LT(i, rows.size());
            EXPECT_EQ(rows[i]->Rodzaj, e.kind);
            EXPECT_EQ(rows[i]->IdObszaru, e.area);
            EXPECT_EQ(rows[i]->Liczba, e.count);
            EXPECT_EQ(rows[i]->NazwaPojazdu, QString::fromUtf8(e.vehicle));
            EXPECT_NEAR(rows[i]->CzasPobytu, e.minutes * kMin, kSek / 10);
            ++i;
        }
        EXPECT_EQ(i, rows.size());
    };
    check(w, true);
    EXPECT_TRUE(hidden.empty());
    // Regrouping rows that already hold totals must not count them twice; the five visits move to
    // hidden and the five totals stay.
    Grupuj(w, hidden, false);
    check(w, false);
    EXPECT_EQ(hidden.size(), 5u);
    // and back: the same rows again
    Grupuj(w, hidden, true);
    check(w, true);
    EXPECT_TRUE(hidden.empty());
    // A row must not sort before itself, or the comparison would break the strict ordering that
    // std::sort relies on.
    EXPECT_FALSE(PorownajWiersze(*w[0], *w[0]));
}
