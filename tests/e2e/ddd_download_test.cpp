// A remote download end to end against the emulator through the client's relay: the vehicle unit
// authenticates against the company card model, the transmission's state grows and ends with the
// file's name; the file is listed and fetched with LOC 2 as the simulation's ground truth gives
// its bytes, and the tachograph reader reads from it the truck's days or the driver's days. The
// answers a test download gets; both drivers of a crew truck found by the working-time states.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/CardSlots.h"
#include "fleetsim/CompanyCard.h"
#include "fleetsim/Ddd.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/RemoteDownload.h"
#include "fleetsim/Simulation.h"
#include "server/BinaryChannel.h"
#include "server/DostepXML.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/SterowanieDDD.h"
#include "server/XMLDataBin.h"
#include "server/XMLDataRAW.h"
#include "support/DddBlocks.h"
#include "support/TestSupport.h"
#include "tacho/ddd_card.h"
#include "tacho/ddd_reader.h"
#include "tacho/ddd_vu.h"

#include <gtest/gtest.h>

using velmo::test::blocksOf;

namespace {

// Drives the client's relay calls against an emulator started afresh for each test, and compares
// the answers with what the simulation computes for the same fleet and kNow. A download has a
// fixed order: the start order is written, frames are answered until a state appears, then states
// are polled until TRANS is no longer positive. The end record's data is the name under which the
// file is then fetched. The last two tests stop at the first answer to a start, or order no
// download and look only at the drivers' states.
constexpr double kNow = 46091 + 15.5 / 24; // 2026-03-10 15:30, a Tuesday
// Set in every start order and in every remoteDownload call, so that the request and the ground
// truth describe the same order.
constexpr std::int32_t kAlways = 1 << 30;

// The explicit size keeps zero bytes, which file contents may hold.
QByteArray bytesOf(const std::string &s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

// 2026-03-03 00:00 to 2026-03-10 00:00 in the client's encoding of local date-times.
QByteArray lastWeek(std::int32_t sn)
{
    // The serial number decides the byte order: 110001 to 199998 get the low byte first, all
    // others the high byte first.
    const bool le = sn >= 110001 && sn <= 199998;
    QByteArray out;
    for (double t : {kNow - 7.0 - 15.5 / 24, kNow - 15.5 / 24}) {
        // 25569 is 1970-01-01 in day numbers, so 3 March, day 46084, gives 20515 * 86400 =
        // 1772496000, or 69 A6 24 80 with the high byte first. Rounding is needed because the
        // fractions of a day are not exact, and cutting them off could lose a second.
        const auto v = static_cast<std::uint32_t>(std::llround((t - 25569) * 86400));
        for (int i = 0; i < 4; ++i)
            out.append(char(v >> (le ? 8 * i : 8 * (3 - i))));
    }
    return out;
}

// Start 0 and end FFFFFFFF read the same in both byte orders, so this period suits any serial
// number.
const QByteArray kEverything = QByteArray::fromHex("00000000ffffffff");

class DddDownload : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The server must be running before the client is pointed at it and logs in. A failed
        // ASSERT here skips the test's body, but TearDown still runs.
        server = std::make_unique<fleetsim::FleetServer>(velmo::test::opcjeEmulatora(24, 9, kNow));
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
    }
    void TearDown() override { server->stop(); }

