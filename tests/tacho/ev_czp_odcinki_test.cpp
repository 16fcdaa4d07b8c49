// The activity intervals of the working-time report from device events: the walk over the
// collected events with its change tests, the kinds, the figures of one interval, the gaps, the
// minute counting, the period cut, the rests of "Traktuj przerwę jak odpoczynek", the display
// filters, and the switches of the newer report.
#include "EvCzasPracyTestowe.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "tacho/EV_OdcinkiCzasuPracy.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace czas_pracy;
using czptest::at;
using czptest::Ev;
using czptest::lista;
using czptest::opisy;

// Device serials. The checks below pair serial A with vehicle id A + 1000, so a vehicle's data is
// keyed by 1011 where its serial is 11.
constexpr std::int32_t A = 11, B = 22;

// One run of the interval walk with its own fake source, settings and period. The settings hold a
// pointer to the source in the same object, so build a new Przebieg per case: a copy would still
// point at the source of the object it was copied from.
struct Przebieg
{
    czptest::FakeZrodlo zrodlo;
    TUstawieniaOdcinkow u;
    // The default period is wide enough to cut none of the records used here; the cases about the
    // period edges narrow it themselves.
    TDateTime od = at(1, 0, 0), doCzasu = at(7, 23, 59);
    Przebieg() { u.Zrodlo = &zrodlo; }

    // Takes the records by value because WyznaczOdcinki may append a separator or sort the list in
    // place. A test can therefore pass the same vector twice and start from the same input.
    TListaOdcinkow wyznacz(std::vector<TRekZdarzenie> ev)
    {
        TListaOdcinkow o;
        WyznaczOdcinki(o, ev, od, doCzasu, u);
        return o;
    }
};

QStringList L(std::initializer_list<const char *> s)
{
    QStringList out;
    for (const char *x : s)
        out << QString::fromUtf8(x);
    return out;
}

// A case of the walk: ustaw adjusts a fresh Przebieg before the walk, and oczekiwane holds one
// text per interval as "kind start end", with times as day/hh:mm:ss. The kinds read 1 gap, 2
// driving (business driving with the distinction on), 3 private driving, 4 rest, 5 availability
// and 6 work.
struct PrzypadekPrzejscia
{
    const char *nazwa;
    std::function<void(Przebieg &)> ustaw;
    std::vector<TRekZdarzenie> zdarzenia;
    QStringList oczekiwane;
};

