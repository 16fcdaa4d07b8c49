// The summary rows of the working-time report from device events: the day rows cut at 23:59:59,
// the week rows by the period's week key, the period row, the vehicle rows, the mode list and its
// accumulators, the derived values, the period filter and the options that change the rows.
#include "EvCzasPracyTestowe.h"
#include "tacho/EV_PodsumowaniaCzasuPracy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace czas_pracy;
using czptest::at;
using P = TRekEkranPods;

constexpr std::int32_t A = 11, B = 22;

// A summary input interval: vehicle SN, distance in km on every counter, fuel used (-1: not
// computed).
TRekEkranSzczeg odc(std::int32_t rodzaj, TDateTime a, TDateTime b, std::int32_t sn = A,
                    double km = 0, double zuzycie = -1)
{
    TRekEkranSzczeg r = TRekEkranSzczeg::Przerwa(a, b, 12);
    r.Rodzaj = rodzaj;
    r.SN = sn;
    r.IdPojazdu = sn + 1000;
    r.Kraj = 1;
    r.NazwaPojazdu = QStringLiteral("P%1").arg(sn);
    const auto m = static_cast<std::int32_t>(std::lround(km * 1000));
    r.Dystans = {m, m, m};
    r.Zuzycie = zuzycie;
    return r;
}

std::int64_t sek(double span)
{
    return std::llround(span * 86400);
}

struct Podsumowanie
{
    czptest::FakeZrodlo zrodlo;
    TOpcjeCzasuPracy opcje;
    TWariantPodsumowan wariant;
    TDateTime od = at(1, 0, 0), doCzasu = at(7, 23, 59); // Monday to Sunday
    TListaPodsumowan w;
    QStringList tryby;

    void wyznacz(const TListaOdcinkow &o)
    {
        WyznaczPodsumowania(w, tryby, o, od, doCzasu, opcje, zrodlo, wariant);
    }
    const P *dzien(int d) const
    {
        for (const P &x : w)
            if (x.Rodzaj == P::Dzien && velmo::dayNumber(x.Data) == velmo::dayNumber(at(d, 0, 0)))
                return &x;
        return nullptr;
    }
    const P *tydzien(int nr) const
    {
        for (const P &x : w)
            if (x.Rodzaj == P::Tydzien && x.NumerTygodnia == nr)
                return &x;
        return nullptr;
    }
    const P &okres() const
    {
        for (const P &x : w)
            if (x.Rodzaj == P::Okres)
                return x;
        static const P brak;
        ADD_FAILURE() << "no period row";
        return brak;
    }
    // "1/1 1/2 ... 2/11 3 4/11": kind / day of the tests, the week number, or the SN.
    QString uklad() const
    {
        QStringList s;
        for (const P &x : w) {
            if (x.Rodzaj == P::Dzien)
                s << QStringLiteral("1/%1").arg(velmo::dayNumber(x.Data)
                                                - velmo::dayNumber(at(0, 0, 0)));
            else if (x.Rodzaj == P::Tydzien)
                s << QStringLiteral("2/%1").arg(x.NumerTygodnia);
            else if (x.Rodzaj == P::Okres)
                s << QStringLiteral("3");
            else
                s << QStringLiteral("4/%1").arg(x.SN);
        }
        return s.join(QLatin1Char(' '));
    }
};

