// The download console's record operations and the vehicle's authentication end to end against
// the emulator, with a test loop standing in for the transfer engine and an in-process company
// card standing in for the reader: the start, stop and frame fetch as the server receives them;
// the global state's pair reaching the installed console only; the vehicle unit reporting the
// transmission begun only after every answer matched its card, KOD 13 for another card and KOD 1
// for a period in the wrong byte order.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "events/PomoceEVTacho.h"
#include "fleetsim/CompanyCard.h"
#include "fleetsim/Ddd.h"
#include "fleetsim/FleetServer.h"
#include "server/BinaryChannel.h"
#include "server/DostepXML.h"
#include "server/SterowanieDDD.h"
#include "support/TestSupport.h"
#include "tacho/PobieranieDDD.h"
#include "tacho/RamkiDDD.h"

#include <gtest/gtest.h>

#include <optional>

using velmo::test::TempProgramFolder;

namespace {

constexpr double kNow = 46091 + 10.25 / 24; // 2026-03-10 10:15

QByteArray bytesOf(const fleetsim::CardBytes &b)
{
    return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
}

class DddConsole : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = std::make_unique<fleetsim::FleetServer>(velmo::test::opcjeEmulatora(16, 9, kNow));
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        konsola = std::make_unique<TPobieranieDDDLogika>(&dx);
    }
    void TearDown() override
    {
        TPobieranieDDDLogika::UstawKonsole(nullptr);
        server->stop();
    }

    // A truck whose vehicle unit asks for a protocol switch first, or not.
    std::int32_t truck(bool switching) const
    {
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            if (v.kind == fleetsim::VehicleKind::Truck
                && fleetsim::ddd::asksProtocolSwitch(v.sn) == switching)
                return v.sn;
        ADD_FAILURE() << "no truck " << (switching ? "with" : "without") << " a switch";
        return 0;
    }
    static QByteArray lastWeek(std::int32_t sn) { return RamkiDDD::Okres(sn, kNow - 7, kNow); }
    // The state of the vehicle from the poll for all vehicles.
    std::optional<TRekSterowanieDDD> state(std::int32_t sn)
    {
        std::vector<TRekSterowanieDDD> all;
        EXPECT_EQ(SterowanieDDD::CzytajSterowanieDDD(konsola->Kanal(), "", 0, all), WynikDDD::OK);
        for (const TRekSterowanieDDD &r : all)
            if (r.SN() == sn && RamkiDDD::RodzajOdebranego(r) == RamkiDDD::Odebrany::Stan)
                return r;
        return std::nullopt;
    }
    static std::string tag(const fleetsim::RequestLogEntry &e, const std::string &name)
    {
        for (const auto &[t, v] : e.tags)
            if (t == name)
                return v;
        return "<none>";
    }

    // What the transfer engine does with one vehicle's frames while it authenticates: fetch a
    // frame, pass a card frame's command to the card and its answer back through the global
    // state, acknowledge a switch request (the card reconnected: reset), until no frame comes
    // (the fetch gives nothing, or the vehicle's state once no frame waits).
    struct Run
    {
        int answers = 0;
        int switches = 0;
        int toldProtocol = -1;   // by the first card frame
        bool begunEarly = false; // a state with TRANS above 0 before the last answer
    };
    Run authenticate(std::int32_t sn, fleetsim::CompanyCard &card)
    {
        Run run;
        for (int guard = 0; guard < 40; ++guard) {
            TRekSterowanieDDD r;
            if (!konsola->PobierzRamke(sn, r))
                return run;
            const QByteArray f = r.Dane();
            switch (RamkiDDD::RodzajOdebranego(r)) {
            case RamkiDDD::Odebrany::RamkaKarty: {
                if (run.toldProtocol < 0)
                    run.toldProtocol = RamkiDDD::ProtokolRamki(f);
                const QByteArray cmd = RamkiDDD::RozkazRamkiKarty(f);
                const auto a = card.answer(fleetsim::CardBytes(cmd.begin(), cmd.end()));
                g.WyslijOdpowiedzKartyDDD(bytesOf(a), sn);
                ++run.answers;
                if (const auto s = state(sn);
                    s && s->TRANS() > 0
                    && run.answers < int(fleetsim::AuthenticationScript().size()))
                    run.begunEarly = true;
                break;
            }
            case RamkiDDD::Odebrany::ZmianaProtokolu: {
                int protokol = -1;
                EXPECT_TRUE(RamkiDDD::ProtokolZmiany(f, protokol));
                EXPECT_EQ(protokol, fleetsim::ddd::tachographProtocol(sn));
                card.reset();
                g.WyslijZmianeProtokoluDDD(RamkiDDD::Potwierdzenie(f), sn);
                ++run.switches;
                break;
            }
            case RamkiDDD::Odebrany::Stan:
                return run;
            default:
                ADD_FAILURE() << "a record the vehicle unit does not send: " << r.TYP();
                return run;
            }
        }
        ADD_FAILURE() << "the frames never stopped";
        return run;
    }

    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    std::unique_ptr<TPobieranieDDDLogika> konsola;
};

} // namespace

