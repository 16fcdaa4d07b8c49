// Daily orders (kind 10) through the emulator's generic exchange, with requests written by hand:
// an order block with eleven points, sub-licences and load lines is kept line for line and comes
// back with the server's id and stamps; the vehicle filter and the date window on DATA.
#include "FleetsimTestSupport.h"

#include <gtest/gtest.h>

using namespace fleetsim;

namespace {

// Runs daily order records through a fresh emulator backend: the tests store orders with
// EksportujNaSerwer and read them back with PobierzZSerwera. SetUp has to succeed first, since the
// session it obtains goes into each request that process() builds. order() makes the lines of one
// record, text() joins them for the wire, and names() reduces a download to the order names, so
// that filters can be checked against short lists.
struct Zlec24TabelaFleetsim : ::testing::Test
{
    Backend b{fstest::options()};
    std::string session;
    void SetUp() override
    {
        ASSERT_TRUE(b.init());
        session = fstest::login(b);
        ASSERT_FALSE(session.empty());
    }
    Answer process(const std::string &command, const std::string &lines)
    {
        return b.process("\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>" + command
                         + "</ROZKAZ>" + lines);
    }
    // Returns 13 + 3 * points lines, the opening and closing RK lines included; 11 points give 46.
    // Tests that index into the result depend on this layout.
    static std::vector<std::string> order(int sn, const std::string &name, int xid,
                                          const std::string &data, int points)
    {
        std::vector<std::string> l{"<RK>",
                                   "\t<SN>" + std::to_string(sn) + "</SN>",
                                   "\t<DATA>" + data + "</DATA>",
                                   "\t<XDATA></XDATA>",
                                   "\t<XID>" + std::to_string(xid) + "</XID>",
                                   "\t<XMODDATA>2026-03-09 10:00:00</XMODDATA>",
                                   "\t<NAZWA>" + name + "</NAZWA>",
                                   "\t<S_NTR>Lodz - Kutno</S_NTR>",
                                   "\t<I_CLR>7529262</I_CLR>",
                                   "\t<D_UTW>2026-03-01 08:15:00</D_UTW>"};
        // The point number has two digits, so p = 3 gives S_PA03 and p = 10 gives S_PA10. Only the
        // last point has I_PD set to 1. With no points the loop adds nothing.
        for (int p = 0; p < points; ++p) {
            const std::string i = (p < 10 ? "0" : "") + std::to_string(p);
            l.push_back("\t<S_PA" + i + ">Obszar " + std::to_string(p) + "</S_PA" + i + ">");
            l.push_back("\t<D_PB" + i + ">1899-12-30 07:30:00</D_PB" + i + ">");
            l.push_back("\t<I_PD" + i + ">" + (p == points - 1 ? "1" : "0") + "</I_PD" + i + ">");
        }
        l.push_back("\t<I_SA00>3</I_SA00>");
        l.push_back("\t<S_LD00>palety|33|12000</S_LD00>");
        l.push_back("</RK>");
        return l;
    }
    // The line break goes before each line, so the result can be appended to a request that ends
    // without one.
    static std::string text(const std::vector<std::string> &lines)
    {
        std::string t;
        for (const std::string &l : lines)
            t += "\r\n" + l;
        return t;
    }
    // Names stay in the order of the answer. A bad status is recorded without stopping, because
    // gtest's fatal assertions need a function returning void.
    std::vector<std::string> names(const std::string &params)
    {
        const Answer a
                = process("PobierzZSerwera", "\r\n<TYP>10</TYP>\r\n<SZCZEG>1</SZCZEG>" + params);
        EXPECT_EQ(a.status, 200) << params;
        std::vector<std::string> n;
        for (const auto &block : blocksOf(a.body, "RK"))
            for (std::string_view l : block)
                if (l.find("<NAZWA>") != std::string_view::npos)
                    n.push_back(fstest::value(std::string(l), "NAZWA"));
        return n;
    }
};

} // namespace

TEST_F(Zlec24TabelaFleetsim, AnOrderIsKeptLineForLine)
{
    const auto sent = order(120001, "00001/2026", -1, "2026-03-10 00:00:00", 11);
    const Answer e = process("EksportujNaSerwer", "\r\n<TYP>10</TYP>" + text(sent));
    ASSERT_EQ(e.status, 200);
    // The answer holds the name, the id given by the server (1) and the id that was sent (-1).
    EXPECT_EQ(fstest::value(e.body, "R"), "00001/2026;1;-1");
    EXPECT_EQ(fstest::value(e.body, "XDATA"), "2026-03-10 15:30:00");

    const Answer f = process("PobierzZSerwera", "\r\n<TYP>10</TYP>\r\n<SZCZEG>1</SZCZEG>");
    ASSERT_EQ(f.status, 200);
    const auto blocks = blocksOf(f.body, "RK");
    ASSERT_EQ(blocks.size(), 1u);
    // The blocks come without their two RK lines, so 46 sent lines return as 44 and received line
    // i belongs to sent[i + 1].
    ASSERT_EQ(blocks[0].size(), sent.size() - 2);
    for (std::size_t i = 0; i < blocks[0].size(); ++i) {
        const std::string &expected = sent[i + 1];
        if (expected.find("<XDATA>") != std::string::npos)
            EXPECT_EQ(blocks[0][i], "\t<XDATA>2026-03-10 15:30:00</XDATA>");
        else if (expected.find("<XID>") != std::string::npos)
            EXPECT_EQ(blocks[0][i], "\t<XID>1</XID>");
        else if (expected.find("<XMODDATA>") != std::string::npos)
            EXPECT_EQ(blocks[0][i], "\t<XMODDATA>2026-03-10 15:30:00</XMODDATA>");
        else
            EXPECT_EQ(blocks[0][i], expected) << i;
    }
    EXPECT_EQ(blocks[0][blocks[0].size() - 5], "\t<S_PA10>Obszar 10</S_PA10>");
}

TEST_F(Zlec24TabelaFleetsim, TheVehicleFilterAndTheDateWindow)
{
    // All three orders carry id 0 and still become separate records, even the two of vehicle
    // 120001.
    ASSERT_EQ(process("EksportujNaSerwer",
                      "\r\n<TYP>10</TYP>" + text(order(120001, "a", 0, "2026-03-01 00:00:00", 1))
                              + text(order(120002, "b", 0, "2026-03-05 00:00:00", 2))
                              + text(order(120001, "c", 0, "2026-03-08 00:00:00", 0)))
                      .status,
              200);
    EXPECT_EQ(names(""), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(names("\r\n<SN>120001</SN>"), (std::vector<std::string>{"a", "c"}));
    // The bounds read yyMMddHHmmss: 2 March to 8 March, midnight. Order a of 1 March drops out,
    // and c lies exactly on the upper end.
    EXPECT_EQ(names("\r\n<SN>120001</SN>\r\n<DOD>260302000000</DOD>\r\n<DDO>260308000000</DDO>"),
              (std::vector<std::string>{"c"}));
    // From and to are the same moment, so b is found only if neither comparison is strict.
    EXPECT_EQ(names("\r\n<DOD>260305000000</DOD>\r\n<DDO>260305000000</DDO>"),
              (std::vector<std::string>{"b"}))
            << "both ends belong to the window";
}
