// The fuel price editor against the emulator over loopback: entries exported take server ids, a
// fresh workstation imports them, and a deletion whose server request fails part-way leaves the
// file and the rows in step.
#include "agriculture/BXML_CenaPaliwaRolnicze.h"
#include "agriculture/ui/CenyPaliwaRolnicze.h"
#include "core/DateTime.h"
#include "e2e/TablesE2eSupport.h"
#include "shell/ui/WprowadzDate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

class FarmFuelPricesServer : public velmo::test::TwoWorkstationsTest
{
protected:
    std::unique_ptr<TOQarn_Roln_BazaCenPaliwa> editor(const QString &folder)
    {
        auto w = std::make_unique<TOQarn_Roln_BazaCenPaliwa>(nullptr, folder);
        w->show();
        QApplication::processEvents();
        return w;
    }
    static void add(TOQarn_Roln_BazaCenPaliwa &w, int d, const QString &price)
    {
        TDateTime t = 0;
        velmo::tryEncodeDate(2026, 6, d, t);
        w.eData->UstawDate(t);
        w.ebCena->selectAll();
        QTest::keyClicks(w.ebCena, price);
        w.btn_dodaj->click();
    }
    std::size_t stored() { return server->tables().snapshot("demo").kinds[25].size(); }
    velmo::test::ScopedScriptedUi ui;
};

TEST_F(FarmFuelPricesServer, ExportImportAndADeletionFailingPartWay)
{
    auto a = editor(workstationA);
    add(*a, 2, QStringLiteral("6.1"));
    add(*a, 3, QStringLiteral("6.2"));
    ui->queueYesNo(true);
    a->btn_Eksportuj->click();
    EXPECT_EQ(ui->messages().last(), QStringLiteral("Eksport wykonany pomyślnie"));
    EXPECT_EQ(stored(), 2u);
    for (const auto &r : a->Logika().Tabela().Rekordy)
        EXPECT_GT(r->XID, 0);

    auto b = editor(workstationB);
    ui->queueYesNo(true);
    b->btn_Importuj->click();
    EXPECT_EQ(ui->messages().last(), QStringLiteral("Import zakończony"));
    ASSERT_EQ(b->LiczbaWierszy(), 2);
    EXPECT_DOUBLE_EQ(b->WierszWidoku(0).Cena, 6.1);
    EXPECT_DOUBLE_EQ(b->WierszWidoku(1).Cena, 6.2);

    // a local entry first in the view, then the two server entries; the server refuses the
    // first server deletion
    add(*a, 1, QStringLiteral("5.9")); // a day before both: first in the view
    ASSERT_EQ(a->LiczbaWierszy(), 3);
    a->ZaznaczWiersze({0, 1, 2});
    server->answerStatus("UsunZSerwera", 500, 1);
    ui->clear();
    ui->queueYesNo(true);
    ui->queueYesNo(true);
    a->cxButton1->click();
    ASSERT_FALSE(ui->messages().isEmpty());
    // the refusal's status, whatever the emulator answers for it
    EXPECT_TRUE(ui->messages().last().startsWith(QStringLiteral("Błąd: ")))
            << ui->messages().last().toStdString();
    EXPECT_EQ(stored(), 2u);
    EXPECT_EQ(a->LiczbaWierszy(), 2); // the local entry went before the refusal
    TOQarn_BXML_CenaPaliwaRolnicze file(nullptr, workstationA);
    ASSERT_TRUE(file.Wczytaj());
    EXPECT_EQ(file.LiczbaRekordow(), a->LiczbaWierszy());
    EXPECT_EQ(a->LiczbaWierszy(), a->Logika().Tabela().LiczbaRekordow());
}

} // namespace