// An interval starts at the first record that differs from the running one, not at the last equal
// one. In the border case the records of 08:00 and 08:30 agree and the one of 09:00 is abroad, so
// the cut falls at 09:00 although the kind stays 2.
TEST(EvCzpOdcinki, TheWalkSplitsAtEachChangeTestAndEndsAtSeparators)
{
    auto nic = [](Przebieg &) {
    };
    // Returns a setup function. The flag is captured by value because the returned lambda runs
    // later, when the parameter no longer exists.
    auto rozroznia = [](bool aktywne) {
        return [aktywne](Przebieg &p) {
            p.u.Opcje.RozrozniajSluzbowe = true;
            p.u.Opcje.SluzbowaGdyAktywne = aktywne;
        };
    };
    // Inputs are bits counted from 0, so input 4 is bit 3, just as we(1) sets input 1.
    constexpr std::uint32_t we4 = 1u << 3;
    // The word for work with bit 24, its valid bit, cleared. The case using it expects kind 2
    // where the intact word gives 6.
    const std::uint32_t bezWaznosci = czptest::slowoTacho(2) & ~(1u << 24);
    // Two neighbours may share a kind and still be separate. With the distinction on, work at
    // 08:00 and rest at 08:30 both read as kind 2 while input 4 is active, yet the change of
    // activity still splits them. The period end does not shorten an interval either: the one
    // starting at 12:00 keeps its end of 12:30.
    const std::vector<PrzypadekPrzejscia> przypadki = {
            {"a border crossing: the activity stays, the home flag changes", nic,
             lista({Ev(A, at(1, 8, 0)), Ev(A, at(1, 8, 30)), Ev(A, at(1, 9, 0)).zagranica(),
                    Ev(A, at(1, 9, 30)).zagranica(), Ev(A, at(1, 10, 0)).zagranica().sep()}),
             L({"2 1/08:00:00 1/09:00:00", "2 1/09:00:00 1/10:00:00"})},
            {"two input-state texts split one activity", nic,
             lista({Ev(A, at(1, 8, 0)), Ev(A, at(1, 8, 30)).we(1), Ev(A, at(1, 9, 0)).we(1).sep()}),
             L({"2 1/08:00:00 1/08:30:00", "2 1/08:30:00 1/09:00:00"})},
            {"the texts are not compared for a serial of 0", nic,
             lista({Ev(0, at(1, 8, 0)), Ev(0, at(1, 8, 30)).we(1), Ev(0, at(1, 9, 0)).sep()}),
             L({"2 1/08:00:00 1/09:00:00"})},
            {"the distinction on: work and rest become business and private driving",
             rozroznia(true),
             lista({Ev(A, at(1, 8, 0)).czyn(2).we(we4), Ev(A, at(1, 8, 30)).czyn(0).we(we4),
                    Ev(A, at(1, 9, 0)).czyn(0), Ev(A, at(1, 9, 30)).sep()}),
             L({"2 1/08:00:00 1/08:30:00", "2 1/08:30:00 1/09:00:00", "3 1/09:00:00 1/09:30:00"})},
            {"the distinction on with business driving while input 4 is inactive", rozroznia(false),
             lista({Ev(A, at(1, 8, 0)).we(we4), Ev(A, at(1, 9, 0)), Ev(A, at(1, 9, 30)).sep()}),
             L({"3 1/08:00:00 1/09:00:00", "2 1/09:00:00 1/09:30:00"})},
            {"input 4 splits nothing without the distinction", nic,
             lista({Ev(A, at(1, 8, 0)).we(we4), Ev(A, at(1, 9, 0)), Ev(A, at(1, 9, 30)).sep()}),
             L({"2 1/08:00:00 1/09:30:00"})},
            {"a state word without its valid bit gives driving", nic,
             lista({Ev(A, at(1, 8, 0)).czyn(2), Ev(A, at(1, 8, 30)).slowo(bezWaznosci),
                    Ev(A, at(1, 9, 0)).sep()}),
             L({"6 1/08:00:00 1/08:30:00", "2 1/08:30:00 1/09:00:00"})},
            {"a run closed by its separator ends at the separator's time", nic,
             lista({Ev(A, at(1, 8, 0)), Ev(A, at(1, 8, 10)), Ev(A, at(1, 8, 47)).sep()}),
             L({"2 1/08:00:00 1/08:47:00"})},
            {"records before the period start are passed over, separators too",
             [](Przebieg &p) { p.od = at(1, 8, 15); },
             lista({Ev(A, at(1, 7, 0)).czyn(0), Ev(A, at(1, 7, 30)).sep(),
                    Ev(A, at(1, 8, 0)).czyn(0), Ev(A, at(1, 8, 20)), Ev(A, at(1, 9, 0)).sep()}),
             L({"2 1/08:20:00 1/09:00:00"})},
            {"an interval starting at the period end stays, one starting after it goes",
             [](Przebieg &p) { p.doCzasu = at(1, 12, 0); },
             lista({Ev(A, at(1, 11, 0)), Ev(A, at(1, 12, 0)).czyn(2), Ev(A, at(1, 12, 30)).czyn(0),
                    Ev(A, at(1, 13, 0)).sep()}),
             L({"2 1/11:00:00 1/12:00:00", "6 1/12:00:00 1/12:30:00"})},
            {"two vehicles' runs in time order with the gap between them", nic,
             lista({Ev(B, at(1, 10, 0)), Ev(B, at(1, 11, 0)).sep(), Ev(A, at(1, 8, 0)),
                    Ev(A, at(1, 9, 0)).sep()}),
             L({"2 1/08:00:00 1/09:00:00", "1 1/09:00:00 1/10:00:00", "2 1/10:00:00 1/11:00:00"})},
    };
    // A new Przebieg per case keeps one case's options and period from leaking into the next.
    for (const PrzypadekPrzejscia &c : przypadki) {
        Przebieg p;
        c.ustaw(p);
        EXPECT_EQ(opisy(p.wyznacz(c.zdarzenia)), c.oczekiwane) << c.nazwa;
    }
}

