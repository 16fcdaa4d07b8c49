#pragma once

#include "reporting/output/OptionRecord.h"

#include <cstdint>
#include <vector>

// The options of the statistics report: one record of 12 bytes, the only content of
// "evrstat.bic".
class TRekOpcjeRStat : public velmo::OptionRecord<12>
{
public:
    enum : int {
        PRC = 0, // int32, percent, always within 0..100
        SumyKier = 4,
        WyswPodsOkr = 5,  // 6, 7 reserved
        PrcErrorSpal = 8, // int32, percent
    };
    friend bool operator==(const TRekOpcjeRStat &, const TRekOpcjeRStat &) = default;
};

namespace EV_RStat_Opcje {

inline constexpr char kPlik[] = "evrstat.bic";

const std::vector<velmo::OptionField> &Pola();
const std::vector<velmo::TemplateKey> &KluczeSzablonu();
void OpcjeDomyslne(TRekOpcjeRStat &rekord);
// The percentage brought to the nearest of 0 and 100 when outside.
std::int32_t OgraniczProcent(std::int32_t procent);

} // namespace EV_RStat_Opcje

namespace velmo {

// The statistics options as the report holds them (the dialog TOEV_RStat_Opcje holds one): the
// record, which saving updates, and the accepted flag.
class StatisticsReportOptions
{
public:
    StatisticsReportOptions();

    TRekOpcjeRStat Rekord;
    std::uint8_t Zaakceptowano = 0;

    // The file into the instance (defaults for a missing, short or unreadable file), the
    // percentage limited to 0..100.
    void Wczytaj();
    OptionForm PokazOpcje() const;
    // The controls into the instance record (the percentage with fallback 100, then limited; the
    // error limit with fallback 3), then the record into the file; false when it was not written.
    bool Zapisz(const OptionForm &formularz);
    void ZapiszDoSzablonu(const OptionForm &formularz, OptionTemplates &szablony) const;
    // The four controls from the template, nothing else: the instance takes them at the next
    // save.
    static void WczytajZSzablonu(OptionForm &formularz, const OptionTemplates &szablony);
};

} // namespace velmo
