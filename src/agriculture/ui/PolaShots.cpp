/*
 * Builds the field windows with sample data and registers a builder for each under a shot name.
 * For the drawing window, rysunek opens it and paints the map, narysuj replays clicks straight on
 * Logika, and wypelnione combines them into one of three states. For the two table windows,
 * tabelaPol saves five sample fields to a temporary folder and hands the table on. The drawing
 * window must be shown before it is given a state, because showing it resets the tools and starts
 * the timers.
 */
#include "agriculture/ui/PolaShots.h"

#include "agriculture/ui/Qarn_DefinicjaObszaruVuzIvivor.h"
#include "agriculture/ui/Qarn_ObszarySynchronizacja.h"
#include "agriculture/ui/Qarn_RolnEdycjaObszarow.h"
#include "core/Oglowny.h"
#include "maps/MapaWektorowa.h"
#include "platform/ui/Shots.h"
#include "shell/Ikony.h"
#include "tables/BXML_Obszary.h"

#include <QApplication>
#include <QDir>
#include <QTableWidget>
#include <QTemporaryDir>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace field_shots {

constexpr double kSzer = 52.2297, kDlug = 21.0122;

// A field of 8 vertices around the view's centre with two cut-outs, in pixels of a 1000 x 640
// paint area.
const QPoint kPole[] = {{230, 140}, {610, 110}, {800, 210}, {830, 420}, {700, 540}, {380, 560}, {210, 450}, {180, 280}};
const QPoint kWycinek1[] = {{640, 240}, {740, 260}, {730, 340}, {620, 330}};
const QPoint kWycinek2[] = {{300, 380}, {380, 370}, {400, 440}, {320, 470}, {280, 430}};

QString folderPol()
{
    // Static, so the folder lasts for the whole run and both table windows share it; QTemporaryDir
    // deletes it when it is destroyed.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.path() + QStringLiteral("/BazyXML/demo/");
        QDir().mkpath(p);
        return p;
    }();
    return path;
}

TOQarn_DefinicjaObszaruVuzIvivor *rysunek(const std::function<void(TOMapaWektorowa &)> &kafle)
{
    auto *w = new TOQarn_DefinicjaObszaruVuzIvivor();
    w->resize(1120, 720);
    w->UstawSrodek(kSzer, kDlug, 15);
    w->Logika.KolorPola = 0x9030c030u;
    w->show();
    QApplication::processEvents();
    // showEvent has started both timers; stopped here, they can neither repaint nor scroll the map
    // under the clicks that follow.
    w->Timer1.stop();
    w->TiScroll.stop();
    w->Rysuj();
    if (kafle) {
        // The first Rysuj has passed centre, zoom and size to Widok, so kafle gets the map of this
        // very view and the second Rysuj paints the result.
        kafle(w->Widok.Mapa());
        w->Widok.OczekiwanieKafelkow = 0;
        w->Rysuj();
    }
    return w;
}

void narysuj(TOQarn_DefinicjaObszaruVuzIvivor *w, const QPoint *pkt, int n, TQarn_DefinicjaObszaruLogika::Narzedzie nr,
             bool zamknij = true)
{
    w->Logika.UstawNarzedzie(nr, true);
    for (int i = 0; i < n; ++i) {
        w->Logika.MouseDown(pkt[i].x(), pkt[i].y());
        w->Logika.MouseUp(pkt[i].x(), pkt[i].y());
        w->Logika.OdbudujEkran();
    }
    if (zamknij) {
        // The polygon is closed by a click beside its first vertex, at (231, 141) for kPole, not
        // exactly on it.
        w->Logika.MouseDown(pkt[0].x() + 1, pkt[0].y() + 1);
        w->Logika.MouseUp(pkt[0].x() + 1, pkt[0].y() + 1);
    }
}

// tryb 0 gives the field with both cut-outs, 1 the same in edit mode, and 2 the field with the
// first cut-out still open.
QWidget *wypelnione(const std::function<void(TOMapaWektorowa &)> &kafle, int tryb)
{
    TOQarn_DefinicjaObszaruVuzIvivor *w = rysunek(kafle);
    using L = TQarn_DefinicjaObszaruLogika;
    narysuj(w, kPole, 8, L::NarzWielokat);
    if (tryb != 2) {
        narysuj(w, kWycinek1, 4, L::NarzGumkaWielokat);
        narysuj(w, kWycinek2, 5, L::NarzGumkaWielokat);
    }
    if (tryb == 1) {
        w->Logika.UstawEdycje(true);
        w->Logika.OdbudujEkran();
        w->Logika.MouseDown(500, 300);
        w->Logika.MouseUp(500, 300);
        // No MouseUp follows this press, so the picture has the button held on vertex (800, 210).
        w->Logika.MouseDown(kPole[2].x(), kPole[2].y());
    }
    if (tryb == 2) {
        narysuj(w, kWycinek1, 4, L::NarzGumkaWielokat, false);
        w->Logika.MouseMove(kWycinek1[0].x() + 3, kWycinek1[0].y() + 4, false);
    }
    w->Rysuj();
    return w;
}

