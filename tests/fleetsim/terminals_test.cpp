// The emulator's terminals through the protocol core: a sent message's state stages through polls
// that follow their stamps, the drivers' messages of both kinds come after CO, a message for a
// list of vehicles, the photos of the stops and the uploaded files listed and fetched as they
// were made, the vehicle list's form bit and the current state's device version and terminal
// connection. Every expectation comes from the emulator's ground truth (Terminals.h).
#include "FleetsimTestSupport.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Terminals.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace fleetsim;

namespace {

// One RQK block of a poll's answer. An id above 0 is the writing driver's; the tests take 0 or
// less as a message sent to a vehicle. The -1 in ws lets a block without WS be told from state 0.
struct Rqk
{
    std::int32_t sn = 0, id = 0;
    int ws = -1;
    std::string cz, cm, text; // as answered (the text still escaped)
};

// Blocks keep the order of the answer, which some tests compare. Tags not named here are passed
// over, and a tag that is missing leaves its default. A number that cannot be read makes std::stoi
// throw, which fails the test.
std::vector<Rqk> rqkBlocks(const std::string &body)
{
    std::vector<Rqk> out;
    for (const auto &block : blocksOf(body, "RQK")) {
        Rqk r;
        for (std::string_view l : block) {
            std::string tag;
            std::string_view value;
            if (!fieldOf(l, tag, value))
                continue;
            const std::string v(value);
            if (tag == "SN")
                r.sn = std::stoi(v);
            else if (tag == "ID")
                r.id = std::stoi(v);
            else if (tag == "WS")
                r.ws = std::stoi(v);
            else if (tag == "CZ")
                r.cz = v;
            else if (tag == "CM")
                r.cm = v;
            else if (tag == "TR")
                r.text = v;
        }
        out.push_back(r);
    }
    return out;
}

// The bytes of a PACK tag: 0 as 1,1 and 1 as 1,2.
std::string zeroFree(const std::string &bytes)
{
    std::string out;
    for (char c : bytes) {
        // The byte 1 starts an escape, so it has to be escaped as well or a reader could not tell
        // it from a replaced zero. For example 0, 1, 65 becomes 1, 1, 1, 2, 65, and no zero is
        // left.
        if (c == 0 || c == 1) {
            out += '\x01';
            out += static_cast<char>(c + 1);
        } else {
            out += c;
        }
    }
    return out;
}

// Collects the DOK lines (photos) and the DOW lines (uploads) of a list in the order of the
// answer. The search is for the two letters both tags begin with, so a test that wants one kind
// has to filter.
std::vector<std::string> documentLines(const std::string &body)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while ((at = body.find("<DO", at)) != std::string::npos) {
        const std::size_t end = body.find('\n', at);
        // On a last line without a line feed the length is npos, and substr takes all that
        // remains.
        std::string line = body.substr(at, end == std::string::npos ? end : end - at);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        out.push_back(line);
        at += 3;
    }
    return out;
}

