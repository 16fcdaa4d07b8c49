// The tables' catalogue: every table class takes its file, tag and kind from it.
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Komponenty.h"
#include "tables/BXML_Obszary.h"
#include "tables/BXML_OkresyZ.h"
#include "tables/BXML_OpisyPoj.h"
#include "tables/BXML_Pojazdy.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tables/KatalogTabel.h"
#include "tables/TablesTestSupport.h"

#include <set>

using namespace velmo;

// Checks the catalogue in itself first, then builds eight tables and compares the file, tag and
// kind each one took with literal values, so that a mistaken catalogue entry cannot confirm
// itself.
TEST(TableCatalogue, KindsAreUniqueAndEveryTableUsesItsEntry)
{
    std::set<std::int32_t> kinds;
    std::set<std::string_view> files;
    for (const TOpisTabeli &t : kKatalogTabel) {
        EXPECT_TRUE(files.insert(t.plik).second) << t.plik;
        // Kind 0 stands for tables outside the exchange and may repeat; any other kind has to be
        // unique.
        if (t.typ != 0) {
            EXPECT_TRUE(kinds.insert(t.typ).second) << t.klasa;
        }
    }
    EXPECT_FALSE(kinds.count(13)); // used by no table
    EXPECT_FALSE(maZnacznikZmian(9001));

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    // Set before the tables are built, because PlikXML is expected to hold this folder already.
    // The name is joined on directly, hence the slash at the end.
    g.KatalogBaz = QStringLiteral("/x/BazyXML/demo/");
    const struct
    {
        // Held through the base class, so that one loop can check tables of different classes.
        std::unique_ptr<TOOgolnaBazaXML> table;
        const char *file, *tag;
        std::int32_t kind;
    } cases[] = {
            {std::make_unique<TOBXML_Kierowcy>(), "Kierowcy.xml", "KIEROWCA", 6},
            {std::make_unique<TOBXML_OpisyPoj>(), "OpisyPoj.xml", "POJAZD", 14},
            {std::make_unique<TOBXML_Pojazdy>(), "Pojazdy.xml", "POJAZD", 0},
            {std::make_unique<TOBXML_Obszary>(), "Obszary.xml", "OBSZAR", 0},
            {std::make_unique<TOBXML_SygnalyPoj>(), "SygnalyPoj.xml", "SYGNALP", 0},
            {std::make_unique<TOBXML_Komponenty>(), "Komponenty.xml", "KOMPONENT", 20},
            {std::make_unique<TOBXML_OkresyZ>(), "OkresyZ.xml", "OKRES", 0},
            {std::make_unique<TOBXML_WejsciaWirtualne>(), "WeWirtual.xml", "WEWIRT", 17},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.table->PlikXML, QStringLiteral("/x/BazyXML/demo/") + QLatin1String(c.file));
        EXPECT_EQ(c.table->PlikBin().right(4), QStringLiteral(".bin"));
        EXPECT_EQ(c.table->Znacznik, QByteArray(c.tag));
        EXPECT_EQ(c.table->TypTabeli, c.kind) << c.file;
        // a table outside the generic exchange answers its server operations with 0 at once
        if (c.kind == 0) {
            // No fake exchange is installed in this test, so the 0 has to come from the table
            // itself.
            EXPECT_EQ(c.table->PobierzZmianyZSerwera({}, 0, 0), 0);
            EXPECT_EQ(c.table->UsunNaSerwerzeSN(QStringLiteral("1")), 0);
        }
    }
    // a folder of its own instead of the table folder
    TOBXML_Kierowcy own(nullptr, QStringLiteral("/inny"));
    // A folder given to the constructor takes the place of KatalogBaz, and the slash missing from
    // "/inny" is added.
    EXPECT_EQ(own.PlikXML, QStringLiteral("/inny/Kierowcy.xml"));
}
