/*
 * Registers three pictures of the farm vehicle picker, each set up from a fixed sample fleet so
 * that the program's own vehicle base is not needed. A registered function has agriShotPicker
 * build and show the window with the sample sources, then applies its own filter, grouping or
 * column state and returns the widget to be pictured. The order matters, because showing the
 * window fills the grid and the later steps act on the filled rows.
 */
#include "agriculture/ui/AgricultureShots.h"

#include "agriculture/ui/Qarn_WyborPojazdow2.h"
#include "core/PomoceVL.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace velmo {

namespace {

using Kol = TOknoPojazdow_DataSource::Kolumna;

std::vector<TPojazdDoWyboru> agriShotFleet()
{
    struct V
    {
        int id;
        const char *name, *reg, *make, *model, *type, *colour;
        int engine, k1, k2;
    };
    // The values follow the order of V, with the registration right after the name, which differs
    // from the field order of TPojazdDoWyboru; that is why they are copied by name below.
    const V fleet[] = {
            {21, "Ciągnik 01", "ZS 41KT", "Zetor", "Proxima 110", "ciągnik", "czerwony", 2, 1, 11},
            {22, "Ciągnik 02", "ZS 73PL", "Ursus", "C-360", "ciągnik", "niebieski", 2, 1, 12},
            {23, "Kombajn Lexion", "ZS 10KM", "Claas", "Lexion 760", "kombajn", "zielony", 2, 2,
             11},
            {24, "Kombajn Bizon", "ZS 22KM", "Bizon", "Z056", "kombajn", "żółty", 2, 2, 12},
            {25, "Ładowarka", "ZS 5LD", "Manitou", "MLT 735", "ładowarka", "czerwony", 2, 3, 11},
            {26, "Opryskiwacz", "ZS 6OP", "Amazone", "Pantera 4502", "opryskiwacz", "zielony", 2, 4,
             12},
            {27, "Pick-up serwisowy", "ZS 810SE", "Toyota", "Hilux", "dostawczy", "biały", 1, 5,
             11},
            {28, "Ciągnik 03", "ZS 44KT", "John Deere", "6155R", "ciągnik", "zielony", 2, 1, 11},
            {29, "Ciągnik 04", "ZS 45KT", "New Holland", "T7.270", "ciągnik", "niebieski", 3, 1,
             12},
            {30, "Sieczkarnia", "ZS 9SC", "Krone", "BiG X 580", "sieczkarnia", "zielony", 2, 2, 12},
            {31, "Samochód kierownika", "ZS 1234A", "Skoda", "Octavia", "osobowy", "szary", 1, 5,
             11},
    };
    std::vector<TPojazdDoWyboru> out;
    for (const V &v : fleet) {
        TPojazdDoWyboru p;
        p.Id = v.id;
        // Serial numbers are derived from the ids, so they are unique as long as the ids are: id
        // 21 gives 40121.
        p.SN = 40100 + v.id;
        p.Nazwa = QString::fromUtf8(v.name);
        p.Rejestracja = QString::fromUtf8(v.reg);
        p.Marka = QString::fromUtf8(v.make);
        p.Model = QString::fromUtf8(v.model);
        p.Typ = QString::fromUtf8(v.type);
        p.Kolor = QString::fromUtf8(v.colour);
        p.TypSilnika = v.engine;
        // Two of the four category slots are used, the kind of vehicle (1 to 5) and the farm (11
        // or 12); the -1 slots come out as empty texts.
        p.Kategorie = {v.k1, v.k2, -1, -1};
        out.push_back(p);
    }
    return out;
}

// Stands in for the category name cache and has to cover each id used in the fleet. A negative id
// gives an empty text and an unlisted one, such as 7, gives "Brak w bazie".
QString agriShotCategory(std::int32_t id)
{
    switch (id) {
    case 1:
        return QStringLiteral("Ciągniki");
    case 2:
        return QStringLiteral("Kombajny");
    case 3:
        return QStringLiteral("Ładowarki");
    case 4:
        return QStringLiteral("Opryskiwacze");
    case 5:
        return QStringLiteral("Samochody");
    case 11:
        return QStringLiteral("Gospodarstwo Brzezie");
    case 12:
        return QStringLiteral("Gospodarstwo Adamów");
    default:
        return id < 0 ? QString() : QStringLiteral("Brak w bazie");
    }
}

TOQarn_WyborPojazdow2 *agriShotPicker(char mode, std::vector<TRekWybranyPojazd> chosen,
                                      QWidget *parent = nullptr)
{
    // This table is shared by the program, so it is filled only while its first entry is empty and
    // names already loaded are kept. It has to be ready before the window is shown, since filling
    // the rows looks up the engine names.
    if (PomoceVL::TypySilnika[0].isEmpty())
        PomoceVL::TypySilnika
                = {QStringLiteral("Benzyna"), QStringLiteral("Diesel"), QStringLiteral("LPG")};
    auto *w = new TOQarn_WyborPojazdow2(parent);
    // The sources, mode and chosen list have to be in place before show(), which reads them to
    // fill and select the rows.
    w->Dane.pojazdy = agriShotFleet;
    w->Dane.nazwaKategorii = agriShotCategory;
    w->Dane.TrybWyboru = mode;
    w->Dane.PomijanyPojazd = 0;
    w->Dane.Wybrane = std::move(chosen);
    // Given a parent, the picker is to lie inside it as a plain child and not open as a separate
    // window. Changing window flags hides a widget, so this comes before show().
    if (parent)
        w->setWindowFlags(Qt::Widget);
    w->show(); // the showing fills the grid; what the shot shows comes after it
    w->resize(1000, 460);
    // Lets the pending show and resize events run, so the caller works on a grid that is already
    // laid out.
    QApplication::processEvents();
    return w;
}

} // namespace

