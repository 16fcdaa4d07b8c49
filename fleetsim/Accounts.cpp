/*
 * Keeps the emulator's accounts and change notices in memory and mirrors them in two text files of
 * the data folder. load fills both lists from the files and makes a demo account when no usable
 * one is found; until it has run the store is empty. Lookups hand out copies, and a change to an
 * account or a new notice rewrites the whole file concerned through writeFileAtomically. One mutex
 * guards both lists, and the methods ending in Locked expect the caller to hold it. With an empty
 * folder name the same paths run, but no file is read or written.
 */
#include "fleetsim/Accounts.h"

#include "fleetsim/Text.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fleetsim {

namespace {
// The count is not stored beside the hashes, so changing it makes every password already saved in
// accounts.txt fail.
constexpr int kIterations = 20000;
constexpr const char *kAccountsFile = "accounts.txt";
constexpr const char *kNoticesFile = "zmiany.txt";

// Two lower-case digits per byte, high half first: the byte 63 gives "3f". unhex reads only this
// form back.
std::string hex(const unsigned char *p, std::size_t n)
{
    static const char *d = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s += d[p[i] >> 4];
        s += d[p[i] & 15];
    }
    return s;
}

// Refuses an odd length and any character outside 0-9 and a-f, capitals included. On a bad digit
// `out` keeps the bytes decoded before it. "3f" gives 3 * 16 + 15 = 63.
bool unhex(const std::string &s, std::string &out)
{
    if (s.size() % 2)
        return false;
    out.clear();
    for (std::size_t i = 0; i < s.size(); i += 2) {
        auto v = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            return -1;
        };
        const int a = v(s[i]), b = v(s[i + 1]);
        if (a < 0 || b < 0)
            return false;
        out += static_cast<char>(a * 16 + b);
    }
    return true;
}

// A missing file counts as success: the result is true, `exists` is false and `out` stays as it
// was. Other failures to open give false, so load can tell a new folder from an unreadable one.
bool readFile(const std::string &path, std::string &out, bool &exists)
{
    std::ifstream f(path, std::ios::binary);
    exists = static_cast<bool>(f);
    if (!f)
        return errno == ENOENT;
    std::ostringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return !f.bad();
}

// A missing tag and a value that is no number both give `def`, so a file without a newer field
// still loads.
int intOr(std::string_view block, const char *tag, int def)
{
    auto v = tagValue(block, tag);
    if (!v)
        return def;
    auto n = parseInt32(*v);
    return n ? *n : def;
}

// The reverse of toCp1250Field in saveLocked: the text is first converted from code page 1250,
// then its escaped line breaks are restored.
std::string textOr(std::string_view block, const char *tag)
{
    auto v = tagValue(block, tag);
    return v ? unescapeLineBreaks(fromCp1250(*v)) : std::string{};
}
} // namespace

// As an empty list matches every vehicle, taking the last serial number out of it widens the
// account's view to the whole fleet.
bool Account::seesVehicle(std::int32_t sn) const
{
    return vehicles.empty() || std::find(vehicles.begin(), vehicles.end(), sn) != vehicles.end();
}

// The data goes to path + ".tmp" in the same folder and takes the final name only when complete,
// so a failed write leaves the old file in place. The temporary name is fixed, so two writers of
// one path must not run at once; AccountStore calls this with its mutex held.
bool writeFileAtomically(const std::string &path, const std::string &data, std::string *error)
{
    const std::string tmp = path + ".tmp";
    // O_TRUNC drops what an interrupted run may have left under the temporary name; mode 0600 lets
    // only the owner read a newly created file.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = "cannot create " + tmp + ": " + std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    // write may take only part of the data: after 4096 of 10000 bytes the next round goes on at
    // offset 4096.
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            // A signal came before anything was written, so the same piece is tried again.
            if (errno == EINTR)
                continue;
            if (error)
                *error = "cannot write " + tmp + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        if (error)
            *error = "cannot finish " + tmp + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // rename replaces an existing file in one step, so a reader opens either the old contents or
    // the new, never a mixture.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        if (error)
            *error = "cannot rename " + tmp + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

AccountStore::AccountStore(std::string dataDir)
    : m_dir(std::move(dataDir))
{
    // The file names are appended directly to m_dir, hence the slash. An empty name has to stay
    // empty, since it marks the memory-only store and a slash would turn it into the root folder.
    if (!m_dir.empty() && m_dir.back() != '/')
        m_dir += '/';
}

// Holds only the account's values; load adds the salt and the hash of kDemoPassword.
Account AccountStore::demoAccount()
{
    Account a;
    a.login = kDemoLogin;
    a.infoText = "Konto demonstracyjne: pojazdy i ich dane są symulowane.";
    ProviderMessage m;
    m.bold = true;
    m.colour = 0x800000;
    m.size = 10;
    m.text = "Witamy w wersji demonstracyjnej.\nFlota, kierowcy i zdarzenia są symulowane.";
    m.once = true; // a welcome, shown once per login
    a.messages.push_back(m);
    // the permissions that let a user try every window the edition offers: the newer windows
    // (bit 12) and sending the periodic-report settings to the server (bit 8)
    a.zez = (1 << 8) | (1 << 12);
    // the binary archive records for the older event access: the main map window reads a day in
    // about a second with every measurement, where the text transfer's waits took 17 s
    a.verBinXml = 1;
    return a;
}

// PBKDF2 with HMAC-SHA-256 gives 32 bytes, returned as 64 hex digits. The same password and salt
// give the same text, which is what lets checkPassword compare without the password being stored.
std::string AccountStore::hashPassword(const std::string &password, const std::string &saltHex)
{
    std::string salt;
    unhex(saltHex, salt);
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.data()),
                          static_cast<int>(salt.size()), kIterations, EVP_sha256(), sizeof out, out)
        != 1)
        return {};
    return hex(out, sizeof out);
}

