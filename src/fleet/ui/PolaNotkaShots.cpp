// The information-field dialog of a van showing fuel, speed, the cargo-space temperature and the
// stop time, and a vehicle's note with a few lines of what the dispatcher keeps about it.
#include "fleet/ui/PolaNotkaShots.h"

#include "fleet/ui/EdycjaPojazdu_DefZegInfo.h"
#include "fleet/ui/NotkaPojED.h"
#include "platform/ui/Shots.h"
#include "tables/BXML_NotkiPoj.h"
#include "tables/TabeleWspolne.h"

#include <QTemporaryDir>

namespace velmo {

namespace vehicle_note_shots {

// The note's table lives while the program does (the shot renders after its maker returns).
std::shared_ptr<TOBXML_NotkiPoj> tabelaNotek()
{
    static QTemporaryDir dir;
    static auto t = [] {
        auto tabela = std::make_shared<TOBXML_NotkiPoj>(nullptr, dir.path() + QStringLiteral("/"));
        auto n = tabela->NowyRekord();
        n->SN = 100004;
        n->XID = 812;
        n->NAZWA = QStringLiteral("100004;Notka_01");
        n->S_TR = QStringLiteral(
                "Agregat chłodniczy po serwisie 12.12 - obserwować temperaturę przy drzwiach.\n"
                "Kierowca zgłasza stuki w zawieszeniu przy pełnym załadunku.\n"
                "Przegląd okresowy: styczeń, warsztat w Kutnie (p. Marek, 601 234 567).\n"
                "Karta paliwowa nr 7001 ważna do 03/2027.");
        tabela->Dodaj(std::move(n));
        tabela->Sortuj();
        return tabela;
    }();
    return t;
}

} // namespace vehicle_note_shots

void registerVehicleFieldsAndNoteShots()
{
    registerShot(QStringLiteral("TOEdycjaPojazdu_DefZegInfo"), [] {
        auto *d = new TOEdycjaPojazdu_DefZegInfo;
        d->prawoEdycji = [] { return true; };
        d->Przygotuj({1, 2, 4, 9});
        d->PozycjaClick(2);
        return d;
    });
    registerShot(QStringLiteral("TONotkaPojED"), [] {
        auto *d = new TONotkaPojED;
        // the program's notes table for the showing: the shot's own
        glowny::TabelaNotekPojazdow = vehicle_note_shots::tabelaNotek();
        d->UstawSN(100004);
        glowny::TabelaNotekPojazdow.reset();
        return d;
    });
}

} // namespace velmo