    const fleetsim::FleetModel &fleet() const { return server->fleet(); }
    // A truck with the card in the slot now that begins the authentication for every period.
    int truckWithCard(int slot) const
    {
        // Trucks whose link is confirmed by a state are passed over, because they answer a start
        // with a state at once and give no frames to authenticate with. The result is an index
        // into vehicles(), or -1, which callers must check before indexing.
        for (const fleetsim::VehicleSpec &v : fleet().vehicles())
            if (v.kind == fleetsim::VehicleKind::Truck && !fleetsim::ddd::linkConfirmedByState(v.sn)
                && fleetsim::driverInSlot(fleet(), v.index, slot, kNow))
                return v.index;
        return -1;
    }
    // TRANS carries the mask in a start order (TYP 2) and stays 0 in the other records sent here.
    TRekSterowanieDDD record(std::int32_t sn, std::int32_t typ, QByteArrayView data = {},
                             std::int32_t trans = 0)
    {
        TRekSterowanieDDD r;
        r.UstawSN(sn);
        r.UstawTYP(typ);
        r.UstawTRANS(trans);
        r.UstawDane(data);
        return r;
    }
    std::vector<TRekSterowanieDDD> read(std::int32_t sn, int fkas)
    {
        // Serial number 0 becomes an empty text, which asks for all vehicles. The check is an
        // EXPECT because ASSERT cannot be used in a function that returns a value.
        std::vector<TRekSterowanieDDD> list;
        EXPECT_EQ(SterowanieDDD::CzytajSterowanieDDD(channel, sn ? QByteArray::number(sn) : "",
                                                     fkas, list),
                  WynikDDD::OK);
        return list;
    }
    // Answers the frames from the card until the frame fetch gives the state; that state.
    TRekSterowanieDDD authenticate(std::int32_t sn)
    {
        // One card lives through the whole exchange, since its answers may depend on the commands
        // before. An empty read uses up one of the 40 rounds, so a silent emulator ends in a
        // failure and not in an endless loop.
        fleetsim::CompanyCard card;
        for (int guard = 0; guard < 40; ++guard) {
            const auto r = read(sn, 101);
            if (r.empty())
                continue;
            if (r[0].TYP() == TRekSterowanieDDD::TypStan)
                return r[0];
            const QByteArray f = r[0].Dane();
            // Without the cast a signed char would hold -59 and never equal 0xC5. The length in
            // byte 2 also counts byte 3, hence the minus one: a length of 6 takes the five command
            // bytes from index 4.
            if (quint8(f[0]) == 0xC5) {
                const QByteArray cmd = f.mid(4, quint8(f[2]) - 1);
                const auto a = card.answer(fleetsim::CardBytes(cmd.begin(), cmd.end()));
                EXPECT_EQ(
                        SterowanieDDD::ZapiszSterowanieDDD(
                                channel, record(sn, 1,
                                                QByteArray(reinterpret_cast<const char *>(a.data()),
                                                           qsizetype(a.size())))),
                        WynikDDD::OK);
            } else {
                // Any other frame starts the card over and is acknowledged with its own first six
                // bytes, byte 3 set to 2, sent as TYP 4.
                card.reset();
                QByteArray ack = f.left(6);
                ack[3] = 2;
                EXPECT_EQ(SterowanieDDD::ZapiszSterowanieDDD(channel, record(sn, 4, ack)),
                          WynikDDD::OK);
            }
        }
        // The blank record only lets the caller go on; the test is already marked as failed.
        ADD_FAILURE() << "no state";
        return {};
    }
    // Starts, authenticates and polls all vehicles until the end; the end state and the TRANS
    // values seen before it.
    TRekSterowanieDDD download(std::int32_t sn, std::int32_t mask, const QByteArray &period,
                               std::vector<std::int32_t> &growing)
    {
        EXPECT_EQ(
                SterowanieDDD::ZapiszSterowanieDDD(channel, record(sn, 2, period, mask | kAlways)),
                WynikDDD::OK);
        const TRekSterowanieDDD first = authenticate(sn);
        // The state that ended the authentication is already the first step of the transfer, so it
        // counts in growing.
        growing.push_back(first.TRANS());
        for (int guard = 0; guard < 10; ++guard)
            for (const TRekSterowanieDDD &r : read(0, 0)) {
                // A poll for all vehicles may bring other trucks' records too. With TRANS 1, 2, 0
                // for this one, growing gets 1 and 2, and the record with 0 is returned without
                // being added.
                if (r.SN() != sn)
                    continue;
                if (r.TRANS() <= 0)
                    return r;
                growing.push_back(r.TRANS());
            }
        ADD_FAILURE() << "no end";
        return {};
    }

    // Members are built in this order and destroyed in reverse: the program folder comes before
    // the globals, and dx before the channel that keeps its address.
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    velmo::BinaryChannel channel{&dx};
};

} // namespace

