/*
 * Plays the terminals in the vehicles: how a sent message is taken, delivered and read, what the
 * drivers answer, and which reports, photos and documents come back. Nothing is stored between
 * calls; each draw is a hash of the fleet's seed, a salt and the message or moment concerned, so
 * repeated polls over the same inputs agree. Link gaps shift the delivery, the delivery sets the
 * reading, and the reading sets the answer. The poll functions build these events afresh and keep
 * those inside the asked time window. Moments are compared as whole seconds, since the date-times
 * are floating point.
 */
#include "fleetsim/Terminals.h"

#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace fleetsim {

namespace {

// apart from the simulation's own draws and the SMS gateway's
constexpr std::uint64_t kLinkSalt = 0x544C4E4B;   // the link gaps
constexpr std::uint64_t kStageSalt = 0x54535447;  // delivery and reading
constexpr std::uint64_t kAnswerSalt = 0x54414E53; // the drivers' answers
constexpr std::uint64_t kStatusSalt = 0x54535453; // the unloading reports and their photos
constexpr std::uint64_t kPhotoSalt = 0x5450484F;  // the photos' pictures

constexpr int kGapEveryHours = 6;
// The latest start and the longest gap give 44 + 15 = 59 minutes, so a gap ends inside its own
// hour. messageStages relies on this when it moves a delivery to the end of a gap; raising either
// number needs that step changed too.
constexpr int kGapLatestStartMinute = 44;
constexpr int kGapMinMinutes = 5, kGapMaxMinutes = 15;

// UTF-8; "|" breaks a line, as the terminals write it
constexpr const char *kAnswers[] = {
        "OK",
        "Przyjąłem",
        "Zrozumiałem|Jadę",
        "Będę za 20 minut",
        "Jestem w trasie, odpiszę na postoju",
        "Potwierdzam|Dokumenty mam przy sobie",
        "Stoję w korku, będzie opóźnienie",
        "Dobrze, zrobię",
};
constexpr char kUnloadingText[] = "Rozładunek zakończony|Palet: "; // UTF-8

// Written out here because std::hash may differ between libraries, and a different value would
// change the stages and answers drawn for a message.
std::uint64_t textHash(std::string_view s)
{
    std::uint64_t h = 0xCBF29CE484222325ull; // FNV-1a
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

double wholeSeconds(double when)
{
    return fromWholeSeconds(toWholeSeconds(when));
}

// The link gap of the hour that holds `seconds`, as seconds [start, end); none: start == end.
std::pair<std::int64_t, std::int64_t> linkGap(const FleetModel &fleet, const VehicleSpec &v,
                                              std::int64_t seconds)
{
    // Rounds down for moments before the epoch as well: -1 gives (1 + 3599) / 3600 = 1, so hour
    // -1, where plain division would put it in hour 0.
    const std::int64_t hour = seconds >= 0 ? seconds / 3600 : -((-seconds + 3599) / 3600);
    const std::uint64_t h
            = simulationHash(fleet.seed(), kLinkSalt, static_cast<std::uint64_t>(v.sn),
                             static_cast<std::uint64_t>(hour));
    if (h % kGapEveryHours != 0)
        return {0, 0};
    // The low bits decided whether there is a gap; the start and the length use higher bits of the
    // same hash. A start of 10 and a length of 5 give minutes 10 to 14 of the hour, with minute 15
    // connected again.
    const auto startMinute = static_cast<std::int64_t>((h >> 8) % (kGapLatestStartMinute + 1));
    const auto minutes = static_cast<std::int64_t>(
            kGapMinMinutes + (h >> 16) % (kGapMaxMinutes - kGapMinMinutes + 1));
    const std::int64_t start = hour * 3600 + startMinute * 60;
    return {start, start + minutes * 60};
}

const VehicleSpec *terminalVehicle(const FleetModel &fleet, std::int32_t sn)
{
    const VehicleSpec *v = fleet.bySn(sn);
    return v && v->terminal ? v : nullptr;
}

// Mixes the text with the second the message counts from, so the same text sent again later gets
// its own delays and answer. Two messages to one vehicle with equal text and equal base second
// share them.
std::uint64_t messageKey(const TextMessage &m, std::int64_t base)
{
    return textHash(m.text) ^ (static_cast<std::uint64_t>(base) * 0x9E3779B97F4A7C15ull);
}

// The moment the delivery delay counts from: the later of the message's own time and the time it
// was received. A message dated ahead therefore is not delivered before its date.
std::int64_t baseSeconds(const TextMessage &m)
{
    const std::int64_t taken = toWholeSeconds(m.received > 0 ? m.received : m.time);
    return std::max(toWholeSeconds(m.time), taken);
}

// The days whose reports can matter to a poll, oldest first. The count is capped at
// kOwnMessageDays ending today, so a very old `since` does not make the whole history be
// generated; a `since` on a day after `now` gives an empty list.
std::vector<int> recentDays(double since, double now)
{
    const int last = dayNumber(now);
    const int first
            = std::max({last - kOwnMessageDays + 1, dayNumber(since), FleetModel::kStartDay});
    std::vector<int> days;
    for (int d = first; d <= last; ++d)
        days.push_back(d);
    return days;
}

// A bit writer of JPEG entropy-coded data: 0xFF bytes are followed by 0x00.
class EntropyBits
{
public:
    explicit EntropyBits(std::string &out)
        : m_out(out)
    {}
    // Takes the low `count` bits, highest first: put(5, 3) writes 1, 0, 1. A count of 0 writes
    // nothing.
    void put(std::uint32_t bits, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            m_byte = static_cast<std::uint8_t>((m_byte << 1) | ((bits >> i) & 1u));
            if (++m_filled == 8)
                flushByte();
        }
    }
    void finish()
    {
        while (m_filled != 0)
            put(1, 1); // padded with ones
    }

private:
    void flushByte()
    {
        m_out.push_back(static_cast<char>(m_byte));
        if (m_byte == 0xFF)
            m_out.push_back('\0');
        m_byte = 0;
        m_filled = 0;
    }
    // The caller's string, written to directly: it must outlive the writer, and nothing else may
    // append to it between the first put and finish, or the scan data would be broken up.
    std::string &m_out;
    std::uint8_t m_byte = 0;
    int m_filled = 0;
};

} // namespace

