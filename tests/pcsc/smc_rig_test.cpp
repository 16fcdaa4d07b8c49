// The company-card bridge against the system's smart-card service with the virtual reader and a
// virtual company card: the reader list, connections with each protocol, a protocol change with a
// card reset, the answers' exact bytes on their way to the server, and a card taken out.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/CompanyCard.h"
#include "fleetsim/Ddd.h"
#include "fleetsim/FleetServer.h"
#include "pcsc/PcscRigSupport.h"
#include "platform/PcscCardReader.h"
#include "server/BinaryChannel.h"
#include "server/DostepXML.h"
#include "server/SterowanieDDD.h"
#include "support/TestSupport.h"
#include "support/VirtualCompanyCard.h"
#include "tacho/DDD_SMC.h"
#include "tacho/PobieranieDDD.h"
#include "tacho/RamkiDDD.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using velmo::test::VirtualCompanyCard;

namespace {

const QString kReader = QString::fromLatin1(velmo::pcscrig::kReader);
const QString kSecondReader = QStringLiteral("Virtual PCD 00 01");

QByteArray bytes(const fleetsim::CardBytes &b)
{
    return QByteArray(reinterpret_cast<const char *>(b.data()), static_cast<qsizetype>(b.size()));
}

class SmcRig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const QString why = velmo::pcscrig::whyNoRig(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        smc = std::make_unique<TODDD_SMC>(
                std::make_unique<velmo::PcscCardReader>(),
                [this](const TRekSterowanieDDD &r) { sent.push_back(r); });
        // the list comes from the watcher, on this thread
        ASSERT_TRUE(
                velmo::test::waitPumping([&] { return smc->Czytniki().contains(kReader); }, 5000));
    }

    // Inserts the card and waits until the service reports it in the reader.
    void insertCard()
    {
        ASSERT_TRUE(card.insert()) << "nothing listens on port " << velmo::pcscrig::kCardPort;
        ASSERT_TRUE(velmo::pcscrig::waitForCardState(velmo::CardState::Available));
    }

    int readerIndex() const { return static_cast<int>(smc->Czytniki().indexOf(kReader)); }

    QStringList log() const
    {
        QStringList out;
        const QString text = QString::fromLatin1(folder.read(QStringLiteral("TraceDDD.txt")));
        for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString l = line.trimmed();
            const qsizetype err = l.indexOf(QStringLiteral(" ERROR: "));
            out.append(err >= 0 ? QStringLiteral("ERROR: ") + l.mid(err + 8)
                                : l.mid(l.indexOf(QStringLiteral(": ")) + 2));
        }
        return out;
    }

    velmo::test::TempProgramFolder folder;
    VirtualCompanyCard card;
    std::vector<TRekSterowanieDDD> sent;
    std::unique_ptr<TODDD_SMC> smc;
};

// SELECT of the card's ICC file and GET CHALLENGE
const QByteArray kSelect = QByteArray::fromHex("00A4020C020002");
const QByteArray kChallenge = QByteArray::fromHex("0084000008");

} // namespace

TEST_F(SmcRig, TheReadersAreListed)
{
    EXPECT_TRUE(smc->Czytniki().contains(kReader));
    EXPECT_TRUE(smc->Czytniki().contains(kSecondReader));
    // pcsclite's names never match the preferred reader's
    EXPECT_EQ(smc->IndeksPreferowany(), -1);
}

TEST_F(SmcRig, TheCardConnectsWithEachProtocol)
{
    insertCard();
    const struct
    {
        int selector;
        int protokol;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.selector);
        ASSERT_TRUE(smc->Polacz(c.selector, readerIndex()));
        EXPECT_EQ(smc->Protokol(), c.protokol);
        card.clearLog();
        ASSERT_TRUE(smc->PrzekazRamke(kSelect, 1));
        EXPECT_EQ(card.commands(), QList<QByteArray>{kSelect});
        smc->Rozlacz();
        EXPECT_EQ(smc->Protokol(), 255);
    }
    EXPECT_EQ(log(), QStringList{});
}

