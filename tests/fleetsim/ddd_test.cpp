// The emulator's remote tachograph download: the 544-byte control record at its offsets, one
// vehicle's exchange through all its states to the file in the list, closing an exchange early,
// and the requests it refuses.
#include "FleetsimTestSupport.h"
#include "fleetsim/Ddd.h"

#include <gtest/gtest.h>

using namespace fleetsim;

namespace {

std::int32_t le32(const std::string &b, std::size_t at)
{
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i)
        u |= std::uint32_t(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

struct Ddd : ::testing::Test
{
    Backend b{fstest::options()};
    std::string session;
    std::int32_t sn = 0;

    void SetUp() override
    {
        ASSERT_TRUE(b.init());
        session = fstest::login(b);
        ASSERT_FALSE(session.empty());
        sn = b.fleet().vehicles()[0].sn;
    }
    static std::string hex(const std::string &data)
    {
        static const char *d = "0123456789ABCDEF";
        std::string block = data;
        block.resize(ControlRecord::kDataSize, '\0');
        std::string h;
        for (unsigned char c : block) {
            h += d[c >> 4];
            h += d[c & 15];
        }
        return h;
    }
    Answer write(std::int32_t typ, const std::string &data = {}, std::int32_t trans = 0,
                 std::int32_t vehicle = 0, const std::string &hexText = {})
    {
        return b.process(fstest::request(session, "DDDWriteCTRL",
                                         {{"SN", std::to_string(vehicle ? vehicle : sn)},
                                          {"TYP", std::to_string(typ)},
                                          {"TRANS", std::to_string(trans)},
                                          {"KOD", "0"},
                                          {"IL", std::to_string(data.size())},
                                          {"HEX", hexText.empty() ? hex(data) : hexText}}));
    }
    std::vector<ControlRecord> read(const std::string &snText, int fkas = 0)
    {
        const Answer a
                = fkas > 0 ? b.process(fstest::request(
                          session, "DDDReadCTRL", {{"SN", snText}, {"FKAS", std::to_string(fkas)}}))
                           : b.process(fstest::request(session, "DDDReadCTRL", {{"SN", snText}}));
        EXPECT_EQ(a.status, 200) << a.body;
        EXPECT_EQ(a.body.size() % ControlRecord::kSize, 0u);
        std::vector<ControlRecord> out;
        for (std::size_t at = 0; at + ControlRecord::kSize <= a.body.size();
             at += ControlRecord::kSize)
            out.push_back(*decodeControlRecord(
                    std::string_view(a.body).substr(at, ControlRecord::kSize)));
        return out;
    }
    std::vector<ControlRecord> poll() { return read(std::to_string(sn), ddd::Finished); }
    std::vector<std::string> files(const std::string &snText = {})
    {
        const Answer a
                = snText.empty()
                          ? b.process(fstest::request(session, "DDDListaPlikow"))
                          : b.process(fstest::request(session, "DDDListaPlikow", {{"SN", snText}}));
        EXPECT_EQ(a.status, 200);
        std::vector<std::string> names;
        std::string_view rest = a.body;
        while (auto v = tagValue(rest, "DOK")) {
            // the weekly driver-card downloads (kind "C") stand beside the finished downloads
            if (v->find("_C_") == std::string_view::npos)
                names.emplace_back(*v);
            rest = rest.substr(rest.find("</DOK>") + 6);
        }
        return names;
    }
};

} // namespace

TEST(DddRecord, FieldsStandAtTheirOffsets)
{
    ControlRecord r;
    r.sn = 0x01020304;
    r.reserved[0] = 0xAA;
    r.reserved[11] = 0xBB;
    r.typ = 102;
    r.trans = -2;
    r.kod = 0x7F000001;
    r.data = std::string("\x00\x0A\xFF", 3) + "tekst";
    const std::string b = encodeControlRecord(r);
    ASSERT_EQ(b.size(), 544u);
    EXPECT_EQ(le32(b, 0), 0x01020304);
    EXPECT_EQ(static_cast<unsigned char>(b[0]), 0x04) << "little-endian";
    EXPECT_EQ(static_cast<unsigned char>(b[4]), 0xAA);
    EXPECT_EQ(static_cast<unsigned char>(b[15]), 0xBB);
    EXPECT_EQ(le32(b, 16), 102);
    EXPECT_EQ(le32(b, 20), -2);
    EXPECT_EQ(le32(b, 24), 0x7F000001);
    EXPECT_EQ(b.substr(28, 8), r.data);
    EXPECT_EQ(b.substr(36, 504), std::string(504, '\0'));
    EXPECT_EQ(le32(b, 540), 8);

    const auto back = decodeControlRecord(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sn, r.sn);
    EXPECT_EQ(back->reserved, r.reserved);
    EXPECT_EQ(back->typ, r.typ);
    EXPECT_EQ(back->trans, r.trans);
    EXPECT_EQ(back->kod, r.kod);
    EXPECT_EQ(back->data, r.data);

    // a long text is cut at the block; a length field past the block reads as the whole block
    r.data = std::string(600, 'x');
    std::string cut = encodeControlRecord(r);
    EXPECT_EQ(le32(cut, 540), 512);
    cut[540] = '\x10';
    cut[541] = '\x27'; // 10000
    EXPECT_EQ(decodeControlRecord(cut)->data.size(), 512u);
    EXPECT_FALSE(decodeControlRecord(cut.substr(0, 543)));
}

TEST_F(Ddd, OneVehiclesExchangeRunsThroughItsStatesToTheFile)
{
    EXPECT_TRUE(files().empty());
    EXPECT_TRUE(poll().empty()) << "no exchange yet";

    ASSERT_EQ(write(ddd::Start, "M", 7).status, 200);
    // the answer for all vehicles carries the state
    auto all = read("");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].sn, sn);
    EXPECT_EQ(all[0].typ, ddd::State);
    EXPECT_EQ(all[0].kod, ddd::StateCard);

    // company-card questions until two answers came
    for (int i = 1; i <= ddd::kCardFrames; ++i) {
        auto r = poll();
        ASSERT_EQ(r.size(), 2u) << i;
        EXPECT_EQ(r[0].typ, ddd::State);
        EXPECT_EQ(r[0].kod, ddd::StateCard);
        EXPECT_EQ(r[1].typ, ddd::CardFrame);
        EXPECT_EQ(r[1].trans, i);
        ASSERT_EQ(write(ddd::CardAnswer, "\x90\x00").status, 200);
    }
    auto r = poll();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].kod, ddd::StateSwitch);
    ASSERT_EQ(write(ddd::SwitchAck, "ok").status, 200);

    // the reading moves on with every poll
    std::vector<std::int32_t> progress;
    for (;;) {
        r = poll();
        ASSERT_EQ(r.size(), 1u);
        ASSERT_EQ(r[0].typ, ddd::State);
        if (r[0].kod == ddd::StateDone)
            break;
        EXPECT_EQ(r[0].kod, ddd::StateTransfer);
        progress.push_back(r[0].trans);
        ASSERT_LT(progress.size(), 10u);
    }
    EXPECT_EQ(progress, (std::vector<std::int32_t>{40000, 80000}));
    EXPECT_EQ(r[0].trans, 0);
    const std::string name = r[0].data;
    EXPECT_EQ(name.rfind(std::to_string(sn) + "_", 0), 0u) << name;
    EXPECT_TRUE(files().empty()) << "not yet finished";

    // the next poll ends the exchange with a first record of kind 101
    r = poll();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0].typ, ddd::Finished);
    EXPECT_EQ(r[0].data, name);
    EXPECT_TRUE(poll().empty());
    EXPECT_TRUE(read("").empty());
    EXPECT_EQ(files(), std::vector<std::string>{name});
    EXPECT_EQ(files(std::to_string(sn)), std::vector<std::string>{name});
    EXPECT_TRUE(files(std::to_string(sn + 1)).empty());
    const auto bytes = dddFile(b.commands(), "demo", name);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), std::size_t(ddd::kFileSize));
    // and it is served with the tachograph files' location
    const Answer served = b.process(
            fstest::request(session, "BinTransPlikTemp", {{"FILE", name}, {"LOC", "2"}}));
    EXPECT_EQ(served.status, 200);
    EXPECT_TRUE(served.body == *bytes) << served.body.size();
}

