// The farm period summariser on small hand-made event lists: the main pass's rules where they
// matter to the farm reports (distance clamps, the two speed forms, consumption per hour, the
// jump switches), the idle and input-line passes, implement periods and groups.
#include "agriculture/Qarn_EVObliczenia.h"

#include "core/Zdarzenie.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Z = TRekZdarzenie;
namespace qarn = Qarn_EVObliczenia;

constexpr double kQarnDzien = 46000.0; // a weekday; events start at 08:00

Z qarnEv(double minutes)
{
    Z e;
    e.UstawSN(7);
    e.UstawCzas(kQarnDzien + (8 * 60 + minutes) / 1440.0);
    e.UstawFlage1(Z::F1_Kraj, true);
    return e;
}

// States the drive state at the event.
void qarnJazda(Z &e, bool driving)
{
    e.UstawFlage1(Z::F1_StanJazdy, true);
    e.UstawFlage1(Z::F1_Jazda, driving);
}

void qarnLiczniki(Z &e, std::int32_t metres)
{
    e.UstawLicznik1(metres);
    e.UstawLicznik2(metres);
    e.UstawLicznik3(metres);
}

// A drive from 0 to `metres` over `minutes`, with the tank going from 100 L down by `litres`
// and the CAN counter and engine-hour minutes as given.
std::vector<Z> qarnPrzejazd(std::int32_t metres, double minutes, double litres,
                            std::int32_t canTenths, std::int32_t engineMinutes)
{
    std::vector<Z> list{qarnEv(0), qarnEv(minutes)};
    qarnJazda(list[0], true);
    qarnJazda(list[1], false);
    qarnLiczniki(list[1], metres);
    list[0].UstawPaliwo(100);
    list[1].UstawPaliwo(100 - litres);
    list[1].UstawLicznikPaliwa(canTenths);
    list[1].UstawMotogodziny(engineMinutes);
    return list;
}

TGRekEV_PodsumowanieOgolne qarnPodsumuj(std::vector<Z> &list, int kind, int source = 2,
                                        const qarn::TPrzelaczniki &sw = {})
{
    const qarn::Zdarzenia bound(list, EVObliczenia::TUstawieniaPojazdu{});
    TGRekEV_PodsumowanieOgolne s;
    qarn::ZerujPodsumowanie(s);
    qarn::ObliczPodsumowanie(nullptr, nullptr, bound, nullptr, sw, kind, source, s, 0,
                       int(list.size()) - 1);
    return s;
}