TEST(EvCzpOdcinki, TheIntervalCarriesTheStartRecordsVehicleTextAndHomeFlag)
{
    Przebieg p;
    // The device type is looked up by vehicle id, the name by serial.
    p.zrodlo.tp1[A + 1000] = 14;
    p.zrodlo.nazwy[A] = QString(50, QLatin1Char('x'));
    const TListaOdcinkow o = p.wyznacz(lista({Ev(A, at(1, 8, 0)).we(1 | 4).zagranica(),
                                              Ev(A, at(1, 9, 0)).we(1 | 4).zagranica().sep()}));
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].SN, A);
    EXPECT_EQ(o[0].IdPojazdu, A + 1000);
    EXPECT_EQ(o[0].TP1, 14);
    // The 50-character name comes back cut to 40 characters.
    EXPECT_EQ(o[0].NazwaPojazdu, QString(40, QLatin1Char('x')));
    // The mask 1 | 4 sets bits 0 and 2, which the text names as inputs 1 and 3.
    EXPECT_EQ(o[0].TrybPracy, QStringLiteral("We1/ We3"));
    // 0 stands for abroad here, since both records are marked zagranica.
    EXPECT_EQ(o[0].Kraj, 0);
    EXPECT_EQ(o[0].IndeksPocz, 0);
    // The end index names the record that closes the interval, here the separator, and not the
    // last record inside it.
    EXPECT_EQ(o[0].IndeksKon, 1);
}

// Slot 1 values 0, 1 and 2 give rest, availability and work; 3 and the tested values above it give
// driving. The first row puts 3 in slot 2 to show that slot 2 has no say: the result is still
// rest.
TEST(EvCzpOdcinki, TheKindOfAnIntervalIsTheSlotOneActivity)
{
    const struct
    {
        int slot1, slot2;
        std::int32_t rodzaj;
    } przypadki[]
            = {{0, 3, OdcinekOdpoczynek}, {1, 0, OdcinekDyspozycyjnosc}, {2, 0, OdcinekPraca},
               {3, 0, OdcinekJazda},      {4, 0, OdcinekJazda},          {5, 0, OdcinekJazda}};
    Przebieg p;
    for (const auto &c : przypadki) {
        // the second identifier word holding the driver does not change the slot
        Ev e = Ev(A, at(1, 8, 0)).czyn(c.slot1, c.slot2).ids(0, czptest::kKierowca);
        EXPECT_EQ(RodzajOdcinka(e.r, p.u), c.rodzaj) << c.slot1;
    }
}

// Expected figures for one interval of an hour. A value of -1 means the figure was not computed,
// which differs from a true 0.
struct PrzypadekFigur
{
    const char *nazwa;
    int zrodloDystansu;
    std::int32_t tp1;
    std::int32_t l1, l2, l3; // the end counters in metres (the start ones are 0)
    double zuzycie, srednieZuzycie, srednieCan;
    std::int32_t vSrednia;
};

