// The operation report's services around its run: the four check boxes and their rules, the
// vehicle's setting fields and limits, where the missing data begins, the completion of the
// summary from the two older records, the period fit, corridors, invoices and the orderings.
#include "core/Oglowny.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "support/TestSupport.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_Korytarze.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>

using namespace EV_RaportOgolny;
using velmo::test::TempProgramFolder;

namespace {

constexpr double kMinute = 1.0 / 1440.0;
constexpr TDateTime kDay = 46091; // 2026-03-10

// Fills the structure by position: ignore gaps, recompute, automatic, from server. The four digits
// of a case can then be read in this order, but a change in the member order would silently change
// the meaning of the cases.
TPolaWyboru pola(bool ig, bool prz, bool aut, bool zs)
{
    return {ig, prz, aut, zs};
}

} // namespace

// Checking one of the three recompute boxes clears the other two. The ignore-gaps box is not part
// of the group: it is checked before the first case and still checked after it.
TEST(OperationBoxes, AtMostOneRecomputeBoxIsChecked)
{
    using P = PolePrzeliczenia;
    struct Case
    {
        TPolaWyboru before;
        P pole;
        bool on;
        TPolaWyboru after;
    } cases[] = {
            {pola(true, false, true, false), P::Przelicz, true, pola(true, true, false, false)},
            {pola(false, true, false, false), P::ZSerwera, true, pola(false, false, false, true)},
            {pola(false, false, false, true), P::Automatycznie, true,
             pola(false, false, true, false)},
            // unchecking touches nothing else
            {pola(true, true, false, false), P::Przelicz, false, pola(true, false, false, false)},
    };
    for (const Case &c : cases) {
        TPolaWyboru p = c.before;
        KliknietoPole(p, c.pole, c.on);
        EXPECT_EQ(p, c.after) << int(c.pole) << c.on;
    }
}

TEST(OperationBoxes, WithoutTheMetadataCacheFromServerAndAutomaticAreHidden)
{
    TPolaWyboru p = pola(false, false, false, true);
    // The call changes its argument as well as returning the appearance. With the cache switched
    // off it also unchecks the from-server box, since a hidden box left checked would go on acting
    // unseen.
    const TWygladPol w = WygladPol(true, p);
    EXPECT_FALSE(p.ZSerwera);
    EXPECT_FALSE(w.ZSerweraWidoczne);
    EXPECT_FALSE(w.ZSerweraDostepne);
    EXPECT_FALSE(w.AutomatycznieWidoczne);
    p = pola(false, false, false, true);
    const TWygladPol z = WygladPol(false, p);
    EXPECT_TRUE(p.ZSerwera);
    EXPECT_TRUE(z.ZSerweraWidoczne && z.ZSerweraDostepne && z.AutomatycznieWidoczne);
}

TEST(OperationBoxes, IgnoreGapsIsKeptInItsFileAndActsAsRecompute)
{
    // Gives the test its own program folder, so igbrk.cfg cannot exist before the first reading
    // and the answer for a missing file is really checked.
    TempProgramFolder dir;
    Toglowny g;
    EXPECT_FALSE(CzytajIgnorujBraki()) << "no file: unchecked";
    TPolaWyboru p = pola(true, false, true, true);
    // Starting a run saves the ignore-gaps box and, if it is checked, turns the three other boxes
    // into recompute alone: here automatic and from server are cleared and recompute is set.
    ASSERT_TRUE(NaPoczatkuRunu(p));
    EXPECT_EQ(p, pola(true, true, false, false));
    EXPECT_TRUE(QFile::exists(dir.path() + "igbrk.cfg"));
    EXPECT_TRUE(CzytajIgnorujBraki());

    // after the reading the recompute boxes are cleared and the box comes back from the file,
    // whatever the user did with it meanwhile
    p.IgnorujBraki = false;
    PoOdczycie(p, false, false);
    EXPECT_EQ(p, pola(true, false, false, false));

    p.IgnorujBraki = false;
    // An unchecked box is saved too. If only the checked state were written, the earlier file
    // would bring the box back after the next reading.
    ASSERT_TRUE(NaPoczatkuRunu(p));
    EXPECT_FALSE(CzytajIgnorujBraki());
    EXPECT_EQ(p, pola(false, false, false, false));
}

