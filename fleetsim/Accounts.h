#pragma once
// Accounts of the emulator: logins with salted password hashes, the values the login answer
// hands out, and the event-change notices ("Z" blocks). Kept in the data folder.

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace fleetsim {

struct ProviderMessage
{
    bool bold = false;
    bool once = false;
    int colour = 0;
    int size = 8;
    int repeatMinutes = 0;
    std::string text; // UTF-8; line breaks allowed (sent as &! and &@)
};

struct Account
{
    std::string login;
    std::string clientName = "Przedsiębiorstwo Transportowe Demo Sp. z o.o.";
    std::string infoText; // at most 100 characters reach the client
    int pollSeconds = 60;
    std::int32_t zezw = -1;
    std::array<std::int32_t, 4> bfu{-1, -1, -1, -1};
    int tl = 0;
    int dcm = 0;
    double tod = 0, tdo = 0; // first and last day of data the account may see (0 = no limit)
    int mdw = 0;             // days back the account may see (0 = no limit)
    int pin = 0;             // PPI; 0 = no PIN
    int verBinXml = 0, daneRaw = 0, idk = 0;
    std::vector<std::string> k3;
    bool unavailable = false; // the login is answered 205
    // The SMS gateway's switches: the account may not send SMS (214), has no export group (215),
    // may send only to these numbers ("48" and nine digits; 225 for any other; empty: to any).
    bool smsDenied = false, smsNoExportGroup = false;
    std::vector<std::string> smsNumbers;
    // The switches of the driver-card files' history (fleetsim/CardHistory.h): the status a
    // refused file answers (0: none refused), a truncated file, a later-generation card's file.
    int cardRefusedStatus = 0;
    bool cardTruncated = false, cardLaterGeneration = false;
    // The switches of the remote downloads (fleetsim/cmd_ddd.cpp), for every vehicle of the
    // account: its devices never answer (DDDMILCZENIE), a transmission ends with this code
    // instead of its file (DDDKODBLEDU, 0: none), or with TRANS below 0 (DDDTRANSUJEMNY).
    bool dddSilent = false;
    int dddEndCode = 0;
    bool dddNegativeTrans = false;
    std::vector<std::int32_t> vehicles; // serial numbers the login sees; empty = the whole fleet
    // account values of the vehicle list
    int klu = 1;
    std::string upd, up3, gpk;
    int gre = 0, nsr = 1, zez = 0;
    bool rdrd = false;
    std::vector<ProviderMessage> messages;

    bool seesVehicle(std::int32_t sn) const;
};

struct ChangeNotice
{
    int id = 0;
    std::int32_t sn = 0;
    int day = 0; // day number from which the stored events changed (0: the client takes 32 days)
};

class AccountStore
{
public:
    // `dataDir` empty: kept in memory only.
    explicit AccountStore(std::string dataDir);

    // Reads the files; creates the demo account when there is none. False with a reason when a
    // file exists but cannot be read or written.
    bool load(std::string *error = nullptr);
    // Whether the last load created the demo account (a new data folder, or none).
    bool createdDemo() const;

    std::optional<Account> find(const std::string &login) const;
    std::vector<Account> all() const;
    bool checkPassword(const std::string &login, const std::string &password) const;
    // Adds or replaces an account with a new password.
    bool put(const Account &account, const std::string &password, std::string *error = nullptr);
    // Changes an existing account's values, keeping its password.
    bool update(const Account &account, std::string *error = nullptr);
    bool remove(const std::string &login);

    // Records that stored events of a vehicle changed from `day` on; gives the notice's id.
    int addChangeNotice(std::int32_t sn, int day);
    std::vector<ChangeNotice> noticesAfter(int id) const;

    static Account demoAccount();
    static constexpr const char *kDemoLogin = "demo";
    static constexpr const char *kDemoPassword = "demo";

private:
    struct Stored
    {
        Account account;
        std::string salt, hash; // hex
    };
    bool saveLocked(std::string *error) const;
    bool saveNoticesLocked(std::string *error) const;
    static std::string hashPassword(const std::string &password, const std::string &saltHex);

    std::string m_dir;
    mutable std::mutex m_mutex;
    std::vector<Stored> m_accounts;
    std::vector<ChangeNotice> m_notices;
    bool m_createdDemo = false;
};

// Writes `data` to `path` through a temporary file and a rename; false with a reason on failure.
bool writeFileAtomically(const std::string &path, const std::string &data, std::string *error);

} // namespace fleetsim
