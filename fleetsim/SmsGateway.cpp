/*
 * Plays the telephone side of a simulated fleet: it finds who holds a number, makes drivers'
 * replies and arrival messages, and fills an account's drivers table. Replies start from a sent
 * message, whose number leads through the fleet model to a driver and whose hash picks text and
 * delay. The inbox rebuilds such replies and the arrival messages at each call, then keeps those
 * inside the asked time window. No message is stored, so equal arguments give equal results; only
 * the table seeding changes state, in the account tables it is handed.
 */
#include "fleetsim/SmsGateway.h"

#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace fleetsim {

namespace {

constexpr std::uint64_t kReplySalt = 0x534D53; // apart from the simulation's own draws

// UTF-8; some span two lines, as drivers write them
constexpr const char *kReplies[] = {
        "OK",
        "Przyjąłem",
        "Zrozumiałem, jadę",
        "Będę za 20 minut",
        "Jestem w trasie, oddzwonię na postoju",
        "Potwierdzam.\r\nDokumenty mam przy sobie",
        "Stoję w korku, będzie opóźnienie",
        "Dobrze, zrobię",
};

std::uint64_t textHash(std::string_view a, std::string_view b)
{
    std::uint64_t h = 0xCBF29CE484222325ull; // FNV-1a
    // The zero byte between the parts keeps "ab" with "c" apart from "a" with "bc". Its length is
    // given because a view made from the bare literal would end at the zero and be empty.
    for (std::string_view s : {a, std::string_view("\0", 1), b})
        for (unsigned char c : s) {
            // The byte is unsigned, so cp1250 letters above 127 are not sign-extended into the
            // upper bits of the hash.
            h ^= c;
            h *= 0x100000001B3ull;
        }
    return h;
}

std::string field(std::string_view tag, std::string_view value)
{
    return fieldLine(tag, value, 1);
}

// A name is split at its first blank: "one two three" gives "one" here and "two three" as the
// surname. Without a blank the whole name comes back and the surname is empty.
std::string firstName(const std::string &name)
{
    return name.substr(0, name.find(' '));
}

std::string surname(const std::string &name)
{
    const auto blank = name.find(' ');
    return blank == std::string::npos ? std::string() : name.substr(blank + 1);
}

// Fills everything but xid and xdata, which the caller sets once it knows the free ids and the
// stamp. The I_ID line is what a later seeding looks for to recognise the driver.
StoredRecord driverRecord(const VehicleSpec &v, const DriverSpec &d, double now)
{
    StoredRecord r;
    r.sn = kDriversTableSn;
    r.data = now;
    r.name = toCp1250Field(firstName(d.name), 40);
    r.lines = {
            field("SN", std::to_string(kDriversTableSn)),
            field("DATA", tableDate(now)),
            field("NAZWA", r.name),
            field("I_ID", std::to_string(d.id)),
            field("S_NZ", r.name),
            field("S_T1", d.phone),
            field("S_OP1", toCp1250Field(v.name, 40)),
            field("S_OP2", ""),
            field("S_OP3", ""),
            field("S_OP4", ""),
            field("S_OP5", ""),
            field("S_NW", toCp1250Field(surname(d.name), 40)),
            field("I_TI", v.kind == VehicleKind::Truck ? "1" : "0"), // trucks: by the card
            field("I_TK", "0"),
    };
    return r;
}

} // namespace

std::string normalisedPhone(std::string_view number)
{
    std::string digits;
    for (std::size_t i = 0; i < number.size(); ++i) {
        const char c = number[i];
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c == '+' && digits.empty() && i == number.find_first_not_of(' '))
            continue;
        else if (c != ' ' && c != '-')
            return {};
    }
    // 0048123456789 has 13 digits and loses its two zeros, while 123456789 has nine and gains 48;
    // both end as 48123456789, and any other length is refused below.
    if (digits.size() == 13 && digits.starts_with("0048"))
        digits.erase(0, 2);
    if (digits.size() == 9)
        digits.insert(0, "48");
    if (digits.size() != 11 || !digits.starts_with("48"))
        return {};
    return digits;
}

// The first match in fleet order wins, a vehicle's own telephone before its drivers. Only the
// argument is normalised, so the model's numbers must already be in that form to be found.
std::optional<PhoneHolder> phoneHolder(const FleetModel &fleet, std::string_view number)
{
    const std::string n = normalisedPhone(number);
    if (n.empty())
        return std::nullopt;
    for (const VehicleSpec &v : fleet.vehicles()) {
        if (v.phone == n)
            return PhoneHolder{v.index, -1};
        for (std::size_t d = 0; d < v.drivers.size(); ++d)
            if (v.drivers[d].phone == n)
                return PhoneHolder{v.index, static_cast<int>(d)};
    }
    return std::nullopt;
}

