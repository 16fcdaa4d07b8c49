// The route plan calendar's logic: the month layouts and week numbers, the carry-over and the
// coverage by earlier plans, the drawing's precedence, marks, assignment, the week clipboard,
// saving with the server's deletions first, plan copies and an export with nothing to send.
#include "core/DateTime.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "planning/PlanyTras_KalendarzLogika.h"
#include "platform/ScriptedUiServices.h"
#include "tables/TablesTestSupport.h"

#include <QDate>

#include <gtest/gtest.h>

using velmo::test::FakeExchange;

namespace {

// Fixture for the calendar's logic without a window. Tests first write plans and entries to the
// folder with savedPlan and savedEntry, then build the logic over them with calendar(), and
// finally drive it as the mouse would. Tables written after calendar() are not what that object
// has loaded, so the order matters.
class PlanyTrasKalendarz : public velmo::test::TableFolderTest
{
protected:
    // The vehicle that calendar() selects and that savedEntry uses by default. Entries under
    // another number, such as 2002, stand for a vehicle that must stay untouched.
    static constexpr std::int32_t kSn = 1001;

    void SetUp() override
    {
        TableFolderTest::SetUp();
        velmo::setUi(&ui);
    }
    void TearDown() override { velmo::setUi(nullptr); }

    static TDateTime day(int y, int m, int d) { return velmo::fromQDate(QDate(y, m, d)); }

    // Adds one plan to the table already in the folder, so repeated calls accumulate. A plan gets
    // its length in one of two ways: untimedDays of 3 reaches 3 * 1440 - 1 = 4319 minutes, while
    // arrivals of {60, 1500} end at minute 1500 and so run 60 minutes into the next day.
    void savedPlan(const QString &name, std::int32_t xid, std::vector<std::int32_t> arrivals,
                   int untimedDays = 0)
    {
        TOBXML_PlanyTras t;
        ASSERT_TRUE(t.Wczytaj());
        auto r = t.NowyRekord();
        r->NAZWA = name;
        r->XID = xid;
        r->I_KO = untimedDays > 0;
        r->I_LD = untimedDays;
        r->I_KT = velmo::kolorRGB(100, 150, 200);
        r->I_KN = velmo::kolorRGB(0, 0, 128);
        // Without arrivals the checkpoint list stays absent rather than empty.
        if (!arrivals.empty()) {
            r->Checkpointy.emplace();
            for (std::int32_t a : arrivals) {
                TRekBXML_Checkpoint c;
                c.I_O = 7;
                // Both times of the checkpoint get the same minute, so the plan's end does not
                // depend on which of them is read.
                c.I_P = a;
                c.I_K = a;
                r->Checkpointy->push_back(c);
            }
        }
        t.Dodaj(std::move(r));
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    }
    // an entry as the server sent it (XMODDATA = XDATA) unless told otherwise
    void savedEntry(TDateTime date, std::int32_t plan, std::int32_t xid = 0, std::int32_t sn = kSn,
                    TDateTime mod = 0)
    {
        TOBXML_KalendTras t;
        ASSERT_TRUE(t.Wczytaj());
        auto r = t.NowyRekord();
        r->SN = sn;
        r->DATA = date;
        r->NAZWA = QStringLiteral("%1;%2").arg(sn).arg(
                QString::fromLatin1(Robocze::DataTekst(date)));
        r->I_P1 = plan;
        // An xid of 0 asks for a new local number, which is negative. Positive numbers stand for
        // entries known to the server.
        r->XID = xid != 0 ? xid : t.NoweLokalneXID();
        r->XDATA = xid > 0 ? 45000.5 : 0;
        // An explicit mod wins. Otherwise a server entry gets two equal stamps and counts as
        // synchronised, while a local one gets 45000.25 against an XDATA of 0 and so counts as
        // changed.
        r->XMODDATA = mod != 0 ? mod : (xid > 0 ? r->XDATA : 45000.25);
        t.Dodaj(std::move(r));
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    }
    // Builds the logic with a fixed clock and a faked list, selects the vehicle and loads the
    // given month. The parameter picked is the index the list returns; the default -1 matches no
    // line. The hooks hold a pointer to the fixture, so the result must not outlive it.
    std::unique_ptr<TPlanyTras_KalendarzLogika> calendar(int y, int m, int picked = -1)
    {
        TPlanyTras_KalendarzLogika::THaki h;
        h.teraz = [this] {
            return now;
        };
        h.wybierzZListy = [this, picked](const QStringList &lines) {
            listShown = lines;
            return picked;
        };
        auto l = std::make_unique<TPlanyTras_KalendarzLogika>(QString(), h);
        l->Pokaz();
        l->WybranoPojazd(1, kSn, QStringLiteral("Auto"));
        l->UstawMiesiac(y, m);
        l->OdswiezMiesiac();
        return l;
    }
    // Finds a day's week row (1 to 6) and weekday column (1 to 7, Monday first), or {0, 0} when
    // the month has no such day. For October 2024, day 9 gives {2, 3}. The mouse methods and
    // Schowek count weekdays from 0, so callers subtract 1 from the column.
    static std::pair<int, int> cellOf(const TPlanyTras_KalendarzLogika &l, int d)
    {
        for (int w = 1; w <= 6; ++w)
            for (int c = 1; c <= 7; ++c)
                if (l.Komorka(w, c)->Dzien == d)
                    return {w, c};
        return {0, 0};
    }
    // A press and release without a move makes the day current but does not mark it. Marking needs
    // a drag, or setting Zaznaczony directly as some tests do.
    void select(TPlanyTras_KalendarzLogika &l, int d)
    {
        const auto [w, c] = cellOf(l, d);
        l.MyszWcisnieta(w, c - 1, QPoint(10, 10));
        l.MyszPuszczona();
    }
    std::vector<const TRekBXML_KalendTras *> entriesOn(const TPlanyTras_KalendarzLogika &l,
                                                       TDateTime date) const
    {
        std::vector<const TRekBXML_KalendTras *> out;
        for (const auto &r : l.Kalendarz.Rekordy)
            if (r->SN == kSn && std::floor(r->DATA) == std::floor(date))
                out.push_back(r.get());
        return out;
    }

