#pragma once

#include "platform/CardReader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>

namespace velmo {

// A card reader for tests and screenshots: readers and cards as the test sets them, every
// operation recorded in order. Reports are delivered at once on the calling thread (the GUI thread
// of the test), as the real layer delivers them there.
class ScriptedCardReader : public CardReader
{
public:
    struct Card
    {
        bool t0 = true; // the protocols the card offers
        bool t1 = true;
        // The answer to a command; unset: "90 00".
        std::function<QByteArray(const QByteArray &command)> answer;
    };
    struct Call
    {
        QString kind;   // "start", "stop", "connect", "reconnect", "transmit", "disconnect"
        QString reader; // of a connect
        CardProtocolChoice protocols = CardProtocolChoice::Either; // of a connect or reconnect
        bool reset = false; // a reconnect that reset the card
        QByteArray command; // of a transmit
    };

    // The result of start() (NoService: no context, as without the service).
    void setStartResult(std::uint32_t code) { m_startResult = code; }
    // Replaces the readers; reports the new list when started.
    void setReaders(const QStringList &names);
    // Puts a card into a reader (replacing one there) or takes it out.
    void insertCard(const QString &reader, Card card);
    void insertCard(const QString &reader);
    void removeCard(const QString &reader);
    // Reports a card state as the watcher would.
    void reportState(const QString &reader, CardState state);
    // Results that the next calls of the kind give instead of their own (one each, in order).
    void failNextReconnect(std::uint32_t code) { m_reconnectFailures.push_back(code); }
    void failNextTransmit(std::uint32_t code) { m_transmitFailures.push_back(code); }

    QList<Call> calls() const { return m_calls; }
    QList<Call> callsOf(const QString &kind) const;
    void clearCalls() { m_calls.clear(); }
    bool started() const { return m_started; }

    std::uint32_t start(ReaderListHandler readers, CardStateHandler states) override;
    void stop() override;
    bool hasContext() const override { return m_started; }
    QStringList readers() override;
    std::uint32_t connect(const QString &reader, CardProtocolChoice protocols,
                          CardProtocol &active) override;
    std::uint32_t reconnect(CardProtocolChoice protocols, CardProtocol &active) override;
    std::uint32_t transmit(QByteArrayView command, QByteArray &answer) override;
    std::uint32_t disconnect() override;
    bool connected() const override { return m_connected; }
    CardProtocol protocol() const override { return m_protocol; }

private:
    static CardProtocol choose(const Card &card, CardProtocolChoice protocols);

    std::uint32_t m_startResult = cardError::Ok;
    bool m_started = false;
    QStringList m_readers;
    std::map<QString, Card> m_cards;
    ReaderListHandler m_onReaders;
    CardStateHandler m_onState;
    bool m_connected = false;
    QString m_reader;
    CardProtocol m_protocol = CardProtocol::None;
    std::deque<std::uint32_t> m_reconnectFailures;
    std::deque<std::uint32_t> m_transmitFailures;
    QList<Call> m_calls;
};

} // namespace velmo
