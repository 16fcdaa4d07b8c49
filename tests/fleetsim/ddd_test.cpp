// The emulator's remote tachograph download: the 544-byte control record at its offsets, the
// vehicle unit's side of an exchange (the period's byte order, the protocol switch, the card frames
// of the authentication checked against the company-card model, the state once the transmission
// has begun), stopping an exchange at any point, and the requests it refuses.
#include "FleetsimTestSupport.h"
#include "fleetsim/CompanyCard.h"
#include "fleetsim/Ddd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

using namespace fleetsim;

namespace {

// The period bytes of a start as the protocol describes them: two counts of seconds since 1970,
// most significant byte first, or least significant first.
std::string period(bool leastFirst, double from, double to)
{
    std::string out;
    for (double t : {from, to}) {
        const auto v = static_cast<std::uint32_t>(std::llround((t - 25569) * 86400));
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>(v >> (leastFirst ? 8 * i : 8 * (3 - i))));
    }
    return out;
}

const std::string kEverything("\0\0\0\0\xFF\xFF\xFF\xFF", 8);

std::string text(const CardBytes &b)
{
    return std::string(b.begin(), b.end());
}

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
    std::vector<ControlRecord> poll(std::int32_t vehicle = 0)
    {
        return read(std::to_string(vehicle ? vehicle : sn), ddd::CardFrame);
    }
    // A vehicle of the fleet that asks for the protocol switch or not.
    std::int32_t vehicleSwitching(bool switching)
    {
        for (const VehicleSpec &v : b.fleet().vehicles())
            if (ddd::asksProtocolSwitch(v.sn) == switching)
                return v.sn;
        ADD_FAILURE() << "no vehicle " << (switching ? "with" : "without") << " a switch";
        return 0;
    }
    Answer start(std::int32_t vehicle, const std::string &periodBytes)
    {
        return write(ddd::Start, periodBytes, 0x40000001, vehicle);
    }
    static std::string lastWeek()
    {
        return period(false, fstest::fixedNow() - 7, fstest::fixedNow());
    }
    // Fetches the vehicle's frames and answers each card frame from the card (a switch request
    // with its acknowledgement) until no frame comes; the card frames answered.
    int answerFrames(std::int32_t vehicle, CompanyCard &card)
    {
        int answered = 0;
        for (int guard = 0; guard < 40; ++guard) {
            const auto r = poll(vehicle);
            if (r.empty())
                return answered;
            EXPECT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0].typ, ddd::CardFrame);
            const std::string &f = r[0].data;
            if (static_cast<unsigned char>(f[0]) == 0xC5) {
                const std::size_t n = static_cast<unsigned char>(f[2]);
                const CardBytes command(f.begin() + 4, f.begin() + 4 + static_cast<long>(n - 1));
                EXPECT_EQ(write(ddd::CardAnswer, text(card.answer(command)), 0, vehicle).status,
                          200);
                ++answered;
            } else {
                EXPECT_EQ(write(ddd::SwitchAck, ddd::switchAcknowledgement(f), 0, vehicle).status,
                          200);
            }
        }
        ADD_FAILURE() << "the frames never stopped";
        return answered;
    }
    // The states of the poll for all vehicles, by vehicle.
    std::map<std::int32_t, ControlRecord> states()
    {
        std::map<std::int32_t, ControlRecord> m;
        for (const ControlRecord &r : read(""))
            m[r.sn] = r;
        return m;
    }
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