    velmo::ScriptedUiServices ui;
    // Noon of 15 October 2024. The export window is counted from this moment, so the dates
    // expected there change with it.
    TDateTime now = velmo::fromQDateTime(QDateTime(QDate(2024, 10, 15), QTime(12, 0)));
    QStringList listShown;
};

TEST_F(PlanyTrasKalendarz, MonthLayoutFollowsTheWeekdaysAndUsesTheRowsItNeeds)
{
    struct Case
    {
        // The rows needed are the blank days before the 1st plus the month's length, divided by 7
        // and rounded up. October 2023 has 6 + 31 = 37 days to place and needs 6 rows; February
        // 2021 has 0 + 28 and needs 4.
        int y, m, rows;
    } cases[] = {
            {2023, 10, 6}, // 31 days from a Sunday
            {2021, 2, 4},  // 28 days from a Monday
            {2024, 2, 5},  // 29 days from a Thursday
            {2024, 12, 6}, // from a Sunday, past the year's last week
            {2025, 1, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.y).arg(c.m).toStdString());
        auto l = calendar(c.y, c.m);
        int lastRow = 0;
        for (int d = 1; d <= QDate(c.y, c.m, 1).daysInMonth(); ++d) {
            const auto [w, col] = cellOf(*l, d);
            ASSERT_GT(w, 0) << d;
            EXPECT_EQ(col, QDate(c.y, c.m, d).dayOfWeek()) << d;
            // Looking a day up by its number and by its position must give the very same cell, not
            // an equal copy, since changes made through one are read through the other.
            EXPECT_EQ(l->Dzien(d), l->Komorka(w, col));
            lastRow = std::max(lastRow, w);
        }
        EXPECT_EQ(cellOf(*l, 1).first, 1);
        EXPECT_EQ(lastRow, c.rows);
        // A day past the month's end yields a null pointer, so callers looping over days must stop
        // at the month's length.
        EXPECT_EQ(l->Dzien(QDate(c.y, c.m, 1).daysInMonth() + 1), nullptr);
    }
}

TEST_F(PlanyTrasKalendarz, WeekLabelsCountFromTheWeekOfFirstJanuary)
{
    auto dec = calendar(2024, 12);
    EXPECT_EQ(dec->TytulMiesiaca(), QStringLiteral("Grudzień 2024"));
    EXPECT_EQ(dec->WeekLabel(1), QStringLiteral("Tydzień 48"));
    // The sixth row starts on Monday 30 December, day 365 of the year: 364 / 7 = 52 full weeks
    // precede it, hence 53. January 2025 opens with that same week and calls it 1, so the label
    // depends on the month shown.
    EXPECT_EQ(dec->WeekLabel(6), QStringLiteral("Tydzień 53"));
    auto jan = calendar(2025, 1);
    EXPECT_EQ(jan->WeekLabel(1), QStringLiteral("Tydzień 1"));
    // 2027-01-01 is a Friday: its week is week 1, though ISO counts it in week 53
    auto jan27 = calendar(2027, 1);
    EXPECT_EQ(jan27->WeekLabel(1), QStringLiteral("Tydzień 1"));
    EXPECT_EQ(cellOf(*jan27, 1), std::make_pair(1, 5));
}

