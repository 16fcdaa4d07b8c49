// "Import tankowań z pliku CSV" offscreen through its handlers with scripted answers: the preview
// with its yellow cells and the counts, the refusal without the marked fields, the import and a
// second import of the same file, an unreadable file, a deleted row, a vehicle named by double
// click and the mapping kept in an option template.
#include "core/Cp1250.h"
#include "costs/ui/FakturyTankowan_ImportCSV.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "server/ZrodloPojazdow.h"
#include "shell/SzablonyOpcji.h"
#include "support/TestSupport.h"
#include "tables/BXML_FakturyTank.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FuelInvoiceImportDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(
                std::vector<velmo::TDanePojazdu>{{11, 1001, QStringLiteral("WGM 1001")},
                                                 {12, 1002, QStringLiteral("WGM 1002")}}));
        ASSERT_TRUE(dir.write(QStringLiteral("karta.csv"),
                              velmo::toCp1250(QStringLiteral("Data;Pojazd;Litry;Stacja\r\n"
                                                             "20261201;WGM 1001;40,5;Orlen\r\n"
                                                             "20261202;Ciągnik;35;BP\r\n"
                                                             "20261203;WGM 1002;8;Shell\r\n"))));
        w = std::make_unique<TOFakturyTankowan_ImportCSV>(
                nullptr, dir.file(QStringLiteral("karta.csv")), tabela);
        w->WybierzPojazd = [this] {
            return wybor;
        };
    }
    void TearDown() override
    {
        w.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }
    void mapuj()
    {
        TMapowanieFakturCSV m;
        m.cbData = m.cbNazwa = m.cbLitry = m.cbAdres = true;
        m.eKData = QStringLiteral("1");
        m.eKNazwa = QStringLiteral("2");
        m.eKLitry = QStringLiteral("3");
        m.eKAdres = QStringLiteral("4");
        m.eWierszPocz = QStringLiteral("2");
        w->UstawMapowanie(m);
        w->cbDataClick();
    }
    QString liczniki() const { return w->lZdekodowane->text() + u'/' + w->lNiezdekodowane->text(); }
    bool zolta(int wiersz, int kolumna) const
    {
        const QVariant v
                = w->ModelEkranu->data(w->ModelEkranu->index(wiersz, kolumna), Qt::BackgroundRole);
        return v.value<QColor>() == QColor(255, 255, 0);
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOBXML_FakTank tabela{nullptr, dir.path()};
    std::unique_ptr<TOFakturyTankowan_ImportCSV> w;
    std::int32_t wybor = 0;
};

TEST_F(FuelInvoiceImportDialog, PreviewCountsAndImport)
{
    w->FormShow();
    QAbstractItemModelTester tester(w->ModelEkranu);
    EXPECT_EQ(w->ModelEkranu->rowCount(), 4);
    EXPECT_EQ(w->ModelEkranu->columnCount(), 4);
    EXPECT_EQ(w->ModelEkranu->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "1");
    EXPECT_EQ(liczniki(), "Zdekodowane: 0/Niezdekodowane: 4");

    // without the marked fields nothing is imported and the dialog stays
    w->Button2Click();
    ASSERT_EQ(ui->callsOf(QStringLiteral("message")).size(), 1);
    EXPECT_EQ(ui->callsOf(QStringLiteral("message"))[0].caption, "Nie można kontynuować importu");
    EXPECT_EQ(w->result(), 0);

    mapuj();
    EXPECT_EQ(liczniki(), "Zdekodowane: 2/Niezdekodowane: 1");
    EXPECT_FALSE(zolta(0, 0)); // the heading line above the first row
    EXPECT_TRUE(zolta(1, 0));
    EXPECT_EQ(w->ModelEkranu->data(w->ModelEkranu->index(1, 0), Qt::DisplayRole).toString(),
              "2026-12-01");
    EXPECT_TRUE(zolta(1, 1));
    EXPECT_FALSE(zolta(2, 1)); // an unknown vehicle
    EXPECT_TRUE(zolta(2, 3));  // the place of any row

    w->Button2Click();
    EXPECT_EQ(w->Wynik, 1);
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    ASSERT_EQ(tabela.LiczbaRekordow(), 2);
    EXPECT_EQ(tabela.Rekord(0)->SN, 1001);
    EXPECT_EQ(tabela.Rekord(0)->S_ADR, "Orlen");
    EXPECT_EQ(tabela.Rekord(1)->SN, 1002);

    // the same file again adds nothing
    w->FormShow();
    w->Button2Click();
    EXPECT_EQ(w->Wynik, 0);
    EXPECT_EQ(tabela.LiczbaRekordow(), 2);
}