TEST(DddPeriod, TheByteOrderFollowsTheSerialRange)
{
    const double now = fstest::fixedNow();
    const std::string be = period(false, now - 7, now), le = period(true, now - 7, now);
    struct Case
    {
        std::int32_t sn;
        bool leastFirst;
    };
    const Case cases[] = {{100001, false}, {110000, false}, {110001, true},
                          {199998, true},  {199999, false}, {-150000, false}};
    for (const Case &c : cases) {
        EXPECT_EQ(ddd::periodFits(c.sn, be, now), !c.leastFirst) << c.sn;
        EXPECT_EQ(ddd::periodFits(c.sn, le, now), c.leastFirst) << c.sn;
        EXPECT_TRUE(ddd::periodFits(c.sn, kEverything, now)) << c.sn;
    }
    // periods that hold nothing, in the right order
    struct Empty
    {
        const char *what;
        std::string bytes;
    };
    const Empty empty[] = {
            {"start after end", period(false, now, now - 7)},
            {"ended before the unit's memory", period(false, now - 800, now - 400)},
            {"starts after now", period(false, now + 1, now + 2)},
            {"seven bytes", be.substr(0, 7)},
            {"no bytes", ""},
    };
    for (const Empty &e : empty)
        EXPECT_FALSE(ddd::periodFits(100001, e.bytes, now)) << e.what;
    EXPECT_TRUE(ddd::periodFits(100001, period(false, now - 400, now - 300), now)) << "held still";
}

TEST_F(Ddd, TheVehicleUnitAuthenticatesAgainstTheCompanyCard)
{
    const AuthenticationScript script;
    for (const bool switching : {false, true}) {
        const std::int32_t v = vehicleSwitching(switching);
        const int protocol = ddd::tachographProtocol(v);
        SCOPED_TRACE(testing::Message() << "vehicle " << v << " protocol " << protocol);
        ASSERT_EQ(start(v, lastWeek()).status, 200);

        if (switching) {
            auto r = poll(v);
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0].typ, ddd::CardFrame);
            const std::string request
                    = std::string("\x80\xF1\x00\x03\x00\x00", 6) + static_cast<char>(protocol);
            ASSERT_EQ(r[0].data, request);
            EXPECT_TRUE(poll(v).empty()) << "a frame comes once";
            // anything but the acknowledgement leaves the unit waiting
            ASSERT_EQ(write(ddd::SwitchAck, request, 0, v).status, 200);
            ASSERT_EQ(write(ddd::CardAnswer, "\x90\x00", 0, v).status, 200);
            EXPECT_TRUE(poll(v).empty());
            ASSERT_EQ(
                    write(ddd::SwitchAck, std::string("\x80\xF1\x00\x02\x00\x00", 6), 0, v).status,
                    200);
        } else {
            ASSERT_EQ(
                    write(ddd::SwitchAck, std::string("\x80\xF1\x00\x02\x00\x00", 6), 0, v).status,
                    200)
                    << "an acknowledgement nobody asked for is passed over";
        }

        CompanyCard card;
        for (std::size_t i = 0; i < script.size(); ++i) {
            auto r = poll(v);
            ASSERT_EQ(r.size(), 1u) << i;
            EXPECT_EQ(r[0].typ, ddd::CardFrame);
            // C5, FC on the first frame only, N = command + 1, the protocol's flag, the command
            const CardBytes &cmd = script.command(i);
            std::string frame{'\xC5', i == 0 ? '\xFC' : '\0', static_cast<char>(cmd.size() + 1),
                              protocol == 1 ? '\x10' : '\0'};
            frame += text(cmd);
            EXPECT_EQ(r[0].data, frame) << i;
            EXPECT_TRUE(poll(v).empty()) << "a frame comes once " << i;
            EXPECT_EQ(states().count(v), 0u) << "no state while authenticating " << i;
            ASSERT_EQ(write(ddd::CardAnswer, text(card.answer(cmd)), 0, v).status, 200);
        }
        EXPECT_TRUE(poll(v).empty());
        auto s = states();
        ASSERT_EQ(s.count(v), 1u);
        EXPECT_EQ(s[v].typ, ddd::State);
        EXPECT_GT(s[v].trans, 0) << "the transmission has begun";
        EXPECT_EQ(s[v].kod, 0);
        const auto one = read(std::to_string(v));
        ASSERT_EQ(one.size(), 1u) << "the vehicle's state without FKAS";
        EXPECT_EQ(one[0].trans, s[v].trans);
        // an answer nobody asked for changes nothing
        ASSERT_EQ(write(ddd::CardAnswer, "\x6D\x00", 0, v).status, 200);
        EXPECT_GT(states()[v].trans, 0);
    }
}

