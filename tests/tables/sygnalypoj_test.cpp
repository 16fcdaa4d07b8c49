// The signal names table and the replacement of a vehicle's definitions by a server answer.
#include "support/TestSupport.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/TablesTestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::TempProgramFolder;

namespace {

QByteArray signal(const char *tag, std::int32_t sn, std::int32_t rj, std::int32_t idn,
                  const char *n0 = "off", const char *skip = "")
{
    QByteArray b = QByteArray("<") + tag + ">\r\n";
    if (sn)
        b += "\t<SN>" + QByteArray::number(sn) + "</SN>\r\n";
    const QByteArray fields[] = {"RJ", "IDN", "O0", "O1", "OS", "N0", "N1", "NS",
                                 "I0", "I1", "IS", "A0", "A1", "AS"};
    for (const QByteArray &f : fields) {
        if (f == skip)
            continue;
        QByteArray v = "0";
        if (f == "RJ")
            v = QByteArray::number(rj);
        else if (f == "IDN")
            v = QByteArray::number(idn);
        else if (f == "N0")
            v = n0;
        else if (f == "N1")
            v = "on";
        b += "\t<" + f + ">" + v + "</" + f + ">\r\n";
    }
    return b + "</" + tag + ">\r\n";
}

class Signals : public velmo::test::TableFolderTest
{
};

} // namespace

TEST_F(Signals, BlocksNeedAllFifteenFieldsOnce)
{
    ASSERT_TRUE(dir.write(QStringLiteral("BazyXML/demo/SygnalyPoj.xml"),
                          signal("SYGNALP", 20, 1, 2, "off") + signal("SYGNALP", 10, 1, 1, "off")
                                  + signal("SYGNALP", 10, 1, 3, "off", "AS") // a field missing
                                  + signal("SYGNALP", 0, 1, 4)              // no serial number
                                  + signal("SYGNALP", 10, 2, 1, "a long name over twenty bytes")));
    TOBXML_SygnalyPoj t;
    ASSERT_TRUE(t.Wczytaj());
    ASSERT_EQ(t.LiczbaRekordow(), 3);
    // sorted by SN, RJ, IDN
    EXPECT_EQ(t.Rekord(0)->SN, 10);
    EXPECT_EQ(t.Rekord(0)->IDN, 1);
    EXPECT_EQ(t.Rekord(1)->RJ, 2);
    EXPECT_EQ(t.Rekord(1)->N0, QStringLiteral("a long name over twe"));
    EXPECT_EQ(t.Rekord(2)->SN, 20);
    EXPECT_EQ(t.Rekord(0)->N1, QStringLiteral("on"));
}

TEST_F(Signals, InputDefinitionsAreSearchedWithinTheVehicle)
{
    TOBXML_SygnalyPoj t;
    t.ZastapZOdpowiedzi(10, signal("SYGNAL", 0, 1, 1) + signal("SYGNAL", 0, 1, 2), true);
    t.ZastapZOdpowiedzi(11, signal("SYGNAL", 0, 1, 5), true);
    EXPECT_EQ(t.IndeksPojazdu(10), 0);
    EXPECT_EQ(t.IndeksPojazdu(11), 2);
    EXPECT_EQ(t.IndeksPojazdu(12), -1);
    EXPECT_EQ(t.DefinicjaWejscia(10, 2), 1);
    EXPECT_EQ(t.DefinicjaWejscia(10, 5), -1); // the next vehicle's input 5 is not vehicle 10's
    EXPECT_EQ(t.DefinicjaWejscia(11, 5), 2);
}

TEST_F(Signals, AnAnswerReplacesTheVehicleOnlyWhenABlockIsAccepted)
{
    TOBXML_SygnalyPoj t;
    t.ZastapZOdpowiedzi(10, signal("SYGNAL", 0, 1, 1) + signal("SYGNAL", 0, 1, 2), true);
    t.ZastapZOdpowiedzi(10, "<BLAD>nic</BLAD>", true); // no SYGNAL block: left as it was
    EXPECT_EQ(t.LiczbaRekordow(), 2);
    // a block that already has SN gets a second one when asked to add it, and fails
    t.ZastapZOdpowiedzi(10, signal("SYGNAL", 10, 1, 7), true);
    EXPECT_EQ(t.LiczbaRekordow(), 2);
    t.ZastapZOdpowiedzi(10, signal("SYGNAL", 10, 1, 7), false);
    ASSERT_EQ(t.LiczbaRekordow(), 1);
    EXPECT_EQ(t.Rekord(0)->IDN, 7);
}

