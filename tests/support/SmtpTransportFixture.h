#pragma once

// The base fixture of the tests that send over the real SMTP transport to the loopback receiver:
// the transport's test settings cleared before and after each test, and short time limits so that
// every failure ends quickly (a good sending on loopback needs far less).

#include "platform/SmtpTransport.h"

#include "support/SmtpReceiver.h"

#include <gtest/gtest.h>

namespace velmo::test {

class SmtpTransportFixture : public ::testing::Test
{
protected:
    using Receiver = SmtpReceiver;

    static constexpr int kConnectMs = 3000;
    static constexpr int kLowSpeedSeconds = 2;
    // a failure must end within the limits, with room for a loaded machine
    static constexpr qint64 kFailureBoundMs = 12000;

    void SetUp() override { restartTransport(); }
    void TearDown() override { velmo::SmtpTransport::resetForTests(); }

    // Clears what one case of a table set (a trusted CA file and the like) and puts back the
    // short limits, as a new test would find them.
    static void restartTransport()
    {
        velmo::SmtpTransport::resetForTests();
        velmo::SmtpTransport::setTimeoutsForTests({kConnectMs, kLowSpeedSeconds});
    }
};

} // namespace velmo::test
