#pragma once

#include "agriculture/Qarn_EVObliczenia.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoStrony.h"
#include "agriculture/Qarn_LiczPokrycie.h"
#include "core/DateTime.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The work of implements on fields for a farm machine: every stay on a field is split into the
// periods in which one implement was in use, each period gets its implement's name, width and
// own summary, all of them are sent for the coverage computation, and the stay list is regrouped
// under its field headers.
namespace Qarn_ROgRol_Przyrzady {

using Qarn_ROgRol_Strony::ListaPobytow;
using Qarn_ROgRol_Strony::TRekRolPodsObszar;

// A field of the report's field list: its areas in square metres.
struct TPolePrzyrzadow
{
    double Brutto = 0; // the outline's area
    double Netto = 0;  // less its cut-outs
};

// What the pass needs of the report window.
struct TKontekstPrzyrzadow
{
    // the field of the field list by its area identifier; none for a plain area
    std::function<std::optional<TPolePrzyrzadow>(std::int32_t)> ZnajdzPole;
    // the implement periods of from..to (OkresyPrzyrzadow bound to the vehicle's switches,
    // virtual inputs, fuel-jump option, kind and events): the first and last event, -1 when none
    std::function<std::pair<int, int>(TDateTime, TDateTime, Qarn_EVObliczenia::ListaOkresow &)>
            Okresy;
    std::function<QString(std::int32_t)> NazwaKomponentu;
    // the implements table's width (cm) of the vehicle's implement of that name, 0 when none
    std::function<std::int32_t(const QString &)> Szerokosc;
    // the field's minimum stay in minutes, 0 when none
    std::function<std::int32_t(std::int32_t)> MinimalnyCzasPola;
    bool MinTObs1 = false;               // "Uwzględnij minimalne czasy pobytów w obszarach"
    bool NiezdefiniowaneWejscia = false; // "Uwzględniaj niezdefiniowane wejścia wirtualne"
    std::int32_t IdPojazdu = 0;
    Qarn_LiczPokrycie::TOpcjePokrycia OpcjePokrycia;
    Qarn_LiczPokrycie::TKanalPokrycia Kanal;
    // the error box captioned "Błąd"
    std::function<void(const QString &)> Komunikat;
    QString FolderLogu;
};

// The name of an input pattern no virtual input defines: "Niezdefiniowane [" with the 1-based
// numbers of bits 0..11 set in both the bits and the mask joined by ",", or "0", then "]".
QString NazwaNiezdefiniowanego(std::int32_t bity, std::int32_t maska);

// Coverage order: by end (start + duration) ascending, then by field.
bool PorownajKoniecPola(const TRekRolPodsObszar *a, const TRekRolPodsObszar *b);
// Each header's records up to the next header: the stays (kind 2) sorted stably by start into
// the places stays held; every other record keeps its place.
void UporzadkujGrupy(ListaPobytow &pobyty);
// Removes every header without a stay (kind 2) before the next header.
void UsunPusteNaglowki(ListaPobytow &pobyty);
// Every header: its number of stays and its duration from its stays, each only when above 0.
void PodsumujNaglowki(ListaPobytow &pobyty);

// The whole pass; gives the coverage request's status (213 when nothing was sent).
int ObliczPracePrzyrzadow(ListaPobytow &pobyty, const TKontekstPrzyrzadow &k);

} // namespace Qarn_ROgRol_Przyrzady
