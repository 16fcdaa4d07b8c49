// The farm vehicle picker's window, shown modally with scripted answers: the call protocol in
// both modes, the name filter's pattern, "Nr" after sorting, the popup and the layout file.
#include "agriculture/ui/Qarn_WyborPojazdow2.h"
#include "agriculture/ui/Roln_BazaKomponentow.h"
#include "core/Cp1250.h"
#include "reporting/ui/output/ReportGridView.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Kol = TOknoPojazdow_DataSource::Kolumna;

// The window is declared last and so destroyed first, while the scripted answers and the temporary
// folder still exist.
struct FpgFixture
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    std::unique_ptr<TOQarn_WyborPojazdow2> w;

    FpgFixture()
    {
        // The source file is UTF-8 and gets converted below. EXPECT is used because googletest's
        // ASSERT macros cannot be used in a constructor.
        QFile lang(QStringLiteral(VELMO_SOURCE_DIR "/lang/WyborPojazdow2.txt"));
        EXPECT_TRUE(lang.open(QIODevice::ReadOnly));
        // the program ships its language files in cp1250
        dir.write(QStringLiteral("lang/WyborPojazdow2.txt"),
                  velmo::toCp1250(QString::fromUtf8(lang.readAll())));
        // Built only after the language file is in place. The constructor already works in the
        // temporary folder, as the first test's check for the cfg folder shows.
        w = std::make_unique<TOQarn_WyborPojazdow2>();
        // The data is chosen for the tests: "abc" stands at the end, at the start and in the
        // middle of a name, and the order by registration differs from the order by name.
        w->Dane.pojazdy = [] {
            // (id, name, registration, category 1)
            const std::tuple<int, const char *, const char *, int> v[] = {
                    {11, "Traktor abc", "WB 300", 1},  {12, "abc Kombajn", "WB 100", 2},
                    {13, "Zetor xabcx", "WB 200", 1},  {14, "Bizon", "WA 900", 2},
                    {15, "Claas Lexion", "WA 500", 1},
            };
            std::vector<velmo::TPojazdDoWyboru> out;
            for (const auto &[id, name, reg, kat] : v) {
                velmo::TPojazdDoWyboru p;
                p.Id = id;
                // Kept different from Id, so that a mix-up of the two numbers would show in the
                // results.
                p.SN = 1000 + id;
                p.Nazwa = QString::fromUtf8(name);
                p.Rejestracja = QString::fromUtf8(reg);
                // Only the first category is set; for the -1 of the others nazwaKategorii gives an
                // empty name.
                p.Kategorie = {kat, -1, -1, -1};
                out.push_back(p);
            }
            return out;
        };
        w->Dane.nazwaKategorii = [](std::int32_t id) {
            return id == 1   ? QStringLiteral("Ciągniki")
                   : id == 2 ? QStringLiteral("Kombajny")
                             : QString();
        };
    }

    // Shows the window modally and runs `script` inside its showing.
    void run(const std::function<void()> &script)
    {
        bool ran = false;
        // exec() blocks until the window closes, so the script is queued beforehand and runs from
        // the event loop that exec() starts. The locals captured by reference stay valid, because
        // exec() returns before they go out of scope.
        QTimer::singleShot(0, w.get(), [&] {
            ran = true;
            // A failed ASSERT inside the script leaves only the script, so control still gets to
            // the reject below. Without that step a script that does not close the window would
            // leave exec() waiting forever.
            script();
            if (w->isVisible())
                w->reject();
        });
        w->exec();
        // If the script never ran, none of its checks would have been made and the test would pass
        // without testing anything.
        EXPECT_TRUE(ran);
    }

    QTableView *table() const { return w->tvPojazdy->table(); }
    // The row is counted as displayed, after filtering and sorting. The column constant is an id
    // and has to go through columnOf to become a model column.
    QString nameAt(int viewRow) const
    {
        return table()
                ->model()
                ->index(viewRow, Zrodlo()->columnOf(Kol::tvPojazdyColumn2))
                .data()
                .toString();
    }
    // Asks the window each time instead of keeping the pointer, since the layout test replaces the
    // window.
    TOknoPojazdow_DataSource *Zrodlo() const { return w->Zrodlo; }
    // Keeps the order of Wybrane, which the first test relies on to tell grid order from the
    // caller's order.
    std::vector<int> chosenIds() const
    {
        std::vector<int> ids;
        for (const auto &v : w->Dane.Wybrane)
            ids.push_back(v.IdPojazdu);
        return ids;
    }
};

} // namespace

