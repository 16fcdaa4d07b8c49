/*
 * Keeps the area-visit options in step with their file and their form. One field table drives both
 * directions, so what PokazOpcje shows is what Zapisz reads back.
 */
#include "reporting/areavisits/EV_RpOdwiedzinObs_Opcje.h"

namespace EV_RpOdwiedzinObs_Opcje {

const std::vector<velmo::OptionField> &Pola()
{
    using P = velmo::OptionField;
    using R = TRekOpcjeOdwObs;
    static const std::vector<P> pola = {
            {"eMinObsT", "Minimalny czas pobytu w obszarze:", "min", R::MinObsT, P::Liczba, 0, 0},
            {"cbPominObsZACC", "Pomiń pobyty w obszarach bez wyłączenia stacyjki", "",
             R::PominObsZACC, P::Przelacznik, 0, 0},
    };
    return pola;
}

} // namespace EV_RpOdwiedzinObs_Opcje

namespace velmo {

AreaVisitReportOptions::AreaVisitReportOptions()
{
    Wczytaj();
}

void AreaVisitReportOptions::Wczytaj()
{
    // Read into a local record first, so a failed read replaces the earlier options with defaults
    // instead of leaving them or a half-read record in place.
    TRekOpcjeOdwObs r;
    if (!readOptionRecord(EV_RpOdwiedzinObs_Opcje::kPlik, r))
        r = TRekOpcjeOdwObs();
    Rekord = r;
}

OptionForm AreaVisitReportOptions::PokazOpcje() const
{
    OptionForm f;
    showFields(EV_RpOdwiedzinObs_Opcje::Pola(), Rekord, f);
    return f;
}

bool AreaVisitReportOptions::Zapisz(const OptionForm &formularz) const
{
    // Starts from a fresh record, not from Rekord.
    TRekOpcjeOdwObs r;
    readFields(EV_RpOdwiedzinObs_Opcje::Pola(), formularz, r);
    return writeOptionRecord(EV_RpOdwiedzinObs_Opcje::kPlik, r);
}

} // namespace velmo
