// The partner plans' window logic over small event fixtures: the plans listed for the chosen
// vehicle and the whole days of the period, the items' windows, the visits and their stop time
// (at most 10 stored), the summary texts, and the area index against a plain scan of the events.
#include "planning/Ovrum_Zlec1.h"

#include "core/RoboczeDaty.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Fixture for the window logic. A test queues the plans the fake server will answer with, fills
// `events` through visit() or ev(), then calls Wyznacz() on the object from logic(). The hooks
// read `areas` and `events` at the time of the call, so both may still change after logic(), but
// the object must not outlive the fixture whose `this` the hooks hold.
class OvrumZlec1Logic : public velmo::test::TableFolderTest
{
protected:
    static constexpr TDateTime kDay = 46091; // 2026-03-10
    // One minute as a fraction of a day. Sums of such fractions are not exact in binary, so the
    // stop times below are compared with a tolerance of 1e-9 day, which is under a tenth of a
    // millisecond.
    static constexpr TDateTime kMin = 1.0 / 1440;

    // An event has four area slots. This fills slots 1 and 3, so a test with `area2` also proves
    // that more than the first slot is looked at.
    static TRekZdarzenie ev(TDateTime t, std::int32_t area = 0, bool driving = false,
                            std::int32_t area2 = 0)
    {
        TRekZdarzenie z;
        z.UstawSN(5);
        z.UstawCzas(t);
        z.UstawObszar(1, area);
        z.UstawObszar(3, area2);
        z.UstawFlage1(TRekZdarzenie::F1_Jazda, driving);
        return z;
    }
    // A visit of `area`: driven in at `in`, stopped for `stopMin` minutes, driven out, then one
    // event outside.
    void visit(std::int32_t area, TDateTime in, double stopMin)
    {
        // For visit(101, 07:00, 20) the events are 07:00 driving, 07:01 standing, 07:21 driving
        // and 07:22 outside. The visit then runs from 07:00 to 07:21 with a stop of 20 minutes.
        // The event outside closes it; without it a following visit of the same area would melt
        // into this one.
        events.push_back(ev(in, area, true));
        events.push_back(ev(in + kMin, area, false));
        events.push_back(ev(in + kMin + stopMin * kMin, area, true));
        events.push_back(ev(in + 2 * kMin + stopMin * kMin, 0, true));
    }
    static QByteArray plan(std::int32_t sn, std::int32_t xid, const QByteArray &data,
                           const QByteArray &items = {})
    {
        // The name is made from the XID, so names() tells which plans were listed. The fixed XDATA
        // is the date the summary test expects as the sending date.
        return "<RK>\r\n\t<SN>" + QByteArray::number(sn) + "</SN>\r\n\t<DATA>" + data
               + "</DATA>\r\n\t<NAZWA>P" + QByteArray::number(xid) + "</NAZWA>\r\n\t<XID>"
               + QByteArray::number(xid) + "</XID>\r\n\t<XDATA>2026-03-09 17:45:00</XDATA>\r\n"
               + items + "</RK>\r\n";
    }
    static QByteArray item(int pos, const QByteArray &area, const QByteArray &from = {},
                           const QByteArray &to = {})
    {
        // Tag names carry the position as two digits, S_PA00, S_PA01 and so on. With `from` and
        // `to` left out the date tags are written empty, which leaves the item without a window of
        // its own.
        const QByteArray p = QByteArray::number(pos).rightJustified(2, '0');
        return "\t<S_PA" + p + ">" + area + "</S_PA" + p + ">\r\n\t<I_PB" + p + ">"
               + QByteArray::number(pos + 1) + "</I_PB" + p + ">\r\n\t<D_PC" + p + ">" + from
               + "</D_PC" + p + ">\r\n\t<D_PD" + p + ">" + to + "</D_PD" + p + ">\r\n";
    }
    std::unique_ptr<TOvrum_Zlec1Logika> logic()
    {
        TOvrum_Zlec1Logika::THaki h;
        h.idObszaru = [this](const QString &name) {
            const auto f = areas.find(name);
            // An unknown name gives 0, which the summary reports as an area missing from the base.
            return f == areas.end() ? 0 : f->second;
        };
        h.wczytajZdarzenia = [this](std::int32_t sn, std::int64_t od, std::int64_t do_,
                                    std::vector<TRekZdarzenie> &out) {
            // The asked range is only recorded and all events are handed over whatever it is, so
            // cutting them to the items' windows is left to the logic under test.
            asked.push_back({sn, od, do_});
            out = events;
        };
        auto l = std::make_unique<TOvrum_Zlec1Logika>(QString(), h);
        l->IdPojazdu = 3;
        // Plans are matched by this serial number, the same 5 that the plan texts and ev() use.
        // The vehicle's id 3 is different on purpose of telling the two apart in a request.
        l->SNPojazdu = 5;
        l->Od = kDay;
        l->Do = kDay + 2; // the date box gives the last day at midnight
        return l;
    }
    QStringList names(const TOvrum_Zlec1Logika &l) const
    {
        // The order of the list is kept, so comparing the result checks the order of the plans
        // too.
        QStringList n;
        for (const TRekOvrumPlan *p : l.Plany)
            n << p->NAZWA;
        return n;
    }