TEST_F(Signals, TheChangeGenerationReachesEveryReader)
{
    TOBXML_SygnalyPoj shared, other;
    ASSERT_TRUE(shared.Wczytaj());
    ASSERT_TRUE(other.Wczytaj());
    {
        TOBXML_SygnalyPoj writer;
        writer.ZastapZOdpowiedzi(33, signal("SYGNAL", 0, 1, 1), true);
        ASSERT_TRUE(writer.Zapisz());
    }
    EXPECT_EQ(shared.IndeksPojazdu(33), -1) << "nobody announced the change yet";
    TOBXML_SygnalyPoj::ZglosZmiane();
    EXPECT_EQ(shared.IndeksPojazdu(33), 0);
    // the first reader that saw the news did not take it from the second
    EXPECT_EQ(other.IndeksPojazdu(33), 0);
}

// The import's replacement of many vehicles at once leaves the table that replacing them one by
// one leaves: vehicles kept, replaced, repeated, answers without an accepted block, and a block
// that names another vehicle than the one it came for.
TEST_F(Signals, ManyAnswersAtOnceLeaveTheTableOfOneByOne)
{
    using Odpowiedzi = std::vector<std::pair<std::int32_t, QByteArray>>;
    const QByteArray start = signal("SYGNAL", 10, 1, 1, "old") + signal("SYGNAL", 10, 1, 2, "old")
                             + signal("SYGNAL", 11, 1, 1, "old")
                             + signal("SYGNAL", 12, 1, 3, "old");
    const struct
    {
        const char *name;
        Odpowiedzi answers;
        bool addSn;
    } cases[] = {
            {"new and replaced vehicles",
             {{10, signal("SYGNAL", 10, 1, 4, "new")}, {13, signal("SYGNAL", 13, 1, 1, "new")}},
             false},
            {"an answer without an accepted block keeps the vehicle",
             {{11, "<BLAD>nic</BLAD>"}, {12, signal("SYGNAL", 12, 1, 3, "x", "AS")}},
             false},
            {"a later answer of the same vehicle wins",
             {{10, signal("SYGNAL", 10, 1, 5, "first")},
              {10, signal("SYGNAL", 10, 1, 6, "second")}},
             false},
            {"a block of another vehicle, then that vehicle's own answer",
             {{10, signal("SYGNAL", 11, 1, 7, "via10")}, {11, signal("SYGNAL", 11, 1, 8, "own")}},
             false},
            {"serial numbers added",
             {{12, signal("SYGNAL", 0, 1, 9)}, {14, signal("SYGNAL", 0, 2, 1)}},
             true},
    };
    const auto lines = [](TOBXML_SygnalyPoj &t) {
        QList<QByteArray> all;
        for (int i = 0; i < t.LiczbaRekordow(); ++i) {
            QList<QByteArray> l;
            t.RekordDoTekstu(*t.Rekord(i), l);
            all << l.join('|');
        }
        return all;
    };
    for (const auto &c : cases) {
        TOBXML_SygnalyPoj oneByOne, atOnce;
        oneByOne.ZastapZOdpowiedzi({{10, start}}, false);
        atOnce.ZastapZOdpowiedzi({{10, start}}, false);
        ASSERT_EQ(atOnce.LiczbaRekordow(), 4) << c.name;
        for (const auto &[sn, answer] : c.answers)
            oneByOne.ZastapZOdpowiedzi(sn, answer, c.addSn);
        atOnce.ZastapZOdpowiedzi(c.answers, c.addSn);
        EXPECT_EQ(lines(atOnce), lines(oneByOne)) << c.name;
    }
}
