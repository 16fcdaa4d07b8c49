/*
 * Talks to smart cards through winscard and turns the service's blocking waits into handler calls
 * on the owner's thread. start() opens a context for the card calls and launches two threads that
 * share one Watchers block: one compares reader lists, the other follows card states for the list
 * the first one stored. Both queue their reports to a QObject of the owner. stop() marks the block
 * as stopped and cancels the waits without joining; the threads are handed to a process-wide
 * holder that joins them at exit. connect, reconnect, transmit and disconnect run synchronously on
 * the owner's context.
 */
#include "platform/PcscCardReader.h"

#include <winscard.h>

#include <QMetaObject>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace velmo {

namespace {

// LONG is signed and may be wider than 32 bits; the cast keeps the low 32 bits, which hold the
// whole result code, so codes compare equal as unsigned numbers.
std::uint32_t code(LONG rv)
{
    return static_cast<std::uint32_t>(rv);
}

// Either offers both protocol bits and leaves the pick to the service, which reports it through
// the active protocol of the connect call.
DWORD protocolMask(CardProtocolChoice choice)
{
    switch (choice) {
    case CardProtocolChoice::T0:
        return SCARD_PROTOCOL_T0;
    case CardProtocolChoice::T1:
        return SCARD_PROTOCOL_T1;
    case CardProtocolChoice::Either:
        break;
    }
    return SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1;
}

CardProtocol protocolOf(DWORD active)
{
    switch (active) {
    case SCARD_PROTOCOL_T0:
        return CardProtocol::T0;
    case SCARD_PROTOCOL_T1:
        return CardProtocol::T1;
    case SCARD_PROTOCOL_RAW:
        return CardProtocol::Raw;
    default:
        return CardProtocol::None;
    }
}

// Tells reconnect() whether the running protocol already satisfies the choice. Raw and None
// satisfy no choice, not even Either, so a connection in one of those states is reconnected with a
// card reset.
bool choiceHolds(CardProtocolChoice choice, CardProtocol active)
{
    switch (choice) {
    case CardProtocolChoice::T0:
        return active == CardProtocol::T0;
    case CardProtocolChoice::T1:
        return active == CardProtocol::T1;
    case CardProtocolChoice::Either:
        break;
    }
    return active == CardProtocol::T0 || active == CardProtocol::T1;
}

// Several bits can be set at once, so the order of the tests decides. A card in use has PRESENT
// and INUSE together and must come out as Shared; testing PRESENT first would make it Available.
// No matching bit gives Unknown.
CardState stateOf(DWORD event)
{
    if (event & SCARD_STATE_EMPTY)
        return CardState::NoCard;
    if (event & SCARD_STATE_MUTE)
        return CardState::BadCard;
    if (event & SCARD_STATE_EXCLUSIVE)
        return CardState::Exclusive;
    if (event & SCARD_STATE_INUSE)
        return CardState::Shared;
    if (event & SCARD_STATE_PRESENT)
        return CardState::Available;
    return CardState::Unknown;
}

// Asks twice: first for the size, then for the names. A failure of either call gives an empty
// list, which callers cannot tell from having no readers.
QStringList listReaders(SCARDCONTEXT context)
{
    DWORD size = 0;
    if (SCardListReaders(context, nullptr, nullptr, &size) != SCARD_S_SUCCESS || size == 0)
        return {};
    std::vector<char> buffer(size);
    if (SCardListReaders(context, nullptr, buffer.data(), &size) != SCARD_S_SUCCESS)
        return {};
    QStringList names;
    // a multi-string: names ended by a zero byte, the list by one more
    const char *p = buffer.data();
    const char *end = buffer.data() + std::min<std::size_t>(size, buffer.size());
    // For the six bytes "A", 0, "BC", 0, 0 the loop takes "A" and moves 2 bytes, takes "BC" and
    // moves 3, then stops at the closing zero. The bound p < end also stops it when that zero is
    // absent.
    while (p < end && *p) {
        const auto len = qstrnlen(p, static_cast<std::size_t>(end - p));
        names.append(QString::fromUtf8(p, static_cast<qsizetype>(len)));
        p += len + 1;
    }
    return names;
}

// Stopped watcher threads end on their own within one wait; the process joins what is left of
// them when it ends, so that no thread outlives the library it calls.
class Reaper
{
public:
    static Reaper &instance()
    {
        static Reaper r;
        return r;
    }
    void add(std::thread t)
    {
        // start() may be called for readers on different threads, so the list is locked.
        std::lock_guard lock(m_mutex);
        m_threads.push_back(std::move(t));
    }
    ~Reaper()
    {
        std::vector<std::thread> threads;
        {
            // The threads are swapped out so that the joins below run without the mutex held. A
            // join returns only after the watcher has seen its stopping flag, so a reader must be
            // stopped before the process can end.
            std::lock_guard lock(m_mutex);
            threads.swap(m_threads);
        }
        for (auto &t : threads)
            if (t.joinable())
                t.join();
    }

private:
    std::mutex m_mutex;
    std::vector<std::thread> m_threads;
};

} // namespace

