// The weekly driver-card downloads the emulator keeps for every truck driver: their names as the
// file list's readers take them apart, one every seven days up to the clock, the files' bytes with
// their wrapped activity buffers, the listing and the delivery with LOC 2, and the account's
// switches that spoil a file.
#include "FleetsimTestSupport.h"
#include "fleetsim/Accounts.h"
#include "fleetsim/CardHistory.h"
#include "fleetsim/Simulation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include <unistd.h>

using namespace fleetsim;

namespace {

// Keeps empty parts: "a__b" cut at "_" gives "a", "" and "b", and an empty text gives one empty
// part. The names' checks count the parts, so a dropped empty one would shift all those after it.
std::vector<std::string> splitAt(const std::string &text, char sep)
{
    std::vector<std::string> parts{""};
    for (char c : text) {
        if (c == sep)
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

// Reads two bytes with the high one first: 05 04 gives 0x0504. The casts keep bytes from 0x80 up
// from turning negative where char is signed. The caller makes sure that at + 1 is still inside
// the string.
unsigned u16At(const std::string &b, std::size_t at)
{
    return unsigned(static_cast<unsigned char>(b[at])) << 8 | static_cast<unsigned char>(b[at + 1]);
}

// One block of a card file. The position is that of the data, five bytes after the block's header.
// In these tests types 0 and 1 belong to the first generation, and 2 and 3 to the later one.
struct Ef
{
    unsigned fid = 0, type = 0;
    std::size_t at = 0; // of its data
    std::size_t length = 0;
};

// The EFs of a card download by their framing: FID, type byte, 16-bit length, data. Stops at an
// EF that runs past the end.
std::vector<Ef> efsOf(const std::string &b, bool *whole = nullptr)
{
    std::vector<Ef> out;
    std::size_t pos = 0;
    while (pos + 5 <= b.size()) {
        Ef ef{u16At(b, pos), static_cast<unsigned char>(b[pos + 2]), pos + 5, u16At(b, pos + 3)};
        // A block that is cut short is not added, so the result holds only blocks whose data are
        // all there. The position then stays at the cut block's header.
        if (ef.at + ef.length > b.size())
            break;
        out.push_back(ef);
        pos = ef.at + ef.length;
    }
    // True only if the blocks end exactly at the end of the bytes. A cut block or one to four
    // stray bytes make it false, while an empty string counts as whole.
    if (whole)
        *whole = pos == b.size();
    return out;
}

// Equal bytes, or where they part (a file's bytes are too long to print).
testing::AssertionResult sameBytes(const std::string &got, const std::string &want)
{
    if (got == want)
        return testing::AssertionSuccess();
    // When one string is the beginning of the other, the position reported is the length of the
    // shorter one.
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at])
        ++at;
    return testing::AssertionFailure()
           << got.size() << " bytes against " << want.size() << ", parting at " << at;
}

// The day number as year, month and day with leading zeros, as it stands in a file name: 9 March
// 2026 gives 20260309.
std::string dateText(int day)
{
    const CivilTime t = civilFrom(double(day));
    char s[16];
    std::snprintf(s, sizeof s, "%04d%02d%02d", t.year, t.month, t.day);
    return s;
}

// One backend with a fixed clock. history() works out the expected files straight from the
// simulation, while listed() and fetch() ask the server for them, so a test can hold the two
// against each other.
struct CardHistoryTest : ::testing::Test
{
    double now = fstest::fixedNow(); // 2026-03-10 15:30
    Backend b{fstest::options(16)};
    std::string demo;

