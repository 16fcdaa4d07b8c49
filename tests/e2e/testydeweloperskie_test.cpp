// The remote file store tests of the developer form against the emulator.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "fleetsim/FleetServer.h"
#include "server/DostepXML.h"
#include "server/TestyDeweloperskie.h"
#include "support/TestSupport.h"
#include "e2e/ServerE2eSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

TEST(DeveloperTests, TheFileStoreButtonsRoundTripThroughTheServer)
{
    velmo::test::TempProgramFolder dir;
    QTemporaryDir data;
    Toglowny g;
    fleetsim::Options o;
    o.vehicles = 4;
    o.dataDir = data.path().toStdString();
    fleetsim::FleetServer server(o);
    ASSERT_TRUE(server.start());
    TODostepXML dx;
    velmo::test::wskazEmulator(dx, server);
    ASSERT_EQ(dx.Zaloguj(), 200);

    TPolaTestu p;
    p.Edit4 = QStringLiteral("Testowy_1.txt");
    p.Memo2 = QStringLiteral("zażółć gęślą jaźń");
    auto run = [&](const char *button) {
        p.Memo1.clear();
        EXPECT_TRUE(velmo::wykonajTestDeweloperski(QString::fromLatin1(button), p)) << button;
        return p.Memo1.value(0);
    };
    EXPECT_EQ(run("SendFile"), QStringLiteral("SynchroPLK_SendFile: 0"));
    p.Edit4 = QStringLiteral("Testowy_*.txt");
    EXPECT_EQ(run("ListFile"), QStringLiteral("SynchroPLK_ListFile: 0"));
    EXPECT_EQ(p.Memo1.value(1), QStringLiteral("Testy;Testowy_1.txt"));
    p.Edit4 = QStringLiteral("Testowy_1.txt");
    p.Memo2.clear();
    EXPECT_EQ(run("RecvFile"), QStringLiteral("SynchroPLK_RecvFile: 0"));
    EXPECT_EQ(p.Memo2, QStringLiteral("zażółć gęślą jaźń"));

    p.Memo2 = QStringLiteral("Testowy_1.txt");
    run("RecvMultiFIle");
    EXPECT_EQ(dir.read(QStringLiteral("TestPliki/Testowy_1.txt")),
              velmo::toCp1250(u"zażółć gęślą jaźń"));

    p.Memo2 = QStringLiteral("Testowy_2.txt");
    EXPECT_EQ(run("RenameFile"), QStringLiteral("SynchroPLK_RenameFile: 0"));
    p.Edit4 = QStringLiteral("Testowy_2.txt");
    EXPECT_EQ(run("DelFile"), QStringLiteral("SynchroPLK_DelFile: 0"));
    EXPECT_NE(run("RecvFile"), QStringLiteral("SynchroPLK_RecvFile: 0"));

    p.Edit4 = QStringLiteral("Rekordy.bin");
    for (const char *text : {"pierwszy", "drugi"}) {
        p.Memo2 = QString::fromLatin1(text);
        EXPECT_EQ(run("AddFile"), QStringLiteral("SynchroPLK_AddFile: 0"));
    }
    run("RecvAddFile");
    EXPECT_EQ(p.Memo2, QStringLiteral("pierwszy\ndrugi"));
    server.stop();
}
