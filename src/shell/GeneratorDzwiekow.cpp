/*
 * Plays sounds on a worker thread so that callers return at once. OdtworzDzwiek passes the name to
 * TWatekDzwieku, whose loop takes one queued play at a time, plays it with the lock released and
 * then pauses. The queue is a counter plus a single name, both under the mutex. The generator owns
 * the thread and, when none is handed in, the player; a thread that has ended is not revived but
 * replaced by Uruchom.
 */
#include "shell/GeneratorDzwiekow.h"

#include "core/Logi.h"
#include "core/Oglowny.h"
#include "platform/Audio.h"
#include "platform/ProgramFolder.h"

#include <QFile>

TOGeneratorDzwiekow *OGeneratorDzwiekow = nullptr;

TWatekDzwieku::TWatekDzwieku(velmo::AudioPlayer &player, std::chrono::milliseconds pauza)
    : m_player(player)
    , m_pauza(pauza)
{
    // Started in the constructor's body, when all members are initialised, since petla uses them
    // at once.
    m_watek = std::thread([this] { petla(); });
}

TWatekDzwieku::~TWatekDzwieku()
{
    Zakoncz();
}

void TWatekDzwieku::Zakoncz()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock so that the thread cannot miss the notification between testing the
        // flag and going to sleep.
        m_koniec = true;
    }
    m_cv.notify_all();
    // After the first join the thread is no longer joinable, so the destructor may call this
    // again. Plays still queued are dropped.
    if (m_watek.joinable())
        m_watek.join();
}

void TWatekDzwieku::Dodaj(const QString &nazwa)
{
    std::lock_guard lock(m_mutex);
    m_nazwa = nazwa;
    // Three calls with "a", "a" and "b" before the thread looks at the queue give three plays of
    // "b".
    ++m_wKolejce;
}

int TWatekDzwieku::Odtworzone() const
{
    std::lock_guard lock(m_mutex);
    return m_odtworzone;
}

int TWatekDzwieku::WKolejce() const
{
    std::lock_guard lock(m_mutex);
    return m_wKolejce;
}

void TWatekDzwieku::petla()
{
    std::unique_lock lock(m_mutex);
    while (!m_koniec) {
        if (m_wKolejce == 0) {
            // idle: the queue is looked at every 100 ms, as the windows add to it without waking
            // the thread
            m_cv.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_koniec.load(); });
            continue;
        }
        --m_wKolejce;
        // The path is built under the lock, because Dodaj may replace m_nazwa as soon as it is
        // released.
        const QString sciezka = velmo::programPath(m_nazwa);
        lock.unlock();
        if (QFile::exists(sciezka)) {
            const velmo::AudioPlayer::Result r = m_player.play(sciezka);
            if (r != velmo::AudioPlayer::Result::Played) {
                std::lock_guard again(m_mutex);
                // One failure is logged per thread object; a restart creates a new object and with
                // it a fresh flag.
                if (!m_brakUrzadzeniaZapisany) {
                    m_brakUrzadzeniaZapisany = true;
                    TraceBledow(
                            r == velmo::AudioPlayer::Result::NoDevice
                                    ? QStringLiteral("Dźwięki: brak urządzenia audio")
                                    : QStringLiteral("Dźwięki: nie odtworzono %1").arg(sciezka));
                }
            }
        }
        lock.lock();
        // the pause that spaces the plays; an ending cuts it short
        m_cv.wait_for(lock, m_pauza, [this] { return m_koniec.load(); });
        // Counted after the pause, and also when the file does not exist or the play failed.
        ++m_odtworzone;
    }
}

TOGeneratorDzwiekow::TOGeneratorDzwiekow(velmo::AudioPlayer *player,
                                         std::chrono::milliseconds pauza, QObject *parent)
    : QObject(parent)
    , m_player(player)
    , m_pauza(pauza)
{
    setObjectName(QStringLiteral("OGeneratorDzwiekow"));
    if (!m_player) {
        // Without oglowny the device name comes from a default-constructed configuration.
        const QString urzadzenie
                = oglowny ? oglowny->ConfigCfg.Dzwiek_Urzadzenie : TConfigCfg().Dzwiek_Urzadzenie;
        m_wlasny = std::make_unique<velmo::AlsaAudioPlayer>(urzadzenie);
        m_player = m_wlasny.get();
    }
    if (!OGeneratorDzwiekow)
        OGeneratorDzwiekow = this;
    Uruchom();
}

TOGeneratorDzwiekow::~TOGeneratorDzwiekow()
{
    // The thread holds a reference to the player, so it must have ended before m_wlasny is
    // destroyed.
    Zatrzymaj();
    if (OGeneratorDzwiekow == this)
        OGeneratorDzwiekow = nullptr;
}

void TOGeneratorDzwiekow::OdtworzDzwiek(const QString &plik)
{
    // Without a thread, as after Zatrzymaj, the request is dropped and not kept for a later start.
    if (m_watek)
        m_watek->Dodaj(plik);
}

bool TOGeneratorDzwiekow::CzyDziala() const
{
    return m_watek && !m_watek->Zakonczony();
}

void TOGeneratorDzwiekow::Uruchom()
{
    if (CzyDziala())
        return;
    m_watek.reset();
    m_watek = std::make_unique<TWatekDzwieku>(*m_player, m_pauza);
}

void TOGeneratorDzwiekow::Zatrzymaj()
{
    // Blocks the caller until a sound in progress has finished; the count in Odtworzone is lost
    // with the thread.
    if (m_watek)
        m_watek->Zakoncz();
    m_watek.reset();
}

int TOGeneratorDzwiekow::Odtworzone() const
{
    return m_watek ? m_watek->Odtworzone() : 0;
}