TEST_F(Ddd, AnAnswerTheCardWouldNotGiveFailsTheAuthentication)
{
    const AuthenticationScript script;
    struct Case
    {
        const char *what;
        std::size_t step; // the step answered wrongly
        std::function<CardBytes(CompanyCard &, const CardBytes &)> answer;
    };
    const Case cases[] = {
            {"another card", 1,
             [&script](CompanyCard &, const CardBytes &c) {
                 CompanyCard other(CompanyCard::kDemoSeed + 1);
                 other.answer(script.command(0));
                 return other.answer(c);
             }},
            {"another status word", 0,
             [](CompanyCard &, const CardBytes &) {
                 return CardBytes{0x6A, 0x82};
             }},
            {"nothing", 0,
             [](CompanyCard &, const CardBytes &) {
                 return CardBytes{};
             }},
            {"one byte short", 4,
             [](CompanyCard &card, const CardBytes &c) {
                 CardBytes a = card.answer(c);
                 a.erase(a.begin());
                 return a;
             }},
            {"the last answer", script.size() - 1,
             [](CompanyCard &, const CardBytes &) {
                 return CardBytes{0x69, 0x85};
             }},
    };
    const std::int32_t v = vehicleSwitching(false);
    for (const Case &c : cases) {
        ASSERT_EQ(start(v, lastWeek()).status, 200) << c.what;
        CompanyCard card;
        for (std::size_t i = 0; i <= c.step; ++i) {
            auto r = poll(v);
            ASSERT_EQ(r.size(), 1u) << c.what << " " << i;
            const CardBytes a = i == c.step ? c.answer(card, script.command(i))
                                            : card.answer(script.command(i));
            ASSERT_EQ(write(ddd::CardAnswer, text(a), 0, v).status, 200);
        }
        EXPECT_TRUE(poll(v).empty()) << c.what << ": no frame after the failure";
        auto s = states();
        ASSERT_EQ(s.count(v), 1u) << c.what;
        EXPECT_EQ(s[v].trans, 0) << c.what;
        EXPECT_EQ(s[v].kod, ddd::CodeCardRefused) << c.what;
    }
}

TEST_F(Ddd, AStartThatNamesNoDataEndsAtOnce)
{
    const double now = fstest::fixedNow();
    const std::int32_t v = vehicleSwitching(false);
    struct Case
    {
        const char *what;
        std::string bytes;
        std::int32_t kod; // 0: the authentication begins
    };
    const Case cases[] = {
            {"most significant first", period(false, now - 7, now), 0},
            {"least significant first for this range", period(true, now - 7, now), ddd::CodeNoData},
            {"everything", kEverything, 0},
            {"nothing held", period(false, now - 900, now - 800), ddd::CodeNoData},
            {"seven bytes", period(false, now - 7, now).substr(0, 7), ddd::CodeStartLength},
            {"no period", "", ddd::CodeStartLength},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(start(v, c.bytes).status, 200) << c.what;
        const auto frames = poll(v);
        auto s = states();
        if (c.kod == 0) {
            EXPECT_EQ(frames.size(), 1u) << c.what;
            EXPECT_EQ(s.count(v), 0u) << c.what;
        } else {
            EXPECT_TRUE(frames.empty()) << c.what;
            ASSERT_EQ(s.count(v), 1u) << c.what;
            EXPECT_EQ(s[v].trans, 0) << c.what;
            EXPECT_EQ(s[v].kod, c.kod) << c.what;
        }
    }
}

