// Pivot layouts: a round trip keeps where every field stands and how it is sorted and expanded;
// names the pivot does not have are skipped, fields the file does not name keep their defaults,
// and a file of another form changes nothing and is logged.
#include "reporting/pivot/PivotLayout.h"

#include "core/PlikIni.h"
#include "reporting/pivot/PivotEngine.h"
#include "support/TestSupport.h"

#include "PivotTestSource.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace velmo::pivot;
using namespace velmo::pivot::test;

namespace {

QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The pivot of a window as it creates its fields, before any layout is read.
struct DefaultPivot
{
    // The engine is handed this object's address in the constructor. Declared first, it is
    // destroyed last, so the pointer stays good for as long as the engine lives.
    TestSource source;
    PivotEngine engine;
    // What addField() returned for each field; the tests use the numbers with field() and as
    // positions in the list that stateOf() gives.
    int vehicle, country, month, distance, fuel;

    DefaultPivot()
    {
        // The five values stand in the order of the numbers 0 to 4 given to the fields below:
        // vehicle, country, month, distance, fuel.
        source.records = {{s("WA 1"), s("Polska"), 1.0, 10.0, 1.0},
                          {s("WA 1"), s("Niemcy"), 2.0, 5.0, 0.5},
                          {s("KR 2"), s("Polska"), 1.0, 7.0, 1.0}};
        engine.setSource(&source);
        vehicle = engine.addField(textField(0, "Pojazd", Area::Row, 0));
        PivotField c = textField(1, "Kraj", Area::Row, 1);
        // The one field here with its areas narrowed; AnAreaTheFieldDoesNotAllowIsIgnored needs it
        // to refuse the data area.
        c.allowedAreas = AllowRow | AllowColumn;
        country = engine.addField(c);
        month = engine.addField(
                numberField(2, "Miesiąc", Area::Column, 0, Summary::Count, Kind::Integer));
        PivotField d = numberField(3, "Dystans", Area::Data, 0);
        // Differs from the caption on purpose: the tests below tell by it which of the two names a
        // section of the file.
        d.uniqueName = "DystansField";
        distance = engine.addField(d);
        fuel = engine.addField(numberField(4, "Zużycie paliwa", Area::Data, 1));
        engine.build();
    }
};

using FieldState = std::tuple<int, int, bool, int, int, int, bool, QStringList>;

// One tuple per field in the order of fields(), so a field's number finds its entry. Inside a
// tuple, position 1 is the place in the area and position 3 the width, which the tests read with
// std::get.
std::vector<FieldState> stateOf(const PivotEngine &e)
{
    std::vector<FieldState> out;
    for (const PivotField &f : e.fields()) {
        QStringList toggled(f.toggledValues.begin(), f.toggledValues.end());
        // Sorted so that two equal sets of toggled values compare equal whatever order their
        // container gives them in.
        toggled.sort();
        out.emplace_back(int(f.area), f.areaIndex, f.visible, f.width, int(f.sortOrder),
                         f.sortByField, f.expanded, toggled);
    }
    return out;
}

TEST(PivotLayout, ARoundTripKeepsAreasPlacesWidthsSortingAndExpansion)
{
    velmo::test::TempProgramFolder folder;
    DefaultPivot a;
    a.engine.moveField(a.country, Area::Column, 0);
    a.engine.setFieldVisible(a.fuel, false);
    a.engine.field(a.distance).width = 140;
    a.engine.build();
    a.engine.sortRowFieldsBy(a.distance);
    a.engine.setExpanded(Axis::Column, a.engine.line(Axis::Column, 0).node, false);
    a.engine.setFieldExpanded(a.vehicle, false);
    // A two-level path, country then month, that no record has and whose text holds a bar and a
    // backslash. It must come back unchanged, so neither odd characters nor a value absent from
    // the data may be lost in the file.
    a.engine.field(a.month).toggledValues.insert(pathKey({"Polska|x\\y", "2"}));
    const QString file = folder.file("ustawienia.ini");
    ASSERT_TRUE(saveLayout(a.engine, file));

    DefaultPivot b;
    // Without this a loadLayout() that did nothing could pass: the fresh pivot has to differ
    // before the file is read.
    ASSERT_NE(stateOf(b.engine), stateOf(a.engine));
    EXPECT_EQ(loadLayout(b.engine, file), LayoutRead::Read);
    EXPECT_EQ(stateOf(b.engine), stateOf(a.engine));
    // The fields were compared first; the lines compared next have to come from a build made with
    // the loaded layout.
    b.engine.build();
    EXPECT_EQ(b.engine.lineCount(Axis::Column), a.engine.lineCount(Axis::Column));
    EXPECT_EQ(b.engine.lineTexts(Axis::Column, 0), a.engine.lineTexts(Axis::Column, 0));

    // our own INI: code page 1250 with CR LF, sections by unique name
    const QByteArray bytes = folder.read("ustawienia.ini");
    EXPECT_TRUE(bytes.contains("[Field DystansField]\r\n"));
    // 0xBF is the letter ż in code page 1250, where UTF-8 would give the two bytes C5 BC. The
    // fixture sets no unique name for this field, so its caption names the section.
    EXPECT_TRUE(bytes.contains("[Field Zu\xbf"
                               "ycie paliwa]\r\n"));
    EXPECT_FALSE(folder.exists("errors.txt"));
}

TEST(PivotLayout, UnknownNamesAreSkippedAndFieldsNotNamedKeepTheirDefaults)
{
    // Never touched: the source of the expected values further down.
    DefaultPivot defaults;
    DefaultPivot p;
    velmo::TPlikIni ini;
    // Each section tests one thing: a field that does not exist; a good move beside an unreadable
    // width and sort order; a width that is too small and a sort field that does not exist; and a
    // section named by a caption where the field has a unique name.
    ini.UstawTekst("[PivotLayout]\r\nVersion=1\r\n"
                   "[Field Nieznane]\r\nArea=Row\r\nPlace=0\r\n"
                   "[Field Kraj]\r\nArea=Column\r\nPlace=0\r\nWidth=abc\r\nSort=Sideways\r\n"
                   "[Field DystansField]\r\nArea=Row\r\nWidth=20\r\nSortBy=Nieznane\r\n"
                   "[Field Dystans]\r\nWidth=300\r\n");
    EXPECT_EQ(readLayout(p.engine, ini), LayoutRead::Read);
    EXPECT_EQ(p.engine.field(p.country).area, Area::Column);
    EXPECT_EQ(p.engine.areaFields(Area::Column), (std::vector<int>{p.country, p.month}));
    EXPECT_EQ(p.engine.field(p.country).width, 100) << "a width that is no number";
    EXPECT_EQ(p.engine.field(p.country).sortOrder, SortOrder::Ascending);
    // the distance is found by its unique name, not its caption; its width keeps the minimum
    EXPECT_EQ(p.engine.field(p.distance).area, Area::Row);
    // Shows two things at once: the 20 was raised to 75, and the 300 from the section named by the
    // caption was not taken.
    EXPECT_EQ(p.engine.field(p.distance).width, 75);
    EXPECT_EQ(p.engine.field(p.distance).sortByField, -1);
    auto rest = stateOf(p.engine);
    auto expected = stateOf(defaults.engine);
    // Only the widths are compared here, because the month's place does change: the country, put
    // at place 0 of the columns, pushes it to 1.
    for (const int untouched : {p.vehicle, p.month, p.fuel})
        EXPECT_EQ(std::get<3>(rest[size_t(untouched)]), std::get<3>(expected[size_t(untouched)]));
    // the fuel keeps everything but its place, which follows the distance leaving the data area
    EXPECT_EQ(p.engine.areaFields(Area::Data), (std::vector<int>{p.fuel}));
    // Fuel stands at place 1 behind the distance by default and at 0 once the distance is in the
    // rows. Levelling that one value lets the whole tuple be compared.
    std::get<1>(rest[size_t(p.fuel)]) = std::get<1>(expected[size_t(p.fuel)]);
    EXPECT_EQ(rest[size_t(p.fuel)], expected[size_t(p.fuel)]);
    // The vehicle stays first in the rows although the country left them and the distance joined
    // them.
    EXPECT_EQ(rest[size_t(p.vehicle)], expected[size_t(p.vehicle)]);
}

TEST(PivotLayout, AnAreaTheFieldDoesNotAllowIsIgnored)
{
    DefaultPivot p;
    velmo::TPlikIni ini;
    // The country allows rows and columns only. The header is good, so the result is still Read:
    // one unusable value does not make the file one of another form.
    ini.UstawTekst("[PivotLayout]\r\nVersion=1\r\n[Field Kraj]\r\nArea=Data\r\n");
    EXPECT_EQ(readLayout(p.engine, ini), LayoutRead::Read);
    EXPECT_EQ(p.engine.field(p.country).area, Area::Row);
}

TEST(PivotLayout, AFileOfAnotherFormOrDamagedChangesNothingAndIsLogged)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // The first case passes its length, 11, because the bytes begin with a null and a plain C
    // string would end there as empty.
    const Case cases[] = {
            {"binary rubbish", QByteArray("\x00\x01\xff\xfe[\x80\x81]\n=\x00", 11)},
            {"an ini without the header", "[Field Kraj]\r\nArea=Column\r\n"},
            {"another version", "[PivotLayout]\r\nVersion=7\r\n[Field Kraj]\r\nArea=Column\r\n"},
            {"an empty file", ""},
            {"a cut header", "[PivotLay"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that an errors.txt written by one case cannot satisfy the
        // check of the next.
        velmo::test::TempProgramFolder folder;
        ASSERT_TRUE(folder.write("uklad.ini", c.bytes));
        DefaultPivot defaults;
        DefaultPivot p;
        EXPECT_EQ(loadLayout(p.engine, folder.file("uklad.ini")), LayoutRead::OtherForm);
        EXPECT_EQ(stateOf(p.engine), stateOf(defaults.engine));
        EXPECT_TRUE(folder.read("errors.txt").contains("uklad.ini"));
    }
}

TEST(PivotLayout, AMissingFileIsNotAnError)
{
    velmo::test::TempProgramFolder folder;
    DefaultPivot p;
    EXPECT_EQ(loadLayout(p.engine, folder.file("brak.ini")), LayoutRead::Missing);
    // Checked before the failing save below, so it speaks only for the missing file.
    EXPECT_FALSE(folder.exists("errors.txt"));
    // The parent folders do not exist; the save has to report that by its result.
    EXPECT_FALSE(saveLayout(p.engine, folder.file("no/such/folder/x.ini")));
}

} // namespace
