// The report page manager: pages of a page control past its fixed tabs.
#include "reporting/output/GridModel.h"
#include "reporting/ui/output/NW_ReportPage.h"
#include "reporting/ui/output/ReportGridView.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Tests how TNW_ReportPageManager adds, finds and removes grid pages on a QTabWidget that already
// has two fixed tabs. The manager notes the number of fixed tabs when it is constructed and uses
// it to convert between tab indexes and its own page positions. The destructor of the test page
// increments this shared counter, which shows when pages are freed. Okno sets it back to zero, so
// it has to be created before any page.
int g_freed = 0;

// A grid page of the kind the per-diem report makes: columns at creation, data on refresh.
class DetailsPage : public TNW_GridReportPage
{
public:
    using TNW_GridReportPage::TNW_GridReportPage;
    ~DetailsPage() override { ++g_freed; }

    // Called while the manager creates the page, so the grid must already exist at that point. It
    // has to run before OdswiezDane, which uses the model made here.
    void UtworzKolumny() override
    {
        using M = grid::RowTableModel<int>;
        std::vector<M::Column> c
                = {{grid::ColumnSpec{0, QStringLiteral("Dzień")}, [](const int &d) {
                        return d;
                    }}};
        m_model = std::make_unique<M>(std::move(c));
        // The view is given a plain pointer; the page keeps ownership of the model through
        // m_model.
        Siatka()->setModel(m_model.get());
        ++columnsMade;
    }
    void OdswiezDane() override { m_model->setRows({1, 2, 3}); }

    int columnsMade = 0;
    std::unique_ptr<grid::RowTableModel<int>> m_model;
};

struct Okno
{
    QTabWidget tabs;
    Okno()
    {
        // Both tabs are added before a manager is built on this widget, which is what makes them
        // count as fixed.
        tabs.addTab(new QLabel(QStringLiteral("Podsumowanie")), QStringLiteral("Podsumowanie"));
        tabs.addTab(new QLabel(QStringLiteral("Wykres")), QStringLiteral("Wykres"));
        g_freed = 0;
    }
};

} // namespace

TEST(ReportPages, PagesGetIdsInOrderAGridWithColumnsAndTabsPastTheFixedOnes)
{
    Okno o;
    TNW_ReportPageManager m(&o.tabs);
    EXPECT_EQ(m.PrzesuniecieZakladek(), 2);
    auto *a = m.DodajStrone<DetailsPage>(QStringLiteral("Kowalski Jan"));
    auto *b = m.DodajStrone<DetailsPage>(QStringLiteral("Nowak Anna"));
    // An explicit id replaces the running number: the page is third in position but has id 17.
    // Strona() looks up by position and StronaOId() by id.
    auto *c = m.DodajStrone<DetailsPage>(QStringLiteral("Zieliński Piotr"), 17);
    EXPECT_EQ(a->IdStrony(), 0);
    EXPECT_EQ(b->IdStrony(), 1);
    EXPECT_EQ(c->IdStrony(), 17);
    EXPECT_EQ(m.LiczbaStron(), 3);
    EXPECT_EQ(m.Strona(1), b);
    EXPECT_EQ(a->Menedzer(), &m);
    // Tab index = fixed tabs + page position, here 2 + 0. The second page is therefore at tab 3.
    EXPECT_EQ(a->IndeksArkusza(), 2);
    EXPECT_EQ(o.tabs.tabText(3), QStringLiteral("Nowak Anna"));
    // the subclass's columns are made as the page is made; the grid fills the tab
    EXPECT_EQ(a->columnsMade, 1);
    ASSERT_TRUE(a->Siatka());
    EXPECT_EQ(a->Siatka()->objectName(), QStringLiteral("GridView"));
    EXPECT_EQ(a->Siatka()->parentWidget(), a->Arkusz());
    a->OdswiezDane();
    EXPECT_EQ(a->Siatka()->table()->model()->rowCount(), 3);
    b->UstawTytul(QStringLiteral("Nowak A."));
    EXPECT_EQ(o.tabs.tabText(3), QStringLiteral("Nowak A."));

    EXPECT_EQ(m.StronaOId(17), c);
    EXPECT_EQ(m.StronaOId(5), nullptr);
}

TEST(ReportPages, TheActivePageIsNoneWhileAFixedTabIsActive)
{
    Okno o;
    TNW_ReportPageManager m(&o.tabs);
    auto *a = m.DodajStrone<DetailsPage>(QStringLiteral("Kowalski Jan"));
    o.tabs.setCurrentIndex(1);
    // Tab 1 is below the offset of 2 and belongs to no page, so callers must be ready for a null
    // result.
    EXPECT_EQ(m.AktywnaStrona(), nullptr);
    o.tabs.setCurrentIndex(2);
    EXPECT_EQ(m.AktywnaStrona(), a);
}

TEST(ReportPages, RemovingTakesATabIndexAndFreesOnlyPagesPastTheFixedTabs)
{
    Okno o;
    // Held by pointer so that the manager can be destroyed while the tab widget still exists.
    auto m = std::make_unique<TNW_ReportPageManager>(&o.tabs);
    m->DodajStrone<DetailsPage>(QStringLiteral("A"));
    auto *b = m->DodajStrone<DetailsPage>(QStringLiteral("B"));
    m->DodajStrone<DetailsPage>(QStringLiteral("C"));
    m->UsunStrone(1); // a fixed tab
    EXPECT_EQ(m->LiczbaStron(), 3);
    EXPECT_EQ(g_freed, 0);
    // Tab index 2 minus the offset 2 is position 0, so page A is freed and B moves up to position
    // 0.
    m->UsunStrone(2); // the first page held
    EXPECT_EQ(m->LiczbaStron(), 2);
    EXPECT_EQ(g_freed, 1);
    EXPECT_EQ(m->Strona(0), b);
    EXPECT_EQ(o.tabs.count(), 5) << "the tab belongs to the page control, not to the page";
    // Tab 9 would be position 7, beyond the two pages held, and the call does nothing.
    m->UsunStrone(9);
    EXPECT_EQ(m->LiczbaStron(), 2);

    // closing asks the page control, which asks its owner
    QSignalSpy asked(&o.tabs, &QTabWidget::tabCloseRequested);
    // This call takes a page position, unlike UsunStrone. It emits tabCloseRequested with the tab
    // index of the page.
    m->ZamknijStrone(0);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked[0][0].toInt(), b->IndeksArkusza());

    m->UsunWszystkie();
    EXPECT_EQ(m->LiczbaStron(), 0);
    // A was freed earlier; B and C follow here, which makes three.
    EXPECT_EQ(g_freed, 3);
    m->DodajStrone<DetailsPage>(QStringLiteral("D"));
    m.reset(); // the manager frees what it holds
    EXPECT_EQ(g_freed, 4);
}
