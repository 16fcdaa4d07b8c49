// The server's tachograph file list: what a file name says, the drivers offered, the card files
// chosen for a driver and a period, and the picker's filter.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "support/TestSupport.h"
#include "tacho/DDDFileLister.h"

#include <gtest/gtest.h>

namespace {

// A date that does not exist fails the running test here instead of passing a wrong value on.
// EXPECT is used because ASSERT cannot stand in a function that returns a value.
TDateTime day(int y, int m, int d)
{
    TDateTime t = 0;
    EXPECT_TRUE(velmo::tryEncodeDate(y, m, d, t));
    return t;
}

// Builds a readable card file name of exactly ten parts, such as
// 100_7_C_20240301_0800_Nowak_Jan_1_2_K1.DDD. The driver is read from parts 6 and 7 and the card
// text from part 10, so tests can use the card text as a mark that tells files apart.
QByteArray cardName(const char *date, const char *surname, const char *first = "Jan",
                    const char *card = "K1")
{
    return QByteArray("100_7_C_") + date + "_0800_" + surname + "_" + first + "_1_2_" + card
           + ".DDD";
}

struct NameCase
{
    const char *what;
    QByteArray name;
    bool readable;
    // Compared only when the name is readable; the other cases leave it at its default.
    TDDDFileRecord expected;
};

TEST(DDDFileName, ReadsItsParts)
{
    // Sets just what a card name fills in. The vehicle texts stay empty, so the comparison of
    // whole records also proves that parsing leaves them alone.
    auto card = [](TDateTime date, const char *driver, const char *cardText, std::int32_t number) {
        TDDDFileRecord r;
        r.Kind = TDDDFileRecord::KindCard;
        r.Date = date;
        r.DriverName = QString::fromUtf8(driver);
        r.CardText = QString::fromUtf8(cardText);
        r.Number = number;
        return r;
    };
    // The counterpart for a vehicle-unit name, with the driver and card text left empty.
    auto unit = [](TDateTime date, const char *t1, const char *t2, std::int32_t number) {
        TDDDFileRecord r;
        r.Kind = TDDDFileRecord::KindVehicleUnit;
        r.Date = date;
        r.VehicleText1 = QString::fromUtf8(t1);
        r.VehicleText2 = QString::fromUtf8(t2);
        r.Number = number;
        return r;
    };
    // A card needs all ten parts, a vehicle unit only the first four, its two texts being empty
    // when missing. In the first case part 1 gives the number 12, part 4 the date, parts 6 and 7
    // joined by a space the driver "A B", and part 10 without its last four characters the card
    // text CARD9. The 1200 of part 5 does not enter the date, which is expected without a time.
    const NameCase cases[] = {
            {"ten parts, 3rd C: a card file of driver A B",
             "12_3_C_20240315_1200_A_B_x_y_CARD9.DDD", true,
             card(day(2024, 3, 15), "A B", "CARD9", 12)},
            {"the extension is any four characters", "12_3_C_20240315_1200_A_B_x_y_CARD9.txt", true,
             card(day(2024, 3, 15), "A B", "CARD9", 12)},
            {"month and day 0 read as 1", "5_3_C_20240000_1200_A_B_x_y_K.DDD", true,
             card(day(2024, 1, 1), "A B", "K", 5)},
            {"an empty part between two separators", "5_3_C_20240315_1200__B_x_y_K.DDD", true,
             card(day(2024, 3, 15), " B", "K", 5)},
            {"parts past the 10th are not read", "5_3_C_20240315_1200_A_B_x_y_K_z.DDD", true,
             card(day(2024, 3, 15), "A B", "K", 5)},
            {"Polish letters of the server's code page",
             velmo::toCp1250(u"5_3_C_20240315_1200_Wiśniewski_Łukasz_x_y_K.DDD"), true,
             card(day(2024, 3, 15), "Wiśniewski Łukasz", "K", 5)},
            {"another 3rd part: a vehicle-unit file", "77_3_M_20260310_1015_WX1234_VIN1.ddd", true,
             unit(day(2026, 3, 10), "WX1234", "VIN1", 77)},
            {"a lower-case c is not a card", "77_3_c_20260310_1015_WX1234_VIN1_x_y_z.ddd", true,
             unit(day(2026, 3, 10), "WX1234", "VIN1", 77)},
            {"a vehicle-unit file without its texts", "77_3_M_20260310.ddd", true,
             unit(day(2026, 3, 10), "", "", 77)},
            {"a card file of nine parts", "5_3_C_20240315_1200_A_B_x_y.DDD", false, {}},
            {"three parts", "5_3_C.DDD", false, {}},
            {"a number that is not one", "x5_3_C_20240315_1200_A_B_x_y_K.DDD", false, {}},
            {"an empty number", "_3_C_20240315_1200_A_B_x_y_K.DDD", false, {}},
            {"a date of seven digits", "5_3_C_2024031_1200_A_B_x_y_K.DDD", false, {}},
            {"a date with a letter", "5_3_C_2024031a_1200_A_B_x_y_K.DDD", false, {}},
            {"month 13", "5_3_C_20241315_1200_A_B_x_y_K.DDD", false, {}},
            {"30 February", "5_3_C_20240230_1200_A_B_x_y_K.DDD", false, {}},
            {"shorter than an extension", "DDD", false, {}},
            {"empty", "", false, {}},
    };
    for (const NameCase &c : cases) {
        TDDDFileRecord r;
        // A wrong answer ends the test, since the record compared below has a meaning only for a
        // name that was read.
        ASSERT_EQ(TDDDFileLister::ParseFileName(c.name, r), c.readable) << c.what;
        if (!c.readable)
            continue;
        TDDDFileRecord expected = c.expected;
        // The record keeps the name as it was given, bytes and extension included, so it is filled
        // in here once for every case.
        expected.FileName = c.name;
        EXPECT_EQ(r, expected) << c.what << ": " << r.DriverName.toStdString() << " "
                               << r.CardText.toStdString() << " " << r.Date;
    }
}

TEST(DDDFileName, UnreadableNamesAreLeftOutOfTheList)
{
    TDDDFileLister lister;
    const QByteArray first = cardName("20240301", "Nowak");
    // The date ends in a letter here, and the next name has nine parts. Both lie between two good
    // names, so the test also shows that a bad one does not stop the rest.
    const QByteArray broken = "100_7_C_2024030x_0800_Kowal_Jan_1_2_K1.DDD";
    const QByteArray short9 = "100_7_C_20240302_0800_Kowal_Jan_1_2.DDD";
    const QByteArray last = cardName("20240201", "Adamski");
    lister.SetFileNames({first, broken, short9, last});
    ASSERT_EQ(lister.Files().size(), 2u);
    EXPECT_EQ(lister.Files()[0].FileName, first);
    EXPECT_EQ(lister.Files()[1].FileName, last);
    QStringList drivers;
    // The drivers come in the order of the list, not of the alphabet or the dates: Nowak of March
    // stays before Adamski of February. Kowal stands only in the unreadable names and is not
    // offered.
    lister.GetDrivers(drivers);
    EXPECT_EQ(drivers, (QStringList{QStringLiteral("Nowak Jan"), QStringLiteral("Adamski Jan")}));
}

TEST(DDDFileList, DriversOnceWhateverTheirLetterCase)
{
    TDDDFileLister lister;
    // The vehicle-unit file gives no driver. The first spelling met is the one kept, so KOWALSKI
    // JAN hides both later forms. The pair with Ł and Ą needs a comparison that folds Polish
    // letters too, not just A to Z.
    lister.SetFileNames({"1_2_M_20240301_0800_WX1_VIN.ddd", cardName("20240301", "KOWALSKI", "JAN"),
                         cardName("20240302", "Nowak"), cardName("20240303", "Kowalski", "Jan"),
                         velmo::toCp1250(u"100_7_C_20240304_0800_Łuk_Ąda_1_2_K.DDD"),
                         velmo::toCp1250(u"100_7_C_20240305_0800_łUK_ąDA_1_2_K.DDD"),
                         cardName("20240306", "kowalski", "jan")});
    // The list starts with an old entry to show that GetDrivers replaces the content instead of
    // adding to it.
    QStringList names{QStringLiteral("left from before")};
    lister.GetDrivers(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("KOWALSKI JAN"), QStringLiteral("Nowak Jan"),
                                  QStringLiteral("Łuk Ąda")}));
}