// A backend on simulated time with two sessions: demo, and one, whose login has vehicle 0 alone.
// Tests move time by assigning to now. Dates are in days, so now - 2 is two days back and 1.0 /
// 1440 is a minute.
struct Terminals : ::testing::Test
{
    double now = fstest::fixedNow();
    Backend b{fstest::options()};
    std::string demo, one;
    void SetUp() override
    {
        // The lambda reads the member at each call, so a later assignment to now reaches the
        // backend without setting the clock again.
        b.setClock([this] { return now; });
        ASSERT_TRUE(b.init());
        // Starts from the demo account and replaces the login and the vehicles, so refusals met by
        // this session come from the vehicle list and not from other differences in the account.
        Account a = AccountStore::demoAccount();
        a.login = "jeden";
        a.vehicles = {vehicle(0).sn};
        ASSERT_TRUE(b.accounts().put(a, "tajne"));
        demo = fstest::login(b);
        one = fstest::login(b, "jeden", "tajne");
        ASSERT_FALSE(one.empty());
    }
    Answer ask(const std::string &s, const std::string &cmd,
               std::initializer_list<std::pair<std::string, std::string>> p = {})
    {
        return b.process(fstest::request(s, cmd, p));
    }
    // Asks as demo for both kinds of message at once: CW is the stamp after which changes of sent
    // messages count, CO the one for the drivers' messages. The stamps go out in whole seconds.
    // The status is checked with EXPECT because gtest's ASSERT macros need a function that returns
    // void.
    std::vector<Rqk> poll(double cw, double co)
    {
        const Answer a = ask(demo, "OdbierzRQ1Komunikat",
                             {{"CW", protocolDate(cw)}, {"CO", protocolDate(co)}});
        EXPECT_EQ(a.status, 200) << a.body;
        return rqkBlocks(a.body);
    }
    const VehicleSpec &vehicle(int i) const { return b.fleet().vehicles()[std::size_t(i)]; }
    // Takes the first match that also has a driver, since tests read the drivers' messages and
    // answers of such a vehicle. If there is none the test is marked failed, and vehicle 0 is
    // returned just to have a reference to give.
    const VehicleSpec &withTerminal(bool terminal) const
    {
        for (const VehicleSpec &v : b.fleet().vehicles())
            if (v.terminal == terminal && !v.drivers.empty())
                return v;
        ADD_FAILURE() << "no such vehicle";
        return vehicle(0);
    }
    // The lambda returns by value, so this is a copy of the demo account's messages as they stand
    // now; call it again after sending another.
    std::vector<TextMessage> sent()
    {
        return b.state().account("demo", [](AccountState &st) { return st.terminalMessages; });
    }
    // These are indexes into the fleet's vehicles, as vehicle() and day() take them, not SN
    // numbers.
    std::vector<int> mine() { return b.vehiclesOf(*b.accounts().find("demo")); }
};

// Counts in whole seconds instead of adding a fraction of a day. Rounding in the fraction could
// leave the time just under a second, and protocolDate, which cuts the rest off, would then print
// the second before.
double plusSeconds(double when, int seconds)
{
    return fromWholeSeconds(toWholeSeconds(when) + seconds);
}

} // namespace