// Fuel used is start + refuelled - drained - end: 200 + 50 - 5 - 225 = 20 l, and the CAN counter
// gives 30 l. Over 60 km the averages are 20 / 0.6 and 30 / 0.6 l per 100 km. For device type 14
// they are per hour, so one hour leaves 20 and 30. The 3000 m limit is inclusive: 3 km in an hour
// gives a speed of 3, while 2900 m gives -1 throughout.
TEST(EvCzpOdcinki, FuelAndSpeedFromTheChosenCounterOnlyFromThreeKilometres)
{
    // 08:00 to 09:00, 200 l to 225 l with 50 l refuelled and 5 l drained, CAN 1000.0 to 1030.0 l
    const std::vector<PrzypadekFigur> przypadki = {
            {"counter 1, per 100 km", 1, 12, 60000, 2900, 3000, 20, 20 / 0.6, 30 / 0.6, 60},
            {"counter 1 of a device type 14, per hour", 1, 14, 60000, 0, 0, 20, 20, 30, 60},
            {"a 2.9 km drive of counter 2: nothing computed", 2, 12, 60000, 2900, 3000, -1, -1, -1,
             -1},
            {"counter 3 at exactly 3000 m", 3, 12, 60000, 2900, 3000, 20, 20 / 0.03, 30 / 0.03, 3},
            {"another source counts as counter 2", 7, 12, 60000, 2900, 3000, -1, -1, -1, -1},
    };
    for (const PrzypadekFigur &c : przypadki) {
        Przebieg p;
        // The second argument picks the counter that decides distance, averages and speed. A value
        // outside the known sources falls back to counter 2, so source 7 meets its 2900 m and
        // computes nothing.
        p.u.Opcje = TOpcjeCzasuPracy::Z(TRekOpcjeRTar{}, c.zrodloDystansu);
        p.zrodlo.tp1[A + 1000] = c.tp1;
        // The CAN values are in tenths of a litre, so 10000 is 1000.0 l. The start record carries
        // the highest speed and revolutions on purpose, to show that they stay out of the maxima.
        const TListaOdcinkow o = p.wyznacz(lista({
                Ev(A, at(1, 8, 0)).paliwo(200, 10000).v(130, 3000),
                Ev(A, at(1, 8, 20)).v(85, 1800).flaga(TRekZdarzenie::F1_Tankowanie, 50),
                Ev(A, at(1, 8, 40)).v(60, 2600).flaga(TRekZdarzenie::F1_Ubytek, 5),
                Ev(A, at(1, 8, 50)).flaga(TRekZdarzenie::F1_PrzekroczeniePredkosci),
                Ev(A, at(1, 8, 55)).flaga(TRekZdarzenie::F1_Obroty),
                Ev(A, at(1, 9, 0)).paliwo(225, 10300).liczniki(c.l1, c.l2, c.l3).v(90).sep(),
        }));
        ASSERT_EQ(o.size(), 1u) << c.nazwa;
        const TRekEkranSzczeg &x = o[0];
        // All three counter differences are kept, whichever source was chosen.
        EXPECT_EQ(x.Dystans, (Dystanse{c.l1, c.l2, c.l3})) << c.nazwa;
        EXPECT_DOUBLE_EQ(x.Zuzycie, c.zuzycie) << c.nazwa;
        EXPECT_DOUBLE_EQ(x.SrednieZuzycie, c.srednieZuzycie) << c.nazwa;
        EXPECT_DOUBLE_EQ(x.SrednieZuzycieCan, c.srednieCan) << c.nazwa;
        EXPECT_EQ(x.VSrednia, c.vSrednia) << c.nazwa;
        // whatever the distance: the CAN fuel used, and the records after the start one
        EXPECT_DOUBLE_EQ(x.ZuzycieCan, 30) << c.nazwa;
        EXPECT_DOUBLE_EQ(x.LicznikCanPocz, 1000) << c.nazwa;
        EXPECT_DOUBLE_EQ(x.Tankowanie, 50) << c.nazwa;
        EXPECT_DOUBLE_EQ(x.Ubytek, 5) << c.nazwa;
        // 130 belongs to the start record, so the maximum is 90, taken from the closing separator:
        // that record still counts towards the interval.
        EXPECT_EQ(x.VMax, 90) << c.nazwa;
        EXPECT_EQ(x.ObrotyMax, 2600) << c.nazwa;
        EXPECT_EQ(x.IlPrzekrV, 1) << c.nazwa;
        EXPECT_EQ(x.IlPrzekrObr, 1) << c.nazwa;
    }
}

// Checks how the stored switches and numbers become the options the walk reads, including the
// fallback for the distance source.
TEST(EvCzpOdcinki, OptionsFromTheWorkingTimeRecord)
{
    using R = TRekOpcjeRTar;
    R r;
    r.ustawPrzelacznik(R::We4SluzbPryw, true);
    r.ustawPrzelacznik(R::NaliczanieMinutowe, true);
    r.ustawPrzelacznik(R::PrzerwaJakOdp, true);
    r.ustawPrzelacznik(R::TylkoDniAktywne, true);
    r.ustawPrzelacznik(R::ScalajPOdp, true);
    r.ustawLiczbe(R::MinT, 7);
    r.ustawLiczbe(R::MinPrzerwa, 3);
    const TOpcjeCzasuPracy o = TOpcjeCzasuPracy::Z(r, 3);
    EXPECT_TRUE(o.RozrozniajSluzbowe);
    // Its switch was left unset in the record, so turning the distinction on does not by itself
    // make active input 4 mean business driving.
    EXPECT_FALSE(o.SluzbowaGdyAktywne);
    EXPECT_TRUE(o.NaliczanieMinutowe && o.PrzerwaJakOdpoczynek && o.TylkoDniAktywne
                && o.WliczajPrzerwe);
    EXPECT_EQ(o.MinT, 7);
    EXPECT_EQ(o.MinPrzerwa, 3);
    EXPECT_EQ(o.ZrodloDystansu, 3);
    // Source 0 is replaced by counter 2, so later code does not meet a 0 here.
    EXPECT_EQ(TOpcjeCzasuPracy::Z(r, 0).ZrodloDystansu, 2);
}