// Replaces what the store held. Both lists are cleared first, so after a failure on the accounts
// file the store is empty, and after one on the notices file it has the accounts but no notices.
bool AccountStore::load(std::string *error)
{
    std::lock_guard lock(m_mutex);
    m_accounts.clear();
    m_notices.clear();
    m_createdDemo = false;
    if (!m_dir.empty()) {
        std::string text;
        bool exists = false;
        if (!readFile(m_dir + kAccountsFile, text, exists)) {
            if (error)
                *error = "cannot read " + m_dir + kAccountsFile;
            return false;
        }
        std::size_t pos = 0;
        while (true) {
            const auto a = text.find("<KONTO>", pos);
            if (a == std::string::npos)
                break;
            // A block without its end tag ends the reading; the accounts before it are kept.
            const auto b = text.find("</KONTO>", a);
            if (b == std::string::npos)
                break;
            const std::string_view blk = std::string_view(text).substr(a, b - a);
            // 8 is the length of "</KONTO>", so the next search starts right behind it.
            pos = b + 8;
            Stored s;
            Account &acc = s.account;
            acc.login = textOr(blk, "LOGIN");
            s.salt = std::string(tagValue(blk, "SOL").value_or(""));
            s.hash = std::string(tagValue(blk, "HASH").value_or(""));
            // A block without login, salt or hash cannot be used to log in and is left out.
            if (acc.login.empty() || s.salt.empty() || s.hash.empty())
                continue;
            acc.clientName = textOr(blk, "NAZWAKLIENTA");
            acc.infoText = textOr(blk, "INFOTXT");
            // The numeric defaults from here on repeat the initial values in struct Account; keep
            // the two in step, or an account read from a file without the tag differs from a newly
            // made one.
            acc.pollSeconds = intOr(blk, "OKRESODSW", 60);
            acc.zezw = intOr(blk, "ZEZW", -1);
            // The tags count from 1 and the array from 0: BFU1 goes to bfu[0], BFU4 to bfu[3].
            for (int i = 0; i < 4; ++i)
                acc.bfu[static_cast<std::size_t>(i)]
                        = intOr(blk, ("BFU" + std::to_string(i + 1)).c_str(), -1);
            acc.tl = intOr(blk, "TL", 0);
            acc.dcm = intOr(blk, "DCM", 0);
            acc.tod = parseProtocolDate(tagValue(blk, "TOD").value_or("")).value_or(0);
            acc.tdo = parseProtocolDate(tagValue(blk, "TDO").value_or("")).value_or(0);
            acc.mdw = intOr(blk, "MDW", 0);
            acc.pin = intOr(blk, "PPI", 0);
            acc.verBinXml = intOr(blk, "VerBinXML", 0);
            acc.daneRaw = intOr(blk, "DaneRAW", 0);
            acc.idk = intOr(blk, "IDK", 0);
            acc.unavailable = intOr(blk, "NIEDOSTEPNE", 0) != 0;
            acc.smsDenied = intOr(blk, "SMSZAKAZ", 0) != 0;
            acc.smsNoExportGroup = intOr(blk, "SMSBEZGRUPY", 0) != 0;
            acc.cardRefusedStatus = intOr(blk, "KARTYODMOWA", 0);
            acc.cardTruncated = intOr(blk, "KARTYUCIETE", 0) != 0;
            acc.cardLaterGeneration = intOr(blk, "KARTYGEN2", 0) != 0;
            acc.dddSilent = intOr(blk, "DDDMILCZENIE", 0) != 0;
            acc.dddEndCode = intOr(blk, "DDDKODBLEDU", 0);
            acc.dddNegativeTrans = intOr(blk, "DDDTRANSUJEMNY", 0) != 0;
            acc.klu = intOr(blk, "KLU", 1);
            acc.upd = textOr(blk, "UPD");
            acc.up3 = textOr(blk, "UP3");
            acc.gpk = textOr(blk, "GPK");
            acc.gre = intOr(blk, "GRE", 0);
            acc.nsr = intOr(blk, "NSR", 1);
            acc.zez = intOr(blk, "ZEZ", 0);
            acc.rdrd = intOr(blk, "RDRD", 0) == 1;
            // K3 and MNT may occur several times in a block, so they are looked up line by line;
            // saveLocked writes each of them as a field of its own.
            for (std::string_view line : splitLines(blk)) {
                if (auto v = tagValue(line, "K3"))
                    acc.k3.push_back(unescapeLineBreaks(fromCp1250(*v)));
                if (auto v = tagValue(line, "MNT")) {
                    // bold;once;colour;size;minutes;text
                    std::vector<std::string> f;
                    std::string_view rest = *v;
                    // Only the first five semicolons separate fields. The text comes last and may
                    // contain more of them: "1;0;0;10;0;a;b" gives the text "a;b". With fewer than
                    // five the message is skipped.
                    for (int i = 0; i < 5; ++i) {
                        const auto sc = rest.find(';');
                        if (sc == std::string_view::npos)
                            break;
                        f.emplace_back(rest.substr(0, sc));
                        rest.remove_prefix(sc + 1);
                    }
                    if (f.size() == 5) {
                        ProviderMessage m;
                        m.bold = f[0] == "1";
                        m.once = f[1] == "1";
                        m.colour = parseInt32(f[2]).value_or(0);
                        m.size = parseInt32(f[3]).value_or(8);
                        m.repeatMinutes = parseInt32(f[4]).value_or(0);
                        m.text = unescapeLineBreaks(fromCp1250(rest));
                        acc.messages.push_back(m);
                    }
                }
            }
            for (std::string_view line : splitLines(blk))
                if (auto v = tagValue(line, "SMSNUMER"); v && !v->empty())
                    acc.smsNumbers.emplace_back(*v);
            // An entry that is no number is passed over: "3,x,5" gives 3 and 5. After the last
            // comma substr takes all that is left, and the loop ends there.
            if (auto list = tagValue(blk, "POJAZDY")) {
                std::string_view rest = *list;
                while (!rest.empty()) {
                    const auto c = rest.find(',');
                    if (auto n = parseInt32(rest.substr(0, c)))
                        acc.vehicles.push_back(*n);
                    if (c == std::string_view::npos)
                        break;
                    rest.remove_prefix(c + 1);
                }
            }
            m_accounts.push_back(std::move(s));
        }
        std::string notes;
        // `exists` is not looked at here: without the file `notes` stays empty and there are
        // simply no notices.
        if (!readFile(m_dir + kNoticesFile, notes, exists)) {
            if (error)
                *error = "cannot read " + m_dir + kNoticesFile;
            return false;
        }
        for (std::string_view line : splitLines(notes)) {
            // A notice is id;sn;day, cut at the first and the last semicolon: "5;120;700" gives 5,
            // 120 and 700. Lines with fewer than two semicolons, or with a part that is no number,
            // are skipped.
            const auto a = line.find(';'), b = line.rfind(';');
            if (a == std::string_view::npos || b == a)
                continue;
            auto id = parseInt32(line.substr(0, a));
            auto sn = parseInt32(line.substr(a + 1, b - a - 1));
            auto day = parseInt32(line.substr(b + 1));
            if (id && sn && day)
                m_notices.push_back({*id, *sn, *day});
        }
    }
    // Reached for a memory-only store, for a new folder and for a file without a usable block. The
    // demo account is saved at once, so the next load finds it in the file.
    if (m_accounts.empty()) {
        Stored s;
        s.account = demoAccount();
        unsigned char salt[16];
        RAND_bytes(salt, sizeof salt);
        s.salt = hex(salt, sizeof salt);
        s.hash = hashPassword(kDemoPassword, s.salt);
        m_accounts.push_back(std::move(s));
        m_createdDemo = true;
        return saveLocked(error);
    }
    return true;
}

