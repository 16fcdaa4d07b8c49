#include "platform/KeySynth.h"

#include <QStringList>

#include <atomic>

namespace velmo {

namespace {

QString keyName(const KeyEvent &e)
{
    switch (e.key) {
    case SynthKey::Character:
        return QStringLiteral("'%1'").arg(QChar(e.character));
    case SynthKey::Enter:
        return QStringLiteral("Enter");
    case SynthKey::Tab:
        return QStringLiteral("Tab");
    case SynthKey::Up:
        return QStringLiteral("Up");
    case SynthKey::Down:
        return QStringLiteral("Down");
    case SynthKey::Right:
        return QStringLiteral("Right");
    case SynthKey::Left:
        return QStringLiteral("Left");
    case SynthKey::PageDown:
        return QStringLiteral("PageDown");
    case SynthKey::Shift:
        return QStringLiteral("Shift");
    case SynthKey::Alt:
        return QStringLiteral("Alt");
    }
    return QStringLiteral("?");
}

RecordingKeySynth &standIn()
{
    static RecordingKeySynth s;
    return s;
}

std::atomic<KeySynth *> g_installed{nullptr};

} // namespace

QString describeKeyEvents(const std::vector<KeyEvent> &events)
{
    QStringList parts;
    for (const KeyEvent &e : events) {
        switch (e.kind) {
        case KeyEvent::Kind::Press:
            parts << QLatin1Char('+') + keyName(e);
            break;
        case KeyEvent::Kind::Release:
            parts << QLatin1Char('-') + keyName(e);
            break;
        case KeyEvent::Kind::Pause:
            parts << QStringLiteral("~%1ms").arg(e.ms);
            break;
        }
    }
    return parts.join(QLatin1Char(' '));
}

void RecordingKeySynth::send(const std::vector<KeyEvent> &events)
{
    m_events.insert(m_events.end(), events.begin(), events.end());
}

KeySynth &keySynth()
{
    KeySynth *s = g_installed.load();
    return s ? *s : standIn();
}

void setKeySynth(KeySynth *synth)
{
    g_installed.store(synth);
}

} // namespace velmo