    velmo::test::FakeExchange server;
    std::map<QString, std::int32_t> areas{{QStringLiteral("A"), 101}, {QStringLiteral("B"), 102}};
    std::vector<TRekZdarzenie> events;
    // One {sn, from, to} entry for each reading of events; empty means that nothing was read.
    std::vector<std::array<std::int64_t, 3>> asked;
};

TEST_F(OvrumZlec1Logic, OnlyTheVehiclesPlansOfTheWholeDaysOfThePeriodAreListed)
{
    // The server answers with all five plans, whatever was asked for, so the three unwanted ones
    // have to be dropped on this side. Plan 5 lies exactly on the end of the period and proves
    // that this end is exclusive.
    server.fetches.push_back({200, plan(5, 1, "2026-03-10 00:00:00")              // first day
                                           + plan(5, 2, "2026-03-12 08:00:00")    // last day
                                           + plan(6, 3, "2026-03-11 08:00:00")    // other SN
                                           + plan(5, 4, "2026-03-09 23:59:00")    // before
                                           + plan(5, 5, "2026-03-13 00:00:00")}); // after
    auto l = logic();
    l->Wyznacz();
    EXPECT_EQ(names(*l), QStringList({"P1", "P2"}));
    ASSERT_EQ(server.fetched.size(), 1);
    EXPECT_EQ(server.fetched[0].sn, "5");
    EXPECT_EQ(Robocze::DataCzasTekst(server.fetched[0].dod), "2026-03-10 00:00:00");
    // The last day counts whole: Do is 12 March at midnight, so the request ends one day later.
    EXPECT_EQ(Robocze::DataCzasTekst(server.fetched[0].ddo), "2026-03-13 00:00:00");
    // A plan's line runs from its DATA to DATA plus 23:59, here 08:00 to 07:59 on the next day.
    EXPECT_EQ(l->Linie.at(1), QStringLiteral("26-03-12 08:00 - 26-03-13 07:59"));
    EXPECT_EQ(l->Wybrany, 0) << "the first plan is shown";
}