bool formattedTerminal(const VehicleSpec &v)
{
    return v.terminal && v.kind == VehicleKind::Truck;
}

std::int32_t terminalSettingsWord(const VehicleSpec &v)
{
    return formattedTerminal(v) ? kFormattedTerminalBit : 0;
}

// An hour without a gap comes back as start == end, which no second can lie within, so it counts
// as connected. The end second itself is connected too.
bool terminalConnected(const FleetModel &fleet, const VehicleSpec &v, double when)
{
    if (!v.terminal)
        return false;
    const std::int64_t s = toWholeSeconds(when);
    const auto [start, end] = linkGap(fleet, v, s);
    return !(s >= start && s < end);
}

// The stages depend only on the message and the fleet, not on the current time; messageStateAt
// picks the one reached. For an unknown serial or a vehicle without a terminal only `taken` is
// set, so such a message never counts as delivered or read.
MessageStages messageStages(const FleetModel &fleet, const TextMessage &m)
{
    MessageStages st;
    st.taken = fromWholeSeconds(toWholeSeconds(m.received > 0 ? m.received : m.time));
    const VehicleSpec *v = terminalVehicle(fleet, m.sn);
    if (!v)
        return st;
    const std::int64_t base = baseSeconds(m);
    const std::uint64_t h = simulationHash(fleet.seed(), kStageSalt,
                                           static_cast<std::uint64_t>(m.sn), messageKey(m, base));
    std::int64_t delivered
            = base + kDeliveryMinSeconds
              + static_cast<std::int64_t>(h % (kDeliveryMaxSeconds - kDeliveryMinSeconds + 1));
    // The gap is looked up for the hour of the drawn delivery, not of the sending. With a gap from
    // 10:20 to 10:30, a delivery drawn for 10:24 moves to 10:30, and the reading delay then counts
    // from 10:30.
    const auto [gapStart, gapEnd] = linkGap(fleet, *v, delivered);
    if (delivered >= gapStart && delivered < gapEnd)
        delivered = gapEnd; // the gap ends within its hour: connected again
    const std::int64_t read
            = delivered + kReadMinSeconds
              + static_cast<std::int64_t>((h >> 16) % (kReadMaxSeconds - kReadMinSeconds + 1));
    st.delivered = fromWholeSeconds(delivered);
    st.read = fromWholeSeconds(read);
    return st;
}

