#pragma once
// A guard against a second call of an operation started while the first still runs (from a window
// message handled during a fetch): the first guard raises the flag and lowers it when it ends;
// a guard made while the flag is up is not `wolny` and leaves the flag alone.
namespace velmo {

struct Zajetosc
{
    explicit Zajetosc(bool &flag)
        : m_flag(flag)
        , wolny(!flag)
    {
        if (wolny)
            m_flag = true;
    }
    ~Zajetosc()
    {
        if (wolny)
            m_flag = false;
    }
    Zajetosc(const Zajetosc &) = delete;
    Zajetosc &operator=(const Zajetosc &) = delete;

    bool &m_flag;
    const bool wolny;
};

} // namespace velmo