// The minutes left for a day are the earlier plan's extent less 1440 for each day since it
// started. For the plan of 30 October that is 4319 - 1440 = 2879 on the 31st, 1439 on 1 November
// and -1 on the 2nd, which is no longer covered.
TEST_F(PlanyTrasKalendarz, CoverageByTheNearestEarlierPlannedDay)
{
    savedPlan(QStringLiteral("Trzy dni"), 5, {}, 3);     // 4319 minutes
    savedPlan(QStringLiteral("Do 1500"), 6, {60, 1500}); // timed, ends at minute 1500
    savedPlan(QStringLiteral("Krótki"), 8, {30, 600});   // within its day
    savedEntry(day(2024, 10, 30), 5, 130);
    savedEntry(day(2024, 10, 10), 6, 110);
    savedEntry(day(2024, 10, 20), 5, 120);
    savedEntry(day(2024, 10, 21), 8, 121);

    struct Case
    {
        int m, d;
        // A day counts as wholly covered only when the plan runs on beyond it: 2879 minutes do,
        // while 1439, the day's last minute, still leaves it partly covered.
        bool covered, wholly;
        int rest;
    } cases[] = {
            {10, 31, true, true, 2879},
            {11, 1, true, false, 1439},
            {11, 2, false, false, 0},
            {10, 11, true, false, 60},
            {10, 12, false, false, 0},
            // the short plan of the 21st hides the long one of the 20th
            {10, 21, true, true, 2879},
            {10, 22, false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.m).arg(c.d).toStdString());
        // The calendar is built for the case's own month, so the November cases depend on the plan
        // carried over from October and not on October's cells.
        auto l = calendar(2024, c.m);
        const auto p = l->PokrycieDnia(c.d);
        EXPECT_EQ(p.pokryty, c.covered);
        EXPECT_EQ(p.calkowicie, c.wholly);
        if (c.covered) {
            EXPECT_EQ(p.reszta, c.rest);
        }
    }
    // the carry-over record of the 30th is day key -1 of November, with the plan's extent
    auto nov = calendar(2024, 11);
    EXPECT_EQ(nov->Dzien(-1)->Plany[0].IdPlanu, 5);
    EXPECT_EQ(nov->Dzien(-1)->ZasiegMinut, 4319);
    EXPECT_EQ(nov->Dzien(0)->Plany[0].IdPlanu, 0);
}

// The search for a plan to carry over stops at the latest earlier entry, and only then is that
// entry rejected for being local. Without the entry of the 31st, 1 November would be covered with
// 1439 minutes, as in the previous test.
TEST_F(PlanyTrasKalendarz, OnlyTheLatestEarlierServerPlanIsCarriedOver)
{
    savedPlan(QStringLiteral("Trzy dni"), 5, {}, 3);
    savedEntry(day(2024, 10, 30), 5, 130);
    savedEntry(day(2024, 10, 31), -3); // local plan: not carried over, and it hides the 30th
    auto nov = calendar(2024, 11);
    EXPECT_EQ(nov->Dzien(-1)->Plany[0].IdPlanu, 0);
    EXPECT_EQ(nov->Dzien(0)->Plany[0].IdPlanu, 0);
    EXPECT_FALSE(nov->PokrycieDnia(1).pokryty);
}

TEST_F(PlanyTrasKalendarz, CellsShowNamesColoursAndTheEntrysState)
{
    savedPlan(QStringLiteral("Poranna"), 5, {60});
    savedEntry(day(2024, 10, 1), 5, 101);                // synchronised
    savedEntry(day(2024, 10, 2), 5, 102, kSn, 45000.75); // changed here later
    savedEntry(day(2024, 10, 3), 5, 103, kSn, 45000.1);  // changed on the server
    savedEntry(day(2024, 10, 4), 5);                     // local
    savedEntry(day(2024, 10, 5), 77, 105);               // unknown plan
    savedEntry(day(2024, 10, 6), 5, 106, 2002);          // another vehicle
    auto l = calendar(2024, 10);
    struct Case
    {
        int d;
        const char *code;
        velmo::TColor box;
    } cases[] = {
            {1, "Sv", velmo::kolorRGB(255, 251, 240)},
            {2, "Ml", velmo::kolorRGB(187, 255, 192)},
            {3, "Mz", velmo::kolorRGB(255, 189, 73)},
            {4, "Lk", velmo::kolorRGB(224, 252, 252)},
    };
    for (const Case &c : cases) {
        const auto [w, col] = cellOf(*l, c.d);
        const auto o = l->OpisKomorki(w, col);
        EXPECT_EQ(o.kodStanu, QString::fromLatin1(c.code)) << c.d;
        EXPECT_EQ(o.kolorStanu, c.box) << c.d;
        EXPECT_EQ(o.nazwa, QStringLiteral("Poranna"));
        EXPECT_EQ(o.tlo, velmo::kolorRGB(100, 150, 200));
        EXPECT_EQ(o.kolorNapisu, velmo::kolorRGB(0, 0, 128));
    }
    const auto [w5, c5] = cellOf(*l, 5);
    // No plan 77 is in the table, so the cell shows the fixed text on white instead of a plan's
    // name and colours. The entry itself is kept.
    EXPECT_EQ(l->OpisKomorki(w5, c5).nazwa, TPlanyTras_KalendarzLogika::kBrakPlanu);
    EXPECT_EQ(l->OpisKomorki(w5, c5).tlo, TPlanyTras_KalendarzLogika::kBialy);
    const auto [w6, c6] = cellOf(*l, 6);
    EXPECT_FALSE(l->OpisKomorki(w6, c6).napis);
}

