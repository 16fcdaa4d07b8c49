// The summary engine against the straightforward computation (PodsumowanieWzorcowe.h) over random
// simulated days: every byte of the summary record, its element texts and the event list the
// computation writes the drive state into must come out the same, whichever way the engine is
// called (bound list, per period, per range, adding to a summary that holds figures, the list
// grown after binding, the plain list function).
#include "PodsumowanieWzorcowe.h"

#include "events/ObliczPodsumowanie.h"
#include "events/PodsumowanieOgolne.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Z = TRekZdarzenie;
using S = TRekEV_PodsumowanieOgolne;
using EVObliczenia::TObliczeniaZdarzen;
using EVObliczenia::TOpcjeObliczen;
using EVObliczenia::TUstawieniaPojazdu;

constexpr std::uint32_t b(int n)
{
    return std::uint32_t(1) << n;
}

// A vehicle's days: drives and stops of random lengths with the counters, the fuel and the
// engine hours going on from event to event, and every mark the computation reads sprinkled over
// them (some events state the drive state, the others carry a stale bit 1 for the computation to
// overwrite). `rich` raises the share of marks so that the rare branches are walked often.
std::vector<Z> dni(std::mt19937 &rng, int days, bool rich)
{
    auto u = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto p = [&](double prob) { return std::uniform_real_distribution<double>(0, 1)(rng) < prob; };
    const double mark = rich ? 0.08 : 0.01;
    std::vector<Z> out;
    double t = 45292 + u(0, 300) + u(0, 86399) / 86400.0;
    const double end = t + days;
    std::int32_t odo[3] = {u(0, 1 << 20), u(0, 1 << 20), u(0, 1 << 20)};
    std::int32_t fuelCounter = u(0, 100000), engineHours = u(0, 50000);
    double level = u(50, 400);
    std::int16_t adBlue = std::int16_t(u(0, 300));
    bool driving = false, home = true;
    std::uint32_t inputs = 1;
    int phase = 0;
    while (t < end) {
        if (phase-- <= 0) {
            driving = !driving;
            phase = u(1, driving ? 120 : 40);
            inputs = driving ? (inputs | 1u) : (p(0.5) ? inputs & ~1u : inputs);
        }
        // mostly whole seconds as the devices send them, now and then any fraction, rarely a
        // long silence
        double step = u(1, driving ? 120 : 1800) / 86400.0;
        if (p(0.05))
            step += u(0, 999) / 86400000.0 + 0.5 / 86400000.0;
        if (p(0.003))
            step = u(1, 3);
        if (p(0.002))
            step = 0; // two events at one time
        t += step;
        Z e;
        e.UstawSN(1001);
        e.UstawCzas(t);
        const int metres = driving ? u(0, 3000) : (p(0.02) ? u(0, 30) : 0);
        for (int c = 0; c < 3; ++c)
            odo[c] += metres + (c == 1 ? 0 : u(0, 2));
        if (p(0.001))
            odo[1] -= u(0, 5000); // a counter going back
        e.UstawLicznik1(odo[0]);
        e.UstawLicznik2(odo[1]);
        e.UstawLicznik3(odo[2]);
        fuelCounter += driving ? u(0, 40) : u(0, 2);
        e.UstawLicznikPaliwa(fuelCounter);
        engineHours += (inputs & 1u) ? u(0, 3) : 0;
        e.UstawMotogodziny(engineHours);
        level -= driving ? u(0, 30) / 100.0 : 0;
        std::uint32_t f1 = 0;
        if (p(0.3) || p(0.5) == driving)
            f1 |= b(Z::F1_StanJazdy) | (driving ? b(Z::F1_Jazda) : 0);
        else if (p(0.5))
            f1 |= b(Z::F1_Jazda); // stale: the computation writes the state in force
        if (p(0.01))
            home = !home;
        if (home)
            f1 |= b(Z::F1_Kraj);
        for (int bit : {2, 13, 14, 16, 19, 20, 21, 24, 29, 31})
            if (p(0.05))
                f1 |= b(bit);
        for (int bit : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 18, 22, 23, 25, 26, 27, 28, 30})
            if (p(mark))
                f1 |= b(bit);
        if (p(mark))
            f1 |= b(Z::F1_BrakDanych) | b(Z::F1_KoniecBraku);
        if (f1 & (b(Z::F1_Tankowanie) | b(Z::F1_Ubytek))) {
            const double change = u(1, 4000) / 10.0 + (p(0.5) ? 0.05 : 0);
            e.UstawZmianaPaliwa(change);
            level += (f1 & b(Z::F1_Tankowanie)) ? change : -change;
        }
        e.UstawPaliwo(level);
        e.UstawFlagi1(f1);
        std::uint32_t f3 = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (p(mark))
                f3 |= b(bit);
        e.UstawFlagi3(f3);
        if (f3 & b(Z::F3_TankowanieAdBlue)) {
            const std::int16_t refill = std::int16_t(u(1, 200));
            adBlue = std::int16_t(adBlue + refill);
            e.UstawTankowanieAdBlue(refill);
        }
        e.UstawPoziomAdBlue(adBlue);
        // input changes on any of the 32 lines (the pedal and the cruise control may sit on any)
        std::uint32_t changed = 0;
        for (int bit = 0; bit < 32; ++bit)
            if (p(rich ? 0.04 : 0.003)) {
                changed |= b(bit);
                inputs ^= b(bit);
            }
        e.UstawWejscia(inputs);
        e.UstawFlagi2(changed);
        e.UstawPredkosc(driving ? u(0, 140) : 0);
        e.UstawVMax(driving ? u(0, 150) : 0);
        e.UstawObrotyMax(driving ? u(600, 3000) : u(0, 900));
        e.UstawObroty(p(0.5) ? u(1, 899) : u(0, 3000));
        e.UstawGPS(u(0, 12));
        e.UstawCKR(std::uint8_t(p(0.9) ? 7 : u(0, 3)));
        e.UstawPrzedzialPredkosci(std::uint8_t(u(0, 5)));
        e.UstawKategoriaB(std::uint8_t(u(0, 7)));
        e.UstawLicznik492(std::uint16_t(u(0, 65535)));
        e.UstawLicznik494(std::uint16_t(u(0, 65535)));
        for (int i = 1; i <= 3; ++i)
            e.UstawPrzyrostLicznika(i, u(-500, 5000));
        e.UstawSkokLicznika(u(-1000, 100000));
        e.UstawSkokLicznikaPaliwa(u(-100, 1000));
        e.UstawDystansNaMagnesie(u(0, 20000));
        e.UstawPrzeciazenieA(std::int16_t(u(-3, 3)));
        e.UstawPrzeciazenieB(std::int16_t(u(-3, 3)));
        e.UstawKlasyPrzeciazen(u(0, 15));
        if (f1 & b(Z::F1_Kodowane)) {
            e.UstawKodZdarzenia(u(1, 40)); // more codes than the table holds
            static const char *const texts[] = {"Ładunek [12] kg", "Postój [3]", "Drzwi",
                                                "Ładunek [7] kg", "[1] [2] [3]", ""};
            e.UstawTekstZdarzenia(texts[u(0, 5)]);
        }
        out.push_back(e);
    }
    return out;
}

