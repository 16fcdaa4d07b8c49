/*
 * Plays a smart card service from memory: a test sets the readers, the cards and the failures to
 * come, and the code under test starts, connects, transmits and disconnects against them. The
 * connection is a flag, a reader name and a protocol, which taking out the card or dropping the
 * reader also clear. Handlers run inside the call that causes the report, and only between start()
 * and stop(). Operations are recorded even when they are then refused. Nothing is locked, so one
 * thread must do it all.
 */
#include "platform/ScriptedCardReader.h"

namespace velmo {

QList<ScriptedCardReader::Call> ScriptedCardReader::callsOf(const QString &kind) const
{
    QList<Call> out;
    for (const Call &c : m_calls)
        if (c.kind == kind)
            out.append(c);
    return out;
}

void ScriptedCardReader::setReaders(const QStringList &names)
{
    m_readers = names;
    // The connection ends before the report goes out, so a handler that asks connected() already
    // gets false. No "disconnect" is recorded, as the code under test did not ask for one.
    if (m_connected && !m_readers.contains(m_reader)) {
        m_connected = false;
        m_protocol = CardProtocol::None;
    }
    if (m_started && m_onReaders)
        m_onReaders(m_readers);
}

void ScriptedCardReader::insertCard(const QString &reader, Card card)
{
    m_cards[reader] = std::move(card);
    reportState(reader, CardState::Available);
}

void ScriptedCardReader::insertCard(const QString &reader)
{
    insertCard(reader, Card{});
}

void ScriptedCardReader::removeCard(const QString &reader)
{
    // Erasing an absent card does nothing, yet NoCard is still reported below.
    m_cards.erase(reader);
    if (m_connected && m_reader == reader) {
        m_connected = false;
        m_protocol = CardProtocol::None;
    }
    reportState(reader, CardState::NoCard);
}

void ScriptedCardReader::reportState(const QString &reader, CardState state)
{
    // A report outside start() and stop() is dropped, not kept for later.
    if (m_started && m_onState)
        m_onState(reader, state);
}

std::uint32_t ScriptedCardReader::start(ReaderListHandler readers, CardStateHandler states)
{
    m_calls.append({QStringLiteral("start")});
    if (m_startResult != cardError::Ok)
        return m_startResult;
    // Set before the handler runs, so that readers() called from it gives the list. Cards inserted
    // earlier are not reported here.
    m_started = true;
    m_onReaders = std::move(readers);
    m_onState = std::move(states);
    if (m_onReaders)
        m_onReaders(m_readers);
    return cardError::Ok;
}

void ScriptedCardReader::stop()
{
    m_calls.append({QStringLiteral("stop")});
    // The log then reads "stop", "disconnect" in that order.
    if (m_connected)
        disconnect();
    m_started = false;
    m_onReaders = nullptr;
    m_onState = nullptr;
}

QStringList ScriptedCardReader::readers()
{
    return m_started ? m_readers : QStringList{};
}

// None means no common protocol: a card with only T=0 gives None for the T1 choice but T0 for
// Either.
CardProtocol ScriptedCardReader::choose(const Card &card, CardProtocolChoice protocols)
{
    switch (protocols) {
    case CardProtocolChoice::T0:
        return card.t0 ? CardProtocol::T0 : CardProtocol::None;
    case CardProtocolChoice::T1:
        return card.t1 ? CardProtocol::T1 : CardProtocol::None;
    case CardProtocolChoice::Either:
        break;
    }
    // as the service does: T=1 when the card offers both
    return card.t1 ? CardProtocol::T1 : card.t0 ? CardProtocol::T0 : CardProtocol::None;
}

std::uint32_t ScriptedCardReader::connect(const QString &reader, CardProtocolChoice protocols,
                                          CardProtocol &active)
{
    Call c{QStringLiteral("connect"), reader, protocols};
    m_calls.append(c);
    active = CardProtocol::None;
    if (!m_started)
        return cardError::NoService;
    // The old connection is given up even if the new one then fails.
    if (m_connected)
        disconnect();
    if (!m_readers.contains(reader))
        return 0x80100009; // unknown reader
    const auto it = m_cards.find(reader);
    if (it == m_cards.end())
        return cardError::NoSmartcard;
    const CardProtocol p = choose(it->second, protocols);
    if (p == CardProtocol::None)
        return cardError::ProtoMismatch;
    m_connected = true;
    m_reader = reader;
    m_protocol = p;
    active = p;
    return cardError::Ok;
}

std::uint32_t ScriptedCardReader::reconnect(CardProtocolChoice protocols, CardProtocol &active)
{
    Call c{QStringLiteral("reconnect"), m_reader, protocols};
    active = m_protocol;
    if (!m_connected) {
        m_calls.append(c);
        return 0x80100003; // invalid handle
    }
    // While connected the card's entry exists, since removeCard() ends the connection, so the
    // lookup adds nothing to the map.
    const Card &card = m_cards[m_reader];
    const CardProtocol p = choose(card, protocols);
    // Connected with T=1 to a card offering both, asking for T0 records a reset, while Either
    // chooses T1 again and records none.
    c.reset = p != m_protocol;
    m_calls.append(c);
    // A call without a connection returns earlier and uses up no queued failure. A failure taken
    // here leaves the connection and its protocol as they were.
    if (!m_reconnectFailures.empty()) {
        const std::uint32_t code = m_reconnectFailures.front();
        m_reconnectFailures.pop_front();
        return code;
    }
    if (p == CardProtocol::None)
        return cardError::ProtoMismatch;
    m_protocol = p;
    active = p;
    return cardError::Ok;
}

std::uint32_t ScriptedCardReader::transmit(QByteArrayView command, QByteArray &answer)
{
    Call c{QStringLiteral("transmit"), m_reader};
    c.command = command.toByteArray();
    m_calls.append(c);
    answer.clear();
    if (!m_connected)
        return 0x80100003;
    if (command.isEmpty())
        return cardError::InvalidParameter;
    // Comes before the card's answer function, which therefore does not see a command that is
    // scripted to fail.
    if (!m_transmitFailures.empty()) {
        const std::uint32_t code = m_transmitFailures.front();
        m_transmitFailures.pop_front();
        return code;
    }
    const Card &card = m_cards[m_reader];
    // The length 2 is needed because the second byte is zero and would otherwise end the string
    // after one byte.
    answer = card.answer ? card.answer(c.command) : QByteArray("\x90\x00", 2);
    if (answer.size() > kMaxAnswer) {
        answer.clear();
        return cardError::InsufficientBuffer;
    }
    return cardError::Ok;
}

std::uint32_t ScriptedCardReader::disconnect()
{
    // Recorded and answered with Ok even without a connection; m_reader keeps the last name.
    m_calls.append({QStringLiteral("disconnect"), m_reader});
    m_connected = false;
    m_protocol = CardProtocol::None;
    return cardError::Ok;
}

} // namespace velmo
