#include "reporting/trips/EV_PrzejazdySzablony.h"

#include "reporting/output/ColumnChoice.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/trips/EV_Przej_Opcje.h"
#include "shell/SzablonyOpcji.h"

namespace EV_PrzejazdySzablony {

void ZapiszDoSzablonu(velmo::OptionTemplates &szablony, const velmo::TripsReportOptions &opcje,
                      const velmo::ColumnChoice &wybor, const velmo::ColumnOrder &kolejnosc)
{
    szablony.WyczyscWartosci();
    opcje.ZapiszDoSzablonu(opcje.PokazOpcje(), szablony);
    wybor.ZapiszDoSzablonu(szablony);
    kolejnosc.ZapiszDoSzablonu(szablony);
}

bool WczytajZSzablonu(velmo::OptionTemplates &szablony, velmo::TripsReportOptions &opcje,
                      velmo::ColumnChoice &wybor, velmo::ColumnOrder &kolejnosc)
{
    bool ok = opcje.WczytajZSzablonu(opcje.PokazOpcje(), szablony);
    ok = wybor.WczytajZSzablonu(szablony) && ok;
    const velmo::ColumnOrderSpec &sp = kolejnosc.spec();
    bool maKlucze = false;
    for (int i = 0; i < sp.templateElements && !maKlucze; ++i)
        maKlucze = !szablony.PobierzTekst(sp.templatePrefix + QString::number(i)).isEmpty();
    // a template of another kind of settings says nothing of the order
    if (maKlucze) {
        kolejnosc.WczytajZSzablonu(szablony);
        ok = kolejnosc.ZapiszKolejnosc() && ok;
    }
    return ok;
}

} // namespace EV_PrzejazdySzablony
