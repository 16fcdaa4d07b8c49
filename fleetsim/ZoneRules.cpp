/*
 * Turns stored zone records into rules and runs a vehicle's events against them to produce alarms.
 * zoneRuleOf reads a record, areaCategoriesOf collects the categories of the areas, and
 * evaluateZoneRule walks the events. An alarm is a start entry and an end entry, both built by
 * alarmOf; a start with no end when the events run out stays in the result and is also copied to
 * openAtEnd. Events must come in time order, since durations and ends are taken from their
 * sequence. Times are in days, so limits in minutes are multiplied by kMinute.
 */
#include "fleetsim/ZoneRules.h"

#include "fleetsim/Tables.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace fleetsim {

namespace {

constexpr double kMinute = 1.0 / 1440;
// Being negative, this value is no area id for inZonePlace, so such a rule matches through its
// further areas and its categories; evaluateZoneRule still has to accept it as a place.
constexpr std::int32_t kChosenCategories = -100103;

// The fraction of the day: 45000.25 gives 0.25, which is 06:00. Zero and below, such as the -1
// kept for an unreadable field, give 0.
double timeOfDay(double t)
{
    return t > 0 ? t - std::floor(t) : 0;
}

} // namespace

// The weekday mask and the date windows must both allow the moment. Bit 0 is Monday and a mask of
// 0 sets no limit: with 31, Monday to Friday, a Saturday (6) tests 31 >> 5, which is 0, and the
// rule does not apply. One matching window is enough.
bool zoneRuleApplies(const ZoneRule &rule, double when)
{
    if (rule.days != 0) {
        const int dow = dayOfWeekMonday1(static_cast<int>(std::floor(when)));
        if (!((rule.days >> (dow - 1)) & 1))
            return false;
    }
    bool anySet = false;
    for (const ZoneRule::Window &w : rule.windows) {
        // A window needs at least one date; times alone do not make it count as set.
        if (w.fromDate <= 0 && w.toDate <= 0)
            continue;
        anySet = true;
        // a time of 00:00 is kept as not set: the start of the from-date; a to-date without its
        // time holds to the end of that day
        const double from = w.fromDate > 0 ? std::floor(w.fromDate) + timeOfDay(w.fromTime) : -1e9;
        // With a to-date of 45000 the end is 45001, or 45000.5 when the to-time is noon. The 1e9
        // stands for an open end, as -1e9 does for an open beginning.
        const double to = w.toDate <= 0 ? 1e9
                          : w.toTime > 0 ? std::floor(w.toDate) + timeOfDay(w.toTime)
                                         : std::floor(w.toDate) + 1;
        // The end is exclusive, so of two windows that meet at a moment only the later one holds
        // it.
        if (when >= from && when < to)
            return true;
    }
    // Without a window in use the weekday mask alone decides.
    return !anySet;
}

namespace {

bool dayAllowed(const ZoneRule &rule, double when)
{
    return zoneRuleApplies(rule, when);
}

} // namespace