TEST_F(Ddd, AStopEndsTheExchangeAtAnyPoint)
{
    struct Case
    {
        const char *what;
        bool switching;
        int answers; // -1: stop before the first frame is fetched; 99: the whole script
        std::string period;
    };
    const Case cases[] = {
            {"right after the start", false, -1, {}},
            {"with the switch request out", true, -1, {}},
            {"with the first frame out", false, 0, {}},
            {"in the middle of the script", false, 3, {}},
            {"after the transmission began", false, 99, {}},
            {"after a refused start", false, -1, "x"},
    };
    for (const Case &c : cases) {
        const std::int32_t v = vehicleSwitching(c.switching);
        ASSERT_EQ(start(v, c.period.empty() ? lastWeek() : c.period).status, 200) << c.what;
        if (c.answers == 99) {
            CompanyCard card;
            answerFrames(v, card);
            ASSERT_GT(states()[v].trans, 0) << c.what;
        } else if (c.answers >= 0) {
            CompanyCard card;
            const AuthenticationScript script;
            for (int i = 0; i < c.answers; ++i) {
                ASSERT_EQ(poll(v).size(), 1u);
                write(ddd::CardAnswer, text(card.answer(script.command(std::size_t(i)))), 0, v);
            }
            ASSERT_EQ(poll(v).size(), 1u) << c.what;
        } else if (c.switching) {
            ASSERT_EQ(poll(v).size(), 1u) << c.what;
        }
        ASSERT_EQ(write(ddd::Stop, {}, 0, v).status, 200) << c.what;
        EXPECT_TRUE(poll(v).empty()) << c.what;
        EXPECT_TRUE(states().empty()) << c.what;
        EXPECT_EQ(write(ddd::CardAnswer, "\x90\x00", 0, v).status, 207)
                << c.what << ": no exchange";
        EXPECT_EQ(write(ddd::SwitchAck, "x", 0, v).status, 207) << c.what;
        EXPECT_EQ(write(ddd::Stop, {}, 0, v).status, 200) << c.what << ": a second stop";
    }
    EXPECT_TRUE(files().empty()) << "no transmission finished";

    // a new start replaces a running exchange: the script begins again
    const std::int32_t v = vehicleSwitching(false);
    ASSERT_EQ(start(v, lastWeek()).status, 200);
    ASSERT_EQ(poll(v).size(), 1u);
    ASSERT_EQ(start(v, lastWeek()).status, 200);
    const auto r = poll(v);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].data[1], '\xFC');
}

TEST_F(Ddd, VehiclesRunTheirExchangesApart)
{
    const std::int32_t a = vehicleSwitching(false), c = vehicleSwitching(true);
    ASSERT_NE(a, c);
    ASSERT_EQ(start(a, lastWeek()).status, 200);
    ASSERT_EQ(start(c, lastWeek()).status, 200);
    CompanyCard cardA, cardC(CompanyCard::kDemoSeed + 5);
    EXPECT_EQ(answerFrames(a, cardA), int(AuthenticationScript().size()));
    answerFrames(c, cardC);
    auto s = states();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_GT(s[a].trans, 0);
    EXPECT_EQ(s[c].kod, ddd::CodeCardRefused);
}

TEST_F(Ddd, RefusedRequests)
{
    EXPECT_EQ(write(ddd::Start, {}, 0, 0, std::string(1022, '0')).status, 207) << "short HEX";
    EXPECT_EQ(write(ddd::Start, {}, 0, 0, std::string(1023, '0') + "G").status, 207);
    EXPECT_EQ(write(ddd::Start, {}, 0, -77).status, 207) << "not a vehicle of the account";
    EXPECT_EQ(write(55).status, 207) << "unknown kind";
    EXPECT_EQ(write(ddd::CardFrame).status, 207) << "a kind the server sends";
    const Answer il = b.process(fstest::request(
            session, "DDDWriteCTRL",
            {{"SN", std::to_string(sn)}, {"TYP", "2"}, {"IL", "513"}, {"HEX", hex("")}}));
    EXPECT_EQ(il.status, 207);
    EXPECT_EQ(b.process(fstest::request(session, "DDDReadCTRL")).status, 207) << "SN is required";
    EXPECT_EQ(b.process(fstest::request(session, "DDDReadCTRL", {{"SN", "abc"}})).status, 207);
    EXPECT_EQ(b.process(fstest::request("", "DDDReadCTRL", {{"SN", ""}})).status, 201);
}