TEST_F(Ddd, CloseEndsAnExchangeAtAnyState)
{
    ASSERT_EQ(write(ddd::Start).status, 200);
    ASSERT_EQ(write(ddd::Close).status, 200);
    EXPECT_TRUE(poll().empty());
    EXPECT_TRUE(files().empty()) << "an unfinished download leaves no file";
    EXPECT_EQ(write(ddd::CardAnswer, "x").status, 207) << "no exchange to answer";
}

TEST_F(Ddd, RefusedRequests)
{
    EXPECT_EQ(write(ddd::Start, {}, 0, 0, std::string(1022, '0')).status, 207) << "short HEX";
    EXPECT_EQ(write(ddd::Start, {}, 0, 0, std::string(1023, '0') + "G").status, 207);
    EXPECT_EQ(write(ddd::Start, {}, 0, -77).status, 207) << "not a vehicle of the account";
    EXPECT_EQ(write(55).status, 207) << "unknown kind";
    const Answer il = b.process(fstest::request(
            session, "DDDWriteCTRL",
            {{"SN", std::to_string(sn)}, {"TYP", "2"}, {"IL", "513"}, {"HEX", hex("")}}));
    EXPECT_EQ(il.status, 207);
    EXPECT_EQ(b.process(fstest::request(session, "DDDReadCTRL")).status, 207) << "SN is required";
    EXPECT_EQ(b.process(fstest::request(session, "DDDReadCTRL", {{"SN", "abc"}})).status, 207);
    EXPECT_EQ(b.process(fstest::request("", "DDDReadCTRL", {{"SN", ""}})).status, 201);
}
