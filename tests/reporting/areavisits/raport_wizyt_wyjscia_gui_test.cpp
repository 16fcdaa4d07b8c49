// The "Wizyty" report's three outputs through the program's writers: the CSV through the save
// dialog (cancelled, unwritable, written), the PDF and the CSV to the automatic-report path, and
// the rows handed to the text printer.
#include "core/Oglowny.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/areavisits/EV_RpOdwiedzinObs.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using EV_RpOdwiedzinObs::TRaportWizyt;
using velmo::test::TempProgramFolder;

namespace {

constexpr TDateTime kDzien = 46090; // 2026-03-09
constexpr TDateTime kMin = 1.0 / 1440;

// Two vehicles in one area; "WA 111"'s first visit (grid row 5) has the counter 123456 m.
void wiersze(TRaportWizyt &r)
{
    auto w = [&](int veh, const QString &vn, double minute, int licznik) {
        auto x = std::make_unique<TRekWizyta>();
        x->IdObszaru = 3;
        x->NazwaObszaru = QStringLiteral("Klient A");
        x->IdPojazdu = veh;
        x->NazwaPojazdu = vn;
        x->Wjazd = kDzien + minute * kMin;
        x->CzasPobytu = 10 * kMin;
        x->Licznik = licznik;
        r.Wiersze.push_back(std::move(x));
    };
    w(1, QStringLiteral("WA 111"), 600, 123456);
    w(2, QStringLiteral("KR 222"), 615, 2000);
    w(1, QStringLiteral("WA 111"), 700, 130999);
    r.Od = kDzien;
    r.Do = kDzien;
    r.Grupuj();
}

} // namespace

TEST(RaportWizyt, TheOutputsThroughTheWritersDialogsAndTheAutomaticPath)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TRaportWizyt r;
    r.Szczegoly = true;
    wiersze(r);
    TODrukPDF pdf;

    // CSV: a cancelled dialog writes nothing and says nothing; an unwritable name is reported
    EXPECT_EQ(r.EksportCSV(pdf), WynikEksportu::Anulowany);
    EXPECT_TRUE(ui->messages().isEmpty());
    ui->queueSaveFile(dir.file(QStringLiteral("brak/raport.csv")));
    EXPECT_EQ(r.EksportCSV(pdf), WynikEksportu::Blad);
    EXPECT_EQ(ui->messages().size(), 1);
    EXPECT_FALSE(dir.exists(QStringLiteral("brak/raport.csv")));
    ui->queueSaveFile(dir.file(QStringLiteral("raport.csv")));
    EXPECT_EQ(r.EksportCSV(pdf), WynikEksportu::Zapisany);
    EXPECT_EQ(dir.read(QStringLiteral("raport.csv")), r.TekstCSV());

    // PDF: the title lines, the grid's columns and rows, written to the automatic path (which is
    // the program's global state's, and only for the length of the output)
    Toglowny g;
    oglowny = &g;
    EXPECT_EQ(r.TytulyPDF(), (QStringList{QStringLiteral("Raport odwiedzin obszarów"),
                                          QStringLiteral("Okres: 2026-03-09 - 2026-03-09")}));
    EXPECT_EQ(r.ZapiszPDF(dir.file(QStringLiteral("raport.pdf")), pdf), WynikEksportu::Zapisany);
    EXPECT_EQ(pdf.LiczbaKolumn, 8);
    EXPECT_EQ(pdf.OstatniWiersz, r.LiczbaWierszySiatki() - 1);
    TKomorkaDruku k;
    pdf.Komorka(EV_RpOdwiedzinObs::kLicznik, 5, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("123km"));
    EXPECT_TRUE(dir.read(QStringLiteral("raport.pdf")).startsWith("%PDF"));
    EXPECT_EQ(r.ZapiszCSV(dir.file(QStringLiteral("auto.csv")), pdf), WynikEksportu::Zapisany);
    EXPECT_EQ(dir.read(QStringLiteral("auto.csv")), r.TekstCSV());
    EXPECT_TRUE(g.PlikEksportuAuto.isEmpty());
    oglowny = nullptr;

    // printout: every grid row with the header, white, the texts of the cells; the cancelled
    // printer setup prints nothing
    TODrukowanieTekstowe druk;
    EXPECT_FALSE(r.Wydruk(druk));
    ASSERT_EQ(int(druk.Wiersze().size()), r.LiczbaWierszySiatki());
    EXPECT_EQ(druk.Wiersze()[0]->Komorki.front(), QStringLiteral("Wjazd"));
    EXPECT_EQ(druk.Wiersze()[5]->Komorki[EV_RpOdwiedzinObs::kLicznik], QStringLiteral("123km"));
    EXPECT_EQ(druk.Wiersze()[5]->Tlo, velmo::kKolorBialy);
    EXPECT_EQ(druk.Wiersze()[5]->Kolor, velmo::TColor(0));
}
