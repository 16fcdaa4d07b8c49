// Shots of the area editor: "Obszary" on its three pages over local, server and changed areas,
// and "Nowy obszar".
#include "maps/EdycjaObszarow.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/editors/EdycjaObszarowOkno.h"
#include "reporting/ui/editors/ObszarySynchronizacja.h"
#include "shell/Ikony.h"
#include "shell/ui/EdycjaObszarow_Nowy.h"

#include <QApplication>

#include <QDir>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// One sample area. The strings are pointers to UTF-8 literals and go through `fromUtf8`, so the
// Polish letters survive. Bit 0 of `l1` decides whether the row gets a server id.
struct Przyklad
{
    const char *nazwa, *k1, *k2, *k3;
    int l1;
    int t1, t2;
};

// The editor's model over a table of its own in the shots' program folder; it goes with the
// window.
TOEdycjaObszarowOkno *okno(int strona)
{
    // the symbols' default picture, as the program's icon lists give it
    if (!ListaIkonObszarow)
        velmo::createIconLists(qApp);
    // The trailing slash is part of the folder name handed to the model. `mkpath` makes missing
    // parent folders as well and is content when the folder is already there.
    const QString katalog = velmo::programFolder() + QStringLiteral("BazyXML/obszary_shot/");
    QDir().mkpath(katalog);
    auto *model = new TOEdycjaObszarow(nullptr, katalog);
    static const Przyklad przyklady[] = {
            {"Baza Łódź - Teofilów", "Baza", "Łódź", "Rejon centralny", 1, 0, 0},
            {"Centrum dystrybucyjne Stryków", "Magazyn", "Łódź", "Rejon centralny", 3, 30, 240},
            {"Klient - Piotrków Trybunalski", "Klient", "Piotrków", "", 0, 0, 60},
            {"Myjnia TIR Tuszyn", "Serwis", "", "", 0, 0, 0},
            {"Parking strzeżony Kraków", "Parking", "Kraków", "Rejon południowy", 1, 0, 720},
            {"Stacja paliw A1 Piątek", "Stacja", "", "", 3, 0, 0},
            {"Terminal kontenerowy Gdynia", "Klient", "Gdynia", "Rejon północny", 1, 60, 480},
            {"Zakład produkcyjny Radom", "Klient", "Radom", "", 0, 0, 0},
    };
    // The ids run 101, 104, 107 and so on up to 122 for the eighth row.
    std::int32_t id = 101;
    for (const Przyklad &p : przyklady) {
        auto r = std::make_unique<TRekObszary>();
        r->ID = id;
        // With `l1` 1 or 3 the server id equals the local one, with 0 it stays 0: the second row
        // (3) gets 104, the third (0) gets 0.
        r->IDSRV = (p.l1 & 1) ? id : 0;
        r->NZ = QString::fromUtf8(p.nazwa);
        r->K1 = QString::fromUtf8(p.k1);
        r->K2 = QString::fromUtf8(p.k2);
        r->K3 = QString::fromUtf8(p.k3);
        r->L1 = p.l1;
        r->T1 = p.t1;
        r->T2 = p.t2;
        r->IK = -10;
        r->KL = velmo::kolorRGB(0, 96, 200);
        r->KN = QStringLiteral("Dyspozytor zmiany");
        r->AD = QStringLiteral("ul. Przemysłowa 12");
        r->II = QStringLiteral("Wjazd od strony bramy B");
        r->OP = QStringLiteral("Rozładunek 6:00 - 14:00, awizacja telefoniczna dzień wcześniej.");
        // The id shifts each outline so that they lie apart. Id 101 gives x = 21020000 and y =
        // 52510000; the next row is 60000 further in x and 30000 in y, while an outline is only
        // 14000 by 11000.
        const std::int32_t x = 19000000 + id * 20000, y = 51500000 + id * 10000;
        r->WW = {{x, y}, {x + 12000, y + 3000}, {x + 9000, y + 11000}, {x - 2000, y + 8000}};
        id += 3;
        model->TabelaObszarow->Dodaj(std::move(r));
    }
    model->Zapisz();
    // 104 is the id of the second sample, 101 + 3; changing the start or the step of the ids above
    // means changing it here too.
    model->ObszarDoPokazania = 104;
    auto *w = new TOEdycjaObszarowOkno(*model);
    // The model has no parent, so this connection is what frees it. `destroyed` comes from the
    // base QObject destructor, after the window's own destructor has run, so that one still has a
    // live model behind its reference.
    QObject::connect(w, &QObject::destroyed, [model] { delete model; });
    w->PageControl1->setCurrentIndex(strona);
    return w;
}

} // namespace

void registerAreaEditorShots()
{
    using velmo::registerShot;
    registerShot(QStringLiteral("TOEdycjaObszarow"), [] { return okno(0); });
    registerShot(QStringLiteral("TOEdycjaObszarow_Ustawienia"), [] { return okno(1); });
    registerShot(QStringLiteral("TOEdycjaObszarow_Informacje"), [] { return okno(2); });
    registerShot(QStringLiteral("TOObszarySynchronizacja"), [] {
        // the editor's table with its three kinds, two areas chosen
        TOEdycjaObszarowOkno *edytor = okno(0);
        // The table belongs to the editor's model, so the editor is kept, though not shown, until
        // the synchronisation window is destroyed. Deleting it then frees the model in turn.
        TOBXML_Obszary &t = *edytor->Logika.Model().TabelaObszarow;
        auto *w = new TOObszarySynchronizacja(t);
        QObject::connect(w, &QObject::destroyed, [edytor] { delete edytor; });
        w->show();
        w->Logika.Pokaz();
        w->Logika.Przelacz(2);
        w->Logika.Przelacz(5);
        return w;
    });
    registerShot(QStringLiteral("TOEdycjaObszarow_Nowy"), [] {
        // This shot does not pass through `okno`, so it has to see to the icon lists itself.
        if (!ListaIkonObszarow)
            velmo::createIconLists(qApp);
        auto *d = new TOEdycjaObszarow_Nowy();
        d->Edit1->setText(QStringLiteral("Klient - Zgierz"));
        return d;
    });
}
