// The detailed report's data side: standby runs, gap records, positions by filter, the trimmed
// fuel mean, the smoothing and the per-position telemetry.
#include "core/RoboczeGeometria.h"
#include "reporting/detail/RaportSzczegolowyDane.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kMinuta = 1.0 / 1440;
constexpr double kSekunda = 1.0 / 86400;
const double kStart = 46000.5;

struct Rek
{
    double sekundy = 0;
    int rodzaj = 1;
    double metry = 0; // north of a fixed point
    int sp = 0;       // 1 refuel, 2 loss
    double paliwo = 0;
    int predkosc = 0;
    bool zaplon = true;
};

TRekZdarzenieStare rekord(const Rek &d)
{
    TRekZdarzenieStare r;
    r.UstawCzas(kStart + d.sekundy * kSekunda);
    int dd = 0, fr = 0;
    Robocze::StopnieNaDDMM(52.0 + d.metry / 111195.0, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(19.0, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    r.UstawStan2(std::uint8_t(d.rodzaj));
    r.UstawWejscia(d.zaplon ? 1 : 0);
    r.UstawPredkosc(std::uint8_t(d.predkosc));
    r.UstawPaliwoBDZ(d.paliwo);
    if (d.sp == 1)
        r.UstawSP1(1);
    if (d.sp == 2)
        r.UstawSP2(1);
    return r;
}

struct Raport
{
    std::vector<TRekZdarzenieStare> lista;
    TORaportSzczegolowyDane d;

    explicit Raport(const std::vector<Rek> &rekordy, int filtr = 1, bool scalaj = true)
    {
        for (const Rek &r : rekordy)
            lista.push_back(rekord(r));
        d.Zdarzenia = &lista;
        d.Filtr = filtr;
        d.ScalajCzuwanie = scalaj;
        d.PrzygotujZdarzenia();
        d.BudujPozycje();
    }
    int przerwy() const
    {
        int n = 0;
        for (const TDodatekZdarzenia &x : d.Dodatki)
            n += x.Luka ? 1 : 0;
        return n;
    }
};

TEST(RaportSzczegolowyDane, TrimmedMeanKeepsTheLevelsNearestTheMean)
{
    struct Przypadek
    {
        std::vector<double> w;
        double oczekiwana;
    } przypadki[] = {
            {{10, 10, 10, 50}, 10},     // mean 20: the two nearest are 10 and 10
            {{10, 20, 60}, 30},         // three or fewer: the plain mean
            {{}, 0},                    // no samples
            {{5, 6, 7, 8, 9, 100}, 7.5}, // mean 22.5: the four nearest are 6..9
    };
    for (const Przypadek &p : przypadki)
        EXPECT_DOUBLE_EQ(TORaportSzczegolowyDane::SredniaObcieta(p.w), p.oczekiwana);
}

TEST(RaportSzczegolowyDane, GapRecordsStandWhereDataFallSilent)
{
    // three active reports a minute apart, then a fourth record `minuty` later
    struct Przypadek
    {
        int minuty;
        int rodzaj;
        double metry;
        int przerw;
    } przypadki[] = {
            {26, 1, 0, 1},    // two active reports 26 minutes apart
            {25, 1, 0, 0},    // 25 minutes is not over the limit
            {26, 3, 1000, 0}, // an SMS record 1 km away
            {26, 3, 3000, 1}, // an SMS record 3 km away
    };
    for (const Przypadek &p : przypadki) {
        Raport r(std::vector<Rek>{{0}, {60}, {120}, {120.0 + p.minuty * 60, p.rodzaj, p.metry}});
        SCOPED_TRACE(p.minuty * 10000 + p.rodzaj * 1000 + int(p.metry));
        ASSERT_EQ(r.przerwy(), p.przerw);
        ASSERT_EQ(r.lista.size(), 4u + std::size_t(p.przerw));
        if (p.przerw) {
            // the copy of the record before the gap, ending when data resume, as its own row
            EXPECT_DOUBLE_EQ(r.lista[3].Czas(), r.lista[2].Czas());
            EXPECT_DOUBLE_EQ(r.d.Dodatki[3].CzasKonca, r.lista[4].Czas());
            EXPECT_EQ(r.d.Pozycje.back().Rodzaj, 1);
            EXPECT_EQ(r.d.Pozycje[r.d.Pozycje.size() - 2].Rodzaj, 3);
        }
    }
    // fewer than four records never get a gap
    Raport krotki(std::vector<Rek>{{0}, {60}, {60.0 + 60 * 60}});
    EXPECT_EQ(krotki.przerwy(), 0);
}

TEST(RaportSzczegolowyDane, StandbyRunCollapsesIntoOneRowEndingAtItsLastTime)
{
    std::vector<Rek> w{{0, 1, 0, 0, 0, 30}};
    for (int i = 1; i <= 10; ++i)
        w.push_back({i * 60.0, 2, 0, 0, 0, 5});
    w.push_back({11 * 60.0, 4, 0, 0, 0, 5, false}); // kind 4 with ignition off is standby too
    w.push_back({12 * 60.0, 1, 0, 0, 0, 40});

    Raport scalony(w, 1, true);
    ASSERT_EQ(scalony.lista.size(), 3u);
    EXPECT_DOUBLE_EQ(scalony.d.Dodatki[1].CzasKonca, kStart + 11 * 60 * kSekunda);
    EXPECT_EQ(scalony.lista[1].Predkosc(), 0);
    ASSERT_EQ(scalony.d.Pozycje.size(), 3u);
    EXPECT_EQ(scalony.d.Pozycje[1].Rodzaj, 2);
    EXPECT_EQ(scalony.d.Pozycje[2].Rodzaj, 1);

    // with standby data shown the run stays whole
    Raport caly(w, 1, false);
    EXPECT_EQ(caly.lista.size(), w.size());
    for (const TRekPozycjaSzcz &p : caly.d.Pozycje)
        EXPECT_EQ(p.Rodzaj, 1);
}

TEST(RaportSzczegolowyDane, ARefuelOrALossInsideAStandbyRunKeepsAPositionOfItsOwn)
{
    for (const int sp : {1, 2}) {
        SCOPED_TRACE(sp);
        std::vector<Rek> w{{0, 1, 0, 0, 0, 30}};
        for (int i = 1; i <= 10; ++i)
            w.push_back({i * 60.0, 2, 0, i == 5 ? sp : 0, 100.0 + (i >= 5 ? 80 : 0), 0, false});
        w.push_back({11 * 60.0, 1, 0, 0, 180, 40});
        for (const int filtr : {0, 1, 3}) {
            SCOPED_TRACE(filtr);
            Raport r(w, filtr, true);
            // the run before the mark, the marked record, the run after it, the drive
            ASSERT_EQ(r.lista.size(), 5u);
            EXPECT_DOUBLE_EQ(r.d.Dodatki[1].CzasKonca, kStart + 4 * 60 * kSekunda);
            EXPECT_DOUBLE_EQ(r.lista[2].Czas(), kStart + 5 * 60 * kSekunda);
            EXPECT_DOUBLE_EQ(r.lista[3].Czas(), kStart + 6 * 60 * kSekunda);
            EXPECT_DOUBLE_EQ(r.d.Dodatki[3].CzasKonca, kStart + 10 * 60 * kSekunda);
            int znaczone = 0;
            for (const TRekPozycjaSzcz &p : r.d.Pozycje)
                if (p.Znacznik == sp) {
                    ++znaczone;
                    EXPECT_DOUBLE_EQ(p.Czas, kStart + 5 * 60 * kSekunda);
                }
            EXPECT_EQ(znaczone, 1);
        }
    }
}

TEST(RaportSzczegolowyDane, PositionsByFilter)
{
    // events 30 s apart over 4 minutes, a refuel at 95 s
    std::vector<Rek> w;
    for (int s = 0; s <= 240; s += 30)
        w.push_back({double(s)});
    w.insert(w.begin() + 4, Rek{95, 1, 0, 1});
    struct Przypadek
    {
        int filtr;
        std::vector<int> pierwsze; // the first entry of each position
    } przypadki[] = {
            {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
            // a minute from each position's first event; the refuel opens its own
            {1, {0, 3, 4, 7}},
            {2, {0, 4}},
            {3, {0, 4}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.filtr);
        Raport r(w, p.filtr);
        ASSERT_EQ(r.d.Pozycje.size(), p.pierwsze.size());
        for (std::size_t k = 0; k < p.pierwsze.size(); ++k)
            EXPECT_EQ(r.d.Pozycje[k].IdZdarzenia, p.pierwsze[k]);
        // every entry points at the position that holds it, and that position starts at or
        // before it and lasts at most the filter's window
        for (std::size_t i = 0; i < r.d.Wpisy.size(); ++i) {
            const TRekPozycjaSzcz &poz = r.d.Pozycje[std::size_t(r.d.Wpisy[i].Pozycja)];
            EXPECT_LE(poz.IdZdarzenia, int(i));
            if (p.filtr > 0) {
                EXPECT_LE(r.lista[i].Czas() - poz.Czas,
                          TORaportSzczegolowyDane::MinutyFiltra(p.filtr) * kMinuta + 1e-9);
            }
        }
        const TRekWpisZdarzenia &tank = r.d.Wpisy[4];
        EXPECT_EQ(tank.Znacznik, 1);
        EXPECT_EQ(r.d.Pozycje[std::size_t(tank.Pozycja)].IdZdarzenia, 4);
        EXPECT_EQ(r.d.Pozycje[std::size_t(tank.Pozycja)].Znacznik, 1);
    }
}

TEST(RaportSzczegolowyDane, SmoothingWeighsBackAndStopsAtAMark)
{
    std::vector<TRekPozycjaSzcz> p(5);
    const double paliwo[] = {100, 0, 50, 10, 10};
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i].Paliwo = paliwo[i];
    p[2].Znacznik = 1;
    TORaportSzczegolowyDane::WygladzPaliwo(p);
    EXPECT_DOUBLE_EQ(p[0].Paliwo, 100);
    EXPECT_DOUBLE_EQ(p[1].Paliwo, (0 * 10 + 100 * 8) / 18.0);
    EXPECT_DOUBLE_EQ(p[2].Paliwo, 50); // the marked one keeps its level
    EXPECT_DOUBLE_EQ(p[3].Paliwo, 10); // nothing before the mark is weighed in
    EXPECT_DOUBLE_EQ(p[4].Paliwo, 10);

    // four back, weights 10, 8, 6, 4 over the values already smoothed
    std::vector<TRekPozycjaSzcz> q(5);
    q[4].Paliwo = 18;
    TORaportSzczegolowyDane::WygladzPaliwo(q);
    EXPECT_DOUBLE_EQ(q[4].Paliwo, 180.0 / 28);
}

TEST(RaportSzczegolowyDane, SmoothingOnlyWithoutFilterZero)
{
    std::vector<Rek> w;
    for (int i = 0; i < 6; ++i)
        w.push_back({i * 120.0, 1, 0, 0, i % 2 ? 100.0 : 0.0});
    for (int filtr : {0, 1}) {
        std::vector<TRekZdarzenieStare> lista;
        for (const Rek &r : w)
            lista.push_back(rekord(r));
        TORaportSzczegolowyDane d;
        d.Zdarzenia = &lista;
        d.Filtr = filtr;
        d.Wygladzanie = true;
        d.PrzygotujZdarzenia();
        d.BudujPozycje();
        ASSERT_EQ(d.Pozycje.size(), 6u);
        EXPECT_EQ(d.Pozycje[1].Paliwo == 100.0, filtr == 0) << filtr;
    }
}

TEST(RaportSzczegolowyDane, TelemetryPerPosition)
{
    std::vector<TRekZdarzenieStare> lista;
    const int obr[] = {900, 1500, 1100, 700};
    const int sat[] = {9, 6, 8, 7};
    const int temp[] = {-12, -13, -10, 4};
    for (int i = 0; i < 4; ++i) {
        TRekZdarzenieStare r = rekord({i * 40.0, 1, 0, 0, 0, 10 * (i + 1)});
        r.UstawOBR(obr[i]);
        r.zapisz(TRekZdarzenieStare::kOffsetLST, std::uint8_t(sat[i]));
        r.zapisz(TRekZdarzenieStare::kOffsetT1, std::int32_t(temp[i]));
        lista.push_back(r);
    }
    TORaportSzczegolowyDane d;
    d.Zdarzenia = &lista;
    d.Filtr = 1;
    d.PrzygotujZdarzenia();
    d.BudujPozycje();
    // positions start at entries 0 and 2 (80 s > 60 s from the first)
    ASSERT_EQ(d.Pozycje.size(), 2u);
    EXPECT_EQ(d.Pozycje[0].Obroty, 0);
    EXPECT_EQ(d.Pozycje[0].Predkosc, 0);
    EXPECT_EQ(d.Pozycje[0].Satelity, 0);
    // entries 0..2, both ends included
    EXPECT_EQ(d.Pozycje[1].Obroty, 1500);
    EXPECT_EQ(d.Pozycje[1].Predkosc, 30);
    EXPECT_EQ(d.Pozycje[1].Satelity, 6);
    EXPECT_EQ(d.Pozycje[1].Temperatura, -11); // -35 / 3 truncated

    // each event: the position's own first event
    d.Filtr = 0;
    d.BudujPozycje();
    ASSERT_EQ(d.Pozycje.size(), 4u);
    EXPECT_EQ(d.Pozycje[0].Obroty, 0);
    EXPECT_EQ(d.Pozycje[3].Obroty, 700);
    EXPECT_EQ(d.Pozycje[3].Satelity, 7);
    EXPECT_EQ(d.Pozycje[1].Temperatura, -13);

    // a single position keeps its mean speed and nothing else
    lista.resize(2);
    d.Filtr = 1;
    d.PrzygotujZdarzenia();
    d.BudujPozycje();
    ASSERT_EQ(d.Pozycje.size(), 1u);
    EXPECT_EQ(d.Pozycje[0].Predkosc, 15);
    EXPECT_EQ(d.Pozycje[0].Obroty, 0);
}

TEST(RaportSzczegolowyDane, EnteredPeriod)
{
    // Thursday 2026-03-12 10:15: the week from Monday the 9th
    const TOkresSzczeg d = TOkresSzczeg::Domyslny(46093.0 + 10.25 / 24);
    EXPECT_EQ(d.DataOd, QStringLiteral("26-03-09"));
    EXPECT_EQ(d.DataDo, QStringLiteral("26-03-12"));
    ASSERT_TRUE(d.Od().has_value());
    EXPECT_DOUBLE_EQ(*d.Od(), 46091.0 - 1);
    struct
    {
        double t;
        bool pozycji, zdarzenia;
    } przypadki[] = {
            {46090.0, true, true},
            {46090.0 - kSekunda, false, false},
            {46093.0 + 23.0 / 24 + 58 * kMinuta, true, true},
            // inside the last minute: only the events grid reaches to its end
            {46093.0 + 23.0 / 24 + 59 * kMinuta + 30 * kSekunda, false, true},
            {46094.0, false, false},
    };
    for (const auto &c : przypadki) {
        EXPECT_EQ(d.WOkresiePozycji(c.t), c.pozycji) << c.t;
        EXPECT_EQ(d.WOkresieZdarzenia(c.t), c.zdarzenia) << c.t;
    }
    TOkresSzczeg zly = d;
    zly.CzasDo = QStringLiteral("25:00");
    EXPECT_FALSE(zly.Do().has_value());
    EXPECT_FALSE(zly.WOkresiePozycji(46091.0));
}

} // namespace
