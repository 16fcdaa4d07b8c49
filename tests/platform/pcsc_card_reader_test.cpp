// The smart-card layer over the system's service when the service is not there: no context, an
// empty reader list, every connection fails, and stopping is immediate.
#include "platform/PcscCardReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PcscCardReader, WithoutTheServiceEverythingFails)
{
    QTemporaryDir dir;
    velmo::PcscCardReader::setServiceSocket(dir.filePath(QStringLiteral("no-service.comm")));
    velmo::PcscCardReader reader;
    int reports = 0;
    EXPECT_EQ(reader.start([&](const QStringList &) { ++reports; }, {}),
              velmo::cardError::NoService);
    EXPECT_FALSE(reader.hasContext());
    EXPECT_TRUE(reader.readers().isEmpty());
    velmo::CardProtocol active = velmo::CardProtocol::T1;
    EXPECT_NE(reader.connect(QStringLiteral("Virtual PCD 00 00"), velmo::CardProtocolChoice::Either,
                             active),
              velmo::cardError::Ok);
    EXPECT_EQ(active, velmo::CardProtocol::None);
    EXPECT_FALSE(reader.connected());
    QByteArray answer;
    EXPECT_NE(reader.transmit(QByteArray::fromHex("00A40000"), answer), velmo::cardError::Ok);
    EXPECT_TRUE(answer.isEmpty());
    reader.stop();
    EXPECT_EQ(reports, 0);
}
