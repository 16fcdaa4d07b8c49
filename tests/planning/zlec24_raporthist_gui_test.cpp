// The daily orders report's outputs through the program's writers, each holding the rows as
// shown: the PDF and the CSV of one vehicle's filter, and the rows handed to the text printer.
#include "core/Oglowny.h"
#include "planning/Zlec24RaportHistFixture.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/DrukowanieTekstowe.h"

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
