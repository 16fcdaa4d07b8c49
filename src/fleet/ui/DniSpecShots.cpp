// A haulier's year of special days: the national holidays in the global calendar in red, the
// drivers' leave and the workshop days of some trucks in their own colours.
#include "fleet/ui/DniSpecShots.h"

#include "core/DateTime.h"
#include "core/TextLines.h"
#include "fleet/ui/DniSpec_Dodaj.h"
#include "fleet/ui/DniSpec_ImportCSV.h"
#include "fleet/ui/DniSpec_Kal.h"
#include "fleet/ui/DniSpec_Synchro.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QTableView>

using namespace velmo;
using namespace dnispec;

namespace velmo {

namespace {

// One sample entry: whose day it is, its month and day in 2026, its length in days, its texts and
// colours, and its state towards the server, from which dniSpecShotWypelnij() derives the dates of
// the record.
struct DniSpecShotDzien
{
    std::int32_t sn;
    int m, d, dni;
    const char *typ, *rodzaj;
    TColor napis, tlo;
    std::int32_t xid; // 0 or less: never sent
    // Matters only for entries with a positive xid; the others get the later modification date
    // regardless.
    bool zmieniony;
};

constexpr TColor kDniSpecShotCzerwony = kolorRGB(200, 30, 40);
constexpr TColor kDniSpecShotZielony = kolorRGB(190, 235, 190);
constexpr TColor kDniSpecShotZolty = kolorRGB(255, 236, 160);

// The mix covers the three states: sent and unchanged, sent and changed afterwards (xid 505 and
// 511), and never sent (-1 and -2). The entries not sent have distinct negative ids.
const DniSpecShotDzien kDniSpecShotDni[] = {
        {1, 1, 1, 1, "Święto", "Nowy Rok", kKolorBialy, kDniSpecShotCzerwony, 501, false},
        {1, 1, 6, 1, "Święto", "Trzech Króli", kKolorBialy, kDniSpecShotCzerwony, 502, false},
        {1, 4, 5, 2, "Święto", "Wielkanoc", kKolorBialy, kDniSpecShotCzerwony, 503, false},
        {1, 5, 1, 1, "Święto", "Święto Pracy", kKolorBialy, kDniSpecShotCzerwony, 504, false},
        {1, 5, 3, 1, "Święto", "Konstytucji 3 Maja", kKolorBialy, kDniSpecShotCzerwony, 505, true},
        {1, 6, 4, 1, "Święto", "Boże Ciało", kKolorBialy, kDniSpecShotCzerwony, 506, false},
        {1, 8, 15, 1, "Święto", "Wniebowzięcie NMP", kKolorBialy, kDniSpecShotCzerwony, 507, false},
        {1, 11, 11, 1, "Święto", "Niepodległości", kKolorBialy, kDniSpecShotCzerwony, 508, false},
        {1, 12, 24, 1, "Dzień wolny", "Wigilia", kKolorCzarny, kDniSpecShotZolty, -1, false},
        {1, 12, 25, 2, "Święto", "Boże Narodzenie", kKolorBialy, kDniSpecShotCzerwony, 509, false},
        {120001, 7, 6, 14, "Urlop", "Kierowca J. Kowalski", kKolorCzarny, kDniSpecShotZielony, -2,
         false},
        {120002, 3, 16, 2, "Serwis", "Przegląd okresowy", kKolorCzarny, kDniSpecShotZolty, 511,
         true},
        {120003, 9, 7, 5, "Urlop", "Kierowca M. Wiśniewski", kKolorCzarny, kDniSpecShotZielony, 512,
         false},
};

// A plain function, because its address is handed to the windows as their name lookup. A number
// outside the three vehicles gives a text such as "Brak:1".
QString dniSpecShotNazwa(std::int32_t sn)
{
    switch (sn) {
    case 120001:
        return QStringLiteral("EL 4K211 Scania");
    case 120002:
        return QStringLiteral("EL 7P034 Iveco Daily");
    case 120003:
        return QStringLiteral("EL 2C915 chłodnia");
    default:
        return QStringLiteral("Brak:%1").arg(sn);
    }
}

QString dniSpecShotKatalog()
{
    // The path is taken relative to the program folder, and mkpath() also creates the parents and
    // succeeds if the folder exists.
    const QString k = programPath(QStringLiteral("BazyXML/dnispec/"));
    QDir().mkpath(k);
    return k;
}

void dniSpecShotWypelnij(TOBXML_DzienSpec &t)
{
    // Emptied first, so the table holds just the sample entries whatever it contained before.
    t.UsunWszystkie();
    for (const DniSpecShotDzien &p : kDniSpecShotDni) {
        auto r = t.NowyRekord();
        r->SN = p.sn;
        r->DATA = fromQDate(QDate(2026, p.m, p.d));
        r->I_ILD = p.dni;
        // The literals are narrow strings with Polish letters, so they must be decoded as UTF-8.
        r->S_TYP = QString::fromUtf8(p.typ);
        r->S_RDJ = QString::fromUtf8(p.rodzaj);
        r->I_KLN = p.napis;
        r->I_KLT = p.tlo;
        r->XID = p.xid;
        // Sent entries are dated 2 January 2026, others get 0. A later XMODDATA marks a change:
        // "Nowy Rok" has 2 January in both fields, "Przegląd okresowy" has 2 January and 1
        // February, "Wigilia" has 0 and 1 February.
        r->XDATA = p.xid > 0 ? fromQDate(QDate(2026, 1, 2)) : 0;
        r->XMODDATA = p.zmieniony ? fromQDate(QDate(2026, 2, 1)) : r->XDATA;
        if (p.xid <= 0)
            r->XMODDATA = fromQDate(QDate(2026, 2, 1));
        t.Dodaj(std::move(r));
    }
    // Sorted once, after all entries are in.
    t.Sortuj();
}

// Returns a window without a parent, not yet shown. The callers either return it as the shot or
// give it to another window as a child.
TODniSpec_Kal *dniSpecShotKalendarz()
{
    auto *k = new TODniSpec_Kal(nullptr, dniSpecShotKatalog());
    k->Logika.NazwaPojazduZSN = &dniSpecShotNazwa;
    dniSpecShotWypelnij(k->Logika.Tabela());
    return k;
}

} // namespace

// The functions run only when a shot is taken, and each builds its own calendar and table, so the
// shots do not depend on their order.
void registerSpecialDaysShots()
{
    registerShot(QStringLiteral("TODniSpec_Kal"), [] {
        TODniSpec_Kal *k = dniSpecShotKalendarz();
        k->cbWszystkie->setChecked(true);
        k->show();
        k->UstawBiezacyWiersz(3);
        return k;
    });
    registerShot(QStringLiteral("TODniSpec_Dodaj"), [] {
        TODniSpec_Kal *k = dniSpecShotKalendarz();
        // Points into the calendar's table, so it is valid only while the calendar lives and the
        // record stays in it.
        TRekBXML_DzienSpec *r = nullptr;
        for (const auto &x : k->Logika.Tabela().Rekordy)
            if (x->S_RDJ == QStringLiteral("Przegląd okresowy"))
                r = x.get();
        auto *d = new TODniSpec_Dodaj(k->Logika.Tabela(), r ? r->SN : 1, r);
        // The dialog works on the calendar's table, so the calendar must live as long as the
        // dialog; as its child it is deleted with it.
        k->setParent(d);
        // Reparenting turns the calendar into an embedded child, which d->show() would show inside
        // the dialog. An explicit hide() prevents that.
        k->hide();
        d->show();
        return d;
    });
    registerShot(QStringLiteral("TODniSpec_ImportCSV"), [] {
        TODniSpec_Kal *k = dniSpecShotKalendarz();
        const QString plik = programPath(QStringLiteral("urlopy2026.csv"));
        // The sample is written anew for each shot: a line of column names and two entries that
        // match the leave in the table, 14 and 5 days long.
        zapiszLinieCp1250(plik,
                          {QStringLiteral("Rejestracja;Od dnia;Dni;Opis"),
                           QStringLiteral("\"EL 4K211\";2026-07-06;14;\"Urlop J. Kowalski\""),
                           QStringLiteral("\"EL 2C915\";2026-09-07;5;\"Urlop M. Wiśniewski\"")});
        auto *d = new TODniSpec_ImportCSV(k->Logika.Tabela(), nullptr,
                                          programPath(QStringLiteral("DniSpecImpCSV_shot.cfg")));
        k->setParent(d);
        k->hide();
        d->show();
        d->eNazwaPliku->setText(plik);
        d->eWiersz->setText(QStringLiteral("2"));
        d->cbRejestracja->setChecked(true);
        d->cbUsunPokrywajace->setChecked(true);
        d->cbTyp->setEditText(QStringLiteral("Urlop"));
        // Called once the file name and options are filled in, ahead of the tests below.
        d->UaktualnijClick();
        // Indices 0 to 3, as many as the sample file has columns.
        for (int i = 0; i < 4; ++i)
            d->TestClick(i);
        return d;
    });
    registerShot(QStringLiteral("TODniSpec_Synchro"), [] {
        TODniSpec_Kal *k = dniSpecShotKalendarz();
        auto *w = new TODniSpec_Synchro(k->Logika.Tabela());
        k->setParent(w);
        k->hide();
        w->Logika.UstawNazwyPojazdow(&dniSpecShotNazwa);
        w->show();
        w->Logika.ZaznaczNiezsynchronizowane();
        QTableView *t = w->Ekran->table();
        t->setCurrentIndex(t->model()->index(2, 0));
        w->activateWindow();
        // Focus takes effect only in the active window, hence the activation first; the current
        // row, the third, is then drawn as focused.
        t->setFocus(Qt::OtherFocusReason);
        return w;
    });
}

} // namespace velmo
