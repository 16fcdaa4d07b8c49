// The emulator's prepared files: PrzeslijObszary2 names a file of the account's areas,
// TransPlikCzyJest answers 210 until it is ready, TransPlikBin hands out its zlib stream; files
// belong to the account that asked, and only the most recent ones are kept.
#include "FleetsimTestSupport.h"
#include "fleetsim/PreparedFiles.h"

#include <gtest/gtest.h>

using namespace fleetsim;

namespace {

struct PreparedAreas : ::testing::Test
{
    Backend b{fstest::options()};
    std::string session;
    void SetUp() override
    {
        ASSERT_TRUE(b.init());
        session = fstest::login(b);
        ASSERT_FALSE(session.empty());
    }
    Answer ask(const std::string &command, const std::string &lines = {})
    {
        return b.process("\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>" + command
                         + "</ROZKAZ>" + lines);
    }
};

} // namespace

TEST_F(PreparedAreas, TheFileIsReadyAfterTheSetQuestionsAndHoldsTheAreas)
{
    b.setPreparedFileNotReady(2);
    b.tables().change("demo", [](AccountTables &t) {
        t.areas[4] = {"\t<ID>4</ID>", "\t<IDSRV>4</IDSRV>", "\t<NZ>Baza</NZ>"};
        return true;
    });
    const Answer prepared = ask("PrzeslijObszary2", "\r\n<TRANSPLIKKOMPR></TRANSPLIKKOMPR>");
    ASSERT_EQ(prepared.status, 200);
    const std::string name = fstest::value(prepared.body, "PLIK");
    ASSERT_FALSE(name.empty());
    const std::string plik = "\r\n<PLIK>" + name + "</PLIK>";
    EXPECT_NE(ask("TransPlikBin", plik).status, 200) << "not handed out before it is ready";
    EXPECT_EQ(ask("TransPlikCzyJest", plik).status, 210);
    EXPECT_EQ(ask("TransPlikCzyJest", plik).status, 210);
    EXPECT_EQ(ask("TransPlikCzyJest", plik).status, 200);
    const Answer file = ask("TransPlikBin", plik);
    ASSERT_EQ(file.status, 200);
    const auto text = inflateBytes(file.body);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("<OBSZAR>"), std::string::npos);
    EXPECT_NE(text->find("<NZ>Baza</NZ>"), std::string::npos);

    EXPECT_NE(ask("TransPlikCzyJest", "\r\n<PLIK>inny.bin</PLIK>").status, 200);
    EXPECT_NE(ask("TransPlikCzyJest").status, 200) << "PLIK is required";
}

TEST(PreparedFileStore, FilesBelongToTheirAccountAndTheOldestGoFirst)
{
    PreparedFiles f;
    const std::string first = f.add("a", "x", 0);
    EXPECT_EQ(f.poll("b", first), PreparedFiles::State::Unknown);
    EXPECT_FALSE(f.bytes("b", first));
    EXPECT_EQ(f.poll("a", first), PreparedFiles::State::Ready);
    std::string tenth;
    for (std::size_t i = 1; i < PreparedFiles::kKept; ++i) {
        const std::string n = f.add("a", "y", 0);
        if (i == 9)
            tenth = n;
    }
    EXPECT_EQ(f.count(), PreparedFiles::kKept);
    f.add("a", "z", 0);
    EXPECT_EQ(f.count(), PreparedFiles::kKept);
    EXPECT_EQ(f.poll("a", first), PreparedFiles::State::Unknown) << "the oldest went";
    EXPECT_EQ(f.poll("a", tenth), PreparedFiles::State::Ready) << "a newer one stays";
}
