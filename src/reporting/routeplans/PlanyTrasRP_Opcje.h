#pragma once

#include "reporting/output/OptionRecord.h"

// The options of the route-plan realisation report: one record of 4 bytes, the only content of
// "PlanyTrasRP.bic", each byte the state of one control of "Tryb raportu: ". The dialog keeps no
// record of its own: the report reads the controls.
class TRekOpcjePlanyTrasRP : public velmo::OptionRecord<4>
{
public:
    enum : int { Kolejnosc = 0, BrakKolej = 1, Przejazdy = 2, TylkoNiewykonane = 3 };
    friend bool operator==(const TRekOpcjePlanyTrasRP &, const TRekOpcjePlanyTrasRP &) = default;
};

namespace PlanyTrasRP_Opcje {

inline constexpr char kPlik[] = "PlanyTrasRP.bic";

void OpcjeDomyslne(TRekOpcjePlanyTrasRP &rekord); // the order of visits matters
// The controls of the four bytes set in byte order: of the two radio buttons the later one set
// wins, and two zeros leave neither selected.
velmo::OptionForm PokazRekord(const TRekOpcjePlanyTrasRP &rekord);
TRekOpcjePlanyTrasRP RekordZFormularza(const velmo::OptionForm &f);
// The file's controls (the defaults for a missing, short or unreadable file).
velmo::OptionForm Wczytaj();
// The four control states into the file; false when it was not written.
bool Zapisz(const velmo::OptionForm &f);

} // namespace PlanyTrasRP_Opcje
