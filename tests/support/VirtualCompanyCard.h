#pragma once

#include "fleetsim/CompanyCard.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

namespace velmo::test {

// A company card in the virtual reader of the smart-card service's vpcd driver: it connects to
// the driver's port on this machine and speaks its socket protocol. Every message either way is a
// 2-byte big-endian length and its bytes; a 1-byte message from the reader is a control (0 power
// off, 1 power on, 2 reset, 4 send the ATR), any other a command APDU, answered by the company-card
// model of the emulator (a power-off or a reset starts the model afresh). Closing the connection
// takes the card out of the reader.
class VirtualCompanyCard
{
public:
    explicit VirtualCompanyCard(std::uint32_t seed = fleetsim::CompanyCard::kDemoSeed,
                                std::uint16_t port = 35963);
    ~VirtualCompanyCard();
    VirtualCompanyCard(const VirtualCompanyCard &) = delete;
    VirtualCompanyCard &operator=(const VirtualCompanyCard &) = delete;

    // Connects to the driver and serves it on a thread of its own; false when nothing listens.
    bool insert();
    // Closes the connection: the reader reports the card gone.
    void remove();
    bool inserted() const { return m_running; }

    // What the reader sent, in order.
    QList<QByteArray> commands() const;
    int controls(std::uint8_t control) const; // how many of the control came
    void clearLog();

private:
    void serve();
    bool send(const QByteArray &message);

    fleetsim::CompanyCard m_card; // used by the serving thread only
    std::uint16_t m_port;
    int m_socket = -1;
    std::atomic<bool> m_running{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_commands;
    int m_controls[8] = {};
};

} // namespace velmo::test