TEST(EvCzpPods, DayRowsCountOnlyUpTo235959AndDrivingPastTheDayApart)
{
    Podsumowanie p;
    p.wyznacz({odc(OdcinekJazda, at(1, 23, 0), at(2, 1, 0), A, 120),
               odc(OdcinekPraca, at(3, 23, 0), at(4, 1, 0))});
    const P *d1 = p.dzien(1), *d2 = p.dzien(2), *d3 = p.dzien(3), *d4 = p.dzien(4);
    ASSERT_TRUE(d1 && d2 && d3 && d4);
    EXPECT_EQ(sek(d1->Jazda), 59 * 60 + 59);
    EXPECT_EQ(sek(d1->JazdaPoDobie), 3600 + 1);
    EXPECT_EQ(sek(d1->JazdaDobowa), 7200);
    EXPECT_EQ(sek(d1->Przerwa), 86400 - 3599);
    EXPECT_EQ(d1->StosunekJP, 8);                         // 7200 / (7200 + 82801)
    EXPECT_EQ(d1->VSrednia, 60);                          // 120 km in 120 minutes
    EXPECT_EQ(d1->Kraj.Czas, at(2, 1, 0) - at(1, 23, 0)); // the home block takes it whole
    EXPECT_EQ(sek(d3->Praca), 59 * 60 + 59);
    // the second days get nothing: a day with no interval of its own has a whole day of break
    for (const P *d : {d2, d4}) {
        P pusty;
        pusty.Rodzaj = P::Dzien;
        pusty.Data = d->Data;
        pusty.TP1 = 12;
        pusty.Przerwa = 1.0;
        EXPECT_EQ(*d, pusty);
    }
    // the week and the period take both intervals whole
    EXPECT_EQ(sek(p.tydzien(11)->Jazda), 7200);
    EXPECT_EQ(sek(p.tydzien(11)->Praca), 7200);
    EXPECT_EQ(sek(p.okres().Jazda), 7200);
    EXPECT_EQ(sek(p.okres().Praca), 7200);
}

TEST(EvCzpPods, PeriodRowOfSevenDaysWithTenHoursOfDriving)
{
    Podsumowanie p;
    p.wyznacz({odc(OdcinekJazda, at(1, 8, 0), at(1, 18, 0), A, 500)});
    const P &o = p.okres();
    EXPECT_EQ(sek(o.Jazda), 36000);
    EXPECT_DOUBLE_EQ(o.Przerwa, 7.0 - o.Jazda);
    EXPECT_DOUBLE_EQ(o.JazdaDobowa, o.Jazda / 7);
    EXPECT_EQ(o.StosunekJP, 6); // 10 h of 7 days
    EXPECT_EQ(o.IloscPojazdow, 1);
    EXPECT_EQ(o.VSrednia, 50);
    // the week row: seven days less the driving, a seventh of it a day
    const P *t = p.tydzien(11);
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(t->Przerwa, 7.0 - t->Jazda);
    EXPECT_DOUBLE_EQ(t->JazdaDobowa, t->Jazda / 7);
}

TEST(EvCzpPods, RowsInOrderWeeksAfterTheirLastDayVehiclesByFirstAppearance)
{
    Podsumowanie p;
    p.doCzasu = at(14, 23, 59);
    p.zrodlo.tp1[B + 1000] = 14;
    p.wyznacz({odc(OdcinekJazda, at(1, 8, 0), at(1, 9, 0), B, 10),
               odc(OdcinekJazda, at(1, 10, 0), at(1, 11, 0), A, 10),
               odc(OdcinekOdpoczynek, at(2, 8, 0), at(2, 9, 0), A),
               odc(OdcinekJazda, at(8, 8, 0), at(8, 9, 0), A, 10)});
    EXPECT_EQ(p.uklad(), QStringLiteral("1/1 1/2 1/3 1/4 1/5 1/6 1/7 2/11 1/8 1/9 1/10 1/11 1/12 "
                                        "1/13 1/14 2/12 3 4/22 4/11"));
    EXPECT_EQ(p.dzien(1)->IloscPojazdow, 2);
    EXPECT_EQ(p.dzien(8)->IloscPojazdow, 1);
    EXPECT_EQ(p.tydzien(11)->IloscPojazdow, 2);
    EXPECT_EQ(p.tydzien(12)->IloscPojazdow, 1);
    EXPECT_EQ(p.okres().IloscPojazdow, 2);
    EXPECT_EQ(p.okres().TP1, 12); // the last interval's
    const P &vB = p.w[p.w.size() - 2];
    const P &vA = p.w.back();
    EXPECT_EQ(vB.NazwaPojazdu, QStringLiteral("P22"));
    EXPECT_EQ(vB.TP1, 14);
    EXPECT_EQ(sek(vA.Jazda), 7200);
    EXPECT_EQ(sek(vA.Odpoczynek), 3600);
    EXPECT_EQ(vA.Dystans, (Dystanse{20000, 20000, 20000}));
    EXPECT_EQ(vA.VSrednia, 10);
    EXPECT_EQ(vA.IloscPojazdow, 0);
    EXPECT_EQ(vA.Przerwa, 0); // vehicle rows have no break, share or daily driving
    EXPECT_EQ(vA.StosunekJP, 0);
}

