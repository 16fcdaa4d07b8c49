#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace velmo {

// The protocol of a card connection.
enum class CardProtocol : std::uint8_t { None, T0, T1, Raw };
// The protocols a connection may use: one of the two or whichever the card offers.
enum class CardProtocolChoice : std::uint8_t { T0, T1, Either };
// The state of the card in a reader, as the change reports tell it.
enum class CardState : std::uint8_t { Unknown, NoCard, Available, Shared, Exclusive, BadCard };

// The smart-card service's result codes the callers tell apart; any other non-zero code is a
// failure as well.
namespace cardError {
inline constexpr std::uint32_t Ok = 0;
inline constexpr std::uint32_t InvalidParameter = 0x80100004;
inline constexpr std::uint32_t InsufficientBuffer = 0x80100008;
inline constexpr std::uint32_t NoSmartcard = 0x8010000C;
inline constexpr std::uint32_t ProtoMismatch = 0x8010000F;
inline constexpr std::uint32_t NotReady = 0x80100010;
inline constexpr std::uint32_t NoService = 0x8010001D;
inline constexpr std::uint32_t NoReadersAvailable = 0x8010002E;
inline constexpr std::uint32_t RemovedCard = 0x80100069;
} // namespace cardError

// The company card's reader: one service context in the system scope, the reader list and the
// card state per reader with change reports, and one card connection at a time. Every operation
// but the reports runs on the thread that owns the object (the GUI thread). The reports come from
// watcher threads of the implementation and are delivered on the owner's thread; stop() returns at
// once and no report comes after it.
class CardReader
{
public:
    // A command answer holds the response data and the two status bytes: at most this many bytes.
    static constexpr int kMaxAnswer = 261;

    using ReaderListHandler = std::function<void(const QStringList &names)>;
    using CardStateHandler = std::function<void(const QString &reader, CardState state)>;

    virtual ~CardReader() = default;

    // Establishes the context and starts the watchers: the reader list is reported once soon after
    // and then at every change, the card state of a reader at every change. A result other than
    // Ok (NoService when the service does not answer) leaves the object without a context: the
    // list stays empty and every connection fails.
    virtual std::uint32_t start(ReaderListHandler readers, CardStateHandler states) = 0;
    // Ends the watchers without waiting for them and drops the context (the card is disconnected
    // first). The handlers are never called afterwards.
    virtual void stop() = 0;
    virtual bool hasContext() const = 0;

    // The reader names as the service lists them now (empty without a context).
    virtual QStringList readers() = 0;

    // Connects the card in the named reader in shared mode; `active` is the protocol chosen.
    virtual std::uint32_t connect(const QString &reader, CardProtocolChoice protocols,
                                  CardProtocol &active)
            = 0;
    // Reconnects the connected card with the protocol. A change of protocol takes effect only with
    // a card reset, so the card is reset when the protocol differs from the active one and left as
    // it is otherwise.
    virtual std::uint32_t reconnect(CardProtocolChoice protocols, CardProtocol &active) = 0;
    // Sends a command to the connected card; `answer` gets up to kMaxAnswer bytes. An empty
    // command is refused (InvalidParameter) without reaching the card.
    virtual std::uint32_t transmit(QByteArrayView command, QByteArray &answer) = 0;
    // Disconnects the card and powers it down; nothing without a connection.
    virtual std::uint32_t disconnect() = 0;
    virtual bool connected() const = 0;
    // The protocol of the connection (None without one).
    virtual CardProtocol protocol() const = 0;
};

// The text of a result code for logs: "0x8010000C (no card)".
QString cardErrorText(std::uint32_t code);

} // namespace velmo
