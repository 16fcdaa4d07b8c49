// The remote tachograph download end to end against the emulator: the client's control records
// drive one vehicle's exchange through its states until the file is in the server's list; the
// exact request lines; the re-login on 201; the failures and their results.
#include "core/Oglowny.h"
#include "fleetsim/FleetServer.h"
#include "server/BinaryChannel.h"
#include "server/DostepXML.h"
#include "server/SterowanieDDD.h"
#include "support/TestSupport.h"
#include "e2e/ServerE2eSupport.h"

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

namespace {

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
        sn = server->fleet().vehicles()[1].sn;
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

TEST_F(DddRelay, AnExchangeRunsThroughItsStatesAndLeavesTheFileInTheList)
{
    QList<QByteArray> lines{"stale"};
    ASSERT_EQ(SterowanieDDD::ListaPlikowDDD(dx, nullptr, lines), 200);
    EXPECT_TRUE(finishedFiles(lines).isEmpty());

    ASSERT_EQ(SterowanieDDD::ZapiszSterowanieDDD(channel, record(2, "M", 7)), WynikDDD::OK);
    // the answer for all vehicles
    std::vector<TRekSterowanieDDD> all;
    ASSERT_EQ(SterowanieDDD::CzytajSterowanieDDD(channel, "", 0, all), WynikDDD::OK);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].SN(), sn);
    EXPECT_EQ(all[0].TYP(), TRekSterowanieDDD::TypStan);

    // the company card answers the device's questions (kind 1), then the switch (kind 4)
    int steps = 0;
    QByteArray fileName;
    for (;;) {
        ASSERT_LT(++steps, 20) << "the exchange never ended";
        const auto r = poll();
        ASSERT_FALSE(r.empty());
        if (r[0].TYP() == TRekSterowanieDDD::TypRamkaKarty) {
            fileName = r[0].Dane();
            break;
        }
        ASSERT_EQ(r[0].TYP(), TRekSterowanieDDD::TypStan);
        if (r[0].KOD() == 1) {
            ASSERT_EQ(SterowanieDDD::ZapiszSterowanieDDD(channel, record(1, "\x90\x00")), 0);
        } else if (r[0].KOD() == 2) {
            ASSERT_EQ(SterowanieDDD::ZapiszSterowanieDDD(channel, record(4, "ok")), 0);
        }
    }
    ASSERT_FALSE(fileName.isEmpty());
    EXPECT_TRUE(fileName.startsWith(QByteArray(snText + "_"))) << fileName.constData();
    ASSERT_EQ(SterowanieDDD::ZapiszSterowanieDDD(channel, record(3)), WynikDDD::OK);

    ASSERT_EQ(SterowanieDDD::ListaPlikowDDD(dx, nullptr, lines), 200);
    EXPECT_EQ(finishedFiles(lines), QList<QByteArray>{fileName});
    const QByteArray other = QByteArray::number(server->fleet().vehicles()[2].sn);
    ASSERT_EQ(SterowanieDDD::ListaPlikowDDD(dx, &other, lines), 200);
    EXPECT_TRUE(finishedFiles(lines).isEmpty());
    ASSERT_EQ(SterowanieDDD::ListaPlikowDDD(dx, &snText, lines), 200);
    EXPECT_EQ(finishedFiles(lines), QList<QByteArray>{fileName});

    // the lines as the server received them
    const auto reads = server->log().entriesFor("DDDReadCTRL");
    ASSERT_GE(reads.size(), 2u);
    EXPECT_EQ(tagNames(reads[0]), (std::vector<std::string>{"SN"})) << "empty SN, no FKAS";
    EXPECT_EQ(tag(reads[0], "SN"), "");
    EXPECT_EQ(tagNames(reads[1]), (std::vector<std::string>{"SN", "FKAS"}));
    const auto writes = server->log().entriesFor("DDDWriteCTRL");
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(tagNames(writes[0]),
              (std::vector<std::string>{"SN", "TYP", "TRANS", "KOD", "IL", "HEX"}));
    EXPECT_EQ(tag(writes[0], "TRANS"), "7");
    EXPECT_EQ(tag(writes[0], "IL"), "1");
    // (the emulator refuses a HEX that is not 1024 digits; its log keeps only the front)
    EXPECT_EQ(tag(writes[0], "HEX").rfind("4D000000", 0), 0u);
    const auto lists = server->log().entriesFor("DDDListaPlikow");
    ASSERT_EQ(lists.size(), 4u);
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

    server->forgetAllSessions();
    EXPECT_EQ(poll().size(), 2u) << "state and the card's question";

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
