// The stage panel of the order editor offscreen: the client box from the area table, the stage
// list's "+", "Usuń" and drop as the controls show them, and the phone box's country code.
#include "maps/KontenerNagrywajacy.h"
#include "maps/Obsl_Obszary.h"
#include "planning/EdycjaZleceniaTestSupport.h"
#include "planning/ui/NW_EdycjaZlecenia.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"
#include "tables/BXML_Obszary.h"
#include "tables/TabeleWspolne.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

namespace {

// The store that never has a file to read back.
class EtapyOknoStore : public velmo::test::edycja::MagazynWPamieci
{
public:
    int Pobierz(const QByteArray &, const QByteArray &, QByteArray &) override { return 1; }
};

// The tests drive the real window. Around it are a map container that records scripts instead of
// running a page, a store in memory, scripted message boxes and a global area table with two known
// areas.
class EdycjaZleceniaEtapyOkno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before any window is made, so that its messages land in ui, where the tests read
        // them.
        velmo::setUi(&ui);
        areas = std::make_shared<TOBXML_Obszary>();
        // The local and the server ids differ on purpose, so that a test can tell which of the two
        // a stage stores.
        const struct
        {
            int id, server;
            const char *name;
        } a[] = {{1, 101, "Magazyn Poznań"}, {2, 102, "Hurtownia Łódź"}};
        for (const auto &r : a) {
            auto o = std::make_unique<TRekObszary>();
            o->ID = r.id;
            o->IDSRV = r.server;
            o->NZ = QString::fromUtf8(r.name);
            o->X1 = 16.8;
            o->Y1 = 52.3;
            o->X2 = 17.0;
            o->Y2 = 52.5;
            areas->Dodaj(std::move(o));
        }
        // The area table is global to the process, so the previous one is kept and put back in
        // TearDown for the tests that follow.
        kept = glowny::TabelaObszarow;
        glowny::TabelaObszarow = areas;
    }
    // The window is a local of the test body and is already gone here, so nothing of it can still
    // use the areas or ui.
    void TearDown() override
    {
        glowny::TabelaObszarow = kept;
        velmo::setUi(nullptr);
    }

    std::unique_ptr<TONW_EdycjaZlecenia> window()
    {
        // no set listed: the two default types
        const TNW_EdycjaZleceniaLogika::Uslugi u = velmo::test::edycja::uslugiEdytora();
        auto map = std::make_unique<TKontenerNagrywajacy>();
        // The raw pointer is taken before the map is moved into the window, which owns it from
        // then on. It is valid only as long as that window lives.
        bridge = map.get();
        bridge->PobierzOknoStrony();
        auto w = std::make_unique<TONW_EdycjaZlecenia>(nullptr, std::move(map), nullptr, u, &store);
        w->resize(1200, 860);
        w->show();
        // The event passes let the shown window settle before ui is cleared, so the messages a
        // test counts start from an empty list.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        ui.clear();
        w->MapaZainicjowana();
        return w;
    }

    static QStringList texts(const QListWidget *l)
    {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }

    velmo::test::TempProgramFolder folder;
    velmo::ScriptedUiServices ui;
    // The window keeps the address of the store, so the store belongs to the fixture and outlives
    // the window.
    EtapyOknoStore store;
    std::shared_ptr<TOBXML_Obszary> areas, kept;
    TKontenerNagrywajacy *bridge = nullptr;
};

} // namespace

