// The emulator's remote tachograph download: the 544-byte control record at its offsets, the
// vehicle unit's side of an exchange (the period's byte order, the protocol switch, the card frames
// of the authentication checked against the company-card model, the state once the transmission
// has begun, its growth and its end with the file's name), the file listed and served as the
// simulation's ground truth gives it, the answers a test download gets, the account's switches,
// stopping an exchange at any point, and the requests it refuses.
#include "FleetsimTestSupport.h"
#include "fleetsim/Accounts.h"
#include "fleetsim/CardSlots.h"
#include "fleetsim/CompanyCard.h"
#include "fleetsim/Ddd.h"
#include "fleetsim/RemoteDownload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include <unistd.h>

using namespace fleetsim;

namespace {

// The period bytes of a start as the protocol describes them: two counts of seconds since 1970,
// most significant byte first, or least significant first.
std::string period(bool leastFirst, double from, double to)
{
    // Day 25569 is the start of 1970, so 46091.5 gives 20522.5 * 86400 = 1773144000, or
    // 0x69B007C0. Its bytes are 69 B0 07 C0 with the most significant first and C0 07 B0 69 the
    // other way. Rounding is needed because a day fraction is seldom exact in a double.
    std::string out;
    for (double t : {from, to}) {
        const auto v = static_cast<std::uint32_t>(std::llround((t - 25569) * 86400));
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>(v >> (leastFirst ? 8 * i : 8 * (3 - i))));
    }
    return out;
}

// The length is given because the text begins with zero bytes. Both counts read the same in either
// byte order, so this period suits a vehicle of any serial number.
const std::string kEverything("\0\0\0\0\xFF\xFF\xFF\xFF", 8);

std::string text(const CardBytes &b)
{
    return std::string(b.begin(), b.end());
}

// Goes through unsigned char so that a byte above 0x7F is not sign-extended over the higher bytes.
std::int32_t le32(const std::string &b, std::size_t at)
{
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i)
        u |= std::uint32_t(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// Shared ground of the exchange tests. Each test gets its own Backend and session, so exchanges,
// files and account changes do not leak from one test to the next. Within a test the backend keeps
// the state of each vehicle's exchange, and the order of writes and polls matters.
struct Ddd : ::testing::Test
{
    Backend b{fstest::options(24)};
    std::string session;
    std::int32_t sn = 0;

    void SetUp() override
    {
        ASSERT_TRUE(b.init());
        session = fstest::login(b);
        ASSERT_FALSE(session.empty());
        // The first vehicle serves as the default wherever a helper is given vehicle 0.
        sn = b.fleet().vehicles()[0].sn;
    }
    static std::string hex(const std::string &data)
    {
        static const char *d = "0123456789ABCDEF";
        std::string block = data;
        // The request carries the whole block, zero-filled, whatever the length of the data; the
        // true length travels separately in IL. Two bytes of data still give 1024 hex digits.
        block.resize(ControlRecord::kDataSize, '\0');
        std::string h;
        for (unsigned char c : block) {
            h += d[c >> 4];
            h += d[c & 15];
        }
        return h;
    }
    // Sends one control record and hands back the raw answer, so a test can expect a refusal as
    // well. A non-empty hexText goes out in place of the encoded data, which allows malformed
    // blocks, while IL still follows data.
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
    // An empty snText asks for all vehicles, and FKAS is sent only when above 0. The answer is a
    // plain row of records of fixed size, checked here to hold no partial one.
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
    // Asks for the vehicle's next card frame. A frame is handed out once, so a second poll before
    // the answer is empty; with no frame waiting, the state may come instead.
    std::vector<ControlRecord> poll(std::int32_t vehicle = 0)
    {
        return read(std::to_string(vehicle ? vehicle : sn), ddd::CardFrame);
    }
    // A truck of the fleet that asks for the protocol switch or not (and begins the
    // authentication for every period).
    std::int32_t vehicleSwitching(bool switching)
    {
        // Takes the first truck that fits, so repeated calls in a test name the same vehicle.
        // Trucks that confirm the link by a state are left out, as some starts bring them no card
        // frame to answer.
        for (const VehicleSpec &v : b.fleet().vehicles())
            if (v.kind == VehicleKind::Truck && ddd::asksProtocolSwitch(v.sn) == switching
                && !ddd::linkConfirmedByState(v.sn))
                return v.sn;
        ADD_FAILURE() << "no truck " << (switching ? "with" : "without") << " a switch";
        return 0;
    }
    // TRANS carries the request mask: bit 30 and the lowest bit, which asks for the first block of
    // the vehicle unit.
    Answer start(std::int32_t vehicle, const std::string &periodBytes)
    {
        return write(ddd::Start, periodBytes, 0x40000001, vehicle);
    }
    // Most significant byte first, so it suits only vehicles whose serial number lies outside
    // 110001 to 199998.
    static std::string lastWeek()
    {
        return period(false, fstest::fixedNow() - 7, fstest::fixedNow());
    }
    // Fetches the vehicle's frames and answers each card frame from the card (a switch request
    // with its acknowledgement) until no frame comes (nothing, or the state); the card frames
    // answered.
    int answerFrames(std::int32_t vehicle, CompanyCard &card, ControlRecord *state = nullptr)
    {
        // The limit of 40 rounds turns an exchange that never ends into a failure instead of a
        // hang.
        int answered = 0;
        for (int guard = 0; guard < 40; ++guard) {
            const auto r = poll(vehicle);
            if (r.empty() || r[0].typ == ddd::State) {
                if (state && !r.empty())
                    *state = r[0];
                return answered;
            }
            EXPECT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0].typ, ddd::CardFrame);
            const std::string &f = r[0].data;
            // A frame starting with C5 wraps a card command. Its third byte is the command's
            // length plus one, and the command starts at the fifth: for five command bytes the
            // third byte is 6 and bytes 4 to 8 are copied.
            if (static_cast<unsigned char>(f[0]) == 0xC5) {
                const std::size_t n = static_cast<unsigned char>(f[2]);
                const CardBytes command(f.begin() + 4, f.begin() + 4 + static_cast<long>(n - 1));
                EXPECT_EQ(write(ddd::CardAnswer, text(card.answer(command)), 0, vehicle).status,
                          200);
                ++answered;
            } else {
                // A frame with any other first byte is taken as the protocol switch request. It is
                // acknowledged but not counted, so the result is the number of card commands.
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
        // Polling is not passive: a transmission under way grows with each call, so calling this
        // once more in a test moves the exchange on.
        std::map<std::int32_t, ControlRecord> m;
        for (const ControlRecord &r : read(""))
            m[r.sn] = r;
        return m;
    }
    std::vector<std::string> files(const std::string &snText = {})
    {
        // The names are copied out because the views from tagValue point into the answer's body,
        // which is gone on return.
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
            // Moves past the closing tag, six characters long, so that the next search finds the
            // following name.
            rest = rest.substr(rest.find("</DOK>") + 6);
        }
        return names;
    }
};

} // namespace

