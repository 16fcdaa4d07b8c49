/*
 * Builds three windows with made-up data for the screenshots: the set configuration, the footer
 * text dialog and the address dialog. The configuration window reads its sets from a table written
 * to a temporary folder, and its vehicle names from a list installed as the vehicle source. The
 * records and the window have to use the same account number, and the serial numbers in the sets
 * have to match those of the vehicles.
 */
#include "core/Oglowny.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/periodicsets/RaportyOkresoweKonf.h"
#include "reporting/ui/periodicsets/RaportyOkresoweKonf_TrescDlaKierowcy.h"
#include "reporting/ui/periodicsets/WProwadzTekstCB.h"
#include "server/ZrodloPojazdow.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace velmo {

namespace {

constexpr std::int32_t kRoKontoPokazu = 4711;

// The account's four sets in the four synchronisation states: never sent, changed on the server,
// changed here, and as the server has them.
QString roTabelaPokazu()
{
    // Static, so the folder lasts until the program ends; the window still needs it after this
    // function returns.
    static QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    TOBXML_OpcjeExpImp t(nullptr, folder);
    t.Wczytaj();
    // A repeated call finds the records already written and reuses them.
    if (t.LiczbaRekordow() > 0)
        return folder;
    struct Zestaw
    {
        const char *ps;
        std::int32_t xid;
        double xdata, xmod;
        std::int32_t raporty, okres, formaty;
        const char *adresy;
        const char *pojazdy;
    };
    // The rows differ in their two times: equal in the first, xdata later in the second, xmod
    // later in the third, and the last has no xdata and an xid of -1.
    const Zestaw zestawy[] = {
            {"Dzienny zarząd", 1201, 46380.25, 46380.25, 1 | 2 | 8, 2 | 4 | 8 | 16 | 32 | 256, 1,
             "zarzad@transbud.pl;kierownik.floty@transbud.pl", "305001,305002,305003"},
            {"Miesięczny VAT", 1202, 46381.5, 46380.25, (1 << 10) | (1 << 3), 1, 3,
             "ksiegowosc@transbud.pl", "305001,305004"},
            {"Kierowcy tacho", 1203, 46380.25, 46382.75, 1 << 11, 1 | 1024, 1, "kadry@transbud.pl",
             ""},
            {"Nowy zestaw", -1, 0, 46383.1, 1 << 9, 2 | 64, 2, "", ""},
    };
    int n = 0;
    for (const Zestaw &z : zestawy) {
        const QString nazwa = QStringLiteral("RaportyOkresowe_00%1").arg(++n);
        TRekBXML_OpcjeExpImp *r = t.ZnajdzLubDodaj(nazwa, kRoKontoPokazu);
        r->S_PS = QString::fromUtf8(z.ps);
        r->XID = z.xid;
        r->XDATA = z.xdata;
        r->XMODDATA = z.xmod;
        r->I[0] = z.raporty;
        r->I[2] = z.okres;
        r->I[3] = z.formaty;
        // Derived from the lowest bit of okres: the second and third sets get 3, the first and the
        // last get 0.
        r->I[4] = z.okres & 1 ? 3 : 0;
        r->S[0] = QString::fromUtf8(z.adresy);
        r->S[4] = QStringLiteral("Raport okresowy floty");
        r->S[5] = QString::fromUtf8(z.pojazdy);
    }
    t.Zapisz();
    return folder;
}

QWidget *roOknoZestawow()
{
    std::vector<TDanePojazdu> v(4);
    const char *nazwy[] = {"WX 4512K Scania", "EL 7730S Volvo", "LU 20931 MAN", "PO 88120 Iveco"};
    for (int i = 0; i < 4; ++i) {
        v[size_t(i)].Id = i + 1;
        // Gives 305001 to 305004, the numbers used in the sets, so the set with "305001,305004"
        // lists the first and the fourth vehicle by name.
        v[size_t(i)].SN = 305001 + i;
        v[size_t(i)].Nazwa = QString::fromUtf8(nazwy[i]);
    }
    ustawZrodloPojazdow(std::make_shared<ListaPojazdowZrodlo>(v));
    const std::int32_t konto = glowny::NumerKlienta;
    // The constructor reads the account number, so it is replaced just around that call and then
    // put back.
    glowny::NumerKlienta = kRoKontoPokazu;
    auto *w = new TORaportyOkresoweKonf(nullptr, roTabelaPokazu());
    glowny::NumerKlienta = konto;
    // Overrides the permission test of the constructor, so the picture shows the button enabled
    // whatever the account allows.
    w->Button4->setEnabled(true);
    return w;
}

QWidget *roDialogStopki()
{
    auto *d = new TORaportyOkresoweKonf_TrescDlaKierowcy();
    d->UstawTresc(
            QStringLiteral("Raport przygotowano automatycznie na podstawie danych z "
                           "rejestratorów.\r\nPytania prosimy kierować do działu floty: "
                           "flota@transbud.pl, tel. 42 630 12 00.\r\n\r\nTransbud Sp. z o.o., "
                           "ul. Łąkowa 11, 90-562 Łódź"));
    return d;
}

QWidget *roDialogAdresu()
{
    auto *d = new TOWProwadzTekstCB();
    d->setWindowTitle(QStringLiteral("Podaj adres"));
    d->Wyczysc();
    // The entries include a repeated address, one with a capital letter and an empty one, to give
    // ZbudujListe() varied input.
    for (const char *a : {"zarzad@transbud.pl", "Kadry@transbud.pl", "ksiegowosc@transbud.pl",
                          "zarzad@transbud.pl", "kierownik.floty@transbud.pl", ""})
        d->DodajPozycje(QString::fromLatin1(a));
    d->ZbudujListe();
    d->Edit1->setEditText(QStringLiteral("kierownik.floty@transbud.pl"));
    return d;
}

} // namespace

void registerPeriodicSetsShots()
{
    // Functions are passed rather than finished widgets, so registering builds no window and
    // writes no table.
    registerShot(QStringLiteral("TORaportyOkresoweKonf"), roOknoZestawow);
    registerShot(QStringLiteral("TORaportyOkresoweKonf_TrescDlaKierowcy"), roDialogStopki);
    registerShot(QStringLiteral("TOWProwadzTekstCB"), roDialogAdresu);
}

} // namespace velmo
