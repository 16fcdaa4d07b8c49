/*
 * Registers pictures of the daily orders' synchronisation window and of their options dialog. The
 * first turns the sample orders of kZlecenia into table records, hands the table to a new window,
 * then marks some rows through the window's logic and puts the current row on the seventh. The
 * second only overrides the values that the dialog loaded when it was constructed.
 */
#include "planning/ui/Zlec24SynchroShots.h"

#include "core/DateTime.h"
#include "planning/ui/Zlec24_EdOpcje.h"
#include "planning/ui/Zlec24_Synchro.h"
#include "platform/ui/Shots.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "tables/BXML_Zlec24_Zlec.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QTableView>

namespace velmo {

namespace {

// One sample order, expanded into a full record when the picture is made. The pair of dzien and sn
// must stay unique in kZlecenia, because the marking step finds an order's row by that pair alone.
struct PrzykladoweZlecenie
{
    int dzien; // of December 2026
    std::int32_t sn;
    const char *kierowca;
    const char *trasa;
    const char *opis;
    std::int32_t xid; // 0 or less: never sent
    bool zmienione;   // changed here since the last exchange
    bool zaznaczone;
};

// A dispatcher's fortnight: most orders in step with the server, some changed here, some new.
const PrzykladoweZlecenie kZlecenia[] = {
        {14, 120001, "Jan Kowalski", "Łódź - Kutno - Płock", "Dostawa palet", 311, false, false},
        {14, 120002, "Piotr Nowak", "Łódź - Piotrków", "Odbiór zwrotów", 312, false, false},
        {15, 120003, "Marek Wiśniewski", "Łódź - Warszawa", "Chłodnia, 2 rozładunki", 313, true,
         true},
        {15, 120001, "Jan Kowalski", "Łódź - Sieradz", "", 314, false, false},
        {16, 120004, "Tomasz Zieliński", "Łódź - Poznań - Konin", "Pilne: do 14:00", 315, false,
         true},
        {16, 120002, "Piotr Nowak", "Łódź - Kutno - Płock", "Dostawa palet", -1, false, true},
        {17, 120005, "Adam Wójcik", "Łódź - Skierniewice", "Magazyn centralny", 317, false, false},
        {17, 120003, "Marek Wiśniewski", "Łódź - Warszawa", "Chłodnia", 318, true, false},
        {18, 120001, "Jan Kowalski", "Łódź - Częstochowa", "Kontrola temperatury", -2, false,
         false},
        {18, 120004, "Tomasz Zieliński", "Łódź - Kalisz", "", 320, false, false},
        {21, 120005, "Adam Wójcik", "Łódź - Tomaszów", "Zwrot opakowań", 321, false, false},
        {21, 120002, "Piotr Nowak", "Łódź - Piotrków", "Odbiór zwrotów", 322, false, false},
        {22, 120003, "Marek Wiśniewski", "Łódź - Radom", "Dwa punkty odbioru", -3, false, false},
        {22, 120001, "Jan Kowalski", "Łódź - Kutno", "", 324, false, false},
};

// Vehicle 120005 is named by the default branch, so a new sn in the samples would share its name
// until it gets a case.
QString nazwaPojazdu(std::int32_t sn)
{
    switch (sn) {
    case 120001:
        return QStringLiteral("EL 4K211 Scania");
    case 120002:
        return QStringLiteral("EL 7P034 Iveco Daily");
    case 120003:
        return QStringLiteral("EL 2C915 chłodnia");
    case 120004:
        return QStringLiteral("ELW 80TT MAN");
    default:
        return QStringLiteral("EPI 5512 Sprinter");
    }
}

} // namespace

void registerZlec24SynchroShots()
{
    registerShot(QStringLiteral("TOZlec24_Synchro"), [] {
        auto *tabela = new TOBXML_Zlec24_Zlec();
        int numer = 41;
        for (const PrzykladoweZlecenie &p : kZlecenia) {
            auto r = tabela->NowyRekord();
            r->SN = p.sn;
            r->DATA = fromQDate(QDate(2026, 12, p.dzien));
            // Numbers run in the order of the samples and are padded to five digits, starting with
            // 00041/2026.
            r->NAZWA = QStringLiteral("%1/2026").arg(numer++, 5, 10, QLatin1Char('0'));
            r->S_NKR = QString::fromUtf8(p.kierowca);
            r->S_NTR = QString::fromUtf8(p.trasa);
            r->S_OPS = QString::fromUtf8(p.opis);
            r->XID = p.xid;
            // An order with a positive xid was exchanged two days before its date. A changed one
            // was modified a day later, so for 15 December the exchange falls on the 13th and the
            // change on the 14th. Unchanged orders carry equal dates, and those never sent have 0
            // in both.
            r->XDATA = p.xid > 0 ? r->DATA - 2 : 0;
            r->XMODDATA = p.zmienione ? r->DATA - 1 : r->XDATA;
            tabela->Dodaj(std::move(r));
        }
        auto *w = new TOZlec24_Synchro(*tabela);
        // The window's constructor needs the table, so the table can get its parent only
        // afterwards. From here the window owns it and deletes it with its other children.
        tabela->setParent(w);
        w->Logika.UstawNazwyPojazdow(&nazwaPojazdu);
        w->show();
        // Rows are matched by date and vehicle, not by position, so the marks land on the right
        // orders whatever order the logic lists them in. Both dates come from the same fromQDate
        // conversion, which lets them be compared for equality.
        for (int i = 0; i < w->Logika.LiczbaWierszy(); ++i) {
            const TRekBXML_Zlec24_Zlec *r = w->Logika.Wiersz(i);
            for (const PrzykladoweZlecenie &p : kZlecenia)
                if (p.zaznaczone && r->DATA == fromQDate(QDate(2026, 12, p.dzien)) && r->SN == p.sn)
                    w->Logika.Przelacz(i);
        }
        QTableView *t = w->Ekran->table();
        t->setCurrentIndex(t->model()->index(6, 0));
        // the current row's focus frame
        w->activateWindow();
        t->setFocus(Qt::OtherFocusReason);
        return w;
    });
    registerShot(QStringLiteral("TOZlec24_EdOpcje"), [] {
        auto *d = new TOZlec24_EdOpcje();
        // Set after construction, because the constructor reads the stored options into these
        // controls. The picture therefore does not depend on them, and nothing is written back.
        d->cbAutoSyn->setChecked(true);
        d->Edit1->setText(QStringLiteral("30"));
        d->show();
        return d;
    });
}

} // namespace velmo
