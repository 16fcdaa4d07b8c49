// The detailed report's grids: the cells of position and event rows, and the selection moving
// between the two grids.
#include "core/RoboczeBitmapy.h"
#include "reporting/detail/RaportSzczegolowySiatki.h"

#include <gtest/gtest.h>

namespace {

namespace S = RaportSzczegolowySiatki;
using velmo::kolorRGB;

// Days as a whole number with the time of day as a fraction, so 8.5 / 24 is half past eight. The
// cell and panel tests all expect this minute in their texts.
const double kCzas = 46091.0 + 8.5 / 24; // 2026-03-10 08:30

// One position is reused and changed in place, so order matters: the first text checks need its
// kind and mark still at their defaults.
TEST(RaportSzczegolowySiatki, PositionCells)
{
    TTekstySiatek t;
    TRekPozycjaSzcz p;
    p.Czas = kCzas;
    p.Paliwo = 123.456;
    p.Predkosc = 57;
    EXPECT_EQ(S::KomorkaPozycji(p, 0, false, false, t).Tekst, QStringLiteral("26-03-10 08:30"));
    EXPECT_EQ(S::KomorkaPozycji(p, 1, false, false, t).Tekst, QString());
    // One decimal, rounded: 123.456 gives 123.5.
    EXPECT_EQ(S::KomorkaPozycji(p, 2, false, false, t).Tekst, QStringLiteral("123.5"));
    EXPECT_EQ(S::KomorkaPozycji(p, 3, false, false, t).Tekst, QStringLiteral("57"));

    // Kind, mark, selection and being in the period together decide the background. A mark's
    // colour wins over the period's shading: the selected row with mark 2 keeps its full colour
    // although it lies in the period.
    struct
    {
        int rodzaj, znacznik;
        bool zaznaczony, wOkresie;
        TColor tlo;
    } tla[] = {
            // marks show only on the selected row
            {1, 1, false, false, velmo::kKolorBialy},
            {1, 1, true, false, kolorRGB(100, 100, 255)},
            {1, 2, true, true, kolorRGB(252, 83, 8)},
            {1, 0, true, false, kolorRGB(240, 240, 255)},
            {1, 0, false, true, Robocze::SkalujKolor(velmo::kKolorBialy, 95)},
            {2, 0, false, true, S::kTloCzuwania}, // standby rows are never shaded
            {3, 0, false, false, S::kZolty},
            {3, 0, false, true, Robocze::SkalujKolor(S::kZolty, 95)},
    };
    for (const auto &c : tla) {
        p.Rodzaj = std::uint8_t(c.rodzaj);
        p.Znacznik = c.znacznik;
        EXPECT_EQ(S::KomorkaPozycji(p, 0, c.zaznaczony, c.wOkresie, t).Tlo, c.tlo)
                << c.rodzaj << c.znacznik << c.zaznaczony << c.wOkresie;
    }
    p.Rodzaj = 2;
    EXPECT_EQ(S::KomorkaPozycji(p, 0, false, false, t).Tekst, t.Czuwanie);
    // The fuel is still 123.456 here, but a standby row gives a single space instead, which is not
    // the same as an empty string.
    EXPECT_EQ(S::KomorkaPozycji(p, 2, false, false, t).Tekst, QStringLiteral(" "));
}

TEST(RaportSzczegolowySiatki, EventCells)
{
    TTekstySiatek t;
    t.SkrAkt = QStringLiteral("A");
    t.SkrCzuw = QStringLiteral("C");
    t.SkrSMS = QStringLiteral("S");
    TRekZdarzenieStare r;
    r.UstawCzas(kCzas);
    // This byte is the 9 in the "G:9" of the texts below.
    r.zapisz(TRekZdarzenieStare::kOffsetLST, std::uint8_t(9));
    struct
    {
        // Kinds 1 to 3 take the abbreviations set above. Kind 7 has no prefix, and no leading
        // space either.
        int rodzaj;
        const char *tekst;
    } prefiksy[] = {{1, "A 26-03-10 08:30 G:9"}, {2, "C 26-03-10 08:30 G:9"},
                    {3, "S 26-03-10 08:30 G:9"}, {4, "F 26-03-10 08:30 G:9"},
                    {7, "26-03-10 08:30 G:9"}};
    for (const auto &c : prefiksy) {
        r.UstawStan2(std::uint8_t(c.rodzaj));
        EXPECT_EQ(S::KomorkaZdarzenia(r, false, false, 0, 0, false, false, t).Tekst,
                  QLatin1String(c.tekst));
    }
    // Selection works the other way round from the positions grid: here selecting a row hides its
    // mark. A mark's colour again stays unshaded inside the period.
    struct
    {
        bool poprawna;
        int znacznik;
        bool zaznaczony, wOkresie;
        TColor tlo;
    } tla[] = {
            {true, 0, false, false, velmo::kKolorBialy},
            {false, 0, false, false, kolorRGB(254, 255, 153)},
            {false, 0, false, true, Robocze::SkalujKolor(kolorRGB(254, 255, 153), 95)},
            {true, 1, false, true, kolorRGB(100, 100, 255)}, // marks show on unselected rows
            {true, 2, false, false, kolorRGB(252, 83, 8)},
            {true, 2, true, false, velmo::kKolorBialy},
    };
    for (const auto &c : tla) {
        r.UstawStanJazdy(c.poprawna ? 1 : 0);
        EXPECT_EQ(S::KomorkaZdarzenia(r, false, false, c.znacznik, 0, c.zaznaczony, c.wOkresie, t)
                          .Tlo,
                  c.tlo);
    }
    // The mark comes before the column in the call: 0, 2 is no mark, column 2. That column takes
    // the first of the two texts passed.
    EXPECT_EQ(S::KomorkaZdarzenia(r, false, false, 0, 2, false, false, t, "57", "1200").Tekst,
              QStringLiteral("57"));
    // The standby flag alone decides the text; the record itself still has kind 7 from the prefix
    // loop.
    EXPECT_EQ(S::KomorkaZdarzenia(r, true, false, 0, 0, false, false, t).Tekst, t.Czuwanie);
    const TKomorkaSzczeg luka = S::KomorkaZdarzenia(r, false, true, 0, 2, false, false, t);
    EXPECT_EQ(luka.Tlo, kolorRGB(250, 250, 255));
    EXPECT_TRUE(luka.Tekst.isEmpty());
}

TEST(RaportSzczegolowySiatki, ValuePanel)
{
    TORaportSzczegolowyDane d;
    d.Pozycje.resize(1);
    // A reference into the vector, so the later change of voltage reaches the panel without
    // another assignment; resizing Pozycje in between would invalidate it.
    TRekPozycjaSzcz &p = d.Pozycje[0];
    p.Czas = kCzas;
    p.Obroty = 1450;
    p.Predkosc = 62;
    p.Paliwo = 87.5;
    p.Temperatura = -4;
    p.SygnalKol = 7;
    p.Napiecie = 13.96;
    p.Satelity = 8;
    p.TemperaturaModulu = 31;
    const auto w = S::PokazInfo(d, 1);
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->Data, QStringLiteral("26-03-10 08:30:00"));
    // Whole numbers except the voltage, which keeps one decimal even when it is zero: 87.5 gives
    // 88 and 13.96 gives 14.0.
    const std::array<QString, 8> oczekiwane = {"1450", "62", "88", "-4", "7", "14.0", "8", "31"};
    EXPECT_EQ(w->Wartosci, oczekiwane);
    p.Napiecie = 12.04;
    EXPECT_EQ(S::PokazInfo(d, 1)->Wartosci[5], QStringLiteral("12.0"));
    // Rows count from 1, so with one position both 2 and 0 are out of range and give no value.
    EXPECT_FALSE(S::PokazInfo(d, 2).has_value());
    EXPECT_FALSE(S::PokazInfo(d, 0).has_value());
}

