// The company-card bridge against the scripted reader: connections, protocol changes, relays and
// their log lines, the answers as kind-1 records and the reader list.
#include "tacho/DDD_SMC.h"
#include "tacho/RamkiDDD.h"

#include "platform/ScriptedCardReader.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using velmo::CardProtocolChoice;
using velmo::ScriptedCardReader;

namespace {

const QString kA = QStringLiteral("Virtual PCD 00 00");
const QString kB = QStringLiteral("Virtual PCD 00 01");

struct Bridge
{
    velmo::test::TempProgramFolder folder;
    ScriptedCardReader *reader = nullptr;
    std::vector<TRekSterowanieDDD> sent;
    std::unique_ptr<TODDD_SMC> smc;

    explicit Bridge(const QStringList &readers = {kA, kB}, ScriptedCardReader::Card card = {})
    {
        auto r = std::make_unique<ScriptedCardReader>();
        reader = r.get();
        reader->setReaders(readers);
        for (const QString &n : readers)
            reader->insertCard(n, card);
        smc = std::make_unique<TODDD_SMC>(
                std::move(r), [this](const TRekSterowanieDDD &rek) { sent.push_back(rek); });
    }
    // The lines of TraceDDD.txt without their time.
    QStringList log() const
    {
        QStringList out;
        const QString text = QString::fromLatin1(folder.read(QStringLiteral("TraceDDD.txt")));
        for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString l = line.trimmed();
            const qsizetype err = l.indexOf(QStringLiteral(" ERROR: "));
            if (err >= 0)
                out.append(QStringLiteral("ERROR: ") + l.mid(err + 8));
            else
                out.append(l.mid(l.indexOf(QStringLiteral(": ")) + 2));
        }
        return out;
    }
};

const QByteArray kSelect = QByteArray::fromHex("00A4020C020002");

} // namespace

TEST(DDD_SMC, ConnectsWithTheProtocolAskedFor)
{
    struct Case
    {
        int selector;
        bool cardT0, cardT1;
        int protokol; // 255: the connection fails
        CardProtocolChoice asked;
    } cases[] = {
            {0, true, true, 0, CardProtocolChoice::T0},
            {1, true, true, 1, CardProtocolChoice::T1},
            {2, true, true, 1, CardProtocolChoice::Either},
            {7, true, false, 0, CardProtocolChoice::Either},
            {1, true, false, 255, CardProtocolChoice::T1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selector);
        ScriptedCardReader::Card card;
        card.t0 = c.cardT0;
        card.t1 = c.cardT1;
        Bridge b({kA}, card);
        EXPECT_EQ(b.smc->Protokol(), 255);
        EXPECT_EQ(b.smc->Polacz(c.selector, 0), c.protokol != 255);
        EXPECT_EQ(b.smc->Protokol(), c.protokol);
        ASSERT_EQ(b.reader->callsOf(QStringLiteral("connect")).size(), 1);
        EXPECT_EQ(b.reader->callsOf(QStringLiteral("connect"))[0].protocols, c.asked);
        EXPECT_EQ(b.reader->callsOf(QStringLiteral("connect"))[0].reader, kA);
        EXPECT_EQ(b.log(), c.protokol == 255
                                   ? QStringList{QStringLiteral("ERROR: SMC Connect fail!")}
                                   : QStringList{});
    }
}

TEST(DDD_SMC, AConnectionInPlaceStaysAsItIs)
{
    Bridge b;
    ASSERT_TRUE(b.smc->Polacz(0, 0));
    EXPECT_TRUE(b.smc->Polacz(1, 1));
    EXPECT_EQ(b.smc->Protokol(), 0);
    EXPECT_EQ(b.reader->callsOf(QStringLiteral("connect")).size(), 1);
    b.smc->Rozlacz();
    EXPECT_EQ(b.smc->Protokol(), 255);
    EXPECT_EQ(b.reader->callsOf(QStringLiteral("disconnect")).size(), 1);
    b.smc->Rozlacz(); // nothing to disconnect
    EXPECT_EQ(b.reader->callsOf(QStringLiteral("disconnect")).size(), 1);
}

TEST(DDD_SMC, AnEmptyReaderFailsWithTheLine)
{
    Bridge b({kA, kB});
    b.reader->removeCard(kB);
    EXPECT_FALSE(b.smc->Polacz(2, 1));
    EXPECT_EQ(b.log(), QStringList{QStringLiteral("ERROR: SMC Connect fail!")});
}

TEST(DDD_SMC, AReaderIndexOutOfRangeFailsWithoutALine)
{
    for (int index : {2, 5, -2}) {
        SCOPED_TRACE(index);
        Bridge b({kA, kB});
        EXPECT_FALSE(b.smc->Polacz(2, index));
        EXPECT_TRUE(b.reader->callsOf(QStringLiteral("connect")).isEmpty());
        EXPECT_EQ(b.log(), QStringList{});
        EXPECT_EQ(b.smc->IndeksPreferowany(), -1);
    }
    Bridge none(QStringList{});
    EXPECT_FALSE(none.smc->Polacz(2, -1)); // no preferred reader
    EXPECT_EQ(none.log(), QStringList{});
}