TEST(QarnSummary, ConsumptionByDistanceKindAndEngineMinutes)
{
    struct Case
    {
        const char *what;
        std::int32_t metres;
        double minutes;
        std::int32_t engineMinutes;
        int kind;
        double expected; // level and CAN alike: 30 L used on both
    };
    const Case cases[] = {
            {"below 3000 m, a truck: 0", 2999, 60, 60, 1, 0},
            {"3000 m, a truck: per 100 km", 3000, 60, 60, 1, 1000},
            {"below 3000 m, a farm machine: per hour", 2000, 60, 120, 14, 15},
            {"kind 14 over engine minutes", 50000, 60, 120, 14, 15},
            {"kind 14 without engine minutes: over driving minutes", 50000, 90, 0, 14, 20},
            {"another kind per 100 km", 50000, 60, 120, 2, 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Z> list = qarnPrzejazd(c.metres, c.minutes, 30, 300, c.engineMinutes);
        const TGRekEV_PodsumowanieOgolne s = qarnPodsumuj(list, c.kind);
        EXPECT_DOUBLE_EQ(s.ZuzyciePoziom(), 30);
        EXPECT_DOUBLE_EQ(s.ZuzycieLicznik(), 30);
        EXPECT_NEAR(s.SrednieZuzyciePoziom(), c.expected, 1e-9);
        EXPECT_NEAR(s.SrednieZuzycieLicznik(), c.expected, 1e-9);
        EXPECT_EQ(s.PrzyrostMotogodzin(), c.engineMinutes);
    }
}

TEST(QarnSummary, AverageSpeedByTheIntegerRuleAndSpeedsClearedWithoutDistance)
{
    // (2000000 div 1200) x 60 div 1000 = 99: the rule of the large-distance form, where a
    // rounded reading would say 100
    std::vector<Z> far = qarnPrzejazd(2000000, 1200, 0, 0, 0);
    EXPECT_EQ(qarnPodsumuj(far, 1).SredniaPredkosc(), 99);
    std::vector<Z> near = qarnPrzejazd(50000, 60, 0, 0, 0);
    EXPECT_EQ(qarnPodsumuj(near, 1).SredniaPredkosc(), 50);

    for (std::int32_t metres : {0, 1000}) {
        SCOPED_TRACE(metres);
        std::vector<Z> list = qarnPrzejazd(metres, 10, 0, 0, 0);
        list.insert(list.begin() + 1, qarnEv(5));
        qarnLiczniki(list[1], metres / 2);
        list[1].UstawFlage1(Z::F1_PrzekroczeniePredkosci, true);
        list[1].UstawPredkosc(95);
        list[1].UstawVMax(97);
        const TGRekEV_PodsumowanieOgolne s = qarnPodsumuj(list, 1);
        EXPECT_EQ(s.MaxPredkoscAlarmu(), metres ? 95 : 0);
        EXPECT_EQ(s.MaxPredkosc(), metres ? 97 : 0);
        EXPECT_EQ(s.LiczbaAlarmowPredkosci(), metres ? 1 : 0);
        EXPECT_EQ(s.SredniaPredkosc(), metres ? 6 : 0);
    }
}

TEST(QarnSummary, JumpFailureAndCorrectionSwitchesBothWays)
{
    // 10000 m driven; an odometer jump of 500 m, a failure of 300 m, a correction of 40 m and a
    // fuel-counter jump of 25 tenths on the middle event
    std::vector<Z> list = qarnPrzejazd(10000, 20, 0, 100, 0);
    list.insert(list.begin() + 1, qarnEv(10));
    qarnLiczniki(list[1], 5000);
    Z &m = list[1];
    m.UstawFlage1(Z::F1_SkokLicznika, true);
    m.UstawSkokLicznika(500);
    m.UstawFlage1(Z::F1_Magnes, true);
    m.UstawDystansNaMagnesie(300);
    m.UstawFlage1(Z::F1_KorektaLicznika, true);
    m.UstawPrzyrostLicznika(2, 40);
    m.UstawFlage1(Z::F1_SkokLicznikaPaliwa, true);
    m.UstawSkokLicznikaPaliwa(25);

    struct Case
    {
        qarn::TPrzelaczniki sw;
        int source;
        std::int32_t distance;
        double canUsed;
    };
    const Case cases[] = {
            {{}, 2, 10000 - 500, 10.0 - 2},
            {{false, true, false, false}, 2, 10000, 8},
            {{true, false, false, false}, 2, 10000 - 500 + 300, 8},
            {{false, false, true, false}, 2, 9500, 10},
            {{false, false, false, true}, 2, 10000 - 40 - 500, 8},
            {{true, false, false, false}, 1, 10000, 8}, // GPS: jumps and failures do not apply
            {{false, false, false, true}, 1, 10000, 8},  // GPS: no correction of that source
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << c.sw.UwzgledniajBrakiLicznika
                                        << c.sw.BezSkokowLicznika << c.sw.BezSkokowLicznikaPaliwa
                                        << c.sw.BezRecznychKorekt);
        const TGRekEV_PodsumowanieOgolne s = qarnPodsumuj(list, 1, c.source, c.sw);
        EXPECT_EQ(s.Dystans(), c.distance);
        EXPECT_DOUBLE_EQ(s.ZuzycieLicznik(), c.canUsed);
        EXPECT_EQ(s.LiczbaSkokowLicznika(), 1);
        EXPECT_EQ(s.LiczbaSkokowLicznikaPaliwa(), 1);
        EXPECT_EQ(s.LiczbaJazdNaMagnesie(), 1);
    }
}

TEST(QarnSummary, IdlePassTakesStretchesStartedBelow900Rpm)
{
    for (std::int32_t rpm : {899, 900}) {
        SCOPED_TRACE(rpm);
        std::vector<Z> list{qarnEv(0), qarnEv(30), qarnEv(60)};
        qarnJazda(list[0], true);
        for (int i = 0; i < 3; ++i) {
            list[std::size_t(i)].UstawPaliwo(100 - 2 * i);
            list[std::size_t(i)].UstawLicznikPaliwa(30 * i);
        }
        // engine-speed events at 0 and 30 minutes; the first stretch starts at `rpm`, the
        // second (to the range's last event) at 1500
        list[0].UstawFlage1(Z::F1_KlasaObrotow, true);
        list[0].UstawObroty(rpm);
        list[1].UstawFlage1(Z::F1_KlasaObrotow, true);
        list[1].UstawObroty(1500);
        const TGRekEV_PodsumowanieOgolne s = qarnPodsumuj(list, 14);
        const bool idle = rpm < 900;
        EXPECT_NEAR(s.CzasJalowy(), idle ? 30.0 / 1440 : 0, 1e-9);
        EXPECT_DOUBLE_EQ(s.PaliwoJalowyLicznik(), idle ? 3 : 0);
        EXPECT_DOUBLE_EQ(s.PaliwoJalowyPoziom(), idle ? 2 : 0);
        EXPECT_NEAR(s.CzasJazdyBezJalowego(), (idle ? 30.0 : 60.0) / 1440, 1e-9);
        EXPECT_DOUBLE_EQ(s.PaliwoBezJalowegoLicznik(), idle ? 3 : 6);
        EXPECT_DOUBLE_EQ(s.PaliwoBezJalowegoPoziom(), idle ? 2 : 4);
    }
}

