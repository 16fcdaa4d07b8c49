// The simulated terminal tick by tick: screens it takes, the keypad with multi-tap, the commit,
// the beeps, the marks and what its four LCD rows show.
#include "RQ1TestSupport.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace rq1test;
using RQ1Lacze::TWierszEkranu;

namespace {

struct Term
{
    TDziennikRQ1 d;
    TTerminalRQ1 t{d};

    void ekran(std::array<TWierszEkranu, 4> e)
    {
        t.Odbierz(RQ1Lacze::RamkaWierszeALL(RQ1Lacze::KodujEkran(e)));
        t.Takt();
    }
    QByteArray klawisz(std::uint8_t k)
    {
        t.Nacisnij(k);
        return t.Takt();
    }
    void takty(int n)
    {
        for (int i = 0; i < n; ++i)
            t.Takt();
    }
    QByteArray tekst(int i) const { return t.Wiersze[std::size_t(i)].Tekst; }
};

const TWierszEkranu kEtykieta{"menu", 100, 1, 0, 0};

} // namespace

TEST(Rq1MenuTerminal, MultiTapAndItsCommit)
{
    struct Case
    {
        std::uint8_t key;
        std::vector<QByteArray> after; // the text after each tap
    };
    const Case cases[] = {
            {7, {"p", "q", "r", "s", "7"}},  {2, {"a", "b", "c", "2", "a"}},
            {11, {" ", "?", "(", ")", " "}}, {12, {".", ",", "!", "*", "."}},
            {10, {"-", ":", "0", "-"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.key));
        Term t;
        t.ekran({kEtykieta, TWierszEkranu{"", 101, 5, 30, 100}, {}, {}});
        ASSERT_EQ(t.t.Kursor, 1);
        for (const QByteArray &s : c.after) {
            t.klawisz(c.key);
            EXPECT_EQ(t.tekst(1), s);
            EXPECT_EQ(t.t.Pozycja, 0) << "a further tap replaces the character";
        }
    }

    // the commit: 60 ticks after the last tap nothing yet, on the 61st (about 1.8 s) the entry
    // moves on, and the next tap of the same key starts a new character
    Term t;
    t.ekran({kEtykieta, TWierszEkranu{"", 101, 5, 30, 100}, {}, {}});
    t.klawisz(7);
    t.takty(60);
    EXPECT_EQ(t.t.Pozycja, 0);
    t.takty(1);
    EXPECT_EQ(t.t.Pozycja, 1);
    t.klawisz(7);
    EXPECT_EQ(t.tekst(1), "pp");
    // another key before the commit keeps the first character and moves on at once
    t.klawisz(2);
    EXPECT_EQ(t.tekst(1), "ppa");
    EXPECT_EQ(t.t.Pozycja, 2);
}

TEST(Rq1MenuTerminal, ATapAtPosition19ClosesTheField)
{
    Term t;
    t.ekran({kEtykieta, TWierszEkranu{"abcdefghijklmnopqr", 101, 5, 30, 100}, {}, {}});
    ASSERT_EQ(t.t.Kursor, 1);
    t.klawisz(2);
    t.takty(61);
    ASSERT_EQ(t.t.Pozycja, 19);
    t.klawisz(3);
    EXPECT_EQ(t.tekst(1), "abcdefghijklmnopqrad");
    EXPECT_EQ(t.t.Pozycja, 19);
    EXPECT_EQ(t.t.Wiersze[1].DoWyslania, 0);
    t.takty(61);
    EXPECT_EQ(t.t.Wiersze[1].DoWyslania, 1) << "as if OK was pressed";
    EXPECT_EQ(t.t.Kursor, 0) << "no typed row below: back to the label";
}

