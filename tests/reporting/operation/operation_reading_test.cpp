// The operation report's reading: its filters on small event lists, the read records, and a read
// from the day cache through the whole sequence of passes.
#include "events/EV_Odczyt.h"
#include "reporting/operation/EV_ROgol_Odczyt.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace EV_ROgol_Odczyt;
using R = TRekZdarzenie;

namespace {

// Runs the report's event filters on hand-built lists and then the complete read that chains them.
// The filters change a list in place and may merge events, so the checks look at the marks and
// areas left over rather than at fixed positions. The event lists are mostly in time order, with a
// drive or stay opened by one marked event and closed by a later one. The last test stores events
// in the day cache, reads them back for one vehicle and looks for the effect of the filters and of
// the read records together.
constexpr double kDay = 46000;
// Times are days with a fraction, so a minute is 1/1440 and a second 1/86400 of a day.
constexpr double kMin = 1.0 / 1440;
constexpr double kSec = 1.0 / 86400;

// In the lists below, flags 0 and 1 together start a drive, 0 alone is a stop, and 14 marks a
// change of areas. Areas fill the slots from 1 in the order given, so callers list them in
// descending order themselves.
R ev(double t, std::initializer_list<int> flags = {},
     std::initializer_list<std::int32_t> areas = {})
{
    R r;
    r.UstawSN(4711);
    r.UstawCzas(t);
    for (int b : flags)
        r.UstawFlage1(b, true);
    int k = 1;
    for (std::int32_t a : areas)
        r.UstawObszar(k++, a);
    return r;
}

bool anyDriveMark(const ListaZdarzen &list)
{
    return std::any_of(list.begin(), list.end(),
                       [](const R &r) { return r.Flaga1(R::F1_StanJazdy); });
}

// Whether every area-change event of the list holds the area (the stays were joined or kept).
bool everyAreaEventHolds(const ListaZdarzen &list, std::int32_t area)
{
    // Events without the area-change mark are passed over, so a list with none of them counts as
    // holding the area.
    return std::all_of(list.begin(), list.end(), [area](const R &r) {
        return !r.Flaga1(R::F1_ZmianaObszaru) || ListaMaObszar(r, area);
    });
}

} // namespace

TEST(OperationReading, ShortDrivesByWholeMinutes)
{
    struct Case
    {
        double length;
        bool removed;
    };
    for (const Case c :
         {Case{5 * kMin + 59 * kSec, true}, Case{6 * kMin, false}, Case{kMin, true}}) {
        // The limit of 5 compares whole minutes: 5 min 59 s counts as 5 and is removed, 6 min is
        // kept. The unmarked event half a minute in lies inside the drive even in the one-minute
        // case.
        ListaZdarzen list = {ev(kDay, {0, 1}), ev(kDay + kMin / 2), ev(kDay + c.length, {0}),
                             ev(kDay + 60 * kMin)};
        PominKrotkieJazdy(list, 5);
        EXPECT_EQ(anyDriveMark(list), !c.removed) << c.length / kSec << " s";
    }
    // a drive with no stop after it stays, however short
    ListaZdarzen open = {ev(kDay, {0, 1}), ev(kDay + kMin)};
    PominKrotkieJazdy(open, 5);
    EXPECT_TRUE(anyDriveMark(open));
}

TEST(OperationReading, ShortDriveOnlyUpToItsStop)
{
    // drive 2 min, stop, a long drive after: only the first drive and its stop lose their marks
    ListaZdarzen list = {ev(kDay, {0, 1}), ev(kDay + 2 * kMin, {0}), ev(kDay + 30 * kMin, {0, 1}),
                         ev(kDay + 90 * kMin, {0})};
    PominKrotkieJazdy(list, 5);
    ASSERT_GE(list.size(), 2u);
    int drives = 0, stops = 0;
    // Counted by marks, not by index, as the filter may shorten the list. The second drive lasts
    // 60 minutes, so it and its stop remain.
    for (const R &r : list) {
        if (r.Flaga1(R::F1_StanJazdy))
            (r.Flaga1(R::F1_Jazda) ? drives : stops)++;
    }
    EXPECT_EQ(drives, 1);
    EXPECT_EQ(stops, 1);
}

TEST(OperationReading, MinimumStayPerArea)
{
    // Zero means that the area has no minimum.
    auto minimum = [](std::int32_t area) {
        return area == 7 ? 5 : 0;
    };
    struct Case
    {
        const char *what;
        double stay;
        bool exitInList;
        std::int32_t area;
        bool kept;
    };
    for (const Case c :
         {Case{"a 5 min stay with a 5 min minimum", 5 * kMin + 30 * kSec, true, 7, false},
          Case{"a 6 min stay", 6 * kMin, true, 7, true},
          Case{"no exit in the list", 2 * kMin, false, 7, true},
          Case{"an area without minimum", 2 * kMin, true, 8, true}}) {
        // The second event carries the area without a change mark. It has to lose the area too
        // when the stay is dropped, which is why the check below searches the whole list.
        ListaZdarzen list
                = {ev(kDay), ev(kDay + kMin, {14}, {c.area}), ev(kDay + 2 * kMin, {}, {c.area})};
        if (c.exitInList)
            list.push_back(ev(kDay + kMin + c.stay, {14}));
        // This event holds no area but has no change mark either, so it does not count as the
        // exit: in the case without one the stay is kept although only minutes are seen of it.
        list.push_back(ev(kDay + 120 * kMin, {}, {}));
        UwzglednijMinimalneCzasyPobytow(list, minimum);
        const bool present = std::any_of(list.begin(), list.end(),
                                         [&c](const R &r) { return ListaMaObszar(r, c.area); });
        EXPECT_EQ(present, c.kept) << c.what;
    }
}