TEST_F(OvrumZlec1Logic, ItemsWithoutWindowsUseDataToDataPlus2359)
{
    server.fetches.push_back({200, plan(5, 1, "2026-03-10 06:00:00", item(0, "A"))});
    visit(101, kDay + 5.0 / 24, 10);                // before DATA
    visit(101, kDay + 7.0 / 24, 20);                // the day
    // Enters at 05:50 and has its last event inside at 05:52, so it still fits a window that
    // closes at 05:59. The next visit starts at 06:00, one minute too late.
    visit(101, kDay + 1 + 5.0 / 24 + 50 * kMin, 1); // ends before DATA + 23:59
    visit(101, kDay + 1 + 6.0 / 24, 30);            // after
    auto l = logic();
    l->Wyznacz();
    ASSERT_EQ(l->Plany.size(), 1u);
    const TRekOvrumPlan &p = *l->Plany[0];
    EXPECT_EQ(Robocze::DataCzasTekst(p.PierwszyCzas), "2026-03-10 06:00:00");
    EXPECT_EQ(Robocze::DataCzasTekst(p.OstatniCzas), "2026-03-11 05:59:00");
    const TRekOvrumPunkt &a = p.Punkty.at(0);
    ASSERT_EQ(a.IloscWizyt, 2);
    EXPECT_EQ(Robocze::DataCzasTekst(a.Wizyty[0].Wejscie), "2026-03-10 07:00:00");
    EXPECT_EQ(Robocze::DataCzasTekst(a.Wizyty[0].Wyjscie), "2026-03-10 07:21:00");
    EXPECT_NEAR(a.Wizyty[0].Postoj, 20 * kMin, 1e-9);
    EXPECT_NEAR(a.Wizyty[1].Postoj, 1 * kMin, 1e-9);
    // events from the first time - 1 day to the last + 1 day
    ASSERT_EQ(asked.size(), 1u);
    // The range is in whole days: 46091.25 less a day is cut to 46090, and 46092.249 plus a day is
    // cut to 46093.
    EXPECT_EQ(asked[0], (std::array<std::int64_t, 3>{5, 46090, 46093}));
}

TEST_F(OvrumZlec1Logic, APlanDeletedOnTheServerKeepsShowingWithXidMinusOne)
{
    server.fetches.push_back({200, plan(5, 7, "2026-03-11 06:00:00", item(0, "A"))});
    auto l = logic();
    l->Wyznacz();
    ASSERT_EQ(l->Plany.size(), 1u);
    // An empty answer with status 200 is a successful import without plans, so the plan held here
    // is known to be gone from the server. Status 500 further down says nothing about the plans
    // and must not change the list.
    server.fetches.push_back({200, {}});
    l->Wyznacz();
    ASSERT_EQ(l->Plany.size(), 1u);
    EXPECT_EQ(l->Plany[0]->XID, -1);
    EXPECT_EQ(l->Plany[0]->NAZWA, QStringLiteral("P7"));
    server.fetches.push_back({500, {}});
    l->Wyznacz();
    EXPECT_EQ(l->Plany.size(), 1u) << "a failed import lists what the table holds";
}

TEST_F(OvrumZlec1Logic, TwelveVisitsShowTenAndTheStopTimeOfTheFirstTen)
{
    server.fetches.push_back(
            {200, plan(5, 1, "2026-03-10 06:00:00",
                       item(0, "A", "2026-03-10 07:00:00", "2026-03-10 20:00:00"))});
    for (int i = 0; i < 12; ++i)
        visit(101, kDay + 8.0 / 24 + i * 30 * kMin, i + 1); // stops of 1 .. 12 minutes
    auto l = logic();
    l->Wyznacz();
    const TRekOvrumPunkt &a = l->Plany.at(0)->Punkty.at(0);
    EXPECT_EQ(a.IloscWizyt, 10);
    const auto lines = Ovrum_Zlec1::LinieKomorki(a);
    EXPECT_EQ(lines[0], QStringLiteral("A"));
    EXPECT_EQ(lines[1], QStringLiteral("26-03-10 08:00 / ilość: 10"));
    // All twelve stops would give 78 minutes, 01:18, so this also shows that the two visits not
    // stored are left out of the sum.
    EXPECT_EQ(lines[2], QStringLiteral("Postój: 00:55")) << "1 + 2 + ... + 10 minutes";
    EXPECT_EQ(l->Widok.TPost, QStringLiteral("00:55"));
}

