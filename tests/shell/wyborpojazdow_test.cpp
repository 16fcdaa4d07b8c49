// The older vehicle picker: its column file, the category filters, the name sort, the search,
// the marks, the options' four-box rule and the pick list's lines.
#include "shell/WyborPojazdow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Only the first two of the four categories are filled; 0 in the others means none. The
// registration follows from the id, so vehicle 3 has "WX 3".
TDanePojazdu pojazd(int id, const char *nazwa, int sn, int k1, int k2)
{
    TDanePojazdu v;
    v.Id = id;
    v.Nazwa = QString::fromUtf8(nazwa);
    v.SN = sn;
    v.Rejestracja = QStringLiteral("WX %1").arg(id);
    v.Kategorie = {k1, k2, 0, 0};
    return v;
}

// Gives the picker its two data sources, which must be set before Pokaz builds the rows. The
// vehicles come in neither name order nor uniform case, so a sorted result is the picker's own
// work.
void flota(OlderVehiclePicker &p)
{
    p.pojazdy = [] {
        return std::vector<TDanePojazdu>{
                pojazd(1, "zetor", 101, 10, 20), pojazd(2, "Ares", 102, 11, 20),
                pojazd(3, "bizon", 103, 10, 21), pojazd(4, "Claas", 104, 11, 22)};
    };
    p.nazwaKategorii = [](std::int32_t id) {
        return QStringLiteral("Kat%1").arg(id);
    };
}

// The names in the order of the rows shown; column 0 is the name, and the four configured columns
// follow it.
QStringList nazwy(const OlderVehiclePicker &p)
{
    QStringList out;
    for (int i = 0; i < p.LiczbaWierszy(); ++i)
        out << p.Tekst(i, 0);
    return out;
}

} // namespace

TEST(WyborPojazdow, WithoutItsFileTheColumnsAreThreeCategoriesAndTheSerialNumber)
{
    test::TempProgramFolder dir;
    EXPECT_EQ(TKonfiguracjaWyboru::Wczytaj().kolumny, (std::array<std::int32_t, 4>{1, 2, 3, 5}));
    // One byte short of four 32-bit numbers: the file is rejected as a whole and the defaults
    // stand, with no column taken from the bytes that are there.
    ASSERT_TRUE(dir.write(QStringLiteral("konfwyb.bic"), QByteArray(15, '\1')));
    EXPECT_EQ(TKonfiguracjaWyboru::Wczytaj().kolumny, (std::array<std::int32_t, 4>{1, 2, 3, 5}))
            << "a short file";
    TKonfiguracjaWyboru k;
    k.kolumny = {7, 5, 1, 6};
    ASSERT_TRUE(k.Zapisz());
    // The file is just the four numbers, 32 bits each with the low byte first, without a header:
    // kind 7 becomes 07 00 00 00.
    EXPECT_EQ(dir.read(QStringLiteral("konfwyb.bic")),
              QByteArray("\x07\0\0\0\x05\0\0\0\x01\0\0\0\x06\0\0\0", 16));
    EXPECT_EQ(TKonfiguracjaWyboru::Wczytaj().kolumny, k.kolumny);

    // With the saved file still there the picker would show kinds 7, 5, 1 and 6. The checks below
    // need the defaults, where column 1 is category 1 and column 4 the serial number.
    QFile::remove(dir.file(QStringLiteral("konfwyb.bic")));
    OlderVehiclePicker p;
    flota(p);
    p.Pokaz();
    ASSERT_EQ(p.LiczbaWierszy(), 4);
    EXPECT_EQ(nazwy(p), (QStringList{"Ares", "bizon", "Claas", "zetor"})) << "a..z upper-cased";
    EXPECT_EQ(p.Tekst(0, 1), QStringLiteral("Kat11"));
    EXPECT_EQ(p.Tekst(0, 2), QStringLiteral("Kat20"));
    EXPECT_EQ(p.Tekst(0, 4), QStringLiteral("102"));
}

TEST(WyborPojazdow, CategoryListsFilterWithOr)
{
    test::TempProgramFolder dir;
    OlderVehiclePicker p;
    flota(p);
    p.Pokaz();
    p.ListyKategorii[0] = {10};
    // A changed filter list shows only after the rows are built again.
    p.BudujWiersze();
    EXPECT_EQ(nazwy(p), (QStringList{"bizon", "zetor"})) << "category 1 is 10 only";
    // Claas (11, 22) comes in through the second list, bizon and zetor (category 1 is 10) through
    // the first; Ares (11, 20) is in neither. Empty lists filter nothing.
    p.ListyKategorii[1] = {22};
    p.BudujWiersze();
    EXPECT_EQ(nazwy(p), (QStringList{"bizon", "Claas", "zetor"})) << "or the category 2 list";
    p.ListyKategorii = {};
    p.BudujWiersze();
    EXPECT_EQ(p.LiczbaWierszy(), 4);

    p.Sortuj(4); // serial numbers, byte by byte
    EXPECT_EQ(nazwy(p), (QStringList{"zetor", "Ares", "bizon", "Claas"}));
}