TEST(DDD_SMC, ThePreferredReaderIsFoundByItsNameAndUsedForIndexMinusOne)
{
    Bridge b({kA, TODDD_SMC::kCzytnikPreferowany, kB});
    EXPECT_EQ(b.smc->Czytniki(), (QStringList{kA, TODDD_SMC::kCzytnikPreferowany, kB}));
    EXPECT_EQ(b.smc->IndeksPreferowany(), 1);
    ASSERT_TRUE(b.smc->Polacz(2, -1));
    EXPECT_EQ(b.reader->callsOf(QStringLiteral("connect"))[0].reader,
              TODDD_SMC::kCzytnikPreferowany);

    // a name that only looks like it is not the preferred reader
    Bridge other({kA, TODDD_SMC::kCzytnikPreferowany + QStringLiteral(" 00")});
    EXPECT_EQ(other.smc->IndeksPreferowany(), -1);
}

TEST(DDD_SMC, TheIndexUsedBecomesThePreferredOne)
{
    Bridge b({kA, kB});
    ASSERT_TRUE(b.smc->Polacz(2, 1));
    EXPECT_EQ(b.smc->IndeksPreferowany(), 1);
    b.smc->Rozlacz();
    ASSERT_TRUE(b.smc->Polacz(2, -1));
    EXPECT_EQ(b.reader->callsOf(QStringLiteral("connect")).last().reader, kB);
}

TEST(DDD_SMC, AReaderListChangeResetsThePreferredIndex)
{
    Bridge b({kA, kB});
    ASSERT_TRUE(b.smc->Polacz(2, 1));
    b.smc->Rozlacz();
    b.reader->setReaders({kB, kA});
    EXPECT_EQ(b.smc->Czytniki(), (QStringList{kB, kA}));
    EXPECT_EQ(b.smc->IndeksPreferowany(), -1);
    EXPECT_FALSE(b.smc->Polacz(2, -1));

    b.reader->setReaders({kB, TODDD_SMC::kCzytnikPreferowany});
    EXPECT_EQ(b.smc->IndeksPreferowany(), 1);
    b.reader->setReaders({});
    EXPECT_TRUE(b.smc->Czytniki().isEmpty());
    EXPECT_EQ(b.smc->IndeksPreferowany(), -1);
}