TEST(QarnSummary, InputLinesCountOnlyMarkedVirtualInputEvents)
{
    // input 2 (bit 1) switched on at 10 and off at 40 minutes; the first time the event carries
    // the virtual-input mark (flag 26), a second switch-on at 50 does not
    std::vector<Z> list{qarnEv(0), qarnEv(10), qarnEv(40), qarnEv(50), qarnEv(60)};
    for (int i = 0; i < 5; ++i) {
        qarnLiczniki(list[std::size_t(i)], 1000 * i);
        list[std::size_t(i)].UstawLicznikPaliwa(10 * i);
        list[std::size_t(i)].UstawMotogodziny(5 * i);
    }
    list[1].UstawWejscia(3);
    list[1].UstawFlagi2(2);
    list[1].UstawFlage1(Z::F1_Kodowane, true);
    list[2].UstawWejscia(1);
    list[2].UstawFlagi2(2);
    list[3].UstawWejscia(3);
    list[3].UstawFlagi2(2);
    list[4].UstawWejscia(3);

    qarn::ListaWejsc defs(3);
    defs[0].NAZWA = QStringLiteral("Rodzaje zdarzeń"); // a program-wide record: no line
    defs[0].I_KN = 1;
    defs[1].NAZWA = QStringLiteral("Opryskiwacz");
    defs[1].XID = 41;
    defs[1].I_LI = 2;
    defs[1].I_MA = 2;
    defs[2].NAZWA = QStringLiteral("Siewnik");
    defs[2].XID = 42;
    defs[2].I_LI = 4;
    defs[2].I_MA = 4;

    const qarn::Zdarzenia bound(list, EVObliczenia::TUstawieniaPojazdu{});
    TGRekEV_PodsumowanieOgolne s;
    qarn::PodsumowanieOkresu(&defs, nullptr, bound, nullptr, {}, 14, 2, s, 0, 1e9);
    ASSERT_EQ(s.LinieWirt.size(), 2u);
    const TGRekLinieWirtZlicz &line = s.LinieWirt[0];
    EXPECT_EQ(line.Nazwa, QStringLiteral("Opryskiwacz"));
    EXPECT_EQ(line.Id, 41);
    EXPECT_EQ(line.Rodzaj, 0);
    EXPECT_EQ(line.Aktywacje, 1);
    EXPECT_NEAR(line.CzasPracy, 30.0 / 1440, 1e-9);
    EXPECT_EQ(line.Dystans, 1000);
    EXPECT_EQ(line.Paliwo, 10);
    EXPECT_EQ(line.Motogodziny, 5);
    EXPECT_EQ(s.LinieWirt[1].Aktywacje, 0);
    // with a virtual-input list the standard input entries are not filled
    EXPECT_EQ(s.StatystykaWejscia(2).Wlaczenia, 0);

    TGRekEV_PodsumowanieOgolne standard;
    qarn::PodsumowanieOkresu(nullptr, nullptr, bound, nullptr, {}, 14, 2, standard, 0, 1e9);
    EXPECT_TRUE(standard.LinieWirt.empty());
    EXPECT_EQ(standard.StatystykaWejscia(2).Wlaczenia, 2);
    EXPECT_EQ(standard.StatystykaWejscia(2).Wylaczenia, 1);
    EXPECT_NEAR(standard.StatystykaWejscia(2).CzasWlaczenia, 40.0 / 1440, 1e-9);
}

// A component event at `minutes` carrying the given slots.
Z qarnKomp(double minutes, std::initializer_list<std::int32_t> ids)
{
    Z e = qarnEv(minutes);
    e.UstawFlage3(Z::F3_Komponenty, true);
    int n = 1;
    for (std::int32_t id : ids)
        e.UstawKomponent(n++, id);
    return e;
}

