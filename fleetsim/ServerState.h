#pragma once
// What the emulator keeps of the catalogue's commands besides the tables: sub-accounts, the
// workstation-independent vehicle settings (limits, e-mail, device parameters, icons, odometer
// corrections), driver assignments and terminal logins, SMS and terminal messages, and the
// device command queue. In memory only: passwords of sub-accounts and drivers must stay
// retrievable, so they are never written anywhere.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace fleetsim {

struct SubAccount
{
    std::vector<std::string> lines; // the field lines of its SUBLICENCJA block, ID first
    std::string login, password;    // cp1250
};

struct VehicleSettings
{
    std::map<std::string, std::string> values; // MAXV, MAXRPM, ..., EMAIL, KSYS<nr>
    std::optional<std::pair<std::int32_t, std::int32_t>> icons; // IKHI, IKLO
    std::optional<std::int64_t> odometerOffsetM; // KorektaLKM: added to the simulated odometer
    // ZakresyTermometrowPojazdu: T1MIN, T1MAX .. T6MIN, T6MAX once saved
    std::optional<std::array<std::int32_t, 12>> thermometerRanges;
    std::optional<std::string> name; // ZmienAtrPojazd "Nazwa" (cp1250): the vehicle list's NAZWA
};

struct Assignment
{
    std::int32_t sn = 0, driver = 0;
    double from = 0;
};

struct DriverLogin
{
    std::int32_t id = 0;
    std::string login, password, firstName, surname; // cp1250
};

struct TextMessage
{
    std::int32_t id = 0;
    std::int32_t sn = 0;    // terminal messages
    std::string number;     // SMS
    std::string text;       // cp1250, line breaks as they are
    double time = 0;        // when it was sent (the message's own time)
    bool delivered = false; // a terminal message comes back once as an RQP block
    double received = 0;    // a terminal message: when the server took it
};

// A file uploaded into the terminals' folder "\QLDT\Wyslane\", under the name the client gave.
struct TerminalUpload
{
    std::int32_t sn = 0; // of the vehicle its name begins with (0: none)
    std::string name;
    double time = 0; // when it was uploaded last
};

// A zone alarm (a HALS or AALS block). The account's list holds alarms the tests put there; the
// account's zone rules give the others, evaluated over the simulated events (ZoneRules.h).
struct ZoneAlarm
{
    std::int32_t sn = 0;
    std::int32_t is = 0, io = 0; // the zone and the rule
    double time = 0;
    std::int32_t b1 = 0, k1 = 0;
    std::optional<std::int32_t> k2; // none: the tag is not sent
    std::string text;               // OP1, cp1250
    double lon = 0, lat = 0;
};

struct AccountState
{
    std::map<std::int32_t, SubAccount> subAccounts;
    std::int32_t nextSubAccount = 1;
    std::vector<Assignment> assignments;
    std::map<std::int32_t, DriverLogin> driverLogins; // by driver server id
    // drivers taken out of the tachograph list (UsunKierowceZKierTacho): identifier -> when
    std::map<std::int32_t, double> tachoDriversRemoved;
    std::vector<TextMessage> sms;
    std::vector<TextMessage> terminalMessages;
    std::vector<TerminalUpload> terminalUploads;
    std::int32_t nextMessage = 1;
    std::vector<ZoneAlarm> zoneAlarms;
};

struct SharedState
{
    std::map<std::int32_t, VehicleSettings> vehicles; // by serial number
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> deviceParameters; // (SN, KSY)
};

class ServerState
{
public:
    // Runs f under the store's lock.
    template<class F>
    auto account(const std::string &login, F &&f)
    {
        std::lock_guard lock(m_mutex);
        return f(m_accounts[login]);
    }
    template<class F>
    auto shared(F &&f)
    {
        std::lock_guard lock(m_mutex);
        return f(m_shared);
    }
    // The icons and odometer offset of a vehicle (for the vehicle list and the counters).
    std::optional<std::pair<std::int32_t, std::int32_t>> icons(std::int32_t sn)
    {
        return shared([&](SharedState &s) {
            auto it = s.vehicles.find(sn);
            return it == s.vehicles.end() ? std::nullopt : it->second.icons;
        });
    }
    // The vehicle's settings as stored (none saved: an empty record).
    VehicleSettings vehicleSettings(std::int32_t sn)
    {
        return shared([&](SharedState &s) {
            auto it = s.vehicles.find(sn);
            return it == s.vehicles.end() ? VehicleSettings{} : it->second;
        });
    }
    std::int64_t odometerOffsetM(std::int32_t sn)
    {
        return shared([&](SharedState &s) -> std::int64_t {
            auto it = s.vehicles.find(sn);
            return it == s.vehicles.end() ? 0 : it->second.odometerOffsetM.value_or(0);
        });
    }

private:
    std::mutex m_mutex;
    std::map<std::string, AccountState> m_accounts;
    SharedState m_shared;
};

} // namespace fleetsim
