#pragma once
// The emulator's SMS gateway: who holds the telephone numbers of the simulated fleet, the replies
// of the drivers to the SMS an account sends them, the messages the drivers send of their own
// (the arrival at the day's first customer), and the drivers table (kind 6) of an account filled
// from the simulation, so that the client knows the drivers' numbers.
//
// Everything is a pure function of the fleet's seed, the vehicle, the day and the message: a
// reply is not kept anywhere, it is made again from the sent message whenever it is asked for.

#include "fleetsim/ServerState.h"
#include "fleetsim/Tables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fleetsim {

class FleetModel;

// The table kind of the account's drivers, and the SN the client gives its own driver records.
inline constexpr std::int32_t kDriversKind = 6;
inline constexpr std::int32_t kDriversTableSn = 10001;

// A telephone number as the client sends it: "48" and nine digits. Digits only; "+48" or "0048"
// in front, or nine digits without the country code, give the same; blanks and dashes between the
// digits are dropped. Empty for anything else.
std::string normalisedPhone(std::string_view number);

// Who holds a number: a driver of a vehicle (his index in VehicleSpec::drivers) or the vehicle's
// own telephone (driver -1).
struct PhoneHolder
{
    int vehicleIndex = -1;
    int driver = -1;
};
std::optional<PhoneHolder> phoneHolder(const FleetModel &fleet, std::string_view number);

// One SMS that reached the account's phones.
struct ReceivedSms
{
    std::string number; // as normalisedPhone gives it
    std::string text;   // cp1250, line breaks as they are
    double time = 0;    // whole seconds
};

// A driver answers an SMS this many seconds after it was sent (a few minutes).
inline constexpr int kReplyMinSeconds = 2 * 60;
inline constexpr int kReplyMaxSeconds = 7 * 60;
// The reply of the driver whose telephone got the message (number and cp1250 text as the account
// sent them) at `sent`: its text and delay drawn from the seed and the message. None when the
// number is not a driver's (a vehicle's telephone does not answer).
std::optional<ReceivedSms> driverReply(const FleetModel &fleet, std::string_view number,
                                       std::string_view text, double sent);

// The message the vehicle's driver sends on arriving at the day's first customer: this text at the
// start of the day plan's first customer stop. None on a day without one, or for a vehicle
// without a driver.
inline constexpr char kArrivalSmsText[] = "Jestem u klienta"; // UTF-8
std::optional<ReceivedSms> arrivalSms(const FleetModel &fleet, int vehicleIndex, int day);
// The drivers' own messages are made for this many days up to today.
inline constexpr int kOwnSmsDays = 3;

// What the account's phones received after `since` (whole seconds, strictly later) and at or
// before `now`: the replies to the messages the account sent (`sent`) and the own messages of the
// drivers of the account's vehicles (indexes) of the last kOwnSmsDays days, in time order.
std::vector<ReceivedSms> smsInbox(const FleetModel &fleet, const std::vector<int> &vehicles,
                                  const std::vector<TextMessage> &sent, double since, double now);

// Puts the drivers of the vehicles (indexes) into the account's drivers table: identifier, first
// name, surname, telephone (S_T1) and the vehicle in the first description line, each record
// under the driver's own number as its server id (XID = I_ID = DriverSpec::id). A driver the
// table holds already (by I_ID) is left as it is; the stamp of the kind moves to `now` when any
// was added. True when it added any.
bool seedDriversTable(AccountTables &t, const FleetModel &fleet, const std::vector<int> &vehicles,
                      double now);

} // namespace fleetsim
