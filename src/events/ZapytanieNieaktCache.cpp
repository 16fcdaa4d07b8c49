#include "events/ZapytanieNieaktCache.h"

#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "platform/UiServices.h"

#include <mutex>

namespace velmo {

namespace {
std::mutex g_mutex;
PytanieNieaktCache g_asker;
} // namespace

void ustawPytanieNieaktCache(PytanieNieaktCache asker)
{
    std::lock_guard lock(g_mutex);
    g_asker = std::move(asker);
}

int ZapytajNiekompletnyCache(const QString &text)
{
    // the global state's question is the program's: asked there, it shows its one window
    if (oglowny && incompleteCacheQuestion())
        return oglowny->ZapytajNiekompletnyCache(text);
    PytanieNieaktCache asker;
    {
        std::lock_guard lock(g_mutex);
        asker = g_asker;
    }
    if (!asker || uiSilent())
        return UzyjZapamietanych;
    const int answer = asker(text);
    return answer == OdpytajSerwer || answer == NiePytajDzis ? answer : UzyjZapamietanych;
}

} // namespace velmo