TEST(QarnImplementPeriods, ComponentsOverConsecutiveEventsAndCarriedFirstSlots)
{
    const std::int32_t a = (2 << 24) | 11, b = (2 << 24) | 12, c = (2 << 24) | 13;
    std::vector<Z> list{qarnEv(0),
                        qarnKomp(10, {a}),
                        qarnKomp(20, {a}),
                        qarnKomp(30, {a, b}),  // a carried in the first slot: b starts nothing
                        qarnKomp(40, {c}),     // a and b end here, c starts
                        qarnEv(50)};
    for (int i = 0; i < 6; ++i) {
        list[std::size_t(i)].UstawLicznik1(100 * i);
        list[std::size_t(i)].UstawMotogodziny(10 * i);
        list[std::size_t(i)].UstawLicznikPaliwa(20 * i);
    }
    list[1].UstawWejscia(1);

    const qarn::Zdarzenia bound(list, EVObliczenia::TUstawieniaPojazdu{});
    qarn::ListaOkresow periods;
    const auto [first, last] = qarn::OkresyPrzyrzadow(false, true, {}, nullptr, false, 14, 0, 1e9, bound, periods);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 5);
    ASSERT_EQ(periods.size(), 2u);
    const TGRekKomponentRoln &pa = periods[0];
    EXPECT_EQ(pa.Id, a);
    EXPECT_EQ(pa.Rodzaj, 1);
    EXPECT_EQ(pa.Numer, 0);
    EXPECT_EQ(pa.PierwszyIndeks, 1);
    EXPECT_EQ(pa.OstatniIndeks, 4);
    EXPECT_DOUBLE_EQ(pa.Poczatek, list[1].Czas());
    EXPECT_DOUBLE_EQ(pa.Koniec, list[4].Czas());
    EXPECT_EQ(pa.DystansGPS, 300);
    EXPECT_EQ(pa.Motogodziny, 30);
    EXPECT_EQ(pa.Ruch, 1);
    ASSERT_TRUE(pa.Podsumowanie);
    EXPECT_EQ(pa.Podsumowanie->PrzyrostMotogodzin(), 30);
    EXPECT_DOUBLE_EQ(pa.Podsumowanie->ZuzycieLicznik(), 6);
    EXPECT_DOUBLE_EQ(pa.Podsumowanie->SrednieZuzycieLicznik(), 12); // 6 L over 30 minutes

    // c runs to the range's last event: no differences
    const TGRekKomponentRoln &pc = periods[1];
    EXPECT_EQ(pc.Id, c);
    EXPECT_EQ(pc.Numer, 1);
    EXPECT_EQ(pc.PierwszyIndeks, 4);
    EXPECT_EQ(pc.OstatniIndeks, 5);
    EXPECT_EQ(pc.DystansGPS, 0);
    EXPECT_EQ(pc.Motogodziny, 0);

    // the component-line pass over the same events: a line per implement row
    qarn::ListaPrzyrzadow rows(2);
    rows[0].NAZWA = QStringLiteral("Pług");
    rows[0].idKomponentu = 11;
    rows[1].NAZWA = QStringLiteral("Brona");
    rows[1].idKomponentu = 12;
    TGRekEV_PodsumowanieOgolne s;
    qarn::PodsumowanieOkresu(nullptr, &rows, bound, nullptr, {}, 14, 1, s, 0, 1e9);
    ASSERT_EQ(s.LinieWirt.size(), 2u);
    EXPECT_EQ(s.LinieWirt[0].Rodzaj, 1);
    EXPECT_EQ(s.LinieWirt[0].Aktywacje, 1);
    EXPECT_EQ(s.LinieWirt[0].Dystans, 300);
    EXPECT_EQ(s.LinieWirt[0].Motogodziny, 30);
    EXPECT_EQ(s.LinieWirt[0].Paliwo, 60);
    EXPECT_EQ(s.LinieWirt[1].Aktywacje, 0);
}