// Sends one message to a vehicle with a terminal and one to a vehicle without, takes the expected
// times from messageStages, then sets the clock to those times and polls as a client would,
// carrying CW from one answer to the next.
TEST_F(Terminals, ASentMessageIsConfirmedThenReadAndEachChangeComesOnceAfterItsStamp)
{
    const VehicleSpec &v = withTerminal(true), &w = withTerminal(false);
    // The text travels in code page 1250, where the byte EA is the Polish e with ogonek. In the
    // escaped form &@ is a carriage return and &! a line feed, so the stored text checked below
    // has a real line break.
    ASSERT_EQ(ask(demo, "WyslijRQ1Komunikat",
                  {{"SN", std::to_string(v.sn)}, {"TR", "Prosz\xEA o kontakt&@&!pilne"}})
                      .status,
              200);
    ASSERT_EQ(
            ask(demo, "WyslijRQ1Komunikat", {{"SN", std::to_string(w.sn)}, {"TR", "Bez terminala"}})
                    .status,
            200);
    const std::vector<TextMessage> all = sent();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].time, now) << "no CZ: the server's now";
    EXPECT_EQ(all[0].text, "Prosz\xEA o kontakt\r\npilne");
    const MessageStages st = messageStages(b.fleet(), all[0]);
    ASSERT_GT(st.delivered, 0);
    // about a minute later, or when a link gap it fell into ends
    const std::int64_t toDelivery = toWholeSeconds(st.delivered) - toWholeSeconds(now);
    // True when the link came up in the very second of the delivery: connected then, not connected
    // one second earlier. The upper limit of the delay does not hold in that case, but the lower
    // one still does.
    const bool afterGap = terminalConnected(b.fleet(), v, st.delivered)
                          && !terminalConnected(b.fleet(), v, plusSeconds(st.delivered, -1));
    EXPECT_TRUE((toDelivery >= kDeliveryMinSeconds && toDelivery <= kDeliveryMaxSeconds)
                || (afterGap && toDelivery > kDeliveryMinSeconds))
            << toDelivery;
    const std::int64_t toRead = toWholeSeconds(st.read) - toWholeSeconds(st.delivered);
    EXPECT_GE(toRead, kReadMinSeconds);
    EXPECT_LE(toRead, kReadMaxSeconds);
    EXPECT_EQ(messageStages(b.fleet(), all[1]).delivered, 0) << "no terminal, no confirmation";

    // the client's poll: CW follows the latest CM of the messages to the terminals
    struct Poll
    {
        const char *what;
        double at;
        int ws; // -1: the message is not in the answer
    };
    // The rows have to stay in order of time, because the clock and cw carry over from row to row.
    // Each change is polled at its own second, and the rows one second earlier show that it does
    // not come too soon.
    const Poll polls[] = {
            {"taken", now, 0},
            {"a second before the delivery", plusSeconds(st.delivered, -1), -1},
            {"delivered", st.delivered, 1},
            {"a second before the reading", plusSeconds(st.read, -1), -1},
            {"read", st.read, 2},
            {"ten minutes later", plusSeconds(st.read, 600), -1},
    };
    // A day back, so that the first poll brings both messages in the state they were taken in.
    double cw = now - 1;
    bool plainSeen = false;
    for (const Poll &p : polls) {
        SCOPED_TRACE(p.what);
        now = p.at;
        int ws = -1;
        for (const Rqk &r : poll(cw, now)) {
            if (r.id > 0)
                continue;
            // This message is expected in the first poll alone, with WS 0. It leaves cw untouched;
            // the stamp is moved by the other message.
            if (r.sn == w.sn) {
                EXPECT_FALSE(plainSeen) << "the message without a terminal changes no more";
                EXPECT_EQ(r.ws, 0);
                plainSeen = true;
                continue;
            }
            ASSERT_EQ(r.sn, v.sn);
            ws = r.ws;
            EXPECT_EQ(r.cz, protocolDate(all[0].time));
            EXPECT_EQ(r.cm, protocolDate(messageStateAt(b.fleet(), all[0], now).cm));
            EXPECT_EQ(r.text, "Prosz\xEA o kontakt&@&!pilne");
            // The loop runs over an answer already received, so the new cw first counts in the
            // next row's poll. Without this step the rows that expect no message would get the
            // previous state again.
            cw = std::max(cw, *parseProtocolDate(r.cm));
        }
        EXPECT_EQ(ws, p.ws);
    }
    EXPECT_TRUE(plainSeen);
}

