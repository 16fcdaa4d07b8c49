/*
 * Fills a plan table in a temporary folder and registers a shot of the synchronisation list over
 * it, with two rows selected. The table is made at the first call and kept, since the dialog works
 * on it by reference and lives on after the shot's function returns.
 */
#include "planning/ui/PlanyTrasDef_ListaSynchroShots.h"

#include "planning/ui/PlanyTrasDef_ListaSynchro.h"
#include "platform/ui/Shots.h"
#include "tables/BXML_PlanyTras.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>

namespace velmo {

namespace {

// The plans of the shot: local ones, plans changed here, plans changed on the server and plans
// in step, in a table folder of the shot's own.
TOBXML_PlanyTras &planyListySynchro()
{
    // Static like the table and made before it, so the folder exists for as long as the table's
    // path is in use.
    static QTemporaryDir dir;
    static TOBXML_PlanyTras *table = [] {
        const QString p = dir.path() + QStringLiteral("/BazyXML/zdjecia/");
        QDir().mkpath(p);
        auto *t = new TOBXML_PlanyTras(nullptr, p);
        struct Plan
        {
            const char *nazwa;
            std::int32_t xid;
            double xdata, xmoddata;
        };
        // The rows differ in how the stamps compare: a negative XID with XDATA 0, equal stamps,
        // XDATA earlier (46000 against 46002.25) and XDATA later (46004 against 46001).
        const Plan plany[] = {
                {"Łódź - Kutno - Płock", 41, 46000, 46000},
                {"Objazd sklepów (bez czasów)", -1, 0, 46001},
                {"Zgierz - Ozorków, piekarnie", 42, 46000, 46002.25},
                {"Trasa nocna Warszawa", 43, 46003.5, 46000},
                {"Dostawy Piotrków Trybunalski", 44, 46000, 46000},
                {"Serwis Skierniewice", -2, 0, 46001},
                {"Hurtownie Łowicz", 45, 46004, 46001},
                {"Zwroty skrzynek", 46, 46000, 46000},
                {"Bełchatów - kopalnia", 47, 46000, 46005},
        };
        for (const Plan &d : plany) {
            auto r = t->NowyRekord();
            r->NAZWA = QString::fromUtf8(d.nazwa);
            r->XID = d.xid;
            r->XDATA = d.xdata;
            r->XMODDATA = d.xmoddata;
            r->DATA = 45990;
            t->Dodaj(std::move(r));
        }
        t->Sortuj();
        t->Zapisz();
        return t;
    }();
    return *table;
}

} // namespace

void registerRoutePlanSyncListShots()
{
    registerShot(QStringLiteral("TOPlanyTrasDef_ListaSynchro"), [] {
        auto *w = new TOPlanyTrasDef_ListaSynchro(planyListySynchro());
        w->Przygotuj();
        w->show();
        // Selected only after show(), because showEvent() calls Przygotuj() again and that clears
        // the selection. The Select flag adds to the selection, so the second call keeps this row.
        w->Ekran->selectionModel()->select(w->Ekran->model()->index(2, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        w->Ekran->selectionModel()->select(w->Ekran->model()->index(3, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return w;
    });
}

} // namespace velmo
