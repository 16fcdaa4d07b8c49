// The tachograph file list of the report from card files against the emulator: the request goes
// without a serial number, the emulator's weekly card files are listed as card files of their
// drivers and chosen by name and date, and a refused list shows its status and leaves it empty.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/CardHistory.h"
#include "fleetsim/FleetServer.h"
#include "server/BinaryChannel.h"
#include "server/DostepXML.h"
#include "server/SterowanieDDD.h"
#include "support/TestSupport.h"
#include "tacho/DDDFileLister.h"

#include <gtest/gtest.h>

#include <algorithm>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

class DDDFileListLive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = std::make_unique<fleetsim::FleetServer>(
                velmo::test::opcjeEmulatora(3, 5, 46091 + 10.25 / 24)); // 2026-03-10 10:15
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        sn = server->fleet().vehicles()[1].sn;
    }
    void TearDown() override { server->stop(); }

    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    velmo::BinaryChannel channel{&dx};
    std::int32_t sn = 0;
};

TEST_F(DDDFileListLive, ListsTheServersCardFilesAndShowsARefusal)
{
    ScopedScriptedUi ui;
    TDDDFileLister lister;
    ASSERT_EQ(lister.Refresh(dx), 200);

    // the emulator's weekly card files, each read back as a card file of its driver
    std::vector<int> vehicles;
    for (const auto &v : server->fleet().vehicles())
        vehicles.push_back(v.index);
    const std::vector<fleetsim::CardHistoryFile> truth
            = fleetsim::cardHistory(server->fleet(), vehicles, 46091 + 10.25 / 24, {});
    ASSERT_FALSE(truth.empty()) << "the test fleet has truck drivers";
    std::size_t karty = 0;
    for (const TDDDFileRecord &r : lister.Files())
        if (r.Kind == TDDDFileRecord::KindCard)
            ++karty;
    EXPECT_EQ(karty, truth.size());
    const fleetsim::CardHistoryFile &f = truth.back();
    const auto it = std::find_if(lister.Files().begin(), lister.Files().end(), [&](const auto &r) {
        return r.FileName == QByteArray::fromStdString(f.name);
    });
    ASSERT_NE(it, lister.Files().end());
    EXPECT_EQ(it->Number, f.sn);
    EXPECT_EQ(it->Date, double(f.downloadDay)) << "the download's day at 00:00";
    QStringList drivers;
    lister.GetDrivers(drivers);
    EXPECT_TRUE(drivers.contains(it->DriverName));
    TDDDFiles chosen;
    lister.SelectFiles(it->DriverName, chosen, it->Date - 1, it->Date);
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.front().FileName, it->FileName) << "the first one dated after the start";
    EXPECT_TRUE(ui->messages().isEmpty());

    server->answerStatus("DDDListaPlikow", 202);
    EXPECT_EQ(lister.Refresh(dx), 202);
    EXPECT_TRUE(lister.Files().empty());
    const auto shown = ui->callsOf(QStringLiteral("message"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("Wystąpił błąd: 202"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(shown[0].messageKind, velmo::MessageKind::Warning);

    const auto lists = server->log().entriesFor("DDDListaPlikow");
    ASSERT_EQ(lists.size(), 2u);
    for (const auto &e : lists)
        EXPECT_TRUE(e.tags.empty()) << "no serial number";
}

} // namespace
