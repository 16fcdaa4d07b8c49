// The drivers editor over a small haulier's drivers: some in sync with the server, some changed
// here, some changed on the server, one known only here and one card driver from the vehicle
// list; its dialogs as a user first sees them.
#include "fleet/ui/KierowcyShots.h"

#include "core/DateTime.h"
#include "fleet/EdycjaKierowcowLogika.h"
#include "fleet/ui/EdycjaKierowcow.h"
#include "fleet/ui/EdycjaSubl_DefLogin.h"
#include "fleet/ui/KierowcyDodaj.h"
#include "fleet/ui/KierowcyKonwersja.h"
#include "fleet/ui/KierowcyOknoTekstu.h"
#include "platform/ui/Shots.h"
#include "tables/BXML_Kierowcy.h"

#include <QDate>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace drivers_editor_shots {

// Test data shared by the shots: a temporary folder with a saved drivers table, and a second table
// for the conversion dialog. Member order matters: folder is built from dir's path, and on
// destruction the table goes before the directory is removed.
struct Przewoznik
{
    QTemporaryDir dir;
    // The slash is needed because subfolder names are appended by plain joining, as with "k/"
    // below.
    QString folder = dir.path() + QStringLiteral("/");
    std::unique_ptr<TOBXML_Kierowcy> tabelaKonwersji;

    Przewoznik()
    {
        TOBXML_Kierowcy k(nullptr, folder);
        // Three days ago, cut down to a whole second: a day has 86400 of them. In-sync rows use
        // this one value for both dates, so the two are exactly equal.
        const TDateTime serwer = std::floor((velmo::now() - 3) * 86400) / 86400;
        const struct
        {
            std::int32_t id;
            const char *imie, *nazwisko, *tel, *opis;
            int stan; // 0 local, 1 in sync, 2 changed here, 3 changed on the server
            int ti, tk, koszt;
        } kierowcy[] = {
                {4711, "Jan", "Kowalski", "601 223 114", "Oddział Łódź", 1, 0, 0, 4500},
                {4712, "Piotr", "Wiśniewski", "602 884 120", "Chłodnie", 2, 0, 0, 4200},
                {4715, "Anna", "Zielińska", "", "Biuro", 1, 0, 3, 0},
                {4720, "Tomasz", "Wójcik", "604 118 907", "Oddział Łódź", 3, 1, 0, 4500},
                {4731, "Marek", "Kamiński", "605 771 330", "Plandeki", 1, 1, 0, 4800},
                {4733, "Paweł", "Lewandowski", "", "Nowy, szkolenie", 0, 0, 1, 3000},
                {4740, "Krzysztof", "Dąbrowski", "607 402 615", "Chłodnie", 1, 0, 0, 4200},
                {4752, "Grzegorz", "Mazur", "608 335 281", "Plandeki", 2, 1, 0, 4800},
        };
        std::int32_t xid = 8800;
        for (const auto &d : kierowcy) {
            auto r = k.NowyRekord();
            r->I_ID = d.id;
            r->S_NZ = QString::fromUtf8(d.imie);
            r->S_NW = QString::fromUtf8(d.nazwisko);
            r->S_T1 = QString::fromUtf8(d.tel);
            r->S_OP[0] = QString::fromUtf8(d.opis);
            r->I_TI = d.ti;
            r->I_TK = d.tk;
            r->I_KK1 = d.koszt;
            // The second and third costs derive from the first: 4500 gives 6000 and 9000, while 0
            // gives 1500 and 0.
            r->I_KK2 = d.koszt + 1500;
            r->I_KK3 = d.koszt * 2;
            // Times are fractions of a day, so 6.0 / 24 adds a quarter of a day, six hours.
            r->D_AO = velmo::fromQDate(QDate(2024, 3, 1)) + 6.0 / 24;
            if (d.stan == 0) {
                // The driver known only here gets -1 and no server dates.
                r->XID = -1;
            } else {
                // Incremented before use: the seven drivers with a server number get 8801 to 8807.
                r->XID = ++xid;
                r->XDATA = serwer;
                // State 2 puts the local change a day after the server's date, state 3 a day
                // before it, and state 1 on the same moment.
                r->XMODDATA = d.stan == 2 ? serwer + 1 : d.stan == 3 ? serwer - 1 : serwer;
            }
            k.Dodaj(std::move(r));
        }
        k.Sortuj();
        // k is local to this constructor, and the editor is later given just the folder, so the
        // rows must be saved here.
        k.Zapisz();

        // Kept in its own subfolder, apart from the editor's drivers.
        tabelaKonwersji = std::make_unique<TOBXML_Kierowcy>(nullptr, folder + QStringLiteral("k/"));
    }
};