TEST(WyborPojazdow, TheSearchNeverPicksTheFirstRow)
{
    test::TempProgramFolder dir;
    OlderVehiclePicker p;
    flota(p);
    p.Pokaz(); // Ares, bizon, Claas, zetor
    EXPECT_EQ(p.Szukaj(QStringLiteral("claas")), 2) << "equal";
    // Row 0 equals the text, yet it is never returned, so -1 has to be read as "no row found".
    EXPECT_EQ(p.Szukaj(QStringLiteral("ares")), -1) << "only the first row would do";
    EXPECT_EQ(p.Szukaj(QStringLiteral("c")), 2) << "past the rows before it, the first holding it";
    EXPECT_EQ(p.Szukaj(QStringLiteral("zz")), 3) << "the last row sorting before it";
    // Letter case is ignored and the text may stand inside the name: zetor holds "et". That goes
    // before the fallback to the last row sorting earlier, which would be Claas in row 2.
    EXPECT_EQ(p.Szukaj(QStringLiteral("ET")), 3);
}

TEST(WyborPojazdow, MarksFollowTheDragAndOkTakesMarkedOrCurrent)
{
    test::TempProgramFolder dir;
    OlderVehiclePicker p;
    flota(p);
    // Wybrane works both ways: Pokaz turns the ids in it into marks and empties it, and Potwierdz
    // fills it with the result.
    p.Wybrane = {{4, 0}};
    p.Pokaz();
    EXPECT_TRUE(p.Znacznik(2)) << "Claas was chosen before";
    EXPECT_TRUE(p.Wybrane.empty());
    // The press only remembers its row. The first change to that same row leaves the mark alone;
    // after that each row the drag enters has its mark reversed.
    p.Nacisniecie(0);
    p.ZmianaBiezacego(0); // the press row itself, the first time
    EXPECT_FALSE(p.Znacznik(0));
    p.ZmianaBiezacego(1);
    p.ZmianaBiezacego(0); // back to it: reversed now
    EXPECT_TRUE(p.Znacznik(0));
    EXPECT_TRUE(p.Znacznik(1));
    // Row 3, zetor, is current but unmarked, so it stays out; the marked rows 0 to 2 give ids 2, 3
    // and 4 in row order.
    ASSERT_TRUE(p.Potwierdz(3));
    EXPECT_EQ(p.Wynik, 1);
    EXPECT_EQ(p.Wybrane, (std::vector<TRekWybranyPojazd>{{2, 0}, {3, 0}, {4, 0}}));

    p.ZaznaczWszystkie(false);
    ASSERT_TRUE(p.Potwierdz(3));
    EXPECT_EQ(p.Wybrane, (std::vector<TRekWybranyPojazd>{{1, 0}}))
            << "none marked: the current row";

    OlderVehiclePicker jeden;
    flota(jeden);
    // In this mode the current row alone is the answer, given as name and serial number with a
    // Wynik of its own, 3 instead of 1.
    jeden.TrybWyboru = 'P';
    jeden.Pokaz();
    ASSERT_TRUE(jeden.Potwierdz(1));
    EXPECT_EQ(jeden.Wynik, 3);
    EXPECT_EQ(jeden.WybranaNazwa, QStringLiteral("bizon"));
    EXPECT_EQ(jeden.WybranySN, 103);
}

TEST(WyborPojazdow, AFifthBoxUnticksTheOldestAndLeftOverColumnsTakeTheLowestKinds)
{
    TWyborPojazdowOpcjeLogika o;
    o.Ustaw({1, 2, 3, 5});
    o.Zaznacz(6, true); // registration: category 1 (checked longest ago) goes
    EXPECT_FALSE(o.Zaznaczone(0));
    EXPECT_EQ(o.Kolumny(), (std::array<std::int32_t, 4>{2, 3, 5, 7}));
    // Boxes 2 and 4 are kinds 3 and 5, so 2 and 7 remain ticked. They come first, and the two free
    // columns take the lowest kinds not yet used, 1 and 3, though 3 was just unticked.
    o.Zaznacz(2, false);
    o.Zaznacz(4, false);
    EXPECT_EQ(o.Kolumny(), (std::array<std::int32_t, 4>{2, 7, 1, 3}));

    // The name is trimmed and padded to 40 characters, and the id follows: 18 letters and spaces
    // here, then 22 spaces, then 7.
    EXPECT_EQ(LiniaListyWielu({7, QStringLiteral("Wszystkie ciągniki   ")}),
              QStringLiteral("Wszystkie ciągniki").leftJustified(40, u' ') + QStringLiteral("7"));
}
