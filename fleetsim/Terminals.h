#pragma once
// The emulator's in-cab terminals: which vehicles carry one and in which text form they take
// messages, when a terminal is connected, how a message sent to a terminal is delivered and read,
// what the drivers write back and of their own, and the photos their terminals take at stops.
//
// The vehicles with a terminal are those the simulation marks (VehicleSpec::terminal). A truck's
// terminal takes the formatted form (title, "|" line breaks, attachments: bit 22 of KST11 in the
// vehicle list); a van's or a car's the plain one.
//
// A terminal is connected all the time but for seeded gaps: in one hour of six (drawn per vehicle
// and hour) it loses its link for 5..15 minutes, starting at a seeded minute of that hour; the
// gap always ends within the hour. The current state's PO carries bit 15 while it is connected.
//
// A message sent to a vehicle with a terminal is taken by the server at once (WS 0, CM the moment
// the server took it), delivered 60..90 seconds after the later of its time and that moment, or
// at the end of a link gap it falls into (WS 1), and read by the driver 2..8 minutes after that
// (WS 2); each change stamps CM. A vehicle without a terminal never confirms a message. In three
// messages of four the driver answers, 1..5 minutes after he read it.
//
// At the stops where the simulated events carry a terminal message (Flagi1 bit 26,
// DayTruth::messages) the driver sends the same text from the terminal, at the same time; at half
// of those stops he reports the unloading later, before driving on, with a "<TCH>1;n</TCH>" block
// (n the pallets), and at two of three of these he photographs the delivery note: a photo
// "foto_<yymmddhhnnss>.jpg" whose time is the unloading message's.
//
// Every driver message carries ID above 0: the driver's identifier. Everything is a pure function
// of the fleet's seed, the vehicle, the day and the message: a state, an answer or a photo is
// made again from the sent message and the clock whenever it is asked for.

#include "fleetsim/ServerState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fleetsim {

class FleetModel;
struct VehicleSpec;

// The vehicle list's KST11 bit of a terminal taking the formatted form.
inline constexpr std::int32_t kFormattedTerminalBit = 1 << 22;
bool formattedTerminal(const VehicleSpec &v);
std::int32_t terminalSettingsWord(const VehicleSpec &v); // KST11

// The current state's PO bit of a connected terminal.
inline constexpr std::int32_t kTerminalConnectedBit = 1 << 15;
bool terminalConnected(const FleetModel &fleet, const VehicleSpec &v, double when);

inline constexpr int kDeliveryMinSeconds = 60, kDeliveryMaxSeconds = 90;
inline constexpr int kReadMinSeconds = 2 * 60, kReadMaxSeconds = 8 * 60;
inline constexpr int kAnswerMinSeconds = 60, kAnswerMaxSeconds = 5 * 60;

// The moments a sent message changes its state, whole seconds as date-times; 0: never.
struct MessageStages
{
    double taken = 0, delivered = 0, read = 0;
};
MessageStages messageStages(const FleetModel &fleet, const TextMessage &m);

// The state (WS) of a sent message at a moment and the stamp of its last change (CM) up to it.
struct MessageState
{
    int ws = 0;
    double cm = 0;
};
MessageState messageStateAt(const FleetModel &fleet, const TextMessage &m, double when);

// A message a driver sent from his terminal.
struct DriverMessage
{
    std::int32_t sn = 0;
    std::int32_t id = 0; // above 0: the driver's identifier
    double time = 0;     // whole seconds; also its CM
    std::string text;    // cp1250, line breaks as "|"
    std::string photo;   // the name of the photo taken with it, or empty
};

// The driver's answer to a sent message, none when he does not answer (or cannot: no terminal,
// no driver).
std::optional<DriverMessage> driverAnswer(const FleetModel &fleet, const TextMessage &m);
// The drivers' own messages of a vehicle's day, in time order (none without a terminal).
std::vector<DriverMessage> statusMessages(const FleetModel &fleet, int vehicleIndex, int day);
// The drivers' own messages are made for this many days up to today.
inline constexpr int kOwnMessageDays = 3;

// What the terminals of the vehicles (indexes) sent after `since` (strictly later) and at or
// before `now`: the answers to the sent messages, the drivers' own messages of the last
// kOwnMessageDays days and the messages put into the fleet (FleetModel::addTerminalMessage), in
// time order.
std::vector<DriverMessage> driverMessages(const FleetModel &fleet, const std::vector<int> &vehicles,
                                          const std::vector<TextMessage> &sent, double since,
                                          double now);

// One RQK block of the poll answer.
struct RqkBlock
{
    std::int32_t sn = 0;
    double cz = 0, cm = 0;
    std::int32_t id = 0; // 0 or less: to the terminal
    std::string text;    // cp1250, line breaks as they are
    int ws = 0;
};
// The messages of both directions changed after their stamp and at or before `now`: those sent
// to the terminals whose CM is after `sentSince` (CW), those from the terminals after
// `receivedSince` (CO); in CM order.
std::vector<RqkBlock> pollAnswer(const FleetModel &fleet, const std::vector<int> &vehicles,
                                 const std::vector<TextMessage> &sent, double sentSince,
                                 double receivedSince, double now);

// A document of a vehicle's conversation: a photo from the terminal or a file sent to it.
struct TerminalDocument
{
    std::int32_t sn = 0;
    double time = 0;
    std::string name;
    bool fromTerminal = true; // DOK; false: DOW
};
// "foto_yymmddhhnnss.jpg" of a moment.
std::string photoName(double when);
// The photos a vehicle's terminal took after `since` and at or before `now` (of the last
// kOwnMessageDays days), in time order.
std::vector<TerminalDocument> terminalPhotos(const FleetModel &fleet, int vehicleIndex,
                                             double since, double now);
// A vehicle's documents after `since` and at or before `now`: the photos of its terminal and the
// files uploaded for it (`uploads` of its account, those of its serial number), in time order.
std::vector<TerminalDocument> terminalDocuments(const FleetModel &fleet, int vehicleIndex,
                                                const std::vector<TerminalUpload> &uploads,
                                                double since, double now);
// The bytes of a photo the vehicle's terminal took by `now`, none for any other name.
std::optional<std::string> photoBytes(const FleetModel &fleet, const VehicleSpec &v,
                                      std::string_view name, double now);
// A small valid baseline JPEG (64 x 48, grey) of a delivery note, the same for the same key.
std::string photoJpeg(std::uint64_t key);

// The serial number an attachment name begins with ("SN_..."), 0 when it does not.
std::int32_t attachmentSerial(std::string_view name);

} // namespace fleetsim
