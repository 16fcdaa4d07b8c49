#include "support/VirtualCompanyCard.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace velmo::test {

namespace {

// Reads exactly `n` bytes unless the card is taken out or the reader closes; false then.
bool readAll(int fd, char *p, std::size_t n, const std::atomic<bool> &running)
{
    while (n > 0) {
        pollfd pfd{fd, POLLIN, 0};
        const int r = ::poll(&pfd, 1, 100);
        if (!running)
            return false;
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            continue;
        const ssize_t got = ::recv(fd, p, n, 0);
        if (got <= 0)
            return false;
        p += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace

VirtualCompanyCard::VirtualCompanyCard(std::uint32_t seed, std::uint16_t port)
    : m_card(seed)
    , m_port(port)
{}

VirtualCompanyCard::~VirtualCompanyCard()
{
    remove();
}

bool VirtualCompanyCard::insert()
{
    if (m_running)
        return true;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(m_port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return false;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    m_socket = fd;
    m_running = true;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void VirtualCompanyCard::remove()
{
    if (!m_thread.joinable())
        return;
    m_running = false;
    m_thread.join();
    ::shutdown(m_socket, SHUT_RDWR);
    ::close(m_socket);
    m_socket = -1;
}

bool VirtualCompanyCard::send(const QByteArray &message)
{
    QByteArray framed(2, '\0');
    framed[0] = static_cast<char>((message.size() >> 8) & 0xFF);
    framed[1] = static_cast<char>(message.size() & 0xFF);
    framed += message;
    const char *p = framed.constData();
    qsizetype left = framed.size();
    while (left > 0) {
        const ssize_t n = ::send(m_socket, p, static_cast<std::size_t>(left), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

void VirtualCompanyCard::serve()
{
    while (m_running) {
        unsigned char header[2];
        if (!readAll(m_socket, reinterpret_cast<char *>(header), 2, m_running))
            break;
        const std::size_t length = (std::size_t(header[0]) << 8) | header[1];
        QByteArray message(static_cast<qsizetype>(length), '\0');
        if (length > 0 && !readAll(m_socket, message.data(), length, m_running))
            break;
        if (length == 1) {
            const auto control = static_cast<std::uint8_t>(message[0]);
            {
                std::lock_guard lock(m_mutex);
                if (control < 8)
                    ++m_controls[control];
            }
            if (control == 0 || control == 2)
                m_card.reset();
            if (control == 4) {
                const fleetsim::CardBytes atr = fleetsim::CompanyCard::atr();
                if (!send(QByteArray(reinterpret_cast<const char *>(atr.data()),
                                     static_cast<qsizetype>(atr.size()))))
                    break;
            }
            continue; // power off, on and reset need no answer
        }
        {
            std::lock_guard lock(m_mutex);
            m_commands.append(message);
        }
        const fleetsim::CardBytes answer
                = m_card.answer(fleetsim::CardBytes(message.cbegin(), message.cend()));
        if (!send(QByteArray(reinterpret_cast<const char *>(answer.data()),
                             static_cast<qsizetype>(answer.size()))))
            break;
    }
    m_running = false;
}

QList<QByteArray> VirtualCompanyCard::commands() const
{
    std::lock_guard lock(m_mutex);
    return m_commands;
}

int VirtualCompanyCard::controls(std::uint8_t control) const
{
    std::lock_guard lock(m_mutex);
    return control < 8 ? m_controls[control] : 0;
}

void VirtualCompanyCard::clearLog()
{
    std::lock_guard lock(m_mutex);
    m_commands.clear();
    for (int &c : m_controls)
        c = 0;
}

} // namespace velmo::test