TEST_F(OvrumZlec1Logic, ThePlanSummaryWrapsHoursBeyond24AndNamesAreasUnknownHere)
{
    // Longer than the 40 characters the summary keeps of a name.
    const QByteArray longName(50, 'N');
    server.fetches.push_back(
            {200, plan(5, 1, "2026-03-10 06:00:00",
                       item(0, "A", "2026-03-10 00:00:00", "2026-03-11 23:00:00")
                               + item(1, "B", "2026-03-10 00:00:00", "2026-03-11 23:00:00")
                               + item(2, longName) + item(3, "Nieznany")
                               + item(4, "A", "2026-03-11 22:00:00", "2026-03-11 22:30:00"))});
    // Two stops of 13 hours, 01:01 to 14:01 and 15:01 to 04:01 on the next day, both inside the
    // windows of items 0 and 1. The second item for A has a window of its own in which no event
    // falls, so it stays unvisited although A was visited.
    visit(101, kDay + 1.0 / 24, 13 * 60);
    visit(102, kDay + 15.0 / 24, 13 * 60);
    auto l = logic();
    l->Wyznacz();
    const Ovrum_Zlec1::TWidokPlanu &w = l->Widok;
    EXPECT_EQ(w.IlOdwiedzin, QStringLiteral("5"));
    EXPECT_EQ(w.DataPrzeslania, QStringLiteral("2026-03-09"));
    EXPECT_EQ(w.IlOdw, QStringLiteral("2"));
    EXPECT_EQ(w.TPost, QStringLiteral("02:00")) << "26 hours";
    // The 26 hours are divided by the 2 visited items, not by all 5, and the division uses the
    // full sum rather than the wrapped 02:00.
    EXPECT_EQ(w.TPostSred, QStringLiteral("13:00"));
    EXPECT_EQ(w.Nieodwiedzone,
              QStringList({QString(40, QLatin1Char('N')) + QStringLiteral(" (brak w bazie)"),
                           QStringLiteral("Nieznany (brak w bazie)"), QStringLiteral("A")}));
    EXPECT_EQ(w.IlNieodw, QStringLiteral("3"));
}

TEST_F(OvrumZlec1Logic, NoPlanReadsNoEventsAndShowsNothing)
{
    server.fetches.push_back({200, {}});
    auto l = logic();
    l->Wyznacz();
    EXPECT_TRUE(l->Plany.empty());
    // Without a plan there is no time range to ask for, so the events hook is not called at all.
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(l->Wybrany, -1);
    EXPECT_TRUE(l->Widok.TPostSred.isEmpty());
}

// The visits as the scan over the events finds them, from index 0 for every visit of an item.
std::vector<TRekOvrumWizyta> plainScanOvrum(const std::vector<TRekZdarzenie> &ev, std::int32_t area,
                                            TDateTime from, TDateTime to)
{
    std::vector<TRekOvrumWizyta> out;
    // Each round looks for one visit, starting behind the last event of the visit before it.
    std::size_t start = 0;
    while (out.size() < 10) {
        long first = -1, last = -1;
        for (std::size_t i = start; i < ev.size(); ++i) {
            const TDateTime t = ev[i].Czas();
            // Events before the window are skipped before their area is looked at, so a stay that
            // began earlier counts from its first event inside the window.
            if (t < from)
                continue;
            // Relies on events in ascending time. Both ends of the window are inclusive.
            if (t > to)
                break;
            // One matching slot of the four is enough, so an event can belong to visits of two
            // areas at once.
            bool in = false;
            for (int k = 1; k <= 4; ++k)
                in = in || ev[i].Obszar(k) == area;
            if (in) {
                if (first < 0)
                    first = long(i);
                last = long(i);
            } else if (first >= 0) {
                // The first event outside ends the visit. Events outside before the visit has
                // begun are only passed over.
                break;
            }
        }
        if (first < 0)
            break;
        TRekOvrumWizyta w;
        w.Wejscie = ev[std::size_t(first)].Czas();
        w.Wyjscie = ev[std::size_t(last)].Czas();
        // Each standing event adds the time up to the next event. The loop stops before `last`, so
        // time after the final event inside is not counted and a visit of one event has no stop.
        for (long i = first; i < last; ++i)
            if (!ev[std::size_t(i)].Flaga1(TRekZdarzenie::F1_Jazda))
                w.Postoj += ev[std::size_t(i) + 1].Czas() - ev[std::size_t(i)].Czas();
        out.push_back(w);
        start = std::size_t(last) + 1;
    }
    return out;
}

