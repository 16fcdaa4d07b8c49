// The PCX5 track file: the coordinate texts, the date-time text, the header, the frame and trail
// variants, the repeated-point rule and the end marker of a track.
#include "core/RoboczeGeometria.h"
#include "maps/PlikPCX5.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Pcx5, CoordinateTexts)
{
    struct
    {
        double v;
        const char *szer, *dl;
    } const przypadki[] = {
            {52.4064, "N52.40640", "E052.40640"},
            {16.9251423, "N16.92514", "E016.92514"},
            {123.45678, "N123.4567", "E0123.4567"},
            {-3.5, "S3.500000", "W03.500000"},
            {-33.5, "S33.50000", "W033.50000"},
            {52.5, "N52.50000", "E052.50000"},
            {52.0, "N52.00000", "E052.00000"}, // a whole number keeps its point
            {0.0, "N0.000000", "E00.000000"},
            {52.123456789, "N52.12345", "E052.12345"}, // cut, not rounded
            {5.123456, "N5.123456", "E05.123456"},
    };
    for (const auto &c : przypadki) {
        EXPECT_EQ(PCX5::TekstSzerokosci(c.v), QByteArray(c.szer)) << c.v;
        EXPECT_EQ(PCX5::TekstDlugosci(c.v), QByteArray(c.dl)) << c.v;
    }
}

TEST(Pcx5, PointLinesHeaderAndTime)
{
    TDateTime t = 0;
    ASSERT_TRUE(velmo::tryEncodeDateTime({2024, 3, 5, 14, 3, 7, 0}, t));
    EXPECT_EQ(PCX5::TekstCzasu(t), QByteArray("05-MAR-24 14:03:07"));
    ASSERT_TRUE(velmo::tryEncodeDateTime({2009, 3, 5, 7, 8, 9, 0}, t));
    PCX5::TPlik p;
    EXPECT_EQ(p.Tekst().count("\r\n"), 10); // the header only
    p.Dodaj(52.4064, 16.9251423, PCX5::TekstCzasu(t));
    EXPECT_TRUE(p.Tekst().endsWith("\r\nT  N52.40640 E016.92514 05-MAR-09 07:08:09 -9999\r\n"));
    EXPECT_TRUE(p.Tekst().startsWith("H  SOFTWARE NAME & VERSION\r\nI  PCX5 & 2.09\r\n\r\n"));

    velmo::test::TempProgramFolder dir;
    ASSERT_TRUE(p.Zapisz(dir.path() + QStringLiteral("trasa.txt")));
    EXPECT_EQ(dir.read(QStringLiteral("trasa.txt")), p.Tekst());
    EXPECT_FALSE(p.Zapisz(dir.path() + QStringLiteral("brak/trasa.txt")));
}

TEST(Pcx5, FrameTrailTrackAndEndMarker)
{
    const PCX5::TPlik ramka = PCX5::Ramka(52.0, 21.0, 0.5, 0.25);
    EXPECT_EQ(ramka.LiczbaPunktow(), 5);
    EXPECT_TRUE(ramka.Tekst().contains("T  N51.75000 E020.50000 01-NOV-01 12:00:00 -9999\r\n"
                                       "T  N51.75000 E021.50000 01-NOV-01 12:00:00 -9999\r\n"
                                       "T  N52.25000 E021.50000 "));

    // the trail without stored positions: the current one and the three flag points
    PCX5::TSlowa b;
    Robocze::StopnieNaDDMM(52.25, b.szerDDMM, b.szerUlamek);
    Robocze::StopnieNaDDMM(21.0, b.dlDDMM, b.dlUlamek);
    const PCX5::TPlik slad = PCX5::Slad({}, b);
    EXPECT_EQ(slad.LiczbaPunktow(), 4);
    const QByteArray t = slad.Tekst();
    EXPECT_TRUE(t.contains("T  N52.25000 E021.00000 28-NOV-03 12:02:48 -9999"));
    const double flagaSzer = Robocze::DDMMNaStopnie(b.szerDDMM, b.szerUlamek + 20);
    const double flagaDl = Robocze::DDMMNaStopnie(b.dlDDMM, b.dlUlamek - 20);
    EXPECT_TRUE(t.contains(QByteArray("T  " + PCX5::TekstSzerokosci(flagaSzer) + ' ' + PCX5::TekstDlugosci(flagaDl))));
    EXPECT_EQ(PCX5::Slad({b, b}, b).LiczbaPunktow(), 6);

    // the track writes a repeated point once; the end marker's twelve points around the last one
    PCX5::TPlik trasa;
    trasa.PomijajPowtorzenia = true;
    trasa.Dodaj(b, "x");
    trasa.Dodaj(b, "x");
    EXPECT_EQ(trasa.LiczbaPunktow(), 1);
    PCX5::DodajZnacznikKonca(trasa, "x");
    // twelve points, none the same as the one before it
    EXPECT_EQ(trasa.LiczbaPunktow(), 13);
    EXPECT_TRUE(trasa.Tekst().contains("T  N52.25400 E021.00000 x -9999"));
}

} // namespace
