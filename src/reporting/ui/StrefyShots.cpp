/*
 * Registers two windows for screenshots and fills them with fixed samples: a list of vehicle zones
 * in different synchronisation states, and a check list. A window is built only when its
 * registered lambda runs, and the finished widget goes back to the caller. For the zone list the
 * table is filled first, then the window is opened on it, sorted and given a selected row.
 */
#include "reporting/ui/StrefyShots.h"

#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/PojazdyStrefyEDx_ListaSynchro.h"
#include "reporting/ui/ReportGridView.h"
#include "shell/ui/WyborCLBox.h"

#include <QDir>
#include <QListWidget>
#include <QTableView>

using namespace velmo;

namespace {

// Numbers without a sample name fall to the default branch, so 100004 reads "Brak:100004".
QString vehicleName(std::int32_t sn)
{
    switch (sn) {
    case 100001:
        return QStringLiteral("WE 4521K Scania R450");
    case 100002:
        return QStringLiteral("EL 7Y203 Iveco Daily");
    case 100003:
        return QStringLiteral("KR 9H117 MAN TGX chłodnia");
    default:
        return QStringLiteral("Brak:") + QString::number(sn);
    }
}

QWidget *syncListShot()
{
    const QString folder = programFolder() + QStringLiteral("BazyXML/strefy_shot/");
    QDir().mkpath(folder);
    auto *table = new TOBXML_StrefyPobytu(nullptr, folder);
    struct Sample
    {
        std::int32_t sn;
        const char *text, *description;
        int state;
        std::int32_t ido;
    };
    static const Sample samples[] = {
            {100001, "Baza Łódź - Teofilów", "Postój tylko w godzinach pracy", 1, 101},
            {100001, "Centrum dystrybucyjne Stryków", "Rozładunek do 45 min", 2, 102},
            {100001, " Zanik GPRS", "", 1, -100124},
            {100002, "Klient - Piotrków Trybunalski", "Trasa poranna", 0, 103},
            {100002, "A1 Toruń - Łódź", "Korytarz 500 m", 3, 7},
            {100002, " Alarm ubytku", "Próg 20 L", 0, -100123},
            {100003, "Parking strzeżony Kraków", "Zakaz postoju nocą", 2, 104},
            {100003, "Cały teren", "Temperatura komory -18..-15", 1, -100100},
            {100004, "Terminal kontenerowy Gdynia", "", 3, 105},
    };
    const TDateTime stamp = 46143.5;
    for (const Sample &s : samples) {
        const QString text = QString::fromUtf8(s.text);
        // A leading space marks a text that bypasses NazwaStrefy: for 100001 the name becomes
        // "100001; Zanik GPRS", with the space kept.
        const QString name = text.startsWith(u' ') ? QString::number(s.sn) + u';' + text
                                                   : TOBXML_StrefyPobytu::NazwaStrefy(s.sn, text);
        TRekBXML_StrefaPobytu &r = table->NowaStrefa(s.sn, name, s.ido, s.ido == 7 ? 1 : 0);
        r.S_OP = QString::fromUtf8(s.description);
        r.XDATA = stamp;
        // State 0 gets XID 0, the others a number from 500 up. XMODDATA equals XDATA for states 0
        // and 1, is 0.1 day (2 h 24 min) later for 2 and as much earlier for 3.
        r.XID = s.state == 0 ? 0 : 500 + table->LiczbaRekordow();
        r.XMODDATA = s.state == 2 ? stamp + 0.1 : s.state == 3 ? stamp - 0.1 : stamp;
    }
    auto *w = new TOPojazdyStrefyEDx_ListaSynchro(*table);
    // The window was given the table by reference; as its child the table is deleted along with
    // it.
    table->setParent(w);
    w->Logika.NazwaPojazdu = vehicleName;
    w->resize(900, 420);
    w->show();
    w->FormShow();
    w->Logika.Sortuj(TStrefyListaSynchroLogika::KolPojazd);
    w->Logika.Sortuj(TStrefyListaSynchroLogika::KolPojazd);
    QTableView *t = w->Ekran->table();
    // Rows count from zero in sorted order, so this picks the fifth one and has to follow the
    // sorting.
    t->selectRow(4);
    return w;
}

QWidget *checkListShot()
{
    auto *w = new TOWyborCLBox();
    w->Ustaw({QStringLiteral("Baza Łódź - Teofilów;Postój tylko w godzinach pracy"),
              QStringLiteral("Centrum dystrybucyjne Stryków;Rozładunek do 45 min"),
              QStringLiteral("Klient - Piotrków Trybunalski;Trasa poranna"),
              QStringLiteral("A1 Toruń - Łódź;Korytarz 500 m"), QStringLiteral("Zanik GPRS;"),
              QStringLiteral("Parking strzeżony Kraków;Zakaz postoju nocą")});
    // Ticks the first, fourth and fifth entries. item() returns null past the last row, so these
    // indexes must stay below the number of strings passed above.
    for (int i : {0, 3, 4})
        w->CheckListBox1->item(i)->setCheckState(Qt::Checked);
    w->CheckListBox1->setCurrentRow(3);
    return w;
}

} // namespace

void registerStayZoneShots()
{
    registerShot(QStringLiteral("TOPojazdyStrefyEDx_ListaSynchro"), [] { return syncListShot(); });
    registerShot(QStringLiteral("TOWyborCLBox"), [] { return checkListShot(); });
}