TEST_F(EdycjaZleceniaEtapyOkno, TheStageListAddsRemovesAndMovesStagesAsTheControlsShow)
{
    auto w = window();
    ASSERT_EQ(w->ClientComboBox->count(), 2);
    EXPECT_EQ(w->ClientComboBox->itemText(1), QStringLiteral("Hurtownia Łódź"));

    // The chosen type applies to each stage added below, which is why the title box shows its name
    // before the titles are changed.
    w->ActivityLComboBox->setCurrentIndex(1);
    for (int i = 0; i < 3; ++i)
        w->AddStageBtn->click();
    TNW_EdycjaZleceniaLogika &l = w->Logika();
    ASSERT_EQ(l.Zlecenie.StageCount(), 3);
    // A new stage goes to the end and takes the focus: the third one is on row 2.
    EXPECT_EQ(w->ActivityGrid->currentIndex().row(), 2);
    EXPECT_EQ(w->TitleComboBox->currentText(), QStringLiteral("Rozładunek"));
    EXPECT_TRUE(w->MsgMemo->isEnabled());
    EXPECT_EQ(w->ToleranceTimeEdit->time(), QTime(0, 30));
    // These titles go straight into the order, past the controls, so the title box has them only
    // once a stage is shown again.
    for (int i = 0; i < 3; ++i)
        l.Zlecenie.Stage(i)->Title = QStringLiteral("T%1").arg(i);

    // a client chosen in the box is the stage's, by its server id
    w->ClientComboBox->setCurrentIndex(1);
    // Index 1 is the area with local id 2 and server id 102.
    EXPECT_EQ(l.Zlecenie.Stage(2)->ClientId, 102);

    // stage 2 dropped on row 0
    w->ActivityGridTableViewStartDrag();
    // A stage cannot be dropped on its own row, and row 2 is the one being dragged.
    EXPECT_FALSE(w->ActivityGridTableViewDragOver(2));
    EXPECT_TRUE(w->ActivityGridTableViewDragOver(0));
    // The order T0, T1, T2 becomes T2, T0, T1. The focus follows the moved stage to row 0, so the
    // boxes show its title and the client chosen earlier.
    w->ActivityGridTableViewDragDrop(0);
    EXPECT_EQ(l.Zlecenie.Stage(0)->Title, QStringLiteral("T2"));
    EXPECT_EQ(w->ActivityGrid->currentIndex().row(), 0);
    EXPECT_EQ(w->TitleComboBox->currentText(), QStringLiteral("T2"));
    EXPECT_EQ(w->ClientComboBox->currentText(), QStringLiteral("Hurtownia Łódź"));

    // a client no longer among the areas: the box is empty, the stage keeps its id
    l.Zlecenie.Stage(1)->ClientId = 555;
    w->ActivityGrid->selectRow(1);
    // Emptying the box must not count as a choice by the user, or merely looking at the stage
    // would wipe its client id.
    EXPECT_EQ(w->ClientComboBox->currentIndex(), -1);
    EXPECT_EQ(w->ClientComboBox->currentText(), QString());
    EXPECT_EQ(l.Zlecenie.Stage(1)->ClientId, 555);

    // a tolerance of 0 keeps the box as it was
    w->ToleranceTimeEdit->setTime(QTime(1, 10));
    // The box was just set to 1:10, which differs from the 0:30 of a new stage, so a box that was
    // reset would be noticed.
    l.Zlecenie.Stage(2)->Tolerance = 0;
    w->ActivityGrid->selectRow(2);
    EXPECT_EQ(w->ToleranceTimeEdit->time(), QTime(1, 10));
    EXPECT_EQ(l.Zlecenie.Stage(2)->Tolerance, 0);

    // "Usuń" on stage 0 focuses and shows the new stage 0
    w->ActivityGrid->selectRow(0);
    w->ActivityGrid->actions().first()->trigger();
    ASSERT_EQ(l.Zlecenie.StageCount(), 2);
    EXPECT_EQ(w->ActivityGrid->currentIndex().row(), 0);
    // The titles were T2, T0, T1, so removing row 0 leaves the row number as it was but puts
    // another stage there. The current stage has to be set anew even though the focused row is
    // still 0.
    EXPECT_EQ(l.BiezacyEtap, l.Zlecenie.Stage(0));
    EXPECT_EQ(w->TitleComboBox->currentText(), QStringLiteral("T0"));
    EXPECT_TRUE(bridge->Skrypty().contains(QStringLiteral("g_markers.removeMarker(0)")));

    // removing the rest disables the stage controls
    w->ListRemoveStageBarBtnClick();
    w->ListRemoveStageBarBtnClick();
    EXPECT_EQ(l.Zlecenie.StageCount(), 0);
    EXPECT_FALSE(w->MsgMemo->isEnabled());
    EXPECT_FALSE(w->AddressComboBox->isEnabled());
    // The current stage must become null with the last removal, since the stage it pointed to no
    // longer exists.
    EXPECT_EQ(l.BiezacyEtap, nullptr);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(EdycjaZleceniaEtapyOkno, TheNotificationBoxesCheckWhatTheirPlusAdds)
{
    auto w = window();
    // The notification entries belong to the focused stage, so there has to be one before the
    // boxes are used.
    w->AddStageBtn->click();
    w->PhoneNoComboBox->setEditText(QStringLiteral("601234567"));
    w->AddSMSBtn->click();
    EXPECT_EQ(w->PhoneNoComboBox->currentText(), QStringLiteral("48601234567"));
    EXPECT_EQ(texts(w->SMSListBox), QStringList{QStringLiteral("48601234567")});
    w->EmailComboBox->setEditText(QStringLiteral("biuro.example.pl"));
    w->AddEmailBtn->click();
    // The address has no "@", so it is refused with a message and does not reach the list.
    EXPECT_EQ(w->EmailListBox->count(), 0);
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Błędny adres email")});
    // the remembered phone number is offered in the box's list
    EXPECT_EQ(w->PhoneNoComboBox->findText(QStringLiteral("48601234567")), 0);
    EXPECT_EQ(folder.read(QStringLiteral("edycja/zlecenia/phoneNumbers.txt")), "48601234567\r\n");
}

TEST_F(EdycjaZleceniaEtapyOkno, AShownStageShowsItsDoorAlarmAndChangesNoneOfThem)
{
    auto w = window();
    w->AddStageBtn->click();
    w->AddStageBtn->click();
    TNW_EdycjaZleceniaLogika &l = w->Logika();
    // The alarm is added in the order itself and not by the check box, so the box can only learn
    // of it by showing the stage.
    l.Zlecenie.Stage(0)->AddLineInAlarm(0, 8, false,
                                        QStringLiteral("Nieautoryzowane otwarcie drzwi"));
    // Going back and forth several times would pile up or drop alarms if setting the box while a
    // stage is shown were taken for a click.
    for (int i = 0; i < 3; ++i) {
        w->ActivityGrid->selectRow(0);
        EXPECT_TRUE(w->OpenDoorAlarmChk->isChecked());
        w->ActivityGrid->selectRow(1);
        EXPECT_FALSE(w->OpenDoorAlarmChk->isChecked());
    }
    EXPECT_EQ(l.Zlecenie.Stage(0)->LineInAlarms.size(), 1u);
    EXPECT_TRUE(l.Zlecenie.Stage(1)->LineInAlarms.empty());
    // a new stage starts without a door alarm
    w->ActivityGrid->selectRow(0);
    w->AddStageBtn->click();
    // The box was ticked for stage 0 when "+" was pressed. The tick must neither pass to the new
    // stage nor, when cleared, remove the alarm of stage 0.
    EXPECT_FALSE(w->OpenDoorAlarmChk->isChecked());
    EXPECT_EQ(l.Zlecenie.Stage(0)->LineInAlarms.size(), 1u);
}

TEST_F(EdycjaZleceniaEtapyOkno, TheListsViewportTakesADropOnlyOverAnotherStagesRow)
{
    auto w = window();
    for (int i = 0; i < 3; ++i)
        w->AddStageBtn->click();
    TNW_EdycjaZleceniaLogika &l = w->Logika();
    for (int i = 0; i < 3; ++i)
        l.Zlecenie.Stage(i)->Title = QStringLiteral("T%1").arg(i);
    // Drag events of a Qt item view arrive at its viewport, so they are sent there, with positions
    // in the viewport's coordinates.
    QWidget *vp = w->ActivityGrid->viewport();
    const auto middle = [&](int row) {
        return QPointF(
                w->ActivityGrid->visualRect(w->ActivityGrid->model()->index(row, 0)).center());
    };
    // The format name alone marks the drag as one of the stage list, and its data stays empty: the
    // dragged row is the one noted at the start of the drag. The other drag carries plain text.
    QMimeData ours, other;
    ours.setData(QStringLiteral("application/x-velmo-etap-zlecenia"), QByteArray());
    other.setText(QStringLiteral("T0"));
    w->ActivityGridTableViewStartDrag(); // stage 2, the focused one
    // the drag enters the list first: it becomes the drag's target
    QDragEnterEvent enter(middle(1).toPoint(), Qt::MoveAction, &ours, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(vp, &enter);
    ASSERT_TRUE(enter.isAccepted());
    const struct
    {
        const char *what;
        QPointF at;
        const QMimeData *data;
        bool accepted;
    } over[] = {
            {"another stage's row", middle(0), &ours, true},
            {"its own row", middle(2), &ours, false},
            {"below the rows", QPointF(20, vp->height() - 4), &ours, false},
            {"another drag's data", middle(0), &other, false},
    };
    // Each position gets its own event, because the accepted flag read afterwards is kept in the
    // event.
    for (const auto &o : over) {
        QDragMoveEvent e(o.at.toPoint(), Qt::MoveAction, o.data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
        EXPECT_EQ(e.isAccepted(), o.accepted) << o.what;
    }
    QDropEvent drop(middle(0), Qt::MoveAction, &ours, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the order can be checked on the next line without running the
    // event loop.
    QApplication::sendEvent(vp, &drop);
    EXPECT_EQ(l.Zlecenie.Stage(0)->Title, QStringLiteral("T2"));
    EXPECT_EQ(w->ActivityGrid->currentIndex().row(), 0);
    EXPECT_TRUE(bridge->Skrypty().contains(QStringLiteral("g_markers.moveMarkers(2, 0)")));
}
