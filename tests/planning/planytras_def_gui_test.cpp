// The route plan editor's window and the checkpoint dialogs: the read-only mode's hidden and
// disabled controls, the map and the synchronisation list enabled, the grid's columns by kind,
// and the dialogs' enabled controls and "OK".
#include "planning/ui/PlanyTras_Def.h"
#include "planning/ui/PlanyTras_DefCheckpoint.h"
#include "planning/ui/PlanyTras_DefCheckpointWTK.h"
#include "platform/ScriptedUiServices.h"
#include "shell/ui/WprowadzCzas.h"
#include "tables/TablesTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Every test starts with plan 4 saved in the table file: a start point leaving at minute 630 and a
// second point with arrival 600 and departure 700. The window test finds it by id; the dialog
// tests use only the scripted UI services.
class PlanyTrasOkno : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui);
        TOBXML_PlanyTras t;
        auto p = t.NowyRekord();
        p->NAZWA = QStringLiteral("Plan");
        p->XID = 4;
        TRekBXML_Checkpoint a, b;
        a.I_O = 1;
        a.I_P = -1;
        a.I_K = 630;
        b.I_O = 2;
        b.I_P = 600;
        b.I_K = 700;
        p->Checkpointy = std::vector<TRekBXML_Checkpoint>{a, b};
        t.Dodaj(std::move(p));
        // A failure here is fatal, and the test framework then skips the test body.
        ASSERT_TRUE(t.Zapisz());
    }
    // `ui` is a member and dies with the fixture, so the global pointer to it is cleared first.
    void TearDown() override { setUi(nullptr); }
    ScriptedUiServices ui;
};

TEST_F(PlanyTrasOkno, TheReadOnlyModeHidesTheEditingControlsAndLocksTheKind)
{
    for (bool readOnly : {false, true}) {
        TOPlanyTras_Def w;
        w.Logika.Haki.nazwaObszaru = [](std::int32_t id) {
            return QString::number(id);
        };
        w.IdPlanu = 4;
        w.TylkoPodglad = readOnly;
        // The plan's id and the mode have to be set before this call, which loads the plan and
        // sets the controls.
        w.Przygotuj();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Edycja planu trasy"));
        for (QPushButton *b : {w.Button1, w.Button2, w.Button3, w.Button4, w.Button7, w.Button12,
                               w.bZast, w.Button8, w.Button9, w.Button10, w.Button11})
            EXPECT_EQ(b->isHidden(), readOnly) << b->objectName().toStdString();
        EXPECT_EQ(w.cbWTK->isEnabled(), !readOnly);
        EXPECT_EQ(w.Wstawpunkt1->isEnabled(), !readOnly);
        EXPECT_TRUE(w.Button5->isEnabled()) << "Mapa, also read-only";
        EXPECT_EQ(w.Button11->isEnabled(), !readOnly);
        EXPECT_FALSE(w.Button6->isHidden());
        // Nothing has been edited yet, so there is nothing to apply in either mode.
        EXPECT_FALSE(w.bZast->isEnabled());
        EXPECT_EQ(w.Edit1->text(), QStringLiteral("Plan"));
        EXPECT_EQ(w.Edit2->text(), QStringLiteral("Zmodyfikowany lokalnie"));
        EXPECT_EQ(w.Ekran->model()->rowCount(), 2);
        EXPECT_GE(w.Ekran->columnWidth(1), 160) << "the design width, widened for a wider font";
        EXPECT_EQ(w.Ekran->columnWidth(2), w.Ekran->columnWidth(1));
    }
}

TEST_F(PlanyTrasOkno, TheTimedDialogEnablesTheTimesOfItsKindAndRefusesOkWithoutAnArea)
{
    TPlanyTras_DefCheckpointLogika l;
    l.nazwaObszaru = [](std::int32_t id) {
        return QStringLiteral("Obszar %1").arg(id);
    };
    TOPlanyTras_DefCheckpoint d(l);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Definicja punktu bazowego"));
    EXPECT_EQ(d.eSpozP->text(), QStringLiteral("30"));
    EXPECT_EQ(d.eMaxDyst->text(), QStringLiteral("0"));
    d.rbStart->click();
    EXPECT_FALSE(d.eCzasP->isEnabled());
    EXPECT_FALSE(d.Label3->isEnabled());
    EXPECT_TRUE(d.eCzasK->isEnabled());
    d.rbKon->click();
    EXPECT_TRUE(d.eSpozP->isEnabled());
    EXPECT_FALSE(d.eSpozK->isEnabled());
    d.rbPrzel->click();
    // Times are fractions of a day here, so this is 22:00, while the checkpoint holds minutes: 22
    // * 60 = 1320.
    d.eCzasP->UstawCzas(22 / 24.0);
    d.Button1Click();
    EXPECT_EQ(ui.messages(), QStringList({"Proszę wprowadzić wszystkie parametry"}));
    EXPECT_EQ(d.result(), 0);
    // The area is picked in the logic the dialog works on, so the same click that was refused
    // before now succeeds.
    l.WybranoObszar(5);
    d.Button1Click();
    EXPECT_TRUE(l.Zatwierdzono);
    EXPECT_EQ(l.PobierzCheckpoint().I_K, 22 * 60) << "the arrival as its departure";
}

TEST_F(PlanyTrasOkno, TheDialogWithoutTimesShowsItsCheckpoint)
{
    TPlanyTras_DefCheckpointLogika l(true);
    l.nazwaObszaru = [](std::int32_t id) {
        return QStringLiteral("Obszar %1").arg(id);
    };
    TRekBXML_Checkpoint c;
    c.I_O = 3;
    c.I_D = 40;
    c.S_A = QStringLiteral("opis");
    // Loaded before the dialog is built, whose fields are expected to be filled straight after
    // construction.
    l.WczytajCheckpoint(c);
    TOPlanyTras_DefCheckpointWTK d(l);
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("Obszar 3"));
    EXPECT_EQ(d.eMaxDyst->text(), QStringLiteral("40"));
    d.eMaxDyst->setText(QStringLiteral("55"));
    d.Button1Click();
    EXPECT_TRUE(l.Zatwierdzono);
    EXPECT_EQ(l.PobierzCheckpoint().I_D, 55);
    // The description was not touched in the dialog and must survive "OK".
    EXPECT_EQ(l.PobierzCheckpoint().S_A, QStringLiteral("opis"));
}

} // namespace
