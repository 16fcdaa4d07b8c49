#pragma once

#include <csignal>
#include <sys/resource.h>

namespace velmo::test {

// While the object lives, no file of the process may grow beyond `bytes`: a write past it fails
// with EFBIG as on a full disk (the signal the kernel would send is ignored meanwhile). Keep the
// scope to the one call under test: every file of the process is limited.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        m_ok = getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
        if (m_ok) {
            rlimit limit = m_previous;
            limit.rlim_cur = bytes;
            m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
    }
    ~ScopedFileSizeLimit()
    {
        if (m_ok)
            setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_signal);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit &) = delete;
    ScopedFileSizeLimit &operator=(const ScopedFileSizeLimit &) = delete;

    bool active() const { return m_ok; }

private:
    rlimit m_previous{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_ok = false;
};

} // namespace velmo::test