std::shared_ptr<TOBXML_Obszary> tabelaPol()
{
    // the editor reads the program's table folder
    if (oglowny)
        oglowny->KatalogBaz = folderPol();
    auto t = std::make_shared<TOBXML_Obszary>();
    t->UsunWszystkie();
    const struct
    {
        const char *nazwa, *k1, *k2;
        int l1, kl;
    } pola[] = {{"Działka za stodołą", "Pszenica", "Gospodarstwo A", 0, int(0x8040c040)},
                {"Łąka nad rzeką", "Trawy", "Gospodarstwo A", 1, int(0x80c08040)},
                {"Pole przy lesie", "Kukurydza", "Gospodarstwo B", 3, int(0x804080c0)},
                {"Pole pod wsią", "Rzepak", "Gospodarstwo B", 1, int(0x8000c0c0)},
                {"Sad jabłoniowy", "Sad", "Gospodarstwo A", 0, int(0x802060e0)}};
    int id = 1;
    for (const auto &p : pola) {
        auto r = std::make_unique<TRekObszary>();
        // The number is 2612 and the id padded to 11 digits, so id 1 gives 261200000000001.
        t->InicjujPole(*r, QString::fromUtf8(p.nazwa), QStringLiteral("2612%1").arg(id, 11, 10, QLatin1Char('0')));
        r->ID = id;
        r->K1 = QString::fromUtf8(p.k1);
        r->K2 = QString::fromUtf8(p.k2);
        r->L1 = p.l1;
        r->IDSRV = p.l1 ? 500 + id : 0;
        r->KL = p.kl;
        r->IK = id;
        const int d = id * 3000;
        // Corners are in millionths of a degree, longitude first. Each rectangle is 6000 wide and
        // starts 3000 further east than the last, so neighbours overlap by half; id 1 runs from
        // 21.013 to 21.019.
        r->WW = {{21010000 + d, 52229000}, {21016000 + d, 52229000}, {21016000 + d, 52233000}, {21010000 + d, 52233000}};
        t->Dodaj(std::move(r));
        ++id;
    }
    t->Sortuj();
    t->ProstokatyOtaczajace();
    t->Zapisz();
    return t;
}

QWidget *edytor()
{
    // the icons' default picture, as the program's icon lists give it
    if (!ListaIkonObszarow)
        velmo::createIconLists(qApp);
    auto t = tabelaPol();
    auto *w = new TOQarn_RolnEdycjaObszarow();
    w->resize(1400, 580);
    w->show();
    QApplication::processEvents();
    w->tvObszary->setCurrentCell(1, 1);
    w->Filtry[0]->setText(QStringLiteral("o*"));
    w->cbKat3->setEditText(QStringLiteral("Sezon 2026"));
    return w;
}

QWidget *synchronizacja()
{
    // Static, because the window is built on this table and list and outlives the function; a
    // second call replaces the table.
    static std::shared_ptr<TOBXML_Obszary> t;
    static TRekListaPol lista;
    t = tabelaPol();
    auto *w = new TOQarn_ObszarySynchronizacja(*t, lista, {});
    w->resize(900, 420);
    w->show();
    QApplication::processEvents();
    w->btZaznaczNiezs->click();
    return w;
}

} // namespace field_shots

void registerFieldShots(std::function<void(TOMapaWektorowa &)> kafle)
{
    // kafle is captured by value, since a builder may run after this function's argument is gone.
    registerShot(QStringLiteral("TOQarn_DefinicjaObszaruVuzIvivor"),
                 [kafle] { return field_shots::wypelnione(kafle, 0); });
    registerShot(QStringLiteral("TOQarn_DefinicjaObszaruVuzIvivor.Edycja"),
                 [kafle] { return field_shots::wypelnione(kafle, 1); });
    registerShot(QStringLiteral("TOQarn_DefinicjaObszaruVuzIvivor.Rysowanie"),
                 [kafle] { return field_shots::wypelnione(kafle, 2); });
    registerShot(QStringLiteral("TOQarn_RolnEdycjaObszarow"), [] { return field_shots::edytor(); });
    registerShot(QStringLiteral("TOQarn_ObszarySynchronizacja"), [] { return field_shots::synchronizacja(); });
}

} // namespace velmo