Przewoznik &przewoznik()
{
    // Built on the first call and kept until the program ends, so windows that hold its folder or
    // table stay valid.
    static Przewoznik p;
    return p;
}

QWidget *edytor()
{
    // The source of card drivers is static, shared by the whole class. It is set before the editor
    // is built and cleared once the editor is shown, so that tables made for later shots do not
    // pick up driver 5102.
    TOBXML_Kierowcy::ustawZrodloKierowcowTacho([] {
        return std::vector<TKierowcaTacho>{{5102, QStringLiteral("Robert Sikora"), 0}};
    });
    auto *w = new TOEdycjaKierowcow(nullptr, przewoznik().folder);
    w->show();
    TOBXML_Kierowcy::ustawZrodloKierowcowTacho(nullptr);
    w->EkranClick(3);
    w->Ekran->clearFocus();
    return w;
}

QWidget *dodaj()
{
    // 4760 is not among the identifiers of the sample drivers. CzytajKarte is left unset, so the
    // card reader button appears disabled.
    auto *d = new TODodajKierowce();
    d->eID->setText(QStringLiteral("4760"));
    return d;
}

QWidget *konwersja()
{
    return new TOKierowcy_Konwersja(*przewoznik().tabelaKonwersji);
}

QWidget *podsumowanie()
{
    // A result filled in by hand, with no import run. The numbers must agree: 8 rows in all, 6
    // imported and the 2 listed as rejected.
    TEdycjaKierowcowLogika::TWynikCSV w;
    w.Wszystkich = 8;
    w.Zaimportowanych = 6;
    w.Niezaimportowane << QStringLiteral("Nowak Ewa;Magazyn 2") << QStringLiteral("Jan;Chłodnie");
    return new TKierowcyOknoTekstu(QStringLiteral("Podsumowanie"), w.Podsumowanie());
}

// Builds both modes of the login dialog; the flag selects the mode and the matching sample login.
QWidget *login(bool kierowca)
{
    auto *d = new TOEdycjaSubl_DefLogin();
    d->TrybKierowcy = kierowca;
    d->NumerKonta = 5123;
    d->UstawDane(kierowca ? QStringLiteral("jan.kowalski") : QStringLiteral("dyspozytor"),
                 QStringLiteral("tajne1"));
    return d;
}

} // namespace drivers_editor_shots

void registerDriversEditorShots()
{
    using namespace drivers_editor_shots;
    registerShot(QStringLiteral("TOEdycjaKierowcow"), [] { return edytor(); });
    registerShot(QStringLiteral("TODodajKierowce"), [] { return dodaj(); });
    registerShot(QStringLiteral("TOKierowcy_Konwersja"), [] { return konwersja(); });
    registerShot(QStringLiteral("TOEdycjaKierowcow_Podsumowanie"), [] { return podsumowanie(); });
    registerShot(QStringLiteral("TOEdycjaSubl_DefLogin"), [] { return login(false); });
    registerShot(QStringLiteral("TOEdycjaSubl_DefLogin_Kierowca"), [] { return login(true); });
}

} // namespace velmo
