// The tracking list's layout files: the order file read over the default order and completed,
// the edition's kind 16, hidden kinds leaving the order and coming back at its end, and the
// widths file clamped to 50..500.
#include "support/TestSupport.h"
#include "tracking/UkladKolumnSMW.h"

#include <gtest/gtest.h>

using namespace ukladsmw;

namespace {

// Drops each -1 wherever it stands, so a comparison with this list does not show gaps between the
// used entries.
QList<std::int32_t> uzyte(const Kolejnosc &k)
{
    QList<std::int32_t> l;
    for (std::int32_t r : k)
        if (r != -1)
            l << r;
    return l;
}

} // namespace

TEST(UkladKolumnSMW, TheOrderFileOverTheDefaultOrder)
{
    // Kind 17 stands after 3 here, out of numeric order. That tells the built-in order apart from
    // one completed from a file, where the missing kinds follow in ascending order.
    const QList<std::int32_t> domyslna{0, 1, 2, 3, 17, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18};
    struct Przypadek
    {
        const char *opis;
        const char *plik; // nullptr: no file
        // Matters only without a file: false then leaves kind 16 out, whereas completing a file
        // adds 16 even when this is false.
        bool edycja9;
        QList<std::int32_t> kolejnosc;
    } const przypadki[] = {
            {"no file", nullptr, true, domyslna},
            {"no file, no edition bit: no kind 16", nullptr, false,
             {0, 1, 2, 3, 17, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18}},
            {"a file without kind 16 completes it", "0\r\n1\r\n", false,
             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
            {"the single line 5", "5\r\n", true,
             {5, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
            {"repeats, out of range, -1 and text", "3\r\n3\r\n20\r\n-1\r\nabc\r\n", true,
             {3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
            {"an empty file", "", true,
             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
    };
    for (const Przypadek &p : przypadki) {
        velmo::test::TempProgramFolder dir;
        // A null pointer leaves the folder without the file, while "" creates an empty one. The
        // results differ: no file gives the default order, an empty file gives 0 to 18 ascending.
        if (p.plik) {
            ASSERT_TRUE(dir.write(QStringLiteral("smwewkolejk.cfg"), p.plik));
        }
        const Kolejnosc k = UstawKolejnoscKolumn(p.edycja9);
        EXPECT_EQ(uzyte(k), p.kolejnosc) << p.opis;
        // The 19 kinds fill at most the slots 0 to 18, so the last slot stays -1 even with all
        // kinds in use.
        EXPECT_EQ(k[19], -1) << p.opis;
    }
}

TEST(UkladKolumnSMW, AHiddenKindLeavesTheSavedOrderAndComesBackAtItsEnd)
{
    velmo::test::TempProgramFolder dir;
    // A std::array of bool declared like this starts with indeterminate values, hence the fill
    // before single entries are switched off.
    std::array<bool, 16> widoczne;
    widoczne.fill(true);
    widoczne[0] = false; // "Kierowca": kind 3
    widoczne[14] = false; // "Nacisk na osie": kind 16
    const Kolejnosc pokazane = WidoczneKolumny(UstawKolejnoscKolumn(true), widoczne);
    EXPECT_EQ(LiczbaKolumn(pokazane), 17);
    // Hiding closes the gap: without kind 3, the default 0, 1, 2, 3, 17 becomes 0, 1, 2, 17, so
    // position 3 now holds 17.
    EXPECT_EQ(IdKolumny(pokazane, 3), 17);
    EXPECT_EQ(IdKolumny(pokazane, 17), 0) << "past the used part";
    // Position 25 lies beyond the array itself. The answer 0 is also the id of a real kind, so a
    // caller must compare the position with LiczbaKolumn to tell them apart.
    EXPECT_EQ(IdKolumny(pokazane, 25), 0);
    ASSERT_TRUE(ZapiszKolumny(pokazane, DomyslneSzerokosci()));
    // The file has 19 lines: the 17 shown kinds, then -1 for the two freed places.
    EXPECT_EQ(dir.read(QStringLiteral("smwewkolejk.cfg")),
              QByteArray("0\r\n1\r\n2\r\n17\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n"
                         "14\r\n15\r\n18\r\n-1\r\n-1\r\n"));
    // Reading skips the -1 lines and appends the missing kinds in ascending order, so 3 and 16
    // return at the end and not at their old places.
    EXPECT_EQ(uzyte(UstawKolejnoscKolumn(true)),
              (QList<std::int32_t>{0, 1, 2, 17, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 3, 16}));
}

TEST(UkladKolumnSMW, WidthsAreClampedAndKindsWithoutALineKeepTheirDefault)
{
    velmo::test::TempProgramFolder dir;
    Szerokosci s = DomyslneSzerokosci();
    WczytajSzerokosci(s);
    EXPECT_EQ(s, DomyslneSzerokosci()) << "no file";
    ASSERT_TRUE(dir.write(QStringLiteral("smwewkolejs.cfg"), "30\r\n900\r\nabc\r\n50\r\n500\r\n77\r\n"));
    WczytajSzerokosci(s);
    // Six lines cover the kinds 0 to 5: 30 rises to 50, 900 falls to 500, and text gives the
    // minimum instead of the default.
    EXPECT_EQ(s[0], 50);
    EXPECT_EQ(s[1], 500);
    EXPECT_EQ(s[2], 50) << "a non-number";
    EXPECT_EQ(s[3], 50);
    EXPECT_EQ(s[4], 500);
    EXPECT_EQ(s[5], 77);
    EXPECT_EQ(s[6], 50);
    // This is the telling check for a missing line: a 50, as in s[6], could also be the minimum,
    // but 150 can only be the width set before the read.
    EXPECT_EQ(s[11], 150) << "no line: the default";
    ASSERT_TRUE(ZapiszKolumny(UstawKolejnoscKolumn(true), s));
    // Starting again from the defaults makes the comparison show that the changed widths came out
    // of the file.
    Szerokosci z = DomyslneSzerokosci();
    WczytajSzerokosci(z);
    EXPECT_EQ(z, s);
    EXPECT_EQ(dir.read(QStringLiteral("smwewkolejs.cfg")).count("\r\n"), 19);
}

TEST(UkladKolumnSMW, ThePanelAndTheFirstColumnsRoundTrip)
{
    velmo::test::TempProgramFolder dir;
    TUkladPaneli u;
    u.SzerokoscPanelu = 320;
    u.Kolumny = {70, 150, 40};
    WczytajUklad(u);
    EXPECT_EQ(u.SzerokoscPanelu, 320) << "no files: the window's own widths";
    EXPECT_EQ(u.Kolumny[1], 150);

    u.SzerokoscPanelu = 5; // collapsed: the remembered width is saved
    u.SzerokoscListy = 300;
    u.UkladPaneli = true;
    ASSERT_TRUE(ZapiszUklad(u));
    // The list width of 300 goes into this file as SzerWierszy, while smwpanels.cfg below gets the
    // collapsed width 5 and the flag as 1.
    EXPECT_EQ(dir.read(QStringLiteral("SzerKolSMW.cfg")),
              QByteArray("SzerWierszy = \"300\"\r\nkolumna0 = \"70\"\r\nkolumna1 = \"150\"\r\n"
                         "kolumna2 = \"40\"\r\n"));
    EXPECT_EQ(dir.read(QStringLiteral("smwpanels.cfg")), QByteArray("5\r\n1\r\n"));

    TUkladPaneli r;
    WczytajUklad(r);
    EXPECT_EQ(r.SzerokoscListy, 300);
    EXPECT_EQ(r.SzerokoscPanelu, 5) << "smwpanels.cfg has the last word";
    EXPECT_EQ(r.Kolumny, (std::array<std::int32_t, 3>{70, 150, 40}));
    EXPECT_TRUE(r.UkladPaneli);

    ASSERT_TRUE(dir.write(QStringLiteral("smwpanels.cfg"), "x\r\n"));
    // r still holds true and 5 from the previous read, so the results show that a damaged file
    // resets both: the width becomes 2, and the missing second line turns the flag off.
    WczytajUklad(r);
    EXPECT_EQ(r.SzerokoscPanelu, 2) << "an unreadable width";
    EXPECT_FALSE(r.UkladPaneli);
}