// Later stages overwrite earlier ones, so the state carries the time of the latest stage reached.
// Before the message is taken the state is returned untouched, which pollAnswer recognises by its
// `cm` and leaves out.
MessageState messageStateAt(const FleetModel &fleet, const TextMessage &m, double when)
{
    const MessageStages st = messageStages(fleet, m);
    const std::int64_t t = toWholeSeconds(when);
    MessageState s;
    if (t < toWholeSeconds(st.taken))
        return s;
    s.cm = st.taken;
    if (st.delivered > 0 && t >= toWholeSeconds(st.delivered)) {
        s.ws = 1;
        s.cm = st.delivered;
    }
    if (st.read > 0 && t >= toWholeSeconds(st.read)) {
        s.ws = 2;
        s.cm = st.read;
    }
    return s;
}

// Gives the answer whatever the current time is, so it may lie in the future; driverMessages drops
// it until its time has come. It is timed from the reading and carries the id of the vehicle's
// first driver.
std::optional<DriverMessage> driverAnswer(const FleetModel &fleet, const TextMessage &m)
{
    const VehicleSpec *v = terminalVehicle(fleet, m.sn);
    if (!v || v->drivers.empty())
        return std::nullopt;
    const MessageStages st = messageStages(fleet, m);
    const std::int64_t base = baseSeconds(m);
    const std::uint64_t h = simulationHash(fleet.seed(), kAnswerSalt,
                                           static_cast<std::uint64_t>(m.sn), messageKey(m, base));
    // One draw in four leaves the message unanswered. The delay and the choice of text below take
    // higher bits of the same hash.
    if (h % 4 == 0)
        return std::nullopt;
    DriverMessage a;
    a.sn = m.sn;
    a.id = v->drivers.front().id;
    a.time = fromWholeSeconds(
            toWholeSeconds(st.read) + kAnswerMinSeconds
            + static_cast<std::int64_t>((h >> 8) % (kAnswerMaxSeconds - kAnswerMinSeconds + 1)));
    a.text = toCp1250(kAnswers[(h >> 32) % std::size(kAnswers)]);
    return a;
}

// Turns the day's simulated messages into driver messages and adds an unloading report after some
// of the arrivals. The whole day is returned, future moments included and not sorted by time;
// callers filter and order it. The vehicle index must be valid, as it is not checked.
std::vector<DriverMessage> statusMessages(const FleetModel &fleet, int vehicleIndex, int day)
{
    std::vector<DriverMessage> out;
    const VehicleSpec &v = fleet.vehicles()[static_cast<std::size_t>(vehicleIndex)];
    if (!v.terminal || v.drivers.empty() || day < FleetModel::kStartDay)
        return out;
    const auto vd = fleet.day(vehicleIndex, day);
    for (const MessageTruth &m : vd->truth.messages) {
        DriverMessage arrival;
        arrival.sn = v.sn;
        arrival.id = v.drivers.front().id;
        arrival.time = wholeSeconds(m.time);
        arrival.text = toCp1250(m.text);
        out.push_back(arrival);
        const std::int64_t at = toWholeSeconds(m.time);
        const auto stop = std::find_if(
                vd->truth.stops.begin(), vd->truth.stops.end(), [&](const StopTruth &s) {
                    // The end is exclusive, so a message sent in the second one stop ends is not
                    // counted to that stop.
                    return toWholeSeconds(s.start) <= at && at < toWholeSeconds(s.end);
                });
        const std::uint64_t h
                = simulationHash(fleet.seed(), kStatusSalt, static_cast<std::uint64_t>(v.sn),
                                 static_cast<std::uint64_t>(at));
        // the unloading report follows the arrival message only
        if (m.code != kArrivalMessageCode || stop == vd->truth.stops.end() || h % 2 != 0)
            continue;
        // The report falls 120 to 299 seconds before the stop ends. For an end at 12:00:00 and a
        // draw of 100 it is 11:56:20; an arrival later than 11:51:20 leaves less than five minutes
        // for unloading, and the report is dropped.
        const std::int64_t unloaded
                = toWholeSeconds(stop->end) - 120 - static_cast<std::int64_t>((h >> 8) % 180);
        if (unloaded < at + 300)
            continue;
        const int pallets = 1 + static_cast<int>((h >> 16) % 33);
        DriverMessage u;
        u.sn = v.sn;
        u.id = arrival.id;
        u.time = fromWholeSeconds(unloaded);
        u.text = toCp1250(kUnloadingText) + std::to_string(pallets) + "<TCH>1;"
                 + std::to_string(pallets) + "</TCH>";
        // Two reports in three have a photo. Its name is made from the report's time, which lets
        // photoBytes find the report again from the name alone.
        if ((h >> 24) % 3 != 0)
            u.photo = photoName(u.time);
        out.push_back(std::move(u));
    }
    return out;
}