// Sorts the record's lines by tag. Texts and dates are handled first and leave the loop turn,
// because everything after them must parse as a number. The result is nullopt without a positive
// sn or without a readable I_IDO line.
std::optional<ZoneRule> zoneRuleOf(const StoredRecord &r)
{
    ZoneRule z;
    z.xid = r.xid;
    z.sn = r.sn;
    // Keyed by number so that the pieces join in numeric order whatever the order of the lines:
    // S_OP10 comes after S_OP2, which sorting by tag text would reverse.
    std::map<int, std::string> pieces;
    bool place = false;
    for (const std::string &l : r.lines) {
        std::string tag;
        std::string_view value;
        if (!fieldOf(l, tag, value))
            continue;
        // The third letter picks the list, K for the categories and W for the excluded ones, and
        // the digits 1 to 3 become places 0 to 2. Other digits are dropped.
        if ((tag.starts_with("S_KOK") || tag.starts_with("S_WOK")) && tag.size() == 6) {
            const int k = tag[5] - '1';
            if (k >= 0 && k <= 2)
                (tag[2] == 'K' ? z.categories : z.excluded)[static_cast<std::size_t>(k)]
                        = std::string(value);
            continue;
        }
        if (tag.starts_with("S_OP") && tag.size() > 4) {
            if (const auto n = parseInt32(std::string_view(tag).substr(4)))
                pieces[*n] = std::string(value);
            continue;
        }
        // The third letter tells a date (D) from a time (T), the fourth a beginning (O) from an
        // end (D), and the digits 1 to 5 pick the window. D_TDO2 therefore sets toTime of
        // windows[1].
        if (tag.size() == 6 && (tag.starts_with("D_DOD") || tag.starts_with("D_TOD")
                                || tag.starts_with("D_DDO") || tag.starts_with("D_TDO"))) {
            const int k = tag[5] - '1';
            if (k < 0 || k > 4)
                continue;
            // An unreadable or empty date becomes -1, which zoneRuleApplies treats as not set.
            const double d = parseTableDate(value).value_or(-1);
            ZoneRule::Window &w = z.windows[static_cast<std::size_t>(k)];
            (tag[2] == 'D' ? (tag[3] == 'O' ? w.fromDate : w.toDate)
                           : (tag[3] == 'O' ? w.fromTime : w.toTime)) = d;
            continue;
        }
        // A value that is not a whole number leaves the field at its default.
        const auto n = parseInt32(value);
        if (!n)
            continue;
        // The record's own sn wins; the SN line only fills in a zero. Further down, sensors 1 and
        // 2 take their limits from I_MI and I_MA, sensors 3 to 6 from I_TI and I_TA, so I_TA3 sets
        // tempMax[2].
        if (tag == "SN" && z.sn == 0)
            z.sn = *n;
        else if (tag == "I_IDO") {
            z.ido = *n;
            place = true;
        } else if (tag == "I_TPP")
            z.tpp = *n;
        else if (tag == "I_B1")
            z.b1 = *n;
        else if (tag == "I_TP")
            z.stayMinutes = *n;
        else if (tag == "I_TV")
            z.standstillMinutes = *n;
        else if (tag == "I_DTG")
            z.days = *n;
        else if (tag == "I_K1")
            z.k1 = *n;
        else if (tag == "I_K2")
            z.k2 = *n;
        else if (tag == "I_AE")
            z.inputWord = *n;
        else if (tag == "I_TTI")
            z.tempAll = *n == 1;
        else if (tag == "I_AIT")
            z.tempMinutes = *n;
        else if (tag.size() == 5 && (tag.starts_with("I_MI") || tag.starts_with("I_MA"))
                 && (tag[4] == '1' || tag[4] == '2'))
            (tag[3] == 'I' ? z.tempMin : z.tempMax)[static_cast<std::size_t>(tag[4] - '1')] = *n;
        else if (tag.size() == 5 && (tag.starts_with("I_TI") || tag.starts_with("I_TA"))
                 && tag[4] >= '3' && tag[4] <= '6')
            (tag[3] == 'I' ? z.tempMin : z.tempMax)[static_cast<std::size_t>(tag[4] - '1')] = *n;
        else if (tag.starts_with("I_O") && tag.size() > 3) {
            // I_O1 to I_O10 fill places 0 to 9; a number outside that range is ignored.
            const auto k = parseInt32(std::string_view(tag).substr(3));
            if (k && *k >= 1 && *k <= 10)
                z.further[static_cast<std::size_t>(*k - 1)] = *n;
        }
    }
    for (const auto &[k, p] : pieces)
        z.text += p;
    if (z.sn <= 0 || !place)
        return std::nullopt;
    return z;
}