// A run needs a closing record to have an end. With two records and no separator, one is appended
// to the caller's list at the last record's time, 08:30, and closes the interval there. A single
// record gets none and yields no interval.
TEST(EvCzpOdcinki, AFinalSeparatorIsAddedToAListOfTwoRecordsOrMore)
{
    Przebieg p;
    std::vector<TRekZdarzenie> ev = lista({Ev(A, at(1, 8, 0)), Ev(A, at(1, 8, 30))});
    TListaOdcinkow o;
    WyznaczOdcinki(o, ev, p.od, p.doCzasu, p.u);
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[2].SN(), kSeparator);
    EXPECT_EQ(ev[2].Czas(), at(1, 8, 30));
    EXPECT_EQ(opisy(o), L({"2 1/08:00:00 1/08:30:00"}));

    std::vector<TRekZdarzenie> jedno = lista({Ev(A, at(1, 8, 0))});
    // The list still holds the interval of the first call, so the empty result also shows that the
    // output is cleared and not appended to.
    WyznaczOdcinki(o, jedno, p.od, p.doCzasu, p.u);
    EXPECT_EQ(jedno.size(), 1u);
    EXPECT_TRUE(o.empty());
}

// A started second moves the time up: 10:15:01 becomes 10:16 and 10:59:30 carries into 11:00.
// Milliseconds alone do not, so 10:15:00.400 stays 10:15. At 23:59:30 the seconds are dropped, as
// rounding up would move the time into the next day.
TEST(EvCzpOdcinki, MinuteCountingMovesSecondsToTheNextMinuteButNotAt2359)
{
    const struct
    {
        TDateTime czas, wynik;
    } przypadki[] = {
            {at(1, 10, 15, 1), at(1, 10, 16)},  {at(1, 10, 59, 30), at(1, 11, 0)},
            {at(1, 23, 59, 30), at(1, 23, 59)}, {at(1, 10, 15, 0, 400), at(1, 10, 15)},
            {at(1, 10, 15), at(1, 10, 15)},     {at(1, 23, 58, 1), at(1, 23, 59)},
    };
    for (const auto &c : przypadki)
        EXPECT_EQ(czptest::tekst(CzasMinutowy(c.czas)), czptest::tekst(c.wynik))
                << czptest::tekst(c.czas).toStdString();

    // Both sides of a boundary are converted alike: 10:59:30 becomes 11:00 as the end of driving
    // and as the start of work, so no hole or overlap appears between them.
    Przebieg p;
    p.u.Opcje.NaliczanieMinutowe = true;
    EXPECT_EQ(opisy(p.wyznacz(lista({Ev(A, at(1, 10, 15, 1)), Ev(A, at(1, 10, 59, 30)).czyn(2),
                                     Ev(A, at(1, 23, 59, 30)).sep()}))),
              L({"2 1/10:16:00 1/11:00:00", "6 1/11:00:00 1/23:59:00"}));
}

// The limit is tested from both sides: 119 s leaves two intervals with nothing between them, 120 s
// adds a third. The pause is split into seconds and minutes, so 119 becomes 08:30:59 plus one
// minute.
TEST(EvCzpOdcinki, AGapOfTwoWholeMinutesOrMoreBecomesAGapInterval)
{
    for (const auto &[przerwa, jest] : {std::pair{119, false}, std::pair{120, true}}) {
        Przebieg p;
        p.zrodlo.tp1[A + 1000] = 14;
        const TListaOdcinkow o
                = p.wyznacz(lista({Ev(A, at(1, 8, 0)), Ev(A, at(1, 8, 30)).sep(),
                                   Ev(B, at(1, 8, 30, przerwa % 60) + (przerwa / 60) / 1440.0),
                                   Ev(B, at(1, 9, 30)).sep()}));
        ASSERT_EQ(o.size(), jest ? 3u : 2u) << przerwa;
        if (jest) {
            // The gap takes device type 14 from the vehicle before it, as B has no type set. The
            // whole record is compared, and its end is taken from the next interval so that both
            // hold the same value.
            EXPECT_EQ(o[1], TRekEkranSzczeg::Przerwa(at(1, 8, 30), o[2].Poczatek, 14));
        }
    }
}

