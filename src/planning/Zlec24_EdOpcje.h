#pragma once

#include "reporting/output/OptionRecord.h"

#include <QString>

#include <cstdint>

// The options of daily orders: one record of 8 bytes, the only content of "zlec24edopcje.bic" in
// the program folder: whether orders are synchronised with the server by themselves, three
// reserved bytes, and the least interval between automatic imports in minutes.
class TRekOpcjeZlec24 : public velmo::OptionRecord<8>
{
public:
    enum : int {
        AutoSyn = 0,  // 1 on, 0 off
        Interwal = 4, // minutes, 32-bit signed
    };
    bool autoSyn() const { return przelacznik(AutoSyn); }
    std::int32_t interwal() const { return liczba(Interwal); }
    friend bool operator==(const TRekOpcjeZlec24 &, const TRekOpcjeZlec24 &) = default;
};

namespace Zlec24_EdOpcje {

inline constexpr char kPlik[] = "zlec24edopcje.bic";
// an automatic import never runs more often than this
inline constexpr std::int32_t kNajmniejszyInterwal = 15;

// Off, 15 minutes.
void OpcjeDomyslne(TRekOpcjeZlec24 &rekord);
// The file, or the defaults when it is missing, short or unreadable.
TRekOpcjeZlec24 Wczytaj();
// The interval as the edit's text: shown as read.
QString TekstInterwalu(const TRekOpcjeZlec24 &rekord);
// The edit's text as stored: a whole number (0 when unreadable) raised to 15.
std::int32_t InterwalZTekstu(const QString &tekst);
// Leaving the edit: a value below 15 or an unreadable text becomes "15", any other stays.
QString TekstPoWyjsciu(const QString &tekst);
// The controls into the file (through a temporary file); false when it was not written.
bool Zapisz(bool autoSyn, const QString &tekstInterwalu);

} // namespace Zlec24_EdOpcje
