/*
 * Runs the modal "Synchronizacja" dialog of the special days: synchrolista builds the widgets over
 * Logika and returns their pointers, while showing the window and the grid's mouse events both
 * lead back into that same logic.
 */
#include "fleet/ui/DniSpec_Synchro.h"

#include "reporting/ui/output/ListaSynchroWidok.h"
#include "tables/BXML_DniSpecjalne.h"

#include <QTableView>

using namespace velmo;
using namespace dnispec;

TODniSpec_Synchro::TODniSpec_Synchro(TOBXML_DzienSpec &tabela, QWidget *parent,
                                     TDniSpecSynchroLogika::TUslugi uslugi)
    : QDialog(parent)
    , Logika(tabela, std::move(uslugi))
{
    setObjectName(QStringLiteral("TODniSpec_Synchro"));
    setWindowTitle(QStringLiteral("Synchronizacja"));
    setModal(true);
    const synchrolista::TCzesciOkna c = synchrolista::ZbudujOkno(this, Logika, 10);
    Ekran = c.Ekran;
    ModelEkranu = c.Model;
    Button4 = c.Niezsynchronizowane;
    bZaznaczALL = c.Wszystkie;
    bOdznaczALL = c.Zadne;
    Button1 = c.Eksportuj;
    Button2 = c.Usun;
    Button5 = c.Importuj;
    Button3 = c.Zamknij;
    // the design's five columns and the room of the buttons
    resize(880, 560);
}

TODniSpec_Synchro::~TODniSpec_Synchro()
{
    // The callbacks are emptied while the child widgets still exist, because QDialog deletes them
    // only after this body and after Logika itself.
    Logika.WierszeZmienione = {};
    Logika.wybierz = {};
}

void TODniSpec_Synchro::FormShow()
{
    Logika.Pokaz();
}

void TODniSpec_Synchro::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

bool TODniSpec_Synchro::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *t = Ekran->table();
    if (watched == t->viewport())
        synchrolista::ZdarzenieMyszy(t, event, Logika);
    // The helper's work does not consume the event; QDialog's own filter decides whether it goes
    // on.
    return QDialog::eventFilter(watched, event);
}