namespace {

// Both limits at 255 or both at 0 mean that the sensor is not limited. A pair such as 0 and 8 is a
// real range.
bool limited(const ZoneRule &rule, std::size_t k)
{
    const std::int32_t lo = rule.tempMin[k], hi = rule.tempMax[k];
    return !(lo == 255 && hi == 255) && !(lo == 0 && hi == 0);
}

std::int32_t reading(const EventRecord &e, std::size_t k)
{
    switch (k) {
    case 0: return e.Temperatura1;
    case 1: return e.Temperatura2;
    case 2: return e.Temperatura3;
    case 3: return e.Temperatura4;
    case 4: return e.Temperatura5;
    default: return e.Temperatura6;
    }
}

} // namespace

bool ZoneRule::temperatureRule() const
{
    for (std::size_t k = 0; k < tempMin.size(); ++k)
        if (tempMin[k] != 255 || tempMax[k] != 255)
            return true;
    return false;
}

// The low 12 bits of the word name inputs that alarm when on, the next 12 bits inputs that alarm
// when off, and one hit is enough. For 0x2001 the masks are 1 and 2: inputs of 2 raise nothing,
// while inputs of 0 alarm because bit 1 is off.
bool inputsAlarm(const ZoneRule &rule, const EventRecord &e)
{
    if (!rule.inputCondition())
        return false;
    const std::uint32_t word = static_cast<std::uint32_t>(rule.inputWord);
    const std::uint32_t inputs = static_cast<std::uint32_t>(e.Wejscia);
    const std::uint32_t active = word & 0xFFF, inactive = (word >> 12) & 0xFFF;
    return (inputs & active) != 0 || (~inputs & inactive) != 0;
}

// A 255 on one side leaves that side open: with 255 and 8 a reading of 9 is beyond and 8 is not.
// Sensors without limits are skipped, so they cannot spoil the "all" case.
bool temperaturesAlarm(const ZoneRule &rule, const EventRecord &e)
{
    bool any = false, all = true;
    for (std::size_t k = 0; k < rule.tempMin.size(); ++k) {
        if (!limited(rule, k))
            continue;
        const std::int32_t t = reading(e, k);
        const bool beyond = (rule.tempMin[k] != 255 && t < rule.tempMin[k])
                            || (rule.tempMax[k] != 255 && t > rule.tempMax[k]);
        any = any || beyond;
        all = all && beyond;
    }
    // Since all starts as true, the test of any keeps a rule without a limited sensor from
    // alarming.
    return rule.tempAll ? any && all : any;
}

// Packs the code into the top byte, the corridor mark into bit 15, the start mark into bit 1 and
// the mandatory mark into bit 0. A start of code 5 for a plain area is 0x05000002. The work is
// unsigned because the code reaches the sign bit.
std::int32_t zoneAlarmFlags(const ZoneRule &rule, std::int32_t code, bool start)
{
    std::uint32_t b = static_cast<std::uint32_t>(code & 0xFF) << 24;
    if (rule.corridor())
        b |= 1u << 15;
    if (rule.mandatory())
        b |= 1u;
    if (start)
        b |= 2u;
    return static_cast<std::int32_t>(b);
}

AreaCategories areaCategoriesOf(const AccountTables &tables)
{
    AreaCategories out;
    for (const auto &[id, lines] : tables.areas) {
        std::array<std::string, 3> k;
        for (const std::string &l : lines) {
            std::string tag;
            std::string_view value;
            if (fieldOf(l, tag, value) && tag.size() == 2 && tag[0] == 'K' && tag[1] >= '1'
                && tag[1] <= '3')
                k[static_cast<std::size_t>(tag[1] - '1')] = std::string(value);
        }
        // Areas without a category are left out, so inCategories reads a missing entry as no
        // categories.
        if (!k[0].empty() || !k[1].empty() || !k[2].empty())
            out.emplace(id, std::move(k));
    }
    return out;
}

namespace {

// Whether one of the event's areas has a category of the list.
bool inCategories(const std::array<std::string, 3> &list, const EventRecord &e,
                  const AreaCategories *categories)
{
    // Without a category table or with an empty list nothing can match.
    if (!categories || std::all_of(list.begin(), list.end(), [](auto &c) { return c.empty(); }))
        return false;
    for (std::int32_t id : e.Obszar) {
        if (id <= 0)
            continue;
        const auto it = categories->find(id);
        if (it == categories->end())
            continue;
        // Empty categories are skipped, or they would match the unused places of the list.
        for (const std::string &c : it->second)
            if (!c.empty() && std::find(list.begin(), list.end(), c) != list.end())
                return true;
    }
    return false;
}

} // namespace