// A plan that wholly covers a day hides that day's own entry, caption and state frame included.
// Partial cover is hatched at the top only and leaves the day's own plan visible, as on the 15th,
// where 1500 - 1440 = 60 minutes of the previous plan remain.
TEST_F(PlanyTrasKalendarz, DrawingPrecedenceAndMarkedDays)
{
    savedPlan(QStringLiteral("Trzy dni"), 5, {}, 3); // 4319: wholly covers the next day
    savedPlan(QStringLiteral("Do 1500"), 6, {1500}); // partly covers the next day
    savedPlan(QStringLiteral("Własny"), 8, {60});
    savedEntry(day(2024, 10, 7), 5, 107);
    savedEntry(day(2024, 10, 8), 8, 108); // hidden under the wholly covering plan
    savedEntry(day(2024, 10, 14), 6, 114);
    savedEntry(day(2024, 10, 15), 8, 115);
    auto l = calendar(2024, 10);
    using K = TPlanyTras_KalendarzLogika::Kreskowanie;
    const velmo::TColor blue = velmo::kolorRGB(100, 150, 200);

    const auto [w8, c8] = cellOf(*l, 8);
    auto o = l->OpisKomorki(w8, c8);
    EXPECT_EQ(o.kreskowanie, K::Calosc);
    EXPECT_FALSE(o.napis);
    EXPECT_FALSE(o.ramkaStanu);
    EXPECT_EQ(o.tlo, blue);

    const auto [w15, c15] = cellOf(*l, 15);
    o = l->OpisKomorki(w15, c15);
    EXPECT_EQ(o.kreskowanie, K::Gora);
    EXPECT_TRUE(o.napis);
    EXPECT_EQ(o.napisY, 13);
    EXPECT_TRUE(o.ramkaStanu);
    const auto [w16, c16] = cellOf(*l, 16);
    EXPECT_EQ(l->OpisKomorki(w16, c16).kreskowanie, K::Brak);
    // The nearest earlier plan is that of the 15th, which ends at minute 60 of its own day, so
    // nothing reaches the 16th.
    EXPECT_EQ(l->OpisKomorki(w16, c16).tlo, TPlanyTras_KalendarzLogika::kBialy);
    EXPECT_EQ(l->OpisKomorki(1, 1).tlo, TPlanyTras_KalendarzLogika::kTloPozaMiesiacem); // Sep 30

    // marking the 15th: fills at 90 %, the state box as it is
    l->MyszWcisnieta(w15, c15 - 1, QPoint(50, 50));
    // The distance is judged on each axis by itself: 3 pixels across and 3 up are still nothing,
    // though the diagonal is longer than 3. The next move, 4 pixels down, starts the marking.
    EXPECT_FALSE(l->MyszRuch(QPoint(53, 47), c15 - 1)); // within 3 pixels: nothing yet
    EXPECT_TRUE(l->MyszRuch(QPoint(50, 54), c15 - 1));
    l->MyszPuszczona();
    EXPECT_TRUE(l->Schowek[size_t(c15 - 1)].Zaznaczony);
    const auto marked = l->OpisKomorki(w15, c15);
    // The variable o still holds the 15th as it was drawn before marking, so it serves as the
    // basis for the darkened colours.
    EXPECT_EQ(marked.tlo, Robocze::SkalujKolor(o.tlo, 90));
    EXPECT_EQ(marked.tloKreskowania, Robocze::SkalujKolor(o.tloKreskowania, 90));
    EXPECT_EQ(marked.kolorStanu, o.kolorStanu);
    // a press in another week row clears the marks
    EXPECT_TRUE(l->MyszWcisnieta(w15 + 1, 0, QPoint(5, 5)));
    EXPECT_FALSE(l->Schowek[size_t(c15 - 1)].Zaznaczony);
}