TEST(QarnImplementPeriods, VirtualInputPatternsDefinedAndUndefined)
{
    // starting at midnight: the first flag-21 event takes the first event's place
    std::vector<Z> list{qarnEv(0), qarnEv(5), qarnEv(10), qarnEv(20), qarnEv(30), qarnEv(40)};
    list[0].UstawCzas(kQarnDzien);
    list[0].UstawWejscia(3);
    list[1].UstawFlage1(Z::F1_Przeliczenie, true);
    list[1].UstawWejscia(1);
    list[2].UstawWejscia(3); // defined: input 2
    list[2].UstawFlagi2(2);
    list[3].UstawWejscia(5); // no definition
    list[3].UstawFlagi2(6);
    list[4].UstawWejscia(1); // 0 or 1 starts nothing, ends the period
    list[4].UstawFlagi2(4);
    list[5].UstawWejscia(9);
    for (int i = 0; i < 6; ++i)
        list[std::size_t(i)].UstawLicznik1(1000 * i);

    qarn::ListaWejsc defs(1);
    defs[0].NAZWA = QStringLiteral("Opryskiwacz");
    defs[0].XID = 41;
    defs[0].I_LI = 2;
    defs[0].I_MA = 2;
    const qarn::Zdarzenia bound(list, EVObliczenia::TUstawieniaPojazdu{});
    qarn::ListaOkresow periods;
    qarn::OkresyPrzyrzadow(true, false, defs, nullptr, false, 1, 0, 1e9, bound, periods);
    ASSERT_EQ(periods.size(), 2u);
    const TGRekKomponentRoln &defined = periods[0];
    EXPECT_EQ(defined.Id, 41);
    EXPECT_EQ(defined.Nazwa, QStringLiteral("Opryskiwacz"));
    EXPECT_EQ(defined.ZnacznikWejscia, 1);
    ASSERT_TRUE(defined.WejscieWirtualne);
    EXPECT_DOUBLE_EQ(defined.WejscieWirtualne->DATA, list[2].Czas());
    EXPECT_EQ(defined.PierwszyIndeks, 2);
    EXPECT_EQ(defined.OstatniIndeks, 3);
    EXPECT_EQ(defined.DystansGPS, 1000);

    const TGRekKomponentRoln &undefined = periods[1];
    EXPECT_EQ(undefined.Id, -1);
    EXPECT_TRUE(undefined.Nazwa.isEmpty());
    EXPECT_EQ(undefined.ZnacznikWejscia, 2);
    ASSERT_TRUE(undefined.WejscieWirtualne);
    EXPECT_EQ(undefined.WejscieWirtualne->I_LI, 5);
    EXPECT_EQ(undefined.WejscieWirtualne->I_MA, 5);
    EXPECT_EQ(undefined.OstatniIndeks, 4);
    EXPECT_EQ(undefined.Numer, 1);

    // no period made: -1, -1
    qarn::ListaOkresow none;
    EXPECT_EQ(qarn::OkresyPrzyrzadow(false, false, defs, nullptr, false, 1, 0, 1e9, bound, none),
              std::make_pair(-1, -1));
    EXPECT_TRUE(none.empty());
}

