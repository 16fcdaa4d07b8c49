#pragma once

#include "reporting/output/OptionRecord.h"

#include <cstdint>
#include <vector>

// The options of the area-visit report: one record of 8 bytes, the only content of
// "evrpodwobs.bic".
class TRekOpcjeOdwObs : public velmo::OptionRecord<8>
{
public:
    enum : int {
        MinObsT = 0,     // int32, minutes
        PominObsZACC = 4 // 5..7 reserved
    };
    friend bool operator==(const TRekOpcjeOdwObs &, const TRekOpcjeOdwObs &) = default;
};

namespace EV_RpOdwiedzinObs_Opcje {
inline constexpr char kPlik[] = "evrpodwobs.bic";
const std::vector<velmo::OptionField> &Pola();
} // namespace EV_RpOdwiedzinObs_Opcje

namespace velmo {

// The area-visit options as the report holds them (the dialog TOEV_RpOdwiedzinObs_Opcje holds
// one): the record as last loaded and the accepted flag.
class AreaVisitReportOptions
{
public:
    AreaVisitReportOptions();

    TRekOpcjeOdwObs Rekord;
    std::uint8_t Zaakceptowano = 0;

    // The file into the instance; zeros when it is missing, short or unreadable.
    void Wczytaj();
    OptionForm PokazOpcje() const;
    // A record built from the controls into the file; the instance takes it at the next Wczytaj.
    bool Zapisz(const OptionForm &formularz) const;
};

} // namespace velmo