TEST_F(DddDownload, AVehicleUnitDownloadIsFetchedAndReadAsTheTrucksDays)
{
    const int vi = truckWithCard(0);
    ASSERT_GE(vi, 0);
    const fleetsim::VehicleSpec &v = fleet().vehicles()[std::size_t(vi)];
    const QByteArray period = lastWeek(v.sn);
    std::vector<std::int32_t> growing;
    const TRekSterowanieDDD end = download(v.sn, fleetsim::ddd::MaskVuBlocks, period, growing);
    // The steps are the state from the authentication plus those polled later; a lost or repeated
    // state would change the count.
    EXPECT_EQ(growing.size(), std::size_t(fleetsim::ddd::kTransferSteps));
    EXPECT_TRUE(std::is_sorted(growing.begin(), growing.end()));
    EXPECT_EQ(end.TRANS(), 0);
    EXPECT_EQ(end.KOD(), 0);

    // The period is passed with its size because its end, 69 AF 5F 00, holds a zero byte that
    // would cut a plain C string short.
    const fleetsim::RemoteDownload truth = fleetsim::remoteDownload(
            fleet(), vi, fleetsim::ddd::MaskVuBlocks | kAlways,
            std::string_view(period.constData(), std::size_t(period.size())), kNow);
    ASSERT_EQ(truth.kod, 0);
    EXPECT_EQ(end.Dane(), bytesOf(truth.name));

    const QByteArray snText = QByteArray::number(v.sn);
    QList<QByteArray> lines;
    ASSERT_EQ(SterowanieDDD::ListaPlikowDDD(dx, &snText, lines), 200);
    EXPECT_TRUE(SterowanieDDD::PlikiZListy(lines).contains(bytesOf(truth.name)));

    TOXMLDataBin bin;
    QByteArray data;
    ASSERT_EQ(bin.PobierzPlik(end.Dane(), 2, data), 200);
    // Comparing inside EXPECT_TRUE prints only the size on a mismatch, not the whole file.
    EXPECT_TRUE(data == bytesOf(truth.bytes)) << data.size();
    TDDDReader reader;
    ASSERT_TRUE(reader.LoadFromBytes(data));
    ASSERT_EQ(blocksOf<TVUOverviewBlock>(reader).size(), 1u);
    ASSERT_EQ(blocksOf<TVUtechnicalBlock>(reader).size(), 1u);
    const auto days = blocksOf<TVUActivitesBlock>(reader);
    const auto want = fleetsim::remoteDownloadDays(fleet(), truth);
    // The sizes are asserted first, as the loop indexes both lists. The period ends on 10 March at
    // 00:00, so the days are 3 to 9 March and the current one is not among them.
    ASSERT_EQ(days.size(), want.size());
    ASSERT_EQ(want.size(), 7u) << "the last week's complete days";
    for (std::size_t d = 0; d < days.size(); ++d) {
        SCOPED_TRACE(testing::Message() << "day " << d);
        // The simulation's dates are seconds since 1970: 1772496000 / 86400 + 25569 = 46084, which
        // is 3 March.
        EXPECT_DOUBLE_EQ(days[d]->DownloadedDay, 25569.0 + want[d].date / 86400.0);
        ASSERT_EQ(days[d]->ActivityChanges.Count(), int(want[d].changes.size()));
        for (int c = 0; c < days[d]->ActivityChanges.Count(); ++c) {
            const auto &got = days[d]->ActivityChanges.Item<TActivityInfo>(c);
            EXPECT_EQ(got.StartMinute, want[d].changes[std::size_t(c)].minute) << c;
            EXPECT_EQ(got.Slot, want[d].changes[std::size_t(c)].slot) << c;
            EXPECT_EQ(got.Activity, want[d].changes[std::size_t(c)].activity) << c;
        }
    }
}

TEST_F(DddDownload, ACardDownloadIsTheDriversInTheSlot)
{
    for (const int slot : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "slot " << slot + 1);
        // The truck is looked for again for each slot, since one with a card in slot 1 need not
        // have a second driver.
        const int vi = truckWithCard(slot);
        ASSERT_GE(vi, 0);
        const fleetsim::VehicleSpec &v = fleet().vehicles()[std::size_t(vi)];
        const std::int32_t mask = slot == 0 ? fleetsim::ddd::MaskCard1 : fleetsim::ddd::MaskCard2;
        std::vector<std::int32_t> growing;
        const TRekSterowanieDDD end = download(v.sn, mask, kEverything, growing);
        ASSERT_EQ(end.KOD(), 0);
        // The length 8 is essential: the literal begins with zero bytes and would otherwise make
        // an empty view.
        const fleetsim::RemoteDownload truth = fleetsim::remoteDownload(
                fleet(), vi, mask | kAlways, std::string_view("\0\0\0\0\xFF\xFF\xFF\xFF", 8), kNow);
        ASSERT_EQ(truth.kod, 0);
        EXPECT_EQ(truth.driverId, v.drivers[std::size_t(slot)].id);
        EXPECT_EQ(end.Dane(), bytesOf(truth.name));
        TOXMLDataBin bin;
        QByteArray data;
        ASSERT_EQ(bin.PobierzPlik(end.Dane(), 2, data), 200);
        EXPECT_TRUE(data == bytesOf(truth.bytes));
        TDDDReader reader;
        ASSERT_TRUE(reader.LoadFromBytes(data));
        const auto act = blocksOf<TCardDriverActivityBlock>(reader);
        ASSERT_EQ(act.size(), 1u);
        const auto want = fleetsim::remoteDownloadDays(fleet(), truth);
        // Days are matched by date and by the number of changes only; the changes themselves are
        // compared in the vehicle unit test.
        ASSERT_EQ(act[0]->DayCount(), int(want.size()));
        for (int d = 0; d < act[0]->DayCount(); ++d) {
            const TCardActivityDailyRecord &day = act[0]->Day(d);
            EXPECT_DOUBLE_EQ(day.RecordDate, 25569.0 + want[std::size_t(d)].date / 86400.0) << d;
            EXPECT_EQ(day.ActivityCount(), int(want[std::size_t(d)].changes.size())) << d;
        }
    }
}

