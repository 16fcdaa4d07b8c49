// "Parametry analizy" offscreen through the report's entry: cancel and the close box change
// nothing, "OK" writes the edited copy back (a limit typed as "abc" shown and stored as 0, the
// address column switching the address information on, the closing rules); the speed fields
// follow their box; the captions come from the report's device configuration.
#include "reporting/ui/vehicleoperation/RaportEksploatacjiOpcje.h"

#include "core/Cp1250.h"
#include "events/PomoceEV.h"
#include "reporting/vehicleoperation/RaportEksploatacji.h"
#include "shell/WhenModal.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using velmo::test::TempProgramFolder;
using velmo::test::whenModalOpens;
using D = TORaportEksploatacjiOpcje;

QListWidgetItem *pozycja(D *d, const QString &tytul)
{
    const auto l = d->cbWyswKol1->findItems(tytul, Qt::MatchExactly);
    return l.isEmpty() ? nullptr : l.front();
}

TRekParametryAnalizy parametry()
{
    TRekParametryAnalizy p;
    p.UstawDomyslne();
    p.MaskaWejsc = 0x2; // line 2 only: the closing rules add the ignition and line 16
    p.MinCzasPostoju = 15;
    p.AnalizaPredkosci = 1;
    p.InfoAdres = 0;
    return p;
}

TEST(OperationReportParametersDialogWindow, CancelAndTheCloseBoxLeaveTheParametersAsTheyWere)
{
    TempProgramFolder dir;
    TRaportEksploatacji raport;
    for (int sposob = 0; sposob < 2; ++sposob) {
        SCOPED_TRACE(sposob == 0 ? "Anuluj" : "close box");
        TRekParametryAnalizy p = parametry();
        const QByteArray przed = p.Bajty();
        whenModalOpens<D>([sposob, &raport](D *d) {
            d->cbAnalWe[3]->setChecked(true);
            d->cbAnalizaObszarow->setChecked(true);
            d->eAnom1->setText(QStringLiteral("150"));
            pozycja(d, raport.NazwaKolumny(24))->setCheckState(Qt::Checked);
            if (sposob == 0)
                QTest::mouseClick(d->Button3, Qt::LeftButton);
            else
                d->close();
        });
        // the close box through the entry without a report: titles of a report with no vehicle
        EXPECT_FALSE(sposob == 0 ? D::Edytuj(nullptr, p, raport) : D::Edytuj(nullptr, p));
        EXPECT_EQ(p.Bajty(), przed);
    }
}

TEST(OperationReportParametersDialogWindow, OkWritesTheEditedCopyBack)
{
    TempProgramFolder dir;
    TRaportEksploatacji raport;
    TRekParametryAnalizy p = parametry();
    bool sprawdzone = false;
    whenModalOpens<D>([&](D *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Parametry analizy"));
        EXPECT_EQ(d->eAnom1->text(), QStringLiteral("90"));
        EXPECT_TRUE(d->cbAnalWe[0]->isChecked());
        EXPECT_FALSE(d->cbAnalWe[1]->isChecked());
        // "abc" as the limit reads as 0 once the edit is left
        d->activateWindow();
        d->eAnom1->setFocus();
        d->eAnom1->selectAll();
        QTest::keyClicks(d->eAnom1, QStringLiteral("abc"));
        d->eMaxVProg->setFocus();
        if (d->eAnom1->text() != QStringLiteral("0"))
            Q_EMIT d->eAnom1->editingFinished(); // no focus change where no window is active
        EXPECT_EQ(d->eAnom1->text(), QStringLiteral("0"));
        d->eMaxVProg->setText(QStringLiteral("-3"));
        d->eMaxVProgExit();
        EXPECT_EQ(d->eMaxVProg->text(), QStringLiteral("0"));
        d->eMaxVProg->setText(QStringLiteral("45"));
        QListWidgetItem *adres = pozycja(d, raport.NazwaKolumny(24));
        ASSERT_NE(adres, nullptr);
        EXPECT_EQ(adres->checkState(), Qt::Unchecked);
        adres->setCheckState(Qt::Checked);
        pozycja(d, raport.NazwaKolumny(2))->setCheckState(Qt::Unchecked);
        d->cbAnalWe[1]->setChecked(true); // line 3
        d->cbAnalWy[2]->setChecked(true); // output 3
        d->cbAnalizaKierowcow->setChecked(true);
        sprawdzone = true;
        QTest::mouseClick(d->Button2, Qt::LeftButton);
    });
    ASSERT_TRUE(D::Edytuj(nullptr, p, raport));
    ASSERT_TRUE(sprawdzone);
    EXPECT_EQ(p.LimitPredkosci, 0);
    EXPECT_EQ(p.MinCzasPrzekroczenia, 45);
    EXPECT_TRUE(p.KolumnaWidoczna(24));
    EXPECT_EQ(p.InfoAdres, 1);
    EXPECT_FALSE(p.KolumnaWidoczna(2));
    EXPECT_TRUE(p.KolumnaWidoczna(1));
    EXPECT_EQ(p.MaskaWejsc, 0x1u | 0x2u | 0x4u | 0x8000u);
    EXPECT_EQ(p.MaskaWyjsc, 0x4u);
    EXPECT_EQ(p.InfoKierowca, 1);
    EXPECT_EQ(p.MinCzasPostoju, 0);
}

