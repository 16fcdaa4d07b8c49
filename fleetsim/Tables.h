#pragma once
// What the emulator keeps of the client's local tables, per account: the records of each table
// kind with their server identifiers and stamps, the change stamp of every kind, the areas and
// the advanced periods. Kept in the data folder (one file per account, replaced atomically), or
// in memory only without one.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fleetsim {

struct StoredRecord
{
    std::int32_t xid = 0;
    std::int32_t sn = 0;
    double data = 0;  // the record's DATA (the date window of an import filters on it)
    double xdata = 0; // the server's stamp, also written as XMODDATA
    std::string name; // NAZWA, cp1250
    std::vector<std::string> lines; // the field lines as received
};

struct AccountTables
{
    std::map<std::int32_t, std::map<std::int32_t, StoredRecord>> kinds;
    // the last change of kinds 1..32 (slot k-1), in whole seconds since 1899-12-30
    std::array<std::int64_t, 32> lastChange{};
    std::int32_t nextId = 1;
    std::map<std::int32_t, std::vector<std::string>> areas; // server id -> OBSZAR field lines
    std::int32_t nextAreaId = 1;
    std::map<std::int32_t, std::vector<std::string>> periods; // ID -> OKRES lines
    // The window whose simulated refuels are this account's fuel invoices already (kept in memory
    // only: after a restart the first request makes them again, found by name).
    double invoicesFrom = 0, invoicesTo = 0;
    // The partner plans made from the simulation (vehicle SN, day), so that one deleted on the
    // server is not made again, and the test switch of hand-made plans (in memory only).
    std::set<std::pair<std::int32_t, int>> partnerPlansMade;
    bool partnerPlansHandMade = false;
};

// The blocks of `tag` in a text: the lines between a line that is "<tag>" and the next line that
// is "</tag>" (blanks and TABs around them aside), without those two lines. A block still open at
// the end is dropped.
std::vector<std::vector<std::string_view>> blocksOf(std::string_view text, std::string_view tag);
// A field line "<tag>value</tag>" (indentation allowed); false for anything else.
bool fieldOf(std::string_view line, std::string &tag, std::string_view &value);

class TableStore
{
public:
    explicit TableStore(std::string dataDir);

    // Runs f on the account's tables under the store's lock; when f returns true (it changed
    // something) the account's file is written. False when that write failed.
    bool change(const std::string &login, const std::function<bool(AccountTables &)> &f,
                std::string *error = nullptr);
    // A copy, for tests and the read-only commands.
    AccountTables snapshot(const std::string &login);

    // Kinds the account may not use (answered 220); not kept in the data folder.
    void setKindAllowed(const std::string &login, std::int32_t kind, bool allowed);
    bool kindAllowed(const std::string &login, std::int32_t kind) const;
    // The most areas an account may keep (0: no limit; over it, 203).
    void setAreaLimit(const std::string &login, int limit);
    int areaLimit(const std::string &login) const;

    // Moves the stamp of a kind (1..32) to `now`, in whole seconds, always later than the last
    // one: two changes within a second, or a clock set back, still give a newer stamp.
    static double bump(AccountTables &t, std::int32_t kind, double now);
    static double stampOf(const AccountTables &t, std::int32_t kind);

private:
    AccountTables &loadLocked(const std::string &login);
    bool saveLocked(const std::string &login, std::string *error) const;
    std::string fileOf(const std::string &login) const;

    std::string m_dir;
    mutable std::mutex m_mutex;
    std::map<std::string, AccountTables> m_accounts;
    std::map<std::string, std::set<std::int32_t>> m_denied;
    std::map<std::string, int> m_areaLimits;
};

} // namespace fleetsim
