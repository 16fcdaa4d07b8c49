// A refrigerated van's virtual inputs: the cargo doors, the refrigeration unit and the tail lift,
// with one input renamed twice over the past year; the kind dialog over a new input, the archive
// of older names and the date dialog.
#include "fleet/ui/WejsciaWirtualneShots.h"

#include "core/DateTime.h"
#include "core/TColor.h"
#include "fleet/ui/PojazdWejsciaWirtualne.h"
#include "platform/ui/Shots.h"
#include "shell/Ikony.h"
#include "shell/ui/WprowadzDate.h"

#include <QApplication>
#include <QTemporaryDir>

namespace velmo {

namespace virtual_inputs_shots {

// The records are stored under this number and the window is opened for it, so both uses must
// agree.
constexpr std::int32_t kSnFurgonetki = 100004;

// The table folder for the shots, filled once (it lives while the program does).
QString folderWejsc()
{
    // Declared before the folder text, whose initialiser needs its path. Later calls skip the
    // filling and return the same path.
    static QTemporaryDir dir;
    static const QString folder = [] {
        const QString f = dir.path() + QStringLiteral("/");
        TOBXML_WejsciaWirtualne t(nullptr, f);
        struct Wejscie
        {
            const char *nazwa;
            std::int32_t li, ma, kn, kt, rd, ik;
        };
        const Wejscie wejscia[] = {
                {"Drzwi ładowni otwarte", 0x004, 0x004, kolorRGB(255, 255, 255), kolorRGB(200, 40, 40), 65131, 3},
                {"Agregat chłodniczy pracuje", 0x010, 0x030, kolorRGB(0, 0, 0), kolorRGB(150, 210, 255), 65132, 7},
                {"Winda załadowcza", 0x040, 0x040, kolorRGB(0, 0, 0), kolorRGB(255, 220, 120), 65131, 2},
                {"Silnik na postoju", 0x001, 0x003, kolorRGB(255, 255, 255), kolorRGB(90, 90, 160), 65133, 5},
        };
        // Read once, so all records and older names are dated from the same moment.
        const TDateTime teraz = velmo::now();
        int xid = 500;
        for (const Wejscie &w : wejscia) {
            auto r = t.NowyRekord();
            r->SN = kSnFurgonetki;
            r->DATA = teraz - 200 + xid;
            // Raised before it is stored, so the records get 501 to 504. The test for 502 below
            // therefore picks the second entry, the refrigeration unit.
            r->XID = ++xid;
            r->NAZWA = QString::fromUtf8(w.nazwa);
            r->I_LI = w.li;
            r->I_MA = w.ma;
            r->I_KN = w.kn;
            r->I_KT = w.kt;
            r->I_RD = w.rd;
            r->I_IK = w.ik;
            if (xid == 502) {
                // Older names are dated in whole days, newest first: 41, 190 and 320 days back.
                const std::int32_t dzis = std::int32_t(velmo::dayNumber(teraz));
                r->Sloty[0] = {dzis - 41, QStringLiteral("Agregat chłodniczy"), 0, kolorRGB(180, 220, 255), 7};
                r->Sloty[1] = {dzis - 190, QStringLiteral("Chłodnia - praca"), 0, kolorRGB(200, 255, 200), 4};
                r->Sloty[2] = {dzis - 320, QStringLiteral("Wejście 5"), 0, kolorRGB(230, 230, 230), 0};
            }
            // The record is moved into the table, so everything, the older names included, has to
            // be set before this call.
            t.Dodaj(std::move(r));
        }
        const char *const rodzaje[] = {"Ładownia", "Chłodnia", "Silnik"};
        // The kinds have consecutive numbers starting at kRodzaj1; one that the table does not
        // hold is skipped.
        for (std::int32_t k = 0; k < 3; ++k)
            if (TRekBXML_WejscieWirtualne *r = t.RekordSpecjalny(TOBXML_WejsciaWirtualne::kRodzaj1 + k))
                r->NAZWA = QString::fromUtf8(rodzaje[k]);
        t.UstawNazwySpecjalne();
        t.Sortuj();
        // Must come after the naming and sorting: the table is local and the windows receive only
        // the folder, so whatever is not written here is lost to them.
        t.Zapisz();
        return f;
    }();
    return folder;
}

// Every call makes a new window over the same folder. The icon lists are created only if they do
// not exist yet, which needs a running QApplication.
TOPojazdWejsciaWirtualne *okno()
{
    // the input pictures' default, as the program's icon lists give it
    if (!ListaIkonWejsc)
        velmo::createIconLists(qApp);
    auto *w = new TOPojazdWejsciaWirtualne(nullptr, folderWejsc());
    w->Pokaz(kSnFurgonetki);
    // A row has to be chosen here because the shot of older names dereferences Logika.Wybrany.
    w->WybierzWiersz(0);
    w->OdswiezEkran();
    return w;
}

} // namespace virtual_inputs_shots

void registerVirtualInputsShots()
{
    registerShot(QStringLiteral("Wejścia wirtualne"), [] { return virtual_inputs_shots::okno(); });
    registerShot(QStringLiteral("Wprowadź dane wejścia wirtualnego"), [] {
        auto *d = new TODodajWeWirt;
        // Uses the same kind number as the "Silnik na postoju" record above.
        d->Ustaw(QStringLiteral("Czujnik paliwa - zbiornik 2"), 65133);
        return d;
    });
    registerShot(QStringLiteral("Starsze opisy wejścia"), [] {
        // Static, so the window is built on the first request and then kept. The record passed
        // below by reference belongs to its logic and must not disappear while the dialog is being
        // made.
        static TOPojazdWejsciaWirtualne *w = virtual_inputs_shots::okno();
        TRekBXML_WejscieWirtualne *r = w->Logika.Wybrany;
        return new TOWejsciaWirtualne_StarszeNazwy(*r);
    });
    registerShot(QStringLiteral("Wprowadź datę"), [] {
        auto *d = new TOWprowadzDate;
        // 41 days back, the same day as the newest older name in the table.
        d->Data->UstawDate(velmo::now() - 41);
        return d;
    });
}

} // namespace velmo
