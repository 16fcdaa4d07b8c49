// The cache windows offscreen: the validity window's fallbacks into the global state, the
// deletion panel closing after its button, the converter closing one second after it is shown.
#include "core/Oglowny.h"
#include "shell/ui/CzyscCache.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

TEST(CacheWindows, ValidityFallbacksGoIntoTheGlobalStateAndNoFileIsWritten)
{
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    g.OpcjeZaaw.UstawDomyslne();
    g.OpcjeZaaw.setWaznoscAktDzienZdarz(45);
    TOWaznoscCache w;
    w.show();
    EXPECT_EQ(w.eWaznoscAktDzienZdarz->text(), QStringLiteral("45"));
    EXPECT_TRUE(w.cbBrakCacheEV->isChecked());
    w.eWaznoscAktDzienZdarz->setText(QStringLiteral("abc"));
    w.eKasujStarszeZNiz->setText(QStringLiteral("0"));
    w.Button1Click();
    EXPECT_EQ(g.OpcjeZaaw.WaznoscAktDzienZdarz(), 30);
    EXPECT_EQ(g.OpcjeZaaw.KasujStarszeZNiz(), 0);
    EXPECT_FALSE(dir.exists(QStringLiteral("OpcjeZaaw.bic")));
}

TEST(CacheWindows, TheConverterOfAnEmptyTileFolderClosesAfterItsDelay)
{
    velmo::test::TempProgramFolder dir;
    ASSERT_TRUE(dir.write(QStringLiteral("cacheT/.keep"), ""));
    TOConvertCacheN203gConv c;
    c.KatalogKafli = dir.file(QStringLiteral("cacheT/"));
    QElapsedTimer t;
    t.start();
    QTimer::singleShot(5000, &c, [&] { c.reject(); }); // a guard: the test fails instead of hanging
    EXPECT_EQ(c.exec(), QDialog::Accepted);
    EXPECT_GE(t.elapsed(), 900);
    EXPECT_EQ(c.pb->maximum(), 1) << "nothing counted, the bar untouched";
}

TEST(CacheWindows, ThePanelEmptiesAndClosesWithoutAQuestion)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    ASSERT_TRUE(dir.write(QStringLiteral("CacheI/1.bmp"), "x"));
    TOCzyscCache p;
    QTimer::singleShot(0, &p, [&] { p.Button7->click(); });
    EXPECT_EQ(p.exec(), QDialog::Accepted);
    EXPECT_FALSE(dir.exists(QStringLiteral("CacheI/1.bmp")));
    EXPECT_TRUE(ui->calls().isEmpty());
}