// Compares a two-day poll with the drivers' messages of the ground truth, then with the events of
// the simulated days, then polls again from the latest stamp, and last follows one answer to a
// sent message.
TEST_F(Terminals, TheDriversMessagesComeAfterCOWithTheStopsTextsAndTheAnswers)
{
    const double co = now - 2;
    const std::vector<DriverMessage> truth = driverMessages(b.fleet(), mine(), {}, co, now);
    std::vector<Rqk> got;
    for (const Rqk &r : poll(now, co))
        if (r.id > 0)
            got.push_back(r);
    // The sizes must agree before the loop below uses one index for both lists. It also means that
    // the answer has to keep the order of driverMessages.
    ASSERT_EQ(got.size(), truth.size());
    ASSERT_FALSE(got.empty());
    bool withTch = false;
    for (std::size_t i = 0; i < got.size(); ++i) {
        const VehicleSpec *v = b.fleet().bySn(truth[i].sn);
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->terminal);
        EXPECT_EQ(got[i].sn, truth[i].sn);
        EXPECT_EQ(got[i].id, v->drivers.front().id) << "the driver's identifier, above 0";
        EXPECT_EQ(got[i].cz, protocolDate(truth[i].time));
        // A driver's message has no later stages, so its change stamp is the time it was written,
        // and the latest CM can serve as the next CO.
        EXPECT_EQ(got[i].cm, got[i].cz);
        EXPECT_EQ(unescapeLineBreaks(got[i].text), truth[i].text);
        withTch = withTch || got[i].text.find("<TCH>1;") != std::string::npos;
    }
    EXPECT_TRUE(withTch) << "some report the unloading with a <TCH> block";
    // every terminal message of the simulated events comes with its text at its time
    for (int vi : mine())
        for (int d = dayNumber(co); d <= dayNumber(now); ++d)
            for (const MessageTruth &m : b.fleet().day(vi, d)->truth.messages) {
                // The loops go over whole days, so messages outside the polled span have to be
                // dropped here. The span leaves out co itself and includes now, as the poll does.
                if (m.time <= co || m.time > now)
                    continue;
                const std::string cz = protocolDate(m.time);
                EXPECT_TRUE(std::any_of(got.begin(), got.end(),
                                        [&](const Rqk &r) {
                                            return r.sn == vehicle(vi).sn && r.cz == cz
                                                   && r.text == toCp1250(m.text);
                                        }))
                        << vehicle(vi).sn << " " << cz;
            }
    // a later poll with the latest stamp brings none of them again
    double latest = 0;
    for (const Rqk &r : got)
        latest = std::max(latest, *parseProtocolDate(r.cm));
    for (const Rqk &r : poll(now, latest))
        EXPECT_LE(r.id, 0);

    // the driver answers a message after reading it: find one he answers
    const VehicleSpec &v = withTerminal(true);
    std::optional<DriverMessage> answer;
    // Not every message gets an answer, so up to eight with different texts are sent until the
    // model gives one. The answer belongs to the message sent last, which is why sent().back() is
    // used.
    for (int i = 0; i < 8 && !answer; ++i) {
        ASSERT_EQ(ask(demo, "WyslijRQ1Komunikat",
                      {{"SN", std::to_string(v.sn)}, {"TR", "Pytanie " + std::to_string(i)}})
                          .status,
                  200);
        answer = driverAnswer(b.fleet(), sent().back());
        if (answer) {
            EXPECT_GT(answer->time, messageStages(b.fleet(), sent().back()).read);
        }
    }
    ASSERT_TRUE(answer.has_value());
    // Sets the clock to the given moment and counts the blocks that match the answer's vehicle,
    // second and text. A count rather than a yes or no also catches an answer that comes twice: 0
    // a second early, exactly 1 on time.
    const auto answers = [&](double at) {
        now = at;
        int n = 0;
        for (const Rqk &r : poll(at, latest))
            n += r.id > 0 && r.sn == v.sn && r.cz == protocolDate(answer->time)
                 && unescapeLineBreaks(r.text) == answer->text;
        return n;
    };
    EXPECT_EQ(answers(plusSeconds(answer->time, -1)), 0);
    EXPECT_EQ(answers(answer->time), 1);
}

