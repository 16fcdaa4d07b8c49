// The report types' copies of their settings as the definition writer finds them in the registry
// after the start-up's registration: each type whose window exists copies its option files of the
// program folder into a definition folder (those that are missing passed over), the types
// without a window have none.
#include "core/Oglowny.h"
#include "reporting/autoreports/RodzinyAutoRaportow.h"
#include "reporting/ui/autoreports/RodzinyOkienRaportow.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct KopieOpcjiAR : ::testing::Test
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    void SetUp() override { velmo::registerReportWindowFamilies(); }
};

} // namespace

TEST_F(KopieOpcjiAR, EachReportCopiesItsOwnOptionFiles)
{
    const struct
    {
        const char *typ;
        QStringList pliki; // in the program folder; the report's other files are missing
    } przypadki[] = {
            {"Eksploatacja Suma", {"evrogol.bic", "WyswKolEVRpOgol.cfg", "evrpogolkolejkol.cfg"}},
            {"Eksploatacja Ecodriving", {"evrogol_obst.bic"}},
            {"Przejazdy", {"evrprzej.bic", "evprzej_szerkol.cfg"}},
            {"Wizyty", {"EvRpOdwObs2.cfg", "evrpodwobs.bic"}},
            {"Statystyka1", {"evrstat.bic", "WyswKolEVRpStat.cfg"}},
            {"Przedzialy", {"evrprzedz.bic"}},
    };
    for (const auto &p : przypadki) {
        const QString typ = QString::fromLatin1(p.typ);
        const QString cel = dir.file(QStringLiteral("def_%1/").arg(typ).replace(u' ', u'_'));
        ASSERT_TRUE(QDir().mkpath(cel));
        for (const QString &plik : p.pliki)
            ASSERT_TRUE(dir.write(plik, plik.toLatin1()));
        const TKopiaOpcjiAutoRaportu *k = RodzinyAutoRaportow::ZnajdzKopieOpcji(typ);
        ASSERT_NE(k, nullptr) << p.typ;
        EXPECT_TRUE((*k)(cel)) << p.typ;
        for (const QString &plik : p.pliki)
            EXPECT_EQ(dir.read(cel.mid(dir.path().size()) + plik), plik.toLatin1())
                    << p.typ << " " << qPrintable(plik);
        for (const QString &plik : p.pliki)
            QFile::remove(dir.file(plik));
    }
    EXPECT_TRUE(QDir(dir.file(QStringLiteral("def_Przedzialy/AR_BazyXML"))).exists());
}

TEST_F(KopieOpcjiAR, ThePivotWindowStoresItsLayoutAndTheOthersHaveNone)
{
    const TKopiaOpcjiAutoRaportu *k
            = RodzinyAutoRaportow::ZnajdzKopieOpcji(QStringLiteral("Tabele przestawne"));
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE((*k)(dir.file(QStringLiteral("def/"))));
    EXPECT_TRUE(dir.exists(QStringLiteral("def/raporty/statystyki_nowe/ustawienia.ini")));

    for (const char *bez : {"Raport czasu pracy", "EcoDriving", "Dystrybutor", "Przeliczenie"})
        EXPECT_EQ(RodzinyAutoRaportow::ZnajdzKopieOpcji(QString::fromLatin1(bez)), nullptr) << bez;
}