TEST_F(SmcRig, AFrameForTheOtherProtocolReconnectsWithAReset)
{
    insertCard();
    const struct
    {
        int connectWith;
        std::uint8_t flag;
        int after;
    } cases[] = {{0, 0x10, 1}, {1, 0x00, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.connectWith);
        ASSERT_TRUE(smc->Polacz(c.connectWith, readerIndex()));
        card.clearLog();
        sent.clear();
        ASSERT_TRUE(smc->PrzekazRamkeC5(kChallenge, c.flag, 120001));
        EXPECT_EQ(smc->Protokol(), c.after);
        // the service resets the card for the change (a reset, or its power cycled)
        EXPECT_GT(card.controls(2) + card.controls(1), 0);
        EXPECT_EQ(card.commands(), QList<QByteArray>{kChallenge});
        ASSERT_EQ(sent.size(), 1u);
        // eight bytes of the card's own and "90 00"
        EXPECT_EQ(sent[0].Dane().size(), 10);
        EXPECT_EQ(sent[0].Dane().right(2), QByteArray::fromHex("9000"));
        smc->Rozlacz();
    }
    EXPECT_EQ(log(),
              (QStringList{QStringLiteral("SMC Reconnect"), QStringLiteral("SMC Reconnect")}));

    // a frame whose protocol matches needs no reconnect
    ASSERT_TRUE(smc->Polacz(1, readerIndex()));
    card.clearLog();
    ASSERT_TRUE(smc->PrzekazRamkeC5(kSelect, 0x10, 120001));
    EXPECT_EQ(card.controls(2), 0);
    EXPECT_EQ(log().size(), 2);
}

TEST_F(SmcRig, TheAnswerReachesTheServerAsAKindOneRecordWithItsExactBytes)
{
    insertCard();
    fleetsim::Options o;
    o.vehicles = 2;
    fleetsim::FleetServer server(o);
    ASSERT_TRUE(server.start());
    Toglowny g;
    TODostepXML dx;
    velmo::test::wskazEmulator(dx, server);
    ASSERT_EQ(dx.Zaloguj(), 200);
    velmo::BinaryChannel channel{&dx};
    const std::int32_t sn = server.fleet().vehicles()[0].sn;
    // What the server makes of an answer outside a running exchange is the vehicle unit's side
    // (tested with it); here it is what reaches the server that counts.
    smc->UstawWysylanie([&](const TRekSterowanieDDD &r) {
        sent.push_back(r);
        SterowanieDDD::ZapiszSterowanieDDD(channel, r);
    });

    // the vehicle unit's authentication script, answered by a fresh card as the model says
    const fleetsim::AuthenticationScript script;
    ASSERT_TRUE(smc->Polacz(2, readerIndex()));
    for (std::size_t step = 0; step < script.size(); ++step) {
        SCOPED_TRACE(step);
        sent.clear();
        server.log().clear();
        ASSERT_TRUE(smc->PrzekazRamkeC5(bytes(script.command(step)), TODDD_SMC::kFlagaT1, sn));
        const QByteArray expected = bytes(script.expectedAnswer(step));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].TYP(), 1);
        EXPECT_EQ(sent[0].SN(), sn);
        EXPECT_EQ(sent[0].Dane().toHex(), expected.toHex());
        const auto writes = server.log().entriesFor("DDDWriteCTRL");
        ASSERT_EQ(writes.size(), 1u);
        std::map<std::string, std::string> tags(writes[0].tags.begin(), writes[0].tags.end());
        EXPECT_EQ(tags["SN"], std::to_string(sn));
        EXPECT_EQ(tags["TYP"], "1");
        EXPECT_EQ(tags["IL"], std::to_string(expected.size()));
        // the log keeps the front of the block's digits
        const std::string hex = expected.toHex().toUpper().toStdString();
        const std::string logged = tags["HEX"];
        ASSERT_FALSE(logged.empty());
        const std::size_t n = std::min(logged.size(), hex.size());
        EXPECT_EQ(logged.substr(0, n), hex.substr(0, n));
    }
    EXPECT_EQ(card.commands().size(), static_cast<qsizetype>(script.size()));
    EXPECT_EQ(log(), QStringList{});
    smc->Rozlacz();
    server.stop();
}

