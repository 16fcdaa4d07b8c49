// The advanced periods table: definitions with their nested items and assigned vehicles.
#include "support/TestSupport.h"
#include "tables/BXML_OkresyZ.h"
#include "tables/TablesTestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::TempProgramFolder;

// Writes one file by hand with good and damaged fields, reads it, saves it from the first table
// and reads it again into a second one, so the checks cover both the tolerance of the reader and
// the round trip.
TEST(Periods, DefinitionsReadWithTheirItemsAndVehicles)
{
    TempProgramFolder dir;
    Toglowny g;
    // Has to name the folder the file is written to below, or Wczytaj would not find these two
    // definitions.
    g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
    const QByteArray text = "<OKRES>\r\n\t<ID>4</ID>\r\n\t<NZ>Zmiana nocna</NZ>\r\n"
                            "\t<SNP>12</SNP>\r\n\t<SNP>0</SNP>\r\n\t<SNP>7</SNP>\r\n"
                            "\t<POZ>\r\n\t\t<PNZ>Noc</PNZ>\r\n\t\t<PKN>255</PKN>\r\n\t\t<PKT>x</PKT>\r\n"
                            "\t\t<POG>00FF00FF</POG>\r\n\t</POZ>\r\n"
                            "\t<POZ>\r\n\t\t<PNZ>bez wzoru</PNZ>\r\n\t\t<PKN>1</PKN>\r\n\t\t<PKT>2</PKT>\r\n\t</POZ>\r\n"
                            "\t<POZ>\r\n\t\t<PNZ>Nazwa pozycji mająca ponad czterdzieści znaków</PNZ>\r\n"
                            "\t\t<PKN>q</PKN>\r\n\t\t<PKT>3</PKT>\r\n\t\t<POG>AB</POG>\r\n\t</POZ>\r\n"
                            "</OKRES>\r\n"
                            "<OKRES>\r\n\t<ID>2</ID>\r\n</OKRES>\r\n";
    ASSERT_TRUE(dir.write(QStringLiteral("BazyXML/demo/OkresyZ.xml"), text));
    {
        TOBXML_OkresyZ t;
        ASSERT_TRUE(t.Wczytaj());
        ASSERT_EQ(t.LiczbaRekordow(), 2);
        // The highest id belongs to the first definition in the file, so the last record read is
        // not enough to find it.
        EXPECT_EQ(t.NajwiekszeId(), 4);
        const TRekOkresyZ *p = t.OkresWgId(4);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->NZ, QStringLiteral("Zmiana nocna"));
        ASSERT_EQ(p->Pojazdy.liczba(), 2); // 0 is dropped
        ASSERT_EQ(p->Pozycje.size(), 2u);  // the item without POG is dropped
        EXPECT_EQ(p->Pozycje[0].PKN, 255);
        // 16777215 is 0xFFFFFF. The "x" in PKT falls back to white, whereas the "q" in PKN of the
        // last item falls back to 0.
        EXPECT_EQ(p->Pozycje[0].PKT, 16777215); // unreadable background: white
        EXPECT_EQ(p->Pozycje[0].POG, QByteArray("00FF00FF"));
        // The name in the file is longer and is cut to 40 characters.
        EXPECT_EQ(p->Pozycje[1].PNZ.size(), 40);
        EXPECT_EQ(p->Pozycje[1].PKN, 0);
        EXPECT_NE(Robocze::IndeksSzukaj(p->Pojazdy.indeks(), 7), nullptr);
        EXPECT_EQ(t.OkresWgId(2)->Pozycje.size(), 0u);
        // vehicles written in ascending order, items in two levels
        const QByteArray out = t.RekordNaTekst(*p);
        // The file lists 12 before 7, so this order comes from the table and not from the input.
        EXPECT_TRUE(out.contains("\t<SNP>7</SNP>\r\n\t<SNP>12</SNP>\r\n\t<POZ>\r\n\t\t<PNZ>Noc</PNZ>"));
        ASSERT_TRUE(t.Zapisz());
    }
    TOBXML_OkresyZ t;
    ASSERT_TRUE(t.Wczytaj());
    const TRekOkresyZ *p = t.OkresWgId(4);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Pozycje.size(), 2u);
    EXPECT_EQ(p->Pojazdy.liczba(), 2);
    // a copy owns vehicles of its own
    TRekOkresyZ copy = *p;
    EXPECT_EQ(copy.Pojazdy.liczba(), 2);
    // The elements are compared as pointers: sharing them would let a change to the copy reach the
    // record in the table.
    EXPECT_NE(copy.Pojazdy[0], p->Pojazdy[0]);
    TOBXML_OkresyZ::WyczyscPozycje(copy);
    EXPECT_TRUE(copy.Pozycje.empty());
}