// The figures each period takes from the events up to its end: the marks of its summary, its
// driver and its movement mark count the period's end event but never the range's last; the
// virtual-input periods made before the flag-21 event that replaces a first event with no inputs
// are not kept.
TEST(QarnImplementPeriods, MarksDriverAndMovementUpToTheEndButNeverTheRangesLast)
{
    const std::int32_t a = (2 << 24) | 11, c = (2 << 24) | 13;
    std::vector<Z> list{qarnEv(0),         // no inputs: the next flag-21 event takes its place
                        qarnEv(10),        // a pattern before that event: no period
                        qarnKomp(20, {a}), // the first in its place: input 2 and implement a
                        qarnEv(30), qarnEv(40), qarnEv(50), qarnKomp(60, {c}), qarnEv(70)};
    list[1].UstawWejscia(4);
    list[1].UstawFlagi2(4);
    list[1].UstawFlage1(Z::F1_Tankowanie, true); // before every period
    list[1].UstawZmianaPaliwa(5);
    list[2].UstawFlage1(Z::F1_Przeliczenie, true);
    list[2].UstawWejscia(2);
    qarnJazda(list[2], true);
    list[3].UstawFlage1(Z::F1_Tankowanie, true);
    list[3].UstawZmianaPaliwa(10);
    list[3].UstawId(1, 77); // the first driver of the periods from 2
    qarnJazda(list[4], false);
    list[4].UstawFlage1(Z::F1_Ubytek, true);
    list[4].UstawZmianaPaliwa(2);
    list[5].UstawWejscia(0); // ends the input-2 period: its marks and drive state count
    list[5].UstawFlagi2(2);
    list[5].UstawFlage1(Z::F1_SkokLicznikaPaliwa, true);
    list[5].UstawSkokLicznikaPaliwa(30);
    qarnJazda(list[5], true);
    list[6].UstawWejscia(9); // no definition; input 1 on
    list[6].UstawFlagi2(10);
    // the range's last: none of its marks, its driver or its drive state count
    list[7].UstawFlage1(Z::F1_Tankowanie, true);
    list[7].UstawZmianaPaliwa(20);
    list[7].UstawId(1, 99);
    qarnJazda(list[7], false);
    for (int i = 0; i < 8; ++i)
        list[std::size_t(i)].UstawLicznikPaliwa(100 * i);

    qarn::ListaWejsc defs(1);
    defs[0].XID = 41;
    defs[0].I_LI = 2;
    defs[0].I_MA = 2;
    const qarn::Zdarzenia bound(list, EVObliczenia::TUstawieniaPojazdu{});
    qarn::ListaOkresow periods;
    ASSERT_EQ(qarn::OkresyPrzyrzadow(true, true, defs, nullptr, false, 14, 0, 1e9, bound, periods),
              std::make_pair(0, 7));

    struct Expected
    {
        std::int32_t id;
        int first, last;
        std::int32_t refuels, drains, jumps, driver;
        std::uint8_t movement;
    };
    const Expected expected[] = {
            {41, 2, 5, 1, 1, 1, 77, 1}, // the stated state of its end event
            {-1, 6, 7, 0, 0, 0, 0, 1},  // input bit 0 of its first event
            {a, 2, 6, 1, 1, 1, 77, 1},
            {c, 6, 7, 0, 0, 0, 0, 1},
    };
    ASSERT_EQ(periods.size(), std::size(expected));
    for (std::size_t n = 0; n < periods.size(); ++n) {
        SCOPED_TRACE(n);
        const TGRekKomponentRoln &p = periods[n];
        const Expected &x = expected[n];
        EXPECT_EQ(p.Numer, n);
        EXPECT_EQ(p.Id, x.id);
        EXPECT_EQ(p.PierwszyIndeks, x.first);
        EXPECT_EQ(p.OstatniIndeks, x.last);
        EXPECT_EQ(p.IdKierowcy, x.driver);
        EXPECT_EQ(p.Ruch, x.movement);
        ASSERT_TRUE(p.Podsumowanie);
        const TGRekEV_PodsumowanieOgolne &s = *p.Podsumowanie;
        EXPECT_EQ(s.LiczbaTankowan(), x.refuels);
        EXPECT_DOUBLE_EQ(s.Tankowania(), 10.0 * x.refuels);
        EXPECT_EQ(s.LiczbaUbytkow(), x.drains);
        EXPECT_DOUBLE_EQ(s.Ubytki(), 2.0 * x.drains);
        EXPECT_EQ(s.LiczbaSkokowLicznikaPaliwa(), x.jumps);
        EXPECT_EQ(s.SumaSkokowLicznikaPaliwa(), 30 * x.jumps);
        // CAN fuel less the jumps (3 L)
        EXPECT_DOUBLE_EQ(s.ZuzycieLicznik(), 10.0 * (x.last - x.first) - 3 * x.jumps);
        // every byte of the reset the summary did not fill: the idle values -1, the colour white
        EXPECT_EQ(s.CzasJalowy(), -1.0);
        EXPECT_EQ(s.KolorGrupy(), 0xFFFFFF);
        EXPECT_TRUE(s.LinieWirt.empty());
    }

    // without a flag-21 event the periods stand as from the first event (whose own flag 21 is
    // not "the next")
    std::vector<Z> plain{qarnEv(0), qarnEv(10), qarnEv(20)};
    plain[0].UstawFlage1(Z::F1_Przeliczenie, true);
    plain[1].UstawWejscia(4);
    plain[1].UstawFlagi2(4);
    const qarn::Zdarzenia boundPlain(plain, EVObliczenia::TUstawieniaPojazdu{});
    qarn::ListaOkresow plainPeriods;
    qarn::OkresyPrzyrzadow(true, false, defs, nullptr, false, 14, 0, 1e9, boundPlain, plainPeriods);
    ASSERT_EQ(plainPeriods.size(), 1u);
    EXPECT_EQ(plainPeriods[0].PierwszyIndeks, 1);
    EXPECT_EQ(plainPeriods[0].OstatniIndeks, 2);
    EXPECT_EQ(plainPeriods[0].ZnacznikWejscia, 2);
}