TEST(EvCzpOdcinki, OverlappingRunsOfTwoVehiclesGiveNoNegativeGap)
{
    // The driver's id in a second vehicle while the first one's run still lasts: the next
    // interval starts before this one ends. A gap from the later end back to the earlier start
    // would be negative, and as a rest it could never be split at midnight.
    Przebieg p;
    p.u.Opcje.PrzerwaJakOdpoczynek = true;
    // Driving that crosses midnight stays in one piece, here from day 1 08:00 to day 2 10:00; the
    // cut at midnight applies to rests.
    const TListaOdcinkow o = p.wyznacz(lista({Ev(A, at(1, 8, 0)), Ev(A, at(2, 10, 0)).sep(),
                                              Ev(B, at(1, 9, 0)), Ev(B, at(1, 11, 0)).sep()}));
    EXPECT_EQ(opisy(o),
              L({"4 1/00:00:00 1/08:00:00", "2 1/08:00:00 2/10:00:00", "2 1/09:00:00 1/11:00:00"}));
}

TEST(EvCzpOdcinki, RestsOfTraktujPrzerweJakOdpoczynek)
{
    Przebieg p;
    p.zrodlo.tp1[A + 1000] = 14;
    // Covers the places a rest can come from: time before the first record, a gap of one hour, a
    // gap of sixteen hours, and recorded rests over one and over two midnights.
    const std::vector<TRekZdarzenie> ev
            = lista({Ev(A, at(1, 6, 30)).we(1).zagranica(), Ev(A, at(1, 8, 0)).sep(),
                     Ev(A, at(1, 9, 0)).czyn(2), Ev(A, at(1, 22, 0)).czyn(0),
                     Ev(A, at(2, 6, 0)).czyn(0).sep(), Ev(A, at(2, 22, 0)).czyn(0),
                     Ev(A, at(4, 6, 0)).sep()});
    EXPECT_EQ(opisy(p.wyznacz(ev)),
              L({"2 1/06:30:00 1/08:00:00", "1 1/08:00:00 1/09:00:00", "6 1/09:00:00 1/22:00:00",
                 "4 1/22:00:00 2/06:00:00", "1 2/06:00:00 2/22:00:00", "4 2/22:00:00 4/06:00:00"}));

    // The same records with the option on. Gaps turn from kind 1 to 4, a rest is added from 00:00
    // of the first day, and rests are cut at midnight, with pieces ending at 23:59:59 and resuming
    // at 00:00:00. The rest from 2/22:00 to 4/06:00 thus becomes three pieces. Touching rests are
    // not joined: 2/06:00 still separates two of them.
    p.u.Opcje.PrzerwaJakOdpoczynek = true;
    const TListaOdcinkow o = p.wyznacz(ev);
    EXPECT_EQ(opisy(o),
              L({"4 1/00:00:00 1/06:30:00", "2 1/06:30:00 1/08:00:00", "4 1/08:00:00 1/09:00:00",
                 "6 1/09:00:00 1/22:00:00", "4 1/22:00:00 1/23:59:59", "4 2/00:00:00 2/06:00:00",
                 "4 2/06:00:00 2/22:00:00", "4 2/22:00:00 2/23:59:59", "4 3/00:00:00 3/23:59:59",
                 "4 4/00:00:00 4/06:00:00"}));
    // the leading rest carries the first interval's vehicle and home flag, a former gap the one
    // before it; neither has a text or measures
    for (std::size_t i : {std::size_t(0), std::size_t(2)}) {
        EXPECT_EQ(o[i].SN, A) << i;
        EXPECT_EQ(o[i].IdPojazdu, A + 1000) << i;
        EXPECT_EQ(o[i].TP1, 14) << i;
        EXPECT_EQ(o[i].NazwaPojazdu, QStringLiteral("P11")) << i;
        EXPECT_EQ(o[i].Kraj, 0) << i;
        EXPECT_EQ(o[i].TrybPracy, QString()) << i;
        EXPECT_EQ(o[i].Dystans, (Dystanse{0, 0, 0})) << i;
        EXPECT_EQ(o[i].VMax, 0) << i;
        // An added rest holds 0 here, not the -1 of a drive too short to compute.
        EXPECT_EQ(o[i].Zuzycie, 0) << i;
    }
    EXPECT_EQ(o[4].IndeksPocz, o[5].IndeksPocz); // both halves of one interval
}

