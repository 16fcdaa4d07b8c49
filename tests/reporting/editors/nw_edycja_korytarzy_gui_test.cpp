// The two windows of corridors over their logic: "Edycja korytarzy" on a recording page (the
// controls waiting for the map, the open flag while shown, the layout, the commands' windows
// registered), and "Tworzenie korytarza" (its lists, double clicks, OK with too few entries, the
// close box leaving the OK flag at 0).
#include "core/Oglowny.h"
#include "maps/KontenerNagrywajacy.h"
#include "maps/ZapisKorytarzaNW.h"
#include "reporting/ui/editors/KorytarzTworzenieObszAdr.h"
#include "reporting/ui/editors/KorytarzeED.h"
#include "reporting/ui/editors/NW_EdycjaKorytarzy.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"
#include "tables/BXML_Obszary.h"
#include "tables/OtwarteEdytory.h"
#include "tables/TablesTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace velmo;

// Kept outside the namespaces because Q_INIT_RESOURCE does not work inside one.
static void initResources()
{
    Q_INIT_RESOURCE(velmo);
}

namespace {

// The window owns its page container, a recording one that keeps the scripts sent to it. The tests
// reach it through a plain pointer, valid only as long as the window lives.
class CorridorWebWindow : public test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui);
        auto k = std::make_unique<TKontenerNagrywajacy>();
        // The pointer is taken before the move, since the unique pointer is empty afterwards.
        kontener = k.get();
        w = std::make_unique<TONW_EdycjaKorytarzy>(nullptr, std::move(k));
    }
    void TearDown() override
    {
        // The window goes before the scripted services are withdrawn, and the container goes with
        // it, so the plain pointer must not be used after this line.
        w.reset();
        setUi(nullptr);
    }
    ScriptedUiServices ui;
    TKontenerNagrywajacy *kontener = nullptr;
    std::unique_ptr<TONW_EdycjaKorytarzy> w;
};

TEST_F(CorridorWebWindow, ControlsWaitForTheMapAndShowingHoldsTheOpenFlag)
{
    registerWebCorridorEditorWindow();
    registerCorridorFromAreasWindow();
    EXPECT_TRUE(commandWindowRegistered(QStringLiteral("TONW_EdycjaKorytarzy")));
    EXPECT_TRUE(commandWindowRegistered(QStringLiteral("TOKorytarzTworzenieObszAdr")));
    // the route animation hands its corridors to this editor through the maps' hook
    EXPECT_TRUE(mapy::zapisKorytarzaNW().zapiszNowy && mapy::zapisKorytarzaNW().zapiszZTrasy);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Edycja korytarzy"));
    const std::pair<QPushButton *, const char *> przyciski[] = {
            {w->DeleteCorrBtn, "Uuń"}, {w->EditCorrBtn, "Edytuj"}, {w->NewCorrBtn, "Nowy"},
            {w->SynchronizeBtn, "Synchronizacja z serwerem"}};
    for (const auto &[b, t] : przyciski)
        EXPECT_EQ(b->text(), QString::fromUtf8(t));
    EXPECT_EQ(w->DeleteCorrBtn->toolTip(), QStringLiteral("Usuwa wybrany korytarz"));
    EXPECT_EQ(w->corrLabel->text(), QStringLiteral("Korytarz"));
    // The casts give the list a single element type, which a range loop over a braced list needs.
    for (QWidget *c : {static_cast<QWidget *>(w->NameTextEdit), static_cast<QWidget *>(w->DeleteCorrBtn),
                       static_cast<QWidget *>(w->EditCorrBtn), static_cast<QWidget *>(w->NewCorrBtn)})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w->SynchronizeBtn->isEnabled());

    EXPECT_FALSE(otwarteEdytory().OtwartaEdycjaKorytarzy);
    w->show();
    EXPECT_TRUE(otwarteEdytory().OtwartaEdycjaKorytarzy);
    // the page reports the map ready: the controls follow
    kontener->PobierzOknoStrony();
    // Plays the part of the page calling into the program: the value mapInitialized set to 1 is
    // what enables the four controls checked below.
    ASSERT_TRUE(kontener->Wywolaj(QStringLiteral("SetIntValue"), {QStringLiteral("mapInitialized"), 1}));
    for (QWidget *c : {static_cast<QWidget *>(w->NameTextEdit), static_cast<QWidget *>(w->DeleteCorrBtn),
                       static_cast<QWidget *>(w->EditCorrBtn), static_cast<QWidget *>(w->NewCorrBtn)})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(otwarteEdytory().OtwartaEdycjaKorytarzy);
    // kept: shown again, the ready page is not loaded again and the flag is held again
    w->show();
    EXPECT_TRUE(otwarteEdytory().OtwartaEdycjaKorytarzy);
    // Closing only hides the window, so the readiness reported before is still held, and the page
    // does not have to report it again.
    EXPECT_TRUE(w->Logika().MapaZainicjowana);
}

