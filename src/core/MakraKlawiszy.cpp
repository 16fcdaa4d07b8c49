#include "core/MakraKlawiszy.h"

#include "core/Numbers.h"

namespace velmo {

namespace {

struct Token
{
    QLatin1StringView text;
    SynthKey key;
    bool shift;
};

// Matched exactly, lower case only.
constexpr Token kTokens[] = {
        {QLatin1StringView("{enter}"), SynthKey::Enter, false},
        {QLatin1StringView("{wyjscie}"), SynthKey::Enter, true},
        {QLatin1StringView("{tab}"), SynthKey::Tab, false},
        {QLatin1StringView("{gora}"), SynthKey::Up, false},
        {QLatin1StringView("{dol}"), SynthKey::Down, false},
        {QLatin1StringView("{prawo}"), SynthKey::Right, false},
        {QLatin1StringView("{lewo}"), SynthKey::Left, false},
        {QLatin1StringView("{nastepny}"), SynthKey::PageDown, false},
};

void tap(std::vector<KeyEvent> &out, SynthKey key, char16_t c = 0)
{
    out.push_back(KeyEvent::press(key, c));
    out.push_back(KeyEvent::release(key, c));
}

void typeCharacter(std::vector<KeyEvent> &out, QChar c)
{
    if (c == QLatin1Char(':')) {
        out.push_back(KeyEvent::press(SynthKey::Shift));
        tap(out, SynthKey::Character, u';');
        out.push_back(KeyEvent::release(SynthKey::Shift));
    } else {
        tap(out, SynthKey::Character, c.unicode());
    }
}

} // namespace

std::vector<KeyEvent> parseKeyMacro(QString macro, bool alt)
{
    std::vector<KeyEvent> out;
    if (macro.isEmpty())
        return out;
    if (alt)
        out.push_back(KeyEvent::press(SynthKey::Alt));
    while (!macro.isEmpty()) {
        bool matched = false;
        for (const Token &t : kTokens) {
            if (macro.startsWith(t.text)) {
                if (t.shift)
                    out.push_back(KeyEvent::press(SynthKey::Shift));
                tap(out, t.key);
                if (t.shift)
                    out.push_back(KeyEvent::release(SynthKey::Shift));
                macro.remove(0, t.text.size());
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        if (macro.startsWith(QLatin1Char('{'))) {
            int ms = 0;
            if (Robocze::CzytajOpoznienie(macro, ms)) {
                out.push_back(KeyEvent::pause(ms));
                continue;
            }
            // "{x}" is gone and the step goes on with what follows it; a "{" without its "}"
            // stays and is typed as a character
            if (macro.isEmpty())
                break;
        }
        typeCharacter(out, macro.front());
        macro.remove(0, 1);
    }
    if (alt)
        out.push_back(KeyEvent::release(SynthKey::Alt));
    return out;
}

} // namespace velmo

namespace Robocze {

void WyslijKlawisze(const QString &makro, bool alt)
{
    const std::vector<velmo::KeyEvent> events = velmo::parseKeyMacro(makro, alt);
    if (!events.empty())
        velmo::keySynth().send(events);
}

void WyslijZnak(QChar znak)
{
    velmo::keySynth().send({velmo::KeyEvent::press(velmo::SynthKey::Character, znak.unicode()),
                            velmo::KeyEvent::release(velmo::SynthKey::Character, znak.unicode())});
}

void WyslijKlawisz(velmo::SynthKey klawisz)
{
    velmo::keySynth().send({velmo::KeyEvent::press(klawisz), velmo::KeyEvent::release(klawisz)});
}

void WcisnijAlt()
{
    velmo::keySynth().send({velmo::KeyEvent::press(velmo::SynthKey::Alt)});
}

void PuscAlt()
{
    velmo::keySynth().send({velmo::KeyEvent::release(velmo::SynthKey::Alt)});
}

void WcisnijShift()
{
    velmo::keySynth().send({velmo::KeyEvent::press(velmo::SynthKey::Shift)});
}

void PuscShift()
{
    velmo::keySynth().send({velmo::KeyEvent::release(velmo::SynthKey::Shift)});
}

bool CzytajOpoznienie(QString &makro, int &liczba)
{
    if (!makro.startsWith(QLatin1Char('{')))
        return false;
    const qsizetype close = makro.indexOf(QLatin1Char('}'));
    if (close < 0)
        return false;
    liczba = velmo::strToIntDef(QStringView(makro).mid(1, close - 1), -1);
    makro.remove(0, close + 1);
    return liczba > 0;
}

} // namespace Robocze