TEST(FarmPickerWindow, SeveralVehiclesComeBackInGridOrderAndCancelKeepsTheList)
{
    FpgFixture f;
    EXPECT_TRUE(QFile::exists(f.dir.file(QStringLiteral("raporty/OknoWyboruPojazdow/cfg"))));
    // names in order: abc Kombajn 12, Bizon 14, Claas Lexion 15, Traktor abc 11, Zetor xabcx 13
    for (const bool ok : {true, false}) {
        // Everything the caller passes in is set again for each round, because the round before
        // has changed the list and the result.
        f.w->Dane.TrybWyboru = 'W';
        f.w->Dane.PomijanyPojazd = 0;
        f.w->WyczyscWybrane();
        // Given deliberately out of grid order. In the name order above, 12, 11 and 13 stand in
        // rows 0, 3 and 4, which must be selected when the window opens.
        f.w->Dane.Wybrane = {{13, 88}, {12, 88}, {11, 88}};
        f.run([&] {
            EXPECT_EQ(f.w->windowTitle(), QStringLiteral("Szczegółowy wybór pojazdów"));
            EXPECT_EQ(f.w->tvPojazdy->selectedModelRows(), (std::vector<int>{0, 3, 4}));
            if (ok)
                f.w->Button1->click();
            else
                f.w->Button2->click();
        });
        if (ok) {
            // With several vehicles the result is only a yes or no flag and the choice itself is
            // in Wybrane; with one vehicle the result is the vehicle's id.
            EXPECT_EQ(f.w->Dane.Wynik, 1);
            EXPECT_EQ(f.chosenIds(), (std::vector<int>{12, 11, 13}));
        } else {
            EXPECT_EQ(f.w->Dane.Wynik, 0);
            // Cancelling leaves the list exactly as it was passed in, in the caller's order too.
            EXPECT_EQ(f.chosenIds(), (std::vector<int>{13, 12, 11}));
        }
    }
    // "OK" with nothing selected closes with no result
    f.w->Dane.Wybrane.clear();
    // The list was emptied first, so no row is selected on opening, and "OK" must then look like a
    // cancel to the caller.
    f.run([&] { f.w->Button1->click(); });
    EXPECT_EQ(f.w->Dane.Wynik, 0);
}

TEST(FarmPickerWindow, OneVehicleByADoubleClickAndThePopup)
{
    FpgFixture f;
    f.w->Dane.TrybWyboru = 'P';
    f.w->Dane.PomijanyPojazd = 0;
    f.run([&] {
        QTableView *t = f.table();
        EXPECT_EQ(t->selectionMode(), QAbstractItemView::SingleSelection);
        // The window opens with no current row, so a vehicle has to be picked before there is
        // anything to return.
        EXPECT_FALSE(t->currentIndex().isValid());
        // the popup opens on the release of the right button; the select items are off here
        const QRect cell = t->visualRect(t->model()->index(1, 1));
        QTest::mouseRelease(t->viewport(), Qt::RightButton, {}, cell.center());
        EXPECT_TRUE(f.w->PopupMenu->isVisible());
        QStringList items;
        for (QAction *a : f.w->PopupMenu->actions())
            items << a->text();
        EXPECT_EQ(items,
                  (QStringList{QStringLiteral("Odznacz wszystko"),
                               QStringLiteral("Zaznacz wszystko"), QStringLiteral("Wybór kolumn"),
                               QStringLiteral("Czyść filtry"), QStringLiteral("Czyść grupy")}));
        // In the one-vehicle mode the select items stay in the menu but are disabled; only mode
        // 'W' can use them.
        EXPECT_FALSE(f.w->bbZaznaczWszystko->isEnabled());
        EXPECT_FALSE(f.w->bbOdznaczWszystko->isEnabled());
        f.w->PopupMenu->close();
        // The click picks row 1 and the double click then confirms it and closes the window, so
        // run() has nothing left to reject.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cell.center());
    });
    // Row 1 in the order by name is Bizon, and the result in this mode is its id.
    EXPECT_EQ(f.w->Dane.Wynik, 14);
    EXPECT_EQ(f.w->Dane.WybranaNazwa, QStringLiteral("Bizon"));
}

