#include "planning/ui/Zlec24_Synchro.h"

#include "reporting/ui/output/ListaSynchroWidok.h"
#include "tables/BXML_Zlec24_Zlec.h"

#include <QTableView>

using namespace velmo;

TOZlec24_Synchro::TOZlec24_Synchro(TOBXML_Zlec24_Zlec &tabela, QWidget *parent)
    : QDialog(parent)
    , Logika(tabela)
{
    setObjectName(QStringLiteral("TOZlec24_Synchro"));
    setWindowTitle(QStringLiteral("Synchronizacja z serwerem"));
    setModal(true);
    const synchrolista::TCzesciOkna c = synchrolista::ZbudujOkno(this, Logika);
    Ekran = c.Ekran;
    ModelEkranu = c.Model;
    Button4 = c.Niezsynchronizowane;
    bZaznaczALL = c.Wszystkie;
    bOdznaczALL = c.Zadne;
    Button1 = c.Eksportuj;
    Button2 = c.Usun;
    Button5 = c.Importuj;
    Button3 = c.Zamknij;
    // the design's six columns and the room of the buttons
    resize(1010, 560);
}

TOZlec24_Synchro::~TOZlec24_Synchro()
{
    Logika.WierszeZmienione = {};
    Logika.wybierz = {};
}

void TOZlec24_Synchro::FormShow()
{
    Logika.Pokaz();
}

void TOZlec24_Synchro::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

bool TOZlec24_Synchro::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *t = Ekran->table();
    if (watched == t->viewport())
        synchrolista::ZdarzenieMyszy(t, event, Logika);
    return QDialog::eventFilter(watched, event);
}