// State shared by the owner and both threads, kept alive by a shared_ptr in each thread and in
// each queued report. The mutex guards stopping, receiver, readers, listChanged and the two
// contexts with their flags. The handlers are set before the threads start and are called on the
// owner's thread.
struct PcscCardReader::Watchers
{
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    QObject *receiver = nullptr; // cleared by stop() before the receiver goes
    bool stoppedOnOwner = false; // touched on the owner's thread only
    ReaderListHandler onReaders;
    CardStateHandler onState;
    QStringList readers; // the list as the list watcher saw it last
    bool listChanged = false;
    SCARDCONTEXT listContext = 0;
    bool hasListContext = false;
    SCARDCONTEXT stateContext = 0;
    bool hasStateContext = false;

    // Posts a report to the owner's thread, unless stopped; called under no lock.
    void post(std::function<void(Watchers &)> report, const std::shared_ptr<Watchers> &self)
    {
        // The lock is held while queuing so that stop() cannot clear the receiver, and its owner
        // cannot destroy it, between the test and the call. The queued connection means the
        // handler runs later, without this lock.
        std::lock_guard lock(mutex);
        if (stopping || !receiver)
            return;
        QMetaObject::invokeMethod(
                receiver,
                [self, report = std::move(report)] {
                    // A report may already be in the queue when stop() runs. The same receiver
                    // serves the next start(), so without this test an old report would still
                    // reach the old handlers after a restart.
                    if (!self->stoppedOnOwner)
                        report(*self);
                },
                Qt::QueuedConnection);
    }

    // Sleeps up to the time unless stopped; false when stopping.
    bool pause(std::chrono::milliseconds ms)
    {
        std::unique_lock lock(mutex);
        // The predicate sends the thread back to sleep on a wakeup that is not a stop, so the
        // result is false exactly when stopping is set.
        wake.wait_for(lock, ms, [this] { return stopping; });
        return !stopping;
    }

    bool isStopping()
    {
        std::lock_guard lock(mutex);
        return stopping;
    }

    // A context of a watcher thread, registered so that stop() can cancel its wait.
    bool establish(SCARDCONTEXT &context, bool &has)
    {
        SCARDCONTEXT c = 0;
        if (SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &c) != SCARD_S_SUCCESS)
            return false;
        // The context is published only once it is valid. If stop() has already run by then,
        // nothing cancels it, but the loop test of the watcher ends the thread before its first
        // wait.
        std::lock_guard lock(mutex);
        context = c;
        has = true;
        return true;
    }
    void release(SCARDCONTEXT &context, bool &has)
    {
        SCARDCONTEXT c;
        {
            std::lock_guard lock(mutex);
            if (!has)
                return;
            // The flag is cleared under the lock before the context is released, so another thread
            // that sees the flag set can still cancel a live context.
            c = context;
            has = false;
        }
        SCardReleaseContext(c);
    }
};