TEST(EvCzpPods, AWeekStaysOnlyWhenItsDatePlusSixDaysLiesInThePeriod)
{
    const struct
    {
        int koniec; // the period's last day, from Monday day 1
        bool tydzien11, tydzien12;
    } przypadki[] = {{7, false, false}, {14, true, true}, {13, true, false}};
    for (const auto &c : przypadki) {
        Podsumowanie p;
        p.doCzasu = at(c.koniec, 23, 59);
        p.wyznacz({odc(OdcinekJazda, at(3, 8, 0), at(3, 9, 0))}); // Wednesday
        EXPECT_EQ(p.tydzien(11) != nullptr, c.tydzien11) << c.koniec;
        EXPECT_EQ(p.tydzien(12) != nullptr, c.tydzien12) << c.koniec;
        if (p.tydzien(11)) {
            EXPECT_EQ(p.tydzien(11)->Data, at(3, 8, 0));
        }
        if (const P *t = p.tydzien(12)) { // a week without any interval: seven days of break
            EXPECT_EQ(t->Data, at(8, 0, 0));
            EXPECT_EQ(t->Przerwa, 7.0);
            EXPECT_EQ(t->Jazda, 0);
        }
    }
}

TEST(EvCzpPods, FuelAddsOnlyWhereItWasComputed)
{
    Podsumowanie p;
    p.wyznacz({odc(OdcinekJazda, at(1, 8, 0), at(1, 8, 5), A, 1),
               odc(OdcinekJazda, at(1, 9, 0), at(1, 10, 0), A, 60, 20),
               odc(OdcinekJazda, at(1, 11, 0), at(1, 11, 4), A, 2)});
    // 20 litres, not 18: the two short drives have no fuel figure (-1) and add nothing
    EXPECT_DOUBLE_EQ(p.dzien(1)->Zuzycie, 20);
    EXPECT_DOUBLE_EQ(p.okres().Zuzycie, 20);
    EXPECT_DOUBLE_EQ(p.w.back().Zuzycie, 20);
    EXPECT_DOUBLE_EQ(p.dzien(1)->SrednieZuzycie, 20 / 0.63);
}

