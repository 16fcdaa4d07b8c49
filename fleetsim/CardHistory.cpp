/*
 * Works out which driver card files an account's trucks have produced by a given moment, and
 * answers for their list and contents. Nothing is stored: each call derives the files again from
 * the fleet, the driver and the time, so a listed name can be recomputed and matched later. One
 * driver's download days come first, then the account's fault switches are laid over the newest
 * files of one chosen driver, and the result becomes DOK fields or the bytes of one card. Listing
 * and answering agree only while both choose that driver from the same vehicle list.
 */
#include "fleetsim/CardHistory.h"

#include "fleetsim/Accounts.h"
#include "fleetsim/Backend.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <cstdio>

namespace fleetsim {

namespace {

// Drawn apart from every other use of the seed.
constexpr std::uint64_t kHistoryPhaseTag = 0xCA4D0001;

std::string historyFileName(const VehicleSpec &v, int driver, int downloadDay, bool laterGeneration)
{
    return tachoCardFileName(v, driver, downloadDay, kCardHistoryHour * 60 + kCardHistoryMinute,
                             laterGeneration ? 2 : 1);
}

bool historyTruck(const FleetModel &fleet, int vi)
{
    return vi >= 0 && std::size_t(vi) < fleet.vehicles().size()
           && fleet.vehicles()[std::size_t(vi)].kind == VehicleKind::Truck;
}

// The driver whose files the switches spoil, as (vehicle index, driver); (-1, 0) when the
// vehicles hold no truck.
std::pair<int, int> historyFaultDriver(const FleetModel &fleet, const std::vector<int> &vehicles)
{
    int first = -1;
    for (int vi : vehicles) {
        if (!historyTruck(fleet, vi) || fleet.vehicles()[std::size_t(vi)].drivers.empty())
            continue;
        // The fallback when every truck with drivers is hurried.
        if (first < 0)
            first = vi;
        if (!fleet.vehicles()[std::size_t(vi)].hurried)
            return {vi, 0};
    }
    return {first, 0};
}

// Expects one driver's files, oldest first. Each switch has its own place counted from the newest:
// last the later generation, second last the truncated one, third last the refused one. With two
// files the refusal finds no place and the other two still apply. The size checks also keep the
// unsigned n - 3 from wrapping. Each new download moves the places on by one file.
void applyHistoryFaults(const FleetModel &fleet, std::vector<CardHistoryFile> &files,
                        const CardSwitches &switches)
{
    const std::size_t n = files.size();
    if (switches.refusedStatus > 0 && switches.refusedStatus != status::Ok && n >= 3) {
        files[n - 3].fault = CardFileFault::Refused;
        files[n - 3].status = switches.refusedStatus;
    }
    if (switches.truncated && n >= 2)
        files[n - 2].fault = CardFileFault::Truncated;
    if (switches.laterGeneration && n >= 1) {
        CardHistoryFile &f = files[n - 1];
        f.fault = CardFileFault::LaterGeneration;
        // The name depends on the generation, so it is rebuilt along with the fault.
        f.name = historyFileName(fleet.vehicles()[std::size_t(f.vehicleIndex)], f.driver,
                                 f.downloadDay, true);
    }
}

} // namespace

CardSwitches cardSwitchesOf(const Account &account)
{
    CardSwitches s;
    s.refusedStatus = account.cardRefusedStatus;
    s.truncated = account.cardTruncated;
    s.laterGeneration = account.cardLaterGeneration;
    return s;
}

std::vector<CardHistoryFile> driverCardHistory(const FleetModel &fleet, int vi, int driver,
                                               double now)
{
    std::vector<CardHistoryFile> out;
    if (!historyTruck(fleet, vi))
        return out;
    const VehicleSpec &v = fleet.vehicles()[std::size_t(vi)];
    if (driver < 0 || std::size_t(driver) >= v.drivers.size())
        return out;
    // A fixed offset from 0 to the interval less one, so that drivers need not all download on the
    // same day. The time is not part of the hash, so the days stay put between calls.
    const int phase = int(simulationHash(fleet.seed(), kHistoryPhaseTag, std::uint64_t(v.id),
                                         std::uint64_t(driver))
                          % kCardHistoryInterval);
    const double moment = (kCardHistoryHour * 60 + kCardHistoryMinute) / 1440.0;
    // the downloads up to now, compared on the card's clock
    const double nowUtc = utcFromPolishTime(now);
    // The first download comes at least one whole interval after the start day. One due on day 100
    // appears once nowUtc reaches 100 + moment.
    for (int day = FleetModel::kStartDay + kCardHistoryInterval + phase; day + moment <= nowUtc;
         day += kCardHistoryInterval) {
        CardHistoryFile f;
        f.name = historyFileName(v, driver, day, false);
        f.vehicleIndex = vi;
        f.driver = driver;
        f.sn = v.sn;
        f.vehicleId = v.id;
        f.downloadDay = day;
        // A download on day 100 ends its history at day 99; near the start of the simulation the
        // history is shorter than kCardHistoryDays.
        f.firstDay = std::max(FleetModel::kStartDay, day - kCardHistoryDays);
        f.lastDay = day - 1;
        out.push_back(std::move(f));
    }
    return out;
}

std::vector<CardHistoryFile> cardHistory(const FleetModel &fleet, const std::vector<int> &vehicles,
                                         double now, const CardSwitches &switches)
{
    const auto [faultVehicle, faultDriver] = historyFaultDriver(fleet, vehicles);
    std::vector<CardHistoryFile> out;
    for (int vi : vehicles) {
        if (!historyTruck(fleet, vi))
            continue;
        for (std::size_t d = 0; d < fleet.vehicles()[std::size_t(vi)].drivers.size(); ++d) {
            std::vector<CardHistoryFile> files = driverCardHistory(fleet, vi, int(d), now);
            if (vi == faultVehicle && int(d) == faultDriver)
                applyHistoryFaults(fleet, files, switches);
            out.insert(out.end(), std::make_move_iterator(files.begin()),
                       std::make_move_iterator(files.end()));
        }
    }
    return out;
}

std::optional<TachoDriverCard> cardHistoryCard(const FleetModel &fleet, const CardHistoryFile &f)
{
    // the buffer holds the day of the download too, as the card's current day
    return simulatedDriverCard(fleet, f.vehicleIndex, f.driver, f.firstDay, f.downloadDay);
}

// Stops at lastDay, unlike the card itself, which also holds the unfinished download day.
std::vector<TachoDayTruth> cardHistoryDays(const FleetModel &fleet, const CardHistoryFile &f)
{
    return tachoCardDays(fleet, f.vehicleIndex, f.driver, f.firstDay, f.lastDay);
}

// Empty when there is no card. A refused file gets ordinary bytes here, so the caller has to check
// its status first.
std::string cardHistoryBytes(const FleetModel &fleet, const CardHistoryFile &f)
{
    const std::optional<TachoDriverCard> card = cardHistoryCard(fleet, f);
    if (!card)
        return {};
    if (f.fault == CardFileFault::LaterGeneration)
        return tachoLaterGenerationCardFile(*card);
    if (f.fault != CardFileFault::Truncated)
        return tachoDriverCardFile(*card);
    // cut in the middle of the activity EF, as a transfer that broke off leaves it
    std::size_t at = 0;
    // Sums the blocks before the activity data, each with a 5-byte header. If that block starts at
    // 300 and holds 1000 bytes, the file ends at 805: the header is whole, half the data is gone.
    for (const TachoEf &ef : tachoDriverCardEfs(*card)) {
        if (ef.fid == 0x0504 && ef.type == 0)
            return tachoDriverCardFile(*card).substr(0, at + 5 + ef.data.size() / 2);
        at += 5 + std::min<std::size_t>(ef.data.size(), 0xFFFF);
    }
    return {};
}

// The serial number filters only after the faults are placed, so asking for one vehicle does not
// move them to another driver. Refused files are listed as well.
void listCardHistory(CommandContext &ctx, std::optional<std::int32_t> sn, TagWriter &out)
{
    std::vector<int> vehicles = ctx.backend.vehiclesOf(*ctx.account);
    for (const CardHistoryFile &f :
         cardHistory(ctx.backend.fleet(), vehicles, ctx.now, cardSwitchesOf(*ctx.account)))
        if (!sn || f.sn == *sn)
            out.field("DOK", f.name);
}

// No value means that the name is not one of these files for this account; a refused file does
// give an answer, with its error status.
std::optional<Answer> cardHistoryAnswer(CommandContext &ctx, const std::string &name)
{
    // the serial number in front picks the vehicle, so only its drivers' files are worked out
    const auto sn = parseInt32(name.substr(0, name.find('_')));
    if (!sn || !ctx.account->seesVehicle(*sn))
        return std::nullopt;
    const FleetModel &fleet = ctx.backend.fleet();
    const VehicleSpec *v = fleet.bySn(*sn);
    if (!v || v->kind != VehicleKind::Truck)
        return std::nullopt;
    const std::vector<int> vehicles = ctx.backend.vehiclesOf(*ctx.account);
    const auto [faultVehicle, faultDriver] = historyFaultDriver(fleet, vehicles);
    for (std::size_t d = 0; d < v->drivers.size(); ++d) {
        std::vector<CardHistoryFile> files = driverCardHistory(fleet, v->index, int(d), ctx.now);
        // Must come before the name comparison, because the later-generation switch renames the
        // newest file.
        if (v->index == faultVehicle && int(d) == faultDriver)
            applyHistoryFaults(fleet, files, cardSwitchesOf(*ctx.account));
        for (const CardHistoryFile &f : files) {
            if (f.name != name)
                continue;
            if (f.status != status::Ok)
                return Answer::error(f.status, "Plik karty niedostępny: " + fromCp1250(name));
            Answer a;
            a.body = cardHistoryBytes(fleet, f);
            a.note = "plik karty kierowcy";
            return a;
        }
    }
    return std::nullopt;
}

} // namespace fleetsim