// Further moves within a day already entered must not toggle its mark off, which is why rows 1 and
// 3 come twice in the drag.
TEST_F(PlanyTrasKalendarz, DragMarksEachDayEnteredOnce)
{
    auto l = calendar(2024, 10);
    l->MyszWcisnieta(3, 1, QPoint(100, 40)); // Tuesday
    for (int row : {1, 1, 2, 3, 3})
        l->MyszRuch(QPoint(100, 40 + 31 * (row - 1) + 5), row);
    l->MyszPuszczona();
    std::vector<bool> marks;
    for (const auto &s : l->Schowek)
        marks.push_back(s.Zaznaczony);
    EXPECT_EQ(marks, (std::vector<bool>{false, true, true, true, false, false, false}));
    // a new drag from the same row starts afresh
    l->MyszWcisnieta(3, 5, QPoint(100, 200));
    l->MyszRuch(QPoint(100, 210), 5);
    // The press is in the same week row, which alone does not clear the marks of the earlier drag;
    // starting a new one does.
    EXPECT_FALSE(l->Schowek[1].Zaznaczony);
    EXPECT_TRUE(l->Schowek[5].Zaznaczony);
}

// The refusal on the 8th comes before the list is shown, as the plan of the 7th still has 2879
// minutes to run. On the 15th 60 minutes remain, which does not prevent an assignment.
TEST_F(PlanyTrasKalendarz, AssignmentRefusedOnAWhollyCoveredDay)
{
    savedPlan(QStringLiteral("Trzy dni"), 5, {}, 3);
    savedPlan(QStringLiteral("Do 1500"), 6, {1500});
    savedEntry(day(2024, 10, 7), 5, 107);
    savedEntry(day(2024, 10, 14), 6, 114);
    auto l = calendar(2024, 10, 1); // the list picks its second line
    select(*l, 8);
    EXPECT_FALSE(l->PrzydzielPlan());
    EXPECT_TRUE(listShown.isEmpty());
    EXPECT_FALSE(l->SaZmiany());

    select(*l, 15); // partly covered: allowed
    ASSERT_TRUE(l->PrzydzielPlan());
    EXPECT_EQ(listShown.size(), 2);
    const TTydzienKal *c = l->Dzien(15);
    // The list's lines follow the order of Plany.Rekordy, so the second line means the second
    // record, whichever plan the sorting puts there.
    EXPECT_EQ(c->Plany[0].IdPlanu, l->Plany.Rekordy[1]->XID);
    EXPECT_EQ(c->Plany[0].KodStanu, QStringLiteral("Lk"));
    EXPECT_TRUE(c->Zmieniony);
    EXPECT_EQ(c->ZasiegMinut, l->ZasiegPlanu(*l->Plany.Rekordy[1]));
}

TEST_F(PlanyTrasKalendarz, SavingWritesTheChangedDaysAsLocalEntries)
{
    savedPlan(QStringLiteral("Poranna"), 5, {60});
    auto l = calendar(2024, 10, 0);
    select(*l, 9);
    ASSERT_TRUE(l->PrzydzielPlan());
    // The fake exchange must exist before the save, as it takes the requests meant for the server
    // and records the deletions.
    FakeExchange fake;
    ASSERT_TRUE(l->ZapiszZmiany());
    EXPECT_TRUE(fake.deleted.isEmpty()); // nothing of that day was on the server
    EXPECT_FALSE(l->SaZmiany());
    TOBXML_KalendTras file;
    // The table is read again from disk to check what was written, not what the logic holds.
    ASSERT_TRUE(file.Wczytaj());
    ASSERT_EQ(file.Rekordy.size(), 1u);
    const TRekBXML_KalendTras &r = *file.Rekordy[0];
    EXPECT_EQ(r.SN, kSn);
    EXPECT_EQ(r.DATA, day(2024, 10, 9));
    EXPECT_EQ(r.I_P1, 5);
    EXPECT_EQ(r.NAZWA, QStringLiteral("1001;2024-10-09"));
    EXPECT_LT(r.XID, 0);
    EXPECT_GT(r.XMODDATA, r.XDATA);
}

