#pragma once

#include <QString>

#include <vector>

namespace velmo {

// The keys a key macro can press. `Character` stands for the key that the keyboard layout
// assigns to a character (the key alone: the layout's shift state is not pressed with it).
enum class SynthKey {
    Character,
    Enter,
    Tab,
    Up,
    Down,
    Right,
    Left,
    PageDown,
    Shift,
    Alt,
};

// One step of synthesised keyboard input.
struct KeyEvent
{
    enum class Kind { Press, Release, Pause };

    Kind kind = Kind::Press;
    SynthKey key = SynthKey::Character;
    char16_t character = 0; // for SynthKey::Character
    int ms = 0;             // for a pause

    static KeyEvent press(SynthKey k, char16_t c = 0) { return {Kind::Press, k, c, 0}; }
    static KeyEvent release(SynthKey k, char16_t c = 0) { return {Kind::Release, k, c, 0}; }
    static KeyEvent pause(int milliseconds)
    {
        return {Kind::Pause, SynthKey::Character, 0, milliseconds};
    }
    bool operator==(const KeyEvent &) const = default;
};

// A readable form of events for logs of the stand-in and for test failures: "+Alt", "-Alt",
// "+'a'", "-'a'", "+Enter", "~500ms".
QString describeKeyEvents(const std::vector<KeyEvent> &events);

// Synthesised keyboard input that reaches the window with the keyboard focus, whatever program it
// belongs to. The program on this platform has no outside program to type into, so the installed
// implementation by default is a recording stand-in that says it is not available; callers that
// type into another program check available() and tell the user when it is not.
class KeySynth
{
public:
    virtual ~KeySynth() = default;
    // True when the keys really reach another program.
    virtual bool available() const = 0;
    // Plays the events in order (pauses included) and returns when they have been sent.
    virtual void send(const std::vector<KeyEvent> &events) = 0;
};

// Keeps every event it is given and sends nothing; pauses are recorded, not waited for.
class RecordingKeySynth : public KeySynth
{
public:
    bool available() const override { return m_available; }
    void send(const std::vector<KeyEvent> &events) override;

    // Tests may pretend the keys reach a program.
    void setAvailable(bool available) { m_available = available; }
    const std::vector<KeyEvent> &events() const { return m_events; }
    void clear() { m_events.clear(); }

private:
    std::vector<KeyEvent> m_events;
    bool m_available = false;
};

// The installed implementation (the process-wide recording stand-in when none is installed).
KeySynth &keySynth();
// Installs an implementation (not owned; nullptr restores the stand-in).
void setKeySynth(KeySynth *synth);

} // namespace velmo
