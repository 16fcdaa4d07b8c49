// The emulator's file commands and jobs through the protocol core, with requests and the byte
// forms written by hand from the protocol: zero-free bytes, the multi-file pack, the store's
// listing, confinement of names, the prepared file, the job's progress.
#include "FleetsimTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace fleetsim;

namespace {

struct Files : ::testing::Test
{
    Backend b{fstest::options()}; // no data folder: a private temporary one
    std::string session;
    void SetUp() override
    {
        ASSERT_TRUE(b.init());
        session = fstest::login(b);
        ASSERT_FALSE(session.empty());
    }
    std::string request(const std::string &command, const std::string &lines)
    {
        return "\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>" + command + "</ROZKAZ>" + lines;
    }
    Answer send(const std::string &kind, const std::string &name, const std::string &binText)
    {
        return b.process(
                request("SynchroPLK_SendFile", "\r\n<TYP>" + kind + "</TYP>\r\n<NAZWA>" + name
                                                       + "</NAZWA>\r\n<NRGLOBAL>0</NRGLOBAL>"
                                                         "\r\n<BIN>"
                                                       + binText + "</BIN>"));
    }
    Answer recv(const std::string &kind, const std::string &name)
    {
        return b.process(request("SynchroPLK_RecvFile",
                                 "\r\n<TYP>" + kind + "</TYP>\r\n<NAZWA>" + name + "</NAZWA>"));
    }
};

} // namespace

TEST_F(Files, ZeroFreeBytesAreReadToTheLastClosingTag)
{
    // 01 01 -> 00, 01 02 -> 01; the bytes may hold the closing tag and line breaks
    const std::string text = std::string("a\x01\x01"
                                         "b\x01\x02\r\n</BIN>c",
                                         13);
    const Answer a = send("Test", "x.bin", text);
    ASSERT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(fstest::value(a.body, "NAZWA"), "x.bin");
    const Answer r = recv("Test", "x.bin");
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.body, std::string("a\0b\x01\r\n</BIN>c", 11));

    for (const std::string &bad :
         {std::string("\x01\x03", 2), std::string("x\x01", 2), std::string("a\0b", 3)})
        EXPECT_EQ(send("Test", "y.bin", bad).status, status::BadParameter);
    EXPECT_EQ(recv("Test", "y.bin").status, 230) << "a refused upload stores nothing";
}

TEST_F(Files, StarNamesAreNumberedAndTheListingNamesItsFolder)
{
    ASSERT_EQ(fstest::value(send("Zlecenia\\260310", "*-5.ini", "1").body, "NAZWA"), "1-5.ini");
    ASSERT_EQ(fstest::value(send("Zlecenia\\260310", "*-5.ini", "2").body, "NAZWA"), "2-5.ini");
    ASSERT_EQ(send("Zlecenia\\260310", "7-5.dat", "3").status, 200);
    const Answer l = b.process(request("SynchroPLK_ListFile",
                                       "\r\n<TYP>Zlecenia\\260310</TYP>\r\n<MASKA>*.ini</MASKA>"));
    ASSERT_EQ(l.status, 200);
    EXPECT_EQ(l.body,
              "\r\n<NZ>Zlecenia\\260310</NZ>\r\n<FILE>1-5.ini</FILE>\r\n<FILE>2-5.ini</FILE>");
}

TEST_F(Files, AnOrdersStarNumberIsTheFoldersOwnAndARenameNeverOverwrites)
{
    // "<vehicle>-*": numbers not held by any vehicle's order of the folder
    const char *day = "Zlecenia\\261229";
    const std::pair<const char *, const char *> orders[]
            = {{"3-*.ini", "3-1.ini"}, {"4-*.ini", "4-2.ini"}, {"3-*.ini", "3-3.ini"}};
    for (const auto &[name, stored] : orders)
        EXPECT_EQ(fstest::value(send(day, name, "x").body, "NAZWA"), stored) << name;
    // another ending is another series
    EXPECT_EQ(fstest::value(send(day, "4-*.xml", "p").body, "NAZWA"), "4-1.xml");

    const auto rename = [&](const std::string &from, const std::string &to) {
        return b.process(request("SynchroPLK_RenameFile",
                                 std::string("\r\n<TYP>") + day + "</TYP>\r\n<NAZWA1>" + from
                                         + "</NAZWA1>\r\n<NAZWA2>" + to + "</NAZWA2>"));
    };
    EXPECT_EQ(rename("3-1.ini", "4-1.ini").status, 200);
    EXPECT_EQ(fstest::value(send(day, "3-*.ini", "y").body, "NAZWA"), "3-4.ini");
    // a file in the way stays as it is
    ASSERT_EQ(send(day, "9-8.ini", "keep").status, 200);
    EXPECT_NE(rename("4-2.ini", "9-8.ini").status, 200);
    EXPECT_EQ(recv(day, "9-8.ini").body, "keep");
    EXPECT_EQ(recv(day, "4-2.ini").body, "x");
}

