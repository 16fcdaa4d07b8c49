// The daily orders report's outputs through the program's writers, each holding the rows as
// shown: the PDF and the CSV of one vehicle's filter, and the rows handed to the text printer;
// the window's period, filters, header sort and a refused request.
#include "core/Oglowny.h"
#include "planning/Zlec24RaportHistFixture.h"
#include "planning/ui/Zlec24_RaportHist.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "shell/ui/WprowadzDate.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

class Zlec24RaportHistWyjscia : public velmo::test::raporthist::RaportHistFixture
{
};

} // namespace

TEST_F(Zlec24RaportHistWyjscia, TheOutputsHoldTheRowsAsShown)
{
    Toglowny g;
    piecZlecen();
    r.Od = kDzien - 2;
    r.Do = kDzien;
    r.Filtry[Zlec24_RaportHist::kFiltrPojazd] = QStringLiteral("WA 1");
    r.Filtruj();
    EXPECT_EQ(r.TytulyPDF(), (QStringList{QStringLiteral("Raport zleceń dobowych"),
                                          QStringLiteral("Okres: 2026-03-08  -   2026-03-10")}));

    TODrukPDF pdf;
    ui.queueSaveFile(folder.file(QStringLiteral("raport.pdf")));
    EXPECT_EQ(r.EksportPDF(pdf), WynikEksportu::Zapisany);
    EXPECT_TRUE(folder.read(QStringLiteral("raport.pdf")).startsWith("%PDF"));
    EXPECT_EQ(pdf.LiczbaKolumn, 10);
    EXPECT_EQ(pdf.OstatniWiersz, 1) << "the one vehicle's row only";
    TKomorkaDruku k;
    pdf.Komorka(2, 1, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("WA 1"));
    pdf.Komorka(0, 0, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("Zlecenie"));

    ui.queueSaveFile(folder.file(QStringLiteral("raport.csv")));
    EXPECT_EQ(r.EksportCSV(pdf), WynikEksportu::Zapisany);
    const QByteArray csv = folder.read(QStringLiteral("raport.csv"));
    EXPECT_TRUE(csv.contains("00002/2026"));
    EXPECT_FALSE(csv.contains("00004/2026"));

    TODrukowanieTekstowe druk;
    EXPECT_FALSE(r.Wydruk(druk)) << "the printer setup is cancelled";
    ASSERT_EQ(druk.Wiersze().size(), 2u);
    EXPECT_EQ(druk.Wiersze()[0]->Komorki.front(), QStringLiteral("Zlecenie"));
    EXPECT_EQ(druk.Wiersze()[1]->Komorki.front(), QStringLiteral("00002/2026"));
    EXPECT_EQ(druk.Wiersze()[1]->Komorki.size(), 10u);
}

TEST_F(Zlec24RaportHistWyjscia, TheWindowsControlsDriveThePeriodTheFiltersAndTheSort)
{
    TOZlec24_RaportHist w;
    TDateTime od = -1, doDnia = -1;
    w.Logika().Zapytanie = [&](TDateTime a, TDateTime b, QByteArray &t) {
        od = a;
        doDnia = b;
        t = "<Z24>\r\n<XID>1</XID>\r\n<SN>5</SN>\r\n<NZ>00002/2026</NZ>\r\n<POJ>WB 2</POJ>\r\n"
            "</Z24>\r\n<Z24>\r\n<XID>2</XID>\r\n<SN>6</SN>\r\n<NZ>00001/2026</NZ>\r\n<POJ>WA "
            "1</POJ>\r\n</Z24>\r\n<Z24>\r\n<XID>3</XID>\r\n<SN>5</SN>\r\n<NZ>00003/2026</NZ>\r\n"
            "<POJ>WB 2</POJ>\r\n</Z24>\r\n";
        return 200;
    };
    // a reversed period: the first day becomes the last, in the control too
    w.eOdD->UstawDate(dzien(2024, 3, 10));
    w.eDoD->UstawDate(dzien(2024, 3, 1));
    w.Button1Click();
    EXPECT_EQ(tekst(od), QStringLiteral("2024-03-01"));
    EXPECT_EQ(tekst(doDnia), QStringLiteral("2024-03-01"));
    EXPECT_EQ(tekst(w.eOdD->PobierzDate()), QStringLiteral("2024-03-01"));
    EXPECT_TRUE(w.lBlad->isHidden());

    auto numbers = [&w] {
        QStringList n;
        for (int r = 1; r <= w.ModelEkranu->LiczbaWierszy(); ++r)
            n << w.ModelEkranu->Komorka(0, r).Tekst;
        return n.join(QLatin1Char(','));
    };
    EXPECT_EQ(numbers(), QStringLiteral("00001/2026,00002/2026,00003/2026"));
    // "Pojazd" twice: descending by vehicle, a vehicle's orders by number
    w.EkranNaglowekDblClick(2);
    w.EkranNaglowekDblClick(2);
    EXPECT_EQ(numbers(), QStringLiteral("00002/2026,00003/2026,00001/2026"));
    EXPECT_EQ(w.ModelEkranu->KolumnaSortowania(), 2);
    // the vehicle filter: an empty item first, then the names sorted
    ASSERT_EQ(w.ePojazd->count(), 3);
    EXPECT_EQ(w.ePojazd->itemText(1), QStringLiteral("WA 1"));
    w.ePojazd->setCurrentIndex(1);
    EXPECT_EQ(numbers(), QStringLiteral("00001/2026"));
    w.ePojazd->setCurrentIndex(0);
    EXPECT_EQ(w.ModelEkranu->LiczbaWierszy(), 3);

    // refused: the grid empty (one blank row) and the status under it
    w.Logika().Zapytanie = [](TDateTime, TDateTime, QByteArray &) {
        return 503;
    };
    w.Button1Click();
    EXPECT_EQ(w.ModelEkranu->LiczbaWierszy(), 1);
    EXPECT_TRUE(w.ModelEkranu->Komorka(0, 1).Tekst.isEmpty());
    EXPECT_FALSE(w.lBlad->isHidden());
    EXPECT_TRUE(w.lBlad->text().contains(QStringLiteral("503")));
    EXPECT_EQ(w.ePojazd->count(), 1);
}
