// The service series of the vehicle scheduler on a plain list of occurrences: the time step, the
// generation by time, odometer and engine hours, the rebuild at load, the changes marked by the
// event editor and the deletion, with the guard against steps that do not advance.
#include "fleet/SerieSerwisowe.h"

#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace velmo::serie;

namespace {

// Gives midnight of the day; a time of day is added separately where a test needs one.
TDateTime serieDzien(int y, int m, int d)
{
    return velmo::fromQDate(QDate(y, m, d));
}

// The series as a list of occurrences sorted by start; the edited event is kept apart, as the
// scheduler keeps the event the user saved.
class TSeriaTestowa : public TCelSerii
{
public:
    // Kept sorted by start after every added copy, so the front is the earliest occurrence and the
    // back the latest.
    std::vector<TWystapienie> w;
    TWystapienie edytowane;
    // Starts at -1, so a test that expects 0 also proves that the flag was written at all.
    std::int32_t flaga = -1;
    bool grupowe = false;
    // Deletions are counted apart by whether group mode was on at that moment, which shows whether
    // a series was removed as a group or one by one.
    int usunieteGrupowo = 0, usunieteSamotnie = 0;
    TDateTime koniec = 0;
    std::int32_t finishLkm = 0;

    // Returns a copy, so code that walks through the result is not disturbed when occurrences are
    // added or deleted meanwhile.
    std::vector<TWystapienie> Wystapienia() const override { return w; }
    void DodajKopie(ZrodloKopii z, TDateTime dzien, std::optional<std::int32_t> lk,
                    std::optional<std::int32_t> mh) override
    {
        // The source is either the edited event or the earliest occurrence. In the second case the
        // list must not be empty.
        const TWystapienie &src = z == ZrodloKopii::Edytowane ? edytowane : w.front();
        // Copied in full before the list grows, because src may refer to an element of w that
        // push_back moves.
        TWystapienie n = src;
        // The new day gets the source's time of day: a source on 2024-03-01 at 08:00 copied to
        // 2024-04-01 starts there at 08:00.
        n.Start = dzien + (src.Start - CzescDaty(src.Start));
        // Without a given reading the copy keeps the one of its source.
        if (lk)
            n.Licznik = *lk;
        if (mh)
            n.Motogodziny = *mh;
        w.push_back(n);
        // Restores the order by start. Occurrences with equal starts stay in the order in which
        // they were added.
        std::stable_sort(w.begin(), w.end(),
                         [](const auto &a, const auto &b) { return a.Start < b.Start; });
    }
    // The index refers to the list as it is now. Erasing moves the later ones down by one, so a
    // caller that deletes several must allow for that.
    void UsunWystapienie(int i) override
    {
        (grupowe ? usunieteGrupowo : usunieteSamotnie)++;
        w.erase(w.begin() + i);
    }
    void UstawKoniec(TDateTime k) override { koniec = k; }
    void UstawFinishLkm(std::int32_t v) override { finishLkm = v; }
    void UstawFinishMh(std::int32_t) override {}
    // Writes to the same field as the setter for the whole series, so a test sees the last value
    // whichever way it came.
    void UstawFinishLkmWystapienia(int, std::int32_t v) override { finishLkm = v; }
    void UstawFinishMhWystapienia(int, std::int32_t) override {}
    void KopiujPolaWspolne() override {}
    void KopiujDoNajwczesniejszego() override {}
    void UstawFlage(std::int32_t f) override { flaga = f; }
    void UsuwanieGrupowe(bool t) override { grupowe = t; }
};

// One row of the table: the action prepares the series and runs the operation on it, then the
// dates and readings left behind are compared.
struct TPrzypadekSerii
{
    const char *nazwa;
    std::function<void(TSeriaTestowa &)> dzialanie;
    std::vector<TDateTime> daty;          // expected starts (midnight + 08:00 added below)
    std::vector<std::int32_t> liczniki;   // expected odometer readings, when checked
};

constexpr double kSerieOsma = 8.0 / 24;

// A series by odometer 15000 / 15000 up to 60000, monthly from 2024-03-01 08:00.
TDaneSerii serieLicznikowa(TSeriaTestowa &s)
{
    TDaneSerii d;
    // The kinds of step are bits joined together; here the date moves by time while the reading
    // moves by kilometres.
    d.IntervalType = kWgCzasu | kWgLicznika;
    d.Interval_time = PakujKrok(1, kMiesiace);
    d.Interval_lkm = 15000;
    d.FinishLkm = 60000;
    d.GroupStartTime = serieDzien(2024, 3, 1);
    d.GroupEndTime = d.GroupStartTime; // the finish value governs, whatever the end says
    s.w = {{d.GroupStartTime + kSerieOsma, 15000, 0}};
    // The edited event starts as the first occurrence. A case that edits another one sets this
    // again.
    s.edytowane = s.w.front();
    // Adds 30000, 45000 and 60000 on the first of April, May and June. The reading equal to the
    // finish still belongs to the series.
    GenerujSerie(d, 15000, 0, s);
    return d;
}

const std::vector<TDateTime> kSerieMiesiace = {serieDzien(2024, 3, 1), serieDzien(2024, 4, 1),
                                               serieDzien(2024, 5, 1), serieDzien(2024, 6, 1)};

} // namespace

