/*
 * Builds dialogs filled with sample zones and registers them under names as shots. Each builder
 * creates its widget on the heap and returns it without a parent, so it must not free it. The zone
 * samples go through real TOBXML_StrefyPobytu tables, each builder using its own folder below the
 * program folder. The editor's vehicle and sensor queries are answered by lambdas, which are set
 * before a vehicle is chosen.
 */
#include "reporting/ui/editors/StrefyShots.h"

#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/editors/PojazdyStrefyEDx.h"
#include "reporting/ui/editors/PojazdyStrefyEDx_ListaSynchro.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/WyborCLBox.h"

#include <QDir>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>

using namespace velmo;

namespace {

QString vehicleName(std::int32_t sn)
{
    switch (sn) {
    case 100001:
        return QStringLiteral("WE 4521K Scania R450");
    case 100002:
        return QStringLiteral("EL 7Y203 Iveco Daily");
    case 100003:
        return QStringLiteral("KR 9H117 MAN TGX chłodnia");
    // Sample vehicle 100004 has no name here on purpose of the list's variety, so its row reads
    // "Brak:100004".
    default:
        return QStringLiteral("Brak:") + QString::number(sn);
    }
}

QWidget *syncListShot()
{
    const QString folder = programFolder() + QStringLiteral("BazyXML/strefy_shot/");
    QDir().mkpath(folder);
    // On the heap because the dialog goes on working with it after this function returns.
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
        // A leading space marks the special zones. Their name is joined by hand and keeps the
        // space, as in "100001; Zanik GPRS"; ordinary names go through NazwaStrefy.
        const QString name = text.startsWith(u' ') ? QString::number(s.sn) + u';' + text
                                                   : TOBXML_StrefyPobytu::NazwaStrefy(s.sn, text);
        TRekBXML_StrefaPobytu &r = table->NowaStrefa(s.sn, name, s.ido, s.ido == 7 ? 1 : 0);
        r.S_OP = QString::fromUtf8(s.description);
        r.XDATA = stamp;
        // State 0 gets no id. The other states differ only in how XMODDATA stands to XDATA: equal
        // for 1, later for 2, earlier for 3. The dates count days, so 0.1 is 2 hours 24 minutes.
        r.XID = s.state == 0 ? 0 : 500 + table->LiczbaRekordow();
        r.XMODDATA = s.state == 2 ? stamp + 0.1 : s.state == 3 ? stamp - 0.1 : stamp;
    }
    auto *w = new TOPojazdyStrefyEDx_ListaSynchro(*table);
    // Ties the table's life to the dialog. Child objects are deleted after the dialog's members,
    // so Logika is gone before the table is.
    table->setParent(w);
    w->Logika.NazwaPojazdu = vehicleName;
    w->resize(900, 420);
    w->show();
    w->FormShow();
    w->Logika.Sortuj(TStrefyListaSynchroLogika::KolPojazd);
    w->Logika.Sortuj(TStrefyListaSynchroLogika::KolPojazd);
    QTableView *t = w->Ekran->table();
    // Selected after sorting, since the row number counts in the displayed order.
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
    // The items must exist before they are ticked, so Ustaw comes first. Row 3 is both ticked and
    // current, which shows the two marks together.
    for (int i : {0, 3, 4})
        w->CheckListBox1->item(i)->setCheckState(Qt::Checked);
    w->CheckListBox1->setCurrentRow(3);
    return w;
}

