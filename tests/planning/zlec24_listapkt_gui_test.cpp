// The point list of a daily order: the cells of skipped, reached and late points, the column
// order kept across openings, and an order of many points painted on every row.
#include "planning/Zlec24_ListaPkt.h"
#include "planning/ui/Zlec24_ListaPkt.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace Zlec24_ListaPkt;

namespace {

constexpr TDateTime kDzien = 46091; // 2026-03-10
// Times are fractions of a day added to the day number: 10:05 is 605 / 1440.
constexpr TDateTime godz(int h, int m = 0)
{
    return kDzien + (h * 60 + m) / 1440.0;
}

} // namespace

TEST(Zlec24RaportAktListaPkt, TheCellsOfAPoint)
{
    // Skipped: its 12 km stay in the "to drive" column, while the reached point's 30 km below move
    // to "driven".
    TPunktZlecenia24 pominiety;
    pominiety.OB = QStringLiteral("Konin");
    pominiety.OM = true;
    pominiety.DS = 12;
    TPunktZlecenia24 osiagniety;
    osiagniety.OB = QStringLiteral("Łódź");
    osiagniety.PB = godz(10, 5);
    osiagniety.DS = 30;
    // Planned for 10:00 to 10:30 and expected at 10:40. The delay counts from the planned arrival,
    // giving 40 minutes, and the same 40 are added to the planned departure: 10:30 becomes 11:10.
    TPunktZlecenia24 spozniony;
    spozniony.OB = QStringLiteral("Radom");
    spozniony.TI = godz(10);
    spozniony.TO = godz(10, 30);
    spozniony.CzasPrzewidywany = godz(10, 40);
    spozniony.ProcentWykonania = 35;
    spozniony.DS = 18;
    struct Case
    {
        const char *name;
        // A reference, so the points above have to outlive the table of cases.
        const TPunktZlecenia24 &punkt;
        int kolumna;
        QString tekst;
    };
    const Case cases[] = {
            {"skipped: stay", pominiety, 1, QStringLiteral("Ominięty")},
            {"skipped: share", pominiety, 4, QStringLiteral("0%")},
            {"skipped: to drive", pominiety, 3, QStringLiteral("12km")},
            {"skipped: driven", pominiety, 2, QString()},
            {"reached: stay", osiagniety, 1, QStringLiteral("26-03-10 10:05")},
            {"reached: share", osiagniety, 4, QStringLiteral("100%")},
            {"reached: driven", osiagniety, 2, QStringLiteral("30km")},
            {"reached: to drive", osiagniety, 3, QString()},
            {"late: not yet there", spozniony, 1, QStringLiteral(" - ")},
            {"late: share", spozniony, 4, QStringLiteral("35%")},
            {"late: arrival", spozniony, 6, QStringLiteral("26-03-10 10:40 opoz:40min")},
            {"late: planned departure", spozniony, 7, QStringLiteral("26-03-10 10:30")},
            {"late: departure", spozniony, 8, QStringLiteral("26-03-10 11:10 opoz:40min")},
            {"no prediction", osiagniety, 6, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TekstKomorki(c.punkt, c.kolumna), c.tekst) << c.name;
    // Only P1 differs from the late point, so the other colour comes from it alone; being late
    // does not colour the row.
    TPunktZlecenia24 cel = spozniony;
    cel.P1 = 1;
    EXPECT_EQ(KolorWiersza(cel), velmo::kolorRGB(217, 234, 208));
    EXPECT_EQ(KolorWiersza(spozniony), velmo::kolorRGB(255, 251, 240));
}

TEST(Zlec24RaportAktListaPkt, AColumnMovedToTheFrontStaysThereAfterReopening)
{
    velmo::test::TempProgramFolder folder;
    {
        // The inner block destroys the first list before the file is read and a second list is
        // opened.
        TOZlec24_ListaPkt lista;
        std::vector<int> domyslna;
        for (int i = 0; i < kKolumn; ++i)
            domyslna.push_back(lista.Kolumny().KolumnaNaPozycji(i));
        // The default order is not 0 to 8: column 1 stands at the fifth position.
        EXPECT_EQ(domyslna, (std::vector<int>{0, 2, 3, 4, 1, 5, 6, 7, 8}));
        // Both arguments are positions, not column numbers, so column 1 is first looked up
        // (position 4) and then moved to 0.
        lista.KolumnaPrzesunieta(lista.Kolumny().PozycjaKolumny(1), 0); // "Pobyt"
        EXPECT_EQ(lista.ModelEkranu->Komorka(0, 0).Tekst, QStringLiteral("Pobyt"));
    }
    // Each of the nine lines ends with a line break, so splitting gives a tenth, empty part.
    EXPECT_EQ(folder.read(QStringLiteral("zlec24LPktkolejkol.cfg")).split('\n').size(), 9 + 1)
            << "nine lines";
    TOZlec24_ListaPkt ponownie;
    // Column 0 has moved one place to the right and is not swapped with column 1.
    EXPECT_EQ(ponownie.Kolumny().KolumnaNaPozycji(0), 1);
    EXPECT_EQ(ponownie.Kolumny().KolumnaNaPozycji(1), 0);
    EXPECT_EQ(ponownie.ModelEkranu->Komorka(0, 0).Tekst, QStringLiteral("Pobyt"));
}

TEST(Zlec24RaportAktListaPkt, EveryRowOfALongOrderIsPainted)
{
    // A fresh folder holds no saved column order, so column 0 is the first one on the grid.
    velmo::test::TempProgramFolder folder;
    TRekXMLZlec24StanAkt stan;
    for (int i = 0; i < 50; ++i)
        stan.Punkty[std::size_t(i)].OB = QStringLiteral("P%1").arg(i + 1);
    TOZlec24_ListaPkt lista;
    lista.UstawStan(stan);
    ASSERT_EQ(lista.ModelEkranu->LiczbaWierszy(), 50);
    // Row 0 is the heading, so row w shows point w - 1 of the state; row 50 is the last point, at
    // index 49.
    for (int w : {1, 30, 31, 50})
        EXPECT_EQ(lista.ModelEkranu->Komorka(0, w).Tekst, QStringLiteral("P%1").arg(w)) << w;
}