TEST(OperationBoxes, APeriodStartingTodayRecomputes)
{
    // It is 14:24 here, and the first start is 21:36 of the same day. The second start, 23:45 of
    // the day before, is less than 15 hours back and still changes nothing, because calendar days
    // are compared and not elapsed time.
    const TDateTime now = kDay + 0.6;
    TPolaWyboru p = pola(false, false, true, true);
    StartDzisiaj(p, kDay + 0.9, now); // the start time after now: the day alone counts
    EXPECT_EQ(p, pola(false, true, false, false));
    p = pola(false, false, true, false);
    StartDzisiaj(p, kDay - 1 + 0.99, now);
    EXPECT_EQ(p, pola(false, false, true, false));
}

// The cases together say: the check is wanted if recompute was on, or if automatic or the missing
// cache asks for it and the do-not-recompute option is off. That option therefore never overrides
// an explicit recompute, as the first case shows.
TEST(OperationBoxes, TheAbroadCheckIsWantedAsTheOptionsSay)
{
    struct Case
    {
        bool przelicz, automatycznie, nieprzeliczaj, bezCache, wanted;
    } cases[] = {
            {true, false, true, false, true},  {false, true, false, false, true},
            {false, true, true, false, false}, {false, false, false, true, true},
            {false, false, true, true, false}, {false, false, false, false, false},
    };
    for (const Case &c : cases) {
        TPolaWyboru p = pola(false, c.przelicz, c.automatycznie, false);
        const TDecyzjaRunu d = PoOdczycie(p, c.nieprzeliczaj, c.bezCache);
        EXPECT_EQ(d.SprawdzZagranice, c.wanted)
                << c.przelicz << c.automatycznie << c.nieprzeliczaj << c.bezCache;
        // The decision has to remember the recompute box because the same call clears it; a caller
        // reading the box afterwards would see false in each case.
        EXPECT_EQ(d.BylPrzelicz, c.przelicz);
        EXPECT_FALSE(p.Przelicz || p.Automatycznie || p.ZSerwera);
    }
}

TEST(OperationServices, SettingFieldsAndLimits)
{
    // bytes 00 32 12 34 from the most significant
    using EV_ROgol_KomorkiPodsumowania::PoleBitowe12;
    // Field 1 is the low twelve bits. Field 2 is not simply the next twelve: shifting 0x00321234
    // right by 12 gives 0x321, while 0x312 is expected. The value -1 cannot show such an order of
    // digits, but it does show that no sign bits leak in.
    EXPECT_EQ(PoleBitowe12(0x00321234, 1), 0x234);
    EXPECT_EQ(PoleBitowe12(0x00321234, 2), 0x312);
    EXPECT_EQ(PoleBitowe12(-1, 1), 0xFFF);
    EXPECT_EQ(PoleBitowe12(-1, 2), 0xFFF);

    // The two limits are found among other elements and line breaks. The next case has no
    // enclosing element and a speed that is not a number: that limit becomes 0 while the other one
    // is still read.
    EXPECT_EQ(CzytajLimity("\r\n<USTAWIENIA>\r\n <SN>5</SN>\r\n <MAXV>85</MAXV>\r\n"
                           " <MAXRPM>2500</MAXRPM>\r\n</USTAWIENIA>"),
              (TLimitySerwera{85, 2500}));
    EXPECT_EQ(CzytajLimity("<MAXV>szybko</MAXV>\r\n<MAXRPM>3000</MAXRPM>"),
              (TLimitySerwera{0, 3000}));
    EXPECT_EQ(CzytajLimity(""), (TLimitySerwera{}));
    EXPECT_EQ(WczytajLimityPojazdu(5), (TLimitySerwera{})) << "no server: 0";

    TRaport r;
    // Bit 8 of KSY2 decides about work at standstill. The second value has all bits but this one
    // set, so the opposite answer cannot come from a neighbouring bit.
    r.UstawieniaPojazdu.KSY2 = 1 << 8;
    EXPECT_TRUE(r.CzyPracaNaPostoju());
    r.UstawieniaPojazdu.KSY2 = ~(1 << 8);
    EXPECT_TRUE(r.CzyBrakPracyNaPostoju());
}