TEST_F(PlanyTrasKalendarz, CuttingASynchronisedDayDeletesItsEntryOnTheServer)
{
    // Runs the same cut with the server accepting and refusing the deletion. The server is asked
    // before the file is written, so a refusal leaves both the file and the pending change as they
    // were, and the save can be repeated.
    for (const int status : {200, 500}) {
        SCOPED_TRACE(status);
        // The passes share one folder, so the calendar is emptied first; otherwise entries of the
        // previous pass would add to the counts.
        TOBXML_KalendTras empty;
        ASSERT_TRUE(empty.Zapisz());
        savedEntry(day(2024, 10, 9), 5, 109);
        savedEntry(day(2024, 10, 9), 5, 209, 2002); // the same day of another vehicle stays
        auto l = calendar(2024, 10);
        const auto [w, c] = cellOf(*l, 9);
        l->MyszWcisnieta(w, c - 1, QPoint(10, 10));
        // Cutting works on marked days, and 10 pixels are enough of a move to mark this one.
        l->MyszRuch(QPoint(10, 20), c - 1);
        l->MyszPuszczona();
        l->Wytnij();
        EXPECT_EQ(l->Dzien(9)->Plany[0].IdPlanu, 0);
        // The cut plan moves into the week clipboard, so it can still be pasted after the day is
        // emptied.
        EXPECT_EQ(l->Schowek[size_t(c - 1)].Kopia.Plany[0].IdPlanu, 5);

        FakeExchange fake;
        fake.deletions.push_back({status, {}});
        EXPECT_EQ(l->ZapiszZmiany(), status == 200);
        EXPECT_EQ(fake.deleted, QList<QByteArray>({"XID:109"}));
        TOBXML_KalendTras file;
        ASSERT_TRUE(file.Wczytaj());
        if (status != 200) {
            EXPECT_TRUE(l->Dzien(9)->Zmieniony);
            EXPECT_EQ(ui.messages(), QStringList{TPlanyTras_KalendarzLogika::kBladZapisu});
            EXPECT_EQ(file.Rekordy.size(), 2u);
        } else {
            EXPECT_FALSE(l->SaZmiany());
            EXPECT_TRUE(ui.messages().isEmpty());
            ASSERT_EQ(file.Rekordy.size(), 1u);
            EXPECT_EQ(file.Rekordy[0]->SN, 2002);
        }
        ui.clear();
    }
}

// Changing the month saves first and is given up when the save fails, since loading November would
// drop the unsaved cut. Closing is refused for the same reason.
TEST_F(PlanyTrasKalendarz, FailedSaveKeepsTheMonthAndItsChanges)
{
    savedPlan(QStringLiteral("Poranna"), 5, {60});
    savedEntry(day(2024, 10, 9), 5, 109);
    auto l = calendar(2024, 10);
    select(*l, 9);
    l->Schowek[size_t(cellOf(*l, 9).second - 1)].Zaznaczony = true;
    l->Wytnij();
    FakeExchange fake;
    fake.deletions.push_back({500, {}});
    l->NastepnyMiesiac();
    EXPECT_EQ(l->Miesiac, 10);
    EXPECT_TRUE(l->Dzien(9)->Zmieniony);
    EXPECT_FALSE(l->Zamknij());
}

// Pasting starts with the first copied day and goes on day by day. Monday to Wednesday pasted on
// Saturday the 12th fill the 12th and 13th, and the third plan is dropped. Tuesday and Thursday
// pasted on the 14th give one plan, because Wednesday was not copied.
TEST_F(PlanyTrasKalendarz, PasteStopsAtSundayAndAtTheFirstDayNotCopied)
{
    savedPlan(QStringLiteral("A"), 5, {60});
    savedPlan(QStringLiteral("B"), 6, {60});
    savedPlan(QStringLiteral("C"), 8, {60});
    // week of Monday 2024-10-07
    savedEntry(day(2024, 10, 7), 5, 107);
    savedEntry(day(2024, 10, 8), 6, 108);
    savedEntry(day(2024, 10, 9), 8, 109);
    savedEntry(day(2024, 10, 10), 5, 110);
    struct Case
    {
        std::vector<int> copied; // days of the month marked
        int target;
        std::vector<std::pair<int, std::int32_t>> expected; // day, plan pasted
    } cases[] = {
            {{7, 8, 9}, 12, {{12, 5}, {13, 6}}},
            {{8, 10}, 14, {{14, 6}}},
            {{8, 10}, 7, {{7, 6}}},
    };
    for (const Case &c : cases) {
        auto l = calendar(2024, 10);
        // Makes the copied week the current one before the marks are set by hand, as the marks
        // belong to a single week row.
        select(*l, 7);
        for (int d : c.copied)
            l->Schowek[size_t(cellOf(*l, d).second - 1)].Zaznaczony = true;
        l->Kopiuj();
        const auto [w, col] = cellOf(*l, c.target);
        // A press is enough to choose the target. In another week row it clears the marks, but the
        // copied plans stay in the clipboard.
        l->MyszWcisnieta(w, col - 1, QPoint(1, 1));
        l->Wklej();
        int changed = 0;
        for (int d = 1; d <= 31; ++d)
            changed += l->Dzien(d)->Zmieniony ? 1 : 0;
        // Counting the changed days of the whole month catches a plan pasted beyond the expected
        // ones.
        EXPECT_EQ(changed, int(c.expected.size())) << c.target;
        for (const auto &[d, plan] : c.expected) {
            EXPECT_TRUE(l->Dzien(d)->Zmieniony) << d;
            EXPECT_EQ(l->Dzien(d)->Plany[0].IdPlanu, plan) << d;
            EXPECT_EQ(l->Dzien(d)->Plany[0].KodStanu, QStringLiteral("Lk")) << d;
        }
    }
}