void registerAgricultureShots()
{
    registerShot(QStringLiteral("TOQarn_WyborPojazdow2_W_filtr"), [] {
        // The chosen vehicles are two tractors (21 and 28) and a combine harvester (24), so the
        // selection is wider than the tractor text filtered for.
        TOQarn_WyborPojazdow2 *w = agriShotPicker('W', {{21, 88}, {28, 88}, {24, 88}});
        w->tvPojazdy->setColumnFilterText(Kol::tvPojazdyColumn2, QStringLiteral("ciągnik*"));
        return w;
    });
    registerShot(QStringLiteral("TOQarn_WyborPojazdow2_W_grupy"), [] {
        TOQarn_WyborPojazdow2 *w = agriShotPicker('W', {{21, 88}, {22, 88}, {29, 88}});
        w->tvPojazdy->groupByColumn(Kol::tvPojazdyColumn5);
        // The table view counts columns by position, so the column's identifier is translated by
        // columnOf first.
        w->tvPojazdy->table()->sortByColumn(w->Zrodlo->columnOf(Kol::tvPojazdyColumn2),
                                            Qt::AscendingOrder);
        // the farm's vehicles of the second group folded
        for (int r = 0; r < w->tvPojazdy->table()->model()->rowCount(); ++r) {
            // Only group headings are tested, so an ordinary row holding the same word is not
            // folded. "Samochody" is the text of category 5, which vehicles 27 and 31 carry.
            if (w->tvPojazdy->isGroupRow(r)
                && w->tvPojazdy->table()->model()->index(r, 0).data().toString().contains(
                        QStringLiteral("Samochody")))
                w->tvPojazdy->setGroupExpanded(r, false);
        }
        return w;
    });
    registerShot(QStringLiteral("TOQarn_WyborPojazdow2_P_kolumny"), [] {
        // the chooser is a window of its own: the shot lays it, with its caption, over the
        // picker in one frame, shown first so that the picker is shown once
        auto *frame = new QWidget;
        frame->resize(1000, 460);
        frame->show();
        TOQarn_WyborPojazdow2 *w = agriShotPicker('P', {}, frame);
        w->setGeometry(0, 0, 1000, 460);
        // Two columns are hidden before the chooser is opened, so that it has entries to list.
        w->tvPojazdy->setColumnHidden(Kol::tvPojazdyColumn9, true);
        w->tvPojazdy->setColumnHidden(Kol::tvPojazdyColumn13, true);
        QTableView *t = w->tvPojazdy->table();
        // Row 3 is the fourth one, counted from 0; the Rows flag widens the single cell to the
        // whole row and ClearAndSelect drops any earlier selection.
        t->selectionModel()->select(t->model()->index(3, 0), QItemSelectionModel::ClearAndSelect
                                                                     | QItemSelectionModel::Rows);
        QWidget *chooser = w->tvPojazdy->showHiddenColumnsChooser(QPoint(0, 0));
        auto *box = new QFrame(frame);
        // The style sheet below selects by this name, so the border and background apply to the
        // box alone and are not inherited by the caption and the chooser.
        box->setObjectName(QStringLiteral("RamkaUkrytych"));
        box->setStyleSheet(QStringLiteral("#RamkaUkrytych { background: #f4f6fb;"
                                          " border: 1px solid #7d89a6; }"));
        auto *lay = new QVBoxLayout(box);
        lay->setContentsMargins(1, 1, 1, 1);
        lay->setSpacing(0);
        // Once embedded, the chooser has no title bar of its own, so its window title is repeated
        // in a label.
        auto *caption = new QLabel(chooser->windowTitle(), box);
        caption->setStyleSheet(QStringLiteral(
                "background: #4a5a80; color: white; padding: 3px 6px; font-weight: bold;"));
        lay->addWidget(caption);
        // Passing Qt::Widget turns the chooser from a window into a child of the box. Reparenting
        // hides a widget, so it is done before the box is shown.
        chooser->setParent(box, Qt::Widget);
        lay->addWidget(chooser, 1);
        box->setGeometry(620, 130, 220, 230);
        box->show();
        // Picker and box are siblings inside the frame and overlap, so the box has to be on top in
        // the stacking order to be visible.
        box->raise();
        return frame;
    });
}

} // namespace velmo
