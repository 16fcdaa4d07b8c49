/*
 * Records answered requests in a bounded list in memory and, when a file is set, also appends each
 * as one line of text. add does both under one mutex, so the list and the file have the same
 * order. The readers return copies, which callers can go through without holding the lock.
 */
#include "fleetsim/RequestLog.h"

#include "fleetsim/Text.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace fleetsim {

void RequestLog::setFile(std::string path)
{
    std::lock_guard lock(m_mutex);
    m_file = std::move(path);
}

std::string RequestLog::line(const RequestLogEntry &e)
{
    const CivilTime c = civilFrom(e.time);
    char head[64];
    std::snprintf(head, sizeof head, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day,
                  c.hour, c.minute, c.second);
    std::string s = head;
    s.append(" ").append(std::to_string(e.status)).append(" ");
    s.append(e.command.empty() ? std::string("-") : e.command);
    // At most the first 8 characters of the session reach the line; the entry in memory keeps it
    // whole.
    s.append(" sesja=").append(e.session.empty() ? std::string("-") : e.session.substr(0, 8));
    for (const auto &[k, v] : e.tags)
        s += " " + k + "=" + v;
    s += " bajty=" + std::to_string(e.bodyBytes);
    if (!e.note.empty())
        s += " (" + e.note + ")";
    // Runs after all parts are joined, so a line break inside a tag or note cannot split the entry
    // over two lines.
    for (char &ch : s)
        if (ch == '\r' || ch == '\n')
            ch = ' ';
    return s;
}

void RequestLog::add(RequestLogEntry entry)
{
    std::string file;
    std::string text;
    {
        std::lock_guard lock(m_mutex);
        file = m_file;
        if (!file.empty())
            text = line(entry) + "\n";
        // The text has to be made before this move empties the entry.
        m_entries.push_back(std::move(entry));
        while (m_entries.size() > m_capacity)
            m_entries.pop_front();
        if (!file.empty()) {
            // one write per line, so lines of parallel requests never interleave
            const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
            // A file that cannot be opened is passed over without a message; the entry is already
            // in memory.
            if (fd >= 0) {
                if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
                    std::fprintf(stderr, "fleetsim: cannot append to %s\n", file.c_str());
                ::close(fd);
            }
        }
    }
}

std::vector<RequestLogEntry> RequestLog::entries() const
{
    std::lock_guard lock(m_mutex);
    return {m_entries.begin(), m_entries.end()};
}

std::vector<RequestLogEntry> RequestLog::entriesFor(const std::string &command) const
{
    std::lock_guard lock(m_mutex);
    std::vector<RequestLogEntry> v;
    for (const auto &e : m_entries)
        if (e.command == command)
            v.push_back(e);
    return v;
}

void RequestLog::clear()
{
    std::lock_guard lock(m_mutex);
    // The file setting stays, so later entries are still appended to it.
    m_entries.clear();
}

} // namespace fleetsim