TEST_F(SmcRig, AfterTheCardIsTakenOutConnectingFails)
{
    insertCard();
    ASSERT_TRUE(smc->Polacz(2, readerIndex()));
    smc->Rozlacz();
    card.remove();
    ASSERT_TRUE(velmo::pcscrig::waitForCardState(velmo::CardState::NoCard));
    EXPECT_FALSE(smc->Polacz(2, readerIndex()));
    EXPECT_EQ(smc->Protokol(), 255);
    EXPECT_EQ(log(), QStringList{QStringLiteral("ERROR: SMC Connect fail!")});
}

// The whole authentication through the real service: the vehicle unit's frames fetched from the
// emulator, relayed by the bridge to the virtual card by their form, a switch request answered by
// connecting the card anew and acknowledging it; the emulator reports the transmission begun only
// because every answer matched its card model.
TEST_F(SmcRig, AVehicleAuthenticatesThroughTheReaderAndTheCard)
{
    insertCard();
    fleetsim::Options o;
    o.vehicles = 12;
    fleetsim::FleetServer server(o);
    ASSERT_TRUE(server.start());
    Toglowny g;
    TODostepXML dx;
    velmo::test::wskazEmulator(dx, server);
    ASSERT_EQ(dx.Zaloguj(), 200);
    TPobieranieDDDLogika konsola(&dx);
    TPobieranieDDDLogika::UstawKonsole(&konsola);
    smc->UstawWysylanie([&](const TRekSterowanieDDD &r) { konsola.WyslijRamkeCTRL(r); });

    for (const bool switching : {false, true}) {
        SCOPED_TRACE(switching ? "after a protocol switch" : "without a switch");
        std::int32_t sn = 0;
        for (const fleetsim::VehicleSpec &v : server.fleet().vehicles())
            if (v.kind == fleetsim::VehicleKind::Truck
                && fleetsim::ddd::asksProtocolSwitch(v.sn) == switching) {
                sn = v.sn;
                break;
            }
        if (sn == 0)
            continue; // this fleet has no such truck
        ASSERT_TRUE(smc->Polacz(2, readerIndex()));
        const TDateTime now = velmo::now();
        ASSERT_EQ(konsola.WyslijStart(sn, RamkiDDD::MaskaZadania(RamkiDDD::MaskaDanych),
                                      RamkiDDD::Okres(sn, now - 7, now)),
                  WynikDDD::OK);
        int answers = 0, switches = 0;
        for (int guard = 0; guard < 40; ++guard) {
            TRekSterowanieDDD r;
            // no frame waits: nothing, or the vehicle's state once the script is through
            if (!konsola.PobierzRamke(sn, r) || r.TYP() == TRekSterowanieDDD::TypStan)
                break;
            if (RamkiDDD::RodzajOdebranego(r) == RamkiDDD::Odebrany::ZmianaProtokolu) {
                int protokol = -1;
                ASSERT_TRUE(RamkiDDD::ProtokolZmiany(r.Dane(), protokol));
                smc->Rozlacz();
                ASSERT_TRUE(smc->Polacz(protokol, readerIndex()));
                g.WyslijZmianeProtokoluDDD(RamkiDDD::Potwierdzenie(r.Dane()), sn);
                ++switches;
                continue;
            }
            ASSERT_TRUE(smc->PrzekazRekord(r)) << "a frame for the card";
            ++answers;
        }
        EXPECT_EQ(answers, int(fleetsim::AuthenticationScript().size()));
        EXPECT_EQ(switches, switching ? 1 : 0);
        std::vector<TRekSterowanieDDD> all;
        ASSERT_EQ(SterowanieDDD::CzytajSterowanieDDD(konsola.Kanal(), "", 0, all), WynikDDD::OK);
        bool begun = false;
        for (const TRekSterowanieDDD &s : all)
            if (s.SN() == sn && s.TYP() == TRekSterowanieDDD::TypStan)
                begun = s.TRANS() > 0 && s.KOD() == 0;
        EXPECT_TRUE(begun) << "every answer matched the card model";
        EXPECT_EQ(konsola.WyslijStop(sn), WynikDDD::OK);
        smc->Rozlacz();
    }
    // a reconnect for the frames' protocol is told; no relay failed
    for (const QString &l : log())
        EXPECT_FALSE(l.startsWith(QStringLiteral("ERROR:"))) << l.toStdString();
    TPobieranieDDDLogika::UstawKonsole(nullptr);
    server.stop();
}