// Joins answers to the sent messages, the simulated reports and the messages entered in the fleet,
// for the given vehicles. The window leaves out `since` and includes `now`, so a caller that
// passes the last time it saw gets no message twice.
std::vector<DriverMessage> driverMessages(const FleetModel &fleet, const std::vector<int> &vehicles,
                                          const std::vector<TextMessage> &sent, double since,
                                          double now)
{
    const std::int64_t after = toWholeSeconds(since), upTo = toWholeSeconds(now);
    const auto wanted = [&](const DriverMessage &m) {
        const std::int64_t t = toWholeSeconds(m.time);
        return t > after && t <= upTo;
    };
    std::vector<DriverMessage> out;
    const auto mine = [&](std::int32_t sn) {
        const VehicleSpec *v = fleet.bySn(sn);
        return v && std::find(vehicles.begin(), vehicles.end(), v->index) != vehicles.end();
    };
    for (const TextMessage &m : sent)
        if (auto a = driverAnswer(fleet, m); a && wanted(*a) && mine(a->sn))
            out.push_back(std::move(*a));
    for (int vi : vehicles)
        for (int d : recentDays(since, now))
            for (DriverMessage &m : statusMessages(fleet, vi, d))
                if (wanted(m))
                    out.push_back(std::move(m));
    for (const TerminalMessage &t : fleet.terminalMessages()) {
        const VehicleSpec *v = fleet.byId(t.vehicleId);
        if (!v || t.id <= 0 || !mine(v->sn))
            continue;
        DriverMessage m{v->sn, t.id, wholeSeconds(t.time), t.text, {}};
        if (wanted(m))
            out.push_back(std::move(m));
    }
    // Stable, so messages of the same second keep the order they were gathered in: answers,
    // reports, then the fleet's own.
    std::stable_sort(out.begin(), out.end(), [](const DriverMessage &a, const DriverMessage &b) {
        return toWholeSeconds(a.time) < toWholeSeconds(b.time);
    });
    return out;
}

std::vector<RqkBlock> pollAnswer(const FleetModel &fleet, const std::vector<int> &vehicles,
                                 const std::vector<TextMessage> &sent, double sentSince,
                                 double receivedSince, double now)
{
    std::vector<RqkBlock> out;
    const std::int64_t sentAfter = toWholeSeconds(sentSince);
    for (const TextMessage &m : sent) {
        const MessageState s = messageStateAt(fleet, m, now);
        // The test is on the time of the last stage, not of the sending, so a message is reported
        // again each time it moves on. If it was both delivered and read since the last poll, only
        // the reading is reported.
        if (s.cm > 0 && toWholeSeconds(s.cm) > sentAfter)
            out.push_back({m.sn, wholeSeconds(m.time), s.cm, 0, m.text, s.ws});
    }
    for (DriverMessage &m : driverMessages(fleet, vehicles, sent, receivedSince, now))
        out.push_back({m.sn, m.time, m.time, m.id, std::move(m.text), 0});
    std::stable_sort(out.begin(), out.end(), [](const RqkBlock &a, const RqkBlock &b) {
        return toWholeSeconds(a.cm) < toWholeSeconds(b.cm);
    });
    return out;
}

std::string photoName(double when)
{
    return "foto_" + protocolDate(when) + ".jpg";
}

