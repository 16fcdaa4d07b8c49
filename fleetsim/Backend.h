#pragma once
// The protocol core of the emulator without HTTP: parses a request body, checks the session,
// runs the command's handler and logs the exchange. The HTTP front (FleetServer) and tests call it.

#include "fleetsim/Accounts.h"
#include "fleetsim/ControlUnit.h"
#include "fleetsim/MapService.h"
#include "fleetsim/PreparedFiles.h"
#include "fleetsim/RequestLog.h"
#include "fleetsim/ServerState.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Tables.h"

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace fleetsim {

// HTTP statuses the emulator answers with (the protocol carries results as 2xx statuses).
namespace status {
inline constexpr int Ok = 200;
inline constexpr int SessionUnknown = 201;   // empty body: log in again and repeat
inline constexpr int BadLogin = 202;         // wrong login or password
inline constexpr int AreaLimit = 203;        // the account keeps as many areas as it may
inline constexpr int Unavailable = 205;      // the account's authorisation data are not available
inline constexpr int BadParameter = 207;     // a parameter is missing, not a number, not a date...
inline constexpr int Malformed = 208;        // no command in the body, or not tag text at all
inline constexpr int UnknownCommand = 209;   // a command the emulator does not answer
inline constexpr int NoSmsPermission = 214;  // the account may not send SMS
inline constexpr int NoExportGroup = 215;    // the account has no export group (SMS)
inline constexpr int NotAllowed = 220;       // the account may not use this service (table kind)
inline constexpr int NumberNotAllowed = 225; // the SMS's number is not on the account's list
inline constexpr int Internal = 299;         // the handler failed; see the request log
} // namespace status

struct Options
{
    std::uint16_t port = 0;               // 0: a free port chosen by the system
    std::uint16_t portLast = 0;           // above `port`: listen on the range port..portLast
    std::vector<std::uint16_t> deadPorts; // ports of the range that do not answer
    bool deadPortsSilent = false; // dead ports accept connections and never answer (else refuse)
    std::string dataDir;          // where accounts, notices and the log file are kept
    std::uint32_t seed = 1;       // the demo fleet's seed
    int vehicles = 40;            // size of the demo fleet
    int threads = 16;             // request threads per listening port
    int sessionIdleSeconds = 1800;
    std::uint64_t sessionSeed = 0; // 0: unpredictable session ids
    bool requestLogFile = false;   // also write the request log to <data>/requests.log
    std::function<double()> clock; // local date-time; empty: the machine's clock
    // TransPlikCzyJest answers 210 (not ready) this many times before a prepared file is ready
    int preparedFileNotReady = 2;
    // the folder of the web map pages answered to GET requests at their paths; empty: "web"
    // beside the executable
    std::string webDir;
    // the map server stand-in's own loopback listener for the direct mode: -1 none, 0 a free port
    int mapPort = -1;
    std::string mapDataFile; // empty: the build's map data file
    std::size_t mapCacheTiles = 4096;
    // A demo account the server creates starts with the simulation's town zones and depots as its
    // areas and a few stay-zone rules over them (DemoTables.h). The program turns it on; tests
    // that count their own areas and alarms keep the account empty.
    bool demoTables = false;
    // A demo account the server creates also finds the seeded tables of the cost and per-diem
    // windows (DemoTables.h: the drivers' charges), made from the fleet's drivers. The program
    // and the tests of those windows turn it on; the others keep those kinds empty.
    bool seededTables = false;
    // A demo account the server creates finds a set of navigation vehicle templates in its store
    // (VehicleTemplates.h). The program turns it on; tests that list their own templates keep the
    // folder empty.
    bool demoVehicleTemplates = false;
    // The simulated farms (Farm.h): their machines after the fleet's vehicles, and in a demo
    // account the server creates, their fields, yards and implements. The demo turns it on; with
    // it off the fleet and the account are what they were without farms.
    bool farm = false;
    // The fleet's own fuel dispensers (Dispensers.h) after all the vehicles. The program turns it
    // on; with it off the fleet is what it was without them.
    bool dispensers = false;
    // The handover protocols of three vehicles (Handovers.h) among the terminals' documents. The
    // program turns it on; with it off the document lists are what they were without them.
    bool handovers = false;
};

struct Answer
{
    int status = status::Ok;
    std::string body; // cp1250 tag text or a zlib stream
    std::string note; // for the request log
    static Answer error(int code, const std::string &reasonUtf8);
};

struct ParsedRequest
{
    std::string_view body;
    std::optional<std::string_view> session;
    std::optional<std::string_view> command;
    std::optional<std::string_view> tag(std::string_view name) const;
};

class Backend;

struct CommandContext
{
    Backend &backend;
    const ParsedRequest &request;
    double now = 0;
    std::string session;            // the valid session (empty for the login)
    std::optional<Account> account; // its account

    // Reading parameters: a failure throws BadRequest, which becomes status 207 with the text.
    std::optional<std::int32_t> optionalInt(std::string_view tag) const;
    std::int32_t requiredInt(std::string_view tag) const;
    std::optional<double> optionalDate(std::string_view tag) const; // empty value = none
    double requiredDate(std::string_view tag) const;
    std::string text(std::string_view tag) const; // cp1250, empty when missing
};

struct BadRequest
{
    std::string reason; // UTF-8
};

using CommandHandler = std::function<Answer(CommandContext &)>;

class CommandTable
{
public:
    void add(std::string name, CommandHandler handler, bool needsSession = true);
    struct Entry
    {
        CommandHandler handler;
        bool needsSession = true;
    };
    const Entry *find(std::string_view name) const;
    std::vector<std::string> names() const;
    // Names added more than once (the later handler replaced the earlier one).
    const std::vector<std::string> &repeated() const { return m_repeated; }

    // Every command the emulator answers.
    static CommandTable standard();

private:
    std::map<std::string, Entry, std::less<>> m_entries;
    std::vector<std::string> m_repeated;
};

// Registration of each group of commands (one file each).
void registerLoginCommands(CommandTable &table);
void registerVehicleCommands(CommandTable &table);
void registerEventCommands(CommandTable &table);
void registerTableCommands(CommandTable &table);
void registerAreaCommands(CommandTable &table);
void registerSignalCommands(CommandTable &table);
void registerFileCommands(CommandTable &table);
void registerIconCommands(CommandTable &table);
// The picture the icon command answers for a number (a whole BMP file).
std::string iconBitmap(int number);
void registerDddCommands(CommandTable &table);
void registerFileCommands(CommandTable &table);
void registerJobCommands(CommandTable &table);
// A driving-style job (RAWOdczytajStyleJazdyPoj with WTLE 1) of the vehicles (ids): it advances
// by one vehicle per progress question like the recalculations, and once finished its records
// (already grouped by vehicle) lie zlib-compressed as "<job id>.trs" in the account's
// lokalizacja0/ for BinTransPlikTemp. The job id.
std::string startStyleJob(CommandContext &ctx, std::size_t vehicles, std::string records);
void registerStateCommands(CommandTable &table);
void registerCatalogueCommands(CommandTable &table);
void registerRawCommands(CommandTable &table);
void registerBuilderCommands(CommandTable &table);

// Shared pieces of the answers.
class TagWriter;
// One ZDARZENIE block (the current-state form of an event) with its STAN blocks. The devices of
// the engine-hours vehicles and of the vehicles with a terminal are of the newer kind (version
// kNewerDeviceVersion): their blocks carry raw voltage bytes and the four AX words instead of the
// voltages in tenths of a volt, and PO bit 15 while the terminal is connected (Terminals.h).
void currentEventBlock(TagWriter &w, const FleetModel &fleet, const VehicleSpec &v,
                       const EventRecord &e);
inline constexpr int kNewerDeviceVersion = 120;
bool newerDevice(const VehicleSpec &v);
// The current state's PO: stateWord with the terminal's connection bit.
std::int32_t currentStateWord(const FleetModel &fleet, const VehicleSpec &v, const EventRecord &e);
// The AX1..AX4 words of a newer device's current event, as its client unpacks them: AX2 byte 1
// the satellites, and the engine-time counter in minutes over AX4 bytes 3, 2 and AX3 bytes 3, 2
// (low byte first), which lands as one 32-bit number at offset 166 of the state record. The
// drivers travel in the data items only (AX4 bytes 0, 1 stay 0, as the older devices' field);
// the analog values and counters stay 0.
std::array<std::uint32_t, 4> newerDeviceWords(const VehicleSpec &v, const EventRecord &e);
// The raw voltage bytes of a newer device: the main supply on the 40..79 firmwares' scale, which
// the live tables read for every newer device, and the reserve battery as tenths of a volt above
// 3 V (1..15).
std::uint8_t newerMainVoltageByte(double volts);
std::uint8_t newerReserveVoltageByte(double volts);
// The older devices (version kOlderDeviceVersion) send their own raw bytes too: the main supply in
// 0.1425 V steps (up to 18.1 V: a 24 V vehicle's byte stays at its top, its voltage travels in
// VMV and in data item 56), the reserve the same way 1.3 V below the battery, as the client
// decodes them; and the satellites in view (LST).
inline constexpr int kOlderDeviceVersion = 30;
std::uint8_t olderVoltageByte(double volts);
std::uint8_t olderReserveVoltageByte(double volts);
int satellites(const EventRecord &e);
// The device's state word PO of an event as the older forms carry it: the report kind in its
// high byte (1 active while the ignition is on, 2 standby), bit 1 the position fix (clear at the
// start of a gap in the data, where the device lost it).
bool positionFix(const EventRecord &e);
int reportKind(const EventRecord &e);
std::int32_t stateWord(const EventRecord &e);
// The inputs of the older forms of the event blocks: these devices report the ignition on input
// 16 as well, which the client's readers of older devices take it from.
inline std::int32_t olderInputs(const EventRecord &e)
{
    return e.Wejscia | ((e.Wejscia & 1) << 15);
}
// The older forms' LL: the odometer in whole kilometres.
inline std::int32_t odometerKm(const EventRecord &e)
{
    return e.Licznik2 / 1000;
}
// The service words of the vehicle list: KSY27 (low half the service interval / 10, high half
// the correction / 10) and K3EX, whose bit 13 says the service counts engine hours. Every fourth
// vehicle from the second has a service every 15000 km; the third counts engine hours, and so
// does every farm machine (its events' own engine minutes, Farm.h). Both the
// second and the third are due at the moment asked: the second's interval is its odometer then
// rounded up to the next ten kilometres, the third's its engine hours (engineMinutes div 60)
// rounded up to the next ten hours, so that 1 to 10 km or hours remain.
bool countsEngineHours(const VehicleSpec &v);
struct ServiceWords
{
    std::int32_t ksy27 = 0;
    std::int32_t k3ex = 0;
};
ServiceWords serviceWords(const FleetModel &fleet, const VehicleSpec &v, double now);
// The 336-byte route position record of an event (GetZdarzeniaBin7: vehicle id at 0, time at 8,
// longitude and latitude as doubles at 16 and 24, ...), the 40-byte light record (its position
// moved by a few metres of receiver noise while the vehicle stands with the ignition off, when
// asked) and the 304-byte archive record. `lossFollows`: the next event is a fuel loss.
std::string routePositionRecord(const VehicleSpec &v, const EventRecord &e,
                                bool lossFollows = false);
std::string lightEventRecord(const VehicleSpec &v, const EventRecord &e, bool noisy = false);
std::string archiveEventRecord(const VehicleSpec &v, const EventRecord &e);
// The parked-silence switch: the parked reports of the vehicle whose SN it names are left out of
// the older downloads for the 40 minutes after 01:00 of each day (0: off), so that the day holds
// a silence of more than 35 minutes while the vehicle stands.
bool inParkedSilence(const Backend &b, const VehicleSpec &v, const EventRecord &e);
// OKRESOD..OKRESDO of a request (at most 400 days; 207 otherwise), cut to the present and to what
// the account may see; false when nothing is left.
bool requestPeriod(CommandContext &ctx, double &from, double &to);
// Vehicle serial numbers of a comma list (empty items skipped; 207 for anything unreadable).
std::vector<std::int32_t> serialList(std::string_view list, std::string_view tag);
// The required comma list of numbers under the tag (empty items skipped; 207 for anything
// unreadable or more than 10000 items).
std::vector<std::int32_t> numberList(const CommandContext &ctx, std::string_view tag);
// The days of OKRESOD..OKRESDO, at most 400 (207 otherwise).
inline constexpr int kMaxRequestDays = 400;
std::pair<int, int> dayRange(const CommandContext &ctx);
void registerDailySumCommands(CommandTable &table);
// TermometryPojazdu: the names of a vehicle's thermometers.
void registerThermometerCommands(CommandTable &table);
void registerDriverTachoCommands(CommandTable &table);
// The 204-byte driver-logger reading of a vehicle now (kind 7, its SN, the data-item area with the
// drivers' items 35, 36, 37, 67 and 68 while a truck's driver is logged in).
std::string driverLoggerReading(const FleetModel &fleet, int vehicleIndex, double now);
// The start of the driver's last working day at or before now (its first ignition); 0 when he
// did not work in the last 14 days.
double driverDayStart(const FleetModel &fleet, int vehicleIndex, double now);
void registerMapCommands(CommandTable &table);

struct Session
{
    std::string login;
    double lastUse = 0;
    std::int32_t subAccount = 0; // a sub-account's session (SubAccountSessions.h); 0: the account's
};

class Backend
{
public:
    explicit Backend(Options options);
    ~Backend();
    // Loads the accounts (creating the demo account); false with a reason on failure.
    bool init(std::string *error = nullptr);

    const Options &options() const { return m_options; }
    FleetModel &fleet() { return *m_fleet; }
    const FleetModel &fleet() const { return *m_fleet; }
    AccountStore &accounts() { return m_accounts; }
    RequestLog &log() { return m_log; }
    TableStore &tables() { return m_tables; }
    ServerState &state() { return m_state; }
    // The control units of the vehicles (RozkazPLK / CheckPLK) and their memories.
    ControlUnits &controlUnits() { return m_controlUnits; }
    PreparedFiles &preparedFiles() { return m_prepared; }
    CommandTable &commands() { return m_commands; }
    // The map server stand-in: the tunnel commands and the direct listener reach the same one.
    MapService &map() { return *m_map; }
    // How many readiness questions a new prepared file answers "not yet" (tests change it).
    void setPreparedFileNotReady(int polls) { m_preparedNotReady = polls; }
    int preparedFileNotReady() const { return m_preparedNotReady; }
    // The drivers' raw tachograph data as if the devices last reported 61 minutes ago (tests).
    void setRawTachoStale(bool stale) { m_rawTachoStale = stale; }
    bool rawTachoStale() const { return m_rawTachoStale; }
    // The vehicle (SN) whose older downloads keep a 40-minute silence while parked; 0: none.
    void setParkedSilence(std::int32_t sn) { m_parkedSilence = sn; }
    std::int32_t parkedSilence() const { return m_parkedSilence; }
    // Recalculation jobs started while set never reach their end (the cancel of a client).
    void setRecalculationStalls(bool stalls) { m_recalculationStalls = stalls; }
    bool recalculationStalls() const { return m_recalculationStalls; }
    // Every WEDWP_Progress question is answered with a server error while set (a dead server).
    void setProgressFails(bool fails) { m_progressFails = fails; }
    bool progressFails() const { return m_progressFails; }
    // The light records of standing vehicles carry the noise of their receivers.
    void setParkedPositionNoise(bool noisy) { m_parkedNoise = noisy; }
    bool parkedPositionNoise() const { return m_parkedNoise; }
    // GetTachoDaneKierowcow alternates the records of its (vehicle, day) groups, so that each
    // group comes again later in the answer (tests of the client's cache).
    void setTachoGroupsInterleaved(bool on) { m_tachoInterleaved = on; }
    bool tachoGroupsInterleaved() const { return m_tachoInterleaved; }

    // The folder of the accounts' files (uploads, prepared files, the remote store): <data>/pliki,
    // or without a data folder a private temporary one, removed with the backend.
    std::string filesRoot() const;
    // An account's remote-store folder of a kind as the client names it ("ZleceniaZestawy",
    // "Zlecenia\260310"); empty when the login or a part of the kind is not a plain name.
    std::string storeFolder(const std::string &login, const std::string &kind) const;
    // Puts a file into an account's remote store as the provider does (the stage-type sets; tests
    // place their own); false with a reason when a name is not plain or the file cannot be written.
    bool placeStoreFile(const std::string &login, const std::string &kind, const std::string &name,
                        const std::string &data, std::string *error = nullptr);
    // Removes every file of an account's store folder; the folder itself stays.
    bool clearStoreFolder(const std::string &login, const std::string &kind);

    double now() const;
    void setClock(std::function<double()> clock);

    // Sessions.
    std::string openSession(const std::string &login, std::int32_t subAccount = 0);
    std::optional<Session> session(std::string_view id); // refreshes its idle time
    void forgetSession(std::string_view id);
    void forgetAllSessions();

    struct Exchange
    {
        std::string command;
        std::string session;
        std::vector<std::pair<std::string, std::string>> tags;
    };
    // Parses the body and answers it; `exchange` gets what the log needs. Never throws.
    Answer handle(std::string_view body, Exchange *exchange = nullptr);
    // handle() and a log entry.
    Answer process(std::string_view body);
    void logExchange(const Exchange &ex, const Answer &a, int sentStatus, std::string note);

    // The account's vehicles (indexes into fleet().vehicles()).
    std::vector<int> vehiclesOf(const Account &account) const;
    // The period an account may see, clipped to [from, to]; false when nothing is left.
    bool clipToAccount(const Account &account, double &from, double &to) const;

    static std::vector<std::pair<std::string, std::string>> tagsOf(std::string_view body);

    // A vehicle's events from..to (up to now) as the event stream answers them to a login: the
    // simulation's, marked with the areas and corridors of that login's account.
    std::vector<EventRecord> markedEvents(const std::string &login, int vehicleIndex, double from,
                                          double to, double now);

private:
    Options m_options;
    std::unique_ptr<FleetModel> m_fleet;
    AccountStore m_accounts;
    TableStore m_tables;
    ServerState m_state;
    ControlUnits m_controlUnits;
    PreparedFiles m_prepared;
    std::atomic<int> m_preparedNotReady{0};
    std::atomic<bool> m_rawTachoStale{false};
    std::atomic<std::int32_t> m_parkedSilence{0};
    std::atomic<bool> m_recalculationStalls{false};
    std::atomic<bool> m_progressFails{false};
    std::atomic<bool> m_parkedNoise{false};
    std::atomic<bool> m_tachoInterleaved{false};
    RequestLog m_log;
    CommandTable m_commands;
    std::unique_ptr<MapService> m_map;
    mutable std::mutex m_mutex;
    std::function<double()> m_clock;
    mutable std::mutex m_filesMutex;
    mutable std::string m_filesRoot, m_filesTempRoot;
    std::map<std::string, Session, std::less<>> m_sessions;
    std::mt19937_64 m_random;
};

} // namespace fleetsim