// The two filters treat their limit differently. UsunKrotkieOdcinki(o, 5) removes activities of up
// to and including 5 whole minutes, so 5 min 59 s goes and 6 min stays. UsunKrotkiePrzerwy(o, 12)
// removes gaps below its limit, so the one of exactly 12 minutes stays. A limit of 0 turns either
// filter off.
TEST(EvCzpOdcinki, ShortIntervalsAreRemovedAndTheGapsAroundThemMerge)
{
    // Builds on a gap record so that the intervals differ in kind and times alone, which is what
    // the filters are tested on.
    auto x = [](std::int32_t rodzaj, TDateTime a, TDateTime b) {
        TRekEkranSzczeg r = TRekEkranSzczeg::Przerwa(a, b, 12);
        r.Rodzaj = rodzaj;
        return r;
    };
    const TListaOdcinkow wejscie = {
            x(OdcinekJazda, at(1, 8, 0), at(1, 9, 0)),
            x(OdcinekPrzerwa, at(1, 9, 0), at(1, 9, 3)),
            x(OdcinekPraca, at(1, 9, 3), at(1, 9, 8)), // 5 min: removed, the gaps merge
            x(OdcinekPrzerwa, at(1, 9, 8), at(1, 9, 20)),
            x(OdcinekPraca, at(1, 9, 20), at(1, 9, 26)),              // 6 min: kept
            x(OdcinekDyspozycyjnosc, at(1, 9, 26), at(1, 9, 31, 59)), // 5 min 59 s: removed
            x(OdcinekJazda, at(1, 9, 31, 59), at(1, 10, 0)),
            x(OdcinekPrzerwa, at(1, 10, 0), at(1, 10, 1)), // a gap is never removed by it
            x(OdcinekOdpoczynek, at(1, 10, 1), at(1, 11, 0)),
    };
    // The filters change the list in place, so each check starts again from a copy of wejscie.
    TListaOdcinkow o = wejscie;
    // Removing the 5-minute work joins the gaps 09:00 to 09:03 and 09:08 to 09:20 into 09:00 to
    // 09:20. The availability from 09:26 has no gap beside it, so its removal leaves a hole and no
    // new gap is made.
    UsunKrotkieOdcinki(o, 5);
    EXPECT_EQ(opisy(o),
              L({"2 1/08:00:00 1/09:00:00", "1 1/09:00:00 1/09:20:00", "6 1/09:20:00 1/09:26:00",
                 "2 1/09:31:59 1/10:00:00", "1 1/10:00:00 1/10:01:00", "4 1/10:01:00 1/11:00:00"}));
    o = wejscie;
    UsunKrotkieOdcinki(o, 0);
    EXPECT_EQ(o, wejscie);

    o = wejscie;
    UsunKrotkiePrzerwy(o, 12); // gaps under 12 whole minutes
    EXPECT_EQ(opisy(o),
              L({"2 1/08:00:00 1/09:00:00", "6 1/09:03:00 1/09:08:00", "1 1/09:08:00 1/09:20:00",
                 "6 1/09:20:00 1/09:26:00", "5 1/09:26:00 1/09:31:59", "2 1/09:31:59 1/10:00:00",
                 "4 1/10:01:00 1/11:00:00"}));
    o = wejscie;
    UsunKrotkiePrzerwy(o, 0);
    EXPECT_EQ(o, wejscie);
    WyczyscOdcinki(o);
    EXPECT_TRUE(o.empty());
}

// --- the newer report's switches -----------------------------------------------------------