// Positions of entries 0-2, 3, 4-5.
struct Dane
{
    TORaportSzczegolowyDane d;
    Dane()
    {
        const int pozycja[] = {0, 0, 0, 1, 2, 2};
        for (int i = 0; i < 6; ++i)
            d.Wpisy.push_back({i, pozycja[i], 0});
        d.Pozycje.resize(3);
        // Each position's first entry must agree with the table above, as the grids are linked in
        // both directions.
        d.Pozycje[0].IdZdarzenia = 0;
        d.Pozycje[1].IdZdarzenia = 3;
        d.Pozycje[2].IdZdarzenia = 4;
    }
};

TEST(RaportSzczegolowySiatki, SelectionMovesBetweenTheGrids)
{
    Dane x;
    TSynchronizacjaSiatek s(x.d);
    std::vector<int> klikniete;
    s.PoKliknieciuPozycji = [&](int w) { klikniete.push_back(w); };

    // a position click moves the events grid to the position's last event, the last row too
    struct
    {
        // Rows count from 1 and entries from 0: position row 2 holds only entry 3, which is event
        // row 4. Row 3 ends at entry 5, so row 6.
        int pozycja, zdarzenie;
    } klik[] = {{2, 4}, {3, 6}, {1, 3}};
    for (const auto &c : klik) {
        s.Pozycje.Ustaw(c.pozycja);
        EXPECT_EQ(s.Zdarzenia.Wiersz(), c.zdarzenie);
    }
    EXPECT_EQ(klikniete, (std::vector<int>{2, 3, 1}));
    // setting the row the grid already has runs nothing
    s.Pozycje.Ustaw(1);
    EXPECT_EQ(klikniete.size(), 3u);

    // an armed events click selects the event's position and the lock keeps the events grid
    // where it was
    s.Uzbrojona = true;
    // Event row 5 is entry 4, held by position row 3. Without the lock, selecting that position
    // would push the events grid on to its last event, row 6.
    s.Zdarzenia.Ustaw(5);
    EXPECT_EQ(s.Pozycje.Wiersz(), 3);
    EXPECT_EQ(s.Zdarzenia.Wiersz(), 5);
    // Arming lasts for one click only.
    EXPECT_FALSE(s.Uzbrojona);
    // unarmed, the positions grid stays
    s.Zdarzenia.Ustaw(1);
    // Event row 1 belongs to position row 1, so an unchanged 3 shows that nothing was passed on.
    EXPECT_EQ(s.Pozycje.Wiersz(), 3);
    // Six events and three positions: 7 and 4 are each one past the end.
    EXPECT_EQ(S::WierszPozycjiZdarzenia(x.d, 7), -1);
    EXPECT_EQ(S::WierszZdarzeniaPozycji(x.d, 4), -1);
}

} // namespace
