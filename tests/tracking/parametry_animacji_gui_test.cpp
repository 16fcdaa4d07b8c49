// The animation parameters: the 228-byte record with its reserved fields, the defaults for a
// short file, the period button of a stored period, the margins' steps and bounds, the work area,
// and the dialog's "OK" and "Anuluj".
#include "tracking/ParametryAnimacji.h"
#include "tracking/ui/ParametryAnimacji.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QToolButton>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

std::int32_t le(const QByteArray &b, int at)
{
    return qFromLittleEndian<std::int32_t>(b.constData() + at);
}

TEST(AnimationParameters, TheRecordItsDefaultsAndReservedFields)
{
    velmo::test::TempProgramFolder dir;
    TParametryAnimacji p;
    const QByteArray d = p.Bajty();
    ASSERT_EQ(d.size(), 228);
    EXPECT_EQ(le(d, 0), 15);
    EXPECT_EQ(le(d, 12), 100);
    EXPECT_EQ(le(d, 20), 0x800080);
    EXPECT_EQ(le(d, 28), -1000);
    EXPECT_EQ(le(d, 44), 95);
    EXPECT_EQ(le(d, 60), 60);
    EXPECT_EQ(d[64], 1);

    // reserved bytes are kept as read
    QByteArray z = d;
    z[100] = 'x';
    qToLittleEndian<std::int32_t>(7, z.data());
    ASSERT_TRUE(dir.write(QStringLiteral("KonfAnimacjab.bic"), z));
    p.Wczytaj();
    EXPECT_EQ(p.Okres, 7);
    EXPECT_EQ(TParametryAnimacji::PrzyciskOkresu(p.Okres), 10);
    p.MarginesL = 77;
    ASSERT_TRUE(p.Zapisz());
    const QByteArray zapisany = dir.read(QStringLiteral("KonfAnimacjab.bic"));
    EXPECT_EQ(zapisany[100], 'x');
    EXPECT_EQ(le(zapisany, 4), 77);
    EXPECT_EQ(le(zapisany, 0), 7);

    // a file of fewer than 228 bytes gives the defaults
    ASSERT_TRUE(dir.write(QStringLiteral("KonfAnimacjab.bic"), z.left(227)));
    p.Wczytaj();
    EXPECT_EQ(p.Okres, 15);
    EXPECT_EQ(p.MarginesL, 50);
}

TEST(AnimationParameters, PeriodButtonsMarginsAndTheWorkArea)
{
    const struct
    {
        int okres, przycisk;
    } okresy[] = {{1, 5}, {5, 5}, {6, 10}, {10, 10}, {11, 15}, {15, 15}, {16, 30}, {60, 30}};
    for (const auto &o : okresy)
        EXPECT_EQ(TParametryAnimacji::PrzyciskOkresu(o.okres), o.przycisk) << o.okres;

    TParametryAnimacji p;
    const QSize ekran(1000, 800); // a step of 20 pixels
    p.PrzesunMargines(0, +1, ekran);  // the left edge to the right
    p.PrzesunMargines(1, +1, ekran);  // the right edge to the right
    p.PrzesunMargines(2, -1, ekran);  // the top edge up
    p.PrzesunMargines(3, -1, ekran);  // the bottom edge up
    EXPECT_EQ(p.MarginesL, 70);
    EXPECT_EQ(p.MarginesP, 30);
    EXPECT_EQ(p.MarginesG, 80);
    EXPECT_EQ(p.MarginesD, 120);
    p.ObliczObszar(ekran);
    EXPECT_EQ(p.ObszarRoboczy, QRect(70, 80, 1000 - 30 - 70, 800 - 120 - 80));
    for (int i = 0; i < 10; ++i)
        p.PrzesunMargines(1, +1, ekran);
    EXPECT_EQ(p.MarginesP, 1); // never below 1
    for (int i = 0; i < 100; ++i)
        p.PrzesunMargines(3, -1, ekran);
    EXPECT_EQ(p.MarginesD, 800); // never beyond the screen
}

TEST(AnimationParameters, TheDialogKeepsChangesInMemoryAndOkSavesThem)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOParametryAnimacji d;
    d.RozmiarEkranu = [] { return QSize(1000, 800); };
    EXPECT_TRUE(d.sbO15->isChecked());
    d.show();
    EXPECT_FALSE(d.sbColor->isEnabled()); // no reading of the screen yet
    d.MarginesClick(0, +1);
    EXPECT_EQ(d.Dane.MarginesL, 70);
    EXPECT_TRUE(d.RamkaWidoczna());
    d.Timer1Timer();
    EXPECT_TRUE(d.RamkaWidoczna());
    d.Timer1Timer();
    EXPECT_FALSE(d.RamkaWidoczna()); // two ticks after a margin change
    d.eR->setText(QStringLiteral("300"));
    d.eG->setText(QStringLiteral("x"));
    d.eB->setText(QStringLiteral("7"));
    d.KolorZPol();
    EXPECT_EQ(d.eR->text(), QStringLiteral("255"));
    EXPECT_EQ(d.eG->text(), QStringLiteral("0"));
    EXPECT_EQ(d.Dane.KolorRamki, velmo::kolorRGB(255, 0, 7));
    d.sbO30->click();
    EXPECT_EQ(d.Dane.Okres, 30);
    d.reject(); // "Anuluj": kept in memory, nothing saved
    EXPECT_EQ(d.Dane.MarginesL, 70);
    EXPECT_FALSE(dir.exists(QStringLiteral("KonfAnimacjab.bic")));
    d.show();
    d.Button1Click();
    TParametryAnimacji zPliku;
    zPliku.Wczytaj();
    EXPECT_EQ(zPliku.MarginesL, 70);
    EXPECT_EQ(zPliku.Okres, 30);
    EXPECT_EQ(zPliku.KolorRamki, velmo::kolorRGB(255, 0, 7));
    EXPECT_EQ(d.Dane.ObszarRoboczy.left(), 70);
}

} // namespace
