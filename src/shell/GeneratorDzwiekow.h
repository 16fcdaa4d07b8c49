#pragma once

#include "core/StartupSequence.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace velmo {
class AudioPlayer;
}

// The sound thread: plays the queued sounds one after another, each followed by a pause.
class TWatekDzwieku
{
public:
    TWatekDzwieku(velmo::AudioPlayer &player, std::chrono::milliseconds pauza);
    ~TWatekDzwieku(); // asks it to end and waits
    void Zakoncz();   // asks it to end and waits for the sound that plays

    // guarded by the lock, which is never held during a play
    void Dodaj(const QString &nazwa);
    int Odtworzone() const;
    int WKolejce() const;
    bool Zakonczony() const { return m_koniec.load(); }

private:
    void petla();

    velmo::AudioPlayer &m_player;
    std::chrono::milliseconds m_pauza;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    QString m_nazwa;
    int m_wKolejce = 0;
    int m_odtworzone = 0;
    bool m_brakUrzadzeniaZapisany = false;
    std::atomic<bool> m_koniec{false};
    std::thread m_watek;
};

// Plays short sound files of the program folder ("alarm.wav", "message.wav") without holding up
// the windows: a call queues one play; a new name replaces the name of the plays still queued.
// Created at start with its thread running.
class TOGeneratorDzwiekow : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    // Without a player the sounds go to ALSA's device named by config.cfg's "Dzwiek_Urzadzenie".
    explicit TOGeneratorDzwiekow(velmo::AudioPlayer *player = nullptr,
                                 std::chrono::milliseconds pauza = std::chrono::milliseconds(500),
                                 QObject *parent = nullptr);
    ~TOGeneratorDzwiekow() override;

    void OdtworzDzwiek(const QString &plik);
    bool CzyDziala() const;
    void Uruchom();
    void Zatrzymaj();

    // plays done by the running thread (0 when none runs)
    int Odtworzone() const;

private:
    std::unique_ptr<velmo::AudioPlayer> m_wlasny;
    velmo::AudioPlayer *m_player = nullptr;
    std::chrono::milliseconds m_pauza;
    std::unique_ptr<TWatekDzwieku> m_watek;
};

extern TOGeneratorDzwiekow *OGeneratorDzwiekow;