    void SetUp() override
    {
        // The clock reads the member, so it follows a test that changes now. It is set before
        // init() and the login, so anything these take from it is already the fixed time.
        b.setClock([this] { return now; });
        ASSERT_TRUE(b.init());
        demo = fstest::login(b);
        ASSERT_FALSE(demo.empty());
    }
    Answer ask(const std::string &cmd,
               std::initializer_list<std::pair<std::string, std::string>> p = {})
    {
        return b.process(fstest::request(demo, cmd, p));
    }
    Answer fetch(const std::string &name)
    {
        return ask("BinTransPlikTemp", {{"FILE", name}, {"LOC", "2"}});
    }
    // Returns the names in the order of the answer, as the tests compare the order too.
    std::vector<std::string> listed(std::initializer_list<std::pair<std::string, std::string>> p
                                    = {})
    {
        const Answer a = ask("DDDListaPlikow", p);
        EXPECT_EQ(a.status, 200) << a.body;
        std::vector<std::string> names;
        for (std::string_view line : splitLines(a.body))
            if (auto v = tagValue(line, "DOK"))
                names.emplace_back(*v);
        return names;
    }
    // Returns a copy. Changing it has no effect on the server until the copy is given to
    // accounts().update().
    Account account() { return *b.accounts().find("demo"); }
    // Uses the vehicles the account may see and the backend's clock, as the list should. The
    // switches are not read from the account: without an argument the files come out unspoilt,
    // whatever the account holds.
    std::vector<CardHistoryFile> history(const CardSwitches &s = {})
    {
        return cardHistory(b.fleet(), b.vehiclesOf(account()), now, s);
    }
    const VehicleSpec &vehicle(int vi) { return b.fleet().vehicles()[std::size_t(vi)]; }
    // Gives the index of the first truck with exactly that many drivers, or -1, which has to be
    // checked before the index is used.
    int truckWith(std::size_t drivers)
    {
        for (const VehicleSpec &v : b.fleet().vehicles())
            if (v.kind == VehicleKind::Truck && v.drivers.size() == drivers)
                return v.index;
        return -1;
    }
};

TEST_F(CardHistoryTest, NamesReadAsTheFileListTakesThemApart)
{
    const std::vector<CardHistoryFile> files = history();
    ASSERT_FALSE(files.empty());
    std::set<std::pair<int, int>> drivers;
    bool polishLetters = false;
    for (const CardHistoryFile &f : files) {
        SCOPED_TRACE(f.name);
        const VehicleSpec &v = vehicle(f.vehicleIndex);
        const DriverSpec &d = v.drivers[std::size_t(f.driver)];
        drivers.insert({f.vehicleIndex, f.driver});
        ASSERT_GT(f.name.size(), 4u);
        EXPECT_EQ(f.name.substr(f.name.size() - 4), ".DDD");
        // the reader's rule: the last four characters dropped, the rest split at every "_"
        const auto p = splitAt(f.name.substr(0, f.name.size() - 4), '_');
        // Ten parts come out only if no field contains a "_" itself. The first and last names are
        // two fields, so a space in the driver's name becomes a separator.
        ASSERT_EQ(p.size(), 10u);
        EXPECT_EQ(p[0], std::to_string(v.sn));
        EXPECT_EQ(p[1], std::to_string(v.id));
        EXPECT_EQ(p[2], "C");
        EXPECT_EQ(p[3], dateText(f.downloadDay));
        EXPECT_EQ(p[4], "2359");
        // "Imię Nazwisko" becomes "Nazwisko Imię", in cp1250
        const std::size_t space = d.name.find(' ');
        EXPECT_EQ(p[5] + " " + p[6],
                  toCp1250(d.name.substr(space + 1) + " " + d.name.substr(0, space)));
        // Drivers are numbered from 0 in the simulation and from 1 in the file name.
        EXPECT_EQ(p[7], std::to_string(f.driver + 1));
        // The generation of the card's data: 1 for the files here, 2 for the one that the
        // later-generation switch spoils.
        EXPECT_EQ(p[8], "1");
        EXPECT_EQ(p[9], d.card);
        // A byte from 0x80 up is a letter outside ASCII. Without at least one such name, the
        // conversion to cp1250 would pass untested.
        polishLetters = polishLetters || std::any_of(f.name.begin(), f.name.end(), [](char c) {
                            return static_cast<unsigned char>(c) >= 0x80;
                        });
    }
    // every driver of every truck, co-drivers too
    std::size_t truckDrivers = 0;
    for (const VehicleSpec &v : b.fleet().vehicles())
        if (v.kind == VehicleKind::Truck)
            truckDrivers += v.drivers.size();
    // The set holds each pair of vehicle and driver once, however many files he has, so equal
    // counts mean that no truck driver lacks a file.
    EXPECT_EQ(drivers.size(), truckDrivers);
    EXPECT_TRUE(polishLetters) << "the fleet's names give the cp1250 case";
}

TEST_F(CardHistoryTest, ADriverIsDownloadedEverySevenDaysUpToTheClock)
{
    std::set<int> phases;
    // The clock shows Polish time, but a download's 23:59 is in UTC. At 15:30 on 10 March it is
    // 14:30 UTC, so the download of the 10th is still to come and the newest possible one is dated
    // the 9th.
    const double nowUtc = utcFromPolishTime(now);
    const double moment = (23 * 60 + 59) / 1440.0;
    for (const VehicleSpec &v : b.fleet().vehicles())
        for (std::size_t d = 0; d < v.drivers.size(); ++d) {
            const auto files = driverCardHistory(b.fleet(), v.index, int(d), now);
            if (v.kind != VehicleKind::Truck) {
                EXPECT_TRUE(files.empty()) << "a van's driver has no card";
                continue;
            }
            SCOPED_TRACE(testing::Message() << "vehicle " << v.index << " driver " << d);
            ASSERT_FALSE(files.empty());
            // The first download comes 7 to 13 days after the simulation's start. That leaves at
            // least one full week behind it, and the seven possible values cover all weekdays.
            const int first = files.front().downloadDay - FleetModel::kStartDay;
            EXPECT_GE(first, 7);
            EXPECT_LE(first, 13);
            phases.insert(first);
            for (std::size_t i = 0; i < files.size(); ++i) {
                const CardHistoryFile &f = files[i];
                if (i > 0) {
                    EXPECT_EQ(f.downloadDay - files[i - 1].downloadDay, 7) << i;
                }
                EXPECT_EQ(f.lastDay, f.downloadDay - 1) << i;
                // A file reaches 28 days back but not past the simulation's start. A first
                // download on day 7 would begin at day -21 and is held at day 0, while one on day
                // 35 begins at day 7.
                EXPECT_EQ(f.firstDay, std::max(FleetModel::kStartDay, f.downloadDay - 28)) << i;
                EXPECT_EQ(f.fault, CardFileFault::None);
                EXPECT_EQ(f.status, 200);
            }
            // the last download is past, the next one is not
            EXPECT_LE(files.back().downloadDay + moment, nowUtc);
            EXPECT_GT(files.back().downloadDay + 7 + moment, nowUtc);
        }
    EXPECT_GT(phases.size(), 1u) << "the drivers are not all downloaded on one weekday";
}

TEST_F(CardHistoryTest, TheListHoldsTheHistoryAndLoc2DeliversItsBytes)
{
    const std::vector<CardHistoryFile> files = history();
    std::vector<std::string> names;
    for (const CardHistoryFile &f : files)
        names.push_back(f.name);
    // Compares names and order, so the server has to list the files just as cardHistory() returns
    // them.
    EXPECT_EQ(listed(), names);

    // one vehicle's files with its SN
    const int crew = truckWith(2);
    ASSERT_GE(crew, 0);
    std::vector<std::string> own;
    for (const CardHistoryFile &f : files)
        if (f.vehicleIndex == crew)
            own.push_back(f.name);
    EXPECT_EQ(listed({{"SN", std::to_string(vehicle(crew).sn)}}), own);

    // the oldest, a middle and the newest file of each driver of the crew truck
    for (int d : {0, 1}) {
        const auto mine = driverCardHistory(b.fleet(), crew, d, now);
        for (std::size_t i : {std::size_t(0), mine.size() / 2, mine.size() - 1}) {
            const CardHistoryFile &f = mine[i];
            SCOPED_TRACE(f.name);
            const Answer a = fetch(f.name);
            ASSERT_EQ(a.status, 200) << a.body;
            // The body is checked twice: against the bytes the history gives for the file, and
            // against the card's data encoded anew. The two are the same only for a file that no
            // switch spoils.
            EXPECT_TRUE(sameBytes(a.body, cardHistoryBytes(b.fleet(), f)));
            EXPECT_TRUE(sameBytes(a.body, tachoDriverCardFile(*cardHistoryCard(b.fleet(), f))));
            bool whole = false;
            const auto efs = efsOf(a.body, &whole);
            EXPECT_TRUE(whole);
            EXPECT_TRUE(
                    std::none_of(efs.begin(), efs.end(), [](const Ef &e) { return e.type > 1; }));
        }
    }

    // what is not in the history, or not the account's, is not there
    const std::string name = files.front().name;
    // The second account is given the vehicles by SN, except the one that owns the first file.
    // Asking for that file by its correct name must then fail just like a name that does not
    // exist.
    Account one = AccountStore::demoAccount();
    one.login = "jeden";
    for (const VehicleSpec &v : b.fleet().vehicles())
        if (v.sn != files.front().sn)
            one.vehicles.push_back(v.sn);
    ASSERT_TRUE(b.accounts().put(one, "tajne"));
    const std::string other = fstest::login(b, "jeden", "tajne");
    // The name has to match exactly: another case in the extension or a digit put before the SN is
    // already a different file. The last two do not have the fields of a name at all.
    for (const std::string &wrong : {name.substr(0, name.size() - 4) + ".ddd", "1" + name,
                                     std::string("0_0_C_x.DDD"), std::string("_")})
        EXPECT_EQ(fetch(wrong).status, 230) << wrong;
    EXPECT_EQ(b.process(fstest::request(other, "BinTransPlikTemp", {{"FILE", name}, {"LOC", "2"}}))
                      .status,
              230);
    EXPECT_EQ(ask("BinTransPlikTemp", {{"FILE", name}, {"LOC", "0"}}).status, 230)
            << "only the tachograph files' location";
}

TEST_F(CardHistoryTest, EachFileWrapsItsActivityBufferWhereTheSeedSays)
{
    std::map<std::pair<int, int>, std::size_t> offsets;
    for (const CardHistoryFile &f : history()) {
        // Downloads are seven days apart, so a window of seven days holds one per driver. From day
        // 100 on, a file has its full 28 days behind it.
        if (f.downloadDay < FleetModel::kStartDay + 100
            || f.downloadDay > FleetModel::kStartDay + 106)
            continue; // one file of each driver, of the same week
        SCOPED_TRACE(f.name);
        const std::string bytes = cardHistoryBytes(b.fleet(), f);
        const auto efs = efsOf(bytes);
        const auto activity = std::find_if(
                efs.begin(), efs.end(), [](const Ef &e) { return e.fid == 0x0504 && e.type == 0; });
        ASSERT_NE(activity, efs.end());
        // The first two bytes of the activity data point to the oldest day's place in the buffer.
        const unsigned oldest = u16At(bytes, activity->at);
        const auto card = cardHistoryCard(b.fleet(), f);
        ASSERT_TRUE(card);
        EXPECT_EQ(oldest, card->oldestDayOffset % card->activityBufferSize);
        std::size_t used = 0;
        // A day takes 12 bytes and two more for each change of activity, so a day with 10 changes
        // takes 32.
        for (const TachoCardDay &day : card->days)
            used += 12 + 2 * day.changes.size();
        // Four bytes of pointers stand before the buffer itself, which keeps its full size however
        // much of it the days fill.
        EXPECT_EQ(activity->length, 4 + card->activityBufferSize);
        // Starting at the oldest day, the records need more room than is left up to the buffer's
        // end, so the rest must go on at its beginning. A reader that does not wrap would fail on
        // these files.
        EXPECT_GT(oldest + used, card->activityBufferSize) << "the days run over the buffer's end";
        // the buffer holds the listed days and the day of the download
        ASSERT_EQ(card->days.size(), std::size_t(f.downloadDay - f.firstDay + 1));
        // Day numbers count 1970-01-01 as 25569, and the card keeps a date as seconds since then,
        // at midnight UTC.
        EXPECT_EQ(card->days.back().date, std::uint32_t(f.downloadDay - 25569) * 86400u);
        offsets[{f.vehicleIndex, f.driver}] = oldest;
    }
    ASSERT_GT(offsets.size(), 2u);
    std::set<std::size_t> distinct;
    for (const auto &[driver, offset] : offsets)
        distinct.insert(offset);
    EXPECT_EQ(distinct.size(), offsets.size()) << "no two drivers wrap at the same offset";
}

TEST_F(CardHistoryTest, TheSwitchesSpoilThreeFilesOfOneDriver)
{
    // The unspoilt history, to show that a switch changes one file but adds and removes none.
    const std::vector<CardHistoryFile> clean = history();
    struct Case
    {
        const char *what;
        CardSwitches switches;
        std::size_t fromNewest; // 0 the newest
        CardFileFault fault;
        int status;
    };
    // Each case turns on one switch only. The position is counted back from the newest file, so
    // the refused file is the third newest, the truncated one the second newest and the
    // later-generation one the newest.
    const Case cases[] = {
            {"refused", {220, false, false}, 2, CardFileFault::Refused, 220},
            {"refused with 230", {230, false, false}, 2, CardFileFault::Refused, 230},
            {"truncated", {0, true, false}, 1, CardFileFault::Truncated, 200},
            {"later generation", {0, false, true}, 0, CardFileFault::LaterGeneration, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Account a = account();
        a.cardRefusedStatus = c.switches.refusedStatus;
        a.cardTruncated = c.switches.truncated;
        a.cardLaterGeneration = c.switches.laterGeneration;
        // The server takes the switches from the stored account, so the change has to be stored
        // before the list and the files are asked for. The expected history below gets the same
        // switches from the copy.
        ASSERT_TRUE(b.accounts().update(a));
        const std::vector<CardHistoryFile> files = history(cardSwitchesOf(a));
        ASSERT_EQ(files.size(), clean.size());
        std::vector<std::size_t> spoilt;
        for (std::size_t i = 0; i < files.size(); ++i)
            if (files[i].fault != CardFileFault::None)
                spoilt.push_back(i);
        ASSERT_EQ(spoilt.size(), 1u);
        const CardHistoryFile &f = files[spoilt[0]];
        EXPECT_EQ(f.fault, c.fault);
        EXPECT_EQ(f.status, c.status);
        // of the first truck driver who is not the hurried one, counted from his newest file
        const VehicleSpec &v = vehicle(f.vehicleIndex);
        EXPECT_FALSE(v.hurried);
        EXPECT_EQ(f.driver, 0);
        // This history is made without switches, so it gives the plain dates to count from. With
        // 10 files, the refused one would be at index 10 - 1 - 2 = 7.
        const auto mine = driverCardHistory(b.fleet(), f.vehicleIndex, 0, now);
        EXPECT_EQ(f.downloadDay, mine[mine.size() - 1 - c.fromNewest].downloadDay);
        // every truck driver before him is the hurried one
        for (const CardHistoryFile &g : files) {
            if (g.vehicleIndex < f.vehicleIndex) {
                EXPECT_TRUE(vehicle(g.vehicleIndex).hurried) << g.name;
            }
        }

        std::vector<std::string> names;
        for (const CardHistoryFile &g : files)
            names.push_back(g.name);
        // Compared with the spoilt history and not with the clean one, because the
        // later-generation file has another name. A refused file stays in the list and fails only
        // when it is fetched.
        EXPECT_EQ(listed(), names);
        const Answer got = fetch(f.name);
        EXPECT_EQ(got.status, c.status);
        // What the card would give without the fault, as the measure for the cut and the extended
        // bytes.
        const std::string full = tachoDriverCardFile(*cardHistoryCard(b.fleet(), f));
        switch (c.fault) {
        case CardFileFault::Refused:
            EXPECT_LT(got.body.size(), 1000u) << "no file's bytes";
            break;
        case CardFileFault::Truncated: {
            EXPECT_TRUE(sameBytes(got.body, cardHistoryBytes(b.fleet(), f)));
            ASSERT_LT(got.body.size(), full.size());
            EXPECT_TRUE(sameBytes(full.substr(0, got.body.size()), got.body));
            // the last EF read whole is the one before the activity EF, which is cut
            bool whole = true;
            const auto efs = efsOf(got.body, &whole);
            EXPECT_FALSE(whole);
            ASSERT_FALSE(efs.empty());
            const auto all = efsOf(full);
            const auto act = std::find_if(all.begin(), all.end(),
                                          [](const Ef &e) { return e.fid == 0x0504; });
            ASSERT_NE(act, all.end());
            // Blocks before the activity data are whole, so their number equals that block's
            // index: at index 5 there would be five.
            EXPECT_EQ(efs.size(), std::size_t(act - all.begin()));
            // The cut lies behind the block's header, so a reader sees the announced length and
            // then too few bytes.
            EXPECT_GT(got.body.size(), act->at);
            break;
        }
        case CardFileFault::LaterGeneration: {
            EXPECT_EQ(splitAt(f.name, '_')[8], "2");
            EXPECT_TRUE(sameBytes(got.body, cardHistoryBytes(b.fleet(), f)));
            // the first generation's EFs, then the later ones under the same FIDs
            ASSERT_GT(got.body.size(), full.size());
            // The first generation's part is left byte for byte as it was, so a reader that knows
            // only that part finds all of it before the later blocks begin.
            EXPECT_TRUE(sameBytes(got.body.substr(0, full.size()), full));
            bool whole = false;
            const auto efs = efsOf(got.body, &whole);
            EXPECT_TRUE(whole);
            const auto later = efsOf(got.body.substr(full.size()));
            ASSERT_FALSE(later.empty());
            EXPECT_EQ(later.front().type, 2u);
            // The later blocks reuse the same FIDs, so the type byte is what tells the generations
            // apart.
            EXPECT_TRUE(std::all_of(later.begin(), later.end(),
                                    [](const Ef &e) { return e.type == 2 || e.type == 3; }));
            break;
        }
        case CardFileFault::None:
            break;
        }
        // the other files of that driver are untouched
        for (const CardHistoryFile &g : files)
            if (&g != &f && g.vehicleIndex == f.vehicleIndex && g.driver == 0
                && g.downloadDay + 21 >= f.downloadDay) {
                // Covers the newer files and those up to three weeks older, which takes in the
                // files next to the spoilt one on both sides.
                const Answer other = fetch(g.name);
                EXPECT_EQ(other.status, 200) << g.name;
                EXPECT_TRUE(
                        sameBytes(other.body, tachoDriverCardFile(*cardHistoryCard(b.fleet(), g))))
                        << g.name;
            }
    }
    // a status of 200 refuses nothing
    const auto files = history({200, false, false});
    // 200 is the status of a normal delivery, so this value has to leave the history as it is with
    // no switch set.
    EXPECT_TRUE(std::none_of(files.begin(), files.end(), [](const CardHistoryFile &f) {
        return f.fault != CardFileFault::None;
    }));
}

TEST(CardHistorySwitches, AreKeptInTheAccountsFile)
{
    // The process id keeps test runs going on at the same time out of each other's directory.
    const std::string dir = std::filesystem::temp_directory_path()
                            / ("fleetsim_card_switches_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since a failing ASSERT
    // returns before the removal at the end.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // The inner block ends the first store's life before the second one loads, so the values
        // read below can only come from the disk.
        AccountStore s(dir);
        ASSERT_TRUE(s.load());
        Account a = *s.find("demo");
        EXPECT_EQ(a.cardRefusedStatus, 0);
        EXPECT_FALSE(a.cardTruncated);
        EXPECT_FALSE(a.cardLaterGeneration);
        a.cardRefusedStatus = 220;
        a.cardTruncated = true;
        a.cardLaterGeneration = true;
        ASSERT_TRUE(s.update(a));
    }
    AccountStore s(dir);
    ASSERT_TRUE(s.load());
    const Account a = *s.find("demo");
    EXPECT_EQ(a.cardRefusedStatus, 220);
    EXPECT_TRUE(a.cardTruncated);
    EXPECT_TRUE(a.cardLaterGeneration);
    std::filesystem::remove_all(dir);
}

TEST(CardHistorySeed, TheSameSeedAndClockGiveTheSameFiles)
{
    const double now = fstest::fixedNow();
    // Two models with one seed are separate objects, so equal files show that the result depends
    // on the seed and not on anything kept inside a model.
    const FleetModel one(7, 16), two(7, 16), other(8, 16);
    std::vector<int> all;
    for (int i = 0; i < 16; ++i)
        all.push_back(i);
    const auto a = cardHistory(one, all, now, {}), b = cardHistory(two, all, now, {}),
               c = cardHistory(other, all, now, {});
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    // Takes at most five files spread over the history, as comparing the bytes of all would be
    // long: with 100 files the step is 21 and the indexes are 0, 21, 42, 63 and 84.
    for (std::size_t i = 0; i < a.size(); i += a.size() / 5 + 1) {
        EXPECT_EQ(a[i].name, b[i].name);
        EXPECT_TRUE(sameBytes(cardHistoryBytes(one, a[i]), cardHistoryBytes(two, b[i])))
                << a[i].name;
    }
    std::vector<std::string> na, nc;
    for (const auto &f : a)
        na.push_back(f.name);
    for (const auto &f : c)
        nc.push_back(f.name);
    EXPECT_NE(na, nc);
    // a week later one more file per driver, the earlier ones as they were
    const auto later = cardHistory(one, all, now + 7, {});
    std::set<std::pair<int, int>> drivers;
    for (const auto &f : a)
        drivers.insert({f.vehicleIndex, f.driver});
    ASSERT_EQ(later.size(), a.size() + drivers.size());
    std::set<std::string> laterNames;
    for (const auto &f : later)
        laterNames.insert(f.name);
    // Earlier names must still be there, since a client that already has a file recognises it in
    // the list by its name.
    for (const auto &f : a)
        EXPECT_TRUE(laterNames.count(f.name)) << f.name;
}

} // namespace
