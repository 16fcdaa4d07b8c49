#include "tables/ZnanePojazdy.h"

#include <mutex>

namespace velmo {

namespace {
std::mutex g_mutex;
std::function<bool(std::int32_t)> g_lookup;
} // namespace

void ustawCzyJestPojazdSN(std::function<bool(std::int32_t)> lookup)
{
    std::lock_guard lock(g_mutex);
    g_lookup = std::move(lookup);
}

bool czyJestPojazdSN(std::int32_t sn)
{
    std::function<bool(std::int32_t)> f;
    {
        std::lock_guard lock(g_mutex);
        f = g_lookup;
    }
    return f && f(sn);
}

} // namespace velmo