TEST_F(DddConsole, StartStopAndTheFrameFetchAsTheServerReceivesThem)
{
    const std::int32_t sn = truck(false);
    TRekSterowanieDDD r;
    EXPECT_FALSE(konsola->PobierzRamke(sn, r)) << "no exchange: no record";

    const std::int32_t maska
            = RamkiDDD::MaskaZadania(RamkiDDD::BitPrzeglad | RamkiDDD::BitKartaSlot1);
    EXPECT_EQ(konsola->WyslijStart(sn, maska, lastWeek(sn)), WynikDDD::OK);
    ASSERT_TRUE(konsola->PobierzRamke(sn, r));
    EXPECT_EQ(r.SN(), sn);
    EXPECT_EQ(r.TYP(), TRekSterowanieDDD::TypRamkaKarty);
    EXPECT_EQ(quint8(r.Dane()[0]), 0xC5);
    EXPECT_FALSE(konsola->PobierzRamke(sn, r)) << "the frame came once";

    server->answerStatus("DDDReadCTRL", 202);
    EXPECT_FALSE(konsola->PobierzRamke(sn, r)) << "a failed call";
    EXPECT_EQ(konsola->WyslijStop(sn), WynikDDD::OK);
    EXPECT_EQ(konsola->WyslijRamkeCTRL(RamkiDDD::Rekord(1, -5)), WynikDDD::Status)
            << "the server's refusal is the result";

    const auto writes = server->log().entriesFor("DDDWriteCTRL");
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(tag(writes[0], "SN"), std::to_string(sn));
    EXPECT_EQ(tag(writes[0], "TYP"), "2");
    EXPECT_EQ(tag(writes[0], "TRANS"), std::to_string(0x40000021)) << "no bit 29 below 110001";
    EXPECT_EQ(tag(writes[0], "KOD"), "0");
    EXPECT_EQ(tag(writes[0], "IL"), "8");
    EXPECT_EQ(tag(writes[0], "HEX").rfind("69A6B4A469AFEF2400", 0), 0u) << tag(writes[0], "HEX");
    EXPECT_EQ(tag(writes[1], "TYP"), "3");
    EXPECT_EQ(tag(writes[1], "TRANS"), "0");
    EXPECT_EQ(tag(writes[1], "IL"), "0");
    const auto reads = server->log().entriesFor("DDDReadCTRL");
    ASSERT_GE(reads.size(), 2u);
    EXPECT_EQ(tag(reads[1], "SN"), std::to_string(sn));
    EXPECT_EQ(tag(reads[1], "FKAS"), "101");
}