TEST(OperationReportParametersDialogWindow, SpeedFieldsAreEnabledExactlyWhileExcessesAreAnalysed)
{
    TempProgramFolder dir;
    TRaportEksploatacji raport;
    for (bool analiza : {false, true}) {
        SCOPED_TRACE(analiza);
        TRekParametryAnalizy p = parametry();
        p.AnalizaPredkosci = analiza ? 1 : 0;
        D d(p, raport);
        d.show();
        const auto wlaczone = [&d](bool wl) {
            EXPECT_EQ(d.eAnom1->isEnabled(), wl);
            EXPECT_EQ(d.eMaxVProg->isEnabled(), wl);
            for (QLabel *l : d.EtykietyPredkosci)
                EXPECT_EQ(l->isEnabled(), wl) << l->text().toStdString();
        };
        EXPECT_EQ(d.cbPredkosc->isChecked(), analiza);
        wlaczone(analiza);
        // on the box's indicator: the box is wider than its text
        const QPoint znak(12, d.cbPredkosc->height() / 2);
        QTest::mouseClick(d.cbPredkosc, Qt::LeftButton, {}, znak);
        wlaczone(!analiza);
        QTest::mouseClick(d.cbPredkosc, Qt::LeftButton, {}, znak);
        wlaczone(analiza);
        EXPECT_TRUE(d.cbEkranTylkoAlarmV->isEnabled()); // not tied to the box
        EXPECT_FALSE(d.cbAnalSilnik->isVisible());
        EXPECT_FALSE(d.cbDodajInformacjeLokalizacji->isVisible());
        d.reject();
    }
}

TEST(OperationReportParametersDialogWindow, CaptionsAndTitlesComeFromTheReportTheHookAnswers)
{
    TempProgramFolder dir;
    TRaportEksploatacji raport;
    raport.UstawNazwyStanowWybranych();
    PomoceEV::UstawNazweWejsciaKonfiguracji(raport.Konfiguracja, 4,
                                            velmo::toCp1250(QStringLiteral("Agregat chłodni")));
    D::ZrodloRaportu = [&raport] {
        return &raport;
    };
    TRekParametryAnalizy p = parametry();
    whenModalOpens<D>([&raport](D *d) {
        EXPECT_EQ(d->cbAnalWe[2]->text(), QStringLiteral("Agregat chłodni"));
        EXPECT_EQ(d->cbAnalWe[0]->text(),
                  velmo::fromCp1250(PomoceEV::NazwaWejsciaKonfiguracji(raport.Konfiguracja, 2)));
        // plain line names: one item for the ON and the OFF time of input 2
        EXPECT_EQ(d->cbWyswKol1->findItems(raport.NazwaKolumny(26), Qt::MatchExactly).size(), 1);
        EXPECT_EQ(raport.NazwaKolumny(26), raport.NazwaKolumny(34));
        EXPECT_EQ(d->cbWyswKol1->count(), 43);
        QTest::mouseClick(d->Button3, Qt::LeftButton);
    });
    EXPECT_FALSE(D::Edytuj(nullptr, p));
    D::ZrodloRaportu = nullptr;
}

} // namespace