TEST(DddRecord, FieldsStandAtTheirOffsets)
{
    // The values are chosen to show mistakes: the bytes of sn all differ, trans is negative, and
    // the data holds a zero byte and one above 0x7F.
    ControlRecord r;
    r.sn = 0x01020304;
    r.reserved[0] = 0xAA;
    r.reserved[11] = 0xBB;
    r.typ = 102;
    r.trans = -2;
    r.kod = 0x7F000001;
    r.data = std::string("\x00\x0A\xFF", 3) + "tekst";
    const std::string b = encodeControlRecord(r);
    // Four bytes of sn, twelve reserved, three numbers of four bytes, a block of 512 and the
    // length: 4 + 12 + 12 + 512 + 4 = 544. The data starts at 28 and the length stands at 540.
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

    // Decoding must give back the eight data bytes without the padding, which works only through
    // the length field, since the data itself begins with a zero byte.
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
    // The length of 512 is stored as 00 02 00 00; replacing its two low bytes with 10 27 makes it
    // 0x2710, or 10000.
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
    // The rows stand on both sides of each limit: from 110001 to 199998 the least significant byte
    // comes first, and outside that range, negative numbers included, the most significant.
    const Case cases[] = {{100001, false}, {110000, false}, {110001, true},
                          {199998, true},  {199999, false}, {-150000, false}};
    for (const Case &c : cases) {
        // Each serial number is tried with both orders, so accepting the wrong order fails the
        // test just as refusing the right one does.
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
    // These all use a serial number that takes the most significant byte first, so the byte order
    // cannot be the cause of the refusal.
    const Empty empty[] = {
            {"start after end", period(false, now, now - 7)},
            {"ended before the unit's memory", period(false, now - 800, now - 400)},
            {"starts after now", period(false, now + 1, now + 2)},
            {"seven bytes", be.substr(0, 7)},
            {"no bytes", ""},
    };
    for (const Empty &e : empty)
        EXPECT_FALSE(ddd::periodFits(100001, e.bytes, now)) << e.what;
    // It is the end of the period that decides: one that ended 400 days ago is refused above,
    // while one that began 400 days ago and ended 300 days ago still fits.
    EXPECT_TRUE(ddd::periodFits(100001, period(false, now - 400, now - 300), now)) << "held still";
}

TEST_F(Ddd, TheVehicleUnitAuthenticatesAgainstTheCompanyCard)
{
    const AuthenticationScript script;
    // Both kinds of vehicle run the same script. They differ in the step before it, where one kind
    // first asks for a protocol switch and waits for the acknowledgement.
    for (const bool switching : {false, true}) {
        const std::int32_t v = vehicleSwitching(switching);
        const int protocol = ddd::tachographProtocol(v);
        SCOPED_TRACE(testing::Message() << "vehicle " << v << " protocol " << protocol);
        ASSERT_EQ(start(v, lastWeek()).status, 200);

        if (switching) {
            auto r = poll(v);
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0].typ, ddd::CardFrame);
            // The request is six fixed bytes and the protocol number. The explicit length of 6
            // keeps the zero bytes, at which a plain C string would end.
            const std::string request
                    = std::string("\x80\xF1\x00\x03\x00\x00", 6) + static_cast<char>(protocol);
            ASSERT_EQ(r[0].data, request);
            EXPECT_TRUE(poll(v).empty()) << "a frame comes once";
            // anything but the acknowledgement leaves the unit waiting
            ASSERT_EQ(write(ddd::SwitchAck, request, 0, v).status, 200);
            // While the unit waits for the acknowledgement, a card answer is accepted with status
            // 200 but does not start the script.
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

        // The card keeps state from one command to the next, so a run needs a fresh card and the
        // commands in the order of the script.
        CompanyCard card;
        for (std::size_t i = 0; i < script.size(); ++i) {
            auto r = poll(v);
            ASSERT_EQ(r.size(), 1u) << i;
            EXPECT_EQ(r[0].typ, ddd::CardFrame);
            // C5, FC on the first frame only, N = command + 1, the protocol's flag, the command
            const CardBytes &cmd = script.command(i);
            // For a command of five bytes under protocol 1, the first frame is C5 FC 06 10 and the
            // command; a later frame has 00 in place of FC, and another protocol has 00 in place
            // of 10.
            std::string frame{'\xC5', i == 0 ? '\xFC' : '\0', static_cast<char>(cmd.size() + 1),
                              protocol == 1 ? '\x10' : '\0'};
            frame += text(cmd);
            EXPECT_EQ(r[0].data, frame) << i;
            EXPECT_TRUE(poll(v).empty()) << "a frame comes once " << i;
            EXPECT_EQ(states().count(v), 0u) << "no state while authenticating " << i;
            // The answer releases the next frame. After the last one no command is left, and the
            // following poll brings the state.
            ASSERT_EQ(write(ddd::CardAnswer, text(card.answer(cmd)), 0, v).status, 200);
        }
        // no frame waits: the frame fetch gives the state, the transmission has begun
        const auto first = poll(v);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].typ, ddd::State);
        // The frame fetch that finds the script finished reports the first amount; the polls after
        // it must each show more.
        EXPECT_EQ(first[0].trans, ddd::kFirstBlock);
        EXPECT_EQ(first[0].kod, 0);
        auto s = states();
        ASSERT_EQ(s.count(v), 1u);
        EXPECT_EQ(s[v].typ, ddd::State);
        EXPECT_GT(s[v].trans, first[0].trans) << "grown on the next poll";
        EXPECT_EQ(s[v].kod, 0);
        const auto one = read(std::to_string(v));
        ASSERT_EQ(one.size(), 1u) << "the vehicle's state without FKAS";
        EXPECT_GT(one[0].trans, s[v].trans);
        // an answer nobody asked for changes nothing
        ASSERT_EQ(write(ddd::CardAnswer, "\x6D\x00", 0, v).status, 200);
        // The stray answer held a refusing status word. A TRANS still above 0 shows that it did
        // not break the running transmission.
        EXPECT_GT(states()[v].trans, 0);
    }
}

