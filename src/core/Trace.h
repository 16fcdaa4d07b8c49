#pragma once

#include "core/StartupSequence.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// The diagnostic trace: six channels whose lines the trace window shows and may append to
// "LogTrace<k>.log" in the program folder, and the data module whose thread takes queued trace
// records and hands them to the window on the GUI thread. Every switch starts off and nothing in
// the program turns one on or queues a record, so in normal operation the window stays hidden and
// empty, no trace file appears and the thread only waits.

// One queued trace line: `Rodzaj` 1 for channels 1 to 3, 2 for channels 4 to 6; `Kanal` 1..3
// within that group.
struct TRekTracowania
{
    std::uint8_t Rodzaj = 1;
    std::int32_t Kanal = 1;
    QString Tekst;
};

namespace velmo {

inline constexpr int kKanalyTrace = 6;

// The per-channel switches (kept with the global state's other switches; atomics, because the
// trace may be fed from any thread): Ekran shows channel k in the window, Plik appends it to its
// file. Index 0 is channel 1.
struct PrzelacznikiTrace
{
    std::array<std::atomic<bool>, kKanalyTrace> Ekran{};
    std::array<std::atomic<bool>, kKanalyTrace> Plik{};

    bool ekran(int kanal) const { return valid(kanal) && Ekran[idx(kanal)].load(); }
    bool plik(int kanal) const { return valid(kanal) && Plik[idx(kanal)].load(); }
    void ustawEkran(int kanal, bool on)
    {
        if (valid(kanal))
            Ekran[idx(kanal)] = on;
    }
    void ustawPlik(int kanal, bool on)
    {
        if (valid(kanal))
            Plik[idx(kanal)] = on;
    }
    void Wyczysc();

private:
    static bool valid(int kanal) { return kanal >= 1 && kanal <= kKanalyTrace; }
    static std::size_t idx(int kanal) { return static_cast<std::size_t>(kanal - 1); }
};
PrzelacznikiTrace &przelacznikiTrace();

// The channel number (1..6) a record goes to; 0 for a record of no channel.
int kanalRekordu(const TRekTracowania &rekord);
// A trace line: the present date and time directly followed by the text (no separator).
QString liniaTrace(const QString &tekst);
// "<program folder>LogTrace<k>.log".
QString plikTrace(int kanal);
// Appends the line to the channel's file (created when missing); false when it was not written.
bool dopiszLogTrace(int kanal, const QString &linia);

// What receives the channel lines on the GUI thread: the trace window.
class OdbiorcaTrace
{
public:
    virtual ~OdbiorcaTrace() = default;
    virtual void Kanal(int kanal, const QString &tekst) = 0;
};
// The window registers itself at creation and leaves at destruction (GUI thread).
void ustawOknoTrace(OdbiorcaTrace *okno);
OdbiorcaTrace *oknoTrace();
// Tracing on a channel where there is no window: only the file part (its switch Plik).
void kanalTraceBezOkna(int kanal, const QString &tekst);

} // namespace velmo

class TOTraceServer;

// The trace thread: takes the waiting records (the newest first) and hands each to the GUI
// thread, synchronously. It sleeps on a condition with a predicate, so a record queued at any
// moment (also between the drain and the wait) wakes it.
class TWatekObslugiTrace : public QThread
{
    Q_OBJECT
public:
    explicit TWatekObslugiTrace(TOTraceServer &serwer);
    ~TWatekObslugiTrace() override;

    // Queues a record (any thread) and wakes the thread.
    void Dodaj(TRekTracowania rekord);
    // Wakes the thread to look at its stop flags (after the server set its flag or an
    // interruption was requested).
    void Obudz();
    std::size_t LiczbaOczekujacych() const;

protected:
    void run() override;

private:
    bool koniec() const;
    // Sleeps up to `ms`, woken early by a stop; false when the thread is to end.
    bool uspij(int ms);

    TOTraceServer &m_serwer;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<TRekTracowania> m_lista;
};

// The data module of the trace thread (created at start, 13th). It starts the thread at its
// creation and stops it at its destruction.
class TOTraceServer : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    // The thread's sleeps; tests shorten them.
    struct Okresy
    {
        int startMs = 1000; // before the first look at the list
        int pauzaMs = 1000; // per look while paused
    };

    explicit TOTraceServer(QObject *parent = nullptr);
    TOTraceServer(Okresy okresy, QObject *parent = nullptr);
    ~TOTraceServer() override;

    void creationHandler() override { DataModuleCreate(); }
    // Records whether "fZezwTrace.txt" is in the program folder (without effect) and starts the
    // thread.
    void DataModuleCreate();
    // Starts the thread; nothing while it runs; a finished one is replaced by a new one.
    void Start();
    // Stops the thread and waits for it, serving its pending hand-over to the GUI thread
    // meanwhile, so that a thread blocked in one never blocks this wait.
    void Stop();
    bool Dziala() const;
    // Records queued and not yet taken by the thread.
    std::size_t LiczbaOczekujacych() const;

    // Queues a record for the thread; false when no thread runs (the record is dropped).
    bool Dodaj(TRekTracowania rekord);

    // Where the records go on the GUI thread (tests); by default the registered window.
    void UstawOdbiorce(velmo::OdbiorcaTrace *odbiorca) { m_odbiorca = odbiorca; }

    std::atomic<bool> Pauza{false};
    std::atomic<bool> Zatrzymaj{false};
    bool ZezwTrace = false; // "fZezwTrace.txt" existed at creation; switches nothing

    const Okresy &okresy() const { return m_okresy; }

private:
    friend class TWatekObslugiTrace;
    // Runs on the thread: hands a record to the GUI thread and returns when it has been traced.
    void przekaz(const TRekTracowania &rekord);
    void wykonaj(const TRekTracowania &rekord);

    Okresy m_okresy;
    mutable std::mutex m_watekMutex; // guards m_watek: records may be queued from any thread
    std::unique_ptr<TWatekObslugiTrace> m_watek;
    velmo::OdbiorcaTrace *m_odbiorca = nullptr;
};

extern TOTraceServer *OTraceServer;
