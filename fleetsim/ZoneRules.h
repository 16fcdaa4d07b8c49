#pragma once
// The stay-zone rules (table kind 2) the client exported, evaluated against the events the
// emulator sends: where each rule's condition holds, the alarm's start and end, as the zone
// alarm commands answer them. The events carry the account's area and corridor marks already
// (AreaMarker), so the place of a rule is decided by the same marks the client sees.
//
// Evaluated so far: the presence alarms (code 0) of forbidden and mandatory zones and the
// maximum stay (code 1), over one area by server id, the further areas, the special choices
// "whole territory", "any area", "outside any area", the areas of the rule's categories, and a
// corridor; the categories where the rule does not apply; the maximum standstill
// (code 2) in the place; the validity windows and the days of the week; the
// detector zones of refuels (code 12) and fuel drains (3) over their litres, and of the data gaps
// (GPRS loss, 4) over their minutes. The simulation loses no GPS fix, so the GPS-loss zone never
// alarms.
//
// A rule with an input condition (I_AE bit 30) or temperature limits watches those instead of the
// bare presence: where the place condition holds (outside a mandatory zone, inside a forbidden
// one, anywhere for "any"), an input that must not be active is active ("Niedozwolona aktywacja",
// code 5), or a thermometer reads beyond its limits for the rule's minutes ("Alarm temperatury",
// code 7).

#include "fleetsim/EventRecord.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/ServerState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace fleetsim {

struct StoredRecord;
struct AccountTables;

// The categories K1..K3 of the account's areas, by server id.
using AreaCategories = std::unordered_map<std::int32_t, std::array<std::string, 3>>;
AreaCategories areaCategoriesOf(const AccountTables &tables);

struct ZoneRule
{
    std::int32_t xid = 0; // the zone's server id (IS)
    std::int32_t sn = 0;
    std::int32_t ido = 0, tpp = 0;
    std::array<std::int32_t, 10> further{};
    std::int32_t b1 = 0;
    std::int32_t stayMinutes = 0; // I_TP
    std::int32_t standstillMinutes = 0; // I_TV
    std::int32_t days = 0;        // I_DTG, bit 0 Monday .. bit 6 Sunday; 0 = every day
    // the validity windows D_DODn + D_TODn .. D_DDOn + D_TDOn; -1 = not set
    struct Window
    {
        double fromDate = -1, fromTime = -1, toDate = -1, toTime = -1;
    };
    std::array<Window, 5> windows;
    std::int32_t k1 = 16777215, k2 = 0;
    std::string text; // S_OP, its pieces joined, cp1250
    // I_AE: bit 30 on; bits 0..11 the inputs 1..12 that alarm when active, bits 12..23 those
    // that alarm when inactive
    std::int32_t inputWord = 0;
    // the thermometers' limits (I_MI1, I_MI2, I_TI3..6 and I_MA1, I_MA2, I_TA3..6): 255 = none;
    // a pair of 0 and 0 is no limit either
    std::array<std::int32_t, 6> tempMin{255, 255, 255, 255, 255, 255};
    std::array<std::int32_t, 6> tempMax{255, 255, 255, 255, 255, 255};
    bool tempAll = false;         // I_TTI 1: every limited thermometer beyond; 0: any one
    std::int32_t tempMinutes = 0; // I_AIT
    std::array<std::string, 3> categories, excluded; // S_KOKn, S_WOKn (empty: unused)

    static constexpr std::int32_t kWholeTerritory = -100100, kAnyArea = -100101,
                                  kOutsideAreas = -100102, kFuelLoss = -100123,
                                  kGprsLoss = -100124, kGpsLoss = -100125, kRefuel = -100126;
    bool mandatory() const { return (b1 & 1) != 0; }
    bool any() const { return (b1 & 4) != 0; }
    bool corridor() const { return tpp == 1; }
    bool inputCondition() const { return (inputWord & (1 << 30)) != 0; }
    // a thermometer's pair is set: the rule watches the temperatures (and alarms for nothing
    // else), even when every pair is 0 and 0
    bool temperatureRule() const;
};

// Whether the event's inputs meet the rule's input condition (bit k of Wejscia is input k + 1).
bool inputsAlarm(const ZoneRule &rule, const EventRecord &e);
// Whether the event's thermometers lie beyond the rule's limits.
bool temperaturesAlarm(const ZoneRule &rule, const EventRecord &e);

// The rule of a kind-2 record; none without a serial or a place.
std::optional<ZoneRule> zoneRuleOf(const StoredRecord &r);

// B1 of an alarm: the code in bits 24..31, 1 in bits 15/16 for a corridor, bit 0 the zone's
// mandatory bit, bit 1 for a start.
std::int32_t zoneAlarmFlags(const ZoneRule &rule, std::int32_t code, bool start);

// The rule's alarms over a vehicle's marked events in time order: a start where a condition
// begins to hold, an end where it stops. A condition still holding at the last event has no end.
// `openAtEnd` gets the alarms (starts) still active at the last event.
// `gaps`: the simulation's data gaps over the same span (the GPRS-loss zone's ground).
std::vector<ZoneAlarm> evaluateZoneRule(const ZoneRule &rule, std::span<const EventRecord> events,
                                        std::vector<ZoneAlarm> *openAtEnd = nullptr,
                                        std::span<const GapTruth> gaps = {},
                                        const AreaCategories *categories = nullptr);

// Whether the rule applies at that moment: its validity windows (none set: always) and its days.
bool zoneRuleApplies(const ZoneRule &rule, double when);
// Whether the event's position is in the rule's place.
bool inZonePlace(const ZoneRule &rule, const EventRecord &e,
                 const AreaCategories *categories = nullptr);
// Whether the event lies in an area of one of the rule's excluded categories.
bool inExcludedArea(const ZoneRule &rule, const EventRecord &e, const AreaCategories *categories);

} // namespace fleetsim