TEST(EvCzpOdcinki, NewerReportSwitches)
{
    // The same records are walked twice: starszy is expected with the default variant, nowszy with
    // the one switch set by ustaw.
    struct Przypadek
    {
        const char *nazwa;
        std::function<void(TWariantOdcinkow &)> ustaw;
        std::vector<TRekZdarzenie> zdarzenia;
        QStringList starszy, nowszy;
    };
    // Details the texts show: a day change ends the stretch at the first record of the new day,
    // 00:10, not at midnight. Short work turns into driving but is not joined to the driving
    // around it. In the sorted list B's record at 09:00 ends A's run there, and after B's
    // separator at 09:30 A's own separator at 10:00 opens nothing.
    const std::vector<Przypadek> przypadki = {
            {"a stretch ends at a change of calendar day",
             [](TWariantOdcinkow &w) { w.KoniecNaZmianieDnia = true; },
             lista({Ev(A, at(1, 23, 50)), Ev(A, at(2, 0, 10)), Ev(A, at(2, 0, 30)).sep()}),
             L({"2 1/23:50:00 2/00:30:00"}),
             L({"2 1/23:50:00 2/00:10:00", "2 2/00:10:00 2/00:30:00"})},
            {"the slot of the identifier word holding the driver, none: driving",
             [](TWariantOdcinkow &w) { w.IdKierowcySlotu = czptest::kKierowca; },
             lista({Ev(A, at(1, 8, 0)).czyn(3, 0).ids(7, czptest::kKierowca),
                    Ev(A, at(1, 9, 0)).czyn(0, 0).ids(7, 8), Ev(A, at(1, 10, 0)).sep()}),
             L({"2 1/08:00:00 1/09:00:00", "4 1/09:00:00 1/10:00:00"}),
             L({"4 1/08:00:00 1/09:00:00", "2 1/09:00:00 1/10:00:00"})},
            {"work under 60 s becomes driving, 60 s stays work",
             [](TWariantOdcinkow &w) { w.KrotkaPracaJakoJazda = true; },
             lista({Ev(A, at(1, 8, 0)), Ev(A, at(1, 9, 0)).czyn(2), Ev(A, at(1, 9, 0, 45)),
                    Ev(A, at(1, 9, 30)).czyn(2), Ev(A, at(1, 9, 31)).sep()}),
             L({"2 1/08:00:00 1/09:00:00", "6 1/09:00:00 1/09:00:45", "2 1/09:00:45 1/09:30:00",
                "6 1/09:30:00 1/09:31:00"}),
             L({"2 1/08:00:00 1/09:00:00", "2 1/09:00:00 1/09:00:45", "2 1/09:00:45 1/09:30:00",
                "6 1/09:30:00 1/09:31:00"})},
            {"the leading rest from 00:00 without Traktuj przerwę jak odpoczynek",
             [](TWariantOdcinkow &w) { w.OdpoczynekNaPoczatkuZawsze = true; },
             lista({Ev(A, at(1, 8, 30)), Ev(A, at(1, 9, 0)).sep()}), L({"2 1/08:30:00 1/09:00:00"}),
             L({"4 1/00:00:00 1/08:30:00", "2 1/08:30:00 1/09:00:00"})},
            {"the collected list sorted by time: two vehicles' runs interleave",
             [](TWariantOdcinkow &w) { w.SortujZdarzenia = true; },
             lista({Ev(A, at(1, 8, 0)), Ev(A, at(1, 10, 0)).sep(), Ev(B, at(1, 9, 0)).czyn(2),
                    Ev(B, at(1, 9, 30)).sep()}),
             L({"2 1/08:00:00 1/10:00:00", "6 1/09:00:00 1/09:30:00"}),
             L({"2 1/08:00:00 1/09:00:00", "6 1/09:00:00 1/09:30:00"})},
    };
    for (const Przypadek &c : przypadki) {
        Przebieg starszy, nowszy;
        // Both periods start at 08:00, yet the leading rest is expected from 00:00: it begins at
        // midnight of the day and not at the period start.
        starszy.od = nowszy.od = at(1, 8, 0);
        c.ustaw(nowszy.u.Wariant);
        EXPECT_EQ(opisy(starszy.wyznacz(c.zdarzenia)), c.starszy) << c.nazwa;
        EXPECT_EQ(opisy(nowszy.wyznacz(c.zdarzenia)), c.nowszy) << c.nazwa;
    }

    // sorted, the indices name the records of the sorted list
    Przebieg p;
    p.u.Wariant.SortujZdarzenia = true;
    // The later run comes first in the input, so an index into the unsorted order would name the
    // wrong record.
    std::vector<TRekZdarzenie> ev = lista({Ev(A, at(1, 9, 0)), Ev(A, at(1, 9, 30)).sep(),
                                           Ev(A, at(1, 8, 0)), Ev(A, at(1, 8, 30)).sep()});
    TListaOdcinkow o;
    WyznaczOdcinki(o, ev, p.od, p.doCzasu, p.u);
    // Two runs and the half-hour gap between them.
    ASSERT_EQ(o.size(), 3u);
    // The indices are valid for ev as the call left it, since the sort is done in the caller's
    // list. A caller who keeps an unsorted copy cannot use them on it.
    EXPECT_EQ(ev[static_cast<std::size_t>(o[0].IndeksPocz)].Czas(), at(1, 8, 0));
    EXPECT_EQ(ev[static_cast<std::size_t>(o[2].IndeksKon)].Czas(), at(1, 9, 30));
}

} // namespace