TEST(OperationReading, MinimumStayFromTheOptionsList)
{
    TRekListaIndeks<TRekMinCzasObszaru> list;
    // Area 7 needs more than 10 minutes. It is left after 4 while area 3 lasts the full 60, so
    // only 7 goes and 3 takes over the first slot.
    list.utworz(TRekMinCzasObszaru{7, 10, {}});
    ListaZdarzen events
            = {ev(kDay, {14}, {7, 3}), ev(kDay + 4 * kMin, {14}, {3}), ev(kDay + 60 * kMin, {14})};
    UwzglednijMinimalneCzasyPobytow(events, list);
    for (const R &r : events)
        EXPECT_FALSE(ListaMaObszar(r, 7));
    EXPECT_TRUE(ListaMaObszar(events.front(), 3)) << "the other area moves up and stays";
}

TEST(OperationReading, ShortLeavesAreJoined)
{
    struct Case
    {
        const char *what;
        double away;
        std::int32_t metres;
        bool full;
        bool joined;
    };
    // Either a short time or a short distance is enough to bridge a leave: 30 minutes away still
    // joins at 900 m, and 3 minutes joins despite 5 km.
    for (const Case c :
         {Case{"3 min away, threshold 5", 3 * kMin, 5000, false, true},
          Case{"30 min but 900 m", 30 * kMin, 900, false, true},
          Case{"30 min and 5 km", 30 * kMin, 5000, false, false},
          Case{"short, but all slots taken on the way", 3 * kMin, 5000, true, false}}) {
        R left = ev(kDay + 10 * kMin, {14});
        // Areas 21 to 24 occupy all four slots, so there is no room to put 7 into this event and
        // the leave cannot be bridged.
        if (c.full)
            for (int k = 1; k <= 4; ++k)
                left.UstawObszar(k, 20 + k);
        left.UstawLicznik1(100000);
        R back = ev(kDay + 10 * kMin + c.away, {14}, {7});
        // The distance of the leave is the difference of the counters at exit and return, here
        // 100000 and 100000 plus the case's metres.
        back.UstawLicznik1(100000 + c.metres);
        ListaZdarzen list = {ev(kDay, {14}, {7}), left, back, ev(kDay + 200 * kMin, {14})};
        list.back().UstawLicznik1(200000);
        PominKrotkieOpuszczenia(list, 5);
        // the last event leaves the area for good; before it, the area is held throughout when
        // the leave was bridged
        ListaZdarzen beforeEnd(list.begin(), list.end() - 1);
        EXPECT_EQ(everyAreaEventHolds(beforeEnd, 7), c.joined) << c.what;
    }
}

TEST(OperationReading, InsertedAreaKeepsTheDescendingOrder)
{
    ListaZdarzen list = {ev(kDay, {14}, {9, 7, 2}), ev(kDay + kMin, {14}, {9, 2}),
                         ev(kDay + 2 * kMin, {14}, {9, 7, 2}), ev(kDay + 100 * kMin, {14})};
    // One minute away but 50000 on the counter: the time alone decides for joining. Area 7 then
    // has to go between 9 and 2, moving 2 to the third slot.
    list[1].UstawLicznik1(0);
    list[2].UstawLicznik1(50000);
    PominKrotkieOpuszczenia(list, 5);
    // the bridged event equals its neighbours now and is merged away; what is left holds 9, 7, 2
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().Obszar(1), 9);
    EXPECT_EQ(list.front().Obszar(2), 7);
    EXPECT_EQ(list.front().Obszar(3), 2);
    // The last event is left out, as it is the real exit and holds no area.
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        EXPECT_TRUE(ListaMaObszar(list[i], 7)) << i;
}