// The SN field may hold several numbers with commas between them. One bad entry refuses the whole
// list, so nothing is kept even for the good entries before it, and a repeated number is kept
// once.
TEST_F(Terminals, AMessageForSeveralVehiclesIsKeptForEachOrRefusedWhole)
{
    const std::string a = std::to_string(vehicle(1).sn), c = std::to_string(vehicle(3).sn);
    struct Case
    {
        const char *what;
        std::string session, sn;
        int status;
        std::vector<std::int32_t> kept;
    };
    const Case cases[] = {
            {"two vehicles", demo, a + "," + c, 200, {vehicle(1).sn, vehicle(3).sn}},
            {"one repeated", demo, a + "," + a, 200, {vehicle(1).sn}},
            {"an unknown one among them", demo, a + ",999999", status::BadParameter, {}},
            {"another login's vehicle",
             one,
             std::to_string(vehicle(0).sn) + "," + a,
             status::BadParameter,
             {}},
            {"not a number", demo, a + ",x", status::BadParameter, {}},
            {"none", demo, "", status::BadParameter, {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // The messages of the case before have to go first, or kept would hold them as well.
        b.state().account("demo", [](AccountState &st) {
            st.terminalMessages.clear();
            return 0;
        });
        EXPECT_EQ(ask(k.session, "WyslijRQ1Komunikat",
                      {{"SN", k.sn}, {"CZ", "260310150000"}, {"TR", "Do wszystkich"}})
                          .status,
                  k.status);
        std::vector<std::int32_t> kept;
        for (const TextMessage &m : sent()) {
            kept.push_back(m.sn);
            EXPECT_EQ(protocolDate(m.time), "260310150000");
            // The client's CZ, here 10 March 2026 at 15:00:00, becomes the message's time, while
            // received holds the server's clock.
            EXPECT_EQ(m.received, now);
        }
        EXPECT_EQ(kept, k.kept);
        if (k.status != 200)
            continue;
        // each comes back in the poll, the earlier CZ delivered from the moment it was taken
        std::vector<std::int32_t> polled;
        for (const Rqk &r : poll(now - 1, now))
            if (r.id <= 0)
                polled.push_back(r.sn);
        EXPECT_EQ(polled, k.kept);
    }
}

TEST_F(Terminals, ThePhotosOfTheStopsAreListedAndFetchedAsMade)
{
    const double since = now - 2;
    std::vector<TerminalDocument> all;
    // Vehicle by vehicle, in the order of mine(). The list is compared below as a whole, so the
    // answer must use the same order and hold nothing more.
    for (int vi : mine())
        for (const TerminalDocument &d : terminalPhotos(b.fleet(), vi, since, now))
            all.push_back(d);
    ASSERT_FALSE(all.empty());
    const Answer list = ask(demo, "QLDTListaDokumentow", {{"OD", protocolDate(since)}});
    ASSERT_EQ(list.status, 200);
    std::vector<std::string> expected;
    for (const TerminalDocument &d : all)
        expected.push_back("<DOK>" + std::to_string(d.sn) + ";" + protocolDate(d.time) + ";"
                           + d.name + "</DOK>");
    EXPECT_EQ(documentLines(list.body), expected);

    const std::vector<Rqk> messages = poll(now, since);
    for (const TerminalDocument &d : all) {
        // This needs at least 12 characters before the first dot. With fewer, or with no dot, the
        // unsigned start wraps round to a huge number and substr throws.
        SCOPED_TRACE(d.name);
        // the client's rule: the 12 characters before the first "." are a driver message's CZ
        const std::string stamp = d.name.substr(d.name.find('.') - 12, 12);
        EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&](const Rqk &r) {
            return r.id > 0 && r.sn == d.sn && r.cz == stamp;
        }));
        // FILE is the vehicle's SN, a backslash and the name as listed. LOC picks the store: 1 for
        // the photos, 3 for the uploaded files.
        const Answer f = ask(demo, "BinTransPlikTemp",
                             {{"FILE", std::to_string(d.sn) + "\\" + d.name}, {"LOC", "1"}});
        ASSERT_EQ(f.status, 200);
        const auto made = photoBytes(b.fleet(), *b.fleet().bySn(d.sn), d.name, now);
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(f.body, *made);
        const QImage picture = QImage::fromData(reinterpret_cast<const uchar *>(f.body.data()),
                                                int(f.body.size()), "JPEG");
        ASSERT_FALSE(picture.isNull()) << "a valid JPEG";
        EXPECT_EQ(picture.size(), QSize(64, 48));
    }
    EXPECT_NE(*photoBytes(b.fleet(), *b.fleet().bySn(all[0].sn), all[0].name, now), photoJpeg(0))
            << "each photo its own picture";

    // one vehicle's list, a later OD, names that are no photo
    const TerminalDocument &first = all.front();
    const Answer own = ask(demo, "QLDTListaDokumentow",
                           {{"SN", std::to_string(first.sn)}, {"OD", protocolDate(first.time)}});
    // The comparison adds 1 for each photo of the same vehicle made strictly later. The first
    // photo is not counted, because its own time is the OD of the request.
    std::size_t later = 0;
    for (const TerminalDocument &d : all)
        later += d.sn == first.sn && d.time > first.time;
    const std::vector<std::string> ownLines = documentLines(own.body);
    EXPECT_EQ(ownLines.size(), later) << "that vehicle's, OD itself left out";
    for (const std::string &l : ownLines)
        EXPECT_TRUE(l.starts_with("<DOK>" + std::to_string(first.sn) + ";")) << l;
    struct Fetch
    {
        const char *what;
        std::string file, loc;
    };
    // A well-formed name for a second in which this vehicle made no photo: the form of a name is
    // not enough to get a picture.
    const std::string shifted = photoName(plusSeconds(first.time, 1));
    // Each row changes one part of a request that works, the time, the vehicle or the store, and
    // must get 230. The other vehicle is number 1, or number 4 when the photo is already from
    // number 1, so the two always differ.
    const Fetch missing[] = {
            {"a second later", std::to_string(first.sn) + "\\" + shifted, "1"},
            {"the photo as an upload", std::to_string(first.sn) + "\\" + first.name, "3"},
            {"another vehicle's",
             std::to_string(first.sn == vehicle(1).sn ? vehicle(4).sn : vehicle(1).sn) + "\\"
                     + first.name,
             "1"},
    };
    for (const Fetch &m : missing) {
        SCOPED_TRACE(m.what);
        EXPECT_EQ(ask(demo, "BinTransPlikTemp", {{"FILE", m.file}, {"LOC", m.loc}}).status, 230);
    }
    // This login has vehicle 0 alone, so the expected status depends on which vehicle made the
    // first photo.
    EXPECT_EQ(ask(one, "BinTransPlikTemp",
                  {{"FILE", std::to_string(first.sn) + "\\" + first.name}, {"LOC", "1"}})
                      .status,
              first.sn == vehicle(0).sn ? 200 : 230)
            << "only the login's own vehicles";
}

