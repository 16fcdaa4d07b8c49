#pragma once

#include "platform/CardReader.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>

namespace velmo {

// The card reader over the system's smart-card service (pcsclite's winscard API). The reader list
// is watched through the service's plug-and-play notification and the card states through the
// readers' status, each on a thread of its own with a context of its own and waits of at most
// kWatchWaitMs, so that stop() only has to cancel them and never waits.
class PcscCardReader : public CardReader
{
public:
    static constexpr int kWatchWaitMs = 250;

    PcscCardReader();
    ~PcscCardReader() override;
    PcscCardReader(const PcscCardReader &) = delete;
    PcscCardReader &operator=(const PcscCardReader &) = delete;

    std::uint32_t start(ReaderListHandler readers, CardStateHandler states) override;
    void stop() override;
    bool hasContext() const override;
    QStringList readers() override;
    std::uint32_t connect(const QString &reader, CardProtocolChoice protocols,
                          CardProtocol &active) override;
    std::uint32_t reconnect(CardProtocolChoice protocols, CardProtocol &active) override;
    std::uint32_t transmit(QByteArrayView command, QByteArray &answer) override;
    std::uint32_t disconnect() override;
    bool connected() const override;
    CardProtocol protocol() const override { return m_protocol; }

    // The socket of the service the process talks to, in place of the one fixed when the library
    // was built (tests point it at a service that is not there). Takes effect only before the
    // process's first context.
    static void setServiceSocket(const QString &path);

    struct Watchers; // shared with the watcher threads

private:
    std::uintptr_t m_context = 0;
    bool m_hasContext = false;
    std::uintptr_t m_card = 0;
    bool m_connected = false;
    CardProtocol m_protocol = CardProtocol::None;
    std::unique_ptr<QObject> m_receiver; // the owner thread's end of the reports
    std::shared_ptr<Watchers> m_watchers;
};

} // namespace velmo
