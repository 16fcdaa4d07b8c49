#include "platform/Audio.h"

#include <QFile>
#include <QFileInfo>

#include <alsa/asoundlib.h>

#include <cstring>
#include <thread>

namespace velmo {

namespace {

std::uint32_t le32(const char *p)
{
    return std::uint32_t(std::uint8_t(p[0])) | std::uint32_t(std::uint8_t(p[1])) << 8
           | std::uint32_t(std::uint8_t(p[2])) << 16 | std::uint32_t(std::uint8_t(p[3])) << 24;
}
std::uint16_t le16(const char *p)
{
    return std::uint16_t(std::uint8_t(p[0]) | std::uint8_t(p[1]) << 8);
}
struct Wav
{
    int channels = 0;
    unsigned rate = 0;
    int bits = 0;
    QByteArray data;
};

// RIFF/WAVE with a PCM "fmt " chunk of 8 or 16 bits and a "data" chunk; other chunks skipped
bool parseWav(const QByteArray &file, Wav &w)
{
    // compared as views: GCC 12 takes an empty array's one-byte buffer for the bound of memcmp
    // when the unity build inlines this into the player
    const QByteArrayView v(file);
    if (v.size() < 12 || !v.startsWith("RIFF") || v.sliced(8, 4) != "WAVE")
        return false;
    qsizetype pos = 12;
    bool fmt = false;
    while (pos + 8 <= file.size()) {
        const char *h = file.constData() + pos;
        const qsizetype size = le32(h + 4);
        const qsizetype body = pos + 8;
        if (size > file.size() - body)
            return false;
        if (std::memcmp(h, "fmt ", 4) == 0 && size >= 16) {
            const char *f = file.constData() + body;
            if (le16(f) != 1)
                return false; // not PCM
            w.channels = le16(f + 2);
            w.rate = le32(f + 4);
            w.bits = le16(f + 14);
            fmt = true;
        } else if (std::memcmp(h, "data", 4) == 0) {
            if (!fmt)
                return false;
            w.data = file.mid(body, size);
            return w.channels >= 1 && w.channels <= 2 && (w.bits == 8 || w.bits == 16)
                   && w.rate >= 4000 && w.rate <= 192000;
        }
        pos = body + size + (size & 1);
    }
    return false;
}

// ALSA reports a missing device on stderr by itself; the caller logs it once instead
void quietAlsa(const char *, int, const char *, int, const char *, ...) {}

} // namespace

AlsaAudioPlayer::AlsaAudioPlayer(QString device)
    : m_device(std::move(device))
{
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(&quietAlsa); });
}

AudioPlayer::Result AlsaAudioPlayer::play(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Result::BadFile;
    Wav w;
    if (!parseWav(f.readAll(), w))
        return Result::BadFile;

    snd_pcm_t *pcm = nullptr;
    if (snd_pcm_open(&pcm, m_device.toLocal8Bit().constData(), SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return Result::NoDevice;
    const snd_pcm_format_t format = w.bits == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    if (snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED,
                           static_cast<unsigned>(w.channels), w.rate, 1, 200000)
        < 0) {
        snd_pcm_close(pcm);
        return Result::NoDevice;
    }
    const int frameBytes = w.channels * w.bits / 8;
    const char *p = w.data.constData();
    snd_pcm_uframes_t left = static_cast<snd_pcm_uframes_t>(w.data.size() / frameBytes);
    while (left > 0) {
        snd_pcm_sframes_t n = snd_pcm_writei(pcm, p, left);
        if (n < 0)
            n = snd_pcm_recover(pcm, static_cast<int>(n), 1);
        if (n < 0)
            break;
        p += n * frameBytes;
        left -= static_cast<snd_pcm_uframes_t>(n);
    }
    snd_pcm_drain(pcm);
    snd_pcm_close(pcm);
    return Result::Played;
}

AudioPlayer::Result RecordingAudioPlayer::play(const QString &path)
{
    Play p;
    p.path = path;
    p.start = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(m_mutex);
        m_playing = true;
    }
    if (m_duration.count() > 0)
        std::this_thread::sleep_for(m_duration);
    p.end = std::chrono::steady_clock::now();
    std::lock_guard lock(m_mutex);
    m_playing = false;
    m_plays.push_back(p);
    return answer;
}

std::vector<RecordingAudioPlayer::Play> RecordingAudioPlayer::plays() const
{
    std::lock_guard lock(m_mutex);
    return m_plays;
}

QStringList RecordingAudioPlayer::names() const
{
    QStringList out;
    for (const Play &p : plays())
        out << QFileInfo(p.path).fileName();
    return out;
}

bool RecordingAudioPlayer::playing() const
{
    std::lock_guard lock(m_mutex);
    return m_playing;
}

} // namespace velmo