std::vector<TerminalDocument> terminalPhotos(const FleetModel &fleet, int vehicleIndex,
                                             double since, double now)
{
    // The same window as in driverMessages, so a photo becomes available in the same poll as the
    // report that names it.
    const std::int64_t after = toWholeSeconds(since), upTo = toWholeSeconds(now);
    std::vector<TerminalDocument> out;
    for (int d : recentDays(since, now))
        for (const DriverMessage &m : statusMessages(fleet, vehicleIndex, d)) {
            const std::int64_t t = toWholeSeconds(m.time);
            if (!m.photo.empty() && t > after && t <= upTo)
                out.push_back({m.sn, m.time, m.photo, true});
        }
    return out;
}

// Puts the simulated photos and the uploads of this vehicle in one list by time. The last field
// tells them apart: true for a photo, false for an upload. In the same second photos come first.
std::vector<TerminalDocument> terminalDocuments(const FleetModel &fleet, int vehicleIndex,
                                                const std::vector<TerminalUpload> &uploads,
                                                double since, double now)
{
    const std::int64_t after = toWholeSeconds(since), upTo = toWholeSeconds(now);
    const std::int32_t sn = fleet.vehicles()[static_cast<std::size_t>(vehicleIndex)].sn;
    std::vector<TerminalDocument> out = terminalPhotos(fleet, vehicleIndex, since, now);
    for (const TerminalUpload &u : uploads) {
        const std::int64_t t = toWholeSeconds(u.time);
        if (u.sn == sn && t > after && t <= upTo)
            out.push_back({u.sn, u.time, u.name, false});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const TerminalDocument &a, const TerminalDocument &b) {
                         return toWholeSeconds(a.time) < toWholeSeconds(b.time);
                     });
    return out;
}

// No picture is stored: the name is parsed back to a time, the reports around that time are
// generated again, and the picture is drawn only if one of them bears exactly this name. A
// well-formed name without a report, or one dated after `now`, gives nullopt. The key comes from
// the vehicle and the report's second, so repeated requests return the same bytes.
std::optional<std::string> photoBytes(const FleetModel &fleet, const VehicleSpec &v,
                                      std::string_view name, double now)
{
    // "foto_" + 12 digits + ".jpg"
    if (name.size() != 21 || !name.starts_with("foto_") || !name.ends_with(".jpg"))
        return std::nullopt;
    const auto when = parseProtocolDate(name.substr(5, 12));
    if (!when || toWholeSeconds(*when) > toWholeSeconds(now))
        return std::nullopt;
    // a tour through the night reports past midnight in the day it started
    for (int d : {dayNumber(*when), dayNumber(*when) - 1})
        for (const DriverMessage &m : statusMessages(fleet, v.index, d))
            if (m.photo == name)
                return photoJpeg(
                        simulationHash(fleet.seed(), kPhotoSalt, static_cast<std::uint64_t>(v.sn),
                                       static_cast<std::uint64_t>(toWholeSeconds(m.time))));
    return std::nullopt;
}