// Kind 103 is missing data and 104 present data; other kinds neither start nor end a gap. The gap
// starts at the first 103 after the last 104, within the last 11 rows, and must begin more than an
// hour before the end: 61 minutes are enough, 60 are not. With no rows at all the work goes on,
// but without a gap start.
TEST(OperationServices, TheGapStartIsTheEarliestMissingRowAfterTheLastPresentOne)
{
    const TDateTime end = kDay + 0.75;
    struct Row
    {
        int kind;
        double minutesBeforeEnd;
    };
    struct Case
    {
        std::vector<Row> rows;
        bool goesOn;
        double gapMinutesBeforeEnd; // < 0: no gap start
    } cases[] = {
            {{}, true, -1},
            {{{1, 300}, {103, 61}}, true, 61},
            {{{1, 300}, {103, 60}}, false, -1},
            {{{103, 200}, {1, 150}, {103, 90}, {2, 70}}, true, 200},
            {{{103, 200}, {104, 150}, {103, 90}, {2, 70}}, true, 90},
            {{{103, 90}, {104, 70}}, false, -1},
            {{{1, 300}, {2, 200}}, false, -1},
            {{{103, -5}}, false, -1}, // not before the end
            // only the last 11 rows count
            {{{103, 400},
              {1, 300},
              {2, 290},
              {1, 280},
              {2, 270},
              {1, 260},
              {2, 250},
              {1, 240},
              {2, 230},
              {1, 220},
              {2, 210},
              {1, 200}},
             false,
             -1},
    };
    for (const Case &c : cases) {
        // The vector gets its full size at once because visible keeps pointers to its elements;
        // growing it inside the loop would leave earlier pointers dangling.
        std::vector<TRekWierszSzczegolow> rows(c.rows.size());
        std::vector<TRekWierszSzczegolow *> visible;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].Rodzaj = c.rows[i].kind;
            rows[i].Czas = end - c.rows[i].minutesBeforeEnd * kMinute;
            visible.push_back(&rows[i]);
        }
        const TPoczatekLuki g = PoczatekLuki(visible, end);
        EXPECT_EQ(g.Dalej, c.goesOn) << c.rows.size();
        EXPECT_EQ(g.Poczatek.has_value(), c.gapMinutesBeforeEnd >= 0) << c.rows.size();
        // The presence of a value was only EXPECTed, so the test goes on after a failure and must
        // not read an empty optional.
        if (g.Poczatek) {
            EXPECT_NEAR(*g.Poczatek, end - c.gapMinutesBeforeEnd * kMinute, 1e-9);
        }
    }
}

namespace {

// The distance field counts kilometres: 1000 and 1100 give the 100000 metres expected in the
// summary. A zero third argument stands for a vehicle without fuel counters.
TRekZdarzenieStare older(TDateTime t, std::int32_t ll, std::int32_t lpi, double lpl)
{
    TRekZdarzenieStare r;
    r.UstawCzas(t);
    r.UstawLL(ll);
    r.UstawLPI(lpi);
    r.UstawLPL(lpl);
    return r;
}

// The fuel figures start at 12.5 and 30, so a zero found later was written by the completion and
// is not just a field left at its default.
TRekEV_PodsumowanieOgolne summary(double period, double home, std::int32_t distance)
{
    TRekEV_PodsumowanieOgolne s;
    s.UstawCzasOkresu(period);
    s.UstawCzasWKraju(home);
    s.UstawCzasZaGranica(0);
    s.UstawDystans(distance);
    s.UstawZuzycieLicznik(12.5);
    s.UstawSrednieZuzycieLicznik(30);
    return s;
}

} // namespace

