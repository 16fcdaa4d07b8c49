// The farm window routines: docking under the main window, placement kept in memory, menus from
// a command group, and the appearance broadcast reaching a farm window's refresh.
#include "agriculture/ui/FunkcjeOkien.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/Oglowny.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>

#include <memory>

namespace {

// Checks the farm window helpers against a real main window shown at a chosen frame. Each
// placement test builds this fixture first, because the helpers are never handed the main window:
// they find it, and the options in g, on their own. The tests then place a plain QWidget, double
// click its caption or broadcast an appearance change, and compare the result with the main
// window's frame or with the refreshed styles. Members are destroyed in reverse order, so m goes
// first, while the options, the scripted UI and the temporary folder still exist.
struct FarmMainWindow
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    std::unique_ptr<TOOGlowneVL> m;

    explicit FarmMainWindow(const QRect &frame)
    {
        m = std::make_unique<TOOGlowneVL>();
        m->creationHandler();
        m->BezLogowania();
        m->PokazJakPoStarcie();
        m->show();
        // The frame is set after show(), and the pending events are then delivered, so that
        // frameGeometry() is settled before a test measures against it.
        m->setGeometry(frame);
        QApplication::processEvents();
    }
};

// The frame the placement gave a window that the window manager has not framed yet: its client
// rectangle with the margins the placement assumed.
QRect placedFrame(const QWidget &w)
{
    return w.geometry().marginsAdded(velmo::frameMarginsOf(&w));
}

TEST(FarmPlacement, AllZerosDocksUnderTheMainWindowWithAndWithoutKeptHeights)
{
    FarmMainWindow main(QRect(40, 30, 900, 168));
    const QRect work = main.m->screen()->availableGeometry();
    const QRect mf = main.m->frameGeometry();
    for (const bool keep : {false, true}) {
        main.g.ZachowajWysokoscOkien = keep;
        QWidget w;
        w.resize(300, 240);
        // A default TPolozenieOkna, all zeros, is the request to dock rather than a place at 0, 0
        // with no size.
        Qarn_Funkcje::UstawPolozenie(&w, Qarn_Funkcje::TPolozenieOkna{});
        const QRect frame = placedFrame(w);
        // QRect::bottom() is top + height - 1, so bottom() + 1 is the first row below the frame: a
        // frame of top 30 and height 168 ends at 197 and the docked one starts at 198.
        EXPECT_EQ(frame.top(), mf.bottom() + 1) << keep;
        EXPECT_EQ(frame.left(), mf.left()) << keep;
        EXPECT_EQ(frame.width(), mf.width()) << keep;
        // With kept heights the client area stays at its 240 pixels; otherwise the frame is
        // stretched down to the end of the work area.
        if (keep)
            EXPECT_EQ(w.geometry().height(), 240);
        else
            EXPECT_EQ(frame.bottom(), work.bottom());
    }
}

TEST(FarmPlacement, DocksEvenWhenLittleRoomRemainsAndASavedPlaceComesBack)
{
    FarmMainWindow probe(QRect(0, 0, 800, 168));
    const QRect work = probe.m->screen()->availableGeometry();
    // the main window ends 120 pixels above the work area's bottom: the shared rule refuses
    probe.m->setGeometry(QRect(0, work.bottom() - 120 - 168, 800, 168));
    QApplication::processEvents();
    QWidget w;
    w.resize(300, 240);
    const QRect before = w.geometry();
    // The shared routine reports the refusal by returning false and leaves the window's geometry
    // as it was. The farm routine called next docks in the same little room.
    EXPECT_FALSE(velmo::placeUnderMainWindow(&w));
    EXPECT_EQ(w.geometry(), before);
    Qarn_Funkcje::UstawPolozenie(&w, {});
    EXPECT_EQ(placedFrame(w).top(), probe.m->frameGeometry().bottom() + 1);

    Qarn_Funkcje::TPolozenieOkna kept;
    w.setGeometry(120, 200, 640, 380);
    Qarn_Funkcje::ZapamietajPolozenie(&w, kept);
    // Right and Bottom hold the width and height here, not edges: a window at x 120 and 640 wide
    // gives 640, not 760.
    EXPECT_EQ(kept.Right, 640);
    EXPECT_EQ(kept.Bottom, 380);
    // The window is moved away first, so that the equality below can come only from restoring the
    // kept place.
    w.setGeometry(0, 0, 10, 10);
    Qarn_Funkcje::UstawPolozenie(&w, kept);
    EXPECT_EQ(w.geometry(), QRect(120, 200, 640, 380));
}

TEST(FarmPlacement, ACaptionDoubleClickDocksAgain)
{
    FarmMainWindow main(QRect(20, 0, 700, 168));
    QWidget w;
    new Qarn_Funkcje::TDokowanieZBelki(&w);
    w.setGeometry(300, 500, 200, 150);
    // The local point (5, -5) lies above the client area, in the caption; the global one is the
    // same point from the window's corner: 300 + 5 and 500 - 5. sendEvent delivers at once, so no
    // event processing is needed before the checks.
    QMouseEvent click(QEvent::NonClientAreaMouseButtonDblClick, QPointF(5, -5), QPointF(305, 495),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &click);
    EXPECT_EQ(placedFrame(w).top(), main.m->frameGeometry().bottom() + 1);
    EXPECT_EQ(placedFrame(w).width(), main.m->frameGeometry().width());
}

