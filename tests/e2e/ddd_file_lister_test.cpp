// The tachograph file list of the report from card files against the emulator: the request goes
// without a serial number, a finished remote download's file is listed as a vehicle-unit file
// (no driver, nothing chosen), and a refused list shows its status and leaves the list empty.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "server/BinaryChannel.h"
#include "server/DostepXML.h"
#include "server/SterowanieDDD.h"
#include "support/TestSupport.h"
#include "tacho/DDDFileLister.h"

#include <gtest/gtest.h>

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

    TRekSterowanieDDD record(std::int32_t typ, QByteArrayView data = {})
    {
        TRekSterowanieDDD r;
        r.UstawSN(sn);
        r.UstawTYP(typ);
        r.UstawDane(data);
        return r;
    }
    // One remote download of the vehicle to its end: the name of the file it leaves.
    QByteArray download()
    {
        EXPECT_EQ(SterowanieDDD::ZapiszSterowanieDDD(channel, record(2, "M")), WynikDDD::OK);
        const QByteArray snText = QByteArray::number(sn);
        for (int step = 0; step < 20; ++step) {
            std::vector<TRekSterowanieDDD> r;
            EXPECT_EQ(SterowanieDDD::CzytajSterowanieDDD(channel, snText, 101, r), WynikDDD::OK);
            if (r.empty())
                return {};
            if (r[0].TYP() == TRekSterowanieDDD::TypZakonczenie) {
                SterowanieDDD::ZapiszSterowanieDDD(channel, record(3));
                return r[0].Dane();
            }
            if (r[0].KOD() == 1)
                SterowanieDDD::ZapiszSterowanieDDD(channel, record(1, "\x90\x00"));
            else if (r[0].KOD() == 2)
                SterowanieDDD::ZapiszSterowanieDDD(channel, record(4, "ok"));
        }
        return {};
    }

    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    velmo::BinaryChannel channel{&dx};
    std::int32_t sn = 0;
};

TEST_F(DDDFileListLive, ListsTheServersFilesAndShowsARefusal)
{
    ScopedScriptedUi ui;
    TDDDFileLister lister;
    ASSERT_EQ(lister.Refresh(dx), 200);
    EXPECT_TRUE(lister.Files().empty());

    const QByteArray name = download();
    ASSERT_FALSE(name.isEmpty());
    ASSERT_EQ(lister.Refresh(dx), 200);
    ASSERT_EQ(lister.Files().size(), 1u);
    const TDDDFileRecord &r = lister.Files()[0];
    EXPECT_EQ(r.FileName, name);
    EXPECT_EQ(r.Kind, TDDDFileRecord::KindVehicleUnit);
    EXPECT_EQ(r.Number, sn);
    EXPECT_EQ(r.Date, 46091.0) << "the download's day at 00:00";
    EXPECT_TRUE(r.DriverName.isEmpty());
    EXPECT_FALSE(r.VehicleText1.isEmpty()) << "the registration";
    QStringList drivers{QStringLiteral("stale")};
    lister.GetDrivers(drivers);
    EXPECT_TRUE(drivers.isEmpty());
    TDDDFiles chosen;
    lister.SelectFiles(QString(), chosen, 46000, 46200);
    EXPECT_TRUE(chosen.empty()) << "a vehicle-unit file belongs to no driver";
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
    ASSERT_EQ(lists.size(), 3u);
    for (const auto &e : lists)
        EXPECT_TRUE(e.tags.empty()) << "no serial number";
}

} // namespace