TEST(QarnGroups, RunsByGroupTextAndEmptyResults)
{
    // two groups: "Pole A" for 0..20 (the run ends at the first "Pole B" event), "Pole B" on
    std::vector<Z> list{qarnEv(0), qarnEv(10), qarnEv(20), qarnEv(30), qarnEv(40)};
    qarnJazda(list[0], true);
    for (int i = 0; i < 5; ++i) {
        qarnLiczniki(list[std::size_t(i)], 5000 * i);
        list[std::size_t(i)].UstawPaliwo(100 - i);
        list[std::size_t(i)].UstawNazwaOkresu(i < 2 ? "Pole A" : "Pole B");
    }
    list[0].UstawKolorNapisuOkresu(5);
    const qarn::Zdarzenia bound(list, EVObliczenia::TUstawieniaPojazdu{});
    for (int kind : {1, 14}) {
        SCOPED_TRACE(kind);
        qarn::ListaPodsumowan groups;
        qarn::PodsumowaniaWgGrup(nullptr, nullptr, bound, nullptr, {}, kind, 2, groups, 0, 1e9);
        ASSERT_EQ(groups.size(), 2u);
        const TGRekEV_PodsumowanieOgolne &a = *groups[0];
        EXPECT_EQ(a.NazwaGrupy(), QByteArray("Pole A"));
        EXPECT_EQ(a.KolorNapisuGrupy(), 5);
        EXPECT_EQ(a.Pierwszy(), 0);
        EXPECT_EQ(a.Dystans(), 10000);
        EXPECT_DOUBLE_EQ(a.ZuzyciePoziom(), 2);
        EXPECT_DOUBLE_EQ(a.Poczatek(), list[0].Czas());
        EXPECT_DOUBLE_EQ(a.Koniec(), list[2].Czas());
        // 2 L over 10 km, or over the 20 driving minutes per hour
        EXPECT_DOUBLE_EQ(a.SrednieZuzyciePoziom(), kind == 14 ? 6 : 20);
        EXPECT_EQ(a.SredniaPredkosc(), 30);
        EXPECT_EQ(a.ProcentDanych(), 100);
        EXPECT_EQ(groups[1]->Dystans(), 10000);
        EXPECT_DOUBLE_EQ(groups[1]->Koniec(), list[4].Czas());
    }

    for (const char *text : {"", "Niezdefiniowany"}) {
        std::vector<Z> plain{qarnEv(0), qarnEv(10), qarnEv(20)};
        for (Z &e : plain)
            e.UstawNazwaOkresu(text);
        const qarn::Zdarzenia b(plain, EVObliczenia::TUstawieniaPojazdu{});
        qarn::ListaPodsumowan groups;
        qarn::PodsumowaniaWgGrup(nullptr, nullptr, b, nullptr, {}, 1, 2, groups, 0, 1e9);
        EXPECT_TRUE(groups.empty()) << text;
    }
}

TEST(QarnSummary, EmptyRangesLeaveTheSummaryReset)
{
    std::vector<Z> list = qarnPrzejazd(5000, 10, 1, 10, 10);
    const qarn::Zdarzenia bound(list, EVObliczenia::TUstawieniaPojazdu{});
    TGRekEV_PodsumowanieOgolne s;
    qarn::PodsumowanieOkresu(nullptr, nullptr, bound, nullptr, {}, 1, 2, s, kQarnDzien + 2, kQarnDzien + 3);
    EXPECT_EQ(s.Dystans(), 0);
    EXPECT_EQ(s.CzasJalowy(), -1.0);
    EXPECT_EQ(qarn::ZakresZdarzen(bound, kQarnDzien + 2, kQarnDzien + 3), std::make_pair(-1, -1));
    // a first index after the last changes nothing
    qarn::ObliczPodsumowanie(nullptr, nullptr, bound, nullptr, {}, 1, 2, s, 1, 0);
    EXPECT_EQ(s.Dystans(), 0);

    int first = 0, last = 0;
    std::int32_t driver = 5;
    list[0].UstawId(1, 321);
    const qarn::Zdarzenia rebound(list, EVObliczenia::TUstawieniaPojazdu{});
    qarn::PodsumowanieProste(rebound, nullptr, false, 14, s, 0, 1e9, first, last, driver);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(driver, 321);
    EXPECT_DOUBLE_EQ(s.SrednieZuzyciePoziom(), 6);
}

