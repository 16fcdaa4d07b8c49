#pragma once

#include "platform/KeySynth.h"

#include <QString>

#include <vector>

// Key macros: texts typed into the focused window of the outside map program. A macro is read
// from its front; "{enter}", "{wyjscie}" (Shift + Enter), "{tab}", "{gora}", "{dol}", "{prawo}",
// "{lewo}" and "{nastepny}" (Page Down) send their keys, "{n}" with a number above 0 pauses n
// milliseconds, every other character sends its key (":" as Shift + the key of ";").
namespace velmo {

// The key events a macro stands for, Alt pressed around the whole macro with `alt`. An empty
// macro gives no event (not even Alt).
std::vector<KeyEvent> parseKeyMacro(QString macro, bool alt);

} // namespace velmo

namespace Robocze {

// Types the macro through the platform's key synthesis (velmo::keySynth()).
void WyslijKlawisze(const QString &makro, bool alt);
// Presses and releases the key of the character (the key alone, without the layout's shift).
void WyslijZnak(QChar znak);
// Presses and releases a key.
void WyslijKlawisz(velmo::SynthKey klawisz);
void WcisnijAlt();
void PuscAlt();
void WcisnijShift();
void PuscShift();

// When the macro begins with "{" and holds a "}": removes everything up to and including the
// first "}" and gives the number between the braces (-1 when it is not a number); true when that
// number is above 0. Without a "}" nothing is removed and the result is false.
bool CzytajOpoznienie(QString &makro, int &liczba);

} // namespace Robocze