std::optional<ReceivedSms> driverReply(const FleetModel &fleet, std::string_view number,
                                       std::string_view text, double sent)
{
    const auto holder = phoneHolder(fleet, number);
    if (!holder || holder->driver < 0)
        return std::nullopt;
    const VehicleSpec &v = fleet.vehicles()[static_cast<std::size_t>(holder->vehicleIndex)];
    const std::int64_t at = toWholeSeconds(sent);
    // The number is hashed in normalised form, so its spelling does not change the reply. The same
    // text sent to the same driver within the same second gets the same reply.
    const std::uint64_t h
            = simulationHash(fleet.seed(), kReplySalt, textHash(normalisedPhone(number), text),
                             static_cast<std::uint64_t>(at));
    // Both ends count: 420 - 120 + 1 = 301, so h % span runs from 0 to 300 and the delay from 120
    // to 420 seconds. The text is chosen from the upper half of the hash instead.
    const auto span = static_cast<std::uint64_t>(kReplyMaxSeconds - kReplyMinSeconds + 1);
    ReceivedSms r;
    r.number = v.drivers[static_cast<std::size_t>(holder->driver)].phone;
    r.text = toCp1250(kReplies[(h >> 32) % std::size(kReplies)]);
    r.time = fromWholeSeconds(at + kReplyMinSeconds + static_cast<std::int64_t>(h % span));
    return r;
}

std::optional<ReceivedSms> arrivalSms(const FleetModel &fleet, int vehicleIndex, int day)
{
    const VehicleSpec &v = fleet.vehicles()[static_cast<std::size_t>(vehicleIndex)];
    if (v.drivers.empty())
        return std::nullopt;
    const DayTruth t = fleet.truth(vehicleIndex, day);
    const auto stop = std::find_if(t.stops.begin(), t.stops.end(),
                                   [](const StopTruth &s) { return s.kind == StopKind::Customer; });
    if (!t.working || stop == t.stops.end())
        return std::nullopt;
    // The vehicle's first listed driver is the sender, whoever else is assigned to it.
    return ReceivedSms{v.drivers.front().phone, toCp1250(kArrivalSmsText),
                       fromWholeSeconds(toWholeSeconds(stop->start))};
}

std::vector<ReceivedSms> smsInbox(const FleetModel &fleet, const std::vector<int> &vehicles,
                                  const std::vector<TextMessage> &sent, double since, double now)
{
    const std::int64_t after = toWholeSeconds(since), upTo = toWholeSeconds(now);
    // Open at the start and closed at the end: a caller that passes its last `now` as the next
    // `since` gets a message on the boundary second once.
    const auto wanted = [&](const ReceivedSms &m) {
        const std::int64_t t = toWholeSeconds(m.time);
        return t > after && t <= upTo;
    };
    std::vector<ReceivedSms> out;
    for (const TextMessage &m : sent)
        if (auto r = driverReply(fleet, m.number, m.text, m.time); r && wanted(*r))
            out.push_back(std::move(*r));
    const int last = dayNumber(now);
    // With now on day 100 this gives days 98 to 100, or 99 and 100 when since falls on day 99.
    // Days before the model's start are not asked for.
    const int first = std::max({last - kOwnSmsDays + 1, dayNumber(since), FleetModel::kStartDay});
    for (int vi : vehicles)
        for (int d = first; d <= last; ++d)
            if (auto r = arrivalSms(fleet, vi, d); r && wanted(*r))
                out.push_back(std::move(*r));
    // Stable, so messages of the same second keep the order they were added in, replies before
    // arrivals, and repeated calls agree.
    std::stable_sort(out.begin(), out.end(), [](const ReceivedSms &a, const ReceivedSms &b) {
        return toWholeSeconds(a.time) < toWholeSeconds(b.time);
    });
    return out;
}

bool seedDriversTable(AccountTables &t, const FleetModel &fleet, const std::vector<int> &vehicles,
                      double now)
{
    // Indexing creates the kind when the account has none, which is why an empty one is removed at
    // the end.
    auto &records = t.kinds[kDriversKind];
    std::set<std::string> held;
    for (const auto &[xid, r] : records)
        for (const std::string &l : r.lines) {
            std::string tag;
            std::string_view value;
            if (fieldOf(l, tag, value) && tag == "I_ID")
                held.emplace(value);
        }
    bool added = false;
    double stamp = 0;
    for (int vi : vehicles) {
        const VehicleSpec &v = fleet.vehicles()[static_cast<std::size_t>(vi)];
        for (const DriverSpec &d : v.drivers) {
            // The set also takes in the drivers added in this run, so one listed under two
            // vehicles gets a single record, naming the first vehicle.
            if (!held.insert(std::to_string(d.id)).second)
                continue;
            // Taken once, before the first new record: all records of a run share the stamp, and a
            // run that adds nothing does not bump it.
            if (!added)
                stamp = TableStore::bump(t, kDriversKind, now);
            added = true;
            StoredRecord r = driverRecord(v, d, now);
            // the record's server id is the driver's own number (the XID the activity reports
            // and the client's per-driver requests name him by), unless a record of some kind
            // holds that id already
            const bool taken = std::any_of(t.kinds.begin(), t.kinds.end(),
                                           [&](const auto &k) { return k.second.count(d.id) > 0; });
            r.xid = d.id > 0 && !taken ? d.id : t.nextId++;
            // Keeps nextId above each id given out: a driver numbered 500 with nextId at 20 moves
            // it to 501.
            t.nextId = std::max(t.nextId, r.xid + 1);
            r.xdata = stamp;
            records[r.xid] = std::move(r);
        }
    }
    // The reference `records` is dead after this erase and must not be used below it.
    if (records.empty())
        t.kinds.erase(kDriversKind);
    return added;
}

} // namespace fleetsim
