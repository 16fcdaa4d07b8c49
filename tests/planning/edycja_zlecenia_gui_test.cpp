// The order editor's window offscreen: its creation (caption, border icons, stage types, pages),
// the layout rules of the editing panel, the "Etapy" page's grid and time axis, and the one
// instance that the command hands out.
#include "core/DateTime.h"
#include "planning/EdycjaZleceniaTestSupport.h"
#include "planning/ui/LM_TimeAxis.h"
#include "planning/ui/NW_EdycjaZlecenia.h"
#include "platform/ScriptedUiServices.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

namespace {

// Each test runs the editor on scripted UI services and a store held in memory. GoogleTest builds
// a fresh fixture for each test, so files, recorded messages and the order never carry over.
// Windows made by window() keep a raw pointer to the store, so they have to go before the fixture
// does; the tests hold them in locals, which die at the end of the test body, ahead of TearDown().
class EdycjaZleceniaOkno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before any window exists, so that messages raised even during creation land in
        // ui.messages(), which the tests expect to stay empty.
        velmo::setUi(&ui);
        // The store's key joins folder and file with a backslash, while the listing in window()
        // joins the same two with a semicolon. Both have to name the same file, or the editor
        // finds no stage types. The two elements become the two entries of the stage type box,
        // shown by their _TAG.
        store.files["ZleceniaZestawy\\7-a.xml"]
                = "<ZLECENIE_ZESTAW><ZALADUNEK _TAG=\"Załadunek\"/><POSTOJ _TAG=\"Postój\"/>"
                  "</ZLECENIE_ZESTAW>";
    }
    void TearDown() override { velmo::setUi(nullptr); }

    std::unique_ptr<TONW_EdycjaZlecenia> window()
    {
        TNW_EdycjaZleceniaLogika::Uslugi u = velmo::test::edycja::uslugiEdytora();
        // Only the listing is replaced; both request arguments are ignored and one set is always
        // offered. Its leading 7 is what WersjaZestawu is later compared with.
        u.listaPlikow = [](const QByteArray &, const QByteArray &, QList<QByteArray> &l) {
            l = {"ZleceniaZestawy;7-a.xml"};
            return 0;
        };
        return std::make_unique<TONW_EdycjaZlecenia>(nullptr, nullptr, nullptr, u, &store);
    }

    // Qt delivers pending resizes and lays out children only once a widget is shown, so geometry
    // read earlier would be stale. Handling one event can post others, hence several rounds; the
    // fixed count keeps the wait bounded.
    static void settle(QWidget *w)
    {
        w->show();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    velmo::test::TempProgramFolder folder;
    velmo::ScriptedUiServices ui;
    velmo::test::edycja::MagazynWPamieci store;
};

} // namespace

TEST_F(EdycjaZleceniaOkno, CreationGivesItsCaptionCloseButtonStageTypesAndPages)
{
    auto w = window();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Edycja zlecenia"));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    ASSERT_EQ(w->CommisionPageControl->count(), 2);
    EXPECT_EQ(w->CommisionPageControl->tabText(1), QStringLiteral("Etapy"));
    // An assertion that stops the test, since the entry at index 1 is read next. The entries
    // follow the element order of the set document, so "Postój" comes second.
    ASSERT_EQ(w->ActivityLComboBox->count(), 2);
    EXPECT_EQ(w->ActivityLComboBox->itemText(1), QStringLiteral("Postój"));
    EXPECT_EQ(w->Logika().WersjaZestawu, 7);
    EXPECT_FALSE(w->AddStageBtn->isEnabled()); // until the order map is ready
    EXPECT_FALSE(w->MsgMemo->isEnabled());
    EXPECT_FALSE(w->SaveBtn->isEnabled());
    EXPECT_TRUE(w->ptvMapMit->isChecked());
    EXPECT_TRUE(ui.messages().isEmpty());

    // readiness with no drafts: a new order, numbered by the store, its number on the first page
    w->MapaZainicjowana();
    // The same button was disabled above, so it is MapaZainicjowana() that unlocks it.
    EXPECT_TRUE(w->AddStageBtn->isEnabled());
    // The caption is compared first with the number the order really carries, then with its fixed
    // beginning only, leaving whatever follows the slash open.
    EXPECT_EQ(w->CommisionPageControl->tabText(0),
              QStringLiteral("Zlecenie nr ") + w->Logika().Zlecenie.CommisionNo);
    EXPECT_TRUE(
            w->CommisionPageControl->tabText(0).startsWith(QStringLiteral("Zlecenie nr 0001/")));
}

