/*
 * Hands a period of the operation report to the map or to the detailed report. The period comes
 * from a driver-page line or from a row selection, WarunkiProgramu reads which features are on,
 * and CeleProgramu supplies the receiving functions. The three commands at the end take all of
 * this as arguments, check conditions and empty targets, and then pass the period on.
 */
#include "reporting/operation/EV_ROgol_Polecenia.h"

#include "core/Oglowny.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/operation/EV_ROgol_Ramka.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "shell/ParametryFunkcjonalnosci.h"

#include <cmath>

namespace EV_ROgol_Polecenia {

TOkres OkresRaportuTrasy(TDateTime od, TDateTime doKonca, bool stronaKierowcy, const QString &linia)
{
    // The length test comes first because at(4) and at(7) need those characters to exist. Text
    // after the tenth character is ignored.
    if (!stronaKierowcy || linia.size() < 10 || linia.at(4) != u'-' || linia.at(7) != u'-')
        return {od, doKonca};
    bool ok1 = false, ok2 = false, ok3 = false;
    const int r = linia.mid(0, 4).toInt(&ok1), m = linia.mid(5, 2).toInt(&ok2), d = linia.mid(8, 2).toInt(&ok3);
    TDateTime dzien = 0;
    // Numbers that make no calendar day, such as month 13, fall back to the whole period too.
    if (!ok1 || !ok2 || !ok3 || !velmo::tryEncodeDate(r, m, d, dzien))
        return {od, doKonca};
    // A TDateTime counts in days, so 86399 of 86400 parts end on the day's last second and not on
    // the next midnight.
    return {dzien, dzien + 86399.0 / 86400.0};
}

std::optional<TOkres> OkresZaznaczenia(const std::vector<TRekWierszSzczegolow *> &widoczne,
                                        std::pair<int, int> z)
{
    // Must precede the indexing below, which has no bounds check of its own.
    if (!EV_ROgol_Ramka::ZaznaczeniePoprawne({z.first, z.second}, widoczne.size()))
        return std::nullopt;
    return TOkres{widoczne[std::size_t(z.first)]->Czas, widoczne[std::size_t(z.second)]->Czas};
}

TWarunki WarunkiProgramu()
{
    TWarunki w;
    w.Funkcja12 = velmo::CzyFunkcjaAktywna(12);
    w.Funkcja11 = velmo::CzyFunkcjaAktywna(11);
    w.MapaZewnetrzna = oglowny && oglowny->OpcjeZaaw.GuzikiMapyZew();
    return w;
}

TCele CeleProgramu()
{
    TCele c;
    c.Mapa = [](std::int32_t id, TDateTime od, TDateTime doKonca, bool zAnaliza) {
        if (!oglowny || oglowny->SesjaMapy().isEmpty()) {
            // the program's own warning, silent in the unattended mode
            EV_RaportOgolny::PokazRaportMapy(id, od, doKonca);
            return;
        }
        if (!ORaportMapy)
            return;
        // ORaportMapy is shared, so the fields an earlier request may have left are overwritten
        // before PrzekazDoMapy is called.
        ORaportMapy->PominBledne = false;
        ORaportMapy->IdTrasy = -1;
        ORaportMapy->IdPojazdu = id;
        ORaportMapy->OdData = ORaportMapy->OdCzas = od;
        ORaportMapy->DoData = ORaportMapy->DoCzas = doKonca;
        ORaportMapy->PrzekazDoMapy();
        if (zAnaliza)
            ORaportMapy->WyznaczNaMapie();
        else
            ORaportMapy->WyznaczTraseNaMapie();
        ORaportMapy->PokazMape();
    };
    c.Szczegolowy = [](std::int32_t id, TDateTime od, TDateTime doKonca, bool pokaz) {
        // the detailed report's window is not in the program yet: its hook, when installed,
        // prepares, computes and shows it
        if (pokaz)
            EV_RaportOgolny::PokazRaportSzczegolowy(id, od, doKonca);
    };
    return c;
}

bool TrasaOkresu(const TCele &cele, const TWarunki &w, std::int32_t id, const TOkres &okres, bool zAnaliza)
{
    if (!w.Funkcja12)
        return false;
    // With the outside map zAnaliza has no effect, and the detailed report is asked to show itself
    // without regard to Funkcja11.
    if (w.MapaZewnetrzna) {
        if (!cele.Szczegolowy)
            return false;
        cele.Szczegolowy(id, okres.first, okres.second, true);
        return true;
    }
    if (!cele.Mapa)
        return false;
    cele.Mapa(id, okres.first, okres.second, zAnaliza);
    return true;
}

bool SzybkiRaportTrasy(const TCele &cele, const TWarunki &w, std::int32_t id, const TOkres &okres)
{
    // Unlike TrasaOkresu, this does not turn to the detailed report when the outside map is set.
    if (!w.Funkcja12 || w.MapaZewnetrzna || !cele.Mapa)
        return false;
    cele.Mapa(id, okres.first, okres.second, false);
    return true;
}

void RaportSzczegolowy(const TCele &cele, const TWarunki &w, std::int32_t id, const TOkres &okres)
{
    // Funkcja11 is passed on as pokaz instead of being tested here, so the target is called even
    // with the feature off; the one from CeleProgramu then does nothing.
    if (cele.Szczegolowy)
        cele.Szczegolowy(id, okres.first, okres.second, w.Funkcja11);
}

} // namespace EV_ROgol_Polecenia