TEST(QarnSummary, StateTimesOverAllTimeAndWorkAtStandstill)
{
    // the state byte: 0 from the start, 2 from 10 minutes, none (255) from 30; driving or not
    std::vector<Z> states{qarnEv(0), qarnEv(10), qarnEv(30), qarnEv(40)};
    states[1].UstawFlage3(Z::F3_PrzedzialPredkosci, true);
    states[1].UstawPrzedzialPredkosci(2);
    states[2].UstawFlage3(Z::F3_PrzedzialPredkosci, true);
    states[2].UstawPrzedzialPredkosci(255);
    const TGRekEV_PodsumowanieOgolne t = qarnPodsumuj(states, 1);
    EXPECT_EQ(t.CzasWPrzedziale(0), 600);
    EXPECT_EQ(t.CzasWPrzedziale(1), 0);
    EXPECT_EQ(t.CzasWPrzedziale(2), 1200);

    // standing with input 1 on for an hour, then half an hour of driving: with KSY2 bit 8 the
    // standstill figures count and a farm machine without engine minutes gets its consumption
    // over the driving and standstill minutes
    std::vector<Z> list{qarnEv(0), qarnEv(30), qarnEv(60), qarnEv(90)};
    qarnJazda(list[0], false);
    qarnJazda(list[2], true);
    qarnJazda(list[3], false);
    for (int i = 0; i < 4; ++i) {
        list[std::size_t(i)].UstawWejscia(i < 3 ? 1 : 0);
        list[std::size_t(i)].UstawLicznikPaliwa(20 * i);
        list[std::size_t(i)].UstawPaliwo(100 - 2 * i);
    }
    qarnLiczniki(list[3], 20000);
    for (std::int32_t ksy2 : {0, 1 << 8}) {
        SCOPED_TRACE(ksy2);
        EVObliczenia::TUstawieniaPojazdu settings;
        settings.KSY2 = ksy2;
        const qarn::Zdarzenia bound(list, settings);
        TGRekEV_PodsumowanieOgolne s;
        qarn::PodsumowanieOkresu(nullptr, nullptr, bound, nullptr, {}, 14, 2, s, 0, 1e9);
        const bool on = ksy2 != 0;
        EXPECT_NEAR(s.CzasPostojuNaZaplonie(), on ? 60.0 / 1440 : 0, 1e-9);
        EXPECT_DOUBLE_EQ(s.ZuzyciePostojLicznik(), on ? 4 : 0);
        EXPECT_DOUBLE_EQ(s.ZuzyciePostojPoziom(), on ? 4 : 0);
        EXPECT_NEAR(s.SrednieZuzycieLicznik(), on ? 4 : 12, 1e-9);
        EXPECT_NEAR(s.SrednieZuzyciePoziom(), on ? 4 : 12, 1e-9);
    }
}

TEST(QarnSummary, DataShareWithGapsInsideAndAtThePeriodsEnds)
{
    // a gap from 20 to 40 minutes inside an 80-minute range; then, besides it, the period's
    // start 20 minutes before a first event that ends a gap, or its end 20 minutes after a last
    // event that begins one
    struct Case
    {
        const char *what;
        bool gapBeforeFirst, gapAfterLast;
        int expected;
    };
    const Case cases[] = {
            {"inside only", false, false, 75},
            {"and before the first event", true, false, 60},
            {"and after the last event", false, true, 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Z> list{qarnEv(0), qarnEv(20), qarnEv(40), qarnEv(80)};
        list[1].UstawFlage1(Z::F1_BrakDanych, true);
        list[2].UstawFlage1(Z::F1_BrakDanych, true);
        list[2].UstawFlage1(Z::F1_KoniecBraku, true);
        if (c.gapBeforeFirst) {
            list[0].UstawFlage1(Z::F1_BrakDanych, true);
            list[0].UstawFlage1(Z::F1_KoniecBraku, true);
        }
        if (c.gapAfterLast)
            list[3].UstawFlage1(Z::F1_BrakDanych, true);
        const qarn::Zdarzenia bound(list, EVObliczenia::TUstawieniaPojazdu{});
        const double from = list[0].Czas() - 20.0 / 1440, to = list[3].Czas() + 20.0 / 1440;
        TGRekEV_PodsumowanieOgolne s;
        qarn::PodsumowanieOkresu(nullptr, nullptr, bound, nullptr, {}, 1, 2, s, from, to);
        EXPECT_EQ(s.ProcentDanych(), c.expected);
        EXPECT_DOUBLE_EQ(s.Poczatek(), c.gapBeforeFirst ? from : list[0].Czas());
        EXPECT_DOUBLE_EQ(s.Koniec(), c.gapAfterLast ? to : list[3].Czas());
    }
}

} // namespace