// The typed text has to match the end of the name, ignoring case, with * for any run of characters
// and ? for exactly one. A closing * therefore turns it into a search anywhere in the name.
TEST(FarmPickerWindow, NameFilterPatternAndTheTrackingGridsPattern)
{
    FpgFixture f;
    f.w->Dane.TrybWyboru = 'W';
    f.run([&] {
        // Filter fields are found by object name, "Filtr" followed by the column id, so changing
        // that naming breaks this lookup.
        auto *name = f.w->tvPojazdy->findChild<QLineEdit *>(
                QStringLiteral("Filtr%1").arg(Kol::tvPojazdyColumn2));
        ASSERT_NE(name, nullptr);
        EXPECT_FALSE(f.w->tvPojazdy
                             ->findChild<QLineEdit *>(
                                     QStringLiteral("Filtr%1").arg(Kol::tvPojazdy_Col_Nr))
                             ->isEnabled());
        struct Case
        {
            const char *typed;
            QStringList names;
        };
        // "abc" finds only the name ending in it, not "abc Kombajn" or "Zetor xabcx"; "ABC*" finds
        // all three. The last case is empty and brings back every row for the steps that follow.
        const Case cases[] = {
                {"abc", {QStringLiteral("Traktor abc")}},
                {"ABC*",
                 {QStringLiteral("abc Kombajn"), QStringLiteral("Traktor abc"),
                  QStringLiteral("Zetor xabcx")}},
                {"lexion", {QStringLiteral("Claas Lexion")}},
                {"b?zon", {QStringLiteral("Bizon")}},
                {"",
                 {QStringLiteral("abc Kombajn"), QStringLiteral("Bizon"),
                  QStringLiteral("Claas Lexion"), QStringLiteral("Traktor abc"),
                  QStringLiteral("Zetor xabcx")}},
        };
        for (const Case &c : cases) {
            // Setting the text filters at once, with no Enter needed, so the rows can be read
            // straight away.
            name->setText(QString::fromUtf8(c.typed));
            QStringList shown;
            for (int r = 0; r < f.table()->model()->rowCount(); ++r)
                shown << f.nameAt(r);
            EXPECT_EQ(shown, c.names) << c.typed;
        }
        // the value list of a category column
        EXPECT_EQ(f.w->tvPojazdy->filterValueList(Kol::tvPojazdyColumn5),
                  (QStringList{QStringLiteral("Ciągniki"), QStringLiteral("Kombajny")}));
        // Narrows the grid to one row first, so that the return to five rows proves the menu item
        // cleared the filter.
        name->setText(QStringLiteral("abc"));
        f.w->bbCzyscFiltry->trigger();
        EXPECT_TRUE(name->text().isEmpty());
        EXPECT_EQ(f.table()->model()->rowCount(), 5);
        // the select items of mode 'W', and Ctrl+A as "Zaznacz wszystko"
        f.w->bbZaznaczWszystko->trigger();
        EXPECT_EQ(f.w->tvPojazdy->selectedModelRows().size(), 5u);
        f.w->bbOdznaczWszystko->trigger();
        EXPECT_TRUE(f.w->tvPojazdy->selectedModelRows().empty());
        QTest::keyClick(f.table(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(f.w->tvPojazdy->selectedModelRows().size(), 5u);
    });
    // a grid as the web-map tracking window builds it keeps the value anywhere
    velmo::grid::RowTableModel<velmo::TRekWierszPojazdu> m(
            {{velmo::grid::ColumnSpec{1, QStringLiteral("Pojazd")},
              [](const velmo::TRekWierszPojazdu &r) {
                  return QVariant(r.Nazwa);
              }}});
    velmo::TRekWierszPojazdu a, b;
    a.Nazwa = QStringLiteral("xabcx");
    b.Nazwa = QStringLiteral("zzz");
    m.setRows({a, b});
    // Declared after the model and so destroyed before it; the view never holds a model that is
    // gone.
    velmo::ReportGridView tracking;
    tracking.setModel(&m);
    // Here "abc" finds "xabcx" without a *. Matching at the end of the text is the picker's own
    // setting and must not become the default of the shared grid.
    tracking.setColumnFilterText(1, QStringLiteral("abc"));
    EXPECT_EQ(tracking.table()->model()->rowCount(), 1);
}

TEST(FarmPickerWindow, NrCountsTheViewOrderAfterSortingAndGrouping)
{
    FpgFixture f;
    f.w->Dane.TrybWyboru = 'W';
    f.run([&] {
        velmo::ReportGridView *g = f.w->tvPojazdy;
        QTableView *t = f.table();
        const int reg = f.Zrodlo()->columnOf(Kol::tvPojazdyColumn4);
        // By registration the first rows are 15, 14 and 12. The numbers must still run 1, 2, 3,
        // since they follow the displayed order and not the model's.
        t->sortByColumn(reg, Qt::AscendingOrder);
        QStringList regs;
        for (int r = 0; r < 3; ++r) {
            regs << t->model()->index(r, reg).data().toString();
            EXPECT_EQ(g->dataRowNumber(r), r + 1);
        }
        EXPECT_EQ(regs, (QStringList{QStringLiteral("WA 500"), QStringLiteral("WA 900"),
                                     QStringLiteral("WB 100")}));
        // a click on "Nr" leaves the sorting as it was
        t->sortByColumn(f.Zrodlo()->columnOf(Kol::tvPojazdy_Col_Nr), Qt::AscendingOrder);
        // "Nr" depends on the row order itself, so sorting by it would mean nothing; the earlier
        // column keeps both the indicator and the order.
        EXPECT_EQ(t->horizontalHeader()->sortIndicatorSection(), reg);
        EXPECT_EQ(t->model()->index(0, reg).data().toString(), QStringLiteral("WA 500"));
        // "Nr" stays the first column
        QHeaderView *h = t->horizontalHeader();
        // Moves the first section the way a drag would; the header has to put "Nr" back in front.
        h->moveSection(0, 3);
        EXPECT_EQ(h->visualIndex(f.Zrodlo()->columnOf(Kol::tvPojazdy_Col_Nr)), 0);
        // grouped by a category: the group rows are not counted
        g->groupByColumn(Kol::tvPojazdyColumn5);
        // Row 0 is the heading of the first group, so the first vehicle is in view row 1 and gets
        // number 1. The checks below make sense only with a heading there.
        ASSERT_TRUE(g->isGroupRow(0));
        EXPECT_EQ(g->dataRowNumber(1), 1);
        EXPECT_EQ(g->dataRowNumber(2), 2);
        f.w->bbCzyscGrupy->trigger();
        EXPECT_TRUE(g->groupColumnIds().empty());
        // Removing the groups must leave the category column visible in the grid.
        EXPECT_TRUE(g->isColumnShown(Kol::tvPojazdyColumn5));
        // the index column is never offered
        const std::vector<int> offered = g->chooserColumnIds();
        // The id column is missing here as well: it is hidden, yet the user is never offered a way
        // to show it.
        EXPECT_EQ(offered, (std::vector<int>{Kol::tvPojazdyColumn14, Kol::tvPojazdyColumn15}));
    });
}

TEST(FarmPickerWindow, LayoutFileRoundTripAndFittedWidthsWithoutIt)
{
    FpgFixture f;
    f.w->Dane.TrybWyboru = 'W';
    const QString file = f.w->PlikUkladu();
    EXPECT_TRUE(
            file.endsWith(QStringLiteral("raporty/OknoWyboruPojazdow/cfg/Pos_BazaPojazdow.ini")));
    // Looked up once and used for both windows, which works because a new window has the same
    // column order.
    const int marka = f.Zrodlo()->columnOf(Kol::tvPojazdyColumn9);
    const int reg = f.Zrodlo()->columnOf(Kol::tvPojazdyColumn4);
    f.run([&] {
        QTableView *t = f.table();
        // With no layout file yet, these are the built-in defaults: one column shown, the other
        // two hidden.
        EXPECT_FALSE(t->isColumnHidden(marka));
        EXPECT_TRUE(t->isColumnHidden(f.Zrodlo()->columnOf(Kol::tvPojazdyColumn14)));
        EXPECT_TRUE(t->isColumnHidden(f.Zrodlo()->columnOf(Kol::tvPojazdyColumnID)));
        // Changes one setting of each kind, visibility, width and sorting, so that the second
        // window can prove all three were restored.
        f.w->tvPojazdy->setColumnHidden(Kol::tvPojazdyColumn9, true);
        t->setColumnWidth(reg, 177);
        t->sortByColumn(reg, Qt::DescendingOrder);
        f.w->Button2->click(); // any closing saves the layout
    });
    ASSERT_TRUE(QFile::exists(file));
    // The new window takes over only the vehicle list. Nothing else is passed on, so what the
    // second showing restores can come only from the file.
    auto again = std::make_unique<TOQarn_WyborPojazdow2>();
    again->Dane.pojazdy = f.w->Dane.pojazdy;
    f.w = std::move(again);
    f.run([&] {
        QTableView *t = f.table();
        EXPECT_TRUE(t->isColumnHidden(marka));
        EXPECT_EQ(t->columnWidth(reg), 177);
        EXPECT_EQ(t->horizontalHeader()->sortIndicatorSection(), reg);
        EXPECT_EQ(t->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        // The id column stays hidden after a layout has been loaded, too.
        EXPECT_TRUE(t->isColumnHidden(f.Zrodlo()->columnOf(Kol::tvPojazdyColumnID)));
    });
}

// The implements editor's vehicle choice, as the start-up installs it: the farm picker in the
// one-vehicle mode with none left out, whatever mode an earlier caller left; its id comes back.
TEST(FarmPickerWindow, TheImplementsEditorChoosesOneVehicleThroughThePicker)
{
    FpgFixture f;
    // The installed function takes no window as an argument, so the global pointer has to lead to
    // the window this script drives.
    ASSERT_EQ(OQarn_WyborPojazdow2, f.w.get());
    ASSERT_TRUE(TOQarn_Roln_BazaKomponentow::wybierzPojazd) << "installed by the start-up";
    f.w->Dane.TrybWyboru = 'W';
    // Leaves out the very vehicle to be chosen: if the old value survived, row 1 would no longer
    // be Bizon and the result would differ.
    f.w->Dane.PomijanyPojazd = 14;
    bool ran = false;
    // run() cannot be used here because the called function opens the window itself. The script is
    // queued first and runs once that showing starts.
    QTimer::singleShot(0, f.w.get(), [&] {
        ran = true;
        EXPECT_EQ(f.w->Dane.TrybWyboru, 'P');
        EXPECT_EQ(f.w->Dane.PomijanyPojazd, 0);
        QTableView *t = f.table();
        const QRect cell = t->visualRect(t->model()->index(1, 1));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cell.center());
        // Only a fallback: if the double click did not close the window, this ends the modal call
        // and the id check fails instead of the test hanging.
        if (f.w->isVisible())
            f.w->reject();
    });
    // Returns only after the script has closed the window, so ran can be checked right afterwards.
    EXPECT_EQ(TOQarn_Roln_BazaKomponentow::wybierzPojazd(0), 14);
    EXPECT_TRUE(ran);
}
