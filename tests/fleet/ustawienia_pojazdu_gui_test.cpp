// "Ustawienia alarmu braku zmian drzwi" offscreen through its handlers: the word shown and built
// back, the bar's texts, and a dialog left with "Anuluj" after "Grupowo" writing nothing.
#include "fleet/UstawieniaKodowanie.h"
#include "fleet/ui/AlarmDrzwi.h"
#include "server/WarstwaBaz.h"
#include "tables/BXML_Pojazdy.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

TRekPojazdSerwera upPojazdTest(std::int32_t id, std::int32_t sn)
{
    TRekPojazdSerwera d;
    d.ID = id;
    d.SN = sn;
    d.Nazwa = "WX " + QByteArray::number(2000 + id);
    return d;
}

struct AlarmDrzwi : ::testing::Test
{
    TOWarstwaBaz baza;
    TONaczepaAlarmBrakuZmianDrzwi dlg;
    void SetUp() override
    {
        baza.ZbudujBaze({upPojazdTest(1, 500), upPojazdTest(2, 600), upPojazdTest(3, 700)}, {},
                        false);
        OWarstwaBaz = &baza;
        dlg.wybierzPojazdy = [] {
            return std::optional<std::vector<std::int32_t>>({2, 3});
        };
    }
    void TearDown() override { OWarstwaBaz = nullptr; }
};

} // namespace

TEST_F(AlarmDrzwi, ShowsTheWordAndBuildsItBackOnOK)
{
    // 60 hours on input "7" (code 6)
    dlg.Przygotuj(500, (6 << 16) | 60);
    EXPECT_EQ(dlg.tbCzas->value(), 5);
    EXPECT_EQ(dlg.lCzas->text(), QStringLiteral("2.5.d"));
    EXPECT_EQ(dlg.cbWejscie->currentText(), QStringLiteral("7"));
    EXPECT_FALSE(dlg.cbWejscie->isEnabled());
    dlg.tbCzas->setValue(20);
    EXPECT_EQ(dlg.lCzas->text(), QStringLiteral("10.0.d"));
    dlg.tbCzas->setValue(0);
    EXPECT_EQ(dlg.lCzas->text(), QStringLiteral("OFF"));
    dlg.tbCzas->setValue(2);
    dlg.OKClick();
    const auto z = dlg.Zapis();
    ASSERT_TRUE(z);
    EXPECT_EQ(z->sn, "500");
    EXPECT_EQ(z->slowo, (6 << 16) | 24);
    EXPECT_EQ(dlg.Slowo, (6 << 16) | 24);
}

TEST_F(AlarmDrzwi, AnInputCodeOutOfRangeShowsFive)
{
    for (const std::int32_t slowo : {0, 12 << 16}) {
        dlg.Przygotuj(500, slowo);
        EXPECT_EQ(dlg.cbWejscie->currentText(), QStringLiteral("5"));
    }
}

TEST_F(AlarmDrzwi, CancelledWithAGroupWritesNothingAndKeepsTheWord)
{
    dlg.Przygotuj(500, (3 << 16) | 120);
    dlg.GrupowoClick();
    EXPECT_EQ(dlg.Grupa, (QStringList{QStringLiteral("600"), QStringLiteral("700")}));
    dlg.tbCzas->setValue(15);
    dlg.reject();
    EXPECT_FALSE(dlg.Zapis());
    EXPECT_EQ(dlg.Slowo, (3 << 16) | 120);
    EXPECT_EQ(WyslijAlarmDrzwi(dlg.Zapis()), 0);
}

TEST_F(AlarmDrzwi, OKWithAGroupWritesTheGroup)
{
    dlg.Przygotuj(500, 0);
    dlg.GrupowoClick();
    dlg.tbCzas->setValue(1);
    dlg.OKClick();
    const auto z = dlg.Zapis();
    ASSERT_TRUE(z);
    EXPECT_EQ(z->sn, "600,700");
    EXPECT_EQ(z->slowo, (4 << 16) | 12);
}