TEST(SerieSerwisowe, OperationsOnASeries)
{
    const std::vector<TPrzypadekSerii> przypadki = {
            {"every 2 weeks by time",
             [](TSeriaTestowa &s) {
                 TDaneSerii d;
                 // The step is given in its packed form and not through PakujKrok, so this case
                 // holds the stored number to its meaning.
                 d.Interval_time = 131073;
                 d.GroupStartTime = serieDzien(2024, 1, 1);
                 d.GroupEndTime = serieDzien(2024, 2, 26);
                 s.w = {{d.GroupStartTime + kSerieOsma, 0, 0}};
                 // The result counts the copies added, without the first occurrence. Four steps of
                 // 14 days from 1 January end exactly on 26 February, so the end date is included.
                 EXPECT_EQ(GenerujSerie(d, 0, 0, s), 4);
             },
             {serieDzien(2024, 1, 1), serieDzien(2024, 1, 15), serieDzien(2024, 1, 29),
              serieDzien(2024, 2, 12), serieDzien(2024, 2, 26)},
             {}},
            {"monthly from the 31st, each step from the previous date",
             [](TSeriaTestowa &s) {
                 TDaneSerii d;
                 d.Interval_time = PakujKrok(1, kMiesiace);
                 d.GroupStartTime = serieDzien(2024, 1, 31);
                 // January 31 becomes February 29, and the later steps keep the 29th because each
                 // starts from the date before it. May 29 would be one day past the end.
                 d.GroupEndTime = serieDzien(2024, 5, 28);
                 s.w = {{d.GroupStartTime + kSerieOsma, 0, 0}};
                 GenerujSerie(d, 0, 0, s);
             },
             {serieDzien(2024, 1, 31), serieDzien(2024, 2, 29), serieDzien(2024, 3, 29),
              serieDzien(2024, 4, 29)},
             {}},
            {"by odometer up to 60000", [](TSeriaTestowa &s) { serieLicznikowa(s); },
             kSerieMiesiace, {15000, 30000, 45000, 60000}},
            {"finish raised to 90000",
             [](TSeriaTestowa &s) {
                 TDaneSerii d = serieLicznikowa(s);
                 // The new value goes into the data before the change is applied; the bit says
                 // only what changed.
                 d.FinishLkm = 90000;
                 ZastosujZmiane(kFinishLkmWiecej, d, s);
                 // The two missing steps, 75000 and 90000, are added after 60000, and the new
                 // finish is passed on to the series.
                 EXPECT_EQ(s.finishLkm, 90000);
                 EXPECT_EQ(s.flaga, 0);
             },
             {serieDzien(2024, 3, 1), serieDzien(2024, 4, 1), serieDzien(2024, 5, 1),
              serieDzien(2024, 6, 1), serieDzien(2024, 7, 1), serieDzien(2024, 8, 1)},
             {15000, 30000, 45000, 60000, 75000, 90000}},
            {"finish lowered to 40000",
             [](TSeriaTestowa &s) {
                 TDaneSerii d = serieLicznikowa(s);
                 d.FinishLkm = 40000;
                 ZastosujZmiane(kFinishLkmMniej, d, s);
                 // The finish stays as entered, 40000, although the last remaining reading is
                 // 30000. The occurrences at 45000 and 60000 are deleted.
                 EXPECT_EQ(s.finishLkm, 40000);
                 EXPECT_EQ(s.usunieteGrupowo, 2);
             },
             {serieDzien(2024, 3, 1), serieDzien(2024, 4, 1)}, {15000, 30000}},
            {"deleting the series",
             [](TSeriaTestowa &s) {
                 serieLicznikowa(s);
                 UsunSerie(s, false);
                 // All four, the first occurrence included, go while group mode is on.
                 EXPECT_EQ(s.usunieteGrupowo, 4);
                 EXPECT_EQ(s.usunieteSamotnie, 0);
             },
             {}, {}},
            {"end moved two steps earlier",
             [](TSeriaTestowa &s) {
                 TDaneSerii d;
                 d.Interval_time = PakujKrok(1, kTygodnie);
                 d.GroupStartTime = serieDzien(2024, 1, 1);
                 d.GroupEndTime = serieDzien(2024, 1, 29);
                 s.w = {{d.GroupStartTime + kSerieOsma, 0, 0}};
                 GenerujSerie(d, 0, 0, s);
                 // Weekly from 1 to 29 January gives five dates. Without this check a wrong start
                 // could pass as a correct shortening.
                 ASSERT_EQ(s.w.size(), 5u);
                 // An occurrence on the new end day itself stays, so only 22 and 29 January are
                 // deleted.
                 d.GroupEndTime = serieDzien(2024, 1, 15);
                 ZastosujZmiane(kKoniecWczesniej, d, s);
                 EXPECT_EQ(s.koniec, d.GroupEndTime);
             },
             {serieDzien(2024, 1, 1), serieDzien(2024, 1, 8), serieDzien(2024, 1, 15)}, {}},
            {"end moved later steps the readings on",
             [](TSeriaTestowa &s) {
                 TDaneSerii d = serieLicznikowa(s);
                 d.GroupEndTime = serieDzien(2024, 7, 15);
                 // The edited event is the second one, at 30000, yet the new copy must carry
                 // 75000: the readings continue from the last occurrence.
                 s.edytowane = s.w[1];
                 ZastosujZmiane(kKoniecPozniej, d, s);
             },
             {serieDzien(2024, 3, 1), serieDzien(2024, 4, 1), serieDzien(2024, 5, 1),
              serieDzien(2024, 6, 1), serieDzien(2024, 7, 1)},
             {15000, 30000, 45000, 60000, 75000}},
            {"a zero km step with a finish ends at once",
             [](TSeriaTestowa &s) {
                 // Interval_lkm is left out on purpose. With no kilometres per step the reading
                 // would stay at 15000 and never reach the finish, so nothing may be generated.
                 TDaneSerii d;
                 d.IntervalType = kWgCzasu | kWgLicznika;
                 d.Interval_time = PakujKrok(1, kMiesiace);
                 d.FinishLkm = 60000;
                 d.GroupStartTime = serieDzien(2024, 3, 1);
                 s.w = {{d.GroupStartTime + kSerieOsma, 15000, 0}};
                 EXPECT_EQ(GenerujSerie(d, 15000, 0, s), 0);
                 // raising the finish with no step adds nothing either
                 d.FinishLkm = 90000;
                 ZastosujZmiane(kFinishLkmWiecej, d, s);
             },
             {serieDzien(2024, 3, 1)}, {15000}},
            {"a zero engine-hour step with a finish ends at once",
             [](TSeriaTestowa &s) {
                 TDaneSerii d;
                 d.IntervalType = kWgCzasu | kWgMotogodzin;
                 d.Interval_time = PakujKrok(1, kDni);
                 // The same rule for engine hours: the reading stays at 100 and cannot reach 500,
                 // although the daily time step is valid.
                 d.FinishMh = 500;
                 d.GroupStartTime = serieDzien(2024, 3, 1);
                 s.w = {{d.GroupStartTime + kSerieOsma, 0, 100}};
                 EXPECT_EQ(GenerujSerie(d, 0, 100, s), 0);
             },
             {serieDzien(2024, 3, 1)}, {}},
            {"a time step of count 0 ends at once",
             [](TSeriaTestowa &s) {
                 TDaneSerii d;
                 // The date would never move towards the end three years away. The later end
                 // applied below must meet the same stop.
                 d.Interval_time = PakujKrok(0, kDni);
                 d.GroupStartTime = serieDzien(2024, 3, 1);
                 d.GroupEndTime = serieDzien(2027, 3, 1);
                 s.w = {{d.GroupStartTime + kSerieOsma, 0, 0}};
                 EXPECT_EQ(GenerujSerie(d, 0, 0, s), 0);
                 d.GroupEndTime = serieDzien(2028, 3, 1);
                 ZastosujZmiane(kKoniecPozniej, d, s);
             },
             {serieDzien(2024, 3, 1)}, {}},
            {"an unknown unit ends at once, also by odometer",
             [](TSeriaTestowa &s) {
                 TDaneSerii d;
                 d.IntervalType = kWgCzasu | kWgLicznika;
                 // The unit 7 is not known, so no next date can be found. The kilometre step is
                 // valid but is not enough to go on alone.
                 d.Interval_time = PakujKrok(1, 7);
                 d.Interval_lkm = 1000;
                 d.FinishLkm = 90000;
                 d.GroupStartTime = serieDzien(2024, 3, 1);
                 s.w = {{d.GroupStartTime + kSerieOsma, 1000, 0}};
                 EXPECT_EQ(GenerujSerie(d, 1000, 0, s), 0);
             },
             {serieDzien(2024, 3, 1)}, {}},
    };
    for (const TPrzypadekSerii &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TSeriaTestowa s;
        p.dzialanie(s);
        // Stops before the elements are compared by index. It ends the whole test, so the cases
        // after a wrong count are not run.
        ASSERT_EQ(s.w.size(), p.daty.size());
        for (size_t i = 0; i < p.daty.size(); ++i) {
            // every copy at the first occurrence's time of day
            EXPECT_DOUBLE_EQ(s.w[i].Start, p.daty[i] + kSerieOsma) << i;
            // An empty list in the table means that the case does not check readings.
            if (!p.liczniki.empty()) {
                EXPECT_EQ(s.w[i].Licznik, p.liczniki[i]) << i;
            }
        }
    }
}

