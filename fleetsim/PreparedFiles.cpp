/*
 * Keeps a limited number of files in memory, each tied to the login that asked for it. add stores
 * the bytes under a generated name, poll counts down the refusals, and bytes hands out a copy once
 * none are left. m_files and m_order must change together under the mutex, since the order list
 * decides what is dropped.
 */
#include "fleetsim/PreparedFiles.h"

#include <algorithm>

namespace fleetsim {

std::string PreparedFiles::add(const std::string &login, std::string bytes, int notReadyPolls,
                               const std::string &prefix)
{
    std::lock_guard lock(m_mutex);
    const std::string name = prefix + std::to_string(m_next++) + ".bin";
    // a few recent files are enough; the emulator keeps them in memory and drops the oldest
    if (m_order.size() >= kKept) {
        m_files.erase(m_order.front());
        m_order.pop_front();
    }
    m_files[name] = File{login, std::move(bytes), notReadyPolls > 0 ? notReadyPolls : 0};
    m_order.push_back(name);
    return name;
}

PreparedFiles::State PreparedFiles::poll(const std::string &login, const std::string &name)
{
    std::lock_guard lock(m_mutex);
    auto f = m_files.find(name);
    // Another login's file gets the same answer as a name that does not exist.
    if (f == m_files.end() || f->second.login != login)
        return State::Unknown;
    if (f->second.notReady > 0) {
        // With notReadyPolls 2 the first two polls answer NotReady and the third Ready.
        --f->second.notReady;
        return State::NotReady;
    }
    return State::Ready;
}

PreparedFiles::State PreparedFiles::state(const std::string &login, const std::string &name) const
{
    std::lock_guard lock(m_mutex);
    auto f = m_files.find(name);
    if (f == m_files.end() || f->second.login != login)
        return State::Unknown;
    return f->second.notReady > 0 ? State::NotReady : State::Ready;
}

std::optional<std::string> PreparedFiles::bytes(const std::string &login,
                                                const std::string &name) const
{
    std::lock_guard lock(m_mutex);
    auto f = m_files.find(name);
    if (f == m_files.end() || f->second.login != login || f->second.notReady > 0)
        return std::nullopt;
    return f->second.bytes;
}

void PreparedFiles::remove(const std::string &name)
{
    std::lock_guard lock(m_mutex);
    // The name must leave the order list too, or it would go on using one of the kKept places.
    if (m_files.erase(name))
        m_order.erase(std::find(m_order.begin(), m_order.end(), name));
}

std::size_t PreparedFiles::count() const
{
    std::lock_guard lock(m_mutex);
    return m_files.size();
}

} // namespace fleetsim
