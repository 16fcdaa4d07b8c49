// The shared event helpers: report periods, map tile names, terminal document names, predicates.
#include "events/PomoceEV.h"

#include "core/DateTime.h"

#include <gtest/gtest.h>

namespace {
// Hours and minutes become a fraction of a day, so 10:15 adds 615 / 1440.
TDateTime at(int y, int m, int d, int hh = 0, int mm = 0)
{
    TDateTime day = 0;
    EXPECT_TRUE(velmo::tryEncodeDate(y, m, d, day));
    return day + (hh * 60 + mm) / 1440.0;
}
} // namespace

TEST(EventHelpers, ReportPeriods)
{
    EXPECT_DOUBLE_EQ(PomoceEV::PoczatekTygodnia(at(2025, 12, 14, 10, 15)), at(2025, 12, 8, 10, 15))
            << "a Sunday goes back to Monday";
    EXPECT_DOUBLE_EQ(PomoceEV::PoczatekTygodnia(at(2025, 12, 8, 7, 0)), at(2025, 12, 8, 7, 0));
    // 2024 is a leap year, so a day in March goes back to 29 February at 23:59.
    EXPECT_NEAR(PomoceEV::KoniecPoprzedniegoMiesiaca(at(2024, 3, 20, 9, 0)), at(2024, 2, 29, 23, 59), 1e-9);
    // From January the previous month lies in the year before, and the time of day is dropped.
    EXPECT_DOUBLE_EQ(PomoceEV::PoczatekPoprzedniegoMiesiaca(at(2025, 1, 5, 9, 0)), at(2024, 12, 1));
    // One second short of midnight, 23:59:59, unlike the 23:59 that closes a month above.
    EXPECT_NEAR(PomoceEV::CzasKoncaDnia(), 86399.0 / 86400, 1e-12);
    EXPECT_EQ(PomoceEV::CzasPoczatkuDnia(), 0);
}

TEST(EventHelpers, TileNames)
{
    const QString tile = PomoceEV::NazwaPlikuKafla(7, 12345, 678);
    // The folder holds both tile numbers divided by 100, so 12345 gives 00123 and 678 gives 00006;
    // the file name holds them whole.
    EXPECT_TRUE(tile.endsWith(QStringLiteral("07_00123_00006/07_0012345_0000678.gif"))) << tile.toStdString();
    EXPECT_EQ(PomoceEV::FolderZDopiskiemE(QStringLiteral("/x/cacheT/")), QStringLiteral("/x/cacheTE/"));
}

TEST(EventHelpers, TerminalDocumentNames)
{
    PomoceEV::TNazwaDokumentu d;
    ASSERT_TRUE(PomoceEV::RozbierzNazweDokumentu(QStringLiteral("15_list_do_biura_0000ABCD_05_201220101500.pdf"), d));
    EXPECT_EQ(d.Id, 15);
    EXPECT_EQ(d.Nazwa, QStringLiteral("list_do_biura.pdf"));
    EXPECT_EQ(d.Numer, 5);
    EXPECT_EQ(d.Wartosc, 0xABCDu);
    // Seven hex digits where eight are needed refuse the name, and so does an id that is not a
    // number.
    EXPECT_FALSE(PomoceEV::RozbierzNazweDokumentu(QStringLiteral("15_list_000ABCD_05_201220101500.pdf"), d));
    EXPECT_FALSE(PomoceEV::RozbierzNazweDokumentu(QStringLiteral("x_list_0000ABCD_05_201220101500.pdf"), d));
    EXPECT_TRUE(PomoceEV::RozbierzNazweDokumentu(QStringLiteral("15_list_0000ABCD_05_201220101500.pdf"), d));
    // A one-word name comes back without its extension, while the longer name above keeps it.
    EXPECT_EQ(d.Nazwa, QStringLiteral("list"));
}

TEST(EventHelpers, Predicates)
{
    EXPECT_TRUE(PomoceEV::CzyKodWejsciaWirtualnego(65131));
    EXPECT_TRUE(PomoceEV::CzyKodWejsciaWirtualnego(65133));
    // 65133 is the last code that counts as a virtual input.
    EXPECT_FALSE(PomoceEV::CzyKodWejsciaWirtualnego(65134));
    EXPECT_TRUE(PomoceEV::CzyRaportCzasuPracy(QStringLiteral("Raport czasu pracy")));
    EXPECT_FALSE(PomoceEV::CzyRaportCzasuPracy(QStringLiteral("raport czasu pracy")));
}
