// A distributor's code register: the dock gates and shop entrances its trucks scan at delivery,
// with their towns, clients and categories; the RFID report of a week of four trucks in which
// most codes are registered and a few (a new shop, a pallet label) are not yet.
#include "fleet/ui/KodyRfidShots.h"

#include "fleet/ui/EwidencjaKodow.h"
#include "fleet/ui/RaportKodowKres.h"
#include "platform/ui/Shots.h"
#include "shell/ui/PasekPrzeliczenia.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace velmo {

namespace kody_shots {

// One register entry as UTF-8 literals. The rows below are filled by position, so the field order
// must match theirs.
struct Kod
{
    const char *kod, *miasto, *ulica, *nr, *klient, *kat1, *kat2, *uwagi;
};

// "ABC-RAMPA-1" and "abc-rampa-1" differ only in letter case but are separate entries with
// different notes, so the sample also shows codes that must not be merged.
const Kod kKodyZdjec[] = {
        {"E20047001074", "Łódź", "Piotrkowska", "112", "Delikatesy Centrum", "Sklep", "Strefa A",
         "Wjazd od podwórza"},
        {"E20047001111", "Łódź", "Rokicińska", "160", "Hurtownia Polmarket", "Magazyn", "Strefa A",
         "Rampa 3"},
        {"E20047001148", "Zgierz", "Łódzka", "31", "Delikatesy Centrum", "Sklep", "Strefa B", ""},
        {"E20047001222", "Pabianice", "Zamkowa", "4", "Sklep Społem nr 12", "Sklep", "Strefa B",
         "Dostawa do 10:00"},
        {"E20047001259", "Piotrków Trybunalski", "Sulejowska", "45a", "Hurtownia Polmarket",
         "Magazyn", "Strefa C", ""},
        {"E20047001296", "Tomaszów Mazowiecki", "Warszawska", "8", "Piekarnia Kłos", "Produkcja",
         "Strefa C", "Tylko rozładunek ręczny"},
        {"E20047001333", "Kutno", "Grunwaldzka", "21", "Sklep Społem nr 3", "Sklep", "Strefa D",
         ""},
        {"ABC-RAMPA-1", "Stryków", "Logistyczna", "1", "Centrum dystrybucji", "Magazyn", "Strefa A",
         "Brama główna"},
        {"abc-rampa-1", "Stryków", "Logistyczna", "1", "Centrum dystrybucji", "Magazyn", "Strefa A",
         "Brama zwrotów"},
        {"MAGAZYN-B", "Stryków", "Logistyczna", "1", "Centrum dystrybucji", "Magazyn", "Strefa A",
         "Chłodnia"},
};

// Replaces the whole register with the sample codes and saves it. Clearing first keeps repeated
// calls from piling up duplicates: several shots call this, and each starts from the same ten
// entries.
void zapiszRejestr()
{
    TOBXML_EwidencjaKodow t;
    t.Wczytaj();
    t.UsunWszystkie();
    for (const Kod &k : kKodyZdjec) {
        auto r = t.NowyRekord();
        // The fraction is the time of day: 0.4 of 24 hours is 9:36. The day lies nine days before
        // the report's first day, 46089, so the codes were registered before they were scanned.
        r->DATA = 46080 + 0.4;
        r->NAZWA = QString::fromUtf8(k.kod);
        r->S_MI = QString::fromUtf8(k.miasto);
        r->S_UL = QString::fromUtf8(k.ulica);
        r->S_ND = QString::fromUtf8(k.nr);
        r->S_KL = QString::fromUtf8(k.klient);
        r->S_KT1 = QString::fromUtf8(k.kat1);
        r->S_KT2 = QString::fromUtf8(k.kat2);
        r->S_UW = QString::fromUtf8(k.uwagi);
        t.Dodaj(std::move(r));
    }
    t.Sortuj();
    t.Zapisz();
}

// Fills the report window with made-up scans instead of collected ones. The order matters: the
// register is saved, then loaded into the report, then searched for each scan, and the rows are
// displayed last.
TOEV_RaportKodowKres *raport()
{
    zapiszRejestr();
    auto *w = new TOEV_RaportKodowKres;
    w->resize(1440, 600);
    w->UstawOkres(46089, 46091);
    const char *const pojazdy[] = {"DAF XF 480 EL 4K210", "MAN TGL 12.250 EL 7P031",
                                   "Renault D 16 EZG 11C2", "Volvo FL 250 EL 9M404"};
    RaportKodowKres::TRaportKodowKres &r = w->Raport();
    // Must come after zapiszRejestr and before the loop, which looks each code up in the index of
    // this report.
    r.WczytajRejestr();
    // the day's deliveries of each truck: gates it knows, a new shop and a pallet label
    const char *const trasy[4][5] = {
            {"ABC-RAMPA-1", "E20047001074", "E20047001148", "SKLEP-NOWY-0007", "MAGAZYN-B"},
            {"ABC-RAMPA-1", "E20047001111", "E20047001222", "E20047001259", "abc-rampa-1"},
            {"MAGAZYN-B", "E20047001296", "SSCC-00590123450000000017", "E20047001333", ""},
            {"ABC-RAMPA-1", "E20047001222", "Magazyn-B", "E20047001074", ""},
    };
    for (int p = 0; p < 4; ++p) {
        // Trucks get identifiers 1 to 4 and the second numbers 5000 to 5003; each scan row below
        // repeats the identifier and name of its truck.
        RaportKodowKres::TPojazdRFID pojazd{p + 1, 5000 + p, QString::fromUtf8(pojazdy[p])};
        r.Pojazdy.push_back(pojazd);
        // Each truck drives the same route on two consecutive days, 46089 and 46090.
        for (int d = 0; d < 2; ++d)
            for (int i = 0; i < 5; ++i) {
                // A slot without text is skipped, so a truck may have fewer than five scans a day.
                if (!*trasy[p][i])
                    continue;
                RaportKodowKres::TRekWierszRFID wiersz;
                wiersz.IdPojazdu = pojazd.Id;
                wiersz.NazwaPojazdu = pojazd.Nazwa;
                // Stops are 1.7 hours and 7 seconds apart, and each next truck starts 0.3 hours
                // later. The second truck's third stop (p = 1, i = 2) falls at 6.5 + 3.4 + 0.3 =
                // 10.2 hours plus 14 seconds, 10:12:14. The latest is about 14.2 hours, so no scan
                // slips into the next day.
                wiersz.Czas = 46089 + d + (6.5 + 1.7 * i + 0.3 * p) / 24 + 7.0 * i / 86400;
                const QString kod = QString::fromUtf8(trasy[p][i]);
                // A row carries either the register entry or, for an unknown code, the bare code
                // cut to kDlugoscKodu characters. Setting just one of them keeps the two cases
                // apart.
                if (const TRekBXML_EwidencjaKodow *e = r.Indeks().znajdz(kod))
                    wiersz.Wpis = *e;
                else
                    wiersz.Kod = kod.left(RaportKodowKres::kDlugoscKodu);
                r.Wiersze.push_back(std::move(wiersz));
            }
    }
    // Written by hand because the trucks were added directly to the report; the 4 must match the
    // number of trucks above.
    w->ePojazd()->setText(QStringLiteral("Wybrano:4"));
    // Rows were added by truck, day and stop; the sort kind is chosen before PokazWiersze displays
    // them.
    r.RodzajSortowania = RaportKodowKres::Pojazd;
    w->PokazWiersze();
    return w;
}

} // namespace kody_shots