TEST(Rq1MenuTerminal, NumberRowsStarsAndTheEntryCursor)
{
    Term t;
    t.ekran({kEtykieta,
             TWierszEkranu{"", 101, 0x14, 5, 100},
             TWierszEkranu{"", 102, 4, 6, 100},
             {}});
    ASSERT_EQ(t.t.Kursor, 1);
    t.klawisz(1);
    t.klawisz(RQ1Klawisze::kZero);
    EXPECT_EQ(t.tekst(1), "10");
    // the cursor shows on 16 of every 30 ticks, as a star in a starred field
    int zKursorem = 0;
    for (int i = 0; i < 30; ++i) {
        t.takty(1);
        const QByteArray lcd = t.t.Lcd[1].Tekst;
        ASSERT_EQ(lcd.size(), 20);
        if (lcd == "***" + QByteArray(17, ' '))
            ++zKursorem;
        else
            EXPECT_EQ(lcd, "**" + QByteArray(18, ' '));
    }
    EXPECT_EQ(zKursorem, 16);

    // "<" moves left down to position 1, no further
    t.klawisz(RQ1Klawisze::kLewo);
    EXPECT_EQ(t.t.Pozycja, 1);
    t.klawisz(RQ1Klawisze::kLewo);
    EXPECT_EQ(t.t.Pozycja, 1) << "'<' at position 1 does nothing";
    t.klawisz(7);
    EXPECT_EQ(t.tekst(1), "17") << "typed over the character at the position";
    t.klawisz(RQ1Klawisze::kWstecz);
    EXPECT_EQ(t.tekst(1), "1") << "<- deletes the character before the position";
    EXPECT_EQ(t.t.Pozycja, 1);
    t.klawisz(RQ1Klawisze::kWstecz);
    EXPECT_EQ(t.tekst(1), "");
    EXPECT_EQ(t.t.KlawiszDoWyslania, 0);
    t.klawisz(RQ1Klawisze::kWstecz);
    EXPECT_EQ(t.t.KlawiszDoWyslania, RQ1Klawisze::kWstecz) << "at position 0 it is handed on";
    t.klawisz(1);

    // OK marks the row and moves to the next typed row; its text is not starred
    t.klawisz(RQ1Klawisze::kOK);
    EXPECT_EQ(t.t.Wiersze[1].DoWyslania, 1);
    EXPECT_EQ(t.t.Kursor, 2);
    t.klawisz(3);
    t.takty(20);
    EXPECT_TRUE(t.t.Lcd[2].Tekst.startsWith('3'));
}

TEST(Rq1MenuTerminal, BeepsAtTheEdgesOfAGroup)
{
    velmo::test::ScopedScriptedUi ui;
    Term t;
    t.ekran({kEtykieta,
             TWierszEkranu{"w trasie", 101, 3, 11, 100},
             TWierszEkranu{"postoj", 199, 3, 11, 100},
             {}});
    ASSERT_EQ(t.t.Kursor, 1);
    t.klawisz(RQ1Klawisze::kDol);
    ASSERT_EQ(t.t.Kursor, 2);
    t.klawisz(RQ1Klawisze::kDol);
    EXPECT_EQ(t.t.Kursor, 2) << "a row ending in 99 only beeps";
    EXPECT_EQ(ui->callsOf("beep").size(), 1);
    t.klawisz(RQ1Klawisze::kGora);
    t.klawisz(RQ1Klawisze::kGora);
    ASSERT_EQ(t.t.Kursor, 0);
    t.klawisz(RQ1Klawisze::kGora);
    EXPECT_EQ(t.t.Kursor, 0) << "a row ending in 00 only beeps";
    EXPECT_EQ(ui->callsOf("beep").size(), 2);
    t.klawisz(RQ1Klawisze::kLewo);
    t.klawisz(RQ1Klawisze::kPrawo);
    EXPECT_EQ(ui->callsOf("beep").size(), 4) << "< and > beep at a group's first and last row";
    EXPECT_EQ(t.t.KlawiszDoWyslania, 0);

    // within a group's middle the paging keys are handed on; up from an empty row moves up
    Term m;
    m.ekran({TWierszEkranu{"a", 101, 1, 0, 100}, TWierszEkranu{"b", 102, 3, 1, 100}, {}, {}});
    m.klawisz(RQ1Klawisze::kPrawo);
    EXPECT_EQ(m.t.KlawiszDoWyslania, RQ1Klawisze::kPrawo);
    m.klawisz(RQ1Klawisze::kDol);
    ASSERT_EQ(m.t.Kursor, 2);
    m.klawisz(RQ1Klawisze::kGora);
    EXPECT_EQ(m.t.Kursor, 1) << "an empty row starts no group";
    EXPECT_EQ(ui->callsOf("beep").size(), 4);
}

TEST(Rq1MenuTerminal, AStateRowSentAtTheNextPytStat)
{
    Term t;
    t.ekran({kEtykieta, TWierszEkranu{"w trasie", 101, 3, 11, 100}, {}, {}});
    ASSERT_EQ(t.t.Kursor, 1);
    EXPECT_TRUE(t.klawisz(RQ1Klawisze::kOK).isEmpty()) << "nothing until asked";
    EXPECT_EQ(t.t.Wiersze[1].DoWyslania, 1);
    EXPECT_EQ(t.t.Kursor, 0) << "the cursor goes to the label";

    t.t.Odbierz(RQ1Lacze::RamkaPytStat());
    const QByteArray r = t.t.Takt();
    QByteArray oczekiwana = bajty({0x74, 0xF4, 100, 0, 100, 0, 11, 0});
    oczekiwana += QByteArray("w trasie").leftJustified(20, '\0');
    EXPECT_EQ(hex(r), hex(zCrc(oczekiwana)));
    t.t.Odbierz(RQ1Lacze::RamkaPytStat());
    EXPECT_EQ(t.t.Takt().at(1), char(0xF4)) << "asked again until confirmed";

    // a confirmation of another field leaves the mark
    t.t.Odbierz(RQ1Lacze::RamkaPotwOdbID(12));
    EXPECT_EQ(t.t.Takt().at(1), char(0xF4));
    // a new screen keeps the mark: it belongs to the display row
    t.ekran({kEtykieta, TWierszEkranu{"w trasie", 101, 3, 11, 100}, {}, {}});
    EXPECT_EQ(t.t.Wiersze[1].DoWyslania, 1);
    t.t.Odbierz(RQ1Lacze::RamkaPotwOdbID(11));
    const QByteArray s = t.t.Takt();
    EXPECT_EQ(t.t.Wiersze[1].DoWyslania, 0);
    EXPECT_EQ(s, zCrc(bajty({0x74, 0xF1, 100, 0, 101, 0, 0, 0, 0, 0})))
            << "then a Status without a key";

    // a key handed on rides on the next Status and is then cleared
    t.klawisz(RQ1Klawisze::kWstecz);
    t.t.Odbierz(RQ1Lacze::RamkaPytStat());
    EXPECT_EQ(std::uint8_t(t.t.Takt().at(8)), RQ1Klawisze::kWstecz);
    t.t.Odbierz(RQ1Lacze::RamkaPytStat());
    EXPECT_EQ(std::uint8_t(t.t.Takt().at(8)), 0);
}

