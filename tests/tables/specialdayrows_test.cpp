// The marking of special days on report day rows, also read from the table and template files.
#include "tables/SpecialDayRows.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

namespace {

// The colours 5 and 6 differ from the ones that marking sets, so a row that was left alone can be
// told from one set to Standard.
glowny::TWierszDnia row(TDateTime day, const QString &name = {})
{
    glowny::TWierszDnia w;
    w.dzien = day;
    w.nazwa = name;
    w.kolorTekstu = 5;
    w.kolorTla = 6;
    return w;
}

// The rows lie at 06:00 of seven days in a row, so a definition with another time of day can match
// them only by its whole day.
std::vector<glowny::TWierszDnia> week(int first)
{
    std::vector<glowny::TWierszDnia> rows;
    for (int d = first; d < first + 7; ++d)
        rows.push_back(row(d + 0.25));
    return rows;
}

} // namespace

// 46092.7 falls on day 46092, which is rows[2], and a length of 0 counts as one day. The next row
// is flagged as a change as well, because the name goes back to Standard there.
TEST(SpecialDays, ADefinitionForEveryoneWithZeroDaysMarksOneDay)
{
    auto rows = week(46090);
    glowny::OznaczDni({{1, 46092.7, 0, 255, 65280, "Święto", "Wolne"}}, 77, rows);
    EXPECT_EQ(rows[2].nazwa, QStringLiteral("Święto: Wolne"));
    EXPECT_EQ(rows[2].kolorTekstu, 255);
    EXPECT_EQ(rows[2].kolorTla, 65280);
    for (int i : {0, 1, 3, 4, 5, 6}) {
        EXPECT_EQ(rows[size_t(i)].nazwa, "Standard") << i;
        EXPECT_EQ(rows[size_t(i)].kolorTekstu, 0) << i;
        EXPECT_EQ(rows[size_t(i)].kolorTla, 16777215) << i;
    }
    // bit 13: the name differs from the row before
    const std::uint32_t bit = 1u << 13;
    EXPECT_EQ(rows[0].flagi & bit, 0u);
    EXPECT_EQ(rows[1].flagi & bit, 0u);
    EXPECT_EQ(rows[2].flagi & bit, bit);
    EXPECT_EQ(rows[3].flagi & bit, bit);
    EXPECT_EQ(rows[4].flagi & bit, 0u);
}

TEST(SpecialDays, OnlyTheOwnersAndEveryonesDaysMarkAndNothingMarkedLeavesTheNames)
{
    auto rows = week(46090);
    rows[4].nazwa = "Niezdefiniowany";
    rows[5].nazwa = "Własny";
    rows[1].flagi = 1u << 13; // recomputed
    // The definition belongs to 12 and the rows to 77, so names and colours must stay. The change
    // bits are still worked out anew: the old one in row 1 goes, and row 4 gets one because its
    // name differs from the empty one before.
    glowny::OznaczDni({{12, 46090, 3, 1, 2, "Serwis", "Pojazd 12"}}, 77, rows);
    for (const auto &r : rows) {
        EXPECT_NE(r.nazwa, "Standard");
        EXPECT_EQ(r.kolorTekstu, 5);
    }
    EXPECT_EQ(rows[1].flagi & (1u << 13), 0u);
    EXPECT_EQ(rows[4].flagi & (1u << 13), 1u << 13);

    // the owner's own definition spans I_ILD days; later definitions win; names are cut to 40
    glowny::OznaczDni({{77, 46091, 3, 1, 2, "Urlop", "Kierowca"},
                       {1, 46092, 1, 3, 4, QString(30, 'T'), QString(30, 'R')}},
                      77, rows);
    EXPECT_EQ(rows[0].nazwa, "Standard");
    // Three days from 46091 are rows 1 to 3; the later one-day definition then takes over row 2.
    EXPECT_EQ(rows[1].nazwa, "Urlop: Kierowca");
    // Type, ": " and description would make 30 + 2 + 30 = 62 characters; the cut leaves eight of
    // the R's.
    EXPECT_EQ(rows[2].nazwa.size(), 40);
    EXPECT_EQ(rows[2].kolorTekstu, 3);
    EXPECT_EQ(rows[3].nazwa, "Urlop: Kierowca");
    EXPECT_EQ(rows[4].nazwa, "Standard") << "Niezdefiniowany counts as no name";
    EXPECT_EQ(rows[5].nazwa, QStringLiteral("Własny"));

    std::vector<glowny::TWierszDnia> none;
    glowny::OznaczDni({{1, 46091, 1, 1, 1, "a", "b"}}, 1, none);
    EXPECT_TRUE(none.empty());
}

TEST(SpecialDays, TheTableAndTheTemplatesAreReadFromTheirFiles)
{
    TempProgramFolder dir;
    auto block = [](int sn, const char *date, int days, const char *typ) -> QByteArray {
        return QByteArray("\r\n<DZIENSPC>\r\n\t<SN>") + QByteArray::number(sn) + "</SN>\r\n\t<DATA>"
               + date + "</DATA>\r\n\t<XID>5</XID>\r\n\t<S_TYP>"
               + velmo::toCp1250(QString::fromUtf8(typ))
               + "</S_TYP>\r\n\t<S_RDJ>x</S_RDJ>\r\n\t<I_ILD>" + QByteArray::number(days)
               + "</I_ILD>\r\n\t<I_KLN>9</I_KLN>\r\n\t<I_KLT>8</I_KLT>\r\n</DZIENSPC>";
    };
    // The two sources are kept apart by type, date and place: the table has a day of 77's own, the
    // template file one for everyone.
    ASSERT_TRUE(dir.write("BazyXML/DniSpec.xml", block(77, "2026-03-10 00:00:00", 1, "Własny")));
    ASSERT_TRUE(dir.write("DniSpec_Szablony.xml", block(1, "2026-03-12 00:00:00", 2, "Święto")));
    const auto read = glowny::CzytajDniSpecjalne(dir.file("DniSpec_Szablony.xml"));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].S_TYP, QStringLiteral("Święto"));
    EXPECT_EQ(read[0].I_ILD, 2);
    EXPECT_EQ(read[0].I_KLT, 8);

    auto rows = week(46090); // 2026-03-09 .. 15
    // Marks from both files at once: 10 March is row 1, and the two template days from 12 March
    // are rows 3 and 4.
    glowny::OznaczDniSpecjalne(77, rows);
    EXPECT_EQ(rows[1].nazwa, QStringLiteral("Własny: x"));
    EXPECT_EQ(rows[3].nazwa, QStringLiteral("Święto: x"));
    EXPECT_EQ(rows[4].nazwa, QStringLiteral("Święto: x"));
    EXPECT_EQ(rows[5].nazwa, "Standard");

    Toglowny g;
    g.OpcjeZaaw.setBrakDniSwiat(true);
    // The global pointer refers to a local object, so it must be set back to null before the test
    // ends. No ASSERT may stand in between, as it would return early and leave the pointer behind.
    oglowny = &g;
    // New rows are needed, because names set by the first marking would be kept as the rows' own.
    rows = week(46090);
    glowny::OznaczDniSpecjalne(77, rows);
    oglowny = nullptr;
    EXPECT_EQ(rows[1].nazwa, QStringLiteral("Własny: x"));
    EXPECT_EQ(rows[3].nazwa, "Standard") << "no templates with BrakDniSwiat";
}