TEST_F(Ddd, AnAnswerTheCardWouldNotGiveFailsTheAuthentication)
{
    const AuthenticationScript script;
    struct Case
    {
        const char *what;
        // Up to this step the right card answers, so the failure falls exactly there. A step of 4
        // means four good answers and then the wrong one.
        std::size_t step; // the step answered wrongly
        std::function<CardBytes(CompanyCard &, const CardBytes &)> answer;
    };
    const Case cases[] = {
            {"another card", 1,
             [&script](CompanyCard &, const CardBytes &c) {
                 // The other card is given the first command too, so that it is at the same point
                 // of the script and its answer differs through the seed, not through a missing
                 // step.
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
                 // Drops the first byte and leaves the end of the answer as it was, so only the
                 // length and the data are wrong.
                 CardBytes a = card.answer(c);
                 a.erase(a.begin());
                 return a;
             }},
            {"the last answer", script.size() - 1,
             [](CompanyCard &, const CardBytes &) {
                 return CardBytes{0x69, 0x85};
             }},
    };
    // One vehicle serves all the cases without a stop in between: each start replaces the failed
    // exchange before it.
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
        const auto after = poll(v);
        // After the refusal the frame fetch returns the state with the error code instead of
        // another frame, and the poll for all vehicles below reports the same code with TRANS 0.
        ASSERT_EQ(after.size(), 1u) << c.what;
        EXPECT_EQ(after[0].typ, ddd::State) << c.what << ": no frame after the failure";
        EXPECT_EQ(after[0].kod, ddd::CodeCardRefused) << c.what;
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
        // An error code here is reported by the first poll after the start, before any card frame
        // goes out.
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
        // The write itself succeeds even for a bad period; the refusal shows only in the state, so
        // the status alone tells nothing about the start.
        ASSERT_EQ(start(v, c.bytes).status, 200) << c.what;
        // The frame is fetched before the states are read. For an accepted start it is the first
        // card frame, and no state may stand beside it yet.
        const auto frames = poll(v);
        auto s = states();
        ASSERT_EQ(frames.size(), 1u) << c.what;
        if (c.kod == 0) {
            EXPECT_EQ(frames[0].typ, ddd::CardFrame) << c.what;
            EXPECT_EQ(s.count(v), 0u) << c.what;
        } else {
            EXPECT_EQ(frames[0].typ, ddd::State) << c.what << ": the state, no frame";
            EXPECT_EQ(frames[0].kod, c.kod) << c.what;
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
        // Other values count the card frames answered before the stop. The next frame is then
        // fetched and left open, so 3 stops the exchange with the fourth frame out.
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
        // Runs the whole script, so the stop meets a transmission that has already begun to grow.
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
            // Fetches the switch request and leaves it unacknowledged, so the stop comes while the
            // unit waits.
            ASSERT_EQ(poll(v).size(), 1u) << c.what;
        }
        ASSERT_EQ(write(ddd::Stop, {}, 0, v).status, 200) << c.what;
        EXPECT_TRUE(poll(v).empty()) << c.what;
        EXPECT_TRUE(states().empty()) << c.what;
        // Answers are refused with 207 once no exchange exists, unlike stray answers within a
        // running one, which give 200. A stop is accepted in both situations.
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
    // FC marks the first frame of a script, so finding it again shows that the second start began
    // anew and did not carry on.
    EXPECT_EQ(r[0].data[1], '\xFC');
}