// The editor on a reefer with zones of each kind; `page` the tab shown, `row` the zone in view.
QWidget *editorShot(int row, const QString &page)
{
    const QString folder = programFolder() + QStringLiteral("BazyXML/edytor_stref_shot/");
    QDir().mkpath(folder);
    {
        // The table lives only in this block: it is filled, saved and destroyed before the editor
        // opens the same folder, so the editor depends on what Zapisz wrote.
        TOBXML_StrefyPobytu t(nullptr, folder);
        TRekBXML_StrefaPobytu &a = t.NowaStrefa(
                100003,
                TOBXML_StrefyPobytu::NazwaStrefy(100003, QStringLiteral("Baza Łódź - Teofilów")),
                101, 0);
        TOBXML_StrefyPobytu::UstawRodzaj(a, RodzajStrefy::Zakazana);
        // Or-ed in after UstawRodzaj, so bits already in I_B1 survive.
        a.I_B1 |= TOBXML_StrefyPobytu::kGenerowacAlarm;
        a.I_TP = 45;
        a.I_TV = 20;
        // The order is from-date, from-time, to-date, to-time, unlike the editor's eOkna, which
        // puts both dates first. Times are fractions of a day: 6.0 / 24 is 0.25, or 06:00.
        a.Okna[0] = {46508, 6.0 / 24, 46538, 22.0 / 24}; // May 2027
        a.I_DTG = 31;
        a.S_OP = QStringLiteral("Postój tylko w godzinach pracy");
        a.I_K1 = kolorRGB(255, 240, 200);
        a.I_K2 = kolorRGB(120, 0, 0);
        a.I_AE = (1 << 30) | 2;
        a.TempMin = {-20, 255, 255, 255, 255, 255};
        a.TempMax = {-15, 8, 255, 255, 255, 255};
        a.I_TTI = 0;
        a.I_TTR = 1;
        a.I_AIT = 10;
        a.S_SA = {QStringLiteral("48600100200"), QString(), QString()};
        a.S_ST = {QStringLiteral("Pojazd w strefie zakazanej"), QString(), QString()};
        a.XID = 701;
        a.XDATA = 46143.5;
        a.XMODDATA = 46143.5;
        t.NowaStrefa(100003, QStringLiteral("100003;A1 Toruń - Łódź"), 7, 1).I_TV = 30;
        t.NowaStrefa(100003, QStringLiteral("100003; Alarm ubytku"), -100123, 0);
        TRekBXML_StrefaPobytu &gprs
                = t.NowaStrefa(100003, QStringLiteral("100003; Zanik GPRS"), -100124, 0);
        // An id with XMODDATA half a day after XDATA, the same pattern as state 2 in syncListShot.
        gprs.XID = 702;
        gprs.XDATA = 46143.5;
        gprs.XMODDATA = 46144;
        TRekBXML_StrefaPobytu &cat
                = t.NowaStrefa(100003, QStringLiteral("100003;Wg kategorii"), -100103, 0);
        cat.S_KOK = {QStringLiteral("Klienci"), QStringLiteral("Magazyny"), QString()};
        t.NowaStrefa(100003, QStringLiteral("100003;Obszar usunięty"), 0, 0);
        // The row argument counts zones in the sorted table, so adding or renaming a zone here can
        // change which one a shot shows. In plain name order the leading space puts the two
        // special zones at rows 0 and 1, and "Baza Łódź - Teofilów" at row 3.
        t.Sortuj();
        t.Zapisz();
    }
    auto *w = new TOPojazdyStrefyEDx(nullptr, folder);
    // The argument is the permission word; -1 has all its bits set, so no permission bit is
    // missing.
    w->FormShow(-1);
    w->Logika.Uslugi.wybierzPojazd = [] {
        return 3;
    };
    // Answers with the serial number the zones above were saved under, whichever vehicle is asked
    // for. Another number would not match them.
    w->Logika.Uslugi.snPojazdu = [](std::int32_t) {
        return 100003;
    };
    w->Logika.Uslugi.nazwaPojazdu = [](std::int32_t) {
        return vehicleName(100003);
    };
    w->Logika.Uslugi.nazwyWejsc = [](std::int32_t) {
        QStringList names{QStringLiteral("Zapłon"), QStringLiteral("Drzwi ładowni")};
        // Two named inputs and ten numbered ones make twelve, one for each check box in cbAktywne
        // and cbNieaktywne.
        for (int i = 3; i <= 12; ++i)
            names.push_back(QStringLiteral("Wejście %1").arg(i));
        return names;
    };
    w->Logika.Uslugi.nazwyTermometrow = [](std::int32_t, QStringList &names) {
        // Six entries, matching the six slots of TempMin and TempMax; just the first two have
        // names.
        names = {QStringLiteral("Chłodnia"),
                 QStringLiteral("Kabina"),
                 QString(),
                 QString(),
                 QString(),
                 QString()};
        return 200;
    };
    w->Logika.WybierzPojazd();
    // The vehicle comes first, then the row among its zones, and PokazKontrolki last, as it copies
    // the logic's state into the controls.
    w->Logika.KliknietoWiersz(row);
    w->PokazKontrolki();
    // The tab is found by its visible title. A title that matches none raises no error and leaves
    // the current tab in place.
    for (int i = 0; i < w->PageControl1->count(); ++i)
        if (w->PageControl1->tabText(i) == page)
            w->PageControl1->setCurrentIndex(i);
    w->show();
    // Highlights the same row in the grid that KliknietoWiersz gave to the logic, so list and
    // fields show one zone.
    w->Ekran->table()->selectRow(row);
    return w;
}

} // namespace

void registerStayZoneShots()
{
    // rows in name order: area, corridor, special zones, categories, a lost area
    registerShot(QStringLiteral("TOPojazdyStrefyEDx"),
                 [] { return editorShot(3, QStringLiteral("Alarmy wejść")); });
    registerShot(QStringLiteral("TOPojazdyStrefyEDx_Specjalna"),
                 [] { return editorShot(1, QStringLiteral("Alarmy wejść")); });
    registerShot(QStringLiteral("TOPojazdyStrefyEDx_Temperatury"),
                 [] { return editorShot(3, QStringLiteral("Temperatury")); });
    registerShot(QStringLiteral("TOPojazdyStrefyEd_ObszaryWykluczone"), [] {
        auto *d = new TOPojazdyStrefyEd_ObszaryWykluczone();
        // Covers three cases of a preset: "Parking" is in its list, "Warszawa" is missing from its
        // list, and the third is empty.
        d->Ustaw({QStringList{QStringLiteral("Baza"), QStringLiteral("Klient"),
                              QStringLiteral("Magazyn"), QStringLiteral("Parking")},
                  QStringList{QStringLiteral("Gdynia"), QStringLiteral("Kraków"),
                              QStringLiteral("Łódź")},
                  QStringList{QStringLiteral("Rejon centralny"), QStringLiteral("Rejon północny")}},
                 {QStringLiteral("Parking"), QStringLiteral("Warszawa"), QString()});
        return d;
    });
    registerShot(QStringLiteral("TOPojazdyStrefyEDx_SMS1"),
                 [] { return editorShot(3, QStringLiteral("SMS1")); });
    registerShot(QStringLiteral("TOPojazdyStrefyEDx_ListaSynchro"), [] { return syncListShot(); });
    registerShot(QStringLiteral("TOWyborCLBox"), [] { return checkListShot(); });
}
