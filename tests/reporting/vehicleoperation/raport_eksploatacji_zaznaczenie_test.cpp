// The operation report's row selection: the mouse sequences that mark ranges (and the ones that
// do not), the start and end of each row kind, the period of a selection and the period handed to
// other windows (all rows when the current row is the summary or no row, rows 1 .. last after
// "Odznacz wszystko", nothing without both ends, one minute widened).
#include "core/ZdarzenieStare.h"
#include "reporting/vehicleoperation/RaportEksploatacji.h"
#include "reporting/vehicleoperation/RaportEksploatacjiZaznaczenie.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using R = TRaportEksploatacji;
using Z = TZaznaczenieEksploatacji;
constexpr double kDzien = 46091;
constexpr double kMinuta = 1.0 / 1440;

struct Fixture
{
    std::vector<TRekZdarzenieStare> z;
    Z::Wiersze w;
    Fixture()
    {
        for (int i = 0; i < 10; ++i) {
            TRekZdarzenieStare r;
            r.UstawCzas(kDzien + 10 * i * kMinuta);
            z.push_back(r);
        }
    }
    // a row of `rodzaj` from event `s` to event `k` (-1 none)
    void wiersz(int rodzaj, int s, int k)
    {
        auto r = std::make_unique<TRekWierszEksploatacji>();
        r->Rodzaj = rodzaj;
        r->ZdarzenieStart = s >= 0 ? &z[std::size_t(s)] : nullptr;
        r->ZdarzenieKoniec = k >= 0 ? &z[std::size_t(k)] : nullptr;
        w.push_back(std::move(r));
    }
    double t(int i) const { return z[std::size_t(i)].Czas(); }
};

TEST(OperationReportSelection, MouseSequences)
{
    struct Krok
    {
        char co; // 'd' press, 'c' cell selection, 'u' release, 'a' all, 'n' none
        int wiersz;
    };
    const struct
    {
        const char *nazwa;
        std::vector<Krok> kroki;
        int pierwszy, ostatni;
    } przypadki[] = {
            // a press selects its cell (the mouse still up), then anchors: nothing marked yet
            {"click", {{'c', 4}, {'d', 4}, {'u', 0}}, -1, -1},
            // the first selection after the press starts the range, the next ones extend it
            {"drag down", {{'c', 2}, {'d', 2}, {'c', 3}, {'c', 5}, {'u', 0}}, 2, 5},
            {"drag up", {{'c', 6}, {'d', 6}, {'c', 5}, {'c', 3}, {'u', 0}}, 6, 3},
            // after the release, selections (the keyboard) change nothing
            {"after release", {{'c', 2}, {'d', 2}, {'c', 3}, {'c', 4}, {'u', 0}, {'c', 7}}, 2, 4},
            {"select all", {{'a', 9}}, 1, 8},
            {"deselect all", {{'a', 9}, {'n', 0}}, 0, 0},
            // a new press keeps the old marks until its own range begins
            {"second drag",
             {{'d', 2}, {'c', 3}, {'c', 4}, {'u', 0}, {'d', 7}, {'c', 8}, {'c', 8}},
             7,
             8},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Z s;
        for (const Krok &k : p.kroki) {
            switch (k.co) {
            case 'd':
                s.MyszWDol(k.wiersz);
                break;
            case 'c':
                s.WyborKomorki(k.wiersz);
                break;
            case 'u':
                s.MyszWGore();
                break;
            case 'a':
                s.ZaznaczWszystko(k.wiersz);
                break;
            case 'n':
                s.OdznaczWszystko();
                break;
            }
        }
        EXPECT_EQ(s.Pierwszy, p.pierwszy);
        EXPECT_EQ(s.Ostatni, p.ostatni);
    }
}

TEST(OperationReportSelection, RowStartsAndEnds)
{
    Fixture f;
    const struct
    {
        int rodzaj, s, k;
        double od, do_; // -1 none
    } przypadki[] = {
            {R::Mieszany, 1, 3, f.t(1), f.t(3)},
            {R::Praca, 2, 4, f.t(2), f.t(4)},
            {R::Postoj, 3, -1, f.t(3), -1},
            {R::Postoj, -1, 5, -1, -1},
            {R::Tankowanie, -1, 6, f.t(6), f.t(6)},
            {R::Ubytek, -1, 6, f.t(6), f.t(6)},
            {R::ZmianaLinii, -1, 7, f.t(7), f.t(7)},
            {R::ZaplonWl, -1, 2, f.t(2), f.t(2)},
            {R::ZaplonWyl, -1, 8, f.t(8), f.t(8)},
            {R::Suma, 0, 9, f.t(0), f.t(9)},
            {R::Suma, 0, -1, -1, -1},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.rodzaj << " " << p.s << " " << p.k);
        f.w.clear();
        f.wiersz(p.rodzaj, p.s, p.k);
        const auto od = Z::PoczatekWiersza(*f.w[0]);
        const auto do_ = Z::KoniecWiersza(*f.w[0]);
        EXPECT_EQ(od.value_or(-1), p.od);
        EXPECT_EQ(do_.value_or(-1), p.do_);
    }
}

