#pragma once

#include <QByteArray>

#include <initializer_list>

namespace velmo {

struct Tone
{
    int frequency; // Hz; 0 = silence
    int ms;
};

// A mono 16-bit PCM WAV of tones one after another, each with soft edges (no clicks).
QByteArray toneWav(std::initializer_list<Tone> tones, int sampleRate = 22050);

} // namespace velmo