TEST_F(Files, ManyFilesComeAsAPackOfSeventyTwoByteHeads)
{
    ASSERT_EQ(send("Z", "a.txt", "AA").status, 200);
    ASSERT_EQ(send("Z", "bb.txt", "").status, 200);
    const Answer p = b.process(request("SynchroPLK_RecvMultiFile",
                                       "\r\n<TYP>Z</TYP>\r\n<NAZWA>a.txt</NAZWA>\r\n<NAZWA>brak</"
                                       "NAZWA>\r\n<NAZWA>bb.txt</NAZWA>"));
    ASSERT_EQ(p.status, 200);
    ASSERT_EQ(p.body.size(), 72u + 2 + 72);
    EXPECT_EQ(p.body[0], 5);
    EXPECT_EQ(p.body.substr(1, 5), "a.txt");
    EXPECT_EQ(p.body.substr(6, 62), std::string(62, '\0'));
    EXPECT_EQ(fstest::i32At(p.body, 68), 2);
    EXPECT_EQ(p.body.substr(72, 2), "AA");
    EXPECT_EQ(p.body.substr(74 + 1, 6), "bb.txt");
    EXPECT_EQ(fstest::i32At(p.body, 74 + 68), 0);
}

TEST_F(Files, NamesFromTheClientStayInsideTheStore)
{
    for (const std::string kind : {"..", "a\\..\\..", "/etc", "a/b", "C:\\x", ""})
        EXPECT_EQ(send(kind, "p.txt", "x").status, status::BadParameter) << kind;
    for (const std::string name : {"..", "../p", "a\\p", "a/p", "", ".", "a\tb"})
        EXPECT_EQ(send("Test", name, "x").status, status::BadParameter) << name;
    EXPECT_EQ(
            b.process(request("SynchroPLK_RenameFile",
                              "\r\n<TYP>Test</TYP>\r\n<NAZWA1>a</NAZWA1>\r\n<NAZWA2>../b</NAZWA2>"))
                    .status,
            status::BadParameter);
    EXPECT_EQ(b.process(request("BinTransPlikTemp", "\r\n<FILE>..\\..\\x</FILE>\r\n<LOC>1</LOC>"))
                      .status,
              status::BadParameter);
    EXPECT_EQ(b.process(request("SendFile",
                                "\r\n<PATH>\\..\\</PATH>\r\n<FILE>a</FILE>\r\n<PACK>x</PACK>"))
                      .status,
              status::BadParameter);
}

TEST_F(Files, ThePreparedFileIsReadyAfterTwoQuestions)
{
    const Answer p
            = b.process(request("PrzeslijObszary2", "\r\n<TRANSPLIKKOMPR></TRANSPLIKKOMPR>"));
    ASSERT_EQ(p.status, 200);
    const std::string name = fstest::value(p.body, "PLIK");
    ASSERT_FALSE(name.empty());
    const std::string ask = "\r\n<PLIK>" + name + "</PLIK>";
    EXPECT_EQ(b.process(request("TransPlikBin", ask)).status, 210);
    EXPECT_EQ(b.process(request("TransPlikCzyJest", ask)).status, 210);
    EXPECT_EQ(b.process(request("TransPlikCzyJest", ask)).status, 210);
    EXPECT_EQ(b.process(request("TransPlikCzyJest", ask)).status, 200);
    const Answer f = b.process(request("TransPlikBin", ask));
    ASSERT_EQ(f.status, 200);
    EXPECT_TRUE(inflateBytes(f.body).has_value());
    EXPECT_EQ(b.process(request("TransPlikCzyJest", "\r\n<PLIK>inny</PLIK>")).status, 230);
}

TEST_F(Files, AJobAdvancesOneVehicleAQuestionAndEndsAt9999)
{
    const Answer j
            = b.process(request("WyznaczEventyDlaWieluPojazdow",
                                "\r\n<SN>100001,100002</SN>\r\n<OKRESOD>260301000000</OKRESOD>"
                                "\r\n<OKRESDO>260302000000</OKRESDO>\r\n<TRGA></TRGA>"
                                "\r\n<TRGB></TRGB>"));
    ASSERT_EQ(j.status, 200) << j.body;
    const std::string id = fstest::value(j.body, "SUNIK");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i)
        seen.push_back(fstest::value(
                b.process(request("WEDWP_Progress", "\r\n<SUNIK>" + id + "</SUNIK>")).body,
                "PRGS"));
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "9999", "9999", "9999"}));
    EXPECT_EQ(b.process(request("WEDWP_Progress", "\r\n<SUNIK>X</SUNIK>")).status, 230);
}