namespace {

using Watchers = PcscCardReader::Watchers;
constexpr auto kWait = std::chrono::milliseconds(PcscCardReader::kWatchWaitMs);

// Reads the reader list at the start of every round, reports it when it differs from the last one
// and then waits for a notification. A timeout also leads to a new round, so a change is found
// within about one wait even if no notification comes.
void watchReaderList(std::shared_ptr<Watchers> w)
{
    SCARDCONTEXT context = 0;
    if (!w->establish(w->listContext, w->hasListContext))
        return;
    {
        std::lock_guard lock(w->mutex);
        context = w->listContext;
    }
    QStringList last;
    bool first = true;
    DWORD pnpState = SCARD_STATE_UNAWARE;
    while (!w->isStopping()) {
        const QStringList names = listReaders(context);
        // first makes the initial list count as a change even when it is empty; otherwise an empty
        // list would equal the empty last and the handler would hear nothing at the start.
        if (first || names != last) {
            first = false;
            last = names;
            {
                std::lock_guard lock(w->mutex);
                w->readers = names;
                w->listChanged = true;
                // Cancelled with the mutex held, after the new list is stored, so the woken thread
                // finds listChanged set and its context cannot be released in between.
                if (w->hasStateContext)
                    SCardCancel(w->stateContext); // the state watcher takes the new list at once
            }
            w->wake.notify_all();
            w->post(
                    [names](Watchers &self) {
                        if (self.onReaders)
                            self.onReaders(names);
                    },
                    w);
        }
        SCARD_READERSTATE pnp{};
        pnp.szReader = "\\\\?PnP?\\Notification";
        pnp.dwCurrentState = pnpState;
        const LONG rv = SCardGetStatusChange(context, PcscCardReader::kWatchWaitMs, &pnp, 1);
        if (rv == SCARD_S_SUCCESS) {
            // The state just seen becomes the known state of the next wait. CHANGED belongs to the
            // answer and is taken out.
            pnpState = pnp.dwEventState & ~static_cast<DWORD>(SCARD_STATE_CHANGED);
        } else if (rv != SCARD_E_TIMEOUT && rv != SCARD_E_CANCELLED) {
            // no notification from this service: the list is compared after every wait
            if (!w->pause(kWait))
                break;
        }
    }
    w->release(w->listContext, w->hasListContext);
}

// Waits on all known readers at once and reports a reader's state when its mapped CardState
// changes. The entries belong to this thread alone; only the new list is taken over under the
// mutex.
void watchCardStates(std::shared_ptr<Watchers> w)
{
    SCARDCONTEXT context = 0;
    if (!w->establish(w->stateContext, w->hasStateContext))
        return;
    {
        std::lock_guard lock(w->mutex);
        context = w->stateContext;
    }
    // current is the raw state the service is told we know, reported is what the handler heard
    // last, and known stays false until the first report. UNAWARE makes the first wait return at
    // once with the present state, so a new reader is reported without a card event.
    struct Entry
    {
        QByteArray name; // UTF-8 with its zero byte, alive while the wait runs
        QString text;
        DWORD current = SCARD_STATE_UNAWARE;
        CardState reported = CardState::Unknown;
        bool known = false;
    };
    std::vector<Entry> entries;
    while (!w->isStopping()) {
        {
            std::lock_guard lock(w->mutex);
            if (w->listChanged) {
                w->listChanged = false;
                std::vector<Entry> next;
                for (const QString &n : std::as_const(w->readers)) {
                    Entry e;
                    // A reader that stays keeps its entry: going from A to A and B reports only
                    // the state of B. A reader that is gone loses its entry without a state
                    // report, and starts afresh if it comes back in a later list.
                    for (const Entry &old : entries)
                        if (old.text == n)
                            e = old;
                    e.text = n;
                    e.name = n.toUtf8();
                    next.push_back(std::move(e));
                }
                entries = std::move(next);
            }
        }
        if (entries.empty()) {
            if (!w->pause(kWait))
                break;
            continue;
        }
        // Built anew each round because szReader points into the entries, which the list update
        // above may have replaced.
        std::vector<SCARD_READERSTATE> states(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            states[i].szReader = entries[i].name.constData();
            states[i].dwCurrentState = entries[i].current;
        }
        const LONG rv = SCardGetStatusChange(context, PcscCardReader::kWatchWaitMs, states.data(),
                                             static_cast<DWORD>(states.size()));
        if (rv == SCARD_S_SUCCESS) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (!(states[i].dwEventState & SCARD_STATE_CHANGED))
                    continue;
                Entry &e = entries[i];
                // Stored even when nothing is reported below; with an outdated known state the
                // next wait would return at once, again and again.
                e.current = states[i].dwEventState & ~static_cast<DWORD>(SCARD_STATE_CHANGED);
                const CardState s = stateOf(e.current);
                // Different raw states can map to one CardState: PRESENT with MUTE, then the same
                // with INUSE added, is BadCard both times and is reported once.
                if (e.known && s == e.reported)
                    continue;
                e.known = true;
                e.reported = s;
                w->post(
                        [name = e.text, s](Watchers &self) {
                            if (self.onState)
                                self.onState(name, s);
                        },
                        w);
            }
        } else if (rv != SCARD_E_TIMEOUT && rv != SCARD_E_CANCELLED) {
            // a reader went away during the wait: the list watcher reports the new list
            if (!w->pause(kWait))
                break;
        }
    }
    w->release(w->stateContext, w->hasStateContext);
}

} // namespace