TEST_F(CorridorWebWindow, LayoutAndTheCommandsThroughTheButtons)
{
    w->resize(900, 500);
    w->show();
    // The map takes all the space below a strip of 32 pixels: 500 - 32 = 468.
    EXPECT_EQ(w->MapPanel->geometry(), QRect(0, 32, 900, 468));
    EXPECT_EQ(w->NameTextEdit->y(), 4);
    // QRect::right() is the last pixel inside the rectangle, so a margin of 5 in a width of 900
    // gives 894. The row below adds 1 for the same reason before its gap of 5.
    EXPECT_EQ(w->SynchronizeBtn->geometry().right(), 900 - 5 - 1);
    // the row: each 5 pixels right of the one before it
    const QWidget *rzad[] = {w->corrLabel, w->NameTextEdit, w->DeleteCorrBtn, w->EditCorrBtn, w->NewCorrBtn};
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(rzad[i]->x(), rzad[i - 1]->geometry().right() + 1 + 5) << i;

    kontener->PobierzOknoStrony();
    ASSERT_TRUE(kontener->Wywolaj(QStringLiteral("SetIntValue"), {QStringLiteral("mapInitialized"), 1}));
    // Drops whatever was recorded while the map was being made ready, so that the list checked at
    // the end holds only what the buttons sent.
    kontener->WyczyscSkrypty();
    QTest::mouseClick(w->EditCorrBtn, Qt::LeftButton);
    // With no corridor chosen the button only shows a message. That it sends no script is
    // confirmed by the last check, where newCorridor() stands alone.
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Nie wybrano korytarza.")});
    QTest::mouseClick(w->NewCorrBtn, Qt::LeftButton);
    EXPECT_EQ(kontener->Skrypty(), QStringList{QStringLiteral("newCorridor()")});
}

// The areas are saved to the test's folder because the window is given no table and has to find
// them itself.
class CorridorFromAreasWindow : public test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui);
        TOBXML_Obszary o;
        int id = 0;
        // The names are deliberately not in alphabetical order, so "Katowice" in the first row of
        // the window's list shows that it was sorted.
        for (const char *n : {"Wrocław", "Opole", "Katowice"}) {
            auto r = std::make_unique<TRekObszary>();
            r->ID = ++id;
            r->NZ = QString::fromUtf8(n);
            r->WW = {{17000000 + id, 51000000}, {17001000, 51001000}, {17000000, 51001000}};
            o.Dodaj(std::move(r));
        }
        ASSERT_TRUE(o.Zapisz());
    }
    void TearDown() override { setUi(nullptr); }
    ScriptedUiServices ui;
};

