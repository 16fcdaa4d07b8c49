#pragma once
// The older event access against the emulator: the client logged in, the advanced options at
// their defaults, the fleet as the vehicle source, the name caches and the event-block cache
// filled from the emulator on a clock the test controls. The report, map and access tests that
// read simulated days through the block cache derive from it.

#include "e2e/ServerE2eSupport.h"
#include "events/CacheBDZ.h"
#include "events/CacheDanychB.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"

#include <memory>

namespace velmo::test {

class BlockCacheServerTest : public LoggedInServerTest
{
protected:
    void SetUp() override
    {
        LoggedInServerTest::SetUp();
        // the validities of the cache: one day, 30 minutes
        g.UstawOpcjeZaawDomyslne();
        ustawPojazdyEmulatora(*server);
        names = std::make_unique<TOCacheDanychB>();
        cache = std::make_unique<TOCacheBDZ>();
        cache->DataModuleCreate();
        cache->ustawZegar([this] { return now; });
        cache->ustawCzasyTransmisji(TCzasyTransmisji{2, 2, 2, 10});
    }
    void TearDown() override
    {
        cache.reset();
        names.reset();
        ustawZrodloPojazdow(nullptr);
        LoggedInServerTest::TearDown();
    }

    ScopedScriptedUi ui;
    std::unique_ptr<TOCacheDanychB> names;
    std::unique_ptr<TOCacheBDZ> cache;
    // the cache's clock: the emulator's "now" unless a test moves it on to age what was read
    double now = kNow;
};

} // namespace velmo::test