TEST(EvCzpPods, ModesAndTheirAccumulators)
{
    Podsumowanie p;
    p.opcje.RozrozniajSluzbowe = true;
    auto zTrybem = [](TRekEkranSzczeg r, const char *tryb) {
        r.TrybPracy = QString::fromUtf8(tryb);
        return r;
    };
    p.wyznacz({zTrybem(odc(OdcinekJazda, at(1, 8, 0), at(1, 9, 0), A, 10), "We1"),
               TRekEkranSzczeg::Przerwa(at(1, 9, 0), at(1, 10, 0), 12),
               zTrybem(odc(OdcinekJazdaPrywatna, at(1, 10, 0), at(1, 11, 0), A, 5), "We1"),
               zTrybem(odc(OdcinekOdpoczynek, at(1, 11, 0), at(1, 12, 0)), "We1"),
               zTrybem(odc(OdcinekJazda, at(1, 12, 0), at(1, 12, 30), A, 1), ""),
               zTrybem(odc(OdcinekOdpoczynek, at(1, 13, 0), at(1, 14, 0)), "We2")});
    // one mode for the text of two drives, none for an empty text or a rest's text
    EXPECT_EQ(p.tryby, (QStringList{QStringLiteral("Służbowy"), QStringLiteral("Prywatny"),
                                    QStringLiteral("We1")}));
    auto godziny = [](const P &w) {
        QList<double> h;
        for (const TRekSumaTrybu &t : w.Tryby)
            h << std::round(t.Czas * 24 * 10) / 10;
        return h;
    };
    // day and week rows: only the driving; "Prywatny" only the private driving
    EXPECT_EQ(godziny(*p.dzien(1)), (QList<double>{1.5, 1, 2}));
    EXPECT_EQ(godziny(*p.tydzien(11)), (QList<double>{1.5, 1, 2}));
    // the period: "Prywatny" everything but business driving, the gap included; the text's mode
    // also the rest with that text
    EXPECT_EQ(godziny(p.okres()), (QList<double>{1.5, 4, 3}));
    EXPECT_EQ(p.dzien(1)->Tryby[0].Dystans, (Dystanse{11000, 11000, 11000}));
    EXPECT_EQ(p.dzien(2)->Tryby.size(), 3u); // every row one accumulator per mode
    EXPECT_TRUE(p.w.back().Tryby == std::vector<TRekSumaTrybu>(3)); // vehicle rows: none added

    p.opcje.RozrozniajSluzbowe = false;
    p.wyznacz({zTrybem(odc(OdcinekJazda, at(1, 8, 0), at(1, 9, 0)), "We1")});
    EXPECT_EQ(p.tryby, QStringList{QStringLiteral("We1")});
}

TEST(EvCzpPods, OnlyActiveDaysDropsRestOnlyDaysButWeekAndPeriodKeepTheirRest)
{
    Podsumowanie p;
    p.opcje.TylkoDniAktywne = true;
    p.wyznacz({odc(OdcinekJazda, at(1, 8, 0), at(1, 9, 0), A, 50),
               odc(OdcinekOdpoczynek, at(2, 8, 0), at(2, 16, 0))});
    EXPECT_EQ(p.uklad(), QStringLiteral("1/1 2/11 3 4/11"));
    EXPECT_EQ(sek(p.tydzien(11)->Odpoczynek), 8 * 3600);
    EXPECT_EQ(sek(p.okres().Odpoczynek), 8 * 3600);
}

TEST(EvCzpPods, BreakIntoRestOptions)
{
    const struct
    {
        bool wliczaj, traktuj;
        double odpoczynek, przerwa; // day 1 in hours
    } przypadki[] = {
            {false, false, 2, 23}, {true, false, 25, 23}, {false, true, 2, 0}, {true, true, 2, 0}};
    for (const auto &c : przypadki) {
        Podsumowanie p;
        p.opcje.WliczajPrzerwe = c.wliczaj;
        p.opcje.PrzerwaJakOdpoczynek = c.traktuj;
        p.wyznacz({odc(OdcinekJazda, at(1, 0, 0), at(1, 1, 0)),
                   odc(OdcinekOdpoczynek, at(1, 1, 0), at(1, 3, 0))});
        EXPECT_EQ(sek(p.dzien(1)->Odpoczynek), std::llround(c.odpoczynek * 3600))
                << c.wliczaj << c.traktuj;
        EXPECT_EQ(sek(p.dzien(1)->Przerwa), std::llround(c.przerwa * 3600))
                << c.wliczaj << c.traktuj;
        EXPECT_EQ(sek(p.dzien(2)->Przerwa), c.traktuj ? 0 : 86400) << c.wliczaj << c.traktuj;
    }
}