TEST_F(DddDownload, ATestDownloadGetsAFrameOrItsCode)
{
    // Zero means not found yet, and each variable keeps the first vehicle of its kind. The assert
    // below stops the test if the fleet lacks one of them.
    std::int32_t van = 0, confirming = 0, plain = 0;
    for (const fleetsim::VehicleSpec &v : fleet().vehicles()) {
        if (v.kind != fleetsim::VehicleKind::Truck)
            van = van ? van : v.sn;
        else if (fleetsim::ddd::linkConfirmedByState(v.sn))
            confirming = confirming ? confirming : v.sn;
        else
            plain = plain ? plain : v.sn;
    }
    ASSERT_TRUE(van && confirming && plain);
    struct Case
    {
        const char *what;
        std::int32_t sn;
        std::int32_t kod; // -1: a frame
    };
    const Case cases[] = {
            {"a truck: a frame (TEST OK)", plain, -1},
            {"a truck that confirms by a state (TEST OK)", confirming, 255},
            {"no tachograph (Tacho BAD)", van, 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(SterowanieDDD::ZapiszSterowanieDDD(
                          channel,
                          record(c.sn, 2, kEverything, fleetsim::ddd::MaskVuBlocks | kAlways)),
                  WynikDDD::OK);
        // A single read has to bring the answer, with no polling as in a full download.
        const auto r = read(c.sn, 101);
        ASSERT_EQ(r.size(), 1u);
        if (c.kod < 0) {
            EXPECT_EQ(r[0].TYP(), TRekSterowanieDDD::TypRamkaKarty);
        } else {
            EXPECT_EQ(r[0].TYP(), TRekSterowanieDDD::TypStan);
            EXPECT_EQ(r[0].TRANS(), 0);
            EXPECT_EQ(r[0].KOD(), c.kod);
        }
        // Sent after every case, also when the start was answered by a state, so that no case
        // leaves its order open for the next.
        ASSERT_EQ(SterowanieDDD::ZapiszSterowanieDDD(channel, record(c.sn, 3)), WynikDDD::OK);
    }
}

TEST_F(DddDownload, TheCrewTrucksDriversAreFoundInTheWorkingTimeStates)
{
    TOXMLDataRAW raw;
    raw.BezNadzoru = true;
    TOKontaktXML kontakt(dx);
    // Fills the list inside kontakt that KierowcyWPojezdzie searches below.
    ASSERT_EQ(raw.PobierzSumyTacho(kontakt.StanyKierowcow), WynikRAW::OK);
    int crews = 0, atWork = 0;
    for (const fleetsim::VehicleSpec &v : fleet().vehicles()) {
        SCOPED_TRACE(v.name);
        // Cleared for each vehicle, so that a driver found in the previous one cannot pass for
        // this one's.
        const TRekSumaTacho *first = nullptr, *second = nullptr;
        const bool found = kontakt.KierowcyWPojezdzie(v.sn, first, second);
        if (v.drivers.empty()) {
            EXPECT_FALSE(found);
            continue;
        }
        // The expected activities are taken at the time of the vehicle's current event, which may
        // be earlier than kNow.
        const auto e = fleet().currentEvent(v.index, kNow);
        ASSERT_TRUE(e);
        const int a1 = fleetsim::slotActivityAt(fleet(), v.index, 0, e->Czas).activity;
        // Only a truck with two drivers can have someone in the second slot; 0 stands for nobody
        // there.
        const int a2 = v.drivers.size() > 1 && v.kind == fleetsim::VehicleKind::Truck
                               ? fleetsim::slotActivityAt(fleet(), v.index, 1, e->Czas).activity
                               : 0;
        EXPECT_EQ(found, a1 != 0 || a2 != 0);
        if (a1 != 0) {
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->Identyfikator(), v.drivers[0].id) << "slot 1 first";
            EXPECT_EQ(first->Stan(), a1);
            atWork += a1 >= 2;
        }
        // With both slots taken the second driver is expected in state 1, whatever the first one
        // does.
        if (a1 != 0 && a2 != 0) {
            ASSERT_NE(second, nullptr);
            EXPECT_EQ(second->Identyfikator(), v.drivers[1].id);
            EXPECT_EQ(second->Stan(), 1);
            ++crews;
        }
    }
    // Without these two counts the loop would also pass on a fleet where nobody works.
    EXPECT_GT(crews, 0) << "a crew truck on the road on Tuesday afternoon";
    EXPECT_GT(atWork, 0);
}