TEST_F(CorridorFromAreasWindow, ListsMovesAndOk)
{
    TOKorytarzTworzenieObszAdr w;
    // Replaces the route calculation: the points are left as they are and 200 is returned, so OK
    // can succeed without a real route.
    w.Logika.uslugi.wyznaczTrase = [](std::vector<TPunktTrasy> &, bool) { return 200; };
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tworzenie korytarza"));
    w.show();
    ASSERT_EQ(w.LSrc->count(), 3);
    EXPECT_EQ(w.LSrc->item(0)->text(), QStringLiteral("Obszar: Katowice"));
    // a double click moves the entry to the end of the chosen ones
    w.LSrc->setCurrentRow(0);
    // The signal is emitted directly, which avoids having to hit the item with two mouse clicks.
    Q_EMIT w.LSrc->itemDoubleClicked(w.LSrc->item(0));
    EXPECT_EQ(w.LDst->count(), 1);
    // OK with one entry keeps the window open
    w.Button3->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Logika.OK, 0);
    // "Katowice" has left the source list, so its rows are now Opole and Wrocław, and row 1 is
    // "Wrocław".
    w.LSrc->setCurrentRow(1);
    w.Button1->click();
    // The entry just added is the selected one, which the next button depends on: it moves the
    // selected entry up, from row 1 to row 0, ahead of "Katowice".
    EXPECT_EQ(w.LDst->currentRow(), 1);
    EXPECT_EQ(w.LDst->item(1)->text(), QStringLiteral("Obszar: Wrocław"));
    w.SpeedButton1->click();
    EXPECT_EQ(w.LDst->currentRow(), 0);
    EXPECT_EQ(w.LDst->item(0)->text(), QStringLiteral("Obszar: Wrocław"));
    w.Button3->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.Logika.OK, 1);
    EXPECT_EQ(w.result(), QDialog::Accepted);

    // the close box: shown again, the lists anew, and the flag stays 0
    w.show();
    // The earlier OK left 1 in the flag. It must be cleared at showing, or closing the window
    // would look like a confirmation.
    EXPECT_EQ(w.Logika.OK, 0);
    EXPECT_EQ(w.LDst->count(), 0);
    w.close();
    EXPECT_EQ(w.Logika.OK, 0);
}

// The main window's command without the newer windows: after OK the corridor goes through the
// vector-map editor, which is then shown on it.
TEST(CorridorFromAreasCommand, StoresThroughTheVectorEditorAndShowsIt)
{
    initResources();
    test::TempProgramFolder dir;
    test::ScopedScriptedUi ui;
    registerCorridorEditorWindow();
    registerCorridorFromAreasWindow();
    auto m = std::make_unique<TOOGlowneVL>();
    m->creationHandler();
    m->BezLogowania();
    m->PokazJakPoStarcie();
    m->show();
    ASSERT_TRUE(m->PolecenieDostepne(QStringLiteral("Edycja.KorytarzZObszarow")));
    // Made in advance, so that the name question can be replaced before the command runs. The
    // checks at the end use this same pointer, so they also prove that the command reuses the
    // window instead of making another.
    auto *e = qobject_cast<TOKorytarzeED *>(createCommandWindow(QStringLiteral("TOKorytarzeED"), m.get()));
    ASSERT_NE(e, nullptr);
    QStringList pytania;
    e->Logika.uslugi.zapytajNazwe = [&](const QString &c, const QString &t, int) {
        // Records the question and the text offered with it, joined by a bar. Nothing after the
        // bar in the expected value means that no name is suggested.
        pytania << c + u'|' + t;
        return std::optional<QString>(QStringLiteral("Z obszarów"));
    };
    bool zamknieto = false;
    // Queued before the command starts, because Uruchom does not return until the dialog is
    // closed. The timer fires in the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<TOKorytarzTworzenieObszAdr *>(w); d && d->isVisible()) {
                TKorytarzTworzenieObszAdrLogika &l = d->Logika;
                // The result is written straight into the logic, with one point between start and
                // end and a route of four points, so no lists or route calculation are involved.
                l.Start = {51.0, 17.0};
                l.Koniec = {51.2, 17.4};
                l.Posrednie = {{51.1, 17.2}};
                l.Trasa = {{51.0, 17.0}, {51.05, 17.1}, {51.1, 17.2}, {51.2, 17.4}};
                // Set by hand because accept() is called without the OK button, whose handling
                // would otherwise set it.
                l.OK = 1;
                d->accept();
                zamknieto = true;
            }
    });
    ASSERT_TRUE(m->Uruchom(QStringLiteral("Edycja.KorytarzZObszarow")));
    // Makes sure the dialog was really found and accepted.
    ASSERT_TRUE(zamknieto);
    EXPECT_EQ(pytania, QStringList{QStringLiteral("Podaj nazwę korytarza|")});
    ASSERT_NE(e->Logika.Biezacy, nullptr);
    EXPECT_EQ(e->Logika.Biezacy->NAZWA, QStringLiteral("Z obszarów"));
    EXPECT_EQ(e->Logika.Biezacy->PunktyPosrednie.size(), 1u);
    EXPECT_TRUE(e->Logika.Biezacy->Odcinki.empty());
    EXPECT_TRUE(e->isVisible());
    e->close();
    // Deleted while the main window still exists. The name function installed in it refers to a
    // local list, so the editor must not outlive this test.
    delete e;
    m.reset();
}

} // namespace
