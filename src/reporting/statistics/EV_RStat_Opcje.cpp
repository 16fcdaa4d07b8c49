/*
 * Keeps the four statistics options in one field table that drives their defaults, the dialog form
 * and the reading back of its controls. A value goes from the file into Rekord, from there into a
 * form, and on saving back through a fresh record into the file. Both the load and the save limit
 * the summary percentage to 0..100.
 */
#include "reporting/statistics/EV_RStat_Opcje.h"

#include <algorithm>

namespace EV_RStat_Opcje {

using velmo::OptionField;
using R = TRekOpcjeRStat;

const std::vector<OptionField> &Pola()
{
    using P = OptionField;
    // The last two numbers of a field are its default and the fallback for an unreadable control:
    // ePRC starts at 90 but falls back to 100.
    static const std::vector<P> pola = {
            {"ePRC", "Uwzględnij w podsumowaniu pojazdy z procentem danych powyżej:", "%", R::PRC,
             P::Liczba, 90, 100},
            {"cbSumyKier",
             "Pokaż podsumowania dla kierowców (tylko w trybie szybkich sum dziennych)", "",
             R::SumyKier, P::Przelacznik, 0, 0},
            {"cbWyswPodsOkr", "Podsumowania okresowe", "", R::WyswPodsOkr, P::Przelacznik, 0, 0},
            {"ePrcErrorSpal", "Granica błędu zużycia paliwa: ", "%", R::PrcErrorSpal, P::Liczba, 3,
             3},
    };
    return pola;
}

const std::vector<velmo::TemplateKey> &KluczeSzablonu()
{
    static const std::vector<velmo::TemplateKey> k = {{"ePRC", "ePRC", false},
                                                      {"cbSumyKier", "cbSumyKier", true},
                                                      {"cbWyswPodsOkr", "cbWyswPodsOkr", true},
                                                      {"ePrcErrorSpal", "ePrcErrorSpal", false}};
    return k;
}

void OpcjeDomyslne(TRekOpcjeRStat &rekord)
{
    // The whole record is reset first, because the table does not cover the reserved bytes 6 and
    // 7.
    rekord = TRekOpcjeRStat();
    velmo::setFieldDefaults(Pola(), rekord);
}

std::int32_t OgraniczProcent(std::int32_t procent)
{
    return std::clamp<std::int32_t>(procent, 0, 100);
}

} // namespace EV_RStat_Opcje

namespace velmo {

using namespace EV_RStat_Opcje;

StatisticsReportOptions::StatisticsReportOptions()
{
    OpcjeDomyslne(Rekord);
    Wczytaj();
}

void StatisticsReportOptions::Wczytaj()
{
    Rekord = optionRecordOrDefaults<TRekOpcjeRStat>(kPlik, OpcjeDomyslne);
    // The file may hold any int32 here, so a stored 250 becomes 100 and -5 becomes 0.
    Rekord.ustawLiczbe(R::PRC, OgraniczProcent(Rekord.liczba(R::PRC)));
}

OptionForm StatisticsReportOptions::PokazOpcje() const
{
    OptionForm f;
    showFields(Pola(), Rekord, f);
    return f;
}

bool StatisticsReportOptions::Zapisz(const OptionForm &formularz)
{
    TRekOpcjeRStat r; // the reserved bytes 0
    readFields(Pola(), formularz, r);
    r.ustawLiczbe(R::PRC, OgraniczProcent(r.liczba(R::PRC)));
    // The instance changes before the write, so after a false result Rekord already holds the new
    // values while the file was not written.
    Rekord = r;
    return writeOptionRecord(kPlik, Rekord);
}

void StatisticsReportOptions::ZapiszDoSzablonu(const OptionForm &formularz,
                                               OptionTemplates &szablony) const
{
    storeTemplateKeys(KluczeSzablonu(), formularz, szablony);
}

void StatisticsReportOptions::WczytajZSzablonu(OptionForm &formularz,
                                               const OptionTemplates &szablony)
{
    applyTemplateKeys(KluczeSzablonu(), szablony, formularz);
}

} // namespace velmo
