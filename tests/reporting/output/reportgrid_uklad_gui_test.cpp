// The grid layer's filter row, hiding columns from the heading and the layout in an INI file.
#include "reporting/ui/output/ReportGridView.h"
#include "support/TestSupport.h"

#include <QHeaderView>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {
// Checks the filter row, column hiding and INI layout of ReportGridView in one sequence. One view
// is filtered, rearranged and saved, then destroyed; a second view on the same model restores the
// file and must show the same order, width, hidden column and sorting. The column ids 10, 20 and
// 30 differ from the model columns 0, 1 and 2, so a mix-up of the two becomes visible.
struct Wiersz
{
    QString a, b;
    int n = 0;
};
using Model = velmo::grid::RowTableModel<Wiersz>;
std::vector<Model::Column> kolumny()
{
    std::vector<Model::Column> k(3);
    k[0].spec.id = 10;
    k[0].spec.caption = QStringLiteral("Nazwa");
    k[0].spec.fixed = true;
    k[0].raw = [](const Wiersz &w) { return QVariant(w.a); };
    k[1].spec.id = 20;
    k[1].spec.caption = QStringLiteral("Miasto");
    k[1].raw = [](const Wiersz &w) { return QVariant(w.b); };
    k[2].spec.id = 30;
    k[2].spec.caption = QStringLiteral("Liczba");
    k[2].spec.kind = velmo::grid::ValueKind::Integer;
    k[2].raw = [](const Wiersz &w) { return QVariant(w.n); };
    return k;
}
} // namespace

TEST(ReportGridUklad, FilterRowHiddenColumnsAndTheIniLayout)
{
    velmo::test::TempProgramFolder dir;
    // Declared outside the inner block because both views use it and it must outlive them.
    Model m(kolumny());
    m.setRows({{QStringLiteral("Alfa"), QStringLiteral("Łódź"), 3},
               {QStringLiteral("Beta"), QStringLiteral("Kraków"), 1},
               {QStringLiteral("Gamma"), QStringLiteral("Łomża"), 2}});
    const QString plik = dir.file(QStringLiteral("uklad.ini"));
    {
        velmo::ReportGridView v;
        v.setModel(&m);
        // The predicate receives model column numbers. Column 2 is excluded, so its field, named
        // after id 30, is present but disabled.
        v.proxy()->setFilterableColumns([](int col) { return col != 2; });
        v.applyLayout();
        v.setFilterRowVisible(true);
        v.resize(500, 300);
        v.show();
        auto *f = v.findChild<QLineEdit *>(QStringLiteral("Filtr20"));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->placeholderText(), QStringLiteral("Filtry"));
        EXPECT_FALSE(v.findChild<QLineEdit *>(QStringLiteral("Filtr30"))->isEnabled());
        // The pattern ignores case and matches from the start of the text: "ł*" keeps Łódź and
        // Łomża and drops Kraków.
        f->setText(QStringLiteral("ł*"));
        EXPECT_EQ(v.table()->model()->rowCount(), 2);
        f->clear();
        EXPECT_EQ(v.table()->model()->rowCount(), 3);

        // setColumnHidden of the view takes a column id, while isColumnHidden of the table takes
        // the model column.
        v.setColumnHidden(10, true);
        EXPECT_FALSE(v.table()->isColumnHidden(0)) << "a fixed column stays";
        v.setColumnHidden(20, true);
        EXPECT_TRUE(v.table()->isColumnHidden(1));
        // moveSection takes visual positions and resizeSection a logical column. Column 2 moves to
        // the front, but the width of 123 goes to column 0.
        v.table()->horizontalHeader()->moveSection(2, 0);
        v.table()->horizontalHeader()->resizeSection(0, 123);
        v.table()->sortByColumn(2, Qt::DescendingOrder);
        ASSERT_TRUE(v.saveLayoutIni(plik, QStringLiteral("Siatka")));
    }
    const QByteArray t = dir.read(QStringLiteral("uklad.ini"));
    // The order is stored as column ids and includes the hidden column 20.
    EXPECT_TRUE(t.contains("[Siatka]\r\nKolejnosc=30,10,20\r\n")) << t.constData();
    velmo::ReportGridView v;
    v.setModel(&m);
    v.applyLayout();
    ASSERT_TRUE(v.restoreLayoutIni(plik, QStringLiteral("Siatka")));
    // A missing section returns false and must leave the layout just restored untouched, as the
    // checks below confirm.
    EXPECT_FALSE(v.restoreLayoutIni(plik, QStringLiteral("Inna")));
    const QHeaderView *h = v.table()->horizontalHeader();
    EXPECT_EQ(h->logicalIndex(0), 2);
    EXPECT_EQ(h->sectionSize(0), 123);
    EXPECT_TRUE(v.table()->isColumnHidden(1));
    EXPECT_EQ(h->sortIndicatorSection(), 2);
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
}
