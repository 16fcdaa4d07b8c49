#pragma once

#include <QString>

#include <functional>

// The question of the event reader when the day cache holds only provisional files for some days
// (Toglowny.ZapytajNiekompletnyCache): the program installs the window TOZapytNieaktCache, tests
// install scripted answers.
namespace velmo {

enum OdpowiedzNieaktCache : int {
    UzyjZapamietanych = 0, // "NIE - wykorzystaj dane zapamiętane", also a window closed otherwise
    OdpytajSerwer = 1,     // "TAK - odpytaj teraz serwer"
    NiePytajDzis = 2,      // "NIE - dziś nie pytaj więcej dla tego pojazdu i okresu"
};

using PytanieNieaktCache = std::function<int(const QString &text)>;
// Installs the asker (an empty function removes it).
void ustawPytanieNieaktCache(PytanieNieaktCache asker);
// Asks with the text in the window's first line and gives the answer 0, 1 or 2. When the global
// state has its question installed (velmo::setIncompleteCacheQuestion, the desktop shell does)
// the global state asks; otherwise the asker above. Without either, and in the unattended mode
// where no window may ask, the stored data are used (0).
int ZapytajNiekompletnyCache(const QString &text);

} // namespace velmo