TEST_F(EdycjaZleceniaOkno, TheEditingPanelFollowsItsWidth)
{
    auto w = window();
    // The second width resizes a window that is already visible, so the rules must hold on a later
    // resize as well as on the first show.
    for (int width : {1100, 1500}) {
        w->resize(width, 900);
        settle(w.get());
        const int cw = w->EditPanel->width();
        // QRect::right() is x + width - 1, so + 1 gives the true edge here and below. A grid at x
        // 4 and 200 wide has right() 203, its edge at 204, and the groups would start at 208.
        const int x0 = w->ActivityGrid->geometry().right() + 1 + 4;
        for (QGroupBox *g : {w->MsgGroup, w->AddressGroup, w->ArrivalGroup, w->NotifyGroup}) {
            EXPECT_EQ(g->x(), x0) << g->objectName().toStdString();
            EXPECT_EQ(g->geometry().right() + 1, cw - 8) << g->objectName().toStdString();
        }
        EXPECT_EQ(w->AttachmentsGroup->geometry().right() + 1, cw - 4);
        EXPECT_EQ(w->InputAlarmsGroup->width(), w->MsgGroup->width());
        EXPECT_EQ(w->TempAlarmsGroup->width(), w->MsgGroup->width());
        const int mw = w->MsgGroup->contentsRect().width();
        // The 52 pixels leave room for the two buttons: the first starts at mw - 44, the second 22
        // further at mw - 22. At 18 pixels wide, each button is followed by 4 free pixels.
        EXPECT_EQ(w->TitleComboBox->geometry().right() + 1, mw - 52);
        EXPECT_EQ(w->LoadTextTemplateBtn->x(), w->TitleComboBox->geometry().right() + 1 + 8);
        EXPECT_EQ(w->SaveTextTemplateBtn->x() - w->LoadTextTemplateBtn->x(), 22);
        EXPECT_EQ(w->LoadTextTemplateBtn->size(), QSize(18, 18));
        EXPECT_EQ(w->MsgMemo->width(), mw - 8);
        EXPECT_EQ(w->AddressComboBox->geometry().right() + 1,
                  w->AddressGroup->contentsRect().width() - 8);
        const int nw = w->NotifyGroup->contentsRect().width();
        EXPECT_EQ(w->EmailComboBox->width(), nw - 68);
        EXPECT_EQ(w->PhoneNoComboBox->width(), nw - 68);
        EXPECT_EQ(w->EmailListBox->width(), w->EmailComboBox->width());
        EXPECT_EQ(w->SMSListBox->width(), w->PhoneNoComboBox->width());
        EXPECT_EQ(w->AttachmentsList->geometry().right() + 1,
                  w->AttachmentsGroup->contentsRect().width() - 4);
        // the stage list reaches down to 4 pixels above the order's name
        EXPECT_EQ(w->ActivityGrid->geometry().bottom() + 1 + 4, w->CommNameLbl->y());
        EXPECT_GE(w->EditPanel->width(), 500);
    }
}

TEST_F(EdycjaZleceniaOkno, TheStagesPageShowsItsGridAndTheTimeAxisOfTheStages)
{
    auto w = window();
    // A reference into the window's own order: the stages are added straight to the data, not
    // through the editor's controls, and the grid and axis must still show them.
    TNW_Commision &z = w->Logika().Zlecenie;
    const TDateTime d = velmo::fromQDate(QDate(2026, 3, 10));
    for (int i = 0; i < 2; ++i) {
        auto *s = z.AddStage(QStringLiteral("Załadunek"));
        s->Address = QStringLiteral("Adres %1").arg(i);
        // TDateTime counts days, so hours are divided by 24 and minutes by 1440. The stages arrive
        // at 8:00 and 12:00, with tolerances of 0 and 30 minutes.
        s->Arrival = d + (8 + 4 * i) / 24.0;
        s->Tolerance = i == 0 ? 0 : 30.0 / 1440;
    }
    w->resize(1200, 800);
    settle(w.get());
    w->CommisionPageControl->setCurrentIndex(1);
    QApplication::processEvents();

    QHeaderView *h = w->StagesGrid->horizontalHeader();
    QStringList captions;
    // Walks the positions as displayed and maps each to its model column, so the captions are
    // compared in screen order even if sections have been moved.
    for (int v = 0; v < h->count(); ++v)
        captions << w->StagesGrid->model()
                            ->headerData(h->logicalIndex(v), Qt::Horizontal)
                            .toString();
    EXPECT_EQ(captions, (QStringList{"Nr", "Etap", "Tytuł", "Czas", "Adres", "Tolerancja"}));
    EXPECT_EQ(w->StagesGrid->model()->rowCount(), 2);
    EXPECT_EQ(w->StagesGrid->editTriggers(), QAbstractItemView::NoEditTriggers);

    const auto &items = w->OsCzasu->Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Text, QStringLiteral("Załadunek: Adres 0"));
    EXPECT_NEAR((items[0].End - items[0].Start) * 1440, 20, 1e-6); // tolerance 0: 10 minutes
    // 30 minutes on either side of the arrival make 60.
    EXPECT_NEAR((items[1].End - items[1].Start) * 1440, 60, 1e-6);
    EXPECT_TRUE(ui.messages().isEmpty());

    // the stage list on the first page: "Nr" and "Etap" only
    QHeaderView *lh = w->ActivityGrid->horizontalHeader();
    EXPECT_EQ(lh->logicalIndex(0), int(TCommisionDataSource::kLp));
    // Counts through the column constants from kTytul to kTolerancja, so a column placed between
    // them is expected to be hidden here too.
    for (int c = TCommisionDataSource::kTytul; c <= TCommisionDataSource::kTolerancja; ++c)
        EXPECT_TRUE(w->ActivityGrid->isColumnHidden(c));
}

TEST_F(EdycjaZleceniaOkno, TheCommandHandsOutTheOneEditor)
{
    // Comes first because createCommandWindow() below looks the window up by this registered name.
    velmo::registerOrderEditorWindow();
    ASSERT_TRUE(velmo::commandWindowRegistered(QStringLiteral("TONW_EdycjaZlecenia")));
    auto w = window();
    EXPECT_EQ(TONW_EdycjaZlecenia::Instancja(), w.get());
    // The window was built directly, not by the command, yet the command returns that same object
    // instead of a second one. Ownership stays with w; the returned pointer must not be deleted.
    EXPECT_EQ(velmo::createCommandWindow(QStringLiteral("TONW_EdycjaZlecenia"), nullptr), w.get());
    // Destroying the window has to clear the shared instance, otherwise the next command would
    // hand out a dangling pointer.
    w.reset();
    EXPECT_EQ(TONW_EdycjaZlecenia::Instancja(), nullptr);
}