TEST(SerieSerwisowe, RebuiltAtLoadFromTheFirstTwoOccurrences)
{
    const TDateTime d0 = serieDzien(2024, 3, 1);
    // Noon on the first of March, April and May 2024: 31 days after d0 is 1 April and 61 days
    // after is 1 May.
    const std::vector<TWystapienie> trzy = {
            {d0 + 0.5, 10000, 0}, {d0 + 31.5, 20000, 0}, {d0 + 61.5, 30000, 0}};
    const TDaneSerii s = OdbudujSerie(trzy, PakujKrok(1, kMiesiace));
    // The kilometre step is the difference of the first two readings, 20000 - 10000, and the
    // finish below is the reading of the last.
    EXPECT_EQ(s.Interval_lkm, 10000);
    EXPECT_EQ(s.FinishLkm, 30000);
    // The bits for time and odometer together. The engine hours are 0 throughout, so their bit
    // stays off.
    EXPECT_EQ(s.IntervalType, 3);
    EXPECT_EQ(s.Interval_mh, 0);
    EXPECT_EQ(s.FinishMh, 0);
    // Both ends of the group are whole days, without the noon of the occurrences.
    EXPECT_EQ(s.GroupStartTime, d0);
    EXPECT_EQ(s.GroupEndTime, d0 + 61);
    EXPECT_EQ(s.Interval_time, PakujKrok(1, kMiesiace));
    // one record: no steps, type by time only
    const TDaneSerii jedna = OdbudujSerie({trzy[0]}, 0);
    EXPECT_EQ(jedna.Interval_lkm, 0);
    EXPECT_EQ(jedna.FinishLkm, 0);
    // A single occurrence gives no difference to take a step from, so only the time bit is left.
    EXPECT_EQ(jedna.IntervalType, 1);
}

TEST(SerieSerwisowe, BitsActInTheirOrderEachClearedBeforeItActs)
{
    // Keeps every flag value written, not just the last one as its base does, so the order of the
    // changes can be read back.
    struct TZapisujacaSeria : TSeriaTestowa
    {
        std::vector<std::int32_t> flagi;
        void UstawFlage(std::int32_t f) override { flagi.push_back(f); }
    } s;
    TDaneSerii d = serieLicznikowa(s);
    // All eight bits are set, 255 in sum, so that each must be dealt with in turn within one call.
    ZastosujZmiane(1 | 2 | 4 | 8 | 16 | 32 | 64 | 128, d, s);
    // The differences give the order: 255 - 1 = 254, then 2, 128, 64, 32, 16, 8 and finally 4,
    // which leaves 0. The order does not follow the size of the bits.
    const std::vector<std::int32_t> oczekiwane = {254, 252, 124, 60, 28, 12, 4, 0};
    EXPECT_EQ(s.flagi, oczekiwane);
}
