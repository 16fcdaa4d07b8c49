// "Wejścia wirtualne" offscreen through its handlers: the boxes show a new input's expected
// state, go to the record before the selection changes, and enable "Zastosuj"; the kind dialog's
// preset; the archive dialog adding the current name with a date.
#include "core/Oglowny.h"
#include "fleet/ui/PojazdWejsciaWirtualne.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

struct WejsciaWirtualneOkno : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    Toglowny g;
    QString katalog;
    void SetUp() override
    {
        katalog = folder.path() + QStringLiteral("BazyXML/T/");
        ASSERT_TRUE(QDir().mkpath(katalog));
        g.KatalogBaz = katalog;
        oglowny = &g;
    }
    void TearDown() override { oglowny = nullptr; }
    static std::int32_t zaznaczone(const QListWidget *l)
    {
        std::int32_t b = 0;
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->checkState() == Qt::Checked)
                b |= 1 << i;
        return b;
    }
};

TEST_F(WejsciaWirtualneOkno, AddShowsInput1ExpectedAndTheBoxesAreStoredOnSelection)
{
    TOPojazdWejsciaWirtualne w(nullptr, katalog);
    w.Pokaz(500);
    EXPECT_EQ(w.Ekran->rowCount(), 0);
    EXPECT_FALSE(w.bZastosuj->isEnabled());
    EXPECT_EQ(w.cbWejscia->count(), 12);
    EXPECT_TRUE(w.cbWejscia->item(0)->text().startsWith(QStringLiteral("We 1  (")));
    EXPECT_EQ(w.eOpisWe[1]->text(), QStringLiteral("WeWirt2"));

    std::vector<std::pair<QString, std::int32_t>> odpowiedzi{{QStringLiteral("Drzwi"), 65131},
                                                            {QStringLiteral("Agregat"), 65133}};
    w.podajDane = [&](const QString &, std::int32_t) -> std::optional<std::pair<QString, std::int32_t>> {
        auto o = odpowiedzi.front();
        odpowiedzi.erase(odpowiedzi.begin());
        return o;
    };
    w.DodajClick();
    EXPECT_TRUE(w.bZastosuj->isEnabled());
    EXPECT_EQ(zaznaczone(w.cbWejscia), 1);
    EXPECT_EQ(zaznaczone(w.cbMaska), 0);
    EXPECT_EQ(w.bStarsze->text(), QStringLiteral("Starsze opisy [0]"));

    // ticks on the first input, then a second one added: the first keeps its boxes
    w.cbMaska->item(2)->setCheckState(Qt::Checked);
    w.cbWejscia->item(2)->setCheckState(Qt::Checked);
    w.DodajClick();
    ASSERT_EQ(w.Ekran->rowCount(), 2);
    const TRekBXML_WejscieWirtualne *drzwi = w.Logika.Lista[0];
    EXPECT_EQ(drzwi->NAZWA, QStringLiteral("Drzwi"));
    EXPECT_EQ(drzwi->I_MA, 4);
    EXPECT_EQ(drzwi->I_LI, 5);
    EXPECT_EQ(zaznaczone(w.cbMaska), 0); // the new record's

    w.ZastosujClick();
    EXPECT_FALSE(w.bZastosuj->isEnabled());
    // clicking a box enables it again; the window's own setting of the boxes does not
    w.Ekran->setCurrentCell(0, 0);
    EXPECT_FALSE(w.bZastosuj->isEnabled());
    EXPECT_EQ(zaznaczone(w.cbMaska), 4);
    w.cbMaska->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(w.bZastosuj->isEnabled());

    // a new window over the saved file shows both, sorted by name
    TOPojazdWejsciaWirtualne w2(nullptr, katalog);
    w2.Pokaz(500);
    ASSERT_EQ(w2.Ekran->rowCount(), 2);
    EXPECT_EQ(w2.Ekran->item(0, 0)->text(), QStringLiteral("Agregat"));
    EXPECT_EQ(w2.Ekran->item(0, 1)->text(), QStringLiteral("WeWirt3"));
}

TEST_F(WejsciaWirtualneOkno, TheKindDialogSelectsThePresetKind)
{
    struct Przypadek
    {
        std::int32_t rodzaj;
        int indeks;
    };
    for (const Przypadek p : {Przypadek{65131, 0}, {65132, 1}, {65133, 2}, {0, 0}, {70000, 0}}) {
        TODodajWeWirt d;
        EXPECT_EQ(d.cbRodzaj->currentIndex(), 1); // a new dialog
        d.Ustaw(QStringLiteral("X"), p.rodzaj);
        EXPECT_EQ(d.cbRodzaj->currentIndex(), p.indeks) << p.rodzaj;
        EXPECT_EQ(d.Rodzaj(), 65131 + p.indeks);
    }
    TODodajWeWirt d;
    EXPECT_EQ(d.eNazwa->maxLength(), 40);
}

TEST_F(WejsciaWirtualneOkno, TheArchiveDialogAddsTheCurrentNameAndEnablesApply)
{
    TOPojazdWejsciaWirtualne w(nullptr, katalog);
    w.Pokaz(500);
    w.podajDane = [](const QString &, std::int32_t) {
        return std::optional<std::pair<QString, std::int32_t>>({QStringLiteral("Chłodnia"), 65132});
    };
    w.DodajClick();
    w.ZastosujClick();
    w.pokazArchiwum = [](TOWejsciaWirtualne_StarszeNazwy &d) {
        d.podajDate = [](TDateTime) { return 46001.25; };
        d.DodajClick();
        EXPECT_EQ(d.Ekran->item(0, 0)->text(), QStringLiteral("2025-12-10"));
        EXPECT_EQ(d.Ekran->item(0, 1)->text(), QStringLiteral("Chłodnia"));
        EXPECT_TRUE(d.Ekran->item(1, 0)->text().isEmpty());
    };
    w.StarszeClick();
    EXPECT_TRUE(w.bZastosuj->isEnabled());
    EXPECT_EQ(w.bStarsze->text(), QStringLiteral("Starsze opisy [1]"));
    EXPECT_EQ(w.Logika.Wybrany->Sloty[0].I_A, 46001);
}

} // namespace
