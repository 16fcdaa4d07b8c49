#pragma once
// What the emulator was asked and what it answered, for tests and for a person watching it.

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace fleetsim {

struct RequestLogEntry
{
    double time = 0;                                       // local date-time
    std::string command;                                   // empty when the body had none
    std::string session;                                   // as sent (may be empty)
    std::vector<std::pair<std::string, std::string>> tags; // parameters (UTF-8); passwords masked
    int status = 0;            // the HTTP status sent; 0 when the connection was dropped
    std::size_t bodyBytes = 0; // size of the answer body
    std::string note;          // why it failed, or which test switch acted
};

class RequestLog
{
public:
    explicit RequestLog(std::size_t capacity = 20000)
        : m_capacity(capacity)
    {}
    // Also appends a line to this file when not empty.
    void setFile(std::string path);
    void add(RequestLogEntry entry);
    std::vector<RequestLogEntry> entries() const;
    std::vector<RequestLogEntry> entriesFor(const std::string &command) const;
    void clear();
    static std::string line(const RequestLogEntry &e);

private:
    mutable std::mutex m_mutex;
    std::size_t m_capacity;
    std::deque<RequestLogEntry> m_entries;
    std::string m_file;
};

} // namespace fleetsim