void registerCodeRegisterShots()
{
    registerShot(QStringLiteral("TOEwidencjaKodow"), [] {
        kody_shots::zapiszRejestr();
        auto *w = new TOEwidencjaKodow;
        w->resize(1240, 520);
        w->OdswiezListe();
        // Selected after OdswiezListe, since a row can be selected only once the list holds it.
        // Rows count from 0, so this is the fourth.
        w->Siatka()->selectRow(3);
        return w;
    });
    registerShot(QStringLiteral("TOEwidencjaKodowEdit"), [] {
        kody_shots::zapiszRejestr();
        TOBXML_EwidencjaKodow t;
        t.Wczytaj();
        auto *d = new TOEwidencjaKodowEdit;
        d->WypelnijListy(t);
        // The lookup result is used without a check, so this code must remain in kKodyZdjec. The
        // register was rewritten just above, which guarantees that the entry is there.
        d->Ustaw(*t.Rekord(t.ZnajdzKod(QStringLiteral("E20047001222"))));
        return d;
    });
    registerShot(QStringLiteral("TOEV_RaportKodowKres"), [] {
        auto *w = kody_shots::raport();
        w->Siatka()->selectRow(2);
        return w;
    });
    // The same report posed as if a recalculation were under way: the box, the button and the
    // progress panel are set by hand, so the picture does not depend on catching a real one
    // midway.
    registerShot(QStringLiteral("TOEV_RaportKodowKres_Przeliczanie"), [] {
        auto *w = kody_shots::raport();
        w->cbPrzelicz()->setChecked(true);
        w->bSzybko()->setEnabled(false);
        TOPasekPrzeliczenia *p = w->PanelPrzeliczenia();
        p->ustawPasek(0, 4, 1);
        p->pokazNaSrodku();
        return w;
    });
}

} // namespace velmo