TEST(DDD_SMC, CardFrameRelays)
{
    struct Case
    {
        const char *name;
        int connectWith;   // the connection's protocol
        std::uint8_t flag; // the frame's protocol byte
        bool reconnectFails;
        bool transmitFails;
        QStringList log;
        bool answered;
        int protokolAfter;
    } cases[] = {
            {"matching T=0", 0, 0x00, false, false, {}, true, 0},
            {"matching T=1", 1, 0x10 | 0x01, false, false, {}, true, 1},
            {"flag asks T=1", 0, 0x10, false, false, {QStringLiteral("SMC Reconnect")}, true, 1},
            {"flag asks T=0", 1, 0xEF, false, false, {QStringLiteral("SMC Reconnect")}, true, 0},
            {"reconnect refused",
             0,
             0x10,
             true,
             false,
             {QStringLiteral("SMC Reconnect"), QStringLiteral("ERROR: SMC Reconnect Fail!")},
             false,
             0},
            {"transmit refused",
             1,
             0x10,
             false,
             true,
             {QStringLiteral("ERROR: SMC Send failed!")},
             false,
             1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bridge b;
        ASSERT_TRUE(b.smc->Polacz(c.connectWith, 0));
        if (c.reconnectFails)
            b.reader->failNextReconnect(velmo::cardError::ProtoMismatch);
        if (c.transmitFails)
            b.reader->failNextTransmit(velmo::cardError::RemovedCard);
        EXPECT_EQ(b.smc->PrzekazRamkeC5(kSelect, c.flag, 123456), c.answered);
        EXPECT_EQ(b.log(), c.log);
        EXPECT_EQ(b.smc->Protokol(), c.protokolAfter);
        const auto reconnects = b.reader->callsOf(QStringLiteral("reconnect"));
        EXPECT_EQ(reconnects.size(), c.log.contains(QStringLiteral("SMC Reconnect")) ? 1 : 0);
        for (const auto &r : reconnects) {
            EXPECT_TRUE(r.reset);
            EXPECT_EQ(r.protocols,
                      (c.flag & 0x10) ? CardProtocolChoice::T1 : CardProtocolChoice::T0);
        }
        // a refused reconnect sends nothing to the card
        EXPECT_EQ(b.reader->callsOf(QStringLiteral("transmit")).size(), c.reconnectFails ? 0 : 1);
        ASSERT_EQ(b.sent.size(), c.answered ? 1u : 0u);
        if (c.answered) {
            EXPECT_EQ(b.reader->callsOf(QStringLiteral("transmit"))[0].command, kSelect);
            EXPECT_EQ(b.sent[0].SN(), 123456);
            EXPECT_EQ(b.sent[0].TYP(), 1);
            EXPECT_EQ(b.sent[0].Dane(), QByteArray::fromHex("9000"));
        }
    }
}

TEST(DDD_SMC, PlainFrameRelaysOverTheConnectionAsItIs)
{
    Bridge b;
    ASSERT_TRUE(b.smc->Polacz(0, 0));
    EXPECT_TRUE(b.smc->PrzekazRamke(kSelect, 7));
    EXPECT_TRUE(b.reader->callsOf(QStringLiteral("reconnect")).isEmpty());
    EXPECT_EQ(b.log(), QStringList{});
    ASSERT_EQ(b.sent.size(), 1u);

    // an empty command fails as a transmission, nothing goes back
    EXPECT_FALSE(b.smc->PrzekazRamke({}, 7));
    EXPECT_EQ(b.log(), QStringList{QStringLiteral("ERROR: SMC Send failed!")});
    EXPECT_EQ(b.sent.size(), 1u);

    // without a connection the transmission fails as well
    b.smc->Rozlacz();
    EXPECT_FALSE(b.smc->PrzekazRamke(kSelect, 7));
    EXPECT_EQ(b.sent.size(), 1u);
}

TEST(DDD_SMC, TheAnswerGoesBackWhole)
{
    struct Case
    {
        const char *name;
        QByteArray answer;
    } cases[] = {
            {"empty", {}},
            {"status only", QByteArray::fromHex("6A82")},
            {"longest", QByteArray(259, '\x5A') + QByteArray::fromHex("9000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCardReader::Card card;
        card.answer = [&c](const QByteArray &) {
            return c.answer;
        };
        Bridge b({kA}, card);
        ASSERT_TRUE(b.smc->Polacz(1, 0));
        ASSERT_TRUE(b.smc->PrzekazRamkeC5(kSelect, 0x10, 110005));
        ASSERT_EQ(b.sent.size(), 1u);
        EXPECT_EQ(b.sent[0].TYP(), TRekSterowanieDDD::TypKarta);
        EXPECT_EQ(b.sent[0].SN(), 110005);
        EXPECT_EQ(b.sent[0].IL(), c.answer.size());
        EXPECT_EQ(b.sent[0].Dane(), c.answer);
    }
}

TEST(DDD_SMC, NoServiceLeavesTheListEmptyAndEveryConnectionFails)
{
    velmo::test::TempProgramFolder folder;
    auto r = std::make_unique<ScriptedCardReader>();
    r->setReaders({kA});
    r->insertCard(kA);
    r->setStartResult(velmo::cardError::NoService);
    TODDD_SMC smc(std::move(r));
    EXPECT_TRUE(smc.Czytniki().isEmpty());
    EXPECT_FALSE(smc.Polacz(2, 0));
    EXPECT_FALSE(smc.Polacz(2, -1));
    EXPECT_EQ(smc.Protokol(), 255);
}

TEST(DDD_SMC, AVehiclesRecordIsRelayedByTheFormOfItsFrame)
{
    Bridge b;
    ASSERT_TRUE(b.smc->Polacz(0, 0));
    // a card frame telling T=1: C5, 00, N (the command's length + 1), the protocol byte, the
    // command
    QByteArray karty = QByteArray::fromHex("C500");
    karty.append(char(kSelect.size() + 1)).append(char(TODDD_SMC::kFlagaT1)).append(kSelect);
    ASSERT_EQ(RamkiDDD::RozkazRamkiKarty(karty), kSelect);
    // a plain frame: its command from byte 7, M (byte 4) = the command's length + 2
    QByteArray zwykla = QByteArray::fromHex("000000");
    zwykla.append(char(kSelect.size() + 2)).append(QByteArray::fromHex("0000")).append(kSelect);
    ASSERT_EQ(RamkiDDD::RozkazRamkiZwyklej(zwykla), kSelect);
    const QByteArray zmiana = QByteArray::fromHex("80F1000300000001");

    EXPECT_TRUE(b.smc->PrzekazRekord(RamkiDDD::Rekord(101, 7, karty)));
    EXPECT_EQ(b.smc->Protokol(), TODDD_SMC::kProtokolT1) << "reconnected for the frame";
    EXPECT_TRUE(b.smc->PrzekazRekord(RamkiDDD::Rekord(101, 7, zwykla)));
    EXPECT_EQ(b.smc->Protokol(), TODDD_SMC::kProtokolT1) << "a plain frame keeps the connection";
    ASSERT_EQ(b.sent.size(), 2u);
    for (const TRekSterowanieDDD &r : b.sent) {
        EXPECT_EQ(r.TYP(), 1);
        EXPECT_EQ(r.SN(), 7);
    }
    const auto sentCommands = b.reader->callsOf(QStringLiteral("transmit"));
    ASSERT_EQ(sentCommands.size(), 2);

    // a switch request and the other kinds are not the card's
    EXPECT_FALSE(b.smc->PrzekazRekord(RamkiDDD::Rekord(101, 7, zmiana)));
    EXPECT_FALSE(b.smc->PrzekazRekord(RamkiDDD::Rekord(102, 7, karty)));
    EXPECT_EQ(b.sent.size(), 2u);
}
