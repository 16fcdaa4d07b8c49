/*
 * Turns the period texts stored for an account into tables of 168 hour slots and stamps events
 * with the name and colours of the slot they fall in. fromTables parses the periods once and links
 * vehicle numbers to indexes in m_periods, so that itemAt costs one map lookup and one array
 * access. mark and markChanges both ask itemAt and therefore agree on the item in force.
 * markChanges compares neighbouring events, so it needs each vehicle's events in time order.
 */
#include "fleetsim/PeriodMarks.h"

#include "fleetsim/Tables.h"
#include "fleetsim/Text.h"

#include <charconv>
#include <cmath>

namespace fleetsim {

namespace {

// The whole text must be a number: "12 " or "+5" gives the fallback, as does a value too large for
// 32 bits.
std::int32_t toInt(std::string_view v, std::int32_t fallback)
{
    std::int32_t out = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    return r.ec == std::errc() && r.ptr == v.data() + v.size() ? out : fallback;
}

// The (first, last) slot pairs of a POG text: bytes as hexadecimal pairs, 255 ends the list, at
// most 19 pairs.
std::vector<std::pair<int, int>> ranges(std::string_view hex)
{
    std::vector<int> bytes;
    // 39 bytes are enough for 19 pairs and one end mark. An odd last digit is ignored.
    for (std::size_t i = 0; i + 1 < hex.size() && bytes.size() < 39; i += 2) {
        const int a = hexValue(hex[i]), b = hexValue(hex[i + 1]);
        if (a < 0 || b < 0)
            break;
        bytes.push_back(a * 16 + b);
    }
    std::vector<std::pair<int, int>> out;
    for (std::size_t i = 0; i + 1 < bytes.size() && out.size() < 19; i += 2) {
        // "0810FFFF" gives the bytes 8, 16, 255, 255 and so the single pair (8, 16).
        if (bytes[i] == 255 || bytes[i + 1] == 255)
            break;
        out.emplace_back(bytes[i], bytes[i + 1]);
    }
    return out;
}

bool isLine(std::string_view line, std::string_view text)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    return line == text;
}

} // namespace

int PeriodMarker::slotOf(double when)
{
    const double day = std::floor(when);
    // 1899-12-30 was a Saturday: day 2 (1900-01-01) is a Monday
    const int weekday = static_cast<int>(((static_cast<std::int64_t>(day) + 5) % 7 + 7) % 7);
    // The small addition lifts an hour stored a hair too low, and the limit of 23 keeps it from
    // running into the next day. 2.5 is day 2, weekday 0, hour 12: slot 12.
    const int hour = std::min(23, static_cast<int>((when - day) * 24 + 1e-9));
    return weekday * 24 + hour;
}

PeriodMarker::Period PeriodMarker::parse(const std::vector<std::string> &lines,
                                         std::vector<std::int32_t> &vehicles)
{
    Period p;
    p.hours.fill(-1);
    Item *item = nullptr;
    for (const std::string &l : lines) {
        if (isLine(l, "<POZ>")) {
            p.items.emplace_back();
            // Taken again after each emplace_back, because growing the vector may move the items.
            item = &p.items.back();
            continue;
        }
        if (isLine(l, "</POZ>")) {
            item = nullptr;
            continue;
        }
        std::string tag;
        std::string_view value;
        if (!fieldOf(l, tag, value))
            continue;
        if (item) {
            if (tag == "PNZ")
                item->name = std::string(value.substr(0, 40));
            else if (tag == "PKN")
                item->textColour = toInt(value, 0);
            else if (tag == "PKT")
                item->colour = toInt(value, 16777215);
            else if (tag == "POG")
                item->ranges = ranges(value);
        } else if (tag == "ID") {
            p.id = toInt(value, 0);
        } else if (tag == "SNP") {
            if (const std::int32_t sn = toInt(value, 0); sn != 0)
                vehicles.push_back(sn);
        }
    }
    // Going through the items in order lets a later one overwrite a shared slot. A pair whose
    // first slot is above its last marks nothing, and slots from 168 on are cut off.
    for (std::size_t i = 0; i < p.items.size(); ++i)
        for (const auto &[first, last] : p.items[i].ranges)
            for (int s = std::max(first, 0); s <= last && s < 168; ++s)
                p.hours[static_cast<std::size_t>(s)] = static_cast<int>(i);
    return p;
}

PeriodMarker PeriodMarker::fromTables(const AccountTables &tables)
{
    PeriodMarker m;
    for (const auto &[id, lines] : tables.periods) {
        std::vector<std::int32_t> vehicles;
        Period p = parse(lines, vehicles);
        // The table's key replaces whatever ID the text gave.
        p.id = id;
        m.m_periods.push_back(std::move(p));
        for (std::int32_t sn : vehicles)
            // the map is in id order: a vehicle listed by several periods takes the last one,
            // as the client's assignment list shows it
            m.m_byVehicle.insert_or_assign(sn, m.m_periods.size() - 1);
    }
    return m;
}

const PeriodMarker::Item *PeriodMarker::itemAt(std::int32_t sn, double when) const
{
    const auto it = m_byVehicle.find(sn);
    if (it == m_byVehicle.end())
        return nullptr;
    const Period &p = m_periods[it->second];
    const int i = p.hours[static_cast<std::size_t>(slotOf(when))];
    return i < 0 ? nullptr : &p.items[static_cast<std::size_t>(i)];
}

void PeriodMarker::mark(std::span<EventRecord> events) const
{
    if (m_byVehicle.empty())
        return;
    for (EventRecord &e : events) {
        const auto it = m_byVehicle.find(e.SN);
        if (it == m_byVehicle.end())
            continue;
        const Item *item = itemAt(e.SN, e.Czas);
        // A vehicle with a period but no item at this hour gets an empty name and zero colours,
        // not the ones it came with.
        e.NazwaOkresu = item ? item->name : std::string();
        e.KolorNapisuOkresu = item ? item->textColour : 0;
        e.KolorOkresu = item ? item->colour : 0;
    }
}

void PeriodMarker::markChanges(std::span<EventRecord> events, double before) const
{
    if (m_byVehicle.empty())
        return;
    constexpr std::uint32_t kPeriodChange = 1u << 13;
    // the item in force at each vehicle's previous event
    std::map<std::int32_t, const Item *> previous;
    for (EventRecord &e : events) {
        if (m_byVehicle.find(e.SN) == m_byVehicle.end())
            continue;
        auto it = previous.find(e.SN);
        if (it == previous.end())
            it = previous.emplace(e.SN, before >= 0 ? itemAt(e.SN, before) : nullptr).first;
        const Item *item = itemAt(e.SN, e.Czas);
        // Items are compared by address, so two items with the same name still count as a change.
        // The bit is set here but not cleared.
        if (item != it->second)
            e.Flagi1 |= kPeriodChange;
        it->second = item;
    }
}

} // namespace fleetsim
