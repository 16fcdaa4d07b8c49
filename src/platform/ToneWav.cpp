/*
 * Synthesises the tones into a sample buffer first, because the header written after it needs the
 * buffer's byte count, then joins the two.
 */
#include "platform/ToneWav.h"

#include <cmath>
#include <cstdint>

namespace velmo {

namespace {
void put32(QByteArray &b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}
void put16(QByteArray &b, std::uint16_t v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
} // namespace

QByteArray toneWav(std::initializer_list<Tone> tones, int sampleRate)
{
    QByteArray pcm;
    // At 22050 Hz this is 110 frames: a 100 ms tone has 2205 frames, rises over frames 0 to 109
    // and falls from frame 2096.
    const int fade = std::max(1, sampleRate / 200); // 5 ms
    for (const Tone &t : tones) {
        const int frames = sampleRate * t.ms / 1000;
        for (int i = 0; i < frames; ++i) {
            // Silence still emits its frames, as zero samples, so a pause keeps its length.
            double a = t.frequency > 0 ? 0.45 : 0;
            if (i < fade)
                a *= double(i) / fade;
            else if (frames - i < fade)
                a *= double(frames - i) / fade;
            const double s = a * std::sin(2 * M_PI * t.frequency * double(i) / sampleRate);
            put16(pcm,
                  static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767))));
        }
    }
    QByteArray out = "RIFF";
    // This size leaves out the 8 bytes of "RIFF" and the size itself, hence 36 rather than 44.
    put32(out, static_cast<std::uint32_t>(36 + pcm.size()));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, static_cast<std::uint32_t>(pcm.size()));
    out += pcm;
    return out;
}

} // namespace velmo
