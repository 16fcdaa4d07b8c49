#pragma once
// The advanced period names the fleet server puts into the events it sends: for each vehicle the
// period assigned to it (its SNP lines, as SynchronizacjaPojOkresyZ left them), and in each event
// the name of that period's item whose hour ranges hold the event's hour of the week (Monday 00 h
// is slot 0), with the item's colours. Like the area marks, the simulation knows nothing of an
// account's periods: the events are marked when they are answered.

#include "fleetsim/EventRecord.h"

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace fleetsim {

struct AccountTables;

class PeriodMarker
{
public:
    struct Item
    {
        std::string name; // PNZ, cp1250
        std::int32_t textColour = 0, colour = 16777215;
        std::vector<std::pair<int, int>> ranges; // hour slots, both ends included
    };
    struct Period
    {
        std::int32_t id = 0;
        std::vector<Item> items;
        // the item of each hour slot, -1 for none; a later item wins a shared slot
        std::array<int, 168> hours{};
    };

    PeriodMarker() = default;
    static PeriodMarker fromTables(const AccountTables &tables);
    // One period from its OKRES field lines (POZ blocks among them); the SNs of its SNP lines.
    static Period parse(const std::vector<std::string> &lines, std::vector<std::int32_t> &vehicles);
    // The hour slot of a moment (days since 1899-12-30): (weekday - 1) * 24 + hour.
    static int slotOf(double when);

    bool empty() const { return m_byVehicle.empty(); }
    // The item in force for the vehicle at that moment; nullptr when none.
    const Item *itemAt(std::int32_t sn, double when) const;
    // Sets the period name and colours of every event whose vehicle has a period; events of other
    // vehicles keep theirs.
    void mark(std::span<EventRecord> events) const;
    // Flagi1 bit 13 (the period changed) on each event of a vehicle with a period whose item
    // differs from the item at the vehicle's event before it, as the server's metadata mark an
    // advanced period's change; `before` is the time of the vehicle's event before the first one
    // (below 0: none, so that the first event with an item states it).
    void markChanges(std::span<EventRecord> events, double before) const;

private:
    std::vector<Period> m_periods;
    std::map<std::int32_t, std::size_t> m_byVehicle; // SN -> period (the highest id when several)
};

} // namespace fleetsim