TEST(OperationServices, TheAbroadRecordsCompleteTheSummary)
{
    // The two records lie 0.65 of a day apart, with the gap starting 0.4 before the later one.
    const TDateTime gap = kDay + 0.5, earlier = kDay + 0.25, later = kDay + 0.9;
    {
        // with a gap start: the period grows by the span, capped by the two records' span
        TRekEV_PodsumowanieOgolne s = summary(0.2, 0.2, 40000);
        ASSERT_TRUE(UzupelnijPodsumowanie(s, gap, older(earlier, 1000, 0, 0),
                                          older(later, 1100, 0, 0)));
        // 0.2 + 0.4 = 0.6 stays below the cap of 0.65, so the period becomes 0.6. The home time
        // keeps its 0.2, and the remaining 0.4 is time abroad.
        EXPECT_NEAR(s.CzasOkresu(), std::min(0.2 + (later - gap), later - earlier), 1e-9);
        EXPECT_NEAR(s.CzasWKraju(), 0.2, 1e-9);
        EXPECT_NEAR(s.CzasZaGranica(), s.CzasOkresu() - 0.2, 1e-9);
        EXPECT_EQ(s.Dystans(), 100000);
        EXPECT_EQ(s.ZuzycieLicznik(), 0) << "no fuel counters";
        EXPECT_EQ(s.SrednieZuzycieLicznik(), 0);
    }
    {
        // no gap start: the whole span abroad; fuel from the counters (25 l per 100 km)
        TRekEV_PodsumowanieOgolne s = summary(0.2, 0.2, 40000);
        // Without a gap start nothing can be credited to the home country, so the home time drops
        // from 0.2 to 0. The counters differ by 25.04 over 100 km, and the expected 25.0 shows the
        // rounding to one decimal.
        ASSERT_TRUE(UzupelnijPodsumowanie(s, std::nullopt, older(earlier, 1000, 10, 500.0),
                                          older(later, 1100, 10, 525.04)));
        EXPECT_NEAR(s.CzasOkresu(), later - earlier, 1e-9);
        EXPECT_NEAR(s.CzasZaGranica(), later - earlier, 1e-9);
        EXPECT_EQ(s.CzasWKraju(), 0);
        EXPECT_NEAR(s.ZuzycieLicznik(), 25.0, 1e-9);
        EXPECT_NEAR(s.SrednieZuzycieLicznik(), 25.0, 1e-9);
    }
    {
        // an implausible consumption: the later fuel counter wrapped at 16 bits; still implausible
        // after the correction, no consumption is taken
        TRekEV_PodsumowanieOgolne s = summary(0.2, 0.2, 40000);
        // Half a litre over 100 km is too little to be believed, and a counter range added for the
        // wrap makes it far too much. Both readings fail, so the consumption stays 0.
        ASSERT_TRUE(UzupelnijPodsumowanie(s, std::nullopt, older(earlier, 1000, 65536, 500.0),
                                          older(later, 1100, 65536, 500.5)));
        EXPECT_EQ(s.ZuzycieLicznik(), 0);
        EXPECT_EQ(s.SrednieZuzycieLicznik(), 0);
    }
    {
        // the older records' distance below the events' distance: nothing changes
        TRekEV_PodsumowanieOgolne s = summary(0.2, 0.2, 150000);
        // The whole record is compared, not single fields, so that a refused completion cannot
        // leave part of its changes behind. The older records give 100 km against 150 km already
        // in the summary.
        const auto before = s.obraz();
        EXPECT_FALSE(UzupelnijPodsumowanie(s, gap, older(earlier, 1000, 0, 0),
                                           older(later, 1100, 0, 0)));
        EXPECT_EQ(s.obraz(), before);
    }
    EXPECT_EQ(KomunikatZagranica(kDay + 0.5),
              QStringLiteral("Pojazd przebywa w tej chwili za granicą i nie przesłał jeszcze "
                             "danych szczegółowych.\n\rWyznaczono część informacji na podstawie "
                             "dostępnych danych z zagranicy.\n\rDo dnia: 2026-03-10 12:00:00"));
}