TUstawieniaPojazdu ustawienia(std::mt19937 &rng)
{
    TUstawieniaPojazdu v;
    v.KSY2 = std::int32_t(rng() & ((1u << 8) | (1u << 10) | 0xFFu));
    v.WejsciePedalu = std::uint8_t(rng() % 3 == 0 ? 255 : rng() % 32);
    v.WejscieTempomatu = std::uint8_t(rng() % 3 == 0 ? 255 : rng() % 32);
    return v;
}

TOpcjeObliczen opcje(std::mt19937 &rng)
{
    TOpcjeObliczen o;
    o.DodajDystansNaMagnesie = rng() & 1;
    o.ZostawSkokiLicznika = rng() & 1;
    o.ZostawSkokiLicznikaPaliwa = rng() & 1;
    o.OdejmijPrzyrostyB18 = rng() & 1;
    o.Tryb = rng() % 2 ? 14 : int(rng() % 14);
    o.Zrodlo = int(rng() % 5);
    return o;
}

// A summary that already holds figures (and names, texts and padding): the computation adds to
// what it holds, and a reset keeps what it must.
S zapisane(std::mt19937 &rng)
{
    S s;
    for (std::uint8_t &byte : s.obraz())
        byte = std::uint8_t(rng());
    // doubles of moderate size, so that sums stay ordinary numbers
    for (std::size_t o : {0, 8, 16, 24, 32, 40, 48, 72, 80, 88, 96, 104, 112, 120, 128, 136, 160,
                          168, 176, 184, 192, 1088, 1096, 1104, 1112, 1120, 1128})
        s.zapisz<double>(o, double(std::int32_t(rng() % 20000) - 10000) / 8);
    for (int k = 1; k <= S::kWejscia; ++k)
        s.zapisz<double>(S::kOffsetStatystykiWejsc + S::kRozmiarStatystyki * std::size_t(k - 1) + 8,
                         double(rng() % 1000) / 16);
    for (int n = 1; n <= S::kTankowania; ++n)
        s.zapisz<double>(S::kOffsetListaTankowan + S::kRozmiarTankowania * std::size_t(n - 1),
                         double(rng() % 1000));
    Robocze::TRekRQInfo_Interp el;
    Robocze::InterpParsuj("Ładunek [5] kg", el);
    s.UstawInterpKodu(int(rng() % S::kKody) + 1, el);
    s.TankowaniaDni.push_back({45300, 1, 2});
    return s;
}

