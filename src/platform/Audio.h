#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <mutex>
#include <vector>

namespace velmo {

// Plays one PCM WAV file synchronously: play() returns once the sound has been heard to its end.
// The program's sounds are short, and the sound thread alone calls it.
class AudioPlayer
{
public:
    enum class Result {
        Played,
        NoDevice, // the audio device cannot be opened (a machine without sound)
        BadFile,  // not a PCM WAV this layer plays, or unreadable
    };
    virtual ~AudioPlayer() = default;
    virtual Result play(const QString &path) = 0;
};

// Through ALSA's library on a named PCM device ("default", or "null" that accepts and drops
// everything).
class AlsaAudioPlayer : public AudioPlayer
{
public:
    explicit AlsaAudioPlayer(QString device = QStringLiteral("default"));
    Result play(const QString &path) override;
    QString device() const { return m_device; }

private:
    QString m_device;
};

// The stand-in of the tests: records every play with its start and end on the steady clock and
// takes `duration` for each, as a real sound would.
class RecordingAudioPlayer : public AudioPlayer
{
public:
    struct Play
    {
        QString path;
        std::chrono::steady_clock::time_point start, end;
    };
    explicit RecordingAudioPlayer(std::chrono::milliseconds duration = {})
        : m_duration(duration)
    {}
    Result play(const QString &path) override;
    std::vector<Play> plays() const;
    QStringList names() const; // the file names played, in order
    // plays started and not yet ended
    bool playing() const;
    Result answer = Result::Played;

private:
    std::chrono::milliseconds m_duration;
    mutable std::mutex m_mutex;
    std::vector<Play> m_plays;
    bool m_playing = false;
};

} // namespace velmo