TEST(Rq1MenuTerminal, FramesScreensAndTheLcd)
{
    Term t;
    // a long screen: the first part is held, the second completes and confirms it
    const std::array<TWierszEkranu, 4> e{TWierszEkranu{"naglowek", 100, 0x11, 0, 0},
                                         TWierszEkranu{QByteArray(20, 'x'), 101, 3, 1, 100},
                                         TWierszEkranu{QByteArray(20, 'y'), 102, 0x23, 2, 100},
                                         TWierszEkranu{"skok", 103, 2, 300, 100}};
    const QByteArray bajtyEkranu = RQ1Lacze::KodujEkran(e);
    ASSERT_GT(bajtyEkranu.size(), 44);
    t.t.Odbierz(RQ1Lacze::RamkaWiersze02(bajtyEkranu));
    EXPECT_TRUE(t.t.Takt().isEmpty()) << "a second part without a first is ignored";
    t.t.Odbierz(RQ1Lacze::RamkaWiersze01(bajtyEkranu));
    EXPECT_TRUE(t.t.Takt().isEmpty());
    EXPECT_EQ(t.t.Wiersze[0].ID, 0) << "nothing shown yet";
    t.t.Odbierz(RQ1Lacze::RamkaWiersze02(bajtyEkranu));
    EXPECT_EQ(t.t.Takt(), zCrc(bajty({0x74, 0xF1, 100, 0, 101, 0, 0, 1, 0, 0})));
    EXPECT_EQ(t.tekst(3), "skok");
    EXPECT_EQ(t.t.Wiersze[3].Akcja, 300);
    EXPECT_EQ(t.t.Lcd[0].Tekst, "NAGLOWEK" + QByteArray(12, ' '));
    EXPECT_EQ(t.t.Lcd[2].Tekst, QByteArray(20, 'y')) << "lower case";
    EXPECT_EQ(t.t.Lcd[3].Tekst, "Skok" + QByteArray(16, ' ')) << "first letter raised";
    EXPECT_EQ(t.d.Protokol.size(), 3);
    EXPECT_TRUE(t.d.Protokol[0].startsWith("Klaw: C->K 47 02 "));

    // the cursor row of a label, jump or state row is inverted on 3 of every 15 ticks
    int odwrocone = 0;
    for (int i = 0; i < 15; ++i) {
        t.t.Takt();
        odwrocone += t.t.Lcd[1].Odwrocony;
        EXPECT_FALSE(t.t.Lcd[0].Odwrocony);
    }
    EXPECT_EQ(odwrocone, 3);

    // a frame with a wrong CRC is logged and changes nothing
    QByteArray zla = RQ1Lacze::RamkaWierszeALL(RQ1Lacze::KodujEkran({kEtykieta, {}, {}, {}}));
    zla[5] = char(zla[5] ^ 4);
    t.t.Odbierz(zla);
    EXPECT_TRUE(t.t.Takt().isEmpty());
    EXPECT_EQ(t.t.Wiersze[3].ID, 103);
    EXPECT_EQ(t.d.Protokol.last(), "Klaw: C->K " + hex(zla));

    // a screen hint picks the cursor row; a record ending in 99 empties the rows after it
    const QByteArray z
            = RQ1Lacze::KodujEkran(
                      {TWierszEkranu{"a", 198, 3, 1, 0}, TWierszEkranu{"b", 199, 3, 2, 0}, {}, {}})
              + RQ1Lacze::KodujWiersz(TWierszEkranu{"c", 200, 1, 0, 0});
    t.t.Odbierz(RQ1Lacze::RamkaWierszeALL(z, 1));
    t.t.Takt();
    EXPECT_EQ(t.t.Kursor, 1);
    EXPECT_EQ(t.t.Wiersze[2].ID, 0);
}
