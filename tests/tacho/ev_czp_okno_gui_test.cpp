// The window of the working-time report from device events offscreen: its pages and controls,
// the driver caption by page, the layout of its strip and pages, and the period clipboard shared
// with the other report windows.
#include "core/Oglowny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "support/TestSupport.h"
#include "tables/BXML_OpcjeExpImp.h"
#include "tacho/EV_ZbieranieCzasuPracy.h"
#include "tacho/ui/EV_RaportCzasuPracy.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

TEST(EvCzpOkno, PagesControlsAndTheDriverCaptionByPage)
{
    // The window is never shown here, so visibility is read with isHidden, which tells an explicit
    // hide apart; isVisible would be false for every control.
    TOEV_RaportCzasuPracy w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Czas pracy kierowców"));
    ASSERT_EQ(w.PageControl1->count(), 5);
    const QStringList strony{QStringLiteral("Szczegóły"), QStringLiteral("Podsumowanie"),
                             QStringLiteral("Graficznie"), QStringLiteral("Limity"),
                             QStringLiteral("Limity grupowe")};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w.PageControl1->tabText(i), strony[i]);
    }
    EXPECT_EQ(w.pcLimity->tabText(0), QStringLiteral("Wykroczenia"));
    EXPECT_EQ(w.pcLimity->tabText(1), QStringLiteral("Podsumowanie"));
    EXPECT_EQ(w.eIdent->text(), QStringLiteral("Wybierz kierowcę"));
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("Wybierz pojazdy"));
    EXPECT_TRUE(w.eIdent->isReadOnly());
    EXPECT_EQ(w.cbZSerwera->toolTip(),
              QStringLiteral("Pomija pamięć lokalną i pobiera dane bezpośrednio z serwera"));
    // the server recalculation wait stays hidden and idle
    EXPECT_TRUE(w.pPrzeliczanie->isHidden());
    EXPECT_FALSE(w.TiSzybko->isActive());
    // "Dodaj do autoraportów": one item, disabled
    ASSERT_EQ(w.pmAutoraporty->actions().size(), 1);
    // front() needs a non-empty list, which the fatal size check before it ensures.
    EXPECT_FALSE(w.pmAutoraporty->actions().front()->isEnabled());

    // the group page names the group; the other pages the single driver, "Przelicz" only with
    // the driver's vehicles
    czas_pracy::TZbieranieCzasuPracy &z = w.Zbieranie();
    // z refers to the window's own collector, so changes made through it reach the window without
    // a setter.
    w.PageControl1->setCurrentIndex(TOEV_RaportCzasuPracy::LimityGrupowe);
    EXPECT_EQ(w.eIdent->text(), QStringLiteral("Wybierz kierowców"));
    EXPECT_FALSE(w.cbPrzelicz->isHidden());
    z.Grupa = {{11, 0}, {12, 0}, {13, 0}};
    // Filling Grupa directly sends no signal, so the page handler is called by hand to rebuild the
    // caption: three entries give "Wybrano: 3".
    w.PageControl1Change();
    EXPECT_EQ(w.eIdent->text(), QStringLiteral("Wybrano: 3"));
    // Grupa still holds three drivers here, so the caption must follow the page and not the group.
    w.PageControl1->setCurrentIndex(TOEV_RaportCzasuPracy::Podsumowanie);
    EXPECT_EQ(w.eIdent->text(), QStringLiteral("Wybierz kierowcę"));
    EXPECT_TRUE(w.cbPrzelicz->isHidden());
    // One default entry is enough: the button depends on the list being non-empty, not on the
    // vehicle's data.
    z.PojazdyKierowcy.push_back({});
    w.PageControl1Change();
    EXPECT_FALSE(w.cbPrzelicz->isHidden());
}