TEST(OperationReading, PeriodInForceAtTheStart)
{
    // An empty name and the placeholder name both mean that no period is in force, so the first
    // event gets no change mark.
    for (const auto &[name, marked] :
         {std::pair{"Niezdefiniowany", false}, std::pair{"", false}, std::pair{"Zmiana 1", true}}) {
        ListaZdarzen list = {ev(kDay)};
        list[0].UstawNazwaOkresu(QByteArray(name));
        OznaczOkresNaPoczatku(list);
        EXPECT_EQ(list[0].Flaga1(R::F1_ZmianaOkresu), marked) << name;
    }
    ListaZdarzen empty;
    OznaczOkresNaPoczatku(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(OperationReading, ReadRecords)
{
    TStanyOdczytuPojazdow stany;
    TDateTime now = kDay + 0.5;
    // The clock reads the test's variable by reference, so adding to it moves time on without
    // waiting.
    stany.ustawZegar([&now] { return now; });
    // The end of the period is passed before its start, as the recorded limits further down
    // confirm.
    EXPECT_TRUE(stany.CzyOdswiezycPojazd(5, 15, kDay + 3, kDay)) << "a new vehicle";
    EXPECT_FALSE(stany.CzyOdswiezycPojazd(5, 15, kDay + 3, kDay)) << "the same period at once";
    EXPECT_FALSE(stany.CzyOdswiezycPojazd(5, 15, kDay + 2, kDay + 1)) << "a smaller one";
    EXPECT_TRUE(stany.CzyOdswiezycPojazd(5, 15, kDay + 3, kDay - 1)) << "starting earlier";
    EXPECT_EQ(stany.Stan(5)->OdczytOd, kDay - 1);
    EXPECT_EQ(stany.Stan(5)->OdczytDo, kDay + 3);
    now += 15 * kMin;
    EXPECT_FALSE(stany.CzyOdswiezycPojazd(5, 15, kDay + 3, kDay)) << "15 minutes are not more";
    now += kMin;
    // 16 minutes after the last accepted read. The refusal one minute earlier did not restart the
    // count, or this would be refused as well.
    EXPECT_TRUE(stany.CzyOdswiezycPojazd(5, 15, kDay + 3, kDay));
    EXPECT_DOUBLE_EQ(stany.Stan(5)->CzasSprawdzenia, now);
    EXPECT_TRUE(stany.CzyOdswiezycPojazd(6, 15, kDay + 3, kDay)) << "records are per vehicle";
}

TEST(OperationReading, ReadsTheWidenedPeriodAndFilters)
{
    velmo::test::TempProgramFolder folder;
    TOEV_Odczyt reader;
    const std::int32_t sn = 4711;
    const double start = kDay + 8.0 / 24, end = kDay + 18.0 / 24;
    // two days before the period, a short drive inside it
    ListaZdarzen stored
            = {ev(kDay - 2 + 0.5, {0}), ev(kDay + 0.5, {0, 1}), ev(kDay + 0.5 + 3 * kMin, {0}),
               ev(kDay + 0.6, {0, 1}), ev(kDay + 0.7, {0})};
    // The stored days reach three days to either side, wide enough for the widened read to be met
    // from the cache.
    ASSERT_TRUE(reader.ZapiszDoCache(sn, stored, std::int64_t(kDay) - 3, std::int64_t(kDay) + 3));

    velmo::OperationReportOptions opcje;
    EV_ROgol_Opcje::OpcjeDomyslne(opcje.Rekord);
    // Drives of up to 5 whole minutes are dropped: the one of 3 minutes goes, the one from 0.6 to
    // 0.7 of the day, 144 minutes, stays.
    opcje.Rekord.ustawLiczbe(TRekOpcjeROgol::JazdaMinV, 5);
    TStanyOdczytuPojazdow stany;
    TParametryOdczytu p;
    p.IdPojazdu = 12;
    p.Od = start;
    p.Do = end;
    p.BezCacheMetadanych = true;
    // The options and records work with the vehicle's id, the cache with its serial number. This
    // maps one to the other, and the call returns the number it found.
    p.SNPojazdu = [](std::int32_t id) {
        return id == 12 ? 4711 : 0;
    };
    p.PrzetworzWejsciaWirtualne = [](std::int32_t, ListaZdarzen &) {
    };
    int specialDays = 0;
    p.OznaczDniSpecjalne = [&specialDays](std::int32_t s, ListaZdarzen &) {
        specialDays += s == 4711;
    };
    EXPECT_EQ(WczytajIFiltrujZdarzenia(reader, stany, opcje, p), sn);
    EXPECT_TRUE(p.Automatycznie) << "first read of the vehicle without metadata cache";
    EXPECT_EQ(specialDays, 1);

    const ListaZdarzen &list = reader.Zdarzenia;
    ASSERT_FALSE(list.empty());
    EXPECT_LT(list.front().Czas(), kDay - 1) << "the extra days before the period are read";
    int drives = 0;
    bool startBoundary = false, endBoundary = false;
    for (const R &r : list) {
        drives += r.Flaga1(R::F1_StanJazdy) && r.Flaga1(R::F1_Jazda);
        // No stored event lies at 8:00 or 18:00, so the boundary events come from the read itself
        // and carry exactly the requested times.
        startBoundary |= r.Flaga1(R::F1_PoczatekOkresu) && r.Czas() == start;
        endBoundary |= r.Flaga1(R::F1_KoniecOkresu) && r.Czas() == end;
    }
    EXPECT_EQ(drives, 1) << "the 3 minute drive is gone";
    EXPECT_TRUE(startBoundary);
    EXPECT_TRUE(endBoundary);

    // Reset by hand because the call writes its decision back into the parameters. The records in
    // stany now cover this period with a fresh check time, so the second call leaves the flag off.
    p.Automatycznie = false;
    WczytajIFiltrujZdarzenia(reader, stany, opcje, p);
    EXPECT_FALSE(p.Automatycznie) << "asked again at once";
}
