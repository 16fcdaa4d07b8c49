#pragma once

#include "reporting/output/OptionRecord.h"

#include <cstdint>
#include <vector>

// The options of the two working-time reports: one record of 24 bytes, the only content of
// "evrtar.bic", and "evrtar_pojmtd.bic", a text file of whole numbers (one per line, CR LF)
// written from the dialog's list of numbers.
class TRekOpcjeRTar : public velmo::OptionRecord<24>
{
public:
    enum : int {
        We4SluzbPryw = 0,
        We4SluzbStan = 1, // 1: a business drive with input 4 active, 0: inactive; 2, 3 reserved
        MinT = 4,         // int32, minutes
        PracaJazda = 8,
        PracaPraca = 9,
        PracaDostepnosc = 10, // 11 reserved
        MinPrzerwa = 12,      // int32, minutes
        TylkoDniAktywne = 16, // 17 reserved
        CzasGodz = 18,
        ScalajPOdp = 19,
        Okres2Tyg = 20,
        NaliczanieMinutowe = 21,
        PrzerwaJakOdp = 22, // 23 reserved
    };
    friend bool operator==(const TRekOpcjeRTar &, const TRekOpcjeRTar &) = default;
};

namespace EV_RTar_Opcje {
inline constexpr char kPlik[] = "evrtar.bic";
inline constexpr char kPlikPojazdow[] = "evrtar_pojmtd.bic";
// Every field but the radio pair of byte 1.
const std::vector<velmo::OptionField> &Pola();
void OpcjeDomyslne(TRekOpcjeRTar &rekord);
} // namespace EV_RTar_Opcje

namespace velmo {

// The working-time options as a report holds them (the dialog TOEV_RTar_Opcje holds one): the
// record as last loaded, the list of numbers and the accepted flag.
class WorkingTimeReportOptions
{
public:
    WorkingTimeReportOptions();

    TRekOpcjeRTar Rekord;
    // Written to "evrtar_pojmtd.bic"; emptied by every load and filled by nothing, so the file
    // is written empty.
    std::vector<std::int32_t> ListaLiczb;
    std::uint8_t Zaakceptowano = 0;

    // Empties the list of numbers and reads the file into the instance (defaults for a missing,
    // short or unreadable file).
    void Wczytaj();
    // The controls: switches in their boxes, "Aktywne" when byte 1 is on and "Nieaktywne"
    // otherwise, the two integers as decimal text.
    OptionForm PokazOpcje() const;
    // A record from the controls into "evrtar.bic" (the shortest drive with fallback 5, the
    // shortest break 15), then "evrtar_pojmtd.bic" from the list; false when a file was not
    // written. The instance takes the record at the next Wczytaj.
    bool Zapisz(const OptionForm &formularz) const;
};

} // namespace velmo
