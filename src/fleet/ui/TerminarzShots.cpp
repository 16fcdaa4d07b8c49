// A delivery truck's service year: inspections, tyres, brakes and the tachograph, some done
// with their costs, some still due by a date or by the odometer, in every synchronisation state.
#include "fleet/ui/TerminarzShots.h"

#include "core/DateTime.h"
#include "fleet/ui/EwidencjaKodow.h"
#include "fleet/ui/PowiadomienieTerminarza.h"
#include "fleet/ui/TerminarzPojazdu.h"
#include "platform/ui/Shots.h"

#include <QComboBox>
#include <QLineEdit>

using namespace velmo::terminarz;

namespace velmo {

namespace {

// One sample service entry. m, d and h give its month, day and hour; the text fields are UTF-8
// except waluta, which is read as Latin-1. xid is copied as it is, while stan is turned into a
// pair of time stamps in terminarzShotOkno.
struct TerminarzShotWpis
{
    int m, d, h;
    std::int32_t lk, pt, pl, ds, dm, sw;
    const char *opis, *koszt, *waluta, *info;
    std::int32_t xid;
    int stan; // 0 local, 1 equal, 2 newer here, 3 newer on the server
};

// The rows stand in date order, from 15 January to 1 July, and so lie inside the range that
// terminarzShotOkno sets. Two scenes pick item 4 of the filled list by number, so adding or moving
// a row can change what they show.
const TerminarzShotWpis kTerminarzShotWpisy[] = {
        {1, 15, 8, 0, 0, 0, 0, 0, 1, "Wymiana oleju i filtrów", "780,00", "PLN", "ASO Opole", 301,
         1},
        {2, 20, 10, 0, 0, 0, 0, 0, 1, "Legalizacja tachografu", "350", "PLN", "", 302, 1},
        {3, 4, 7, 0, 24, 0, 2, 0, 1, "Przegląd okresowy", "1.250,50", "PLN", "SKP Brzeg", 303, 2},
        {4, 11, 9, 0, 48, 0, 1, 2, 0, "Wymiana opon na letnie", "2400", "PLN", "Vulco", 304, 1},
        {5, 6, 8, 185000, 0, 500, 0, 1, 0, "Klocki hamulcowe przód", "640,00", "EUR", "MAN Wrocław",
         305, 3},
        {6, 18, 12, 0, 72, 0, 2, 2, 0, "Przegląd klimatyzacji", "", "PLN", "", -1, 0},
        {7, 1, 7, 200000, 24, 1000, 1, 0, 0, "Wymiana oleju skrzyni biegów", "950", "PLN", "", -2,
         0},
};

// The year is fixed, so the entries do not move with the current date.
TDateTime terminarzShotData(int m, int d, int h)
{
    TDateTime t = 0;
    tryEncodeDateTime({2026, m, d, h, 0, 0, 0}, t);
    return t;
}

TOGrafikPojED *terminarzShotOkno()
{
    auto *w = new TOGrafikPojED;
    TOBXML_GrafikPoj &t = w->Logika.Tabela();
    t.UsunWszystkie();
    for (const TerminarzShotWpis &e : kTerminarzShotWpisy) {
        auto r = t.NowyRekord();
        r->SN = 120001;
        r->DATA = terminarzShotData(e.m, e.d, e.h);
        r->I_LK = e.lk;
        r->I_PT = e.pt;
        r->I_PL = e.pl;
        r->I_DS = e.ds;
        r->I_DM = e.dm;
        r->I_SW = e.sw;
        r->S_AK = QString::fromUtf8(e.opis);
        r->S_KU = QString::fromUtf8(e.koszt);
        r->S_KT = QString::fromLatin1(e.waluta);
        r->S_IF = QString::fromUtf8(e.info);
        r->XID = e.xid;
        // Built from the date and the description, so both must be set before this line.
        r->NAZWA = NazwaWpisu(r->DATA, r->S_AK);
        // The stamp lies ten days before the entry, and XMODDATA is placed against it. The row of
        // 4 March with stan 2 gets XDATA 22 February and XMODDATA 23 February; the row of 6 May
        // with stan 3 gets 26 April and 25 April. With stan 1 the two are equal, and with stan 0
        // XDATA is 0.
        const TDateTime stempel = terminarzShotData(e.m, e.d, e.h) - 10;
        r->XDATA = e.stan == 0 ? 0 : stempel;
        r->XMODDATA = e.stan == 2 ? stempel + 1 : e.stan == 3 ? stempel - 1 : stempel;
        t.Dodaj(std::move(r));
    }
    w->Logika.SN = 120001;
    w->Logika.NazwaPojazdu = QStringLiteral("OP 4K211 MAN TGL");
    w->ePojazd->setText(w->Logika.NazwaPojazdu);
    w->Logika.Od = terminarzShotData(1, 1, 0);
    // The range is given twice, to Logika and to the two date fields, and the two must agree.
    w->Logika.Do = terminarzShotData(8, 1, 0);
    w->eOd->UstawDate(w->Logika.Od);
    w->eDo->UstawDate(w->Logika.Do);
    w->resize(980, 420);
    w->WypelnijListe();
    return w;
}

} // namespace

void registerServiceScheduleShots()
{
    registerShot(QStringLiteral("TOGrafikPojED"), [] {
        TOGrafikPojED *w = terminarzShotOkno();
        w->show();
        // The window has its own showEvent, so the list is filled again after show() and the row
        // is selected only then.
        w->WypelnijListe();
        w->Siatka()->setCurrentIndex(w->Siatka()->Model()->index(4, 0));
        return w;
    });
    registerShot(QStringLiteral("TOGrafikPojDod"), [] {
        TOGrafikPojED *w = terminarzShotOkno();
        auto *d = new TOGrafikPojDod;
        // As a child, the window is deleted together with the returned dialog. Without hide(),
        // showing the dialog would show it inside.
        w->setParent(d);
        w->hide();
        d->eAkcja->addItems({QStringLiteral("Klocki hamulcowe przód"),
                             QStringLiteral("Przegląd okresowy"),
                             QStringLiteral("Wymiana oleju i filtrów")});
        d->Ustaw(DaneZRekordu(*w->Logika.Lista()[4]));
        d->eSMSTel->setEditText(QStringLiteral("+48 600 120 431"));
        d->eMail->setEditText(QStringLiteral("serwis@man-wroclaw.pl"));
        d->show();
        return d;
    });
    registerShot(QStringLiteral("TOGrafikPojOknoPowiad"), [] {
        auto *m = new TOGrafikPojPowiad;
        // Stopped so that the timer cannot fire while the notification stands.
        m->Timer1.stop();
        auto *o = new TOGrafikPojOknoPowiad(*m, 305);
        // The notification was built with a reference to m. As its child, m is deleted only after
        // the notification's own destructor has run.
        m->setParent(o);
        o->Ustaw(QStringLiteral("OP 4K211 MAN TGL"), QStringLiteral("Przebieg: 184620km"),
                 QStringLiteral("Klocki hamulcowe przód"));
        o->show();
        return o;
    });
}

} // namespace velmo
