// The interval detection on small hand-made event lists: every moment kind at the events that
// decide it, the chains of conditions, the order of opening and closing, the period's edges, and
// the drive and stop durations against the walk they stand for.
#include "reporting/intervals/IntervalTestSupport.h"

#include "reporting/intervals/EV_RPrzedz_Obliczenia.h"

#include "events/PomoceEVTacho.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <thread>
#include <tuple>

using namespace EV_RPrzedz;
using velmo::test::at;
using velmo::test::event;
using velmo::test::FakeNames;
using velmo::test::kDrive;
using velmo::test::kStop;
using Events = std::vector<TRekZdarzenie>;

namespace {

// Arguments go by position in the order kind, ID, SS, SB, IL, so a case that needs only IL has to
// spell out the strings before it. IL 0 joins the condition to the ones before it with I, and 1
// joins it with LUB. What ID, SS and SB mean depends on the kind.
TRekWarunekMomentu cond(std::int32_t tp, std::int32_t id = 0, const QString &ss = QString(),
                        const QString &sb = QString(), std::int32_t il = 0)
{
    TRekWarunekMomentu w;
    w.TP = tp;
    w.ID = id;
    w.SS = ss;
    w.SB = sb;
    w.IL = il;
    return w;
}

// A list with its items and the context of a run over it.
struct Przebieg
{
    // The items in el read the records in list: the tests change list after construction and
    // expect the conditions to see it. Records may be edited in place, but growing or replacing
    // the vector would move them away from under the items.
    Events list;
    ListaElementow el;
    ListaFaktur invoices;
    FakeNames names;
    TCzasyJazdPostojow times;
    // The context holds raw pointers to this object's own members, so a copied or moved Przebieg
    // would still point into the old one. Build each run where it is used.
    TKontekstWykrywania k;

    // Times count in days, and the default period from 0 to 1e6 is wide enough to take in all the
    // events of a test that does not care about the edges.
    explicit Przebieg(Events events, TDateTime from = 0, TDateTime to = 1e6)
        : list(std::move(events))
    {
        el = velmo::test::items(list);
        // The durations are worked out here from the items as they are now. A test that changes
        // drive or stop states afterwards has to build times again.
        times = TCzasyJazdPostojow(el);
        k.Elementy = &el;
        k.Faktury = &invoices;
        k.Czasy = &times;
        k.Od = from;
        k.Do = to;
        k.IdPojazdu = 77;
        k.RodzajPojazdu = 2;
        k.Nazwy = &names;
    }
    // Whether the condition alone holds at item i, with the item before it as the previous one.
    bool holds(const TRekWarunekMomentu &w, int i, QString *text = nullptr)
    {
        // Only slot 1 is filled (slots count from 1). The other slots keep the empty kind 0 joined
        // by I, which holds, so the result is that of the one condition.
        TRekDefPrzedzialu d;
        d.Poczatek(1) = w;
        // The state is new on each call, so nothing latched at an earlier item is seen here. Kinds
        // that remember, such as 5, need sequence() instead.
        TStanWarunkow st;
        const TOcenaWarunkow o
                = OcenWarunki(d, st, i, i > 0 ? &el[std::size_t(i - 1)] : nullptr, k);
        if (text)
            *text = o.Tekst;
        return o.Poczatek;
    }
    // The condition evaluated at every item in order with one state: its results.
    std::vector<bool> sequence(const TRekWarunekMomentu &w)
    {
        // Differs from holds() in that one state lives through the whole loop, so what a condition
        // latches at one item is still there at the next. The items must be walked from 0 upwards
        // without gaps for the latch to mean anything.
        TRekDefPrzedzialu d;
        d.Poczatek(1) = w;
        TStanWarunkow st;
        std::vector<bool> out;
        for (int i = 0; i < int(el.size()); ++i)
            out.push_back(
                    OcenWarunki(d, st, i, i > 0 ? &el[std::size_t(i - 1)] : nullptr, k).Poczatek);
        return out;
    }
    std::vector<std::pair<int, int>> intervals(const TRekDefPrzedzialu &d)
    {
        // Goes through the single-definition call that produces full report rows and keeps just
        // the event indices, so the expected values can be written as positions in the list and
        // not as times.
        ListaPrzedzialow rows;
        WykryjPrzedzialy(d, k, rows);
        std::vector<std::pair<int, int>> out;
        for (const auto &r : rows)
            out.emplace_back(r->IndeksPoczatku, r->IndeksKonca);
        return out;
    }
};

// The common zero of the tests' times; minutes() counts from it.
const TDateTime kT0 = at("2026-05-06 08:00:00");
TDateTime minutes(int m)
{
    // A day has 1440 minutes, so minutes(36) is kT0 + 0.025.
    return kT0 + m / 1440.0;
}

Events plain(int n)
{
    // Event i lies exactly i minutes after kT0, so in these lists an index and a minute are the
    // same number. The tests of the period's edges rely on it.
    Events e;
    for (int i = 0; i < n; ++i)
        e.push_back(event(minutes(i)));
    return e;
}

std::uint32_t tachoWord(std::uint8_t card1, std::uint8_t work1, std::uint8_t band1,
                        std::uint8_t card2 = 0, std::uint8_t work2 = 0, std::uint8_t band2 = 0)
{
    // The packing function takes driver 2 first and driver 1 second, the reverse of this helper's
    // parameters. Swapping the two braces would still compile and would turn each driver's case
    // into the other's.
    return PomoceEV::SpakujStanTachografu({card2, work2, band2}, {card1, work1, band1});
}

} // namespace