TEST_F(Terminals, AnUploadedAttachmentIsListedAsSentAndFetchedAgain)
{
    const VehicleSpec &v = withTerminal(true);
    // The digits before the first underscore tie the file to its vehicle, both in the list and
    // when it is fetched.
    const std::string name = std::to_string(v.sn) + "_Rozklad-dnia_00000000_00_260310153000.jpg";
    std::string content = photoJpeg(77);
    // The length has to be given: the literal begins with a zero byte, and without the 3 the
    // string would be empty. The extra bytes after the picture must come back unchanged too.
    content += std::string("\0\x01\xFF", 3);
    // Compress first, then escape. Deflated data can hold zero bytes of its own, so the other
    // order would bring them back into the tag.
    const auto upload = [&](const std::string &path, const std::string &file) {
        return ask(demo, "SendFile",
                   {{"PATH", path}, {"FILE", file}, {"PACK", zeroFree(deflateBytes(content))}})
                .status;
    };
    // All three uploads are accepted, but just the first may be listed: the second goes to another
    // folder and the third has no vehicle number at the start of its name.
    ASSERT_EQ(upload("\\QLDT\\Wyslane\\", name), 200);
    ASSERT_EQ(upload("\\QLDT\\Inne\\", std::to_string(v.sn) + "_inny.jpg"), 200);
    ASSERT_EQ(upload("\\QLDT\\Wyslane\\", "bez-numeru.jpg"), 200);

    // OD is itself left out, so it is set a minute back; with now the file uploaded at this moment
    // would be missing.
    const Answer list = ask(demo, "QLDTListaDokumentow",
                            {{"SN", std::to_string(v.sn)}, {"OD", protocolDate(now - 1.0 / 1440)}});
    ASSERT_EQ(list.status, 200);
    const std::vector<std::string> lines = documentLines(list.body);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string &l) { return l.starts_with("<DOW>"); }),
              1);
    // The listed time is the server's time of the upload, not the stamp inside the file name.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "<DOW>" + std::to_string(v.sn) + ";" + protocolDate(now) + ";" + name
                                + "</DOW>"),
              lines.end());
    const Answer f = ask(demo, "BinTransPlikTemp",
                         {{"FILE", std::to_string(v.sn) + "\\" + name}, {"LOC", "3"}});
    ASSERT_EQ(f.status, 200);
    EXPECT_EQ(f.body, content);
    EXPECT_EQ(ask(demo, "BinTransPlikTemp",
                  {{"FILE", std::to_string(v.sn) + "\\" + name}, {"LOC", "1"}})
                      .status,
              230);
    EXPECT_EQ(ask(demo, "BinTransPlikTemp",
                  {{"FILE", std::to_string(v.sn == vehicle(1).sn ? vehicle(4).sn : vehicle(1).sn)
                                    + "\\" + name},
                   {"LOC", "3"}})
                      .status,
              230)
            << "listed under the vehicle its name begins with only";
}