bool AccountStore::createdDemo() const
{
    std::lock_guard lock(m_mutex);
    return m_createdDemo;
}

// Gives a copy, which stays valid after the lock is released; changes made to it reach the store
// only through update or put.
std::optional<Account> AccountStore::find(const std::string &login) const
{
    std::lock_guard lock(m_mutex);
    for (const Stored &s : m_accounts)
        if (s.account.login == login)
            return s.account;
    return std::nullopt;
}

std::vector<Account> AccountStore::all() const
{
    std::lock_guard lock(m_mutex);
    std::vector<Account> v;
    for (const Stored &s : m_accounts)
        v.push_back(s.account);
    return v;
}

// Copies salt and hash under the lock and computes the slow hash after releasing it, so a login
// does not hold up the other users of the store.
bool AccountStore::checkPassword(const std::string &login, const std::string &password) const
{
    std::string salt, hash;
    {
        std::lock_guard lock(m_mutex);
        for (const Stored &s : m_accounts)
            if (s.account.login == login) {
                salt = s.salt;
                hash = s.hash;
            }
    }
    // Stored accounts have a salt, so an empty one means that the login was not found.
    if (salt.empty())
        return false;
    const std::string h = hashPassword(password, salt);
    // compare without an early exit
    if (h.size() != hash.size())
        return false;
    // Each differing pair of characters leaves bits set in diff, which later equal pairs cannot
    // clear: 'a' ^ 'c' is 2, 'a' ^ 'a' is 0. Only equal texts end with 0.
    unsigned char diff = 0;
    for (std::size_t i = 0; i < h.size(); ++i)
        diff |= static_cast<unsigned char>(h[i] ^ hash[i]);
    return diff == 0;
}

