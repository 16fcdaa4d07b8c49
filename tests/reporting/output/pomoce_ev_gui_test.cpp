// Grid cell helpers: splitting into lines, fitting column widths, placing one to three lines.
#include "reporting/output/PomoceEVSiatki.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>

using namespace PomoceEV;

// Checks the measuring and placing helpers for grid cells against numbers that can be worked out
// by hand. Cell texts are split at "|" into parts, column widths follow from the widest part, and
// line positions follow from the cell rectangle and the text sizes. Expected widths are measured
// with the font from CzcionkaRozmiaru instead of being written as constants, so they hold whatever
// font is installed. QFontMetrics needs a live QGuiApplication.
TEST(CellHelpers, SplitsIntoAtMostFourParts)
{
    // Slots past the returned count are compared too and must be empty. A fifth part is dropped,
    // not joined to the fourth: "a|b|c|d|e" yields 4 and the "e" appears nowhere.
    const struct
    {
        const char *text;
        int n;
        std::array<const char *, 4> parts;
    } cases[] = {
            {"a|b|c|d|e", 4, {"a", "b", "c", "d"}},
            {"bez kresek", 1, {"bez kresek", "", "", ""}},
            {"a||b", 3, {"a", "", "b", ""}},
            {"|", 2, {"", "", "", ""}},
            {"", 1, {"", "", "", ""}},
    };
    for (const auto &c : cases) {
        std::array<QString, 4> parts;
        EXPECT_EQ(PodzielNaCzteryLinie(QString::fromLatin1(c.text), parts), c.n) << c.text;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(parts[static_cast<size_t>(i)],
                      QString::fromLatin1(c.parts[static_cast<size_t>(i)]))
                    << c.text;
    }
    // "\r\n", "\n" and a lone "\r" all end a line; otherwise "xyzw\rq" would be the longest.
    // "cdef" and "xyzw" tie at four characters and the earlier one is expected.
    EXPECT_EQ(NajdluzszaLinia(QStringLiteral("ab\r\ncdef\nxyzw\rq")), QStringLiteral("cdef"));
    EXPECT_EQ(NajdluzszaLinia(QStringLiteral("jedna")), QStringLiteral("jedna"));
}

TEST(CellHelpers, ColumnsFitTheirWidestPartAndTheStretchColumnTakesTheRest)
{
    Siatka s;
    s.kolumny = 3;
    s.wiersze = 3;
    s.szerokosc = 1000;
    const QString texts[3][3] = {{"Miejsce", "Czas", ""},
                                 {"Łódź|Kaliska stacja towarowa", "1h:5m", ""},
                                 {"Kraków", "", ""}};
    // The helper asks by column and then row, while the table is indexed by row first.
    auto cell = [&](int c, int r, QString &t, int &size) {
        t = texts[r][c];
        size = 8;
    };
    // With -1 no column is stretched.
    const std::vector<int> w = DopasujSzerokosciKolumn(s, -1, cell);
    const QFontMetrics fm(CzcionkaRozmiaru(s.czcionka, 8, false));
    ASSERT_EQ(w.size(), 3u);
    // Only the longer part after the "|" counts, not the whole cell text, plus 10 pixels.
    EXPECT_EQ(w[0], fm.horizontalAdvance(QStringLiteral("Kaliska stacja towarowa")) + 10);
    EXPECT_EQ(w[1], std::max(fm.horizontalAdvance(QStringLiteral("Czas")),
                             fm.horizontalAdvance(QStringLiteral("1h:5m")))
                            + 10);
    EXPECT_EQ(w[2], 20); // every cell empty

    const std::vector<int> stretched = DopasujSzerokosciKolumn(s, 2, cell);
    // If the first two columns took 150 and 40, the stretched one would get 1000 - 150 - 40 - 20 =
    // 790.
    EXPECT_EQ(stretched[2], 1000 - w[0] - w[1] - 20);
    s.szerokosc = 10; // no room left: the column keeps its own width
    EXPECT_EQ(DopasujSzerokosciKolumn(s, 2, cell)[2], 20);
    // An index beyond the last column acts like -1.
    EXPECT_EQ(DopasujSzerokosciKolumn(s, 7, cell), DopasujSzerokosciKolumn(s, -1, cell));
}

