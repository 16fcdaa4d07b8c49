#pragma once

#include <QString>

class TOBXML_Komponenty;
class TOBXML_WejsciaWirtualne;
class TOQarn_BXML_KompRolnicze;
class TOWarstwaBaz;

// The farm edition's shared routines that need no window: number text, the file test and the
// rebuild of the implements table. The window routines are in agriculture/ui/FunkcjeOkien.h.
namespace Qarn_Funkcje {

// Every "," becomes "." and the text is read as a C-locale number; a text that is not a whole
// number ("abc", "12abc", empty) gives 0.
double TekstNaLiczbe(const QString &tekst);

// True when the path names anything that exists, a folder included.
bool PlikIstnieje(const QString &sciezka);

// Rebuilds the implements table (loaded by the caller) from the virtual inputs and, when given,
// the components: a row for every virtual input, matched by (SN, NAZWA, I_LI, I_MA), then a row
// for every vehicle of the base and every component, matched by (SN, I_ID); matched rows keep
// their width and stamps, new ones start with width 0, rows that match nothing are gone. Local
// identifiers are renumbered -1, -2, ... in that order; the table is sorted and saved when it
// holds rows. A failure is written to "Excn.log" in the log folder and ends the rebuild;
// nothing is thrown out of it.
void OdbudujKomponentyRolnicze(const TOBXML_WejsciaWirtualne &wejscia,
                               TOQarn_BXML_KompRolnicze &przyrzady,
                               const TOBXML_Komponenty *komponenty, const QString &folderLogu,
                               const TOWarstwaBaz *baza);

} // namespace Qarn_Funkcje