// The period misfits if it is shorter than 48 hours and the first event comes more than 10 minutes
// after its start, or the last more than 10 minutes before its end. Both limits are tried at the
// edge: 10 minutes still fit, 11 do not, and 47.9 hours are checked while 48 are not.
TEST(OperationServices, APeriodThatDoesNotFitTheEventsIsFound)
{
    const TDateTime od = kDay + 8.0 / 24, doKonca = kDay + 16.0 / 24;
    struct Case
    {
        double firstAfterStart, lastBeforeEnd; // minutes
        double hours;                          // period length
        bool misfit;
    } cases[] = {
            {11, 0, 8, true},   {10, 10, 8, false},  {0, 11, 8, true},
            {11, 0, 48, false}, {11, 0, 47.9, true},
    };
    for (const Case &c : cases) {
        const TDateTime end = od + c.hours / 24;
        EXPECT_EQ(CzyNiedopasowanyOkres(od, end, od + c.firstAfterStart * kMinute,
                                        end - c.lastBeforeEnd * kMinute, 48, 10),
                  c.misfit)
                << c.firstAfterStart << " " << c.lastBeforeEnd << " " << c.hours;
    }
    (void)doKonca;

    // the question only with its option on; Yes means recompute
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TRaport r;
    // Eleven minutes after the start of an eight-hour period is a misfit, so whether the question
    // appears depends on the option alone.
    r.Podsumowanie.UstawPoczatek(od + 11 * kMinute);
    r.Podsumowanie.UstawKoniec(doKonca);
    r.Opcje.Rekord.ustawLiczbe(TRekOpcjeROgol::NiedopOkrMinOkr, 48);
    r.Opcje.Rekord.ustawLiczbe(TRekOpcjeROgol::NiedopOkrMaxRozb, 10);
    r.Opcje.Rekord.ustawPrzelacznik(TRekOpcjeROgol::NiedopOkrAutoWykryw, false);
    EXPECT_FALSE(r.SprawdzDopasowanieOkresu(od, doKonca));
    EXPECT_TRUE(ui->callsOf("yesno").isEmpty());
    r.Opcje.Rekord.ustawPrzelacznik(TRekOpcjeROgol::NiedopOkrAutoWykryw, true);
    // One answer is queued and used up by the next call. The last call of the test therefore finds
    // the queue empty, which counts as No.
    ui->queueYesNo(true);
    EXPECT_TRUE(r.SprawdzDopasowanieOkresu(od, doKonca));
    ASSERT_EQ(ui->callsOf("yesno").size(), 1);
    EXPECT_EQ(ui->callsOf("yesno")[0].text, kPytanieDopasowania);
    EXPECT_TRUE(kPytanieDopasowania.startsWith(
            QStringLiteral("Wybrany okres nie pokrywa się dokladnie z eksploatacją pojazdu.\r")));
    EXPECT_FALSE(r.SprawdzDopasowanieOkresu(od, doKonca)) << "No (the empty queue)";
}

TEST(OperationServices, CorridorNamesAndColours)
{
    TempProgramFolder dir;
    TOBXML_Korytarze t;
    auto k = t.NowyRekord();
    k->XID = 7;
    k->NAZWA = QStringLiteral("Trasa Łódź");
    k->I_KK = 0x00FF00;
    t.Dodaj(std::move(k));
    t.Sortuj(); // the lookup by id goes through the sorted index
    // Four fallbacks follow: id 0 has no text at all, an id not in the table is shown with its
    // number, a null table is treated like one without the id, and an id from the toll-road range
    // stays empty while no such names are loaded.
    EXPECT_EQ(NazwaKorytarzaLubDrogi(&t, 0), QString());
    EXPECT_EQ(NazwaKorytarzaLubDrogi(&t, 7), QStringLiteral("Trasa Łódź"));
    EXPECT_EQ(NazwaKorytarzaLubDrogi(&t, 8), QStringLiteral("Korytarz:8"));
    EXPECT_EQ(NazwaKorytarzaLubDrogi(nullptr, -5), QStringLiteral("Korytarz:-5"));
    EXPECT_EQ(NazwaKorytarzaLubDrogi(&t, -100001), QString()) << "no toll-road names loaded";
    // The first value is the corridor's own colour, the second is 0 in each case here. An id
    // without a record gets white as its first colour.
    EXPECT_EQ(KolorKorytarza(&t, 7), std::make_pair(0x00FF00, 0));
    EXPECT_EQ(KolorKorytarza(&t, 8), std::make_pair(velmo::kKolorBialy, 0));
    EXPECT_EQ(KolorKorytarza(&t, -7), std::make_pair(velmo::kKolorBialy, 0));

    // the report loads the saved table at each run
    ASSERT_TRUE(t.Zapisz());
    TRaport r;
    EXPECT_EQ(r.NazwaKorytarzaLubDrogi(7), QStringLiteral("Korytarz:7"));
    r.WczytajKorytarze();
    EXPECT_EQ(r.NazwaKorytarzaLubDrogi(7), QStringLiteral("Trasa Łódź"));
    EXPECT_EQ(r.KolorKorytarza(7).first, 0x00FF00);
}

