/*
 * Drives an outside map program through its window title and simulated keystrokes. The settings
 * are copied from the configuration into a plain record; callers then start the program if needed,
 * place its window and type the import. Waiting is left to the caller's `czekaj`.
 */
#include "maps/ImportMapyZew.h"

#include "core/MakraKlawiszy.h"
#include "core/Oglowny.h"
#include "platform/DesktopControl.h"

TKonfiguracjaMapyZew TKonfiguracjaMapyZew::ZKonfiguracji()
{
    TKonfiguracjaMapyZew k;
    if (!oglowny)
        return k;
    const auto &c = oglowny->ConfigCfg;
    k.Okno = c.ZewMapa1_Okno;
    k.PlikEXE = c.ZewMapa1_PlikEXE;
    k.PlikEksportu = c.ZewMapa1_PlikEksportu;
    k.OknoImportu = c.ZewMapa1_OknoImportu;
    k.KLAWImportStart = c.ZewMapa1_KLAWImportStart;
    k.KLAWImportOK = c.ZewMapa1_KLAWImportOK;
    k.KLAWImportSTER = c.ZewMapa1_KLAWImportSTER;
    return k;
}

namespace ImportMapyZew {

bool UruchomGdyBrak(const TKonfiguracjaMapyZew &k, const std::function<void(int ms)> &czekaj,
                    int proby, bool *bezOkna)
{
    if (k.Okno.isEmpty() || k.PlikEXE.isEmpty())
        return false;
    velmo::DesktopControl &d = velmo::desktopControl();
    const bool brak = !d.findWindow(k.Okno);
    if (bezOkna)
        *bezOkna = brak;
    // The window is looked for before each wait, so the loop ends as soon as it appears. With the
    // default 20 tries it waits at most 20 × 1000 ms. The result is true even if the window never
    // came, so a caller that needs it must look again.
    if (brak && d.startProgram(k.PlikEXE))
        for (int i = 0; i < proby && !d.findWindow(k.Okno); ++i)
            czekaj(kOdstepProbMs);
    return true;
}

bool Zadokuj(const QString &tytul, const QRect &miejsce, bool tylkoGdyGdzieIndziej)
{
    if (tytul.isEmpty())
        return false;
    velmo::DesktopControl &d = velmo::desktopControl();
    const velmo::DesktopControl::Window w = d.findWindow(tytul);
    if (!w)
        return false;
    // With the flag set, a window already at exactly this rectangle is not moved again.
    if (!tylkoGdyGdzieIndziej || d.windowRect(w) != miejsce)
        d.moveWindow(w, miejsce);
    return true;
}

void WpiszImport(const TKonfiguracjaMapyZew &k, const std::function<void(int ms)> &czekaj)
{
    // The order matters: the file name goes into whatever the start macro opened, and the OK macro
    // confirms it.
    Robocze::WyslijKlawisze(k.KLAWImportStart, true);
    Robocze::WyslijKlawisze(k.PlikEksportu, false);
    Robocze::WyslijKlawisze(k.KLAWImportOK, true);
    czekaj(300);
    Robocze::WyslijKlawisze(k.KLAWImportSTER, false);
}

} // namespace ImportMapyZew