std::vector<std::uint8_t> bajty(const std::vector<Z> &list)
{
    std::vector<std::uint8_t> out;
    for (const Z &e : list)
        out.insert(out.end(), e.bajty.begin(), e.bajty.end());
    return out;
}

// The first differing byte of two records, for the failure message.
std::string roznica(const S &a, const S &b)
{
    for (std::size_t i = 0; i < S::kRozmiar; ++i)
        if (a.obraz()[i] != b.obraz()[i])
            return "first differing byte at offset " + std::to_string(i);
    return "the element texts differ";
}

} // namespace

TEST(PodsumowanieWzorzec, ResetKeepsExactlyWhatTheFieldByFieldResetKept)
{
    std::mt19937 rng(5);
    for (int round = 0; round < 200; ++round) {
        S a = zapisane(rng);
        for (int i = 1; i <= S::kKody; ++i)
            if (rng() % 4 == 0) // names of every length, and length bytes beyond the capacity
                a.obraz()[S::offsetKodu(i) + 4] = std::uint8_t(rng() % 3 ? rng() % 41 : rng());
        S b = a;
        EVObliczenia::ZerujPodsumowanie(a);
        velmo::test::wzorzec::ZerujPodsumowanie(b);
        ASSERT_TRUE(a == b) << roznica(a, b);
        EXPECT_TRUE(a.TankowaniaDni.empty());
        EXPECT_TRUE(a.InterpKodu(1)[0].Tekst.isEmpty());
    }
}

TEST(PodsumowanieWzorzec, EngineGivesTheStraightforwardRecordOverRandomDays)
{
    std::mt19937 rng(2024);
    int ranges = 0, rich = 0;
    for (int round = 0; round < 60; ++round) {
        const bool marks = round % 2 == 1;
        const std::vector<Z> days = dni(rng, 1 + int(rng() % 6), marks);
        ASSERT_GT(days.size(), 2u);
        const TUstawieniaPojazdu settings = ustawienia(rng);
        std::vector<Z> fast = days, plain = days;
        const TObliczeniaZdarzen engine(fast, settings);
        const int n = int(days.size());
        const double first = days.front().Czas(), span = days.back().Czas() - first;
        SCOPED_TRACE(::testing::Message() << "round " << round << ", " << n << " events");

        // periods (with the ends inside, before and after the list), ranges, whole lists, in a
        // random order over one bound list
        for (int call = 0; call < 40; ++call) {
            const TOpcjeObliczen o = opcje(rng);
            S a = zapisane(rng);
            S c = a;
            if (call % 3 == 0) {
                const double from = first + span * (double(rng() % 1200) / 1000 - 0.1);
                const double to = call % 9 == 0 ? 0 : from + span * double(rng() % 600) / 1000;
                engine.PodsumowanieOkresu(from, to, o, a);
                velmo::test::wzorzec::PodsumowanieOkresu(plain, from, to, settings, o, c);
            } else {
                const int i = int(rng() % std::uint32_t(n));
                const int j = call % 5 == 0 ? n - 1 : std::min(n - 1, i + int(rng() % 300));
                const double from = rng() % 2 ? days[std::size_t(i)].Czas() - 0.01 : 0;
                const double to = rng() % 2 ? days[std::size_t(j)].Czas() + 0.01 : 0;
                engine.ObliczPodsumowanie(i, j, from, to, o, a);
                velmo::test::wzorzec::ObliczPodsumowanie(plain, i, j, settings, from, to, o, c);
            }
            ++ranges;
            rich += a.LiczbaB12() > 0 && a.Tankowania() > 0 && a.KodZdarzenia(1) != 0;
            ASSERT_TRUE(a == c) << "call " << call << ": " << roznica(a, c);
            ASSERT_EQ(a.TankowaniaDni.size(), c.TankowaniaDni.size());
        }
        // the drive state written into the list is the same as far as the calls reached
        EXPECT_TRUE(bajty(fast) == bajty(plain));

        // the plain list function, and a bound list that grew after binding
        std::vector<Z> direct = days, grown = days, grownPlain = days;
        const TObliczeniaZdarzen before(grown, settings);
        const Z extra = days.back();
        grown.push_back(extra);
        grownPlain.push_back(extra);
        std::vector<Z> plain2 = days;
        for (int call = 0; call < 5; ++call) {
            const TOpcjeObliczen o = opcje(rng);
            const int i = int(rng() % std::uint32_t(n));
            const int j = std::min(n - 1, i + int(rng() % 500));
            S a = zapisane(rng), c = a, g = a, gc = a;
            EVObliczenia::ObliczPodsumowanie(direct, i, j, settings, 0, 0, o, a);
            velmo::test::wzorzec::ObliczPodsumowanie(plain2, i, j, settings, 0, 0, o, c);
            ASSERT_TRUE(a == c) << "plain list, call " << call << ": " << roznica(a, c);
            before.ObliczPodsumowanie(i, n, 0, 0, o, g);
            velmo::test::wzorzec::ObliczPodsumowanie(grownPlain, i, n, settings, 0, 0, o, gc);
            ASSERT_TRUE(g == gc) << "grown list, call " << call << ": " << roznica(g, gc);
            EXPECT_EQ(before.zakres(first, first + span), velmo::test::wzorzec::zakresOkresu(grownPlain, first, first + span));
        }
        EXPECT_TRUE(bajty(direct) == bajty(plain2));
        EXPECT_TRUE(bajty(grown) == bajty(grownPlain));
    }
    EXPECT_GT(rich, 10) << "the rich rounds reached the rare figures";
    EXPECT_EQ(ranges, 60 * 40);
}