// The receiver belongs to the thread that constructs the reader. That thread needs a running event
// loop to get the reports, and start() and stop() belong on it too.
PcscCardReader::PcscCardReader()
    : m_receiver(std::make_unique<QObject>())
{}

PcscCardReader::~PcscCardReader()
{
    stop();
}

void PcscCardReader::setServiceSocket(const QString &path)
{
    qputenv("PCSCLITE_CSOCK_NAME", path.toLocal8Bit());
}

std::uint32_t PcscCardReader::start(ReaderListHandler readers, CardStateHandler states)
{
    // Ends an earlier run first, so a second start() replaces the handlers and drops the open card
    // connection. This also happens when the new start then fails.
    stop();
    SCARDCONTEXT c = 0;
    // This context serves the card calls and also shows at once whether the service answers; the
    // watchers open their own, because their waits would otherwise hold up the card calls.
    const LONG rv = SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &c);
    if (rv != SCARD_S_SUCCESS)
        return code(rv);
    m_context = static_cast<std::uintptr_t>(c);
    m_hasContext = true;
    m_watchers = std::make_shared<Watchers>();
    m_watchers->receiver = m_receiver.get();
    m_watchers->onReaders = std::move(readers);
    m_watchers->onState = std::move(states);
    std::thread list(watchReaderList, m_watchers);
    std::thread cards(watchCardStates, m_watchers);
    // Destroying a thread object that was neither joined nor detached ends the process, and stop()
    // does not join, so both go to the Reaper.
    Reaper::instance().add(std::move(list));
    Reaper::instance().add(std::move(cards));
    return cardError::Ok;
}

void PcscCardReader::stop()
{
    if (m_watchers) {
        // Set without the lock because queued reports read it on this same thread.
        m_watchers->stoppedOnOwner = true;
        {
            std::lock_guard lock(m_watchers->mutex);
            m_watchers->stopping = true;
            m_watchers->receiver = nullptr;
            // Cancelling ends a running wait early. If the thread is between its stop test and its
            // wait, the wait's own time limit ends it instead.
            if (m_watchers->hasListContext)
                SCardCancel(m_watchers->listContext);
            if (m_watchers->hasStateContext)
                SCardCancel(m_watchers->stateContext);
        }
        m_watchers->wake.notify_all();
        // Drops only the owner's reference. When stop() is called from inside a handler, the
        // running report still holds the block.
        m_watchers.reset();
    }
    if (m_hasContext) {
        // The card handle belongs to the context, so it is closed before the context is released.
        disconnect();
        SCardReleaseContext(static_cast<SCARDCONTEXT>(m_context));
        m_hasContext = false;
        m_context = 0;
    }
}