bool inExcludedArea(const ZoneRule &rule, const EventRecord &e, const AreaCategories *categories)
{
    return inCategories(rule.excluded, e, categories);
}

// Tries the place in steps: a corridor by its id alone, then the special places, then the rule's
// own and further areas, and last the categories.
bool inZonePlace(const ZoneRule &rule, const EventRecord &e, const AreaCategories *categories)
{
    // A corridor rule with id 0 never matches; otherwise it would take in each event that carries
    // 0 for no corridor.
    if (rule.corridor())
        return rule.ido != 0 && e.IdKorytarza == rule.ido;
    // The test for a positive id keeps an unused place of the rule from matching an unused place
    // of the event.
    const auto has = [&](std::int32_t id) {
        return id > 0 && std::find(e.Obszar.begin(), e.Obszar.end(), id) != e.Obszar.end();
    };
    // The area cases look at the event's first place only, which relies on the areas being filled
    // from the front.
    switch (rule.ido) {
    case ZoneRule::kWholeTerritory: return true;
    case ZoneRule::kAnyArea: return e.Obszar[0] > 0;
    case ZoneRule::kOutsideAreas: return e.Obszar[0] <= 0;
    default: break;
    }
    if (has(rule.ido) || std::any_of(rule.further.begin(), rule.further.end(), has))
        return true;
    return inCategories(rule.categories, e, categories);
}

namespace {

// The time is passed apart from the event because an alarm can begin between two events, while the
// position is the event's own. The codes used below are 0 presence, 1 stay, 2 standstill, 3 drain,
// 4 data gap, 5 inputs, 7 temperature and 12 refuel.
ZoneAlarm alarmOf(const ZoneRule &rule, std::int32_t code, bool start, double when,
                  const EventRecord &e)
{
    ZoneAlarm a;
    a.sn = rule.sn;
    a.is = rule.xid;
    a.io = rule.ido;
    a.time = when;
    a.b1 = zoneAlarmFlags(rule, code, start);
    a.k1 = rule.k1;
    a.k2 = rule.k2;
    a.text = rule.text;
    a.lon = e.Dlugosc;
    a.lat = e.Szerokosc;
    return a;
}

// Refuels and drains of at least the zone's litres: a start at the event, the end at the next.
std::vector<ZoneAlarm> fuelAlarms(const ZoneRule &rule, std::span<const EventRecord> events,
                                  std::vector<ZoneAlarm> *openAtEnd)
{
    const bool refuel = rule.ido == ZoneRule::kRefuel;
    const std::uint32_t flag = refuel ? flag1::Refuel : flag1::Drain;
    const std::int32_t code = refuel ? 12 : 3;
    std::vector<ZoneAlarm> out;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const EventRecord &e = events[i];
        // For these places stayMinutes holds litres, and the change counts in either direction:
        // with 20, a change of -25 passes and one of 15 does not.
        if (!(e.Flagi1 & flag) || std::abs(e.ZmianaPaliwa) < rule.stayMinutes
            || !dayAllowed(rule, e.Czas))
            continue;
        out.push_back(alarmOf(rule, code, true, e.Czas, e));
        // The next event ends the alarm whatever it shows; only the last event can leave one open.
        if (i + 1 < events.size())
            out.push_back(alarmOf(rule, code, false, events[i + 1].Czas, events[i + 1]));
        else if (openAtEnd)
            openAtEnd->push_back(out.back());
    }
    return out;
}

