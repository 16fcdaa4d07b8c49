// DefAutoRaport through the protocol core: a definition is kept under the account's
// autoraporty/ only as a pack that unpacks into one folder. The packs are written by hand from
// the format (72-byte heads: name length, 64 name bytes, 3 unused, the signed little-endian size
// at 68), one of them the shared fixture of a whole definition folder.
#include "FleetsimTestSupport.h"

#include "fleetsim/Zlib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using namespace fleetsim;

namespace {

std::string headDefs(const std::string &name, std::int32_t size, std::size_t length = 0)
{
    std::string h(72, '\0');
    h[0] = static_cast<char>(length ? length : name.size());
    h.replace(1, std::min<std::size_t>(name.size(), 64), name.substr(0, 64));
    const auto u = static_cast<std::uint32_t>(size);
    for (int i = 0; i < 4; ++i)
        h[68 + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return h;
}

const std::string kEndDefs = headDefs("!%Koniec!", 0);

std::string fileDefs(const std::string &name, const std::string &data)
{
    return headDefs(name, static_cast<std::int32_t>(data.size())) + data;
}

// zlib at the fastest level, then 0 -> 1,1 and 1 -> 1,2
std::string packValueDefs(const std::string &pack)
{
    std::string out;
    for (const char c : deflateBytes(pack, 1)) {
        if (c == '\0')
            out += "\x01\x01";
        else if (c == '\x01')
            out += "\x01\x02";
        else
            out += c;
    }
    return out;
}

struct ReportDefinitions : ::testing::Test
{
    Backend b{fstest::options()};
    std::string session;
    void SetUp() override
    {
        ASSERT_TRUE(b.init());
        session = fstest::login(b);
        ASSERT_FALSE(session.empty());
    }
    Answer upload(const std::string &name, const std::string &pack)
    {
        return b.process("\r\n<IDSESJI>" + session
                         + "</IDSESJI>\r\n<ROZKAZ>DefAutoRaport</ROZKAZ>\r\n<NAZWA>" + name
                         + "</NAZWA>\r\n<PACK>" + packValueDefs(pack) + "</PACK>");
    }
    std::optional<std::string> stored(const std::string &name) const
    {
        std::ifstream f(std::filesystem::path(b.filesRoot()) / "demo" / "autoraporty" / name,
                        std::ios::binary);
        if (!f)
            return std::nullopt;
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
};

} // namespace

TEST_F(ReportDefinitions, APackThatUnpacksIsKeptAsItCame)
{
    const std::string empty = headDefs("Pusty", -1) + kEndDefs;
    ASSERT_EQ(empty.size(), 144u);
    ASSERT_EQ(upload("Pusty", empty).status, 200);
    EXPECT_EQ(stored("Pusty"), empty);

    // the whole definition folder of the client's writer, an empty file among its entries
    const std::string whole = fstest::readFixture("../autoreports/definicja_przejazdy.xtr");
    ASSERT_EQ(whole.size(), 789u);
    ASSERT_EQ(upload("Raport1", whole).status, 200);
    EXPECT_EQ(stored("Raport1"), whole);

    const std::string withEmptyFile = headDefs("R", -1) + fileDefs("TrescNaKoncu.txt", "")
                                      + headDefs("AR_BazyXML", -1) + fileDefs("a.xml", "x")
                                      + kEndDefs + kEndDefs;
    EXPECT_EQ(upload("R", withEmptyFile).status, 200);
}

TEST_F(ReportDefinitions, APackThatCannotUnpackIsRefusedAndNothingKept)
{
    const std::string folder = headDefs("R", -1);
    const struct
    {
        const char *why;
        std::string pack;
    } bad[] = {
            {"an entry named ../x", folder + fileDefs("../x", "zly") + kEndDefs},
            {"a path in a name", folder + fileDefs("a/b", "zly") + kEndDefs},
            {"a backslash path", folder + fileDefs("..\\b", "zly") + kEndDefs},
            {"a folder named ..", folder + headDefs("..", -1) + kEndDefs + kEndDefs},
            {"an empty name", folder + fileDefs("", "x") + kEndDefs},
            {"the first folder named ../up", headDefs("../up", -1) + kEndDefs},
            {"a name length above 64", folder + headDefs("x", 1, 65) + "y" + kEndDefs},
            {"a size beyond the data", folder + headDefs("a.txt", 100) + "krotko" + kEndDefs},
            {"a size below -1", folder + headDefs("a.txt", -2) + kEndDefs},
            {"no end marker", folder + fileDefs("a.txt", "x")},
            {"a subfolder left open", folder + headDefs("S", -1) + kEndDefs},
            {"bytes after the end", folder + kEndDefs + "x"},
            {"a second folder after the end", folder + kEndDefs + folder + kEndDefs},
            {"a file before any folder", fileDefs("a.txt", "x")},
            {"an end marker first", kEndDefs},
            {"a short head", folder + std::string(30, '\0')},
            {"nothing", std::string()},
    };
    for (const auto &c : bad) {
        const Answer a = upload("Zly", c.pack);
        EXPECT_EQ(a.status, status::BadParameter) << c.why;
        EXPECT_EQ(stored("Zly"), std::nullopt) << c.why;
    }
}
