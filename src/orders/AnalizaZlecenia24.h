#pragma once

#include "core/DateTime.h"
#include "server/Sublicencje.h"

#include <cstdint>

// What the windows of daily orders show of an order's progress, derived from the state the server
// keeps of it: where the vehicle goes next and when it will be there, whether the order is carried
// out, when the vehicle reaches the order's target and how late, and how much of the route is done.
struct TRekAnalizaZlecenia24
{
    int LiczbaPunktow = 0;
    // the first point neither reached nor skipped; -1 when the last point was reached
    int NastepnyPunkt = -1;
    TDateTime CzasNastepnego = 0; // predicted arrival at the next point
    int PunktDocelowy = -1;       // the point marked as the target, else the last
    bool Zrealizowane = false;
    TDateTime PlanowanyCzasCelu = -1;    // planned arrival at the target
    TDateTime PrzewidywanyCzasCelu = -1; // predicted (or, carried out, actual) arrival there
    std::int64_t Spoznienie = 0;         // whole minutes
    std::int32_t DystansPozostaly = 0;   // km still to drive up to the target
    std::int32_t DystansPlanowany = 0;   // km planned up to the target
    std::int32_t ProcentWykonania = 0;
    int PunktyWykonane = 0;
    int PunktyDoCelu = 0;
};

namespace PomoceEV {

// Analyses the order state at the moment `teraz`. Every point's share done and predicted arrival
// are cleared first; the points from the next one to the target get their new values.
void AnalizujStanZlecenia24(TRekXMLZlec24StanAkt &stan, TRekAnalizaZlecenia24 &analiza,
                            TDateTime teraz);
// The same at the present moment.
void AnalizujStanZlecenia24(TRekXMLZlec24StanAkt &stan, TRekAnalizaZlecenia24 &analiza);

} // namespace PomoceEV
