// "Pliki DDD": the mode decides the listed kind, the grid's columns and filter row, and a saved
// row reads "Tak".
#include "tacho/ui/DDD_ManagerPlikow2.h"

#include "reporting/output/GridModel.h"
#include "reporting/ui/output/ReportGridView.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// The tests refer to these by index: 0 and 2 are vehicle-unit files, 1 and 3 card files. The last
// one has a kind that neither mode lists.
const QList<QByteArray> kNames = {
        "101_x_M_20240105_1230.DDD", "101_x_C_20240105_0700_KOWALSKI_JAN_x.DDD",
        "102_x_M_20240106_0815.DDD", "102_x_C_20240106_0600_NOWAK_ANNA_x.DDD",
        "103_x_X_20240107_0900.DDD",
};

// A real window over scripted answers. The callbacks capture this, so the object has to stay where
// it was built.
struct Window
{
    // Declared before the reference below, which is bound to it. Sharing the pointer keeps the
    // folder until the last window using it is gone.
    std::shared_ptr<velmo::test::TempProgramFolder> dir;
    velmo::test::TempProgramFolder &folder;
    velmo::test::ScopedScriptedUi ui;
    std::unique_ptr<TODDD_MenedzerPlikow2> w;
    QList<QByteArray> fetched;

    // a window in a program folder of its own, or in another window's
    explicit Window(char mode, std::shared_ptr<velmo::test::TempProgramFolder> shared = {})
        : dir(shared ? shared : std::make_shared<velmo::test::TempProgramFolder>())
        , folder(*dir)
    {
        // The window is built first, then its callbacks are set, and show() comes last: the rows
        // are filled by then, so a callback set later would miss the first listing.
        w = std::make_unique<TODDD_MenedzerPlikow2>(mode);
        TDDD_MenedzerPlikowLogika &l = w->Logika;
        l.PobierzListe = [](QList<QByteArray> &lines) {
            for (const QByteArray &n : kNames)
                lines.append("<DOK>" + n + "</DOK>");
            return 200;
        };
        // Keeps the names in the order they were asked for, which the saving test compares.
        l.PobierzPlik = [this](const QByteArray &name, int, QByteArray &bytes) {
            fetched.append(name);
            bytes = "bytes of " + name;
            return 200;
        };
        l.NazwaPojazdu = [](std::int32_t sn) {
            return QStringLiteral("Auto %1").arg(sn);
        };
        l.RejestracjaPojazdu = [](std::int32_t sn) {
            return QStringLiteral("WA%1").arg(sn);
        };
        l.WybierzKatalog = [this](const QString &, const QString &) {
            return folder.file(QStringLiteral("cel/"));
        };
        // No progress window at all; saving has to work without one.
        l.Postep = [] {
            return nullptr;
        };
        QDir().mkpath(folder.file(QStringLiteral("cel")));
        w->show();
    }
    // Reads through the view's own model, so rows are counted and numbered as the filter row
    // leaves them.
    QString cell(int row, int column) const
    {
        return w->tvDDD->model()->index(row, column).data().toString();
    }
    int rows() const { return w->tvDDD->model()->rowCount(); }
    // Adds the row to the selection without clearing it, so several calls build up a selection in
    // the order they are made.
    void select(int row)
    {
        w->tvDDD->selectionModel()->select(w->tvDDD->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

} // namespace

TEST(ddd_manager_plikow_gui, EachModeListsItsKind)
{
    Window k('K');
    EXPECT_EQ(k.w->windowTitle(), QStringLiteral("Pliki DDD"));
    ASSERT_EQ(k.rows(), 2);
    EXPECT_EQ(k.cell(0, 0), QStringLiteral("Auto 101"));
    EXPECT_EQ(k.cell(0, 1), QStringLiteral("2024-01-05"));
    EXPECT_EQ(k.cell(0, 2), QStringLiteral("KOWALSKI.JAN"));
    EXPECT_EQ(k.cell(0, 3), QStringLiteral("Nie"));
    EXPECT_EQ(k.cell(1, 4), QString::fromLatin1(kNames[3]));
    QStringList headings;
    for (int c = 0; c < 5; ++c)
        headings.append(k.w->tvDDD->model()->headerData(c, Qt::Horizontal).toString());
    EXPECT_EQ(headings, (QStringList{QStringLiteral("Pojazd"), QStringLiteral("Data"),
                                     QStringLiteral("Kierowca"), QStringLiteral("Zapisano"),
                                     QStringLiteral("Plik")}));
    EXPECT_EQ(k.w->tvDDD->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(k.w->tvDDD->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(k.w->Ekran->filterRowVisible());
    EXPECT_FALSE(k.w->lCzekaj->isVisible());

    Window p('P');
    ASSERT_EQ(p.rows(), 2);
    EXPECT_EQ(p.cell(0, 4), QString::fromLatin1(kNames[0]));
    EXPECT_EQ(p.cell(1, 4), QString::fromLatin1(kNames[2]));
    // The driver column is filled for card files only.
    EXPECT_EQ(p.cell(0, 2), QString());
    // the filter row narrows the rows
    p.w->Ekran->setColumnFilterText(TDXGridDataSource_Ekran::ColDDD_Plik, QStringLiteral("102_"));
    ASSERT_EQ(p.rows(), 1);
    EXPECT_EQ(p.cell(0, 4), QString::fromLatin1(kNames[2]));
}

TEST(ddd_manager_plikow_gui, SavedRowsReadTak)
{
    Window p('P');
    // Row 1 is chosen before row 0, so the files must be fetched in that order too.
    p.select(1);
    p.select(0);
    ASSERT_TRUE(p.w->Ekran->contextMenu()->actions().contains(p.w->Zapisz1));
    p.w->Zapisz1->trigger();
    // in the order of the selection
    EXPECT_EQ(p.fetched, (QList<QByteArray>{kNames[2], kNames[0]}));
    EXPECT_EQ(p.cell(0, 3), QStringLiteral("Tak"));
    EXPECT_EQ(p.cell(1, 3), QStringLiteral("Tak"));
    // The saved file's name is the registration, an underscore and the name from the server.
    EXPECT_EQ(p.folder.read(QStringLiteral("cel/WA101_") + QString::fromLatin1(kNames[0])),
              "bytes of " + kNames[0]);

    // a new window shows what this workstation saved; a double click saves its row
    Window again('P', p.dir);
    EXPECT_EQ(again.cell(0, 3), QStringLiteral("Tak"));
    Window k('K', p.dir);
    // Only the vehicle-unit files were saved so far, so the card row of the same folder still
    // reads "Nie".
    EXPECT_EQ(k.cell(0, 3), QStringLiteral("Nie"));
    // The signal below is emitted by hand, without the mouse press that would select the row, so
    // the row is selected first.
    k.select(0);
    Q_EMIT k.w->tvDDD->doubleClicked(k.w->tvDDD->model()->index(0, 0));
    EXPECT_EQ(k.fetched, QList<QByteArray>{kNames[1]});
    EXPECT_EQ(k.cell(0, 3), QStringLiteral("Tak"));
}