TEST(FarmPlacement, ACaptionDoubleClickTogglesBetweenDockedAndTheKeptPlace)
{
    FarmMainWindow main(QRect(20, 0, 700, 168));
    auto dwuklik = [](QWidget &w) {
        QMouseEvent click(QEvent::NonClientAreaMouseButtonDblClick, QPointF(5, -5),
                          QPointF(305, 495), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &click);
    };
    const QRect wlasne(300, 500, 200, 150);
    // Without the flag a second double click finds the window docked and leaves it there; with it,
    // clicks alternate between docking and the place held before.
    for (const bool przelaczaj : {false, true}) {
        QWidget w;
        new Qarn_Funkcje::TDokowanieZBelki(&w, przelaczaj);
        w.setGeometry(wlasne);
        dwuklik(w);
        EXPECT_EQ(placedFrame(w).top(), main.m->frameGeometry().bottom() + 1) << przelaczaj;
        const QRect zadokowane = w.geometry();
        dwuklik(w);
        EXPECT_EQ(w.geometry(), przelaczaj ? wlasne : zadokowane) << "the second double click";
        if (!przelaczaj)
            continue;
        dwuklik(w);
        EXPECT_EQ(w.geometry(), zadokowane) << "the third docks again";
        // a showing starts over: the next double click keeps the place it finds and docks
        w.show();
        // Three clicks have left the window docked, so if show() did not start the toggle over,
        // the next click would put it back at 300, 500 instead of docking it from 310, 520.
        w.setGeometry(QRect(310, 520, 220, 160));
        dwuklik(w);
        EXPECT_EQ(w.geometry(), zadokowane);
        dwuklik(w);
        EXPECT_EQ(w.geometry(), QRect(310, 520, 220, 160));
        w.hide();
        w.show();
        dwuklik(w);
        EXPECT_EQ(w.geometry(), zadokowane) << "docked after a new showing, not put back";
    }
}

TEST(FarmMenu, FilledFromTheGroupOfExactlyThatName)
{
    QAction a(QStringLiteral("Eksport")), b(QStringLiteral("Import")), c(QStringLiteral("Drukuj"));
    const Qarn_Funkcje::TKategoriePolecen groups = {{QStringLiteral("Wymiana"), {&a, &b}},
                                                    {QStringLiteral("Wydruk"), {&c}}};
    QMenu menu;
    Qarn_Funkcje::MenuZKategorii(&menu, groups, QStringLiteral("Wymiana"));
    EXPECT_EQ(menu.actions(), (QList<QAction *>{&a, &b}));
    // The names are compared with their case, so "wymiana" finds nothing. The menu still holds the
    // two actions of the call before, which shows that a call empties it even when the group is
    // missing.
    for (const QString &missing : {QStringLiteral("wymiana"), QStringLiteral("Brak")}) {
        Qarn_Funkcje::MenuZKategorii(&menu, groups, missing);
        EXPECT_TRUE(menu.actions().isEmpty()) << missing.toStdString();
    }
}

TEST(FarmStyles, AppearanceBroadcastRefreshesAnOpenFarmWindow)
{
    FarmMainWindow main(QRect(0, 0, 800, 168));
    TOQarn_cxDM dm;
    EXPECT_EQ(dm.NazwyStylow().size(), 22);
    EXPECT_EQ(dm.Styl(QStringLiteral("cxWartoscHotTrack")).tlo, QColor(255, 235, 183));
    EXPECT_EQ(dm.Styl(QStringLiteral("cxWartoscContent")).czcionka.pixelSize(), 11);
    EXPECT_FALSE(Qarn_cxDM::FolderProgramu.isEmpty());

    auto window = std::make_unique<QWidget>();
    QTabWidget *pages = new QTabWidget(window.get());
    int refreshed = 0;
    // The callback captures locals by reference, so the window it is tied to has to be gone before
    // they are.
    TOQarn_cxDM::PrzylaczOkno(window.get(), [&] {
        ++refreshed;
        dm.OdswiezWyglad(pages);
    });
    main.g.Config2Cfg.TytulyBold = true;
    main.g.OpcjeZaaw.setJust(3);
    // Changing options refreshes nothing by itself: two changes and one broadcast give one call,
    // made before the broadcast returns.
    main.m->PowiadomOknaNawigacji();
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(dm.Styl(QStringLiteral("cxPosOgDataHeader")).czcionka.bold());
    EXPECT_TRUE(pages->font().bold());
    // The mask drops the vertical flags, so that the comparison concerns the horizontal alignment
    // alone.
    EXPECT_EQ(dm.ElementTekstowy(QStringLiteral("PolozenieKomorekWspolne")).wyrownanie
                      & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    // an alignment option outside 1..3 leaves the shared item; bold titles off lose the bold
    main.g.Config2Cfg.TytulyBold = false;
    // Option 3 set right alignment above; 7 is out of range, so the item must still read right
    // after this refresh.
    main.g.OpcjeZaaw.setJust(7);
    main.m->PowiadomOknaNawigacji();
    EXPECT_EQ(refreshed, 2);
    EXPECT_FALSE(dm.Styl(QStringLiteral("cxPosOgDataHeader")).czcionka.bold());
    EXPECT_EQ(dm.ElementTekstowy(QStringLiteral("PolozenieKomorekWspolne")).wyrownanie
                      & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    // a closed window is no longer refreshed
    window.reset();
    main.m->PowiadomOknaNawigacji();
    EXPECT_EQ(refreshed, 2);
}

} // namespace