TEST_F(OvrumZlec1Logic, TheAreaIndexFindsWhatAPlainScanFinds)
{
    // two days of events a minute apart, in and out of three areas, some in two at once
    std::uint32_t seed = 12345;
    // A fixed seed gives the same events on every run. The unsigned product wraps by definition,
    // and the upper bits are taken because the low bits of such a generator repeat after few
    // steps.
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    std::int32_t area = 0;
    for (int i = 0; i < 2880; ++i) {
        if (next() % 9 == 0)
            area = std::int32_t(next() % 4) + 100; // 100: none of the planned ones
        // Drawn in its own statement, so the sequence does not depend on the order in which a
        // compiler evaluates call arguments.
        const std::int32_t second = next() % 13 == 0 ? 102 : 0;
        events.push_back(ev(kDay + i * kMin, area, next() % 3 == 0, second));
    }
    struct Case
    {
        std::int32_t area;
        double from, to; // minutes from the first day's midnight; -1 none
    };
    // Besides items without a window, these cover a start between two events (600.5), a window of
    // a single instant, one behind the last event at minute 2879, one ending exactly on it, one
    // starting before the first event, and one across midnight at minute 1440.
    const Case cases[] = {
            {101, -1, -1},     {102, -1, -1},     {103, -1, -1},   {101, 600.5, 640}, {102, 0, 0},
            {103, 3000, 4000}, {101, 2800, 2879}, {102, -200, 10}, {103, 1439, 1441},
    };
    TRekOvrumPlan p;
    p.DATA = kDay;
    for (const Case &c : cases) {
        TRekOvrumPunkt pt;
        pt.IdObszaru = c.area;
        // Both ends must be negative to mean no window, since {-200, 10} is a real one that starts
        // before the first event.
        pt.D_PC = c.from < 0 && c.to < 0 ? -1 : kDay + c.from * kMin;
        pt.D_PD = c.from < 0 && c.to < 0 ? -1 : kDay + c.to * kMin;
        p.Punkty.push_back(pt);
    }
    // WyznaczWizyty is called directly here, so the plan's range is set by hand. Items without a
    // window fall back to it, and it spans all the events.
    p.PierwszyCzas = kDay - 1;
    p.OstatniCzas = kDay + 3;
    Ovrum_Zlec1::WyznaczWizyty({&p}, events);
    for (std::size_t i = 0; i < p.Punkty.size(); ++i) {
        const TRekOvrumPunkt &pt = p.Punkty[i];
        const auto want
                = plainScanOvrum(events, pt.IdObszaru, pt.D_PC < 0 ? p.PierwszyCzas : pt.D_PC,
                                 pt.D_PD < 0 ? p.OstatniCzas : pt.D_PD);
        ASSERT_EQ(pt.IloscWizyt, int(want.size())) << "case " << i;
        for (std::size_t k = 0; k < want.size(); ++k) {
            // Both sides take these times from the same events, so they must be equal exactly;
            // only the summed stop time needs a tolerance.
            EXPECT_EQ(pt.Wizyty[k].Wejscie, want[k].Wejscie) << i << "/" << k;
            EXPECT_EQ(pt.Wizyty[k].Wyjscie, want[k].Wyjscie) << i << "/" << k;
            EXPECT_NEAR(pt.Wizyty[k].Postoj, want[k].Postoj, 1e-9) << i << "/" << k;
        }
    }
    // Two empty results would match as well, so this makes sure that something was compared.
    EXPECT_GT(p.Punkty[0].IloscWizyt, 0) << "the fixture has visits";
}

} // namespace