TEST(EvCzpOkno, ThePagesFillTheClientBelowAStripOf30AndWyznaczSits5FromTheRight)
{
    TOEV_RaportCzasuPracy w;
    w.resize(1300, 700);
    // Qt holds back resize events of a hidden widget until it is shown; once visible, each resize
    // below lays the window out before the geometry is read.
    w.show();
    // The second size is wider and lower than the first, so both directions are tested: 1500 x 520
    // must give pages of 1500 x 490 at y = 30.
    for (const QSize s : {QSize(1300, 700), QSize(1500, 520)}) {
        w.resize(s);
        EXPECT_EQ(w.PageControl1->geometry(), QRect(0, 30, s.width(), s.height() - 30));
        const QRect b = w.bWyznacz->geometry();
        // The button's geometry is relative to its parent, so the gap is taken from the parent's
        // width. QRect::right() is one less than x + width and would give 6.
        EXPECT_EQ(w.bWyznacz->parentWidget()->width() - (b.x() + b.width()), 5);
    }
}

TEST(EvCzpOkno, ThePeriodCopiedHereIsPastedIntoAnotherReportWindow)
{
    Toglowny g;
    // The copied period is kept in g, so the pointer is set before either window exists and
    // cleared only after the inner block has destroyed both.
    oglowny = &g;
    {
        TOEV_RaportCzasuPracy w;
        // TDateTime counts days, so the added 0.5 puts the end at noon and shows that the time of
        // day survives the copy.
        const TDateTime od = velmo::today() - 13, doKonca = velmo::today() - 6 + 0.5;
        w.UstawOkres(od, doKonca);
        w.KopiujPrzedzialClick();
        TOEV_Przejazdy inne;
        inne.Wstawprzedziadat1Click();
        // The tolerance of 1e-6 day is just under a tenth of a second.
        EXPECT_NEAR(inne.Od(), od, 1e-6);
        EXPECT_NEAR(inne.Do(), doKonca, 1e-6);
        // and back: a period copied elsewhere pasted here
        g.KopiujOkres({od - 7, od - 1, 0, QString()});
        // The window still holds the period set at the start, so the new limits prove that the
        // paste replaces it.
        w.WstawPrzedzialClick();
        EXPECT_NEAR(w.Od(), od - 7, 1e-6);
        EXPECT_NEAR(w.Do(), od - 1, 1e-6);
    }
    oglowny = nullptr;
}

} // namespace

namespace {

TEST(EvCzpOkno, ThePeriodicReportsKeepTheOptionsTheColumnsAndTheSummaryOrder)
{
    velmo::test::TempProgramFolder dir;
    const QString tabele = dir.path() + QStringLiteral("BazyXML/demo/");
    QDir().mkpath(tabele);
    // The options are stored under this global customer number and looked up with the same 4711
    // below; it goes back to 0 at the end for the tests that follow.
    glowny::NumerKlienta = 4711;
    {
        TOEV_RaportCzasuPracy w;
        TOBXML_OpcjeExpImp t(nullptr, tabele);
        w.EksportujOpcje(t);
        const TRekBXML_OpcjeExpImp *k
                = t.ZnajdzOpcje(QStringLiteral("OpcjeEVCzasPracy_KolejKolP"), 4711);
        ASSERT_NE(k, nullptr);
        // I[0] is the number of entries and the entries start at I[1], which is why the comparison
        // below runs from begin() + 1 over eight values.
        EXPECT_EQ(k->I[0], 42);
        // the default summary order: 0, 1, 2, 3, 4, 6, 5, 7 ...
        EXPECT_EQ(std::vector<std::int32_t>(k->I.begin() + 1, k->I.begin() + 9),
                  (std::vector<std::int32_t>{0, 1, 2, 3, 4, 6, 5, 7}));
        const TRekBXML_OpcjeExpImp *c
                = t.ZnajdzOpcje(QStringLiteral("OpcjeEVCzasPracy_Kolumny"), 4711);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->I[0], 18); // every column of the details chooser
        EXPECT_NE(t.ZnajdzOpcje(QStringLiteral("EVRCzasPracyOpcje"), 4711), nullptr);
    }
    glowny::NumerKlienta = 0;
}

} // namespace
