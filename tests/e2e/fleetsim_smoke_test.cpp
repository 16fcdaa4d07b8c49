// The emulator answers over loopback from its first request on.
#include "fleetsim/FleetServer.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

TEST(FleetSimSmoke, AnswersAPostOnLoopback)
{
    fleetsim::FleetServer server(fleetsim::Options{});
    ASSERT_TRUE(server.start());
    ASSERT_GT(server.port(), 0);

    QNetworkAccessManager nam;
    nam.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest req(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.port())));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/html"));
    QNetworkReply *reply = nam.post(req, QByteArray("\r\n<IDSESJI></IDSESJI>\r\n<ROZKAZ>Nic</ROZKAZ>"));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // a command the emulator does not know gets its own status and a reason
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 209);
    EXPECT_TRUE(reply->readAll().contains("<BLAD>"));
    reply->deleteLater();
    server.stop();
}