// Data gaps (cut to the present by the caller) longer than the zone's minutes: the alarm from the gap's start plus those minutes to
// the first data after it; a gap reaching past the last event is still open.
std::vector<ZoneAlarm> gapAlarms(const ZoneRule &rule, std::span<const EventRecord> events,
                                 std::span<const GapTruth> gaps, std::vector<ZoneAlarm> *openAtEnd)
{
    std::vector<ZoneAlarm> out;
    // Without events there is no position to give an alarm.
    if (events.empty())
        return out;
    // At least one minute, so a limit of 0 does not turn each gap into an alarm at its very start.
    const double limit = std::max(rule.stayMinutes, 1) * kMinute;
    for (const GapTruth &g : gaps) {
        // With a limit of 30 minutes a gap from 10:00 to 11:00 alarms from 10:30. The rule's days
        // and windows are tested at that moment, not at the start of the gap.
        const double at = g.start + limit;
        if (g.end - g.start < limit || !dayAllowed(rule, at))
            continue;
        // where the vehicle was when its data stopped
        auto before = std::upper_bound(events.begin(), events.end(), g.start,
                                       [](double t, const EventRecord &e) { return t < e.Czas; });
        // The last event at or before the gap's start, or the first event when the gap began
        // before them all.
        const EventRecord &where = before == events.begin() ? events.front() : *(before - 1);
        out.push_back(alarmOf(rule, 4, true, at, where));
        // The first event at or after the gap's end closes the alarm; with none, it stays open.
        auto after = std::lower_bound(events.begin(), events.end(), g.end,
                                      [](const EventRecord &e, double t) { return e.Czas < t; });
        if (after != events.end())
            out.push_back(alarmOf(rule, 4, false, after->Czas, *after));
        else if (openAtEnd)
            openAtEnd->push_back(out.back());
    }
    return out;
}

} // namespace