TEST_F(DddConsole, TheGlobalStatesPairSendsOnlyThroughAnInstalledConsole)
{
    const std::int32_t sn = truck(false);
    const QByteArray answer = QByteArray::fromHex("0102039000");
    const QByteArray ack = QByteArray::fromHex("80f100020000");
    auto writes = [&] {
        return server->log().entriesFor("DDDWriteCTRL").size();
    };

    // no console: nothing is sent
    g.WyslijOdpowiedzKartyDDD(answer, sn);
    g.PrzekazRamkeDDD4(ack, sn);
    EXPECT_EQ(writes(), 0u);

    TPobieranieDDDLogika::UstawKonsole(konsola.get());
    g.PrzekazRamkeDDD1(answer, sn);
    g.WyslijZmianeProtokoluDDD(ack, sn);
    const auto w = server->log().entriesFor("DDDWriteCTRL");
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(tag(w[0], "TYP"), "1");
    EXPECT_EQ(tag(w[0], "SN"), std::to_string(sn));
    EXPECT_EQ(tag(w[0], "IL"), "5");
    EXPECT_EQ(tag(w[0], "HEX").rfind("010203900000", 0), 0u);
    EXPECT_EQ(tag(w[1], "TYP"), "4");
    EXPECT_EQ(tag(w[1], "IL"), "6");
    EXPECT_EQ(tag(w[1], "HEX").rfind("80F10002000000", 0), 0u);

    // a console that goes away takes itself out
    {
        TPobieranieDDDLogika chwilowa(&dx);
        TPobieranieDDDLogika::UstawKonsole(&chwilowa);
    }
    EXPECT_EQ(TPobieranieDDDLogika::Konsola(), nullptr);
    g.PrzekazRamkeDDD1(answer, sn);
    EXPECT_EQ(writes(), 2u);
}

TEST_F(DddConsole, TheVehicleAuthenticatesAgainstTheCompanyCard)
{
    TPobieranieDDDLogika::UstawKonsole(konsola.get());
    const std::size_t steps = fleetsim::AuthenticationScript().size();
    struct Case
    {
        const char *what;
        bool switching;
        std::uint32_t cardSeed;
        bool leastSignificantFirst; // the period's byte order, wrong for these serial numbers
        std::int32_t trans;         // of the final state: 1 above 0, 0 ended
        std::int32_t kod;
    };
    const Case cases[] = {
            {"the expected card", false, fleetsim::CompanyCard::kDemoSeed, false, 1, 0},
            {"after a protocol switch", true, fleetsim::CompanyCard::kDemoSeed, false, 1, 0},
            {"another card", false, fleetsim::CompanyCard::kDemoSeed ^ 0x55, false, 0, 13},
            {"another card after a switch", true, 7, false, 0, 13},
            {"the wrong byte order", false, fleetsim::CompanyCard::kDemoSeed, true, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t sn = truck(c.switching);
        const QByteArray okres = c.leastSignificantFirst
                                         ? PomoceEV::OkresUnixNaBajty(true, kNow - 7, kNow)
                                         : lastWeek(sn);
        ASSERT_EQ(konsola->WyslijStart(sn, RamkiDDD::MaskaZadania(RamkiDDD::MaskaDanych), okres),
                  WynikDDD::OK);
        fleetsim::CompanyCard card(c.cardSeed);
        const Run run = authenticate(sn, card);
        EXPECT_FALSE(run.begunEarly) << "the transmission began before the last answer";
        EXPECT_EQ(run.switches, c.switching && c.kod != 1 ? 1 : 0);
        if (c.kod == 0) {
            EXPECT_EQ(run.answers, int(steps));
            EXPECT_EQ(run.toldProtocol, fleetsim::ddd::tachographProtocol(sn));
        } else if (c.kod == 13) {
            EXPECT_EQ(run.answers, 2) << "the first file read gives the card away";
        } else {
            EXPECT_EQ(run.answers, 0);
        }
        const auto s = state(sn);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->TRANS() > 0, c.trans > 0) << s->TRANS();
        EXPECT_EQ(s->KOD(), c.kod);
        EXPECT_EQ(konsola->WyslijStop(sn), WynikDDD::OK);
        EXPECT_FALSE(state(sn)) << "stopped";
    }
}
