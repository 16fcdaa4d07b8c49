#pragma once
// Files the emulator prepares on request and hands out later by name (the compressed areas file of
// PrzeslijObszary2): each belongs to the account that asked for it and becomes ready after a set
// number of readiness questions.

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace fleetsim {

class PreparedFiles
{
public:
    // Keeps the bytes under a new name; TransPlikCzyJest answers "not yet" `notReadyPolls` times.
    std::string add(const std::string &login, std::string bytes, int notReadyPolls,
                    const std::string &prefix = "obszary_");
    // Forgets a file (a cancelled download).
    void remove(const std::string &name);
    enum class State { Unknown, NotReady, Ready };
    // One readiness question (counts down the questions left).
    State poll(const std::string &login, const std::string &name);
    // The same without using up a question.
    State state(const std::string &login, const std::string &name) const;
    // The bytes of a ready file of the account; nullopt when unknown or not ready.
    std::optional<std::string> bytes(const std::string &login, const std::string &name) const;
    std::size_t count() const;
    static constexpr std::size_t kKept = 64;

private:
    struct File
    {
        std::string login;
        std::string bytes;
        int notReady = 0;
    };
    mutable std::mutex m_mutex;
    std::map<std::string, File> m_files;
    std::deque<std::string> m_order; // names, oldest first
    std::uint64_t m_next = 1;
};

} // namespace fleetsim