TEST(PrzedzWykrywanie, EachKindHoldsAtTheEventsThatDecideIt)
{
    // Each case gives one condition, a change to an otherwise plain list, and the single event at
    // which the condition is asked. The neighbouring events matter only for the kinds that compare
    // with the previous one.
    struct Case
    {
        const char *what;
        TRekWarunekMomentu w;
        std::function<void(Przebieg &)> setup; // over a list of three plain events a minute apart
        int at;
        bool expected;
    };
    // Puts ids[i] into area slot 2 of event i, with 0 for no area. There is no range check, so ids
    // may have at most the three entries that the list has events. Other tests use slot 1, which
    // shows that the kinds look beyond a single slot.
    const auto areas = [](Przebieg &r, std::vector<std::int32_t> ids) {
        for (std::size_t i = 0; i < ids.size(); ++i)
            r.list[i].UstawObszar(2, ids[i]);
    };
    const auto flag = [](Przebieg &r, int i, std::uint32_t f) {
        r.list[std::size_t(i)].UstawFlagi1(f);
    };
    // The setups marked [&] call areas and flag by reference, so those two lambdas have to be
    // declared before the table and outlive it.
    const std::vector<Case> cases = {
            {"input on: a substring of the names", cond(1, 0, "Drzwi"),
             [](Przebieg &r) { r.el[1].NazwyWejsc = "Stacyjka, Drzwi tył"; }, 1, true},
            {"input on: case counts", cond(1, 0, "drzwi"),
             [](Przebieg &r) { r.el[1].NazwyWejsc = "Drzwi"; }, 1, false},
            {"input on: an empty name never occurs", cond(1, 0, ""),
             [](Przebieg &r) { r.el[1].NazwyWejsc = "Drzwi"; }, 1, false},
            {"input off: an empty name holds everywhere", cond(2, 0, ""),
             [](Przebieg &r) { r.el[1].NazwyWejsc = "Drzwi"; }, 1, true},
            {"input off: the input on", cond(2, 0, "Drzwi"),
             [](Przebieg &r) { r.el[1].NazwyWejsc = "Drzwi"; }, 1, false},
            {"area entry", cond(3, 7),
             [&](Przebieg &r) {
                 // An entry needs two events: event 0 is outside area 7 and event 1 is inside, so
                 // it holds at 1.
                 areas(r, {0, 7, 7});
             },
             1, true},
            {"area entry: already inside", cond(3, 7),
             [&](Przebieg &r) {
                 // Same list, asked one event later: event 1 was already inside, so being inside
                 // at 2 is not an entry.
                 areas(r, {0, 7, 7});
             },
             2, false},
            {"area entry: the first event has no previous one", cond(3, 7),
             [&](Przebieg &r) {
                 // The vehicle is inside from the start, but with no previous event nothing shows
                 // that it came in, so the entry does not hold.
                 areas(r, {7, 7, 7});
             },
             0, false},
            {"area exit", cond(4, 7),
             [&](Przebieg &r) {
                 // The mirror of the entry: inside at event 0, outside at event 1, and the exit
                 // belongs to the first event outside.
                 areas(r, {7, 0, 0});
             },
             1, true},
            {"area exit: the first event", cond(4, 7),
             [&](Przebieg &r) {
                 // Being outside is not enough for an exit. Without a previous event that was
                 // inside, the condition fails at event 0.
                 areas(r, {0, 0, 0});
             },
             0, false},
            {"refuel of 20.4 L is not above 20", cond(6, 20),
             [&](Przebieg &r) {
                 // Bit 3 marks the event as a refuel; without it the amount is ignored, as a later
                 // case shows with 50 L.
                 flag(r, 1, 1u << 3);
                 // This case and the next fix how fractions count: the amount behaves as if
                 // rounded to whole litres, so 20.4 counts as 20, which is not above 20.
                 r.list[1].UstawZmianaPaliwa(20.4);
             },
             1, false},
            {"refuel of 20.6 L is above 20", cond(6, 20),
             [&](Przebieg &r) {
                 flag(r, 1, 1u << 3);
                 // 20.6 counts as 21 and passes. Cutting the fraction off would give 20 and fail
                 // here, while comparing the raw value would break the 20.4 case.
                 r.list[1].UstawZmianaPaliwa(20.6);
             },
             1, true},
            {"refuel without its flag", cond(6, 0),
             [&](Przebieg &r) { r.list[1].UstawZmianaPaliwa(50); }, 1, false},
            {"any refuel with no threshold", cond(6, 0),
             [&](Przebieg &r) {
                 flag(r, 1, 1u << 3);
                 r.list[1].UstawZmianaPaliwa(1);
             },
             1, true},
            {"abroad", cond(7), [](Przebieg &) {}, 1, true},
            {"abroad: home flag set", cond(7), [&](Przebieg &r) { flag(r, 1, 1u << 17); }, 1,
             false},
            {"home", cond(8), [&](Przebieg &r) { flag(r, 1, 1u << 17); }, 1, true},
            {"tachograph: bit 24 clear", cond(9, 0, "0"),
             [&](Przebieg &r) { r.list[1].UstawIdSpecjalny(std::int32_t(1u << 31)); }, 1, false},
            {"no tachograph: bit 24 clear", cond(10, 0, "0"),
             [&](Przebieg &r) { r.list[1].UstawIdSpecjalny(std::int32_t(1u << 31)); }, 1, true},
            {"tachograph: no flags, a valid word", cond(9, 0, "0"),
             [&](Przebieg &r) { r.list[1].UstawIdSpecjalny(std::int32_t(tachoWord(1, 3, 2))); }, 1,
             true},
            {"tachograph: driver 1 driving with the card in", cond(9, (1 << 0) | (1 << 5), "7"),
             [&](Przebieg &r) { r.list[1].UstawIdSpecjalny(std::int32_t(tachoWord(1, 3, 2))); }, 1,
             true},
            {"tachograph: driver 1 at rest is not driving", cond(9, (1 << 0) | (1 << 5), "7"),
             [&](Przebieg &r) { r.list[1].UstawIdSpecjalny(std::int32_t(tachoWord(1, 0, 2))); }, 1,
             false},
            {"tachograph: driver 2 without a card", cond(9, 1 << 16, "48"),
             [&](Przebieg &r) { r.list[1].UstawIdSpecjalny(std::int32_t(tachoWord(1, 3, 2, 0))); },
             1, true},
            {"tachograph: driver 2 band >4.5h", cond(9, 1 << 23, "144"),
             [&](Przebieg &r) {
                 // Driver 2's choices sit 15 bits above driver 1's: the same band is asked for
                 // driver 1 at bit 6 + 2 = 8 in the tachograph test further down, and here at 8 +
                 // 15 = 23. The number in the text moves by four bits, 9 << 4 = 144.
                 r.list[1].UstawIdSpecjalny(std::int32_t(tachoWord(1, 3, 2, 1, 2, 2)));
             },
             1, true},
            {"advanced period, letter case ignored", cond(11, 0, "Praca"),
             [](Przebieg &r) { r.list[1].UstawNazwaOkresu("PRACA"); }, 1, true},
            {"end of advanced period", cond(12, 0, "Praca"),
             [](Przebieg &r) { r.list[1].UstawNazwaOkresu("Weekend"); }, 1, true},
            {"corridor", cond(23, 12), [](Przebieg &r) { r.list[1].UstawIdKorytarza(12); }, 1,
             true},
            {"outside the corridor", cond(24, 12),
             [](Przebieg &r) { r.list[1].UstawIdKorytarza(12); }, 1, false},
            {"stay in area", cond(21, 7),
             [&](Przebieg &r) {
                 // Unlike an entry, a stay looks at the current event alone, so it can hold at
                 // event 0.
                 areas(r, {7, 7, 7});
             },
             0, true},
            {"no stay in area", cond(22, 7),
             [&](Przebieg &r) {
                 // Both neighbours are inside the area and only event 1 is outside. The condition
                 // holds, so the neighbours have no say in it.
                 areas(r, {7, 0, 7});
             },
             1, true},
            {"driver login, any driver", cond(15, 0, "Dowolny"),
             [](Przebieg &r) { r.list[1].UstawId(2, 5); }, 1, true},
            {"driver login, by name", cond(15, 0, "Jan Kowalski"),
             [](Przebieg &r) {
                 // The record carries only the driver's number; the name to compare comes from the
                 // names lookup. Number 5 is in slot 2 at event 1 and in no slot at event 0, which
                 // makes it a login.
                 r.names.kierowcy.insert(5, "Jan Kowalski");
                 r.list[1].UstawId(2, 5);
             },
             1, true},
            {"driver login, the name's case counts", cond(15, 0, "jan kowalski"),
             [](Przebieg &r) {
                 // The same login with the name in small letters fails, while the advanced period
                 // names above match without regard to case. The two comparisons must not be
                 // merged.
                 r.names.kierowcy.insert(5, "Jan Kowalski");
                 r.list[1].UstawId(2, 5);
             },
             1, false},
            {"driver login: the driver was there before", cond(15, 0, "Dowolny"),
             [](Przebieg &r) {
                 // Driver 5 moves from slot 3 to slot 1 between the events. Presence is checked
                 // over the slots together, so a change of slot is not a login.
                 r.list[0].UstawId(3, 5);
                 r.list[1].UstawId(1, 5);
             },
             1, false},
            {"driver login: the first event", cond(15, 0, "Dowolny"),
             [](Przebieg &r) { r.list[0].UstawId(1, 5); }, 0, false},
            {"driver logout", cond(16, 0, "Dowolny"), [](Przebieg &r) { r.list[0].UstawId(1, 5); },
             1, true},
            {"driver logout: the first event", cond(16, 0, "Dowolny"), [](Przebieg &) {}, 0, false},
            {"category entry", cond(19, 2, "Klient"),
             [&](Przebieg &r) {
                 // An area has three category names and the condition's ID picks one, counting
                 // from 1. ID 2 picks "Klient", so entering area 7 is an entry into that category.
                 r.names.kategorie[7] = {"A", "Klient", "C"};
                 areas(r, {0, 7, 7});
             },
             1, true},
            {"category entry: other slot", cond(19, 3, "Klient"),
             [&](Przebieg &r) {
                 // The same entry with ID 3 compares against "C". The searched name in another
                 // position does not count.
                 r.names.kategorie[7] = {"A", "Klient", "C"};
                 areas(r, {0, 7, 7});
             },
             1, false},
            {"category entry: an unknown area is skipped", cond(19, 1, ""),
             [&](Przebieg &r) {
                 // Area 9 has no entry in the names. The searched text is empty on purpose: if a
                 // missing area were read as having empty names, the two empty strings would match
                 // and the condition would wrongly hold.
                 areas(r, {0, 9, 9});
             },
             1, false},
            {"category exit", cond(20, 1, "A"),
             [&](Przebieg &r) {
                 // Area 7 has "A" in position 1 and is left between events 0 and 1, so the
                 // category ends at event 1.
                 r.names.kategorie[7] = {"A", "Klient", "C"};
                 areas(r, {7, 0, 0});
             },
             1, true},
            {"category exit: the first event", cond(20, 1, "A"),
             [&](Przebieg &r) {
                 // As with an area's exit, event 0 has no previous event that could have been in
                 // the category.
                 r.names.kategorie[7] = {"A", "Klient", "C"};
                 areas(r, {0, 0, 0});
             },
             0, false},
            {"empty kind in an I chain", cond(0), [](Przebieg &) {}, 1, true},
            {"kind 13 in a LUB chain", cond(13, 0, "", "", 1), [](Przebieg &) {}, 1, false},
            {"an unknown kind in an I chain", cond(99), [](Przebieg &) {}, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new list for each case, so no setup leaks into the next one.
        Przebieg r(plain(3));
        c.setup(r);
        // The constructor took the durations before the setup ran, so they are taken again. The
        // items are kept as they are, since some setups have written input names straight into
        // them.
        r.times = TCzasyJazdPostojow(r.el);
        EXPECT_EQ(r.holds(c.w, c.at), c.expected);
    }
}

TEST(PrzedzWykrywanie, TerminalInformationIsLatchedAndTildeNegatesIgnoringCase)
{
    Przebieg r(plain(5));
    // Record texts are CP1250 bytes, so a word with Polish letters has to be converted first. The
    // capital Ł also checks that ignoring case works beyond ASCII. "Wolny" below is plain ASCII
    // and needs no conversion.
    r.list[1].UstawTekstZdarzenia(velmo::toCp1250(u"ZAŁADUNEK"));
    r.el[1].NazwaInformacji = "status";
    r.list[3].UstawTekstZdarzenia("Wolny");
    r.el[3].NazwaInformacji = "Status";
    // Event 1 carries the status but its content is the excluded one, so the result stays false.
    // Event 3 brings another content and sets it to true, and event 4, which has no message, keeps
    // that.
    EXPECT_EQ(r.sequence(cond(5, 0, "~załadunek", "STATUS")),
              (std::vector<bool>{false, false, false, true, true}));
    // Without the tilde the same list gives the reverse after the first message: set at 1, kept at
    // 2, cleared by "Wolny" at 3. Event 0 is false in both, as no message has come yet.
    EXPECT_EQ(r.sequence(cond(5, 0, "Załadunek", "Status")),
              (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(r.sequence(cond(5, 0, "", "Status")), std::vector<bool>(5, false))
            << "an empty content never sets the latch";
}

TEST(PrzedzWykrywanie, AnInvoiceCountsForTheEventBeforeItsTime)
{
    Przebieg r(plain(3));
    // The invoice has exactly the time of event 1, which puts it on the edge of two spans. It has
    // to fall into the span of event 0 and not be counted twice.
    r.invoices = {{r.list[1].Czas(), 45}};
    QString text;
    EXPECT_TRUE(r.holds(cond(14), 0, &text)) << "E < D <= the next event";
    // The note is made of the invoice's own time and its amount, not the time of the event that it
    // is assigned to.
    EXPECT_EQ(text, QStringLiteral("2026-05-06 08:01:00 45L"));
    EXPECT_FALSE(r.holds(cond(14), 1)) << "an invoice exactly at the event's time";
    EXPECT_FALSE(r.holds(cond(14), 2)) << "the last event has no next one";
}

TEST(PrzedzWykrywanie, ConditionsChainStrictlyLeftToRight)
{
    // (c1 LUB c2) I c3: areas 1, 2 and corridor 3
    TRekDefPrzedzialu d;
    // The IL of a slot says how it joins the result of the slots before it, so the LUB stands in
    // slot 2 and slot 3 joins with I.
    d.Poczatek(1) = cond(21, 1);
    d.Poczatek(2) = cond(21, 2, "", "", 1);
    d.Poczatek(3) = cond(23, 3);
    struct Case
    {
        std::int32_t area;
        std::int32_t corridor;
        bool expected;
    };
    for (const Case &c : std::vector<Case>{
                 {1, 3, true}, {2, 3, true}, {1, 0, false}, {0, 3, false}, {0, 0, false}}) {
        Przebieg r(plain(1));
        r.list[0].UstawObszar(1, c.area);
        r.list[0].UstawIdKorytarza(c.corridor);
        TStanWarunkow st;
        // Both kinds used here look only at the current event, so no previous one is needed.
        EXPECT_EQ(OcenWarunki(d, st, 0, nullptr, r.k).Poczatek, c.expected)
                << c.area << " " << c.corridor;
    }
}

TEST(PrzedzWykrywanie, OpensClosesAndReopensInTheGivenOrder)
{
    // areas by event: inside 5 at events 2..4 and 7..8
    Przebieg r(plain(10));
    for (int i : {2, 3, 4, 7, 8})
        r.list[std::size_t(i)].UstawObszar(1, 5);
    struct Case
    {
        const char *what;
        std::function<void(TRekDefPrzedzialu &)> def;
        std::vector<std::pair<int, int>> expected;
    };
    const std::vector<Case> cases = {
            {"entry to exit",
             [](TRekDefPrzedzialu &d) {
                 // The entries are at 2 and 7. The exits are at the first events outside, 5 and 9,
                 // so the end index points past the last event inside.
                 d.Poczatek(1) = cond(3, 5);
                 d.Koniec(1) = cond(4, 5);
             },
             {{2, 5}, {7, 9}}},
            {"empty start holds at every event, opening at the first",
             [](TRekDefPrzedzialu &d) { d.Koniec(1) = cond(3, 5); },
             {{0, 2}, {2, 7}}},
            {"empty start with ASL: start and end on one event, the next opens there",
             [](TRekDefPrzedzialu &d) {
                 // The case before this has the same conditions without ASL and gives {0, 2},
                 // keeping the first event where the start held. With ASL the reported start is
                 // event 2 itself, the latest event at which it holds.
                 d.ASL = true;
                 d.Koniec(1) = cond(3, 5);
             },
             {{2, 2}, {7, 7}}},
            {"KBP: closes where the start stops holding",
             [](TRekDefPrzedzialu &d) {
                 // The start holds at 2..4 and 7..8, so the intervals close at 5 and 9. The end
                 // condition is filled in to prove that it is ignored: if it were used, the result
                 // would be that of the next case.
                 d.KBP = true;
                 d.Poczatek(1) = cond(21, 5);
                 d.Koniec(1) = cond(21, 5); // not used
             },
             {{2, 5}, {7, 9}}},
            {"stay to stay: closes and reopens on one event",
             [](TRekDefPrzedzialu &d) {
                 // The end is not tested at the event that opened the interval, otherwise {2, 2}
                 // would appear. It closes at 3 and opens again there, stays open through 5 and 6,
                 // where the vehicle is outside, and closes at 7. The one opened at 8 stays open
                 // and is dropped.
                 d.Poczatek(1) = cond(21, 5);
                 d.Koniec(1) = cond(21, 5);
             },
             {{2, 3}, {3, 4}, {4, 7}, {7, 8}}},
            {"an interval left open is not reported",
             [](TRekDefPrzedzialu &d) {
                 // The start holds at 2 and opens an interval, which still gives no row, since a
                 // row needs an end.
                 d.Poczatek(1) = cond(3, 5);
                 d.Koniec(1) = cond(24, 0); // never: the corridor is 0 everywhere
             },
             {}},
    };
    // Sized in full before the loop because pointers to its elements are kept. Growing the vector
    // inside the loop would leave them dangling.
    std::vector<TRekDefPrzedzialu> all(cases.size());
    std::vector<const TRekDefPrzedzialu *> pointers;
    for (std::size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE(cases[n].what);
        cases[n].def(all[n]);
        pointers.push_back(&all[n]);
        EXPECT_EQ(r.intervals(all[n]), cases[n].expected);
    }
    // all of them in one walk: each gets what its own walk gives
    std::vector<std::vector<TWykrytyPrzedzial>> together;
    // This call returns one list per definition, in the order of the pointers. The definitions
    // have different flags and open at different events, so state shared between them by mistake
    // would show up here.
    WykryjPrzedzialy(pointers, r.k, together);
    // Stops the test before the loop indexes into together.
    ASSERT_EQ(together.size(), cases.size());
    for (std::size_t n = 0; n < cases.size(); ++n) {
        std::vector<std::pair<int, int>> spans;
        for (const TWykrytyPrzedzial &w : together[n])
            spans.emplace_back(w.Poczatek, w.Koniec);
        EXPECT_EQ(spans, cases[n].expected) << cases[n].what;
    }
}

TEST(PrzedzWykrywanie, ThePeriodsEdgesKeepTheEventBeforeAsThePreviousOneAndStopAfterTheEnd)
{
    // inside area 5 at events 0..3 and 6..8; the period runs from event 2 to half a minute after
    // event 7
    Events e = plain(10);
    // With events a minute apart, the events from 2 to 7 are within the period of the first run
    // and event 8 is the first one after it.
    for (int i : {0, 1, 2, 3, 6, 7, 8})
        e[std::size_t(i)].UstawObszar(1, 5);
    TRekDefPrzedzialu d;
    d.Poczatek(1) = cond(3, 5);
    d.Koniec(1) = cond(4, 5);
    // no entry at the period's first event (the one before it, outside the period, was inside
    // too); the entry at 6 is still open when the walk stops at event 8
    Przebieg r(e, minutes(2), minutes(7) + 30 / 86400.0);
    EXPECT_TRUE(r.intervals(d).empty());
    // With the end moved to minute 9 the exit at event 9 lies exactly on the edge and still closes
    // the interval opened at 6. The start is unchanged, so the missing entry at event 2 is checked
    // here again.
    Przebieg wide(e, minutes(2), minutes(9));
    EXPECT_EQ(wide.intervals(d), (std::vector<std::pair<int, int>>{{6, 9}}));
    // Any time of day is widened to the whole day: the end goes to its last second and the start
    // to midnight.
    EXPECT_EQ(KoniecOkresu(at("2026-05-06 17:00:00")), at("2026-05-06 23:59:59"));
    EXPECT_EQ(PoczatekOkresu(at("2026-05-06 17:00:00")), at("2026-05-06 00:00:00"));
}

TEST(PrzedzWykrywanie, DriveHoldsWhileMoreThanItsMinutesOfTheDriveRemain)
{
    // a 30-minute drive stated at every event, then a stop
    Events e;
    // Seven drive events from minute 0 to 30, so the stop that follows has index 7.
    for (int m = 0; m <= 30; m += 5)
        e.push_back(event(minutes(m), kDrive));
    e.push_back(event(minutes(35), kStop));
    Przebieg r(e);
    // What remains at minute 5i is 30 - 5i: 30, 25, 20, 15, then 10, 5, 0. Event 4 has exactly 10
    // left, which is not above 10. The drive ends at its last event at 30; if it ran on to the
    // stop at 35, event 4 would have 15 left and hold.
    const std::vector<bool> expected{true, true, true, true, false, false, false};
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(r.holds(cond(17, 10), i), expected[std::size_t(i)]) << "minute " << i * 5;
    EXPECT_FALSE(r.holds(cond(17, 30), 0)) << "exactly 30 minutes is not above 30";
    // The text is an upper limit that may be reached but not passed: 30 minutes fit within "30"
    // and fail with "29". In the loop above it is empty and sets no limit.
    EXPECT_TRUE(r.holds(cond(17, 10, "30"), 0));
    EXPECT_FALSE(r.holds(cond(17, 10, "29"), 0));
    EXPECT_FALSE(r.holds(cond(17, 0), 7)) << "a stop event";
}

TEST(PrzedzWykrywanie, DurationsRunFromTheLastEventThatStatesTheState)
{
    // the drive stated only at its first event; a stop stated at 35, an unstated event at 60
    Events e;
    // The values 2 and 0 both have bit 0 clear, so these events state nothing themselves and
    // belong to the state stated before them.
    for (int m = 0; m <= 30; m += 5)
        e.push_back(event(minutes(m), m == 0 ? kDrive : 2));
    e.push_back(event(minutes(35), kStop));
    e.push_back(event(minutes(60), 0));
    e.push_back(event(minutes(70), kDrive));
    // The stop at 35 has index 7, the unstated event at 60 index 8 and the second drive index 9.
    Przebieg r(e);
    // All seven give 30, where the test above has the time shrinking, because the count starts at
    // the last event that stated the drive, and here that is event 0 for each of them.
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(r.times.CzasJazdy(i), 30) << i;
    EXPECT_EQ(r.times.CzasPostoju(8), 25) << "from 35 to the last event before the drive";
    // The stop lasts 60 - 35 = 25 minutes, above 20 but not above 25. The ten minutes up to the
    // drive at 70 are not counted.
    EXPECT_TRUE(r.holds(cond(18, 20), 7));
    EXPECT_FALSE(r.holds(cond(18, 25), 7));
    EXPECT_FALSE(r.holds(cond(18, 0), 8)) << "bit 0 clear: not a stop event";
}

TEST(PrzedzWykrywanie, PrecomputedDurationsEqualTheWalkOnRandomLists)
{
    // A fixed seed, so a failing round can be run again.
    std::mt19937 rng(87);
    for (int round = 0; round < 200; ++round) {
        const int n = 1 + int(rng() % 60);
        Events e;
        TDateTime t = kT0;
        for (int i = 0; i < n; ++i) {
            // now and then a step back in time or a long gap
            const int kind = int(rng() % 10);
            // Days again: one step in ten goes back by 0.002, nearly three minutes, and one jumps
            // ahead by a day and a half. The rest are under ten minutes, with zero possible, so
            // events at the same time occur as well.
            t += kind == 0 ? -0.002 : kind == 1 ? 1.5 : (rng() % 600) / 86400.0;
            // The values 0 to 3 cover the four combinations of the two lowest bits, stated and
            // unstated states alike.
            e.push_back(event(t, std::uint32_t(rng() % 4)));
        }
        const ListaElementow el = velmo::test::items(e);
        const TCzasyJazdPostojow czasy(el);
        for (int i = 0; i < n; ++i) {
            // The slow function finds the duration by walking from item i each time and serves as
            // the reference for the precomputed table. The first difference ends the test and
            // prints the round and the item.
            ASSERT_EQ(czasy.CzasJazdy(i), CzasJazdyWprost(el, i)) << round << " " << i;
            ASSERT_EQ(czasy.CzasPostoju(i), CzasPostojuWprost(el, i)) << round << " " << i;
        }
    }
}

TEST(PrzedzWykrywanie, TachographTestNeedsBits31And24)
{
    // A word from the packing function has both bits set, and each is cleared in turn below to
    // show that neither is enough alone.
    const std::uint32_t valid = tachoWord(1, 3, 2);
    // With no choices given, only those two bits decide.
    EXPECT_TRUE(TestTachografu(valid, 0, 0));
    EXPECT_FALSE(TestTachografu(valid & ~(1u << 24), 0, 0));
    EXPECT_FALSE(TestTachografu(valid & ~(1u << 31), 0, 0));
    EXPECT_FALSE(TestTachografu(valid, 1 << 1, 3)) << "card in, only 'no card' accepted";
    EXPECT_TRUE(TestTachografu(valid, 1 << (6 + 2), 9)) << ">4.5h band accepted";
}

TEST(PrzedzWykrywanie, TheWalkOfAllDefinitionsEqualsTheEventByEventWalkOnRandomLists)
{
    std::mt19937 rng(1187);
    const auto pick = [&](int n) {
        // Gives 0 to n - 1, so n must be above zero.
        return int(rng() % unsigned(n));
    };
    const QStringList inputs{QStringLiteral("Zapłon"), QStringLiteral("Drzwi"), QString()};
    const QStringList texts{QStringLiteral("Klient"),  QStringLiteral("Baza"),
                            QStringLiteral("30"),      QStringLiteral("~ok"),
                            QStringLiteral("Dowolny"), QString()};
    for (int round = 0; round < 150; ++round) {
        const int n = 1 + pick(80);
        Events e;
        TDateTime t = kT0;
        for (int i = 0; i < n; ++i) {
            // About one step in twelve goes back by 0.003 of a day, a little over four minutes.
            // The others are up to 299 seconds multiplied by 1 to 20, which mixes dense stretches
            // with gaps of over an hour and a half.
            t += pick(12) == 0 ? -0.003 : pick(300) / 86400.0 * (1 + pick(20));
            TRekZdarzenie r = event(t, std::uint32_t(pick(4)) | (pick(5) == 0 ? 1u << 3 : 0u)
                                               | (pick(2) ? 1u << 17 : 0u));
            // Areas 1 to 4 are used in slots 1 to 4, and a third of the events have none, so
            // entries, exits and changes of slot all come up.
            r.UstawObszar(1 + pick(4), pick(3) == 0 ? 0 : 1 + pick(4));
            r.UstawIdKorytarza(pick(3));
            r.UstawId(1 + pick(2), pick(3));
            r.UstawZmianaPaliwa(pick(40) + 0.5);
            // Any 32-bit word will do: about one in four has both bits 31 and 24 set and gets as
            // far as the detailed tachograph checks.
            r.UstawIdSpecjalny(std::int32_t(rng()));
            r.UstawNazwaOkresu(pick(2) ? QByteArrayView("Noc") : QByteArrayView("noc2"));
            // "OK" meets the "~ok" among the condition texts, so the negated, case-blind
            // comparison gets both outcomes.
            r.UstawTekstZdarzenia(pick(2) ? QByteArrayView("OK") : QByteArrayView("x"));
            e.push_back(r);
        }
        // The period begins up to 19 minutes after the first event's base time and lasts to 0.2,
        // 0.4 or 0.6 of a day, so many lists have events outside it on either side.
        Przebieg r(std::move(e), kT0 + pick(20) / 1440.0, kT0 + 0.2 + pick(3) * 0.2);
        for (std::size_t i = 0; i < r.el.size(); ++i) {
            r.el[i].NazwyWejsc = inputs[pick(3)];
            r.el[i].NazwaInformacji = pick(3) ? QStringLiteral("Wiadomość") : QString();
        }
        // Only areas 1 and 2 have categories, so 3 and 4 exercise the unknown area. The empty
        // names can meet the empty condition text.
        r.names.kategorie[1] = {QStringLiteral("Baza"), QStringLiteral("Klient"), QString()};
        r.names.kategorie[2] = {QString(), QStringLiteral("Baza"), QStringLiteral("Klient")};
        r.names.kierowcy[1] = QStringLiteral("Baza");
        for (int f = 0; f < 4; ++f)
            r.invoices.push_back({kT0 + pick(300) / 1440.0, pick(90)});
        std::vector<TRekDefPrzedzialu> defs(6);
        std::vector<const TRekDefPrzedzialu *> pointers;
        for (TRekDefPrzedzialu &d : defs) {
            // Fills the conditions of both start and end. A third are left empty; the others take
            // kinds 0 to 25, whether or not such a kind exists, with either way of joining.
            for (TRekWarunekMomentu &w : d.Warunki)
                w = pick(3) == 0 ? TRekWarunekMomentu{}
                                 : cond(pick(26), pick(5), texts[pick(int(texts.size()))],
                                        QStringLiteral("wiadomość"), pick(2));
            d.KBP = pick(4) == 0;
            d.ASL = pick(3) == 0;
            pointers.push_back(&d);
        }
        std::vector<std::vector<TWykrytyPrzedzial>> fast, reference;
        WykryjPrzedzialy(pointers, r.k, fast);
        // The plain walk is the reference: it evaluates event by event, and the fast one has to
        // give the same intervals whatever it skips.
        WykryjPrzedzialyWprost(pointers, r.k, reference);
        ASSERT_EQ(fast.size(), reference.size());
        for (std::size_t d = 0; d < fast.size(); ++d) {
            // The counts must agree before the items are compared, as the loop indexes both lists
            // by the same number.
            ASSERT_EQ(fast[d].size(), reference[d].size()) << round << " " << d;
            for (std::size_t i = 0; i < fast[d].size(); ++i) {
                EXPECT_EQ(fast[d][i].Poczatek, reference[d][i].Poczatek) << round << " " << d;
                EXPECT_EQ(fast[d][i].Koniec, reference[d][i].Koniec) << round << " " << d;
                // The note is compared too, so taking the right interval for the wrong reason is
                // also caught.
                EXPECT_EQ(fast[d][i].Uwaga, reference[d][i].Uwaga) << round << " " << d;
            }
        }
    }
}

// The items BudujElementy makes keep each event's facts beside them, which the durations and the
// conditions read instead of the records: over random lists with random input words and codes,
// a run over those items gives what a run over the same items without facts (read from the
// records) and the event-by-event walk give, and the same durations as the forward walk.
TEST(PrzedzBenchFakty, ItemsWithTheirFactsDetectWhatTheRecordsGive)
{
    std::mt19937 rng(2087);
    const auto pick = [&](int n) {
        return int(rng() % unsigned(n));
    };
    const QStringList texts{QStringLiteral("Klient"), QStringLiteral("30"),
                            QStringLiteral("Zapłon"), QStringLiteral("Dowolny"), QString()};
    TZadaniePojazdu z;
    // Just the two lowest inputs get names, matching the input words 0 to 3 drawn below.
    z.OpisyWejsc[0].Nazwa = QStringLiteral("Zapłon");
    z.OpisyWejsc[1].Nazwa = QStringLiteral("Drzwi");
    for (int round = 0; round < 100; ++round) {
        const int n = 1 + pick(90);
        Events e;
        TDateTime t = kT0;
        for (int i = 0; i < n; ++i) {
            t += pick(12) == 0 ? -0.003 : pick(300) / 86400.0 * (1 + pick(20));
            TRekZdarzenie r = event(t, std::uint32_t(pick(4)) | (pick(5) == 0 ? 1u << 3 : 0u));
            r.UstawObszar(1 + pick(4), pick(3) == 0 ? 0 : 1 + pick(4));
            r.UstawIdKorytarza(pick(3));
            r.UstawId(1 + pick(4), pick(3));
            r.UstawWejscia(std::uint32_t(pick(4)));
            r.UstawZmianaPaliwa(pick(40) + 0.5);
            e.push_back(r);
        }
        FakeNames names;
        names.kategorie[1] = {QStringLiteral("Baza"), QStringLiteral("Klient"), QString()};
        // The driver's real name is the very word that stands for any driver, while driver 2 has
        // no name at all.
        names.kierowcy[1] = QStringLiteral("Dowolny");
        const ListaElementow z_faktami = BudujElementy(e, z, names);
        ASSERT_NE(z_faktami.Fakty(), nullptr);
        // Copying the items one at a time gives the same content without the facts. The two
        // pointer checks make sure that the runs below really take different paths; if both lists
        // had facts, or neither, the comparison would prove nothing.
        ListaElementow bez;
        for (const TRekPomOdczytEV &x : z_faktami)
            bez.push_back(x);
        ASSERT_EQ(bez.Fakty(), nullptr);
        const TCzasyJazdPostojow czasy(z_faktami), czasyBez(bez);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(czasy.CzasJazdy(i), CzasJazdyWprost(z_faktami, i)) << round << " " << i;
            ASSERT_EQ(czasy.CzasPostoju(i), CzasPostojuWprost(z_faktami, i)) << round << " " << i;
            // The table has to come out the same whether it was built from the facts or from the
            // records.
            ASSERT_EQ(czasyBez.CzasJazdy(i), czasy.CzasJazdy(i));
            ASSERT_EQ(czasyBez.CzasPostoju(i), czasy.CzasPostoju(i));
        }
        std::vector<TRekDefPrzedzialu> defs(6);
        std::vector<const TRekDefPrzedzialu *> pointers;
        for (TRekDefPrzedzialu &d : defs) {
            for (TRekWarunekMomentu &w : d.Warunki)
                w = pick(3) == 0 ? TRekWarunekMomentu{}
                                 : cond(pick(26), pick(5), texts[pick(int(texts.size()))],
                                        QString(), pick(2));
            d.KBP = pick(4) == 0;
            d.ASL = pick(3) == 0;
            pointers.push_back(&d);
        }
        ListaFaktur invoices{{kT0 + pick(300) / 1440.0, pick(90)}};
        // The period is drawn from the shared generator inside this lambda, so each call moves the
        // generator on. The callers have to put it back between runs.
        auto run = [&](const ListaElementow &el, const TCzasyJazdPostojow &c, bool wprost) {
            TKontekstWykrywania k;
            k.Elementy = &el;
            k.Faktury = &invoices;
            k.Czasy = &c;
            k.Od = kT0 + pick(20) / 1440.0;
            k.Do = kT0 + 0.2 + pick(3) * 0.2;
            k.IdPojazdu = 77;
            k.Nazwy = &names;
            std::vector<std::vector<TWykrytyPrzedzial>> out;
            if (wprost)
                WykryjPrzedzialyWprost(pointers, k, out);
            else
                WykryjPrzedzialy(pointers, k, out);
            // Everything goes into one flat list with the definition's number in front, so one
            // comparison covers all definitions and an interval reported under the wrong one is a
            // difference.
            std::vector<std::tuple<std::size_t, int, int, QString>> flat;
            for (std::size_t d = 0; d < out.size(); ++d)
                for (const TWykrytyPrzedzial &w : out[d])
                    flat.emplace_back(d, w.Poczatek, w.Koniec, w.Uwaga);
            return flat;
        };
        // the same period for the three runs
        const std::mt19937 stan = rng;
        const auto a = run(z_faktami, czasy, false);
        rng = stan;
        const auto b = run(bez, czasyBez, false);
        rng = stan;
        const auto c = run(z_faktami, czasy, true);
        // The first comparison sets facts against records in the same fast walk, the second sets
        // the fast walk against the plain one, so the failing line tells which side differs.
        EXPECT_EQ(a, b) << round;
        EXPECT_EQ(a, c) << round;
    }
}

// Rows come from blocks each thread fills: rows made on several threads at once, some freed on
// their own thread and the rest elsewhere in another order, keep their fields whole, and a row
// of another kind of list (a copy) is a row like any other.
TEST(PrzedzBenchWiersze, RowsFromSeveralThreadsLiveAndDieInAnyOrder)
{
    constexpr int kWatki = 4, kWiersze = 700; // more rows than one block holds
    // Made at full size before the threads start. Each thread writes only to the list with its own
    // number, so no lock is needed.
    std::vector<ListaPrzedzialow> listy(kWatki);
    std::vector<std::thread> watki;
    for (int w = 0; w < kWatki; ++w)
        watki.emplace_back([&listy, w] {
            // Takes every third row, 234 of the 700, so 466 per thread are left to outlive it.
            ListaPrzedzialow chwilowe;
            for (int i = 0; i < kWiersze; ++i) {
                auto p = std::make_unique<TRekPrzedzial>();
                // The number carries both origins, which are taken apart again at the end: thread
                // 2, row 5 gives 200005, and from it 200005 / 100000 = 2 with remainder 5.
                p->Numer = w * 100000 + i;
                p->Uwaga = QStringLiteral("w%1 r%2").arg(w).arg(i);
                // The whole image is filled with the low byte of i, so row 300 holds 44. A
                // neighbour writing over the row would most likely disturb the first or last byte
                // checked below.
                p->Podsumowanie.obraz().fill(std::uint8_t(i));
                (i % 3 ? listy[std::size_t(w)] : chwilowe).push_back(std::move(p));
            }
            chwilowe.clear(); // freed on the thread that made them
        });
    // After this the threads that made the rows are gone, and the rows must still be whole. It
    // also makes reading listy from here safe to order after the writes.
    for (std::thread &t : watki)
        t.join();
    std::mt19937 rng(5);
    ListaPrzedzialow wszystkie;
    // Only the owning pointers move; the rows stay at the addresses their threads gave them.
    for (ListaPrzedzialow &l : listy)
        for (auto &p : l)
            wszystkie.push_back(std::move(p));
    std::shuffle(wszystkie.begin(), wszystkie.end(), rng);
    for (const auto &p : wszystkie) {
        // The expected text and bytes are derived from the row's own number, so the check works in
        // any order.
        const int w = p->Numer / 100000, i = p->Numer % 100000;
        ASSERT_EQ(p->Uwaga, QStringLiteral("w%1 r%2").arg(w).arg(i));
        ASSERT_EQ(p->Podsumowanie.obraz().front(), std::uint8_t(i));
        ASSERT_EQ(p->Podsumowanie.obraz().back(), std::uint8_t(i));
    }
    // The copy is made on the main thread, apart from the blocks of the threads, and is freed at
    // the end of the test on its own, independently of the row it came from.
    auto kopia = std::make_unique<TRekPrzedzial>(*wszystkie.front());
    EXPECT_EQ(kopia->Uwaga, wszystkie.front()->Uwaga);
    // freed from the main thread in shuffled order, half now and half with the list
    wszystkie.resize(wszystkie.size() / 2);
}