TEST(EvCzpPods, DerivedValuesShareHalfToEvenAveragesPerHourAndClamps)
{
    Podsumowanie p;
    p.zrodlo.tp1[B + 1000] = 14;
    TRekEkranSzczeg cofniety = odc(OdcinekJazda, at(3, 8, 0), at(3, 8, 30), A, 0, -3);
    cofniety.Dystans = {-500, -500, -500}; // a counter reset: no negative distance is shown
    cofniety.VMax = -4;
    TRekEkranSzczeg naGodzine = odc(OdcinekJazda, at(4, 8, 0), at(4, 9, 0), B, 60, 20);
    naGodzine.TP1 = 14;
    naGodzine.ZuzycieCan = 30;
    p.wyznacz({odc(OdcinekJazda, at(1, 0, 0), at(1, 3, 0)),
               odc(OdcinekJazda, at(2, 0, 0), at(2, 9, 0)), cofniety, naGodzine});
    EXPECT_EQ(p.dzien(1)->StosunekJP, 12); // 12.5
    EXPECT_EQ(p.dzien(2)->StosunekJP, 38); // 37.5
    EXPECT_EQ(p.dzien(3)->Dystans, (Dystanse{0, 0, 0}));
    EXPECT_EQ(p.dzien(3)->Kraj.Dystans, (Dystanse{0, 0, 0}));
    EXPECT_EQ(p.dzien(3)->VMax, 0);
    EXPECT_DOUBLE_EQ(p.dzien(3)->Zuzycie, -3); // fuel figures are not clamped
    EXPECT_EQ(p.dzien(4)->TP1, 14);
    EXPECT_DOUBLE_EQ(p.dzien(4)->SrednieZuzycie, 20);
    EXPECT_DOUBLE_EQ(p.dzien(4)->SrednieZuzycieCan, 30);
    EXPECT_EQ(p.dzien(4)->VSrednia, 60);
    EXPECT_DOUBLE_EQ(p.w.back().SrednieZuzycie, 20); // the vehicle row of B, per hour too
}

TEST(EvCzpPods, AbroadBlockAndTheNewerReportsRowsWithoutBreak)
{
    TRekEkranSzczeg zagranica = odc(OdcinekJazda, at(1, 10, 0), at(1, 12, 0), A, 30);
    zagranica.Kraj = 0;
    const TListaOdcinkow o = {odc(OdcinekJazda, at(1, 8, 0), at(1, 9, 0), A, 40), zagranica};

    Podsumowanie p;
    p.wyznacz(o);
    EXPECT_EQ(sek(p.dzien(1)->Kraj.Czas), 3600);
    EXPECT_EQ(p.dzien(1)->Kraj.Dystans[0], 40000);
    EXPECT_EQ(sek(p.dzien(1)->Zagranica.Czas), 7200);
    EXPECT_EQ(p.dzien(1)->Zagranica.Dystans[1], 30000);
    EXPECT_GT(p.dzien(1)->Przerwa, 0);

    Podsumowanie n;
    n.wariant.PrzerwaIUdzial = false;
    n.doCzasu = at(14, 23, 59);
    n.wyznacz(o);
    for (const P &w : n.w) {
        EXPECT_EQ(w.Przerwa, 0) << w.Rodzaj;
        EXPECT_EQ(w.StosunekJP, 0) << w.Rodzaj;
        EXPECT_EQ(w.JazdaDobowa, 0) << w.Rodzaj;
    }
    EXPECT_EQ(n.dzien(1)->VSrednia, 23); // 70 km in 180 minutes
    EXPECT_EQ(n.tydzien(11)->VSrednia, 23);
    EXPECT_EQ(n.okres().VSrednia, 23);
    EXPECT_EQ(n.uklad(), QStringLiteral("1/1 1/2 1/3 1/4 1/5 1/6 1/7 2/11 1/8 1/9 1/10 1/11 1/12 "
                                        "1/13 1/14 2/12 3 4/11"));

    WyczyscPodsumowania(n.w, n.tryby);
    EXPECT_TRUE(n.w.empty());
}

} // namespace
