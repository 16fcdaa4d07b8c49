#include "fleetsim/Tables.h"

#include "fleetsim/Accounts.h"
#include "fleetsim/Text.h"

#include <fstream>
#include <sstream>

namespace fleetsim {

namespace {

std::string hexOf(const std::string &s)
{
    static const char *d = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

std::string fromHex(std::string_view s)
{
    std::string out;
    auto v = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    for (std::size_t i = 0; i + 1 < s.size(); i += 2)
        out += static_cast<char>(v(s[i]) * 16 + v(s[i + 1]));
    return out;
}

// The file holds one item per line: "K kind", "R xid sn data xdata namehex", "L line" (a field
// line of the item above), "A id", "P id", "S slot seconds", "N nextId nextAreaId".
std::string serialise(const AccountTables &t)
{
    std::ostringstream o;
    o.precision(17);
    o << "N " << t.nextId << ' ' << t.nextAreaId << '\n';
    for (std::size_t i = 0; i < t.lastChange.size(); ++i)
        if (t.lastChange[i])
            o << "S " << i << ' ' << t.lastChange[i] << '\n';
    for (const auto &[kind, records] : t.kinds) {
        o << "K " << kind << '\n';
        for (const auto &[xid, r] : records) {
            o << "R " << r.xid << ' ' << r.sn << ' ' << r.data << ' ' << r.xdata << ' '
              << (r.name.empty() ? "-" : hexOf(r.name)) << '\n';
            for (const std::string &l : r.lines)
                o << "L " << l << '\n';
        }
    }
    for (const auto &[id, lines] : t.areas) {
        o << "A " << id << '\n';
        for (const std::string &l : lines)
            o << "L " << l << '\n';
    }
    for (const auto &[id, lines] : t.periods) {
        o << "P " << id << '\n';
        for (const std::string &l : lines)
            o << "L " << l << '\n';
    }
    return o.str();
}

AccountTables parse(const std::string &text)
{
    AccountTables t;
    std::istringstream in(text);
    std::string line;
    std::int32_t kind = 0;
    std::vector<std::string> *target = nullptr;
    while (std::getline(in, line)) {
        if (line.size() < 2)
            continue;
        std::istringstream f(line.substr(2));
        switch (line[0]) {
        case 'N':
            f >> t.nextId >> t.nextAreaId;
            break;
        case 'S': {
            std::size_t slot = 0;
            std::int64_t v = 0;
            if (f >> slot >> v && slot < t.lastChange.size())
                t.lastChange[slot] = v;
            break;
        }
        case 'K':
            f >> kind;
            target = nullptr;
            break;
        case 'R': {
            StoredRecord r;
            std::string name;
            f >> r.xid >> r.sn >> r.data >> r.xdata >> name;
            r.name = name == "-" ? std::string() : fromHex(name);
            auto &slot = t.kinds[kind][r.xid];
            slot = std::move(r);
            target = &slot.lines;
            break;
        }
        case 'A': {
            std::int32_t id = 0;
            f >> id;
            target = &t.areas[id];
            break;
        }
        case 'P': {
            std::int32_t id = 0;
            f >> id;
            target = &t.periods[id];
            break;
        }
        case 'L':
            if (target)
                target->push_back(line.substr(2));
            break;
        default:
            break;
        }
    }
    return t;
}

std::string_view trimmed(std::string_view l)
{
    while (!l.empty() && (l.front() == ' ' || l.front() == '\t'))
        l.remove_prefix(1);
    while (!l.empty() && (l.back() == ' ' || l.back() == '\t'))
        l.remove_suffix(1);
    return l;
}

} // namespace

std::vector<std::vector<std::string_view>> blocksOf(std::string_view text, std::string_view tag)
{
    // built by appending: GCC 12 warns falsely (-Wrestrict) about "literal" + std::string
    std::string open = "<", close = "</";
    open.append(tag).append(">");
    close.append(tag).append(">");
    std::vector<std::vector<std::string_view>> out;
    std::vector<std::string_view> current;
    bool inside = false;
    for (std::string_view line : splitLines(text)) {
        const std::string_view t = trimmed(line);
        if (t == open) {
            inside = true;
            current.clear();
        } else if (inside && t == close) {
            out.push_back(std::move(current));
            current.clear();
            inside = false;
        } else if (inside) {
            current.push_back(line);
        }
    }
    return out;
}

bool fieldOf(std::string_view line, std::string &tag, std::string_view &value)
{
    const std::string_view t = trimmed(line);
    if (t.size() < 2 || t.front() != '<')
        return false;
    const auto gt = t.find('>');
    if (gt == std::string_view::npos || gt < 2)
        return false;
    tag = std::string(t.substr(1, gt - 1));
    const std::string close = "</" + tag + ">";
    const auto c = t.find(close, gt + 1);
    if (c == std::string_view::npos)
        return false;
    value = t.substr(gt + 1, c - gt - 1);
    return true;
}

TableStore::TableStore(std::string dataDir)
    : m_dir(std::move(dataDir))
{
    if (!m_dir.empty() && m_dir.back() != '/')
        m_dir += '/';
}

std::string TableStore::fileOf(const std::string &login) const
{
    return m_dir + "tabele_" + hexOf(login) + ".txt";
}

AccountTables &TableStore::loadLocked(const std::string &login)
{
    auto it = m_accounts.find(login);
    if (it != m_accounts.end())
        return it->second;
    AccountTables t;
    if (!m_dir.empty()) {
        std::ifstream f(fileOf(login), std::ios::binary);
        if (f) {
            std::ostringstream ss;
            ss << f.rdbuf();
            t = parse(ss.str());
        }
    }
    return m_accounts.emplace(login, std::move(t)).first->second;
}

bool TableStore::saveLocked(const std::string &login, std::string *error) const
{
    if (m_dir.empty())
        return true;
    auto it = m_accounts.find(login);
    if (it == m_accounts.end())
        return true;
    return writeFileAtomically(fileOf(login), serialise(it->second), error);
}

bool TableStore::change(const std::string &login, const std::function<bool(AccountTables &)> &f,
                        std::string *error)
{
    std::lock_guard lock(m_mutex);
    AccountTables &t = loadLocked(login);
    if (!f(t))
        return true;
    return saveLocked(login, error);
}

AccountTables TableStore::snapshot(const std::string &login)
{
    std::lock_guard lock(m_mutex);
    return loadLocked(login);
}

void TableStore::setKindAllowed(const std::string &login, std::int32_t kind, bool allowed)
{
    std::lock_guard lock(m_mutex);
    if (allowed)
        m_denied[login].erase(kind);
    else
        m_denied[login].insert(kind);
}

bool TableStore::kindAllowed(const std::string &login, std::int32_t kind) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_denied.find(login);
    return it == m_denied.end() || !it->second.count(kind);
}

void TableStore::setAreaLimit(const std::string &login, int limit)
{
    std::lock_guard lock(m_mutex);
    m_areaLimits[login] = limit;
}

int TableStore::areaLimit(const std::string &login) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_areaLimits.find(login);
    return it == m_areaLimits.end() ? 0 : it->second;
}

double TableStore::bump(AccountTables &t, std::int32_t kind, double now)
{
    std::int64_t s = toWholeSeconds(now);
    if (kind < 1 || kind > 32)
        return fromWholeSeconds(s);
    std::int64_t &last = t.lastChange[static_cast<std::size_t>(kind - 1)];
    if (s <= last)
        s = last + 1;
    last = s;
    return fromWholeSeconds(s);
}

double TableStore::stampOf(const AccountTables &t, std::int32_t kind)
{
    if (kind < 1 || kind > 32)
        return 0;
    const std::int64_t s = t.lastChange[static_cast<std::size_t>(kind - 1)];
    return s ? fromWholeSeconds(s) : 0;
}

} // namespace fleetsim