TEST_F(Terminals, TheVehicleListMarksTheFormAndTheCurrentStateTheConnectedTerminal)
{
    // the demo fleet holds both forms
    const FleetModel demoFleet(1, 40);
    EXPECT_TRUE(std::any_of(demoFleet.vehicles().begin(), demoFleet.vehicles().end(),
                            [](const VehicleSpec &v) { return formattedTerminal(v); }));
    EXPECT_TRUE(std::any_of(
            demoFleet.vehicles().begin(), demoFleet.vehicles().end(), [](const VehicleSpec &v) {
                return v.terminal && v.kind == VehicleKind::Van && !formattedTerminal(v);
            }));

    const Answer list = ask(demo, "PobierzDostepnePojazdy");
    ASSERT_EQ(list.status, 200);
    int blocks = 0;
    for (const auto &block : blocksOf(list.body, "POJAZD")) {
        std::string sn, kst11;
        for (std::string_view l : block) {
            std::string tag;
            std::string_view value;
            if (fieldOf(l, tag, value) && tag == "SN")
                sn = value;
            else if (fieldOf(l, tag, value) && tag == "KST11")
                kst11 = value;
        }
        const VehicleSpec *v = b.fleet().bySn(std::stoi(sn));
        ASSERT_NE(v, nullptr);
        // 4194304 is 1 shifted left by 22, so the form's bit is expected alone. It needs both a
        // terminal and a truck; a van with a terminal has 0.
        EXPECT_EQ(kst11, v->terminal && v->kind == VehicleKind::Truck ? "4194304" : "0") << sn;
        ++blocks;
    }
    EXPECT_EQ(blocks, int(b.fleet().vehicles().size()));

    // the terminal vehicles' devices are newer ones; PO bit 15 while the terminal is connected,
    // at moments on both sides of a link gap
    const VehicleSpec &v = withTerminal(true);
    int connected = 0, cut = 0;
    // Steps of 7 minutes through the day before the fixed time make 206 requests. A link gap
    // shorter than a step could fall between two of them.
    for (int minute = 0; minute < 24 * 60; minute += 7) {
        now = fstest::fixedNow() - 1 + minute / 1440.0;
        const Answer a = ask(demo, "PrzeslijAktualneZdarzenia");
        ASSERT_EQ(a.status, 200);
        for (std::size_t at = a.body.find("<ZDARZENIE>"); at != std::string::npos;
             at = a.body.find("<ZDARZENIE>", at + 1)) {
            const std::string block = a.body.substr(at, a.body.find("</ZDARZENIE>", at) - at);
            const VehicleSpec *x = b.fleet().byId(std::stoi(fstest::value(block, "ID")));
            ASSERT_NE(x, nullptr);
            // The chosen vehicle is checked in each request, the others when the minute is a
            // multiple of 140, which is 11 times in the day. This keeps the long loop affordable
            // and still covers the whole fleet.
            if (minute % 140 == 0 || x == &v) {
                const auto e = b.fleet().currentEvent(x->index, now);
                ASSERT_TRUE(e.has_value());
                const int po = std::stoi(fstest::value(block, "PO"));
                // Asked for the time of the event and not for now: PO describes the state when the
                // event was made, and the link may have changed since.
                const bool on = terminalConnected(b.fleet(), *x, e->Czas);
                EXPECT_EQ((po & kTerminalConnectedBit) != 0, on) << x->sn;
                EXPECT_EQ(po & ~kTerminalConnectedBit, stateWord(*e));
                EXPECT_EQ(fstest::value(block, "VZ"),
                          std::to_string(x->terminal || countsEngineHours(*x) ? 120 : 30));
                if (x->terminal) {
                    // the client's scale of the newer devices' main supply byte
                    const int vm = std::stoi(fstest::value(block, "VM"));
                    // With VM 100 the shift gives 150, plus 40 is 190, and 190 * 0.142 + 0.4 is
                    // 27.38 volts. One step of the byte moves the result by 0.142 or 0.284 volts,
                    // hence the tolerance.
                    EXPECT_NEAR((((vm * 3) >> 1) + 40) * 0.142 + 0.4, e->NapiecieVM, 0.22);
                }
                if (x == &v)
                    (on ? connected : cut) += 1;
            }
        }
    }
    EXPECT_GT(connected, 0);
    EXPECT_GT(cut, 0) << "a link gap in a day";
}