bool PcscCardReader::hasContext() const
{
    return m_hasContext;
}

QStringList PcscCardReader::readers()
{
    if (!m_hasContext)
        return {};
    return listReaders(static_cast<SCARDCONTEXT>(m_context));
}

std::uint32_t PcscCardReader::connect(const QString &reader, CardProtocolChoice protocols,
                                      CardProtocol &active)
{
    active = CardProtocol::None;
    if (!m_hasContext)
        return cardError::NoService;
    // The old connection is given up before the new one is tried, so a failed connect leaves no
    // card connected.
    disconnect();
    SCARDHANDLE h = 0;
    DWORD proto = 0;
    const LONG rv = SCardConnect(static_cast<SCARDCONTEXT>(m_context), reader.toUtf8().constData(),
                                 SCARD_SHARE_SHARED, protocolMask(protocols), &h, &proto);
    if (rv != SCARD_S_SUCCESS)
        return code(rv);
    m_card = static_cast<std::uintptr_t>(h);
    m_connected = true;
    m_protocol = protocolOf(proto);
    active = m_protocol;
    return cardError::Ok;
}

std::uint32_t PcscCardReader::reconnect(CardProtocolChoice protocols, CardProtocol &active)
{
    // On failure the caller gets the protocol the connection had before.
    active = m_protocol;
    if (!connected())
        return static_cast<std::uint32_t>(SCARD_E_INVALID_HANDLE);
    // the service keeps a connection's protocol unless the card is reset ("protocol mismatch")
    const DWORD init = choiceHolds(protocols, m_protocol) ? SCARD_LEAVE_CARD : SCARD_RESET_CARD;
    DWORD proto = 0;
    const LONG rv = SCardReconnect(static_cast<SCARDHANDLE>(m_card), SCARD_SHARE_SHARED,
                                   protocolMask(protocols), init, &proto);
    if (rv != SCARD_S_SUCCESS)
        return code(rv);
    m_protocol = protocolOf(proto);
    active = m_protocol;
    return cardError::Ok;
}

std::uint32_t PcscCardReader::transmit(QByteArrayView command, QByteArray &answer)
{
    answer.clear();
    if (!connected())
        return static_cast<std::uint32_t>(SCARD_E_INVALID_HANDLE);
    if (command.isEmpty())
        return cardError::InvalidParameter;
    // The header passed to the service must match the protocol negotiated at connect.
    const SCARD_IO_REQUEST *pci = SCARD_PCI_T1;
    if (m_protocol == CardProtocol::T0)
        pci = SCARD_PCI_T0;
    else if (m_protocol == CardProtocol::Raw)
        pci = SCARD_PCI_RAW;
    std::array<BYTE, kMaxAnswer> buffer{};
    // Goes in as the room in the buffer and comes back as the length of the answer.
    DWORD length = buffer.size();
    const LONG rv = SCardTransmit(
            static_cast<SCARDHANDLE>(m_card), pci, reinterpret_cast<const BYTE *>(command.data()),
            static_cast<DWORD>(command.size()), nullptr, buffer.data(), &length);
    if (rv != SCARD_S_SUCCESS)
        return code(rv);
    answer = QByteArray(reinterpret_cast<const char *>(buffer.data()),
                        static_cast<qsizetype>(std::min<DWORD>(length, buffer.size())));
    return cardError::Ok;
}

std::uint32_t PcscCardReader::disconnect()
{
    if (!connected())
        return cardError::Ok;
    // The card is powered down, so the next connect meets it freshly started. The service's code
    // is returned, but connected() is false afterwards whatever it says.
    const LONG rv = SCardDisconnect(static_cast<SCARDHANDLE>(m_card), SCARD_UNPOWER_CARD);
    // the handle is gone either way: a card taken out leaves nothing to disconnect
    m_card = 0;
    m_connected = false;
    m_protocol = CardProtocol::None;
    return code(rv);
}

bool PcscCardReader::connected() const
{
    return m_connected;
}

} // namespace velmo