TEST(OperationServices, TheVehiclesInvoicesOfThePeriodBothEndsIncluded)
{
    TempProgramFolder dir;
    {
        TOBXML_FakTank t;
        const struct
        {
            std::int32_t sn;
            double when;
            // The first two rows lie exactly on the ends of the period and belong to it. The next
            // two miss it by 0.01 of a day, about 14 minutes, on either side, and the last is
            // inside but belongs to another vehicle.
            double litres;
        } rows[] = {{100, kDay, 10.5},
                    {100, kDay + 1, 20.25},
                    {100, kDay + 1.01, 30},
                    {100, kDay - 0.01, 40},
                    {200, kDay + 0.5, 50}};
        for (const auto &x : rows) {
            auto f = t.NowyRekord();
            f->SN = x.sn;
            f->DATA = x.when;
            f->NAZWA = TOBXML_FakTank::NazwaFaktury(x.sn, x.when);
            TOBXML_FakTank::UstawLitry(*f, x.litres);
            t.Dodaj(std::move(f));
        }
        ASSERT_TRUE(t.Zapisz());
    }
    TRaport r;
    r.WczytajFakturyPaliwa(100, kDay, kDay + 1);
    std::vector<double> litres;
    for (const auto &f : r.Faktury)
        litres.push_back(f.Litry());
    // Sorted before the comparison because the order in which the invoices are loaded is not part
    // of what is checked.
    std::sort(litres.begin(), litres.end());
    EXPECT_EQ(litres, (std::vector<double>{10.5, 20.25}));
    // The second reading finds nothing, so a list that was only added to would still hold the two
    // invoices from before.
    r.WczytajFakturyPaliwa(100, kDay + 2, kDay + 3);
    EXPECT_TRUE(r.Faktury.empty()) << "the old copies are gone";
}

