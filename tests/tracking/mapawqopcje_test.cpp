// MapaWQ.cfg: the two flags read by key in any case, a line with both keys, and the written form.
#include "support/TestSupport.h"
#include "tracking/MapaWQOpcje.h"

#include <gtest/gtest.h>

TEST(MapaWQOpcje, ReadsTheFlagsByKeyInAnyCase)
{
    struct Przypadek
    {
        const char *plik;
        bool grupuj, nieWybieraj;
    };
    const Przypadek tabela[] = {
        {"GrupujPojazdy = \"TAK\"\r\nNieWybierajWszystkichPojazdow = \"NIE\"\r\n", true, false},
        {"grupujpojazdy = \"tak\"\r\n", true, false},
        {"NIEWYBIERAJWSZYSTKICHPOJAZDOW = \"Tak\"\n", false, true},
        // both keys on one line: only the first box
        {"GrupujPojazdy NieWybierajWszystkichPojazdow = \"TAK\"\r\n", true, false},
        {"GrupujPojazdy = TAK\r\n", false, false}, // no quotes, no value
        {"inne = \"TAK\"\r\nNieWybierajWszystkichPojazdow = \"TAK\"", false, true},
    };
    for (const Przypadek &p : tabela) {
        velmo::test::TempProgramFolder dir;
        ASSERT_TRUE(dir.write(QStringLiteral("MapaWQ.cfg"), p.plik));
        TMapaWQOpcje o;
        o.GrupujPojazdy = o.NieWybierajWszystkichPojazdow = true; // the load starts from off
        o.Czytaj();
        EXPECT_EQ(o.GrupujPojazdy, p.grupuj) << p.plik;
        EXPECT_EQ(o.NieWybierajWszystkichPojazdow, p.nieWybieraj) << p.plik;
    }
}

TEST(MapaWQOpcje, MissingFileGivesBothOffAndTheWriteIsTwoLines)
{
    velmo::test::TempProgramFolder dir;
    TMapaWQOpcje o;
    o.GrupujPojazdy = true;
    o.Czytaj();
    EXPECT_FALSE(o.GrupujPojazdy);
    EXPECT_FALSE(o.NieWybierajWszystkichPojazdow);
    o.NieWybierajWszystkichPojazdow = true;
    ASSERT_TRUE(o.Zapisz());
    EXPECT_EQ(dir.read(QStringLiteral("MapaWQ.cfg")),
              QByteArray("GrupujPojazdy = \"NIE\"\r\nNieWybierajWszystkichPojazdow = \"TAK\"\r\n"));
    TMapaWQOpcje r;
    r.Czytaj();
    EXPECT_TRUE(r.NieWybierajWszystkichPojazdow);
}