TEST_F(Ddd, VehiclesRunTheirExchangesApart)
{
    const std::int32_t a = vehicleSwitching(false), c = vehicleSwitching(true);
    ASSERT_NE(a, c);
    ASSERT_EQ(start(a, lastWeek()).status, 200);
    ASSERT_EQ(start(c, lastWeek()).status, 200);
    // The second card has another seed. Its exchange must fail while the first goes on, which
    // would not hold if the two vehicles shared their authentication state.
    CompanyCard cardA, cardC(CompanyCard::kDemoSeed + 5);
    EXPECT_EQ(answerFrames(a, cardA), int(AuthenticationScript().size()));
    answerFrames(c, cardC);
    auto s = states();
    // Exactly two states: the other vehicles, which had no start, must not appear.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_GT(s[a].trans, 0);
    EXPECT_EQ(s[c].kod, ddd::CodeCardRefused);
}

TEST_F(Ddd, RefusedRequests)
{
    // The block must be 1024 digits long. This one is a byte short, and the next has the right
    // length but ends in a character that is no hex digit.
    EXPECT_EQ(write(ddd::Start, {}, 0, 0, std::string(1022, '0')).status, 207) << "short HEX";
    EXPECT_EQ(write(ddd::Start, {}, 0, 0, std::string(1023, '0') + "G").status, 207);
    EXPECT_EQ(write(ddd::Start, {}, 0, -77).status, 207) << "not a vehicle of the account";
    EXPECT_EQ(write(55).status, 207) << "unknown kind";
    EXPECT_EQ(write(ddd::CardFrame).status, 207) << "a kind the server sends";
    // Written without the helper, because write derives IL from the data and could not claim 513
    // bytes for a block of 512.
    const Answer il = b.process(fstest::request(
            session, "DDDWriteCTRL",
            {{"SN", std::to_string(sn)}, {"TYP", "2"}, {"IL", "513"}, {"HEX", hex("")}}));
    EXPECT_EQ(il.status, 207);
    // A missing SN is refused, whereas an empty one is a valid request for all vehicles.
    EXPECT_EQ(b.process(fstest::request(session, "DDDReadCTRL")).status, 207) << "SN is required";
    EXPECT_EQ(b.process(fstest::request(session, "DDDReadCTRL", {{"SN", "abc"}})).status, 207);
    // The session is checked before the fields: the same empty SN under an empty session gives
    // 201, not 207.
    EXPECT_EQ(b.process(fstest::request("", "DDDReadCTRL", {{"SN", ""}})).status, 201);
}

