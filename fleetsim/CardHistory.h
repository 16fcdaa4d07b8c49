#pragma once
// The driver-card files the server keeps beside those of finished remote downloads: every truck
// driver's card is downloaded once a week, and each download holds the last four weeks of his
// days as the tachograph file writer lays them out from the activity timeline.
//
// Nothing is kept: the list is worked out from the seed and the clock on every request, and a
// file's bytes are made when it is asked for, so a server that runs for years starts as fast as a
// new one. The same seed and clock give the same names and the same bytes.
//
// Names: SN_vehicleid_C_yyyymmdd_hhmm_Surname_Firstname_slot_generation_cardnumber.DDD, the date
// and time those of the download in UTC (the card's own clock), slot 1 for the truck's driver and
// 2 for its co-driver, generation 1 or 2 (the card's), the text in cp1250 ("_" inside a name part
// becomes "-", so that the parts split where they should): tachoCardFileName (TachoFileSim.h),
// which names the finished remote downloads too.

#include "fleetsim/TachoFileSim.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fleetsim {

struct Account;
struct Answer;
struct CommandContext;
class FleetModel;
class TagWriter;

// A card is downloaded every this many days; a download holds the complete days of this many
// days before it (the least a card keeps), besides the day of the download itself.
inline constexpr int kCardHistoryInterval = 7;
inline constexpr int kCardHistoryDays = 28;
// The download moment on its UTC day.
inline constexpr int kCardHistoryHour = 23, kCardHistoryMinute = 59;

// What the account's switches make of one file of its history.
enum class CardFileFault {
    None,
    Refused,         // the request for it answers the switch's status instead of the bytes
    Truncated,       // its bytes end in the middle of the activity EF
    LaterGeneration, // a later-generation card: its first-generation EFs, then the later ones
};

// The account's switches (the accounts file's KARTYODMOWA, KARTYUCIETE, KARTYGEN2). Each one
// spoils one file of one driver: the first truck driver of the account's vehicles who is not the
// hurried one (the first truck's driver when all are), whose third newest file is refused, second
// newest truncated and newest of the later generation.
struct CardSwitches
{
    // The status of the refused file; 0 (or 200): no file refused. The protocol's statuses lie in
    // 201..299 (201 makes the client log in again and ask once more).
    int refusedStatus = 0;
    bool truncated = false;
    bool laterGeneration = false;
};
CardSwitches cardSwitchesOf(const Account &account);

struct CardHistoryFile
{
    std::string name; // cp1250, as the list gives it
    int vehicleIndex = 0;
    int driver = 0; // 0 the truck's driver, 1 its co-driver
    std::int32_t sn = 0, vehicleId = 0;
    int downloadDay = 0; // UTC day of the download, the date in the name
    // The complete days the file holds, which a reader lists: the days before the download day
    // (the card's current day is in the buffer too, where the newest-record pointer points).
    int firstDay = 0, lastDay = 0;
    CardFileFault fault = CardFileFault::None;
    int status = 200; // what the request for the file answers
};

// The files of one driver downloaded by `now` (local date-time), oldest first: the first on a day
// of the fleet's first two weeks drawn for the driver, then every kCardHistoryInterval days. No
// faults. Empty for a vehicle that is not a truck or a driver it does not have.
std::vector<CardHistoryFile> driverCardHistory(const FleetModel &fleet, int vehicleIndex,
                                               int driver, double now);
// The files of every truck driver of the vehicles (indexes), vehicle by vehicle, driver by
// driver, oldest first, with the switches' faults.
std::vector<CardHistoryFile> cardHistory(const FleetModel &fleet, const std::vector<int> &vehicles,
                                         double now, const CardSwitches &switches);

// The card whose download the file is (its days, the buffer's wrap offset): the ground truth.
std::optional<TachoDriverCard> cardHistoryCard(const FleetModel &fleet, const CardHistoryFile &f);
// The days the file holds as the card keeps them (firstDay..lastDay).
std::vector<TachoDayTruth> cardHistoryDays(const FleetModel &fleet, const CardHistoryFile &f);
// The bytes the server hands out for the file (a refused file's bytes too, which it never sends).
std::string cardHistoryBytes(const FleetModel &fleet, const CardHistoryFile &f);

// DDDListaPlikow: a DOK line for each file of the account's history (of the one vehicle when
// `sn` is given).
void listCardHistory(CommandContext &ctx, std::optional<std::int32_t> sn, TagWriter &out);
// BinTransPlikTemp with LOC 2: the file of that name from the account's history, or its refusal;
// nullopt for a name the history does not hold.
std::optional<Answer> cardHistoryAnswer(CommandContext &ctx, const std::string &name);

} // namespace fleetsim
