// The remote tachograph download's relay end to end against the emulator: the client's control
// records carry one vehicle's authentication against the company card (the vehicle unit's frames
// answered from the card model) until the state says the transmission has begun; the exact request
// lines; the re-login on 201; the failures and their results.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/CompanyCard.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Simulation.h"
#include "server/BinaryChannel.h"
#include "server/DostepXML.h"
#include "server/SterowanieDDD.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

namespace {

// 2026-03-03 00:00 to 2026-03-10 00:00, most significant byte first
const QByteArray kLastWeek = QByteArray::fromHex("69a6248069af5f00");

class DddRelay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fleetsim::Options o;
        o.vehicles = 4;
        o.sessionSeed = 9;
        o.clock = [] {
            return 46091 + 10.25 / 24; // 2026-03-10 10:15
        };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        // a truck (a vehicle without a tachograph answers a start with code 16)
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            if (v.kind == fleetsim::VehicleKind::Truck && sn == 0)
                sn = v.sn;
        ASSERT_NE(sn, 0);
        snText = QByteArray::number(sn);
    }
    void TearDown() override { server->stop(); }

    TRekSterowanieDDD record(std::int32_t typ, QByteArrayView data = {}, std::int32_t trans = 0)
    {
        TRekSterowanieDDD r;
        r.UstawSN(sn);
        r.UstawTYP(typ);
        r.UstawTRANS(trans);
        r.UstawDane(data);
        return r;
    }
    std::vector<TRekSterowanieDDD> poll(int expected = WynikDDD::OK)
    {
        std::vector<TRekSterowanieDDD> list;
        EXPECT_EQ(SterowanieDDD::CzytajSterowanieDDD(channel, snText, 101, list), expected);
        return list;
    }
    // The listed files but the weekly driver-card downloads (kind "C"), which stand beside them.
    static QList<QByteArray> finishedFiles(const QList<QByteArray> &lines)
    {
        QList<QByteArray> files = SterowanieDDD::PlikiZListy(lines);
        files.removeIf([](const QByteArray &name) { return name.contains("_C_"); });
        return files;
    }
    static std::vector<std::string> tagNames(const fleetsim::RequestLogEntry &e)
    {
        std::vector<std::string> names;
        for (const auto &[t, v] : e.tags)
            names.push_back(t);
        return names;
    }
    static std::string tag(const fleetsim::RequestLogEntry &e, const std::string &name)
    {
        for (const auto &[t, v] : e.tags)
            if (t == name)
                return v;
        return "<none>";
    }

    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    velmo::BinaryChannel channel{&dx};
    std::int32_t sn = 0;
    QByteArray snText;
};

} // namespace