namespace {

// Bit 30, added to the mask of the starts below. It lies above the block and card bits, which
// reach up to 0x40, and leaves the number positive.
constexpr std::int32_t kAlways = 1 << 30;

// The exchange after the authentication: the states of the polls for all vehicles until the end
// (at most a few more than the steps).
struct Transfer
{
    std::vector<std::int32_t> growing; // TRANS of the states before the end
    ControlRecord end;
    // Stays false when the polls run out before an end comes, which tells a missing end from an
    // end record full of zeros.
    bool ended = false;
};

// Adds whole downloads to the fixture: run carries a start through authentication and transmission
// to its end, and the other helpers look at the files it leaves and set the account's switches.
struct DddTransfer : Ddd
{
    // The plate as a part of a name: no blanks in it.
    static std::string plate(const VehicleSpec &v)
    {
        std::string p = toCp1250Field(v.plate);
        std::replace(p.begin(), p.end(), ' ', '-');
        return p;
    }
    // A truck with a driver in the slot (0, 1) at the fixture's moment; -1 when none.
    int truckWithCard(int slot)
    {
        // The result is an index into the fleet, not a serial number. Slots count from 0 here,
        // although the file names count them from 1.
        for (const VehicleSpec &v : b.fleet().vehicles())
            if (v.kind == VehicleKind::Truck && !ddd::linkConfirmedByState(v.sn)
                && driverInSlot(b.fleet(), v.index, slot, fstest::fixedNow()))
                return v.index;
        return -1;
    }
    Transfer run(std::int32_t vehicle, std::int32_t mask, const std::string &periodBytes)
    {
        Transfer t;
        // Taken before the start, so that files left by earlier downloads of the vehicle do not
        // count as new ones during the transmission.
        const std::vector<std::string> before = files(std::to_string(vehicle));
        EXPECT_EQ(write(ddd::Start, periodBytes, mask | kAlways, vehicle).status, 200);
        CompanyCard card;
        ControlRecord first;
        answerFrames(vehicle, card, &first);
        EXPECT_EQ(first.typ, ddd::State);
        EXPECT_EQ(first.trans, ddd::kFirstBlock) << first.kod;
        // The state that ends the authentication is already the first step, so a full transmission
        // gives kTransferSteps entries with it included.
        t.growing.push_back(first.trans);
        for (int guard = 0; guard < ddd::kTransferSteps + 3; ++guard) {
            auto s = states();
            EXPECT_EQ(s.count(vehicle), 1u);
            const ControlRecord r = s[vehicle];
            // Covers a normal end with TRANS 0 as well as the negative value an account's switch
            // can bring.
            if (r.trans <= 0) {
                t.end = r;
                t.ended = true;
                break;
            }
            t.growing.push_back(r.trans);
            // The list may change only with the end state: a file showing up while the
            // transmission still grows fails here.
            EXPECT_EQ(files(std::to_string(vehicle)), before) << "listed before the end";
        }
        return t;
    }
    // Keeps the names containing _C_, which files leaves out, so a finished card download can be
    // found as well.
    std::vector<std::string> allFiles()
    {
        const Answer a = b.process(fstest::request(session, "DDDListaPlikow"));
        std::vector<std::string> names;
        std::string_view rest = a.body;
        while (auto v = tagValue(rest, "DOK")) {
            names.emplace_back(*v);
            rest = rest.substr(rest.find("</DOK>") + 6);
        }
        return names;
    }
    Answer fetch(const std::string &name)
    {
        return b.process(
                fstest::request(session, "BinTransPlikTemp", {{"FILE", name}, {"LOC", "2"}}));
    }
    void setAccount(const std::function<void(Account &)> &change)
    {
        // Works on a copy and stores it back, so a change takes effect only through update. A
        // failed ASSERT leaves this helper alone; the calling test runs on.
        Account a = *b.accounts().find("demo");
        change(a);
        ASSERT_TRUE(b.accounts().update(a));
    }
};

} // namespace

