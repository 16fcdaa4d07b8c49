#pragma once
// The summary rows of the working-time report from device events ("Podsumowanie"), built from the
// interval list: one row per day, one per week right after the last day of its week, one for the
// period, and one per vehicle in the order of first appearance; with them the mode list (the
// business and private driving and the input-state texts of the driving intervals), whose
// accumulators every row carries.
//
// Built before the display filters of the intervals, so those change nothing here. The newer
// report builds its rows here too, without what TWariantPodsumowan switches off.
#include "core/DateTime.h"
#include "tacho/EV_CzasPracyRekordy.h"
#include "tacho/EV_OdcinkiCzasuPracy.h"

#include <QString>
#include <QStringList>

namespace czas_pracy {

inline const QString kTrybSluzbowy = QStringLiteral("Służbowy");
inline const QString kTrybPrywatny = QStringLiteral("Prywatny");

// Where the newer report's rows differ; the defaults are the older report's.
struct TWariantPodsumowan
{
    // The break (a day, seven days or the period's days less the driving), the driving share and
    // the daily driving. Off: a row gets only what the minutes of driving give (average speed and
    // consumption), and rows made for days or weeks without intervals have no break.
    bool PrzerwaIUdzial = true;
};

// The mode list of the intervals: "Służbowy" and "Prywatny" with the business/private
// distinction, then every distinct non-empty input-state text of the driving intervals in their
// order.
QStringList ListaTrybow(const TListaOdcinkow &odcinki, const TOpcjeCzasuPracy &opcje);

// Rebuilds the mode list and the summary rows from the intervals and the period (dates with
// times). The vehicle rows take their names and device types from the lookups.
void WyznaczPodsumowania(TListaPodsumowan &wiersze, QStringList &tryby,
                         const TListaOdcinkow &odcinki, TDateTime poczatekOkresu,
                         TDateTime koniecOkresu, const TOpcjeCzasuPracy &opcje,
                         TZrodloOpisowPojazdow &zrodlo, const TWariantPodsumowan &wariant = {});

void WyczyscPodsumowania(TListaPodsumowan &wiersze, QStringList &tryby);

} // namespace czas_pracy
