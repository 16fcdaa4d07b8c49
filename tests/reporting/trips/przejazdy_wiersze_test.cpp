// The trips rows built from prepared events: the 30-second rule and the merges it opens, drives
// merged across other rows only without halts, the period filter with its 15-minute rule for drives
// and its inclusive end, a gap without an end, the weekday filter, the whole-kilometre flag, the
// drivers of a trip with their ties, the ordered insertion against the plain linear rule, and the
// position text the right way round.
#include "reporting/trips/EV_PrzejazdyWiersze.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QRandomGenerator>

#include <initializer_list>
#include <tuple>

namespace {

using R = TRekZdarzenie;
namespace W = EV_PrzejazdyWiersze;
constexpr double kDzien = 46092; // Wednesday 2026-03-11
constexpr double kSekunda = 1.0 / 86400;

// The whole offset is added up in integer seconds before the single multiplication, which keeps
// the rounding error far below the half second that opis can absorb.
double godz(int h, int m, int s = 0)
{
    return kDzien + (h * 3600 + m * 60 + s) * kSekunda;
}

// A plain event has a vehicle number, a time and a position but no flag, so by itself it starts
// nothing. Latitude and longitude differ clearly, which makes a swap visible in the position text.
R ev(double t)
{
    R r;
    r.UstawSN(100);
    r.UstawCzas(t);
    r.UstawSzerokosc(52.2297);
    r.UstawDlugosc(16.0123);
    return r;
}

// F1_StanJazdy marks a change of the driving state and F1_Jazda tells which state begins. Both
// flags are needed for the start of a drive.
R jazda(double t)
{
    R r = ev(t);
    r.UstawFlage1(R::F1_StanJazdy, true);
    r.UstawFlage1(R::F1_Jazda, true);
    return r;
}

// F1_StanJazdy without F1_Jazda starts a stop.
R postoj(double t)
{
    R r = ev(t);
    r.UstawFlage1(R::F1_StanJazdy, true);
    return r;
}

// The event is taken by value, so the caller's own one keeps its flags and the call can be wrapped
// around ev directly.
R zFlaga(R r, int bit)
{
    r.UstawFlage1(bit, true);
    return r;
}

W::TParametry parametry()
{
    W::TParametry p;
    EV_Przej_Opcje::OpcjeDomyslne(p.Opcje);
    // the day rows (on by default) have their own tests; these look at the event-made rows
    p.Opcje.ustawPrzelacznik(TRekOpcjePrzej::SumyDzienne, false);
    EV_Przej_OpcjeKol::Domyslne(p.Kolory);
    p.Start = kDzien;
    // The end of the period is inclusive, so the last second of the day is used. Midnight itself
    // would already belong to the next day.
    p.Koniec = kDzien + 1 - kSekunda;
    return p;
}

// The names are derived from the ids, so a test can tell from a row's text which id was looked up.
W::TUslugi uslugi()
{
    W::TUslugi u;
    u.NazwaKierowcy = [](std::int32_t id) { return QStringLiteral("K%1").arg(id); };
    u.NazwaObszaru = [](std::int32_t id) { return QStringLiteral("Obszar %1").arg(id); };
    // Area 7 alone has limits, 45 and 60. Zeros for the others mean that no limit applies to them.
    u.ParametryObszaru = [](std::int32_t id, std::int32_t &t1, std::int32_t &t2) {
        t1 = id == 7 ? 45 : 0;
        t2 = id == 7 ? 60 : 0;
        return true;
    };
    return u;
}

// (kind, start h:m:s as seconds of the day, end as seconds or -1)
using Opis = std::tuple<int, int, int>;
// Rounding to whole seconds of the day makes the rows comparable as integers. An open row gives
// -1, which no real end within these tests can give.
std::vector<Opis> opis(const ListaWierszy &rows)
{
    std::vector<Opis> r;
    for (const auto &w : rows)
        r.emplace_back(w->Rodzaj, int(std::lround((w->CzasStartu() - kDzien) * 86400)),
                       w->MaKoniec() ? int(std::lround((w->Koniec.Czas() - kDzien) * 86400)) : -1);
    return r;
}

constexpr int s(int h, int m, int sec = 0)
{
    return h * 3600 + m * 60 + sec;
}

TEST(TripsRows, ATwentySecondDriveBetweenStopsMergesThem)
{
    // The drive of 20 seconds is under the 30-second rule and goes. That leaves the stops 10:00 to
    // 10:30 and 10:30:20 to 11:00 next to each other, and they become one stop from 10:00 to
    // 11:00.
    const std::vector<R> e = {postoj(godz(10, 0)), jazda(godz(10, 30)), postoj(godz(10, 30, 20)),
                              jazda(godz(11, 0)), postoj(godz(11, 30))};
    const auto w = W::WyznaczWiersze(e, parametry(), uslugi());
    EXPECT_EQ(opis(w.Wiersze), (std::vector<Opis>{{W::Postoj, s(10, 0), s(11, 0)},
                                                  {W::Jazda, s(11, 0), s(11, 30)},
                                                  {W::Postoj, s(11, 30), -1}}));
    // The merged row must take over the last event of the later stop. Index 3 is the drive at
    // 11:00, whereas the first stop alone would have ended at index 1.
    EXPECT_EQ(w.Wiersze[0]->OstatnieZdarzenie, 3) << "the later stop's end";
    std::vector<int> lp;
    for (const auto &r : w.Wiersze)
        lp.push_back(r->Lp);
    // The numbers have no holes, so they are given after the short drive is dropped and the stops
    // are merged.
    EXPECT_EQ(lp, (std::vector<int>{1, 2, 3}));
}

TEST(TripsRows, DrivesMergeAcrossOtherRowsOnlyWithoutHalts)
{
    // This event changes the area without touching the driving state, so its row starts in the
    // middle of the drive and stands between the two drive parts.
    R obszar = ev(godz(10, 10));
    obszar.UstawFlage1(R::F1_ZmianaObszaru, true);
    obszar.UstawObszar(1, 7);
    R druga = jazda(godz(10, 20));
    // The second drive start also carries the halt flag. The same event thus gives a halt or a
    // mere continuation of the drive, depending on the option.
    druga.UstawFlagi3(1u << R::F3_Zatrzymanie);
    R wyjscie = postoj(godz(10, 40));
    // The event has no area in any slot, so together with the change flag it ends the stay in area
    // 7.
    wyjscie.UstawFlage1(R::F1_ZmianaObszaru, true);
    const std::vector<R> e = {jazda(godz(10, 0)), obszar, druga, wyjscie};

    W::TParametry p = parametry();
    p.Opcje.ustawPrzelacznik(TRekOpcjePrzej::Zatrzymanie, false);
    // Without halts the drive starting at 10:20 joins the one from 10:00, although the area row
    // from 10:10 sorts between them. Looking at the neighbouring row alone would leave two drives.
    auto w = W::WyznaczWiersze(e, p, uslugi());
    EXPECT_EQ(opis(w.Wiersze), (std::vector<Opis>{{W::Jazda, s(10, 0), s(10, 40)},
                                                  {W::Obszar, s(10, 10), s(10, 40)},
                                                  {W::Postoj, s(10, 40), -1}}));
    EXPECT_EQ(w.Wiersze[1]->Nazwa, QStringLiteral("Obszar 7"));
    EXPECT_EQ(w.Wiersze[1]->PobytPonizejMin, 45) << "30 minutes in an area with a minimum of 45";
    EXPECT_EQ(w.Wiersze[1]->PobytPowyzejMax, 0);

    p.Opcje.ustawPrzelacznik(TRekOpcjePrzej::Zatrzymanie, true);
    w = W::WyznaczWiersze(e, p, uslugi());
    // With halts shown the drive stops at 10:20, and the halt takes the time up to 10:40. The area
    // row is the same in both runs, so the option affects the driving rows alone.
    EXPECT_EQ(opis(w.Wiersze), (std::vector<Opis>{{W::Jazda, s(10, 0), s(10, 20)},
                                                  {W::Obszar, s(10, 10), s(10, 40)},
                                                  {W::Zatrzymanie, s(10, 20), s(10, 40)},
                                                  {W::Postoj, s(10, 40), -1}}));
    EXPECT_EQ(w.Wiersze[2]->Tlo, p.Kolory.pary[TRekKoloryPrzej::Zatrzymanie].tlo);
}

TEST(TripsRows, PeriodFilterTable)
{
    struct Przypadek
    {
        const char *nazwa;
        std::vector<R> zdarzenia;
        std::vector<Opis> wynik;
    };
    W::TParametry p = parametry();
    p.Start = godz(12, 0);
    p.Koniec = godz(18, 0);
    // The 15 minutes are counted from the start of the period, not from the start of the drive:
    // 11:50 to 12:14 lasts 24 minutes in all and still goes, because 14 of them lie inside.
    // Dropping it does not touch the stop that follows at 12:14.
    const std::vector<Przypadek> przypadki = {
            {"a drive from 10 minutes before the start ending 14 minutes after it goes",
             {jazda(godz(11, 50)), postoj(godz(12, 14)), jazda(godz(12, 50))},
             {{W::Postoj, s(12, 14), s(12, 50)}, {W::Jazda, s(12, 50), -1}}},
            {"one ending 16 minutes after it stays",
             {jazda(godz(11, 50)), postoj(godz(12, 16)), jazda(godz(12, 50))},
             {{W::Jazda, s(11, 50), s(12, 16)},
              {W::Postoj, s(12, 16), s(12, 50)},
              {W::Jazda, s(12, 50), -1}}},
            {"a stop begun before the start goes whatever its length",
             {postoj(godz(11, 0)), jazda(godz(13, 0))},
             {{W::Jazda, s(13, 0), -1}}},
            {"a row exactly at the end stays",
             {zFlaga(ev(godz(18, 0)), R::F1_Tankowanie)},
             {{W::Tankowanie, s(18, 0), -1}}},
            {"one second later it goes",
             {zFlaga(ev(godz(18, 0, 1)), R::F1_Tankowanie)},
             {}},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        EXPECT_EQ(opis(W::WyznaczWiersze(c.zdarzenia, p, uslugi()).Wiersze), c.wynik);
    }
}

TEST(TripsRows, AGapWithoutAnEndHasNoEndAndNoFallback)
{
    // The second event comes half an hour into the gap but does not say that the gap is over, so
    // it must not be taken as the end.
    const std::vector<R> e = {zFlaga(ev(godz(9, 0)), R::F1_BrakDanych),
                              zFlaga(ev(godz(9, 30)), 21)};
    const auto w = W::WyznaczWiersze(e, parametry(), uslugi());
    ASSERT_EQ(w.Wiersze.size(), 1u) << "measurements without the periodic ones are not shown";
    EXPECT_EQ(w.Wiersze[0]->Rodzaj, W::BrakDanych);
    EXPECT_FALSE(w.Wiersze[0]->MaKoniec());
    // -1 stands for no last event. It must not be used as an index into the events.
    EXPECT_EQ(w.Wiersze[0]->OstatnieZdarzenie, -1);

    // with a gap end in the read days the row ends there
    R koniec = zFlaga(ev(godz(9, 40)), R::F1_BrakDanych);
    // The end of a gap carries F1_BrakDanych as well. The second flag is what keeps it from
    // opening a gap row of its own, hence the single row expected.
    koniec.UstawFlage1(R::F1_KoniecBraku, true);
    const auto v = W::WyznaczWiersze({e[0], koniec}, parametry(), uslugi());
    EXPECT_EQ(opis(v.Wiersze), (std::vector<Opis>{{W::BrakDanych, s(9, 0), s(9, 40)}}));
}

TEST(TripsRows, WeekdayFilterMondayFirst)
{
    W::TParametry p = parametry();
    // The period is widened to three days. Otherwise the period filter would already remove the
    // events of Thursday and Friday and the weekday switch would not be tested.
    p.Koniec = kDzien + 3;
    p.Opcje.ustawPrzelacznik(TRekOpcjePrzej::Pn + 2, false); // Wednesday
    const std::vector<R> e = {zFlaga(ev(godz(9, 0)), R::F1_Tankowanie),
                              zFlaga(ev(godz(9, 0) + 1), R::F1_Tankowanie),
                              zFlaga(ev(godz(9, 0) + 2), R::F1_Tankowanie)};
    const auto w = W::WyznaczWiersze(e, p, uslugi());
    ASSERT_EQ(w.Wiersze.size(), 2u);
    // dayOfWeek counts from Sunday as 1, so Thursday is 5, while the switches start with Monday at
    // offset 0. The two numberings must not be mixed.
    EXPECT_EQ(velmo::dayOfWeek(w.Wiersze[0]->CzasStartu()), 5) << "Thursday";
    EXPECT_EQ(velmo::dayOfWeek(w.Wiersze[1]->CzasStartu()), 6) << "Friday";
}

TEST(TripsRows, WholeKilometreFlagFollowsTheChosenCounter)
{
    // The flag holds while the readings of the chosen counter are multiples of 1000. 12000 and
    // 57000 are, 57300 is not, so the answer shows which counter was read.
    std::vector<R> e = {jazda(godz(8, 0)), postoj(godz(9, 0))};
    e[0].UstawLicznik2(12000);
    e[1].UstawLicznik2(57000);
    e[1].UstawLicznik1(57300); // the GPS counter is not the chosen one
    W::TParametry p = parametry();
    EXPECT_TRUE(W::WyznaczWiersze(e, p, uslugi()).CaleKm);
    // This choice switches to Licznik1, where 57300 is no whole thousand, and the flag falls
    // although the events are unchanged.
    p.Opcje.ustawLiczbe(TRekOpcjePrzej::ZrodloLKM, 1);
    EXPECT_FALSE(W::WyznaczWiersze(e, p, uslugi()).CaleKm);
    p.Opcje.ustawLiczbe(TRekOpcjePrzej::ZrodloLKM, 2);
    e[0].UstawLicznik2(12001);
    EXPECT_FALSE(W::WyznaczWiersze(e, p, uslugi()).CaleKm);
}

TEST(TripsRows, DriversOfATripMostFrequentFirstReachedWinsATie)
{
    // The ids fill the driver slots from 1 upwards in the order given. No time is set, because the
    // count depends on the position of the events in the list.
    auto z = [](std::initializer_list<std::int32_t> ids) {
        R r;
        int k = 1;
        for (std::int32_t id : ids)
            r.UstawId(k++, id);
        return r;
    };
    struct Przypadek
    {
        const char *nazwa;
        std::vector<R> zdarzenia;
        // Both indices belong to the trip: 2, 2 means one event. The underscore is there because
        // do is a keyword.
        int od, do_;
        std::int32_t wynik;
    };
    // In a tie the driver met first wins, not the one who first gets to the top count. In the
    // first entry 7 reaches two before 5 does, since slot 1 is read first, yet 5 wins because it
    // was seen in event 0. Ids of zero or below are not counted, and with nothing counted the
    // result is 0.
    const std::vector<Przypadek> przypadki = {
            {"a tie goes to the first reached", {z({5}), z({7}), z({7, 5})}, 0, 2, 5},
            {"the slot order inside an event counts", {z({7, 5}), z({5, 7})}, 0, 1, 7},
            {"the most frequent wins", {z({5}), z({7}), z({7})}, 0, 2, 7},
            {"only the trip's own events count", {z({5}), z({5}), z({7})}, 2, 2, 7},
            {"no driver", {z({}), z({0, -3})}, 0, 1, 0},
            {"a driver twice in one event counts twice", {z({5, 5}), z({7}), z({7})}, 0, 1, 5},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        EXPECT_EQ(W::KierowcaPrzejazdu(c.zdarzenia, c.od, c.do_), c.wynik);
    }
    // the drive's row shows that driver, a stop none
    std::vector<R> e = {jazda(godz(8, 0)), ev(godz(8, 10)), postoj(godz(9, 0))};
    e[0].UstawId(1, 7);
    e[1].UstawId(1, 5);
    e[2].UstawId(1, 5);
    const auto w = W::WyznaczWiersze(e, parametry(), uslugi());
    ASSERT_EQ(w.Wiersze.size(), 2u);
    // The event that ends the drive is counted too. Driver 5 then has two events against one for
    // 7; without the last event it would be a tie, and 7, met first, would win.
    EXPECT_EQ(w.Wiersze[0]->Kierowcy, QStringLiteral("K5"));
    EXPECT_TRUE(w.Wiersze[1]->Kierowcy.isEmpty());
}

TEST(TripsRows, OrderedInsertionEqualsTheLinearRule)
{
    // The fixed seed repeats the same sequence in each run, so a failing index can be reproduced.
    QRandomGenerator rng(39);
    ListaWierszy szybko, liniowo;
    // There are 60 times and 27 kinds, 1620 pairs in all, so 2000 insertions must repeat some pair
    // exactly. Those repeats test where a row goes among its equals.
    for (int i = 0; i < 2000; ++i) {
        // Each list owns its rows, so the same row is built twice. Lp holds the insertion number,
        // which tells apart rows that are equal in time and kind.
        auto make = [&](int t, int k, int nr) {
            auto w = std::make_unique<TRekEkran>();
            w->Start.UstawCzas(kDzien + t * kSekunda);
            w->Rodzaj = k;
            w->Lp = nr;
            return w;
        };
        // few distinct times and kinds, so that ties are common
        const int t = int(rng.bounded(60)), k = int(rng.bounded(1, 28));
        W::WstawWiersz(szybko, make(t, k, i));
        // the linear rule: before the first row that starts later, or at the same time with a
        // higher kind; otherwise at the end
        auto nowy = make(t, k, i);
        // Both comparisons are strict, so the search passes rows with the same time and kind, and
        // a new row lands behind its equals. An insertion before them would change the order of
        // events that came in together.
        auto it = liniowo.begin();
        while (it != liniowo.end()
               && !((*it)->CzasStartu() > nowy->CzasStartu()
                    || ((*it)->CzasStartu() == nowy->CzasStartu() && (*it)->Rodzaj > k)))
            ++it;
        liniowo.insert(it, std::move(nowy));
    }
    ASSERT_EQ(szybko.size(), liniowo.size());
    // The insertion number occurs once in each list, so equal numbers at each index mean the same
    // order throughout.
    for (std::size_t i = 0; i < szybko.size(); ++i)
        ASSERT_EQ(szybko[i]->Lp, liniowo[i]->Lp) << i;
}

TEST(TripsRows, PositionTextIsLatitudeThenLongitude)
{
    const std::vector<R> e = {zFlaga(ev(godz(9, 0)), R::F1_Tankowanie)};
    const auto w = W::WyznaczWiersze(e, parametry(), uslugi());
    ASSERT_EQ(w.Wiersze.size(), 1u);
    // The text has four decimals and two spaces between the values. The latitude of 52.2297 must
    // come first.
    EXPECT_EQ(w.Wiersze[0]->Lokalizacja, QStringLiteral("52.2297  16.0123"));
    EXPECT_EQ(w.Wiersze[0]->Tlo, parametry().Kolory.pary[TRekKoloryPrzej::Tankowanie].tlo);
}

TEST(TripsRows, InputRowsEndWhereTheLineChangesBack)
{
    W::TParametry p = parametry();
    // Flagi2 tells that a line has changed and Wejscia what its level is now. Bit 2 set in both
    // means that the line has just been switched on.
    R wl = ev(godz(8, 0));
    wl.UstawFlagi2(1u << 2);
    wl.UstawWejscia(1u << 2);
    // The level is still on but no change is flagged, so this event must neither end the row nor
    // open a second one.
    R dalej = ev(godz(8, 5));
    dalej.UstawWejscia(1u << 2);
    // The change bit is set while the level is left at 0: the line has gone off, and the row ends
    // here at 8:20.
    R wyl = ev(godz(8, 20));
    wyl.UstawFlagi2(1u << 2);
    const std::vector<R> e = {wl, dalej, wyl};
    auto w = W::WyznaczWiersze(e, p, uslugi());
    EXPECT_EQ(opis(w.Wiersze), (std::vector<Opis>{{W::WejscieWl, s(8, 0), s(8, 20)}}));
    // Lines are numbered from 1 and bits from 0, so bit 2 is input 3.
    EXPECT_EQ(w.Wiersze[0]->NumerWejscia, 3);
    p.Opcje.ustawPrzelacznik(TRekOpcjePrzej::RowniezLinieOff, true);
    w = W::WyznaczWiersze(e, p, uslugi());
    // The change back now does two things: it ends the first row and opens one for the off state.
    // No later change follows, so that second row stays open.
    EXPECT_EQ(opis(w.Wiersze), (std::vector<Opis>{{W::WejscieWl, s(8, 0), s(8, 20)},
                                                  {W::WejscieWyl, s(8, 20), -1}}));
    // LiniaIn1 + 2 is again the third line. Its switch hides the on and off rows alike, even with
    // RowniezLinieOff still set.
    p.Opcje.ustawPrzelacznik(TRekOpcjePrzej::LiniaIn1 + 2, false);
    EXPECT_TRUE(W::WyznaczWiersze(e, p, uslugi()).Wiersze.empty());
}

TEST(TripsRows, HaltsUnderTenSecondsAreDropped)
{
    R halt = jazda(godz(10, 0));
    halt.UstawFlagi3(1u << R::F3_Zatrzymanie);
    const std::vector<R> e = {halt, postoj(godz(10, 0, 9)), jazda(godz(10, 30))};
    const auto w = W::WyznaczWiersze(e, parametry(), uslugi());
    // Nine seconds are too short for the halt, and no drive of nine seconds appears in its place.
    // The first row is the stop from 10:00:09.
    EXPECT_EQ(opis(w.Wiersze), (std::vector<Opis>{{W::Postoj, s(10, 0, 9), s(10, 30)},
                                                  {W::Jazda, s(10, 30), -1}}));
}

} // namespace