TEST_F(DddRelay, AnExchangeAuthenticatesUntilTheTransmissionBegins)
{
    QList<QByteArray> lines{"stale"};
    ASSERT_EQ(SterowanieDDD::ListaPlikowDDD(dx, nullptr, lines), 200);
    EXPECT_TRUE(finishedFiles(lines).isEmpty());

    ASSERT_EQ(SterowanieDDD::ZapiszSterowanieDDD(channel, record(2, kLastWeek, 7)), WynikDDD::OK);
    // the answer for all vehicles: no state while the vehicle authenticates
    std::vector<TRekSterowanieDDD> all;
    ASSERT_EQ(SterowanieDDD::CzytajSterowanieDDD(channel, "", 0, all), WynikDDD::OK);
    EXPECT_TRUE(all.empty());

    // the company card answers the vehicle unit's frames (kind 1), a switch request gets its
    // acknowledgement (kind 4)
    fleetsim::CompanyCard card;
    int answers = 0;
    for (int steps = 0;; ++steps) {
        ASSERT_LT(steps, 40) << "the frames never stopped";
        const auto r = poll();
        // no frame waits: nothing, or the state once the script is through
        if (r.empty() || r[0].TYP() == TRekSterowanieDDD::TypStan)
            break;
        ASSERT_EQ(r.size(), 1u);
        ASSERT_EQ(r[0].TYP(), TRekSterowanieDDD::TypRamkaKarty);
        const QByteArray f = r[0].Dane();
        if (quint8(f[0]) == 0xC5) {
            const int n = quint8(f[2]);
            const QByteArray cmd = f.mid(4, n - 1);
            const fleetsim::CardBytes a = card.answer(fleetsim::CardBytes(cmd.begin(), cmd.end()));
            const QByteArray answer(reinterpret_cast<const char *>(a.data()), qsizetype(a.size()));
            ASSERT_EQ(SterowanieDDD::ZapiszSterowanieDDD(channel, record(1, answer)), 0);
            ++answers;
        } else {
            QByteArray ack = f.left(6);
            ack[3] = 2;
            ASSERT_EQ(SterowanieDDD::ZapiszSterowanieDDD(channel, record(4, ack)), 0);
        }
    }
    EXPECT_EQ(answers, int(fleetsim::AuthenticationScript().size()));
    all.clear();
    ASSERT_EQ(SterowanieDDD::CzytajSterowanieDDD(channel, "", 0, all), WynikDDD::OK);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].SN(), sn);
    EXPECT_EQ(all[0].TYP(), TRekSterowanieDDD::TypStan);
    EXPECT_GT(all[0].TRANS(), 0);
    EXPECT_EQ(all[0].KOD(), 0);
    ASSERT_EQ(SterowanieDDD::ZapiszSterowanieDDD(channel, record(3)), WynikDDD::OK);
    all.clear();
    ASSERT_EQ(SterowanieDDD::CzytajSterowanieDDD(channel, "", 0, all), WynikDDD::OK);
    EXPECT_TRUE(all.empty()) << "stopped";

    // no transmission finished: no finished download is listed (the weekly card files are),
    // with and without a serial number
    const QByteArray other = QByteArray::number(server->fleet().vehicles()[2].sn);
    ASSERT_EQ(SterowanieDDD::ListaPlikowDDD(dx, &other, lines), 200);
    EXPECT_TRUE(finishedFiles(lines).isEmpty());
    ASSERT_EQ(SterowanieDDD::ListaPlikowDDD(dx, &snText, lines), 200);
    EXPECT_TRUE(finishedFiles(lines).isEmpty());

    // the lines as the server received them
    const auto reads = server->log().entriesFor("DDDReadCTRL");
    ASSERT_GE(reads.size(), 2u);
    EXPECT_EQ(tagNames(reads[0]), (std::vector<std::string>{"SN"})) << "empty SN, no FKAS";
    EXPECT_EQ(tag(reads[0], "SN"), "");
    EXPECT_EQ(tagNames(reads[1]), (std::vector<std::string>{"SN", "FKAS"}));
    EXPECT_EQ(tag(reads[1], "SN"), snText.toStdString());
    EXPECT_EQ(tag(reads[1], "FKAS"), "101");
    const auto writes = server->log().entriesFor("DDDWriteCTRL");
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(tagNames(writes[0]),
              (std::vector<std::string>{"SN", "TYP", "TRANS", "KOD", "IL", "HEX"}));
    EXPECT_EQ(tag(writes[0], "TRANS"), "7");
    EXPECT_EQ(tag(writes[0], "IL"), "8");
    // (the emulator refuses a HEX that is not 1024 digits; its log keeps only the front)
    EXPECT_EQ(tag(writes[0], "HEX").rfind("69A6248069AF5F0000", 0), 0u);
    const auto lists = server->log().entriesFor("DDDListaPlikow");
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_TRUE(tagNames(lists[0]).empty()) << "no SN line without a serial number";
    EXPECT_EQ(tagNames(lists[2]), (std::vector<std::string>{"SN"}));
}

TEST_F(DddRelay, ALostSessionLogsInAgainOnceAndRepeats)
{
    server->forgetAllSessions();
    ASSERT_EQ(SterowanieDDD::ZapiszSterowanieDDD(channel, record(2)), WynikDDD::OK);
    const auto writes = server->log().entriesFor("DDDWriteCTRL");
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].status, 201);
    EXPECT_EQ(writes[1].status, 200);
    EXPECT_NE(writes[0].session, writes[1].session);
    EXPECT_EQ(writes[1].session, dx.IdSesji().toStdString());

    ASSERT_EQ(SterowanieDDD::ZapiszSterowanieDDD(channel, record(2, kLastWeek)), WynikDDD::OK);
    server->forgetAllSessions();
    EXPECT_EQ(poll().size(), 1u) << "the first card frame";

    server->forgetAllSessions();
    QList<QByteArray> lines;
    EXPECT_EQ(SterowanieDDD::ListaPlikowDDD(dx, nullptr, lines), 200);
}

TEST_F(DddRelay, FailuresGiveTheirResults)
{
    // a status other than 200
    server->answerStatus("DDDReadCTRL", 202);
    std::vector<TRekSterowanieDDD> list;
    EXPECT_EQ(SterowanieDDD::CzytajSterowanieDDD(channel, snText, 101, list), WynikDDD::Status);
    EXPECT_TRUE(list.empty());
    // the server refuses a record of an unknown vehicle (its own status)
    TRekSterowanieDDD foreign = record(2);
    foreign.UstawSN(-77);
    EXPECT_EQ(SterowanieDDD::ZapiszSterowanieDDD(channel, foreign), WynikDDD::Status);

    // a stalled answer is dropped by the watchdog
    channel.UstawOkresWatchdoga(5);
    server->stallAnswer("DDDWriteCTRL");
    EXPECT_EQ(SterowanieDDD::ZapiszSterowanieDDD(channel, record(2)), WynikDDD::Przerwane);
    server->releaseStalled();

    // no connection at all
    server->stop();
    EXPECT_EQ(SterowanieDDD::ZapiszSterowanieDDD(channel, record(2)), WynikDDD::Wyjatek);
    QList<QByteArray> lines{"kept"};
    EXPECT_EQ(SterowanieDDD::ListaPlikowDDD(dx, nullptr, lines), StatusXML::NieWyslane);
    EXPECT_EQ(lines, QList<QByteArray>{"kept"});
}