// The login is the key: an account with the same one is replaced whole, with its salt and hash.
// The list in memory changes before the file is written, so a false result means that only the
// file lacks the change.
bool AccountStore::put(const Account &account, const std::string &password, std::string *error)
{
    Stored s;
    s.account = account;
    unsigned char salt[16];
    RAND_bytes(salt, sizeof salt);
    s.salt = hex(salt, sizeof salt);
    s.hash = hashPassword(password, s.salt);
    // Locked only now, as the hash above takes long and touches nothing shared.
    std::lock_guard lock(m_mutex);
    auto it = std::find_if(m_accounts.begin(), m_accounts.end(),
                           [&](const Stored &x) { return x.account.login == account.login; });
    if (it != m_accounts.end())
        *it = std::move(s);
    else
        m_accounts.push_back(std::move(s));
    return saveLocked(error);
}

// The account is found by its login, so a login cannot be renamed here; an unknown one gives false
// and changes nothing.
bool AccountStore::update(const Account &account, std::string *error)
{
    std::lock_guard lock(m_mutex);
    for (Stored &s : m_accounts)
        if (s.account.login == account.login) {
            s.account = account;
            return saveLocked(error);
        }
    if (error)
        *error = "no such login";
    return false;
}

// False means either that the login is unknown or that the file could not be written. After the
// last account is removed the store stays empty until the next load, which makes the demo account
// again.
bool AccountStore::remove(const std::string &login)
{
    std::lock_guard lock(m_mutex);
    const auto n = m_accounts.size();
    std::erase_if(m_accounts, [&](const Stored &s) { return s.account.login == login; });
    return m_accounts.size() != n && saveLocked(nullptr);
}

// The new id is one above the last notice's. This relies on the list staying in rising order,
// which holds while notices are only appended.
int AccountStore::addChangeNotice(std::int32_t sn, int day)
{
    std::lock_guard lock(m_mutex);
    const int id = m_notices.empty() ? 1 : m_notices.back().id + 1;
    m_notices.push_back({id, sn, day});
    saveNoticesLocked(nullptr);
    return id;
}

// Meant for a caller that remembers the last id it has seen: with ids 1, 2 and 3, asking after 2
// gives only 3. New numbering starts at 1, so 0 gives them all.
std::vector<ChangeNotice> AccountStore::noticesAfter(int id) const
{
    std::lock_guard lock(m_mutex);
    std::vector<ChangeNotice> v;
    for (const ChangeNotice &n : m_notices)
        if (n.id > id)
            v.push_back(n);
    return v;
}