// The new number is one above the highest copy of the same base name, so 001 and 007 give 008 and
// the gap is not filled. "Trasa B" has another base and its 020 does not count. A source that is
// itself a copy loses its suffix first.
TEST_F(PlanyTrasKalendarz, CopyNamesNumberAfterTheHighestCopy)
{
    const QString base35 = QString(35, QLatin1Char('x'));
    savedPlan(QStringLiteral("Trasa"), 5, {60, 120});
    savedPlan(QStringLiteral("Trasa (mod:001)"), 6, {60});
    savedPlan(QStringLiteral("Trasa (mod:007)"), 8, {60});
    savedPlan(QStringLiteral("Trasa B (mod:020)"), 9, {60});
    savedPlan(base35, 10, {60});
    auto l = calendar(2024, 10);
    struct Case
    {
        QString source, copy;
    } cases[] = {
            {QStringLiteral("Trasa"), QStringLiteral("Trasa (mod:008)")},
            {QStringLiteral("Trasa (mod:001)"), QStringLiteral("Trasa (mod:008)")},
            {QStringLiteral("Inna"), QStringLiteral("Inna (mod:001)")},
            {base35, QString(29, QLatin1Char('x')) + QStringLiteral(" (mod:001)")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(l->NazwaKopii(c.source), c.copy);
    EXPECT_EQ(l->NazwaKopii(base35).size(), 39);

    // The copy is written to disk at once under a local, negative number, with its colours and
    // checkpoints. An unknown plan gives 0, which is not a valid number.
    const std::int32_t id = l->KopiujPlan(5);
    ASSERT_LT(id, 0);
    TOBXML_PlanyTras file;
    ASSERT_TRUE(file.Wczytaj());
    const TRekBXML_PlanTras *copy = file.PlanWgXID(id);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->NAZWA, QStringLiteral("Trasa (mod:008)"));
    EXPECT_EQ(copy->I_KT, velmo::kolorRGB(100, 150, 200));
    ASSERT_TRUE(copy->Checkpointy);
    EXPECT_EQ(copy->Checkpointy->size(), 2u);
    EXPECT_EQ(l->KopiujPlan(4242), 0);
}

// Plan 5 is also used on the 10th and by vehicle 2002, so editing it in place would change their
// days too. After a Yes the 9th gets its own copy, and the editor receives the copy's number.
TEST_F(PlanyTrasKalendarz, ModifyingASharedPlanAssignsAnOwnCopyFirst)
{
    savedPlan(QStringLiteral("Trasa"), 5, {60});
    savedEntry(day(2024, 10, 9), 5, 109);
    savedEntry(day(2024, 10, 10), 5, 110);
    savedEntry(day(2024, 10, 9), 5, 209, 2002);
    auto l = calendar(2024, 10);
    std::vector<std::int32_t> edited;
    l->Haki.edytor = [&](TPlanyTras_KalendarzLogika::TrybEdytora, std::int32_t id) {
        edited.push_back(id);
    };
    select(*l, 9);
    FakeExchange fake;
    // Giving the 9th another plan replaces an entry the server knows, so the save has to delete it
    // there and needs an accepting answer.
    fake.deletions.push_back({200, {}});
    ui.queueYesNo(true);
    l->ModyfikujPlan();
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_LT(edited[0], 0);
    EXPECT_EQ(l->Dzien(9)->Plany[0].IdPlanu, edited[0]);
    EXPECT_EQ(l->Dzien(10)->Plany[0].IdPlanu, 5);
    EXPECT_EQ(fake.deleted, QList<QByteArray>({"XID:109"}));

    // answered No: nothing is copied and the editor stays closed
    select(*l, 10);
    l->ModyfikujPlan();
    EXPECT_EQ(edited.size(), 1u);
}

TEST_F(PlanyTrasKalendarz, ExportWithNothingLocalSendsNothingAndSaysNothing)
{
    savedPlan(QStringLiteral("Trasa"), 5, {60});
    savedEntry(day(2024, 10, 9), 5, 109);
    savedEntry(day(2023, 1, 9), -2); // local, but outside the window
    auto l = calendar(2024, 10);
    FakeExchange fake;
    // A Yes is ready for any question, so the silence expected below comes from having nothing to
    // send and not from a refusal.
    ui.queueYesNo(true);
    l->EksportNaSerwer();
    EXPECT_TRUE(fake.exported.isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Gathers local entries inside the window for any vehicle, and each local plan they use once: the
// two entries with plan -4 yield one plan. Plan 5 is the server's and is left out, as is entry
// 111, until SynchroWszystkich takes both in.
TEST_F(PlanyTrasKalendarz, ExportGathersLocalEntriesAndTheirLocalPlans)
{
    savedPlan(QStringLiteral("Lokalny"), -4, {60});
    savedPlan(QStringLiteral("Serwerowy"), 5, {60});
    savedEntry(day(2024, 10, 9), -4);
    savedEntry(day(2024, 10, 10), 5);
    savedEntry(day(2024, 12, 10), -4, 0, 2002);
    savedEntry(day(2024, 10, 11), 5, 111);
    auto l = calendar(2024, 10);
    TDateTime od = 0, do_ = 0;
    l->IloscMiesiecy = QStringLiteral("x"); // unreadable: 3
    l->OknoSynchronizacji(od, do_);
    // The window runs from one month before the clock's date to, with 3 months, three months after
    // it.
    EXPECT_EQ(velmo::toQDateTime(od).date(), QDate(2024, 9, 15));
    EXPECT_EQ(velmo::toQDateTime(do_).date(), QDate(2025, 1, 15));
    std::vector<TRekBXML_KalendTras *> entries;
    std::vector<TRekBXML_PlanTras *> plans;
    l->ZbierzDoEksportu(od, do_, entries, plans);
    EXPECT_EQ(entries.size(), 3u);
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0]->NAZWA, QStringLiteral("Lokalny"));
    l->SynchroWszystkich = true;
    l->ZbierzDoEksportu(od, do_, entries, plans);
    // The same vectors are passed again, and 4 instead of 7 entries shows that they are refilled,
    // not extended.
    EXPECT_EQ(entries.size(), 4u);
    EXPECT_EQ(plans.size(), 2u);
}

} // namespace