TEST(OperationReportSelection, PeriodsOfTheSelection)
{
    Fixture f;
    f.wiersz(R::ZaplonWl, -1, 1);   // 1
    f.wiersz(R::Praca, 1, 4);       // 2
    f.wiersz(R::Postoj, 4, 6);      // 3
    f.wiersz(R::Tankowanie, -1, 5); // 4
    f.wiersz(R::Suma, 0, 9);        // 5
    const TOkresEksploatacji kontrolki{kDzien - 1, kDzien + 1};
    Z s;
    // no selection: nothing, unless the -1 counts as the list's ends
    EXPECT_FALSE(s.Okres(f.w, kontrolki).Od.has_value());
    TOkresEksploatacji o = s.Okres(f.w, kontrolki, true);
    EXPECT_EQ(o.Od.value_or(0), f.t(1));
    EXPECT_EQ(o.Do.value_or(0), f.t(9));
    // either order: from the earlier row's start to the later row's end
    s.Pierwszy = 3;
    s.Ostatni = 2;
    o = s.Okres(f.w, kontrolki);
    EXPECT_EQ(o.Od.value_or(0), f.t(1));
    EXPECT_EQ(o.Do.value_or(0), f.t(6));
    // rows beyond the list (the table's empty rows) give no end
    s.Ostatni = 7;
    EXPECT_FALSE(s.Okres(f.w, kontrolki).Do.has_value());
    // one row in the list: the controls' period
    Fixture g;
    g.wiersz(R::Suma, 0, 9);
    s.Pierwszy = 1;
    s.Ostatni = 1;
    o = s.Okres(g.w, kontrolki);
    EXPECT_EQ(o.Od.value_or(0), kontrolki.Od.value());
    EXPECT_EQ(o.Do.value_or(0), kontrolki.Do.value());
}

TEST(OperationReportSelection, PeriodHandedOn)
{
    Fixture f;
    f.wiersz(R::ZaplonWl, -1, 1); // 1
    f.wiersz(R::Praca, 1, 4);     // 2
    f.wiersz(R::Postoj, 4, 4);    // 3: one moment
    f.wiersz(R::Suma, 0, 9);      // 4
    const TOkresEksploatacji kontrolki{kDzien - 1, kDzien + 1};
    const int wierszyTabeli = 5;
    {
        SCOPED_TRACE("the summary row as the current row selects every row");
        Z s;
        s.Biezacy = 4;
        const auto o = s.OkresPrzekazania(f.w, wierszyTabeli, kontrolki);
        ASSERT_TRUE(o);
        EXPECT_EQ(s.Pierwszy, 1);
        EXPECT_EQ(s.Ostatni, 4);
        EXPECT_EQ(o->first, f.t(1));
        EXPECT_EQ(o->second, f.t(9));
    }
    {
        SCOPED_TRACE("no current row selects every row too");
        Z s;
        s.Biezacy = -1;
        EXPECT_TRUE(s.OkresPrzekazania(f.w, wierszyTabeli, kontrolki));
    }
    {
        SCOPED_TRACE("a data row without a selection hands nothing on");
        Z s;
        s.Biezacy = 2;
        EXPECT_FALSE(s.OkresPrzekazania(f.w, wierszyTabeli, kontrolki));
    }
    {
        SCOPED_TRACE("\"Odznacz wszystko\" then a data row: rows 1 .. last");
        Z s;
        s.OdznaczWszystko();
        s.Biezacy = 2;
        const auto o = s.OkresPrzekazania(f.w, wierszyTabeli, kontrolki);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->first, f.t(1));
        EXPECT_EQ(o->second, f.t(9));
    }
    {
        SCOPED_TRACE("a period within one minute is widened by a minute each side");
        Z s;
        s.Pierwszy = s.Ostatni = 3;
        s.Biezacy = 3;
        const auto o = s.OkresPrzekazania(f.w, wierszyTabeli, kontrolki);
        ASSERT_TRUE(o);
        EXPECT_NEAR(o->first, f.t(4) - kMinuta, 1e-9);
        EXPECT_NEAR(o->second, f.t(4) + kMinuta, 1e-9);
    }
    {
        SCOPED_TRACE("a row without its start hands nothing on");
        Fixture g;
        g.wiersz(R::Postoj, -1, 3);
        g.wiersz(R::Praca, 3, 5);
        g.wiersz(R::Suma, 0, 9);
        Z s;
        s.Pierwszy = 1;
        s.Ostatni = 2;
        s.Biezacy = 1;
        EXPECT_FALSE(s.OkresPrzekazania(g.w, 4, kontrolki));
    }
}

} // namespace
