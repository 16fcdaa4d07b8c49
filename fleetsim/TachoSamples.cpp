/*
 * Builds a fixed set of tachograph files in memory and then writes them into one folder. Some come
 * from a small card filled in by hand, some from cards and a vehicle unit simulated for trucks of
 * a demo fleet, some from blocks put together directly. Everything is gathered as pairs of name
 * and bytes, so writing starts only once all the contents exist. A fleet without a fitting truck
 * just leaves that truck's files out, while a folder or file that cannot be made ends the call
 * with false.
 */
#include "fleetsim/TachoSamples.h"

#include "fleetsim/Simulation.h"
#include "fleetsim/TachoFile.h"
#include "fleetsim/TachoFileSim.h"
#include "fleetsim/Text.h"

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace fleetsim {

namespace {

// Returns the vehicle's own index, as the simulation calls take it, or -1 when no truck fits. With
// crew false a truck with one driver or none matches.
int firstTruck(const FleetModel &fleet, bool crew)
{
    for (const VehicleSpec &v : fleet.vehicles())
        if (v.kind == VehicleKind::Truck && (v.drivers.size() > 1) == crew)
            return v.index;
    return -1;
}

// A small card with every record EF holding a few filled slots among empty ones.
TachoDriverCard smallCard()
{
    TachoDriverCard c;
    c.seed = 3;
    c.cardNumber = "PL00000000012300";
    c.surname = "Próbny";
    c.firstNames = "Łukasz";
    c.licenceNumber = "00123/20/0000";
    c.issueDate = tachoTime(2024, 1, 10);
    c.validityBegin = c.issueDate;
    c.expiryDate = tachoTime(2029, 1, 9);
    c.eventTypes = 2;
    c.eventsPerType = 3;
    c.faultTypes = 1;
    c.faultsPerType = 2;
    c.activityBufferSize = 200;
    c.vehicleRecords = 3;
    c.placeRecords = 4;
    c.specificConditionRecords = 2;
    TachoRegistration truck;
    truck.number = "WX 12345";
    // The two types of three slots make six: this list fills slots 0 and 3, the first of each
    // type, and stops after four.
    c.events = {{0x05, tachoTime(2026, 3, 2, 7), tachoTime(2026, 3, 2, 7, 1), truck},
                {},
                {},
                {0x07, tachoTime(2026, 3, 3, 9), tachoTime(2026, 3, 3, 9, 5), truck}};
    c.faults = {{0x35, tachoTime(2026, 3, 4, 12), tachoTime(2026, 3, 4, 13), truck}};
    for (int d = 0; d < 4; ++d) {
        TachoCardDay day;
        day.date = tachoTime(2026, 3, 2 + d);
        day.presenceCounter = std::uint32_t(d + 1);
        day.distanceKm = std::uint32_t(100 * d);
        day.changes = {{.minute = 0, .activity = 0}, {.minute = 360 + d, .activity = 3}};
        c.days.push_back(day);
    }
    // A day record takes 12 bytes and 2 per change, so 16 here. From offset 150 the fourth record
    // starts at 198 and runs past the end of the 200 bytes, continuing at the start.
    c.oldestDayOffset = 150; // the buffer wraps
    c.vehicles = {{1000, 1200, tachoTime(2026, 3, 2, 6), tachoTime(2026, 3, 2, 18), truck, 1}};
    c.places = {{tachoTime(2026, 3, 2, 6), 0, kNationPoland, 0, 1000}};
    c.specificConditions = {{tachoTime(2026, 3, 3, 20), 3}};
    return c;
}

} // namespace

bool writeTachoSamples(const std::string &folder, std::string *error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        if (error)
            *error = "cannot make " + folder + ": " + ec.message();
        return false;
    }
    FleetModel fleet(7, 30);
    // 2 March and 27 days more is 29 March 2026, the last Sunday of March, so the last day of the
    // period holds the spring change of the clocks.
    const int first = int(dateTimeFrom(2026, 3, 2)), last = first + 27;
    std::vector<std::pair<std::string, std::string>> files;

    const TachoDriverCard small = smallCard();
    files.emplace_back("card_small.ddd", tachoDriverCardFile(small));
    TachoDriverCard unsigned_ = small;
    unsigned_.signatures = false;
    files.emplace_back("card_small_unsigned.ddd", tachoDriverCardFile(unsigned_));
    files.emplace_back("card_later_generation.ddd", tachoLaterGenerationCardFile(small));
    if (const int truck = firstTruck(fleet, false); truck >= 0) {
        if (const auto card = simulatedDriverCard(fleet, truck, 0, first, last))
            files.emplace_back("card_28_days.ddd", tachoDriverCardFile(*card));
        if (const auto vu = simulatedVehicleUnit(fleet, truck, last - 6, last)) {
            const std::string unit = tachoVehicleUnitFile(*vu);
            files.emplace_back("vu_7_days.ddd", unit);
            // a card's blocks and a unit's blocks in one file
            files.emplace_back("card_and_vu.ddd", tachoDriverCardFile(small) + unit);
        }
    }
    if (const int crew = firstTruck(fleet, true); crew >= 0)
        if (const auto card = simulatedDriverCard(fleet, crew, 1, first, first + 6))
            files.emplace_back("card_codriver.ddd", tachoDriverCardFile(*card));
    // card data read through a vehicle unit, and the blocks that are kept as bytes
    files.emplace_back("vu_card_data.ddd",
                       tachoVuFile({{0x06, {}, {}}}) + tachoDriverCardFile(small));
    TachoBlock11Record r;
    r.card.number = "PL00000000012300";
    r.data = std::string(30, '\3');
    r.begin = tachoTime(2026, 3, 2);
    r.end = tachoTime(2026, 3, 3);
    r.value = 7;
    files.emplace_back("vu_blocks_11_13_14.ddd",
                       tachoVuFile({{0x11, tachoVuBlock11Data(std::string(15, '\1'), {r, r}), {}},
                                    {0x13, tachoVuBlock13Data(std::string(30, '\2'), {r}), {}},
                                    {0x14, tachoVuBlock14Data(0x1234), {}}}));

    for (const auto &[name, bytes] : files) {
        const std::string path = folder + "/" + name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        // Checked after the close, because buffered bytes may reach the disk only then and a full
        // disk would show no earlier. Files already written stay in the folder.
        if (!out) {
            if (error)
                *error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

} // namespace fleetsim
