// A small fleet's refuels of one month: local invoices not sent yet, invoices in step with the
// server, some changed here and some changed on the server since the last pull.
#include "costs/ui/FakturyTankowanShots.h"

#include "core/DateTime.h"
#include "costs/ui/FakturyTankowan.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "platform/ui/Shots.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "tables/BXML_FakturyTank.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace fuel_invoices_shots {

// Stands in for the vehicle base: okno and dodaj hand its address to the widgets as their name
// lookup. A number outside the three fleet vehicles comes back as its own digits, so the caller
// still gets a text to show.
QString nazwaPojazdu(std::int32_t sn)
{
    switch (sn) {
    case 12001:
        return QStringLiteral("Scania R450 EL 4K217");
    case 12002:
        return QStringLiteral("MAN TGX EL 7N310");
    case 12003:
        return QStringLiteral("Iveco Daily EL 2C554");
    default:
        return QString::number(sn);
    }
}

// Writes the sample invoice table to a temporary folder while it is being constructed, so whoever
// holds the object can open the files from `folder`.
struct Faktury
{
    // Declared before `folder`, whose initialiser calls dir.path(); members are built in
    // declaration order, so swapping the two would read an unbuilt object. The destructor of
    // QTemporaryDir removes the directory with the table in it.
    QTemporaryDir dir;
    QString folder = dir.path() + QStringLiteral("/");

    Faktury()
    {
        TOBXML_FakTank t(nullptr, folder);
        struct
        {
            std::int32_t sn;
            int dzien, godz, min;
            double litry;
            std::int32_t grosze;
            int stan; // 0 local, 1 in step, 2 changed here, 3 changed on the server
            std::uint8_t tkp;
            std::int32_t km;
            const char *miejsce, *info;
        } const wiersze[] = {
                {12001, 3, 6, 42, 412.35, 267986, 1, 1, 412870, "Orlen Stryków A1", ""},
                {12001, 9, 21, 33, 355.0, 58930, 1, 1, 414105, "Aral Frankfurt (Oder)", "EUR"},
                {12001, 21, 0, 0, 98.3, 63993, 2, 0, 415622, "Moya Radomsko", "dolanie"},
                {12001, 27, 7, 15, 401.1, 261116, 0, 1, 416410, "Orlen Stryków A1", ""},
                {12002, 4, 14, 17, 389.1, 253204, 1, 1, 288140, "BP Łódź Rokicińska", ""},
                {12002, 18, 16, 44, 401.72, 261520, 3, 1, 289902, "Orlen Stryków A1",
                 "korekta stacji"},
                {12002, 25, 10, 5, 120.0, 78120, 0, 0, 290717, "Shell Piotrków", ""},
                {12003, 6, 9, 5, 64.8, 42185, 1, 1, 98412, "Shell Piotrków", ""},
                {12003, 15, 7, 20, 8.4, 5468, 2, 0, 99011, "Circle K Bełchatów", "dolanie"},
                {12003, 24, 10, 12, 61.25, 39874, 3, 2, 99630, "Orlen Łask", "po naprawie"},
        };
        TDateTime m0 = 0;
        tryEncodeDate(2026, 11, 1, m0);
        // One counter serves both kinds of record. The fourth row is local: the counter goes to
        // 5104 and XID becomes -4, while the fifth row, known to the server, gets 5105.
        std::int32_t xid = 5100;
        for (const auto &w : wiersze) {
            auto r = t.NowyRekord();
            r->SN = w.sn;
            // Days count from 1 and m0 is already day 1, hence the -1. Day 3 at 6:42 gives m0 + 2
            // + 402 / 1440, about m0 + 2.279.
            r->DATA = m0 + w.dzien - 1 + (w.godz * 60 + w.min) / 1440.0;
            // Built from the date, so DATA has to be set first.
            r->NAZWA = TOBXML_FakTank::NazwaFaktury(w.sn, r->DATA);
            TOBXML_FakTank::UstawLitry(*r, w.litry);
            r->I_KST = w.grosze;
            // "EUR" in the info column is a switch for the currency, not a remark; the record's
            // info is left empty then.
            if (QByteArray(w.info) == "EUR") {
                r->S_WAL = QStringLiteral("EUR");
                r->S_INF.clear();
            } else {
                r->S_INF = QString::fromUtf8(w.info);
            }
            r->I_TKP = w.tkp;
            r->I_LKM = w.km;
            r->S_ADR = QString::fromUtf8(w.miejsce);
            const TDateTime stamp = r->DATA + 0.25;
            if (w.stan == 0) {
                r->XID = -(++xid - 5100);
                r->XMODDATA = stamp;
            } else {
                r->XID = ++xid;
                r->XDATA = stamp;
                // The state is expressed by the order of two times: equal for 1, XMODDATA 0.1 day
                // (2.4 hours) after XDATA for 2, and as much before it for 3.
                r->XMODDATA = w.stan == 1 ? stamp : (w.stan == 2 ? stamp + 0.1 : stamp - 0.1);
            }
            t.Dodaj(std::move(r));
        }
        t.Sortuj();
        t.Zapisz();
    }
};

// Builds the table at the first call and keeps it until the program ends, so the folder outlives
// the windows that were given its path.
Faktury &faktury()
{
    static Faktury f;
    return f;
}

QWidget *okno()
{
    auto *w = new TOFakturyTankowan(nullptr, faktury().folder);
    w->Logika.NazwaPojazduZSN = &nazwaPojazdu;
    w->resize(1180, 470);
    w->show();
    // two rows marked by dragging, one with the space key
    for (int nr : {2, 3, 8})
        w->Logika.UstawZaznaczenie(w->Logika.Faktura(nr)->NrWiersza, true);
    w->UstawBiezacyWiersz(4);
    // The name lookup, the marks and the current row were set after the window was constructed, so
    // the model is refreshed once they are all in place.
    w->ModelEkranu->Odswiez();
    return w;
}

// Fills in the dialog except for the litres, then checks what Dane() returns and shows the errors.
// The check has to follow the last field, or it would also report fields that are filled in later.
QWidget *dodaj()
{
    auto *d = new TOFakTankDodaj(nullptr);
    d->NazwaPojazduZSN = &nazwaPojazdu;
    d->UstawPojazd(3, 12003, nazwaPojazdu(12003));
    TDateTime dzien = 0;
    tryEncodeDate(2026, 11, 28, dzien);
    d->eData->UstawDate(dzien);
    // A time is a fraction of a day: 8:40 is 8 / 24 + 40 / 1440, about 0.361.
    d->eCzas->UstawCzas(8.0 / 24 + 40.0 / 1440);
    d->ePrzebieg->setText(QStringLiteral("100214"));
    d->eKoszt->setText(QStringLiteral("412.80"));
    d->eMiejsce->setText(QStringLiteral("Orlen Łask, ul. Warszawska 12"));
    d->cbDoPelna->setChecked(true);
    d->show();
    // "OK" pressed before the litres were typed
    d->PokazBledy(TFakturyTankowanLogika::SprawdzDane(d->Dane()));
    return d;
}

} // namespace fuel_invoices_shots

void registerFuelInvoicesShots()
{
    registerShot(QStringLiteral("TOFakturyTankowan"), [] { return fuel_invoices_shots::okno(); });
    registerShot(QStringLiteral("TOFakTankDodaj"), [] { return fuel_invoices_shots::dodaj(); });
}

} // namespace velmo