TEST_F(Terminals, TheCurrentEventsCarryEachSentMessageOnceForItsVehicle)
{
    const VehicleSpec &v = withTerminal(true);
    ASSERT_EQ(ask(demo, "WyslijRQ1Komunikat",
                  {{"SN", std::to_string(v.sn)}, {"CZ", protocolDate(now)}, {"TR", "Kopia"}})
                      .status,
              200);
    const TextMessage m = sent().back();
    const Answer first = ask(demo, "PrzeslijAktualneZdarzenia");
    const auto rqp = blocksOf(first.body, "RQP");
    ASSERT_EQ(rqp.size(), 1u);
    // Cuts off what stands before the block, since the event blocks have an ID field too and the
    // lookups below are meant for this one.
    const std::string block = first.body.substr(first.body.find("<RQP>"));
    EXPECT_EQ(fstest::value(block, "IDP"), std::to_string(v.id)) << "the vehicle, as read";
    EXPECT_EQ(fstest::value(block, "ID"), std::to_string(m.id));
    EXPECT_EQ(fstest::value(block, "CZ"), protocolDate(m.time));
    EXPECT_EQ(fstest::value(block, "TR"), "Kopia");
    const std::vector<Rqk> polled = poll(now - 1, now);
    ASSERT_EQ(polled.size(), 1u);
    EXPECT_EQ(polled[0].cz, fstest::value(block, "CZ"));
    EXPECT_EQ(polled[0].text, fstest::value(block, "TR"));
    // The same session asks again and gets no copy: here a message is handed over once, while the
    // RQK poll above goes by the stamps in the request.
    EXPECT_TRUE(blocksOf(ask(demo, "PrzeslijAktualneZdarzenia").body, "RQP").empty());

    // a message put into the fleet travels both ways: as RQP and as the driver's RQK block
    b.fleet().addTerminalMessage({v.id, 40, 4, now, "Jestem\nna miejscu"});
    // CO lies a minute back because the message is stamped now and CO itself is left out. The
    // driver's number 40 comes back as ID, and the bare line feed as &! without a carriage return.
    const std::vector<Rqk> after = poll(now, now - 1.0 / 1440);
    EXPECT_TRUE(std::any_of(after.begin(), after.end(), [&](const Rqk &r) {
        return r.id == 40 && r.sn == v.sn && r.text == "Jestem&!na miejscu";
    }));
}