// Writes a complete grey baseline JPEG by hand: the header segments, the two code tables, then one
// flat 8 by 8 block after another. The tables announced in the header must be the ones the scan is
// coded with, so a change to dcCounts or the symbols has to be made for both.
std::string photoJpeg(std::uint64_t key)
{
    // Both are multiples of 8, so the picture is 8 by 6 whole blocks and needs no padding at its
    // edges.
    constexpr int kWidth = 64, kHeight = 48;
    std::string out;
    const auto u8 = [&](unsigned v) {
        out.push_back(static_cast<char>(v & 0xFF));
    };
    const auto u16 = [&](unsigned v) {
        u8(v >> 8);
        u8(v);
    };
    u16(0xFFD8); // start of image
    u16(0xFFE0); // JFIF 1.1, no density, no thumbnail
    u16(16);
    out += "JFIF";
    for (unsigned b : {0u, 1u, 1u, 0u, 0u, 1u, 0u, 1u, 0u, 0u})
        u8(b);
    // one quantisation table of 8s: a flat block's DC coefficient, 8 * (level - 128), becomes
    // level - 128
    u16(0xFFDB);
    // A segment's length counts its own two bytes but not the marker: 2 + 1 for the table's id +
    // 64 values.
    u16(67);
    u8(0);
    for (int i = 0; i < 64; ++i)
        u8(8);
    u16(0xFFC0); // baseline, 8 bits, one grey component without subsampling
    u16(11);
    u8(8);
    u16(kHeight);
    u16(kWidth);
    for (unsigned b : {1u, 1u, 0x11u, 0u})
        u8(b);
    // the usual DC table of luminance, and an AC table of the end of block alone (code "0"):
    // every block is flat
    constexpr std::array<std::uint8_t, 16> dcCounts{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    u16(0xFFC4);
    u16(2 + 1 + 16 + 12);
    u8(0x00);
    for (std::uint8_t c : dcCounts)
        u8(c);
    for (unsigned s = 0; s < 12; ++s)
        u8(s);
    u16(0xFFC4);
    u16(2 + 1 + 16 + 1);
    u8(0x10);
    u8(1);
    for (int i = 1; i < 16; ++i)
        u8(0);
    u8(0x00);
    u16(0xFFDA); // the scan
    u16(8);
    for (unsigned b : {1u, 1u, 0x00u, 0u, 63u, 0u})
        u8(b);
    // the canonical codes of the DC categories 0..11
    std::array<std::uint32_t, 12> code{};
    std::array<int, 12> length{};
    {
        // Codes of one length are consecutive, and each step to the next length appends a zero
        // bit. Category 0 gets 00, categories 1 to 5 get 010 to 110, category 6 gets 1110. The
        // shift is needed for lengths without codes as well.
        std::uint32_t c = 0;
        unsigned symbol = 0;
        for (int len = 1; len <= 16; ++len) {
            for (int k = 0; k < dcCounts[static_cast<std::size_t>(len - 1)]; ++k, ++symbol) {
                code[symbol] = c++;
                length[symbol] = len;
            }
            c <<= 1;
        }
    }
    // a delivery note: light paper, darker lines of text on some rows, the key's own pattern
    EntropyBits bits(out);
    // JPEG codes each block's DC value as the difference from the block before, in scan order,
    // starting from 0; it carries on across the ends of rows.
    int previous = 0;
    for (int by = 0; by < kHeight / 8; ++by)
        for (int bx = 0; bx < kWidth / 8; ++bx) {
            const std::uint64_t h = simulationHash(key, static_cast<std::uint64_t>(by),
                                                   static_cast<std::uint64_t>(bx));
            // Text stands in block rows 1, 3 and 5 from column 1 on. The key makes it 2 to 6
            // blocks wide: key % 6 == 5 would reach column 7, but the last column stays paper.
            const bool text = by % 2 == 1 && bx >= 1 && bx < 1 + 2 + static_cast<int>(key % 6)
                              && bx < kWidth / 8 - 1;
            const int level = text ? 70 + static_cast<int>(h % 50) : 205 + static_cast<int>(h % 40);
            const int dc = level - 128;
            const int diff = dc - previous;
            previous = dc;
            const int magnitude = diff < 0 ? -diff : diff;
            int category = 0;
            // Counts the bits of the magnitude: 0 gives 0, 5 gives 3. Levels run from 70 to 244,
            // so a difference is at most 174, category 8, well inside the table's 12.
            while ((magnitude >> category) != 0)
                ++category;
            bits.put(code[static_cast<std::size_t>(category)],
                     length[static_cast<std::size_t>(category)]);
            // A negative difference is stored as its value plus 2^category - 1, which makes its
            // first bit 0: -5 in category 3 becomes 2, the bits 010, while 5 is 101. Category 0
            // has no extra bits.
            if (category > 0)
                bits.put(static_cast<std::uint32_t>(diff >= 0 ? diff : diff + (1 << category) - 1),
                         category);
            bits.put(0, 1); // end of block
        }
    // Must come before the end marker, as the last started byte is still held in the writer.
    bits.finish();
    u16(0xFFD9); // end of image
    return out;
}

// Reads the serial number in front of the first underscore: "123_note.pdf" gives 123. A name
// without an underscore, with nothing before it, or with something other than a positive number
// there gives 0.
std::int32_t attachmentSerial(std::string_view name)
{
    const auto cut = name.find('_');
    if (cut == std::string_view::npos || cut == 0)
        return 0;
    const auto sn = parseInt32(name.substr(0, cut));
    return sn && *sn > 0 ? *sn : 0;
}

} // namespace fleetsim
