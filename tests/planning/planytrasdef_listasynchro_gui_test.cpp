// The route plan synchronisation list's window: the popup's third entry from the selection, the
// header's double click sorting, the action taken from a caption a menu gave ampersands, and the
// editor opening the list modally on its own table and following its plan's new id.
#include "planning/ui/PlanyTrasDef_ListaSynchro.h"
#include "planning/ui/PlanyTras_Def.h"
#include "platform/ScriptedUiServices.h"
#include "tables/BXML_PlanyTras.h"
#include "tables/TablesTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

class ListaSynchroOkno : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui);
        TOBXML_PlanyTras t;
        const std::pair<const char *, std::int32_t> plans[] = {{"Beta", -1}, {"Alfa", 7}};
        for (const auto &[name, xid] : plans) {
            auto p = t.NowyRekord();
            p->NAZWA = QString::fromLatin1(name);
            p->XID = xid;
            p->XDATA = xid > 0 ? 45000 : 0;
            p->XMODDATA = 45000;
            t.Dodaj(std::move(p));
        }
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
        table = std::make_unique<TOBXML_PlanyTras>();
        ASSERT_TRUE(table->Wczytaj());
    }
    void TearDown() override { setUi(nullptr); }

    static void select(TOPlanyTrasDef_ListaSynchro &w, std::initializer_list<int> rows)
    {
        w.Ekran->clearSelection();
        for (int r : rows)
            w.Ekran->selectionModel()->select(w.Ekran->model()->index(r, 0),
                                              QItemSelectionModel::Select
                                                      | QItemSelectionModel::Rows);
    }

    ScriptedUiServices ui;
    std::unique_ptr<TOBXML_PlanyTras> table;
};

TEST_F(ListaSynchroOkno, ThePopupsActionFollowsTheSelection)
{
    TOPlanyTrasDef_ListaSynchro w(*table);
    w.Przygotuj();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lista synchronizacji"));
    EXPECT_EQ(w.Ekran->model()->rowCount(), 2);
    EXPECT_EQ(w.N1->text(), QStringLiteral("Eksportuj wybrane"));
    EXPECT_TRUE(w.N2->isSeparator());
    struct Case
    {
        std::initializer_list<int> rows;
        QString text;
    };
    const Case cases[] = {
            {{}, QString()},
            {{0}, QStringLiteral("Rekord zsynchronizowany")}, // Alfa
            {{1}, QStringLiteral("Rekord lokalny. Wyeksportuj na serwer")},
            {{0, 1}, QString()},
    };
    for (const Case &c : cases) {
        select(w, c.rows);
        w.PopupMenu1Popup();
        EXPECT_EQ(w.N3->text(), c.text);
        EXPECT_EQ(w.N3->isEnabled(), !c.text.isEmpty());
    }
}

TEST_F(ListaSynchroOkno, ADoubleClickOnTheHeaderSortsByItsColumn)
{
    TOPlanyTrasDef_ListaSynchro w(*table);
    w.Przygotuj();
    const auto first = [&] {
        return w.Ekran->model()->index(0, 0).data().toString();
    };
    EXPECT_EQ(first(), QStringLiteral("Alfa"));
    Q_EMIT w.Ekran->horizontalHeader()->sectionDoubleClicked(0);
    EXPECT_EQ(first(), QStringLiteral("Beta")) << "the same column reverses";
    Q_EMIT w.Ekran->horizontalHeader()->sectionDoubleClicked(1);
    EXPECT_EQ(w.Logika.KolumnaSortowania(), 1);
    EXPECT_EQ(first(), QStringLiteral("Alfa")) << "Zsynchronizowany first, still descending";
}

TEST_F(ListaSynchroOkno, TheEditorOpensTheListAndFollowsItsPlansNewId)
{
    test::FakeExchange fake;
    fake.exports.push_back({200, "\r\n<XDATA>2024-03-05 10:00:00</XDATA>\r\n<R>Beta;61;-1</R>"});
    TOPlanyTras_Def editor;
    editor.IdPlanu = -1;
    editor.Przygotuj();
    EXPECT_EQ(editor.Edit2->text(), QStringLiteral("Lokalny"));
    bool seen = false;
    std::function<void()> act = [&] {
        auto *list = qobject_cast<TOPlanyTrasDef_ListaSynchro *>(QApplication::activeModalWidget());
        if (!list) {
            QTimer::singleShot(10, act);
            return;
        }
        seen = true;
        select(*list, {1});
        list->PopupMenu1Popup();
        // the caption as a menu may have given it a shortcut mark
        list->N3->setText(QStringLiteral("Rekord lokalny. &Wyeksportuj na serwer"));
        list->N3->trigger();
        list->close();
    };
    QTimer::singleShot(0, act);
    editor.Button11->click();
    EXPECT_TRUE(seen);
    ASSERT_EQ(fake.exported.size(), 1);
    EXPECT_EQ(editor.IdPlanu, 61);
    EXPECT_EQ(editor.Edit1->text(), QStringLiteral("Beta"));
    EXPECT_EQ(editor.Edit2->text(), QStringLiteral("Zsynchronizowany"));
    EXPECT_EQ(ui.messages(), QStringList({"Eksport wykonany pomyślnie"}));
}

} // namespace
