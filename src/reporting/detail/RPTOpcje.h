#pragma once

#include "reporting/output/OptionRecord.h"

#include <optional>

// The six options of the telemetry window's cooperation with the outside map program, one byte
// each (1 on), the whole content of "RTM.bic": the end marker of the exported track, the route
// drawing's labels, alarm labels, direction arrows and icons, and what a double click on a report
// row does (1: the vehicle symbol is shown there, 0: the row is sent to the map).
class TRekOpcjeRTM : public velmo::OptionRecord<6>
{
public:
    static constexpr char kPlik[] = "RTM.bic";
    enum : int {
        ZnacznikKonca = 0,
        WszystkieEtykiety = 1,
        EtykietyAlarmow = 2,
        StrzalkiKierunku = 3,
        Ikony = 4,
        DwuklikIkona = 5,
    };

    TRekOpcjeRTM() { UstawDomyslne(); }
    void UstawDomyslne();
    // Every option on, then the file's record; a missing, short or unreadable file leaves them on.
    void Wczytaj();
    // The file rewritten with the record; false when it could not be written.
    bool Zapisz() const;
};

// What the telemetry window's "Opcje" does once the dialog is closed: "Ok" takes the dialog's
// options (`zDialogu`), "Anuluj" (nullopt) keeps them; the file is rewritten either way (a failed
// write beeps). The new double-click option when it changed (the window's animation box follows
// it), else nullopt.
std::optional<bool> ZamknijOpcjeRTM(TRekOpcjeRTM &opcje,
                                    const std::optional<TRekOpcjeRTM> &zDialogu);
