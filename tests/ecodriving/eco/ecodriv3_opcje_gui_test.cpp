// The parameters dialog "Parametry" offscreen: the weight edits on leaving, the take-over of typed
// values on the one-second timer, "Zastosuj" right after typing, "Zamknij" with an empty profile
// box and the name entry of "Dodaj".
#include "core/Oglowny.h"
#include "ecodriving/ui/eco/EV_EcoDriv3_Opcje.h"
#include "shell/WhenModal.h"
#include "shell/ui/WprowadzTekst.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using Logika = TOEV_EcoDriv3_OpcjeLogika;
using velmo::test::whenModalOpens;

namespace {

class EcoOpcjeOkno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        d = std::make_unique<TOEV_EcoDriv3_Opcje>();
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    }
    void TearDown() override { d.reset(); }

    // Types the text into an edit that had the focus and leaves it for the list.
    void wpisz(QLineEdit *e, const QString &text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        d->lbSzablony->setFocus();
        QApplication::processEvents();
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    velmo::test::ScopedScriptedUi ui;
    std::unique_ptr<TOEV_EcoDriv3_Opcje> d;
};

} // namespace

TEST_F(EcoOpcjeOkno, ShowsTheDefaultTemplateAndItsProfiles)
{
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Parametry"));
    EXPECT_EQ(d->gbParametry[0]->title(), QStringLiteral("Średnie zużycie względem normy"));
    EXPECT_EQ(d->gbParametry[9]->title(),
              QStringLiteral("Procent jazdy z wykorzystaniem tempomatu"));
    ASSERT_EQ(d->lbSzablony->count(), 1);
    EXPECT_EQ(d->lbSzablony->currentRow(), 0);
    EXPECT_EQ(d->eParametry[0][Logika::Punkt0]->text(), QStringLiteral("115"));
    EXPECT_EQ(d->eParametry[2][Logika::Waga]->text(), QStringLiteral("0.86"));
    for (QComboBox *cb : d->cbProfile)
        EXPECT_EQ(cb->currentText(), QStringLiteral("Domyślny"));
    EXPECT_FALSE(d->bZastosuj->isEnabled());
    EXPECT_TRUE(d->Timer1->isActive());
    EXPECT_EQ(d->Timer1->interval(), 1000);
}

TEST_F(EcoOpcjeOkno, AWeightIsRoundedAndClampedWhenTheEditIsLeft)
{
    const std::pair<const char *, const char *> cases[]
            = {{"150", "100"}, {"-3", "0"}, {"0.5", "0.5"}};
    for (auto [typed, shown] : cases) {
        wpisz(d->eParametry[3][Logika::Waga], QString::fromLatin1(typed));
        EXPECT_EQ(d->eParametry[3][Logika::Waga]->text(), QString::fromLatin1(shown)) << typed;
    }
}

TEST_F(EcoOpcjeOkno, TypedValuesComeOverOnTheTimerAndApplySavesWhatTheRecordsHold)
{
    d->Timer1->stop(); // the test ticks the timer itself
    wpisz(d->eParametry[0][Logika::Punkt10], QStringLiteral("90"));
    EXPECT_EQ(d->Logika().Odliczanie, 2);
    // "Zastosuj" is enabled by a settings change and pressed at once: the old value is stored
    d->cbPlynne->click();
    ASSERT_TRUE(d->bZastosuj->isEnabled());
    d->bZastosuj->click();
    EXPECT_FALSE(d->bZastosuj->isEnabled());
    {
        TOBXML_EcodrivOpcje saved;
        ASSERT_TRUE(saved.Wczytaj());
        EXPECT_EQ(saved.Rekord(0)->Parametr(1).K, 85);
        EXPECT_EQ(saved.Rekord(2)->I_MK & 1, 1);
    }
    d->Timer1Timer();
    EXPECT_FALSE(d->bZastosuj->isEnabled());
    d->Timer1Timer();
    EXPECT_EQ(d->Logika().Tabela().Rekord(0)->Parametr(1).K, 90);
    EXPECT_TRUE(d->bZastosuj->isEnabled()) << "enabled again by the take-over";
}

TEST_F(EcoOpcjeOkno, CloseStaysOpenWithTheMessageOfTheFirstEmptyBox)
{
    // a template that no profile uses, removed from the list: its boxes are emptied
    whenModalOpens<TOWprowadzTekst>([](TOWprowadzTekst *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Wprowadź nazwę"));
        EXPECT_EQ(w->Edit1->maxLength(), 39);
        w->Edit1->setText(QStringLiteral("Kopia"));
        QTest::mouseClick(w->bOk, Qt::LeftButton);
    });
    d->bDodajClick();
    ASSERT_EQ(d->lbSzablony->count(), 2);
    EXPECT_EQ(d->lbSzablony->currentItem()->text(), QStringLiteral("Kopia"));
    EXPECT_EQ(d->eParametry[0][Logika::Punkt0]->text(), QStringLiteral("115"))
            << "a new template starts as a copy of the values shown";
    for (int slot : {int(Logika::OsobowyMieszany), int(Logika::CiezarowyDrogowy)}) {
        QComboBox *cb = d->cbProfile[size_t(slot)];
        cb->setCurrentIndex(cb->findText(QStringLiteral("Kopia")));
        Q_EMIT cb->activated(cb->currentIndex());
    }
    d->lbSzablony->setCurrentRow(1);
    ui->queueYesNo(true);
    d->bUsunClick();
    EXPECT_EQ(d->cbProfile[Logika::OsobowyMieszany]->currentText(), QString());
    EXPECT_EQ(d->cbProfile[Logika::CiezarowyDrogowy]->currentText(), QString());
    d->bZamknijClick();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(ui->messages(),
              QStringList{QStringLiteral("Pole szablonu mieszanego nie może być puste!")});
    // the report refuses once the change is applied
    d->bZastosujClick();
    EXPECT_FALSE(d->Logika().WszystkieProfilePrzypisane);
}
