// The programming window over a small haulier's drivers, some already in the unit, some added and
// sent a moment ago; the card reader dialog with a code typed by the reader.
#include "fleet/ui/FleetShots.h"

#include "fleet/ui/OdczytKartUniqueUSB.h"
#include "fleet/ui/PoleIdentyfikatora.h"
#include "fleet/ui/ProgramowaniePastylek.h"
#include "platform/ui/Shots.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace fleet_shots {

QWidget *programowanie()
{
    static QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    {
        QFile f(folder + QStringLiteral("KierowcyCentralka120457.txt"));
        if (f.open(QIODevice::WriteOnly))
            f.write("4512\r\n31877\r\n60233\r\n11804\r\n2091\r\n");
        QFile v(folder + QStringLiteral("KartaVIPCentralka120457.txt"));
        if (v.open(QIODevice::WriteOnly))
            v.write("28551\r\n");
    }
    auto *w = new TOProgramowaniePastylek;
    w->SN = 120457;
    w->Katalog = folder;
    w->Kierowcy = [] {
        const char *const nazwy[]
                = {"Jan Kowalski",     "Piotr Wiśniewski",  "Anna Zielińska",     "Tomasz Wójcik",
                   "Marek Kamiński",   "Paweł Lewandowski", "Krzysztof Nowak",    "Ewa Dąbrowska",
                   "Michał Szymański", "Andrzej Woźniak",   "Grzegorz Kozłowski", "Rafał Jankowski",
                   "Łukasz Mazur",     "Dariusz Krawczyk"};
        const std::uint16_t ids[] = {4512,  31877, 60233, 2091,  17342, 40215, 9921,
                                     52004, 23310, 47781, 13002, 38850, 5546,  61020};
        std::vector<TProgramowaniePastylekLogika::TKierowca> k;
        for (std::size_t i = 0; i < std::size(ids); ++i)
            k.emplace_back(ids[i], QString::fromUtf8(nazwy[i]));
        return k;
    };
    int numer = 3117;
    w->Logika.WyslijRozkaz = [numer](std::int32_t, QByteArrayView, std::uint16_t &id) mutable {
        id = static_cast<std::uint16_t>(++numer);
        return 200;
    };
    w->Logika.SprawdzRozkaz = [](std::int32_t, std::uint16_t, QByteArray &) {
        return 220;
    };
    w->resize(920, 520);
    w->FormShow();
    // three drivers added, one taken out, and the update sent: the watch is on
    for (const int row : {0, 3, 6})
        w->gLewa->selectionModel()->select(w->gLewa->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w->bDodajClick();
    w->gPrawa->selectRow(1);
    w->bUsunClick();
    w->Logika.Aktualizuj();
    w->OdswiezListy();
    w->gLewa->clearSelection();
    w->gPrawa->clearSelection();
    for (QPushButton *b : {w->bDodaj, w->bUsun, w->bAktualizuj, w->bOdswiezPamiec})
        b->setEnabled(false);
    return w;
}

QWidget *czytnik()
{
    auto *d = new TOOdczytKartUniqueUSB;
    d->eKod->setText(QStringLiteral("1234567890"));
    return d;
}

} // namespace fleet_shots

void registerFleetShots()
{
    registerShot(QStringLiteral("TOProgramowaniePastylek"),
                 [] { return fleet_shots::programowanie(); });
    registerShot(QStringLiteral("TOOdczytKartUniqueUSB"), [] { return fleet_shots::czytnik(); });
}

} // namespace velmo