struct SelectCase
{
    const char *what;
    TDateTime from, to;
    std::vector<QByteArray> expected; // the card texts in order
};

TEST(DDDFileList, ChoosesTheCardFilesOfAPeriod)
{
    // list order is not date order; two files of 03-20 keep theirs
    TDDDFileLister lister;
    // By date the driver's files are d0301, d0310, d0320a, d0320b, d0402, d0420. The entry in
    // capitals falls inside the periods and must still be missing from the results: choosing files
    // compares the name exactly, while the list of drivers ignores letter case.
    lister.SetFileNames({cardName("20240420", "Kowal", "Jan", "d0420"),
                         cardName("20240310", "Kowal", "Jan", "d0310"),
                         cardName("20240320", "Kowal", "Jan", "d0320a"),
                         cardName("20240301", "Kowal", "Jan", "d0301"),
                         cardName("20240315", "KOWAL", "JAN", "other case"),
                         cardName("20240312", "Nowak", "Jan", "other driver"),
                         "100_7_M_20240311_0800_Kowal_Jan.ddd",
                         cardName("20240402", "Kowal", "Jan", "d0402"),
                         cardName("20240320", "Kowal", "Jan", "d0320b")});
    // Files dated after the start day are taken in date order, up to and including the first one
    // dated after the end day. For 03-05 to 03-25 this skips d0301, takes the three of March, adds
    // d0402 and stops before d0420. With the end on 04-02, d0402 is not yet past it, so d0420 is
    // taken as well.
    const SelectCase cases[] = {
            {"03-05 to 03-25: up to the first file after the end",
             day(2024, 3, 5),
             day(2024, 3, 25),
             {"d0310", "d0320a", "d0320b", "d0402"}},
            {"03-05 to 04-30: none after the end, all after the start",
             day(2024, 3, 5),
             day(2024, 4, 30),
             {"d0310", "d0320a", "d0320b", "d0402", "d0420"}},
            {"a file dated on the start day is not chosen",
             day(2024, 3, 10),
             day(2024, 3, 25),
             {"d0320a", "d0320b", "d0402"}},
            {"a file dated on the end day is not the one after it",
             day(2024, 3, 5),
             day(2024, 4, 2),
             {"d0310", "d0320a", "d0320b", "d0402", "d0420"}},
            {"a period after every file", day(2024, 5, 1), day(2024, 5, 30), {}},
            {"a period before every file: the first one only",
             day(2024, 1, 1),
             day(2024, 1, 31),
             {"d0301"}},
    };
    for (const SelectCase &c : cases) {
        // One leftover record is put in first, so the case that expects nothing also proves that
        // SelectFiles clears its result.
        TDDDFiles files{TDDDFileRecord{}};
        lister.SelectFiles(QStringLiteral("Kowal Jan"), files, c.from, c.to);
        std::vector<QByteArray> got;
        for (const TDDDFileRecord &r : files)
            got.push_back(r.CardText.toLatin1());
        EXPECT_EQ(got, c.expected) << c.what;
    }
    // many files of a few dates (beyond what a sort handles by insertion): each date's files
    // stay in list order
    TDDDFileLister many;
    QList<QByteArray> names;
    std::vector<QByteArray> expected;
    // Odd numbers get the earlier date, so the expected order is 1, 3 to 39 and then 0, 2 to 38. A
    // sort that does not keep equal dates in place would mix the numbers within a group.
    for (int i = 0; i < 40; ++i) {
        const QByteArray date = i % 2 ? "20240310" : "20240311";
        names.append(cardName(date.constData(), "Kowal", "Jan", QByteArray::number(i).constData()));
    }
    for (int i = 1; i < 40; i += 2)
        expected.push_back(QByteArray::number(i));
    for (int i = 0; i < 40; i += 2)
        expected.push_back(QByteArray::number(i));
    many.SetFileNames(names);
    TDDDFiles files;
    many.SelectFiles(QStringLiteral("Kowal Jan"), files, day(2024, 3, 1), day(2024, 3, 31));
    std::vector<QByteArray> got;
    for (const TDDDFileRecord &r : files)
        got.push_back(r.CardText.toLatin1());
    EXPECT_EQ(got, expected);

    TDDDFiles none;
    // The period covers every file in the list, so only the name can be the reason for an empty
    // result.
    lister.SelectFiles(QStringLiteral("Kowal"), none, day(2024, 1, 1), day(2024, 12, 31));
    EXPECT_TRUE(none.empty()) << "a part of a name is not the name";
}

TEST(DriverPickerFilter, ContainsInLowerCaseFromTheThirdCharacter)
{
    const QStringList names{QStringLiteral("Kowalski Jan"), QStringLiteral("NOWAKOWSKI PIOTR"),
                            QStringLiteral("Nowak Ewa"), QStringLiteral("Łukasz Kowal")};
    struct
    {
        const char *typed;
        QStringList shown;
    } const cases[] = {
            {"", names},
            {"ko", names},
            {"kow", {names[0], names[1], names[3]}},
            {"KOW", {names[0], names[1], names[3]}},
            {"nowak", {names[1], names[2]}},
            {"łuk", {names[3]}},
            {"ŁUKA", {names[3]}},
            {"xyz", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DriverNamesMatching(names, TypedDriverFilter(QString::fromUtf8(c.typed))),
                  c.shown)
                << c.typed;
    // shown without the three-character rule (the picker's opening)
    EXPECT_EQ(DriverNamesMatching(names, QStringLiteral("ew")), QStringList{names[2]});
}

} // namespace
