#pragma once

#include <QRect>
#include <QString>

#include <functional>

// The outside desktop map program as config.cfg names it, and the pieces of making it import a
// PCX5 file that every window driving it by keystrokes shares: starting it and waiting for its
// window, placing that window, and typing the import's key macros.
struct TKonfiguracjaMapyZew
{
    QString Okno, PlikEXE, PlikEksportu, OknoImportu;
    QString KLAWImportStart, KLAWImportOK, KLAWImportSTER;

    // The ZewMapa1_ keys of the global state's config.cfg (all empty before it exists).
    static TKonfiguracjaMapyZew ZKonfiguracji();
};

namespace ImportMapyZew {

inline constexpr int kProbyUruchomienia = 20; // searches for a started program's window
inline constexpr int kOdstepProbMs = 1000;

// With the program's window title and command line both set: the program started when no window
// has that title, then the window looked for again up to `proby` times, `czekaj(1000)` apart (0
// starts it without waiting). *bezOkna tells whether the window was missing and the start tried.
// False when the configuration names no program (nothing is done then).
bool UruchomGdyBrak(const TKonfiguracjaMapyZew &k, const std::function<void(int ms)> &czekaj,
                    int proby = kProbyUruchomienia, bool *bezOkna = nullptr);

// The program's window moved to `miejsce` (only when it stands elsewhere with
// `tylkoGdyGdzieIndziej`); false when there is no such window.
bool Zadokuj(const QString &tytul, const QRect &miejsce, bool tylkoGdyGdzieIndziej);

// The import typed: the start macro with Alt held, the file name, the OK macro with Alt held, a
// pause of 300 ms, then the closing macro.
void WpiszImport(const TKonfiguracjaMapyZew &k, const std::function<void(int ms)> &czekaj);

} // namespace ImportMapyZew
