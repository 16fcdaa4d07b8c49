/*
 * Writes two sample plans, one with times and one without, to a temporary folder and registers
 * shots of the plan editor and of both checkpoint dialogs. The editor shots load a plan from that
 * folder by its XID, while the dialog shots fill a checkpoint logic directly. Area names come from
 * a fixed function in place of the areas table.
 */
#include "planning/ui/PlanyTrasShots.h"

#include "planning/ui/PlanyTras_Def.h"
#include "planning/ui/PlanyTras_DefCheckpoint.h"
#include "planning/ui/PlanyTras_DefCheckpointWTK.h"
#include "platform/ui/Shots.h"
#include "tables/BXML_PlanyTras.h"

#include <QDir>
#include <QTableView>
#include <QTemporaryDir>

namespace velmo {

namespace {

// Given to the logics as their name hook; a number outside the list still gets a readable text, so
// 506 becomes "Obszar 506".
QString nazwaObszaru(std::int32_t id)
{
    switch (id) {
    case 501:
        return QStringLiteral("Baza Łódź - Widzew");
    case 502:
        return QStringLiteral("Hurtownia Kutno");
    case 503:
        return QStringLiteral("Magazyn Płock Radziwie");
    case 504:
        return QStringLiteral("Stacja paliw Gostynin");
    case 505:
        return QStringLiteral("Klient: Piekarnia Zgierz");
    default:
        return QStringLiteral("Obszar %1").arg(id);
    }
}

// The plans the shots show, in a table folder of their own.
const QString &folder()
{
    // Both statics are made once, at the first call, and the folder lives until the program ends.
    // The table itself is local: only the files it saved matter, and the editors read them through
    // the returned path.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.path() + QStringLiteral("/BazyXML/zdjecia/");
        QDir().mkpath(p);
        TOBXML_PlanyTras t(nullptr, p);
        auto timed = t.NowyRekord();
        timed->NAZWA = QStringLiteral("Łódź - Kutno - Płock");
        timed->XID = 41;
        timed->XDATA = 46000;
        timed->XMODDATA = 46000.5;
        timed->DATA = 45990;
        // Times are minutes from the first day's midnight, so 1440 + 2 * 60 = 1560 is 02:00 on the
        // next day. The -1 stands where the route has no time, before its first point and after
        // its last. The second point runs to 10:30 and the third begins at 10:00, which makes the
        // overlap.
        const std::vector<TRekBXML_Checkpoint> c{
                {501,
                 -1,
                 6 * 60,
                 0,
                 15,
                 QStringLiteral("Załadunek"),
                 QStringLiteral("rampa 3"),
                 {},
                 0},
                {502, 8 * 60, 10 * 60 + 30, 30, 30, QStringLiteral("Rozładunek"), {}, {}, 120},
                {503, 10 * 60, 12 * 60, 20, 30, QStringLiteral("Odbiór zwrotów"), {}, {}, 80},
                {504, 13 * 60, 13 * 60, 10, 0, QStringLiteral("Tankowanie"), {}, {}, 0},
                {505, 23 * 60, 1440 + 2 * 60, 30, 60, QStringLiteral("Nocny postój"), {}, {}, 0},
                {501, 1440 + 6 * 60, -1, 30, 0, QStringLiteral("Powrót"), {}, {}, 150},
        };
        timed->Checkpointy = c;
        t.Dodaj(std::move(timed));
        auto untimed = t.NowyRekord();
        untimed->NAZWA = QStringLiteral("Objazd sklepów (bez czasów)");
        // The number by which the editor shot without times opens this plan.
        untimed->XID = -1;
        untimed->I_KO = true;
        untimed->I_LD = 2;
        untimed->I_KT = kolorRGB(200, 230, 255);
        untimed->Checkpointy = std::vector<TRekBXML_Checkpoint>{
                {502,
                 0,
                 0,
                 0,
                 0,
                 QStringLiteral("Dostawa pieczywa"),
                 QStringLiteral("do 7:00"),
                 {},
                 0},
                {505, 0, 0, 0, 0, QStringLiteral("Zwrot skrzynek"), {}, {}, 40},
                {503, 0, 0, 0, 0, QStringLiteral("Odbiór"), QStringLiteral("brama B"), {}, 25},
        };
        t.Dodaj(std::move(untimed));
        // Saving comes last, so the files hold both plans in sorted order.
        t.Sortuj();
        t.Zapisz();
        return p;
    }();
    return path;
}

QWidget *editor(std::int32_t plan, bool readOnly)
{
    auto *w = new TOPlanyTras_Def(nullptr, folder());
    // The name hook is set before Przygotuj(), whose refresh already reads the grid's cells.
    w->Logika.Haki.nazwaObszaru = &nazwaObszaru;
    w->IdPlanu = plan;
    w->TylkoPodglad = readOnly;
    w->Przygotuj();
    w->show();
    // Selected after show(): showing prepares the window once more, and the model reset in that
    // refresh would drop an earlier selection.
    w->Ekran->selectRow(1);
    return w;
}

} // namespace

void registerRoutePlanShots()
{
    registerShot(QStringLiteral("TOPlanyTras_Def"), [] { return editor(41, false); });
    registerShot(QStringLiteral("TOPlanyTras_Def_BezCzasow"), [] { return editor(-1, false); });
    registerShot(QStringLiteral("TOPlanyTras_Def_Podglad"), [] { return editor(41, true); });
    registerShot(QStringLiteral("TOPlanyTras_DefCheckpoint"), [] {
        // Static, because the dialog returned from here goes on working with the logic after the
        // lambda has ended.
        static TPlanyTras_DefCheckpointLogika l(false);
        l.nazwaObszaru = &nazwaObszaru;
        l.UstawListyOpisow({QStringLiteral("Rozładunek"), QStringLiteral("Załadunek")},
                           {QStringLiteral("rampa 3")}, {});
        // 22:00 followed by 02:00, a stay over midnight: the second time, 120, is smaller than the
        // first, 1320.
        l.WczytajCheckpoint({502,
                             22 * 60,
                             2 * 60,
                             30,
                             45,
                             QStringLiteral("Rozładunek"),
                             QStringLiteral("rampa 3"),
                             {},
                             120});
        auto *d = new TOPlanyTras_DefCheckpoint(l);
        d->show();
        return d;
    });
    registerShot(QStringLiteral("TOPlanyTras_DefCheckpointWTK"), [] {
        // Built with true, for checkpoints without times; the editor chooses this dialog for such
        // a logic. The four times of the checkpoint are 0.
        static TPlanyTras_DefCheckpointLogika l(true);
        l.nazwaObszaru = &nazwaObszaru;
        l.UstawListyOpisow({QStringLiteral("Dostawa pieczywa"), QStringLiteral("Odbiór")}, {}, {});
        l.WczytajCheckpoint({505, 0, 0, 0, 0, QStringLiteral("Zwrot skrzynek"), {}, {}, 40});
        auto *d = new TOPlanyTras_DefCheckpointWTK(l);
        d->show();
        return d;
    });
}

} // namespace velmo