TEST_F(DddTransfer, TheTransmissionGrowsThenEndsWithTheFileOfTheSimulation)
{
    const double now = fstest::fixedNow();
    const int single = truckWithCard(0), crew = truckWithCard(1);
    ASSERT_GE(single, 0) << "a truck driven on Tuesday afternoon";
    ASSERT_GE(crew, 0) << "a crew truck on the road";
    struct Case
    {
        const char *what;
        int vehicle;
        std::int32_t mask;
        std::string period;
        // The block numbers follow from the mask, one bit each from the lowest: 0x02 gives block
        // 2, and 0x11 gives blocks 1 and 5.
        std::vector<int> treps; // of a vehicle unit's file; empty: a card's
    };
    // The case with mask 0x7F sets the card bits and the block bits together; the vehicle unit's
    // file wins, and no card file is made.
    const Case cases[] = {
            {"every block of last week", single, ddd::MaskVuBlocks, lastWeek(), {1, 2, 3, 4, 5}},
            {"activities only", single, 0x02, lastWeek(), {2}},
            {"overview and technical data, everything", crew, 0x11, kEverything, {1, 5}},
            {"the card in slot 1", single, ddd::MaskCard1, lastWeek(), {}},
            {"every block and card: the vehicle unit", single, 0x7F, lastWeek(), {1, 2, 3, 4, 5}},
            {"the card in slot 2", crew, ddd::MaskCard2, kEverything, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const VehicleSpec &v = b.fleet().vehicles()[std::size_t(c.vehicle)];
        // The expected name and bytes come from the same ground truth, worked out apart from the
        // exchange, so it must get the very mask, period and moment the start uses.
        const RemoteDownload truth
                = remoteDownload(b.fleet(), c.vehicle, c.mask | kAlways, c.period, now);
        ASSERT_EQ(truth.kod, 0);
        const Transfer t = run(v.sn, c.mask, c.period);
        ASSERT_TRUE(t.ended);
        ASSERT_EQ(t.growing.size(), std::size_t(ddd::kTransferSteps));
        for (std::size_t i = 1; i < t.growing.size(); ++i)
            EXPECT_GT(t.growing[i], t.growing[i - 1]) << i;
        EXPECT_EQ(t.end.trans, 0);
        EXPECT_EQ(t.end.kod, 0);
        EXPECT_EQ(t.end.data, truth.name);
        // A further poll after the end must repeat the file's name, so a client that missed one
        // answer can still learn it.
        EXPECT_EQ(states()[v.sn].data, truth.name) << "the end stays";

        // the name: the tachograph's clock (UTC, an hour behind in March), the kind's fields
        const std::string stamp = "_20260310_1430_";
        if (c.treps.empty()) {
            // When both card bits are absent from the tested value the block branch is taken
            // instead, so here the choice is between slot 0 and slot 1 only.
            const int slot = c.mask & ddd::MaskCard1 ? 0 : 1;
            const DriverSpec *d = driverInSlot(b.fleet(), c.vehicle, slot, now);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(truth.driverId, d->id);
            // Searching backwards from position 0 can match only at the start, so this is a test
            // for the prefix.
            EXPECT_EQ(truth.name.rfind(
                              std::to_string(v.sn) + "_" + std::to_string(v.id) + "_C" + stamp, 0),
                      0u)
                    << truth.name;
            EXPECT_NE(truth.name.find("_" + std::to_string(slot + 1) + "_1_" + d->card + ".DDD"),
                      std::string::npos)
                    << truth.name;
        } else {
            EXPECT_EQ(truth.name, std::to_string(v.sn) + "_" + std::to_string(v.id) + "_M" + stamp
                                          + plate(v) + "_" + simulatedVin(b.fleet(), c.vehicle)
                                          + ".DDD");
            // the blocks asked for, in the unit's order: the file is theirs only
            const auto vu = simulatedVehicleUnit(b.fleet(), c.vehicle, truth.firstDay,
                                                 truth.lastDay, truth.lastDay - 1);
            ASSERT_TRUE(vu);
            // Keeps the order in which the unit delivers its blocks, because the file is their
            // plain sequence and its first block number is checked below.
            std::vector<TachoVuBlock> asked;
            for (TachoVuBlock &blk : tachoVehicleUnitBlocks(*vu))
                if (std::find(c.treps.begin(), c.treps.end(), blk.trep) != c.treps.end())
                    asked.push_back(std::move(blk));
            ASSERT_FALSE(asked.empty());
            ASSERT_GE(truth.bytes.size(), 2u);
            // Each block opens with 76 and its number, so a file of activities only starts with 76
            // 02.
            EXPECT_EQ(static_cast<unsigned char>(truth.bytes[0]), 0x76);
            EXPECT_EQ(static_cast<unsigned char>(truth.bytes[1]), c.treps.front());
            // The overview holds the time of the download, which the blocks rebuilt here do not
            // share, so the bytes are compared only for a file without it.
            if (asked.front().trep != 1) {
                // no overview: the blocks as they are (the overview's time is the download's)
                EXPECT_TRUE(truth.bytes == tachoVuFile(asked));
            }
            // Today is still running and is left out, so the last day is yesterday even when the
            // period reaches up to now.
            EXPECT_EQ(truth.lastDay, dayNumber(now) - 1) << "complete days only";
            if (c.period == kEverything)
                EXPECT_EQ(truth.firstDay, std::max(FleetModel::kStartDay,
                                                   dayNumber(now) - int(ddd::kHeldDays) + 1));
            else
                EXPECT_EQ(truth.firstDay, dayNumber(now) - 7);
        }

        // listed beside the card history, served with LOC 2 as the ground truth's bytes
        const auto listed = files(std::to_string(v.sn));
        // A card's file carries _C_ in its name and is hidden by files, so it is looked up in the
        // unfiltered list.
        if (c.treps.empty()) {
            const auto all = allFiles();
            EXPECT_EQ(std::count(all.begin(), all.end(), truth.name), 1) << truth.name;
        } else {
            EXPECT_EQ(std::count(listed.begin(), listed.end(), truth.name), 1);
        }
        const Answer got = fetch(truth.name);
        ASSERT_EQ(got.status, 200);
        EXPECT_TRUE(got.body == truth.bytes) << got.body.size() << " " << truth.bytes.size();
        // Building the download again must give identical bytes, so nothing in it may depend on
        // the real clock or on chance.
        EXPECT_EQ(remoteDownload(b.fleet(), c.vehicle, c.mask | kAlways, c.period, now).bytes,
                  truth.bytes)
                << "the same download gives the same bytes";
        // Clears the vehicle's exchange for the next case. The file belongs to the account by then
        // and outlives the stop.
        ASSERT_EQ(write(ddd::Stop, {}, 0, v.sn).status, 200);
        EXPECT_EQ(fetch(truth.name).status, 200) << "the file stays after the stop";
    }
    // another account sees none of them
    EXPECT_FALSE(
            dddFile(b.commands(), "someone",
                    remoteDownload(b.fleet(), single, ddd::MaskVuBlocks, lastWeek(), now).name));
}

TEST_F(DddTransfer, AStoppedTransmissionLeavesNoFile)
{
    const int vi = truckWithCard(0);
    ASSERT_GE(vi, 0);
    const std::int32_t v = b.fleet().vehicles()[std::size_t(vi)].sn;
    ASSERT_EQ(write(ddd::Start, lastWeek(), ddd::MaskVuBlocks | kAlways, v).status, 200);
    CompanyCard card;
    answerFrames(v, card);
    // Makes sure the transmission is really under way, as a stop before it would leave no file for
    // another reason.
    ASSERT_GT(states()[v].trans, 0);
    ASSERT_EQ(write(ddd::Stop, {}, 0, v).status, 200);
    EXPECT_TRUE(files(std::to_string(v)).empty());
    // Gives the name the file would have had, so the request below asks for exactly that file and
    // gets 230 because it was never stored.
    const RemoteDownload truth = remoteDownload(b.fleet(), vi, ddd::MaskVuBlocks | kAlways,
                                                lastWeek(), fstest::fixedNow());
    EXPECT_EQ(fetch(truth.name).status, 230);
}

TEST_F(DddTransfer, WhatAStartGetsFromTheVehicle)
{
    const double now = fstest::fixedNow();
    std::int32_t van = 0, confirming = 0, plain = 0, emptySlot2 = 0;
    for (const VehicleSpec &v : b.fleet().vehicles()) {
        // Each variable keeps the first vehicle found of its kind, since a value already set is
        // not replaced. Trucks that ask for a protocol switch are passed over, as their first
        // frame is not a card frame.
        if (v.kind != VehicleKind::Truck)
            van = van ? van : v.sn;
        else if (ddd::linkConfirmedByState(v.sn))
            confirming = confirming ? confirming : v.sn;
        else if (!ddd::asksProtocolSwitch(v.sn)) {
            plain = plain ? plain : v.sn;
            if (!driverInSlot(b.fleet(), v.index, 1, now))
                emptySlot2 = emptySlot2 ? emptySlot2 : v.sn;
        }
    }
    // A serial number is never 0 in these tests, so 0 means that the fleet has no vehicle of that
    // kind and the table below could not be filled.
    ASSERT_TRUE(van && confirming && plain && emptySlot2);
    struct Case
    {
        const char *what;
        std::int32_t sn;
        std::int32_t mask;
        std::string period;
        std::int32_t kod; // -1: the first card frame
    };
    // A truck that confirms by a state does so only for a test, meaning a request for blocks with
    // the period of everything. With a period of days it starts the authentication, and a request
    // for its card alone depends on whether slot 1 holds one.
    const Case cases[] = {
            {"a test of a truck: its first frame", plain, ddd::MaskVuBlocks, kEverything, -1},
            {"a test of a truck that confirms by a state", confirming, ddd::MaskVuBlocks,
             kEverything, ddd::CodeLinkConfirmed},
            {"that truck with a period of days", confirming, ddd::MaskVuBlocks, lastWeek(), -1},
            {"that truck's card", confirming, ddd::MaskCard1, kEverything,
             driverInSlot(b.fleet(), b.fleet().bySn(confirming)->index, 0, now) ? -1
                                                                                : ddd::CodeNoData},
            {"a test with the card bits too", confirming, 0x7F, kEverything,
             ddd::CodeLinkConfirmed},
            {"a vehicle without a tachograph", van, ddd::MaskVuBlocks, kEverything,
             ddd::CodeNoTachograph},
            {"its card", van, ddd::MaskCard1, lastWeek(), ddd::CodeNoTachograph},
            {"an empty slot 2", emptySlot2, ddd::MaskCard2, kEverything, ddd::CodeNoData},
            {"nothing asked for", plain, 0, lastWeek(), ddd::CodeNoData},
            {"only today, not complete", plain, ddd::MaskVuBlocks,
             period(false, std::floor(now), now), ddd::CodeNoData},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(write(ddd::Start, c.period, c.mask | kAlways, c.sn).status, 200);
        const auto r = poll(c.sn);
        ASSERT_EQ(r.size(), 1u);
        if (c.kod < 0) {
            EXPECT_EQ(r[0].typ, ddd::CardFrame);
            EXPECT_EQ(r[0].data[1], '\xFC');
        } else {
            EXPECT_EQ(r[0].typ, ddd::State);
            EXPECT_EQ(r[0].trans, 0);
            EXPECT_EQ(r[0].kod, c.kod);
            // A confirmed link is a matter of the exchange, not of the data, so the ground truth
            // reports no error for it while it does for the other codes. Both sides are yes-or-no
            // values: the exact code is checked just above.
            EXPECT_EQ(remoteDownload(b.fleet(), b.fleet().bySn(c.sn)->index, c.mask, c.period, now)
                                      .kod
                              != 0,
                      c.kod != ddd::CodeLinkConfirmed)
                    << "the ground truth says the same";
        }
        ASSERT_EQ(write(ddd::Stop, {}, 0, c.sn).status, 200);
    }
}

TEST_F(DddTransfer, TheAccountsSwitchesSpoilEveryTransmission)
{
    const int vi = truckWithCard(0);
    ASSERT_GE(vi, 0);
    const std::int32_t v = b.fleet().vehicles()[std::size_t(vi)].sn;

    // a silent device: no frame and no state, whatever is asked
    setAccount([](Account &a) { a.dddSilent = true; });
    // The second period is malformed and would normally give an error state at once; a silent
    // device hides even that.
    for (const std::string &p : {lastWeek(), std::string("x")}) {
        ASSERT_EQ(write(ddd::Start, p, ddd::MaskVuBlocks | kAlways, v).status, 200);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(poll(v).empty());
            EXPECT_TRUE(read(std::to_string(v)).empty());
            EXPECT_TRUE(states().empty());
        }
        // Status 200 and not 207 shows that the exchange exists although nothing is heard from the
        // vehicle.
        EXPECT_EQ(write(ddd::CardAnswer, "\x90\x00", 0, v).status, 200);
        EXPECT_TRUE(poll(v).empty());
    }
    // The account keeps the switch until it is changed, and the cases below need a device that
    // answers.
    setAccount([](Account &a) { a.dddSilent = false; });

    struct Case
    {
        const char *what;
        int code;
        bool negative;
        std::int32_t trans, kod; // of the end
    };
    const Case cases[] = {
            {"code 1", 1, false, 0, 1},
            {"code 15", ddd::CodeTachoTimeout, false, 0, ddd::CodeTachoTimeout},
            {"TRANS below 0", 0, true, -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both values are set each time, so a case also clears what the one before it left behind.
        setAccount([&c](Account &a) {
            a.dddEndCode = c.code;
            a.dddNegativeTrans = c.negative;
        });
        // The faults strike at the end, not at the start: the authentication and all the growing
        // steps pass as usual, and only the last state carries the error.
        const Transfer t = run(v, ddd::MaskVuBlocks, lastWeek());
        ASSERT_TRUE(t.ended);
        EXPECT_EQ(t.growing.size(), std::size_t(ddd::kTransferSteps)) << "it grows first";
        EXPECT_EQ(t.end.trans, c.trans);
        EXPECT_EQ(t.end.kod, c.kod);
        // An end without a name tells the client that there is nothing to fetch, and the list
        // confirms it.
        EXPECT_TRUE(t.end.data.empty()) << "no file";
        EXPECT_TRUE(files(std::to_string(v)).empty());
        ASSERT_EQ(write(ddd::Stop, {}, 0, v).status, 200);
    }
}

TEST(DddSwitches, AreKeptInTheAccountsFile)
{
    // The process number in the name keeps test runs at the same time from sharing a directory.
    // Whatever an earlier run left there is removed first, so the defaults are what gets read.
    const std::string dir = std::filesystem::temp_directory_path()
                            / ("fleetsim_ddd_switches_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // This store goes out of scope before the second one is opened, so the values read there
        // can only come from the file.
        AccountStore s(dir);
        ASSERT_TRUE(s.load());
        Account a = *s.find("demo");
        EXPECT_FALSE(a.dddSilent);
        EXPECT_EQ(a.dddEndCode, 0);
        EXPECT_FALSE(a.dddNegativeTrans);
        a.dddSilent = true;
        a.dddEndCode = 15;
        a.dddNegativeTrans = true;
        ASSERT_TRUE(s.update(a));
    }
    AccountStore s(dir);
    ASSERT_TRUE(s.load());
    const Account a = *s.find("demo");
    EXPECT_TRUE(a.dddSilent);
    EXPECT_EQ(a.dddEndCode, 15);
    EXPECT_TRUE(a.dddNegativeTrans);
    std::filesystem::remove_all(dir);
}