namespace {

// Plan 6 is missing from the server's answer, so it turns local: it gets a negative number, loses
// its server stamp, and the calendar entry of the 9th must follow to the new number. Otherwise
// that day would point to a plan that no longer exists.
TEST_F(PlanyTrasKalendarz, ImportWithFullSynchronisationMakesPlansTheServerLacksLocal)
{
    savedPlan(QStringLiteral("Znany"), 5, {60});
    savedPlan(QStringLiteral("Usunięty na serwerze"), 6, {60});
    savedEntry(day(2024, 10, 9), 6, 109);
    auto l = calendar(2024, 10);
    l->SynchroWszystkich = true;
    FakeExchange fake;
    // Answers are used in the order queued, and the import asks for the calendar before the plans.
    fake.fetches.push_back({200, {}}); // the calendar: nothing new
    // the plans: only plan 5 is still on the server
    fake.fetches.push_back({200, "<RK>\r\n\t<SN>1</SN>\r\n\t<XDATA>2024-03-01 10:00:00</XDATA>\r\n"
                                 "\t<XID>5</XID>\r\n\t<XMODDATA>2024-03-01 10:00:00</XMODDATA>\r\n"
                                 "\t<NAZWA>Znany</NAZWA>\r\n</RK>\r\n"});
    ui.queueYesNo(true);
    l->ImportZSerwera();
    ASSERT_EQ(fake.fetched.size(), 2);
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Import zakończony")});
    TOBXML_PlanyTras plans;
    ASSERT_TRUE(plans.Wczytaj());
    // The plan is looked up by name because its number is what the import changes.
    const int gone = plans.IndeksWgNazwy(QStringLiteral("Usunięty na serwerze"));
    ASSERT_GE(gone, 0);
    const std::int32_t local = plans.Rekord(gone)->XID;
    EXPECT_LT(local, 0);
    EXPECT_LE(plans.Rekord(gone)->XDATA, 0); // no server stamp (an empty date reads -1)
    EXPECT_EQ(plans.PlanWgXID(5)->NAZWA, QStringLiteral("Znany"));
    EXPECT_EQ(l->Dzien(9)->Plany[0].IdPlanu, local);

    // a failed import of the plans is told and changes nothing
    fake.fetches.push_back({200, {}});
    // The calendar part succeeds again and the plans fail, so the message must name the plans and
    // no completion may be reported.
    fake.fetches.push_back({500, {}});
    ui.clear();
    ui.queueYesNo(true);
    l->ImportZSerwera();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Błąd importu planów")});
}

} // namespace