TEST(CellHelpers, DescribedCellsCountTheirOffsets)
{
    Siatka s;
    s.kolumny = 1;
    s.wiersze = 1;
    const std::vector<int> w
            = DopasujSzerokosciKolumnOpisanych(s, -1, [](int, int, TRekDrukZaawWysw &k) {
                  // This has to run before the fields are set, since it clears the texts and puts
                  // the count back to 0.
                  InicjujTrzyOpisy(k);
                  k.LiczbaTekstow = 2;
                  k.Teksty[0].Tekst = QStringLiteral("abc");
                  k.Teksty[0].X = 40;
                  k.Teksty[1].Tekst = QStringLiteral("abcdefghij");
                  k.Teksty[1].Pogrubiony = true;
                  k.Teksty[2].Tekst = QStringLiteral("not counted, not in use");
              });
    const QFont base;
    const int a = QFontMetrics(CzcionkaRozmiaru(base, 8, false))
                          .horizontalAdvance(QStringLiteral("abc"))
                  + 40;
    // No offset is added here: X is still -10 from the initialisation, and a negative offset does
    // not narrow the column. The text is measured in bold because its entry is bold.
    const int b = QFontMetrics(CzcionkaRozmiaru(base, 8, true))
                          .horizontalAdvance(QStringLiteral("abcdefghij"));
    EXPECT_EQ(w[0], std::max(a, b) + 10);

    // The record is filled with leftovers first, to show that the initialisation overwrites them.
    TRekDrukZaawWysw k;
    k.Teksty[1].Tekst = QStringLiteral("x");
    k.LiczbaPaskow = 2;
    InicjujTrzyOpisy(k);
    EXPECT_EQ(k.LiczbaTekstow, 0) << "none in use until the caller says";
    EXPECT_EQ(k.Teksty[1].X, -10);
    EXPECT_EQ(k.Teksty[1].Y, -10);
    EXPECT_EQ(k.Teksty[1].Rozmiar, 8);
    EXPECT_TRUE(k.Teksty[1].Tekst.isEmpty());
    EXPECT_EQ(k.Tlo, velmo::kKolorBialy);
    EXPECT_EQ(k.LiczbaPaskow, 0);
}

TEST(CellHelpers, WidthsAreStoredByTheIdsOfTheOrderList)
{
    // Each entry names the slot that receives the width at the same position: 30 goes to slot 3
    // and 40 to slot 0. The -1 ends the list, so the 60 behind it never reaches slot 1.
    const int order[] = {3, 0, -1, 1};
    const int grid[] = {30, 40, 50, 60};
    int widths[4] = {0, 0, 0, 0};
    ZapiszSzerokosciKolumn(order, grid, 4, widths);
    EXPECT_EQ(std::vector<int>(widths, widths + 4), std::vector<int>({40, 0, 0, 30}));
}

TEST(CellHelpers, LinesAreCentredWithHalfTheFreeRoomRoundedDown)
{
    const QRect cell(10, 20, 101, 31);
    // Mode 2 centres: (101 - 40) / 2 gives 30 and (31 - 10) / 2 gives 10. Below, mode 3 aligns
    // right and mode 0 left, each one pixel from the edge.
    EXPECT_EQ(PozycjaTekstu(cell, {40, 10}, 2), QPoint(10 + 30, 20 + 10));
    EXPECT_EQ(PozycjaTekstu(cell, {40, 10}, 3), QPoint(10 + 101 - 40 - 1, 30));
    EXPECT_EQ(PozycjaTekstu(cell, {40, 10}, 0), QPoint(11, 30));
    EXPECT_EQ(PozycjaTekstu(cell, {200, 50}, 2), QPoint(10, 20)); // never below 0

    // Two lines of 10 leave 11 free, so the block starts 5 down, at 25.
    const auto two = PozycjeDwochLinii(cell, {20, 10}, 5, QSize(60, 10));
    EXPECT_EQ(two, std::vector<QPoint>({{15, 25}, {15, 35}}));
    // A left offset of -1 centres each line by itself: (101 - 21) / 2 = 40 and (101 - 61) / 2 =
    // 20.
    const auto centred = PozycjeDwochLinii(cell, {21, 10}, -1, QSize(61, 10));
    EXPECT_EQ(centred, std::vector<QPoint>({{50, 25}, {30, 35}}));
    // Without a second line the first is centred vertically: (31 - 10) / 2 = 10, so y is 30.
    EXPECT_EQ(PozycjeDwochLinii(cell, {21, 10}, 3, std::nullopt), std::vector<QPoint>({{13, 30}}));

    EXPECT_EQ(PozycjeTrzechLinii(cell, {21, 11}, std::nullopt, std::nullopt),
              std::vector<QPoint>({{50, 30}}));
    const auto three
            = PozycjeTrzechLinii(QRect(0, 0, 100, 60), {20, 10}, QSize(40, 10), QSize(60, 10));
    // a third of the free height (30) above the block
    EXPECT_EQ(three, std::vector<QPoint>({{40, 10}, {30, 20}, {20, 30}}));
}