TEST(PodsumowanieWzorzec, DriveStateBeforeEveryEventIsTheScannedOne)
{
    std::mt19937 rng(8);
    std::vector<Z> days = dni(rng, 2, false);
    const std::vector<Z> copy = days;
    const TObliczeniaZdarzen engine(days, TUstawieniaPojazdu{});
    const int n = int(days.size());
    for (int i = 0; i <= n + 2; ++i)
        ASSERT_EQ(engine.jazdaPrzed(i), velmo::test::wzorzec::jazdaPrzedSkan(copy, std::min(i, n)))
                << i;
}

// Long stretches of plain events (no marks, no input changes stated) with the states changing
// now and then between them, and counters that wrap around their 32 and 16 bits in the middle of
// a stretch: the engine sums such stretches apart from the marked events.
TEST(PodsumowanieWzorzec, QuietStretchesWithWrappingCountersGiveTheStraightforwardRecord)
{
    std::mt19937 rng(77);
    for (int round = 0; round < 40; ++round) {
        std::vector<Z> days = dni(rng, 1 + int(rng() % 3), false);
        const std::uint32_t shift = 0x7FFFFFFFu - std::uint32_t(rng() % (1u << 21));
        for (Z &e : days) {
            if (rng() % 50 != 0) {
                e.UstawFlagi1(e.Flagi1() & (b(Z::F1_StanJazdy) | b(Z::F1_Jazda) | b(Z::F1_Kraj)));
                e.UstawFlagi2(0);
                e.UstawFlagi3(0);
            }
            if (rng() % 400 == 0)
                e.UstawWejscia(e.Wejscia() ^ (rng() % 4 ? 1u : b(int(rng() % 16))));
            auto przesun = [&](std::int32_t v) { return std::int32_t(std::uint32_t(v) + shift); };
            e.UstawLicznik1(przesun(e.Licznik1()));
            e.UstawLicznik2(przesun(e.Licznik2()));
            e.UstawLicznik3(przesun(e.Licznik3()));
            e.UstawLicznikPaliwa(przesun(e.LicznikPaliwa()));
            e.UstawMotogodziny(przesun(e.Motogodziny()));
        }
        TUstawieniaPojazdu settings = ustawienia(rng);
        if (round % 4 == 0)
            settings.WejscieTempomatu = 0;
        std::vector<Z> fast = days, plain = days;
        const TObliczeniaZdarzen engine(fast, settings);
        const int n = int(days.size());
        SCOPED_TRACE(::testing::Message() << "round " << round << ", " << n << " events");
        for (int call = 0; call < 20; ++call) {
            const TOpcjeObliczen o = opcje(rng);
            S a = zapisane(rng);
            S c = a;
            const int i = call == 0 ? 0 : int(rng() % std::uint32_t(n));
            const int j = call < 2 ? n - 1 : std::min(n - 1, i + int(rng() % 2000));
            engine.ObliczPodsumowanie(i, j, 0, 0, o, a);
            velmo::test::wzorzec::ObliczPodsumowanie(plain, i, j, settings, 0, 0, o, c);
            ASSERT_TRUE(a == c) << "call " << call << ": " << roznica(a, c);
        }
        EXPECT_TRUE(bajty(fast) == bajty(plain));
    }
}