// The caller must hold m_mutex; it is not recursive, so locking it here again would hang. The file
// is rebuilt from the list alone, so a new Account field needs a line here and its counterpart in
// load, or its value is lost at the next start.
bool AccountStore::saveLocked(std::string *error) const
{
    if (m_dir.empty())
        return true;
    TagWriter w;
    for (const Stored &s : m_accounts) {
        const Account &a = s.account;
        // For free text, which needs the code page and line break conversion; numbers and hex
        // digits go to w.field directly.
        auto text = [&](const char *tag, const std::string &v) {
            w.field(tag, toCp1250Field(v), 1);
        };
        w.open("KONTO");
        text("LOGIN", a.login);
        w.field("SOL", s.salt, 1);
        w.field("HASH", s.hash, 1);
        text("NAZWAKLIENTA", a.clientName);
        text("INFOTXT", a.infoText);
        w.field("OKRESODSW", a.pollSeconds, 1);
        w.field("ZEZW", a.zezw, 1);
        for (int i = 0; i < 4; ++i)
            w.field("BFU" + std::to_string(i + 1), a.bfu[static_cast<std::size_t>(i)], 1);
        w.field("TL", a.tl, 1);
        w.field("DCM", a.dcm, 1);
        w.field("TOD", protocolDate(a.tod), 1);
        w.field("TDO", protocolDate(a.tdo), 1);
        w.field("MDW", a.mdw, 1);
        // the PIN travels to the client in the login answer, so it cannot be kept as a hash;
        // the data folder is private to the emulator's user
        w.field("PPI", a.pin, 1);
        w.field("VerBinXML", a.verBinXml, 1);
        w.field("DaneRAW", a.daneRaw, 1);
        w.field("IDK", a.idk, 1);
        w.field("NIEDOSTEPNE", a.unavailable ? 1 : 0, 1);
        w.field("SMSZAKAZ", a.smsDenied ? 1 : 0, 1);
        w.field("SMSBEZGRUPY", a.smsNoExportGroup ? 1 : 0, 1);
        w.field("KARTYODMOWA", a.cardRefusedStatus, 1);
        w.field("KARTYUCIETE", a.cardTruncated ? 1 : 0, 1);
        w.field("KARTYGEN2", a.cardLaterGeneration ? 1 : 0, 1);
        w.field("DDDMILCZENIE", a.dddSilent ? 1 : 0, 1);
        w.field("DDDKODBLEDU", a.dddEndCode, 1);
        w.field("DDDTRANSUJEMNY", a.dddNegativeTrans ? 1 : 0, 1);
        for (const std::string &n : a.smsNumbers)
            w.field("SMSNUMER", n, 1);
        w.field("KLU", a.klu, 1);
        text("UPD", a.upd);
        text("UP3", a.up3);
        text("GPK", a.gpk);
        w.field("GRE", a.gre, 1);
        w.field("NSR", a.nsr, 1);
        w.field("ZEZ", a.zez, 1);
        w.field("RDRD", a.rdrd ? 1 : 0, 1);
        for (const std::string &k : a.k3)
            text("K3", k);
        // The order must match the parsing in load, with the text last because it alone may
        // contain semicolons.
        for (const ProviderMessage &m : a.messages)
            w.field("MNT",
                    std::string(m.bold ? "1" : "0") + ";" + (m.once ? "1" : "0") + ";"
                            + std::to_string(m.colour) + ";" + std::to_string(m.size) + ";"
                            + std::to_string(m.repeatMinutes) + ";" + toCp1250Field(m.text),
                    1);
        // Joins the serial numbers as "1,2,3". An empty list is written as an empty field and read
        // back as no restriction.
        std::string list;
        for (std::int32_t sn : a.vehicles)
            list.append(list.empty() ? "" : ",").append(std::to_string(sn));
        w.field("POJAZDY", list, 1);
        w.close("KONTO");
    }
    w.line("");
    return writeFileAtomically(m_dir + kAccountsFile, w.text(), error);
}

// Called with m_mutex held, like saveLocked. The whole list is written again for each new notice,
// one per line in the id;sn;day form that load takes apart.
bool AccountStore::saveNoticesLocked(std::string *error) const
{
    if (m_dir.empty())
        return true;
    std::string text;
    for (const ChangeNotice &n : m_notices)
        text += std::to_string(n.id) + ";" + std::to_string(n.sn) + ";" + std::to_string(n.day)
                + "\r\n";
    return writeFileAtomically(m_dir + kNoticesFile, text, error);
}

} // namespace fleetsim