// Each ordering must answer false for equal records. std::sort requires this of its comparison,
// and one that answered true could make it run outside the range.
TEST(OperationServices, OrderingsOfThePagesRecords)
{
    EXPECT_TRUE(PozniejszeNajpierw({kDay + 0.5, {}}, {kDay + 0.4, {}}));
    EXPECT_FALSE(PozniejszeNajpierw({kDay + 0.4, {}}, {kDay + 0.5, {}}));
    EXPECT_FALSE(PozniejszeNajpierw({kDay, {}}, {kDay, {}}));

    // The area number decides first: area 1 comes before area 2 although its time is later. Time
    // only counts within one area.
    EXPECT_TRUE(WgObszaruICzasu({1, kDay + 0.9, 0}, {2, kDay, 0}));
    EXPECT_TRUE(WgObszaruICzasu({2, kDay, 0}, {2, kDay + 0.1, 0}));
    EXPECT_FALSE(WgObszaruICzasu({2, kDay, 0}, {2, kDay, 0}));

    const auto nic = [](const QString &n, int kind, double t) {
        return TRekNazwyICzasu{n, kind, t};
    };
    // Both predicates have to follow the same rules: name, then kind, then time. The first check
    // gives the earlier name the higher kind and time, so a wrong order of keys would turn the
    // answer.
    for (auto pred : {&WgNazwyICzasuKorytarza, &WgNazwyICzasuKomponentu}) {
        EXPECT_TRUE(pred(nic("A", 9, 9), nic("B", 1, 1)));
        EXPECT_TRUE(pred(nic("B", 9, 9), nic("a", 1, 1))) << "byte order: upper before lower";
        // In cp1250 the letter has the byte 0xA3, above Z at 0x5A; this holds only if bytes are
        // compared as unsigned.
        EXPECT_TRUE(pred(nic("Z", 1, 1), nic("Ł", 1, 1))) << "cp1250 bytes, Ł above ASCII";
        EXPECT_TRUE(pred(nic("A", 1, 9), nic("A", 2, 1)));
        EXPECT_TRUE(pred(nic("A", 1, 1), nic("A", 1, 2)));
        EXPECT_FALSE(pred(nic("A", 1, 1), nic("A", 1, 1)));
    }

    const auto g = [](const char *a, const char *i, const char *o, bool home) {
        return TRekGrupySum{QString::fromUtf8(a), QString::fromUtf8(i), QString::fromUtf8(o), home};
    };
    // By default the area name is compared before the identifier, so Baza precedes Klient although
    // x follows a; the keys {2, 1, 3, 4} reverse this answer. An empty area name sorts after a
    // filled one, in both directions of the comparison. With all names equal, home comes before
    // abroad.
    struct Case
    {
        TRekGrupySum a, b;
        KluczeSum keys;
        bool less;
    } cases[] = {
            {g("Baza", "x", "", true), g("Klient", "a", "", true), kKluczeSumDomyslne, true},
            {g("", "a", "", true), g("Klient", "a", "", true), kKluczeSumDomyslne, false},
            {g("Klient", "a", "", true), g("", "a", "", true), kKluczeSumDomyslne, true},
            {g("Baza", "x", "", true), g("Klient", "a", "", true), {2, 1, 3, 4}, false},
            {g("A", "a", "o", true), g("A", "a", "o", false), kKluczeSumDomyslne, true},
            {g("A", "a", "o", false), g("A", "a", "o", true), kKluczeSumDomyslne, false},
            {g("A", "a", "o", true), g("A", "a", "o", true), kKluczeSumDomyslne, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WgKluczySum(c.a, c.b, c.keys), c.less)
                << c.a.NazwaObszaru.toStdString() << "/" << c.b.NazwaObszaru.toStdString();
}

TEST(OperationLinkedReports, TheMapNeedsAMapSourceAndTheDetailedReportItsWindow)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    // The global pointer leads to a local object, so it has to be cleared again at the end of the
    // test before that object is destroyed.
    oglowny = &g;
    struct Call
    {
        std::int32_t id;
        TDateTime od, doKonca;
    };
    // The installed handlers write into these vectors by reference, so they must be removed before
    // the vectors go out of scope; the last lines of the test do that.
    std::vector<Call> maps, details;
    struct Case
    {
        const char *address;
        bool tunnel;
        bool unattended;
        bool installed;
        // A map source is either an address or the tunnel. Without one the request is refused,
        // with a message only if someone is there to read it. If there is a source but no map
        // window, the request is refused silently.
        bool shown;  // the map window got the request
        bool warned; // "Brak zdefiniowanej mapy wektorowej"
    } cases[] = {
            {"", false, false, true, false, true},
            {"", false, true, true, false, false}, // the unattended mode tells nobody
            {"http://127.0.0.1:6082", false, false, true, true, false},
            {"", true, false, true, true, false}, // through the fleet server's tunnel
            {"http://127.0.0.1:6082", false, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.address << c.tunnel << c.unattended << c.installed);
        g.ConfigCfg.VuzIvivor_Adres = QString::fromLatin1(c.address);
        g.ConfigCfg.VuzIvivor_HTTP = c.tunnel;
        g.TrybAutoRaporty = c.unattended;
        // The session text is empty only if both sources are missing, which ties the window's
        // answer below to the same condition.
        EXPECT_EQ(g.SesjaMapy().isEmpty(), !c.tunnel && !*c.address);
        // The calls and messages of the previous case would otherwise be counted again in this
        // one.
        maps.clear();
        ui->clear();
        TRaportyPowiazane r;
        if (c.installed)
            r.Mapa = [&](std::int32_t id, TDateTime od, TDateTime doKonca) {
                maps.push_back({id, od, doKonca});
            };
        UstawRaportyPowiazane(std::move(r));
        EXPECT_EQ(PokazRaportMapy(7, 46100.25, 46100.75), c.shown);
        ASSERT_EQ(maps.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            // The three values are compared exactly; quarter days have an exact binary form, so no
            // tolerance is needed.
            EXPECT_EQ(maps[0].id, 7);
            EXPECT_EQ(maps[0].od, 46100.25);
            EXPECT_EQ(maps[0].doKonca, 46100.75);
        }
        if (c.warned) {
            ASSERT_EQ(ui->callsOf("message").size(), 1);
            EXPECT_EQ(ui->callsOf("message")[0].text, kBrakMapyWektorowej);
            EXPECT_EQ(ui->callsOf("message")[0].caption, QStringLiteral("Warning"));
        } else {
            EXPECT_TRUE(ui->messages().isEmpty());
        }
    }
    // the detailed report: offered only once its window installed itself
    UstawRaportyPowiazane({});
    EXPECT_FALSE(RaportSzczegolowyDostepny());
    EXPECT_FALSE(PokazRaportSzczegolowy(7, 1, 2));
    TRaportyPowiazane r;
    r.Szczegolowy = [&](std::int32_t id, TDateTime od, TDateTime doKonca) {
        details.push_back({id, od, doKonca});
    };
    UstawRaportyPowiazane(std::move(r));
    EXPECT_TRUE(RaportSzczegolowyDostepny());
    EXPECT_TRUE(PokazRaportSzczegolowy(7, 1, 2));
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].id, 7);
    UstawRaportyPowiazane({});
    oglowny = nullptr;
}
