// The global state's component-state cache over the server's fetch.
#include "server/GlobalStateRequests.h"

#include "core/Oglowny.h"
#include "platform/Tick.h"

#include <gtest/gtest.h>

TEST(ComponentStates, FetchedOnceWithin75SecondsAndKeptWhenARefreshFails)
{
    Toglowny g;
    int fetches = 0;
    int result = 0;
    velmo::setComponentStateFetch([&](std::vector<std::array<std::uint8_t, 48>> &list) {
        ++fetches;
        std::array<std::uint8_t, 48> r{};
        r[0] = static_cast<std::uint8_t>(fetches);
        list = {r, r};
        return result;
    });
    g.TickStanowKomponentow = velmo::tickMs() - 80000;
    std::vector<std::array<std::uint8_t, 48>> a(1), b;
    glowny::StanyKomponentow(a);
    glowny::StanyKomponentow(b);
    EXPECT_EQ(fetches, 1);
    ASSERT_EQ(a.size(), 3u) << "appended to the caller's list";
    EXPECT_EQ(std::vector(a.begin() + 1, a.end()), b);
    EXPECT_EQ(b[0][0], 1);

    result = 3;
    g.TickStanowKomponentow = velmo::tickMs() - 75001;
    b.clear();
    glowny::StanyKomponentow(b);
    EXPECT_EQ(fetches, 2);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0][0], 1) << "the states known before stay";
    velmo::setComponentStateFetch({});
}