// Fuel and data gap places have their own evaluation. The others go through one pass that tracks
// five conditions side by side: presence, inputs, temperature, standstill and stay. Each keeps a
// flag for a running alarm and a copy of its start, so entries are written only when a condition
// changes.
std::vector<ZoneAlarm> evaluateZoneRule(const ZoneRule &rule, std::span<const EventRecord> events,
                                        std::vector<ZoneAlarm> *openAtEnd,
                                        std::span<const GapTruth> gaps,
                                        const AreaCategories *categories)
{
    if (rule.ido == ZoneRule::kRefuel || rule.ido == ZoneRule::kFuelLoss)
        return fuelAlarms(rule, events, openAtEnd);
    if (rule.ido == ZoneRule::kGprsLoss)
        return gapAlarms(rule, events, gaps, openAtEnd);
    std::vector<ZoneAlarm> out;
    // the GPS-loss zone is not evaluated: no alarm rather than a false one
    const bool place = rule.corridor() || rule.ido > 0 || rule.ido == ZoneRule::kWholeTerritory
                       || rule.ido == ZoneRule::kAnyArea || rule.ido == ZoneRule::kOutsideAreas
                       || rule.ido == kChosenCategories;
    if (!place)
        return out;
    const auto alarm = [&](std::int32_t code, bool start, double when, const EventRecord &e) {
        return alarmOf(rule, code, start, when, e);
    };
    bool presence = false, stayAlarm = false, stillAlarm = false;
    ZoneAlarm presenceStart, stayStart, stillStart;
    // a rule with an input condition or temperature limits watches them instead of the presence
    const bool watches = rule.inputCondition() || rule.temperatureRule();
    bool inputAlarm = false, tempAlarm = false;
    ZoneAlarm inputStart, tempStart;
    // the first event of the current run of readings beyond the limits (< 0: none); a reading
    // holds until the next event
    double beyondSince = -1;
    const double tempLimit = std::max(rule.tempMinutes, 0) * kMinute;
    // the first events of the current standstill and of the current run inside the place (< 0:
    // none)
    double stopped = -1;
    const double still = rule.standstillMinutes * kMinute;
    double entered = -1;
    const EventRecord *last = nullptr;
    const double stay = rule.stayMinutes * kMinute;
    for (const EventRecord &e : events) {
        last = &e;
        const bool inside = inZonePlace(rule, e, categories);
        const bool applies = dayAllowed(rule, e.Czas) && !inExcludedArea(rule, e, categories);
        // A mandatory rule turns the place round and alarms on being outside it.
        const bool wantPresence = applies && !rule.any() && !watches
                                  && (rule.mandatory() ? !inside : inside);
        // Inputs and temperatures use the same place test, except that a rule for which any()
        // holds is watched everywhere.
        const bool watched = applies && (rule.any() || (rule.mandatory() ? !inside : inside));
        const bool wantInput = watched && inputsAlarm(rule, e);
        if (wantInput != inputAlarm) {
            out.push_back(alarm(5, wantInput, e.Czas, e));
            inputAlarm = wantInput;
            if (inputAlarm)
                inputStart = out.back();
        }
        if (rule.temperatureRule()) {
            const bool beyond = watched && temperaturesAlarm(rule, e);
            if (beyond && beyondSince < 0)
                beyondSince = e.Czas;
            // The 1e-9 days, under a tenth of a millisecond, absorb rounding in the subtraction.
            // The duration is tested before the run is cleared below: with a limit of 10 minutes,
            // readings beyond at 12:00 and normal at 12:15 give a start at 12:10 and an end at
            // 12:15, both from the second event.
            const bool lasted = beyondSince >= 0 && e.Czas - beyondSince >= tempLimit - 1e-9;
            if (!tempAlarm && lasted) {
                // the limit passed at this event, or before it when the run ends here
                out.push_back(alarm(7, true, beyondSince + tempLimit, e));
                tempAlarm = true;
                tempStart = out.back();
            }
            if (!beyond) {
                if (tempAlarm)
                    out.push_back(alarm(7, false, e.Czas, e));
                tempAlarm = false;
                beyondSince = -1;
            }
        }
        if (wantPresence != presence) {
            out.push_back(alarm(0, wantPresence, e.Czas, e));
            presence = wantPresence;
            if (presence)
                presenceStart = out.back();
        }
        const bool moving = (e.Flagi1 & flag1::Driving) || e.Predkosc > 0;
        // The end must be written before the standstill is forgotten, with the event that moved or
        // left the place.
        if (stillAlarm && (!inside || moving)) {
            out.push_back(alarm(2, false, e.Czas, e));
            stillAlarm = false;
        }
        if (!inside || moving)
            stopped = -1;
        // Leaving ends the stay and forgets the entry time, so a return counts from zero. The rest
        // of the turn concerns only events inside the place.
        if (!inside) {
            if (stayAlarm)
                out.push_back(alarm(1, false, e.Czas, e));
            stayAlarm = false;
            entered = -1;
            continue;
        }
        if (!moving && stopped < 0)
            stopped = e.Czas;
        // Stopped at 08:00 with a limit of 15 minutes, an event still standing at 08:20 gives a
        // start dated 08:15 with the position of 08:20. The days and excluded areas decide only
        // whether the alarm starts, not when it ends.
        if (rule.standstillMinutes > 0 && stopped >= 0 && !stillAlarm && applies
            && e.Czas - stopped >= still - 1e-9) {
            out.push_back(alarm(2, true, stopped + still, e));
            stillAlarm = true;
            stillStart = out.back();
        }
        if (entered < 0)
            entered = e.Czas;
        // only an event still inside past the limit proves the stay: no alarm on a guess
        if (rule.stayMinutes > 0 && !stayAlarm && applies && e.Czas - entered >= stay - 1e-9) {
            out.push_back(alarm(1, true, entered + stay, e));
            stayAlarm = true;
            stayStart = out.back();
        }
    }
    // These are copies: the same starts are already in the result, where they have no end entry.
    if (openAtEnd && last) {
        if (presence)
            openAtEnd->push_back(presenceStart);
        if (stayAlarm)
            openAtEnd->push_back(stayStart);
        if (stillAlarm)
            openAtEnd->push_back(stillStart);
        if (inputAlarm)
            openAtEnd->push_back(inputStart);
        if (tempAlarm)
            openAtEnd->push_back(tempStart);
    }
    return out;
}

} // namespace fleetsim