TEST_F(FuelInvoiceImportDialog, UnreadableFileShowsAnEmptyPreview)
{
    w->NazwaPliku = dir.file(QStringLiteral("zablokowany.csv"));
    w->FormShow();
    const auto msgs = ui->callsOf(QStringLiteral("message"));
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_EQ(msgs[0].caption, "Błąd otwarcia pliku");
    EXPECT_EQ(w->ModelEkranu->rowCount(), 1);
    EXPECT_TRUE(w->ModelEkranu->data(w->ModelEkranu->index(0, 0), Qt::DisplayRole)
                        .toString()
                        .isEmpty());
    mapuj();
    EXPECT_EQ(liczniki(), "Zdekodowane: 0/Niezdekodowane: 0");
}

TEST_F(FuelInvoiceImportDialog, DeletedRowAndVehicleNamedByHand)
{
    w->FormShow();
    mapuj();
    // a double click on the vehicle column ties "Ciągnik" to the chosen vehicle
    w->UstawBiezacaKomorke(2, 1);
    wybor = 0; // a cancelled picker changes nothing
    w->EkranDblClick();
    EXPECT_EQ(liczniki(), "Zdekodowane: 2/Niezdekodowane: 1");
    wybor = 12;
    w->EkranDblClick();
    EXPECT_TRUE(zolta(2, 1));
    EXPECT_EQ(w->ModelEkranu->data(w->ModelEkranu->index(2, 1), Qt::DisplayRole).toString(),
              QStringLiteral("Ciągnik"));
    // the entry took the cell's text as its name: its own name no longer names it
    EXPECT_FALSE(zolta(3, 1));
    EXPECT_EQ(liczniki(), "Zdekodowane: 2/Niezdekodowane: 1");

    // "Usuń rekord": only after Yes
    w->UstawBiezacaKomorke(1, 0);
    ui->queueYesNo(false);
    w->Usurekord1Click();
    EXPECT_EQ(w->Logika.LiczbaWierszy(), 4);
    ui->queueYesNo(true);
    w->Usurekord1Click();
    EXPECT_EQ(w->Logika.LiczbaWierszy(), 3);
    EXPECT_EQ(liczniki(), "Zdekodowane: 1/Niezdekodowane: 1");
}

TEST_F(FuelInvoiceImportDialog, TemplateKeepsTheMapping)
{
    w->FormShow();
    mapuj();
    w->eMinL->setText(QStringLiteral("20"));
    {
        velmo::OptionTemplates s;
        s.ZnajdzLubDodajSzablon(IdOpcji::ImportFakturCSV, QStringLiteral("Karta flotowa"));
        s.UstawTekst(QStringLiteral("staryKlucz"), QStringLiteral("x"));
        ASSERT_TRUE(w->ZapiszSzablon(s));
    }
    w->UstawMapowanie(TMapowanieFakturCSV{});
    w->cbDataClick();
    EXPECT_EQ(liczniki(), "Zdekodowane: 0/Niezdekodowane: 4");
    velmo::OptionTemplates s;
    s.ZnajdzLubDodajSzablon(IdOpcji::ImportFakturCSV, QStringLiteral("Karta flotowa"));
    EXPECT_TRUE(s.PobierzTekst(QStringLiteral("staryKlucz")).isEmpty());
    w->CzytajSzablon(s);
    EXPECT_TRUE(w->cbPole[TOFakturyTankowan_ImportCSV::kData]->isChecked());
    EXPECT_FALSE(w->cbPole[TOFakturyTankowan_ImportCSV::kKoszt]->isChecked());
    EXPECT_EQ(w->eKolumna[TOFakturyTankowan_ImportCSV::kLitry]->text(), "3");
    EXPECT_EQ(w->eMinL->text(), "20");
    EXPECT_EQ(liczniki(), "Zdekodowane: 1/Niezdekodowane: 2"); // 8 L below the minimum
}

} // namespace
